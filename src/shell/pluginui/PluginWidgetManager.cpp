/*
 * Builds the windows of plug-ins and swaps them as loading proceeds. GetPluginWidget hands out a
 * loading page and, for a native plug-in, asks the manager to load it; the manager's ready or
 * failed signal then brings the plug-in's own widget or a failure page, passed on through
 * loadingFinished. The refresh signal of a failure page starts the same round again. Plug-in
 * widgets are remembered in a list, from which the destructor deletes those still alive.
 */
#include "shell/pluginui/PluginWidgetManager.h"

#include "common/core/plugin/Plugin.h"
#include "common/utils/ZLog.h"
#include "shell/pluginui/AuthHtmlWidget.h"
#include "shell/pluginui/LoadingFailedPage.h"
#include "shell/pluginui/LoadingPage.h"
#include "shell/plugin/PluginManager.h"

#include <QIcon>
#include <QPixmap>
#include <QMessageBox>

namespace Zentrova {
namespace Plugin {

using core::plugin::PluginInfo;

namespace {

// A refused icon is named on the plug-in's entry; its windows go without one.
QIcon PluginIcon(const QString &name)
{
    QString refusal;
    const QImage icon = PluginManager::LoadPluginIcon(name, &refusal);
    return icon.isNull() ? QIcon() : QIcon(QPixmap::fromImage(icon));
}

} // namespace

PluginWidgetManager::PluginWidgetManager()
    : m_manager(PluginManager::Instance())
{
    // Both outcomes of a load arrive as signals, so they are connected here, before a method of
    // this object can request a load.
    connect(m_manager, &PluginManager::nativePluginReady, this, &PluginWidgetManager::OnNativePluginReady);
    connect(m_manager, &PluginManager::nativePluginFailed, this, &PluginWidgetManager::OnNativePluginFailed);
    m_manager->SetWarningHandler(&PluginWidgetManager::ShowWarning);
}

PluginWidgetManager::~PluginWidgetManager()
{
    if (m_manager)
        m_manager->SetWarningHandler(nullptr);
    // An entry is null once its widget was deleted elsewhere, and deleting null does nothing, so
    // such entries need no check.
    for (const QPointer<QWidget> &widget : qAsConst(m_pluginWidgets))
        delete widget.data();
}

void PluginWidgetManager::ShowWarning(const QString &text, bool selectable)
{
    QMessageBox box(QMessageBox::Warning, tr("橙岭工作台"), text, QMessageBox::Ok);
    if (selectable)
        box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box.exec();
}

QWidget *PluginWidgetManager::GetPluginWidget(int nPluginId)
{
    ZLOG_INFO("main", QStringLiteral("Get Plugin Widget"));
    // Tested before a page is created, so the refused case leaves nothing to free.
    if (!m_manager->IsCatalogueReady() || !m_manager->GetPluginInfo(nPluginId)) {
        ZLOG_ERROR("main", QStringLiteral("Get Plugin failed empty Category or Relation or PluginInfo"));
        return nullptr;
    }
    ZLOG_INFO("main", QStringLiteral("Create LoadingPage Widget"));
    auto *page = new LoadingPage;
    SetWidgetStyle(page, nPluginId);
    const PluginManager::PluginInfoPtr info = m_manager->FindPluginInfo(nPluginId);
    if (info && info->dev_type == PluginInfo::NativePlugin)
        m_manager->RequestLoad(nPluginId);
    return page;
}

QWidget *PluginWidgetManager::GetAuthWidget(int nPluginId)
{
    ZLOG_INFO("main", QStringLiteral("Get Plugin Auth Widget PluginId %1").arg(nPluginId));
    const PluginManager::PluginInfoPtr info = m_manager->FindPluginInfo(nPluginId);
    auto *widget = new AuthHtmlWidget;
    // Without a record the page is still made, with category 0 and no title or icon set here.
    widget->SetPlugin(info ? info->category_id : 0, nPluginId);
    widget->ShowHtml(m_manager->GetAuthPage(nPluginId));
    connect(widget, &AuthHtmlWidget::OnAuth, m_manager, &PluginManager::Auth);
    if (info) {
        widget->setWindowTitle(tr("%1授权").arg(info->name));
        widget->setWindowIcon(PluginIcon(info->name));
    }
    widget->setFixedSize(520, 380);
    return widget;
}

// The manager handed the plug-in its user record when the library loaded.
QWidget *PluginWidgetManager::CreatePluginWidget(int nPluginId)
{
    ZLOG_INFO("main", QStringLiteral("Create Plugin Widget PluginId %1").arg(nPluginId));
    core::plugin::Plugin *plugin = m_manager->FindLoadedPlugin(nPluginId);
    QWidget *widget = plugin ? plugin->CreateWidget() : nullptr;
    if (!widget)
        return nullptr;
    widget->setObjectName(tr("native_plugin"));
    // The widget comes from a plug-in as a plain QWidget, so the slot is matched by name at run
    // time; an absent slot gives only a Qt warning and no messages.
    connect(m_manager, SIGNAL(msgDispatch(QVariant)), widget, SLOT(OnGetNotifyMessage(QVariant)));
    // Drops the entries whose widgets are gone, so that opening and closing plug-ins does not keep
    // lengthening the list.
    m_pluginWidgets.removeAll(QPointer<QWidget>());
    m_pluginWidgets.append(widget);
    return widget;
}

void PluginWidgetManager::SetWidgetStyle(QWidget *widget, int nPluginId)
{
    ZLOG_INFO("main", QStringLiteral("Set Plugin Widget Style PluginId : %1").arg(nPluginId));
    const PluginManager::PluginInfoPtr info = m_manager->FindPluginInfo(nPluginId);
    if (!widget || !info)
        return;
    widget->setWindowTitle(info->name);
    widget->setWindowIcon(PluginIcon(info->name));
    widget->setMinimumSize(1200, 600);
    widget->setBaseSize(1200, 600);
}

bool PluginWidgetManager::EmitShowFeaturesSignal(int nPluginId, QWidget *widget)
{
    // The result tells whether the query succeeded, not whether ShowNewFeature was emitted: a
    // successful query with show false returns true and sends no signal.
    bool show = false;
    if (!m_manager->HasNewFeatures(nPluginId, show))
        return false;
    if (show)
        emit ShowNewFeature(nPluginId, widget);
    return true;
}

void PluginWidgetManager::OnPluginRefresh(int nPluginId)
{
    // The new page is null when GetPluginWidget refuses; receivers of loadingFinished must expect
    // that.
    emit loadingFinished(nPluginId, GetPluginWidget(nPluginId));
}

void PluginWidgetManager::OnNativePluginReady(int nPluginId)
{
    QWidget *widget = CreatePluginWidget(nPluginId);
    if (!widget)
        return;
    SetWidgetStyle(widget, nPluginId);
    emit loadingFinished(nPluginId, widget);
    // Comes after loadingFinished, so a directly connected receiver has dealt with the widget
    // before it hears of new features.
    EmitShowFeaturesSignal(nPluginId, widget);
}

void PluginWidgetManager::OnNativePluginFailed(int nPluginId)
{
    auto *page = new LoadingFailedPage(PluginManager::LoadFailedCode);
    page->SetPluginId(nPluginId);
    connect(page, &LoadingFailedPage::refresh, this, &PluginWidgetManager::OnPluginRefresh);
    SetWidgetStyle(page, nPluginId);
    emit loadingFinished(nPluginId, page);
}

} // namespace Plugin
} // namespace Zentrova
