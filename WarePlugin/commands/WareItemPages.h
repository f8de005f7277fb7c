#pragma once

#include <QList>
#include <QUrl>

namespace Zentrova {
namespace ware {

// The marketplace's product pages of goods: the address template
// "wareitemurl" of network.ini with the item's first SKU id.
class WareItemPages
{
public:
    // One address per item that has a SKU, in the order given; items
    // without SKUs are passed over.
    static QList<QUrl> Urls(const QList<qint64> &wareIds);
};

} // namespace ware
} // namespace Zentrova
