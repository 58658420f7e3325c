#include "VInstanceOwner.h"
#include "vCertificationWidget.h"

#include <QTest>

class TstCertification : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { VInstanceOwner::resetAll(); }

    // A hidden dialog starts afresh; a shown one is only raised.
    void showWindowInitialisesOnlyWhenHidden()
    {
        vCertificationWidget* dialog = vCertificationWidget::getInstance();
        QCOMPARE(vCertificationWidget::getInstance(), dialog);
        dialog->showWindow();
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->initCount(), 1);
        dialog->showWindow();
        QCOMPARE(dialog->initCount(), 1);
        dialog->hide();
        dialog->showWindow();
        QCOMPARE(dialog->initCount(), 2);
    }
};

QTEST_MAIN(TstCertification)
#include "tst_certification.moc"
