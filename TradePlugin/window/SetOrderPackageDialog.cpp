/*
 * Edits the package count of one order, with its id and item names shown for orientation. SetOrder
 * loads the order into the widgets; from then on the text of the count field drives the OK button
 * through OnTextChanged. The buttons pass on to the parent dialog's accept and close helpers, and
 * the count stays in the field for GetPackageNum to read.
 */
#include "TradePlugin/window/SetOrderPackageDialog.h"

#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTextBrowser>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

const int kPackageDialogWidth = 358;
const int kPackageDialogHeight = 215;

} // namespace

SetOrderPackageDialog::SetOrderPackageDialog(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("SetOrderPackageDialog"));
    setWindowTitle(tr("设置包裹数"));
    setFixedSize(kPackageDialogWidth, kPackageDialogHeight);
    // Creates the widgets, so it must run before the connects that use them.
    BuildForm();
    connect(m_okButton, &QPushButton::clicked, this, &SetOrderPackageDialog::OnOkBtnClicked);
    connect(m_closeButton, &QPushButton::clicked, this, &SetOrderPackageDialog::OnCloseBtnClicked);
    connect(m_packageEdit, &QLineEdit::textChanged, this, &SetOrderPackageDialog::OnTextChanged);
}

void SetOrderPackageDialog::BuildForm()
{
    m_orderIdLabel = new QLabel(this);
    m_orderIdLabel->setObjectName(QStringLiteral("m_OrderIdLabel"));
    m_itemNames = new QTextBrowser(this);
    m_itemNames->setObjectName(QStringLiteral("m_ItemNameTb"));
    m_packageEdit = new QLineEdit(this);
    m_packageEdit->setObjectName(QStringLiteral("m_PackageEdit"));
    m_okButton = new QPushButton(tr("确定"), this);
    m_okButton->setObjectName(QStringLiteral("m_OkButton"));
    m_closeButton = new QPushButton(tr("关闭"), this);
    m_closeButton->setObjectName(QStringLiteral("m_CloseButton"));
    auto *grid = new QGridLayout(this);
    grid->addWidget(Named(new QLabel(tr("订单号："), this), "label_4"), 0, 0, Qt::AlignRight);
    grid->addWidget(m_orderIdLabel, 0, 1);
    grid->addWidget(Named(new QLabel(tr("商品名："), this), "label_3"), 1, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_itemNames, 1, 1);
    grid->addWidget(Named(new QLabel(tr("包裹数："), this), "label_2"), 2, 0, Qt::AlignRight);
    grid->addWidget(m_packageEdit, 2, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_okButton);
    buttons->addWidget(m_closeButton);
    grid->addLayout(buttons, 3, 0, 1, 2);
    // Tab leads from the count straight to the buttons; the item names come last although they
    // stand above the field.
    setTabOrder(m_packageEdit, m_okButton);
    setTabOrder(m_okButton, m_closeButton);
    setTabOrder(m_closeButton, m_itemNames);
}

// A single digit 1 to 9 is a partial input of the two-digit pattern, so the
// field holds 1 to 99 and refuses a leading 0 and a third digit.
void SetOrderPackageDialog::SetOrder(const ORDER_LIST_STRUCT &order)
{
    m_order = order;
    m_orderIdLabel->setText(QString::number(order.order_id));
    // Set as plain text, so that a "<" in an item name shows as itself and isn't read as markup.
    m_itemNames->setPlainText(order.item_texts.join(QStringLiteral("\r\n")));
    // setValidator takes no ownership, so the field is made the validator's parent.
    m_packageEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[1-9]\\d")), m_packageEdit));
    m_packageEdit->setText(QString::number(order.package_num));
    // With the old count selected, the first digit typed replaces it. With the caret behind a
    // count like 12 instead, the pattern would refuse any further digit.
    m_packageEdit->selectAll();
    // Must come after setText, which can fire OnTextChanged and enable the button for a loaded
    // count such as 3. The button then stays off until the text changes.
    m_okButton->setEnabled(false);
}

int SetOrderPackageDialog::GetPackageNum() const
{
    return m_packageEdit->text().toInt();
}

void SetOrderPackageDialog::OnOkBtnClicked()
{
    // Nothing is written into the order here, so the count has to be read while this widget still
    // exists.
    core::ui::AcceptParentDialog(this);
}

void SetOrderPackageDialog::OnCloseBtnClicked()
{
    core::ui::CloseParentDialog(this);
}

void SetOrderPackageDialog::OnTextChanged(const QString &text)
{
    // An empty field converts to 0 and turns the button off; "7" turns it on.
    m_okButton->setEnabled(text.toInt() != 0);
}

} // namespace trade
} // namespace Zentrova
