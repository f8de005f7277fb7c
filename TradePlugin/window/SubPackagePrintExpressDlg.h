#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"

#include <QFrame>
#include <QList>
#include <QSharedPointer>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPrintPreviewDialog;
class QPrinter;
class QPushButton;

namespace Zentrova {
namespace trade {

class AwbCreateFactory;
class AwbNoCheckEdit;
class ExpressPrintSettings;
class ExpressPrinter;
class SubPackagePrintRun;

// "分包打印快递单": one order sent as several packages. From a package count
// and a start number it sends the order's package waybill numbers to the
// marketplace and, once they are taken, prints one waybill per package on the
// chosen template, with printer, offsets, preview, the template manager and
// the sender editor at hand.
class SubPackagePrintExpressDlg : public QFrame
{
    Q_OBJECT

public:
    explicit SubPackagePrintExpressDlg(QWidget *parent = nullptr);
    ~SubPackagePrintExpressDlg() override;

    // Called once, before the dialog runs.
    void SetOrder(const ORDER_LIST_STRUCT &order);
    QPrintPreviewDialog *Preview() const { return m_preview; }
    SubPackagePrintRun *Run() const { return m_run; }
    ExpressPrinter *Printer() const { return m_printer.data(); }

signals:
    void UpdateWaybillSignals(qint64 orderId, int logistcsId, const QString &strWaybill);
    void UpdateAwbPrintState(const QList<qint64> &orderIds);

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
    void OnTextChanged(const QString &text);

private:
    void BuildForm();
    QWidget *BuildPrintBox();
    QWidget *BuildOrderBox();
    void Init();
    void ConnectSignals();
    void LoadPrintSettings();
    void FillTemplateCombo();
    bool CheckInput();
    bool CheckWaybillNumber();
    void SetInputEnabled(bool enabled);
    void CreatePrinter(bool apply);
    void CreatePreviewDialog();
    void Tell(const QString &text, QWidget *focus = nullptr);

    QLineEdit *m_printerEdit = nullptr;
    QPushButton *m_selectPrintBtn = nullptr;
    QLineEdit *m_horizontalEdit = nullptr;
    QLineEdit *m_verticalEdit = nullptr;
    QLabel *m_orderLabel = nullptr;
    QComboBox *m_templateCombo = nullptr;
    QPushButton *m_setTemplateBtn = nullptr;
    QPushButton *m_senderBtn = nullptr;
    QLineEdit *m_packageEdit = nullptr;
    QCheckBox *m_incremental = nullptr;
    AwbNoCheckEdit *m_waybillEdit = nullptr;
    QPushButton *m_previewBtn = nullptr;
    QPushButton *m_printBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    QLabel *m_infoLabel = nullptr;
    ORDER_LIST_STRUCT m_order;
    QSharedPointer<ExpressPrintSettings> m_settings;
    QSharedPointer<ExpressPrinter> m_printer;
    QSharedPointer<AwbCreateFactory> m_script;
    QPrintPreviewDialog *m_preview = nullptr;
    SubPackagePrintRun *m_run = nullptr;
    bool m_printing = false;
};

} // namespace trade
} // namespace Zentrova
