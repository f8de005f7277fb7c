/*
 * Builds the static widget tree of the goods window, with each level parented to the one above it.
 * setupUi lays out the window from the outside in: an outer column, an inner column with the tool
 * bar row on top, and below that a horizontal splitter. SetupTree and SetupListArea then fill that
 * splitter, so both rely on splitter_2 already existing, and their call order decides which side
 * each part takes.
 */
#include "WarePlugin/window/WareMainWidgetForm.h"

#include "WarePlugin/widgets/WareClassification.h"
#include "WarePlugin/tableui/WareTableView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>

namespace Zentrova {
namespace ware {

void WareMainWidgetForm::setupUi(QWidget *window)
{
    window->resize(752, 592);
    window->setWindowTitle(QCoreApplication::translate("Zentrova::ware::WareMainWidget", "WareMainWidget"));
    verticalLayout_2 = new QVBoxLayout(window);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    verticalLayout_2->setSpacing(6);
    verticalLayout_2->setContentsMargins(0, 0, 0, 0);
    // Created without a parent; verticalLayout_2 takes ownership in the addLayout call at the end.
    list_verticalLayout = new QVBoxLayout;
    list_verticalLayout->setObjectName(QStringLiteral("list_verticalLayout"));
    list_verticalLayout->setSpacing(2);
    toolbar_horizontalLayout = new QHBoxLayout;
    toolbar_horizontalLayout->setObjectName(QStringLiteral("toolbar_horizontalLayout"));
    toolbar_horizontalLayout->setSpacing(0);
    // Added before the splitter, so the still empty tool bar row sits above it.
    list_verticalLayout->addLayout(toolbar_horizontalLayout);
    splitter_2 = new QSplitter(Qt::Horizontal, window);
    splitter_2->setObjectName(QStringLiteral("splitter_2"));
    // The tree goes in first and so takes the left side; swapping these two calls would mirror the
    // window.
    SetupTree();
    SetupListArea();
    list_verticalLayout->addWidget(splitter_2);
    verticalLayout_2->addLayout(list_verticalLayout);
}

void WareMainWidgetForm::SetupTree()
{
    m_wareTree = new WareClassification(splitter_2);
    m_wareTree->setObjectName(QStringLiteral("m_wareTree"));
    // The splitter handle can make the tree no narrower than 50 and no wider than 400 pixels.
    m_wareTree->setMinimumWidth(50);
    m_wareTree->setMaximumWidth(400);
    m_wareTree->headerItem()->setText(0, QStringLiteral("1"));
    m_wareTree->setHeaderHidden(true);
    splitter_2->addWidget(m_wareTree);
}

void WareMainWidgetForm::SetupListArea()
{
    splitter = new QSplitter(Qt::Vertical, splitter_2);
    splitter->setObjectName(QStringLiteral("splitter"));
    verticalLayoutWidget = new QWidget(splitter);
    verticalLayoutWidget->setObjectName(QStringLiteral("verticalLayoutWidget"));
    verticalLayout = new QVBoxLayout(verticalLayoutWidget);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setSpacing(0);
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    m_wareTableView = new WareTableView(verticalLayoutWidget);
    m_wareTableView->setObjectName(QStringLiteral("m_wareTableView"));
    verticalLayout->addWidget(m_wareTableView);
    splitter->addWidget(verticalLayoutWidget);
    splitter_2->addWidget(splitter);
}

} // namespace ware
} // namespace Zentrova
