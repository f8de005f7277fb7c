#include "WarePlugin/table/WareListLoader.h"

#include "WarePlugin/table/TableInfo.h"
#include "WarePlugin/table/WareListLoadThread.h"
#include "WarePlugin/table/WareTableViewModel.h"

namespace Zentrova {
namespace ware {

namespace {

// The ware_data column each sortable column of the table shows; the others
// order by client id alone, as the table does.
QString SortField(int column)
{
    switch (column) {
    case kColumnWareId: return QStringLiteral("ware_id");
    case kColumnTitle: return QStringLiteral("title");
    case kColumnCid: return QStringLiteral("cid");
    case kColumnModified: return QStringLiteral("modified");
    case kColumnStatus: return QStringLiteral("ware_status");
    case kColumnItemNum: return QStringLiteral("item_num");
    case kColumnCostPrice: return QStringLiteral("cost_price");
    case kColumnMarketPrice: return QStringLiteral("market_price");
    case kColumnQxPrice: return QStringLiteral("qx_price");
    case kColumnStock: return QStringLiteral("stock_num");
    case kColumnUploadStatus: return QStringLiteral("upload_status");
    default: return QString();
    }
}

// The statement as it stands, its rows ordered as the table orders them, so
// that the first block read is the top of the list.
WareQuery Ordered(const WareQuery &statement, int column, bool ascending)
{
    const QString direction = ascending ? QStringLiteral(" ASC") : QStringLiteral(" DESC");
    const QString field = SortField(column);
    QString order = QStringLiteral(" ORDER BY ");
    if (!field.isEmpty())
        order += field + direction + QStringLiteral(", ");
    return WareQuery(QStringLiteral("SELECT * FROM (") + statement.Text() + QStringLiteral(")") + order
                         + QStringLiteral("client_id") + direction,
                     statement.Values());
}

} // namespace

WareListLoader::WareListLoader(WareTableViewModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
}

WareListLoader::~WareListLoader() = default;

void WareListLoader::Load(const WareQuery &statement, int sortColumn, bool ascending)
{
    Cancel();
    m_sortColumn = sortColumn;
    m_ascending = ascending;
    m_rows = 0;
    m_thread = new WareListLoadThread(Ordered(statement, sortColumn, ascending), m_model->BeginLoad(), this);
    connect(m_thread, &WareListLoadThread::BlocksReady, this, &WareListLoader::TakeBlocks);
    connect(m_thread, &QThread::finished, this, &WareListLoader::OnThreadFinished);
    m_thread->start();
}

// A stopped reading ends in its own time and goes then.
void WareListLoader::Cancel()
{
    if (!m_thread)
        return;
    disconnect(m_thread, nullptr, this, nullptr);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    m_thread->Stop();
    m_thread = nullptr;
    m_model->EndLoad();
}

// A notice of a dropped reading may still arrive: it finds nothing to take
// or takes the blocks of the current one.
void WareListLoader::TakeBlocks()
{
    if (!m_thread)
        return;
    m_thread->TakeBlocks(m_taken);
    if (m_taken.empty())
        return;
    for (WareListLoadThread::Block &block : m_taken) {
        m_rows += int(block.rows.size());
        m_model->AppendLoadedRows(block.rows, block.index);
    }
    m_thread->GiveBack(m_taken);
    emit RowsAdded();
}

void WareListLoader::OnThreadFinished()
{
    if (!m_thread || sender() != m_thread)
        return;
    TakeBlocks();
    const bool success = m_thread->IsSuccess();
    delete m_thread;
    m_thread = nullptr;
    m_model->EndLoad();
    m_model->EnsureSorted(m_sortColumn, m_ascending);
    emit Finished(success, m_rows);
}

} // namespace ware
} // namespace Zentrova
