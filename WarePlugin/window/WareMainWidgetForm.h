#pragma once

class QFrame;
class QHBoxLayout;
class QSplitter;
class QVBoxLayout;
class QWidget;

namespace Zentrova {
namespace ware {

class WareClassification;
class WareTableView;

// The fixed part of the goods main window: the class tree beside the goods
// table, the table over the editor's place, and the rows for the tool bars
// and the status bar. The window inserts its search bar, tab row, editor,
// tool bars and status bar into these layouts.
class WareMainWidgetForm
{
public:
    void setupUi(QWidget *window);

    QVBoxLayout *verticalLayout_2 = nullptr;
    QVBoxLayout *list_verticalLayout = nullptr;
    QHBoxLayout *toolbar_horizontalLayout = nullptr;
    QSplitter *splitter_2 = nullptr;
    WareClassification *m_wareTree = nullptr;
    QSplitter *splitter = nullptr;
    QWidget *verticalLayoutWidget = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    WareTableView *m_wareTableView = nullptr;

private:
    void SetupTree();
    void SetupListArea();
};

} // namespace ware
} // namespace Zentrova
