/*
 * Runs the goods editor: one item, m_ware, is loaded or created for a mode, shown by four tab
 * pages and stored on request. SetWare resets the item, loads it and hands the same pointer to the
 * pages; until it has run, save and preview do nothing. Page changes come back as a signal that
 * marks the input pending and enables the buttons. Save has the pages write into the item, stores
 * it and reports the outcome to the basis and picture pages, while a preview works on a copy.
 */
#include "WarePlugin/EditPage/WareEditerWidget.h"

#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareImgsOperator.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/PreviewWidget.h"
#include "WarePlugin/EditPage/WareBasisInfo.h"
#include "WarePlugin/EditPage/WareImgsPage.h"
#include "WarePlugin/EditPage/WareMarkpane.h"
#include "WarePlugin/EditPage/WareSkuPage.h"
#include "WarePlugin/commands/WareEditSave.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/ZLog.h"

#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpacerItem>
#include <QTabWidget>
#include <QUuid>

namespace Zentrova {
namespace ware {

namespace {

const int kTemplateNameLength = 30;
const qint16 kNewImageState = 3;

QDateTime EditorServerTime()
{
    return utils::HubnestHelp::Instance()->GetServerTime();
}

QString EditorPrompt()
{
    return WareEditerWidget::tr(
        "提示:<br>当您修改商品信息时，需要保证“<font color=#1f497d>基本信息</font>”、“<font "
        "color=#1f497d>销售属性</font>”<br>“<font color=#1f497d>商品描述</font>”中，凡是带有<font "
        "color=#ff0000>*</font>的内容都正确填写。");
}

} // namespace

WareEditerWidget::WareEditerWidget(QWidget *parent)
    : QWidget(parent, Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    // SetupUi has to come first, since CreatePages inserts its pages into the tab widget built
    // there.
    SetupUi();
    CreatePages();
}

WareEditerWidget::~WareEditerWidget()
{
    // The pages are child widgets and are destroyed after this body, when the item they were given
    // is already gone, so their destructors must not touch it.
    delete m_ware;
}

void WareEditerWidget::SetupUi()
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("WareEditerWidget"));
    resize(428, 333);
    setAttribute(Qt::WA_MouseTracking);
    setWindowTitle(tr("编辑商品"));
    auto *layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout_2"));
    layout->setSpacing(6);
    // The corner buttons stand a pixel taller than the tabs: room above them
    // keeps them off whatever borders the editor at the top.
    layout->setContentsMargins(0, 2, 0, 0);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabWidget"));
    m_tabs->setAttribute(Qt::WA_MouseTracking);
    layout->addWidget(m_tabs);
    m_tabs->setCornerWidget(CreateSaveWidget(), Qt::TopRightCorner);
}

QWidget *WareEditerWidget::CreateSaveWidget()
{
    m_saveWidget = new QWidget(m_tabs);
    m_saveWidget->setObjectName(QStringLiteral("saveWidget"));
    m_saveWidget->setAttribute(Qt::WA_MouseTracking);
    auto *row = new QHBoxLayout(m_saveWidget);
    row->setObjectName(QStringLiteral("horizontalLayout"));
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    m_previewBtn = new QPushButton(tr("预览"), m_saveWidget);
    m_previewBtn->setObjectName(QStringLiteral("previewBtn"));
    m_saveBtn = new QPushButton(tr("保存"), m_saveWidget);
    m_saveBtn->setObjectName(QStringLiteral("saveBtn"));
    // Both buttons start disabled; OnWareChanged or SetEditEnabled turns them on, and
    // SetPreviewEnabled the preview button alone.
    for (QPushButton *button : {m_previewBtn, m_saveBtn}) {
        button->setAttribute(Qt::WA_MouseTracking);
        button->setEnabled(false);
        row->addWidget(button);
    }
    row->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Fixed));
    connect(m_previewBtn, &QPushButton::clicked, this, &WareEditerWidget::onPreview);
    connect(m_saveBtn, &QPushButton::clicked, this, &WareEditerWidget::OnSave);
    return m_saveWidget;
}

void WareEditerWidget::CreatePages()
{
    auto *basis = new WareBasisInfo(this);
    SetPage(BasisTab, basis, tr("基本信息"));
    connect(basis, &WareBasisInfo::QxCatsChangedSignal, this, &WareEditerWidget::OnQxCatsChanged);
    connect(basis, &WareBasisInfo::WareImageChange, this, &WareEditerWidget::OnLogoPathChanged);
    connect(basis, &WareBasisInfo::sigWareSellerCatChanged, this, &WareEditerWidget::sigWareSellerCatChanged);
    auto *sku = new WareSkuPage(this);
    SetPage(SkuTab, sku, tr("销售属性"));
    // SetPage deletes the page it replaces, so whoever puts in another basis page must hand that
    // one to the SKU page as well.
    sku->SetBasisInfoPage(basis);
    connect(sku, &WareSkuPage::ColorAttributeChangedSignal, this, &WareEditerWidget::OnSkuColorChanged);
    SetPage(ImagesTab, new WareImgsPage(this), tr("主图管理"));
    SetPage(DescriptionTab, new WareMarkpane(this), tr("商品描述"));
    // Connected after the pages are in, so the current-tab change caused by inserting the first
    // one doesn't reach OnTabChanged.
    connect(m_tabs, &QTabWidget::currentChanged, this, &WareEditerWidget::OnTabChanged);
}

// The enum value serves as both the slot in m_pages and the tab index. On the first fill the pages
// must therefore come in tab order, because insertTab appends when the index lies past the end. A
// replaced page is deleted last, once neither the tabs nor m_pages refer to it.
void WareEditerWidget::SetPage(PageTab tab, WareEditInterface *page, const QString &title)
{
    WareEditInterface *old = m_pages.at(tab);
    if (old)
        m_tabs->removeTab(tab);
    m_pages[tab] = page;
    m_tabs->insertTab(tab, page, title);
    connect(page, &WareEditInterface::WareChangedSignal, this, &WareEditerWidget::OnWareChanged);
    delete old;
}

// Null when the slot is empty or holds a page of another type, which is why callers test the
// result, as they do for the other three page getters.
WareBasisInfo *WareEditerWidget::Basis() const
{
    return qobject_cast<WareBasisInfo *>(m_pages.at(BasisTab));
}

WareSkuPage *WareEditerWidget::SkuPage() const
{
    return qobject_cast<WareSkuPage *>(m_pages.at(SkuTab));
}

WareImgsPage *WareEditerWidget::ImagesPage() const
{
    return qobject_cast<WareImgsPage *>(m_pages.at(ImagesTab));
}

WareMarkpane *WareEditerWidget::DescriptionPage() const
{
    return qobject_cast<WareMarkpane *>(m_pages.at(DescriptionTab));
}

// Starts the editor on an item and may be called again for another one. An empty clientId gets a
// fresh UUID. The pages receive the item even when loading failed, so they show the reset item and
// not the previous one; only the return value tells the caller.
bool WareEditerWidget::SetWare(const QString &clientId, const int &mode, bool closeAfterSave)
{
    m_closeAfterSave = closeAfterSave;
    m_mode = mode;
    ResetWare(clientId.isEmpty() ? QUuid::createUuid().toString() : clientId);
    const bool loaded = LoadForMode(clientId, mode);
    HandToPages();
    // The tab widget signals only a change of tab, so a description page already in front has to
    // be given the keyboard by hand.
    if (m_tabs->currentIndex() == DescriptionTab)
        OnTabChanged(DescriptionTab);
    // Cleared last, because filling the controls counts as a change: setting the template name
    // alone runs OnWareChanged.
    m_modified = false;
    m_saveBtn->setEnabled(false);
    return loaded;
}

// The item object is emptied and reused, not replaced, so the pointer the pages keep from an
// earlier SetWare stays valid. Clear runs before the new id is set, and copy mode is switched off
// so that it doesn't carry over from an earlier copy.
void WareEditerWidget::ResetWare(const QString &clientId)
{
    m_clientId = clientId;
    if (!m_ware) {
        m_ware = new entity::WareDataEntity(m_clientId);
    } else {
        m_ware->Clear();
        m_ware->SetClientId(m_clientId);
    }
    m_ware->SetCreated(EditorServerTime());
    if (WareBasisInfo *basis = Basis())
        basis->SetCopyMode(false);
}

bool WareEditerWidget::LoadForMode(const QString &clientId, int mode)
{
    switch (mode) {
    case EDIT_WARE:
        return LoadForEdit();
    case NEW_WARE:
        StartNew(entity::WareDataEntity::WARE_LOCAL);
        HideTemplateName(tr("保存本地仓库"));
        return true;
    case NEW_TEMPLATE:
        StartNew(entity::WareDataEntity::WARE_TEMPLATE);
        // The default name ends in ten digits, two each for year, month, day, hour and minute, so
        // two templates begun within the same minute are offered the same name.
        m_ware->SetTemplateName(tr("模板%1").arg(EditorServerTime().toString(QStringLiteral("yyMMddhhmm"))));
        ShowTemplateName(m_ware->GetTemplateName(), tr("保存该模板"));
        return true;
    case COPY_WARE:
        LoadForCopy(clientId);
        HideTemplateName(tr("保存本地仓库"));
        return true;
    default:
        return false;
    }
}

// A stored item always has a status: a read that finds no row leaves it unset.
bool WareEditerWidget::LoadForEdit()
{
    if (!database::WareDBMgr::Instance()->LoadWare(m_clientId, m_ware, false) || m_ware->GetWareStatus() < 0) {
        ZLOG_ERROR("ware", tr("获取商品信息失败"));
        emit WareStatusChanged(tr("获取商品信息失败"), 0);
        HideTemplateName(tr("保存"));
        return false;
    }
    if (m_ware->GetWareStatus() == entity::WareDataEntity::WARE_TEMPLATE) {
        ShowTemplateName(m_ware->GetTemplateName(), tr("保存该模板"));
    } else {
        HideTemplateName(tr("保存"));
        emit WareStatusChanged(m_ware->GetErrorMsg(), 1);
    }
    return true;
}

// The copy is a new item of its own: it was never uploaded, so it carries no
// goods or SKU number of its source, which an upload would otherwise
// overwrite, and its pictures become files of its own when it is saved.
void WareEditerWidget::LoadForCopy(const QString &sourceId)
{
    if (!database::WareDBMgr::Instance()->LoadWare(sourceId, m_ware, false) || m_ware->GetWareStatus() < 0)
        ZLOG_ERROR("ware", tr("获取商品信息失败"));
    m_clientId = QUuid::createUuid().toString();
    m_ware->SetClientId(m_clientId);
    m_ware->SetWareId(0);
    for (const entity::WareSkuEntityPtr &sku : m_ware->SkuList())
        sku->SetSkuId(0);
    // This replaces the status read from the source, so a copied template becomes a local item and
    // is saved without a template name.
    StartNew(entity::WareDataEntity::WARE_LOCAL);
    PrepareCopiedWareImages(m_ware, kNewImageState);
    if (WareBasisInfo *basis = Basis())
        basis->SetCopyMode(true);
}

void WareEditerWidget::StartNew(qint16 status)
{
    m_ware->SetWareStatus(status);
    m_ware->SetUploadStatus(0);
}

// The name box is created for the first template and then reused. Its signal is connected only at
// creation, so one edit reports one change however often templates are opened.
void WareEditerWidget::ShowTemplateName(const QString &name, const QString &buttonText)
{
    if (!m_templateNameEdit) {
        m_templateNameEdit = new QLineEdit(m_saveWidget);
        m_templateNameEdit->setObjectName(QStringLiteral("templateNameEdit"));
        connect(m_templateNameEdit, &QLineEdit::textChanged, this, &WareEditerWidget::OnWareChanged);
    }
    m_templateNameEdit->setAttribute(Qt::WA_MouseTracking);
    m_templateNameEdit->show();
    m_templateNameEdit->setText(name);
    m_templateNameEdit->setPlaceholderText(tr("请设置模板名"));
    // Applied after the text, this also cuts a longer stored name down to the limit.
    m_templateNameEdit->setMaxLength(kTemplateNameLength);
    // On a repeated call the layout moves the box back to the front and doesn't add it twice. The
    // cast holds because CreateSaveWidget gave this widget a QHBoxLayout.
    static_cast<QHBoxLayout *>(m_saveWidget->layout())->insertWidget(0, m_templateNameEdit);
    m_saveBtn->setText(buttonText);
    m_saveBtn->setToolTip(buttonText);
}

void WareEditerWidget::HideTemplateName(const QString &buttonText)
{
    if (m_templateNameEdit)
        m_templateNameEdit->hide();
    m_saveBtn->setText(buttonText);
    m_saveBtn->setToolTip(buttonText);
}

// The copied pictures are stored with the copy only when it has some.
void WareEditerWidget::HandToPages()
{
    for (PageTab tab : {BasisTab, ImagesTab}) {
        if (m_pages.at(tab))
            m_pages.at(tab)->SetWareData(m_ware);
    }
    if (WareImgsPage *images = ImagesPage())
        images->SetModified(m_mode == COPY_WARE && !m_ware->ImageMap().isEmpty());
    for (PageTab tab : {SkuTab, DescriptionTab}) {
        if (m_pages.at(tab))
            m_pages.at(tab)->SetWareData(m_ware);
    }
}

QString WareEditerWidget::GetClientId() const
{
    return m_clientId;
}

// The flag alone decides the buttons, whether or not changes are pending; a later SetWare turns
// the save button off again.
void WareEditerWidget::SetEditEnabled(bool enabled)
{
    for (WareEditInterface *page : m_pages) {
        if (page)
            page->setEnabled(enabled);
    }
    m_saveBtn->setEnabled(enabled);
    m_previewBtn->setEnabled(enabled);
    if (m_templateNameEdit)
        m_templateNameEdit->setEnabled(enabled);
}

void WareEditerWidget::SetPreviewEnabled(bool enabled)
{
    m_previewBtn->setEnabled(enabled);
}

// The input stays pending until a save is stored, SetWare brings in another item, or the question
// on closing clears the mark.
void WareEditerWidget::OnWareChanged()
{
    m_modified = true;
    m_saveBtn->setEnabled(true);
    m_previewBtn->setEnabled(true);
}

void WareEditerWidget::OnQxCatsChanged(qint64 cid)
{
    if (WareSkuPage *sku = SkuPage())
        sku->ChangeCategory(cid);
}

void WareEditerWidget::OnSkuColorChanged(QList<SKU_ATT_VALUE_TYPE> colorValue, bool isInit)
{
    if (WareImgsPage *images = ImagesPage())
        images->SetSkuColors(colorValue, isInit);
}

void WareEditerWidget::OnLogoPathChanged(QString logoPath)
{
    if (WareImgsPage *images = ImagesPage())
        images->SetLogoPath(logoPath);
}

// The description page takes the keyboard as soon as it shows.
void WareEditerWidget::OnTabChanged(int index)
{
    WareMarkpane *description = DescriptionPage();
    if (index == DescriptionTab && description)
        description->SetFocus();
}

// Without pending changes this is true at once and nothing is asked. Otherwise the first callback
// saves and returns whether the item was stored, and the second only clears the mark, leaving the
// stored item as it was.
bool WareEditerWidget::PromptSaveIfModified()
{
    return !m_modified
           || core::ui::AskBeforeClosing(
               tr("提示：商品有修改是否保存？"), nullptr, [this] { return Save(); }, [this] { m_modified = false; });
}

void WareEditerWidget::closeEvent(QCloseEvent *event)
{
    // An ignored event keeps the window open, so a failed save doesn't lose the input.
    event->setAccepted(PromptSaveIfModified());
}

void WareEditerWidget::OnSave()
{
    Save();
}

// True when the item was stored. A value the rules refuse or a template
// without a name stores nothing and leaves the input pending; whatever the
// pages stored on the way is rolled back with it.
bool WareEditerWidget::Save()
{
    if (!m_ware)
        return false;
    QString refusal;
    WareBasisInfo *basis = Basis();
    // Checked before any page writes, so a refusal here leaves the item untouched and the pages
    // need no word that a save ended.
    if (basis && !basis->AllowsInput(refusal)) {
        core::ui::ShowAppMsgBox(refusal, this, QMessageBox::Ok);
        return false;
    }
    // Must exist before the pages are asked, so that what they store falls within this save;
    // returning without Store gives it up.
    WareEditSave save;
    QStringList errors;
    const bool complete = AskPages(errors);
    // An incomplete item is reported but still stored; the complete flag only matters later, for
    // closing the window.
    if (!complete && !errors.isEmpty())
        ShowMessages(errors);
    QString templateName;
    if (!TakeTemplateName(templateName)) {
        TellPagesSaveEnded(false);
        return false;
    }
    const bool stored = save.Store(m_ware, templateName);
    FinishSave(stored, complete);
    return stored;
}

// Every page is asked; the last refusing one of the first three shows.
bool WareEditerWidget::AskPages(QStringList &errors)
{
    bool complete = true;
    // The pages share one error list, so messages follow this order. If the basis, SKU and
    // description pages all refuse, their messages come in that order and the SKU tab ends up in
    // front.
    for (PageTab tab : {BasisTab, SkuTab, ImagesTab, DescriptionTab}) {
        WareEditInterface *page = m_pages.at(tab);
        if (page && !page->SaveWareData(errors)) {
            complete = false;
            if (tab != DescriptionTab)
                m_tabs->setCurrentIndex(tab);
        }
    }
    return complete;
}

void WareEditerWidget::ShowMessages(const QStringList &errors)
{
    core::ui::ShowAppMsgBoxWithPrompt(WareEditSave::NumberedMessages(errors), EditorPrompt(), this,
                                      QMessageBox::Ok, false);
}

// False when a template has no name.
bool WareEditerWidget::TakeTemplateName(QString &name)
{
    if (m_ware->GetWareStatus() != entity::WareDataEntity::WARE_TEMPLATE)
        return true;
    // Trimming makes a name of spaces count as empty, so it is refused like a missing one.
    name = m_templateNameEdit ? m_templateNameEdit->text().trimmed() : QString();
    if (name.isEmpty()) {
        core::ui::ShowAppMsgBox(tr("提示：模板名称不能为空！"), this, QMessageBox::Ok);
        if (m_templateNameEdit)
            m_templateNameEdit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    WareEditSave::RenameTemplate(m_clientId, name);
    return true;
}

// Needed after every save in which the pages were asked, also when it was broken off: the basis
// page compares shop categories with the stored ones and must know whether the new ones got there.
void WareEditerWidget::TellPagesSaveEnded(bool stored)
{
    if (WareBasisInfo *basis = Basis())
        basis->SaveFinished(stored);
    if (WareImgsPage *images = ImagesPage())
        images->SaveFinished(stored);
}

// A dialog closes only after a stored, complete save: after a failure the
// merchant's input is still there and still pending, to save again or to be
// asked about on closing.
void WareEditerWidget::FinishSave(bool stored, bool complete)
{
    TellPagesSaveEnded(stored);
    if (stored) {
        // Only an item opened for editing is announced as a changed row; new items, copies and new
        // templates are not, even when saved again in the same window.
        if (m_mode == EDIT_WARE) {
            WARE_LIST_STRUCT row;
            m_ware->ToWareListStruct(row);
            emit SaveChangeSuccess(row);
        }
        ShowStoredState();
    } else {
        ZLOG_INFO("ware", tr("保存数据库失败！"));
        emit WareStatusChanged(tr("保存失败 "), 0);
    }
    // Set before the window closes below, so closeEvent finds nothing pending and doesn't ask
    // about or repeat the save.
    m_modified = !stored;
    m_saved = stored;
    m_saveBtn->setEnabled(!stored);
    if (!stored || !complete || !m_closeAfterSave)
        return;
    if (auto *dialog = qobject_cast<QDialog *>(parentWidget()))
        dialog->accept();
    else
        close();
}

// A stored item that still lacks something for an upload shows what, never
// beside a success.
void WareEditerWidget::ShowStoredState()
{
    // The empty text goes out first, then exactly one result follows: the success text, or the
    // item's own message when it is incomplete.
    emit WareStatusChanged(QString(), 2);
    if (m_ware->GetIsWareinfoComplete())
        emit WareStatusChanged(tr("保存成功 "), 0);
    else
        emit WareStatusChanged(m_ware->GetErrorMsg(), 1);
}

// The pages fill a copy; the preview owns it.
void WareEditerWidget::onPreview()
{
    if (!m_ware)
        return;
    auto *copy = new entity::WareDataEntity(*m_ware);
    QStringList errors;
    if (!FillPreview(errors, copy) && !errors.isEmpty()) {
        delete copy;
        ShowMessages(errors);
        return;
    }
    auto *preview = new PreviewWidget(copy);
    // The preview has no parent, so closing it is what frees it.
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->setWindowModality(Qt::ApplicationModal);
    preview->showMaximized();
}

// Works like AskPages but on the copy, and the picture page isn't asked. Here a refusing
// description page does come to the front, which also gives it the keyboard.
bool WareEditerWidget::FillPreview(QStringList &errors, entity::WareDataEntity *copy)
{
    bool complete = true;
    for (PageTab tab : {BasisTab, SkuTab, DescriptionTab}) {
        WareEditInterface *page = m_pages.at(tab);
        if (page && !page->FillWareEntity(errors, copy)) {
            complete = false;
            m_tabs->setCurrentIndex(tab);
        }
    }
    return complete;
}

} // namespace ware
} // namespace Zentrova
