#pragma once

#include <QMetaType>
#include <QString>
#include <QVariantList>

namespace Zentrova {
namespace ware {

// A goods statement with its values beside it, bound to its "?" markers in
// order, so that nothing the merchant types ever becomes SQL text. It may
// hold one place for the class condition, which the list loading fills with
// the condition of the selected class-tree item.
class WareQuery
{
public:
    WareQuery() = default;
    explicit WareQuery(const QString &text, const QVariantList &values = QVariantList());

    // The goods list's columns over ware_data, ending in a blank; rows of it
    // are read by position as WARE_LIST_STRUCT.
    static QString ListHead();

    WareQuery &Append(const QString &text, const QVariantList &values = QVariantList());
    // Another statement's text and values, and its class place when this has none.
    WareQuery &Append(const WareQuery &other);
    // Marks the class place at the end of the text; a statement has at most one.
    WareQuery &AppendClassPlace();

    bool IsEmpty() const { return m_text.isEmpty(); }
    bool HasClassPlace() const { return m_placeAt >= 0; }
    // The class place, when there is one, stands empty here.
    const QString &Text() const { return m_text; }
    const QVariantList &Values() const { return m_values; }

    // This statement with condition in its class place; unchanged without one.
    WareQuery WithClassCondition(const WareQuery &condition) const;

    bool operator==(const WareQuery &other) const;
    bool operator!=(const WareQuery &other) const { return !(*this == other); }

private:
    QString m_text;
    QVariantList m_values;
    int m_placeAt = -1;
    int m_valuesBeforePlace = 0;
};

} // namespace ware
} // namespace Zentrova

Q_DECLARE_METATYPE(Zentrova::ware::WareQuery)
