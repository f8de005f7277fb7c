/*
 * Makes the decisions of a processing form without touching a widget, through static methods that
 * share no state. Templates lists what can be chosen, SavedIndex finds the earlier choice in that
 * list, and ForTemplate says which controls the chosen company leaves usable. Save and Read carry
 * the choices through trade.ini by way of SlipPrintSettings and ExpressPrintSettings. The
 * remaining methods answer small display questions and word the result lines.
 */
#include "TradePlugin/shipping/EasyProcessingChoices.h"

#include "TradePlugin/core/ExpressPrintSettings.h"
#include "TradePlugin/core/SlipPrintSettings.h"
#include "common/utils/IniSetting.h"

#include <QDir>

namespace Zentrova {
namespace trade {

namespace {

const int kAddressShown = 50;

} // namespace

QList<EasyProcessingChoices::Template> EasyProcessingChoices::Templates(const QString &templatesDir,
                                                                        const LogisticsMap &logistics, bool cod)
{
    QList<Template> templates;
    const QStringList folders = QDir(templatesDir).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &folder : folders) {
        utils::IniSetting ini(QDir(templatesDir).filePath(folder + QStringLiteral("/template.ini")));
        // 0 is the fallback for a missing id, and toInt also gives 0 for text that is no number.
        // Such a folder is offered only if the map has an entry 0.
        const int id = ini.GetValue(QStringLiteral("Info"), QStringLiteral("LogisticsId"), 0).toInt();
        if (!logistics.contains(id))
            continue;
        const LOGISTICS_INFO company = logistics.value(id);
        if (cod && !company.isCod)
            continue;
        templates << Template{folder, company};
    }
    return templates;
}

// The result is also 0 for an empty list, so a caller must rule that out before using it as an
// index.
int EasyProcessingChoices::SavedIndex(const QList<Template> &templates, const QString &saved)
{
    for (int i = 0; i < templates.size(); ++i) {
        if (templates.at(i).folder == saved)
            return i;
    }
    return 0;
}

EasyProcessingChoices::Controls EasyProcessingChoices::ForTemplate(const LOGISTICS_INFO &company, bool cod)
{
    // Starts with everything enabled; the rules below can only switch controls off.
    Controls controls;
    if (cod) {
        controls.mergeEnabled = false;
        controls.reminder = tr("提醒：货到付款订单不能进行合并");
    }
    // Comes after the cash-on-delivery rule so that its reminder wins: with cod and company 467
    // the merge reminder is set first and then replaced, and number, merge and print all end up
    // disabled.
    if (company.logisticsId == PlatformExpressId || company.logisticsId == SfExpressId) {
        controls.numberEnabled = false;
        controls.mergeEnabled = false;
        controls.printEnabled = false;
        controls.reminder = company.logisticsId == PlatformExpressId ? tr("提醒：暂不支持岚港快递")
                                                                     : tr("提醒：暂不支持顺丰快递");
    }
    return controls;
}

bool EasyProcessingChoices::RemarkAllowed(int paperType)
{
    return paperType != OwnSlipTemplate;
}

bool EasyProcessingChoices::RemarkShown(int userType)
{
    return userType != 2 && userType != 5;
}

QString EasyProcessingChoices::ShownAddress(const QString &address)
{
    // An address of exactly 50 characters stays whole; one of 51 becomes its first 50 plus "...",
    // 53 in all.
    if (address.size() <= kAddressShown)
        return address;
    return address.left(kAddressShown) + QStringLiteral("...");
}

bool EasyProcessingChoices::Save(const QString &tradeIni, const Choice &choice)
{
    SlipPrintSettings slip(tradeIni);
    slip.SetLogistics(choice.company.logisticsId, choice.company.logisticsName);
    slip.SetPrintSlips(choice.slips);
    slip.SetPrintRemark(choice.printRemark);
    ExpressPrintSettings express(tradeIni);
    express.SetTemplateName(choice.templateName);
    express.SetMerge(choice.merge);
    // Spaces around the typed number are dropped before it is stored, so the run does not read
    // them back.
    express.SetFirstWaybill(choice.firstWaybill.trimmed());
    // True only when both syncs succeed; after a failed first one the second is not tried.
    return slip.Sync() && express.Sync();
}

// Gathers more than Save writes: the printers, the paper and the offsets come from the same file
// but are not part of a Choice.
EasyProcessingChoices::Settings EasyProcessingChoices::Read(const QString &tradeIni)
{
    SlipPrintSettings slip(tradeIni);
    Settings settings;
    settings.logisticsId = slip.LogisticsId();
    settings.logisticsName = slip.LogisticsName();
    settings.slips = slip.PrintSlips();
    settings.printRemark = slip.PrintRemark();
    settings.slipPrinter = slip.Printer();
    settings.slipPaperName = slip.PaperName();
    settings.slipPaperType = slip.PaperType();
    ExpressPrintSettings express(tradeIni);
    settings.templateName = express.TemplateName();
    settings.merge = express.Merge();
    settings.firstWaybill = express.FirstWaybill();
    settings.waybillPrinter = express.Printer();
    // toFloat gives 0 for an empty or unreadable offset, which then means no shift.
    settings.horOffsetMm = express.HorizontalOffset().toFloat();
    settings.verOffsetMm = express.VerticalOffset().toFloat();
    return settings;
}

// The result is markup, so whatever shows the line must render rich text.
QString EasyProcessingChoices::FailureFigure(int count)
{
    return count > 0 ? QStringLiteral("<font color = red>%1</font>").arg(count) : QStringLiteral("0");
}

QString EasyProcessingChoices::StockOutLine(int succeeded, int failed, bool merging, int merged)
{
    // For 3 succeeded, 1 failed and 2 merged the line reads "出库成功 3 个，失败 <font color =
    // red>1</font> 个，其中合并 <font color=red>2</font> 个".
    QString line = tr("出库成功 %1 个，失败 %2 个").arg(succeeded).arg(FailureFigure(failed));
    // The merged count is red even at 0, unlike the failures.
    if (merging)
        line += tr("，其中合并 <font color=red>%1</font> 个").arg(merged);
    return line;
}

QString EasyProcessingChoices::SlipLine(int printed, int failed)
{
    return tr("打印出库单成功 %1 个，失败 %2 个").arg(printed).arg(FailureFigure(failed));
}

QString EasyProcessingChoices::WaybillLine(int printed, int failed)
{
    return tr("打印快递单成功 %1 个，失败 %2 个").arg(printed).arg(FailureFigure(failed));
}

} // namespace trade
} // namespace Zentrova
