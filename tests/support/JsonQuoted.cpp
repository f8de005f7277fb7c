/*
 * Leaves quoting and escaping to the program's own JsonStringText and encodes as UTF-8.
 */
#include "support/JsonQuoted.h"

#include "common/network/request/JsonScalarText.h"

namespace Zentrova {
namespace test {

QByteArray JsonQuoted(const QString &text)
{
    return network::request::JsonStringText(text).toUtf8();
}

} // namespace test
} // namespace Zentrova
