/*
 * Add() queues a batch and starts it if none runs; each finished thread then starts the next
 * through OnBatchFinished(). A non-null m_running marks the queue as busy.
 */
#include "shell/mainframe/DownloadImgsQueue.h"

#include "shell/mainframe/DownloadImgsThread.h"

namespace Zentrova {
namespace mainframe {

DownloadImgsQueue::DownloadImgsQueue(QObject *parent)
    : QObject(parent)
{
}

DownloadImgsQueue::~DownloadImgsQueue()
{
    m_waiting.clear();
    if (!m_running)
        return;
    // No finished signal may reach a queue being destroyed. The wait is needed because the thread
    // is a child, and destroying a running QThread aborts the process.
    m_running->disconnect(this);
    m_running->requestInterruption();
    m_running->wait();
}

void DownloadImgsQueue::Add(const QString &names)
{
    m_waiting.enqueue(names);
    if (!m_running)
        StartNext();
}

bool DownloadImgsQueue::IsIdle() const
{
    return !m_running && m_waiting.isEmpty();
}

void DownloadImgsQueue::SetTimeoutMs(int timeoutMs)
{
    m_timeoutMs = timeoutMs;
}

void DownloadImgsQueue::StartNext()
{
    if (m_waiting.isEmpty())
        return;
    m_running = new DownloadImgsThread(m_waiting.dequeue());
    // A child of the queue, so that it goes with the queue at the latest.
    m_running->setParent(this);
    if (m_timeoutMs >= 0)
        m_running->SetTimeoutMs(m_timeoutMs);
    connect(m_running, &QThread::finished, this, &DownloadImgsQueue::OnBatchFinished);
    m_running->start();
}

void DownloadImgsQueue::OnBatchFinished()
{
    const bool replaced = m_running->Succeeded();
    m_running->deleteLater();
    m_running = nullptr;
    // The next batch starts before the signal goes out, so a slot asking IsIdle() gets the state
    // after this batch.
    StartNext();
    emit BatchFinished(replaced);
}

} // namespace mainframe
} // namespace Zentrova
