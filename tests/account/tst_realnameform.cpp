/*
 * Fills in the real-name form and submits it against a local server, from the check of the ID
 * number to the stored certification. The form's chain asks for two upload channels, posts both
 * photos and then sends the number, the name and the photo paths. TwistedUploads sits in that
 * chain to break a single step, and serverRefusals leaves the form out and calls the same steps
 * directly, with input the form would not produce. File dialogs and message boxes are intercepted,
 * so chosen paths and box texts are plain data; cleanup has to clear both before the next test.
 */
#include "CvLiveDouble.h"
#include "CvLogCapture.h"
#include "CvMessageBoxes.h"
#include "CvShownWindows.h"
#include "CvTestMain.h"
#include "KxServerResponse.h"
#include "PromiseOutcome.h"
#include "RealNameServer.h"
#include "UserCertificationCmd.h"
#include "vCheckingPayGoing.h"
#include "VCheckPort.h"
#include "VDevRealNameCommands.h"
#include "VDevUploadRoutes.h"
#include "VLiveMgr.h"
#include "VLiveSession.h"
#include "VLogRedactor.h"
#include "VPictureFilePicker.h"
#include "WindowShots.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {
const int kWaitMs = 15000;
// Synthetic numbers: region 990101, birth 20991231.
const QString kValidNumber = QStringLiteral("990101209912310027"); // remainder 5
// With the weights of the resident ID checksum, the first 17 digits add up to 310, and 310 mod 11
// is 2, for which the check character is X. The number above adds up to 302, remainder 5, which
// calls for its final 7.
const QString kRemainderTwo = QStringLiteral("99010120991231006X");

// The format is separate from the file name, so a test can write PNG data under a .jpg name. One
// flat colour fills the image, which lets a single pixel tell later which picture is shown.
QString writePicture(const QString& folder, const QString& name, const QColor& colour, const char* format = "PNG")
{
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = folder + QLatin1Char('/') + name;
    image.save(path, format);
    return path;
}

// A PNG whose header claims 20000 x 20000 pixels; its data would not decode.
QString writeHugeHeader(const QString& folder)
{
    QFile source(writePicture(folder, QStringLiteral("small.png"), Qt::red));
    source.open(QIODevice::ReadOnly);
    QByteArray bytes = source.readAll();
    // 0x4E20 is 20000, written as four bytes with the highest first, as PNG stores its numbers.
    const char side[] = { 0, 0, 0x4E, 0x20 };
    // In a PNG the width begins at byte 16 and the height at byte 20, after the signature and the
    // header chunk's length and type. The chunk's checksum is left as it was and no longer fits
    // the new bytes.
    bytes.replace(16, 4, QByteArray(side, 4));
    bytes.replace(20, 4, QByteArray(side, 4));
    const QString path = folder + QStringLiteral("/huge.png");
    QFile out(path);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
    return path;
}

// The live manager's upload chain with one step changed by the ending:
// "channels" asks for one channel only, "upload" posts the back photo to a
// path of its own choosing, "plain" fails the upload with a plain error.
class TwistedUploads : public CvLiveDouble
{
public:
    // An ending other than the three named ones changes nothing, and both calls are passed on as
    // they came.
    explicit TwistedUploads(const QString& ending)
        : m_ending(ending)
    {
    }

    QtPromise::QPromise<QList<stUploadInfo>> createUploadChannel(int type, const QStringList& names) override
    {
        // Of the two names only the first is asked for, so the answer is a valid list that is one
        // channel too short for the form.
        const QStringList asked = m_ending == QLatin1String("channels") ? QStringList(names.mid(0, 1)) : names;
        return VLiveMgr::getInstance()->createUploadChannel(type, asked);
    }
    QtPromise::QPromise<QString> uploadImage(const QList<stUploadInfo>& channels,
                                             const QList<QByteArray>& files) override
    {
        // Counted before any ending is looked at, since the "plain" test has no other sign that
        // the chain got this far.
        ++uploads;
        // The rejection carries a bare string and not a request error, which is the difference
        // this ending is about.
        if (m_ending == QLatin1String("plain"))
            return QtPromise::QPromise<QString>::reject(QStringLiteral("socket closed"));
        // The list arrives const, so the changed path goes into a copy. Index 1 is the back photo;
        // this ending therefore needs both channels to be present.
        QList<stUploadInfo> posted = channels;
        if (m_ending == QLatin1String("upload"))
            posted[1].filePath = QStringLiteral("upload/10008/4_999999");
        return VLiveMgr::getInstance()->uploadImage(posted, files);
    }

    int uploads = 0;

private:
    const QString m_ending;
};
} // namespace

class TstRealNameForm : public QObject
{
    Q_OBJECT

private slots:

    void initTestCase() { VLiveMgr::install(); }
    void init();
    void cleanup();

    void numberCheck_data();
    void numberCheck();
    void validation_data();
    void validation();
    void choosingPictures_data();
    void choosingPictures();
    void submissionEndings_data();
    void submissionEndings();
    void serverRefusals_data();
    void serverRefusals();
    void closedWhileUploading();

private:
    vCheckingPayGoing* openFilled(const QString& number, const QString& name);
    void choose(vCheckingPayGoing* form, const char* button, const QString& path);

    RealNameServer m_server;
    // Paths of the two photos, written anew by init into the server's folder.
    QString m_front;
    QString m_back;
};

void TstRealNameForm::init()
{
    // The server has to be started first, because the pictures are written into its folder.
    QVERIFY(m_server.start(QStringLiteral("10008"), QStringLiteral("demo8888")));
    m_front = writePicture(m_server.folder(), QStringLiteral("front.png"), QColor(0x48, 0x6D, 0xFF));
    m_back = writePicture(m_server.folder(), QStringLiteral("back.jpg"), QColor(0xFF, 0x9C, 0x00), "JPG");
}

void TstRealNameForm::cleanup()
{
    // An empty function removes the replacement that choose() left behind. The collected box texts
    // are drained as well, so that none of them counts in the next test.
    VPictureFilePicker::setFileDialog({});
    takeBoxTexts();
    closeShownWindows();
    m_server.stop();
}

void TstRealNameForm::choose(vCheckingPayGoing* form, const char* button, const QString& path)
{
    // The replacement stays in place after this call, until the next choose() or cleanup, so it
    // holds its own copy of the path.
    VPictureFilePicker::setFileDialog([path](QWidget*) { return path; });
    QTest::mouseClick(form->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
}

vCheckingPayGoing* TstRealNameForm::openFilled(const QString& number, const QString& name)
{
    // The result is a form with nothing left to fill in, so a test can spoil one value and know
    // that it alone causes the outcome.
    vCheckingPayGoing* form = vCheckingPayGoing::open();
    form->findChild<QLineEdit*>(QStringLiteral("lineEdit_number"))->setText(number);
    form->findChild<QLineEdit*>(QStringLiteral("lineEdit_name"))->setText(name);
    choose(form, "pushButton_pushZheng", m_front);
    choose(form, "pushButton_pushFan", m_back);
    return form;
}

void TstRealNameForm::numberCheck_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    QTest::newRow("exact check digit") << kValidNumber << true;
    QTest::newRow("wrong check digit") << QStringLiteral("990101209912310028") << false;
    // These 17 digits leave remainder 5, so only 7 is right, and X is no substitute for it.
    QTest::newRow("X where a digit belongs") << QStringLiteral("99010120991231002X") << false;
    QTest::newRow("remainder 2 with X") << kRemainderTwo << true;
    QTest::newRow("remainder 2 with x") << QStringLiteral("99010120991231006x") << true;
    // The form's own check lets a digit pass where X belongs. The server does not: serverRefusals
    // sends this same number and expects kBadIdCard.
    QTest::newRow("remainder 2 with a digit") << QStringLiteral("990101209912310067") << true;
    QTest::newRow("a letter counts -1") << QStringLiteral("99010120991231002A") << false;
    QTest::newRow("17 characters") << QStringLiteral("99010120991231002") << false;
    QTest::newRow("empty") << QString() << false;
    // A leading letter counts -1 and has weight 7, so the sum is -7. In C++ the remainder keeps
    // the sign, so -7 % 11 is -7 and not 4. The eleven letters of the next row add up to -62,
    // which leaves -7 as well. Both have to be refused without a negative remainder being used as
    // a position.
    QTest::newRow("negative sum") << QStringLiteral("A0000000000000000X") << false;
    QTest::newRow("many letters") << QStringLiteral("AAAAAAAAAAA0000000") << false;
}

void TstRealNameForm::numberCheck()
{
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(vCheckingPayGoing::isValidIdCard(number), valid);
}

void TstRealNameForm::validation_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("photos");
    QTest::addColumn<QString>("toast");
    QTest::addColumn<bool>("hint");
    // Each row breaks one thing and keeps the other two valid, so the toast can be traced to that
    // one check. The hint label belongs to the number alone.
    QTest::newRow("bad number") << QStringLiteral("12345") << QStringLiteral("张三") << true
                                << QStringLiteral("请输入正确的身份证号码！") << true;
    QTest::newRow("no name") << kValidNumber << QString() << true << QStringLiteral("名字不能为空") << false;
    QTest::newRow("no photos") << kValidNumber << QStringLiteral("张三") << false << QStringLiteral("图片必须不为空")
                               << false;
}

// Each check stops with its toast before anything is sent; the button comes back.
void TstRealNameForm::validation()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(bool, photos);
    QFETCH(QString, toast);
    QFETCH(bool, hint);
    // Without photos the form is opened bare, which is why the texts are set below; on a form from
    // openFilled this only repeats the same values.
    vCheckingPayGoing* form = photos ? openFilled(number, name) : vCheckingPayGoing::open();
    form->findChild<QLineEdit*>(QStringLiteral("lineEdit_number"))->setText(number);
    form->findChild<QLineEdit*>(QStringLiteral("lineEdit_name"))->setText(name);
    // Created after the photos were chosen, so that only toasts raised by the submission count.
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    m_server.server().clearRequests();
    auto* check = form->findChild<QPushButton*>(QStringLiteral("pushButton_check"));
    QTest::mouseClick(check, Qt::LeftButton);
    // Read directly after the click, without a wait: the checks run within the click itself.
    QCOMPARE(toasts.count(), 1);
    QCOMPARE(toasts.first().first().toString(), toast);
    QCOMPARE(form->findChild<QLabel*>(QStringLiteral("label_6"))->isVisible(), hint);
    QVERIFY(check->isEnabled());
    // Asking for upload channels is the first request of the chain, so its absence shows that the
    // chain was not started.
    QVERIFY(m_server.server().requests(QStringLiteral("ResourceCmd.createUploadChannel")).isEmpty());
}

void TstRealNameForm::choosingPictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<bool>("boxed");
    // The content decides, not the suffix: PNG data under a .jpg name is accepted.
    QTest::newRow("PNG named .jpg") << "renamed" << true << false;
    QTest::newRow("text named .png") << "text" << false << true;
    // Readable by its header, its data does not decode: nothing is said.
    QTest::newRow("header of 20000 x 20000") << "huge" << false << false;
    // No limit of file size applies.
    QTest::newRow("file of 21 MiB") << "large" << true << false;
}

// A file that is no picture gives the modal box; a refused file keeps the
// side's earlier photo.
void TstRealNameForm::choosingPictures()
{
    QFETCH(QString, kind);
    QFETCH(bool, taken);
    QFETCH(bool, boxed);
    const QString folder = m_server.folder();
    QString path;
    if (kind == QLatin1String("renamed")) {
        path = writePicture(folder, QStringLiteral("real.jpg"), Qt::green);
    } else if (kind == QLatin1String("text")) {
        path = folder + QStringLiteral("/note.png");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some text");
    } else if (kind == QLatin1String("huge")) {
        path = writeHugeHeader(folder);
    } else {
        path = writePicture(folder, QStringLiteral("large.png"), Qt::green);
        QFile file(path);
        // The PNG stays at the front and is followed by zeros up to 22,020,096 bytes, so the
        // picture itself still decodes.
        QVERIFY(file.resize(21 * 1024 * 1024)); // sparse: nothing is written
    }
    vCheckingPayGoing* form = vCheckingPayGoing::open();
    // A known photo is chosen first, so there is something to keep if the second file is refused.
    choose(form, "pushButton_pushZheng", m_front);
    // Begins after the first choice, so the texts collected belong to the file under test.
    CvBoxTexts boxes;
    choose(form, "pushButton_pushZheng", path);
    QCOMPARE(boxes.texts, boxed ? QStringList { QStringLiteral("图片数据异常，请检查文件是否正常") } : QStringList());
    // Holds for taken and refused files alike, since the side has a photo in either case. The add
    // icon is hidden by giving it the size 0 x 0.
    QVERIFY(form->findChild<QPushButton*>(QStringLiteral("pushButton_zhengClose"))->isVisible());
    QCOMPARE(form->findChild<QPushButton*>(QStringLiteral("pushButton_pushZheng"))->iconSize(), QSize(0, 0));
    const QImage shown = form->findChild<QLabel*>(QStringLiteral("label_pic1"))->pixmap(Qt::ReturnByValue).toImage();
    // Green is the new file and the blue tone is m_front. PNG loses nothing, so the colours can be
    // compared exactly.
    QCOMPARE(QColor(shown.pixel(0, 0)), taken ? QColor(Qt::green) : QColor(0x48, 0x6D, 0xFF));

    // Clearing the side brings the add icon back and the submission misses it.
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("pushButton_zhengClose")), Qt::LeftButton);
    QCOMPARE(form->findChild<QPushButton*>(QStringLiteral("pushButton_pushZheng"))->iconSize(), QSize(24, 24));
    QVERIFY(form->findChild<QLabel*>(QStringLiteral("label_pic1"))->pixmap(Qt::ReturnByValue).isNull());
}

void TstRealNameForm::submissionEndings_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("toast");
    QTest::newRow("accepted") << "ok" << QString() << QString();
    QTest::newRow("server refusal") << "refused" << QStringLiteral("实名认证审核中，请勿重复提交") << QString();
    // A list that is too short gives a toast and no box, and the chain ends there without giving
    // the button back.
    QTest::newRow("one channel only: stalled") << "channels" << QString() << QStringLiteral("图片数据有误！");
    QTest::newRow("upload refused") << "upload" << QStringLiteral("HTTP 403 Forbidden") << QString();
    QTest::newRow("a failure of another kind: stalled") << "plain" << QString() << QString();
}

// Accepted: the overlay, then the form closes at the fourth tick. A request
// error gives the button back with the data kept; a failure of another type
// (the wrong channel list among them) ends the chain with the button still
// disabled and, beyond the channel toast, nothing shown.
void TstRealNameForm::submissionEndings()
{
    QFETCH(QString, ending);
    QFETCH(QString, box);
    QFETCH(QString, toast);
    // Status 0 is also what an accepted submission leaves behind, so the server sees this one as a
    // repeat.
    if (ending == QLatin1String("refused"))
        VDevRealNameCommands::setCertificationStatus(m_server.server(), QStringLiteral("10008"), 0);
    // Stays null for "ok" and "refused", which run through the real live manager. It is declared
    // out here so that it outlives the block below and is in place during the whole submission.
    std::unique_ptr<TwistedUploads> twisted;
    if (ending == QLatin1String("channels") || ending == QLatin1String("upload") || ending == QLatin1String("plain"))
        twisted = std::make_unique<TwistedUploads>(ending);
    // Started before the form is filled, so lines written while the number and the name are
    // entered are captured too.
    CvLogCapture log;
    QPointer<vCheckingPayGoing> form = openFilled(kValidNumber, QStringLiteral("张三"));
    QSignalSpy toasts(VLiveSession::getInstance(), &VLiveSession::sigShowToast);
    auto* check = form->findChild<QPushButton*>(QStringLiteral("pushButton_check"));
    QTest::mouseClick(check, Qt::LeftButton);
    // The button is disabled within the click, which keeps a second click from starting another
    // chain.
    QVERIFY(!check->isEnabled());
    if (ending == QLatin1String("ok")) {
        QTRY_VERIFY_WITH_TIMEOUT(form->findChild<QLabel*>(QStringLiteral("label_checkingText"))->isVisible(), kWaitMs);
        QVERIFY(form->findChild<QLabel*>(QStringLiteral("label_checking"))->isVisible());
        QVERIFY(grabWindowShot(form, QStringLiteral("vCheckingPayGoing")));
        // Needs no wait: the overlay appears after the server's answer, so the request has been
        // recorded by then.
        const QList<VDevRequest> sent
            = m_server.server().requests(QStringLiteral("UserCertificationCmd.postUserCertification"));
        QCOMPARE(sent.size(), 1);
        const VProtoMsgPtr message = sent.first().message;
        QCOMPARE(message->stringValue(QStringLiteral("idCard")), kValidNumber);
        QCOMPARE(message->stringValue(QStringLiteral("realName")), QStringLiteral("张三"));
        QCOMPARE(message->intValue(QStringLiteral("rewardType")), 1);
        QFile front(m_front);
        QVERIFY(front.open(QIODevice::ReadOnly));
        // Equal bytes mean that the file went up as it was, without being encoded again, and that
        // imageUrl1 is the front photo's path.
        QCOMPARE(VDevUploadRoutes::uploadedBytes(m_server.server(), message->stringValue(QStringLiteral("imageUrl1"))),
                 front.readAll());
        QCOMPARE(VDevRealNameCommands::certificationStatus(m_server.server(), QStringLiteral("10008")), 0);
        QVERIFY(!check->isEnabled());
        // The form deletes itself when it closes, so the pointer turning null is the sign that it
        // has closed.
        QTRY_VERIFY_WITH_TIMEOUT(form.isNull(), kWaitMs);
        // What reaches the log files names neither the number nor the name.
        for (const QString& line : log.takeLines()) {
            // Captured lines are raw, so they go through the redactor first; the demand applies to
            // the redacted text.
            const QString written = VLogRedactor::redact(line);
            QVERIFY2(!written.contains(kValidNumber) && !written.contains(QStringLiteral("张三")), qPrintable(written));
        }
        return;
    }
    CvBoxTexts boxes;
    // Both endings stall without giving the button back, so there is no common sign to wait for:
    // one is recognised by its toast, the other by the upload counter.
    if (ending == QLatin1String("channels") || ending == QLatin1String("plain")) {
        if (ending == QLatin1String("channels"))
            QTRY_COMPARE_WITH_TIMEOUT(toasts.count(), 1, kWaitMs);
        else
            QTRY_COMPARE_WITH_TIMEOUT(twisted->uploads, 1, kWaitMs);
        // The chain's last continuations are posted events.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        QVERIFY(!check->isEnabled());
        QVERIFY((boxes.texts + takeBoxTexts()).isEmpty());
        if (!toast.isEmpty())
            QCOMPARE(toasts.first().first().toString(), toast);
        QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("lineEdit_number"))->text(), kValidNumber);
        return;
    }
    // The button and the box are awaited one after the other, so the test does not depend on which
    // of them comes first.
    QTRY_VERIFY_WITH_TIMEOUT(check->isEnabled(), kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(boxes.texts, box.isEmpty() ? QStringList() : QStringList { box }, kWaitMs);
    if (!toast.isEmpty()) {
        QCOMPARE(toasts.count(), 1);
        QCOMPARE(toasts.first().first().toString(), toast);
    }
    // The entered number has to remain, so that the user can try again without typing it anew.
    QCOMPARE(form->findChild<QLineEdit*>(QStringLiteral("lineEdit_number"))->text(), kValidNumber);
    QVERIFY(!form->findChild<QLabel*>(QStringLiteral("label_checkingText"))->isVisible());
}

void TstRealNameForm::serverRefusals_data()
{
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("photos");
    QTest::addColumn<int>("code");
    // Uses the number ending in X, so this row also shows that the server takes X for remainder 2.
    // The next row has the same 17 digits and ends in 7.
    QTest::newRow("accepted") << kRemainderTwo << QStringLiteral("张三") << "own" << 1;
    QTest::newRow("remainder 2 needs X") << QStringLiteral("990101209912310067") << QStringLiteral("张三") << "own"
                                         << int(VDevRealNameCommands::kBadIdCard);
    // Three spaces are not an empty string, yet the server treats them as no name.
    QTest::newRow("blank name") << kValidNumber << QStringLiteral("   ") << "own" << int(VDevRealNameCommands::kNoName);
    QTest::newRow("one photo twice") << kValidNumber << QStringLiteral("张三") << "same"
                                     << int(VDevRealNameCommands::kBadPictures);
    QTest::newRow("issued but never uploaded")
        << kValidNumber << QStringLiteral("张三") << "empty" << int(VDevRealNameCommands::kBadPictures);
    QTest::newRow("not a type-4 upload") << kValidNumber << QStringLiteral("张三") << "type1"
                                         << int(VDevRealNameCommands::kBadPictures);
    QTest::newRow("another user's folder")
        << kValidNumber << QStringLiteral("张三") << "foreign" << int(VDevRealNameCommands::kBadPictures);
}

// The server re-checks everything and takes only this session's own photos.
void TstRealNameForm::serverRefusals()
{
    QFETCH(QString, number);
    QFETCH(QString, name);
    QFETCH(QString, photos);
    QFETCH(int, code);
    VCheckPort& checks = VLiveSession::checks();
    // Certification photos are uploads of type 4; the "type1" row asks for type 1 and is otherwise
    // complete.
    const int type = photos == QLatin1String("type1") ? 1 : 4;
    const auto channels = trackPromise(checks.createUploadChannel(type, { QStringLiteral("a"), QStringLiteral("b") }));
    QTRY_VERIFY_WITH_TIMEOUT(channels->settled, kWaitMs);
    // A copy, because the rows below change single paths before they are submitted.
    QList<stUploadInfo> paths = channels->value;
    QCOMPARE(paths.size(), 2);
    if (photos != QLatin1String("empty")) {
        // One byte for each photo is enough: the "accepted" row passes with them, so the server
        // does not check here that they are pictures.
        const auto uploaded = trackPromise(checks.uploadImage(paths, { QByteArray("F"), QByteArray("B") }));
        QTRY_VERIFY_WITH_TIMEOUT(uploaded->settled, kWaitMs);
        QVERIFY(!uploaded->rejected);
    }
    // Changed after the upload, which therefore succeeds; the wrong path shows up only in the
    // submission. The session belongs to 10008, so folder 10001 is another user's.
    if (photos == QLatin1String("same"))
        paths[1] = paths[0];
    if (photos == QLatin1String("foreign"))
        paths[1].filePath = QStringLiteral("upload/10001/4_1");
    const auto reply = trackPromise(
        UserCertificationCmd_postUserCertification(number, name, paths.at(0).filePath, paths.at(1).filePath, 1));
    QTRY_VERIFY_WITH_TIMEOUT(reply->settled, kWaitMs);
    // A refusal is an ordinary reply with its own code, not a rejected promise, so the code is
    // what has to be compared.
    QCOMPARE(reply->value.code, code);
    // Status 0 is a stored submission; -1 means that the refused attempt left no record.
    QCOMPARE(VDevRealNameCommands::certificationStatus(m_server.server(), QStringLiteral("10008")), code == 1 ? 0 : -1);
}

// Closing the form while the chain runs leaves nothing behind.
void TstRealNameForm::closedWhileUploading()
{
    // Holds the last reply back for 300 ms, so the form is closed while the chain is still
    // running.
    m_server.server().setReplyDelay(QStringLiteral("UserCertificationCmd.postUserCertification"), 300);
    QPointer<vCheckingPayGoing> form = openFilled(kValidNumber, QStringLiteral("张三"));
    QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("pushButton_check")), Qt::LeftButton);
    auto* close = form->findChild<QPushButton*>(QStringLiteral("pushButton_close"));
    QCOMPARE(form->childAt(close->geometry().center()), close); // nothing lies over it
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(form.isNull());
    // Closing does not cancel the chain: the submission still arrives, exactly once, and the
    // server stores it as status 0 although the form no longer exists.
    QTRY_COMPARE_WITH_TIMEOUT(
        m_server.server().requests(QStringLiteral("UserCertificationCmd.postUserCertification")).size(), 1, kWaitMs);
    QTRY_COMPARE_WITH_TIMEOUT(VDevRealNameCommands::certificationStatus(m_server.server(), QStringLiteral("10008")), 0,
                              kWaitMs);
    // The chain's end has no form left to report to, so no message box may appear.
    QCOMPARE(takeBoxTexts(), QStringList());
}

CV_TEST_MAIN(TstRealNameForm)
#include "tst_realnameform.moc"
