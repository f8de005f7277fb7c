/*
 * Runs an exporter in a worker thread and relays its signals. The kind is set first, then the
 * exporter is made by CreateExporter, SetColumns or Init, and the columns, file and goods are
 * handed over. Start passes the goods on and resets the flags before the thread begins, and run
 * does nothing but call Export.
 */
#include "WarePlugin/csvexport/WareExportItemCSVThread.h"

#include "WarePlugin/csvexport/WareCSVBookAVdioExport.h"
#include "WarePlugin/csvexport/WareCSVSkuExport.h"
#include "WarePlugin/csvexport/WareExportKind.h"

namespace Zentrova {
namespace ware {

namespace {

// The exporter gets no parent, since the caller's shared pointer owns it. An unknown kind gives
// null, which CreateExporter reports as false.
WareCSVExportImpl *NewExporter(int kind)
{
    switch (kind) {
    case kExportGoods:
        return new WareCSVCommodityExport(kind);
    case kExportSkus:
        return new WareCSVSkuExport(kind);
    case kExportBooks:
    case kExportAudioVideo:
        return new WareCSVBookAVdioExport(kind);
    default:
        return nullptr;
    }
}

} // namespace

WareExportItemCSVThread::WareExportItemCSVThread(QObject *parent)
    : QThread(parent)
{
}

// Quitting the event loop would not end the export, which runs without one.
WareExportItemCSVThread::~WareExportItemCSVThread()
{
    // Stop comes first, or wait would last for the rest of the goods list. The wait is needed
    // because a QThread must not be destroyed while it runs.
    Stop();
    wait();
}

void WareExportItemCSVThread::SetKind(int kind)
{
    // Columns and file name are lost with the old exporter and have to be set again; the goods
    // list is kept in m_wares.
    if (m_exporter && m_kind != kind)
        m_exporter.reset();
    m_kind = kind;
}

bool WareExportItemCSVThread::CreateExporter()
{
    // Returning here also keeps the signals from being connected twice, which would deliver them
    // twice.
    if (m_exporter)
        return true;
    m_exporter.reset(NewExporter(m_kind));
    if (!m_exporter)
        return false;
    // The exporter emits in the worker while this object belongs to the thread that made it, so
    // the automatic connections queue the signals.
    connect(m_exporter.data(), &WareCSVExportImpl::ExportCSVStopSignal, this, &WareExportItemCSVThread::ExportCSVStopSignal);
    connect(m_exporter.data(), &WareCSVExportImpl::ExportWareStatusSignal, this,
            &WareExportItemCSVThread::ExportWareStatusSignal);
    connect(m_exporter.data(), &WareCSVExportImpl::ExportCSVLogFileSignal, this,
            &WareExportItemCSVThread::ExportCSVLogFileSignal);
    connect(m_exporter.data(), &WareCSVExportImpl::OneWareExportFinishedSignal, this,
            &WareExportItemCSVThread::OneWareExportFinishedSignal);
    connect(m_exporter.data(), &WareCSVExportImpl::DotLogDataSignal, this, &WareExportItemCSVThread::DotLogDataSignal);
    return true;
}

bool WareExportItemCSVThread::Init(const QString &fileName, QString &error)
{
    error.clear();
    if (!CreateExporter()) {
        error = tr("商品CSV导出：初始化失败，内存不足！");
        return false;
    }
    if (!fileName.isEmpty() && m_exporter->EnsureWriter())
        m_exporter->SetFileName(fileName);
    if (m_exporter->CheckFile(QIODevice::WriteOnly))
        return true;
    error = tr("商品CSV导出：%1").arg(m_exporter->GetError());
    return false;
}

bool WareExportItemCSVThread::SetColumns(const QStringList &fields)
{
    if (!CreateExporter())
        return false;
    m_exporter->SetColumns(fields);
    return true;
}

bool WareExportItemCSVThread::SetWares(const QStringList &clientIds)
{
    m_wares = clientIds;
    return !m_wares.isEmpty();
}

bool WareExportItemCSVThread::Start()
{
    if (!m_exporter)
        return false;
    m_exporter->SetWares(m_wares);
    // Has to precede start: done in the worker, it could wipe out a Stop that came right after
    // Start.
    m_exporter->ResetRunState();
    start();
    return true;
}

void WareExportItemCSVThread::Stop()
{
    if (m_exporter)
        m_exporter->Stop();
}

bool WareExportItemCSVThread::IsFinished()
{
    return !m_exporter || m_exporter->IsFinished();
}

QString WareExportItemCSVThread::GetError() const
{
    return m_exporter ? m_exporter->GetError() : QString();
}

void WareExportItemCSVThread::run()
{
    if (m_exporter)
        m_exporter->Export();
}

} // namespace ware
} // namespace Zentrova
