/*
 * Runs an online import through WareImportBookCSVThread and waits for it to end. Run() checks the
 * header, lets the caller prepare the importer, starts the thread and then collects the last
 * status and the saved log.
 */
#include "ware/csvimport/OnlineImportRun.h"

#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "WarePlugin/csvimport/WareCSVImportImpl.h"
#include "WarePlugin/csvimport/WareImportBookCSVThread.h"

#include <QFile>
#include <QSignalSpy>
#include <QTextCodec>

namespace Zentrova {
namespace test {

using ware::WareImportBookCSVThread;

OnlineImportRun OnlineImportRun::Run(int kind, const QString &path, const QVariant &listing,
                                     const std::function<void(ware::WareCSVImportImpl *)> &prepare)
{
    OnlineImportRun run;
    WareImportBookCSVThread thread;
    thread.SetImportType(kind);
    // Both calls report through headerError, and a failure returns before the thread is started.
    if (!thread.SetFileName(path, run.headerError) || !thread.CheckHeader(run.headerError))
        return run;
    if (prepare)
        prepare(thread.findChild<ware::WareCSVImportImpl *>());
    // The spies are attached before the start, so early signals are recorded too.
    QSignalSpy statuses(&thread, &WareImportBookCSVThread::ImportWareStatusSignal);
    QSignalSpy logs(&thread, &WareImportBookCSVThread::ImportCSVLogFileSignal);
    QSignalSpy stopped(&thread, &WareImportBookCSVThread::ImportCSVStopSignal);
    thread.SetImportParam(listing);
    thread.StartImport();
    // The first wait runs the event loop until the stop signal arrives, for up to two minutes. The
    // second gives the thread five seconds to finish. On a timeout the summary and log stay empty.
    if (!stopped.wait(120000) || !thread.wait(5000))
        return run;
    run.summary = statuses.isEmpty() ? QString() : statuses.last().first().toString();
    if (!logs.isEmpty()) {
        QFile log(ware::GetLogsPath() + logs.last().first().toString());
        if (log.open(QIODevice::ReadOnly))
            run.log = QTextCodec::codecForName("GB18030")->toUnicode(log.readAll());
    }
    return run;
}

} // namespace test
} // namespace Zentrova
