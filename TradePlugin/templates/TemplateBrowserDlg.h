#pragma once

#include <QFrame>
#include <QString>

namespace Zentrova {
namespace trade {

// The waybill template download page, for now an empty window of its size:
// templates reach the user's folder by the template package import until
// the page is here. Opened in BaseDialog<TemplateBrowserDlg>, 675 x 558.
class TemplateBrowserDlg : public QFrame
{
    Q_OBJECT

public:
    explicit TemplateBrowserDlg(QWidget *parent = nullptr);

signals:
    // templateName is the folder the downloaded template was installed in.
    void DownloadTemplateFinished(const QString &templateName);
};

} // namespace trade
} // namespace Zentrova
