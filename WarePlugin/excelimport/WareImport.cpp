/*
 * Stores the path for a later opening; setting it touches no file.
 */
#include "WarePlugin/excelimport/WareImport.h"

namespace Zentrova {
namespace ware {

WareImport::~WareImport() = default;

void WareImport::SetFilePath(const QString &path)
{
    m_filePath = path;
}

} // namespace ware
} // namespace Zentrova
