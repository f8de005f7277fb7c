/*
 * Edits the sender's contact data and region, kept in a file of the current user. The four region
 * boxes form a chain: the chosen name gives an id from m_lists, the lists of its children come
 * from m_caches or a request, and filling the next box selects its first entry, which drives the
 * level after it. While m_restorePending holds for a level, its next filled answer selects the
 * saved name instead. m_requestsEnabled is switched off around selections that are only passed
 * through. The confirm button and the question on closing both save through SaveIfComplete.
 */
#include "TradePlugin/widgets/SenderInfo.h"

#include "TradePlugin/core/TradePaths.h"
#include "TradePlugin/request/ZekGetCityInfo.h"
#include "TradePlugin/request/ZekGetCountyInfo.h"
#include "TradePlugin/request/ZekGetProvinceInfo.h"
#include "TradePlugin/request/ZekGetTownInfo.h"
#include "TradePlugin/shipping/RegionLists.h"
#include "TradePlugin/shipping/SenderInfoFile.h"
#include "common/core/ui/BaseDialog.h"
#include "common/core/ui/ParentDialog.h"
#include "common/core/ui/ShowMsgBox.h"

#include <QAbstractItemView>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedPointer>
#include <QVBoxLayout>

namespace Zentrova {
namespace trade {

namespace {

const int kVisibleRegions = 20;

QLabel *FormLabel(QWidget *parent, const QString &name, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QString RequiredCaption(const QString &text)
{
    // The font tag makes QLabel treat the caption as rich text, so the star marking a required
    // field is red.
    return QStringLiteral("<font color=red>*</font>") + text;
}

} // namespace

SenderInfo::SenderInfo(QWidget *parent)
    : QFrame(parent, Qt::WindowCloseButtonHint)
    , m_path(GetSenderInfoIniPath(CurrentUid()))
{
    // The controls must exist before the steps below use them, and the length limits are set
    // before LoadTexts so that they apply to the saved texts too.
    BuildForm();
    ApplyLimits();
    StartRegions(Province, 0);
    // An empty path counts as no file, so LoadTexts reads nothing.
    m_fileExisted = !m_path.isEmpty() && QFileInfo::exists(m_path);
    LoadTexts();
    ConnectControls();
    // Freezes the size that BuildForm set.
    setFixedSize(size());
}

void SenderInfo::RunEditor(QWidget *parent)
{
    // exec() returns once the dialog is closed; the scoped pointer then frees the dialog.
    QScopedPointer<core::ui::BaseDialog<SenderInfo>> dialog(new core::ui::BaseDialog<SenderInfo>(parent));
    dialog->exec();
}

void SenderInfo::BuildForm()
{
    setObjectName(QStringLiteral("SenderInfoClass"));
    setWindowTitle(tr("发件人信息"));
    resize(639, 441);
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout_2"));
    outer->setContentsMargins(30, 20, 30, 20);
    auto *grid = new QGridLayout;
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(20);
    AddRegionRow(grid);
    m_addr = AddEdit(grid, 1, RequiredCaption(tr("街道地址")), QStringLiteral("sAddr"), 6);
    AddTip(grid, 1, 7, QStringLiteral("label_tip1"), tr("不能超过100个字符"));
    m_codeZip = AddEdit(grid, 2, RequiredCaption(tr("邮编")), QStringLiteral("sCodeZip"), 2);
    m_tel = AddEdit(grid, 3, RequiredCaption(tr("联系电话")), QStringLiteral("sTel"), 2);
    AddTip(grid, 3, 3, QStringLiteral("label_tip2"), tr("不能超过20个字符(建议使用手机)"));
    m_name = AddEdit(grid, 4, RequiredCaption(tr("姓名")), QStringLiteral("sName"), 2);
    AddTip(grid, 4, 3, QStringLiteral("label_tip3"), tr("不能超过20个字符"));
    m_company = AddEdit(grid, 5, tr("单位名称"), QStringLiteral("sCompanyName"), 8);
    // AddEdit named this caption "sCompanyNameLabel"; the form's own name for it replaces that.
    grid->itemAtPosition(5, 0)->widget()->setObjectName(QStringLiteral("label_8"));
    auto *line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    grid->addWidget(line, 6, 0, 1, 9);
    AddCustomerCodeRow(grid);
    outer->addLayout(grid);
    outer->addSpacerItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto *buttons = new QHBoxLayout;
    buttons->setObjectName(QStringLiteral("horizontalLayout"));
    m_saveBtn = new QPushButton(tr("确认"), this);
    m_saveBtn->setObjectName(QStringLiteral("saveBtn"));
    m_saveBtn->setDefault(true);
    m_cancelBtn = new QPushButton(tr("取消"), this);
    m_cancelBtn->setObjectName(QStringLiteral("cancelBtn"));
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding));
    buttons->addWidget(m_saveBtn);
    buttons->addSpacerItem(new QSpacerItem(50, 20, QSizePolicy::Fixed));
    buttons->addWidget(m_cancelBtn);
    buttons->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding));
    outer->addLayout(buttons);
    const QList<QWidget *> tabOrder{m_boxes[Province], m_boxes[City], m_boxes[County], m_addr, m_codeZip,
                                    m_tel, m_name, m_company, m_customerCode};
    // Each edit is chained to the one before it, so the order of the list is the tab order.
    for (int i = 1; i < tabOrder.size(); ++i)
        setTabOrder(tabOrder.at(i - 1), tabOrder.at(i));
}

void SenderInfo::AddRegionRow(QGridLayout *grid)
{
    grid->addWidget(FormLabel(this, QStringLiteral("sCityLabel"), tr("所在地区")), 0, 0);
    const char *const names[] = {"sCityProvinceCombo", "sCityCombo", "sCityAreaCombo", "sCityTownCombo"};
    for (int level = 0; level < LevelCount; ++level) {
        m_boxes[level] = new QComboBox(this);
        m_boxes[level]->setObjectName(QLatin1String(names[level]));
        // Each box takes two columns: level 0 starts at column 1, level 1 at 3, level 2 at 5 and
        // level 3 at 7. Column 0 holds the caption.
        grid->addWidget(m_boxes[level], 0, 1 + 2 * level, 1, 2);
    }
}

QLineEdit *SenderInfo::AddEdit(QGridLayout *grid, int row, const QString &label, const QString &name, int span)
{
    grid->addWidget(FormLabel(this, name + QStringLiteral("Label"), label), row, 0);
    auto *edit = new QLineEdit(this);
    edit->setObjectName(name + QStringLiteral("Edit"));
    grid->addWidget(edit, row, 1, 1, span);
    return edit;
}

void SenderInfo::AddTip(QGridLayout *grid, int row, int column, const QString &name, const QString &text)
{
    auto *tip = new QLabel(text, this);
    tip->setObjectName(name);
    // The tip runs to the last of the nine columns: from column 7 it spans 2, from column 3 it
    // spans 6.
    grid->addWidget(tip, row, column, 1, 9 - column);
}

void SenderInfo::AddCustomerCodeRow(QGridLayout *grid)
{
    grid->addWidget(FormLabel(this, QStringLiteral("label"), tr("岚港快递签约编号")), 7, 0);
    m_customerCode = new QLineEdit(this);
    m_customerCode->setObjectName(QStringLiteral("QxExpressCode"));
    grid->addWidget(m_customerCode, 7, 1, 1, 2);
    m_resultLabel = new QLabel(this);
    m_resultLabel->setObjectName(QStringLiteral("m_ResultLabel"));
    m_resultLabel->setFixedWidth(16);
    grid->addWidget(m_resultLabel, 7, 3);
    auto *hint = new QLabel(this);
    hint->setObjectName(QStringLiteral("label_2"));
    hint->setMinimumHeight(30);
    hint->setWordWrap(true);
    hint->setText(tr("<p style=\"margin:0\"><span style=\"color:#ff0000;\">与岚港快递签约时生成，可联系配送销售人员进行查询"
                     "</span></p><p style=\"margin:0\"><span style=\"color:#000000;\">非与岚港快递签约商家可不填</span></p>"));
    grid->addWidget(hint, 7, 4, 1, 5);
}

// The customer code's pattern is written {0,30}: QRegularExpression refuses
// the "{,30}" form, and the field would then take nothing.
void SenderInfo::ApplyLimits()
{
    for (int level = Province; level <= County; ++level)
        m_boxes[level]->setMaxVisibleItems(kVisibleRegions);
    m_name->setMaxLength(20);
    // Validators hold back typing, not setText, so a saved text of another form is still shown;
    // the maximum length cuts both. An emptied edit stays possible here and is caught by
    // CheckRequiredFields.
    m_codeZip->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]+$")), this));
    m_codeZip->setMaxLength(10);
    m_addr->setMaxLength(100);
    m_company->setMaxLength(200);
    m_tel->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-0-9]+$")), this));
    m_tel->setMaxLength(20);
    m_customerCode->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[a-zA-Z0-9]{0,30}$")), this));
    // Region choices do not pass through this flag; closeEvent finds them by comparing with the
    // file.
    for (QLineEdit *edit : {m_name, m_codeZip, m_addr, m_company, m_tel, m_customerCode})
        connect(edit, &QLineEdit::textEdited, this, [this] { m_modified = true; });
}

// Texts set here leave the modified flag alone: only typing sets it.
void SenderInfo::LoadTexts()
{
    // Without a file the edits take the texts of a default-constructed record.
    const SENDER_INFO saved = m_fileExisted ? ReadSenderInfo(m_path) : SENDER_INFO();
    m_name->setText(saved.Name.trimmed());
    m_company->setText(saved.CompanyName.trimmed());
    m_codeZip->setText(saved.CodeZip.trimmed());
    m_addr->setText(saved.Address.trimmed());
    m_tel->setText(saved.TelPhone.trimmed());
    m_customerCode->setText(saved.CustomerCode.trimmed());
}

void SenderInfo::ConnectControls()
{
    for (int level = 0; level < LevelCount; ++level) {
        // QComboBox has two currentIndexChanged signals in Qt 5, by index and by text, so the int
        // one must be picked. The level is captured by value because the loop variable is gone
        // when the signal comes.
        connect(m_boxes[level], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                [this, level](int index) { RegionChosen(level, index); });
    }
    connect(m_saveBtn, &QPushButton::clicked, this, &SenderInfo::OnSaveSenderInfo);
    connect(m_cancelBtn, &QPushButton::clicked, this, &SenderInfo::OnCancelBtnClicked);
    connect(m_customerCode, &QLineEdit::textEdited, this, [this](const QString &text) {
        if (!text.trimmed().isEmpty())
            m_resultLabel->setPixmap(QPixmap());
    });
}

// One request per list asked for, freed when its answer came; those still
// out when the editor goes are freed with it, and their answers reach nobody.
void SenderInfo::StartRegions(int level, qint64 parentId)
{
    ZekAreaRequest *request = nullptr;
    switch (level) {
    case Province: request = new ZekGetProvinceInfo(this); break;
    case City: request = new ZekGetCityInfo(this); break;
    case County: request = new ZekGetCountyInfo(this); break;
    default: request = new ZekGetTownInfo(this);
    }
    request->SetParentId(parentId);
    // Connected before StartRequest, so an answer cannot come ahead of its receiver. The level and
    // parent id travel with the lambda, as RegionsArrived needs both to tell whether the answer
    // still fits.
    connect(request, &ZekAreaRequest::RegionsFinished, this,
            [this, request, level, parentId](bool ok, const QList<FourLevelAddress> &regions) {
                // The request is still emitting its signal here, so it may only be deleted later,
                // from the event loop.
                request->deleteLater();
                RegionsArrived(level, parentId, ok, regions);
            });
    request->StartRequest();
}

// The box below keeps its entries until its list arrives.
void SenderInfo::RegionChosen(int level, int index)
{
    // Clearing a box reports index -1; m_names then keeps the last real choice.
    if (index < 0)
        return;
    m_names[level] = m_boxes[level]->itemText(index);
    if (level == Town)
        return;
    // An id of -1 stops the chain here and leaves the list and the box below as they were.
    const int id = FindAreaId(m_lists[level], m_names[level]);
    if (id == -1)
        return;
    const int below = level + 1;
    // Emptied before the new list is there, so that names are not looked up among the children of
    // the region just left.
    m_lists[below].clear();
    const auto cached = m_caches[below].constFind(id);
    if (cached != m_caches[below].constEnd()) {
        m_lists[below] = cached.value();
        // Filling selects the first entry and calls this method again for the level below, so kept
        // lists can fill the whole rest of the chain at once.
        FillAreaCombo(below, false);
    } else if (m_requestsEnabled) {
        StartRegions(below, id);
    }
}

void SenderInfo::RegionsArrived(int level, qint64 parentId, bool ok, const QList<FourLevelAddress> &regions)
{
    // Emptied before the result is looked at, so a failed province request leaves an empty box.
    if (level == Province)
        m_boxes[Province]->clear();
    // A failed or outdated answer leaves the kept list and cache of its level as they are.
    if (!ok || !IsCurrentAnswer(level, parentId, regions))
        return;
    if (regions.isEmpty()) {
        // A county without towns clears only the town box; an empty county answer clears both the
        // county and town boxes. An empty city answer leaves the boxes as they stand.
        if (level != City)
            ClearBoxesFrom(level);
        return;
    }
    m_lists[level] = regions;
    // Empty answers have returned above and are not kept, so choosing such a region again sends a
    // new request.
    if (level != Province)
        m_caches[level].insert(int(parentId), regions);
    // While a restore is pending, the first entry is selected with requests off: its children
    // would be fetched for nothing, as SelectComboText moves to the saved name right after.
    FillAreaCombo(level, m_restorePending[level]);
    m_names[level] = m_boxes[level]->currentText();
    if (m_restorePending[level]) {
        m_restorePending[level] = false;
        SelectComboText(level, SavedRegionNames()[level]);
    }
}

// An answer for a region the user has left since is dropped; an empty one,
// which names no parent, is told by the region it was asked for.
bool SenderInfo::IsCurrentAnswer(int level, qint64 parentId, const QList<FourLevelAddress> &regions) const
{
    // Provinces have no level above, so their list is current whatever id it was asked with.
    if (level == Province)
        return true;
    const int above = level - 1;
    // If the list was asked for region 12 and region 13 is chosen by now, 12 differs from the id
    // found and the empty answer is dropped.
    if (regions.isEmpty())
        return parentId == FindAreaId(m_lists[above], m_names[above]);
    return IsListOfCurrentParent(regions, m_lists[above], m_names[above]);
}

void SenderInfo::ClearBoxesFrom(int level)
{
    for (int below = level; below < LevelCount; ++below) {
        m_lists[below].clear();
        m_boxes[below]->clear();
    }
}

// Filling selects the first entry, which drives the level below; with
// suppress, that level is taken from the kept lists only.
void SenderInfo::FillAreaCombo(int level, bool suppress)
{
    if (suppress)
        m_requestsEnabled = false;
    QStringList names;
    int longest = 0;
    for (const FourLevelAddress &region : qAsConst(m_lists[level])) {
        names.append(region.areaName);
        longest = qMax(longest, region.areaName.size());
    }
    QComboBox *box = m_boxes[level];
    // clear() reports index -1, which RegionChosen ignores; addItems then selects entry 0, which
    // it handles. m_lists[level] must be complete by then, because the id is looked up there.
    box->clear();
    box->addItems(names);
    // An upper estimate, with each character as wide as the font's widest. Six characters at 14
    // pixels want 84: in a box 70 wide the list gets 114, in a box 100 wide it gets 100.
    const int wanted = longest * box->fontMetrics().maxWidth();
    box->view()->setMinimumWidth(wanted > box->width() ? wanted + 30 : box->width());
    if (suppress)
        m_requestsEnabled = true;
}

// Ends with a change to the final entry while requests go out, so that the
// children of a restored entry are fetched even when it already was current.
void SenderInfo::SelectComboText(int level, const QString &text)
{
    QComboBox *box = m_boxes[level];
    const int index = box->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    // Entry 0 is already current after filling, and setting it again would emit nothing. So the
    // box first steps to entry 1, or to -1 when there is just one entry, with requests off. The
    // move back to 0 is then a real change that fetches the children. An unknown name ends at
    // entry 0 the same way; a name at entry 4 needs no step aside.
    if (index == 0 || (index == -1 && box->count() > 0)) {
        m_requestsEnabled = false;
        box->setCurrentIndex(box->count() > 1 ? 1 : -1);
    }
    m_requestsEnabled = true;
    box->setCurrentIndex(index == -1 ? 0 : index);
}

std::array<QString, SenderInfo::LevelCount> SenderInfo::SavedRegionNames() const
{
    // Read from the file at each call, so after a save the comparison in IsRegionChanged is with
    // the names just written. The order must be that of the levels, which index the result.
    const SENDER_INFO saved = ReadSenderInfo(m_path);
    return {{saved.Province, saved.City, saved.CityArea, saved.Town}};
}

bool SenderInfo::IsRegionChanged() const
{
    const std::array<QString, LevelCount> saved = SavedRegionNames();
    for (int level = 0; level < LevelCount; ++level) {
        // A box without entries gives an empty text, which equals only an empty saved name.
        if (m_boxes[level]->currentText() != saved[level])
            return true;
    }
    return false;
}

bool SenderInfo::CheckRequiredFields()
{
    const QList<QPair<QLineEdit *, QString>> required{{m_addr, tr("发件人街道地址为必填项！")},
                                                      {m_codeZip, tr("发件人邮编为必填项！")},
                                                      {m_tel, tr("发件人手机为必填项！")},
                                                      {m_name, tr("发件人姓名为必填项！")}};
    // Stops at the first blank edit, so the merchant gets one message at a time and the cursor
    // where the text is due. Spaces alone count as blank.
    for (const auto &field : required) {
        if (field.first->text().trimmed().isEmpty()) {
            core::ui::ShowAppErrorMsgBox(field.second, this, QMessageBox::Ok);
            field.first->setFocus();
            return false;
        }
    }
    return true;
}

SENDER_INFO SenderInfo::EditedSender() const
{
    SENDER_INFO sender;
    sender.Name = m_name->text().trimmed();
    sender.CompanyName = m_company->text().trimmed();
    sender.CodeZip = m_codeZip->text().trimmed();
    sender.Address = m_addr->text().trimmed();
    sender.TelPhone = m_tel->text().trimmed();
    // Region names are taken exactly as the boxes show them, because SaveSenderInfo looks them up
    // in m_lists by that text.
    sender.Province = m_boxes[Province]->currentText();
    sender.City = m_boxes[City]->currentText();
    sender.CityArea = m_boxes[County]->currentText();
    sender.Town = m_boxes[Town]->currentText();
    sender.CustomerCode = m_customerCode->text().trimmed();
    return sender;
}

// A file that did not take the write keeps the dialog open and announces nothing.
bool SenderInfo::SaveSenderInfo()
{
    const SENDER_INFO sender = EditedSender();
    const std::array<QString, LevelCount> names{{sender.Province, sender.City, sender.CityArea, sender.Town}};
    SenderRegionIds ids;
    for (int level = 0; level < LevelCount; ++level)
        ids[level] = FindAreaId(m_lists[level], names[level]);
    if (!WriteSenderInfo(m_path, sender, ids)) {
        core::ui::ShowAppErrorMsgBox(tr("发件人信息保存失败，请检查文件 %1 能否写入。").arg(m_path), this,
                                     QMessageBox::Ok);
        return false;
    }
    emit signalSettingsChanged(QStringLiteral("SenderInfo"), QString());
    return true;
}

bool SenderInfo::SaveIfComplete()
{
    if (!CheckRequiredFields())
        return false;
    // With nothing modified no write is tried and the result is still true, so the caller may
    // close. A failed write leaves m_modified set, so the changes still count as unsaved.
    if (m_modified && !SaveSenderInfo())
        return false;
    m_modified = false;
    return true;
}

bool SenderInfo::OnSaveSenderInfo()
{
    // A blank required field or a failed write keeps the editor open with its texts.
    if (!SaveIfComplete())
        return false;
    core::ui::CloseParentDialog(this);
    return true;
}

void SenderInfo::OnCancelBtnClicked()
{
    core::ui::CloseParentDialog(this);
}

void SenderInfo::closeEvent(QCloseEvent *event)
{
    // Setting the flag for a changed region does more than bring up the question: SaveIfComplete
    // writes only when m_modified is set. The file is not read for the comparison when typing has
    // already set the flag.
    if (!m_modified)
        m_modified = IsRegionChanged();
    // Unchanged data closes without a question. Otherwise the result of AskBeforeClosing decides,
    // and its save step returns false when a field is blank or the write failed. The last, empty
    // function has nothing to undo, since edits live only in the controls until saved.
    event->setAccepted(!m_modified
                       || core::ui::AskBeforeClosing(
                           tr("发件人信息有改变，是否需要保存？"), this, [this] { return SaveIfComplete(); }, [] {}));
}

} // namespace trade
} // namespace Zentrova
