/*
 * Runs four combo boxes as a cascade. A user's pick goes to Picked, which empties the lower boxes
 * and asks m_regions for the next level; the answer returns through the Regions signal to Fill.
 * Each item carries its area id as data, which PickedId reads back to name the parent in a request
 * and to match an answer to it.
 */
#include "TradePlugin/window/SenderRegionsPage.h"

#include "TradePlugin/commands/AddressRegions.h"

#include <QComboBox>
#include <QFormLayout>

namespace Zentrova {
namespace trade {

SenderRegionsPage::SenderRegionsPage(QWidget *parent)
    : QWidget(parent)
    , m_regions(new AddressRegions(this))
{
    setWindowTitle(tr("发件地址"));
    setMinimumSize(360, 200);
    const QStringList labels{tr("省份："), tr("城市："), tr("区县："), tr("乡镇：")};
    auto *layout = new QFormLayout(this);
    for (int level = 0; level < AddressRegions::LevelCount; ++level) {
        m_pickers[level] = new QComboBox(this);
        m_pickers[level]->setObjectName(QStringLiteral("regionPicker%1").arg(level));
        layout->addRow(labels.at(level), m_pickers[level]);
        // activated fires on a user's choice only, so filling or clearing a box in code starts no
        // further request.
        connect(m_pickers[level], QOverload<int>::of(&QComboBox::activated), this, [this, level] { Picked(level); });
    }
    // Connected before the first Ask, so that an answer given at once still reaches Fill.
    connect(m_regions, &AddressRegions::Regions, this, &SenderRegionsPage::Fill);
    m_regions->Ask(AddressRegions::Province, 0);
}

QComboBox *SenderRegionsPage::Picker(int level) const
{
    return m_pickers.at(level);
}

// The levels below lose their regions until the answer for the pick comes.
void SenderRegionsPage::Picked(int level)
{
    for (int below = level + 1; below < AddressRegions::LevelCount; ++below)
        m_pickers[below]->clear();
    if (level + 1 < AddressRegions::LevelCount && PickedId(level))
        m_regions->Ask(AddressRegions::Level(level + 1), PickedId(level));
}

// A late answer for a parent no longer picked is left out.
void SenderRegionsPage::Fill(int level, qint64 parentId, bool ok, const QList<FourLevelAddress> &regions)
{
    // Example: if the cities of province 5 arrive after province 7 was picked, PickedId(0) is 7
    // and the list is dropped.
    if (!ok || (level > 0 && PickedId(level - 1) != parentId))
        return;
    QComboBox *picker = m_pickers[level];
    picker->clear();
    for (const FourLevelAddress &region : regions)
        picker->addItem(region.areaName, region.areaId);
    // Adding to an empty box selects its first item; -1 undoes that, so PickedId stays 0 until the
    // user picks.
    picker->setCurrentIndex(-1);
}

qint64 SenderRegionsPage::PickedId(int level) const
{
    return m_pickers[level]->currentIndex() < 0 ? 0 : m_pickers[level]->currentData().toLongLong();
}

} // namespace trade
} // namespace Zentrova
