/*
 * Derives a goods record's price range in one pass over its SKUs, skipping null entries. The first
 * price found seeds both ends, and later ones widen them.
 */
#include "WarePlugin/excelimport/SkuPriceRange.h"

#include "WarePlugin/Database/entity/WareDataEntity.h"

namespace Zentrova {
namespace ware {

void SetPriceRangeFromSkus(entity::WareDataEntity *ware)
{
    if (!ware || ware->SkuList().isEmpty())
        return;
    bool first = true;
    qint64 low = 0;
    qint64 high = 0;
    for (const entity::WareSkuEntityPtr &sku : ware->SkuList()) {
        if (!sku)
            continue;
        const qint64 price = sku->GetQxPrice();
        if (first) {
            low = high = price;
            first = false;
            continue;
        }
        if (price > high)
            high = price;
        // A minimum of 0 gives way to the next price: 1200, 0, 900 ends as 900 to 1200.
        if (price < low || low == 0)
            low = price;
    }
    if (low > high)
        qSwap(low, high);
    ware->SetMinQxprice(low);
    ware->SetMaxQxprice(high);
}

} // namespace ware
} // namespace Zentrova
