#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace utils {
namespace entity {

// Base of the goods and order records: Qt properties named as the columns,
// and the names of those properties whose incoming marketplace values the
// record converts itself before they are stored.
class IEntity : public QObject
{
    Q_OBJECT

public:
    explicit IEntity(QObject *parent = nullptr);
    ~IEntity() override;

    QSet<QString> &SpecialKeys();
    const QSet<QString> &SpecialKeys() const;

    // The value to store for the special key name; an invalid value leaves
    // the property as it is.
    virtual QVariant ConvertValue(const QString &name, const QVariant &value) = 0;

private:
    QSet<QString> m_specialKeys;
};

} // namespace entity
} // namespace utils
} // namespace Zentrova
