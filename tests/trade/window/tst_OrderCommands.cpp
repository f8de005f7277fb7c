/*
 * Drives the order view through its command slots and checks what reaches the dialogs, the list
 * and the database. A test stores orders, opens the view with NewView, waits until the rows are
 * loaded, ticks or selects them and calls Run with a slot's name. Dialogs are modal and Run
 * returns when they have closed, so the ModalAnswers that operate them are queued first, and
 * values wanted from a dialog are copied out while it is open. Afterwards the model, the stored
 * rows, the log or the printed files show the result.
 */
#include "TradePlugin/window/PickingPrintDialog.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/table/TableInfo.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "TradePlugin/tableui/TradeHeaderView.h"
#include "TradePlugin/tableui/TradeTableView.h"
#include "TradePlugin/window/ExpressDetailDialog.h"
#include "TradePlugin/window/EasyProcessingDlg.h"
#include "TradePlugin/outstorage/EasyProcessingRun.h"
#include "TradePlugin/window/EasyProcessingProgressBar.h"
#include "TradePlugin/window/ExpressPrintDialog.h"
#include "TradePlugin/window/InvoicePrintDialog.h"
#include "TradePlugin/window/OrderWareDetail.h"
#include "TradePlugin/window/StockOutDialog.h"
#include "TradePlugin/window/StockOutPrintDialog.h"
#include "TradePlugin/window/TradeMainWidget.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "platform/hubnest/CurrentUser.h"
#include "settings/CUserConfig.h"
#include "support/AwbTemplateEnv.h"
#include "support/BeforeShown.h"
#include "support/LogCapture.h"
#include "support/MenuChoice.h"
#include "support/ModalAnswers.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QTabBar>
#include <QTableView>
#include <QScopeGuard>
#include <QtTest>

using Zentrova::test::FakeApiReply;
using Zentrova::test::LogCapture;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

// Shortens access to the settings singleton, which keeps its state between tests.
zentrova::settings::CUserConfig &Config()
{
    return zentrova::settings::CUserConfig::Instance();
}

// What a test stores of an order beside its id and state.
struct Stored
{
    // Empty stands for an order without a waybill, which several commands treat differently.
    QString waybill;
    // The tests set 1 for cash on delivery.
    int payType = 4;
    // Has to agree among the chosen orders, or the waybill print command refuses them.
    int logisticsId = 2087;
    // Goes into print_state, the slip's flag; the waybill's own flag is awb_print_state.
    bool slipPrinted = false;
};

} // namespace

// The order view's shipping and printing commands over a real order database
// and the fake order service: the context menu, the checks before each
// dialog, what each dialog is handed, and the dialogs' results taken back
// into the list and the database.
class tst_OrderCommands : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void contextMenuShowsOnRowsOnly();
    void selectAllSelectsEveryRow();
    void checksShowTheirTextAndOpenNothing_data();
    void checksShowTheirTextAndOpenNothing();
    void outStorageOfOrdersWithWaybillsOpensAtFixedHeights_data();
    void outStorageOfOrdersWithWaybillsOpensAtFixedHeights();
    void waybillDialogGetsTheOrdersAndTheTab();
    void printedSlipsAskFirst();
    void pickingWithoutSelectionOnlyLogs();
    void pickingOpensItsDialogForTheSelectedRows();
    void outStorageResultsReachRowsPanelsAndSearch();
    void waybillResultsAreStoredAndShown();
    void failedWaybillStoreKeepsTheRow();
    void stockOutShipsTheOrdersOffTheTab();
    void oneStepShipsPrintsAndLeavesTheTab();
    void hiddenTicksReachNeitherOneStepNorItsPreview();
    void outStorageTakesTheTickedOrderStillShown();
    void closedOutStorageClearsTheFilter();

private:
    void Store(qint64 id, int state, const Stored &stored = Stored());
    TradeMainWidget *NewView(int userType = 0);
    QTableView *Table() const;
    TradeTableModel *Model() const;
    void ShowTab(const QString &text);
    void SelectRows(const QList<int> &rows);
    void TickAll();
    QList<qint64> Listed() const;
    // Gives -1 for an order no longer listed. Rows move up when an order leaves, so tests look the
    // row up again instead of keeping an index.
    int RowOf(qint64 orderId) const;
    void Run(const char *slot);
    // The signed-in user's 演示快递 template (logistics id 5) with its number
    // script; slips and waybills go to PDF files.
    void PrepareOneStep();
    void KnowDemoCompany();
    QLineEdit *Filter(int column) const;
    // The entries of the context menu opened at pos, "~" before a disabled
    // one; empty when none opened. A chosen entry is triggered.
    QStringList MenuAt(const QPoint &pos, const QString &choose = QString());

    TradeRequestEnv m_env;
    // Declared after m_env, so the view is destroyed before the environment it works on.
    QScopedPointer<TradeMainWidget> m_view;

private slots:
    void overseasOutStorageGoesThroughItsDialogs_data();
    void overseasOutStorageGoesThroughItsDialogs();
};

void tst_OrderCommands::initTestCase()
{
    QVERIFY(m_env.Start());
    QVERIFY(m_env.InstallAddressList());
    QVERIFY(Config().InitUserConfig(zentrova::settings::CUserConfig::PROVIDER_DB, QStringLiteral("commands")));
}

void tst_OrderCommands::init()
{
    QVERIFY(m_env.Reset());
    // Plain empty answers for the two reporting calls, registered again here because init resets
    // the environment before each test.
    m_env.ServiceServer().On("zentrova.log.statistics", FakeApiReply::Json("{}"));
    m_env.ServiceServer().On("zentrova.buried.point.add", FakeApiReply::Json("{}"));
    // With automatic download off, the list holds what the test has stored.
    QVERIFY(Config().SetAutoDownloadOrder(false));
    // The company list is shared by the whole process, so entries added by an earlier test have to
    // go.
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().clear();
}

void tst_OrderCommands::cleanup()
{
    // The view goes before the user is changed, so it does not live on under another one.
    m_view.reset();
    TradeRequestEnv::SetUser();
}

void tst_OrderCommands::Store(qint64 id, int state, const Stored &stored)
{
    // The minute is the id modulo 60 in two digits: order 7 starts at 09:07 and order 13 at 09:13,
    // which gives the small ids used here different times. An empty waybill is stored as an empty
    // text, not as NULL.
    QVERIFY(m_env.Db().Exec(QStringLiteral("INSERT INTO order_data (order_id,order_state,order_start_time,awb_no,"
                                           "pay_type,logisticsid,print_state) VALUES (%1,%2,'2026-12-01T09:%3:00','%4',"
                                           "%5,%6,%7)")
                                .arg(id)
                                .arg(state)
                                .arg(id % 60, 2, 10, QLatin1Char('0'))
                                .arg(stored.waybill)
                                .arg(stored.payType)
                                .arg(stored.logisticsId)
                                .arg(int(stored.slipPrinted))));
}

TradeMainWidget *tst_OrderCommands::NewView(int userType)
{
    // The user type is set before the view is built, so the view is made for that type.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    m_view.reset(new TradeMainWidget);
    m_view->resize(1200, 700);
    m_view->show();
    return m_view.data();
}

QTableView *tst_OrderCommands::Table() const
{
    return m_view->findChild<QTableView *>(QStringLiteral("m_tableView"));
}

TradeTableModel *tst_OrderCommands::Model() const
{
    return qobject_cast<TradeTableModel *>(Table()->model());
}

void tst_OrderCommands::ShowTab(const QString &text)
{
    auto *tabs = m_view->findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
    for (int i = 0; i < tabs->count(); ++i) {
        // The text must match exactly, with the blanks around the tab's label.
        if (tabs->tabText(i) == text)
            tabs->setCurrentIndex(i);
    }
    // If no tab had the text, the current one would have stayed; this turns that into a failure.
    QCOMPARE(tabs->tabText(tabs->currentIndex()), text);
}

void tst_OrderCommands::SelectRows(const QList<int> &rows)
{
    QItemSelectionModel *selection = Table()->selectionModel();
    // Starts from nothing, so the selection is exactly the rows given. Selected rows and ticked
    // rows are separate states, and the commands differ in which they read.
    selection->clearSelection();
    for (int row : rows)
        selection->select(Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void tst_OrderCommands::TickAll()
{
    QModelIndexList rows;
    // Goes over the model's rows, so orders hidden by a filter are not ticked.
    for (int row = 0; row < Model()->rowCount(); ++row)
        rows << Model()->index(row, 0);
    Model()->SetRowsChecked(rows, true);
}

QList<qint64> tst_OrderCommands::Listed() const
{
    QList<qint64> ids;
    for (int row = 0; row < Model()->rowCount(); ++row)
        ids << Model()->GetOrderAt(row).order_id;
    return ids;
}

int tst_OrderCommands::RowOf(qint64 orderId) const
{
    return Listed().indexOf(orderId);
}

void tst_OrderCommands::Run(const char *slot)
{
    // Fails when the view has no invokable method of that name. On the same thread the call is
    // direct, so it returns after the command and its dialogs are done.
    QVERIFY(QMetaObject::invokeMethod(m_view.data(), slot));
}

QStringList tst_OrderCommands::MenuAt(const QPoint &pos, const QString &choose)
{
    // The helper runs the slot itself, because the menu blocks until it is closed.
    return Zentrova::test::EntriesOfMenuShownBy(
        [&] { QMetaObject::invokeMethod(m_view.data(), "OnViewContextMenu", Q_ARG(QPoint, pos)); }, choose);
}

void tst_OrderCommands::contextMenuShowsOnRowsOnly()
{
    Store(1, 0);
    Store(2, 0);
    NewView();
    QTRY_COMPARE(Model()->rowCount(), 2);
    const QRect lastRow = Table()->visualRect(Model()->index(1, 1));
    // Two row heights below the middle of the last row there is no order, and so no menu.
    QVERIFY(MenuAt(lastRow.center() + QPoint(0, lastRow.height() * 2)).isEmpty());
    SelectRows({0});
    // Opened on the second row while the first is selected; the details entry is there because one
    // row is selected.
    const QStringList menu = MenuAt(lastRow.center());
    QCOMPARE(menu.first(), QStringLiteral("勾选"));
    QVERIFY(menu.contains(QStringLiteral("全选")));
    QVERIFY(menu.contains(QStringLiteral("出库")));
    QVERIFY(menu.contains(QStringLiteral("打印快递单")));
    QCOMPARE(menu.last(), QStringLiteral("订单详情"));
    SelectRows({0, 1});
    // With two rows selected there is no single order to show, so the details entry is missing.
    QVERIFY(!MenuAt(lastRow.center()).join(QLatin1Char(' ')).contains(QStringLiteral("订单详情")));
}

void tst_OrderCommands::selectAllSelectsEveryRow()
{
    for (qint64 id = 1; id <= 3; ++id)
        Store(id, 0);
    NewView();
    QTRY_COMPARE(Model()->rowCount(), 3);
    // One row is selected beforehand, so the count of three has to come from the menu entry.
    SelectRows({0});
    MenuAt(Table()->visualRect(Model()->index(0, 1)).center(), QStringLiteral("全选"));
    QCOMPARE(Table()->selectionModel()->selectedRows().size(), 3);
}

// Through the tool bar's commands on the ticked rows of tab 0 (the all-orders
// tab for warehouse orders); each text shows in a box and no dialog follows.
void tst_OrderCommands::overseasOutStorageGoesThroughItsDialogs_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("start");
    // start is the object name of the button that begins the run; it is also how the first answer
    // recognises the right dialog.
    QTest::newRow("出库") << "OnStockOutBtnClicked"
                        << "m_pStockOutBtn";
    QTest::newRow("出库并打印") << "OnStockOutPrintBtnClicked"
                             << "m_pStockOutPrintBtn";
    QTest::newRow("menu 出库") << "OnMenuStockOut"
                             << "m_pStockOutBtn";
}

// Orders with and without waybills, cash on delivery or not: the overseas
// dialogs take them all; each result reaches its row while the dialog is open.
void tst_OrderCommands::overseasOutStorageGoesThroughItsDialogs()
{
    QFETCH(QString, command);
    QFETCH(QString, start);
    auto *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    const QString uid = user->GetUid();
    user->SetUid(QStringLiteral("overseas"));
    // Runs on leaving the test, also when a failed check returns early, so the changed uid does
    // not reach later tests.
    const auto restore = qScopeGuard([user, uid] { user->SetUid(uid); });
    Stored withWaybill;
    withWaybill.waybill = QStringLiteral("JD0001");
    Stored cashOnDelivery;
    cashOnDelivery.payType = 1;
    Store(11, 0, withWaybill);
    Store(12, 0, cashOnDelivery);
    Store(13, 0);
    // Of the three orders only the cash on delivery one is refused, so one failure sits among two
    // successes.
    m_env.Orders().Shipping().FailOrder(12, "10400020", QStringLiteral("买家已申请退款"));
    // Under this user type the out-storage command opens the overseas dialogs; under type 0 the
    // same slot opens StockOutDialog in other tests.
    NewView(911);
    QTRY_COMPARE(Model()->rowCount(), 3);
    TickAll();
    // Ticked and selected alike, so both the tool bar slots and the menu slot find the three
    // orders.
    SelectRows({0, 1, 2});
    QList<qint64> listedAtTheEnd;
    int stateAtTheEnd = -1;
    ModalAnswers answers;
    // The print dialog prints into PDF files; each run starts from the event loop.
    answers.Then([&](QDialog *shown) {
        QWidget *button = shown->findChild<QWidget *>(start);
        // False says that this is not the awaited dialog yet, so the answer stays queued for a
        // later one.
        if (!button)
            return false;
        // Found in the print variant alone; the property is set by name, so one handler serves
        // both dialogs.
        if (QWidget *printer = shown->findChild<QWidget *>(QStringLiteral("m_pPrinterEdit")))
            printer->setProperty("text", QStringLiteral("PDF文件"));
        QTimer::singleShot(0, button, [button] { QMetaObject::invokeMethod(button, "click"); });
        return true;
    });
    answers.Then([&](QDialog *shown) {
        QWidget *close = shown->findChild<QWidget *>(QStringLiteral("m_pCancelBtn"));
        // The button reads 关闭 once the run has ended; until then the dialog is left alone.
        if (!close || close->property("text").toString() != QStringLiteral("关闭"))
            return false;
        // Read while the dialog is still open, which shows that the rows follow each result and
        // not the closing.
        listedAtTheEnd = Listed();
        stateAtTheEnd = Model()->GetOrderAt(0).order_state;
        QMetaObject::invokeMethod(close, "click");
        return true;
    });
    Run(qPrintable(command));
    QTRY_COMPARE(answers.Pending(), 0);
    // Orders 11 and 13 have left the list and 12 remains with state 4.
    QCOMPARE(listedAtTheEnd, (QList<qint64>{12}));
    QCOMPARE(stateAtTheEnd, 4);
    // The shipped orders are checked in the database, since they are no longer listed.
    QCOMPARE(m_env.StoredState(11), 12);
    QCOMPARE(m_env.StoredState(13), 12);
    // Checked again after closing, when the list may have been read anew; the failed order must
    // still be there.
    QTRY_COMPARE(Listed(), (QList<qint64>{12}));
}

void tst_OrderCommands::checksShowTheirTextAndOpenNothing_data()
{
    // waybills and companies run in parallel, one entry per stored order; an empty list stores
    // none, which is the case of nothing ticked.
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<bool>("warehouse");
    QTest::addColumn<QStringList>("waybills");
    QTest::addColumn<QList<int>>("companies");
    QTest::addColumn<QString>("text");
    QTest::newRow("out-storage, none ticked") << QByteArray("OnStockOutBtnClicked") << false << QStringList()
                                              << QList<int>() << "提示：请勾选要操作的订单";
    QTest::newRow("one-step, none ticked") << QByteArray("OnEasyProcessBtnClicked") << false << QStringList()
                                           << QList<int>() << "提示：请勾选要操作的订单。";
    // This is a question rather than a refusal. It is dismissed in the test, and the choices
    // dialog must then not open.
    QTest::newRow("one-step, all with waybill") << QByteArray("OnEasyProcessBtnClicked") << false
                                                << QStringList{"JD1", "JD2"} << QList<int>{2087, 2087}
                                                << "提示：本操作会忽略已有运单号的订单，是否继续？";
    QTest::newRow("slips, none ticked") << QByteArray("OnPrintInvoiceBtnClicked") << false << QStringList()
                                        << QList<int>() << "提示：请勾选要打印的订单";
    QTest::newRow("warehouse only") << QByteArray("OnStockOutPrintBtnClicked") << true << QStringList{"", ""}
                                    << QList<int>{2087, 2087}
                                    << "提示：岚仓订单将由岚港为您处理，要了解订单状态，点击同步订单状态！";
    // One order has a number and one has none, so neither way of shipping fits both.
    QTest::newRow("with and without waybill")
        << QByteArray("OnStockOutBtnClicked") << false << QStringList{"JD1", ""} << QList<int>{2087, 2087}
        << "提示：请将有运单号的订单与运单号为空的订单分开出库！";
    // Neither order has a waybill, so the differing companies are what stops the command.
    QTest::newRow("two companies") << QByteArray("OnPrintExpressBtnClicked") << false << QStringList{"", ""}
                                   << QList<int>{2087, 467} << "  请选择使用相同快递公司的订单  ";
}

void tst_OrderCommands::checksShowTheirTextAndOpenNothing()
{
    QFETCH(QByteArray, slot);
    QFETCH(bool, warehouse);
    QFETCH(QStringList, waybills);
    QFETCH(QList<int>, companies);
    QFETCH(QString, text);
    for (int i = 0; i < waybills.size(); ++i) {
        Stored stored;
        stored.waybill = waybills.at(i);
        stored.logisticsId = companies.at(i);
        Store(i + 1, 0, stored);
        // The statement has no WHERE clause, so after the last pass all stored rows are marked.
        if (warehouse)
            QVERIFY(m_env.Db().Exec(QStringLiteral("UPDATE order_data SET store_order='岚仓订单'")));
    }
    NewView();
    // Warehouse orders are looked for on the all-orders tab, not on the tab the view opens with.
    if (warehouse)
        ShowTab(QStringLiteral("  全部订单  "));
    QTRY_COMPARE(Model()->rowCount(), waybills.size());
    TickAll();
    ModalAnswers answers;
    // Two answers are queued for one expected box. A dialog that wrongly followed would be
    // dismissed and counted, and the test would fail instead of hanging.
    answers.Then(ModalAnswers::Dismiss()).Then(ModalAnswers::Dismiss());
    Run(slot.constData());
    QCOMPARE(answers.Seen().size(), 1);
    QVERIFY2(answers.Seen().first().contains(text), qPrintable(answers.Seen().first()));
}

void tst_OrderCommands::outStorageOfOrdersWithWaybillsOpensAtFixedHeights_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("contentHeight");
    QTest::addColumn<int>("dialogHeight");
    QTest::addColumn<QString>("handed");
    // 150 is the content's fixed height and 190 that of the whole dialog around it.
    QTest::newRow("out-storage") << QByteArray("OnStockOutBtnClicked") << "StockOutDialog" << 150 << 190
                                 << "您选择了2个订单";
    QTest::newRow("with slips") << QByteArray("OnStockOutPrintBtnClicked") << "StockOutPrintDialog" << 320 << 370
                                << "您选择了2个订单";
}

void tst_OrderCommands::outStorageOfOrdersWithWaybillsOpensAtFixedHeights()
{
    QFETCH(QByteArray, slot);
    QFETCH(QString, dialog);
    QFETCH(int, contentHeight);
    QFETCH(int, dialogHeight);
    Stored stored;
    stored.waybill = QStringLiteral("JD1");
    Store(1, 0, stored);
    stored.waybill = QStringLiteral("JD2");
    Store(2, 0, stored);
    NewView();
    QTRY_COMPARE(Model()->rowCount(), 2);
    TickAll();
    QString summary;
    QList<int> heights;
    ModalAnswers answers;
    answers.Then([&](QDialog *shown) {
        auto *content = shown->findChild<QWidget *>(dialog);
        if (!content)
            return false;
        // Equal minimum and maximum heights are what makes the content fixed; the outer height is
        // read from the dialog itself.
        heights = {content->minimumHeight(), content->maximumHeight(), shown->height()};
        summary = content->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text();
        shown->reject();
        return true;
    });
    Run(slot.constData());
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(heights, (QList<int>{contentHeight, contentHeight, dialogHeight}));
    // Compares with the handed column: both ticked orders must have arrived.
    QTEST(summary, "handed");
}

void tst_OrderCommands::waybillDialogGetsTheOrdersAndTheTab()
{
    Stored stored;
    stored.payType = 1;
    Store(1, 8, stored);
    Store(2, 8, stored);
    NewView();
    // Both orders have state 8 and are listed under the shipped tab, where the check box offers to
    // change the start number.
    ShowTab(QStringLiteral("  已出库  "));
    QTRY_COMPARE(Model()->rowCount(), 2);
    TickAll();
    QStringList shownTexts;
    ModalAnswers answers;
    answers.Then([&](QDialog *shown) {
        auto *content = shown->findChild<ExpressPrintDialog *>();
        if (!content)
            return false;
        shownTexts << content->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text()
                   << content->findChild<QCheckBox *>(QStringLiteral("checkBox"))->text();
        shown->reject();
        return true;
    });
    Run("OnPrintExpressBtnClicked");
    // Stays empty when the dialog did not appear; checked first, because first and last need an
    // element.
    QCOMPARE(shownTexts.size(), 2);
    QVERIFY2(shownTexts.first().startsWith(QStringLiteral("您选择了2个订单")), qPrintable(shownTexts.first()));
    QCOMPARE(shownTexts.last(), QStringLiteral("修改开始运单号"));
}

void tst_OrderCommands::printedSlipsAskFirst()
{
    Stored printed;
    // One printed slip among the two orders is enough for the question.
    printed.slipPrinted = true;
    Store(1, 8, printed);
    Store(2, 8);
    NewView();
    ShowTab(QStringLiteral("  已出库  "));
    QTRY_COMPARE(Model()->rowCount(), 2);
    TickAll();
    {
        ModalAnswers refused;
        // The second answer would catch a print dialog opened in spite of No; with one dialog
        // seen, it was not needed. This set of answers ends with its block, before the next is
        // made.
        refused.Then(ModalAnswers::Click(QMessageBox::No)).Then(ModalAnswers::Dismiss());
        Run("OnPrintInvoiceBtnClicked");
        QCOMPARE(refused.Seen().size(), 1);
        QVERIFY(refused.Seen().first().contains(QStringLiteral("提示：存在已经打印的订单，是否重复打印出库单？  ")));
    }

    QString summary;
    ModalAnswers agreed;
    // After Yes both orders go to the dialog, the printed one included.
    agreed.Then(ModalAnswers::Click(QMessageBox::Yes)).Then([&](QDialog *shown) {
        auto *content = shown->findChild<InvoicePrintDialog *>();
        if (!content)
            return false;
        summary = content->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text();
        shown->reject();
        return true;
    });
    Run("OnPrintInvoiceBtnClicked");
    QCOMPARE(agreed.Pending(), 0);
    QCOMPARE(summary, QStringLiteral("您选择了2个订单"));
}

void tst_OrderCommands::pickingWithoutSelectionOnlyLogs()
{
    LogCapture log;
    QVERIFY(log.IsValid());
    Store(1, 8);
    NewView();
    ShowTab(QStringLiteral("  已出库  "));
    QTRY_COMPARE(Model()->rowCount(), 1);
    // Makes sure nothing is selected even if the view had selected a row by itself.
    Table()->selectionModel()->clearSelection();
    ModalAnswers answers;
    // No dialog is expected; the answer is there so that one opening by mistake would be dismissed
    // and show up in Seen.
    answers.Then(ModalAnswers::Dismiss());
    Run("OnPrintPicking");
    QTRY_VERIFY(log.Has("INFO", "trade", QStringLiteral("没有选择任何订单！")));
    QCOMPARE(answers.Seen(), QStringList());
}

void tst_OrderCommands::pickingOpensItsDialogForTheSelectedRows()
{
    for (qint64 id = 1; id <= 3; ++id)
        Store(id, 8);
    NewView();
    ShowTab(QStringLiteral("  已出库  "));
    QTRY_COMPARE(Model()->rowCount(), 3);
    // Nothing is ticked here, so the count of two out of three shows that picking goes by
    // selection.
    SelectRows({0, 2});
    QString shown;
    ModalAnswers answers;
    answers.Then([&shown](QDialog *dialog) {
        if (!dialog->findChild<Zentrova::trade::PickingPrintDialog *>())
            return false;
        shown = dialog->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text();
        dialog->reject();
        return true;
    });
    Run("OnPrintPicking");
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(shown, QStringLiteral("您选择了2个订单"));
}

// The out-storage dialog's signals as it sends them: a failure keeps its row
// with the new state, a shipped order leaves, an error text colours its row
// and reaches both panels showing the order. The search strip then lists the
// companies known by then.
void tst_OrderCommands::outStorageResultsReachRowsPanelsAndSearch()
{
    for (qint64 id = 1; id <= 3; ++id)
        Store(id, 0);
    NewView();
    QTRY_COMPARE(Model()->rowCount(), 3);
    TickAll();
    // Order 3 becomes the one shown in both panels, so the later error text has to reach them.
    SelectRows({RowOf(3)});
    ModalAnswers answers;
    answers.Then([&](QDialog *shown) {
        auto *content = shown->findChild<StockOutDialog *>();
        if (!content)
            return false;
        // The dialog's signals are emitted by hand, so no shipping takes place. Order 1 comes back
        // with state 4 and stays, order 2 with state 1 and leaves.
        emit content->OneOrderStockoutFinishedSignals(1, 4, QStringLiteral("地址不全"));
        emit content->UpdateErrorMessageSignals(1, QStringLiteral("地址不全"));
        emit content->OneOrderStockoutFinishedSignals(2, 1, QString());
        emit content->UpdateErrorMessageSignals(3, QStringLiteral("超时"));
        LOGISTICS_INFO company;
        company.logisticsId = 77;
        company.logisticsName = QStringLiteral("新增快递");
        // Added while the dialog is open; finding it in the search strip afterwards shows that the
        // strip was filled again.
        Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(77, company);
        shown->reject();
        return true;
    });
    Run("OnStockOutBtnClicked");
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(Listed().size(), 2);
    // Order 2 is gone, so the rows of the others are looked up by id below.
    QCOMPARE(RowOf(2), -1);
    QCOMPARE(Model()->GetOrderAt(RowOf(1)).order_state, qint16(4));
    // The colour marks a row that got an error text without any change of state.
    QCOMPARE(Model()->index(RowOf(3), 1).data(Qt::BackgroundRole).value<QColor>(), QColor(QStringLiteral("mistyrose")));
    QVERIFY(m_view->findChild<OrderWareDetail *>()->findChild<QLabel *>(QStringLiteral("label_ErrMsg"))->text().contains(
        QStringLiteral("超时")));
    QVERIFY(m_view->findChild<ExpressDetailDialog *>()->findChild<QLabel *>(QStringLiteral("label_Errormsg"))->text().contains(
        QStringLiteral("超时")));
    QVERIFY(m_view->findChild<QComboBox *>(QStringLiteral("m_DC_ComboBox"))->findText(QStringLiteral("新增快递")) >= 0);
}

void tst_OrderCommands::waybillResultsAreStoredAndShown()
{
    for (qint64 id : {5, 6, 7})
        Store(id, 8);
    NewView();
    ShowTab(QStringLiteral("  已出库  "));
    QTRY_COMPARE(Model()->rowCount(), 3);
    TickAll();
    ModalAnswers answers;
    answers.Then([&](QDialog *shown) {
        auto *content = shown->findChild<ExpressPrintDialog *>();
        if (!content)
            return false;
        // The apostrophe has to survive being stored, as it would end an unescaped SQL text.
        emit content->UpdateWaybillSignals(6, 467, QStringLiteral("SF'001"));
        // Order 6 is left out, so the checks can tell a change for the given ids from one for all
        // rows.
        emit content->UpdateAwbPrintState({5, 7});
        shown->reject();
        return true;
    });
    Run("OnPrintExpressBtnClicked");
    QCOMPARE(answers.Pending(), 0);
    // Number and company are read as one text, SF'001/467, so both must have been written.
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT awb_no||'/'||logisticsid FROM order_data WHERE order_id=6")),
             QVariant(QStringLiteral("SF'001/467")));
    QCOMPARE(Model()->GetOrderAt(RowOf(6)).awb_no, QStringLiteral("SF'001"));
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT group_concat(order_id) FROM order_data WHERE awb_print_state=1")),
             QVariant(QStringLiteral("5,7")));
    QVERIFY(Model()->GetOrderAt(RowOf(5)).awb_print_state);
    QVERIFY(Model()->GetOrderAt(RowOf(7)).awb_print_state);
    // A new waybill number alone does not mark the waybill as printed.
    QVERIFY(!Model()->GetOrderAt(RowOf(6)).awb_print_state);
}

void tst_OrderCommands::failedWaybillStoreKeepsTheRow()
{
    LogCapture log;
    QVERIFY(log.IsValid());
    Stored stored;
    stored.waybill = QStringLiteral("JD5");
    Store(5, 8, stored);
    NewView();
    ShowTab(QStringLiteral("  已出库  "));
    QTRY_COMPARE(Model()->rowCount(), 1);
    // Blocked after the order is stored and listed, so reading works and the updates fail.
    QVERIFY(m_env.Db().RefuseWrites(QStringLiteral("order_data")));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    // The slots are called directly, without a dialog. The argument types given here have to match
    // the slot's signature for the call to be found.
    QVERIFY(QMetaObject::invokeMethod(m_view.data(), "OnUpdateWaybill", Q_ARG(qint64, 5), Q_ARG(int, 467),
                                      Q_ARG(QString, QStringLiteral("SF002"))));
    QCOMPARE(answers.Seen().size(), 1);
    QVERIFY(answers.Seen().first().contains(QStringLiteral("修改快递单号出错，数据库更新失败！")));
    // The row keeps JD5, so the list does not show a number the database lacks.
    QCOMPARE(Model()->GetOrderAt(0).awb_no, QStringLiteral("JD5"));
    // This second failure goes to the log without a box, so no further answer is queued for it.
    QVERIFY(QMetaObject::invokeMethod(m_view.data(), "OnUpdateAwbPrintState", Q_ARG(QList<qint64>, {5})));
    QTRY_VERIFY(log.Has("ERROR", "trade", QStringLiteral("快递单打印状态更新失败")));
    QVERIFY(!Model()->GetOrderAt(0).awb_print_state);
}

// The out-storage dialog ships with "演示快递" from DEMO000100, one order
// after another, against the fake order service; the orders leave the
// waiting tab for the shipped one.
void tst_OrderCommands::stockOutShipsTheOrdersOffTheTab()
{
    // The templates are the signed-in user's.
    auto *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    const QString uid = user->GetUid();
    user->SetUid(QStringLiteral("shipper"));
    const auto restore = qScopeGuard([user, uid] { user->SetUid(uid); });
    // Written after the uid is set, since the folder is the one of the current user.
    QVERIFY(Zentrova::test::AwbTemplateEnv::WriteScript(Zentrova::network::config::GetUserTemplatesDir(user->GetUid()),
                                                        QStringLiteral("演示快递"),
                                                        Zentrova::test::AwbTemplateEnv::DemoScript));
    const qint64 first = 86000001;
    QVERIFY(m_env.StoreWaitingOrders(first, 3));
    NewView();
    QTRY_COMPARE(Model()->rowCount(), 3);
    TickAll();
    LOGISTICS_INFO demo;
    demo.logisticsId = 1001;
    demo.logisticsName = QStringLiteral("演示快递");
    demo.agreeFlag = true;
    // Added before the command runs, so the out-storage dialog can offer it.
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(demo.logisticsId, demo);
    ModalAnswers answers;
    answers.Then([](QDialog *shown) {
        auto *content = shown->findChild<StockOutDialog *>();
        if (!content)
            return false;
        auto *combo = content->findChild<QComboBox *>(QStringLiteral("m_ExpressComboBox"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("演示快递")));
        // Without merging, the three orders take three numbers.
        content->findChild<QCheckBox *>(QStringLiteral("m_MergeOrder"))->setChecked(false);
        content->findChild<QLineEdit *>(QStringLiteral("m_AwbNoEdit"))->setText(QStringLiteral("DEMO000100"));
        // Posted to the event loop, so this handler returns before the run starts and the next
        // answer can watch it.
        QTimer::singleShot(0, content->findChild<QPushButton *>(QStringLiteral("m_OutStockBtn")), &QPushButton::click);
        return true;
    });
    answers.Then([](QDialog *shown) {
        auto *close = shown->findChild<QPushButton *>(QStringLiteral("m_CancelBtn"));
        // The button's text changes to 关闭 at the end of the run; before that the answer waits.
        if (!close || close->text() != QStringLiteral("关闭"))
            return false;
        shown->reject();
        return true;
    });
    Run("OnStockOutBtnClicked");
    QCOMPARE(answers.Pending(), 0);
    // The waiting tab is empty at once, without switching tabs.
    QCOMPARE(Model()->rowCount(), 0);
    ShowTab(QStringLiteral("  已出库  "));
    QTRY_COMPARE(Model()->rowCount(), 3);
    QStringList waybills;
    for (int row = 0; row < 3; ++row)
        waybills << Model()->GetOrderAt(row).awb_no;
    // Sorted, because which row holds which number is not at issue, just that the three were given
    // out.
    waybills.sort();
    QCOMPARE(waybills, (QStringList{"DEMO000100", "DEMO000101", "DEMO000102"}));
}


void tst_OrderCommands::PrepareOneStep()
{
    // Everything below is placed by this uid, so a test has to set its own user before calling.
    const QString uid = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->GetUid();
    const QString templates = Zentrova::network::config::GetUserTemplatesDir(uid);
    // Waybill template and number script share the company's name, and the id 5 matches the one
    // KnowDemoCompany enters.
    QVERIFY(Zentrova::test::WaybillTemplateFixture::Write(templates + QStringLiteral("演示快递"),
                                                          Zentrova::test::WaybillTemplateFixture::DemoGroups(),
                                                          Zentrova::test::WaybillTemplateFixture::DemoPaper(), 5));
    QVERIFY(Zentrova::test::AwbTemplateEnv::WriteScript(templates, QStringLiteral("演示快递"),
                                                        Zentrova::test::AwbTemplateEnv::DemoScript));
    {
        // The block closes the settings object after writing, so the view opened later reads
        // finished settings.
        Zentrova::utils::IniSetting ini(Zentrova::network::config::GetTradeIniPath(uid));
        ini.SetValue("invoice", "printer", PrintTarget::PdfName());
        ini.SetValue("invoice", "paper_type", 1);
        ini.SetValue("express", "printer", PrintTarget::PdfName());
        QVERIFY(ini.Sync());
    }
    // Clears files of earlier runs, so counting the PDFs afterwards counts this run's alone.
    QDir(PrintTarget::PdfFolder()).removeRecursively();
}

// The view reads the merchant's companies when it opens.
void tst_OrderCommands::KnowDemoCompany()
{
    LOGISTICS_INFO company;
    company.logisticsId = 5;
    company.logisticsName = QStringLiteral("演示快递");
    // Called after NewView, because an entry made earlier would not survive the view's own
    // reading.
    Zentrova::utils::HubnestHelp::Instance()->GetLogisticsInfo().insert(5, company);
}

QLineEdit *tst_OrderCommands::Filter(int column) const
{
    // The cast is unchecked and relies on the table using a TradeHeaderView as its horizontal
    // header.
    return static_cast<TradeHeaderView *>(Table()->horizontalHeader())->FilterEdits().value(column);
}

void tst_OrderCommands::oneStepShipsPrintsAndLeavesTheTab()
{
    auto *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    const QString uid = user->GetUid();
    user->SetUid(QStringLiteral("onestep"));
    const auto restore = qScopeGuard([user, uid] { user->SetUid(uid); });
    PrepareOneStep();
    const qint64 first = 86100001;
    QVERIFY(m_env.StoreWaitingOrders(first, 3));
    NewView();
    QTRY_COMPARE(Model()->rowCount(), 3);
    KnowDemoCompany();
    TickAll();
    // The run's pause after each printed order is the printer's, not the test's.
    const Zentrova::test::BeforeShown<EasyProcessingProgressBar> noPause(
        [](EasyProcessingProgressBar *run) { run->Run()->SetWaits(60000, 0); });
    ModalAnswers answers;
    answers
        .Then([](QDialog *shown) {
            auto *choices = shown->findChild<EasyProcessingDlg *>();
            if (!choices)
                return false;
            choices->findChild<QLineEdit *>(QStringLiteral("startNumLineEdit"))->setText(QStringLiteral("DEMO000100"));
            // Starts the run and closes the choices, after which the progress window is the next
            // dialog to answer.
            choices->findChild<QPushButton *>(QStringLiteral("printBtn"))->click();
            return true;
        })
        .Then([](QDialog *shown) {
            auto *run = shown->findChild<EasyProcessingProgressBar *>();
            auto *close = run ? run->findChild<QPushButton *>(QStringLiteral("closeButton")) : nullptr;
            auto *finished = run ? run->findChild<QLabel *>(QStringLiteral("finishedLabel")) : nullptr;
            // Both signs are needed: the close button is enabled and the label reads 完成. Until
            // then the answer stays pending and the run goes on.
            if (!close || !close->isEnabled() || finished->text() != QStringLiteral("<b>完成</b>"))
                return false;
            close->click();
            return true;
        });
    Run("OnEasyProcessBtnClicked");
    QCOMPARE(answers.Pending(), 0);
    // Looked at before switching tabs, so it shows that the shipped orders left the list by
    // themselves.
    QCOMPARE(Model()->rowCount(), 0);
    // Three slips, one file each, and the waybills in one file.
    QCOMPARE(QDir(PrintTarget::PdfFolder()).entryList({"*.pdf"}, QDir::Files).size(), 4);
    ShowTab(QStringLiteral("  已出库  "));
    QTRY_COMPARE(Model()->rowCount(), 3);
    for (int row = 0; row < 3; ++row) {
        // Slip and waybill have separate flags, and one step has to set both.
        QVERIFY(Model()->GetOrderAt(row).print_state);
        QVERIFY(Model()->GetOrderAt(row).awb_print_state);
    }
}

// Three orders ticked under one filter and three under another, one of them
// with a waybill number: the second filter took the first three's ticks, so
// the run and its slip preview both take the two shown without a waybill.
void tst_OrderCommands::hiddenTicksReachNeitherOneStepNorItsPreview()
{
    auto *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    const QString uid = user->GetUid();
    user->SetUid(QStringLiteral("filtered"));
    const auto restore = qScopeGuard([user, uid] { user->SetUid(uid); });
    PrepareOneStep();
    QVERIFY(m_env.StoreWaitingOrders(86200011, 3));
    QVERIFY(m_env.StoreWaitingOrders(86200021, 3));
    // Order 86200023 gets a number, so the run has to pass over it after asking.
    QVERIFY(m_env.Db().Exec(QStringLiteral("UPDATE order_data SET awb_no='DEMO000900',logisticsid=5 WHERE order_id=86200023")));
    NewView();
    QTRY_COMPARE(Model()->rowCount(), 6);
    KnowDemoCompany();
    // Each text matches three of the six ids. Ticking under the second drops the ticks made under
    // the first, which leaves 86200021 to 86200023 ticked.
    for (const QString &ids : {QStringLiteral("8620001"), QStringLiteral("8620002")}) {
        Filter(kColumnOrderId)->setText(ids);
        QCOMPARE(Model()->rowCount(), 3);
        TickAll();
    }
    // With all six orders visible again, the first three must not come back as ticked.
    Filter(kColumnOrderId)->clear();
    QCOMPARE(Model()->rowCount(), 6);
    const Zentrova::test::BeforeShown<EasyProcessingProgressBar> noPause(
        [](EasyProcessingProgressBar *run) { run->Run()->SetWaits(60000, 0); });
    int previewPages = 0;
    QString total;
    ModalAnswers answers;
    // Five answers follow in this order: the question about orders with a waybill, the choices,
    // the slip preview, the choices again and the progress window.
    answers.Then(ModalAnswers::Click(QMessageBox::Yes))
        .Then([](QDialog *shown) {
            auto *choices = shown->findChild<EasyProcessingDlg *>();
            if (!choices)
                return false;
            choices->findChild<QLineEdit *>(QStringLiteral("startNumLineEdit"))->setText(QStringLiteral("DEMO000100"));
            auto *preview = choices->findChild<QLabel *>(QStringLiteral("invoicePreviewLabel"));
            // Stands in for a click on the link. It is posted because the preview is modal and
            // would otherwise open inside this handler.
            QTimer::singleShot(0, preview, [preview] { emit preview->linkActivated(QStringLiteral(" ")); });
            return true;
        })
        .Then([&previewPages](QDialog *shown) {
            auto *pages = shown->findChild<QPrintPreviewWidget *>();
            // Waits until the preview has laid out its pages; a count taken earlier could be 0.
            if (!pages || pages->pageCount() == 0)
                return false;
            previewPages = pages->pageCount();
            shown->close();
            return true;
        })
        .Then([](QDialog *shown) {
            // The preview has closed and the same choices are open again, so printing now uses the
            // start number entered before.
            auto *choices = shown->findChild<EasyProcessingDlg *>();
            if (!choices)
                return false;
            choices->findChild<QPushButton *>(QStringLiteral("printBtn"))->click();
            return true;
        })
        .Then([&total](QDialog *shown) {
            auto *run = shown->findChild<EasyProcessingProgressBar *>();
            auto *close = run ? run->findChild<QPushButton *>(QStringLiteral("closeButton")) : nullptr;
            auto *finished = run ? run->findChild<QLabel *>(QStringLiteral("finishedLabel")) : nullptr;
            if (!close || !close->isEnabled() || finished->text() != QStringLiteral("<b>完成</b>"))
                return false;
            // Read before closing, as the window and its labels may be gone afterwards.
            total = run->findChild<QLabel *>(QStringLiteral("totalResualLabel"))->text();
            close->click();
            return true;
        });
    Run("OnEasyProcessBtnClicked");
    QCOMPARE(answers.Pending(), 0);
    // The first dialog seen is the question, raised because 86200023 already has a number.
    QVERIFY2(answers.Seen().first().contains(QStringLiteral("提示：本操作会忽略已有运单号的订单，是否继续？")),
             qPrintable(answers.Seen().first()));
    // One page each for 86200021 and 86200022, the same two orders the run counts below.
    QCOMPARE(previewPages, 2);
    QCOMPARE(total, QStringLiteral("共选中2个订单"));
    QList<qint64> listed = Listed();
    std::sort(listed.begin(), listed.end());
    // Six orders less the two shipped leave four: the three whose ticks were dropped and the one
    // with a waybill.
    QCOMPARE(listed, QList<qint64>({86200011, 86200012, 86200013, 86200023}));
}

// Three ticked orders, two of them then hidden by a filter: 出库 takes the one shown.
void tst_OrderCommands::outStorageTakesTheTickedOrderStillShown()
{
    QVERIFY(m_env.StoreWaitingOrders(86400011, 3));
    NewView();
    QTRY_COMPARE(Model()->rowCount(), 3);
    TickAll();
    // Hides 86400011 and 86400013, both ticked, after the ticking and not before it.
    Filter(kColumnOrderId)->setText(QStringLiteral("86400012"));
    QCOMPARE(Listed(), QList<qint64>({86400012}));
    QString summary;
    ModalAnswers answers;
    answers.Then([&summary](QDialog *shown) {
        auto *content = shown->findChild<StockOutDialog *>();
        if (!content)
            return false;
        summary = content->findChild<QLabel *>(QStringLiteral("m_Infolabel"))->text();
        shown->reject();
        return true;
    });
    Run("OnStockOutBtnClicked");
    QCOMPARE(answers.Pending(), 0);
    // One order is handed over although three were ticked, so a hidden order is not shipped
    // unseen.
    QVERIFY2(summary.startsWith(QStringLiteral("您选择了1个订单")), qPrintable(summary));
}

// Closing the out-storage dialog reads the list again and empties the
// filters: every order shows, the ticked ones still ticked.
void tst_OrderCommands::closedOutStorageClearsTheFilter()
{
    QVERIFY(m_env.StoreWaitingOrders(86300011, 2));
    QVERIFY(m_env.StoreWaitingOrders(86300021, 2));
    NewView();
    QTRY_COMPARE(Model()->rowCount(), 4);
    Filter(kColumnOrderId)->setText(QStringLiteral("8630002"));
    QCOMPARE(Model()->rowCount(), 2);
    // Ticks the two filtered rows, 86300021 and 86300022; the other two stay unticked.
    TickAll();
    ModalAnswers answers;
    answers.Then([](QDialog *shown) {
        if (!shown->findChild<StockOutDialog *>())
            return false;
        // Closed without shipping, so any change in the list comes from the closing alone.
        shown->reject();
        return true;
    });
    Run("OnStockOutBtnClicked");
    QCOMPARE(answers.Pending(), 0);
    // The field itself is emptied too, so the header does not show a filter that no longer
    // applies.
    QVERIFY(Filter(kColumnOrderId)->text().isEmpty());
    QList<qint64> listed = Listed();
    std::sort(listed.begin(), listed.end());
    QCOMPARE(listed, QList<qint64>({86300011, 86300012, 86300021, 86300022}));
    QList<qint64> ticked;
    Model()->GetCheckedOrderIds(ticked);
    // Sorted before comparing, so the order in which the model gives the ids does not matter.
    std::sort(ticked.begin(), ticked.end());
    QCOMPARE(ticked, QList<qint64>({86300021, 86300022}));
    // Two of four rows are ticked, and the box above the rows shows unchecked for that, not a
    // partial state.
    QCOMPARE(static_cast<TradeTableView *>(Table())->TopCheckBox()->checkState(), Qt::Unchecked);
}

QTEST_MAIN(tst_OrderCommands)
#include "tst_OrderCommands.moc"
