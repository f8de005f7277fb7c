/*
 * Checks where the database manager puts per-user files below the root folder it is given. The
 * root is a subfolder of a temporary directory, so a file that lands above it can still be found
 * and is cleaned up with the rest. initTestCase sets that root before either case runs; one case
 * then writes a setting with no user chosen, and the other starts the manager with a user name
 * that climbs out of the folder.
 */
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "database/SettingsInterface.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::database::DatabaseManage;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;

namespace {

QStringList FilesUnder(const QString &dir)
{
    QStringList files;
    QDirIterator it(dir, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(dir).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

// The per-user databases are fixed at their first request, so each case asks
// for a different one on the process's single manager.
class tst_DatabaseManageUsers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs slots in declaration order, and this case needs to come before the one that
    // calls Initialization.
    void noUserKeepsConfigInTheUsersFolder();
    void climbingUserNameOpensNothing();

private:
    QTemporaryDir m_outer;
    QString m_root;
};

void tst_DatabaseManageUsers::initTestCase()
{
    QVERIFY(m_outer.isValid());
    m_root = m_outer.filePath("app");
    QVERIFY(QDir().mkpath(m_root));
    DatabaseManage::Instance()->SetRootDir(m_root);
}

void tst_DatabaseManageUsers::noUserKeepsConfigInTheUsersFolder()
{
    auto config = DatabaseManage::Instance()->GetUserConfigDb();
    QVERIFY(config->SetItem("General", "Skin", "default"));
    QVERIFY(QFileInfo::exists(m_root + "/users/userconfig.db"));
}

void tst_DatabaseManageUsers::climbingUserNameOpensNothing()
{
    const QStringList before = FilesUnder(m_outer.path());
    DatabaseManage::Instance()->Initialization("../..");
    auto msgDb = DatabaseManage::Instance()->GetMsgDb();
    QVERIFY(msgDb);
    MsgDataEntityPtr msg(new MsgDataEntity);
    msg->SetId(1);
    QVERIFY(!msgDb->AddMsgs({msg}));
    int count = -1;
    QVERIFY(!msgDb->GetAllMsgsCount(count));
    QCOMPARE(FilesUnder(m_outer.path()), before);
    // From app/users the name climbs to the outer directory, from app to that directory's parent,
    // which the listing above doesn't cover.
    QVERIFY(!QFileInfo::exists(m_outer.filePath("msg.db")));
    QVERIFY(!QFileInfo::exists(QFileInfo(m_outer.path()).dir().filePath("msg.db")));
}

QTEST_GUILESS_MAIN(tst_DatabaseManageUsers)
#include "tst_DatabaseManageUsers.moc"
