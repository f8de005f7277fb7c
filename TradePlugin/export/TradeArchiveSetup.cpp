/*
 * Supplies the engine path and log that the template export and import hand to the archive
 * functions.
 */
#include "TradePlugin/export/TradeArchiveSetup.h"

#include "common/network/config/ArchiveConfig.h"
#include "common/utils/ZLogLine.h"

namespace Zentrova {
namespace trade {

archive::EngineSetup TradeArchiveSetup()
{
    // Static, because the returned setup carries its address beyond this call.
    static const utils::ZLogLine<utils::loggers::kTrade> log;
    return {network::config::SevenZipEnginePath(), &log};
}

} // namespace trade
} // namespace Zentrova
