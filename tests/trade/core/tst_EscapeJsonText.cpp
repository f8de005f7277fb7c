/*
 * Runs EscapeJsonText over a table of raw and expected texts, where the expected text is the
 * inside of a JSON string literal without its enclosing quotes.
 */
#include "TradePlugin/core/EscapeJsonText.h"

#include <QtTest>

using Zentrova::trade::EscapeJsonText;

class tst_EscapeJsonText : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs the slot ending in _data first, then the slot of the same name once for each
    // row.
    void escapesForAJsonString_data();
    void escapesForAJsonString();
};

void tst_EscapeJsonText::escapesForAJsonString_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("escaped");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("plain") << QStringLiteral("易碎 it's") << QStringLiteral("易碎 it's");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("a\\\\b");
    QTest::newRow("quote") << QStringLiteral("\"x\"") << QStringLiteral("\\\"x\\\"");
    // JSON also allows a bare slash; here the escaped form is required, so 1/2 becomes 1\/2.
    QTest::newRow("slash") << QStringLiteral("1/2") << QStringLiteral("1\\/2");
    QTest::newRow("backspace") << QStringLiteral("a\bb") << QStringLiteral("a\\bb");
    QTest::newRow("form feed") << QStringLiteral("a\fb") << QStringLiteral("a\\fb");
    QTest::newRow("carriage return") << QStringLiteral("a\rb") << QStringLiteral("a\\rb");
    QTest::newRow("line feed") << QStringLiteral("a\nb") << QStringLiteral("a\\nb");
    QTest::newRow("tab") << QStringLiteral("a\tb") << QStringLiteral("a\\tb");
    // The backslash goes first, so the escapes added later stay single.
    QTest::newRow("escaped quote") << QStringLiteral("\\\"") << QStringLiteral("\\\\\\\"");
    QTest::newRow("escaped line feed") << QStringLiteral("\\\n") << QStringLiteral("\\\\\\n");
    QTest::newRow("other controls") << QStringLiteral("a\x01\x1f\x7f") << QStringLiteral("a\\u0001\\u001f\x7f");
}

void tst_EscapeJsonText::escapesForAJsonString()
{
    QFETCH(QString, text);
    QFETCH(QString, escaped);
    // The call rewrites its argument and also returns the text, so it gets a copy and both results
    // are compared.
    QString inPlace = text;
    QCOMPARE(EscapeJsonText(inPlace), escaped);
    QCOMPARE(inPlace, escaped);
}

QTEST_GUILESS_MAIN(tst_EscapeJsonText)
#include "tst_EscapeJsonText.moc"
