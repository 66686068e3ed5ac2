// The gallery's templates as the wizard opens them: each loads through the
// page reader without a message, and every picture it names by a gallery
// key is a file of the shipped gallery.
#include "editor/DocumentReader.h"
#include "editor/GalleryPaths.h"
#include "editor/PageWindowFixture.h"
#include "page_objects/calendar/PCalendar.h"
#include "platform/core/TaskQueue.h"
#include "support/TestData.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

using tavimo::GalleryPaths::ResolveGalleryPath;

const QString Shipped = QStringLiteral(TAVIMO_RESOURCES_DIR);

// The entries of the file that hold pictures.
bool isPictureKey(const QString& key)
{
    static const QRegularExpression pictures(
        QStringLiteral("^(BGPic|AddressPic\\d+|CalendarPicTemplate[123]\\d+|CalendarPicTopAdress\\d+|"
                       "CalendarPicMon\\d+)$"),
        QRegularExpression::CaseInsensitiveOption);
    return pictures.match(key).hasMatch();
}

TEST(GalleryTemplates, EachLoadsCleanlyAndNamesOnlyShippedGalleryFiles)
{
    const test::ScopedEnvironment folder(tavimo::AppFolders::ProgramFolderVariable, Shipped.toUtf8());
    for (int number = 1; number <= 10; ++number) {
        const QString file = Shipped + QStringLiteral("/Gallery/Template/Template_%1.Zuvk").arg(number);
        SCOPED_TRACE(qPrintable(file));
        ASSERT_TRUE(QFileInfo(file).isFile());
        EXPECT_TRUE(
            QFileInfo(Shipped + QStringLiteral("/Gallery/Template/Template_%1.png").arg(number)).isFile());

        // Every stored picture is a key whose file ships.
        const QByteArray bytes = test::readFile(file);
        int pictures = 0;
        for (const QByteArray& line : bytes.split('\n')) {
            const QString entry = QString::fromLatin1(line).trimmed();
            const qsizetype equals = entry.indexOf(u'=');
            if (equals <= 0 || !isPictureKey(entry.left(equals)))
                continue;
            const QString value = entry.mid(equals + 1);
            // A band cell holding its own name holds no band.
            if (value.isEmpty() || value.startsWith(QLatin1String("PicTemplate")))
                continue;
            ++pictures;
            EXPECT_FALSE(value.contains(u'/') || value.contains(u'\\'))
                << "a path, not a key: " << qPrintable(value);
            const QString resolved = ResolveGalleryPath(value, Shipped);
            EXPECT_NE(resolved, value) << qPrintable(value);
            EXPECT_TRUE(QFileInfo(resolved).isFile()) << qPrintable(value);
        }
        EXPECT_GT(pictures, 0);
        EXPECT_EQ(bytes.count("\n"), bytes.count("\r\n")) << "CR LF lines only";

        // Loaded as the wizard loads it: no message, every listed object made.
        tavimo::FakeServices services;
        tavimo::SpecialTextStore store;
        pagetest::FakeMainWindow main;
        tavimo::frmMain page(store);
        page.setMainWindow(&main);
        page.LstZOrder.Clear();
        page.TmrNewPage.post();
        page.cd.FileName = file;
        page.tmrLoadingInWizardPage.post();
        tavimo::TaskQueue::application().runAll();
        EXPECT_TRUE(services.messageBox.script.requests().empty());
        EXPECT_GT(page.LstZOrder.ListCount(), 0);
        EXPECT_EQ(page.objectCount(), page.LstZOrder.ListCount());
        EXPECT_EQ(page.lblProjectSavedValue.text(), file);
        bool calendar = false;
        for (int i = 1; page.PCalendar1(i) != nullptr; ++i) {
            calendar = true;
            EXPECT_EQ(page.PCalendar1(i)->YearChange(), "2027");
        }
        EXPECT_TRUE(calendar) << "a template is a calendar page";
    }
}

} // namespace
