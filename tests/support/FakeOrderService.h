#pragma once

#include "support/FakeApiReply.h"
#include "support/FakeCustomerService.h"
#include "support/FakeLogisticsService.h"
#include "support/FakeMethodFailures.h"
#include "support/FakeShippingService.h"

#include <QDateTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

namespace Zentrova {
namespace test {

struct FakeApiCall;
class FakeApiServer;
class FakeOpenPlatformGateway;
class FakeServiceServer;

// One shop's orders on the fake gateway and service server: states, lines,
// coupons, consignee, print data, and the attribute texts of the SKUs. It
// answers the order plug-in's order methods from this model (the searches
// paged, the increment search over the time each order last changed), its
// logistics companies and express service (Logistics) and the amount payable
// of each order, the address regions, customer records, seller remarks and
// short messages (Customers), and checks their signatures with the order plug-in's secret. Any method can be
// made to fail, answer late, stall or drop the connection.
class FakeOrderService
{
public:
    struct Order
    {
        qint64 orderId = 0;
        // The platform's state name.
        QString state = QStringLiteral("WAIT_SELLER_STOCK_OUT");
        // The searches' date range is over this time.
        QDateTime startTime;
        // The increment search's window is over this time; AddOrder sets
        // the current time when it is not set.
        QDateTime modified;
        // Every other member of the order object: amounts, pay type,
        // "consignee_info", "item_info_list", "coupon_detail_list",
        // "vender_remark", "logistics_id", "waybill", ...
        QJsonObject fields;
        QJsonObject printData;
    };

    static const QByteArray SearchMethod;
    static const QByteArray IncrementMethod;
    static const QByteArray OrderGetMethod;
    static const QByteArray PrintDataMethod;
    static const QByteArray SkuGetMethod;
    static const QByteArray MerchantCompaniesMethod;
    static const QByteArray PlatformCompaniesMethod;
    static const QByteArray AddCompanyMethod;
    static const QByteArray DeleteCompanyMethod;
    static const QByteArray WaybillCodesMethod;
    static const QByteArray SendParcelMethod;
    static const QByteArray ProvinceMethod;
    static const QByteArray CityMethod;
    static const QByteArray CountyMethod;
    static const QByteArray TownMethod;
    static const QByteArray MemberSearchMethod;
    static const QByteArray RemarkUpdateMethod;
    // On the service server.
    static const QByteArray CustomerCodeMethod;
    static const QByteArray ShouldPayMethod;
    static const QByteArray ShortMessageMethod;

    // Registers the methods on both servers, which must outlive this object.
    FakeOrderService(FakeOpenPlatformGateway &gateway, FakeServiceServer &serviceServer);

    // Registers every method again, replacing answers a test gave the servers itself.
    void Install();
    // The order plug-in's application secret, with which both servers check its methods.
    void SetAppSecret(const QByteArray &secret);

    void AddOrder(Order order);
    // count orders waiting for out-storage from firstId on, each with three
    // lines of SKUs from a pool of twelve, whose attribute texts it knows;
    // every other one with a coupon. The same every run.
    void AddWaitingOrders(int count, qint64 firstId);
    // Null when there is no such order.
    Order *FindOrder(qint64 orderId);
    QList<qint64> OrderIds() const;
    void SetSkuAttributes(qint64 skuId, const QString &attributes);
    // The searches report totals larger by extra than the numbers they list,
    // as a server that miscounts does.
    void OverstateTotals(int extra);

    FakeMethodFailures &Failures();
    FakeLogisticsService &Logistics();
    FakeCustomerService &Customers();
    // Out-storage and waybill updates; a shipped order waits for the buyer.
    FakeShippingService &Shipping();
    // The amount payable of an order in place of its "order_payment".
    void SetAmountPayable(qint64 orderId, double amount);

    // An order waiting for out-storage with lines, a consignee and print data.
    static Order WaitingOrder(qint64 orderId, int index);
    static qint64 PoolSkuId(int index);
    // The attribute text the SKU method answers for a SKU of the pool.
    static QString PoolSkuAttributes(qint64 skuId);
    // The print data of the index-th order a fixture makes.
    static QJsonObject PrintData(int index);
    static QString TimeText(const QDateTime &time);

private:
    typedef std::function<FakeApiReply(const QJsonObject &params)> Handler;
    typedef std::function<FakeApiReply(const FakeApiCall &call)> CallHandler;

    void Register(FakeApiServer &server, const QByteArray &method, const Handler &handler);
    void RegisterCall(FakeApiServer &server, const QByteArray &method, const CallHandler &handler);
    FakeApiReply Dispatch(const QByteArray &method, const CallHandler &handler, const FakeApiCall &call);
    void InstallLogistics();
    void InstallCustomers();
    void InstallShipping();
    void ShipOrder(qint64 orderId, const QString &logisticsId, const QString &waybill);

    FakeApiReply Search(const QJsonObject &params);
    FakeApiReply IncrementSearch(const QJsonObject &params);
    FakeApiReply OrderGet(const FakeApiCall &call);
    static QByteArray OrderGetForm(const QJsonObject &params);
    FakeApiReply PrintDataGet(const QJsonObject &params);
    FakeApiReply SkuGet(const QJsonObject &params);
    FakeApiReply ShouldPay(const QJsonObject &params);
    FakeApiReply RemarkUpdate(const QJsonObject &params);
    // The total and a page of the entries (all of them unless paged).
    QJsonObject SearchPage(const QList<const Order *> &found, const QJsonObject &params, bool paged) const;
    QJsonObject OrderInfo(const Order &order, const QString &optionalFields) const;

    FakeOpenPlatformGateway &m_gateway;
    FakeServiceServer &m_serviceServer;
    QMap<qint64, Order> m_orders;
    QHash<qint64, QString> m_skuAttributes;
    int m_overstatedBy = 0;
    FakeMethodFailures m_failures;
    FakeLogisticsService m_logistics;
    FakeCustomerService m_customers;
    FakeShippingService m_shipping;
    QHash<qint64, double> m_amountsPayable;
};

} // namespace test
} // namespace Zentrova
