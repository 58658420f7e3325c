/*
 * Checks small mic widgets and the shared multi-anchor manager directly, with no server or login.
 * The grade tests build a temporary image folder, set a level on a button, and read back the
 * chosen icon path and the signals sent through the shared signals object. The other tests set
 * state on a manager or widget and read it back. Data functions supply the rows for the tests of
 * the same name, and cleanup resets shared instances between runs.
 */
#include "CvTestMain.h"
#include "VConnMicUserAvatars.h"
#include "VideoRender.h"
#include "VInstanceOwner.h"
#include "vLiveGradeButton.h"
#include "vMultiAnchorMgr.h"
#include "vSignalsMgr.h"
#include "VUserMicListWidget.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class TstMicShells : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void gradeIconAndFlash_data();
    void gradeIconAndFlash();
    void gradeWithoutIconFile();
    void idleStates_data();
    void idleStates();
    void seatViewsKeepTheirSeats();
    void findUserEditOverListTop();
    void avatarsClear();
};

// Qt Test calls this after each test function and also after each data row, so one row's reset
// comes before the next row starts.
void TstMicShells::cleanup()
{
    VInstanceOwner::resetAll();
}

void TstMicShells::gradeIconAndFlash_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("flashShown");
    QTest::newRow("low") << 3 << QStringLiteral("3.png") << true;
    QTest::newRow("nine") << 9 << QStringLiteral("9.png") << true;
    // Ten is the boundary: 9 still shows the flash, while 10 closes it. Level 15 has no icon of
    // its own and falls back to 10.png.
    QTest::newRow("ten") << 10 << QStringLiteral("10.png") << false;
    QTest::newRow("capped") << 15 << QStringLiteral("10.png") << false;
}

void TstMicShells::gradeIconAndFlash()
{
    QFETCH(int, level);
    QFETCH(QString, icon);
    QFETCH(bool, flashShown);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.path() + QStringLiteral("/levels/liveLevel/44px");
    QVERIFY(QDir().mkpath(folder));
    for (const QString& name : { QStringLiteral("3.png"), QStringLiteral("9.png"), QStringLiteral("10.png") }) {
        QFile file(folder + QLatin1Char('/') + name);
        // Opening for writing creates an empty file, which is enough here because only the
        // resulting path is compared.
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // Both spies must exist before setGrade, since a spy records only signals emitted after its
    // construction.
    QSignalSpy shown(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowRoomTopFlash);
    QSignalSpy closed(vSignalsMgr::getInstance(), &vSignalsMgr::sigCloseRoomTopFlash);
    vLiveGradeButton button;
    button.setImageRoot(root.path());
    button.setGrade(level);
    QCOMPARE(button.iconPath(), folder + QLatin1Char('/') + icon);
    QCOMPARE(shown.count(), flashShown ? 1 : 0);
    QCOMPARE(closed.count(), flashShown ? 0 : 1);
}

void TstMicShells::gradeWithoutIconFile()
{
    QTemporaryDir root;
    QSignalSpy shown(vSignalsMgr::getInstance(), &vSignalsMgr::sigShowRoomTopFlash);
    vLiveGradeButton button;
    button.setImageRoot(root.path());
    button.setGrade(4);
    QVERIFY(button.iconPath().isEmpty());
    // Level 4 is in the range that otherwise shows the flash, so a count of 0 comes from the
    // missing icon.
    QCOMPARE(shown.count(), 0);
}

void TstMicShells::idleStates_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("idle");
    QTest::newRow("none") << 0 << true;
    QTest::newRow("inviting") << 1 << false;
    QTest::newRow("linked") << 3 << false;
    QTest::newRow("ended") << 4 << true;
}

void TstMicShells::idleStates()
{
    QFETCH(int, state);
    QFETCH(bool, idle);
    vMultiAnchorMgr::instance()->setState(state);
    QCOMPARE(vMultiAnchorMgr::instance()->isIdle(), idle);
}

// A view deleted since reads as null; the others keep their seat numbers.
void TstMicShells::seatViewsKeepTheirSeats()
{
    VideoRender first;
    auto second = std::make_unique<VideoRender>();
    VideoRender third;
    vMultiAnchorMgr::instance()->setSeatViews({ &first, second.get(), &third });
    // Destroyed only after the manager received its pointer, so the middle seat must read back as
    // null and the list must still hold three entries.
    second.reset();
    const QVector<VideoRender*> expected { &first, nullptr, &third };
    QCOMPARE(vMultiAnchorMgr::instance()->seatViews(), expected);
}

void TstMicShells::findUserEditOverListTop()
{
    VUserMicListWidget list;
    list.resize(260, 300);
    list.show();
    auto* frame = list.findChild<QLineEdit*>(QStringLiteral("lineEdit_finduser"));
    QVERIFY(frame);
    list.placeFindUserEdit();
    // The floating edit covers the frame edit but its 10 px ends, in screen coordinates.
    QLineEdit* edit = list.findUserEdit();
    QVERIFY(edit->isWindow());
    // A frame 200 px wide gives an edit 180 px wide, starting 10 px in.
    QCOMPARE(edit->size(), QSize(frame->width() - 20, frame->height()));
    QCOMPARE(edit->pos(), frame->mapToGlobal(QPoint(10, 0)));
    QVERIFY(!edit->isVisible());
    QCOMPARE(edit->placeholderText(), QStringLiteral("请输入主播ID或昵称"));
    QVERIFY(frame->placeholderText().isEmpty() && frame->isReadOnly());
}

void TstMicShells::avatarsClear()
{
    VConnMicUserAvatars avatars;
    avatars.setMicUser(QStringLiteral("20001"), QString());
    avatars.setHostUser(QStringLiteral("10001"), QString());
    QCOMPARE(avatars.micUserId(), QStringLiteral("20001"));
    QCOMPARE(avatars.hostUserId(), QStringLiteral("10001"));
    avatars.clear();
    QVERIFY(avatars.micUserId().isEmpty());
    QVERIFY(avatars.hostUserId().isEmpty());
}

CV_TEST_MAIN(TstMicShells)
#include "tst_micshells.moc"
