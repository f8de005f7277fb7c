/*
 * Brings a waybill template from a page's link into the user's templates folder. DecodeQxvaAddress
 * gives the address to load, ArchivePath the place to save it, and OnDownloadFinished then unpacks
 * the archive into the working folder and checks its entries. A template not yet there is
 * extracted into the templates folder, an existing one is updated entry by entry. Entries are
 * relative paths that begin with the template's folder, so one entry names the same file below
 * UnpackedDir and below m_templatesDir.
 */
#include "TradePlugin/templatefiles/TemplateDownload.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"
#include "platform/unzip/UnZipFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

namespace Zentrova {
namespace trade {

namespace {

const QString kQxvaScheme = QStringLiteral("qxva://");

} // namespace

TemplateDownload::TemplateDownload(const QString &templatesDir, const OverwriteQuestion &askOverwrite)
    : m_templatesDir(templatesDir)
    , m_askOverwrite(askOverwrite)
{
    // Without a temp path m_workDir stays null, which ArchivePath reports as an empty path.
    // QTemporaryDir replaces the XXXXXX with random characters.
    const QString tempDir = network::config::GetTempDirPath();
    if (!tempDir.isEmpty())
        m_workDir.reset(new QTemporaryDir(tempDir + QStringLiteral("template-XXXXXX")));
}

// Defined here because the header only forward declares QTemporaryDir, and unique_ptr needs the
// complete type to delete it.
TemplateDownload::~TemplateDownload() = default;

QString TemplateDownload::ArchivePath() const
{
    if (m_templatesDir.isEmpty() || !m_workDir || !m_workDir->isValid())
        return QString();
    return m_workDir->filePath(QStringLiteral("template.zip"));
}

// Needs a working folder. It is reached only after OnDownloadFinished has matched a path from
// ArchivePath, which is empty without one.
QString TemplateDownload::UnpackedDir() const
{
    return m_workDir->filePath(QStringLiteral("unpacked")) + QLatin1Char('/');
}

void TemplateDownload::OnDownloadFinished(const QString &archivePath)
{
    // The empty test must stay beside the comparison: ArchivePath may itself be empty, and an
    // empty argument would then match it.
    if (archivePath.isEmpty() || archivePath != ArchivePath() || !QFile::exists(archivePath))
        return;
    QString name;
    if (InstallDownloadedTemplate(archivePath, &name))
        emit Installed(name);
}

bool TemplateDownload::InstallDownloadedTemplate(const QString &archivePath, QString *name)
{
    // Unpacks into the working folder first, so the template's name is known and its entries are
    // checked before the templates folder is touched.
    const QStringList entries = UnZipFile::ExtractDir(archivePath, UnpackedDir());
    *name = TemplateFolderOf(entries);
    if (name->isEmpty()) {
        ZLOG_ERROR("trade", tr("快递模板下载后解压失败(%1)！").arg(archivePath));
        return false;
    }
    if (QDir(m_templatesDir + *name).exists())
        return UpdateInstalled(entries);
    return !UnZipFile::ExtractDir(archivePath, m_templatesDir).isEmpty();
}

// An entry beside the template's folder would land in another template.
QString TemplateDownload::TemplateFolderOf(const QStringList &entries)
{
    if (entries.isEmpty() || !entries.first().endsWith(QLatin1Char('/')))
        return QString();
    const QString folder = entries.first();
    const QString name = folder.left(folder.size() - 1);
    if (!utils::IsSinglePathComponent(name))
        return QString();
    for (const QString &entry : entries.mid(1)) {
        // The folder is compared with its slash: after a first entry "abc/", the entry
        // "abc/template.jpg" passes, while "abc2/template.jpg" makes the whole archive refused.
        if (!entry.startsWith(folder))
            return QString();
    }
    return name;
}

// The answer is that of the last copy: the script comes last in the
// service's archives, and a template without its current script is no update.
bool TemplateDownload::UpdateInstalled(const QStringList &entries)
{
    const QString picture = entries.first() + QStringLiteral("template.jpg");
    // An unreadable picture has an empty MD5, so it differs from a readable one, while two
    // unreadable ones count as unchanged.
    const bool pictureChanged = GetFileMd5(UnpackedDir() + picture) != GetFileMd5(m_templatesDir + picture);
    // The order of the tests keeps the question from being asked for an unchanged picture. Without
    // a callback the answer is no.
    const bool replaceIni = pictureChanged && m_askOverwrite && m_askOverwrite();
    bool copied = false;
    for (const QString &entry : entries.mid(1)) {
        if (entry.contains(QStringLiteral(".ini")) && !replaceIni)
            continue;
        copied = ReplaceEntry(entry);
    }
    return copied;
}

bool TemplateDownload::ReplaceEntry(const QString &entry) const
{
    const QString target = m_templatesDir + entry;
    if (entry.endsWith(QLatin1Char('/')))
        return QDir().mkpath(target);
    // QFile::copy does not overwrite, so the installed file has to go first.
    QFile::remove(target);
    return QFile::copy(UnpackedDir() + entry, target);
}

bool TemplateDownload::IsQxvaLink(const QString &href)
{
    return href.startsWith(kQxvaScheme);
}

// Base64 uses "/" itself, so only a trailing one is taken for a slash that
// was added after the payload.
QString TemplateDownload::DecodeQxvaAddress(const QString &href)
{
    if (!IsQxvaLink(href))
        return QString();
    QString payload = href;
    payload.remove(kQxvaScheme, Qt::CaseInsensitive);
    if (payload.endsWith(QLatin1Char('/')))
        payload.chop(1);
    // Without the abort option Qt skips characters that are not Base64 and decodes the rest, so a
    // damaged link could still yield an address.
    const auto decoded =
        QByteArray::fromBase64Encoding(payload.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return QString();
    const QString address = QString::fromLatin1(*decoded);
    // Strict mode reports malformed characters as an error, where the default mode would try to
    // repair them. QUrl gives the scheme in lower case, so the comparison below also accepts one
    // written in capitals.
    const QUrl url(address, QUrl::StrictMode);
    const bool web = url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https");
    return url.isValid() && web && !url.host().isEmpty() ? address : QString();
}

QString TemplateDownload::GetFileMd5(const QString &path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    // The hash reads from the device until its end. An empty file still gets a digest, so an empty
    // result means that opening or reading failed.
    if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
        return QString();
    return QString::fromLatin1(hash.result().toHex());
}

} // namespace trade
} // namespace Zentrova
