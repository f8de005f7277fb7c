#pragma once

#include "WarePlugin/BatchEditerUi/WareBatchEditPage.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace Zentrova {
namespace ware {

// Gives the goods the same shop categories, chosen in a two-level tree of
// check boxes built once from the category cache. Every edit starts with
// nothing checked: the chosen categories replace each item's own.
class ShopCategoryBatchEditPage : public WareBatchEditPage
{
    Q_OBJECT

public:
    explicit ShopCategoryBatchEditPage(QWidget *parent = nullptr);

    // Ignores oldValue; two texts, the id pairs and the name pairs, or an
    // empty list when nothing is chosen (ShopCategoryValue::Build).
    QVariant GetModifiedValue(const QVariant &oldValue) const override;
    // At most ShopCategoryValue::kMaxCategories; choosing nothing passes.
    bool CheckInput(QString &errorMsg) override;
    void SetPageEnabled(bool bEnable) override;

private slots:
    void OnItemChanged(QTreeWidgetItem *item, int column);

private:
    void SetupUi();
    void InitCategoryTree();
    void ConnectItemChanged(bool on);
    static void CheckChildren(QTreeWidgetItem *parent, Qt::CheckState state);
    static void FollowChildren(QTreeWidgetItem *parent);

    QTreeWidget *treeWidget = nullptr;
};

} // namespace ware
} // namespace Zentrova
