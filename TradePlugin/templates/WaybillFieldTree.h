#pragma once

#include <QList>
#include <QString>
#include <Qt>

class QTreeWidget;
class QTreeWidgetItem;

namespace Zentrova {
namespace trade {

// The waybill template editor's field tree: a bold node per field group
// (its group key as user data), under it a check box per field (the field
// key as user data; checked: the field prints), and the drag node of custom
// texts last under the last group, which no check routine touches.
class WaybillFieldTree
{
public:
    explicit WaybillFieldTree(QTreeWidget *tree);

    void Build(int userType);
    QList<QTreeWidgetItem *> GroupNodes() const;
    void SetAllFieldChecks(Qt::CheckState state);
    // The first field node of group whose key is key.
    void SetFieldCheck(QTreeWidgetItem *group, const QString &key, Qt::CheckState state);
    // Per group, the first field node whose key is key.
    QList<QTreeWidgetItem *> FieldNodes(const QString &key) const;

private:
    static QList<QTreeWidgetItem *> FieldsOf(QTreeWidgetItem *group);
    static QTreeWidgetItem *FieldOf(QTreeWidgetItem *group, const QString &key);

    QTreeWidget *m_tree;
};

} // namespace trade
} // namespace Zentrova
