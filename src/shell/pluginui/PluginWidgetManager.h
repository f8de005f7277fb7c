#pragma once

#include "base/CSingleton.h"

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

namespace Zentrova {
namespace Plugin {

class PluginManager;

// The widgets around the plug-in manager's flows: the loading page, the
// failure page and the consent page, and the native plug-ins' widgets, which
// it names "native_plugin" and connects to the manager's pushed messages. It
// shows the manager's warnings as modal boxes. Destroyed before the manager:
// it deletes the plug-in widgets still alive, so that no widget outlives the
// library that made it.
class PluginWidgetManager : public QObject, public CSingleton<PluginWidgetManager>
{
    Q_OBJECT
    friend class CSingleton<PluginWidgetManager>;

public:
    ~PluginWidgetManager() override;

    // A loading page for the plug-in's sub-window, or null when the catalogue
    // is not ready or the plug-in's record cannot be had. A native plug-in's
    // load starts when the event loop next runs.
    QWidget *GetPluginWidget(int nPluginId);
    // The consent page, without parent; the caller places and owns it.
    QWidget *GetAuthWidget(int nPluginId);
    // A new widget of a loaded native plug-in; null when it gives none.
    QWidget *CreatePluginWidget(int nPluginId);
    void SetWidgetStyle(QWidget *widget, int nPluginId);
    bool EmitShowFeaturesSignal(int nPluginId, QWidget *widget);

signals:
    // The widget that replaces the plug-in's loading page: its own widget or a failure page.
    void loadingFinished(int nPluginId, QWidget *widget);
    void ShowNewFeature(int nPluginId, QWidget *pWidget);

public slots:
    void OnPluginRefresh(int nPluginId);

private slots:
    void OnNativePluginReady(int nPluginId);
    void OnNativePluginFailed(int nPluginId);

private:
    PluginWidgetManager();

    static void ShowWarning(const QString &text, bool selectable);

    QPointer<PluginManager> m_manager;
    QList<QPointer<QWidget>> m_pluginWidgets;
};

} // namespace Plugin
} // namespace Zentrova
