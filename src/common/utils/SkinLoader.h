#pragma once

#include <QString>

namespace Zentrova {
namespace utils {

// Loads a skin of the application folder, skins/<name>/resource.rcc, for the
// shell and the web plug-in host alike: registers it at the resource root
// (in place of the skin this loader registered before) and reads its style
// sheets. Applying the style text is the caller's business.
class SkinLoader
{
public:
    enum Result { Loaded, NoResourceFile, NotRegistered, StyleMissing, StyleUnreadable };

    // <application folder>/skins/<name>/, whatever the working folder; creates nothing.
    static QString SkinDir(const QString &skinName);

    // Loaded: styleSheet holds every style file's text. Otherwise failedName
    // names the resource file or the style file that stopped it; a missing
    // resource file leaves the skin registered before in place.
    Result Load(const QString &skinName, QString &styleSheet, QString &failedName);
    QString CurrentSkinDir() const { return m_currentSkinDir; }

    // The *.css files at the resource root in name order, appended (our skins
    // are UTF-8). The first that is missing or unreadable stops it, and then
    // no style text is given at all.
    static Result ReadStyleSheets(QString &styleSheet, QString &failedName);

private:
    QString m_currentSkinDir;
};

} // namespace utils
} // namespace Zentrova
