#pragma once

#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QTextEdit;

namespace Zentrova {
namespace Plugin {

class RatingWidget;

// The rating dialog's content: the plug-in's name, three star rows and an
// optional comment of 5 to 200 characters. OK accepts the surrounding dialog
// only when every row is rated and the comment fits.
class ReviewAndRateWidget : public QWidget
{
    Q_OBJECT

public:
    enum { MinCommentLength = 5, MaxCommentLength = 200 };

    explicit ReviewAndRateWidget(QWidget *parent = nullptr);

    void SetServiceName(const QString &name);
    int GetQuality() const;
    int GetService() const;
    int GetDescription() const;
    // As typed, blanks included.
    QString GetComment() const;

public slots:
    void OnOk();
    void OnCancel();
    void OnTextChanged();

private:
    void SetupUi();
    QLabel *AddRow(int row, const char *name, const QString &text, QWidget *field);
    QWidget *MakeButtonRow();
    // Empty when OK may go on, else what the merchant is told.
    QString Refusal() const;

    QGridLayout *gridLayout = nullptr;
    QLabel *m_pServiceName = nullptr;
    RatingWidget *widgetQuality = nullptr;
    RatingWidget *widgetService = nullptr;
    RatingWidget *widgetDesc = nullptr;
    QTextEdit *m_pCommentEdit = nullptr;
    QHBoxLayout *horizontalLayout = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    bool m_bCutting = false;
};

} // namespace Plugin
} // namespace Zentrova
