/*
 * Shows small windows with known contents and checks the JSON report that UiWindowReport makes of
 * them. The window cases name their widgets, wait until the window is exposed, take a report and
 * look entries up by object name, going from the report to a window and from there to a text. In
 * the data-driven cases a kind string picks how the window is built, so a row and the branches
 * that test its kind have to change together. The last two cases go through VTestHook, which gets
 * its socket path from an environment variable that must be set before startFromEnvironment()
 * runs.
 */
#include "CvTestMain.h"
#include "UiWindowReport.h"
#include "VTestHook.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QGraphicsDropShadowEffect>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWidget>

// The window report of the test hook: what it lists, what it leaves out (a
// password, hidden windows) and its socket.
namespace {
// With checks set, the report also carries fields such as "translucent" that need the window to be
// rendered. The default is the plain report, and seeThrough() makes sure that field is absent from
// it.
QJsonObject reportNow(bool checks = false)
{
    return UiWindowReport::now(checks);
}

// A window that is not in the report comes back as an empty object, and tests use that to prove
// absence. The name in such a check has to match the widget's object name exactly.
QJsonObject windowOf(const QJsonObject& report, const QString& object)
{
    return UiWindowReport::window(report, object);
}

// Takes the entry of one window, not the whole report. Widgets without text can have an entry too,
// as containerCoveredByItsChild() shows with its render widget.
QJsonObject textOf(const QJsonObject& window, const QString& object)
{
    return UiWindowReport::text(window, object);
}

// The entry of the widget "text" of a window shown now, with the checks' fields.
QJsonObject checkedText(QWidget& window)
{
    window.show();
    // QVERIFY cannot be used in a function that returns a value, so a window that is not exposed
    // gives an empty object. Callers check for that first, because a missing field would otherwise
    // read as false or as an empty string.
    if (!QTest::qWaitForWindowExposed(&window))
        return {};
    return textOf(windowOf(reportNow(true), window.objectName()), QStringLiteral("text"));
}

// Writes the handle the way the report does, in hexadecimal after 0x. winId() creates a native
// window if the widget has none, so this is meant for top-level widgets.
QString idOf(const QWidget& widget)
{
    return QStringLiteral("0x") + QString::number(widget.winId(), 16);
}
} // namespace

// Has no fields: the windows are locals of each slot and are destroyed before the next case takes
// its report. That is why several cases can reuse an object name such as "window".
class TstTestHook : public QObject
{
    Q_OBJECT

private slots:
    void windowsAndTheirTexts();
    void poppedUpMenu();
    void coveredControl();
    void containerCoveredByItsChild();
    void modalAndEscape_data();
    void modalAndEscape();
    void seeThrough_data();
    void seeThrough();
    void clearPartTakingClicks_data();
    void clearPartTakingClicks();
    void cutText_data();
    void cutText();
    void clippedText_data();
    void clippedText();
    void drawnOver_data();
    void drawnOver();
    void socketAnswersLines();
    void existingFileIsLeftAlone();
};

void TstTestHook::windowsAndTheirTexts()
{
    QWidget main;
    main.setObjectName(QStringLiteral("main"));
    main.setWindowTitle(QStringLiteral("主窗口"));
    // Child geometries are reported in screen coordinates, so the label placed at (10, 10) is
    // expected at (110, 130). This relies on the window being frameless to the report, that is, on
    // its position without any frame.
    main.setGeometry(100, 120, 400, 300);
    auto* rich = new QLabel(QStringLiteral("<b>粗体</b> 文字"), &main);
    rich->setObjectName(QStringLiteral("rich"));
    rich->setGeometry(10, 10, 200, 20);
    auto* plain = new QLabel(QStringLiteral("<b>typed</b>"), &main);
    plain->setObjectName(QStringLiteral("plain"));
    // QLabel guesses the format by default and would take the tags for rich text. With PlainText
    // they are part of the visible text and must be reported as typed.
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
    // A child with the Qt::Tool flag is a window of its own. It must appear as a separate entry
    // that points back to main through "parent", not among main's texts.
    QWidget tool(&main, Qt::Tool | Qt::FramelessWindowHint);
    tool.setObjectName(QStringLiteral("tool"));
    tool.setGeometry(150, 160, 80, 40);
    QLabel empty(&main);
    empty.setObjectName(QStringLiteral("empty"));
    empty.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    empty.setGeometry(300, 300, 7, 15);
    // This one is not shown at any point, so the report must have no entry for it.
    QWidget hidden;
    hidden.setObjectName(QStringLiteral("hidden"));
    main.show();
    tool.show();
    empty.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    QVERIFY(QTest::qWaitForWindowExposed(&tool));
    // A widget has focus only while its window is active, so the window is activated first. Focus
    // can arrive later through the event loop, hence the retrying check further down.
    main.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&main));
    password->setFocus();
    QTRY_VERIFY(password->hasFocus());

    // All checks below read this one snapshot, so they describe the same moment.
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
    // The search covers the whole serialised report, so the typed password would be found in any
    // field. The word must not be used for a title or object name in this test, or the check would
    // fail for the wrong reason.
    QVERIFY(!QJsonDocument(report).toJson().contains("secret"));
    QCOMPARE(textOf(mainWindow, QStringLiteral("name")).value(QStringLiteral("text")).toString(),
             QStringLiteral("10001"));
    QVERIFY(textOf(mainWindow, QStringLiteral("hiddenChild")).isEmpty());
    const QJsonObject toolWindow = windowOf(report, QStringLiteral("tool"));
    QCOMPARE(toolWindow.value(QStringLiteral("type")).toString(), QStringLiteral("tool"));
    QCOMPARE(toolWindow.value(QStringLiteral("parent")).toString(), idOf(main));
    // The tool window has no children or text either, but it must not be marked empty; only the
    // small label window is.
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
    // The hidden action sits between two visible ones, so leaving it out must not disturb the
    // order of the rest.
    menu.addAction(QStringLiteral("举报"))->setVisible(false);
    menu.addAction(QStringLiteral("私聊"));
    // popup() returns at once. exec() would block in its own event loop until the menu closed, and
    // no report could be taken here.
    menu.popup(QPoint(200, 200));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    const QJsonObject window = windowOf(reportNow(), QStringLiteral("menu"));
    QCOMPARE(window.value(QStringLiteral("type")).toString(), QStringLiteral("popup"));
    QStringList actions;
    // The array can hold other entries than menu items, so only those of class "action" are
    // collected. Neither the separator nor the hidden action may be among them.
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
    // Created after the button in the same parent, so it lies above it and spans the button's y
    // from 10 to 40. It still must not count as a cover, because both belong to the same part.
    auto* overlay = new QWidget(row);
    overlay->setGeometry(0, 0, 300, 50);
    auto* area = new QWidget(&main);
    area->setGeometry(0, 100, 300, 100);
    auto* other = new QPushButton(QStringLiteral("下面"), area);
    other->setObjectName(QStringLiteral("other"));
    other->setGeometry(10, 10, 80, 30);
    // Later children are stacked above earlier ones, so this widget lies over the whole of area,
    // which has the same geometry.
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
    // The cover is named by the widget that lies on the button, followed by the part of the window
    // that holds it. Classes and object names are both part of the string.
    QCOMPARE(covered.value(QStringLiteral("coveredBy")).toString(),
             QStringLiteral("QWidget 'list' in QWidget 'popup'"));
    QCOMPARE(covered.value(QStringLiteral("coverPart")).toString(), QStringLiteral("QWidget"));
}

// A container that its own opaque child covers whole (a video render over
// its frame) shows nothing itself, but the child and what lies on it show.
void TstTestHook::containerCoveredByItsChild()
{
    QWidget main;
    main.setObjectName(QStringLiteral("coveredContainerMain"));
    main.resize(300, 200);
    auto* container = new QWidget(&main);
    container->setObjectName(QStringLiteral("container"));
    container->setGeometry(0, 0, 300, 200);
    auto* render = new QWidget(container);
    render->setObjectName(QStringLiteral("render"));
    // Filling its own background makes the child opaque for Qt, which then takes its area out of
    // the container's visible region. Without this the container would still count as visible.
    render->setAutoFillBackground(true);
    render->setGeometry(0, 0, 300, 200);
    // Created after render, so it is stacked above it and stays visible.
    auto* corner = new QLabel(QStringLiteral("星值"), container);
    corner->setObjectName(QStringLiteral("corner"));
    corner->setGeometry(200, 10, 80, 20);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Confirms the situation with Qt's own answer before the report is asked; if the container
    // still had a visible part, the case would test nothing.
    QVERIFY(container->visibleRegion().isEmpty());
    const QJsonObject window = windowOf(reportNow(), QStringLiteral("coveredContainerMain"));
    QVERIFY(textOf(window, QStringLiteral("container")).isEmpty());
    // Index 2 of a geometry is the width, after x and y.
    QCOMPARE(textOf(window, QStringLiteral("render")).value(QStringLiteral("geometry")).toArray().at(2).toInt(), 300);
    QCOMPARE(textOf(window, QStringLiteral("corner")).value(QStringLiteral("text")).toString(), QStringLiteral("星值"));
}

// A window is modal and closes on Escape as its code declares it.
void TstTestHook::modalAndEscape_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<bool>("escape");
    QTest::newRow("plain window") << "plain" << false << false;
    QTest::newRow("modal dialog") << "modalDialog" << true << true;
    // A plain QWidget does nothing on Escape, unlike QDialog, which rejects itself. Being modal
    // therefore does not imply closing on Escape.
    QTest::newRow("window-modal widget") << "windowModal" << true << false;
    QTest::newRow("shortcut on Escape") << "shortcut" << false << true;
    QTest::newRow("action on Escape") << "action" << false << true;
    QTest::newRow("disabled shortcut") << "disabledShortcut" << false << false;
    QTest::newRow("child window's shortcut") << "childShortcut" << false << false;
}

void TstTestHook::modalAndEscape()
{
    QFETCH(QString, kind);
    QFETCH(bool, modal);
    QFETCH(bool, escape);
    QWidget owner;
    owner.setObjectName(QStringLiteral("owner"));
    owner.setGeometry(100, 100, 400, 300);
    // The window is declared after its owner and so destroyed before it. It leaves the owner's
    // child list at that point, which keeps the owner from deleting it a second time.
    QScopedPointer<QWidget> window(kind == QLatin1String("modalDialog") ? new QDialog(&owner)
                                                                        : new QWidget(&owner, Qt::Tool));
    window->setObjectName(QStringLiteral("window"));
    window->setGeometry(150, 150, 200, 100);
    // Modality only takes effect when a window is shown, so it is set before show() here and in
    // the next branch.
    if (kind == QLatin1String("modalDialog"))
        static_cast<QDialog*>(window.data())->setModal(true);
    if (kind == QLatin1String("windowModal"))
        window->setWindowModality(Qt::WindowModal);
    if (kind == QLatin1String("shortcut") || kind == QLatin1String("disabledShortcut"))
        new QShortcut(QKeySequence(Qt::Key_Escape), window.data());
    if (kind == QLatin1String("disabledShortcut"))
        window->findChild<QShortcut*>()->setEnabled(false);
    if (kind == QLatin1String("action")) {
        auto* action = new QAction(window.data());
        action->setShortcut(QKeySequence(Qt::Key_Escape));
        // Being the action's parent is not enough: a shortcut works in a window only once the
        // action has been added to a widget there.
        window->addAction(action);
    }
    // The shortcut belongs to a second tool window inside this one. A plain search through all
    // descendants would find it, yet it must not count for the outer window.
    if (kind == QLatin1String("childShortcut"))
        new QShortcut(QKeySequence(Qt::Key_Escape), new QWidget(window.data(), Qt::Tool));
    owner.show();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    const QJsonObject shown = windowOf(reportNow(), QStringLiteral("window"));
    // Several rows expect both flags to be false, and a missing entry would read the same way, so
    // its presence is checked first.
    QVERIFY(!shown.isEmpty());
    QCOMPARE(shown.value(QStringLiteral("modal")).toBool(), modal);
    QCOMPARE(shown.value(QStringLiteral("escape")).toBool(), escape);
    // The owner may be blocked by a modal window, but that does not make the owner modal.
    QVERIFY(!windowOf(reportNow(), QStringLiteral("owner")).value(QStringLiteral("modal")).toBool());
}

// What lies under a window shows through a see-through part of its body, not
// through its rounded rim or shadow.
void TstTestHook::seeThrough_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("translucent");
    QTest::newRow("opaque window") << "opaque" << false;
    QTest::newRow("translucent background, opaque panel with a rim") << "panel" << false;
    QTest::newRow("translucent background, opaque panel with a shadow") << "shadow" << false;
    QTest::newRow("translucent background, half-transparent panel") << "halfPanel" << true;
    // The gap is fully clear, not half-transparent, and is expected to count as left out of the
    // body.
    QTest::newRow("translucent background, a gap left out between panels") << "gap" << false;
    // An alpha of 0.95 still has to count as see-through, so only a very small deviation from
    // opaque could be ignored.
    QTest::newRow("translucent background, nearly opaque panel") << "nearlyOpaquePanel" << true;
    // Here the body is painted opaque and the window as a whole has an opacity of 0.9, so the
    // painted pixels alone would not tell.
    QTest::newRow("opacity below 1") << "opacity" << true;
}

void TstTestHook::seeThrough()
{
    QFETCH(QString, kind);
    QFETCH(bool, translucent);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setObjectName(QStringLiteral("window"));
    window.setGeometry(100, 100, 300, 200);
    if (kind != QLatin1String("opaque") && kind != QLatin1String("opacity"))
        window.setAttribute(Qt::WA_TranslucentBackground);
    if (kind == QLatin1String("opacity"))
        window.setWindowOpacity(0.9);
    QString colour = QStringLiteral("rgb(255,255,255)");
    if (kind == QLatin1String("halfPanel"))
        colour = QStringLiteral("rgba(255,255,255,0.6)");
    if (kind == QLatin1String("nearlyOpaquePanel"))
        colour = QStringLiteral("rgba(21,32,52,0.95)");
    auto* panel = new QWidget(&window);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("background: %1; border-radius: 8px;").arg(colour));
    // 284 by 184 at (8, 8) leaves a clear rim of 8 pixels on each side of the 300 by 200 window.
    // The "gap" panel ends at y = 88 instead.
    panel->setGeometry(kind == QLatin1String("gap") ? QRect(8, 8, 284, 80) : QRect(8, 8, 284, 184));
    if (kind == QLatin1String("shadow")) {
        auto* shadow = new QGraphicsDropShadowEffect(panel);
        shadow->setOffset(0, 0);
        shadow->setColor(Qt::black);
        // The blur reaches into the clear rim and gives it half-transparent pixels, which must not
        // be taken for a see-through body.
        shadow->setBlurRadius(10);
        panel->setGraphicsEffect(shadow);
    }
    if (kind == QLatin1String("gap")) {
        auto* lower = new QWidget(&window);
        lower->setAttribute(Qt::WA_StyledBackground);
        lower->setStyleSheet(panel->styleSheet());
        // Starts at y = 120, so 32 rows between the two panels are painted by neither.
        lower->setGeometry(8, 120, 284, 72);
    }
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QJsonObject report = reportNow(true);
    QCOMPARE(windowOf(report, QStringLiteral("window")).value(QStringLiteral("translucent")).toBool(), translucent);
    // The plain report leaves the rendering out.
    QVERIFY(!windowOf(reportNow(), QStringLiteral("window")).contains(QStringLiteral("translucent")));
}

// The part a translucent window paints nothing in takes clicks unless its
// input shape or flag leaves it out.
void TstTestHook::clearPartTakingClicks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QRect>("part");
    QTest::newRow("opaque window") << "opaque" << QRect();
    QTest::newRow("panel filling the window") << "full" << QRect();
    // The panel starts at y = 48, so the 48 rows above it are clear over the full width of 304.
    // The rectangle is in screen coordinates, hence the window's own (100, 100).
    QTest::newRow("clear strip above the panel") << "strip" << QRect(100, 100, 304, 48);
    QTest::newRow("clear strip outside the window's mask") << "masked" << QRect();
    QTest::newRow("clear strip, clicks go through the window") << "throughInput" << QRect();
}

void TstTestHook::clearPartTakingClicks()
{
    QFETCH(QString, kind);
    QFETCH(QRect, part);
    QWidget window(nullptr, Qt::FramelessWindowHint);
    window.setObjectName(QStringLiteral("window"));
    window.setGeometry(100, 100, 304, 200);
    if (kind != QLatin1String("opaque"))
        window.setAttribute(Qt::WA_TranslucentBackground);
    // With this flag the whole window passes input on, so its clear strip cannot take a click.
    if (kind == QLatin1String("throughInput"))
        window.setWindowFlag(Qt::WindowTransparentForInput);
    auto* panel = new QWidget(&window);
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("background: rgb(255,255,255);"));
    const QRect body = kind == QLatin1String("full") ? QRect(0, 0, 304, 200) : QRect(0, 48, 304, 152);
    panel->setGeometry(body);
    // The mask matches the panel, which puts the strip outside the window's shape. Clicks there do
    // not reach the window.
    if (kind == QLatin1String("masked"))
        window.setMask(QRegion(body));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QJsonArray clear
        = windowOf(reportNow(true), QStringLiteral("window")).value(QStringLiteral("clearClickPart")).toArray();
    // A missing field reads as an array without elements and becomes a null rectangle, which is
    // what the rows without a clear part expect.
    const QRect reported = clear.size() == 4
        ? QRect(clear.at(0).toInt(), clear.at(1).toInt(), clear.at(2).toInt(), clear.at(3).toInt())
        : QRect();
    QCOMPARE(reported, part);
}

// A text wider than its room is cut unless it wraps or ends in "…".
void TstTestHook::cutText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("cut");
    const QString longText = QStringLiteral("年度盛典第一名的名字很长很长");
    QTest::newRow("label that fits") << "label" << QStringLiteral("短") << 200 << false;
    QTest::newRow("label too narrow") << "label" << longText << 60 << true;
    // The text needs more than 30 pixels, but its final "…" shows that it was shortened on
    // purpose.
    QTest::newRow("elided label") << "label" << QStringLiteral("年度盛典…") << 30 << false;
    QTest::newRow("word-wrapped label") << "wrapped" << longText << 60 << false;
    QTest::newRow("rich label too narrow") << "label" << QStringLiteral("<b>%1</b>").arg(longText) << 60 << true;
    QTest::newRow("rich label that fits") << "label" << QStringLiteral("<b>短</b>") << 200 << false;
    QTest::newRow("button that fits") << "button" << QStringLiteral("确定") << 120 << false;
    QTest::newRow("button too narrow") << "button" << longText << 60 << true;
    // Spaces at the end draw nothing, so they must not add to the width the text is said to need.
    QTest::newRow("button with spaces after its text") << "button" << QStringLiteral("充值      ") << 40 << false;
    QTest::newRow("tool button's text under its icon") << "toolUnder" << QStringLiteral("确定") << 40 << false;
    // Same text, icon and width as the row above. Beside the 24 pixel icon at most 16 of the 40
    // pixels are left, while under it the text has the full width.
    QTest::newRow("tool button's text beside its icon") << "toolBeside" << QStringLiteral("确定") << 40 << true;
    // The 0 is only a filler; cutText() replaces it with a width measured from the label's own
    // font.
    QTest::newRow("label with a shortcut letter") << "buddy" << QStringLiteral("文件名称(&N)：") << 0 << false;
}

void TstTestHook::cutText()
{
    QFETCH(QString, kind);
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(bool, cut);
    QWidget window;
    window.setObjectName(QStringLiteral("cutWindow"));
    window.resize(300, 100);
    QWidget* widget = nullptr;
    if (kind == QLatin1String("button")) {
        widget = new QPushButton(text, &window);
    } else if (kind.startsWith(QLatin1String("tool"))) {
        auto* tool = new QToolButton(&window);
        tool->setText(text);
        QPixmap icon(24, 24);
        icon.fill(Qt::blue);
        tool->setIcon(QIcon(icon));
        tool->setIconSize(QSize(24, 24));
        tool->setToolButtonStyle(kind == QLatin1String("toolUnder") ? Qt::ToolButtonTextUnderIcon
                                                                    : Qt::ToolButtonTextBesideIcon);
        widget = tool;
    } else {
        auto* label = new QLabel(text, &window);
        label->setWordWrap(kind == QLatin1String("wrapped"));
        widget = label;
    }
    if (kind == QLatin1String("buddy")) {
        // Exactly as wide as its text without the mark.
        auto* label = static_cast<QLabel*>(widget);
        // QLabel treats & as a shortcut mark only when it has a buddy. Without one the character
        // would be drawn and take up room.
        label->setBuddy(new QLineEdit(&window));
        // The room is exact, so counting the undrawn & as text would already make the label look
        // cut.
        width = label->fontMetrics().horizontalAdvance(QStringLiteral("文件名称(N)："));
    }
    widget->setObjectName(QStringLiteral("text"));
    widget->setGeometry(10, 10, width, 60);
    const QJsonObject entry = checkedText(window);
    // A missing entry would read as not cut and pass half of the rows, so it is ruled out first.
    QVERIFY(!entry.isEmpty());
    QCOMPARE(entry.value(QStringLiteral("cut")).toBool(), cut);
}

// A text running past the edge of a widget that holds it is cut off there; in
// a scroll area only where no scroll bar shows that there is more.
void TstTestHook::clippedText_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("holder");
    QTest::newRow("inside its holder") << "inside" << QString();
    // The button is 84 wide and starts at x = 80, so it ends at 164, which is 44 pixels past the
    // holder's width of 120.
    QTest::newRow("past its holder's edge") << "past" << QStringLiteral("QWidget 'holder'");
    QTest::newRow("past a scroll area without a bar") << "scrollNoBar" << QStringLiteral("QScrollArea 'holder'");
    QTest::newRow("past a scroll area with its bar") << "scrollBar" << QString();
}

void TstTestHook::clippedText()
{
    QFETCH(QString, kind);
    QFETCH(QString, holder);
    QWidget window;
    window.setObjectName(QStringLiteral("clipWindow"));
    window.resize(300, 120);
    QWidget* strip = nullptr;
    // Created without a parent because the holder differs by kind; both branches below give it
    // one, and its window then deletes it.
    auto* button = new QPushButton(QStringLiteral("来了来了"));
    button->setObjectName(QStringLiteral("text"));
    button->setFixedSize(84, 30);
    if (kind.startsWith(QLatin1String("scroll"))) {
        auto* area = new QScrollArea(&window);
        // The policy is fixed to always on or always off, so the row does not depend on Qt
        // deciding whether a bar is needed.
        area->setHorizontalScrollBarPolicy(kind == QLatin1String("scrollBar") ? Qt::ScrollBarAlwaysOn
                                                                              : Qt::ScrollBarAlwaysOff);
        auto* contents = new QWidget;
        // At 300 wide the contents are larger than the 120 wide area, so the area really has
        // something to scroll to.
        contents->setFixedSize(300, 36);
        button->setParent(contents);
        button->move(80, 2);
        // The scroll area takes ownership of the contents, and with them of the button.
        area->setWidget(contents);
        strip = area;
    } else {
        strip = new QWidget(&window);
        button->setParent(strip);
        button->move(kind == QLatin1String("inside") ? 0 : 80, 2);
    }
    strip->setObjectName(QStringLiteral("holder"));
    strip->setGeometry(10, 10, 120, 60);
    const QJsonObject entry = checkedText(window);
    QVERIFY(!entry.isEmpty());
    // Rows that expect no clipping have a null string, which compares equal to what a missing
    // field reads as.
    QCOMPARE(entry.value(QStringLiteral("clippedBy")).toString(), holder);
}

// A widget painted later over a label's text draws over it; a plain container
// or one beside the text does not.
void TstTestHook::drawnOver_data()
{
    // "coveredBy" gives the expected description of the covering widget, in the same form that
    // coveredControl() checks; for a widget directly in the window no part is named.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("coveredBy");
    QTest::newRow("label over the text") << "label"
                                         << "QLabel 'over'";
    QTest::newRow("picture in a part over the text") << "picture"
                                                     << "QLabel 'over' in QWidget 'part'";
    QTest::newRow("plain container over the text") << "container"
                                                   << "";
    QTest::newRow("label beside the text") << "beside"
                                           << "";
    QTest::newRow("label under the text") << "under"
                                          << "";
    // The label starts at x = 10 and its indent is 30, so the text begins at about x = 40. The
    // picture ends at x = 32, inside the label but before the text.
    QTest::newRow("picture beside an indented text") << "indented"
                                                     << "";
    QTest::newRow("picture beside a wrapped text's short line") << "wrapped beside"
                                                                << "";
    QTest::newRow("picture over a wrapped text's second line") << "wrapped over"
                                                               << "QLabel 'over'";
    QTest::newRow("picture beside a wrapped rich text's short line") << "wrapped rich beside"
                                                                     << "";
    QTest::newRow("picture over a wrapped rich text's second line") << "wrapped rich over"
                                                                    << "QLabel 'over'";
}

void TstTestHook::drawnOver()
{
    QFETCH(QString, kind);
    QFETCH(QString, coveredBy);
    QWidget window;
    window.setObjectName(QStringLiteral("coverWindow"));
    window.resize(300, 100);
    QLabel* under = nullptr;
    // Built before the text label and so stacked beneath it. It carries the name "over", so a
    // report that ignored the stacking order would name it and fail the row.
    if (kind == QLatin1String("under")) {
        under = new QLabel(QStringLiteral("下面的字"), &window);
        under->setObjectName(QStringLiteral("over"));
        under->setGeometry(10, 10, 200, 20);
    }
    // The kinds are combined words: "wrapped rich over" sets both flags, and its last word later
    // decides where the picture goes.
    const bool wrapped = kind.startsWith(QLatin1String("wrapped"));
    const bool rich = kind.contains(QLatin1String("rich"));
    const QString shown = rich
        ? QStringLiteral("<font size=3>贵族礼物</font><br><font size=3>可赠送贵族专属礼物的说明</font>")
        : wrapped ? QStringLiteral("贵族礼物\n可赠送贵族专属礼物的说明")
                  : QStringLiteral("粉丝团的名字");
    auto* text = new QLabel(shown, &window);
    text->setObjectName(QStringLiteral("text"));
    text->setGeometry(10, 10, 200, wrapped ? 50 : 20);
    if (wrapped) {
        // Centring leaves free room on both sides of the short first line, which is what the
        // "beside" rows need.
        text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        text->setWordWrap(true);
    }
    QWidget* part = &window;
    if (kind == QLatin1String("picture") || kind == QLatin1String("container")) {
        part = new QWidget(&window);
        part->setObjectName(QStringLiteral("part"));
        // The part spans the whole window and lies above the text. On its own it paints nothing,
        // so only a picture inside it may count as a cover.
        part->setGeometry(0, 0, 300, 100);
    }
    if (kind != QLatin1String("container") && kind != QLatin1String("under")) {
        auto* over = new QLabel(part);
        over->setObjectName(QStringLiteral("over"));
        if (kind == QLatin1String("picture")) {
            QPixmap picture(16, 16);
            picture.fill(Qt::red);
            over->setPixmap(picture);
        } else {
            over->setText(QStringLiteral("28"));
        }
        // The text label ends at x = 210, so 240 is clear of it, while the rectangle at x = 12
        // lies over the first characters of a text that is not indented.
        over->setGeometry(kind == QLatin1String("beside") ? QRect(240, 10, 40, 20) : QRect(12, 10, 20, 20));
        if (wrapped) {
            // The first line is short and centred; the second is wider.
            const QFontMetrics metrics = text->fontMetrics();
            // Right end of the centred first line. If that line were 48 pixels wide, it would end
            // at 10 + (200 + 48) / 2 = 134, and the picture would start at 138, still inside the
            // label's rectangle.
            const int shortEnd = 10 + (200 + metrics.horizontalAdvance(QStringLiteral("贵族礼物"))) / 2;
            // For the "over" kinds the picture moves down by one line height to x = 110, the
            // middle of the label, where the wider second line runs.
            over->setGeometry(kind.endsWith(QLatin1String("beside")) ? QRect(shortEnd + 4, 12, 10, 10)
                                                                     : QRect(110, 12 + metrics.height(), 10, 10));
            QPixmap picture(10, 10);
            picture.fill(Qt::red);
            // Replaces the "28" set above, since a QLabel shows either a text or a pixmap.
            over->setPixmap(picture);
        }
        if (kind == QLatin1String("indented")) {
            // Moves the text to the right without changing the label's geometry, so comparing
            // widget rectangles alone would wrongly report a cover.
            text->setIndent(30);
            over->setPixmap(QPixmap(16, 16));
        }
    }
    const QJsonObject entry = checkedText(window);
    QVERIFY(!entry.isEmpty());
    QCOMPARE(entry.value(QStringLiteral("textCoveredBy")).toString(), coveredBy);
}

void TstTestHook::socketAnswersLines()
{
    // A temporary directory gives the socket a path that nothing else uses, and it is removed when
    // the test ends.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("hook"));
    // The hook reads its path from this variable when it starts. It is cleared right afterwards so
    // that it does not stay set for whatever runs next in this process.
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
    // Both requests go out in one write, so the hook has to split its input at the line breaks and
    // answer in the same order.
    socket.write("nonsense\nwindows\n");
    QStringList lines;
    // The hook runs in this same process, so the wait has to keep the event loop going. Blocking
    // on the socket here could keep the answers from being written.
    QVERIFY(QTest::qWaitFor(
        [&] {
            // canReadLine() holds back a partly received answer until its line break is there, and
            // one pass may pick up both lines.
            while (socket.canReadLine())
                lines << QString::fromUtf8(socket.readLine()).trimmed();
            return lines.size() >= 2;
        },
        10000));
    // An unknown request is answered with an error line, and the connection stays open for the
    // next one.
    QCOMPARE(lines.first(), QStringLiteral("{\"error\":\"unknown request\"}"));
    // The second answer has the same form as reportNow(), so windowOf() can read it.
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
    // Closing flushes the text to disk before the hook looks at the path.
    file.close();
    qputenv(VTestHook::kVariable, path.toLocal8Bit());
    VTestHook::startFromEnvironment();
    qunsetenv(VTestHook::kVariable);
    // The content is read back after the start, so a hook that deleted or replaced the file to
    // make room for its socket would be noticed.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("kept"));
    QLocalSocket socket;
    socket.connectToServer(path);
    // Nothing may accept a connection on this path. The wait is limited to one second because
    // failure is the expected outcome.
    QVERIFY(!socket.waitForConnected(1000));
}

CV_TEST_MAIN(TstTestHook)
#include "tst_testhook.moc"
