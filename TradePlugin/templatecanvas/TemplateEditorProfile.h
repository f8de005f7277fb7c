#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace Zentrova {
namespace trade {

class TemplateItemBase;

// What sets one template editor's item editing apart from the other's: the
// class of its items, the fields whose font is not set (a logo), which of
// several selected custom texts 编辑 opens, whether empty parts count when a
// chosen family is split at commas, and its error logs.
struct TemplateEditorProfile
{
    std::function<TemplateItemBase *()> createItem;
    std::function<bool(TemplateItemBase *)> isOwnItem;
    QStringList typesWithoutFont;
    bool editLastSelected = false;
    Qt::SplitBehavior familyParts = Qt::KeepEmptyParts;
    // An item of another class reached the tool bar, the focus or the menu.
    QString toolBarCastError;
    QString focusCastError;
    QString menuCastError;
};

} // namespace trade
} // namespace Zentrova
