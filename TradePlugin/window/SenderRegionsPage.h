#pragma once

#include "TradePlugin/request/FourLevelAddress.h"

#include <QList>
#include <QWidget>

#include <array>

class QComboBox;

namespace Zentrova {
namespace trade {

class AddressRegions;

// The sender address's four cascading pickers for now: the provinces are
// asked for at once, and a pick fills the level below with the regions under
// it, each list fetched once per parent and kept.
class SenderRegionsPage : public QWidget
{
    Q_OBJECT

public:
    explicit SenderRegionsPage(QWidget *parent = nullptr);

    // The picker of level (AddressRegions::Level).
    QComboBox *Picker(int level) const;

private:
    void Picked(int level);
    void Fill(int level, qint64 parentId, bool ok, const QList<FourLevelAddress> &regions);
    // The region picked at level; 0 without one.
    qint64 PickedId(int level) const;

    AddressRegions *m_regions = nullptr;
    std::array<QComboBox *, 4> m_pickers{};
};

} // namespace trade
} // namespace Zentrova
