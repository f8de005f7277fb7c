#include "WarePlugin/csvimport/CSVImporterFactory.h"

#include "WarePlugin/csvimport/CSVImportType.h"
#include "WarePlugin/csvimport/WareCSVItemsImport.h"
#include "WarePlugin/csvimport/WareCSVTaoBaoItemsImport.h"

namespace Zentrova {
namespace ware {

WareCSVImportImpl *CSVImporterFactory::Create(int kind)
{
    const Maker maker = Makers().value(kind);
    return maker ? maker() : nullptr;
}

void CSVImporterFactory::SetMaker(int kind, const Maker &maker)
{
    if (maker)
        Makers().insert(kind, maker);
    else
        Makers().remove(kind);
}

// Used from the GUI thread only, where the threads and templates are set up.
QMap<int, CSVImporterFactory::Maker> &CSVImporterFactory::Makers()
{
    static QMap<int, Maker> makers{
        {CSV_IMPORT_ITEMS, [] { return new WareCSVItemsImport; }},
        {CSV_IMPORT_TAOBAO_ITEMS, [] { return new WareCSVTaoBaoItemsImport; }}};
    return makers;
}

} // namespace ware
} // namespace Zentrova
