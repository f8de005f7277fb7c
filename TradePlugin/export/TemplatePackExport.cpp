/*
 * Packs a user's two template folders into one archive and turns the outcome into a message.
 * Export looks up the folder paths, hands the packer folder names relative to the plug-in folder,
 * and stores the archive's path in the user settings only when packing succeeded. ResultText then
 * maps the returned Result to its text.
 */
#include "TradePlugin/export/TemplatePackExport.h"

#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/export/TradeArchiveSetup.h"
#include "common/network/config/AppPaths.h"
#include "platform/sevenzip/ArchiveClient.h"
#include "settings/CUserConfig.h"

#include <QObject>

namespace Zentrova {
namespace trade {

TemplatePackExport::Result TemplatePackExport::Export(const QString &archivePath, const QString &uid,
                                                      archive::CArchiveUpdateCallback *callback)
{
    const QString pluginFolder = GetTradePluginPath(uid);
    // Tested first, so NoTemplates is the answer when both paths are empty.
    if (network::config::GetUserTemplatesDir(uid).isEmpty())
        return NoTemplates;
    if (pluginFolder.isEmpty())
        return NoInvoiceTemplates;
    // TemplatePackImport::Unpack asks for the same two folder names, so a change here needs the
    // same change there.
    if (archive::CompressFiles(TradeArchiveSetup(), archivePath,
                               {QStringLiteral("Templates"), QStringLiteral("InvoiceTemplates")}, pluginFolder,
                               callback)
        != 0)
        return Failed;
    zentrova::settings::CUserConfig::Instance().SetTemplatesImportExportPath(archivePath);
    return Done;
}

QString TemplatePackExport::ResultText(Result result)
{
    switch (result) {
    case Done:
        return QObject::tr("完成配置文件导出");
    case NoTemplates:
        return QObject::tr("Templates文件不存在！");
    case NoInvoiceTemplates:
        return QObject::tr("InvoiceTemplates文件不存在！");
    default:
        return QObject::tr("配置文件导出失败");
    }
}

} // namespace trade
} // namespace Zentrova
