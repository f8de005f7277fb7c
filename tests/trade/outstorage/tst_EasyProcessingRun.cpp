/*
 * Takes stored orders through a whole run, from the shipping request to the printed PDF, and
 * compares the run's own figures with the fake service's record and the files. A test writes its
 * choices with Keep, stores orders with StoreRows, passes them to MakeRun and calls Start. Keep
 * has to come before MakeRun, because SetOrders reads the settings, and special answers for single
 * orders have to be set before Start. The run is over when Start returns, so results are read
 * straight after it. init removes the PDFs and ini files, so file counts belong to one test.
 */
#include "TradePlugin/outstorage/EasyProcessingRun.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/shipping/SortingCenterInfoFile.h"
#include "common/utils/IniSetting.h"
#include "support/AwbTemplateEnv.h"
#include "support/PdfPages.h"
#include "support/PdfText.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QtTest>

#include <memory>

using Zentrova::test::AwbTemplateEnv;
using Zentrova::test::FakeApiReply;
using Zentrova::test::FakeShippingService;
using Zentrova::test::PdfPages;
using Zentrova::test::PdfText;
using Zentrova::test::TradeRequestEnv;
using Zentrova::test::WaybillTemplateFixture;
using namespace Zentrova::trade;

typedef QList<qint64> Ids;

namespace {

// Order ids count up from here, so StoreRows(3) uses 88000001 to 88000003.
const qint64 kFirst = 88000001;
const QString kTemplate = QStringLiteral("演示快递");
// The first waybill number of a run. The template's script supplies the following ones, so the
// second order gets DEMO000101.
const QString kStart = QStringLiteral("DEMO000100");

// What the run is to do, as the dialog keeps it.
struct Want
{
    bool slips = false;
    bool merge = false;
    int logisticsId = 5;
    QString firstWaybill = kStart;
    QString templateName = kTemplate;
};

} // namespace

// One-step processing against the fake order service, a real order database,
// a real waybill template and the "PDF文件" printer: what is shipped, what is
// printed, the figures, and the two dead ends.
class tst_EasyProcessingRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void refusedOrdersGetNoWaybill();
    void failedOrdersAreNamedWithTheirReasons();
    void slipsAndWaybillsWrittenAsPdf();
    void allRefusedMakesNoWaybillPrinter();
    void sortingCentreMerchantsWaybillsGoToTheirCentres();
    void mergedReceiverIsOneWaybill_data();
    void mergedReceiverIsOneWaybill();
    void deadEndsFinishWithUnprintedWaybillsCounted_data();
    void deadEndsFinishWithUnprintedWaybillsCounted();
    void numbersThatRunOutFailTheirOrders_data();
    void numbersThatRunOutFailTheirOrders();
    void startsOnceOnly();
    void secondSetOrdersKeepsTheOrdersAndRereadsTheSettings();

private:
    QList<ORDER_LIST_STRUCT> StoreRows(int count, bool oneReceiver = false);
    void Keep(const Want &want);
    void Refuse(qint64 orderId);
    std::unique_ptr<EasyProcessingRun> MakeRun(QList<ORDER_LIST_STRUCT> rows);
    Ids ShippedIds() const;
    QStringList PdfFiles() const;
    // A waybill template of this name whose script numbers with script.
    static bool WriteTemplate(const QString &dir, const QString &name, const QByteArray &script);

    TradeRequestEnv m_env;
    // Created in initTestCase once m_env has started, hence the pointer. Members are destroyed in
    // reverse order, so it also goes before m_env.
    std::unique_ptr<AwbTemplateEnv> m_templates;
    // Lives as long as the test object, so init deletes the trade.ini in it between tests.
    QTemporaryDir m_dir;
};

void tst_EasyProcessingRun::initTestCase()
{
    // Lets QSignalSpy record the id lists that UpdateAwbPrintState carries, which the tests read
    // back with value<Ids>().
    qRegisterMetaType<QList<qint64>>();
    QVERIFY(m_env.Start());
    m_templates = std::make_unique<AwbTemplateEnv>();
    QVERIFY(WriteTemplate(m_templates->UserTemplatesDir(), kTemplate, AwbTemplateEnv::DemoScript));
}

// The page prints the order id in one block and the receiver's address in another. The tests
// search the PDF text for these two values to tell which order a page belongs to.
bool tst_EasyProcessingRun::WriteTemplate(const QString &dir, const QString &name, const QByteArray &script)
{
    return WaybillTemplateFixture::Write(
               dir + name,
               {{"CommodityInfo", {WaybillTemplateFixture::Item("orderId", "", QRect(20, 20, 600, 40))}},
                {"Receiver", {WaybillTemplateFixture::Item("receiveAddr", "", QRect(20, 80, 600, 40))}}},
               QSizeF(100, 150), 5)
           && AwbTemplateEnv::WriteScript(dir, name, script);
}

void tst_EasyProcessingRun::init()
{
    QVERIFY(m_env.Reset());
    // Puts the user type back to 0, since some tests switch it to 2.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 0);
    QDir(PrintTarget::PdfFolder()).removeRecursively();
    QFile::remove(m_dir.filePath("trade.ini"));
    // The path depends on the current user, so this has to follow SetUser.
    QFile::remove(GetSortingCenterIniPath(CurrentUid()));
}

// Stores count waiting orders and returns matching rows, or an empty list if storing fails. With
// oneReceiver each row gets receiver 0, otherwise row i gets receiver i. The centres alternate
// either way: three rows get 分拣中心0, 分拣中心1, 分拣中心0. Receiver and centre are set on the rows only,
// not on the stored orders.
QList<ORDER_LIST_STRUCT> tst_EasyProcessingRun::StoreRows(int count, bool oneReceiver)
{
    if (!m_env.StoreWaitingOrders(kFirst, count))
        return {};
    QList<ORDER_LIST_STRUCT> rows;
    for (int i = 0; i < count; ++i) {
        ORDER_LIST_STRUCT row;
        row.order_id = kFirst + i;
        const int receiver = oneReceiver ? 0 : i;
        row.fullname = QStringLiteral("收货人%1").arg(receiver);
        row.mobile = QStringLiteral("1380000000%1").arg(receiver);
        row.full_address = QStringLiteral("北京市朝阳区%1号").arg(receiver);
        row.cky2_name = QStringLiteral("分拣中心%1").arg(i % 2);
        rows << row;
    }
    return rows;
}

// Saves the choices through EasyProcessingChoices and then adds the printer settings to the same
// trade.ini. A run created earlier sees them only after another SetOrders.
void tst_EasyProcessingRun::Keep(const Want &want)
{
    EasyProcessingChoices::Choice choice;
    choice.company.logisticsId = want.logisticsId;
    choice.company.logisticsName = QStringLiteral("演示快递公司");
    choice.slips = want.slips;
    choice.templateName = want.templateName;
    choice.merge = want.merge;
    choice.firstWaybill = want.firstWaybill;
    QVERIFY(EasyProcessingChoices::Save(m_dir.filePath("trade.ini"), choice));
    Zentrova::utils::IniSetting ini(m_dir.filePath("trade.ini"));
    // Slips and waybills both go to the PDF printer, so whatever is printed turns up as a file in
    // PdfFolder().
    ini.SetValue("invoice", "printer", PrintTarget::PdfName());
    ini.SetValue("invoice", "paper_type", 1);
    ini.SetValue("express", "printer", PrintTarget::PdfName());
    QVERIFY(ini.Sync());
}

// The service answers this order with an error whose text, 拒绝出库, reappears in the run's signals
// and failure lines.
void tst_EasyProcessingRun::Refuse(qint64 orderId)
{
    m_env.Orders().Shipping().AnswerOrder(orderId, FakeApiReply::Error("10400099", QStringLiteral("拒绝出库")));
}

// Takes the rows by value because SetOrders empties the list it accepts. The caller's copy stays
// whole for the expected values.
std::unique_ptr<EasyProcessingRun> tst_EasyProcessingRun::MakeRun(QList<ORDER_LIST_STRUCT> rows)
{
    auto run = std::make_unique<EasyProcessingRun>(m_dir.filePath("trade.ini"));
    // The first value is how long the run waits for shipping results. A minute keeps slow answers
    // from counting as failures, and the test about late answers lowers it.
    run->SetWaits(60000, 0);
    run->SetOrders(rows);
    return run;
}

// Lists the oldest file first: QDir::Time alone would put the newest first, and Reversed turns
// that round.
QStringList tst_EasyProcessingRun::PdfFiles() const
{
    QStringList files;
    for (const QFileInfo &file : QDir(PrintTarget::PdfFolder()).entryInfoList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed))
        files << file.filePath();
    return files;
}

void tst_EasyProcessingRun::refusedOrdersGetNoWaybill()
{
    Keep(Want());
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(5);
    Refuse(rows.at(1).order_id);
    Refuse(rows.at(3).order_id);
    const auto run = MakeRun(rows);
    QSignalSpy printed(run.get(), &EasyProcessingRun::UpdateAwbPrintState);
    QSignalSpy results(run.get(), &EasyProcessingRun::OneOrderStockoutFinishedSignals);
    QVERIFY(run->Start());

    QCOMPARE(run->StockOutLine(), QStringLiteral("出库成功 3 个，失败 <font color = red>2</font> 个"));
    QCOMPARE(results.size(), 5);
    QCOMPARE(results.at(1), (QVariantList{rows.at(1).order_id, 4, QStringLiteral("拒绝出库")}));
    Ids waybills;
    // One signal can carry several order ids, so the lists are joined before they are compared
    // with the shipped orders.
    for (const QVariantList &signal : printed)
        waybills += signal.at(0).value<Ids>();
    const Ids shipped{rows.at(0).order_id, rows.at(2).order_id, rows.at(4).order_id};
    QCOMPARE(waybills, shipped);
    // Refused orders drop out of the run's list: of the five, the second and fourth are gone.
    QCOMPARE(run->Orders().size(), 3);
    QCOMPARE(run->WaybillLine(), QStringLiteral("打印快递单成功 3 个，失败 0 个"));
    QCOMPARE(run->CurrentStep(), EasyProcessingRun::Finished);
    QVERIFY(!run->IsRunning());
}

void tst_EasyProcessingRun::failedOrdersAreNamedWithTheirReasons()
{
    Keep(Want());
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(3);
    Refuse(rows.at(0).order_id);
    // The answer takes 6 seconds while the wait is cut to 2 below, so this order fails for lack of
    // an answer and not because it was refused.
    m_env.Orders().Shipping().AnswerOrder(rows.at(1).order_id,
                                          FakeApiReply::Error("10400099", QStringLiteral("来得太晚")).Delay(6000));
    const auto run = MakeRun(rows);
    // Replaces the minute set by MakeRun, and has to come before Start.
    run->SetWaits(2000, 0);
    QVERIFY(run->Start());
    QCOMPARE(run->StockOutLine(), QStringLiteral("出库成功 1 个，失败 <font color = red>2</font> 个"));
    QCOMPARE(run->FailureLines(),
             (QStringList{QStringLiteral("订单%1出库失败：拒绝出库").arg(rows.at(0).order_id),
                          QStringLiteral("订单%1出库失败：未在时限内收到出库结果").arg(rows.at(1).order_id)}));
}

void tst_EasyProcessingRun::slipsAndWaybillsWrittenAsPdf()
{
    Want want;
    want.slips = true;
    Keep(want);
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(3);
    Refuse(rows.at(1).order_id);
    const auto run = MakeRun(rows);
    QSignalSpy slips(run.get(), &EasyProcessingRun::OneOrderStockoutPrintedSignals);
    QVERIFY(run->Start());

    QCOMPARE(slips.size(), 2);
    QCOMPARE(run->SlipLine(), QStringLiteral("打印出库单成功 2 个，失败 0 个"));
    const QStringList files = PdfFiles();
    // One order of three is refused, which leaves a slip file for each of the two shipped orders
    // and a single waybill file with two pages.
    QCOMPARE(files.size(), 3);
    QString waybillFile;
    for (const QString &file : files) {
        // The waybill file is recognised by its two pages and the first order's id. The slip files
        // must have one page each.
        if (PdfText::Read(file).contains(QString::number(rows.at(0).order_id)) && PdfPages::Count(file) == 2)
            waybillFile = file;
        else
            QCOMPARE(PdfPages::Count(file), 1);
    }
    QVERIFY2(!waybillFile.isEmpty(), qPrintable(files.join('\n')));
    QVERIFY(PdfText::Read(waybillFile, 1).contains(QString::number(rows.at(0).order_id)));
    // The refused order leaves no blank page behind, so the third order follows directly on page
    // 2.
    QVERIFY(PdfText::Read(waybillFile, 2).contains(QString::number(rows.at(2).order_id)));
    QVERIFY(!PdfText::Read(waybillFile).contains(QString::number(rows.at(1).order_id)));
}

void tst_EasyProcessingRun::allRefusedMakesNoWaybillPrinter()
{
    Keep(Want());
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(2);
    Refuse(rows.at(0).order_id);
    Refuse(rows.at(1).order_id);
    const auto run = MakeRun(rows);
    QSignalSpy ended(run.get(), &EasyProcessingRun::RunEnded);
    QVERIFY(run->Start());
    // A run that ships nothing still has to announce its end exactly once.
    QCOMPARE(ended.size(), 1);
    QVERIFY(!run->HasWaybillPrinter());
    QVERIFY(run->Orders().isEmpty());
    // Refused orders count as shipping failures and not as waybill failures, so this stays at 0.
    QCOMPARE(run->WaybillFailures(), 0);
    QVERIFY(PdfFiles().isEmpty());
}

// As the waybill print draws them: a QSB parcel goes to the sorting centre of
// its distribution centre.
void tst_EasyProcessingRun::sortingCentreMerchantsWaybillsGoToTheirCentres()
{
    // Type 2 is the QSB kind of user. It is set before the centre file is written, because that
    // path depends on the current user.
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 2);
    QVERIFY(WriteSortingCenterInfo(GetSortingCenterIniPath(CurrentUid()),
                                   {{QStringLiteral("分拣中心0"), QStringLiteral("余杭分拣路1号"), QStringLiteral("甲"),
                                     QStringLiteral("0571-1")},
                                    {QStringLiteral("分拣中心1"), QStringLiteral("大兴分拣路8号"), QStringLiteral("乙"),
                                     QStringLiteral("010-8")}}));
    Keep(Want());
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(3);
    // StoreRows gives the centre names to the rows only. Writing them to the stored orders too
    // makes both sources agree.
    for (const ORDER_LIST_STRUCT &row : rows)
        QVERIFY(m_env.Db().Exec(QStringLiteral("UPDATE order_data SET cky2_name='%1' WHERE order_id=%2")
                                    .arg(row.cky2_name)
                                    .arg(row.order_id)));
    const auto run = MakeRun(rows);
    QVERIFY(run->Start());
    QCOMPARE(run->WaybillsPrinted(), 3);
    const QStringList files = PdfFiles();
    QCOMPARE(files.size(), 1);
    const QStringList addresses{QStringLiteral("余杭分拣路1号"), QStringLiteral("大兴分拣路8号")};
    // Pages 1, 2, 3 give the indices 0, 1, 0, the same alternation of centres that StoreRows uses.
    for (int page = 1; page <= 3; ++page)
        QVERIFY2(PdfText::Read(files.at(0), page).contains(addresses.at((page - 1) % 2)),
                 qPrintable(PdfText::Read(files.at(0), page)));
}

void tst_EasyProcessingRun::mergedReceiverIsOneWaybill_data()
{
    // merged counts the orders that share a waybill, not the waybills saved. Three orders for one
    // receiver make 1 waybill and merged 3. With centres 0, 1, 0 there are 2 waybills and merged
    // 2, because the middle order stands alone.
    QTest::addColumn<int>("userType");
    QTest::addColumn<bool>("oneReceiver");
    QTest::addColumn<int>("waybills");
    QTest::addColumn<int>("merged");
    QTest::newRow("QSA, one receiver") << 0 << true << 1 << 3;
    // QSB groups by distribution centre: 0, 1, 0.
    QTest::newRow("QSB, by centre") << 2 << false << 2 << 2;
}

void tst_EasyProcessingRun::mergedReceiverIsOneWaybill()
{
    QFETCH(int, userType);
    QFETCH(bool, oneReceiver);
    QFETCH(int, waybills);
    QFETCH(int, merged);
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    Want want;
    want.merge = true;
    Keep(want);
    const auto run = MakeRun(StoreRows(3, oneReceiver));
    QSignalSpy printed(run.get(), &EasyProcessingRun::UpdateAwbPrintState);
    QVERIFY(run->Start());
    // The signal comes once for each waybill, while WaybillsPrinted() counts orders and so stays
    // at 3 in both cases.
    QCOMPARE(printed.size(), waybills);
    QCOMPARE(run->WaybillsPrinted(), 3);
    QCOMPARE(run->StockOutLine(),
             QStringLiteral("出库成功 3 个，失败 0 个，其中合并 <font color=red>%1</font> 个").arg(merged));
    const QStringList files = PdfFiles();
    QCOMPARE(files.size(), 1);
    QCOMPARE(PdfPages::Count(files.at(0)), waybills);
}

void tst_EasyProcessingRun::deadEndsFinishWithUnprintedWaybillsCounted_data()
{
    QTest::addColumn<int>("logisticsId");
    QTest::addColumn<QString>("firstWaybill");
    QTest::addColumn<int>("shipments");
    QTest::addColumn<QString>("waybillLine");
    // With this company nothing is shipped, so there are no waybills to count as failed either.
    QTest::newRow("platform express") << 2087 << kStart << 0 << QStringLiteral("打印快递单成功 0 个，失败 0 个");
    // The script has no number to follow BAD: the second order is not shipped without one, and only the
    // shipped order's waybill is left to print.
    QTest::newRow("invalid first number") << 5 << QStringLiteral("BAD") << 1
                                          << QStringLiteral("打印快递单成功 0 个，失败 <font color = red>1</font> 个");
}

void tst_EasyProcessingRun::deadEndsFinishWithUnprintedWaybillsCounted()
{
    QFETCH(int, logisticsId);
    QFETCH(QString, firstWaybill);
    QFETCH(int, shipments);
    QFETCH(QString, waybillLine);
    Want want;
    want.logisticsId = logisticsId;
    want.firstWaybill = firstWaybill;
    Keep(want);
    const auto run = MakeRun(StoreRows(2));
    QSignalSpy ended(run.get(), &EasyProcessingRun::RunEnded);
    // Start returns true at a dead end as well. The run still has to reach Finished and report its
    // end once.
    QVERIFY(run->Start());
    QCOMPARE(ended.size(), 1);
    QCOMPARE(run->CurrentStep(), EasyProcessingRun::Finished);
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), shipments);
    QCOMPARE(run->WaybillLine(), waybillLine);
    QVERIFY(PdfFiles().isEmpty());
}

void tst_EasyProcessingRun::numbersThatRunOutFailTheirOrders_data()
{
    AwbTemplateEnv::AddRunOutEndings();
}

// The template's script gives no number after DEMO000101, or only blanks:
// the third order fails with the reason and is neither sent nor stored
// without a number; the two before it ship and get their waybills.
void tst_EasyProcessingRun::numbersThatRunOutFailTheirOrders()
{
    QFETCH(QByteArray, last);
    Want want;
    // A template of its own, so that the script which runs out does not replace the one the other
    // tests number with.
    want.templateName = QStringLiteral("尽号快递");
    const QByteArray script = AwbTemplateEnv::RunOutScriptEnding(last);
    QVERIFY(WriteTemplate(m_templates->UserTemplatesDir(), want.templateName, script));
    Keep(want);
    const QList<ORDER_LIST_STRUCT> rows = StoreRows(3);
    const qint64 unnumbered = rows.at(2).order_id;
    // Reads the order's state and waybill number afresh on each call. Comparing a call before the
    // run with one after it shows that the unnumbered order was left untouched.
    const auto stored = [this, unnumbered] {
        const QString sql = QStringLiteral("SELECT %1 FROM order_data WHERE order_id=%2");
        return QVariantList{m_env.Db().Scalar(sql.arg("order_state").arg(unnumbered)),
                            m_env.Db().Scalar(sql.arg("awb_no").arg(unnumbered))};
    };
    const QVariantList before = stored();
    const auto run = MakeRun(rows);
    QVERIFY(run->Start());
    QCOMPARE(run->StockOutLine(), QStringLiteral("出库成功 2 个，失败 <font color = red>1</font> 个"));
    QCOMPARE(run->FailureLines().size(), 1);
    QVERIFY2(run->FailureLines().at(0).contains(QStringLiteral("订单%1没有运单号").arg(unnumbered)),
             qPrintable(run->FailureLines().at(0)));
    QStringList sent;
    for (const FakeShippingService::Shipment &shipment : m_env.Orders().Shipping().Shipments())
        sent << shipment.params.value(QStringLiteral("waybill")).toString();
    QCOMPARE(sent, (QStringList{kStart, QStringLiteral("DEMO000101")}));
    QCOMPARE(stored(), before);
    QCOMPARE(run->WaybillsPrinted(), 2);
}

void tst_EasyProcessingRun::startsOnceOnly()
{
    Keep(Want());
    const auto run = MakeRun(StoreRows(2));
    QVERIFY(run->Start());
    // The second call is turned down, and the shipment count below shows that no order was sent
    // twice.
    QVERIFY(!run->Start());
    QCOMPARE(m_env.Orders().Shipping().Shipments().size(), 2);
    QCOMPARE(run->WaybillsPrinted(), 2);
}

void tst_EasyProcessingRun::secondSetOrdersKeepsTheOrdersAndRereadsTheSettings()
{
    Keep(Want());
    QList<ORDER_LIST_STRUCT> first = StoreRows(2);
    // Built without MakeRun, whose copy of the rows would hide what SetOrders does to the caller's
    // list.
    EasyProcessingRun run(m_dir.filePath("trade.ini"));
    run.SetOrders(first);
    // An emptied list means that the run has taken the orders over. The second list further down
    // keeps its one row because the run already has orders.
    QVERIFY(first.isEmpty());
    QCOMPARE(run.Orders().size(), 2);
    Want merging;
    merging.merge = true;
    Keep(merging);
    QList<ORDER_LIST_STRUCT> second = StoreRows(1);
    run.SetOrders(second);
    QCOMPARE(second.size(), 1);
    QCOMPARE(run.Orders().size(), 2);
    // The second call is refused for its orders but still picks up the merge setting that Keep
    // wrote in between.
    QVERIFY(run.Settings().merge);
}

QTEST_MAIN(tst_EasyProcessingRun)
#include "tst_EasyProcessingRun.moc"
