/*
 * Keeps one shop's orders in m_orders and answers API methods from them on two fake servers, the
 * gateway and the service server. The Install functions register the methods, and a call then
 * passes through Dispatch, which asks m_failures first and otherwise runs the bound handler. Both
 * searches pick orders from m_orders and leave the cutting into pages to SearchPage, while the
 * single-order methods go through FindOrder. Logistics, customer and shipping methods go to member
 * objects, and m_shipping reports back through ShipOrder, so an order's new state shows in the
 * next search. The handlers hold pointers to this object and its members, so it must stay in place
 * while the servers can still take calls.
 */
#include "support/FakeOrderService.h"

#include "support/FakeApiCall.h"
#include "support/FakeOpenPlatformGateway.h"
#include "support/FakeServiceServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <QStringList>

namespace Zentrova {
namespace test {

namespace {

// The same text as the default of Order::state in the header; the increment search and the shipped
// check compare with it, so the two must change together.
const char kWaiting[] = "WAIT_SELLER_STOCK_OUT";
// Twelve is the smallest number both 4 colours and 3 sizes divide, so PoolSkuAttributes gives no
// two SKUs of the pool the same text.
const int kSkuPool = 12;

// A member that is missing or is not a JSON string reads as empty text, so an order number sent as
// a JSON number would become 0 after toLongLong.
QString OrderParam(const QJsonObject &params, const char *key)
{
    return params.value(QLatin1String(key)).toString();
}

// A missing or malformed time gives an invalid QDateTime, which Within takes as an open end.
QDateTime TimeParam(const QJsonObject &params, const char *key)
{
    return QDateTime::fromString(OrderParam(params, key), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Both ends belong to the window, and an invalid end does not limit it.
bool Within(const QDateTime &time, const QDateTime &start, const QDateTime &end)
{
    return (!start.isValid() || time >= start) && (!end.isValid() || time <= end);
}

// Amounts are reckoned in whole cents and become text only here: 4900 gives "49.00".
QString Yuan(int cents)
{
    return QString::number(cents / 100.0, 'f', 2);
}

// The values repeat with the index, so a line is the same every run: index 3 costs 79.00 (4900 +
// 3000 cents), comes in 2 pieces and has ware 1003. The callers pass the matching pool SKU
// themselves.
QJsonObject Line(qint64 skuId, int index)
{
    return QJsonObject{{"sku_id", QString::number(skuId)},
                       {"ware_id", QString::number(1000 + index % 4)},
                       {"sku_name", QStringLiteral("纯棉T恤 %1").arg(index % kSkuPool + 1)},
                       {"qx_price", Yuan(4900 + 1000 * (index % 5))},
                       {"item_total", QString::number(1 + index % 2)},
                       {"outer_sku_id", QStringLiteral("OUT-%1").arg(skuId)},
                       {"product_no", QStringLiteral("P%1").arg(skuId)}};
}

QJsonObject Consignee(int index)
{
    // The names hold UTF-8 bytes, hence fromUtf8 below; the index picks one of five and must not
    // be negative.
    static const char *const names[] = {"赵磊", "钱敏", "孙浩", "周婷", "吴斌"};
    return QJsonObject{{"fullname", QString::fromUtf8(names[index % 5])},
                       {"full_address", QStringLiteral("杭州市西湖区文三路%1号").arg(index + 1)},
                       {"telephone", QString()},
                       {"mobile", QStringLiteral("139%1").arg(20000000 + index, 8, 10, QLatin1Char('0'))},
                       {"province", QStringLiteral("浙江")},
                       {"city", QStringLiteral("杭州")},
                       {"county", QStringLiteral("西湖区")}};
}

} // namespace

// These objects are built at program start, in no fixed order relative to static objects of other
// source files, which therefore must not read them while being built themselves.
const QByteArray FakeOrderService::SearchMethod("zeltro.order.search");
const QByteArray FakeOrderService::IncrementMethod("zentrova.incr.order.get");
const QByteArray FakeOrderService::OrderGetMethod("zeltro.order.get");
const QByteArray FakeOrderService::PrintDataMethod("zeltro.order.print.data.get");
const QByteArray FakeOrderService::SkuGetMethod("zeltro.ware.sku.get");
const QByteArray FakeOrderService::MerchantCompaniesMethod("zeltro.delivery.logistics.get");
const QByteArray FakeOrderService::PlatformCompaniesMethod("zeltro.get.vender.all.delivery.company");
const QByteArray FakeOrderService::AddCompanyMethod("zeltro.add.vender.delivery.company");
const QByteArray FakeOrderService::DeleteCompanyMethod("zeltro.delete.vender.delivery.company");
const QByteArray FakeOrderService::WaybillCodesMethod("langang.etms.waybillcode.get");
const QByteArray FakeOrderService::SendParcelMethod("langang.etms.waybill.send");
const QByteArray FakeOrderService::ProvinceMethod("langang.areas.province.get");
const QByteArray FakeOrderService::CityMethod("langang.areas.city.get");
const QByteArray FakeOrderService::CountyMethod("langang.areas.county.get");
const QByteArray FakeOrderService::TownMethod("langang.areas.town.get");
const QByteArray FakeOrderService::MemberSearchMethod("langang.crm.member.search");
const QByteArray FakeOrderService::RemarkUpdateMethod("zeltro.order.vender.remark.update");
const QByteArray FakeOrderService::ShortMessageMethod("zentrova.send.coupon.verify");
const QByteArray FakeOrderService::CustomerCodeMethod("zentrova.trade.info");
const QByteArray FakeOrderService::ShouldPayMethod("zentrova.trade.shouldpay");

// Install runs in the body, when the member services it binds handlers to have been built.
FakeOrderService::FakeOrderService(FakeOpenPlatformGateway &gateway, FakeServiceServer &serviceServer)
    : m_gateway(gateway)
    , m_serviceServer(serviceServer)
{
    Install();
}

void FakeOrderService::Install()
{
    using namespace std::placeholders;
    Register(m_gateway, SearchMethod, std::bind(&FakeOrderService::Search, this, _1));
    Register(m_serviceServer, IncrementMethod, std::bind(&FakeOrderService::IncrementSearch, this, _1));
    // Registered with the whole call, since OrderGet compares the raw parameter text and not just
    // the parsed object.
    RegisterCall(m_gateway, OrderGetMethod, std::bind(&FakeOrderService::OrderGet, this, _1));
    Register(m_gateway, PrintDataMethod, std::bind(&FakeOrderService::PrintDataGet, this, _1));
    Register(m_gateway, SkuGetMethod, std::bind(&FakeOrderService::SkuGet, this, _1));
    Register(m_serviceServer, ShouldPayMethod, std::bind(&FakeOrderService::ShouldPay, this, _1));
    InstallLogistics();
    InstallCustomers();
    InstallShipping();
}

void FakeOrderService::InstallLogistics()
{
    using namespace std::placeholders;
    // The handlers keep this address and not a copy, so what a test sets through Logistics() shows
    // in the answers.
    FakeLogisticsService *logistics = &m_logistics;
    Register(m_gateway, MerchantCompaniesMethod, std::bind(&FakeLogisticsService::MerchantList, logistics, _1));
    Register(m_gateway, PlatformCompaniesMethod, std::bind(&FakeLogisticsService::PlatformList, logistics, _1));
    Register(m_gateway, AddCompanyMethod, std::bind(&FakeLogisticsService::Add, logistics, _1));
    Register(m_gateway, DeleteCompanyMethod, std::bind(&FakeLogisticsService::Delete, logistics, _1));
    Register(m_gateway, WaybillCodesMethod, std::bind(&FakeLogisticsService::WaybillCodes, logistics, _1));
    Register(m_gateway, SendParcelMethod, std::bind(&FakeLogisticsService::SendParcel, logistics, _1));
    Register(m_serviceServer, CustomerCodeMethod, std::bind(&FakeLogisticsService::CustomerCode, logistics, _1));
}

void FakeOrderService::InstallCustomers()
{
    using namespace std::placeholders;
    FakeCustomerService *customers = &m_customers;
    Register(m_gateway, ProvinceMethod, std::bind(&FakeCustomerService::Provinces, customers, _1));
    Register(m_gateway, CityMethod, std::bind(&FakeCustomerService::Cities, customers, _1));
    Register(m_gateway, CountyMethod, std::bind(&FakeCustomerService::Counties, customers, _1));
    Register(m_gateway, TownMethod, std::bind(&FakeCustomerService::Towns, customers, _1));
    Register(m_gateway, MemberSearchMethod, std::bind(&FakeCustomerService::MemberSearch, customers, _1));
    // Handled here and not by m_customers, because the remark is stored in the order, where
    // OrderGet finds it again.
    Register(m_gateway, RemarkUpdateMethod, std::bind(&FakeOrderService::RemarkUpdate, this, _1));
    // ShortMessage takes the whole call, so it skips the parsing Register does.
    RegisterCall(m_serviceServer, ShortMessageMethod, std::bind(&FakeCustomerService::ShortMessage, customers, _1));
}

void FakeOrderService::InstallShipping()
{
    using namespace std::placeholders;
    // One handler serves these methods and is told which one was called; std::bind copies the
    // name, so it outlasts the loop.
    for (const QByteArray &method : FakeShippingService::Methods())
        Register(m_gateway, method, std::bind(&FakeShippingService::Answer, &m_shipping, method, _1));
    // Shipping holds no access to m_orders of its own here: it changes an order through this
    // callback and asks about its state through the check below.
    m_shipping.OnOrderChange(std::bind(&FakeOrderService::ShipOrder, this, _1, _2, _3));
    // An order counts as shipped in any state but waiting; an unknown number counts as not
    // shipped.
    m_shipping.SetShippedCheck([this](qint64 orderId) {
        const Order *order = FindOrder(orderId);
        return order && order->state != QLatin1String(kWaiting);
    });
}

// Only what the call names changes: the overseas out-storage names no waybill.
void FakeOrderService::ShipOrder(qint64 orderId, const QString &logisticsId, const QString &waybill)
{
    Order *order = FindOrder(orderId);
    if (!order)
        return;
    // The state changes whatever it was before. The order thereby leaves the increment search,
    // which lists waiting orders only, though its modified time stays as it was.
    order->state = QStringLiteral("WAIT_GOODS_RECEIVE_CONFIRM");
    if (!logisticsId.isEmpty())
        order->fields.insert(QStringLiteral("logistics_id"), logisticsId);
    if (!waybill.isEmpty())
        order->fields.insert(QStringLiteral("waybill"), waybill);
}

// Sets the key method by method, so a method added to one of the Install functions must be added
// here too, for the same server it is registered on.
void FakeOrderService::SetAppSecret(const QByteArray &secret)
{
    for (const QByteArray &method : FakeShippingService::Methods())
        m_gateway.SetMethodSigningKey(method, secret);
    for (const QByteArray &method : {SearchMethod, OrderGetMethod, PrintDataMethod, SkuGetMethod,
                                     MerchantCompaniesMethod, PlatformCompaniesMethod, AddCompanyMethod,
                                     DeleteCompanyMethod, WaybillCodesMethod, SendParcelMethod, ProvinceMethod,
                                     CityMethod, CountyMethod, TownMethod, MemberSearchMethod, RemarkUpdateMethod})
        m_gateway.SetMethodSigningKey(method, secret);
    // These four are registered on the service server, so their key belongs there and not on the
    // gateway.
    for (const QByteArray &method : {IncrementMethod, CustomerCodeMethod, ShouldPayMethod, ShortMessageMethod})
        m_serviceServer.SetMethodSigningKey(method, secret);
}

// With milliseconds kept, an order changed at 10:00:00.700 would miss a window whose end is
// written 10:00:00. A time the caller sets is taken as it is.
void FakeOrderService::AddOrder(Order order)
{
    // Whole seconds, as the searches' windows are written.
    if (!order.modified.isValid())
        order.modified = QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch());
    // An order with the same number is replaced. The map sorts by number, so the searches list
    // orders by number and not by time.
    m_orders.insert(order.orderId, order);
}

// The index starts at 0 in each call, so two calls with different first numbers make orders of
// equal content.
void FakeOrderService::AddWaitingOrders(int count, qint64 firstId)
{
    for (int i = 0; i < count; ++i)
        AddOrder(WaitingOrder(firstId + i, i));
    // The whole pool is set even for a small count, and replaces texts set earlier for these SKUs.
    for (int i = 0; i < kSkuPool; ++i)
        SetSkuAttributes(PoolSkuId(i), PoolSkuAttributes(PoolSkuId(i)));
}

// The pointer leads into m_orders, so a change made through it shows in the next answer. Adding an
// order with the same number overwrites what it points to.
FakeOrderService::Order *FakeOrderService::FindOrder(qint64 orderId)
{
    const auto order = m_orders.find(orderId);
    return order == m_orders.end() ? nullptr : &order.value();
}

// In ascending order, as the map keeps its keys.
QList<qint64> FakeOrderService::OrderIds() const
{
    return m_orders.keys();
}

void FakeOrderService::SetSkuAttributes(qint64 skuId, const QString &attributes)
{
    m_skuAttributes.insert(skuId, attributes);
}

// Only the reported total changes, in SearchPage; the entries and the page limits do not. It lasts
// until set back to 0.
void FakeOrderService::OverstateTotals(int extra)
{
    m_overstatedBy = extra;
}

FakeMethodFailures &FakeOrderService::Failures()
{
    return m_failures;
}

FakeLogisticsService &FakeOrderService::Logistics()
{
    return m_logistics;
}

FakeShippingService &FakeOrderService::Shipping()
{
    return m_shipping;
}

FakeCustomerService &FakeOrderService::Customers()
{
    return m_customers;
}

// ShouldPay prefers this amount, and answers with it even for a number that has no order.
void FakeOrderService::SetAmountPayable(qint64 orderId, double amount)
{
    m_amountsPayable.insert(orderId, amount);
}

// Index 0 gets 1 piece at 49.00, 2 at 59.00 and 1 at 69.00: 236.00 for the goods, 244.00 with
// freight, 4 pieces. The order is not stored, and its modified time is left for AddOrder to set.
FakeOrderService::Order FakeOrderService::WaitingOrder(qint64 orderId, int index)
{
    Order order;
    order.orderId = orderId;
    // Orders start seven minutes apart: index 10 starts 4200 seconds after index 0, at 11:10.
    order.startTime = QDateTime(QDate(2026, 12, 2), QTime(10, 0)).addSecs(420LL * index);
    QJsonArray lines;
    // Starts with the freight in cents, which is taken off again for "order_seller_price".
    int total = 800;
    int pieces = 0;
    for (int line = 0; line < 3; ++line) {
        // Three new SKUs per order: index 1 has pool places 3 to 5, and index 4 is back at place
        // 0.
        const QJsonObject item = Line(PoolSkuId(index * 3 + line), index * 3 + line);
        const int count = item.value("item_total").toString().toInt();
        // The price is read back from its text; the added 0.5 rounds, as the cast would cut a
        // product just below a whole cent down by one.
        total += int(item.value("qx_price").toString().toDouble() * 100 + 0.5) * count;
        pieces += count;
        lines.append(item);
    }
    QJsonArray coupons;
    // Even indexes get a coupon of 5.00 on the SKU of their first line. The amounts below do not
    // take it off.
    if (index % 2 == 0)
        coupons.append(QJsonObject{{"sku_id", QString::number(PoolSkuId(index * 3))},
                                   {"coupon_price", Yuan(500)},
                                   {"coupon_type", QStringLiteral("20-满减")}});
    // Number, state and start time are not among these fields, since OrderInfo adds them from the
    // order's own members. ShouldPay reads "order_payment" from here.
    order.fields = QJsonObject{{"pay_type", QStringLiteral("4-在线支付")},  {"order_total_price", Yuan(total)},
                               {"order_seller_price", Yuan(total - 800)},     {"freight_price", Yuan(800)},
                               {"order_payment", Yuan(total)},                {"consignee_info", Consignee(index)},
                               {"item_info_list", lines},                     {"coupon_detail_list", coupons},
                               {"vender_remark", QString()},                  {"order_remark", QString()},
                               {"logistics_id", QString()},                   {"waybill", QString()},
                               {"order_type", QStringLiteral("22")}};
    order.printData = PrintData(index);
    // Counts pieces and not lines, which PrintData cannot know from the index alone.
    order.printData.insert(QStringLiteral("items_count"), QString::number(pieces));
    return order;
}

// The sorting code repeats after nine orders: index 8 gives HZ-9, index 9 gives HZ-1 again.
QJsonObject FakeOrderService::PrintData(int index)
{
    return QJsonObject{{"cky2_name", QStringLiteral("3-杭州")},
                       {"sorting_code", QStringLiteral("HZ-%1").arg(index % 9 + 1)},
                       {"partner", QStringLiteral("橙岭物流")},
                       {"cod_time_name", QStringLiteral("工作日、双休日与节假日均可送货")},
                       {"bf_deli_good_glag", QStringLiteral("否")}};
}

// Runs from 3000001 to 3000012; index 12 gives 3000001 again.
qint64 FakeOrderService::PoolSkuId(int index)
{
    return 3000001 + index % kSkuPool;
}

// SKU 3000006 has index 5, which gives colour 5 % 4 = 1 and size 5 % 3 = 2: "黑色^XL". The SKU must
// not lie below PoolSkuId(0), as a negative index would reach outside the arrays.
QString FakeOrderService::PoolSkuAttributes(qint64 skuId)
{
    static const char *const colours[] = {"白色", "黑色", "蓝色", "红色"};
    static const char *const sizes[] = {"S", "M", "XL"};
    const int index = int(skuId - PoolSkuId(0));
    return QString::fromUtf8(colours[index % 4]) + QLatin1Char('^') + QLatin1String(sizes[index % 3]);
}

// The same form TimeParam reads, so a time from an answer can be sent back as a search bound.
// Milliseconds are dropped.
QString FakeOrderService::TimeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Parameters that are not a JSON object reach the handler as an empty one, where each member reads
// as missing.
void FakeOrderService::Register(FakeApiServer &server, const QByteArray &method, const Handler &handler)
{
    RegisterCall(server, method, [handler](const FakeApiCall &call) {
        return handler(QJsonDocument::fromJson(call.paramJson).object());
    });
}

// Puts Dispatch before the handler, so that failures and delays work for each method registered
// this way. Name and handler are captured by value, as the arguments end with this call.
void FakeOrderService::RegisterCall(FakeApiServer &server, const QByteArray &method, const CallHandler &handler)
{
    server.On(method, [this, method, handler](const FakeApiCall &call) { return Dispatch(method, handler, call); });
}

FakeApiReply FakeOrderService::Dispatch(const QByteArray &method, const CallHandler &handler,
                                        const FakeApiCall &call)
{
    FakeApiReply reply;
    // With a failure set the handler does not run, so a failed remark update, for one, leaves the
    // order unchanged. A delay still applies to the failure's reply.
    if (!m_failures.FailureOf(method, reply))
        reply = handler(call);
    // A delay told for the method overrides one the answer brings for its order.
    if (m_failures.DelayOf(method) > 0)
        reply.Delay(m_failures.DelayOf(method));
    return reply;
}

// An empty state list asks for every state.
FakeApiReply FakeOrderService::Search(const QJsonObject &params)
{
    // Without SkipEmptyParts an empty text would give a list of one empty state, which no normal
    // order matches, instead of an empty list.
    const QStringList states = OrderParam(params, "order_state").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QDateTime start = TimeParam(params, "start_date");
    const QDateTime end = TimeParam(params, "end_date");
    // Points at the stored orders instead of copying them; the list is used up before the call
    // returns.
    QList<const Order *> found;
    for (const Order &order : m_orders) {
        if ((states.isEmpty() || states.contains(order.state)) && Within(order.startTime, start, end))
            found << &order;
    }
    return FakeApiReply::Response("order_search_response", QJsonObject{{"order_search", SearchPage(found, params, true)}});
}

// flag 0 asks for every waiting order changed since the start time, flag 1
// for a page of those changed in the window.
FakeApiReply FakeOrderService::IncrementSearch(const QJsonObject &params)
{
    // The flag must be a JSON number: toInt gives 0 for text, so "1" would ask for the unpaged
    // list.
    const bool full = params.value(QStringLiteral("flag")).toInt() != 0;
    const QDateTime start = TimeParam(params, "start_time");
    // An invalid end leaves the window open, so flag 0 ignores any end time sent.
    const QDateTime end = full ? TimeParam(params, "end_time") : QDateTime();
    QList<const Order *> found;
    for (const Order &order : m_orders) {
        if (order.state == QLatin1String(kWaiting) && Within(order.modified, start, end))
            found << &order;
    }
    // Flag 1 also switches paging on, and the two kinds of answer are wrapped under different
    // names.
    const QJsonObject page = SearchPage(found, params, full);
    if (full)
        return FakeApiReply::Response("order_search_response", QJsonObject{{"order_search", page}});
    return FakeApiReply::Response("search_increment_order", page);
}

QJsonObject FakeOrderService::SearchPage(const QList<const Order *> &found, const QJsonObject &params,
                                         bool paged) const
{
    int from = 0;
    int to = found.size();
    if (paged) {
        // Pages count from 1. Of 45 orders at size 20, page 3 lists places 40 to 44, and page 4
        // starts at 45 and is empty. A missing page reads as 1, and so does a missing size, giving
        // one order a page.
        const int page = qMax(1, OrderParam(params, "page").toInt());
        const int size = qMax(1, OrderParam(params, "page_size").toInt());
        from = qMin(to, (page - 1) * size);
        to = qMin(to, from + size);
    }
    QJsonArray list;
    for (int i = from; i < to; ++i)
        list.append(QJsonObject{{"order_id", found.at(i)->orderId},
                                {"modified", TimeText(found.at(i)->modified)},
                                {"order_start_time", TimeText(found.at(i)->startTime)}});
    // The total covers all orders found and not just this page, so a caller can work out the
    // number of pages.
    return QJsonObject{{"order_total", found.size() + m_overstatedBy}, {"order_info_list", list}};
}

// An order in another state than asked for, or none, is an empty object.
// The text must be one of the two forms the marketplace compares it with.
FakeApiReply FakeOrderService::OrderGet(const FakeApiCall &call)
{
    const QJsonObject params = QJsonDocument::fromJson(call.paramJson).object();
    // Compares byte by byte, so other blanks, another order of members or an extra member get the
    // error even when the JSON means the same.
    if (call.paramJson != OrderGetForm(params))
        return FakeApiReply::Error("40", QStringLiteral("参数格式错误"));
    const Order *order = FindOrder(OrderParam(params, "order_id").toLongLong());
    const QString state = OrderParam(params, "order_state");
    QJsonObject members;
    // Without a state the order comes in whichever state it is.
    if (order && (state.isEmpty() || state == order->state))
        members.insert(QStringLiteral("orderInfo"), OrderInfo(*order, OrderParam(params, "optional_fields")));
    return FakeApiReply::Response("order_get_response", QJsonObject{{"order", members}});
}

// The order with a state has a blank before its field list; the order's
// information without a state has none.
QByteArray FakeOrderService::OrderGetForm(const QJsonObject &params)
{
    // A JSON document holds an array or an object, not a bare value, so the value is written as
    // ["123"] and the brackets are cut off, which leaves it quoted and escaped. A missing member
    // becomes null, so the form cannot match a request that lacks it.
    const auto text = [&params](const char *key) {
        const QByteArray list = QJsonDocument(QJsonArray{params.value(QLatin1String(key))}).toJson(QJsonDocument::Compact);
        return list.mid(1, list.size() - 2);
    };
    // Whether the member is there decides, not its value: an empty state still takes the longer
    // form.
    if (!params.contains(QStringLiteral("order_state")))
        return "{\"order_id\":" + text("order_id") + ",\"optional_fields\":" + text("optional_fields") + '}';
    return "{\"order_id\":" + text("order_id") + ",\"order_state\":" + text("order_state")
           + ", \"optional_fields\":" + text("optional_fields") + '}';
}

// The order number comes whatever fields were asked for.
QJsonObject FakeOrderService::OrderInfo(const Order &order, const QString &optionalFields) const
{
    // Works on a copy, so the three members added here do not end up in the stored order.
    QJsonObject all = order.fields;
    all.insert(QStringLiteral("order_id"), QString::number(order.orderId));
    all.insert(QStringLiteral("order_state"), order.state);
    all.insert(QStringLiteral("order_start_time"), TimeText(order.startTime));
    // Names are not trimmed, so a blank after a comma makes a name that matches nothing. Names the
    // order lacks are left out without an error.
    const QStringList fields = optionalFields.split(QLatin1Char(','));
    const QSet<QString> asked(fields.cbegin(), fields.cend());
    QJsonObject info;
    for (auto it = all.constBegin(); it != all.constEnd(); ++it) {
        if (asked.contains(it.key()) || it.key() == QLatin1String("order_id"))
            info.insert(it.key(), it.value());
    }
    return info;
}

FakeApiReply FakeOrderService::PrintDataGet(const QJsonObject &params)
{
    // An unknown order answers with an empty "order_printdata" object and not with an error.
    const Order *order = FindOrder(OrderParam(params, "order_id").toLongLong());
    return FakeApiReply::Response("order_printdata_response",
                  QJsonObject{{"order_printdata", order ? order->printData : QJsonObject()}});
}

// An SKU it does not know answers without "sku".
FakeApiReply FakeOrderService::SkuGet(const QJsonObject &params)
{
    const qint64 skuId = OrderParam(params, "sku_id").toLongLong();
    QJsonObject members;
    // Asks whether the SKU is known, not whether it has a text, so one with empty attributes still
    // answers with "sku".
    if (m_skuAttributes.contains(skuId))
        members.insert(QStringLiteral("sku"), QJsonObject{{"sku_id", QString::number(skuId)},
                                                          {"attributes", m_skuAttributes.value(skuId)}});
    return FakeApiReply::Response("ware_sku_get_response", members);
}

// An order it does not know has no amount: the service answers another code.
FakeApiReply FakeOrderService::ShouldPay(const QJsonObject &params)
{
    const qint64 orderId = OrderParam(params, "orderId").toLongLong();
    const Order *order = FindOrder(orderId);
    if (!order && !m_amountsPayable.contains(orderId))
        return FakeApiReply::Json(QJsonDocument(QJsonObject{{"result", QJsonObject{{"code", 100001}}}}).toJson());
    // The fallback is worked out even when an amount was set, so the order must be checked for
    // null here too. The text "244.00" goes out as a number.
    const double amount = m_amountsPayable.value(
        orderId, order ? order->fields.value(QStringLiteral("order_payment")).toString().toDouble() : 0);
    return FakeApiReply::Json(
        QJsonDocument(QJsonObject{{"result", QJsonObject{{"code", 100000}}}, {"amount", amount}}).toJson());
}

// The remark is kept as the order's "vender_remark"; an order it does not
// know answers without the update object.
FakeApiReply FakeOrderService::RemarkUpdate(const QJsonObject &params)
{
    const QString orderId = OrderParam(params, "order_id");
    Order *order = FindOrder(orderId.toLongLong());
    if (!order)
        return FakeApiReply::Response("order_vender_remark_update_response", QJsonObject());
    // Replaces the earlier remark; an empty or missing one clears it.
    order->fields.insert(QStringLiteral("vender_remark"), OrderParam(params, "remark"));
    return FakeApiReply::Response("order_vender_remark_update", QJsonObject{{"order_id", orderId}});
}

} // namespace test
} // namespace Zentrova
