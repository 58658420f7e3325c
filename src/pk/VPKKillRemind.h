#pragma once

#include <QWidget>

// The strip that counts down to the kill moment of a PK.
class VPKKillRemind : public QWidget
{
    Q_OBJECT
public:
    explicit VPKKillRemind(QWidget* parent = nullptr);

    bool isShowing() const;

public slots:
    void sltPkkillRemindShow(bool isShow);

private:
    bool m_showing = false;
};
