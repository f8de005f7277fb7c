#pragma once

#include "WarePlugin/query/WareQuery.h"
#include "WarePlugin/table/WareRow.h"
#include "WarePlugin/table/WareRowIndex.h"
#include "WarePlugin/table/WareTableViewModel.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

#include <memory>
#include <vector>

namespace Zentrova {
namespace ware {

// Reads the rows of one goods list statement on this thread's own database
// connection and hands them over in blocks, each row already lower-cased for
// the table's filters and each block with its index. A small first block comes at once; at most two blocks
// wait to be taken, so a long list never floods the event queue of the
// thread that shows it. Taken blocks come back to be freed here: memory
// this thread allocated, freed by the showing thread, would have it wait for
// this thread's allocator while the reading goes on.
class WareListLoadThread : public QThread
{
    Q_OBJECT

public:
    using RowList = std::vector<std::unique_ptr<WareRow>>;
    struct Block
    {
        RowList rows;
        WareRowIndex index;
    };

    // dropped: rows of the list before, freed here.
    explicit WareListLoadThread(const WareQuery &statement,
                                WareTableViewModel::DroppedRows dropped = WareTableViewModel::DroppedRows(),
                                QObject *parent = nullptr);
    // Stops and awaits the reading.
    ~WareListLoadThread() override;

    // Wakes a wait for room; no block is handed over after it.
    void Stop();
    // The blocks waiting join taken, in reading order; taking them makes room
    // for more.
    void TakeBlocks(std::vector<Block> &taken);
    // Blocks whose rows were taken, with what the taker left in them; spent
    // is left empty.
    void GiveBack(std::vector<Block> &spent);
    // Once finished: false when the statement or a row failed.
    bool IsSuccess() const;

signals:
    void BlocksReady();

protected:
    void run() override;

private:
    void ReadRows();
    // False when stopped.
    bool Hand(Block &block);
    void FreeSpentBlocks();

    const WareQuery m_statement;
    WareTableViewModel::DroppedRows m_dropped;
    mutable QMutex m_mutex;
    QWaitCondition m_room;
    // Both only ever allocated by the showing thread.
    std::vector<Block> m_blocks;
    std::vector<Block> m_spent;
    bool m_stop = false;
    bool m_success = false;
};

} // namespace ware
} // namespace Zentrova
