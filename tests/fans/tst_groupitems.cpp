// The items of group conversations built from message texts alone: the
// level-up card, the welcome row's line and size, the live-members column
// and its bar.
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "StuLiveRoomInfo.h"
#include "VBrotherBlessItem.h"
#include "VCustomItem.h"
#include "VImMsg.h"
#include "VInstanceOwner.h"
#include "vLiveListRoomBtn.h"
#include "VLiveMemerItem.h"
#include "VLiveMemerWidget.h"
#include "VWelcomeWidget.h"

#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

namespace {

// Searches at any depth below the parent and needs both the type and the object name to match,
// otherwise it returns null. The tests use the result without a check, so these names have to
// follow the widgets' object names.
template <class T> T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}

// Puts a plain text item in front of the custom ones, so a reader of notices has to pass over an
// item of another kind before it reaches the first data string.
QSharedPointer<VImMsg> noticeMessage(const QStringList& datas)
{
    auto msg = QSharedPointer<VImMsg>::create();
    msg->setConvId(QStringLiteral("G3001"));
    msg->setConvType(2);
    msg->addTextItem(QStringLiteral("not a notice"));
    for (const QString& data : datas)
        msg->addCustomItem(data, QString(), QString());
    return msg;
}

// Only an empty nickname is replaced, by a name made from the user id: user 3 becomes "主播3". An
// empty room id is kept as it is, which liveColumnShowsRoomsOnly relies on.
StuLiveRoomInfo live(const QString& userId, const QString& roomId, const QString& nickName = QString())
{
    StuLiveRoomInfo info;
    info.userId = userId;
    info.roomId = roomId;
    info.nickName = nickName.isEmpty() ? QStringLiteral("主播") + userId : nickName;
    info.imageKey = userId;
    return info;
}

// The column is never shown in these tests, so isVisible() would be false for every cell.
// isVisibleTo() asks whether the cell would show if the column did, which tells used cells from
// hidden ones.
QStringList shownUsers(const VLiveMemerWidget& column)
{
    QStringList users;
    for (VLiveMemerItem* item : column.items()) {
        if (item->isVisibleTo(&column))
            users.append(item->info().value<StuLiveRoomInfo>().userId);
    }
    return users;
}

// Sends a press without a release, so a test using it passes only when the widget reacts to the
// press itself. The point is in the widget's own coordinates.
void press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mousePress(widget, button, Qt::NoModifier, QPoint(5, 5));
}

} // namespace

// Each widget is built on the stack, found through its object names and checked without a server.
// A slot ending in _data supplies the rows for the slot of the same name, which then runs once per
// row.
class TstGroupItems : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void blessCard_data();
    void blessCard();
    void blessCardLayout();

    void welcomeLine_data();
    void welcomeLine();
    void welcomeBubbleLayout_data();
    void welcomeBubbleLayout();

    void liveColumnShowsRoomsOnly();
    void liveColumnReusesCells();
    void liveCellKeepsSameUser();
    void liveCellClickPassesRoom();
    void liveBarToggles();
};

// Runs after every data row as well as after every plain test. Windows are closed before the
// instances are reset, so they go while those instances are still in place.
void TstGroupItems::cleanup()
{
    closeShownWindows();
    VInstanceOwner::resetAll();
}

// The columns before, level and groupId are the expected signal arguments; the two lists hold
// parts the label must and must not contain. A field that is missing or unreadable is expected as
// 0 or as an empty string.
void TstGroupItems::blessCard_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("groupId");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("level");
    QTest::addColumn<QStringList>("inText");
    QTest::addColumn<QStringList>("notInText");
    QTest::newRow("rise") << R"({"level":4,"beforeLevel":3,"groupId":"B4001","groupName":"演示兄弟团"})"
                          << "B4001" << 3 << 4 << QStringList { "兄弟管家：恭喜", "演示兄弟团", "LV3", "升级到", "LV4" }
                          << QStringList();
    QTest::newRow("malformed") << "24#{oops"
                               << "" << 0 << 0 << QStringList { "LV0" } << QStringList();
    // Levels sent as strings are not converted: "4" and "3" both count as 0, so the card says LV0.
    QTest::newRow("numbers as text") << R"({"level":"4","beforeLevel":"3","groupName":7})"
                                     << "" << 0 << 0 << QStringList { "LV0" } << QStringList();
    // The label shows rich text, so an unescaped name would be drawn as a picture instead of being
    // read as a name.
    QTest::newRow("markup in the name")
        << R"({"level":2,"beforeLevel":1,"groupName":"<img src=':/BroGroup/BroGroup/brogrouper.png'>"})"
        << "" << 1 << 2 << QStringList { "&lt;img src=" } << QStringList { "<img" };
}

void TstGroupItems::blessCard()
{
    QFETCH(QString, json);
    QFETCH(QString, groupId);
    QFETCH(int, before);
    QFETCH(int, level);
    QFETCH(QStringList, inText);
    QFETCH(QStringList, notInText);
    VBrotherBlessItem card(json);
    const QString text = child<QLabel>(&card, "label_welcome")->text();
    QVERIFY(text.startsWith(QStringLiteral("<p style = 'line-height:20px'>")));
    for (const QString& part : inText)
        QVERIFY2(text.contains(part), qPrintable(part));
    for (const QString& part : notInText)
        QVERIFY2(!text.contains(part), qPrintable(part));
    // The spy must exist before the click, because it records only later emissions. The click
    // emits within the call, so the count can be compared without waiting.
    QSignalSpy ups(&card, &VBrotherBlessItem::sigBroGroupUp);
    child<QPushButton>(&card, "pushButton")->click();
    QCOMPARE(ups.size(), 1);
    QCOMPARE(ups.at(0).at(0).toString(), groupId);
    QCOMPARE(ups.at(0).at(1).toInt(), before);
    QCOMPARE(ups.at(0).at(2).toInt(), level);
}

// The fixed words alone are wider than 226, so the card is always 276 wide and
// grows by 20 px steps with its name; the button stays 25 px in from the
// label's right edge and 18 px above its bottom.
void TstGroupItems::blessCardLayout()
{
    // Starting from 0 lets the first card pass; after that each longer name must give a strictly
    // taller card, so equal heights for 40 and 120 characters would fail.
    int lastHeight = 0;
    for (int length : { 1, 40, 120 }) {
        VBrotherBlessItem card(
            QStringLiteral(R"({"level":5,"beforeLevel":4,"groupName":"%1"})").arg(QString(length, QChar(0x5144))));
        auto* label = child<QLabel>(&card, "label_welcome");
        auto* button = child<QPushButton>(&card, "pushButton");
        QCOMPARE(button->size(), QSize(108, 21));
        QCOMPARE(card.size(), label->size());
        // QRect::right() is x + width - 1, hence the added 1. In a 276 wide label the 108 wide
        // button starts at 143, right() gives 250, and 251 equals 276 - 25.
        QCOMPARE(button->geometry().right() + 1, label->width() - 25);
        QCOMPARE(button->geometry().bottom() + 1, label->height() - 18);
        QCOMPARE(label->width(), 276);
        QVERIFY(label->height() >= 90);
        // Allowed heights are 90, 110, 130 and so on: 70 plus whole steps of 20, with at least one
        // step because of the check above.
        QCOMPARE((label->height() - 70) % 20, 0);
        QVERIFY2(label->height() > lastHeight, qPrintable(QString::number(length)));
        lastHeight = label->height();
    }
}

// A row feeds the line either through text, the JSON given to the constructor, or through datas,
// the custom items of the message. An empty inOrder list means that no line may be built at all.
void TstGroupItems::welcomeLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("datas");
    QTest::addColumn<QStringList>("inOrder");
    QTest::addColumn<QString>("welcomes");
    // With an inviter the line names B first and A second, and the welcome addresses the inviter.
    // When the inviter's name is empty, as in the next row, the welcome goes to the one who
    // joined.
    QTest::newRow("invited") << R"({"nickName":"A","inviteNickName":"B"})" << QStringList()
                             << QStringList { "#FF0200 ; font-size:12px; font-weight:bold'>B </font>", " 通过 ",
                                              "#FF0200; font-size:12px; font-weight:bold'>A</font>",
                                              "邀请加入了兄弟团" }
                             << "@B ";
    QTest::newRow("joined") << R"({"nickName":"A","inviteNickName":""})" << QStringList()
                            << QStringList { ">A </font>", "加入了兄弟团" } << "@A ";
    QTest::newRow("not JSON") << "26#x" << QStringList() << QStringList { "> </font>", "加入了兄弟团" } << "@ ";
    // Escaping belongs to the label alone. The welcome text keeps the name's characters unchanged.
    QTest::newRow("name with markup") << R"({"nickName":"<img src=\"file:///etc/x.png\">"})" << QStringList()
                                      << QStringList { "&lt;img src=&quot;file:///etc/x.png&quot;&gt; </font>" }
                                      << "@<img src=\"file:///etc/x.png\"> ";
    // The data splits into 6, x and a comma list. Counting from 0, entry 1 of that list (b) is the
    // name in the line and entry 3 (d) is the one welcomed.
    QTest::newRow("system notice") << "" << QStringList { "6#x#a,b,c,d,e,f" }
                                   << QStringList { "rgb(174,174,174);font-size:12px; font-weight:bold'>b</font>" }
                                   << "@d ";
    QTest::newRow("bars split too") << "" << QStringList { "6|x|a,<b>,c,d,e,f" } << QStringList { ">&lt;b&gt;</font>" }
                                    << "@d ";
    // The empty middle part must be kept when splitting; dropping it would move the comma list
    // from the third place to the second.
    QTest::newRow("empty field counts") << "" << QStringList { "6##a,b,c,d,e,f" } << QStringList { ">b</font>" }
                                        << "@d ";
    QTest::newRow("later notice replaces")
        << "" << QStringList { "6#x#a,b,c,d,e,f", "7#x#y", "6#x#1,2,3,4,5,6" } << QStringList { ">2</font>" } << "@4 ";
    QTest::newRow("short notice") << "" << QStringList { "6#x#a,b,c" } << QStringList() << "";
    // The first element has only two parts. It is not skipped: reading stops there, so the
    // complete notice behind it has no effect.
    QTest::newRow("short element ends the walk")
        << "" << QStringList { "6#x", "6#x#a,b,c,d,e,f" } << QStringList() << "";
}

void TstGroupItems::welcomeLine()
{
    QFETCH(QString, text);
    QFETCH(QStringList, datas);
    QFETCH(QStringList, inOrder);
    QFETCH(QString, welcomes);
    VWelcomeWidget row(noticeMessage(datas), text);
    const QString line = child<QLabel>(&row, "label_welcome")->text();
    // Each search begins where the last match ended, so the parts must appear in the listed order
    // and without overlap; finding them somewhere in the line is not enough.
    int at = 0;
    for (const QString& part : inOrder) {
        const int found = line.indexOf(part, at);
        QVERIFY2(found >= 0, qPrintable(part + QStringLiteral(" in ") + line));
        at = found + part.size();
    }
    QCOMPARE(row.welcomeText(), welcomes);
    // Without a line the bubble is not fitted to its text. Row and label then keep different
    // sizes, whereas welcomeBubbleLayout expects them to be equal.
    if (inOrder.isEmpty()) {
        QVERIFY(line.isEmpty());
        QCOMPARE(row.size(), QSize(276, 154));
        QCOMPARE(child<QLabel>(&row, "label_welcome")->size(), QSize(281, 121));
    }
}

void TstGroupItems::welcomeBubbleLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("wide");
    QTest::newRow("short") << "A" << false;
    QTest::newRow("long") << QString(30, QChar(0x5144)) << true;
    QTest::newRow("longer") << QString(90, QChar(0x5144)) << true;
}

// The button sits 12 px in from the bubble's right edge and 10 px up from its
// bottom; a wide bubble is 276 wide and grows by 20 px steps from 44.
void TstGroupItems::welcomeBubbleLayout()
{
    QFETCH(QString, name);
    QFETCH(bool, wide);
    // The message has no items, so the line can come only from the JSON text.
    VWelcomeWidget row(QSharedPointer<VImMsg>::create(), QStringLiteral(R"({"nickName":"%1"})").arg(name));
    auto* label = child<QLabel>(&row, "label_welcome");
    auto* button = child<QPushButton>(&row, "pushButton");
    QCOMPARE(button->size(), QSize(53, 18));
    QCOMPARE(row.size(), label->size());
    // For a wide bubble x is 276 - 12 - 53 = 211; for a one-line bubble, 44 high, y is 44 - 10 -
    // 18 = 16.
    QCOMPARE(button->x(), label->width() - 12 - 53);
    QCOMPARE(button->y(), label->height() - 10 - 18);
    if (wide) {
        QCOMPARE(label->width(), 276);
        QVERIFY(label->height() >= 64);
        QCOMPARE((label->height() - 44) % 20, 0);
    } else {
        QVERIFY(label->width() <= 276);
        QCOMPARE(label->height(), 44);
    }
}

void TstGroupItems::liveColumnShowsRoomsOnly()
{
    VLiveMemerWidget column;
    column.setMembers({ live("1", "R1"), live("2", ""), live("3", "R3") });
    QCOMPARE(shownUsers(column), (QStringList { "1", "3" }));
}

// Five cells are made by the first list. Two members then use the first two and hide the other
// three, and four members bring hidden ones back. Comparing the pointers proves that no cell was
// replaced.
void TstGroupItems::liveColumnReusesCells()
{
    VLiveMemerWidget column;
    column.setMembers({ live("1", "R1"), live("2", "R2"), live("3", "R3"), live("4", "R4"), live("5", "R5") });
    const QVector<VLiveMemerItem*> made = column.items();
    column.setMembers({ live("6", "R6"), live("7", "R7") });
    QCOMPARE(shownUsers(column), (QStringList { "6", "7" }));
    QCOMPARE(column.items().size(), 5);
    column.setMembers({ live("1", "R1"), live("2", "R2"), live("3", "R3"), live("8", "R8") });
    QCOMPARE(column.items(), made);
    QCOMPARE(shownUsers(column), (QStringList { "1", "2", "3", "8" }));
    // The cells stand above the spacer, in list order.
    auto* layout = child<QWidget>(&column, "scrollAreaWidgetContents")->layout();
    // Five cells and the spacer make six entries. The fifth cell is hidden at this point but still
    // counts in the layout.
    QCOMPARE(layout->count(), 6);
    QVERIFY(layout->itemAt(5)->spacerItem());
    QCOMPARE(layout->itemAt(0)->widget(), made.first());
}

void TstGroupItems::liveCellKeepsSameUser()
{
    VLiveMemerItem cell(QVariant::fromValue(live("1", "R1", QStringLiteral("甲"))));
    auto* name = child<QLabel>(&cell, "label");
    QCOMPARE(name->text(), QStringLiteral("甲"));
    // The user id alone decides whether the cell is refreshed: with user 1 again, a new room and a
    // new nickname leave the label as it was.
    cell.updateInfo(QVariant::fromValue(live("1", "R9", QStringLiteral("乙"))), true);
    QCOMPARE(name->text(), QStringLiteral("甲"));
    // Another user is taken over, and a name too wide for the label is cut to at most 90 px,
    // ending in an ellipsis.
    cell.updateInfo(QVariant::fromValue(live("2", "R2", QString(60, QChar('W')))), true);
    QVERIFY(name->text().endsWith(QChar(0x2026)));
    QVERIFY(name->fontMetrics().horizontalAdvance(name->text()) <= 90);
    // A variant of another type converts to an empty record, so the old name must vanish instead
    // of staying in the cell.
    cell.updateInfo(QVariant(42), false);
    QCOMPARE(name->text(), QString());
}

// A cell's click reaches the column's own signal with the room id of that cell, here R2 for the
// second one. The right button counts as well as the left.
void TstGroupItems::liveCellClickPassesRoom()
{
    VLiveMemerWidget column;
    column.setMembers({ live("1", "R1"), live("2", "R2") });
    QSignalSpy fromColumn(&column, &VLiveMemerWidget::sigClicked);
    VLiveMemerItem* second = column.items().at(1);
    QSignalSpy fromCell(second, &VLiveMemerItem::sigClicked);
    press(second, Qt::RightButton);
    QCOMPARE(fromCell.size(), 1);
    QCOMPARE(fromColumn.size(), 1);
    QCOMPARE(fromColumn.at(0).at(0).toString(), QStringLiteral("R2"));
    // A press landing on a widget inside the cell has to count as a press on the cell.
    press(child<QWidget>(second, "widget"));
    QCOMPARE(fromColumn.size(), 2);
}

// The bar starts unchecked, so two clicks report true and then false. Setting the state from code
// changes it without a signal.
void TstGroupItems::liveBarToggles()
{
    vLiveListRoomBtn bar;
    auto* button = child<QPushButton>(&bar, "pushButton");
    QSignalSpy clicks(&bar, &vLiveListRoomBtn::sigClicked);
    bar.setInfo(QStringLiteral("2个成员正在直播"), true);
    QCOMPARE(child<QLabel>(&bar, "label_txt")->text(), QStringLiteral("2个成员正在直播"));
    button->click();
    button->click();
    QCOMPARE(clicks.size(), 2);
    QCOMPARE(clicks.at(0).at(0).toBool(), true);
    QCOMPARE(clicks.at(1).at(0).toBool(), false);
    bar.setChecked(true);
    QVERIFY(bar.isChecked());
    QCOMPARE(clicks.size(), 2);
    // With false as the second argument a click neither emits nor flips the state, which stays
    // checked from the call above.
    bar.setInfo(QStringLiteral("0个成员正在直播"), false);
    QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(clicks.size(), 2);
    QVERIFY(bar.isChecked());
}

// The class with Q_OBJECT is declared in this source and not in a header, so its moc output has to
// be included below.
CV_TEST_MAIN(TstGroupItems)
#include "tst_groupitems.moc"
