#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>

namespace Zentrova {
namespace network {
namespace request {

// What a successful login hands back. A failed login carries these initial
// values, which the receiver must not use.
struct LOGIN_RESPONSE
{
    // Server clock in seconds since 1970.
    quint32 timestamp = 0;
    QByteArray token;
    QByteArray appsecret;
    QByteArray appkey;
    qint64 venderId = 0;
    // Shop model code; 911 for a vender id of seven digits.
    qint32 model = -1;
    // Non-zero for a sub-account.
    qint32 subPin = 0;
    QString shopName;
    qint64 shopId = 0;
};

} // namespace request
} // namespace network
} // namespace Zentrova

Q_DECLARE_METATYPE(Zentrova::network::request::LOGIN_RESPONSE)
