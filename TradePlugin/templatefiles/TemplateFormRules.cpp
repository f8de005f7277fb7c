/*
 * Builds failed form verdicts and supplies the regular expressions that limit template names and
 * sizes.
 */
#include "TradePlugin/templatefiles/TemplateFormRules.h"

namespace Zentrova {
namespace trade {

TemplateFormVerdict FormRefusal(const QString &message, TemplateFormVerdict::Field focus, bool error)
{
    TemplateFormVerdict verdict;
    verdict.passed = false;
    verdict.message = message;
    verdict.error = error;
    verdict.focus = focus;
    return verdict;
}

QString TemplateNamePattern()
{
    return QStringLiteral("^[^\\/\\\\<>\\*\\?\\:\"\\|]{1,20}");
}

QString WaybillSizePattern()
{
    return QStringLiteral("^[1-9]{1}[0-9]{0,2}\\.[0-9]{1}$");
}

// The dot is optional but the digit after it is not: 12 and 95.5 match, a lone 5 does not.
QString SlipSizePattern()
{
    return QStringLiteral("^[1-9]{1}\\d{0,2}\\.{0,1}\\d{1}$");
}

} // namespace trade
} // namespace Zentrova
