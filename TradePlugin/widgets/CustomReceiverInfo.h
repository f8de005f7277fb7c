#pragma once

#include <QLineEdit>
#include <QString>

namespace Zentrova {
namespace trade {

// A line edit that shows a shortened or masked text until it gets the
// focus, then the full one, and reports a change when the user leaves it.
class CustomReceiverInfo : public QLineEdit
{
    Q_OBJECT

public:
    explicit CustomReceiverInfo(QWidget *parent = nullptr);

    void SetFullText(const QString &text);
    QString FullText() const { return m_fullText; }

signals:
    void saveReceiverTelephone();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QString m_fullText;
};

} // namespace trade
} // namespace Zentrova
