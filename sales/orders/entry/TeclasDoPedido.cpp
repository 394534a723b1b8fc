#include "sales/orders/entry/TeclasDoPedido.h"

#include <array>
#include <cstdint>

namespace vx::sales::pedidos {

namespace {

using C = CampoDoPedido;
using A = AcaoDaTecla;
using Campos = std::uint32_t;

constexpr Campos so(C c) { return Campos(1) << int(c); }
constexpr Campos Todos = ~Campos(0);
constexpr Campos Pesquisas = so(C::Descricao) | so(C::Fabricante);
constexpr Campos Descontos = so(C::DescontoPercentual) | so(C::DescontoValor);
// Enter and Tab leave these through their exits; the search fields search
// instead, and the grid and the buttons keep the key.
constexpr Campos ComSaida = Todos & ~(so(C::Outro) | so(C::Grade) | so(C::OrdemPorSaldo) | Pesquisas);

using Condicao = bool (*)(const EstadoDasTeclas &);

bool sempre(const EstadoDasTeclas &) { return true; }
bool pesquisa(const EstadoDasTeclas &e) { return e.emPesquisa; }
bool pedido(const EstadoDasTeclas &e) { return !e.emPesquisa; }
bool linhas(const EstadoDasTeclas &e) { return !e.emPesquisa && e.temLinhas; }

struct Regra
{
    Campos campos;
    std::array<int, 4> teclas; // unused places are 0
    A acao;
    Condicao condicao = sempre;
    // None: whatever modifiers are held, so the keypad's Enter is Enter and
    // Shift+F2 searches as F2 does.
    std::optional<Qt::KeyboardModifiers> modificadores = std::nullopt;
};

// First match wins: the grid's own keys come before the screen's, the search
// results' before the order rows'.
const Regra Tabela[] = {
    {so(C::Quantidade) | so(C::Preco) | Pesquisas, {Qt::Key_Escape}, A::CancelarLinha},

    {so(C::Grade), {Qt::Key_Return, Qt::Key_Enter}, A::TomarResultado, pesquisa},
    {so(C::Grade), {Qt::Key_Escape}, A::VoltarAoPedido, pesquisa},
    {so(C::Grade), {Qt::Key_Slash, Qt::Key_I}, A::ImagemDoResultado, pesquisa},
    {so(C::Grade), {Qt::Key_Space}, A::EstoqueDoResultado,
     [](const EstadoDasTeclas &e) { return e.emPesquisa && e.direitoTodosOsSaldos; }},
    {so(C::Grade), {Qt::Key_Space, Qt::Key_Delete}, A::Engolir, pesquisa},
    {so(C::Grade), {Qt::Key_R}, A::FiltrarPelaObservacao, pesquisa},
    {so(C::Grade), {Qt::Key_F}, A::FiltrarPeloFabricante, pesquisa},
    {so(C::Grade), {Qt::Key_F7}, A::PedidosDoItem, pesquisa},
    // Past the last result: the next page.
    {so(C::Grade), {Qt::Key_Down}, A::MaisResultados,
     [](const EstadoDasTeclas &e) { return e.emPesquisa && e.ultimoResultado; }},

    {so(C::Grade), {Qt::Key_F1}, A::ObservacaoDaLinha,
     [](const EstadoDasTeclas &e) { return linhas(e) && e.direitoF1; }},
    {so(C::Grade), {Qt::Key_F8}, A::ComplementoDaLinha, linhas},
    {so(C::Grade), {Qt::Key_F7}, A::EntregaImediata, linhas},
    {so(C::Grade), {Qt::Key_F6}, A::FormulacaoDaLinha, linhas},
    {so(C::Grade), {Qt::Key_F9}, A::Sugestoes, pedido},
    {so(C::Grade), {Qt::Key_Delete}, A::RemoverLinha, linhas},
    // "+" on the order's rows is no price typed over: back to the item code.
    {so(C::Grade), {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape, Qt::Key_Plus}, A::FocarCodigoDoItem, pedido},

    {so(C::OrdemPorSaldo), {Qt::Key_Return, Qt::Key_Enter}, A::FocarCodigoDoItem},

    {Pesquisas, {Qt::Key_Right}, A::RetomarTextoDaPesquisa, [](const EstadoDasTeclas &e) { return e.campoVazio; }},
    // Enter in the description moves on before it searches; in the
    // manufacturer only while it has no search to repeat.
    {so(C::Descricao), {Qt::Key_Return, Qt::Key_Enter}, A::AvancarEPesquisar},
    {so(C::Fabricante), {Qt::Key_Return, Qt::Key_Enter}, A::AvancarEPesquisar,
     [](const EstadoDasTeclas &e) { return e.semPesquisaAnterior; }},
    {Pesquisas, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Down}, A::Pesquisar},
    {Pesquisas, {Qt::Key_F9}, A::Sugestoes},

    {Todos, {Qt::Key_F11}, A::FocarCliente},
    {Todos, {Qt::Key_F10}, A::AbrirFormasDePagamento},
    {Todos, {Qt::Key_F2}, A::PesquisarCliente},
    {so(C::Proposta), {Qt::Key_F5}, A::ListarPropostas},
    {Todos, {Qt::Key_F5}, A::FocarProposta},
    {Todos, {Qt::Key_F3}, A::FocarCodigoDoItem},
    {Descontos, {Qt::Key_F12}, A::FocarDeducoes, [](const EstadoDasTeclas &e) { return e.deducoesVisiveis; }},
    // The item code and the two search fields reach the discount also while
    // the item's details show.
    {so(C::CodigoDoItem) | Pesquisas, {Qt::Key_F4}, A::FocarDescontoValor},
    {Todos, {Qt::Key_F4}, A::FocarDescontoValor, [](const EstadoDasTeclas &e) { return !e.detalhesVisiveis; }},
    {so(C::CodigoDoItem), {Qt::Key_Down}, A::IrParaAGrade},
    {ComSaida, {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Tab}, A::SairDoCampo},
};

bool casa(const Regra &r, C campo, TeclaDoPedido tecla, const EstadoDasTeclas &estado)
{
    if (!(r.campos & so(campo)))
        return false;
    bool achou = false;
    for (int t : r.teclas)
        achou = achou || (t != 0 && t == tecla.codigo);
    if (!achou)
        return false;
    const Qt::KeyboardModifiers sem = tecla.modificadores & ~Qt::KeyboardModifiers(Qt::KeypadModifier);
    if (r.modificadores && *r.modificadores != sem)
        return false;
    return r.condicao(estado);
}

} // namespace

AcaoDaTecla TeclasDoPedido::acao(CampoDoPedido campo, TeclaDoPedido tecla, const EstadoDasTeclas &estado)
{
    for (const Regra &r : Tabela)
        if (casa(r, campo, tecla, estado))
            return r.acao;
    return A::Nenhuma;
}

} // namespace vx::sales::pedidos
