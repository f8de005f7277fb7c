#pragma once

#include "database/dml/DMLImpl.h"

#include <QString>

namespace Zentrova {
namespace database {
namespace dml {

// The section/field/value rows of a settings database.
class SettingItemDml : public DMLImpl<QString>
{
public:
    explicit SettingItemDml(const QSqlDatabase &db);
    ~SettingItemDml() override;

    QString TableName() const override;
    static QString CreateSql();

    virtual bool SetItem(const QString &section, const QString &field, const QString &value);
    // True only when the pair exists; value is then the stored text.
    virtual bool QueryItem(const QString &section, const QString &field, QString &value);
};

} // namespace dml
} // namespace database
} // namespace Zentrova
