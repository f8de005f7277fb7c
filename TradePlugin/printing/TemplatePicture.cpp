/*
 * Loads a template picture in two stages, a check of the file itself and then the gate's check of
 * its content, and words the refusal when either stage turns it down.
 */
#include "TradePlugin/printing/TemplatePicture.h"

#include "platform/picturegate/PictureGate.h"

#include <QFileInfo>
#include <QObject>

namespace Zentrova {
namespace trade {

QImage TemplatePicture::Read(const QString &path, QString *refusal)
{
    using picture::PictureGate;
    const QFileInfo info(path);
    if (!info.isFile())
        return QImage();
    // Judged from the file's size alone, before the content is loaded; a file of exactly 32 MiB
    // still goes on to the gate.
    if (info.size() > MaxFileBytes) {
        *refusal = RefusalText(path);
        return QImage();
    }
    const picture::CheckedPicture checked = PictureGate::LoadFile(path);
    // A success leaves refusal untouched, so the caller should pass in an empty text.
    if (!checked.Passed() && checked.verdict != PictureGate::Unreadable)
        *refusal = RefusalText(path, checked.verdict);
    return checked.image;
}

QString TemplatePicture::RefusalText(const QString &path, picture::PictureGate::Verdict verdict)
{
    if (verdict == picture::PictureGate::TooLarge)
        return QObject::tr("模板图片%1过大，未加载！").arg(path);
    return QObject::tr("模板图片%1未加载：%2").arg(path, picture::PictureGate::ReasonText(verdict));
}

} // namespace trade
} // namespace Zentrova
