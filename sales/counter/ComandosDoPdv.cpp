/*
 * Holds the counter's commands as one constant table, each entry pairing an internal name with its
 * caption and key sequence. The table is built on the first call, and later calls return the same
 * list.
 */
#include "sales/counter/ComandosDoPdv.h"

namespace vx::sales {

const QList<ComandoDoPdv> &ComandosDoPdv()
{
    // Entries are filled by position, so the order of the values must follow the fields of
    // ComandoDoPdv. No key sequence appears twice; Qt treats equal active shortcuts as ambiguous,
    // so a new command needs a free one (F9 is not used here). An empty {} means no shortcut, as
    // in the last three entries. Accents belong to the captions; the internal names are plain
    // ASCII and differ from each other.
    static const QList<ComandoDoPdv> comandos = {
        {"FINALIZAR1", "FINALIZAR", QKeySequence(Qt::Key_F1)},
        {"PEDIDO1", "PEDIDO", QKeySequence(Qt::Key_F2)},
        {"CLIENTE1", "CLIENTE", QKeySequence(Qt::Key_F3)},
        {"CAN1", "CANCELA CUPOM", QKeySequence(Qt::Key_F4)},
        {"CPFNANOTA1", "CPF NA NOTA", QKeySequence(Qt::Key_F5)},
        {"AXADEENTREGA1", "TAXA DE ENTREGA", QKeySequence(Qt::Key_F6)},
        {"PREODEATACADO1", "PREÇO DE ATACADO", QKeySequence(Qt::Key_F7)},
        {"IMPORTARDOORAMENTO1", "IMPORTAR DO ORÇAMENTO", QKeySequence(Qt::Key_F8)},
        {"CONSULTADEPREOS2", "CONSULTA DE PREÇOS", QKeySequence(Qt::Key_F10)},
        {"LANCAMENTOS1", "LANÇAMENTOS", QKeySequence(Qt::Key_F11)},
        {"CO1", "CONSULTA A CHEQUES", QKeySequence(Qt::SHIFT | Qt::Key_F1)},
        {"FECHAMENTO1", "FECHAMENTO DE OPERADOR", QKeySequence(Qt::CTRL | Qt::Key_F)},
        {"DE1", "CANCELA ITEM DA VENDA", QKeySequence(Qt::CTRL | Qt::Key_I)},
        {"DES1", "DESCONTO CUPOM R$", QKeySequence(Qt::CTRL | Qt::Key_D)},
        {"DESCONTOCUPOM1", "DESCONTO CUPOM %", QKeySequence(Qt::CTRL | Qt::Key_G), 2, true},
        {"DESCONTOITEM1", "DESCONTO ITEM %", QKeySequence(Qt::CTRL | Qt::Key_H), 2, true},
        {"BOLETO1", "BAIXAR TÍTULOS A RECEBER", QKeySequence(Qt::CTRL | Qt::Key_B)},
        {"GAVETA1", "GAVETA", QKeySequence(Qt::CTRL | Qt::Key_K)},
        {"re1", "RECIBOS", QKeySequence(Qt::CTRL | Qt::Key_R)},
        {"CONFERNCIA1", "CONFERÊNCIA", QKeySequence(Qt::CTRL | Qt::Key_E)},
        {"RECUPERARLTIMAVENDA1", "RECUPERAR ÚLTIMA VENDA", QKeySequence(Qt::CTRL | Qt::Key_U)},
        {"CONFIGURAES1", "TABELA DE PREÇOS", QKeySequence(Qt::CTRL | Qt::Key_T)},
        {"NotaFiscalEletrnica1", "NOTA FISCAL ELETRÔNICA", QKeySequence(Qt::CTRL | Qt::Key_N)},
        {"CADASTRORPIDODEITENS1", "CADASTRO RÁPIDO DE ITENS", QKeySequence(Qt::CTRL | Qt::Key_P)},
        {"AgruparPedidosemAberto1", "AGRUPAR PEDIDOS EM ABERTO", QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_A)},
        {"LerPeso1", "LER PESO", QKeySequence(Qt::SHIFT | Qt::Key_P)},
        {"VENDASEMCUPOM1", "ORÇAMENTO", QKeySequence(Qt::CTRL | Qt::Key_S)},
        {"ConsultaroStatusdoServico1", "STATUS DA SEFAZ", {}},
        {"ANALTICO2", "ANALÍTICO", {}, 2, false, "FaturamentoporCaixa1"},
        {"SINTTICO2", "SINTÉTICO", {}, 2, false, "ResumodeMapadeVendas1"},
    };
    // The reference stays valid after the call because the list is static, so callers need no
    // copy.
    return comandos;
}

} // namespace vx::sales
