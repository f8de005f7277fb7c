#pragma once

#include <QFrame>
#include <QVariant>

namespace Zentrova {
namespace core {
namespace plugin {

// The base of a native plug-in's main widget. The shell connects its pushed
// plug-in messages to OnGetNotifyMessage; a plug-in that wants them overrides
// HandleNotifyMessage, the others ignore them.
class PluginWidgetBase : public QFrame
{
    Q_OBJECT

public:
    explicit PluginWidgetBase(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

public slots:
    void OnGetNotifyMessage(QVariant nMsg);

protected:
    virtual void HandleNotifyMessage(QVariant message);
};

} // namespace plugin
} // namespace core
} // namespace Zentrova
