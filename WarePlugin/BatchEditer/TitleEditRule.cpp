/*
 * Builds a new title from the enabled options and checks both the options and a typed title. Apply
 * falls back to the old title without a message, while Check and CheckTitle fill errorMsg.
 */
#include "WarePlugin/BatchEditer/TitleEditRule.h"

#include <QCoreApplication>

namespace Zentrova {
namespace ware {

namespace {

QString TitleText(const char *text)
{
    return QCoreApplication::translate("TitleBatchEditPage", text);
}

} // namespace

QString TitleEditRule::Apply(const TitleEditInput &input, const QString &oldTitle)
{
    QString title = oldTitle;
    if (input.prefixOn)
        title.prepend(input.prefix.trimmed());
    if (input.suffixOn)
        title.append(input.suffix.trimmed());
    // The replacement runs last, so it also changes matches inside the prefix and suffix just
    // added, or across their joins.
    const QString key = input.key.trimmed();
    // An empty key is refused by Check; replacing it would insert everywhere.
    if (input.keyOn && !key.isEmpty())
        title.replace(key, input.newKey.trimmed(), Qt::CaseSensitive);
    // An overlong result drops the whole edit instead of being cut: 44 characters plus a
    // 2-character prefix make 46, over 45.
    return title.length() > kMaxLength ? oldTitle : title;
}

bool TitleEditRule::Check(const TitleEditInput &input, QString &errorMsg)
{
    if (input.prefixOn && input.prefix.trimmed().isEmpty())
        errorMsg = TitleText("提示：请输入前缀！");
    else if (input.suffixOn && input.suffix.trimmed().isEmpty())
        errorMsg = TitleText("提示：请输入后缀！");
    else if (input.keyOn && input.key.trimmed().isEmpty())
        errorMsg = TitleText("提示：请输入关键字！");
    else
        return true;
    return false;
}

bool TitleEditRule::CheckTitle(const QString &title, QString &errorMsg)
{
    if (title.length() <= kMaxLength)
        return true;
    // The number is filled in after translation, so the lookup uses the fixed source text.
    errorMsg = TitleText("提示：商品名称不能超过%1个字！").arg(kMaxLength);
    return false;
}

} // namespace ware
} // namespace Zentrova
