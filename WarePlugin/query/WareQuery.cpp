/*
 * Keeps SQL text and its bound values in step while statements are joined. The class place is not
 * written into the text; it is a text offset plus the number of values bound before it, and both
 * are needed to insert a condition without disturbing the marker order.
 */
#include "WarePlugin/query/WareQuery.h"

namespace Zentrova {
namespace ware {

WareQuery::WareQuery(const QString &text, const QVariantList &values)
    : m_text(text)
    , m_values(values)
{
}

QString WareQuery::ListHead()
{
    return QStringLiteral("SELECT client_id, ware_id, cid, title, ware_status, item_num, cost_price, market_price, "
                          "qx_price, stock_num, modified, min_qxprice, max_qxprice, template_name, shop_categorys, "
                          "is_wareinfo_complete, ad_content, upload_status, error_msg From ware_data ");
}

WareQuery &WareQuery::Append(const QString &text, const QVariantList &values)
{
    m_text += text;
    m_values += values;
    return *this;
}

WareQuery &WareQuery::Append(const WareQuery &other)
{
    // Must run before the text and values grow, as the other's place is shifted by the current
    // sizes: a place at 4 after 0 values, appended to 10 characters with 1 value, lands at 14
    // after 1 value.
    if (!HasClassPlace() && other.HasClassPlace()) {
        m_placeAt = m_text.size() + other.m_placeAt;
        m_valuesBeforePlace = m_values.size() + other.m_valuesBeforePlace;
    }
    return Append(other.m_text, other.m_values);
}

WareQuery &WareQuery::AppendClassPlace()
{
    if (!HasClassPlace()) {
        m_placeAt = m_text.size();
        m_valuesBeforePlace = m_values.size();
    }
    return *this;
}

WareQuery WareQuery::WithClassCondition(const WareQuery &condition) const
{
    if (!HasClassPlace())
        return *this;
    // The result is built from plain text and values, so it has no class place of its own and
    // cannot be filled a second time.
    WareQuery filled(m_text.left(m_placeAt), m_values.mid(0, m_valuesBeforePlace));
    filled.Append(condition.m_text, condition.m_values);
    filled.Append(m_text.mid(m_placeAt), m_values.mid(m_valuesBeforePlace));
    return filled;
}

bool WareQuery::operator==(const WareQuery &other) const
{
    return m_text == other.m_text && m_values == other.m_values && m_placeAt == other.m_placeAt
        && m_valuesBeforePlace == other.m_valuesBeforePlace;
}

} // namespace ware
} // namespace Zentrova
