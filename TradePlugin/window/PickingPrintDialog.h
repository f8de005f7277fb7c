#pragma once

#include <QFrame>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewDialog;
class QPrinter;
class QProgressBar;
class QPushButton;

namespace Zentrova {
namespace trade {

class PickingPrintRun;

// "打印配货单": the picking list of the orders chosen in the order list, with
// a printer and one of four papers, a preview, and a print run with progress,
// cancel and its counts. Shown as the content of BaseDialog<T>; one dialog
// prints one run. PickingPrintRun decides, the dialog shows.
class PickingPrintDialog : public QFrame
{
    Q_OBJECT

public:
    explicit PickingPrintDialog(QWidget *parent = nullptr);
    ~PickingPrintDialog() override;

    // Only the first call counts; it leaves orderIds empty.
    void SetOrders(QList<qint64> &orderIds);

protected:
    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnSelectPrintBtnClicked();
    void OnPreviewBtnClicked();
    void OnPrintBtnClicked();
    void OnCancelBtnClicked();
    void OnPreviewPaintRequested(QPrinter *printer);
    void OnOneOrderPickingPrintedSignal(qint64 orderId, bool bSuc);

private:
    void SetupUi();
    void RetranslateUi();
    void Init();
    void FillPaperTypes();
    void RestorePaperType();
    void InitProgressBar();
    void CreatePrinter(bool apply);
    void CreatePreviewDialog();
    // False, after telling the merchant, without a printer name.
    void ShowPrintResult();

    QLineEdit *m_PrinterEdit = nullptr;
    QPushButton *m_SelectPrintBtn = nullptr;
    QComboBox *m_PaperTypeCombo = nullptr;
    QLabel *m_Infolabel = nullptr;
    QProgressBar *m_ProgressBar = nullptr;
    QPushButton *m_PreviewBtn = nullptr;
    QPushButton *m_PrintBtn = nullptr;
    QPushButton *m_CancelBtn = nullptr;
    QList<QLabel *> m_labels;

    PickingPrintRun *m_run = nullptr;
    QPrintPreviewDialog *m_previewDialog = nullptr;
};

} // namespace trade
} // namespace Zentrova
