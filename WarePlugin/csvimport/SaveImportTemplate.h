#pragma once

#include <QString>

namespace Zentrova {
namespace ware {

// The empty import templates of the CSV kinds. Each reports whether the file
// was written and, when not, the importer's reason in errorText (empty when
// the kind has no template); the dialog that calls them tells the merchant.

// The template of an online kind (4 to 10); any other kind writes nothing.
bool WriteKindTemplate(const QString &path, QString &errorText, int kind);
// The platform goods template (kind 1).
bool WriteItemsTemplate(const QString &path, QString &errorText);

// The goods list's template commands over the writers; an empty path writes nothing.
bool SaveItemsImportTemplate(const QString &path, QString &errorText);
bool SaveImportTemplate(const QString &path, int kind, QString &errorText);
// What SaveImportTemplate's caller says after a written template.
QString ImportTemplateSavedText();

} // namespace ware
} // namespace Zentrova
