#pragma once

#include <QString>

namespace Zentrova {
namespace registry {

// The user's own small store of the client identifier and per-user flags: the
// native settings file "zeltroZentrova" in the user's configuration folder.
class UserRegistry
{
public:
    // Empty when nothing is stored, or when the stored value is no plain text.
    static QString Value(const QString &name);
    // False when the store could not be written.
    static bool SetValue(const QString &name, const QString &value);
};

} // namespace registry
} // namespace Zentrova
