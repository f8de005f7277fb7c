/*
 * Decides for each import kind what the dialog shows and says, and does the work of its template
 * link, without widgets or stored state. LookOf picks the visible parts, and UpdateLook fills in
 * the shape shared by the kinds that update online data. SaveTemplate goes from the kind's name to
 * a path to the writer; it ends silently when the name or the path is empty, and otherwise tells
 * exactly one message.
 */
#include "WarePlugin/csvimport/ImportWareCSVPlan.h"

#include "WarePlugin/csvimport/CSVImportType.h"
#include "WarePlugin/csvimport/SaveImportTemplate.h"
#include "WarePlugin/csvimport/WareCSVImportImpl.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/IniSetting.h"

#include <QCoreApplication>
#include <QUrl>

namespace Zentrova {
namespace ware {

namespace {

QString TrPlan(const char *text)
{
    return QCoreApplication::translate("ImportCSVDlg", text);
}

const char kDefaultHelpUrl[] = "https://help.zentrova.com/ware/csv-fields.html";

QString OnlineNotice()
{
    return TrPlan("<font color=\"red\">注意：该功能直接更新线上数据，不修改本地< /font>");
}

} // namespace

ImportWareCSVPlan::KindLook ImportWareCSVPlan::LookOf(int kind)
{
    switch (kind) {
    // The two kinds that bring in new goods leave setsNotice false and templateLink empty, so the
    // prompt stays as it was. Of the two, only books clear the link label and show the help link.
    case CSV_IMPORT_BOOK: {
        KindLook look;
        look.clearLink = true;
        look.listingShown = true;
        look.helpShown = true;
        return look;
    }
    case CSV_IMPORT_AUDIO_VIDEO: {
        KindLook look;
        look.listingShown = true;
        return look;
    }
    case CSV_IMPORT_ITEM_NUMBER:
        return UpdateLook(OnlineNotice(), TrPlan("下载货号导入模板"), TrPlan("货号"));
    case CSV_IMPORT_STOCK:
        return UpdateLook(OnlineNotice(), TrPlan("下载库存导入模板"), TrPlan("库存"));
    case CSV_IMPORT_PRICE:
        return UpdateLook(OnlineNotice(), TrPlan("下载SKU岚港价导入模板(市场价为非必填项)"), TrPlan("SKU岚港价"));
    case CSV_IMPORT_BOOK_ATTRIBUTE:
        return UpdateLook(TrPlan("<font color=\"red\">注意：该功能只支持图书类目，直接更新线上数据，不修改本地< /font>"),
                          TrPlan("下载图书规格参数导入模板"), TrPlan("图书规格参数"));
    case CSV_IMPORT_AUDIO_VIDEO_ATTRIBUTE:
        return UpdateLook(
            TrPlan("<font color=\"red\">注意：该功能只支持音像影视类目，直接更新线上数据，不修改本地< /font>"),
            TrPlan("下载音像规格参数导入模板"), TrPlan("音像规格参数"));
    default:
        // A look with everything off: the dialog changes neither prompt nor link for an unknown
        // kind.
        return KindLook();
    }
}

// The link's blank target tells it from a log's link when it is activated.
ImportWareCSVPlan::KindLook ImportWareCSVPlan::UpdateLook(const QString &notice, const QString &linkLabel,
                                                          const QString &word)
{
    // For the stock kind, linkLabel 下载库存导入模板 becomes the link's visible text, and word 库存 gives
    // the tip 点击将保存库存导入模板！
    KindLook look;
    look.setsNotice = true;
    look.notice = notice;
    look.templateLink = TrPlan("<a href =\" \">%1</a> ").arg(linkLabel);
    look.templateToolTip = TrPlan("点击将保存%1导入模板！").arg(word);
    return look;
}

QString ImportWareCSVPlan::HelpLinkText()
{
    // The address may come from the ini file, so it is escaped before it goes into the href
    // attribute.
    return TrPlan("<a href=\"%1\">字段填写要求说明</a>").arg(HelpUrl().toHtmlEscaped());
}

// Only a web address leaves the program through the label's link.
QString ImportWareCSVPlan::HelpUrl()
{
    // The ini file is read anew at each call, so no address is cached here.
    utils::IniSetting ini(network::config::ConfigFilePath(QStringLiteral("marketplace.ini")));
    const QString configured = ini.GetText(QStringLiteral("Marketplace"), QStringLiteral("csvfieldhelp"),
                                           QString::fromLatin1(kDefaultHelpUrl));
    // QUrl gives the scheme in lower case, so HTTPS in capitals passes as well. An address typed
    // without a scheme fails the test and falls back to the default.
    const QString scheme = QUrl(configured).scheme();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return configured;
    return QString::fromLatin1(kDefaultHelpUrl);
}

QString ImportWareCSVPlan::FirstPrompt()
{
    return TrPlan("导入商品 ");
}

QString ImportWareCSVPlan::ReadyText(const QString &kindName)
{
    // The first arg replaces both places of %1 and the second puts the limit into %2, so 库存
    // appears twice in the text.
    return TrPlan("%1CSV导入：准备导入%1(单次最多导入%2条数据)！").arg(kindName).arg(WareCSVImportImpl::kMaxImportRecords);
}

QString ImportWareCSVPlan::NoFileText(const QString &kindName)
{
    return TrPlan("%1CSV导入：未选择文件！").arg(kindName);
}

QString ImportWareCSVPlan::NotInitialisedText(const QString &kindName)
{
    return TrPlan("导入%1CSV：未初始化导入！").arg(kindName);
}

QString ImportWareCSVPlan::CancelQuestion(const QString &kindName)
{
    return TrPlan("正在导入%1，您确定要取消吗？").arg(kindName);
}

QString ImportWareCSVPlan::CloseQuestion(const QString &kindName)
{
    return TrPlan("正在导入%1，您确定要关闭吗？").arg(kindName);
}

QString ImportWareCSVPlan::OpenProposedName()
{
    return TrPlan("请选择待导入文件");
}

QString ImportWareCSVPlan::OpenFilter()
{
    return TrPlan("CSV文件(*.csv)");
}

// Kinds whose template comes from the server say the download failed when
// their writer gave no reason.
void ImportWareCSVPlan::SaveTemplate(int kind, const AskPath &askPath, const Tell &tell,
                                     const WareCSVImportImpl::TemplateDownload &download)
{
    const QString name = TemplateName(kind);
    // The book and audio-video goods kinds have no name in TemplateName, so they end here before
    // anything is asked.
    if (name.isEmpty())
        return;
    const QString path = askPath(name, TemplateFilter(kind));
    if (path.isEmpty())
        return;
    QString error;
    // SaveImportTemplate clears error before it starts, so an empty error after a failure means
    // that the importer gave no reason, and the general download text stands in.
    if (SaveImportTemplate(path, kind, error, download))
        tell(ImportTemplateSavedText());
    else
        tell(error.isEmpty() ? TrPlan("模板下载失败") : error);
}

// A kind's name also switches its template on: without one, SaveTemplate does nothing for that
// kind.
QString ImportWareCSVPlan::TemplateName(int kind)
{
    switch (kind) {
    case CSV_IMPORT_ITEM_NUMBER:
        return TrPlan("货号导入字段模板");
    case CSV_IMPORT_STOCK:
        return TrPlan("库存导入字段模板");
    case CSV_IMPORT_PRICE:
        return TrPlan("SKU岚港价导入字段模板");
    case CSV_IMPORT_BOOK_ATTRIBUTE:
        return TrPlan("岚港商品规格参数导入字段模板");
    case CSV_IMPORT_AUDIO_VIDEO_ATTRIBUTE:
        return TrPlan("岚港商品音像规格参数导入字段模板");
    default:
        return QString();
    }
}

QString ImportWareCSVPlan::TemplateFilter(int kind)
{
    // The two attribute kinds save a spreadsheet, so the save dialog has to offer XLS; the rest
    // save CSV.
    if (kind == CSV_IMPORT_BOOK_ATTRIBUTE || kind == CSV_IMPORT_AUDIO_VIDEO_ATTRIBUTE)
        return TrPlan("XLS 文件(*.XLS)");
    return TrPlan("CSV 文件(*.CSV)");
}

} // namespace ware
} // namespace Zentrova
