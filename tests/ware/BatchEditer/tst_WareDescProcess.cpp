/*
 * Tests how an item description is edited in memory and how it is read from and saved to the goods
 * database. Processing takes the old text, a mode and two strings, and delivers the new text, a
 * verdict and a message in m_strMsg. The database tests share one environment with two fixture
 * items, set up once before the first test. One test takes the table away for a while to force
 * failures and then puts it back.
 */
#include "WarePlugin/BatchEditer/DESC_EDIT_TYPE.h"
#include "WarePlugin/BatchEditer/WareDescProcess.h"
#include "support/GoodsFixture.h"
#include "support/WareDbEnv.h"

#include <QtTest>

using namespace Zentrova::ware;
using Zentrova::test::GoodsFixture;
using Zentrova::test::WareDbEnv;

class tst_WareDescProcess : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void processesEachMode_data();
    void processesEachMode();
    void unknownModeKeepsTheMessage();
    void readsAndSavesThroughTheGoodsDatabase();
    void unreadableDatabaseIsTold();

private:
    // Holds the database environment for the whole run; it is created in initTestCase and released
    // with the test object.
    QScopedPointer<WareDbEnv> m_env;
};

void tst_WareDescProcess::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
    // Two items are enough, since the tests below use only numbers 0 and 1.
    QVERIFY(GoodsFixture::Write(2));
}

void tst_WareDescProcess::processesEachMode_data()
{
    QTest::addColumn<QString>("old");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");

    // The message counts finds at each position: aa occurs in aaa at 0 and at 1, which makes 2.
    // The replacement itself does not overlap, so only the first pair becomes b and the result is
    // ba.
    QTest::newRow("overlapping finds") << "aaa" << int(DESC_EDIT_REPLACE) << "aa"
                                       << "b" << true << "ba"
                                       << "修改成功：查找并替换2个";
    QTest::newRow("case counts") << "Aa" << int(DESC_EDIT_REPLACE) << "a"
                                 << "b" << true << "Ab"
                                 << "修改成功：查找并替换1个";
    // Finding nothing still counts as success, with a count of 0 and the text unchanged.
    QTest::newRow("not found") << "abc" << int(DESC_EDIT_REPLACE) << "x"
                               << "y" << true << "abc"
                               << "修改成功：查找并替换0个";
    QTest::newRow("replace on empty") << "" << int(DESC_EDIT_REPLACE) << "a"
                                      << "b" << false << ""
                                      << "修改失败：商品描述为空！";
    // Deleting both letters would leave an empty description, which is refused just like an empty
    // one at the start.
    QTest::newRow("replace deletes all") << "aa" << int(DESC_EDIT_REPLACE) << "a"
                                         << "" << false << ""
                                         << "修改失败：商品描述为空！";
    // Insert puts the first string before the old text and the second after it, and accepts an
    // empty description.
    QTest::newRow("insert on empty") << "" << int(DESC_EDIT_INSERT) << "H"
                                     << "T" << true << "HT"
                                     << "修改成功！";
    QTest::newRow("new on empty") << "" << int(DESC_EDIT_NEW) << "<p>新</p>"
                                  << "" << true << "<p>新</p>"
                                  << "修改成功！";
    // 29999 + 1 reaches the limit of 30000 characters and is accepted; one more in the next row is
    // refused.
    QTest::newRow("limit") << QString(29999, 'x') << int(DESC_EDIT_INSERT) << ""
                           << "y" << true << QString(29999, 'x') + "y"
                           << "修改成功！";
    QTest::newRow("over limit") << QString(30000, 'x') << int(DESC_EDIT_INSERT) << ""
                                << "y" << false << ""
                                << "修改失败：商品描述长度超过限制！";
}

void tst_WareDescProcess::processesEachMode()
{
    QFETCH(QString, old);
    QFETCH(int, type);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, ok);
    QFETCH(QString, result);
    QFETCH(QString, message);

    WareDescProcess process;
    // Starts with old content so that the refused rows show the output being emptied and not left
    // as it was.
    QString out = QStringLiteral("stale");
    QCOMPARE(process.ProcessDesc(old, out, type, first, second), ok);
    QCOMPARE(out, result);
    QCOMPARE(process.m_strMsg, message);
}

void tst_WareDescProcess::unknownModeKeepsTheMessage()
{
    WareDescProcess process;
    process.m_strMsg = QStringLiteral("earlier");
    QString out;
    // A mode that does no edit returns false without a message, so an earlier one stays in place.
    QVERIFY(!process.ProcessDesc("abc", out, DESC_EDIT_NONE, "a", "b"));
    QCOMPARE(process.m_strMsg, QString("earlier"));
}

void tst_WareDescProcess::readsAndSavesThroughTheGoodsDatabase()
{
    const QString clientId = GoodsFixture::Ware(1).client_id;
    WareDescProcess process;
    QString desc;
    QVERIFY(process.ReadDesc(clientId, desc));
    QCOMPARE(desc, GoodsFixture::Description(1));
    // The single quotes would end an SQL string early if the text were put into the statement as
    // it is.
    const QString quoted = QStringLiteral("<p class='a'>O'Neil</p>");
    // Set beforehand to show that a successful save leaves the message of the processing step
    // alone.
    process.m_strMsg = QStringLiteral("修改成功！");
    QVERIFY(process.SaveDesc(clientId, quoted));
    QCOMPARE(process.m_strMsg, QString("修改成功！"));
    QCOMPARE(m_env->Scalar("Ware", "SELECT desc FROM ware_data WHERE client_id='" + clientId + "'").toString(), quoted);

    desc = QStringLiteral("kept");
    // An unknown item is not an error: the call succeeds and leaves the caller's text untouched.
    QVERIFY(process.ReadDesc("no-such-item", desc));
    QCOMPARE(desc, QString("kept"));
}

void tst_WareDescProcess::unreadableDatabaseIsTold()
{
    // Without its table neither the read nor the save can work, and each has to report its own
    // message.
    QVERIFY(m_env->Exec("Ware", "ALTER TABLE ware_data RENAME TO ware_data_gone"));
    WareDescProcess process;
    QString desc;
    QVERIFY(!process.ReadDesc(GoodsFixture::Ware(0).client_id, desc));
    QCOMPARE(process.m_strMsg, QString("读取数据库失败！"));
    QVERIFY(!process.SaveDesc(GoodsFixture::Ware(0).client_id, "x"));
    QCOMPARE(process.m_strMsg, QString("保存数据库失败！"));
    // The environment is shared by the tests, so the table gets its name back.
    QVERIFY(m_env->Exec("Ware", "ALTER TABLE ware_data_gone RENAME TO ware_data"));
}

QTEST_GUILESS_MAIN(tst_WareDescProcess)
#include "tst_WareDescProcess.moc"
