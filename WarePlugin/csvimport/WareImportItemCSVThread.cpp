/*
 * Limits the shared import thread to the two kinds stored locally and passes on two more importer
 * signals, one carrying a stored record and one a progress value.
 */
#include "WarePlugin/csvimport/WareImportItemCSVThread.h"

#include "WarePlugin/Database/entity/WareMetaTypes.h"
#include "WarePlugin/csvimport/CSVImportType.h"
#include "WarePlugin/csvimport/WareCSVImportImpl.h"

namespace Zentrova {
namespace ware {

// The stored records cross from the worker to the GUI thread.
WareImportItemCSVThread::WareImportItemCSVThread(QObject *parent)
    : WareImportCSVThread(parent)
{
    // Queued signals can carry only registered types, so this is done before any importer is
    // connected.
    entity::RegisterWareMetaTypes();
}

bool WareImportItemCSVThread::IsKindOfThread(int kind) const
{
    return kind == CSV_IMPORT_ITEMS || kind == CSV_IMPORT_TAOBAO_ITEMS;
}

QString WareImportItemCSVThread::KindWord() const
{
    return tr("商品");
}

void WareImportItemCSVThread::ConnectImporter()
{
    // The base connections are still needed; this override adds to them when InitImporter makes
    // the importer.
    WareImportCSVThread::ConnectImporter();
    WareCSVImportImpl *importer = m_importer.data();
    connect(importer, &WareCSVImportImpl::OneWareImportFinishedSignal, this,
            &WareImportItemCSVThread::OneWareImportFinishedSignal);
    connect(importer, &WareCSVImportImpl::CurrentImportWareSignal, this,
            &WareImportItemCSVThread::CurrentImportWareSignal);
}

} // namespace ware
} // namespace Zentrova
