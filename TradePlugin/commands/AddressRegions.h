#pragma once

#include "TradePlugin/request/FourLevelAddress.h"

#include <QHash>
#include <QList>
#include <QObject>

#include <array>
#include <memory>

namespace Zentrova {
namespace trade {

class ZekAreaRequest;

// The regions behind the sender address's four cascading pickers
// (province, city, county, town): each level's list is asked for once per
// parent id and kept, as the address editor relies on.
class AddressRegions : public QObject
{
    Q_OBJECT

public:
    enum Level { Province, City, County, Town, LevelCount };

    explicit AddressRegions(QObject *parent = nullptr);
    ~AddressRegions() override;

    // The regions of level below parentId (ignored for the provinces) come
    // through Regions: at once when kept, else when the answer arrives.
    void Ask(Level level, qint64 parentId);
    // How many times level's list was asked of the platform.
    int Fetches(Level level) const;

signals:
    void Regions(int level, qint64 parentId, bool ok, const QList<Zentrova::trade::FourLevelAddress> &regions);

private:
    void Answered(Level level, bool ok, const QList<FourLevelAddress> &regions);
    ZekAreaRequest *Request(Level level);

    std::array<std::unique_ptr<ZekAreaRequest>, LevelCount> m_requests;
    std::array<QHash<qint64, QList<FourLevelAddress>>, LevelCount> m_kept;
    std::array<qint64, LevelCount> m_asked{};
    std::array<int, LevelCount> m_fetches{};
};

} // namespace trade
} // namespace Zentrova
