/*
 * Implements a two-column import kind that keeps the imported item numbers in a public list, where
 * tests can read them. The constructor fills the title-to-property map, ReadHeader opens the file
 * and keeps the titles of its first line, and ImportRecord pairs each field with the title at the
 * same position, so the header has to be read before a record. Import creates one HTTP exchange
 * for the whole record loop.
 */
#include "TestKindImport.h"

#include "WarePlugin/request/ZekWareItemNumUpdate.h"
#include "common/network/http/SyncHttpRequest.h"
#include "common/utils/entity/SetEntityProperties.h"

namespace Zentrova {
namespace test {

TestKindImport::TestKindImport(QObject *parent)
    : WareCSVImportImpl(parent)
{
    // During construction this call reaches this class's InitFieldMap, even if a further subclass
    // overrides it.
    InitFieldMap();
}

void TestKindImport::SetImportParam(const QVariant &value)
{
    importParam = value;
    m_sendRequests = value.toBool();
}

bool TestKindImport::Import()
{
    network::http::SyncHttpRequest exchange;
    return RunWithRequestExchange(exchange, [this] { return RunRecordLoop(); });
}

bool TestKindImport::SaveTemplate()
{
    return WriteTemplateTitles({"商品编号", "标题"});
}

void TestKindImport::InitFieldMap()
{
    m_fieldMap.insert(QStringLiteral("商品编号"), QStringLiteral("item_num"));
    m_fieldMap.insert(QStringLiteral("标题"), QStringLiteral("title"));
}

bool TestKindImport::ReadHeader()
{
    if (!OpenForReading())
        return false;
    if (!m_csv->ParseLine(m_csv->ReadLine()))
        return false;
    m_headerTitles = m_csv->GetFields();
    return true;
}

bool TestKindImport::ImportRecord(const QStringList &fields, QString &error)
{
    QVariantMap values;
    // The shorter list ends the loop: three fields under two titles set two values, and one field
    // under two titles sets one.
    for (int i = 0; i < fields.size() && i < m_headerTitles.size(); ++i)
        values.insert(m_fieldMap.value(m_headerTitles.at(i)), fields.at(i));
    ware::entity::WareDataEntity ware;
    utils::entity::SetEntityProperties(values, &ware);
    if (ware.GetItemNum().isEmpty()) {
        error = QStringLiteral("编号为空");
        return false;
    }
    // The number is appended after the send, so a refused update leaves the record out of
    // imported.
    if (m_sendRequests && !SendItemNumber(ware.GetItemNum(), error))
        return false;
    imported.append(ware.GetItemNum());
    return true;
}

bool TestKindImport::SendItemNumber(const QString &itemNum, QString &error)
{
    ware::request::ZekWareItemNumUpdate request;
    request.wareId = 1;
    request.itemNum = itemNum;
    if (request.StartSyncRequest(180000, *RequestExchange()))
        return true;
    error = request.GetErrorMsg();
    return false;
}

} // namespace test
} // namespace Zentrova
