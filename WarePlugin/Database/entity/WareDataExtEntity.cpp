/*
 * Stores and returns the extension texts of an item without checking or changing them. Values pass
 * through ConvertValue untouched, and Clear empties the record in place, so the same object can be
 * filled again.
 */
#include "WarePlugin/Database/entity/WareDataExtEntity.h"

namespace Zentrova {
namespace ware {
namespace entity {

WareDataExtEntity::WareDataExtEntity(QObject *parent)
    : IEntity(parent)
{
}

WareDataExtEntity::~WareDataExtEntity() = default;

QString WareDataExtEntity::GetClientId() const { return m_f.clientId; }
void WareDataExtEntity::SetClientId(const QString &value) { m_f.clientId = value; }
qint64 WareDataExtEntity::GetWareId() const { return m_f.wareId; }
void WareDataExtEntity::SetWareId(qint64 value) { m_f.wareId = value; }
QString WareDataExtEntity::GetProducter() const { return m_f.producter; }
void WareDataExtEntity::SetProducter(const QString &value) { m_f.producter = value; }
QString WareDataExtEntity::GetWrap() const { return m_f.wrap; }
void WareDataExtEntity::SetWrap(const QString &value) { m_f.wrap = value; }
QString WareDataExtEntity::GetPackListing() const { return m_f.packListing; }
void WareDataExtEntity::SetPackListing(const QString &value) { m_f.packListing = value; }
QString WareDataExtEntity::GetService() const { return m_f.service; }
void WareDataExtEntity::SetService(const QString &value) { m_f.service = value; }

QVariant WareDataExtEntity::ConvertValue(const QString &, const QVariant &value)
{
    // The name is ignored, since no property here needs a conversion of its own.
    return value;
}

// Resets the fields one by one, so a field added to Fields needs a line here or it keeps its old
// value. The object itself remains, and everyone who holds a pointer to it sees the emptied
// record.
void WareDataExtEntity::Clear()
{
    const QString empty = QLatin1String("");
    m_f.clientId = empty;
    m_f.wareId = 0;
    m_f.producter = empty;
    m_f.wrap = empty;
    m_f.packListing = empty;
    m_f.service = empty;
}

} // namespace entity
} // namespace ware
} // namespace Zentrova
