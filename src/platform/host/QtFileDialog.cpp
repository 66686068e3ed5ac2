/*
 * Turns a file request into a configured modal dialog and returns the one path picked, or nothing
 * on cancel. The request's filter string goes through nameFilters() first; when no usable pair
 * comes out, the dialog's own filter stays in place.
 */
#include "platform/host/QtFileDialog.h"

#include <QApplication>
#include <QFileDialog>

namespace tavimo {

QStringList QtFileDialog::nameFilters(const QString& filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList filters;
    // Parts are taken in pairs, so the empty part after a closing bar is passed over:
    // "Text|*.txt;*.log|" gives the single filter "Text (*.txt *.log)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns;
        for (const QString& pattern : parts[i + 1].split(u';', Qt::SkipEmptyParts)) {
            const QString trimmed = pattern.trimmed();
            if (!trimmed.isEmpty())
                patterns.append(trimmed == QLatin1String("*.*") ? QStringLiteral("*") : trimmed);
        }
        if (!patterns.isEmpty())
            filters.append(parts[i].trimmed() + QLatin1String(" (") + patterns.join(u' ') + u')');
    }
    return filters;
}

std::optional<QString> QtFileDialog::choose(const FileDialogRequest& request)
{
    QFileDialog dialog(QApplication::activeWindow(), request.title);
    const bool open = request.mode == FileDialogMode::Open;
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // AnyFile lets a save name a file that does not exist yet.
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    // The dialog does not ask before an existing file is replaced, so its path comes back like any
    // other.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The descriptions carry their own pattern lists, as the windows wrote them.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = nameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!request.initialFolder.isEmpty())
        dialog.setDirectory(request.initialFolder);
    if (!request.initialName.isEmpty())
        dialog.selectFile(request.initialName);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return chosen.front();
}

} // namespace tavimo
