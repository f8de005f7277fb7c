#pragma once

#include <QString>

class QObject;

namespace Zentrova {
namespace trade {

// The "导入模板" entry's package: a template package written by the export,
// unpacked over the user's "Templates" and "InvoiceTemplates" folders.
// Nothing else of a package is unpacked, so that no package replaces the
// order database or trade.ini beside those folders.
class TemplatePackImport
{
public:
    enum Check { Ready, NoPath, Missing, Empty };

    // The file dialog's choice: only a name ending in ".zip", in that case.
    static bool IsPackageName(const QString &path);
    static Check CheckPackage(const QString &path);
    // The error box's text of a check that is not Ready.
    static QString CheckText(Check check);
    static QString BadNameText();
    // Unpacks the package into the user's plug-in folder, progress on bar
    // (slots setRange(int, int) and setValue(int); may be null). A success
    // remembers the package's path for the next import or export and has
    // the slip templates read again.
    static bool Import(const QString &packagePath, const QString &uid, QObject *bar);
    static QString ResultText(bool imported);
};

} // namespace trade
} // namespace Zentrova
