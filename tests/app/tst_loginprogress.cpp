/*
 * Checks the login progress window: cancelling, the message shown for each kind of failure, the
 * retry, and the account details and avatar it displays. Failures go in as a KxPromiseError,
 * through the signal hub or straight into the slot, and BoxAnswerer answers the message box and
 * records its title and text. Signal spies then tell which way the window sent the login:
 * cancelled, retried or back to the form. Each test builds its own VLoginIng, and cleanup() resets
 * the shared instances.
 */
#include "BoxAnswerer.h"
#include "CvTestMain.h"
#include "KxPromiseError.h"
#include "VInstanceOwner.h"
#include "VLoginIng.h"
#include "vSignalsMgr.h"
#include "vUserImageInfoManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

class TestLoginProgress : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void cancelsOncePerShowing();
    void errorTexts_data();
    void errorTexts();
    void retryRunsAfterTheHandler_data();
    void retryRunsAfterTheHandler();
    void waitingDialogClosesItself();
    void loginInfoShown_data();
    void loginInfoShown();
    void cachedAvatarReplacesTheLogo();
};

void TestLoginProgress::cleanup()
{
    VInstanceOwner::resetAll();
}

void TestLoginProgress::cancelsOncePerShowing()
{
    VLoginIng progress;
    progress.show();
    QSignalSpy cancelled(&progress, &VLoginIng::sigCancelLogin);
    QSignalSpy back(&progress, &VLoginIng::sigReturnLoginWidget);
    auto* cancel = progress.findChild<QPushButton*>(QStringLiteral("pushButton_cancelLogin"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QTest::mouseClick(cancel, Qt::LeftButton);
    // The direct call goes past the button, so the once-only rule has to hold in the handler
    // itself and not just through a disabled button.
    progress.onCancelClicked();
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(back.count(), 1);
    // A new showing allows one more cancel, which brings the count from 1 to 2.
    progress.hide();
    progress.show();
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(cancelled.count(), 2);
}

void TestLoginProgress::errorTexts_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // With no text the code is put into a fixed message, even when it is 0.
    QTest::newRow("code 0, no text") << 0 << QString() << QStringLiteral("登陆失败,0");
    // A text takes precedence and the code is then not shown.
    QTest::newRow("server text") << 1002 << QStringLiteral("账号或密码错误") << QStringLiteral("账号或密码错误");
    QTest::newRow("code only") << 9500 << QString() << QStringLiteral("登陆失败,9500");
}

// Reported through the signal hub, as the login window does.
void TestLoginProgress::errorTexts()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    VLoginIng progress;
    progress.show();
    QSignalSpy cancelled(&progress, &VLoginIng::sigCancelLogin);
    // Has to exist before the emit, because the box opens and is answered inside it; the texts are
    // compared right afterwards.
    BoxAnswerer boxes;
    emit vSignalsMgr::getInstance()->sigLoginErrorSignals(KxPromiseError(text, code));
    QCOMPARE(boxes.texts, QStringList { shown });
    QCOMPARE(boxes.titles, QStringList { QStringLiteral("登录程序失败") });
    // None of these rows cancels the login, unlike the -2 failure in retryRunsAfterTheHandler().
    QCOMPARE(cancelled.count(), 0);
}

void TestLoginProgress::retryRunsAfterTheHandler_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("retries");
    QTest::addColumn<int>("returns");
    // The button travels as an int, which a test column takes without registering a type, and is
    // turned back into a StandardButton below.
    QTest::newRow("retry") << int(QDialogButtonBox::Yes) << 1 << 0;
    QTest::newRow("cancel") << int(QDialogButtonBox::No) << 0 << 1;
}

void TestLoginProgress::retryRunsAfterTheHandler()
{
    QFETCH(int, answer);
    QFETCH(int, retries);
    QFETCH(int, returns);
    VLoginIng progress;
    progress.show();
    QSignalSpy cancelled(&progress, &VLoginIng::sigCancelLogin);
    QSignalSpy retry(&progress, &VLoginIng::sigRetryLogin);
    QSignalSpy back(&progress, &VLoginIng::sigReturnLoginWidget);
    BoxAnswerer boxes { QDialogButtonBox::StandardButton(answer) };
    progress.sltLoginErrorSignals(KxPromiseError(QStringLiteral("网络连接失败"), -2));
    QCOMPARE(boxes.texts, QStringList { QStringLiteral("网络连接失败") });
    // The running login is cancelled for either answer; the answer only decides between a retry
    // and the return to the form.
    QCOMPARE(cancelled.count(), 1);
    QCOMPARE(retry.count(), 0); // never inside the failure handler
    // The return comes out before the slot ends, while the retry needs the event loop, which
    // QTRY_COMPARE runs next.
    QCOMPARE(back.count(), returns);
    QTRY_COMPARE(retry.count(), retries);
}

void TestLoginProgress::waitingDialogClosesItself()
{
    VLoginIng progress;
    progress.show();
    // Shortened so that the test does not sit through the normal period. The slot returns only
    // after the dialog has closed, since timedOut() is read directly after it.
    progress.waitWidget().setPeriodMs(50);
    BoxAnswerer boxes;
    progress.sltLoginErrorSignals(KxPromiseError(QString(), 433));
    QCOMPARE(boxes.texts, QStringList { QStringLiteral("网络异常，建议稍后重试") });
    QCOMPARE(boxes.titles, QStringList { QStringLiteral("提示") });
    QVERIFY(progress.waitWidget().timedOut());
    QVERIFY(!progress.waitWidget().isVisible());
}

void TestLoginProgress::loginInfoShown_data()
{
    QTest::addColumn<QString>("remember");
    QTest::addColumn<bool>("checked");
    // The flag is text, and only the exact word "true" ticks the box.
    QTest::newRow("remembered") << QStringLiteral("true") << true;
    QTest::newRow("not remembered") << QStringLiteral("false") << false;
    QTest::newRow("case matters") << QStringLiteral("True") << false;
}

// Without a cached avatar the default logo stays.
void TestLoginProgress::loginInfoShown()
{
    QFETCH(QString, remember);
    QFETCH(bool, checked);
    VLoginIng progress;
    auto* logo = progress.findChild<QLabel*>(QStringLiteral("label_logo"));
    // Taken as an image, so that the comparison at the end is by pixels.
    const QImage before = logo->pixmap(Qt::ReturnByValue).toImage();
    progress.setLoginInfo(QStringLiteral("10001"), QStringLiteral("demo1234"), remember);
    QCOMPARE(progress.findChild<QComboBox*>(QStringLiteral("comboBox_userName"))->currentText(),
             QStringLiteral("10001"));
    QCOMPARE(progress.findChild<QLineEdit*>(QStringLiteral("lineEdit_password"))->text(), QStringLiteral("demo1234"));
    QCOMPARE(progress.findChild<QCheckBox*>(QStringLiteral("checkBox_pwd"))->isChecked(), checked);
    QCOMPARE(logo->pixmap(Qt::ReturnByValue).toImage(), before);
}

// The own avatar in the image cache shows as a round picture in place of the logo.
void TestLoginProgress::cachedAvatarReplacesTheLogo()
{
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    // The avatar path is asked for, written and read back while the temporary folder is current,
    // so the picture stays out of the real image cache.
    const QString path = vUserImageInfoManager::getInstance()->getMyLogoPath(QStringLiteral("10001"));
    QImage avatar(100, 100, QImage::Format_ARGB32);
    avatar.fill(Qt::red);
    // The result is kept and checked later, because a failing QVERIFY leaves the function at once
    // and the process would stay in the temporary folder.
    const bool written = QDir().mkpath(QFileInfo(path).path()) && avatar.save(path, "PNG");
    VLoginIng progress;
    progress.setLoginInfo(QStringLiteral("10001"), QStringLiteral("demo1234"), QStringLiteral("false"));
    QDir::setCurrent(previous);
    QVERIFY(written);
    const QImage shown = progress.findChild<QLabel*>(QStringLiteral("label_logo"))->pixmap(Qt::ReturnByValue).toImage();
    // The 100 by 100 picture is scaled to 82 by 82. Pixel (41, 41) is its middle, well inside the
    // circle, so the rounding of the edge cannot change its colour.
    QCOMPARE(shown.size(), QSize(82, 82));
    QCOMPARE(QColor(shown.pixel(41, 41)), QColor(Qt::red));
}

CV_TEST_MAIN(TestLoginProgress)
#include "tst_loginprogress.moc"
