/*
 * Runs a package import in a worker thread, one at a time, and reports in this object's thread.
 * Start launches the worker, which calls Unpack and emits Unpacked; OnUnpacked then joins the
 * worker, keeps the refusal, calls Remember after a success and emits Finished.
 */
#include "TradePlugin/export/TemplatePackImportRun.h"

#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/export/TemplatePackImport.h"

#include <QThread>

namespace Zentrova {
namespace trade {

TemplatePackImportRun::TemplatePackImportRun(QObject *parent)
    : QObject(parent)
{
    // Queued, so OnUnpacked runs from the event loop of this object's thread, not in the worker
    // that emits the signal.
    connect(this, &TemplatePackImportRun::Unpacked, this, &TemplatePackImportRun::OnUnpacked, Qt::QueuedConnection);
}

TemplatePackImportRun::~TemplatePackImportRun()
{
    // The worker's function uses this object, which therefore has to stay until the thread has
    // ended.
    if (m_worker)
        m_worker->wait();
}

bool TemplatePackImportRun::Start(const QString &packagePath, const QString &uid, QObject *bar)
{
    if (m_running)
        return false;
    m_running = true;
    m_packagePath = packagePath;
    const QString pluginFolder = GetTradePluginPath(uid);
    m_worker.reset(QThread::create([this, packagePath, pluginFolder, bar] {
        QString refusal;
        const bool imported = TemplatePackImport::Unpack(packagePath, pluginFolder, bar, &refusal);
        emit Unpacked(imported, refusal, QPrivateSignal());
    }));
    m_worker->start();
    return true;
}

bool TemplatePackImportRun::IsRunning() const
{
    return m_running;
}

void TemplatePackImportRun::OnUnpacked(bool imported, const QString &refusal)
{
    m_worker->wait();
    // Cleared before Finished goes out, so a slot of Finished can call Start again.
    m_running = false;
    m_refusal = refusal;
    if (imported)
        TemplatePackImport::Remember(m_packagePath);
    emit Finished(imported);
}

} // namespace trade
} // namespace Zentrova
