/*
 * Links the export dialog's box titles to sheet column indexes through one translated map, which
 * the other lookups share. Titles come in as displayed text, and the ticked ones leave as sorted
 * indexes for the sheet. The map is built on first use, so translations must be installed before
 * then.
 */
#include "TradePlugin/export/ExportColumns.h"

#include <QCoreApplication>

#include <algorithm>

namespace Zentrova {
namespace trade {

const QMap<QString, int> &ExportColumns::Map()
{
    // A title's place here is the column index that OrderExcelWriter switches on: 订单编号 is 0, 运单号
    // is 21, 岚仓订单 is 24. Inserting or moving a title shifts the meaning of those after it.
    static const char *const titles[] = {
        QT_TRANSLATE_NOOP("TradeExportDlg", "订单编号"),   QT_TRANSLATE_NOOP("TradeExportDlg", "商品ID"),
        QT_TRANSLATE_NOOP("TradeExportDlg", "商品信息"),   QT_TRANSLATE_NOOP("TradeExportDlg", "订购数量"),
        QT_TRANSLATE_NOOP("TradeExportDlg", "支付方式"),   QT_TRANSLATE_NOOP("TradeExportDlg", "下单时间"),
        QT_TRANSLATE_NOOP("TradeExportDlg", "岚港价"),     QT_TRANSLATE_NOOP("TradeExportDlg", "订单金额"),
        QT_TRANSLATE_NOOP("TradeExportDlg", "货款金额"),   QT_TRANSLATE_NOOP("TradeExportDlg", "应付金额"),
        QT_TRANSLATE_NOOP("TradeExportDlg", "当前状态"),   QT_TRANSLATE_NOOP("TradeExportDlg", "客户姓名"),
        QT_TRANSLATE_NOOP("TradeExportDlg", "收货人地址"), QT_TRANSLATE_NOOP("TradeExportDlg", "固定电话"),
        QT_TRANSLATE_NOOP("TradeExportDlg", "手机号码"),   QT_TRANSLATE_NOOP("TradeExportDlg", "订单备注"),
        QT_TRANSLATE_NOOP("TradeExportDlg", "卖家备注"),   QT_TRANSLATE_NOOP("TradeExportDlg", "发票信息"),
        QT_TRANSLATE_NOOP("TradeExportDlg", "发票抬头"),   QT_TRANSLATE_NOOP("TradeExportDlg", "发票内容"),
        QT_TRANSLATE_NOOP("TradeExportDlg", "物流"),       QT_TRANSLATE_NOOP("TradeExportDlg", "运单号"),
        QT_TRANSLATE_NOOP("TradeExportDlg", "货号"),       QT_TRANSLATE_NOOP("TradeExportDlg", "商家skuid"),
        QT_TRANSLATE_NOOP("TradeExportDlg", "岚仓订单")};
    static const QMap<QString, int> map = [] {
        QMap<QString, int> byTitle;
        // Keys are the translated titles, so two titles with the same translation would share one
        // entry and the later index would win.
        for (int i = 0; i < int(sizeof titles / sizeof *titles); ++i)
            byTitle.insert(QCoreApplication::translate("TradeExportDlg", titles[i]), i);
        return byTitle;
    }();
    return map;
}

QStringList ExportColumns::InitiallyTicked(const QStringList &visibleListTitles)
{
    QStringList ticked;
    for (auto it = Map().constBegin(); it != Map().constEnd(); ++it) {
        if (visibleListTitles.contains(it.key()))
            ticked << it.key();
    }
    return ticked;
}

QList<int> ExportColumns::Indexes(const QStringList &tickedTitles)
{
    QList<int> indexes;
    for (const QString &title : tickedTitles) {
        // Without this check an unknown title would give value()'s default of 0, which is the
        // order number column.
        if (Map().contains(title))
            indexes << Map().value(title);
    }
    // Ticked titles may come in any order; ticks on 21, 0 and 7 become 0, 7, 21.
    std::sort(indexes.begin(), indexes.end());
    return indexes;
}

QString ExportColumns::OrderCountHint(int count)
{
    if (count <= 0)
        return QCoreApplication::translate("TradeExportDlg", "提示：请勾选要操作的订单！");
    if (count > kMaxOrders)
        return QCoreApplication::translate("TradeExportDlg", "数据量大于可处理容量，请重新选择（小于10000的自然数）！");
    return QString();
}

} // namespace trade
} // namespace Zentrova
