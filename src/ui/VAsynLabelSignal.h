#pragma once

#include <QObject>
#include <QPixmap>
#include <QString>

// The signal object of one key of VAsynLabelManager. A copy takes the key
// only: it is a new object without connections or parent.
class VAsynLabelSignal : public QObject
{
    Q_OBJECT
public:
    explicit VAsynLabelSignal(const QString& key = QString());
    VAsynLabelSignal(const VAsynLabelSignal& other);
    VAsynLabelSignal& operator=(const VAsynLabelSignal& other);

    QString key() const { return m_key; }

signals:
    void sigSetPixmap(const QPixmap& pixmap);

private:
    QString m_key;
};
