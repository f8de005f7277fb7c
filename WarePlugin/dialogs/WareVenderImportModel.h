#pragma once

#include "WarePlugin/excelimport/VenderColumn.h"

#include <QAbstractTableModel>
#include <QList>

namespace Zentrova {
namespace ware {

// The back-office import's mapping table: one row per sheet column with its
// title, its chosen target and whether its values are mapped.
class WareVenderImportModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        NeedMappingRole = Qt::UserRole,
        TargetFieldRole,
        AidRole,
        IsSetRole,
    };
    enum Column { TitleColumn, TargetColumn, MappingColumn, ColumnCount };

    explicit WareVenderImportModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

    void SetColumns(const QList<VenderColumn> &columns);
    void SetColumn(int row, const VenderColumn &column);
    QList<VenderColumn> Columns() const { return m_columns; }
    VenderColumn Column(int row) const { return m_columns.value(row); }

signals:
    // A row's target title is about to change from oldTitle to newTitle.
    void titleChanged(QString oldTitle, QString newTitle);

private:
    QVariant TargetData(const VenderColumn &column, int role) const;
    QVariant MappingData(const VenderColumn &column, int role) const;
    bool SetTarget(VenderColumn &column, const QVariant &value, int role);
    bool SetMapping(VenderColumn &column, const QVariant &value, int role);

    QList<VenderColumn> m_columns;
};

} // namespace ware
} // namespace Zentrova
