/*
 * Holds a picture with one cached copy; Load() drops both first, so a copy of the former picture
 * is never served for the new one.
 */
#include "TradePlugin/templatecanvas/ScaledPicture.h"

#include "TradePlugin/printing/TemplatePicture.h"

namespace Zentrova {
namespace trade {

bool ScaledPicture::Load(const QString &path, QString *refusal)
{
    Clear();
    m_picture = QPixmap::fromImage(TemplatePicture::Read(path, refusal));
    return !m_picture.isNull();
}

void ScaledPicture::Clear()
{
    m_picture = QPixmap();
    m_scaled = QPixmap();
}

bool ScaledPicture::IsNull() const
{
    return m_picture.isNull();
}

const QPixmap &ScaledPicture::At(const QSize &size)
{
    // A cleared copy is null and is made anew, whatever size is asked for.
    if (m_scaled.size() != size || m_scaled.isNull())
        m_scaled = m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return m_scaled;
}

} // namespace trade
} // namespace Zentrova
