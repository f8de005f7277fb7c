/*
 * Reads the goods list in a background thread and passes it on in blocks. ReadRows fills a block
 * and Hand queues it, waiting while the queue is full, then signals BlocksReady; the receiver
 * calls TakeBlocks, which makes room, and returns the emptied blocks through GiveBack. One mutex
 * guards both queues and the two flags.
 */
#include "WarePlugin/table/WareListLoadThread.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/table/WareCellText.h"
#include "WarePlugin/table/WareRowFilter.h"

#include <iterator>

namespace Zentrova {
namespace ware {

namespace {

// A screenful and more: the first rows show before the rest is read.
const size_t kFirstBlockRows = 200;
// Small enough for the showing thread to take in a few milliseconds.
const size_t kBlockRows = 1000;
const size_t kWaitingBlocks = 2;

} // namespace

WareListLoadThread::WareListLoadThread(const WareQuery &statement, WareTableViewModel::DroppedRows dropped,
                                       QObject *parent)
    : QThread(parent)
    , m_statement(statement)
    , m_dropped(std::move(dropped))
{
    // Reserved by the creating thread: Hand keeps within this size and clear keeps the buffer, so
    // the reading thread does not reallocate it.
    m_blocks.reserve(kWaitingBlocks);
}

WareListLoadThread::~WareListLoadThread()
{
    // Stop must come before wait, or a reader waiting for room would sleep on and wait would not
    // return.
    Stop();
    wait();
}

void WareListLoadThread::Stop()
{
    QMutexLocker lock(&m_mutex);
    m_stop = true;
    m_room.wakeAll();
}

void WareListLoadThread::TakeBlocks(std::vector<Block> &taken)
{
    QMutexLocker lock(&m_mutex);
    std::move(m_blocks.begin(), m_blocks.end(), std::back_inserter(taken));
    m_blocks.clear();
    m_room.wakeAll();
}

void WareListLoadThread::GiveBack(std::vector<Block> &spent)
{
    QMutexLocker lock(&m_mutex);
    std::move(spent.begin(), spent.end(), std::back_inserter(m_spent));
    spent.clear();
}

bool WareListLoadThread::IsSuccess() const
{
    QMutexLocker lock(&m_mutex);
    return m_success;
}

void WareListLoadThread::run()
{
    ReadRows();
    // Done after the reading, so freeing the old rows does not delay the new ones.
    m_dropped = WareTableViewModel::DroppedRows();
}

void WareListLoadThread::ReadRows()
{
    const WareCellText texts;
    const WareRowFilter filter(texts);
    Block block;
    size_t blockRows = kFirstBlockRows;
    const bool read = database::WareDBMgr::Instance()->GetWareDb()->ForEachListRow(
        m_statement.Text(), m_statement.Values(), [&](WARE_LIST_STRUCT &&ware) {
            block.rows.emplace_back(new WareRow(ware));
            filter.Prepare(*block.rows.back());
            // The index gets a plain pointer, which stays valid while the vector grows or the
            // block moves, because each row is allocated on its own.
            block.index.Add(block.rows.back().get());
            if (block.rows.size() < blockRows)
                return true;
            // From the second block on the larger size holds: 2500 rows arrive as 200, 1000, 1000
            // and 300.
            blockRows = kBlockRows;
            return Hand(block);
        });
    // Hands over the remainder, also after a failed read. When stopped, m_success stays false.
    if (!Hand(block))
        return;
    QMutexLocker lock(&m_mutex);
    m_success = read;
}

bool WareListLoadThread::Hand(Block &block)
{
    FreeSpentBlocks();
    {
        QMutexLocker lock(&m_mutex);
        // Checked in a loop, since a wake-up alone does not prove there is room.
        while (!m_stop && m_blocks.size() >= kWaitingBlocks)
            m_room.wait(&m_mutex);
        if (m_stop)
            return false;
        if (block.rows.empty())
            return true;
        m_blocks.push_back(std::move(block));
    }
    block = Block();
    // Emitted after the lock is released, so a directly connected slot can call TakeBlocks without
    // deadlock.
    emit BlocksReady();
    return true;
}

// The blocks are freed as spent goes, outside the lock, so that the showing
// thread never waits on it.
void WareListLoadThread::FreeSpentBlocks()
{
    std::vector<Block> spent;
    {
        QMutexLocker lock(&m_mutex);
        if (m_spent.empty())
            return;
        spent.reserve(m_spent.size());
        std::move(m_spent.begin(), m_spent.end(), std::back_inserter(spent));
        m_spent.clear();
    }
}

} // namespace ware
} // namespace Zentrova
