/*
 * Produces the text of an order list cell for one merchant. Value hands the work to the column's
 * record, whose cell function calls back into the helpers here, such as StateText and
 * LogisticsText, with this object supplying the user type and the logistics list. FixedTexts uses
 * the same helpers to list texts a column can show without an order at hand, so a helper's wording
 * changes in both places.
 */
#include "TradePlugin/table/TradeCellText.h"

#include "TradePlugin/Database/entity/OrderTexts.h"
#include "TradePlugin/core/MoneyCents.h"
#include "TradePlugin/core/PhoneMasks.h"

#include <QCoreApplication>

namespace Zentrova {
namespace trade {

namespace {


QString Translated(const char *text)
{
    return QCoreApplication::translate("TradeCellText", text);
}

// States whose text does not depend on the merchant.
QString FixedStateText(int state)
{
    // State 1 is absent because StateText settles it by user type before coming here; 5 and -1
    // fall to the default.
    switch (state) {
    case 0: return Translated("等待出库");
    case 2: return Translated("重复出库");
    case 3: return Translated("删除");
    case 4: return Translated("出库失败");
    case 6: case 7: case 12: return Translated("等待发货");
    case 8: return Translated("等待确认收货");
    case 9: return Translated("完成(收款确认)");
    case 10: return Translated("完成");
    case 11: return Translated("锁定");
    case 13: return Translated("发货失败");
    case 14: return Translated("重复发货");
    default: return Translated("未知状态");
    }
}

} // namespace

TradeCellText::TradeCellText(int userType, const LogisticsMap &logistics, const TableInfo &columns)
    : m_userType(userType)
    , m_logistics(logistics)
    , m_columns(columns)
{
}

QVariant TradeCellText::Value(const ORDER_LIST_STRUCT &order, int column) const
{
    // TableInfo::Column aborts on an unknown id, so the range is tested first; such a column gives
    // an invalid QVariant, and Text an empty string.
    if (column < 0 || column >= m_columns.Count())
        return QVariant();
    return m_columns.Column(column).value(*this, order);
}

QString TradeCellText::Text(const ORDER_LIST_STRUCT &order, int column) const
{
    return Value(order, column).toString();
}

// A column without a case here gives an empty list.
QStringList TradeCellText::FixedTexts(int column) const
{
    QStringList texts;
    const auto textsOf = [&](std::initializer_list<int> codes, QString (*text)(int)) {
        for (int code : codes)
            texts << text(code);
    };
    switch (column) {
    case kColumnCustomerType: textsOf({-1, 0, 1}, CustomerTypeText); break;
    case kColumnPayType: textsOf({1, 2, 3, 4, 5, 6, 150}, utils::entity::PayTypeText); break;
    // Has the same 19 characters as the yyyy-MM-dd hh:mm:ss form of the start time cell.
    case kColumnStartTime: texts << QStringLiteral("0000-00-00 00:00:00"); break;
    case kColumnCoupons: texts << Translated("无优惠信息"); break;
    case kColumnState:
        // Starts at -1 to take in the unknown state, and includes 1 with the wording of this
        // merchant.
        for (int state = -1; state <= 14; ++state)
            texts << StateText(state, m_userType);
        break;
    case kColumnLogistics: texts << LogisticsText(0); break;
    case kColumnSlip:
    case kColumnWaybill: texts << PrintedText(true) << PrintedText(false); break;
    case kColumnFailure: texts << Translated("订单取消"); break;
    case kColumnMobile: texts << PhoneMasks::ElevenCharacterMobile(QStringLiteral("00000000000")) << QStringLiteral("000000000000"); break;
    default: break;
    }
    return texts;
}

QString TradeCellText::StateText(int state, int userType)
{
    if (state != 1)
        return FixedStateText(state);
    if (userType == 0 || userType == 911)
        return Translated("等待确认收货");
    if (userType == 2 || userType == 5)
        return Translated("等待发货");
    return Translated("未知状态");
}

QString TradeCellText::CustomerTypeText(int type)
{
    switch (type) {
    case -1: return Translated("未知");
    case 0: return Translated("新客户");
    case 1: return Translated("老客户");
    default: return QString();
    }
}

QString TradeCellText::Yuan(qint64 cents)
{
    return YuanText(cents);
}

QString TradeCellText::LogisticsText(int logisticsId) const
{
    if (logisticsId == 0 && (m_userType == 2 || m_userType == 5))
        return Translated("厂家自送");
    // value() adds nothing to the map for an id it lacks; the name then comes from a
    // default-constructed record.
    return m_logistics.value(logisticsId).logisticsName;
}

QString TradeCellText::PrintedText(bool printed)
{
    return printed ? Translated("已打印") : Translated("未打印");
}

} // namespace trade
} // namespace Zentrova
