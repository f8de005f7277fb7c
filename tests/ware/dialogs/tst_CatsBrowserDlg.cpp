/*
 * Drives the category picker with rows written to a test database: a small tree is stored,
 * reloaded through CatsLoader and shown in a BaseDialog, whose content widget is then inspected
 * and clicked. init() prepares a new user, the standard rows and a new dialog before a test, and
 * cleanup() drops that dialog. The tree items come from the rows loaded when Show() is called, so
 * a test that needs other rows writes and reloads them first, then calls Show(), and looks at the
 * widgets last.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/dialogs/CatsBrowserDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "support/CategoryFixture.h"
#include "support/LogCapture.h"
#include "support/WareDbEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::CategoryFixture;
using Zentrova::test::LogCapture;
using Zentrova::test::WareDbEnv;
using Zentrova::ware::CatsBrowserDlg;
using Zentrova::ware::CatsLoader;

namespace {

// Message() returns the label's raw text, so the font tags are part of the expected value and a
// change of colour or markup in the dialog breaks the comparison.
const QString kEnd = QStringLiteral("<font color=red>已到达结尾！</font>");
const QString kStart = QStringLiteral("<font color=red>已到达开始位置！</font>");

// 服装 > 上衣 > T恤, 衬衫, 长袖T恤 (a level 3 with children) and 裤子 > 长裤,
// t恤衫; 数码 > 手机 > 智能手机; a level 2 without parent and one under a
// disabled top level, each with a child, are left out.
QList<CategoryFixture::VenderCat> Tree()
{
    // The values are id, parent id, level, name and a flag that is 1 on rows with rows below them.
    // Row 102 carries the flag although nothing lies below it here. 停用 alone spells out a sixth
    // value, the 0 that disables it. Parent 99 does not exist, which orphans 13 and, through it,
    // 105.
    return {
        {1, 0, 1, "服装", 1},     {2, 0, 1, "数码", 1},        {3, 0, 1, "停用", 1, 0},     {10, 1, 2, "上衣", 1},
        {11, 1, 2, "裤子", 1},    {12, 2, 2, "手机", 1},       {13, 99, 2, "孤儿", 1},      {14, 3, 2, "停用子类", 1},
        {100, 10, 3, "T恤", 0},   {101, 10, 3, "衬衫", 0},     {102, 10, 3, "长袖T恤", 1},  {103, 11, 3, "长裤", 0},
        {106, 11, 3, "t恤衫", 0}, {104, 12, 3, "智能手机", 0}, {105, 13, 3, "孤儿子类", 0}, {107, 14, 3, "停用孙类", 0},
    };
}

} // namespace

class tst_CatsBrowserDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formAndTexts();
    void noCategoriesShowsTheMessage();
    void severalMatchesStepToTheEnds();
    void oneMatchEnablesNeither();
    void blanksKeepTheMatches();
    void messageClearsItself();
    void treeLeavesOutWhatHasNoParent();
    void unknownLevelStopsTheBuild_data();
    void unknownLevelStopsTheBuild();
    void preselection_data();
    void preselection();
    void doubleClickAcceptsOnlyLeaves();
    void okFollowsTheSelection();

private:
    QTreeWidgetItem *Item(const QString &name) const;
    // Widgets are looked up by object name and the callers use the result without a null check, so
    // renaming a widget in the form requires the same change in these accessors and in the tests.
    QPushButton *Button(const char *name) const { return m_dialog->Content()->findChild<QPushButton *>(name); }
    QString Message() const { return m_dialog->Content()->findChild<QLabel *>("m_SearchMessage")->text(); }
    QLineEdit *Search() const { return m_dialog->Content()->findChild<QLineEdit *>("m_SearchCats"); }
    QTreeWidget *TreeWidget() const { return m_dialog->Content()->findChild<QTreeWidget *>(); }
    // Gives an empty string when the tree has no current item, so a comparison fails with a
    // readable message instead of crashing.
    QString CurrentText() const
    {
        return TreeWidget()->currentItem() ? TreeWidget()->currentItem()->text(0) : QString();
    }
    void Show(qint64 cid);

    QScopedPointer<WareDbEnv> m_env;
    // Declared after m_env and therefore destroyed before it, so the dialog does not outlive the
    // database environment.
    QScopedPointer<BaseDialog<CatsBrowserDlg>> m_dialog;
};

void tst_CatsBrowserDlg::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

// A failed check here makes QtTest skip the test function, so the tests can rely on the rows being
// loaded and m_dialog being set. The dialog is constructed but not yet shown, which leaves a test
// room to replace the rows.
void tst_CatsBrowserDlg::init()
{
    m_env->UseNewUser();
    QVERIFY(CategoryFixture::WriteVenderCats(Tree()));
    QVERIFY(CatsLoader::Instance()->ReloadVenderCats());
    m_dialog.reset(new BaseDialog<CatsBrowserDlg>);
}

void tst_CatsBrowserDlg::cleanup()
{
    m_dialog.reset();
}

// ShowForCategory() fills and preselects before the window appears; cid 0 asks for no particular
// category. show() does not block, so the test goes on to click and check in the same function.
void tst_CatsBrowserDlg::Show(qint64 cid)
{
    m_dialog->Content()->ShowForCategory(cid);
    m_dialog->show();
}

// Searches all depths for the exact name and returns null when it is absent, which
// treeLeavesOutWhatHasNoParent() uses as its check. Exact matching keeps "T恤" from also finding
// 长袖T恤; the names in Tree() are unique, so taking the first hit is unambiguous.
QTreeWidgetItem *tst_CatsBrowserDlg::Item(const QString &name) const
{
    const QList<QTreeWidgetItem *> found = TreeWidget()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

void tst_CatsBrowserDlg::formAndTexts()
{
    Show(0);
    CatsBrowserDlg *content = m_dialog->Content();
    QCOMPARE(content->objectName(), QString("CatsDlgInterface"));
    QCOMPARE(content->windowTitle(), QString("岚港分类"));
    // Equal minimum and maximum sizes mean that the form cannot be resized.
    QCOMPARE(content->minimumSize(), QSize(400, 470));
    QCOMPARE(content->maximumSize(), QSize(400, 470));
    QCOMPARE(content->findChild<QLabel *>("label")->text(), QString("输入部分岚港类目名称进行查找"));
    QCOMPARE(Search()->maxLength(), 50);
    QCOMPARE(Button("m_SearchNextBtn")->text(), QString("下一个"));
    QCOMPARE(Button("m_SearchPreBtn")->text(), QString("上一个"));
    QCOMPARE(Button("m_OkBtn")->text(), QString("确定"));
    QCOMPARE(Button("m_CancelBtn")->text(), QString("取消"));
    QVERIFY(!Button("m_SearchNextBtn")->isEnabled());
    QVERIFY(!Button("m_SearchPreBtn")->isEnabled());
    QVERIFY(content->findChild<QLineEdit *>("m_CurrSelectedCats")->isReadOnly());
    QVERIFY(TreeWidget()->isHeaderHidden());
    QVERIFY(TreeWidget()->rootIsDecorated());
    Button("m_CancelBtn")->click();
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
}

void tst_CatsBrowserDlg::noCategoriesShowsTheMessage()
{
    // The dialog was constructed in init() while the full tree was loaded. Finding no items after
    // this reload therefore also shows that the rows are read on showing, not on construction.
    QVERIFY(CategoryFixture::WriteVenderCats({}));
    QVERIFY(CatsLoader::Instance()->ReloadVenderCats());
    Show(0);
    QCOMPARE(Message(), QString("类目数据为空，请更新类目！"));
    // 300000 ms keeps this message up for five minutes, against the 3000 ms of the messages at the
    // ends of a search.
    QCOMPARE(m_dialog->Content()->findChild<QTimer *>()->interval(), 300000);
    QCOMPARE(TreeWidget()->topLevelItemCount(), 0);
    // OK still closes the dialog as accepted when there is nothing to choose, so the result code
    // alone does not prove a selection: a caller has to check what GetSelectedCategory() returns.
    Button("m_OkBtn")->click();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    QString name;
    qint64 id = 0;
    QVERIFY(!m_dialog->Content()->GetSelectedCategory(name, id));
}

void tst_CatsBrowserDlg::severalMatchesStepToTheEnds()
{
    Show(0);
    QPushButton *next = Button("m_SearchNextBtn");
    QPushButton *previous = Button("m_SearchPreBtn");
    // The search ignores case and follows tree order, giving three matches: T恤 (100), 长袖T恤 (102)
    // and t恤衫 (106). The first becomes current at once, so there is nothing before it to step back
    // to.
    Search()->setText("t恤");
    QCOMPARE(CurrentText(), QString("T恤"));
    QVERIFY(next->isEnabled());
    QVERIFY(!previous->isEnabled());
    next->click();
    QCOMPARE(CurrentText(), QString("长袖T恤"));
    next->click();
    QCOMPARE(CurrentText(), QString("t恤衫"));
    QVERIFY(next->isEnabled() && previous->isEnabled());
    // The step beyond the last match leaves the current item alone; it shows the message and
    // disables the button. Merely arriving at the last match does not, as the check above this
    // click shows.
    next->click();
    QCOMPARE(CurrentText(), QString("t恤衫"));
    QCOMPARE(Message(), kEnd);
    QVERIFY(!next->isEnabled());
    QVERIFY(previous->isEnabled());
    QTimer *timer = m_dialog->Content()->findChild<QTimer *>();
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 3000);
    // Two steps back go from t恤衫 over 长袖T恤 to T恤. The button stays enabled there until a third
    // click runs into the start, which mirrors the behaviour at the end.
    previous->click();
    previous->click();
    QCOMPARE(CurrentText(), QString("T恤"));
    QVERIFY(previous->isEnabled());
    previous->click();
    QCOMPARE(CurrentText(), QString("T恤"));
    QCOMPARE(Message(), kStart);
    QVERIFY(!previous->isEnabled());
    QVERIFY(next->isEnabled());
}

void tst_CatsBrowserDlg::oneMatchEnablesNeither()
{
    Show(0);
    Search()->setText("智能");
    QCOMPARE(CurrentText(), QString("智能手机"));
    QVERIFY(!Button("m_SearchNextBtn")->isEnabled());
    QVERIFY(!Button("m_SearchPreBtn")->isEnabled());
    // The slot is called directly because click() does nothing on a disabled button. With a single
    // match it must neither move nor show the end message.
    m_dialog->Content()->OnSearchNextBtnClicked();
    QCOMPARE(CurrentText(), QString("智能手机"));
    QVERIFY(Message().isEmpty());
}

void tst_CatsBrowserDlg::blanksKeepTheMatches()
{
    Show(0);
    // Matches 裤子 (11) and, below it, 长裤 (103).
    Search()->setText("裤");
    QCOMPARE(CurrentText(), QString("裤子"));
    Search()->setText("  ");
    QVERIFY(!Button("m_SearchNextBtn")->isEnabled());
    // Blank text disables the button but keeps the two earlier matches, so calling the slot still
    // steps from 裤子 to 长裤.
    m_dialog->Content()->OnSearchNextBtnClicked();
    QCOMPARE(CurrentText(), QString("长裤"));
    Search()->setText("没有");
    // A search without a match takes the selection away but leaves a current item, so
    // currentItem() can be used here without a null check.
    QVERIFY(!TreeWidget()->currentItem()->isSelected());
    QVERIFY(!Button("m_SearchNextBtn")->isEnabled());
}

void tst_CatsBrowserDlg::messageClearsItself()
{
    Show(0);
    Search()->setText("t恤");
    m_dialog->Content()->ShowMessage(kEnd, 20);
    QCOMPARE(Message(), kEnd);
    // The 20 ms timer fires only while events are processed. QTRY_VERIFY runs the event loop as it
    // polls, which a plain QVERIFY would not do.
    QTRY_VERIFY(Message().isEmpty());
}

void tst_CatsBrowserDlg::treeLeavesOutWhatHasNoParent()
{
    Show(0);
    // Of the three level 1 rows the disabled one is dropped, leaving 服装 and 数码.
    QCOMPARE(TreeWidget()->topLevelItemCount(), 2);
    QCOMPARE(Item("服装")->childCount(), 2);
    QCOMPARE(Item("上衣")->childCount(), 3);
    for (const char *name : {"孤儿", "孤儿子类", "停用", "停用子类", "停用孙类"})
        QVERIFY2(!Item(name), name);
}

void tst_CatsBrowserDlg::unknownLevelStopsTheBuild_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("topLevels");
    // The extra row is appended last in both cases, yet level 0 leaves an empty tree while level 4
    // leaves both top levels. The build thus takes the rows in order of level and keeps what it
    // had added before the unknown one.
    QTest::newRow("level 4 after the others") << 4 << 2;
    QTest::newRow("level 0 before all") << 0 << 0;
}

void tst_CatsBrowserDlg::unknownLevelStopsTheBuild()
{
    QFETCH(int, level);
    QFETCH(int, topLevels);
    QList<CategoryFixture::VenderCat> cats = Tree();
    cats << CategoryFixture::VenderCat{200, 104, level, "四级", 0};
    QVERIFY(CategoryFixture::WriteVenderCats(cats));
    QVERIFY(CatsLoader::Instance()->ReloadVenderCats());
    // Has to exist before Show(), since the error is logged while the tree is built.
    LogCapture log;
    Show(0);
    QCOMPARE(TreeWidget()->topLevelItemCount(), topLevels);
    QVERIFY(!Item("四级"));
    QVERIFY(log.Text().contains("类目cid=200的层级未知"));
}

void tst_CatsBrowserDlg::preselection_data()
{
    QTest::addColumn<qint64>("cid");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("okEnabled");
    QTest::newRow("0 selects the first category") << qint64(0) << "服装"
                                                  << "服装" << true;
    QTest::newRow("a leaf") << qint64(104) << "智能手机"
                            << "数码>>手机>>智能手机" << true;
}

void tst_CatsBrowserDlg::preselection()
{
    QFETCH(qint64, cid);
    QFETCH(QString, selected);
    QFETCH(QString, path);
    QFETCH(bool, okEnabled);
    Show(cid);
    const QList<QTreeWidgetItem *> items = TreeWidget()->selectedItems();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->text(0), selected);
    // Starts at the parent, so the selected item itself need not be expanded; for a top-level item
    // the loop does not run at all.
    for (QTreeWidgetItem *up = items.first()->parent(); up; up = up->parent())
        QVERIFY(up->isExpanded());
    QCOMPARE(m_dialog->Content()->findChild<QLineEdit *>("m_CurrSelectedCats")->text(), path);
    QCOMPARE(Button("m_OkBtn")->isEnabled(), okEnabled);
}

void tst_CatsBrowserDlg::doubleClickAcceptsOnlyLeaves()
{
    Show(0);
    // Emitting the signal reaches the dialog's handler without mouse coordinates. 上衣 has children
    // and leaves the dialog open, while the leaf 长裤 accepts and closes it.
    emit TreeWidget()->itemDoubleClicked(Item("上衣"), 0);
    QVERIFY(m_dialog->isVisible());
    emit TreeWidget()->itemDoubleClicked(Item("长裤"), 0);
    QVERIFY(!m_dialog->isVisible());
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
}

void tst_CatsBrowserDlg::okFollowsTheSelection()
{
    Show(0);
    QString name;
    qint64 id = 0;
    // Row 102 is flagged as having children, but it is at level 3 and has no items below it in the
    // tree, so it can be chosen like a leaf.
    TreeWidget()->setCurrentItem(Item("长袖T恤"));
    QVERIFY(Button("m_OkBtn")->isEnabled());
    QVERIFY(m_dialog->Content()->GetSelectedCategory(name, id));
    QCOMPARE(name, QString("服装>>上衣>>长袖T恤"));
    QCOMPARE(id, qint64(102));
    TreeWidget()->setCurrentItem(Item("上衣"));
    QVERIFY(!Button("m_OkBtn")->isEnabled());
    QVERIFY(!m_dialog->Content()->GetSelectedCategory(name, id));
    TreeWidget()->setCurrentItem(Item("T恤"));
    Button("m_OkBtn")->click();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    // The selection can still be read after the dialog has been accepted and closed, which is when
    // a caller needs it.
    QVERIFY(m_dialog->Content()->GetSelectedCategory(name, id));
    QCOMPARE(id, qint64(100));
}

QTEST_MAIN(tst_CatsBrowserDlg)
#include "tst_CatsBrowserDlg.moc"
