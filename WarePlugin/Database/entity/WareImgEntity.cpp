/*
 * Holds the values of one picture and turns incoming raw values into the types that two of its
 * properties need. The constructor registers those two names and ConvertValue has a branch for
 * each, so the two places must change together.
 */
#include "WarePlugin/Database/entity/WareImgEntity.h"

namespace Zentrova {
namespace ware {
namespace entity {

WareImgEntity::WareImgEntity(QObject *parent)
    : IEntity(parent)
{
    // A name added here without a branch in ConvertValue would get an invalid QVariant back from
    // it.
    SpecialKeys() << QStringLiteral("is_main") << QStringLiteral("color_id");
}

WareImgEntity::~WareImgEntity() = default;

QString WareImgEntity::GetName() const { return m_f.name; }
void WareImgEntity::SetName(const QString &value) { m_f.name = value; }
QString WareImgEntity::GetImgUrl() const { return m_f.imgUrl; }
void WareImgEntity::SetImgUrl(const QString &value) { m_f.imgUrl = value; }
bool WareImgEntity::GetIsMain() const { return m_f.isMain; }
void WareImgEntity::SetIsMain(bool value) { m_f.isMain = value; }
qint16 WareImgEntity::GetState() const { return m_f.state; }
void WareImgEntity::SetState(qint16 value) { m_f.state = value; }
qint64 WareImgEntity::GetIndexId() const { return m_f.indexId; }
void WareImgEntity::SetIndexId(qint64 value) { m_f.indexId = value; }
QString WareImgEntity::GetClientId() const { return m_f.clientId; }
void WareImgEntity::SetClientId(const QString &value) { m_f.clientId = value; }
qint64 WareImgEntity::GetColorId() const { return m_f.colorId; }
void WareImgEntity::SetColorId(qint64 value) { m_f.colorId = value; }
qint64 WareImgEntity::GetImgId() const { return m_f.imgId; }
void WareImgEntity::SetImgId(qint64 value) { m_f.imgId = value; }
qint16 WareImgEntity::GetIsOnlineMainPic() const { return m_f.isOnlineMainPic; }
void WareImgEntity::SetIsOnlineMainPic(qint16 value) { m_f.isOnlineMainPic = value; }

QVariant WareImgEntity::ConvertValue(const QString &name, const QVariant &value)
{
    // Text that is not a whole number gives 0, the key of the main pictures: "12" becomes 12,
    // "abc" becomes 0.
    if (name == QLatin1String("color_id"))
        return value.toLongLong();
    // Only the full translated word counts as true. With no translation loaded, "是" gives true,
    // while "1" or an empty value gives false.
    if (name == QLatin1String("is_main"))
        return value.toString() == tr("是");
    // An invalid QVariant marks a name that has no conversion here.
    return QVariant();
}

// Takes over all the values at once, including the ids, while this object keeps its own parent and
// connections. Copying a picture onto itself changes nothing.
void WareImgEntity::CopyFrom(const WareImgEntity &other)
{
    m_f = other.m_f;
}

} // namespace entity
} // namespace ware
} // namespace Zentrova
