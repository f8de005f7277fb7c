#pragma once

#include "WarePlugin/window/WareMainWidget.h"
#include "support/ModalAnswers.h"

#include <QList>
#include <QPoint>
#include <QStringList>

class QAction;
class QMenu;
class QTabBar;
class QToolButton;

namespace Zentrova {
namespace ware {
class WareClassification;
class WareEditerWidget;
class WareTableView;
class WareTableViewModel;
} // namespace ware

namespace test {

// The goods window with its first list loaded and its class counts in, as
// the shell shows it, and what its tests read and do through it. Reading the
// tree or the table waits for the list being loaded.
class WareWindowProbe
{
public:
    WareWindowProbe();

    ware::WareMainWidget widget;

    ware::WareClassification *Tree() const;
    ware::WareTableView *Table() const;
    ware::WareTableViewModel *Model() const;
    // The editor beside the table, not one of a dialog.
    ware::WareEditerWidget *Editor() const;
    QToolButton *Button(const QString &text) const;
    QTabBar *Tabs() const;
    QStringList TabTexts() const;
    // The button's menu as it shows: filled by its slot first.
    QMenu *ShownMenu(const QString &button) const;
    static QAction *Entry(QMenu *menu, const QString &text);

    void Select(int classType) const;
    // The listed goods in their order.
    QStringList ListedIds() const;
    // The item count the tree shows for a class.
    int Count(int classType) const;
    void SelectRows(const QList<int> &rows) const;
    // Checks the first n rows' boxes; their client ids.
    QStringList CheckFirst(int n) const;
    QString SelectedClientId() const;
    // Runs a private slot the way its signal would.
    bool Call(const char *slot) const;
    // Returns once the list shows every row of the class it loads.
    void WaitForList() const;

    // Where the row shows in the table.
    QPoint RowPoint(int row) const;
    // The table's context menu as a click at pos fills it, hidden again.
    QMenu *ContextMenu(const QPoint &pos) const;
    // Its entries' texts, a disabled one's ending in "-".
    QStringList ContextTexts(const QPoint &pos) const;

    // Answers the goods download page the window opens: downloads what the
    // keyword finds, then closes the page once the download has ended.
    static ModalAnswers::Answer DownloadByKeyword(const QString &keyword);
};

} // namespace test
} // namespace Zentrova
