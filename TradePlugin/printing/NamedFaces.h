#pragma once

#include <QByteArray>
#include <QRawFont>
#include <QString>

namespace Zentrova {
namespace trade {

// The installed face a PDF names by its PostScript name (a font's
// /BaseFont), as its text maps are mended from the face they were made of.
class NamedFaces
{
public:
    // One of the print families' faces, else the face of that family and
    // style (as a font subset's name table gives them) when it bears the
    // name; invalid when none does.
    static QRawFont Find(const QByteArray &postScriptName, const QString &family = QString(),
                         const QString &style = QString());
    // The name from the face's name table; empty when it has none.
    static QByteArray PostScriptName(const QRawFont &font);
};

} // namespace trade
} // namespace Zentrova
