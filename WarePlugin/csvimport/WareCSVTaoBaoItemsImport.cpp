/*
 * Reads a goods export into local goods records, one per CSV record. ReadHeader takes the version
 * line and the titles and notes the category column; SkipHeaderRows goes back to the top and
 * passes over those rows. MakeWare loads the attributes of the record's category, has its columns
 * stored through StoreColumn and builds the goods object. The attribute list and the two input
 * lists are members that MakeWare refills for each record, so an importer can work on only one
 * record at a time.
 */
#include "WarePlugin/csvimport/WareCSVTaoBaoItemsImport.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/csvimport/CSVFieldRules.h"
#include "WarePlugin/csvimport/CopyFileToDir.h"
#include "common/utils/ZLog.h"

#include <QFile>
#include <QRegularExpression>
#include <QUuid>

namespace Zentrova {
namespace ware {

namespace {

// The input type of attributes whose value the merchant types in.
const int kEnteredAttribute = 3;

// Excel shows long numbers as 9.78711E+12. Written out, such a number is
// only the book's when the form kept every digit; padded with zeros it
// names another book, so it is refused.
bool CheckIsbn(QString &value)
{
    static const QRegularExpression scientific(QStringLiteral("^(\\d+)(?:\\.(\\d+))?[Ee]\\+?(\\d+)$"));
    static const QRegularExpression isbn(QStringLiteral("^[0-9]{8,13}$"));
    const QRegularExpressionMatch match = scientific.match(value);
    // Text without an exponent is accepted unchanged; the 8 to 13 digit pattern applies only to
    // numbers written out below.
    if (!match.hasMatch())
        return true;
    const QString digits = match.captured(1) + match.captured(2);
    // The exponent says how many digits follow the first part. "9.78711E+12" has 6 digits where 1
    // + 12 = 13 are due and is refused; "9.787111234567E+12" has all 13 and becomes 9787111234567.
    if (digits.size() != match.captured(1).size() + match.captured(3).toInt())
        return false;
    value = digits;
    return MatchesPattern(value, isbn);
}

} // namespace

WareCSVTaoBaoItemsImport::WareCSVTaoBaoItemsImport(QObject *parent)
    : LocalWareImportImpl(parent)
{
    InitFieldMap();
    // The version line, the line passed over and the titles; SkipHeaderRows skips this many.
    m_titleRows = 3;
}

bool WareCSVTaoBaoItemsImport::SaveTemplate()
{
    return false;
}

bool WareCSVTaoBaoItemsImport::CheckFieldValue(const QString &title, QString &value, QString &error) const
{
    // An empty cell is not stored, but it sets no error either.
    if (title.isEmpty() || value.isEmpty())
        return false;
    if (title.contains(QStringLiteral("宝贝名称")))
        return CheckTitleValue(title, value, error);
    bool valid = true;
    if (title == QStringLiteral("宝贝数量"))
        valid = IsPositiveInteger(value, StockPattern());
    else if (title.contains(QStringLiteral("宝贝描述")))
        value.truncate(kMaxDescChars);
    else if (title.contains(QStringLiteral("宝贝价格")))
        valid = IsPositiveDecimal(value, PricePattern());
    else if (title.contains(QStringLiteral("物流重量")))
        valid = IsPositiveDecimal(value, WeightPattern());
    else if (title.contains(QStringLiteral("ISBN")))
        valid = CheckIsbn(value);
    else if (title.contains(QStringLiteral("[包装]")))
        valid = MatchesPattern(value, PackagePattern());
    else if (title.contains(QStringLiteral("商品毛重")))
        valid = MatchesPattern(value, WeightPattern());
    else if (TitleContainsAny(title, {QStringLiteral("版次"), QStringLiteral("字数"), QStringLiteral("页数"),
                                      QStringLiteral("套装数量")}))
        valid = MatchesPattern(value, CountPattern());
    if (!valid)
        error = InvalidFieldText(title);
    return valid;
}

// Known titles without a property may still name an input attribute of the category.
void WareCSVTaoBaoItemsImport::InitFieldMap()
{
    static const ColumnPairs columns{
        {"宝贝名称", "title"},    {"宝贝价格", "qx_price"}, {"宝贝数量", "stock_num"}, {"宝贝描述", "desc"},
        {"商家编码", "outer_id"}, {"新图片", "logo"},       {"物流重量", "weight"},    {"三级分类ID", "cid"},
        {"商品毛重", "weight"},   {"[包装]长", "length"},   {"[包装]宽", "wide"},      {"[包装]高", "high"}};
    // Known to the assistant, without a counterpart in the goods record.
    static const QStringList unmapped =
        QStringLiteral(
            "物流体积 宝贝类目 店铺类目 新旧程度 省 城市 出售方式 加价幅度 有效期 运费承担 "
            "平邮 EMS 快递 发票 保修 放入仓库 橱窗推荐 开始时间 宝贝属性 邮费模版ID "
            "会员打折 修改时间 上传状态 图片状态 返点比例 视频 销售属性组合 用户输入ID串 用户输入名-值对 销售属性别名 "
            "代充类型 数字ID 本地ID 宝贝分类 账户名称 宝贝状态 闪电发货 新品 食品专项 尺码库 "
            "库存类型 库存计数 退换货承诺 ISBN 版次 出版社")
            .split(QLatin1Char(' '));
    MapFields(columns);
    // The empty property keeps the title known and lets StoreColumn go on to look for a category
    // attribute of that name.
    for (const QString &title : unmapped)
        m_fieldMap.insert(title, QString());
    // These two need more than a plain copy into the record: the price fills two fields, and the
    // picture has to be copied first.
    m_specialProps = QStringList{QStringLiteral("qx_price"), QStringLiteral("logo")};
}

// A wrong version line leaves the titles empty, so that the field check refuses the file.
bool WareCSVTaoBaoItemsImport::ReadHeader()
{
    // Cleared before anything can fail, so that titles and a column index of an earlier file are
    // not applied to this one.
    m_headerTitles.clear();
    m_cidColumn = -1;
    if (!OpenForReading()) {
        m_error = m_csv ? m_csv->GetLastError() : QString();
        return false;
    }
    const QString version = m_csv->ReadLine().trimmed();
    if (!version.startsWith(QLatin1String("version 1.00"), Qt::CaseInsensitive)) {
        m_error = tr("CSV文件为空或者版本号不正确！");
        return true;
    }
    if (ReadTitles())
        return true;
    m_csv->Close();
    return false;
}

bool WareCSVTaoBaoItemsImport::ReadTitles()
{
    if (!m_csv->SkipLine())
        return false;
    const QString titles = m_csv->ReadLine();
    if (titles.isEmpty())
        return false;
    // Chosen from the raw line, before that line is split into titles.
    DetectSeparator(titles);
    if (!ParseTitleLine(titles))
        return false;
    // Stays -1 when the file has no such column; LoadCategoryAttributes then reports no
    // attributes.
    m_cidColumn = m_headerTitles.indexOf(QStringLiteral("三级分类ID"));
    return true;
}

// Set for every file: the importer serves later files of the same dialog too.
void WareCSVTaoBaoItemsImport::DetectSeparator(const QString &titleLine)
{
    const QString line = titleLine.trimmed();
    // With 40 tabs and 2 commas the separator is a tab; equal counts give a comma. Trimming first
    // keeps tabs at the ends of the line out of the count.
    if (!line.isEmpty())
        m_csv->SetSeparator(line.count(QLatin1Char('\t')) > line.count(QLatin1Char(',')) ? QLatin1Char('\t')
                                                                                         : QLatin1Char(','));
}

// A file that ends with its titles holds nothing to import.
bool WareCSVTaoBaoItemsImport::SkipHeaderRows()
{
    // ReadHeader has already read past the titles, so the rows are counted from the top again.
    if (m_csv->IsOpen())
        m_csv->Stream().seek(0);
    if (!m_csv->Stream().device() || m_csv->Stream().atEnd() || m_titleRows <= 0)
        return true;
    for (qint64 row = 0; row < m_titleRows; ++row) {
        if (!m_csv->SkipLine())
            return true;
        if (m_csv->Stream().atEnd()) {
            m_csv->Close();
            return false;
        }
    }
    return true;
}

entity::WareDataEntity *WareCSVTaoBaoItemsImport::MakeWare(const QStringList &fields, QString &error)
{
    QVariantMap record;
    // Set before the columns because ImportTbiImage builds the picture's file name from it, and
    // the emptiness check below counts on it being there.
    record.insert(QStringLiteral("client_id"), QUuid::createUuid().toString());
    m_inputPids.clear();
    m_inputStrs.clear();
    // Loaded ahead of the columns, since an attribute column may stand to the left of the category
    // column.
    const bool withAttributes = LoadCategoryAttributes(fields);
    StoreCheckedColumns(fields, tr("Import Book %2 : %1！"), [&](const QString &title, const QString &value) {
        StoreColumn(title, value, record, withAttributes);
    });
    // A size of 1 means that only client_id is present. Entered attributes are kept in the lists
    // and not in the record, so a record holding nothing else still counts as filled.
    if (record.size() == 1 && m_inputPids.isEmpty()) {
        error = tr("数据全部无效或为空！");
        return nullptr;
    }
    if (!m_inputPids.isEmpty()) {
        // Both lists grow together in StoreColumn, so positions match: attributes 12 and 34 with
        // values A and B become "12|34" and "A|B".
        record.insert(QStringLiteral("input_pids"), m_inputPids.join(QLatin1Char('|')));
        record.insert(QStringLiteral("input_strs"), m_inputStrs.join(QLatin1Char('|')));
    }
    return NewLocalWare(record);
}

QString WareCSVTaoBaoItemsImport::DotLogName() const
{
    return QStringLiteral("WareCSVTaoBaoItemsImport");
}

bool WareCSVTaoBaoItemsImport::LoadCategoryAttributes(const QStringList &fields)
{
    // Emptied first, so that a record without a usable category does not inherit the attributes of
    // the record before it.
    m_attributes.clear();
    if (m_cidColumn < 0 || m_cidColumn >= fields.size())
        return false;
    bool ok = false;
    const int cid = fields.at(m_cidColumn).trimmed().toInt(&ok);
    return ok && CheckCategory(cid, m_attributes);
}

void WareCSVTaoBaoItemsImport::StoreColumn(const QString &title, const QString &value, QVariantMap &record,
                                           bool withAttributes)
{
    const QString property = m_fieldMap.value(title);
    // Tested before the plain copy: the special properties are not empty and would otherwise be
    // stored as ordinary text.
    if (m_specialProps.contains(property)) {
        HandleSpecialField(property, value, record);
        return;
    }
    if (!property.isEmpty()) {
        record.insert(property, value);
        return;
    }
    // Only columns without a property get here. The lookup is limited to attributes the merchant
    // types in, and a column that matches none is dropped with a debug line.
    const CATEGORY_ATT_INFO attribute =
        withAttributes ? CatsLoader::Instance()->FindAttributeByName(title, m_attributes, kEnteredAttribute)
                       : CATEGORY_ATT_INFO();
    if (attribute.aid > 0) {
        m_inputPids << QString::number(attribute.aid);
        m_inputStrs << value;
    } else {
        ZLOG_DEBUG("contol", tr("Import ware %1 : 该属性中%2不存在").arg(m_counts.current).arg(title));
    }
}

// The assistant has one price: it is the item's price and its market price.
void WareCSVTaoBaoItemsImport::HandleSpecialField(const QString &property, const QString &value, QVariantMap &record)
{
    if (value.trimmed().isEmpty())
        return;
    if (property == QLatin1String("qx_price")) {
        record.insert(QStringLiteral("qx_price"), value);
        record.insert(QStringLiteral("market_price"), value);
    } else if (property == QLatin1String("logo")) {
        ImportTbiImage(value, record);
    }
}

// "name:…;name:…;": the first picture, <name>.tbi beside the CSV, becomes
// the main picture under a name of its own for the item.
void WareCSVTaoBaoItemsImport::ImportTbiImage(const QString &value, QVariantMap &record)
{
    // For "a1:1:0:x.png;b2:1:1:y.png;" the entry is "a1:1:0:x.png" and the name "a1". Without a
    // semicolon left(-1) returns the whole text, which the test on end then turns away.
    const int end = value.indexOf(QLatin1Char(';'));
    const QString entry = value.left(end);
    const QString name = entry.section(QLatin1Char(':'), 0, 0);
    // Each early return in this method leaves the record without a logo but does not fail the
    // item.
    if (end < 0 || entry.trimmed().isEmpty() || name.trimmed().isEmpty())
        return;
    // The text after the entry's last dot, "png" in the example above; an entry without a dot gets
    // "jpg".
    const QString extension =
        entry.contains(QLatin1Char('.')) ? entry.mid(entry.lastIndexOf(QLatin1Char('.')) + 1) : QStringLiteral("jpg");
    const QString source = PictureFolder() + name + QStringLiteral(".tbi");
    // The name comes from the CSV, so it must pass as a local image name before the disk is asked
    // for the file.
    if (PictureFolder().isEmpty() || !IsLocalImageName(name + QStringLiteral(".tbi")) || !QFile::exists(source))
        return;
    const QString uid = CurrentUid();
    if (uid.isEmpty()) {
        ZLOG_ERROR("ware", tr("导入CSV：用户信息有误"));
        return;
    }
    const QString clientId = record.value(QStringLiteral("client_id")).toString();
    // The client_id is new for each record, so two items that name the same picture do not share a
    // digest input.
    const QString copied =
        ImageNameDigest(name + QLatin1Char('.') + extension + uid + clientId) + QLatin1Char('.') + extension;
    QString refusal;
    const QString stored = IsLocalImageName(copied)
                               ? CopyFileToDirUnderFreeName(source, copied, GetUserImagesPath(uid), &refusal)
                               : QString();
    // Judged before the empty result below, so that a refusal is handled by PictureTaken and only
    // other failures are logged as a failed copy.
    if (!PictureTaken(name, refusal))
        return;
    if (stored.isEmpty()) {
        ZLOG_ERROR("ware", tr("导入CSV：拷贝失败--文件%1").arg(source));
        return;
    }
    record.insert(QStringLiteral("logo"), stored);
}

} // namespace ware
} // namespace Zentrova
