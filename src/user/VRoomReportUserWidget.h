/*
 * Declares a dialog that gathers a report and sends it on as a self-contained value. Form input,
 * the chosen reason and the pictures live in members, while submitReport, closeSubmitted,
 * uploadAndReport and sendReport each take a Submission, so the sending steps need not read a form
 * that may since have been reset. Picture hashes and bytes are kept apart from the picture
 * widgets, in maps whose key type is that of m_imageKeys. Callers come in through getInstance and
 * openReport.
 */
#pragma once

#include "VDialogDrag.h"

#include "LabelToastAuto.h"
#include "stUploadInfo.h"
#include "VMonLayer.h"

#include <QByteArray>
#include <QMap>
#include <QPixmap>
#include <QSharedPointer>
#include <QVector>
#include <QWidget>

class CaptureScreen;
class FlowLayout;
class QAbstractButton;
class QButtonGroup;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;
class VInstanceOwner;
class kxTextEdit;
class reportImageItem;
class vReportBrowser;

// The room's report dialog: a reason, a description of at most 100
// characters and up to nine pictures (screenshots or files), checked for
// sensitive words, uploaded and reported through the live manager. One
// instance, hidden on close; every opening starts a fresh report.
class VRoomReportUserWidget : public QWidget
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static constexpr int kMaxContentLength = 100;
    static constexpr int kMaxImages = 9;

    // Constructor and destructor are private, so outside code can neither build a second dialog
    // nor delete this one; the friend VInstanceOwner can.
    static VRoomReportUserWidget* getInstance();
    // nickName is not shown.
    void openReport(const QString& userId, const QString& nickName, int entrance);
    // The user and entrance of the current opening.
    const QString& reportedUserId() const { return m_reportUserId; }
    int reportEntrance() const { return m_reportEntrType; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

protected slots:
    void sltCheckSensitiveWord();
    void sltReadLocalImage();
    void sltOnCompleteCature(QPixmap captureImage, QString imageMD5, QByteArray imageBinary);
    void sltButtonToggled(QAbstractButton* button, bool toggled);
    void sltSetMaxLengthAndGetLength();
    void sltCaptureHelper();
    void sltDeleImage(QPixmap nPixMap, reportImageItem* obj);
    void sltOpenReportDesc();
    void sltSwitchBenned();

private:
    // Every value of one submission, taken when it is sent.
    struct Submission
    {
        QString userId;
        int entrance = 0;
        // Starts at -1 like m_reportReasonId, so that an unset reason cannot be confused with an
        // id of 0.
        int reason = -1;
        // The opening this submission was sent from. If m_openings has moved on since, say from 3
        // to 4, the dialog on screen already belongs to a later report.
        int opening = 0;
        qint64 reportTime = 0;
        QString content;
        QStringList names;
        QList<QByteArray> datas;
    };

    VRoomReportUserWidget();
    ~VRoomReportUserWidget() override;

    void buildForm();
    QRadioButton* addReasonButton(const char* name, const QString& text, const QRect& geometry);
    void resetReport();
    void addImageSlot();
    void addImage(const QPixmap& pixmap);
    void registerImage(const QPixmap& pixmap, const QString& md5, const QByteArray& data);
    void adjustImageArea(int count);
    bool checkReportInput();
    // Takes the submission by value, so it holds its own copy whatever the caller does with the
    // form afterwards.
    void submitReport(Submission submission);
    void closeSubmitted(const Submission& submission);
    void uploadAndReport(const Submission& submission, const QList<stUploadInfo>& channels);
    void sendReport(const Submission& submission, const QStringList& imgsUrl);
    void showToast(const QString& text);
    void showMaskedBox(const QString& text);
    void initReasonGroup();

    QFrame* frame = nullptr;
    QLabel* label_reportTop = nullptr;
    QLabel* label_reportName = nullptr;
    QPushButton* pushButton_reportClose = nullptr;
    QLabel* label_reportType = nullptr;
    QRadioButton* radioButton_report1 = nullptr;
    QRadioButton* radioButton_report2 = nullptr;
    QRadioButton* radioButton_report3 = nullptr;
    QRadioButton* radioButton_report4 = nullptr;
    QRadioButton* radioButton_report5 = nullptr;
    QRadioButton* radioButton_report6 = nullptr;
    QRadioButton* radioButton_report7 = nullptr;
    QRadioButton* radioButton_report8 = nullptr;
    QLabel* label_reportContent = nullptr;
    kxTextEdit* textEdit_reportContent = nullptr;
    QLabel* label_reportContentNum = nullptr;
    QLabel* label_image = nullptr;
    QPushButton* pushButton_reportScreen = nullptr;
    QLabel* label_imageDesc = nullptr;
    QWidget* widget_image = nullptr;
    QWidget* widget_benned = nullptr;
    QLabel* label_benned = nullptr;
    QRadioButton* radioButton_benned = nullptr;
    QLabel* label_bennedText = nullptr;
    QPushButton* pushButton_help = nullptr;
    QPushButton* pushButton_reportReturn = nullptr;
    QPushButton* pushButton_reportSure = nullptr;

    VDialogDrag m_drag;
    QString m_reportUserId;
    int m_reportEntrType = 0;
    int m_reportReasonId = -1;
    QButtonGroup* m_reasonGroup = nullptr;
    FlowLayout* m_imageLayout = nullptr;
    // QSharedPointer stores its deleter when it is created, so the forward declaration is enough
    // here; the code that creates the object needs the full class.
    QSharedPointer<CaptureScreen> m_captureScreen;
    VMonLayer m_monLayer;
    LabelToastAuto m_toast;
    // A vector keeps the order in which keys are put in, whereas the two maps below iterate in
    // ascending key order.
    QVector<qint64> m_imageKeys;
    QVector<reportImageItem*> m_imageItems;
    int m_contentLength = 0;
    QMap<qint64, QString> m_imageMd5s;
    QMap<qint64, QByteArray> m_imageDatas;
    vReportBrowser* m_reportBrowser = nullptr;
    // Counts the openings, so that a submission knows whether it is still shown.
    int m_openings = 0;
};
