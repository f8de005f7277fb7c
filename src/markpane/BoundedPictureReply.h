#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QPointer>

namespace Zentrova {
namespace network {
namespace http {
class BoundedReply;
} // namespace http
} // namespace network

namespace markpane {

// A description's picture as its page receives it: the body of a reply
// asked for as it is (left to itself, Qt asks for gzip and inflates it
// without a limit), refused past the limit of every other picture of the
// program, with its headers as the server sent them. The page gets the body
// only once it came whole and its header declared a size the picture gate
// lets through; a refused picture ends in an error, which the page shows as
// a broken picture.
class BoundedPictureReply : public QNetworkReply
{
    Q_OBJECT

public:
    // inner: the reply for the picture (from the web, a data: address or a
    // file), deleted with this one.
    explicit BoundedPictureReply(QNetworkReply *inner, QObject *parent = nullptr);
    ~BoundedPictureReply() override;

    void abort() override;
    qint64 bytesAvailable() const override;
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;

private:
    bool TakePiece(const QByteArray &piece);
    void OnMetaData();
    void OnFinished();
    bool PassesGate();

    QPointer<QNetworkReply> m_inner;
    network::http::BoundedReply *m_bound = nullptr;
    QByteArray m_buffer;
};

} // namespace markpane
} // namespace Zentrova
