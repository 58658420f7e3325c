#pragma once

#include "VSoundMsgManager.h"
#include "VVoicePrompt.h"

#include <QMap>
#include <QMenu>
#include <QPointer>
#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

class QFrame;
class QLabel;
class QMovie;
class QTextEdit;
class VImMsg;
class VMsgItem;
class VSoundItem;

// The voice bubble of a chat row: the length in seconds, playback through
// the IM layer (after the microphone question unless the user turned it
// off) with its animation, and "转文字" in the context menu, which turns the
// voice into text through the CMS service and shows it in the bubble.
class VSoundMsg : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 168;
    static constexpr int kHeight = 48;
    static constexpr int kLineTop = 40;
    static constexpr int kTextTop = 45;

    explicit VSoundMsg(QWidget* parent = nullptr);
    ~VSoundMsg() override;

    void setVoice(QSharedPointer<VImMsg> msg, VMsgItem* element);
    void requestSoundToText(const QString& fileLink, const QString& fileName);
    void showTransformText(const QString& text, bool loading);

    QString taskId() const { return m_taskId; }
    qint64 requestStartMs() const { return m_startMs; }
    bool isBusy() const { return m_busy; }
    QString lengthText() const;
    // ---- for tests ----
    QMenu& menu() { return m_menu; }
    VVoicePrompt& prompt() { return m_prompt; }
    const QTimer& playTimer() const { return m_playTimer; }
    QString shownText() const;
    bool isLoading() const;
    bool isPlaying() const;

public slots:
    void sltVoiceTransform(const QMap<QString, VoiceResult>& mapResult);
    void sltPlay();
    void sltEndPlay();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void buildForm();
    void startConversion();
    void onTaskReply(const QString& fileName, const QByteArray& body);
    void failConversion(const QString& text);
    VSoundItem* voice() const;
    // False (with the message shown) unless the voice file is there.
    bool voiceReady() const;

    QWidget* widget_bg = nullptr;
    QLabel* label_guangchang = nullptr;
    QLabel* label_time = nullptr;
    QFrame* line_sound = nullptr;
    QTextEdit* textEdit_sound = nullptr;
    QLabel* label_loding = nullptr;
    QMenu m_menu;
    QSharedPointer<VImMsg> m_msg;
    QPointer<VMsgItem> m_element;
    bool m_busy = false;
    QString m_taskId;
    qint64 m_startMs = -1;
    VVoicePrompt m_prompt;
    QSharedPointer<QMovie> m_loadingMovie;
    QSharedPointer<QMovie> m_playingMovie;
    QTimer m_playTimer;
};
