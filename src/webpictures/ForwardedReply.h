#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QPointer>

namespace Zentrova {
namespace webpictures {

// A reply that stands between a page and the reply of the network access,
// so that what reaches the page can be judged first. It takes the inner
// reply's headers and attributes as they come.
class ForwardedReply : public QNetworkReply
{
    Q_OBJECT

public:
    // inner: deleted with this one.
    explicit ForwardedReply(QNetworkReply *inner, QObject *parent = nullptr);
    ~ForwardedReply() override;

    void abort() override;
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override;
    // Whether this reply, not the inner one, ended the load.
    bool Refused() const { return m_refused; }

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    // Whether the body is kept from the page for now: a picture's or a
    // font's until it came whole and was judged.
    virtual bool Held() const { return !isFinished(); }
    // The page reads its status, type and a redirection from here.
    void TakeMetaData();
    // Ends the reply with a refusal the page shows as a failed load.
    void EndRefused(const QString &text);
    // Ends the reply as the inner one ended.
    void EndAsInner();
    // Ends a picture that came whole into m_buffer: the page gets the gate's
    // plain PNG copy with that copy's type and length, never the bytes from
    // outside, or a refusal. The headers go out only then, as the page keeps
    // the first it sees.
    void EndPicture();
    // Ends with m_buffer as the whole body, its headers going out first.
    void EndWhole();

    QPointer<QNetworkReply> m_inner;
    QByteArray m_buffer;

private:
    bool m_refused = false;
};

} // namespace webpictures
} // namespace Zentrova
