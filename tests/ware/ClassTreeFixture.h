#pragma once

#include "support/CategoryFixture.h"

#include <QList>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace test {

// The goods fixture with seller categories whose ids hide in one another's
// digits (1, 11, 112, 12) and one above 2^32 whose low 32 bits are 11, plus a
// few goods filed under them and goods whose shop_categorys is NULL.
class ClassTreeFixture
{
public:
    struct Goods
    {
        QString clientId;
        int status;
        QVariant shopCategorys;
    };

    static const qint64 BigCid;

    // In the order the category cache lists them: by parent id, then index.
    static QList<CategoryFixture::SellerCat> SellerCats();
    // Every goods row written, fixture goods first.
    static QList<Goods> AllGoods();
    // The goods, and the seller categories when withSellerCats.
    static bool Write(bool withSellerCats = true);
    // Counts the goods of a class-tree item on the file, phrased apart from
    // the program's own conditions. Markers: (-1, -1) the class, (0, 0) no
    // seller category, (0, P) first level, (P, C) second level.
    static QString CountStatement(int classType, qint64 parentId, qint64 cid);
};

} // namespace test
} // namespace Zentrova
