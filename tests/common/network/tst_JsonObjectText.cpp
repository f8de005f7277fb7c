/*
 * Checks the text the JSON builders produce, in one case by parsing it back with Qt's JSON reader
 * and in the others by comparing it character for character. Each case chains calls on builders of
 * its own and reads the outcome with Text() or Utf8(), so the cases share no state and may run in
 * any order.
 */
#include "common/network/request/JsonArrayText.h"
#include "common/network/request/JsonObjectText.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using Zentrova::network::request::JsonArrayText;
using Zentrova::network::request::JsonObjectText;

class tst_JsonObjectText : public QObject
{
    Q_OBJECT

private slots:
    void hostileStringsParseBackUnchanged_data();
    void hostileStringsParseBackUnchanged();
    void membersKeepInsertionOrderAndShape();
    void bareKeysStayBareOnlyInTheirOwnObject();
    void numbersAndBooleansGoAsGiven();
    void blankGoesBeforeTheNextMemberOnly();
};

void tst_JsonObjectText::hostileStringsParseBackUnchanged_data()
{
    QTest::addColumn<QString>("value");
    // Left unescaped, this value would close its own string and open a further member named x.
    QTest::newRow("quotes") << QStringLiteral("say \"hi\"\", \"x\":\"");
    // Ends in a single backslash, which would swallow the closing quote if it went out as it is.
    QTest::newRow("backslashes") << QStringLiteral("C:\\path\\\\n\\");
    // U+0001 and U+001F have no short escape in JSON, while the other control characters here do,
    // so both ways of escaping are covered.
    QTest::newRow("control characters") << QString::fromUtf16(u"a\u0001b\u001fc\n\r\t\b\f");
    QTest::newRow("cjk") << QStringLiteral("橙岭小店「旗舰」");
    // Two UTF-16 units in a QString, a surrogate pair that has to come back as one character.
    QTest::newRow("emoji") << QString::fromUtf8("\xF0\x9F\x8D\x8A ok");
    QTest::newRow("line separators") << QString::fromUtf16(u"x\u2028y\u2029z");
    QTest::newRow("empty") << QString();
}

void tst_JsonObjectText::hostileStringsParseBackUnchanged()
{
    QFETCH(QString, value);
    // The value serves as key, as member, as list element and as member of an inner object, so
    // escaping is tested in each of these positions.
    const QByteArray text = JsonObjectText()
                                .Add(value, value)
                                .Add(QStringLiteral("list"), JsonArrayText().Append(value).Append(value))
                                .Add(QStringLiteral("inner"), JsonObjectText().Add(QStringLiteral("v"), value))
                                .Utf8();
    QJsonParseError error;
    // After a failed parse object() is merely empty, which is why the error is compared before any
    // value.
    const QJsonObject back = QJsonDocument::fromJson(text, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(back.value(value).toString(), value);
    QCOMPARE(back.value(QStringLiteral("list")).toArray(), QJsonArray({value, value}));
    QCOMPARE(back.value(QStringLiteral("inner")).toObject().value(QStringLiteral("v")).toString(), value);
}

void tst_JsonObjectText::membersKeepInsertionOrderAndShape()
{
    // The keys are not in alphabetical order, so sorting would show. AddRaw puts its text in as
    // JSON, where Add would have quoted it as a string.
    const QString text = JsonObjectText()
                             .Add(QStringLiteral("z"), "1")
                             .Add(QStringLiteral("a"), JsonArrayText())
                             .AddRaw(QStringLiteral("m"), QStringLiteral("{\"k\":[1,2]}"))
                             .Add(QStringLiteral("b"), JsonObjectText())
                             .Text();
    QCOMPARE(text, QStringLiteral("{\"z\":\"1\",\"a\":[],\"m\":{\"k\":[1,2]},\"b\":{}}"));
}

void tst_JsonObjectText::bareKeysStayBareOnlyInTheirOwnObject()
{
    // Built without BareKeys, this object keeps its quoted keys inside the bare one: the setting
    // is not passed down to nested objects.
    const JsonObjectText entry =
        JsonObjectText().Add(QStringLiteral("category_id"), 3).Add(QStringLiteral("plugin_ids"), "12,15");
    const QString text = JsonObjectText(JsonObjectText::BareKeys)
                             .Add(QStringLiteral("plugin_subscribe"), JsonArrayText().Append(entry))
                             .Text();
    // Keys without quotes are not standard JSON, so the text is compared directly instead of being
    // parsed back.
    QCOMPARE(text, QStringLiteral("{plugin_subscribe:[{\"category_id\":3,\"plugin_ids\":\"12,15\"}]}"));
}

void tst_JsonObjectText::numbersAndBooleansGoAsGiven()
{
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, and 18446744073709551615 is the
    // largest quint64; a detour through double would change their digits.
    const QString text = JsonObjectText()
                             .Add(QStringLiteral("i"), -7)
                             .Add(QStringLiteral("big"), qint64(9007199254740993LL))
                             .Add(QStringLiteral("u"), quint64(18446744073709551615ULL))
                             .Add(QStringLiteral("d"), 0.1)
                             .Add(QStringLiteral("nan"), qQNaN())
                             .Add(QStringLiteral("t"), true)
                             .Add(QStringLiteral("f"), false)
                             .Text();
    // JSON has no NaN, so null takes its place, and 0.1 must come out in its short form.
    QCOMPARE(text, QStringLiteral("{\"i\":-7,\"big\":9007199254740993,\"u\":18446744073709551615,\"d\":0.1,"
                                  "\"nan\":null,\"t\":true,\"f\":false}"));
}

void tst_JsonObjectText::blankGoesBeforeTheNextMemberOnly()
{
    const QString text = JsonObjectText()
                             .Add(QStringLiteral("a"), "1")
                             .Blank()
                             .Add(QStringLiteral("b"), "2")
                             .Add(QStringLiteral("c"), "3")
                             .Text();
    // The blank follows the comma before b and is used up there, so c comes without one.
    QCOMPARE(text, QStringLiteral("{\"a\":\"1\", \"b\":\"2\",\"c\":\"3\"}"));
}

QTEST_GUILESS_MAIN(tst_JsonObjectText)
#include "tst_JsonObjectText.moc"
