// The selection handles. The Edit menu's kind-specific items follow the
// selection here; placing, colouring and dragging the handles is the
// canvas's work (issue 21).
#include "editor/frmMain.h"

namespace tavimo {

std::array<PageAid*, 8> frmMain::selectionHandles()
{
    return {&ImgResizeLeftTop,     &ImgResizeCenterTop, &ImgResizeRightTop,   &ImgResizeCenterLeft,
            &ImgResizeCenterRight, &ImgResizeLeftDown,  &ImgResizeCenterDown, &ImgResizeRightDown};
}

void frmMain::PlaceSelectionHandles() { showEditExtras(lblObjectType.text()); }

void frmMain::ShowSelectionHandles()
{
    for (PageAid* handle : selectionHandles())
        handle->Visible = true;
}

void frmMain::HideSelectionHandles()
{
    for (PageAid* handle : selectionHandles())
        handle->Visible = false;
}

} // namespace tavimo
