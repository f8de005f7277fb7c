/*
 * Supplies the table of goods properties that workbook columns can be mapped to, with their
 * translated titles. The target map starts from the full field map and drops the stock entry for
 * one user type.
 */
#include "WarePlugin/excelimport/VenderFieldMap.h"

#include "WarePlugin/core/UserInfo.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

QMap<QString, QString> GetVenderFieldMap()
{
    // The macro just marks the titles for translation; the lookup happens below on each call, so
    // the titles follow the translator installed at that moment.
    static const char *const kFields[][2] = {
        {"cost_price", QT_TRANSLATE_NOOP("QObject", "成本价")},
        {"desc", QT_TRANSLATE_NOOP("QObject", "商品介绍")},
        {"high", QT_TRANSLATE_NOOP("QObject", "高")},
        {"item_num", QT_TRANSLATE_NOOP("QObject", "货号")},
        {"qx_price", QT_TRANSLATE_NOOP("QObject", "岚港价")},
        {"length", QT_TRANSLATE_NOOP("QObject", "长")},
        {"logo", QT_TRANSLATE_NOOP("QObject", "商品主图")},
        {"market_price", QT_TRANSLATE_NOOP("QObject", "市场价")},
        {"outer_id", QT_TRANSLATE_NOOP("QObject", "商家skuid")},
        {"pack_listing", QT_TRANSLATE_NOOP("QObject", "包装清单")},
        {"service", QT_TRANSLATE_NOOP("QObject", "售后服务")},
        {"shop_categorys", QT_TRANSLATE_NOOP("QObject", "所属店内分类")},
        {"spu_id", QT_TRANSLATE_NOOP("QObject", "SPU_编号")},
        {"stock_num", QT_TRANSLATE_NOOP("QObject", "库存量")},
        {"title", QT_TRANSLATE_NOOP("QObject", "商品名称")},
        {"upc_code", QT_TRANSLATE_NOOP("QObject", "UPC编码")},
        {"weight", QT_TRANSLATE_NOOP("QObject", "商品毛重")},
        {"wide", QT_TRANSLATE_NOOP("QObject", "宽")},
    };
    // QMap sorts by key, so callers see the entries ordered by property name, whatever the order
    // of the table: "length" comes before "qx_price".
    QMap<QString, QString> map;
    for (const auto &field : kFields)
        map.insert(QString::fromLatin1(field[0]), QCoreApplication::translate("QObject", field[1]));
    return map;
}

QMap<QString, QString> GetVenderTargetMap()
{
    const int kStocklessMerchant = 1;
    QMap<QString, QString> map = GetVenderFieldMap();
    // The removal touches this call's own map, so the full field map still offers the stock.
    if (UserInfo::Instance()->GetUserType() == kStocklessMerchant)
        map.remove(QStringLiteral("stock_num"));
    return map;
}

} // namespace ware
} // namespace Zentrova
