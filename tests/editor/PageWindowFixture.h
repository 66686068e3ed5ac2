/*
 * Sets up a page window that tests can drive without the real main window. The fixture first
 * installs a temporary program folder with a drawn picture, then builds the window on a text store
 * and links it to a recording main window. Calls from the page end up in that recorder's public
 * fields, where a test reads them back or sets the state the page will ask for. A helper turns a
 * control's saved properties into plain name and value pairs that can be compared.
 */
#pragma once

// A page window on a program folder of its own (holding the default picture)
// with a main window that records what the page asks of it.

#include "dialogs/SpecialTextStore.h"
#include "doubles/FakeServices.h"
#include "editor/frmMain.h"
#include "editor/MainWindowLink.h"
#include "platform/core/AppFolders.h"
#include "platform/core/StateCell.h"
#include "platform/core/Twips.h"
#include "platform/gui/PropertyBag.h"
#include "platform/gui/StdFont.h"
#include "support/ScopedEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
#include <vector>

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

namespace pagetest {

using tavimo::MainWindowLink;

// The size of the default picture, in pixels.
inline constexpr int PictureWidth = 160;
inline constexpr int PictureHeight = 120;

// Records every step the page window takes into the main window.
class FakeMainWindow final : public MainWindowLink {
public:
    void addObjectListEntry(const QString& name) override { objectList << name; }
    // Stores the text before calling the hook, so a hook that reads objectListText sees the new
    // name. The hook runs on every call, even when the name is the one already set.
    void setObjectListText(const QString& name) override
    {
        objectListText = name;
        if (onObjectListClick)
            onObjectListClick(name);
    }
    // Hands out a reference, so the page and the test work on the same cell.
    tavimo::StateCell& SetToolBox() override { return toolBox; }
    // Keeps only the latest text of each line, while infoWrites also counts a write that changes
    // nothing.
    void setInfoLine(int index, const QString& text) override
    {
        infoLines[index] = text;
        ++infoWrites;
    }
    // Appends instead of overwriting, so a test can check the order of writes or search from the
    // end for the latest one.
    void setGeometryBox(GeometryBox box, const QString& text) override { geometry.push_back({box, text}); }
    // Labels, fields and checks all write into the one panel list, which keeps their order
    // relative to each other.
    void setPanelLabelEnabled(int index, bool enabled) override { panel << step("lbl", index, enabled); }
    void setPanelFieldEnabled(int index, bool enabled) override { panel << step("Txt", index, enabled); }
    void setPanelFieldText(int index, const QString& text) override
    {
        panel << QStringLiteral("Txt(%1).Text=%2").arg(index).arg(text);
    }
    void setPanelCheck(int index, int value) override
    {
        panel << QStringLiteral("Check(%1)=%2").arg(index).arg(value);
    }
    void setButtonEnabled(Button button, bool enabled) override { buttons[button] = enabled; }
    bool isAddToolArmed(AddTool tool) const override { return armed.count(tool) != 0; }
    // Arming one tool leaves the others armed, and arming or disarming twice has no further
    // effect.
    void setAddToolArmed(AddTool tool, bool on) override
    {
        if (on)
            armed.insert(tool);
        else
            armed.erase(tool);
    }

    // The document file's part of the main window.
    int backgroundStyle() const override { return background.style; }
    void setBackgroundStyle(int listIndex) override { background.style = listIndex; }
    QString backgroundPath() const override { return background.path; }
    void setBackgroundPath(const QString& path) override { background.path = path; }
    int backgroundOption() const override { return background.option; }
    void setBackgroundOption(int option) override { background.option = option; }
    // The paper dialog's colour follows only when the flag asks for it; otherwise it keeps its
    // earlier value.
    void setPageColour(std::uint32_t oleColor, bool paperDialogToo) override
    {
        pageColour = oleColor;
        if (paperDialogToo)
            paperDialogColour = oleColor;
    }
    void setDocumentPathField(const QString& text) override { documentPathField = text; }
    void setStatusPanel(int panel, const QString& text) override { statusPanels[panel] = text; }
    // The flag holds the latest state and the list the whole sequence, so a load that switches on
    // and off again still leaves a trace.
    void setLoading(bool on) override
    {
        loading = on;
        loadingChanges << on;
    }
    // Sets the text directly and not through setObjectListText, so a reset does not run the click
    // hook.
    void resetObjectList() override
    {
        objectList = QStringList{QStringLiteral("Page")};
        objectListText = QStringLiteral("Page");
    }
    void hidePanelControls() override { ++panelHidden; }
    void setSpecialTextChange(const QString& index) override { specialTextChanges << index; }
    void documentLoaded() override { ++loadsFinished; }

    struct Background {
        int style = 0;
        QString path;
        // Starts at -1 so that a written 0 can be told from no write at all.
        int option = -1;
    };
    Background background;
    std::uint32_t pageColour = 0;
    std::uint32_t paperDialogColour = 0;
    QString documentPathField;
    std::map<int, QString> statusPanels;
    bool loading = false;
    QList<bool> loadingChanges;
    int panelHidden = 0;
    QStringList specialTextChanges;
    int loadsFinished = 0;

    struct GeometryWrite {
        GeometryBox box;
        QString text;
    };

    QStringList objectList;
    QString objectListText;
    std::function<void(const QString&)> onObjectListClick;
    tavimo::StateCell toolBox;
    std::map<int, QString> infoLines;
    int infoWrites = 0;
    std::vector<GeometryWrite> geometry;
    QStringList panel;
    std::map<Button, bool> buttons;
    std::set<AddTool> armed;

private:
    // Builds one panel entry: "Txt", 2 and false give Txt(2).Enabled=False.
    static QString step(const char* control, int index, bool enabled)
    {
        return QStringLiteral("%1(%2).Enabled=%3")
            .arg(QLatin1String(control))
            .arg(index)
            .arg(enabled ? QStringLiteral("True") : QStringLiteral("False"));
    }
};

// A program folder with the default picture, installed while it lives.
class ProgramFolder {
public:
    ProgramFolder() : environment_(tavimo::AppFolders::ProgramFolderVariable, folder_.path().toUtf8())
    {
        // Saving an image creates no folders, so both levels are made first.
        QDir(folder_.path()).mkpath(QStringLiteral("Gallery/pic"));
        QImage picture(PictureWidth, PictureHeight, QImage::Format_ARGB32);
        picture.fill(QColor(40, 90, 200));
        QPainter painter(&picture);
        // Leaves a blue border of 20 pixels on each side: 160 - 20 - 120 across and 120 - 20 - 80
        // down.
        painter.fillRect(20, 20, 120, 80, QColor(250, 200, 40));
        // Painting has to be finished before the image is written out.
        painter.end();
        picture.save(folder_.filePath(QStringLiteral("Gallery/pic/KAVENORIX.png")));
    }
    QString path() const { return folder_.path(); }
    void removePicture() { QFile::remove(folder_.filePath(QStringLiteral("Gallery/pic/KAVENORIX.png"))); }

private:
    // Must be declared before environment_, whose initializer reads its path. Members are
    // destroyed in reverse, so the folder is removed only after environment_ has gone.
    QTemporaryDir folder_;
    test::ScopedEnvironment environment_;
};

// The page window with its store and main window.
class PageFixture : public ::testing::Test {
protected:
    // All members exist by the time this body runs, so page and main can be linked here.
    PageFixture() { page->setMainWindow(&main); }

    // What the control's property bag holds, name by name.
    static std::vector<std::pair<QString, QString>> persisted(tavimo::HostControl& control)
    {
        tavimo::PropertyBag bag;
        control.writeProperties(bag);
        std::vector<std::pair<QString, QString>> entries;
        for (const tavimo::PropertyBag::Entry& entry : bag.entries()) {
            QString value = entry.value.toString();
            // Taken only when the font has no text form of its own; name, size and the four style
            // flags are then joined into one string.
            if (entry.value.canConvert<tavimo::FontDescription>() && value.isEmpty()) {
                const auto font = entry.value.value<tavimo::FontDescription>();
                value = QStringLiteral("%1 %2 %3%4%5%6")
                            .arg(font.name)
                            .arg(font.sizeUnits)
                            .arg(font.bold)
                            .arg(font.italic)
                            .arg(font.underline)
                            .arg(font.strikethrough);
            } else if (entry.value.typeId() == QMetaType::QByteArray) {
                // Stands in for the bytes with a short number: equal data gives equal numbers,
                // which is enough to compare two bags.
                value = QString::number(qHash(entry.value.toByteArray()));
            }
            // Names are put in lower case so that comparisons do not depend on their spelling in
            // the bag; the order stays the bag's.
            entries.emplace_back(entry.name.toLower(), value);
        }
        return entries;
    }

    tavimo::FakeServices services;
    ProgramFolder programFolder;
    tavimo::SpecialTextStore store;
    FakeMainWindow main;
    // Declared last, so the window is built after the program folder is installed and destroyed
    // before the store and main window it refers to.
    std::unique_ptr<tavimo::frmMain> page = std::make_unique<tavimo::frmMain>(store);
};

} // namespace pagetest
