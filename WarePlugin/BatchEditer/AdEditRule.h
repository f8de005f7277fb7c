#pragma once

#include "WarePlugin/BatchEditer/MarketplaceLinkCheck.h"

#include <QString>

namespace Zentrova {
namespace ware {

// What the advertising-words page's controls hold (the packing-list and
// after-sales pages are the same page): the active mode and every text.
struct AdEditInput
{
    enum Mode { NoMode, NewContent, Decorate, Replace };

    Mode mode = NewContent;
    QString newContent;
    QString prefix;
    QString suffix;
    QString key;
    QString newKey;
};

// The new short text of an item under the active mode, texts as typed except
// the new content, which is trimmed; a result over the length limit keeps the old text.
class AdEditRule
{
public:
    AdEditRule(int maxLength, const QString &marketplaceDomain);

    QString Apply(const AdEditInput &input, const QString &oldText) const;
    // Links are checked in every text that can be added, whatever the mode.
    bool Check(const AdEditInput &input, QString &errorMsg) const;

private:
    QString Compute(const AdEditInput &input, const QString &oldText) const;

    int m_maxLength;
    MarketplaceLinkCheck m_links;
};

} // namespace ware
} // namespace Zentrova
