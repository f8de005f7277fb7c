/*
 * Covers the steps around a template download: name and address, a write test beforehand, and the
 * move into place afterwards. The data is expected in a part file beside the target, which takes
 * the target's name only once its signature has been checked.
 */
#include "WarePlugin/commands/ImportTemplateFiles.h"

#include "common/network/config/NetworkConfig.h"
#include "common/utils/ZLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace Zentrova {
namespace ware {

namespace {

// Every Excel 97 workbook is a compound file; an error page is not.
const QByteArray kCompoundFileSignature = QByteArray::fromHex("D0CF11E0A1B11AE1");

} // namespace

QString ImportTemplateFiles::TemplateName(int kind)
{
    switch (kind) {
    case 4:
        return tr("BookImportTemplate.xls");
    case 5:
        return tr("AudioVideoImportTemplate.xls");
    case 11:
        return tr("WareCatsLookup.xls");
    case 12:
        return tr("DescFormat.xls");
    default:
        return QString();
    }
}

QString ImportTemplateFiles::TemplateUrl(const QString &name)
{
    QStringList parts = network::config::NetworkConfig::Instance()->GetTemplateUrl().split(QLatin1Char('/'));
    // Only the last segment of the configured address is exchanged: "a/b/old.xls" becomes
    // "a/b/DescFormat.xls".
    parts.removeLast();
    parts << name;
    const QString url = parts.join(QLatin1Char('/'));
    if (QUrl(url, QUrl::StrictMode).isValid())
        return url;
    ZLOG_ERROR("ware", tr("下载导入模板：URL[%1]地址无效").arg(url));
    return QString();
}

QString ImportTemplateFiles::PartPath(const QString &target)
{
    const QFileInfo file(target);
    // In the target's own folder, so the later rename stays on one volume: "x/Goods.xls" gives
    // "x/.Goods.xls.download".
    return file.dir().filePath(QLatin1Char('.') + file.fileName() + QStringLiteral(".download"));
}

bool ImportTemplateFiles::CanWrite(const QString &target)
{
    // ReadWrite does not truncate, so the existing workbook survives the test.
    if (QFileInfo::exists(target) && !QFile(target).open(QIODevice::ReadWrite))
        return false;
    QFile part(PartPath(target));
    // WriteOnly empties an existing part file and the next line removes it, so this test belongs
    // before the download.
    const bool writable = part.open(QIODevice::WriteOnly);
    part.remove();
    return writable;
}

bool ImportTemplateFiles::IsWorkbook(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(kCompoundFileSignature.size()) == kCompoundFileSignature;
}

bool ImportTemplateFiles::Place(const QString &part, const QString &target)
{
    // The order matters: the signature is checked before the old target is removed, so a wrong
    // download leaves it alone, and QFile::rename refuses to overwrite, hence the removal.
    const bool placed =
        IsWorkbook(part) && (!QFileInfo::exists(target) || QFile::remove(target)) && QFile::rename(part, target);
    if (!placed)
        QFile::remove(part);
    return placed;
}

} // namespace ware
} // namespace Zentrova
