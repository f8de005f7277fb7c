/*
 * Checks which characters RemoveControlChars strips from a text, by comparing its result with the
 * expected string of each data row.
 */
#include "common/utils/ControlChars.h"

#include <QtTest>

using Zentrova::utils::RemoveControlChars;

class tst_ControlChars : public QObject
{
    Q_OBJECT

private slots:
    void removesLineAndPageControls_data();
    void removesLineAndPageControls();
};

void tst_ControlChars::removesLineAndPageControls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("plain") << QStringLiteral("纯棉 T恤 L") << QStringLiteral("纯棉 T恤 L");
    // The five characters \v, \f, \r, \t and \n vanish without a space in their place, so
    // neighbouring letters join up.
    QTest::newRow("every kind") << QStringLiteral("a\vb\fc\rd\te\nf") << QStringLiteral("abcdef");
    QTest::newRow("runs and ends") << QStringLiteral("\r\n标题\t\t\n") << QStringLiteral("标题");
    // Octal 001 and 033 are control characters too, but must pass through unchanged.
    QTest::newRow("other controls stay") << QStringLiteral("a\001b\033") << QStringLiteral("a\001b\033");
}

void tst_ControlChars::removesLineAndPageControls()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(RemoveControlChars(text), expected);
}

QTEST_GUILESS_MAIN(tst_ControlChars)
#include "tst_ControlChars.moc"
