#pragma once

#include "common/network/request/ZekServerRequestImpl.h"

namespace Zentrova {
namespace network {
namespace request {

// Asks right after a login whether the shop sells in flash sales and marks
// the current user when it does. Run blocking; the result is the verdict.
// Signed and sent as the service server's requests are, to the open
// platform's address; token and application key come from
// SetAccessTokenAndAppKey.
class RedShopQueryRequest : public ZekServerRequestImpl
{
    Q_OBJECT

public:
    // The current user's flash-sale mark of a flash-sales shop.
    static constexpr int FlashSaleMark = 8;

    explicit RedShopQueryRequest(QObject *parent = nullptr);

    QByteArray GetMethod() const override;
    QByteArray GetParamJson() const override;
    QString GetServerUrl() const override;
    QByteArray GetVersion() const override;
    bool RequstResult(http::HTTP_RETURN_STATE state, const http::HTTP_RETURN_RESULT &result) override;

private:
    QVariantMap ParseReply(const QByteArray &body);
    static void MarkFlashSaleShop();
};

} // namespace request
} // namespace network
} // namespace Zentrova
