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

// The filters of the immediate hand-over at the counter ("Entrega").
struct FiltroDaEntrega
{
    qint64 pedido = 0;
    QDate de, ate;
    int vendedor = 0;  // 0: any
    int cliente = 0;   // 0: any
    QString item;      // text contained in an item's description
    int empresaLogada = 0;
    bool somenteLocal = false; // T_CONFIG.BXENTIMEDLOCAL
};

struct PedidoParaEntregar
{
    qint64 nrven = 0;
    int cdemp = 0;
    QDateTime emissao;
    QString cliente, vendedor, tpent;
};
QList<PedidoParaEntregar> PedidosParaEntregar(Session &s, const FiltroDaEntrega &f);

struct ItemParaEntregar
{
    int registro = 0, cditem = 0, empitem = 0, empven = 0, cdemp_iv = 0;
    QString deitem, fabricante, unidade, numserie, endest;
    Currency preco, pendente;
    Currency atendido;    // "ATENDIDO": starts at the pending quantity
    bool marcado = true;  // "ST" = "*"
    Currency total() const { return pendente * preco; }
};
// The lines of the order (number and company) that can be handed over now.
QList<ItemParaEntregar> ItensParaEntregar(Session &s, qint64 nrven, int empven, const FiltroDaEntrega &f);

struct EntregaParaGravar
{
    qint64 nrven = 0;
    int empven = 0;
    int cdsep = 0;           // the checker who confirmed
    QString conferente;      // the checker's name
    int empresaLogada = 0;
    QString hostname;
    QDateTime agora;
    QList<ItemParaEntregar> itens;
};

// "Confirmar Entrega": one transaction that locks the order's lines,
// refuses a quantity above what is still pending, marks the lines handed
// over (delivered when wholly), sets the order's kind ("I" and the others
// become "O"; "E", "V" and "P" become "P" while more was pending than was
// handed over), keeps the serial text on the line and on its first stock
// movement, records the delivery (T_ENTIMED, its number by RETURNING) with
// one separation row and one delivery line per item, marks the line's
// separation rows delivered and sets STProd "E" when no raw material is
// left. Returns the delivery number. Nothing marked with a quantity:
// "Nenhum item definido para baixa!!!" and nothing written.
int GravarEntregaImediata(Session &s, const EntregaParaGravar &e);

} // namespace vx::sales::expedicao
