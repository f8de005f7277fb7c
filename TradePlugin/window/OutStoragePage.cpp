/*
 * Builds a form for a logistics company, a first waybill number and a waybill template, with an
 * OK/Cancel row below it. The constructor fills both lists at once, and the accessors later read
 * the current state of the widgets. A derived page can call AskForOneWaybill() to turn the
 * finished form into the one for a single order.
 */
#include "TradePlugin/window/OutStoragePage.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/CompanyCustomEntity.h"
#include "common/core/ui/ParentDialog.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

OutStoragePage::OutStoragePage(QWidget *parent)
    : QWidget(parent)
    , m_companies(new QComboBox(this))
    , m_waybill(new QLineEdit(this))
    , m_templates(new QComboBox(this))
    , m_form(new QFormLayout)
{
    setWindowTitle(tr("出库"));
    setMinimumWidth(360);
    m_companies->setObjectName(QStringLiteral("companyBox"));
    m_waybill->setObjectName(QStringLiteral("waybillEdit"));
    m_templates->setObjectName(QStringLiteral("templateBox"));
    m_form->addRow(tr("物流公司"), m_companies);
    m_form->addRow(tr("首个运单号"), m_waybill);
    m_form->addRow(tr("运单模板"), m_templates);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(m_form);
    layout->addStretch();
    layout->addLayout(core::ui::OkCancelRow(this));
    FillCompanies();
    FillTemplates();
}

void OutStoragePage::AskForOneWaybill()
{
    // The rows must exist by now. addRow() with a text made the label itself as a QLabel, so the
    // cast holds.
    static_cast<QLabel *>(m_form->labelForField(m_waybill))->setText(tr("运单号"));
    // The form keeps label and field as separate widgets, so both are hidden. The list stays
    // filled, and TemplateName() still returns its current entry.
    m_form->labelForField(m_templates)->hide();
    m_templates->hide();
}

int OutStoragePage::LogisticsId() const
{
    return m_companies->currentData().toInt();
}

QString OutStoragePage::Waybill() const
{
    return m_waybill->text().trimmed();
}

QString OutStoragePage::TemplateName() const
{
    return m_templates->currentText();
}

void OutStoragePage::FillCompanies()
{
    QList<utils::entity::CompanyCustomEntityPtr> companies;
    database::TradeDatabaseMgr::Instance()->GetTradeDb()->LoadCompanyCustoms(companies);
    // The id is stored as item data for LogisticsId(), which gives 0 when the list is empty.
    for (const auto &company : companies)
        m_companies->addItem(company->GetLogisticsName(), company->GetLogisticsId());
}

// The folders of the user's templates, seeded from the installed ones when
// the user has none yet.
void OutStoragePage::FillTemplates()
{
    const auto *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    const QString userDir = user ? network::config::GetUserTemplatesDir(user->GetUid()) : QString();
    QStringList names = QDir(userDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // The fallback depends on the folder, not on its content: an existing user folder without
    // subfolders gives an empty list.
    if (userDir.isEmpty() || !QDir(userDir).exists())
        names = QDir(network::config::GetSystemTemplatesDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    m_templates->addItems(names);
}

} // namespace trade
} // namespace Zentrova
