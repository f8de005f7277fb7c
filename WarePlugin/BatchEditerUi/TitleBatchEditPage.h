/*
 * Form page of the title edit: three check boxes stand for the options and four line edits hold
 * their texts, the key replacement taking two of them. Input gathers the form into one
 * TitleEditInput.
 */
#pragma once

#include "WarePlugin/BatchEditer/TitleEditRule.h"
#include "WarePlugin/BatchEditerUi/WareBatchEditPage.h"

class QCheckBox;
class QLineEdit;

namespace Zentrova {
namespace ware {

// Changes the goods titles: a prefix, a suffix and a key replacement, freely combined.
class TitleBatchEditPage : public WareBatchEditPage
{
    Q_OBJECT

public:
    explicit TitleBatchEditPage(QWidget *parent = nullptr);

    // The batch-edit window calls this after CheckInput, while SetPageEnabled(false) is in force,
    // so it has to work from disabled fields.
    QVariant GetModifiedValue(const QVariant &oldValue) const override;
    bool CheckInput(QString &errorMsg) override;
    void SetPageEnabled(bool bEnable) override;

private slots:
    void OnPrefixCheckboxChanged(int state);
    void OnSuffixCheckboxChanged(int state);
    void OnKeyCheckBoxChanged(int state);

private:
    void SetupUi();
    void InitConnections();
    TitleEditInput Input() const;

    QCheckBox *PrefixCheckBox = nullptr;
    QCheckBox *SuffixCheckBox = nullptr;
    QCheckBox *KeyCheckBox = nullptr;
    QLineEdit *PrefixEdit = nullptr;
    QLineEdit *SuffixEdit = nullptr;
    QLineEdit *SrcKeyEdit = nullptr;
    QLineEdit *NewKeyEdit = nullptr;
};

} // namespace ware
} // namespace Zentrova
