#include "TradePlugin/core/EscapeJsonText.h"

#include <utility>

namespace Zentrova {
namespace trade {

QString &EscapeJsonText(QString &text)
{
    static const std::pair<QChar, const char *> kEscapes[] = {
        {QLatin1Char('\\'), "\\\\"}, {QLatin1Char('"'), "\\\""}, {QLatin1Char('/'), "\\/"},
        {QChar(0x08), "\\b"},        {QChar(0x0c), "\\f"},       {QChar(0x0d), "\\r"},
        {QChar(0x0a), "\\n"},        {QChar(0x09), "\\t"}};
    for (const auto &escape : kEscapes)
        text.replace(escape.first, QLatin1String(escape.second));
    return text;
}

} // namespace trade
} // namespace Zentrova
