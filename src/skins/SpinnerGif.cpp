// Draws the skin's loading animation, a ring of twelve dots whose light runs
// round, and writes it as an animated GIF (what QMovie plays). The codes are
// written without compression, a clear code before the code width would grow.
#include <QCoreApplication>
#include <QFile>
#include <QtMath>

namespace {

const int kSize = 32;
const int kDots = 12;
// In hundredths of a second: twelve frames of 8 make one turn of the light last 0.96 seconds.
const int kDelayCs = 8;
const int kMinCodeSize = 4;
// Codes are 5 bits wide, with 16 as clear and 17 as end, so a decoder's new entries start at 18.
// Twelve literals after a clear add eleven entries, 18 to 28, which stays below the 32 where the
// width would grow.
const int kLiteralsPerClear = 12;

QByteArray Le16(int value)
{
    return QByteArray(1, char(value & 0xff)) + char((value >> 8) & 0xff);
}

// Index 0 is the transparent background; 1 + level the dot colours, lighter to darker.
QByteArray Palette()
{
    QByteArray table(3, char(0xff));
    // Fifteen levels and the background fill the 16 entries the header announces; levels past 11
    // repeat the full colour. Blue runs from 221 at level 0 to 29 at level 11.
    for (int level = 0; level < 15; ++level) {
        const double t = 0.15 + 0.85 * qMin(level, kDots - 1) / double(kDots - 1);
        const int rgb[3] = {0xF5, 0x73, 0x1D};
        for (const int channel : rgb)
            table.append(char(qRound(255 - (255 - channel) * t)));
    }
    return table;
}

// Dot 0 sits at the top and the others follow clockwise, their centres about 5.7 pixels apart, so
// discs of radius 2.6 don't overlap and the first hit decides. In frame 0 dot 11 is darkest, in
// frame 1 dot 0; after twelve frames the pattern repeats without a jump.
int PixelIndex(int frame, int x, int y)
{
    for (int dot = 0; dot < kDots; ++dot) {
        const double angle = 2 * M_PI * dot / kDots;
        const double cx = kSize / 2.0 + 11 * qSin(angle);
        const double cy = kSize / 2.0 - 11 * qCos(angle);
        const double dx = x + 0.5 - cx;
        const double dy = y + 0.5 - cy;
        if (dx * dx + dy * dy <= 2.6 * 2.6)
            return 1 + (dot - frame + kDots) % kDots;
    }
    return 0;
}

class CodeWriter
{
public:
    void Put(int code)
    {
        // Codes are packed from the lowest bit up: clear (16) followed by literal 1 gives 16 + 32
        // = 48 as the first byte, with two bits left waiting. Fewer than 8 bits remain between
        // calls.
        m_bits |= quint32(code) << m_count;
        m_count += kMinCodeSize + 1;
        while (m_count >= 8) {
            m_bytes.append(char(m_bits & 0xff));
            m_bits >>= 8;
            m_count -= 8;
        }
    }

    QByteArray Finish()
    {
        if (m_count > 0)
            m_bytes.append(char(m_bits & 0xff));
        return m_bytes;
    }

private:
    QByteArray m_bytes;
    quint32 m_bits = 0;
    int m_count = 0;
};

QByteArray FrameData(int frame)
{
    const int clear = 1 << kMinCodeSize;
    CodeWriter codes;
    int literals = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            if (literals++ % kLiteralsPerClear == 0)
                codes.Put(clear);
            codes.Put(PixelIndex(frame, x, y));
        }
    }
    codes.Put(clear + 1);
    const QByteArray data = codes.Finish();
    QByteArray blocks(1, char(kMinCodeSize));
    // A block's length must fit in one byte, hence 255. The 1024 pixels, 86 clears and the end
    // code take 5555 bits or 695 bytes, split into 255, 255 and 185.
    for (int at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        blocks.append(char(block.size())).append(block);
    }
    return blocks.append('\0');
}

QByteArray Frame(int frame)
{
    QByteArray out("\x21\xf9\x04\x09", 4);
    // The explicit lengths matter here: without them a QByteArray made from a literal ends at its
    // first zero byte.
    out += Le16(kDelayCs) + QByteArray("\x00\x00", 2);
    out += QByteArray("\x2c", 1) + Le16(0) + Le16(0) + Le16(kSize) + Le16(kSize) + QByteArray(1, '\0');
    return out + FrameData(frame);
}

QByteArray Gif()
{
    QByteArray out("GIF89a");
    out += Le16(kSize) + Le16(kSize) + QByteArray("\xf3\x00\x00", 3) + Palette();
    out += QByteArray("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int frame = 0; frame < kDots; ++frame)
        out += Frame(frame);
    return out + QByteArray("\x3b", 1);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QFile file(QString::fromLocal8Bit(argv[1]));
    const QByteArray gif = Gif();
    return file.open(QIODevice::WriteOnly) && file.write(gif) == gif.size() ? 0 : 1;
}
