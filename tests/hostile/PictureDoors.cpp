/*
 * Hands one picture's bytes to the code that reads pictures in the program and reduces the answer
 * to an Outcome: a size, and a text on refusal. Open writes the bytes to picture.jpg below the
 * caller's folder and picks the private method by the door's name; for doors that fetch, it serves
 * the bytes through m_serve and passes the address to Fetch. Methods whose door keeps a checked
 * file answer QSize() for a refusal that left none and QSize(-2, -2) for one that did. Door names
 * are plain strings shared by Names, the limits and the dispatch, so each must be spelt alike in
 * all of them.
 */
#include "PictureDoors.h"

#include "TradePlugin/printing/InvoicePrinter.h"
#include "TradePlugin/printing/SlipIcons.h"
#include "TradePlugin/printing/TemplatePicture.h"
#include "WarePlugin/EditPage/WareBasisInfo.h"
#include "WarePlugin/csvimport/CopyFileToDir.h"
#include "common/core/ui/CheckedImageProvider.h"
#include "common/network/config/AppPaths.h"
#include "common/network/http/ReplyLimits.h"
#include "platform/picturegate/PictureGate.h"
#include "shell/mainframe/DownloadImgsThread.h"
#include "shell/mainframeui/ImageToolBtnEx.h"
#include "shell/plugin/PluginManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QQuickImageResponse>
#include <QSignalSpy>
#include <QUrl>

#include <memory>

namespace Zentrova {
namespace test {

namespace {

// Wall-clock time, unlike the CPU time the tests measure; QmlPicture gives up on an answer after
// it.
const int kWaitMs = 30000;
const qint64 kMebibyte = 1024 * 1024;

// A short write counts as a failure, since the number of bytes written must match. A folder that
// cannot be made shows when the file does not open.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A null image has the size 0 x 0, which QSize counts as valid, so it is turned into QSize(), that
// is -1 x -1, the mark of a refusal.
PictureDoors::Outcome Shown(const QImage &image, const QString &told)
{
    return {image.isNull() ? QSize() : image.size(), told};
}

} // namespace

PictureDoors::PictureDoors(const Serve &serve)
    : m_serve(serve)
{
}

QStringList PictureDoors::Names()
{
    // "qml file" has no branch of its own in Open and reaches its last return, as would a name
    // that no branch knows.
    return {QStringLiteral("gate"),
            QStringLiteral("editor"),
            QStringLiteral("template picture"),
            QStringLiteral("slip picture"),
            QStringLiteral("slip icon"),
            QStringLiteral("plug-in icon"),
            QStringLiteral("qml file"),
            QStringLiteral("qml address"),
            QStringLiteral("pushed picture"),
            QStringLiteral("imported picture"),
            QStringLiteral("category icon")};
}

qint64 PictureDoors::MaxBytes(const QString &door)
{
    if (door == QLatin1String("editor") || door == QLatin1String("imported picture"))
        return kMebibyte;
    if (door == QLatin1String("qml address") || door == QLatin1String("pushed picture"))
        return network::http::ReplyLimits::kPicture;
    if (door == QLatin1String("category icon"))
        return network::http::ReplyLimits::kPluginIcon;
    // Doors without a limit named above are bound by the gate's own file size.
    return picture::PictureGate::kMaxFileBytes;
}

// The slip's icons are PNG files.
bool PictureDoors::TakesFormat(const QString &door, const QByteArray &bytes)
{
    return door != QLatin1String("slip icon") || bytes.startsWith("\x89PNG");
}

// A category's icon is a small strip.
bool PictureDoors::TakesSize(const QString &door, const QByteArray &bytes)
{
    // The bytes are decoded whichever door is asked about. Bytes that Qt cannot decode give 0 x 0
    // and so pass, and a side equal to the bound passes too.
    const QSize size = QImage::fromData(bytes).size();
    const int side = Plugin::PluginManager::kMaxCategoryIconSide;
    return door != QLatin1String("category icon") || (size.width() <= side && size.height() <= side);
}

PictureDoors::Outcome PictureDoors::Open(const QString &door, const QByteArray &bytes, const QString &inside) const
{
    // The file is written for every door, though some take the bytes or an address instead; lying
    // below inside, it is among the files a door may write.
    const QString path = inside + QStringLiteral("/picture.jpg");
    if (!WriteFile(path, bytes))
        return {QSize(), QStringLiteral("cannot write the picture")};
    if (FetchesAddresses(door))
        return Fetch(door, m_serve(bytes), inside);
    if (door == QLatin1String("gate"))
        return Gate(bytes);
    if (door == QLatin1String("editor"))
        return Editor(path);
    if (door == QLatin1String("template picture"))
        return TemplatePicture(path);
    if (door == QLatin1String("slip picture"))
        return SlipPicture(bytes);
    if (door == QLatin1String("slip icon"))
        return SlipIcon(path, inside);
    if (door == QLatin1String("plug-in icon"))
        return PluginIcon(bytes, inside);
    if (door == QLatin1String("imported picture"))
        return Imported(path, inside);
    return QmlPicture(QUrl::fromLocalFile(path).toString());
}

bool PictureDoors::FetchesAddresses(const QString &door)
{
    return door == QLatin1String("qml address") || door == QLatin1String("pushed picture")
           || door == QLatin1String("category icon");
}

PictureDoors::Outcome PictureDoors::Fetch(const QString &door, const QString &address, const QString &inside) const
{
    if (door == QLatin1String("category icon"))
        return CategoryIcon(address, inside);
    return door == QLatin1String("qml address") ? QmlPicture(address) : Pushed(address, inside);
}

PictureDoors::Outcome PictureDoors::Gate(const QByteArray &bytes) const
{
    const picture::CheckedPicture checked = picture::PictureGate::Load(bytes);
    return Shown(checked.image, picture::PictureGate::ReasonText(checked.verdict));
}

// Refused, the editor says why; taken, it shows the file, through QML's door.
PictureDoors::Outcome PictureDoors::Editor(const QString &path) const
{
    const QString refusal = ware::WareBasisInfo::ImageRefusal(path, false);
    return refusal.isEmpty() ? QmlPicture(QUrl::fromLocalFile(path).toString()) : Outcome{QSize(), refusal};
}

PictureDoors::Outcome PictureDoors::TemplatePicture(const QString &path) const
{
    QString refusal;
    const QImage picture = trade::TemplatePicture::Read(path, &refusal);
    return Shown(picture, refusal);
}

PictureDoors::Outcome PictureDoors::SlipPicture(const QByteArray &bytes) const
{
    QString refusal;
    const QImage picture = trade::InvoicePrinter::GeneradePicture(bytes.toBase64(), &refusal);
    return Shown(picture, refusal);
}

// A downloaded icon is kept only when it passes; what is kept is then drawn.
PictureDoors::Outcome PictureDoors::SlipIcon(const QString &path, const QString &inside) const
{
    using picture::PictureGate;
    const QString kept = inside + QStringLiteral("/icon.png");
    const PictureGate::Verdict verdict = trade::SlipIcons::Keep(path, kept);
    // A refusal must leave no file at kept. QSize(-2, -2) is as invalid as QSize() but not equal
    // to it, so a caller that compares with QSize() notices the leftover.
    if (verdict != PictureGate::Fits)
        return {QFile::exists(kept) ? QSize(-2, -2) : QSize(), PictureGate::ReasonText(verdict)};
    return Shown(PictureGate::LoadFile(kept).image, QString());
}

// The plug-in's icon where the shell keeps it, below the program's folder.
PictureDoors::Outcome PictureDoors::PluginIcon(const QByteArray &bytes, const QString &inside) const
{
    // The old folder is taken before the override and put back ahead of the return; an early
    // return in between would leave later callers in the test's folder.
    const QString program = network::config::GetAppDirPath();
    network::config::OverrideAppDirPath(inside + QLatin1Char('/'));
    const QString name = QStringLiteral("图标插件");
    QString refusal;
    QImage icon;
    // The path is asked for after the override, so that the file lands below inside. A failed
    // write leaves the icon null and the refusal empty.
    if (WriteFile(Plugin::PluginManager::GetPluginIconPath(name), bytes))
        icon = Plugin::PluginManager::LoadPluginIcon(name, &refusal);
    network::config::OverrideAppDirPath(program);
    return Shown(icon, refusal);
}

PictureDoors::Outcome PictureDoors::QmlPicture(const QString &source) const
{
    core::ui::CheckedImageProvider provider;
    // The whole address is percent-encoded, slashes included, so that it stays a single piece of
    // the provider's id.
    const QString id = QString::fromLatin1(QUrl::toPercentEncoding(source));
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, QSize()));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    if (!finished.wait(kWaitMs))
        return {QSize(), QStringLiteral("no answer")};
    // No factory gives a null image and thus an invalid size. The factory is owned here and freed
    // once its image has been taken.
    std::unique_ptr<QQuickTextureFactory> factory(response->textureFactory());
    return Shown(factory ? factory->image() : QImage(), response->errorString());
}

// Pushed pictures are written where the tool buttons read them only when
// they pass; what is kept is then read through the gate.
PictureDoors::Outcome PictureDoors::Pushed(const QString &address, const QString &inside) const
{
    mainframe::DownloadImgsThread thread(QStringLiteral("a.png"));
    const QString kept = inside + QStringLiteral("/pushed.png");
    // DownloadFile answers only yes or no, so a fixed word takes the place of a reason.
    if (!thread.DownloadFile(address, kept))
        return {QFile::exists(kept) ? QSize(-2, -2) : QSize(), QStringLiteral("refused")};
    return Shown(picture::PictureGate::LoadFile(kept).image, QString());
}

// An import copies a picture into the pictures folder only when it passes;
// what is kept is then read through the gate.
PictureDoors::Outcome PictureDoors::Imported(const QString &path, const QString &inside) const
{
    QString refusal;
    const QString kept =
        ware::CopyFileToDirUnderFreeName(path, QStringLiteral("a.jpg"), inside + QStringLiteral("/images"), &refusal);
    // The answer is a bare file name, empty on refusal; the folder is put in front of it again
    // below to read the file.
    if (kept.isEmpty())
        return {QFile::exists(inside + QStringLiteral("/images/a.jpg")) ? QSize(-2, -2) : QSize(), refusal};
    return Shown(picture::PictureGate::LoadFile(inside + QStringLiteral("/images/") + kept).image, QString());
}

// A category's icon is kept only when it passes; its tool button decodes it
// once and shows its cells however often the mouse comes and goes.
PictureDoors::Outcome PictureDoors::CategoryIcon(const QString &address, const QString &inside) const
{
    const QString kept = inside + QStringLiteral("/category.png");
    QString refusal;
    if (!Plugin::PluginManager::KeepCategoryIcon(address, kept, &refusal))
        return {QFile::exists(kept) ? QSize(-2, -2) : QSize(), refusal};
    mainframe::ImageToolBtnEx button;
    // QRect takes both corners as inclusive: the normal cell is 42 x 42 pixels, and the hover
    // cell, from 43 to 126, is 84 x 42.
    button.m_rcNormal = QRect(QPoint(0, 0), QPoint(41, 41));
    button.m_rcHover = QRect(QPoint(43, 0), QPoint(126, 41));
    button.SetImage(kept);
    // Even numbers enter and odd ones leave, ten of each, so the last event is a Leave.
    for (int hover = 0; hover < 20; ++hover) {
        QEvent event(hover % 2 ? QEvent::Leave : QEvent::Enter);
        QCoreApplication::sendEvent(&button, &event);
    }
    return {button.PictureSize(), button.toolTip()};
}

} // namespace test
} // namespace Zentrova
