#pragma once

#include <QFrame>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace Zentrova {
namespace ware {

struct CatsSearchResultInfo;

// The common face of the category pickers: a search line that steps through
// the tree items whose name holds the text, the tree, a message line that
// clears itself, OK and Cancel. Shown as the content of BaseDialog<T>.
class CatsDlgInterface : public QFrame
{
    Q_OBJECT

public:
    explicit CatsDlgInterface(QWidget *parent);
    ~CatsDlgInterface() override;

    virtual void CloseDialog();
    virtual void InitConnections();
    virtual void InitDialog();

    // Shows text in the message line; an interval above 0 clears it then.
    void ShowMessage(const QString &text, int interval);

public slots:
    void OnTextChanged(const QString &text);
    void OnSearchNextBtnClicked();
    void OnSearchPreBtnClicked();
    void ClearMessage();
    void OnCancelBtnClicked();

protected:
    QGridLayout *gridLayout = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QLabel *label = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QLineEdit *m_SearchCats = nullptr;
    QPushButton *m_SearchNextBtn = nullptr;
    QPushButton *m_SearchPreBtn = nullptr;
    QLineEdit *m_CurrSelectedCats = nullptr;
    QTreeWidget *m_CatsTreeWidget = nullptr;
    QHBoxLayout *horizontalLayout2 = nullptr;
    QLabel *m_SearchMessage = nullptr;
    QPushButton *m_OkBtn = nullptr;
    QPushButton *m_CancelBtn = nullptr;

private:
    void SetupUi();
    void SetupSearchRow();
    void SetupButtonRow();
    // Stands on a match: the tree's current item follows it.
    void MoveTo(QTreeWidgetItem *match);
    // False, with both buttons off, without two matches and one to stand on.
    bool CanStep();

    CatsSearchResultInfo *m_pSearchResult = nullptr;
    QTimer *m_pMessageTimer = nullptr;
};

} // namespace ware
} // namespace Zentrova
