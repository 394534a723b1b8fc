/*
 * Checks that the rights asked for in code agree with the menu catalogue, which is where a right
 * gets granted. The first test joins the rights read from constants with a hand-kept list of
 * literals, resolves each to a catalogue entry by name or caption, and tries it against an
 * administrator, a user granted that entry and a user without it. The other tests pin the shape of
 * the hidden rights entries and the rules for finding an entry by its caption. A screen that asks
 * for a new literal right needs it added to the list here, or it goes unchecked.
 */
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/ContasDeUsuario.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/shell/LiberacaoDeSupervisor.h"
#include "finance/receivables/AcoesNosTitulos.h"
#include "finance/receivables/AnaliseFinanceira.h"
#include "registers/auxiliary/CadastroDeIndicadores.h"
#include "registers/customers/ContasDeClientes.h"
#include "sales/counter/ComandosDoPdv.h"
#include "sales/forms/CondicoesDaTelaDePedido.h"
#include "sales/orders/expedition/CancelamentoDaEntrega.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using shell::DireitosDoUsuario;
using shell::ItemDoMenu;

// The rights the code keeps as constants, read from the constants themselves.
QStringList DireitosDasConstantes()
{
    namespace P = sales::DireitosDoPedido;
    namespace T = finance::DireitosDaConsulta;
    namespace C = registers::DireitosDaConta;
    QStringList l;
    // These constants are listed by hand, so a new one is covered only once it is added here. This
    // group holds narrow strings and the next one UTF-16 strings, hence the two loops with
    // different conversions.
    for (const char *d : {P::AlterarPrecos, P::AlterarPrecosPraCima, P::AbaixoDoMinimo, P::VenderAtacado,
                          P::AvaliarDescontoNoItem, P::VerFabricante, P::VerTodosOsSaldos, P::VenderABloqueados,
                          P::OutraTabela, P::UsarF1, P::VerFormula, P::TirarCautelas})
        l << QString::fromLatin1(d);
    for (const char16_t *d : {T::Baixar, T::Alterar, T::Cancelar, T::Reajustar, T::Boletos, C::Incluir,
                              C::AlterarData, C::Alterar, C::Desbloquear})
        l << QString::fromUtf16(d);
    l << sales::expedicao::DireitoDeCancelarEntrega << sales::expedicao::DireitoDeReimprimirEntrega
      << registers::CadastroDeIndicadores::DireitoDeIncluir() << registers::CadastroDeIndicadores::DireitoDeAlterar()
      << shell::DireitoDoPreRecebimento.toString() << shell::ContasDeUsuario::DireitoDaTela();
    using finance::ModoDoDetalhe;
    // The modes are named one by one: a mode added to the enumeration stays out of the check until
    // it joins this list.
    for (ModoDoDetalhe m : {ModoDoDetalhe::RVencer, ModoDoDetalhe::RQuitados, ModoDoDetalhe::PVencer,
                            ModoDoDetalhe::PQuitadas, ModoDoDetalhe::Avulso})
        l << finance::DireitoDoDetalhe(m);
    // The supervisor's release asks the authoriser's right of each mode; the
    // counter's discount mode alone asks a code no entry stands for.
    for (int modo = 0; modo <= 14; ++modo) {
        // A number without a mode gives a null pointer and is passed over. The loop ends at 14, so
        // a mode numbered 15 or more would need a higher bound.
        const shell::ModoDaLiberacao *m = shell::TDMLiberaDesconto::Modo(modo);
        // The pointer is tested before its first character, so both a null and an empty routine
        // count as a mode that asks no right.
        if (m && m->rotina && *m->rotina && modo != shell::ModoDescontoNoPDV)
            l << QString::fromLatin1(m->rotina);
    }
    // Commands with a null menu item contribute nothing to the list.
    for (const sales::ComandoDoPdv &c : sales::ComandosDoPdv())
        if (c.itemDoMenu)
            l << QString::fromLatin1(c.itemDoMenu);
    return l;
}

// The rights the screens ask by a literal name or caption (ItemHabilitado,
// ItemVisivel, Direitos().possui and the screens' own constants).
const char *const DireitosDasTelas[] = {
    // sales orders, quotes and the counter
    "PropostasEmitidasVisualizartodas1", "PrVendaConsultardeTodasasEmpresas1", "FaturamentoPrvendaconsultardoms1",
    "FaturamentoConsultaGeraldePedidosdoDia1", "CancelarPedidosdeDataAnterior1", "PedidodeVendasOramentoMatricial1",
    "ExpedioRimpressoderomaneios1", "OutrosImprimirBoletoBancario1", "ReimpressoManutenoPedidodeVenda1",
    "Venderabaixodopreomnimo1", "ReimprimirSeparacao1", "ExportarVendascomPreosOriginais1",
    "ConsultadePedidosAlteraroindicadordavenda1", "ConsultadePedidosAlterarEndeodeEntrega1",
    "AutorizaRepeticaodeOCdoCliente", "FaturamentoAlteraroEndereodeEntregadoPedido1", "AlteraroendereodoCliente1",
    "PedidodeVendasReimpressao1", "Vendercomoutratabeladepreo1", "PedidodeVendasVenderAtacado1",
    "CancelamentodeVendas1", "Itens1", "Clientes1", "FaturamentodoPedido1", "ConsultarRelatriosdaColeta1",
    "Vendedores1", "CadastrodeUsurios1", "EstoquecadastrodeProdutosAlterar1",
    "GerenciarAgendadeTodosdoMesmoSetor1", "Visualizartodasastarefasagendadas1",
    // sales screens that name the right by its caption
    "Pedido de Vendas - Gráfico de vendas do dia", "Alterar Descricao do Item no Orcamento",
    "Cadastro de Clientes - Info Gerais", "Pedido de Vendas - Ver custo e compra", "Cadastro de Produtos",
    "Pedido de Venda - Alterar Nome do Cliente", "Pedido de Venda - Orçamento sem saldo",
    "Recuperar última impressão", "Comissão de Compradores - Incluir", "Comissão de Compradores - Alterar",
    "Comissão de Compradores - Excluir", "Comissão de Compradores - Salvar", "Pedido Vendas - Abaixo prço mínimo",
    "Troca - Devolver p/ Deposito no mesmo lugar", "Pré-Venda - Cancelar de Todas as Empresas",
    "Cancelar Pedidos de Data Anterior", "Pedido de Vendas - Ver Ranking Total", "Nota Fiscal Saída - Cancelar",
    "Nota Fiscal Saída - Ativar canceladas", "Imprimir Boleto Bancário", "Notas Fiscais Emitidas - Lançar ID da Nota",
    // invoices
    "NfeAutorizaNotaFiscalSemPedido1",
    // registers
    "ClientesIncluir1", "ClientesAlterarDadosPrincipais1", "ClientesAlterarDadosSimples1", "ClientesExcluir1",
    "ClientesImprimir1", "ClientesExportarparaoExcel1", "CadastrodeClientesAlterarnomeecpfcnpj1",
    "CadastrarCrditodoCliente1", "Alterarendereocobranadocliente1", "CadastrodeFornecedoresAlterarnomeecpfcnpj1",
    "Bairros1", "Cidades1", "Fornecedores1",
    // finance
    "AlterarLanamentodeContaaReceber", "LivroCaixaTransfBanco1", "LivroCaixaLanasCrdito1", "ChequesRecebidosIncluso1",
    "ChequesRecebidosSubstituio1", "ChequesRecebidosExcluir1", "FluxodeCaixaAlterar1",
    "VizualizaContasRestritasNoFluxo1", "VerSaldoAcumuladodoCaixaRecebimento1", "ContasaPagarCancelarConta1",
    "InclusodeContasaPagar1", "BaixadeContasPagar1", "FinanceiroBaixarcomdataretroativa1",
    "RefinanciamentodeContasaReceber1", "ContasRecebidasAlterarObservao1", "ContasPagasExtornar1",
    // stock and goods receipt
    "RejeitarTransferencia1", "LotesReceber1", "LotesEnviar1", "EstoqueBaixarCXnoControleLotes",
    "ExibirGuiaPaginaFinal", "HabDescFat", "HabUnidade", "HabSitTrib", "cadprodutoAlterarDesc",
    "PedidodeVendasAlterarPreos2", "PedidodeVendasVertodosossaldosestoque1", "Transferenciaentrelojas1",
    "Excluirentradadenotasfiscais1", "RecMatCustoVenda", "RecMatConPag",
    "RecebimentodeMercadoriasAtualizaodePreosdesmarcadas1",
};

// Whether the accounts screen lists the entry: a leaf of tag 2 under the
// hint of one of its tabs.
bool ListadoNaTelaDeUsuarios(const ItemDoMenu &item)
{
    // An entry with children is a submenu, not something to tick, so it is refused even with tag
    // 2.
    if (item.tag != 2 || !shell::FilhosDoMenu(item.nome).isEmpty())
        return false;
    // A tab is a tag 1 entry whose hint has one or two characters, and the item belongs to it by
    // prefix: an item with hint "B.B" matches a tab with hint "B". The empty hint has to be
    // excluded because every string starts with it, which would make any tag 2 leaf count as
    // listed.
    for (const ItemDoMenu &aba : shell::CatalogoDoMenu())
        if (aba.tag == 1 && aba.hint.size() <= 2 && !aba.hint.isEmpty() && item.hint.startsWith(aba.hint))
            return true;
    return false;
}

// Every right the code asks for is an entry the accounts screen grants: by
// its name, or by a caption that names one entry alone. The administrator
// holds it, a user holds it once granted its entry's name, and no one else.
TEST(RightsCatalogue, EveryRightTheCodeAsksForIsAnEntryTheAccountsScreenGrants)
{
    QStringList direitos = DireitosDasConstantes();
    // The literals hold accented captions, so they are read as UTF-8. Read as Latin-1, the "ã" of
    // "Comissão" would become two characters and the caption would no longer match.
    for (const char *d : DireitosDasTelas)
        direitos << QString::fromUtf8(d);
    // The administrator is given no rights at all, so whatever he holds below comes from the flag
    // alone.
    const DireitosDoUsuario adm(u"ADM"_s, true, {});
    // This user holds one unrelated entry instead of an empty list, which shows that having some
    // right does not open the others. Adding SobreoSistema1 to the rights under test would make
    // his refusals fail.
    const DireitosDoUsuario ninguem(u"JOAO"_s, false, {u"SobreoSistema1"_s});
    for (const QString &d : direitos) {
        SCOPED_TRACE(d.toStdString());
        // The name is tried first and the caption only when no entry has that name. "Cadastro de
        // Produtos", for one, reaches Itens1 through its caption.
        const ItemDoMenu *item = shell::ItemDoMenuPorNome(d);
        if (!item)
            item = shell::DireitoPelaLegenda(d);
        // The checks below dereference the entry, so an unresolved right ends the test here and
        // the rights after it are not tried in that run.
        ASSERT_TRUE(item) << "no entry of the menu stands for this right";
        EXPECT_TRUE(ListadoNaTelaDeUsuarios(*item)) << item->nome.toStdString();
        EXPECT_TRUE(adm.possui(d));
        EXPECT_TRUE(adm.itemVisivel(*item)) << "the administrator's menu state of the entry";
        // The grant is always the entry's name, even when the code asks by caption: "Cadastro de
        // Produtos" is tried against a grant of "itens1". Lower case shows that the letter case of
        // a stored grant does not matter.
        const DireitosDoUsuario concedido(u"JOAO"_s, false, {item->nome.toLower()});
        EXPECT_TRUE(concedido.possui(d)) << "granted as " << item->nome.toStdString();
        EXPECT_TRUE(concedido.itemVisivel(*item));
        EXPECT_FALSE(ninguem.possui(d));
        EXPECT_FALSE(ninguem.itemVisivel(*item));
    }
}

// The rights entries added for the screens hang under the hidden rights menu
// with the captions the accounts screen shows.
TEST(RightsCatalogue, RightsEntriesAreHiddenItemsOfTheRightsMenuWithTheirCaptions)
{
    // Captions are compared character by character, so the double space in the one of HabDescFat
    // and the spelling "prço" belong to the expectation. Screens look up "Pedido Vendas - Abaixo
    // prço mínimo" by that exact text, so a changed caption has to change in both places.
    const struct
    {
        const char *nome;
        const char *caption;
    } casos[] = {
        {"CancelarPedidosdeDataAnterior1", "Cancelar Pedidos de Data Anterior"},
        {"ExpedioRimpressoderomaneios1", "Expedição - Ré-impressão de romaneios"},
        {"PropostasEmitidasVisualizartodas1", "Propostas Emitidas - Visualizar todas"},
        {"PedidodeVendasOramentoMatricial1", "Pedido de Vendas - Orçamento Matricial"},
        {"PrVendaConsultardeTodasasEmpresas1", "Pré-Venda - Consultar de Todas as Empresas"},
        {"FaturamentoPrvendaconsultardoms1", "Faturamento - Pré-venda consultar do mês"},
        {"Venderabaixodopreomnimo1", "Pedido Vendas - Abaixo prço mínimo"},
        {"NfeAutorizaNotaFiscalSemPedido1", "Nfe - Autoriza Nota Fiscal Sem Pedido"},
        {"HabDescFat", "Produtos - Habilitar o campo  Desc. Fat."},
        {"ChequesRecebidosIncluso1", "Cheques Recebidos - Inclusão"},
        {"ChequesRecebidosSubstituio1", "Cheques Recebidos - Substituição"},
        {"ChequesRecebidosExcluir1", "Cheques Recebidos - Cancelar"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        const ItemDoMenu *item = shell::ItemDoMenuPorNome(QString::fromLatin1(c.nome));
        ASSERT_TRUE(item);
        EXPECT_EQ(item->pai, u"OpcoesNiveis1");
        EXPECT_EQ(item->caption, QString::fromUtf8(c.caption));
        // Tag 2 is what ListadoNaTelaDeUsuarios requires of an entry that can be granted.
        EXPECT_EQ(item->tag, 2);
        // With no screen and no opening mode, the entry exists only to be granted and opens
        // nothing.
        EXPECT_TRUE(item->tela.isEmpty());
        EXPECT_EQ(item->modo, shell::ModoDeAbertura::Nenhum);
    }
}

// Pins the lookup by caption: outer spaces and letter case are ignored, and a caption that is
// unknown, shared by several entries or that of the rights menu itself gives null. Without the
// rule on shared captions, a grant could land on whichever entry happened to come first.
TEST(RightsCatalogue, ACaptionNamesARightOnlyWhenOneEntryHasIt)
{
    EXPECT_EQ(shell::DireitoPelaLegenda(u"  cancelar pedidos de data anterior "),
              shell::ItemDoMenuPorNome(u"CancelarPedidosdeDataAnterior1"));
    EXPECT_EQ(shell::DireitoPelaLegenda(u"Cadastro de Produtos"), shell::ItemDoMenuPorNome(u"Itens1"));
    EXPECT_EQ(shell::DireitoPelaLegenda(u"Pedido de Vendas"), nullptr) << "no entry has it";
    EXPECT_EQ(shell::DireitoPelaLegenda(u"Estoque"), nullptr) << "several entries share it";
    EXPECT_EQ(shell::DireitoPelaLegenda(u"&Opções Níveis"), nullptr) << "the rights menu itself is no right";
    // A t_usersn row holding a caption keeps meaning only itself.
    const DireitosDoUsuario antigo(u"JOAO"_s, false, {u"Cancelar Pedidos de Data Anterior"_s});
    // The match runs one way. A grant of the name answers a question asked by caption, as the
    // first test shows, but a stored caption answers only for that same text and does not give the
    // entry's name.
    EXPECT_TRUE(antigo.possui(u"Cancelar Pedidos de Data Anterior"));
    EXPECT_FALSE(antigo.possui(u"CancelarPedidosdeDataAnterior1"));
}

} // namespace
} // namespace vx::test
