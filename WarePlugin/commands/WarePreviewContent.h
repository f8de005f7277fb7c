#pragma once

#include "WarePlugin/Database/entity/WareSkuEntity.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace ware {

// What the goods preview writes into its page. Texts of the item go in as
// text; the markup made here escapes the names and values it holds.
class WarePreviewContent
{
public:
    // Hundredths as 元 with two decimals.
    static QString PriceText(qint64 cents);
    // A web address as it is; a picture file of the item (absolute, or a
    // name in imagesFolder) as its absolute path.
    static QString LogoSource(const QString &logo, const QString &imagesFolder);
    // One block per sale attribute of the first SKU, in its order, listing
    // every value the SKUs give it; each SKU's text holds "name:value" parts
    // joined by "^". Empty without SKUs.
    static QString SaleAttributeBlocks(const QList<entity::WareSkuEntityPtr> &skus);
};

} // namespace ware
} // namespace Zentrova
