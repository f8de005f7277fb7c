/*
 * Takes the easy-processing window from its first show to its close inside a dialog frame, and
 * compares its labels, its signals and the shipments that reached the order service. A run test
 * has Keep write the choice and the printers to the user's ini, StoreRows create the orders, and
 * Open hand them over and show the window. Showing starts the run, so faked answers and settings
 * have to be in place before it; the run then works while the QTRY macros turn the event loop. The
 * preview test uses the window without a frame and does not show it, so nothing ships.
 */
#include "TradePlugin/window/EasyProcessingProgressBar.h"
#include "TradePlugin/outstorage/EasyProcessingRun.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "common/core/ui/BaseDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "support/AwbTemplateEnv.h"
#include "support/NamedChild.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QtTest>

#include <memory>

using Zentrova::core::ui::BaseDialog;
using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::FakeApiReply;
using Zentrova::test::NamedChild;
using Zentrova::test::TradeRequestEnv;
using Zentrova::test::WaybillTemplateFixture;
using namespace Zentrova::trade;

namespace {

const qint64 kFirst = 89000001;
// Names the template folder written by init and is also the name Keep stores in the choice; the
// two have to agree for the run to find its template.
const QString kTemplate = QStringLiteral("演示快递");

} // namespace

// "处理结果" over the fake order service, a real order database, a real
// template and the "PDF文件" printer: the steps and lines it shows, a run
// that starts once and a window that waits for it before it closes.
class tst_EasyProcessingProgressBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void runShownStepByStep_data();
    void runShownStepByStep();
    void allRefusedEndsAtOnce();
    void showAgainOrCloseDuringTheRun();
    void previews();

private:
    void Keep(bool slips);
    QList<ORDER_LIST_STRUCT> StoreRows(int count);
    void Open(QList<ORDER_LIST_STRUCT> rows);
    // Returns the raw label text, markup included, which is why some expected strings carry bold
    // or colour tags.
    QString Text(const char *name) const { return NamedChild<QLabel>(m_dialog->Content(), name)->text(); }
    QPushButton *CloseButton() const { return NamedChild<QPushButton>(m_dialog->Content(), "closeButton"); }

    TradeRequestEnv m_env;
    std::unique_ptr<BaseDialog<EasyProcessingProgressBar>> m_dialog;
};

void tst_EasyProcessingProgressBar::initTestCase()
{
    // Makes lists of order ids known to the meta-type system, which signal spies and queued
    // connections rely on to copy arguments.
    qRegisterMetaType<QList<qint64>>();
    QVERIFY(m_env.Start());
    // init and Keep build their paths from the current uid, so it is set before either of them
    // runs.
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("easyrun83"));
}

void tst_EasyProcessingProgressBar::init()
{
    QVERIFY(m_env.Reset());
    TradeRequestEnv::SetUser();
    const QString dir = Zentrova::network::config::GetUserTemplatesDir(CurrentUid());
    // The 5 at the end is the company number and matches the one Keep puts in the choice.
    QVERIFY(WaybillTemplateFixture::Write(dir + kTemplate, WaybillTemplateFixture::DemoGroups(),
                                          WaybillTemplateFixture::DemoPaper(), 5));
    QVERIFY(AwbTemplateEnv::WriteScript(dir, kTemplate, AwbTemplateEnv::DemoScript));
    QDir(PrintTarget::PdfFolder()).removeRecursively();
}

void tst_EasyProcessingProgressBar::cleanup()
{
    // Destroys the window before the next init resets the environment that the window works with.
    m_dialog.reset();
}

// QVERIFY returns from just the function it stands in: after a failure here the test counts as
// failed, yet its remaining lines still run.
void tst_EasyProcessingProgressBar::Keep(bool slips)
{
    const QString path = Zentrova::network::config::GetTradeIniPath(CurrentUid());
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    EasyProcessingChoices::Choice choice;
    choice.company.logisticsId = 5;
    choice.slips = slips;
    choice.templateName = kTemplate;
    choice.firstWaybill = QStringLiteral("DEMO000100");
    QVERIFY(EasyProcessingChoices::Save(path, choice));
    Zentrova::utils::IniSetting ini(path);
    ini.SetValue("invoice", "printer", PrintTarget::PdfName());
    ini.SetValue("invoice", "paper_type", 1);
    ini.SetValue("express", "printer", PrintTarget::PdfName());
    QVERIFY(ini.Sync());
}

// Returns a value, so it cannot use QVERIFY and reports a failure as an empty list. The rows carry
// nothing but ids counted up from kFirst: three orders are 89000001 to 89000003.
QList<ORDER_LIST_STRUCT> tst_EasyProcessingProgressBar::StoreRows(int count)
{
    if (!m_env.StoreWaitingOrders(kFirst, count))
        return {};
    QList<ORDER_LIST_STRUCT> rows;
    for (int i = 0; i < count; ++i) {
        ORDER_LIST_STRUCT row;
        row.order_id = kFirst + i;
        rows << row;
    }
    return rows;
}

void tst_EasyProcessingProgressBar::Open(QList<ORDER_LIST_STRUCT> rows)
{
    m_dialog.reset(new BaseDialog<EasyProcessingProgressBar>);
    // Orders and waits both go in before show, because being shown is what starts the run.
    m_dialog->Content()->SetOrders(rows);
    m_dialog->Content()->Run()->SetWaits(60000, 0);
    m_dialog->show();
}

void tst_EasyProcessingProgressBar::runShownStepByStep_data()
{
    QTest::addColumn<bool>("slips");
    QTest::newRow("slips wanted") << true;
    QTest::newRow("slips not wanted") << false;
}

void tst_EasyProcessingProgressBar::runShownStepByStep()
{
    QFETCH(bool, slips);
    Keep(slips);
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(3);
    // Refuses the middle order of three. All three report a shipping result, but just the two that
    // shipped go on to a waybill, hence 3 results, 2 print signals and the counts 2 and 1 in the
    // labels.
    m_env.Orders().Shipping().AnswerOrder(rows.at(1).order_id, FakeApiReply::Error("10400099", "拒绝"));
    Open(rows);
    // Connecting after show loses nothing: the run reports its first result once the event loop
    // turns, inside the QTRY below.
    QSignalSpy results(m_dialog->Content(), &EasyProcessingProgressBar::OneOrderStockoutFinishedSignals);
    QSignalSpy printed(m_dialog->Content(), &EasyProcessingProgressBar::UpdateAwbPrintState);
    QTRY_VERIFY(CloseButton()->isEnabled() && Text("finishedLabel") == QStringLiteral("<b>完成</b>"));
    QCOMPARE(results.size(), 3);
    QCOMPARE(printed.size(), 2);
    QCOMPARE(Text("totalResualLabel"), QStringLiteral("共选中3个订单"));
    QCOMPARE(Text("invoiceLabel"), slips ? QStringLiteral("出库并打印出库单") : QStringLiteral("出库"));
    QCOMPARE(Text("invoiceResultLabel"), QStringLiteral("出库成功 2 个，失败 <font color = red>1</font> 个"));
    QCOMPARE(Text("failureLabel"), QStringLiteral("订单%1出库失败：拒绝").arg(rows.at(1).order_id));
    QVERIFY(NamedChild<QLabel>(m_dialog->Content(), "failureLabel")->isVisible());
    // Without slips the line about printed slips stays hidden, so its text is compared only when
    // they were wanted.
    QCOMPARE(NamedChild<QLabel>(m_dialog->Content(), "printInvoiceResultLabel")->isVisible(), slips);
    if (slips)
        QCOMPARE(Text("printInvoiceResultLabel"), QStringLiteral("打印出库单成功 2 个，失败 0 个"));
    QCOMPARE(Text("printExpressResultLabel"), QStringLiteral("打印快递单成功 2 个，失败 0 个"));
    QCOMPARE(Text("printExpressLabel"), QStringLiteral("打印快递单"));
    CloseButton()->click();
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
}

void tst_EasyProcessingProgressBar::allRefusedEndsAtOnce()
{
    Keep(false);
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(2);
    for (const ORDER_LIST_STRUCT &row : rows)
        m_env.Orders().Shipping().AnswerOrder(row.order_id, FakeApiReply::Error("10400099", "拒绝"));
    Open(rows);
    QTRY_COMPARE(Text("finishedLabel"), QStringLiteral("<b>完成</b>"));
    QVERIFY(CloseButton()->isEnabled());
    // With no order shipped there is no waybill to print, so the run must finish without having
    // set up a waybill printer.
    QVERIFY(!m_dialog->Content()->Run()->HasWaybillPrinter());
}

// Closing inside the run would delete the window within its own slot; a
// second show would ship the same orders again.
void tst_EasyProcessingProgressBar::showAgainOrCloseDuringTheRun()
{
    Keep(false);
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(2);
    Open(rows);
    bool stayed = false;
    connect(m_dialog->Content(), &EasyProcessingProgressBar::OneOrderStockoutFinishedSignals, this,
            [this, &stayed](qint64 orderId) {
                // Acts once, inside the signal for the first order, while the second is still to
                // come. The close must leave the window visible; the hide and show after it must
                // not start another run.
                if (orderId != kFirst)
                    return;
                m_dialog->close();
                stayed = m_dialog->isVisible();
                m_dialog->hide();
                m_dialog->show();
            });
    QTRY_COMPARE(Text("finishedLabel"), QStringLiteral("<b>完成</b>"));
    QVERIFY(stayed);
    // Leaves time for a wrongly started second run to ship something; the count below would then
    // exceed the two orders.
    QTest::qWait(50);
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), 2);
    QVERIFY(m_dialog->close());
}

void tst_EasyProcessingProgressBar::previews()
{
    Keep(true);
    QList<ORDER_LIST_STRUCT> rows = StoreRows(2);
    EasyProcessingProgressBar window;
    window.SetOrders(rows);
    window.ShowPrintPreview(2);
    QVERIFY(!window.Preview());
    window.ShowPrintPreview(1);
    // A QPointer turns null when its object is deleted, so it shows that opening the next preview
    // has destroyed this one by the time the call returns.
    const QPointer<QPrintPreviewDialog> first = window.Preview();
    QVERIFY(first);
    // In place before the first preview is replaced, so the count of 1 at the end also shows that
    // a replacement does not report a closed preview; the reject does.
    QSignalSpy closed(&window, &EasyProcessingProgressBar::PreviewClosed);
    window.ShowPrintPreview(0);
    QVERIFY(!first);
    QVERIFY(window.Preview());
    window.Preview()->reject();
    QCOMPARE(closed.size(), 1);
    QVERIFY(m_env.Orders().Shipping().Shipments().isEmpty());
}

QTEST_MAIN(tst_EasyProcessingProgressBar)
#include "tst_EasyProcessingProgressBar.moc"
