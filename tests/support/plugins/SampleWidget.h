#pragma once

#include "common/core/plugin/PLUGIN_USER_INFO.h"
#include "common/core/ui/PluginWidgetBase.h"

class QLabel;

namespace Zentrova {
namespace test {

// The sample plug-in's main widget. It shows the user record it was made
// with (the secrets only by their length) and the last pushed message; tests
// read the whole record from its properties, named after the fields.
class SampleWidget : public core::plugin::PluginWidgetBase
{
    Q_OBJECT

public:
    explicit SampleWidget(const core::plugin::PLUGIN_USER_INFO &info, QWidget *parent = nullptr);

protected:
    void HandleNotifyMessage(QVariant message) override;

private:
    void KeepRecord(const core::plugin::PLUGIN_USER_INFO &info);
    static QString DescribeRecord(const core::plugin::PLUGIN_USER_INFO &info);

    QLabel *m_message;
};

} // namespace test
} // namespace Zentrova
