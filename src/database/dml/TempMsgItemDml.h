#pragma once

#include "database/dml/DMLImpl.h"
#include "database/entity/MsgDataEntity.h"

#include <QList>
#include <QString>

namespace Zentrova {
namespace database {
namespace dml {

// Plug-in messages parked until the message library knows their plug-in.
class TempMsgItemDml : public DMLImpl<utils::entity::MsgDataEntity>
{
public:
    using MsgList = QList<utils::entity::MsgDataEntityPtr>;

    explicit TempMsgItemDml(const QSqlDatabase &db);
    ~TempMsgItemDml() override;

    QString TableName() const override;
    static QString CreateSql();

    bool AddTempMsgs(const MsgList &msgs);
    bool GetTempMsgsByItem(MsgList &msgs, const QString &item);
    bool DeleteTempMsgsByItem(const QString &item);
};

} // namespace dml
} // namespace database
} // namespace Zentrova
