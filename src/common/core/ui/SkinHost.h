#pragma once

#include <QString>

namespace Zentrova {
namespace core {
namespace ui {

// Implemented by the shell's application object. Dialogs of the shared library
// cannot name the shell's class, so they reach its skin loader through this.
class SkinHost
{
public:
    virtual ~SkinHost() = default;
    virtual void LoadSkin(const QString &skinName) = 0;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
