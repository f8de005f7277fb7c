#pragma once

#include "support/PluginDbEnv.h"

namespace Zentrova {
namespace test {

// The order database of a temporary application folder,
// users/<uid>/plugin/订单管理/Trade.db; a new user starts each test empty.
class TradeDbEnv : public PluginDbEnv
{
public:
    TradeDbEnv();

    QString DbPath() const;
    // Through a connection of the test's own.
    QVariant Scalar(const QString &sql) const;
    // One statement, which may hold ";" itself (a trigger's body).
    bool Exec(const QString &statement) const;
    // Every later change of the table fails as on a read-only file (the
    // tests run as root, whom file modes do not stop).
    bool RefuseWrites(const QString &table) const;
};

} // namespace test
} // namespace Zentrova
