#pragma once

#include "core/report/ReportForward.h"
#include "core/util/Clock.h"
#include "core/util/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace vx::sales::comissoes {

// One entry of a salesperson's running account (t_comven).
struct LancamentoDeComissao
{
    qint64 autocod = 0, cdemp = 0, cdven = 0;
    QDate data;
    QString histo, st, tipo;
    Currency valor;

    // "C" earned; "D" blocked and "P" paid are debits.
    Currency credito() const { return st == u"D" || st == u"P" ? Currency() : valor; }
    Currency debito() const { return st == u"D" || st == u"P" ? valor : Currency(); }
};

struct FiltroDaComissao
{
    qint64 cdven = 0;
    QDate ini, fin;      // either may be empty
    qint64 pedido = 0;   // 0: every entry
};

struct ExtratoDeComissao
{
    QList<LancamentoDeComissao> lancamentos;
    Currency anterior, creditos, debitos;
    Currency totalDeVendas;  // effective sales of the period whose salesperson he is (0 without a start)
    Currency periodo() const { return creditos - debitos; }
    Currency atual() const { return anterior + creditos - debitos; }
};

// One sale behind a day's entry.
struct VendaDoDia
{
    QDate data;
    qint64 pedido = 0;
    Currency produtos, desconto, total, comissao, bloqueado;
    QString condicao, tipo;
};

// A line of the consolidated list: a cash sale's payment ("VEN"), a
// cheque of a sale cleared ("CHE") or a title received ("TIT").
struct LinhaConsolidada
{
    bool atacado = false;   // the customer buys wholesale (cliatac "S")
    qint64 numero = 0;      // the order, or the title
    int parcela = 1;
    QDate data;             // effective date, or the write-off date
    QString cliente, tipo, nota;
    Currency valor;
};

struct FiltroConsolidado
{
    qint64 cdven = 0;
    QDate ini, fin;          // both required
    qint64 tipoPagto = 0;    // 0: any
    qint64 formaPagto = 0;   // 0: any
    qint64 pedido = 0;       // 0: any
};

// The salespeople's commission ledger. `porAtendente` is the company's
// commission by item salesperson (T_EMP.COMPORATD "S"); otherwise a sale's
// commission is its salesperson's.
class ComissoesDosVendedores
{
public:
    ComissoesDosVendedores(Session &session, qint64 empresa, bool porAtendente,
                           const Clock &clock = SystemClock::instance());

    // Rebuilds every earned and blocked entry (payments stay) in one
    // transaction, which another terminal's rebuild waits for: one "VENDAS
    // DO DIA" per salesperson and effective day, one "SALDO BLOQUEADO" of
    // the part retained (percrec) while the day's sales have open titles,
    // and by sale the rentals' "LOCACOES DO DIA ". Each entry is its exact
    // sum rounded to cents once.
    void Processar() const;

    ExtratoDeComissao Consultar(const FiltroDaComissao &filtro) const;

    // A payment entry, saved before its receipt is printed. Returns its key.
    qint64 Pagar(qint64 cdven, const QDate &data, const QString &historico, Currency valor) const;
    // Only payments of the current company are removed.
    void Excluir(qint64 autocod) const;

    // The sales behind one day's entry: "A" by item salesperson, "D" the
    // sales with open titles, "C" every effective sale of the day.
    QList<VendaDoDia> Detalhes(qint64 cdven, const QDate &dia, const QString &tipo) const;

    // "Consolidado": what the salesperson's sales brought in during the
    // period that never became receivables (cash payments, cheques cleared)
    // and the titles of his customers received, by number and instalment.
    // Throws vx::Error "informar período..." without both dates.
    QList<LinhaConsolidada> Consolidado(const FiltroConsolidado &filtro) const;
    // The payment types or forms used by sales issued in the period, as the
    // boxes offer them ("000-NAME").
    QStringList TiposDoPeriodo(const QDate &ini, const QDate &fin, bool formas) const;

    static QStringList Recibo(const QString &valor, const QString &vendedor, const QString &historico,
                              const QDate &data, const QDateTime &emissao, const QString &usuario);

private:
    Session &m_session;
    qint64 m_empresa;
    bool m_porAtendente;
    const Clock &m_clock;
};

// "PEDIDOS A VISTA E CONTAS RECEBIDAS POR VENDEDOR" (A4, portrait): the
// consolidated list with its totals by kind and by wholesale flag.
std::unique_ptr<report::Report> MontarConsolidado(const QList<LinhaConsolidada> &linhas, const QString &vendedor,
                                                  const QString &periodo);

// The statement "Extrato de Comissão" (Letter, portrait) of the listed
// entries with the balances as the screen shows them.
std::unique_ptr<report::Report> MontarExtratoDeComissao(const ExtratoDeComissao &extrato, const QString &vendedor,
                                                        const QString &periodo);

} // namespace vx::sales::comissoes
