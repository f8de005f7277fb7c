/*
 * Pins down the arithmetic and input checks behind batch edits of price, stock and size. Small
 * builders fill the input structures either for a typed value or for a formula on the current
 * value. The tables then run them through Apply for the resulting number and through Check for the
 * message. Price results are compared under three roundings, stock results against the range 0 to
 * 999999999.
 */
#include "WarePlugin/BatchEditer/PriceEditRule.h"
#include "WarePlugin/BatchEditer/SizeEditRule.h"
#include "WarePlugin/BatchEditer/StockEditRule.h"

#include <QtTest>

#include <limits>

// QTest::addColumn and QFETCH carry these structures through the meta-type system, so they have to
// be declared before the tables use them.
Q_DECLARE_METATYPE(Zentrova::ware::PriceEditInput)
Q_DECLARE_METATYPE(Zentrova::ware::StockEditInput)

using namespace Zentrova::ware;

namespace {

// Clearing newPrice selects the calculation. priceText stays at its default, since the formula
// does not read it.
PriceEditInput Formula(PriceEditInput::Operation operation, const QString &amount, PriceEditInput::Rounding rounding)
{
    PriceEditInput input;
    input.newPrice = false;
    input.operation = operation;
    input.amountText = amount;
    input.rounding = rounding;
    return input;
}

// Leaves newPrice at its default, which has to select the typed price for the tests using this
// builder to hold.
PriceEditInput NewPrice(const QString &text)
{
    PriceEditInput input;
    input.priceText = text;
    return input;
}

StockEditInput StockFormula(StockEditInput::Operation operation, const QString &amount)
{
    StockEditInput input;
    input.newStock = false;
    input.operation = operation;
    input.amountText = amount;
    return input;
}

} // namespace

class tst_NumberEditRules : public QObject
{
    Q_OBJECT

private slots:
    void priceFormulaRoundsTheExactResult_data();
    void priceFormulaRoundsTheExactResult();
    void newPriceIsTakenAsTyped_data();
    void newPriceIsTakenAsTyped();
    void priceRefusesFieldsWithoutANumber_data();
    void priceRefusesFieldsWithoutANumber();
    void formulaStaysExactForTheLargestInputs();
    void stockStaysWithinItsRange_data();
    void stockStaysWithinItsRange();
    void stockRefusesEmptyFields();
    void sizeGivesFourTexts();
};

void tst_NumberEditRules::priceFormulaRoundsTheExactResult_data()
{
    QTest::addColumn<QVariant>("current");
    // The operation travels as an int because its enum is not declared as a meta-type here; the
    // test body casts it back.
    QTest::addColumn<int>("operation");
    QTest::addColumn<QString>("amount");
    // One row holds the expected result of the same calculation for each of the three roundings,
    // to whole units.
    QTest::addColumn<double>("halfUp");
    QTest::addColumn<double>("carry");
    QTest::addColumn<double>("truncate");

    // 5 / 2 is 2.5, so half-up and carry give 3 and truncate gives 2.
    QTest::newRow("5 / 2") << QVariant(5.0) << int(PriceEditInput::Divide) << "2.00" << 3.0 << 3.0 << 2.0;
    // 2.4 shows where half-up and carry part: the first goes down to 2, the second takes any
    // remainder up to 3.
    QTest::newRow("2.4 + 0") << QVariant(2.4) << int(PriceEditInput::Add) << "0.00" << 2.0 << 3.0 << 2.0;
    // In doubles 100 * 1.1 comes out slightly above 110, which carry would lift to 111. The
    // expected 110 therefore needs exact arithmetic.
    QTest::newRow("100 * 1.10") << QVariant(100.0) << int(PriceEditInput::Multiply) << "1.10" << 110.0 << 110.0 << 110.0;
    // The result would be -5, but a price does not drop below 0.
    QTest::newRow("5 - 10") << QVariant(5.0) << int(PriceEditInput::Subtract) << "10.00" << 0.0 << 0.0 << 0.0;
    // Dividing by zero gives 0 under every rounding; the old price of 88 is not kept.
    QTest::newRow("divided by 0") << QVariant(88.0) << int(PriceEditInput::Divide) << "0.00" << 0.0 << 0.0 << 0.0;
    QTest::newRow("half exactly") << QVariant(0.5) << int(PriceEditInput::Multiply) << "1.00" << 1.0 << 1.0 << 0.0;
    QTest::newRow("just under half") << QVariant(0.49) << int(PriceEditInput::Multiply) << "1.00" << 0.0 << 1.0
                                     << 0.0;
    QTest::newRow("a third") << QVariant(10.0) << int(PriceEditInput::Divide) << "3.00" << 3.0 << 4.0 << 3.0;
    // Prices may also arrive as whole numbers or, in the next row, as text. 7 * 1.5 is 10.5,
    // giving 11, 11 and 10.
    QTest::newRow("whole SKU price") << QVariant(qint64(7)) << int(PriceEditInput::Multiply) << "1.50" << 11.0 << 11.0
                                     << 10.0;
    QTest::newRow("price as text") << QVariant(QStringLiteral("12.34")) << int(PriceEditInput::Add) << "0.16" << 13.0
                                   << 13.0 << 12.0;
    QTest::newRow("amount typed without decimals") << QVariant(3.0) << int(PriceEditInput::Add) << "2" << 5.0 << 5.0
                                                   << 5.0;
}

void tst_NumberEditRules::priceFormulaRoundsTheExactResult()
{
    QFETCH(QVariant, current);
    QFETCH(int, operation);
    QFETCH(QString, amount);
    QFETCH(double, halfUp);
    QFETCH(double, carry);
    QFETCH(double, truncate);

    const auto op = PriceEditInput::Operation(operation);
    QCOMPARE(PriceEditRule::Apply(Formula(op, amount, PriceEditInput::RoundHalfUp), current), halfUp);
    QCOMPARE(PriceEditRule::Apply(Formula(op, amount, PriceEditInput::Carry), current), carry);
    QCOMPARE(PriceEditRule::Apply(Formula(op, amount, PriceEditInput::Truncate), current), truncate);
}

void tst_NumberEditRules::newPriceIsTakenAsTyped_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("price");

    QTest::newRow("without decimals") << "12" << 12.0;
    QTest::newRow("zero") << "0.00" << 0.0;
    QTest::newRow("nine digits") << "999999999.00" << 999999999.0;
}

void tst_NumberEditRules::newPriceIsTakenAsTyped()
{
    QFETCH(QString, text);
    QFETCH(double, price);

    // The current price of 50 must have no influence on a typed price.
    QCOMPARE(PriceEditRule::Apply(NewPrice(text), QVariant(50.0)), price);
}

void tst_NumberEditRules::priceRefusesFieldsWithoutANumber_data()
{
    QTest::addColumn<PriceEditInput>("input");
    QTest::addColumn<QString>("message");

    QTest::newRow("new price") << NewPrice("12") << "";
    QTest::newRow("empty new price") << NewPrice("") << "提示：请输入新价格！";
    QTest::newRow("lone point as new price") << NewPrice(".") << "提示：请输入新价格！";
    // Check refuses a new price of 0, although Apply converts the same text to 0.0 without
    // complaint.
    QTest::newRow("new price 0") << NewPrice("0.00") << "提示：新价格必须大于0！";
    PriceEditInput amount = Formula(PriceEditInput::Add, "5.1", PriceEditInput::Carry);
    // The lone point would be refused as a new price, but in formula mode only the amount is
    // checked, and 5.1 with a single decimal is enough.
    amount.priceText = ".";
    QTest::newRow("amount half typed") << amount << "";
    QTest::newRow("empty amount") << Formula(PriceEditInput::Add, "", PriceEditInput::Carry) << "提示：请输入计算数值！";
    QTest::newRow("lone point as amount") << Formula(PriceEditInput::Add, ".", PriceEditInput::Carry)
                                          << "提示：请输入计算数值！";
}

void tst_NumberEditRules::priceRefusesFieldsWithoutANumber()
{
    QFETCH(PriceEditInput, input);
    QFETCH(QString, message);

    QString errorMsg;
    // An empty message in the table stands for accepted input, so the verdict is derived from it.
    // errorMsg starts empty, which also shows that Check writes nothing on success.
    QCOMPARE(PriceEditRule::Check(input, errorMsg), message.isEmpty());
    QCOMPARE(errorMsg, message);
}

void tst_NumberEditRules::formulaStaysExactForTheLargestInputs()
{
    // Operands are in hundredths, so this is 999999999.99, while Formula returns whole units. The
    // product of the two raw operands is about 10^22 and exceeds a qint64, yet the truncated
    // result of 999999999980000000 still fits.
    const qint64 largest = Q_INT64_C(99999999999);
    QCOMPARE(PriceEditRule::Formula(largest, largest, PriceEditInput::Multiply, PriceEditInput::Truncate),
             Q_INT64_C(999999999980000000));
    // An operand of 1 means 0.01, so dividing by it multiplies the price by 100: 999999999.99
    // becomes 99999999999.
    QCOMPARE(PriceEditRule::Formula(largest, 1, PriceEditInput::Divide, PriceEditInput::Truncate), largest);
    // A double holds 999999999.99 only approximately, so the conversion has to land on the nearest
    // hundredth.
    QCOMPARE(PriceEditRule::ToHundredths(QVariant(999999999.99)), largest);
}

void tst_NumberEditRules::stockStaysWithinItsRange_data()
{
    QTest::addColumn<StockEditInput>("input");
    QTest::addColumn<QVariant>("current");
    QTest::addColumn<qint64>("stock");

    StockEditInput newStock;
    newStock.stockText = "0";
    QTest::newRow("new stock 0") << newStock << QVariant(qint64(8)) << qint64(0);
    // The row above already holds its own copy of the input, so the variable can be changed and
    // used again.
    newStock.stockText = "42";
    QTest::newRow("new stock") << newStock << QVariant(qint64(8)) << qint64(42);
    // 3 - 5 stops at 0, and the next row stops at the upper limit of 999999999.
    QTest::newRow("3 - 5") << StockFormula(StockEditInput::Subtract, "5") << QVariant(qint64(3)) << qint64(0);
    QTest::newRow("999999999 + 1") << StockFormula(StockEditInput::Add, "1") << QVariant(qint64(999999999))
                                   << qint64(999999999);
    QTest::newRow("10 + 5") << StockFormula(StockEditInput::Add, "5") << QVariant(qint64(10)) << qint64(15);
    QTest::newRow("shown text") << StockFormula(StockEditInput::Subtract, "2") << QVariant(QStringLiteral("7"))
                                << qint64(5);
    // Adding to the largest qint64 would overflow, so the limit has to take effect without first
    // forming that sum.
    QTest::newRow("largest stored stock") << StockFormula(StockEditInput::Add, "999999999")
                                          << QVariant(std::numeric_limits<qint64>::max()) << qint64(999999999);
}

void tst_NumberEditRules::stockStaysWithinItsRange()
{
    QFETCH(StockEditInput, input);
    QFETCH(QVariant, current);
    QFETCH(qint64, stock);

    QCOMPARE(StockEditRule::Apply(input, current), stock);
}

void tst_NumberEditRules::stockRefusesEmptyFields()
{
    QString errorMsg;
    QVERIFY(!StockEditRule::Check(StockEditInput(), errorMsg));
    QCOMPARE(errorMsg, QStringLiteral("提示：请输入新库存！"));
    QVERIFY(!StockEditRule::Check(StockFormula(StockEditInput::Add, ""), errorMsg));
    QCOMPARE(errorMsg, QStringLiteral("提示：请输入计算数值！"));
    // The refusals above left their text here; without clearing it the last line could not show
    // that an accepted input adds none.
    errorMsg.clear();
    // An amount of 0 is a number and passes; only the empty field is refused.
    QVERIFY(StockEditRule::Check(StockFormula(StockEditInput::Add, "0"), errorMsg));
    QVERIFY(errorMsg.isEmpty());
}

void tst_NumberEditRules::sizeGivesFourTexts()
{
    // The three sides and then the weight become text without padding or trailing zeros, and a 0
    // stays "0" instead of turning empty.
    QCOMPARE(SizeEditRule::Value(10, 20, 30, 1.5), QStringList({"10", "20", "30", "1.5"}));
    QCOMPARE(SizeEditRule::Value(0, 0, 0, 2), QStringList({"0", "0", "0", "2"}));
    QCOMPARE(SizeEditRule::Value(SizeEditRule::kMaxSide, 1, 1, SizeEditRule::kMaxWeight),
             QStringList({"99999", "1", "1", "999.99"}));
}

QTEST_GUILESS_MAIN(tst_NumberEditRules)
#include "tst_NumberEditRules.moc"
