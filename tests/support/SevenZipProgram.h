#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace test {

// Runs the 7z program of p7zip-full, our independent reader of archives, in
// a UTF-8 locale so that it lists Chinese names as they are; its exit code,
// and its standard output in output.
int Run7z(const QStringList &arguments, QString *output = nullptr);

} // namespace test
} // namespace Zentrova
