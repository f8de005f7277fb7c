/*
 * Sets up settings databases for one account in temporary folders and lets a test make their
 * writes fail. Start() has to succeed first, because it redirects the configuration folder and
 * opens the databases before the two settings singletons load from them. Write failures are
 * produced by triggers placed in the database files, so the program's own code runs unchanged.
 */
#include "SettingsStores.h"

#include "common/utils/entity/UserEntity.h"
#include "database/DatabaseManage.h"
#include "database/SystemDb.h"
#include "platform/registry/AutoStart.h"
#include "settings/CAppSettings.h"
#include "settings/CUserConfig.h"

#include <QDir>
#include <QFile>

namespace Zentrova {
namespace test {

namespace {

using zentrova::settings::CAppSettingsBase;

// The table and the statements a refused store aborts.
QString TableOf(SettingsStores::Store store)
{
    // Both settings stores use a table of the same name, each in its own file.
    return store == SettingsStores::SystemDb ? QStringLiteral("logininfo") : QStringLiteral("settings");
}

} // namespace

const QString SettingsStores::kUser = QStringLiteral("shop-li");

SettingsStores::SettingsStores() = default;

bool SettingsStores::Start()
{
    if (!m_files.IsValid() || !m_configHome.isValid())
        return false;
    // Has to be set before the autostart folder is looked up, so that the entry lands in the
    // temporary folder and not in the real user's configuration.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome.path()));
    database::DatabaseManage *manage = database::DatabaseManage::Instance();
    manage->CheckCreateGlobal();
    utils::entity::UserEntity account;
    account.SetUid(kUser);
    // The account is entered before the user databases are initialised for it.
    if (!manage->GetSystemDb()->InsertUser(account))
        return false;
    manage->Initialization(kUser);
    return zentrova::settings::CAppSettings::Instance().InitAppSettings(CAppSettingsBase::PROVIDER_DB)
           && zentrova::settings::CUserConfig::Instance().InitUserConfig(CAppSettingsBase::PROVIDER_DB, kUser);
}

QString SettingsStores::EntryPath() const
{
    return registry::AutoStart::ForThisProgram().EntryPath();
}

bool SettingsStores::BlockAutostartFolder(bool blocked) const
{
    const QString folder = registry::AutoStart::AutostartDir();
    // The path may hold a folder or the blocking file, so both removals are tried; afterwards
    // neither is left.
    QDir(folder).removeRecursively();
    QFile::remove(folder);
    QFile file(folder);
    // Unblocking creates nothing and returns true; blocking leaves an empty plain file where the
    // folder belongs.
    return !blocked || file.open(QIODevice::WriteOnly);
}

bool SettingsStores::RefuseWrites(Store store, bool refused) const
{
    if (!refused) {
        // Fails if the triggers were not created before, so calls with true and false must come in
        // pairs.
        return SettingsFixture::Exec(DbPath(store), QStringLiteral("DROP TRIGGER refuse_insert"))
               && SettingsFixture::Exec(DbPath(store), QStringLiteral("DROP TRIGGER refuse_update"));
    }
    bool done = true;
    for (const QString &event : {QStringLiteral("insert"), QStringLiteral("update")}) {
        // For the user configuration and insert this gives CREATE TRIGGER refuse_insert BEFORE
        // insert ON settings. RAISE(ABORT) makes the statement fail.
        done = done
               && SettingsFixture::Exec(DbPath(store),
                                        QStringLiteral("CREATE TRIGGER refuse_%1 BEFORE %1 ON %2 "
                                                       "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                            .arg(event, TableOf(store)));
    }
    return done;
}

QString SettingsStores::DbPath(Store store) const
{
    switch (store) {
    case AppSettings:
        return m_files.FilePath(QStringLiteral("system/settings.db"));
    case UserConfig:
        return m_files.FilePath(QStringLiteral("users/%1/userconfig.db").arg(kUser));
    default:
        return m_files.FilePath(QStringLiteral("system/system.db"));
    }
}

} // namespace test
} // namespace Zentrova
