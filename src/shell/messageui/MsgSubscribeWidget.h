#pragma once

#include "message/request/_tagMsgCategoryInfo.h"
#include "message/request/_tagMsgServernoInfo.h"

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class QScrollArea;
class QTabBar;
class QVBoxLayout;

namespace Zentrova {
namespace mainframe {

// The subscription window: a row per message category on "系统消息" and per
// service number on "岭圈", built once from the message library's records.
// The two flags say, after closed, what changed on the server since the
// window was last shown.
class MsgSubscribeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MsgSubscribeWidget(QWidget *parent = nullptr);

    bool m_bMsgSubChanged = false;
    bool m_bServernoSubChanged = false;

signals:
    void closed();

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;

private slots:
    void OnMsgTypeChanged();
    void OnMsgSubChanged();
    void OnServernoSubChanged();

private:
    void SetupUi();
    QScrollArea *NewArea(const char *name, const char *contentsName, const char *layoutName, int height,
                         QVBoxLayout *&layout);
    void AddRows();

    QTabBar *m_pTabBar = nullptr;
    QScrollArea *m_pSysMsgScrollArea = nullptr;
    QScrollArea *m_pSNMsgScrollArea = nullptr;
    QVBoxLayout *m_pSysMsgLayout = nullptr;
    QVBoxLayout *m_pSNMsgLayout = nullptr;
    QList<QSharedPointer<message::_tagMsgCategoryInfo>> m_categoryInfos;
    QList<QSharedPointer<message::_tagMsgServernoInfo>> m_servernoInfos;
};

} // namespace mainframe
} // namespace Zentrova
