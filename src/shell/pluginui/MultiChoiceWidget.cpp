/*
 * Builds a panel with one button per plug-in record and turns a click into a start signal with the
 * plug-in's id and the button's rectangle. The caller fills the new panel through AddChoices, and
 * each button's chose signal arrives in OnButtonClicked. Losing the focus closes the panel, which
 * also deletes it.
 */
#include "shell/pluginui/MultiChoiceWidget.h"

#include "shell/pluginui/MultiChoiceButton.h"

#include <QVBoxLayout>

namespace Zentrova {
namespace Plugin {

MultiChoiceWidget::MultiChoiceWidget(QWidget *parent)
    : QWidget(parent)
{
    SetupUi();
    setFocus();
}

// Not window-modal: under Qt 5 a modal child blocks the input of its own
// top-level window, the panel's buttons included. Each opening makes a new
// panel, so a closed one goes.
void MultiChoiceWidget::SetupUi()
{
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("MultiChoiceWidget"));
    setWindowTitle(QStringLiteral("MultiChoiceWidget"));
    resize(182, 172);
    setFocusPolicy(Qt::ClickFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    BtnWidget = new QWidget(this);
    BtnWidget->setObjectName(QStringLiteral("BtnWidget"));
    verticalLayout->addWidget(BtnWidget);
    verticalLayout_2 = new QVBoxLayout(BtnWidget);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(0);
    verticalLayout_2->setContentsMargins(7, 0, 0, 0);
}

void MultiChoiceWidget::AddChoices(const QList<core::plugin::PluginInfo *> &records)
{
    for (const core::plugin::PluginInfo *record : records) {
        auto *button = new MultiChoiceButton(*record, BtnWidget);
        verticalLayout_2->addWidget(button);
        connect(button, &MultiChoiceButton::chose, this, &MultiChoiceWidget::OnButtonClicked);
    }
    // Shrinks or grows the panel to its buttons, in place of the size set in SetupUi.
    adjustSize();
}

void MultiChoiceWidget::OnButtonClicked(int nId)
{
    // The rectangle comes from the signal's sender, so a direct call of this slot emits nothing.
    auto *button = qobject_cast<QWidget *>(sender());
    if (!button)
        return;
    // The geometry is relative to BtnWidget, which the margin-free layout puts at the panel's
    // origin, so one mapping is enough: with the panel at (100, 50), a button at (7, 0) is
    // reported at (107, 50).
    const QRect geometry = button->geometry();
    emit start(nId, QRect(mapToParent(geometry.topLeft()), mapToParent(geometry.bottomRight())));
}

void MultiChoiceWidget::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    close();
}

} // namespace Plugin
} // namespace Zentrova
