#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace ware {

namespace entity {
class WareDataEntity;
}

// One save of the goods editor. The transaction begins before the editor's
// pages write their input, so what they store on the way and the item itself
// are committed together; a save that does not reach Store, or whose store
// fails, leaves every row of the item as it was.
class WareEditSave
{
public:
    WareEditSave();
    ~WareEditSave();

    // Writes the template name (empty for goods), the modified time and the
    // upload mark (a failed upload stays marked until an upload succeeds),
    // stores the item with its SKUs and pictures and commits. False, all
    // rolled back, when a step fails.
    bool Store(entity::WareDataEntity *ware, const QString &templateName);

    // Renames the template of clientId in Hubnest's list of templates.
    static void RenameTemplate(const QString &clientId, const QString &name);
    // The pages' messages numbered from 1, one a line.
    static QString NumberedMessages(const QStringList &messages);

private:
    WareEditSave(const WareEditSave &) = delete;
    WareEditSave &operator=(const WareEditSave &) = delete;

    bool m_open = false;
};

} // namespace ware
} // namespace Zentrova
