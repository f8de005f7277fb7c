#pragma once

#include "support/SettingsFixture.h"

#include <QString>
#include <QTemporaryDir>

namespace Zentrova {
namespace test {

// What the settings pages stand on: the application settings and the user
// configuration of one logged-in account in settings databases of a temporary
// folder, and a temporary desktop configuration folder for the autostart entry.
class SettingsStores
{
public:
    enum Store { AppSettings, UserConfig, SystemDb };

    static const QString kUser;

    SettingsStores();

    bool Start();
    // The autostart entry of this program.
    QString EntryPath() const;
    // A file where the autostart folder should be: nothing can write it, not even the superuser.
    bool BlockAutostartFolder(bool blocked) const;
    // Every write into the store fails until allowed again.
    bool RefuseWrites(Store store, bool refused) const;
    // The store's database file, to look into from outside.
    QString DbPath(Store store) const;

private:

    SettingsFixture m_files;
    QTemporaryDir m_configHome;
};

} // namespace test
} // namespace Zentrova
