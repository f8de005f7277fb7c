#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>

namespace Zentrova {
namespace test {

// An application folder in a temporary place where the order database opens
// as in the program, through the database library, in
// users/<uid>/plugin/订单管理/Trade.db; a new user starts each test empty.
class TradeDbEnv
{
public:
    TradeDbEnv();
    ~TradeDbEnv();

    bool IsValid() const { return m_dir.isValid(); }
    void UseNewUser();
    QString DbPath() const;
    // Through a connection of the test's own.
    QVariant Scalar(const QString &sql) const;
    // One statement, which may hold ";" itself (a trigger's body).
    bool Exec(const QString &statement) const;
    // Every later change of the table fails as on a read-only file (the
    // tests run as root, whom file modes do not stop).
    bool RefuseWrites(const QString &table) const;

private:
    QTemporaryDir m_dir;
    QString m_uid;
    int m_users = 0;
};

} // namespace test
} // namespace Zentrova
