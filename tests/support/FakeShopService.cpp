/*
 * Answers the shop figures method with a list of key figures that grow from call to call, so that
 * a test can tell one refresh from the next. The constructor registers the handler with the
 * server, and each call on the right path raises the counter from which ValueAt works out the
 * values. SetFigures and SetFailing change what later calls get without touching that counter.
 */
#include "support/FakeShopService.h"

#include "support/FakeApiCall.h"
#include "support/FakeNetworkEnvironment.h"
#include "support/FakeServiceServer.h"

#include <QJsonDocument>
#include <QVariantList>

namespace Zentrova {
namespace test {

const QByteArray FakeShopService::Method = "zentrova.shop.info.saf.get";

FakeShopService::FakeShopService(FakeServiceServer &server)
    : m_figures(ShopDay())
{
    const QString path = FakeNetworkEnvironment::PathOf(QStringLiteral("shopinfourl"));
    // The handler keeps a pointer to this object, which must therefore live for as long as the
    // server may still take calls.
    server.On(Method, [this, path](const FakeApiCall &call) {
        // A call on another path is refused here and does not reach Answer, so it neither counts
        // nor moves the figures on.
        if (call.path != path)
            return FakeApiReply::Error("404", QStringLiteral("此地址没有该方法"));
        return Answer(call);
    });
}

QList<FakeShopService::Figure> FakeShopService::ShopDay()
{
    // The two numbers are the value at the first call and the growth per call. Yesterday's figures
    // have a growth of 0 and stay fixed, while the week's orders and the month's amount grow by
    // the same step as today's.
    return {
        {QStringLiteral("ware_today_onsale"), QStringLiteral("在售商品"), QStringLiteral("商品"), 128, 1},
        {QStringLiteral("ware_today_new"), QStringLiteral("今日上新"), QStringLiteral("商品"), 6, 1},
        {QStringLiteral("ware_stock_warning"), QStringLiteral("库存预警"), QStringLiteral("商品"), 3, 0},
        {QStringLiteral("order_today_count"), QStringLiteral("今日订单"), QStringLiteral("单量"), 86, 5},
        {QStringLiteral("order_today_paid"), QStringLiteral("已付款"), QStringLiteral("单量"), 80, 4},
        {QStringLiteral("order_yesterday_count"), QStringLiteral("昨日订单"), QStringLiteral("单量"), 102, 0},
        {QStringLiteral("order_week_count"), QStringLiteral("近7日订单"), QStringLiteral("单量"), 655, 5},
        {QStringLiteral("price_today_avg"), QStringLiteral("今日客单价"), QStringLiteral("客单价"), 58, 1},
        {QStringLiteral("price_yesterday_avg"), QStringLiteral("昨日客单价"), QStringLiteral("客单价"), 61, 0},
        {QStringLiteral("deal_today_buyers"), QStringLiteral("今日成交人数"), QStringLiteral("成交"), 72, 3},
        {QStringLiteral("deal_today_rate"), QStringLiteral("今日转化率"), QStringLiteral("成交"), 4, 0},
        {QStringLiteral("deal_yesterday_buyers"), QStringLiteral("昨日成交人数"), QStringLiteral("成交"), 90, 0},
        {QStringLiteral("pv_today"), QStringLiteral("今日浏览量"), QStringLiteral("浏览量"), 3560, 120},
        {QStringLiteral("pv_yesterday"), QStringLiteral("昨日浏览量"), QStringLiteral("浏览量"), 4210, 0},
        {QStringLiteral("uv_today"), QStringLiteral("今日访客数"), QStringLiteral("访客数"), 1180, 40},
        {QStringLiteral("uv_yesterday"), QStringLiteral("昨日访客数"), QStringLiteral("访客数"), 1375, 0},
        {QStringLiteral("amount_today"), QStringLiteral("今日成交额"), QStringLiteral("金额"), 4988, 260},
        {QStringLiteral("amount_yesterday"), QStringLiteral("昨日成交额"), QStringLiteral("金额"), 6120, 0},
        {QStringLiteral("amount_month"), QStringLiteral("本月成交额"), QStringLiteral("金额"), 98650, 260},
    };
}

void FakeShopService::SetFigures(const QList<Figure> &figures)
{
    // The counter runs on, so new figures do not start at their base: set after two calls, they
    // are first seen with two steps added.
    m_figures = figures;
}

void FakeShopService::SetFailing(bool failing)
{
    m_failing = failing;
}

int FakeShopService::Calls() const
{
    return m_calls;
}

QString FakeShopService::ValueAt(const Figure &figure, int call)
{
    // call counts from 1, so the first answer shows the bare base. With base 86 and step 5, call 1
    // gives "86" and call 3 gives "96".
    return QString::number(figure.base + figure.step * (call - 1));
}

FakeApiReply FakeShopService::Answer(const FakeApiCall &)
{
    // Counted before the failure check, so failed calls move the figures on too: after one
    // failure, base 86 with step 5 first appears as "91".
    ++m_calls;
    // The failure is a regular response whose content holds only code 500 and no shop_info, so the
    // client has to look at the code to notice it.
    if (m_failing)
        return FakeApiReply::Response(Method + "_response", "{\"code\":500}");
    QVariantList list;
    for (const Figure &figure : m_figures) {
        // The value is sent as text, whereas the code below is a number. The description simply
        // repeats the name.
        list.append(QVariantMap{{QStringLiteral("key"), figure.key},
                                {QStringLiteral("name"), figure.name},
                                {QStringLiteral("value"), ValueAt(figure, m_calls)},
                                {QStringLiteral("group"), figure.group},
                                {QStringLiteral("desc"), figure.name}});
    }
    const QVariantMap members{{QStringLiteral("code"), 0}, {QStringLiteral("shop_info"), list}};
    return FakeApiReply::Response(Method + "_response",
                                  QJsonDocument::fromVariant(members).toJson(QJsonDocument::Compact));
}

} // namespace test
} // namespace Zentrova
