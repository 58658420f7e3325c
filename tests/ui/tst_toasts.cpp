// The three toasts: closing themselves a set time (two seconds) after the
// last showToast, their widths, the free-standing popup, and clicks passing
// through.
#include "CvTestMain.h"
#include "LabelToast.h"
#include "LabelToastAuto.h"
#include "UiDemo.h"
#include "UiWait.h"
#include "vToastWidget.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace {

constexpr int kShortMs = 10;
constexpr int kHourMs = 60 * 60 * 1000;

enum class Kind
{
    Label,
    Auto,
    Multi
};

// One toast of each kind with uniform access.
struct Toast
{
    QWidget* widget = nullptr;
    std::function<void(const QString&)> show;
    std::function<QString()> text;
    std::function<void(int)> setDuration;
    std::function<int()> duration;
};

template <class T> Toast toastOf(T* toast, std::function<QString()> text)
{
    return { toast, [toast](const QString& t) { toast->showToast(t); }, std::move(text),
             [toast](int ms) { toast->setDuration(ms); }, [toast] { return toast->duration(); } };
}

Toast makeToast(Kind kind, QWidget* parent)
{
    switch (kind) {
    case Kind::Label: {
        auto* toast = new LabelToast(parent);
        return toastOf(toast, [toast] { return toast->text(); });
    }
    case Kind::Auto: {
        auto* toast = new LabelToastAuto(parent);
        auto* label = toast->findChild<QLabel*>(QStringLiteral("label_toastAuto"));
        return toastOf(toast, [label] { return label->text(); });
    }
    case Kind::Multi: {
        auto* toast = new vToastWidget(parent);
        auto* label = toast->findChild<QLabel*>(QStringLiteral("label"));
        return toastOf(toast, [label] { return label->text(); });
    }
    }
    return {};
}

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestToasts : public QObject
{
    Q_OBJECT
private slots:
    void closesItsDurationAfterLastShow_data();
    void closesItsDurationAfterLastShow();
    void autoToastWidthFollowsText_data();
    void autoToastWidthFollowsText();
    void multiLineToastFitsWidestLine_data();
    void multiLineToastFitsWidestLine();
    void popupKeepsItsSizeAndDeletesItself();
    void popupTakesGivenGeometry();
    void clicksReachWidgetUnderneath_data();
    void clicksReachWidgetUnderneath();
    void demo();
};

void TestToasts::closesItsDurationAfterLastShow_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::newRow("LabelToast") << Kind::Label;
    QTest::newRow("LabelToastAuto") << Kind::Auto;
    QTest::newRow("vToastWidget") << Kind::Multi;
}

void TestToasts::closesItsDurationAfterLastShow()
{
    QFETCH(Kind, kind);
    QWidget window;
    window.resize(700, 450);
    window.show();
    const Toast toast = makeToast(kind, &window);
    QCOMPARE(toast.duration(), 2000);

    // The second call starts its own countdown over the first one's: once the
    // first one's time has passed, the toast still shows the second text.
    toast.setDuration(kShortMs);
    toast.show(QStringLiteral("第一条"));
    toast.setDuration(kHourMs);
    toast.show(QStringLiteral("第二条"));
    QVERIFY(toast.widget->isVisible());
    QVERIFY(UiWait::past(10 * kShortMs));
    QVERIFY2(toast.widget->isVisible(), "closed by the countdown of the earlier call");
    QCOMPARE(toast.text(), QStringLiteral("第二条"));

    toast.setDuration(kShortMs);
    toast.show(QStringLiteral("第三条"));
    QTRY_VERIFY(!toast.widget->isVisible());
    QVERIFY(toast.text().isEmpty());
    // Shown again by a later call.
    toast.show(QStringLiteral("第四条"));
    QVERIFY(toast.widget->isVisible());
}

void TestToasts::autoToastWidthFollowsText_data()
{
    QTest::addColumn<int>("padding");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("text");
    QTest::newRow("no padding") << 0 << QString() << QStringLiteral("已关注");
    QTest::newRow("padding 10") << 10 << QString() << QStringLiteral("礼物已送出");
    QTest::newRow("styled font") << 10 << QStringLiteral("QLabel { font: 20px; padding-left: 10px; }")
                                 << QStringLiteral("余额不足，请充值");
}

// Width = text width in the label's own font + 2 x padding + 6.
void TestToasts::autoToastWidthFollowsText()
{
    QFETCH(int, padding);
    QFETCH(QString, style);
    QFETCH(QString, text);
    QWidget window;
    auto* toast = new LabelToastAuto(&window);
    toast->setPadding(padding);
    if (!style.isEmpty())
        toast->setLabelStyleSheet(style);
    toast->showToast(text);
    auto* label = toast->findChild<QLabel*>(QStringLiteral("label_toastAuto"));
    const int textWidth = label->fontMetrics().horizontalAdvance(text);
    if (!style.isEmpty())
        QCOMPARE(label->font().pixelSize(), 20);
    QCOMPARE(toast->width(), textWidth + 2 * padding + 6);
    QCOMPARE(toast->minimumWidth(), toast->maximumWidth());
}

void TestToasts::multiLineToastFitsWidestLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("widest");
    QTest::newRow("three lines") << QStringLiteral("禁言\n你已被房管禁言五分钟\n请遵守规则")
                                 << QStringLiteral("你已被房管禁言五分钟");
    QTest::newRow("empty lines kept") << QStringLiteral("\n提示\n") << QStringLiteral("提示");
    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("wider than frame") << QString(120, QChar(0x6587)) << QString(120, QChar(0x6587));
}

void TestToasts::multiLineToastFitsWidestLine()
{
    QFETCH(QString, text);
    QFETCH(QString, widest);
    QWidget window;
    window.resize(600, 400);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* toast = new vToastWidget(&window);
    QVERIFY(!toast->isVisible());
    toast->showToast(text);
    QApplication::processEvents();
    auto* label = toast->findChild<QLabel*>(QStringLiteral("label"));
    auto* frame = toast->findChild<QFrame*>(QStringLiteral("frame_toast"));
    const QMargins margins = label->contentsMargins();
    const int wanted = label->fontMetrics().horizontalAdvance(widest) + margins.left() + margins.right();
    const int expected = qMax(24, qMin(wanted, frame->width()));
    QCOMPARE(label->minimumWidth(), expected);
    QVERIFY(label->minimumWidth() >= 24);
    QVERIFY(label->minimumWidth() <= qMax(24, frame->width()));
    QVERIFY(label->width() >= label->minimumWidth());
}

void TestToasts::popupKeepsItsSizeAndDeletesItself()
{
    LabelToast::popup(QStringLiteral("加入粉丝团成功"), QRect());
    QPointer<LabelToast> toast;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<LabelToast*>(top))
            toast = found;
    }
    QVERIFY(toast);
    QVERIFY(toast->isVisible());
    QCOMPARE(toast->size(), QSize(300, 100));
    QCOMPARE(toast->text(), QStringLiteral("加入粉丝团成功"));
    QVERIFY(toast->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(toast->windowType(), Qt::Tool);
    // Its rounded 70 % black is all there is of it: the corners outside the
    // rounding show what lies under it, the middle lets 30 % through.
    const QImage image = toast->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QVERIFY2(qAlpha(image.pixel(image.width() / 2, 2)) < 255, "a solid middle");
    // The popup keeps the default time; only a failure waits the extra margin.
    QTRY_VERIFY_WITH_TIMEOUT(toast.isNull(), toast->duration() + 5000);
}

void TestToasts::popupTakesGivenGeometry()
{
    const QRect wanted(120, 140, 260, 60);
    LabelToast::popup(QStringLiteral("送礼成功"), wanted);
    QPointer<LabelToast> toast;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* found = qobject_cast<LabelToast*>(top))
            toast = found;
    }
    QVERIFY(toast);
    QCOMPARE(toast->geometry(), wanted);
    toast->close();
    QTRY_VERIFY(toast.isNull());
}

void TestToasts::clicksReachWidgetUnderneath_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<int>("clicks");
    QTest::newRow("LabelToastAuto") << Kind::Auto << 1;
    QTest::newRow("vToastWidget") << Kind::Multi << 1;
    QTest::newRow("LabelToast blocks") << Kind::Label << 0;
}

void TestToasts::clicksReachWidgetUnderneath()
{
    QFETCH(Kind, kind);
    QFETCH(int, clicks);
    QWidget window;
    window.resize(700, 450);
    auto* button = new QPushButton(QStringLiteral("下面的按钮"), &window);
    button->setGeometry(window.rect());
    const Toast toast = makeToast(kind, &window);
    toast.show(QStringLiteral("盖在按钮上"));
    toast.widget->setGeometry(0, 0, 700, 450);
    toast.widget->raise();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicked(button, &QPushButton::clicked);
    const QPoint onToast = toast.widget->geometry().center();
    QCOMPARE(window.childAt(onToast) == button, clicks == 1);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, onToast);
    QCOMPARE(clicked.count(), clicks);
}

void TestToasts::demo()
{
    if (UiDemo::folder().isEmpty())
        QSKIP("demo mode is off (set CV_UI_DEMO=<folder>)");
    QWidget window;
    window.resize(700, 450);
    window.setStyleSheet(QStringLiteral("background-color: #F0F2F5;"));
    auto* multi = new vToastWidget(&window);
    multi->move(50, 0);
    multi->showToast(QStringLiteral("管理员已禁麦\n你已被房管禁言五分钟，请遵守《文明公约》"));
    auto* one = new LabelToastAuto(&window);
    one->setPadding(10);
    one->setLabelStyleSheet(QStringLiteral("color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;"
                                           "font: 14px;padding-left:10px;"));
    one->move(200, 380);
    one->showToast(QStringLiteral("礼物已送出"));
    QVERIFY(UiDemo::save(&window, QStringLiteral("toasts")));
    LabelToast::popup(QStringLiteral("加入粉丝团成功"), QRect(100, 100, 300, 100));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* popup = qobject_cast<LabelToast*>(top))
            QVERIFY(UiDemo::save(popup, QStringLiteral("LabelToast_popup")));
    }
}

CV_TEST_MAIN(TestToasts)
#include "tst_toasts.moc"
