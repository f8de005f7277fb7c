#pragma once

#include "TradePlugin/Database/OrderLineReader.h"

#include <QList>
#include <QObject>
#include <QPointF>
#include <QSharedPointer>

class QPainter;
class QPrinter;

namespace Zentrova {
namespace trade {

// The picking list: one table of the items of the chosen orders, in list
// order, running over as many pages as it needs, with the print time at the
// top and the page number at the bottom of every page and the total quantity
// at its end. Distances are in 1/300 inch of the printer's resolution.
class PickingPrinter : public QObject
{
    Q_OBJECT

public:
    PickingPrinter(const QString &printerName, int paperType, QObject *parent = nullptr);
    ~PickingPrinter() override;

    // paperName only names the paper in the log of an unknown type.
    void SetPaperType(int paperType, const QString &paperName);
    // Stops a run before its next order; it is never taken back.
    void SetCancel(bool cancel);
    QPrinter *GetPrinter() const;
    void ApplyPaperSettings();
    void SetPrinterName(const QString &printerName);
    void PrintOrders(const QList<qint64> &orderIds);
    void PreviewOrders(const QList<qint64> &orderIds);

    int PaperType() const { return m_PaperType; }
    float PaperWidth() const { return m_PaperWidth; }
    float PaperHeight() const { return m_PaperHeight; }

signals:
    void OneOrderPickingPrintedSignal(qint64 orderId, bool bSuc);

private:
    // Where the table stands while one document is drawn.
    struct Sheet
    {
        QPainter *painter = nullptr;
        double ux = 0;
        double uy = 0;
        double width = 0;
        double height = 0;
        QPointF p;
        QPointF q;
        int row = 1;
        int page = 1;
        qint64 total = 0;
    };

    bool BeginSheet(QPainter &painter, Sheet &sheet, bool job);
    void DrawOrders(Sheet &sheet, const QList<qint64> &orderIds, bool printing);
    void DrawTitle(Sheet &sheet);
    void DrawPrintTime(Sheet &sheet);
    void DrawTableHeader(Sheet &sheet);
    using Line = database::OrderLineReader::Line;

    bool DrawOrder(Sheet &sheet, database::OrderLineReader &reader, qint64 orderId);
    void DrawOrderRows(Sheet &sheet, const QList<Line> &lines);
    void DrawOrderRow(Sheet &sheet, const Line &line);
    double RowHeight(const Sheet &sheet, const Line &line) const;
    double WrappedHeight(const Sheet &sheet, const QString &text, double width) const;
    double NameWidth(const Sheet &sheet) const;
    double SkuIdWidth(const Sheet &sheet) const;
    void NextPage(Sheet &sheet);
    void DrawGoodsTotal(Sheet &sheet);
    void DrawPageNumber(Sheet &sheet);

    QSharedPointer<QPrinter> m_Printer;
    QString m_PrinterName;
    int m_PaperType = 0;
    float m_PaperWidth = 0;
    float m_PaperHeight = 0;
    bool m_Cancel = false;
};

} // namespace trade
} // namespace Zentrova
