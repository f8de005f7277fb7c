/*
 * Maps an import kind's number to a function that makes its importer. Create and SetMaker work on
 * the one map behind Makers, which starts as a copy of the built-in list, so a replacement holds
 * for later Create calls until the program ends.
 */
#include "WarePlugin/csvimport/CSVImporterFactory.h"

#include "WarePlugin/csvimport/AudioVideoCSVImport.h"
#include "WarePlugin/csvimport/AudioVideoUpdateCSVImport.h"
#include "WarePlugin/csvimport/BookAttributeImport.h"
#include "WarePlugin/csvimport/BookCSVImport.h"
#include "WarePlugin/csvimport/CSVImportType.h"
#include "WarePlugin/csvimport/WareCSVItemsImport.h"
#include "WarePlugin/csvimport/WareCSVTaoBaoItemsImport.h"
#include "WarePlugin/csvimport/WareCSVItemNumberImport.h"
#include "WarePlugin/csvimport/WareCSVPriceImport.h"
#include "WarePlugin/csvimport/WareCSVStockImport.h"

namespace Zentrova {
namespace ware {

WareCSVImportImpl *CSVImporterFactory::Create(int kind)
{
    // An unknown kind, such as 2, yields an empty function, and calling that would throw; hence
    // the test before the call.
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

QMap<int, CSVImporterFactory::Maker> CSVImporterFactory::BuiltInMakers()
{
    // The importers are made without a parent, so whoever calls Create has to delete them or give
    // them one.
    return {
        {CSV_IMPORT_ITEMS, [] { return new WareCSVItemsImport; }},
        {CSV_IMPORT_TAOBAO_ITEMS, [] { return new WareCSVTaoBaoItemsImport; }},
        {CSV_IMPORT_BOOK, [] { return new BookCSVImport; }},
        {CSV_IMPORT_AUDIO_VIDEO, [] { return new AudioVideoCSVImport; }},
        {CSV_IMPORT_ITEM_NUMBER, [] { return new WareCSVItemNumberImport; }},
        {CSV_IMPORT_STOCK, [] { return new WareCSVStockImport; }},
        {CSV_IMPORT_PRICE, [] { return new WareCSVPriceImport; }},
        {CSV_IMPORT_BOOK_ATTRIBUTE, [] { return new BookAttributeImport; }},
        {CSV_IMPORT_AUDIO_VIDEO_ATTRIBUTE, [] { return new AudioVideoUpdateCSVImport; }},
    };
}

// Used from the GUI thread only, where the threads and templates are set up.
QMap<int, CSVImporterFactory::Maker> &CSVImporterFactory::Makers()
{
    // Filled on the first call, so it is ready even for a SetMaker that runs during static
    // initialisation.
    static QMap<int, Maker> makers = BuiltInMakers();
    return makers;
}

} // namespace ware
} // namespace Zentrova
