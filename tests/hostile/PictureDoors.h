#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

namespace Zentrova {
namespace test {

// The doors through which a picture from outside comes in, each called as the
// program calls it on one picture's bytes: the gate itself, the editor's
// chosen picture, a template's picture, the slip's picture and icons, a
// plug-in's icon, QML's pictures from files and addresses, the shell's pushed
// pictures, a goods import's picture, a category's icon on its tool button.
class PictureDoors
{
public:
    struct Outcome
    {
        // The size shown or kept; invalid when refused.
        QSize shown;
        // What the merchant is told of a refusal.
        QString told;
    };
    // Answers a picture's bytes at an address of its own.
    using Serve = std::function<QString(const QByteArray &bytes)>;

    explicit PictureDoors(const Serve &serve);

    static QStringList Names();
    // The most a door takes of its own accord, whatever the gate says.
    static qint64 MaxBytes(const QString &door);
    static bool TakesFormat(const QString &door, const QByteArray &bytes);
    static bool TakesSize(const QString &door, const QByteArray &bytes);

    // inside: a folder of the caller's for the files a door reads and writes.
    Outcome Open(const QString &door, const QByteArray &bytes, const QString &inside) const;
    static bool FetchesAddresses(const QString &door);
    // A door that fetches, on what the address answers.
    Outcome Fetch(const QString &door, const QString &address, const QString &inside) const;

private:
    Outcome Gate(const QByteArray &bytes) const;
    Outcome Editor(const QString &path) const;
    Outcome TemplatePicture(const QString &path) const;
    Outcome SlipPicture(const QByteArray &bytes) const;
    Outcome SlipIcon(const QString &path, const QString &inside) const;
    Outcome PluginIcon(const QByteArray &bytes, const QString &inside) const;
    Outcome QmlPicture(const QString &source) const;
    Outcome Pushed(const QString &address, const QString &inside) const;
    Outcome Imported(const QString &path, const QString &inside) const;
    Outcome CategoryIcon(const QString &address, const QString &inside) const;

    Serve m_serve;
};

} // namespace test
} // namespace Zentrova
