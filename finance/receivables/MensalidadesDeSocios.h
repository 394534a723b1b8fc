#pragma once

#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace vx {
class Session;
}

// The monthly fees of an association's members: one receivable title per
// active member for the month, and the settlement of the titles of the
// members a spreadsheet names as having paid.
namespace vx::finance {

// The due date of a month's fee: the month's last day.
QDate VencimentoDaMensalidade(const QDate &dia);

struct FiltroDeSocios
{
    QString nome;        // the start of the name; a leading blank: contained in it
    QString documento;   // the start of the document's digits
    QString referencia;  // the start of the registration number
};

struct SocioDaCobranca
{
    int cdcli = 0;
    QString decli, documento /* as shown */, referencia;
    Currency valor;
    int empcli = 1;  // the company the customer is registered under
};

// The active customers under the filter, by name, each at the fee.
QList<SocioDaCobranca> ListarSocios(Session &session, const FiltroDeSocios &filtro, Currency valor);

struct AutorDaCobranca
{
    QString usuario;
    int cdemp = 0;          // the logged company (settlements and cash book)
    Currency jurdia, multa; // the company's daily interest and fine, in percent
    int cdtpg = 0;          // the configuration's cash payment type
    QDateTime agora;
};

struct CobrancaGerada
{
    int gerados = 0;     // titles written
    int existentes = 0;  // members who already had the month's title
};

// For each member without the month's fee title (due on the month's last
// day, made by this routine: "GA"), one title numbered from the title
// counter, each member in a transaction of its own. A failure stops the run
// there with a message naming the member; the titles written before stay.
CobrancaGerada GerarCobrancaDoMes(Session &session, const QList<SocioDaCobranca> &socios, const AutorDaCobranca &autor);

struct LinhaDaPlanilhaDeSocios
{
    int linha = 0;  // in the sheet
    QString referencia, nome, cpf;
    Currency valor;
    bool cadastrado = false, ativo = false, lancado = false;
};

struct PlanilhaDeSocios
{
    QList<LinhaDaPlanilhaDeSocios> linhas;
    QString erro;  // the reason the reading stopped early (the rows before it are kept)
};

// The first sheet of an .xlsx workbook or a separated-values file (";"):
// row 1 is a heading; the rows end before the first one without a name.
// Columns: reference, name, CPF or CNPJ, amount. Each row tells whether the
// document names a customer, whether he is active and whether he has a fee
// title due on the last day of this month or of the last. A file that
// cannot be read at all raises vx::Error.
PlanilhaDeSocios LerPlanilhaDeSocios(Session &session, const QString &arquivo, const QDate &hoje);

struct ImportacaoDeMensalidades
{
    int baixados = 0;
    QStringList falhas;  // one line per title or row left as it was
};

// For each row's member (the last customer whose document's digits are the
// row's), every open fee title due on the last day of this month or of the
// last is settled for its open balance, with its cash-book entry ("R-…",
// marked "S") and status "Q", each title in a transaction of its own.
ImportacaoDeMensalidades ImportarMensalidadesPagas(Session &session, const QList<LinhaDaPlanilhaDeSocios> &linhas,
                                                   const AutorDaCobranca &autor);

} // namespace vx::finance
