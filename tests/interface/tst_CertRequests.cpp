#include "CertFixture.h"
#include "interface/ZVCertCheck.h"
#include "interface/ZVCertSwitch.h"
#include "interface/ZVGetCertList.h"
#include "support/FakeApiCall.h"
#include "support/FakeServiceServer.h"

#include <QtTest>

using namespace Zentrova::Plugin::request;
using Zentrova::test::CertFixture;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeCertService;

Q_DECLARE_METATYPE(FakeApiReply)

namespace {

const int kTimeOutMs = 10000;

} // namespace

// The three certificate requests against a fake service server that encrypts
// as the real one does.
class tst_CertRequests : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void certSwitch_data();
    void certSwitch();
    void certList_data();
    void certList();
    void certCheck_data();
    void certCheck();
    void checkSendsTheServersText_data();
    void checkSendsTheServersText();
    void requestsUseCertAddress();
    void replyWithOtherTimestampFails();

private:
    CertFixture m_fixture;
};

void tst_CertRequests::initTestCase()
{
    QVERIFY(m_fixture.Start());
}

void tst_CertRequests::init()
{
    m_fixture.Server().ClearCalls();
}

void tst_CertRequests::certSwitch_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("error");

    const auto reply = &FakeCertService::SwitchReply;
    QTest::newRow("text true") << reply("\"code\":0,\"handleResult\":\"true\"") << true << true << QString();
    QTest::newRow("text false") << reply("\"code\":0,\"handleResult\":\"false\"") << true << false << QString();
    QTest::newRow("other text") << reply("\"code\":0,\"handleResult\":\"TRUE\"") << true << false << QString();
    QTest::newRow("boolean true") << reply("\"code\":0,\"handleResult\":true") << true << true << QString();
    QTest::newRow("boolean false") << reply("\"code\":0,\"handleResult\":false") << true << false << QString();
    QTest::newRow("no handleResult") << reply("\"code\":0") << true << true << QString();
    QTest::newRow("code 7") << reply("\"code\":7,\"handleResult\":\"false\"") << false << true
                            << QStringLiteral("获取证书开关失败，错误码7");
    QTest::newRow("error object") << FakeApiReply::Error("25", QStringLiteral("无权限")) << false << true
                                  << QStringLiteral("获取证书开关失败，请稍后再试！ (25)");
    QTest::newRow("not json") << FakeApiReply::Json("<html>") << false << true
                              << QStringLiteral("获取证书开关失败，请稍后再试！ (601)");
    QTest::newRow("no response object") << FakeApiReply::Json("{\"other\":{\"code\":0}}") << false << true
                                        << QStringLiteral("获取证书开关失败，请稍后再试！ (602)");
}

void tst_CertRequests::certSwitch()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, ok);
    QFETCH(bool, enabled);
    QFETCH(QString, error);
    m_fixture.Server().On(FakeCertService::SwitchMethod, reply);

    ZVCertSwitch request;
    QCOMPARE(request.StartSyncRequest(kTimeOutMs), ok);
    QCOMPARE(request.IsEnabled(), enabled);
    QCOMPARE(request.GetErrorMsg(), error);
}

void tst_CertRequests::certList_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("error");

    const auto reply = &FakeCertService::CarReply;
    QTest::newRow("listed") << reply("\"code\":0,\"status\":\"01\",\"msg\":\"A1B2,C3D4\"") << true
                            << QStringLiteral("A1B2,C3D4") << QString();
    QTest::newRow("status 1") << reply("\"code\":0,\"status\":\"1\",\"msg\":\"A1B2\"") << true << QString() << QString();
    QTest::newRow("no status") << reply("\"code\":0,\"msg\":\"A1B2\"") << true << QString() << QString();
    QTest::newRow("code 3") << reply("\"code\":3,\"status\":\"01\",\"msg\":\"A1B2\"") << false << QString()
                            << QStringLiteral("获取证书列表失败，错误码3");
    QTest::newRow("empty reply") << FakeApiReply::Json(QByteArray()) << false << QString()
                                 << QStringLiteral("获取证书列表失败，请稍后再试！ (601)");
}

void tst_CertRequests::certList()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, ok);
    QFETCH(QString, list);
    QFETCH(QString, error);
    ZVGetCertList request;
    // A list from an earlier run never survives a later one.
    m_fixture.Server().On(FakeCertService::ListMethod, FakeCertService::CarReply("\"code\":0,\"status\":\"01\",\"msg\":\"OLD\""));
    QVERIFY(request.StartSyncRequest(kTimeOutMs));
    m_fixture.Server().On(FakeCertService::ListMethod, reply);

    QCOMPARE(request.StartSyncRequest(kTimeOutMs), ok);
    QCOMPARE(request.GetCertList(), list);
    QCOMPARE(request.GetErrorMsg(), error);
}

void tst_CertRequests::certCheck_data()
{
    QTest::addColumn<FakeApiReply>("reply");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("error");

    const auto reply = &FakeCertService::CarReply;
    QTest::newRow("verified") << reply("\"code\":0,\"status\":\"0x1\"") << true << true << QString();
    QTest::newRow("status 01") << reply("\"code\":0,\"status\":\"01\"") << true << false << QString();
    QTest::newRow("code 5") << reply("\"code\":5,\"status\":\"0x1\"") << false << false
                            << QStringLiteral("证书验证失败，错误码5");
    QTest::newRow("error object") << FakeApiReply::Error("13", QStringLiteral("签名错误")) << false << false
                                  << QStringLiteral("证书验证失败，请稍后再试！ (13)");
}

void tst_CertRequests::certCheck()
{
    QFETCH(FakeApiReply, reply);
    QFETCH(bool, ok);
    QFETCH(bool, result);
    QFETCH(QString, error);
    ZVCertCheck request;
    m_fixture.Server().On(FakeCertService::CheckMethod, FakeCertService::CarReply("\"code\":0,\"status\":\"0x1\""));
    QVERIFY(request.StartSyncRequest(kTimeOutMs));
    m_fixture.Server().On(FakeCertService::CheckMethod, reply);

    QCOMPARE(request.StartSyncRequest(kTimeOutMs), ok);
    QCOMPARE(request.GetResult(), result);
    QCOMPARE(request.GetErrorMsg(), error);
}

void tst_CertRequests::checkSendsTheServersText_data()
{
    QTest::addColumn<QString>("challenge");
    QTest::addColumn<QString>("signedData");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("plain") << QStringLiteral("abc") << QStringLiteral("c2ln") << QByteArray(
        "{\"oriToSign\": \"abc\",\"signedData\":\"c2ln\",\"serialNumber\":\"0A1B\"}");
    QTest::newRow("escaped") << QStringLiteral("a\"b") << QStringLiteral("si\"g\\n") << QByteArray(
        "{\"oriToSign\": \"a\\\"b\",\"signedData\":\"si\\\"g\\\\n\",\"serialNumber\":\"0A1B\"}");
}

void tst_CertRequests::checkSendsTheServersText()
{
    QFETCH(QString, challenge);
    QFETCH(QString, signedData);
    QFETCH(QByteArray, text);
    m_fixture.Server().On(FakeCertService::CheckMethod, FakeCertService::CarReply("\"code\":0,\"status\":\"0x1\""));
    ZVCertCheck request;
    request.SetOriToSign(challenge);
    request.SetSignedData(signedData);
    request.SetSerialNumber(QStringLiteral("0A1B"));
    QVERIFY(request.StartSyncRequest(kTimeOutMs));

    QCOMPARE(m_fixture.Server().LastCall().paramJson, text);
    const QVariantMap sent = m_fixture.Server().LastCall().ParamJsonObject();
    QCOMPARE(sent.value(QStringLiteral("oriToSign")).toString(), challenge);
    QCOMPARE(sent.value(QStringLiteral("signedData")).toString(), signedData);
}

void tst_CertRequests::requestsUseCertAddress()
{
    m_fixture.Server().On(FakeCertService::SwitchMethod, FakeCertService::SwitchReply("\"code\":0"));
    ZVCertSwitch request;
    QVERIFY(request.StartSyncRequest(kTimeOutMs));
    QCOMPARE(m_fixture.Server().LastCall().path, Zentrova::test::FakeNetworkEnvironment::PathOf(QStringLiteral("certurl")));
    QVERIFY(m_fixture.Server().LastCall().signatureValid);
}

void tst_CertRequests::replyWithOtherTimestampFails()
{
    m_fixture.Server().On(FakeCertService::SwitchMethod,
                          FakeCertService::SwitchReply("\"code\":0,\"handleResult\":\"false\"").Echo("2001-01-01 00:00:00"));
    ZVCertSwitch request;
    QVERIFY(!request.StartSyncRequest(kTimeOutMs));
    QVERIFY(request.IsEnabled());
}

QTEST_GUILESS_MAIN(tst_CertRequests)

#include "tst_CertRequests.moc"
