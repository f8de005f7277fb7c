#pragma once

#include <QString>

namespace Zentrova {
namespace excel {

// One BIFF8 text, its characters widened once as it is read, so that every
// cell naming it, and every text a reader makes of such a cell, shares one
// string. isWide tells whether any part of it was stored as two-byte
// characters; otherwise all of them are Latin-1.
struct BiffString
{
    QString text;
    bool isWide = false;
};

} // namespace excel
} // namespace Zentrova
