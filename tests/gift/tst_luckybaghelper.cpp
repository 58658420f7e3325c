// The lucky-bag helper's confirmation: its picture form, the button that
// accepts it and Escape that rejects it, run modally as the gift panel does.
#include "CvResources.h"
#include "CvTestMain.h"
#include "CvXClick.h"
#include "vLuckyBagHelperDialog.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {
constexpr int kPollMs = 50;

// Runs the dialog modally and answers it once it is the modal widget.
int luckyHelperAnswered(vLuckyBagHelperDialog& dialog, const std::function<void(QDialog*)>& answer)
{
    int answered = 0;
    QTimer poll;
    poll.setInterval(kPollMs);
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (modal != &dialog || answered)
            return;
        ++answered;
        answer(modal);
    });
    poll.start();
    const int result = dialog.exec();
    return answered == 1 ? result : -1;
}
} // namespace

class TstLuckyBagHelper : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void answers_data();
    void answers();
    void realPointerClickAccepts();
};

// A frameless translucent 286 x 210 picture with one image button.
void TstLuckyBagHelper::form()
{
    QCOMPARE(cv::resourcesAnchor(), 1);
    vLuckyBagHelperDialog dialog;
    QCOMPARE(dialog.size(), QSize(286, 210));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.windowType(), Qt::Tool);
    QVERIFY(dialog.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(dialog.testAttribute(Qt::WA_TransparentForMouseEvents));
    auto* widget = dialog.findChild<QWidget*>(QStringLiteral("widget"));
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), QRect(0, 0, 286, 210));
    auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("pushButton_ok"));
    QVERIFY(ok);
    QCOMPARE(ok->parentWidget(), widget);
    QCOMPARE(ok->geometry(), QRect(83, 149, 114, 37));
    QCOMPARE(ok->cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(ok->text().isEmpty());
    for (const QString& picture : { QStringLiteral(":/2022Annual/2022Annual/luckyBagHelperOk.png"),
                                    QStringLiteral(":/2022Annual/2022Annual/luckyCheckBtn.png") }) {
        QVERIFY2(!QPixmap(picture).isNull(), qPrintable(picture));
        QVERIFY(widget->styleSheet().contains(picture) || ok->styleSheet().contains(picture));
    }
}

void TstLuckyBagHelper::answers_data()
{
    QTest::addColumn<bool>("byButton");
    QTest::addColumn<int>("result");
    QTest::newRow("the button accepts") << true << int(QDialog::Accepted);
    QTest::newRow("escape rejects") << false << int(QDialog::Rejected);
}

void TstLuckyBagHelper::answers()
{
    QFETCH(bool, byButton);
    QFETCH(int, result);
    vLuckyBagHelperDialog dialog;
    const int got = luckyHelperAnswered(dialog, [byButton](QDialog* modal) {
        if (byButton)
            modal->findChild<QPushButton*>(QStringLiteral("pushButton_ok"))->click();
        else
            QTest::keyClick(modal, Qt::Key_Escape);
        // A dialog the answer left open ends rejected instead of hanging.
        if (modal->isVisible())
            modal->done(-2);
    });
    QCOMPARE(got, result);
    QVERIFY(!dialog.isVisible());
}

// The dialog keeps WA_TransparentForMouseEvents: a click through the X server
// still reaches its button.
void TstLuckyBagHelper::realPointerClickAccepts()
{
    if (!CvXClick::unavailable().isEmpty())
        QSKIP(qPrintable(CvXClick::unavailable()));
    vLuckyBagHelperDialog dialog;
    QVERIFY(dialog.testAttribute(Qt::WA_TransparentForMouseEvents));
    bool clicked = false;
    const int got = luckyHelperAnswered(dialog, [&clicked](QDialog* modal) {
        modal->move(200, 150);
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        QTRY_COMPARE_WITH_TIMEOUT(modal->pos(), QPoint(200, 150), 30000);
        auto* ok = modal->findChild<QPushButton*>(QStringLiteral("pushButton_ok"));
        clicked = CvXClick::click(ok->mapToGlobal(ok->rect().center()));
        // A click that never arrives ends the dialog with -2 instead of hanging.
        if (!QTest::qWaitFor([modal] { return !modal->isVisible(); }, 30000))
            modal->done(-2);
    });
    QVERIFY(clicked);
    QCOMPARE(got, int(QDialog::Accepted));
}

CV_TEST_MAIN(TstLuckyBagHelper)
#include "tst_luckybaghelper.moc"
