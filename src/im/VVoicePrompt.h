#pragma once

#include <QWidget>

class QLabel;
class QPushButton;
class QRadioButton;

// The question before a voice plays ("播放语音"): playing closes the
// microphone; "不再提示" keeps it from asking this user again.
class VVoicePrompt : public QWidget
{
    Q_OBJECT

public:
    explicit VVoicePrompt(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QRadioButton* noPromptButton() const { return radioButton_xuanzhong; }
    QPushButton* okButton() const { return pushButton_ok; }

signals:
    void sigPlay();

protected slots:
    void sltSure();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildForm();

    QWidget* widget_bg = nullptr;
    QLabel* label_prompt = nullptr;
    QRadioButton* radioButton_xuanzhong = nullptr;
    QPushButton* pushButton_close = nullptr;
    QPushButton* pushButton_ok = nullptr;
    QPushButton* pushButton_cancle = nullptr;
};
