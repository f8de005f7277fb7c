// The demo's pictures loaded through the picture gate (sent to a pooled
// decoder host, decoded there, the pixels checked and taken as they came),
// against a bare QImage load of the same bytes, and the same for JPEG photos
// of 800 x 800; on the CPU clock of the process and its children, so that
// the host's work counts.

#include "BenchReport.h"
#include "TurnsBench.h"
#include "platform/picturegate/PictureGate.h"
#include "support/FakePluginService.h"
#include "support/HostilePictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QList>

#include <benchmark/benchmark.h>

namespace {

// The sandbox draws its goods, template and description pictures this way,
// in colours and shapes of their own.
QList<QByteArray> DemoPictures(int count)
{
    QList<QByteArray> pictures;
    for (int i = 0; i < count; ++i)
        pictures << Zentrova::test::FakePluginService::DrawnIcon(0x2d8cf0 + quint32(i) * 0x010307, i % 3);
    return pictures;
}

QList<QByteArray> Photos(int count)
{
    QList<QByteArray> photos;
    for (int i = 0; i < count; ++i)
        photos << Zentrova::test::PhotoJpeg(800, i % 2 == 1);
    return photos;
}

bool LoadChecked(const QList<QByteArray> &pictures)
{
    bool all = true;
    for (const QByteArray &bytes : pictures) {
        const Zentrova::picture::CheckedPicture checked = Zentrova::picture::PictureGate::Load(bytes);
        benchmark::DoNotOptimize(checked.image);
        all = all && checked.Passed();
    }
    return all;
}

bool LoadBare(const QList<QByteArray> &pictures)
{
    bool all = true;
    for (const QByteArray &bytes : pictures) {
        const QImage image = QImage::fromData(bytes);
        benchmark::DoNotOptimize(image);
        all = all && !image.isNull();
    }
    return all;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QList<QByteArray> demo = DemoPictures(500);
    TurnsBench::Add("InTurns/DemoPictures",
                    {"500 demo pictures, checked / bare QImage", 2.0, InTurns::ProcessAndChildrenCpu, 20, 1},
                    [demo] { return LoadChecked(demo); }, [demo] { return LoadBare(demo); });
    const QList<QByteArray> photos = Photos(20);
    TurnsBench::Add("InTurns/Photos800",
                    {"20 JPEG photos of 800 x 800, checked / bare QImage", 1.3, InTurns::ProcessAndChildrenCpu, 10, 1},
                    [photos] { return LoadChecked(photos); }, [photos] { return LoadBare(photos); });
    TurnsBench::RunAll(argc, argv);
    return BenchReport::ExitStatus();
}
