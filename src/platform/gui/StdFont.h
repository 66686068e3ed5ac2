#pragma once

#include "platform/core/FontDescription.h"
#include "platform/core/vb.h"

#include <QFont>
#include <QObject>

#include <memory>

namespace tavimo {

// The shared, mutable font object that controls hand out by reference
// (std::shared_ptr). Every owner that listens to changed() sees a change made
// through any reference and shows it at its next repaint.
class StdFont : public QObject {
    Q_OBJECT

public:
    explicit StdFont(FontDescription description = {});

    static std::shared_ptr<StdFont> create(const FontDescription& description = {});

    // A new object with the same values, sharing nothing with this one.
    std::shared_ptr<StdFont> clone() const;

    const FontDescription& description() const { return value_; }
    // Takes every value at once; one changed() per value that differs.
    void setDescription(const FontDescription& description);

    QString Name() const { return value_.name; }
    void setName(const QString& name);

    // Size in points. False, and nothing changes, for a size outside
    // (0, MaxSize] points; a double is first rounded to four decimals
    // (halves to even), and NaN is refused.
    vb::Currency Size() const { return vb::Currency{value_.sizeUnits}; }
    bool setSize(vb::Currency points);
    bool setSize(double points);
    static constexpr vb::Currency MaxSize{16384 * vb::Currency::Scale};

    bool Bold() const { return value_.bold; }
    void setBold(bool on);
    bool Italic() const { return value_.italic; }
    void setItalic(bool on);
    bool Underline() const { return value_.underline; }
    void setUnderline(bool on);
    bool Strikethrough() const { return value_.strikethrough; }
    void setStrikethrough(bool on);

    // The Qt font to draw with; face names go through the substitutions of
    // FontSubstitutes::install().
    QFont toQFont() const;
    static QFont toQFont(const FontDescription& description);

signals:
    // Names the property that changed: "Name", "Size", "Bold", "Italic",
    // "Underline" or "Strikethrough". Raised only when the value differs.
    void changed(const QString& propertyName);

private:
    void setFlag(bool FontDescription::*flag, bool on, const QString& propertyName);

    FontDescription value_;
};

} // namespace tavimo
