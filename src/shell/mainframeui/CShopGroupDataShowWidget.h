#pragma once

#include "shell/mainframe/ShopDataItem.h"

#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;

namespace Zentrova {
namespace mainframe {

class CShopGroupDataSettingWidget;
class CShopGroupDataWidget;

// One card of the dashboard: a group's title, its figures and, behind the set
// button, its settings; the close button takes the card away.
class CShopGroupDataShowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CShopGroupDataShowWidget(QWidget *parent = nullptr);

    void SetIconPath(const QString &path);
    void SetTitle(const QString &title);
    void SetTodayFigures(const QVector<ShopDataItem *> &figures);
    void SetOtherFigures(const QVector<ShopDataItem *> &figures);
    void SetGroupName(const QString &group);
    QString GroupName() const;
    // Refreshes the figures; builds the settings on the first call.
    void Refresh();

signals:
    void CloseSignal();
    void ItemCfgChanged(const QString &group);

public slots:
    void OnClickSettingBtn();
    void OnClickCloseBtn();
    void OnSettingClickOk();
    void OnSettingClickCancel();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPushButton *AddImageButton(const char *name, const char *image, int x);
    void ShowSettings(bool shown);

    CShopGroupDataSettingWidget *m_pSetting = nullptr;
    CShopGroupDataWidget *m_pData = nullptr;
    QLabel *m_pTitle = nullptr;
    QPushButton *m_pSetBtn = nullptr;
    QPushButton *m_pCloseBtn = nullptr;
    QString m_strGroupName;
};

} // namespace mainframe
} // namespace Zentrova
