#pragma once

#include "WarePlugin/Database/entity/CATEGORY_ATT_ITEM.h"

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

namespace Zentrova {
namespace ware {

// The three texts a goods item keeps its category attributes in, read and
// written without a window:
//   attributes  "1000:20001|1001:20005,20007"  chosen value ids per attribute
//   input_pids  "1002|1003"                     attributes with a free text
//   input_strs  "a|b"                           their texts, in the same order
// Reading (AnalysisAttvalues, ChoiceEntry, CheckedValues) gives what the
// attribute editor shows; an object of the class collects what it shows and
// writes the texts back, the brand's chosen value beside them.
class CategoryAttributeTexts
{
    Q_DECLARE_TR_FUNCTIONS(CategoryAttributeTexts)

public:
    // Chosen value ids, and free texts, by attribute id.
    using ValueTable = QMap<qint64, QList<qint64>>;
    using TextTable = QMap<qint64, QString>;

    // Unreadable pieces are skipped; pids and texts of different counts give
    // no text at all (logged), since no text can be matched to its attribute.
    static void AnalysisAttvalues(ValueTable &values, TextTable &texts, const QString &attributes,
                                  const QString &inputPids, const QString &inputStrs);
    // The entry a single choice shows: 0 for its empty first entry, else 1 +
    // the position of the first stored id among the attribute's values.
    static int ChoiceEntry(const QList<CATEGORY_ATT_VALUE> &values, const QList<qint64> &stored);
    // Per value of a multiple choice whether a stored id checks it, for any
    // number of values.
    static QVector<bool> CheckedValues(const QList<CATEGORY_ATT_VALUE> &values, const QList<qint64> &stored);

    // brandAid names the single choice whose chosen value BrandVid gives.
    explicit CategoryAttributeTexts(qint64 brandAid);

    // A single choice's chosen value id; 0 for none, which writes nothing.
    void AddChoice(qint64 aid, qint64 vid);
    // A multiple choice's checked value ids; none writes nothing.
    void AddChoices(qint64 aid, const QList<qint64> &vids);
    // A free text, trimmed; a blank one writes nothing.
    void AddText(qint64 aid, const QString &text);

    QString Attributes() const { return m_entries.join(QLatin1Char('|')); }
    QString InputPids() const { return m_pids.join(QLatin1Char('|')); }
    QString InputStrs() const { return m_texts.join(QLatin1Char('|')); }
    // Whether the brand attribute was added, and its chosen value id (0 for none).
    bool HasBrand() const { return m_hasBrand; }
    qint64 BrandVid() const { return m_brandVid; }

private:
    static void AnalysisChoices(ValueTable &values, const QString &attributes);
    static void AnalysisTexts(TextTable &texts, const QString &inputPids, const QString &inputStrs);

    qint64 m_brandAid;
    bool m_hasBrand = false;
    qint64 m_brandVid = 0;
    QStringList m_entries;
    QStringList m_pids;
    QStringList m_texts;
};

} // namespace ware
} // namespace Zentrova
