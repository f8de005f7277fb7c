/*
 * Checks a window's geometry by collecting its visible text widgets with the rectangles they show,
 * all in window coordinates. Overlaps are tested between pairs of these rectangles, cut-off
 * widgets by walking up the parents. A failure ends only the check it occurs in, so the first
 * finding is reported and the caller goes on.
 */
#include "support/LayoutChecks.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace Zentrova {
namespace test {

namespace {

// The part of widget's place in window that the scroll areas it lies in show.
QRect ShownPlace(QWidget *widget, QWidget *window)
{
    QRect place(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (QWidget *parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget()) {
        // Each scroll area on the way up cuts the place further, so a widget scrolled out of view
        // ends up with an empty one.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(parent))
            place &= QRect(area->viewport()->mapTo(window, QPoint(0, 0)), area->viewport()->size());
    }
    return place;
}

// The widgets whose text a person reads or types, with the places in window
// where they show.
QList<QPair<QWidget *, QRect>> TextWidgets(QWidget *window)
{
    QList<QPair<QWidget *, QRect>> found;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        const bool hasText = qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)
                             || qobject_cast<QComboBox *>(widget) || qobject_cast<QLineEdit *>(widget);
        const QRect place = hasText && widget->isVisible() ? ShownPlace(widget, window) : QRect();
        // An empty place marks a widget without text, hidden or scrolled away; none of these can
        // overlap anything on screen.
        if (!place.isEmpty())
            found.append({widget, place});
    }
    return found;
}

bool IsInside(QWidget *inner, QWidget *outer)
{
    return outer->isAncestorOf(inner);
}

bool ScrollsInside(QWidget *widget, QWidget *window)
{
    for (QWidget *parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea *>(parent))
            return true;
    }
    return false;
}

// The first parent up to window whose rectangle does not hold all of widget.
QWidget *ClippingParent(QWidget *widget, QWidget *window)
{
    for (QWidget *parent = widget->parentWidget(); parent; parent = parent->parentWidget()) {
        // The widget is compared with each parent in that parent's own coordinates, the window
        // included as the last.
        if (!parent->rect().contains(QRect(widget->mapTo(parent, QPoint(0, 0)), widget->size())))
            return parent;
        if (parent == window)
            break;
    }
    return nullptr;
}

} // namespace

void CheckNoOverlap(QWidget *window)
{
    const QList<QPair<QWidget *, QRect>> widgets = TextWidgets(window);
    for (int i = 0; i < widgets.size(); ++i) {
        for (int j = i + 1; j < widgets.size(); ++j) {
            QWidget *a = widgets.at(i).first;
            QWidget *b = widgets.at(j).first;
            // A widget lying within another covers it by design, like the line edit of an editable
            // combo box.
            if (IsInside(a, b) || IsInside(b, a))
                continue;
            // Rectangles that merely touch at their edges do not intersect and pass.
            QVERIFY2(!widgets.at(i).second.intersects(widgets.at(j).second),
                     qPrintable(a->objectName() + QStringLiteral(" / ") + b->objectName()));
        }
    }
}

void CheckInsideParents(QWidget *window)
{
    for (const auto &widget : TextWidgets(window)) {
        if (ScrollsInside(widget.first, window))
            continue;
        const QWidget *parent = ClippingParent(widget.first, window);
        // The message may be put together even when the check passes, so it has to cope with a
        // null parent.
        QVERIFY2(!parent, qPrintable(widget.first->objectName() + QStringLiteral(" past ")
                                     + (parent ? parent->metaObject()->className() : "")));
    }
}

} // namespace test
} // namespace Zentrova
