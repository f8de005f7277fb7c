#pragma once

#include <QObject>
#include <QString>

namespace Zentrova {
namespace Plugin {
namespace request {

// Fetches a small file (an icon, a plug-in archive) with a blocking call on
// whatever thread asks; that thread's other events keep running meanwhile.
// Each call has its own network manager, so calls on different threads share
// nothing.
class QFileDownloader : public QObject
{
    Q_OBJECT

public:
    explicit QFileDownloader(QObject *parent = nullptr);

    // True when an http or https address answered with a 2xx status and a
    // complete, non-empty body of at most maxBytes (a ReplyLimits kind), which
    // then replaced filePath. On any other outcome (error status, broken,
    // partial, encoded or larger body, time-out, unwritable folder) the file
    // stays as it was; nothing is written after the call. A body past
    // maxBytes ends the download at once.
    // A wait ends early, as a failure, once the calling thread is asked to stop
    // (QThread::requestInterruption).
    bool Download(const QString &url, const QString &filePath, int timeOutMs, qint64 maxBytes);
};

} // namespace request
} // namespace Plugin
} // namespace Zentrova
