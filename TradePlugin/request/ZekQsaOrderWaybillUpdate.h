#pragma once

#include "TradePlugin/request/IZekOrderWaybillUpdate.h"

namespace Zentrova {
namespace trade {

// The waybill update's method for the QSA merchants.
class ZekQsaOrderWaybillUpdate : public IZekOrderWaybillUpdate
{
    Q_OBJECT

public:
    using IZekOrderWaybillUpdate::IZekOrderWaybillUpdate;

    QByteArray GetMethod() const override;
};

} // namespace trade
} // namespace Zentrova
