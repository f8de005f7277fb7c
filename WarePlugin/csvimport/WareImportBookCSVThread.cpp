/*
 * Limits the shared import thread to the book, audio-video and online update kinds and supplies
 * the word for each in error texts. SetImportParam makes the importer if there is none yet, so the
 * kind must be set before it.
 */
#include "WarePlugin/csvimport/WareImportBookCSVThread.h"

#include "WarePlugin/csvimport/CSVImportType.h"
#include "WarePlugin/csvimport/WareCSVImportImpl.h"

namespace Zentrova {
namespace ware {

WareImportBookCSVThread::WareImportBookCSVThread(QObject *parent)
    : WareImportCSVThread(parent)
{
}

void WareImportBookCSVThread::SetImportParam(const QVariant &value)
{
    // Without an importer for the kind the value is dropped.
    if (InitImporter())
        m_importer->SetImportParam(value);
}

bool WareImportBookCSVThread::IsKindOfThread(int kind) const
{
    // Relies on these kinds being consecutive: a value added between the two ends is accepted as
    // well.
    return kind >= CSV_IMPORT_BOOK && kind <= CSV_IMPORT_AUDIO_VIDEO_ATTRIBUTE;
}

QString WareImportBookCSVThread::KindWord() const
{
    switch (m_kind) {
    case CSV_IMPORT_BOOK:
        return tr("图书");
    case CSV_IMPORT_AUDIO_VIDEO:
        return tr("音像影视");
    case CSV_IMPORT_ITEM_NUMBER:
        return tr("货号");
    case CSV_IMPORT_STOCK:
        return tr("库存");
    case CSV_IMPORT_PRICE:
        return tr("SKU岚港价");
    case CSV_IMPORT_BOOK_ATTRIBUTE:
        return tr("批量修改图书规格参数");
    case CSV_IMPORT_AUDIO_VIDEO_ATTRIBUTE:
        return tr("批量修改音像规格参数");
    default:
        return QString();
    }
}

} // namespace ware
} // namespace Zentrova
