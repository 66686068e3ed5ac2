#pragma once

#include "imaging/bitmap/c32bppDIB.h"

#include <QDialog>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

namespace tavimo {

class ZuImage;

// The "Image Source" page of the picture control, a small design-time
// dialog: it chooses the picture of the first selected picture control from
// a file (open-file dialog of the platform services, or a drop on the page),
// from the clipboard, or clears it; it lists the entries of an icon or cursor
// file; and it shows the chosen picture in its own preview, ZuImage1, whose
// bytes the target receives on ApplyChanges.
//
// The designer drives it with SelectionChanged and ApplyChanges and reads
// Changed(). The target is not owned; a target destroyed meanwhile is
// forgotten.
class ppgSourceImage : public QDialog {
    Q_OBJECT

public:
    explicit ppgSourceImage(QWidget* parent = nullptr);
    ~ppgSourceImage() override;

    // The first selected control becomes the target and its own picture
    // bytes are shown; none forgets the target. The page is then unchanged.
    void SelectionChanged(const std::vector<ZuImage*>& SelectedControls);
    // The preview's bytes, at the chosen icon entry, into the target; the
    // target is cleared when the preview holds none.
    void ApplyChanges();
    // Whether a new picture was chosen since the selection was shown.
    bool Changed() const { return changed_; }

    // The page's controls, as the designer (and the tests) reach them.
    QPushButton& cmdBrowse() const { return *cmdBrowse_; }
    QPushButton& cmdClipBoard() const { return *cmdClipBoard_; }
    QPushButton& Command1() const { return *command1_; }
    ZuImage& ZuImage1() const { return *zuImage1_; }
    QFrame& Shape1() const { return *shape1_; }
    QLabel& lblFormat() const { return *lblFormat_; }
    QComboBox& cboIcon() const { return *cboIcon_; }

    // The list text of an icon entry: "016x016 {32 bit, True Color Alpha}".
    static QString iconEntryText(const c32bppDIB::IconSize& entry);
    // The text of lblFormat for a picture of this size and kind.
    static QString formatText(std::int32_t width, std::int32_t height, std::int32_t kind, bool alpha);
    // The filter of the open-file dialog.
    static QString fileFilter(bool withTiff);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct IconEntry {
        std::int32_t width = 0, height = 0, bitDepth = 0;
    };

    void cmdBrowseClick();
    void cmdClipBoardClick();
    void command1Click();
    void cboIconClick();

    void hidePreview();
    QSize previewPixels() const;
    // Hides the preview, loads the file into it and marks the page changed.
    void loadFileIntoPreview(const QString& path);
    // Shows the size and kind, or the icon entries; True when entries are listed.
    bool showFormat();
    void listIconEntries(const std::vector<c32bppDIB::IconSize>& entries);
    void emptyIconList();
    void fitPreview();
    IconEntry chosenIconEntry() const;
    QString chooseFile() const;

    QPushButton* cmdBrowse_;
    QPushButton* cmdClipBoard_;
    QPushButton* command1_;
    QFrame* shape1_;
    ZuImage* zuImage1_;
    QLabel* lblFormat_;
    QComboBox* cboIcon_;

    QPointer<ZuImage> target_;
    bool changed_ = false;
    // Qt selects the first item that enters an empty list; only the page's
    // own selection of an entry loads it.
    bool fillingList_ = false;
};

} // namespace tavimo
