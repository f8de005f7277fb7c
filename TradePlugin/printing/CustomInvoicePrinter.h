#pragma once

#include "TradePlugin/core/TemplateItemInfo.h"
#include "TradePlugin/printing/InvoicePrinterInterface.h"

#include <QMap>
#include <QPixmap>
#include <QSharedPointer>
#include <QSizeF>

#include <optional>

class QFont;
class QRect;

namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
class OrderItemEntity;
}
} // namespace utils

namespace trade {

class AssistantPrintBase;

// Out-storage slips laid out by the merchant's own slip template: every shown
// item is a box in template pixels (96 dpi) holding a caption, the logo, one
// of the order's values, the goods table or the merchant's own text. The
// template is read again for every order, so a saved edit reaches the next
// slip.
class CustomInvoicePrinter : public InvoicePrinterInterface
{
    Q_OBJECT

public:
    using Order = utils::entity::OrderDataEntity;
    using ItemPtr = QSharedPointer<utils::entity::OrderItemEntity>;
    // Item groups by name as template.ini holds them.
    using Groups = QMap<QString, QList<TEMPLATE_ITEM_INFO>>;

    // Offsets in millimetres, turned into printer pixels.
    CustomInvoicePrinter(const QString &printerName, int paperType, const QString &templateName,
                         QObject *parent = nullptr, float horizontalOffsetMm = 0, float verticalOffsetMm = 0);
    ~CustomInvoicePrinter() override;

    bool PrintOneOrder(QPainter *painter, const qint64 &orderId, bool &drawFormLabels) override;
    QPrinter *GetPrinter() override;
    void SetPaperType(int paperType, QString paperName) override;
    void SetPrinterName(QString printerName) override;
    void ApplyPaperSettings() override;

    void DrawHeader(QPainter *painter, const Groups &groups, Order *order);
    void DrawClientInfo(QPainter *painter, const Groups &groups, Order *order);
    void DrawWaresInfo(QPainter *painter, const Groups &groups, Order *order);
    void DrawOtherInfo(QPainter *painter, const Groups &groups);
    void DrawLogo(QPainter *painter, const QRect &box);
    void DrawWareTable(QPainter *painter, const QFont &font, const QRect &box, Order *order);
    // "(<last words of the name>)" for an item with attributes: one word per
    // attribute value, two at most.
    static QString FormatSkuAttributes(const ItemPtr &item);
    // The text of a client-group item; null for a type that prints nothing.
    QString ClientText(const QString &type, const Order &order) const;
    // The goods table's HTML; every value is escaped.
    static QString WareTableHtml(const Order &order);
    // The groups of the named template; false when there is no such template.
    static bool FindGroups(const QString &templateName, Groups &groups);

    QSizeF PaperSizeMm() const { return m_paperSize; }
    QString TemplateName() const { return m_templateName; }
    float HorizontalOffset() const { return m_horizontalOffset; }
    float VerticalOffset() const { return m_verticalOffset; }

private:
    void DrawItemText(QPainter *painter, const TEMPLATE_ITEM_INFO &item, const QString &text);
    static QRect ItemBox(const TEMPLATE_ITEM_INFO &item);
    static QList<TEMPLATE_ITEM_INFO> ShownItems(const Groups &groups, const QString &group);

    QSharedPointer<AssistantPrintBase> m_base;
    QSizeF m_paperSize;
    QString m_templateName;
    // Read once a run: every order of it prints on the same template and logo.
    std::optional<Groups> m_groups;
    std::optional<QPixmap> m_logo;
    float m_horizontalOffset = 0;
    float m_verticalOffset = 0;
};

} // namespace trade
} // namespace Zentrova
