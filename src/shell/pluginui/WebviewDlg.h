#pragma once

#include <QDialog>
#include <QString>

#include <memory>

class QWebView;

namespace Zentrova {
namespace Plugin {

class JsCallFuntions;
class QSubWindowTitleBar;

// The shell's dialog for one web page: the sub-window title bar above a web
// view. Pages of the origin the dialog loaded get the script object
// "JsCallFuntions"; pages of any other origin get nothing of ours.
class WebviewDlg : public QDialog
{
    Q_OBJECT

public:
    explicit WebviewDlg(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Dialog | Qt::FramelessWindowHint);
    ~WebviewDlg() override;

    // The address's origin is the one whose pages get the script object.
    void LoadUrl(const QString &url);
    // 300 × 300 when either side is 0 or less.
    void SetDlgSize(int width, int height);
    void SetTitle(const QString &title);
    void SetTitleButtons(Qt::WindowFlags flags);
    // Clicked links are reported by the page, not followed.
    void DelegateAllLinks();
    QWebView *GetWebView() const;
    // Null until a page of the loaded origin cleared its window object.
    JsCallFuntions *GetScriptObject() const;

public slots:
    void OnClear();
    void OnCloseClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void SetupView();
    void SetupTitleBar();
    QRect TitleArea() const;

    QWebView *m_pWebView = nullptr;
    QSubWindowTitleBar *m_pTitleBar = nullptr;
    bool m_bDragging = false;
    int m_nOffsetX = 0;
    int m_nOffsetY = 0;
    std::unique_ptr<JsCallFuntions> m_pJsCall;
    QString m_strOrigin;
};

} // namespace Plugin
} // namespace Zentrova
