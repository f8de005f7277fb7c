#pragma once

namespace Zentrova {
namespace ware {
namespace entity {
class WareDataEntity;
}

// Sets the goods record's min_qxprice and max_qxprice from its SKUs' prices;
// nothing for a null record or one without SKUs. A price of 0 never stays
// the minimum while another price follows it.
void SetPriceRangeFromSkus(entity::WareDataEntity *ware);

} // namespace ware
} // namespace Zentrova
