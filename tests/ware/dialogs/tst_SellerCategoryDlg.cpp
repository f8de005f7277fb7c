/*
 * Drives the shop category dialog through its tree and checks which categories end up selected.
 * init gives each test a new user with the categories of Shop(), reloads the shared loader and
 * shows a new dialog; the test then calls SetSellerCats with preselected ids and a maximum, which
 * also fills the tree. Item finds a node by name, Checked reads the tick marks, and Apply confirms
 * and returns the selection as text. A selected category is written as parent-child, the pairs are
 * joined by semicolons, and a childless top level stands as its own parent, as in 56-56.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/dialogs/SellerCategoryDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "support/CategoryFixture.h"
#include "support/LogCapture.h"
#include "support/ModalAnswers.h"
#include "support/WareDbEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::CategoryFixture;
using Zentrova::test::LogCapture;
using Zentrova::test::ModalAnswers;
using Zentrova::test::WareDbEnv;
using Zentrova::ware::CatsLoader;
using Zentrova::ware::SellerCategoryDlg;

namespace {

// Top levels written against their id order: 男装 12 (衬衫 34, T恤 35),
// 女装 7 (five children), 童装 3 (童鞋 31), childless 56 to 62; 88 is a
// child of 男装, so its own child 90 has no place.
QList<CategoryFixture::SellerCat> Shop()
{
    QList<CategoryFixture::SellerCat> cats{
        {12, 0, "男装", 1, true},  {7, 0, "女装", 2, true},    {3, 0, "童装", 3, true},   {34, 12, "衬衫", 1, false},
        {35, 12, "T恤", 2, false}, {88, 12, "西服", 3, false}, {31, 3, "童鞋", 1, false}, {90, 88, "礼服", 1, false},
    };
    const QStringList women{"连衣裙", "半身裙", "女衬衫", "外套", "毛衣"};
    // The five children get the ids 71 to 75 in the order of their names.
    for (int i = 0; i < women.size(); ++i)
        cats << CategoryFixture::SellerCat{71 + i, 7, women.at(i), i + 1, false};
    const QStringList others{"配饰", "箱包", "鞋靴", "家居", "运动", "户外", "数码"};
    // The fourth value falls from 20 to 14 while the ids rise from 56 to 62, so a tree sorted by
    // that value would show these seven in reverse. formAndTree expects them by id.
    for (int i = 0; i < others.size(); ++i)
        cats << CategoryFixture::SellerCat{56 + i, 0, others.at(i), 20 - i, false};
    return cats;
}

} // namespace

class tst_SellerCategoryDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formAndTree();
    void preselectionComesBackInListOrder();
    void okWaitsForAnAllowedChange();
    void maximumOneRefusesASecond();
    void parentOfFiveGetsWhatFits();
    void fullListRefusesAParentAndUnchecksItsChildren();
    void badIdTextPreselectsNothing_data();
    void badIdTextPreselectsNothing();
    void maximumBelowOneIsRefused();
    void uncheckingAParentDropsItsChildren();

private:
    QTreeWidgetItem *Item(const QString &name) const;
    QTreeWidget *Tree() const { return m_dialog->Content()->findChild<QTreeWidget *>(); }
    QPushButton *Ok() const { return m_dialog->Content()->findChild<QPushButton *>("m_OkBtn"); }
    QStringList Checked() const;
    QStringList Apply();

    QScopedPointer<WareDbEnv> m_env;
    // Declared after m_env and so destroyed before it, should a dialog still exist at the end.
    QScopedPointer<BaseDialog<SellerCategoryDlg>> m_dialog;
};

void tst_SellerCategoryDlg::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

void tst_SellerCategoryDlg::init()
{
    // The order counts: the user is switched before the categories are written, and the loader,
    // one instance shared by the tests, is reloaded before the dialog is made.
    m_env->UseNewUser();
    QVERIFY(CategoryFixture::WriteSellerCats(Shop()));
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats());
    m_dialog.reset(new BaseDialog<SellerCategoryDlg>);
    m_dialog->show();
}

void tst_SellerCategoryDlg::cleanup()
{
    // Qt Test runs cleanup after a failed test too, so no dialog is carried over into the next
    // one.
    m_dialog.reset();
}

QTreeWidgetItem *tst_SellerCategoryDlg::Item(const QString &name) const
{
    // MatchRecursive searches below the top level as well. A missing name gives null, which
    // formAndTree relies on for 礼服. The names in Shop() are distinct, so the first match is the
    // one meant.
    const QList<QTreeWidgetItem *> found = Tree()->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList tst_SellerCategoryDlg::Checked() const
{
    QStringList names;
    // Goes through the tree from top to bottom, a parent before its children. A fully ticked
    // parent is listed, a partly ticked one is not, so the result can be longer than the
    // selection.
    for (QTreeWidgetItemIterator it(Tree()); *it; ++it) {
        if ((*it)->checkState(0) == Qt::Checked)
            names << (*it)->text(0);
    }
    return names;
}

// Ids, then names.
QStringList tst_SellerCategoryDlg::Apply()
{
    // Calls the slot directly, which works while the OK button is disabled;
    // maximumOneRefusesASecond needs that.
    m_dialog->Content()->OnApplyBtnClicked();
    return {m_dialog->Content()->GetSelectedIds(), m_dialog->Content()->GetSelectedNames()};
}

void tst_SellerCategoryDlg::formAndTree()
{
    QVERIFY(m_dialog->Content()->SetSellerCats(QString(), 10));
    QCOMPARE(m_dialog->Content()->windowTitle(), QString("店内分类"));
    QCOMPARE(m_dialog->Content()->size(), QSize(400, 470));
    QCOMPARE(m_dialog->Content()->findChild<QLabel *>("label")->text(), QString("输入部分店内分类名称进行查找"));
    QVERIFY(m_dialog->Content()->findChild<QLineEdit *>("m_CurrSelectedCats")->isHidden());
    QStringList tops;
    for (int i = 0; i < Tree()->topLevelItemCount(); ++i)
        tops << Tree()->topLevelItem(i)->text(0);
    // Ascending ids: 3, 7, 12, then 56 to 62. By the order of writing or by the fourth value 男装
    // would come first.
    QCOMPARE(tops, (QStringList{"童装", "女装", "男装", "配饰", "箱包", "鞋靴", "家居", "运动", "户外", "数码"}));
    QCOMPARE(Item("男装")->child(1)->text(0), QString("T恤"));
    QCOMPARE(Item("男装")->childCount(), 3);
    QVERIFY(!Item("礼服"));
    QVERIFY(Item("女装")->isExpanded());
    QVERIFY(Checked().isEmpty());
    QCOMPARE(Item("配饰")->checkState(0), Qt::Unchecked);
}

void tst_SellerCategoryDlg::preselectionComesBackInListOrder()
{
    QVERIFY(m_dialog->Content()->SetSellerCats("56-56;12-34", 10));
    // 男装 is missing here because one ticked child of three leaves it partly checked.
    QCOMPARE(Checked(), (QStringList{"衬衫", "配饰"}));
    QCOMPARE(Item("男装")->checkState(0), Qt::PartiallyChecked);
    // The ids went in with 56-56 first and come back in tree order, where 男装 stands before 配饰.
    QCOMPARE(Apply(), (QStringList{"12-34;56-56", "男装/衬衫;配饰/配饰"}));
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
}

void tst_SellerCategoryDlg::okWaitsForAnAllowedChange()
{
    QVERIFY(m_dialog->Content()->SetSellerCats("12-34", 10));
    // A preselection is no change, so OK stays disabled until a tick is set.
    QVERIFY(!Ok()->isEnabled());
    Item("童鞋")->setCheckState(0, Qt::Checked);
    QVERIFY(Ok()->isEnabled());
    // 童鞋 is the one child of 童装, so the parent becomes fully checked with it. The selection still
    // grows by the single pair 3-31; the parent adds none of its own.
    QCOMPARE(Item("童装")->checkState(0), Qt::Checked);
    QCOMPARE(Apply().first(), QString("12-34;3-31"));
}

void tst_SellerCategoryDlg::maximumOneRefusesASecond()
{
    QVERIFY(m_dialog->Content()->SetSellerCats("12-34", 1));
    ModalAnswers answers;
    // setCheckState runs into the message box and returns after it has closed, so the answer is
    // queued first.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Item("配饰")->setCheckState(0, Qt::Checked);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('|').contains("提示：店内分类最多只能设置1个！"));
    // The refused tick is taken back. The selection is then the same as at the start, so OK
    // remains disabled and Apply still gives 12-34.
    QCOMPARE(Item("配饰")->checkState(0), Qt::Unchecked);
    QVERIFY(!Ok()->isEnabled());
    QCOMPARE(Apply().first(), QString("12-34"));
}

void tst_SellerCategoryDlg::parentOfFiveGetsWhatFits()
{
    QVERIFY(m_dialog->Content()->SetSellerCats("12-34;12-35;3-31;56-56;57-57;58-58;59-59;60-60", 10));
    // Eight categories and 童装, whose one child is among them.
    QCOMPARE(Checked().size(), 9);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // Eight of ten places are taken and 女装 has five children. The first two, 71 and 72, take the
    // free places, the other three stay unticked, and the parent ends up partly checked.
    Item("女装")->setCheckState(0, Qt::Checked);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('|').contains("提示：最多可以选择 10 个店内分类！"));
    QTreeWidgetItem *women = Item("女装");
    QCOMPARE(women->checkState(0), Qt::PartiallyChecked);
    QCOMPARE(women->child(0)->checkState(0), Qt::Checked);
    QCOMPARE(women->child(1)->checkState(0), Qt::Checked);
    for (int c = 2; c < 5; ++c)
        QCOMPARE(women->child(c)->checkState(0), Qt::Unchecked);
    QVERIFY(Ok()->isEnabled());
    QVERIFY(Apply().first().endsWith(";7-71;7-72"));
}

void tst_SellerCategoryDlg::fullListRefusesAParentAndUnchecksItsChildren()
{
    QVERIFY(m_dialog->Content()->SetSellerCats("12-34;3-31;56-56;57-57;58-58;59-59;60-60;61-61;62-62;7-71", 10));
    // Ten pairs, and 童装 ticked through its one child. 女装 has one child of five ticked and is not
    // counted.
    QCOMPARE(Checked().size(), 11);
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Item("男装")->setCheckState(0, Qt::Checked);
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('|').contains("提示：店内分类最多只能设置10个！"));
    // With no place free the parent is refused, and 衬衫, which was ticked before, loses its tick as
    // well: ten pairs without 12-34 leave nine.
    QCOMPARE(Item("男装")->checkState(0), Qt::Unchecked);
    QCOMPARE(Item("衬衫")->checkState(0), Qt::Unchecked);
    QCOMPARE(Apply().first().split(';').size(), 9);
}

void tst_SellerCategoryDlg::badIdTextPreselectsNothing_data()
{
    QTest::addColumn<QString>("ids");
    QTest::addColumn<QString>("log");
    // The first pair is valid, yet it is not ticked either: one bad pair discards the whole text.
    QTest::newRow("second id not a number") << "12-34;12-abc"
                                            << "店铺类目：解析id字符串出错！";
    QTest::newRow("no dash") << "12-34;56"
                             << "基本信息：解析店铺类目字符串出错！";
    QTest::newRow("three ids") << "12-34-35"
                               << "基本信息：解析店铺类目字符串出错！";
}

void tst_SellerCategoryDlg::badIdTextPreselectsNothing()
{
    QFETCH(QString, ids);
    QFETCH(QString, log);
    LogCapture capture;
    // Bad id text is logged but is not a refusal: the call returns true, unlike the call with a
    // maximum of 0.
    QVERIFY(m_dialog->Content()->SetSellerCats(ids, 10));
    QVERIFY(Checked().isEmpty());
    QVERIFY(capture.Text().contains(log.toUtf8()));
}

void tst_SellerCategoryDlg::maximumBelowOneIsRefused()
{
    QVERIFY(!m_dialog->Content()->SetSellerCats("12-34", 0));
    // The tree is still empty, so the refusal comes before the filling, and neither making nor
    // showing the dialog puts categories in.
    QCOMPARE(Tree()->topLevelItemCount(), 0);
}

void tst_SellerCategoryDlg::uncheckingAParentDropsItsChildren()
{
    QVERIFY(m_dialog->Content()->SetSellerCats("12-34;12-35;56-56", 10));
    // Two of the three children are ticked; 西服 is not.
    QCOMPARE(Item("男装")->checkState(0), Qt::PartiallyChecked);
    Item("男装")->setCheckState(0, Qt::Unchecked);
    QCOMPARE(Checked(), QStringList{"配饰"});
    Item("衬衫")->setCheckState(0, Qt::Checked);
    QCOMPARE(Item("男装")->checkState(0), Qt::PartiallyChecked);
    // 衬衫 was dropped with its parent and ticked again afterwards, so it now follows 56-56. A later
    // tick goes to the end, while a preselection is put in tree order.
    QCOMPARE(Apply(), (QStringList{"56-56;12-34", "配饰/配饰;男装/衬衫"}));
}

QTEST_MAIN(tst_SellerCategoryDlg)
#include "tst_SellerCategoryDlg.moc"
