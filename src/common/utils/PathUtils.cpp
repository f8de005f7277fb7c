#include "common/utils/PathUtils.h"

namespace Zentrova {
namespace utils {

bool IsSinglePathComponent(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

} // namespace utils
} // namespace Zentrova
