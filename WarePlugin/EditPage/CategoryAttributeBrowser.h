#pragma once

#include "WarePlugin/Database/entity/ATT_GROUP_INFO.h"
#include "WarePlugin/Database/entity/CATEGORY_ATT_ITEM.h"
#include "WarePlugin/EditPage/PropertyTree.h"
#include "WarePlugin/commands/CategoryAttributeTexts.h"

#include <QMap>
#include <QVector>
#include <QWidget>

namespace Zentrova {
namespace ware {

// The category attributes of a goods item on the editor's basic page: every
// attribute the category cache holds for the item's category, in a property
// tree under the category's groups; single choices, multiple choices and
// free texts (no "|", at most 50 characters), required ones with a star and
// framed red while empty. It reads and writes the item's attributes,
// input_pids and input_strs through CategoryAttributeTexts.
class CategoryAttributeBrowser : public QWidget
{
    Q_OBJECT

public:
    explicit CategoryAttributeBrowser(QWidget *parent = nullptr);

    // Rebuilds the tree for another category or after the cache reloaded;
    // for the category shown only the values change.
    void SetCategory(const qint64 &cid, const QString &attributes, const QString &inputPids, const QString &inputStrs);
    void Clear();
    // False when a required attribute has no value; frames each such one red.
    bool IsComplete();
    // brandVid receives the chosen value of the single choice brandAid when
    // the category has it, 0 for no choice; otherwise it is left alone.
    void GetAttributeValues(QString &attributes, QString &inputPids, QString &inputStrs, qint64 &brandVid,
                            qint64 brandAid) const;
    qint64 GetCategory() const { return m_cid; }
    // False while the category's attributes are not in the cache.
    bool HasAttributes() const { return !m_rows.isEmpty(); }
    PropertyTree *Tree() const { return m_tree; }

signals:
    // Any value that changes, the merchant's and those SetCategory shows;
    // once for all the values a refresh of the same category changes.
    void ValueChangedSignal();

public slots:
    // The red frame goes as soon as the merchant gives a value.
    void propertyFrameColorChanged(QStandardItem *property);

private slots:
    void OnValuesChanged(const QList<QStandardItem *> &properties);

private:
    struct Row
    {
        PropertyTree::Property property;
        CATEGORY_ATT_ITEM item;
    };

    void BuildProperties(const QString &attributes, const QString &inputPids, const QString &inputStrs);
    PropertyTree::Property AddProperty(const CATEGORY_ATT_ITEM &item, PropertyTree::Property parent);
    PropertyTree::Property ParentOf(const CATEGORY_ATT_ITEM &item, const QMap<qint64, ATT_GROUP_INFO> &groups,
                                    QMap<qint64, PropertyTree::Property> &groupRows);
    void ShowValues(const Row &row, const CategoryAttributeTexts::ValueTable &values,
                    const CategoryAttributeTexts::TextTable &texts);
    void RefreshValues(const QString &attributes, const QString &inputPids, const QString &inputStrs);
    bool HasValue(const Row &row) const;

    qint64 m_cid = 0;
    PropertyTree *m_tree;
    QVector<Row> m_rows;
};

} // namespace ware
} // namespace Zentrova
