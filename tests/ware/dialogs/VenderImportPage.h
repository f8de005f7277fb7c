#pragma once

#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/dialogs/WareVenderImportDlg.h"
#include "common/core/ui/BaseDialog.h"

#include <QStringList>

#include <memory>
#include <vector>

class QComboBox;
class QPushButton;
class QTableView;

namespace Zentrova {
namespace ware {
class WareVenderImportDelegate;
class WareVenderImportModel;
} // namespace ware

namespace test {

// The back-office import page in its frame, its widgets by name and the
// items it announced, over the category T恤 (111, below 服饰内衣/男装) with
// 颜色 (1001: 白色 2001, 灰色 2002, 红色 2003) and 材质 (1002, no values).
struct VenderImportPage
{
    static constexpr qint64 kTee = 111;
    static constexpr qint64 kColour = 1001;
    static constexpr qint64 kMaterial = 1002;

    // The categories and attributes into the current user's databases.
    static bool WriteCategories();

    VenderImportPage();

    template <typename T>
    T *Child(const char *name) const
    {
        return dialog.findChild<T *>(QString::fromLatin1(name));
    }
    QComboBox *Combo(const char *name) const;
    QPushButton *Button(const char *name) const;
    QTableView *Table() const;
    ware::WareVenderImportModel *Model() const;
    ware::WareVenderImportDelegate *Delegate() const;
    QStringList Titles() const;

    // T恤 chosen, book read, column identify named, the table shown.
    bool OpenTable(const QString &book, int identify);
    // Row's target chosen through its editor.
    bool ChooseTarget(int row, const QString &target);
    // What row's editor offers.
    QStringList Offered(int row);

    core::ui::BaseDialog<ware::WareVenderImportDlg> dialog;
    std::vector<std::unique_ptr<ware::entity::WareDataEntity>> announced;
};

QStringList Entries(const QComboBox *combo);
bool Choose(QComboBox *combo, const QString &text);

} // namespace test
} // namespace Zentrova
