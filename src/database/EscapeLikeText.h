#pragma once

#include <QString>

namespace Zentrova {
namespace database {

// Merchant text for a bound LIKE pattern whose escape character is '/': the
// wildcards and the escape character itself match only themselves. Quotes
// stay as they are, since a bound value is never read as SQL.
QString EscapeLikeText(const QString &text);
// The escaped text between two "%": found anywhere in a column.
QString LikeContainsPattern(const QString &text);

} // namespace database
} // namespace Zentrova
