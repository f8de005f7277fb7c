/*
 * Shows a ware's special attributes and writes the edited values back to the same entity. The
 * constructor builds the whole form, then deletes or fills controls according to the user type.
 * The offers build on each other: the invoice check alone, then payment and liquid added, then the
 * rest. Loading, saving and connecting follow these steps and stop before a control that the offer
 * lacks. SetWareData has to come first, as it gives SaveWareData its entity and starts the change
 * signals.
 */
#include "WarePlugin/EditPage/SpecialAttrWidget.h"

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/core/UserInfo.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSpacerItem>

namespace Zentrova {
namespace ware {

namespace {

const int kSpecialAttrMinHeight = 21;
const int kSpecialAttrMaxHeight = 25;
const int kMaxShelfLifeDays = 9999;

template <typename W>
W *SpecialAttrControl(W *control, const char *name)
{
    control->setObjectName(QLatin1String(name));
    control->setMinimumHeight(kSpecialAttrMinHeight);
    // A font taller than the form's 25 pixels (CJK ones on X) keeps its text whole.
    control->setMaximumHeight(qMax(kSpecialAttrMaxHeight, control->minimumSizeHint().height()));
    return control;
}

// The position in the list is the code kept as item data and later saved, so entries may be
// appended, but inserting or reordering them would change the meaning of stored values.
void FillSpecialAttrCombo(QComboBox *combo, const QStringList &texts)
{
    for (int code = 0; code < texts.size(); ++code)
        combo->addItem(texts.at(code), code);
}

} // namespace

// The user type is read once, so a later change does not reach an existing panel. The order
// matters: controls must exist before they can be removed, and sizeHint has to see only those that
// remain.
SpecialAttrWidget::SpecialAttrWidget(QWidget *parent)
    : QGroupBox(parent)
{
    SetupUi();
    m_userType = UserInfo::Instance()->GetUserType();
    m_offer = OfferOf(m_userType);
    RemoveControlsNotOffered();
    if (m_offer == Everything)
        FillForEverything();
    resize(sizeHint() + QSize(5, 20));
}

SpecialAttrWidget::Offer SpecialAttrWidget::OfferOf(int userType)
{
    switch (userType) {
    case 0:
    case 911:
        return InvoiceOnly;
    case 2:
    case 5:
        return ThreeFields;
    case 1:
        return Everything;
    default:
        // ThreeFieldsShown loads, reports and saves the same three fields as ThreeFields but keeps
        // the whole form on screen; RemoveControlsNotOffered returns early for it.
        return ThreeFieldsShown;
    }
}

void SpecialAttrWidget::SetupUi()
{
    setObjectName(QStringLiteral("SpecialAttrWidget"));
    setTitle(tr("特殊属性"));
    resize(570, 133);
    m_grid = new QGridLayout(this);
    m_grid->setObjectName(QStringLiteral("gridLayout"));
    m_grid->setSpacing(5);
    m_grid->setContentsMargins(2, 2, 5, 2);
    m_grid->setSizeConstraint(QLayout::SetMinimumSize);
    SetupFirstRow();
    SetupSecondRow();
    SetupThirdRow();
    SetupSerialNoRow();
}

// The object names given in the setup methods are more than labels: RemoveControlsNotOffered picks
// the controls to keep by them, so a renamed one has to be renamed there too.
void SpecialAttrWidget::SetupFirstRow()
{
    AddLabel("m_pInvoiceLbl", tr("发票限制："), 0, 0);
    m_canVatCheck = AddCheck("m_pis_can_vatCheck", tr("限制开增值税发票"), 0, 1);
    AddLabel("m_pAbroadLbl", tr("是否进口商品："), 0, 4);
    m_importedCheck = AddCheck("m_pis_importedCheck", tr("是"), 0, 5);
    m_shelfLifeCheck = AddCheck("m_pis_shelf_lifeCheck", tr("保质期："), 0, 6);
    m_shelfLifeDaysEdit = SpecialAttrControl(new QLineEdit(this), "m_pshelf_life_daysEdit");
    m_grid->addWidget(m_shelfLifeDaysEdit, 0, 7);
    AddLabel("m_pQualityLbl", tr("天"), 0, 8);
}

void SpecialAttrWidget::SetupSecondRow()
{
    AddLabel("m_pPayTypeLbl", tr("支付方式限制："), 1, 0);
    m_payFirstCheck = AddCheck("m_pis_pay_firstCheck", tr("先款后货"), 1, 1);
    AddLabel("m_pEleEquipLbl", tr("大家电购物卡："), 1, 4);
    m_appliancesCardCheck = AddCheck("m_pis_appliances_cardCheck", tr("是"), 1, 5);
    AddLabel("m_pWareTypeLbl", tr("<font color=\"#FF0000\">*</font>商品件型："), 1, 6);
    m_bigSmallModelCombo = AddCombo("m_pware_big_small_modelCombo", 1, 7);
}

void SpecialAttrWidget::SetupThirdRow()
{
    AddLabel("m_pLiquidLbl", tr("是否特殊液体："), 2, 0);
    m_specialWetCheck = AddCheck("m_pis_special_wetCheck", tr("是"), 2, 1);
    AddLabel("m_pHealthLbl", tr("是否保健品："), 2, 4);
    m_healthProductCheck = AddCheck("m_pis_health_productCheck", tr("是"), 2, 5);
    AddLabel("m_pPackageLbl",
             tr("<html><head/><body><p><span style=\" color:#ff0000;\">*</span>商品包装：</p></body></html>"), 2, 6);
    m_packTypeCombo = AddCombo("m_pware_pack_typeCombo", 2, 7);
}

// The form's serial-number row stays hidden: the panel never reads or writes
// the flag, so a box there would change nothing.
void SpecialAttrWidget::SetupSerialNoRow()
{
    AddLabel("m_pSerialNoLbl", tr("序列号管理："), 3, 0)->hide();
    AddCheck("m_pis_serial_noCheck", tr("是"), 3, 1)->hide();
    m_grid->addItem(new QSpacerItem(328, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 3, 4, 1, 5);
}

QLabel *SpecialAttrWidget::AddLabel(const char *name, const QString &text, int row, int column)
{
    auto *label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->addWidget(label, row, column);
    return label;
}

QCheckBox *SpecialAttrWidget::AddCheck(const char *name, const QString &text, int row, int column)
{
    QCheckBox *check = SpecialAttrControl(new QCheckBox(text, this), name);
    m_grid->addWidget(check, row, column);
    return check;
}

QComboBox *SpecialAttrWidget::AddCombo(const char *name, int row, int column)
{
    QComboBox *combo = SpecialAttrControl(new QComboBox(this), name);
    // Spans two columns to line up with the shelf life field and its unit label in the first row.
    m_grid->addWidget(combo, row, column, 1, 2);
    return combo;
}

void SpecialAttrWidget::RemoveControlsNotOffered()
{
    if (m_offer != InvoiceOnly && m_offer != ThreeFields)
        return;
    QStringList kept{QStringLiteral("m_pInvoiceLbl"), QStringLiteral("m_pis_can_vatCheck")};
    if (m_offer == ThreeFields)
        kept << QStringLiteral("m_pPayTypeLbl") << QStringLiteral("m_pis_pay_firstCheck")
             << QStringLiteral("m_pLiquidLbl") << QStringLiteral("m_pis_special_wetCheck");
    // findChildren returns a separate list, so deleting while looping is possible. Only direct
    // children are taken: a deleted combo box takes its inner widgets along, and a recursive list
    // would still hold pointers to them.
    for (QWidget *child : findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!kept.contains(child->objectName()))
            delete child;
    }
}

void SpecialAttrWidget::FillForEverything()
{
    // Code 0 is the prompt to choose, which SavePackType reports as an error. In the size list
    // below, 0 is an ordinary entry and is saved without complaint.
    FillSpecialAttrCombo(m_packTypeCombo, {tr("请选择"), tr("普通商品"), tr("易碎品"), tr("裸瓶液体"), tr("带包装液体"),
                                           tr("按原包装出库")});
    FillSpecialAttrCombo(m_bigSmallModelCombo, {tr("免费"), tr("超大件"), tr("超大件半件"), tr("大件"), tr("大件半件"),
                                                tr("中件"), tr("中件半件"), tr("小件"), tr("超小件")});
    // Allows 1 to 9999, the range LoadShelfLife accepts through kMaxShelfLifeDays; the two limits
    // belong together.
    m_shelfLifeDaysEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[1-9][0-9]{0,3}")), m_shelfLifeDaysEdit));
    // Starts disabled to match the unticked box; OnShelfLifeStateChanged and LoadShelfLife keep
    // the two in step afterwards.
    m_shelfLifeDaysEdit->setEnabled(false);
}

// Each return stands before the first control that the offer may have lost in
// RemoveControlsNotOffered. The connections are collected so that DisconnectChanges can drop
// exactly these and no others.
void SpecialAttrWidget::ConnectChanges()
{
    m_changes << connect(m_canVatCheck, &QCheckBox::stateChanged, this, &SpecialAttrWidget::DataChangedSignal);
    if (m_offer == InvoiceOnly)
        return;
    for (QCheckBox *check : {m_payFirstCheck.data(), m_specialWetCheck.data()})
        m_changes << connect(check, &QCheckBox::stateChanged, this, &SpecialAttrWidget::DataChangedSignal);
    if (m_offer != Everything)
        return;
    for (QCheckBox *check : {m_healthProductCheck.data(), m_importedCheck.data(), m_appliancesCardCheck.data()})
        m_changes << connect(check, &QCheckBox::stateChanged, this, &SpecialAttrWidget::DataChangedSignal);
    for (QComboBox *combo : {m_bigSmallModelCombo.data(), m_packTypeCombo.data()})
        m_changes << connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                             &SpecialAttrWidget::DataChangedSignal);
    m_changes << connect(m_shelfLifeDaysEdit, &QLineEdit::textChanged, this, &SpecialAttrWidget::DataChangedSignal);
    m_changes << connect(m_shelfLifeCheck, &QCheckBox::stateChanged, this, &SpecialAttrWidget::OnShelfLifeStateChanged);
}

void SpecialAttrWidget::DisconnectChanges()
{
    for (const QMetaObject::Connection &change : qAsConst(m_changes))
        disconnect(change);
    m_changes.clear();
}

void SpecialAttrWidget::OnShelfLifeStateChanged(int state)
{
    m_shelfLifeDaysEdit->setEnabled(state == Qt::Checked);
    // Clearing a filled field also fires textChanged, so unticking the box with "30" in it sends
    // DataChangedSignal twice, once from here and once from the line below.
    if (state != Qt::Checked)
        m_shelfLifeDaysEdit->clear();
    emit DataChangedSignal();
}

// Loading sets the controls through their normal setters, so the connections are cut first;
// otherwise showing a ware would count as an edit. Cutting them also keeps a second call from
// connecting everything twice. A null entity is ignored, and the panel stays on the previous one.
void SpecialAttrWidget::SetWareData(entity::WareDataEntity *entity)
{
    if (!entity)
        return;
    DisconnectChanges();
    m_ware = entity;
    if (m_offer == InvoiceOnly)
        m_canVatCheck->setChecked(entity->GetIsCanVat());
    else if (m_offer == Everything)
        LoadEverything();
    else
        LoadThreeFields();
    ConnectChanges();
}

void SpecialAttrWidget::LoadThreeFields()
{
    m_payFirstCheck->setChecked(m_ware->GetIsPayFirst());
    m_canVatCheck->setChecked(m_ware->GetIsCanVat());
    m_specialWetCheck->setChecked(m_ware->GetIsSpecialWet());
}

void SpecialAttrWidget::LoadEverything()
{
    LoadThreeFields();
    m_importedCheck->setChecked(m_ware->GetIsImported());
    m_healthProductCheck->setChecked(m_ware->GetIsHealthProduct());
    m_appliancesCardCheck->setChecked(m_ware->GetIsAppliancesCard());
    LoadShelfLife();
    // The entry is looked up by its code, not by position. A code without an entry gives -1, which
    // leaves the combo box with no selection.
    m_bigSmallModelCombo->setCurrentIndex(m_bigSmallModelCombo->findData(int(m_ware->GetWareBigSmallModel())));
    m_packTypeCombo->setCurrentIndex(m_packTypeCombo->findData(int(m_ware->GetWarePackType())));
}

// Sets the field's state itself because OnShelfLifeStateChanged is not connected while loading.
// Days outside 1 to 9999, such as the -1 stored for no shelf life, show as an empty field.
void SpecialAttrWidget::LoadShelfLife()
{
    const qint32 days = m_ware->GetShelfLifeDays();
    m_shelfLifeCheck->setChecked(m_ware->GetIsShelfLife());
    m_shelfLifeDaysEdit->setText(days >= 1 && days <= kMaxShelfLifeDays ? QString::number(days) : QString());
    m_shelfLifeDaysEdit->setEnabled(m_ware->GetIsShelfLife());
    if (!m_ware->GetIsShelfLife())
        m_shelfLifeDaysEdit->clear();
}

// Values are written as they are read, so a false result does not mean that the entity is
// unchanged; errors only gains messages for the merchant. Without an entity there is nothing to
// save, and that counts as success.
bool SpecialAttrWidget::SaveWareData(QStringList &errors)
{
    if (!m_ware)
        return true;
    m_ware->SetIsCanVat(m_canVatCheck->isChecked());
    if (m_offer == InvoiceOnly)
        return true;
    m_ware->SetIsPayFirst(m_payFirstCheck->isChecked());
    m_ware->SetIsSpecialWet(m_specialWetCheck->isChecked());
    return m_offer != Everything || SaveEverything(errors);
}

bool SpecialAttrWidget::SaveEverything(QStringList &errors)
{
    bool complete = SaveShelfLife(errors);
    m_ware->SetIsImported(m_importedCheck->isChecked());
    m_ware->SetIsHealthProduct(m_healthProductCheck->isChecked());
    m_ware->SetIsAppliancesCard(m_appliancesCardCheck->isChecked());
    m_ware->SetWareBigSmallModel(qint16(m_bigSmallModelCombo->currentData().toInt()));
    // SavePackType stands on the left of && so that it runs even after a shelf life error; the
    // other way round its value would not be stored and its message would be missing.
    complete = SavePackType(errors) && complete;
    return complete;
}

bool SpecialAttrWidget::SaveShelfLife(QStringList &errors)
{
    m_ware->SetIsShelfLife(m_shelfLifeCheck->isChecked());
    if (!m_shelfLifeCheck->isChecked()) {
        // -1 replaces any earlier number, so no old day count stays behind a cleared flag.
        m_ware->SetShelfLifeDays(-1);
        return true;
    }
    const QString text = m_shelfLifeDaysEdit->text();
    if (text.isEmpty()) {
        errors << tr("保质期不能为空！");
        return false;
    }
    // toInt gives 0 for text that is not a number, which the check below catches as well. On
    // either error the flag is already set while the entity keeps its former days.
    const int days = text.toInt();
    if (days < 1) {
        errors << tr("保质期应大于0！");
        return false;
    }
    m_ware->SetShelfLifeDays(days);
    return true;
}

// The 0 of "请选择" is stored all the same.
bool SpecialAttrWidget::SavePackType(QStringList &errors)
{
    // With no entry selected currentData is invalid and toInt gives 0, so that case is reported
    // just like the prompt.
    const qint16 packType = qint16(m_packTypeCombo->currentData().toInt());
    m_ware->SetWarePackType(packType);
    if (packType != 0)
        return true;
    errors << tr("未选择商品包装");
    return false;
}

} // namespace ware
} // namespace Zentrova
