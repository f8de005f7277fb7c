#include "TradePlugin/commands/ExportPasswordSend.h"

#include "TradePlugin/request/SendShortMessaegRequest.h"

#include <QRandomGenerator>

namespace Zentrova {
namespace trade {

ExportPasswordSend::ExportPasswordSend(QObject *parent)
    : QObject(parent)
{
}

ExportPasswordSend::~ExportPasswordSend() = default;

// The request is made at the first use, with the user record of then.
void ExportPasswordSend::Start()
{
    if (!m_request) {
        m_request.reset(new SendShortMessaegRequest);
        connect(m_request.data(), &SendShortMessaegRequest::SendShortMessageFinished, this,
                [this](const QString &err) { emit Finished(IdentityNumber(), err); });
    }
    m_sends = (m_sends + 1) % 10000;
    m_request->SetParam(NewPassword(), IdentityNumber());
    m_request->StartRequest();
}

QString ExportPasswordSend::IdentityNumber() const
{
    return m_sends ? QStringLiteral("%1").arg(m_sends, 4, 10, QLatin1Char('0')) : QString();
}

// The system's generator: the password guards the exported orders.
QString ExportPasswordSend::NewPassword()
{
    return QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0'));
}

} // namespace trade
} // namespace Zentrova
