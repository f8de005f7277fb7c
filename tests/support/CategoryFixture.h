#pragma once

#include <QList>
#include <QMap>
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
    // Books and audio-video goods beside clothes; leaves: books 301, 302
    // (图书), films 401 (影视), music 411, 412 (音乐), educational 421
    // (教育音像), clothes 501.
    static QList<VenderCat> MediaCategories();
    // The same without 图书 and its categories.
    static QList<VenderCat> MediaCategoriesWithoutBooks();
    // Replaces the shop's categories.
    static bool WriteSellerCats(const QList<SellerCat> &cats);
    struct AttValue
    {
        qint64 vid;
        QString name;
        // A colour's "#rrggbb".
        QString features = QString();
    };

    struct Attribute
    {
        qint64 aid;
        QString name;
        // 1 single choice, 2 multiple choice, 3 free text.
        int inputType = 1;
        // 1 required, 0 optional; the editor refuses anything else.
        int isReq = 0;
        int group = 0;
        QList<AttValue> values = {};
        // "key:value;" pairs; the brand is marked "erpAttType:KZSX;brand:1;".
        QString features = QString();
        // Sale attributes (colour, size) have att_type 4.
        bool isSale = false;
    };

    // The category the goods editor's pages are shown with: groups 1
    // "基本信息" and 2 "规格参数"; 1000 "风格" required single choice (20000,
    // 20001), 1001 "适用场景" required multiple choice (20005-20007), 1002 "型号"
    // required and 1003 "产地" free texts, 1004 "品牌" the required brand
    // (30001, 30002) without group; sale attributes 1100 "颜色" (40001-40003,
    // each with its "#rrggbb") and 1101 "尺码" (40011-40013).
    static constexpr qint64 EditorCid = 9800;
    static constexpr qint64 EditorBrandAid = 1004;
    static QList<Attribute> EditorAttributes();
    static QMap<int, QString> EditorGroups();
    static bool WriteEditorCategory();

    // The SKU page's category: sale attributes 1200 "尺码" (S 41001, M 41002,
    // L 41003, XL 41004) and 1201 "颜色分类" (红 41011, 蓝 41012, 白 41013,
    // 黑 41014, each with its "#rrggbb"), colour with the higher aid.
    static constexpr qint64 SkuCid = 9810;
    static QList<Attribute> SkuAttributes();
    static bool WriteSkuCategory();
    // Sale attribute aid of cid with count values vid first, first + 1, …
    // named "<prefix><n>" from 1.
    static Attribute SaleAttribute(qint64 aid, const QString &name, qint64 first, int count, const QString &prefix);

    // One ordinary attribute of cid with values named "<name><vid>", and the group it belongs to when group > 0.
    static bool WriteAttribute(qint64 cid, qint64 aid, const QString &name, const QList<qint64> &vids, int group = 0);
    // An attribute of cid with the given input type and values (vid, name).
    static bool WriteNamedAttribute(qint64 cid, qint64 aid, const QString &name, int inputType,
                                    const QList<QPair<qint64, QString>> &values, int group = 0);
    // Attributes of cid with their values, and the groups by id and name.
    static bool WriteAttributes(qint64 cid, const QList<Attribute> &attributes, const QMap<int, QString> &groups);
};

} // namespace test
} // namespace Zentrova
