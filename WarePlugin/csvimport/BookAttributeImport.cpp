/*
 * Turns the cells of a book attribute sheet into an update of goods that already exist.
 * ImportColumn takes one cell: CheckColumn validates it and may rewrite it, then the value goes
 * into the record if its title maps to a property, into the typed attribute lists if the row's
 * attributes know the title, or else to ImportOtherColumn. A failed check comes back as false with
 * a text in error. Running the update and sending the goods are left to the inherited
 * RunAttributeUpdate and SendAttributeUpdate.
 */
#include "WarePlugin/csvimport/BookAttributeImport.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/csvimport/CSVFieldRules.h"

namespace Zentrova {
namespace ware {

BookAttributeImport::BookAttributeImport(QObject *parent)
    : BookCSVImport(parent)
{
    // The base constructor ran its own InitFieldMap, since a virtual call there does not reach
    // this class; this call puts the update's titles in place.
    InitFieldMap();
    m_tellsMissingCategory = true;
}

// The book import's titles, with the goods number required, the attributes
// every book has optional and 扩展属性 read by the update itself.
void BookAttributeImport::InitFieldMap()
{
    m_fieldMap.clear();
    BookCSVImport::InitFieldMap();
    m_fieldMap.remove(tr("商品编号"));
    m_fieldMap.insert(tr("*商品编号"), QStringLiteral("ware_id"));
    m_fieldMap.insert(tr("扩展属性"), QString());
    // The "*" is part of the key, so "*ISBN" has to go before "ISBN" is added, or both titles
    // would be known.
    for (const QString &title : {QStringLiteral("ISBN"), tr("版次"), tr("出版社")}) {
        m_fieldMap.remove(QLatin1Char('*') + title);
        m_fieldMap.insert(title, QString());
    }
}

bool BookAttributeImport::Import()
{
    return RunAttributeUpdate();
}

bool BookAttributeImport::SaveTemplate()
{
    return DownloadTemplate(QStringLiteral("BookAttributeUpdate.xls"));
}

QString BookAttributeImport::MissingCategoryText(qint64 cid) const
{
    return tr("类目id: %2不存在！").arg(cid);
}

bool BookAttributeImport::SendWare(entity::WareDataEntity *ware, QString &error)
{
    return SendAttributeUpdate(ware, error);
}

// A title with "*" or "时间" is required and checked without its "*".
bool BookAttributeImport::ImportColumn(int column, Row &row, QString &error)
{
    const QString title = m_headerTitles.at(column).trimmed();
    QString checked = title;
    const bool required = title.contains(QLatin1Char('*')) || title.contains(tr("时间"));
    if (required)
        checked.remove(QLatin1Char('*'));
    QString value = row.fields.value(column).trimmed();
    bool use = true;
    if (!CheckColumn(checked, value, required, error, use))
        return false;
    // Looked up with the "*" still on, as the map's keys have it: "*商品编号" gives ware_id, while
    // "商品编号" was removed and gives nothing.
    const QString property = m_fieldMap.value(title);
    if (!property.isEmpty()) {
        row.record.insert(property, value);
        return true;
    }
    const CATEGORY_ATT_INFO attribute =
        CatsLoader::Instance()->FindAttributeByName(checked, row.attributes, kTypedAttribute);
    if (attribute.aid <= 0)
        return ImportOtherColumn(title, checked, value, row, error);
    if (use) {
        // Ids and values are parallel lists: entry n of one belongs to entry n of the other, so
        // both grow together or not at all.
        row.inputIds.append(QString::number(attribute.aid));
        row.inputValues.append(value);
    }
    return true;
}

bool BookAttributeImport::ImportOtherColumn(const QString &title, const QString &checkedTitle, const QString &value,
                                            Row &row, QString &error) const
{
    if (title == tr("扩展属性")) {
        if (ConvertExtAttributes(row.record, value, row.attributes, ExtFaults::FailButUnknownNames))
            return true;
        error = tr("导入图书 %1 : 属性%2中类目：%3不存在").arg(m_counts.current).arg(checkedTitle, value);
        DebugLine(tr("Import Book %1 : 属性%2中类目：%3不存在").arg(m_counts.current).arg(checkedTitle, value));
        return false;
    }
    // From here on nothing fails the record: a title that neither the map nor the row's attributes
    // know only leaves a debug line.
    if (checkedTitle.contains(tr("统一主图")))
        row.record.insert(QStringLiteral("logo"), value);
    else
        DebugLine(tr("Import Book %1 : 该属性中%2不存在").arg(m_counts.current).arg(checkedTitle));
    return true;
}

bool BookAttributeImport::CheckColumn(const QString &title, QString &value, bool required, QString &error,
                                      bool &use) const
{
    const auto rule = [this](const QString &t, QString &v, QString &e) { return CheckAttributeValue(t, v, e); };
    if (CheckUpdateField(title, value, error, use, !required, rule))
        return true;
    // A refusal without a text is taken as a required cell left empty, and the text for that is
    // filled in here.
    if (!error.isEmpty()) {
        DebugLine(tr("Import Book %2 : %1！").arg(error).arg(m_counts.current));
    } else {
        DebugLine(tr("Import Book %2 : %1不能为空！").arg(title).arg(m_counts.current));
        error = EmptyFieldText(title);
    }
    return false;
}

// Letters and digits are an ISBN as they stand; the exponent form is
// rewritten only when it holds every digit.
bool BookAttributeImport::CheckAttributeValue(const QString &title, QString &value, QString &error) const
{
    error.clear();
    bool valid = true;
    // The shared media rules go first; only a title they do not handle reaches the book's own. A
    // title that none of them covers stays valid.
    if (!CheckMediaRule(title, value, valid)) {
        if (title.contains(tr("丛书")))
            value.replace(QLatin1Char('?'), QChar(0x00b7));
        else if (title.contains(QLatin1String("ISBN")))
            valid = MatchesPattern(value, IsbnPattern()) || CheckIsbn(value);
    }
    if (!valid)
        error = InvalidFieldText(title);
    return valid;
}

} // namespace ware
} // namespace Zentrova
