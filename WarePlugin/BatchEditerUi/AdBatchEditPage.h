#pragma once

#include "WarePlugin/BatchEditer/AdEditRule.h"
#include "WarePlugin/BatchEditerUi/WareBatchEditPage.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace Zentrova {
namespace ware {

// Changes the advertising words in one of three modes: new content, a prefix
// and suffix around the old words, or a key replacement. The packing-list and
// after-sales pages are this page with another title and length.
class AdBatchEditPage : public WareBatchEditPage
{
    Q_OBJECT

public:
    explicit AdBatchEditPage(QWidget *parent = nullptr);

    QVariant GetModifiedValue(const QVariant &oldValue) const override;
    bool CheckInput(QString &errorMsg) override;
    void SetPageEnabled(bool bEnable) override;

protected:
    virtual void InitMaxLength();
    virtual void InitConnections();

    void SetInputMaxLength(int length);
    // The old text under the active mode, kept when the result exceeds maxLength.
    QString ApplyInput(const QVariant &oldValue, int maxLength) const;

    QGroupBox *m_pGroupBox = nullptr;

protected slots:
    void OnNewBtnClicked(bool checked);
    void OnDecorateBtnClicked(bool checked);
    void OnReplaceBtnClicked(bool checked);

private:
    void SetupUi();
    void ShowMode(AdEditInput::Mode mode);
    AdEditInput Input() const;
    QList<QLineEdit *> Inputs() const;

    QRadioButton *m_pNewRadioBtn = nullptr;
    QRadioButton *m_pDecorateRadioBtn = nullptr;
    QRadioButton *m_pReplaceRadioBtn = nullptr;
    QLabel *m_pPrefixLabel = nullptr;
    QLabel *m_pSuffixLabel = nullptr;
    QLabel *ReplaceLabel = nullptr;
    QLineEdit *NewAdEdit = nullptr;
    QLineEdit *PrefixEdit = nullptr;
    QLineEdit *SuffixEdit = nullptr;
    QLineEdit *SrcKeyEdit = nullptr;
    QLineEdit *NewKeyEdit = nullptr;
    QString m_marketplaceDomain;
};

} // namespace ware
} // namespace Zentrova
