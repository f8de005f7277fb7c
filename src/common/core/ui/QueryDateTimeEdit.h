#pragma once

#include <QDate>
#include <QDateTimeEdit>

namespace Zentrova {
namespace core {
namespace ui {

// A date-time field of a query form: it holds a value from the start but
// shows nothing until the user picks a day, and it never goes past the
// server's clock. Values are the server's wall-clock time, carried with the
// UTC spec so that Qt shows them as they are, without a zone shift.
class QueryDateTimeEdit : public QDateTimeEdit
{
    Q_OBJECT

public:
    explicit QueryDateTimeEdit(QWidget *parent = nullptr);

    // Latest value = the server time; value = the server time moved by the
    // months, then by the days.
    void SetDateRange(qint16 months, qint16 days);

    // True until a day is picked; an owner may blank the field again.
    bool IsBlank() const { return m_bBlank; }
    void SetBlank(bool blank);

public slots:
    void showDateTimeEdit(const QDate &date);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static QDateTime WallClock(const QDateTime &time);

    bool m_bBlank = true;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
