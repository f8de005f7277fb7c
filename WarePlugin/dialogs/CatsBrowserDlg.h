#pragma once

#include "WarePlugin/Database/entity/VenderShopCategoryEntity.h"
#include "WarePlugin/dialogs/CatsDlgInterface.h"

namespace Zentrova {
namespace ware {

// Picks one marketplace category from the three-level tree of the category
// cache. Callers run ShowForCategory, the dialog, then GetSelectedCategory.
class CatsBrowserDlg : public CatsDlgInterface
{
    Q_OBJECT

public:
    explicit CatsBrowserDlg(QWidget *parent);

    void InitDialog() override;
    void InitConnections() override;

    // Builds the tree with cid preselected (0 or less: the first category).
    void ShowForCategory(qint64 cid);
    void BuildTree(qint64 cid);
    // The path text and id of the current category when it may be chosen.
    bool GetSelectedCategory(QString &name, qint64 &id);

public slots:
    void OnOkBtnClicked();
    void OnItemSelectionChanged();
    void OnDoubleClickedItem(QTreeWidgetItem *item, int column);

private:
    // Places the item of a level 1 to 3 category; false when it has no place.
    bool PlaceItem(QTreeWidgetItem *item, const entity::VenderShopCategoryEntityPtr &cat,
                   QMap<qint64, QTreeWidgetItem *> &parents);
    void Preselect(QTreeWidgetItem *item, const entity::VenderShopCategoryEntityPtr &cat);
    static entity::VenderShopCategoryEntityPtr CategoryOf(const QTreeWidgetItem *item);
    static QString PathOf(const QTreeWidgetItem *item);
    static bool IsSelectable(const entity::VenderShopCategoryEntityPtr &cat);
};

} // namespace ware
} // namespace Zentrova
