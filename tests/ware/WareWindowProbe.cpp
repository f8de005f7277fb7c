/*
 * Drives the goods window for tests and reads its state back, finding child widgets by object
 * name, type or text. The constructor waits for the class counts and the list. Tree and Table wait
 * for the list again on each call, and the row methods reach the model and selection through them,
 * so a reload under way is waited out too. The menu methods hand out the window's own menus, and
 * DownloadByKeyword returns a callback that carries its progress from call to call.
 */
#include "WareWindowProbe.h"

#include "WarePlugin/EditPage/WareEditerWidget.h"
#include "WarePlugin/widgets/WareClassification.h"
#include "WarePlugin/query/WareCountThread.h"
#include "WarePlugin/tableui/WareTableView.h"
#include "WarePlugin/table/WareListLoader.h"
#include "WarePlugin/table/WareTableViewModel.h"
#include "WarePlugin/dialogs/WareDownloadDlg.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace Zentrova {
namespace test {

// The class tree counts its goods in a worker: a test reading a count before
// they are in would read the count the report then overwrites.
WareWindowProbe::WareWindowProbe()
{
    // Lets events already queued run before the counting worker is looked up.
    QTest::qWait(0);
    const ware::WareCountThread *counting = Tree()->findChild<ware::WareCountThread *>();
    // No worker counts as finished. Running out of time only warns, and the probe carries on with
    // the counts it has.
    if (!QTest::qWaitFor([counting] { return !counting || !counting->isRunning(); }, 10000))
        qWarning("the class counts did not come in");
    // A stopped thread may still have results queued for this one; they are delivered here.
    QCoreApplication::processEvents();
    WaitForList();
}

// The list loads in a worker: a test reading the table or the counts before
// every row is in would read a part of the list.
void WareWindowProbe::WaitForList() const
{
    const ware::WareListLoader *loader = widget.findChild<ware::WareListLoader *>();
    // After ten seconds this only warns, so callers then read whatever rows are in.
    if (!QTest::qWaitFor([loader] { return !loader->IsLoading(); }, 10000))
        qWarning("the goods list did not come in");
}

ware::WareClassification *WareWindowProbe::Tree() const
{
    WaitForList();
    return widget.findChild<ware::WareClassification *>(QStringLiteral("m_wareTree"));
}

ware::WareTableView *WareWindowProbe::Table() const
{
    WaitForList();
    return widget.findChild<ware::WareTableView *>(QStringLiteral("m_wareTableView"));
}

ware::WareTableViewModel *WareWindowProbe::Model() const
{
    return qobject_cast<ware::WareTableViewModel *>(Table()->model());
}

ware::WareEditerWidget *WareWindowProbe::Editor() const
{
    // The search starts at the splitter, so an editor elsewhere in the window is not picked up.
    return widget.findChild<QSplitter *>(QStringLiteral("splitter"))->findChild<ware::WareEditerWidget *>();
}

QToolButton *WareWindowProbe::Button(const QString &text) const
{
    // The first button with exactly this text wins. ShownMenu uses the result directly, so its
    // text must name a button that has a menu.
    for (QToolButton *button : widget.findChildren<QToolButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QTabBar *WareWindowProbe::Tabs() const
{
    return widget.findChild<QTabBar *>(QStringLiteral("ware_tabbar"));
}

QStringList WareWindowProbe::TabTexts() const
{
    QStringList texts;
    for (int i = 0; i < Tabs()->count(); ++i)
        texts << Tabs()->tabText(i);
    return texts;
}

QMenu *WareWindowProbe::ShownMenu(const QString &button) const
{
    QMenu *menu = Button(button)->menu();
    // Sent by hand so that handlers which prepare the menu on opening run without a popup
    // appearing.
    emit menu->aboutToShow();
    return menu;
}

QAction *WareWindowProbe::Entry(QMenu *menu, const QString &text)
{
    // Compares the full text, any mnemonic ampersand included, and does not look into submenus.
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

void WareWindowProbe::Select(int classType) const
{
    Tree()->SelectClass(classType);
}

QStringList WareWindowProbe::ListedIds() const
{
    QStringList ids;
    for (int row = 0; row < Model()->rowCount(); ++row)
        ids << Model()->GetClientId(row);
    return ids;
}

int WareWindowProbe::Count(int classType) const
{
    return ware::WareClassification::ItemData(Tree()->findItem(classType, -1, -1))->nCount;
}

void WareWindowProbe::SelectRows(const QList<int> &rows) const
{
    // Each select() below adds to the selection, so clearing first leaves exactly the given rows:
    // {0, 2} ends with those two whole rows selected.
    Table()->clearSelection();
    for (const int row : rows)
        Table()->selectionModel()->select(Model()->index(row, 3),
                                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

QStringList WareWindowProbe::CheckFirst(int n) const
{
    QStringList ids;
    // Asking for more rows than there are is fine: 5 on a list of three ticks three and returns
    // three ids. Rows ticked earlier stay ticked.
    for (int row = 0; row < n && row < Model()->rowCount(); ++row) {
        Model()->setData(Model()->index(row, 0), Qt::Checked, Qt::CheckStateRole);
        ids << Model()->GetClientId(row);
    }
    return ids;
}

QString WareWindowProbe::SelectedClientId() const
{
    const QModelIndexList rows = Table()->selectionModel()->selectedRows(0);
    // Null both for no selected row and for several, so a caller cannot tell these apart.
    return rows.size() == 1 ? Model()->GetClientId(rows.first().row()) : QString();
}

bool WareWindowProbe::Call(const char *slot) const
{
    // Looked up by name, so private slots can be reached too. False means that no slot of this
    // name without arguments could be called.
    return QMetaObject::invokeMethod(const_cast<ware::WareMainWidget *>(&widget), slot);
}

QPoint WareWindowProbe::RowPoint(int row) const
{
    // In viewport coordinates, the form ContextMenu passes on to the window's slot.
    return Table()->visualRect(Model()->index(row, 3)).center();
}

QMenu *WareWindowProbe::ContextMenu(const QPoint &pos) const
{
    // The slot has to return while its menu is open, because the menu is looked up and hidden only
    // afterwards. Its actions can still be read once it is hidden.
    QMetaObject::invokeMethod(const_cast<ware::WareMainWidget *>(&widget), "OnViewContextMenu", Q_ARG(QPoint, pos));
    auto *menu = widget.findChild<QMenu *>(QStringLiteral("ware_context_menu"));
    menu->hide();
    return menu;
}

QStringList WareWindowProbe::ContextTexts(const QPoint &pos) const
{
    QStringList texts;
    for (const QAction *action : ContextMenu(pos)->actions()) {
        if (!action->isSeparator())
            texts << action->text() + (action->isEnabled() ? QString() : QStringLiteral("-"));
    }
    return texts;
}

ModalAnswers::Answer WareWindowProbe::DownloadByKeyword(const QString &keyword)
{
    // Shared rather than captured by value, so that the flag lasts between calls and is common to
    // all copies of the callback.
    auto started = std::make_shared<bool>(false);
    return [started, keyword](QDialog *dialog) {
        auto *page = dialog->findChild<ware::WareDownloadDlg *>();
        // False means not finished: it is returned for a dialog without the download page, after
        // the start, and while the download runs.
        if (!page)
            return false;
        auto *close = page->findChild<QPushButton *>(QStringLiteral("m_CancelDownloadBtn"));
        // Only the first call that finds the page enters the keyword and clicks; later calls just
        // watch the closing button.
        if (!*started) {
            page->findChild<QLineEdit *>(QStringLiteral("lineEdit_WareKeyWord"))->setText(keyword);
            page->findChild<QPushButton *>(QStringLiteral("m_DownloadWareBtn"))->click();
            *started = true;
            return false;
        }
        // The button's text changing to this word is taken as the end of the download, and only
        // then is it clicked.
        if (close->text() != QStringLiteral("关闭"))
            return false;
        close->click();
        return true;
    };
}

} // namespace test
} // namespace Zentrova
