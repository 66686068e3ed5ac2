#include "platform/host/QtFontDialog.h"

#include "platform/core/vb.h"

#include <cmath>
#include <QApplication>
#include <QFont>
#include <QFontDialog>

namespace tavimo {
namespace {

QFont toQFont(const FontDescription& font)
{
    QFont qfont(font.name);
    qfont.setPointSizeF(static_cast<double>(font.sizeUnits) / FontDescription::SizeScale);
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strikethrough);
    return qfont;
}

// QFontDialog offers whole point sizes and shows 8.25 pt as 8 (halves away
// from zero), so a size left as shown keeps its decimals; a size that is no
// positive number keeps the initial size too.
std::int64_t chosenSize(std::int64_t initialUnits, double chosenPoints)
{
    const double initialPoints = static_cast<double>(initialUnits) / FontDescription::SizeScale;
    if (chosenPoints == std::round(initialPoints))
        return initialUnits;
    const vb::Converted<vb::Currency> chosen = vb::toCurrency(chosenPoints);
    return chosen && chosen.value().scaled > 0 ? chosen.value().scaled : initialUnits;
}

} // namespace

std::optional<FontDescription> QtFontDialog::choose(const FontDescription& initial)
{
    QFontDialog dialog(toQFont(initial), QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QFont chosen = dialog.selectedFont();
    FontDescription font = initial;
    font.name = chosen.family();
    font.sizeUnits = chosenSize(initial.sizeUnits, chosen.pointSizeF());
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.underline = chosen.underline();
    font.strikethrough = chosen.strikeOut();
    return font;
}

} // namespace tavimo
