#pragma once

#include "common/core/ui/FramelessDialogBase.h"

#include <new>

namespace Zentrova {
namespace core {
namespace ui {

// Frameless dialog with the common title bar above a content widget T. T's
// constructor takes the parent only and sets its window flags (the title-bar
// buttons), window title and size range (fixed or resizable dialog).
template <typename T>
class BaseDialog : public FramelessDialogBase
{
public:
    explicit BaseDialog(QWidget *parent = nullptr)
        : FramelessDialogBase(parent, Variant::Plain)
    {
        InitUi(new (std::nothrow) T(this));
    }

    T *Content() const { return static_cast<T *>(ContentWidget()); }
};

} // namespace ui
} // namespace core
} // namespace Zentrova
