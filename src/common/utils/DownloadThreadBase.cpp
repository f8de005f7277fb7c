#include "common/utils/DownloadThreadBase.h"

#include <QMutexLocker>

namespace Zentrova {
namespace utils {

DownloadThreadBase::DownloadThreadBase()
    : m_state(tr("未下载"))
{
}

DownloadThreadBase::~DownloadThreadBase()
{
    wait();
}

void DownloadThreadBase::StartTask(qint64 id)
{
    m_idle = false;
    SetState(tr("未下载"));
    m_taskId = id;
    Start();
}

void DownloadThreadBase::Start()
{
    // The previous run may still be leaving its thread; start() would then
    // do nothing and the task would be lost.
    wait();
    m_stopRequested = false;
    m_idle = false;
    SetState(tr("未下载"));
    start();
}

void DownloadThreadBase::Stop()
{
    m_stopRequested = true;
    m_idle = true;
    SetState(tr("下载停止"));
    wait();
}

QString DownloadThreadBase::GetState() const
{
    QMutexLocker lock(&m_stateMutex);
    return m_state;
}

qint64 DownloadThreadBase::GetTaskId() const
{
    return m_taskId;
}

bool DownloadThreadBase::IsIdle() const
{
    return m_idle;
}

bool DownloadThreadBase::IsStopRequested() const
{
    return m_stopRequested;
}

void DownloadThreadBase::SetState(const QString &text)
{
    QMutexLocker lock(&m_stateMutex);
    m_state = text;
}

void DownloadThreadBase::SetIdle()
{
    m_idle = true;
}

} // namespace utils
} // namespace Zentrova
