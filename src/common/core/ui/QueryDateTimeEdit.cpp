/*
 * Keeps a date-time field on the server's wall clock and leaves its text unpainted while it is
 * blank. The value is set and readable even then, as blankness only swallows the line edit's paint
 * events. Both ways of setting a day read the server time afresh and move the maximum first, since
 * the edit clamps values to its range.
 */
#include "common/core/ui/QueryDateTimeEdit.h"

#include "common/utils/HubnestHelp.h"

#include <QCalendarWidget>
#include <QEvent>
#include <QLineEdit>

namespace Zentrova {
namespace core {
namespace ui {

QueryDateTimeEdit::QueryDateTimeEdit(QWidget *parent)
    : QDateTimeEdit(parent)
{
    setTimeSpec(Qt::UTC);
    setMinimumDateTime(QDateTime(QDate(2004, 1, 1), QTime(0, 0), Qt::UTC));
    setDateTime(WallClock(QDateTime::currentDateTime()));
    lineEdit()->installEventFilter(this);
}

void QueryDateTimeEdit::SetDateRange(qint16 months, qint16 days)
{
    const QDateTime server = WallClock(utils::HubnestHelp::Instance()->GetServerTime());
    setMaximumDateTime(server);
    // Months go first: 31 March moved by -1 and 1 becomes the last day of February, then 1 March.
    setDateTime(server.addMonths(months).addDays(days));
    if (calendarPopup() && calendarWidget())
        connect(calendarWidget(), &QCalendarWidget::clicked, this, &QueryDateTimeEdit::showDateTimeEdit,
                Qt::UniqueConnection);
}

void QueryDateTimeEdit::SetBlank(bool blank)
{
    m_bBlank = blank;
    lineEdit()->update();
}

// A later day than the server's is held back to the maximum by the edit.
void QueryDateTimeEdit::showDateTimeEdit(const QDate &date)
{
    const QDateTime server = WallClock(utils::HubnestHelp::Instance()->GetServerTime());
    setMaximumDateTime(server);
    setDateTime(QDateTime(date, server.time(), Qt::UTC));
    SetBlank(false);
}

bool QueryDateTimeEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (m_bBlank && watched == lineEdit() && event->type() == QEvent::Paint)
        return true;
    return QDateTimeEdit::eventFilter(watched, event);
}

QDateTime QueryDateTimeEdit::WallClock(const QDateTime &time)
{
    // Relabels without converting: 14:30 local time becomes 14:30 UTC.
    return QDateTime(time.date(), time.time(), Qt::UTC);
}

} // namespace ui
} // namespace core
} // namespace Zentrova
