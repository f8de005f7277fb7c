/*
 * Gives outer a scroll area and returns the content widget, which the area owns and the caller can
 * fill.
 */
#include "TradePlugin/widgets/ScrolledContents.h"

#include <QBoxLayout>
#include <QScrollArea>

namespace Zentrova {
namespace trade {

QWidget *AddScrolledContents(QWidget *owner, QBoxLayout *outer)
{
    outer->setContentsMargins(0, 0, 0, 0);
    auto *scroll = new QScrollArea(owner);
    scroll->setObjectName(QStringLiteral("scrollArea"));
    // Without this the contents would not follow the area's size.
    scroll->setWidgetResizable(true);
    auto *contents = new QWidget(scroll);
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    scroll->setWidget(contents);
    outer->addWidget(scroll);
    return contents;
}

} // namespace trade
} // namespace Zentrova
