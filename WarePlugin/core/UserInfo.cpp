#include "WarePlugin/core/UserInfo.h"

namespace Zentrova {
namespace ware {

UserInfo::UserInfo() = default;

UserInfo::~UserInfo() = default;

} // namespace ware
} // namespace Zentrova
