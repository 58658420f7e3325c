// The contact groups' parts without a server: the group header, the
// confirmation dialog's parameter and a box's empty state as its list
// fills and empties.
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "ImLiveDouble.h"
#include "IMToolBox.h"
#include "vIMToolBoxChild.h"
#include "vIMToolBoxNoStyle.h"
#include "VInstanceOwner.h"
#include "VListView.h"
#include "VOperationWarnWidget.h"
#include "vUserListModel.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Drives the widgets with synthetic mouse clicks and checks the signals, style sheets and
// visibility that follow. Each _data slot fills a table that the slot of the same name reads by
// column name, so names and types must agree in both. Qt Test runs init before and cleanup after
// every row, which gives each row a new ImLiveDouble. The widgets are locals of the test slots, so
// they are gone before cleanup runs.
class TstContactWidgets : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void headerClicks_data();
    void headerClicks();
    void headerRedPointKeepsTitle();
    void confirmationParameter_data();
    void confirmationParameter();
    void emptyState_data();
    void emptyState();

private:
    std::unique_ptr<ImLiveDouble> m_live;
};

void TstContactWidgets::init()
{
    m_live = std::make_unique<ImLiveDouble>();
}

void TstContactWidgets::cleanup()
{
    // Teardown runs opposite to setup: the double goes last, so it still exists while windows
    // close and the owned instances are reset.
    closeShownWindows();
    VInstanceOwner::resetAll();
    m_live.reset();
}

void TstContactWidgets::headerClicks_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("clickeds");
    QTest::addColumn<int>("type");
    // Index -1 means setType is not called, so this title is the one the header starts with.
    QTest::newRow("untyped") << -1 << QStringLiteral("好友") << 0 << 0;
    // Index 2 is reported as group value 3, the type emptyState uses for close friends.
    QTest::newRow("index 2: close friends") << 2 << QStringLiteral("亲密好友") << 1 << 3;
    QTest::newRow("index 7 keeps no group") << 7 << QString() << 1 << 0;
}

// An untyped header reports sigMouseClicked, a typed one its group; the
// right button reports nothing.
void TstContactWidgets::headerClicks()
{
    QFETCH(int, index);
    QFETCH(QString, title);
    QFETCH(int, clickeds);
    QFETCH(int, type);
    vIMToolBoxChild header;
    QCOMPARE(header.windowTitle(), QStringLiteral("Form"));
    if (index >= 0)
        header.setType(index);
    QCOMPARE(header.titleLabel()->text(), title);
    if (index >= 0) {
        QVERIFY(header.titleLabel()->styleSheet().contains(QStringLiteral("rgba(14, 242, 209, 1)")));
        // A typed header is a floating one: its row's sheet is the opaque background alone.
        QCOMPARE(header.styleSheet(), QStringLiteral("#IMToolBoxChild{background-color: rgba(46, 54, 68, 1);}"));
    }
    // The spies are attached after setType, so they count only what the clicks emit.
    QSignalSpy clicked(&header, &vIMToolBoxChild::sigMouseClicked);
    QSignalSpy typed(&header, &vIMToolBoxChild::sigMouseClickeds);
    QTest::mouseClick(&header, Qt::RightButton);
    QCOMPARE(clicked.size() + typed.size(), 0);
    QTest::mouseClick(&header, Qt::LeftButton);
    QCOMPARE(typed.size(), clickeds);
    // Exactly one of the two signals may fire: a typed row expects 1 - 1 = 0 here, the untyped row
    // 1 - 0 = 1.
    QCOMPARE(clicked.size(), 1 - clickeds);
    if (clickeds)
        QCOMPARE(int(typed.first().first().value<E_ChatGroupType>()), type);
}

void TstContactWidgets::headerRedPointKeepsTitle()
{
    vIMToolBoxChild header;
    // The title's position means something only once the layout has run, hence the size, show and
    // wait before it is read.
    header.resize(260, 36);
    header.show();
    QVERIFY(QTest::qWaitForWindowExposed(&header));
    const QPoint before = header.titleLabel()->pos();
    header.setRedPoint(true);
    QVERIFY(header.redPoint()->styleSheet().contains(QStringLiteral("rgba(255, 52, 52, 1)")));
    header.setRedPoint(false);
    // Off is the same red with alpha 0. A widget hidden in a Qt layout normally gives up its
    // space, which would shift the title.
    QVERIFY(header.redPoint()->styleSheet().contains(QStringLiteral("rgba(255, 52, 52, 0)")));
    QCOMPARE(header.titleLabel()->pos(), before);
}

void TstContactWidgets::confirmationParameter_data()
{
    QTest::addColumn<QString>("parameter");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("plain");
    QTest::addColumn<int>("withParameter");
    QTest::newRow("确定 without a parameter") << QString() << QStringLiteral("pushButton_sure") << 1 << 0;
    QTest::newRow("确定 with a parameter") << QStringLiteral("10002") << QStringLiteral("pushButton_sure") << 0 << 1;
    // The cancel and close rows carry a parameter too, so their two zeros come from the button
    // pressed.
    QTest::newRow("取消") << QStringLiteral("10002") << QStringLiteral("pushButton_cancel") << 0 << 0;
    QTest::newRow("close button") << QStringLiteral("10002") << QStringLiteral("pushButton_close") << 0 << 0;
}

void TstContactWidgets::confirmationParameter()
{
    QFETCH(QString, parameter);
    QFETCH(QString, button);
    QFETCH(int, plain);
    QFETCH(int, withParameter);
    VOperationWarnWidget dialog;
    dialog.setParameter(parameter);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy sure(&dialog, &VOperationWarnWidget::sigToSureOperation);
    QSignalSpy sureFor(&dialog, &VOperationWarnWidget::sigToSureOperationByParameter);
    // The table holds object names; if a button is renamed in the dialog, findChild returns null
    // here.
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(sure.size(), plain);
    QCOMPARE(sureFor.size(), withParameter);
    if (withParameter)
        QCOMPARE(sureFor.first().first().toString(), parameter);
    // Whichever button closes the dialog, the parameter must stay readable afterwards.
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.parameter(), parameter);
}

void TstContactWidgets::emptyState_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::newRow("friends") << 2 << QStringLiteral("你都不主动，怎么会有故事") << QStringLiteral("ic_qst_06.png");
    QTest::newRow("close friends") << 3 << QStringLiteral("暂无亲密好友\n多跟主播互动互动吧")
                                   << QStringLiteral("ic_qst_07.png");
}

// An open empty group shows its empty state; its first entry shows the list
// of 56 px, its last one gone the empty state again; a second click hides it.
void TstContactWidgets::emptyState()
{
    QFETCH(int, type);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    // Declared before the box and so destroyed after it; the double stores only their addresses.
    vUserListModel models[4];
    for (int i = 0; i < 4; ++i)
        m_live->contactLists[i] = &models[i];
    // Types count from 1 and the array from 0: type 3 uses models[2].
    vUserListModel& model = models[type - 1];
    IMToolBox box;
    box.setType(type);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // An empty model alone shows nothing; the group must first be opened.
    QVERIFY(box.emptyState().isHidden());
    QTest::mouseClick(&box.header(), Qt::LeftButton);
    QVERIFY(!box.emptyState().isHidden());
    QCOMPARE(box.emptyState().textLabel()->text(), text);
    QCOMPARE(box.emptyState().windowTitle(), QStringLiteral("Form"));
    QVERIFY(box.emptyState().imageLabel()->styleSheet().contains(QStringLiteral("url(:/messageIcon/") + picture + ")"));

    // No event loop turn follows, so the box must switch views within addUser itself, and likewise
    // within removeUser.
    model.addUser(QStringLiteral("10002"));
    QVERIFY(box.emptyState().isHidden());
    QVERIFY(!box.listView()->isHidden());
    QCOMPARE(box.listView()->height(), 56);
    model.removeUser(QStringLiteral("10002"));
    QVERIFY(box.listView()->isHidden());
    QVERIFY(!box.emptyState().isHidden());

    QTest::mouseClick(&box.header(), Qt::LeftButton);
    QVERIFY(box.emptyState().isHidden());
    QVERIFY(!box.isExpanded());
}

// The Q_OBJECT class is declared in a source file, so moc's output must be included below it.
CV_TEST_MAIN(TstContactWidgets)
#include "tst_contactwidgets.moc"
