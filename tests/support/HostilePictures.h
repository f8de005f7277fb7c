#pragma once

#include <QByteArray>
#include <QList>

namespace Zentrova {
namespace test {

struct NamedPicture
{
    QByteArray name;
    QByteArray bytes;
};

// Each kind of picture made to have a decoder work or hold far more than its
// size: bombs in ancillary chunks, formats that decode on reading their size,
// declared sizes smaller than the decoded one, scans and streams without end,
// LZW codes that draw billions of pixels, and the largest pictures taken in
// the forms that decode to the most memory.
QList<NamedPicture> HostilePictures();
// What merchants really use: the demo's pictures, JPEG photos plain and
// progressive up to 4000 × 4000, GIFs animated or whose frame leaves its
// screen, BMPs plain, run-length coded and of bit fields.
QList<NamedPicture> MerchantPictures();

// A JPEG of 16 x 16 white pixels whose frame header declares side x side: a
// few hundred bytes that a decoder taking the header at its word allocates
// side² × 4 bytes for (1.6 GB for 20 000).
QByteArray JpegDeclaring(int side);
// A photo-like picture: gradients with a little noise.
QByteArray PhotoJpeg(int side, bool progressive);
// A flat grey progressive JPEG whose last scan is repeated to `scans` in all.
QByteArray ProgressiveJpegWithScans(int side, int scans);
// The same with segment put in after its first scan.
QByteArray ProgressiveJpegWithSegment(int side, const QByteArray &segment, int scans);
// A progressive JPEG whose frame says side x side of `components` (3: YCC,
// 4: CMYK), none subsampled, around the scans of a 16 x 16 picture: the
// decoder holds every coefficient of every component.
QByteArray FullySampledJpeg(int side, int components);

} // namespace test
} // namespace Zentrova
