#pragma once

#include "finance/receivables/Cheques.h"
#include "finance/receivables/LivroCaixa.h"
#include "finance/receivables/TitulosAReceber.h"
#include "finance/receivables/ValorDevido.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace vx {
class Session;
class TT_RECIBO;
}

namespace vx::finance {

// The filters of "Baixa de Contas a Receber (em lote)"; an empty one adds
// no condition. With own numbers from a return file only those, the
// company and the carrier count.
struct FiltroDaBaixa
{
    int cdemp = 0;
    QString cliente;             // code, or the enrolment number with porMatricula
    bool porMatricula = false;
    int empcad = 0;              // company under which the customer is registered (0: any)
    QString nossoNumero;         // contained in nossonum
    int cdtpg = 0;
    int codpor = 0;
    std::optional<int> nrtit;
    std::optional<int> codred;
    QString obs;                 // contained in obstit
    bool porEmissao = false;     // the period applies to the issue date, else to the due date
    std::optional<QDate> ini, fin;
    bool porFantasia = false;
    QDate dataDosJuros;          // "Juros até:"
    QStringList nossosNumeros;   // read from a return file
};

// One open title of the list with what it costs at its base date.
struct TituloDaBaixa
{
    bool marcado = false;
    ChaveDoTitulo chave;
    int nrtit = 0, seqtit = 0, codpor = 0;
    QDate ventit;
    QDateTime dtreg;
    QDate dtBase;
    qint64 dias = 0;
    Currency valtit, jurdia, pctit, vldesc, mulven, custas, txEmisBol;
    QString decli, numnf, nossonum, cnpjcpf, decta, jurosPorPeriodo, multaPorPeriodo, statit;
    int empcli = 0, codcli = 0, codred = 0, vencli = 0, cdtpg = 0, periodo = 0, nrven = 0;
    ValorDevido devido;
    // The principal still open.
    Currency principal() const { return valtit - pctit; }
};

QList<TituloDaBaixa> ListarTitulosDaBaixa(Session &session, const FiltroDaBaixa &filtro, const QDate &hoje);

struct TotaisDaBaixa
{
    Currency principal, multas, juros, receber;
    int marcados = 0;
};
// Over the marked titles: receber = principal + fines + interest.
TotaisDaBaixa TotaisDosMarcados(const QList<TituloDaBaixa> &titulos);

// A batch of either side, by the companies of every title listed (marked
// or not): with NEGABXTITUTRAEMP "S" one of a company other than the
// logged one stops it, since such a title is settled only from its own
// company. vx::Error with the message the user is shown.
void ValidarEmpresasDoLote(Session &session, const QList<int> &empresasDaLista, int empresaLogada);
// NEGABXTITUTRAEMP "S": a title, payable or receivable, is settled only
// from its own company.
bool SoEmpresaDoTitulo(Session &session);

// The own numbers of the settled titles in a bank return file, by the first
// three digits of the carrier: "341" takes the 8 characters from column 63
// of detail lines ("1" first) whose columns 296–301 are not blank, "237"
// the 11 from column 71. "Arquivo não encontrado!", "Arquivo Inválido!!!"
// (nothing read) and a file too large are errors.
inline constexpr qint64 TamanhoMaximoDoRetorno = 32 * 1024 * 1024;
QStringList NossosNumerosDoRetorno(const QString &caminho, const QString &portador);

// "Agrupar": the marked titles cancelled and their amounts due (S) spread
// over `quantidade` new titles `intervalo` days apart from today (S ÷ N in
// cents, the last taking what is left), under a new number that the
// cancelled titles' observation names. One transaction; a title no longer
// open stops it whole. Returns the new number.
int AgruparTitulos(Session &session, const QList<TituloDaBaixa> &marcados, int quantidade, int intervalo, int cdemp,
                   const QString &usuario, const QDateTime &agora);
// S over N in cents, the last taking the cents left.
QList<Currency> ParcelasDoAgrupamento(Currency total, int quantidade);

// The three reference lines of the payment's receipt.
struct ReferenciasDoRecibo
{
    QString ref1, ref2, ref3;
};
ReferenciasDoRecibo MontarReferencias(const QString &titulos, const QDate &vencimento);
QString NomeDoMes(int mes);
// The twelve names, January first, as the receipt printers take them.
QStringList NomesDosMeses();

// What the confirmation dialog settles with.
struct DadosDaBaixa
{
    QDate dataBaixa;
    int cdtpg = 0;
    int codpor = 0;
    std::optional<int> codred;   // the account chosen; otherwise each title's own
    QString obs;
    int cdemp = 0;               // signed-in company
    QString usuario;
    QDateTime agora;             // the moment of booking (the cheques' stamp)
};

// The cash-book rows of the settlement, one kind at a time: what the user
// is asked about when INTDIRLIVCX is not "S".
enum class TipoDoLancamento { Principal, Multa, Juros, TaxaDoBoleto };
struct LancamentoDaBaixa
{
    TipoDoLancamento tipo = TipoDoLancamento::Principal;
    LancamentoNoCaixa lancamento;
    bool incluir = true;
};
// The accounts the fine, interest and boleto-fee rows go to.
struct ContasDaBaixa
{
    int multas = 0, juros = 0, taxaDoBoleto = 0;
};
QList<LancamentoDaBaixa> LancamentosDaBaixa(const QList<TituloDaBaixa> &marcados, const DadosDaBaixa &dados,
                                            const ContasDaBaixa &contas);

// What the settlement wrote.
struct BaixaGravada
{
    Currency valor;
    QString titulos;   // "nrtit/seqtit, " per title
    int recibo = 0;    // the receipt's number when one was stored
};

// The total and the list of titles ("nrtit/seqtit, " each, a repeat of the
// title just listed left out) that the settlement and its receipt carry.
BaixaGravada ResumirBaixa(const QList<TituloDaBaixa> &marcados);

// Tf_FinalBxLote's "Confirma": in one transaction the cheques (with their
// credits in the cash book, and then none of the settlement's own rows),
// one settlement per marked title, the titles settled, the cash-book rows
// accepted and the receipt. A title that is no longer open as listed
// (settled or paid meanwhile elsewhere) stops all with a message.
BaixaGravada ConfirmarBaixa(Session &session, const QList<TituloDaBaixa> &marcados, const DadosDaBaixa &dados,
                            const QList<LancamentoDaBaixa> &lancamentos, QList<ChequeRecebido> *cheques,
                            const ConfiguracaoDosCheques *configuracaoDosCheques, TT_RECIBO *recibo);

// The receipt of the payment, for the last title settled.
void PreencherReciboDaBaixa(TT_RECIBO &recibo, const TituloDaBaixa &ultimo, const BaixaGravada &baixa,
                            const QString &usuario, int cdemp, const QDate &hoje);

} // namespace vx::finance
