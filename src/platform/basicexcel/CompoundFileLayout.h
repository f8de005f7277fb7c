#pragma once

#include <QtGlobal>

namespace Zentrova {
namespace excel {

// Fixed values of the compound-file layout, shared by its reader and writer.
const quint32 kEndOfChain = 0xFFFFFFFE;
const quint32 kNoStream = 0xFFFFFFFF;
const int kHeaderDifatEntries = 109;
const int kStreamType = 2;
const int kRootType = 5;

} // namespace excel
} // namespace Zentrova
