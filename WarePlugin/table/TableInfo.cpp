/*
 * Fills a map from column identifier to translated title once, in the constructor, and hands it
 * out by value, so callers cannot change the shared titles.
 */
#include "WarePlugin/table/TableInfo.h"

namespace Zentrova {
namespace ware {

TableInfo::TableInfo()
{
    // The check box column has an empty title, not a missing one, so each identifier below
    // kWareColumnCount has an entry.
    m_titles = {
        {kColumnCheck, QString()},
        {kColumnTemplateName, tr("模板名称")},
        {kColumnWareId, tr("商品编号")},
        {kColumnTitle, tr("商品名称")},
        {kColumnCid, tr("类目编号")},
        {kColumnModified, tr("修改时间")},
        {kColumnStatus, tr("商品状态")},
        {kColumnItemNum, tr("货号")},
        {kColumnCostPrice, tr("成本价")},
        {kColumnMarketPrice, tr("市场价")},
        {kColumnQxPrice, tr("岚港价")},
        {kColumnStock, tr("库存数")},
        {kColumnUploadStatus, tr("上传状态")},
        {kColumnErrorMsg, tr("错误信息")},
    };
}

TableInfo::~TableInfo() = default;

QMap<int, QString> TableInfo::GetColumnTitles() const
{
    return m_titles;
}

} // namespace ware
} // namespace Zentrova
