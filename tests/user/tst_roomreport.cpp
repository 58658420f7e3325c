// The room report dialog: counter, picture area, reasons, the submission
// chain against the in-process server, and the server's checks of a report.
#include "CaptureScreen.h"
#include "CvLiveDouble.h"
#include "CvMessageBoxes.h"
#include "CvShownWindows.h"
#include "PromiseOutcome.h"
#include "RealNameServer.h"
#include "reportImageItem.h"
#include "VDevMessageCommands.h"
#include "VDevUploadRoutes.h"
#include "vH5WebConfigMgr.h"
#include "VLiveMgr.h"
#include "VPictureFilePicker.h"
#include "vReportBrowser.h"
#include "VRoomReportUserWidget.h"
#include "WebEngineTestMain.h"
#include "WindowShots.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QUrl>
#include <QWebEngineView>

namespace {
// The waits end as soon as their condition holds, so this long limit costs time only when a test
// fails.
const int kWaitMs = 15000;
// The user logged in on the server for each test, and so the reporter. kReported is the target
// init() opens the dialog for; kOther is the target used when a test reopens it.
const QString kReporter = QStringLiteral("10008");
const QString kReported = QStringLiteral("10001");
const QString kOther = QStringLiteral("10002");

// There is one shared dialog, so what a test fills in would still be there for the next one. The
// tests rely on openReport() in init() to empty it.
VRoomReportUserWidget* dialog()
{
    return VRoomReportUserWidget::getInstance();
}

// The lookup goes by object name and type together; findChild() gives null unless both match a
// widget of the dialog's form.
template <typename T> T* part(const char* name)
{
    return dialog()->findChild<T*>(QLatin1String(name));
}

// The tests hold these bytes against what the server stored, so the picture is encoded once and
// the same array is used for the capture and for the comparison.
QByteArray pngBytes(const QPixmap& pixmap)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    pixmap.save(&buffer, "PNG");
    return bytes;
}

// A screenshot as the capture hands it over; returns its bytes.
QByteArray addShot(const QColor& colour)
{
    QPixmap pixmap(40, 30);
    pixmap.fill(colour);
    const QByteArray bytes = pngBytes(pixmap);
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
    // The slot is called by its name, so the name and the argument types here must match its
    // declaration. The direct connection runs it before invokeMethod() returns, so callers can
    // count the tiles right away.
    QMetaObject::invokeMethod(dialog(), "sltOnCompleteCature", Qt::DirectConnection, Q_ARG(QPixmap, pixmap),
                              Q_ARG(QString, md5), Q_ARG(QByteArray, bytes));
    return bytes;
}

// The picture slots in layout order.
QList<reportImageItem*> tiles()
{
    QList<reportImageItem*> items;
    // The layout is walked, not the child list, because the tests address slots by position, such
    // as the third or the last. A layout entry that is no reportImageItem would come out as null,
    // and callers expect none.
    QLayout* layout = part<QWidget>("widget_image")->layout();
    for (int i = 0; i < layout->count(); ++i)
        items << qobject_cast<reportImageItem*>(layout->itemAt(i)->widget());
    return items;
}

// The slots are counted by whether they hold a picture, so the empty tile that offers the next
// upload is left out. Two pictures give three tiles but two filled slots.
int filledSlots()
{
    int filled = 0;
    for (reportImageItem* item : tiles())
        filled += item->hasImage() ? 1 : 0;
    return filled;
}

// A hidden toast counts as no toast, so comparing with QString() checks that nothing was
// complained of.
QString toastText()
{
    auto* toast = dialog()->findChild<LabelToastAuto*>();
    return toast && toast->isVisible() ? toast->findChild<QLabel*>()->text() : QString();
}

// The reason is clicked as a user would do it, which lets the button group switch off the earlier
// one; the text replaces whatever the field held.
void fill(const char* reason, const QString& text)
{
    part<QRadioButton>(reason)->click();
    part<QTextEdit>("textEdit_reportContent")->setPlainText(text);
}

// click() does nothing on a disabled button, so a test that submits must find the button enabled.
// The slots behind it run before this returns; the answers of the server come later, hence the
// waits after it.
void submit()
{
    part<QPushButton>("pushButton_reportSure")->click();
}

// The live manager's ports with a refused check or upload; the calls tell how
// far the report went.
class RefusingChecks : public CvLiveDouble
{
public:
    // Both flags start off, and then each call gets the base double's own answer. A test raises
    // just the one for the step that it wants to fail.
    bool refuseCheck = false;
    bool refuseUpload = false;

    QtPromise::QPromise<bool> checkSensitiveWord(const QString& text, int sourceType) override
    {
        // The base is called even when the answer will be a refusal, because it notes the call in
        // the list that the tests compare. Returning early would leave the refused step out of
        // that list.
        const auto answer = CvLiveDouble::checkSensitiveWord(text, sourceType);
        if (!refuseCheck)
            return answer;
        return QtPromise::QPromise<bool>::reject(KxPromiseError(QStringLiteral("服务繁忙"), 500));
    }
    QtPromise::QPromise<QString> uploadImage(const QList<stUploadInfo>& channels,
                                             const QList<QByteArray>& files) override
    {
        // Called first for the same reason: failedUploadGivesTheButtonBack() expects the refused
        // upload as the third entry.
        const auto answer = CvLiveDouble::uploadImage(channels, files);
        if (!refuseUpload)
            return answer;
        return QtPromise::QPromise<QString>::reject(KxPromiseError(QStringLiteral("上传失败"), 0));
    }
};
} // namespace

// Each test opens the shared dialog for kReported, fills it and submits. A submission runs a check
// of the text, then a channel and an upload for the pictures, then the report itself. The outcome
// is read from three places: the dialog's widgets, the boxes shown, and the reports the in-process
// server took. The last tests leave out the dialog and send requests to the server directly.
class TstRoomReport : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void counterCuts_data();
    void counterCuts();
    void imageArea_data();
    void imageArea();
    void deleteFromNine();
    void reopeningStartsFresh();
    void inputChecks_data();
    void inputChecks();
    void reasonIds_data();
    void reasonIds();
    void reportWithoutPictures();
    void reportWithPictures();
    void reopeningDuringUploadKeepsTheReport();
    void flaggedTextSendsNothing();
    void failedCheckGivesTheButtonBack();
    void failedUploadGivesTheButtonBack();
    void unsavedCaptureAddsNothing();
    void screenshotIsReported();
    void rulesLinkOpensThePage();
    void localPictures_data();
    void localPictures();
    void dragByTitleBand_data();
    void dragByTitleBand();
    void serverRefusals_data();
    void serverRefusals();
    void serverRateLimit();

private:
    // The list is read from the server anew on each call, so it can stand inside a QTRY macro that
    // waits for a report to arrive.
    QList<VDevMessageCommands::Report> reports() { return VDevMessageCommands::reports(m_server.server()); }
    KxServerResponse sendReport(const QVariantMap& changes);

    RealNameServer m_server;
};

void TstRoomReport::init()
{
    // The server comes first, since the dialog's requests go to it. If it does not start, QVERIFY
    // leaves init() and Qt Test skips the test function.
    QVERIFY(m_server.start(kReporter, QStringLiteral("demo8888")));
    // 19 is the entrance that later checks expect in the report, with kReported as the target.
    dialog()->openReport(kReported, QStringLiteral("小明"), 19);
}

void TstRoomReport::cleanup()
{
    // localPictures() puts a function in place of the file dialog. It is taken out here, not at
    // the end of that test, because cleanup() also runs after a failed check has left the test
    // early.
    VPictureFilePicker::setFileDialog({});
    takeBoxTexts();
    // The windows are closed while the server still runs, so none of them is left open with its
    // server gone.
    closeShownWindows();
    m_server.stop();
}

void TstRoomReport::counterCuts_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");

    const QString hundred(100, QLatin1Char('a'));
    // The field is full at 100, so the new character is the one to go, and the cursor stays at
    // 100.
    QTest::newRow("101st at the end") << hundred << 100 << QStringLiteral("b") << hundred << 100;
    // With 80 characters present there is room for 20. Of the 30 pasted at position 40, the 20 x
    // stay and the 10 y are cut, while the old text behind them is untouched: 40 + 20 + 40 = 100.
    // The cursor ends behind the last kept character, at 40 + 20 = 60.
    QTest::newRow("30 pasted into the middle of 80")
        << QString(80, QLatin1Char('a')) << 40 << QString(20, QLatin1Char('x')) + QString(10, QLatin1Char('y'))
        << QString(40, QLatin1Char('a')) + QString(20, QLatin1Char('x')) + QString(40, QLatin1Char('a')) << 60;
    // This character lies outside the BMP, so a QString holds it as a surrogate pair of two units:
    // 98 + 2 = 100 just fits.
    const QString face = QString::fromUcs4(U"\U0001F600");
    QTest::newRow("non-BMP counts two") << QString(98, QLatin1Char('a')) << 98 << face
                                        << QString(98, QLatin1Char('a')) + face << 100;
    // 99 + 2 = 101 is one unit too many. Cutting only that unit would leave half a surrogate pair,
    // so both go and the count falls back to 99.
    QTest::newRow("non-BMP over the limit goes whole")
        << QString(99, QLatin1Char('a')) << 99 << face << QString(99, QLatin1Char('a')) << 99;
}

void TstRoomReport::counterCuts()
{
    QFETCH(QString, before);
    QFETCH(int, position);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    auto* edit = part<QTextEdit>("textEdit_reportContent");
    edit->setPlainText(before);
    QTextCursor at = edit->textCursor();
    at.setPosition(position);
    // textCursor() returns a copy, so moving it has no effect on the field until it is set back.
    edit->setTextCursor(at);
    edit->textCursor().insertText(typed);
    QCOMPARE(edit->toPlainText(), after);
    QCOMPARE(edit->textCursor().position(), cursor);
    // size() counts UTF-16 units, as the limit does: 98 letters and one non-BMP character read
    // 100/100, not 99/100.
    QCOMPARE(part<QLabel>("label_reportContentNum")->text(), QStringLiteral("%1/100").arg(after.size()));
}

void TstRoomReport::imageArea_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("emptyTile");

    // Three slots make a row, and the empty tile takes a slot too. Two pictures and the tile fill
    // one row (682); three and the tile need a second (682 + 104 = 786); six and the tile need a
    // third (890). Nine pictures leave no tile, so the third row still suffices.
    QTest::newRow("none") << 0 << 682 << true;
    QTest::newRow("two") << 2 << 682 << true;
    QTest::newRow("three") << 3 << 786 << true;
    QTest::newRow("six") << 6 << 890 << true;
    QTest::newRow("nine") << 9 << 890 << false;
}

void TstRoomReport::imageArea()
{
    QFETCH(int, pictures);
    QFETCH(int, height);
    QFETCH(bool, emptyTile);
    // Hues 0 to 288 in steps of 36 give nine different pictures, and so nine different files and
    // checksums.
    for (int i = 0; i < pictures; ++i)
        addShot(QColor::fromHsv(i * 36, 200, 220));
    QCOMPARE(dialog()->height(), height);
    QCOMPARE(part<QFrame>("frame")->height(), height);
    QCOMPARE(tiles().size(), pictures + (emptyTile ? 1 : 0));
    QCOMPARE(filledSlots(), pictures);
    // The lower controls keep their distance from the bottom edge as the dialog grows. At a height
    // of 786 the two buttons are at 736, the help link at 706 and the block option at 628.
    QCOMPARE(part<QPushButton>("pushButton_reportSure")->y(), height - 50);
    QCOMPARE(part<QPushButton>("pushButton_reportReturn")->y(), height - 50);
    QCOMPARE(part<QPushButton>("pushButton_help")->y(), height - 80);
    QCOMPARE(part<QWidget>("widget_benned")->y(), height - 158);
    if (pictures == 9) {
        // The screenshot button only tells the limit.
        part<QPushButton>("pushButton_reportScreen")->click();
        QCOMPARE(toastText(), QStringLiteral("最多只能上传9张图片哦"));
        // Three rows of three once the layout has run.
        QTRY_COMPARE_WITH_TIMEOUT(tiles().last()->geometry().topLeft(), QPoint(208, 208), kWaitMs);
        // The dialog is filled in so that the window shot shows it with a reason, a text and all
        // nine pictures.
        fill("radioButton_report3", QStringLiteral("直播间里反复辱骂其他观众"));
        QVERIFY(grabWindowShot(dialog(), QStringLiteral("VRoomReportUserWidget")));
    }
}

void TstRoomReport::deleteFromNine()
{
    for (int i = 0; i < 9; ++i)
        addShot(QColor::fromHsv(i * 36, 200, 220));
    // The pointer is kept to ask later whether the dialog still lists this slot. It is only
    // compared after the deletion, not used, because the slot may be gone by then.
    reportImageItem* third = tiles().at(2);
    third->findChild<QPushButton*>(QStringLiteral("pushButton_delete"))->click();
    // Deleting one of nine brings the empty tile back at the end: eight pictures and the tile are
    // again nine slots, so the height does not change either.
    QCOMPARE(tiles().size(), 9);
    QCOMPARE(filledSlots(), 8);
    QVERIFY(!tiles().last()->hasImage());
    QVERIFY(!tiles().contains(third));
    QCOMPARE(dialog()->height(), 890);

    // A slot the dialog does not hold changes nothing.
    reportImageItem stray;
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::red);
    stray.setImage(pixmap);
    stray.sltDeleImageClicked();
    // No connect joins the stray slot to the dialog, so the dialog's own slot is called by name
    // with it. The dialog must look the pointer up among its slots before removing anything.
    QMetaObject::invokeMethod(dialog(), "sltDeleImage", Qt::DirectConnection, Q_ARG(QPixmap, pixmap),
                              Q_ARG(reportImageItem*, &stray));
    QCOMPARE(filledSlots(), 8);
    tiles().first()->findChild<QPushButton*>(QStringLiteral("pushButton_delete"))->click();
    QCOMPARE(filledSlots(), 7);
    // Seven pictures and the tile are eight slots, which still reach into the third row, so the
    // height stays 890.
    QCOMPARE(tiles().size(), 8);
    QCOMPARE(dialog()->height(), 890);
}

void TstRoomReport::reopeningStartsFresh()
{
    fill("radioButton_report3", QStringLiteral("骂人"));
    addShot(Qt::red);
    addShot(Qt::green);
    addShot(Qt::blue);
    // The block option is not one of the reasons: after reopening it is expected to be on, while
    // all the reasons are expected to be off.
    part<QRadioButton>("radioButton_benned")->click();
    QCOMPARE(dialog()->height(), 786);
    // Channels an earlier upload left in the live manager go with the reset.
    VLiveMgr::getInstance()->uploadInfos = { stUploadInfo { QStringLiteral("4"), QStringLiteral("/old/a.png") } };

    dialog()->openReport(kOther, QString(), 13);
    QVERIFY(VLiveMgr::getInstance()->uploadInfos.isEmpty());
    // An exclusive group does not let its checked button be unchecked on its own, so a reset that
    // leaves no reason on needs more than setChecked(false). The name prefix keeps the block
    // option out of this check.
    for (QRadioButton* button : dialog()->findChildren<QRadioButton*>()) {
        if (button->objectName().startsWith(QLatin1String("radioButton_report")))
            QVERIFY2(!button->isChecked(), qPrintable(button->objectName()));
    }
    QVERIFY(part<QRadioButton>("radioButton_benned")->isChecked());
    QVERIFY(part<QTextEdit>("textEdit_reportContent")->toPlainText().isEmpty());
    QCOMPARE(part<QLabel>("label_reportContentNum")->text(), QStringLiteral("0/100"));
    QCOMPARE(tiles().size(), 1);
    QCOMPARE(filledSlots(), 0);
    QCOMPARE(dialog()->height(), 682);
    // No reason is on after the reset.
    part<QTextEdit>("textEdit_reportContent")->setPlainText(QStringLiteral("内容"));
    // The text was filled in first, so that the missing reason is the only thing left to complain
    // of.
    submit();
    QCOMPARE(toastText(), QStringLiteral("请选择你要举报的理由"));
}

void TstRoomReport::inputChecks_data()
{
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toast");

    QTest::newRow("no reason") << QString() << QStringLiteral("内容") << QStringLiteral("请选择你要举报的理由");
    QTest::newRow("no text") << QStringLiteral("radioButton_report1") << QString()
                             << QStringLiteral("请填写举报详细内容");
    // The text is not trimmed: three blanks pass as content and reach the server unchanged. An
    // empty toast column marks the row as one to be sent.
    QTest::newRow("blanks are text") << QStringLiteral("radioButton_report1") << QStringLiteral("   ") << QString();
}

void TstRoomReport::inputChecks()
{
    QFETCH(QString, reason);
    QFETCH(QString, text);
    QFETCH(QString, toast);
    if (!reason.isEmpty())
        part<QRadioButton>(qPrintable(reason))->click();
    part<QTextEdit>("textEdit_reportContent")->setPlainText(text);
    dialog()->activateWindow();
    submit();
    QCOMPARE(toastText(), toast);
    // A refused input must leave the dialog open and the button usable. The test ends here, as no
    // report would come to wait for.
    if (!toast.isEmpty()) {
        QVERIFY(part<QPushButton>("pushButton_reportSure")->isEnabled());
        QVERIFY(dialog()->isVisible());
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(reports().size(), 1, kWaitMs);
    QCOMPARE(reports().first().content, text);
}

void TstRoomReport::reasonIds_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("resultId");

    // The ids do not follow the button numbers: button 6 sends 5, button 5 sends 6, button 7 sends
    // 0 and button 8 sends 7. Each row therefore holds the label, the button and the id together,
    // so that a swap of any two shows.
    QTest::newRow("1") << QStringLiteral("radioButton_report1") << QStringLiteral("色情欺诈") << 1;
    QTest::newRow("2") << QStringLiteral("radioButton_report2") << QStringLiteral("垃圾广告") << 2;
    QTest::newRow("3") << QStringLiteral("radioButton_report3") << QStringLiteral("恶意辱骂") << 3;
    QTest::newRow("4") << QStringLiteral("radioButton_report4") << QStringLiteral("政治敏感") << 4;
    QTest::newRow("6") << QStringLiteral("radioButton_report6") << QStringLiteral("违法违规") << 5;
    QTest::newRow("5") << QStringLiteral("radioButton_report5") << QStringLiteral("诈骗") << 6;
    QTest::newRow("7") << QStringLiteral("radioButton_report7") << QStringLiteral("其他") << 0;
    QTest::newRow("8") << QStringLiteral("radioButton_report8") << QStringLiteral("青少年") << 7;
}

void TstRoomReport::reasonIds()
{
    QFETCH(QString, button);
    QFETCH(QString, text);
    QFETCH(int, resultId);
    auto* radio = part<QRadioButton>(qPrintable(button));
    QCOMPARE(radio->text(), text);
    // The id travels with the button as a dynamic property, and a missing property would read as
    // 0, the valid id of button 7.
    QCOMPARE(radio->property("ResultId").toInt(), resultId);
    // Another reason first: the group keeps one on.
    part<QRadioButton>(button == QLatin1String("radioButton_report7") ? "radioButton_report8" : "radioButton_report7")
        ->click();
    // Another reason is on at this point, so the click has to move the choice. A dialog that kept
    // the first one would report 0, or 7 in the row for button 7.
    fill(qPrintable(button), QStringLiteral("举报"));
    submit();
    QTRY_COMPARE_WITH_TIMEOUT(reports().size(), 1, kWaitMs);
    QCOMPARE(reports().first().reason, resultId);
}

void TstRoomReport::reportWithoutPictures()
{
    fill("radioButton_report2", QStringLiteral("发广告"));
    // The collector is set up before the submission, so that a box shown at any time after the
    // click is caught.
    CvBoxTexts boxes;
    submit();
    QTRY_VERIFY_WITH_TIMEOUT(!dialog()->isVisible(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(reports().size(), 1, kWaitMs);
    const VDevMessageCommands::Report report = reports().first();
    QCOMPARE(report.reporterId, kReporter);
    QCOMPARE(report.illegalId, kReported);
    QCOMPARE(report.entrance, 19);
    QCOMPARE(report.reason, 2);
    QCOMPARE(report.content, QStringLiteral("发广告"));
    QCOMPARE(report.isBlock, false);
    // No picture: one empty entry.
    QCOMPARE(report.imgsUrl, QStringList { QString() });
    QVERIFY(report.reportTime > 0);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList { QStringLiteral("举报内容已提交") }, kWaitMs);
    // The dialog is shared and will be opened again, so the button has to be usable after a
    // success too.
    QVERIFY(part<QPushButton>("pushButton_reportSure")->isEnabled());
}

void TstRoomReport::reportWithPictures()
{
    const QByteArray red = addShot(Qt::red);
    const QByteArray blue = addShot(Qt::blue);
    fill("radioButton_report5", QStringLiteral("骗钱"));
    CvBoxTexts boxes;
    submit();
    QTRY_COMPARE_WITH_TIMEOUT(reports().size(), 1, kWaitMs);
    const QStringList paths = reports().first().imgsUrl;
    QCOMPARE(paths.size(), 2);
    // Pictures go in ascending key order: the red one was made first.
    QCOMPARE(VDevUploadRoutes::uploadedBytes(m_server.server(), paths.at(0)), red);
    // The comparison is byte for byte, so a picture encoded again on its way would fail here even
    // if it looked the same.
    QCOMPARE(VDevUploadRoutes::uploadedBytes(m_server.server(), paths.at(1)), blue);
    QCOMPARE(reports().first().reason, 6);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList { QStringLiteral("举报内容已提交") }, kWaitMs);
}

// The user, entrance and reason are those of the submission, and its
// pictures travel with it, though the dialog was reopened meanwhile.
void TstRoomReport::reopeningDuringUploadKeepsTheReport()
{
    // The delayed reply holds the first submission between its click and its upload, which gives
    // the test 600 ms to reopen the dialog and fill in a second report.
    m_server.server().setReplyDelay(QStringLiteral("ResourceCmd.createUploadChannel"), 600);
    const QByteArray shot = addShot(Qt::magenta);
    fill("radioButton_report4", QStringLiteral("第一份"));
    submit();
    // This resets the fields and the pictures the pending submission started from. The report must
    // therefore work on values taken at the click, not read the dialog again when the channel
    // arrives.
    dialog()->openReport(kOther, QString(), 13);
    fill("radioButton_report1", QStringLiteral("第二份"));
    QTRY_COMPARE_WITH_TIMEOUT(reports().size(), 1, kWaitMs);
    const VDevMessageCommands::Report report = reports().first();
    QCOMPARE(report.illegalId, kReported);
    QCOMPARE(report.entrance, 19);
    QCOMPARE(report.reason, 4);
    QCOMPARE(report.content, QStringLiteral("第一份"));
    QCOMPARE(report.imgsUrl.size(), 1);
    QCOMPARE(VDevUploadRoutes::uploadedBytes(m_server.server(), report.imgsUrl.first()), shot);
    // The new opening was left open and holds its own values.
    QVERIFY(dialog()->isVisible());
    QCOMPARE(part<QTextEdit>("textEdit_reportContent")->toPlainText(), QStringLiteral("第二份"));
}

void TstRoomReport::flaggedTextSendsNothing()
{
    // The local server's check flags this text. The user gets a box and keeps the dialog with its
    // button enabled, so the text can be changed and sent again.
    fill("radioButton_report3", QStringLiteral("这里有违禁内容"));
    CvBoxTexts boxes;
    submit();
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList { QStringLiteral("没找到相关内容，请重新填写") }, kWaitMs);
    QVERIFY(part<QPushButton>("pushButton_reportSure")->isEnabled());
    QVERIFY(dialog()->isVisible());
    QVERIFY(reports().isEmpty());
}

void TstRoomReport::failedCheckGivesTheButtonBack()
{
    // The double takes the place of the live manager's ports from its construction on, and its
    // list tells how far the chain went.
    RefusingChecks ports;
    ports.refuseCheck = true;
    fill("radioButton_report3", QStringLiteral("正常内容"));
    submit();
    QTRY_VERIFY_WITH_TIMEOUT(part<QPushButton>("pushButton_reportSure")->isEnabled(), kWaitMs);
    QVERIFY(dialog()->isVisible());
    QVERIFY(reports().isEmpty());
    // The check is the only call: a refusal ends the chain before a channel is asked for.
    QCOMPARE(ports.calls, QStringList { QStringLiteral("checkSensitiveWord 正常内容, 6011") });
}

void TstRoomReport::failedUploadGivesTheButtonBack()
{
    RefusingChecks ports;
    ports.refuseUpload = true;
    // The submission needs a picture, as there must be something to upload for the upload to fail.
    addShot(Qt::yellow);
    fill("radioButton_report3", QStringLiteral("正常内容"));
    submit();
    // The button is off from the click until the chain ends, which keeps a second click from
    // sending the report twice. The refused upload has to turn it on again.
    QVERIFY(!part<QPushButton>("pushButton_reportSure")->isEnabled());
    QTRY_VERIFY_WITH_TIMEOUT(part<QPushButton>("pushButton_reportSure")->isEnabled(), kWaitMs);
    QVERIFY(reports().isEmpty());
    // The order is check, channel, upload. The upload is the last entry, so nothing was tried
    // again after the refusal.
    QCOMPARE(ports.calls.size(), 3);
    QVERIFY(ports.calls.at(1).startsWith(QStringLiteral("createUploadChannel 4, ")));
    QCOMPARE(ports.calls.at(2), QStringLiteral("uploadImage 1"));
}

void TstRoomReport::unsavedCaptureAddsNothing()
{
    QPixmap pixmap(10, 10);
    pixmap.fill(Qt::black);
    // The capture delivers a picture but neither a checksum nor bytes. The picture alone must not
    // fill a slot, since there would be nothing to upload.
    QMetaObject::invokeMethod(dialog(), "sltOnCompleteCature", Qt::DirectConnection, Q_ARG(QPixmap, pixmap),
                              Q_ARG(QString, QString()), Q_ARG(QByteArray, QByteArray()));
    QCOMPARE(tiles().size(), 1);
    QCOMPARE(filledSlots(), 0);
}

// The selector's picture travels as the file it wrote, and that file is gone.
void TstRoomReport::screenshotIsReported()
{
    part<QPushButton>("pushButton_reportScreen")->click();
    CaptureScreen* capture = nullptr;
    // The button opens the selector as a window of its own, so it is looked for among the
    // top-level widgets; the first one found is kept.
    for (QWidget* window : QApplication::topLevelWidgets())
        capture = capture ? capture : qobject_cast<CaptureScreen*>(window);
    QVERIFY(capture);
    // The drag runs from 100, 100 to 260, 190, which selects 160 by 90. The stop at 200, 160 in
    // between must not fix the size.
    QTest::mousePress(capture, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(capture, QPoint(200, 160));
    QTest::mouseRelease(capture, Qt::LeftButton, {}, QPoint(260, 190));
    // repaint() paints at once instead of in a later pass of the event loop, so the selection is
    // drawn before it is read.
    capture->repaint();
    const QImage selected = capture->selectionPixmap().toImage();
    QCOMPARE(selected.size(), QSize(160, 90));
    capture->finishCapture();
    QCOMPARE(filledSlots(), 1);
    // The capture stays in the screen folder.
    QCOMPARE(QDir(CaptureScreen::screenFolder()).entryList(QDir::Files).size(), 1);

    fill("radioButton_report1", QStringLiteral("截图举报"));
    submit();
    QTRY_COMPARE_WITH_TIMEOUT(reports().size(), 1, kWaitMs);
    QImage posted;
    QVERIFY(
        posted.loadFromData(VDevUploadRoutes::uploadedBytes(m_server.server(), reports().first().imgsUrl.value(0))));
    // QImage takes two images of different formats as unequal even when their pixels match. The
    // decoded file and the selection may differ in format, so both are brought to one first.
    QCOMPARE(posted.convertToFormat(QImage::Format_RGB32), selected.convertToFormat(QImage::Format_RGB32));
}

void TstRoomReport::rulesLinkOpensThePage()
{
    // The page is served by the local server, and the address has to be set before the table of
    // pages is loaded and the link is clicked.
    CvDevTest::config()->setConfig(QStringLiteral("H5WebServer"),
                                   m_server.server().httpBase() + QStringLiteral("/h5/"));
    QVERIFY(vH5WebConfigMgr::getInstance()->loadListTable(qEnvironmentVariable("CV_SOURCE_DIR")
                                                          + QStringLiteral("/config/dataTable/H5WebConfig.json")));
    PCInfo& room = CvDevTest::config()->getPCInfo();
    // getPCInfo() gives a reference, so this changes the configuration itself. A window of 800 by
    // 600 at 300, 200 has its middle at 300 + 400, 200 + 300, the point 700, 500 that the rules
    // window must be centred on.
    room = PCInfo { 800, 600, 300, 200 };
    part<QPushButton>("pushButton_help")->click();
    vReportBrowser* rules = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((rules = qobject_cast<vReportBrowser*>(QApplication::activeWindow())) ||
                                 [&] {
                                     // Not every platform makes a new window the active one, so a
                                     // visible rules window among the top-level widgets counts as
                                     // well.
                                     for (QWidget* window : QApplication::topLevelWidgets()) {
                                         if (auto* found = qobject_cast<vReportBrowser*>(window))
                                             rules = found->isVisible() ? found : nullptr;
                                     }
                                     return rules != nullptr;
                                 }(),
                             kWaitMs);
    QCOMPARE(rules->findChild<QWebEngineView*>()->url().path(), QStringLiteral("/h5/report/rules.html"));
    QCOMPARE(rules->geometry().center(), QPoint(700, 500));
}

void TstRoomReport::localPictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("added");

    QTest::newRow("picture") << QStringLiteral("picture") << true;
    QTest::newRow("text file") << QStringLiteral("text") << false;
    // No limit of file size applies.
    QTest::newRow("above 20 MiB") << QStringLiteral("large") << true;
}

// A local file that is no picture is refused with the box.
void TstRoomReport::localPictures()
{
    QFETCH(QString, kind);
    QFETCH(bool, added);
    // The name ends in .png for every kind, so the text file can be told from a picture only by
    // its content.
    const QString path = m_server.folder() + QStringLiteral("/pick.png");
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::cyan);
    QVERIFY(image.save(path, "PNG"));
    QFile file(path);
    if (kind == QLatin1String("text")) {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("not a picture");
        file.close();
    } else if (kind == QLatin1String("large")) {
        // Growing the file adds zero bytes behind the end of the PNG data, so it still decodes as
        // the same picture, only with a size of 21 MiB.
        QVERIFY(file.resize(21 * 1024 * 1024)); // sparse
    }
    // The replacement returns the path at once. The real file dialog would block the click below
    // until someone closed it.
    VPictureFilePicker::setFileDialog([path](QWidget*) { return path; });
    CvBoxTexts boxes;
    tiles().first()->findChild<QPushButton*>(QStringLiteral("pushButton_add"))->click();
    QCOMPARE(filledSlots(), added ? 1 : 0);
    if (!added) {
        QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, QStringList { QStringLiteral("图片数据异常，请检查文件是否正常") },
                                  kWaitMs);
        return;
    }
    QVERIFY(boxes.texts.isEmpty());
    // The local server takes uploads of a few MiB only.
    if (kind == QLatin1String("large"))
        return;
    fill("radioButton_report7", QStringLiteral("本地图片"));
    submit();
    QTRY_COMPARE_WITH_TIMEOUT(reports().size(), 1, kWaitMs);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file is uploaded as it lies on the disk, not encoded again from the loaded picture.
    QCOMPARE(VDevUploadRoutes::uploadedBytes(m_server.server(), reports().first().imgsUrl.value(0)), file.readAll());
}

void TstRoomReport::dragByTitleBand_data()
{
    QTest::addColumn<int>("pressY");
    QTest::addColumn<bool>("moves");

    QTest::newRow("title band") << 20 << true;
    // The band covers the rows 0 to 47, so 47 is the last row that moves the dialog and 48 the
    // first that does not.
    QTest::newRow("just inside") << 47 << true;
    QTest::newRow("below the band") << 48 << false;
}

void TstRoomReport::dragByTitleBand()
{
    QFETCH(int, pressY);
    QFETCH(bool, moves);
    dialog()->move(100, 100);
    const QPoint start = dialog()->pos();
    const QPoint press(200, pressY);
    // The events go to the dialog itself, so no child under the point can take them. The global
    // position is worked out anew at each send from where the dialog stands. In a move no button
    // has changed, though the left one is still held.
    auto send = [](QEvent::Type type, const QPoint& local, Qt::MouseButtons buttons) {
        QMouseEvent event(type, local, dialog()->mapToGlobal(local),
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
        QApplication::sendEvent(dialog(), &event);
    };
    send(QEvent::MouseButtonPress, press, Qt::LeftButton);
    send(QEvent::MouseMove, press + QPoint(30, 40), Qt::LeftButton);
    // After a drag the dialog has already moved, so the same local point lies another 30, 40
    // further on the screen. The release must not move the dialog a second time.
    send(QEvent::MouseButtonRelease, press + QPoint(30, 40), Qt::NoButton);
    QCOMPARE(dialog()->pos(), moves ? start + QPoint(30, 40) : start);
}

// Starts from a report the server accepts and replaces only the named fields, so a refusal can be
// laid to the one changed value. It goes round the dialog, whose own limits would keep such values
// from being sent.
KxServerResponse TstRoomReport::sendReport(const QVariantMap& changes)
{
    QVariantMap fields { { QStringLiteral("illegalId"), kReported },
                         { QStringLiteral("entrance"), 19 },
                         { QStringLiteral("reason"), 1 },
                         { QStringLiteral("reportTime"), qint64(1) },
                         { QStringLiteral("reportContent"), QStringLiteral("内容") },
                         { QStringLiteral("isBlock"), false },
                         { QStringLiteral("imgsUrl"), QStringList { QString() } } };
    for (auto it = changes.cbegin(); it != changes.cend(); ++it)
        fields.insert(it.key(), it.value());
    return CvDevTest::requestFields(QStringLiteral("MyCmd.reportUserWarn"), fields);
}

void TstRoomReport::serverRefusals_data()
{
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<bool>("taken");

    // A path is known only once the server has issued a channel, so the table holds a marker that
    // serverRefusals() replaces with the real path.
    const QString issued = QStringLiteral("issued");
    QTest::newRow("plain") << QVariantMap() << true;
    QTest::newRow("own upload") << QVariantMap { { QStringLiteral("imgsUrl"), issued } } << true;
    QTest::newRow("self") << QVariantMap { { QStringLiteral("illegalId"), kReporter } } << false;
    QTest::newRow("unknown user") << QVariantMap { { QStringLiteral("illegalId"), QStringLiteral("99999") } } << false;
    // The dialog's reasons have the ids 0 to 7, so 8 and -1 are the nearest values outside on
    // either side.
    QTest::newRow("reason 8") << QVariantMap { { QStringLiteral("reason"), 8 } } << false;
    QTest::newRow("reason -1") << QVariantMap { { QStringLiteral("reason"), -1 } } << false;
    // Each of these characters takes three bytes in UTF-8, so 100 of them are 300 bytes. The row
    // passes only if the limit counts characters.
    QTest::newRow("100 characters") << QVariantMap { { QStringLiteral("reportContent"), QString(100, QChar(0x5B57)) } }
                                    << true;
    QTest::newRow("101 characters") << QVariantMap { { QStringLiteral("reportContent"), QString(101, QChar(0x5B57)) } }
                                    << false;
    QTest::newRow("no entry") << QVariantMap { { QStringLiteral("imgsUrl"), QStringList() } } << true;
    QTest::newRow("outside path") << QVariantMap { { QStringLiteral("imgsUrl"),
                                                     QStringList { QStringLiteral("upload/10001/4_1") } } }
                                  << false;
    QTest::newRow("issued, not uploaded")
        << QVariantMap { { QStringLiteral("imgsUrl"), QStringLiteral("empty") } } << false;
}

void TstRoomReport::serverRefusals()
{
    QFETCH(QVariantMap, changes);
    QFETCH(bool, taken);
    const QString mode = changes.value(QStringLiteral("imgsUrl")).toString();
    if (mode == QLatin1String("issued") || mode == QLatin1String("empty")) {
        // A channel of this session, with or without a file posted to it.
        auto channel = trackPromise(VLiveMgr::getInstance()->createUploadChannel(4, { QStringLiteral("md5") }));
        QTRY_VERIFY_WITH_TIMEOUT(channel->settled, kWaitMs);
        const QList<stUploadInfo> channels = channel->value;
        QCOMPARE(channels.size(), 1);
        if (mode == QLatin1String("issued")) {
            auto posted = trackPromise(VLiveMgr::getInstance()->uploadImage(channels, { QByteArray("picture") }));
            QTRY_VERIFY_WITH_TIMEOUT(posted->settled, kWaitMs);
            QVERIFY(!posted->rejected);
        }
        // The path is sent percent-encoded, while the channel holds it plain. The insert changes
        // this test's own copy of the row, as QFETCH copies the value.
        changes.insert(QStringLiteral("imgsUrl"),
                       QStringList { QString::fromLatin1(QUrl::toPercentEncoding(channels.first().filePath)) });
    }
    const KxServerResponse reply = sendReport(changes);
    QCOMPARE(reply.code == 1, taken);
    // The reply alone is not enough: a refused report must not have been stored either.
    QCOMPARE(reports().size(), taken ? 1 : 0);
}

void TstRoomReport::serverRateLimit()
{
    // Exactly the allowed number passes and the next one is refused with its own code. The count
    // at the end shows that the refused one was not stored.
    for (int i = 0; i < VDevMessageCommands::kMaxReportsPerMinute; ++i)
        QCOMPARE(sendReport({}).code, 1);
    QCOMPARE(sendReport({}).code, VDevMessageCommands::kTooManyReports);
    QCOMPARE(reports().size(), VDevMessageCommands::kMaxReportsPerMinute);
}

// The rules page is shown in a QWebEngineView, and Qt WebEngine has to be set up before the
// application object exists, so this test has its own kind of main.
CV_WEBENGINE_TEST_MAIN(TstRoomReport)
#include "tst_roomreport.moc"
