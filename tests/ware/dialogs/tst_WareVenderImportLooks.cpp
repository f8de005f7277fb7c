/*
 * Walks a vender import dialog from choosing an .xls book to mapping its columns and one column's
 * values, and checks at three stops that the window looks whole. The set-up gives a new user the
 * tables and the categories that the three combos are then set to. The rest keeps the order of
 * use: the book is read, identified and applied before rows of the model get their targets, and
 * the value mapping is reached by a press in the row mapped to 颜色.
 */
#include "VenderImportPage.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/dialogs/WareVenderImportModel.h"
#include "support/DefaultSkin.h"
#include "support/LooksWhole.h"
#include "support/ModalAnswers.h"
#include "support/WareDbEnv.h"
#include "support/XlsFixture.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

using Zentrova::test::ModalAnswers;
using Zentrova::test::VenderImportPage;

// The back-office import's two pages and its value mapping on a real X
// display with the default skin, with screenshots.
class tst_WareVenderImportLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pagesAndMappingLookWhole();

private:
    Zentrova::test::WareDbEnv m_env;
    QTemporaryDir m_dir;
};

void tst_WareVenderImportLooks::initTestCase()
{
    QVERIFY(Zentrova::test::UseDefaultSkin());
    m_env.UseNewUser();
    QVERIFY(Zentrova::ware::database::WareDBMgr::Instance()->GetWareDb()->CreateTables());
    QVERIFY(VenderImportPage::WriteCategories());
}

void tst_WareVenderImportLooks::pagesAndMappingLookWhole()
{
    const QString book = m_dir.filePath(QStringLiteral("商家后台商品.xls"));
    QVERIFY(Zentrova::test::WriteXlsKind("vender", book));
    VenderImportPage page;
    page.dialog.show();
    QVERIFY(Zentrova::test::Choose(page.Combo("m_CategoryLev1"), "服饰内衣"));
    QVERIFY(Zentrova::test::Choose(page.Combo("m_CategoryLev2"), "男装"));
    QVERIFY(Zentrova::test::Choose(page.Combo("m_CategoryLev3"), "T恤"));
    {
        ModalAnswers answers;
        // Queued before the click, because the file dialog is answered while click() is still
        // running; Pending() being 0 shows that the answer was used.
        answers.Then(ModalAnswers::ChooseFile(book));
        page.Button("m_pfileSelectBtn")->click();
        QCOMPARE(answers.Pending(), 0);
    }
    Zentrova::test::CheckLooksWhole(&page.dialog, QStringLiteral("vender-import-file-read"));
    page.Button("m_pIdentifyBtn")->click();
    page.Button("m_pApplyBtn")->click();
    QVERIFY(page.ChooseTarget(0, "货号"));
    QVERIFY(page.ChooseTarget(1, "商品名称"));
    QVERIFY(page.ChooseTarget(6, "颜色"));
    // Brings the cell into view, since visualRect() below takes the point of the press from where
    // the cell stands now.
    page.Table()->scrollTo(page.Model()->index(6, 2));
    Zentrova::test::CheckLooksWhole(&page.dialog, QStringLiteral("vender-import-attribute-row"));
    bool shot = false;
    ModalAnswers answers;
    // A dialog without m_tableView is turned down with false, so shot is set by the mapping dialog
    // alone.
    answers.Then([&shot](QDialog *dialog) {
        if (!dialog->findChild<QTableView *>("m_tableView"))
            return false;
        Zentrova::test::CheckLooksWhole(dialog, QStringLiteral("vender-value-mapping"));
        shot = true;
        dialog->findChild<QPushButton *>("m_pushButton")->click();
        return true;
    });
    QTest::mousePress(page.Table()->viewport(), Qt::LeftButton, {},
                      page.Table()->visualRect(page.Model()->index(6, 2)).center());
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(shot);
}

QTEST_MAIN(tst_WareVenderImportLooks)
#include "tst_WareVenderImportLooks.moc"
