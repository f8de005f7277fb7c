#pragma once

#include "TradePlugin/templatefiles/TemplateFormRules.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace trade {

// What the new-slip-template dialog checks before it hands its input back:
// a name not yet taken (unless only the size is edited) and both sizes.
class NewSlipTemplateCheck
{
    Q_DECLARE_TR_FUNCTIONS(NewSlipTemplateCheck)

public:
    // The store's slip templates, the print dialog's own papers, and "." and
    // "..", which would name the slip folder itself or its parent.
    static QStringList TakenNames();
    static TemplateFormVerdict ValidateInput(const QString &name, const QString &width, const QString &height,
                                             bool sizeOnly);
};

} // namespace trade
} // namespace Zentrova
