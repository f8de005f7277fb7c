#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "platform/hubnest/LogisticsInfo.h"

#include <QFrame>
#include <QList>

class QCheckBox;
class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace trade {

class AwbNoCheckEdit;
class WaybillChangeRun;

// "修改快递单号": a logistics company and new waybill numbers for the orders
// handed over, changed by WaybillChangeRun locally or on the marketplace
// first. Each change that holds leaves as UpdateWaybillSignals; the opener
// stores it. Shown as the content of BaseDialog<T>.
class ModifySingleAWD : public QFrame
{
    Q_OBJECT

public:
    explicit ModifySingleAWD(QWidget *parent = nullptr);
    ~ModifySingleAWD() override;

    // Once, before exec; sendToPlatform: the orders have left the waiting tabs.
    void SetOrders(const QList<ORDER_LIST_STRUCT> &orders, bool cod, bool sendToPlatform);
    QList<qint64> OrderIds() const;
    bool SendsToPlatform() const { return m_sendToPlatform; }
    // Each answer's wait of the run; tests shorten it.
    void SetAnswerWait(int ms);

signals:
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, const QString &strWaybill);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnModifyBtnClicked();
    void OnCancelBtnClicked();
    void OnAWBnoChanged(const QString &text);
    void OnComboChanged(int index);
    void OnMergeCheckStateChanged(int state);

private:
    void BuildForm();
    void Init();
    void FillLogisticsCombo();
    void ConnectSignals();
    void SetControlsEnabled(bool on);
    void ApplyCompany();
    void OnFinished(bool cancelled, int succeeded, int failed, int merged);
    // The chosen entry's record; false for none.
    bool CurrentCompany(LOGISTICS_INFO &company) const;

    QComboBox *m_logisticsCombo = nullptr;
    QLabel *m_hint = nullptr;
    AwbNoCheckEdit *m_awbEdit = nullptr;
    QCheckBox *m_mergeBox = nullptr;
    QLabel *m_sfLabel = nullptr;
    QLabel *m_infoLabel = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_modifyBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    QLabel *m_mess = nullptr;
    WaybillChangeRun *m_run = nullptr;
    QList<ORDER_LIST_STRUCT> m_rows;
    int m_answerWaitMs = 60000;
    bool m_sendToPlatform = true;
};

} // namespace trade
} // namespace Zentrova
