#pragma once

#include "platform/picturegate/PictureGate.h"

#include <QImage>
#include <QString>

namespace Zentrova {
namespace trade {

// A waybill template's picture (template.jpg) read within bounds: pictures
// come with downloaded templates and packages, and a blank form needs
// neither a file nor a count of pixels near these, while decoding one would
// take their size several times over in memory. The pixels are bounded by
// the gate of every picture from outside.
class TemplatePicture
{
public:
    static constexpr qint64 MaxFileBytes = qint64(32) << 20;
    static constexpr qint64 MaxPixels = picture::PictureGate::kMaxPixels;

    // The picture, or a null one: a missing or unreadable file without a
    // word, any other refusal with refusal set.
    static QImage Read(const QString &path, QString *refusal);
    // "模板图片%1过大，未加载！" for a picture over the bounds, the gate's
    // reason for another.
    static QString RefusalText(const QString &path,
                               picture::PictureGate::Verdict verdict = picture::PictureGate::TooLarge);
};

} // namespace trade
} // namespace Zentrova
