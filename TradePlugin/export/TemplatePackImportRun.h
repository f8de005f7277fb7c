#pragma once

#include <QObject>
#include <QScopedPointer>
#include <QString>

class QThread;

namespace Zentrova {
namespace trade {

// One template package import: the package is unpacked in a worker, so that
// the window keeps painting its progress, and the result is kept in the
// starting thread.
class TemplatePackImportRun : public QObject
{
    Q_OBJECT

public:
    explicit TemplatePackImportRun(QObject *parent = nullptr);
    // Waits for a running unpacking, which the package's caps bound.
    ~TemplatePackImportRun() override;

    // bar as TemplatePackImport::Unpack takes it; it must outlive the run.
    // False when a run is going on; else Finished comes.
    bool Start(const QString &packagePath, const QString &uid, QObject *bar);
    // From Start until Finished.
    bool IsRunning() const;
    // Why the last run failed, when known; empty otherwise.
    QString Refusal() const { return m_refusal; }

signals:
    void Finished(bool imported);
    // From the worker to the starting thread.
    void Unpacked(bool imported, const QString &refusal, QPrivateSignal);

private:
    void OnUnpacked(bool imported, const QString &refusal);

    QScopedPointer<QThread> m_worker;
    QString m_packagePath;
    QString m_refusal;
    // From Start until Finished is sent.
    bool m_running = false;
};

} // namespace trade
} // namespace Zentrova
