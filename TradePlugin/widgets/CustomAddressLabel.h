#pragma once

#include <QLabel>
#include <QString>

// A label that shows a shortened text and, in its tool tip, the whole one:
// a text of 50 characters or more in two halves on two lines.
class CustomAddressLabel : public QLabel
{
    Q_OBJECT

public:
    explicit CustomAddressLabel(QWidget *parent = nullptr);

    void SetFullText(const QString &text);
    // The tool tip's text for the full text; empty when the label's own does.
    QString ToolTipText() const;

protected:
    bool event(QEvent *e) override;

private:
    QString m_fullText;
};
