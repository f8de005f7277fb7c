#pragma once

#include "WarePlugin/Database/entity/RedSyncCommentEntity.h"
#include "database/dml/DMLImpl.h"

#include <QString>

namespace Zentrova {
namespace ware {
namespace database {
namespace dml {

// The synccomment table of pending comment synchronisations; the goods
// database runs its own statements on it.
class WareRedDml : public Zentrova::database::dml::DMLImpl<entity::RedSyncCommentEntity>
{
public:
    explicit WareRedDml(const QSqlDatabase &db);
    ~WareRedDml() override;

    QString TableName() const override;
    // The table and its indexes, for IsTableExist.
    static QString CreateSql();
};

} // namespace dml
} // namespace database
} // namespace ware
} // namespace Zentrova
