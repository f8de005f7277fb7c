/*
 * Follows order messages from their raw form to their effect: the reader turns a pushed element or
 * a stored detail into an OrderMessage, and the handler stores the state it names and marks the
 * message handled. The handler tests first store one order and keep the message in the message
 * database, then run the handler and compare the order's state with the list of unhandled ids.
 * Databases are shared by all tests, so init() switches to a new user and clears the order
 * messages still open before each one.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/commands/OrderMessageHandler.h"
#include "TradePlugin/commands/OrderMessageReader.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "support/FakePushServer.h"
#include "support/LogCapture.h"
#include "trade/TradeDbEnv.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Zentrova::database::MsgInterface;
using Zentrova::test::FakePushServer;
using Zentrova::test::LogCapture;
using Zentrova::test::TradeDbEnv;
using Zentrova::trade::OrderMessage;
using Zentrova::trade::OrderMessageHandler;
using Zentrova::trade::OrderMessageReader;
using Zentrova::trade::OrderStateChange;
using Zentrova::utils::entity::MsgDataEntity;
using Zentrova::utils::entity::MsgDataEntityPtr;

namespace {

// The same number appears as text in the rows of readsPushedElement_data(), so both have to change
// together.
const qint64 kOrder = 84000401;

// The content of a message: type decides the new state, extend1 carries the order id as text, and
// time has its milliseconds after a second blank.
QJsonObject Content(int type, const QString &extend1)
{
    return QJsonObject{{"type", type}, {"extend1", extend1}, {"extend2", QStringLiteral("买家取消")},
                       {"time", QStringLiteral("2026-12-14 09:30:15 250")}};
}

// A pushed list's element as the shell hands it over.
QVariant Pushed(quint64 id, int type, qint64 orderId, const QString &category = QStringLiteral("qx_order"))
{
    // The element is a map with the texts "form", which holds the category, and "content". It goes
    // through toVariantMap() because the reader takes a QVariant, not a JSON object.
    return FakePushServer::PushedMessage(id, 1, category, QStringLiteral("qx_order-cancel"),
                                         Content(type, QString::number(orderId)))
        .toVariantMap();
}

QSharedPointer<MsgInterface> Messages()
{
    return Zentrova::database::DatabaseManage::Instance()->GetMsgDb();
}

// As the message library keeps a received message: its content as detail.
void Keep(quint64 id, const QString &detail)
{
    MsgDataEntityPtr message(new MsgDataEntity);
    message->SetId(id);
    message->SetType(1);
    message->SetCategory(QStringLiteral("qx_order"));
    message->SetItem(QStringLiteral("qx_order-cancel"));
    // Differs on purpose from the time in Content(), which is 15 seconds and 250 milliseconds
    // later, so a test can tell which of the two was used.
    message->SetTime(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
    message->SetDetail(detail);
    QVERIFY(Messages()->AddMsgs({message}));
}

QString Detail(int type, qint64 orderId)
{
    return QString::fromUtf8(QJsonDocument(Content(type, QString::number(orderId))).toJson(QJsonDocument::Compact));
}

// Returns the ids in the order the database lists them; a message missing here counts as handled.
QList<quint64> Unhandled()
{
    MsgInterface::MsgList messages;
    Messages()->GetUnHandledMsgs(messages);
    QList<quint64> ids;
    for (const MsgDataEntityPtr &message : messages)
        ids << message->GetId();
    return ids;
}

} // namespace

// Order messages without a window: what a pushed element or a stored detail
// text says, and how a cancel or lock reaches a real order database and the
// handled mark of a real message database.
class tst_OrderMessages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void readsPushedElement_data();
    void readsPushedElement();
    void refusesWhatIsNoOrderMessage_data();
    void refusesWhatIsNoOrderMessage();
    void readsStoredDetail();
    void pushedMessageStoresItsState_data();
    void pushedMessageStoresItsState();
    void otherTypeStaysUnhandled();
    void pushedMessageWhoseStoreFailedStaysUnhandled();
    void storedMessagesAreAppliedAndLogged();
    void storedMessageWhoseStoreFailedStaysUnhandled();

private:
    void StoreOrder(int state);
    int StoredState() const;

    // Lives as long as the test object, so one environment serves every test and only its user
    // changes.
    TradeDbEnv m_db;
};

void tst_OrderMessages::initTestCase()
{
    QVERIFY(m_db.IsValid());
    QVERIFY(Messages());
}

void tst_OrderMessages::init()
{
    // The user comes first, because InitTables() has to create the tables in the database of the
    // user the test will run with.
    m_db.UseNewUser();
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->InitTables());
    // Some tests leave their message unhandled, 7201 for example. Marking the category handled
    // keeps such leftovers out of the exact lists that the stored message tests compare.
    QVERIFY(Messages()->SetMsgHandledByCategory(QStringLiteral("qx_order")));
}

void tst_OrderMessages::StoreOrder(int state)
{
    QVERIFY(m_db.Exec(QStringLiteral("INSERT INTO order_data (order_id,order_state) VALUES (%1,%2)").arg(kOrder).arg(state)));
}

int tst_OrderMessages::StoredState() const
{
    return m_db.Scalar(QStringLiteral("SELECT order_state FROM order_data WHERE order_id=%1").arg(kOrder)).toInt();
}

void tst_OrderMessages::readsPushedElement_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("extend1");
    QTest::addColumn<int>("state");
    QTest::addColumn<qint64>("orderId");
    // Type 2 gives state 3 and type 3 gives state 11. Another type gives -1 but is still read
    // successfully, with its order id.
    QTest::newRow("cancel") << 2 << "84000401" << 3 << kOrder;
    QTest::newRow("lock") << 3 << "84000401" << 11 << kOrder;
    QTest::newRow("other type") << 5 << "84000401" << -1 << kOrder;
    QTest::newRow("blanks around the id") << 2 << " 84000401 " << 3 << kOrder;
    // An extend1 that is no number does not make the reading fail; the order id is then 0.
    QTest::newRow("no number") << 2 << "{\"orderId\":1}" << 3 << qint64(0);
}

void tst_OrderMessages::readsPushedElement()
{
    QFETCH(int, type);
    QFETCH(QString, extend1);
    QFETCH(int, state);
    QFETCH(qint64, orderId);
    // Built here and not with Pushed(), which takes the order id as a number and could not carry
    // the blanks or the JSON text of the rows.
    const QVariant element =
        FakePushServer::PushedMessage(7001, 1, QStringLiteral("qx_order"), QStringLiteral("qx_order-cancel"),
                                      Content(type, extend1))
            .toVariantMap();
    OrderMessage message;
    QVERIFY(OrderMessageReader::ReadPushed(element, message));
    QCOMPARE(message.id, quint64(7001));
    QCOMPARE(message.state, state);
    QCOMPARE(message.orderId, orderId);
    QCOMPARE(message.item, QStringLiteral("qx_order-cancel"));
    QCOMPARE(message.extend2, QStringLiteral("买家取消"));
    // The last three digits after the blank are milliseconds: "09:30:15 250" is read as
    // 09:30:15.250.
    QCOMPARE(message.time, QDateTime(QDate(2026, 12, 14), QTime(9, 30, 15, 250)));
}

void tst_OrderMessages::refusesWhatIsNoOrderMessage_data()
{
    QTest::addColumn<QVariant>("element");
    QTest::newRow("other category") << Pushed(1, 2, kOrder, QStringLiteral("qx_official"));
    // Both texts have to be complete JSON: here the form is cut off, in the next row the content.
    // Without any form there is no category to recognise an order message by.
    QTest::newRow("form no JSON") << QVariant(QVariantMap{{"form", "{\"category\":"}, {"content", "{}"}});
    QTest::newRow("content no JSON") << QVariant(QVariantMap{{"form", "{\"category\":\"qx_order\"}"}, {"content", "[1,"}});
    QTest::newRow("no form") << QVariant(QVariantMap{{"content", "{\"type\":2}"}});
    QTest::newRow("no map") << QVariant(QStringLiteral("qx_order"));
}

void tst_OrderMessages::refusesWhatIsNoOrderMessage()
{
    QFETCH(QVariant, element);
    OrderMessage message;
    QVERIFY(!OrderMessageReader::ReadPushed(element, message));
}

void tst_OrderMessages::readsStoredDetail()
{
    OrderMessage message;
    // A stored detail is the content alone, so there is no form to read. Type 3 gives state 11,
    // just as in a pushed element.
    QVERIFY(OrderMessageReader::ReadDetail(Detail(3, kOrder), message));
    QCOMPARE(message.state, 11);
    QCOMPARE(message.orderId, kOrder);
    QVERIFY(!OrderMessageReader::ReadDetail(QStringLiteral("{\"type\":"), message));
    QVERIFY(!OrderMessageReader::ReadDetail(QString(), message));
}

// An order waiting for the buyer's receipt keeps its state; the message is
// handled and reported all the same.
void tst_OrderMessages::pushedMessageStoresItsState_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("cancel of a waiting order") << 2 << 0 << 3;
    QTest::newRow("lock of a waiting order") << 3 << 0 << 11;
    // State 8 is the order that waits for its receipt: the database keeps 8, while the reported
    // change still carries the 3 of the message.
    QTest::newRow("cancel of a shipped order") << 2 << 8 << 8;
}

void tst_OrderMessages::pushedMessageStoresItsState()
{
    QFETCH(int, type);
    QFETCH(int, before);
    QFETCH(int, after);
    StoreOrder(before);
    // Kept before the push is applied, so that the handler has a row to mark.
    Keep(7101, Detail(type, kOrder));
    const QList<OrderStateChange> changes = OrderMessageHandler::ApplyPushed(QVariantList{Pushed(7101, type, kOrder)});
    QCOMPARE(StoredState(), after);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().orderId, kOrder);
    // Compared with the state the message names, not with the stored one; for the shipped order
    // these are 3 and 8.
    QCOMPARE(changes.first().state, OrderMessageReader::StateOf(type));
    QVERIFY(!Unhandled().contains(7101));
}

void tst_OrderMessages::otherTypeStaysUnhandled()
{
    StoreOrder(0);
    // Type 5 names no state, so the push path reports nothing and leaves the message open.
    // ApplyStored() does mark such a message as handled, as the test of the stored messages shows.
    Keep(7201, Detail(5, kOrder));
    QVERIFY(OrderMessageHandler::ApplyPushed(QVariantList{Pushed(7201, 5, kOrder)}).isEmpty());
    QCOMPARE(StoredState(), 0);
    QVERIFY(Unhandled().contains(7201));
}

void tst_OrderMessages::pushedMessageWhoseStoreFailedStaysUnhandled()
{
    StoreOrder(0);
    Keep(7301, Detail(2, kOrder));
    // Comes after StoreOrder(), which has to write to the same table itself.
    QVERIFY(m_db.RefuseWrites(QStringLiteral("order_data")));
    QVERIFY(OrderMessageHandler::ApplyPushed(QVariantList{Pushed(7301, 2, kOrder)}).isEmpty());
    QCOMPARE(StoredState(), 0);
    // Still open, the message can be taken up again by ApplyStored(), so the cancel is not lost
    // with the failed write.
    QVERIFY(Unhandled().contains(7301));
}

// What can change nothing (no JSON, another type) is handled too.
void tst_OrderMessages::storedMessagesAreAppliedAndLogged()
{
    StoreOrder(0);
    Keep(7401, Detail(2, kOrder));
    Keep(7402, Detail(5, kOrder));
    // Cut off after the comma, so this detail cannot be parsed.
    Keep(7403, QStringLiteral("{\"type\":2,"));
    // Has to exist before ApplyStored() runs, as the lines checked below are written during that
    // call.
    LogCapture log;
    OrderMessageHandler::ApplyStored();
    QCOMPARE(StoredState(), 3);
    QCOMPARE(Unhandled(), QList<quint64>());
    // Category, item and time come from the stored row, not from the detail: the line says
    // 09:30:00 as set by Keep(), where the content says 09:30:15.
    QVERIFY2(log.Has("INFO", "trade", QStringLiteral("收到消息，消息类型：qx_order，消息类别：qx_order-cancel，"
                                                      "extend1：84000401，extend2：买家取消，时间：2026-12-14 09:30:00")),
             log.Text().constData());
    QVERIFY(log.Has("ERROR", "trade", QStringLiteral("TradeMainWidget::HandleTradeMsgs(): json parse failed!")));
}

void tst_OrderMessages::storedMessageWhoseStoreFailedStaysUnhandled()
{
    StoreOrder(0);
    Keep(7501, Detail(3, kOrder));
    // Needs no write to the order table, so the refused writes do not hold it back. Only 7501,
    // whose state could not be stored, remains open.
    Keep(7502, Detail(5, kOrder));
    QVERIFY(m_db.RefuseWrites(QStringLiteral("order_data")));
    OrderMessageHandler::ApplyStored();
    QCOMPARE(Unhandled(), QList<quint64>{7501});
    QCOMPARE(StoredState(), 0);
}

QTEST_GUILESS_MAIN(tst_OrderMessages)
#include "tst_OrderMessages.moc"
