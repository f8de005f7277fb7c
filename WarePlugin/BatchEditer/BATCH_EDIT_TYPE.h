#pragma once

namespace Zentrova {
namespace ware {

// Which field a batch edit changes; the main window's commands pass it.
enum BATCH_EDIT_TYPE {
    BATCH_EDIT_TITLE = 0,
    BATCH_EDIT_AD = 1,
    BATCH_EDIT_PACK_LISTING = 2,
    BATCH_EDIT_SERVICE = 3,
    BATCH_EDIT_QX_PRICE = 4,
    BATCH_EDIT_COST_PRICE = 5,
    BATCH_EDIT_MARKET_PRICE = 6,
    BATCH_EDIT_SHOP_CATEGORY = 7,
    BATCH_EDIT_STOCK = 8,
    BATCH_EDIT_DESC = 9,
    BATCH_EDIT_SIZE = 10,
};

} // namespace ware
} // namespace Zentrova
