#pragma once

#include <QString>

namespace Zentrova {
namespace ware {

// The empty import templates of the CSV kinds, written to a path the merchant
// chose. Both report whether the file was written, so that success is only
// announced for a file that exists. Until the CSV import arrives they write
// nothing and answer false.
bool SaveItemsImportTemplate(const QString &path, int kind);
bool SaveImportTemplate(const QString &path, int kind);

} // namespace ware
} // namespace Zentrova
