#pragma once

#include <QString>

namespace Zentrova {
namespace network {
namespace request {

// The JSON text of single values, shared by the object and array writers.
QString JsonStringText(const QString &value);
QString JsonNumberText(double value);
QString JsonBoolText(bool value);

} // namespace request
} // namespace network
} // namespace Zentrova
