#pragma once

#include "TradePlugin/request/EtmsWaybillSendInfo.h"
#include "TradePlugin/request/LangangEtmsWaybillSend.h"
#include "TradePlugin/shipping/InsuredValue.h"
#include "TradePlugin/shipping/SENDER_INFO.h"

#include <QCoreApplication>
#include <QString>

namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

// Hands one stored order's parcel data, under the number the platform's
// express service gave it, to that service. A parcel refused for its amount
// ("金额不符") takes the amount payable the service server knows, stores it
// with the order in cents and goes once more. Blocking: each request waits in
// a local event loop of the calling thread.
class PlatformParcelSend
{
    Q_DECLARE_TR_FUNCTIONS(PlatformParcelSend)

public:
    static constexpr int WaitMs = 180000;

    // With insuredBox on, an order within the limits declares its insured
    // amount and is stored insured.
    PlatformParcelSend(const SENDER_INFO &sender, bool insuredBox, const InsuredLimits &limits);

    // False with ErrorText() when the order is not stored or the service
    // refused the parcel.
    bool Send(qint64 orderId, const QString &waybill);
    QString ErrorText() const { return m_error; }
    const SENDER_INFO &Sender() const { return m_sender; }
    QString ErrorCode() const { return m_send.GetErrorCode(); }
    void SetWaitMs(int ms) { m_waitMs = ms; }

    // The record of an order: cash on delivery in yuan, no insured value.
    static EtmsWaybillSendInfo Parcel(const utils::entity::OrderDataEntity &order, const SENDER_INFO &sender,
                                      const QString &waybill);

private:
    bool DeclareInsured(const utils::entity::OrderDataEntity &order, EtmsWaybillSendInfo &info);
    bool Deliver(const EtmsWaybillSendInfo &info);
    // The amount payable from the service server, stored; false leaves the order as it was.
    bool TakeAmountPayable(utils::entity::OrderDataEntity &order);

    SENDER_INFO m_sender;
    bool m_insuredBox = false;
    InsuredLimits m_limits;
    LangangEtmsWaybillSend m_send;
    QString m_error;
    int m_waitMs = WaitMs;
};

} // namespace trade
} // namespace Zentrova
