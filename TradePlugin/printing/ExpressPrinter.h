#pragma once

#include "TradePlugin/Database/entity/ORDER_LIST_STRUCT.h"
#include "TradePlugin/core/TemplateItemInfo.h"
#include "TradePlugin/printing/EXPRESS_PRINT_PARAM.h"
#include "TradePlugin/shipping/SENDER_INFO.h"
#include "TradePlugin/shipping/SORTING_CENTER_INFO.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSharedPointer>
#include <QVector>

class QFont;
class QPainter;
class QPrinter;
class QRect;
class QRectF;

namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace trade {

// Prints waybills: per order (or merged group) one page with the items of the
// chosen template placed where its courier's pre-printed form has its boxes;
// the platform's own express service gets labels with two Code 128 symbols,
// one per package. Previews draw the same pages over the template's picture
// and hide the middle of consignees' phone numbers. Made for one run from the
// settings of that moment: template, sender, send date, printer and offsets.
// GUI thread only; print runs process events after each waybill, so that a
// cancel set meanwhile stops them before the next one.
class ExpressPrinter : public QObject
{
    Q_OBJECT

public:
    using Order = utils::entity::OrderDataEntity;
    using Orders = QList<Order *>;

    explicit ExpressPrinter(const EXPRESS_PRINT_PARAM &param, QObject *parent = nullptr);
    ~ExpressPrinter() override;

    QPrinter *GetPrinter() const;
    // Margins 0; with applyPaperForm the page takes the template's size. A
    // label printer's own paper is the platform's label: it gets none.
    void ApplyPaperSettings(bool applyPaperForm);
    void SetCancel(bool cancel);
    // Why the template can't be printed (a paper no printer takes), logged
    // when read and again by every run, which then draws nothing; empty when
    // it can.
    QString Refusal() const;
    // By distribution-centre name; QSB and QSAL merchants' printers read the
    // user's addresses when made.
    QMap<QString, SORTING_CENTER_INFO> &SortingCenterInfos();
    // The addresses of the file anew; none without it.
    void LoadSortingCenters(const QString &path);

    void PrintOrders(const QList<qint64> &orderIds);
    void PreviewOrders(const QList<qint64> &orderIds);
    void PrintMergedOrders(const QVector<QList<qint64>> &groups);
    void PreviewMergedOrders(const QVector<QList<qint64>> &groups);
    // A job of its own with one page, unreported.
    void PrintOneOrder(qint64 orderId);
    void PrintPlatformOrders(const QList<ORDER_LIST_STRUCT> &rows);
    void PreviewPlatformOrders(const QList<ORDER_LIST_STRUCT> &rows);

signals:
    void OneOrderExpressPrintSuc(QList<qint64> orderIds);

private:
    void ReadTemplate();
    void SelectPrinter();
    bool BeginRun(QPainter &painter, bool preview);
    void EndRun(QPainter &painter, bool preview);
    void StartPage(bool &pageUsed);
    bool LoadOrder(qint64 orderId, Order &order) const;
    Orders LoadGroup(const QList<qint64> &ids, bool &ok) const;
    void DrawBackground(QPainter &painter) const;
    void DrawOrder(QPainter *painter, Order *order);
    void DrawMergedGroup(QPainter *painter, const Orders &orders);
    bool DrawsCommodities() const;
    void Finished(const QList<qint64> &orderIds);

    QRect ItemRect(const TEMPLATE_ITEM_INFO &item) const;
    QRectF LabelRect(const TEMPLATE_ITEM_INFO &item) const;

    void DrawItem(QPainter *painter, const TEMPLATE_ITEM_INFO &item, const QRectF &rect, const QString &value,
                  bool spaced = false) const;
    void DrawText(QPainter *painter, const QFont &font, const QRectF &rect, const QString &value) const;

    void FillSenderValues();
    void DrawSenderItems(QPainter *painter, Order *order);
    bool GoesToSortingCentre() const;
    void DrawReceiverItems(QPainter *painter, Order *order);
    bool SortingCenterValue(const QString &type, const Order &order, QString &value) const;
    void DrawCommodityItems(QPainter *painter, Order *order);
    void DrawMergedCommodityItems(QPainter *painter, Orders orders);
    void DrawOtherItems(QPainter *painter, Order *order);
    void DrawMergedOtherItems(QPainter *painter, Orders orders);

    void DrawPlatformOrders(const QList<ORDER_LIST_STRUCT> &rows, bool preview);
    void DrawPlatformLabel(QPainter *painter, const ORDER_LIST_STRUCT &row, const Order &order, int index, int count);
    void DrawLabelText(QPainter *painter, const TEMPLATE_ITEM_INFO &item, const QString &value) const;
    qreal LabelRoom(const TEMPLATE_ITEM_INFO &item) const;
    void DrawBarcode(QPainter *painter, const QRectF &rect, const QString &text);

    QSharedPointer<QPrinter> m_Printer;
    QMap<QString, SORTING_CENTER_INFO> m_SortingCenterInfos;
    QList<TEMPLATE_ITEM_INFO> m_SenderItems;
    QList<TEMPLATE_ITEM_INFO> m_ReceiverItems;
    QList<TEMPLATE_ITEM_INFO> m_CommodityItems;
    QList<TEMPLATE_ITEM_INFO> m_OtherItems;
    SENDER_INFO m_SenderInfo;
    QString m_PrinterName;
    QString m_TemplateName;
    float m_HorOffsetMm = 0;
    float m_VerOffsetMm = 0;
    float m_TemplateWidth = 0;
    float m_TemplateHeight = 0;
    QPixmap m_Background;
    QString m_Refusal;
    float m_Scale = 0;
    int m_HorOffset = 0;
    int m_VerOffset = 0;
    int m_UserType = 0;
    bool m_Cancel = false;
    bool m_MaskPhone = false;
};

} // namespace trade
} // namespace Zentrova
