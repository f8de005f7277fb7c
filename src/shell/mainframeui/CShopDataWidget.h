#pragma once

#include <QMap>
#include <QWidget>

class FlowLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace Zentrova {
namespace mainframe {

class AddShopInfoGroupModules;
class CShopGroupDataShowWidget;
class ShopFigures;

// The shop dashboard: one card per group of the day's figures, refreshed
// every half hour, with an overlay that brings closed cards back. The
// merchant's choices are kept in the user configuration.
class CShopDataWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CShopDataWidget(QWidget *parent = nullptr);

    ShopFigures *Figures() const;

signals:
    void HideOtherSubWindow();

public slots:
    void OnGroupWidgetClose();
    void OnDataGet();
    void OnClickAddMore();
    void OnItemCfgChanged(const QString &group);
    void OnGroupShowChanged(const QMap<QString, bool> &groupShow);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void SetupUi();
    void BuildCards();
    void AddCard(const QString &group);

    QPushButton *m_pAddBtn = nullptr;
    QLabel *m_pNoteLabel = nullptr;
    QScrollArea *m_GroupDataArea = nullptr;
    QWidget *m_GroupData = nullptr;
    FlowLayout *m_pFlowLayout = nullptr;
    ShopFigures *m_pFigures = nullptr;
    QMap<QString, CShopGroupDataShowWidget *> m_cards;
    bool m_bFirstBuild = true;
    AddShopInfoGroupModules *m_pAddModules = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
