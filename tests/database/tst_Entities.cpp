/*
 * Pins down what the entity classes promise to code that reaches them through Qt's property
 * system: defaults, property names and their order, integer widths and qualified class names. The
 * cases are independent and need no database. Values go in through a setter and come out through
 * the property, or the other way round, so the two routes are shown to reach the same field.
 */
#include "common/utils/entity/UserEntity.h"
#include "database/entity/MsgDataEntity.h"
#include "database/entity/ServiceMsgEntity.h"
#include "database/entity/ServiceNoMsgEntity.h"
#include "database/entity/SystemMsgEntity.h"

#include <QMetaProperty>
#include <QtTest>

using namespace Zentrova::utils::entity;

namespace {

// Lists properties by meta-object index. The index starts with inherited properties, so QObject's
// objectName comes first, followed by the entity's own in declaration order.
QStringList PropertyNames(const QMetaObject &meta)
{
    QStringList names;
    for (int i = 0; i < meta.propertyCount(); ++i)
        names << QString::fromLatin1(meta.property(i).name());
    return names;
}

} // namespace

class tst_Entities : public QObject
{
    Q_OBJECT

private slots:
    void newMessageHasItsDefaults();
    void propertyOrderIsTheColumnOrder_data();
    void propertyOrderIsTheColumnOrder();
    void serviceNoIdKeepsSixtyFourBits();
    void systemMessageFindsItsOwnSource();
    void classNamesAreQualified();
    void userEntityRoundTripsByName();
};

void tst_Entities::newMessageHasItsDefaults()
{
    MsgDataEntity msg;
    // The largest quint64 is what -1 becomes when converted to unsigned, so an unset id matches
    // the -1 used for the signed fields while 0 stays usable as a value.
    QCOMPARE(msg.GetId(), std::numeric_limits<quint64>::max());
    QCOMPARE(msg.GetSource(), qint16(-1));
    QCOMPARE(msg.GetType(), qint16(-1));
    QVERIFY(msg.GetCategory().isEmpty());
    QVERIFY(msg.GetItem().isEmpty());
    QVERIFY(msg.GetDetail().isEmpty());
    QVERIFY(msg.GetTime().isNull());
    QCOMPARE(msg.GetIsRead(), false);

    ServiceNoMsgEntity serviceNoMsg;
    QCOMPARE(serviceNoMsg.GetCmd(), std::numeric_limits<quint64>::max());
    QCOMPARE(serviceNoMsg.GetServiceNoId(), std::numeric_limits<quint64>::max());
    QCOMPARE(serviceNoMsg.GetId(), std::numeric_limits<quint64>::max());
    QCOMPARE(serviceNoMsg.GetChatType(), qint16(-1));
    QCOMPARE(serviceNoMsg.GetSendSuccess(), false);
    QVERIFY(serviceNoMsg.GetRecvTime().isNull());
}

// Moving or inserting a Q_PROPERTY changes these lists even if every accessor still works.
// objectName is part of the expected list because the helper doesn't skip it.
void tst_Entities::propertyOrderIsTheColumnOrder_data()
{
    QTest::addColumn<QStringList>("actual");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("MsgDataEntity")
        << PropertyNames(MsgDataEntity::staticMetaObject)
        << QStringList{"objectName", "id", "source", "type", "category", "item", "time", "platform", "isread",
                       "detail"};
    QTest::newRow("ServiceNoMsgEntity")
        << PropertyNames(ServiceNoMsgEntity::staticMetaObject)
        << QStringList{"objectName", "cmd", "serviceno_id", "source", "isread", "send_success", "id", "pin",
                       "title", "type", "time", "recv_time", "extend1", "extend2", "chatType", "textType",
                       "msgData"};
    QTest::newRow("UserEntity")
        << PropertyNames(UserEntity::staticMetaObject)
        << QStringList{"objectName", "uid", "password", "bsavepass", "bautologin", "passtype", "lastlogin",
                       "loginsign"};
}

void tst_Entities::propertyOrderIsTheColumnOrder()
{
    QFETCH(QStringList, actual);
    QFETCH(QStringList, expected);
    QCOMPARE(actual, expected);
}

void tst_Entities::serviceNoIdKeepsSixtyFourBits()
{
    ServiceNoMsgEntity msg;
    // 5000000000 doesn't fit in 32 bits: cut to that width it would read back as 705032704. The
    // later 70000 does the same job for 16 bits, where it would become 4464.
    const quint64 big = Q_UINT64_C(5000000000);
    msg.SetServiceNoId(big);
    QCOMPARE(msg.GetServiceNoId(), big);
    QCOMPARE(msg.property("serviceno_id").toULongLong(), big);
    QVERIFY(msg.setProperty("serviceno_id", QVariant::fromValue<quint64>(70000)));
    QCOMPARE(msg.GetServiceNoId(), quint64(70000));
}

void tst_Entities::systemMessageFindsItsOwnSource()
{
    SystemMsgEntity msg;
    msg.SetSource(7);
    // The qualified call sets the base class's own value. Derived and base hold separate sources,
    // 7 and 3, and a lookup by name has to reach the derived one, because property search begins
    // at the most derived class.
    msg.MsgBaseEntity::SetSource(3);
    QCOMPARE(msg.property("source").toInt(), 7);
    QCOMPARE(msg.MsgBaseEntity::GetSource(), qint16(3));
}

void tst_Entities::classNamesAreQualified()
{
    // Code that looks a type up by its class name depends on the namespace being part of the
    // string.
    QCOMPARE(QByteArray(MsgBaseEntity::staticMetaObject.className()),
             QByteArray("Zentrova::utils::entity::MsgBaseEntity"));
    QCOMPARE(QByteArray(ServiceMsgEntity::staticMetaObject.className()),
             QByteArray("Zentrova::utils::entity::ServiceMsgEntity"));
    QCOMPARE(QByteArray(UserEntity::staticMetaObject.className()),
             QByteArray("Zentrova::utils::entity::UserEntity"));
}

void tst_Entities::userEntityRoundTripsByName()
{
    UserEntity user;
    QVERIFY(user.GetUid().isEmpty());
    QVERIFY(!user.GetLastLogin().isValid());
    const QDateTime last(QDate(2024, 3, 1), QTime(8, 30));
    // setProperty returns false for a name the class doesn't declare and stores a dynamic property
    // instead, so checking the result proves that the name is a declared, writable property.
    QVERIFY(user.setProperty("uid", QStringLiteral("店铺")));
    QVERIFY(user.setProperty("bautologin", true));
    QVERIFY(user.setProperty("passtype", QVariant::fromValue<qint16>(2)));
    QVERIFY(user.setProperty("lastlogin", last));
    QCOMPARE(user.GetUid(), QStringLiteral("店铺"));
    QCOMPARE(user.GetAutoLogin(), true);
    QCOMPARE(user.GetPassType(), qint16(2));
    QCOMPARE(user.property("lastlogin").toDateTime(), last);
}

QTEST_GUILESS_MAIN(tst_Entities)
#include "tst_Entities.moc"
