#pragma once

#include <QString>
#include <QStringList>

namespace tools {

// The generators' command line: "<resources folder> [<flag> <folder>]". The
// root is empty when the line does not read so.
struct ToolArguments {
    QString root;
    QString folder;
};

inline ToolArguments parseToolArguments(const QStringList& args, QLatin1String flag)
{
    ToolArguments parsed;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == flag && i + 1 < args.size())
            parsed.folder = args[++i];
        else if (parsed.root.isEmpty() && !args[i].startsWith(u'-'))
            parsed.root = args[i];
        else
            return {};
    }
    return parsed;
}

} // namespace tools
