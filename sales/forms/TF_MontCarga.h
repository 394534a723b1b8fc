#pragma once

#include "core/util/QtForward.h"
#include "sales/forms/ComunsDaExpedicao.h"
#include "sales/orders/expedition/CargasDeEntrega.h"
#include "sales/orders/expedition/EquipeDaExpedicao.h"

#include <QDialog>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Montagem de Carga": the orders waiting for delivery, coloured by their
// deadline; Enter puts an order in the load or takes it out while the
// header keeps the load's count, weight and value against the vehicle's
// capacity; "Concluir" hands the load to "Confirmar Carga".
class TF_MontCarga final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_MontCarga(shell::IContextoDoMenu &contexto, QWidget *dono = nullptr);

    void Novo();            // opening and "Novo"
    void Consultar();       // "OK" and choosing a company
    void AlternarAtual();   // Enter in the grid
    void Concluir();        // "Concluir"
    void RemarcarPrazo();   // "Remarcar Prazo"
    void MotivoRetorno();   // "Motivo Retorno"
    void EnderecoEntrega(); // "Endereço entrega"
    void Imprimir();        // "Imprimir"
    void PesquisarPedido(); // F2
    void PesquisarCliente(); // F3
    void AlternarFiltroDaCarga(); // F4
    void DesligarFiltro();  // Esc

    const expedicao::MontagemDaCarga &montagem() const { return m_montagem; }
    // The urgency each grid row is drawn with.
    expedicao::Urgencia UrgenciaDaLinha(int linha) const;

    QComboBox *cbVeiculo, *cbMotorista, *cbEmpresa, *cbZona, *cbRota, *cbTipo;
    QLineEdit *edQtde, *edPeso, *edTotal, *edCapac, *edSaldo, *edObs, *edDe, *edAte;
    QTableWidget *grade;
    QLabel *lbDica;
    QPushButton *btOK, *btFechar, *btNovo, *btConcluir, *btItens, *btEndereco, *btPrazo, *btMotivo, *btImprimir, *btRef;
    PerguntaDeTexto pergunta;

    // How a grid row is painted: a deadline of today selected is navy with
    // white text, a passed one selected has white text.
    CoresDaLinha CoresDoPedido(int linha, bool selecionada) const;

protected:
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    void showEvent(QShowEvent *evento) override;
    void resizeEvent(QResizeEvent *evento) override;

private:
    void mostrarGrade();
    void pintarLinha(int linha);
    void atualizarCabecalho();
    int pedidoAtual() const;
    void aplicarFiltro();
    Currency capacidade() const;

    shell::IContextoDoMenu &m_contexto;
    expedicao::MontagemDaCarga m_montagem;
    QList<expedicao::Veiculo> m_frota;
    bool m_filtrando = true;
    bool m_somenteNaCarga = false;
    qint64 m_filtroPedido = 0;
};

// "Confirmar Carga": the exit data and the checker, confirmed by the
// checker's own password; stores the load and its orders at once.
class TF_FinalCarga final : public QDialog
{
    Q_OBJECT
public:
    TF_FinalCarga(shell::IContextoDoMenu &contexto, expedicao::CargaParaGravar carga, QWidget *dono = nullptr);

    void Confirmar(); // "Confirmar"
    int romaneio() const { return m_romaneio; }

    QLineEdit *edKm, *edAjudantes, *edData, *edHora, *edSenha;
    QComboBox *cbConferente;
    QLabel *lbInfo;
    QPushButton *btConfirmar, *btCancelar;

private:
    shell::IContextoDoMenu &m_contexto;
    expedicao::CargaParaGravar m_carga;
    int m_romaneio = 0;
};

} // namespace vx::sales
