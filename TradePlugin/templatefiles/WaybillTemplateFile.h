#pragma once

#include "TradePlugin/templatefiles/WaybillFieldCatalogue.h"
#include "TradePlugin/core/TemplateItemInfo.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class QSettings;

namespace Zentrova {
namespace trade {

// One waybill template folder as the waybill template editor reads and
// writes it: template.jpg, and template.ini in the text-only ini format. On
// top of the file's item arrays come the editor's rules: sorting-centre
// captions for QSB and QSAL merchants with the receiver records they have no
// caption for kept aside and written back, the commodity number's two texts,
// the commodity name no longer shown.
class WaybillTemplateFile
{
public:
    struct Group
    {
        QString key;
        // The records to show as items, in file order.
        QList<TEMPLATE_ITEM_INFO> items;
    };

    struct Loaded
    {
        // Empty when loaded; else what was logged (picture or file missing,
        // paper too large).
        QString error;
        // The error the merchant is shown: a paper no printer takes.
        QString refusal;
        QString picture;
        float width = 0;
        float height = 0;
        int logisticsId = 0;
        // The field tree's groups, in its order.
        QList<Group> groups;
        // Receiver records of a sorting-centre merchant without a caption.
        QList<TEMPLATE_ITEM_INFO> keptAside;
        // "<template>模板不支持<text>信息！" per record of a field the group
        // lacks (logged); the item is shown all the same.
        QStringList notices;

        // Width and height in mm: "100*180", "100.5*180".
        QString SizeText() const;
        // The templates of company 2087 are not designed with the tree.
        bool FieldTreeEnabled() const;
    };

    // folder: the template's folder with a trailing separator; name: the
    // template's, for the notices.
    static Loaded Load(const QString &folder, const QString &name, int userType);
    // One item array with the editor's rules; a stated size of 2 reads four
    // entries.
    static QList<TEMPLATE_ITEM_INFO> ReadGroup(QSettings &ini, const QString &group, int userType,
                                               const QString &name, Loaded &loaded);

    // The groups on the canvas into iniPath, each array written anew:
    // receiver captions back to the consumer's with the kept-aside records
    // after them, "OtherInfo" without the hidden custom texts and order
    // remarks. Arrays of groups not given stay. False when the file could not
    // be written (WriteFailedText).
    static bool Save(const QString &iniPath, const QMap<QString, QList<TEMPLATE_ITEM_INFO>> &groups,
                     const QList<TEMPLATE_ITEM_INFO> &keptAside, int userType);
    // A new template's items: every catalogue field in group and key order in
    // rows of six 100 × 40 boxes from (10, 10); for a sorting-centre merchant
    // the kept-aside records follow, hidden, in the receiver array. Nothing
    // for an empty path; false when the file could not be written.
    static bool WriteDefaultItems(const QString &iniPath, int userType, const QList<TEMPLATE_ITEM_INFO> &keptAside);

    static QString WriteFailedText();

private:
    static void ReadInfo(QSettings &ini, Loaded &loaded);
    static bool KeptOnSave(const TEMPLATE_ITEM_INFO &record);
    static TEMPLATE_ITEM_INFO GridRecord(const QString &text, const QString &type, int index);
    static bool Written(QSettings &ini);
};

} // namespace trade
} // namespace Zentrova
