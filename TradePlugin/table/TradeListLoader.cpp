/*
 * Keeps one current reading for the model: Load moves the model's old rows into a new thread,
 * whose finished signal is queued back to OnThreadFinished on the loader's own thread, where the
 * new rows enter the model.
 */
#include "TradePlugin/table/TradeListLoader.h"

#include "TradePlugin/table/TradeListLoadThread.h"
#include "TradePlugin/table/TradeTableModel.h"

namespace Zentrova {
namespace trade {

TradeListLoader::TradeListLoader(TradeTableModel *model, QObject *parent)
    : QObject(parent)
    , m_model(model)
{
}

TradeListLoader::~TradeListLoader() = default;

void TradeListLoader::Load(const QString &sql, const QVariantList &values)
{
    Cancel();
    m_thread = new TradeListLoadThread(sql, values, m_model->TakeRows(), m_model->UserType(), this);
    connect(m_thread, &QThread::finished, this, &TradeListLoader::OnThreadFinished);
    m_thread->start();
}

// A dropped reading ends in its own time and goes then.
void TradeListLoader::Cancel()
{
    if (!m_thread)
        return;
    disconnect(m_thread, nullptr, this, nullptr);
    connect(m_thread, &QThread::finished, m_thread, &QObject::deleteLater);
    m_thread = nullptr;
}

void TradeListLoader::OnThreadFinished()
{
    // A finish queued before Cancel may still arrive; it must not be taken for the current
    // reading.
    if (!m_thread || sender() != m_thread)
        return;
    TradeRowList rows = m_thread->TakeRows();
    const bool success = m_thread->IsSuccess();
    delete m_thread;
    m_thread = nullptr;
    const int count = int(rows.size());
    m_model->SetRows(std::move(rows));
    emit Finished(success, count);
}

} // namespace trade
} // namespace Zentrova
