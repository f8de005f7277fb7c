#pragma once

#include <QFrame>
#include <QSharedPointer>

class CustomAddressLabel;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Zentrova {
namespace trade {

class AwbCreateFactory;

// "一键处理订单": the template and first waybill number of one-step
// processing, the sender, printers and offsets it will use, and its three
// options, kept in trade.ini for the run when "打印" passes the number check.
class EasyProcessingDlg : public QFrame
{
    Q_OBJECT

public:
    explicit EasyProcessingDlg(QWidget *parent = nullptr);
    ~EasyProcessingDlg() override;

    // Fills the templates and restores the kept choices.
    void InitData();

    // Every order of the run is a cash-on-delivery order; set before InitData.
    bool m_bCodOrders = false;

signals:
    void invoicePrintPreview();
    void expressPrintPreview();

private slots:
    void OnComboBoxSelectChanged(const QString &strText);
    void OnStartExpressNumChanged(const QString &strText);
    void OnPrint();
    void OnClose();
    void OnSettingsBtnClicked();
    void OnSettingsChanged(const QString &strSection, const QString &strField);
    void OnLogisticsGetFinished(const QString &strError);
    void OnSelectExpressChanged(int nExpressIndex);
    void OnInvoicePrintPreview();
    void OnExpressPrintPreview();

private:
    void BuildForm();
    QGroupBox *BuildShipInfo();
    QGroupBox *BuildSender();
    QGroupBox *BuildInvoice();
    QGroupBox *BuildExpress();
    void LoadSenderInfo();
    void LoadInvoiceSettings();
    void LoadExpressSettings();
    void NewNumberRule();
    bool CheckStartNumber();
    void SaveSettings();
    QString TradeIni() const;

    QSharedPointer<AwbCreateFactory> m_numberRule;
    QComboBox *m_companyComboBox = nullptr;
    QLineEdit *m_startNumLineEdit = nullptr;
    QLabel *m_resultLabel = nullptr;
    QLabel *m_expressReminder = nullptr;
    QLabel *m_nameShowLabel = nullptr;
    QLabel *m_telShowLabel = nullptr;
    QLabel *m_zipCodeShowLabel = nullptr;
    CustomAddressLabel *m_addrShowLabel = nullptr;
    QGroupBox *m_invoiceGroupBox = nullptr;
    QLabel *m_invoicePrinterNameLabel = nullptr;
    QLabel *m_invoicePaperTypeNameLabel = nullptr;
    QCheckBox *m_remarkCheckBox = nullptr;
    QLabel *m_invoicePreviewLabel = nullptr;
    QLabel *m_expressPrinterNameLabel = nullptr;
    QLabel *m_hOffSetShowLabel = nullptr;
    QLabel *m_vOffSetShowLabel = nullptr;
    QCheckBox *m_combineCheckBox = nullptr;
    QLabel *m_expressPreviewLabel = nullptr;
    QPushButton *m_printBtn = nullptr;
    QPushButton *m_cancelBtn = nullptr;
    QLabel *m_settingsLabel = nullptr;
};

} // namespace trade
} // namespace Zentrova
