/*
 * Lays out a fixed-size form by hand and keeps resolution, frame rate and bitrate in step.
 * Choosing a live type refills the resolution list in that type's order, and picking a resolution
 * loads its default frame rate and bitrate. showOptions then lays the wrapper's current parameters
 * on top, and the start button writes the three values back to the shared kxTRTCController.
 * Separately, the form follows the system configuration to lock or free the title field.
 */
#include "VOpenLiveOptions.h"

#include "kxTRTCController.h"
#include "LabelToast.h"
#include "VKitStyleFile.h"
#include "VSystemConfigMgr.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyleOption>

namespace {
constexpr int kTitleLockDefine = 35;
constexpr int kToastMs = 2000;
constexpr int kFieldX = 134;
constexpr int kCaptionX = 30;
const char kTitleLocked[] = "房间标题暂时关闭修改";

// Must stay ASCII, since buildForm reads it with fromLatin1. The zero-sized radio indicator leaves
// just the text box, so a radio looks like a chip.
const char kStyle[] = "#widget_container { background: white; border-radius: 8px; }"
                      "#widget_liveOptionTitle { border-top-left-radius: 8px; border-top-right-radius: 8px;"
                      " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3355FF, stop:1 #19B2FF); }"
                      "#label_Name { color: white; font-size: 16px; }"
                      "#pushButton_hide { border: none; image: url(:/panel_close.png); }"
                      "QLabel { color: #333333; font-size: 14px; }"
                      "QLineEdit, QComboBox { border: 1px solid rgba(200,200,200,1); border-radius: 4px;"
                      " padding-left: 6px; color: #333333; font-size: 13px; background: white; }"
                      "QComboBox::drop-down { border: none; width: 24px; }"
                      "QComboBox::down-arrow { image: url(:/ic_xiala1.png); }"
                      "QComboBox QAbstractItemView::item { min-height: 30px; }"
                      "QRadioButton { color: #8E8E93; background: white; border: 1px solid rgba(200,200,200,1);"
                      " border-radius: 4px; font-size: 13px; padding-left: 18px; }"
                      "QRadioButton::indicator { width: 0px; height: 0px; border: none; image: none; }"
                      "QRadioButton:checked { color: white; border: none;"
                      " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3355FF, stop:1 #19B2FF); }"
                      "#pushButton_openLive { color: white; font-size: 16px; border: none; border-radius: 4px;"
                      " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 #3355FF, stop:1 #19B2FF); }"
                      "#pushButton_openLive:hover { background: rgb(28, 196, 252); }"
                      "#pushButton_openLive:disabled { background: rgb(192, 192, 192); }"
                      "#labelToast { color: white; background: rgba(0, 0, 0, 178); border-radius: 8px; padding: 6px; }";

// The object name matters twice: the # rules of kStyle match on it, and findChild looks controls
// up by it. The parent owns the child.
template <typename T> T* named(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* child = new T(parent);
    child->setObjectName(QString::fromLatin1(name));
    child->setGeometry(geometry);
    return child;
}

QLabel* caption(QWidget* parent, const char* name, const char* text, int y)
{
    auto* label = named<QLabel>(parent, name, QRect(kCaptionX, y, 100, 32));
    label->setText(QString::fromUtf8(text));
    return label;
}

// A frame with two chip radios; the first is checked.
QFrame* radioPair(QWidget* parent, const char* frameName, int y, const char* first, const char* firstText,
                  const char* second, const char* secondText)
{
    // Radios are exclusive among siblings, so each pair needs a frame of its own; with a common
    // parent, picking a live mode would uncheck the live type.
    auto* frame = named<QFrame>(parent, frameName, QRect(kFieldX, y, 200, 32));
    named<QRadioButton>(frame, first, QRect(0, 0, 96, 32))->setText(QString::fromUtf8(firstText));
    named<QRadioButton>(frame, second, QRect(104, 0, 96, 32))->setText(QString::fromUtf8(secondText));
    frame->findChild<QRadioButton*>(QString::fromLatin1(first))->setChecked(true);
    return frame;
}

// Just the exact text "0" locks. The value is read afresh at each call, so nothing cached here can
// go stale.
bool titleLocked()
{
    return VSystemConfigMgr::getInstance()->getInfoByDefine(kTitleLockDefine).value == QLatin1String("0");
}
} // namespace

// The reference list: fillResolutions stores positions in it, and an id absent here is left out of
// the combo even if a type's list names it.
const QVector<int>& VOpenLiveOptions::allVideoResolutions()
{
    static const QVector<int> ids { 108, 110, 112, 114, 62, 64 };
    return ids;
}

// The same ids with 62 in front, which makes it the selected entry after a refill.
const QVector<int>& VOpenLiveOptions::beautyVideoResolutions()
{
    static const QVector<int> ids { 62, 108, 110, 64, 112, 114 };
    return ids;
}

const QVector<int>& VOpenLiveOptions::gameVideoResolutions()
{
    static const QVector<int> ids { 112, 108, 62, 110, 64, 114 };
    return ids;
}

VOpenLiveOptions::VOpenLiveOptions(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    auto* logo = findChild<QLabel*>(QStringLiteral("label_liveLogo"));
    logo->setPixmap(
        QPixmap(QStringLiteral(":/default.jpg")).scaled(80, 80, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    auto* cameraView = new QListView(m_camera);
    cameraView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cameraView->verticalScrollBar()->setStyleSheet(VKitStyleFile::read(QStringLiteral("blackScrollbar.qss")));
    m_camera->setView(cameraView);
    m_camera->setMaxVisibleItems(4);
    m_toast->hide();
    // The filter sees clicks on the field even while it is disabled, which eventFilter needs for
    // its toast.
    m_title->installEventFilter(this);
    connect(VSystemConfigMgr::getInstance(), &VSystemConfigMgr::sigChangeSystemConfigData, this,
            &VOpenLiveOptions::updateTitleEditable);
    resetVideoParams();
    // buildForm has already checked the first radio, before these connections exist, so no refill
    // happens here and the resolution list stays empty until showOptions.
    connect(m_beautyLive, &QRadioButton::toggled, this, &VOpenLiveOptions::onBeautyLiveToggled);
    connect(m_gameLive, &QRadioButton::toggled, this, &VOpenLiveOptions::onGameLiveToggled);
    connect(m_resolution, QOverload<int>::of(&QComboBox::activated), this, &VOpenLiveOptions::onResolutionActivated);
    connect(findChild<QPushButton*>(QStringLiteral("pushButton_openLive")), &QPushButton::clicked, this,
            &VOpenLiveOptions::applyVideoParams);
    updateTitleEditable();
    hide();
}

void VOpenLiveOptions::buildForm()
{
    setObjectName(QStringLiteral("VOpenLiveOptions"));
    setFixedSize(369, 559);
    setStyleSheet(QString::fromLatin1(kStyle));
    auto* container = named<QWidget>(this, "widget_container", QRect(0, 0, 369, 559));
    container->setAttribute(Qt::WA_StyledBackground);
    auto* titleBar = named<QWidget>(container, "widget_liveOptionTitle", QRect(0, 0, 369, 48));
    titleBar->setAttribute(Qt::WA_StyledBackground);
    named<QLabel>(titleBar, "label_Name", QRect(20, 12, 200, 24))->setText(QStringLiteral("开播设置"));
    named<QPushButton>(titleBar, "pushButton_hide", QRect(333, 12, 24, 24));
    caption(container, "label_liveLogoLb", "设置封面:", 88);
    auto* logo = named<QLabel>(container, "label_liveLogo", QRect(kFieldX, 64, 80, 80));
    logo->setPixmap(QPixmap(QStringLiteral(":/ic_tianjia.png")));
    // From here the rows sit 46 pixels apart: 158, 204, 250, 296, 342, 388. The bitrate box ends
    // at 264 + 70 = 334, flush with the 200-wide fields that start at 134.
    caption(container, "label_liveTitle", "设置标题：", 158);
    m_title = named<QLineEdit>(container, "lineEdit_liveTitle", QRect(kFieldX, 158, 200, 32));
    m_title->setMaxLength(10);
    caption(container, "label_camera", "选择摄像头：", 204);
    m_camera = named<QComboBox>(container, "comboBox_camera", QRect(kFieldX, 204, 200, 32));
    caption(container, "label_ratio", "开播类型：", 250);
    QFrame* types = radioPair(container, "frame_ratioSelect", 250, "radioButton_beautyLive", "美女直播",
                              "radioButton_gameLive", "游戏直播");
    m_beautyLive = types->findChild<QRadioButton*>(QStringLiteral("radioButton_beautyLive"));
    m_gameLive = types->findChild<QRadioButton*>(QStringLiteral("radioButton_gameLive"));
    caption(container, "label_mode", "开播模式:", 296);
    radioPair(container, "frame_modeSelect", 296, "radioButton_independMode", "独立开播", "radioButton_unionMode",
              "公会开播");
    caption(container, "label_resolution", "画质参数：", 342);
    m_resolution = named<QComboBox>(container, "comboBox_resolution", QRect(kFieldX, 342, 200, 32));
    caption(container, "label_fps", "帧率：", 388);
    m_fps = named<QSpinBox>(container, "spinBox_fps", QRect(kFieldX, 388, 70, 32));
    named<QLabel>(container, "label_Bitrate", QRect(214, 388, 50, 32))->setText(QStringLiteral("码率："));
    m_bitrate = named<QSpinBox>(container, "spinBox_Bitrate", QRect(264, 388, 70, 32));
    auto* open = named<QPushButton>(container, "pushButton_openLive", QRect(84, 450, 200, 40));
    open->setText(QStringLiteral("开始直播"));
    m_toast = new LabelToast(container);
    m_toast->setObjectName(QStringLiteral("labelToast"));
    m_toast->setGeometry(64, 500, 240, 40);
    m_toast->setAlignment(Qt::AlignCenter);
    m_toast->setWordWrap(true);
}

void VOpenLiveOptions::showOptions()
{
    // Checking a radio that is already checked emits nothing, so the list is filled by hand below.
    // Coming from game live it is filled twice, with the same result.
    m_beautyLive->setChecked(true);
    fillResolutions(beautyVideoResolutions());
    // Has to follow the fill, which leaves the first entry's defaults in the controls.
    syncVideoParams();
    show();
    raise();
}

void VOpenLiveOptions::syncVideoParams()
{
    const liteav::TRTCVideoEncParam params = kxTRTCController::getInstance()->encParamsOf();
    const QString name = kxTRTCController::resolutionName(static_cast<int>(params.videoResolution));
    // setCurrentText doesn't emit activated, so no defaults are loaded, and a name not in the
    // combo leaves the selection as it was. The spin boxes clamp: 30 frames would show as 25.
    if (!name.isEmpty())
        m_resolution->setCurrentText(name);
    m_fps->setValue(static_cast<int>(params.videoFps));
    m_bitrate->setValue(static_cast<int>(params.videoBitrate));
}

void VOpenLiveOptions::resetVideoParams()
{
    // The range must precede the value: a spin box starts at 0 to 99, so a bitrate of 600 set
    // first would be cut to 99.
    m_fps->setRange(5, 25);
    m_fps->setValue(15);
    m_bitrate->setRange(100, 3000);
    m_bitrate->setSingleStep(100);
    m_bitrate->setValue(600);
}

void VOpenLiveOptions::showToast(const QString& text)
{
    m_toast->setDuration(kToastMs);
    m_toast->showToast(text);
}

void VOpenLiveOptions::updateTitleEditable()
{
    m_title->setEnabled(!titleLocked());
}

void VOpenLiveOptions::onBeautyLiveToggled(bool checked)
{
    // Switching the type emits toggled from both radios; the one going off is ignored here.
    if (checked)
        fillResolutions(beautyVideoResolutions());
}

void VOpenLiveOptions::onGameLiveToggled(bool checked)
{
    if (checked)
        fillResolutions(gameVideoResolutions());
}

// Each entry carries its position in allVideoResolutions, not the id. For game live, 112 comes
// first and gets 2, 108 gets 0 and 62 gets 4; reading back, position 2 gives 112 again.
void VOpenLiveOptions::fillResolutions(const QVector<int>& order)
{
    m_resolution->clear();
    for (int id : order) {
        const int index = allVideoResolutions().indexOf(id);
        if (index >= 0)
            m_resolution->addItem(kxTRTCController::resolutionName(id), index);
    }
    // activated fires for user choices, not for changes made in code, so the defaults are loaded
    // by a direct call. In an empty combo the index is -1 and the call changes nothing.
    onResolutionActivated(m_resolution->currentIndex());
}

int VOpenLiveOptions::currentResolutionId() const
{
    bool ok = false;
    const int index = m_resolution->currentData().toInt(&ok);
    if (!ok || index < 0 || index >= allVideoResolutions().size())
        return -1;
    return allVideoResolutions().at(index);
}

// Overwrites both spin boxes, so a frame rate or bitrate typed earlier is lost even when the same
// resolution is picked again.
void VOpenLiveOptions::onResolutionActivated(int index)
{
    bool ok = false;
    const int listIndex = m_resolution->itemData(index).toInt(&ok);
    if (!ok || listIndex < 0 || listIndex >= allVideoResolutions().size())
        return;
    const liteav::TRTCVideoEncParam params = kxTRTCController::defaultEncParams(allVideoResolutions().at(listIndex));
    m_fps->setValue(static_cast<int>(params.videoFps));
    m_bitrate->setValue(static_cast<int>(params.videoBitrate));
}

void VOpenLiveOptions::applyVideoParams()
{
    const int id = currentResolutionId();
    // With no resolution chosen nothing is written, so the wrapper keeps its old values rather
    // than a mixture.
    if (id < 0)
        return;
    kxTRTCController* video = kxTRTCController::getInstance();
    video->setVideoResolution(id);
    video->setVideoFps(m_fps->value());
    video->setVideoBitrate(m_bitrate->value());
}

bool VOpenLiveOptions::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_title && event->type() == QEvent::MouseButtonRelease && titleLocked())
        showToast(QString::fromUtf8(kTitleLocked));
    return QWidget::eventFilter(watched, event);
}

// A QWidget subclass doesn't draw a style-sheet background by itself; drawing PE_Widget lets a
// rule for this widget take effect.
void VOpenLiveOptions::paintEvent(QPaintEvent* event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}
