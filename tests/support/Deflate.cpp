#include "support/Deflate.h"

#include <algorithm>
#include <map>
#include <memory>

#include <zlib.h>

namespace Zentrova {
namespace test {

namespace {

void EndStream(z_stream *stream)
{
    deflateEnd(stream);
    delete stream;
}

// One compressor per thread and window kind, reset between uses: setting one
// up and freeing it (some 270 KB, given back to the system at each free)
// cost more than packing the small pictures and replies it is used for.
z_stream &ResetStream(int windowBits)
{
    using Stream = std::unique_ptr<z_stream, void (*)(z_stream *)>;
    thread_local std::map<int, Stream> streams;
    auto found = streams.find(windowBits);
    if (found == streams.end()) {
        Stream stream(new z_stream{}, EndStream);
        deflateInit2(stream.get(), Z_DEFAULT_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
        found = streams.emplace(windowBits, std::move(stream)).first;
    }
    deflateReset(found->second.get());
    return *found->second;
}

} // namespace

QByteArray Deflate(const QByteArray &data, int windowBits)
{
    z_stream &stream = ResetStream(windowBits);
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(int(stream.total_out));
    return out;
}

namespace {

const int kBombChunkBytes = 1024 * 1024;

// Output of one deflate call on input, all of it.
QByteArray DeflateStep(z_stream &stream, const QByteArray &input, int flush)
{
    QByteArray out;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(input.constData()));
    stream.avail_in = uInt(input.size());
    char buffer[64 * 1024];
    do {
        stream.next_out = reinterpret_cast<Bytef *>(buffer);
        stream.avail_out = sizeof(buffer);
        deflate(&stream, flush);
        out.append(buffer, int(sizeof(buffer) - stream.avail_out));
    } while (stream.avail_out == 0);
    return out;
}

QByteArray LittleEndian32(quint32 value)
{
    QByteArray bytes;
    for (int i = 0; i < 4; ++i)
        bytes.append(char((value >> (8 * i)) & 0xff));
    return bytes;
}

QByteArray BigEndian32(quint32 value)
{
    QByteArray bytes = LittleEndian32(value);
    std::reverse(bytes.begin(), bytes.end());
    return bytes;
}

} // namespace

namespace {

// After a full flush the compressor starts afresh, so every further chunk
// compresses to the same bytes: they are repeated instead of recomputed, and
// the trailer's checksum is combined arithmetically. windowBits as for
// deflateInit2: a gzip member or a zlib stream.
QByteArray RepeatedChunkStream(const QByteArray &chunk, int mebibytes, int windowBits)
{
    const bool gzip = windowBits > MAX_WBITS;
    z_stream stream = {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY);
    QByteArray bomb = DeflateStep(stream, chunk, Z_FULL_FLUSH);
    const QByteArray block = DeflateStep(stream, chunk, Z_FULL_FLUSH);
    QByteArray finish = DeflateStep(stream, QByteArray(), Z_FINISH);
    deflateEnd(&stream);
    finish.chop(gzip ? 8 : 4);
    for (int i = 1; i < mebibytes; ++i)
        bomb += block;
    const Bytef *bytes = reinterpret_cast<const Bytef *>(chunk.constData());
    const uLong one = gzip ? crc32(0, bytes, uInt(chunk.size())) : adler32(1, bytes, uInt(chunk.size()));
    uLong sum = one;
    for (int i = 1; i < mebibytes; ++i)
        sum = gzip ? crc32_combine(sum, one, chunk.size()) : adler32_combine(sum, one, chunk.size());
    if (!gzip)
        return bomb + finish + BigEndian32(quint32(sum));
    return bomb + finish + LittleEndian32(quint32(sum)) + LittleEndian32(quint32(qint64(mebibytes) * chunk.size()));
}

} // namespace

QByteArray GzipBomb(int mebibytes)
{
    return RepeatedChunkStream(QByteArray(kBombChunkBytes, '\0'), mebibytes, 16 + MAX_WBITS);
}

QByteArray ZlibOfZeros(int mebibytes)
{
    return RepeatedChunkStream(QByteArray(kBombChunkBytes, '\0'), mebibytes, MAX_WBITS);
}

QByteArray NoisyGzipBomb(int mebibytes)
{
    QByteArray chunk(kBombChunkBytes, '\0');
    quint32 state = 2463534242u;
    for (int i = 0; i < 10 * 1024; ++i) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        chunk[i] = char(state & 0xff);
    }
    return RepeatedChunkStream(chunk, mebibytes, 16 + MAX_WBITS);
}

} // namespace test
} // namespace Zentrova
