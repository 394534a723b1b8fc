#pragma once

#include "core/util/QtForward.h"
#include "core/util/VendrixForward.h"
#include "sales/orders/entry/InformacoesDoCliente.h"

#include <QDialog>

#include <functional>
#include <optional>

namespace vx::shell {
class IContextoDoMenu;
}

namespace vx::sales {

// "Informações Gerais": everything about one customer of one company — the
// register (partly editable), the orders with their invoice and load, the
// titles with interest and fine, the cheques and the balance account. From
// the orders the user sees an order's items, delivery address and partial
// payments, reprints it, prints the list, and — opened from the order
// screen (tag 1) — chooses one to import.
//
// Callers through the screen registry set the properties "cdcli" and
// "cdemp" (and "importar" for the tag) and call exec(); afterwards "imp"
// says an order was chosen, "nrvenImportado" and "empvenImportado" which.
class TF_Info_cli final : public QDialog
{
    Q_OBJECT
public:
    explicit TF_Info_cli(shell::IContextoDoMenu &contexto, QWidget *parent = nullptr);
    ~TF_Info_cli() override;

    // Loads the customer; shows the dialog modally only when it exists.
    bool execute(const QString &cliente, const QString &empresa);
    int exec() override;

    QString Cliente, empcli;
    QString OrdemConsulta;
    bool imp = false;
    // The order chosen with "Importar" (imp set).
    std::optional<pedidos::PedidoDoCliente> PedidoImportado() const;

    // The lists (the "OK" button, and the other pages when chosen).
    void CarregarPedidos();
    void CarregarTitulosChequesESaldos();
    const QList<pedidos::PedidoDoCliente> &Pedidos() const { return m_pedidos; }
    const QList<pedidos::TituloDoCliente> &Titulos() const { return m_titulos; }

    void BitBtnSalvarClick();
    void ItensClick();
    void EnderecoClick();
    void PagamentosClick();
    void ReimpressaoClick();
    void ImprimirClick();
    void ImportarClick();
    // The orders report of the list shown ("Consulta Gerais de Pedidos").
    std::unique_ptr<report::Report> RelatorioDosPedidos() const;

    QTabWidget *PageControl1;
    // "Dados Cadastrais".
    QLineEdit *DBEdit2, *DBEdit3, *DBEdit4, *DBEdit5, *DBEdit6, *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit10, *DBEdit11,
        *DBEdit12, *DBEdit13, *DBEdit14, *DBEdit15, *DBEdit16, *DBEdit17, *DBEdit18, *DBEdit19, *DBEdit20;
    QPushButton *BitBtnSalvar;
    // "Pedidos".
    QLineEdit *pedini, *pedfim, *nrped;
    QPushButton *btOk;
    QTableWidget *DBGrid1;
    QLabel *lbNota, *lbTipoNf, *lbCarga, *lbSaida, *lbConferente, *lbMotorista, *ImgNota;
    QPushButton *btItens, *btImportar, *btReimpressao, *btImprimir, *btEndereco, *btPagamentos;
    QCheckBox *cbOS;
    // "Títulos", "Cheques", "Saldos".
    QTableWidget *DBGrid2, *DBGrid3, *DBGrid4;
    QLabel *lbAVencer, *lbVencidos, *lbQuitados, *lbJurMul, *lbTotal;
    QLabel *lbDebitos, *lbCreditos, *lbSaldo, *lbBloqueado;
    QPushButton *btFechar;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void showEvent(QShowEvent *e) override;
    void done(int r) override;

private:
    void montarCadastro(QWidget *pagina);
    void montarPedidos(QWidget *pagina);
    void montarTitulos(QWidget *pagina);
    void montarCheques(QWidget *pagina);
    void montarSaldos(QWidget *pagina);
    bool carregarCliente();
    void mostrarCadastro();
    pedidos::CadastroDoCliente cadastroDaTela() const;
    // Stores the register page as shown; a refusal is told and false returned.
    bool salvarCadastro();
    void preencherPedidos();
    void linhaMudou();
    void paginaMudou(int pagina);
    void sairDaDataInicial();
    const pedidos::PedidoDoCliente *pedidoAtual() const;
    // The action on the order under the cursor, its error shown.
    void comPedido(const std::function<void(const pedidos::PedidoDoCliente &)> &acao);
    int cdcli() const;
    int cdemp() const;

    shell::IContextoDoMenu &m_contexto;
    std::optional<pedidos::CadastroDoCliente> m_cadastro;
    QList<pedidos::PedidoDoCliente> m_pedidos;
    QList<pedidos::TituloDoCliente> m_titulos;
    QList<pedidos::ChequeDoCliente> m_cheques;
    QList<pedidos::LancamentoDoCliente> m_saldos;
    std::optional<pedidos::PedidoDoCliente> m_importado;
    bool m_carregado = false;
    bool m_perguntando = false;
};

} // namespace vx::sales
