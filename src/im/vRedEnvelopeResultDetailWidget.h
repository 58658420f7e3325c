#pragma once

#include "stBroRedEnvelopeResult.h"

#include <QDialog>

struct KxServerResponse;
class QFrame;
class QLabel;
class QPushButton;
class QScrollArea;
class VImageLabel;

// The story of one brothers-group red envelope: sender, greeting, worth,
// what is left or how fast it went, and a row per grab.
class vRedEnvelopeResultDetailWidget : public QDialog
{
    Q_OBJECT
public:
    explicit vRedEnvelopeResultDetailWidget(QWidget* parent = nullptr);

    // Asks for the envelope and fills the dialog from the reply; once.
    void requestInfo(const QString& redEnvelopeId);

    stBroRedEnvelopeResult result() const { return m_result; }

private:
    void buildForm();
    void initWindow();
    void readInfo(const KxServerResponse& reply);
    void updateView();
    void updateTitle();
    void updateRemainText();
    void addDetailItems();

    stBroRedEnvelopeResult m_result;

    QFrame* frame = nullptr;
    QFrame* frame_bg = nullptr;
    QLabel* label_sendPorotraitBorder = nullptr;
    VImageLabel* label_sendPorotrait = nullptr;
    QLabel* label_title = nullptr;
    QLabel* label_greeting = nullptr;
    QFrame* frame_beans = nullptr;
    QLabel* label_beans = nullptr;
    QLabel* label_beansUnit = nullptr;
    QLabel* label_exchangeValue = nullptr;
    QLabel* label_remain = nullptr;
    QScrollArea* scrollArea = nullptr;
    QWidget* scrollAreaWidgetContents = nullptr;
    QFrame* frame_container = nullptr;
    QPushButton* pushButton_close = nullptr;
};
