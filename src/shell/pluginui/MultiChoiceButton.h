#pragma once

#include "common/core/plugin/PluginInfo.h"

#include <QPushButton>

namespace Zentrova {
namespace Plugin {

// One subscribed plug-in in the tool bar's choice panel: its icon and name.
class MultiChoiceButton : public QPushButton
{
    Q_OBJECT

public:
    explicit MultiChoiceButton(const core::plugin::PluginInfo &record, QWidget *parent = nullptr);

    int GetPluginId() const;

signals:
    void chose(int nId);

public slots:
    void OnClicked();

private:
    int m_nPluginId = 0;
};

} // namespace Plugin
} // namespace Zentrova
