/*
 * Checks which texts StringToDouble accepts as a decimal number, what it returns for the rest, and
 * that the application's default locale has no influence. A refused text gives 0.0 with the flag
 * set to false; the flag is optional.
 */
#include "WarePlugin/core/StringToDouble.h"

#include <QLocale>
#include <QtTest>

using Zentrova::ware::StringToDouble;

class tst_StringToDouble : public QObject
{
    Q_OBJECT

private slots:
    void readsDecimalText_data();
    void readsDecimalText();
    void readsThePointWhateverTheLocale();
};

void tst_StringToDouble::readsDecimalText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("ok");

    // Empty text counts as a valid zero, unlike the lone point further down.
    QTest::newRow("empty") << "" << 0.0 << true;
    QTest::newRow("whole") << "12" << 12.0 << true;
    QTest::newRow("hundredths") << "12.34" << 12.34 << true;
    QTest::newRow("no whole part") << ".5" << 0.5 << true;
    QTest::newRow("no fraction") << "5." << 5.0 << true;
    QTest::newRow("negative") << "-2.5" << -2.5 << true;
    QTest::newRow("exponent") << "1e+06" << 1e6 << true;
    QTest::newRow("blanks around") << " 7 " << 7.0 << true;
    QTest::newRow("lone point") << "." << 0.0 << false;
    // A comma is refused in any role, so "1,5" becomes neither 15 nor 1.5.
    QTest::newRow("group separator") << "1,5" << 0.0 << false;
    QTest::newRow("comma decimal") << "1,50" << 0.0 << false;
    QTest::newRow("letters after") << "12abc" << 0.0 << false;
    QTest::newRow("blank inside") << "1 000" << 0.0 << false;
    QTest::newRow("not a number") << "nan" << 0.0 << false;
    QTest::newRow("infinite") << "inf" << 0.0 << false;
    QTest::newRow("full-width digits") << "１２" << 0.0 << false;
}

void tst_StringToDouble::readsDecimalText()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, ok);

    // Starts as the opposite of the expected flag, so the test fails if the function does not set
    // it.
    bool read = !ok;
    QCOMPARE(StringToDouble(text, &read), value);
    QCOMPARE(read, ok);
    QCOMPARE(StringToDouble(text), value);
}

void tst_StringToDouble::readsThePointWhateverTheLocale()
{
    const QLocale before;
    // In German the point separates groups and the comma marks decimals, so reading by locale
    // would go wrong here.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    bool ok = false;
    const double value = StringToDouble(QStringLiteral("2.50"), &ok);
    // Restored before the checks, because a failing QVERIFY returns at once and would leave later
    // tests with the German locale.
    QLocale::setDefault(before);
    QVERIFY(ok);
    QCOMPARE(value, 2.5);
}

QTEST_GUILESS_MAIN(tst_StringToDouble)
#include "tst_StringToDouble.moc"
