#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/printing/ExpressPrintRun.h"
#include "TradePlugin/printing/ExpressPrinter.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/shipping/SortingCenterInfoFile.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"
#include "support/AwbTemplateEnv.h"
#include "support/LogCapture.h"
#include "support/PdfPages.h"
#include "support/PdfWords.h"
#include "support/WaybillTemplateFixture.h"
#include "trade/TradeRequestEnv.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QtTest>

using namespace Zentrova::trade;
using namespace Zentrova::test;
using Zentrova::utils::entity::OrderDataEntity;

Q_DECLARE_METATYPE(QList<qint64>)

namespace {

const qint64 kFirst = 9300101;
const char kStart[] = "DEMO000100";

QList<qint64> Ids(int count)
{
    QList<qint64> ids;
    for (int i = 0; i < count; ++i)
        ids << kFirst + i;
    return ids;
}

// What a spy of UpdateWaybillSignals heard: "id logistics number" each.
QStringList Heard(const QSignalSpy &spy)
{
    QStringList heard;
    for (const QList<QVariant> &args : spy)
        heard << QStringLiteral("%1 %2 %3").arg(args.at(0).toLongLong()).arg(args.at(1).toInt()).arg(args.at(2).toString());
    return heard;
}

} // namespace

// The waybill print dialog's decisions without widgets over a real order
// database, the fake order service and waybills printed into PDF files:
// numbers from a start number, their updates on the marketplace, and the
// platform express run.
class tst_ExpressPrintRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void startWaybillCheck_data();
    void startWaybillCheck();
    void waitingOrdersNumberLocally_data();
    void waitingOrdersNumberLocally();
    void shippedOrdersAreUpdatedOnTheMarketplace_data();
    void shippedOrdersAreUpdatedOnTheMarketplace();
    void refusedUpdateStopsTheRun();
    void lateReplyIsDropped();
    void userTypeWithoutUpdateFailsIt();
    void cancelAfterTheSecondWaybill();
    void sortingCentresByDistributionCentre();
    void platformExpressNumbersSendsAndPrints();
    void amountMismatchIsCorrectedOnce();
    void secondMismatchFailsTheOrder();
    void numberRefusedFailsTheOrder();

private:
    void Store(qint64 orderId, int payType = 0, qint64 shouldPay = 0);
    ExpressPrintRun *Make(int count, qint16 state, const QString &templateName);
    QString File() const { return m_run->Printer()->GetPrinter()->outputFileName(); }
    int DotLogs(const QString &level2);
    static SENDER_INFO Sender();

    TradeRequestEnv m_env;
    QScopedPointer<ExpressPrintRun> m_run;
};

void tst_ExpressPrintRun::initTestCase()
{
    qRegisterMetaType<QList<qint64>>();
    QVERIFY(m_env.Start());
}

void tst_ExpressPrintRun::init()
{
    m_run.reset();
    QVERIFY(m_env.Reset());
    static int users = 0;
    Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser()->SetUid(QStringLiteral("waybills%1").arg(++users));
    TradeRequestEnv::SetUser();
    m_env.ServiceServer().Http().ClearRequests();
    const QString templates = Zentrova::network::config::GetUserTemplatesDir(CurrentUid());
    QVERIFY(WaybillTemplateFixture::InstallDemo(templates));
    QVERIFY(AwbTemplateEnv::WriteScript(templates, WaybillTemplateFixture::DemoName(), AwbTemplateEnv::DemoScript));
    QVERIFY(WriteSenderInfo(GetSenderInfoIniPath(CurrentUid()), Sender(), {{1, 2, 3, 4}}));
}

SENDER_INFO tst_ExpressPrintRun::Sender()
{
    SENDER_INFO sender;
    sender.Name = QStringLiteral("寄件人甲");
    sender.TelPhone = QStringLiteral("0571-88886666");
    sender.Province = QStringLiteral("浙江");
    sender.City = QStringLiteral("杭州");
    sender.CityArea = QStringLiteral("西湖区");
    sender.Town = QStringLiteral("文新街道");
    sender.Address = QStringLiteral("文一路1号");
    sender.CodeZip = QStringLiteral("310012");
    sender.CustomerCode = FakeLogisticsService::ContractCode;
    return sender;
}

void tst_ExpressPrintRun::Store(qint64 orderId, int payType, qint64 shouldPay)
{
    OrderDataEntity order;
    order.SetOrderId(orderId);
    order.SetOrderState(0);
    order.SetPayType(payType);
    order.SetShouldPay(shouldPay);
    order.SetPackageNum(1);
    order.SetFullname(QStringLiteral("收件人%1").arg(orderId % 100));
    order.SetFullAddress(QStringLiteral("北京市海淀区%1号").arg(orderId % 100));
    order.SetMobile(QStringLiteral("13900001111"));
    bool existed = false;
    QVERIFY(Zentrova::database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveOrder(&order, existed, false));
    m_env.Orders().AddOrder(FakeOrderService::WaitingOrder(orderId, 0));
}

ExpressPrintRun *tst_ExpressPrintRun::Make(int count, qint16 state, const QString &templateName)
{
    QList<ORDER_LIST_STRUCT> rows;
    for (const qint64 id : Ids(count)) {
        Store(id);
        ORDER_LIST_STRUCT row;
        row.order_id = id;
        rows << row;
    }
    m_run.reset(new ExpressPrintRun);
    m_run->TakeOrders(rows, state);
    EXPRESS_PRINT_PARAM param;
    param.printerName = PrintTarget::PdfName();
    param.templateName = templateName;
    m_run->CreatePrinter(param, true, 0);
    m_run->Numbering().SelectTemplate(templateName);
    return m_run.data();
}

int tst_ExpressPrintRun::DotLogs(const QString &level2)
{
    int count = 0;
    for (const auto &request : m_env.ServiceServer().Http().RequestsTo(FakeNetworkEnvironment::DotLogPath()))
        count += request.query.queryItemValue(QStringLiteral("level2")) == level2 ? 1 : 0;
    return count;
}

void tst_ExpressPrintRun::startWaybillCheck_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<int>("answer");
    const QString demo = WaybillTemplateFixture::DemoName();
    QTest::newRow("empty") << "  " << demo << int(WaybillNumbering::StartEmpty);
    QTest::newRow("no folder") << kStart << "无此快递" << int(WaybillNumbering::StartNoTemplate);
    QTest::newRow("refused") << "XYZ1" << demo << int(WaybillNumbering::StartInvalid);
    QTest::newRow("valid, trimmed") << " DEMO000100 " << demo << int(WaybillNumbering::StartValid);
}

void tst_ExpressPrintRun::startWaybillCheck()
{
    QFETCH(QString, typed);
    QFETCH(QString, templateName);
    QFETCH(int, answer);
    WaybillNumbering numbering;
    numbering.SelectTemplate(WaybillTemplateFixture::DemoName());
    QCOMPARE(int(numbering.CheckStartWaybill(typed, templateName)), answer);
    QCOMPARE(numbering.NextWaybill(), answer == WaybillNumbering::StartValid ? QString(kStart) : QString());
}

void tst_ExpressPrintRun::waitingOrdersNumberLocally_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("waiting for out-storage") << 0;
    QTest::newRow("waiting for domestic shipping") << 10;
}

void tst_ExpressPrintRun::waitingOrdersNumberLocally()
{
    QFETCH(int, state);
    ExpressPrintRun *run = Make(3, qint16(state), WaybillTemplateFixture::DemoName());
    QSignalSpy waybills(run, &ExpressPrintRun::UpdateWaybillSignals);
    QSignalSpy printed(run, &ExpressPrintRun::UpdateAwbPrintState);
    QCOMPARE(int(run->Numbering().CheckStartWaybill(kStart, WaybillTemplateFixture::DemoName())),
             int(WaybillNumbering::StartValid));
    run->PrintByTemplate(true, FakeLogisticsService::DemoId);
    const int demo = FakeLogisticsService::DemoId;
    QCOMPARE(Heard(waybills), QStringList({QString("%1 %2 DEMO000100").arg(kFirst).arg(demo),
                                           QString("%1 %2 DEMO000101").arg(kFirst + 1).arg(demo),
                                           QString("%1 %2 DEMO000102").arg(kFirst + 2).arg(demo)}));
    QCOMPARE(printed.size(), 3);
    QCOMPARE(printed.at(2).at(0).value<QList<qint64>>(), QList<qint64>{kFirst + 2});
    QCOMPARE(run->Printed(), 3);
    QCOMPARE(PdfPages::Count(File()), 3);
    for (const QByteArray &method : FakeShippingService::Methods())
        QVERIFY(m_env.Gateway().CallsOf(method).isEmpty());
    QCOMPARE(run->ResultText(3), QString("打印完成，共<font color = red>3</font>个订单，打印了<font color = "
                                         "red>3</font>个订单"));
}

void tst_ExpressPrintRun::shippedOrdersAreUpdatedOnTheMarketplace_data()
{
    QTest::addColumn<int>("userType");
    QTest::addColumn<QByteArray>("method");
    QTest::newRow("QSA") << 0 << FakeShippingService::QsaWaybillUpdateMethod;
    QTest::newRow("QSB") << 2 << FakeShippingService::QsbWaybillUpdateMethod;
    QTest::newRow("QSAL") << 5 << FakeShippingService::QsalWaybillUpdateMethod;
    QTest::newRow("overseas shop") << 911 << FakeShippingService::QsaWaybillUpdateMethod;
}

void tst_ExpressPrintRun::shippedOrdersAreUpdatedOnTheMarketplace()
{
    QFETCH(int, userType);
    QFETCH(QByteArray, method);
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, userType);
    ExpressPrintRun *run = Make(3, 2, WaybillTemplateFixture::DemoName());
    QSignalSpy waybills(run, &ExpressPrintRun::UpdateWaybillSignals);
    run->Numbering().CheckStartWaybill(kStart, WaybillTemplateFixture::DemoName());
    run->PrintByTemplate(true, FakeLogisticsService::DemoId);
    const QList<FakeApiCall> calls = m_env.Gateway().CallsOf(method);
    QCOMPARE(calls.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QVariantMap params = calls.at(i).ParamJsonObject();
        QCOMPARE(params.keys(), QStringList({"logistics_id", "order_id", "trade_no", "waybill"}));
        QCOMPARE(params.value("order_id").toString(), QString::number(kFirst + i));
        QCOMPARE(params.value("logistics_id").toString(), QString::number(FakeLogisticsService::DemoId));
        QCOMPARE(params.value("waybill").toString(), QString("DEMO00010%1").arg(i));
    }
    QCOMPARE(waybills.size(), 3);
    QCOMPARE(waybills.at(1).at(2).toString(), QString("DEMO000101"));
    QCOMPARE(run->Printed(), 3);
    QTRY_COMPARE(DotLogs("OrderWaybillUpdate"), 3);
}

void tst_ExpressPrintRun::refusedUpdateStopsTheRun()
{
    ExpressPrintRun *run = Make(3, 2, WaybillTemplateFixture::DemoName());
    m_env.Orders().Shipping().FailOrder(kFirst + 1, "10400001", QStringLiteral("运单号已被使用"));
    QSignalSpy waybills(run, &ExpressPrintRun::UpdateWaybillSignals);
    QSignalSpy printed(run, &ExpressPrintRun::UpdateAwbPrintState);
    QSignalSpy failed(run, &ExpressPrintRun::WaybillUpdateFailed);
    run->Numbering().CheckStartWaybill(kStart, WaybillTemplateFixture::DemoName());
    run->PrintByTemplate(true, FakeLogisticsService::DemoId);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(failed.at(0).at(0).toLongLong(), kFirst + 1);
    QCOMPARE(Heard(waybills), QStringList({QString("%1 %2 DEMO000100").arg(kFirst).arg(FakeLogisticsService::DemoId)}));
    QCOMPARE(printed.size(), 1);
    QCOMPARE(run->Printed(), 1);
    QCOMPARE(m_env.Gateway().CallsOf(FakeShippingService::QsaWaybillUpdateMethod).size(), 2);
    QCOMPARE(DotLogs("OrderWaybillUpdate"), 1);
}

// A reply that comes after the wait must not store the number the run moved on to.
void tst_ExpressPrintRun::lateReplyIsDropped()
{
    LogCapture log;
    ExpressPrintRun *run = Make(2, 2, WaybillTemplateFixture::DemoName());
    run->SetWaitMs(300);
    m_env.Orders().Failures().Delay(FakeShippingService::QsaWaybillUpdateMethod, 1200);
    QSignalSpy waybills(run, &ExpressPrintRun::UpdateWaybillSignals);
    QSignalSpy failed(run, &ExpressPrintRun::WaybillUpdateFailed);
    run->Numbering().CheckStartWaybill(kStart, WaybillTemplateFixture::DemoName());
    run->PrintByTemplate(true, FakeLogisticsService::DemoId);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(run->Printed(), 0);
    QTRY_VERIFY(log.Has("WARN", "trade", QString("订单%1 运单号更新的回复来得太晚，已忽略").arg(kFirst)));
    QVERIFY(waybills.isEmpty());
    QCOMPARE(m_env.Gateway().CallsOf(FakeShippingService::QsaWaybillUpdateMethod).size(), 1);
}

void tst_ExpressPrintRun::userTypeWithoutUpdateFailsIt()
{
    TradeRequestEnv::SetUser(TradeRequestEnv::OrderSecret, 7);
    ExpressPrintRun *run = Make(2, 2, WaybillTemplateFixture::DemoName());
    QSignalSpy failed(run, &ExpressPrintRun::WaybillUpdateFailed);
    run->Numbering().CheckStartWaybill(kStart, WaybillTemplateFixture::DemoName());
    run->PrintByTemplate(true, FakeLogisticsService::DemoId);
    QCOMPARE(failed.size(), 1);
    QCOMPARE(run->Printed(), 0);
}

void tst_ExpressPrintRun::cancelAfterTheSecondWaybill()
{
    ExpressPrintRun *run = Make(5, 0, WaybillTemplateFixture::DemoName());
    connect(run, &ExpressPrintRun::PrintedCountChanged, run, [run](int printed) {
        if (printed == 2)
            run->Cancel();
    });
    run->PrintByTemplate(false, FakeLogisticsService::DemoId);
    QCOMPARE(run->Printed(), 2);
    QCOMPARE(PdfPages::Count(File()), 2);
    QCOMPARE(run->ResultText(5), QString("打印被取消，共<font color = red>5</font>个订单，打印了<font color = "
                                         "red>2</font>个订单"));
}

void tst_ExpressPrintRun::sortingCentresByDistributionCentre()
{
    QList<ORDER_LIST_STRUCT> rows;
    for (const QString &centre : {QStringLiteral("北京"), QStringLiteral("上海")}) {
        ORDER_LIST_STRUCT row;
        row.cky2_name = centre;
        rows << row;
    }
    ExpressPrintRun run;
    run.TakeOrders(rows, 0);
    run.CreatePrinter(EXPRESS_PRINT_PARAM(), false, 0);
    QTemporaryDir dir;
    const QString path = dir.filePath("SortingCenterInfo.ini");
    QVERIFY(WriteSortingCenterInfo(path, {{"北京", "旧址", "甲", "1"}, {"北京", "新址", "乙", "2"}}));
    run.LoadSortingCenterInfo(path);
    QCOMPARE(run.Printer()->SortingCenterInfos().value("北京").Address, QString("新址"));
    QCOMPARE(run.RowWithoutSortingCenter(), 1);
}

void tst_ExpressPrintRun::platformExpressNumbersSendsAndPrints()
{
    ExpressPrintRun *run = Make(3, 0, WaybillTemplateFixture::PlatformName());
    Store(kFirst + 1, 1, 12345);
    QList<ORDER_LIST_STRUCT> rows = run->Orders();
    m_run.reset(new ExpressPrintRun);
    rows[0].awb_no = QStringLiteral("LG0000000001");
    rows[0].logisticsid = ExpressPrintRun::PlatformExpressId;
    m_run->TakeOrders(rows, 0);
    EXPRESS_PRINT_PARAM param;
    param.printerName = PrintTarget::PdfName();
    param.templateName = WaybillTemplateFixture::PlatformName();
    m_run->CreatePrinter(param, true, ExpressPrintRun::PlatformExpressId);
    QSignalSpy waybills(m_run.data(), &ExpressPrintRun::UpdateWaybillSignals);
    QSignalSpy errors(m_run.data(), &ExpressPrintRun::UpdateErrorMessageSignals);
    const QString second = m_env.Orders().Logistics().NextWaybill();
    m_run->PrintPlatformExpress(Sender(), PlatformParcelSend::InsuredTest());
    const QString third = m_env.Orders().Logistics().Parcels().value(QString::number(kFirst + 2)).value("deliveryId").toString();
    QCOMPARE(Heard(waybills), QStringList({QString("%1 2087 %2").arg(kFirst + 1).arg(second),
                                           QString("%1 2087 %2").arg(kFirst + 2).arg(third)}));
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::WaybillCodesMethod).size(), 2);
    const QJsonObject cod = m_env.Orders().Logistics().Parcels().value(QString::number(kFirst + 1));
    QCOMPARE(cod.value("collectionValue").toString(), QString("1"));
    QCOMPARE(cod.value("collectionMoney").toString(), QString("123.45"));
    QCOMPARE(cod.value("senderAddress").toString(), QString("浙江 杭州 西湖区 文新街道 文一路1号"));
    QCOMPARE(cod.value("customerCode").toString(), FakeLogisticsService::ContractCode);
    const QJsonObject other = m_env.Orders().Logistics().Parcels().value(QString::number(kFirst + 2));
    QCOMPARE(other.value("collectionValue").toString(), QString("0"));
    QCOMPARE(other.value("collectionMoney").toString(), QString("0.00"));
    QCOMPARE(errors.size(), 3);
    for (const QList<QVariant> &args : errors)
        QVERIFY(args.at(1).toString().isEmpty());
    QCOMPARE(m_run->Printed(), 3);
    QStringList codes;
    for (int page = 1; page <= PdfPages::Count(File()); ++page)
        codes << PdfWords::Barcodes(File(), page, 300);
    QVERIFY2(codes.contains("LG0000000001") && codes.contains(second) && codes.contains(third), qPrintable(codes.join(' ')));
}

void tst_ExpressPrintRun::amountMismatchIsCorrectedOnce()
{
    ExpressPrintRun *run = Make(1, 0, WaybillTemplateFixture::PlatformName());
    Store(kFirst, 1, 10000);
    m_env.Orders().Logistics().RefuseAmountOnce(QString::number(kFirst));
    m_env.Orders().SetAmountPayable(kFirst, 88.5);
    run->PrintPlatformExpress(Sender(), PlatformParcelSend::InsuredTest());
    QCOMPARE(m_env.ServiceServer().CallsOf(FakeOrderService::ShouldPayMethod).size(), 1);
    QCOMPARE(m_env.Db().Scalar(QString("SELECT should_pay FROM order_data WHERE order_id=%1").arg(kFirst)).toLongLong(),
             8850);
    QCOMPARE(m_env.Orders().Logistics().Parcels().value(QString::number(kFirst)).value("collectionMoney").toString(),
             QString("88.50"));
    QCOMPARE(run->Printed(), 1);
    QCOMPARE(run->Failed(), 0);
}

void tst_ExpressPrintRun::secondMismatchFailsTheOrder()
{
    ExpressPrintRun *run = Make(2, 0, WaybillTemplateFixture::PlatformName());
    m_env.Orders().Failures().Fail(FakeOrderService::SendParcelMethod, "103", FakeLogisticsService::AmountMismatch);
    QSignalSpy errors(run, &ExpressPrintRun::UpdateErrorMessageSignals);
    run->PrintPlatformExpress(Sender(), PlatformParcelSend::InsuredTest());
    QCOMPARE(m_env.Gateway().CallsOf(FakeOrderService::SendParcelMethod).size(), 4);
    QCOMPARE(errors.size(), 2);
    QVERIFY2(errors.at(0).at(1).toString().startsWith(QString("订单%1发送订单信息到玄枢系统失败：").arg(kFirst)),
             qPrintable(errors.at(0).at(1).toString()));
    QVERIFY(errors.at(0).at(1).toString().contains(FakeLogisticsService::AmountMismatch));
    QCOMPARE(run->Failed(), 2);
    QCOMPARE(run->Printed(), 0);
    QVERIFY(run->ResultText(2).contains("存在打印失败的快递单"));
}

void tst_ExpressPrintRun::numberRefusedFailsTheOrder()
{
    ExpressPrintRun *run = Make(1, 0, WaybillTemplateFixture::PlatformName());
    QSignalSpy errors(run, &ExpressPrintRun::UpdateErrorMessageSignals);
    SENDER_INFO sender = Sender();
    sender.CustomerCode.clear();
    run->PrintPlatformExpress(sender, PlatformParcelSend::InsuredTest());
    QCOMPARE(errors.size(), 1);
    QCOMPARE(errors.at(0).at(1).toString(), QString("订单%1获取岚港快递单号失败：商家编码不正确").arg(kFirst));
    QVERIFY(m_env.Gateway().CallsOf(FakeOrderService::SendParcelMethod).isEmpty());
    QCOMPARE(run->Failed(), 1);
}

QTEST_MAIN(tst_ExpressPrintRun)
#include "tst_ExpressPrintRun.moc"
