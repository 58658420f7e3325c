#pragma once

#include <QDialog>

// The result panel shown over the room when a PK ends.
class VPKKillResult : public QDialog
{
    Q_OBJECT
public:
    explicit VPKKillResult(QWidget* parent = nullptr);

    void closeResult();
};
