/*
 * Previews edited descriptions one item at a time. SetPreviewData keeps the caller's pointers,
 * fills the title list and shows row 0; after that each change of the current row leads through
 * OnSelectChanged to ShowPreview. That method reads the stored description, applies the edit to it
 * in memory and hands the result to the page, or shows an empty page and the reason in the status
 * bar. List rows and the caller's pairs share one index.
 */
#include "WarePlugin/BatchEditerUi/WareDescPreviewWidget.h"

#include "WarePlugin/Database/WarePaths.h"
#include "markpane/DescriptionPage.h"

#include <QDesktopServices>
#include <QItemSelectionModel>
#include <QLabel>
#include <QListView>
#include <QSplitter>
#include <QStatusBar>
#include <QStringListModel>
#include <QVBoxLayout>
#include <QWebView>

namespace Zentrova {
namespace ware {

WareDescPreviewWidget::WareDescPreviewWidget(QWidget *parent)
    : QFrame(parent)
{
    SetupUi();
    setWindowTitle(QStringLiteral("商品描述预览"));
    listView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_pStatusBar = new QStatusBar(this);
    m_pStatusBar->setObjectName(QStringLiteral("WareStatusBar"));
    m_pMsgLabel = new QLabel(m_pStatusBar);
    m_pMsgLabel->setMinimumWidth(500);
    m_pStatusBar->addWidget(m_pMsgLabel);
    verticalLayout->addWidget(m_pStatusBar);
    // Created without a parent, so the destructor has to delete it.
    m_pModel = new QStringListModel;
}

WareDescPreviewWidget::~WareDescPreviewWidget()
{
    delete m_pModel;
}

void WareDescPreviewWidget::SetupUi()
{
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(6);
    splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setObjectName(QStringLiteral("splitter"));
    splitter->setChildrenCollapsible(false);
    splitter->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    listView = new QListView(splitter);
    listView->setObjectName(QStringLiteral("listView"));
    listView->setMinimumWidth(200);
    listView->setMaximumWidth(350);
    webView = new QWebView(splitter);
    webView->setObjectName(QStringLiteral("webView"));
    // A description is outside input: it stays in its page, and a link
    // leaves the view only for the system's browser.
    m_page = new DescriptionPage(webView);
    m_page->SetPictureFolder(GetUserImagesPath(CurrentUid()));
    webView->setPage(m_page);
    connect(webView, &QWebView::linkClicked, this, &WareDescPreviewWidget::OnLinkClicked);
    connect(m_page, &DescriptionPage::PictureRefused, this, [this](const QString &address) {
        // The label renders rich text, so the address is escaped to appear as plain characters
        // within the font tag.
        m_pMsgLabel->setText(QStringLiteral("<font color=#FF0000>%1</font>")
                                 .arg(tr("图片未通过检查，未显示：%1").arg(address.toHtmlEscaped())));
    });
    m_page->ShowBlank();
    verticalLayout->addWidget(splitter);
}

void WareDescPreviewWidget::SetPreviewData(const QList<QPair<QString, QString>> *wares, const int *type,
                                           const QString *first, const QString *second)
{
    // An empty or null list leaves the widget as it was, with its blank page.
    if (!wares || wares->isEmpty() || !m_pModel)
        return;
    m_pWares = wares;
    m_pType = type;
    m_pFirst = first;
    m_pSecond = second;
    QStringList titles;
    for (const QPair<QString, QString> &ware : *wares)
        titles << ware.second;
    m_pModel->setStringList(titles);
    listView->setModel(m_pModel);
    listView->setCurrentIndex(QModelIndex());
    // No row is selected at first, so the first item is shown by a direct call.
    ShowPreview(0);
    // The list view has a selection model only after setModel, so this connection cannot move
    // further up.
    connect(listView->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &WareDescPreviewWidget::OnSelectChanged);
}

void WareDescPreviewWidget::OnSelectChanged(const QModelIndex &index)
{
    ShowPreview(index.row());
}

void WareDescPreviewWidget::ShowPreview(int row)
{
    QString oldDesc;
    QString newDesc;
    // The order of the tests matters: the range check protects at(row), and ProcessDesc needs the
    // text ReadDesc has filled in. Row -1, which an invalid index gives, fails here and shows the
    // empty page.
    const bool ok = m_pWares && row >= 0 && row < m_pWares->size() && process.ReadDesc(m_pWares->at(row).first, oldDesc)
                    && process.ProcessDesc(oldDesc, newDesc, *m_pType, *m_pFirst, *m_pSecond);
    // Cleared before the page loads, so that a refused-picture message arriving during the load is
    // not wiped.
    m_pMsgLabel->clear();
    if (ok) {
        m_page->ShowHtml(newDesc);
    } else {
        m_page->ShowHtml(QString());
        m_pMsgLabel->setText(QStringLiteral("<font color=#FF0000>%1</font>").arg(process.m_strMsg));
    }
}

void WareDescPreviewWidget::OnLinkClicked(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    // Other schemes, such as file or mailto, are silently ignored.
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        QDesktopServices::openUrl(url);
}

} // namespace ware
} // namespace Zentrova
