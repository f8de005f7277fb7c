#pragma once

#include "WarePlugin/query/WareQuery.h"
#include "WarePlugin/table/WareListLoadThread.h"

#include <QObject>

namespace Zentrova {
namespace ware {

class WareTableViewModel;

// Fills the goods table with the rows of a list statement read in a worker
// thread on its own connection: the table empties at once and takes each
// block as it comes, so the window answers however long the list, and the
// rows already shown keep their selection and check boxes. A new load or
// Cancel drops the load before it, whose rows never reach the table.
class WareListLoader : public QObject
{
    Q_OBJECT

public:
    explicit WareListLoader(WareTableViewModel *model, QObject *parent = nullptr);
    // Stops and awaits every reading still running.
    ~WareListLoader() override;

    // The rows come in the table's order for the column, which the database
    // sorts; should its order differ, the table sorts the rows once complete.
    void Load(const WareQuery &statement, int sortColumn, bool ascending);
    void Cancel();
    bool IsLoading() const { return m_thread != nullptr; }

signals:
    // A block of rows joined the table.
    void RowsAdded();
    // Every row is in, or the reading failed and the rows read so far stay.
    void Finished(bool success, int rows);

private slots:
    void TakeBlocks();
    void OnThreadFinished();

private:
    WareTableViewModel *m_model;
    WareListLoadThread *m_thread = nullptr;
    // Kept between takings: emptied, it keeps its storage.
    std::vector<WareListLoadThread::Block> m_taken;
    int m_sortColumn = 0;
    bool m_ascending = false;
    int m_rows = 0;
};

} // namespace ware
} // namespace Zentrova
