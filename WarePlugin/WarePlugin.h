#pragma once

#include "common/core/plugin/Plugin.h"

#include <QObject>

namespace Zentrova {
namespace ware {

// The goods plug-in's root object, which the shell loads by its interface id;
// its metadata states the version (Ware.json, made by zv_add_plugin).
class WarePlugin : public QObject, public core::plugin::Plugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Zentrova.plugin.interface/1.0" FILE "Ware.json")
    Q_INTERFACES(Zentrova::core::plugin::Plugin)

public:
    explicit WarePlugin(QObject *parent = nullptr);

    // Keeps all but the uid, which the plug-in takes from Hubnest.
    void SetUserInfo(const core::plugin::PLUGIN_USER_INFO &info) override;
    // Checks both databases first; a failed check is logged and the widget
    // is made all the same.
    QWidget *CreateWidget() override;
};

} // namespace ware
} // namespace Zentrova
