/*
 * Turns the goods window's import commands into plain data and texts, and runs the template
 * command without touching a widget. QuickImportOf resolves a sender to a kind, and the kind to
 * the dialog's title and hint. RunTemplateCommand goes from a proposed name to a path, a written
 * file and a message; the window supplies the asking and the telling as callbacks. The class keeps
 * no state.
 */
#include "WarePlugin/csvimport/ImportCommands.h"

#include "WarePlugin/csvimport/SaveImportTemplate.h"
#include "common/utils/DotLog.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

namespace {

const int kPlatformCsv = 1;
const int kOtherAssistantCsv = 3;
const int kBooksCsv = 4;

QString TrImport(const char *text)
{
    return QCoreApplication::translate("Zentrova::ware::WareMainWidget", text);
}

// A menu action carries its kind in its data, and data that converts to no number gives 0. The
// tool button means kind 1 whatever the data holds. The other senders give 0, which matches no
// kind.
int QuickKindOf(ImportCommands::Sender sender, const QVariant &actionData)
{
    switch (sender) {
    case ImportCommands::Sender::MenuAction:
        return actionData.toInt();
    case ImportCommands::Sender::ToolButton:
        return kPlatformCsv;
    default:
        return 0;
    }
}

} // namespace

ImportCommands::QuickImport ImportCommands::QuickImportOf(Sender sender, const QVariant &actionData)
{
    QuickImport choice;
    // Only Other is refused. None also ends with kind 0 and the wrong-sender title, so the title
    // alone does not tell the two apart.
    choice.refused = sender == Sender::Other;
    choice.kind = QuickKindOf(sender, actionData);
    if (choice.kind == kPlatformCsv) {
        choice.title = TrImport("导入平台CSV");
        choice.hint = TrImport("请确保相应品牌已经开通，并且商品类目（包括颜色、尺码自定义") + QLatin1Char('\n')
                      + TrImport("别名）与原店铺一致，否则sku信息和商品图片可能无法导入。");
    } else if (choice.kind == kOtherAssistantCsv) {
        choice.title = TrImport("导入淘宝CSV");
    } else {
        choice.title = WrongSenderText();
    }
    return choice;
}

QString ImportCommands::WrongSenderText()
{
    return TrImport("文件格式错误！");
}

QString ImportCommands::CsvKindWord(int kind)
{
    switch (kind) {
    case 4:
        return TrImport("图书");
    case 5:
        return TrImport("音像影视");
    case 6:
        return TrImport("货号");
    case 7:
        return TrImport("库存");
    case 8:
        return TrImport("SKU岚港价");
    case 9:
        return TrImport("图书规格参数");
    case 10:
        return TrImport("音像规格参数");
    default:
        return QString();
    }
}

QString ImportCommands::CsvImportTitle(const QString &kindWord)
{
    // The word of kind 7, 库存, gives 导入库存CSV.
    return TrImport("导入%1CSV").arg(kindWord);
}

QString ImportCommands::TemplateProposedName(int kind)
{
    if (kind == kPlatformCsv)
        return TrImport("岚港商品导入字段模板");
    if (kind == kBooksCsv)
        return TrImport("图书导入字段模板");
    // The empty name is what keeps RunTemplateCommand from asking for a path, so a kind that gets
    // a name here needs its writer in SaveTemplate too.
    return QString();
}

QString ImportCommands::TemplateCaption()
{
    return QCoreApplication::translate("QObject", "橙岭工作台");
}

QString ImportCommands::TemplateFilter()
{
    return TrImport("CSV 文件(*.CSV)");
}

bool ImportCommands::SaveTemplate(int kind, const QString &path, QString &errorText)
{
    errorText.clear();
    if (kind == kPlatformCsv)
        return SaveItemsImportTemplate(path, errorText);
    if (kind == kBooksCsv)
        return SaveImportTemplate(path, kind, errorText);
    // errorText is still empty here, so TellTemplateOutcome stays silent for a kind without a
    // writer.
    return false;
}

QString ImportCommands::TemplateSavedText()
{
    return TrImport("恭喜：导入模板保存成功！");
}

void ImportCommands::RunTemplateCommand(int kind, const AskPath &askPath, const Tell &tell)
{
    const QString proposedName = TemplateProposedName(kind);
    // When the merchant cancels, askPath gives an empty path; the writers refuse it without a
    // reason, so neither success nor error is told.
    if (!proposedName.isEmpty())
        TellTemplateOutcome(kind, askPath(proposedName), tell);
    SendTemplateDotLog();
}

// The books' writer says its own word before the command's, as the online
// kinds' dialog has it say; a reason is told for a file that was not written.
void ImportCommands::TellTemplateOutcome(int kind, const QString &path, const Tell &tell)
{
    QString errorText;
    if (SaveTemplate(kind, path, errorText)) {
        if (kind == kBooksCsv)
            tell(ImportTemplateSavedText());
        tell(TemplateSavedText());
    } else if (!errorText.isEmpty()) {
        tell(errorText);
    }
}

void ImportCommands::SendTemplateDotLog()
{
    utils::DotLog::Instance()->Send(QStringLiteral("Ware"), QStringLiteral("DownloadImportBookTemplate"), 0, QString());
}

} // namespace ware
} // namespace Zentrova
