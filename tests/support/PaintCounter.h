#pragma once

#include <QEvent>
#include <QObject>

namespace Zentrova {
namespace test {

// Counts the paint events of the widget it filters, to tell whether that
// widget repainted by itself.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace test
} // namespace Zentrova
