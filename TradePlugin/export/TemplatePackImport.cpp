#include "TradePlugin/export/TemplatePackImport.h"

#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "platform/sevenzip/ArchiveClient.h"
#include "platform/sevenzip/CArchiveExtractCallback.h"
#include "settings/CUserConfig.h"

#include <QFileInfo>
#include <QObject>

namespace Zentrova {
namespace trade {

namespace {

// At most one byte is no archive at all.
const qint64 kLargestEmptyPackage = 1;
// A template is a few kilobytes of text and a picture; the merchant's own
// scanned pictures leave room for dozens of templates.
const qint64 kMaxPackageBytes = 16LL * 1024 * 1024;
const quint32 kMaxPackageItems = 2000;

} // namespace

bool TemplatePackImport::IsPackageName(const QString &path)
{
    return QFileInfo(path).suffix() == QLatin1String("zip");
}

TemplatePackImport::Check TemplatePackImport::CheckPackage(const QString &path)
{
    if (path.isEmpty())
        return NoPath;
    const QFileInfo package(path);
    if (!package.exists())
        return Missing;
    return package.size() <= kLargestEmptyPackage ? Empty : Ready;
}

QString TemplatePackImport::CheckText(Check check)
{
    switch (check) {
    case NoPath:
        return QObject::tr("请先选择要导入的配置文件");
    case Missing:
        return QObject::tr("配置文件不存在，请重新选择压缩包");
    case Empty:
        return QObject::tr("当前压缩包内容为空，请重新选择压缩包");
    default:
        return QString();
    }
}

QString TemplatePackImport::BadNameText()
{
    return QObject::tr("模板压缩包格式错误，只支持zip格式");
}

bool TemplatePackImport::Unpack(const QString &packagePath, const QString &pluginFolder, QObject *bar)
{
    if (pluginFolder.isEmpty())
        return false;
    archive::CArchiveExtractCallback callback;
    callback.SetProgressBar(bar);
    callback.SetIncludedFolders({QStringLiteral("Templates"), QStringLiteral("InvoiceTemplates")});
    archive::ExtractLimits limits;
    limits.maxBytes = kMaxPackageBytes;
    limits.maxItems = kMaxPackageItems;
    return archive::ExtractArchive(pluginFolder, packagePath, &callback, limits) == 0;
}

void TemplatePackImport::Remember(const QString &packagePath)
{
    zentrova::settings::CUserConfig::Instance().SetTemplatesImportExportPath(packagePath);
    InvoiceTemplateStore::Instance()->Clear();
}

QString TemplatePackImport::ResultText(bool imported)
{
    return imported ? QObject::tr("导入配置文件成功") : QObject::tr("导入配置文件失败");
}

} // namespace trade
} // namespace Zentrova
