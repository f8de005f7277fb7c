/*
 * Builds the batch-edit menu as a list of plain entries and supplies the usage count and message
 * that go with it. Three helpers make the three sorts of entry, and Entries joins them in display
 * order for the merchant model.
 */
#include "WarePlugin/BatchEditer/BatchEditMenu.h"

#include "common/utils/ZVLogStatisticsSingleton.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

namespace {

const int kStockLessModel = 1;
const int kStatisticsCategory = 1;
const int kBatchEditOperation = 208003;

// The texts are looked up in the translation context of WareMainWidget, so translations filed
// under another context are not found.
QString TrBatchMenu(const char *text)
{
    return QCoreApplication::translate("Zentrova::ware::WareMainWidget", text);
}

BatchEditMenu::Entry Edit(const char *text, BATCH_EDIT_TYPE type)
{
    return {TrBatchMenu(text), type, 0};
}

BatchEditMenu::Entry Import(const char *text, int kind)
{
    // The type is -1 rather than 0, because 0 is BATCH_EDIT_TITLE.
    return {TrBatchMenu(text), -1, kind};
}

BatchEditMenu::Entry Separator()
{
    // A default entry has an empty text, which is what IsSeparator tests.
    return {};
}

} // namespace

QList<BatchEditMenu::Entry> BatchEditMenu::Entries(int model)
{
    QList<Entry> entries{Edit("商品名称", BATCH_EDIT_TITLE),
                         Edit("广告语", BATCH_EDIT_AD),
                         Edit("包装清单", BATCH_EDIT_PACK_LISTING),
                         Edit("售后服务", BATCH_EDIT_SERVICE),
                         Edit("商品描述", BATCH_EDIT_DESC),
                         Edit("店内分类", BATCH_EDIT_SHOP_CATEGORY),
                         Separator(),
                         Edit("岚港价", BATCH_EDIT_QX_PRICE),
                         Import("导入岚港价", 8),
                         Edit("市场价", BATCH_EDIT_MARKET_PRICE),
                         Edit("成本价", BATCH_EDIT_COST_PRICE),
                         Edit("尺寸及重量", BATCH_EDIT_SIZE)};
    // The separator belongs to the stock group and goes with it: model 1 gets 15 entries, other
    // models 18, separators included.
    if (model != kStockLessModel)
        entries << Separator() << Edit("库存", BATCH_EDIT_STOCK) << Import("导入库存", 7);
    entries << Import("导入图书规格参数", 9) << Import("导入音像规格参数", 10) << Import("导入商品货号", 6);
    return entries;
}

void BatchEditMenu::CountBatchEdit()
{
    utils::ZVLogStatisticsSingleton::Instance()->AddLogStatistics(kStatisticsCategory, kBatchEditOperation, 1);
}

QString BatchEditMenu::NothingCheckedText()
{
    return TrBatchMenu("提示：请勾选要修改的商品！");
}

} // namespace ware
} // namespace Zentrova
