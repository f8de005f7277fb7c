/*
 * Creates a label owned by parent and sets the object name it is found by.
 */
#include "TradePlugin/widgets/NamedLabel.h"

#include <QLabel>

namespace Zentrova {
namespace trade {

QLabel *NamedLabel(const QString &text, const QString &name, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    return label;
}

} // namespace trade
} // namespace Zentrova
