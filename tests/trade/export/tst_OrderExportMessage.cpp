/*
 * Sends the message that carries an archive's password and identity number, against a fake order
 * service, and checks what the service receives and what the caller is told. Send() keeps the
 * pair, Resend() repeats it, and either ends in Finished, whose argument is an error text or empty
 * on success. The last test joins a real export run to the message and searches the captured log
 * for the password.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/export/OrderExportMessage.h"
#include "TradePlugin/export/OrderExportRun.h"
#include "support/FakeApiCall.h"
#include "support/LogCapture.h"
#include "trade/TradeRequestEnv.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::test::FakeOrderService;
using Zentrova::test::TradeRequestEnv;
using Zentrova::trade::OrderExportMessage;

class tst_OrderExportMessage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void resendCarriesTheSamePair();
    void failureReachesTheCaller();
    void resendBeforeSendDoesNothing();
    void wholeRunLogsNoPassword();

private:
    TradeRequestEnv m_env;
};

void tst_OrderExportMessage::initTestCase()
{
    QVERIFY(m_env.Start());
}

void tst_OrderExportMessage::init()
{
    QVERIFY(m_env.Reset());
}

void tst_OrderExportMessage::resendCarriesTheSamePair()
{
    OrderExportMessage message;
    QSignalSpy finished(&message, &OrderExportMessage::Finished);
    message.Send(QStringLiteral("004321"), QStringLiteral("0001"));
    QTRY_COMPARE(finished.size(), 1);
    // An empty text means success.
    QCOMPARE(finished.at(0).at(0).toString(), QString());
    message.Resend();
    QTRY_COMPARE(finished.size(), 2);
    QCOMPARE(m_env.Orders().Customers().IdentityNumbers(), (QStringList{"0001", "0001"}));
    // The last call is the resend. Both values travel as quoted strings, since as numbers 004321
    // and 0001 would lose their leading zeros.
    QCOMPARE(QString::fromUtf8(m_env.ServiceServer().LastCall().paramJson),
             QStringLiteral("{unzip_pwd:\"004321\",identity_num:\"0001\"}"));
}

void tst_OrderExportMessage::failureReachesTheCaller()
{
    m_env.Orders().Failures().Fail(FakeOrderService::ShortMessageMethod, "9", QStringLiteral("系统繁忙"));
    OrderExportMessage message;
    QSignalSpy finished(&message, &OrderExportMessage::Finished);
    message.Send(QStringLiteral("123456"), QStringLiteral("0002"));
    QTRY_COMPARE(finished.size(), 1);
    // Only the presence of an error text is checked, not its wording.
    QVERIFY(!finished.at(0).at(0).toString().isEmpty());
}

void tst_OrderExportMessage::resendBeforeSendDoesNothing()
{
    OrderExportMessage message;
    QSignalSpy finished(&message, &OrderExportMessage::Finished);
    // There is no pair to repeat yet. Had this sent anything, the service would have recorded a
    // second identity number beside "0003".
    message.Resend();
    message.Send(QStringLiteral("123456"), QStringLiteral("0003"));
    QTRY_COMPARE(finished.size(), 1);
    QCOMPARE(m_env.Orders().Customers().IdentityNumbers(), QStringList{"0003"});
}

// Packing, a sent and a failed message: the password never reaches the log.
void tst_OrderExportMessage::wholeRunLogsNoPassword()
{
    // The capture must exist before the export and the messages, or their log lines would be
    // missed.
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    QVERIFY(m_env.StoreWaitingOrders(81000001, 3));
    // A line each: the export stops at an order without goods.
    QVERIFY(m_env.Db().Exec(QStringLiteral("INSERT INTO order_item(order_id,sku_id,sku_name,item_total) "
                                           "SELECT order_id,1,'商品',1 FROM order_data")));
    QTemporaryDir dir;
    Zentrova::trade::OrderExportRun run(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb().data());
    QVERIFY(run.Begin({0, 2}, {81000001, 81000002, 81000003}, dir.filePath(QStringLiteral("orders.zip"))));
    // WriteNext() returns false once there is nothing left to write; only then is the workbook
    // packed by Finish().
    while (run.WriteNext()) {
    }
    QCOMPARE(run.Finish(), Zentrova::trade::OrderExportRun::Done);
    QCOMPARE(run.Written(), 3);
    OrderExportMessage message;
    QSignalSpy finished(&message, &OrderExportMessage::Finished);
    message.Send(run.Password(), run.IdentityNumber());
    QTRY_COMPARE(finished.size(), 1);
    // Set after the first message has succeeded, so that the resend takes the error path and its
    // log lines are searched too.
    m_env.Orders().Failures().Fail(FakeOrderService::ShortMessageMethod, "9", QStringLiteral("系统繁忙"));
    message.Resend();
    QTRY_COMPARE(finished.size(), 2);
    const QByteArray text = log.Text();
    // With an empty log the searches below would pass without proving anything.
    QVERIFY(!text.isEmpty());
    QVERIFY(!text.contains("unzip_pwd"));
    // The password is looked for behind a quote, as in the message, and behind -p, as on the 7z
    // command line. Its bare digits might also occur by chance inside another number.
    QVERIFY(!text.contains("\"" + run.Password().toUtf8()));
    QVERIFY(!text.contains("-p" + run.Password().toUtf8()));
}

QTEST_GUILESS_MAIN(tst_OrderExportMessage)
#include "tst_OrderExportMessage.moc"
