/*
 * Sends one usage record under Ware, passing on the importer's name and its success count.
 */
#include "WarePlugin/csvimport/ImportDotLog.h"

#include "common/utils/DotLog.h"

namespace Zentrova {
namespace ware {

void SendImportDotLog(const QString &importer, int successes)
{
    utils::DotLog::Instance()->Send(QStringLiteral("Ware"), importer, successes, QString());
}

} // namespace ware
} // namespace Zentrova
