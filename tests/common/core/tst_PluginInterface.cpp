/*
 * Checks the contract between a plug-in's root object and the code that loads it. A plain QObject
 * is cast to Plugin through the interface id, takes a PLUGIN_USER_INFO and hands out a widget.
 * That widget has a slot, OnGetNotifyMessage, which passes its QVariant on to the virtual
 * HandleNotifyMessage. The small classes at the top play both sides, so no library has to be
 * loaded.
 */
#include "common/core/plugin/Plugin.h"
#include "common/core/ui/PluginWidgetBase.h"

#include <QtTest>

using Zentrova::core::plugin::Plugin;
using Zentrova::core::plugin::PLUGIN_USER_INFO;
using Zentrova::core::plugin::PluginWidgetBase;

namespace {

// QObject has to be the first base for moc. Q_INTERFACES is what lets qobject_cast find Plugin;
// inheriting from Plugin alone would not do.
class RootObject : public QObject, public Plugin
{
    Q_OBJECT
    Q_INTERFACES(Zentrova::core::plugin::Plugin)

public:
    void SetUserInfo(const PLUGIN_USER_INFO &info) override { received = info; }
    QWidget *CreateWidget() override { return new PluginWidgetBase; }

    PLUGIN_USER_INFO received;
};

class OtherRoot : public QObject
{
    Q_OBJECT
};

// Has no Q_OBJECT of its own: the slot is found in the base's meta-object and still ends in this
// override.
class RecordingWidget : public PluginWidgetBase
{
public:
    QVariantList messages;

protected:
    void HandleNotifyMessage(QVariant message) override { messages.append(message); }
};

} // namespace

class tst_PluginInterface : public QObject
{
    Q_OBJECT

private slots:
    void freshRecordHoldsTheDefaults();
    void rootObjectAnswersTheInterfaceId();
    void otherObjectRefusesTheInterface();
    void messageReachesTheHookUnchanged_data();
    void messageReachesTheHookUnchanged();
    void baseHookIgnoresMessages();
};

void tst_PluginInterface::freshRecordHoldsTheDefaults()
{
    const PLUGIN_USER_INFO info;
    QVERIFY(info.access_token.isEmpty() && info.app_key.isEmpty() && info.app_secret_key.isEmpty());
    QVERIFY(info.uid.isEmpty());
    QCOMPARE(info.vender_id, qint64(-1));
    QCOMPARE(info.shop_id, qint64(-1));
    QCOMPARE(info.model, -1);
    QCOMPARE(info.flash_sale, 0);
}

void tst_PluginInterface::rootObjectAnswersTheInterfaceId()
{
    RootObject root;
    QObject *object = &root;
    QCOMPARE(QByteArray(qobject_interface_iid<Plugin *>()), QByteArray("Zentrova.plugin.interface/1.0"));
    Plugin *plugin = qobject_cast<Plugin *>(object);
    QVERIFY(plugin);
    // Plugin is the second base, so the expected address is that of the Plugin part, not of the
    // QObject.
    QCOMPARE(object->qt_metacast("Zentrova.plugin.interface/1.0"), static_cast<void *>(plugin));
    PLUGIN_USER_INFO info;
    // Too large for 32 bits (at most 4294967295), so a narrowed field would show here.
    info.vender_id = Q_INT64_C(5000000000);
    plugin->SetUserInfo(info);
    QCOMPARE(root.received.vender_id, Q_INT64_C(5000000000));
    // The widget has no parent, so the caller must delete it.
    QScopedPointer<QWidget> widget(plugin->CreateWidget());
    QVERIFY(qobject_cast<PluginWidgetBase *>(widget.data()));
}

void tst_PluginInterface::otherObjectRefusesTheInterface()
{
    OtherRoot other;
    QVERIFY(!qobject_cast<Plugin *>(static_cast<QObject *>(&other)));
}

void tst_PluginInterface::messageReachesTheHookUnchanged_data()
{
    QTest::addColumn<QVariant>("message");
    QTest::newRow("text") << QVariant(QStringLiteral("{\"orderId\":\"12\"}"));
    QTest::newRow("list") << QVariant(QVariantList{1, QStringLiteral("二")});
    QTest::newRow("map") << QVariant(QVariantMap{{QStringLiteral("cmd"), 130001}});
    QTest::newRow("invalid") << QVariant();
}

void tst_PluginInterface::messageReachesTheHookUnchanged()
{
    QFETCH(QVariant, message);
    RecordingWidget widget;
    // Called by name, as a loader without the type would do; within one thread the call is direct,
    // so the list is filled on return.
    QVERIFY(QMetaObject::invokeMethod(&widget, "OnGetNotifyMessage", Q_ARG(QVariant, message)));
    QCOMPARE(widget.messages, QVariantList{message});
}

void tst_PluginInterface::baseHookIgnoresMessages()
{
    PluginWidgetBase widget;
    widget.OnGetNotifyMessage(QVariant(42));
    QCOMPARE(widget.metaObject()->className(), "Zentrova::core::plugin::PluginWidgetBase");
    QVERIFY(widget.metaObject()->indexOfSlot("OnGetNotifyMessage(QVariant)") >= 0);
}

QTEST_MAIN(tst_PluginInterface)
#include "tst_PluginInterface.moc"
