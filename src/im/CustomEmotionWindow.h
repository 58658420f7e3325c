#pragma once

#include <QButtonGroup>
#include <QLabel>
#include <QMetaType>
#include <QObjectCleanupHandler>
#include <QWidget>

class QFrame;
class QHBoxLayout;
class QMovie;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableWidget;
class QTableWidgetItem;

// The kind of an emoji-picker tab.
enum E_EmotionType
{
    E_EmotionSticker = 0,
    E_EmotionEmoji = 1,
    E_EmotionKaomoji = 2,
};
Q_DECLARE_METATYPE(E_EmotionType)

// The form of the emoji picker (374 x 271).
struct CustomEmotionWindowClass
{
    void setupUi(QWidget* window);

    QStackedWidget* stackedWidget = nullptr;
    QFrame* frame_view = nullptr;
    QHBoxLayout* horizontalLayout = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QHBoxLayout* layoutButtons = nullptr;
    QFrame* frameScroll = nullptr;
    QHBoxLayout* horizontalLayout_2 = nullptr;
    QPushButton* pushButtonLeft = nullptr;
    QPushButton* pushButtonRight = nullptr;
    QLabel* label = nullptr;
};

// The emoji picker of a chat page: a tab per sticker group, the emoji
// pictures and the kaomoji texts. It hides when the focus leaves it.
class CustomEmotionWindow : public QWidget
{
    Q_OBJECT
public:
    explicit CustomEmotionWindow(QWidget* parent = nullptr);

    // Builds the tabs on the first call; later calls do nothing.
    void initEmotions();
    QTableWidget* addTab(int cellWidth, int cellHeight, int cellCount, QString iconPath);

    CustomEmotionWindowClass& form() { return ui; }
    QButtonGroup& tabButtons() { return buttonGroup; }

signals:
    void sigFaceText(QString text);
    void sigEmotionIndex(int index);
    void sigCustomEmotion(QString path, bool check);
    void sigExit();

public slots:
    void sltFocusChanged(QWidget* old, QWidget* now);
    void sltButtonClicked(int id);
    void sltItemSelected(QTableWidgetItem* item);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void addStickerTab(int group, int count);
    void addEmojiTab();
    void addKaomojiTab();
    void updateArrows(int value);

    CustomEmotionWindowClass ui;
    QButtonGroup buttonGroup;
    QObjectCleanupHandler tabHolder;
    bool loaded = false;
};

// A sticker cell: its picture animates while the mouse is over it.
class MyEmotionItemWidget : public QLabel
{
    Q_OBJECT
public:
    MyEmotionItemWidget(QString path, QSize size, QWidget* parent = nullptr);

    QMovie* movie() const { return m_movie; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QMovie* m_movie = nullptr;
};
