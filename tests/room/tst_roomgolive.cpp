// The room window's going-live part against a fake host: the cover checks
// behind a press on the options' logo, the channel password gate with its
// one-request-at-a-time guard, and the starts that send nothing.
#include "CvFakeRoomHost.h"
#include "CvLogCapture.h"
#include "CvMessageBoxes.h"
#include "CvTestMain.h"
#include "stOpenUnionLive.h"
#include "vBanTips.h"
#include "VDisMicDialog.h"
#include "VideoRender.h"
#include "VLiveMgr.h"
#include "VOpenLiveOptions.h"
#include "VRoomGoLive.h"
#include "VUnionLivePanel.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtPromise>

#include <functional>
#include <memory>

Q_DECLARE_METATYPE(std::function<void(VRoomGoLive&)>)

namespace {

const QString kTip = QStringLiteral("提示/");
const QString kChannel = QStringLiteral("880002");

stOpenUnionLive gatedRecord(bool fromPanel)
{
    stOpenUnionLive record;
    record.roomId = kChannel;
    record.unionId = QStringLiteral("u1");
    record.needPwd = 1;
    record.jobId = 20;
    record.bFromPanel = fromPanel;
    return record;
}

} // namespace

class TstRoomGoLive : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void coverFromALogoPress_data();
    void coverFromALogoPress();
    void passwordGate_data();
    void passwordGate();
    void startsThatSendNothing_data();
    void startsThatSendNothing();
    void unionButtonWithoutAHost();
    void runningMicQuestion_data();
    void runningMicQuestion();
    void ownMicApplicationEndedWithoutAQuestion_data();
    void ownMicApplicationEndedWithoutAQuestion();

private:
    template <typename T> T* optionChild(const char* name) const
    {
        return m_part->openLiveOptions()->findChild<T*>(QString::fromLatin1(name));
    }
    QPushButton* unionButton() const
    {
        return m_part->unionLivePanel()->findChild<QPushButton*>(QStringLiteral("pushButton_openUnionLive"));
    }
    // The own live chosen, with a title and a camera: the open button is on.
    void readyOwnLive();

    std::unique_ptr<QTemporaryDir> m_folder;
    std::unique_ptr<CvFakeRoomHost> m_host;
    std::unique_ptr<VRoomGoLive> m_part;
    VideoRender* m_render = nullptr;
    vBanTips* m_banTips = nullptr;
};

void TstRoomGoLive::initTestCase()
{
    VLiveMgr::install();
}

void TstRoomGoLive::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QVERIFY(m_folder->isValid());
    VLiveMgr* live = VLiveMgr::getInstance();
    live->ownMicPosition = 0;
    live->roomState = 0;
    live->inRoom = false;
    live->coverImagePath.clear();
    live->coverImageChanged = false;
    live->roomPassword.clear();
    live->isWhiteHorse = false;
    m_host = std::make_unique<CvFakeRoomHost>();
    m_render = new VideoRender(m_host->cam);
    m_banTips = new vBanTips(&m_host->window);
    m_part = std::make_unique<VRoomGoLive>(*m_host);
    m_part->initOpenLiveDialogs(m_render, m_banTips);
    m_part->findOpenLiveControls();
    m_part->connectOpenLiveControls();
}

void TstRoomGoLive::cleanup()
{
    VLiveMgr::getInstance()->setRoomPasswordHook({});
    VRoomGoLive::setImageFileChooser({});
    takeBoxTexts(true);
    m_part.reset();
    m_host.reset();
    m_folder.reset();
}

void TstRoomGoLive::readyOwnLive()
{
    optionChild<QLineEdit>("lineEdit_liveTitle")->setText(QStringLiteral("晚间"));
    optionChild<QRadioButton>("radioButton_independMode")->setChecked(true);
    m_part->openLiveButton()->setEnabled(true);
}

void TstRoomGoLive::coverFromALogoPress_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("box");

    const QString size = kTip + QStringLiteral("图片尺寸不符合要求，请重新上传尺寸高于800*800的图片!");
    QTest::newRow("png of 800 x 800") << "cover.png" << QByteArray("PNG") << 800 << 800 << QString();
    QTest::newRow("jpg, larger, upper case") << "COVER.JPG" << QByteArray("JPG") << 1024 << 900 << QString();
    QTest::newRow("too narrow") << "narrow.png" << QByteArray("PNG") << 799 << 800 << size;
    QTest::newRow("too low") << "low.jpg" << QByteArray("JPG") << 800 << 640 << size;
    QTest::newRow("bmp") << "cover.bmp" << QByteArray("BMP") << 800 << 800
                         << kTip + QStringLiteral("请上传符合标准800*800的png或jpg格式图片!");
    QTest::newRow("no image in a png") << "broken.png" << QByteArray() << 0 << 0
                                       << kTip + QStringLiteral("图片数据异常，请检查文件是否正常");
    QTest::newRow("dialog cancelled") << QString() << QByteArray() << 0 << 0 << QString();
}

void TstRoomGoLive::coverFromALogoPress()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, format);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QString, box);

    QString path;
    if (!file.isEmpty()) {
        path = m_folder->filePath(file);
        if (format.isEmpty()) {
            QFile broken(path);
            QVERIFY(broken.open(QIODevice::WriteOnly));
            broken.write("not an image at all");
        } else {
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(Qt::darkCyan);
            QVERIFY(image.save(path, format.constData()));
        }
    }
    const QString previous = m_folder->filePath(QStringLiteral("previous.png"));
    VLiveMgr* live = VLiveMgr::getInstance();
    live->coverImagePath = previous;
    int asked = 0;
    VRoomGoLive::setImageFileChooser([&](QWidget* parent, const QString&, const QString& filter) {
        ++asked;
        [&] {
            QCOMPARE(parent, &m_host->window);
            QCOMPARE(filter, QStringLiteral("Image Files(*.jpg *.png);;All(*.*)"));
        }();
        return path;
    });
    auto* logo = optionChild<QLabel>("label_liveLogo");
    QVERIFY(logo);
    const qint64 before = logo->pixmap(Qt::ReturnByValue).cacheKey();
    QTest::mousePress(logo, Qt::LeftButton);
    QCOMPARE(asked, 1);

    const bool accepted = !path.isEmpty() && box.isEmpty();
    // A refusal stands over the options dialog.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* shown = qobject_cast<MyMessageBox*>(w); shown && shown->isVisible())
            QCOMPARE(shown->parentWidget(), static_cast<QWidget*>(m_part->openLiveOptions()));
    }
    QCOMPARE(takeBoxTexts(true), box.isEmpty() ? QStringList() : QStringList { box });
    QCOMPARE(live->coverImagePath, accepted ? path : previous);
    QCOMPARE(live->coverImageChanged, accepted);
    // A refused picture leaves the cover shown before (the default one).
    const QPixmap shown = logo->pixmap(Qt::ReturnByValue);
    QCOMPARE(shown.size(), QSize(80, 80));
    QCOMPARE(shown.cacheKey() != before, accepted);
    QCOMPARE(m_host->calls, QStringList());
}

// A channel that needs its password: the dialog is asked; the panel's
// button stays off until it is answered. An answer that lets nothing in
// gives the button back.
void TstRoomGoLive::passwordGate_data()
{
    QTest::addColumn<bool>("fromPanel");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("roomChanged");

    QTest::newRow("cancelled, from the panel") << true << 0 << false;
    QTest::newRow("cancelled, from a record") << false << 0 << false;
    QTest::newRow("typed for a room no longer shown") << true << 1 << true;
    QTest::newRow("dialog gone") << true << -1 << false;
}

void TstRoomGoLive::passwordGate()
{
    QFETCH(bool, fromPanel);
    QFETCH(int, answer);
    QFETCH(bool, roomChanged);

    QStringList asked;
    std::function<void(int)> answerWith;
    std::function<void()> refuse;
    VLiveMgr::getInstance()->setRoomPasswordHook([&](VRoomPassword*, const QString& roomId) {
        asked << roomId;
        return QtPromise::QPromise<int>(
            [&](const QtPromise::QPromiseResolve<int>& resolve, const QtPromise::QPromiseReject<int>& reject) {
                answerWith = [resolve](int value) { resolve(value); };
                refuse = [reject] { reject(QStringLiteral("closed")); };
            });
    });
    readyOwnLive();
    unionButton()->setEnabled(true);
    CvLogCapture log;
    m_part->openUnionLiveCore(gatedRecord(fromPanel));
    QCOMPARE(asked, QStringList { kChannel });
    QCOMPARE(unionButton()->isEnabled(), !fromPanel);
    const QStringList gated { QStringLiteral("prepareRoomLayout true") };
    QCOMPARE(m_host->calls, gated);

    // While the dialog asks, only the panel's disabled button turns the same
    // start away; a record's start asks again.
    m_part->openUnionLiveCore(gatedRecord(fromPanel));
    QCOMPARE(asked.size(), fromPanel ? 1 : 2);
    const QStringList started = fromPanel ? gated : gated + gated;
    QCOMPARE(m_host->calls, started);
    QVERIFY(m_part->openLiveButton()->isEnabled());
    QCOMPARE(takeBoxTexts(true), QStringList());

    if (roomChanged)
        ++m_host->generation;
    if (answer < 0)
        refuse();
    else
        answerWith(answer);
    QTRY_VERIFY(unionButton()->isEnabled());
    QCOMPARE(m_host->calls, started);
    QCOMPARE(takeBoxTexts(true), QStringList());
    // Ending the action writes no line.
    QVERIFY2(!log.joined().contains(QStringLiteral("VLivePanel")), qPrintable(log.joined()));
}

void TstRoomGoLive::startsThatSendNothing_data()
{
    QTest::addColumn<std::function<void(VRoomGoLive&)>>("start");
    QTest::addColumn<QStringList>("boxes");

    using Start = std::function<void(VRoomGoLive&)>;
    const auto emptyRoom = [] {
        stOpenUnionLive record = gatedRecord(false);
        record.roomId.clear();
        return record;
    };
    QTest::newRow("own live without a title")
        << Start([](VRoomGoLive& part) { part.sltOpenLive(); }) << QStringList { kTip + QStringLiteral("请设置标题") };
    QTest::newRow("union live, no channel chosen")
        << Start([](VRoomGoLive& part) { part.sltOpenUnionLive(); }) << QStringList();
    QTest::newRow("host join, no channel chosen")
        << Start([](VRoomGoLive& part) { part.sltHosterJoinRoom(); }) << QStringList();
    QTest::newRow("union live record without a room")
        << Start([emptyRoom](VRoomGoLive& part) { part.sltOpenUnionLiveExt(emptyRoom()); }) << QStringList();
    QTest::newRow("host join record without a room")
        << Start([emptyRoom](VRoomGoLive& part) { part.sltHosterJoinRoomExt(emptyRoom()); }) << QStringList();
    QTest::newRow("union button of the panel off") << Start([](VRoomGoLive& part) {
        part.unionLivePanel()->findChild<QPushButton*>(QStringLiteral("pushButton_openUnionLive"))->setEnabled(false);
        part.openUnionLiveCore(gatedRecord(true));
    }) << QStringList();
}

void TstRoomGoLive::startsThatSendNothing()
{
    QFETCH(std::function<void(VRoomGoLive&)>, start);
    QFETCH(QStringList, boxes);

    int asked = 0;
    VLiveMgr::getInstance()->setRoomPasswordHook([&asked](VRoomPassword*, const QString&) {
        ++asked;
        return QtPromise::QPromise<int>::resolve(0);
    });
    optionChild<QRadioButton>("radioButton_independMode")->setChecked(true);
    m_part->openLiveButton()->setEnabled(true);
    CvLogCapture log;
    start(*m_part);
    QCOMPARE(takeBoxTexts(true), boxes);
    QVERIFY2(!log.joined().contains(QStringLiteral("VLivePanel")), qPrintable(log.joined()));
    QCOMPARE(m_host->calls, QStringList());
    QCOMPARE(asked, 0);
    QVERIFY(m_part->openLiveButton()->isEnabled());
}

// By the room state 2 (neither queued nor live) in a room of mode 6 without
// a mic administrator the button only says so.
void TstRoomGoLive::unionButtonWithoutAHost()
{
    VLiveMgr* live = VLiveMgr::getInstance();
    live->roomState = 2;
    live->roomMode = 6;
    live->micAdminId.clear();
    m_part->onUnionLiveButton();
    QStringList boxes;
    QTRY_VERIFY(!(boxes += takeBoxTexts(true)).isEmpty());
    QCOMPARE(boxes, QStringList { kTip + QStringLiteral("没有主持人，不能申请排麦") });
    QCOMPARE(m_host->calls, QStringList());
}

// With the own mic connected both the union live button and the host avatar
// ask first; a "no", or a "yes" given after the room changed, does nothing.
void TstRoomGoLive::runningMicQuestion_data()
{
    QTest::addColumn<bool>("avatar");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("roomChanged");

    QTest::newRow("button, declined") << false << 0 << false;
    QTest::newRow("button, yes for a room left") << false << 1 << true;
    QTest::newRow("avatar, declined") << true << 0 << false;
    QTest::newRow("avatar, yes for a room left") << true << 1 << true;
}

void TstRoomGoLive::runningMicQuestion()
{
    QFETCH(bool, avatar);
    QFETCH(int, answer);
    QFETCH(bool, roomChanged);

    VLiveMgr* live = VLiveMgr::getInstance();
    live->ownMicPosition = 1;
    live->roomState = 2;
    live->roomMode = 6;
    live->micAdminId.clear();
    if (avatar)
        m_part->onHosterAvatarClicked();
    else
        m_part->onUnionLiveButton();
    VDisMicDialog* question = nullptr;
    QTRY_VERIFY(question = [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<VDisMicDialog*>(w); dialog && dialog->isVisible())
                return dialog;
        }
        return static_cast<VDisMicDialog*>(nullptr);
    }());
    if (roomChanged)
        ++m_host->generation;
    question->done(answer);
    QVERIFY(!question->isVisible());
    // Continuations run in the order they were queued: once a longer chain
    // queued after the answer has settled, the part's steps have run.
    bool settled = false;
    QtPromise::resolve().then([] {}).then([] {}).then([&settled] { settled = true; });
    QTRY_VERIFY(settled);
    // A step would have shown its box or asked the host for the wish pool.
    QCOMPARE(takeBoxTexts(true), QStringList());
    QCOMPARE(m_host->calls, QStringList());
}

void TstRoomGoLive::ownMicApplicationEndedWithoutAQuestion_data()
{
    QTest::addColumn<bool>("avatar");
    QTest::newRow("union live button") << false;
    QTest::newRow("host avatar") << true;
}

// Without a mic connection nothing is asked, and the own mic application is
// still ended before the step (here a step that does nothing more).
void TstRoomGoLive::ownMicApplicationEndedWithoutAQuestion()
{
    QFETCH(bool, avatar);
    VLiveMgr* live = VLiveMgr::getInstance();
    live->ownMicPosition = 0;
    live->roomState = 0;
    live->inRoom = true;
    live->micUserId.clear();
    QSignalSpy full(live, &VLiveMgr::sigCloseConnectMicBroadCastFull);
    QSignalSpy ended(live, &VLiveMgr::sigCloseConnectMicBroadCast);
    if (avatar)
        m_part->onHosterAvatarClicked();
    else
        m_part->onUnionLiveButton();
    QCOMPARE(full.size(), 1);
    QTRY_COMPARE(ended.size(), 1);
    for (QWidget* w : QApplication::topLevelWidgets())
        QVERIFY(!(qobject_cast<VDisMicDialog*>(w) && w->isVisible()));
    QCOMPARE(takeBoxTexts(true), QStringList());
    QCOMPARE(m_host->calls, QStringList());
}

CV_TEST_MAIN(TstRoomGoLive)
#include "tst_roomgolive.moc"
