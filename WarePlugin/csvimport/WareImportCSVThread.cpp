/*
 * Carries a CSV import from the choice of a file to its end on a worker thread. SetImportType
 * comes first, SetFileName and CheckHeader test the file, and StartImport launches run(), which
 * stays in the importer's Import() until that returns. The importer is shared: StopImport and
 * IsImportFinished reach it from the caller's thread while the worker is using it.
 */
#include "WarePlugin/csvimport/WareImportCSVThread.h"

#include "WarePlugin/csvimport/CSVImporterFactory.h"
#include "WarePlugin/csvimport/WareCSVImportImpl.h"

namespace Zentrova {
namespace ware {

WareImportCSVThread::WareImportCSVThread(QObject *parent)
    : QThread(parent)
{
}

WareImportCSVThread::~WareImportCSVThread()
{
    wait();
    // Released only after the wait, because run() uses the importer until it returns.
    m_importer.reset();
}

void WareImportCSVThread::SetImportType(int kind)
{
    m_kind = kind;
}

bool WareImportCSVThread::InitImporter()
{
    // An importer once made is kept, so a later SetImportType does not replace it.
    if (m_importer)
        return true;
    if (!IsKindOfThread(m_kind))
        return false;
    m_importer.reset(CSVImporterFactory::Create(m_kind));
    if (!m_importer)
        return false;
    m_importer->setParent(this);
    ConnectImporter();
    return true;
}

void WareImportCSVThread::ConnectImporter()
{
    // This object belongs to the thread that created it, not to the one run() executes in, so
    // signals emitted during Import() are queued to the creating thread before they are passed on.
    WareCSVImportImpl *importer = m_importer.data();
    connect(importer, &WareCSVImportImpl::ImportCSVStopSignal, this, &WareImportCSVThread::ImportCSVStopSignal);
    connect(importer, &WareCSVImportImpl::ImportWareStatusSignal, this, &WareImportCSVThread::ImportWareStatusSignal);
    connect(importer, &WareCSVImportImpl::ImportCSVLogFileSignal, this, &WareImportCSVThread::ImportCSVLogFileSignal);
    connect(importer, &WareCSVImportImpl::DotLogDataSignal, this, &WareImportCSVThread::DotLogDataSignal);
}

QString WareImportCSVThread::InitFailedText() const
{
    return KindWord() + tr("CSV导入：初始化失败，内存不足！");
}

bool WareImportCSVThread::SetFileName(const QString &path, QString &error)
{
    error.clear();
    if (!InitImporter()) {
        error = InitFailedText();
        return false;
    }
    m_importer->SetFilePath(path);
    if (!m_importer->CheckFile(QIODevice::ReadOnly)) {
        error = KindWord() + tr("CSV导入：%1").arg(m_importer->GetLastError());
        return false;
    }
    return true;
}

bool WareImportCSVThread::CheckHeader(QString &error)
{
    error.clear();
    if (!InitImporter()) {
        error = InitFailedText();
        return false;
    }
    // Checked afresh, since the file can change on disk after it was chosen.
    if (!m_importer->CheckFile(QIODevice::ReadOnly)) {
        const QString reason = m_importer->GetLastError();
        error = tr("导入CSV失败") + (reason.isEmpty() ? QString() : tr("：%1").arg(reason));
        return false;
    }
    if (!m_importer->CheckImportFields()) {
        error = tr("导入%1CSV：导入字段无效，请确认！").arg(KindWord());
        return false;
    }
    return true;
}

qint64 WareImportCSVThread::GetRecordCount()
{
    return m_importer ? m_importer->GetRecordCount() : -1;
}

void WareImportCSVThread::StartImport()
{
    if (!m_importer)
        return;
    // Runs in the caller's thread before the worker exists, so its effects are in place when run()
    // calls Import().
    m_importer->BeginImport();
    start();
}

void WareImportCSVThread::StopImport()
{
    if (m_importer)
        m_importer->RequestStop();
}

bool WareImportCSVThread::IsImportFinished()
{
    // Having no importer counts as finished.
    return !m_importer || m_importer->IsImportFinished();
}

void WareImportCSVThread::run()
{
    if (m_importer)
        m_importer->Import();
}

} // namespace ware
} // namespace Zentrova
