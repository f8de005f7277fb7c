#pragma once

#include "markpane/MarkpaneExport.h"

#include <QStringList>
#include <QWidget>

struct IMAGE_STYLE;
class DescriptionPage;
class Highlighter;
class QAction;
class QColor;
class QComboBox;
class QIcon;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolBar;
class QToolButton;
class QUrl;
class QVBoxLayout;
class QWebView;

// Editor of an item's HTML description: a rich view over an editable web page
// and a source view of the body markup, with a formatting tool bar, insert
// dialogs and a limit of 30000 characters. Descriptions come from the
// marketplace and from imported files, so the page never runs their scripts
// (JavaScript is on only while one of the editor's own commands runs), never
// leaves the document and shows local pictures only from the pictures folder.
class MARKPANE_EXPORT Markpane : public QWidget
{
    Q_OBJECT

public:
    explicit Markpane(QWidget *parent = nullptr);
    ~Markpane() override;

    // Replaces the document; in the rich view the page loads asynchronously.
    bool SetHtml(const QString &html);
    // The body markup of the rich view, or the source view's text as typed.
    void GetHtml(QString &html);
    void SetFocus();
    // The user's pictures folder: the page shows its files, and a local
    // picture inserted from elsewhere is copied into it first.
    void SetPictureFolder(const QString &folder);

signals:
    void HtmlChangedSignal();

private slots:
    void adjustActions();
    void OnStrikethrough();
    void OnLeft();
    void OnRight();
    void OnCenter();
    void OnJustify();
    void OnDecreaseIndent();
    void OnIncreaseIndent();
    void OnCreateLink();
    void OnInsertImg();
    void OnTable();
    void OnHtmlSrc();
    void OnFontColor();
    void OnBackgroundColor();
    void OnFontChanged(const QString &text);
    void OnFontSizeChanged(int index);
    void OnContextMenu(const QPoint &pos);
    void OnHtmlChanged();
    void OpenLink(const QUrl &url);

private:
    void SetupUi();
    void InitControl();
    void ConnectSignal();
    QString GetBodyContent(const QString &text) const;
    QString RichViewHtml() const;
    void ShowTipText(const QString &text);
    void EnableControl(bool enable);
    void LoadIntoPage(const QString &html);
    void EnterSourceView();
    void InitPictureNotice();
    void TellPictureRefused(const QString &address);
    void ReturnToRichView();

    void InitToolbar();
    void InitFontSelectors();
    void InitToggleButtons();
    void InitCommandButtons();
    void InitMenu();
    bool CreateToolButton(QToolButton **button, const QObject *receiver, const char *member, const QIcon &icon,
                          const QString &text);
    void execCommand(const QString &cmd);
    void execCommand(const QString &cmd, const QString &value);
    void RunEditScript(const QString &script);
    void PickColor(const QString &cmd, const QColor &initial);
    QString ConvertImageStyleToString(IMAGE_STYLE &style);
    QString InsertedPictureAddress(const QString &address);

    QVBoxLayout *verticalLayout = nullptr;
    QWebView *webView = nullptr;
    DescriptionPage *m_page = nullptr;
    QString m_pictureFolder;
    // A document too long for the page, kept as given while the page tells so.
    QString m_unshown;
    QPlainTextEdit *htmlSrcTextEdit = nullptr;
    QToolBar *m_toolBar = nullptr;
    QComboBox *m_fontCombo = nullptr;
    QComboBox *m_sizeCombo = nullptr;
    QToolButton *m_fontColorButton = nullptr;
    QToolButton *m_backgroundColorButton = nullptr;
    QToolButton *m_boldButton = nullptr;
    QToolButton *m_italicButton = nullptr;
    QToolButton *m_underlineButton = nullptr;
    QToolButton *m_strikethroughButton = nullptr;
    QToolButton *m_leftButton = nullptr;
    QToolButton *m_rightButton = nullptr;
    QToolButton *m_centerButton = nullptr;
    QToolButton *m_justifyButton = nullptr;
    QToolButton *m_decreaseIndentButton = nullptr;
    QToolButton *m_increaseIndentButton = nullptr;
    QToolButton *m_linkButton = nullptr;
    QToolButton *m_imageButton = nullptr;
    QToolButton *m_tableButton = nullptr;
    QToolButton *m_sourceButton = nullptr;
    Highlighter *m_highlighter = nullptr;
    QMenu *m_menu = nullptr;
    QAction *m_cutAction = nullptr;
    QAction *m_copyAction = nullptr;
    QAction *m_pasteAction = nullptr;
    QAction *m_undoAction = nullptr;
    QAction *m_redoAction = nullptr;
    QAction *m_selectAllAction = nullptr;
    QLabel *m_counterLabel = nullptr;
    // Below the views while the page holds a picture it kept out; its tip
    // names them.
    QLabel *m_pictureNotice = nullptr;
    // The addresses the tip names, as the description wrote them.
    QStringList m_refusedPictures;
    // Changes reported while a command runs with JavaScript on are handled
    // after it is off again: handling may run an event loop or reload the page.
    bool m_commandRunning = false;
    bool m_changedByCommand = false;
};
