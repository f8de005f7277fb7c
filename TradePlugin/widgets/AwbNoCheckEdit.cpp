/*
 * Checks waybill numbers as they are typed. SetTemplateName sets or drops m_factory, and each text
 * change runs OnAwbNoChanged, which hides the icon or lets IsValid choose its picture.
 */
#include "TradePlugin/widgets/AwbNoCheckEdit.h"

#include "TradePlugin/core/AwbCreateFactory.h"

#include <QLabel>

namespace Zentrova {
namespace trade {

namespace {

const int kIconRoom = 20;
const int kIconSize = 16;
const int kIconTop = 4;

} // namespace

AwbNoCheckEdit::AwbNoCheckEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setTextMargins(0, 0, kIconRoom, 0);
    connect(this, &QLineEdit::textChanged, this, &AwbNoCheckEdit::OnAwbNoChanged);
}

AwbNoCheckEdit::~AwbNoCheckEdit() = default;

void AwbNoCheckEdit::SetTemplateName(const QString &templateName)
{
    // An empty name leaves m_factory null, which OnAwbNoChanged takes as nothing to check against.
    m_factory.reset();
    if (!templateName.isEmpty())
        m_factory.reset(new AwbCreateFactory(templateName));
    if (m_icon)
        m_icon->hide();
}

void AwbNoCheckEdit::OnAwbNoChanged(const QString &strAwbNo)
{
    if (!m_icon) {
        // Placed once: the edit's width when the first text came decides.
        m_icon = new QLabel(this);
        m_icon->setFixedSize(kIconSize, kIconSize);
        // In an edit 200 pixels wide the icon starts at 180 and ends at 196, inside the room the
        // text margin keeps free.
        m_icon->move(width() - kIconRoom, kIconTop);
        ShowIcon(QStringLiteral(":/images/success.png"));
    }
    if (strAwbNo.isEmpty() || !m_factory) {
        m_icon->hide();
        return;
    }
    ShowIcon(IsValid(strAwbNo) ? QStringLiteral(":/images/success.png") : QStringLiteral(":/images/delBtn_normal.png"));
}

// Needs m_factory set; OnAwbNoChanged returns before this call when it is null. "A1,B2," is
// checked as "A1", "B2" and an empty text.
bool AwbNoCheckEdit::IsValid(const QString &text) const
{
    // Every part counts, an empty one after a trailing "," too; the first
    // failure settles it.
    const QStringList parts = text.split(QLatin1Char(','));
    for (const QString &part : parts) {
        if (!m_factory->CheckValidity(part))
            return false;
    }
    return true;
}

void AwbNoCheckEdit::ShowIcon(const QString &path)
{
    m_icon->setPixmap(QPixmap(path));
    m_icon->show();
}

} // namespace trade
} // namespace Zentrova
