/*
 * Fetches a batch of pictures in two phases: every file goes to the temporary folder first, and
 * only then are they renamed into the images folder. The constructor collects names and paths on
 * the creating thread, and run() works from those members. Each download waits in a local event
 * loop that ends on completion, on the deadline or on an interruption request. The first failure
 * ends the batch, and Succeeded() then stays false.
 */
#include "shell/mainframe/DownloadImgsThread.h"

#include "common/network/config/AppPaths.h"
#include "common/network/config/NetworkConfig.h"
#include "common/network/http/BoundedReply.h"
#include "common/network/http/ReplyLimits.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"
#include "platform/picturegate/PictureGate.h"
#include "shell/mainframe/ImagesDirPath.h"

#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace Zentrova {
namespace mainframe {

namespace {

const int kDefaultTimeoutMs = 30000;
// How often a waiting download looks whether the thread is asked to stop.
const int kInterruptPollMs = 50;

bool IsSuccessStatus(const QNetworkReply &reply)
{
    // A reply without an HTTP status gives 0 here and so fails, as does a redirect that was not
    // followed.
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return status >= 200 && status < 300;
}

// Qt reports a connection closed early as an error, but a body shorter than
// announced is checked here too, so that a cut picture never counts.
bool IsWholeBody(const QNetworkReply &reply, const QByteArray &body)
{
    const QVariant length = reply.header(QNetworkRequest::ContentLengthHeader);
    // Without an announced length any non-empty body passes. With 500 bytes announced, a body of
    // 480 fails.
    return !body.isEmpty() && (!length.isValid() || length.toLongLong() == body.size());
}

bool WriteWhole(const QString &path, const QByteArray &body)
{
    // QSaveFile writes beside the target and puts the file in place on commit(), so a failed write
    // leaves no partial picture under this name.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(body) == body.size() && file.commit();
}

} // namespace

DownloadImgsThread::DownloadImgsThread(const QString &names)
    : m_timeoutMs(kDefaultTimeoutMs)
{
    if (names.isEmpty())
        return;
    // Names are later appended to the URL and folder paths as they stand, so those prefixes must
    // already end with their separator.
    m_names = names.split(QLatin1Char(','));
    m_baseUrl = network::config::NetworkConfig::Instance()->GetSkinUrl();
    m_tempDir = network::config::GetTempDirPath();
    m_imagesDir = GetImagesDirPath();
}

bool DownloadImgsThread::Succeeded() const
{
    return m_succeeded;
}

void DownloadImgsThread::SetTimeoutMs(int timeoutMs)
{
    m_timeoutMs = timeoutMs;
}

void DownloadImgsThread::run()
{
    if (m_names.isEmpty())
        return;
    // One refused name drops the whole batch before anything is fetched, because names become
    // parts of file paths.
    if (!NamesAreSafe()) {
        ZLOG_WARN("main", QStringLiteral("背景图片列表含有非法文件名，整批忽略：%1").arg(m_names.join(QLatin1Char(','))));
        return;
    }
    if (m_tempDir.isEmpty()) {
        ZLOG_WARN("main", QStringLiteral("无法创建临时目录，背景图片未下载"));
        return;
    }
    // Read by the owner after the thread has finished; MoveAll() is not reached unless every
    // download succeeded.
    m_succeeded = DownloadAll() && MoveAll();
}

bool DownloadImgsThread::NamesAreSafe() const
{
    for (const QString &name : m_names) {
        if (!utils::IsSinglePathComponent(name))
            return false;
    }
    return true;
}

bool DownloadImgsThread::DownloadAll()
{
    for (const QString &name : m_names) {
        // The interruption is looked at before each file, so a stop request also prevents the
        // downloads still to come.
        if (isInterruptionRequested() || !DownloadFile(m_baseUrl + name, m_tempDir + name))
            return false;
    }
    return true;
}

// The tool buttons decode what is kept: a picture whose header declares too
// many pixels is not kept.
bool DownloadImgsThread::DownloadFile(const QString &url, const QString &path)
{
    using picture::PictureGate;
    QByteArray body;
    if (!Fetch(url, &body))
        return false;
    const PictureGate::Verdict verdict = PictureGate::JudgeBytes(body);
    if (verdict != PictureGate::Fits) {
        ZLOG_WARN("main", PictureGate::RefusalText(url, verdict));
        return false;
    }
    return WriteWhole(path, body);
}

bool DownloadImgsThread::Fetch(const QString &url, QByteArray *body)
{
    // The manager is created here because it must be used in the thread it lives in, and run()
    // calls this on the worker thread.
    QNetworkAccessManager manager;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QTimer interruptPoll;
    connect(&manager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit);
    connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop is the context object so that the lambda runs on the worker thread. The QThread
    // object itself belongs to the thread that created it.
    connect(&interruptPoll, &QTimer::timeout, &loop, [this, &loop] {
        if (isInterruptionRequested())
            loop.quit();
    });

    QNetworkRequest request(QUrl(url.trimmed()));
    network::http::BoundedReply::AskForEncoding(request, false);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    // Tool-button pictures are small; a larger answer is no picture of ours.
    network::http::BoundedReply *bound = network::http::BoundedReply::Watch(
        reply.get(), network::http::ReplyLimits::kPicture, false, [body](const QByteArray &piece) {
            body->append(piece);
            return true;
        });
    // The deadline covers one whole download, not a pause in it: with 30 s, a batch of three files
    // may take up to 90 s.
    deadline.start(m_timeoutMs);
    interruptPoll.start(kInterruptPollMs);
    // A reply finished already would not end the loop again, and the wait would last until the
    // deadline.
    if (!reply->isFinished())
        loop.exec();

    // Still unfinished means that the deadline or an interruption request ended the loop.
    if (!reply->isFinished()) {
        reply->abort();
        ZLOG_WARN("main", QStringLiteral("背景图片下载超时：%1").arg(url));
        return false;
    }
    // The size check below needs the complete body, so the rest is read first.
    bound->ReadRest();
    if (bound->Refused()) {
        ZLOG_WARN("main", QStringLiteral("背景图片下载失败：%1 %2").arg(url, bound->Refusal()));
        return false;
    }
    if (reply->error() != QNetworkReply::NoError || !IsSuccessStatus(*reply) || !IsWholeBody(*reply, *body)) {
        ZLOG_WARN("main", QStringLiteral("背景图片下载失败：%1 %2").arg(url, reply->errorString()));
        return false;
    }
    return true;
}

// rename() replaces the old picture in one step, so a failure never leaves it missing.
bool DownloadImgsThread::MoveAll()
{
    for (const QString &name : m_names) {
        const QByteArray from = QFile::encodeName(m_tempDir + name);
        const QByteArray to = QFile::encodeName(m_imagesDir + name);
        // rename() works only within one file system, so both folders must be on the same one.
        // Pictures moved before a failure stay replaced.
        if (std::rename(from.constData(), to.constData()) != 0) {
            ZLOG_WARN("main", QStringLiteral("背景图片替换失败：%1").arg(name));
            return false;
        }
    }
    return true;
}

} // namespace mainframe
} // namespace Zentrova
