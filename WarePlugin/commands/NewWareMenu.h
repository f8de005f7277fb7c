#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace Zentrova {
namespace ware {

// The recent templates of the new-goods menu, kept in the shared state as
// (template name, client_id) pairs, and how the editor is asked for a new item.
class NewWareMenu
{
public:
    using Template = QPair<QString, QString>;

    // What the editor opens with: the title bar's text, the editor's mode
    // (1 new goods, 2 new template, 3 new goods from a template) and the template.
    struct EditorRequest
    {
        QString title;
        int mode = 0;
        QString clientId;
    };

    static constexpr int kShownTemplates = 10;

    // The template entries after "新建新品" and "新建模板", at most ten; an
    // empty list is read from the goods database first. more: whether
    // "更多模板" follows them.
    static QList<Template> MenuTemplates(bool &more);
    // A template saved from "新建模板" leads the list when it held one to ten
    // entries; an empty list is read anew when next needed.
    static void RememberSavedTemplate(const QString &name, const QString &clientId);

    // These two count their use at the service server.
    static EditorRequest NewWare();
    static EditorRequest NewTemplate();
    // actionData: the data of the template's menu entry, its client_id.
    static EditorRequest FromTemplate(const QVariant &actionData);

private:
    static void FillFromDatabase(QList<Template> &templates);
};

} // namespace ware
} // namespace Zentrova
