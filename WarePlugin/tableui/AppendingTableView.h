#pragma once

#include <QList>
#include <QTableView>

namespace Zentrova {
namespace ware {

// A table view that lays out rows appended below the rows it shows without
// drawing the shown ones again: a long list arriving in blocks would
// otherwise repaint every shown cell once a block. Any other change of the
// model, its style or its font draws everything, as a table view does.
class AppendingTableView : public QTableView
{
    Q_OBJECT

public:
    explicit AppendingTableView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    void doItemsLayout() override;
    void reset() override;

protected:
    bool event(QEvent *event) override;

protected slots:
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;

private slots:
    void DrawAllNextLayout();

private:
    bool IsBelowShownRows(const QModelIndex &parent, int start, int end) const;

    QList<QMetaObject::Connection> m_modelWatch;
    bool m_appendedBelow = false;
    bool m_drawAll = false;
};

} // namespace ware
} // namespace Zentrova
