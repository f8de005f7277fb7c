/*
 * Shows a plug-in's news page in a web view above a check box and a button. The owner sets the
 * plug-in id and version and calls LoadUrl; the end of a load is passed on through the
 * LoadComplete signal. Ticking or clearing the box stores the answer at once under that id and
 * version, while the button only closes the surrounding dialog. Clicked links come back as a
 * signal and go to the desktop's browser if LoginFreeLink yields an address for them.
 */
#include "shell/mainframeui/PluginNewFeaturesWidget.h"

#include "common/core/ui/ParentDialog.h"
#include "common/utils/ZLog.h"
#include "shell/mainframe/LoginFreeLink.h"
#include "shell/mainframe/NewFeaturesMark.h"
#include "webpictures/GatedWebPage.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>
#include <QWebView>

namespace Zentrova {
namespace mainframe {

PluginNewFeaturesWidget::PluginNewFeaturesWidget(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    SetupUi();
    // The policy belongs to the page object, not to the view, so it has to follow SetupUi, which
    // installs the page. A later setPage would need it set again.
    webView->page()->setLinkDelegationPolicy(QWebPage::DelegateAllLinks);
    connect(DontPrompt, &QCheckBox::stateChanged, this, &PluginNewFeaturesWidget::OnCheckBoxStateChanged);
    connect(ExperenceRightAwayButton, &QPushButton::clicked, this, &PluginNewFeaturesWidget::OnExperenceBtnPushed);
    // A signal connected to a signal: the view's result, true or false, is emitted again as this
    // frame's own, and no slot is needed here.
    connect(webView, &QWebView::loadFinished, this, &PluginNewFeaturesWidget::LoadComplete);
    connect(webView, &QWebView::linkClicked, this, &PluginNewFeaturesWidget::OnLinkClicked);
}

// The page reports a last load when it goes, after this frame has stopped
// being a PluginNewFeaturesWidget.
PluginNewFeaturesWidget::~PluginNewFeaturesWidget()
{
    // The view is a child widget that the QWidget destructor deletes later, so the pointer is
    // still valid at this point.
    disconnect(webView, nullptr, this, nullptr);
}

void PluginNewFeaturesWidget::SetupUi()
{
    setObjectName(QStringLiteral("FramePluginNewFeatures"));
    resize(555, 425);
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setWindowTitle(QStringLiteral("Frame"));
    verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    verticalLayout = new QVBoxLayout();
    verticalLayout->setSpacing(6);
    webView = new QWebView(this);
    webView->setObjectName(QStringLiteral("webView"));
    // The view is the page's parent, so the page is deleted along with it.
    webView->setPage(new webpictures::GatedWebPage(webView));
    webView->setMaximumSize(551, 380);
    webView->setUrl(QUrl(QStringLiteral("about:blank")));
    verticalLayout->addWidget(webView);
    verticalLayout->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed));
    SetupButtonRow();
    verticalLayout_2->addLayout(verticalLayout);
    verticalLayout_2->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
}

void PluginNewFeaturesWidget::SetupButtonRow()
{
    horizontalLayout = new QHBoxLayout();
    horizontalLayout->setContentsMargins(8, 0, 100, 0);
    DontPrompt = new QCheckBox(tr("不再提示"), this);
    DontPrompt->setObjectName(QStringLiteral("DontPrompt"));
    DontPrompt->setFixedSize(100, 20);
    horizontalLayout->addWidget(DontPrompt);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    ExperenceRightAwayButton = new QPushButton(this);
    ExperenceRightAwayButton->setObjectName(QStringLiteral("ExperenceRightAwayButton"));
    ExperenceRightAwayButton->setFixedSize(180, 38);
    ExperenceRightAwayButton->setCursor(Qt::PointingHandCursor);
    horizontalLayout->addWidget(ExperenceRightAwayButton);
    horizontalLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    verticalLayout->addLayout(horizontalLayout);
}

void PluginNewFeaturesWidget::LoadUrl(const QUrl &url)
{
    if (webView)
        webView->load(url);
}

void PluginNewFeaturesWidget::OnCheckBoxStateChanged(int state)
{
    // The state is an int: Qt::Checked is 2 and stores true, Qt::Unchecked is 0 and stores false,
    // so clearing the box takes the answer back. Id and version must be set before the user can
    // reach the box, or the answer goes under id 0 and an empty version.
    if (!NewFeaturesMark::Store(m_nPluginId, m_strVersion, state == Qt::Checked))
        ZLOG_WARN("main", QStringLiteral("could not store the new-version answer of plug-in %1").arg(m_nPluginId));
}

void PluginNewFeaturesWidget::OnExperenceBtnPushed()
{
    core::ui::CloseParentDialog(this);
}

// Only web links leave for the browser, and only with a login-free token.
void PluginNewFeaturesWidget::OnLinkClicked(const QUrl &url)
{
    const QUrl address = LoginFreeLink::AddressFor(url);
    // An empty address means the link is not to be opened, and the click then has no effect here.
    if (!address.isEmpty())
        QDesktopServices::openUrl(address);
}

} // namespace mainframe
} // namespace Zentrova
