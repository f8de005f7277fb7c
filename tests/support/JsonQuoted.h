#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace test {

// A text as a JSON string literal, for the fake servers' hand-written replies.
QByteArray JsonQuoted(const QString &text);

} // namespace test
} // namespace Zentrova
