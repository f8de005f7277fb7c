#pragma once

#include <QObject>
#include <QScopedPointer>
#include <QString>

namespace Zentrova {
namespace trade {

class SendShortMessaegRequest;

// Sends an export's password and identity number to the merchant by short
// message, and again on request with the same pair. A reply dies with this
// object, so it never reaches a closed window.
class OrderExportMessage : public QObject
{
    Q_OBJECT

public:
    explicit OrderExportMessage(QObject *parent = nullptr);
    ~OrderExportMessage() override;

    void Send(const QString &password, const QString &identityNumber);
    // Nothing before the first Send.
    void Resend();

signals:
    // Empty err: the message went out.
    void Finished(const QString &err);

private:
    QScopedPointer<SendShortMessaegRequest> m_request;
};

} // namespace trade
} // namespace Zentrova
