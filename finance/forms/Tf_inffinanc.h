#pragma once

#include "core/util/QtForward.h"
#include "finance/receivables/AnaliseFinanceira.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::finance::forms {

// "Informações Financeiras": what lies behind one figure of a day of the
// cash flow. A user with the mode's right (or an administrator) sees the
// total and may type another date in "VENCIMENTO"; each date typed is
// written at once and marks `alterou`, so the caller recomputes.
class Tf_inffinanc final : public QDialog
{
    Q_OBJECT
public:
    explicit Tf_inffinanc(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    QTableWidget *DBGrid1;
    QLabel *lbTotal, *lbValor;

    // Loads the rows of the mode for the day and prepares the window; the
    // caller shows it (exec).
    void Preparar(const QDate &dia, ModoDoDetalhe modo);
    bool alterou() const { return m_alterou; }
    bool podeAlterar() const { return m_podeAlterar; }

private:
    void dataDigitada(int linha, int coluna);

    shell::IContextoDoMenu &m_contexto;
    QList<LinhaDoDetalhe> m_linhas;
    ModoDoDetalhe m_modo = ModoDoDetalhe::RVencer;
    bool m_alterou = false;
    bool m_podeAlterar = false;
    bool m_preenchendo = false;
};

} // namespace vx::finance::forms
