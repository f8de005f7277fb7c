#pragma once

#include <QByteArray>
#include <QString>

namespace Zentrova {
namespace excel {

// One BIFF8 text: kept as its one-byte characters (Latin-1) while every
// part of it was stored compressed, as UTF-16 once any part was not.
struct BiffString
{
    QByteArray narrow;
    QString wide;
    bool isWide = false;
};

} // namespace excel
} // namespace Zentrova
