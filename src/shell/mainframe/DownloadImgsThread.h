#pragma once

#include <QStringList>
#include <QThread>

namespace Zentrova {
namespace mainframe {

// One batch of pushed tool-button pictures: downloads every named file from
// the service server's skin folder into the temporary folder and, only when
// all of them arrived whole, moves them over the pictures in the images folder.
class DownloadImgsThread : public QThread
{
    Q_OBJECT

public:
    // names: comma-separated file names; an empty text makes a batch that does nothing.
    explicit DownloadImgsThread(const QString &names);

    // After the run: true when every named picture was replaced.
    bool Succeeded() const;
    // A download that has not finished by then fails; 30 s unless set.
    void SetTimeoutMs(int timeoutMs);

    // GETs url into path; true only for an HTTP 2xx with a whole, non-empty body.
    bool DownloadFile(const QString &url, const QString &path);

protected:
    void run() override;

private:
    bool NamesAreSafe() const;
    bool DownloadAll();
    // The body of a 2xx answer that arrived whole and in time.
    bool Fetch(const QString &url, QByteArray *body);
    bool MoveAll();

    QStringList m_names;
    QString m_baseUrl;
    QString m_tempDir;
    QString m_imagesDir;
    int m_timeoutMs;
    bool m_succeeded = false;
};

} // namespace mainframe
} // namespace Zentrova
