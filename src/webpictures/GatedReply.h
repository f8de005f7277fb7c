#pragma once

#include "webpictures/ForwardedReply.h"

#include <QByteArray>

namespace Zentrova {
namespace webpictures {

// A reply for a page that loads what its server gives: a page asks for a
// picture as for anything else, so what a body is tells its first bytes
// (the web engine picks a decoder by them) or its type. A picture comes
// whole, within the limit of the program's other pictures, and only when
// the picture gate lets it through; anything else streams on as it comes,
// within the limit of a page's part, carrying the picture policy for a
// document made of it.
class GatedReply : public ForwardedReply
{
    Q_OBJECT

public:
    explicit GatedReply(QNetworkReply *inner, QObject *parent = nullptr);

    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    enum Kind { Undecided, Other, Picture };

    void OnMetaData();
    void OnReadyRead();
    void OnFinished();
    void Decide();
    void EndPicture();

    Kind m_kind = Undecided;
    QByteArray m_buffer;
    qint64 m_received = 0;
};

} // namespace webpictures
} // namespace Zentrova
