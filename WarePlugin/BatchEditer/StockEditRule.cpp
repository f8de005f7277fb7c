/*
 * Works out an item's new stock from the page's input and refuses input whose needed field is
 * empty. Check looks only at the field of the active mode, so text left in the other one does not
 * matter.
 */
#include "WarePlugin/BatchEditer/StockEditRule.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

namespace {

QString StockText(const char *text)
{
    return QCoreApplication::translate("StockBatchEditPage", text);
}

} // namespace

qint64 StockEditRule::Apply(const StockEditInput &input, const QVariant &oldValue)
{
    if (input.newStock)
        return input.stockText.toLongLong(nullptr, 10);
    // The sum is taken in 128 bits because two large 64-bit values could overflow before the bound
    // applies; 5 minus 8 gives -3, which becomes 0.
    const __int128 stock = oldValue.toLongLong();
    const __int128 amount = input.amountText.toLongLong(nullptr, 10);
    const __int128 result = input.operation == StockEditInput::Add ? stock + amount : stock - amount;
    return qint64(qBound<__int128>(0, result, kMaxStock));
}

bool StockEditRule::Check(const StockEditInput &input, QString &errorMsg)
{
    if (input.newStock && input.stockText.isEmpty())
        errorMsg = StockText("提示：请输入新库存！");
    else if (!input.newStock && input.amountText.isEmpty())
        errorMsg = StockText("提示：请输入计算数值！");
    else
        return true;
    return false;
}

} // namespace ware
} // namespace Zentrova
