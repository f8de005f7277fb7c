#pragma once

#include "base/CSingleton.h"

#include <QLibrary>
#include <QString>

namespace Zentrova {
namespace database {
class DatabaseManage;
}

namespace utils {

// Reaches the one DatabaseManage of the process by loading the Database
// library by name, so a module need not link it. Its public operations are
// virtual and can be called through the pointer alone.
class DatabaseLoader : public CSingleton<DatabaseLoader>
{
    friend class CSingleton<DatabaseLoader>;

public:
    // Loads the library at the given path (QLibrary adds prefix and suffix).
    explicit DatabaseLoader(const QString &libraryPath);

    // Null when the library or its export is missing.
    database::DatabaseManage *GetManage() const;

    // "Database" in the application folder.
    static QString DefaultLibraryPath();

private:
    DatabaseLoader();

    QLibrary m_library;
    database::DatabaseManage *m_manage = nullptr;
};

} // namespace utils
} // namespace Zentrova
