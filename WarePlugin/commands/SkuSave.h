#pragma once

#include <QStringList>

namespace Zentrova {
namespace ware {

namespace entity {
class WareDataEntity;
}

class SkuSheet;

// Turns the SKU sheet's rows into a goods item's SKU list, for the editor's
// save and for its preview. Each distinct problem is reported once; the list
// is built even with problems, since the editor stores incomplete goods.
class SkuSave
{
public:
    // The sheet's rows become ware's SKUs; a repeated merchant code is
    // emptied in the sheet. A platform SKU whose combination is no longer in
    // the sheet has its id in droppedIds; one that is keeps its id.
    static bool BuildSkus(SkuSheet &sheet, QStringList &errors, entity::WareDataEntity *ware, QStringList &droppedIds);
    // BuildSkus into ware, then, in the caller's transaction: local-only
    // SKUs are deleted and dropped platform SKUs marked status 0. The goods'
    // price must lie within the SKUs' prices.
    static bool Save(SkuSheet &sheet, QStringList &errors, entity::WareDataEntity *ware);
    // BuildSkus into the preview's copy, whose attribute texts then read
    // "name:value" ("颜色:白色^尺码:S"); nothing is written.
    static bool FillPreview(SkuSheet &sheet, QStringList &errors, entity::WareDataEntity *ware);
    // "aid:vid" pairs as "name:value"; parts that are no pair of numbers are dropped.
    static QString PreviewAttributes(const SkuSheet &sheet, const QString &attributes);
};

} // namespace ware
} // namespace Zentrova
