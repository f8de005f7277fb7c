#pragma once

#include "TradePlugin/request/IZekOrderWaybillUpdate.h"

namespace Zentrova {
namespace trade {

// The waybill update's method for the QSB merchants.
class ZekQsbOrderWaybillUpdate : public IZekOrderWaybillUpdate
{
    Q_OBJECT

public:
    using IZekOrderWaybillUpdate::IZekOrderWaybillUpdate;

    QByteArray GetMethod() const override;
};

} // namespace trade
} // namespace Zentrova
