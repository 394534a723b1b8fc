#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::sales::expedicao {

// "Tipo" of an order on the expedition lists: its delivery kind as a text,
// "Venda Cancelada" for a cancelled order whatever the kind.
QString TextoDoTipo(const QString &tpent, const QString &status);

// The filters of "Separação de Entregas".
struct FiltroDaSeparacao
{
    int empresa = 0;       // store of the items; 0: all
    qint64 pedido = 0;     // 0: any
    QString tipo;          // "", "IMEDIATA", "IMPRIMIR ROM", "ENTREGAR", "VEM BUSCAR"
    QDate de, ate;         // issue period; an invalid date sets no bound
    bool produtoFinal = false; // "Mostrar Produto Final": formula products too
    bool separacaoObrigatoria = false; // T_CONFIG.NFEPEDSEP: lines with more ordered than attended
};

struct PedidoParaSeparar
{
    int cdemp = 0;
    qint64 nrven = 0;
    QDateTime emissao, prazo;
    QString cliente, status, vendedor, tipo, tpent, obs;
    int romaneio = 0, confSepa = 0, empcli = 0;
};
// The distinct orders with something still to separate, by company,
// number and deadline.
QList<PedidoParaSeparar> PedidosParaSeparar(Session &s, const FiltroDaSeparacao &f);

// One line of the item list: what is pending and what is separated now.
struct ItemParaSeparar
{
    int registro = 0, cdemp_iv = 0, cditem = 0, empitem = 0, empven = 0;
    QString deitem, fabricante, numserie, endest, obs, obs2;
    Currency pendente; // "Separar"
    Currency agora;    // "Entregue": starts at the pending quantity
    Currency preco;
    bool imediato = false;
    int lote = 0, caixa = 0;
};
// The pending lines of the order, of the chosen store or, with none, of
// every store at the logged company's address; by row.
QList<ItemParaSeparar> ItensParaSeparar(Session &s, qint64 nrven, int empven, const FiltroDaSeparacao &f,
                                        int empresaLogada);

// The warnings on leaving "Lote" and "Caixa" (empty: nothing to say).
QString AvisoDoLote(Session &s, int cditem, int lote);
QString AvisoDaCaixa(Session &s, int cditem, int lote, int caixa);

struct SeparacaoParaGravar
{
    qint64 nrven = 0;
    int empven = 0;
    int cdsep = 0;      // the checker who confirmed
    QDateTime agora;
    QList<ItemParaSeparar> itens;
};

struct SeparacaoGravada
{
    int linhas = 0;              // separation rows written
    bool producaoConcluida = false; // STProd became "P"
};

// "Confirmar": one transaction that locks the order's lines, refuses a
// quantity above what is still pending (another terminal may have separated
// meanwhile) and a box without batch that several batches hold, writes one
// t_itsep row per line with a quantity, stamps the order with the checker
// and the time, marks a line delivered once it is wholly separated, marks
// the boxes of the batch delivered, keeps the serial text in the row and in
// the line's NumSerie, and sets STProd "P" when no raw material is left.
// Nothing separated is refused and writes nothing.
SeparacaoGravada GravarSeparacao(Session &s, const SeparacaoParaGravar &sep);

} // namespace vx::sales::expedicao
