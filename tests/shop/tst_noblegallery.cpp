// The nobility privilege gallery, its tiles and preview, and the info panel:
// order and visibility per level, the tile texts, the preview panel sized by
// the picture from the local server, and the info panel's title-strip drag.
#include "CvResources.h"
#include "CvTestMain.h"
#include "LoginChainFixture.h"
#include "NoblePreview.h"
#include "UiDemo.h"
#include "vGlobalWidgetManager.h"
#include "VInstanceOwner.h"
#include "vNobleImageItem.h"
#include "vNobleImageWidget.h"
#include "vNobleInfoWidge.h"
#include "vNobleMainWidget.h"
#include "vNoblePrivilegeMgr.h"

#include <QGridLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kWaitMs = 30000;

// Builds one table row. nobleIds and nobleValues are comma-separated lists matched by position:
// with "1,2,3,100,200" and "铜,银,金,归,神", level 2 gets 银. The value list may be shorter or empty.
QJsonObject privilege(int id, const QString& name, const QString& desc, const QString& ids, const QString& values)
{
    return { { "id", id },
             { "privilegeName", name },
             { "privilegeDesc", desc },
             { "iconKey", QStringLiteral("p%1").arg(id) },
             { "greyIconKey", QStringLiteral("g%1").arg(id) },
             { "imageType", 1 },
             { "nobleIds", ids },
             { "nobleValues", values },
             { "remark", "" } };
}

// The tiles in grid order (row by row), visible ones only.
QList<int> gridOrder(vNobleImageWidget* page)
{
    auto* grid = page->findChild<QGridLayout*>(QStringLiteral("gridLayout"));
    // Layout items come in the order they were added, which need not be the order on screen.
    // Keying by row * 6 + column sorts them in reading order, since a row has six places: row 1,
    // column 0 becomes 6, right after row 0, column 5.
    QMap<int, int> byPlace;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(i, &row, &column, &rows, &columns);
        // Spacers and nested layouts have no widget, and the cast then gives null, so they are
        // skipped.
        auto* tile = qobject_cast<vNobleImageItem*>(grid->itemAt(i)->widget());
        // Tests the tile's own hidden flag, which works before the page itself has been shown.
        if (tile && !tile->isHidden())
            byPlace.insert(row * 6 + column, tile->getPrivilegeId());
    }
    return byPlace.values();
}

// Searches hidden tiles as well, and gives null when the id has none.
vNobleImageItem* tileOf(vNobleImageWidget* page, int id)
{
    for (vNobleImageItem* tile : page->findChildren<vNobleImageItem*>()) {
        if (tile->getPrivilegeId() == id)
            return tile;
    }
    return nullptr;
}

} // namespace

// Covers three widgets that mostly need no server: the gallery page with its tiles, the preview
// and the info panel. The gallery tests read a small privilege table written by loadPrivileges()
// instead of the shipped one, so their expected orders and texts can be derived from its rows.
class TstNobleGallery : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void orderAndVisibility_data();
    void orderAndVisibility();
    void tileTexts_data();
    void tileTexts();
    void previewTilesOpenThePreview();
    void previewSizedByPicture();
    void infoDrag_data();
    void infoDrag();
    void infoCloseSignals();

private:
    void loadPrivileges();

    // Lives as long as the test object and is removed with it; each load overwrites the same file.
    QTemporaryDir m_dir;
};

void TstNobleGallery::initTestCase()
{
    cv::resourcesAnchor();
    QVERIFY(m_dir.isValid());
}

void TstNobleGallery::cleanup()
{
    // Also resets the privilege manager, so every test that needs the table has to load it itself.
    VInstanceOwner::resetAll();
}

// Goes through a real file, so the manager's own reading code is used. A failed check here leaves
// only this helper, and the test goes on with whatever was loaded.
void TstNobleGallery::loadPrivileges()
{
    // The rows differ on purpose: 8 repeats its placeholder, 9 has six ids but two values, 14 and
    // 30 belong to level 100 alone, and 22 to level 200 alone.
    const QJsonArray rows {
        privilege(1, "专属勋章", "佩戴{0}勋章", "1,2,3,100,200", "铜,银,金,归,神"),
        privilege(5, "防踢", "不会被踢出", "3,4,5,6,200", ""),
        privilege(8, "专属客服", "{0}小时客服{0}", "2,3,100", "8,16"),
        privilege(9, "开通返利", "返还{0}", "1,2,3,4,5,6", "9,18"),
        privilege(14, "贵族礼物标记", "可赠送", "100", ""),
        privilege(22, "神之座驾", "神级专属", "200", ""),
        privilege(30, "尊享", "回归专享", "100", ""),
    };
    const QJsonObject table { { "type", 19 }, { "name", "NoblePrivilege" }, { "version", 1 }, { "rows", rows } };
    const QString path = m_dir.filePath(QStringLiteral("NoblePrivilege.json"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(table).toJson());
    // Closing flushes the buffered text, which the loader needs because it opens the file by its
    // path.
    file.close();
    QVERIFY(vNoblePrivilegeMgr::getInstance()->loadListTable(path));
}

// The owned column counts the rows whose nobleIds contain the level: for 3 these are 1, 5, 8 and
// 9; for 200 they are 1, 5 and 22. Privileges that are not owned still keep their tile, so each
// order has six entries.
void TstNobleGallery::orderAndVisibility_data()
{
    QTest::addColumn<QString>("level");
    QTest::addColumn<QList<int>>("order");
    QTest::addColumn<int>("owned");
    QTest::newRow("level 3") << "3" << QList<int> { 1, 5, 8, 9, 14, 30 } << 4;
    // Level 100's own privileges first, in table order.
    QTest::newRow("level 100") << "100" << QList<int> { 1, 8, 14, 30, 5, 9 } << 4;
    // 22 only on the god page, 8 never there.
    QTest::newRow("god 200") << "200" << QList<int> { 1, 5, 9, 14, 22, 30 } << 3;
    QTest::newRow("a level without privileges") << "90" << QList<int> { 1, 5, 8, 9, 14, 30 } << 0;
}

void TstNobleGallery::orderAndVisibility()
{
    QFETCH(QString, level);
    QFETCH(QList<int>, order);
    QFETCH(int, owned);
    loadPrivileges();
    vNobleImageWidget page;
    // The tiles are made from the loaded table, so the load comes first and the level is set after
    // them.
    page.initItems();
    QCOMPARE(page.setNobleLevel(level), owned);
    QCOMPARE(gridOrder(&page), order);
    UiDemo::save(&page, QStringLiteral("noblegallery-%1").arg(level));
    // Tiles of a fixed height only: a full row spans the page.
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // Index 5 is the sixth tile, the last place in the first row. QRect::right() is x + width - 1,
    // so it equals the page's width minus one when the row fills the page.
    vNobleImageItem* last = tileOf(&page, order.at(5));
    QTRY_COMPARE(last->geometry().right(), page.width() - 1);
    QCOMPARE(last->height(), 110);
    // Back to an ordinary level: 22 hides again, 8 shows.
    page.setNobleLevel(QStringLiteral("3"));
    QCOMPARE(gridOrder(&page), (QList<int> { 1, 5, 8, 9, 14, 30 }));
}

// markX follows the length of the name shown: 82 for two characters, 92 for four and 99 for five.
// Six characters give 97, less than five do.
void TstNobleGallery::tileTexts_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<int>("markX");
    QTest::newRow("value of the level") << 1 << "2"
                                        << "专属勋章"
                                        << "佩戴银勋章" << 92;
    // Level 5 is not among the ids of privilege 1, so there is no value to insert and the
    // placeholder stays as written.
    QTest::newRow("level not listed") << 1 << "5"
                                      << "专属勋章"
                                      << "佩戴{0}勋章" << 92;
    QTest::newRow("every placeholder") << 8 << "3"
                                       << "专属客服"
                                       << "16小时客服16" << 92;
    // Level 3 is the third id, but there are just two values, so the placeholder stays here too.
    QTest::newRow("values shorter than ids") << 9 << "3"
                                             << "开通返利"
                                             << "返还{0}" << 92;
    // On level 100 both texts of privilege 1 are fixed ones that replace the table's, although the
    // table has a value for that level. The longer name also moves the mark.
    QTest::newRow("returning user 1") << 1 << "100"
                                      << "归旅者专属"
                                      << "回归用户标记" << 99;
    QTest::newRow("returning user 8") << 8 << "100"
                                      << "专属客服"
                                      << "不能续费也无返利" << 92;
    QTest::newRow("two characters") << 5 << "3"
                                    << "防踢"
                                    << "不会被踢出" << 82;
    QTest::newRow("six characters keep the mark") << 14 << "3"
                                                  << "贵族礼物标记"
                                                  << "可赠送" << 97;
}

void TstNobleGallery::tileTexts()
{
    QFETCH(int, id);
    QFETCH(QString, level);
    QFETCH(QString, name);
    QFETCH(QString, desc);
    QFETCH(int, markX);
    loadPrivileges();
    vNobleImageItem tile(id);
    tile.setNobleLevel(level);
    QCOMPARE(tile.findChild<QLabel*>(QStringLiteral("label_text"))->text(),
             QStringLiteral("<font color = #FFF4E1 size = 3>%1</font><br><font color = #9B94A7 size = 2>%2</font>")
                 .arg(name, desc));
    QCOMPARE(tile.findChild<QLabel*>(QStringLiteral("label"))->x(), markX);
    // The same tile is switched to level 200 to show that the name's colour follows the level.
    tile.setNobleLevel(QStringLiteral("200"));
    QVERIFY(tile.findChild<QLabel*>(QStringLiteral("label_text"))
                ->text()
                .startsWith(QStringLiteral("<font color = #E3AC76 size = 3>")));
}

void TstNobleGallery::previewTilesOpenThePreview()
{
    loadPrivileges();
    // The tile reaches the preview through the widget holder, so the holder needs a maker before
    // any tile is clicked.
    vGlobalWidgetManager::getInstance()->setNobleMainWidgetMaker([] { return new vNobleMainWidget; });
    vNobleImageWidget page;
    page.initItems();
    page.setNobleLevel(QStringLiteral("3"));
    auto* centre = qobject_cast<vNobleMainWidget*>(vGlobalWidgetManager::getInstance()->getNobleMainWidget());
    QVERIFY(centre);
    auto* preview = centre->findChild<NoblePreview*>();
    QVERIFY(preview);
    for (int id : { 1, 5, 8, 9, 14 }) {
        vNobleImageItem* tile = tileOf(&page, id);
        // The expectation comes from the list the program itself uses; the mark on the tile and
        // the reaction to a click both have to agree with it.
        const bool previewed = previewPrivileges.contains(id);
        QCOMPARE(!tile->findChild<QLabel*>(QStringLiteral("label"))->isHidden(), previewed);
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(!preview->isHidden(), previewed);
        // Hidden again after each tile, so the next one cannot pass on a preview left open by the
        // last.
        preview->close();
    }
}

// A 300 px picture makes the panel 370 high; the title is the privilege's name.
void TstNobleGallery::previewSizedByPicture()
{
    loadPrivileges();
    LoginChainFixture fixture;
    QVERIFY(fixture.start());
    // Declared before the preview, so the preview is destroyed first and removes itself from its
    // parent. In the other order the owner would try to delete an object on the stack.
    QWidget owner;
    owner.resize(736, 633);
    owner.show();
    NoblePreview preview(&owner);
    preview.showPreview(5);
    QCOMPARE(preview.findChild<QLabel*>(QStringLiteral("labelTitle"))->text(), QStringLiteral("防踢"));
    // The title is there at once, but the picture arrives from the server, so the height is
    // polled: 300 for the picture plus 70 for the rest of the panel.
    QTRY_COMPARE_WITH_TIMEOUT(preview.height(), 370, kWaitMs);
    QVERIFY(!preview.findChild<QLabel*>(QStringLiteral("labelImage"))->pixmap(Qt::ReturnByValue).isNull());
    UiDemo::save(&preview, QStringLiteral("noblepreview"));
    fixture.stopServer();
}

// Unlike the centre's drag rows, these also vary the pressed button: a drag begun with the right
// one must leave the panel in place even inside the strip.
void TstNobleGallery::infoDrag_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("moves");
    QTest::addColumn<int>("held"); // the buttons held while moving
    QTest::newRow("y 0") << 0 << int(Qt::LeftButton) << false << int(Qt::LeftButton);
    QTest::newRow("y 1") << 1 << int(Qt::LeftButton) << true << int(Qt::LeftButton);
    QTest::newRow("y 47") << 47 << int(Qt::LeftButton) << true << int(Qt::LeftButton);
    QTest::newRow("y 48") << 48 << int(Qt::LeftButton) << false << int(Qt::LeftButton);
    QTest::newRow("right button") << 20 << int(Qt::RightButton) << false << int(Qt::RightButton);
    QTest::newRow("left among others") << 20 << int(Qt::LeftButton) << true << int(Qt::LeftButton | Qt::RightButton);
}

void TstNobleGallery::infoDrag()
{
    QFETCH(int, y);
    QFETCH(int, button);
    QFETCH(bool, moves);
    QFETCH(int, held);
    vNobleInfoWidge info;
    info.move(100, 100);
    info.show();
    QVERIFY(QTest::qWaitForWindowExposed(&info));
    const QPoint start = info.pos();
    // Maps the point using the panel's position at the time of sending. The press and the move are
    // both sent from the start position, so the pointer travels (30, 20) on screen.
    const auto mouse = [&](QEvent::Type type, const QPoint& local, Qt::MouseButtons held) {
        QMouseEvent event(type, local, info.mapToGlobal(local), Qt::MouseButton(button), held, Qt::NoModifier);
        QApplication::sendEvent(&info, &event);
    };
    mouse(QEvent::MouseButtonPress, QPoint(200, y), Qt::MouseButton(button));
    mouse(QEvent::MouseMove, QPoint(230, y + 20), Qt::MouseButtons(held));
    mouse(QEvent::MouseButtonRelease, QPoint(230, y + 20), Qt::NoButton);
    // Checks first whether the panel moved at all; the exact distance matters just for the rows
    // that drag.
    QCOMPARE(info.pos() != start, moves);
    if (moves)
        QCOMPARE(info.pos(), start + QPoint(30, 20));
}

void TstNobleGallery::infoCloseSignals()
{
    vNobleInfoWidge info;
    QCOMPARE(info.windowTitle(), QStringLiteral("贵族说明"));
    QCOMPARE(info.size(), QSize(464, 482));
    // Counts across both ways of closing. The button has to give one signal, not one for the click
    // and another for the close event it causes.
    QSignalSpy closed(&info, &vNobleInfoWidge::sigCloseSpMonLayer);
    info.show();
    info.findChild<QPushButton*>(QStringLiteral("pushButton_close"))->click();
    QCOMPARE(closed.size(), 1);
    QVERIFY(info.isHidden());
    // Shown again so that the direct close() starts from an open panel and adds a signal of its
    // own.
    info.show();
    UiDemo::save(&info, QStringLiteral("nobleinfo"));
    info.close();
    QCOMPARE(closed.size(), 2);
}

CV_TEST_MAIN(TstNobleGallery)
#include "tst_noblegallery.moc"
