#pragma once

#include "TradePlugin/request/IZekOutStorage.h"

namespace Zentrova {
namespace trade {

// Out-storage of a QSA merchant (user type 0).
class ZekQsaOutStorage : public IZekOutStorage
{
    Q_OBJECT

public:
    explicit ZekQsaOutStorage(QObject *parent = nullptr);

    void SetOrder(const ORDER_LIST_STRUCT &order) override;
    QString ResponseKey() const override;
    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
};

} // namespace trade
} // namespace Zentrova
