#include "TradePlugin/export/TemplatePackImport.h"

#include "TradePlugin/core/InvoiceTemplateStore.h"
#include "TradePlugin/core/TradePaths.h"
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

bool TemplatePackImport::Import(const QString &packagePath, const QString &uid, QObject *bar)
{
    const QString pluginFolder = GetTradePluginPath(uid);
    if (pluginFolder.isEmpty())
        return false;
    archive::CArchiveExtractCallback callback;
    callback.SetProgressBar(bar);
    callback.SetIncludedFolders({QStringLiteral("Templates"), QStringLiteral("InvoiceTemplates")});
    if (archive::ExtractArchive(pluginFolder, packagePath, &callback) != 0)
        return false;
    zentrova::settings::CUserConfig::Instance().SetTemplatesImportExportPath(packagePath);
    InvoiceTemplateStore::Instance()->Clear();
    return true;
}

QString TemplatePackImport::ResultText(bool imported)
{
    return imported ? QObject::tr("导入配置文件成功") : QObject::tr("导入配置文件失败");
}

} // namespace trade
} // namespace Zentrova
