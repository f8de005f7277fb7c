#pragma once

#include "shell/request/ShopInfoItem.h"

#include <QList>
#include <QMap>
#include <QWidget>

class FlowLayout;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace Zentrova {
namespace mainframe {

// The overlay that brings closed cards back: one module per group, checked
// while its card is shown; "确定" hands the choice on, "取消" drops it.
class AddShopInfoGroupModules : public QWidget
{
    Q_OBJECT

public:
    using GroupsMap = QMap<QString, QList<network::request::ShopInfoItem>>;

    explicit AddShopInfoGroupModules(QWidget *parent = nullptr);

    void SetGroups(const GroupsMap &groups, const QMap<QString, bool> &groupShow);

signals:
    void GroupShowChanged(const QMap<QString, bool> &groupShow);

public slots:
    void OnCertainBtnClicked();
    void OnCancelBtnClicked();
    void OnAddGroupSig(const QString &groupName, bool ischeck);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void SetupUi();
    void SetupButtonRow();
    void RemoveModules();

    QMap<QString, bool> m_groupShow;
    QList<QWidget *> m_modules;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *m_AllShopInfoGroup = nullptr;
    FlowLayout *m_pFlowLayout = nullptr;
    QHBoxLayout *m_ButtonLayout = nullptr;
    QPushButton *m_CertainBtn = nullptr;
    QPushButton *m_CancelBtn = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
