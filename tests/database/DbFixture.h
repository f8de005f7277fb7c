#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

namespace Zentrova {
namespace test {

// A real SQLite file in a temporary folder, with raw SQL for building
// fixtures and looking at what the code wrote.
class DbFixture
{
public:
    explicit DbFixture(const QString &fileName = QStringLiteral("test.db"));
    ~DbFixture();

    QSqlDatabase &Db() { return m_db; }
    QString Path() const { return m_path; }

    // Runs each ";"-separated statement; false (with a warning) at the first failure.
    bool Exec(const QString &script);
    // The first column of the first row; invalid when there is none.
    QVariant Scalar(const QString &sql);
    QStringList Tables();
    QStringList Columns(const QString &table);

private:
    QTemporaryDir m_dir;
    QString m_path;
    QString m_name;
    QSqlDatabase m_db;
};

} // namespace test
} // namespace Zentrova
