#pragma once

#include "TradePlugin/printing/InvoicePrinterInterface.h"
#include "TradePlugin/printing/PrintOrderSource.h"
#include "TradePlugin/printing/SlipIcons.h"

#include <QRect>
#include <QSharedPointer>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QSizeF>
#include <QVector>


namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
class OrderItemEntity;
}
} // namespace utils

namespace trade {

// The out-storage slips in fixed layouts, one order per page (an order with
// many goods goes on over further pages): the platform's A4 and A5 slips for
// merchants the platform delivers for (QSB, QSAL), printed onto its
// pre-printed paper, and the standard full-size and A5 slips for the others.
// Positions are in 1/300 inch, turned into printer pixels by the scale and
// the offsets and truncated. The icons of a run's orders are fetched before
// its first page, so drawing never waits on the network.
class InvoicePrinter : public InvoicePrinterInterface
{
    Q_OBJECT

public:
    using Order = utils::entity::OrderDataEntity;
    using Item = utils::entity::OrderItemEntity;

    // Offsets in millimetres, turned into printer pixels.
    InvoicePrinter(const QString &printerName, int paperType, QObject *parent = nullptr,
                   float horizontalOffsetMm = 0, float verticalOffsetMm = 0);
    ~InvoicePrinter() override;

    bool PrintOneOrder(QPainter *painter, const qint64 &orderId, bool &drawFormLabels) override;
    bool PrintOrder(qint64 orderId) override;
    void PreviewOrders(const QList<qint64> &orderIds) override;
    void DrawOrders(const QList<qint64> &orderIds) override;
    void PrintOrders(const QList<qint64> &orderIds) override;
    QPrinter *GetPrinter() override;
    void SetPaperType(int paperType, QString paperName) override;
    void SetPrinterName(QString printerName) override;
    void ApplyPaperSettings() override;
    void SetPrintRemark(bool printRemark) override;

    // The font the layouts start from.
    static QFont BaseFont();
    // The slip's picture the order service sent in Base64, through the gate of
    // outside pictures; null and refusal set when refused.
    static QImage GeneradePicture(const QByteArray &base64, QString *refusal);
    QSizeF PaperSizeMm() const { return m_paperSize; }
    float HorizontalOffset() const { return m_horizontalOffset; }
    int UserType() const { return m_userType; }
    QString GetContactPhones(Order *order) const;
    QString MakeSlipCheckCode(const qint64 &orderId) const;

    // How long a run waits for its missing icons.
    int iconTimeOutMs = SlipIcons::kDefaultTimeOutMs;

private:
    struct PlatformSlip;
    struct PlatformGoods;
    struct StandardSlip;
    struct GoodsColumns;
    struct LinePiece
    {
        double x;
        QString text;
    };
    struct TotalPlaces
    {
        int caption;
        int count;
    };
    // The goods header line's font and places, fitted to its paper.
    struct HeaderLine
    {
        QFont font;
        QVector<int> lefts;
        TotalPlaces total;
    };

    bool IsPlatformUser() const;
    void StartJob(const QList<qint64> &orderIds);
    void FetchIcons(const QList<qint64> &orderIds);
    void DrawPlatformOrder(QPainter *painter, Order *order, bool labels);
    void DrawStandardOrder(QPainter *painter, Order *order);

    void DrawPlatformSlipA4(QPainter *painter, Order *order, bool labels);
    void DrawPlatformSlipA5(QPainter *painter, Order *order, bool labels);
    void DrawPlatformSlip(QPainter *painter, Order *order, bool labels, const PlatformSlip &slip);
    void DrawPlatformHead(QPainter *painter, Order *order, const PlatformSlip &slip);
    void DrawDistributionLine(QPainter *painter, Order *order, const PlatformSlip &slip);
    void DrawStandardSlip(QPainter *painter, Order *order);
    void DrawStandardSlipA5(QPainter *painter, Order *order);
    void DrawStandardHead(QPainter *painter, Order *order, const StandardSlip &slip);
    void DrawInvoiceAndRemark(QPainter *painter, Order *order, const StandardSlip &slip);
    void DrawShoppingListTitle(QPainter *painter);

    void DrawPlatformGoodsHeaderA4(QPainter *painter, Order *order);
    void DrawPlatformGoodsHeaderA5(QPainter *painter, Order *order);
    void DrawPlatformGoods(QPainter *painter, Order *order, const PlatformGoods &goods);
    QList<LinePiece> GoodsHeaderPieces(Order *order, const PlatformGoods &goods) const;
    HeaderLine FitGoodsHeader(const QFont &base, const QList<LinePiece> &pieces, const QString &count, int left) const;
    TotalPlaces PlaceTotal(const QFont &font, const QString &count, int left) const;
    static QFont TotalFont(const QFont &font);
    QVector<int> PlaceLine(const QList<LinePiece> &pieces, const QFont &font) const;
    void DrawLine(QPainter *painter, const QList<LinePiece> &pieces, const QVector<int> &lefts, double y, int limit);
    void DrawGoodsSection(QPainter *painter, Order *order);
    void DrawGoodsSectionA5(QPainter *painter, Order *order);
    int GoodsStart(Order *order, int start, int row) const;
    void DrawGoodsTitle(QPainter *painter, int x, int y);
    void DrawGoodsTable(QPainter *painter, Order *order, int x0, int y0, int rowHeight, int bottomReserve);
    void DrawGoodsHeaderRow(QPainter *painter, const GoodsColumns &columns, int top, int rowHeight);
    void DrawGoodsRow(QPainter *painter, const Item &item, const GoodsColumns &columns, int top, int height);
    static void DrawRowLines(QPainter *painter, const GoodsColumns &columns, int top, int bottom);
    int GoodsRowHeight(QPainter *painter, const QString &name, const GoodsColumns &columns, int top, int rowHeight) const;
    int ContinueGoods(QPainter *painter, const GoodsColumns &columns, int firstTop, int rowHeight);
    void DrawSellerRemark(QPainter *painter, Order *order, int x, int y, int height, int limitY);

    void DrawPickUpSign(QPainter *painter, qint16 type);
    void DrawOrderLevelIcon(QPainter *painter, const QString &prefix, const qint16 &level);
    void DrawIcon(QPainter *painter, const QString &file, const QString &error);

    void DrawFieldCaptions(QPainter *painter, int left, int second, int y0, int row);
    void DrawFieldValues(QPainter *painter, Order *order, int v1, int v2, int y0, int row, int noticeDx);
    QRect DrawWrapped(QPainter *painter, int x, int top, int width, int height, const QString &text);
    void DrawAt(QPainter *painter, double x, double y, const QString &text);
    // At x units, or a gap after the text before it when that ends later
    // (after, printer pixels).
    int PlaceAfter(double x, int after) const;
    // The text's width in printer pixels.
    int Width(const QFont &font, const QString &text) const;
    void DrawGenerade(QPainter *painter, Order *order, const QRect &units);
    void DrawRefusal(QPainter *painter, const QRect &box, const QString &text);
    QString OutStorageTime(Order *order) const;
    bool IsWrapped(QPainter *painter, const QRect &drawn, const QString &text) const;

    int X(double units) const;
    int Y(double units) const;
    int D(double units) const;
    double PageWidth() const;
    double PageHeight() const;

    QSharedPointer<QPrinter> m_printer;
    PrintOrderSource m_orders;
    SlipIcons m_iconCache;
    // The run's icons by file, scaled; null for one that could not be loaded.
    QHash<QString, QPixmap> m_icons;
    // The job's measured widths by font and text.
    mutable QHash<QFont, QHash<QString, int>> m_widths;
    QSizeF m_paperSize;
    QString m_checkWord;
    float m_addressRowFactor = 4.0f;
    float m_horizontalOffset = 0;
    float m_verticalOffset = 0;
    int m_userType = -1;
    int m_iconX = 0;
    int m_iconY = 0;
    bool m_printSellerRemark = false;
};

} // namespace trade
} // namespace Zentrova
