#pragma once

#include <QFrame>
#include <QUrl>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;
class QWebView;

namespace Zentrova {
namespace mainframe {

// What a new version of a native plug-in brings: its page, "do not remind me
// again" and a button to try it at once. Links of the page open in the
// browser already logged in.
class PluginNewFeaturesWidget : public QFrame
{
    Q_OBJECT

public:
    explicit PluginNewFeaturesWidget(QWidget *parent = nullptr);
    ~PluginNewFeaturesWidget() override;

    void LoadUrl(const QUrl &url);

    // The plug-in and version the page introduces; set by the home page.
    int m_nPluginId = 0;
    QString m_strVersion;

signals:
    void LoadComplete(bool ok);

public slots:
    void OnCheckBoxStateChanged(int state);
    void OnExperenceBtnPushed();
    void OnLinkClicked(const QUrl &url);

private:
    void SetupUi();
    void SetupButtonRow();

    QVBoxLayout *verticalLayout_2 = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QWebView *webView = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QCheckBox *DontPrompt = nullptr;
    QPushButton *ExperenceRightAwayButton = nullptr;
};

} // namespace mainframe
} // namespace Zentrova
