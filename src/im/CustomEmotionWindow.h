#pragma once

#include <QWidget>

// The emoji picker of a chat page (faces, pictures and kaomoji tabs). Until
// its tabs exist it is an empty panel that only carries its signals.
class CustomEmotionWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CustomEmotionWindow(QWidget* parent = nullptr);

    // Loads the custom emotions on the first call.
    void prepare();

signals:
    void sigEmotionIndex(int index);
    void sigFaceText(QString text);
    void sigCustomEmotion(QString path, bool check);
    void sigExit();

private:
    bool m_prepared = false;
};
