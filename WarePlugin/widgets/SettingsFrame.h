#pragma once

#include <QFrame>
#include <QList>
#include <QVector>

class QCheckBox;
class QGridLayout;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QVBoxLayout;

namespace Zentrova {
namespace ware {

// The goods plug-in's settings page "商品管理设置": which of the optional
// goods-list columns are shown. It only writes the stored goods-column
// layout; the goods table follows the store's change signal by itself.
// Shown as the content of BaseDialog<SettingsFrame>, kept for reuse.
class SettingsFrame : public QFrame
{
    Q_OBJECT

public:
    explicit SettingsFrame(QWidget *parent = nullptr);

public slots:
    void OnTabChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void OnOptionsEdited();
    void OnShowColumn(bool checked);
    void OnSelectedAll(bool checked);
    void OnOK();
    void OnApply();
    void OnCancel();

protected:
    // Every close drops unsaved changes: the boxes show the store again.
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildForm();
    void BuildButtonRow(QVBoxLayout *outer);
    QPushButton *NewButton(const char *objectName, const QString &text);
    void BuildColumnPage();
    static QList<int> OfferedColumns();
    void AddColumnBoxes(QGridLayout *grid, const QList<int> &columns);
    void AddSelectAllAndNote(QGridLayout *grid);
    bool AllColumnsChecked() const;
    bool SaveColumnSettings();
    void LoadColumnSettings();

    QListWidget *m_pTabList = nullptr;
    QVBoxLayout *m_pPageLayout = nullptr;
    QList<QWidget *> m_pages;
    QWidget *m_pColumnPage = nullptr;
    QPushButton *m_pOKBtn = nullptr;
    QPushButton *m_pCancelBtn = nullptr;
    QPushButton *m_pApplyBtn = nullptr;
    bool m_bModified = false;
    QVector<QCheckBox *> m_columnBoxes;
    QCheckBox *m_pSelectAll = nullptr;
};

} // namespace ware
} // namespace Zentrova
