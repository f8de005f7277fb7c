/*
 * Lets the user check a limited number of shop categories in a tree and turns them into two texts.
 * SetSellerCats starts it: it resets the dialog, builds the tree from the loader's list, checks
 * the given ids and then connects the signals. From then on OnItemChanged tests each change
 * against the limit and brings parent, children and m_checked into line. m_checked is the state
 * they share: it points to the checked items that count, namely children and top-level categories
 * without children, in the order of checking. OnApplyBtnClicked writes the results from it.
 */
#include "WarePlugin/dialogs/SellerCategoryDlg.h"

#include "WarePlugin/Database/CatsLoader.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/ZLog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <new>

namespace Zentrova {
namespace ware {

namespace {

const int kSellerCategoryRole = Qt::UserRole + 1;

} // namespace

SellerCategoryDlg::SellerCategoryDlg(QWidget *parent)
    : CatsDlgInterface(parent)
{
    setWindowTitle(tr("店内分类"));
}

void SellerCategoryDlg::InitDialog()
{
    CatsDlgInterface::InitDialog();
    m_CurrSelectedCats->hide();
    label->setText(tr("输入部分店内分类名称进行查找"));
    // The list points to items that BuildTree is about to delete with the old tree, so it must be
    // emptied first.
    m_checked.clear();
}

void SellerCategoryDlg::InitConnections()
{
    CatsDlgInterface::InitConnections();
    // Filling the dialog again runs this again; the unique connection keeps one change from being
    // handled twice.
    connect(m_CatsTreeWidget, &QTreeWidget::itemChanged, this, &SellerCategoryDlg::OnItemChanged, Qt::UniqueConnection);
    connect(m_OkBtn, &QPushButton::clicked, this, &SellerCategoryDlg::OnApplyBtnClicked, Qt::UniqueConnection);
}

bool SellerCategoryDlg::SetSellerCats(const QString &ids, int maximum)
{
    m_givenIds = ids;
    m_maximum = maximum;
    if (maximum < 1)
        return false;
    InitDialog();
    return FillTree();
}

// Only the second id of a pair names the category; a malformed text
// preselects nothing.
QSet<qint64> SellerCategoryDlg::PreselectedIds() const
{
    // "12-34;56-56;" gives 34 and 56, as the empty piece after the last semicolon is skipped.
    // "12-34;7" gives nothing, although its first pair is well formed.
    QSet<qint64> ids;
    for (const QString &pair : m_givenIds.split(QLatin1Char(';'))) {
        if (pair.isEmpty())
            continue;
        const QStringList pieces = pair.split(QLatin1Char('-'));
        if (pieces.size() != 2) {
            ZLOG_INFO("ware", tr("基本信息：解析店铺类目字符串出错！"));
            return {};
        }
        bool ok = false;
        const qint64 id = pieces.at(1).toLongLong(&ok);
        if (!ok) {
            ZLOG_INFO("ware", tr("店铺类目：解析id字符串出错！"));
            return {};
        }
        ids.insert(id);
    }
    return ids;
}

bool SellerCategoryDlg::FillTree()
{
    // OK stays off until OnItemChanged accepts a change, so filling the tree alone does not offer
    // anything to confirm.
    m_OkBtn->setEnabled(false);
    QSet<qint64> preselected;
    for (qint64 id : PreselectedIds()) {
        if (preselected.size() == m_maximum)
            break;
        preselected.insert(id);
    }
    bool ok = false;
    const QList<entity::SellerCatsEntityPtr> cats = CatsLoader::Instance()->GetSellerCats(ok);
    if (!ok) {
        ZLOG_INFO("ware", tr("店内分类：缓存数据为空！"));
        return false;
    }
    if (!BuildTree(cats, preselected)) {
        ZLOG_ERROR("ware", tr("店内分类：第一层节点构造失败"));
        return false;
    }
    SetTopLevelStates(preselected);
    m_CatsTreeWidget->expandAll();
    // This has to follow the filling: OnItemChanged takes a changed check state for the user's and
    // would enable OK.
    InitConnections();
    return true;
}

// Children of a category that is not top-level are left out, so the tree
// never goes deeper than two levels.
bool SellerCategoryDlg::BuildTree(const QList<entity::SellerCatsEntityPtr> &cats, const QSet<qint64> &preselected)
{
    m_CatsTreeWidget->clear();
    // Holds the top-level items by id until the loop is done. They join the tree in ascending
    // order of id, while children keep the order of the list.
    QMap<qint64, QTreeWidgetItem *> tops;
    for (const entity::SellerCatsEntityPtr &cat : cats) {
        auto *item = new (std::nothrow) QTreeWidgetItem;
        if (!item) {
            ZLOG_ERROR("ware", tr("店内分类：构建分类树时内存分配失败"));
            qDeleteAll(tops);
            return false;
        }
        item->setData(0, kSellerCategoryRole, QVariant::fromValue(cat));
        item->setText(0, cat->GetName());
        item->setCheckState(0, Qt::Unchecked);
        if (cat->GetParentId() == 0) {
            delete tops.value(cat->GetCid());
            tops.insert(cat->GetCid(), item);
        } else if (QTreeWidgetItem *parent = tops.value(cat->GetParentId())) {
            parent->addChild(item);
            if (preselected.contains(cat->GetCid()))
                CheckIfRoom(item);
        } else {
            // A child is kept only if its parent came earlier in the list. Otherwise no parent
            // item owns it, so it is deleted here.
            delete item;
        }
    }
    for (QTreeWidgetItem *top : qAsConst(tops))
        m_CatsTreeWidget->addTopLevelItem(top);
    return true;
}

void SellerCategoryDlg::CheckIfRoom(QTreeWidgetItem *item)
{
    // The same id can stand on more than one item of the list, so the checked items are counted
    // here as well as the ids in FillTree.
    if (!m_checked.contains(item) && m_checked.size() >= m_maximum)
        return;
    item->setCheckState(0, Qt::Checked);
    Remember(item);
}

void SellerCategoryDlg::SetTopLevelStates(const QSet<qint64> &preselected)
{
    for (int i = 0; i < m_CatsTreeWidget->topLevelItemCount(); ++i) {
        QTreeWidgetItem *top = m_CatsTreeWidget->topLevelItem(i);
        // Whether a top-level category has children is known only once the tree is built. Without
        // children it can be chosen itself; with children its state just mirrors theirs, even if
        // its own id was preselected.
        if (top->childCount() == 0) {
            const entity::SellerCatsEntityPtr cat = CategoryOf(top);
            if (cat && preselected.contains(cat->GetCid()))
                CheckIfRoom(top);
            continue;
        }
        top->setCheckState(0, StateOfChildren(top));
    }
}

// Check states set here must not come back as changes of the user.
void SellerCategoryDlg::OnItemChanged(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    disconnect(m_CatsTreeWidget, &QTreeWidget::itemChanged, this, &SellerCategoryDlg::OnItemChanged);
    if (ApplyLimit(item)) {
        m_OkBtn->setEnabled(true);
        UpdateCheckStates(item);
    }
    connect(m_CatsTreeWidget, &QTreeWidget::itemChanged, this, &SellerCategoryDlg::OnItemChanged, Qt::UniqueConnection);
}

bool SellerCategoryDlg::ApplyLimit(QTreeWidgetItem *item)
{
    // The change is not in m_checked yet, so this is the count before it. With a maximum of 3 and
    // two checked, the change goes on. With three checked, a fourth is reported and unchecked
    // again, and the result is false; unchecking one of the three leaves two and gives true.
    if (m_checked.size() < m_maximum)
        return true;
    if (item->checkState(0) != Qt::Unchecked) {
        ShowLimit(tr("提示：店内分类最多只能设置%1个！").arg(m_maximum));
        item->setCheckState(0, Qt::Unchecked);
    }
    UpdateCheckStates(item);
    while (m_checked.size() > m_maximum) {
        QTreeWidgetItem *last = m_checked.takeLast();
        last->setCheckState(0, Qt::Unchecked);
        UpdateCheckStates(last);
    }
    return m_checked.size() < m_maximum;
}

void SellerCategoryDlg::UpdateCheckStates(QTreeWidgetItem *item)
{
    if (!item || !CategoryOf(item)) {
        ZLOG_ERROR("ware", tr("店内分类树 项数据错误！"));
        return;
    }
    if (item->parent())
        UpdateChild(item);
    else
        UpdateTopLevel(item);
}

void SellerCategoryDlg::UpdateTopLevel(QTreeWidgetItem *item)
{
    // A partly checked item with children matches no branch below: its state comes from the
    // children and there is nothing to pass down.
    const Qt::CheckState state = item->checkState(0);
    if (item->childCount() == 0) {
        if (state == Qt::Checked)
            Remember(item);
        else if (state == Qt::Unchecked)
            m_checked.removeAll(item);
    } else if (state == Qt::Unchecked) {
        for (int c = 0; c < item->childCount(); ++c) {
            m_checked.removeAll(item->child(c));
            item->child(c)->setCheckState(0, Qt::Unchecked);
        }
    } else if (state == Qt::Checked) {
        CheckChildrenWithinRoom(item);
    }
}

// Checks the children the limit leaves room for; the last ones checked
// are dropped first when there is not room for all.
void SellerCategoryDlg::CheckChildrenWithinRoom(QTreeWidgetItem *item)
{
    // m_checked may already hold some of these children. Take a maximum of 5 and three checked
    // items, one of them among this item's four children: the room is 2 and three children are
    // new, so the last new one is unchecked again and the parent ends partly checked.
    const int room = m_maximum - m_checked.size();
    if (room >= item->childCount()) {
        for (int c = 0; c < item->childCount(); ++c) {
            item->child(c)->setCheckState(0, Qt::Checked);
            Remember(item->child(c));
        }
        return;
    }
    if (room < 1) {
        item->setCheckState(0, Qt::Unchecked);
        // The item is unchecked now, so this call takes the branch that clears the children and
        // can't come back here.
        UpdateTopLevel(item);
        return;
    }
    QList<QTreeWidgetItem *> added;
    for (int c = 0; c < item->childCount(); ++c) {
        QTreeWidgetItem *child = item->child(c);
        child->setCheckState(0, Qt::Checked);
        if (!m_checked.contains(child))
            added << child;
    }
    // Kept before the loop below, which shortens the list until it fits; the parent's state still
    // depends on the answer.
    const bool dropped = added.size() > room;
    if (dropped)
        ShowLimit(tr("提示：最多可以选择 %1 个店内分类！").arg(m_maximum));
    while (added.size() > room)
        added.takeLast()->setCheckState(0, Qt::Unchecked);
    m_checked << added;
    item->setCheckState(0, dropped ? Qt::PartiallyChecked : Qt::Checked);
}

void SellerCategoryDlg::UpdateChild(QTreeWidgetItem *item)
{
    if (item->checkState(0) == Qt::Unchecked)
        m_checked.removeAll(item);
    else if (item->checkState(0) == Qt::Checked)
        Remember(item);
    // The parent only shows the sum of its children and does not enter m_checked, so it takes no
    // place within the limit.
    item->parent()->setCheckState(0, StateOfChildren(item->parent()));
}

void SellerCategoryDlg::ShowLimit(const QString &text)
{
    core::ui::ShowAppMsgBox(text, this, QMessageBox::Ok);
}

void SellerCategoryDlg::Remember(QTreeWidgetItem *item)
{
    // An item checked already keeps its first place, which later decides its place in the id text.
    if (!m_checked.contains(item))
        m_checked << item;
}

void SellerCategoryDlg::OnApplyBtnClicked()
{
    QStringList ids;
    QStringList names;
    for (QTreeWidgetItem *item : qAsConst(m_checked)) {
        const entity::SellerCatsEntityPtr cat = CategoryOf(item);
        if (!cat)
            break;
        if (cat->GetParentId() == 0) {
            // A top-level category stands as its own parent: 56 gives "56-56", while 34 under 12
            // gives "12-34". PreselectedIds reads this form back.
            ids << QStringLiteral("%1-%2").arg(cat->GetCid()).arg(cat->GetCid());
            names << cat->GetName() + QLatin1Char('/') + cat->GetName();
        } else if (const entity::SellerCatsEntityPtr parent = CategoryOf(item->parent())) {
            ids << QStringLiteral("%1-%2").arg(cat->GetParentId()).arg(cat->GetCid());
            names << parent->GetName() + QLatin1Char('/') + cat->GetName();
        }
    }
    // The results change only here, so leaving the dialog without OK keeps those of the last
    // confirmation.
    m_ids = ids.join(QLatin1Char(';'));
    m_names = names.join(QLatin1Char(';'));
    core::ui::AcceptParentDialog(this);
}

Qt::CheckState SellerCategoryDlg::StateOfChildren(const QTreeWidgetItem *item)
{
    int checked = 0;
    for (int c = 0; c < item->childCount(); ++c)
        checked += item->child(c)->checkState(0) == Qt::Checked ? 1 : 0;
    // An item without children also ends here and counts as unchecked.
    if (checked == 0)
        return Qt::Unchecked;
    return checked == item->childCount() ? Qt::Checked : Qt::PartiallyChecked;
}

entity::SellerCatsEntityPtr SellerCategoryDlg::CategoryOf(const QTreeWidgetItem *item)
{
    if (!item)
        return {};
    return item->data(0, kSellerCategoryRole).value<entity::SellerCatsEntityPtr>();
}

} // namespace ware
} // namespace Zentrova
