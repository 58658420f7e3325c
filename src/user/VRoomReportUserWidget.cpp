/*
 * Shows the report dialog and carries a filled form through to the server. openReport empties the
 * form and sets the reported user; the slots then collect a reason, a text and pictures in
 * members. A click on the save button copies these into a Submission, which passes through the
 * word check, then, when there are pictures, channel creation and upload, and last the report
 * call. Since the chain works on that copy, the dialog may close or open again meanwhile, and
 * m_openings tells one opening from the next. The save button is disabled at the click and enabled
 * again where the chain ends.
 */
#include "VRoomReportUserWidget.h"

#include "CaptureScreen.h"
#include "FlowLayout.h"
#include "kxTextEdit.h"
#include "MyMessageBox.h"
#include "reportImageItem.h"
#include "VCheckPort.h"
#include "VGlobalConfig.h"
#include "vH5WebConfigMgr.h"
#include "VInstanceOwner.h"
#include "VLiveSession.h"
#include "VPictureFilePicker.h"
#include "vReportBrowser.h"

#include <QButtonGroup>
#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QTextCursor>

namespace {
// kReportHeight is the dialog with one row of pictures. adjustImageArea adds kReportRowHeight for
// each further row: 682, 786 and 890 for one, two and three rows.
const int kReportWidth = 370;
const int kReportHeight = 682;
const int kReportTitleHeight = 48;
const int kReportRowHeight = 104;
const int kReportSourceType = 6011;
const int kReportUploadType = 4;
const int kReportRulesDefine = 3;

// The selectors match the object names given in buildForm, so renaming a widget there drops its
// style. The bottom padding of kxTextEdit keeps the text clear of the counter label that lies over
// the box. For the save button the disabled rule stands after the hover rule, because the later of
// two equally specific rules wins when both apply.
const char* const kReportStyle = R"(
QFrame#frame { background: white; border-radius: 4px; }
QLabel { font-family: "微软雅黑"; color: #222324; }
QLabel#label_reportTop { border-top-left-radius: 4px; border-top-right-radius: 4px;
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3355FF, stop:1 #19B2FF); }
QLabel#label_reportName { font-size: 16px; color: white; background: transparent; }
QPushButton#pushButton_reportClose { border-image: url(:/panel_close.png); }
QLabel#label_reportType { font-size: 14px; }
QLabel#label_reportContent, QLabel#label_image { font-size: 14px; }
QLabel#label_reportContentNum { font-size: 12px; color: #8E8E93; background: transparent; }
QLabel#label_imageDesc { font-size: 11px; color: #8E8E93; }
QRadioButton { font-family: "微软雅黑"; font-size: 12px; color: #222324; }
QRadioButton::indicator { width: 12px; height: 12px; image: url(:/ic_weixuanzhong.png); }
QRadioButton::indicator:checked { image: url(:/ic_xuanzhong.png); }
QRadioButton#radioButton_benned { border-image: url(:/Room/RoomInfo/benned_off.png); }
QRadioButton#radioButton_benned:checked { border-image: url(:/Room/RoomInfo/benned_on.png); }
QRadioButton#radioButton_benned::indicator { width: 0px; height: 0px; image: none; }
QLabel#label_benned { font-size: 14px; }
QLabel#label_bennedText { font-size: 11px; color: rgba(0, 0, 0, 0.5); }
kxTextEdit { font-family: "微软雅黑"; font-size: 12px; color: #222324; border: 1px solid #E2E7EF;
    border-radius: 4px; background: #F5F7FA; padding-bottom: 18px; }
QPushButton#pushButton_reportScreen { border: 1px solid #3355FF; border-radius: 9px; font-size: 11px;
    color: #3355FF; background: transparent; font-family: "微软雅黑"; }
QPushButton#pushButton_help { font-size: 11px; color: black; background: transparent; border: none;
    font-family: "微软雅黑"; }
QPushButton#pushButton_reportReturn { font-size: 16px; color: #222324; background: #F5F7FA; border: none;
    border-radius: 4px; font-family: "微软雅黑"; }
QPushButton#pushButton_reportReturn:hover { background: #E2E7EF; }
QPushButton#pushButton_reportSure { font-size: 16px; color: white; border: none; border-radius: 4px;
    font-family: "微软雅黑";
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3355FF, stop:1 #19B2FF); }
QPushButton#pushButton_reportSure:hover {
    background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #388BFF, stop:1 #37DAFF); }
QPushButton#pushButton_reportSure:disabled { color: #A0A4AB; background: #E6E8EC; }
)";

// Makes a child at a fixed place, with no layout involved. The parent owns it, and the name is
// what the style sheet finds it by.
template <typename W> W* reportChild(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* widget = new W(parent);
    widget->setObjectName(QLatin1String(name));
    widget->setGeometry(geometry);
    return widget;
}

QLabel* reportLabel(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    QLabel* label = reportChild<QLabel>(parent, name, geometry);
    label->setText(text);
    return label;
}

QPushButton* reportButton(QWidget* parent, const char* name, const QString& text, const QRect& geometry)
{
    QPushButton* button = reportChild<QPushButton>(parent, name, geometry);
    button->setText(text);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}
} // namespace

VRoomReportUserWidget* VRoomReportUserWidget::getInstance()
{
    return VInstanceOwner::instance<VRoomReportUserWidget>();
}

VRoomReportUserWidget::VRoomReportUserWidget()
    : QWidget(nullptr, Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint)
    , m_monLayer(this)
    , m_toast(this)
{
    // Lets the desktop show through outside the rounded corners of the white frame, which paints
    // the visible background.
    setAttribute(Qt::WA_TranslucentBackground);
    setObjectName(QStringLiteral("VRoomReportUserWidget"));
    setWindowTitle(QStringLiteral("VRoomReportUserWidget"));
    resize(kReportWidth, kReportHeight);
    // Comes before the steps below because they use its widgets: initReasonGroup needs the radio
    // buttons, and the connections need the buttons and the text box.
    buildForm();
    setStyleSheet(QLatin1String(kReportStyle));
    initReasonGroup();

    m_toast.setLabelStyleSheet(
        QStringLiteral("color:white;background-color: rgba(0, 0, 0, 70%);border-radius:8px;font: 14px Microsoft "
                       "YaHei;padding-left:16px;padding-right:16px;"));
    m_toast.setPadding(16);
    m_toast.setFixedHeight(36);
    m_toast.hide();
    // The mask and the toast are members built before the frame, so they lie beneath it until
    // raise() is called. Whoever shows one has to raise it as well.
    m_monLayer.resize(size());
    m_monLayer.hide();

    // setLayout hands the layout to widget_image, which deletes it; m_imageLayout is only used to
    // reach it.
    m_imageLayout = new FlowLayout(0, 0, 0);
    widget_image->setLayout(m_imageLayout);

    connect(pushButton_reportSure, &QPushButton::clicked, this, &VRoomReportUserWidget::sltCheckSensitiveWord);
    connect(textEdit_reportContent, &QTextEdit::textChanged, this, &VRoomReportUserWidget::sltSetMaxLengthAndGetLength);
    connect(pushButton_reportScreen, &QPushButton::clicked, this, &VRoomReportUserWidget::sltCaptureHelper);
    connect(pushButton_help, &QPushButton::clicked, this, &VRoomReportUserWidget::sltOpenReportDesc);
    connect(radioButton_benned, &QRadioButton::clicked, this, &VRoomReportUserWidget::sltSwitchBenned);
    connect(pushButton_reportClose, &QPushButton::clicked, this, &QWidget::close);
    connect(pushButton_reportReturn, &QPushButton::clicked, this, &QWidget::close);
}

VRoomReportUserWidget::~VRoomReportUserWidget()
{
    // The browser is created without a parent, so no widget deletes it. The pointer may still be
    // null when the rules were not opened, which delete accepts.
    delete m_reportBrowser;
}

// Places everything by coordinates for the one-row height. The widgets below the pictures are
// moved again by adjustImageArea, which openReport reaches through resetReport: the two bottom
// buttons go from y 624 to 682 - 40 - 10 = 632. A lasting change to their height on the dialog has
// to be made there.
void VRoomReportUserWidget::buildForm()
{
    frame = reportChild<QFrame>(this, "frame", QRect(0, 0, kReportWidth, kReportHeight));
    label_reportTop = reportLabel(frame, "label_reportTop", QString(), QRect(0, 0, kReportWidth, kReportTitleHeight));
    label_reportTop->setFixedSize(kReportWidth, kReportTitleHeight);
    label_reportName = reportLabel(frame, "label_reportName", QStringLiteral("举报"), QRect(16, 14, 54, 20));
    pushButton_reportClose = reportButton(frame, "pushButton_reportClose", QString(), QRect(340, 10, 24, 24));
    pushButton_reportClose->setToolTip(QStringLiteral("关闭"));
    label_reportType
        = reportLabel(frame, "label_reportType", QStringLiteral("请选择你要举报的原因"), QRect(32, 64, 190, 20));

    radioButton_report1 = addReasonButton("radioButton_report1", QStringLiteral("色情欺诈"), QRect(32, 98, 71, 16));
    radioButton_report2 = addReasonButton("radioButton_report2", QStringLiteral("垃圾广告"), QRect(145, 98, 71, 16));
    radioButton_report5 = addReasonButton("radioButton_report5", QStringLiteral("诈骗"), QRect(256, 98, 46, 16));
    radioButton_report4 = addReasonButton("radioButton_report4", QStringLiteral("政治敏感"), QRect(32, 128, 71, 16));
    radioButton_report6 = addReasonButton("radioButton_report6", QStringLiteral("违法违规"), QRect(145, 128, 71, 16));
    radioButton_report3 = addReasonButton("radioButton_report3", QStringLiteral("恶意辱骂"), QRect(256, 128, 71, 16));
    radioButton_report7 = addReasonButton("radioButton_report7", QStringLiteral("其他"), QRect(32, 158, 46, 16));
    radioButton_report8 = addReasonButton("radioButton_report8", QStringLiteral("青少年"), QRect(145, 158, 60, 16));

    label_reportContent
        = reportLabel(frame, "label_reportContent", QStringLiteral("填写举报内容描述"), QRect(32, 198, 275, 16));
    textEdit_reportContent = reportChild<kxTextEdit>(frame, "textEdit_reportContent", QRect(32, 232, 306, 100));
    // Pasted formatting is dropped, so the box holds just the plain text that is counted and sent.
    textEdit_reportContent->setAcceptRichText(false);
    textEdit_reportContent->setPlaceholderText(kxTextEdit::hintText());
    // Created after the text box and placed over its lower right corner, so it is drawn on top.
    // The text slot rewrites the starting "0/100".
    label_reportContentNum
        = reportLabel(frame, "label_reportContentNum", QStringLiteral("0/100"), QRect(280, 312, 50, 12));
    label_reportContentNum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    label_image = reportLabel(frame, "label_image", QStringLiteral("上传截图："), QRect(32, 360, 61, 21));
    pushButton_reportScreen
        = reportButton(frame, "pushButton_reportScreen", QStringLiteral("截图"), QRect(96, 363, 46, 18));
    pushButton_reportScreen->setIcon(QIcon(QStringLiteral(":/ic_jietu.png")));
    pushButton_reportScreen->setIconSize(QSize(10, 10));
    label_imageDesc = reportLabel(frame, "label_imageDesc", QStringLiteral("(仅支持PNG、JPG、Webp的图片格式)"),
                                  QRect(32, 385, 200, 12));
    widget_image = reportChild<QWidget>(frame, "widget_image", QRect(26, 412, 316, 106));

    widget_benned = reportChild<QWidget>(frame, "widget_benned", QRect(0, 524, kReportWidth, 60));
    label_benned = reportLabel(widget_benned, "label_benned", QStringLiteral("同时拉黑TA"), QRect(32, 10, 170, 14));
    radioButton_benned = reportChild<QRadioButton>(widget_benned, "radioButton_benned", QRect(290, 4, 48, 26));
    // Not auto-exclusive, so a click can switch it off as well as on, apart from the reason
    // buttons.
    radioButton_benned->setAutoExclusive(false);
    radioButton_benned->setChecked(true);
    label_bennedText
        = reportLabel(widget_benned, "label_bennedText",
                      QStringLiteral("前往APP可添加聊天记录：APP私聊该用户-点击举报"), QRect(32, 40, 258, 12));

    pushButton_help = reportButton(frame, "pushButton_help", QStringLiteral("举报管理条例"), QRect(133, 594, 90, 16));
    pushButton_help->setIcon(QIcon(QStringLiteral(":/reportHelpIcon.png")));
    pushButton_help->setIconSize(QSize(14, 14));
    pushButton_reportReturn
        = reportButton(frame, "pushButton_reportReturn", QStringLiteral("取消"), QRect(141, 624, 96, 40));
    pushButton_reportSure
        = reportButton(frame, "pushButton_reportSure", QStringLiteral("保存"), QRect(253, 624, 95, 40));
}

QRadioButton* VRoomReportUserWidget::addReasonButton(const char* name, const QString& text, const QRect& geometry)
{
    auto* button = reportChild<QRadioButton>(frame, name, geometry);
    button->setText(text);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

void VRoomReportUserWidget::initReasonGroup()
{
    m_reasonGroup = new QButtonGroup(this);
    m_reasonGroup->setExclusive(true);
    // The second value is the reason sent to the server and does not follow the button number:
    // radioButton_report5 sends 6, radioButton_report6 sends 5 and radioButton_report7 sends 0.
    // Because 0 is a real reason, "nothing chosen" is kept as -1.
    const QList<QPair<QRadioButton*, int>> reasons
        = { { radioButton_report1, 1 }, { radioButton_report2, 2 }, { radioButton_report3, 3 },
            { radioButton_report4, 4 }, { radioButton_report5, 6 }, { radioButton_report6, 5 },
            { radioButton_report7, 0 }, { radioButton_report8, 7 } };
    for (const auto& reason : reasons) {
        m_reasonGroup->addButton(reason.first);
        reason.first->setProperty("ResultId", reason.second);
    }
    // buttonToggled has more than one signature in Qt 5, so the button version has to be picked by
    // hand.
    connect(m_reasonGroup, QOverload<QAbstractButton*, bool>::of(&QButtonGroup::buttonToggled), this,
            &VRoomReportUserWidget::sltButtonToggled);
}

void VRoomReportUserWidget::openReport(const QString& userId, const QString& nickName, int entrance)
{
    Q_UNUSED(nickName)
    ++m_openings;
    // The reset must come first: it clears the user id and entrance set below, and it removes the
    // old picture items before the new empty slot is added.
    resetReport();
    addImageSlot();
    m_reportUserId = userId;
    m_reportEntrType = entrance;
    show();
    activateWindow();
}

// A running submission posts through the channels of its own reply, so
// emptying the live manager's list leaves it alone.
void VRoomReportUserWidget::resetReport()
{
    // The save button is left as it is: if an earlier submission is still running, it stays
    // disabled until that chain enables it.
    VLiveSession::checks().clearUploadChannels();
    for (reportImageItem* item : qAsConst(m_imageItems)) {
        m_imageLayout->removeWidget(item);
        item->deleteLater();
    }
    m_imageItems.clear();
    for (QAbstractButton* button : m_reasonGroup->buttons()) {
        if (!button->isChecked())
            continue;
        // An exclusive group refuses to uncheck its checked button, so exclusivity is lifted for
        // this one call and put back at once.
        m_reasonGroup->setExclusive(false);
        button->setChecked(false);
        m_reasonGroup->setExclusive(true);
    }
    // These three containers describe the same pictures by the same keys and are emptied together.
    m_imageKeys.clear();
    m_imageMd5s.clear();
    m_imageDatas.clear();
    // Clearing a filled box emits textChanged, and the slot brings the counter label back to zero.
    textEdit_reportContent->clear();
    m_contentLength = 0;
    m_reportUserId.clear();
    m_reportEntrType = 0;
    // Has to be set by hand, because sltButtonToggled ignores the unchecking above and would leave
    // the old reason in place.
    m_reportReasonId = -1;
    adjustImageArea(0);
    radioButton_benned->setChecked(true);
}

// Changing the reason toggles two buttons, the old one off and the new one on. Only the "on" call
// counts, so the order in which they arrive does not matter.
void VRoomReportUserWidget::sltButtonToggled(QAbstractButton* button, bool toggled)
{
    if (!toggled || !button)
        return;
    // toInt also gives 0 for a missing property, and 0 is a valid reason; ok tells the two apart.
    bool ok = false;
    const int id = button->property("ResultId").toInt(&ok);
    if (ok)
        m_reportReasonId = id;
}

// Cuts what was just typed or pasted beyond the limit, before the cursor.
void VRoomReportUserWidget::sltSetMaxLengthAndGetLength()
{
    QString text = textEdit_reportContent->toPlainText();
    m_contentLength = text.length();
    label_reportContentNum->setText(QStringLiteral("%1/%2").arg(m_contentLength).arg(kMaxContentLength));
    if (m_contentLength <= kMaxContentLength)
        return;
    // The surplus is taken from just before the cursor, where new text ends. With a limit of 100,
    // a paste that makes 103 characters and leaves the cursor at 50 gives excess 3 and start 47,
    // so characters 47 to 49 go and the older text on both sides stays.
    const int position = textEdit_reportContent->textCursor().position();
    const int excess = m_contentLength - kMaxContentLength;
    // qMax keeps the start inside the text when fewer characters than the excess stand before the
    // cursor.
    int start = qMax(0, position - excess);
    int count = excess;
    // A character outside the BMP goes whole, never half of its pair.
    if (start > 0 && text.at(start).isLowSurrogate() && text.at(start - 1).isHighSurrogate()) {
        // Start moves back and count grows by one, so the end of the cut stays put. With a limit
        // of 100, a pair at 99 and 100 and the cursor at 101, start 100 becomes 99 and count 2,
        // which leaves 99 characters.
        --start;
        ++count;
    }
    // The cut can also end between the two halves of a pair; then the second half goes too.
    if (start + count < text.size() && text.at(start + count).isLowSurrogate())
        ++count;
    text.remove(start, count);
    // This emits textChanged and runs the slot again from inside. The text now fits, so the inner
    // call updates the length and the counter and returns.
    textEdit_reportContent->setPlainText(text);
    // setPlainText puts the cursor at the beginning; it is set back to where the cut was made, so
    // typing continues there.
    QTextCursor cursor = textEdit_reportContent->textCursor();
    cursor.setPosition(start);
    textEdit_reportContent->setTextCursor(cursor);
}

void VRoomReportUserWidget::showToast(const QString& text)
{
    m_toast.showToast(text);
    // The size is read after the new text has been handed over, so the centring uses the toast as
    // it now is.
    m_toast.move((width() - m_toast.width()) / 2, (height() - m_toast.height()) / 2);
    m_toast.raise();
}

void VRoomReportUserWidget::showMaskedBox(const QString& text)
{
    // The dialog grows and shrinks with its picture rows, so the mask is fitted again before it is
    // shown.
    m_monLayer.resize(size());
    m_monLayer.show();
    m_monLayer.raise();
    MyMessageBox::information(this, QStringLiteral("提示"), text, true, QString());
    m_monLayer.hide();
}

// Pictures.

void VRoomReportUserWidget::addImageSlot()
{
    // Adds an empty item at the end. While there are fewer than kMaxImages pictures, one empty
    // item follows the filled ones and serves as the upload button; when the limit is reached
    // there is none.
    auto* item = new reportImageItem();
    connect(item, &reportImageItem::sigUploadClicked, this, &VRoomReportUserWidget::sltReadLocalImage);
    connect(item, &reportImageItem::sigDeleteImage, this, &VRoomReportUserWidget::sltDeleImage);
    m_imageLayout->addWidget(item);
    m_imageItems.append(item);
}

void VRoomReportUserWidget::sltCaptureHelper()
{
    // The capture button stays visible when all places are taken, so the limit is checked here and
    // the user is told.
    if (m_imageKeys.size() >= kMaxImages) {
        showToast(QStringLiteral("最多只能上传9张图片哦"));
        return;
    }
    // Each click gets a new capture object, and reset lets go of the one before.
    m_captureScreen.reset(new CaptureScreen());
    connect(m_captureScreen.data(), &CaptureScreen::signalCompleteCature, this,
            &VRoomReportUserWidget::sltOnCompleteCature);
    m_captureScreen->show();
}

// A capture that could not be saved brings no bytes: nothing is added.
void VRoomReportUserWidget::sltOnCompleteCature(QPixmap captureImage, QString imageMD5, QByteArray imageBinary)
{
    qInfo().noquote() << QStringLiteral("举报入口: 截图");
    if (captureImage.isNull() || imageBinary.isEmpty() || imageMD5.isEmpty())
        return;
    registerImage(captureImage, imageMD5, imageBinary);
}

// The picker shows its own box for a file that is no picture; the mask
// covers the dialog meanwhile.
void VRoomReportUserWidget::sltReadLocalImage()
{
    qInfo().noquote() << QStringLiteral("举报入口: 上传本地图片");
    if (m_imageKeys.size() >= kMaxImages)
        return;
    const QString path = VPictureFilePicker::askFile(this);
    // An empty path means no file was chosen, and the dialog is left unchanged.
    if (path.isEmpty())
        return;
    m_monLayer.resize(size());
    m_monLayer.show();
    m_monLayer.raise();
    VPictureFilePicker::Picture picture;
    const VPictureFilePicker::Result result = VPictureFilePicker::load(this, path, &picture);
    m_monLayer.hide();
    // Any other result leaves the pictures as they are; the mask is already gone by then.
    if (result == VPictureFilePicker::Result::Chosen)
        registerImage(picture.pixmap, picture.md5, picture.data);
}

// The common end of capture and file choice. It records the picture under its key in all three
// containers and only then shows it, because addImage takes the new number of pictures from
// m_imageKeys.
void VRoomReportUserWidget::registerImage(const QPixmap& pixmap, const QString& md5, const QByteArray& data)
{
    // Copies of a pixmap share the cache key while neither is changed. sltDeleImage relies on this
    // to find the entry again from the pixmap the item hands back.
    const qint64 key = pixmap.cacheKey();
    if (m_imageKeys.contains(key)) {
        showToast(QStringLiteral("您上传的图片已经重复，请选择其他图片"));
        return;
    }
    m_imageKeys.append(key);
    m_imageMd5s.insert(key, md5);
    m_imageDatas.insert(key, data);
    addImage(pixmap);
}

void VRoomReportUserWidget::addImage(const QPixmap& pixmap)
{
    // The picture goes into the first item without one, which is the empty slot at the end.
    for (reportImageItem* item : qAsConst(m_imageItems)) {
        if (!item->hasImage()) {
            item->setImage(pixmap);
            break;
        }
    }
    // The count already includes the new picture. With a limit of 9, the eighth still adds a slot,
    // while the ninth fills the last place, so neither a slot nor a height change is needed.
    const int count = m_imageKeys.size();
    if (count <= kMaxImages - 1) {
        addImageSlot();
        adjustImageArea(count);
    }
}

// Fits the dialog to count pictures plus the empty slot, three to a row. Counts 0 to 2 need one
// row; at 3 the slot opens a second, so rows is 3 / 3 = 1 extra and the dialog is 104 + 682 = 786
// high. It is not called for a full set, whose rows already fit.
void VRoomReportUserWidget::adjustImageArea(int count)
{
    const int rows = count / 3;
    widget_image->setFixedHeight(rows * kReportRowHeight + kReportRowHeight);
    const int height = rows * kReportRowHeight + kReportHeight;
    setFixedHeight(height);
    frame->setFixedHeight(height);
    // The lower widgets are placed from the bottom edge, so they move down as rows are added. At
    // the base height of 682 the buttons land at 632, the help link at 602 and the block switch at
    // 682 - 60 - 98 = 524.
    const int buttonsY = height - pushButton_reportSure->height() - 10;
    pushButton_reportSure->move(pushButton_reportSure->x(), buttonsY);
    pushButton_reportReturn->move(pushButton_reportReturn->x(), buttonsY);
    pushButton_help->move(pushButton_help->x(), buttonsY - 30);
    widget_benned->move(0, height - widget_benned->height() - 98);
    // The mask has to cover the new height in case it is showing.
    m_monLayer.resize(size());
}

void VRoomReportUserWidget::sltDeleImage(QPixmap nPixMap, reportImageItem* obj)
{
    // The first check that fails names the reason for the log. The item must still be in the list,
    // so a second signal from an item already removed changes nothing.
    const char* failure = nullptr;
    if (!obj)
        failure = "窗口对象不存在";
    else if (!m_imageItems.contains(obj))
        failure = "窗口管理容器不存在该窗口对象";
    else if (nPixMap.isNull())
        failure = "图片数据为空";
    if (failure) {
        qInfo().noquote() << "VRoomReportUserWidget::sltDeleImage" << QString::fromUtf8(failure);
        return;
    }
    // The key must come from the same pixmap that registerImage recorded; it selects the entry to
    // drop from all three containers.
    const qint64 key = nPixMap.cacheKey();
    m_imageKeys.removeOne(key);
    m_imageMd5s.remove(key);
    m_imageDatas.remove(key);
    m_imageItems.removeOne(obj);
    m_imageLayout->removeWidget(obj);
    // The item is the sender of the signal being handled, so it may only be destroyed once control
    // is back in the event loop.
    obj->deleteLater();
    const int count = m_imageKeys.size();
    // Only a full set has no empty slot, so one is added just when the count falls from kMaxImages
    // to one below. In the other cases the slot is still there.
    if (count == kMaxImages - 1)
        addImageSlot();
    adjustImageArea(count);
}

void VRoomReportUserWidget::sltOpenReportDesc()
{
    const QString address
        = vH5WebConfigMgr::getInstance()->getAppURLByDefine(kReportRulesDefine, QStringLiteral("H5WebServer"));
    if (address.isEmpty())
        return;
    // Created at the first use and kept for later ones, until the destructor deletes it.
    if (!m_reportBrowser)
        m_reportBrowser = new vReportBrowser();
    const PCInfo& screen = VGlobalConfig::getInstance()->getPCInfo();
    const QPoint centre(screen.x + screen.width / 2, screen.y + screen.height / 2);
    // Moves the window by the distance between the two centres. With the screen centre at (960,
    // 540) and the window centre at (300, 200) it shifts by (660, 340). Adding the shift to pos()
    // keeps this right for a window with a frame, since pos() includes the frame and geometry()
    // does not.
    m_reportBrowser->move(m_reportBrowser->pos() + centre - m_reportBrowser->geometry().center());
    m_reportBrowser->setBackgroundColor(Qt::white);
    m_reportBrowser->setWebViewWidth(444);
    m_reportBrowser->loadUrl(address, false);
}

void VRoomReportUserWidget::sltSwitchBenned()
{
}

// Submission.

bool VRoomReportUserWidget::checkReportInput()
{
    // The reason is checked before the text, so the user sees one message at a time. -1 is the
    // only value that means no choice, as 0 is a reason of its own.
    if (m_reportReasonId == -1) {
        showToast(QStringLiteral("请选择你要举报的理由"));
        return false;
    }
    if (textEdit_reportContent->toPlainText().isEmpty()) {
        showToast(QStringLiteral("请填写举报详细内容"));
        textEdit_reportContent->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Every value of the report is taken at the click: a reopening while the
// check or the upload runs does not change them.
void VRoomReportUserWidget::sltCheckSensitiveWord()
{
    if (!checkReportInput())
        return;
    // Disabled before the first request goes out, so a second click cannot send the same report
    // twice. Every way out of the chain has to enable it again.
    pushButton_reportSure->setEnabled(false);
    Submission submission;
    submission.userId = m_reportUserId;
    submission.entrance = m_reportEntrType;
    submission.reason = m_reportReasonId;
    // Remembers which opening this click belongs to, for closeSubmitted to compare later.
    submission.opening = m_openings;
    submission.content = textEdit_reportContent->toPlainText();
    submission.names = m_imageMd5s.values();
    submission.datas = m_imageDatas.values();
    // A failed check was toasted by the live manager; the button comes back.
    VLiveSession::checks()
        .checkSensitiveWord(submission.content, kReportSourceType)
        .then(this,
              [this, submission](bool flagged) {
                  if (!flagged) {
                      submitReport(submission);
                      return;
                  }
                  // Flagged text ends the chain here: the dialog stays open with its content, and
                  // the user can change the text and try again.
                  pushButton_reportSure->setEnabled(true);
                  showMaskedBox(QStringLiteral("没找到相关内容，请重新填写"));
              })
        .fail(this, [this] { pushButton_reportSure->setEnabled(true); })
        .fail([] {});
}

// Takes its own copy, because the one captured by the calling lambda is const and the report time
// still has to be filled in. Without pictures the report goes out directly; with pictures it has
// to wait for the channels and the upload.
void VRoomReportUserWidget::submitReport(Submission submission)
{
    submission.reportTime = VLiveSession::getInstance()->getServerTimeMs();
    if (submission.datas.isEmpty()) {
        qInfo().noquote() << QStringLiteral("不带截图举报:") << submission.userId << submission.entrance
                          << submission.reason;
        sendReport(submission, {});
        closeSubmitted(submission);
        return;
    }
    qInfo().noquote() << QStringLiteral("截图举报:") << submission.userId << submission.entrance << submission.reason;
    // The dialog closes before the upload begins. The remaining steps need only the submission and
    // this object, not the visible form.
    closeSubmitted(submission);
    VLiveSession::checks()
        .createUploadChannel(kReportUploadType, submission.names)
        .then(this, [this, submission](const QList<stUploadInfo>& channels) { uploadAndReport(submission, channels); })
        .fail(this,
              [this] {
                  qInfo() << "createUploadChannel fail";
                  // No report is sent without channels; the chain ends here, so the button has to
                  // come back.
                  pushButton_reportSure->setEnabled(true);
              })
        .fail([] {});
}

// A dialog opened again since the click stays open.
void VRoomReportUserWidget::closeSubmitted(const Submission& submission)
{
    // If the click was made in opening 3 and the dialog has since been opened again, m_openings is
    // 4 and the new form is left alone.
    if (submission.opening == m_openings)
        close();
}

// Picture i goes through channel i of this submission's own reply; the
// report names the paths of the pictures posted.
void VRoomReportUserWidget::uploadAndReport(const Submission& submission, const QList<stUploadInfo>& channels)
{
    // Collected now, while the channels are at hand, and handed on to the report once the upload
    // succeeds. The loop stops at the shorter list: 3 pictures and 2 channels give 2 paths.
    QStringList paths;
    for (int i = 0; i < channels.size() && i < submission.datas.size(); ++i)
        paths << channels.at(i).filePath;
    VLiveSession::checks()
        .uploadImage(channels, submission.datas)
        .then(this,
              [this, submission, paths](const QString& answer) {
                  qInfo().noquote() << QStringLiteral("图片上传成功") << answer;
                  // The report is sent only from the success branch, so the server is not given
                  // paths whose upload was rejected.
                  sendReport(submission, paths);
              })
        .fail(this,
              [this] {
                  qInfo() << "uploadImageResource fail";
                  pushButton_reportSure->setEnabled(true);
              })
        .fail([] {});
}

// The last step for reports with and without pictures; imgsUrl is empty for the latter. Both
// outcomes enable the save button, which also frees a form opened again in the meantime.
void VRoomReportUserWidget::sendReport(const Submission& submission, const QStringList& imgsUrl)
{
    const int entrance = submission.entrance;
    VLiveSession::checks()
        .reportUser(submission.userId, entrance, submission.reason, submission.reportTime, submission.content, false,
                    QString(), imgsUrl)
        .then(this,
              [this, entrance] {
                  qInfo().noquote() << QStringLiteral("举报成功:") << "m_reportEntrType: " << entrance;
                  pushButton_reportSure->setEnabled(true);
                  // The dialog may be closed by now, so the box gets no parent and does not depend
                  // on it.
                  MyMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("举报内容已提交"), false,
                                            QString());
              })
        .fail(this,
              [this, entrance] {
                  qInfo().noquote() << QStringLiteral("举报失败:") << "m_reportEntrType: " << entrance;
                  pushButton_reportSure->setEnabled(true);
              })
        .fail([] {});
}

// Dragging by the title band.

void VRoomReportUserWidget::mousePressEvent(QMouseEvent* event)
{
    // Only a press at y 1 to 47 starts a drag. Presses on the title labels count too: a plain
    // label ignores them, and Qt passes them up to the dialog with the position converted. The
    // close button keeps its own presses.
    if (event->pos().y() > 0 && event->pos().y() < kReportTitleHeight)
        m_drag.press(this, event);
    QWidget::mousePressEvent(event);
}

void VRoomReportUserWidget::mouseMoveEvent(QMouseEvent* event)
{
    // Passed on wherever the pointer is, because a drag that began in the title band may leave it.
    m_drag.move(this, event);
    QWidget::mouseMoveEvent(event);
}

void VRoomReportUserWidget::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the drag at any release, so the next one needs a new press in the title band.
    m_drag.release();
    QWidget::mouseReleaseEvent(event);
}
