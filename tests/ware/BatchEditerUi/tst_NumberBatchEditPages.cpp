/*
 * Tests the price, stock and size pages by clicking and typing, then reads back the enabled
 * controls, the accepted text, the refusals and the result of GetModifiedValue. Price and stock
 * have one radio button for a new value and one for a formula; the chosen mode decides which edits
 * are enabled and which text counts. A test therefore clicks the radio button before it types into
 * that mode's edit. Size has no modes and returns its four numbers as one string list.
 */
#include "WarePlugin/BatchEditerUi/PriceBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/SizeBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/StockBatchEditPage.h"
#include "support/NamedChild.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QtTest>

using namespace Zentrova::ware;
using Zentrova::test::ClickOnLeft;
using Zentrova::test::NamedChild;

namespace {

QLineEdit *Edit(const QWidget &page, const char *name)
{
    return NamedChild<QLineEdit>(page, name);
}

// Types key by key so that the edit's validator judges each keystroke and drops those that cannot
// lead to a valid text; setText would bypass it. The return value is what survived, so "05" in the
// stock edit comes back as "0".
QString Typed(QLineEdit *edit, const QString &keys)
{
    edit->clear();
    QTest::keyClicks(edit, keys);
    return edit->text();
}

// Returns the enabled names in the order they were passed in, so results can be compared with
// literal lists. isEnabled is also false when a parent is disabled. Each name has to belong to a
// widget of the page.
QStringList Enabled(const QWidget &page, const QStringList &names)
{
    QStringList enabled;
    for (const QString &name : names) {
        if (page.findChild<QWidget *>(name)->isEnabled())
            enabled << name;
    }
    return enabled;
}

// Expected lists in the price tests follow this order, because Enabled preserves it.
const QStringList kPriceControls{"PriceEdit", "comboBox", "FormulaEdit", "groupBox_2",
                                 "CarryRadioBtn", "RoundRadioBtn", "IntRadioBtn"};

} // namespace

class tst_NumberBatchEditPages : public QObject
{
    Q_OBJECT

private slots:
    void priceStartsWithTheNewPrice();
    void priceFieldsAcceptTheirForms_data();
    void priceFieldsAcceptTheirForms();
    void priceModesSwitchAndKeepTheirTexts();
    void priceFormulaAppliesTheChosenRounding();
    void priceRefusesALonePoint();
    void disabledPriceComesBackInItsMode();
    void stockFieldsRefuseLeadingZeros();
    void stockModesSwitchAndCompute();
    void sizeGivesTheFormsValues();
};

void tst_NumberBatchEditPages::priceStartsWithTheNewPrice()
{
    PriceBatchEditPage page;
    // The mode button and the rounding button are checked at the same time, so the two sets must
    // stay in separate exclusive groups.
    QVERIFY(NamedChild<QRadioButton>(page, "NewRadioBtn")->isChecked());
    QVERIFY(NamedChild<QRadioButton>(page, "RoundRadioBtn")->isChecked());
    QCOMPARE(Enabled(page, kPriceControls), QStringList({"PriceEdit"}));
    auto *operations = NamedChild<QComboBox>(page, "comboBox");
    // Other tests choose an operation by index, so its position matters: index 2 multiplies and
    // index 3 divides.
    QCOMPARE(operations->count(), 4);
    QCOMPARE(operations->itemText(3), QStringLiteral("除"));
}

void tst_NumberBatchEditPages::priceFieldsAcceptTheirForms_data()
{
    // "text" is what remains after typing, and "complete" is hasAcceptableInput. The two differ
    // because a validator lets an unfinished text stand: "12" stays in the price edit but is not
    // complete without its decimals.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("complete");

    QTest::newRow("whole price") << "PriceEdit" << "12.00" << "12.00" << true;
    QTest::newRow("nine digits") << "PriceEdit" << "123456789.00" << "123456789.00" << true;
    // The tenth digit is dropped, and the nine left are incomplete because ".00" is missing.
    QTest::newRow("ten digits") << "PriceEdit" << "1234567890" << "123456789" << false;
    QTest::newRow("price without decimals") << "PriceEdit" << "12" << "12" << false;
    // After "12." the 5 is refused and the following 0 is accepted, which leaves "12.0", one zero
    // short of a complete price.
    QTest::newRow("cents in a price") << "PriceEdit" << "12.50" << "12.0" << false;
    QTest::newRow("letters") << "PriceEdit" << "a1b" << "1" << false;
    QTest::newRow("amount") << "FormulaEdit" << "1.10" << "1.10" << true;
    // The amount may lack its whole part and takes up to two decimals, so the next row loses its
    // third one.
    QTest::newRow("amount without whole part") << "FormulaEdit" << ".05" << ".05" << true;
    QTest::newRow("three decimals") << "FormulaEdit" << "1.123" << "1.12" << true;
    QTest::newRow("lone point") << "FormulaEdit" << "." << "." << false;
}

void tst_NumberBatchEditPages::priceFieldsAcceptTheirForms()
{
    QFETCH(QString, field);
    QFETCH(QString, keys);
    QFETCH(QString, text);
    QFETCH(bool, complete);

    PriceBatchEditPage page;
    page.show();
    // The formula edit is disabled in the initial mode and would ignore the keys, so the matching
    // mode is chosen first.
    ClickOnLeft(NamedChild<QRadioButton>(page, field == "PriceEdit" ? "NewRadioBtn" : "FormulaRadioBtn"));
    // The temporary byte array lives until the end of the full expression, which keeps the pointer
    // valid throughout the call.
    QLineEdit *edit = Edit(page, field.toLatin1().constData());
    QCOMPARE(Typed(edit, keys), text);
    QCOMPARE(edit->hasAcceptableInput(), complete);
}

void tst_NumberBatchEditPages::priceModesSwitchAndKeepTheirTexts()
{
    PriceBatchEditPage page;
    page.show();
    QSignalSpy changed(&page, &WareBatchEditPage::ChangedSignals);
    QTest::keyClicks(Edit(page, "PriceEdit"), "8");
    ClickOnLeft(NamedChild<QRadioButton>(page, "FormulaRadioBtn"));
    QCOMPARE(Enabled(page, kPriceControls),
             QStringList({"comboBox", "FormulaEdit", "groupBox_2", "CarryRadioBtn", "RoundRadioBtn", "IntRadioBtn"}));
    QTest::keyClicks(Edit(page, "FormulaEdit"), "2");
    ClickOnLeft(NamedChild<QRadioButton>(page, "NewRadioBtn"));

    QCOMPARE(Enabled(page, kPriceControls).first(), QStringLiteral("PriceEdit"));
    QVERIFY(!Edit(page, "FormulaEdit")->isEnabled());
    QCOMPARE(Edit(page, "PriceEdit")->text(), QStringLiteral("8"));
    QCOMPARE(Edit(page, "FormulaEdit")->text(), QStringLiteral("2"));
    // One report for each of the four actions: the key 8, the switch to formula, the key 2 and the
    // switch back.
    QCOMPARE(changed.size(), 4);
    for (const QList<QVariant> &signal : changed)
        QCOMPARE(signal.at(0).toBool(), true);
    // The mode alone selects the source: the old price 3 and the formula's 2 play no part. The
    // value is computed although "8" is not yet a complete price for the validator.
    QCOMPARE(page.GetModifiedValue(3.0).toDouble(), 8.0);
}

void tst_NumberBatchEditPages::priceFormulaAppliesTheChosenRounding()
{
    PriceBatchEditPage page;
    page.show();
    ClickOnLeft(NamedChild<QRadioButton>(page, "FormulaRadioBtn"));
    NamedChild<QComboBox>(page, "comboBox")->setCurrentIndex(2);
    QTest::keyClicks(Edit(page, "FormulaEdit"), "1.10");
    // 100 times 1.10 in binary floating point comes out slightly above 110, so a plain round-up
    // would give 111. All three roundings must give exactly 110.
    for (const char *rounding : {"CarryRadioBtn", "RoundRadioBtn", "IntRadioBtn"}) {
        ClickOnLeft(NamedChild<QRadioButton>(page, rounding));
        QCOMPARE(page.GetModifiedValue(100.0).toDouble(), 110.0);
    }
    NamedChild<QComboBox>(page, "comboBox")->setCurrentIndex(3);
    Typed(Edit(page, "FormulaEdit"), "2.00");
    // The loop left IntRadioBtn chosen, so 5 / 2.00 = 2.5 is cut to 2. With CarryRadioBtn the same
    // 2.5 goes up to 3.
    QCOMPARE(page.GetModifiedValue(5.0).toDouble(), 2.0);
    ClickOnLeft(NamedChild<QRadioButton>(page, "CarryRadioBtn"));
    QCOMPARE(page.GetModifiedValue(5.0).toDouble(), 3.0);
}

void tst_NumberBatchEditPages::priceRefusesALonePoint()
{
    PriceBatchEditPage page;
    page.show();
    ClickOnLeft(NamedChild<QRadioButton>(page, "FormulaRadioBtn"));
    // The validator lets a lone point stand as the start of ".05", so CheckInput has to catch it.
    // The check leaves the text as typed.
    QTest::keyClicks(Edit(page, "FormulaEdit"), ".");
    QString errorMsg;
    QVERIFY(!page.CheckInput(errorMsg));
    QCOMPARE(errorMsg, QStringLiteral("提示：请输入计算数值！"));
    QCOMPARE(Edit(page, "FormulaEdit")->text(), QStringLiteral("."));

    // After the switch the message concerns the empty price edit, not the point still held by the
    // formula edit: only the chosen mode is checked.
    ClickOnLeft(NamedChild<QRadioButton>(page, "NewRadioBtn"));
    QVERIFY(!page.CheckInput(errorMsg));
    QCOMPARE(errorMsg, QStringLiteral("提示：请输入新价格！"));
    // "0.00" has the right form, so it gets past the missing-input message and fails the separate
    // rule that a price must be above zero.
    QTest::keyClicks(Edit(page, "PriceEdit"), "0.00");
    QVERIFY(!page.CheckInput(errorMsg));
    QCOMPARE(errorMsg, QStringLiteral("提示：新价格必须大于0！"));
    // GetModifiedValue does not repeat the check and returns the refused 0, so a caller must run
    // CheckInput first.
    QCOMPARE(page.GetModifiedValue(9.0).toDouble(), 0.0);
}

void tst_NumberBatchEditPages::disabledPriceComesBackInItsMode()
{
    PriceBatchEditPage page;
    page.show();
    ClickOnLeft(NamedChild<QRadioButton>(page, "FormulaRadioBtn"));
    ClickOnLeft(NamedChild<QRadioButton>(page, "IntRadioBtn"));
    const QStringList before = Enabled(page, kPriceControls);

    page.SetPageEnabled(false);
    // groupBox_2 stays enabled while the three rounding buttons are disabled, so the group's own
    // state says nothing about them.
    QCOMPARE(Enabled(page, kPriceControls), QStringList({"groupBox_2"}));
    QVERIFY(!NamedChild<QRadioButton>(page, "NewRadioBtn")->isEnabled());
    // Clicks on disabled buttons must change neither mode nor rounding; otherwise the page would
    // come back in a different state from the one saved in "before".
    ClickOnLeft(NamedChild<QRadioButton>(page, "NewRadioBtn"));
    ClickOnLeft(NamedChild<QRadioButton>(page, "CarryRadioBtn"));
    QVERIFY(NamedChild<QRadioButton>(page, "FormulaRadioBtn")->isChecked());
    QVERIFY(NamedChild<QRadioButton>(page, "IntRadioBtn")->isChecked());

    page.SetPageEnabled(true);
    QCOMPARE(Enabled(page, kPriceControls), before);
    QVERIFY(NamedChild<QRadioButton>(page, "NewRadioBtn")->isEnabled());
}

void tst_NumberBatchEditPages::stockFieldsRefuseLeadingZeros()
{
    StockBatchEditPage page;
    page.show();
    // Nothing may follow a leading zero, so the 5 is dropped; "007" further down shrinks to "0" in
    // the same way. The edit holds at most nine digits.
    QCOMPARE(Typed(Edit(page, "NewStockEdit"), "05"), QStringLiteral("0"));
    QCOMPARE(Typed(Edit(page, "NewStockEdit"), "1234567890"), QStringLiteral("123456789"));
    QCOMPARE(page.GetModifiedValue(qint64(4)).toLongLong(), qint64(123456789));
    // Zero is a legitimate new stock, unlike a new price.
    Typed(Edit(page, "NewStockEdit"), "0");
    QCOMPARE(page.GetModifiedValue(qint64(4)).toLongLong(), qint64(0));
    ClickOnLeft(NamedChild<QRadioButton>(page, "FormulaRadioBtn"));
    QCOMPARE(Typed(Edit(page, "FormulaEdit"), "007"), QStringLiteral("0"));
}

void tst_NumberBatchEditPages::stockModesSwitchAndCompute()
{
    StockBatchEditPage page;
    page.show();
    const QStringList controls{"NewStockEdit", "comboBox", "FormulaEdit"};
    QCOMPARE(Enabled(page, controls), QStringList({"NewStockEdit"}));
    QString errorMsg;
    QVERIFY(!page.CheckInput(errorMsg));
    QCOMPARE(errorMsg, QStringLiteral("提示：请输入新库存！"));

    ClickOnLeft(NamedChild<QRadioButton>(page, "FormulaRadioBtn"));
    QCOMPARE(Enabled(page, controls), QStringList({"comboBox", "FormulaEdit"}));
    QVERIFY(!page.CheckInput(errorMsg));
    QCOMPARE(errorMsg, QStringLiteral("提示：请输入计算数值！"));
    NamedChild<QComboBox>(page, "comboBox")->setCurrentIndex(1);
    QTest::keyClicks(Edit(page, "FormulaEdit"), "5");
    // With operation 1 and the operand 5, a stock of 3 stops at 0 instead of going negative. With
    // operation 0, a stock of 999999999 stays at that figure, the largest the nine-digit edit can
    // hold.
    QCOMPARE(page.GetModifiedValue(qint64(3)).toLongLong(), qint64(0));
    NamedChild<QComboBox>(page, "comboBox")->setCurrentIndex(0);
    QCOMPARE(page.GetModifiedValue(qint64(999999999)).toLongLong(), qint64(999999999));

    page.SetPageEnabled(false);
    QVERIFY(Enabled(page, controls).isEmpty());
    page.SetPageEnabled(true);
    // Enabling restores the controls of the mode chosen before, not every edit of the page.
    QCOMPARE(Enabled(page, controls), QStringList({"comboBox", "FormulaEdit"}));
    ClickOnLeft(NamedChild<QRadioButton>(page, "NewRadioBtn"));
    QCOMPARE(Enabled(page, controls), QStringList({"NewStockEdit"}));
    QCOMPARE(Edit(page, "FormulaEdit")->text(), QStringLiteral("5"));
}

void tst_NumberBatchEditPages::sizeGivesTheFormsValues()
{
    SizeBatchEditPage page;
    QSignalSpy changed(&page, &WareBatchEditPage::ChangedSignals);
    // The marker shows that a successful CheckInput leaves the message alone. Even four zeros are
    // accepted.
    QString errorMsg = QStringLiteral("untouched");
    QVERIFY(page.CheckInput(errorMsg));
    QCOMPARE(errorMsg, QStringLiteral("untouched"));
    // The size does not depend on an old value, so an invalid QVariant is enough as the argument.
    QCOMPARE(page.GetModifiedValue(QVariant()).toStringList(), QStringList({"0", "0", "0", "0"}));

    NamedChild<QSpinBox>(page, "lengthSpinBox")->setValue(1000000);
    NamedChild<QSpinBox>(page, "heightSpinBox")->setValue(12);
    NamedChild<QDoubleSpinBox>(page, "weightSpinBox")->setValue(1.5);
    // The length of 1000000 is capped at the spin box maximum of 99999. The second number was not
    // set and stays 0.
    QCOMPARE(page.GetModifiedValue(QVariant()).toStringList(), QStringList({"99999", "0", "12", "1.5"}));
    NamedChild<QDoubleSpinBox>(page, "weightSpinBox")->setValue(5000);
    QCOMPARE(page.GetModifiedValue(QVariant()).toStringList().last(), QStringLiteral("999.99"));
    // Each setValue call gives one report, and so do the two that were capped, because the stored
    // value still changed.
    QCOMPARE(changed.size(), 4);
    QCOMPARE(changed.last().at(0).toBool(), true);

    page.SetPageEnabled(false);
    // Searching for the common base class catches both QSpinBox and QDoubleSpinBox.
    for (const QAbstractSpinBox *spinBox : page.findChildren<QAbstractSpinBox *>())
        QVERIFY(!spinBox->isEnabled());
    page.SetPageEnabled(true);
    for (const QAbstractSpinBox *spinBox : page.findChildren<QAbstractSpinBox *>())
        QVERIFY(spinBox->isEnabled());
}

QTEST_MAIN(tst_NumberBatchEditPages)
#include "tst_NumberBatchEditPages.moc"
