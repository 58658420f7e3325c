#pragma once

#include <QWidget>

// The room's red-envelope box.
class vBonusBox : public QWidget
{
    Q_OBJECT
public:
    explicit vBonusBox(QWidget* parent = nullptr);
    ~vBonusBox() override;

    // Back to no envelope: hidden until the next one.
    void resetBox();

    void setAnimationType(bool animated);
    bool animationType() const { return m_animated; }

private:
    bool m_animated = false;

signals:
    void sigOpenBonusBox(const QString& id);
};
