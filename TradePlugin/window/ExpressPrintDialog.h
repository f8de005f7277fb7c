#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/shipping/SENDER_INFO.h"

#include <QFrame>
#include <QList>
#include <QSharedPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewDialog;
class QPrinter;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace trade {

class AwbNoCheckEdit;
class ExpressPrintRun;
class ExpressPrintSettings;

// "打印快递单": the selected orders' waybills with the printer, offsets,
// template (and with it the company), sender, start number and merging
// chosen here; a preview, and one print run with its progress, cancel and
// result line. Numbers, updates on the marketplace and the platform
// express run are ExpressPrintRun's; each assigned number, printed waybill
// and order error goes back to the order list through the signals.
class ExpressPrintDialog : public QFrame
{
    Q_OBJECT

public:
    explicit ExpressPrintDialog(QWidget *parent = nullptr);
    ~ExpressPrintDialog() override;

    // Takes the rows over by swapping lists while it holds none; later calls do nothing.
    void SetOrders(QList<ORDER_LIST_STRUCT> &orders, int logisticsId, qint16 listState, bool codOrders);
    QPrintPreviewDialog *Preview() const { return m_preview; }
    // Shorter waits for tests: the server answers and the pause after a close.
    void SetWaits(int serverMs, int closeMs);

signals:
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, QString strWaybill);
    void UpdateAwbPrintState(QList<qint64> orderIds);
    void UpdateErrorMessageSignals(qint64 orderId, QString errMsg);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnSelectPrintBtnClicked();
    void OnPreviewBtnClicked();
    void OnPrintBtnClicked();
    void OnCancelBtnClicked();
    void OnPreviewPaintRequested(QPrinter *printer);
    void OnSetTemplateBtnClicked();
    void OnSenderBtnClicked();
    void OnWaybillCheckBoxChanged(int state);
    void MergeCheckBoxChanged(int state);
    void OnSelectExpressChanged(int index);
    void OnPrintedCountChanged(int printed);
    void OnWaybillUpdateFailed(qint64 orderId);

private:
    void BuildForm();
    QLayout *BuildExpressGroup(QWidget *group);
    void ConnectSignals();
    void Init();
    void InitStartNumberBox();
    void LoadExpressTemplates();
    void CreatePrinter(bool applyPaperForm);
    bool CheckPrintConditions();
    bool CheckSender();
    bool CheckSortingCenters();
    bool CheckStartWaybill();
    void RefuseStartWaybill(const QString &text);
    SENDER_INFO ReadSenderInfo() const;
    bool CustomerCodeAccepted(const SENDER_INFO &sender);
    void DisableControls();
    void ShowPrintResult();
    void OpenSenderEditor();
    void OpenSortingCenterEditor();
    QString TemplateName() const;

    QLineEdit *m_printerEdit = nullptr;
    QPushButton *m_selectPrintBtn = nullptr;
    QLineEdit *m_horizontalEdit = nullptr;
    QLineEdit *m_verticalEdit = nullptr;
    QComboBox *m_expressCombo = nullptr;
    QPushButton *m_setTemplateBtn = nullptr;
    QPushButton *m_senderBtn = nullptr;
    QCheckBox *m_waybillBox = nullptr;
    AwbNoCheckEdit *m_waybillEdit = nullptr;
    QCheckBox *m_mergeBox = nullptr;
    QLabel *m_mergeHint = nullptr;
    QLabel *m_notice = nullptr;
    QCheckBox *m_guaranteeBox = nullptr;
    QLabel *m_infoLabel = nullptr;
    QLabel *m_awbLabelInfo = nullptr;
    QProgressBar *m_progressBar = nullptr;
    QPushButton *m_previewBtn = nullptr;
    QPushButton *m_printBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;

    QPrintPreviewDialog *m_preview = nullptr;
    QSharedPointer<ExpressPrintSettings> m_tradeIni;
    ExpressPrintRun *m_run = nullptr;
    int m_orderLogisticsId = -1;
    int m_logisticsId = -1;
    bool m_codOrders = false;
    bool m_firstLoad = true;
    int m_printUnits = 0;
};

} // namespace trade
} // namespace Zentrova
