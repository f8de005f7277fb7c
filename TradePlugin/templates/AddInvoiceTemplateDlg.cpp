/*
 * Holds a name, a width and a height as text and lets NewSlipTemplateCheck judge them when OK is
 * clicked; a passed check accepts the surrounding dialog. The getters parse the same fields on
 * each call, so they have to be read while the form still exists. SetTemplateSize turns the form
 * into a size editor for a named template, and the m_sizeOnly flag it sets is passed to the check.
 */
#include "TradePlugin/templates/AddInvoiceTemplateDlg.h"

#include "TradePlugin/templatefiles/NewSlipTemplateCheck.h"
#include "TradePlugin/templates/TemplateFormParts.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace Zentrova {
namespace trade {

using core::ui::Named;

AddInvoiceTemplateDlg::AddInvoiceTemplateDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    BuildForm();
    setFixedSize(369, 249);
    AcceptTemplateNames(m_name);
    connect(m_add, &QPushButton::clicked, this, &AddInvoiceTemplateDlg::OnButtonOkClicked);
    connect(m_cancel, &QPushButton::clicked, this, &AddInvoiceTemplateDlg::OnButtonCancelClicked);
    m_name->setFocus();
}

// To be called before the dialog runs. The disabled name field still returns its text, so
// GetTemplateName gives back the name passed in here.
void AddInvoiceTemplateDlg::SetTemplateSize(const QString &name, float width, float height)
{
    m_sizeOnly = true;
    m_name->setText(name);
    m_name->setEnabled(false);
    // Six significant digits hide the noise of widening a float: 210.1f becomes 210.10000610... as
    // a double but is shown as 210.1, and 210 is shown as 210.
    m_width->setText(QStringLiteral("%1").arg(double(width), 0, 'g', 6));
    m_height->setText(QStringLiteral("%1").arg(double(height), 0, 'g', 6));
}

QString AddInvoiceTemplateDlg::GetTemplateName() const
{
    return m_name->text();
}

double AddInvoiceTemplateDlg::GetTemplateWidth() const
{
    return m_width->text().toDouble();
}

double AddInvoiceTemplateDlg::GetTemplateHeight() const
{
    return m_height->text().toDouble();
}

void AddInvoiceTemplateDlg::BuildForm()
{
    setObjectName(QStringLiteral("AddInvoiceTemplateDlg"));
    setWindowTitle(tr("增加出库单模板"));
    m_name = Named(new QLineEdit(this), "m_lineEditTemplateName");
    m_add = Named(new QPushButton(tr("确定"), this), "m_btnAdd");
    m_cancel = Named(new QPushButton(tr("取消"), this), "m_btnCancel");
    auto *grid = new QGridLayout(this);
    grid->addWidget(Named(new QLabel(tr("模板名"), this), QStringLiteral("m_labelTemplateName")), 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(BuildSizeBox(), 1, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_cancel);
    grid->addLayout(buttons, 2, 0, 1, 2);
}

// Sets m_width and m_height, which SetTemplateSize, the getters and the OK slot use without a null
// check.
QGroupBox *AddInvoiceTemplateDlg::BuildSizeBox()
{
    const TemplateSizeBox size = MakeTemplateSizeBox(
        this,
        {"m_groupBox", "label_2", "m_lineEditWidth", "label", "label_4", "m_lineEditHeight", "label_3", "m_labelDesc"},
        tr("宽度"), tr("高度"), SlipSizePattern());
    m_width = size.width;
    m_height = size.height;
    return size.box;
}

void AddInvoiceTemplateDlg::OnButtonOkClicked()
{
    // The check gets the raw texts, not the parsed numbers, so it can tell an empty or malformed
    // size from a typed 0.
    const TemplateFormVerdict verdict =
        NewSlipTemplateCheck::ValidateInput(m_name->text(), m_width->text(), m_height->text(), m_sizeOnly);
    if (verdict.passed) {
        core::ui::AcceptParentDialog(this);
        return;
    }
    core::ui::ShowAppMsgBox(verdict.message, this);
    (verdict.focus == TemplateFormVerdict::NameField ? m_name : m_width)->setFocus();
}

void AddInvoiceTemplateDlg::OnButtonCancelClicked()
{
    core::ui::CloseParentDialog(this);
}

} // namespace trade
} // namespace Zentrova
