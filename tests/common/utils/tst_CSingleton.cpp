/*
 * Checks that the singleton is built once when eight threads ask for it together, and built again
 * after being destroyed. A counter raised by the constructor, shared by both tests, shows how many
 * objects were made.
 */
#include "base/CSingleton.h"

#include <QAtomicInt>
#include <QSet>
#include <QThread>
#include <QtTest>

#include <vector>

namespace {

QAtomicInt constructed;

class Slow : public CSingleton<Slow>
{
    // The constructor is private, so the base template needs friendship to call it.
    friend class CSingleton<Slow>;
    Slow()
    {
        constructed.ref();
        QThread::msleep(20); // widen the window in which a second thread could slip in
    }
};

} // namespace

class tst_CSingleton : public QObject
{
    Q_OBJECT

private slots:
    void concurrentFirstUseCreatesOne();
    void destroyResets();
};

void tst_CSingleton::concurrentFirstUseCreatesOne()
{
    std::vector<Slow *> seen(8, nullptr);
    std::vector<QThread *> threads;
    QAtomicInt go;
    for (int i = 0; i < 8; ++i) {
        threads.push_back(QThread::create([&, i] {
            while (!go.loadAcquire()) {
            }
            seen[size_t(i)] = Slow::Instance();
        }));
        threads.back()->start();
    }
    // Releases the spinning threads together, so that their first Instance() calls overlap.
    go.storeRelease(1);
    for (QThread *t : threads) {
        QVERIFY(t->wait(5000));
        delete t;
    }
    QCOMPARE(constructed.loadAcquire(), 1);
    for (Slow *p : seen)
        QCOMPARE(p, seen.front());
}

void tst_CSingleton::destroyResets()
{
    Slow::DestroyInstance();
    // Counting from here keeps constructions made by an earlier test out of the result.
    const int before = constructed.loadAcquire();
    QVERIFY(Slow::Instance() != nullptr);
    QCOMPARE(constructed.loadAcquire(), before + 1);
}

QTEST_GUILESS_MAIN(tst_CSingleton)
#include "tst_CSingleton.moc"
