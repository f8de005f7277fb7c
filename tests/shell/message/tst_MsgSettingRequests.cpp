#include "common/utils/HubnestHelp.h"
#include "shell/message/request/ZVMsgRemindUpdate.h"
#include "shell/message/request/ZVMsgSubscribeBuild.h"
#include "shell/message/request/ZVMsgSubscribeDel.h"
#include "shell/message/request/ZVServernoRemindUpdate.h"
#include "shell/message/request/ZVServernoSub.h"
#include "support/FakeNetworkEnvironment.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using Zentrova::message::ZVServernoRemindUpdate;
using Zentrova::network::request::ZekRequestImpl;
using Zentrova::network::request::ZVMsgRemindUpdate;
using Zentrova::network::request::ZVMsgSubscribeBuild;
using Zentrova::network::request::ZVMsgSubscribeDel;
using Zentrova::network::request::ZVServernoSub;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeNetworkEnvironment;

Q_DECLARE_METATYPE(FakeApiReply)

namespace {

enum Kind { Build, Del, Remind, ServernoSub, ServernoRemind };

const char kHandleResult[] = "zentrova.handle.result.response";
const char kSubResult[] = "zentrova.serviceno.sub.get_response";

// The request of kind with its two fields set from first and second.
ZekRequestImpl *NewRequest(Kind kind, const QString &first, const QString &second, QObject *parent)
{
    switch (kind) {
    case Build: {
        auto *request = new ZVMsgSubscribeBuild(parent);
        request->categoryIdentity = first;
        request->messageIdentity = second;
        return request;
    }
    case Del: {
        auto *request = new ZVMsgSubscribeDel(parent);
        request->categoryIdentity = first;
        request->messageIdentity = second;
        return request;
    }
    case Remind: {
        auto *request = new ZVMsgRemindUpdate(parent);
        request->categoryIdentity = first;
        request->remindType = second;
        return request;
    }
    case ServernoSub: {
        auto *request = new ZVServernoSub(parent);
        request->servicenoId = first;
        request->subFlag = second;
        return request;
    }
    case ServernoRemind: {
        auto *request = new ZVServernoRemindUpdate(parent);
        request->servicenoId = first.toInt();
        request->remindType = second.toInt();
        return request;
    }
    }
    return nullptr;
}

bool HasThreeArguments(Kind kind)
{
    return kind == Build || kind == Del || kind == Remind;
}

const char *FinishedSignal(Kind kind)
{
    return HasThreeArguments(kind) ? SIGNAL(requestFinished(QString, QString, bool)) : SIGNAL(requestFinished(bool));
}

FakeApiReply HandleReply(const QByteArray &members)
{
    return FakeApiReply::Response(kHandleResult, members);
}

} // namespace

class tst_MsgSettingRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void requestsSendTheirMethodAndJson_data();
    void requestsSendTheirMethodAndJson();
    void failuresSetTheirTexts_data();
    void failuresSetTheirTexts();
    void parameterValuesAreEscaped();

private:
    // Starts the request and waits for its requestFinished; its arguments land in spy.
    static bool Run(ZekRequestImpl *request, QSignalSpy &spy);

    std::unique_ptr<FakeNetworkEnvironment> m_env;
};

void tst_MsgSettingRequests::initTestCase()
{
    m_env = std::make_unique<FakeNetworkEnvironment>();
    QVERIFY(m_env->Start());
    Zentrova::utils::HubnestHelp::Instance()->SetAppKey("key-msg");
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetAccessToken("tok-msg");
}

void tst_MsgSettingRequests::init()
{
    m_env->ServiceServer().ClearCalls();
}

bool tst_MsgSettingRequests::Run(ZekRequestImpl *request, QSignalSpy &spy)
{
    request->StartRequest();
    return spy.wait() && spy.size() == 1;
}

void tst_MsgSettingRequests::requestsSendTheirMethodAndJson_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("paramJson");
    QTest::addColumn<FakeApiReply>("success");
    const FakeApiReply handled = HandleReply("{\"code\":0,\"handleResult\":\"true\"}");
    QTest::newRow("subscribe") << int(Build) << QStringLiteral("a") << QStringLiteral("b")
                               << QByteArray("zentrova.message.subscribe.build") << QStringLiteral("/msgurl")
                               << QByteArray("{\"category_identity\":\"a\",\"message_identity\":\"b\"}") << handled;
    QTest::newRow("unsubscribe") << int(Del) << QStringLiteral("a") << QStringLiteral("b")
                                 << QByteArray("zentrova.message.subscribe.del") << QStringLiteral("/msgurl")
                                 << QByteArray("{\"category_identity\":\"a\",\"message_identity\":\"b\"}") << handled;
    QTest::newRow("category remind") << int(Remind) << QStringLiteral("a") << QStringLiteral("1")
                                     << QByteArray("zentrova.message.remind.update") << QStringLiteral("/msgurl")
                                     << QByteArray(
                                            "{\"category_identity\":\"a\",\"platform\":\"pc\",\"remindType\":\"1\"}")
                                     << handled;
    QTest::newRow("service number") << int(ServernoSub) << QStringLiteral("12") << QStringLiteral("0")
                                    << QByteArray("zentrova.serverno.sub") << QStringLiteral("/platformurl")
                                    << QByteArray("{\"servicenoId\":\"12\",\"subFlag\":\"0\"}")
                                    << FakeApiReply::Response(kSubResult, "{\"code\":0,\"subResult\":\"success\"}");
    QTest::newRow("service number remind") << int(ServernoRemind) << QStringLiteral("12") << QStringLiteral("2")
                                           << QByteArray("zentrova.serverno.remind.update") << QStringLiteral("/msgurl")
                                           << QByteArray("{\"servicenoId\":\"12\",\"remindType\":\"2\"}") << handled;
}

void tst_MsgSettingRequests::requestsSendTheirMethodAndJson()
{
    QFETCH(int, kind);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QByteArray, method);
    QFETCH(QString, path);
    QFETCH(QByteArray, paramJson);
    QFETCH(FakeApiReply, success);
    m_env->ServiceServer().On(method, success);
    QObject owner;
    ZekRequestImpl *request = NewRequest(Kind(kind), first, second, &owner);
    QSignalSpy spy(request, FinishedSignal(Kind(kind)));
    QVERIFY(Run(request, spy));

    const auto call = m_env->ServiceServer().LastCall();
    QVERIFY(call.signatureValid);
    QCOMPARE(call.Method(), method);
    QCOMPARE(call.path, path);
    QCOMPARE(call.paramJson, paramJson);
    QCOMPARE(call.Param("platform"), QByteArray("pc"));
    QCOMPARE(call.Param("v"), QByteArray("2.0"));
    QCOMPARE(spy.first().last().toBool(), true);
    if (HasThreeArguments(Kind(kind)))
        QCOMPARE(spy.first().mid(0, 2), QVariantList({first, second}));
    QVERIFY(request->GetErrorMsg().isEmpty());
}

void tst_MsgSettingRequests::failuresSetTheirTexts_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<QString>("error");
    const QByteArray build = "zentrova.message.subscribe.build";
    QTest::newRow("handleResult false") << int(Build) << HandleReply("{\"code\":0,\"handleResult\":\"false\"}")
                                        << QStringLiteral("订阅b类型消息失败，请稍后再试！ (false)");
    QTest::newRow("code 5") << int(Build) << HandleReply("{\"code\":5,\"handleResult\":\"true\"}")
                            << QStringLiteral("订阅b类型消息失败，请稍后再试！ (5)");
    QTest::newRow("empty reply") << int(Build) << FakeApiReply::Empty()
                                 << QStringLiteral("订阅b类型消息失败，请稍后重试");
    QTest::newRow("no json") << int(Del) << FakeApiReply::Raw("<html>")
                             << QStringLiteral("取消订阅b类型消息失败，请稍后重试");
    QTest::newRow("error object") << int(Del) << FakeApiReply::Error("17", QStringLiteral("签名无效"))
                                  << QStringLiteral("取消订阅b类型消息失败，请稍后再试！ (17)");
    QTest::newRow("answer missing") << int(Remind) << FakeApiReply::Json("{}")
                                    << QStringLiteral("更新a类型的提醒方式失败，请稍后再试！ ()");
    QTest::newRow("service number refused")
        << int(ServernoSub) << FakeApiReply::Response(kSubResult, "{\"code\":0,\"subResult\":\"fail\"}")
        << QStringLiteral("服务号订阅或取消失败，请稍后再试！ (fail)");
    QTest::newRow("service number empty")
        << int(ServernoSub) << FakeApiReply::Empty() << QStringLiteral("服务号订阅或取消失败，请稍后重试");
    QTest::newRow("service number remind code")
        << int(ServernoRemind) << HandleReply("{\"code\":9,\"handleResult\":\"true\"}")
        << QStringLiteral("更新12服务号的提醒方式失败，请稍后再试！ (9)");
}

void tst_MsgSettingRequests::failuresSetTheirTexts()
{
    QFETCH(int, kind);
    QFETCH(FakeApiReply, reply);
    QFETCH(QString, error);
    const bool serviceNo = Kind(kind) == ServernoSub || Kind(kind) == ServernoRemind;
    QObject owner;
    ZekRequestImpl *request = NewRequest(Kind(kind), serviceNo ? "12" : "a", serviceNo ? "2" : "b", &owner);
    m_env->ServiceServer().On(request->GetMethod(), reply);
    QSignalSpy spy(request, FinishedSignal(Kind(kind)));
    QVERIFY(Run(request, spy));

    QCOMPARE(spy.first().last().toBool(), false);
    QCOMPARE(request->GetErrorMsg(), error);
}

void tst_MsgSettingRequests::parameterValuesAreEscaped()
{
    m_env->ServiceServer().On("zentrova.message.subscribe.build",
                              HandleReply("{\"code\":0,\"handleResult\":\"true\"}"));
    QObject owner;
    ZekRequestImpl *request = NewRequest(Build, QStringLiteral("a\",\"x\":\"1"), QStringLiteral("中\\文"), &owner);
    QSignalSpy spy(request, FinishedSignal(Build));
    QVERIFY(Run(request, spy));

    const QVariantMap json = m_env->ServiceServer().LastCall().ParamJsonObject();
    QCOMPARE(json.keys(), QStringList({"category_identity", "message_identity"}));
    QCOMPARE(json.value("category_identity").toString(), QStringLiteral("a\",\"x\":\"1"));
    QCOMPARE(json.value("message_identity").toString(), QStringLiteral("中\\文"));
}

QTEST_GUILESS_MAIN(tst_MsgSettingRequests)
#include "tst_MsgSettingRequests.moc"
