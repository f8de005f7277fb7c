#pragma once

#include <QFrame>

class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace ware {

class WareImportCSVThread;

// What the CSV import pages inside BaseDialog<T> share: the file row, the
// status text over the progress bar, the log link, the start and close
// buttons, and the import thread a page makes on first need. A running
// import is asked about before a cancel or a close stops it.
class CSVImportPageBase : public QFrame
{
    Q_OBJECT

public:
    // A running import is asked to stop; the thread's end is waited for.
    ~CSVImportPageBase() override;

    int ImportType() const { return m_kind; }

public slots:
    void OnCloseBtnClicked();
    void OnImportCSVStop();
    void OnShowLogFile(const QString &logfile);
    void OnDotLog(const QString &message, int nCount);

protected:
    explicit CSVImportPageBase(QWidget *parent);

    void closeEvent(QCloseEvent *event) override;

    // The page's import thread, connected to the page's own slots.
    virtual WareImportCSVThread *NewThread() = 0;
    // After the thread stopped, beside what every page does.
    virtual void ShowImportEnded() {}

    // The form's row height, or the text's where the skin's font needs more,
    // so that no text is clipped.
    static void FixRowSize(QWidget *widget, int width);
    // What a running import's cancel and close ask.
    void SetQuestions(const QString &cancel, const QString &close);
    void EnsureThread();
    QHBoxLayout *FileRow();
    // Takes the file into the thread; false with the reason in the status
    // text, noFileText when none was chosen.
    bool TakeFile(const QString &path, const QString &noFileText);
    // Start stays off until another file is taken.
    void FailStart(const QString &text);
    bool IsImporting() const;
    QString AskSavePath(const QString &proposedName, const QString &filter);
    static void Tell(const QString &text);

    static constexpr int kRowHeight = 25;

    int m_kind = 0;
    WareImportCSVThread *m_thread = nullptr;
    QLabel *m_pFileSelectLbl;
    QLineEdit *m_pFileSelectEdit;
    QPushButton *m_pFileSelectBtn;
    QLabel *m_propmtLabel;
    QProgressBar *m_progressBar;
    QLabel *m_LogFile;
    QPushButton *m_pImportBtn;
    QPushButton *m_pCloseBtn;

private:
    QString m_cancelQuestion;
    QString m_closeQuestion;
};

} // namespace ware
} // namespace Zentrova
