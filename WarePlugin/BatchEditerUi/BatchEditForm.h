#pragma once

#include <QLayout>
#include <QString>
#include <QWidget>

namespace Zentrova {
namespace ware {
namespace form {

// The batch-edit pages build their forms in code with the object names a
// designer form would give, so that tests and style sheets find each control.
template <typename T>
T *Named(QWidget *parent, const char *name)
{
    auto *widget = new T(parent);
    widget->setObjectName(QLatin1String(name));
    return widget;
}

template <typename T>
T *Named(QWidget *parent, const char *name, const QString &text)
{
    auto *widget = Named<T>(parent, name);
    widget->setText(text);
    return widget;
}

template <typename L>
L *NamedLayout(const char *name, int spacing, int margin)
{
    auto *layout = new L;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

} // namespace form
} // namespace ware
} // namespace Zentrova
