#pragma once

#include "TradePlugin/request/IZekOutStorage.h"

namespace Zentrova {
namespace trade {

// Out-storage of a QSB merchant (user type 2): one send type, the row's parcels.
class ZekQsbOutStorage : public IZekOutStorage
{
    Q_OBJECT

public:
    explicit ZekQsbOutStorage(QObject *parent = nullptr);

    void SetOrder(const ORDER_LIST_STRUCT &order) override;
    QString ResponseKey() const override;
    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;

protected:
    // The row's parcels too.
    void TakeOrder(const ORDER_LIST_STRUCT &order) override;

private:
    int m_packageNum = 1;
    int m_sendType = 1;
};

} // namespace trade
} // namespace Zentrova
