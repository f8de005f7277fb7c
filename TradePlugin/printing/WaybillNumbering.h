#pragma once

#include <QList>
#include <QObject>
#include <QScopedPointer>
#include <QString>

#include <memory>

namespace Zentrova {
namespace trade {

class AwbCreateFactory;
class IZekOrderWaybillUpdate;

// The waybill numbers of one waybill print run: the start number the
// merchant typed, checked and advanced by the selected template's number
// script; for orders already out of storage each number is handed to the
// marketplace and awaited before the run goes on. GUI thread only: the wait
// runs a local event loop.
class WaybillNumbering : public QObject
{
    Q_OBJECT

public:
    static constexpr int UpdateWaitMs = 180000;

    enum StartCheck { StartValid, StartEmpty, StartNoTemplate, StartNoScript, StartInvalid };

    explicit WaybillNumbering(QObject *parent = nullptr);
    ~WaybillNumbering() override;

    // A new number script for the template selected (its folder's name).
    void SelectTemplate(const QString &templateName);
    // typed, trimmed, becomes the next number when it is valid.
    StartCheck CheckStartWaybill(const QString &typed, QString templateName);
    QString NextWaybill() const { return m_waybill; }
    void SetUpdateWaitMs(int ms) { m_updateWaitMs = ms; }

    // Every order of orderIds takes the next number (on the marketplace when
    // onServer), then the number advances. False at the first order whose
    // update failed, or for all of them when the script gave no next
    // number: the number stays and the orders after it get none.
    bool Assign(const QList<qint64> &orderIds, int logisticsId, bool onServer);

    // The update request of the merchant's user type, made once; none for
    // other user types, whose updates then fail.
    void CreateWaybillUpdateRequest();
    // Sends the next number for the order and waits for its answer; false on
    // a refusal, no answer in time or no request.
    bool StartWaybillUpdate(qint64 orderId, int logisticsId);
    // The order of the last assignment that failed and why: the
    // marketplace's reason, no answer in time, or no number to give.
    qint64 FailedOrder() const { return m_failedOrder; }
    QString FailureText() const { return m_failureText; }

signals:
    void EvnetFinishedSignal();
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, QString strWaybill);

private slots:
    // Only the answer awaited counts; a late one is logged and dropped.
    void OnWaybillUpdateFinished(qint64 orderId, bool bSucc, QString errMsg);

private:
    QScopedPointer<AwbCreateFactory> m_factory;
    std::unique_ptr<IZekOrderWaybillUpdate> m_update;
    QString m_waybill;
    // The update awaited: its order and the number sent with it.
    qint64 m_awaitedOrder = 0;
    QString m_awaitedWaybill;
    int m_awaitedLogistics = 0;
    bool m_updateOk = false;
    qint64 m_failedOrder = 0;
    QString m_failureText;
    int m_updateWaitMs = UpdateWaitMs;
};

} // namespace trade
} // namespace Zentrova
