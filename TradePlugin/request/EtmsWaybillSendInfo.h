#pragma once

#include <QString>
#include <QtGlobal>

namespace Zentrova {
namespace trade {

// The shipping data of one parcel as the express service takes it back.
struct EtmsWaybillSendInfo
{
    QString deliveryId;
    QString salePlat;
    QString customerCode;
    QString orderId;
    QString senderName;
    QString senderAddress;
    QString senderMobile;
    QString receiveName;
    QString receiveAddress;
    QString receiveMobile;
    int packageCount = 0;
    float weight = 0;
    float vloumn = 0;
    // 1 when the express service collects the payment on delivery.
    qint16 collectionValue = 0;
    // In yuan, as the two amounts below.
    float collectionMoney = 0;
    bool guaranteeValue = false;
    float guaranteeValueAmount = 0;
};

} // namespace trade
} // namespace Zentrova
