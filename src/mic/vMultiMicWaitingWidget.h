#pragma once

#include <QWidget>

class QLabel;

// The cover of an empty multi-anchor seat: waiting for a link, or an empty sofa.
class vMultiMicWaitingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit vMultiMicWaitingWidget(QWidget* parent);

    // 0 waiting, 1 empty sofa (both show the cover); any other value closes it.
    void setState(int state);

    QString iconPath() const { return m_iconPath; }
    bool textShown() const;

private:
    QLabel* m_labelIcon = nullptr;
    QLabel* m_labelText = nullptr;
    QString m_iconPath;
};
