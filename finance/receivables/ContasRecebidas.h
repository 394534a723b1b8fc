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

namespace vx::finance {

// The filters of ".:: Contas Recebidas"; an empty one adds nothing and every
// value reaches the database bound.
struct FiltroDeRecebidas
{
    std::optional<int> cdemp;    // "Empresa": the settlement's company, the title's by due date
    QString usuario;             // who recorded the settlement
    std::optional<int> codcli;   // with `empcad`, the company of its register
    int empcad = 0;
    QString obs;                 // the settlement's remark begins with it; with a leading blank, contains it
    int vencli = 0;              // salesperson of the title
    std::optional<int> nrtit;
    QString numnf;
    std::optional<QDate> ini, fin;
    // The date the period applies to.
    enum class Data { Baixa, Movimento, Vencimento } data = Data::Movimento;
    bool agruparPorCliente = false;
    int cdfpg = 0;                 // payment condition of the sale
    int cdtpg = 0;                 // payment type of the settlement
    std::optional<int> portador;   // carrier credited
    bool comNF = false;            // only titles with an invoice number
    enum class Ordem { NotaFiscal, Cliente } ordem = Ordem::Cliente;
    int diasDeAtraso = 0;          // at least these days from due date to settlement
};

// One settlement of a receivable title, or with the list grouped by
// customer one line summing the settlements alike.
struct BaixaRecebida
{
    qint64 autocod = 0;  // the settlement's key (0 on a grouped line)
    qint64 codrec = 0;   // the title's key (0 on a grouped line)
    int codemp = 0;      // company of the title
    int emprec = 0;      // company of the title as the settlement stores it
    int cdemp = 0;       // company where the settlement was made
    int codcli = 0, nrtit = 0, seqtit = 0, cdfpg = 0, cdtpg = 0;
    QString decli, deban, numnf, detpg, obs, codusu, deven, statit, modelo, serie;
    Currency valtit, valor, jurdia, vlnf;
    QDateTime dtbai, dtregistro;
    QDate ventit, emis;
    bool agrupada = false;

    // Days from the due date to the settlement, negative when early; 0 on a
    // grouped line.
    qint64 dias() const;
    // The interest the company's daily rate gives for the days late, to
    // four decimals: valtit × jurdia ÷ 100 × dias; 0 when not late.
    Currency jurosAReceber() const;
    // What was received above the title's value (negative for a part).
    Currency jurosRecebidos() const { return valor - valtit; }
};

QList<BaixaRecebida> ListarRecebidas(Session &session, const FiltroDeRecebidas &filtro);

struct TotaisDeRecebidas
{
    Currency recebido, jurosAReceber, jurosRecebidos;
    qsizetype baixas = 0;
};
TotaisDeRecebidas TotalizarRecebidas(const QList<BaixaRecebida> &lista);

// The amounts received per payment type under the same filters ("Com N.F."
// aside), largest first.
struct RecebidoPorTipo
{
    int cdtpg = 0;
    QString detpg;
    Currency total;
};
QList<RecebidoPorTipo> ResumirRecebidasPorTipo(Session &session, const FiltroDeRecebidas &filtro);

// The settlement's remark typed over in the list, stamped with the
// database server's moment; needs "Contas Recebidas - Alterar Observação".
// A grouped line is refused.
void AlterarObservacaoDaBaixa(Session &session, const BaixaRecebida &baixa, const QString &obs, bool podeAlterar);

// Deletes the settlement and reopens its title (pctit less the amount the
// settlement row holds, status "A", the reason in its remark) in one
// transaction. A grouped line, or a settlement already reversed elsewhere,
// is refused and nothing changes. Cash-book rows, cheques and receipts of
// the settlement stay as they are.
void EstornarBaixaRecebida(Session &session, const BaixaRecebida &baixa, const QString &usuario);

} // namespace vx::finance
