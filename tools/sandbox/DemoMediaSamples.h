#pragma once

#include <QString>
#include <QStringList>

namespace Zentrova {
namespace test {
class FakeMarketplace;
}

namespace sandbox {

// The book and audio-video import samples in the demo's samples folder:
// book.csv with its pictures in book/, av.csv with its pictures in av/, each
// with new goods, an update of an online item and rows refused on purpose;
// book-attributes.csv and av-attributes.csv give the online items new
// attributes, beside rows refused on purpose. The media categories get the
// typed attributes the samples fill and a chosen one for 扩展属性; the
// online items have entered and chosen attributes to merge into.
class DemoMediaSamples
{
public:
    static QString BookFile() { return QStringLiteral("book.csv"); }
    static QString AudioVideoFile() { return QStringLiteral("av.csv"); }
    static QString BookAttributeFile() { return QStringLiteral("book-attributes.csv"); }
    static QString AudioVideoAttributeFile() { return QStringLiteral("av-attributes.csv"); }
    // The online items the samples update; goods numbers have ten digits at least.
    static constexpr qint64 OnlineBook = 3000000001;
    static constexpr qint64 OnlineDvd = 3000000002;

    static void Seed(test::FakeMarketplace &market);
    // False when a file can't be written.
    static bool Write(const QString &folder);

private:
    static void SeedAttributes(test::FakeMarketplace &market, qint64 cid, const QStringList &typed,
                               const QString &chosen, const QStringList &values);
    static QStringList BookRecords();
    static QStringList AudioVideoRecords();
    static QStringList BookAttributeRecords();
    static QStringList AudioVideoAttributeRecords();
    static bool WriteRecords(const QString &path, const QStringList &records);
    static bool WritePictures(const QString &folder);
};

} // namespace sandbox
} // namespace Zentrova
