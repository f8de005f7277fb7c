#pragma once

#include "WarePlugin/request/ZekWareGet.h"

namespace Zentrova {
namespace ware {
namespace request {

// The single-ware read of the imports: the same request as ZekWareGet.
class ZekWareGetAttribute : public ZekWareGet
{
    Q_OBJECT

public:
    explicit ZekWareGetAttribute(QObject *parent = nullptr);
};

} // namespace request
} // namespace ware
} // namespace Zentrova
