/*
 * Writes empty import templates through the importer that belongs to each kind. The outer
 * functions refuse an empty path or a kind out of range, and the writing itself happens in
 * WriteTemplateOfKind. errorText is cleared on every way in, so an empty text after false means
 * that no reason was given.
 */
#include "WarePlugin/csvimport/SaveImportTemplate.h"

#include "WarePlugin/csvimport/CSVImportType.h"
#include "WarePlugin/csvimport/CSVImporterFactory.h"
#include "WarePlugin/csvimport/WareCSVImportImpl.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QScopedPointer>

namespace Zentrova {
namespace ware {

namespace {

// The trial open makes the file, then the kind writes its template into it;
// a file made for a template that failed is taken away again.
bool WriteTemplateOfKind(const QString &path, QString &errorText, int kind,
                         const WareCSVImportImpl::TemplateDownload &download = {})
{
    errorText.clear();
    QScopedPointer<WareCSVImportImpl> importer(CSVImporterFactory::Create(kind));
    if (!importer)
        return false;
    importer->SetFilePath(path);
    importer->SetTemplateDownload(download);
    // Has to be read before CheckFile, whose open for writing creates the file; read later, it
    // would hide that the file is new, and a failed template would stay behind.
    const bool existed = QFileInfo::exists(path);
    if (importer->CheckFile(QIODevice::WriteOnly) && importer->SaveTemplate())
        return true;
    errorText = importer->GetLastError();
    if (!existed)
        QFile::remove(path);
    return false;
}

} // namespace

bool WriteKindTemplate(const QString &path, QString &errorText, int kind,
                       const WareCSVImportImpl::TemplateDownload &download)
{
    // The range test relies on the online kinds being numbered without gaps; kind 1 goes through
    // WriteItemsTemplate instead.
    if (kind < CSV_IMPORT_BOOK || kind > CSV_IMPORT_AUDIO_VIDEO_ATTRIBUTE) {
        errorText.clear();
        return false;
    }
    return WriteTemplateOfKind(path, errorText, kind, download);
}

bool WriteItemsTemplate(const QString &path, QString &errorText)
{
    return WriteTemplateOfKind(path, errorText, CSV_IMPORT_ITEMS);
}

bool SaveItemsImportTemplate(const QString &path, QString &errorText)
{
    errorText.clear();
    return !path.isEmpty() && WriteItemsTemplate(path, errorText);
}

bool SaveImportTemplate(const QString &path, int kind, QString &errorText,
                        const WareCSVImportImpl::TemplateDownload &download)
{
    // An empty path skips the writer and its clearing, so an old reason has to be cleared here.
    errorText.clear();
    return !path.isEmpty() && WriteKindTemplate(path, errorText, kind, download);
}

QString ImportTemplateSavedText()
{
    return QCoreApplication::translate("SaveImportTemplate", "恭喜：保存成功！");
}

} // namespace ware
} // namespace Zentrova
