/*
 * Describes one logistics company picked by the merchant as a set of Qt properties. Values arrive
 * by property name, so each Q_PROPERTY name doubles as the key it is filled from, and renaming one
 * changes which key fills it. ConvertValue steps in for the agreement, whose incoming text does
 * not fit its bool type.
 */
#pragma once

#include "common/utils/entity/IEntity.h"

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace utils {
namespace entity {

// A logistics company the merchant has chosen, a company_custom row.
class CompanyCustomEntity : public IEntity
{
    Q_OBJECT
    Q_PROPERTY(int logistics_id READ GetLogisticsId WRITE SetLogisticsId)
    Q_PROPERTY(QString logistics_name READ GetLogisticsName WRITE SetLogisticsName)
    Q_PROPERTY(QString logistics_remark READ GetLogisticsRemark WRITE SetLogisticsRemark)
    Q_PROPERTY(int sequence READ GetSequence WRITE SetSequence)
    Q_PROPERTY(bool agree_flag READ GetAgreeFlag WRITE SetAgreeFlag)
    Q_PROPERTY(bool is_cod READ GetIsCod WRITE SetIsCod)
    Q_PROPERTY(QString description READ GetDescription WRITE SetDescription)
    Q_PROPERTY(bool is_default READ GetIsDefault WRITE SetIsDefault)

public:
    // Leave parent null for an object held in a CompanyCustomEntityPtr: a QObject parent would
    // delete it as well.
    explicit CompanyCustomEntity(QObject *parent = nullptr);
    ~CompanyCustomEntity() override;

    int GetLogisticsId() const;
    void SetLogisticsId(int value);
    QString GetLogisticsName() const;
    void SetLogisticsName(const QString &value);
    QString GetLogisticsRemark() const;
    void SetLogisticsRemark(const QString &value);
    int GetSequence() const;
    void SetSequence(int value);
    bool GetAgreeFlag() const;
    void SetAgreeFlag(bool value);
    bool GetIsCod() const;
    void SetIsCod(bool value);
    QString GetDescription() const;
    void SetDescription(const QString &value);
    bool GetIsDefault() const;
    void SetIsDefault(bool value);

    // The platform names the agreement "协议物流" or "非协议物流".
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    // Starts at -1, which keeps a record that was never filled apart from one with id 0.
    int m_logisticsId = -1;
    QString m_logisticsName = QLatin1String("");
    QString m_logisticsRemark = QLatin1String("");
    int m_sequence = -1;
    // Stays false when the source has no agree_flag key, so such a company counts as having no
    // agreement.
    bool m_agreeFlag = false;
    bool m_isCod = false;
    QString m_description = QLatin1String("");
    bool m_isDefault = false;
};

using CompanyCustomEntityPtr = QSharedPointer<CompanyCustomEntity>;

} // namespace entity
} // namespace utils
} // namespace Zentrova
