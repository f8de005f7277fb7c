#pragma once

#include <QString>

namespace Zentrova {
namespace archive {
class CArchiveUpdateCallback;
}

namespace trade {

// The "导出模板" entry's package: the user's "Templates" and "InvoiceTemplates"
// folders, as they lie in the user's plug-in folder, in one archive.
class TemplatePackExport
{
public:
    enum Result { Done, NoTemplates, NoInvoiceTemplates, Failed };

    // Packs with the plug-in folder as the packer's working folder (the
    // process's own current folder stays, other threads resolve paths
    // against it); a packed archive's path is remembered for the next
    // template import or export. callback may be null.
    static Result Export(const QString &archivePath, const QString &uid, archive::CArchiveUpdateCallback *callback);
    // The text the progress window or the error box shows.
    static QString ResultText(Result result);
};

} // namespace trade
} // namespace Zentrova
