#pragma once

#include "core/util/Currency.h"

#include <QList>
#include <QString>

namespace vx {
class Session;
}

namespace vx::stock {

class ListaDaContagem;

// A count read from a count-collector line.
struct ContagemDoColetor
{
    int linha = 0; // from 1
    qint64 cditem = 0;
    Currency qtde;
};

// Reads the collector file (code in 1–10, integer part of the count in
// 11–16, decimals in 18–20; blank lines skipped). A line that does not hold
// a code and a count refuses the whole file with its number, so nothing of
// it is applied.
QList<ContagemDoColetor> LerArquivoDoColetor(const QString &caminho);
QList<ContagemDoColetor> LerLinhasDoColetor(const QStringList &linhas);
// Sets the counts on the list's rows of those products; products not
// listed are passed over. Returns how many rows were set.
int AplicarContagensDoColetor(ListaDaContagem &lista, const QList<ContagemDoColetor> &contagens);

// The item-list file's name from what the user typed: upper case, one
// ".TXT" at the end, a plain name only (no folder, no "..").
QString NomeDoArquivoDaLista(const QString &digitado);
// The item list as 13 fields separated by "|", windows-1252, CR LF.
QStringList LinhasDaListaDaContagem(const ListaDaContagem &lista);
void GravarListaDaContagem(const QString &caminho, const ListaDaContagem &lista);

// The product codes of an item-list file (its first fields). A line whose
// first field is no integer refuses the whole file with its number.
QList<qint64> LerCodigosDaLista(const QString &caminho);
// The list rebuilt from the codes: each registered product with its
// balance in the counted company (0 without a balance row) as its count;
// codes no longer registered are passed over.
ListaDaContagem ReconstruirListaDaContagem(Session &session, const QList<qint64> &codigos, qint64 empresaContada);

} // namespace vx::stock
