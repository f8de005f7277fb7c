#pragma once

#include <QFrame>

class QHBoxLayout;
class QPushButton;

// What the three insert dialogs share: they live inside BaseDialog<T>, close
// it on Cancel, accept it when their checks pass and refuse input with a
// message that leaves them open.
class InsertDialogFrame : public QFrame
{
    Q_OBJECT

public:
    explicit InsertDialogFrame(QWidget *parent);

protected slots:
    void OnCancel();

protected:
    // Accepts the enclosing dialog; a frame shown on its own closes itself.
    void AcceptDialog();
    // Shows the message and, when given, moves the focus to the field concerned.
    void Refuse(const QString &message, QWidget *focus = nullptr);
    // A spacer followed by OK and Cancel, Cancel already connected.
    QHBoxLayout *CreateButtonRow(QPushButton **ok, QPushButton **cancel);
};
