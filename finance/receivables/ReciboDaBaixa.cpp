/*
 * Prepares the settlement receipt for a dot-matrix printer as plain text lines.
 * ResumirTitulosEmAberto condenses a customer's open titles into one summary, which reaches
 * LinhasDoReciboDaBaixa inside DadosDoReciboDaBaixa. The second function only formats, and it
 * returns the same number of lines whatever the data.
 */
#include "finance/receivables/ReciboDaBaixa.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::finance {

namespace sql = procedures::sql;

ResumoDosTitulosEmAberto ResumirTitulosEmAberto(Session &s, int codcli, int empcli, const QDateTime &agora)
{
    ResumoDosTitulosEmAberto r;
    // One pass over the open titles yields all the totals. A title counts as not yet due by
    // comparing its due date with the instant agora, time of day included.
    QSqlQuery q = s.exec(u"SELECT COUNT(*), COALESCE(SUM(VALTIT), 0), COALESCE(SUM(PCTIT), 0), MIN(VENTIT), "
                         "COALESCE(SUM(CASE WHEN VENTIT >= ? THEN VALTIT ELSE 0 END), 0), "
                         "COALESCE(SUM(CASE WHEN VENTIT >= ? THEN COALESCE(PCTIT, 0) ELSE 0 END), 0) "
                         "FROM T_REC WHERE STATIT = 'A' AND CODCLI = ? AND EMPCLI = ?"_s,
                         {sql::bind(agora), sql::bind(agora), codcli, empcli});
    if (!q.next())
        return r;
    r.quantidade = q.value(0).toInt();
    const Currency aberto = (sql::money(q.value(1)) - sql::money(q.value(2))).roundedHalfAwayFromZero(2);
    r.proximoVencimento = sql::dateTime(q.value(3)).date();
    r.aVencer = (sql::money(q.value(4)) - sql::money(q.value(5))).roundedHalfAwayFromZero(2);
    // Taken by subtraction, so the two parts add up to the open balance: 250.00 open with 100.00
    // not yet due leaves 150.00 overdue. An open title without a due date fails the CASE test and
    // so lands here.
    r.vencidos = aberto - r.aVencer;
    return r;
}

QStringList LinhasDoReciboDaBaixa(const DadosDoReciboDaBaixa &d)
{
    auto dinheiro = [](Currency v) { return v.toString(2, true); };
    const QChar si(15), so(14), dc2(18), esc(27);
    QStringList l;
    // The number is padded with zeros to seven places, 123 printing as 0000123.
    l << QString(si) + so + u"RECIBO "_s + u"%1"_s.arg(d.numero, 7, 10, QLatin1Char('0')) +
             u"         Valor R$: "_s + dinheiro(d.recebido) + dc2;
    l << QString(esc) + dc2;
    l << u"CLIENTE: "_s + d.cliente;
    l << QString();
    l << u"      Referente pagamento titulo nr.: "_s + d.titulo + u"/"_s + d.parcela + u" no valor principal de R$: "_s +
             dinheiro(d.valtit);
    l << u"      Vencimento em "_s + d.vencimento + u", Nota Nr. "_s + d.numnf;
    l << QString();
    // An empty box still prints its label, which keeps the lines below at their place on the
    // paper.
    l << u"      +               Dias: "_s + d.dias;
    l << u"      +      Juros ao dia%: "_s + d.jurosAoDia;
    l << u"      +  Multa Vencimento%: "_s + d.multa;
    l << u"      +    Custas Despesas: "_s + d.custas;
    l << u"      - Total de Descontos: "_s + d.descontos;
    l << u"      -          Por conta: "_s + dinheiro(d.pctitAnterior);
    l << u"      =     Saldo Restante: "_s + dinheiro(d.total - d.recebido);
    l << QString();
    l << QString(77, u'-');
    l << u"Informe geral de outros titulos podendo serem alterados sem aviso previo."_s;
    l << QString();
    l << u"          Qtde Titulos     Prox Venct             A Vencer           Vencidos"_s;
    l << u"          -------------    ----------         ------------      -------------"_s;
    // The widths 23, 14, 21 and 19 end each value under the last dash of its column, 77 characters
    // in all, as wide as the rule above. A change to the headings must be repeated here; a longer
    // value is not cut but pushes the rest to the right.
    l << QString::number(d.outros.quantidade).rightJustified(23) +
             d.outros.proximoVencimento.toString(u"dd/MM/yy"_s).rightJustified(14) +
             dinheiro(d.outros.aVencer).rightJustified(21) + dinheiro(d.outros.vencidos).rightJustified(19);
    l << QString() << QString();
    l << u"        --------------------------------------   EMISSAO: "_s +
             d.emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s);
    l << u"        "_s + d.apelido;
    // Blank lines that feed the paper past the signature and complete the fixed length of the
    // receipt.
    for (int i = 0; i < 7; ++i)
        l << QString();
    return l;
}

} // namespace vx::finance
