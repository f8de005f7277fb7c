/*
 * Checks what the marketplace requests have in common: which credentials a request carries, how
 * its parameters are signed, how text is escaped for JSON, how a picture goes out as multipart,
 * and what reaches the log. The tests run request classes against a fake gateway and market held
 * by one shared environment, then read back the last call the gateway received. That environment
 * lives for the whole run, so a test that changes the gateway's secret or counts calls has to
 * restore or clear it itself.
 */
#include "ware/WareRequestEnv.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/request/EscapeJsonString.h"
#include "WarePlugin/request/ZekSellerCatsGet.h"
#include "WarePlugin/request/ZekWareAdd.h"
#include "WarePlugin/request/ZekWareImgUpload.h"
#include "WarePlugin/request/ZekWarePropimgAdd.h"
#include "support/LogCapture.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QtTest>

using Zentrova::test::FakeApiCall;
using Zentrova::test::FakeApiServer;
using Zentrova::test::WareRequestEnv;
using namespace Zentrova::ware::request;

namespace {

// The bytes are not valid UTF-8 and contain CR LF, so a body that is treated as text on the way
// would no longer compare equal.
const QByteArray kPicture("\x89PNG\r\n\x1a\n-main-picture-bytes");

// Splits a URL-encoded body into decoded names and values. If a name occurs twice, the later value
// replaces the earlier one.
QMap<QByteArray, QByteArray> FormOf(const QByteArray &body)
{
    QMap<QByteArray, QByteArray> form;
    const QUrlQuery query(QString::fromUtf8(body));
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        form.insert(item.first.toUtf8(), item.second.toUtf8());
    return form;
}

} // namespace

class tst_WareRequestBase : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void requestBeforeUserRecordKeepsEmptyCredentials();
    void signIsUpperHexMd5WithPluginSecret();
    void gatewayRefusesHubnestSecret();
    void escapeJsonString_data();
    void escapeJsonString();
    void multipartRunSendsPictureAndSignedFields();
    void multipartRunRefusesFilesOutsideImages_data();
    void multipartRunRefusesFilesOutsideImages();
    void logsCarryNoSecretsOrPictures();

private:
    WareRequestEnv m_env;
    QScopedPointer<ZekSellerCatsGet> m_early;
};

void tst_WareRequestBase::initTestCase()
{
    QVERIFY(m_env.Start());
    // This has to stay ahead of SetUser: a request made once the user is set reports type 0
    // instead of -1, and m_early is kept to show the state without a user.
    m_early.reset(new ZekSellerCatsGet);
    WareRequestEnv::SetUser(0);
    m_env.Market().AddSellerCategory(11, 0, QStringLiteral("上衣"));
}

void tst_WareRequestBase::requestBeforeUserRecordKeepsEmptyCredentials()
{
    QCOMPARE(m_early->GetUserType(), -1);
    const QMap<QByteArray, QByteArray> form = FormOf(m_early->BuildPostBody());
    // value() also returns an empty array for a name that is missing, so the presence of the field
    // is checked on its own first.
    QVERIFY(form.contains("access_token"));
    QCOMPARE(form.value("access_token"), QByteArray());
    QCOMPARE(form.value("app_key"), QByteArray());

    ZekSellerCatsGet later;
    QCOMPARE(later.GetUserType(), 0);
    QCOMPARE(FormOf(later.BuildPostBody()).value("access_token"), WareRequestEnv::Token);
}

void tst_WareRequestBase::signIsUpperHexMd5WithPluginSecret()
{
    m_env.Gateway().ClearCalls();
    ZekSellerCatsGet request;

    QVERIFY2(request.StartSyncRequest(5000), qPrintable(request.GetErrorMsg()));

    const FakeApiCall call = m_env.Gateway().LastCall();
    QVERIFY(call.signatureValid);
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{32}$")).match(QString::fromLatin1(call.Param("sign"))).hasMatch());
    // The received parameters are signed again with both secrets: the sent sign has to match the
    // plugin's and differ from the other.
    QCOMPARE(call.Param("sign"), FakeApiServer::SignatureOf(call.params, WareRequestEnv::PluginSecret));
    QVERIFY(call.Param("sign") != FakeApiServer::SignatureOf(call.params, WareRequestEnv::HubnestSecret));
    QCOMPARE(call.Param("access_token"), WareRequestEnv::Token);
    QCOMPARE(call.Param("app_key"), WareRequestEnv::AppKey);
    QCOMPARE(call.Param("v"), QByteArray("2.0"));
    QCOMPARE(request.shopCats.toList().size(), 1);
}

void tst_WareRequestBase::gatewayRefusesHubnestSecret()
{
    m_env.Gateway().SetAppSecret(WareRequestEnv::HubnestSecret);
    ZekSellerCatsGet request;
    const bool ok = request.StartSyncRequest(5000);
    // The secret is put back before the checks, because a failing QVERIFY returns at once and
    // would leave later tests with the wrong secret.
    m_env.Gateway().SetAppSecret(WareRequestEnv::PluginSecret);

    QVERIFY(!ok);
    QVERIFY(!m_env.Gateway().LastCall().signatureValid);
}

void tst_WareRequestBase::escapeJsonString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("quote, backslash") << QStringLiteral("\"\\") << QStringLiteral("\\\"\\\\");
    // The order of replacements matters here. If quotes were escaped first, the backslash added
    // for the quote would be doubled afterwards, leaving four backslashes and a bare quote that
    // ends the string early.
    QTest::newRow("backslash before quote") << QStringLiteral("a\\\"b") << QStringLiteral("a\\\\\\\"b");
    QTest::newRow("slash") << QStringLiteral("a/b") << QStringLiteral("a\\/b");
    QTest::newRow("tab, CR, LF") << QStringLiteral("\t\r\n") << QStringLiteral("\\t\\r\\n");
    QTest::newRow("0x01") << QStringLiteral("a\x01z") << QStringLiteral("a\\u0001z");
    QTest::newRow("backspace, form feed") << QStringLiteral("\b\f") << QStringLiteral("\\b\\f");
    QTest::newRow("chinese stays") << QStringLiteral("衣服") << QStringLiteral("衣服");
}

void tst_WareRequestBase::escapeJsonString()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    QString result = text;
    EscapeJsonString(result);
    QCOMPARE(result, escaped);
    if (text.size() == 2 && text.startsWith(QLatin1Char('"')))
        QCOMPARE(result.size(), 4);
    // The text is wrapped in an array because QJsonDocument holds an array or object at the top,
    // not a bare string. Parsing must give the original text back.
    const QJsonDocument parsed = QJsonDocument::fromJson("[\"" + result.toUtf8() + "\"]");
    QCOMPARE(parsed.array().at(0).toString(), text);
}

void tst_WareRequestBase::multipartRunSendsPictureAndSignedFields()
{
    Zentrova::test::FakeMarketplace::Ware ware;
    ware.title = QStringLiteral("衬衫");
    const qint64 wareId = m_env.Market().AddWare(ware);
    const QString path = m_env.WriteImage(QStringLiteral("prop.png"), kPicture);
    QVERIFY(!path.isEmpty());
    ZekWarePropimgAdd request;
    request.wareId = wareId;

    QVERIFY2(request.StartSyncRequestByMultiPart(qMakePair(QStringLiteral("image"), path), 5000),
             qPrintable(request.GetErrorMsg()));

    const FakeApiCall call = m_env.Gateway().LastCall();
    QVERIFY(call.signatureValid);
    // The file is not among the form keys; it arrives separately in call.files under the name
    // given in the pair.
    QCOMPARE(call.keys, (QList<QByteArray>{"access_token", "app_key", "method", "sign", "timestamp", "v",
                                           "zeltro_param_json"}));
    QCOMPARE(call.files.size(), 1);
    QCOMPARE(call.files.first().name, QByteArray("image"));
    QCOMPARE(call.files.first().fileName, QByteArray("prop.png"));
    QCOMPARE(call.files.first().data, kPicture);
    QVERIFY(request.GetResult().toMap().value(QStringLiteral("image_id")).toLongLong() > 0);
    QCOMPARE(m_env.Market().FindWare(wareId)->images.size(), 1);
}

void tst_WareRequestBase::multipartRunRefusesFilesOutsideImages_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("other folder") << QStringLiteral("outside");
    QTest::newRow("climbing out of the images folder") << QStringLiteral("climb");
    QTest::newRow("missing file in the images folder") << QStringLiteral("missing");
}

void tst_WareRequestBase::multipartRunRefusesFilesOutsideImages()
{
    QFETCH(QString, where);
    QTemporaryDir other;
    QVERIFY(other.isValid());
    QString path = other.filePath(QStringLiteral("prop.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(kPicture) > 0);
    file.close();
    // The climbing path begins with the images folder itself, so comparing only the start of the
    // path would let it through.
    if (where == QLatin1String("climb"))
        path = m_env.Db().ImagesDir() + QStringLiteral("/../../../../") + QFileInfo(path).fileName();
    else if (where == QLatin1String("missing"))
        path = m_env.Db().ImagesDir() + QStringLiteral("/none.png");
    m_env.Gateway().ClearCalls();
    ZekWarePropimgAdd request;
    request.wareId = 1;

    QVERIFY(!request.StartSyncRequestByMultiPart(qMakePair(QStringLiteral("image"), path), 5000));

    QVERIFY(!request.GetErrorMsg().isEmpty());
    // Runs the event loop briefly so that a call sent despite the refusal could still arrive and
    // be counted.
    QTest::qWait(50);
    QCOMPARE(m_env.Gateway().Calls().size(), 0);
}

void tst_WareRequestBase::logsCarryNoSecretsOrPictures()
{
    Zentrova::test::LogCapture log;
    QVERIFY(log.IsValid());
    QVERIFY(!m_env.WriteImage(QStringLiteral("logo.png"), kPicture).isEmpty());
    Zentrova::ware::entity::WareDataEntity ware;
    ware.SetTitle(QStringLiteral("带图商品"));
    ware.SetLogo(QStringLiteral("logo.png"));
    ZekWareAdd add;
    add.ware = &ware;
    ZekWareImgUpload upload;
    upload.filePath = m_env.Db().ImagesDir() + QStringLiteral("/logo.png");

    QVERIFY(add.StartSyncRequest(5000));
    QVERIFY(upload.Upload(5000));

    // The upload ran last, so this proves that the picture really was in a call; without that, its
    // absence from the log would mean nothing.
    QVERIFY(m_env.Gateway().LastCall().paramJson.contains(kPicture.toBase64()));
    const QByteArray text = log.Text();
    QVERIFY(text.contains("zeltro.ware.add"));
    for (const QByteArray &secret : {WareRequestEnv::Token, WareRequestEnv::PluginSecret, kPicture.toBase64(),
                                     m_env.Gateway().LastCall().Param("sign")})
        QVERIFY2(!text.contains(secret), secret.constData());
}

// The guiless main creates a QCoreApplication, so the test needs no display. The moc file is
// included because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(tst_WareRequestBase)
#include "tst_WareRequestBase.moc"
