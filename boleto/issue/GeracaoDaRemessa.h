#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

#include <functional>

namespace vx {
class Clock;
class Session;
}

namespace vx::boleto {

class Boleto;

// A row of the remittance screen's title list, as the generation reads it.
struct LinhaDaRemessa
{
    int autocod = 0;
    bool marcada = true;
    QString nossonum;
    QString protestosn = QStringLiteral("S");
};

// What the remittance screen hands the generation.
struct PedidoDeRemessa
{
    QString portador;       // the carrier box: "237 - BRADESCO"
    QString cnpjLoja;       // the store whose CNPJ owns the remittance
    QDate ini, fin;         // the period searched
    QDate processamento;    // the dialog's processing date
    int diasProtesto = 5;   // the dialog's protest days
    bool jaGerados = false; // "Já Gerados": titles already sent may go again
    QString usuario;        // the session's user
    int empresa = 0;        // the logged company (T_RECLOT.CDEMP)
    Currency multa;         // the logged company's fine percentage (MULAPV)
    QList<LinhaDaRemessa> linhas;
};

// What the confirmation dialog shows before anything is stored.
struct PreviaDaRemessa
{
    int quantidade = 0;
    Currency valor;
    int numero = 0;   // the remittance number the file will carry if no other station sends first
    // The batch number shown: Banco do Brasil and HSBC follow their account's
    // last batch, the other banks the highest batch recorded.
    int lote = 0;
    QString arquivo;  // the file the bank's rules would write now
};

struct RemessaGerada
{
    int lote = 0;
    int numero = 0;
    QString arquivo;
    int quantidade = 0;
    Currency valor;
};

// The carrier's code ("237 - BRADESCO" gives "237"); empty when none.
QString CodigoDoPortador(const QString &portador);
// "Remessa 00000042 gerada com sucesso!"
QString MensagemDeSucesso(int numero);

// The count, sum, next number and the file name, building the file text as
// the generation would (so a title the bank refuses is told here already).
PreviaDaRemessa PrepararRemessa(Session &session, Boleto &boleto, const PedidoDeRemessa &pedido, const Clock &relogio);

// One batch, whole or absent: the file text is built first; then, in one
// transaction, the remittance number (REMESSA + 1, by UPDATE … RETURNING),
// the batch row (its key by RETURNING), the marks of its titles (still open,
// and unsent unless `jaGerados`) and the account's LOTE; the file is
// written beside its name before the commit and takes its name only once
// the commit succeeded. Any failure stores nothing and leaves no file.
RemessaGerada GerarRemessa(Session &session, Boleto &boleto, const PedidoDeRemessa &pedido, const Clock &relogio);

// Gives the file written at `escrito` the name `nome`, never replacing a
// file: while another holds the name (a station that named its file in the
// meantime), `proximoNome` gives the next to try, five times at most. The
// name it took; an empty one when none was free, with the reason in `erro`.
QString NomearArquivoEscrito(const QString &escrito, QString nome, const std::function<QString()> &proximoNome,
                             QString &erro);

// Cancels a batch in one transaction: its row gets STATUS "C", its titles
// are freed (CODLOTE 0, EMTBOR "N"). A batch cancelled already is refused.
void CancelarLote(Session &session, int codlote, const Clock &relogio);

} // namespace vx::boleto
