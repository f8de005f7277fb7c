/*
 * Keeps icon pictures in a folder on disk and downloads those that are not there. FetchMissing
 * starts the downloads and waits in a nested event loop, while each result goes to OnDownloaded,
 * which has Keep check and rename the part file. The set m_running joins the two ends: when it
 * empties, AllEnded stops the wait. Load reads only the folder, so a new icon shows up only if
 * FetchMissing came first.
 */
#include "TradePlugin/printing/SlipIcons.h"

#include "TradePlugin/core/TradePaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/DOWNLOADFILE_PARAM.h"
#include "common/network/http/HttpRequestManage.h"
#include "common/utils/ZLog.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

namespace Zentrova {
namespace trade {

namespace {

const char kPartSuffix[] = ".part";

} // namespace

SlipIcons::SlipIcons(QObject *parent)
    : QObject(parent)
{
}

QString SlipIcons::Folder()
{
    const QString dir = GetTradePluginDir(CurrentUid());
    return dir.isEmpty() ? QString() : dir + QStringLiteral("images") + QDir::separator();
}

QString SlipIcons::PickUpSignFile(qint16 type)
{
    return QStringLiteral("%1.png").arg(type);
}

QString SlipIcons::OrderLevelFile(const QString &prefix, qint16 level)
{
    return QStringLiteral("%1%2.png").arg(prefix).arg(level);
}

namespace {

// The icons are PNG files: another format is refused even when it passes.
picture::CheckedPicture CheckedPng(const QString &path)
{
    picture::CheckedPicture checked = picture::PictureGate::LoadFile(path);
    // The replacement result carries a null image, so Load returns a null pixmap and Keep sees
    // WrongFormat. A picture that had already failed keeps its own verdict.
    if (checked.Passed() && checked.format != "png")
        return picture::CheckedPicture{picture::PictureGate::WrongFormat, QImage(), QByteArray()};
    return checked;
}

} // namespace

QPixmap SlipIcons::Load(const QString &file)
{
    const QString folder = Folder();
    return folder.isEmpty() ? QPixmap() : QPixmap::fromImage(CheckedPng(folder + file).image);
}

void SlipIcons::FetchMissing(const QStringList &files, int timeOutMs)
{
    const QString folder = Folder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    for (const QString &file : files) {
        // A name listed twice starts one download, since the first Fetch puts it in m_running. One
        // still running after an earlier wait gave up is not started again, but this call waits
        // for it too.
        if (!m_running.contains(file) && !QFile::exists(folder + file))
            Fetch(file, timeOutMs);
    }
    // With nothing under way no AllEnded would come, and the loop would run until its limit.
    if (m_running.isEmpty())
        return;
    QEventLoop loop;
    // At the default time-out this fires after 180000 + 1000 = 181000 ms. Downloads not ended by
    // then stay in m_running and finish later through their callbacks.
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &SlipIcons::AllEnded, &loop, &QEventLoop::quit);
    // The downloads end by their own time-out; this one only guards the wait.
    limit.start(timeOutMs + 1000);
    loop.exec();
}

void SlipIcons::Fetch(const QString &file, int timeOutMs)
{
    using namespace network::http;
    // Entered before the task is handed over, so the callback finds the name there however soon it
    // comes.
    m_running.insert(file);
    QPointer<SlipIcons> self(this);
    // The download may outlive this object. The guarded pointer then reads null and the callback
    // just removes the part file, touching no member.
    const HttpResultCallback done = [self, file](HTTP_RETURN_STATE state, const HTTP_RETURN_RESULT &result) {
        if (self)
            self->OnDownloaded(file, state, result);
        else
            QFile::remove(Folder() + file + QLatin1String(kPartSuffix));
    };
    const QString url = network::config::NetworkConfig::Instance()->GetImagesUrl() + file;
    const QString part = Folder() + file + QLatin1String(kPartSuffix);
    HttpRequestManage::Instance()->AddTask(new DOWNLOADFILE_PARAM(url, part, done, timeOutMs, HttpProgressCallback(), true));
}

void SlipIcons::OnDownloaded(const QString &file, network::http::HTTP_RETURN_STATE state,
                             const network::http::HTTP_RETURN_RESULT &result)
{
    using picture::PictureGate;
    const QString part = Folder() + file + QLatin1String(kPartSuffix);
    // A request that did not finish with 200 gets Unreadable without its file being opened, and
    // since arrived is false it leaves no entry in m_refusals.
    const bool arrived = state == network::http::HTTP_STATE_FINISHED && result.statusCode == 200;
    const PictureGate::Verdict verdict = arrived ? Keep(part, Folder() + file) : PictureGate::Unreadable;
    if (verdict != PictureGate::Fits) {
        QFile::remove(part);
        ZLOG_INFO("trade", tr("自提标志图片下载失败:%1 %2").arg(file).arg(result.statusCode));
    }
    // What arrived and was refused is named in the log of each slip left without it.
    if (arrived && verdict != PictureGate::Fits) {
        ZLOG_INFO("trade", PictureGate::RefusalText(file, verdict));
        m_refusals.insert(file, PictureGate::ReasonText(verdict));
    }
    // Done on success and failure alike: a name left behind would block later fetches of that file
    // and hold back AllEnded.
    m_running.remove(file);
    if (m_running.isEmpty())
        emit AllEnded();
}

picture::PictureGate::Verdict SlipIcons::Keep(const QString &part, const QString &file)
{
    const picture::PictureGate::Verdict verdict = CheckedPng(part).verdict;
    // The check comes before the rename, so the final name appears only after a pass.
    // QFile::rename does not overwrite: an existing target makes it fail, and the verdict becomes
    // Unreadable.
    if (verdict == picture::PictureGate::Fits && !QFile::rename(part, file))
        return picture::PictureGate::Unreadable;
    return verdict;
}

QString SlipIcons::Refusal(const QString &file) const
{
    return m_refusals.value(file);
}

} // namespace trade
} // namespace Zentrova
