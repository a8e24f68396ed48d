// Ten thousand measurements through the real handlers: the period requests
// stay balanced and the process does not grow.

#include "MainFormFixture.h"

#include <QtTest>
#include <fstream>
#include <unistd.h>

using namespace quendal;
using namespace quendal::test;

namespace {

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long sizePages = 0;
    long residentPages = 0;
    statm >> sizePages >> residentPages;
    return residentPages * sysconf(_SC_PAGESIZE);
}

} // namespace

class MainFormSoakTest : public QObject {
    Q_OBJECT

    MainFormFixture f;

    void Cycles(int count) {
        for (int i = 0; i < count; ++i) {
            f.Key(Qt::Key_Escape);
            f.timer.Advance(4000);
            f.Key(Qt::Key_Escape);
            MainFormFixture::Click(f.form->bCalc);
        }
    }

private slots:
    void initTestCase() { (void)*Application; }
    void init() { QVERIFY(f.SetUp()); }
    void cleanup() { f.TearDown(); }

    void tenThousandMeasurements() {
        f.form->Edit1->SetText(u"8");
        Cycles(200); // warm-up: caches, glyphs, allocator pools
        const long before = ResidentBytes();
        Cycles(10000);
        const long grown = ResidentBytes() - before;
        QCOMPARE(f.timer.begun, 10200);
        QCOMPARE(f.timer.ended, 10200);
        QCOMPARE(f.form->Label10->Caption(), std::u16string(u"119.99"));
        QVERIFY(f.boxes.empty());
        constexpr long Bound = 2L * 1024 * 1024;
        QVERIFY2(grown < Bound, qPrintable(QStringLiteral("grew by %1 bytes").arg(grown)));
    }
};

QTEST_MAIN(MainFormSoakTest)
#include "MainFormSoakTest.moc"
