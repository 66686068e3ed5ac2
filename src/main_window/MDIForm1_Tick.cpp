// The start-up tick and the frame's own operations: digits-only boxes, the
// printer test and the right-to-left layout.
#include "main_window/MDIForm1.h"

#include "dialogs/frmSetPageSize.h"
#include "dialogs/PrinterCatalog.h"
#include "editor/frmMain.h"
#include "main_window/Forms.h"
#include "main_window/StatusBarPanels.h"
#include "page_objects/picture/ZuImage.h"
#include "platform/core/AppFolders.h"
#include "platform/core/IniProfile.h"
#include "platform/core/MessageBoxService.h"
#include "platform/core/Services.h"
#include "platform/core/vb.h"
#include "platform/gui/SystemColors.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace tavimo {

namespace {

// The settings values the tick reads are "0" or "1"; the buffer takes the
// settings file's usual 499 characters.
QString setting(const QString& file, QStringView key)
{
    return IniProfile::read(file, u"Settings", key, u"", IniProfile::StandardBufferSize);
}

// Typed characters other than digits go no further; keys that type nothing
// (moves, deletions) and chords (paste) pass.
class DigitsOnly final : public QObject {
public:
    static DigitsOnly& filter()
    {
        static DigitsOnly instance;
        return instance;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return QObject::eventFilter(watched, event);
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return false;
        for (const QChar c : key->text())
            if (c.isPrint() && (c < u'0' || c > u'9'))
                return true;
        return false;
    }
};

constexpr char DigitsOnlyProperty[] = "tavimoDigitsOnly";

} // namespace

void MDIForm1::TmrWindow_Timer()
{
    // Off the queue before anything can fail, so a failing tick is reported
    // once and does not come back.
    TmrWindow.cancel();
    const auto fail = [this](vb::ConversionError error) {
        forms_.hideSplash();
        MessageBoxRequest request;
        request.icon = MessageIcon::Warning;
        request.title = Forms::AppTitle;
        request.text = vb::errorText(error);
        static_cast<void>(services().messageBox->show(request));
    };

    const QString file = AppFolders::settingsFile();
    const QString pageWizard = setting(file, u"PageWizard");
    const QString tipDay = setting(file, u"TipDay");

    if (page_.cd.FileName.isEmpty()) {
        const vb::Converted<std::int16_t> wizard = vb::toInteger(pageWizard);
        if (!wizard) {
            fail(wizard.error());
            return;
        }
        if (wizard.value() != 1) {
            page_.TmrNewPage.post();
            page_.LstZOrder.Clear();
            forms_.pageSize().tmrSize.post();
        } else {
            forms_.wizardLoaded().setText(QStringLiteral("1"));
        }
    }

    if (page_.Loaded.text().isEmpty()) {
        const vb::Converted<std::int16_t> tip = vb::toInteger(tipDay);
        if (!tip) {
            fail(tip.error());
            return;
        }
        if (tip.value() == 1)
            forms_.showTipOfTheDay();
    }

    ZuImage1->setLeft(170);
    ZuImage1->setScaleMethod(0);

    page_.lblObjectType.setText(QStringLiteral("Form"));
    page_.Loaded.setText(QStringLiteral("1"));
}

void MDIForm1::SetNoNumbers(QLineEdit* box, bool flag)
{
    if (box == nullptr)
        return;
    if (flag)
        box->installEventFilter(&DigitsOnly::filter());
    else
        box->removeEventFilter(&DigitsOnly::filter());
    box->setProperty(DigitsOnlyProperty, flag);
    box->update();
}

bool MDIForm1::hasNoNumbers(const QLineEdit* box)
{
    return box != nullptr && box->property(DigitsOnlyProperty).toBool();
}

bool MDIForm1::PrinterInstalled() const { return !PrinterCatalog::current().isEmpty(); }

// The frame's own layout is mirrored; its contents keep theirs.
void MDIForm1::SetRightToLeftLayout()
{
    setLayoutDirection(Qt::RightToLeft);
    for (QWidget* part : {centralWidget(), static_cast<QWidget*>(StatusBar), menuWidget()})
        if (part != nullptr)
            part->setLayoutDirection(Qt::LeftToRight);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, SystemColors::toQColor(0x8000000F));
    setPalette(colours);
}

} // namespace tavimo
