#pragma once

#include <QObject>
#include <QString>

class VInstanceOwner;

// The global toast of the group windows (a shell: it logs the text).
class VToast : public QObject
{
    Q_OBJECT
    friend class VInstanceOwner;

public:
    static VToast* getInstance();

    // Shows text for msec milliseconds.
    void showToast(const QString& text, int msec);

private:
    VToast();
    ~VToast() override;
};
