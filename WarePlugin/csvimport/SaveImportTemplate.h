#pragma once

#include "WarePlugin/csvimport/WareCSVImportImpl.h"

#include <QString>

namespace Zentrova {
namespace ware {

// The empty import templates of the CSV kinds. Each reports whether the file
// was written and, when not, the importer's reason in errorText (empty when
// the kind has no template); the dialog that calls them tells the merchant.

// The template of an online kind (4 to 10); any other kind writes nothing.
// The attribute updates (9, 10) fetch theirs through download; a template
// that fails leaves no file where there was none.
bool WriteKindTemplate(const QString &path, QString &errorText, int kind,
                       const WareCSVImportImpl::TemplateDownload &download = {});
// The platform goods template (kind 1).
bool WriteItemsTemplate(const QString &path, QString &errorText);

// The goods list's template commands over the writers; an empty path writes nothing.
bool SaveItemsImportTemplate(const QString &path, QString &errorText);
bool SaveImportTemplate(const QString &path, int kind, QString &errorText,
                        const WareCSVImportImpl::TemplateDownload &download = {});
// What SaveImportTemplate's caller says after a written template.
QString ImportTemplateSavedText();

} // namespace ware
} // namespace Zentrova
