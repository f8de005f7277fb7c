#pragma once

#include "base/LineLog.h"

#include <QString>

namespace Zentrova {
namespace archive {

// What an archive operation is handed from above this layer: the engine
// library's path (config/archive.ini's, read by the caller) and the log its
// lines go to.
struct EngineSetup
{
    QString libraryPath;
    const base::LineLog *log;
};

} // namespace archive
} // namespace Zentrova
