/*
 * Converts between the stored attribute texts and tables keyed by attribute id. Reading splits on
 * "|" first, then on ":" and ","; writing collects pieces in lists that the getters join again.
 * The pid and text lists are matched by position alone, so both directions depend on their equal
 * length.
 */
#include "WarePlugin/commands/CategoryAttributeTexts.h"

#include "common/utils/ZLog.h"

namespace Zentrova {
namespace ware {

void CategoryAttributeTexts::AnalysisAttvalues(ValueTable &values, TextTable &texts, const QString &attributes,
                                               const QString &inputPids, const QString &inputStrs)
{
    values.clear();
    texts.clear();
    if (!attributes.trimmed().isEmpty())
        AnalysisChoices(values, attributes);
    if (!inputPids.trimmed().isEmpty() && !inputStrs.trimmed().isEmpty())
        AnalysisTexts(texts, inputPids, inputStrs);
}

void CategoryAttributeTexts::AnalysisChoices(ValueTable &values, const QString &attributes)
{
    for (const QString &entry : attributes.split(QLatin1Char('|'))) {
        const QStringList pieces = entry.split(QLatin1Char(':'));
        bool read = false;
        const qint64 aid = pieces.size() == 2 ? pieces.first().toLongLong(&read) : 0;
        // read stays false unless the entry has exactly two pieces and a numeric id, so "1000" and
        // "1:2:3" are both skipped.
        if (!read)
            continue;
        for (const QString &piece : pieces.last().split(QLatin1Char(','))) {
            const qint64 vid = piece.toLongLong(&read);
            // The key arises with its first readable value: "1001:20005,x" gives 1001 -> [20005],
            // while "1001:x" leaves no entry for 1001.
            if (read)
                values[aid] << vid;
        }
    }
}

void CategoryAttributeTexts::AnalysisTexts(TextTable &texts, const QString &inputPids, const QString &inputStrs)
{
    const QStringList pids = inputPids.split(QLatin1Char('|'));
    const QStringList strs = inputStrs.split(QLatin1Char('|'));
    if (pids.size() != strs.size()) {
        ZLOG_INFO("ware", tr("CategoryAttributeBrowser::AnalysisAttvalues  "
                             "可输入属性ID串Input_pids和可输入属性值串Input_strs解析后长度不相同"));
        return;
    }
    // A repeated pid keeps its last text, because insert replaces the earlier one.
    for (int i = 0; i < pids.size(); ++i)
        texts.insert(pids.at(i).toLongLong(), strs.at(i));
}

int CategoryAttributeTexts::ChoiceEntry(const QList<CATEGORY_ATT_VALUE> &values, const QList<qint64> &stored)
{
    if (stored.isEmpty())
        return 0;
    for (int i = 0; i < values.size(); ++i) {
        // Shifted by one for the empty first entry: with value ids 7, 8, 9 and stored id 8, entry
        // 2 is shown. A stored id that is no longer among the values falls back to entry 0.
        if (values.at(i).vid == stored.first())
            return i + 1;
    }
    return 0;
}

QVector<bool> CategoryAttributeTexts::CheckedValues(const QList<CATEGORY_ATT_VALUE> &values,
                                                    const QList<qint64> &stored)
{
    QVector<bool> checked(values.size(), false);
    for (int i = 0; i < values.size(); ++i)
        checked[i] = stored.contains(values.at(i).vid);
    return checked;
}

CategoryAttributeTexts::CategoryAttributeTexts(qint64 brandAid)
    : m_brandAid(brandAid)
{
}

void CategoryAttributeTexts::AddChoice(qint64 aid, qint64 vid)
{
    // Noted even when vid is 0, so that HasBrand can tell a brand left unchosen from a brand
    // attribute that was never added.
    if (aid == m_brandAid) {
        m_hasBrand = true;
        m_brandVid = vid;
    }
    if (vid != 0)
        m_entries << QStringLiteral("%1:%2").arg(aid).arg(vid);
}

void CategoryAttributeTexts::AddChoices(qint64 aid, const QList<qint64> &vids)
{
    if (vids.isEmpty())
        return;
    QStringList ids;
    for (qint64 vid : vids)
        ids << QString::number(vid);
    m_entries << QStringLiteral("%1:%2").arg(aid).arg(ids.join(QLatin1Char(',')));
}

void CategoryAttributeTexts::AddText(qint64 aid, const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    // Both lists grow together, after the blank check; a pid without its text would make
    // AnalysisTexts reject the whole pair on the next read.
    m_pids << QString::number(aid);
    m_texts << trimmed;
}

} // namespace ware
} // namespace Zentrova
