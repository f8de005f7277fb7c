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

    static QList<CategoryFixture::SellerCat> SellerCats();
    // Every goods row written, fixture goods first.
    static QList<Goods> AllGoods();
    // The goods, and the seller categories when withSellerCats.
    static bool Write(bool withSellerCats = true);
};

} // namespace test
} // namespace Zentrova
