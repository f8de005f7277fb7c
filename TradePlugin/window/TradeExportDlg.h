#pragma once

#include "TradePlugin/export/OrderExportRun.h"
#include "common/core/ui/VaProgressDialog.h"

#include <QFrame>
#include <QList>
#include <QSharedPointer>

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;

namespace Zentrova {
namespace core {
namespace ui {
class CheckBoxGroup;
}
} // namespace core

namespace trade {

class OrderExportMessage;

// "订单导出" inside BaseDialog<TradeExportDlg>: the merchant ticks the
// columns and chooses the archive; OrderExportRun writes and packs the
// orders while a progress window shows them, OrderExportMessage sends the
// password by short message, again on "重发密码". The dialog closes with the
// progress window.
class TradeExportDlg : public QFrame
{
    Q_OBJECT

public:
    explicit TradeExportDlg(QWidget *parent = nullptr);
    ~TradeExportDlg() override;

    void SetOrderIds(const QList<qint64> &orderIds);

private slots:
    void OnSendShortMessageFinished(const QString &err);
    void OnExport();
    void OnClose();

private:
    void SetupUi();
    void CreateColumnBoxes(QGridLayout *grid);
    static QStringList VisibleExportTitles();
    void ShowHint(const QString &hint);
    QString ChooseTargetFile();
    void WriteOrders(OrderExportRun &run);
    void ReportUsage(const OrderExportRun &run);
    void SaveAndPack(OrderExportRun &run);
    void ShowOutcomeOnBar(const OrderExportRun &run, OrderExportRun::Outcome outcome);
    void SendPassword(const OrderExportRun &run);

    QCheckBox *m_checkBoxAll = nullptr;
    QCheckBox *m_checkBoxInvert = nullptr;
    QLabel *m_labelInfo = nullptr;
    QPushButton *m_btnExport = nullptr;
    QPushButton *m_btnClose = nullptr;
    core::ui::CheckBoxGroup *m_columns = nullptr;
    QList<qint64> m_orderIds;
    core::ui::VaProgressDialog m_progress;
    OrderExportMessage *m_message = nullptr;
};

} // namespace trade
} // namespace Zentrova
