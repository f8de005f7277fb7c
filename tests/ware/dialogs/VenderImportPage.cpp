/*
 * Drives the back-office import dialog as a user would, by its widgets, so that tests can work
 * with rows and texts. WriteCategories() has to come first, since OpenTable() picks its categories
 * by name. OpenTable() then loads a workbook and brings up the table, and only after that can
 * ChooseTarget() and Offered() work on its rows, through the editors of the table's delegate.
 * Items the dialog announces meanwhile gather in the page.
 */
#include "VenderImportPage.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "WarePlugin/dialogs/WareVenderImportDelegate.h"
#include "WarePlugin/dialogs/WareVenderImportModel.h"
#include "support/CategoryFixture.h"
#include "support/ModalAnswers.h"

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>

namespace Zentrova {
namespace test {

bool VenderImportPage::WriteCategories()
{
    CategoryFixture::Attribute colour{kColour, QStringLiteral("颜色")};
    colour.values = {{2001, QStringLiteral("白色")}, {2002, QStringLiteral("灰色")}, {2003, QStringLiteral("红色")}};
    // Rows start with id, parent and level: T恤 is 111 under 11 on level 3. The chain stops at the
    // first failure, and the loader is refreshed only after the rows are written, or it would
    // still hold the old categories.
    return CategoryFixture::WriteVenderCats({{1, 0, 1, QStringLiteral("服饰内衣"), 1},
                                             {11, 1, 2, QStringLiteral("男装"), 1},
                                             {kTee, 11, 3, QStringLiteral("T恤"), 0},
                                             {12, 1, 2, QStringLiteral("配件"), 0},
                                             {2, 0, 1, QStringLiteral("图书"), 1}})
           && ware::CatsLoader::Instance()->ReloadVenderCats()
           && CategoryFixture::WriteAttributes(kTee, {colour, {kMaterial, QStringLiteral("材质")}}, {});
}

VenderImportPage::VenderImportPage()
{
    // The page takes ownership of each announced item and deletes it when the page goes.
    QObject::connect(dialog.Content(), &ware::WareVenderImportDlg::OneWareImportFinished,
                     [this](ware::entity::WareDataEntity *ware) { announced.emplace_back(ware); });
}

QComboBox *VenderImportPage::Combo(const char *name) const
{
    return Child<QComboBox>(name);
}

QPushButton *VenderImportPage::Button(const char *name) const
{
    return Child<QPushButton>(name);
}

QTableView *VenderImportPage::Table() const
{
    return Child<QTableView>("m_pTableView");
}

ware::WareVenderImportModel *VenderImportPage::Model() const
{
    // Null if the table carries a model of another type.
    return qobject_cast<ware::WareVenderImportModel *>(Table()->model());
}

ware::WareVenderImportDelegate *VenderImportPage::Delegate() const
{
    return qobject_cast<ware::WareVenderImportDelegate *>(Table()->itemDelegate());
}

QStringList VenderImportPage::Titles() const
{
    QStringList titles;
    for (const auto &ware : announced)
        titles << ware->GetTitle();
    return titles;
}

bool VenderImportPage::OpenTable(const QString &book, int identify)
{
    // Chosen from the top level down; a name that is not offered ends the attempt before the file
    // dialog opens.
    if (!Choose(Combo("m_CategoryLev1"), QStringLiteral("服饰内衣"))
        || !Choose(Combo("m_CategoryLev2"), QStringLiteral("男装"))
        || !Choose(Combo("m_CategoryLev3"), QStringLiteral("T恤")))
        return false;
    ModalAnswers answers;
    // Queued before the click, because click() does not return until the modal file dialog is
    // closed. An answer still pending at the end means that the dialog never asked.
    answers.Then(ModalAnswers::ChooseFile(book));
    Button("m_pfileSelectBtn")->click();
    Combo("m_pIdentifyComboBox")->setCurrentIndex(identify);
    Button("m_pIdentifyBtn")->click();
    Button("m_pApplyBtn")->click();
    return answers.Pending() == 0 && Child<QStackedWidget>("m_stackedWidget")->currentIndex() == 1;
}

bool VenderImportPage::ChooseTarget(int row, const QString &target)
{
    const QModelIndex index = Model()->index(row, ware::WareVenderImportModel::TargetColumn);
    QStyleOptionViewItem option;
    option.rect = Table()->visualRect(index);
    // The editor has the viewport as parent but is owned here, so it is gone again when the
    // function returns. A cell without a combo box as editor gives false.
    std::unique_ptr<QWidget> editor(Delegate()->createEditor(Table()->viewport(), option, index));
    auto *combo = qobject_cast<QComboBox *>(editor.get());
    if (!combo)
        return false;
    Delegate()->setEditorData(combo, index);
    if (!Choose(combo, target))
        return false;
    // Until this call the choice exists only in the editor; the model learns of it here, as it
    // would when a user leaves the cell.
    Delegate()->setModelData(combo, Model(), index);
    return true;
}

QStringList VenderImportPage::Offered(int row)
{
    // Opens the editor just to read it; nothing is written back to the model.
    const QModelIndex index = Model()->index(row, ware::WareVenderImportModel::TargetColumn);
    std::unique_ptr<QWidget> editor(Delegate()->createEditor(Table()->viewport(), QStyleOptionViewItem(), index));
    auto *combo = qobject_cast<QComboBox *>(editor.get());
    if (!combo)
        return {};
    Delegate()->setEditorData(combo, index);
    return Entries(combo);
}

QStringList Entries(const QComboBox *combo)
{
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    return entries;
}

bool Choose(QComboBox *combo, const QString &text)
{
    // The match is exact. For a text that is missing findText() gives -1, which also clears the
    // selection, so a failed choice does not leave the former entry selected.
    const int index = combo->findText(text);
    combo->setCurrentIndex(index);
    return index >= 0;
}

} // namespace test
} // namespace Zentrova
