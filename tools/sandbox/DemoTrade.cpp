#include "DemoTrade.h"

#include "DemoGoods.h"
#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/TradeDbConnection.h"
#include "TradePlugin/Database/entity/CompanyCustomEntity.h"
#include "TradePlugin/Database/entity/OrderTexts.h"
#include "TradePlugin/core/ExpressPrintSettings.h"
#include "TradePlugin/core/PickingPrintSettings.h"
#include "TradePlugin/core/SlipPrintSettings.h"
#include "TradePlugin/printing/PrintTarget.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "TradePlugin/shipping/SortingCenterInfoFile.h"
#include "common/utils/IniTextFormat.h"
#include "common/utils/PathUtils.h"
#include "support/AwbTemplateEnv.h"
#include "support/FakeLogisticsService.h"
#include "support/OrdersFixture.h"
#include "support/TestPaths.h"
#include "support/WaybillTemplateFixture.h"
#include "support/ZipBuilder.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonObject>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace Zentrova {
namespace sandbox {

namespace {

// Chosen, so that 出库… offers it before 物流公司 has fetched the
// merchant's whole list.
bool SaveDemoCompany()
{
    auto company = utils::entity::CompanyCustomEntityPtr::create();
    company->SetLogisticsId(test::FakeLogisticsService::DemoId);
    company->SetLogisticsName(DemoTrade::DemoCompanyName());
    // As the service lists it: waybills are printed only for companies under
    // agreement, and it takes cash on delivery.
    company->SetAgreeFlag(true);
    company->SetIsCod(true);
    return database::TradeDatabaseMgr::Instance()->GetTradeDb()->SaveCompanyCustoms({company});
}

// Companies of the merchant's list: an ordinary one whose template the
// build installs, one that takes cash on delivery, and those the program
// treats apart by their ids: SF Express and the merchant's own delivery.
const int kSudaId = 3101;
const QString kSudaName = QStringLiteral("速达快运");
const int kCodId = 3102;
const QString kCodName = QStringLiteral("货到付款速递");
const int kSfId = 467;
const QString kSfName = QStringLiteral("顺丰速运");
const int kOwnDeliveryId = 1274;
const QString kOwnDeliveryName = QStringLiteral("厂家自送");

// Distribution centres as the print data names them and a download stores
// them: the QSAL orders' (the orders fixture's), and the one every other
// order of a QSB or QSAL merchant comes from.
const QString kQsalCentre = QStringLiteral("华北仓");
const QString kOwnCentre = QStringLiteral("杭州");
const qint16 kQsalOrderType = 25;

// The out-storage dialog's cases, by place in ShippingOrders.
const qint64 kFirstShippingOrder = 80900001;
const int kShippingOrders = 5;
const int kCodOrder = 3;
const int kWaybillOrder = 4;
const int kCashOnDelivery = 1;
const int kOnline = 4;

QString DemoWaybill()
{
    return QStringLiteral("DEMO000900");
}

// The merged three share their receiver; the other two have their own.
QJsonObject ShippingConsignee(int k)
{
    const bool shared = k < 3;
    return QJsonObject{{"fullname", shared ? QStringLiteral("赵六") : QStringLiteral("孙七%1").arg(k)},
                       {"full_address", shared ? QStringLiteral("北京市朝阳区幸福路8号")
                                               : QStringLiteral("北京市海淀区学院路%1号").arg(k)},
                       {"telephone", QString()},
                       {"mobile", shared ? QStringLiteral("13900000001") : QStringLiteral("1390000001%1").arg(k)},
                       {"province", QStringLiteral("北京")},
                       {"city", QStringLiteral("北京")},
                       {"county", shared ? QStringLiteral("朝阳区") : QStringLiteral("海淀区")}};
}

// A QSA merchant's orders (and an overseas one's) come from no distribution
// centre but for the QSAL ones; every order of a QSB or QSAL merchant has one.
QString CentreOf(bool qsalOrder, const QByteArray &model)
{
    if (qsalOrder)
        return kQsalCentre;
    return model == "2" || model == "5" ? kOwnCentre : QString();
}

// The print data's form of a centre, which the download cuts to the name.
QString CentreText(const QString &centre)
{
    if (centre.isEmpty())
        return centre;
    return QStringLiteral("%1-%2").arg(centre == kOwnCentre ? 3 : 7).arg(centre);
}

// One out-storage case as the marketplace holds it: its own lines and amounts.
test::FakeOrderService::Order MarketplaceShippingOrder(int k, const QByteArray &model)
{
    const bool cashOnDelivery = DemoTrade::TakesCashOnDelivery(model);
    test::FakeOrderService::Order order = test::FakeOrderService::WaitingOrder(kFirstShippingOrder + k, k);
    // Newest first in the list, each after the one before: out-storage takes them in this order.
    order.startTime = QDateTime(QDate(2026, 12, 1), QTime(9, 0)).addSecs(-1020LL * (k + 1));
    order.fields.insert(QStringLiteral("consignee_info"), ShippingConsignee(k));
    const int payType = k == kCodOrder && cashOnDelivery ? kCashOnDelivery : kOnline;
    order.fields.insert(QStringLiteral("pay_type"),
                        QStringLiteral("%1-%2").arg(payType).arg(utils::entity::PayTypeText(payType)));
    if (k == kWaybillOrder) {
        order.fields.insert(QStringLiteral("logistics_id"), QString::number(test::FakeLogisticsService::DemoId));
        order.fields.insert(QStringLiteral("waybill"), DemoWaybill());
    }
    DemoTrade::FitOrder(order, model);
    return order;
}

// The order as a download would store it: the marketplace's object, then
// its print data over it.
QSharedPointer<utils::entity::OrderDataEntity> StoredOrder(const test::FakeOrderService::Order &market)
{
    QVariantMap fields = market.fields.toVariantMap();
    for (auto it = market.printData.constBegin(); it != market.printData.constEnd(); ++it)
        fields.insert(it.key(), it.value().toVariant());
    fields.insert(QStringLiteral("order_id"), market.orderId);
    fields.insert(QStringLiteral("order_state"), market.state);
    fields.insert(QStringLiteral("order_start_time"), market.startTime);
    fields.insert(QStringLiteral("should_pay"), fields.value(QStringLiteral("order_payment")));
    QSharedPointer<utils::entity::OrderDataEntity> order(new utils::entity::OrderDataEntity);
    order->FromVariantMap(fields);
    for (const utils::entity::OrderItemEntityPtr &item : order->GetItemList())
        item->SetAttributes(test::FakeOrderService::PoolSkuAttributes(item->GetSkuId()));
    return order;
}

// The generated orders as this merchant type's marketplace sent them, and the out-storage cases.
QList<QSharedPointer<utils::entity::OrderDataEntity>> DemoOrders(int count, const QByteArray &model)
{
    QList<QSharedPointer<utils::entity::OrderDataEntity>> orders;
    for (int i = 0; i < count; ++i) {
        orders << test::OrdersFixture::Order(i, DemoTrade::TakesCashOnDelivery(model));
        orders.last()->SetCky2Name(CentreOf(orders.last()->GetOrderType() == kQsalOrderType, model));
    }
    return orders + DemoTrade::ShippingOrders(model);
}

// The company the default-company question lists the template under.
bool NameTheCompany(const QString &folder, const QString &company)
{
    QSettings ini(QDir(folder).filePath(QStringLiteral("template.ini")), utils::IniTextFormat::Format());
    ini.setValue(QStringLiteral("Info/CompanyName"), company);
    ini.sync();
    return ini.status() == QSettings::NoError;
}

QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The archive of a template folder below templates, as the service packs it.
QByteArray TemplateArchive(const QString &templates, const QString &name)
{
    const QDir folder(QDir(templates).filePath(name));
    return test::FakeTemplatePage::TemplateZip(name, ReadFile(folder.filePath(QStringLiteral("template.ini"))),
                                               ReadFile(folder.filePath(QStringLiteral("template.jpg"))),
                                               ReadFile(folder.filePath(QStringLiteral("AwbEngine"))));
}

bool WriteCodTemplate(const QString &templates)
{
    const QString folder = QDir(templates).filePath(kCodName);
    const auto &groups = test::WaybillTemplateFixture::DemoGroups();
    return test::AwbTemplateEnv::WriteScript(templates, kCodName, test::AwbTemplateEnv::DemoScript)
           && test::WaybillTemplateFixture::Write(folder, groups, test::WaybillTemplateFixture::DemoPaper(), kCodId)
           && test::WaybillTemplateFixture::WriteBackground(folder, groups, test::WaybillTemplateFixture::DemoPaper())
           && NameTheCompany(folder, kCodName);
}

// The offered templates' archives by name: the installed ones as the build
// lays them out, the COD one beside them, 速达快运 with a new picture.
QHash<QString, QByteArray> PackTemplates()
{
    QTemporaryDir appDir;
    const QString templates = QDir(appDir.path()).filePath(QStringLiteral("Templates"));
    const QString installed =
        QDir(test::AppDir()).filePath(QStringLiteral("plugin/%1/Templates").arg(DemoTrade::PluginName()));
    if (!utils::CopyDirectory(installed, templates, true) || !WriteCodTemplate(templates))
        return {};
    QHash<QString, QByteArray> archives{
        {kCodName, TemplateArchive(templates, kCodName)},
        {DemoTrade::DemoCompanyName(), TemplateArchive(templates, DemoTrade::DemoCompanyName())}};
    test::WaybillTemplateFixture::WriteBackground(QDir(templates).filePath(kSudaName),
                                                  test::WaybillTemplateFixture::PlatformGroups(),
                                                  test::WaybillTemplateFixture::DemoPaper());
    archives.insert(kSudaName, TemplateArchive(templates, kSudaName));
    return archives;
}

// The group's printer is the PDF target unless one is stored.
bool UsePdfPrinter(trade::PrintSettingsGroup &&group)
{
    if (group.Printer().trimmed().isEmpty())
        group.SetPrinter(trade::PrintTarget::PdfName());
    return group.Sync();
}

} // namespace

void DemoTrade::OfferTemplates(test::FakeTemplatePage &page)
{
    if (!InstallTemplate(test::AppDir()))
        return;
    // Packed at the first download: most runs download none.
    const auto archives = std::make_shared<QHash<QString, QByteArray>>();
    const auto answer = [archives](const QString &name) {
        return [archives, name](const test::FakeHttpRequest &) {
            if (archives->isEmpty())
                *archives = PackTemplates();
            return test::FakeTemplatePage::ZipFile(archives->value(name));
        };
    };
    page.Offer(kCodName, QStringLiteral("cod.zip"), answer(kCodName));
    page.Offer(DemoCompanyName(), QStringLiteral("demo.zip"), answer(DemoCompanyName()));
    page.Offer(kSudaName + QStringLiteral("（新图片）"), QStringLiteral("suda.zip"), answer(kSudaName));
    const QList<test::ZipMember> reaching{test::ZipMember::Stored("其他模板/", QByteArray(), 040755),
                                          test::ZipMember::Stored("其他模板/template.ini", "[Info]\n"),
                                          test::ZipMember::Stored(kSudaName.toUtf8() + "/AwbEngine", "replaced")};
    page.Offer(QStringLiteral("其他模板"), QStringLiteral("reaching.zip"),
               test::FakeTemplatePage::ZipFile(test::BuildZip(reaching)));
}

QString DemoTrade::DemoCompanyName()
{
    return test::WaybillTemplateFixture::DemoName();
}

// The build lays the installed waybill templates out beside the module,
// which InstallPlugin copies with them.
bool DemoTrade::InstallTemplate(const QString &appDir)
{
    const QString templates = QDir(appDir).filePath(QStringLiteral("plugin/%1/Templates/").arg(PluginName()));
    return QFile::exists(templates + DemoCompanyName() + QStringLiteral("/AwbEngine"))
           && QFile::exists(templates + kSudaName + QStringLiteral("/template.jpg"));
}

// The fake lists 顺丰速运 under an id of its own; the marketplace's is the
// one the program treats as SF Express.
void DemoTrade::SeedLogistics(test::FakeLogisticsService &logistics)
{
    QList<QJsonObject> companies = logistics.MerchantCompanies();
    for (QJsonObject &company : companies) {
        if (company.value(QStringLiteral("logistics_id")).toInt() == test::FakeLogisticsService::DemoId)
            company.insert(QStringLiteral("is_cod"), true);
        if (company.value(QStringLiteral("logistics_name")).toString() == kSfName)
            company.insert(QStringLiteral("logistics_id"), kSfId);
    }
    logistics.SetMerchantCompanies(companies);
    QList<QJsonObject> platform = logistics.PlatformCompanies();
    for (QJsonObject &company : platform) {
        if (company.value(QStringLiteral("name")).toString() == kSfName)
            company.insert(QStringLiteral("id"), kSfId);
    }
    logistics.SetPlatformCompanies(platform);
    logistics.AddChosenCompany(kSudaId, kSudaName, 4, false);
    logistics.AddChosenCompany(kCodId, kCodName, 5, true);
    logistics.AddChosenCompany(kOwnDeliveryId, kOwnDeliveryName, 6, false);
    logistics.AnswerDeletedAlready(kSfId);
}

QString DemoTrade::CompaniesText(const test::FakeLogisticsService &logistics)
{
    QStringList names;
    for (const QJsonObject &company : logistics.MerchantCompanies())
        names << QStringLiteral("%1 (%2)")
                     .arg(company.value(QStringLiteral("logistics_name")).toString())
                     .arg(company.value(QStringLiteral("logistics_id")).toInt());
    return names.join(QStringLiteral(", "));
}

QString DemoTrade::CentresText(const QByteArray &model)
{
    return CentreOf(false, model).isEmpty()
               ? QStringLiteral("%1 on the QSAL orders only").arg(kQsalCentre)
               : QStringLiteral("%1 on the QSAL orders, %2 on every other").arg(kQsalCentre, kOwnCentre);
}

void DemoTrade::FitOrder(test::FakeOrderService::Order &order, const QByteArray &model)
{
    const bool qsal = order.fields.value(QStringLiteral("order_type")).toString() == QString::number(kQsalOrderType);
    order.printData.insert(QStringLiteral("cky2_name"), CentreText(CentreOf(qsal, model)));
}

void DemoTrade::FitOrders(test::FakeOrderService &service, const QByteArray &model)
{
    for (qint64 id : service.OrderIds())
        FitOrder(*service.FindOrder(id), model);
}

QList<QSharedPointer<utils::entity::OrderDataEntity>> DemoTrade::ShippingOrders(const QByteArray &model)
{
    QList<QSharedPointer<utils::entity::OrderDataEntity>> orders;
    for (int k = 0; k < kShippingOrders; ++k)
        orders << StoredOrder(MarketplaceShippingOrder(k, model));
    return orders;
}

void DemoTrade::SeedShippingOrders(test::FakeOrderService &service, const QByteArray &model)
{
    for (int k = 0; k < kShippingOrders; ++k)
        service.AddOrder(MarketplaceShippingOrder(k, model));
}

// The out-storage dialogs take the cash-on-delivery flag for these merchant
// types only: a marketplace sends the others no such orders.
bool DemoTrade::TakesCashOnDelivery(const QByteArray &model)
{
    return model == "0" || model == "911";
}

QString DemoTrade::PluginName()
{
    return QStringLiteral("订单管理");
}

QString DemoTrade::ModuleFileName()
{
    return QStringLiteral("Trade.so");
}

bool DemoTrade::InstallPlugin(const QString &builtAppDir, const QString &appDir)
{
    const QString folder = QDir(appDir).filePath(QStringLiteral("plugin/") + PluginName());
    // The logo and the default slip template the build lays out beside the module.
    return DemoGoods::InstallModule(QDir(builtAppDir).filePath(QStringLiteral("plugin/Trade/") + ModuleFileName()),
                                    folder)
           && utils::CopyDirectory(QDir(builtAppDir).filePath(QStringLiteral("plugin/") + PluginName()), folder, true);
}

bool DemoTrade::SeedDatabase(const QString &appDir, const QString &uid, int count, const QByteArray &model,
                             bool &seeded)
{
    seeded = false;
    const QString file = QDir(appDir).filePath(QStringLiteral("users/%1/plugin/%2/Trade.db").arg(uid, PluginName()));
    if (QFile::exists(file))
        return true;
    seeded = test::OrdersFixture::Write(DemoOrders(count, model)) && SaveDemoCompany();
    // The program is the file's one user while it runs, as on any later run;
    // a connection held here would hide how it shares the file with others.
    QSqlDatabase db;
    if (database::TradeDbConnection::Open(db))
        db.close();
    return seeded;
}

QString DemoTrade::UsePdfPrinters(const QString &appDir, const QString &uid)
{
    const QString folder = QDir(appDir).filePath(QStringLiteral("users/%1/plugin/%2/").arg(uid, PluginName()));
    const QString ini = folder + QStringLiteral("trade.ini");
    bool synced = UsePdfPrinter(trade::SlipPrintSettings(ini));
    synced = UsePdfPrinter(trade::ExpressPrintSettings(ini)) && synced;
    synced = UsePdfPrinter(trade::PickingPrintSettings(ini)) && synced;
    return synced ? folder + QStringLiteral("PDF/") : QString();
}

void DemoTrade::RefuseOneWaitingOrder(test::FakeShippingService &shipping, qint64 orderId)
{
    shipping.FailOrder(orderId, "10400020", QStringLiteral("买家已申请退款，订单暂不能出库"));
}

bool DemoTrade::SeedSender(const QString &appDir, const QString &uid)
{
    const QString file = QDir(appDir).filePath(QStringLiteral("users/%1/plugin/%2/senderInfo.ini").arg(uid, PluginName()));
    trade::SENDER_INFO sender;
    sender.Name = QStringLiteral("橙岭小店");
    sender.CompanyName = QStringLiteral("橙岭工作台演示店");
    sender.TelPhone = QStringLiteral("0571-88886666");
    sender.CodeZip = QStringLiteral("310012");
    sender.Province = QStringLiteral("浙江");
    sender.City = QStringLiteral("杭州市");
    sender.CityArea = QStringLiteral("西湖区");
    sender.Address = QStringLiteral("文一西路1号");
    sender.CustomerCode = test::FakeLogisticsService::ContractCode;
    return QFile::exists(file) || trade::WriteSenderInfo(file, sender, {{-1, -1, -1, -1}});
}

bool DemoTrade::SeedSortingCentres(const QString &appDir, const QString &uid)
{
    const QString file =
        QDir(appDir).filePath(QStringLiteral("users/%1/plugin/%2/SortingCenterInfo.ini").arg(uid, PluginName()));
    return QFile::exists(file)
           || trade::WriteSortingCenterInfo(
               file, {{QStringLiteral("杭州"), QStringLiteral("杭州市余杭区仓前街道分拣中心1号"), QStringLiteral("分拣员甲"),
                       QStringLiteral("0571-86001000")},
                      {QStringLiteral("华北仓"), QStringLiteral("北京市大兴区亦庄分拣中心8号"), QStringLiteral("分拣员乙"),
                       QStringLiteral("010-67001000")}});
}

void DemoTrade::ServeSlipIcons(test::FakeSkinFolder &images)
{
    images.PutPicture(QStringLiteral("1.png"), test::FakeSkinFolder::Png(0xF5731D, 48));
    images.PutPicture(QStringLiteral("2.png"), test::FakeSkinFolder::Png(0x2E86DE, 48));
    const quint32 levels[] = {0x9BC53D, 0xE8B90C, 0xC3423F};
    for (int level = 1; level <= 3; ++level)
        images.PutPicture(QStringLiteral("orderlevel-%1.png").arg(level), test::FakeSkinFolder::Png(levels[level - 1], 48));
}

QList<test::FakeCustomerService::Member> DemoTrade::Customers(int count)
{
    QList<test::FakeCustomerService::Member> members;
    for (int i = 0; i < count; i += 2)
        members.append({test::OrdersFixture::Pin(i), 1 + i % 3, QDateTime(QDate(2026, 11, 20), QTime(10, 0))});
    return members;
}

} // namespace sandbox
} // namespace Zentrova
