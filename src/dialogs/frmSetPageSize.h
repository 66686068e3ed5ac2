#pragma once

#include "platform/core/TaskQueue.h"

#include <QDialog>
#include <QString>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

namespace tavimo {

class ColorPicker;
class Forms;
class ZuFrames;
class kwbutton;

// The paper-size dialog ("Paper Size"): the page's width and height in
// centimetres, 10 to 50 each, chosen from five paper formats or entered, and
// the paper colour. Its mode label lbl(0) says whether it proposes A4 for a
// new page ("New") or shows the current page ("Exist"). OK sizes and colours
// the page; the one-shot task tmrSize makes the blank A3 page of start-up
// without showing the dialog.
//
// Sizes travel in whole screen pixels at 15 twips each: a size in
// centimetres becomes the nearest whole pixel, and the page is that many
// pixels times 15 twips. The formats are the standard ISO sizes.
class frmSetPageSize : public QDialog {
    Q_OBJECT

public:
    static const QString Caption;

    explicit frmSetPageSize(Forms& forms, QWidget* parent = nullptr);
    ~frmSetPageSize() override;

    ZuFrames* FramePageSettings;
    // lbl(0) is the hidden mode: "New" in the layout, "Exist" or "New" as
    // the openers write it; lbl(1) to lbl(6) are captions.
    std::array<QLabel*, 7> lbl;
    QComboBox* CmbFormSize;
    QLineEdit* TxtPageWidth;
    QLineEdit* TxtPageHeight;
    // The paper colour.
    std::array<tavimo::ColorPicker*, 1> ColorPicker;
    // Cmd(0), "Ok"; disabled until a size was converted.
    std::array<kwbutton*, 1> Cmd;
    // CmdCancel(1), "Cancel".
    kwbutton* CmdCancel;
    // The start-up page.
    TaskQueue::Task tmrSize;

    // The sizes the boxes were last converted to, in twips.
    float pageHeight() const { return pageHeight_; }
    float pageWidth() const { return pageWidth_; }

    // The converter: centimetres to the nearest whole pixel, in twips, and
    // back (whole pixels read in centimetres, single precision).
    static float centimetresToTwips(double centimetres);
    static float twipsToCentimetres(double twips);
    // The name of the format whose width the page's width is (in whole
    // pixels): the format's name when the height is the format's too,
    // nullopt ("leave the format as it is") when it is not, and "Custom
    // Size" for a width no format has. Names the list does not hold give
    // "Custom Size" too.
    static std::optional<QString> formatOf(double widthCentimetres, double heightCentimetres);

    // Handlers.
    void Form_Activate();
    void CmbFormSize_Click();
    void ConvertSizeToTwips();
    void Cmd_Click(int index);
    void CmdCancel_Click(int index);
    void tmrSize_Timer();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // False, with the box yellow and focused and its message shown, when its
    // number is outside 10 ... 50.
    bool checkBox(QLineEdit& box);
    void setBoxColour(QLineEdit& box, std::uint32_t oleColor);

    Forms& forms_;
    float pageHeight_ = 0;
    float pageWidth_ = 0;
};

} // namespace tavimo
