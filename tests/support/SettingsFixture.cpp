/*
 * Directs the program's databases and its secret key file into a temporary folder, and lets tests
 * query SQLite files there directly. Each query goes through WithConnection, which opens a
 * connection for that one call and removes it again. Constructing the fixture changes process-wide
 * state, so it must come before the code under test looks up either place.
 */
#include "support/SettingsFixture.h"

#include "database/DatabaseManage.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>

namespace Zentrova {
namespace test {

namespace {

// The query runs inside its own scope so the connection can be removed afterwards.
template <typename Run>
auto WithConnection(const QString &dbPath, Run run)
{
    // A random name keeps calls apart, even nested ones on the same file.
    const QString name = QUuid::createUuid().toString();
    // Takes the type run returns, at its default value: false or an invalid QVariant is the answer
    // when the file can't be opened.
    decltype(run(std::declval<QSqlQuery &>())) result{};
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        if (db.open()) {
            QSqlQuery query(db);
            result = run(query);
        }
        db.close();
    }
    // Comes after the scope, since Qt warns when a database or query object still uses the
    // connection.
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace

SettingsFixture::SettingsFixture()
{
    database::DatabaseManage::Instance()->SetRootDir(m_dir.path());
    // Sets the path alone; neither the file nor its folders are created here.
    qputenv("ZV_SECRET_KEY_FILE", QFile::encodeName(KeyFilePath()));
}

bool SettingsFixture::IsValid() const
{
    return m_dir.isValid();
}

QString SettingsFixture::FilePath(const QString &relative) const
{
    return m_dir.filePath(relative);
}

QString SettingsFixture::KeyFilePath() const
{
    return m_dir.filePath(QStringLiteral("home/.config/zentrova/secret.key"));
}

QVariant SettingsFixture::Scalar(const QString &dbPath, const QString &sql, const QVariantList &values)
{
    return WithConnection(dbPath, [&](QSqlQuery &query) {
        query.prepare(sql);
        // Values fill the question marks from left to right, so their order must follow the
        // statement.
        for (const QVariant &value : values)
            query.addBindValue(value);
        // No row and a failed statement look the same to the caller: an invalid QVariant.
        return query.exec() && query.next() ? query.value(0) : QVariant();
    });
}

bool SettingsFixture::Exec(const QString &dbPath, const QString &sql)
{
    return WithConnection(dbPath, [&](QSqlQuery &query) { return query.exec(sql); });
}

QVariant SettingsFixture::StoredValue(const QString &dbPath, const QString &section, const QString &field)
{
    return Scalar(dbPath, QStringLiteral("SELECT value FROM settings WHERE section=? AND field=?"),
                  {section, field});
}

} // namespace test
} // namespace Zentrova
