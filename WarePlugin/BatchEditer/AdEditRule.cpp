/*
 * Works out an item's new text from the page's inputs and judges whether those inputs are
 * acceptable. Apply computes a text by the active mode, then applies the length limit; Check
 * refuses missing input and links that fail the marketplace test. Apply does not call Check, so a
 * caller that wants the refusals runs Check first.
 */
#include "WarePlugin/BatchEditer/AdEditRule.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

namespace {

QString AdText(const char *text)
{
    return QCoreApplication::translate("AdBatchEditPage", text);
}

} // namespace

AdEditRule::AdEditRule(int maxLength, const QString &marketplaceDomain)
    : m_maxLength(maxLength)
    , m_links(marketplaceDomain)
{
}

QString AdEditRule::Apply(const AdEditInput &input, const QString &oldText) const
{
    const QString text = Compute(input, oldText);
    // With a limit of 10, a result of 10 characters is used and one of 11 gives the old text back
    // uncut.
    return text.length() > m_maxLength ? oldText : text;
}

QString AdEditRule::Compute(const AdEditInput &input, const QString &oldText) const
{
    switch (input.mode) {
    case AdEditInput::NewContent:
        return input.newContent.trimmed();
    case AdEditInput::Decorate:
        return input.prefix + oldText + input.suffix;
    case AdEditInput::Replace:
        // An empty key is refused by Check; replacing it would insert everywhere.
        return input.key.isEmpty() ? oldText : QString(oldText).replace(input.key, input.newKey, Qt::CaseSensitive);
    case AdEditInput::NoMode:
        break;
    }
    return oldText;
}

bool AdEditRule::Check(const AdEditInput &input, QString &errorMsg) const
{
    // Blanks alone do not count as a prefix or suffix, but blanks around real text are kept when
    // it is added.
    if (input.mode == AdEditInput::Decorate && input.prefix.trimmed().isEmpty() && input.suffix.trimmed().isEmpty()) {
        errorMsg = AdText("提示：请输入前缀或者后缀！");
        return false;
    }
    if (input.mode == AdEditInput::Replace && input.key.isEmpty()) {
        errorMsg = AdText("提示：请输入关键字！");
        return false;
    }
    for (const QString *text : {&input.prefix, &input.suffix, &input.newContent, &input.newKey}) {
        if (!m_links.Passes(*text)) {
            errorMsg = AdText("提示：包含非岚港链接！");
            return false;
        }
    }
    return true;
}

} // namespace ware
} // namespace Zentrova
