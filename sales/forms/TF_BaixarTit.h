#pragma once

#include "core/entities/TT_CXABE.h"
#include "core/entities/TT_REC.h"
#include "core/util/QtForward.h"
#include "sales/counter/TitulosParaBaixar.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// The title chosen at the register and what the cashier takes for it. The
// title is as stored (its VALTIT untouched); `valor` is the grid's amount,
// the amount due today unless the cashier typed another.
struct TituloEscolhido
{
    TT_REC T_REC;
    Currency valor;
    bool escolhido() const { return T_REC.AUTOCOD() > 0; }
};

// "Baixar títulos no caixa": finds the open receivable titles that a
// customer pays at the register and returns the one chosen.
class TF_BaixarTit final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_BaixarTit(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);

    TituloEscolhido execute(const TT_CXABE &vT_CXABE);
    // What execute sets up, without the modal loop.
    void preparar(const TT_CXABE &vT_CXABE);
    const TituloEscolhido &resultado() const { return m_resultado; }

    QLineEdit *edtCliente;
    QPushButton *btnPesqCli;
    QLabel *stDecli;
    QLineEdit *edtNossonumero;
    QLineEdit *edtTitulo;
    QLineEdit *edtParcela;
    QLineEdit *ini;
    QLineEdit *fin;
    QLineEdit *edtCodigodeBarras;
    QPushButton *btnConsultar;
    QTableWidget *DBGrid1;
    QPushButton *btnConfirmar;
    QPushButton *btnCancelar;

    void btnConsultarClick();
    void btnConfirmarClick();
    void btnPesqCliClick();
    void edtClienteExit();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void montarTela();

    shell::IContextoDoMenu &m_contexto;
    TT_CXABE m_caixa;
    TituloEscolhido m_resultado;
    QList<TituloParaBaixar> m_titulos;
};

} // namespace vx::sales
