#pragma once

#include "common/network/http/HTTP_RETURN_RESULT.h"
#include "common/network/http/HTTP_RETURN_STATE.h"

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>
#include <QPair>
#include <QVariant>

#include <boost/function.hpp>

namespace Zentrova {
namespace network {
namespace http {

// The kinds of exchange a task asks for; 3 is not used.
enum HttpTaskKind : qint32 {
    HTTP_KIND_GET = 0,
    HTTP_KIND_POST = 1,
    HTTP_KIND_DOWNLOAD = 2,
    HTTP_KIND_KEEPALIVE = 4,
};

// A callable whose target returns a value is accepted; the value is dropped.
typedef boost::function<void(HTTP_RETURN_STATE, const HTTP_RETURN_RESULT &)> HttpResultCallback;
// (percent, total); the total is always 100.
typedef boost::function<void(int, int)> HttpProgressCallback;
// Complete newline-terminated records of a keep-alive stream.
typedef boost::function<void(const QByteArray &)> HttpRecvCallback;

typedef QList<QPair<QNetworkRequest::KnownHeaders, QVariant>> HttpHeaderList;

} // namespace http
} // namespace network
} // namespace Zentrova
