/*
 * Checks a receiver's correction from the typed texts to the database row. Row() is the common
 * starting point: init() inserts it into a new user's database, and the tests hand the same values
 * to ConsigneeChange as the order being edited. Collect() decides which fields differ, Store()
 * writes them, and ApplyTo() carries them into a row in memory. The data-driven tests cover
 * masking, address cleaning and collecting, while the last two go on to the database.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/commands/ConsigneeChange.h"
#include "TradePlugin/core/PhoneMasks.h"
#include "trade/TradeDbEnv.h"

#include <QtTest>

using Zentrova::test::TradeDbEnv;
using Zentrova::trade::ConsigneeChange;
using Zentrova::trade::PhoneMasks;

namespace {

const qint64 kOrder = 84000101;

// The mobile is complete here, although the tests pass Collect() the masked form. The texts must
// stay free of single quotes, because init() puts them into SQL literals.
ORDER_LIST_STRUCT Row()
{
    ORDER_LIST_STRUCT order;
    order.order_id = kOrder;
    order.fullname = QStringLiteral("李四");
    order.mobile = QStringLiteral("13812345678");
    order.full_address = QStringLiteral("北京市朝阳区一号");
    return order;
}

} // namespace

// The receiver's correction without a window: the masked mobile, the
// address as the field keeps it, which texts are changes, and their store
// into a real order database.
class tst_ConsigneeChange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this before each test function and again before each data row, so no test sees
    // another's changes.
    void init();
    // A slot ending in _data fills the table for the slot of the same name without the suffix; the
    // column names must match the QFETCH names there.
    void masksElevenCharactersOnly_data();
    void masksElevenCharactersOnly();
    void addressIsTrimmedOneLineOfTwoHundred_data();
    void addressIsTrimmedOneLineOfTwoHundred();
    void collectsTheChangedFields_data();
    void collectsTheChangedFields();
    void storesOnlyTheChangedColumnsAsTyped();
    void refusedWriteSaysSo();

private:
    QString Stored(const QString &column) const;

    TradeDbEnv m_db;
};

void tst_ConsigneeChange::initTestCase()
{
    QVERIFY(m_db.IsValid());
}

void tst_ConsigneeChange::init()
{
    m_db.UseNewUser();
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->InitTables());
    const ORDER_LIST_STRUCT row = Row();
    // The id fills %1 first; the three-text arg() then fills %2 to %4 in one pass, so a percent
    // sign in one text is not taken for a placeholder.
    QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO order_data (order_id,fullname,mobile,full_address) "
                                     "VALUES (%1,'%2','%3','%4')")
                          .arg(row.order_id)
                          .arg(row.fullname, row.mobile, row.full_address)));
}

QString tst_ConsigneeChange::Stored(const QString &column) const
{
    return m_db.Scalar(QStringLiteral("SELECT %1 FROM order_data WHERE order_id=%2").arg(column).arg(kOrder))
        .toString();
}

void tst_ConsigneeChange::masksElevenCharactersOnly_data()
{
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("shown");
    // The first three and last four characters stay and the middle four become stars: 138, 1234,
    // 5678 gives 138****5678. The neighbouring lengths 10 and 12 must come back unchanged.
    QTest::newRow("11") << "13812345678" << "138****5678";
    QTest::newRow("10") << "1381234567" << "1381234567";
    QTest::newRow("12") << "138123456789" << "138123456789";
    QTest::newRow("empty") << "" << "";
}

void tst_ConsigneeChange::masksElevenCharactersOnly()
{
    QFETCH(QString, mobile);
    QFETCH(QString, shown);
    QCOMPARE(PhoneMasks::ElevenCharacterMobile(mobile), shown);
}

void tst_ConsigneeChange::addressIsTrimmedOneLineOfTwoHundred_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<bool>("hadControls");
    QTest::addColumn<bool>("tooLong");
    const QString tail = QString(50, QLatin1Char('b'));
    // The tail is made of another letter, so the kept text shows that the first 200 characters
    // survive and the last 50 are cut.
    QTest::newRow("250 characters") << QString(200, QLatin1Char('a')) + tail << QString(200, QLatin1Char('a'))
                                    << false << true;
    // Exactly at the limit: nothing is cut, so tooLong stays false.
    QTest::newRow("200 characters") << QString(200, QLatin1Char('a')) << QString(200, QLatin1Char('a')) << false
                                    << false;
    // Tabs are dropped, not turned into spaces, and reported; a plain trailing space is trimmed
    // without a report.
    QTest::newRow("tabs") << "北京\t朝阳\t一号" << "北京朝阳一号" << true << false;
    QTest::newRow("space at the end") << "北京 " << "北京" << false << false;
    QTest::newRow("quote") << "O'Brien 路" << "O'Brien 路" << false << false;
}

void tst_ConsigneeChange::addressIsTrimmedOneLineOfTwoHundred()
{
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    QFETCH(bool, hadControls);
    QFETCH(bool, tooLong);
    const ConsigneeChange::Address address = ConsigneeChange::CleanAddress(typed);
    QCOMPARE(address.text, kept);
    QCOMPARE(address.hadControls, hadControls);
    QCOMPARE(address.tooLong, tooLong);
}

void tst_ConsigneeChange::collectsTheChangedFields_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("mobileEdited");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("keys");
    QTest::newRow("nothing") << "李四" << "138****5678" << "北京市朝阳区一号" << false << "" << QStringList();
    QTest::newRow("address only") << "李四" << "138****5678" << "上海市一号" << false << ""
                                  << QStringList{"full_address"};
    // The masked text differs from the stored 13812345678, yet must not count as a change while
    // mobileEdited is false; otherwise the stars would replace the real number.
    QTest::newRow("masked mobile untouched") << "张三" << "138****5678" << "北京市朝阳区一号" << false << ""
                                             << QStringList{"fullname"};
    // With mobileEdited true the same stars are illegal characters, and nothing is collected.
    QTest::newRow("edited mobile with *") << "李四" << "138****567" << "北京市朝阳区一号" << true
                                          << "手机号码包含非法字符" << QStringList();
    QTest::newRow("mobile typed anew") << "李四" << "13900000000" << "北京市朝阳区一号" << true << ""
                                       << QStringList{"mobile"};
    // A name of one blank counts as empty.
    QTest::newRow("empty name") << " " << "138****5678" << "北京市朝阳区一号" << false
                                << "收件人信息中一项或多项内容为空！" << QStringList();
    QTest::newRow("empty address") << "李四" << "138****5678" << "" << false << "收件人信息中一项或多项内容为空！"
                                   << QStringList();
}

void tst_ConsigneeChange::collectsTheChangedFields()
{
    QFETCH(QString, name);
    QFETCH(QString, mobile);
    QFETCH(QString, address);
    QFETCH(bool, mobileEdited);
    QFETCH(QString, error);
    QFETCH(QStringList, keys);
    ConsigneeChange change(Row());
    QString reason;
    // An empty expected error stands for success, so one column gives both the return value and
    // the message.
    QCOMPARE(change.Collect(name, mobile, address, mobileEdited, reason), error.isEmpty());
    QCOMPARE(reason, error);
    // Refused rows expect no keys, so a failed Collect() must leave no changes behind.
    QCOMPARE(change.Changes().keys(), keys);
}

// A quote is a character of the address like any other.
void tst_ConsigneeChange::storesOnlyTheChangedColumnsAsTyped()
{
    ConsigneeChange change(Row());
    QString error;
    const QString address = QStringLiteral("O'Brien's 路 1号");
    QVERIFY(change.Collect(QStringLiteral("李四"), QStringLiteral("138****5678"), address, false, error));
    // Changes the name in the database after Collect(). If Store() wrote all three columns, it
    // would put 李四 back, and the fullname check below would fail.
    QVERIFY(m_db.Exec(QStringLiteral("UPDATE order_data SET fullname='别处改的' WHERE order_id=%1").arg(kOrder)));
    QVERIFY(change.Store(error));
    QCOMPARE(Stored(QStringLiteral("full_address")), address);
    QCOMPARE(Stored(QStringLiteral("fullname")), QStringLiteral("别处改的"));
    QCOMPARE(Stored(QStringLiteral("mobile")), QStringLiteral("13812345678"));
    ORDER_LIST_STRUCT row = Row();
    // Applied to a fresh Row(), the change brings in the new address and leaves the full mobile
    // rather than its masked form.
    change.ApplyTo(row);
    QCOMPARE(row.full_address, address);
    QCOMPARE(row.mobile, QStringLiteral("13812345678"));
}

void tst_ConsigneeChange::refusedWriteSaysSo()
{
    // The triggers live in this test's database only, as init() moves on to a new user.
    QVERIFY(m_db.RefuseWrites(QStringLiteral("order_data")));
    ConsigneeChange change(Row());
    QString error;
    // Has to succeed, so that the error below can come only from Store().
    QVERIFY(change.Collect(QStringLiteral("张三"), QStringLiteral("138****5678"), QStringLiteral("上海"), false, error));
    QVERIFY(!change.Store(error));
    QCOMPARE(error, QStringLiteral("更新收件人信息：保存数据库失败！"));
    // Reading still works under the triggers, and shows that the old name was kept.
    QCOMPARE(Stored(QStringLiteral("fullname")), QStringLiteral("李四"));
}

QTEST_GUILESS_MAIN(tst_ConsigneeChange)
#include "tst_ConsigneeChange.moc"
