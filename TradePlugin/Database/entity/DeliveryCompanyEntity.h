/*
 * Describes a logistics company offered by the platform as Qt properties filled by name, so each
 * property name is also the key of its value. It carries an id and descriptive texts, with none of
 * the merchant's choices such as a default or an agreement.
 */
#pragma once

#include "common/utils/entity/IEntity.h"

#include <QSharedPointer>
#include <QString>

namespace Zentrova {
namespace utils {
namespace entity {

// One logistics company of the platform, a delivery_company row.
class DeliveryCompanyEntity : public IEntity
{
    Q_OBJECT
    Q_PROPERTY(int id READ GetId WRITE SetId)
    Q_PROPERTY(QString name READ GetName WRITE SetName)
    Q_PROPERTY(QString description READ GetDescription WRITE SetDescription)
    Q_PROPERTY(QString sort READ GetSort WRITE SetSort)
    Q_PROPERTY(QString remark READ GetRemark WRITE SetRemark)

public:
    explicit DeliveryCompanyEntity(QObject *parent = nullptr);
    ~DeliveryCompanyEntity() override;

    int GetId() const;
    void SetId(int value);
    QString GetName() const;
    void SetName(const QString &value);
    QString GetDescription() const;
    void SetDescription(const QString &value);
    // A text, so comparing two of them compares characters: "10" comes before "9".
    QString GetSort() const;
    void SetSort(const QString &value);
    QString GetRemark() const;
    void SetRemark(const QString &value);

    // Every value as it comes.
    QVariant ConvertValue(const QString &name, const QVariant &value) override;

private:
    // Stays at -1 until an id is set, which keeps an unfilled record apart from id 0.
    int m_id = -1;
    QString m_name = QLatin1String("");
    QString m_description = QLatin1String("");
    QString m_sort = QLatin1String("");
    QString m_remark = QLatin1String("");
};

using DeliveryCompanyEntityPtr = QSharedPointer<DeliveryCompanyEntity>;

} // namespace entity
} // namespace utils
} // namespace Zentrova
