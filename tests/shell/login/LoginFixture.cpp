/*
 * Builds the surroundings of a login test and resets them between cases. Start points the
 * environment variables at temporary folders, brings up the fake servers, then creates the global
 * databases and loads the settings; Network, Server and Login dereference what Start creates, so
 * it has to run first. Account rows are written and read through short-lived SQLite connections,
 * so a test sees what is in the database file rather than what the tested code holds in memory.
 */
#include "LoginFixture.h"

#include "common/utils/HubnestHelp.h"
#include "database/DatabaseManage.h"
#include "settings/CAppSettings.h"

#include <QCryptographicHash>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTextCodec>
#include <QUuid>

namespace Zentrova {
namespace test {

namespace {

// Runs one statement on its own connection, as another program would: the
// first column of the first row, or for statements without rows whether it ran.
QVariant OnOwnConnection(const QString &dbPath, const QString &sql, const QVariantList &values)
{
    // A fresh name per call, since adding a connection under a name in use would replace the
    // existing one.
    const QString name = QUuid::createUuid().toString();
    QVariant result;
    {
        // The inner scope ends the database handle and the query before removeDatabase, which
        // needs the connection to be out of use.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(dbPath);
        // A failed open leaves the result invalid, which SaveAccount turns into false and
        // AccountRows into 0.
        if (db.open()) {
            QSqlQuery query(db);
            query.prepare(sql);
            for (const QVariant &value : values)
                query.addBindValue(value);
            const bool done = query.exec();
            if (query.isSelect())
                result = query.next() ? query.value(0) : QVariant();
            else
                result = done;
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return result;
}

} // namespace

LoginFixture::LoginFixture() = default;

LoginFixture::~LoginFixture()
{
    LogOut();
}

bool LoginFixture::Start()
{
    if (!m_root.isValid() || !m_runtime.isValid())
        return false;
    qputenv("XDG_RUNTIME_DIR", m_runtime.path().toLocal8Bit());
    qputenv("ZV_SECRET_KEY_FILE", QFile::encodeName(m_root.filePath(QStringLiteral("secret.key"))));
    // The login service works on the network's server, so the network is made first; as the
    // earlier member it is also destroyed last.
    m_network = std::make_unique<FakeNetworkEnvironment>();
    m_login = std::make_unique<FakeLoginService>(m_network->ServiceServer());
    if (!m_network->Start() || !m_login->Start())
        return false;
    database::DatabaseManage *manage = database::DatabaseManage::Instance();
    // The root folder has to be set before the global databases are created.
    manage->SetRootDir(m_root.path());
    manage->CheckCreateGlobal();
    LogOut();
    return zentrova::settings::CAppSettings::Instance().InitAppSettings(
        zentrova::settings::CAppSettingsBase::PROVIDER_DB);
}

FakeNetworkEnvironment &LoginFixture::Network()
{
    return *m_network;
}

FakeServiceServer &LoginFixture::Server()
{
    return m_network->ServiceServer();
}

FakeLoginService &LoginFixture::Login()
{
    return *m_login;
}

QString LoginFixture::SystemDbPath() const
{
    return m_root.filePath(QStringLiteral("system/system.db"));
}

bool LoginFixture::SaveAccount(const QString &uid, const QString &password, bool savePass, bool autoLogin,
                               const QDateTime &lastLogin, const QString &loginSign)
{
    return OnOwnConnection(SystemDbPath(),
                           QStringLiteral("REPLACE INTO logininfo(uid,password,bsavepass,bautologin,passtype,"
                                          "lastlogintime,loginsign) VALUES (?,?,?,?,?,?,?)"),
                           {uid, password, int(savePass), int(autoLogin), 0, lastLogin, loginSign})
        .toBool();
}

QVariant LoginFixture::AccountColumn(const QString &uid, const QString &column) const
{
    // The column name is one of the test's own constants.
    return OnOwnConnection(SystemDbPath(), QStringLiteral("SELECT %1 FROM logininfo WHERE uid=?").arg(column), {uid});
}

int LoginFixture::AccountRows() const
{
    return OnOwnConnection(SystemDbPath(), QStringLiteral("SELECT count(*) FROM logininfo"), {}).toInt();
}

void LoginFixture::Clear()
{
    OnOwnConnection(SystemDbPath(), QStringLiteral("DELETE FROM logininfo"), {});
    Server().ClearCalls();
    LogOut();
}

QString LoginFixture::Digest(const QString &password)
{
    // The hash runs over the GB18030 bytes, so a Chinese password gives another digest than its
    // UTF-8 bytes would; the result is 32 lowercase hex digits.
    const QByteArray bytes = QTextCodec::codecForName("GB18030")->fromUnicode(password);
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

void LoginFixture::LogOut()
{
    if (hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser()) {
        user->Logout();
        user->SetLoginSign(QString());
    }
}

} // namespace test
} // namespace Zentrova
