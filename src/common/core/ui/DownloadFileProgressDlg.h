#pragma once

#include "common/network/http/HttpTypes.h"

#include <QFrame>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace network {
namespace http {
class SimpleHttp;
}
} // namespace network

namespace core {
namespace ui {

// Downloads one file with a progress bar, a status line and one button that
// cancels while running and closes afterwards. Shown in BaseDialog<>.
class DownloadFileProgressDlg : public QFrame
{
    Q_OBJECT

public:
    typedef std::function<void(const QString &)> PathCallback;

    explicit DownloadFileProgressDlg(QWidget *parent);
    ~DownloadFileProgressDlg() override;

    void StartDownload(const QString &url, const QString &savePath);
    void SetInfoText(const QString &text);
    // Progress callback of the download: (percent, total); the total is not used.
    void SetProgress(int percent, int total);
    // Result callback of the download.
    void OnDownloadResult(network::http::HTTP_RETURN_STATE state,
                          const network::http::HTTP_RETURN_RESULT &result);

    // Whether cancelling or destroying the dialog during a download emits
    // canceled() (it does unless told otherwise).
    void SetEmitsCanceled(bool emits) { m_bEmitsCanceled = emits; }

    // Called with the save path when the download ends well or badly.
    void SetSuccessCallback(const PathCallback &callback) { m_onSuccess = callback; }
    void SetFailureCallback(const PathCallback &callback) { m_onFailure = callback; }

signals:
    void canceled();
    void downloadFinishedSignal(bool isSuccess, QString filepath);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnCancel();

private:
    void SetupUi();
    void RetranslateUi();
    static QString OutcomeText(network::http::HTTP_RETURN_STATE state, int statusCode);
    // Aborts a running download (which reports it as cancelled).
    void AbortRunning();
    void CloseShell();

    QProgressBar *m_pProgressBar = nullptr;
    QLabel *m_pInfoLabel = nullptr;
    QPushButton *m_pCancel = nullptr;
    QString m_savePath;
    network::http::SimpleHttp *m_pHttp = nullptr;
    bool m_bFinished = false;
    bool m_bEmitsCanceled = true;
    PathCallback m_onSuccess;
    PathCallback m_onFailure;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
