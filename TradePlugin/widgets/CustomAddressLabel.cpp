/*
 * Keeps a full text apart from the label's shown one and pops it up as a tool tip when it is long
 * enough.
 */
#include "TradePlugin/widgets/CustomAddressLabel.h"

#include <QHelpEvent>
#include <QToolTip>

namespace {

const int kTwoLineLength = 50;

} // namespace

CustomAddressLabel::CustomAddressLabel(QWidget *parent)
    : QLabel(parent)
{
}

void CustomAddressLabel::SetFullText(const QString &text)
{
    m_fullText = text;
}

QString CustomAddressLabel::ToolTipText() const
{
    const int length = m_fullText.size();
    if (length < kTwoLineLength)
        return QString();
    // The half is rounded down: 51 characters give lines of 25 and 26.
    return m_fullText.left(length / 2) + QStringLiteral("\r\n") + m_fullText.mid(length / 2);
}

bool CustomAddressLabel::event(QEvent *e)
{
    const QString tip = e->type() == QEvent::ToolTip ? ToolTipText() : QString();
    if (!tip.isEmpty())
        QToolTip::showText(static_cast<QHelpEvent *>(e)->globalPos(), tip, this);
    return QLabel::event(e);
}
