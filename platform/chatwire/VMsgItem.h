#pragma once

#include <QJsonObject>
#include <QObject>

// One element of an IM message. The kind numbers are the IM service's
// element types; subclasses are told apart with qobject_cast.
class VMsgItem : public QObject
{
    Q_OBJECT

public:
    enum ElemType
    {
        ElemText = 0,
        ElemImage = 1,
        ElemSound = 2,
        ElemCustom = 3,
        ElemGroupTips = 5,
        ElemFace = 6,
        ElemGroupReport = 8,
    };

    // Download state of picture and sound elements.
    enum FileState
    {
        FileNone = 0,
        FileDownloading = 1,
        FileReady = 2,
        FileFailed = 3,
    };

    explicit VMsgItem(int type, QObject* parent = nullptr);

    int getType() const;

    // The element object of "message_elem_array". An element of a kind we
    // do not know gives back the object it was read from.
    virtual QJsonObject toJson() const;

    // Keys of an element of unknown kind, carried unchanged.
    void setRawJson(const QJsonObject& raw);

    // Emits sigItemUpdated.
    void notifyUpdated();

signals:
    // The element changed (a picture or sound file arrived).
    void sigItemUpdated();

private:
    int m_type = 0;
    QJsonObject m_raw;
};
