#pragma once

#include <QEvent>
#include <QObject>

namespace Zentrova {
namespace test {

// Counts the events of one type that the widget it filters gets, to tell
// whether that widget repainted or was told of a change by itself.
class EventCounter : public QObject
{
public:
    explicit EventCounter(QEvent::Type type) : m_type(type) {}

    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++count;
        return false;
    }

private:
    const QEvent::Type m_type;
};

} // namespace test
} // namespace Zentrova
