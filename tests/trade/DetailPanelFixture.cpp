/*
 * Builds goods lines from a test's arguments and one fixed sender, which can be had in memory or
 * written to a file. Both forms come from Sender(), so a panel that reads the file can be checked
 * against the struct.
 */
#include "trade/DetailPanelFixture.h"

#include "TradePlugin/shipping/SenderInfoFile.h"

namespace Zentrova {
namespace test {

utils::entity::OrderItemEntityPtr DetailPanelFixture::Item(qint64 orderId, qint64 skuId, const QString &name,
                                                           qint64 cents, quint32 count)
{
    utils::entity::OrderItemEntityPtr item(new utils::entity::OrderItemEntity);
    item->SetOrderId(orderId);
    item->SetSkuId(skuId);
    item->SetSkuName(name);
    // SKU id 501 gives "P-501", so a test can work out the expected number from the id alone.
    item->SetProductNo(QStringLiteral("P-%1").arg(skuId));
    item->SetQxPrice(cents);
    item->SetItemTotal(count);
    return item;
}

trade::SENDER_INFO DetailPanelFixture::Sender()
{
    trade::SENDER_INFO sender;
    sender.Name = QStringLiteral("橙岭仓");
    sender.Province = QStringLiteral("浙江省");
    sender.City = QStringLiteral("杭州市");
    sender.CityArea = QStringLiteral("西湖区");
    sender.Town = QStringLiteral("转塘街道");
    sender.Address = QStringLiteral("象山路一百八十八号创意园区东门三号楼五层");
    return sender;
}

bool DetailPanelFixture::WriteSender(const QString &path)
{
    return trade::WriteSenderInfo(path, Sender(), {{1, 2, 3, 4}});
}

} // namespace test
} // namespace Zentrova
