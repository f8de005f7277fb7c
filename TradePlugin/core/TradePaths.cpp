/*
 * Composes the order plug-in's paths by appending names to folder texts that already end with a
 * separator, and looks up a company's waybill folder. An empty folder text means there is no
 * usable folder, and the user paths pass it on instead of building on it.
 */
#include "TradePlugin/core/TradePaths.h"

#include "common/network/config/AppPaths.h"
#include "common/network/config/UserPluginPaths.h"
#include "common/utils/ZLog.h"

#include <QDir>

#include <QObject>

namespace Zentrova {
namespace trade {

namespace {

QString TradePluginName()
{
    return QObject::tr("订单管理");
}

QString TradePluginFile(const QString &uid, const QString &fileName)
{
    const QString dir = GetTradePluginDir(uid);
    // Without this test an empty folder would leave a bare file name, which resolves against the
    // working directory.
    return dir.isEmpty() ? QString() : dir + fileName;
}

} // namespace

QString GetTradePluginDir(const QString &uid)
{
    return network::config::MakeUserPluginDir(uid, TradePluginName());
}

QString GetTradePluginPath(const QString &uid)
{
    return network::config::GetUserPluginDir(uid, TradePluginName());
}

QString GetSystemInvoiceTemplatesDir()
{
    return network::config::GetSystemTradePluginDir() + QStringLiteral("Invoice") + QDir::separator();
}

QString GetUserInvoiceTemplatesDir(const QString &uid)
{
    const QString pluginDir = GetTradePluginDir(uid);
    if (pluginDir.isEmpty())
        return QString();
    const QString dir = pluginDir + QStringLiteral("InvoiceTemplates") + QDir::separator();
    // mkdir fails on a folder that is already there, hence the exists test first. It makes one
    // level only, which is enough because GetTradePluginDir has made the parent.
    if (QDir(dir).exists() || QDir().mkdir(dir))
        return dir;
    ZLOG_ERROR("trade", QObject::tr("创建模板目录失败！"));
    return QString();
}

QString GetSenderInfoIniPath(const QString &uid)
{
    return TradePluginFile(uid, QStringLiteral("senderInfo.ini"));
}

QString GetSortingCenterIniPath(const QString &uid)
{
    return TradePluginFile(uid, QStringLiteral("SortingCenterInfo.ini"));
}

QString FindWaybillTemplateFolder(const QString &company, const QString &uid)
{
    // Every folder name starts with the empty text, so an empty company would match the first
    // folder. Only this test trims; the prefix below is compared as given.
    if (uid.trimmed().isEmpty() || company.trimmed().isEmpty())
        return QString();
    const QString path = network::config::GetUserTemplatesDir(uid);
    if (path.isEmpty())
        return QString();
    const QStringList folders = QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        if (folder.startsWith(company, Qt::CaseSensitive))
            return folder;
    }
    return QString();
}

} // namespace trade
} // namespace Zentrova
