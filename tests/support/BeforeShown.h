#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

#include <functional>

namespace Zentrova {
namespace test {

// Calls act on every T shown while this object lives, before the T's own
// show event: a dialog a window makes for itself, and starts working when
// shown, gets a setting first.
template <typename T>
class BeforeShown : public QObject
{
public:
    explicit BeforeShown(const std::function<void(T *)> &act) : m_act(act)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (T *shown = qobject_cast<T *>(watched))
                m_act(shown);
        }
        return false;
    }

private:
    std::function<void(T *)> m_act;
};

} // namespace test
} // namespace Zentrova
