/*
 * Shows a form for adding a logistics company and passes the entry on. The constructor lays out
 * the fields and fills the box with the companies not chosen yet. A click on the save button
 * checks that a company is selected and a sequence number entered, then Save builds an entity from
 * the fields for LogisticsCompanies::Add and accepts the surrounding dialog on success.
 */
#include "TradePlugin/logistics/AddLogisticsDlg.h"

#include "TradePlugin/commands/LogisticsCompanies.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <limits>

namespace Zentrova {
namespace trade {

using utils::entity::DeliveryCompanyEntity;
using utils::entity::DeliveryCompanyEntityPtr;

namespace {

// Both strings go into rich text unescaped, so this suits fixed captions only. With "备注" and
// "（100字以内）" only the second part is red.
QWidget *MarkedLabel(const QString &text, const QString &mark, const char *name, QWidget *parent)
{
    auto *label =
        new QLabel(QStringLiteral("%1<span style=\"color:red;font-size:12px\">%2</span>").arg(text, mark), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

AddLogisticsDlg::AddLogisticsDlg(QWidget *parent)
    : QWidget(parent)
    , m_pLogisticsComboBox(new QComboBox(this))
    , m_pRemarkEdit(new QPlainTextEdit(this))
    , m_pSortEdit(new QLineEdit(this))
    , m_pSaveBtn(new QPushButton(tr("保存"), this))
{
    setObjectName(QStringLiteral("AddLogisticsDlg"));
    setWindowTitle(tr("添加物流公司"));
    resize(424, 351);
    BuildForm();
    FillCompanyBox();
    // Takes whole numbers over the full int range. A validator does not stop the field from being
    // left empty, which is why CheckSort tests for that.
    m_pSortEdit->setValidator(
        new QIntValidator(std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), m_pSortEdit));
    connect(m_pSaveBtn, &QPushButton::clicked, this, &AddLogisticsDlg::OnSaveBtnClicked);
}

void AddLogisticsDlg::BuildForm()
{
    m_pLogisticsComboBox->setObjectName(QStringLiteral("m_pLogisticsComboBox"));
    m_pRemarkEdit->setObjectName(QStringLiteral("m_pRemarkEdit"));
    m_pSortEdit->setObjectName(QStringLiteral("m_pSortEdit"));
    m_pSaveBtn->setObjectName(QStringLiteral("m_pSaveBtn"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(30, 30, 30, 30);
    grid->addWidget(MarkedLabel(tr("选择物流公司"), tr("*"), "label", this), 0, 0);
    grid->addWidget(m_pLogisticsComboBox, 0, 1);
    grid->addWidget(MarkedLabel(tr("备注"), tr("（100字以内）"), "label_2", this), 1, 0, Qt::AlignTop);
    grid->addWidget(m_pRemarkEdit, 1, 1);
    grid->addWidget(MarkedLabel(tr("排序"), tr("*"), "label_3", this), 2, 0);
    grid->addWidget(m_pSortEdit, 2, 1);
    // The stretches on both sides keep the button in the middle of a row that spans both grid
    // columns.
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 9, 0, 9);
    row->addStretch();
    row->addWidget(m_pSaveBtn);
    row->addStretch();
    grid->addLayout(row, 5, 0, 1, 2);
}

void AddLogisticsDlg::FillCompanyBox()
{
    QList<DeliveryCompanyEntityPtr> offered = LogisticsCompanies::Unchosen();
    // The comparison goes by character code, not by the user's locale, so Chinese names do not
    // come out in pinyin order. It dereferences the pointers, as the loop below does, so the list
    // must hold no null entry.
    std::sort(offered.begin(), offered.end(), [](const DeliveryCompanyEntityPtr &a, const DeliveryCompanyEntityPtr &b) {
        return a->GetName() < b->GetName();
    });
    // The id travels as item data and Save reads it back with currentData, so companies of equal
    // name stay apart.
    for (const DeliveryCompanyEntityPtr &company : offered)
        m_pLogisticsComboBox->addItem(company->GetName(), company->GetId());
}

void AddLogisticsDlg::OnSaveBtnClicked()
{
    // Disabled while the handler runs, so that a second click during it cannot send the same
    // company again. It is enabled again after a refused check or a failed Add too, for another
    // try.
    m_pSaveBtn->setEnabled(false);
    // Without a company to offer there is nothing the platform could add.
    if (m_pLogisticsComboBox->currentIndex() >= 0 && CheckSort())
        Save();
    m_pSaveBtn->setEnabled(true);
}

bool AddLogisticsDlg::CheckSort()
{
    if (!m_pSortEdit->text().isEmpty())
        return true;
    core::ui::ShowAppMsgBox(tr("请输入排序。"));
    return false;
}

void AddLogisticsDlg::Save()
{
    DeliveryCompanyEntityPtr company(new DeliveryCompanyEntity);
    company->SetId(m_pLogisticsComboBox->currentData().toInt());
    company->SetName(m_pLogisticsComboBox->currentText());
    company->SetSort(m_pSortEdit->text());
    company->SetRemark(m_pRemarkEdit->toPlainText());
    QString error;
    // A failed Add leaves the dialog open, and the merchant's input stays in the fields.
    if (!LogisticsCompanies::Add(company, error)) {
        core::ui::ShowAppMsgBox(error);
        return;
    }
    core::ui::ShowAppMsgBox(tr("添加物流公司成功。"));
    core::ui::AcceptParentDialog(this);
}

} // namespace trade
} // namespace Zentrova
