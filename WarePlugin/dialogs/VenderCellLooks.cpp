/*
 * Builds a combo box style sheet for a given pixel height and a changed copy of a cell's style
 * option, leaving the caller's option as it was.
 */
#include "WarePlugin/dialogs/VenderCellLooks.h"

namespace Zentrova {
namespace ware {

QString VenderComboStyleSheet(int height)
{
    // One arg call fills all three %1 marks.
    return QStringLiteral("QComboBox{height:%1px;} QComboBox::drop-down:hover{background-image: "
                          "url();background-color:#CCCCFF;height:%1px;} QComboBox::drop-down:pressed{"
                          "background-image: url();background-color:#99CCFF;height:%1px;}")
        .arg(height);
}

QStyleOptionViewItem CentredCellOption(const QStyleOptionViewItem &option)
{
    QStyleOptionViewItem centred(option);
    centred.displayAlignment = Qt::AlignCenter;
    centred.state &= ~QStyle::State_HasFocus;
    return centred;
}

} // namespace ware
} // namespace Zentrova
