#include "CvTestMain.h"
#include "VDefaultPlacement.h"
#include "VWindowPlacement.h"

#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <memory>

// A window that nothing placed shows centred on its owner or, without one,
// on its screen; one that was placed and a pop-up keep their places.
namespace {
bool showActive(QWidget& window)
{
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}
} // namespace

class TstDefaultPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstShow_data();
    void firstShow();
    void laterShowsKeepThePlace();
    void overTheWindowActiveLast_data();
    void overTheWindowActiveLast();
    void centredOverTheWindowActiveLast();
    void shownBeforeAnyWindowComesOverTheNext();
    void keptInside_data();
    void keptInside();
};

void TstDefaultPlacement::initTestCase()
{
    VDefaultPlacement::install();
    VDefaultPlacement::install();
}

void TstDefaultPlacement::firstShow_data()
{
    QTest::addColumn<QString>("kind");
    // "" none, "parent", "active" (an active window of its own), "part" (an
    // active small window of the owner's)
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QRect>("ownerGeometry");
    QTest::addColumn<QString>("placed"); // "screen", "owner", "kept"
    const QRect middle(700, 300, 500, 400);
    QTest::newRow("never placed") << "plain"
                                  << "" << middle << "screen";
    QTest::newRow("a tool window never placed") << "tool"
                                                << "" << middle << "screen";
    QTest::newRow("moved to the corner") << "moved"
                                         << "" << middle << "kept";
    QTest::newRow("a pop-up") << "popup"
                              << "" << middle << "kept";
    QTest::newRow("a window over a parent") << "plain"
                                            << "parent" << QRect(100, 100, 500, 400) << "owner";
    QTest::newRow("a tool window over a parent") << "tool"
                                                 << "parent" << QRect(1200, 500, 600, 500) << "owner";
    QTest::newRow("a window over a hidden parent") << "plain"
                                                   << "hidden parent" << QRect(100, 100, 500, 400) << "screen";
    QTest::newRow("opened from the active window") << "tool"
                                                   << "active" << QRect(100, 100, 500, 400) << "owner";
    QTest::newRow("a parent at the screen's corner") << "plain"
                                                     << "parent" << QRect(1700, 950, 300, 200) << "owner";
    QTest::newRow("a placed window over a parent") << "moved"
                                                   << "parent" << QRect(100, 100, 500, 400) << "kept";
    // The search field floating on the lobby's top right is active when a
    // click on it opens the room: the room opens over the lobby.
    QTest::newRow("opened from a small part floating over its window")
        << "plain"
        << "part" << QRect(100, 100, 900, 700) << "owner";
}

// Placed centred on its owner (the parent's window, or the window active when
// it opens), kept inside the owner's screen; without one on its own screen.
void TstDefaultPlacement::firstShow()
{
    QFETCH(QString, kind);
    QFETCH(QString, owner);
    QFETCH(QRect, ownerGeometry);
    QFETCH(QString, placed);
    QWidget ownerWindow;
    ownerWindow.setGeometry(ownerGeometry);
    if (owner == QLatin1String("parent") || owner == QLatin1String("active"))
        QVERIFY(showActive(ownerWindow));
    QWidget part(&ownerWindow, Qt::Tool | Qt::FramelessWindowHint);
    if (owner == QLatin1String("part")) {
        ownerWindow.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ownerWindow));
        part.setGeometry(ownerGeometry.right() - 240, ownerGeometry.top() + 10, 230, 32);
        QVERIFY(showActive(part));
    }
    const bool overParent = owner.endsWith(QLatin1String("parent"));
    const Qt::WindowFlags flags = kind == QLatin1String("tool") ? Qt::WindowFlags(Qt::Tool | Qt::FramelessWindowHint)
        : kind == QLatin1String("popup")                        ? Qt::WindowFlags(Qt::Popup)
                                                                : Qt::WindowFlags(Qt::Window);
    auto window = std::make_unique<QWidget>(overParent ? &ownerWindow : nullptr, flags);
    window->resize(320, 200);
    if (kind == QLatin1String("moved"))
        window->move(0, 0);
    const QPoint before = window->pos();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect area = window->screen()->availableGeometry();
    const QSize size = window->frameGeometry().size();
    if (placed == QLatin1String("kept")) {
        QCOMPARE(window->pos(), before);
        return;
    }
    const QRect around = placed == QLatin1String("owner") ? ownerWindow.frameGeometry() : area;
    const QRect expected = VDefaultPlacement::keptInside(QRect(VDefaultPlacement::centred(size, around), size), area);
    QCOMPARE(window->frameGeometry().topLeft(), expected.topLeft());
    QVERIFY(area.contains(window->frameGeometry()));
}

// A window moved after its first show, hidden and shown again, stays where it
// was moved.
void TstDefaultPlacement::laterShowsKeepThePlace()
{
    QWidget window;
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.move(40, 30);
    window.hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.pos(), QPoint(40, 30));
}

// A window that opens while none is active (the one active last closed)
// opens over the window active before that one.
void TstDefaultPlacement::overTheWindowActiveLast_data()
{
    QTest::addColumn<bool>("activationSettled");
    QTest::newRow("the closed window no longer active") << true;
    // The card closed by its own button still counts as active a moment.
    QTest::newRow("opened as the active window closes") << false;
}

void TstDefaultPlacement::overTheWindowActiveLast()
{
    QFETCH(bool, activationSettled);
    QWidget room;
    room.setGeometry(100, 100, 600, 500);
    QVERIFY(showActive(room));
    QWidget question;
    question.setGeometry(1200, 600, 300, 200);
    QVERIFY(showActive(question));
    question.close();
    if (activationSettled)
        QTRY_VERIFY(!QApplication::activeWindow() || QApplication::activeWindow() == &room);
    QWidget result(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    result.resize(320, 200);
    result.show();
    QVERIFY(QTest::qWaitForWindowExposed(&result));
    QCOMPARE(result.frameGeometry().topLeft(), VDefaultPlacement::centred(QSize(320, 200), room.frameGeometry()));
}

// A window centred by its own code after the active one closed (a card of
// the room closed by its button) goes over the window active before it.
void TstDefaultPlacement::centredOverTheWindowActiveLast()
{
    QWidget room;
    room.setGeometry(100, 100, 600, 500);
    QVERIFY(showActive(room));
    QWidget card;
    card.setGeometry(1200, 600, 300, 200);
    QVERIFY(showActive(card));
    card.close();
    QTRY_VERIFY(QApplication::activeWindow() != &card);
    QWidget payment;
    payment.resize(320, 200);
    centreOverActiveWindow(&payment);
    QCOMPARE(payment.geometry().center(), room.frameGeometry().center());
}

// A window shown while none of the program shows (a push during the login)
// lies over the main window that shows after it, and takes the focus.
void TstDefaultPlacement::shownBeforeAnyWindowComesOverTheNext()
{
    QWidget prompt(nullptr, Qt::FramelessWindowHint);
    prompt.setGeometry(300, 300, 264, 175);
    prompt.show();
    QVERIFY(QTest::qWaitForWindowExposed(&prompt));
    raiseOverTheNextWindow(&prompt);
    QWidget lobby;
    lobby.setGeometry(100, 100, 800, 600);
    lobby.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lobby));
    const QPoint inBoth = prompt.frameGeometry().center();
    QTRY_COMPARE(QApplication::topLevelAt(inBoth), &prompt);
    QTRY_COMPARE(QApplication::activeWindow(), &prompt);
    // Once only: a window shown later goes over it as any other.
    QWidget card;
    card.setGeometry(250, 250, 400, 300);
    QVERIFY(showActive(card));
    QTRY_COMPARE(QApplication::topLevelAt(inBoth), &card);
}

void TstDefaultPlacement::keptInside_data()
{
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QRect>("kept");
    const QRect area(100, 100, 400, 300);
    QTest::newRow("inside") << QRect(150, 150, 100, 100) << QRect(150, 150, 100, 100);
    QTest::newRow("past the right edge") << QRect(450, 150, 100, 100) << QRect(400, 150, 100, 100);
    QTest::newRow("past the bottom right") << QRect(450, 350, 100, 100) << QRect(400, 300, 100, 100);
    QTest::newRow("above and left") << QRect(0, 20, 100, 100) << QRect(100, 100, 100, 100);
    QTest::newRow("exactly the area") << area << area;
    QTest::newRow("wider than the area") << QRect(300, 150, 600, 100) << QRect(100, 150, 600, 100);
}

void TstDefaultPlacement::keptInside()
{
    QFETCH(QRect, rect);
    QFETCH(QRect, kept);
    QCOMPARE(VDefaultPlacement::keptInside(rect, QRect(100, 100, 400, 300)), kept);
}

CV_TEST_MAIN(TstDefaultPlacement)
#include "tst_defaultplacement.moc"
