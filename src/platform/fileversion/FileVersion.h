#pragma once

#include <QString>

namespace Zentrova {
namespace platform {

// What a plug-in library's version resource was on Windows: the version
// under "version" in the library's Qt plug-in metadata (the JSON file named
// by Q_PLUGIN_METADATA), read without loading the library, as the four
// numbers of a version resource: major, minor, build, revision.
class FileVersion
{
public:
    // "%d.%d.%d.%d"; empty for a file that is no Qt plug-in or states no
    // version of four numbers.
    static QString Read(const QString &filePath);
    // The stated text as "%d.%d.%d.%d" when it is four numbers of 16 bits
    // each, as a version resource holds them; empty otherwise.
    static QString FourNumbers(const QString &stated);
};

} // namespace platform
} // namespace Zentrova
