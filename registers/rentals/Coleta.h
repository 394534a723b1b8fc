#pragma once

#include "core/util/Currency.h"
#include "core/util/VendrixForward.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace vx::registers::rentals {

// Amounts and weights of a collection are four-decimal values; "raw" is
// their count of ten-thousandths.

// A line: round(W × P / 10000) of the raw weight and price, ties to even.
Currency ValorDaLinha(Currency peso, Currency preco);

// The running total as the collection screen keeps it: after every line the
// total shown has two decimals, while a line keeps four.
class TotalDaColeta
{
public:
    void adicionar(Currency linha);
    // The list empty after the removal gives 0.
    void remover(Currency linha, bool listaVazia);
    Currency valor() const { return m_total; }
    void zerar() { m_total = {}; }

private:
    Currency m_total;
};

// What a typed price asks: the maximum is VALCMPMAX when above 0, else
// VALCMP; above VALCMP (and up to the maximum) it needs a release.
enum class PrecoDaColeta { Livre, PrecisaLiberacao, AcimaDoMaximo };
PrecoDaColeta ConferirPreco(Currency preco, Currency valcmp, Currency valcmpmax);

// The rounding dialog: a new total within the user's limits of discount and
// addition (percent; equal to the limit allowed). The message of a refusal,
// or nothing. A collection of total 0 cannot be rounded (its percentage has
// no meaning).
std::optional<QString> ConferirArredondamento(Currency valorOriginal, Currency novoValor, Currency descMax,
                                              Currency acrMax);
// The dialog opens only for a user with both limits above 0.
bool PodeArredondar(Currency descMax, Currency acrMax);

// The release of a price above the normal one: an active user, his password
// by the program's hash check (with the attempt brake), holding the right
// "ComprarAcimadoPrecodeCompr1" or being an administrator.
bool AutorizaCompraAcimaDoPreco(Session &session, ControleDeTentativas *tentativas, const QString &usuario,
                                const QString &senha);

// The report's period moved by a month (`meses` 1 or -1). The day stays,
// at most 28 in February and 30 in a month of 30 days; an end date on the
// last day of its month (February of 29 days in years divisible by 4) goes to
// the last day of the new month, February still at most 28.
QDate MoverMes(const QDate &data, int meses, bool fimDoPeriodo);

struct LinhaDaColeta
{
    int cditem = 0;
    int empitem = 0;
    Currency peso, preco;
};

struct ColetaParaGravar
{
    int cdemp = 0;       // logged company
    QString cdusu;       // logged user
    int cdfor = 0;       // the collector's supplier record
    int empfor = 0;
    QString nome;        // the collector's name as shown
    QString hostname, ip;
    QDateTime emissao;
    Currency subtotal;   // sum of the lines as shown
    Currency diferenca;  // the rounding: negative a discount, positive an addition
    QList<LinhaDaColeta> linhas;
};

// Header, lines and their entry movements in one transaction; the number
// comes back from the insert. A collection without lines or of total 0 is
// refused before anything is written.
qint64 GravarColeta(Session &session, const ColetaParaGravar &coleta);

} // namespace vx::registers::rentals
