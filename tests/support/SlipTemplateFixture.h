#pragma once

#include "TradePlugin/core/TemplateItemInfo.h"
#include "support/FileTree.h"

#include <QList>
#include <QMap>
#include <QString>

namespace Zentrova {
namespace test {

// The current user's slip templates as the slip template store writes them.
class SlipTemplateFixture
{
public:
    using Groups = QMap<QString, QList<trade::TEMPLATE_ITEM_INFO>>;

    // At (40, 30), 150 x 26, 宋体 10 pt, its text the type and "：".
    static trade::TEMPLATE_ITEM_INFO Item(const QString &type, bool show = true);
    // A template of that paper (140 mm high) written through the store, which
    // reads its folder again at its next look-up.
    static bool Store(const QString &name, const Groups &groups, float widthMm = 210);
    // The template's folder, its template.ini at "template.ini".
    static FileTree Folder(const QString &name);
    static QString IniPath(const QString &name);

private:
    static QString SlipFolder();
};

} // namespace test
} // namespace Zentrova
