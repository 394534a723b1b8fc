#pragma once

#include "core/util/QtForward.h"
#include "registers/customers/ConsultasDoAtendimento.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "Ranking de Atendimentos": attendances per operator in the period
// `ini`..`fin` ("dd/MM/yyyy"; the empty mask means no bound).
class TF_RankingAtd final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_RankingAtd(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    QString ini, fin;
    void Button2Click();
    const QList<LinhaDoRanking> &Linhas() const { return m_linhas; }

    QTableWidget *DBGrid1 = nullptr;
    QPushButton *Button2 = nullptr, *Button1 = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;

private:
    shell::IContextoDoMenu &m_contexto;
    QList<LinhaDoRanking> m_linhas;
};

} // namespace vx::registers
