/*
 * Checks the shop category page against a test database: the tree it shows, the tie between the
 * check states of parents and children, the limit of ten, and the value built from the choice.
 * Data takes one path: a fixture writes the categories, CatsLoader reloads them, and a newly
 * created page shows them. A test with its own categories must therefore write and reload before
 * it constructs the page. The environment is created once, and init gives each test a new user
 * with the default categories.
 */
#include "WarePlugin/BatchEditerUi/ShopCategoryBatchEditPage.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "support/CategoryFixture.h"
#include "support/GoodsFixture.h"
#include "support/WareDbEnv.h"

#include <QSignalSpy>
#include <QTreeWidget>
#include <QtTest>

using namespace Zentrova::ware;
using Zentrova::test::CategoryFixture;
using Zentrova::test::GoodsFixture;
using Zentrova::test::WareDbEnv;

namespace {

QTreeWidget *Tree(const QWidget &page)
{
    return page.findChild<QTreeWidget *>(QStringLiteral("treeWidget"));
}

// The item showing that name, at any level.
QTreeWidgetItem *Item(const QWidget &page, const QString &name)
{
    const QList<QTreeWidgetItem *> found = Tree(page)->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    // A name that occurs twice could make a test act on the wrong item, so anything but a single
    // match aborts the run. Test categories need unique names across both levels.
    if (found.size() != 1)
        qFatal("no single item %s", qPrintable(name));
    return found.first();
}

// Lists direct children only and in display order, so comparisons with it also check the sorting.
QStringList Texts(const QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

QStringList TopLevelTexts(const QWidget &page)
{
    // The invisible root is the parent of the top-level items, which lets Texts serve both levels.
    return Texts(Tree(page)->invisibleRootItem());
}

QString Refusal(ShopCategoryBatchEditPage &page)
{
    QString errorMsg;
    return page.CheckInput(errorMsg) ? QString() : errorMsg;
}

} // namespace

class tst_ShopCategoryBatchEditPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void showsTheShopsTwoLevels();
    void parentsAndChildrenFollowEachOther();
    void valueListsChosenCategoriesInTreeOrder();
    void nothingCheckedGivesAnEmptyValue();
    void allowsAtMostTenCategories();
    void deeperOrOrphanedCategoriesAreNotShown();
    void unreadableCacheLeavesAnEmptyTree();
    void nameWithABarComesThroughWhole();
    void disabledTreeTakesNoChoice();

private:
    QScopedPointer<WareDbEnv> m_env;
};

void tst_ShopCategoryBatchEditPage::initTestCase()
{
    m_env.reset(new WareDbEnv);
    // A failure in initTestCase makes QtTest skip the test functions, so they can rely on m_env
    // being set.
    QVERIFY(m_env->IsValid());
}

void tst_ShopCategoryBatchEditPage::init()
{
    // The user has to change before the fixture writes, so that the data belongs to the new user.
    // CatsLoader is a shared instance, and the reload replaces what the previous test left in it.
    m_env->UseNewUser();
    QVERIFY(GoodsFixture::Write(3));
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats());
}

void tst_ShopCategoryBatchEditPage::showsTheShopsTwoLevels()
{
    ShopCategoryBatchEditPage page;
    QVERIFY(Tree(page)->isHeaderHidden());
    QCOMPARE(TopLevelTexts(page), QStringList({"上装", "下装", "配饰"}));
    QCOMPARE(Texts(Item(page, "上装")), QStringList({"T恤", "衬衫"}));
    QCOMPARE(Texts(Item(page, "下装")), QStringList({"长裤", "短裤"}));
    QVERIFY(Item(page, "上装")->isExpanded());
    QCOMPARE(Item(page, "衬衫")->checkState(0), Qt::Unchecked);
    // Each item checked here carries its category record under Qt::UserRole. Its id 4 is the one
    // that appears as "1-4" in the page's value.
    const auto record = Item(page, "衬衫")->data(0, Qt::UserRole).value<entity::SellerCatsEntityPtr>();
    QVERIFY(record);
    QCOMPARE(record->GetCid(), qint64(4));
}

void tst_ShopCategoryBatchEditPage::parentsAndChildrenFollowEachOther()
{
    ShopCategoryBatchEditPage page;
    QSignalSpy changed(&page, &WareBatchEditPage::ChangedSignals);
    Item(page, "上装")->setCheckState(0, Qt::Checked);
    QCOMPARE(Item(page, "T恤")->checkState(0), Qt::Checked);
    QCOMPARE(Item(page, "衬衫")->checkState(0), Qt::Checked);

    Item(page, "T恤")->setCheckState(0, Qt::Unchecked);
    // With one of two children checked the parent is partially checked; with none it is unchecked,
    // and with both it is checked.
    QCOMPARE(Item(page, "上装")->checkState(0), Qt::PartiallyChecked);
    Item(page, "衬衫")->setCheckState(0, Qt::Unchecked);
    QCOMPARE(Item(page, "上装")->checkState(0), Qt::Unchecked);
    Item(page, "长裤")->setCheckState(0, Qt::Checked);
    Item(page, "短裤")->setCheckState(0, Qt::Checked);
    QCOMPARE(Item(page, "下装")->checkState(0), Qt::Checked);

    // Five explicit changes give five reports. The check states that follow along in parents or
    // children must not add reports of their own.
    QCOMPARE(changed.size(), 5);
    for (const QList<QVariant> &signal : changed)
        QCOMPARE(signal.at(0).toBool(), true);
}

void tst_ShopCategoryBatchEditPage::valueListsChosenCategoriesInTreeOrder()
{
    ShopCategoryBatchEditPage page;
    // Checked in reverse order on purpose: the value still follows the tree, with 上装 before 配饰.
    Item(page, "配饰")->setCheckState(0, Qt::Checked);
    Item(page, "上装")->setCheckState(0, Qt::Checked);
    // The first string holds parent-child id pairs and the second the matching names, both joined
    // by semicolons. A category without children is paired with itself, as in "12-12".
    QCOMPARE(page.GetModifiedValue(QString()).toStringList(),
             QStringList({"1-3;1-4;12-12", "上装/T恤;上装/衬衫;配饰/配饰"}));

    // 上装 is now only partially checked and contributes just its checked child, "1-4". The parent
    // has no entry of its own.
    Item(page, "T恤")->setCheckState(0, Qt::Unchecked);
    Item(page, "短裤")->setCheckState(0, Qt::Checked);
    QCOMPARE(Refusal(page), QString());
    QCOMPARE(page.GetModifiedValue(QString()).toStringList(),
             QStringList({"1-4;2-6;12-12", "上装/衬衫;下装/短裤;配饰/配饰"}));
}

void tst_ShopCategoryBatchEditPage::nothingCheckedGivesAnEmptyValue()
{
    ShopCategoryBatchEditPage page;
    QCOMPARE(Refusal(page), QString());
    // With nothing chosen the value is an empty list, not a list of two empty strings, and
    // CheckInput does not object.
    QVERIFY(page.GetModifiedValue(QString()).toStringList().isEmpty());
}

void tst_ShopCategoryBatchEditPage::allowsAtMostTenCategories()
{
    // The first two fields of a row are the category's id and its parent's id, with 0 for the top
    // level. This sets up one parent with ten children and one category without children.
    QList<CategoryFixture::SellerCat> cats{{1, 0, "大类", 1, true}, {50, 0, "单类", 2, false}};
    for (int i = 0; i < 10; ++i)
        cats.append({qint64(100 + i), 1, QStringLiteral("小类%1").arg(i), i, false});
    QVERIFY(CategoryFixture::WriteSellerCats(cats));
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats());

    ShopCategoryBatchEditPage page;
    // Checking the parent selects its ten children and is accepted, so the parent itself does not
    // count. 单类 makes eleven and is refused; unchecking one child returns to ten.
    Item(page, "大类")->setCheckState(0, Qt::Checked);
    QCOMPARE(Refusal(page), QString());
    Item(page, "单类")->setCheckState(0, Qt::Checked);
    QCOMPARE(Refusal(page), QStringLiteral("提示：店内分类最多只能设置10个！"));
    Item(page, "小类3")->setCheckState(0, Qt::Unchecked);
    QCOMPARE(Refusal(page), QString());
}

void tst_ShopCategoryBatchEditPage::deeperOrOrphanedCategoriesAreNotShown()
{
    // Row 7 hangs below row 3, which is itself a child, and would need a third level. Row 9 names
    // a parent, 40, that no row has. Neither may appear.
    QVERIFY(CategoryFixture::WriteSellerCats({{1, 0, "上装", 1, true},
                                              {3, 1, "T恤", 1, true},
                                              {7, 3, "短袖", 1, false},
                                              {9, 40, "无父", 1, false}}));
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats());

    ShopCategoryBatchEditPage page;
    QCOMPARE(TopLevelTexts(page), QStringList({"上装"}));
    QCOMPARE(Texts(Item(page, "上装")), QStringList({"T恤"}));
    QCOMPARE(Item(page, "T恤")->childCount(), 0);
}

void tst_ShopCategoryBatchEditPage::unreadableCacheLeavesAnEmptyTree()
{
    // Without the table the reload fails, and the page must then show nothing, not even the
    // categories that init loaded a moment earlier.
    QVERIFY(m_env->Exec("Ware", "DROP TABLE seller_category"));
    QVERIFY(!CatsLoader::Instance()->ReloadSellerCats());

    ShopCategoryBatchEditPage page;
    QCOMPARE(Tree(page)->topLevelItemCount(), 0);
    QCOMPARE(Refusal(page), QString());
    QVERIFY(page.GetModifiedValue(QString()).toStringList().isEmpty());
}

void tst_ShopCategoryBatchEditPage::nameWithABarComesThroughWhole()
{
    // Bars in both names must reach the value unchanged, neither split nor escaped, next to its
    // own separators "-", "/" and ";".
    QVERIFY(CategoryFixture::WriteSellerCats({{5, 0, "男|女", 1, true}, {8, 5, "童|装", 1, false}}));
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats());

    ShopCategoryBatchEditPage page;
    Item(page, "童|装")->setCheckState(0, Qt::Checked);
    QCOMPARE(page.GetModifiedValue(QString()).toStringList(), QStringList({"5-8", "男|女/童|装"}));
}

void tst_ShopCategoryBatchEditPage::disabledTreeTakesNoChoice()
{
    ShopCategoryBatchEditPage page;
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The space key toggles the check box of the current item, so the item is made current before
    // the page is disabled.
    Tree(page)->setCurrentItem(Item(page, "配饰"));
    page.SetPageEnabled(false);
    QTest::keyClick(Tree(page), Qt::Key_Space);
    QCOMPARE(Item(page, "配饰")->checkState(0), Qt::Unchecked);

    // The same key now checks the item, which shows that the earlier press failed because of the
    // disabled page and not because of the setup.
    page.SetPageEnabled(true);
    QTest::keyClick(Tree(page), Qt::Key_Space);
    QCOMPARE(Item(page, "配饰")->checkState(0), Qt::Checked);
}

QTEST_MAIN(tst_ShopCategoryBatchEditPage)
#include "tst_ShopCategoryBatchEditPage.moc"
