#pragma once

#include "shell/request/ShopInfoItem.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QFrame;
class QHBoxLayout;
class QLabel;
class QVBoxLayout;

namespace Zentrova {
namespace mainframe {

// One group in the add-module overlay: its name, whether its card is shown,
// and the names of its today figures beside those of its other figures.
class AddOneGroupModule : public QWidget
{
    Q_OBJECT

public:
    AddOneGroupModule(const QList<network::request::ShopInfoItem> &figures, bool checked, QWidget *parent = nullptr);

signals:
    void AddGroupSig(const QString &groupName, bool ischeck);

public slots:
    void OnAddBtnClicked();

private:
    void SetupUi();
    QWidget *AddColumn(const char *name, const char *layoutName, QVBoxLayout *&layout);
    void AddFigureNames();

    QList<network::request::ShopInfoItem> m_figures;
    QVBoxLayout *verticalLayout = nullptr;
    QWidget *m_AddGroupTitle = nullptr;
    QLabel *m_GroupName = nullptr;
    QCheckBox *m_AddBtn = nullptr;
    QWidget *m_AddGroupData = nullptr;
    QHBoxLayout *m_DataLayout = nullptr;
    QWidget *m_TodayDataWidget = nullptr;
    QVBoxLayout *m_TodayLayout = nullptr;
    QFrame *line = nullptr;
    QWidget *m_YestodayDataWidget = nullptr;
    QVBoxLayout *m_YestodayLayout = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
