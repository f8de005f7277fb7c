#pragma once

#include <QFrame>
#include <QList>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QHBoxLayout;
class QSpacerItem;
class QVBoxLayout;

namespace Zentrova {
namespace core {
namespace ui {

// A plug-in's settings frame, shown in BaseDialog<T>: its pages listed on the
// left, one shown at a time, and "保存并关闭", "保存" and "取消" below. "保存"
// is offered while a page holds a change; every close drops what was not
// saved. A subclass adds its pages and saves and reverts them.
class SettingsFrameBase : public QFrame
{
    Q_OBJECT

public:
    void ShowPage(int n);

public slots:
    void OnOptionsEdited();

protected:
    explicit SettingsFrameBase(QWidget *parent, Qt::WindowFlags flags = {});

    // Hidden until its row of the list is chosen.
    void AddPage(const QString &title, QWidget *page);
    void SpaceButtons(int spacing, int rightMargin, const QSize &spacer);
    // True when every edited page was written.
    virtual bool SavePages() = 0;
    virtual void RevertPages() = 0;
    // "保存并关闭" after its save; the dialog ends accepted.
    virtual void CloseAfterSave();

    void closeEvent(QCloseEvent *event) override;

private slots:
    void OnTabChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void OnOK();
    void OnApply();
    void OnCancel();

private:
    void BuildForm();
    QHBoxLayout *BuildButtonRow();
    QPushButton *NewButton(const char *objectName, const QString &text);
    void ShowOnly(int n);
    bool Save();

    QListWidget *m_pTabList = nullptr;
    QVBoxLayout *m_pPageLayout = nullptr;
    QHBoxLayout *m_buttonRow = nullptr;
    QSpacerItem *m_buttonSpacer = nullptr;
    QList<QWidget *> m_pages;
    QPushButton *m_pOKBtn = nullptr;
    QPushButton *m_pApplyBtn = nullptr;
    QPushButton *m_pCancelBtn = nullptr;
    bool m_edited = false;
};

} // namespace ui
} // namespace core
} // namespace Zentrova
