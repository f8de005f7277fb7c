#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QDialog;
class QFont;
class QWebView;

namespace Zentrova {
namespace test {

class FakeHttpServer;

// Answers the modal dialogs that a blocking call opens, one after another:
// a timer looks at the active modal dialog and hands it to the next answer,
// which returns false while the dialog is not ready for it yet.
// A message box is whole when it shows, so one that the waiting answers
// decline, or that shows with no answer waiting, is one the test does not
// expect: the test fails at once naming its texts, and from then on every
// dialog is closed so that the blocking call returns.
class ModalAnswers : public QObject
{
    Q_OBJECT

public:
    typedef std::function<bool(QDialog *)> Answer;

    ModalAnswers();
    ~ModalAnswers() override;

    ModalAnswers &Then(const Answer &answer);
    // Answers not used up.
    int Pending() const;
    // What every dialog answered so far showed: its title, then its texts.
    QStringList Seen() const;

    // Clicks the message box button of this QMessageBox::StandardButton code.
    static Answer Click(int button);
    // Closes whatever dialog shows, so that an unexpected one fails a test
    // (seen, or answers left over) instead of waiting for its time-out.
    static Answer Dismiss();
    // Leaves the dialog without an answer as the merchant would: Escape where
    // it has the keyboard focus, or the close button of its title bar.
    static Answer PressEscape();
    static Answer CloseByTitleBar();
    // Makes the item of this text current in the dialog's tree and presses its m_OkBtn.
    static Answer ChooseTreeItem(const QString &text);
    // Answers a file dialog with path, typed in; an empty path cancels it.
    static Answer ChooseFile(const QString &path);
    // Keeps the folder a file dialog opened at in folder, then cancels it.
    static Answer CancelFileSeeingFolder(QString &folder);
    // Waits until a print dialog's run has ended (its m_CancelBtn reads
    // "关闭"), keeps its m_Infolabel's text in result and closes it.
    static Answer CloseWhenPrinted(QString &result);
    // Waits for the download to end, then closes its dialog.
    static Answer FinishDownload();
    // Cancels the running download once server has a new request to path (one
    // more than when the answer was made): a request cancelled before it
    // arrived would reach the server in a later case.
    static Answer CancelDownload(const FakeHttpServer &server, const QString &path);
    // Qt's font dialog: font put into its sample, which is what the dialog
    // answers with; accepted or rejected.
    static Answer ChooseFont(const QFont &font, bool accept);
    // Qt's print dialog: its last printer (Linux's PDF file) writing to path, accepted.
    static Answer PrintToFile(const QString &path);
    // Runs act on the web page dialog's view (loaded), then closes the dialog.
    static Answer ClosePage(const std::function<void(QWebView *)> &act);

private slots:
    void Poll();

private:
    static QString Describe(QDialog *dialog);
    static bool IsBox(QDialog *dialog);
    // Whether every instance with answers waiting has declined the box;
    // true too when none has any.
    static bool Unexpected(QDialog *box);
    void Fail(QDialog *box);

    QTimer m_timer;
    QList<Answer> m_answers;
    QStringList m_seen;
    QPointer<QDialog> m_declined;
    bool m_failed = false;
};

} // namespace test
} // namespace Zentrova
