/*
 * Runs the modal dialogs and printouts that order entry calls for, as free functions that take the
 * menu context and hand back plain values or change the order passed in. The context supplies the
 * connection, the logged company, the user's rights, the session flags and the shared dialogs, so
 * nothing here keeps state between calls. A dialog or registered screen is built, filled, run and
 * read within one call, and reading comes before its destruction. For a produced row,
 * FormulaDaEntrada reads a formula, FormularNaTela edits one and writes the result into the order,
 * and both log through Registrar. Where a lookup is wrapped in a catch of Error, the error is
 * shown and the function returns early.
 */
#include "sales/forms/DialogosDaTelaDePedido.h"

#include "core/db/Session.h"
#include "core/dm/TDM.h"
#include "core/entities/TT_CLI.h"
#include "core/entities/TT_EMP.h"
#include "core/orm/SimpleDAO.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "core/shell/RegistroDeTelas.h"
#include "core/shell/SessaoDoMenu.h"
#include "core/util/Clock.h"
#include "core/util/DialogService.h"
#include "core/util/Error.h"
#include "core/util/SystemInfo.h"
#include "core/util/Texts.h"
#include "core/util/VendrixHome.h"
#include "registers/forms/TFRMEquipamento.h"
#include "sales/forms/CondicoesDaTelaDePedido.h"
#include "sales/forms/Tf_CadOCVeic.h"
#include "sales/orders/consultation/ReferenciaDoPedido.h"
#include "sales/orders/entry/InformacoesDoCliente.h"
#include "sales/orders/entry/SaidasDoCabecalho.h"
#include "sales/cash/ListasDasVendas.h"
#include "sales/orders/printouts/SeparacaoDaTela.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringDecoder>

#include <memory>

using namespace Qt::StringLiterals;

namespace vx::sales {

using namespace pedidos;

// Translates the price rules' request into the shared release dialog's request and returns its
// verdict. The item is held by reference, so its code and company are read at the moment of the
// call, and the item must outlive this object.
bool LiberacaoPelaTela::liberar(const PedidoDeLiberacaoDoItem &p)
{
    shell::PedidoDeLiberacao pedido;
    pedido.modo = p.modo;
    // Not "NovoVendas": a cancelled release while a row is posted must not
    // start a new row on the screen.
    pedido.titulo = p.titulo;
    pedido.grupoInformado = p.grupo;
    pedido.textoInformado = p.figura;
    pedido.textoConcedido = p.figura2;
    // The informed part is hidden only when group and figure are both empty; one of them filled is
    // enough to show it.
    pedido.esconderInformado = p.grupo.isEmpty() && p.figura.isEmpty();
    pedido.verSaldos = p.verSaldo;
    pedido.cditem = m_item.cditem_iv;
    pedido.empitem = m_item.empitem;
    const shell::RespostaDaLiberacao r = m_contexto.Dialogos().LiberaDesconto(pedido);
    // The authoriser is written only on a granted mode 0 release. A refusal or another mode leaves
    // the caller's string as it was, and a null pointer means the caller does not want the name.
    if (r.ok && p.modo == 0 && m_autorizador)
        *m_autorizador = r.autorizador;
    return r.ok;
}

// Asks for the release in mode 4 with no item, group or figure, which is why the informed part is
// hidden. Anything but an ok answer counts as not released.
bool LiberarVendaComSenha(shell::IContextoDoMenu &contexto)
{
    shell::PedidoDeLiberacao p;
    p.modo = 4;
    p.titulo = u"Venda só liberada com senha:"_s;
    p.esconderInformado = true;
    return contexto.Dialogos().LiberaDesconto(p).ok;
}

namespace {

// What the requisition dialog reads of the row being typed.
class RequisicaoDaLinha final : public stock::ITelaDoPedidoDaRequisicao
{
public:
    // Keeps a reference to the row, not a copy, so the row must live as long as this object; both
    // callbacks read their answer from whether `solicitada` holds a value.
    RequisicaoDaLinha(const ItemDoPedido &linha, std::optional<Decimal> solicitada)
        : m_linha(linha), m_solicitada(solicitada)
    {
    }
    // With 12 pending and 5 typed, this gives 5 and PeloCodigo gives false; with no typed
    // quantity, it gives 12 and PeloCodigo gives true. A typed zero still counts as typed, since
    // presence is tested and not the amount.
    Currency QTDSolicitada() const override { return ParaMoeda(m_solicitada.value_or(m_linha.qtdepend)); }
    bool PeloCodigo() const override { return !m_solicitada; }
    void DefinirAutorizaSN(bool autorizaSN) override { autoriza = autorizaSN; }
    bool autoriza = false;

private:
    const ItemDoPedido &m_linha;
    std::optional<Decimal> m_solicitada;
};

// Returns a raw pointer that the caller must own; both callers wrap it in a unique_ptr, which also
// detaches it from `dono` on deletion. An item company of 0 or less becomes company 1, while the
// logged company is passed on unchanged.
stock::TF_ReqVendas *dialogoDaRequisicao(shell::IContextoDoMenu &contexto, QWidget *dono, int cditem, int empitem)
{
    return new stock::TF_ReqVendas(contexto, cditem, empitem > 0 ? empitem : 1, contexto.EmpresaAtual().CDEMP(), dono);
}

} // namespace

RequisicaoEntreLojas RequisitarLinhaEntreLojas(shell::IContextoDoMenu &contexto, QWidget *dono,
                                               const ItemDoPedido &linha, Decimal preco,
                                               std::optional<Decimal> solicitada)
{
    // Declared before the dialog on purpose: locals are destroyed in reverse order, so the object
    // whose address goes into tag 3 outlives the dialog that was given it.
    RequisicaoDaLinha requisicao(linha, solicitada);
    const std::unique_ptr<stock::TF_ReqVendas> dialogo(dialogoDaRequisicao(contexto, dono, linha.cditem_iv, linha.empitem));
    dialogo->Label2->setText(u"Preço: R$ "_s + FormatarNumero(preco));
    dialogo->Qtde->setText(u"Pendente: "_s + FormatarNumero(solicitada.value_or(linha.qtdepend)));
    // Must come before exec, since the dialog reaches the typed quantity and reports the
    // authorisation flag through this object.
    dialogo->setTag(3, &requisicao);
    dialogo->exec();
    RequisicaoEntreLojas r;
    // The result is read whatever way the dialog was closed; exec's return value is not consulted.
    r.lojas = dialogo->Lojas();
    r.naoAutorizado = requisicao.autoriza;
    // Packages are optional: without a value the text stays empty, which tells the caller the row
    // was not sold in whole packages.
    if (dialogo->Embalagens())
        r.embalagens = FormatarQuantidade(DeMoeda(*dialogo->Embalagens())) + u" Embalagens"_s;
    return r;
}

namespace {

// A line of the formulation log about `linha`, under the description its
// dialog shows.
LinhaDoLogDaFormulacao LinhaDoLog(const ItemDoPedido &linha, const QString &rotulo)
{
    // Builds the part of a log line that depends on the row alone; Registrar adds origin, stage
    // and count. An empty `rotulo` falls back to the row's own description, and RecPrcForm counts
    // as set for "S" or "S " but not for "N" or blank.
    LinhaDoLogDaFormulacao log;
    log.tela = u"_MultiVendas"_s;
    log.cditem = linha.cditem_iv;
    log.deitem = rotulo.isEmpty() ? linha.deitem_iv : rotulo;
    log.ItProdSN = linha.itprodSN;
    log.FixaForm = linha.FixaForm;
    log.RecPrcForm = linha.RecPrcForm.trimmed() == u"S";
    return log;
}

// Takes the line by value, so the template kept by a caller is not altered and can serve for
// several entries. The time comes from the context's clock, at the moment of writing.
void Registrar(shell::IContextoDoMenu &contexto, LinhaDoLogDaFormulacao l, const QString &origem, const QString &etapa,
               qsizetype componentes)
{
    l.origem = origem;
    l.etapa = etapa;
    l.componentes = componentes;
    RegistrarLogFormulacao(VendrixHome::path(), contexto.Relogio().now(), l);
}

} // namespace

void RegistrarFormulacaoNaTela(shell::IContextoDoMenu &contexto, const ItemDoPedido &linha, const QString &etapa,
                               const QString &rotulo, qsizetype componentes)
{
    Registrar(contexto, LinhaDoLog(linha, rotulo), u"_MultiVendas"_s, etapa, componentes);
}

// An empty formula and a failed read are different results: the first is a present but empty list,
// logged with 0 components, the second is nullopt and leaves no log line.
std::optional<QList<LinhaDaFormula>> FormulaDaEntrada(shell::IContextoDoMenu &contexto, const ItemDoPedido &linha,
                                                      const QString &rotulo)
{
    QList<LinhaDaFormula> formula;
    try {
        formula = FormulacaoDoItem::FormulaPadrao(contexto.DM().Conexao(), linha.cditem_iv, linha.deitem_iv,
                                                  contexto.EmpresaAtual().CDEMP());
    } catch (const Error &e) {
        MensagemDoErro(e);
        return std::nullopt;
    }
    RegistrarFormulacaoNaTela(contexto, linha, u"AbrirCompItem"_s, rotulo, formula.size());
    return formula;
}

// Completes `fontes`, which is taken by value so the caller's copy is untouched, then runs the
// dialog and transfers its formula. The callbacks hold references to the context and are meant to
// be used only while this modal call lasts.
void FormularNaTela(shell::IContextoDoMenu &contexto, QWidget *dono, PedidoEmDigitacao &pedido, ItemDoPedido &linha,
                    const QList<LinhaDaFormula> &formula, const QString &etapa, const QString &rotulo,
                    FontesDaFormulacao fontes)
{
    LinhaDoLogDaFormulacao log = LinhaDoLog(linha, rotulo);
    const auto registrar = [&contexto](const LinhaDoLogDaFormulacao &l, const QString &origem,
                                       const QString &etapaDoLog, qsizetype componentes) {
        Registrar(contexto, l, origem, etapaDoLog, componentes);
    };
    const shell::DireitosDoUsuario &d = contexto.Direitos();
    DireitosDaFormulacao direitos;
    direitos.administrador = d.administrador();
    direitos.soParaCima = d.possui(QString::fromLatin1(DireitosDoPedido::AlterarPrecosPraCima));
    direitos.abaixoDoMinimo = DireitosDoPedido::Possui(d, DireitosDoPedido::AbaixoDoMinimo);
    direitos.verFabricante = DireitosDoPedido::Possui(d, DireitosDoPedido::VerFabricante);
    fontes.liberarComSenha = [&contexto] { return LiberarVendaComSenha(contexto); };
    // Requisitions are offered only when the session flag is on and the company's VERCD is "S"
    // after trimming; otherwise `requisitar` is left as the caller supplied it.
    if (contexto.Sessao().ReqVEndaSN && contexto.EmpresaAtual().VERCD().trimmed() == u"S")
        fontes.requisitar = [&contexto, dono](const LinhaDaFormula &l) {
            const std::unique_ptr<stock::TF_ReqVendas> dialogo(dialogoDaRequisicao(contexto, dono, l.cditem, l.empitem));
            dialogo->Label2->setText(u"R$ "_s + FormatarNumero(l.preco));
            dialogo->exec();
            QList<PedidoALoja> lojas;
            // Each store line becomes a value of company, quantity and price, converted from
            // Currency to Decimal, so the list stays valid after the requisition dialog is
            // destroyed.
            for (const stock::LojaDaRequisicao &loja : dialogo->Lojas())
                lojas << PedidoALoja{int(loja.cdemp), DeMoeda(loja.sol), DeMoeda(loja.precoatac)};
            return lojas;
        };
    // The dialog's own lines name the screen that opened it, F6 included.
    log.tela = etapa == u"ReabrirCompItemF6" ? u"_MultiVendas:F6"_s : u"_MultiVendas"_s;
    // `log` is captured by copy here, so its `tela` has to be settled beforehand; a later change
    // to the local would not reach the dialog's entries. The origin "_CompItem" sets these lines
    // apart from the screen's own, which carry "_MultiVendas".
    fontes.registrar = [registrar, log](const QString &etapaDoDialogo, qsizetype componentes) {
        registrar(log, u"_CompItem"_s, etapaDoDialogo, componentes);
    };
    const QList<int> empresas = ListasDasVendas(contexto.DM().Conexao()).Empresas();
    // Either price right opens the price for editing; the upward-only restriction travels
    // separately in `direitos.soParaCima`.
    const bool alteraPreco = DireitosDoPedido::Possui(d, DireitosDoPedido::AlterarPrecos) ||
                             DireitosDoPedido::Possui(d, DireitosDoPedido::AlterarPrecosPraCima);
    TF_CompItem dialogo(fontes, direitos, alteraPreco, contexto.EmpresaAtual().CDEMP(), dono);
    dialogo.Preparar(formula, rotulo.isEmpty() ? linha.deitem_iv.trimmed() : rotulo, linha.unditem_iv.trimmed(), empresas);
    dialogo.exec();
    // Runs without checking how the dialog ended, so closing it also replaces the row's raw
    // materials with what it holds.
    FormulacaoDoItem::Transferir(dialogo.formula(), pedido, linha);
}

// True blocks the number, so the dialog's ok is negated at the end. Two earlier orders with the
// same number give two notices and then a single release request; no earlier order gives neither.
bool OrdemDeCompraRecusada(shell::IContextoDoMenu &contexto, int cdcli, int empcli, const QString &numero)
{
    QList<PedidoDaOrdemDeCompra> repetidos;
    try {
        repetidos = PedidosDaOrdemDeCompra(contexto.DM().Conexao(), cdcli, empcli, numero);
    } catch (const Error &e) {
        MensagemDoErro(e);
        return false;
    }
    for (const PedidoDaOrdemDeCompra &p : std::as_const(repetidos))
        MensagemOK(OrdemDeCompraDoPedido::avisoDeRepetida(p.nrven, p.emissao));
    if (repetidos.isEmpty())
        return false;
    shell::PedidoDeLiberacao liberacao;
    liberacao.modo = 5;
    liberacao.ChamadoPelo = u"NovoVendas"_s;
    liberacao.titulo = u"Autorização de Venda "_s;
    liberacao.larguraDosCampos = 180;
    liberacao.esconderInformado = true;
    return !contexto.Dialogos().LiberaDesconto(liberacao).ok;
}

void VeiculoDaOrdemDeCompra(shell::IContextoDoMenu &contexto, QWidget *dono, PedidoEmDigitacao &pedido,
                            const QString &placa)
{
    // A reference into the order, so every assignment below changes the order itself, even if the
    // dialog is then closed without saving.
    TT_VEICULOS &veiculo = pedido.veiculo();
    try {
        std::optional<ClienteDoVeiculo> doCliente;
        if (contexto.Sessao().petshop)
            doCliente = ClienteDoVeiculo{pedido.cabecalho().cdcli_v, pedido.cabecalho().empcli};
        if (std::optional<TT_VEICULOS> registrado = VeiculoDaPlaca(contexto.DM().Conexao(), placa, doCliente)) {
            // The registered row belongs to its own document: this order
            // takes its figures into a row of its own, so the earlier
            // order keeps its reference.
            veiculo = *registrado;
            // Zeroing the key and the document link makes this a new row; keeping them would tie
            // the order to the row of the earlier document.
            veiculo.SetCDVEIC(0);
            veiculo.SetNUMDOC(0);
            veiculo.SetEMPDOC(0);
            veiculo.SetTD(QString());
        }
    } catch (const Error &e) {
        MensagemDoErro(e);
        return;
    }
    // Set after the lookup so that an unregistered plate also reaches the dialog, in the form
    // typed but trimmed.
    veiculo.SetPLACA(placa.trimmed());
    Tf_CadOCVeic dialogo(contexto, dono);
    veiculo = dialogo.execute(veiculo);
    // Only a saved vehicle joins the references, whereas the order's current vehicle has already
    // taken the dialog's result above.
    if (dialogo.Salvo())
        consulta::GuardarNaLista(pedido.referencias(), veiculo);
}

std::optional<QString> AbrirEquipamentoDoPedido(shell::IContextoDoMenu &contexto, QWidget *dono,
                                                const CabecalhoDoPedido &c, const QString &nome,
                                                bool tomarOEscolhido, EquipamentoConfirmado aoConfirmar)
{
    std::unique_ptr<QWidget> tela(contexto.Telas().criar(u"TFRMEquipamento"_s, contexto, dono));
    // The cast gives null both for a missing screen and for one of another class, so one test
    // covers the two. The unique_ptr still destroys a screen of the wrong class.
    auto *registro = qobject_cast<registers::TFRMEquipamento *>(tela.get());
    if (!registro) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(u"Cadastro de Equipamentos"_s));
        return std::nullopt;
    }
    // Stays blank if no customer has the code: the register then opens with empty phone, city and
    // e-mail instead of stopping.
    TT_CLI cliente;
    try {
        if (auto achado = orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(contexto.DM().Conexao())).Find(c.cdcli_v))
            cliente = *achado;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return std::nullopt;
    }
    // The customer named at the top and the phone on the panel, which the
    // register's phone list then leaves out.
    registro->lbcliente->setText(nome.trimmed());
    registro->pnFone->setText(registers::TFRMEquipamento::Telefone(cliente.DDDCLI(), cliente.FONECLI()));
    registro->CDCLI = QString::number(c.cdcli_v);
    registro->empcli = QString::number(c.empcli > 0 ? c.empcli : 1);
    registro->NumeroSerie = c.nrpedcli_v.trimmed();
    registro->cidcli = cliente.CIDCLI().trimmed();
    registro->estcli = cliente.ESTCLI().trimmed();
    registro->dddcli = cliente.DDDCLI().trimmed();
    registro->fonecli = cliente.FONECLI().trimmed();
    registro->emailcli = cliente.EMAILCLI().trimmed();
    registro->FChamadoPeloVendas = true;
    registro->btnConfirmar->setEnabled(true);
    registro->btnConfirmar->show();
    // Takes its own copy of `aoConfirmar`, and hands over trimmed text only, so nothing in the
    // result refers back to the register's record. The first address field is left empty.
    registro->AoConfirmar = [aoConfirmar](const registers::EquipamentoDoCliente &e) {
        const auto t = [&e](const char *coluna) { return e.texto(QString::fromLatin1(coluna)).trimmed(); };
        QString cep = t("CEP_INST");
        // Keeps only the digits: "01310-100" becomes "01310100".
        cep.remove(QRegularExpression(u"\\D"_s));
        aoConfirmar(t("NUMERO_SERIAL"), EnderecoDoPedido{QString(), t("ENDERECO_INST"), t("COMPLEMENTO_INST"),
                                                         t("BAIRRO_INST"), cep, t("CIDADE_INST"), t("UF_INST"),
                                                         t("PONTO_REFERENCA_INST")});
    };
    const TT_EQUIP escolhido = registro->execute(cliente);
    // An AUTOCOD above 0 marks a real piece; without one the result is nullopt. A chosen piece
    // with a blank serial gives a present but empty string, so callers must tell the two apart.
    if (tomarOEscolhido && escolhido.field(u"AUTOCOD").toInt() > 0)
        return escolhido.field(u"NUMERO_SERIAL").toString().trimmed();
    return std::nullopt;
}

// The printing environment and the order are read first, since both kinds of paper are built from
// them; `imediata` selects which set is written to the port. Problems reported while writing reach
// the user through the message callback.
void ImprimirPapeisDoPedido(shell::IContextoDoMenu &c, int nrven, bool imediata)
{
    Session &s = c.DM().Conexao();
    const impressos::AmbienteDeImpressao a = impressos::AmbienteDoMenu(c, shell::ImpressaoMatricial::ModoDeImpressao());
    const impressos::OrdemDaTela o = impressos::LerOrdemDaTela(s, nrven, c.EmpresaAtual().CDEMP(), NomeDoComputador());
    impressos::EscreverPapeisDaTela(imediata ? impressos::PapeisDaEntregaImediata(s, a, o)
                                             : impressos::PapeisDaSeparacaoDaTela(s, a, o),
                                    c.Dialogos().PortaDeImpressao(), [](const QString &m) { MensagemOK(m); });
}

// True means the screen was run, not that the user confirmed it: exec's result is ignored and
// `depois` is called after a cancel too. Callers learn the outcome by reading the dialog in
// `depois`, the last moment it exists. Either callback may be empty.
bool ExecutarTelaRegistrada(shell::IContextoDoMenu &contexto, QWidget *dono, const QString &classe,
                            const QString &titulo, const std::function<void(QDialog &)> &preparar,
                            const std::function<void(QDialog &)> &depois)
{
    std::unique_ptr<QWidget> tela(contexto.Telas().criar(classe, contexto, dono));
    auto *dialogo = qobject_cast<QDialog *>(tela.get());
    if (!dialogo) {
        MensagemOK(shell::RegistroDeTelas::MensagemNaoDisponivel(titulo));
        return false;
    }
    if (preparar)
        preparar(*dialogo);
    dialogo->exec();
    if (depois)
        depois(*dialogo);
    return true;
}

std::optional<PedidoImportado> InformacoesGeraisDoCliente(shell::IContextoDoMenu &contexto, QWidget *dono, int cdcli,
                                                          int empcli, bool primeiraPagina)
{
    std::optional<PedidoImportado> importado;
    // The screen is driven by dynamic properties, so this code needs no knowledge of its class.
    // Capturing by reference is sound because both callbacks run before this call returns.
    ExecutarTelaRegistrada(
        contexto, dono, u"TF_Info_cli"_s, u"Informações Gerais"_s,
        [&](QDialog &d) {
            d.setProperty("cdcli", cdcli);
            d.setProperty("cdemp", empcli);
            d.setProperty("importar", true);
            if (primeiraPagina)
                d.setProperty("primeiraPagina", true);
        },
        [&](QDialog &d) {
            // A property that was never set reads as false, so closing the screen without
            // importing leaves the result empty.
            if (d.property("imp").toBool())
                importado = PedidoImportado{d.property("nrvenImportado").toInt(), d.property("empvenImportado").toInt()};
        });
    return importado;
}

void RecuperarUltimaImpressao(shell::IContextoDoMenu &contexto)
{
    QFile arquivo(shell::ImpressaoMatricial::ArquivoUltimaImp());
    if (!arquivo.exists()) {
        MensagemOK(u"Não existe nenhuma última impressão registrada!"_s);
        return;
    }
    if (!arquivo.open(QIODevice::ReadOnly)) {
        MensagemOK(u"Não foi possível ler %1: %2"_s.arg(arquivo.fileName(), arquivo.errorString()));
        return;
    }
    // The file is written in the printers' code page.
    QStringDecoder decodificar("windows-1252");
    // Opened without text mode, the file keeps its carriage returns, which are stripped per line.
    // "A\r\nB\r\n" splits into "A\r", "B\r" and "", and ends as the two lines "A" and "B".
    QStringList campos = QString(decodificar(arquivo.readAll())).split(u'\n');
    for (QString &l : campos)
        if (l.endsWith(u'\r'))
            l.chop(1);
    // Drops just the one empty piece left by the final line break; blank lines before it belong to
    // the printout and stay. An empty file ends as an empty list.
    if (!campos.isEmpty() && campos.last().isEmpty())
        campos.removeLast();
    contexto.Dialogos().Imprimir(campos, u"Recuperar Impressão"_s);
}

} // namespace vx::sales
