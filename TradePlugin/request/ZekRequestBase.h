#pragma once

#include "common/network/request/ZekRequestImpl.h"

#include <QMap>
#include <QString>
#include <QVariant>

#include <initializer_list>

namespace Zentrova {
namespace trade {

// Every request of the order plug-in. Token, key and user type come from the
// plug-in's own user record (UserInfo) when the request is made, the signing
// secret from it when the request is signed; never from Hubnest.
class ZekRequestBase : public network::request::ZekRequestImpl
{
    Q_OBJECT

public:
    explicit ZekRequestBase(QObject *parent = nullptr);

    // The merchant model of the record at construction; -1 without one.
    int GetUserType() const;
    QByteArray Sign(const ParamMap &params) const override;

    // Parameter JSON of key and value texts, keys in ascending order, every
    // value a JSON string.
    static QByteArray KeyMapJson(const QMap<QString, QString> &values);
    // Milliseconds since 1970 off the clock, but strictly rising within the
    // process: two orders sent in one millisecond never share a trade number.
    static qint64 NextTradeNumber();

protected:
    // The member at path below the top of a parsed reply; invalid when a
    // step is missing.
    static QVariant ValueAt(const QVariant &json, std::initializer_list<const char *> path);

private:
    int m_userType = -1;
};

} // namespace trade
} // namespace Zentrova
