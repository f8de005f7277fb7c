#pragma once

#include "TradePlugin/core/TemplateItemInfo.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Zentrova {
namespace trade {

// What an out-storage slip template can hold: its four item groups, the
// fields of each with their tree captions and the sample texts a new
// template shows, and the records that stand in for fields older templates
// lack.
class SlipFieldCatalogue
{
    Q_DECLARE_TR_FUNCTIONS(SlipFieldCatalogue)

public:
    // A field key and its tree caption.
    using Field = QPair<QString, QString>;
    using FieldList = QList<Field>;
    using GroupRecords = QMap<QString, QList<TEMPLATE_ITEM_INFO>>;

    // The group keys in tree order.
    static QStringList Groups();
    static QString GroupCaption(const QString &group);
    // Every group key to its fields in tree and layout order; the free texts'
    // group has none.
    static QMap<QString, FieldList> InitFieldCatalogue();
    static bool IsCatalogueField(const QMap<QString, FieldList> &catalogue, const QString &group, const QString &key);
    // Empty for a key the catalogue does not know.
    static QString GetDefaultItemText(const QString &key);
    // Hidden records of the fields older templates were saved without.
    static GroupRecords InitDefaultItems();

private:
    static TEMPLATE_ITEM_INFO HiddenAmount(const QString &type, const QString &text);
};

} // namespace trade
} // namespace Zentrova
