#pragma once

#include <QList>
#include <QSizeF>
#include <QString>

namespace Zentrova {
namespace trade {

// A paper the out-storage slip or the picking list prints on: its code as
// the slip settings keep it (SlipPrintSettings::PaperType), and the text the
// merchant chooses it by.
struct SlipPaper
{
    int code;
    QString text;
};

// The papers the slip and picking-list dialogs and the one-step settings
// offer a merchant, each fixed paper's texts and size kept in one table.
class SlipPapers
{
public:
    // The lists that offer fixed papers.
    enum List { PlatformList, SlipList, OverseasList, PickingList, ListCount };

    // Millimetres of a fixed paper's code (0 to 5); empty for the others.
    static QSizeF Size(int code);
    // The code of a custom slip template's paper.
    static const int Custom;

    // The fixed papers of the user type, in the order offered.
    static QList<SlipPaper> Fixed(int userType);
    // QSB and QSAL merchants print on the marketplace's slips only.
    static bool OffersCustom(int userType);
    static SlipPaper CustomPaper(const QString &name, double width, double height);
    // The fixed papers, then, where the user type offers them, one per slip
    // template of the store, in its order.
    static QList<SlipPaper> All(int userType);
    // What the overseas out-storage offers: A4, A5 and the three-part form,
    // then one paper per slip template of the store.
    static QList<SlipPaper> Overseas();
    // What the picking list offers, in the order offered.
    static QList<SlipPaper> Picking();
    // An entry's text cut before its last blank: a template's name.
    static QString PaperName(const QString &entryText);

private:
    static QList<SlipPaper> FixedOf(List list);
    static QList<SlipPaper> TemplatePapers();
};

} // namespace trade
} // namespace Zentrova
