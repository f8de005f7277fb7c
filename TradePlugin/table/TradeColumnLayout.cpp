#include "TradePlugin/table/TradeColumnLayout.h"

#include "TradePlugin/table/TableInfo.h"

namespace Zentrova {
namespace trade {

namespace {

const int kFallbackWidth = 100;
const int kGoodsWidth = 200;

// Per mille of the screen's width.
const QPair<int, int> kShares[] = {
    {kColumnOrderId, 75},       {kColumnAttributes, 60},   {kColumnPayType, 60},       {kColumnStartTime, 75},
    {kColumnTotalPrice, 60},    {kColumnSellerPrice, 60},  {kColumnFreight, 60},       {kColumnCoupons, 95},
    {kColumnCustomerType, 40},  {kColumnPin, 40},          {kColumnFullname, 40},      {kColumnMobile, 40},
    {kColumnCky2Name, 50},      {kColumnState, 50},        {kColumnInvoice, 105},      {kColumnSlip, 40},
    {kColumnWaybill, 40},       {kColumnPackageNum, 40},   {kColumnLogistics, 70},     {kColumnAwbNo, 80},
    {kColumnFailure, 75},       {kColumnOrderRemark, 80},  {kColumnSellerRemark, 80},  {kColumnGuaranteeAmount, 40},
};

} // namespace

QList<int> TradeColumnLayout::AlwaysHidden(int userType)
{
    const bool qsa = userType == 0 || userType == 911;
    return {kColumnCustomerType, kColumnFailure, qsa ? kColumnCky2Name : kColumnRegion};
}

// The unit is kept in single precision as the list always had it: at 1920
// pixels it lies just below 1.92, and column 0 gets 143 pixels, not 144.
QMap<int, int> TradeColumnLayout::DefaultWidths(int availableWidth)
{
    const float unit = float(availableWidth) / 1000;
    QMap<int, int> widths{{kColumnGoods, kGoodsWidth}};
    for (const QPair<int, int> &share : kShares)
        widths.insert(share.first, int(double(unit) * share.second));
    return widths;
}

int TradeColumnLayout::ShownWidth(int storedWidth)
{
    return storedWidth > 0 ? storedWidth : kFallbackWidth;
}

} // namespace trade
} // namespace Zentrova
