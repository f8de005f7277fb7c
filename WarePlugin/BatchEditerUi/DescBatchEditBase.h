#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

namespace Zentrova {
namespace ware {

// One titled input of HTML source for the description modes.
class DescBatchEditBase : public QWidget
{
    Q_OBJECT

public:
    explicit DescBatchEditBase(QWidget *parent = nullptr);

    void SetTitle(const QString &title);
    // The text as typed, untrimmed.
    QString GetContent() const;

signals:
    // Whether the input now holds any text.
    void changeContentSignal(bool isChange = true);

private slots:
    void OnPlainEditContentChanged();

private:
    void SetupUi();

    QLabel *m_pTitleLabel = nullptr;
    QPlainTextEdit *m_pContentEdit = nullptr;
};

} // namespace ware
} // namespace Zentrova
