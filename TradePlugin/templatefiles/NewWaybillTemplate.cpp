/*
 * Makes a waybill template as a folder named after company and template, holding a script, a
 * picture and an ini file. Create checks the name, then takes the script from one of the user's
 * templates of the same company or, failing that, from an installed one, and writes the ini last.
 * Callers run ValidateInput first, as Create does not check for empty fields. Both directories are
 * joined to names by plain concatenation, so they must end with a separator.
 */
#include "TradePlugin/templatefiles/NewWaybillTemplate.h"

#include "common/utils/IniSetting.h"
#include "common/utils/PathUtils.h"
#include "common/utils/ZLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Zentrova {
namespace trade {

namespace {

// No company, and the maker's own delivery: neither prints waybills.
const int kNewTemplateNoCompany = 0;
const int kNewTemplateMakersDelivery = 1274;

const char kNewTemplateCopyFailed[] = "新建模板时运单图片和JS文件保存失败";

} // namespace

NewWaybillTemplate::NewWaybillTemplate(const QString &userDir, const QString &systemDir)
    : m_userDir(userDir)
    , m_systemDir(systemDir)
{
}

QList<LOGISTICS_INFO> NewWaybillTemplate::Companies(const LogisticsMap &logistics)
{
    // An empty map is only logged; the result is then an empty list.
    if (logistics.isEmpty())
        ZLOG_INFO("trade", tr("AddExpressTemplateDlg无法从数据库中获得物流公司信息！"));
    QList<LOGISTICS_INFO> companies;
    for (const LOGISTICS_INFO &company : logistics) {
        if (company.logisticsId != kNewTemplateNoCompany && company.logisticsId != kNewTemplateMakersDelivery
            && company.agreeFlag)
            companies << company;
    }
    return companies;
}

// Company "Abc" and name "x1" give "Abc_x1". The company comes first because FirstEntry finds a
// company's templates by that prefix.
QString NewWaybillTemplate::TemplateName(const NEW_WAYBILL_TEMPLATE &form)
{
    return form.company.logisticsName + QLatin1Char('_') + form.name;
}

TemplateFormVerdict NewWaybillTemplate::ValidateInput(const NEW_WAYBILL_TEMPLATE &form)
{
    const QString rule = tr("请确保模板名、快递单图片、快递单高度和宽度不为空！");
    if (form.name.trimmed().isEmpty())
        return FormRefusal(tr("模板名为必填项！") + rule, TemplateFormVerdict::NameField);
    // An empty path, a missing file and a folder all fail here. CopyFiles later reads
    // chosenPicture, not this field, so the caller has to fill both.
    if (!QFileInfo(form.pictureField.trimmed()).isFile())
        return FormRefusal(tr("快递单图片为必填项！") + rule, TemplateFormVerdict::PictureField);
    if (form.width.trimmed().isEmpty())
        return FormRefusal(tr("快递单宽度为必填项！") + rule, TemplateFormVerdict::WidthField);
    if (form.height.trimmed().isEmpty())
        return FormRefusal(tr("快递单高度为必填项！") + rule, TemplateFormVerdict::HeightField);
    return TemplateFormVerdict();
}

// A company name from the server could carry a separator: such a template is
// refused before anything is made, as a name the file system refuses is.
TemplateFormVerdict NewWaybillTemplate::Create(const NEW_WAYBILL_TEMPLATE &form) const
{
    const QString name = TemplateName(form);
    // An empty user directory is refused too, as the folder would otherwise become a relative
    // path.
    if (!utils::IsSinglePathComponent(name) || m_userDir.isEmpty())
        return FormRefusal(tr("运单图片和JS文件保存失败！"), TemplateFormVerdict::NameField, true);
    const QString folder = m_userDir + name;
    if (QFileInfo::exists(folder))
        return FormRefusal(tr("模板名重复，请重新输入！"), TemplateFormVerdict::NameField, true);
    const TemplateFormVerdict made = CreateTemplateFiles(folder, form);
    // The ini is written only once the files are in place; made is either their refusal or the
    // success verdict.
    if (!made.passed || WriteInfoGroup(folder, form))
        return made;
    ZLOG_INFO("trade", tr("新建模板ini读取内存分配失败"));
    // passed keeps its default, as in the success verdict, so message and error are what tell the
    // caller that the ini was not written.
    TemplateFormVerdict written;
    written.message = tr("新建模板ini读取内存分配失败！");
    written.error = true;
    written.focus = TemplateFormVerdict::NameField;
    return written;
}

// The new folder is skipped when looking for the user's script: it has none
// yet, and a name sorting before the user's own templates of the company
// would otherwise never find theirs.
TemplateFormVerdict NewWaybillTemplate::CreateTemplateFiles(const QString &folder,
                                                            const NEW_WAYBILL_TEMPLATE &form) const
{
    // mkpath also creates missing parents, mkdir just the last level. Neither result is checked:
    // without the folder the copies below fail, and that is reported.
    QDir().mkpath(m_userDir);
    QDir().mkdir(folder);
    const QString own = FirstEntry(m_userDir, form.company.logisticsName, QFileInfo(folder).fileName());
    if (!own.isEmpty() && CopyFiles(m_userDir + own, folder, form.chosenPicture))
        return TemplateFormVerdict();
    ZLOG_INFO("trade", tr(kNewTemplateCopyFailed));
    return CopyInstalledFiles(folder, form);
}

TemplateFormVerdict NewWaybillTemplate::CopyInstalledFiles(const QString &folder,
                                                           const NEW_WAYBILL_TEMPLATE &form) const
{
    // The empty last argument skips nothing, as no directory entry has an empty name.
    const QString installed = FirstEntry(m_systemDir, form.company.logisticsName, QString());
    if (installed.isEmpty())
        return Fail(folder, tr("模板创建失败，请先下载该物流公司模板，才能创建子模板！"),
                    tr("用户目录和系统目录下没有相应的JS文件"));
    if (!CopyFiles(m_systemDir + installed, folder, form.chosenPicture))
        return Fail(folder, tr("运单图片和JS文件保存失败！"), tr(kNewTemplateCopyFailed));
    return TemplateFormVerdict();
}

// QFile::copy never replaces a file, so a script copied from the user's
// template stays when the installed one is tried after it.
bool NewWaybillTemplate::CopyFiles(const QString &source, const QString &folder, const QString &picture)
{
    // The picture is copied only after the script succeeded. If the picture fails after the user's
    // script was copied, the try with an installed script stops at the existing AwbEngine and
    // returns false, and Fail removes the folder.
    return QFile::copy(source + QStringLiteral("/AwbEngine"), folder + QStringLiteral("/AwbEngine"))
           && QFile::copy(picture, folder + QStringLiteral("/template.jpg"));
}

// Returns the first match in name order, ignoring case: prefix "Abc" finds "abc_1" before "Abc_2".
// A missing directory lists nothing and gives an empty string, which callers take as not found.
QString NewWaybillTemplate::FirstEntry(const QString &dir, const QString &prefix, const QString &skipped)
{
    const QStringList names =
        QDir(dir).entryList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    for (const QString &name : names) {
        if (name.startsWith(prefix, Qt::CaseInsensitive) && name != skipped)
            return name;
    }
    return QString();
}

TemplateFormVerdict NewWaybillTemplate::Fail(const QString &folder, const QString &message, const QString &log)
{
    // A folder left behind would make Create refuse the same name as a duplicate on the next try.
    if (!utils::DeleteDirectory(folder))
        ZLOG_ERROR("trade", tr("AddExpressTemplateDlg文件拷贝失败时要删除建立的目录，目录删除失败"));
    ZLOG_INFO("trade", log);
    return FormRefusal(message, TemplateFormVerdict::NameField, true);
}

bool NewWaybillTemplate::WriteInfoGroup(const QString &folder, const NEW_WAYBILL_TEMPLATE &form)
{
    utils::IniSetting ini(folder + QStringLiteral("/template.ini"));
    if (!ini.IsWritable())
        return false;
    const QString info = QStringLiteral("Info");
    // The name is stored without the company prefix, which goes under its own key. The sizes are
    // stored as typed, since ValidateInput trims only for its test.
    ini.SetValue(info, QStringLiteral("TemplateName"), form.name);
    ini.SetValue(info, QStringLiteral("CompanyName"), form.company.logisticsName);
    ini.SetValue(info, QStringLiteral("LogisticsId"), form.company.logisticsId);
    ini.SetValue(info, QStringLiteral("Width"), form.width);
    ini.SetValue(info, QStringLiteral("Height"), form.height);
    return ini.Sync();
}

} // namespace trade
} // namespace Zentrova
