/*
 * Answers document values from a parsed profile and undoes the pair of entries that
 * DocumentWriter::entry makes of a text one line cannot carry. fromBytes and load both wrap an
 * IniProfile, and load adds the profile's error in the reader's own terms. Each later lookup goes
 * through value, which weighs the plain entry against its exact companion.
 */
#include "editor/DocumentReader.h"

#include "editor/DocumentFormat.h"

namespace tavimo {
namespace {

// With this size a value is cut to MaxValueChars. The lookups and the comparison in value must
// share it, or long texts would be cut at different places and never match.
constexpr std::size_t Buffer = DocumentFormat::MaxValueChars + 1;

DocumentReader::Error fromProfileError(IniProfile::Error error)
{
    switch (error) {
    case IniProfile::Error::None:
        return DocumentReader::Error::None;
    case IniProfile::Error::NotFound:
        return DocumentReader::Error::NotFound;
    case IniProfile::Error::NotRegularFile:
        return DocumentReader::Error::NotRegularFile;
    case IniProfile::Error::TooLarge:
        return DocumentReader::Error::TooLarge;
    default:
        return DocumentReader::Error::Unreadable;
    }
}

} // namespace

QString DocumentReader::errorText(Error error)
{
    switch (error) {
    case Error::None:
        return QStringLiteral("No error.");
    case Error::NotFound:
        return QStringLiteral("The document file does not exist.");
    case Error::NotRegularFile:
        return QStringLiteral("The document path does not name a regular file.");
    case Error::TooLarge:
        return QStringLiteral("The document file is too large.");
    case Error::Unreadable:
        return QStringLiteral("The document file cannot be read.");
    }
    return {};
}

DocumentReader DocumentReader::fromBytes(QByteArrayView bytes)
{
    return DocumentReader(IniProfile::fromBytes(bytes));
}

DocumentReader::LoadResult DocumentReader::load(const QString& path)
{
    IniProfile::LoadResult loaded = IniProfile::load(path);
    return {DocumentReader(std::move(loaded.profile)), fromProfileError(loaded.error)};
}

QString DocumentReader::value(QStringView section, QStringView key) const
{
    QString plain = profile_.value(section, key, {}, Buffer);
    const QString exact = profile_.value(
        section, key.toString() + QStringView(DocumentFormat::ExactSuffix).toString(), {}, Buffer);
    if (exact.isEmpty())
        return plain;
    // The exact form stands only while its one-line form is what the plain
    // entry holds.
    std::optional<QString> text = DocumentFormat::fromExactForm(exact);
    // valueAsRead applies the reading rules, such as dropped outer blanks, which the plain value
    // has already been through. After a hand edit of the plain line alone the two differ, and the
    // edit wins.
    if (!text || IniProfile::valueAsRead(DocumentFormat::oneLineForm(*text), Buffer) != plain)
        return plain;
    return std::move(*text);
}

} // namespace tavimo
