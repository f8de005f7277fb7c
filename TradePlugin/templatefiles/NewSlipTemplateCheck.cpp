/*
 * Tests the fields in order and returns the first refusal, so a verdict carries one message; a
 * default verdict means the input passed.
 */
#include "TradePlugin/templatefiles/NewSlipTemplateCheck.h"

#include "TradePlugin/core/InvoiceTemplateStore.h"

namespace Zentrova {
namespace trade {

QStringList NewSlipTemplateCheck::TakenNames()
{
    QStringList names;
    InvoiceTemplateStore::Instance()->GetTemplateNames(names);
    return names
           + QStringList{QStringLiteral("A4"), QStringLiteral("A5"), tr("三联单"), QStringLiteral("."),
                         QStringLiteral("..")};
}

TemplateFormVerdict NewSlipTemplateCheck::ValidateInput(const QString &name, const QString &width,
                                                        const QString &height, bool sizeOnly)
{
    // With sizeOnly both name checks are skipped, since a stored template's own name would count
    // as taken.
    if (!sizeOnly && name.trimmed().isEmpty())
        return FormRefusal(tr("模板名称不能为空！"), TemplateFormVerdict::NameField);
    // Compared trimmed: " A4 " becomes "A4", which TakenNames adds, and is refused.
    if (!sizeOnly && TakenNames().contains(name.trimmed()))
        return FormRefusal(tr("模板名称已经存在！"), TemplateFormVerdict::NameField);
    // One message and the width field serve both sizes, even if only the height is empty.
    if (width.trimmed().isEmpty() || height.trimmed().isEmpty())
        return FormRefusal(tr("出库单的宽度和高度不能为空！"), TemplateFormVerdict::WidthField);
    return TemplateFormVerdict();
}

} // namespace trade
} // namespace Zentrova
