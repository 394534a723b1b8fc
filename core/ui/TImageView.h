#pragma once

#include "core/util/QtForward.h"

#include <QDialog>
#include <QPixmap>

namespace vx {

// "Imagem preview": a picture from a file or one the caller holds, centred
// on the screen; any key closes it.
class TImageView : public QDialog
{
    Q_OBJECT

public:
    explicit TImageView(QWidget *dono = nullptr);

    // A file that cannot be read raises vx::Error before the dialog shows.
    int execute(const QString &arquivo);
    // A picture of height 0 leaves the dialog at its first size, empty.
    int execute(const QPixmap &imagem);

    QLabel *Image1 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
};

} // namespace vx
