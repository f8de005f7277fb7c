#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace mainframe {
namespace network {

// A message pull's reply as the push client acts on it: an error object, or
// the pulled list in "body" with the number of lists still waiting in "total".
struct PullReply
{
    enum Kind { Empty, NotJson, Error, Messages };

    static PullReply Read(const QByteArray &reply);

    Kind kind = Empty;
    // Error: the error object's "code" and "zh_desc".
    QString errorCode;
    QString errorText;
    // Messages: whether the reply has a "body", and its value (invalid when null).
    bool hasBody = false;
    QVariant body;
    int total = 0;
};

} // namespace network
} // namespace mainframe
} // namespace Zentrova
