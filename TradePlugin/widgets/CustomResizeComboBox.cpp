/*
 * Emits sizeChange before QComboBox handles the resize; width() and height() already give the new
 * size then.
 */
#include "TradePlugin/widgets/CustomResizeComboBox.h"

namespace Zentrova {
namespace trade {

CustomResizeComboBox::CustomResizeComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

void CustomResizeComboBox::resizeEvent(QResizeEvent *event)
{
    emit sizeChange();
    QComboBox::resizeEvent(event);
}

} // namespace trade
} // namespace Zentrova
