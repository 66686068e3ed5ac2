#pragma once

// A page window on which a template is put together in code, object by
// object, as a user would with the add commands and the panel; written by
// the page's own writer, so that the file is what the program itself saves.

#include "dialogs/SpecialTextStore.h"
#include "editor/frmMain.h"
#include "editor/NoMainWindow.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace templates {

// Twips of the paper sizes the templates use.
struct Paper {
    int width;
    int height;
};
inline constexpr Paper A4Portrait{11895, 16845};
inline constexpr Paper A4Landscape{16845, 11895};
inline constexpr Paper A3Portrait{16845, 23820};
inline constexpr Paper A3Landscape{23820, 16845};

// An OLE colour from its red, green and blue.
constexpr std::uint32_t rgb(int r, int g, int b)
{
    return static_cast<std::uint32_t>(r) | (static_cast<std::uint32_t>(g) << 8)
        | (static_cast<std::uint32_t>(b) << 16);
}

// What the main window holds of a page: its background settings.
class PanelLink final : public tavimo::NoMainWindow {
public:
    int backgroundStyle() const override { return style_; }
    void setBackgroundStyle(int listIndex) override { style_ = listIndex; }
    QString backgroundPath() const override { return path_; }
    void setBackgroundPath(const QString& path) override { path_ = path; }
    int backgroundOption() const override { return option_; }
    void setBackgroundOption(int option) override { option_ = option; }

private:
    int style_ = 0;
    QString path_;
    int option_ = -1;
};

// A calendar's band preset: the bands, the template text and the colours
// the calendar dialog gives it.
struct Bands {
    const char* top;
    const char* bottom;
    const char* preset;
    std::uint32_t numbers;
};

class TemplatePage {
public:
    TemplatePage(const QString& programFolder, Paper paper);

    tavimo::frmMain& page() { return *page_; }

    void colourBackground(std::uint32_t colour);
    // A gallery key of a page-sized JPEG or GIF.
    void pictureBackground(const QString& key);

    // Each adds one object of its kind and answers it, placed in twips.
    tavimo::Label& specialText(const QString& text, int left, int top, int width, int height);
    tavimo::LabelAngle& normalText(const QString& caption, int left, int top, int width, int height);
    tavimo::ZuImage& picture(const QString& key, int left, int top, int width, int height);
    tavimo::ZuShape& shape(int outline, int left, int top, int width, int height);
    // One month of 2027 in its cell: styled, then sized to its grid (never
    // beyond the cell) and centred there.
    tavimo::PCalendar& calendar(int month, int left, int top, int width, int height,
                                const std::function<void(tavimo::PCalendar&)>& style = {});

    static void applyBands(tavimo::PCalendar& calendar, const Bands& bands, const QString& programFolder);

    // Writes the page to the file.
    bool write(const QString& file);

private:
    QString programFolder_;
    tavimo::SpecialTextStore store_;
    PanelLink link_;
    std::unique_ptr<tavimo::frmMain> page_;
};

// The page that a document file gives when the program opens it, as the
// page window paints it; null when the file did not load cleanly.
QImage renderDocument(const QString& file);

// The wizard's thumbnail: the page scaled into 161 x 153 on the wizard's
// light grey, with a thin edge.
QImage preview(const QImage& page);

} // namespace templates
