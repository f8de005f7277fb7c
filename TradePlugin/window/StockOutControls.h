#pragma once

#include "TradePlugin/shipping/StockOutRules.h"

#include <QObject>
#include <QScopedPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

namespace Zentrova {
namespace trade {

class AwbNoCheckEdit;
class StockOutPrintOprator;
class ZekDeliveryLogisticsGet;

// The part that the out-storage dialogs share: the logistics company with
// its rules, the first waybill number, merging and the insured box, the
// logistics update and the template download, the checks and questions
// before a start, and the run's progress, cancel, end texts and the question
// before a close cuts it short. StockOutRules decides; the dialogs start the
// run they choose.
class StockOutControls : public QObject
{
    Q_OBJECT

public:
    struct Widgets
    {
        // The logistics group, hidden with the merge box and its hint for orders with waybills.
        QWidget *group = nullptr;
        QComboBox *companies = nullptr;
        QPushButton *update = nullptr;
        AwbNoCheckEdit *number = nullptr;
        QPushButton *download = nullptr;
        QCheckBox *insured = nullptr;
        QCheckBox *merge = nullptr;
        QLabel *mergeHint = nullptr;
        // The selection's text.
        QLabel *selection = nullptr;
        QLabel *warning = nullptr;
        QPushButton *start = nullptr;
        // Follows the company's start rule; the merge box leaves it alone.
        QWidget *preview = nullptr;
        QProgressBar *progress = nullptr;
        // Cancels the run, or closes the dialog when none goes on.
        QPushButton *cancel = nullptr;
    };

    // dialog parents the boxes and the editors it opens.
    StockOutControls(const Widgets &widgets, QWidget *dialog);
    ~StockOutControls() override;

    // Once the operator holds the rows: the stored company, the merge box
    // as the rules start it and, without waybills, the companies listed.
    void Begin(const StockOutRules &rules, int rows, StockOutPrintOprator *oprator);
    int LogisticsId() const { return m_logisticsId; }
    // The platform express ships its numbers itself; orders with waybills never take it.
    bool IsPlatformExpress() const;
    // The checks of a start with typed numbers.
    bool CheckInput();
    // Reads the sender the platform express needs; false, asked about, when it is incomplete.
    bool ReadPlatformSender(SENDER_INFO &sender);
    // Remembers the company in trade.ini.
    void KeepCompany();
    // Gives the operator the choices and locks them for the run, which starts next.
    void HandOver(StockOutPrintOprator &oprator);
    bool IsRunning() const { return m_running; }
    // Whether a close may go on: while running only on Yes, which cancels the run.
    bool ConfirmClose();

private:
    void FillCompanies();
    LOGISTICS_INFO CurrentCompany() const;
    void ShowWarning(const QString &text);
    // Logs, tells, asks and focuses as the verdict says; whether to go on.
    bool Follow(const StockOutRules::Verdict &verdict);
    void OnCompanyChosen(int index);
    void OnMergeChanged(int state);
    void OnUpdate();
    void OnLogisticsGetFinished(const QString &err);
    void OnDownload();
    void OnOrderDone(qint64 orderId, int pos);
    // The dialog offers no second run: only "关闭" stays.
    void OnRunFinished(bool cancelled, int succeeded, int failed, int merged);
    void OnCancel();

    Widgets m_widgets;
    QWidget *m_dialog = nullptr;
    StockOutRules m_rules;
    StockOutPrintOprator *m_operator = nullptr;
    QScopedPointer<ZekDeliveryLogisticsGet> m_logisticsRequest;
    int m_rows = 0;
    int m_logisticsId = 0;
    bool m_running = false;
};

} // namespace trade
} // namespace Zentrova
