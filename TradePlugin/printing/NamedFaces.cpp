/*
 * Finds an installed face by reading the PostScript name out of each candidate's own name table
 * and comparing it with the one wanted. Find builds the candidates as QFont requests and
 * PostScriptName parses the raw table through Word.
 */
#include "TradePlugin/printing/NamedFaces.h"

#include "TradePlugin/printing/PrintFonts.h"

#include <QFont>
#include <QList>

namespace Zentrova {
namespace trade {

namespace {

const int kPostScriptNameId = 6;

// Reads a big-endian 16-bit number, or -1 outside the table. An empty table thus gives a count of
// -1 and the search loop does not run.
int Word(const QByteArray &table, int at)
{
    if (at < 0 || at + 2 > table.size())
        return -1;
    return (uchar(table.at(at)) << 8) | uchar(table.at(at + 1));
}

QList<QFont> PrintFaces()
{
    QList<QFont> faces;
    for (const QString &family : PrintFonts::SansFamilies() + PrintFonts::SerifFamilies()) {
        for (const bool bold : {false, true}) {
            QFont font(family);
            font.setBold(bold);
            faces << font;
        }
    }
    return faces;
}

} // namespace

// A PostScript name is ASCII, stored as bytes or as UTF-16BE.
QByteArray NamedFaces::PostScriptName(const QRawFont &font)
{
    const QByteArray table = font.fontTable("name");
    const int count = Word(table, 2);
    const int strings = Word(table, 4);
    for (int i = 0; i < count; ++i) {
        // A 6-byte header is followed by 12-byte records, so the third record starts at byte 30.
        const int record = 6 + 12 * i;
        if (Word(table, record + 6) != kPostScriptNameId)
            continue;
        const QByteArray text = table.mid(strings + Word(table, record + 10), Word(table, record + 8));
        if (Word(table, record) == 1)
            return text;
        QByteArray name;
        // For ASCII the high byte of each UTF-16BE pair is zero, so the odd bytes alone spell the
        // name: 00 41 00 72 gives "Ar".
        for (int j = 1; j < text.size(); j += 2)
            name += text.at(j);
        return name;
    }
    return QByteArray();
}

QRawFont NamedFaces::Find(const QByteArray &postScriptName, const QString &family, const QString &style)
{
    QList<QFont> faces = PrintFaces();
    if (!family.isEmpty()) {
        QFont named(family);
        named.setStyleName(style);
        faces << named;
    }
    // Qt substitutes another face when a family is not installed, so the loaded face's own name
    // decides, not the family asked for.
    for (const QFont &font : qAsConst(faces)) {
        const QRawFont raw = QRawFont::fromFont(font);
        if (PostScriptName(raw) == postScriptName)
            return raw;
    }
    return QRawFont();
}

} // namespace trade
} // namespace Zentrova
