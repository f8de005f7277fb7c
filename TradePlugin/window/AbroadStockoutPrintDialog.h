#pragma once

#include "TradePlugin/window/AbroadStockoutFrame.h"

class QComboBox;
class QLineEdit;
class QPrintPreviewDialog;
class QPrinter;

namespace Zentrova {
namespace trade {

class SlipPrintRun;
class SlipPrintSettings;

// "境外出库并打印": the overseas out-storage that prints each shipped
// order's slip on the printer and paper chosen here (A4, A5, the
// three-part form or one of the merchant's slip templates); a preview of
// the slips and the slip template editor.
class AbroadStockoutPrintDialog : public AbroadStockoutFrame
{
    Q_OBJECT

public:
    explicit AbroadStockoutPrintDialog(QWidget *parent = nullptr);
    ~AbroadStockoutPrintDialog() override;

    // Takes the orders over by swapping lists while it holds none; later calls do nothing.
    void SetOrders(QList<ORDER_LIST_STRUCT> &orders);
    QPrintPreviewDialog *Preview() const { return m_preview; }

signals:
    void OneOrderStockoutPrintedSignals(qint64 orderId);

private slots:
    void OnSelectPrintBtnClicked();
    void OnPreviewBtnClicked();
    void OnOutPrintBtnClicked();
    void OnCancelBtnClicked();
    void OnPreviewPaintRequested(QPrinter *printer);
    void OnSelectPaperTypeChanged(int index);
    void OnShowTemplateDlgBtnClicked();

private:
    void BuildForm();
    void Init();
    void FillPaperTypes();
    void RestorePaperType();
    void PrepareInvoicePrinter();
    void CreatePreviewDialog();
    void StartRun();
    void StorePaperName();

    QLineEdit *m_pPrinterEdit = nullptr;
    QPushButton *m_pSelectPrintBtn = nullptr;
    QComboBox *m_pPaperTypeCombo = nullptr;
    QPushButton *m_pCustomizedBtn = nullptr;
    QLabel *m_pInfolabel = nullptr;
    QProgressBar *m_pPrintProgressBar = nullptr;
    QPushButton *m_pPreviewBtn = nullptr;
    QPushButton *m_pStockOutPrintBtn = nullptr;
    QPushButton *m_pCancelBtn = nullptr;

    QPrintPreviewDialog *m_preview = nullptr;
    QSharedPointer<SlipPrintSettings> m_settings;
    // The slip printer of the chosen paper.
    SlipPrintRun *m_slips = nullptr;
};

} // namespace trade
} // namespace Zentrova
