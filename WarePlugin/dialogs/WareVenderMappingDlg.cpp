/*
 * Lets the user assign attribute values to the texts of one sheet column and hands the column
 * back. SetColumn loads the attribute's values, builds a model and a delegate around them and
 * fills the combo box for setting many rows; edits then live in the model until OnApplyBtnClick
 * copies them into m_column. The check boxes choose which rows the combo box writes to and whether
 * it may. SetColumn comes once, before the page is used; after a confirmation the model and
 * delegate are gone, and the slots test for that.
 */
#include "WarePlugin/dialogs/WareVenderMappingDlg.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/dialogs/WareVenderMappingModel.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/ZLog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

WareVenderMappingDlg::WareVenderMappingDlg(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_tableView(new QTableView(this))
    , m_topCheckBox(new QCheckBox(this))
    , m_checkBox(new QCheckBox(tr("全部设定为-->"), this))
    , m_pComboBox(new QComboBox(this))
    , m_pushButton(new QPushButton(tr("确定"), this))
{
    setObjectName(QStringLiteral("WareVenderMappingDlg"));
    setWindowTitle(tr("属性值映射关系"));
    setFixedSize(350, 300);
    BuildForm();
    connect(m_pushButton, &QPushButton::clicked, this, &WareVenderMappingDlg::OnApplyBtnClick);
    connect(m_pComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WareVenderMappingDlg::OnComboBoxIndexChanged);
    connect(m_checkBox, &QCheckBox::stateChanged, this, &WareVenderMappingDlg::OnCheckStateChanged);
    connect(m_topCheckBox, &QCheckBox::stateChanged, this, &WareVenderMappingDlg::OnTopCheckStateChanged);
}

void WareVenderMappingDlg::BuildForm()
{
    m_tableView->setObjectName(QStringLiteral("m_tableView"));
    m_checkBox->setObjectName(QStringLiteral("checkBox"));
    m_pComboBox->setObjectName(QStringLiteral("m_pComboBox"));
    m_pushButton->setObjectName(QStringLiteral("m_pushButton"));
    m_tableView->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The header's own check box sets or clears every row's.
    m_topCheckBox->setParent(m_tableView->horizontalHeader());
    auto *header = new QHBoxLayout(m_tableView->horizontalHeader());
    header->setContentsMargins(2, 0, 0, 0);
    header->addWidget(m_topCheckBox);
    header->addStretch();
    m_pComboBox->setMinimumWidth(100);
    // Stays disabled until m_checkBox is checked, matching the test in OnComboBoxIndexChanged.
    m_pComboBox->setEnabled(false);
    m_pushButton->setFixedWidth(60);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_checkBox);
    buttons->addWidget(m_pComboBox);
    buttons->addWidget(m_pushButton);
    auto *page = new QVBoxLayout(this);
    page->addWidget(m_tableView);
    page->addLayout(buttons);
}

bool WareVenderMappingDlg::SetColumn(const VenderColumn &column)
{
    // Stored before any check, so Column() gives the column as it was handed over when the page
    // closes early or without confirmation.
    m_column = column;
    // Has to run before the names are built, since ValueIdsToNames looks the ids up in m_values.
    LoadAttValues(column.aid);
    // A page serves one column: a model still present means SetColumn was already called, and the
    // call is refused.
    if (m_model) {
        ZLOG_ERROR("ware", tr("内存异常!"));
        core::ui::CloseParentDialog(this);
        return false;
    }
    m_model = new WareVenderMappingModel(this);
    // One name text per entry of mapped_values, in the same order, so names and ids share the row
    // number. There may be fewer entries than cells; the model fills up the rest.
    QStringList names;
    for (const QString &ids : column.mapped_values)
        names << ValueIdsToNames(ids);
    m_model->SetColumnData(column, names);
    m_tableView->setModel(m_model);
    m_delegate = new WareVenderMappingDelegate(this);
    if (column.aid <= 0) {
        ZLOG_ERROR("ware", tr("导入对话框内存分配失败！"));
        core::ui::CloseParentDialog(this);
        return false;
    }
    if (m_values.isEmpty()) {
        core::ui::ShowAppMsgBox(tr("属性值为空！"), this);
        core::ui::CloseParentDialog(this);
        return false;
    }
    m_delegate->SetAttValues(m_values);
    // The view doesn't take ownership of a delegate; this one belongs to the dialog and is deleted
    // in OnApplyBtnClick or with the dialog.
    m_tableView->setItemDelegate(m_delegate);
    FillValueCombo();
    return true;
}

void WareVenderMappingDlg::LoadAttValues(qint64 aid)
{
    // Cleared first, so a missing database or a failed query leaves the map empty, which SetColumn
    // reports as an attribute without values.
    m_values.clear();
    QList<entity::WareCategoryAttributeEntityPtr> values;
    auto db = database::WareDBMgr::Instance()->GetCategoryDb();
    if (!db || !db->GetAttValues(aid, values))
        return;
    // Keyed by value id: the combo boxes list the values in ascending id order, and of two entries
    // with one id the later stays.
    for (const entity::WareCategoryAttributeEntityPtr &value : qAsConst(values))
        m_values.insert(value->GetVid(), value);
}

// Ids that are not the attribute's values give no name.
QString WareVenderMappingDlg::ValueIdsToNames(const QString &ids) const
{
    QStringList names;
    if (ids.isEmpty())
        return QString();
    for (const QString &id : ids.split(QLatin1Char(','))) {
        const auto value = m_values.constFind(id.toLongLong());
        if (value != m_values.constEnd())
            names << value.value()->GetName();
    }
    // Ids are joined by "," but names by ";": "12,15" becomes "A;B" when 12 is A and 15 is B.
    return names.join(QLatin1Char(';'));
}

void WareVenderMappingDlg::FillValueCombo()
{
    // Filling changes the current index several times, and each change would otherwise reach
    // OnComboBoxIndexChanged.
    QSignalBlocker blocker(m_pComboBox);
    m_pComboBox->clear();
    for (const entity::WareCategoryAttributeEntityPtr &value : qAsConst(m_values))
        m_pComboBox->addItem(value->GetName(), value->GetVid());
    // Inserted last but at the top, which moves the current index from 0 to 1, hence the reset to
    // 0 below. ApplyToRows finds no value under "-1", so choosing this entry clears the checked
    // rows.
    m_pComboBox->insertItem(0, tr("请选择"), QStringLiteral("-1"));
    m_pComboBox->setCurrentIndex(0);
}

void WareVenderMappingDlg::OnApplyBtnClick()
{
    m_pushButton->setEnabled(false);
    // The edits exist only in the model, so they are copied out before it is deleted.
    if (m_model)
        m_column = m_model->Column();
    // Marks the mapping as confirmed, also when some rows were left without a value.
    m_column.is_set = true;
    m_accepted = true;
    // The view lets go of the model before it is deleted. The pointers are then nulled because the
    // other slots test them.
    m_tableView->setModel(nullptr);
    delete m_delegate;
    m_delegate = nullptr;
    delete m_model;
    m_model = nullptr;
    core::ui::CloseParentDialog(this);
}

// Writes the chosen value to the rows checked at this moment; rows checked later get it only when
// the choice changes again.
void WareVenderMappingDlg::OnComboBoxIndexChanged(int index)
{
    if (m_checkBox->checkState() == Qt::Checked && m_delegate && m_model)
        m_delegate->ApplyToRows(m_model, m_model->CheckedRows(), m_pComboBox->itemData(index).toString());
}

void WareVenderMappingDlg::OnCheckStateChanged(int state)
{
    m_pComboBox->setEnabled(state == Qt::Checked);
    // Unchecking takes the values away from all checked rows, including those chosen in the cell,
    // because an empty ids text clears a row.
    if (state == Qt::Unchecked && m_delegate)
        m_delegate->ApplyToRows(m_model, m_model ? m_model->CheckedRows() : QList<int>(), QString());
}

void WareVenderMappingDlg::OnTopCheckStateChanged(int state)
{
    if (state == Qt::PartiallyChecked || !m_model)
        return;
    // Goes through setData for each row, so the model keeps its list of checked rows and the view
    // repaints each box.
    for (int row = 0; row < m_model->rowCount(); ++row)
        m_model->setData(m_model->index(row, WareVenderMappingModel::TextColumn), state, Qt::CheckStateRole);
}

} // namespace ware
} // namespace Zentrova
