#pragma once

#include "core/shell/DialogosDoMenu.h"
#include "app/forms/ImpressaoPelosDispositivos.h"
#include "app/forms/ServidorDeBanco.h"
#include "core/util/QtForward.h"

#include <QPointer>

#include <functional>
#include <memory>

namespace vx::shell {
class IContextoDoMenu;
class RegistroDeTelas;
}

namespace vx::app::forms {

class TConsulta;

// The shared dialogs as the main form offers them to every screen. The
// text printer's ports are the receipt-printer layer's (another may be
// given, DefinirPorta), and the 40-column mode prints through the receipt
// printer the main form gives (DefinirImpressoraDeCupom).
class TDialogosDoMenu final : public shell::IDialogosDoMenu
{
public:
    TDialogosDoMenu(shell::IContextoDoMenu &contexto, QWidget *janela);
    ~TDialogosDoMenu() override;

    void DefinirPorta(shell::IPortaDeImpressao *porta) { m_porta = porta ? porta : &m_portaPadrao; }
    shell::IPortaDeImpressao &PortaDeImpressao() override { return *m_porta; }
    void DefinirImpressoraDeCupom(shell::IImpressoraDeCupom *cupom) { m_cupom = cupom; }

    shell::ResultadoDaConsulta Consultar(const shell::PedidoDeConsulta &pedido) override;
    bool Imprimir(const QStringList &conteudo, const QString &caption = {}) override;
    shell::RespostaDaLiberacao LiberaDesconto(const shell::PedidoDeLiberacao &pedido) override;
    QWidget *Visualizar(const report::Document &documento, const QString &caption = {},
                        shell::ZoomDaVisualizacao zoom = shell::ZoomDaVisualizacao::Padrao) override;
    void MostrarGrafico(const shell::GraficoDemonstrativo &grafico) override;
    void EditarObservacaoDoPedido(int pedido, int empPed, const QString &observacao, bool podeAlterar) override;
    void ExportarDados(const QAbstractItemModel &dados, const QList<int> &colunas) override;
    void ParaExcel(const QTableView &grade) override;
    // The order's reprint in the terminal's print mode, through the order printouts.
    void SegundaViaPed(int pedido, int cdemp) override;
    void SegundaViaTroca(const QString &pedido, const QString &empresa) override;
    void ImprimirPedidoGrafico(int pedido, int cdemp, ImpressoGrafico impresso) override;
    // The sender-account dialog lives with the main form, which hands it over.
    using Autenticacao = std::function<bool(int tag, QString &login, QString &senha)>;
    void DefinirAutenticacao(Autenticacao a) { m_autenticacao = std::move(a); }
    bool AutenticarEnvio(int tag, QString &login, QString &senha) override;
    // The salesperson confirmation lives with the main form too.
    using ConfirmacaoDoVendedor = std::function<std::optional<shell::VendedorConfirmado>()>;
    void DefinirConfirmacaoDoVendedor(ConfirmacaoDoVendedor c) { m_confirmacaoDoVendedor = std::move(c); }
    std::optional<shell::VendedorConfirmado> ConfirmarVendedor() override;

    // The start-up chooser of the database server over these servers.
    void EscolherServidor(const QList<LinhaDeServidor> &servidores);

    // The one lookup of the program, made on first use.
    TConsulta &Consulta();

private:
    // The window in front (a modal screen first), else the main form.
    QWidget *janelaQuePede() const;

    shell::IContextoDoMenu &m_contexto;
    QWidget *m_janela;
    // A window of the main form: the form frees its windows while it still
    // stands, so the lookup may be gone before this service is.
    QPointer<TConsulta> m_consulta;
    TPortaDosDispositivos m_portaPadrao;
    shell::IPortaDeImpressao *m_porta = &m_portaPadrao;
    shell::IImpressoraDeCupom *m_cupom = nullptr;
    Autenticacao m_autenticacao;
    ConfirmacaoDoVendedor m_confirmacaoDoVendedor;
};

// The screens of this folder the menu opens: the printers register, and
// the supervisor release for screens that open it by its class name.
void setupAppFormsScreens(shell::RegistroDeTelas &registry);

} // namespace vx::app::forms
