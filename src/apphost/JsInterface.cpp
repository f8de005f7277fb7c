#include "apphost/JsInterface.h"

namespace Zentrova {
namespace Plugin {

JsInterface::JsInterface(QWebPage *page)
    : m_page(page)
{
}

void JsInterface::SetResult(const QString &result)
{
    m_result = result;
}

// The signal's receiver runs the whole exchange with the shell before it
// returns, so the result is in place when it is read here.
QVariant JsInterface::tzCallCmd(const QString &sCmd)
{
    m_result.clear();
    emit tzCallCmdSignal(sCmd);
    return QVariant(m_result);
}

} // namespace Plugin
} // namespace Zentrova
