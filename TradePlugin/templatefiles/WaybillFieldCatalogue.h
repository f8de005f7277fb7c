#pragma once

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace Zentrova {
namespace trade {

// The fields a waybill template can show, per merchant type: group key (the
// item array of template.ini) to field key (an item's type) to caption, and
// the field tree the waybill template editor builds from them. QSB and QSAL
// merchants ship to the platform's sorting centre: their receiver group is the
// sorting centre, with its own captions and fewer fields, and they have no
// commodity group. Captions are translated in the editor's context.
class WaybillFieldCatalogue
{
public:
    using Catalogue = QMap<QString, QMap<QString, QString>>;

    // One top-level node of the field tree: its caption, its group key, its
    // field nodes (key, caption) in key order, and whether the drag node for
    // a custom text follows them (the last group only).
    struct TreeGroup
    {
        QString caption;
        QString key;
        QList<QPair<QString, QString>> fields;
        bool customTextNode = false;
    };

    static Catalogue Build(int userType);
    // The groups in the tree's order: sender, receiver (or sorting centre),
    // commodity where the merchant has it, other.
    static QList<TreeGroup> Tree(int userType);
    // Whether the group's catalogue holds the field.
    static bool HasField(const Catalogue &catalogue, const QString &group, const QString &type);

    // User types 2 (QSB) and 5 (QSAL).
    static bool ShipsToSortingCentre(int userType);
    // Consumer caption to sorting-centre caption and back, compared trimmed;
    // a text without counterpart gives the empty text.
    static QString ToSortingCentreCaption(const QString &caption);
    static QString ToReceiverCaption(const QString &caption);

    // The tree's header and its drag node: no check box, its user data the
    // int CustomTextNodeData; routines over the field nodes skip it.
    static QString TreeHeader();
    static QString CustomTextNodeCaption();
    static QString CustomTextNodeToolTip();
    static constexpr int CustomTextNodeData = 1;

    static const char *const SenderGroup;
    static const char *const ReceiverGroup;
    static const char *const CommodityGroup;
    static const char *const OtherGroup;

private:
    static QList<QPair<QString, QString>> CaptionPairs();
    static QString Caption(const char *text);
};

} // namespace trade
} // namespace Zentrova
