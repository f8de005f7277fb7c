#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace trade {

// Brings the user's waybill templates to the current script form: each
// template folder holds its number script as "AwbEngine"; the old
// "AwbEngine.js" goes. The installed templates are only read, since their
// folder is shared and may be read-only. Both folders end with a separator.
class TemplateScriptSync
{
public:
    static void SyncUserTemplateScripts(const QString &userDir, const QString &systemDir);

private:
    // A user template "X_2" that the installed folder lacks takes X's script.
    static void AlignTemplate(const QString &userDir, const QString &systemDir, const QString &name);
    static void RemoveTemplateScripts(const QString &userDir);
    static void RemoveOldScript(const QString &userDir, const QString &name);
    static QStringList SubFolders(const QString &folder);
};

} // namespace trade
} // namespace Zentrova
