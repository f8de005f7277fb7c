#pragma once

#include "TradePlugin/request/ZekQsbOutStorage.h"

namespace Zentrova {
namespace trade {

// Out-storage of a QSAL merchant (user type 5): what QSB sends, under its own method.
class ZekQsalOutStorage : public ZekQsbOutStorage
{
    Q_OBJECT

public:
    explicit ZekQsalOutStorage(QObject *parent = nullptr);

    QString ResponseKey() const override;
    QByteArray GetMethod() const override;
};

} // namespace trade
} // namespace Zentrova
