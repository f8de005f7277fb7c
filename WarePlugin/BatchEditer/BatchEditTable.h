#pragma once

#include "WarePlugin/Database/entity/WARE_LIST_STRUCT.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

namespace Zentrova {
namespace ware {

namespace entity {
class WareDataEntity;
}

// One row of the preview table without its widget.
struct BatchEditCell
{
    bool checked = true;
    // The cell left of the after column: the title for the title and
    // description kinds, the current value for the others.
    QString before;
    QString after;
    // The after text is a failure (shown in red).
    bool failed = false;
};

// The batch edit of the kinds that change one value per goods item: the
// current values, the preview and the save into the goods database. A save
// is one transaction; after a failure the rows and cells are as before it.
class BatchEditTable
{
public:
    using Rule = std::function<QVariant(const QVariant &)>;
    using SellerCatsChanged =
        std::function<void(qint64 wareId, const QString &clientId, const QString &src, const QString &dst)>;

    BatchEditTable(int kind, QList<WARE_LIST_STRUCT> &wares);

    int Kind() const { return m_kind; }
    int ColumnCount() const;
    int AfterColumn() const;
    QList<BatchEditCell> &Cells() { return m_cells; }

    // Reads the current values of the rows.
    void Init();
    // Fills the after cells; returns the warning to show, empty without one.
    QString Preview(const Rule &rule);
    // warning: the message to show even when the save succeeded. changed is
    // told, for the shop-category kind, each row's categories once the batch
    // is stored.
    bool Save(const Rule &rule, const SellerCatsChanged &changed, QString &warning);
    // The description kind: each checked item's description processed and
    // stored; its message in its after cell.
    bool SaveDescriptions(int type, const QString &first, const QString &second);
    // (client_id, title) of the checked rows.
    QList<QPair<QString, QString>> CheckedTitles() const;

    static QString SizeText(const entity::WareDataEntity &ware);
    static QString CentsText(qint64 cents);
    // Lists a row whose stored values changed under "更改未上传的商品"; a
    // failed upload keeps its mark.
    static void MarkNotUploaded(WARE_LIST_STRUCT &ware);

private:
    QString CurrentValue(const WARE_LIST_STRUCT &ware) const;
    QString PreviewValue(int row, const Rule &rule, QString &warning) const;
    bool SaveRows(const Rule &rule, QString &warning);
    // changed: whether a stored value of the row changed.
    bool SaveValue(int row, const Rule &rule, QString &shown, QString &warning, bool &changed);
    bool SaveText(WARE_LIST_STRUCT &ware, const QString &text);
    bool SavePrice(WARE_LIST_STRUCT &ware, double value, QString &shown, QString &warning);
    bool SaveSellerCats(WARE_LIST_STRUCT &ware, const QVariant &value, QString &shown);
    // True when the text was stored.
    bool SaveExtText(const WARE_LIST_STRUCT &ware, const QString &text);
    bool SaveSize(const WARE_LIST_STRUCT &ware, const QVariant &value, QString &shown);

    int m_kind;
    QList<WARE_LIST_STRUCT> &m_wares;
    QList<BatchEditCell> m_cells;
};

} // namespace ware
} // namespace Zentrova
