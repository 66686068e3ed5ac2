// The logo, the month picture and the two background bands.
#include "page_objects/calendar/PCalendar.h"

#include "page_objects/picture/ZuImage.h"
#include "platform/core/Twips.h"
#include "platform/core/vb.h"

#include <QPointer>

namespace tavimo {

namespace {

constexpr std::int32_t kFitInside = 0;
constexpr std::int32_t kStretch = 1;
constexpr int kSendToBack = 1;

} // namespace

void PCalendar::createPictures()
{
    const auto make = [this](QRect pixels, std::int32_t scaleMethod, bool shown) {
        auto* picture = new ZuImage(this);
        picture->initNew();
        picture->setAutoSize(false);
        picture->setScaleMethod(scaleMethod);
        picture->Move(pixelsToTwips(pixels.x()), pixelsToTwips(pixels.y()), pixelsToTwips(pixels.width()),
                      pixelsToTwips(pixels.height()));
        picture->setVisible(shown);
        // The page editor lays its drag overlay over the calendar when the
        // mouse moves over any part of it.
        picture->MouseMove.connect(this, [this](std::int16_t, std::int16_t, float, float) { Click.raise(); });
        return picture;
    };
    imgLogo_ = make(QRect(144, 8, 65, 57), kFitInside, true);
    imgMonth_ = make(QRect(224, 8, 85, 56), kStretch, true);
    imgCenter_ = make(QRect(), kFitInside, false);
    imgDown_ = make(QRect(), kFitInside, false);
    imgRight_ = make(QRect(376, 272, 25, 25), kFitInside, true);
}

bool PCalendar::variantEquals(const QVariant& value, double number)
{
    if (!value.isValid() || value.isNull())
        return number == 0.0;
    switch (value.typeId()) {
    case QMetaType::Bool:
        return (value.toBool() ? -1.0 : 0.0) == number; // True is -1
    case QMetaType::QString: {
        const QString text = value.toString();
        if (text.trimmed().isEmpty())
            return number == 0.0;
        const vb::Converted<double> converted = vb::toDouble(text);
        return converted && converted.value() == number;
    }
    default: {
        bool ok = false;
        const double converted = value.toDouble(&ok);
        return ok && converted == number;
    }
    }
}

void PCalendar::hideBands()
{
    imgDown_->setVisible(false);
    imgRight_->setVisible(false);
    imgCenter_->setVisible(false);
}

void PCalendar::setShowTemplate(const QVariant& value)
{
    showTemplate_ = value;
    PropertyChanged(QStringLiteral("ShowTemplate"));
    if (variantEquals(value, 0.0))
        hideBands();
    else if (variantEquals(value, 1.0))
        RefreshBands();
}

bool PCalendar::RefreshBands()
{
    if (!ArrangeCalendar())
        return false;
    if (variantEquals(showTemplate_, 0.0) || PicTemplate1_.text() == QLatin1String(NoTopBand))
        return true;
    hideBands();
    // A file that cannot be loaded leaves its band as it was; the band is
    // shown all the same.
    imgCenter_->LoadImage_FromFile(PicTemplate1_.text());
    imgDown_->LoadImage_FromFile(PicTemplate2_.text());
    imgCenter_->setScaleMethod(kStretch);
    imgDown_->setScaleMethod(kStretch);
    // Behind the texts and the other pictures, the top band backmost.
    imgDown_->ZOrder(kSendToBack);
    imgCenter_->ZOrder(kSendToBack);
    imgDown_->setVisible(true);
    imgCenter_->setVisible(true);
    return true;
}

} // namespace tavimo
