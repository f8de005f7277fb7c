#include "support/LayoutChecks.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace Zentrova {
namespace test {

namespace {

// The widgets whose text a person reads or types, with their places in window.
QList<QPair<QWidget *, QRect>> TextWidgets(QWidget *window)
{
    QList<QPair<QWidget *, QRect>> found;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const bool hasText = qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)
                             || qobject_cast<QComboBox *>(widget) || qobject_cast<QLineEdit *>(widget);
        if (hasText && widget->isVisible())
            found.append({widget, QRect(widget->mapTo(window, QPoint(0, 0)), widget->size())});
    }
    return found;
}

bool IsInside(QWidget *inner, QWidget *outer)
{
    return outer->isAncestorOf(inner);
}

} // namespace

void CheckNoOverlap(QWidget *window)
{
    const QList<QPair<QWidget *, QRect>> widgets = TextWidgets(window);
    for (int i = 0; i < widgets.size(); ++i) {
        for (int j = i + 1; j < widgets.size(); ++j) {
            QWidget *a = widgets.at(i).first;
            QWidget *b = widgets.at(j).first;
            if (IsInside(a, b) || IsInside(b, a))
                continue;
            QVERIFY2(!widgets.at(i).second.intersects(widgets.at(j).second),
                     qPrintable(a->objectName() + QStringLiteral(" / ") + b->objectName()));
        }
    }
}

} // namespace test
} // namespace Zentrova
