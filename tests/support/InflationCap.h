#pragma once

#include <QString>

namespace Zentrova {
namespace test {

// Points the program at appDir and caps inflated replies there at mebibytes
// ([http] maxinflatedmib of its network.ini): a test of hostile replies then
// needs seconds, not the minute that the default cap costs on a busy machine.
bool UseInflationCap(const QString &appDir, int mebibytes);

} // namespace test
} // namespace Zentrova
