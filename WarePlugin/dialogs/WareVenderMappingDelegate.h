#pragma once

#include "WarePlugin/Database/entity/WareCategoryAttributeEntity.h"

#include <QList>
#include <QMap>
#include <QStyledItemDelegate>

namespace Zentrova {
namespace ware {

// Chooses, row by row or for many rows at once, the marketplace values of an
// attribute for the merchant's own texts.
class WareVenderMappingDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using AttValues = QMap<qint64, entity::WareCategoryAttributeEntityPtr>;

    explicit WareVenderMappingDelegate(QObject *parent = nullptr);

    void SetAttValues(const AttValues &values) { m_values = values; }
    // Gives rows the values of ids (joined by ","), leaving out ids that are
    // not the attribute's; an empty text clears them.
    void ApplyToRows(QAbstractItemModel *model, const QList<int> &rows, const QString &ids) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    AttValues m_values;
};

} // namespace ware
} // namespace Zentrova
