#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QTemporaryDir;

namespace Zentrova {
namespace trade {

// One waybill template downloaded from the service's template page and
// installed into the user's templates folder. The archive and its unpacked
// copy live in a folder of their own under temp/, removed with this object,
// so that two downloads never mix. An installed template gets its picture and
// script replaced but keeps the merchant's template.ini edits, unless its
// picture changed and the merchant agrees to replace them too.
class TemplateDownload : public QObject
{
    Q_OBJECT

public:
    // Asked once when the downloaded picture differs from the installed one:
    // true replaces the installed template.ini files as well.
    typedef std::function<bool()> OverwriteQuestion;

    // templatesDir: the user's waybill templates, ending with a separator.
    TemplateDownload(const QString &templatesDir, const OverwriteQuestion &askOverwrite);
    ~TemplateDownload() override;

    // Where the archive is to be saved; empty without a templates folder or
    // when temp/ cannot be made.
    QString ArchivePath() const;
    // The download saved the archive: installs it and emits Installed.
    void OnDownloadFinished(const QString &archivePath);

    // Whether a page's link is a download link.
    static bool IsQxvaLink(const QString &href);
    // The address a download link carries as Base64 after its scheme; empty
    // unless that is valid Base64 of an http or https address.
    static QString DecodeQxvaAddress(const QString &href);
    // MD5 of the whole file as 32 lower-case hex digits; empty when unreadable.
    static QString GetFileMd5(const QString &path);

signals:
    // templateName: the folder the template was installed in.
    void Installed(const QString &templateName);

private:
    bool InstallDownloadedTemplate(const QString &archivePath, QString *name);
    // The template's folder name when every entry lies below the first, a
    // folder of one plain name; empty otherwise.
    static QString TemplateFolderOf(const QStringList &entries);
    bool UpdateInstalled(const QStringList &entries);
    bool ReplaceEntry(const QString &entry) const;
    QString UnpackedDir() const;

    const QString m_templatesDir;
    const OverwriteQuestion m_askOverwrite;
    std::unique_ptr<QTemporaryDir> m_workDir;
};

} // namespace trade
} // namespace Zentrova
