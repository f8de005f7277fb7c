#pragma once

#include <QList>
#include <QStringList>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QPushButton;

namespace Zentrova {
namespace trade {

// The body of the dialogs that stand in for the out-storage and printing
// dialogs to come: what the dialog was handed, its own commands, how they
// ended, and "关闭", which closes the dialog around it.
class StandInPanel : public QWidget
{
    Q_OBJECT

public:
    explicit StandInPanel(QWidget *parent = nullptr);

    // Makes the panel the whole of its parent, the dialog's content.
    void FillParent();

    // The orders by number (the first few, then how many), then the facts.
    void SetSummary(const QList<qint64> &orderIds, const QStringList &facts);
    QString Summary() const;
    QPushButton *AddCommand(const QString &text, const QString &name);
    void SetStatus(const QString &text);
    QString Status() const;

private:
    QLabel *m_summary = nullptr;
    QHBoxLayout *m_commands = nullptr;
    QLabel *m_status = nullptr;
};

} // namespace trade
} // namespace Zentrova
