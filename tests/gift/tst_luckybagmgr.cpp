// The registry of the gift panel's gift popups: registration, which popup
// serves a gift, the one shown, and the relayed loss of activation.
#include "CvTestMain.h"
#include "vLuckyBagBase.h"
#include "vLuckyBagMgr.h"

#include <QApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <utility>

namespace {
constexpr int kWaitMs = 30000;

// A popup serving the gifts it is told to, counting what it is asked.
class TestBag : public vLuckyBagBase
{
    Q_OBJECT
public:
    TestBag(QString name, QStringList* calls, QWidget* parent = nullptr)
        : vLuckyBagBase(parent)
        , m_name(std::move(name))
        , m_calls(calls)
    {
        setWindowFlags(Qt::FramelessWindowHint | Qt::Tool);
        setAttribute(Qt::WA_TranslucentBackground);
        resize(120, 60);
    }

    bool containsGift(const QString& giftId) override
    {
        log(QStringLiteral("contains ") + giftId);
        return accepted.contains(giftId);
    }
    void showForGift(const QString& giftId) override
    {
        log(QStringLiteral("show ") + giftId);
        vLuckyBagBase::showForGift(giftId);
    }
    void requestData() override { log(QStringLiteral("request")); }
    void reloadData() override { log(QStringLiteral("reload")); }

    QStringList accepted;
    int hides = 0;

protected:
    void hideEvent(QHideEvent* e) override
    {
        ++hides;
        vLuckyBagBase::hideEvent(e);
    }

private:
    void log(const QString& what) { m_calls->append(m_name + QLatin1Char(' ') + what); }

    QString m_name;
    QStringList* m_calls;
};

// Shows the window and waits until it is the application's active window.
bool luckyBagActivated(QWidget* w)
{
    w->show();
    if (!QTest::qWaitForWindowExposed(w, kWaitMs))
        return false;
    // Asked again while waiting: the X server drops a focus request that
    // crosses another one.
    return QTest::qWaitFor(
        [w] {
            if (QApplication::activeWindow() == w)
                return true;
            w->activateWindow();
            return false;
        },
        kWaitMs);
}

// Two registered popups, "a" before "b", sharing one call log.
struct LuckyBagRig
{
    QStringList calls;
    vLuckyBagMgr mgr;
    std::unique_ptr<TestBag> a = std::make_unique<TestBag>(QStringLiteral("a"), &calls);
    std::unique_ptr<TestBag> b = std::make_unique<TestBag>(QStringLiteral("b"), &calls);

    LuckyBagRig()
    {
        mgr.addLuckyBag(a.get());
        mgr.addLuckyBag(b.get());
    }
    TestBag* named(const QString& name) const
    {
        return name == QLatin1String("a") ? a.get() : name == QLatin1String("b") ? b.get() : nullptr;
    }
};
} // namespace

class TstLuckyBagMgr : public QObject
{
    Q_OBJECT

private slots:
    void registration_data();
    void registration();
    void lookup_data();
    void lookup();
    void cacheHolds();
    void showSwitches();
    void deactivation_data();
    void deactivation();
};

void TstLuckyBagMgr::registration_data()
{
    QTest::addColumn<QStringList>("added");
    QTest::newRow("plain") << QStringList { "a", "b" };
    QTest::newRow("null first") << QStringList { "null", "a", "b" };
    QTest::newRow("twice") << QStringList { "a", "b", "a" };
    QTest::newRow("null and twice") << QStringList { "a", "null", "a", "b", "b" };
}

// Each popup once, in the order first added, with one relay of its signal;
// data requests and reloads go through them in that order.
void TstLuckyBagMgr::registration()
{
    QFETCH(QStringList, added);
    QStringList calls;
    TestBag a(QStringLiteral("a"), &calls);
    TestBag b(QStringLiteral("b"), &calls);
    vLuckyBagMgr mgr;
    for (const QString& name : added)
        mgr.addLuckyBag(name == QLatin1String("a") ? &a : name == QLatin1String("b") ? &b : nullptr);
    QCOMPARE(mgr.luckyBagList(), (QList<vLuckyBagBase*> { &a, &b }));
    QSignalSpy relayed(&mgr, &vLuckyBagMgr::sigWindowDeactive);
    emit a.sigWindowDeactive(&a);
    emit b.sigWindowDeactive(&b);
    QCOMPARE(relayed.size(), 2);
    QCOMPARE(relayed.at(0).at(0).value<vLuckyBagBase*>(), &a);
    QCOMPARE(relayed.at(1).at(0).value<vLuckyBagBase*>(), &b);
    mgr.requestAll();
    mgr.reloadAll();
    QCOMPARE(calls, (QStringList { "a request", "b request", "a reload", "b reload" }));
}

void TstLuckyBagMgr::lookup_data()
{
    QTest::addColumn<QStringList>("acceptsA");
    QTest::addColumn<QStringList>("acceptsB");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QStringList>("asked");
    const QStringList once { "a contains G1", "b contains G1" };
    QTest::newRow("both: the first registered wins")
        << QStringList { "G1" } << QStringList { "G1" } << "a" << QStringList { "a contains G1" };
    QTest::newRow("the second only") << QStringList { "G2" } << QStringList { "G1" } << "b" << once;
    QTest::newRow("nobody: asked again") << QStringList { "G2" } << QStringList {} << "" << once + once;
}

// Two lookups of one gift: the first that answers true serves it and is not
// asked again; a gift nobody serves is not remembered.
void TstLuckyBagMgr::lookup()
{
    QFETCH(QStringList, acceptsA);
    QFETCH(QStringList, acceptsB);
    QFETCH(QString, found);
    QFETCH(QStringList, asked);
    LuckyBagRig rig;
    rig.a->accepted = acceptsA;
    rig.b->accepted = acceptsB;
    QCOMPARE(rig.mgr.hasLuckyBag(QStringLiteral("G1")), !found.isEmpty());
    QCOMPARE(rig.mgr.hasLuckyBag(QStringLiteral("G1")), !found.isEmpty());
    QCOMPARE(rig.calls, asked);
    rig.calls.clear();
    QCOMPARE(rig.mgr.showLuckyBag(QStringLiteral("G1")), static_cast<vLuckyBagBase*>(rig.named(found)));
    const QStringList shown = found.isEmpty() ? QStringList { "a contains G1", "b contains G1" }
                                              : QStringList { found + QStringLiteral(" show G1") };
    QCOMPARE(rig.calls, shown);
    QCOMPARE(rig.a->isVisible(), found == QLatin1String("a"));
    QCOMPARE(rig.b->isVisible(), found == QLatin1String("b"));
}

// A gift stays with the popup that first served it, whatever that popup or a
// later one says afterwards, and closing everything keeps that.
void TstLuckyBagMgr::cacheHolds()
{
    LuckyBagRig rig;
    rig.b->accepted = QStringList { "G1" };
    QVERIFY(rig.mgr.hasLuckyBag(QStringLiteral("G1")));
    rig.a->accepted = QStringList { "G1" };
    rig.b->accepted.clear();
    rig.mgr.closeAll();
    QVERIFY(!rig.b->isVisible());
    rig.calls.clear();
    QVERIFY(rig.mgr.hasLuckyBag(QStringLiteral("G1")));
    QCOMPARE(rig.mgr.showLuckyBag(QStringLiteral("G1")), rig.b.get());
    QCOMPARE(rig.calls, QStringList { "b show G1" });
    QVERIFY(rig.b->isVisible());
}

// One popup shown at a time: another gift of the shown popup asks it again
// without closing it; a gift of another popup or of none closes it.
void TstLuckyBagMgr::showSwitches()
{
    LuckyBagRig rig;
    rig.a->accepted = QStringList { "G1", "G2" };
    rig.b->accepted = QStringList { "G3" };
    QCOMPARE(rig.mgr.showLuckyBag(QStringLiteral("G1")), rig.a.get());
    const int hides = rig.a->hides;
    QCOMPARE(rig.mgr.showLuckyBag(QStringLiteral("G2")), rig.a.get());
    QVERIFY(rig.a->isVisible());
    QCOMPARE(rig.a->hides, hides);
    QCOMPARE(rig.mgr.showLuckyBag(QStringLiteral("G3")), rig.b.get());
    QVERIFY(!rig.a->isVisible());
    QVERIFY(rig.b->isVisible());
    QVERIFY(!rig.mgr.showLuckyBag(QStringLiteral("G4")));
    QVERIFY(!rig.b->isVisible());
    QStringList shows = rig.calls.filter(QStringLiteral(" show "));
    QCOMPARE(shows, (QStringList { "a show G1", "a show G2", "b show G3" }));
    // Nothing is shown now: a later show closes no one, closeAll closes all.
    QCOMPARE(rig.mgr.showLuckyBag(QStringLiteral("G1")), rig.a.get());
    rig.b->show();
    QCOMPARE(rig.mgr.showLuckyBag(QStringLiteral("G2")), rig.a.get());
    QVERIFY(rig.b->isVisible());
    rig.mgr.closeAll();
    QVERIFY(!rig.a->isVisible());
    QVERIFY(!rig.b->isVisible());
}

void TstLuckyBagMgr::deactivation_data()
{
    QTest::addColumn<QString>("taker");
    QTest::newRow("the panel") << "panel";
    QTest::newRow("the popup itself") << "popup";
    QTest::newRow("another window") << "other";
}

// A popup losing activation is relayed once, with itself, after the window
// that took it is the active one.
void TstLuckyBagMgr::deactivation()
{
    QFETCH(QString, taker);
    QWidget panel;
    panel.resize(300, 200);
    QWidget other;
    other.resize(200, 100);
    QStringList calls;
    auto* popup = new TestBag(QStringLiteral("a"), &calls, &panel);
    popup->accepted = QStringList { "G1" };
    vLuckyBagMgr mgr;
    mgr.addLuckyBag(popup);
    mgr.addLuckyBag(popup);
    QList<QPair<vLuckyBagBase*, QWidget*>> relayed;
    QSignalSpy own(popup, &vLuckyBagBase::sigWindowDeactive);
    connect(&mgr, &vLuckyBagMgr::sigWindowDeactive, this, [&relayed](vLuckyBagBase* w) {
        relayed.append({ w, QApplication::activeWindow() });
    });
    QVERIFY(luckyBagActivated(&panel));
    QCOMPARE(mgr.showLuckyBag(QStringLiteral("G1")), popup);
    QVERIFY(luckyBagActivated(popup));
    QCOMPARE(mgr.activeLuckyBag(), popup);
    QCoreApplication::processEvents();
    relayed.clear();
    own.clear();

    QWidget* expected = popup;
    if (taker == QLatin1String("popup")) {
        QEvent lost(QEvent::WindowDeactivate);
        QCoreApplication::sendEvent(popup, &lost);
    } else {
        expected = taker == QLatin1String("panel") ? &panel : &other;
        QVERIFY(luckyBagActivated(expected));
    }
    QTRY_COMPARE_WITH_TIMEOUT(relayed.size(), 1, kWaitMs);
    QCOMPARE(relayed.first().first, popup);
    // The popup's own signal names the popup.
    QCOMPARE(own.size(), 1);
    QCOMPARE(own.first().value(0).value<vLuckyBagBase*>(), popup);
    QCOMPARE(relayed.first().second, expected);
    QCoreApplication::processEvents();
    QCOMPARE(relayed.size(), 1);
    QCOMPARE(mgr.activeLuckyBag(), expected == popup ? popup : nullptr);
}

CV_TEST_MAIN(TstLuckyBagMgr)
#include "tst_luckybagmgr.moc"
