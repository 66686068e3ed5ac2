/*
 * Turns short picture keys into paths of the program's gallery and finds the key for a given path.
 * Both directions rest on keyPath: ResolveGalleryPath calls it directly, while GalleryKeyOf looks
 * in a table built once from the keys that keyPath reads back as the same file.
 * LocateStoredPicture tries a key first, then the disk, then the gallery of an old installation. A
 * change to a row therefore affects reading and writing alike.
 */
#include "editor/GalleryPaths.h"

#include "platform/core/PathResolver.h"

#include <QFileInfo>
#include <QHash>
#include <QStringList>

#include <array>
#include <optional>

namespace tavimo::GalleryPaths {
namespace {

// One row of the key table: its key words and the path of index i, which is
// before + i + after (below the program folder, "\" separators as stored).
struct Row {
    std::array<const char16_t*, 2> words; // the second may be null
    const char16_t* before;
    const char16_t* after;
};

// In the order the rows are tested.
constexpr std::array<Row, 29> Rows{{
    {{u"Animal", nullptr}, u"\\gallery\\Objects\\Animal\\Animal (", u").png"},
    {{u"Art", nullptr}, u"\\gallery\\Objects\\Art\\Art (", u").png"},
    {{u"besmellah", nullptr}, u"\\gallery\\Objects\\besmellah\\besmellah (", u").png"},
    {{u"Car", nullptr}, u"\\gallery\\Objects\\Car\\Car (", u").png"},
    {{u"Civic", nullptr}, u"\\gallery\\Objects\\Civic\\Civic (", u").png"},
    {{u"Clock", nullptr}, u"\\gallery\\Objects\\Clock\\Clock (", u").png"},
    {{u"Computer", nullptr}, u"\\gallery\\Objects\\computer\\Computer (", u").png"},
    {{u"Floral", nullptr}, u"\\gallery\\Objects\\Floral\\Floral (", u").png"},
    {{u"Flower", nullptr}, u"\\gallery\\Objects\\Flower\\Flower (", u").png"},
    {{u"Frame", nullptr}, u"\\gallery\\Objects\\Frames\\Frame (", u").png"},
    {{u"Happy", nullptr}, u"\\gallery\\Objects\\Happy\\Happy (", u").png"},
    {{u"HOUSE", nullptr}, u"\\gallery\\Objects\\HOUSE\\HOUSE (", u").png"},
    {{u"Iran", nullptr}, u"\\gallery\\Objects\\Iran\\Iran (", u").png"},
    {{u"Islamic", nullptr}, u"\\gallery\\Objects\\Islamic\\Islamic (", u").png"},
    {{u"Kids", nullptr}, u"\\gallery\\Objects\\Kids\\Kids (", u").png"},
    {{u"Love", nullptr}, u"\\gallery\\Objects\\Love\\Love (", u").png"},
    {{u"mobile", nullptr}, u"\\gallery\\Objects\\mobile\\mobile (", u").png"},
    {{u"Music", nullptr}, u"\\gallery\\Objects\\Music\\Music (", u").png"},
    {{u"other", u"Other"}, u"\\gallery\\Objects\\Other\\other (", u").png"},
    {{u"other2.", u"Other2"}, u"\\gallery\\Objects\\Other 2\\other (", u").png"},
    {{u"other3.", u"Other3"}, u"\\gallery\\Objects\\Other 3\\other (", u").png"},
    {{u"Sports", nullptr}, u"\\gallery\\Objects\\Sports\\Sports (", u").png"},
    {{u"Tazhib", nullptr}, u"\\gallery\\Objects\\Tazhib\\Tazhib (", u").png"},
    {{u"Tree", nullptr}, u"\\gallery\\Objects\\Tree\\Tree (", u").png"},
    {{u"Nature", nullptr}, u"\\gallery\\Nature\\Nature (", u").jpg"},
    {{u"BG Template", nullptr}, u"\\gallery\\BG Template\\", u".GIF"},
    {{u"BG-", nullptr}, u"\\gallery\\BG Template\\BG-", u".jpg"},
    {{u"BGTop-", nullptr}, u"\\gallery\\BG Template\\BGTop-", u".jpg"},
    {{u"BG", nullptr}, u"\\gallery\\Objects\\Backgrounds\\BG (", u").jpg"},
}};
// The position of the "BG" row in Rows, counted from 0. It has to be changed when a row is added
// or removed above it.
constexpr std::size_t BackgroundRow = 28;
constexpr int BackgroundGifIndex = 9;

constexpr char16_t LogoWord[] = u"KAVENORIX-Logo";
constexpr char16_t LogoPath[] = u"\\Gallery\\Pic\\KAVENORIX-Logo.png";
constexpr char16_t GalleryFolder[] = u"gallery";

QString text(const char16_t* literal) { return QStringView(literal).toString(); }

// The index that `digits` writes as the resolver compares it: decimal,
// 0 ... 100, no sign, no leading zero.
std::optional<int> keyIndex(QStringView digits)
{
    // Three digits at most also keep the sum below from overflowing. "0" passes, "07" does not.
    if (digits.isEmpty() || digits.size() > 3 || (digits.size() > 1 && digits.front() == u'0'))
        return std::nullopt;
    int index = 0;
    for (const QChar c : digits) {
        // Compared with the ASCII digits alone, since QChar::isDigit would also accept the digits
        // of other scripts.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        index = index * 10 + (c.unicode() - u'0');
    }
    return index <= LastKeyIndex ? std::optional<int>(index) : std::nullopt;
}

QString rowPath(std::size_t row, int index)
{
    // "BG9" is the one key of its row whose file ends in .gif; "BG8" and "BG10" lead to .jpg
    // files.
    const QString after = row == BackgroundRow && index == BackgroundGifIndex ? QStringLiteral(").gif")
                                                                              : text(Rows[row].after);
    return text(Rows[row].before) + QString::number(index) + after;
}

// The table's path (with "\") of a key, or nothing.
std::optional<QString> keyPath(const QString& value)
{
    // Every pass i of the table's walk tests each row; the first match of
    // the walk is the match with the smallest index, then the earliest row.
    std::optional<std::pair<int, std::size_t>> best;
    // No early exit is possible, because a later row may give a smaller index. "Other20" is 20 for
    // the word "Other" but 0 for "Other2", so the later row wins.
    for (std::size_t row = 0; row < Rows.size(); ++row) {
        for (const char16_t* word : Rows[row].words) {
            if (word == nullptr)
                continue;
            const QStringView stem(word);
            if (!value.startsWith(stem))
                continue;
            // All that follows the word must be the index. "BG-5" fits the row "BG-" with 5 but
            // not the row "BG", where "-5" would be left over. "Other210" fits only "Other2" with
            // 10, as 210 is too large for "Other".
            const std::optional<int> index = keyIndex(QStringView(value).sliced(stem.size()));
            // The pair compares the index first and the row second, which is the order of the
            // walk.
            if (index && (!best || std::pair(*index, row) < *best))
                best = std::pair(*index, row);
        }
    }
    if (best)
        return rowPath(best->second, best->first);
    if (value == QStringView(LogoWord))
        return text(LogoPath);
    return std::nullopt;
}

// The table's paths begin with a separator, so they can be appended to appPath directly. When
// nothing is found on disk, the joined path is returned all the same, which leaves the caller a
// full path to report.
QString underProgram(const QString& appPath, QString relative)
{
    relative.replace(u'\\', u'/');
    const QString joined = appPath + relative;
    const QString real = PathResolver::resolve(joined);
    return real.isEmpty() ? joined : real;
}

// Empty parts are dropped, so "C:\App\" and "C:/App" give the same names and a doubled separator
// does no harm.
QStringList pathNames(const QString& path)
{
    QString slashed = path;
    slashed.replace(u'\\', u'/');
    return slashed.split(u'/', Qt::SkipEmptyParts);
}

// Folded relative path ("gallery/objects/car/car (2).png") -> key.
const QHash<QString, QString>& keysByPath()
{
    // Built on the first call and kept for the life of the program; the language makes sure that
    // only one thread fills it.
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> keys;
        const auto add = [&](const QString& key, const QString& path) {
            // Only a key that the walk reads back as this file.
            if (keyPath(key) == path)
                keys.insert(pathNames(path).join(u'/').toCaseFolded(), key);
        };
        for (std::size_t row = 0; row < Rows.size(); ++row) {
            for (int index = 0; index <= LastKeyIndex; ++index) {
                const QString path = rowPath(row, index);
                for (const char16_t* word : Rows[row].words) {
                    if (word == nullptr)
                        continue;
                    const QString key = text(word) + QString::number(index);
                    // Takes the first word of the row that leads back to this very file. For index
                    // 25 of the Other folder that is "other25"; "Other25" would be read as number
                    // 5 of the Other 2 folder. A file that no word leads back to gets no key.
                    if (keyPath(key) == path) {
                        add(key, path);
                        break;
                    }
                }
            }
        }
        add(text(LogoWord), text(LogoPath));
        return keys;
    }();
    return table;
}

bool isRegularFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

} // namespace

QString ResolveGalleryPath(const QString& value, const QString& appPath)
{
    if (const std::optional<QString> path = keyPath(value))
        return underProgram(appPath, *path);
    return value;
}

// Works on the names alone and never looks at the disk, so the file need not exist.
QString GalleryKeyOf(const QString& path, const QString& appPath)
{
    if (path.isEmpty() || appPath.isEmpty())
        return {};
    const QStringList program = pathNames(appPath);
    const QStringList names = pathNames(path);
    if (names.size() <= program.size())
        return {};
    // Compares whole names, so "C:/App2/gallery" does not count as lying under "C:/App".
    for (qsizetype i = 0; i < program.size(); ++i) {
        if (names[i].compare(program[i], Qt::CaseInsensitive) != 0)
            return {};
    }
    const QStringList relative = names.mid(program.size());
    // With ".." among them the names no longer say which folder is meant, so such a path gets no
    // key.
    if (relative.contains(QStringLiteral("..")) || relative.contains(QStringLiteral(".")))
        return {};
    return keysByPath().value(relative.join(u'/').toCaseFolded());
}

QString LocateStoredPicture(const QString& value, const QString& appPath)
{
    if (value.isEmpty())
        return value;
    const QString resolved = ResolveGalleryPath(value, appPath);
    // A key is answered here even if its file is missing; readPicture does that test itself.
    if (resolved != value)
        return resolved;
    if (isRegularFile(value))
        return value;
    // A bare name is no path of another system; only a path has folders
    // to look up without regard to case.
    if (!value.contains(u'/') && !value.contains(u'\\'))
        return value;
    const QString found = PathResolver::resolve(value);
    if (isRegularFile(found))
        return found;
    // An old installation's gallery: the names after its last "gallery".
    const QStringList names = pathNames(value);
    // Starts at the last name but one, so at least one name follows the folder, and goes backwards
    // to meet the last "gallery" first. "D:\gallery\old\gallery\Objects\Car\Car (2).png" leaves
    // "Objects/Car/Car (2).png".
    for (qsizetype i = names.size() - 2; i >= 0; --i) {
        if (names[i].compare(QStringView(GalleryFolder), Qt::CaseInsensitive) != 0)
            continue;
        const QStringList rest = names.mid(i + 1);
        // A ".." could lead out of the gallery folder, so the value is returned as it was stored.
        if (rest.contains(QStringLiteral("..")))
            return value;
        const QString ours
            = PathResolver::resolve(appPath + u'/' + text(GalleryFolder) + u'/' + rest.join(u'/'));
        // The search ends at this folder whether or not the file is there; a "gallery" further
        // left is not tried.
        return isRegularFile(ours) ? ours : value;
    }
    return value;
}

} // namespace tavimo::GalleryPaths
