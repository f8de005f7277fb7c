#pragma once

#include <QList>
#include <QObject>

class QPainter;
class QPrinter;

namespace Zentrova {
namespace trade {

// The out-storage slip printer as the print dialogs and the out-storage
// operator hold it. The runs here keep the contract every printer shares:
// previews mask the receiver's phone numbers and paper shows them whole;
// a page is started only before an order that draws; a run reports each
// order and ends before the next order once stopped.
class InvoicePrinterInterface : public QObject
{
    Q_OBJECT

public:
    // Paper type numbers as the dialogs' paper lists carry them.
    enum PaperType {
        PlatformA4 = 0,
        A4 = 1,
        A5Landscape = 2,
        ThreePart = 3,
        PlatformA5 = 4,
        A5Portrait = 5,
        CustomTemplate = 6
    };

    explicit InvoicePrinterInterface(QObject *parent = nullptr);
    ~InvoicePrinterInterface() override;

    // Loads the order and draws one slip on the current page; implementations
    // call StartOrderPage once the order is loaded, before they draw.
    virtual bool PrintOneOrder(QPainter *painter, const qint64 &orderId, bool &drawFormLabels) = 0;
    // One slip as a job of its own; false when the job did not start or the
    // order was not drawn.
    virtual bool PrintOrder(qint64 orderId);
    virtual void PreviewOrders(const QList<qint64> &orderIds);
    virtual void DrawOrders(const QList<qint64> &orderIds);
    virtual void PrintOrders(const QList<qint64> &orderIds);
    virtual QPrinter *GetPrinter() = 0;
    virtual void SetPaperType(int paperType, QString paperName);
    virtual void SetPrinterName(QString printerName);
    virtual void ApplyPaperSettings() = 0;
    virtual void SetPrintRemark(bool printRemark);

    int PaperTypeNumber() const { return m_paperType; }
    QString PrinterName() const { return m_printerName; }
    bool IsMaskingContacts() const { return m_maskContacts; }
    // Once set it stays set: the run ends before its next order.
    void Stop() { m_stop = true; }
    bool IsStopped() const { return m_stop; }

    float scale = 0;

signals:
    void EvnetFinishedSignal();
    void OneOrderInvoicePrintedSignal(qint64 orderId, bool bSuc);

protected:
    void StartOrderPage();

private:
    // False, logged, when the printer is missing or its job cannot begin.
    bool BeginJob(QPainter &painter);
    void DrawPreview(const QList<qint64> &orderIds);

    bool m_stop = false;
    bool m_maskContacts = false;
    bool m_pagePending = false;
    int m_paperType = 0;
    QString m_printerName;
};

} // namespace trade
} // namespace Zentrova
