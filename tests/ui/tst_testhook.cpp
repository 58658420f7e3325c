#include "VTestHook.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

// The window report of the test hook: what it lists, what it leaves out (a
// password, hidden windows) and its socket.
namespace {
QJsonObject reportNow()
{
    QJsonObject report;
    bool done = false;
    QObject context;
    VTestHook::describeWindows(&context, [&](const QByteArray& json) {
        report = QJsonDocument::fromJson(json).object();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return {};
    return report;
}

QJsonObject windowOf(const QJsonObject& report, const QString& object)
{
    for (const QJsonValue& value : report.value(QStringLiteral("windows")).toArray())
        if (value.toObject().value(QStringLiteral("object")).toString() == object)
            return value.toObject();
    return {};
}

QJsonObject textOf(const QJsonObject& window, const QString& object)
{
    for (const QJsonValue& value : window.value(QStringLiteral("texts")).toArray())
        if (value.toObject().value(QStringLiteral("object")).toString() == object)
            return value.toObject();
    return {};
}

QString idOf(const QWidget& widget)
{
    return QStringLiteral("0x") + QString::number(widget.winId(), 16);
}
} // namespace

class TstTestHook : public QObject
{
    Q_OBJECT

private slots:
    void windowsAndTheirTexts();
    void poppedUpMenu();
    void coveredControl();
    void socketAnswersLines();
    void existingFileIsLeftAlone();
};

void TstTestHook::windowsAndTheirTexts()
{
    QWidget main;
    main.setObjectName(QStringLiteral("main"));
    main.setWindowTitle(QStringLiteral("主窗口"));
    main.setGeometry(100, 120, 400, 300);
    auto* rich = new QLabel(QStringLiteral("<b>粗体</b> 文字"), &main);
    rich->setObjectName(QStringLiteral("rich"));
    rich->setGeometry(10, 10, 200, 20);
    auto* plain = new QLabel(QStringLiteral("<b>typed</b>"), &main);
    plain->setObjectName(QStringLiteral("plain"));
    plain->setTextFormat(Qt::PlainText);
    plain->setGeometry(10, 40, 200, 20);
    auto* password = new QLineEdit(QStringLiteral("secret"), &main);
    password->setObjectName(QStringLiteral("password"));
    password->setEchoMode(QLineEdit::Password);
    password->setGeometry(10, 70, 200, 24);
    auto* name = new QLineEdit(QStringLiteral("10001"), &main);
    name->setObjectName(QStringLiteral("name"));
    name->setGeometry(10, 100, 200, 24);
    auto* hiddenChild = new QPushButton(QStringLiteral("hidden"), &main);
    hiddenChild->setObjectName(QStringLiteral("hiddenChild"));
    hiddenChild->hide();
    QWidget tool(&main, Qt::Tool | Qt::FramelessWindowHint);
    tool.setObjectName(QStringLiteral("tool"));
    tool.setGeometry(150, 160, 80, 40);
    QLabel empty(&main);
    empty.setObjectName(QStringLiteral("empty"));
    empty.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    empty.setGeometry(300, 300, 7, 15);
    QWidget hidden;
    hidden.setObjectName(QStringLiteral("hidden"));
    main.show();
    tool.show();
    empty.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    password->setFocus();
    QTRY_VERIFY(password->hasFocus());

    const QJsonObject report = reportNow();
    QVERIFY(!report.isEmpty());
    QCOMPARE(report.value(QStringLiteral("pid")).toInt(), int(QCoreApplication::applicationPid()));
    QCOMPARE(report.value(QStringLiteral("screen")).toArray().size(), 4);
    const QJsonObject mainWindow = windowOf(report, QStringLiteral("main"));
    QCOMPARE(mainWindow.value(QStringLiteral("title")).toString(), QStringLiteral("主窗口"));
    QCOMPARE(mainWindow.value(QStringLiteral("id")).toString(), idOf(main));
    QCOMPARE(mainWindow.value(QStringLiteral("geometry")).toArray(), (QJsonArray { 100, 120, 400, 300 }));
    QVERIFY(mainWindow.value(QStringLiteral("owner")).isNull());
    QCOMPARE(textOf(mainWindow, QStringLiteral("rich")).value(QStringLiteral("text")).toString(),
             QStringLiteral("粗体 文字"));
    QCOMPARE(textOf(mainWindow, QStringLiteral("rich")).value(QStringLiteral("geometry")).toArray(),
             (QJsonArray { 110, 130, 200, 20 }));
    QCOMPARE(textOf(mainWindow, QStringLiteral("plain")).value(QStringLiteral("text")).toString(),
             QStringLiteral("<b>typed</b>"));
    const QJsonObject secret = textOf(mainWindow, QStringLiteral("password"));
    QVERIFY(secret.value(QStringLiteral("password")).toBool());
    QVERIFY(secret.value(QStringLiteral("focus")).toBool());
    QVERIFY(!QJsonDocument(report).toJson().contains("secret"));
    QCOMPARE(textOf(mainWindow, QStringLiteral("name")).value(QStringLiteral("text")).toString(),
             QStringLiteral("10001"));
    QVERIFY(textOf(mainWindow, QStringLiteral("hiddenChild")).isEmpty());
    const QJsonObject toolWindow = windowOf(report, QStringLiteral("tool"));
    QCOMPARE(toolWindow.value(QStringLiteral("type")).toString(), QStringLiteral("tool"));
    QCOMPARE(toolWindow.value(QStringLiteral("parent")).toString(), idOf(main));
    QVERIFY(!toolWindow.value(QStringLiteral("empty")).toBool());
    QVERIFY(windowOf(report, QStringLiteral("empty")).value(QStringLiteral("empty")).toBool());
    QVERIFY(windowOf(report, QStringLiteral("hidden")).isEmpty());
}

void TstTestHook::poppedUpMenu()
{
    QMenu menu;
    menu.setObjectName(QStringLiteral("menu"));
    menu.addAction(QStringLiteral("查看资料"));
    menu.addSeparator();
    menu.addAction(QStringLiteral("举报"))->setVisible(false);
    menu.addAction(QStringLiteral("私聊"));
    menu.popup(QPoint(200, 200));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QJsonObject window = windowOf(reportNow(), QStringLiteral("menu"));
    QCOMPARE(window.value(QStringLiteral("type")).toString(), QStringLiteral("popup"));
    QStringList actions;
    for (const QJsonValue& value : window.value(QStringLiteral("texts")).toArray())
        if (value.toObject().value(QStringLiteral("class")).toString() == QLatin1String("action"))
            actions << value.toObject().value(QStringLiteral("text")).toString();
    QCOMPARE(actions, (QStringList { QStringLiteral("查看资料"), QStringLiteral("私聊") }));
}

// A widget of another part of the window over a button takes its clicks (a
// pop-up child of the window); a sibling's overlay passes them on.
void TstTestHook::coveredControl()
{
    QWidget main;
    main.setObjectName(QStringLiteral("coverMain"));
    main.resize(300, 200);
    auto* row = new QWidget(&main);
    row->setGeometry(0, 0, 300, 100);
    auto* button = new QPushButton(QStringLiteral("按钮"), row);
    button->setObjectName(QStringLiteral("button"));
    button->setGeometry(10, 10, 80, 30);
    auto* overlay = new QWidget(row);
    overlay->setGeometry(0, 0, 300, 50);
    auto* area = new QWidget(&main);
    area->setGeometry(0, 100, 300, 100);
    auto* other = new QPushButton(QStringLiteral("下面"), area);
    other->setObjectName(QStringLiteral("other"));
    other->setGeometry(10, 10, 80, 30);
    auto* popup = new QWidget(&main);
    popup->setObjectName(QStringLiteral("popup"));
    popup->setGeometry(0, 100, 300, 100);
    auto* list = new QWidget(popup);
    list->setObjectName(QStringLiteral("list"));
    list->setGeometry(0, 0, 300, 100);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    const QJsonObject window = windowOf(reportNow(), QStringLiteral("coverMain"));
    QVERIFY(!textOf(window, QStringLiteral("button")).contains(QStringLiteral("coveredBy")));
    const QJsonObject covered = textOf(window, QStringLiteral("other"));
    QCOMPARE(covered.value(QStringLiteral("coveredBy")).toString(),
             QStringLiteral("QWidget 'list' in QWidget 'popup'"));
    QCOMPARE(covered.value(QStringLiteral("coverPart")).toString(), QStringLiteral("QWidget"));
}

void TstTestHook::socketAnswersLines()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hook"));
    qputenv(VTestHook::kVariable, path.toLocal8Bit());
    VTestHook::startFromEnvironment();
    qunsetenv(VTestHook::kVariable);
    QWidget shown;
    shown.setObjectName(QStringLiteral("shown"));
    shown.show();
    QVERIFY(QTest::qWaitForWindowExposed(&shown));
    QLocalSocket socket;
    socket.connectToServer(path);
    QVERIFY(socket.waitForConnected(10000));
    socket.write("nonsense\nwindows\n");
    QStringList lines;
    QVERIFY(QTest::qWaitFor(
        [&] {
            while (socket.canReadLine())
                lines << QString::fromUtf8(socket.readLine()).trimmed();
            return lines.size() >= 2;
        },
        10000));
    QCOMPARE(lines.first(), QStringLiteral("{\"error\":\"unknown request\"}"));
    QVERIFY(!windowOf(QJsonDocument::fromJson(lines.at(1).toUtf8()).object(), QStringLiteral("shown")).isEmpty());
}

// A path that names a file already is no socket of ours: the hook does not
// listen there and the file stays as it was.
void TstTestHook::existingFileIsLeftAlone()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("notes.txt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("kept");
    file.close();
    qputenv(VTestHook::kVariable, path.toLocal8Bit());
    VTestHook::startFromEnvironment();
    qunsetenv(VTestHook::kVariable);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
    QLocalSocket socket;
    socket.connectToServer(path);
    QVERIFY(!socket.waitForConnected(1000));
}

QTEST_MAIN(TstTestHook)
#include "tst_testhook.moc"
