#pragma once

#include <QString>

namespace Zentrova {
namespace network {
namespace request {

// One figure of the shop-figures dashboard, as the server names it.
struct ShopInfoItem
{
    QString key;
    QString name;
    QString value;
    QString group;
    QString desc;
};

} // namespace request
} // namespace network
} // namespace Zentrova
