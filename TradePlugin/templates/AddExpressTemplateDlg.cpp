/*
 * Collects a company, a name, a picture and a real size, and hands them as one record to
 * NewWaybillTemplate, first to be checked and then to be turned into a template. The constructor
 * builds the controls, connects them and only then adds the companies, because the first entry has
 * to reach the slot that shows the name's prefix and enables OK. A failed check or creation leaves
 * the form open with its input. A success sets m_created, which makes the new name readable, and
 * accepts the surrounding dialog.
 */
#include "TradePlugin/templates/AddExpressTemplateDlg.h"

#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/templates/TemplateFormParts.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Zentrova {
namespace trade {

using core::ui::Named;

// Both folders are looked up once, for the uid that is current at construction; a later change of
// CurrentUid does not reach an open form.
AddExpressTemplateDlg::AddExpressTemplateDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_userTemplatesDir(network::config::GetUserTemplatesDir(CurrentUid()))
    , m_systemTemplatesDir(network::config::GetSystemTemplatesDir())
{
    // The combo box carries each LOGISTICS_INFO inside a QVariant; this makes the type known to
    // Qt's meta-object system by name.
    qRegisterMetaType<LOGISTICS_INFO>("LOGISTICS_INFO");
    BuildForm();
    setFixedSize(369, 312);
    AcceptTemplateNames(m_name);
    connect(m_okBtn, &QPushButton::clicked, this, &AddExpressTemplateDlg::OnOkBtnClickedSaveNewExpress);
    connect(m_browse, &QPushButton::clicked, this, &AddExpressTemplateDlg::OnBrowseExpressImgClicked);
    connect(m_companyCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &AddExpressTemplateDlg::OnComboTextChanged);
    connect(m_cancelBtn, &QPushButton::clicked, this, &AddExpressTemplateDlg::OnCloseWindow);
    // Has to follow the connection of currentIndexChanged: adding the first entry moves the index
    // from -1 to 0, and without the slot the prefix would stay hidden and OK disabled.
    FillCompanies();
    m_name->setFocus();
}

// Put together from the live widgets, not from a stored copy: company "ABC" and name "x" give
// "ABC_x". Before a successful creation m_created is false and the result is an empty string,
// whatever the fields hold.
QString AddExpressTemplateDlg::GetNewTemplateName() const
{
    return m_created ? m_namePre->text() + QLatin1Char('_') + m_name->text() : QString();
}

void AddExpressTemplateDlg::BuildForm()
{
    setObjectName(QStringLiteral("AddExpressTemplateDlg"));
    setWindowTitle(tr("增加快递单模板"));
    m_companyCombo = Named(new QComboBox(this), "companyCombo");
    m_namePre = Named(new QLabel(QString(), this), QStringLiteral("namepre"));
    // The company's name comes from the server: shown as written.
    m_namePre->setTextFormat(Qt::PlainText);
    m_underscore = Named(new QLabel(QString(), this), QStringLiteral("label_10"));
    m_name = Named(new QLineEdit(this), "newExpressName");
    m_picture = Named(new QLineEdit(this), "expressImg");
    m_picture->setAcceptDrops(true);
    m_browse = Named(new QPushButton(tr("浏览"), this), "browseExpressImg");
    m_okBtn = Named(new QPushButton(tr("确定"), this), "okBtn");
    m_okBtn->setDefault(true);
    // Enabled by OnComboTextChanged once a company is current, so it stays off for a user without
    // companies.
    m_okBtn->setEnabled(false);
    m_cancelBtn = Named(new QPushButton(tr("取消"), this), "cancelBtn");
    m_namePre->hide();
    m_underscore->hide();

    auto *grid = new QGridLayout(this);
    QLabel *company = Named(new QLabel(tr("    选择&所属物流公司:"), this), QStringLiteral("label_8"));
    company->setBuddy(m_companyCombo);
    grid->addWidget(company, 0, 0);
    grid->addWidget(m_companyCombo, 0, 1, 1, 2);
    QLabel *name = Named(new QLabel(tr("模板名"), this), QStringLiteral("label"));
    name->setBuddy(m_name);
    auto *nameRow = new QHBoxLayout;
    // No gap between prefix, underscore and edit field, so that the three read as one name.
    nameRow->setSpacing(0);
    nameRow->addWidget(m_namePre);
    nameRow->addWidget(m_underscore);
    nameRow->addWidget(m_name, 1);
    grid->addWidget(name, 1, 0);
    grid->addLayout(nameRow, 1, 1, 1, 2);
    QLabel *picture = Named(new QLabel(tr("快递单"), this), QStringLiteral("label_2"));
    picture->setBuddy(m_picture);
    grid->addWidget(picture, 2, 0);
    grid->addWidget(m_picture, 2, 1);
    grid->addWidget(m_browse, 2, 2);
    grid->addWidget(BuildSizeBox(), 3, 0, 1, 3);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okBtn);
    buttons->addWidget(m_cancelBtn);
    grid->addLayout(buttons, 4, 0, 1, 3);
    // Comes last because it needs m_width and m_height, which BuildSizeBox sets.
    SetTabOrder();
}

// Keeps the two edit fields of the shared size box; Form reads them without a null check, so this
// has to run during construction.
QGroupBox *AddExpressTemplateDlg::BuildSizeBox()
{
    const TemplateSizeBox size = MakeTemplateSizeBox(
        this,
        {"groupBox", "label_3", "expressRealWidth", "label_4", "label_5", "expressRealHeight", "label_6", "label_7"},
        tr("宽&度"), tr("高&度"), WaybillSizePattern());
    m_width = size.width;
    m_height = size.height;
    return size.box;
}

void AddExpressTemplateDlg::SetTabOrder()
{
    const QList<QWidget *> order{m_name, m_picture, m_browse, m_width, m_height, m_companyCombo, m_okBtn, m_cancelBtn};
    // Each step links a widget to the one before it, so the loop starts at 1: eight widgets give
    // seven links.
    for (int k = 1; k < order.size(); ++k)
        setTabOrder(order.at(k - 1), order.at(k));
}

// The first company added selects itself, which shows it before the name.
void AddExpressTemplateDlg::FillCompanies()
{
    // The whole record is stored as the item's data, which lets Form take it back without another
    // lookup.
    for (const LOGISTICS_INFO &company :
         NewWaybillTemplate::Companies(utils::HubnestHelp::Instance()->GetLogisticsInfo()))
        m_companyCombo->addItem(company.logisticsName, QVariant::fromValue(company));
}

// An index of -1 means that no company is current: the prefix and underscore are emptied and
// hidden, and OK is disabled. From 0 on, the entry's text becomes the prefix of the template's
// name.
void AddExpressTemplateDlg::OnComboTextChanged(int index)
{
    const bool chosen = index >= 0;
    m_underscore->setText(chosen ? QStringLiteral("_") : QString());
    m_namePre->setText(chosen ? m_companyCombo->itemText(index) : QString());
    m_namePre->setVisible(chosen);
    m_underscore->setVisible(chosen);
    m_okBtn->setEnabled(chosen);
}

// The picture copied is the one last chosen here, whatever the field shows by then.
void AddExpressTemplateDlg::OnBrowseExpressImgClicked()
{
    // A cancelled file dialog returns an empty string, so cancelling drops an earlier choice and
    // empties the field as well.
    m_picturePath = QFileDialog::getOpenFileName(this, tr("打开"), QDir::homePath(), tr("JPEG Files (*.jpg)"), nullptr,
                                                 QFileDialog::DontUseNativeDialog);
    m_picture->setText(m_picturePath);
}

// Works in two stages that both answer with a verdict: ValidateInput looks at the form, and Create
// runs only when that passed. Any failure returns before m_created is set, so the user can correct
// the input and click again.
void AddExpressTemplateDlg::OnOkBtnClickedSaveNewExpress()
{
    const NEW_WAYBILL_TEMPLATE form = Form();
    const TemplateFormVerdict checked = NewWaybillTemplate::ValidateInput(form);
    if (!checked.passed) {
        Tell(checked);
        return;
    }
    // The message and the result are tested separately: a message is shown even when the creation
    // passed, and only a failed one keeps the form open.
    const TemplateFormVerdict made = NewWaybillTemplate(m_userTemplatesDir, m_systemTemplatesDir).Create(form);
    if (!made.message.isEmpty())
        Tell(made);
    if (!made.passed)
        return;
    // Set before the dialog is accepted, so that a caller reading GetNewTemplateName after the run
    // gets the name.
    m_created = true;
    core::ui::AcceptParentDialog(this);
}

void AddExpressTemplateDlg::OnCloseWindow()
{
    core::ui::CloseParentDialog(this);
}

// Takes a snapshot of the input as typed. The picture goes in twice, as the field's text and as
// the path last browsed for, and the two differ once the user edits the field by hand. Without a
// current company, the company is a default-constructed record.
NEW_WAYBILL_TEMPLATE AddExpressTemplateDlg::Form() const
{
    NEW_WAYBILL_TEMPLATE form;
    form.company = m_companyCombo->currentData().value<LOGISTICS_INFO>();
    form.name = m_name->text();
    form.pictureField = m_picture->text();
    form.chosenPicture = m_picturePath;
    form.width = m_width->text();
    form.height = m_height->text();
    return form;
}

void AddExpressTemplateDlg::Tell(const TemplateFormVerdict &verdict)
{
    if (verdict.error)
        core::ui::ShowAppErrorMsgBox(verdict.message, this);
    else
        core::ui::ShowAppMsgBox(verdict.message, this);
    const QMap<TemplateFormVerdict::Field, QWidget *> fields{{TemplateFormVerdict::NameField, m_name},
                                                             {TemplateFormVerdict::PictureField, m_picture},
                                                             {TemplateFormVerdict::WidthField, m_width},
                                                             {TemplateFormVerdict::HeightField, m_height}};
    // For a focus that is not in the map, value() returns a null pointer and the focus stays where
    // it is.
    if (QWidget *field = fields.value(verdict.focus))
        field->setFocus();
}

} // namespace trade
} // namespace Zentrova
