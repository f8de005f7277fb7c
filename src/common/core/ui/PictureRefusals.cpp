#include "common/core/ui/PictureRefusals.h"

#include "common/core/ui/CheckedImageProvider.h"

namespace Zentrova {
namespace core {
namespace ui {

QString PictureRefusals::reason(const QUrl &source) const
{
    return CheckedImageProvider::Refusal(source);
}

} // namespace ui
} // namespace core
} // namespace Zentrova
