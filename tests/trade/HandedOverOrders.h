#pragma once

#include <QList>
#include <QObject>

namespace Zentrova {
namespace utils {
namespace entity {
class OrderDataEntity;
}
} // namespace utils

namespace test {

// Takes the order records a download hands over, as their receiver does:
// keeps their ids in the order they came and releases them.
class HandedOverOrders : public QObject
{
public:
    template <typename Sender, typename Signal>
    HandedOverOrders(Sender *sender, Signal signal)
    {
        connect(sender, signal, this, &HandedOverOrders::Take);
    }

    QList<qint64> Ids() const;

private:
    void Take(utils::entity::OrderDataEntity *record);

    QList<qint64> m_ids;
};

} // namespace test
} // namespace Zentrova
