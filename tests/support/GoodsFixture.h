#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"

#include <QList>
#include <QPair>
#include <QString>

namespace Zentrova {
namespace test {

// Generated goods written into the current user's goods database (Ware.db,
// opened through the database library as the goods plug-in opens it): every
// goods status, two levels of seller categories (at most one an item), items
// with zero to two SKUs, descriptions and after-sales texts. Every sixth item
// (i % 6 == 0) is incomplete on purpose: it lacks its main picture and stores
// that reason as the goods checks give it. Goods i is the same in every run,
// so a test can tell from Ware(i) which rows a statement must find.
class GoodsFixture
{
public:
    struct SellerCategory
    {
        qint64 cid;
        qint64 parentId;
        QString name;
        int index;
    };

    struct Sku
    {
        qint64 skuId;
        QString attributes;
        qint64 qxPrice;
        qint64 stock;
    };

    // The shop's categories: 1 上装 (3 T恤, 4 衬衫), 2 下装 (5 长裤, 6 短裤), 12 配饰 without children.
    static QList<SellerCategory> SellerCategories();
    // Whether another of the categories lies under cid.
    static bool IsParent(const QList<SellerCategory> &categories, qint64 cid);
    // Replaces the shop's categories in the goods database.
    static bool WriteSellerCategories(const QList<SellerCategory> &categories);
    // The marketplace categories the goods lie in: goods i in MarketCategoryOf(i),
    // named after the goods' kind of product.
    static qint64 MarketCategoryOf(int i);
    static QList<QPair<qint64, QString>> MarketCategories();
    // The statuses goods cycle through, one per goods number modulo their count.
    static QList<int> Statuses();
    // Goods i as the goods list reads it (check flag unset).
    static WARE_LIST_STRUCT Ware(int i);
    // An item's stock is the sum of its SKUs' when it has any.
    static QList<Sku> Skus(int i);
    static QString Description(int i);

    // Creates the tables when missing, replaces the seller categories and
    // writes goods 0 to count - 1 in one transaction, none of them on a failure.
    static bool Write(int count);
};

} // namespace test
} // namespace Zentrova
