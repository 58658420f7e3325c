#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class VChangeRemark;
}

// The friend's remark name: at most ten characters, checked for sensitive
// words, saved on the server and announced to the program; refused text or
// a failed save keep the dialog open.
class VChangeRemark : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kSourceType = 3005;

    VChangeRemark(const QString& friendId, const QString& currentRemark, QWidget* parent = nullptr);
    ~VChangeRemark() override;

    const Ui::VChangeRemark& form() const { return *ui; }
    QString friendId() const { return m_friendId; }

signals:
    void sigToCloseWidget();
    void sigCheckSensitiveWordSuccee(QString strText);

public slots:
    void sltCheckSensitiveWordSuccee(QString strText);

private:
    void saveRemark();

    std::unique_ptr<Ui::VChangeRemark> ui;
    QString m_friendId;
};
