#pragma once

#include "common/core/ui/Named.h"

#include <QLayout>
#include <QString>
#include <QWidget>

namespace Zentrova {
namespace ware {
namespace form {

// A layout with the object name a designer form would give, its spacing and
// its margins.
template <typename L>
L *NamedLayout(const char *name, int spacing, int margin)
{
    auto *layout = core::ui::Named(new L, QLatin1String(name));
    layout->setSpacing(spacing);
    layout->setContentsMargins(margin, margin, margin, margin);
    return layout;
}

} // namespace form
} // namespace ware
} // namespace Zentrova
