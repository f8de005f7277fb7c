/*
 * Shows how many orders were chosen and takes them out of storage without printing. Construction
 * hands the label, bar and cancel button to the base frame; SetOrders() then supplies the orders,
 * builds the operator and connects the buttons, which do nothing before that. The start button
 * enters the base's Run(), whose reports come back to the same widgets.
 */
#include "TradePlugin/window/AbroadStockoutDialog.h"

#include "common/core/ui/ParentDialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

AbroadStockoutDialog::AbroadStockoutDialog(QWidget *parent)
    : AbroadStockoutFrame(parent)
{
    setObjectName(QStringLiteral("AbroadStockoutDialog"));
    setWindowTitle(tr("境外订单出库"));
    setFixedSize(420, 125);
    BuildForm();
    // Must follow BuildForm(), which creates these widgets, and precede UpdateOrderCount(), whose
    // InitProgress() writes to the bar handed over here.
    SetRunWidgets(m_pStockoutProgressLabel, m_pStockoutProgressBar, m_pCancelBtn);
    UpdateOrderCount();
}

AbroadStockoutDialog::~AbroadStockoutDialog() = default;

void AbroadStockoutDialog::BuildForm()
{
    m_pStockoutProgressLabel = new QLabel(this);
    m_pStockoutProgressLabel->setObjectName(QStringLiteral("m_pStockoutProgressLabel"));
    m_pStockoutProgressLabel->setMaximumSize(390, 20);
    m_pStockoutProgressBar = new QProgressBar(this);
    m_pStockoutProgressBar->setObjectName(QStringLiteral("m_pStockoutProgressBar"));
    m_pStockoutProgressBar->setFixedHeight(21);
    m_pStockoutProgressBar->setMaximumWidth(390);
    m_pStockoutProgressBar->setValue(0);
    m_pStockOutBtn = new QPushButton(tr("出库"), this);
    m_pStockOutBtn->setObjectName(QStringLiteral("m_pStockOutBtn"));
    m_pCancelBtn = new QPushButton(tr("取消"), this);
    m_pCancelBtn->setObjectName(QStringLiteral("m_pCancelBtn"));
    m_pStockOutBtn->setFixedWidth(70);
    m_pCancelBtn->setFixedWidth(70);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(50);
    buttons->setContentsMargins(0, 0, 15, 0);
    buttons->addStretch();
    buttons->addWidget(m_pStockOutBtn);
    buttons->addWidget(m_pCancelBtn);
    auto *column = new QVBoxLayout(this);
    column->setSpacing(4);
    column->addWidget(m_pStockoutProgressLabel);
    column->addWidget(m_pStockoutProgressBar);
    column->addLayout(buttons);
}

void AbroadStockoutDialog::SetOrders(QList<ORDER_LIST_STRUCT> orders)
{
    m_orders = orders;
    UpdateOrderCount();
    // The operator is built from m_orders, so the list has to be stored first.
    CreateOperator();
    connect(m_pStockOutBtn, &QPushButton::clicked, this, &AbroadStockoutDialog::OnOutStockBtnClicked);
    connect(m_pCancelBtn, &QPushButton::clicked, this, &AbroadStockoutDialog::OnCancelBtnClicked);
}

void AbroadStockoutDialog::UpdateOrderCount()
{
    m_pStockoutProgressLabel->setText(tr("您选择了%1个订单").arg(m_orders.size()));
    InitProgress();
}

void AbroadStockoutDialog::OnOutStockBtnClicked()
{
    // Nothing enables this button again, so one opening of the dialog makes one run.
    m_pStockOutBtn->setEnabled(false);
    Run();
}

void AbroadStockoutDialog::OnCancelBtnClicked()
{
    // During a run the press only requests the stop, and the button stays disabled until the final
    // report enables it again as "关闭"; a press after that finds no run and closes the dialog.
    if (StopRun())
        m_pCancelBtn->setEnabled(false);
    else
        core::ui::CloseParentDialog(this);
}

} // namespace trade
} // namespace Zentrova
