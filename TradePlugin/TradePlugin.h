#pragma once

#include "common/core/plugin/Plugin.h"

#include <QObject>

namespace Zentrova {
namespace trade {

// The order plug-in's root object, which the shell loads by its interface id;
// its metadata states the version (Trade.json, made by zv_add_plugin).
class TradePlugin : public QObject, public core::plugin::Plugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "Zentrova.plugin.interface/1.0" FILE "Trade.json")
    Q_INTERFACES(Zentrova::core::plugin::Plugin)

public:
    explicit TradePlugin(QObject *parent = nullptr);

    // Keeps all but the uid, which the plug-in takes from Hubnest.
    void SetUserInfo(const core::plugin::PLUGIN_USER_INFO &info) override;
    // Readies the order database for the shop first; a database that could
    // not be readied is logged and the widget is made all the same.
    QWidget *CreateWidget() override;
};

} // namespace trade
} // namespace Zentrova
