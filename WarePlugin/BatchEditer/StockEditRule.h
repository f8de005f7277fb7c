#pragma once

#include <QString>
#include <QVariant>

namespace Zentrova {
namespace ware {

// What the stock page's controls hold.
struct StockEditInput
{
    enum Operation { Add, Subtract };

    bool newStock = true;
    QString stockText;
    Operation operation = Add;
    QString amountText;
};

// The new stock: the typed stock as it stands, or the current stock plus or
// minus the amount held within 0 to kMaxStock.
class StockEditRule
{
public:
    static constexpr qint64 kMaxStock = 999999999;

    static qint64 Apply(const StockEditInput &input, const QVariant &oldValue);
    static bool Check(const StockEditInput &input, QString &errorMsg);
};

} // namespace ware
} // namespace Zentrova
