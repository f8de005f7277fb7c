#pragma once

#include "support/FakeMultipartPart.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace test {

// One signed form request as a fake API server decoded it.
struct FakeApiCall
{
    // The path it was posted to ("/zvserverurl" under FakeNetworkEnvironment).
    QString path;
    // The form body exactly as sent.
    QByteArray body;
    // The form keys (multipart: the names of the text parts) in the order they were sent.
    QList<QByteArray> keys;
    // Decoded values by key (percent-decoding, '+' as space, as a servlet reads them).
    QMap<QByteArray, QByteArray> params;
    // The parameter JSON as text: decoded, and decrypted for encrypted methods.
    QByteArray paramJson;
    // The parts with a file name of a multipart call, in the order sent.
    QList<FakeMultipartPart> files;
    // The request's "Accept-Encoding" header; empty when absent.
    QByteArray acceptEncoding;
    // Whether "sign" matched the signature the server computed.
    bool signatureValid = false;

    QByteArray Method() const;
    QByteArray Timestamp() const;
    QByteArray Param(const QByteArray &key) const;
    // The parameter JSON read by Qt's JSON reader (invalid when it is no JSON object).
    QVariantMap ParamJsonObject() const;
};

} // namespace test
} // namespace Zentrova
