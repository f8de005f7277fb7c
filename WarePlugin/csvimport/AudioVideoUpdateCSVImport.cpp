/*
 * Adapts the audio-video import to change attributes of existing goods. The inherited run calls
 * ImportColumn for the columns and then SendWare, both overridden here: the first applies stricter
 * rules, the second hands the row to SendAttributeUpdate for fetching, merging and sending. Cells
 * pass through CheckColumn, which combines the inherited handling of empty, null and "|" with the
 * rules in CheckAttributeValue. Unlike in the import, a filled cell that breaks its rule fails the
 * row even when its column is optional.
 */
#include "WarePlugin/csvimport/AudioVideoUpdateCSVImport.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/csvimport/CSVFieldRules.h"

namespace Zentrova {
namespace ware {

AudioVideoUpdateCSVImport::AudioVideoUpdateCSVImport(QObject *parent)
    : AudioVideoCSVImport(parent)
{
    // The base constructor has already filled the map with the import's columns; this call
    // replaces them.
    InitFieldMap();
}

void AudioVideoUpdateCSVImport::InitFieldMap()
{
    // Without this the import's goods columns would remain and be taken as fields instead of
    // attributes. The goods number carries a star here, which makes it required.
    m_fieldMap.clear();
    m_fieldMap.insert(tr("*三级分类ID"), QStringLiteral("cid"));
    m_fieldMap.insert(tr("*商品编号"), QStringLiteral("ware_id"));
    m_fieldMap.insert(tr("扩展属性"), QStringLiteral("ext_attribute"));
}

bool AudioVideoUpdateCSVImport::Import()
{
    return RunAttributeUpdate();
}

bool AudioVideoUpdateCSVImport::SaveTemplate()
{
    return DownloadTemplate(QStringLiteral("AudioAttributeUpdate.xls"));
}

QString AudioVideoUpdateCSVImport::MissingCategoryText(qint64 cid) const
{
    return tr("类目id: %2 不存在！").arg(cid);
}

bool AudioVideoUpdateCSVImport::SendWare(entity::WareDataEntity *ware, QString &error)
{
    return SendAttributeUpdate(ware, error);
}

// A title is an attribute's name as written: with a "*" it names none.
bool AudioVideoUpdateCSVImport::ImportColumn(int column, Row &row, QString &error)
{
    const QString title = m_headerTitles.at(column).trimmed();
    QString value = row.fields.value(column).trimmed();
    if (!m_fieldMap.contains(title)) {
        const CATEGORY_ATT_INFO attribute =
            CatsLoader::Instance()->FindAttributeByName(title, row.attributes, kTypedAttribute);
        // SetAttributeValue and SetFieldValue are not virtual: these calls reach this class's
        // versions only because they are made from here, so the base ImportColumn could not stand
        // in.
        if (attribute.aid > 0)
            return SetAttributeValue(title, value, error, attribute, row);
        DebugLine(tr("Import AudioVideo %1 : 该属性中%2不存在").arg(m_counts.current).arg(title));
        return true;
    }
    // Of the mapped titles, only the category and the goods number get this far.
    if (title != tr("扩展属性"))
        return SetFieldValue(title, value, error, row.record);
    // One entry that is malformed or unknown fails the whole row, so no item is updated with part
    // of the list.
    if (ConvertExtAttributes(row.record, value, row.attributes, ExtFaults::FailAll))
        return true;
    error = tr("扩展属性不正确！");
    return false;
}

bool AudioVideoUpdateCSVImport::SetFieldValue(const QString &title, QString &value, QString &error,
                                              QVariantMap &record) const
{
    const bool required = title.contains(QLatin1Char('*')) || (!value.isEmpty() && IsDateTitle(title));
    const QString checked = QString(title).remove(QLatin1Char('*'));
    bool use = true;
    if (!CheckColumn(checked, value, required, error, use))
        return false;
    // An empty cell passes CheckColumn with use false, so a missing required value is caught only
    // here. The map key keeps the star that checked has lost.
    if (use)
        record.insert(m_fieldMap.value(title), value);
    else if (required)
        error = EmptyFieldText(checked);
    return use || !required;
}

// Left empty, the attribute keeps the goods item's value.
bool AudioVideoUpdateCSVImport::SetAttributeValue(const QString &title, QString &value, QString &error,
                                                  const CATEGORY_ATT_INFO &attribute, Row &row) const
{
    // is_req doesn't demand a value here; it only forbids null. An empty required cell still
    // succeeds and adds nothing to the lists, so MergeWare finds no new value for that id.
    const bool required = attribute.is_req == 1 || (!value.isEmpty() && IsDateTitle(title));
    bool use = true;
    if (!CheckColumn(title, value, required, error, use))
        return false;
    if (use) {
        row.inputIds.append(QString::number(attribute.aid));
        row.inputValues.append(value);
    }
    return true;
}

// A failing column always says why.
bool AudioVideoUpdateCSVImport::CheckColumn(const QString &title, QString &value, bool required, QString &error,
                                            bool &use) const
{
    // The lambda captures this and is used only during the call below.
    const auto rule = [this](const QString &t, QString &v, QString &e) { return CheckAttributeValue(t, v, e); };
    if (CheckUpdateField(title, value, error, use, !required, rule))
        return true;
    // An empty title, for one, fails without a text of its own.
    if (error.isEmpty())
        error = EmptyFieldText(title);
    return false;
}

// An ISBN is taken as written: a spreadsheet's exponent form is refused.
bool AudioVideoUpdateCSVImport::CheckAttributeValue(const QString &title, QString &value, QString &error) const
{
    error.clear();
    if (title.contains(tr("商品名称")) || title.contains(tr("广告语")))
        return CheckCleanTitle(title, value, error);
    bool valid = true;
    // The ISBN rule is tried only when no shared rule claimed the title. Titles without a rule,
    // the category id among them, keep valid as true and are accepted as written.
    if (!CheckMediaRule(title, value, valid) && title.contains(QLatin1String("ISBN")))
        valid = MatchesPattern(value, IsbnPattern());
    if (!valid)
        error = InvalidFieldText(title);
    return valid;
}

} // namespace ware
} // namespace Zentrova
