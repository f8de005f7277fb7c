#include "TradePlugin/window/TradeDownloadDlg.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/QueryDateTimeEdit.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/FakeApiCall.h"
#include "support/ModalAnswers.h"
#include "trade/HandedOverOrders.h"
#include "trade/TradeRequestEnv.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTextEdit>
#include <QtTest>

using Zentrova::core::ui::BaseDialog;
using Zentrova::core::ui::QueryDateTimeEdit;
using Zentrova::test::FakeOrderService;
using Zentrova::test::HandedOverOrders;
using Zentrova::test::ModalAnswers;
using Zentrova::test::TradeRequestEnv;
using namespace Zentrova::trade;

namespace {

const qint64 kFirstOrder = 88000001;
const char *const kStateBoxes[] = {"m_pWaitStockOutBtn", "m_pSendToDistriCenterBtn", "m_pDistriCenterReceivedBtn",
                                   "m_pWatiReceive",     "m_pFinishedBtn",           "m_pTradeCancelBtn",
                                   "m_pLockedBtn",       "m_pWaitSellerDeliver"};

} // namespace

// The download of history orders as the merchant works it: the ids or the
// range checked, the run's messages, retry, cancel and close, and the state
// boxes each shop type gets.
class tst_TradeDownloadDlg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void blanksBetweenIdsBecomeSeparators();
    void badIdsAreRefused_data();
    void badIdsAreRefused();
    void rangeIsChecked_data();
    void rangeIsChecked();
    void failedOrderIsListedAndRetried();
    void editedFilterEndsTheRetry();
    void emptySearchSaysSo();
    void cancelEndsWithTheFinishedOrders();
    void closingMidDownloadAsksFirst();
    void boxesPerShopType_data();
    void boxesPerShopType();
    void allTicksEveryBox();

private:
    template <typename T>
    T *Child(const char *name) const
    {
        return m_dialog->findChild<T *>(QLatin1String(name));
    }
    TradeDownloadDlg *Content() const { return m_dialog->Content(); }
    QString Message() const { return Child<QLabel>("m_pMsgLabel")->text(); }
    void TypeIds(const QString &text);
    // Clicks the download button and waits until it can be clicked again.
    void Download();

    TradeRequestEnv m_env;
    QPointer<BaseDialog<TradeDownloadDlg>> m_dialog;
};

void tst_TradeDownloadDlg::initTestCase()
{
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("u77d"));
    QVERIFY(m_env.Start());
}

void tst_TradeDownloadDlg::init()
{
    QVERIFY(m_env.Reset());
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 0);
    m_env.Orders().AddWaitingOrders(3, kFirstOrder);
    m_dialog = new BaseDialog<TradeDownloadDlg>;
}

void tst_TradeDownloadDlg::cleanup()
{
    delete m_dialog;
}

void tst_TradeDownloadDlg::TypeIds(const QString &text)
{
    QLineEdit *edit = Child<QLineEdit>("m_pTradeIdEdit");
    edit->clear();
    QTest::keyClicks(edit, text);
}

void tst_TradeDownloadDlg::Download()
{
    QPushButton *download = Child<QPushButton>("m_pDownloadBtn");
    download->click();
    QTRY_VERIFY_WITH_TIMEOUT(download->isEnabled(), 20000);
}

void tst_TradeDownloadDlg::blanksBetweenIdsBecomeSeparators()
{
    HandedOverOrders saved(Content(), &TradeDownloadDlg::OneOrderFineshedSignal);

    TypeIds(QStringLiteral("%1 %2").arg(kFirstOrder + 2).arg(kFirstOrder));
    Download();

    QCOMPARE(Child<QLineEdit>("m_pTradeIdEdit")->text(), QStringLiteral("%1;%2").arg(kFirstOrder + 2).arg(kFirstOrder));
    QCOMPARE(saved.Ids(), (QList<qint64>{kFirstOrder, kFirstOrder + 2}));
    QCOMPARE(Message(), QStringLiteral("已完成订单下载，本次共需下载2个订单，已完成2个，其中成功2个，失败0个！"));
    QCOMPARE(Child<QPushButton>("m_pDownloadBtn")->text(), QStringLiteral("下载订单"));
    QCOMPARE(Child<QPushButton>("m_pCancelBtn")->text(), QStringLiteral("关闭"));
    QVERIFY(!Child<QLabel>("m_pErrorLabel")->isVisibleTo(m_dialog));
    QCOMPARE(Child<QProgressBar>("m_pProgressBar")->value(), 2);
}

void tst_TradeDownloadDlg::badIdsAreRefused_data()
{
    QTest::addColumn<QString>("ids");
    QTest::newRow("two separators") << QStringLiteral("%1;;%2").arg(kFirstOrder).arg(kFirstOrder + 1);
    QTest::newRow("trailing separator") << QStringLiteral("%1;").arg(kFirstOrder);
    QTest::newRow("not a number") << QStringLiteral("%1;A").arg(kFirstOrder);
    QTest::newRow("zero") << QStringLiteral("0");
}

void tst_TradeDownloadDlg::badIdsAreRefused()
{
    QFETCH(QString, ids);
    TypeIds(ids);

    Download();

    QCOMPARE(Message(), QStringLiteral("<font color=red>请确认订单号是否正确！</font>"));
    QVERIFY(Child<QWidget>("m_filterGroup")->isEnabled());
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::OrderGetMethod).size(), 0);
}

void tst_TradeDownloadDlg::rangeIsChecked_data()
{
    QTest::addColumn<int>("startDaysBack");
    QTest::addColumn<int>("endDaysBack");
    QTest::addColumn<bool>("valid");
    QTest::newRow("a week") << 7 << 0 << true;
    QTest::newRow("end before start") << 3 << 4 << false;
    QTest::newRow("forty days") << 40 << 0 << false;
}

void tst_TradeDownloadDlg::rangeIsChecked()
{
    QFETCH(int, startDaysBack);
    QFETCH(int, endDaysBack);
    QFETCH(bool, valid);
    auto *start = Child<QueryDateTimeEdit>("m_pStartTimeEdit");
    auto *end = Child<QueryDateTimeEdit>("m_pEndTimeEdit");
    const QDateTime latest = end->maximumDateTime();
    start->setDateTime(latest.addDays(-startDaysBack));
    end->setDateTime(latest.addDays(-endDaysBack));

    Download();

    const QString refused = QStringLiteral(
        "<font color=red>请确认时间范围是否正确！开始时间和结束时间，不得相差超过1个月。</font>");
    QCOMPARE(Message() == refused, !valid);
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::SearchMethod).size(), valid ? 1 : 0);
}

// The link lists the failure; "重试" fetches that order alone, and a changed
// filter makes the next click a new download.
void tst_TradeDownloadDlg::failedOrderIsListedAndRetried()
{
    const qint64 unknown = kFirstOrder + 7;
    TypeIds(QStringLiteral("%1;%2;%3").arg(kFirstOrder).arg(unknown).arg(kFirstOrder + 1));
    Download();
    QCOMPARE(Message(), QStringLiteral("已完成订单下载，本次共需下载3个订单，已完成3个，其中成功2个，失败1个！"));
    QCOMPARE(Child<QPushButton>("m_pDownloadBtn")->text(), QStringLiteral("重试"));
    QVERIFY(Child<QLabel>("m_pErrorLabel")->isVisibleTo(m_dialog));
    QString listed;
    {
        ModalAnswers answers;
        answers.Then([&](QDialog *box) {
            auto *text = box->findChild<QTextEdit *>();
            if (!text)
                return false;
            listed = text->toPlainText();
            ModalAnswers::Click(QMessageBox::Ok)(box);
            return true;
        });
        emit Child<QLabel>("m_pErrorLabel")->linkActivated(QStringLiteral("#"));
        QCOMPARE(answers.Pending(), 0);
    }
    QVERIFY(listed.contains(QStringLiteral("%1").arg(unknown)));
    QVERIFY(listed.contains(QStringLiteral("订单不存在")));
    QVERIFY(!listed.contains(QStringLiteral("%1").arg(kFirstOrder)));
    m_env.Orders().AddOrder(FakeOrderService::WaitingOrder(unknown, 1));
    m_env.Gateway().ClearCalls();

    Download();

    const QList<Zentrova::test::FakeApiCall> fetched = m_env.Gateway().CallsOf(FakeOrderService::OrderGetMethod);
    QCOMPARE(fetched.size(), 1);
    QCOMPARE(fetched.first().ParamJsonObject().value("order_id").toLongLong(), unknown);
    QCOMPARE(Message(), QStringLiteral("已完成订单下载，本次共需下载1个订单，已完成1个，其中成功1个，失败0个！"));
    QCOMPARE(Child<QPushButton>("m_pDownloadBtn")->text(), QStringLiteral("下载订单"));
}

void tst_TradeDownloadDlg::editedFilterEndsTheRetry()
{
    TypeIds(QStringLiteral("%1;%2").arg(kFirstOrder).arg(kFirstOrder + 7));
    Download();
    QCOMPARE(Child<QPushButton>("m_pDownloadBtn")->text(), QStringLiteral("重试"));

    Child<QCheckBox>("m_pLockedBtn")->click();

    QCOMPARE(Child<QPushButton>("m_pDownloadBtn")->text(), QStringLiteral("下载订单"));
}

void tst_TradeDownloadDlg::emptySearchSaysSo()
{
    Download();

    QCOMPARE(Message(), QStringLiteral("无订单需要下载"));
    QCOMPARE(Child<QPushButton>("m_pCancelBtn")->text(), QStringLiteral("关闭"));
}

void tst_TradeDownloadDlg::cancelEndsWithTheFinishedOrders()
{
    m_env.Orders().Failures().Stall(FakeOrderService::PrintDataMethod);
    TypeIds(QStringLiteral("%1;%2").arg(kFirstOrder).arg(kFirstOrder + 1));
    Child<QPushButton>("m_pDownloadBtn")->click();
    QCOMPARE(Child<QPushButton>("m_pCancelBtn")->text(), QStringLiteral("取消"));
    QVERIFY(!Child<QWidget>("m_filterGroup")->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(m_env.Gateway().CallsOf(FakeOrderService::PrintDataMethod).size(), 1, 10000);

    Child<QPushButton>("m_pCancelBtn")->click();

    QCOMPARE(Message(), QStringLiteral("已取消订单下载，本次共需下载2个订单，已完成0个，其中成功0个，失败0个！"));
    QCOMPARE(Child<QPushButton>("m_pCancelBtn")->text(), QStringLiteral("关闭"));
    QCOMPARE(Child<QPushButton>("m_pDownloadBtn")->text(), QStringLiteral("下载订单"));
    QVERIFY(Child<QWidget>("m_filterGroup")->isEnabled());
    m_env.Orders().Failures().Clear();
}

// No keeps the download running; Yes stops it and closes.
void tst_TradeDownloadDlg::closingMidDownloadAsksFirst()
{
    m_env.Orders().Failures().Stall(FakeOrderService::PrintDataMethod);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.data()));
    TypeIds(QStringLiteral("%1").arg(kFirstOrder));
    Child<QPushButton>("m_pDownloadBtn")->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_env.Gateway().CallsOf(FakeOrderService::PrintDataMethod).size(), 1, 10000);
    {
        ModalAnswers answers;
        answers.Then(ModalAnswers::Click(QMessageBox::No));
        m_dialog->close();
        QCOMPARE(answers.Pending(), 0);
        QCOMPARE(answers.Seen().value(0).contains(QStringLiteral("正在下载订单，您确定要关闭吗？")), true);
    }
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(Child<QPushButton>("m_pCancelBtn")->text(), QStringLiteral("取消"));
    ModalAnswers answers;
    answers.Then(ModalAnswers::Click(QMessageBox::Yes));

    m_dialog->close();

    QCOMPARE(answers.Pending(), 0);
    QVERIFY(!m_dialog->isVisible());
    m_env.Orders().Failures().Clear();
}

void tst_TradeDownloadDlg::boxesPerShopType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("ticked");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("QSA") << 0
                         << QStringList{"m_pSendToDistriCenterBtn", "m_pDistriCenterReceivedBtn", "m_pWaitSellerDeliver"}
                         << QStringList{"m_pWatiReceive", "m_pFinishedBtn"}
                         << QStringList{"等待出库", "发往岚港配送中心", "配送中心已收货", "已出库", "买家已收货",
                                        "已取消", "锁定订单", "等待境内发货"};
    QTest::newRow("QSB") << 2 << QStringList{"m_pWaitSellerDeliver"}
                         << QStringList{"m_pSendToDistriCenterBtn", "m_pDistriCenterReceivedBtn", "m_pWatiReceive",
                                        "m_pFinishedBtn"}
                         << QStringList{"等待出库", "发往岚港配送中心", "配送中心已收货", "已发货", "买家已收货",
                                        "拒收", "锁定订单", "等待境内发货"};
    QTest::newRow("QSAL") << 5 << QStringList{"m_pWaitSellerDeliver"}
                          << QStringList{"m_pSendToDistriCenterBtn", "m_pDistriCenterReceivedBtn", "m_pWatiReceive",
                                         "m_pFinishedBtn"}
                          << QStringList{"等待出库", "发往岚港配送中心", "配送中心已收货", "已发货", "买家已收货",
                                         "拒收", "锁定订单", "等待境内发货"};
    QTest::newRow("abroad") << 911 << QStringList{"m_pSendToDistriCenterBtn", "m_pDistriCenterReceivedBtn"}
                            << QStringList{"m_pWatiReceive", "m_pFinishedBtn", "m_pWaitSellerDeliver"}
                            << QStringList{"等待境外出库", "发往岚港配送中心", "配送中心已收货", "已发货",
                                           "买家已收货", "已取消", "锁定订单", "等待境内发货"};
    QTest::newRow("QSF") << 1 << QStringList() << QStringList()
                         << QStringList{"等待出库", "发往岚港配送中心", "配送中心已收货", "已出库", "买家已收货",
                                        "已取消", "锁定订单", "等待境内发货"};
}

void tst_TradeDownloadDlg::boxesPerShopType()
{
    QFETCH(int, type);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, ticked);
    QFETCH(QStringList, texts);
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, type);
    BaseDialog<TradeDownloadDlg> dialog;

    QStringList shownTexts;
    for (int i = 0; i < 8; ++i) {
        auto *box = dialog.findChild<QCheckBox *>(QLatin1String(kStateBoxes[i]));
        QCOMPARE(box->isVisibleTo(&dialog), !hidden.contains(QLatin1String(kStateBoxes[i])));
        QCOMPARE(box->isChecked(), ticked.contains(QLatin1String(kStateBoxes[i])));
        shownTexts << box->text();
    }
    QCOMPARE(shownTexts, texts);
    QVERIFY(!dialog.findChild<QCheckBox *>(QStringLiteral("m_pAllBtn"))->isChecked());
}

// 全部 ticks the hidden boxes too; ticking every shown box ticks it back.
void tst_TradeDownloadDlg::allTicksEveryBox()
{
    auto *all = Child<QCheckBox>("m_pAllBtn");
    all->click();
    QCOMPARE(Content()->GetStateMask(), 0x1ef);

    Child<QCheckBox>("m_pLockedBtn")->click();
    QVERIFY(!all->isChecked());
    Child<QCheckBox>("m_pLockedBtn")->click();
    QVERIFY(all->isChecked());
}

QTEST_MAIN(tst_TradeDownloadDlg)
#include "tst_TradeDownloadDlg.moc"
