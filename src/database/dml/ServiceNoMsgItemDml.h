#pragma once

#include "database/dml/DMLImpl.h"
#include "database/entity/ServiceNoMsgEntity.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace database {
namespace dml {

// The messages of the platform's service numbers.
class ServiceNoMsgItemDml : public DMLImpl<utils::entity::ServiceNoMsgEntity>
{
public:
    using MsgList = QList<utils::entity::ServiceNoMsgEntityPtr>;

    explicit ServiceNoMsgItemDml(const QSqlDatabase &db);
    ~ServiceNoMsgItemDml() override;

    QString TableName() const override;
    static QString CreateSql();
    // The centre pages a service number by time and counts its unread rows.
    static QStringList IndexSql();

    bool AddServiceNoMsgs(const MsgList &msgs);
    bool GetServiceNoMsgsPage(MsgList &msgs, int serviceNo, int pageSize, int pageIndex);
    bool GetAllServiceNoMsgs(MsgList &msgs);
    bool GetAllServiceNoMsgsCount(int &count);
    // An empty list counts nothing.
    bool GetUnReadServiceNoMsgCountByIds(const QList<int> &serviceNos, int &count);
    bool GetUnReadServiceNoMsgCount(int serviceNo, int &count);
    bool GetAllUnReadServiceNoMsgCount(int &count);
    bool GetServiceNoMsgsCount(int serviceNo, int &count);
    bool SetServiceNoMsgReadByIds(const QStringList &ids);
    bool SetServiceNoMsgRead(quint64 id);
    bool SetServiceNoMsgReadByServiceNo(int serviceNo);
    bool SetAllServiceNoMsgRead();
    bool DeleteAllServiceNoMsgs();
    // By age alone, read or not.
    bool DeleteServiceNoMsgsOlderThan(float days);
};

} // namespace dml
} // namespace database
} // namespace Zentrova
