#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace trade {

// Where the waybill template editor finds a user's templates and which one it
// opens first: the user's template folder, copied from the installed one when
// missing; one template per sub-folder; the template a print dialog asked
// for, else the one trade.ini names, else the first. Also the restore of a
// template from its installed copy. The editor shows the texts.
class WaybillTemplateFolders
{
public:
    enum class State
    {
        Ready,
        // The user's folder is missing, the installed one is there.
        CopyFromSystem,
        // Both are missing.
        Missing,
    };

    enum class Restore
    {
        Done,
        NotInstalled,
        Failed,
    };

    explicit WaybillTemplateFolders(const QString &uid);

    // Both with a trailing separator.
    QString UserDir() const;
    QString SystemDir() const;

    // Logs what is missing.
    State Check() const;
    // The installed folder copied as the user's; false (logged) when it failed.
    bool CopyFromSystem() const;
    // The sub-folders of the user's folder by name ignoring case, hidden ones
    // left out; none is logged.
    QStringList TemplateNames() const;
    // The index of names to open: requested when not blank (exact, case
    // included), else trade.ini's express/expressname; the first when none
    // matches; -1 without names.
    int FirstTemplate(const QStringList &names, const QString &requested) const;
    // The installed copy of the template over the user's.
    Restore RestoreTemplate(const QString &name) const;

    // The name a print dialog asks for: a blank one is logged and the
    // current one stays.
    static QString RequestedTemplate(const QString &current, const QString &name);

    static QString CopyNoticeText();
    static QString CopyFailedText();
    static QString MissingText();
    static QString EmptyText();
    static QString NotInstalledText();
    // %1: the template.
    static QString RestoreFailedText();

private:
    QString m_uid;
    QString m_userDir;
    QString m_systemDir;
};

} // namespace trade
} // namespace Zentrova
