#pragma once

#include <QMap>

#include <functional>

namespace Zentrova {
namespace ware {

class WareCSVImportImpl;

// The importer of each CSV import kind (CSVImportType), for the import
// threads and the template writers.
class CSVImporterFactory
{
public:
    using Maker = std::function<WareCSVImportImpl *()>;

    // A new importer without parent; null for a kind without one.
    static WareCSVImportImpl *Create(int kind);
    // Makes the importers of a kind from now on, in place of the built-in
    // one; an empty maker removes the kind.
    static void SetMaker(int kind, const Maker &maker);

private:
    // The kinds this library has importers of.
    static QMap<int, Maker> BuiltInMakers();
    static QMap<int, Maker> &Makers();
};

} // namespace ware
} // namespace Zentrova
