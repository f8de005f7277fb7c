#pragma once

#include <QString>

namespace Zentrova {
namespace ware {

// What the title page's controls hold: each option with its texts.
struct TitleEditInput
{
    bool prefixOn = false;
    QString prefix;
    bool suffixOn = false;
    QString suffix;
    bool keyOn = false;
    QString key;
    QString newKey;
};

// The new goods title: the chosen options apply in turn (prefix, suffix, then
// the key replacement over all of it), each text trimmed.
class TitleEditRule
{
public:
    static constexpr int kMaxLength = 45;

    // The old title again when the result would be longer than kMaxLength.
    static QString Apply(const TitleEditInput &input, const QString &oldTitle);
    static bool Check(const TitleEditInput &input, QString &errorMsg);
    // A title as the merchant typed it: refused when longer than kMaxLength.
    static bool CheckTitle(const QString &title, QString &errorMsg);
};

} // namespace ware
} // namespace Zentrova
