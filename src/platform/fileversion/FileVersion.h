#pragma once

#include <QString>

namespace Zentrova {
namespace platform {

// What a plug-in library's version resource was on Windows: the text under
// "version" in the library's Qt plug-in metadata (the JSON file named by
// Q_PLUGIN_METADATA), read without loading the library.
class FileVersion
{
public:
    // Empty for a file that is no Qt plug-in or states no version as text.
    static QString Read(const QString &filePath);
};

} // namespace platform
} // namespace Zentrova
