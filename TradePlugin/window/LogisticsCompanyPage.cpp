/*
 * Shows the chosen and the still available logistics companies side by side, with buttons that act
 * on the current row. The page keeps no company data of its own: Fill rebuilds both lists from
 * LogisticsCompanies, and the id stored with each row leads from a row back to its company. Update
 * locks the buttons and hands the fetch over; the Updated signal unlocks them and refills the
 * lists. Removing and setting the default are finished within their click, while a successful add
 * goes on into a fetch.
 */
#include "TradePlugin/window/LogisticsCompanyPage.h"

#include "TradePlugin/commands/LogisticsCompanies.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

using utils::entity::CompanyCustomEntityPtr;
using utils::entity::DeliveryCompanyEntityPtr;

namespace {

QPushButton *NamedButton(const QString &text, const char *name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

// The item enters the list it gets as parent, which then owns it. The id goes into Qt::UserRole
// because the shown text may carry the default mark and cannot identify a company; CurrentId reads
// it back.
void AddEntry(QListWidget *list, const QString &text, int id)
{
    auto *item = new QListWidgetItem(text, list);
    item->setData(Qt::UserRole, id);
}

} // namespace

LogisticsCompanyPage::LogisticsCompanyPage(QWidget *parent)
    : QWidget(parent)
    , m_companies(new LogisticsCompanies(this))
    , m_chosen(new QListWidget(this))
    , m_unchosen(new QListWidget(this))
    , m_update(NamedButton(tr("更新"), "updateButton", this))
    , m_add(NamedButton(tr("添加"), "addButton", this))
    , m_remove(NamedButton(tr("删除"), "removeButton", this))
    , m_default(NamedButton(tr("设为默认"), "defaultButton", this))
    , m_status(new QLabel(this))
{
    setWindowTitle(tr("物流公司"));
    setMinimumSize(520, 420);
    m_chosen->setObjectName(QStringLiteral("chosenList"));
    m_unchosen->setObjectName(QStringLiteral("unchosenList"));
    m_status->setObjectName(QStringLiteral("statusLabel"));
    auto *lists = new QGridLayout;
    lists->addWidget(new QLabel(tr("已选物流公司"), this), 0, 0);
    lists->addWidget(new QLabel(tr("可选物流公司"), this), 0, 1);
    lists->addWidget(m_chosen, 1, 0);
    lists->addWidget(m_unchosen, 1, 1);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : {m_update, m_add, m_remove, m_default})
        buttons->addWidget(button);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(lists);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    connect(m_update, &QPushButton::clicked, this, &LogisticsCompanyPage::Update);
    connect(m_add, &QPushButton::clicked, this, &LogisticsCompanyPage::Add);
    connect(m_remove, &QPushButton::clicked, this, &LogisticsCompanyPage::Remove);
    connect(m_default, &QPushButton::clicked, this, &LogisticsCompanyPage::MakeDefault);
    connect(m_companies, &LogisticsCompanies::Updated, this, &LogisticsCompanyPage::Updated);
    Fill();
}

QString LogisticsCompanyPage::Status() const
{
    return m_status->text();
}

// Clearing destroys the old items together with the current row, so a slot has to read its id
// before it refills.
void LogisticsCompanyPage::Fill()
{
    m_chosen->clear();
    m_unchosen->clear();
    for (const CompanyCustomEntityPtr &company : LogisticsCompanies::Chosen())
        AddEntry(m_chosen, company->GetIsDefault() ? tr("%1（默认）").arg(company->GetLogisticsName())
                                                   : company->GetLogisticsName(),
                 company->GetLogisticsId());
    for (const DeliveryCompanyEntityPtr &company : LogisticsCompanies::Unchosen())
        AddEntry(m_unchosen, company->GetName(), company->GetId());
}

void LogisticsCompanyPage::Update()
{
    // Locked before the fetch starts, so that the unlocking in Updated comes last however soon the
    // answer arrives.
    SetBusy(true);
    m_status->setText(tr("正在更新物流公司…"));
    m_companies->Update();
}

// An empty error means success. The lists are read again after a failure too, so they match what
// LogisticsCompanies holds now.
void LogisticsCompanyPage::Updated(const QString &error)
{
    SetBusy(false);
    m_status->setText(error.isEmpty() ? tr("物流公司已更新") : error);
    Fill();
}

void LogisticsCompanyPage::Add()
{
    // Without a current row the id is -1; a null company ends the click without a message.
    const DeliveryCompanyEntityPtr company = LogisticsCompanies::UnchosenCompany(CurrentId(m_unchosen));
    QString error;
    if (!company)
        return;
    // No Fill here after a success: the fetch that Update starts ends in Updated, which rebuilds
    // both lists.
    if (m_companies->Add(company, error))
        Update();
    else
        m_status->setText(error.isEmpty() ? tr("添加物流公司失败。") : error);
}

void LogisticsCompanyPage::Remove()
{
    const int id = CurrentId(m_chosen);
    QString error;
    if (id < 0)
        return;
    m_status->setText(m_companies->Delete(id, error) ? tr("已删除") : error);
    Fill();
}

void LogisticsCompanyPage::MakeDefault()
{
    const int id = CurrentId(m_chosen);
    if (id < 0)
        return;
    m_status->setText(m_companies->SetDefault(id) ? tr("已设为默认") : tr("设置默认物流公司失败！"));
    Fill();
}

// The slots for removing and setting the default take a negative id as "nothing selected" and
// leave the status text alone.
int LogisticsCompanyPage::CurrentId(const QListWidget *list)
{
    const QListWidgetItem *item = list->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void LogisticsCompanyPage::SetBusy(bool busy)
{
    for (QPushButton *button : {m_update, m_add, m_remove, m_default})
        button->setEnabled(!busy);
}

} // namespace trade
} // namespace Zentrova
