#pragma once

#include "support/FakeLoginService.h"
#include "support/FakeNetworkEnvironment.h"

#include <QDateTime>
#include <QTemporaryDir>
#include <QVariant>

#include <memory>

namespace Zentrova {
namespace test {

// What a login test stands on: the fake service server with one account,
// the databases and settings in a temporary folder, a private runtime folder
// for account locks, and Hubnest back at its logged-out values.
class LoginFixture
{
public:
    LoginFixture();
    ~LoginFixture();

    bool Start();
    FakeNetworkEnvironment &Network();
    FakeServiceServer &Server();
    FakeLoginService &Login();

    // Seeds the system database through its own connection.
    bool SaveAccount(const QString &uid, const QString &password = QString(), bool savePass = false,
                     bool autoLogin = false, const QDateTime &lastLogin = QDateTime::currentDateTime(),
                     const QString &loginSign = QString());
    // A column of the account's logininfo row; invalid without a row.
    QVariant AccountColumn(const QString &uid, const QString &column) const;
    int AccountRows() const;
    // Forgets the saved accounts and the calls the service server saw.
    void Clear();

    static QString Digest(const QString &password);
    static void LogOut();

private:
    QString SystemDbPath() const;

    QTemporaryDir m_root;
    QTemporaryDir m_runtime;
    std::unique_ptr<FakeNetworkEnvironment> m_network;
    std::unique_ptr<FakeLoginService> m_login;
};

} // namespace test
} // namespace Zentrova
