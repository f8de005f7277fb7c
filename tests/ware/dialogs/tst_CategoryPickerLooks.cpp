/*
 * Shows the vendor category browser and the shop category picker in their frames, checks size,
 * text fit and overlaps, and saves a screenshot of each. initTestCase() writes both category trees
 * and reloads the loader once for all tests. Each test then brings its dialog into a state worth
 * looking at, a search that has run to its end or a half-checked parent, before CheckShown() does
 * the common part.
 */
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/dialogs/CatsBrowserDlg.h"
#include "WarePlugin/dialogs/SellerCategoryDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "support/CategoryFixture.h"
#include "support/DefaultSkin.h"
#include "support/LayoutChecks.h"
#include "support/TestPaths.h"
#include "support/TextsFit.h"
#include "support/WareDbEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::CategoryFixture;
using Zentrova::ware::CatsBrowserDlg;
using Zentrova::ware::CatsLoader;
using Zentrova::ware::SellerCategoryDlg;

// Both category pickers on a real X display with the default skin.
class tst_CategoryPickerLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void browserWithTheEndMessage();
    void shopPickerWithAPartialParent();

private:
    void CheckShown(QWidget *content, const QString &screenshot);

    // Built in initTestCase(), where an invalid environment can fail the run, and kept until the
    // test object goes.
    QScopedPointer<Zentrova::test::WareDbEnv> m_env;
};

void tst_CategoryPickerLooks::initTestCase()
{
    m_env.reset(new Zentrova::test::WareDbEnv);
    QVERIFY(m_env->IsValid());
    QVERIFY(Zentrova::test::UseDefaultSkin());
    QVERIFY(CategoryFixture::WriteVenderCats({
        {1, 0, 1, "服装鞋帽", 1},
        {10, 1, 2, "男装上衣", 1},
        {100, 10, 3, "短袖T恤", 0},
        {101, 10, 3, "长袖T恤", 0},
        {102, 10, 3, "POLO衫", 0},
        {2, 0, 1, "手机数码", 1},
        {11, 2, 2, "手机通讯", 1},
        {103, 11, 3, "智能手机", 0},
    }));
    // Rows hold id, parent, name, place among the siblings and whether there are children: 衬衫 is 4
    // under 1, in second place.
    QVERIFY(CategoryFixture::WriteSellerCats({
        {1, 0, "上装", 1, true},
        {3, 1, "T恤", 1, false},
        {4, 1, "衬衫", 2, false},
        {2, 0, "下装", 2, true},
        {5, 2, "长裤", 1, false},
        {12, 0, "配饰", 3, false},
    }));
    // The loader must read again after the rows are written, before a dialog is built on it.
    QVERIFY(CatsLoader::Instance()->ReloadVenderCats());
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats());
}

// Takes the content but shows and grabs the whole window around it; the fixed size applies to the
// content alone. A failed check returns only from this helper, so it belongs at the end of a test.
void tst_CategoryPickerLooks::CheckShown(QWidget *content, const QString &screenshot)
{
    QWidget *dialog = content->window();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QCOMPARE(content->size(), QSize(400, 470));
    Zentrova::test::CheckTextsFit(dialog);
    Zentrova::test::CheckNoOverlap(dialog);
    QVERIFY(dialog->grab().save(Zentrova::test::ScreenshotPath(screenshot)));
}

void tst_CategoryPickerLooks::browserWithTheEndMessage()
{
    BaseDialog<CatsBrowserDlg> dialog;
    // Two names contain T恤, 100 and 101. With 101 as the current category, two clicks are enough
    // to run past the last match and bring up the message.
    dialog.Content()->ShowForCategory(101);
    dialog.Content()->findChild<QLineEdit *>(QStringLiteral("m_SearchCats"))->setText(QStringLiteral("T恤"));
    QPushButton *next = dialog.Content()->findChild<QPushButton *>(QStringLiteral("m_SearchNextBtn"));
    next->click();
    next->click();
    QCOMPARE(dialog.Content()->findChild<QLabel *>(QStringLiteral("m_SearchMessage"))->text(),
             QStringLiteral("<font color=red>已到达结尾！</font>"));
    CheckShown(dialog.Content(), QStringLiteral("category-browser"));
}

void tst_CategoryPickerLooks::shopPickerWithAPartialParent()
{
    BaseDialog<SellerCategoryDlg> dialog;
    // Pairs of parent and child: 1-3 is T恤 under 上装, while 12-12 names 配饰, a top category without
    // children, as its own parent. As 衬衫 (4) is not in the list, 上装 must show as partially
    // checked.
    QVERIFY(dialog.Content()->SetSellerCats(QStringLiteral("1-3;12-12"), 10));
    const QTreeWidget *tree = dialog.Content()->findChild<QTreeWidget *>();
    QCOMPARE(tree->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);
    CheckShown(dialog.Content(), QStringLiteral("shop-category-picker"));
}

QTEST_MAIN(tst_CategoryPickerLooks)
#include "tst_CategoryPickerLooks.moc"
