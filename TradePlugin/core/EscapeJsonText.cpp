/*
 * Replaces the caller's string with its escaped form and returns that same reference, so calls can
 * be nested.
 */
#include "TradePlugin/core/EscapeJsonText.h"

#include "common/network/request/JsonText.h"

namespace Zentrova {
namespace trade {

QString &EscapeJsonText(QString &text)
{
    text = network::request::JsonEscapedWithSlashes(text);
    return text;
}

} // namespace trade
} // namespace Zentrova
