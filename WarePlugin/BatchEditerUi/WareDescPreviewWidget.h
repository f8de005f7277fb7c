#pragma once

#include "WarePlugin/BatchEditer/WareDescProcess.h"

#include <QFrame>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QString>

class DescriptionPage;
class QLabel;
class QListView;
class QSplitter;
class QStatusBar;
class QStringListModel;
class QUrl;
class QVBoxLayout;
class QWebView;

namespace Zentrova {
namespace ware {

// Shows what each chosen item's description would become, before anything
// is saved: the titles on the left, the resulting page on the right. The
// page runs no script and follows no link inside the view.
class WareDescPreviewWidget : public QFrame
{
    Q_OBJECT

public:
    explicit WareDescPreviewWidget(QWidget *parent = nullptr);
    ~WareDescPreviewWidget() override;

    // The caller's (client_id, title) pairs, DESC_EDIT_TYPE and texts; they
    // must outlive the widget.
    void SetPreviewData(const QList<QPair<QString, QString>> *wares, const int *type, const QString *first,
                        const QString *second);

public slots:
    void OnSelectChanged(const QModelIndex &index);

private slots:
    void OnLinkClicked(const QUrl &url);

private:
    void SetupUi();
    void ShowPreview(int row);

    WareDescProcess process;
    QVBoxLayout *verticalLayout = nullptr;
    QSplitter *splitter = nullptr;
    QListView *listView = nullptr;
    QWebView *webView = nullptr;
    DescriptionPage *m_page = nullptr;
    QStatusBar *m_pStatusBar = nullptr;
    QLabel *m_pMsgLabel = nullptr;
    QStringListModel *m_pModel = nullptr;
    const QList<QPair<QString, QString>> *m_pWares = nullptr;
    const int *m_pType = nullptr;
    const QString *m_pFirst = nullptr;
    const QString *m_pSecond = nullptr;
};

} // namespace ware
} // namespace Zentrova
