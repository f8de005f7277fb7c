#pragma once

#include <QByteArray>
#include <QtGlobal>

class QNetworkAccessManager;
class QNetworkReply;
class QNetworkRequest;

// The references' exchanges, bounded as every reply of ours is: Qt keeps at
// most a read buffer of the body, and the body is taken as it comes.

// Says the read buffer size of BoundedReply, now and once the reply has
// started: a posted reply only hears it then.
void BoundReadBuffer(QNetworkReply *reply);

// Posts body and waits for the whole reply; empty when it failed or went
// past limit, where it is aborted at once.
QByteArray BarePost(QNetworkAccessManager &manager, const QNetworkRequest &request, const QByteArray &body,
                    qint64 limit);
