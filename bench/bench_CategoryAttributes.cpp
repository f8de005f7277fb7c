// The category attribute editor on a category of 60 attributes, among them a
// brand of 20 000 values and a multiple choice of 200: building it, then its
// values refreshed for 100 items of the category. The reference shows the
// same entries in a plain QTreeWidget with one filled QComboBox per attribute
// and selects each item's entries with setCurrentIndex.

#include "BenchReport.h"
#include "TurnsBench.h"
#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/EditPage/CategoryAttributeBrowser.h"
#include "WarePlugin/commands/CategoryAttributeTexts.h"
#include "support/CategoryFixture.h"
#include "support/WareDbEnv.h"

#include <QApplication>
#include <QComboBox>
#include <QTreeWidget>

#include <memory>

using Zentrova::test::CategoryFixture;
using Zentrova::ware::CategoryAttributeBrowser;
using Zentrova::ware::CategoryAttributeTexts;
using Zentrova::ware::CatsLoader;

namespace {

const qint64 kCid = 9900;
const qint64 kBrandAid = 5000;
const qint64 kMultipleAid = 5001;
const int kAttributes = 60;
const int kBrandValues = 20000;
const int kMultipleValues = 200;
const int kPlainValues = 12;
const int kItems = 100;

// Filled once by WriteCategory and only read afterwards, so both sides work from the same
// attributes and the same stored texts.
QList<CATEGORY_ATT_ITEM> g_items;
QStringList g_stored;

CategoryFixture::Attribute AttributeOf(int index)
{
    // Index 0 thus gets kBrandAid and index 1 gets kMultipleAid; StoredOf relies on the same
    // numbering.
    const qint64 aid = kBrandAid + index;
    CategoryFixture::Attribute attribute{aid, QStringLiteral("属性%1").arg(index), index == 1 ? 2 : 1, index % 3 == 0,
                                         1 + index % 3};
    const int values = index == 0 ? kBrandValues : index == 1 ? kMultipleValues : kPlainValues;
    // Value ids are aid * 100000 + v, unique across attributes as long as each has fewer than
    // 100000 values. StoredOf computes the same ids instead of looking them up, so both formulas
    // must change together.
    for (int v = 0; v < values; ++v)
        attribute.values << CategoryFixture::AttValue{aid * 100000 + v, QStringLiteral("属性值%1").arg(v)};
    if (index == 0)
        attribute.features = QStringLiteral("erpAttType:KZSX;brand:1;");
    return attribute;
}

// Item i chooses the i-th value of each attribute and three of the multiple choice.
QString StoredOf(int item)
{
    QStringList entries;
    for (int index = 0; index < kAttributes; ++index) {
        const qint64 aid = kBrandAid + index;
        const int values = index == 0 ? kBrandValues : index == 1 ? kMultipleValues : kPlainValues;
        // The step of 37 shares no factor with 12, 200 or 20000, so each item's pick differs from
        // the previous item's in every attribute and a refresh has something to change. Item 3
        // gives 111: value 111 of the brand, 500000111, and 111 % 12 = 3 of a plain attribute.
        QString entry = QStringLiteral("%1:%2").arg(aid).arg(aid * 100000 + (item * 37) % values);
        // Item 3 becomes "5001:500100111,500100003,500100053". The highest offset here is 99 + 50
        // = 149, which stays below kMultipleValues.
        if (aid == kMultipleAid)
            entry += QStringLiteral(",%1,%2").arg(aid * 100000 + item).arg(aid * 100000 + item + 50);
        entries << entry;
    }
    return entries.join(QLatin1Char('|'));
}

bool WriteCategory()
{
    QList<CategoryFixture::Attribute> attributes;
    for (int index = 0; index < kAttributes; ++index)
        attributes << AttributeOf(index);
    QMap<int, QString> groups{{1, "基本信息"}, {2, "规格参数"}, {3, "其他"}};
    if (!CategoryFixture::WriteAttributes(kCid, attributes, groups))
        return false;
    QMap<qint64, ATT_GROUP_INFO> read;
    // Both sides show what the loader reads back, not the list written above; the count check
    // stops the bench if attributes got lost on the way.
    if (!CatsLoader::Instance()->GetCatAttributes(kCid, g_items, read) || g_items.size() != kAttributes)
        return false;
    for (int item = 0; item < kItems; ++item)
        g_stored << StoredOf(item);
    return true;
}

// Called within the timed work, so that the events a change has posted count towards the side that
// caused them.
void Settle()
{
    QCoreApplication::processEvents();
}

std::unique_ptr<CategoryAttributeBrowser> BuildOurs()
{
    std::unique_ptr<CategoryAttributeBrowser> browser(new CategoryAttributeBrowser);
    browser->resize(500, 700);
    browser->SetCategory(kCid, g_stored.first(), QString(), QString());
    browser->show();
    Settle();
    return browser;
}

struct Reference
{
    std::unique_ptr<QTreeWidget> tree{new QTreeWidget};
    // One per attribute in the order of g_items, which RefreshReference relies on to pair them by
    // index. The tree owns the combos, so these pointers are valid only as long as it lives.
    QList<QComboBox *> combos;
};

std::unique_ptr<Reference> BuildReference()
{
    std::unique_ptr<Reference> reference(new Reference);
    reference->tree->resize(500, 700);
    for (const CATEGORY_ATT_ITEM &item : g_items) {
        auto *row = new QTreeWidgetItem(reference->tree.get(), {item.name});
        auto *combo = new QComboBox;
        // The empty first entry stands for no choice and shifts value v to combo index v + 1.
        QStringList names{QString()};
        for (const CATEGORY_ATT_VALUE &value : item.values)
            names << value.name;
        combo->addItems(names);
        reference->tree->setItemWidget(row, 1, combo);
        reference->combos << combo;
    }
    reference->tree->show();
    Settle();
    return reference;
}

std::unique_ptr<CategoryAttributeBrowser> g_browser;
std::unique_ptr<Reference> g_reference;

// Each build starts with none shown; the last one goes untimed.
bool DropBuilt()
{
    g_browser.reset();
    g_reference.reset();
    return true;
}

// The assignment would free an earlier browser only after the new one is built, and within the
// timed work; DropBuilt as the preparing step empties the pointer beforehand.
bool BuildOursRound()
{
    g_browser = BuildOurs();
    return true;
}

bool BuildReferenceRound()
{
    g_reference = BuildReference();
    return true;
}

// The refreshes work on one shown editor of each side, built untimed.
bool KeepBuilt()
{
    // Each pointer is checked on its own: after the build comparison at most one side is left, and
    // none if that comparison was not selected. Both are built here whichever side is about to
    // run, so neither build falls into a timed refresh.
    if (!g_browser)
        g_browser = BuildOurs();
    if (!g_reference)
        g_reference = BuildReference();
    return true;
}

// One round is all kItems items. The category id stays the same throughout; only the stored values
// change.
bool RefreshOurs()
{
    for (const QString &stored : qAsConst(g_stored)) {
        g_browser->SetCategory(kCid, stored, QString(), QString());
        Settle();
    }
    return true;
}

bool RefreshReference()
{
    for (const QString &stored : qAsConst(g_stored)) {
        // Fresh tables for each item, so no choice carries over from the one before. Parsing the
        // stored text is part of the reference's timed work too.
        CategoryAttributeTexts::ValueTable values;
        CategoryAttributeTexts::TextTable texts;
        CategoryAttributeTexts::AnalysisAttvalues(values, texts, stored, QString(), QString());
        for (int i = 0; i < g_items.size(); ++i)
            g_reference->combos.at(i)->setCurrentIndex(
                CategoryAttributeTexts::ChoiceEntry(g_items.at(i).values, values.value(g_items.at(i).aid)));
        Settle();
    }
    return true;
}

void Register()
{
    // The plan's values are target ratio, clock, turns and rounds per block; warmEachBlock keeps
    // its default of true. Each side pairs its untimed preparation with its timed work.
    TurnsBench::Add("BuildInTurns", {"Attribute editor, building 60 attributes", 1.5, InTurns::ProcessCpu, 7, 2},
                    {&DropBuilt, &BuildOursRound}, {&DropBuilt, &BuildReferenceRound});
    TurnsBench::Add("RefreshInTurns", {"Attribute editor, 100 items refreshed", 1.2, InTurns::ProcessCpu, 41, 2},
                    {&KeepBuilt, &RefreshOurs}, {&KeepBuilt, &RefreshReference});
}

void ReportPerItem()
{
    // The result is null when the refresh comparison was not selected, and no bound is reported
    // then. A round covers 100 items, so a median round of 250 ms would be 2.5 ms per item against
    // the bound of 5.
    if (const InTurns *refresh = TurnsBench::Result("RefreshInTurns"))
        BenchReport::Bound("Attribute editor, ours per item refreshed", refresh->ours / kItems, "ms", 5);
}

} // namespace

int main(int argc, char **argv)
{
    // Has to precede the QApplication, which picks its platform plugin on construction; a platform
    // set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Zentrova::test::WareDbEnv env;
    if (!env.IsValid() || !WriteCategory())
        return 1;
    Register();
    TurnsBench::RunAll(argc, argv);
    ReportPerItem();
    // The globals would otherwise outlive main's locals, and widgets must be destroyed while the
    // QApplication still exists.
    DropBuilt();
    return BenchReport::ExitStatus();
}
