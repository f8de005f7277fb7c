#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace Zentrova {
namespace test {

// Categories written into the current user's goods and category databases
// (created when missing), for the category cache and the pickers.
class CategoryFixture
{
public:
    struct VenderCat
    {
        qint64 id;
        qint64 fid;
        int lev;
        QString name;
        int isParent;
        int status = 1;
    };

    struct SellerCat
    {
        qint64 cid;
        qint64 parentId;
        QString name;
        int index;
        bool isParent;
    };

    // Replaces the marketplace categories.
    static bool WriteVenderCats(const QList<VenderCat> &cats);
    // Replaces the shop's categories.
    static bool WriteSellerCats(const QList<SellerCat> &cats);
    // One ordinary attribute of cid with values named "<name><vid>", and the group it belongs to when group > 0.
    static bool WriteAttribute(qint64 cid, qint64 aid, const QString &name, const QList<qint64> &vids, int group = 0);
    // An attribute of cid with the given input type and values (vid, name).
    static bool WriteNamedAttribute(qint64 cid, qint64 aid, const QString &name, int inputType,
                                    const QList<QPair<qint64, QString>> &values, int group = 0);
};

} // namespace test
} // namespace Zentrova
