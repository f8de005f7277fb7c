#include "support/Deflate.h"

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

} // namespace

namespace {

// After a full flush the compressor starts afresh, so every further chunk
// compresses to the same bytes: they are repeated instead of recomputed, and
// the trailer's checksum is combined arithmetically.
QByteArray RepeatedChunkGzip(const QByteArray &chunk, int mebibytes)
{
    z_stream stream = {};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY);
    QByteArray bomb = DeflateStep(stream, chunk, Z_FULL_FLUSH);
    const QByteArray block = DeflateStep(stream, chunk, Z_FULL_FLUSH);
    QByteArray finish = DeflateStep(stream, QByteArray(), Z_FINISH);
    deflateEnd(&stream);
    finish.chop(8);
    for (int i = 1; i < mebibytes; ++i)
        bomb += block;
    const uLong one = crc32(0, reinterpret_cast<const Bytef *>(chunk.constData()), uInt(chunk.size()));
    uLong crc = one;
    for (int i = 1; i < mebibytes; ++i)
        crc = crc32_combine(crc, one, chunk.size());
    return bomb + finish + LittleEndian32(quint32(crc)) + LittleEndian32(quint32(qint64(mebibytes) * chunk.size()));
}

} // namespace

QByteArray GzipBomb(int mebibytes)
{
    return RepeatedChunkGzip(QByteArray(kBombChunkBytes, '\0'), mebibytes);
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
    return RepeatedChunkGzip(chunk, mebibytes);
}

} // namespace test
} // namespace Zentrova
