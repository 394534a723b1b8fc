#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx {
class Session;
}

namespace vx::nfe {

// The goods receipts a company recorded from suppliers' NF-e (entry notes
// of model 55 with an access key), as the manifest screen lists them.
struct FiltroDosRecebimentos
{
    int fornecedor = 0;
    QString numero;
    QDate de, ate; // invalid: no bound; `ate` takes its whole day
};

struct RecebimentoLocal
{
    int nrreq = 0, emprec = 0, codfor = 0;
    QString nrnfc, defor, stareq, chave;
    QDateTime dtemi;
    vx::Currency totnf;
};

struct ItemDoRecebimento
{
    int cditem = 0;
    QString cditemnf, deitem, und, cfop, cst, ncm;
    vx::Currency qtde, preco;
};

// Newest first.
QList<RecebimentoLocal> ListarRecebimentos(vx::Session &db, int cdemp, const FiltroDosRecebimentos &filtro);
QList<ItemDoRecebimento> ItensDoRecebimento(vx::Session &db, int nrreq, int emprec);
// The newest receipt of the company recorded from the key.
std::optional<RecebimentoLocal> RecebimentoDaChave(vx::Session &db, int cdemp, const QString &chave);

} // namespace vx::nfe
