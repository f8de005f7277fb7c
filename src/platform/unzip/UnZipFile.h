#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// Archive helper: gzip bodies of HTTP replies and zip archives of plug-ins
// and templates.
class UnZipFile
{
public:
    // Upper bound of what one archive may unpack to.
    static constexpr qint64 kMaxExtractBytes = 512LL * 1024 * 1024;
    // Upper bound of the members, folders included, of one archive: every
    // member costs a file or folder written, however empty it is. A plug-in
    // or template holds some dozens.
    static constexpr int kMaxExtractEntries = 4096;
    // Upper bound of one inflated reply when the caller names none.
    static constexpr qint64 kMaxInflateBytes = 256LL * 1024 * 1024;
    // Highest ratio of inflated to compressed size that data may reach once it
    // has inflated to more than kRatioFreeBytes: text compresses to a tenth or
    // so, while zeros, a bomb's usual filling, reach a thousand.
    static constexpr qint64 kMaxInflateRatio = 200;
    static constexpr qint64 kRatioFreeBytes = 1024 * 1024;

    // Inflates gzip data; empty for corrupt or truncated input and for input
    // that would inflate to more than maxBytes or at more than kMaxInflateRatio
    // (a few kilobytes of gzip can claim gigabytes; the ratio shows it after
    // the first mebibyte). The size the trailer states is checked before
    // inflating, and data that inflates past it is refused.
    static QByteArray gUncompress(const QByteArray &data, qint64 maxBytes = kMaxInflateBytes);

    // Unpacks a zip archive into folder and answers its entry paths relative to
    // the folder, in archive order, folders ending in "/". An archive holding an
    // unsafe name, a symbolic link, more than maxBytes of data or more than
    // kMaxExtractEntries members is refused as a whole: nothing is written and
    // the answer is empty. The answer is also empty
    // when a member cannot be unpacked, and when stopRequested answers true: it
    // is asked between members, and the members unpacked so far stay.
    static QStringList ExtractDir(const QString &zipPath, const QString &folder, qint64 maxBytes = kMaxExtractBytes,
                                  const std::function<bool()> &stopRequested = std::function<bool()>());

    // A name that stays inside the folder it is joined to: relative, with "/"
    // separators only, no ".." component, no drive letter, and nothing Qt reads
    // as other than a plain relative path (":" starts a resource path).
    static bool IsSafeEntryName(const QString &name);
};
