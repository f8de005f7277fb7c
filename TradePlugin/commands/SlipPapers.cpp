#include "TradePlugin/commands/SlipPapers.h"

#include "TradePlugin/core/InvoiceTemplateStore.h"

#include <QLocale>
#include <QObject>

namespace Zentrova {
namespace trade {

const int SlipPapers::Custom = 6;

QList<SlipPaper> SlipPapers::Fixed(int userType)
{
    if (!OffersCustom(userType))
        return {{0, QObject::tr(" 岚港A4出库单 ")}, {4, QObject::tr(" 岚港A5出库单 ")}};
    return {{1, QObject::tr("A4  210.0*297.0毫米")},
            {2, QObject::tr("A5  210.0*148.0毫米(横向)")},
            {5, QObject::tr("A5  148.0*210.0毫米(纵向)")},
            {3, QObject::tr("三联单 240.0*140.0毫米")}};
}

bool SlipPapers::OffersCustom(int userType)
{
    return userType != 2 && userType != 5;
}

SlipPaper SlipPapers::CustomPaper(const QString &name, double width, double height)
{
    const QLocale c = QLocale::c();
    return {Custom, QObject::tr("%1 %2*%3毫米").arg(name, c.toString(width, 'f', 1), c.toString(height, 'f', 1))};
}

QList<SlipPaper> SlipPapers::All(int userType)
{
    const QList<SlipPaper> papers = Fixed(userType);
    return OffersCustom(userType) ? papers + TemplatePapers() : papers;
}

QList<SlipPaper> SlipPapers::Overseas()
{
    return QList<SlipPaper>{{1, QObject::tr("A4  210.0*297.0毫米")},
                            {2, QObject::tr("A5  210.0*148.0毫米")},
                            {3, QObject::tr("三联单  240.0*140.0毫米")}}
           + TemplatePapers();
}

QList<SlipPaper> SlipPapers::TemplatePapers()
{
    QList<SlipPaper> papers;
    QStringList names;
    InvoiceTemplateStore::Instance()->GetTemplateNames(names);
    for (const QString &name : names) {
        const INVOICE_TEMPLATE_INFO *info = InvoiceTemplateStore::Instance()->FindTemplate(name);
        if (!name.isEmpty() && info)
            papers << CustomPaper(name, double(info->width), double(info->height));
    }
    return papers;
}

QString SlipPapers::PaperName(const QString &entryText)
{
    const int blank = entryText.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? entryText : entryText.left(blank);
}

} // namespace trade
} // namespace Zentrova
