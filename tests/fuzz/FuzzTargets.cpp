#include "FuzzTargets.h"

#include "TradePlugin/Database/TradeDatabaseMgr.h"
#include "TradePlugin/Database/TradeInterface.h"
#include "TradePlugin/Database/entity/OrderDataEntity.h"
#include "TradePlugin/commands/OrderMessageReader.h"
#include "TradePlugin/core/AwbCreateFactory.h"
#include "TradePlugin/export/TradeArchiveSetup.h"
#include "TradePlugin/request/ZekOrderDownload.h"
#include "WarePlugin/csvimport/CSVFieldRules.h"
#include "WarePlugin/csvimport/WareCSV.h"
#include "WarePlugin/download/CategoryReplyReader.h"
#include "WarePlugin/excelimport/VenderColumn.h"
#include "WarePlugin/excelimport/WareExcelImport.h"
#include "common/core/plugin/LaunchRecord.h"
#include "common/network/config/AppPaths.h"
#include "common/network/http/LogRedaction.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "common/utils/QxJsonParser.h"
#include "database/DatabaseManage.h"
#include "database/MsgInterface.h"
#include "message/PushedElement.h"
#include "message/PushedMsgReader.h"
#include "platform/basicexcel/BasicExcel.h"
#include "platform/hostchannel/HostMessage.h"
#include "platform/hostchannel/LocalFrame.h"
#include "platform/hubnest/CurrentUser.h"
#include "platform/sevenzip/ArchiveClient.h"
#include "platform/sevenzip/CArchiveExtractCallback.h"
#include "platform/unzip/UnZipFile.h"
#include "shell/login/LoginSecrets.h"
#include "shell/message/PullReply.h"
#include "shell/message/PushLine.h"
#include "shell/plugin/JsCallBridge.h"
#include "shell/plugin/JsCallFilterMap.h"
#include "shell/plugin/JsCallRequest.h"
#include "shell/plugin/request/ZVGetCategory.h"
#include "shell/plugin/request/ZVGetHiddenCategory.h"
#include "shell/plugin/request/ZVGetOnePlugin.h"
#include "shell/plugin/request/ZVGetPluginList.h"
#include "shell/plugin/request/ZVGetSubscribePlugin.h"
#include "shell/startup/ShellStartup.h"

#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace Zentrova {
namespace fuzz {

namespace {

// Small enough that a run stays quick, large enough for every real input of
// the corpora. Under the sanitizers a bomb inflating to 16 MiB took half a
// second a run; at 1 MiB the gzip fuzzer gets to try other inputs.
const qint64 kFuzzInflateCap = 1024 * 1024;
const qint64 kFuzzExtractCap = 16 * 1024 * 1024;

// Every file below root, relative to it.
QStringList FilesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(root).relativeFilePath(it.next()));
    return files;
}

bool IsTextValue(const QVariant &value)
{
    switch (value.type()) {
    case QVariant::Invalid:
    case QVariant::String:
    case QVariant::StringList:
    case QVariant::ByteArray:
        return true;
    case QVariant::List:
        for (const QVariant &item : value.toList()) {
            if (!IsTextValue(item))
                return false;
        }
        return true;
    default:
        return false;
    }
}

// An accepted host message reads back the same once written again (written
// again, a number may take a byte more than it came with).
bool SurvivesEncoding(const hostchannel::HostMessage &message)
{
    QByteArray frame = message.Encode();
    QByteArray payload;
    bool bad = false;
    if (!hostchannel::LocalFrame::Take(frame, payload, bad, frame.size()))
        return false;
    if (payload.size() > hostchannel::kMaxHostFrame)
        return true;
    hostchannel::HostMessage decoded;
    return hostchannel::HostMessage::Decode(payload, decoded) && decoded.Encode() == message.Encode();
}

template <typename List>
bool HoldsNoNull(const List &list)
{
    for (const auto &item : list) {
        if (!item)
            return false;
    }
    return true;
}

const TargetTable &Targets()
{
    static const TargetTable targets = {{QStringLiteral("json"), &FuzzJsonReader},
                                                          {QStringLiteral("gzip"), &FuzzGzip},
                                                          {QStringLiteral("zip"), &FuzzExtractDir},
                                                          {QStringLiteral("localframe"), &FuzzLocalFrame},
                                                          {QStringLiteral("handover"), &FuzzHandOver},
                                                          {QStringLiteral("ini"), &FuzzIni},
                                                          {QStringLiteral("redaction"), &FuzzLogRedaction},
                                                          {QStringLiteral("hostframe"), &FuzzHostFrame},
                                                          {QStringLiteral("launchrecord"), &FuzzLaunchRecord},
                                                          {QStringLiteral("pushstream"), &FuzzPushStream},
                                                          {QStringLiteral("pullreply"), &FuzzPullReply},
                                                          {QStringLiteral("plugincatalogue"), &FuzzPluginCatalogue},
                                                          {QStringLiteral("pagecommand"), &FuzzPageCommand},
                                                          {QStringLiteral("categoryreply"), &FuzzCategoryReply},
                                                          {QStringLiteral("csv"), &FuzzCsv},
                                                          {QStringLiteral("xls"), &FuzzXls},
                                                          {QStringLiteral("ordermessage"), &FuzzOrderMessage},
                                                          {QStringLiteral("pushedmessages"), &FuzzPushedMessages},
                                                          {QStringLiteral("orderreply"), &FuzzOrderReply},
                                                          {QStringLiteral("templatepackage"), &FuzzTemplatePackage},
                                                          {QStringLiteral("awbscript"), &FuzzAwbScript},
                                                          {QStringLiteral("csvrow"), &FuzzCsvRow}};
    return targets;
}

} // namespace

void Require(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "fuzz: %s\n", what);
        std::abort();
    }
}

const QTemporaryDir &Scratch()
{
    static const QTemporaryDir folder;
    return folder;
}

bool WriteScratchFile(const QString &path, const QByteArray &input)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(input) == input.size();
}

void FuzzJsonReader(const QByteArray &input)
{
    QByteArray text = input;
    QVariant result;
    utils::QxJsonParser parser;
    if (!parser.Parse(text, result, true))
        Require(parser.GetErrorLine() >= 1, "a failed parse names no line");
}

void FuzzGzip(const QByteArray &input)
{
    Require(UnZipFile::gUncompress(input, kFuzzInflateCap).size() <= kFuzzInflateCap, "inflated past the cap");
}

// Whatever the archive, nothing lands outside the target folder, and what is
// reported as extracted is there.
void FuzzExtractDir(const QByteArray &input)
{
    const QString zip = Scratch().filePath(QStringLiteral("input.zip"));
    const QString target = Scratch().filePath(QStringLiteral("out"));
    Require(WriteScratchFile(zip, input), "cannot write the scratch archive");
    // Names that Qt resolves against the working folder land in the scratch folder too.
    const QString previous = QDir::currentPath();
    QDir::setCurrent(Scratch().path());
    const QStringList extracted = UnZipFile::ExtractDir(zip, target, kFuzzExtractCap);
    QDir::setCurrent(previous);
    for (const QString &name : extracted)
        Require(QFileInfo::exists(QDir(target).filePath(name)), "reported but not extracted");
    QDir(target).removeRecursively();
    QFile::remove(zip);
    Require(FilesBelow(Scratch().path()).isEmpty(), "a file landed outside the target folder");
}

// A template package imported as the order plug-in imports it: whatever the
// 7z archive holds, only files below its two template folders land, all
// inside the plug-in's folder.
void FuzzTemplatePackage(const QByteArray &input)
{
    const QString package = Scratch().filePath(QStringLiteral("package.zip"));
    const QString pluginFolder = Scratch().filePath(QStringLiteral("plugin"));
    Require(WriteScratchFile(package, input), "cannot write the scratch package");
    const QStringList templateFolders = {QStringLiteral("Templates"), QStringLiteral("InvoiceTemplates")};
    const QString previous = QDir::currentPath();
    QDir::setCurrent(Scratch().path());
    archive::CArchiveExtractCallback callback;
    callback.SetIncludedFolders(templateFolders);
    archive::ExtractArchive(trade::TradeArchiveSetup(), pluginFolder, package, &callback);
    QDir::setCurrent(previous);
    for (const QString &path : FilesBelow(pluginFolder))
        Require(templateFolders.contains(path.section(QLatin1Char('/'), 0, 0)), "a file landed outside the templates");
    QDir(pluginFolder).removeRecursively();
    QFile::remove(package);
    Require(FilesBelow(Scratch().path()).isEmpty(), "a file landed outside the plug-in's folder");
}

// Frames come back out exactly as they went in, whatever surrounds them.
void FuzzLocalFrame(const QByteArray &input)
{
    QByteArray buffer = input;
    QByteArray payload;
    bool bad = false;
    while (hostchannel::LocalFrame::Take(buffer, payload, bad))
        Require(payload.size() <= hostchannel::LocalFrame::kMaxFrame, "an oversized frame was taken");
    if (input.size() <= hostchannel::LocalFrame::kMaxFrame) {
        QByteArray round = hostchannel::LocalFrame::Encode(input);
        Require(hostchannel::LocalFrame::Take(round, payload, bad) && payload == input && round.isEmpty(),
                "a frame did not survive encoding");
    }
}

// Whatever the bytes, no frame past the host channel's limit is taken, and a
// refused frame leaves no message behind.
void FuzzHostFrame(const QByteArray &input)
{
    QByteArray buffer = input;
    QByteArray payload;
    bool bad = false;
    while (hostchannel::LocalFrame::Take(buffer, payload, bad, hostchannel::kMaxHostFrame)) {
        Require(payload.size() <= hostchannel::kMaxHostFrame, "an oversized host frame was taken");
        hostchannel::HostMessage message;
        if (hostchannel::HostMessage::Decode(payload, message))
            Require(SurvivesEncoding(message), "an accepted host frame did not survive encoding");
        else
            Require(message.GetType() == hostchannel::HostMessage::Invalid, "a refused frame left a message");
    }
}

// The web plug-in host's one argument: a record read is written back the
// same (secrets aside, which are never written).
void FuzzLaunchRecord(const QByteArray &input)
{
    core::plugin::LaunchRecord record;
    if (!core::plugin::LaunchRecord::FromArgument(input, record))
        return;
    core::plugin::LaunchRecord again;
    Require(core::plugin::LaunchRecord::FromArgument(record.ToArgument(), again)
                && again.ToArgument() == record.ToArgument(),
            "a launch record read did not survive writing");
}

void FuzzHandOver(const QByteArray &input)
{
    QByteArray parameter;
    if (mainframe::ParseLoginCommandLine(input, parameter) != 0)
        return;
    QString name;
    QString password;
    shell::LoginSecrets::ReadHandOver(parameter, name, password);
}

// Values read as text or not at all: never as objects.
void FuzzIni(const QByteArray &input)
{
    const QString path = Scratch().filePath(QStringLiteral("input.ini"));
    Require(WriteScratchFile(path, input), "cannot write the scratch ini file");
    {
        utils::IniSetting ini(path);
        for (const QString &key : ini.AllKeys())
            Require(IsTextValue(ini.CurrentValue(key)), "an ini value was decoded into an object");
    }
    QFile::remove(path);
}

void FuzzLogRedaction(const QByteArray &input)
{
    network::http::RedactFormForLog(input);
    network::http::RedactUrlForLog(QString::fromUtf8(input));
    network::http::RedactKnownSecrets(QString::fromUtf8(input));
}

// The same reply body through every catalogue read: whatever each accepts
// comes out as records, never as empty places.
void FuzzPluginCatalogue(const QByteArray &input)
{
    using namespace Plugin::request;
    const network::http::HTTP_RETURN_RESULT reply(200, input);
    const network::http::HTTP_RETURN_STATE finished = network::http::HTTP_STATE_FINISHED;
    ZVGetCategory categories;
    categories.RequstResult(finished, reply);
    Require(HoldsNoNull(categories.GetCategories()), "a category read as nothing");
    ZVGetHiddenCategory hidden;
    hidden.RequstResult(finished, reply);
    ZVGetSubscribePlugin subscriptions;
    subscriptions.RequstResult(finished, reply);
    ZVGetPluginList list;
    list.RequstResult(finished, reply);
    Require(HoldsNoNull(list.GetPlugins()), "a plug-in overview read as nothing");
    ZVGetOnePlugin one;
    Require(!one.RequstResult(finished, reply) || one.GetPluginInfo(), "an accepted plug-in record read as nothing");
}

// A web plug-in page's command is read, filtered and answered exactly once
// with a JSON object, whatever its text. The bridge knows no plug-in, so
// nothing is carried out.
void FuzzPageCommand(const QByteArray &input)
{
    const QString text = QString::fromUtf8(input);
    Plugin::JsCallRequest request = Plugin::JsCallRequest::Parse(text);
    if (request.code == 0)
        Plugin::JSCallSpace::JsCallFilterMap::Instance().Check(&request);
    int replies = 0;
    Plugin::JsCallBridge bridge;
    bridge.SetReplySink([&replies](quint32 callId, const QString &reply) {
        ++replies;
        Require(callId == 1 && QJsonDocument::fromJson(reply.toUtf8()).isObject(), "a reply is no JSON object");
    });
    bridge.OnJsCall(1, text, QStringLiteral("http://127.0.0.1"));
    Require(replies == 1, "a command was not answered exactly once");
}

// Every line of the stream is read as the push client reads it, and only the
// kind it names carries the values the client acts on.
void FuzzPushStream(const QByteArray &input)
{
    using mainframe::network::PushLine;
    for (const QByteArray &line : input.split('\n')) {
        const PushLine push = PushLine::Read(line);
        Require(push.kind == PushLine::Heartbeat || push.serverTime == 0, "a server time outside a heartbeat");
        Require(push.kind == PushLine::Notification || !push.hasCmd, "a command outside a notification");
        Require(push.kind == PushLine::PushedBody || !push.hasBody, "a body outside a pushed body");
    }
}

void FuzzPullReply(const QByteArray &input)
{
    using mainframe::network::PullReply;
    const PullReply pull = PullReply::Read(input);
    Require((pull.kind == PullReply::Empty) == input.isEmpty(), "an empty reply read otherwise, or the reverse");
    Require(pull.kind == PullReply::Messages || (!pull.hasBody && pull.total == 0), "messages outside a list");
}

// The category download's reply, record after record as the download reads
// it, a brand attribute's values coming from a fixed list: a record read has
// its category, its entities and whole value rows; a refusal says why.
void FuzzCategoryReply(const QByteArray &input)
{
    using ware::CategoryReplyReader;
    CategoryReplyReader reader(input);
    if (!reader.ReadHead()) {
        Require(!reader.ErrorText().isEmpty(), "a refused reply gave no reason");
        return;
    }
    const CategoryReplyReader::BrandValues brandValues = [](qint64 aid, QList<QVariant> &values) {
        values = {QVariantMap{{QStringLiteral("aid"), aid}, {QStringLiteral("vid"), 1}}};
        return true;
    };
    CategoryReplyReader::Record record;
    for (int i = 0; i < reader.RecordCount(); ++i) {
        if (!reader.ReadRecord(record, brandValues)) {
            Require(!reader.ErrorText().isEmpty(), "a refused record gave no reason");
            return;
        }
        Require(record.category && HoldsNoNull(record.attributes) && HoldsNoNull(record.groups),
                "a record read as nothing");
        Require(record.values.size() % reader.ValueColumnCount() == 0, "a value row was cut short");
    }
}

// Every record the reader delivers is bounded and parses, with either separator.
void FuzzCsv(const QByteArray &input)
{
    const QString path = Scratch().filePath(QStringLiteral("input.csv"));
    Require(WriteScratchFile(path, input), "cannot write the scratch csv file");
    for (const QChar separator : {QLatin1Char(','), QLatin1Char('\t')}) {
        ware::WareCSV csv;
        csv.SetFileName(path);
        csv.SetSeparator(separator);
        if (!csv.Open(QIODevice::ReadOnly))
            continue;
        while (csv.IsOpen() && !csv.Stream().atEnd()) {
            const QString record = csv.ReadLine();
            Require(record.size() <= ware::WareCSV::kMaxRecordChars, "a csv record passed its bound");
            if (csv.GetLastError().isEmpty())
                Require(csv.ParseLine(record), "a csv record read whole did not parse");
        }
    }
    QFile::remove(path);
}

namespace {

// A workbook read has sheets within the limits, a cell at every place inside
// them and none outside.
void RequireSheetsInBounds(const excel::BasicExcel &book)
{
    using excel::BasicExcelWorksheet;
    for (int i = 0; i < book.GetTotalWorkSheets(); ++i) {
        const BasicExcelWorksheet *sheet = book.GetWorksheet(i);
        const int rows = sheet->GetTotalRows();
        const int cols = sheet->GetTotalCols();
        Require(rows <= BasicExcelWorksheet::kMaxRows && cols <= BasicExcelWorksheet::kMaxCols,
                "a sheet past the limits");
        Require(rows == 0 || cols == 0 || sheet->Cell(rows - 1, cols - 1), "no cell inside the sheet");
        Require(!sheet->Cell(rows, 0) && !sheet->Cell(0, cols), "a cell outside the sheet");
    }
}

// The goods reader over the same file: every column it reads has a text per
// data row. Sheets too large to sweep quickly are only opened.
void RequireColumnsWhole(const QString &path)
{
    const int kSweptCells = 100000;
    ware::WareExcelImport reader;
    reader.SetFilePath(path);
    QString error;
    if (!reader.Open(error)) {
        Require(!error.isEmpty(), "a refused workbook gave no reason");
        return;
    }
    if (qint64(reader.GetRowCount()) * reader.GetColumnCount() > kSweptCells)
        return;
    for (int col = 1; col <= reader.GetColumnCount();) {
        ware::VenderColumn column;
        Require(reader.ReadColumn(column, col), "a column inside the sheet was not read");
        Require(column.cells.size() == reader.GetRowCount(), "a column's cells and rows differ");
    }
}

} // namespace

// Any bytes as an Excel 97 workbook: the reader refuses or gives bounded sheets.
void FuzzXls(const QByteArray &input)
{
    const QString path = Scratch().filePath(QStringLiteral("input.xls"));
    Require(WriteScratchFile(path, input), "cannot write the scratch workbook");
    excel::BasicExcel book;
    if (book.Load(path)) {
        RequireSheetsInBounds(book);
        RequireColumnsWhole(path);
    } else {
        Require(book.GetTotalWorkSheets() == 0, "a refused workbook kept sheets");
    }
    QFile::remove(path);
}

// An order message as pushed (a list element: an object whose "form" and
// "content" are JSON texts) and as stored (the detail text): what is read
// is an order message with a state only a cancel or a lock sets.
void FuzzOrderMessage(const QByteArray &input)
{
    using trade::OrderMessage;
    using trade::OrderMessageReader;
    const auto check = [](const OrderMessage &message) {
        Require(message.state == OrderMessageReader::StateOf(message.type), "a state its type does not set");
        Require(message.orderId == message.extend1.toLongLong(), "an order id other than extend1's");
    };
    OrderMessage message;
    if (OrderMessageReader::ReadPushed(QJsonDocument::fromJson(input).toVariant(), message)) {
        Require(message.category == QLatin1String("qx_order"), "a message of another category read");
        check(message);
    }
    OrderMessage stored;
    if (OrderMessageReader::ReadDetail(QString::fromUtf8(input), stored))
        check(stored);
}

namespace {

// The databases of a user of its own, in a folder of its own: the archive
// targets count every file of the scratch folder.
database::DatabaseManage *UserDatabases()
{
    static const QTemporaryDir root;
    static database::DatabaseManage *const manage = [] {
        database::DatabaseManage *databases = database::DatabaseManage::Instance();
        databases->SetRootDir(root.path());
        databases->Initialization(QStringLiteral("fuzz"));
        return databases;
    }();
    return manage;
}

database::MsgInterface &MessageStore()
{
    static const QSharedPointer<database::MsgInterface> store = UserDatabases()->GetMsgDb();
    Require(store, "no message store");
    return *store;
}

// A text as it comes back once written as UTF-8 (a lone surrogate does not).
QString AsUtf8(const QString &text)
{
    return QString::fromUtf8(text.toUtf8());
}

// What a new-order message tells the plug-in windows is one JSON object
// holding the message's texts as they are.
void RequireOrderJson(const message::PushedMsgReader::MsgDataEntityPtr &msg, const QVariantMap &content)
{
    using message::PushedMsgReader;
    const QJsonObject order =
        QJsonDocument::fromJson(PushedMsgReader::OrderJson(msg, content).toUtf8()).object();
    Require(order.value(QStringLiteral("category")).toString() == AsUtf8(msg->GetCategory())
                && order.value(QStringLiteral("item")).toString() == AsUtf8(msg->GetItem())
                && order.value(QStringLiteral("title")).toString()
                       == AsUtf8(PushedMsgReader::TrimmedText(content, "title")),
            "an order message's texts did not survive its JSON");
}

// A message stored in the centre reads back as it came. One without an item
// is stored with none, which no look-up by item finds.
void RequireStoredWhole(const message::PushedMsgReader::MsgDataEntityPtr &msg)
{
    database::MsgInterface &store = MessageStore();
    Require(store.AddMsgs({msg}), "a message was not stored");
    if (msg->GetItem().isEmpty())
        return;
    database::MsgInterface::MsgList stored;
    Require(store.GetMsgsByItem(stored, msg->GetItem()) && stored.size() == 1, "a stored message was not found");
    Require(stored.first()->GetId() == msg->GetId() && stored.first()->GetDetail() == msg->GetDetail()
                && stored.first()->GetCategory() == msg->GetCategory(),
            "a stored message read back otherwise");
    Require(store.DeleteMsgsByItem(msg->GetItem()), "a stored message was not deleted");
}

// The manager reads each element in place; what it builds must be what the
// maps give.
void RequireSameRecord(const message::PushedMsgReader::MsgDataEntityPtr &msg, const message::PushedElement &pushed,
                       const QString &orderJson)
{
    using message::PushedMsgReader;
    const PushedMsgReader::MsgDataEntityPtr inPlace = PushedMsgReader::ReadMsgData(pushed);
    Require(inPlace->GetId() == msg->GetId() && inPlace->GetSource() == msg->GetSource()
                && inPlace->GetType() == msg->GetType() && inPlace->GetCategory() == msg->GetCategory()
                && inPlace->GetItem() == msg->GetItem() && inPlace->GetPlatform() == msg->GetPlatform()
                && inPlace->GetDetail() == msg->GetDetail() && inPlace->GetTime() == msg->GetTime(),
            "an element read in place gave another record");
    Require(PushedMsgReader::OrderJson(inPlace, pushed) == orderJson,
            "an element read in place gave another order text");
}

void ReadPushedElement(const QVariant &element)
{
    using message::PushedMsgReader;
    if (PushedMsgReader::IsServiceNoMsg(element)) {
        PushedMsgReader::ServiceNoMsgEntityPtr serviceNo;
        if (PushedMsgReader::ReadServiceNoMsg(element, serviceNo))
            Require(serviceNo && serviceNo->GetChatType() == 1, "a service-number message of another chat type");
        return;
    }
    QVariantMap form;
    QVariantMap content;
    message::PushedElement pushed(element);
    const bool read = PushedMsgReader::ReadFormAndContent(element, form, content);
    Require(pushed.Read() == read, "an element read in place and as maps differed in whether it reads");
    if (!read || !PushedMsgReader::IsForThisClient(PushedMsgReader::Platform(form)))
        return;
    const PushedMsgReader::MsgDataEntityPtr msg = PushedMsgReader::ReadMsgData(element, form, content);
    Require(msg->GetDetail() == element.toMap().value(QStringLiteral("content")).toString(),
            "a message's detail is not its content");
    RequireSameRecord(msg, pushed, PushedMsgReader::OrderJson(msg, content));
    RequireOrderJson(msg, content);
    RequireStoredWhole(msg);
}

} // namespace

// A pushed list, line and all, as the message centre receives and stores it.
void FuzzPushedMessages(const QByteArray &input)
{
    using mainframe::network::PushLine;
    const PushLine push = PushLine::Read(input);
    if (push.kind != PushLine::PushedBody)
        return;
    for (const QVariant &element : push.body.toList())
        ReadPushedElement(element);
}

namespace {

database::TradeInterface &OrderStore()
{
    static const QSharedPointer<database::TradeInterface> store = [] {
        UserDatabases();
        const QSharedPointer<database::TradeInterface> orders = database::TradeDatabaseMgr::Instance()->GetTradeDb();
        Require(orders && orders->InitTables(), "no order store");
        return orders;
    }();
    return *store;
}

// The texts of an order that the list, the slips and the waybills print.
QStringList OrderTexts(const utils::entity::OrderDataEntity &order)
{
    return {order.GetFullname(), order.GetFullAddress(), order.GetTelephone(), order.GetMobile(),
            order.GetProvince(), order.GetCity(), order.GetCounty(), order.GetOrderRemark(),
            order.GetInvoiceInfo(), order.GetPin()};
}

} // namespace

// An order download's reply as the download reads it: an order stored reads
// back with the same texts, and goes again.
void FuzzOrderReply(const QByteArray &input)
{
    trade::ZekOrderDownload download;
    download.SetOrderId(1);
    if (!download.RequstResult(network::http::HTTP_STATE_FINISHED, network::http::HTTP_RETURN_RESULT(200, input)))
        return;
    const QVariant info = download.GetOrderInfo();
    if (info.toMap().isEmpty())
        return;
    utils::entity::OrderDataEntity record;
    record.FromVariantMap(info);
    database::TradeInterface &orders = OrderStore();
    bool existed = false;
    if (!orders.SaveOrder(&record, existed, false))
        return;
    Require(!existed, "an order left behind by an earlier input");
    utils::entity::OrderDataEntity stored;
    Require(orders.LoadOrder(record.GetOrderId(), &stored) && stored.GetOrderId() == record.GetOrderId(),
            "a stored order was not found");
    Require(OrderTexts(stored) == OrderTexts(record), "a stored order read back otherwise");
    Require(orders.DeleteOrder({record.GetOrderId()}), "a stored order was not deleted");
}

namespace {

const char kAwbTemplate[] = "fuzz";
const int kAwbTimeLimitMs = 300;
const int kAwbCalls = 3;

// An application folder of the script target's own, with the user's
// templates and a short time limit: a script that runs away costs that.
QString AwbAppDir()
{
    static const QTemporaryDir root;
    static const bool ready = [] {
        network::config::OverrideAppDirPath(root.path());
        const QString config = network::config::ConfigFilePath(QStringLiteral("waybilltemplates.ini"));
        const QByteArray limit = "[AwbEngine]\ntimelimitms=" + QByteArray::number(kAwbTimeLimitMs) + '\n';
        const bool written = QDir().mkpath(QFileInfo(config).path()) && WriteScratchFile(config, limit);
        network::config::OverrideAppDirPath(QString());
        return written;
    }();
    Require(ready, "cannot write the scripts' time limit");
    return root.path();
}

} // namespace

// The input is a template's script, as downloads and packages bring it:
// whatever it does, each call answers within the bounds of the host's
// answers and the process goes on.
void FuzzAwbScript(const QByteArray &input)
{
    network::config::OverrideAppDirPath(AwbAppDir());
    hubnest::CurrentUser *const user = utils::HubnestHelp::Instance()->GetCurrentUser();
    Require(user, "no shared-state library beside the program");
    user->SetUid(QLatin1String(kAwbTemplate));
    const QString folder = network::config::GetUserTemplatesDir(QLatin1String(kAwbTemplate)) + kAwbTemplate;
    Require(QDir().mkpath(folder)
                && WriteScratchFile(folder + QStringLiteral("/AwbEngine"), trade::AwbCreateFactory::Scramble(input)),
            "cannot write the scratch script");
    {
        trade::AwbCreateFactory factory{QLatin1String(kAwbTemplate)};
        QString number = QStringLiteral("A0001");
        for (int i = 0; i < kAwbCalls; ++i) {
            const QString next = factory.CreateAwb(number);
            Require(next.toUtf8().size() <= trade::ScriptHostClient::MaxAnswerBytes, "an answer past its bound");
            factory.CheckValidity(next);
            number = next.isEmpty() ? number + QLatin1Char('1') : next;
        }
    }
    network::config::OverrideAppDirPath(QString());
}

// The input is one record of a goods file: its fields parse, and every check
// the importers put a field through holds what it promises.
void FuzzCsvRow(const QByteArray &input)
{
    ware::WareCSV csv;
    if (!csv.ParseLine(QString::fromUtf8(input)))
        return;
    const QString column = QStringLiteral("商品名称");
    for (const QString &field : csv.GetFields()) {
        QString value = field;
        QString error;
        // A long title is cut as it stands, so its first characters may all be spaces.
        if (ware::CheckTitleValue(column, value, error))
            Require(!field.trimmed().isEmpty() && value.size() <= ware::kMaxTitleChars, "a title past its bound");
        value = field;
        if (ware::CheckCleanTitle(column, value, error))
            Require(!value.isEmpty() && value.size() <= ware::kMaxTitleChars, "a media title past its bound");
        bool number = false;
        field.toLongLong(&number);
        if (ware::IsWareIdText(field))
            Require(number && field.size() >= 10 && field.size() <= 19, "a goods id that is none");
        value = field;
        if (ware::NormaliseDate(value))
            Require(QDate::fromString(value, QStringLiteral("yyyy-MM-dd")).isValid(), "a date that is none");
    }
}

Target TargetIn(const TargetTable &table, const QString &name)
{
    for (const auto &target : table) {
        if (target.first == name)
            return target.second;
    }
    return nullptr;
}

QStringList NamesIn(const TargetTable &table)
{
    QStringList names;
    for (const auto &target : table)
        names.append(target.first);
    return names;
}

Target TargetNamed(const QString &name)
{
    return TargetIn(Targets(), name);
}

QStringList TargetNames()
{
    return NamesIn(Targets());
}

} // namespace fuzz
} // namespace Zentrova
