#pragma once

#include "TradePlugin/request/IZekOutStorage.h"

namespace Zentrova {
namespace trade {

// Delivery of an overseas QSA merchant (user type 911): its own states, no code that still ships.
class ZekOverseasDelivery : public IZekOutStorage
{
    Q_OBJECT

public:
    explicit ZekOverseasDelivery(QObject *parent = nullptr);

    void SetOrder(const ORDER_LIST_STRUCT &order) override;
    QString ResponseKey() const override;
    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;

protected:
    int FailureState(qint64 code) const override;
    bool IsStillShipping(qint64 code) const override;
    int ParseFailureState() const override;
    QString ParseFailureText() const override;
    QString ParseFailureLog(const QByteArray &body) const override;
};

} // namespace trade
} // namespace Zentrova
