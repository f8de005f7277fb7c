/*
 * Fetches the shop figures on a timer and keeps them as long-lived records that others point at.
 * Start() requests at once and then periodically, and every finished request lands in OnDataGet().
 * The first one builds the groups, applies the stored choices and emits Built; later ones copy new
 * values into the same records by key and emit Updated. The records carry the choices made on the
 * cards until StoreCardChoices() writes them back.
 */
#include "shell/mainframe/ShopFigures.h"

#include "shell/mainframe/ShopDataSettings.h"
#include "shell/request/ZVGetShopInfo.h"

#include <QCoreApplication>

namespace Zentrova {
namespace mainframe {

namespace {

struct GroupIcon
{
    const char *group;
    const char *icon;
};

// The names are only marked for translation here; IconOf() translates them when it compares.
const GroupIcon kGroupIcons[] = {
    {QT_TRANSLATE_NOOP("CShopDataWidget", "商品"), ":/images/circle5.png"},
    {QT_TRANSLATE_NOOP("CShopDataWidget", "单量"), ":/images/circle7.png"},
    {QT_TRANSLATE_NOOP("CShopDataWidget", "客单价"), ":/images/circle3.png"},
    {QT_TRANSLATE_NOOP("CShopDataWidget", "成交"), ":/images/circle1.png"},
    {QT_TRANSLATE_NOOP("CShopDataWidget", "浏览量"), ":/images/circle4.png"},
    {QT_TRANSLATE_NOOP("CShopDataWidget", "访客数"), ":/images/circle2.png"},
    {QT_TRANSLATE_NOOP("CShopDataWidget", "金额"), ":/images/circle6.png"},
};

} // namespace

ShopFigures::ShopFigures(QObject *parent, Clock clock)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_request(new network::request::ZVGetShopInfo)
    , m_timer(this)
{
    connect(&m_timer, &QTimer::timeout, this, &ShopFigures::OnTimer);
    connect(m_request.data(), &network::request::ZVGetShopInfo::finished, this, &ShopFigures::OnDataGet);
}

ShopFigures::~ShopFigures() = default;

void ShopFigures::Start()
{
    m_timer.start(kRefreshMs);
    // The timer first fires after a whole interval, so the first request is made by hand.
    RequestToday();
}

void ShopFigures::OnTimer()
{
    RequestToday();
}

// A dashboard left open past midnight shows the new day's figures.
void ShopFigures::RequestToday()
{
    m_request->requestDate = m_clock().date();
    m_request->StartRequest();
}

void ShopFigures::OnDataGet()
{
    if (m_firstBuild)
        Build();
    else
        Update();
}

bool ShopFigures::IsBuilt() const
{
    return !m_firstBuild;
}

QStringList ShopFigures::Groups() const
{
    return m_groups.keys();
}

QVector<ShopDataItem *> ShopFigures::TodayFigures(const QString &group) const
{
    // An unknown group gives an empty list. The pointers stay owned by this object and must not be
    // deleted or used after it.
    return m_groups.value(group).today;
}

QVector<ShopDataItem *> ShopFigures::OtherFigures(const QString &group) const
{
    return m_groups.value(group).other;
}

ShopDataItem *ShopFigures::Figure(const QString &key) const
{
    // Null for a key that the first reply did not bring.
    return m_figures.value(key);
}

ShopFigures::GroupsMap ShopFigures::LastReply() const
{
    return m_request->shopInfo;
}

QMap<QString, bool> ShopFigures::GroupShow() const
{
    QMap<QString, bool> groupShow;
    // Walks the last reply and not m_groups, so a group that appeared after the first build is
    // included although it has no figures here.
    for (auto it = m_request->shopInfo.cbegin(); it != m_request->shopInfo.cend(); ++it)
        groupShow.insert(it.key(), ShopDataSettings::IsGroupShown(it.key()));
    return groupShow;
}

void ShopFigures::StoreCardChoices(const QString &group) const
{
    // The copied group holds the same pointers, so the loop reads the current choices. If no
    // figure is in focus, the stored focus key stays as it was.
    const Group figures = m_groups.value(group);
    for (const QVector<ShopDataItem *> &list : {figures.today, figures.other}) {
        for (ShopDataItem *figure : list) {
            ShopDataSettings::SetFigureShown(figure->key, figure->show);
            if (figure->focusState == ShopDataItem::InFocus)
                ShopDataSettings::SetFocusKey(group, figure->key);
        }
    }
}

QString ShopFigures::IconOf(const QString &group)
{
    for (const GroupIcon &entry : kGroupIcons) {
        if (group == QCoreApplication::translate("CShopDataWidget", entry.group))
            return QLatin1String(entry.icon);
    }
    return QString();
}

void ShopFigures::Build()
{
    const GroupsMap &reply = m_request->shopInfo;
    for (auto it = reply.cbegin(); it != reply.cend(); ++it)
        BuildGroup(it.key(), it.value());
    // Cleared before the signal, so that a directly connected slot already sees IsBuilt() as true.
    m_firstBuild = false;
    emit Built();
}

void ShopFigures::BuildGroup(const QString &name, const QList<network::request::ShopInfoItem> &items)
{
    // Creates the group even when its item list is empty, so Groups() still names it.
    Group &group = m_groups[name];
    for (const network::request::ShopInfoItem &item : items) {
        ShopDataItem *figure = AddFigure(item);
        if (ShopDataItem::IsTodayKey(figure->key))
            PlaceTodayFigure(figure, group);
        else
            group.other.append(figure);
    }
}

ShopDataItem *ShopFigures::AddFigure(const network::request::ShopInfoItem &item)
{
    // Allocated one by one: when the vector grows it moves only the owning pointers, and the raw
    // pointers in the maps and groups stay valid.
    m_owned.emplace_back(new ShopDataItem);
    ShopDataItem *figure = m_owned.back().get();
    figure->group = item.group;
    figure->name = item.name;
    figure->value = item.value;
    figure->key = item.key;
    figure->show = ShopDataSettings::IsFigureShown(item.key);
    m_figures.insert(item.key, figure);
    return figure;
}

// The stored focus decides; without one the group's first today figure takes
// the focus and is remembered at once.
void ShopFigures::PlaceTodayFigure(ShopDataItem *figure, Group &group)
{
    // Read again for every figure. With nothing stored, the first today figure stores its own key;
    // the second then reads that key back and becomes NotInFocus. A stored key that matches no
    // today figure leaves the whole group without a focus.
    const QString focusKey = ShopDataSettings::GetFocusKey(figure->group);
    if (!focusKey.isEmpty()) {
        figure->focusState = figure->key == focusKey ? ShopDataItem::InFocus : ShopDataItem::NotInFocus;
    } else if (group.today.isEmpty()) {
        figure->focusState = ShopDataItem::InFocus;
        ShopDataSettings::SetFocusKey(figure->group, figure->key);
    } else {
        figure->focusState = ShopDataItem::NotInFocus;
    }
    group.today.append(figure);
}

void ShopFigures::Update()
{
    for (const QList<network::request::ShopInfoItem> &items : m_request->shopInfo) {
        for (const network::request::ShopInfoItem &item : items) {
            // Keys unknown since the build are skipped, and a figure absent from this reply keeps
            // its earlier value.
            if (ShopDataItem *figure = m_figures.value(item.key))
                figure->value = item.value;
        }
    }
    emit Updated();
}

} // namespace mainframe
} // namespace Zentrova
