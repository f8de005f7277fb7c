#pragma once

#include <QString>

namespace Zentrova {
namespace core {
namespace ui {

// Forms built in code give their widgets and layouts the object names a
// designer form would, so that tests and style sheets find each one.
template <typename T>
T *Named(T *object, const QString &name)
{
    object->setObjectName(name);
    return object;
}

} // namespace ui
} // namespace core
} // namespace Zentrova
