#include "shell/pluginui/MultiChoiceButton.h"

#include "shell/plugin/PluginManager.h"

#include <QIcon>
#include <QPixmap>

namespace Zentrova {
namespace Plugin {

MultiChoiceButton::MultiChoiceButton(const core::plugin::PluginInfo &record, QWidget *parent)
    : QPushButton(parent)
    , m_nPluginId(record.id)
{
    setMouseTracking(true);
    // The panel keeps the focus: a button taking it on the press would close
    // the panel before the release could make the click.
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    QString refusal;
    setIcon(QIcon(QPixmap::fromImage(PluginManager::LoadPluginIcon(record.name, &refusal))));
    setToolTip(refusal);
    setIconSize(QSize(20, 20));
    setText(record.name);
    connect(this, &QPushButton::clicked, this, &MultiChoiceButton::OnClicked);
}

int MultiChoiceButton::GetPluginId() const
{
    return m_nPluginId;
}

void MultiChoiceButton::OnClicked()
{
    emit chose(m_nPluginId);
}

} // namespace Plugin
} // namespace Zentrova
