#pragma once

#include "core/util/QtForward.h"

#include <QDialog>

namespace vx {
class Session;
}

namespace vx::sales {

// "Avaliação do Atendimento": after a sale the customer rates the service
// from 1 to 5 (keys 1 to 5 or the pictures); "Confirmar" stores the rating in
// the sale's AvalAtd and thanks, a second press closes.
class TF_AvalAtend : public QDialog
{
    Q_OBJECT
public:
    TF_AvalAtend(Session &session, QWidget *parent = nullptr);

    int nrven = 0, empven = 0, cdven = 0;
    int vtd = 0;

    void FormShow();
    void Escolher(int nota);
    void SpeedButton1Click();

    QLabel *lbconsultor = nullptr, *lbvenda = nullptr;
    QRadioButton *notas[5] = {};
    QPushButton *SpeedButton1 = nullptr;
    QWidget *Panel2 = nullptr;

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    Session &m_session;
};

} // namespace vx::sales
