#pragma once

#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace Zentrova {
namespace trade {

// What the template dialogs build their forms with.

// A name field of both new-template forms: a plain folder name, twenty
// characters at the most.
void AcceptTemplateNames(QLineEdit *name);

// The "模板实际大小" box of both new-template forms: width and height in
// millimetres above the note on measuring. The object names of its parts
// follow each form's own.
struct TemplateSizeNames
{
    const char *box;
    const char *widthLabel;
    const char *width;
    const char *widthUnit;
    const char *heightLabel;
    const char *height;
    const char *heightUnit;
    const char *note;
};
struct TemplateSizeBox
{
    QGroupBox *box;
    QLineEdit *width;
    QLineEdit *height;
};
// The labels are the fields' buddies; the fields take sizes matching pattern,
// five characters at the most.
TemplateSizeBox MakeTemplateSizeBox(QWidget *parent, const TemplateSizeNames &names, const QString &widthText,
                                    const QString &heightText, const QString &pattern);

// The list of template names with a tick box each that both delete dialogs
// show beside their "全选" box and "删除" button.

// The list at the form's place, looking as both dialogs show it.
QListWidget *MakeTemplateTickList(QWidget *parent);
// One unticked item per name, in list order.
void AddTemplateTickItems(QListWidget *list, const QStringList &names);
void TickAllTemplates(QListWidget *list, bool ticked);
// "删除" is enabled while an item is ticked, "全选" ticked while all are.
void SyncTemplateTickButtons(QListWidget *list, QCheckBox *selectAll, QPushButton *deleteButton);
struct TemplateTickButtons
{
    QCheckBox *selectAll;
    QPushButton *deleteButton;
    QPushButton *cancelButton;
};
// The "全选" box and the "删除" (disabled) and "取消" buttons, made in parent.
TemplateTickButtons MakeTemplateTickButtons(QWidget *parent);

} // namespace trade
} // namespace Zentrova
