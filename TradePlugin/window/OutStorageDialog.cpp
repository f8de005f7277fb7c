/*
 * Collects a logistics company, a waybill number and, in one of its two modes, a waybill template.
 * The constructor builds the form and fills the lists from the trade database and the template
 * folders. The accessors read the widgets directly, so they must be called while the dialog still
 * exists. OK accepts without checking the fields, so an empty waybill can reach the caller.
 */
#include "TradePlugin/window/OutStorageDialog.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/entity/CompanyCustomEntity.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "platform/hubnest/CurrentUser.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLineEdit>

namespace Zentrova {
namespace trade {

OutStorageDialog::OutStorageDialog(bool withTemplates, QWidget *parent)
    : QDialog(parent)
    , m_companies(new QComboBox(this))
    , m_waybill(new QLineEdit(this))
    , m_templates(new QComboBox(this))
{
    setWindowTitle(withTemplates ? tr("出库") : tr("修改运单"));
    m_companies->setObjectName(QStringLiteral("companyBox"));
    m_waybill->setObjectName(QStringLiteral("waybillEdit"));
    m_templates->setObjectName(QStringLiteral("templateBox"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto *form = new QFormLayout(this);
    form->addRow(tr("物流公司"), m_companies);
    form->addRow(withTemplates ? tr("首个运单号") : tr("运单号"), m_waybill);
    // The combo exists in both modes because TemplateName() reads it. Without a form row it would
    // still be a child drawn over the dialog's corner, hence the hide; it also stays unfilled, so
    // the name is then empty.
    if (withTemplates)
        form->addRow(tr("运单模板"), m_templates);
    else
        m_templates->hide();
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    FillCompanies();
    if (withTemplates)
        FillTemplates();
}

int OutStorageDialog::LogisticsId() const
{
    // With no company in the list the item data is invalid and the id comes out as 0.
    return m_companies->currentData().toInt();
}

QString OutStorageDialog::Waybill() const
{
    return m_waybill->text().trimmed();
}

QString OutStorageDialog::TemplateName() const
{
    return m_templates->currentText();
}

void OutStorageDialog::FillCompanies()
{
    QList<utils::entity::CompanyCustomEntityPtr> companies;
    database::TradeDatabaseMgr::Instance()->GetTradeDb()->LoadCompanyCustoms(companies);
    for (const auto &company : companies)
        m_companies->addItem(company->GetLogisticsName(), company->GetLogisticsId());
}

// The folders of the user's templates, seeded from the installed ones when
// the user has none yet.
void OutStorageDialog::FillTemplates()
{
    const auto *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    const QString userDir = user ? network::config::GetUserTemplatesDir(user->GetUid()) : QString();
    QStringList names = QDir(userDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // QDir takes an empty path for the current directory, so the names read above must be replaced
    // when no user is known.
    if (userDir.isEmpty() || !QDir(userDir).exists())
        names = QDir(network::config::GetSystemTemplatesDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    m_templates->addItems(names);
}

} // namespace trade
} // namespace Zentrova
