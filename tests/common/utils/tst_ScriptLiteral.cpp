/*
 * Checks that JsStringLiteral() turns a text into a double-quoted JavaScript literal, with the
 * characters that could end the string or break its line escaped.
 */
#include "common/utils/ScriptLiteral.h"

#include <QtTest>

using Zentrova::utils::JsStringLiteral;

class tst_ScriptLiteral : public QObject
{
    Q_OBJECT

private slots:
    void valuesStayData_data();
    void valuesStayData();
};

void tst_ScriptLiteral::valuesStayData_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("literal");
    QTest::newRow("plain") << QStringLiteral("宋体") << QStringLiteral("\"宋体\"");
    QTest::newRow("quote") << QStringLiteral("A\"B") << QStringLiteral("\"A\\\"B\"");
    QTest::newRow("backslash") << QStringLiteral("a\\b") << QStringLiteral("\"a\\\\b\"");
    QTest::newRow("newline") << QStringLiteral("a\nb") << QStringLiteral("\"a\\nb\"");
    QTest::newRow("line separators") << QStringLiteral("a\u2028b\u2029") << QStringLiteral("\"a\\u2028b\\u2029\"");
    QTest::newRow("markup") << QStringLiteral("<img src=\"x\">") << QStringLiteral("\"<img src=\\\"x\\\">\"");
}

void tst_ScriptLiteral::valuesStayData()
{
    QFETCH(QString, text);
    QFETCH(QString, literal);
    QCOMPARE(JsStringLiteral(text), literal);
}

QTEST_GUILESS_MAIN(tst_ScriptLiteral)
#include "tst_ScriptLiteral.moc"
