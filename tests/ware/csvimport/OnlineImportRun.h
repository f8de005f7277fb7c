#pragma once

#include <QString>
#include <QVariant>

#include <functional>

namespace Zentrova {
namespace ware {
class WareCSVImportImpl;
}

namespace test {

// One import of a kind that goes to the open platform, run through the
// thread the dialog runs, and what it reported.
struct OnlineImportRun
{
    QString headerError;
    // The last status line.
    QString summary;
    // The saved import log, read as GB18030.
    QString log;

    // prepare sees the importer before the run starts.
    static OnlineImportRun Run(int kind, const QString &path, const QVariant &listing,
                               const std::function<void(ware::WareCSVImportImpl *)> &prepare = {});
};

} // namespace test
} // namespace Zentrova
