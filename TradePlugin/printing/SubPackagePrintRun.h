#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "common/utils/HubnestHelp.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>

#include <functional>

namespace Zentrova {
namespace trade {

class AwbCreateFactory;
class ExpressPrinter;
class IZekOrderWaybillUpdate;

// One order sent as several packages: the waybill numbers of its packages,
// computed by the template's script from a start number and sent to the
// marketplace, then one waybill printed per package.
class SubPackagePrintRun : public QObject
{
    Q_OBJECT

public:
    // At most this many numbers are sent for one order.
    static constexpr int MaxNumbers = 3;

    // A waybill template the order may print on, with its company.
    struct TemplateEntry
    {
        QString name;
        LOGISTICS_INFO company;
    };

    explicit SubPackagePrintRun(const ORDER_LIST_STRUCT &order, QObject *parent = nullptr);
    ~SubPackagePrintRun() override;

    // The templates of templatesDir (a folder each) for the order's company
    // when the table knows it, else for every company the table knows; chosen:
    // the name to select, the company's or last.
    static QList<TemplateEntry> Templates(const QString &templatesDir, int logisticsId,
                                          const utils::HubnestHelp::LogisticsMap &table, const QString &last,
                                          QString &chosen);
    // The numbers sent for count packages: incrementally the order's own
    // numbers first, then start and the numbers after it, at most MaxNumbers;
    // none when next gives no number, or blanks, after one of them.
    static QStringList PackageWaybills(const QString &existing, const QString &start, int count, bool incremental,
                                       const std::function<QString(const QString &)> &next);

    void SetScript(const QSharedPointer<AwbCreateFactory> &script);
    // Sends the numbers and waits for the marketplace's answer; false at once
    // without packages or without a request for the merchant's user type.
    bool UpdateWaybills(int count, const QString &start, bool incremental);
    // The marketplace's reason of the last refused update.
    QString Error() const { return m_error; }
    // count waybills of the order, each a job of its own, a pause after each.
    void PrintPackages(ExpressPrinter *printer, int count);
    // Tests shorten the waits.
    void SetWaits(int updateMs, int pauseMs);

signals:
    void UpdateWaybillSignals(qint64 orderId, int logisticsId, const QString &waybill);
    void UpdateAwbPrintState(const QList<qint64> &orderIds);
    void EvnetFinishedSignal();

private:
    // Null, logged, for a user type without waybill updates.
    IZekOrderWaybillUpdate *MakeRequest();
    void OnWaybillUpdateFinished(bool ok, const QString &error);

    ORDER_LIST_STRUCT m_order;
    // The request of the attempt under way; null between attempts.
    IZekOrderWaybillUpdate *m_awaited = nullptr;
    QSharedPointer<AwbCreateFactory> m_script;
    QString m_newWaybill;
    QString m_error;
    bool m_updated = false;
    int m_updateWaitMs = 60000;
    int m_pauseMs = 500;
};

} // namespace trade
} // namespace Zentrova
