/*
 * Builds the paper lists from two sources: a fixed table, filtered by the list asked for, and the
 * slip templates in the store, which are read again at each call. The user type selects which
 * fixed list applies and whether template papers follow it. Entry texts are also read back, since
 * PaperName recovers a template's name from the text CustomPaper made, so the two must keep to the
 * same layout.
 */
#include "TradePlugin/commands/SlipPapers.h"

#include "TradePlugin/core/InvoiceTemplateStore.h"

#include <QCoreApplication>
#include <QLocale>
#include <QObject>

namespace Zentrova {
namespace trade {

namespace {

// One fixed paper: its code, its size and its text in each list that offers
// it, none where a list does not. The three-part form's texts say 240 mm
// where it prints 214 mm wide, as merchants' stored choices name it.
struct FixedPaper
{
    int code;
    QSizeF sizeMm;
    // Indexed by SlipPapers::List, so the texts in each row must stand in the order of that enum.
    const char *texts[SlipPapers::ListCount];
};

// In the order the lists offer them.
const FixedPaper kFixedPapers[] = {
    {0, QSizeF(210, 297), {QT_TRANSLATE_NOOP("SlipPapers", " 岚港A4出库单 "), nullptr, nullptr, nullptr}},
    {4, QSizeF(148, 210), {QT_TRANSLATE_NOOP("SlipPapers", " 岚港A5出库单 "), nullptr, nullptr, nullptr}},
    {1,
     QSizeF(210, 297),
     {nullptr, QT_TRANSLATE_NOOP("SlipPapers", "A4  210.0*297.0毫米"),
      QT_TRANSLATE_NOOP("SlipPapers", "A4  210.0*297.0毫米"),
      QT_TRANSLATE_NOOP("SlipPapers", "A4配货单  210.0*297.0毫米")}},
    {2,
     QSizeF(210, 148),
     {nullptr, QT_TRANSLATE_NOOP("SlipPapers", "A5  210.0*148.0毫米(横向)"),
      QT_TRANSLATE_NOOP("SlipPapers", "A5  210.0*148.0毫米"),
      QT_TRANSLATE_NOOP("SlipPapers", "A5配货单  210.0*148.0毫米(横向)")}},
    {5,
     QSizeF(148, 210),
     {nullptr, QT_TRANSLATE_NOOP("SlipPapers", "A5  148.0*210.0毫米(纵向)"), nullptr,
      QT_TRANSLATE_NOOP("SlipPapers", "A5配货单  148.0*210.0毫米(纵向)")}},
    {3,
     QSizeF(214, 140),
     {nullptr, QT_TRANSLATE_NOOP("SlipPapers", "三联单 240.0*140.0毫米"),
      QT_TRANSLATE_NOOP("SlipPapers", "三联单  240.0*140.0毫米"),
      QT_TRANSLATE_NOOP("SlipPapers", "三联单配货单 240.0*140.0毫米")}},
};

} // namespace

// One past the highest fixed code, so no table row has it and Size answers empty for it.
const int SlipPapers::Custom = 6;

// Code 3 gives 214 by 140. An unknown code gives a default QSizeF, which is -1 by -1 and so tests
// true with isEmpty.
QSizeF SlipPapers::Size(int code)
{
    for (const FixedPaper &paper : kFixedPapers) {
        if (paper.code == code)
            return paper.sizeMm;
    }
    return QSizeF();
}

QList<SlipPaper> SlipPapers::Fixed(int userType)
{
    // User types 2 and 5 get the rows with codes 0 and 4; the others get 1, 2, 5 and 3, in that
    // order.
    return FixedOf(OffersCustom(userType) ? SlipList : PlatformList);
}

bool SlipPapers::OffersCustom(int userType)
{
    return userType != 2 && userType != 5;
}

SlipPaper SlipPapers::CustomPaper(const QString &name, double width, double height)
{
    const QLocale c = QLocale::c();
    // The C locale keeps a point as the decimal sign on every system: Box, 100 and 150 give "Box
    // 100.0*150.0毫米". All three arguments go into one arg call, so a name that itself contains %2
    // is not filled in.
    return {Custom, QObject::tr("%1 %2*%3毫米").arg(name, c.toString(width, 'f', 1), c.toString(height, 'f', 1))};
}

QList<SlipPaper> SlipPapers::All(int userType)
{
    const QList<SlipPaper> papers = Fixed(userType);
    return OffersCustom(userType) ? papers + TemplatePapers() : papers;
}

QList<SlipPaper> SlipPapers::Overseas()
{
    return FixedOf(OverseasList) + TemplatePapers();
}

QList<SlipPaper> SlipPapers::Picking()
{
    return FixedOf(PickingList);
}

QList<SlipPaper> SlipPapers::FixedOf(List list)
{
    QList<SlipPaper> papers;
    for (const FixedPaper &paper : kFixedPapers) {
        // The table holds untranslated texts; they are translated here at each call, so they
        // follow the translator installed at that time.
        if (paper.texts[list])
            papers << SlipPaper{paper.code, QCoreApplication::translate("SlipPapers", paper.texts[list])};
    }
    return papers;
}

QList<SlipPaper> SlipPapers::TemplatePapers()
{
    QList<SlipPaper> papers;
    QStringList names;
    InvoiceTemplateStore::Instance()->GetTemplateNames(names);
    for (const QString &name : names) {
        const INVOICE_TEMPLATE_INFO *info = InvoiceTemplateStore::Instance()->FindTemplate(name);
        // A name the store lists but cannot find has no size to show, so it is left out like an
        // empty name.
        if (!name.isEmpty() && info)
            papers << CustomPaper(name, double(info->width), double(info->height));
    }
    return papers;
}

QString SlipPapers::PaperName(const QString &entryText)
{
    // Cutting at the last blank keeps blanks inside a name: "My slip 100.0*150.0毫米" gives "My
    // slip". A text without a blank comes back whole.
    const int blank = entryText.lastIndexOf(QLatin1Char(' '));
    return blank < 0 ? entryText : entryText.left(blank);
}

} // namespace trade
} // namespace Zentrova
