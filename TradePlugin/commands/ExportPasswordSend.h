#pragma once

#include <QObject>
#include <QScopedPointer>
#include <QString>

namespace Zentrova {
namespace trade {

class SendShortMessaegRequest;

// The order window's "发送解压密码": a new six-digit password, sent to the
// merchant by short message under a four-digit identity number that counts
// the sends.
class ExportPasswordSend : public QObject
{
    Q_OBJECT

public:
    explicit ExportPasswordSend(QObject *parent = nullptr);
    ~ExportPasswordSend() override;

    // The answer comes later through Finished.
    void Start();
    // The identity number of the last send; empty before the first.
    QString IdentityNumber() const;
    // Six digits from the system's generator, leading zeros kept.
    static QString NewPassword();

signals:
    // An empty err: the message was sent.
    void Finished(const QString &identityNumber, const QString &err);

private:
    QScopedPointer<SendShortMessaegRequest> m_request;
    int m_sends = 0;
};

} // namespace trade
} // namespace Zentrova
