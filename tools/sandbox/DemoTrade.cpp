#include "DemoTrade.h"

#include "DemoGoods.h"
#include "support/OrdersFixture.h"

#include <QDir>
#include <QFile>

namespace Zentrova {
namespace sandbox {

QString DemoTrade::PluginName()
{
    return QStringLiteral("订单管理");
}

QString DemoTrade::ModuleFileName()
{
    return QStringLiteral("Trade.so");
}

bool DemoTrade::InstallPlugin(const QString &builtAppDir, const QString &appDir)
{
    return DemoGoods::InstallModule(QDir(builtAppDir).filePath(QStringLiteral("plugin/Trade/") + ModuleFileName()),
                                    QDir(appDir).filePath(QStringLiteral("plugin/") + PluginName()));
}

bool DemoTrade::SeedDatabase(const QString &appDir, const QString &uid, int count, bool &seeded)
{
    seeded = false;
    const QString file = QDir(appDir).filePath(QStringLiteral("users/%1/plugin/%2/Trade.db").arg(uid, PluginName()));
    if (QFile::exists(file))
        return true;
    seeded = test::OrdersFixture::Write(count);
    return seeded;
}

} // namespace sandbox
} // namespace Zentrova
