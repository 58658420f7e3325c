// The report's picture slot and its description field with the hint.
#include "CvTestMain.h"
#include "kxTextEdit.h"
#include "reportImageItem.h"
#include "VInstanceOwner.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {
QPixmap filled(const QColor& colour)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(colour);
    return pixmap;
}
} // namespace

// The first three tests drive a reportImageItem by its two buttons and read what it holds from its
// signals; the last drives a kxTextEdit by moving the focus. cleanup() resets the shared instances
// after each test, so none leans on another.
class TstReportItems : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VInstanceOwner::resetAll(); }

    void slotFillsAndEmpties();
    void nullPictureIsIgnored();
    void addTileAsksForUpload();
    void hintFollowsFocus();
};

void TstReportItems::slotFillsAndEmpties()
{
    reportImageItem item;
    QCOMPARE(item.size(), QSize(104, 104));
    QVERIFY(!item.hasImage());
    const QPixmap red = filled(Qt::red);
    item.setImage(red);
    QVERIFY(item.hasImage());

    // Deleting hands over the picture shown, though the slot then looks empty.
    QSignalSpy deleted(&item, &reportImageItem::sigDeleteImage);
    item.show();
    QTest::mouseClick(item.findChild<QPushButton*>(QStringLiteral("pushButton_delete")), Qt::LeftButton);
    QCOMPARE(deleted.count(), 1);
    // Copies of a QPixmap share one cacheKey until one of them is modified, so equal keys prove
    // that the signal carried the picture set, not a rescaled or redrawn one.
    QCOMPARE(deleted.at(0).at(0).value<QPixmap>().cacheKey(), red.cacheKey());
    QCOMPARE(deleted.at(0).at(1).value<reportImageItem*>(), &item);
    QVERIFY(!item.hasImage());

    // The next picture replaces the old one.
    const QPixmap blue = filled(Qt::blue);
    item.setImage(blue);
    QTest::mouseClick(item.findChild<QPushButton*>(QStringLiteral("pushButton_delete")), Qt::LeftButton);
    // The spy is not cleared in between, so the second deletion is entry 1.
    QCOMPARE(deleted.at(1).at(0).value<QPixmap>().cacheKey(), blue.cacheKey());
}

void TstReportItems::nullPictureIsIgnored()
{
    reportImageItem empty;
    empty.setImage(QPixmap());
    QVERIFY(!empty.hasImage());

    reportImageItem full;
    const QPixmap red = filled(Qt::red);
    full.setImage(red);
    full.setImage(QPixmap());
    QVERIFY(full.hasImage());
    QSignalSpy deleted(&full, &reportImageItem::sigDeleteImage);
    // The slot is called directly because only the signal matters: it must carry the red picture,
    // which shows that the null one did not replace it.
    full.sltDeleImageClicked();
    QCOMPARE(deleted.at(0).at(0).value<QPixmap>().cacheKey(), red.cacheKey());
}

void TstReportItems::addTileAsksForUpload()
{
    reportImageItem item;
    item.show();
    QSignalSpy upload(&item, &reportImageItem::sigUploadClicked);
    QTest::mouseClick(item.findChild<QPushButton*>(QStringLiteral("pushButton_add")), Qt::LeftButton);
    QCOMPARE(upload.count(), 1);

    // A filled slot's picture layer covers the tile.
    item.setImage(filled(Qt::green));
    const QPoint centre(52, 52);
    // The slot is 104 by 104, so 52, 52 is its middle. childAt() gives the topmost visible child
    // there, the one a user's click would reach.
    QWidget* hit = item.childAt(centre);
    QVERIFY(hit);
    QVERIFY(hit->objectName() != QLatin1String("pushButton_add"));
}

void TstReportItems::hintFollowsFocus()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* edit = new kxTextEdit(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(edit);
    layout->addWidget(other);
    QCOMPARE(kxTextEdit::hintText().size(), 23);
    edit->setPlaceholderText(kxTextEdit::hintText());
    window.show();
    window.activateWindow();
    // Qt gives focus only within the active window, so without this wait the focus checks below
    // could time out.
    QVERIFY(QTest::qWaitForWindowActive(&window));

    edit->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(edit->hasFocus(), 10000);
    QVERIFY(edit->placeholderText().isEmpty());
    // The hint has to come back on losing focus even though the field holds text, and the leading
    // blanks must survive the change.
    edit->setPlainText(QStringLiteral("  有内容"));
    other->setFocus();
    QTRY_VERIFY_WITH_TIMEOUT(other->hasFocus(), 10000);
    QCOMPARE(edit->placeholderText(), kxTextEdit::hintText());
    QCOMPARE(edit->toPlainText(), QStringLiteral("  有内容"));
}

CV_TEST_MAIN(TstReportItems)
#include "tst_reportitems.moc"
