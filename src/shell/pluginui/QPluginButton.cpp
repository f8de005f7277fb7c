/*
 * Shows one plug-in as a compact row and passes on the user's choice and rating. The constructor
 * lays out the fixed parts once; SetPlugin then replaces the choice button and fills in texts,
 * check state and rating line for the plug-in whose id it stores. The icon takes a detour through
 * the queued lazyLoad signal, so a download does not hold up SetPlugin. A click on the rating line
 * runs a modal dialog, sends the answers with the stored id and updates the line.
 */
#include "shell/pluginui/QPluginButton.h"

#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/http/ReplyLimits.h"
#include "common/utils/HubnestHelp.h"
#include "shell/pluginui/PluginItemEvalationWidget.h"
#include "shell/plugin/PluginManager.h"
#include "shell/pluginui/ReviewAndRateWidget.h"
#include "shell/pluginui/WebAddress.h"
#include "shell/plugin/request/QFileDownloader.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QSpacerItem>
#include <QUrl>

namespace Zentrova {
namespace Plugin {

namespace {

const int kIconTimeoutMs = 30000;
const int kIconSide = 45;

// Both the plug-in's summary and the account must allow it; with no current user the answer is
// false.
bool MayRate(const PluginEvaluationInfo &summary)
{
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    return summary.canEvaluation && user && user->IsSubAccount();
}

} // namespace

QPluginButton::QPluginButton(QWidget *parent)
    : QWidget(parent)
{
    SetupUi();
    connect(this, &QPluginButton::lazyLoad, this, &QPluginButton::OnLazyLoadIcon, Qt::QueuedConnection);
    connect(m_pEvaluation, &PluginItemEvalationWidget::ClickEvalateBtn, this, &QPluginButton::OnClickEvaluateBtn);
}

void QPluginButton::SetupUi()
{
    setFixedHeight(65);
    m_pLayout = new QGridLayout(this);
    // Three text rows in 65 pixels: no room for the default margins.
    m_pLayout->setContentsMargins(6, 3, 6, 3);
    m_pLayout->setVerticalSpacing(0);
    m_pIcon = new QLabel(this);
    m_pIcon->setFixedWidth(50);
    // The name and the vendor are the server's, shown as written.
    m_pName = new QLabel(this);
    m_pName->setTextFormat(Qt::PlainText);
    m_pName->setFixedWidth(180);
    m_pVendor = new QLabel(this);
    m_pVendor->setTextFormat(Qt::PlainText);
    m_pVendor->setFixedWidth(180);
    m_pEvaluation = new PluginItemEvalationWidget(this);
    // 15 pixels, or a whole line of the skin's Chinese font where it needs more.
    m_pEvaluation->ensurePolished();
    // The height is read after polishing, when the style sheet's font is in effect: a font 19
    // pixels high gives 19, one of 12 gives 15.
    m_pEvaluation->setFixedHeight(qMax(15, m_pEvaluation->fontMetrics().height()));
    m_pEvaluation->hide();
    // Column 0 is left to the choice button, which SetPlugin adds; the icon spans the three text
    // rows in columns 1 and 2.
    m_pLayout->addWidget(m_pIcon, 0, 1, 3, 2);
    m_pLayout->addWidget(m_pName, 0, 3);
    m_pLayout->addWidget(m_pEvaluation, 1, 3);
    m_pLayout->addWidget(m_pVendor, 2, 3);
    m_pLayout->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, 4, 2, 1);
}

void QPluginButton::SetPlugin(int nCategoryId, int nPluginId)
{
    // The kind of button depends on the category, so a reused entry cannot keep its old one.
    // Deleting the widget also takes it out of the layout and ends its connections.
    delete m_pChoiceBtn;
    m_pChoiceBtn = nullptr;
    m_nPluginId = nPluginId;
    PluginManager *manager = PluginManager::Instance();
    const PluginManager::PluginCategoryPtr category = manager->FindCategoryById(nCategoryId);
    MakeChoiceButton(category && category->single_choice);
    const PluginManager::PluginOverviewPtr overview = manager->FindOverview(nPluginId);
    const QString name = overview ? overview->name : QString();
    m_pName->setText(name);
    m_pVendor->setText(overview ? overview->sp_nick : QString());
    const QString introduce = overview ? overview->introduce : QString();
    for (QLabel *label : {m_pIcon, m_pName, m_pVendor})
        label->setToolTip(core::ui::OutsideRichText::ToolTip(introduce));
    // setChecked does not emit QAbstractButton's clicked, so filling in the subscription state is
    // not mistaken for a user's choice.
    m_pChoiceBtn->setChecked(manager->IsSubscribed(nCategoryId, nPluginId));
    // The name goes along as the key by which the slot later recognises whether the entry still
    // shows this plug-in; it must already be in m_pName.
    emit lazyLoad(overview ? overview->icon_url : QString(), name);
    ShowEvaluation();
}

// Entries live under one parent each, so their radio buttons would not let
// one another go: single choice is kept by the page, not by Qt.
void QPluginButton::MakeChoiceButton(bool singleChoice)
{
    if (singleChoice) {
        auto *radio = new QRadioButton(this);
        radio->setAutoExclusive(false);
        m_pChoiceBtn = radio;
    } else {
        m_pChoiceBtn = new QCheckBox(this);
    }
    connect(m_pChoiceBtn, &QAbstractButton::clicked, this, &QPluginButton::clicked);
    m_pLayout->addWidget(m_pChoiceBtn, 0, 0, 2, 1);
}

void QPluginButton::ShowEvaluation()
{
    // Without a summary the line has to be hidden again, because a reused entry may still show
    // that of the plug-in before.
    PluginEvaluationInfoPtr summary;
    if (!PluginManager::Instance()->GetEvaluationInfo(m_nPluginId, summary) || !summary) {
        m_pEvaluation->hide();
        return;
    }
    m_pEvaluation->show();
    m_pEvaluation->SetEvaluation(summary->score.toFloat(), summary->useCount, MayRate(*summary));
}

int QPluginButton::GetPluginId() const
{
    return m_nPluginId;
}

bool QPluginButton::IsChecked() const
{
    return m_pChoiceBtn && m_pChoiceBtn->isChecked();
}

void QPluginButton::SetChecked(bool bChecked)
{
    if (m_pChoiceBtn)
        m_pChoiceBtn->setChecked(bChecked);
}

QString QPluginButton::GetName() const
{
    return m_pName->text();
}

// Queued behind the page; by the time it runs the entry may show another
// plug-in, whose icon this is not.
void QPluginButton::OnLazyLoadIcon(QString strUrl, QString strName)
{
    const QString path = PluginManager::GetPluginIconPath(strName);
    // An existing file is used as it is, without a new download. The download's result is not
    // looked at here; LoadPluginIcon below decides what can be shown.
    if (!path.isEmpty() && !QFileInfo::exists(path))
        request::QFileDownloader().Download(strUrl, path, kIconTimeoutMs, network::http::ReplyLimits::kPluginIcon);
    // Comes after the download, so the file is requested even when the entry has moved on.
    if (m_pName->text() != strName)
        return;
    QString refusal;
    const QImage icon = PluginManager::LoadPluginIcon(strName, &refusal);
    if (!refusal.isEmpty()) {
        // Only a refused picture says why it is missing; a loaded one keeps the introduction.
        m_pIcon->setToolTip(refusal);
        m_pIcon->setText(tr("图标\n已拒绝"));
        return;
    }
    // A null image clears the label instead of being scaled; setPixmap also replaces a refusal
    // text left from before. The aspect ratio is not kept: 90 by 60 becomes 45 by 45.
    m_pIcon->setPixmap(icon.isNull() ? QPixmap()
                                     : QPixmap::fromImage(icon.scaled(kIconSide, kIconSide, Qt::IgnoreAspectRatio,
                                                                      Qt::FastTransformation)));
}

void QPluginButton::OnClickEvaluateBtn()
{
    core::ui::BaseDialog<ReviewAndRateWidget> dialog(this);
    ReviewAndRateWidget *review = dialog.Content();
    review->SetServiceName(GetName());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Stays 0 unless AddEvaluation sets it; ReportRating takes success with 0 as already rated.
    int evaluationId = 0;
    const bool added = PluginManager::Instance()->AddEvaluation(m_nPluginId, review->GetQuality(), review->GetService(),
                                                                review->GetDescription(), review->GetComment(),
                                                                evaluationId);
    ReportRating(added, evaluationId);
}

void QPluginButton::ReportRating(bool added, int evaluationId)
{
    if (!added) {
        core::ui::ShowAppMsgBox(tr("给查件评论打分失败，请稍后重试。"), this);
        return;
    }
    core::ui::ShowAppMsgBox(evaluationId != 0 ? tr("您已成功为插件打分，感谢您的支持！")
                                              : tr("您已经为插件打过分了，感谢您的支持！"),
                            this);
    // Asks for the summary anew to update the line; if that fails, the old figures remain.
    PluginEvaluationInfoPtr summary;
    if (PluginManager::Instance()->GetEvaluationInfo(m_nPluginId, summary) && summary)
        m_pEvaluation->SetEvaluation(summary->score.toFloat(), summary->useCount, summary->canEvaluation);
}

void QPluginButton::openUrl(QString strUrl)
{
    OpenWebAddress(QUrl(strUrl));
}

} // namespace Plugin
} // namespace Zentrova
