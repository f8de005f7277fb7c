#pragma once

#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "support/FakeCustomerService.h"
#include "support/FakeLogisticsService.h"
#include "support/FakeOrderService.h"
#include "support/FakeShippingService.h"
#include "support/FakeSkinFolder.h"
#include "support/FakeTemplatePage.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace sandbox {

// The order plug-in in the demo's application folder: the built module where
// the shell loads the catalogue's "订单管理" from, and the demo merchant's
// order database, seeded from the orders fixture when it is missing.
class DemoTrade
{
public:
    // The catalogue's name of the plug-in, which is also its folder.
    static QString PluginName();
    static QString ModuleFileName();
    // Copies <builtAppDir>/plugin/Trade/Trade.so into <appDir>/plugin/订单管理/
    // unless the same file is there; false when it is not built or can't be copied.
    static bool InstallPlugin(const QString &builtAppDir, const QString &appDir);
    // Writes count orders and the out-storage cases for the user
    // DemoGoods::SeedDatabase made current when the user has no order
    // database yet, and closes it; seeded says whether it wrote them. They
    // are the orders the marketplace sends a merchant of this user type
    // (FitOrder), each with lines.
    static bool SeedDatabase(const QString &appDir, const QString &uid, int count, const QByteArray &model,
                             bool &seeded);
    // Whether the marketplace sends a merchant of this user type orders paid on delivery.
    static bool TakesCashOnDelivery(const QByteArray &model);
    // The order as the marketplace sends it to a merchant of this user type:
    // its print data names a distribution centre for every order of a QSB
    // or QSAL merchant, and for the QSAL orders (type 25) alone of a QSA or
    // overseas one, as the stored copies hold it.
    static void FitOrder(test::FakeOrderService::Order &order, const QByteArray &model);
    // Which orders name which distribution centre for this user type.
    static QString CentresText(const QByteArray &model);
    // FitOrder for every order the service holds.
    static void FitOrders(test::FakeOrderService &service, const QByteArray &model);
    // The shop's customer records: the buyers of the even ones of count
    // orders, so that "老客户?" knows some buyers and not others.
    static QList<test::FakeCustomerService::Member> Customers(int count);
    // The demo's logistics company (the fake's first one), whose template
    // numbers DEMO and six digits.
    static QString DemoCompanyName();
    // Whether the installed waybill templates the build lays out (that
    // company's with its number script, 速达快运's with its picture) came
    // along with the plug-in's folder.
    static bool InstallTemplate(const QString &appDir);
    // The template page's downloads: 货到付款速递, a template the merchant
    // lacks; 速达快运 with a new picture; 演示快递 as installed; and an
    // archive that reaches into 速达快运's folder from a folder of its own.
    static void OfferTemplates(test::FakeTemplatePage &page);
    // The merchant's companies beyond the fake's three: 速达快运, whose
    // template the demo installs, 货到付款速递 (cash on delivery) and the
    // merchant's own delivery 厂家自送 (1274, no waybill numbers); 演示快递
    // takes cash on delivery too; 顺丰速运 is SF Express (467, one waybill a
    // run), whose delete answers that the platform dropped it already.
    static void SeedLogistics(test::FakeLogisticsService &logistics);
    // The merchant's companies with their ids: "演示快递 (1001), ...".
    static QString CompaniesText(const test::FakeLogisticsService &logistics);
    // Orders waiting for out-storage that show the out-storage dialog's
    // cases: three of one receiver, shipped merged under one number, one
    // paid on delivery (online without cash on delivery), one that already
    // carries a number of 演示快递. Each is stored as a download stores
    // what the marketplace holds for it: lines, amounts and print data.
    static QList<QSharedPointer<utils::entity::OrderDataEntity>> ShippingOrders(const QByteArray &model);
    // The same orders waiting on the marketplace.
    static void SeedShippingOrders(test::FakeOrderService &service, const QByteArray &model);
    // Slips, waybills and picking lists print to PDF files unless the
    // merchant chose a printer; the folder they land in.
    static QString UsePdfPrinters(const QString &appDir, const QString &uid);
    // A waiting order the marketplace refuses to take out of storage, with
    // its reason, so that out-storage shows a failure beside its successes.
    static void RefuseOneWaitingOrder(test::FakeShippingService &shipping, qint64 orderId);
    // The shop's sender with the express service's contract code, unless
    // the merchant keeps one already.
    static bool SeedSender(const QString &appDir, const QString &uid);
    // QSB and QSAL waybills go to the sorting centre of the order's
    // distribution centre: the addresses of the demo's centres, unless the
    // merchant keeps some already.
    static bool SeedSortingCentres(const QString &appDir, const QString &uid);
    // The icons platform slips fetch: self-pickup marks 1 and 2, order levels 1 to 3.
    static void ServeSlipIcons(test::FakeSkinFolder &images);
};

} // namespace sandbox
} // namespace Zentrova
