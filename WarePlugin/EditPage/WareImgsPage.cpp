/*
 * Edits an item's pictures one colour at a time. The colour combo drives it: leaving a colour
 * writes the manager's records to the item's picture map, entering one loads them from there, and
 * an item without colours uses key 0. Chosen files are checked and become new records that still
 * point at the merchant's own files. A save is two calls, SaveWareData and then SaveFinished: the
 * first copies new files, prunes the map and collects the names of files to remove; the second
 * removes them after a commit or else restores the map.
 */
#include "WarePlugin/EditPage/WareImgsPage.h"

#include "WarePlugin/Database/ImagePickFolder.h"
#include "WarePlugin/Database/WareDBMgr.h"
#include "WarePlugin/Database/WareImageFiles.h"
#include "WarePlugin/Database/WareImgsOperator.h"
#include "WarePlugin/Database/WarePaths.h"
#include "WarePlugin/Database/entity/WareDataEntity.h"
#include "WarePlugin/EditPage/WareImgsManager.h"
#include "common/core/ui/OutsideRichText.h"
#include "common/core/ui/SharedQuickEngine.h"
#include "common/core/ui/ShowMsgBox.h"
#include "common/utils/ZLog.h"
#include "platform/picturegate/PictureGate.h"

#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QQuickItem>
#include <QQuickWidget>
#include <QScrollArea>
#include <QTimer>

namespace Zentrova {
namespace ware {

namespace {

// The text in RulesLabel spells out the same 6, so both change together.
const int kMaxImages = 6;
const int kTipMs = 3000;

// The statuses the marketplace reports for goods it holds.
const QList<qint16> kOnlineStatuses = {1, 2, 4, 8, 513, 514, 516, 520, 1026, 1028};

} // namespace

WareImgsPage::WareImgsPage(QWidget *parent)
    : WareEditInterface(parent)
{
    BuildForm();
    QObject *root = m_pQmlView->rootObject();
    // rootObject() is null when the QML did not load. The plain object keeps the manager's pointer
    // valid, and calls by name then find no function.
    if (!root)
        root = new QObject(this);
    m_manager = new WareImgsManager(root, CurrentUid(), this);
    connect(m_SelectImgBtn, &QPushButton::clicked, this, &WareImgsPage::OnSelectImg);
    connect(m_SKUColorCombo, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &WareImgsPage::OnCurIndexChanged);
    connect(m_manager, &WareImgsManager::DelBtnClicked, this, &WareImgsPage::OnDelImgBtnClicked);
    connect(m_manager, &WareImgsManager::TipMessage, this, &WareImgsPage::ShowMessage);
    connect(m_manager, &WareImgsManager::MainImgChangedSignal, this, &WareImgsPage::MarkModified);
    connect(m_manager, &WareImgsManager::DeleteImgSignal, this, &WareImgsPage::MarkModified);
}

// A change of the merchant's is saved by the page's walk: a deleted picture
// or an unchecked colour would otherwise keep its rows and files.
void WareImgsPage::MarkModified()
{
    m_modified = true;
    emit WareChangedSignal();
}

void WareImgsPage::BuildForm()
{
    setObjectName(QStringLiteral("WareImgsPage"));
    setWindowTitle(tr("主图管理"));
    resize(757, 297);
    setMinimumWidth(500);
    auto *outer = new QGridLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setHorizontalSpacing(60);
    outer->setVerticalSpacing(20);
    auto *scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    outer->addWidget(scroll, 0, 0);
    auto *content = new QWidget(scroll);
    content->setMinimumHeight(300);
    scroll->setWidget(content);
    auto *grid = new QGridLayout(content);
    grid->setHorizontalSpacing(40);
    grid->setContentsMargins(grid->contentsMargins().left(), grid->contentsMargins().top(),
                             grid->contentsMargins().right(), 9);

    auto *top = new QHBoxLayout;
    top->setSpacing(20);
    top->addWidget(new QLabel(tr("选择颜色："), content));
    m_SKUColorCombo = new QComboBox(content);
    m_SKUColorCombo->setObjectName(QStringLiteral("m_SKUColorCombo"));
    m_SKUColorCombo->setMinimumWidth(100);
    top->addWidget(m_SKUColorCombo);
    m_SelectImgBtn = new QPushButton(tr("本地选图"), content);
    m_SelectImgBtn->setObjectName(QStringLiteral("m_SelectImgBtn"));
    top->addWidget(m_SelectImgBtn);
    m_TipMessage = new QLabel(content);
    m_TipMessage->setObjectName(QStringLiteral("m_TipMessage"));
    m_TipMessage->setStyleSheet(QStringLiteral("QLabel{color:#FF0000;}"));
    top->addWidget(m_TipMessage);
    top->addStretch();
    grid->addLayout(top, 0, 0, 1, 3);

    auto *row = new QHBoxLayout;
    row->setSpacing(60);
    QQmlContext *context = nullptr;
    m_pQmlView = core::ui::SharedQuickEngine::NewView(
        QmlFileUrl(QStringLiteral("WareImgsList.qml")), context, content);
    m_pQmlView->setObjectName(QStringLiteral("m_pQmlView"));
    m_pQmlView->setFixedWidth(470);
    row->addWidget(m_pQmlView);
    row->addWidget(RulesLabel());
    grid->addLayout(row, 1, 0, 1, 3);
}

// The limits are plain text here and enforced elsewhere: kMaxImages for the count, CheckChosenFile
// for file size and dimensions. The lines on quality, background and order are advice that this
// page does not check.
QLabel *WareImgsPage::RulesLabel()
{
    const QString heading = QStringLiteral("<p style=\"font-size:10pt; margin:4px 0; color:#008000;\">%1</p>");
    const QString line = QStringLiteral("<p style=\"font-size:10pt; margin:4px 0;\">%1</p>");
    const QString text = heading.arg(tr("上传要求：")) + line.arg(tr("1.单张图片大小不超过1.0M"))
                         + line.arg(tr("2.图片尺寸固定为800*800px")) + line.arg(tr("3.最多可上传6张图片"))
                         + line.arg(tr("4.图片质量要清晰，不能虚化，要保证亮度充足")) + heading.arg(tr("建议："))
                         + line.arg(tr("1.主图为白色背景正面图"))
                         + line.arg(tr("2.图片顺序为：正面图→背面图→侧面图→细节图"));
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("label_2"));
    label->setFrameShape(QFrame::StyledPanel);
    label->setStyleSheet(QStringLiteral("QLabel{border: 1px solid #000000;}"));
    label->setTextFormat(Qt::RichText);
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

bool WareImgsPage::SetWareData(entity::WareDataEntity *entity)
{
    if (!entity)
        return false;
    m_ware = entity;
    // The state is reset before RefreshColorCombo, since filling the combo runs OnCurIndexChanged.
    // That slot then finds colour 0, nothing modified and an empty manager, so no picture of the
    // previous item reaches the new item's map, and it loads what is stored under key 0.
    m_curColorId = 0;
    m_modified = false;
    m_curColors.clear();
    m_savedColors.clear();
    m_manager->ClearImages();
    RefreshColorCombo();
    return true;
}

void WareImgsPage::SetSkuColors(QList<SKU_ATT_VALUE_TYPE> colors, bool isInit)
{
    // The initial colours become the baseline by which DropOldColor decides whether to delete
    // stored rows. Later ones count as a change and leave the baseline alone until a commit.
    if (isInit)
        m_savedColors = colors;
    else
        m_modified = true;
    m_curColors = colors;
    RefreshColorCombo();
}

void WareImgsPage::SetLogoPath(const QString &path)
{
    m_logoPath = path;
    if (m_ware && m_SKUColorCombo->currentIndex() >= 0 && m_manager->RowCount() == 0 && !IsOnlineWare())
        TryAddLogoImage(m_ware->GetClientId(), ComboColorId());
}

void WareImgsPage::RefreshColorCombo()
{
    // clear() reports index -1, which OnCurIndexChanged ignores. The first addItem then selects
    // index 0 and runs the slot while m_curColorId still names the old colour, so that colour's
    // pictures can be stored before the list is emptied.
    m_SKUColorCombo->clear();
    m_SKUColorCombo->addItem(tr("请选择"), QStringLiteral("0"));
    for (const SKU_ATT_VALUE_TYPE &color : m_curColors) {
        m_SKUColorCombo->addItem(color.alias.isEmpty() ? color.name : color.alias, color.vid);
        if (!color.color.isEmpty())
            m_SKUColorCombo->setItemData(m_SKUColorCombo->count() - 1, QColor(color.color), Qt::DecorationRole);
    }
    m_SKUColorCombo->setCurrentIndex(0);
    m_curColorId = 0;
}

qint64 WareImgsPage::ComboColorId() const
{
    return m_SKUColorCombo->currentData().toLongLong();
}

void WareImgsPage::UpdateSelectButton(qint64 colorId)
{
    // With colours, the placeholder's id 0 is no colour to add pictures to, so the button is off
    // there; without colours, id 0 is the item's one list and the button stays on.
    m_SelectImgBtn->setEnabled(!(HasColors() && colorId == 0));
}

// Pictures belong either to single colours or to key 0, not to both. While there are colours, 101
// fits and 0 does not; once they are gone, 0 fits and 101 does not.
bool WareImgsPage::FitsColorMode(qint64 colorId) const
{
    return (colorId != 0 && HasColors()) || (colorId == 0 && !HasColors());
}

bool WareImgsPage::IsOnlineWare() const
{
    return m_ware && kOnlineStatuses.contains(m_ware->GetWareStatus());
}

void WareImgsPage::OnCurIndexChanged(int index)
{
    if (index < 0)
        return;
    const qint64 colorId = m_SKUColorCombo->itemData(index).toLongLong();
    UpdateSelectButton(colorId);
    if (!m_ware)
        return;
    // m_curColorId still names the colour being left, so its records are stored under the right
    // key before ClearImages drops them. The id moves on only in the last line.
    if (m_modified || colorId != m_curColorId)
        StoreCurrentColorImages();
    m_manager->ClearImages();
    const QList<entity::WareImgEntityPtr> stored = m_ware->ImageMap().value(colorId);
    // Pictures stored under a key that does not fit the colour mode are neither shown nor replaced
    // by the logo.
    if (!stored.isEmpty() && colorId >= 0 && FitsColorMode(colorId))
        m_manager->SetImages(stored);
    else if (stored.isEmpty() && !IsOnlineWare())
        TryAddLogoImage(m_ware->GetClientId(), colorId);
    m_curColorId = colorId;
}

// Records marked deleted are stored along with the shown ones, since the save takes the names of
// files to remove from them. An empty manager leaves the map's entry as it is.
void WareImgsPage::StoreCurrentColorImages()
{
    QList<entity::WareImgEntityPtr> images;
    m_manager->GetAllImages(images);
    if (!images.isEmpty() && FitsColorMode(m_curColorId))
        m_ware->ImageMap()[m_curColorId] = images;
}

// The basic page's main picture stands in as the colour's main one; it is
// not a change of the merchant's.
void WareImgsPage::TryAddLogoImage(const QString &clientId, qint64 colorId)
{
    if (colorId < 0 || clientId.isEmpty() || !FitsColorMode(colorId))
        return;
    // size() is 0 for a missing file as well, so one test covers both missing and empty.
    if (m_logoPath.isEmpty() || QFileInfo(m_logoPath).size() <= 0) {
        ZLOG_INFO("ware", tr("client_id=%1的商品的logo图片本地不存在").arg(clientId));
        return;
    }
    entity::WareImgEntityPtr image(new entity::WareImgEntity);
    image->SetName(MakeImageName(m_logoPath, colorId, clientId));
    image->SetClientId(clientId);
    image->SetColorId(colorId);
    image->SetImgId(0);
    image->SetIsMain(true);
    image->SetState(WareImgsManager::kNew);
    image->SetImgUrl(m_logoPath);
    m_manager->SetImages({image});
}

void WareImgsPage::OnSelectImg()
{
    const int count = m_manager->RowCount();
    if (count >= kMaxImages) {
        ShowMessage(tr("已经%1张图片了哈，不能再添加了~~").arg(kMaxImages), kTipMs);
        return;
    }
    AddChosenFiles(QFileDialog::getOpenFileNames(this, tr("打开"), ImagePickStartFolder(), tr("Image Files(*.jpg *.png)")));
}

void WareImgsPage::AddChosenFiles(const QStringList &files)
{
    if (files.isEmpty())
        return;
    // A choice is taken whole or refused whole: with 4 pictures shown the room is 2, and choosing
    // three files adds none of them.
    const int room = kMaxImages - m_manager->RowCount();
    if (files.size() > room) {
        ShowMessage(tr("图片太多了，最多再能添加%1张了").arg(room), kTipMs);
        return;
    }
    for (const QString &file : files) {
        bool silent = false;
        const QString refusal = CheckChosenFile(file, silent);
        // One missing or empty file ends the whole choice without a message.
        if (silent)
            return;
        if (!refusal.isEmpty()) {
            ShowMessage(refusal, kTipMs);
            return;
        }
    }
    RememberImagePickFolder(files.first());
    AddLocalImages(files);
}

// The cheap tests run first, so an oversized file is turned down before it is decoded. A silent
// result comes with an empty text, which alone would read as accepted, so the caller has to look
// at silent first.
QString WareImgsPage::CheckChosenFile(const QString &file, bool &silent)
{
    const QFileInfo info(file);
    silent = file.isEmpty() || !info.exists() || info.size() == 0;
    if (silent)
        return QString();
    if (info.size() > kMaxWareImageBytes)
        return tr("有一张图片太大了哈,请选择大小不超过%1M的图片！~~").arg(1);
    const picture::CheckedPicture checked = picture::PictureGate::LoadFile(file);
    if (!checked.Passed()) {
        ZLOG_INFO("ware", picture::PictureGate::RefusalText(file, checked.verdict));
        return tr("图片文件不合法，请重新选择图片！");
    }
    if (checked.image.size() != QSize(kWareImageSide, kWareImageSide))
        return tr("图片不是800px*800px的，请选择尺寸为800px*800px的图片！~~");
    return QString();
}

void WareImgsPage::AddLocalImages(const QStringList &paths)
{
    if (paths.isEmpty() || !m_ware || m_SKUColorCombo->currentIndex() < 0)
        return;
    const qint64 colorId = ComboColorId();
    // working grows with each accepted path, so two equal files within one choice are found too;
    // only added goes to the manager. A duplicate returns before AddImages and so discards the
    // files accepted ahead of it.
    QList<entity::WareImgEntityPtr> working;
    m_manager->GetImages(working);
    QList<entity::WareImgEntityPtr> added;
    for (const QString &path : paths) {
        const QString digest = GetFileDigest(path);
        if (IsShownDuplicate(digest, working)) {
            ShowMessage(tr("图片有重复的，请重新选择！~~"), kTipMs);
            return;
        }
        entity::WareImgEntityPtr image(new entity::WareImgEntity);
        image->SetName(MakeImageName(path, colorId, m_ware->GetClientId()));
        image->SetColorId(colorId);
        image->SetClientId(m_ware->GetClientId());
        image->SetImgUrl(path);
        image->SetState(WareImgsManager::kNew);
        image->SetIsMain(false);
        working << image;
        added << image;
    }
    m_modified = true;
    m_manager->AddImages(added);
    emit WareChangedSignal();
}

// Compares file contents, not names, so a renamed copy counts as a duplicate. New records are read
// at their source path, others in the pictures folder; a name that is a web address has no local
// file to read and is skipped.
bool WareImgsPage::IsShownDuplicate(const QString &digest, const QList<entity::WareImgEntityPtr> &images) const
{
    const QString uid = CurrentUid();
    for (const entity::WareImgEntityPtr &image : images) {
        if (image->GetName().startsWith(QLatin1String("http")))
            continue;
        const QString file = image->GetState() == WareImgsManager::kNew ? image->GetImgUrl()
                                                             : LocalImageFilePath(uid, image->GetName());
        if (!file.isEmpty() && GetFileDigest(file) == digest)
            return true;
    }
    return false;
}

// The digest is taken over the hex text of the bytes, and MakeImageName builds on it, so another
// form of input would change the names given to the same pictures. A blank path or an unreadable
// file gives an empty string.
QString WareImgsPage::GetFileDigest(const QString &path)
{
    if (path.trimmed().isEmpty())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ZLOG_ERROR("ware", tr("图片%1不能打开").arg(path));
        return QString();
    }
    return ImageNameDigest(QString::fromLatin1(file.readAll().toHex()));
}

// The name depends on content, colour and item, so one file used for two colours gets two names,
// and removing one colour's file leaves the other's. The extension is kept: a path ending in
// front.v2.png adds .png.
QString WareImgsPage::MakeImageName(const QString &path, qint64 colorId, const QString &clientId)
{
    const QString digest = GetFileDigest(path);
    if (digest.trimmed().isEmpty())
        return QString();
    return ImageNameDigest(digest + QString::number(colorId) + clientId) + path.mid(path.lastIndexOf(QLatin1Char('.')));
}

void WareImgsPage::OnDelImgBtnClicked(int row)
{
    const int answer = core::ui::ShowAppQuestionMsgBox(tr("请确认是否删除？"), this,
                                                       QMessageBox::Yes | QMessageBox::No);
    if (answer == QMessageBox::Yes)
        m_manager->DeleteImage(row);
}

void WareImgsPage::ShowMessage(const QString &message, int timeOut)
{
    if (m_TipMessage->text() == message)
        return;
    core::ui::OutsideRichText::Show(m_TipMessage, message);
    if (timeOut <= 0)
        return;
    if (!m_tipTimer) {
        m_tipTimer = new QTimer(this);
        connect(m_tipTimer, &QTimer::timeout, this, &WareImgsPage::ClearMessage);
    }
    m_tipTimer->start(timeOut);
}

void WareImgsPage::ClearMessage()
{
    // The timer is not single-shot and goes on firing after the text is gone; this test makes
    // those calls do nothing.
    if (!m_TipMessage->text().isEmpty())
        m_TipMessage->clear();
}

// A walk in which nothing was to be done succeeds. The map as it stood
// before the walk is kept until the window's store is over.
bool WareImgsPage::SaveWareData(QStringList &errors)
{
    m_pendingRemovals.clear();
    m_walked = false;
    if (!m_modified || !m_ware)
        return true;
    StoreCurrentColorImages();
    // Taken after the visible colour was stored, so its edits are in the copy. The copy holds the
    // same records: restoring brings back dropped entries, while index numbers set by the walk
    // stay and are set anew by the next one.
    m_mapBeforeWalk = m_ware->ImageMap();
    m_walked = true;
    return SaveColors(errors);
}

// Until a store commits, the page stays modified and the colours and
// pictures the walk dropped come back, so the next save drops them again.
void WareImgsPage::SaveFinished(bool stored)
{
    // Files go only after the commit, because a store that was rolled back would otherwise keep
    // rows whose files are gone. The current colours then become the baseline for the next save.
    if (m_walked && stored) {
        RemoveLocalImageFiles(m_pendingRemovals);
        m_modified = false;
        m_savedColors = m_curColors;
    } else if (m_walked && m_ware) {
        m_ware->ImageMap() = m_mapBeforeWalk;
    }
    m_walked = false;
    m_mapBeforeWalk.clear();
    m_pendingRemovals.clear();
}

// Colours in use get their pictures ready; the others leave the map, their
// stored rows deleted when they were saved before.
bool WareImgsPage::SaveColors(QStringList &errors)
{
    bool result = true;
    auto &map = m_ware->ImageMap();
    for (auto it = map.begin(); it != map.end();) {
        if (IsColorInUse(it.key())) {
            // A failed copy breaks off the loop, and the colours after it are not prepared in this
            // walk.
            if (!it.value().isEmpty() && !(result = PrepareImagesForSave(it.value(), errors)))
                break;
            ++it;
        } else if (DropOldColor(it.key(), errors)) {
            // erase() returns the next entry, so this branch must not advance the iterator itself.
            it = map.erase(it);
        } else {
            result = false;
            ++it;
        }
    }
    return result;
}

bool WareImgsPage::IsColorInUse(qint64 colorId) const
{
    // Key 0 needs no lookup because it stands for no colour. With colours 101 and 102 in use, 103
    // and 0 are both out.
    return FitsColorMode(colorId) && (colorId == 0 || HoldsColor(m_curColors, colorId));
}

// A colour no longer in use: its stored rows go when it was saved before.
bool WareImgsPage::DropOldColor(qint64 colorId, QStringList &errors)
{
    return !HoldsColor(m_savedColors, colorId) || DeleteColorImages(colorId, errors);
}

// Only vid is compared, so a colour given another alias is still the same colour.
bool WareImgsPage::HoldsColor(const QList<SKU_ATT_VALUE_TYPE> &colors, qint64 colorId)
{
    for (const SKU_ATT_VALUE_TYPE &color : colors) {
        if (color.vid == colorId)
            return true;
    }
    return false;
}

// New pictures are copied into the folder and numbered with the kept ones;
// the files of deleted ones wait for the store to commit.
bool WareImgsPage::PrepareImagesForSave(QList<entity::WareImgEntityPtr> &images, QStringList &errors)
{
    bool result = true;
    // Counts only pictures that stay, so the numbers have no gaps: for a kept, a deleted and a new
    // record, the kept one gets 0, the deleted one none and the new one 1.
    qint64 index = 0;
    for (int i = 0; i < images.size();) {
        const entity::WareImgEntityPtr image = images.at(i);
        if (image->GetState() == WareImgsManager::kNew) {
            if (!CopyImageToUserFolder(image)) {
                if (!errors.contains(tr("部分图片保存失败")))
                    errors << tr("部分图片保存失败");
                // i stays put after a removal, since the next record has moved into its place. The
                // message is added once, however many copies fail.
                images.removeAt(i);
                result = false;
                continue;
            }
            image->SetIndexId(index++);
        } else if (image->GetState() == WareImgsManager::kDeleted) {
            m_pendingRemovals << image->GetName();
            // A record that never got a positive id leaves the list; one with an id stays in it,
            // still marked deleted.
            if (image->GetImgId() <= 0) {
                images.removeAt(i);
                continue;
            }
        } else {
            image->SetIndexId(index++);
        }
        ++i;
    }
    return result;
}

// Runs inside the window's save transaction; the files go after its commit.
bool WareImgsPage::DeleteColorImages(qint64 colorId, QStringList &errors)
{
    auto db = database::WareDBMgr::Instance()->GetWareDb();
    const QVariantList where = {m_ware->GetClientId(), colorId};
    QList<entity::WareImgEntityPtr> rows;
    // The rows are read before they are deleted, since their names tell which files to remove
    // after the commit.
    if (!db->QueryImages(QStringLiteral("select img_id,name,img_url,is_main, state,index_id,color_id,client_id,"
                                        "is_online_mainPic from ware_image where client_id=? and color_id=?"),
                         rows, where)) {
        errors << tr("获取client_id=%1,color_id=%2图片失败！").arg(m_ware->GetClientId()).arg(colorId);
        return false;
    }
    if (rows.isEmpty())
        return true;
    if (!db->ExecSql(QStringLiteral("delete from ware_image where client_id=? and color_id=?"), where)) {
        errors << tr("删除client_id=%1,color_id=%2图片失败！").arg(m_ware->GetClientId()).arg(colorId);
        return false;
    }
    for (const entity::WareImgEntityPtr &row : rows)
        m_pendingRemovals << row->GetName();
    return true;
}

} // namespace ware
} // namespace Zentrova
