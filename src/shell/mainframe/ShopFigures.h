#pragma once

#include "shell/mainframe/ShopDataItem.h"
#include "shell/request/ShopInfoItem.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>
#include <vector>

namespace Zentrova {
namespace network {
namespace request {
class ZVGetShopInfo;
}
} // namespace network

namespace mainframe {

// The figures behind the shop dashboard: one request for the current day,
// repeated every half hour. The first successful reply fixes the groups and their figures,
// with the merchant's stored choices; later replies only bring new values.
class ShopFigures : public QObject
{
    Q_OBJECT

public:
    using GroupsMap = QMap<QString, QList<network::request::ShopInfoItem>>;

    using Clock = std::function<QDateTime()>;

    static constexpr int kRefreshMs = 1800000;

    explicit ShopFigures(QObject *parent = nullptr, Clock clock = &QDateTime::currentDateTime);
    ~ShopFigures() override;

    // Asks for the figures now and on every refresh, each time for the day the clock shows.
    void Start();

    bool IsBuilt() const;
    // The groups fixed by the first reply, in ascending order of their names.
    QStringList Groups() const;
    QVector<ShopDataItem *> TodayFigures(const QString &group) const;
    QVector<ShopDataItem *> OtherFigures(const QString &group) const;
    ShopDataItem *Figure(const QString &key) const;
    // The groups of the last successful reply, as it brought them.
    GroupsMap LastReply() const;
    // Each group of the last reply with its stored visibility.
    QMap<QString, bool> GroupShow() const;
    // Stores a card's choices: each figure listed or not, and the figure in focus.
    void StoreCardChoices(const QString &group) const;

    // The card icon of a group; empty for a group outside the table.
    static QString IconOf(const QString &group);

signals:
    // The first reply came: the groups and figures are fixed from now on.
    void Built();
    // A later reply changed the values.
    void Updated();

public slots:
    void OnDataGet();
    void OnTimer();

private:
    struct Group
    {
        QVector<ShopDataItem *> today;
        QVector<ShopDataItem *> other;
    };

    void Build();
    void BuildGroup(const QString &name, const QList<network::request::ShopInfoItem> &items);
    ShopDataItem *AddFigure(const network::request::ShopInfoItem &item);
    void PlaceTodayFigure(ShopDataItem *figure, Group &group);
    void Update();
    void RequestToday();

    Clock m_clock;
    QSharedPointer<network::request::ZVGetShopInfo> m_request;
    QTimer m_timer;
    std::vector<std::unique_ptr<ShopDataItem>> m_owned;
    QMap<QString, ShopDataItem *> m_figures;
    QMap<QString, Group> m_groups;
    bool m_firstBuild = true;
};

} // namespace mainframe
} // namespace Zentrova
