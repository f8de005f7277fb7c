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
    // (slots setRange(int, int) and setValue(int); may be null). Packages of
    // templates weigh kilobytes: one listing more items or bytes than
    // templates take, or whose header declares more, is refused before
    // anything is decoded. The package is decoded in the decoder host; one
    // that takes more than the host's limits fails with LimitsText in
    // refusal (may be null). Runs in any thread.
    static bool Unpack(const QString &packagePath, const QString &pluginFolder, QObject *bar,
                       QString *refusal = nullptr);
    // After a success, in the thread of the settings and the slip store: the
    // package's path for the next import or export, the slip templates read
    // again.
    static void Remember(const QString &packagePath);
    static QString LimitsText();
    // The result's text, a failure's refusal after it when known.
    static QString ResultText(bool imported, const QString &refusal = QString());
};

} // namespace trade
} // namespace Zentrova
