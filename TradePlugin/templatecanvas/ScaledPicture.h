#pragma once

#include <QPixmap>
#include <QString>

namespace Zentrova {
namespace trade {

// A template picture and its copy at the canvas's size, made again only when
// that size changes: scaling a paper-sized picture at every repaint took
// seconds and its size again in memory.
class ScaledPicture
{
public:
    // False when the file is no picture or one too large to read
    // (TemplatePicture, refusal set then); nothing is shown then.
    bool Load(const QString &path, QString *refusal);
    void Clear();
    bool IsNull() const;
    // The picture stretched to size.
    const QPixmap &At(const QSize &size);

private:
    QPixmap m_picture;
    QPixmap m_scaled;
};

} // namespace trade
} // namespace Zentrova
