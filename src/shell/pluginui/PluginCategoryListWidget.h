#pragma once

#include "shell/pluginui/ReminderListWidget.h"

namespace Zentrova {
namespace Plugin {

// The plug-in centre's category list: a badge on each category with unread
// new-plug-in messages; choosing a category marks them read.
class PluginCategoryListWidget : public ReminderListWidget
{
    Q_OBJECT

public:
    explicit PluginCategoryListWidget(QWidget *parent = nullptr);

public slots:
    void OnNewPluginMsgRead(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace Plugin
} // namespace Zentrova
