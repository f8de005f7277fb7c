/*
 * Supplies what the order requests share: credentials taken at construction, a signature made from
 * the user record as it stands at signing, and helpers that build parameter text and walk a parsed
 * reply. The static helpers keep no request state, but trade numbers run through one process-wide
 * counter.
 */
#include "TradePlugin/request/ZekRequestBase.h"

#include "TradePlugin/core/UserInfo.h"
#include "common/network/request/JsonObjectText.h"

#include <QDateTime>

#include <atomic>

namespace Zentrova {
namespace trade {

ZekRequestBase::ZekRequestBase(QObject *parent)
    : ZekRequestImpl(parent)
{
    m_userType = UsePluginCredentials(*UserInfo::Instance());
}

int ZekRequestBase::GetUserType() const
{
    return m_userType;
}

QByteArray ZekRequestBase::Sign(const ParamMap &params) const
{
    return PluginSign(params, *UserInfo::Instance());
}

QByteArray ZekRequestBase::KeyMapJson(const QMap<QString, QString> &values)
{
    network::request::JsonObjectText json;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        json.Add(it.key(), it.value());
    return json.Utf8();
}

qint64 ZekRequestBase::NextTradeNumber()
{
    static std::atomic<qint64> last(0);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    qint64 seen = last.load();
    qint64 next = 0;
    // A thread that loses the exchange gets the current value in seen and tries again. With last
    // at 1000, a clock at 990 gives 1001 and a clock at 1005 gives 1005.
    do {
        next = qMax(now, seen + 1);
    } while (!last.compare_exchange_weak(seen, next));
    return next;
}

QVariant ZekRequestBase::ValueAt(const QVariant &json, std::initializer_list<const char *> path)
{
    QVariant value = json;
    for (const char *name : path) {
        // A text, a number or a list converts to an empty map, so a path through one ends as a
        // missing member.
        const QVariantMap object = value.toMap();
        const auto member = object.constFind(QLatin1String(name));
        if (member == object.constEnd())
            return QVariant();
        value = member.value();
    }
    return value;
}

} // namespace trade
} // namespace Zentrova
