/*
 * Drives a real WareSearch bar with keys and mouse clicks and checks the query it emits, first as
 * text with bound values, then by running it on a filled goods table. The same goods exist as
 * database rows and as SearchRow values, so a C++ rule can say which client ids the SQL should
 * list. initTestCase fills the goods and category tables once, and the tests only read them. init
 * empties the record of service calls, which the test that counts usage reports relies on. The
 * category tests queue an answer for the modal picker before clicking the button that opens it.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/widgets/WareSearch.h"
#include "ware/WareRequestEnv.h"
#include "support/CategoryFixture.h"
#include "support/FakeApiReply.h"
#include "support/GoodsFixture.h"
#include "support/LayoutChecks.h"
#include "support/ModalAnswers.h"
#include "support/NamedChild.h"
#include "support/TextsFit.h"
#include "support/WareDbEnv.h"

#include <QComboBox>
#include <QDialog>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using Zentrova::test::FakeApiReply;
using Zentrova::test::GoodsFixture;
using Zentrova::test::NamedChild;
using Zentrova::test::WareDbEnv;
using Zentrova::test::WareRequestEnv;
using Zentrova::ware::WareQuery;
using Zentrova::ware::WareSearch;
using Zentrova::ware::database::WareDBMgr;

namespace {

const int kFixtureGoods = 40;
// Larger than 32 bits can hold (the unsigned limit is 4294967295), so a category id cut to an int
// between the picker, the field's property and the bound value changes and fails the comparison.
const qint64 kBigCategory = Q_INT64_C(5000000001);

struct SearchRow
{
    QString clientId;
    qint64 wareId;
    QString title;
    QString itemNum;
    qint64 cid;
    int status;
};

using RowRule = std::function<bool(const SearchRow &)>;

// Titles that only literal matching tells apart.
QList<SearchRow> ExtraRows()
{
    // The rows come in pairs. Without escaping, %50%_off% would also list "50 off", since % can
    // match nothing and _ the space. With '/' as the escape sign, an undoubled a/b would look for
    // ab and list title-6 instead of title-5.
    return {{"title-1", 0, "50%_off 帽", "X1", 9800, 8},  {"title-2", 0, "50 off 帽", "X2", 9800, 8},
            {"title-3", 0, "men's cap", "X3", 9800, 2014}, {"title-4", 0, "mens cap", "X4", 9800, 2014},
            {"title-5", 0, "a/b 杯", "X5", 9800, 1},      {"title-6", 0, "ab 杯", "X6", 9800, 1},
            {"title-7", 0, "100 pieces 袜", "X7", 9800, 2}, {"title-8", 0, "1 piece", "X8", 9800, 2}};
}

// Must describe the same goods that WriteRows stores, because Expected judges the SQL result by
// this list. Both take them from GoodsFixture and ExtraRows, so a new row belongs in ExtraRows and
// not in one of the two functions.
QList<SearchRow> AllRows()
{
    QList<SearchRow> rows;
    for (int i = 0; i < kFixtureGoods; ++i) {
        const WARE_LIST_STRUCT ware = GoodsFixture::Ware(i);
        rows << SearchRow{ware.client_id, ware.ware_id, ware.title, ware.item_num, ware.cid, ware.ware_status};
    }
    return rows + ExtraRows();
}

bool WriteRows()
{
    if (!GoodsFixture::Write(kFixtureGoods))
        return false;
    for (const SearchRow &row : ExtraRows()) {
        if (!WareDBMgr::Instance()->GetWareDb()->ExecSql(
                QStringLiteral("INSERT INTO ware_data (client_id,ware_id,title,item_num,cid,ware_status) "
                               "VALUES (?,?,?,?,?,?)"),
                {row.clientId, row.wareId, row.title, row.itemNum, row.cid, row.status}))
            return false;
    }
    return true;
}

QStringList Expected(const RowRule &rule)
{
    QStringList ids;
    for (const SearchRow &row : AllRows()) {
        if (rule(row))
            ids << row.clientId;
    }
    ids.sort();
    return ids;
}

// Captures the text by value, since the rule is kept in the data table and runs long after this
// call has returned. The match respects case, unlike the rule for the item number.
RowRule TitleHas(const QString &text)
{
    return [text](const SearchRow &row) { return row.title.contains(text); };
}

// Has to stay equal to the forSale list in the data function: this one picks the expected rows,
// the other gives the expected bound values.
bool IsForSale(int status)
{
    return QList<int>({1, 2, 4, 513, 514, 516, 1026, 1028}).contains(status);
}

} // namespace

// QTest keeps the data columns as QVariant, so addColumn and QFETCH need RowRule as a metatype.
// The macro specialises a Qt template and therefore has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(RowRule)

class tst_WareSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void formKeepsItsNamesAndItems();
    // First of the presses, so that no earlier press's report is still on its way.
    void emptyFieldsSearchNothingButCountTheUse();
    void fieldsBecomeABoundStatement_data();
    void fieldsBecomeABoundStatement();
    void returnSearchesOnlyWithTenDigits();
    void clearingEmptiesTheFieldsAndKeepsTheCid();
    void acceptedCategoryFillsTheFieldAndItsCid();
    void cancelledCategoryKeepsTheField();

private:
    QScopedPointer<WareRequestEnv> m_env;
};

void tst_WareSearch::initTestCase()
{
    m_env.reset(new WareRequestEnv);
    QVERIFY(m_env->Start());
    m_env->Network().ServiceServer().On("zentrova.log.statistics", FakeApiReply::Json("{}"));
    QVERIFY(WriteRows());
    // The second number of a row is the id of its parent, which makes 数码 > 手机 > two leaves. The
    // blanks around 老人手机 are needed: the test of the accepted category uses them to see the path
    // trimmed. The loader is reloaded afterwards so that it sees these rows.
    QVERIFY(Zentrova::test::CategoryFixture::WriteVenderCats(
        {{1, 0, 1, "数码", 1}, {11, 1, 2, "手机", 1}, {101, 11, 3, "智能手机", 0}, {kBigCategory, 11, 3, " 老人手机 ", 0}}));
    QVERIFY(Zentrova::ware::CatsLoader::Instance()->ReloadVenderCats());
}

void tst_WareSearch::init()
{
    m_env->Network().ServiceServer().ClearCalls();
}

void tst_WareSearch::formKeepsItsNamesAndItems()
{
    WareSearch bar;
    QCOMPARE(bar.objectName(), QStringLiteral("WareSearch"));
    QCOMPARE(bar.maximumHeight(), 60);
    for (const char *name : {"SearchWidget", "label_skuid", "label_warename", "label_itemnum", "label_langangcats",
                             "label_warestatus"})
        QVERIFY2(bar.findChild<QWidget *>(QLatin1String(name)), name);
    QCOMPARE(NamedChild<QLineEdit>(bar, "lineEdit_WareName")->maxLength(), 45);
    QCOMPARE(NamedChild<QLineEdit>(bar, "lineEdit_ItemNum")->maxLength(), 50);
    QVERIFY(NamedChild<QLineEdit>(bar, "lineEdit_Category")->isReadOnly());
    QCOMPARE(NamedChild<QLineEdit>(bar, "lineEdit_WareId")->width(), 80);
    const QComboBox *status = NamedChild<QComboBox>(bar, "comboBox_ListingStatus");
    QCOMPARE(status->count(), 4);
    QCOMPARE(status->itemText(2), QStringLiteral("待售商品"));
    // The item data is not the index: index 3 carries 2, so code that reads one in place of the
    // other picks a different status.
    QCOMPARE(status->itemData(3).toInt(), 2);
    QCOMPARE(NamedChild<QPushButton>(bar, "m_SearchBtn")->text(), QStringLiteral("查询"));
    // Sizes are final only once the layout has run for a visible window, so the text and overlap
    // checks wait for the exposure.
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    Zentrova::test::CheckTextsFit(&bar);
    Zentrova::test::CheckNoOverlap(&bar);
}

void tst_WareSearch::fieldsBecomeABoundStatement_data()
{
    QTest::addColumn<QString>("wareId");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("itemNum");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("statusIndex");
    // Compared character by character with what follows WHERE, so trailing blanks count, down to
    // the two after the status list. The values must match the placeholders in number and order.
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<RowRule>("rule");
    const QVariantList forSale = {1, 2, 4, 513, 514, 516, 1026, 1028};

    QTest::newRow("goods number alone") << " 1000000003 " << "" << "" << "" << 0 << "ware_id=? "
        << QVariantList({Q_INT64_C(1000000003)}) << RowRule([](const SearchRow &r) { return r.wareId == 1000000003; });
    // Escaping turns 50%_off into 50/%/_off, and the outer percent signs then allow text on both
    // sides. title-1 matches, title-2 does not.
    QTest::newRow("percent and underscore") << "" << "50%_off" << "" << "" << 0 << "title like ? escape '/' "
        << QVariantList({"%50/%/_off%"}) << TitleHas("50%_off");
    QTest::newRow("quote") << "" << "men's" << "" << "" << 0 << "title like ? escape '/' "
        << QVariantList({"%men's%"}) << TitleHas("men's");
    QTest::newRow("slash") << "" << "a/b" << "" << "" << 0 << "title like ? escape '/' "
        << QVariantList({"%a//b%"}) << TitleHas("a/b");
    // Leading digits do not make this a goods number: the whole text stays a title pattern and
    // finds title-7.
    QTest::newRow("title starting with digits") << "" << "100 pieces" << "" << "" << 0
        << "title like ? escape '/' " << QVariantList({"%100 pieces%"}) << TitleHas("100 pieces");
    // The rule ignores case, as the LIKE condition is expected to. The blanks around the typed
    // text do not reach the pattern.
    QTest::newRow("item number") << "" << "" << " it1 " << "" << 0 << "item_num like ? escape '/' "
        << QVariantList({"%it1%"}) << RowRule([](const SearchRow &r) { return r.itemNum.contains("it1", Qt::CaseInsensitive); });
    QTest::newRow("waiting for sale alone") << "" << "" << "" << "" << 2
        << "ware_status in (?,?,?,?,?,?,?,?)  " << forSale << RowRule([](const SearchRow &r) { return IsForSale(r.status); });
    QTest::newRow("on sale narrows a title") << "" << "T恤" << "" << "" << 1
        << "title like ? escape '/' AND (ware_status=? OR ware_status=?) " << QVariantList({"%T恤%", 8, 520})
        << RowRule([](const SearchRow &r) { return r.title.contains("T恤") && (r.status == 8 || r.status == 520); });
    QTest::newRow("local store with a title") << "" << "cap" << "" << "" << 3
        << "title like ? escape '/' AND ware_status=?" << QVariantList({"%cap%", 2014})
        << RowRule([](const SearchRow &r) { return r.title.contains("cap") && r.status == 2014; });
    QTest::newRow("category") << "" << "" << "" << "某分类" << 0 << "cid=? " << QVariantList({Q_INT64_C(9703)})
        << RowRule([](const SearchRow &r) { return r.cid == 9703; });
    // The test gives the category field the cid 9703 for each data row, so an empty category text
    // beside it must leave cid=? out of the statement.
    QTest::newRow("emptied category keeps out its cid") << "" << "Speaker" << "" << "" << 0
        << "title like ? escape '/' " << QVariantList({"%Speaker%"}) << TitleHas("Speaker");
}

void tst_WareSearch::fieldsBecomeABoundStatement()
{
    QFETCH(QString, wareId);
    QFETCH(QString, title);
    QFETCH(QString, itemNum);
    QFETCH(QString, category);
    QFETCH(int, statusIndex);
    QFETCH(QString, condition);
    QFETCH(QVariantList, values);
    QFETCH(RowRule, rule);
    WareSearch bar;
    NamedChild<QLineEdit>(bar, "lineEdit_WareId")->setText(wareId);
    NamedChild<QLineEdit>(bar, "lineEdit_WareName")->setText(title);
    NamedChild<QLineEdit>(bar, "lineEdit_ItemNum")->setText(itemNum);
    NamedChild<QLineEdit>(bar, "lineEdit_Category")->setText(category);
    NamedChild<QLineEdit>(bar, "lineEdit_Category")->setProperty("cid", Q_INT64_C(9703));
    NamedChild<QComboBox>(bar, "comboBox_ListingStatus")->setCurrentIndex(statusIndex);
    QSignalSpy spy(&bar, &WareSearch::SearchWareSignal);
    QTest::mouseClick(NamedChild<QPushButton>(bar, "m_SearchBtn"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    const WareQuery query = spy.first().first().value<WareQuery>();
    QCOMPARE(query.Text(), WareQuery::ListHead() + QStringLiteral(" WHERE ") + condition);
    QCOMPARE(query.Values(), values);
    const QStringList expected = Expected(rule);
    // Without this check, a rule that matches no goods would let a statement that lists nothing
    // pass.
    QVERIFY(!expected.isEmpty());
    // The comparisons above cover the statement's form. This one runs it, so a condition that
    // selects the wrong goods still fails.
    QCOMPARE(WareDbEnv::ListedIds(query), expected);
}

void tst_WareSearch::returnSearchesOnlyWithTenDigits()
{
    WareSearch bar;
    QSignalSpy spy(&bar, &WareSearch::SearchWareSignal);
    QLineEdit *wareId = NamedChild<QLineEdit>(bar, "lineEdit_WareId");
    QTest::keyClicks(wareId, QStringLiteral("10000x0003"));
    // The x is refused, which leaves 10000 and 0003, nine digits in all. Return must therefore do
    // nothing, while the button searches with the same nine digits.
    QCOMPARE(wareId->text(), QStringLiteral("100000003"));
    QTest::keyClick(wareId, Qt::Key_Return);
    QCOMPARE(spy.count(), 0);
    QTest::mouseClick(NamedChild<QPushButton>(bar, "m_SearchBtn"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.last().first().value<WareQuery>().Values(), QVariantList({Q_INT64_C(100000003)}));
    wareId->setText(QStringLiteral("1000000003"));
    QTest::keyClick(wareId, Qt::Key_Return);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(WareDbEnv::ListedIds(spy.last().first().value<WareQuery>()),
             QStringList({GoodsFixture::Ware(3).client_id}));
}

void tst_WareSearch::emptyFieldsSearchNothingButCountTheUse()
{
    WareSearch bar;
    // Blanks count as an empty field, so the press yields no condition and no signal, yet it is
    // still reported.
    NamedChild<QLineEdit>(bar, "lineEdit_WareName")->setText(QStringLiteral("   "));
    QSignalSpy spy(&bar, &WareSearch::SearchWareSignal);
    QTest::mouseClick(NamedChild<QPushButton>(bar, "m_SearchBtn"), Qt::LeftButton);
    QCOMPARE(spy.count(), 0);
    auto &server = m_env->Network().ServiceServer();
    // The report may arrive after the click has returned, so the test waits first. The exact count
    // then shows that the press made a single call.
    QVERIFY(server.WaitForCalls(1));
    QCOMPARE(server.Calls().size(), 1);
    const QVariantList items = server.Calls().first().ParamJsonObject().value(QStringLiteral("logStatistics")).toList();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().toMap().value(QStringLiteral("operationId")).toInt(), 208005);
    QCOMPARE(items.first().toMap().value(QStringLiteral("categoryId")).toInt(), 1);
    QCOMPARE(items.first().toMap().value(QStringLiteral("times")).toInt(), 1);
}

void tst_WareSearch::clearingEmptiesTheFieldsAndKeepsTheCid()
{
    WareSearch bar;
    for (const char *name : {"lineEdit_WareId", "lineEdit_WareName", "lineEdit_ItemNum", "lineEdit_Category"})
        NamedChild<QLineEdit>(bar, name)->setText(QStringLiteral("123"));
    NamedChild<QLineEdit>(bar, "lineEdit_Category")->setProperty("cid", Q_INT64_C(9703));
    NamedChild<QComboBox>(bar, "comboBox_ListingStatus")->setCurrentIndex(2);
    QSignalSpy cleared(&bar, &WareSearch::ClearSearchSignal);
    QTest::mouseClick(NamedChild<QPushButton>(bar, "ClearBtn"), Qt::LeftButton);
    QCOMPARE(cleared.count(), 1);
    for (const char *name : {"lineEdit_WareId", "lineEdit_WareName", "lineEdit_ItemNum", "lineEdit_Category"})
        QVERIFY2(NamedChild<QLineEdit>(bar, name)->text().isEmpty(), name);
    QCOMPARE(NamedChild<QComboBox>(bar, "comboBox_ListingStatus")->currentIndex(), 0);
    // The cid survives the clearing without effect on a search, because the empty category text
    // keeps it out of the statement.
    QCOMPARE(NamedChild<QLineEdit>(bar, "lineEdit_Category")->property("cid").toLongLong(), Q_INT64_C(9703));
    QVERIFY(bar.Fields().category.isEmpty());
}

void tst_WareSearch::acceptedCategoryFillsTheFieldAndItsCid()
{
    WareSearch bar;
    QString path;
    Zentrova::test::ModalAnswers answers;
    // The answer is queued first because the click below does not return until the picker has
    // closed.
    answers.Then([&path](QDialog *dialog) {
        auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("m_CatsTreeWidget"));
        const QList<QTreeWidgetItem *> found =
            tree ? tree->findItems(QStringLiteral(" 老人手机 "), Qt::MatchExactly | Qt::MatchRecursive) : QList<QTreeWidgetItem *>();
        if (found.isEmpty())
            return false;
        tree->setCurrentItem(found.first());
        // Read before OK is pressed, while the dialog is still open. The path keeps its trailing
        // blank, which the later check needs to show that the field trims it.
        path = dialog->findChild<QLineEdit *>(QStringLiteral("m_CurrSelectedCats"))->text();
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("m_OkBtn")), Qt::LeftButton);
        return true;
    });
    QTest::mouseClick(NamedChild<QPushButton>(bar, "SelectBtn"), Qt::LeftButton);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(path.endsWith(QLatin1Char(' ')));
    QCOMPARE(NamedChild<QLineEdit>(bar, "lineEdit_Category")->text(), path.trimmed());
    QCOMPARE(NamedChild<QLineEdit>(bar, "lineEdit_Category")->property("cid").toLongLong(), kBigCategory);
    QSignalSpy spy(&bar, &WareSearch::SearchWareSignal);
    QTest::mouseClick(NamedChild<QPushButton>(bar, "m_SearchBtn"), Qt::LeftButton);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.first().first().value<WareQuery>().Values(), QVariantList({kBigCategory}));
}

void tst_WareSearch::cancelledCategoryKeepsTheField()
{
    WareSearch bar;
    NamedChild<QLineEdit>(bar, "lineEdit_Category")->setText(QStringLiteral("旧分类"));
    NamedChild<QLineEdit>(bar, "lineEdit_Category")->setProperty("cid", Q_INT64_C(7));
    Zentrova::test::ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("m_CatsTreeWidget"));
        if (!tree || tree->topLevelItemCount() == 0)
            return false;
        // A category other than the old one is selected before Cancel, so a choice taken over in
        // spite of the cancel would change both the text and the cid 7.
        tree->setCurrentItem(tree->findItems(QStringLiteral(" 老人手机 "), Qt::MatchExactly | Qt::MatchRecursive).value(0));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("m_CancelBtn")), Qt::LeftButton);
        return true;
    });
    QTest::mouseClick(NamedChild<QPushButton>(bar, "SelectBtn"), Qt::LeftButton);
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(NamedChild<QLineEdit>(bar, "lineEdit_Category")->text(), QStringLiteral("旧分类"));
    QCOMPARE(NamedChild<QLineEdit>(bar, "lineEdit_Category")->property("cid").toLongLong(), Q_INT64_C(7));
}

QTEST_MAIN(tst_WareSearch)
#include "tst_WareSearch.moc"
