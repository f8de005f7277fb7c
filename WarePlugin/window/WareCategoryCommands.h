#pragma once

#include <QObject>
#include <QString>

class QToolButton;
class QWidget;

namespace Zentrova {
namespace ware {

class CategorySync;

// The goods window's category updates: once a day by themselves when the
// window opens, and by hand, refused while the day's update runs. What runs
// and what it says is CategorySync's; the category button stays off while an
// update runs. The window shows the progress and the outcome this reports.
class WareCategoryCommands : public QObject
{
    Q_OBJECT

public:
    // Both are the window's and live as long as it does.
    WareCategoryCommands(QWidget *window, QToolButton *button);
    // The update is stopped and awaited before the widgets it reports to go.
    ~WareCategoryCommands() override;

    // Starts the day's full download when it is due; false: nothing started.
    bool StartAutoCategoryUpdate();
    bool IsAutoRunning() const;
    // False while the day's update runs: the merchant is told, and the
    // button stays disabled until that update ends.
    bool MayStartByHand();
    // byCategory: the slow way, category by category; else the download by
    // version, of everything when fulldoseGet.
    void StartByHand(bool byCategory, bool fulldoseGet);
    // The download by hand stops; it then ends as cancelled.
    void CancelByHand();

    // The update that ended last: the day's own or one by hand, its outcome
    // and its text (the status bar's, or the progress window's format).
    bool EndedAuto() const { return m_endedAuto; }
    bool Succeeded() const { return m_succeeded; }
    bool Cancelled() const { return m_cancelled; }
    const QString &ResultText() const { return m_resultText; }

signals:
    // Progress of the running update, 0 to 100; not sent once cancelled.
    void SetValue(int value);
    // The running update has ended; its outcome is in.
    void Finished();

private slots:
    void OnCatsRunning(bool running);
    void OnAutoFinished(bool success, const QString &text);
    void OnByHandFinished(bool success, bool cancelled, const QString &format);

private:
    QWidget *m_window;
    QToolButton *m_button;
    CategorySync *m_sync = nullptr;
    bool m_endedAuto = false;
    bool m_succeeded = false;
    bool m_cancelled = false;
    QString m_resultText;
};

} // namespace ware
} // namespace Zentrova
