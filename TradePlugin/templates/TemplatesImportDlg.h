#pragma once

#include "TradePlugin/export/TemplatePackImportRun.h"

#include <QFrame>

class QLabel;
class QLineEdit;
class QProgressBar;

namespace Zentrova {
namespace trade {

// The template package import, shown in BaseDialog<TemplatesImportDlg>: the
// merchant chooses a package (the last one imported or exported to start
// with) and unpacks it over the current templates; the result stays in the
// status line until the dialog is closed. The package is unpacked in a
// worker while the bar shows its progress; closing the dialog waits for it.
class TemplatesImportDlg : public QFrame
{
    Q_OBJECT

public:
    explicit TemplatesImportDlg(QWidget *parent = nullptr);

public slots:
    void OnLineEditTextChanged(QString strText);
    void OnBrowserFile();
    void OnBeginImportTemplates();
    void OnClose();

private:
    void BuildForm();
    void ResetProgress();
    void OnImported(bool imported);

    QString m_packagePath;
    QLineEdit *m_lineEdit = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progressBar = nullptr;
    // Ends before the bar it reports to.
    TemplatePackImportRun m_run;
};

} // namespace trade
} // namespace Zentrova
