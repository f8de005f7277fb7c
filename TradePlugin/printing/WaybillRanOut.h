#pragma once

#include <QString>

namespace Zentrova {
namespace trade {

// Whether a waybill number a run along a template's script has reached is
// none at all: empty, or blanks only, which is what a script may answer once
// its numbers run out. Every run that numbers orders judges by this one rule.
bool WaybillRanOut(const QString &number);

} // namespace trade
} // namespace Zentrova
