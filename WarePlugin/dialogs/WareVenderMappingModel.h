#pragma once

#include "WarePlugin/excelimport/VenderColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

namespace Zentrova {
namespace ware {

// One attribute column's data rows: the merchant's text, the marketplace
// values chosen for it (ids and names) and whether the row is checked for
// setting many rows at once.
class WareVenderMappingModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum { ValueIdsRole = Qt::UserRole };
    enum Column { TextColumn, ValueColumn, ColumnCount };

    explicit WareVenderMappingModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    // names: the display text of each row's chosen values.
    void SetColumnData(const VenderColumn &column, const QStringList &names);
    VenderColumn Column() const { return m_column; }
    QList<int> CheckedRows() const { return m_checked; }

private:
    bool SetValue(int row, const QVariant &value, int role);

    VenderColumn m_column;
    QStringList m_names;
    int m_rows = 0;
    QList<int> m_checked;
};

} // namespace ware
} // namespace Zentrova
