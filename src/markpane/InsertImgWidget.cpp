/*
 * Builds the image form, fills its address field from a file chooser and checks the addresses
 * before the dialog is accepted. The constructor creates the widgets first, then presets them and
 * connects the buttons. OnLoadImg joins the chosen files with ";" into ImgPath; OnOk splits that
 * text again and refuses at the first address that fails. Both paths take their suffix and size
 * limits from the same member and constant, and GetImageStyle hands the form's values to the
 * caller after acceptance. The folder last chosen from is kept in the current user's ini file.
 */
#include "markpane/InsertImgWidget.h"

#include "common/network/config/AppPaths.h"
#include "common/utils/HubnestHelp.h"
#include "common/utils/IniSetting.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"
#include "markpane/IMAGE_STYLE.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSharedPointer>
#include <QVBoxLayout>

using Zentrova::utils::IniSetting;

namespace {

// 1 MiB, inclusive: a file of exactly 1048576 bytes passes, since both checks refuse only what is
// larger.
const qint64 kMaxImageBytes = 1048576;
// Group and key under which OnLoadImg reads and writes the last folder; the spelling is part of
// the stored data, so changing it loses sight of the folders already saved.
const char kImageGroup[] = "ImageMananger";
const char kImagePathKey[] = "UserImagePath";

// A maxWidth of 0 leaves the field free to grow; the parent owns the returned edit.
QLineEdit *NewImageField(QWidget *parent, const char *name, int maxWidth = 0)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    if (maxWidth > 0)
        edit->setMaximumWidth(maxWidth);
    return edit;
}

// "Images(*.jpg *.png)" -> jpg, png
QStringList FilterSuffixes(const QString &filter)
{
    // For "Images(*.jpg *.png)" the opening bracket is at 6 and the closing one at 18, so mid(7,
    // 11) gives "*.jpg *.png".
    const int open = filter.indexOf(QLatin1Char('('));
    const QString patterns = filter.mid(open + 1, filter.lastIndexOf(QLatin1Char(')')) - open - 1);
    QStringList suffixes;
    // Each pattern loses everything up to its first dot and is lowercased, because IsImageSuffix
    // compares lowercase suffixes: "*.jpg" becomes "jpg".
    for (const QString &pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        suffixes.append(pattern.mid(pattern.indexOf(QLatin1Char('.')) + 1).toLower());
    return suffixes;
}

// The current user's ware.ini; null without a logged-in user (hasUser false)
// or when the file's folder cannot be made.
QSharedPointer<IniSetting> OpenUserWareIni(bool *hasUser)
{
    // A missing user and an empty uid both count as not logged in and end here, before a path is
    // asked for.
    const auto *user = Zentrova::utils::HubnestHelp::Instance()->GetCurrentUser();
    const QString uid = user ? user->GetUid() : QString();
    *hasUser = !uid.isEmpty();
    if (!*hasUser)
        return {};
    const QString path = Zentrova::network::config::GetWareIniPath(uid);
    if (path.isEmpty()) {
        ZLOG_INFO("ware", QObject::tr("IniSetting内存分配失败"));
        return {};
    }
    return QSharedPointer<IniSetting>::create(path);
}

} // namespace

// m_suffixes is built from m_filter, so the checks accept just what the chooser offers, in a
// translated filter too. The order of initialisation is that of the declarations in the class.
InsertImgWidget::InsertImgWidget(QWidget *parent)
    : InsertDialogFrame(parent)
    , m_filter(tr("Images(*.jpg *.jpeg *.png *.gif *.bmp)"))
    , m_suffixes(FilterSuffixes(m_filter))
{
    SetupUi();
    PrepareFields();
    connect(OkButton, &QPushButton::clicked, this, &InsertImgWidget::OnOk);
    connect(LoadImgButton, &QPushButton::clicked, this, &InsertImgWidget::OnLoadImg);
}

void InsertImgWidget::SetupUi()
{
    setObjectName(QStringLiteral("InsertImgWidget"));
    resize(405, 206);
    setWindowTitle(tr("插入图片"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    auto *grid = new QGridLayout;
    grid->setSpacing(6);
    AddAddressRows(grid);
    AddSizeRows(grid);
    layout->addLayout(grid);
    layout->addLayout(CreateButtonRow(&OkButton, &CancelButton));
    // Needs the fields and both buttons, so it follows the Add calls and CreateButtonRow; before
    // them these pointers are null.
    const QList<QWidget *> order = {ImgPath, AltText, AlignStyle, WidthEdit, HeightEdit, BorderEdit,
                                    VspaceEdit, HspaceEdit, OkButton, CancelButton};
    for (int i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));
}

void InsertImgWidget::AddAddressRows(QGridLayout *grid)
{
    ImgPath = NewImageField(this, "ImgPath");
    LoadImgButton = new QPushButton(tr("选择图片"), this);
    LoadImgButton->setObjectName(QStringLiteral("LoadImgButton"));
    LoadImgButton->setMaximumWidth(80);
    AltText = NewImageField(this, "AltText");
    AlignStyle = new QComboBox(this);
    AlignStyle->setObjectName(QStringLiteral("AlignStyle"));
    grid->addWidget(new QLabel(tr("图片地址:"), this), 0, 0);
    grid->addWidget(ImgPath, 0, 1, 1, 3);
    grid->addWidget(LoadImgButton, 0, 4);
    grid->addWidget(new QLabel(tr("替换文本:"), this), 1, 0);
    grid->addWidget(AltText, 1, 1, 1, 4);
    grid->addWidget(new QLabel(tr("对齐方式:"), this), 2, 0);
    grid->addWidget(AlignStyle, 2, 1);
}

void InsertImgWidget::AddSizeRows(QGridLayout *grid)
{
    WidthEdit = NewImageField(this, "WidthEdit", 80);
    HeightEdit = NewImageField(this, "HeightEdit", 80);
    BorderEdit = NewImageField(this, "BorderEdit", 80);
    VspaceEdit = NewImageField(this, "VspaceEdit", 80);
    HspaceEdit = NewImageField(this, "HspaceEdit", 80);
    auto *sizeRow = new QHBoxLayout;
    sizeRow->addWidget(WidthEdit);
    sizeRow->addWidget(new QLabel(QStringLiteral("X"), this));
    sizeRow->addWidget(HeightEdit);
    sizeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    grid->addWidget(new QLabel(tr("宽度高度: "), this), 3, 0);
    grid->addLayout(sizeRow, 3, 1, 1, 2);
    grid->addWidget(new QLabel(tr("边框大小: "), this), 4, 0);
    grid->addWidget(BorderEdit, 4, 1);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 4, 3);
    grid->addWidget(new QLabel(tr("垂直间距:"), this), 5, 0);
    grid->addWidget(VspaceEdit, 5, 1);
    grid->addWidget(new QLabel(tr("水平间距:"), this), 5, 2);
    grid->addWidget(HspaceEdit, 5, 3);
}

void InsertImgWidget::PrepareFields()
{
    // The preset is selected so that typing replaces it; OnOk treats it, if untouched, as no
    // address.
    ImgPath->setText(QStringLiteral("http://"));
    ImgPath->selectAll();
    const char *const alignments[] = {QT_TR_NOOP("默认"), QT_TR_NOOP("左对齐"), QT_TR_NOOP("右对齐"),
                                      QT_TR_NOOP("顶端"), QT_TR_NOOP("居中"), QT_TR_NOOP("基线"),
                                      QT_TR_NOOP("底边")};
    // The item data equals the index, 0 for 默认 to 6 for 底边, the range IMAGE_STYLE::align expects.
    // QT_TR_NOOP only marks the texts; tr() translates them here.
    for (int i = 0; i < 7; ++i)
        AlignStyle->addItem(tr(alignments[i]), i);
    // At most five digits can be typed, so no value exceeds 99999 and toInt cannot overflow.
    // Shorter input such as 80 is merely intermediate to the validator and stays in the field.
    auto *digits = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{5}")), this);
    for (QLineEdit *edit : {WidthEdit, HeightEdit, BorderEdit, VspaceEdit, HspaceEdit})
        edit->setValidator(digits);
}

// toInt gives 0 for an empty field, which is how IMAGE_STYLE says "not given". src may still hold
// several addresses, which the caller has to split.
void InsertImgWidget::GetImageStyle(IMAGE_STYLE &style) const
{
    style.src = ImgPath->text().trimmed();
    style.alt = AltText->text().trimmed();
    style.align = AlignStyle->currentData().toInt();
    style.width = WidthEdit->text().toInt();
    style.height = HeightEdit->text().toInt();
    style.border = BorderEdit->text().toInt();
    style.vspace = VspaceEdit->text().toInt();
    style.hspace = HspaceEdit->text().toInt();
}

// Whole suffixes only: "a.jp" or a name without suffix is no image.
bool InsertImgWidget::IsImageSuffix(const QFileInfo &file) const
{
    return m_suffixes.contains(file.suffix().toLower());
}

// Returns the message to show, or an empty string when the address is accepted. Web addresses pass
// without a look at the target; whatever else is typed counts as a local file.
QString InsertImgWidget::AddressRefusal(const QString &address) const
{
    if (address.startsWith(QLatin1String("http://")) || address.startsWith(QLatin1String("https://")))
        return QString();
    const QFileInfo file(address);
    // Existence comes first because a missing file reports size 0 and would pass the size check.
    if (!file.exists())
        return file.fileName() + tr("  不存在！");
    if (file.size() > kMaxImageBytes)
        return file.fileName() + tr("  大于1M！");
    if (!IsImageSuffix(file))
        return file.fileName() + tr("  格式错误！");
    return QString();
}

// Takes paths from the file chooser, which returns existing files, so there is no existence or web
// address test. The suffix is tested before the size: a large text file is reported for its
// format.
QString InsertImgWidget::ChosenFileRefusal(const QString &path) const
{
    const QFileInfo file(path);
    if (!IsImageSuffix(file))
        return file.fileName() + tr("  格式错误！");
    if (file.size() > kMaxImageBytes)
        return file.fileName() + tr("  大于1M！");
    return QString();
}

void InsertImgWidget::OnOk()
{
    const QString text = ImgPath->text();
    if (text.trimmed().isEmpty() || text.trimmed() == QLatin1String("http://")) {
        Refuse(tr("提示：请输入有效的图片地址！"), ImgPath);
        return;
    }
    // The first refusal ends the check and leaves the dialog open; the trailing ";" that OnLoadImg
    // writes yields no empty address.
    for (const QString &address : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString refusal = AddressRefusal(address);
        if (!refusal.isEmpty()) {
            Refuse(refusal);
            return;
        }
    }
    AcceptDialog();
}

void InsertImgWidget::OnLoadImg()
{
    bool hasUser = false;
    const QSharedPointer<IniSetting> ini = OpenUserWareIni(&hasUser);
    // Without a user nothing is remembered: start at home.
    const QString startFolder = Zentrova::utils::DialogStartFolder(
        ini ? ini->GetValue(QLatin1String(kImageGroup), QLatin1String(kImagePathKey), QString()).toString()
            : QString());
    const QStringList files = QFileDialog::getOpenFileNames(nullptr, tr("橙岭工作台"), startFolder, m_filter);
    if (files.isEmpty())
        return;
    QString collected;
    // One refused file rejects the whole choice: ImgPath is set only after the loop, so its old
    // text survives.
    for (const QString &file : files) {
        const QString refusal = ChosenFileRefusal(file);
        if (!refusal.isEmpty()) {
            Refuse(refusal);
            return;
        }
        collected += file + QLatin1Char(';');
    }
    // Two files give "/p/a.jpg;/p/b.png;", replacing what the field held.
    ImgPath->setText(collected);
    // Remembered only after a choice that passed; the first file's folder stands for the whole
    // choice.
    if (ini)
        ini->SetValue(QLatin1String(kImageGroup), QLatin1String(kImagePathKey), QFileInfo(files.first()).absolutePath());
}
