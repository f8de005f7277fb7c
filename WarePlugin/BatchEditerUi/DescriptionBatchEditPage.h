#pragma once

#include "WarePlugin/BatchEditer/DESC_EDIT_TYPE.h"
#include "WarePlugin/BatchEditerUi/WareBatchEditPage.h"

class QLabel;
class QTabWidget;

namespace Zentrova {
namespace ware {

class WareBatchEditTabPageBase;

// Changes the HTML source of the goods descriptions in one of three modes on
// tabs. It only collects the mode and its texts; the window applies them.
class DescriptionBatchEditPage : public WareBatchEditPage
{
    Q_OBJECT

public:
    explicit DescriptionBatchEditPage(QWidget *parent = nullptr);

    // Not per item: always false.
    QVariant GetModifiedValue(const QVariant &oldValue) const override;
    bool CheckInput(QString &errorMsg) override;
    void SetPageEnabled(bool bEnable) override;

    // The current mode's DESC_EDIT_TYPE, DESC_EDIT_NONE without one.
    int GetEditType() const;
    void GetEditContent(QString &first, QString &second);
    // Sets the current mode's readiness without reporting it.
    void SetChanged(bool changed);

private slots:
    void OnTabBarChanged(int index);

private:
    void SetupUi();
    void AddMode(WareBatchEditTabPageBase *mode, const QString &title);

    QTabWidget *m_pUiDescType = nullptr;
    QLabel *m_pUiNotifyLabel = nullptr;
    WareBatchEditTabPageBase *m_pCurrentMode = nullptr;
};

} // namespace ware
} // namespace Zentrova
