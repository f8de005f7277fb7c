#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

namespace Zentrova {
namespace ware {

class CatsDownloadThread;
class CatsDownloadThreadByVKS;

// Keeps the local category data up to date for the goods window: once a day
// a full download on its own, by hand the incremental download or the slow
// one category by category. It starts the download threads, turns their end
// into the texts the window shows, stores the server time of every
// successful download in the user's ware.ini and reloads the category cache
// after every download (the class tree rebuilds from the seller categories).
class CategorySync : public QObject
{
    Q_OBJECT

public:
    explicit CategorySync(QObject *parent = nullptr);
    // A running download has its request cut short and is awaited to its
    // end, since deleting a running thread ends the program.
    ~CategorySync() override;

    // The time of the last successful download; false without ware.ini.
    static bool ReadCategoryUpdateTime(QDateTime &out);
    // false when the file did not take the time.
    static bool WriteCategoryUpdateTime(const QString &time);
    // Due unless a download succeeded on the server's current date.
    static bool IsAutoUpdateDue();

    // Starts the automatic full download when it is due; false: nothing started.
    bool StartAutoCategoryUpdate();
    // A download by hand: by category version (of everything when
    // fulldoseGet), or byCategory the slow one. false while the automatic
    // update runs; the window then shows AutoRunningText and keeps the
    // category button disabled.
    bool StartByHand(bool byCategory, bool fulldoseGet = false);
    // Stops the download by hand; it then ends as cancelled.
    void CancelByHand();
    bool IsAutoRunning() const { return m_autoRunning; }

    static QString AutoProgressText(int value);
    static QString AutoRunningText();
    static QString SavingText();
    static QString ByHandLabel();
    static QString CancelButtonText();
    static QString DoneButtonText();

signals:
    // While true the category button stays disabled.
    void Running(bool running);
    // Status-bar progress of the automatic update, 0 to 100, with its text.
    void AutoProgress(int value, const QString &text);
    // Progress-window value of a download by hand; not sent once cancelled.
    void ByHandProgress(int value);
    // The status-bar text once the automatic update has ended.
    void AutoFinished(bool success, const QString &text);
    // The progress window's format once a download by hand has ended.
    void ByHandFinished(bool success, bool cancelled, const QString &format);

private slots:
    void OnSetValue(int value);
    void OnFinished();

private:
    CatsDownloadThread *CatsThread();
    CatsDownloadThreadByVKS *VksThread();
    void FinishAuto();
    void FinishByHand();
    // The status-bar text; the time is stored on success.
    QString AutoResult(bool &success);
    // The progress window's format; the time is stored on success.
    QString ByHandResult(bool &success);
    bool StoreServerTime(QString &time);
    static void ReloadCategoryCache();

    CatsDownloadThread *m_catsThread = nullptr;
    CatsDownloadThreadByVKS *m_vksThread = nullptr;
    bool m_autoRunning = false;
    bool m_byCategory = false;
    bool m_cancelled = false;
};

} // namespace ware
} // namespace Zentrova
