#pragma once

#include "TradePlugin/Database/entity/OrderItemEntity.h"
#include "TradePlugin/shipping/SENDER_INFO.h"

namespace Zentrova {
namespace test {

// What the tests of the detail panels and the package waybill dialog show:
// goods lines and the merchant's sender.
class DetailPanelFixture
{
public:
    // Its item number is "P-" and the SKU id.
    static utils::entity::OrderItemEntityPtr Item(qint64 orderId, qint64 skuId, const QString &name, qint64 cents,
                                                  quint32 count);
    // 橙岭仓 in 浙江省杭州市西湖区转塘街道 with a long street address.
    static trade::SENDER_INFO Sender();
    // Sender() in a senderInfo.ini at path, as the sender editor writes it.
    static bool WriteSender(const QString &path);
};

} // namespace test
} // namespace Zentrova
