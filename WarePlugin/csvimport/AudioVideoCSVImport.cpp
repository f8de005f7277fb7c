/*
 * Reads goods rows and sends each as one add or update request. Import locates the category column
 * and starts the record loop; for a record, ImportRecord checks the category, lets ImportColumn
 * fill a Row column by column in header order, copies the result into an entity and passes it to
 * SendWare. m_fieldMap decides a column's path: a title found there is a goods field, any other is
 * looked up among the category's attributes. Because ImportColumn and SendWare are virtual, an
 * attribute update can reuse the same run and end in SendAttributeUpdate, which fetches the item,
 * merges the row into it and sends it. A row's false result carries its reason in error.
 */
#include "WarePlugin/csvimport/AudioVideoCSVImport.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/csvimport/CSVFieldRules.h"
#include "WarePlugin/csvimport/CSVImportLogTracert.h"
#include "WarePlugin/csvimport/CheckImageSize.h"
#include "WarePlugin/csvimport/CopyFileToDir.h"
#include "WarePlugin/request/ZekWareAdd.h"
#include "WarePlugin/request/ZekWareGetAttribute.h"
#include "WarePlugin/request/ZekWareUpdate.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/ZLog.h"
#include "common/utils/entity/SetEntityProperties.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <memory>

namespace Zentrova {
namespace ware {

namespace {

const char kCidTitle[] = "*三级分类ID";
const char kWareIdTitle[] = "商品编号";
const char kLogo[] = "logo";
const char kExtAttribute[] = "ext_attribute";
// Input type passed to FindAttributeByName for "扩展属性" entries, whose values resolve to value ids;
// attribute columns use kTypedAttribute instead.
const int kChosenAttribute = 1;

// At most nine digits; "{,9}" would be taken literally by QRegularExpression.
const QRegularExpression &MediaStockPattern()
{
    // Nine digits end at 999999999, which still fits a 32-bit int. The pattern also accepts empty
    // text, but CheckFieldValue turns that away first.
    static const QRegularExpression pattern(QStringLiteral("^[0-9]{0,9}$"));
    return pattern;
}

} // namespace

AudioVideoCSVImport::AudioVideoCSVImport(QObject *parent)
    : WareCSVImportImpl(parent)
{
    // During construction this virtual call reaches only this class's version, so a derived
    // importer with other columns has to call its own again.
    InitFieldMap();
}

AudioVideoCSVImport::~AudioVideoCSVImport() = default;

// The star belongs to the title: ImportColumn looks the full text up in m_fieldMap, so "市场价"
// without it is not this field and is tried as an attribute. SetFieldValue also reads the star as
// "required".
QList<QPair<QString, QString>> AudioVideoCSVImport::GoodsColumns()
{
    return {{kCidTitle, "cid"},
            {kWareIdTitle, "ware_id"},
            {"*商品名称", "title"},
            {"*岚港价", "qx_price"},
            {"*市场价", "market_price"},
            {"成本价", "cost_price"},
            {"*商品毛重", "weight"},
            {"*[包装]长", "length"},
            {"*[包装]宽", "wide"},
            {"*[包装]高", "high"},
            {"UPC编码", "upc_code"},
            {"货号", "item_num"},
            {"包装清单", "pack_listing"},
            {"售后服务", "service"},
            {"*库存量", "stock_num"},
            {"*统一主图", kLogo},
            {"*商品描述", "desc"},
            {"商家skuid", "outer_id"},
            {"扩展属性", kExtAttribute}};
}

void AudioVideoCSVImport::InitFieldMap()
{
    for (const auto &column : GoodsColumns())
        m_fieldMap.insert(column.first, column.second);
}

void AudioVideoCSVImport::SetImportParam(const QVariant &value)
{
    // A null value keeps the earlier choice, which starts as 2.
    if (!value.isNull())
        m_nOptionType = value.toInt();
}

bool AudioVideoCSVImport::SaveTemplate()
{
    return WriteTemplateTitles({tr("扩展属性")});
}

bool AudioVideoCSVImport::ReadHeader()
{
    return ReadTitleRecord();
}

bool AudioVideoCSVImport::Import()
{
    network::http::SyncHttpRequest exchange;
    return RunWithRequestExchange(exchange, [this] {
        // The title must match with its star. ImportRecord depends on this index for every row, so
        // the run ends before the first record when it is -1.
        m_cidColumn = m_headerTitles.indexOf(QString::fromUtf8(kCidTitle));
        if (m_cidColumn >= 0)
            return RunRecordLoop();
        StopWithLogLine(tr("未找到三级类目字段，请检查导入文件！"), m_tellsMissingCategory);
        return false;
    });
}

void AudioVideoCSVImport::StopWithLogLine(const QString &text, bool tell)
{
    {
        // The inner block destroys the log before EndImport runs; the line is written and the log
        // closed and offered by then.
        CSVImportLogTracert log(nullptr, tr("导入"));
        log.WriteLog(text);
        if (tell)
            emit ImportWareStatusSignal(text);
        CloseAndOfferLog(log);
    }
    EndImport();
}

// An import file would have its prices ignored and its goods taken for updates.
bool AudioVideoCSVImport::RunAttributeUpdate()
{
    // One price title is enough to refuse the file. The call names the base class on purpose: a
    // plain Import() would reach an override that calls this method again and never end.
    if (!m_headerTitles.contains(tr("*岚港价")) && !m_headerTitles.contains(tr("*市场价")))
        return AudioVideoCSVImport::Import();
    StopWithLogLine(tr("错误信息：所选导入模板不符合要求，请确认提供的是正确的模板！"), true);
    return false;
}

void AudioVideoCSVImport::ReportImportResult(qint64 total, qint64 succeeded, qint64 failed, bool limitReached)
{
    emit DotLogDataSignal(DebugName() + QStringLiteral("CSVImport"), int(succeeded));
    WareCSVImportImpl::ReportImportResult(total, succeeded, failed, limitReached);
}

// Builds one goods entity from a row and sends it. The first failing column ends the row, so
// nothing is sent for a row that is only partly valid.
bool AudioVideoCSVImport::ImportRecord(const QStringList &fields, QString &error)
{
    if (fields.isEmpty()) {
        error = tr("解析后数据为空！");
        return false;
    }
    Row row;
    row.fields = fields;
    // A row too short for the column, or text that is no number, gives 0 here, and CheckCategory
    // then judges that 0.
    const qint64 cid = fields.value(m_cidColumn).trimmed().toLongLong();
    // This also fills row.attributes, which the attribute lookups in ImportColumn search, so it
    // has to come before the column loop.
    if (!CheckCategory(cid, row.attributes)) {
        DebugLine(tr("Import %1 %2 : cid = %3,类目不存在！").arg(DebugName()).arg(m_counts.current).arg(cid));
        error = MissingCategoryText(cid);
        return false;
    }
    // The loop follows the header, not the row: a short row yields empty values for its missing
    // columns, so a required one still fails, and fields beyond the header are ignored.
    for (int column = 0; column < m_headerTitles.size(); ++column) {
        error.clear();
        if (!ImportColumn(column, row, error))
            return false;
    }
    // The two lists are parallel: ids 101 and 205 with values A and B become "101|205" and "A|B".
    // Without typed attributes neither key is set.
    if (!row.inputIds.isEmpty()) {
        row.record.insert(QStringLiteral("input_pids"), row.inputIds.join(QLatin1Char('|')));
        row.record.insert(QStringLiteral("input_strs"), row.inputValues.join(QLatin1Char('|')));
    }
    // The entity lives only for this row; SendWare borrows the pointer and must not keep it.
    std::unique_ptr<entity::WareDataEntity> ware(
        new entity::WareDataEntity(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    utils::entity::SetEntityProperties(row.record, ware.get());
    const bool sent = SendWare(ware.get(), error);
    DebugLine(tr("Import %1 %2 : cid = %3").arg(DebugName()).arg(m_counts.current).arg(cid));
    return sent;
}

bool AudioVideoCSVImport::ImportColumn(int column, Row &row, QString &error)
{
    const QString title = m_headerTitles.at(column).trimmed();
    QString value = row.fields.value(column).trimmed();
    // Compared with its star, unlike the attribute lookup below, which drops it.
    if (m_fieldMap.contains(title) && !m_fieldMap.value(title).isEmpty()) {
        const QString property = m_fieldMap.value(title);
        if (property == QLatin1String(kLogo)) {
            // Run first so that a goods number to the right of the picture is already in the
            // record. With one there the row is an update, and the picture cell is neither checked
            // nor recorded.
            BeforeMainImage(column, row);
            return row.record.contains(QStringLiteral("ware_id")) || CheckMainImage(value, row.record, error);
        }
        if (property == QLatin1String(kExtAttribute)) {
            // In an import, entries that can't be resolved are dropped and the row goes on.
            ConvertExtAttributes(row.record, value, row.attributes, ExtFaults::Skipped);
            return true;
        }
        return SetFieldValue(title, value, error, row.record);
    }
    const QString name = QString(title).remove(QLatin1Char('*'));
    const CATEGORY_ATT_INFO attribute = CatsLoader::Instance()->FindAttributeByName(name, row.attributes, kTypedAttribute);
    // A column the category doesn't know is skipped with a debug line, even when its title has a
    // star.
    if (attribute.aid <= 0) {
        DebugLine(tr("Import %1 %2 : 该属性中%3不存在").arg(DebugName()).arg(m_counts.current).arg(title));
        return true;
    }
    return SetAttributeValue(title, value, error, attribute, row);
}

void AudioVideoCSVImport::BeforeMainImage(int column, Row &row)
{
    // A missing column gives -1 and returns below, as does one at or left of the picture, which
    // the column loop has already read. With the picture at 15 and the number at 16, the number is
    // read early.
    const int wareIdColumn = m_headerTitles.indexOf(QString::fromUtf8(kWareIdTitle));
    if (wareIdColumn <= column || wareIdColumn >= row.fields.size())
        return;
    QString value = row.fields.at(wareIdColumn).trimmed();
    // A faulty number is not reported here: it stays out of the record, and the column loop meets
    // it again and fails the row, unless the picture fails first.
    QString error;
    SetFieldValue(m_headerTitles.at(wareIdColumn), value, error, row.record);
}

// A goods number that is given must be valid: left out, the row would add a
// second item where it meant to update one.
bool AudioVideoCSVImport::SetFieldValue(const QString &title, QString &value, QString &error,
                                        QVariantMap &record) const
{
    // Taken before the check, which may rewrite value.
    const bool given = !value.isEmpty();
    // An empty 商品编号 is fine and means new goods, while one that is filled but invalid fails the
    // row. A filled 成本价 that breaks its rule is merely left out, since its title has no star.
    const bool required = title.contains(QLatin1Char('*'))
                          || (given && (IsDateTitle(title) || title == QString::fromUtf8(kWareIdTitle)));
    const QString checked = QString(title).remove(QLatin1Char('*'));
    if (CheckFieldValue(checked, value, error)) {
        // The key needs the title with its star; the stripped text is only for the rules and
        // messages.
        record.insert(m_fieldMap.value(title), value);
        return true;
    }
    if (!required) {
        error.clear();
        return true;
    }
    // CheckFieldValue gives no text for an empty value or a stock mismatch, so the general message
    // stands in.
    if (error.isEmpty())
        error = EmptyFieldText(checked);
    return false;
}

// Works like SetFieldValue, but the value goes into the row's parallel lists and the category's
// own is_req can also make it required. Id and value are appended together, because both lists are
// later paired by position.
bool AudioVideoCSVImport::SetAttributeValue(const QString &title, QString &value, QString &error,
                                            const CATEGORY_ATT_INFO &attribute, Row &row) const
{
    const QString name = QString(title).remove(QLatin1Char('*'));
    const bool required = title.contains(QLatin1Char('*')) || attribute.is_req == 1
                          || (!value.isEmpty() && IsDateTitle(name));
    if (CheckFieldValue(name, value, error)) {
        row.inputIds.append(QString::number(attribute.aid));
        row.inputValues.append(value);
        return true;
    }
    if (!required) {
        error.clear();
        return true;
    }
    if (error.isEmpty())
        error = EmptyFieldText(name);
    return false;
}

// The first rule whose words occur in the title decides, so the order of the branches matters. A
// title that matches none accepts any text that isn't empty: "包装清单" lacks the brackets of "[包装]"
// and is not held to the package rule.
bool AudioVideoCSVImport::CheckFieldValue(const QString &title, QString &value, QString &error) const
{
    error.clear();
    if (title.isEmpty() || value.isEmpty())
        return false;
    if (title.contains(tr("商品名称")) || title.contains(tr("广告语")))
        return CheckCleanTitle(title, value, error);
    bool valid = true;
    // The shared rules come first; the chain below is reached only when none of them claims the
    // title, and valid is then still true.
    if (!CheckMediaRule(title, value, valid)) {
        if (title.contains(tr("[包装]")))
            valid = MatchesPattern(value, PackagePattern());
        else if (title.contains(tr("商品毛重")))
            valid = MatchesPattern(value, WeightPattern());
        else if (TitleContainsAny(title, {tr("岚港价"), tr("市场价"), tr("成本价")}))
            valid = IsPositiveDecimal(value, PricePattern());
        else if (title.contains(QLatin1String("ISBN")))
            valid = CheckIsbn(value);
        else if (title.contains(tr("库存")))
            return MatchesPattern(value, MediaStockPattern());
    }
    if (!valid)
        error = InvalidFieldText(title);
    return valid;
}

// The result says whether a rule applied, and valid says whether the value passed it. The goods
// number needs the exact title, the others a contained word; a title with both a count word and a
// date word is treated as a count.
bool AudioVideoCSVImport::CheckMediaRule(const QString &title, QString &value, bool &valid) const
{
    if (title == QString::fromUtf8(kWareIdTitle))
        valid = IsWareIdText(value);
    else if (TitleContainsAny(title, CountWords()))
        valid = MatchesPattern(value, CountPattern());
    else if (IsDateTitle(title))
        valid = NormaliseDate(value);
    else if (title.contains(tr("开本")))
        valid = MatchesPattern(value, FormatPattern());
    else
        return false;
    return true;
}

// A spreadsheet writes a long number in exponent form; only a mantissa with
// every digit of the number is rewritten, a shortened one would name another book.
bool AudioVideoCSVImport::CheckIsbn(QString &value) const
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{8,13}$"));
    static const QRegularExpression exponent(QStringLiteral("^((\\d+.?\\d+)[Ee]{1}\\+?(\\d+))$"));
    static const QRegularExpression parts(QStringLiteral("^(\\d+)(?:\\.(\\d+))?[Ee]\\+?(\\d+)$"));
    // Plain numbers of 8 to 13 digits pass, and so does text that is not in exponent form, such as
    // one with hyphens; only exponent forms are examined further.
    if (MatchesPattern(value, digits) || !MatchesPattern(value, exponent))
        return true;
    const QRegularExpressionMatch match = parts.match(value);
    // The digits after the point must equal the exponent. "9.787111111111E+12" has twelve and
    // becomes 9787111111111; "9.78711E+12" has five and is refused.
    if (!match.hasMatch() || match.captured(2).size() != match.captured(3).toInt())
        return false;
    // Digits too many for 64 bits convert to 0, which the length check below refuses.
    const QString whole = QString::number((match.captured(1) + match.captured(2)).toLongLong());
    if (!MatchesPattern(whole, digits))
        return false;
    value = whole;
    return true;
}

bool AudioVideoCSVImport::IsDateTitle(const QString &title) const
{
    return TitleContainsAny(title, DateWords());
}

QString AudioVideoCSVImport::PictureFolder() const
{
    // Only the last suffix is cut: pictures for "goods.v2.csv" are expected in the folder
    // "goods.v2" beside it.
    const QFileInfo file(m_filePath);
    return file.absolutePath() + QLatin1Char('/') + file.completeBaseName();
}

// Only a plain file name of the folder beside the file: any other text would
// upload a file from elsewhere.
bool AudioVideoCSVImport::CheckMainImage(QString &value, QVariantMap &record, QString &error) const
{
    error.clear();
    if (value.isEmpty()) {
        error = tr("图片字段为空！");
        return false;
    }
    // Without a dot lastIndexOf gives -1, so the whole text is taken as the extension. Case
    // doesn't matter, but "a.jpeg" yields "JPEG", which contains neither word and is refused.
    const QString extension = value.mid(value.lastIndexOf(QLatin1Char('.')) + 1).toUpper();
    if (!extension.contains(QLatin1String("PNG")) && !extension.contains(QLatin1String("JPG"))) {
        error = tr("主图 %1 图片类型与要求不符").arg(value);
        return false;
    }
    const bool plainName = !value.contains(QLatin1Char('/')) && !value.contains(QLatin1Char('\\'))
                           && value != QLatin1String(".") && value != QLatin1String("..");
    const QString path = PictureFolder() + QLatin1Char('/') + value;
    if (!plainName || !QFileInfo(path).isFile()) {
        error = tr("主图 %1 不存在").arg(value);
        return false;
    }
    // The file uploaded is the one inside: a link there could name any file.
    const QString real = RealPathInside(path, QFileInfo(m_filePath).absolutePath());
    // The limit passed is the import file's own folder, one level above the picture folder.
    if (real.isEmpty()) {
        error = tr("主图 %1 不在导入文件所在的文件夹中").arg(value);
        return false;
    }
    // From here on the resolved path is used, so the file that is checked is the same one that is
    // recorded for upload.
    const QString refusal = ImportedPictureRefusal(real);
    if (!refusal.isEmpty()) {
        error = tr("主图 %1 ：%2").arg(value, refusal);
        return false;
    }
    if (!CheckImageSize(QSize(350, 350), real, QSize(800, 800))) {
        error = tr("图片%1尺寸不符合要求").arg(value);
        return false;
    }
    value = real;
    record.insert(QString::fromLatin1(kLogo), real);
    return true;
}

// Names and values are matched as written. If A has aid 7 and its value x has vid 31, "A:x"
// becomes "7:31". FailAll fails on a malformed entry, an unknown name or an unknown value;
// FailButUnknownNames forgives only the unknown name.
bool AudioVideoCSVImport::ConvertExtAttributes(QVariantMap &record, const QString &text,
                                               const QList<CATEGORY_ATT_ITEM> &attributes, ExtFaults faults) const
{
    bool whole = true;
    QStringList pairs;
    for (const QString &part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const QStringList pieces = part.split(QLatin1Char(':'));
        // "A" and "A:x:y" are both malformed, since exactly one colon is expected.
        if (pieces.size() != 2 || pieces.first().isEmpty()) {
            DebugLine(tr("扩展属性格式不正确 ： %1").arg(part));
            whole = false;
            continue;
        }
        const CATEGORY_ATT_INFO attribute =
            CatsLoader::Instance()->FindAttributeByName(pieces.first(), attributes, kChosenAttribute);
        if (attribute.aid <= 0) {
            whole = whole && faults != ExtFaults::FailAll;
            continue;
        }
        const qint64 vid = CatsLoader::GetAttValueIdMap(attribute.aid, attributes).value(pieces.at(1));
        if (vid > 0) {
            pairs.append(QStringLiteral("%1:%2").arg(attribute.aid).arg(vid));
        } else if (faults != ExtFaults::Skipped) {
            DebugLine(tr("扩展属性格式不正确 ： %1").arg(part));
            whole = false;
        }
    }
    // Resolved pairs are recorded even when false is returned, so a caller that cares must drop
    // the row.
    if (!pairs.isEmpty())
        record.insert(QStringLiteral("attributes"), pairs.join(QLatin1Char('|')));
    return whole || faults == ExtFaults::Skipped;
}

// The two requests are made once and serve every row.
bool AudioVideoCSVImport::SendWare(entity::WareDataEntity *ware, QString &error)
{
    // Both are created together, so testing for either would do.
    if (!m_pWareAdd && !m_pWareUpdate) {
        m_pWareAdd.reset(new request::ZekWareAdd);
        m_pWareUpdate.reset(new request::ZekWareUpdate);
    }
    request::IZekWareUpload *upload = m_pWareUpdate.data();
    // The goods number alone chooses the request. The picture is set anew for each added item,
    // since the request object still holds the previous row's.
    if (ware->GetWareId() <= 0) {
        m_pWareAdd->mainPicture = ware->GetLogo();
        upload = m_pWareAdd.data();
    }
    upload->optionType = m_nOptionType;
    upload->ware = ware;
    // Without a run's exchange the request is made on its own, with the same time limit.
    network::http::SyncHttpRequest *exchange = RequestExchange();
    const bool sent = exchange ? upload->StartSyncRequest(kRequestTimeoutMs, *exchange)
                               : upload->StartSyncRequest(kRequestTimeoutMs);
    // The entity belongs to the caller and is gone after the row, while the request lives on; a
    // kept pointer would dangle.
    upload->ware = nullptr;
    if (!sent)
        error = upload->GetErrorMsg();
    return sent;
}

// The result and use are separate: an empty cell gives true with use false, which leaves it to the
// caller to decide whether that is allowed.
bool AudioVideoCSVImport::CheckUpdateField(const QString &title, QString &value, QString &error, bool &use,
                                           bool nullable, const ValueRule &rule) const
{
    error.clear();
    if (title.isEmpty())
        return false;
    // Values are joined with "|" and split again in MergeWare; a bar inside one would shift the
    // pairing of ids and values.
    if (value.contains(QLatin1Char('|')) && title != tr("扩展属性")) {
        use = false;
        error = tr("%1字段不能含有|字符").arg(title);
        return false;
    }
    // Any case counts, so "NULL" works too. The "-" is accepted without asking rule.
    if (value.toLower() == QLatin1String("null")) {
        if (!nullable) {
            error = tr("必填项不能为null");
            return false;
        }
        value = QStringLiteral("-");
        use = true;
        return true;
    }
    if (value.isEmpty()) {
        use = false;
        return true;
    }
    use = rule(title, value, error);
    return use;
}

// The listing choice is the goods item's own: updates send none.
bool AudioVideoCSVImport::SendAttributeUpdate(entity::WareDataEntity *row, QString &error)
{
    if (row->GetWareId() <= 0) {
        error = tr("没有商品编号");
        return false;
    }
    // The 0 stays in this importer for later rows too.
    SetImportParam(0);
    const std::unique_ptr<entity::WareDataEntity> online = GetOnlineWare(row->GetWareId());
    if (!online) {
        error = tr("商品编码获取不到商品信息，请检查编码是否正确");
        return false;
    }
    // The row's attribute ids were looked up in the row's category, so they fit only an item of
    // the same one.
    if (online->GetCid() != row->GetCid()) {
        error = tr("商品类目与商品原有类目不符");
        return false;
    }
    if (!MergeWare(*online, *row)) {
        error = tr("商品原有信息和新信息合并失败");
        return false;
    }
    // The entity sent is the fetched one, so what the row doesn't mention goes back as read.
    // Naming the base class avoids the override, which would call this method again.
    return AudioVideoCSVImport::SendWare(online.get(), error);
}

// A goods item only the local store still knows is no answer: the read
// succeeds for it without goods data.
std::unique_ptr<entity::WareDataEntity> AudioVideoCSVImport::GetOnlineWare(qint64 wareId)
{
    request::ZekWareGetAttribute read;
    read.wareId = wareId;
    network::http::SyncHttpRequest *exchange = RequestExchange();
    const bool answered = exchange ? read.StartSyncRequest(kFetchTimeoutMs, *exchange)
                                : read.StartSyncRequest(kFetchTimeoutMs);
    if (!answered || read.ware.type() != QVariant::Map)
        return nullptr;
    std::unique_ptr<entity::WareDataEntity> ware(
        new entity::WareDataEntity(QUuid::createUuid().toString(QUuid::WithoutBraces)));
    utils::entity::SetEntityProperties(read.ware, ware.get());
    // Brings the fetched text to the separator ConvertExtAttributes writes: "7:31^8:40" becomes
    // "7:31|8:40".
    ware->SetAttributes(ware->GetWareAttribute().replace(QLatin1Char('^'), QLatin1Char('|')));
    return ware;
}

// Goods without entered attributes give one empty id, which is no attribute:
// kept, both lists would start with "|".
bool AudioVideoCSVImport::MergeWare(entity::WareDataEntity &online, const entity::WareDataEntity &row)
{
    const QChar bar = QLatin1Char('|');
    const QStringList ids = online.GetInputPids().split(bar);
    const QStringList values = online.GetInputStrs().split(bar);
    const QStringList rowIds = row.GetInputPids().split(bar);
    const QStringList rowValues = row.GetInputStrs().split(bar);
    // Pairing by index needs equal lengths. On a mismatch the online item is left unchanged.
    if (ids.size() != values.size() || rowIds.size() != rowValues.size())
        return false;
    // Row values go in second and so win. Keys sort as text, and keys() and values() share that
    // order, which keeps the joined lists aligned: item 9|10 with a|b and row 9 with c give "10|9"
    // and "b|c".
    QMap<QString, QString> merged;
    for (int i = 0; i < ids.size(); ++i) {
        if (!ids.at(i).isEmpty())
            merged.insert(ids.at(i), values.at(i));
    }
    for (int i = 0; i < rowIds.size(); ++i) {
        if (!rowIds.at(i).isEmpty())
            merged.insert(rowIds.at(i), rowValues.at(i));
    }
    online.SetInputPids(merged.keys().join(bar));
    online.SetInputStrs(QStringList(merged.values()).join(bar));
    if (!row.GetAttributes().isEmpty())
        online.SetAttributes(row.GetAttributes());
    return true;
}

QString AudioVideoCSVImport::DebugName() const
{
    // ReportImportResult also builds the usage record's name from this, here
    // "AudioVideoCSVImport".
    return QStringLiteral("AudioVideo");
}

QString AudioVideoCSVImport::MissingCategoryText(qint64 cid) const
{
    // arg() fills the lowest-numbered marker present, so a lone %2 takes the first argument.
    return tr("类目id: %2不存在！").arg(cid);
}

QString AudioVideoCSVImport::EmptyFieldText(const QString &title) const
{
    return tr("字段 %2 为空或无效！").arg(title);
}

QStringList AudioVideoCSVImport::CountWords() const
{
    return {tr("碟数"), tr("集数")};
}

QStringList AudioVideoCSVImport::DateWords() const
{
    // A title containing one of these words makes a filled cell binding: a date that can't be
    // normalised fails the row even in an optional column.
    return {tr("时间"), tr("日期")};
}

void AudioVideoCSVImport::DebugLine(const QString &text) const
{
    ZLOG_DEBUG("contol", text);
}

} // namespace ware
} // namespace Zentrova
