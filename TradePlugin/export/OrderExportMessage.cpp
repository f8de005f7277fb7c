/*
 * Keeps one short-message request, created and connected on the first Send, so later sends don't
 * connect Finished twice. Resend starts that same request again without setting new parameters,
 * which repeats the last pair.
 */
#include "TradePlugin/export/OrderExportMessage.h"

#include "TradePlugin/request/SendShortMessaegRequest.h"

namespace Zentrova {
namespace trade {

OrderExportMessage::OrderExportMessage(QObject *parent)
    : QObject(parent)
{
}

OrderExportMessage::~OrderExportMessage() = default;

void OrderExportMessage::Send(const QString &password, const QString &identityNumber)
{
    if (!m_request) {
        m_request.reset(new SendShortMessaegRequest);
        connect(m_request.data(), &SendShortMessaegRequest::SendShortMessageFinished, this,
                &OrderExportMessage::Finished);
    }
    m_request->SetParam(password, identityNumber);
    m_request->StartRequest();
}

void OrderExportMessage::Resend()
{
    if (m_request)
        m_request->StartRequest();
}

} // namespace trade
} // namespace Zentrova
