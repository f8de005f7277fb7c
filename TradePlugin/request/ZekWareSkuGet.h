#pragma once

#include "TradePlugin/request/ZekRequestBase.h"

#include <QString>

namespace Zentrova {
namespace trade {

// The attribute text of one SKU. Every text fetched stays in a cache of the
// process, shared by all threads, so that an SKU is asked for once.
class ZekWareSkuGet : public ZekRequestBase
{
    Q_OBJECT

public:
    explicit ZekWareSkuGet(QObject *parent = nullptr);

    void SetSkuId(qint64 skuId);
    QString GetAttributes() const;
    // From the cache when it holds the SKU, else a blocking run.
    bool GetAttributesCached(int timeOutMs);
    // The same run over the calling thread's exchange.
    bool GetAttributesCached(int timeOutMs, network::http::SyncHttpRequest &exchange);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    bool RequstResult(network::http::HTTP_RETURN_STATE state,
                      const network::http::HTTP_RETURN_RESULT &result) override;

private:
    bool FromCache();

    qint64 m_skuId = 0;
    QString m_attributes;
};

} // namespace trade
} // namespace Zentrova
