#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace trade {

// A batch of waybill numbers of the marketplace's express service.
class LangangEtmsWaybillcodeGet : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit LangangEtmsWaybillcodeGet(QObject *parent = nullptr);

    void SetParam(int count, const QString &customerCode);
    // The numbers of the last answer, also when they were fewer than asked.
    QStringList GetWaybillCodes() const;

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    // True only when exactly the wanted count of numbers came.
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

private:
    int m_count = 0;
    QString m_customerCode;
    QStringList m_waybillCodes;
};

} // namespace trade
} // namespace Zentrova
