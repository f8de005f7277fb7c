#pragma once

#include "platform/sevenzip/EngineSetup.h"

namespace Zentrova {
namespace trade {

// The order plug-in's archives: the engine config/archive.ini names, lines
// to the "trade" log.
archive::EngineSetup TradeArchiveSetup();

} // namespace trade
} // namespace Zentrova
