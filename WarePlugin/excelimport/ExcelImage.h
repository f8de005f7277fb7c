#pragma once

#include <QString>

namespace Zentrova {
namespace ware {

// The logo a workbook's picture cell gives a goods record: an http address
// as it stands; otherwise one plain file name in the folder beside the
// workbook named like it without its extension, whose real path lies inside
// the workbook's folder. That file, within the editor's 1 MiB and passed by
// the picture gate, is copied (the user's alone) into the current user's
// pictures folder under the MD5 digest of its content's hexadecimal text and
// the record's client id, and kept only when it is a picture of exactly
// 800 x 800 pixels. Empty when none of this holds.
QString ImportLogoFromCell(const QString &workbookPath, const QString &text, const QString &clientId);

} // namespace ware
} // namespace Zentrova
