/*
 * Works out what surrounds an export: the column list from the ticked boxes, the suggested file
 * name, the folder to start in and the closing text. The functions share no state in memory;
 * RememberFolder and RememberedFolder meet through one key in the current user's ini file.
 */
#include "WarePlugin/csvexport/WareExportPlan.h"

#include "WarePlugin/csvexport/WareExportKind.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "common/utils/PathUtils.h"

#include <QDir>
#include <QFileInfo>

namespace Zentrova {
namespace ware {

namespace {

const char kExportGroup[] = "WareExport";
const char kExportPathKey[] = "WareExportPath";

QString UserWareIniPath()
{
    const auto *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    // Without a current user the path is empty: RememberedFolder then gives the home folder and
    // RememberFolder stores nothing.
    return user ? network::config::GetWareIniPath(user->GetUid()) : QString();
}

} // namespace

QStringList WareExportPlan::ColumnList(int kind, const QList<Box> &boxes)
{
    QStringList columns;
    for (const Box &box : boxes) {
        if (!box.second)
            continue;
        // Outside the SKU kind, which has sku_id in front already, a ticked "skus" brings sku_id
        // along just before it. For goods, "skus" and "weight" give ware_id, title, cid, sku_id,
        // skus, weight.
        if (kind != kExportSkus && box.first.contains(QLatin1String("skus")))
            columns << QStringLiteral("sku_id");
        columns << box.first;
    }
    const QStringList front = kind == kExportSkus ? QStringList{"sku_id", "ware_id", "title"}
                                                  : QStringList{"ware_id", "title", "cid"};
    return front + columns;
}

QString WareExportPlan::DefaultFileName(int kind)
{
    switch (kind) {
    case kExportGoods:
        return tr("岚港商品维度导出");
    case kExportSkus:
        return tr("岚港商品SKU维度导出");
    case kExportBooks:
        return tr("图书商品导出");
    case kExportAudioVideo:
        return tr("音像影视商品导出");
    default:
        return QString();
    }
}

QString WareExportPlan::RememberedFolder()
{
    const QString path = UserWareIniPath();
    if (path.isEmpty())
        return QDir::homePath();
    utils::IniSetting ini(path);
    return utils::DialogStartFolder(ini.GetText(kExportGroup, kExportPathKey));
}

void WareExportPlan::RememberFolder(const QString &filePath)
{
    const QString path = UserWareIniPath();
    if (path.isEmpty())
        return;
    utils::IniSetting ini(path);
    // Only the folder is kept: out/a.csv stores the absolute path of out.
    ini.SetValue(kExportGroup, kExportPathKey, QFileInfo(filePath).absolutePath());
}

WareExportPlan::Outcome WareExportPlan::EndOf(const QString &error, bool canceled, int done, int total,
                                              const QString &logName)
{
    Outcome outcome;
    // Set ahead of the branches, so a failed or cancelled run with at least one item done offers
    // its file too.
    outcome.offerFile = done > 0;
    // An error outranks a cancel when both are given.
    if (!error.isEmpty()) {
        // The full bar marks the end of the run; the label beside it names the failure.
        outcome.text = error;
        outcome.format = tr("导出完成%p%");
        outcome.fullBar = true;
    } else if (canceled) {
        // With 3 of 10 done, the text names 3 finished and 7 unfinished goods.
        outcome.text = tr("导出商品被取消，完成导出了%1个商品,未完成%2个商品").arg(done).arg(total - done);
        outcome.format = tr("导出商品被取消");
    } else {
        outcome.text = tr("完成导出%1个商品").arg(done);
        outcome.format = tr("导出完成%p%");
        outcome.fullBar = true;
    }
    if (!logName.isEmpty())
        outcome.text += QLatin1Char('\n') + logName;
    return outcome;
}

} // namespace ware
} // namespace Zentrova
