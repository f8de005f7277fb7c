#pragma once

#include "WarePlugin/csvexport/WareCSVExportImpl.h"

#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QThread>

namespace Zentrova {
namespace ware {

// Runs one goods CSV export at a time in a worker: it owns the exporter of
// its kind (goods, SKU, books or audio-video goods) and passes the exporter's
// signals on. Every call but run is made in the GUI thread.
class WareExportItemCSVThread : public QThread
{
    Q_OBJECT

public:
    explicit WareExportItemCSVThread(QObject *parent = nullptr);
    // Asks a running export to stop and waits for it, which is one goods item at most.
    ~WareExportItemCSVThread() override;

    // A kind other than the exporter's releases it.
    void SetKind(int kind);
    int GetKind() const { return m_kind; }
    // Makes the exporter of the kind when none exists; false for a kind without one.
    bool CreateExporter();
    // Hands the exporter the file and makes sure it can be written.
    bool Init(const QString &fileName, QString &error);
    bool SetColumns(const QStringList &fields);
    bool SetWares(const QStringList &clientIds);
    bool Start();
    void Stop();
    bool IsFinished();
    QString GetError() const;
    WareCSVExportImpl *Exporter() const { return m_exporter.data(); }

signals:
    void ExportCSVStopSignal();
    void ExportWareStatusSignal(const QString &message);
    void ExportCSVLogFileSignal(const QString &logname);
    void OneWareExportFinishedSignal(int curValue);
    void DotLogDataSignal(const QString &message, int nCount);

protected:
    void run() override;

private:
    QSharedPointer<WareCSVExportImpl> m_exporter;
    int m_kind = 0;
    QStringList m_wares;
};

} // namespace ware
} // namespace Zentrova
