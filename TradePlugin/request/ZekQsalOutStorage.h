#pragma once

#include "TradePlugin/request/IZekOutStorage.h"

namespace Zentrova {
namespace trade {

// Out-storage of a QSAL merchant (user type 5), sent as QSB sends it.
class ZekQsalOutStorage : public IZekOutStorage
{
    Q_OBJECT

public:
    explicit ZekQsalOutStorage(QObject *parent = nullptr);

    void SetOrder(const ORDER_LIST_STRUCT &order) override;
    QString ResponseKey() const override;
    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;

private:
    int m_packageNum = 1;
    int m_sendType = 1;
};

} // namespace trade
} // namespace Zentrova
