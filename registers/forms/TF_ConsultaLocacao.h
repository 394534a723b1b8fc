/*
 * Lets the user look up rental contracts and rentable properties in one widget and settle a
 * contract in a panel of its own. The rows of both kinds are held as members beside the table
 * widgets, and the settlement has its own state: the panel object, a contract and a cash box. The
 * controls and the actions on them are public; reading the filter, loading the lists and closing
 * the panel stay private.
 */
#pragma once

#include "core/util/QtForward.h"
#include "registers/rentals/ConsultaDeContratos.h"
#include "registers/rentals/QuitacaoDaLocacao.h"

#include <QWidget>

#include <memory>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::registers {

// "CONSULTA DE CONTRATOS DE LOCAÇÃO": the contracts with their totals, their
// settlement at the user's register, cancellation and document; and the
// rentable properties, each of which can be rented from here.
class TF_ConsultaLocacao final : public QWidget
{
    Q_OBJECT
public:
    explicit TF_ConsultaLocacao(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);
    ~TF_ConsultaLocacao() override;

    void btnConsultarClick();
    void btnCancelarClick();
    void btnContratoClick();
    void IniciaQuitacao();
    void edtValorEnter();
    void SairDoPainel();
    void Button1Click();
    void BitBtn1Click();

    // Every control pointer starts as null, so none may be used before the widget has been built.
    QTabWidget *pgc = nullptr;
    QLineEdit *cbempresa = nullptr, *edtini = nullptr, *edtfin = nullptr, *edtLocatario = nullptr,
              *edtLocador = nullptr, *edtAtendente = nullptr, *edtFiador = nullptr, *edtPropriedade = nullptr,
              *edtContrato = nullptr;
    QComboBox *cbtipoconsulta = nullptr, *cbTipo = nullptr, *cbModelo = nullptr, *cbST = nullptr, *cbcidade = nullptr,
              *cbBairro = nullptr;
    QPushButton *btnConsultar = nullptr, *btnQuitar = nullptr, *btnCancelar = nullptr, *btnContrato = nullptr,
                *btnSair = nullptr, *Button1 = nullptr, *BitBtn1 = nullptr, *BitBtn2 = nullptr;
    QTableWidget *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QLabel *stLocacoes = nullptr, *stTotalAtivas = nullptr, *stTotalFinalizadas = nullptr,
           *stTotalCanceladas = nullptr, *stTotal = nullptr, *lbObs = nullptr;
    // The settlement panel.
    QGroupBox *pnlPagto = nullptr;
    QLabel *lbRecebido = nullptr, *pnlValorDoTroco = nullptr;
    QComboBox *cmbModalidade = nullptr;
    QListWidget *scbPgComanda = nullptr;
    QLineEdit *edtValor = nullptr;

protected:
    void showEvent(QShowEvent *evento) override;
    // Sees the events of objects that had this widget installed as their filter; returning true
    // keeps an event from its target.
    bool eventFilter(QObject *objeto, QEvent *evento) override;

private:
    const rentals::LinhaDeContrato *linhaAtual() const;
    rentals::FiltroDeContratos filtro() const;
    void carregarLocais(QComboBox *lista, bool bairros);
    void fecharPainel();
    void escolherModalidade();

    // Held by reference, so the context has to outlive this widget.
    shell::IContextoDoMenu &m_contexto;
    QList<rentals::LinhaDeContrato> m_linhas;
    QList<rentals::LinhaDePropriedade> m_propriedades;
    // The settlement in progress: held to the contract it opened for.
    std::unique_ptr<rentals::PainelDeQuitacao> m_painel;
    // A copy, not a pointer into m_linhas, so refilling that list leaves the panel's contract as
    // it was.
    rentals::LinhaDeContrato m_contratoDoPainel;
    rentals::CaixaDaQuitacao m_caixa;
    bool m_mostrado = false;
};

} // namespace vx::registers
