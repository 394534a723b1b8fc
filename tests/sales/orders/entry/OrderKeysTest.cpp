/*
 * Checks which action a pressed key leads to, given the field it was pressed in and the state of
 * the order screen. The decision is a static call, TeclasDoPedido::acao, that receives everything
 * it needs as arguments, so no window is opened. Small builders make the usual states and com()
 * switches on one more flag. A table of cases runs through one parameterized test, and a separate
 * test at the end covers F4 in the search fields over every mix of field and details flag.
 */
#include "sales/orders/entry/TeclasDoPedido.h"

#include <gtest/gtest.h>

#include <cctype>

namespace vx::sales::pedidos {
namespace {

using C = CampoDoPedido;
using A = AcaoDaTecla;

// The states a key is pressed in.
EstadoDasTeclas pedidoComLinhas()
{
    // Just the one flag is set; the rest keep the defaults of EstadoDasTeclas. The builders depend
    // on those defaults meaning "off", so a new flag that starts as true would change the cases
    // below without any edit here.
    EstadoDasTeclas e;
    e.temLinhas = true;
    return e;
}
// No rows, no search under way and no rights. The cases use it as the plain background: F8 in the
// grid gives nothing here and ComplementoDaLinha once pedidoComLinhas() supplies a row.
EstadoDasTeclas pedidoVazio() { return {}; }
// A search's results showing in the grid; ultimo tells whether the current one is the last, which
// is what turns Down from a plain move into MaisResultados.
EstadoDasTeclas emPesquisa(bool ultimo = false)
{
    EstadoDasTeclas e;
    e.emPesquisa = true;
    e.ultimoResultado = ultimo;
    // The order keeps its rows behind the results, so these cases also prove that the search wins
    // over the rows. F7 must give PedidosDoItem and not EntregaImediata, and Delete must be
    // swallowed instead of removing a row that is out of sight.
    e.temLinhas = true;
    return e;
}
// Returns the state with one more flag on. The state comes by value and the flag as a pointer to
// member, so any bool of EstadoDasTeclas can be named at the call, and calls can be nested to set
// several.
EstadoDasTeclas com(EstadoDasTeclas e, bool EstadoDasTeclas::*campo)
{
    e.*campo = true;
    return e;
}

// One line of the key table. The cases are filled by position, so a field inserted in the middle
// would shift the values of every line; add new ones at the end with a default. The name has a
// second job: the test's own name is made from it.
struct Caso
{
    const char *nome;
    C campo;
    int tecla;
    EstadoDasTeclas estado;
    A acao;
    // Last and with a default, so that lines without a modifier can leave it out.
    Qt::KeyboardModifiers modificadores = Qt::NoModifier;
};

// GoogleTest finds this by argument lookup, which is why it stands in the same namespace as Caso.
// Without it a failing parameter would be printed as the raw bytes of the struct.
void PrintTo(const Caso &c, std::ostream *os) { *os << c.nome; }

// Holds no state of its own; it exists to tie the suite's name to the parameter type.
class TabelaDeTeclas : public testing::TestWithParam<Caso>
{
};

TEST_P(TabelaDeTeclas, DecideAAcao)
{
    const Caso &c = GetParam();
    // The inner braces build the pressed key from its code and its modifiers. Both are passed on
    // because Qt marks the keypad's keys with KeypadModifier, and the cases with it show that the
    // keypad's Enter and plus must act like the main ones.
    EXPECT_EQ(TeclasDoPedido::acao(c.campo, {c.tecla, c.modificadores}, c.estado), c.acao);
}

// Many lines come in groups that differ in a single input, so a failure points at the rule that
// broke. F4 in the quantity reaches the discount, gives nothing once detalhesVisiveis is set, and
// works again with that same flag in the item code. Two results look alike but are not: Nenhuma
// leaves the key to the control, as with Tab in the description, while Engolir uses it up, as with
// space on the results without the right. When adding a key, add the neighbouring case where it
// must not act too.
INSTANTIATE_TEST_SUITE_P(
    Teclas, TabelaDeTeclas,
    testing::Values(
        // The screen's keys, from any control that reports them.
        Caso{"F11 anywhere focuses the customer", C::Outro, Qt::Key_F11, pedidoVazio(), A::FocarCliente},
        Caso{"F11 in the grid too", C::Grade, Qt::Key_F11, emPesquisa(), A::FocarCliente},
        Caso{"F10 opens the payment forms", C::Preco, Qt::Key_F10, pedidoVazio(), A::AbrirFormasDePagamento},
        Caso{"F2 searches the customer", C::CodigoDoItem, Qt::Key_F2, pedidoVazio(), A::PesquisarCliente},
        Caso{"Shift+F2 searches as F2 does", C::CodigoDoItem, Qt::Key_F2, pedidoVazio(), A::PesquisarCliente,
             Qt::ShiftModifier},
        Caso{"F5 in the proposal lists the proposals", C::Proposta, Qt::Key_F5, pedidoVazio(), A::ListarPropostas},
        Caso{"F5 elsewhere goes to the proposal", C::OrdemDeCompra, Qt::Key_F5, pedidoVazio(), A::FocarProposta},
        Caso{"Enter on a search-order option goes to the item code", C::OrdemPorSaldo, Qt::Key_Return, pedidoVazio(),
             A::FocarCodigoDoItem},
        Caso{"F5 on a search-order option goes to the proposal", C::OrdemPorSaldo, Qt::Key_F5, pedidoVazio(),
             A::FocarProposta},
        Caso{"F3 goes to the item code", C::DescontoValor, Qt::Key_F3, pedidoVazio(), A::FocarCodigoDoItem},
        // F4 and F12: the discounts and the deductions.
        Caso{"F4 reaches the discount value", C::Quantidade, Qt::Key_F4, pedidoVazio(), A::FocarDescontoValor},
        Caso{"F4 not while the item's details show", C::Quantidade, Qt::Key_F4,
             com(pedidoVazio(), &EstadoDasTeclas::detalhesVisiveis), A::Nenhuma},
        Caso{"F4 from the item code even with the details", C::CodigoDoItem, Qt::Key_F4,
             com(pedidoVazio(), &EstadoDasTeclas::detalhesVisiveis), A::FocarDescontoValor},
        Caso{"F12 in a discount reaches the deductions", C::DescontoPercentual, Qt::Key_F12,
             com(pedidoVazio(), &EstadoDasTeclas::deducoesVisiveis), A::FocarDeducoes},
        Caso{"F12 does nothing with the deductions hidden", C::DescontoValor, Qt::Key_F12, pedidoVazio(),
             A::Nenhuma},
        Caso{"F12 does nothing outside the discounts", C::CodigoDoItem, Qt::Key_F12,
             com(pedidoVazio(), &EstadoDasTeclas::deducoesVisiveis), A::Nenhuma},
        // The entry row.
        Caso{"Down in the item code goes to the grid", C::CodigoDoItem, Qt::Key_Down, pedidoVazio(), A::IrParaAGrade},
        Caso{"Down in the quantity is the field's", C::Quantidade, Qt::Key_Down, pedidoVazio(), A::Nenhuma},
        Caso{"Esc in the quantity gives the row up", C::Quantidade, Qt::Key_Escape, pedidoVazio(), A::CancelarLinha},
        Caso{"Esc in the price gives the row up", C::Preco, Qt::Key_Escape, pedidoVazio(), A::CancelarLinha},
        Caso{"Enter in the item code leaves it", C::CodigoDoItem, Qt::Key_Return, pedidoVazio(), A::SairDoCampo},
        Caso{"the keypad's Enter leaves it too", C::CodigoDoItem, Qt::Key_Enter, pedidoVazio(), A::SairDoCampo,
             Qt::KeypadModifier},
        Caso{"Tab leaves a deduction", C::Deducao, Qt::Key_Tab, pedidoVazio(), A::SairDoCampo},
        Caso{"Enter on a button is the button's", C::Outro, Qt::Key_Return, pedidoVazio(), A::Nenhuma},
        // The search fields.
        Caso{"Enter in the description moves on, then searches", C::Descricao, Qt::Key_Return, pedidoVazio(),
             A::AvancarEPesquisar},
        Caso{"the keypad's Enter in the description too", C::Descricao, Qt::Key_Enter, pedidoVazio(),
             A::AvancarEPesquisar, Qt::KeypadModifier},
        Caso{"Down in the description searches where it is", C::Descricao, Qt::Key_Down, pedidoVazio(),
             A::Pesquisar},
        Caso{"Enter in the manufacturer with a search to repeat searches where it is", C::Fabricante,
             Qt::Key_Return, pedidoVazio(), A::Pesquisar},
        Caso{"Enter in the manufacturer with none moves on first", C::Fabricante, Qt::Key_Return,
             com(pedidoVazio(), &EstadoDasTeclas::semPesquisaAnterior), A::AvancarEPesquisar},
        Caso{"Down in the manufacturer searches", C::Fabricante, Qt::Key_Down,
             com(pedidoVazio(), &EstadoDasTeclas::semPesquisaAnterior), A::Pesquisar},
        Caso{"Esc in the description gives the row up", C::Descricao, Qt::Key_Escape, pedidoVazio(), A::CancelarLinha},
        Caso{"F9 in the manufacturer opens the indication lists", C::Fabricante, Qt::Key_F9, pedidoVazio(),
             A::Sugestoes},
        Caso{"F9 in the item code does nothing", C::CodigoDoItem, Qt::Key_F9, pedidoVazio(), A::Nenhuma},
        Caso{"Tab in the description is the field's", C::Descricao, Qt::Key_Tab, pedidoVazio(), A::Nenhuma},
        Caso{"Right in an empty search field takes the last text", C::Descricao, Qt::Key_Right,
             com(pedidoVazio(), &EstadoDasTeclas::campoVazio), A::RetomarTextoDaPesquisa},
        Caso{"Right in a typed search field moves the cursor", C::Fabricante, Qt::Key_Right, pedidoVazio(),
             A::Nenhuma},
        // The grid with the order's rows.
        Caso{"F1 on a row with the right edits its observation", C::Grade, Qt::Key_F1,
             com(pedidoComLinhas(), &EstadoDasTeclas::direitoF1), A::ObservacaoDaLinha},
        Caso{"F1 without the right does nothing", C::Grade, Qt::Key_F1, pedidoComLinhas(), A::Nenhuma},
        Caso{"F8 on a row: its complement", C::Grade, Qt::Key_F8, pedidoComLinhas(), A::ComplementoDaLinha},
        Caso{"F8 without rows does nothing", C::Grade, Qt::Key_F8, pedidoVazio(), A::Nenhuma},
        Caso{"F7 on a row switches its delivery", C::Grade, Qt::Key_F7, pedidoComLinhas(), A::EntregaImediata},
        Caso{"F6 on a row reopens its formula", C::Grade, Qt::Key_F6, pedidoComLinhas(), A::FormulacaoDaLinha},
        Caso{"F9 opens the indication lists, rows or not", C::Grade, Qt::Key_F9, pedidoVazio(), A::Sugestoes},
        Caso{"Delete removes the row", C::Grade, Qt::Key_Delete, pedidoComLinhas(), A::RemoverLinha},
        Caso{"Delete without rows does nothing", C::Grade, Qt::Key_Delete, pedidoVazio(), A::Nenhuma},
        Caso{"Enter on the rows goes back to the item code", C::Grade, Qt::Key_Return, pedidoVazio(),
             A::FocarCodigoDoItem},
        Caso{"Esc on the rows goes back to the item code", C::Grade, Qt::Key_Escape, pedidoComLinhas(),
             A::FocarCodigoDoItem},
        Caso{"R on the rows is nothing", C::Grade, Qt::Key_R, pedidoComLinhas(), A::Nenhuma},
        Caso{"plus on the rows goes back to the item code", C::Grade, Qt::Key_Plus, pedidoComLinhas(),
             A::FocarCodigoDoItem},
        Caso{"the keypad's plus on the rows too", C::Grade, Qt::Key_Plus, pedidoComLinhas(), A::FocarCodigoDoItem,
             Qt::KeypadModifier},
        Caso{"plus on the results is the grid's", C::Grade, Qt::Key_Plus, emPesquisa(), A::Nenhuma},
        // The grid with a search's results.
        Caso{"Enter on a result takes it", C::Grade, Qt::Key_Return, emPesquisa(), A::TomarResultado},
        Caso{"Esc on the results goes back to the order", C::Grade, Qt::Key_Escape, emPesquisa(), A::VoltarAoPedido},
        Caso{"slash shows the result's picture", C::Grade, Qt::Key_Slash, emPesquisa(), A::ImagemDoResultado},
        Caso{"I shows the result's picture", C::Grade, Qt::Key_I, emPesquisa(), A::ImagemDoResultado},
        Caso{"space with the right shows every stock", C::Grade, Qt::Key_Space,
             com(emPesquisa(), &EstadoDasTeclas::direitoTodosOsSaldos), A::EstoqueDoResultado},
        Caso{"space without the right is used up", C::Grade, Qt::Key_Space, emPesquisa(), A::Engolir},
        Caso{"R filters by the observation", C::Grade, Qt::Key_R, emPesquisa(), A::FiltrarPelaObservacao},
        Caso{"F filters by the manufacturer", C::Grade, Qt::Key_F, emPesquisa(), A::FiltrarPeloFabricante},
        Caso{"F7 on a result lists its open orders", C::Grade, Qt::Key_F7, emPesquisa(), A::PedidosDoItem},
        Caso{"Down past the last result reads more", C::Grade, Qt::Key_Down, emPesquisa(true), A::MaisResultados},
        Caso{"Down within the results moves", C::Grade, Qt::Key_Down, emPesquisa(false), A::Nenhuma},
        Caso{"Delete on the results is used up", C::Grade, Qt::Key_Delete, emPesquisa(), A::Engolir},
        Caso{"F9 on the results does nothing", C::Grade, Qt::Key_F9, emPesquisa(), A::Nenhuma},
        Caso{"F4 on the results reaches the discount", C::Grade, Qt::Key_F4, emPesquisa(), A::FocarDescontoValor}),
    [](const testing::TestParamInfo<Caso> &i) {
        // Turns the case's name into one GoogleTest accepts, with each character other than a
        // letter or digit replaced by an underscore: "Shift+F2 searches as F2 does" becomes
        // Shift_F2_searches_as_F2_does. The results must be unique within the suite, so two names
        // differing in punctuation alone would clash.
        std::string n;
        // The cast inside the loop is needed because isalnum is undefined for negative values,
        // which a plain char can hold for anything beyond ASCII.
        for (const char *c = i.param.nome; *c; ++c)
            n += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return n;
    });

// F4 in the description or the manufacturer jumps to the discount value
// and searches nothing, also while the details of the row begun show.
TEST(OrderKeys, F4FromBothSearchFieldsEvenWithTheDetails)
{
    // Two fields by two settings of the details make four checks, all expecting the same action.
    // This sets the search fields beside the item code and apart from the quantity, where visible
    // details stop F4.
    for (const C campo : {C::Descricao, C::Fabricante})
        for (const bool detalhes : {false, true}) {
            // A fresh state for each pass, so nothing but the details flag differs between them.
            EstadoDasTeclas e;
            e.detalhesVisiveis = detalhes;
            // The streamed text names the combination, since all four share this line and a bare
            // failure would not say which one it was.
            EXPECT_EQ(TeclasDoPedido::acao(campo, {Qt::Key_F4, Qt::NoModifier}, e), A::FocarDescontoValor)
                << (campo == C::Descricao ? "description" : "manufacturer") << (detalhes ? ", details shown" : "");
        }
}

} // namespace
} // namespace vx::sales::pedidos
