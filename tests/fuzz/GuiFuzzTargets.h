#pragma once

#include "FuzzTargets.h"

namespace Zentrova {
namespace fuzz {

// Entry points whose readers draw or decode pictures, and so need Qt Gui (the
// description page needs an application with widgets). Same contract as
// those of FuzzTargets.
void FuzzDescriptionPicture(const QByteArray &input);
void FuzzTemplatePicture(const QByteArray &input);
void FuzzWaybillTemplate(const QByteArray &input);
void FuzzPictureGate(const QByteArray &input);
void FuzzDecoderHost(const QByteArray &input);
void FuzzWebPageReply(const QByteArray &input);

// As TargetNamed and TargetNames, for these.
Target GuiTargetNamed(const QString &name);
QStringList GuiTargetNames();

} // namespace fuzz
} // namespace Zentrova
