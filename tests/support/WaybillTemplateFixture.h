#pragma once

#include "TradePlugin/core/TemplateItemInfo.h"

#include <QList>
#include <QMap>
#include <QRect>
#include <QSizeF>
#include <QString>

namespace Zentrova {
namespace test {

// Waybill template folders as the template editors leave them: template.ini
// with the four item groups and the paper size, and template.jpg, a drawing
// of a courier's blank form. The demo's two templates: 演示快递, a form with
// items in every group, and 岚港快递, the platform express label with every
// caption and both barcodes.
class WaybillTemplateFixture
{
public:
    using Groups = QMap<QString, QList<trade::TEMPLATE_ITEM_INFO>>;

    // Shown, 宋体 10 pt, spacing 100 %.
    static trade::TEMPLATE_ITEM_INFO Item(const QString &type, const QString &text, const QRect &geometry);
    // folder: the template's folder, made when missing.
    static bool Write(const QString &folder, const Groups &groups, const QSizeF &paperMm, int logisticsId = 0);
    // The form's boxes with their captions at 96 dpi, the size of the paper.
    static bool WriteBackground(const QString &folder, const Groups &groups, const QSizeF &paperMm);

    static QString DemoName();
    static QSizeF DemoPaper();
    static Groups DemoGroups();
    static QString PlatformName();
    static QSizeF PlatformPaper();
    static Groups PlatformGroups();
    // Both templates with their pictures below templatesDir.
    static bool InstallDemo(const QString &templatesDir);
};

} // namespace test
} // namespace Zentrova
