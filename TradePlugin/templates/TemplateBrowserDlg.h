#pragma once

#include <QFrame>
#include <QString>

namespace Zentrova {
namespace trade {

class TemplateWebView;

// The service's waybill template page. A click on a template's download
// link downloads its archive with the progress dialog and installs it into
// the user's templates folder (TemplateDownload); the page itself stays where
// it was. Opened in BaseDialog<TemplateBrowserDlg>, 675 x 558.
class TemplateBrowserDlg : public QFrame
{
    Q_OBJECT

public:
    explicit TemplateBrowserDlg(QWidget *parent = nullptr);

signals:
    // templateName is the folder the downloaded template was installed in.
    void DownloadTemplateFinished(const QString &templateName);

private slots:
    void OnQxvaLink(const QString &href);

private:
    // Runs the progress dialog until the merchant closes it; the template is
    // installed meanwhile.
    void DownloadTemplate(const QString &address);
    bool AskOverwriteConfig();

    TemplateWebView *m_view = nullptr;
};

} // namespace trade
} // namespace Zentrova
