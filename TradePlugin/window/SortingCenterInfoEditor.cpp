/*
 * Edits the current user's sorting centres, one per table row, kept in an ini file whose path is
 * fixed at construction. The table is the working copy: adding, deleting and typing change only it
 * and go through SetModified, which also switches the save button. SaveInfo gathers the rows,
 * checks them and writes the file, and clears the mark only when all of that worked. closeEvent
 * relies on the same mark to decide whether to ask before closing.
 */
#include "TradePlugin/window/SortingCenterInfoEditor.h"

#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/window/SortingCenterInfoDelegate.h"
#include "TradePlugin/shipping/SortingCenterInfoFile.h"
#include "common/core/ui/Named.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace Zentrova {
namespace trade {

using core::ui::Named;

namespace {

const int kRowHeight = 35;

} // namespace

SortingCenterInfoEditor::SortingCenterInfoEditor(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_path(GetSortingCenterIniPath(CurrentUid()))
{
    // The order is fixed: BuildForm creates the table, InitTable gives it its columns, and
    // FillRows puts the stored centres into them.
    BuildForm();
    InitTable();
    FillRows(ReadSortingCenterInfo(m_path), 0);
    connect(m_addButton, &QPushButton::clicked, this, &SortingCenterInfoEditor::AddInfo);
    connect(m_deleteButton, &QPushButton::clicked, this, &SortingCenterInfoEditor::DeleteInfo);
    connect(m_saveButton, &QPushButton::clicked, this, &SortingCenterInfoEditor::SaveInfo);
    connect(m_cancelButton, &QPushButton::clicked, this, &SortingCenterInfoEditor::Cancel);
    m_deleteButton->setEnabled(m_table->rowCount() > 0);
    // Rows just read count as unchanged, so saving stays off until the first edit.
    SetModified(false);
}

void SortingCenterInfoEditor::BuildForm()
{
    setObjectName(QStringLiteral("SortingCenterInfoEditorClass"));
    setWindowTitle(tr("分拣中心地址设置"));
    setFixedSize(640, 300);
    m_table = new QTableWidget(this);
    m_table->setObjectName(QStringLiteral("m_TableWidget"));
    m_table->setGeometry(1, 1, 638, 231);
    auto *row = new QWidget(this);
    row->setObjectName(QStringLiteral("layoutWidget"));
    row->setGeometry(0, 240, 631, 51);
    auto *layout = new QHBoxLayout(row);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setSpacing(20);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *label = new QLabel(tr("<font color=green> <b>编辑请双击</b> </color>"), row);
    label->setObjectName(QStringLiteral("label"));
    QFont italic = label->font();
    italic.setItalic(true);
    label->setFont(italic);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumSize(150, 20);
    layout->addWidget(label);
    layout->addStretch();
    m_addButton = AddButton(QStringLiteral("m_AddInfoButton"), tr("添加"));
    m_deleteButton = AddButton(QStringLiteral("m_DelInfoButton"), tr("删除"));
    m_saveButton = AddButton(QStringLiteral("m_SaveInfoButton"), tr("保存"));
    m_cancelButton = AddButton(QStringLiteral("m_CancelButton"), tr("取消"));
}

QPushButton *SortingCenterInfoEditor::AddButton(const QString &name, const QString &text)
{
    // The row is found by its object name, so BuildForm must have named it and given it a layout
    // before the first AddButton. If the two names differed, row would be null and the layout call
    // would crash.
    QWidget *row = findChild<QWidget *>(QStringLiteral("layoutWidget"));
    auto *button = Named(new QPushButton(text, row), name);
    button->setMinimumSize(40, 20);
    row->layout()->addWidget(button);
    return button;
}

void SortingCenterInfoEditor::InitTable()
{
    // Replaces the name given in BuildForm, so lookups and style sheets have to use this one.
    m_table->setObjectName(QStringLiteral("sortingcenter_tablewidget"));
    m_table->horizontalHeader()->setObjectName(QStringLiteral("sortingcenter_tablewidget_horheader"));
    m_table->verticalHeader()->setObjectName(QStringLiteral("sortingcenter_tablewidget_verheader"));
    m_table->setColumnCount(4);
    m_table->setRowCount(0);
    m_table->setHorizontalHeaderLabels({tr("配送中心"), tr("地址"), tr("联系人"), tr("电话")});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->horizontalHeader()->setStretchLastSection(true);
    // The width is fixed at 640, so base is 625 and the columns get 81, 281 and 93 px; the last
    // one stretches over the rest.
    const int base = width() - 15;
    m_table->setColumnWidth(0, int(base * 0.13));
    m_table->setColumnWidth(1, int(base * 0.45));
    m_table->setColumnWidth(2, int(base * 0.15));
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    // setItemDelegate takes no ownership, so the table is made the delegate's parent.
    auto *delegate = new SortingCenterInfoDelegate(m_table);
    m_table->setItemDelegate(delegate);
    // The signal comes with each change in an open editor, so saving is enabled before the text
    // reaches the cell.
    connect(delegate, &SortingCenterInfoDelegate::EditChangedSignal, this, &SortingCenterInfoEditor::OnEditChanged);
}

void SortingCenterInfoEditor::FillRows(const QList<SORTING_CENTER_INFO> &centers, int startRow)
{
    if (startRow < 0)
        return;
    // This sets the final row count, so rows from startRow on are replaced and surplus ones are
    // cut off. startRow 0 replaces the whole table; startRow 3 with one centre keeps three rows
    // and adds a fourth.
    m_table->setRowCount(startRow + centers.size());
    for (int k = 0; k < centers.size(); ++k) {
        const SORTING_CENTER_INFO &center = centers.at(k);
        // The order must match the header labels, the delegate's columns and the reading in
        // TableRows.
        const QStringList texts{center.City, center.Address, center.ContactPerson, center.Telphone};
        for (int column = 0; column < texts.size(); ++column)
            m_table->setItem(startRow + k, column, new QTableWidgetItem(texts.at(column)));
        m_table->setRowHeight(startRow + k, kRowHeight);
    }
}

void SortingCenterInfoEditor::AddInfo()
{
    // The old row count is the index of the new row: with three rows present, the new one is row
    // 3. It is read before FillRows changes the count.
    const int row = m_table->rowCount();
    FillRows({SORTING_CENTER_INFO(tr("配送中心"), QString(), QString(), QString())}, row);
    const QModelIndex index = m_table->model()->index(row, 0);
    m_table->setCurrentIndex(index);
    // Opens the editor on the placeholder name at once; the row has to exist by then.
    m_table->edit(index);
    // Set by hand, because opening an editor announces no change and the row would otherwise count
    // as saved.
    SetModified(true);
    m_deleteButton->setEnabled(m_table->rowCount() > 0);
}

// No question: the file keeps the row until "保存".
void SortingCenterInfoEditor::DeleteInfo()
{
    const QModelIndex current = m_table->currentIndex();
    // Without a current cell nothing is removed and the table isn't marked as changed.
    if (current.isValid()) {
        m_table->removeRow(current.row());
        SetModified(true);
    }
    m_deleteButton->setEnabled(m_table->rowCount() > 0);
}

bool SortingCenterInfoEditor::SaveInfo()
{
    const QList<SORTING_CENTER_INFO> centers = TableRows();
    // An empty text means no fault. Otherwise nothing is written, and the rows stay in the table
    // for correction.
    const QString fault = SortingCenterFault(centers);
    if (!fault.isEmpty()) {
        core::ui::ShowAppMsgBox(fault, this, QMessageBox::Ok);
        return false;
    }
    // On failure the changes stay marked, so the save button remains on and closing still asks.
    if (!WriteSortingCenterInfo(m_path, centers)) {
        core::ui::ShowAppErrorMsgBox(tr("分拣中心地址保存失败，请检查文件 %1 能否写入。").arg(m_path), this,
                                     QMessageBox::Ok);
        return false;
    }
    SetModified(false);
    // The button ignores the result, but the callback in closeEvent passes it on to the closing
    // question.
    return true;
}

void SortingCenterInfoEditor::Cancel()
{
    core::ui::CloseParentDialog(this);
}

void SortingCenterInfoEditor::OnEditChanged(const QString &)
{
    SetModified(true);
}

void SortingCenterInfoEditor::closeEvent(QCloseEvent *event)
{
    // An unchanged table closes without a question, because || skips the call. Otherwise the
    // answer of AskBeforeClosing decides whether the event is accepted.
    event->setAccepted(!m_modified
                       || core::ui::AskBeforeClosing(
                           tr("分拣中心地址信息有修改，是否保存？"), this, [this] { return SaveInfo(); }, [] {}));
}

// The centre and the address are kept trimmed; contact and phone as typed.
QList<SORTING_CENTER_INFO> SortingCenterInfoEditor::TableRows() const
{
    QList<SORTING_CENTER_INFO> centers;
    for (int row = 0; row < m_table->rowCount(); ++row)
        centers.append(SORTING_CENTER_INFO(CellText(row, 0).trimmed(), CellText(row, 1).trimmed(), CellText(row, 2),
                                           CellText(row, 3)));
    return centers;
}

QString SortingCenterInfoEditor::CellText(int row, int column) const
{
    // item() is null for a cell that was never given an item; such a cell reads as empty text.
    const QTableWidgetItem *item = m_table->item(row, column);
    return item ? item->text() : QString();
}

void SortingCenterInfoEditor::SetModified(bool modified)
{
    // Flag and button must change together, so set the flag through this method and not directly.
    m_modified = modified;
    m_saveButton->setEnabled(modified);
}

} // namespace trade
} // namespace Zentrova
