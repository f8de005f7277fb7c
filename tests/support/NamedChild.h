#pragma once

#include <QAbstractButton>
#include <QTest>

namespace Zentrova {
namespace test {

// The child of parent with the object name name; a widget test cannot go on without it.
template <typename T>
T *NamedChild(const QObject &parent, const char *name)
{
    auto *child = parent.findChild<T *>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

template <typename T>
T *NamedChild(const QObject *parent, const char *name)
{
    return NamedChild<T>(*parent, name);
}

// A click on the left, where a check box or radio button has its box.
inline void ClickOnLeft(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(5, button->height() / 2));
}

} // namespace test
} // namespace Zentrova
