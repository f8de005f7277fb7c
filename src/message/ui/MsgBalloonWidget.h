#pragma once

#include "database/entity/MsgBaseEntity.h"
#include "database/entity/ServiceMsgEntity.h"
#include "database/entity/ServiceNoMsgEntity.h"
#include "database/entity/SystemMsgEntity.h"

#include <QPair>
#include <QPoint>
#include <QSharedPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Zentrova {
namespace core {
namespace ui {
class UnderlineButton;
}
} // namespace core

namespace message {

// The small frameless window that announces one new message in the corner of
// the screen: the category or service number, the title and the start of the
// content, and a link to the message centre. It only shows what it is given;
// the message manager decides when and slides it in.
class MsgBalloonWidget : public QWidget
{
    Q_OBJECT

public:
    using MsgBaseEntity = utils::entity::MsgBaseEntity;

    static constexpr int kWidth = 350;
    static constexpr int kHeight = 150;
    static constexpr int kTitleWidth = 330;
    static constexpr int kContentWidth = 660;

    explicit MsgBalloonWidget(QWidget *parent = nullptr);
    ~MsgBalloonWidget() override;

    void SetMsg(const QSharedPointer<utils::entity::SystemMsgEntity> &msg);
    void SetMsg(const QSharedPointer<utils::entity::ServiceMsgEntity> &msg);
    void SetMsg(const QSharedPointer<utils::entity::ServiceNoMsgEntity> &msg);

    // Where the balloon starts (just below the work area) and where it rests
    // (in its bottom-right corner).
    static QPair<QPoint, QPoint> SlidePath(const QRect &workArea);

signals:
    void SignalShowMsgCenter(QString strIdentity, MsgBaseEntity::ENUM_MSG_TYPE type);

public slots:
    void OnDetails();
    void OnClose();

private:
    void BuildTree();
    QWidget *BuildTitleRow(QWidget *parent);
    QWidget *BuildBottomRow(QWidget *parent);
    void Fill(const QString &identity, MsgBaseEntity::ENUM_MSG_TYPE type, const QString &category, const QString &title,
              const QString &content);

    QLabel *m_iconLabel = nullptr;
    QLabel *m_categoryLabel = nullptr;
    QPushButton *m_closeButton = nullptr;
    QLabel *m_titleLabel = nullptr;
    QLabel *m_contentLabel = nullptr;
    QLabel *m_logoLabel = nullptr;
    core::ui::UnderlineButton *m_detailButton = nullptr;
    QString m_identity;
    MsgBaseEntity::ENUM_MSG_TYPE m_type = MsgBaseEntity::MSG_TYPE_SYSTEM;
};

} // namespace message
} // namespace Zentrova
