/*
 * Loads a library during construction, calls its exported function once and keeps the returned
 * pointer for GetManage. If either the load or the lookup fails, the pointer stays null.
 */
#include "common/utils/DatabaseLoader.h"

#include <QCoreApplication>
#include <QDir>

namespace Zentrova {
namespace utils {

namespace {
using GetDatabaseManageFunction = database::DatabaseManage *(*)();
}

DatabaseLoader::DatabaseLoader()
    : DatabaseLoader(DefaultLibraryPath())
{
}

DatabaseLoader::DatabaseLoader(const QString &libraryPath)
    : m_library(libraryPath)
{
    if (!m_library.load())
        return;
    // The cast is unchecked, so the export must keep exactly this signature.
    const auto getManage =
        reinterpret_cast<GetDatabaseManageFunction>(m_library.resolve("GetDatabaseManage"));
    if (getManage)
        m_manage = getManage();
}

database::DatabaseManage *DatabaseLoader::GetManage() const
{
    return m_manage;
}

QString DatabaseLoader::DefaultLibraryPath()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("Database"));
}

} // namespace utils
} // namespace Zentrova
