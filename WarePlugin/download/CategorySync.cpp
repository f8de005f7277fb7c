/*
 * Runs the category downloads in two worker threads and reports them in either an automatic or a
 * by-hand mode. A start method sets the mode flags, announces Running(true) and starts a thread;
 * the thread's SetValue and finished signals come back to OnSetValue and OnFinished, which choose
 * the signals to send by m_autoRunning. The end of a run builds its text from the thread's result,
 * reloads the category cache and then reports. The server time written after a success is what
 * IsAutoUpdateDue later compares with the current date.
 */
#include "WarePlugin/download/CategorySync.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/download/CatsDownloadThread.h"
#include "WarePlugin/download/CatsDownloadThreadByVKS.h"
#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "common/utils/ZLog.h"

#include <QFileInfo>

namespace Zentrova {
namespace ware {

namespace {

const char kSyncGroup[] = "Synchronize";
const char kUpdateTimeKey[] = "categoryUpdateTime";
// Used for both writing and parsing; a stored time in another form parses as invalid, and the
// update then counts as due.
const char kUpdateTimeFormat[] = "yyyy-MM-dd hh:mm:ss";

// Empty without a logged-in user or when the user's folder cannot be made.
QString UserWareIniPath()
{
    const hubnest::CurrentUser *user = utils::HubnestHelp::Instance()->GetCurrentUser();
    return user ? network::config::GetWareIniPath(user->GetUid()) : QString();
}

// The two thread classes share Abort by name alone, hence the template. Stop would not do here: on
// the category-by-category thread it lets the current request run out, and the wait would last as
// long.
template <typename Thread>
void AbortAndAwait(Thread *thread)
{
    if (!thread || !thread->isRunning())
        return;
    thread->Abort();
    thread->wait();
}

} // namespace

CategorySync::CategorySync(QObject *parent)
    : QObject(parent)
{
}

CategorySync::~CategorySync()
{
    AbortAndAwait(m_catsThread);
    AbortAndAwait(m_vksThread);
}

// True means that the ini file exists, not that it holds a time: with the key missing the text is
// empty and out becomes an invalid QDateTime. IsAutoUpdateDue then finds a date that differs from
// the server's.
bool CategorySync::ReadCategoryUpdateTime(QDateTime &out)
{
    const QString path = UserWareIniPath();
    if (path.isEmpty()) {
        ZLOG_ERROR("ware", tr("IniSetting内存分配失败"));
        return false;
    }
    if (!QFileInfo::exists(path))
        return false;
    const QString text = utils::IniSetting(path).GetValue(kSyncGroup, kUpdateTimeKey).toString();
    out = QDateTime::fromString(text, QLatin1String(kUpdateTimeFormat));
    return true;
}

// A write the file did not take (a read-only folder, a full disk) is a failure.
bool CategorySync::WriteCategoryUpdateTime(const QString &time)
{
    const QString path = UserWareIniPath();
    if (path.isEmpty()) {
        ZLOG_INFO("ware", tr("IniSetting内存分配失败"));
        return false;
    }
    utils::IniSetting ini(path);
    ini.SetValue(kSyncGroup, kUpdateTimeKey, time);
    return ini.Sync();
}

bool CategorySync::IsAutoUpdateDue()
{
    QDateTime stored;
    // Calendar dates count, not elapsed hours: after a success at 23:59 the next update is due at
    // 00:00.
    return !ReadCategoryUpdateTime(stored) || stored.date() != utils::HubnestHelp::Instance()->GetServerTime().date();
}

bool CategorySync::StartAutoCategoryUpdate()
{
    if (!IsAutoUpdateDue())
        return false;
    // Set ahead of the isRunning check, so a download already under way in this thread is taken
    // over: its further progress and its end are reported as automatic.
    m_autoRunning = true;
    CatsDownloadThread *thread = CatsThread();
    if (thread->isRunning())
        return true;
    thread->SetFulldoseGet(true);
    emit Running(true);
    emit AutoProgress(0, AutoProgressText(0));
    thread->start(QThread::InheritPriority);
    return true;
}

bool CategorySync::StartByHand(bool byCategory, bool fulldoseGet)
{
    if (m_autoRunning)
        return false;
    m_byCategory = byCategory;
    m_cancelled = false;
    emit Running(true);
    if (byCategory) {
        // Blocks until an earlier run has ended, then clears its result and lists for the new one.
        VksThread()->StopAndWait();
        m_vksThread->start(QThread::InheritPriority);
        return true;
    }
    // A failed or cancelled run leaves the thread's flag false, and the new run would quit before
    // posting.
    CatsThread()->ResetResult();
    m_catsThread->SetFulldoseGet(fulldoseGet);
    m_catsThread->start(QThread::InheritPriority);
    return true;
}

void CategorySync::CancelByHand()
{
    if (m_autoRunning)
        return;
    // Raised before Stop, so that progress still queued from the worker is dropped. The end is
    // reported later, when the finished signal reaches FinishByHand.
    m_cancelled = true;
    if (m_byCategory && m_vksThread)
        m_vksThread->Stop(true);
    else if (!m_byCategory && m_catsThread)
        m_catsThread->Stop(true);
}

QString CategorySync::AutoProgressText(int value)
{
    return tr("正在下载类目信息，进度%1%").arg(value);
}

QString CategorySync::AutoRunningText()
{
    return tr("正在进行自动更新类目，请稍后再手动更新！");
}

QString CategorySync::SavingText()
{
    return tr("正在保存类目数据...");
}

QString CategorySync::ByHandLabel()
{
    return tr("更新类目...");
}

QString CategorySync::CancelButtonText()
{
    return tr("取消");
}

QString CategorySync::DoneButtonText()
{
    return tr("确定");
}

void CategorySync::OnSetValue(int value)
{
    if (m_autoRunning)
        emit AutoProgress(value, AutoProgressText(value));
    else if (!m_cancelled)
        emit ByHandProgress(value);
}

void CategorySync::OnFinished()
{
    if (m_autoRunning)
        FinishAuto();
    else
        FinishByHand();
}

CatsDownloadThread *CategorySync::CatsThread()
{
    // Connected once, at creation; connecting at each start would deliver the same signal several
    // times.
    if (!m_catsThread) {
        m_catsThread = new CatsDownloadThread(this);
        connect(m_catsThread, &CatsDownloadThread::SetValue, this, &CategorySync::OnSetValue);
        connect(m_catsThread, &QThread::finished, this, &CategorySync::OnFinished);
    }
    return m_catsThread;
}

CatsDownloadThreadByVKS *CategorySync::VksThread()
{
    if (!m_vksThread) {
        m_vksThread = new CatsDownloadThreadByVKS(this);
        connect(m_vksThread, &CatsDownloadThreadByVKS::SetValue, this, &CategorySync::OnSetValue);
        connect(m_vksThread, &QThread::finished, this, &CategorySync::OnFinished);
    }
    return m_vksThread;
}

void CategorySync::FinishAuto()
{
    // Cleared before the signals go out, so that a slot answering them with StartByHand is not
    // refused.
    m_autoRunning = false;
    emit Running(false);
    bool success = false;
    const QString text = AutoResult(success);
    ReloadCategoryCache();
    emit AutoFinished(success, text);
}

QString CategorySync::AutoResult(bool &success)
{
    success = m_catsThread->IsSuccess();
    if (success) {
        QString time;
        StoreServerTime(time);
        return tr("类目同步已完成，最新一次同步时间%1").arg(time);
    }
    const QString error = m_catsThread->GetErrorText().trimmed();
    return error.isEmpty() ? tr("类目同步失败，请稍后手动进行更新！！")
                           : tr("类目同步失败，原因：%1,请稍后手动进行更新！！").arg(error);
}

void CategorySync::FinishByHand()
{
    emit Running(false);
    bool success = false;
    // A cancelled run does not ask for the thread's result: success stays false and no time is
    // stored, even if the download had just completed.
    const QString format = m_cancelled ? tr("类目更新已取消") : ByHandResult(success);
    ReloadCategoryCache();
    emit ByHandFinished(success, m_cancelled, format);
}

QString CategorySync::ByHandResult(bool &success)
{
    success = m_byCategory ? m_vksThread->IsSuccess() : m_catsThread->IsSuccess();
    if (success) {
        QString time;
        StoreServerTime(time);
        return tr("类目数据更新完成！");
    }
    const QString error = (m_byCategory ? m_vksThread->GetErrorText() : m_catsThread->GetErrorText()).trimmed();
    return error.isEmpty() ? tr("类目数据更新失败，请稍后重试！")
                           : tr("类目数据更新失败，原因：%1，请稍后重试！").arg(error);
}

bool CategorySync::StoreServerTime(QString &time)
{
    // Filled before the write, so the caller can show the time even when the file did not take it.
    time = utils::HubnestHelp::Instance()->GetServerTime().toString(QLatin1String(kUpdateTimeFormat));
    if (WriteCategoryUpdateTime(time))
        return true;
    ZLOG_INFO("ware", tr("类目同步最新更新时间保存失败"));
    return false;
}

void CategorySync::ReloadCategoryCache()
{
    // Needed after a failed or cancelled run too, since categories stored before the break may
    // already have changed the database.
    CatsLoader::Instance()->ReloadVenderCats();
    CatsLoader::Instance()->ReloadSellerCats();
}

} // namespace ware
} // namespace Zentrova
