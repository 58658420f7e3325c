#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// The cover of a seat nobody occupies: waiting for a link, or an empty sofa.
class vMultiMicWaitingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiMicWaitingWidget(QWidget* parent = nullptr);

    // 0 waiting, 1 empty sofa (both show the cover); any other mode closes it.
    void setState(int mode);

    QString iconPath() const { return m_iconPath; }
    bool textShown() const;

private:
    QFrame* m_frame = nullptr;
    QLabel* m_labelIcon = nullptr;
    QLabel* m_labelText = nullptr;
    QString m_iconPath;
};
