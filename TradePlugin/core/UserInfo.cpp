#include "TradePlugin/core/UserInfo.h"

namespace Zentrova {
namespace trade {

UserInfo::UserInfo() = default;

UserInfo::~UserInfo() = default;

} // namespace trade
} // namespace Zentrova
