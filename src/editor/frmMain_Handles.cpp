// The selection handles. The Edit menu's kind-specific items follow the
// selection here; placing, colouring and dragging the handles is the
// canvas's work (issue 21).
#include "editor/frmMain.h"

namespace tavimo {

void frmMain::PlaceSelectionHandles() { showEditExtras(lblObjectType.text()); }

void frmMain::ShowSelectionHandles()
{
    for (PageAid* aid :
         {&ImgResizeLeftTop, &ImgResizeCenterTop, &ImgResizeRightTop, &ImgResizeCenterLeft,
          &ImgResizeCenterRight, &ImgResizeLeftDown, &ImgResizeCenterDown, &ImgResizeRightDown})
        aid->Visible = true;
}

void frmMain::HideSelectionHandles()
{
    for (PageAid* aid :
         {&ImgResizeLeftTop, &ImgResizeCenterTop, &ImgResizeRightTop, &ImgResizeCenterLeft,
          &ImgResizeCenterRight, &ImgResizeLeftDown, &ImgResizeCenterDown, &ImgResizeRightDown})
        aid->Visible = false;
}

} // namespace tavimo
