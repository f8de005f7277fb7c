/*
 * Turns the price, pictures and sale attributes of an item into what the preview page shows. The
 * functions are static and keep no state. For the sale attributes, the texts of the SKUs are first
 * gathered into values by name, then each name becomes one block of markup.
 */
#include "WarePlugin/commands/WarePreviewContent.h"

#include <QFileInfo>
#include <QMap>
#include <QUrl>
#include <QStringList>

namespace Zentrova {
namespace ware {

namespace {

// The map sorts by name, so the order in which the names appear is kept in a separate list.
typedef QMap<QString, QStringList> PreviewValuesByName;

// Parts that are no "name:value" pair are passed over.
void AddPreviewSkuValues(const QString &text, PreviewValuesByName &values, QStringList *order)
{
    for (const QString &part : text.split(QLatin1Char('^'))) {
        // "a:b^c:d" gives two pairs; a part such as "a:b:c" splits into three pieces and is
        // skipped.
        const QStringList pair = part.split(QLatin1Char(':'));
        if (pair.size() != 2)
            continue;
        if (order && !order->contains(pair.first()))
            order->append(pair.first());
        QStringList &list = values[pair.first()];
        if (!list.contains(pair.last()))
            list.append(pair.last());
    }
}

QString PreviewAttributeBlock(const QString &name, const QStringList &values)
{
    QString items;
    for (const QString &value : values)
        items += QStringLiteral("<div><a href=\"#\" class=\"selected\">%1</a></div>").arg(value.toHtmlEscaped());
    // Both texts go in with one arg call, so a "%2" inside a name is not taken for a placeholder.
    return QStringLiteral("<dl class=\"color\"><dt style=\"line-height:20px;\">选择%1：</dt><dd>%2</dd></dl>")
        .arg(name.toHtmlEscaped(), items);
}

} // namespace

QString WarePreviewContent::PriceText(qint64 cents)
{
    return QString::number(cents / 100.0, 'f', 2);
}

QString WarePreviewContent::LogoSource(const QString &logo, const QString &imagesFolder)
{
    const QFileInfo own(logo);
    if (own.isAbsolute() && own.isFile())
        return own.absoluteFilePath();
    const QFileInfo stored(imagesFolder + logo);
    // With an empty folder the bare name would be looked for in the working directory.
    if (!logo.isEmpty() && !imagesFolder.isEmpty() && stored.isFile())
        return stored.absoluteFilePath();
    return logo;
}

QString WarePreviewContent::PictureAddress(const QString &source, const QString &pictureSpace)
{
    const QUrl address(source);
    if (source.isEmpty() || pictureSpace.isEmpty() || !address.isRelative() || QFileInfo(source).isAbsolute())
        return source;
    // Resolving drops whatever follows the last slash of pictureSpace, so its last folder counts
    // only when the text ends in a slash.
    return QUrl(pictureSpace).resolved(address).toString();
}

QString WarePreviewContent::SaleAttributeBlocks(const QList<entity::WareSkuEntityPtr> &skus)
{
    if (skus.isEmpty())
        return QString();
    PreviewValuesByName values;
    QStringList order;
    AddPreviewSkuValues(skus.first()->GetAttributes(), values, &order);
    // No order list is passed, so a name that the first SKU lacks is gathered but gets no block.
    for (int i = 1; i < skus.size(); ++i)
        AddPreviewSkuValues(skus.at(i)->GetAttributes(), values, nullptr);
    QString blocks;
    for (const QString &name : qAsConst(order))
        blocks += PreviewAttributeBlock(name, values.value(name));
    return blocks
           + QStringLiteral("<div class=\"btns\"><a class=\"btn-append\" href=\"#\">添加到购物车</a><input "
                            "type=\"button\" value=\"收藏此商品\" id=\"coll210863\" class=\"btn-coll\"></div>");
}

} // namespace ware
} // namespace Zentrova
