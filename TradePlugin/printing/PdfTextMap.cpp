/*
 * Reads a PDF as raw bytes through its cross-reference table, corrects the glyph names in its
 * fonts' text maps and writes the table anew for the objects that moved. Mend on a path loads the
 * file and hands its bytes to the other Mend, which lists the fonts that have a map and parses
 * each map into a CidMap. Offsets gathered on the way all refer to the original bytes, so
 * replacements are only collected at first and applied in one pass at the end. A structure the
 * parsing does not recognise ends the run with false and the bytes untouched.
 */
#include "TradePlugin/printing/PdfTextMap.h"

#include "TradePlugin/printing/AstralGlyphs.h"
#include "TradePlugin/printing/GlyphIdeographs.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QVector>
#include <QtEndian>

#include <algorithm>

namespace Zentrova {
namespace trade {

namespace {

// A glyph's text by its CID.
using CidMap = QMap<uint, QString>;

// What Qt writes: a classic cross-reference table of 20-byte entries.
struct Xref
{
    qint64 at = -1;
    QVector<QByteArray> entries;
    qint64 trailer = -1;

    // An entry reads "0000001234 00000 n" plus two bytes of line end: ten digits of offset, five
    // of generation and the type at position 17. A free entry, a short one or a number outside the
    // table gives -1, which callers take for no object.
    qint64 Offset(int object) const
    {
        const QByteArray entry = entries.value(object);
        return entry.size() == 20 && entry.at(17) == 'n' ? entry.left(10).toLongLong() : -1;
    }
};

struct Replacement
{
    qint64 at;
    qint64 length;
    QByteArray bytes;

    bool operator<(const Replacement &other) const { return at < other.at; }
};

struct FontMap
{
    QByteArray face;
    int toUnicode;
    int descendant;
};

// How far into an object its dictionary is looked for. One that shows neither "stream" nor
// "endobj" within this many bytes counts as empty.
const int kHeadLimit = 4096;
// A print face's subset is far smaller; a larger one is not read.
const int kFontFileLimit = 64 << 20;
const int kEntriesPerSection = 100;

bool ReadXref(const QByteArray &pdf, Xref &xref)
{
    static const QRegularExpression start(QStringLiteral("startxref\\s+(\\d+)"));
    static const QRegularExpression head(QStringLiteral("^xref\\s*\\n0 (\\d+)\\s*\\n"));
    const QRegularExpressionMatch at = start.match(QString::fromLatin1(pdf.mid(pdf.lastIndexOf("startxref"))));
    xref.at = at.hasMatch() ? at.captured(1).toLongLong() : -1;
    const QRegularExpressionMatch table = head.match(QString::fromLatin1(pdf.mid(xref.at, 64)));
    if (xref.at < 0 || !table.hasMatch())
        return false;
    const qint64 first = xref.at + table.capturedLength();
    const int count = table.captured(1).toInt();
    for (int i = 0; i < count; ++i)
        xref.entries << pdf.mid(first + 20 * i, 20);
    xref.trailer = first + 20 * count;
    // Holds only when each entry really takes 20 bytes: with 12 entries the trailer has to start
    // 240 bytes after the first.
    return pdf.mid(xref.trailer, 7) == "trailer";
}

// The dictionary of an object, up to its stream or its end.
QByteArray Head(const QByteArray &pdf, qint64 at)
{
    const QByteArray head = at < 0 ? QByteArray() : pdf.mid(at, kHeadLimit);
    const int stream = head.indexOf("stream");
    const int end = head.indexOf("endobj");
    // FontFile counts on this cut, as the head's size leads exactly to the word "stream". With
    // neither word found, end is -1 and the result is empty.
    return head.left(stream >= 0 && (end < 0 || stream < end) ? stream : end);
}

QList<FontMap> FontMaps(const QByteArray &pdf, const Xref &xref)
{
    static const QRegularExpression face(QStringLiteral("/BaseFont\\s*/([^\\s/<>\\[\\]()]+)"));
    static const QRegularExpression map(QStringLiteral("/ToUnicode\\s+(\\d+)\\s+0\\s+R"));
    static const QRegularExpression descendant(QStringLiteral("/DescendantFonts\\s*\\[\\s*(\\d+)\\s+0\\s+R"));
    QList<FontMap> fonts;
    for (int object = 1; object < xref.entries.size(); ++object) {
        // Most objects are pages and their contents: a plain search passes them over.
        const QByteArray bytes = Head(pdf, xref.Offset(object));
        if (!bytes.contains("/ToUnicode"))
            continue;
        const QString head = QString::fromLatin1(bytes);
        const QRegularExpressionMatch name = face.match(head);
        const QRegularExpressionMatch toUnicode = map.match(head);
        if (name.hasMatch() && toUnicode.hasMatch())
            fonts.append({name.captured(1).toLatin1(), toUnicode.captured(1).toInt(),
                          descendant.match(head).captured(1).toInt()});
    }
    return fonts;
}

// The object an entry of a dictionary refers to ("/Key 12 0 R"); 0 for none.
int Reference(const QByteArray &head, const QString &key)
{
    const QRegularExpression entry(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(key));
    return entry.match(QString::fromLatin1(head)).captured(1).toInt();
}

// An entry's number, written in place or as an object of its own.
qint64 Number(const QByteArray &pdf, const Xref &xref, const QByteArray &head, const QString &key)
{
    static const QRegularExpression object(QStringLiteral("^\\d+ 0 obj\\s*(\\d+)"));
    // A reference is tried first, because "/Length 12 0 R" would otherwise be read as the number
    // 12. The blank required after the key keeps "/Length1" from answering for "/Length".
    const int referred = Reference(head, key);
    if (referred > 0)
        return object.match(QString::fromLatin1(Head(pdf, xref.Offset(referred)))).captured(1).toLongLong();
    const QRegularExpression entry(QStringLiteral("/%1\\s+(\\d+)").arg(key));
    return entry.match(QString::fromLatin1(head)).captured(1).toLongLong();
}

// The decoded data of a font file stream as Qt writes it: plain, or
// deflated with its decoded length beside.
QByteArray FontFile(const QByteArray &pdf, const Xref &xref, int object)
{
    const qint64 at = object > 0 ? xref.Offset(object) : -1;
    const QByteArray head = Head(pdf, at);
    const qint64 length = Number(pdf, xref, head, QStringLiteral("Length"));
    // Skips the six letters of "stream" and the line end after it, CR LF or a single byte; being
    // one byte off would spoil the inflating.
    qint64 start = at + head.size() + 6;
    start += pdf.mid(start, 2) == "\r\n" ? 2 : 1;
    if (at < 0 || length <= 0 || length > kFontFileLimit || start + length > pdf.size())
        return QByteArray();
    const QByteArray data = pdf.mid(start, length);
    if (!head.contains("/FlateDecode"))
        return data;
    const qint64 decoded = Number(pdf, xref, head, QStringLiteral("Length1"));
    if (decoded <= 0 || decoded > kFontFileLimit)
        return QByteArray();
    // qUncompress wants the decoded length as four big-endian bytes ahead of the zlib data: 70000
    // becomes 00 01 11 70.
    QByteArray sized(4, '\0');
    qToBigEndian(quint32(decoded), sized.data());
    return qUncompress(sized + data);
}

// The font subset a composite font embeds: its descendant's file.
QByteArray SubsetOf(const QByteArray &pdf, const Xref &xref, const FontMap &font)
{
    // Goes by reference from the descendant to its descriptor and on to the file. A missing link
    // gives an empty head, whose references are 0, so the chain ends in empty bytes rather than an
    // error.
    const QByteArray cidFont = Head(pdf, font.descendant > 0 ? xref.Offset(font.descendant) : -1);
    const int descriptor = Reference(cidFont, QStringLiteral("FontDescriptor"));
    const QByteArray head = Head(pdf, descriptor > 0 ? xref.Offset(descriptor) : -1);
    return FontFile(pdf, xref, Reference(head, QStringLiteral("FontFile2")));
}

// Big-endian code units from hex digits: "D842DFB7" gives the surrogate pair of 𠮷. A lone byte at
// the end is dropped.
QString Utf16(const QString &hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    QString text;
    for (int i = 0; i + 1 < bytes.size(); i += 2)
        text += QChar(ushort((uchar(bytes.at(i)) << 8) | uchar(bytes.at(i + 1))));
    return text;
}

QByteArray Hex(const QString &text)
{
    QByteArray hex;
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return '<' + hex + '>';
}

// One bfrange entry: CIDs first..last, each the next text, or the array's.
void ReadRange(const QRegularExpressionMatch &entry, CidMap &map)
{
    static const QRegularExpression value(QStringLiteral("<([0-9A-Fa-f]+)>"));
    const uint first = entry.captured(1).toUInt(nullptr, 16);
    // The cap keeps a range within two-byte CIDs and cid from wrapping round.
    const uint last = qMin(entry.captured(2).toUInt(nullptr, 16), 0xFFFFu);
    if (entry.capturedLength(3) > 0) {
        QString text = Utf16(entry.captured(3));
        for (uint cid = first; cid <= last && !text.isEmpty(); ++cid) {
            map.insert(cid, text);
            // Only the last unit counts up: <0005> <0007> <0041> names 5, 6 and 7 as A, B and C.
            text.back() = QChar(ushort(text.back().unicode() + 1));
        }
        return;
    }
    uint cid = first;
    QRegularExpressionMatchIterator values = value.globalMatch(entry.captured(4));
    while (values.hasNext() && cid <= last)
        map.insert(cid++, Utf16(values.next().captured(1)));
}

// The map's bfchar and bfrange sections; where they begin and end.
CidMap ReadMap(const QString &cmap, int &begin, int &end)
{
    static const QRegularExpression section(QStringLiteral("(\\d+)\\s+beginbf(char|range)(.*?)endbf\\2"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression range(
        QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(?:<([0-9A-Fa-f]+)>|\\[([^\\]]*)\\])"));
    static const QRegularExpression pair(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>"));
    CidMap map;
    begin = -1;
    QRegularExpressionMatchIterator sections = section.globalMatch(cmap);
    while (sections.hasNext()) {
        const QRegularExpressionMatch match = sections.next();
        // begin keeps the first section's start, at its count, while end moves on to the last
        // one's end. Without sections begin stays -1 and end is left as the caller set it.
        begin = begin < 0 ? match.capturedStart() : begin;
        end = match.capturedEnd();
        const bool ranges = match.captured(2) == QLatin1String("range");
        QRegularExpressionMatchIterator entries = (ranges ? range : pair).globalMatch(match.captured(3));
        while (entries.hasNext()) {
            const QRegularExpressionMatch entry = entries.next();
            if (ranges)
                ReadRange(entry, map);
            else
                map.insert(entry.captured(1).toUInt(nullptr, 16), Utf16(entry.captured(2)));
        }
    }
    return map;
}

// A radical named by the ideograph its face draws with the same glyph.
bool NameIdeographs(CidMap &map, const QByteArray &face)
{
    const QHash<ushort, ushort> shared = GlyphIdeographs::OfFace(face);
    bool changed = false;
    for (QString &text : map) {
        // Only texts of a single unit are looked up, so ligatures and surrogate pairs keep their
        // names. ⼴ (2F34) turns into 广 (5E7F) where the face shares their glyph.
        const auto ideograph = text.size() == 1 ? shared.constFind(text.at(0).unicode()) : shared.constEnd();
        if (ideograph != shared.constEnd()) {
            text = QChar(*ideograph);
            changed = true;
        }
    }
    return changed;
}

// A glyph Qt named by nothing, as it does those of characters beyond the
// BMP, named by the character its face draws with it.
bool NameAstralGlyphs(const QByteArray &pdf, const Xref &xref, const FontMap &font, CidMap &map)
{
    const QList<uint> named = map.keys();
    const QHash<uint, uint> drawn =
        AstralGlyphs::Of(SubsetOf(pdf, xref, font), font.face, QSet<uint>(named.begin(), named.end()));
    for (auto glyph = drawn.cbegin(); glyph != drawn.cend(); ++glyph)
        map.insert(glyph.key(), QString::fromUcs4(&glyph.value(), 1));
    return !drawn.isEmpty();
}

// Sections of at most a hundred entries, each keyword on a line of its own:
// a reader takes the count run into "endbfchar" for an entry.
QByteArray Sections(const CidMap &map)
{
    // Ranges are written out as single bfchar entries too, in CID order: 250 names give sections
    // of 100, 100 and 50.
    QList<QByteArray> sections;
    const QList<uint> cids = map.keys();
    for (int i = 0; i < cids.size(); i += kEntriesPerSection) {
        const QList<uint> part = cids.mid(i, kEntriesPerSection);
        QByteArray section = QByteArray::number(part.size()) + " beginbfchar\n";
        for (const uint cid : part)
            section += Hex(QString(QChar(ushort(cid)))) + ' ' + Hex(map.value(cid)) + '\n';
        sections << section + "endbfchar";
    }
    return sections.join('\n');
}

// The map object rewritten when a glyph of its face needs another name.
bool MendedObject(const QByteArray &pdf, const Xref &xref, const FontMap &font, QList<Replacement> &replacements)
{
    const int object = font.toUnicode;
    const qint64 at = xref.Offset(object);
    // Accepts a dictionary with nothing but a length, so the stream is known to be unfiltered and
    // can be read as text.
    static const QRegularExpression head(
        QStringLiteral("^(\\d+) 0 obj\\s*<<\\s*/Length (\\d+)\\s*>>\\s*stream\\r?\\n"));
    const QRegularExpressionMatch match = head.match(QString::fromLatin1(pdf.mid(at, 256)));
    if (at < 0 || !match.hasMatch() || match.captured(1).toInt() != object)
        return false;
    // Latin-1 keeps one character per byte, so positions in cmap are byte positions and the parts
    // around the sections go back unaltered.
    const QString cmap = QString::fromLatin1(pdf.mid(at + match.capturedLength(), match.captured(2).toInt()));
    const qint64 end = pdf.indexOf("endobj", at + match.capturedLength() + cmap.size());
    int begin = -1;
    int sectionsEnd = -1;
    CidMap map = ReadMap(cmap, begin, sectionsEnd);
    if (end < 0 || begin < 0)
        return false;
    const bool ideographs = NameIdeographs(map, font.face);
    // NameAstralGlyphs has to stand first: behind !ideographs it would be skipped whenever a
    // radical was renamed. True without a replacement means the map is fine as it is.
    if (!NameAstralGlyphs(pdf, xref, font, map) && !ideographs)
        return true;
    // Everything from the first section to the last gives way to the new ones. The length counts
    // the map alone, without the line break before endstream.
    const QByteArray mended = cmap.left(begin).toLatin1() + Sections(map) + cmap.mid(sectionsEnd).toLatin1();
    const QByteArray bytes = QByteArray::number(object) + " 0 obj\n<< /Length " + QByteArray::number(mended.size())
                             + " >>\nstream\n" + mended + "\nendstream\nendobj";
    replacements.append({at, end + 6 - at, bytes});
    return true;
}

// The bytes with the objects replaced and the table pointing at them anew.
QByteArray Rebuilt(const QByteArray &pdf, const Xref &xref, const QList<Replacement> &replacements)
{
    QByteArray out;
    // Maps the old end of each replaced object to how far the bytes after it have moved, summed
    // over the replacements so far. An object at 1000 that was 200 bytes long and becomes 260
    // enters 1200 with 60.
    QMap<qint64, qint64> shifts;
    qint64 copied = 0;
    for (const Replacement &replacement : replacements) {
        out += pdf.mid(copied, replacement.at - copied) + replacement.bytes;
        copied = replacement.at + replacement.length;
        shifts.insert(copied, out.size() - copied);
    }
    out += pdf.mid(copied, xref.at - copied);
    const qint64 table = out.size();
    out += "xref\n0 " + QByteArray::number(xref.entries.size()) + '\n';
    for (int object = 0; object < xref.entries.size(); ++object) {
        const qint64 offset = xref.Offset(object);
        if (offset < 0) {
            out += xref.entries.at(object);
            continue;
        }
        // The last end at or before the offset decides. With 1200 and 60 entered, an object at
        // 1200 moves to 1260, while the replaced one at 1000 lies before its own end and stays.
        auto shift = shifts.upperBound(offset);
        const qint64 moved = shift == shifts.begin() ? offset : offset + (--shift).value();
        out += QByteArray::number(moved).rightJustified(10, '0') + xref.entries.at(object).mid(10);
    }
    const qint64 startxref = pdf.lastIndexOf("startxref");
    out += pdf.mid(xref.trailer, startxref - xref.trailer);
    return out + "startxref\n" + QByteArray::number(table) + "\n%%EOF\n";
}

} // namespace

bool PdfTextMap::Mend(QByteArray &pdf)
{
    Xref xref;
    if (!ReadXref(pdf, xref))
        return false;
    QList<Replacement> replacements;
    for (const FontMap &font : FontMaps(pdf, xref)) {
        // One font that can't be followed gives up the whole document; pdf is not assigned yet, so
        // the caller's bytes stay.
        if (!MendedObject(pdf, xref, font, replacements))
            return false;
    }
    if (replacements.isEmpty())
        return true;
    // Fonts come in object order, which need not be their maps' order in the file, and Rebuilt
    // needs rising positions.
    std::sort(replacements.begin(), replacements.end());
    pdf = Rebuilt(pdf, xref, replacements);
    return true;
}

bool PdfTextMap::Mend(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray pdf = file.readAll();
    const QByteArray before = pdf;
    file.close();
    if (!Mend(pdf))
        return false;
    if (pdf == before)
        return true;
    // QSaveFile writes a temporary file and puts it in place at commit, so a failed open or write
    // leaves the original.
    QSaveFile mended(path);
    return mended.open(QIODevice::WriteOnly) && mended.write(pdf) == pdf.size() && mended.commit();
}

} // namespace trade
} // namespace Zentrova
