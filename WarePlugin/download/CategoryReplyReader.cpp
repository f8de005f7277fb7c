/*
 * Takes apart the reply of a category download: a version, a line feed, then records separated by
 * tabs, each made of JSON pieces separated by carriage returns. ReadHead comes first, since it
 * sets the version, the record count and the position from which ReadRecord goes on. Each
 * ReadRecord call takes the next record and passes its pieces through ReadPiece to DispatchPiece,
 * which sorts them into the caller's Record by their key. The category object and the value rows
 * belong to the reader and are used again from record to record.
 */
#include "WarePlugin/download/CategoryReplyReader.h"

#include "common/utils/ZLog.h"
#include "common/utils/entity/SetEntityProperties.h"

#include <QMap>

#include <cstring>

namespace Zentrova {
namespace ware {

using utils::entity::SetEntityProperties;

namespace {

// As many pieces as DispatchPiece knows keys; ReadRecord refuses a record with more.
const int kMaxPieces = 5;

// The features text "key:value;key:value;" holds the brand mark.
bool IsBrandAttribute(const QString &features)
{
    if (features.trimmed().isEmpty())
        return false;
    QMap<QString, QString> pairs;
    for (const QString &part : features.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList fields = part.split(QLatin1Char(':'));
        // A part without exactly one colon is skipped. "erpAttType:KZSX;brand:1;" gives two pairs
        // and counts as a brand; "brand:" also gives a pair, with an empty value, and the test
        // below asks only whether the key exists.
        if (fields.size() == 2)
            pairs.insert(fields.at(0), fields.at(1));
    }
    return pairs.value(QStringLiteral("erpAttType")) == QLatin1String("KZSX")
           && pairs.contains(QStringLiteral("brand"));
}

// How often separator occurs in data from position from on. memchr leaps
// over the long stretches between the few separators of a large reply.
int CountSeparators(const QByteArray &data, char separator, int from = 0)
{
    int count = 0;
    const char *end = data.constData() + data.size();
    // ++p steps past the separator just found, or memchr would find it again forever. Behind the
    // last byte the remaining length is 0 and memchr gives null, which ends the loop.
    for (const char *p = data.constData() + from;
         (p = static_cast<const char *>(std::memchr(p, separator, size_t(end - p)))) != nullptr; ++p)
        ++count;
    return count;
}

} // namespace

CategoryReplyReader::CategoryReplyReader(const QByteArray &reply)
    : m_reply(reply)
    , m_category(new entity::VenderShopCategoryEntity)
{
}

bool CategoryReplyReader::ReadHead()
{
    const int lineFeeds = CountSeparators(m_reply, '\n');
    const int firstEnd = m_reply.indexOf('\n');
    // Without a line feed the whole reply is the version and there are no records to count. A text
    // that isn't a number gives version 0.
    if (lineFeeds == 0) {
        m_version = m_reply.toLongLong();
        return true;
    }
    if (lineFeeds > 1) {
        ZLOG_INFO("ware", tr("类目数据解析错误，通过'%1'分隔类目版本号和类目数据错误分为%2组")
                              .arg(QLatin1Char('\n'))
                              .arg(lineFeeds + 1));
        return Refuse(tr("类目数据解析错误"));
    }
    m_from = firstEnd + 1;
    if (m_from >= m_reply.size()) {
        ZLOG_INFO("ware", tr("类目数据返回为空"));
        return Refuse(tr("类目数据返回为空"));
    }
    // Tabs separate records, so there is one more record than tabs, unless the reply ends with
    // one: "7\nA\tB" and "7\nA\tB\t" both give 2.
    m_count = CountSeparators(m_reply, '\t', m_from) + 1;
    if (m_reply.endsWith('\t'))
        --m_count;
    m_version = QByteArray::fromRawData(m_reply.constData(), firstEnd).toLongLong();
    return true;
}

qint64 CategoryReplyReader::Version() const
{
    return m_version;
}

int CategoryReplyReader::RecordCount() const
{
    return m_count;
}

QString CategoryReplyReader::ErrorText() const
{
    return m_errorText;
}

int CategoryReplyReader::ValueColumnCount() const
{
    return m_valueRows.ColumnCount();
}

bool CategoryReplyReader::Refuse(const QString &text)
{
    // Returns false so that a caller can set the text and fail in one statement.
    m_errorText = text;
    return false;
}

bool CategoryReplyReader::ReadRecord(Record &record, const BrandValues &brandValues)
{
    m_errorText.clear();
    if (m_read >= m_count)
        return Refuse(tr("类目数据返回为空"));
    // The count and, below, the position move on before anything is parsed, so after a refused
    // record the next call reads the one behind it.
    ++m_read;
    int end = m_reply.indexOf('\t', m_from);
    if (end < 0)
        end = m_reply.size();
    // Refers to the bytes of m_reply without copying them, so m_reply must not change while text
    // is in use.
    const QByteArray text = QByteArray::fromRawData(m_reply.constData() + m_from, end - m_from);
    m_from = end + 1;
    // Every record gets the reader's one category object: a category piece writes into it, and a
    // record without such a piece still carries what an earlier one left.
    record.category = m_category;
    record.attributes.clear();
    record.values.clear();
    record.groups.clear();
    const int pieces = CountSeparators(text, '\r') + 1;
    if (pieces > kMaxPieces) {
        ZLOG_DEBUG(
            "contol",
            tr("类目数据解析错误，通过'%1'分隔类目数据错误：%2").arg(QLatin1Char('\r')).arg(QString::fromUtf8(text)));
        return Refuse(tr("类目数据解析错误"));
    }
    int from = 0;
    // Unlike a tab at the end of the reply, a carriage return at the end of a record isn't
    // forgiven: "A\r" counts as 2 pieces, and ReadPiece refuses the empty second one.
    for (int i = 0; i < pieces; ++i) {
        int pieceEnd = text.indexOf('\r', from);
        if (pieceEnd < 0)
            pieceEnd = text.size();
        if (!ReadPiece(text.mid(from, pieceEnd - from), record, brandValues))
            return false;
        from = pieceEnd + 1;
    }
    return true;
}

bool CategoryReplyReader::ReadPiece(QByteArray piece, Record &record, const BrandValues &brandValues)
{
    const QString text = QString::fromUtf8(piece);
    ZLOG_DEBUG("contol", text);
    if (piece.isEmpty()) {
        ZLOG_ERROR("ware", tr("类目数据返回为空! "));
        return Refuse(tr("返回信息为空"));
    }
    // The parser's own values are read where they lie: a value row needs no map.
    utils::QxJsonParser parser;
    utils::QxJsonParser::Value json;
    if (!parser.ParseValue(piece, json, true) || !json.IsObject()) {
        ZLOG_DEBUG("contol", tr("类目数据json解析错误! json:%1").arg(text));
        return Refuse(tr("返回json解析出错"));
    }
    // json depends on the parser, so everything needed from it is copied into the record before
    // this method returns.
    return DispatchPiece(json, text, record, brandValues);
}

bool CategoryReplyReader::DispatchPiece(const utils::QxJsonParser::Value &piece, const QString &text, Record &record,
                                        const BrandValues &brandValues)
{
    // The first key found decides, and others in the same object are not looked at. A piece with
    // none of the keys is logged and skipped without failing the record.
    utils::QxJsonParser::Value member = piece.Member("category");
    if (member.IsValid()) {
        SetEntityProperties(member, record.category.data());
        return true;
    }
    if ((member = piece.Member("attributes")).IsValid())
        return ReadAttributes(member, record, brandValues);
    if ((member = piece.Member("att_values")).IsValid()) {
        AppendValues(member, record);
        return true;
    }
    if ((member = piece.Member("groups")).IsValid()) {
        ReadGroups(member, record);
        return true;
    }
    if ((member = piece.Member("vender_att_values")).IsValid()) {
        AppendValues(member, record);
        return true;
    }
    ZLOG_DEBUG("contol", tr("类目数据解析错误:%1").arg(text));
    return true;
}

// items not an array reads as an empty list, as it did as a variant. A brand
// attribute's values come from the open platform, in the attribute's place.
bool CategoryReplyReader::ReadAttributes(const utils::QxJsonParser::Value &items, Record &record,
                                         const BrandValues &brandValues)
{
    // A second attributes piece in a record replaces the first, whereas value pieces add up in
    // AppendValues.
    record.attributes.clear();
    if (!items.IsArray())
        return true;
    for (utils::QxJsonParser::Value item = items.First(); item.IsValid(); item = item.Next()) {
        entity::WareCategoryEntityPtr attribute(new entity::WareCategoryEntity);
        SetEntityProperties(item, attribute.data());
        record.attributes << attribute;
        if (!IsBrandAttribute(attribute->GetFeatures()))
            continue;
        QList<QVariant> brand;
        // This failure sets no text of its own: ErrorText() stays empty, as ReadRecord cleared it,
        // and the reason is known to the callback alone.
        if (!brandValues(attribute->GetAid(), brand))
            return false;
        for (const QVariant &value : brand)
            m_valueRows.Append(value, record.values);
    }
    return true;
}

// Serves both "att_values" and "vender_att_values", so their rows end up in one list, behind any
// brand values already added.
void CategoryReplyReader::AppendValues(const utils::QxJsonParser::Value &items, Record &record)
{
    if (!items.IsArray())
        return;
    for (utils::QxJsonParser::Value item = items.First(); item.IsValid(); item = item.Next())
        m_valueRows.Append(item, record.values);
}

void CategoryReplyReader::ReadGroups(const utils::QxJsonParser::Value &items, Record &record)
{
    record.groups.clear();
    if (!items.IsArray())
        return;
    for (utils::QxJsonParser::Value item = items.First(); item.IsValid(); item = item.Next()) {
        entity::WareAttributeGroupsEntityPtr group(new entity::WareAttributeGroupsEntity);
        SetEntityProperties(item, group.data());
        record.groups << group;
    }
}

} // namespace ware
} // namespace Zentrova
