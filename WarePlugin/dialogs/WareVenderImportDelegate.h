#pragma once

#include "WarePlugin/Database/entity/WareCategoryEntity.h"

#include <QMap>
#include <QStringList>
#include <QStyledItemDelegate>

namespace Zentrova {
namespace ware {

class WareVenderImportModel;

// Chooses each sheet column's target in the mapping table: a goods field or
// an attribute of the chosen category, each the target of one column at a
// time. A press on an attribute row's last cell opens its value mapping.
class WareVenderImportDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit WareVenderImportDelegate(QObject *parent = nullptr);

    void SetModel(WareVenderImportModel *model);
    // Loads the category's attributes; every target is free again.
    void SetCategory(qint64 cid);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

public slots:
    void OnTitleChanged(const QString &oldTitle, const QString &newTitle);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    void SetTargetRoles(QAbstractItemModel *model, const QModelIndex &index, const QString &text) const;
    void OpenValueMapping(int row);

    QStringList m_allTargets;
    QStringList m_freeTargets;
    WareVenderImportModel *m_model = nullptr;
    QList<entity::WareCategoryEntityPtr> m_attributes;
    const QMap<QString, QString> m_fields;
};

} // namespace ware
} // namespace Zentrova
