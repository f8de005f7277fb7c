#pragma once

#include <QVariant>

namespace Zentrova {
namespace ware {

// Replaces the stored shop categories with the list the marketplace answered,
// in one transaction. An empty list keeps the stored ones: the marketplace
// answers none while a shop is being set up.
bool StoreSellerCats(const QVariant &shopCats);

} // namespace ware
} // namespace Zentrova
