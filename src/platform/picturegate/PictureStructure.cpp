/*
 * Picks the structure walk by a picture's leading bytes, not by a file name or declared type. The
 * first matching entry of the table decides, and its walk's result is returned unchanged.
 */
#include "platform/picturegate/PictureStructure.h"

namespace Zentrova {
namespace picture {

namespace {

struct Signature
{
    const char *bytes;
    int size;
    PictureStructure (*walk)(const QByteArray &);
};

const Signature kSignatures[] = {
    {"\xFF\xD8\xFF", 3, &WalkJpeg},
    {"\x89PNG\r\n\x1A\n", 8, &WalkPng},
    {"GIF87a", 6, &WalkGif},
    {"GIF89a", 6, &WalkGif},
    {"BM", 2, &WalkBmp},
};

} // namespace

PictureStructure WalkStructure(const QByteArray &bytes)
{
    for (const Signature &signature : kSignatures) {
        if (bytes.startsWith(QByteArray::fromRawData(signature.bytes, signature.size)))
            return signature.walk(bytes);
    }
    // Empty input matches no signature and counts as broken, not as a foreign format.
    return PictureStructure::Refused(bytes.isEmpty() ? PictureGate::Unreadable : PictureGate::WrongFormat);
}

} // namespace picture
} // namespace Zentrova
