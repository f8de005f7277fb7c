/*
 * Opens a SQLite connection on a file in a temporary folder and runs raw SQL over it, so that
 * tests can prepare and inspect data without the code they test. The connection lasts from
 * constructor to destructor. Exec reports a failure, while the reading methods answer one with an
 * empty or invalid result.
 */
#include "DbFixture.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QtDebug>

namespace Zentrova {
namespace test {

namespace {
// Keeps connection names apart: adding a connection under a name already in use would replace the
// older one.
QAtomicInt fixtureCount;
}

DbFixture::DbFixture(const QString &fileName)
    : m_path(m_dir.filePath(fileName))
    , m_name(QStringLiteral("fixture-%1").arg(fixtureCount.fetchAndAddRelaxed(1)))
{
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    m_db.setDatabaseName(m_path);
    if (!m_db.open())
        qWarning() << "cannot open" << m_path << m_db.lastError().text();
}

DbFixture::~DbFixture()
{
    m_db.close();
    // The member handle must let go first, or removeDatabase warns that the connection is still in
    // use.
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_name);
}

bool DbFixture::Exec(const QString &script)
{
    // Cuts at every semicolon, even inside a string literal or trigger body, so scripts must not
    // contain such ones.
    for (const QString &statement : script.split(QLatin1Char(';'))) {
        if (statement.trimmed().isEmpty())
            continue;
        QSqlQuery query(m_db);
        if (!query.exec(statement)) {
            qWarning() << "fixture statement failed:" << statement << query.lastError().text();
            return false;
        }
    }
    return true;
}

QVariant DbFixture::Scalar(const QString &sql)
{
    QSqlQuery query(m_db);
    if (!query.exec(sql) || !query.next())
        return QVariant();
    return query.value(0);
}

QStringList DbFixture::Tables()
{
    QStringList tables;
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    while (query.next())
        tables << query.value(0).toString();
    return tables;
}

QStringList DbFixture::Columns(const QString &table)
{
    QStringList columns;
    QSqlQuery query(m_db);
    query.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table));
    while (query.next())
        columns << query.value(1).toString();
    return columns;
}

} // namespace test
} // namespace Zentrova
