#pragma once

#include <QLineEdit>

namespace Zentrova {
namespace shell {

// The password field: typed only. Paste keys, the middle button and the
// context menu's paste entry bring nothing in.
class LineEditNoCopy : public QLineEdit
{
    Q_OBJECT

public:
    explicit LineEditNoCopy(QWidget *parent = nullptr);
    ~LineEditNoCopy() override;

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    static bool IsPaste(QEvent *event);
};

} // namespace shell
} // namespace Zentrova
