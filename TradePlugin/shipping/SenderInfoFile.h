#pragma once

#include "TradePlugin/shipping/SENDER_INFO.h"

#include <array>

namespace Zentrova {
namespace trade {

// The user's senderInfo.ini (GetSenderInfoIniPath): every reader of the
// sender reads it here, and the address editor writes it here.

// The province, city, county and town ids the file keeps beside the names;
// -1 for a name that was not in its list.
typedef std::array<int, 4> SenderRegionIds;

// Each member as the text of its key, not trimmed; all empty when path is
// empty or the file is missing or empty.
SENDER_INFO ReadSenderInfo(const QString &path);
// The four fields the address editor requires are set (after trimming).
bool IsSenderSet(const SENDER_INFO &sender);
// Writes the fourteen keys in the file's order (names and ids interleaved),
// keeping every other key of the file; false when the file did not take it.
bool WriteSenderInfo(const QString &path, const SENDER_INFO &sender, const SenderRegionIds &ids);

} // namespace trade
} // namespace Zentrova
