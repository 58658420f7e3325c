/*
 * Draws a voice message as a bubble that can be played and turned into text. A left click leads,
 * directly or through the prompt, to sltPlay, which hands the file to the IM manager and animates
 * the icon until a local timer ends. The menu starts a conversion: a post fetches a task id, the
 * bubble registers with VSoundMsgManager, and sltVoiceTransform later picks its own result out of
 * a batch. m_busy is set for the whole conversion and keeps a second one from being started from
 * the menu; failConversion clears it.
 */
#include "VSoundMsg.h"

#include "KxPromiseError.h"
#include "KxServerResponse.h"
#include "MyMessageBox.h"
#include "VGlobalConfig.h"
#include "VHttpComm.h"
#include "VImMgr.h"
#include "VImMsg.h"
#include "VLiveSession.h"
#include "VRoomPort.h"
#include "VSoundItem.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QFrame>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMetaObject>
#include <QMouseEvent>
#include <QMovie>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QtMath>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>
#include <QVBoxLayout>

namespace {
const char* const kSoundTag = "VSoundMsg:";
const QString kTransformAction = QStringLiteral("转文字");
const QString kIdleIcon = QStringLiteral(":/guangchang_ic_yuyin.png");
const QString kNotDownloaded = QStringLiteral("语音未能下载");
const QString kDownloading = QStringLiteral("语音正在下载");
const QString kNetworkError = QStringLiteral("语音转文字失败！\n网络错误，请稍后再试");
const QString kServiceError = QStringLiteral("语音转文字失败！\n服务错误，请稍后再试");
const QString kServiceTimeout = QStringLiteral("语音转文字失败！\n服务超时，请稍后再试");
constexpr int kLineHeight = 18;

const char* const kBubbleStyle
    = "#widget_bg{border-radius:10px;background:qlineargradient(x1:0,y1:0,x2:1,y2:0,"
      "stop:0 rgba(12,191,221,255),stop:1 rgba(72,224,175,255));}"
      "#label_time{font-size:12px;font-family:\"PingFangSC-Regular\";color:white;background:transparent;}"
      "#textEdit_sound{font-size:12px;font-family:\"PingFangSC-Regular\";color:white;background-color:transparent;}"
      "#line_sound{border:none;background-color:rgba(255,255,255,10%);}"
      "#label_guangchang,#label_loding{background:transparent;border:none;}";
const char* const kMenuStyle = "QMenu{background-color:white;border-radius:4px;padding-top:2px;width:96px;}"
                               "QMenu::item{font-family:\"PingFangSC-Regular\";font-size:12px;color:#222324;padding:"
                               "2px 0px 2px 10px;width:96px;}"
                               "//QMenu::item:selected{background-color:rgb(241,241,241);color:black;}"
                               "QMenu::right-arrow{border:none;}";

void showVoiceMessage(const QString& text)
{
    MyMessageBox::information(nullptr, QStringLiteral("提示"), text, false, QString());
}

QLabel* pictureLabel(QWidget* parent, const char* name, const QRect& geometry, const QString& picture)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setGeometry(geometry);
    label->setPixmap(QPixmap(picture));
    label->setScaledContents(true);
    return label;
}

// The name of the link's last path step, when the link ends in one; else a
// new 32-digit hexadecimal name.
QString voiceFileName(const QString& link)
{
    // "a/b.amr" gives "b.amr". A link that ends in a slash, or has none, gets the generated name,
    // so the request never carries an empty one.
    const int slash = link.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0 && slash < link.size() - 1)
        return link.mid(slash + 1);
    return QUuid::createUuid().toString(QUuid::Id128);
}

// Encodes separators too: "a&b=c" becomes "a%26b%3Dc". The result is pure ASCII, so the Latin-1
// conversion loses nothing.
QString encodedValue(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}
} // namespace

VSoundMsg::VSoundMsg(QWidget* parent)
    : QWidget(parent)
{
    buildForm();
    m_menu.setWindowFlags(m_menu.windowFlags() | Qt::Popup | Qt::FramelessWindowHint);
    m_menu.setAttribute(Qt::WA_TranslucentBackground);
    m_menu.setStyleSheet(QLatin1String(kMenuStyle));
    QAction* transform = m_menu.addAction(kTransformAction);
    connect(transform, &QAction::triggered, this, &VSoundMsg::startConversion);
    // Single shot, because each play starts the timer anew and sltEndPlay must run once per play.
    m_playTimer.setSingleShot(true);
    connect(&m_prompt, &VVoicePrompt::sigPlay, this, &VSoundMsg::sltPlay);
    connect(&m_playTimer, &QTimer::timeout, this, &VSoundMsg::sltEndPlay);
}

VSoundMsg::~VSoundMsg() = default;

void VSoundMsg::buildForm()
{
    setObjectName(QStringLiteral("VSoundMsg"));
    // Equal minimum and maximum fix the size at 168 x 48. Later changes of height go through
    // setFixedHeight, which moves both limits together.
    setMinimumSize(kWidth, kHeight);
    setMaximumSize(kWidth, kHeight);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    widget_bg = new QWidget(this);
    widget_bg->setObjectName(QStringLiteral("widget_bg"));
    widget_bg->setAttribute(Qt::WA_StyledBackground);
    layout->addWidget(widget_bg);

    label_guangchang = pictureLabel(widget_bg, "label_guangchang", QRect(10, 12, 18, 18), kIdleIcon);
    label_time = new QLabel(QStringLiteral("0s"), widget_bg);
    label_time->setObjectName(QStringLiteral("label_time"));
    label_time->setGeometry(137, 15, 21, 12);
    label_time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label_time->setTextFormat(Qt::PlainText);
    line_sound = new QFrame(widget_bg);
    line_sound->setObjectName(QStringLiteral("line_sound"));
    line_sound->setGeometry(12, kLineTop, 144, 1);
    line_sound->setFrameShape(QFrame::HLine);
    line_sound->setFrameShadow(QFrame::Sunken);
    textEdit_sound = new QTextEdit(widget_bg);
    textEdit_sound->setObjectName(QStringLiteral("textEdit_sound"));
    textEdit_sound->setGeometry(12, kTextTop, 144, 36);
    textEdit_sound->setMinimumSize(144, 0);
    textEdit_sound->setMaximumSize(144, QWIDGETSIZE_MAX);
    textEdit_sound->setFrameShape(QFrame::NoFrame);
    textEdit_sound->setReadOnly(true);
    textEdit_sound->setTextInteractionFlags(Qt::NoTextInteraction);
    // No scroll bars are needed, because showTransformText makes the field as high as its whole
    // text.
    textEdit_sound->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit_sound->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    textEdit_sound->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    textEdit_sound->viewport()->setCursor(Qt::ArrowCursor);
    textEdit_sound->setStyleSheet(QStringLiteral("background-color: transparent;"));
    // Sits at y = 55, below the initial height of 48, so it is out of sight until
    // showTransformText makes the bubble taller.
    label_loding = pictureLabel(widget_bg, "label_loding", QRect(75, 55, 18, 18), QStringLiteral(":/loding@3x.png"));
    // On the form's frame: the chat row styles the bubble itself.
    widget_bg->setStyleSheet(QLatin1String(kBubbleStyle));
}

void VSoundMsg::setVoice(QSharedPointer<VImMsg> msg, VMsgItem* element)
{
    // The shared pointer keeps the message alive for as long as the bubble holds it. The element
    // is only watched by a QPointer, which turns null when the element is destroyed.
    m_msg = msg;
    m_element = element;
    // For an element that is not a sound item, the label keeps its former text.
    if (const VSoundItem* sound = voice())
        label_time->setText(QStringLiteral("%1s").arg(sound->getSeconds()));
}

// Null when no element is set, when it has been destroyed or when it is of another type. Callers
// must check, or call voiceReady() first, which covers these cases.
VSoundItem* VSoundMsg::voice() const
{
    return qobject_cast<VSoundItem*>(m_element.data());
}

QString VSoundMsg::lengthText() const
{
    return label_time->text();
}

QString VSoundMsg::shownText() const
{
    return textEdit_sound->toPlainText();
}

bool VSoundMsg::isLoading() const
{
    // isHidden() looks at the label's own flag, so the answer holds even while the chat window is
    // not shown. The label is never hidden before the first conversion, which is why the running
    // movie is tested as well.
    return !label_loding->isHidden() && m_loadingMovie && m_loadingMovie->state() == QMovie::Running;
}

bool VSoundMsg::isPlaying() const
{
    return m_playingMovie && m_playingMovie->state() == QMovie::Running;
}

bool VSoundMsg::voiceReady() const
{
    const VSoundItem* sound = voice();
    // A missing element is reported like a failed download. Any state other than failed or ready
    // counts as still downloading.
    if (!sound || sound->getDownloadState() == VMsgItem::FileFailed) {
        showVoiceMessage(kNotDownloaded);
        return false;
    }
    if (sound->getDownloadState() != VMsgItem::FileReady) {
        showVoiceMessage(kDownloading);
        return false;
    }
    return true;
}

void VSoundMsg::mouseReleaseEvent(QMouseEvent* event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    // The choice is stored per user id. Only "true", in any letter case, skips the prompt; with
    // nothing stored, the empty default shows it.
    const QString noPrompt
        = VLiveSession::room().tempValue(VGlobalConfig::getInstance()->getConfig(QStringLiteral("userId")),
                                         QStringLiteral("voice_no_prompt"), QString());
    if (noPrompt.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        sltPlay();
    else
        m_prompt.show();
}

void VSoundMsg::sltPlay()
{
    // Besides checking the download, this guarantees that voice() below is not null.
    if (!voiceReady())
        return;
    const VSoundItem* sound = voice();
    VLiveSession::room().closeMicAll();
    // Queued, so playback starts from the event loop of the manager's thread after this method has
    // gone on. The slot is found by name at run time: renaming it or changing its QString
    // parameter breaks playback without a compile error.
    QMetaObject::invokeMethod(&VImMgr::getInstance(), "sltPlaySound", Qt::QueuedConnection,
                              Q_ARG(QString, sound->getSoundPath()));
    if (!m_playingMovie) {
        m_playingMovie = QSharedPointer<QMovie>::create(QStringLiteral(":/yuyin_ic_bofangzhong.gif"));
        m_playingMovie->setScaledSize(QSize(18, 18));
    }
    if (!label_guangchang->movie())
        label_guangchang->setMovie(m_playingMovie.data());
    m_playingMovie->start();
    // The end is estimated from the length, not reported by the player: a 5 s voice keeps the
    // animation for 6000 ms. Playing again before that restarts the timer, so the earlier end does
    // not stop the new animation.
    m_playTimer.start((sound->getSeconds() + 1) * 1000);
}

void VSoundMsg::sltEndPlay()
{
    if (m_playingMovie)
        m_playingMovie->stop();
    // setPixmap clears the movie, so the next play sets it again.
    label_guangchang->setPixmap(QPixmap(kIdleIcon));
}

void VSoundMsg::contextMenuEvent(QContextMenuEvent* event)
{
    // Accepted even while busy, so that the event does not go on to the parent and open a menu
    // there.
    event->accept();
    if (m_busy)
        return;
    m_menu.popup(event->globalPos());
}

void VSoundMsg::startConversion()
{
    // The busy test is repeated here because the action can be triggered without passing through
    // contextMenuEvent.
    if (m_busy || !voiceReady())
        return;
    m_busy = true;
    const VSoundItem* sound = voice();
    requestSoundToText(sound->getFileUrl(), sound->getFileName());
}

void VSoundMsg::requestSoundToText(const QString& fileLink, const QString& fileName)
{
    qInfo().noquote() << kSoundTag << "requestSoundToText" << fileLink << fileName;
    if (fileLink.isEmpty()) {
        // Nothing to convert: the menu works again.
        m_busy = false;
        showVoiceMessage(kNotDownloaded);
        return;
    }
    const QString name = fileName.isEmpty() ? voiceFileName(fileLink) : fileName;
    // Set here as well, since this method is public and can be called without startConversion.
    m_busy = true;
    showTransformText(QString(), true);
    // Taken from the manager's clock, because the elapsed times logged later are differences from
    // that same clock.
    m_startMs = VSoundMsgManager::getInstance()->now();
    // Every value fully encoded: a name never adds or cuts query items.
    QUrl url(VGlobalConfig::getInstance()->getConfig(QStringLiteral("cmsServer"))
             + QStringLiteral("voiceTransform/voiceTransformTaskId"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("fileLink"), encodedValue(fileLink));
    query.addQueryItem(QStringLiteral("fileName"), encodedValue(name));
    query.addQueryItem(QStringLiteral("fileVersion"), QStringLiteral("1"));
    url.setQuery(query);
    VHttpComm::getInstance()
        ->post(url, QByteArray(), VHttpComm::Form)
        .then(
            this, [this, name](const QByteArray& body) { onTaskReply(name, body); },
            // Only a time-out is a network error; any other failure brings no JSON reply.
            [this](const KxPromiseError& error) {
                failConversion(error.code() == KxResultCode::Timeout ? kNetworkError : kServiceError);
            });
}

void VSoundMsg::onTaskReply(const QString& fileName, const QByteArray& body)
{
    const QJsonObject reply = QJsonDocument::fromJson(body).object();
    const int code = reply.value(QStringLiteral("code")).toInt(0);
    const QString taskId = reply.value(QStringLiteral("data")).toString();
    // A body that is not a JSON object yields an empty one, so code falls back to 0 and ends here
    // as well. So does a data field that is not a string, because toString() then returns an empty
    // text.
    if (code != 1 || taskId.isEmpty()) {
        failConversion(kServiceError);
        return;
    }
    // Must be set before addTask() receives this bubble, since results are matched to it by this
    // id.
    m_taskId = taskId;
    VSoundMsgManager* manager = VSoundMsgManager::getInstance();
    manager->addTask(this);
    qInfo().noquote() << kSoundTag << "getVoiceTransformTaskId" << fileName << m_taskId << code
                      << manager->now() - m_startMs;
}

void VSoundMsg::failConversion(const QString& text)
{
    if (m_loadingMovie)
        m_loadingMovie->stop();
    label_loding->hide();
    // The new height of 40 ends the bubble where the divider begins, which cuts off the line and
    // the text area below it.
    setFixedHeight(kLineTop);
    // Opens the menu again, so the user can retry after a failure.
    m_busy = false;
    showVoiceMessage(text);
}

// Switches between the spinner and the text, then fits the bubble to the content. It is called
// with an empty text when a request starts and with the result when it succeeds; failures do not
// pass through here.
void VSoundMsg::showTransformText(const QString& text, bool loading)
{
    if (loading) {
        textEdit_sound->clear();
        // Hidden because the spinner lies over the text area; it is shown again when loading ends.
        textEdit_sound->hide();
        label_loding->show();
        if (!m_loadingMovie) {
            m_loadingMovie = QSharedPointer<QMovie>::create(QStringLiteral(":/login_error.gif"));
            m_loadingMovie->setScaledSize(QSize(18, 18));
        }
        label_loding->setMovie(m_loadingMovie.data());
        m_loadingMovie->start();
    } else {
        if (m_loadingMovie)
            m_loadingMovie->stop();
        textEdit_sound->show();
        label_loding->hide();
    }
    textEdit_sound->setPlainText(text);
    QTextBlockFormat lines;
    lines.setLineHeight(kLineHeight, QTextBlockFormat::FixedHeight);
    QTextCursor cursor(textEdit_sound->document());
    // The line height is a block format, so all blocks are selected to give each paragraph of the
    // new text the same 18 pixels.
    cursor.select(QTextCursor::Document);
    cursor.mergeBlockFormat(lines);
    // The width and the line height must be set before the size is read, because wrapping and
    // height depend on them.
    textEdit_sound->document()->setTextWidth(textEdit_sound->width());
    const QMargins margins = textEdit_sound->contentsMargins();
    const int textHeight = qCeil(textEdit_sound->document()->size().height()) + margins.top() + margins.bottom();
    textEdit_sound->setFixedHeight(textHeight);
    // For a text height of 26 the bubble becomes 45 + 26 + 10 = 81 pixels high, the last 10 being
    // the space under the text.
    setFixedHeight(kTextTop + textHeight + 10);
}

void VSoundMsg::sltVoiceTransform(const QMap<QString, VoiceResult>& mapResult)
{
    // The map can hold results of other bubbles, so one without this task id is ignored and the
    // bubble goes on waiting.
    const auto found = mapResult.constFind(m_taskId);
    if (m_taskId.isEmpty() || found == mapResult.constEnd())
        return;
    const VoiceResult& result = found.value();
    const qint64 elapsed = VSoundMsgManager::getInstance()->now() - m_startMs;
    const auto finish = [this](const char* what, const VoiceResult& r, qint64 ms) {
        qInfo().noquote() << kSoundTag << what << r.taskId << r.status << r.message << ms;
        // After a final result the bubble stops listening, so later batches cannot change it or
        // report a failure twice. The failure branches call this before showing their message.
        disconnect(VSoundMsgManager::getInstance(), &VSoundMsgManager::sigVoiceTransform, this,
                   &VSoundMsg::sltVoiceTransform);
    };
    // Tested first, so a timeout wins whatever status comes with it.
    if (result.timeout) {
        finish("getVoiceContentBatch timeout and reset", result, elapsed);
        failConversion(kServiceTimeout);
    } else if (result.status == 3) {
        // m_busy stays true after a success, so the context menu does not open again for a
        // converted voice.
        showTransformText(result.message, false);
        finish("getVoiceContentBatch succeed", result, elapsed);
    } else if (result.status == 2 || result.status == 0) {
        // 2 and 0 both end in the service error and differ only in the log. Any other status
        // matches no branch, and the bubble keeps its spinner and its connection for a later
        // batch.
        finish(result.status == 2 ? "getVoiceContentBatch fail" : "getVoiceContentBatch none", result, elapsed);
        failConversion(kServiceError);
    }
}
