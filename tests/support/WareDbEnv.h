#pragma once

#include "support/PluginDbEnv.h"

#include <QStringList>

namespace Zentrova {
namespace ware {
class WareQuery;
}

namespace test {

// An application folder in a temporary place with a logged-in user, so that
// the goods plug-in's databases open as in the program: through the database
// library, in users/<uid>/plugin/商品管理/.
class WareDbEnv : public PluginDbEnv
{
public:
    WareDbEnv();
    ~WareDbEnv();

    // Also the user the shell's shared state names.
    void UseNewUser();
    QString PluginDir() const;
    QString ImagesDir() const;
    // The first column of the first row, read through a connection of its own.
    QVariant Scalar(const QString &dbName, const QString &sql) const;
    // The ";"-separated statements of script, one by one.
    bool Exec(const QString &dbName, const QString &script) const;
    // One statement, which may hold ";" itself (a trigger's body).
    bool ExecStatement(const QString &dbName, const QString &statement) const;
    // The client ids of the goods-list rows query reads from the current
    // user's goods database, sorted; "query failed" alone when it fails.
    static QStringList ListedIds(const ware::WareQuery &query);
};

} // namespace test
} // namespace Zentrova
