#pragma once

#include "sales/orders/entry/PedidoEmDigitacao.h"

#include <QList>
#include <QSet>
#include <QString>

#include <utility>

namespace vx {
class Session;
}

namespace vx::sales::pedidos {

// One suggested item of the screen's suggestion file ("VendSug" + NNN +
// ".sys"): the item code in characters 1 to 8, its company in 10 to 12, the
// quantity in 14 to 22 ("0000,0000") and, for the lines of an indication
// list, the list in 24 to 29 and its company in 31 to 33.
struct ItemSugerido
{
    int cditem = 0;
    int empresa = 0;
    Decimal qtde;
    int nrlista = 0;                  // 0: not from an indication list
    int emplista = 0;
};

// The line's fields, each read only within the line; a code, company or
// quantity that is no number raises vx::Error naming the line, and a line
// too short for the list fields has none.
ItemSugerido LerLinhaDaSugestao(const QString &linha);

// The file's lines (none when it is missing; blank lines left out); the
// first unreadable line raises vx::Error, with the lines before it lost to
// nobody: `lidos` keeps them.
// The indication lists write the file (registers::ListasDeIndicacao).
QList<ItemSugerido> LerSugestoes(const QString &caminho, QList<ItemSugerido> *lidos = nullptr);

// Whether the register holds the line's product under its company: a code
// that company lacks brings nothing in, not the same code of another one.
bool ProdutoDaSugestaoExiste(Session &session, const ItemSugerido &s);

// A new order starts without the suggestions of the last one: the lists
// append to the file, so what is left would come in again. A file that
// stays raises vx::Error naming it.
void ApagarSugestoes(const QString &caminho);

// One pass of suggested items through the entry: a product (its code and
// company) comes in at most once, so a pass that follows the suggestions of
// what it entered always ends.
class PassagemDasSugestoes
{
public:
    // True the first time the product of `s` comes in this pass.
    bool primeiraVez(const ItemSugerido &s);

private:
    QSet<std::pair<int, int>> m_tomados; // code and company
};

} // namespace vx::sales::pedidos
