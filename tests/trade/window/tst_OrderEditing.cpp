/*
 * Drives TradeMainWidget through its slots, context menu, tabs and buttons, then compares the
 * listed rows, the order_data table and the calls the fake service received. A typical test stores
 * orders, builds the view, waits for the rows, selects some, queues its dialog answers and only
 * then issues the command, because a modal dialog blocks the caller until it is answered. init()
 * and cleanup() keep the tests apart by resetting the environment, marking leftover order messages
 * as handled, destroying the view and setting the user back.
 */
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/CompanyCustomEntity.h"
#include "TradePlugin/table/TradeTableModel.h"
#include "TradePlugin/window/ExpressDetailDialog.h"
#include "TradePlugin/window/ModifySingleAWD.h"
#include "TradePlugin/window/OrderWareDetail.h"
#include "TradePlugin/window/TradeMainWidget.h"
#include "TradePlugin/window/TradeMainWidgetForm.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "settings/CUserConfig.h"
#include "support/BrowserStandIn.h"
#include "support/FakePushServer.h"
#include "support/LogCapture.h"
#include "support/MenuChoice.h"
#include "support/ModalAnswers.h"
#include "trade/TradeRequestEnv.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDialog>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QUrlQuery>
#include <QtTest>

#include <algorithm>

using Zentrova::test::BrowserStandIn;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeOrderService;
using Zentrova::test::FakePushServer;
using Zentrova::test::LogCapture;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeRequestEnv;
using Zentrova::trade::TradeMainWidget;
using Zentrova::trade::TradeMainWidgetForm;
using Zentrova::trade::TradeTableModel;

namespace {

// The spaces belong to the tab texts; ShowTab() compares the whole string, so a trimmed text would
// find no tab.
const QString kWaiting = QStringLiteral("  等待出库  ");
const QString kShipped = QStringLiteral("  已发货  ");
const QString kCancelled = QStringLiteral("  已取消  ");

zentrova::settings::CUserConfig &Config()
{
    return zentrova::settings::CUserConfig::Instance();
}

QSharedPointer<Zentrova::database::MsgInterface> Messages()
{
    return Zentrova::database::DatabaseManage::Instance()->GetMsgDb();
}

// PushedList() and Keep() both build on this, so the pushed and the stored copy of a message carry
// the same detail. The order id travels as text in extend1, while id and type are numbers.
QJsonObject Content(quint64 id, int type, qint64 orderId)
{
    return QJsonObject{{"id", qint64(id)}, {"type", type}, {"extend1", QString::number(orderId)},
                       {"extend2", QString()}, {"time", QStringLiteral("2026-12-14 10:00:00 0")}};
}

// A pushed list of one order message, as the shell hands it over.
QVariant PushedList(quint64 id, int type, qint64 orderId)
{
    // Category and item match those written by Keep(), so that the same id names the same message
    // in both places.
    return QVariantList{FakePushServer::PushedMessage(id, 1, QStringLiteral("qx_order"),
                                                      QStringLiteral("qx_order-cancel"), Content(id, type, orderId))
                            .toVariantMap()};
}

// The message as the message library stored it when it arrived.
void Keep(quint64 id, int type, qint64 orderId)
{
    Zentrova::utils::entity::MsgDataEntityPtr message(new Zentrova::utils::entity::MsgDataEntity);
    message->SetId(id);
    message->SetType(1);
    message->SetCategory(QStringLiteral("qx_order"));
    message->SetItem(QStringLiteral("qx_order-cancel"));
    message->SetTime(QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
    // The detail is kept as compact JSON text, not as separate fields.
    message->SetDetail(QString::fromUtf8(QJsonDocument(Content(id, type, orderId)).toJson(QJsonDocument::Compact)));
    QVERIFY(Messages()->AddMsgs({message}));
}

// Also false for an id that was never stored, so a result of false means "handled" only after
// Keep() has stored the message.
bool Unhandled(quint64 id)
{
    Zentrova::database::MsgInterface::MsgList messages;
    Messages()->GetUnHandledMsgs(messages);
    for (const auto &message : messages) {
        if (message->GetId() == id)
            return true;
    }
    return false;
}

// Closes the progress window once its label shows text, with the button's "确定".
ModalAnswers::Answer CloseProgressAt(const QString &text)
{
    // The text is captured by value because the answer runs after this function has returned.
    return [text](QDialog *dialog) {
        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        // The whole label text has to match. Until it does, false says that the dialog has not
        // been answered.
        if (std::none_of(labels.cbegin(), labels.cend(), [&](const QLabel *label) { return label->text() == text; }))
            return false;
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            // A hidden button with the same text is passed over, so the click goes to one the user
            // could press.
            if (button->isVisible() && button->text() == QStringLiteral("确定")) {
                button->click();
                return true;
            }
        }
        return false;
    };
}

// Unlike CloseProgressAt(), this waits for no label text: it presses the first visible "取消" it
// finds, which lets it interrupt a run that is still going.
ModalAnswers::Answer CancelProgress()
{
    return [](QDialog *dialog) {
        for (QPushButton *button : dialog->findChildren<QPushButton *>()) {
            if (button->isVisible() && button->text() == QStringLiteral("取消")) {
                button->click();
                return true;
            }
        }
        return false;
    };
}

} // namespace

// The order view's editing commands, pushed order messages and the state
// synchronisation, over a real order database, a real message database and
// the fake order service.
class tst_OrderEditing : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the test slots in the order declared here, with init() and cleanup() around
    // each test and around each of its data rows.
    void initTestCase();
    void init();
    void cleanup();
    void copiesOrderIdsWithoutFinalBreak();
    void copiesShownCellsEveryLineEnded();
    void copyWithoutSelectionSaysSo();
    void deleteRemovesRowsOnlyWithTheOrders_data();
    void deleteRemovesRowsOnlyWithTheOrders();
    void tickingSelectedRowsTicksTheHeader();
    void orderPageOpensInTheBrowser();
    void packageCountOfQsalOrderIsRefused();
    void packageCountIsStoredAndShown();
    void waybillChangeChecksBeforeItsDialog_data();
    void waybillChangeChecksBeforeItsDialog();
    void changedWaybillIsStoredAndShown();
    void shippedOrderWaybillChangeGoesToThePlatform();
    void warehouseOrderConsigneeOnlyInforms();
    void consigneeEditReplacesTheRow();
    void pushedMessageFollowsTheTab_data();
    void pushedMessageFollowsTheTab();
    void rootFormPassesPushedMessagesOn();
    void storedMessagesApplyWhenTheViewIsBuilt();
    void syncAsksStatesThenRemarks();
    void cancelInTheStatePassAsksNoRemark();

private:
    // Order id, state, warehouse, seller remark.
    void Store(qint64 id, int state, bool warehouse = false, const QString &remark = QString());
    // The view stays owned by m_view; callers must not delete the returned pointer.
    TradeMainWidget *NewView(int userType = 0);
    QTableView *Table() const;
    TradeTableModel *Model() const;
    QList<qint64> Listed() const;
    void ShowTab(const QString &text);
    void SelectRows(const QList<int> &rows);
    void Invoke(const char *slot);
    // The menu entry of that text on the first selected row.
    void ChooseFromMenu(const QString &text);
    int CallsAsking(const QString &field);

    TradeRequestEnv m_env;
    // Declared after m_env and therefore destroyed before it, so a view left over never outlives
    // the environment it works on.
    QScopedPointer<TradeMainWidget> m_view;
};

// A failure here makes Qt Test skip all the tests. The last check stops the run at once if there
// is no message library, which the message tests write to directly.
void tst_OrderEditing::initTestCase()
{
    QVERIFY(m_env.Start());
    QVERIFY(m_env.InstallAddressList());
    QVERIFY(Config().InitUserConfig(zentrova::settings::CUserConfig::PROVIDER_DB, QStringLiteral("editing")));
    QVERIFY(Messages());
}

void tst_OrderEditing::init()
{
    QVERIFY(m_env.Reset());
    m_env.ServiceServer().On("zentrova.log.statistics", FakeApiReply::Json("{}"));
    m_env.ServiceServer().On("zentrova.buried.point.add", FakeApiReply::Json("{}"));
    // The tests compare the listed ids exactly, so an automatic download must not add orders of
    // its own.
    QVERIFY(Config().SetAutoDownloadOrder(false));
    // A new view applies the stored messages that are still unhandled. The "other type" row, for
    // example, leaves message 8101 unhandled, and without this line it would reach the next test's
    // view.
    QVERIFY(Messages()->SetMsgHandledByCategory(QStringLiteral("qx_order")));
}

// The view goes first, while the user it was built for is still set. SetUser() without arguments
// then undoes what NewView() chose, such as user type 2.
void tst_OrderEditing::cleanup()
{
    m_view.reset();
    TradeRequestEnv::SetUser();
}

// A warehouse order is marked only by the text in store_order; other orders get an empty string
// there. Call this before NewView() or ShowTab(), so that the row is there when the list is read.
void tst_OrderEditing::Store(qint64 id, int state, bool warehouse, const QString &remark)
{
    // The start minute comes from the id, padded to two digits: order 123 gets 10:03 and order 456
    // gets 10:36. Ids that differ by a multiple of 60 share a start time.
    QVERIFY(m_env.Db().Exec(QStringLiteral("INSERT INTO order_data (order_id,order_state,store_order,seller_remark,"
                                           "fullname,mobile,full_address,order_start_time) VALUES "
                                           "(%1,%2,'%3','%4','李四','13812345678','北京一号','2026-12-01T10:%5:00')")
                                .arg(id)
                                .arg(state)
                                .arg(warehouse ? QStringLiteral("岚仓订单") : QString(), remark)
                                .arg(id % 60, 2, 10, QLatin1Char('0'))));
}

// The user is set before the view is built, so that the constructor already sees it. The rows may
// not be there on return; tests wait for them with QTRY_COMPARE.
TradeMainWidget *tst_OrderEditing::NewView(int userType)
{
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    m_view.reset(new TradeMainWidget);
    m_view->resize(1200, 700);
    m_view->show();
    return m_view.data();
}

QTableView *tst_OrderEditing::Table() const
{
    return m_view->findChild<QTableView *>(QStringLiteral("m_tableView"));
}

TradeTableModel *tst_OrderEditing::Model() const
{
    return m_view->findChild<TradeTableModel *>();
}

// Sorted by id, so comparisons do not depend on the order of the rows. A position in this list is
// therefore not a row number; tests that need a certain order's row look it up with GetOrderAt().
QList<qint64> tst_OrderEditing::Listed() const
{
    QList<qint64> ids;
    for (int row = 0; row < Model()->rowCount(); ++row)
        ids << Model()->GetOrderAt(row).order_id;
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The tab's list is read in a worker: the order ids wait for it.
void tst_OrderEditing::ShowTab(const QString &text)
{
    auto *tabs = m_view->findChild<QWidget *>(QStringLiteral("tabbar_widget"))->findChild<QTabBar *>();
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == text)
            tabs->setCurrentIndex(i);
    }
    // If no tab has the text, the loop changes nothing and the old tab stays open; this check
    // reports that instead of letting the test read the wrong list.
    QCOMPARE(tabs->tabText(tabs->currentIndex()), text);
}

// Rows are added one at a time, so the order of the argument is the order of selection. An empty
// list leaves nothing selected.
void tst_OrderEditing::SelectRows(const QList<int> &rows)
{
    QItemSelectionModel *selection = Table()->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Calls the slot by name through the meta-object, whatever its access level, and fails if there is
// no such slot. In the same thread the call is direct: it returns when the slot has finished,
// including any modal dialog it ran, so tests may check Pending() right afterwards.
void tst_OrderEditing::Invoke(const char *slot)
{
    QVERIFY(QMetaObject::invokeMethod(m_view.data(), slot));
}

void tst_OrderEditing::ChooseFromMenu(const QString &text)
{
    const QModelIndex first = Table()->selectionModel()->selectedRows().value(0);
    // The choice is arranged before the signal that asks for the menu, since an open menu can hold
    // up the lines after it. A row must already be selected, or the index above is invalid and
    // points at no row.
    Zentrova::test::ChooseMenuEntry(text);
    emit Table()->customContextMenuRequested(Table()->visualRect(first).center());
}

// The state pass and the remark pass use the same gateway method and differ only in the optional
// fields they ask for, so the calls are told apart by a substring of that parameter.
int tst_OrderEditing::CallsAsking(const QString &field)
{
    int count = 0;
    for (const auto &call : m_env.Gateway().CallsOf(FakeOrderService::OrderGetMethod)) {
        if (call.ParamJsonObject().value(QStringLiteral("optional_fields")).toString().contains(field))
            ++count;
    }
    return count;
}

void tst_OrderEditing::copiesOrderIdsWithoutFinalBreak()
{
    Store(123, 0);
    Store(456, 0);
    NewView();
    QTRY_COMPARE(Listed(), (QList<qint64>{123, 456}));
    // The row order is not assumed: the row of 123 is selected first, wherever it is. If row 0
    // holds 456, this selects row 1 and then row 0.
    SelectRows({Model()->GetOrderAt(0).order_id == 123 ? 0 : 1, Model()->GetOrderAt(0).order_id == 123 ? 1 : 0});
    ChooseFromMenu(QStringLiteral("复制订单号"));
    QTRY_COMPARE(QApplication::clipboard()->text(), QStringLiteral("123\r\n456"));
}

void tst_OrderEditing::copiesShownCellsEveryLineEnded()
{
    Store(123, 0);
    Store(456, 0);
    NewView();
    QTRY_COMPARE(Listed().size(), 2);
    Table()->setColumnHidden(3, true);
    QItemSelectionModel *selection = Table()->selectionModel();
    selection->clearSelection();
    // Each point is column and row: column 1 in both rows, plus column 3 in the first row, which
    // has just been hidden.
    for (const QPoint &cell : {QPoint(1, 0), QPoint(1, 1), QPoint(3, 0)})
        selection->select(Model()->index(cell.y(), cell.x()), QItemSelectionModel::Select);
    Invoke("OnCopyOrderInfo");
    // Only the two cells of column 1 are expected. The selected cell in the hidden column adds
    // nothing, and each line ends with a space and a line break, the last one too.
    const QString expected = Model()->index(0, 1).data().toString() + QStringLiteral(" \r\n")
                             + Model()->index(1, 1).data().toString() + QStringLiteral(" \r\n");
    QCOMPARE(QApplication::clipboard()->text(), expected);
}

void tst_OrderEditing::copyWithoutSelectionSaysSo()
{
    Store(123, 0);
    NewView();
    QTRY_COMPARE(Listed().size(), 1);
    // Cleared explicitly, so the test does not depend on whether the view selects a row by itself
    // after loading.
    Table()->selectionModel()->clearSelection();
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Invoke("OnCopyOrderID");
    // Nothing pending means that the message box did appear and took its answer; a command that
    // stayed silent would leave one.
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains(QStringLiteral("您未选中订单！")));
}

void tst_OrderEditing::deleteRemovesRowsOnlyWithTheOrders_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QList<qint64>>("listed");
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("status");
    // Only a confirmed delete that the database accepts removes order 41. Declining keeps both
    // orders without a status text, and a refused write keeps both but reports the failure.
    QTest::newRow("No") << int(QMessageBox::No) << false << QList<qint64>{41, 42} << 2 << "";
    QTest::newRow("Yes") << int(QMessageBox::Yes) << false << QList<qint64>{42} << 1 << "";
    QTest::newRow("read-only") << int(QMessageBox::Yes) << true << QList<qint64>{41, 42} << 2 << "删除订单失败";
}

// Tab 11 offers the local delete.
void tst_OrderEditing::deleteRemovesRowsOnlyWithTheOrders()
{
    QFETCH(int, answer);
    QFETCH(bool, readOnly);
    QFETCH(QList<qint64>, listed);
    QFETCH(int, stored);
    QFETCH(QString, status);
    Store(41, 8);
    Store(42, 8);
    NewView();
    ShowTab(QStringLiteral("  全部订单  "));
    QTRY_COMPARE(Listed(), (QList<qint64>{41, 42}));
    // Writes are refused only now, after both orders have been stored and listed, so the delete is
    // what hits the refusal.
    if (readOnly)
        QVERIFY(m_env.Db().RefuseWrites(QStringLiteral("order_data")));
    SelectRows({Model()->GetOrderAt(0).order_id == 41 ? 0 : 1});
    // The detail panel follows the selection, which gives a known starting point for the checks at
    // the end.
    QCOMPARE(m_view->findChild<Zentrova::trade::OrderWareDetail *>()->OrderId(), qint64(41));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(answer));
    ChooseFromMenu(QStringLiteral("删除订单"));
    QTRY_COMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains(QStringLiteral("本地订单将被删除，是否继续？")));
    QTRY_COMPARE(Listed(), listed);
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT count(*) FROM order_data")).toInt(), stored);
    QCOMPARE(m_view->findChild<QStatusBar *>()->currentMessage(), status);
    // One listed order means that 41 is gone and both detail panels must be empty, which they
    // report as 0. With two listed, 41 still exists and must still be shown.
    const qint64 shown = listed.size() == 1 ? 0 : 41;
    QCOMPARE(m_view->findChild<Zentrova::trade::OrderWareDetail *>()->OrderId(), shown);
    QCOMPARE(m_view->findChild<Zentrova::trade::ExpressDetailDialog *>()->OrderId(), shown);
}

void tst_OrderEditing::tickingSelectedRowsTicksTheHeader()
{
    Store(51, 0);
    Store(52, 0);
    NewView();
    QTRY_COMPARE(Listed().size(), 2);
    SelectRows({0, 1});
    Invoke("OnMenuChecked");
    QList<qint64> checked;
    Model()->GetCheckedOrderIds(checked);
    QCOMPARE(checked.size(), 2);
    // The sync button depends on the ticks, not on the selection: the rows stay selected below,
    // yet the button is disabled once they are unticked.
    QVERIFY(m_view->findChild<QToolButton *>(QStringLiteral("syncStateButton"))->isEnabled());
    Invoke("OnMenuUnChecked");
    // The list still holds two ids when it is passed in again, so an empty result also shows that
    // the call replaces the content instead of appending to it.
    Model()->GetCheckedOrderIds(checked);
    QVERIFY(checked.isEmpty());
    QVERIFY(!m_view->findChild<QToolButton *>(QStringLiteral("syncStateButton"))->isEnabled());
}

void tst_OrderEditing::orderPageOpensInTheBrowser()
{
    BrowserStandIn browser;
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &browser, "Open");
    Store(61, 0);
    NewView();
    QTRY_COMPARE(Listed().size(), 1);
    SelectRows({0});
    Invoke("OnMenuOrderDetails");
    // Removed before the comparisons: a failing one returns at once, and the handler would then
    // point to a local object that is gone.
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
    QCOMPARE(browser.opened.size(), 1);
    QCOMPARE(QUrlQuery(browser.opened.first()).queryItemValue(QStringLiteral("orderId")), QStringLiteral("61"));
}

void tst_OrderEditing::packageCountOfQsalOrderIsRefused()
{
    Store(73, 0);
    // The column is set before the view is built, because the command judges the order by the row
    // the view has loaded.
    QVERIFY(m_env.Db().Exec(QStringLiteral("UPDATE order_data SET cky2_name='上海分拨中心' WHERE order_id=73")));
    NewView();
    QTRY_COMPARE(Listed(), QList<qint64>{73});
    SelectRows({0});
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Invoke("OnMenuEditPackageNum");
    QCOMPARE(answers.Pending(), 0);
    QVERIFY(answers.Seen().join('\n').contains(
        QStringLiteral("提示：您所选择的订单为QSAL订单，与商家类型不符，请在商家后台进行操作。")));
}

void tst_OrderEditing::packageCountIsStoredAndShown()
{
    Store(74, 0);
    NewView();
    QTRY_COMPARE(Listed(), QList<qint64>{74});
    SelectRows({0});
    ModalAnswers answers;
    // Returns false for a dialog without the package field, so an unrelated window does not count
    // as answered.
    answers.Then([](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("m_PackageEdit"));
        if (!edit)
            return false;
        edit->setText(QStringLiteral("3"));
        dialog->findChild<QPushButton *>(QStringLiteral("m_OkButton"))->click();
        return true;
    });
    ChooseFromMenu(QStringLiteral("编辑包裹数"));
    QTRY_COMPARE(answers.Pending(), 0);
    // The view and the database are checked separately, since a count could reach one without the
    // other.
    QTRY_COMPARE(Model()->GetOrderAt(0).package_num, 3);
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT package_num FROM order_data WHERE order_id=74")).toInt(), 3);
}

// Tab, the orders' pay types and warehouse marks; what the command says, or
// what its dialog is handed.
void tst_OrderEditing::waybillChangeChecksBeforeItsDialog_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("state");
    QTest::addColumn<QList<int>>("payTypes");
    QTest::addColumn<QList<bool>>("warehouse");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("handed");
    QTest::addColumn<bool>("send");
    // An empty message means that the dialog is expected to open, and the number after it says how
    // many orders it must receive. Waiting orders are changed locally only, so the send flag is
    // false, while the rows in state 8 that open the dialog expect it to be true.
    QTest::newRow("waiting") << kWaiting << 0 << QList<int>{4, 4} << QList<bool>{false, false} << "" << 2 << false;
    QTest::newRow("shipped") << QStringLiteral("  已出库  ") << 8 << QList<int>{4} << QList<bool>{false} << "" << 1
                             << true;
    // The first order, 75, is a warehouse order and is left out; the dialog gets only 76.
    QTest::newRow("warehouse dropped") << QStringLiteral("  全部订单  ") << 8 << QList<int>{4, 4}
                                       << QList<bool>{true, false} << "" << 1 << true;
    QTest::newRow("only warehouse") << QStringLiteral("  全部订单  ") << 8 << QList<int>{4} << QList<bool>{true}
                                    << "提示：岚仓订单将由岚港为您处理，要了解订单状态，点击同步订单状态！" << 0 << false;
    // Pay type 1 next to 4 is refused as a whole, so neither order reaches a dialog.
    QTest::newRow("cash on delivery mixed") << kWaiting << 0 << QList<int>{1, 4} << QList<bool>{false, false}
                                            << "提示：请将货到付款订单与其他订单分别修改！" << 0 << false;
}

void tst_OrderEditing::waybillChangeChecksBeforeItsDialog()
{
    QFETCH(QString, tab);
    QFETCH(int, state);
    QFETCH(QList<int>, payTypes);
    QFETCH(QList<bool>, warehouse);
    QFETCH(QString, message);
    QFETCH(int, handed);
    QFETCH(bool, send);
    // The ids count up from 75, and each pay type is written before the view loads its rows.
    for (int i = 0; i < payTypes.size(); ++i) {
        Store(75 + i, state, warehouse.at(i));
        QVERIFY(m_env.Db().Exec(QStringLiteral("UPDATE order_data SET pay_type=%1 WHERE order_id=%2")
                                    .arg(payTypes.at(i))
                                    .arg(75 + i)));
    }
    NewView();
    ShowTab(tab);
    QTRY_COMPARE(Listed().size(), payTypes.size());
    QList<int> rows;
    for (int i = 0; i < payTypes.size(); ++i)
        rows << i;
    SelectRows(rows);
    QList<qint64> dialogOrders;
    // These starting values are also the expected ones for the cases in which only a message box
    // appears.
    bool dialogSends = false;
    ModalAnswers answers;
    answers.Then([&](QDialog *dialog) {
        auto *content = dialog->findChild<Zentrova::trade::ModifySingleAWD *>();
        if (content) {
            dialogOrders = content->OrderIds();
            dialogSends = content->SendsToPlatform();
            // Rejected, so that the dialog changes nothing; the test only looks at what it was
            // handed.
            dialog->reject();
            return true;
        }
        // Without the waybill form inside, the dialog is taken for the message box and answered
        // with OK.
        return ModalAnswers::Click(QMessageBox::Ok)(dialog);
    });
    Invoke("OnMenuModifiedAWB");
    QCOMPARE(answers.Pending(), 0);
    if (!message.isEmpty())
        QVERIFY2(answers.Seen().join('\n').contains(message), qPrintable(answers.Seen().join('\n')));
    QCOMPARE(dialogOrders.size(), handed);
    QCOMPARE(dialogSends, send);
    // The order handed over alone is the last one stored: 75 + 2 - 1 = 76 when the warehouse order
    // is dropped, 75 + 1 - 1 = 75 for the single shipped order.
    if (handed == 1)
        QCOMPARE(dialogOrders.first(), qint64(75 + payTypes.size() - 1));
}

// The dialog's report reaches the view, which stores and shows the number.
void tst_OrderEditing::changedWaybillIsStoredAndShown()
{
    Store(78, 8);
    NewView();
    ShowTab(QStringLiteral("  已出库  "));
    QTRY_COMPARE(Listed(), QList<qint64>{78});
    SelectRows({0});
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *content = dialog->findChild<Zentrova::trade::ModifySingleAWD *>();
        if (!content)
            return false;
        // The signal is emitted directly, without filling in the form, so only the view's handling
        // of order 78 is tested here.
        emit content->UpdateWaybillSignals(78, 467, QStringLiteral("SF7788"));
        dialog->accept();
        return true;
    });
    ChooseFromMenu(QStringLiteral("修改快递单号"));
    QTRY_COMPARE(answers.Pending(), 0);
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT awb_no FROM order_data WHERE order_id=78")).toString(),
             QStringLiteral("SF7788"));
    QTRY_COMPARE(Model()->GetOrderAt(0).awb_no, QStringLiteral("SF7788"));
}

// On a shipped order the change goes to the marketplace first; the view
// stores and shows what it confirmed.
void tst_OrderEditing::shippedOrderWaybillChangeGoesToThePlatform()
{
    Store(79, 8);
    auto company = Zentrova::utils::entity::CompanyCustomEntityPtr::create();
    company->SetLogisticsId(5);
    company->SetLogisticsName(QStringLiteral("演示快递"));
    // The express company has to be in the database before the dialog opens, because the form is
    // submitted without picking one.
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveCompanyCustoms({company}));
    NewView();
    ShowTab(QStringLiteral("  已出库  "));
    QTRY_COMPARE(Listed(), QList<qint64>{79});
    SelectRows({0});
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("lineEditAWBId"));
        if (!edit)
            return false;
        edit->setText(QStringLiteral("SF100"));
        dialog->findChild<QPushButton *>(QStringLiteral("ModifyBtn"))->click();
        // The second click closes the dialog, which the modal call needs in order to return. The
        // change has been sent by then, as the shipment count below shows.
        dialog->findChild<QPushButton *>(QStringLiteral("CancelBtn"))->click();
        return true;
    });
    Invoke("OnMenuModifiedAWB");
    QCOMPARE(answers.Pending(), 0);
    const auto shipments = m_env.Orders().Shipping().Shipments();
    // Exactly one shipment: a second one would mean that the number had been sent twice.
    QCOMPARE(shipments.size(), 1);
    QCOMPARE(shipments[0].params.value(QStringLiteral("waybill")).toString(), QStringLiteral("SF100"));
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT awb_no FROM order_data WHERE order_id=79")).toString(),
             QStringLiteral("SF100"));
    QTRY_COMPARE(Model()->GetOrderAt(0).awb_no, QStringLiteral("SF100"));
}

void tst_OrderEditing::warehouseOrderConsigneeOnlyInforms()
{
    Store(71, 0, true);
    NewView();
    ShowTab(QStringLiteral("  岚仓订单  "));
    QTRY_COMPARE(Listed(), QList<qint64>{71});
    SelectRows({0});
    ModalAnswers answers;
    // The only queued answer is an OK click on a message box, as no consignee form should open for
    // a warehouse order.
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    Invoke("OnMenuModifyConsigneeInfo");
    QCOMPARE(answers.Pending(), 0);
    QCOMPARE(answers.Seen().join('\n').contains(
                 QStringLiteral("提示：岚仓订单将由岚港为您处理，要了解订单状态，点击同步订单状态。")),
             true);
}

void tst_OrderEditing::consigneeEditReplacesTheRow()
{
    Store(72, 0);
    NewView();
    QTRY_COMPARE(Listed(), QList<qint64>{72});
    SelectRows({0});
    ModalAnswers answers;
    answers.Then([](QDialog *dialog) {
        auto *address = dialog->findChild<QPlainTextEdit *>(QStringLiteral("Customeraddress_value"));
        if (!address)
            return false;
        address->setPlainText(QStringLiteral("上海二号"));
        dialog->findChild<QPushButton *>(QStringLiteral("saveModifyBtn"))->click();
        return true;
    });
    ChooseFromMenu(QStringLiteral("修改收货人信息"));
    QTRY_COMPARE(answers.Pending(), 0);
    // The row is polled because the view may refresh after the dialog has closed; the database is
    // read once the new address shows.
    QTRY_COMPARE(Model()->GetOrderAt(0).full_address, QStringLiteral("上海二号"));
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT full_address FROM order_data WHERE order_id=72")).toString(),
             QStringLiteral("上海二号"));
}

void tst_OrderEditing::pushedMessageFollowsTheTab_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("after");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("handled");
    QTest::addColumn<int>("userType");
    // Type 2 turns a waiting order from state 0 to 3, and so it leaves the waiting tab.
    QTest::newRow("cancel while waiting") << kWaiting << 0 << 2 << 3 << false << true << 0;
    // The stored state stays 8, yet the row leaves the shipped tab and the message counts as
    // handled.
    QTest::newRow("cancel while shipped") << kShipped << 8 << 2 << 8 << false << true << 2;
    // Type 5 changes nothing: state and row stay, and the message remains unhandled.
    QTest::newRow("other type") << kWaiting << 0 << 5 << 0 << true << false << 0;
    // The order is absent at first and appears on the cancelled tab once its state has become 3.
    QTest::newRow("cancel seen on the cancelled tab") << kCancelled << 0 << 2 << 3 << true << true << 0;
}

// The order is listed on the tab when it belongs there before the message.
void tst_OrderEditing::pushedMessageFollowsTheTab()
{
    QFETCH(QString, tab);
    QFETCH(int, before);
    QFETCH(int, type);
    QFETCH(int, after);
    QFETCH(bool, listed);
    QFETCH(bool, handled);
    QFETCH(int, userType);
    Store(81, before);
    NewView(userType);
    ShowTab(tab);
    QTRY_COMPARE(Listed(), tab == kCancelled ? QList<qint64>() : QList<qint64>{81});
    // Stored first, so that the library has an entry that can be marked as handled when the push
    // arrives.
    Keep(8101, type, 81);
    m_view->OnGetNotifyMessage(PushedList(8101, type, 81));
    // No polling from here on: state, row and handled mark must all be settled when
    // OnGetNotifyMessage() returns.
    QCOMPARE(m_env.StoredState(81), after);
    QCOMPARE(Listed(), listed ? QList<qint64>{81} : QList<qint64>());
    QCOMPARE(!Unhandled(8101), handled);
}

void tst_OrderEditing::rootFormPassesPushedMessagesOn()
{
    // NewView() is not used, so the user is set here, before the form builds its own view. m_view
    // stays empty, which rules out Listed() and the other helpers that read it.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 0);
    Store(82, 0);
    // the form's waybill template page finds no template folder here
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Ok));
    TradeMainWidgetForm form;
    // Checked right after construction, because the message box appears while the form is being
    // built.
    QCOMPARE(answers.Pending(), 0);
    form.show();
    auto *view = form.findChild<TradeMainWidget *>();
    auto *model = view->findChild<TradeTableModel *>();
    QTRY_COMPARE(model->rowCount(), 1);
    // Type 2 for order 82 must have the same effect through the form as on the view itself: state
    // 3, and the row gone from the waiting list.
    form.OnGetNotifyMessage(PushedList(8201, 2, 82));
    QCOMPARE(m_env.StoredState(82), 3);
    QCOMPARE(model->rowCount(), 0);
}

void tst_OrderEditing::storedMessagesApplyWhenTheViewIsBuilt()
{
    Store(83, 0);
    Store(84, 0);
    // Stored before the view exists, since the view picks up unhandled messages while it is being
    // built. The log capture has to start before that too.
    Keep(8301, 3, 83);
    LogCapture log;
    NewView();
    QTRY_COMPARE(Listed(), QList<qint64>{84});
    // Type 3 puts the order into state 11, so it is missing from the waiting list while 84 stays.
    QCOMPARE(m_env.StoredState(83), 11);
    QVERIFY(!Unhandled(8301));
    QVERIFY(log.Has("INFO", "trade", QStringLiteral("收到消息，消息类型：qx_order，消息类别：qx_order-cancel，extend1：83，")));
}

// The third order is unknown to the platform: its state answer is logged as
// unknown, its remark answer fails and keeps the stored remark, and the run
// goes on. A logistics id of 0 leaves the waybill.
void tst_OrderEditing::syncAsksStatesThenRemarks()
{
    Store(91, 0);
    Store(92, 0);
    // This order is never added to the fake service; its local remark shows later whether a failed
    // answer overwrote anything.
    Store(93, 0, false, QStringLiteral("本地备注"));
    FakeOrderService::Order shipped = FakeOrderService::WaitingOrder(91, 0);
    shipped.state = QStringLiteral("WAIT_GOODS_RECEIVE_CONFIRM");
    shipped.fields.insert("logistics_id", QStringLiteral("467"));
    shipped.fields.insert("waybill", QStringLiteral("SF1001"));
    shipped.fields.insert("vender_remark", QStringLiteral("加急"));
    m_env.Orders().AddOrder(shipped);
    FakeOrderService::Order cancelled = FakeOrderService::WaitingOrder(92, 1);
    cancelled.state = QStringLiteral("TRADE_CANCELED");
    cancelled.fields.insert("logistics_id", QStringLiteral("0"));
    m_env.Orders().AddOrder(cancelled);
    NewView();
    QTRY_COMPARE(Listed(), (QList<qint64>{91, 92, 93}));
    SelectRows({0, 1, 2});
    // Selecting is not enough: the sync button is enabled by ticked rows.
    Invoke("OnMenuChecked");
    LogCapture log;
    ModalAnswers answers;
    // The closing text counts all three orders, the unknown one included.
    answers.Then(CloseProgressAt(QStringLiteral("同步完成3个订单状态及备注")));
    m_view->findChild<QToolButton *>(QStringLiteral("syncStateButton"))->click();
    QCOMPARE(answers.Pending(), 0);
    // Two passes over three orders make six calls, so the failure of order 93 in the first pass
    // does not spare it the second.
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::OrderGetMethod).size(), 6);
    // WAIT_GOODS_RECEIVE_CONFIRM is stored as state 8 and TRADE_CANCELED as state 3.
    QCOMPARE(m_env.StoredState(91), 8);
    QCOMPARE(m_env.StoredState(92), 3);
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT awb_no FROM order_data WHERE order_id=91")).toString(),
             QStringLiteral("SF1001"));
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT awb_no FROM order_data WHERE order_id=92")).toString(), QString());
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT seller_remark FROM order_data WHERE order_id=91")).toString(),
             QStringLiteral("加急"));
    QCOMPARE(m_env.Db().Scalar(QStringLiteral("SELECT seller_remark FROM order_data WHERE order_id=93")).toString(),
             QStringLiteral("本地备注"));
    // Orders 91 and 92 are no longer waiting and leave the tab; 93 keeps state 0 and its row.
    QCOMPARE(Listed(), QList<qint64>{93});
    QVERIFY(log.Has("ERROR", "trade", QStringLiteral("订单93更新状态未知，")));
}

void tst_OrderEditing::cancelInTheStatePassAsksNoRemark()
{
    QVERIFY(m_env.StoreWaitingOrders(95, 3));
    // Each answer is held back by 200 ms, which leaves time to press cancel before all three
    // states have been asked for.
    m_env.Orders().Failures().Delay(FakeOrderService::OrderGetMethod, 200);
    NewView();
    QTRY_COMPARE(Listed().size(), 3);
    SelectRows({0, 1, 2});
    Invoke("OnMenuChecked");
    ModalAnswers answers;
    // Two answers in sequence: the first interrupts the run, the second waits for the text about
    // the cancelled run and closes the window.
    answers.Then(CancelProgress()).Then(CloseProgressAt(QStringLiteral("同步订单状态被取消")));
    m_view->findChild<QToolButton *>(QStringLiteral("syncStateButton"))->click();
    QCOMPARE(answers.Pending(), 0);
    // How many calls get out before the cancel depends on timing, so only an upper bound is
    // checked. The remark pass must not begin, so its count is exact.
    QVERIFY(CallsAsking(QStringLiteral("order_state")) < 3);
    QCOMPARE(CallsAsking(QStringLiteral("vender_remark")), 0);
}

QTEST_MAIN(tst_OrderEditing)
#include "tst_OrderEditing.moc"
