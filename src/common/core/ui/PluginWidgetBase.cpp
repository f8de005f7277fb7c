/*
 * Passes what reaches the public slot on to a virtual handler, whose default here drops the
 * message.
 */
#include "common/core/ui/PluginWidgetBase.h"

namespace Zentrova {
namespace core {
namespace plugin {

PluginWidgetBase::PluginWidgetBase(QWidget *parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
{
}

void PluginWidgetBase::OnGetNotifyMessage(QVariant nMsg)
{
    HandleNotifyMessage(nMsg);
}

void PluginWidgetBase::HandleNotifyMessage(QVariant)
{
}

} // namespace plugin
} // namespace core
} // namespace Zentrova
