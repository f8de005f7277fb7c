#pragma once

#include "common/core/ui/FramelessDialogBase.h"
#include "common/core/ui/SkinHost.h"

#include <QCoreApplication>

#include <new>

namespace Zentrova {
namespace core {
namespace ui {

// Translucent sister of BaseDialog<T>: a full background image with shadow,
// a wider transparent margin and a 3-pixel resize band. Building one
// re-applies the application's skin.
template <typename T>
class TransBaseDialog : public FramelessDialogBase
{
public:
    explicit TransBaseDialog(QWidget *parent = nullptr)
        : FramelessDialogBase(parent, Variant::Translucent)
    {
        InitUi(new (std::nothrow) T(this));
        if (auto *host = dynamic_cast<SkinHost *>(QCoreApplication::instance()))
            host->LoadSkin(QStringLiteral("default"));
        update();
    }

    T *Content() const { return static_cast<T *>(ContentWidget()); }
};

} // namespace ui
} // namespace core
} // namespace Zentrova
