/*
 * Drives the new-version dialog through its public calls and simulated clicks, then checks the
 * child widgets and signals that result. Each test builds its own parentless dialog on the stack,
 * so no widget state passes from one row to the next. Child widgets are reached by object name,
 * which ties these tests to the names set in the dialog.
 */
#include "CvTestMain.h"
#include "VInstanceOwner.h"
#include "VNewVersion.h"
#include "WindowShots.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

// Qt Test runs the private slots in declaration order and pairs a slot with its "_data" twin by
// name, so the two must be renamed together.
class TestNewVersion : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void titleWidthAndCentre_data();
    void titleWidthAndCentre();
    void forcedFormKeepsOnlyUpdate();
    void declineHides_data();
    void declineHides();
    void notesAndScreenshot();
    void scrollBarStyle_data();
    void scrollBarStyle();
};

namespace {
// Both the name and the type W must match; otherwise findChild gives null.
template <class W> W* part(VNewVersion& dialog, const char* name)
{
    return dialog.findChild<W*>(QLatin1String(name));
}
} // namespace

void TestNewVersion::cleanup()
{
    // Qt Test calls cleanup after every data row, when the row's local dialog is already
    // destroyed.
    VInstanceOwner::resetAll();
}

void TestNewVersion::titleWidthAndCentre_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("width");
    // The widths come to 24 pixels per shown character: 3 for the fallback text give 72, 7 give
    // 168, 5 give 120.
    QTest::newRow("empty") << QString() << QStringLiteral("新版本") << 72;
    // Text past the seventh character is dropped, even where that leaves a trailing dot.
    QTest::newRow("ten characters") << QStringLiteral("V1.2.3.456") << QStringLiteral("V1.2.3.") << 168;
    QTest::newRow("five characters") << QStringLiteral("V2.10") << QStringLiteral("V2.10") << 120;
}

void TestNewVersion::titleWidthAndCentre()
{
    QFETCH(QString, version);
    QFETCH(QString, shown);
    QFETCH(int, width);
    VNewVersion dialog(nullptr);
    dialog.setVersion(version);
    auto* title = part<QLabel>(dialog, "label_version_title");
    QCOMPARE(title->text(), shown);
    QCOMPARE(title->width(), width);
    // Centred in a width of 260: a 168 pixel title starts at x = 46.
    QCOMPARE(title->x(), (260 - width) / 2);
    QCOMPARE(title->y(), 40);
}

void TestNewVersion::forcedFormKeepsOnlyUpdate()
{
    VNewVersion dialog(nullptr);
    // Children of a hidden window report isVisible() as false, so without this the two checks for
    // hidden buttons would pass whatever setForceUpdate did.
    dialog.show();
    dialog.setForceUpdate();
    QVERIFY(!part<QPushButton>(dialog, "pushButton_version_close")->isVisible());
    QVERIFY(!part<QPushButton>(dialog, "pushButton_version_cancle")->isVisible());
    auto* update = part<QPushButton>(dialog, "pushButton_version_update");
    QVERIFY(update->isVisible());
    QCOMPARE(update->width(), 106);
    QCOMPARE(update->x(), (260 - 106) / 2);
    QSignalSpy accepted(&dialog, &VNewVersion::sigUpdateAndExit);
    QTest::mouseClick(update, Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    // Accepting only emits the signal; the dialog itself stays up.
    QVERIFY(dialog.isVisible());
}

void TestNewVersion::declineHides_data()
{
    QTest::addColumn<QString>("button");
    QTest::newRow("close") << QStringLiteral("pushButton_version_close");
    QTest::newRow("not now") << QStringLiteral("pushButton_version_cancle");
}

void TestNewVersion::declineHides()
{
    QFETCH(QString, button);
    VNewVersion dialog(nullptr);
    dialog.show();
    QSignalSpy declined(&dialog, &VNewVersion::sigCancleUpdate);
    QSignalSpy accepted(&dialog, &VNewVersion::sigUpdateAndExit);
    QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    QCOMPARE(declined.count(), 1);
    QCOMPARE(accepted.count(), 0);
    QVERIFY(!dialog.isVisible());
}

void TestNewVersion::notesAndScreenshot()
{
    VNewVersion dialog(nullptr);
    dialog.setVersion(QStringLiteral("V2.1.0"));
    dialog.setDescription(QStringLiteral("<p>1. 更流畅</p><p>2. 修复</p>"));
    // toPlainText joins the two paragraphs with one newline.
    QCOMPARE(part<QTextBrowser>(dialog, "textBrowser")->toPlainText(), QStringLiteral("1. 更流畅\n2. 修复"));
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY2(grabWindowShot(&dialog, QStringLiteral("new-version")), "the new-version dialog paints nothing");
}

void TestNewVersion::scrollBarStyle_data()
{
    QTest::addColumn<bool>("sheetPresent");
    QTest::newRow("style sheet present") << true;
    QTest::newRow("style sheet missing") << false;
}

// "ui//qss/blackScrollbar.qss" in the working folder styles the notes' scroll bar.
void TestNewVersion::scrollBarStyle()
{
    QFETCH(bool, sheetPresent);
    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(folder.path()));
    const QString sheet = QStringLiteral("QScrollBar:vertical { width: 6px; }");
    if (sheetPresent) {
        QVERIFY(QDir().mkpath(QStringLiteral("ui/qss")));
        // The file closes at the end of this block, which flushes the sheet to disk before the
        // dialog is built.
        QFile file(QStringLiteral("ui/qss/blackScrollbar.qss"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(sheet.toUtf8());
    }
    VNewVersion dialog(nullptr);
    // The relative path no longer resolves after this, so the sheet must have been read in the
    // constructor.
    QDir::setCurrent(previous);
    QCOMPARE(part<QTextBrowser>(dialog, "textBrowser")->verticalScrollBar()->styleSheet(),
             sheetPresent ? sheet : QString());
}

CV_TEST_MAIN(TestNewVersion)
#include "tst_newversion.moc"
