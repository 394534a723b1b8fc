#include "sales/forms/FinalizacaoNaTela.h"

#include "sales/forms/TF_SepaMnt.h"
#include "sales/forms/TForm_Vendas.h"
#include "sales/orders/conclusion/MontagemDoPedido.h"
#include "sales/orders/entry/CreditoDoCliente.h"
#include "sales/orders/entry/SaldoDoPedido.h"
#include "sales/orders/printouts/AmbienteDeImpressao.h"
#include "sales/orders/printouts/ImpressaoDaPreVenda.h"
#include "sales/orders/printouts/SeparacaoERequisicao.h"
#include "sales/orders/recording/GravacaoDoPedido.h"

#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/DialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "registers/customers/TFPgto.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace pedidos;

namespace {

// The supervisor's release as the checks ask for it: the shared dialog in
// its mode 0, told it was opened by the order screen so that a "Cancela"
// and the authoriser come back here.
class DecisoesNaTela final : public DecisoesDaChecagem, public shell::ITelaDoPedidoDeVendas
{
public:
    DecisoesNaTela(shell::IContextoDoMenu &contexto, const PedidoEmDigitacao &pedido)
        : m_contexto(contexto), m_pedido(pedido)
    {
    }

    bool VenderSemSaldo(const QString &pergunta) override { return MensagemSimNao(pergunta) == 1; }

    LiberacaoDoDesconto Liberar(const QString &permitido, const QString &concedido) override
    {
        shell::PedidoDeLiberacao p;
        p.modo = 0;
        p.ChamadoPelo = shell::ChamadoPeloPedidoDeVendas;
        p.telaDoPedido = this;
        p.textoInformado = permitido;
        p.textoConcedido = concedido;
        m_cancelado = false;
        const shell::RespostaDaLiberacao r = m_contexto.Dialogos().LiberaDesconto(p);
        LiberacaoDoDesconto l;
        l.cancelado = m_cancelado;
        l.ok = r.ok;
        l.descmax = Currency::fromDouble(r.descmax);
        l.supervisor = r.autorizador;
        return l;
    }

    void RegistrarAutorizadorDoDesconto(const QString &usuario) override { autorizador = usuario; }
    void RegistrarRequisitante(const QString &) override {}
    void RecusarItem() override { m_cancelado = true; }
    int ItemAtual() const override { return m_pedido.vazio() ? 0 : m_pedido.itens().last().cditem_iv; }
    int EmpresaDoItemAtual() const override { return m_pedido.vazio() ? 0 : m_pedido.itens().last().empitem; }

    QString autorizador;

private:
    shell::IContextoDoMenu &m_contexto;
    const PedidoEmDigitacao &m_pedido;
    bool m_cancelado = false;
};

SessaoDaConclusao sessaoDoMenu(shell::IContextoDoMenu &c, const TForm_Vendas &tela)
{
    SessaoDaConclusao s;
    const TT_CONFIG &config = c.ConfigAtual();
    s.cdemp = c.EmpresaAtual().CDEMP();
    s.usuario = c.UsuarioAtual().CDUSU();
    s.administrador = c.Direitos().administrador();
    s.representante = c.Sessao().RepreSN;
    s.podeVenderBloqueados = tela.regrasDeCredito().venderABloqueados;
    s.descmaxDoUsuario = c.UsuarioAtual().DESCMAX();
    s.LMTDESC = config.LMTDESC();
    s.MAXVENDBALCAO = config.MAXVENDBALCAO();
    s.CODCONS = config.CODCONS();
    s.vendedorDoUsuario = c.UsuarioAtual().CDVEN();
    s.obsLongaPadrao = config.OBSLONGPAD();
    s.entregaPadrao = config.ENTREGAPADRAO();
    s.hostname = NomeDoComputador();
    s.ip = IpLocal();
    s.agora = c.Relogio().now();
    return s;
}

void focar(TForm_Vendas &t, const ResultadoDaChecagem &r)
{
    if (r.abrirNovaLinha)
        t.CancelarLinha();
    switch (r.foco) {
    case FocoDaChecagem::Desconto:
        t.DBEdit5->setFocus();
        break;
    case FocoDaChecagem::Cliente:
        t.DBEdit180->setFocus();
        break;
    case FocoDaChecagem::Itens:
        t.DBEdit1->setFocus();
        break;
    case FocoDaChecagem::CondicaoDePagamento:
        t.cbfpg->setFocus();
        break;
    case FocoDaChecagem::OrdemDeCompra:
        t.DBEdit3->setFocus();
        break;
    case FocoDaChecagem::Nenhum:
        break;
    }
}

// A sale on credit of a customer over his limit, when the payment type
// settles at once with instalments by the condition.
bool clienteBloqueado(Session &s, const TForm_Vendas &tela, const SituacaoDaTela &st, const SessaoDaConclusao &se,
                      const ClienteDoPedido &cliente, const PedidoEmDigitacao &pedido)
{
    QSqlQuery q = s.exec(u"SELECT QUITPG, DUP_POR_PARCCND FROM T_TPGTO WHERE CDTPG = ?"_s, {st.cdtpg});
    if (!q.next() || q.value(0).toString().trimmed() != u"S" || q.value(1).toString().trimmed() != u"P")
        return false;
    q.finish();
    const bool parcelas = s.scalar(u"SELECT COUNT(*) FROM t_fpgto2 WHERE cdfpgto = ?"_s, {st.cdfpg}).toInt() > 0;
    if (!parcelas || se.administrador || se.podeVenderBloqueados || st.orcamento)
        return false;
    return ExcedeLimiteDeCredito(s, pedido.cabecalho().cdcli_v, pedido.cabecalho().empcli, cliente.limite,
                                 cliente.avaliado, tela.regrasDeCredito());
}

impressos::Destinos destinosDaTela(shell::IContextoDoMenu &c)
{
    impressos::Destinos d;
    d.dialogo = [&c](const QStringList &linhas, const QString &titulo) { return c.Dialogos().Imprimir(linhas, titulo); };
    d.porta = &c.Dialogos().PortaDeImpressao();
    d.aviso = [](const QString &m) { MensagemOK(m); };
    d.pergunta = [](const QString &p) { return MensagemSimNao(p) == 1; };
    d.abrir = [](const QString &arquivo) { DialogService::current().openExternally(arquivo); };
    return d;
}

// The order just recorded goes to the terminal's order printer; a failed
// printout is told and the order stays recorded.
void imprimirPedido(Session &s, shell::IContextoDoMenu &c, qint64 nrven, int cdemp, const QString &impExpsn)
{
    const QString modo = shell::ImpressaoMatricial::ModoDeImpressao();
    try {
        if (modo == QLatin1String(shell::ImpressaoMatricial::Modo40Colunas))
            c.Dialogos().SegundaViaPed(int(nrven), cdemp);
        else
            impressos::imprimePedido(s, impressos::AmbienteDoMenu(c, modo), u"I"_s, nrven, 0, destinosDaTela(c));
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    if (impExpsn.trimmed() != u"P")
        return;
    try {
        impressos::imprimir_req(s, impressos::AmbienteDoMenu(c, modo), nrven, c.EmpresaAtual().CDEMP(), 0,
                                destinosDaTela(c));
    } catch (const Error &) {
        MensagemOK(u"Falha ao imprimir a separação!"_s);
    }
}

} // namespace

bool FinalizacaoNaTela::Finalizar(PedidoEmDigitacao &pedido, shell::IContextoDoMenu &contexto, QWidget *tela)
{
    auto *t = qobject_cast<TForm_Vendas *>(tela);
    if (!t)
        throw Error(u"A finalização do pedido só é feita na tela de pedidos."_s);
    try {
        return finalizar(*t, pedido, contexto);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
}

bool FinalizacaoNaTela::finalizar(TForm_Vendas &t, PedidoEmDigitacao &pedido, shell::IContextoDoMenu &contexto)
{
    Session &s = contexto.DM().GetConn();
    const SituacaoDaTela st = t.Situacao();
    const SessaoDaConclusao se = sessaoDoMenu(contexto, t);
    const ClienteDoPedido cliente =
        LerClienteDoPedido(s, pedido.cabecalho().cdcli_v, pedido.cabecalho().empcli, se.CODCONS);

    // The stock check runs where the checks would not stop before it:
    // rows asking more than is free are cut and the totals follow.
    const bool paraAntes = pedido.vazio() || !st.dataValida ||
                           (se.LMTDESC > Currency() && ParaMoeda(pedido.cabecalho().pdesc_v) > se.LMTDESC &&
                            !se.administrador);
    if (!paraAntes) {
        RegrasDaAnaliseDeSaldo regras;
        regras.representante = se.representante;
        regras.orcamento = st.orcamento;
        regras.requisicaoEntreLojas = contexto.Sessao().ReqVEndaSN;
        regras.vercd = contexto.EmpresaAtual().VERCD().trimmed() == u"S";
        const ResultadoDaAnaliseDeSaldo saldo = analizasaldo(s, pedido, regras);
        for (const CorteDeSaldo &c : saldo.cortes)
            MostraMensagem(c.mensagem);
        if (!saldo.passousaldo) {
            t.DbSepExit();
            t.GravarArquivosDeTrabalho();
        }
    }

    DecisoesNaTela decisoes(contexto, pedido);
    ResultadoDaChecagem r = ChecagemDoPedido::Checar(EntradaDaChecagemDoPedido(s, pedido, st, se, cliente), decisoes);
    if (!r.passou) {
        if (!r.mensagem.isEmpty())
            MensagemOK(r.mensagem);
        focar(t, r);
        return false;
    }
    if (r.UsuAutDesc.isEmpty() && !decisoes.autorizador.isEmpty())
        r.UsuAutDesc = decisoes.autorizador;

    PedidoParaGravar p = MontarPedidoParaGravar(s, pedido, st, se, cliente, r);
    const QStringList tomadas = CaixasJaTomadas(s, p.caixas);
    if (!tomadas.isEmpty()) {
        for (const QString &m : tomadas)
            MensagemOK(m);
        MensagemOK(u"Por favor refaça o pedido!"_s);
        return false;
    }
    t.bloqueado = clienteBloqueado(s, t, st, se, cliente, pedido);
    if (t.bloqueado) {
        MensagemOK(u"Cliente bloqueado para vendas a prazo."_s);
        t.cbfpg->setFocus();
        return false;
    }

    DadosDaConfirmacao dados =
        PrepararConfirmacao(p, cliente.conclusao, se.obsLongaPadrao, se.vendedorDoUsuario, cliente.vendedorExclusivo);
    dados.pedidoHabilitado = !st.orcamento;
    TF_SepaMnt dialogo(TF_SepaMnt::SenhaDoVendedor(s, &contexto.Tentativas()), &t);
    {
        const TT_CONFIG &cfg = contexto.ConfigAtual();
        TF_SepaMnt::RegrasDaEntrega regras;
        regras.hoje = contexto.Relogio().now().date();
        regras.prazoMinimo = int(cfg.PRZMINENT());
        regras.consumidor = p.cabecalho.cdcli_v <= 0 || p.cabecalho.cdcli_v == cfg.CODCONS();
        regras.negarEntregaAoConsumidor = cfg.NEGARENTREGARPARACLIENTEPADRAO().trimmed() == u"S";
        regras.senhaParaBuscar = cfg.SNHVEMBUSC().trimmed() == u"S";
        regras.nomeDoCliente = p.cabecalho.nomeDoCliente;
        dialogo.DefinirRegras(regras, [&contexto](const shell::PedidoDeLiberacao &l) {
            return contexto.Dialogos().LiberaDesconto(l).ok;
        });
    }
    dialogo.Preencher(dados);
    dialogo.exec();
    if (!dialogo.confirmou && !dialogo.proposta)
        return false;
    AplicarConfirmacao(dialogo.Dados(), cliente.conclusao, p);
    CarregarVendedor(s, p);
    ArquivosDoPedido arquivos(t.tela());

    if (dialogo.proposta) {
        GravarOrcamento(s, OrcamentoDoPedido(p), &arquivos);
        return true;
    }
    if (m_idDoPedido.isEmpty())
        m_idDoPedido = NovoIdDeVenda();
    p.idTerminal = m_idDoPedido;
    const PedidoGravado g = GravarPedido(s, p, &arquivos, contexto.Relogio());
    m_idDoPedido.clear();
    QString impExpsn;
    if (const auto fpg = registers::CarregarFormaPagamento(s, st.cdfpg))
        impExpsn = fpg->getimpExpsn();
    imprimirPedido(s, contexto, g.nrven, se.cdemp, impExpsn);
    return true;
}

} // namespace vx::sales
