#pragma once

#include "shell/pluginui/PLUGIN_ERR.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>

namespace Zentrova {
namespace Plugin {

class JsCallDialogs;
class QSubWindowTitleBar;
class WebHostSession;

// A frameless sub-window of the plug-in area with a title bar of its own:
// dragged by its title, kept inside the area, maximised to the area's
// rectangle (never to Qt's own maximised state) and restored. Its content is
// a plug-in's widget or a page standing in for it.
class MdiSubWindow : public QMdiSubWindow
{
    Q_OBJECT

public:
    explicit MdiSubWindow(QWidget *parent = nullptr);
    ~MdiSubWindow() override;

    // Replaces (and deletes) the content widget.
    void SetContentWidget(QWidget *widget);
    QWidget *ContentWidget() const { return m_pContentWidget; }
    // Once, when there is content: a title bar from the content's title, icon and flags.
    void CreateTitleBar(bool maximized);
    void UpdateTitleBar();
    bool HasTitleBar() const { return m_pTitleBar != nullptr; }
    QSubWindowTitleBar *TitleBar() const { return m_pTitleBar; }
    // True while the window has its normal (not the area's whole) geometry.
    bool IsNormalState() const;

    void SetPluginId(int id);
    int GetPluginId() const { return m_nPluginId; }
    // Whether pushed messages go on to a web plug-in's page that asked for them.
    void SetMsgForwarding(bool forwarding);
    // The link to a web plug-in's host; the host window goes into this
    // window's own native window, made here.
    WebHostSession *WebSession();

public slots:
    void ShowMaximized();
    void MaxNormalChange();
    void ShowNormal();
    void AdjustToArea();
    // A pushed message for a web plug-in's page.
    void OnMsgReceived(const QString &text);
    // The main frame moved: the host window takes its place anew.
    void ReanchorHost();

signals:
    void subWindowCloseSignal();
    void LoadFinishSignal(Zentrova::Plugin::PLUGIN_ERR result);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QRect AreaRect() const;
    QRect TitleArea() const;
    void DragNormal(const QPoint &globalPos);
    void DragMaximised(const QPoint &globalPos, int cursorX);
    void DisconnectNativePlugin();
    void SendContentGeometry();
    void FitContentToArea();
    void KeepHostWindowOnTop();
    void OnLoadFinished(int result);

    QSubWindowTitleBar *m_pTitleBar = nullptr;
    bool m_bDragging = false;
    int m_nDragOffsetX = 0;
    int m_nDragOffsetY = 0;
    QRect m_rectNormal = QRect(0, 0, -1, -1);
    QPointer<QWidget> m_pContentWidget;
    // The content's own minimum, lent out only as far as the area has room.
    QSize m_contentMinimum;
    int m_nPluginId = 0;
    WebHostSession *m_pSession;
    JsCallDialogs *m_pDialogs;
};

} // namespace Plugin
} // namespace Zentrova
