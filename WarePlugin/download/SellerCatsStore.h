#pragma once

#include <QString>
#include <QVariant>

namespace Zentrova {
namespace ware {

// Replaces the stored shop categories with the list the marketplace answered,
// in one transaction. An empty list keeps the stored ones: the marketplace
// answers none while a shop is being set up. A refused write is logged.
bool StoreSellerCats(const QVariant &shopCats);
// The reason a download gives when StoreSellerCats failed.
QString SellerCatsNotStoredText();

} // namespace ware
} // namespace Zentrova
