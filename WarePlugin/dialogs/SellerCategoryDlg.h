#pragma once

#include "WarePlugin/Database/entity/SellerCatsEntity.h"
#include "WarePlugin/dialogs/CatsDlgInterface.h"

#include <QList>
#include <QMap>
#include <QSet>

namespace Zentrova {
namespace ware {

// Files a goods item under up to a given number of the shop's own
// categories: a two-level tree with check boxes. OK turns the checked items,
// in the order they were checked, into the shop_categorys id text and its
// display text.
class SellerCategoryDlg : public CatsDlgInterface
{
    Q_OBJECT

public:
    explicit SellerCategoryDlg(QWidget *parent);

    void InitDialog() override;
    void InitConnections() override;

    // Preselects the categories of the id text; false for a maximum below 1
    // or categories that can't be read.
    bool SetSellerCats(const QString &ids, int maximum);
    QString GetSelectedNames() const { return m_names; }
    QString GetSelectedIds() const { return m_ids; }

public slots:
    void OnItemChanged(QTreeWidgetItem *item, int column);
    void OnApplyBtnClicked();

private:
    QSet<qint64> PreselectedIds() const;
    bool FillTree();
    bool BuildTree(const QList<entity::SellerCatsEntityPtr> &cats, const QSet<qint64> &preselected);
    void CheckIfRoom(QTreeWidgetItem *item);
    void SetTopLevelStates(const QSet<qint64> &preselected);
    // False when the change breaks the limit; then it is undone.
    bool ApplyLimit(QTreeWidgetItem *item);
    void UpdateCheckStates(QTreeWidgetItem *item);
    void UpdateTopLevel(QTreeWidgetItem *item);
    void CheckChildrenWithinRoom(QTreeWidgetItem *item);
    void UpdateChild(QTreeWidgetItem *item);
    void ShowLimit(const QString &text);
    void Remember(QTreeWidgetItem *item);
    // Checked when all children are, unchecked when none is, else partly.
    static Qt::CheckState StateOfChildren(const QTreeWidgetItem *item);
    static entity::SellerCatsEntityPtr CategoryOf(const QTreeWidgetItem *item);

    QList<QTreeWidgetItem *> m_checked;
    QString m_givenIds;
    QString m_names;
    QString m_ids;
    int m_maximum = 0;
};

} // namespace ware
} // namespace Zentrova
