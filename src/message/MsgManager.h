#pragma once

#include "base/CSingleton.h"
#include "database/entity/MsgBaseEntity.h"
#include "database/entity/MsgDataEntity.h"
#include "database/entity/ServiceMsgEntity.h"
#include "database/entity/ServiceNoMsgEntity.h"
#include "database/entity/SystemMsgEntity.h"
#include "message/request/_tagMsgCategoryInfo.h"
#include "message/request/_tagMsgClientCategoryInfo.h"
#include "message/request/_tagMsgServernoInfo.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>

namespace Zentrova {
namespace database {
class MsgInterface;
}

namespace message {

class MsgAllCategoryQuery;
class MsgCategoryQuery;
class MsgServernoQuery;
class PushedElement;

// The back end of the message centre: the current user's stored messages with
// their pages, counts and read state, and the category and service-number
// tables the service server supplies. Callers name categories and service
// numbers by their display names; the tables turn them into the identities and
// ids the rows carry. Without a message database every query answers false.
class MsgManager : public QObject, public CSingleton<MsgManager>
{
    Q_OBJECT
    friend class CSingleton<MsgManager>;

public:
    using MsgBaseEntity = utils::entity::MsgBaseEntity;
    using MsgType = MsgBaseEntity::ENUM_MSG_TYPE;
    using SystemMsgPtr = QSharedPointer<utils::entity::SystemMsgEntity>;
    using ServiceMsgPtr = QSharedPointer<utils::entity::ServiceMsgEntity>;
    using MsgDataEntityPtr = utils::entity::MsgDataEntityPtr;
    using ServiceNoMsgEntityPtr = utils::entity::ServiceNoMsgEntityPtr;

    ~MsgManager() override;

    void SetCountPerPage(int count);
    int GetCountPerPage() const;
    void SetMaxMsgCount(int count);
    void SetMaxReserveDays(float days);

    const QMap<MsgBaseEntity::ENUM_MSG_CATEGORY, QString> &GetMsgsCategoryMap() const;
    const QMap<MsgBaseEntity::Order_State_Type, QString> &GetOrderStateMap() const;
    // Category name -> identity.
    const QMap<QString, QString> &GetCategoryNameMap() const;
    const QList<QSharedPointer<_tagMsgCategoryInfo>> &GetCategoryInfoList() const;
    const QList<QSharedPointer<_tagMsgServernoInfo>> &GetServernoInfoList() const;
    // Type 1: the client categories' names; type 2: the followed service numbers'
    // names; both in reply order.
    QStringList GetCategoryByParent(MsgType type);
    // Null when no client category has that identity.
    QString QueryCategoryNameByIdentity(const QString &identity);
    // A text that is no number looks up id 0; null when there is no such service number.
    QString QueryServernoNameById(const QString &id);

    void RefreshMsgCategory();
    void RefreshServernoInfo();
    void SetPluginCategory(QList<QString> categories);

    bool GetSystemMsgs(QList<SystemMsgPtr> &msgs, const QString &name, int page);
    bool GetServiceMsgs(QList<ServiceMsgPtr> &msgs, const QString &name, int page);
    bool GetOfficialNoticeMsgs(QList<ServiceMsgPtr> &msgs);
    bool GetServiceNoMsgs(QList<ServiceNoMsgEntityPtr> &msgs, const QString &name, int page);
    bool GetServiceNoMsgs(QList<ServiceNoMsgEntityPtr> &msgs);
    // Unread plug-in-centre messages by plug-in category (their extend1), newest first.
    bool GetUnReadNewPluginMsgs(QMap<QString, QList<ServiceMsgPtr>> &msgs);

    bool GetMsgsCount(const MsgType &type, const QString &name, int &count);
    bool GetUnReadMsgCount(int &count);
    bool GetUnReadMsgCount(const QString &name, int &count);
    bool GetUnReadServiceNoMsgCount(int &count);
    bool GetUnReadServiceNoMsgCount(const QString &name, int &count);
    bool GetUnReadMsgCountByMsgType(const MsgType &type, int &count);
    bool GetUnReadMsgCountByMsgType(const MsgType &type, const QString &name, int &count);
    bool GetUnReadMsgCountByItem(const QString &item, int &count);
    bool GetAllServiceNoMsgsCount(int &count);

    // Each SetMsgRead sends the unread counts when the store took it.
    bool SetMsgRead(const MsgType &type, quint64 id);
    bool SetMsgRead(const MsgType &type, const QStringList &ids);
    bool SetMsgRead(const MsgType &type, const QString &name);
    bool SetAllServiceNoMsgRead();
    bool SetMsgHandled(const QString &category);
    bool SetMsgHandled(quint64 id);
    // Stores service-number messages as they are: no trimming, no signal.
    bool AddServiceNoMsgs(const QList<ServiceNoMsgEntityPtr> &msgs);
    // Told by the message centre; while it is open nothing reminds, and its
    // opening clears a waiting tray message.
    void SetMsgCenterExistFlag(bool open);
    bool GetMsgCenterExistFlag() const { return m_msgCenterOpen; }

signals:
    void InitFinished();
    void GetMsgCategoryFinished();
    void GetServerNoInfoFinished();
    void SignalRecvServiceMsgs();
    void SignalRecvSystemMsgs();
    void SignalUnReadMsgChanged(int MsgNum);
    void SignalNewPluginMsgChanged(int MsgNum);
    void SignalShowMsgCenter(qint16 nType, const QString &strCategory);
    void SignalShowWarning(const QString &strTitle, const QString &strContent);
    void SignalNewBackgroundImgs(const QString &strFiles);
    void SignalMsgReceived(const QString &msg);
    // Reminders for the widgets: a message for the balloon; whether the tray
    // icon shows that a message waits.
    void SignalBalloonSystemMsg(SystemMsgPtr msg);
    void SignalBalloonServiceMsg(ServiceMsgPtr msg);
    void SignalBalloonServiceNoMsg(ServiceNoMsgEntityPtr msg);
    void SignalTrayMessage(bool waiting);

public slots:
    void OnCurPluginCategoryChanged(QString strPluginCategory);
    void OnMsgCategoryGetRequestFinished(bool bResult);
    void OnMsgServernoGetRequestFinished(bool bResult);
    void OnMsgCategoryInfoGetFinished(bool bResult);
    void OnRecvMsgs(QVariant nMsgs);
    void OnPluginInitFinished(bool bSuccess, QString);
    // A click on the visible tray icon.
    void OnShowMessageCenter();
    void OnShowMessageCenter(const QString &strIdentity, const MsgType &type);
    void OnShowBalloonWidget(MsgDataEntityPtr pMsg);
    void OnShowBalloonWidget(ServiceNoMsgEntityPtr pMsg);

private:
    MsgManager();

    void OpenStore();
    void CreateRequests();
    void ClearClientCategories();
    void IndexClientCategories();
    void FillItemsOf(const QSharedPointer<_tagMsgCategoryInfo> &info);

    bool GetCateIdentity(const QString &name, QString &identity);
    bool GetServiceNoID(const QString &name, int &id);
    bool GetServiceNoName(int id, QString &name);
    // False, with the type error logged, for a type other than 1 and 2.
    bool IsKnownType(const MsgType &type) const;
    // False, with count 0, when there is no message database.
    bool HasStore(int &count) const;

    bool CastToSystemMsg(SystemMsgPtr out, MsgDataEntityPtr in);
    bool CastToServiceMsg(ServiceMsgPtr out, MsgDataEntityPtr in);
    void CastToSystemMsgs(QList<SystemMsgPtr> &out, QList<MsgDataEntityPtr> in);
    void CastToServiceMsgs(QList<ServiceMsgPtr> &out, QList<MsgDataEntityPtr> in);
    void EmitUnReadCountSignal();

    // The working lists of one pushed list.
    struct ReceivedMsgs
    {
        QList<MsgDataEntityPtr> store;
        int systemCount = 0;
        QList<MsgDataEntityPtr> parked;
        QList<ServiceNoMsgEntityPtr> serviceNos;
        int unreadable = 0;
    };

    void ReceiveMsg(const QVariant &element, ReceivedMsgs &received);
    void LogReceived(int elements, const ReceivedMsgs &received) const;
    void ReceiveSystemMsg(const MsgDataEntityPtr &msg, const PushedElement &pushed, ReceivedMsgs &received);
    // False when the message is dropped without a reminder.
    bool ReceiveServiceMsg(const MsgDataEntityPtr &msg, const PushedElement &pushed, ReceivedMsgs &received);
    bool HandleNewServiceNoMsg(const QVariant &element, QList<ServiceNoMsgEntityPtr> &out);
    // False when the database refused either list.
    bool StoreMsgs(QList<MsgDataEntityPtr> &msgs, QList<ServiceNoMsgEntityPtr> &serviceNoMsgs, int newSystemCount);
    void TrimMsgs();
    void TrimServiceNoMsgs();
    void MessageReminder(const QString &category, const QString &item, MsgDataEntityPtr msg);
    void ServernoReminder(ServiceNoMsgEntityPtr msg);
    void RemindByTray(qint16 type, const QString &name);

    QSharedPointer<database::MsgInterface> m_msgDb;
    QSharedPointer<MsgCategoryQuery> m_categoryQuery;
    QSharedPointer<MsgAllCategoryQuery> m_allCategoryQuery;
    QSharedPointer<MsgServernoQuery> m_servernoQuery;
    int m_countPerPage = 10;
    int m_maxMsgCount = 50000;
    float m_maxReserveDays = 30.0f;
    QList<QSharedPointer<_tagMsgServernoInfo>> m_servernoInfos;
    QList<QSharedPointer<_tagMsgCategoryInfo>> m_categoryInfos;
    QMap<MsgBaseEntity::ENUM_MSG_CATEGORY, QString> m_msgsCategoryMap;
    // Owns the records; only key 1 is ever filled.
    QMap<int, QList<_tagMsgClientCategoryInfo *>> m_clientCategories;
    QMap<QString, _tagMsgClientCategoryInfo *> m_clientCategoryByIdentity;
    QMap<int, QSharedPointer<_tagMsgServernoInfo>> m_servernoById;
    QMap<MsgBaseEntity::Order_State_Type, QString> m_orderStateMap;
    QMap<QString, QString> m_categoryNameMap;
    QMap<QString, int> m_subscribedServiceNos;
    QList<QString> m_pluginCategories;
    QString m_curPluginCategory = QStringLiteral("");
    bool m_msgCenterOpen = false;
    bool m_trayWaiting = false;
    qint16 m_pendingCenterType = -1;
    QString m_pendingCenterName;
};

} // namespace message
} // namespace Zentrova
