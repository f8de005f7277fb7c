/*
 * Turns order codes into display texts and the platform's state names into codes. A state name
 * goes through OrderStateFromApiName to a number, which OrderStateText can then show. Unknown
 * input gives an empty text or -1 instead of an error, so callers must check for these.
 */
#include "TradePlugin/Database/entity/OrderTexts.h"

#include "common/utils/ZLog.h"

#include <QCoreApplication>
#include <QHash>

namespace Zentrova {
namespace utils {
namespace entity {

QString PayTypeText(int code)
{
    switch (code) {
    case 1: return QCoreApplication::translate("OrderTexts", "货到付款");
    case 2: return QCoreApplication::translate("OrderTexts", "邮局汇款");
    case 3: return QCoreApplication::translate("OrderTexts", "自提");
    case 4: return QCoreApplication::translate("OrderTexts", "在线支付");
    case 5: return QCoreApplication::translate("OrderTexts", "公司转账");
    case 6: return QCoreApplication::translate("OrderTexts", "银行卡转账");
    case 150: return QCoreApplication::translate("OrderTexts", "校园自提");
    default: return QString();
    }
}

QString OrderStateText(int code)
{
    // The position is the code, so a new text goes at the end; one put in between would shift
    // those after it. The table holds source texts only, and translation happens at each call, in
    // the language then installed.
    static const char *const texts[] = {
        QT_TRANSLATE_NOOP("OrderTexts", "等待出库"),       QT_TRANSLATE_NOOP("OrderTexts", "出库成功"),
        QT_TRANSLATE_NOOP("OrderTexts", "重复出库"),       QT_TRANSLATE_NOOP("OrderTexts", "删除"),
        QT_TRANSLATE_NOOP("OrderTexts", "出库失败"),       QT_TRANSLATE_NOOP("OrderTexts", "正在出库"),
        QT_TRANSLATE_NOOP("OrderTexts", "发往配送中心"),   QT_TRANSLATE_NOOP("OrderTexts", "配送中心已收货"),
        QT_TRANSLATE_NOOP("OrderTexts", "等待确认收货"),   QT_TRANSLATE_NOOP("OrderTexts", "收款确认"),
        QT_TRANSLATE_NOOP("OrderTexts", "完成"),           QT_TRANSLATE_NOOP("OrderTexts", "锁定"),
        QT_TRANSLATE_NOOP("OrderTexts", "海外购等待境内发货"), QT_TRANSLATE_NOOP("OrderTexts", "海外购发货失败"),
        QT_TRANSLATE_NOOP("OrderTexts", "海外购重复发货")};
    if (code < 0 || code >= int(sizeof(texts) / sizeof(texts[0])))
        return QString();
    return QCoreApplication::translate("OrderTexts", texts[code]);
}

int OrderStateFromApiName(const QString &name)
{
    // Keys must be upper case, because the lookup raises the name first. Codes 1, 2, 4, 5, 13 and
    // 14 have texts but no name here.
    static const QHash<QString, int> codes = {
        {QStringLiteral("WAIT_SELLER_STOCK_OUT"), 0},
        {QStringLiteral("TRADE_CANCELED"), 3},
        {QStringLiteral("SEND_TO_DISTRIBUTION_CENER"), 6},
        {QStringLiteral("DISTRIBUTION_CENTER_RECEIVED"), 7},
        {QStringLiteral("WAIT_GOODS_RECEIVE_CONFIRM"), 8},
        {QStringLiteral("RECEIPTS_CONFIRM"), 9},
        {QStringLiteral("FINISHED_L"), 10},
        {QStringLiteral("LOCKED"), 11},
        {QStringLiteral("WAIT_SELLER_DELIVERY"), 12}};
    return codes.value(name.toUpper(), -1);
}

int ApiOrderStateCode(const QString &name)
{
    const int code = OrderStateFromApiName(name);
    if (code < 0)
        ZLOG_ERROR("trade", QCoreApplication::translate("OrderTexts", "更新订单状态返回未知类型：") + name);
    return code;
}

// The text after the count-th space from its end, found in place: a split
// made a list of words for every line of the order list.
QString TailWords(const QString &text, const QString &attributes)
{
    if (text.isEmpty() || attributes.isEmpty())
        return QStringLiteral(" ");
    int cut = text.size();
    for (int left = attributes.contains(QLatin1Char('^')) ? 2 : 1; left > 0; --left) {
        // With "Shirt Red L" and "Red^L" the cut moves from 11 to 9 to 5, which leaves "Red L".
        // Searching from cut - 1 steps past the space just found. The test for 0 matters because
        // lastIndexOf takes -1 as the last character and would start over from the end.
        cut = cut > 0 ? text.lastIndexOf(QLatin1Char(' '), cut - 1) : -1;
        if (cut < 0)
            return QStringLiteral(" ");
    }
    return text.mid(cut + 1);
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
