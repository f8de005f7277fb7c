/*
 * Checks a tree of ware classes and their counts against a database filled before each test. Six
 * class items hang under one root, and the shop's own categories hang under classes 2 and 3. A
 * thread owned by the tree counts the wares and reports back, so tests let that pass end before
 * they read counts or change them. Finished counts are compared with SQL on the same data, and
 * later additions and moves with an adjusted copy of the counts. The last two tests stop a pass
 * midway, by a refresh and by destroying the tree.
 */
#include "ware/ClassTreeFixture.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/widgets/WareClassification.h"
#include "WarePlugin/query/WareCountThread.h"
#include "common/utils/HubnestHelp.h"
#include "support/LogCapture.h"
#include "support/WareDbEnv.h"

#include <QSemaphore>
#include <QSignalSpy>
#include <QtTest>

using Zentrova::test::ClassTreeFixture;
using Zentrova::test::LogCapture;
using Zentrova::test::WareDbEnv;
using Zentrova::utils::HubnestHelp;
using Zentrova::ware::CatsLoader;
using Zentrova::ware::WareClassification;
using Zentrova::ware::WareCountThread;

namespace {

using Key = std::tuple<int, qint64, qint64>;

// A class item has -1 for both parent and category, "未分组" has 0 for both, and a first-level
// category has parent 0. So (2, 12, 34) is category 34 below 12 in class 2. The class type is
// needed because the same categories appear under two classes.
Key KeyOf(const QTreeWidgetItem *item)
{
    const WARECLASSDATA_PTR data = WareClassification::ItemData(item);
    return Key(data->classType, data->pSellerCat->GetParentId(), data->pSellerCat->GetCid());
}

// Every item below the root by its markers, with its count.
QMap<Key, int> Counts(const WareClassification &tree)
{
    QMap<Key, int> counts;
    QList<QTreeWidgetItem *> items;
    for (int i = 0; i < tree.topLevelItem(0)->childCount(); ++i)
        items << tree.topLevelItem(0)->child(i);
    // Walks level by level, taking items from the front while their children join at the back. Two
    // items with equal keys would collapse into one entry.
    while (!items.isEmpty()) {
        QTreeWidgetItem *item = items.takeFirst();
        counts.insert(KeyOf(item), WareClassification::ItemData(item)->nCount);
        for (int i = 0; i < item->childCount(); ++i)
            items << item->child(i);
    }
    return counts;
}

// A null item gives an empty list, so a failed lookup shows up as a mismatch in the comparison and
// not as a crash.
QStringList ChildTexts(const QTreeWidgetItem *item)
{
    QStringList texts;
    for (int i = 0; item && i < item->childCount(); ++i)
        texts << item->child(i)->text(0);
    return texts;
}

WareCountThread *CountThread(const WareClassification &tree)
{
    return tree.findChild<WareCountThread *>();
}

// Lets the tree's current pass end and its reports arrive.
bool WaitForPass(const WareClassification &tree)
{
    WareCountThread *thread = CountThread(tree);
    QSignalSpy finished(thread, &QThread::finished);
    // A thread that is not running needs no wait; otherwise 30 seconds is the limit.
    if (thread->isRunning() && !finished.wait(30000))
        return false;
    // Reports cross from the counting thread as queued events and may still be waiting when it
    // ends. Without this the items could show old counts.
    QCoreApplication::processEvents();
    return true;
}

// Holds the next pass at its first report until the tree asks it to stop.
void HoldFirstReportUntilStopped(WareCountThread *thread, QSemaphore &reached)
{
    // Shared with the lambda, which outlives this function. It lets the first report block and
    // later ones, including those of a following pass, go through.
    auto held = std::make_shared<bool>(false);
    // The direct connection runs the lambda in the counting thread, which is what holds the pass.
    // A queued one would run in the test's thread and leave the count going.
    QObject::connect(
        thread, &WareCountThread::classificationCountSignal, thread,
        [thread, &reached, held] {
            if (*held)
                return;
            *held = true;
            // Tells the test that a pass is certainly under way. The semaphore is captured by
            // reference, so it must live until this report has been made.
            reached.release();
            // Ends the hold even if no stop is asked for, so a tree that never asks cannot hang
            // the run here.
            QDeadlineTimer deadline(30000);
            while (!thread->StopRequested() && !deadline.hasExpired())
                QThread::msleep(1);
        },
        Qt::DirectConnection);
}

} // namespace

// Needed to use the tuple as a test data column, and has to stand outside any namespace. The alias
// also keeps the tuple's commas out of the macro's argument.
Q_DECLARE_METATYPE(Key)

class tst_WareClassification : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rootShowsTheShopName_data();
    void rootShowsTheShopName();
    void withoutSellerCategoriesOnlineClassesHaveNoChildren();
    void sellerCategoriesHangUnderBothOnlineClasses();
    void passCountsEqualTheFile();
    void addClassCountAddsToEachItemOnce_data();
    void addClassCountAddsToEachItemOnce();
    void countBelowZeroIsLoggedAndShownAsZero();
    void movingBetweenEqualPlacesChangesNothing();
    void movingOneWareCountsItOutAndIn();
    void selectedItemHoldsWholePairs_data();
    void selectedItemHoldsWholePairs();
    void statusClassFollowsTheSelection();
    void refreshDuringAPassStopsItAndCountsAnew();
    void destroyingTheTreeMidPassStopsTheCount();

private:
    QScopedPointer<WareDbEnv> m_env;
};

void tst_WareClassification::initTestCase()
{
    // Later code uses the current user without a check, so its absence has to end the run here.
    QVERIFY(HubnestHelp::Instance()->GetCurrentUser());
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_WareClassification::init()
{
    m_env->UseNewUser();
    // The user object is shared, so a name set by rootShowsTheShopName would otherwise reach later
    // tests.
    HubnestHelp::Instance()->GetCurrentUser()->SetShopName(QString());
    // Compares with the slot's name, so renaming that slot means changing this text too. The
    // QByteArray makes it a comparison of characters and not of pointers.
    const bool withSellerCats =
        QTest::currentTestFunction() != QByteArray("withoutSellerCategoriesOnlineClassesHaveNoChildren");
    QVERIFY(ClassTreeFixture::Write(withSellerCats));
    // The fixture has to be written before this reload. A false result is accepted just for the
    // test that runs without seller categories.
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats() || !withSellerCats);
}

void tst_WareClassification::rootShowsTheShopName_data()
{
    QTest::addColumn<QString>("shopName");
    QTest::addColumn<QString>("root");
    QTest::newRow("shop name") << "青柠小铺" << "青柠小铺";
    QTest::newRow("empty") << "" << "岚港商城-【店铺名称】";
}

void tst_WareClassification::rootShowsTheShopName()
{
    QFETCH(QString, shopName);
    QFETCH(QString, root);
    HubnestHelp::Instance()->GetCurrentUser()->SetShopName(shopName);
    WareClassification tree;
    QCOMPARE(tree.topLevelItemCount(), 1);
    QCOMPARE(tree.topLevelItem(0)->text(0), root);
    // Lets the count end before the tree goes out of scope; destroying it earlier has a test of
    // its own.
    QVERIFY(WaitForPass(tree));
}

void tst_WareClassification::withoutSellerCategoriesOnlineClassesHaveNoChildren()
{
    WareClassification tree;
    QVERIFY(WaitForPass(tree));
    const QTreeWidgetItem *root = tree.topLevelItem(0);
    QCOMPARE(root->childCount(), 6);
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        // Taken from the item's data because the shown text has the count appended.
        names << WareClassification::ItemData(root->child(i))->pSellerCat->GetName();
        QCOMPARE(root->child(i)->childCount(), 0);
    }
    QCOMPARE(names, QStringList({"商品模板", "线上在售商品", "线上待售商品", "本地仓库商品", "本地回收站", "搜索结果"}));
    QCOMPARE(tree.currentItem(), root->child(3));
    // Class types start at 1 while child indexes start at 0, so the item at index 3 is class 4.
    QCOMPARE(tree.GetCurrentClassType(), 4);
    QCOMPARE(root->child(5)->text(0), QStringLiteral("搜索结果(0)"));
}

void tst_WareClassification::sellerCategoriesHangUnderBothOnlineClasses()
{
    WareClassification tree;
    QVERIFY(WaitForPass(tree));
    // Too large for 32 bits, so a lookup that cut ids down to int would miss these items.
    const qint64 big = ClassTreeFixture::BigCid;
    for (int classType : {2, 3}) {
        const QTreeWidgetItem *classItem = tree.findItem(classType, -1, -1);
        QStringList names;
        for (int i = 0; i < classItem->childCount(); ++i)
            names << WareClassification::ItemData(classItem->child(i))->pSellerCat->GetName();
        QCOMPARE(names, QStringList({"未分组", "上装", "下装", "配饰", "箱包", "鞋靴", "家居"}));
        QCOMPARE(ChildTexts(tree.findItem(classType, 0, 0)), QStringList());
        QCOMPARE(tree.findItem(classType, 0, 1)->childCount(), 2);
        QCOMPARE(KeyOf(tree.findItem(classType, 1, 4)), Key(classType, 1, 4));
        QCOMPARE(KeyOf(tree.findItem(classType, big, big + 1)), Key(classType, big, big + 1));
        // A second-level item sits below the first-level item whose category id equals its parent
        // id.
        QCOMPARE(tree.findItem(classType, 12, 34)->parent(), tree.findItem(classType, 0, 12));
        QCOMPARE(tree.findItem(classType, 2, 5)->parent(), tree.findItem(classType, 0, 2));
        // An unknown pair gives null, not the nearest item.
        QVERIFY(!tree.findItem(classType, 555, 999));
    }
    for (int classType : {1, 4, 5, 6})
        QCOMPARE(tree.findItem(classType, -1, -1)->childCount(), 0);
}

void tst_WareClassification::passCountsEqualTheFile()
{
    WareClassification tree;
    QVERIFY(WaitForPass(tree));
    const QMap<Key, int> counts = Counts(tree);
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const auto [classType, parent, cid] = it.key();
        const QString sql = ClassTreeFixture::CountStatement(classType, parent, cid);
        // The expected number is counted directly in the database. Class 6, the search results,
        // has nothing to count before a search and stays at 0.
        const int expected = classType == 6 ? 0 : m_env->Scalar("Ware", sql).toInt();
        QVERIFY2(it.value() == expected, qPrintable(QStringLiteral("%1 for %2").arg(it.value()).arg(sql)));
    }
    // Without a count above zero the loop would also pass on an empty ware table.
    QVERIFY(counts.value(Key(2, 0, 1)) > 0);
    // This category's name has brackets of its own, so the count is the last pair and not the
    // first.
    QCOMPARE(tree.findItem(2, 112, 1121)->text(0), QStringLiteral("T恤(男)(%1)").arg(counts.value(Key(2, 112, 1121))));
    QCOMPARE(tree.findItem(2, 112, 1121)->text(0), QStringLiteral("T恤(男)(1)"));
}

void tst_WareClassification::addClassCountAddsToEachItemOnce_data()
{
    QTest::addColumn<int>("classType");
    QTest::addColumn<QString>("shopCategorys");
    QTest::addColumn<QList<Key>>("changed");
    // Pairs are parent and category joined by "-" and separated by ";". "12-12" means the
    // first-level category 12 itself. Both pairs belong to 12, yet its item may grow by 2 just
    // once, not by 4.
    QTest::newRow("first and second level")
        << 2 << "12-12;12-34" << QList<Key>({Key(2, -1, -1), Key(2, 0, 12), Key(2, 12, 34)});
    // An empty category text files the ware under "未分组", the item with parent 0 and category 0.
    QTest::newRow("no category") << 3 << "" << QList<Key>({Key(3, -1, -1), Key(3, 0, 0)});
    // Class 4 has no category items, so the pair is ignored and the class item alone grows.
    QTest::newRow("local store") << 4 << "1-3" << QList<Key>({Key(4, -1, -1)});
    const qint64 big = ClassTreeFixture::BigCid;
    QTest::newRow("above 2^32") << 3 << QString("%1-%2").arg(big).arg(big + 1)
                                << QList<Key>({Key(3, -1, -1), Key(3, 0, big), Key(3, big, big + 1)});
}

void tst_WareClassification::addClassCountAddsToEachItemOnce()
{
    QFETCH(int, classType);
    QFETCH(QString, shopCategorys);
    QFETCH(QList<Key>, changed);
    WareClassification tree;
    QVERIFY(WaitForPass(tree));
    // A snapshot of the whole tree, so a change to an item outside the list is noticed as well.
    QMap<Key, int> expected = Counts(tree);
    for (const Key &key : changed)
        expected[key] += 2;
    tree.AddClassCount(classType, shopCategorys, 2);
    QCOMPARE(Counts(tree), expected);
}

void tst_WareClassification::countBelowZeroIsLoggedAndShownAsZero()
{
    LogCapture log;
    QVERIFY(log.IsValid());
    WareClassification tree;
    QVERIFY(WaitForPass(tree));
    QTreeWidgetItem *item = tree.findItem(2, 0, 11);
    // Takes away three more than there are: with a count of 5 this adds -8 and would end at -3.
    // Both the stored count and the text must stop at 0.
    tree.AddItemCount(item, -WareClassification::ItemData(item)->nCount - 3);
    QCOMPARE(item->text(0), QStringLiteral("箱包(0)"));
    QCOMPARE(WareClassification::ItemData(item)->nCount, 0);
    QVERIFY(log.Text().contains("商品类别计数错误！"));
}

void tst_WareClassification::movingBetweenEqualPlacesChangesNothing()
{
    WareClassification tree;
    QVERIFY(WaitForPass(tree));
    const QMap<Key, int> before = Counts(tree);
    tree.MoveWareCount(2, 2, QStringLiteral("1-3"), QStringLiteral("1-3"));
    // -1 stands for no class, the value GetClassTypeOfStatus() also gives for a status it cannot
    // place.
    tree.MoveWareCount(-1, -1, QString(), QString());
    QCOMPARE(Counts(tree), before);
}

void tst_WareClassification::movingOneWareCountsItOutAndIn()
{
    WareClassification tree;
    QVERIFY(WaitForPass(tree));
    QMap<Key, int> expected = Counts(tree);
    // "1-3" touches three items on the way out: the class, first-level category 1 and its child 3.
    for (const Key &key : {Key(2, -1, -1), Key(2, 0, 1), Key(2, 1, 3)})
        expected[key] -= 1;
    // "11-11" names a first-level category, so on the way in there is no child item to count.
    for (const Key &key : {Key(3, -1, -1), Key(3, 0, 11)})
        expected[key] += 1;
    tree.MoveWareCount(2, 3, QStringLiteral("1-3"), QStringLiteral("11-11"));
    QCOMPARE(Counts(tree), expected);
}

void tst_WareClassification::selectedItemHoldsWholePairs_data()
{
    QTest::addColumn<Key>("selected");
    QTest::addColumn<int>("classType");
    QTest::addColumn<QString>("shopCategorys");
    QTest::addColumn<bool>("holds");
    QTest::newRow("class item") << Key(2, -1, -1) << 2 << "1-3" << true;
    QTest::newRow("other class") << Key(2, -1, -1) << 3 << "1-3" << false;
    QTest::newRow("ungrouped") << Key(3, 0, 0) << 3 << "" << true;
    QTest::newRow("ungrouped, filed") << Key(3, 0, 0) << 3 << "12-12" << false;
    // The first pair does not fit, but the second has parent 1; one fitting pair is enough.
    QTest::newRow("first level takes its children") << Key(2, 0, 1) << 2 << "2-6;1-4" << true;
    QTest::newRow("first level, own pair") << Key(2, 0, 12) << 2 << "12-12" << true;
    // Ids must be compared whole: "11-11" contains the digit 1 but does not belong to category 1.
    QTest::newRow("first level, digits of 11") << Key(2, 0, 1) << 2 << "11-11" << false;
    // As plain text "112-1121" contains "12-", yet its parent is 112 and not 12.
    QTest::newRow("first level, digits of 112") << Key(2, 0, 12) << 2 << "112-1121" << false;
    QTest::newRow("second level") << Key(2, 1, 3) << 2 << "1-3" << true;
    QTest::newRow("second level, other child") << Key(2, 1, 3) << 2 << "1-4" << false;
}

void tst_WareClassification::selectedItemHoldsWholePairs()
{
    QFETCH(Key, selected);
    QFETCH(int, classType);
    QFETCH(QString, shopCategorys);
    QFETCH(bool, holds);
    WareClassification tree;
    QVERIFY(WaitForPass(tree));
    tree.setCurrentItem(tree.findItem(std::get<0>(selected), std::get<1>(selected), std::get<2>(selected)));
    QCOMPARE(tree.IsInSelectedItem(classType, shopCategorys), holds);
}

void tst_WareClassification::statusClassFollowsTheSelection()
{
    WareClassification tree;
    QVERIFY(WaitForPass(tree));
    // A new tree starts on class 4, so these checks need no selection first.
    QCOMPARE(tree.GetClassTypeOfStatus(2014), 4);
    QVERIFY(tree.IsStatusInCurrentClass(2014));
    tree.SelectClass(6);
    QCOMPARE(tree.GetCurrentClassType(), 6);
    QCOMPARE(tree.GetClassTypeOfStatus(8), 2);
    // Selects a category and not a class item; the data read below must then be the category's
    // own.
    tree.setCurrentItem(tree.findItem(3, 0, 1));
    QCOMPARE(tree.GetClassTypeOfStatus(4), 3);
    QCOMPARE(tree.GetClassTypeOfStatus(3), -1);
    WARECLASSDATA_PTR data;
    QVERIFY(tree.GetSelectedItemData(data));
    QCOMPARE(data->pSellerCat->GetCid(), qint64(1));
}

void tst_WareClassification::refreshDuringAPassStopsItAndCountsAnew()
{
    WareClassification tree;
    QVERIFY(WaitForPass(tree));
    WareCountThread *thread = CountThread(tree);
    QSemaphore reached;
    // Connected after the first pass has ended, so the pass started by the refresh is the one
    // held.
    HoldFirstReportUntilStopped(thread, reached);
    // Reports by pass; both lists are read only once the passes ended.
    QList<int> perPass;
    // Opens a new counter for each pass, directly in the counting thread, so it is there before
    // that pass's first report adds to it.
    connect(thread, &QThread::started, thread, [&perPass] { perPass << 0; }, Qt::DirectConnection);
    connect(thread, &WareCountThread::classificationCountSignal, thread, [&perPass] { ++perPass.last(); },
            Qt::DirectConnection);
    tree.OnRefreshSellerCats();
    // From here on the pass is blocked inside its first report, and the categories can be replaced
    // under it.
    QVERIFY(reached.tryAcquire(1, 30000));

    QVERIFY(Zentrova::test::CategoryFixture::WriteSellerCats({{7, 0, "新品", 1, false}}));
    // No refresh call follows: the reload itself has to make the tree stop the held pass and start
    // another.
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats());
    QVERIFY(WaitForPass(tree));
    QCOMPARE(perPass.size(), 2);
    // The held report is the single one of the first pass; after the stop request no further item
    // may be reported.
    QCOMPARE(perPass.first(), 1);
    // Six classes, "未分组" and the one category under both online classes.
    QCOMPARE(perPass.last(), 10);
    const QMap<Key, int> counts = Counts(tree);
    // The full list of children proves that the old categories are gone and not merely joined by
    // the new one.
    QCOMPARE(ChildTexts(tree.findItem(2, -1, -1)),
             QStringList({QStringLiteral("未分组(%1)").arg(counts.value(Key(2, 0, 0))), "新品(0)"}));
    QCOMPARE(counts.value(Key(2, 0, 0)), m_env->Scalar("Ware", ClassTreeFixture::CountStatement(2, 0, 0)).toInt());
    QCOMPARE(counts.value(Key(4, -1, -1)), m_env->Scalar("Ware", ClassTreeFixture::CountStatement(4, -1, -1)).toInt());
}

void tst_WareClassification::destroyingTheTreeMidPassStopsTheCount()
{
    auto *tree = new WareClassification;
    QVERIFY(WaitForPass(*tree));
    // Outlives the tree, since the counting thread still refers to it while the tree is being
    // destroyed.
    QSemaphore reached;
    HoldFirstReportUntilStopped(CountThread(*tree), reached);
    tree->OnRefreshSellerCats();
    QVERIFY(reached.tryAcquire(1, 30000));
    // Destruction has to ask the blocked thread to stop, which releases the held report.
    delete tree;
    // Delivers whatever the stopped pass left in the queue; none of it may reach the deleted tree.
    QCoreApplication::processEvents();
}

QTEST_MAIN(tst_WareClassification)
#include "tst_WareClassification.moc"
