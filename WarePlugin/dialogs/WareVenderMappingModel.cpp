/*
 * Holds one sheet column while its texts are being mapped. Cells, value ids and value names are
 * parallel lists with the row number as their common index, and the checked rows are a separate
 * list of row numbers. SetColumnData brings the lists to at least the number of cells, and the
 * writes in SetValue rely on that. Column() then returns the column with the ids as edited; the
 * names serve the display alone.
 */
#include "WarePlugin/dialogs/WareVenderMappingModel.h"

namespace Zentrova {
namespace ware {

WareVenderMappingModel::WareVenderMappingModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int WareVenderMappingModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int WareVenderMappingModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WareVenderMappingModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return QVariant();
    const int row = index.row();
    const bool text = role == Qt::DisplayRole || role == Qt::EditRole;
    if (index.column() == TextColumn) {
        if (role == Qt::CheckStateRole)
            return m_checked.contains(row) ? Qt::Checked : Qt::Unchecked;
        return text ? QVariant(m_column.cells.value(row)) : QVariant();
    }
    // The ids have a role of their own because the cell shows names; the delegate writes both.
    if (role == ValueIdsRole)
        return m_column.mapped_values.value(row);
    return text ? QVariant(m_names.value(row)) : QVariant();
}

QVariant WareVenderMappingModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    return section == TextColumn ? tr("商家商品属性值") : tr("zek商品属性值");
}

Qt::ItemFlags WareVenderMappingModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return Qt::NoItemFlags;
    // Both columns count as editable, but setData refuses text for the text column, where only the
    // check box can be changed.
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;
    return index.column() == TextColumn ? flags | Qt::ItemIsUserCheckable : flags;
}

bool WareVenderMappingModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_rows)
        return false;
    const int row = index.row();
    if (index.column() == ValueColumn) {
        if (!SetValue(row, value, role))
            return false;
    } else if (role == Qt::CheckStateRole) {
        // Removing first keeps a row in the list at most once, however often it is checked. Any
        // state other than Qt::Checked leaves it out.
        m_checked.removeAll(row);
        if (value.toInt() == Qt::Checked)
            m_checked.append(row);
    } else {
        return false;
    }
    emit dataChanged(index, index);
    return true;
}

// "-1" is what a cleared choice gives: the row has no value then.
bool WareVenderMappingModel::SetValue(int row, const QVariant &value, int role)
{
    if (role == Qt::EditRole) {
        // Changes the shown name only; the caller must write the matching ids under ValueIdsRole
        // as well.
        m_names[row] = value.toString();
    } else if (role == ValueIdsRole) {
        const QString ids = value.toString();
        m_column.mapped_values[row] = ids == QLatin1String("-1") ? QString() : ids;
    } else {
        return false;
    }
    return true;
}

void WareVenderMappingModel::SetColumnData(const VenderColumn &column, const QStringList &names)
{
    beginResetModel();
    m_column = column;
    m_rows = column.cells.size();
    // SetValue assigns by row number, so an entry must exist for each row: 3 cells with 1 mapped
    // entry get 2 empty ones appended.
    while (m_column.mapped_values.size() < m_rows)
        m_column.mapped_values.append(QString());
    m_names = names;
    while (m_names.size() < m_rows)
        m_names.append(QString());
    // The row numbers belonged to the previous column and would check unrelated rows of the new
    // one.
    m_checked.clear();
    endResetModel();
}

} // namespace ware
} // namespace Zentrova
