#pragma once

#include "shell/mainframe/PluginLaunchView.h"
#include "shell/mainframe/PluginLauncher.h"
#include "shell/mainframe/ToolBarRebuild.h"
#include "shell/pluginui/PLUGIN_ERR.h"

#include <QMap>
#include <QRect>
#include <QWidget>

class QAbstractButton;
class QMdiSubWindow;
class QPushButton;
class QUrl;
class QWebView;
class QScrollArea;
class QToolBar;
class QHBoxLayout;

namespace Zentrova {

namespace core {
namespace ui {
template <typename T>
class TransBaseDialog;
} // namespace ui
} // namespace core

namespace Plugin {
class MdiSubWindow;
class PluginCenterDlg;
class SubWindowTabBar;
class ZVMdiArea;
} // namespace Plugin

namespace mainframe {

// The main window's working area: the plug-in tool bar on the left, the
// sub-window tabs on top and the plug-in area with one window per open
// plug-in or page. Its decisions come from ToolBarRebuild and PluginLauncher;
// it keeps the windows by name, so one name never has two windows.
class HomePage : public QWidget, public PluginLaunchView
{
    Q_OBJECT

public:
    explicit HomePage(QWidget *parent = nullptr);
    ~HomePage() override;

    QMdiSubWindow *AddSubWindow(int nPluginId, QWidget *widget, const QString &name, bool fixedSize, bool addTab,
                                Qt::WindowFlags flags);
    bool ActivePluginWindow(const QString &name);
    void ShowTip(const QString &text, const QRect &anchor);

    QToolBar *ToolBar() const { return m_pToolBar; }
    Plugin::SubWindowTabBar *TabBar() const { return m_pTabBar; }
    Plugin::ZVMdiArea *WorkShop() const { return m_pWorkShop; }
    QMdiSubWindow *FindWindow(const QString &name) const { return m_mapWindows.value(name); }
    // The dashboard and the common-functions panel, folded and open: always
    // in the area, never in the window map.
    QMdiSubWindow *ShopInfoWindow() const;
    QMdiSubWindow *CommonFunctionWindow() const;
    QMdiSubWindow *CollapsedWindow() const { return m_pCollapsedWindow; }
    bool MsgForwarding() const { return m_bMsgForwarding; }
    // The desktop tab is current: no plug-in's window shows.
    bool DesktopShown() const;

    bool HasPluginWindow(const QString &name) const override { return m_mapWindows.contains(name); }
    // Closes the plug-ins' windows, each asking its content first; false when
    // one of them stays open.
    bool ClosePluginWindows();
    void ActivateWindow(const QString &name) override;
    void OpenAuthPage(int nPluginId) override;
    bool OpenWebPlugin(int nPluginId) override;
    void OpenNativePlugin(int nPluginId) override;

    // Opens the plug-in or brings its window forward; strErrorMsg: why it did not open.
    void LaunchPlugin(int nPluginId, QString &strErrorMsg);
    // False for a native plug-in; otherwise its window is open and its host started.
    bool AddWebSubWindow(int nPluginId);
    void LoadWebPluginResult(Plugin::MdiSubWindow *window, Plugin::PLUGIN_ERR iResult);

signals:
    // Each change of the current tab, to the desktop or to a plug-in's window.
    void CurrentTabShown(bool desktop);

public slots:
    void OnSetToolBtns(bool bResult, QString strErrorMsg);
    void OnSetToolBtns(bool bResult);
    void OnSetToolBtns();
    void OnRefreshClicked();
    void OnEntranceClicked();
    void OnIMClicked();
    void On2DCodeClicked();
    void OnFeedbackClicked();
    void OnLogoHovered();
    void OnCenterClicked();
    void OnPolicyManagementClicked();
    void OnToolButtonClicked();
    void OnCurTabChanged(int index);
    void OnTabClicked(int index);
    void OnSubWindowClosed();
    void OnSubWndActived(QMdiSubWindow *window);
    void OnOpenLink(const QUrl &url);
    void OnHideBtnClicked();
    void OnSingleStepSub();
    void OnSingleStepAdd();
    void OnClearZentrova();
    void OnAreaSizeChanged(const QRect &AreaRect);
    void OnChangeBtnState();
    void OnChooseFinished(int nId, QRect r);
    void OnShowAuth(int nPluginId);
    void OnShowPlugin(int nPluginId, QWidget *pWidget);
    void OnAuthSuccess(int nPluginId, QString strErrorMsg);
    void OnAuthSuccess(int nPluginId, QString strErrorMsg, QWidget *pWidget);
    void OnPluginRefresh(int nPluginId);
    void OnLoadWebPluginFinish(Zentrova::Plugin::PLUGIN_ERR result);
    void OnShowNewFeatures(int nPluginId, QWidget *pWidget);
    void OnCheckListGetFinished(bool bRet);
    void OnHideOtherSubWindow();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void SetupForm();
    QHBoxLayout *SetupTopWidget();
    void SetupToolColumn(QHBoxLayout *row);
    void SetupTabBar(QHBoxLayout *topLayout);
    void SetupToolBar();
    void ConnectSignals();
    void ClearToolBar();
    void SetupShopInfoWindow();
    void SetupCommonFunctionWindows();
    void PlacePanels();
    // The panel, open or folded, shows on the desktop tab only: over a
    // plug-in's window it would hide that window's controls.
    void ShowPanels();
    void StartCheckList();
    QMdiSubWindow *AddPanelWindow(QMdiSubWindow *window, QWidget *content, const QString &name);
    void AddToolButton(const ToolBarRebuild::Button &button);
    void ShowCentreReminder(QAbstractButton *centre);
    QWebView *NewPageView(const QString &title, const QSize &minimum);
    void ShowCatalogueTip(const QString &text);
    void ShowMappedWindow(QMdiSubWindow *window, bool toggle);
    void PlaceNewWindow(QMdiSubWindow *window, bool fixedSize);
    void ShowTabOf(QMdiSubWindow *window, const QString &title);
    void ShowClickDecision(const PluginLauncher::ClickDecision &decision, QAbstractButton *button);
    void ConnectPluginOpening();
    void ShowChoices(const QList<core::plugin::PluginInfoPtr> &plugins, QAbstractButton *button);
    void ShowNativeContent(int nPluginId, QWidget *pWidget, bool announce);
    void ShowCentredTip(const QString &text);
    QWidget *FailedWebPage(Plugin::MdiSubWindow *window, int iResult);

    QWidget *m_pTopWidget = nullptr;
    QWidget *m_pScrollWidget = nullptr;
    QPushButton *m_pScrollUpArrow = nullptr;
    QScrollArea *m_pToolArea = nullptr;
    QPushButton *m_pScrollDownArrow = nullptr;
    QPushButton *m_pHideBtn = nullptr;
    Plugin::ZVMdiArea *m_pWorkShop = nullptr;
    QToolBar *m_pToolBar = nullptr;
    Plugin::SubWindowTabBar *m_pTabBar = nullptr;
    QRect m_rectTip = QRect(0, 0, 304, 41);
    QMap<QString, QMdiSubWindow *> m_mapWindows;
    bool m_bMsgForwarding = false;
    PluginLauncher m_launcher{*this};
    core::ui::TransBaseDialog<Plugin::PluginCenterDlg> *m_pCenterDlg = nullptr;
    Plugin::MdiSubWindow *m_pShopInfoWindow = nullptr;
    Plugin::MdiSubWindow *m_pCommonFunctionWindow = nullptr;
    QMdiSubWindow *m_pCollapsedWindow = nullptr;
    bool m_bPanelFolded = false;
};

} // namespace mainframe
} // namespace Zentrova
