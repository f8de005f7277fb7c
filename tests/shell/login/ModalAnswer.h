#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class QWidget;

namespace Zentrova {
namespace test {

// Acts on the next modal dialog as soon as it is up (the caller then blocks in
// its exec). The answer belongs to the test function that makes it: it stops
// watching when it goes out of scope, and an answer that no dialog used fails
// that test function, so it can never answer a later test's dialog.
class ModalAnswer : public QObject
{
    Q_OBJECT

public:
    // Hands the dialog to act, which may click or close it.
    explicit ModalAnswer(const std::function<void(QWidget *)> &act);
    // Clicks the button with this text and keeps the texts the labels showed.
    explicit ModalAnswer(const QString &buttonText);
    ~ModalAnswer() override;

    bool Used() const { return m_used; }
    // The label texts of the answered dialog (button-text answers only).
    QStringList Shown() const { return m_shown; }

private slots:
    void Poll();

private:
    void ClickButton(QWidget *modal, const QString &buttonText);

    std::function<void(QWidget *)> m_act;
    QTimer m_poll;
    QStringList m_shown;
    bool m_used = false;
};

} // namespace test
} // namespace Zentrova
