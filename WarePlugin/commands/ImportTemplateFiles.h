#pragma once

#include <QCoreApplication>
#include <QString>

namespace Zentrova {
namespace ware {

// The import templates on the makers' server, without widgets: the file name
// of a template kind, its address beside the configured template page, and
// the download's own file, which replaces the chosen one only when a workbook
// arrived, so a failed, cancelled or refused download leaves that file alone.
class ImportTemplateFiles
{
    Q_DECLARE_TR_FUNCTIONS(ImportTemplateFiles)

public:
    // The kinds 4, 5, 11 and 12; empty for others.
    static QString TemplateName(int kind);
    // The template page's address with its last part replaced by name; empty,
    // with a log line, when that is no valid address.
    static QString TemplateUrl(const QString &name);
    // The file the download writes, beside target.
    static QString PartPath(const QString &target);
    // Whether target and its folder can be written; nothing is fetched otherwise.
    static bool CanWrite(const QString &target);
    // Moves a downloaded workbook over target; anything else is removed and target kept.
    static bool Place(const QString &part, const QString &target);
    static bool IsWorkbook(const QString &path);
};

} // namespace ware
} // namespace Zentrova
