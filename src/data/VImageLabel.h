#pragma once

#include <QLabel>
#include <QString>

// A label showing a server picture as a disc of the label's width: the
// cached file at once, otherwise after its download. Only the latest call
// may set the picture, so a reused label never ends on an older avatar.
class VImageLabel : public QLabel
{
    Q_OBJECT
public:
    explicit VImageLabel(QWidget* parent = nullptr);
    ~VImageLabel() override;

    // name is the cache key of the picture (owners pass the user id); a
    // file that is no picture leaves the label without one.
    void setImageUrl(const QString& url, const QString& name);

private:
    void showCircle(const QString& path);

    quint64 m_call = 0;
};
