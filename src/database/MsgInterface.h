#pragma once

#include "database/entity/MsgDataEntity.h"
#include "database/entity/ServiceNoMsgEntity.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace database {

// The per-user message database (users/<uid>/msg.db). Every operation reports
// by its result: true when the statement ran, whatever it touched; lists come
// back through the first argument, counts through the last (0 unless a row came).
class MsgInterface : public QObject
{
    Q_OBJECT

public:
    using MsgList = QList<utils::entity::MsgDataEntityPtr>;
    using ServiceNoMsgList = QList<utils::entity::ServiceNoMsgEntityPtr>;

    explicit MsgInterface(QObject *parent = nullptr);
    ~MsgInterface() override;

    virtual bool CheckCreateTable() = 0;

    // messages: read when isread is 1, handled (by the order plug-in) when plugin_handled is 1.
    virtual bool AddMsgs(const MsgList &msgs) = 0;
    virtual bool GetMsgsByItem(MsgList &msgs, const QString &item) = 0;
    virtual bool GetMsgsByCategoryPage(MsgList &msgs, const QString &category, int pageSize, int pageIndex) = 0;
    virtual bool GetMsgsByCategory(MsgList &msgs, const QString &category) = 0;
    // Order messages ("qx_order") not yet handled, oldest first, appended to msgs.
    virtual bool GetUnHandledMsgs(MsgList &msgs) = 0;
    virtual bool GetUnReadMsgsByItem(MsgList &msgs, const QString &item) = 0;
    virtual bool GetMsgsCount(const QString &category, int &count) = 0;
    virtual bool GetAllMsgsCount(int &count) = 0;
    virtual bool GetUnReadMsgCount(const QString &category, int &count) = 0;
    virtual bool GetUnReadMsgCountByCategories(const QStringList &categories, int &count) = 0;
    virtual bool GetUnReadMsgCountByItem(const QString &item, int &count) = 0;
    virtual bool SetMsgReadByCategory(const QString &category) = 0;
    virtual bool SetMsgReadByIds(const QStringList &ids) = 0;
    virtual bool SetMsgRead(quint64 id) = 0;
    virtual bool SetAllMsgRead() = 0;
    virtual bool SetMsgHandled(quint64 id) = 0;
    virtual bool SetMsgHandledByCategory(const QString &category) = 0;
    virtual bool DeleteMsgsByItem(const QString &item) = 0;
    virtual bool DeleteMsgsByCategory(const QString &category) = 0;
    virtual bool DeleteHandledMsgsOlderThan(float days) = 0;

    // tempmessages: plug-in messages parked until their plug-in is known.
    virtual bool AddTempMsgs(const MsgList &msgs) = 0;
    virtual bool GetTempMsgsByItem(MsgList &msgs, const QString &item) = 0;
    virtual bool DeleteTempMsgsByItem(const QString &item) = 0;

    // service_no_messages.
    virtual bool AddServiceNoMsgs(const ServiceNoMsgList &msgs) = 0;
    virtual bool GetServiceNoMsgsPage(ServiceNoMsgList &msgs, int serviceNo, int pageSize, int pageIndex) = 0;
    virtual bool GetAllServiceNoMsgs(ServiceNoMsgList &msgs) = 0;
    virtual bool GetAllServiceNoMsgsCount(int &count) = 0;
    virtual bool GetUnReadServiceNoMsgCountByIds(const QList<int> &serviceNos, int &count) = 0;
    virtual bool GetUnReadServiceNoMsgCount(int serviceNo, int &count) = 0;
    virtual bool GetAllUnReadServiceNoMsgCount(int &count) = 0;
    virtual bool GetServiceNoMsgsCount(int serviceNo, int &count) = 0;
    virtual bool SetServiceNoMsgReadByIds(const QStringList &ids) = 0;
    virtual bool SetServiceNoMsgRead(quint64 id) = 0;
    virtual bool SetServiceNoMsgReadByServiceNo(int serviceNo) = 0;
    virtual bool SetAllServiceNoMsgRead() = 0;
    virtual bool DeleteAllServiceNoMsgs() = 0;
    virtual bool DeleteServiceNoMsgsOlderThan(float days) = 0;
};

} // namespace database
} // namespace Zentrova
