/*
 * Drives the advanced search form through a real dialog or on its own, and checks what a search
 * sends out and when the form refuses to send. A test fills child widgets found by object name,
 * clicks or presses Return, and reads the emitted WareQuery from a signal spy or builds one from
 * the form's fields. One request environment, with its fixture goods and categories, is set up
 * once and shared by the tests, while the dialog lives for one test. Replies to modal boxes are
 * queued before the click that opens them.
 */
#include "ware/WareRequestEnv.h"
#include "WarePlugin/widgets/AdvanceSearchWidget.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/QueryDateTimeEdit.h"
#include "support/CategoryFixture.h"
#include "support/FakeApiReply.h"
#include "support/GoodsFixture.h"
#include "support/ModalAnswers.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QValidator>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::core::ui::QueryDateTimeEdit;
using Zentrova::test::FakeApiReply;
using Zentrova::test::ModalAnswers;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::AdvanceSearchQuery;
using Zentrova::ware::AdvanceSearchWidget;
using Zentrova::ware::WareQuery;

namespace {

// Too big for 32 bits (the unsigned limit is 4294967295), so a category id that is cut to an int
// anywhere between picker, property and query shows up as a wrong value.
const qint64 kPhoneCategory = Q_INT64_C(5000000001);

// Searches the whole tree below the form, by type and object name together. The result is null
// when either does not match, and callers use it unchecked, so a renamed widget must be renamed
// here as well.
template <typename T>
T *Field(const QWidget *form, const char *name)
{
    return form->findChild<T *>(QLatin1String(name));
}

QLineEdit *Edit(const QWidget *form, const char *name)
{
    return Field<QLineEdit>(form, name);
}

// The click is delivered directly, so the slots connected to the button have run by the time this
// returns. If they open a modal box, the answer has to be queued beforehand.
void Click(const QWidget *form, const char *name)
{
    QTest::mouseClick(Field<QPushButton>(form, name), Qt::LeftButton);
}

// A day picked in the calendar, then its time of day set.
void Pick(QueryDateTimeEdit *field, const QDateTime &time)
{
    field->showDateTimeEdit(time.date());
    field->setDateTime(time);
}

// The day is fixed, so two results differ by time of day alone; At(9, 30) turns up in query values
// as 2024-03-05T09:30:00.
QDateTime At(int hour, int minute)
{
    return QDateTime(QDate(2024, 3, 5), QTime(hour, minute), Qt::UTC);
}

} // namespace

class tst_AdvanceSearchWidget : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot once before the tests, and init() and cleanup() around each test or
    // data row. Tests run in the order declared here, and a slot ending in _data supplies the rows
    // for the test it is named after.
    void initTestCase();
    void init();
    void cleanup();
    void formKeepsItsNamesAndItems();
    void validatorsHoldTheFieldsToTheirForms_data();
    void validatorsHoldTheFieldsToTheirForms();
    // First of the searches, so that no earlier report is still on its way.
    void searchEmitsOnceAndAcceptsTheDialog();
    void rangeErrorsKeepTheFormOpen_data();
    void rangeErrorsKeepTheFormOpen();
    void modelOneHasNoStockRow();
    void closeEmitsNothing();
    void returnSearchesOnlyWithTenDigits();
    void acceptedShopCategoryFillsFieldAndPair();
    void cancelledPickersKeepFieldAndProperty();
    void acceptedMarketCategoryFillsFieldAndCid();
    void clearButtonsEmptyTheFieldsAndZeroTheProperty();

private:
    void OpenDialog();
    // The dialog must have been opened first. The pointer is borrowed and is dead once m_dialog is
    // reset.
    AdvanceSearchWidget *Form() const { return m_dialog->Content(); }

    // Declared before the dialog because members are destroyed in reverse order, so the
    // environment outlives any form still using it.
    QScopedPointer<WareRequestEnv> m_env;
    QScopedPointer<BaseDialog<AdvanceSearchWidget>> m_dialog;
};

void tst_AdvanceSearchWidget::initTestCase()
{
    m_env.reset(new WareRequestEnv);
    QVERIFY(m_env->Start());
    // Prepares an empty JSON reply for the usage report that a successful search sends.
    m_env->Network().ServiceServer().On("zentrova.log.statistics", FakeApiReply::Json("{}"));
    QVERIFY(Zentrova::test::GoodsFixture::Write(10));
    QVERIFY(Zentrova::ware::CatsLoader::Instance()->ReloadSellerCats());
    // The second number of each later row repeats the first number of the row before it, which
    // gives the chain 1, 11, 5000000001. The market category picker test looks for the last name
    // in that chain.
    QVERIFY(Zentrova::test::CategoryFixture::WriteVenderCats(
        {{1, 0, 1, "数码", 1}, {11, 1, 2, "手机", 1}, {kPhoneCategory, 11, 3, "老人手机", 0}}));
    // Has to follow the write above, so that the loader reads the rows just stored.
    QVERIFY(Zentrova::ware::CatsLoader::Instance()->ReloadVenderCats());
}

void tst_AdvanceSearchWidget::init()
{
    // Returns to user 0 after modelOneHasNoStockRow, which switches to user 1. Without this, later
    // tests would get a form without stock validators.
    WareRequestEnv::SetUser(0);
    // Tests compare the number of recorded calls with exact values, so each starts from an empty
    // list.
    m_env->Network().ServiceServer().ClearCalls();
}

void tst_AdvanceSearchWidget::cleanup()
{
    // Runs after a failed test too, so no open dialog is carried into the next one.
    m_dialog.reset();
}

void tst_AdvanceSearchWidget::OpenDialog()
{
    m_dialog.reset(new BaseDialog<AdvanceSearchWidget>);
    m_dialog->show();
    // Focus and mouse checks need a window that is really on screen, so wait until it is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.data()));
}

void tst_AdvanceSearchWidget::formKeepsItsNamesAndItems()
{
    OpenDialog();
    QCOMPARE(Form()->objectName(), QStringLiteral("AdvanceSearchWidget"));
    QCOMPARE(Form()->windowTitle(), QStringLiteral("高级搜索"));
    QCOMPARE(Form()->size(), QSize(418, 390));
    QCOMPARE(Field<QPushButton>(Form(), "SearchBtn")->text(), QStringLiteral("查询"));
    QCOMPARE(Field<QPushButton>(Form(), "CancelBtn")->text(), QStringLiteral("关闭"));
    QCOMPARE(Field<QLabel>(Form(), "label_4")->text(), QStringLiteral("岚港分类"));
    QCOMPARE(Edit(Form(), "WareNameEdit")->maxLength(), 45);
    QCOMPARE(Edit(Form(), "ItemNumEdit")->maxLength(), 50);
    QVERIFY(Edit(Form(), "QxCategoryEdit")->isReadOnly());
    QVERIFY(Edit(Form(), "ShopCategoryEdit")->isReadOnly());
    QCOMPARE(Field<QPushButton>(Form(), "SelectShopCategoryBtn")->toolTip(), QStringLiteral("选择"));
    QCOMPARE(Field<QPushButton>(Form(), "ClearQxCategoryBtn")->text(), QStringLiteral("X"));
    const QComboBox *status = Field<QComboBox>(Form(), "WareStateComb");
    QCOMPARE(status->count(), 4);
    QCOMPARE(status->itemText(1), QStringLiteral("在售商品"));
    QCOMPARE(status->itemData(0).toInt(), -1);
    QCOMPARE(status->itemData(3).toInt(), 2);
    for (const char *name : {"OnLineTime1", "OnLineTime2"}) {
        QVERIFY(Field<QueryDateTimeEdit>(Form(), name)->IsBlank());
        QVERIFY(Field<QueryDateTimeEdit>(Form(), name)->calendarPopup());
    }
    // Holds for user 0, set in init(); modelOneHasNoStockRow covers the user for whom this row is
    // hidden.
    QVERIFY(!Field<QWidget>(Form(), "WareStockEdit1")->isHidden());
}

void tst_AdvanceSearchWidget::validatorsHoldTheFieldsToTheirForms_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("state");
    // States are kept as int because the data column is declared as int; the test casts the
    // validator's answer to match.
    const int ok = QValidator::Acceptable;
    const int partly = QValidator::Intermediate;
    const int refused = QValidator::Invalid;
    QTest::newRow("goods number of ten digits") << "WareIdEdit" << "1000000003" << ok;
    // Nine digits are unfinished rather than wrong. The validator must let them stand while
    // typing, yet they do not count as acceptable input when Return is pressed.
    QTest::newRow("goods number of nine digits") << "WareIdEdit" << "100000000" << partly;
    QTest::newRow("goods number with a letter") << "SKUIDEdit" << "10000000a" << refused;
    QTest::newRow("price with two decimals") << "QxPriceEdit1" << "999999999.99" << ok;
    // A lone point passes the validator, so the search itself has to cope with it;
    // searchEmitsOnceAndAcceptsTheDialog enters one as the lower price.
    QTest::newRow("price lone point") << "QxPriceEdit2" << "." << ok;
    QTest::newRow("price three decimals") << "QxPriceEdit1" << "1.234" << refused;
    QTest::newRow("price leading zero") << "QxPriceEdit1" << "01" << refused;
    // The limit is nine digits before the point: 999999999.99 passes above, and a tenth digit is
    // refused.
    QTest::newRow("price ten digits") << "QxPriceEdit1" << "1234567890" << refused;
    QTest::newRow("stock zero") << "WareStockEdit1" << "0" << ok;
    QTest::newRow("stock leading zero") << "WareStockEdit2" << "05" << refused;
    QTest::newRow("stock decimal") << "WareStockEdit2" << "5.5" << refused;
}

void tst_AdvanceSearchWidget::validatorsHoldTheFieldsToTheirForms()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(int, state);
    AdvanceSearchWidget form;
    const QValidator *validator = Edit(&form, field.toLatin1().constData())->validator();
    QVERIFY(validator);
    int position = 0;
    // The validator is asked directly, without typing. It takes text and position by reference and
    // may change them, so both are local variables.
    QCOMPARE(int(validator->validate(text, position)), state);
}

void tst_AdvanceSearchWidget::searchEmitsOnceAndAcceptsTheDialog()
{
    OpenDialog();
    Edit(Form(), "WareNameEdit")->setText(QStringLiteral(" T恤 "));
    Field<QComboBox>(Form(), "WareStateComb")->setCurrentIndex(1);
    Edit(Form(), "QxPriceEdit1")->setText(QStringLiteral("."));
    Edit(Form(), "QxPriceEdit2")->setText(QStringLiteral("20"));
    Edit(Form(), "WareStockEdit2")->setText(QStringLiteral("5"));
    Pick(Field<QueryDateTimeEdit>(Form(), "OnLineTime2"), At(9, 30));
    // The spy must exist before the click, since it records only signals emitted after its
    // creation.
    QSignalSpy spy(Form(), &AdvanceSearchWidget::AdvanceSearchSignal);
    Click(Form(), "SearchBtn");
    QCOMPARE(spy.count(), 1);
    // 1 is QDialog::Accepted; closeEmitsNothing expects 0, the rejected result.
    QCOMPARE(m_dialog->result(), 1);
    QVERIFY(!m_dialog->isVisible());
    const WareQuery query = spy.first().first().value<WareQuery>();
    QVERIFY(query.HasClassPlace());
    // Spaces around the name are trimmed before it is wrapped in percent signs. The upper price 20
    // is bound as 2000, a hundredfold, and appears twice. The lone point given as lower price adds
    // no value, and the upper stock 5 comes last.
    QCOMPARE(query.Values(), QVariantList({"%T恤%", 8, 520, "2024-03-05T09:30:00", 8, 520, 2000, 2000, 5}));

    auto &server = m_env->Network().ServiceServer();
    // The report reaches the server some time after the click, so wait for it before reading the
    // recorded calls.
    QVERIFY(server.WaitForCalls(1));
    const QVariantList items = server.Calls().first().ParamJsonObject().value(QStringLiteral("logStatistics")).toList();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().toMap().value(QStringLiteral("operationId")).toInt(), 208004);
    QCOMPARE(items.first().toMap().value(QStringLiteral("categoryId")).toInt(), 1);
    QCOMPARE(items.first().toMap().value(QStringLiteral("times")).toInt(), 1);
}

void tst_AdvanceSearchWidget::rangeErrorsKeepTheFormOpen_data()
{
    // range picks the pair of fields to fill: 0 for dates, 1 for price, 2 for stock. focus names
    // the start field of that pair, where the cursor should land after the message.
    QTest::addColumn<int>("range");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("end earlier on the same day") << 0 << "终止时间需大于开始时间" << "OnLineTime1";
    QTest::newRow("upper price below lower") << 1 << "终止价格需大于开始价格" << "QxPriceEdit1";
    QTest::newRow("upper stock below lower") << 2 << "终止库存需大于开始库存" << "WareStockEdit1";
}

void tst_AdvanceSearchWidget::rangeErrorsKeepTheFormOpen()
{
    QFETCH(int, range);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    OpenDialog();
    if (range == 0) {
        // Both ends fall on one day, 15:00 against 9:30, so a check that compared only dates would
        // let this through.
        Pick(Field<QueryDateTimeEdit>(Form(), "OnLineTime1"), At(15, 0));
        Pick(Field<QueryDateTimeEdit>(Form(), "OnLineTime2"), At(9, 30));
    } else {
        const char *from = range == 1 ? "QxPriceEdit1" : "WareStockEdit1";
        const char *to = range == 1 ? "QxPriceEdit2" : "WareStockEdit2";
        Edit(Form(), from)->setText(QStringLiteral("20"));
        Edit(Form(), to)->setText(QStringLiteral("10"));
    }
    // Puts the focus on an unrelated field first, so the later focus check passes only if the
    // refused search moved it.
    Edit(Form(), "WareNameEdit")->setFocus();
    QSignalSpy spy(Form(), &AdvanceSearchWidget::AdvanceSearchSignal);
    ModalAnswers answers;
    // Queued before the click because the message box holds up the click until it is answered.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Click(Form(), "SearchBtn");
    // Nothing left pending means the box did appear and was answered.
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('|').contains(message));
    QCOMPARE(spy.count(), 0);
    QVERIFY(m_dialog->isVisible());
    // A date field hands its focus on to its own line edit.
    const QWidget *start = Field<QWidget>(Form(), focus.toLatin1().constData());
    QVERIFY(Form()->focusWidget() == start || start->isAncestorOf(Form()->focusWidget()));
    QCOMPARE(m_env->Network().ServiceServer().Calls().size(), 0);
}

void tst_AdvanceSearchWidget::modelOneHasNoStockRow()
{
    // Must come before the form is built, as the user decides how the form is set up.
    WareRequestEnv::SetUser(1);
    AdvanceSearchWidget form;
    for (const char *name : {"label_11", "WareStockEdit1", "label_13", "WareStockEdit2"})
        QVERIFY2(Field<QWidget>(&form, name)->isHidden(), name);
    QVERIFY(!Edit(&form, "WareStockEdit1")->validator());
    // 9 to 3 would be refused as a stock range for user 0. Here the search still goes out and
    // carries no values, which shows that the hidden fields are ignored.
    Edit(&form, "WareStockEdit1")->setText(QStringLiteral("9"));
    Edit(&form, "WareStockEdit2")->setText(QStringLiteral("3"));
    QSignalSpy spy(&form, &AdvanceSearchWidget::AdvanceSearchSignal);
    form.OnSearch();
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<WareQuery>().Values(), QVariantList());
}

void tst_AdvanceSearchWidget::closeEmitsNothing()
{
    OpenDialog();
    // Leaves something to search for, so the silence after closing is not due to an empty form.
    Edit(Form(), "WareNameEdit")->setText(QStringLiteral("T恤"));
    QSignalSpy spy(Form(), &AdvanceSearchWidget::AdvanceSearchSignal);
    Click(Form(), "CancelBtn");
    QCOMPARE(spy.count(), 0);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), 0);
}

void tst_AdvanceSearchWidget::returnSearchesOnlyWithTenDigits()
{
    AdvanceSearchWidget form;
    QSignalSpy spy(&form, &AdvanceSearchWidget::AdvanceSearchSignal);
    for (const char *name : {"WareIdEdit", "SKUIDEdit"}) {
        QLineEdit *edit = Edit(&form, name);
        // The validator drops the x as it is typed, and the other ten characters make 1000000003.
        // Taking one off leaves nine digits, an unfinished input for which QLineEdit does not emit
        // returnPressed.
        QTest::keyClicks(edit, QStringLiteral("100000000x3"));
        QCOMPARE(edit->text(), QStringLiteral("1000000003"));
        edit->backspace();
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(spy.count(), 0);
    }
    // SKUIDEdit still holds nine digits from the loop, yet the search goes out: an unfinished
    // number blocks Return in its own field only. The name field then searches on Return as well,
    // even though it is empty.
    Edit(&form, "WareIdEdit")->setText(QStringLiteral("1000000003"));
    QTest::keyClick(Edit(&form, "WareIdEdit"), Qt::Key_Return);
    QCOMPARE(spy.count(), 1);
    QTest::keyClick(Edit(&form, "WareNameEdit"), Qt::Key_Return);
    QCOMPARE(spy.count(), 2);
}

void tst_AdvanceSearchWidget::acceptedShopCategoryFillsFieldAndPair()
{
    OpenDialog();
    ModalAnswers answers;
    // Runs while the picker is open. The search is recursive because 长裤 lies below 下装, and it
    // gives up before touching anything if the item is not in the tree.
    answers.Then([](QDialog *dialog) {
        auto *tree = dialog->findChild<QTreeWidget *>();
        const QList<QTreeWidgetItem *> found =
            tree ? tree->findItems(QStringLiteral("长裤"), Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem *>();
        if (found.isEmpty())
            return false;
        // This picker takes its choice from the tick box, unlike the market picker, where the
        // current item counts.
        found.first()->setCheckState(0, Qt::Checked);
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("m_OkBtn")), Qt::LeftButton);
        return true;
    });
    Click(Form(), "SelectShopCategoryBtn");
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(Edit(Form(), "ShopCategoryEdit")->text(), QStringLiteral("下装/长裤"));
    QCOMPARE(Edit(Form(), "ShopCategoryEdit")->property("shop_categorys").toString(), QStringLiteral("2-5"));
    // The pair 2-5 is wrapped in semicolons inside the pattern, so it cannot match within a longer
    // pair such as 12-5 or 2-51.
    QCOMPARE(AdvanceSearchQuery::Build(Form()->Fields()).Values(), QVariantList({"%;2-5;%"}));
}

void tst_AdvanceSearchWidget::cancelledPickersKeepFieldAndProperty()
{
    OpenDialog();
    Edit(Form(), "ShopCategoryEdit")->setText(QStringLiteral("上装/T恤"));
    // The text is only for display; the query is built from this property. Both are preset by hand
    // so that any change made by a cancelled picker would be seen.
    Edit(Form(), "ShopCategoryEdit")->setProperty("shop_categorys", QStringLiteral("1-3"));
    Edit(Form(), "QxCategoryEdit")->setText(QStringLiteral("旧分类"));
    Edit(Form(), "QxCategoryEdit")->setProperty("cid", Q_INT64_C(7));
    ModalAnswers answers;
    // One answer serves both pickers, so it looks for a tree of any name. It insists on a filled
    // tree before cancelling, which shows that a picker with categories was open.
    const ModalAnswers::Answer cancel = [](QDialog *dialog) {
        auto *tree = dialog->findChild<QTreeWidget *>();
        if (!tree || tree->topLevelItemCount() == 0)
            return false;
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("m_CancelBtn")), Qt::LeftButton);
        return true;
    };
    answers.Then(cancel).Then(cancel);
    Click(Form(), "SelectShopCategoryBtn");
    Click(Form(), "SelectQxCategoryBtn");
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(Edit(Form(), "ShopCategoryEdit")->text(), QStringLiteral("上装/T恤"));
    QCOMPARE(Edit(Form(), "ShopCategoryEdit")->property("shop_categorys").toString(), QStringLiteral("1-3"));
    QCOMPARE(Edit(Form(), "QxCategoryEdit")->text(), QStringLiteral("旧分类"));
    QCOMPARE(Edit(Form(), "QxCategoryEdit")->property("cid").toLongLong(), Q_INT64_C(7));
}

void tst_AdvanceSearchWidget::acceptedMarketCategoryFillsFieldAndCid()
{
    OpenDialog();
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("m_CatsTreeWidget"));
        const QList<QTreeWidgetItem *> found =
            tree ? tree->findItems(QStringLiteral("老人手机"), Qt::MatchExactly | Qt::MatchRecursive)
                 : QList<QTreeWidgetItem *>();
        if (found.isEmpty())
            return false;
        // Selecting the row is enough here; no box is ticked.
        tree->setCurrentItem(found.first());
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("m_OkBtn")), Qt::LeftButton);
        return true;
    });
    Click(Form(), "SelectQxCategoryBtn");
    QCOMPARE(answers.Pending(), 0);
    // Only the end of the text is compared, so whatever path precedes the category name is left
    // open.
    QVERIFY(Edit(Form(), "QxCategoryEdit")->text().endsWith(QStringLiteral("老人手机")));
    QCOMPARE(Edit(Form(), "QxCategoryEdit")->property("cid").toLongLong(), kPhoneCategory);
    QCOMPARE(AdvanceSearchQuery::Build(Form()->Fields()).Values(), QVariantList({kPhoneCategory}));
}

void tst_AdvanceSearchWidget::clearButtonsEmptyTheFieldsAndZeroTheProperty()
{
    OpenDialog();
    Edit(Form(), "ShopCategoryEdit")->setText(QStringLiteral("上装/T恤"));
    Edit(Form(), "ShopCategoryEdit")->setProperty("shop_categorys", QStringLiteral("1-3"));
    Edit(Form(), "QxCategoryEdit")->setText(QStringLiteral("旧分类"));
    Edit(Form(), "QxCategoryEdit")->setProperty("cid", Q_INT64_C(7));
    Click(Form(), "ClearShopCategoryBtn");
    Click(Form(), "ClearQxCategoryBtn");
    for (const char *name : {"ShopCategoryEdit", "QxCategoryEdit"})
        QVERIFY2(Edit(Form(), name)->text().isEmpty(), name);
    // Clearing stores the number 0 instead of removing the property, and the query builder must
    // read 0 as no category: the last check expects no values at all.
    QCOMPARE(Edit(Form(), "ShopCategoryEdit")->property("shop_categorys"), QVariant(0));
    QCOMPARE(Edit(Form(), "QxCategoryEdit")->property("cid"), QVariant(0));
    QCOMPARE(AdvanceSearchQuery::Build(Form()->Fields()).Values(), QVariantList());
}

// Supplies main() with the application object that widgets need. The moc include below is required
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(tst_AdvanceSearchWidget)
#include "tst_AdvanceSearchWidget.moc"
