#pragma once

#include <QWidget>

class QAbstractButton;
class QGridLayout;
class QLabel;

namespace Zentrova {
namespace Plugin {

class PluginItemEvalationWidget;

// One plug-in on a page of the plug-in centre: choice button, icon, name,
// vendor and rating line. Entries are reused from category to category;
// SetPlugin makes one show another plug-in.
class QPluginButton : public QWidget
{
    Q_OBJECT

public:
    explicit QPluginButton(QWidget *parent = nullptr);

    // A radio button in a single-choice category, else a check box, checked
    // when the merchant subscribes to the plug-in; the icon follows queued.
    void SetPlugin(int nCategoryId, int nPluginId);
    int GetPluginId() const;
    // False while the entry shows no plug-in.
    bool IsChecked() const;
    void SetChecked(bool bChecked);
    QString GetName() const;

signals:
    void clicked(bool checked = false);
    void lazyLoad(QString strUrl, QString strName);

public slots:
    void OnLazyLoadIcon(QString strUrl, QString strName);
    void OnClickEvaluateBtn();
    void openUrl(QString strUrl);

private:
    void SetupUi();
    void MakeChoiceButton(bool singleChoice);
    void ShowEvaluation();
    void ReportRating(bool added, int evaluationId);

    QGridLayout *m_pLayout = nullptr;
    QAbstractButton *m_pChoiceBtn = nullptr;
    QLabel *m_pIcon = nullptr;
    QLabel *m_pName = nullptr;
    QLabel *m_pVendor = nullptr;
    PluginItemEvalationWidget *m_pEvaluation = nullptr;
    int m_nPluginId = -1;
};

} // namespace Plugin
} // namespace Zentrova
