#include "WarePlugin/EditPage/WareBasisInfo.h"

#include "WarePlugin/BatchEditer/StockEditRule.h"
#include "WarePlugin/BatchEditer/TitleEditRule.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/WareImgsOperator.h"
#include "WarePlugin/Database/entity/EntityConversions.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/core/StringToDouble.h"
#include "WarePlugin/core/UserInfo.h"
#include "WarePlugin/dialogs/SellerCategoryDlg.h"
#include "common/core/ui/BaseDialog.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

namespace {

// A merchant of this model keeps no stock in the goods plug-in.
const int kModelWithoutStock = 1;
const int kMaxSellerCats = 10;

QLineEdit *BasisEdit(QWidget *parent, const char *name)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setAttribute(Qt::WA_MouseTracking);
    return edit;
}

// Hundredths as the form shows them; an unset price shows nothing.
QString BasisPriceText(qint64 cents)
{
    return cents < 0 ? QString() : QString::number(cents / 100.0, 'f', 2);
}

} // namespace

WareBasisInfo::WareBasisInfo(QWidget *parent)
    : WareEditInterface(parent)
{
    SetupUi();
}

void WareBasisInfo::SetupUi()
{
    setObjectName(QStringLiteral("WareBasisInfo"));
    auto *layout = new QVBoxLayout(this);
    m_form = new QFormLayout;
    m_titleEdit = BasisEdit(this, "m_ptitleEdit");
    m_itemNumEdit = BasisEdit(this, "m_pitemNumEdit");
    m_priceEdit = BasisEdit(this, "m_pQXPriceEdit");
    m_priceEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}(\\.\\d{0,2})?")), m_priceEdit));
    m_stockEdit = BasisEdit(this, "m_pstockNumEdit");
    m_stockEdit->setValidator(new QIntValidator(0, 999999999, m_stockEdit));
    m_form->addRow(tr("商品标题"), m_titleEdit);
    m_form->addRow(tr("商品货号"), m_itemNumEdit);
    m_form->addRow(tr("岚港价"), m_priceEdit);
    m_form->addRow(tr("库存"), m_stockEdit);
    m_form->addRow(tr("店内分类"), CreateSellerCatsRow());
    layout->addLayout(m_form);
    layout->addStretch(1);
    for (QLineEdit *edit : {m_titleEdit, m_itemNumEdit, m_priceEdit, m_stockEdit})
        connect(edit, &QLineEdit::textEdited, this, &WareEditInterface::WareChangedSignal);
}

QHBoxLayout *WareBasisInfo::CreateSellerCatsRow()
{
    auto *row = new QHBoxLayout;
    m_sellerCatsEdit = BasisEdit(this, "m_pSellerCatsEdit");
    m_sellerCatsEdit->setReadOnly(true);
    auto *choose = new QPushButton(tr("选择"), this);
    choose->setObjectName(QStringLiteral("m_pSellerCatsBtn"));
    row->addWidget(m_sellerCatsEdit, 1);
    row->addWidget(choose);
    connect(choose, &QPushButton::clicked, this, &WareBasisInfo::OnSellerCatsBtnClicked);
    return row;
}

bool WareBasisInfo::SetWareData(entity::WareDataEntity *entity)
{
    m_ware = entity;
    if (!m_ware)
        return false;
    m_titleEdit->setText(m_ware->GetTitle());
    m_itemNumEdit->setText(m_ware->GetItemNum());
    m_priceEdit->setText(BasisPriceText(m_ware->GetQxPrice()));
    const bool withStock = IsWithStock();
    m_stockEdit->setText(withStock && m_ware->GetStockNum() >= 0 ? QString::number(m_ware->GetStockNum()) : QString());
    m_stockEdit->setVisible(withStock);
    m_form->labelForField(m_stockEdit)->setVisible(withStock);
    m_sellerCatIds = m_ware->GetShopCategorys();
    m_storedSellerCats = m_sellerCatIds;
    m_sellerCatsEdit->setText(m_sellerCatIds.isEmpty() ? QString()
                                                       : CatsLoader::Instance()->GetSellerCatsText(m_sellerCatIds));
    emit WareImageChange(m_ware->GetLogo());
    return true;
}

bool WareBasisInfo::IsWithStock() const
{
    return UserInfo::Instance()->GetUserType() != kModelWithoutStock;
}

// The batch pages' title and stock rules and the goods checks' prices.
bool WareBasisInfo::AllowsInput(QString &error)
{
    StockEditInput stock;
    stock.stockText = m_stockEdit->text().trimmed();
    return TitleEditRule::CheckTitle(m_titleEdit->text().trimmed(), error)
           && (!IsWithStock() || StockEditRule::Check(stock, error)) && PriceAllowed(error);
}

// The typed 岚港价 against the item's 市场价 and SKU prices; an item without
// a 市场价 yet has nothing to hold it against.
bool WareBasisInfo::PriceAllowed(QString &error)
{
    if (!m_ware || m_ware->GetMarketPrice() <= 0)
        return true;
    const qint64 stored = m_ware->GetQxPrice();
    m_ware->SetQxPrice(TypedPrice());
    const bool allowed = database::WareDBMgr::Instance()->GoodsChecks().ValidatePrices(m_ware, error);
    m_ware->SetQxPrice(stored);
    return allowed;
}

qint64 WareBasisInfo::TypedPrice() const
{
    const QString price = m_priceEdit->text().trimmed();
    return price.isEmpty() ? -1 : entity::PriceFromText(price).toLongLong();
}

double WareBasisInfo::GetQxPrice() const
{
    return StringToDouble(m_priceEdit->text());
}

void WareBasisInfo::SetStockNum(qint64 stock)
{
    m_stockEdit->setText(QString::number(stock));
    if (m_ware)
        m_ware->SetStockNum(stock);
}

void WareBasisInfo::SetStockEditEnabled(bool enabled)
{
    m_stockEdit->setEnabled(enabled);
}

bool WareBasisInfo::SaveWareData(QStringList &errors)
{
    if (!m_ware)
        return false;
    WriteForm(m_ware);
    const QString stock = m_stockEdit->text().trimmed();
    m_ware->SetStockNum(!IsWithStock() || stock.isEmpty() ? -1 : stock.toLongLong());
    return SaveMainImage(errors);
}

bool WareBasisInfo::FillWareEntity(QStringList &errors, entity::WareDataEntity *entity)
{
    Q_UNUSED(errors)
    if (!entity)
        return false;
    WriteForm(entity);
    return true;
}

void WareBasisInfo::WriteForm(entity::WareDataEntity *entity) const
{
    entity->SetTitle(m_titleEdit->text().trimmed());
    entity->SetItemNum(m_itemNumEdit->text().trimmed());
    entity->SetQxPrice(TypedPrice());
    entity->SetShopCategorys(m_sellerCatIds);
}

// A copy keeps no picture file of its source: its main picture is stored
// under a name of its own (the same name again at every later save). A
// marketplace path is no file of the folder and stays as it is.
bool WareBasisInfo::SaveMainImage(QStringList &errors)
{
    const QString logo = m_ware->GetLogo();
    if (!m_copyMode || (!IsRemoteImageName(logo) && !IsLocalImageName(logo)))
        return true;
    SaveWareLogoImage(m_ware);
    if (!m_ware->GetLogo().isEmpty())
        return true;
    errors << tr("商品主图保存失败，请检查路径是否正确！");
    return false;
}

void WareBasisInfo::SaveFinished(bool stored)
{
    if (!m_ware)
        return;
    if (!stored) {
        m_ware->SetShopCategorys(m_storedSellerCats);
        return;
    }
    if (m_storedSellerCats != m_sellerCatIds)
        emit sigWareSellerCatChanged(m_ware->GetWareId(), m_ware->GetClientId(), m_storedSellerCats, m_sellerCatIds);
    m_storedSellerCats = m_sellerCatIds;
}

// A picker that refuses the ids or is cancelled changes nothing.
void WareBasisInfo::OnSellerCatsBtnClicked()
{
    core::ui::BaseDialog<SellerCategoryDlg> dialog(this);
    SellerCategoryDlg *picker = dialog.Content();
    if (!picker || !picker->SetSellerCats(m_sellerCatIds, kMaxSellerCats) || dialog.exec() != QDialog::Accepted)
        return;
    m_sellerCatIds = picker->GetSelectedIds();
    m_sellerCatsEdit->setText(picker->GetSelectedNames());
    emit WareChangedSignal();
}

} // namespace ware
} // namespace Zentrova
