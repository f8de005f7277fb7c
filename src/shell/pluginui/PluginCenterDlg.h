#pragma once

#include "shell/plugin/PluginCenterChoices.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QListWidgetItem;
class QPushButton;
class QScrollArea;
class QTabBar;
class QVBoxLayout;

namespace Zentrova {
namespace Plugin {

class PluginCategoryListWidget;
class QPluginButton;

// The plug-in centre: per category, the plug-ins to subscribe to and whether
// the category shows on the home page's tool bar. What waits for OK and what
// OK sends is PluginCenterChoices'; this widget shows its pages and passes
// the merchant's clicks on. Leaving without OK forgets what waited.
class PluginCenterDlg : public QWidget
{
    Q_OBJECT

public:
    explicit PluginCenterDlg(QWidget *parent = nullptr);
    ~PluginCenterDlg() override;

    // Fills the category list once and shows the first category.
    void InitData();

signals:
    // The identity of the category shown; empty when the dialog hides.
    void SignalCurCategoryChanged(QString strCategory);

public slots:
    void OnOk();
    void OnCancel();
    void OnCategoryChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void OnPluginChanged(bool bChecked);
    void OnVisibleChanged(bool bChecked);
    void OnShowReminder(int count);

protected:
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void SetupUi();
    void SetupTopWidget();
    void SetupPluginList();
    void SetupPage();
    void SetupBottomWidget();
    void Connect();

    void ShowPage(const QString &categoryName);
    void ShowPluginList(const PluginCenterChoices::Page &page);
    void ShowEntries(const PluginCenterChoices::Page &page);
    void SetPageLabelsVisible(bool visible);
    QStringList ChosenNames() const;
    QString CurrentCategoryName() const;

    QVBoxLayout *verticalLayout = nullptr;
    QWidget *m_pTopWidget = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    PluginCategoryListWidget *m_pPluginTypeList = nullptr;
    QWidget *PluginListWidget = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollAreaWidgetContents = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QCheckBox *checkBox = nullptr;
    QLabel *m_pSeparator = nullptr;
    QLabel *label_2 = nullptr;
    QLabel *label = nullptr;
    QWidget *m_pBottomWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    QTabBar *m_pTabBar = nullptr;
    QList<QPluginButton *> m_entries;
    PluginCenterChoices m_choices;
    // The page shown may hold changes that were discarded on hiding.
    bool m_bPageStale = false;
};

} // namespace Plugin
} // namespace Zentrova
