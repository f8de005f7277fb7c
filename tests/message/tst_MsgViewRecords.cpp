/*
 * Checks the records for a service message and a system message through Qt's property system and
 * their typed getters. The cases cover the properties each class declares, the values of a new
 * object, and whether 64-bit numbers survive a write by property name. SystemMsgEntity also has a
 * source of its own beside the one in MsgBaseEntity, and the two must stay apart.
 */
#include "database/entity/ServiceMsgEntity.h"
#include "database/entity/SystemMsgEntity.h"

#include <QMetaProperty>
#include <QtTest>

#include <limits>

using Zentrova::utils::entity::MsgBaseEntity;
using Zentrova::utils::entity::ServiceMsgEntity;
using Zentrova::utils::entity::SystemMsgEntity;

namespace {

// The properties a class declares itself, in order.
QStringList OwnProperties(const QMetaObject &meta)
{
    QStringList names;
    // Starting at propertyOffset() leaves out inherited properties, such as objectName from
    // QObject.
    for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i)
        names << QString::fromLatin1(meta.property(i).name());
    return names;
}

} // namespace

class tst_MsgViewRecords : public QObject
{
    Q_OBJECT

private slots:
    void propertiesInOrder_data();
    void propertiesInOrder();
    void newRecordsHaveTheirDefaults();
    void venderIdKeepsEverySixtyFourBitValue_data();
    void venderIdKeepsEverySixtyFourBitValue();
    void sourceOfSystemMessageIsItsOwn();
};

void tst_MsgViewRecords::propertiesInOrder_data()
{
    // Names and order are both compared, so adding, renaming or moving a property in either class
    // means changing the list here.
    QTest::addColumn<QStringList>("actual");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("ServiceMsgEntity") << OwnProperties(ServiceMsgEntity::staticMetaObject)
                                      << QStringList{"title", "content", "usertype", "url", "extend1", "extend2"};
    QTest::newRow("SystemMsgEntity") << OwnProperties(SystemMsgEntity::staticMetaObject)
                                     << QStringList{"pin", "venderid", "source", "subtype", "content",
                                                    "extend1", "extend2", "title", "comment"};
}

void tst_MsgViewRecords::propertiesInOrder()
{
    QFETCH(QStringList, actual);
    QFETCH(QStringList, expected);
    QCOMPARE(actual, expected);
}

void tst_MsgViewRecords::newRecordsHaveTheirDefaults()
{
    ServiceMsgEntity service;
    QVERIFY(service.parent() == nullptr);
    QCOMPARE(service.GetUserType(), qint16(-1));
    QVERIFY(service.GetTitle().isEmpty() && service.GetContent().isEmpty() && service.GetUrl().isEmpty());
    QVERIFY(service.GetExtend1().isEmpty() && service.GetExtend2().isEmpty());
    // An unset id is the largest 64-bit value, not 0, so 0 remains usable as a real id.
    QCOMPARE(service.GetId(), std::numeric_limits<quint64>::max());
    QCOMPARE(service.GetSource(), qint16(-1));

    SystemMsgEntity system;
    QCOMPARE(system.GetVenderId(), quint64(0));
    QCOMPARE(system.GetSource(), qint16(-1));
    QCOMPARE(system.GetSubType(), qint16(0));
    QVERIFY(system.GetPin().isEmpty() && system.GetContent().isEmpty() && system.GetTitle().isEmpty());
    QVERIFY(system.GetComment().isEmpty() && system.GetExtend1().isEmpty() && system.GetExtend2().isEmpty());
    // The qualified call reads the base class's own source, which also starts at -1.
    QCOMPARE(system.MsgBaseEntity::GetSource(), qint16(-1));
}

void tst_MsgViewRecords::venderIdKeepsEverySixtyFourBitValue_data()
{
    QTest::addColumn<quint64>("value");
    QTest::newRow("largest") << std::numeric_limits<quint64>::max();
    // This is 2^63, one more than a signed 64-bit integer can hold.
    QTest::newRow("above signed range") << Q_UINT64_C(9223372036854775808);
    // This is 2^53 + 1, which a double would round to 9007199254740992.
    QTest::newRow("above double precision") << Q_UINT64_C(9007199254740993);
    QTest::newRow("zero") << quint64(0);
}

void tst_MsgViewRecords::venderIdKeepsEverySixtyFourBitValue()
{
    QFETCH(quint64, value);
    SystemMsgEntity msg;
    // Starts from a value that no data row uses, so the row with zero also proves that the write
    // took place.
    msg.SetVenderId(1);

    // setProperty() returns true only for a declared property that accepted the value; an
    // undeclared name would merely create a dynamic property and return false.
    QVERIFY(msg.setProperty("venderid", QVariant::fromValue<quint64>(value)));

    QCOMPARE(msg.property("venderid").toULongLong(), value);
    QCOMPARE(msg.GetVenderId(), value);
}

void tst_MsgViewRecords::sourceOfSystemMessageIsItsOwn()
{
    SystemMsgEntity msg;
    // The base value is set first and to a different number, so a property that wrote to the wrong
    // field would show up in the checks below.
    msg.MsgBaseEntity::SetSource(3);

    QVERIFY(msg.setProperty("source", QVariant::fromValue<qint16>(9)));

    QCOMPARE(msg.property("source").toInt(), 9);
    QCOMPARE(msg.GetSource(), qint16(9));
    QCOMPARE(msg.MsgBaseEntity::GetSource(), qint16(3));
}

QTEST_GUILESS_MAIN(tst_MsgViewRecords)

#include "tst_MsgViewRecords.moc"
