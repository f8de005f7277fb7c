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
    // A picture named by its path in the picture space (the marketplace's
    // "jfs/..." names, relative to the picture host) as the address buyers
    // see it at; an address or a local file as it is.
    static QString PictureAddress(const QString &source, const QString &pictureSpace);
    // One block per sale attribute of the first SKU, in its order, listing
    // every value the SKUs give it; each SKU's text holds "name:value" parts
    // joined by "^". Empty without SKUs.
    static QString SaleAttributeBlocks(const QList<entity::WareSkuEntityPtr> &skus);
};

} // namespace ware
} // namespace Zentrova
