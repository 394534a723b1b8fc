#include "sales/forms/FinalizacaoNaTela.h"

#include "sales/cash/ListasDasVendas.h"

#include "core/util/Celulas.h"
#include "sales/forms/DialogosDaComanda.h"
#include "sales/forms/TF_SepaMnt.h"
#include "sales/forms/TForm_Vendas.h"
#include "sales/orders/conclusion/EmailDaProposta.h"
#include "sales/orders/conclusion/MontagemDoPedido.h"
#include "sales/orders/entry/CreditoDoCliente.h"
#include "sales/orders/entry/SaldoDoPedido.h"
#include "sales/orders/printouts/AmbienteDeImpressao.h"
#include "sales/orders/printouts/ImpressaoDaPreVenda.h"
#include "sales/orders/printouts/ImpressaoDoOrcamento.h"
#include "sales/orders/printouts/OrcamentoDeRepresentante.h"
#include "sales/orders/printouts/SeparacaoERequisicao.h"
#include "sales/orders/recording/GravacaoDoPedido.h"

#include "core/db/Session.h"
#include "core/dm/GravacaoDaVenda.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CONFIG.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_ORC.h"
#include "core/entities/TT_VendasTMP.h"
#include "core/entities/TT_USERS.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/Numbers.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"
#include "sales/orders/printouts/TextoDasImpressoes.h"
#include "sales/orders/recording/RegrasDoPedido.h"
#include "registers/customers/TFPgto.h"
#include "registers/forms/TF_ListasDeClientes.h"
#include "registers/forms/Tf_consFone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QTableView>

#include <functional>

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
    const ListasDasVendas listas(s);
    const std::optional<DadosDoTipo> tipo = listas.Tipo(st.cdtpg);
    if (!tipo || !tipo->quita || tipo->duplicatas != u"P")
        return false;
    const bool parcelas = listas.CondicaoTemParcelas(st.cdfpg);
    if (!parcelas || se.administrador || se.podeVenderBloqueados || st.orcamento)
        return false;
    return ExcedeLimiteDeCredito(s, pedido.cabecalho().cdcli_v, pedido.cabecalho().empcli, cliente.limite,
                                 cliente.avaliado, tela.regrasDeCredito());
}

// The screen's tax percentage edits as a representative company's page reads
// them; the value edits left empty show "0,00" from now on.
impressos::TelaDoOrcamento percentuaisDaTela(TForm_Vendas &t)
{
    for (QLineEdit *valor : {t.Panel16->EdtVlICMS, t.Panel16->EdtVlIPI, t.Panel16->EdtVlPIS, t.Panel16->EdtVlCOFINS})
        if (valor->text().trimmed().isEmpty())
            valor->setText(u"0,00"_s);
    return impressos::TelaDoOrcamento{t.Panel16->EdtPercIPI->text(), t.Panel16->EdtPercICMS->text(),
                                      t.Panel16->EdtPercPIS->text(), t.Panel16->EdtPercCOFINS->text()};
}

// The order just recorded goes to the terminal's order printer (a service
// order with the receipt of its payment, recorded by the screen); a failed
// printout is told and the order stays recorded.
void imprimirPedido(Session &s, TForm_Vendas &t, shell::IContextoDoMenu &c, qint64 nrven, int cdemp,
                    const QString &impExpsn, bool ordemDeServico, bool vencePelaEntrega, const QString &liberacao)
{
    const QString modo = shell::ImpressaoMatricial::ModoDeImpressao();
    try {
        if (modo == QLatin1String(shell::ImpressaoMatricial::Modo40Colunas)) {
            c.Dialogos().SegundaViaPed(int(nrven), cdemp);
        } else {
            impressos::Destinos destinos = impressos::DestinosDoMenu(c);
            destinos.recibo = std::bind_front(&TForm_Vendas::GerarReciboDaVenda, &t);
            impressos::AmbienteDeImpressao ambiente = impressos::AmbienteDoMenu(c, modo);
            ambiente.descricaoAnterior = liberacao;
            // A representative company's page shows the tax notes the screen's edits hold.
            std::optional<impressos::TelaDoOrcamento> percentuais;
            if (MarcaSim(c.EmpresaAtual().REPRESN()))
                percentuais = percentuaisDaTela(t);
            impressos::imprimePedido(s, ambiente, u"I"_s, nrven, 0, destinos, ordemDeServico, vencePelaEntrega,
                                     percentuais);
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
    if (impExpsn.trimmed() != u"P")
        return;
    try {
        impressos::imprimir_req(s, impressos::AmbienteDoMenu(c, modo), nrven, c.EmpresaAtual().CDEMP(), 0,
                                impressos::DestinosDoMenu(c));
    } catch (const Error &) {
        MensagemOK(u"Falha ao imprimir a separação!"_s);
    }
}

// The phone lookup of a company that serves its customers by telephone:
// the customer the dialog returns becomes the order's. A caller served as
// the default consumer keeps his name, reference and address with this
// order only (in memory), never in the shared consumer row.
void consultarPeloFone(TForm_Vendas &t, shell::IContextoDoMenu &c, PedidoEmDigitacao &pedido, ClienteDoPedido &cliente,
                       int codcons)
{
    int escolhido = 0;
    std::optional<registers::ClienteRapido> chamador;
    try {
        registers::Tf_consFone d(c, &t);
        // The order of the default consumer opens the lookup on his register.
        escolhido = d.execute(pedido.cabecalho().cdcli_v > 0 ? pedido.cabecalho().cdcli_v : codcons);
        if (d.result() == QDialog::Accepted)
            chamador = d.cliente();
    } catch (const Error &) {
        MensagemOK(u"Atenção! Ocorreu um erro na tela de consulta por telefone."_s);
        escolhido = codcons;
    }
    if (escolhido <= 0)
        escolhido = codcons;
    Session &s = c.DM().Conexao();
    const std::optional<DadosDoCliente> achado = ListasDasVendas(s).ClientePorCodigo(escolhido);
    if (!achado)
        return;
    const int empcli = achado->cdemp;
    const QString nome = achado->decli;
    pedido.cabecalho().cdcli_v = escolhido;
    pedido.cabecalho().empcli = empcli;
    // Shown as every code of the screen ("00001"): the checks of the next
    // "Finalizar" tell the default consumer by it.
    t.MostrarCliente(escolhido, nome);
    cliente = LerClienteDoPedido(s, escolhido, empcli, codcons);
    if (escolhido != codcons || !chamador)
        return;
    ClienteDaConclusao &d = cliente.conclusao;
    const registers::ClienteRapido &r = *chamador;
    d.ENDENT = r.ENDCLI.trimmed().isEmpty() ? QString() : r.ENDCLI.trimmed() + u", "_s + r.NUMCLI.trimmed();
    d.COMENT = r.COMPCLI.trimmed();
    d.BAIENT = r.BAICLI.trimmed();
    d.CEPENT = r.CEPCLI.trimmed();
    d.CIDENT = r.CIDCLI.trimmed();
    d.ESTENT = r.ESTCLI.trimmed();
    d.PREFCLI.clear();
    d.nomeDoChamador = r.DECLI.trimmed();
    d.referenciaDoChamador = r.observacao.trimmed();
}

// The delivery fee, added to the order's total, and what the customer will
// pay with: the change is that amount less the total, as typed (also when
// it comes out negative).
void taxaETroco(TForm_Vendas &t, PedidoParaGravar &p)
{
    TF_taxadeentrega taxa(&t);
    p.cabecalho.vlr_acresc = taxa.execute(p.cabecalho.vlr_acresc);
    const Currency total = TotalAPagar(p.cabecalho);
    TFRMTrocoComanda troco(&t);
    const Currency trocoPara = troco.execute(total, p.cabecalho.VLRPGDINH);
    p.cabecalho.VLRPGDINH = trocoPara;
    p.cabecalho.VLRTROCO = trocoPara - total;
}

// The social networks of the order's customer; the name it confirms is
// the one shown at the cash register.
QString redesSociais(TForm_Vendas &t, shell::IContextoDoMenu &c, const PedidoParaGravar &p)
{
    TT_VendasTMP pedido;
    pedido.SetCDCLI_V(p.cabecalho.cdcli_v);
    pedido.Setempcli(p.cabecalho.empcli);
    registers::TF_CadRedesSoc d(c, &t);
    return d.execute(pedido).NomeIdCx().trimmed();
}

// "Enviar Email": the address asked (the customer's offered), then the
// proposal's PDF sent from the installation's account.
void EnviarPropostaPorEmail(TForm_Vendas &t, shell::IContextoDoMenu &c, const QString &email, const QString &decli,
                            const QString &arquivo, const QString &numero)
{
    QInputDialog d(&t);
    d.setObjectName(u"EnviarEmail"_s);
    d.setWindowTitle(u"Enviar Email"_s);
    d.setLabelText(u"Email de destino"_s);
    d.setTextValue(email.trimmed());
    if (d.exec() != QDialog::Accepted)
        return;
    const QString para = d.textValue().trimmed();
    if (para.isEmpty() || !para.contains(u'@'))
        return;
    try {
        pedidos::EmailDaProposta::Enviar(c.DM(), para, decli, numero, c.Sessao().fantasia, arquivo,
                                         c.EmpresaAtual().EMAILEMP());
    } catch (const Error &e) {
        MostraMensagem(u"Erro ao enviar e-mail.\r"_s + e.message(), u"Aviso"_s);
        return;
    }
    MostraMensagem(u"Email enviado com sucesso!"_s, u"Confirmação"_s);
}

// A representative company's quote just recorded: its page as this screen
// fills it (titled "Orçamento Nº", the tax notes by the screen's percentage
// edits, the weight with two decimals), written to "Relatorio.pdf" and opened. The value edits
// left empty show "0,00" from now on.
void imprimirOrcamentoDeRepresentante(TForm_Vendas &t, shell::IContextoDoMenu &c, int cdorc)
{
    impressos::DadosDoOrcamentoDeRepresentante d =
        impressos::LerOrcamentoDeRepresentante(c.DM().Conexao(), cdorc, c.EmpresaAtual().CDEMP(), percentuaisDaTela(t));
    d.titulo = u"Orçamento Nº"_s;
    impressos::DestinosDoMenu(c).abrir(impressos::GravarOrcamentoDeRepresentante(d));
}

// After a quote is recorded: for a company working with representatives its
// quote page, whatever the text-printer box says; else the data module's
// quote printout (the free-form proposal) as a PDF unless the quote goes to
// the text printer. A terminal whose print mode is none of the two text
// modes has no text printer: the user is told that the quote is recorded
// and printed nowhere, and offered the proposal's PDF to print or keep. Then
// the e-mail of that PDF when asked for, and the text printout.
void concluirOrcamento(TForm_Vendas &t, shell::IContextoDoMenu &c, const TF_SepaMnt &dialogo, int cdorc,
                       const PedidoParaGravar &p)
{
    Session &s = c.DM().Conexao();
    const bool representante = MarcaSim(c.EmpresaAtual().REPRESN());
    const QString modo = shell::ImpressaoMatricial::ModoDeImpressao();
    const bool naMatricial = !representante && dialogo.matricial->isChecked();
    const bool semMatricial = naMatricial && modo != impressos::Modo40 && modo != impressos::Modo80;
    bool grafico = !naMatricial;
    if (semMatricial)
        grafico = MensagemSimNao(u"O orçamento Nº %1 foi gravado, mas não foi impresso: este terminal não tem "
                                 "impressora matricial (modo de impressão: %2).\r\rDeseja abrir a proposta em PDF "
                                 "para imprimir ou guardar?"_s.arg(cdorc)
                                     .arg(modo.isEmpty() ? u"nenhum"_s : modo)) == 1;
    if (grafico) {
        try {
            if (representante) {
                imprimirOrcamentoDeRepresentante(t, c, cdorc);
            } else {
                TT_ORC orc;
                orc.SetCDORC(cdorc);
                orc.SetCDEMP(c.EmpresaAtual().CDEMP());
                c.DM().ImprimirOrcamento(orc, dialogo.EmpresaDoLogo());
            }
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    }
    if (dialogo.Email) {
        const QStringList destinos = dialogo.Dados().destinos;
        QString email = destinos.isEmpty() ? QString() : destinos.first();
        QString decli;
        if (const std::optional<DadosDoCliente> c = ListasDasVendas(s).Cliente(p.cabecalho.cdcli_v, p.cabecalho.empcli)) {
            if (email.isEmpty())
                email = c->email;
            decli = c->decli;
        }
        EnviarPropostaPorEmail(t, c, email, decli, VendrixHome::file(u"Relatorio.pdf"_s),
                               QString::number(cdorc));
    }
    if (!naMatricial || semMatricial)
        return;
    try {
        if (modo == impressos::Modo40)
            impressos::impOrc40Cols(s, impressos::AmbienteDoMenu(c, modo), cdorc, c.EmpresaAtual().CDEMP(),
                                    impressos::DestinosDoMenu(c));
        else
            impressos::impOrc80Cols(s, impressos::AmbienteDoMenu(c, modo), cdorc, c.EmpresaAtual().CDEMP(),
                                    impressos::DestinosDoMenu(c));
    } catch (const Error &e) {
        MensagemDoErro(e);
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
    Session &s = contexto.DM().Conexao();
    const SituacaoDaTela st = t.Situacao();
    const SessaoDaConclusao se = sessaoDoMenu(contexto, t);
    const ClienteDoPedido cliente =
        LerClienteDoPedido(s, pedido.cabecalho().cdcli_v, pedido.cabecalho().empcli, se.CODCONS);

    // The stock check runs where the checks would not stop before it:
    // rows asking more than is free are cut and the totals follow.
    const bool paraAntes = pedido.vazio() || !st.dataValida ||
                           (se.LMTDESC > Currency() && ParaMoeda(pedido.cabecalho().pdesc_v) > se.LMTDESC &&
                            !se.administrador);
    // The stock check: rows asking more than is free are cut (each cut
    // told) and the totals follow; true when nothing had to be cut.
    const auto conferirSaldo = [&]() {
        RegrasDaAnaliseDeSaldo regras;
        regras.representante = se.representante;
        regras.orcamento = st.orcamento;
        regras.requisicaoEntreLojas = contexto.Sessao().ReqVEndaSN;
        regras.vercd = contexto.EmpresaAtual().VERCD().trimmed() == u"S";
        const ResultadoDaAnaliseDeSaldo saldo = analizasaldo(s, pedido, regras);
        for (const CorteDeSaldo &c : saldo.cortes)
            MostraMensagem(c.mensagem);
        return saldo.passousaldo;
    };
    if (!paraAntes && !conferirSaldo()) {
        t.DbSepExit();
        t.GravarArquivosDeTrabalho();
    }

    DecisoesNaTela decisoes(contexto, pedido);
    ResultadoDaChecagem r = ChecagemDoPedido::Checar(EntradaDaChecagemDoPedido(s, pedido, st, se, cliente, t.Caches()), decisoes);
    if (!r.passou) {
        if (!r.mensagem.isEmpty())
            MensagemOK(r.mensagem);
        focar(t, r);
        return false;
    }
    if (r.UsuAutDesc.isEmpty() && !decisoes.autorizador.isEmpty())
        r.UsuAutDesc = decisoes.autorizador;

    ClienteDoPedido clienteDaConclusao = cliente;
    if (MarcaSim(contexto.EmpresaAtual().CONSULTARFONE()))
        consultarPeloFone(t, contexto, pedido, clienteDaConclusao, se.CODCONS);

    // The order goes on the price table the screen shows, whether it was
    // picked or came with the customer (none while the list is empty).
    const QString tabela = t.NomeTab->currentText();
    pedido.cabecalho().codtab = tabela.trimmed().isEmpty() ? 0 : tabela.left(3).toInt();
    PedidoParaGravar p = MontarPedidoParaGravar(s, pedido, st, se, clienteDaConclusao, r, t.Caches());
    DadosDaConfirmacao dados = PrepararConfirmacao(p, clienteDaConclusao.conclusao, se.obsLongaPadrao,
                                                   se.vendedorDoUsuario, clienteDaConclusao.vendedorExclusivo);
    dados.pedidoHabilitado = !st.orcamento;
    // The piece's installation address confirmed in the equipment register.
    if (t.EnderecoDoEquipamento) {
        const QString nome = dados.endereco.NOME;
        dados.endereco = *t.EnderecoDoEquipamento;
        dados.endereco.NOME = nome;
    }
    if (MarcaSim(contexto.EmpresaAtual().PEDIRTXDEENTREGA()))
        taxaETroco(t, p);
    const QStringList tomadas = CaixasJaTomadas(s, p.caixas);
    if (!tomadas.isEmpty()) {
        for (const QString &m : tomadas)
            MensagemOK(m);
        MensagemOK(u"Por favor refaça o pedido!"_s);
        return false;
    }
    if (MarcaSim(contexto.ConfigAtual().CadRedSociais())) {
        const QString nome = redesSociais(t, contexto, p);
        if (!nome.isEmpty())
            dados.nomeNoCaixa = nome;
    }
    t.bloqueado = clienteBloqueado(s, t, st, se, clienteDaConclusao, pedido);
    if (t.bloqueado) {
        MensagemOK(u"Cliente bloqueado para vendas a prazo."_s);
        t.cbfpg->setFocus();
        return false;
    }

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
        regras.pedirTaxaDeEntrega = MarcaSim(contexto.EmpresaAtual().PEDIRTXDEENTREGA());
        dialogo.DefinirRegras(regras, [&contexto](const shell::PedidoDeLiberacao &l) {
            return contexto.Dialogos().LiberaDesconto(l).ok;
        });
    }
    dialogo.PrepararDoMenu(contexto, p.cabecalho.cdcli_v, contexto.Sessao().RepreSN);
    // "Serviço" records the service order only when the stock check passes.
    dialogo.DefinirConferenciaDoSaldo(conferirSaldo);
    dialogo.Preencher(dados);
    dialogo.exec();
    if (dialogo.OrdemDeServico && !dialogo.confirmou && !dialogo.proposta) {
        // The stock check cut rows: the order stays on the screen as cut.
        t.DbSepExit();
        t.GravarArquivosDeTrabalho();
    }
    if (!dialogo.confirmou && !dialogo.proposta) {
        // "Voltar": back to the order, the item code entry empty.
        if (dialogo.result() == QDialog::Rejected)
            t.DBEdit1->clear();
        return false;
    }
    AplicarConfirmacao(dialogo.Dados(), clienteDaConclusao.conclusao, p);
    p.cabecalho.zona = ZonaDaEntrega(s, dialogo.Dados().endereco.BAIR, dialogo.Dados().endereco.CIDA);
    CarregarVendedor(s, p, t.Caches());
    AplicarRepresentacao(s, p);
    // Where registers are replicated between companies, the payable for
    // material bought back is of the supplier of the company chosen below.
    if (contexto.Sessao().replicaSN.trimmed() != u"N") {
        bool numero = false;
        const int empresa = t.cbempcad->currentText().trimmed().toInt(&numero);
        if (numero && empresa > 0)
            p.empresaDoFornecedor = empresa;
    }
    ArquivosDoPedido arquivos(t.tela());

    if (dialogo.proposta) {
        const int cdorc = GravarOrcamento(s, OrcamentoDoPedido(p), &arquivos);
        concluirOrcamento(t, contexto, dialogo, cdorc, p);
        return true;
    }
    if (m_idDoPedido.isEmpty())
        m_idDoPedido = NovoIdDeVenda();
    p.idTerminal = m_idDoPedido;
    const PedidoGravado g = GravarPedido(s, p, &arquivos, contexto.Relogio());
    m_idDoPedido.clear();
    t.pedido = int(g.nrven);
    QString impExpsn;
    if (const auto fpg = registers::CarregarFormaPagamento(s, st.cdfpg))
        impExpsn = fpg->getimpExpsn();
    imprimirPedido(s, t, contexto, g.nrven, se.cdemp, impExpsn, dialogo.OrdemDeServico,
                   p.pagamento.considerarDataDeEntrega, r.descricaoAnterior);
    // A follow-up of the agenda is resolved by its order (in the recording):
    // the screen opened for it closes.
    if (p.agenda > 0)
        t.close();
    return true;
}

} // namespace vx::sales
