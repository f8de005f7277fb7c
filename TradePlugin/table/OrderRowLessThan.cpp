#include "TradePlugin/table/OrderRowLessThan.h"

#include "TradePlugin/table/TableInfo.h"

namespace Zentrova {
namespace trade {

namespace {

template <typename T>
int Compare(const T &a, const T &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

int CompareJoined(const QStringList &a, const QStringList &b)
{
    return a.join(QLatin1Char(',')).compare(b.join(QLatin1Char(',')));
}

} // namespace

OrderRowLessThan::OrderRowLessThan(int column, bool ascending)
    : m_column(column)
    , m_ascending(ascending)
{
}

bool OrderRowLessThan::operator()(const ORDER_LIST_STRUCT &a, const ORDER_LIST_STRUCT &b) const
{
    int order = CompareKeys(a, b);
    if (order == 0)
        order = Compare(a.order_id, b.order_id);
    return m_ascending ? order < 0 : order > 0;
}

int OrderRowLessThan::CompareKeys(const ORDER_LIST_STRUCT &a, const ORDER_LIST_STRUCT &b) const
{
    switch (m_column) {
    case kColumnOrderId: return Compare(a.order_id, b.order_id);
    case kColumnCustomerType: return Compare(a.userSign_type, b.userSign_type);
    case kColumnPayType: return Compare(a.pay_type, b.pay_type);
    case kColumnStartTime: return Compare(a.order_start_time, b.order_start_time);
    case kColumnTotalPrice: return Compare(a.order_total_price, b.order_total_price);
    case kColumnSellerPrice: return Compare(a.order_seller_price, b.order_seller_price);
    case kColumnFreight: return Compare(a.freight_price, b.freight_price);
    case kColumnState: return Compare(a.order_state, b.order_state);
    case kColumnLogistics: return Compare(a.logisticsid, b.logisticsid);
    case kColumnSlip: return Compare(a.print_state, b.print_state);
    case kColumnWaybill: return Compare(a.awb_print_state, b.awb_print_state);
    case kColumnPackageNum: return Compare(a.package_num, b.package_num);
    case kColumnGuaranteeAmount: return Compare(a.guaranteeValueAmount, b.guaranteeValueAmount);
    default: return CompareTexts(a, b);
    }
}

int OrderRowLessThan::CompareTexts(const ORDER_LIST_STRUCT &a, const ORDER_LIST_STRUCT &b) const
{
    switch (m_column) {
    case kColumnGoods: return CompareJoined(a.item_texts, b.item_texts);
    case kColumnAttributes: return CompareJoined(a.attribute_texts, b.attribute_texts);
    case kColumnCoupons: return CompareJoined(a.coupon_texts, b.coupon_texts);
    case kColumnCky2Name: return a.cky2_name.compare(b.cky2_name);
    case kColumnRegion: return a.region.compare(b.region);
    case kColumnInvoice: return a.invoice_info.compare(b.invoice_info);
    case kColumnAwbNo: return a.awb_no.compare(b.awb_no);
    case kColumnOrderRemark: return a.order_remark.compare(b.order_remark);
    case kColumnSellerRemark: return a.seller_remark.compare(b.seller_remark);
    case kColumnPin: return a.pin.compare(b.pin);
    case kColumnFullname: return a.fullname.compare(b.fullname);
    case kColumnMobile: return a.mobile.compare(b.mobile);
    default: return 0;
    }
}

} // namespace trade
} // namespace Zentrova
