#include "interface/control/CertStore.h"
#include "support/TestPaths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using Zentrova::Interface::CertStore;

namespace {

// Runs a program to its end; its exit code, -1 when it did not run.
int Run(const QString &program, const QStringList &arguments, QByteArray *output = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitCode();
}

// Owner, group and other bits of a file (the "user" bits only repeat the owner's).
QFileDevice::Permissions AccessOf(const QString &path)
{
    return QFile::permissions(path) & QFileDevice::Permissions(0x7077);
}

QString Installer()
{
    return QDir(Zentrova::test::AppDir()).filePath(QStringLiteral("QXCert"));
}

} // namespace

// The certificate store and its installer program, checked with the openssl command.
class tst_CertStore : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void installerPutsPrivatePairInPlace();
    void installerKeepsGoodPair();
    void brokenPairIsReplaced();
    void signatureVerifiesWithOpenssl();
    void nothingInstalledSignsNothing();

private:
    QScopedPointer<QTemporaryDir> m_dataHome;
};

void tst_CertStore::init()
{
    m_dataHome.reset(new QTemporaryDir);
    QVERIFY(m_dataHome->isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dataHome->path()));
}

void tst_CertStore::installerPutsPrivatePairInPlace()
{
    QCOMPARE(Run(Installer(), {}), 0);
    const CertStore store;
    QVERIFY(store.Folder().startsWith(m_dataHome->path()));
    QVERIFY(store.IsInstalled());
    QCOMPARE(AccessOf(store.Folder()), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(AccessOf(store.KeyPath()), QFile::ReadOwner | QFile::WriteOwner);

    QByteArray serial;
    QCOMPARE(Run(QStringLiteral("openssl"), {"x509", "-in", store.CertificatePath(), "-noout", "-serial"}, &serial), 0);
    QCOMPARE(serial.trimmed(), "serial=" + store.SerialNumber().toLatin1());
    QVERIFY(!store.SerialNumber().isEmpty());
}

void tst_CertStore::installerKeepsGoodPair()
{
    QCOMPARE(Run(Installer(), {}), 0);
    const QString serial = CertStore().SerialNumber();
    QCOMPARE(Run(Installer(), {}), 0);
    QCOMPARE(CertStore().SerialNumber(), serial);
}

void tst_CertStore::brokenPairIsReplaced()
{
    const CertStore store;
    QString error;
    QVERIFY(store.Install(error));
    const QString serial = store.SerialNumber();
    QFile key(store.KeyPath());
    QVERIFY(key.open(QIODevice::WriteOnly));
    key.write("-----BEGIN PRIVATE KEY-----\nbroken\n-----END PRIVATE KEY-----\n");
    key.close();
    QVERIFY(!store.IsInstalled());
    QVERIFY(store.SerialNumber().isEmpty());

    QVERIFY(store.Install(error));
    QVERIFY(store.IsInstalled());
    QVERIFY(store.SerialNumber() != serial);
}

void tst_CertStore::signatureVerifiesWithOpenssl()
{
    const CertStore store;
    QString error;
    QVERIFY(store.Install(error));
    const QByteArray data = "0123456789abcdef0123456789abcdef";
    const QString dir = m_dataHome->path();
    QFile signature(dir + QStringLiteral("/sig.bin"));
    QVERIFY(signature.open(QIODevice::WriteOnly));
    signature.write(store.Sign(data));
    signature.close();
    QFile input(dir + QStringLiteral("/data.txt"));
    QVERIFY(input.open(QIODevice::WriteOnly));
    input.write(data);
    input.close();

    const QString publicKey = dir + QStringLiteral("/pub.pem");
    QCOMPARE(Run(QStringLiteral("openssl"),
                 {"x509", "-in", store.CertificatePath(), "-noout", "-pubkey", "-out", publicKey}),
             0);
    const QStringList verify = {"dgst", "-sha256", "-verify", publicKey, "-signature", signature.fileName()};
    QCOMPARE(Run(QStringLiteral("openssl"), verify + QStringList{input.fileName()}), 0);

    QVERIFY(input.open(QIODevice::WriteOnly));
    input.write(data + 'x');
    input.close();
    QVERIFY(Run(QStringLiteral("openssl"), verify + QStringList{input.fileName()}) != 0);
}

void tst_CertStore::nothingInstalledSignsNothing()
{
    const CertStore store;
    QVERIFY(!store.IsInstalled());
    QVERIFY(store.Sign("data").isEmpty());
    QVERIFY(store.SerialNumber().isEmpty());
}

QTEST_GUILESS_MAIN(tst_CertStore)

#include "tst_CertStore.moc"
