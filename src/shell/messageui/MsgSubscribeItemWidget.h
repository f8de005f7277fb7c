#pragma once

#include "message/request/_tagMsgCategoryInfo.h"
#include "message/request/_tagMsgServernoInfo.h"

#include <QSharedPointer>
#include <QWidget>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;
class QQmlContext;
class QRadioButton;
class QTimer;

namespace Zentrova {
namespace network {
namespace request {
class ZekRequestImpl;
}
} // namespace network

namespace mainframe {

// One row of the subscription window: a message category with its columns
// and remind ways, or a service number with its remind ways. Every change
// goes to the server at once; a success updates the shared record, a failure
// puts the controls back. A state icon shows each outcome for a second.
class MsgSubscribeItemWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MsgSubscribeItemWidget(QWidget *parent = nullptr);

    // Readies the rows' QML icon ahead of the first row.
    static void PrepareIcon();

    void SetCategoryInfo(const QSharedPointer<message::_tagMsgCategoryInfo> &info);
    void SetServernoInfo(const QSharedPointer<message::_tagMsgServernoInfo> &info);

signals:
    void SigMsgSubChanged();
    void SigServernoSubChanged();

private slots:
    void OnSubBtnClicked();
    void OnCheckBoxStateChanged(int state);
    void OnRadioBtnclicked(bool checked);
    void ClearMessage();
    void OnServernoSubRequestFinished(bool isok);
    void OnMsgSubBuildRequestFinished(const QString &categoryIdentity, const QString &messageIdentity, bool bResult);
    void OnMsgSubDelRequestFinished(const QString &categoryIdentity, const QString &messageIdentity, bool bResult);
    void OnMsgRemindUpdateRequestFinished(const QString &categoryIdentity, const QString &remindType, bool bResult);
    void OnServernoRemindUpdateRequestFinished(bool bResult);

private:
    void SetupUi();
    void SetIcon(const QString &path);
    void SetTexts(const QString &name, const QString &description);
    void BuildColumns(const QList<QSharedPointer<message::_tagMsgItemInfo>> &items);
    void BuildRemindWays(const QList<QSharedPointer<message::_tagMsgRemindInfo>> &ways, const QString &owner);
    void UpdateSubButtonText();
    void SendColumnRequest(QCheckBox *box, bool subscribe);
    void Start(network::request::ZekRequestImpl *request);
    QList<QCheckBox *> ColumnBoxes() const;
    QList<QRadioButton *> RemindButtons() const;
    void SetRemindButtonsEnabled(bool enabled);
    // Puts back the way marked in ways, without a click.
    void RestoreRemindWay(const QList<QSharedPointer<message::_tagMsgRemindInfo>> &ways);
    void SetBoxWithoutRequest(const QString &messageIdentity, bool checked);
    void ShowRequestState(bool ok, int milliseconds);

    int m_nType = -1;
    QQmlContext *m_pRootContext = nullptr;
    QSharedPointer<message::_tagMsgCategoryInfo> m_categoryInfo;
    QSharedPointer<message::_tagMsgServernoInfo> m_servernoInfo;
    QTimer *m_pTimer = nullptr;

    QWidget *m_ImgView = nullptr;
    QLabel *m_MsgName = nullptr;
    QLabel *m_TipMessage = nullptr;
    QLabel *m_MsgDes = nullptr;
    QPushButton *m_SubBtn = nullptr;
    QWidget *m_SubColumn = nullptr;
    QWidget *m_RemindWay = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
