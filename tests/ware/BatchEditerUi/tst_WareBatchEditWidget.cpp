/*
 * Works the batch edit window and its description preview through their own widgets, then checks
 * labels, cells, message boxes and the goods database behind them. init() gives each test a new
 * user with three fixture goods, so no test relies on what another has saved. A test hands rows
 * over with SetBatchEditWares, sets fields or check states, clicks Preview or Save, and may fetch
 * the rows back with TakeWares. A message box holds up the click that opens it, so its answer is
 * queued in ModalAnswers beforehand.
 */
#include "WarePlugin/BatchEditer/BATCH_EDIT_TYPE.h"
#include "WarePlugin/BatchEditerUi/WareBatchEditPage.h"
#include "WarePlugin/BatchEditerUi/WareBatchEditWidget.h"
#include "WarePlugin/BatchEditerUi/WareDescPreviewWidget.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "common/core/ui/BaseDialog.h"
#include "support/DescriptionLure.h"
#include "support/GoodsFixture.h"
#include "support/ModalAnswers.h"
#include "support/NamedChild.h"
#include "support/WareDbEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebFrame>
#include <QWebView>
#include <QStatusBar>
#include <QtTest>

using namespace Zentrova::ware;
using Zentrova::core::ui::BaseDialog;
using Zentrova::test::DescriptionLure;
using Zentrova::test::GoodsFixture;
using Zentrova::test::ModalAnswers;
using Zentrova::test::NamedChild;
using Zentrova::test::WareDbEnv;

namespace {

QList<WARE_LIST_STRUCT> Rows(const QList<int> &numbers)
{
    QList<WARE_LIST_STRUCT> rows;
    for (int i : numbers)
        rows << GoodsFixture::Ware(i);
    return rows;
}

// True only when both buttons are enabled, so a false result may mean that just one is disabled.
// Where both must be off, test each button separately.
bool Enabled(const WareBatchEditWidget &window)
{
    return NamedChild<QPushButton>(window, "SaveBtn")->isEnabled()
           && NamedChild<QPushButton>(window, "PreviewBtn")->isEnabled();
}

QString Label(const WareBatchEditWidget &window)
{
    return NamedChild<QLabel>(window, "label")->text();
}

// setText emits textChanged but not textEdited, so this reaches only what a page does on
// textChanged.
void Type(const WareBatchEditWidget &window, const char *field, const QString &text)
{
    NamedChild<QLineEdit>(window, field)->setText(text);
}

// Gives the rendered text without markup. Pages load asynchronously, so callers poll for the first
// expected text with QTRY_VERIFY before making plain checks.
QString PlainText(QWebView *view)
{
    return view->page()->mainFrame()->toPlainText();
}

// The first goods item's description in the batch edit's preview, unchanged.
struct FirstItemPreview
{
    // Passes addresses of this struct's own members, so the struct must stay in place as long as
    // the dialog may read them.
    FirstItemPreview() { dialog.Content()->SetPreviewData(&wares, &type, &head, &tail); }
    QWebView *View() { return NamedChild<QWebView>(*dialog.Content(), "webView"); }

    const QList<QPair<QString, QString>> wares{{"fixture-000000", "甲"}};
    const int type = 2;
    const QString head;
    const QString tail;
    // Declared last so that it is destroyed first: the data whose addresses the preview was given
    // outlives it.
    BaseDialog<WareDescPreviewWidget> dialog;
};

} // namespace

class tst_WareBatchEditWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void eachKindOpensWithButtonsDisabled_data();
    void eachKindOpensWithButtonsDisabled();
    void savedCostPriceShowsInBothColumns();
    void refusedSaveLeavesRowsAsBefore();
    void stockOverTheLimitShowsOnlyItsMessage();
    void treeChecksTakePart();
    void descriptionPreviewShowsTheFirstItemWithoutScript();
    void descriptionPreviewStaysOnTheDescription();
    void descriptionPreviewTellsAPictureKeptOut();

private:
    QScopedPointer<WareDbEnv> m_env;
};

// A failed check here makes Qt Test skip the test functions, so none of them meets an invalid
// environment.
void tst_WareBatchEditWidget::initTestCase()
{
    m_env.reset(new WareDbEnv);
    QVERIFY(m_env->IsValid());
}

// Runs before each test function and again before each data row. The user is switched first so
// that the goods and categories go to the new user.
void tst_WareBatchEditWidget::init()
{
    m_env->UseNewUser();
    QVERIFY(GoodsFixture::Write(3));
    QVERIFY(CatsLoader::Instance()->ReloadSellerCats());
}

void tst_WareBatchEditWidget::eachKindOpensWithButtonsDisabled_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("page");
    const char *const pages[] = {"TitleBatchEditPage",       "AdBatchEditPage",           "PackListingBatchEditPage",
                                 "ServiceBatchEditPage",     "PriceBatchEditPage",        "PriceBatchEditPage",
                                 "PriceBatchEditPage",       "ShopCategoryBatchEditPage", "StockBatchEditPage",
                                 "DescriptionBatchEditPage", "SizeBatchEditPage"};
    // The kind is also the index into pages, so the enum has to follow the order of that list
    // without gaps, from 0 for the title to 10 for the size. Kinds 4, 5 and 6 share the price
    // page. A kind inserted in the enum needs its page name at the same position, or the later
    // rows expect the wrong page and the last one reads past the array.
    for (int kind = BATCH_EDIT_TITLE; kind <= BATCH_EDIT_SIZE; ++kind) {
        const bool tree = kind == BATCH_EDIT_QX_PRICE || kind == BATCH_EDIT_STOCK;
        QTest::addRow("kind %d", kind) << kind << (tree ? "QTreeWidget" : "QTableWidget") << pages[kind];
    }
}

void tst_WareBatchEditWidget::eachKindOpensWithButtonsDisabled()
{
    QFETCH(int, kind);
    QFETCH(QString, view);
    QFETCH(QString, page);

    BaseDialog<WareBatchEditWidget> dialog;
    WareBatchEditWidget &window = *dialog.Content();
    QList<WARE_LIST_STRUCT> rows = Rows({0, 1, 2});
    window.SetBatchEditWares(rows, kind);
    // The window takes the rows over and leaves the caller's list empty; TakeWares is the way to
    // get them back.
    QVERIFY(rows.isEmpty());
    auto *layout = qobject_cast<QVBoxLayout *>(window.layout());
    // className() names the exact class, so even a subclass of the expected view would fail here.
    // The layout order matters too: view first, page second.
    QCOMPARE(QString(layout->itemAt(0)->widget()->metaObject()->className()), view);
    QCOMPARE(layout->itemAt(1)->widget()->objectName(), page);
    QVERIFY(!Enabled(window));
    QCOMPARE(window.windowTitle(), QString("批量编辑商品"));

    auto *editPage = qobject_cast<WareBatchEditPage *>(layout->itemAt(1)->widget());
    // The signal is emitted by hand, so one test covers the window's reaction for all kinds
    // without knowing the fields of each page.
    emit editPage->ChangedSignals(true);
    QVERIFY(Enabled(window));
    // Plants a text so that the empty label checked below proves that a change back to false
    // clears an old result.
    NamedChild<QLabel>(window, "label")->setText("保存成功");
    emit editPage->ChangedSignals(false);
    QVERIFY(!NamedChild<QPushButton>(window, "SaveBtn")->isEnabled());
    QVERIFY(!NamedChild<QPushButton>(window, "PreviewBtn")->isEnabled());
    QCOMPARE(Label(window), QString());

    // The dialog has to be visible first; otherwise the check after the click would pass even if
    // Cancel did nothing.
    dialog.show();
    NamedChild<QPushButton>(window, "CancelBtn")->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(!window.m_bSaved);
}

void tst_WareBatchEditWidget::savedCostPriceShowsInBothColumns()
{
    WareBatchEditWidget window;
    QList<WARE_LIST_STRUCT> rows = Rows({0, 1});
    window.SetBatchEditWares(rows, BATCH_EDIT_COST_PRICE);
    Type(window, "PriceEdit", "12.00");
    QVERIFY(Enabled(window));
    auto *table = window.findChild<QTableWidget *>();
    // Unchecking takes the second row out of the edit: its new-price cell stays empty and its
    // price comes back unchanged at the end.
    table->item(1, 0)->setCheckState(Qt::Unchecked);
    NamedChild<QPushButton>(window, "PreviewBtn")->click();
    QCOMPARE(table->item(0, 3)->text(), QString("12.00"));
    QCOMPARE(table->item(1, 3)->text(), QString());

    NamedChild<QPushButton>(window, "SaveBtn")->click();
    QCOMPARE(Label(window), QString("保存成功"));
    QVERIFY(!Enabled(window));
    QVERIFY(window.m_bSaved);
    // Column 2 holds the current price and column 3 the new one. After a save the current price
    // catches up, while the new one stays on show.
    QCOMPARE(table->item(0, 2)->text(), QString("12.00"));
    QCOMPARE(table->item(0, 3)->text(), QString("12.00"));
    // Prices are stored as whole hundredths: the typed 12.00 becomes 1200.
    QCOMPARE(m_env->Scalar("Ware", "SELECT cost_price FROM ware_data WHERE client_id='fixture-000000'").toInt(), 1200);
    QList<WARE_LIST_STRUCT> back;
    window.TakeWares(back);
    QCOMPARE(back.size(), 2);
    QCOMPARE(back.at(0).cost_price, qint64(1200));
    QCOMPARE(back.at(1).cost_price, GoodsFixture::Ware(1).cost_price);
}

void tst_WareBatchEditWidget::refusedSaveLeavesRowsAsBefore()
{
    // Only the update of the second goods item is refused. The checks below look at the first,
    // which could have been stored by itself, and so show that one refusal keeps the window's rows
    // as they were. The trigger body has its own semicolon, so the text must reach SQLite as a
    // single statement.
    QVERIFY(m_env->ExecStatement("Ware", "CREATE TRIGGER refuse BEFORE UPDATE ON ware_data WHEN "
                                         "NEW.client_id='fixture-000001' BEGIN SELECT RAISE(ABORT, 'no'); END"));
    WareBatchEditWidget window;
    QList<WARE_LIST_STRUCT> rows = Rows({0, 1});
    window.SetBatchEditWares(rows, BATCH_EDIT_COST_PRICE);
    auto *table = window.findChild<QTableWidget *>();
    const QString before = table->item(0, 2)->text();
    Type(window, "PriceEdit", "12.00");
    ModalAnswers answers;
    // Queued before the click, because the click does not return until the box is closed. No
    // answer left pending afterwards means that the box did appear.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    NamedChild<QPushButton>(window, "SaveBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join("|").contains("提示：批量编辑数据保存失败或部分保存失败！"));
    QCOMPARE(Label(window), QString("保存失败或部分保存失败"));
    // The buttons stay enabled after a failure, so the same edit can be saved again.
    QVERIFY(Enabled(window));
    QVERIFY(!window.m_bSaved);
    QCOMPARE(table->item(0, 2)->text(), before);
    QCOMPARE(table->item(0, 3)->text(), QString());
    QList<WARE_LIST_STRUCT> back;
    window.TakeWares(back);
    QCOMPARE(back.at(0).cost_price, GoodsFixture::Ware(0).cost_price);
}

void tst_WareBatchEditWidget::stockOverTheLimitShowsOnlyItsMessage()
{
    WareBatchEditWidget window;
    QList<WARE_LIST_STRUCT> rows = Rows({2});
    window.SetBatchEditWares(rows, BATCH_EDIT_STOCK);
    // This goods item has two stock rows. Each would get 500000000, which is below the limit, but
    // together they make 1000000000, which is above 999999999; the total is what counts.
    Type(window, "NewStockEdit", "500000000");
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    NamedChild<QPushButton>(window, "SaveBtn")->click();
    QCOMPARE(answers.Pending(), 0);
    // Exactly one box: the general failure message must not follow the specific one, although the
    // label still reports the failure.
    QCOMPARE(answers.Seen().size(), 1);
    QVERIFY(answers.Seen().first().contains("提示：商品总库存必须小于999999999"));
    QCOMPARE(Label(window), QString("保存失败或部分保存失败"));
}

void tst_WareBatchEditWidget::treeChecksTakePart()
{
    WareBatchEditWidget window;
    QList<WARE_LIST_STRUCT> rows = Rows({2});
    window.SetBatchEditWares(rows, BATCH_EDIT_STOCK);
    auto *tree = window.findChild<QTreeWidget *>();
    QTreeWidgetItem *item = tree->topLevelItem(0);
    QCOMPARE(item->childCount(), 2);
    // The goods row shows the sum of its children. Both start at 7, which gives 14; once the first
    // is set to 100 and the unchecked one keeps its 7, the sum is 107.
    QCOMPARE(item->text(2), QString("14"));
    QCOMPARE(item->child(1)->data(1, Qt::UserRole).toString(), QString("1000:2001"));
    QVERIFY(item->isExpanded());
    // Unchecking one child must not drop the whole goods item: the other child is still edited and
    // saved.
    item->child(1)->setCheckState(0, Qt::Unchecked);
    Type(window, "NewStockEdit", "100");
    NamedChild<QPushButton>(window, "SaveBtn")->click();
    QCOMPARE(Label(window), QString("保存成功"));
    QCOMPARE(item->text(2), QString("107"));
    QCOMPARE(item->child(0)->text(2), QString("100"));
    QCOMPARE(item->child(1)->text(3), QString());
}

void tst_WareBatchEditWidget::descriptionPreviewShowsTheFirstItemWithoutScript()
{
    // The script follows the paragraph it rewrites, so if it ran, "first" would give way to "ran".
    QVERIFY(m_env->Exec("Ware", "UPDATE ware_data SET desc='<p id=\"t\">first</p><script>"
                                "document.getElementById(\"t\").innerHTML=\"ran\"</script>' "
                                "WHERE client_id='fixture-000000'"));
    // The preview is given the addresses of these locals, so they are declared before the dialog
    // and outlive it.
    const QList<QPair<QString, QString>> wares{{"fixture-000000", "甲"}, {"fixture-000001", "乙"}};
    const int type = 2;
    const QString head = QStringLiteral("<b>H</b>");
    const QString tail;
    BaseDialog<WareDescPreviewWidget> dialog;
    WareDescPreviewWidget &preview = *dialog.Content();
    QCOMPARE(preview.windowTitle(), QString("商品描述预览"));
    preview.SetPreviewData(&wares, &type, &head, &tail);
    auto *list = NamedChild<QListView>(preview, "listView");
    auto *view = NamedChild<QWebView>(preview, "webView");
    // The first item is shown without being selected in the list, so an invalid current index is
    // the expected state here.
    QVERIFY(!list->currentIndex().isValid());
    QCOMPARE(list->model()->rowCount(), 2);
    QTRY_VERIFY(PlainText(view).contains("first"));
    QVERIFY(PlainText(view).startsWith("H"));
    QVERIFY(!PlainText(view).contains("ran"));

    list->setCurrentIndex(list->model()->index(1, 0));
    QTRY_VERIFY(PlainText(view).contains(GoodsFixture::Ware(1).title));
}

// A description that asks to be replaced by a local file stays itself in
// the preview while a plain web view follows it.
void tst_WareBatchEditWidget::descriptionPreviewStaysOnTheDescription()
{
    const DescriptionLure lure;
    QVERIFY(lure.IsValid());
    const QString desc = lure.Markup(QStringLiteral("<p>预览</p><meta http-equiv=\"refresh\" content=\"0;url=%1\">"));
    QVERIFY(database::WareDBMgr::Instance()->GetWareDb()->SetDesc(QStringLiteral("fixture-000000"), desc));
    FirstItemPreview preview;
    QWebView *view = preview.View();
    QTRY_VERIFY(PlainText(view).contains("预览"));
    // Acts as the control: it proves that this markup does lead a web view away. Without it, the
    // checks below would also pass if the refresh never worked at all. They come after it so that
    // the preview has had time to move as well.
    QVERIFY(lure.PlainViewFollows(desc));
    QVERIFY(PlainText(view).contains("预览"));
    QVERIFY(!DescriptionLure::Shows(view->page()->mainFrame()));
}

// The engine would decode a data: picture itself: it stays out, and the
// status bar says so.
void tst_WareBatchEditWidget::descriptionPreviewTellsAPictureKeptOut()
{
    // The colon is written as an HTML entity, so a search of the raw text for "data:" finds
    // nothing. The address takes its real form only once the markup is parsed, and the status bar
    // must name it in that form.
    const QString desc = QStringLiteral("<p>预览</p><img src=\"data&colon;image/png;base64,iVBORw0KGgo=\">");
    QVERIFY(database::WareDBMgr::Instance()->GetWareDb()->SetDesc(QStringLiteral("fixture-000000"), desc));
    FirstItemPreview preview;
    QWebView *view = preview.View();
    QTRY_VERIFY(PlainText(view).contains("预览"));
    auto *status = NamedChild<QStatusBar>(*preview.dialog.Content(), "WareStatusBar");
    QTRY_VERIFY(status->findChild<QLabel *>()->text().contains(QStringLiteral("图片未通过检查，未显示：data:image/png")));
}

// Creates a QApplication, which the widgets and web views need.
QTEST_MAIN(tst_WareBatchEditWidget)
#include "tst_WareBatchEditWidget.moc"
