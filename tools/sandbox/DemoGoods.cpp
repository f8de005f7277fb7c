#include "DemoGoods.h"

#include "WarePlugin/Database/WarePaths.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "database/DatabaseManage.h"
#include "support/GoodsFixture.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace Zentrova {
namespace sandbox {

namespace {

bool SameFileContent(const QString &first, const QString &second)
{
    QFile a(first);
    QFile b(second);
    return a.size() == b.size() && a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)
           && a.readAll() == b.readAll();
}

// Written whole under a temporary name and renamed, so a shell that loads
// the module meanwhile never sees half of it.
bool CopyModule(const QString &source, const QString &target)
{
    QFile in(source);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) != in.size())
        return false;
    return out.commit() && QFile::setPermissions(target, in.permissions());
}

} // namespace

QString DemoGoods::PluginName()
{
    return QStringLiteral("商品管理");
}

QString DemoGoods::ModuleFileName()
{
    return QStringLiteral("Ware.so");
}

bool DemoGoods::InstallPlugin(const QString &builtAppDir, const QString &appDir)
{
    const QString source = QDir(builtAppDir).filePath(QStringLiteral("plugin/Ware/") + ModuleFileName());
    const QString folder = QDir(appDir).filePath(QStringLiteral("plugin/") + PluginName());
    const QString target = QDir(folder).filePath(ModuleFileName());
    if (!QFile::exists(source) || !QDir().mkpath(folder))
        return false;
    return SameFileContent(source, target) || CopyModule(source, target);
}

// The goods plug-in's folders and databases, as the shell opens them for uid.
bool DemoGoods::SeedDatabase(const QString &appDir, const QString &uid, int count, bool &seeded)
{
    seeded = false;
    network::config::OverrideAppDirPath(appDir);
    database::DatabaseManage::Instance()->SetRootDir(appDir);
    database::DatabaseManage::Instance()->Initialization(uid);
    hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    if (!user)
        return false;
    user->SetUid(uid);
    if (QFile::exists(ware::GetWarePluginDir(uid) + QStringLiteral("Ware.db")))
        return true;
    seeded = test::GoodsFixture::Write(count);
    return seeded;
}

} // namespace sandbox
} // namespace Zentrova
