// Documents come from anywhere: any bytes read onto the page leave a usable,
// bounded page that holds only objects its z-order names, and the page the
// writer then stores reads back with the same objects in the same order.
#include "dialogs/SpecialTextStore.h"
#include "editor/frmMain.h"
#include "platform/core/AppFolders.h"
#include "platform/core/TaskQueue.h"

#include <QApplication>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>

namespace {

struct Fixture {
    QTemporaryDir folder;
    tavimo::SpecialTextStore store;
    tavimo::frmMain page{store};
    QString file(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }
};

Fixture* fixture = nullptr;

void check(bool holds)
{
    if (!holds)
        std::abort();
}

void readOnto(tavimo::frmMain& page, const QString& path)
{
    page.TmrNewPage_Timer();
    page.LstZOrder.Clear();
    page.cd.FileName = path;
    page.ReadDocument();
    tavimo::TaskQueue::application().runAll();
}

// The listed objects that exist, each once, back to front: what the writer
// stores.
QStringList heldObjects(tavimo::frmMain& page)
{
    QStringList held;
    std::set<QString> seen;
    for (const QString& name : page.LstZOrder.entries()) {
        const auto object = tavimo::parseZOrderName(name);
        if (object && page.elementOf(object->kind, object->index) != nullptr && seen.insert(name).second)
            held << name;
    }
    return held;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(*argc, *argv);
    static QTemporaryDir program;
    qputenv(tavimo::AppFolders::ProgramFolderVariable, program.path().toUtf8());
    fixture = new Fixture;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tavimo::frmMain& page = fixture->page;
    {
        QFile in(fixture->file("in.Zuvk"));
        check(in.open(QIODevice::WriteOnly));
        check(in.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) == qint64(size));
    }
    readOnto(page, fixture->file("in.Zuvk"));

    // Bounded: the paper within 10 to 50 cm (or the A4 of the error page),
    // no template shown, every object named by the z-order.
    check(page.paperHeight() >= 5600 && page.paperHeight() <= 28400);
    check(page.Width() >= 5600 && page.Width() <= 28400);
    int named = 0;
    for (const tavimo::ObjectKind kind : tavimo::AllObjectKinds) {
        const tavimo::ControlArray* array = page.arrayOf(kind);
        check(array->templateElement().isHidden());
        for (const int index : array->objectIndices()) {
            check(page.LstZOrder.contains(tavimo::zOrderName(kind, index)));
            ++named;
        }
    }
    check(named == page.objectCount());

    const QStringList held = heldObjects(page);
    page.cd.FileName = fixture->file("out.Zuvk");
    check(page.WriteDocument() == tavimo::DocumentWriter::Error::None);
    readOnto(page, fixture->file("out.Zuvk"));
    check(page.LstZOrder.entries() == held);
    check(page.objectCount() == held.size());
    return 0;
}
