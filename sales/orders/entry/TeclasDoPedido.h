#pragma once

#include <Qt>

#include <optional>

namespace vx::sales::pedidos {

// The controls of the order screen a key is pressed in, as the key rules
// know them; each part of the screen says which of its controls is which.
enum class CampoDoPedido {
    Outro, // a button or any other control that reports its keys
    CodigoDoCliente,
    NomeDoCliente,
    FormaDePagamento,
    TipoDePagamento,
    OrdemDeCompra,
    TabelaDePreco,
    Proposta,
    CodigoDoItem,
    Descricao,
    Fabricante,
    Quantidade,
    Preco,
    Unidade, // the other unit of a produced composite row
    Fator,
    DescontoPercentual,
    DescontoValor,
    Deducao, // a percentage or value of the tax deductions
    Grade,
    OrdemPorSaldo, // the options "Sim"/"Não" of the search order
};

// What a key does on the order screen.
enum class AcaoDaTecla {
    Nenhuma, // the control handles the key itself
    Engolir, // the key is used up and nothing happens
    FocarCliente,
    AbrirFormasDePagamento, // the first payment form, focused, its list dropped down
    PesquisarCliente,
    FocarProposta,
    ListarPropostas,
    FocarCodigoDoItem,
    FocarDescontoValor,
    FocarDeducoes,
    IrParaAGrade, // the row being typed given up, the grid on its first row
    RetomarTextoDaPesquisa, // an empty search field takes its last text back
    Pesquisar,
    AvancarEPesquisar, // the focus moves to the next control first, then the field searches
    CancelarLinha, // the row being typed given up, the item code focused
    SairDoCampo, // the field's exit, which moves the focus on
    // The grid listing a search's results.
    TomarResultado,
    VoltarAoPedido,
    ImagemDoResultado,
    EstoqueDoResultado,
    FiltrarPelaObservacao,
    FiltrarPeloFabricante,
    PedidosDoItem,
    MaisResultados,
    // The grid listing the order's rows.
    ObservacaoDaLinha,
    ComplementoDaLinha,
    EntregaImediata,
    FormulacaoDaLinha,
    Sugestoes,
    RemoverLinha,
};

// What of the order and the screen a key's effect depends on.
struct EstadoDasTeclas
{
    bool emPesquisa = false;          // the grid lists a search's results
    bool ultimoResultado = false;     // ... and its last one is highlighted
    bool temLinhas = false;           // the order has rows
    bool detalhesVisiveis = false;    // the item details panel is shown
    bool deducoesVisiveis = false;    // the tax deductions are shown
    bool campoVazio = false;          // the field the key is pressed in is empty
    bool semPesquisaAnterior = false; // ... and its last search text is blank
    bool direitoF1 = false;           // "Pedido de Vendas - Usar  tecla F1"
    bool direitoTodosOsSaldos = false; // "Ver todos os saldos do Estoque na Tela de  Vendas"
};

struct TeclaDoPedido
{
    int codigo = 0; // Qt::Key
    Qt::KeyboardModifiers modificadores;
};

// The key table of the order screen: the first row that matches the field,
// the key (with its modifiers, where a row asks for them) and the state
// gives the action.
class TeclasDoPedido
{
public:
    static AcaoDaTecla acao(CampoDoPedido campo, TeclaDoPedido tecla, const EstadoDasTeclas &estado);
};

} // namespace vx::sales::pedidos
