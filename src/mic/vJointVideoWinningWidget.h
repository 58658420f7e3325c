#pragma once

#include <QDialog>
#include <QString>

class QFrame;
class QHBoxLayout;
class QLabel;
class QPushButton;

// The prize popup of an opened treasure box: the award's picture and name.
// Frameless and translucent; deletes itself when closed.
class vJointVideoWinningWidget : public QDialog
{
    Q_OBJECT
public:
    explicit vJointVideoWinningWidget(QWidget* parent = nullptr);
    ~vJointVideoWinningWidget() override;

    // Shows the name (elided to 144 px) and fetches the picture.
    void setAward(const QString& awardId, const QString& awardName);
    QString awardId() const { return m_awardId; }
    QString awardName() const { return m_awardName; }

    // The form's parts, by their object names.
    QFrame* frame() const { return m_frame; }
    QLabel* labelGiftImg() const { return m_labelGiftImg; }
    QLabel* labelGiftName() const { return m_labelGiftName; }
    QPushButton* pushButtonKnown() const { return m_pushButtonKnown; }

private:
    void buildForm();
    // The award picture below the image server; none for an unusable id.
    void loadAwardImage();

    QHBoxLayout* m_horizontalLayout = nullptr;
    QFrame* m_frame = nullptr;
    QLabel* m_labelGreeting = nullptr;
    QFrame* m_frameImageBorder = nullptr;
    QLabel* m_labelGiftImg = nullptr;
    QLabel* m_labelGiftName = nullptr;
    QPushButton* m_pushButtonKnown = nullptr;
    QString m_awardId;
    QString m_awardName;
};
