#pragma once

#include <QString>

namespace Zentrova {
namespace ware {

// The usage record of an import the import dialogs send: the importer's
// class name and how many records it took up successfully.
void SendImportDotLog(const QString &importer, int successes);

} // namespace ware
} // namespace Zentrova
