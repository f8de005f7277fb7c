/*
 * Runs a CSV file as a series of online updates, one request per record. Import opens one exchange
 * for the whole run; the header must hold each mapped title once, then ImportRecord turns the
 * fields into a property map and passes it on only if the subclass finds it complete. Values that
 * break a rule are left out of the map, so completeness decides whether the record fails.
 */
#include "WarePlugin/csvimport/WareCSVOnlineUpdateImport.h"

#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/ZLog.h"

#include <QRegularExpression>
#include <QSet>

namespace Zentrova {
namespace ware {

WareCSVOnlineUpdateImport::WareCSVOnlineUpdateImport(const QStringList &titles, const QStringList &properties,
                                                     const QString &debugName, QObject *parent)
    : WareCSVImportImpl(parent)
    , m_titles(titles)
    , m_properties(properties)
    , m_debugName(debugName)
{
    // Needs m_titles and m_properties, which the initialiser list has already filled. Being called
    // from a constructor, it runs this class's version, not a subclass's.
    InitFieldMap();
    // Only the debug lines want the record number; the loop emits it in the worker.
    connect(this, &WareCSVImportImpl::CurrentImportWareSignal, this,
            [this](int record) { m_recordNumber = record; }, Qt::DirectConnection);
}

void WareCSVOnlineUpdateImport::InitFieldMap()
{
    m_fieldMap.clear();
    // Stops at the shorter list, so a title without a property is not mapped.
    for (int i = 0; i < m_titles.size() && i < m_properties.size(); ++i)
        m_fieldMap.insert(m_titles.at(i), m_properties.at(i));
}

bool WareCSVOnlineUpdateImport::Import()
{
    network::http::SyncHttpRequest exchange;
    return RunWithRequestExchange(exchange, [this] { return RunRecordLoop(); });
}

bool WareCSVOnlineUpdateImport::SaveTemplate()
{
    return WriteTemplateTitles(m_titles);
}

bool WareCSVOnlineUpdateImport::ReadHeader()
{
    return ReadTitleRecord();
}

// Each known title exactly once: a title given twice would let one column
// pass for the other.
bool WareCSVOnlineUpdateImport::CheckHeaderFields()
{
    QSet<QString> known;
    int knownCount = 0;
    for (const QString &title : qAsConst(m_headerTitles)) {
        if (m_fieldMap.value(title).isEmpty()) {
            // An unknown title does not refuse the file by itself: the text is noted and RecordMap
            // later skips the column.
            m_error = tr("导入CSV文件：不可识别的字段 %1").arg(title);
            continue;
        }
        known.insert(title);
        ++knownCount;
    }
    // With titles A and B, the header "A,A" counts 2 but holds 1 distinct title, and "A" alone has
    // 1 of 2; both are refused.
    return knownCount == known.size() && known.size() == m_fieldMap.size();
}

bool WareCSVOnlineUpdateImport::ImportRecord(const QStringList &fields, QString &error)
{
    const QVariantMap record = RecordMap(fields, m_recordNumber);
    if (!IsRecordComplete(record)) {
        error = IncompleteText();
        return false;
    }
    network::http::SyncHttpRequest *exchange = RequestExchange();
    return exchange && SendUpdate(record, *exchange, error);
}

QVariantMap WareCSVOnlineUpdateImport::RecordMap(const QStringList &fields, qint64 recordNumber)
{
    QVariantMap record;
    for (int m = 0; m < fields.size() && m < m_headerTitles.size(); ++m) {
        const QString &title = m_headerTitles.at(m);
        // Trimmed before the check, so the rule judges exactly the text that is stored.
        const QString value = fields.at(m).trimmed();
        const QString property = m_fieldMap.value(title);
        QString ruleText;
        const bool passes = CheckFieldValue(title, value, ruleText);
        if (passes && !property.isEmpty())
            record.insert(property, value);
        else if (property.isEmpty())
            ZLOG_DEBUG("contol", tr("Import %1 %2 : 该属性中%3不存在").arg(m_debugName).arg(recordNumber).arg(title));
        else
            ZLOG_DEBUG("contol", tr("Import %1 %2 : %3！").arg(m_debugName).arg(recordNumber).arg(ruleText));
    }
    return record;
}

bool WareCSVOnlineUpdateImport::IsIdText(const QString &value)
{
    static const QRegularExpression id(QStringLiteral("^[1-9][0-9]{5,18}$"));
    bool fits = false;
    value.toLongLong(&fits);
    // Both tests are needed: nineteen nines match the pattern but overflow 64 bits, while
    // "-123456" converts but does not match.
    return fits && id.match(value).hasMatch();
}

QString WareCSVOnlineUpdateImport::InvalidValueText(const QString &title)
{
    return tr("%1字段的值无效！").arg(title);
}

} // namespace ware
} // namespace Zentrova
