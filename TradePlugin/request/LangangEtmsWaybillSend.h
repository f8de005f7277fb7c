#pragma once

#include "TradePlugin/request/EtmsWaybillSendInfo.h"
#include "TradePlugin/request/ZekRequestBase.h"

namespace Zentrova {
namespace trade {

// Sends one parcel's shipping data to the marketplace's express service.
class LangangEtmsWaybillSend : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit LangangEtmsWaybillSend(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    // Every field under its own name, keys ascending, amounts with two decimals.
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

    // Filled by the caller before each run.
    EtmsWaybillSendInfo m_sendInfo;
};

} // namespace trade
} // namespace Zentrova
