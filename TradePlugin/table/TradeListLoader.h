#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

namespace Zentrova {
namespace trade {

class TradeListLoadThread;
class TradeTableModel;

// Fills the order table with the rows of a list statement read in a worker
// thread, so the window answers however long the list: the table empties at
// once and takes the whole list when it is read. A new load or Cancel drops
// the load before it, whose rows never reach the table.
class TradeListLoader : public QObject
{
    Q_OBJECT

public:
    explicit TradeListLoader(TradeTableModel *model, QObject *parent = nullptr);
    // Awaits every reading still running.
    ~TradeListLoader() override;

    void Load(const QString &sql, const QVariantList &values = QVariantList());
    void Cancel();
    bool IsLoading() const { return m_thread != nullptr; }

signals:
    // The rows are in, or the reading failed and the table stays empty.
    void Finished(bool success, int rows);

private slots:
    void OnThreadFinished();

private:
    TradeTableModel *m_model;
    TradeListLoadThread *m_thread = nullptr;
};

} // namespace trade
} // namespace Zentrova
