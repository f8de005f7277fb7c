#pragma once

#include <QFrame>

class QLabel;
class QLineEdit;
class QProgressBar;

namespace Zentrova {
namespace trade {

// The template package import, shown in BaseDialog<TemplatesImportDlg>: the
// merchant chooses a package (the last one imported or exported to start
// with) and unpacks it over the current templates; the result stays in the
// status line until the dialog is closed.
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

    QString m_packagePath;
    QLineEdit *m_lineEdit = nullptr;
    QLabel *m_status = nullptr;
    QProgressBar *m_progressBar = nullptr;
};

} // namespace trade
} // namespace Zentrova
