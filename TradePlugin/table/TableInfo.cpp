#include "TradePlugin/table/TableInfo.h"

namespace Zentrova {
namespace trade {

TableInfo::TableInfo()
{
    m_titles = {
        {kColumnOrderId, tr("订单编号")},
        {kColumnGoods, tr("商品信息")},
        {kColumnAttributes, tr("商品属性")},
        {kColumnCustomerType, tr("客户类型")},
        {kColumnPayType, tr("支付方式")},
        {kColumnStartTime, tr("下单时间")},
        {kColumnTotalPrice, tr("订单金额")},
        {kColumnSellerPrice, tr("货款金额")},
        {kColumnFreight, tr("运费金额")},
        {kColumnCoupons, tr("优惠信息")},
        {kColumnCky2Name, tr("配送中心")},
        {kColumnState, tr("当前状态")},
        {kColumnRegion, tr("配送区域")},
        {kColumnInvoice, tr("发票信息")},
        {kColumnLogistics, tr("物流")},
        {kColumnAwbNo, tr("运单号")},
        {kColumnSlip, tr("出库单")},
        {kColumnWaybill, tr("快递单")},
        {kColumnPackageNum, tr("包裹数")},
        {kColumnFailure, tr("失败原因")},
        {kColumnOrderRemark, tr("订单备注")},
        {kColumnSellerRemark, tr("卖家备注")},
        {kColumnGuaranteeAmount, tr("保价金额")},
        {kColumnPin, tr("用户名")},
        {kColumnFullname, tr("客户姓名")},
        {kColumnMobile, tr("手机号码")},
    };
}

TableInfo::~TableInfo() = default;

QMap<int, QString> TableInfo::GetColumnTitles() const
{
    return m_titles;
}

} // namespace trade
} // namespace Zentrova
