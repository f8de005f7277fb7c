#pragma once

#include <QFrame>
#include <QString>

class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace core {
namespace ui {

class VaProgressDialog;

// The face of a progress dialog for loops that run in the GUI thread: a
// message, a bar and a cancel button; once the work has written a file, two
// buttons open the file or its folder. While running, cancelling (button,
// Escape, the title bar's close) only marks the work cancelled; the window
// closes once the work has ended.
class VaProgressFrame : public QFrame
{
    Q_OBJECT
    friend class VaProgressDialog;

public:
    explicit VaProgressFrame(QWidget *parent = nullptr);

    // Shows the open buttons for this file.
    void SetFilePath(const QString &path);
    // The retry button, whose click emits RetrySignal; hidden until asked for.
    void ShowRetryButton(bool visible, const QString &caption);

    bool IsCanceled() const { return m_bCanceled; }
    bool IsRunning() const { return m_bRunning; }
    bool IsOpen() const { return m_bOpen; }

signals:
    void CancelSignal();
    void RetrySignal();

public slots:
    void OnCancel();
    void OnOpenFile();
    void OnOpenFolder();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void SetupUi();
    QPushButton *AddButton(const QString &objectName, const QRect &geometry, const QString &text);
    // Hands the address to the desktop; closes the dialog when it was taken.
    void OpenOnDesktop(const QString &path);

    QLabel *m_pLabel = nullptr;
    QPushButton *m_pOpenFile = nullptr;
    QPushButton *m_pOpenFolder = nullptr;
    QPushButton *m_pRetry = nullptr;
    QPushButton *m_pCancel = nullptr;
    QProgressBar *m_pProgressBar = nullptr;
    bool m_bCanceled = false;
    bool m_bRunning = true;
    bool m_bOpen = true;
    QString m_filePath;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
