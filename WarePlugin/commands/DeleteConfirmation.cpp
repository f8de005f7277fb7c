/*
 * Derives from the goods' class everything the deletion shows and needs to know. Build fills the
 * fields once; the text methods later combine the stored word with the counts of the finished run.
 * Build also touches shared state when templates are concerned, so calling it is not free of
 * effects.
 */
#include "WarePlugin/commands/DeleteConfirmation.h"

#include "common/utils/HubnestHelp.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

namespace {

QString TrDelete(const char *text)
{
    return QCoreApplication::translate("DeleteConfirmation", text);
}

// The warning line under the question; empty for the search result, whose
// deletion is only asked about.
QString WarningLine(WARE_CLASS current, bool localOnly)
{
    switch (current) {
    case WARE_CLASS_TEMPLATE:
        return TrDelete("注意：选中的模板将彻底删除！");
    case WARE_CLASS_ONSALE:
        return TrDelete("注意：选中的商品橙岭工作台仅将其放入本地回收站，后台商品不受影响！");
    case WARE_CLASS_FORSALE:
        // The one class for which localOnly changes the text: without it the goods also leave the
        // merchant's back end.
        if (!localOnly)
            return TrDelete("注意：选中的待售商品将从商家后台删除，同时橙岭工作台将其放入本地回收站！");
        return TrDelete("注意：选中的商品橙岭工作台将其放入本地回收站！");
    case WARE_CLASS_LOCAL:
        return TrDelete("注意：选中的商品橙岭工作台将其放入本地回收站！");
    case WARE_CLASS_RECYCLE:
        return TrDelete("注意：选中的商品将彻底删除！");
    default:
        return QString();
    }
}

WARE_CLASS TargetClassOf(WARE_CLASS current)
{
    // These three classes move to the recycle bin. Templates and goods already in the bin leave
    // for good and search results stay, so no class receives their counts.
    const bool toRecycleBin =
        current == WARE_CLASS_ONSALE || current == WARE_CLASS_FORSALE || current == WARE_CLASS_LOCAL;
    return toRecycleBin ? WARE_CLASS_RECYCLE : WARE_CLASS_NONE;
}

} // namespace

DeleteConfirmation DeleteConfirmation::Build(WARE_CLASS current, bool localOnly)
{
    DeleteConfirmation confirmation;
    const bool templates = current == WARE_CLASS_TEMPLATE;
    confirmation.word = templates ? TrDelete("模板") : TrDelete("商品");
    confirmation.forGood = templates || current == WARE_CLASS_RECYCLE;
    confirmation.targetClass = TargetClassOf(current);
    confirmation.deletes = current != WARE_CLASS_SEARCH;
    confirmation.question = TrDelete("您确认要删除选中的%1吗？").arg(confirmation.word);
    const QString warning = WarningLine(current, localOnly);
    if (!warning.isEmpty())
        confirmation.question += QLatin1Char('\n') + warning;
    // arg fills both %1 places and leaves %v and %m for the progress bar: "完成删除第%v个商品，共%m个商品".
    confirmation.progressFormat = TrDelete("完成删除第%v个%1，共%m个%1").arg(confirmation.word);
    if (templates)
        utils::HubnestHelp::Instance()->GetTemplateInfo().clear();
    return confirmation;
}

QString DeleteConfirmation::ProgressLabel() const
{
    return TrDelete("正在删除%1……").arg(word);
}

QString DeleteConfirmation::SummaryText(bool cancelled, int processed, int successes, int failures) const
{
    const QString head = cancelled ? TrDelete("删除%1已取消，") : TrDelete("已完成删除%1，");
    // The two halves are filled separately because each numbers its places from %1; joined first,
    // the word would also land in the place of the processed count.
    return head.arg(word) + TrDelete("共完成%1个，其中成功%2个，失败%3个").arg(processed).arg(successes).arg(failures);
}

QString DeleteConfirmation::FinishedFormat() const
{
    // Only %1 is replaced here; %p stays for the progress bar, which puts the percentage there,
    // followed by the literal percent sign.
    return TrDelete("已完成删除%1%p%").arg(word);
}

} // namespace ware
} // namespace Zentrova
