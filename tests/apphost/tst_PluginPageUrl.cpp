/*
 * Checks how a plugin page's address is built and signed, how an origin is cut from an address,
 * and how a command's reply text is parsed. The signing tests share the identity made by Who() and
 * compare with fixed MD5 values, so a change in entry order, text encoding or letter case shows
 * up. The reply tests cover malformed text as well as replies with entries left out. No test loads
 * a page or needs a server.
 */
#include "apphost/CommandReply.h"
#include "apphost/PluginPageUrl.h"

#include <QUrlQuery>
#include <QtTest>

using Zentrova::Plugin::CommandReply;
using Zentrova::Plugin::PluginPageUrl;

class tst_PluginPageUrl : public QObject
{
    Q_OBJECT

private slots:
    void signCoversTheSortedEntriesBetweenTheSecret_data();
    void signCoversTheSortedEntriesBetweenTheSecret();
    void queryKeepsKeyOrderAndEncodesValues();
    void signedUrlCarriesTheSixEntriesAndTheSign();
    void loginFreeTakesTheStartUrlUnsigned();
    void originOfAnAddress_data();
    void originOfAnAddress();
    void replyTexts_data();
    void replyTexts();
};

namespace {

// The values are matched to Identity's fields by position. The second comes out as assistantuuid
// and the third as version, so the order here must follow the struct's.
PluginPageUrl::Identity Who(const QString &uid, const QString &token)
{
    return {uid, QStringLiteral("{6f1c}"), QStringLiteral("4.2.1.0"), token};
}

} // namespace

void tst_PluginPageUrl::signCoversTheSortedEntriesBetweenTheSecret_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("secret");
    QTest::addColumn<QByteArray>("sign");
    // MD5 of "sec" assistantuuid{6f1c} frompc paramcount5 tokena&b uid42 version4.2.1.0 "sec".
    QTest::newRow("ascii") << "42" << "a&b" << "sec" << QByteArray("FE56F59FC101AAE3AA2C3E9C74FA79AA");
    // The same over GB18030 bytes of the Chinese uid and secret.
    QTest::newRow("gb18030") << "店主" << "tok" << "密钥" << QByteArray("2DA89F44A9366206F6518FA7152BE14E");
}

// The sign is reached in two ways, through a whole signed address and through MakeSign() on
// entries put together by hand, and both must give the row's value.
void tst_PluginPageUrl::signCoversTheSortedEntriesBetweenTheSecret()
{
    QFETCH(QString, uid);
    QFETCH(QString, token);
    QFETCH(QString, secret);
    QFETCH(QByteArray, sign);
    const QUrl url = PluginPageUrl::SignedUrl(QStringLiteral("http://isv.example/app"), Who(uid, token), secret);
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("sign")).toLatin1(), sign);

    // Inserted in the reverse of key order, so the expected sign only comes out if the entries are
    // sorted before hashing.
    PluginPageUrl::Query query;
    query.insert("version", QStringLiteral("4.2.1.0"));
    query.insert("uid", uid);
    query.insert("token", token);
    // The count is of the other entries, without paramcount itself.
    query.insert("paramcount", QStringLiteral("5"));
    query.insert("from", QStringLiteral("pc"));
    query.insert("assistantuuid", QStringLiteral("{6f1c}"));
    QCOMPARE(PluginPageUrl::MakeSign(query, secret), sign);
}

void tst_PluginPageUrl::queryKeepsKeyOrderAndEncodesValues()
{
    PluginPageUrl::Query query;
    query.insert("uid", QStringLiteral("店主"));
    query.insert("token", QStringLiteral("a&b=c d"));
    query.insert("from", QStringLiteral("pc"));
    // Inserted as uid, token, from, the entries come out sorted. The & and = inside the token
    // become %26 and %3D, so they cannot split the query, and the space becomes %20, not a plus.
    // The uid is written as UTF-8 here, three bytes a character, although the sign is taken over
    // GB18030 bytes.
    QCOMPARE(PluginPageUrl::MakeQuery(query), QByteArray("?from=pc&token=a%26b%3Dc%20d&uid=%E5%BA%97%E4%B8%BB"));
}

void tst_PluginPageUrl::signedUrlCarriesTheSixEntriesAndTheSign()
{
    const QUrl url =
        PluginPageUrl::SignedUrl(QStringLiteral("http://isv.example/app"), Who(QStringLiteral("42"), "a&b"), "sec");
    // The sign stands at its own sorted place, between paramcount and token, though it is not part
    // of what is signed. The fully encoded form is compared because the default one may show some
    // escapes decoded.
    QCOMPARE(url.toString(QUrl::FullyEncoded),
             QStringLiteral("http://isv.example/app?assistantuuid=%7B6f1c%7D&from=pc&paramcount=5"
                            "&sign=FE56F59FC101AAE3AA2C3E9C74FA79AA&token=a%26b&uid=42&version=4.2.1.0"));
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded), QStringLiteral("a&b"));
}

void tst_PluginPageUrl::loginFreeTakesTheStartUrlUnsigned()
{
    const QString start = QStringLiteral("http://passport.example/uc/nplogin?t=T1&ReturnUrl=http://isv.example/app");
    // The page address, identity and secret are passed as well, to show that none of them changes
    // the start address when the first argument is true.
    const QUrl url = PluginPageUrl::PageUrl(true, start, QStringLiteral("http://isv.example/app"),
                                            Who(QStringLiteral("42"), "tok"), "sec");
    QCOMPARE(url, QUrl(start));
    QVERIFY(!url.toString().contains(QStringLiteral("sign=")));
}

void tst_PluginPageUrl::originOfAnAddress_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("origin");
    QTest::newRow("port") << "http://127.0.0.1:8080/page?x=1" << "http://127.0.0.1:8080";
    QTest::newRow("no port") << "https://isv.example/a/b" << "https://isv.example";
    // An address without a host has no origin, and the result is empty, not a bare scheme.
    QTest::newRow("no host") << "about:blank" << "";
}

void tst_PluginPageUrl::originOfAnAddress()
{
    QFETCH(QString, url);
    QFETCH(QString, origin);
    QCOMPARE(PluginPageUrl::OriginOf(QUrl(url)), origin);
}

void tst_PluginPageUrl::replyTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parsed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("callback");
    // The result is JSON text inside a JSON string, hence the double escaping. Parse() undoes one
    // level and hands on the inner object as text.
    QTest::newRow("both") << "{\"result\":\"{\\\"code\\\":\\\"0\\\"}\",\"callback\":\"f('店')\"}" << true
                          << "{\"code\":\"0\"}" << "f('店')";
    QTest::newRow("callback only") << "{\"callback\":\"g()\"}" << true << "" << "g()";
    QTest::newRow("not json") << "result=1" << false << "" << "";
    // Valid JSON, but refused because the outermost value is no object.
    QTest::newRow("array") << "[\"result\"]" << false << "" << "";
    QTest::newRow("empty") << "" << false << "" << "";
    // A value of the wrong type does not fail the parse; it reads as if it were absent.
    QTest::newRow("result no string") << "{\"result\":5}" << true << "" << "";
}

void tst_PluginPageUrl::replyTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, parsed);
    QFETCH(QString, result);
    QFETCH(QString, callback);
    // A new reply for each row, so the rows that fail to parse also show that the texts stay
    // empty.
    CommandReply reply;
    QCOMPARE(CommandReply::Parse(text, reply), parsed);
    QCOMPARE(reply.result, result);
    QCOMPARE(reply.callback, callback);
    QCOMPARE(reply.hasCallback, !callback.isEmpty());
}

QTEST_GUILESS_MAIN(tst_PluginPageUrl)
#include "tst_PluginPageUrl.moc"
