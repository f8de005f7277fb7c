/*
 * Offers the templates that DefaultCarrier finds for one logistics company in the user's folder
 * and stores the picked one in trade.ini. The constructor leaves the list empty: the caller sets
 * m_nLogisticsId first and then calls LoadTemplates, which also decides whether OK can be clicked.
 * The link below the list runs the template browser and afterwards fills the list again.
 */
#include "TradePlugin/templates/ChooseTemplateDlg.h"

#include "TradePlugin/commands/DefaultCarrier.h"
#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/templates/TemplateBrowserRun.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace Zentrova {
namespace trade {

ChooseTemplateDlg::ChooseTemplateDlg(QWidget *parent)
    : QWidget(parent, Qt::WindowCloseButtonHint)
    , m_comboBox(new QComboBox(this))
    , m_okButton(new QPushButton(tr("确定"), this))
{
    setObjectName(QStringLiteral("ChooseTemplateDlg"));
    setWindowTitle(tr("选择模板"));
    resize(198, 117);
    auto *grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setContentsMargins(15, 15, 15, 15);
    grid->setHorizontalSpacing(5);
    grid->setVerticalSpacing(15);
    auto *name = new QLabel(tr("模板名称："), this);
    name->setObjectName(QStringLiteral("nameLabel"));
    name->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    m_comboBox->setObjectName(QStringLiteral("comboBox"));
    // The blank href is there only to make the words a link; the click arrives through
    // linkActivated, and the slot takes no target.
    auto *info = new QLabel(tr("如果没有可用模板，请<a href=\" \">下载模板</a>"), this);
    info->setObjectName(QStringLiteral("infoLabel"));
    info->setAlignment(Qt::AlignCenter);
    m_okButton->setObjectName(QStringLiteral("okButton"));
    m_okButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grid->addWidget(name, 0, 0);
    grid->addWidget(m_comboBox, 0, 1);
    grid->addWidget(info, 1, 0, 1, 2);
    grid->addWidget(m_okButton, 2, 0, 1, 2, Qt::AlignHCenter);
    connect(info, &QLabel::linkActivated, this, &ChooseTemplateDlg::OnDownloadTemplate);
    connect(m_okButton, &QPushButton::clicked, this, &ChooseTemplateDlg::OnOk);
}

void ChooseTemplateDlg::LoadTemplates()
{
    const QString dir = network::config::GetUserTemplatesDir(CurrentUid());
    // The entry shows the template's name and carries the company's name as its data; OnOk
    // rebuilds the pair from these two.
    for (const CompanyTemplate &entry : DefaultCarrier::Templates(dir, m_nLogisticsId))
        m_comboBox->addItem(entry.name, entry.companyName);
    m_okButton->setEnabled(m_comboBox->count() > 0);
}

// When the browser run returns false, the list and the current choice stay as they are.
void ChooseTemplateDlg::OnDownloadTemplate()
{
    if (!RunTemplateBrowser(this))
        return;
    // LoadTemplates only appends, so without this a list of 3 would grow to 7 after one download:
    // the old 3 plus all 4 found now.
    m_comboBox->clear();
    LoadTemplates();
}

// The template printed for the company is only known once it is stored, so a
// failed write keeps the question open.
void ChooseTemplateDlg::OnOk()
{
    const CompanyTemplate chosen{m_comboBox->currentText(), m_comboBox->currentData().toString()};
    // The ini path is looked up at the click, for the uid current at that moment. When the write
    // fails the dialog stays open, and the user can try again or pick another template.
    if (!DefaultCarrier::Store(network::config::GetTradeIniPath(CurrentUid()), m_nLogisticsId, chosen)) {
        core::ui::ShowAppMsgBox(tr("无法写入配置文件！"), this);
        return;
    }
    core::ui::AcceptParentDialog(this);
}

} // namespace trade
} // namespace Zentrova
