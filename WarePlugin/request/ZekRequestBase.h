#pragma once

#include "common/network/request/ZekRequestImpl.h"

#include <QPair>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace network {
namespace request {
class JsonObjectText;
}
} // namespace network

namespace ware {

// Every goods request: credentials, user type and signing secret come from the
// plug-in's own user record (UserInfo), never from Hubnest. Token, key and user
// type are taken at construction; the secret when the request is signed.
class ZekRequestBase : public network::request::ZekRequestImpl
{
    Q_OBJECT

public:
    // Merchant models the goods requests tell apart.
    enum UserType { QSA = 0, QSF = 1, QSB = 2, QSAL = 5, QSA_ABROAD = 911, NoUser = -1 };

    explicit ZekRequestBase(QObject *parent = nullptr);

    int GetUserType() const;
    QByteArray Sign(const ParamMap &params) const override;
    // The signature with the plug-in's application secret, for every request
    // of the goods plug-in.
    static QByteArray PluginSign(const ParamMap &params);

    // The blocking run that sends the signed parameters and one picture as a
    // multipart body. file: the form field name and the picture's path, which
    // must be a file of the current user's pictures folder.
    bool StartSyncRequestByMultiPart(const QPair<QString, QString> &file, int timeOutMs);
    // The same over an exchange object of the calling thread, which a series
    // of requests shares.
    bool StartSyncRequestByMultiPart(const QPair<QString, QString> &file, int timeOutMs,
                                     network::http::SyncHttpRequest &exchange);

protected:
    // The reply check, then the member name of the reply into answer.
    bool CheckAnswer(const network::http::HTTP_RETURN_RESULT &result, const QString &name, QVariant &json,
                     QVariant &answer);
    // The "code" of the reply's error object; 0 without one.
    static qint64 ErrorCodeOf(const QVariant &json);
    // A member in the all-strings shape of the goods parameters, escaped.
    static void AddText(network::request::JsonObjectText &json, const QString &key, const QString &value);
    static void AddNumber(network::request::JsonObjectText &json, const QString &key, qint64 value);
    static QByteArray BoolText(bool value);
    // The attribute value of a property image; the ware's main pictures
    // belong to none and are sent as ten zeros.
    static QString AttributeValueText(qint64 attributeValueId);

    int m_userType = NoUser;
};

} // namespace ware
} // namespace Zentrova
