#include "TradePlugin/widgets/CustomReceiverInfo.h"

namespace Zentrova {
namespace trade {

CustomReceiverInfo::CustomReceiverInfo(QWidget *parent)
    : QLineEdit(parent)
{
}

void CustomReceiverInfo::SetFullText(const QString &text)
{
    m_fullText = text;
}

void CustomReceiverInfo::focusInEvent(QFocusEvent *event)
{
    setText(m_fullText);
    QLineEdit::focusInEvent(event);
}

// Masking the number again is the owner's, in its slot.
void CustomReceiverInfo::focusOutEvent(QFocusEvent *event)
{
    if (text() != m_fullText) {
        emit saveReceiverTelephone();
        m_fullText = text();
    }
    QLineEdit::focusOutEvent(event);
}

} // namespace trade
} // namespace Zentrova
