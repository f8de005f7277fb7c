/*
 * Holds the record of a chosen logistics company and turns the platform's wording of its agreement
 * into a bool. The constructor registers agree_flag as a special key, which routes that value
 * through ConvertValue before SetAgreeFlag stores it. The other values reach their setters as they
 * come.
 */
#include "TradePlugin/Database/entity/CompanyCustomEntity.h"

namespace Zentrova {
namespace utils {
namespace entity {

CompanyCustomEntity::CompanyCustomEntity(QObject *parent)
    : IEntity(parent)
{
    // Must match the name tested in ConvertValue; without this entry the text would reach the bool
    // property unconverted.
    SpecialKeys() << QStringLiteral("agree_flag");
}

CompanyCustomEntity::~CompanyCustomEntity() = default;

int CompanyCustomEntity::GetLogisticsId() const { return m_logisticsId; }
void CompanyCustomEntity::SetLogisticsId(int value) { m_logisticsId = value; }
QString CompanyCustomEntity::GetLogisticsName() const { return m_logisticsName; }
void CompanyCustomEntity::SetLogisticsName(const QString &value) { m_logisticsName = value; }
QString CompanyCustomEntity::GetLogisticsRemark() const { return m_logisticsRemark; }
void CompanyCustomEntity::SetLogisticsRemark(const QString &value) { m_logisticsRemark = value; }
int CompanyCustomEntity::GetSequence() const { return m_sequence; }
void CompanyCustomEntity::SetSequence(int value) { m_sequence = value; }
bool CompanyCustomEntity::GetAgreeFlag() const { return m_agreeFlag; }
void CompanyCustomEntity::SetAgreeFlag(bool value) { m_agreeFlag = value; }
bool CompanyCustomEntity::GetIsCod() const { return m_isCod; }
void CompanyCustomEntity::SetIsCod(bool value) { m_isCod = value; }
QString CompanyCustomEntity::GetDescription() const { return m_description; }
void CompanyCustomEntity::SetDescription(const QString &value) { m_description = value; }
bool CompanyCustomEntity::GetIsDefault() const { return m_isDefault; }
void CompanyCustomEntity::SetIsDefault(bool value) { m_isDefault = value; }

QVariant CompanyCustomEntity::ConvertValue(const QString &name, const QVariant &value)
{
    if (name != QLatin1String("agree_flag"))
        return value;
    // The whole text is compared: 非协议物流 contains 协议物流, so a substring test would take "no
    // agreement" for an agreement.
    const QString text = value.toString();
    if (text.compare(QStringLiteral("协议物流"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QStringLiteral("非协议物流"), Qt::CaseInsensitive) == 0)
        return false;
    // A value that is neither text, such as a plain true, passes through untouched.
    return value;
}

} // namespace entity
} // namespace utils
} // namespace Zentrova
