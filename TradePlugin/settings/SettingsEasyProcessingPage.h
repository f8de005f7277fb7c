#pragma once

#include <QFrame>
#include <QSharedPointer>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace Zentrova {
namespace trade {

class ZekDeliveryLogisticsGet;

// The settings' page "一键处理订单": the printers of slips and waybills, the
// slip's paper and the waybill's offsets, kept in the user's trade.ini;
// links update the logistics companies, open the template download and the
// sender editor.
class SettingsEasyProcessingPage : public QFrame
{
    Q_OBJECT

public:
    explicit SettingsEasyProcessingPage(QWidget *parent = nullptr);

    // True when everything edited was written; a failure has been shown.
    bool SaveSettings();
    void RevertSettings();

signals:
    void OptionsEdited();
    void signalLogisticsGetFinished(const QString &strError);
    void signalSettingsChanged(const QString &strSection, const QString &strField);

private slots:
    void OnUpdateLogisticsBtnClicked();
    void OnLogisticsGetFinished(const QString &strError);
    void OnDownLoadTemplateBtnClicked();
    void OnSenderBtnClicked();
    void OnSelectPaperTypeChanged(int index);
    void OnShowTemplateDlgBtnClicked();
    void OnOptionsEdited();

protected:
    // The frame is kept between openings while the print dialogs write the
    // same keys: an unedited page shows trade.ini as it is now.
    void showEvent(QShowEvent *event) override;

private:
    void BuildForm();
    QGroupBox *BuildInvoiceGroup();
    QGroupBox *BuildExpressGroup();
    void ConnectControls();
    void FillPaperTypes();
    void FillPrinters();
    void LoadSettings();
    bool WriteInvoice();
    bool WriteExpress();

    QLabel *m_pUpdateLogisticsBtn = nullptr;
    QLabel *m_pDownloadTemplateBtn = nullptr;
    QLabel *m_pSenderBtn = nullptr;
    QComboBox *m_pInvoicePrinterComboBox = nullptr;
    QComboBox *m_pPaperTypeCombo = nullptr;
    QPushButton *m_pCustomizedBtn = nullptr;
    QLineEdit *m_pHorizontalEdit = nullptr;
    QLineEdit *m_pVerticalEdit = nullptr;
    QComboBox *m_pExpressPrinterComboBox = nullptr;
    bool m_edited = false;
    int m_userType;
    // trade.ini, opened for each load and save: a settings object keeps the
    // first write it failed as its state.
    QString m_iniPath;
    QSharedPointer<ZekDeliveryLogisticsGet> m_logisticsRequest;
};

} // namespace trade
} // namespace Zentrova
