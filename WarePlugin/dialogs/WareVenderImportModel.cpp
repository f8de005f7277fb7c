/*
 * Shows the sheet columns of an import as a table, one row per column, and takes back what the
 * user chose for them. data() and setData() go by table column: the title is shown as it is and
 * can't be written, while the target and mapping cells each have a helper for reading and one for
 * writing that pick the VenderColumn member by role. The mapping cell's text isn't stored but
 * follows from need_mapping and is_set, so it changes when a flag is written.
 */
#include "WarePlugin/dialogs/WareVenderImportModel.h"

namespace Zentrova {
namespace ware {

WareVenderImportModel::WareVenderImportModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

int WareVenderImportModel::rowCount(const QModelIndex &parent) const
{
    // Cells have no children in a table, so a valid parent gives 0; the count belongs to the
    // invalid root index.
    return parent.isValid() ? 0 : m_columns.size();
}

int WareVenderImportModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant WareVenderImportModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_columns.size() || index.column() >= ColumnCount)
        return QVariant();
    const VenderColumn &column = m_columns.at(index.row());
    switch (index.column()) {
    case TitleColumn:
        return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(column.title) : QVariant();
    case TargetColumn:
        return TargetData(column, role);
    default:
        return MappingData(column, role);
    }
}

QVariant WareVenderImportModel::TargetData(const VenderColumn &column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // A stored title shows once one of the flags is set: "颜色" with both flags false still
        // reads "双击选择", and with need_mapping true it reads "颜色".
        return column.is_set || column.need_mapping ? column.target_title : tr("双击选择");
    case TargetFieldRole:
        return column.target_field;
    case AidRole:
        return column.aid;
    default:
        return QVariant();
    }
}

QVariant WareVenderImportModel::MappingData(const VenderColumn &column, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        // is_set is asked first, so a column that needs a mapping and has one reads "已设置". With
        // neither flag the cell stays blank.
        if (column.is_set)
            return tr("已设置");
        return column.need_mapping ? tr("请设定属性值") : QString();
    case NeedMappingRole:
        return column.need_mapping;
    case IsSetRole:
        return column.is_set;
    default:
        return QVariant();
    }
}

QVariant WareVenderImportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case TitleColumn:
        return tr("商家商品属性");
    case TargetColumn:
        return tr("zek商品属性");
    case MappingColumn:
        return tr("设置属性值映射关系");
    default:
        return QVariant();
    }
}

Qt::ItemFlags WareVenderImportModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // The other columns keep the base flags, so a view opens an editor for the target alone.
    // setData doesn't look at the flags, so code can still write the mapping cell by role.
    return index.column() == TargetColumn ? flags | Qt::ItemIsEditable | Qt::ItemIsEnabled : flags;
}

bool WareVenderImportModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= m_columns.size())
        return false;
    VenderColumn &column = m_columns[index.row()];
    bool changed = false;
    if (index.column() == TargetColumn)
        changed = SetTarget(column, value, role);
    else if (index.column() == MappingColumn)
        changed = SetMapping(column, value, role);
    // The range runs on to the mapping column, so a new target has both cells of the row
    // repainted.
    if (changed)
        emit dataChanged(index, this->index(index.row(), MappingColumn));
    return changed;
}

bool WareVenderImportModel::SetTarget(VenderColumn &column, const QVariant &value, int role)
{
    switch (role) {
    case Qt::EditRole:
        // Emitted before the assignment, so a directly connected receiver that asks the model
        // still finds the old title there. It is also emitted when both titles are equal.
        emit titleChanged(column.target_title, value.toString());
        column.target_title = value.toString();
        return true;
    case TargetFieldRole:
        column.target_field = value.toString();
        return true;
    case AidRole:
        column.aid = value.toLongLong();
        return true;
    default:
        return false;
    }
}

bool WareVenderImportModel::SetMapping(VenderColumn &column, const QVariant &value, int role)
{
    if (role == IsSetRole)
        column.is_set = value.toBool();
    else if (role == NeedMappingRole)
        column.need_mapping = value.toBool();
    else
        return false;
    // Reached for the two flag roles only; an edit of the cell's text is refused above because
    // that text is derived.
    return true;
}

// The row count changes with the list, which a view only follows through a reset.
void WareVenderImportModel::SetColumns(const QList<VenderColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

// Replaces one row in place. The row count stays the same, so dataChanged is enough and the view
// keeps its selection; titleChanged isn't emitted here.
void WareVenderImportModel::SetColumn(int row, const VenderColumn &column)
{
    if (row < 0 || row >= m_columns.size())
        return;
    m_columns[row] = column;
    emit dataChanged(index(row, 0), index(row, MappingColumn));
}

} // namespace ware
} // namespace Zentrova
