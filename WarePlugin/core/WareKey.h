#pragma once

#include <QString>

namespace Zentrova {
namespace ware {

// The two ids of a goods item, as the commands that act on many goods take them.
struct WareKey
{
    QString client_id;
    qint64 ware_id = 0;
};

} // namespace ware
} // namespace Zentrova
