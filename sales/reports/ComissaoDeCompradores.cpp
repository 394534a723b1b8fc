/*
 * Keeps a commission account held in t_comcomp: reads a statement with its opening balance,
 * changes, records and deletes entries, and lays out the receipt and the printed statement. An
 * entry is identified by autocod together with cdemp, and the statements that change or delete one
 * use both. ConsultarComissao yields the entries that AlterarPercentual takes back for a new
 * percentage and that ImprimirExtratoDaComissao turns into report rows. ConfirmarPagamento commits
 * its entry first and only then hands the lines of ReciboDaComissao to the caller's print
 * function. No state is kept here between calls.
 */
#include "sales/reports/ComissaoDeCompradores.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/util/Error.h"
#include "sales/reports/ConsultasDeFaturamento.h"
#include "sales/reports/RelatorioEmColunas.h"

using namespace Qt::StringLiterals;

namespace vx::sales::relatorios {

namespace sql = procedures::sql;

namespace {

// Who the account is of: the customer, the referrer or both.
void dono(const FiltroDaComissao &f, QString &w, QVariantList &v)
{
    // Each condition is appended together with its values, because the placeholders are matched by
    // position. The text in w must already hold a WHERE, since both pieces start with AND. With
    // customer and referrer both given, an entry has to match both.
    if (f.cliente) {
        w += u" AND k.cdcli = ? AND k.empcli = ?"_s;
        v << *f.cliente << f.empresaDoCliente;
    }
    if (f.indicador) {
        w += u" AND k.codindic = ?"_s;
        v << *f.indicador;
    }
}

// The statuses that lower the opening balance. Any other status, a null one included, falls to the
// ELSE branch and counts as credit.
const QString Debito = u"k.st IN ('D', 'P')"_s;

} // namespace

ExtratoDaComissao ConsultarComissao(Session &s, const FiltroDaComissao &f)
{
    // Without this check the query would have no owner condition and would mix the entries of
    // every account.
    if (!f.cliente && !f.indicador)
        throw Error(u"É necessário informar o Cliente ou a pessoa que indicou!"_s);
    ExtratoDaComissao e;
    QString w = u" WHERE 1 = 1"_s;
    QVariantList v;
    dono(f, w, v);
    // The opening balance is credits less debits dated before the first day: credits of 100.00 and
    // debits of 30.00 give 70.00. It works on copies of the condition and values, so the cut-off
    // does not reach the listing below. With no start date nothing comes before the period, and no
    // balance is read.
    if (f.de.isValid()) {
        QString wa = w + u" AND k.datalan < ?"_s;
        QVariantList va = v;
        va << sql::bind(f.de.startOfDay());
        // SUM over no rows is NULL, so COALESCE makes an account without earlier entries start at
        // zero.
        QSqlQuery q = s.exec(u"SELECT COALESCE(SUM(CASE WHEN %1 THEN 0 ELSE k.valorcom END), 0), "
                             "COALESCE(SUM(CASE WHEN %1 THEN k.valorcom ELSE 0 END), 0) FROM t_comcomp k"_s.arg(Debito) + wa,
                             va);
        if (q.next())
            e.anterior = sql::money(q.value(0)) - sql::money(q.value(1));
    }
    // The period is added only after the opening balance has used w and v with the owner alone.
    faturamento::Periodo(w, v, u"k.datalan"_s, f.de, f.ate);
    // The LEFT JOIN keeps entries whose seller is not in t_vende; their deven comes out empty.
    // Entries of the same moment are ordered by status, then by autocod, so the order is stable.
    QSqlQuery q = s.exec(u"SELECT k.autocod, k.cdemp, k.cdcli, k.empcli, k.codindic, k.datalan, k.valorcom, k.percom, "
                         "k.totven, k.nrven, k.empven, k.cdven, v.deven, k.histo, k.usuario, k.st FROM t_comcomp k "
                         "LEFT JOIN t_vende v ON v.cdven = k.cdven"_s +
                             w + u" ORDER BY k.datalan, k.st, k.autocod"_s,
                         v);
    while (q.next()) {
        LancamentoDaComissao l;
        l.autocod = q.value(0).toLongLong();
        l.cdemp = q.value(1).toInt();
        l.cdcli = q.value(2).toLongLong();
        l.empcli = q.value(3).toInt();
        // A null referrer leaves the optional unset, which keeps it apart from a code of zero.
        if (!q.value(4).isNull())
            l.codindic = q.value(4).toLongLong();
        l.datalan = sql::dateTime(q.value(5));
        l.valorcom = sql::money(q.value(6));
        l.percom = sql::money(q.value(7));
        l.totven = sql::money(q.value(8));
        l.nrven = q.value(9).toLongLong();
        l.empven = q.value(10).toInt();
        l.cdven = q.value(11).toInt();
        l.deven = q.value(12).toString().trimmed();
        l.histo = q.value(13).toString().trimmed();
        l.usuario = q.value(14).toString().trimmed();
        // Trimmed and upper-cased before the entry is added to the debit or credit sum. Those sums
        // cover the listed period only; the opening balance stays apart in anterior.
        l.st = q.value(15).toString().trimmed().toUpper();
        (l.debito() ? e.debito : e.credito) += l.valorcom;
        e.lancamentos << l;
    }
    return e;
}

QStringList IndicadoresDoPeriodo(Session &s, const QDate &de, const QDate &ate)
{
    // A blank bound reaches back or forward to any order.
    const QDateTime inicio = de.isValid() ? de.startOfDay() : QDateTime(QDate(1901, 1, 1), QTime(0, 0));
    // The last day is included up to 23:59:59.
    const QDateTime fim = ate.isValid() ? QDateTime(ate, QTime(23, 59, 59)) : QDateTime(QDate(2100, 12, 31), QTime(0, 0));
    // EXISTS lists a referrer once however many sales name him, and only sales with status 'E'
    // count.
    QSqlQuery q = s.exec(u"SELECT i.cdindic, i.apelindic FROM t_cadindic i WHERE EXISTS (SELECT 1 FROM t_vendas a "
                         "WHERE a.indicpor = i.cdindic AND a.status_v = 'E' AND a.emisven_v >= ? AND a.emisven_v <= ?) "
                         "ORDER BY i.cdindic"_s,
                         {sql::bind(inicio), sql::bind(fim)});
    QStringList r;
    // The code is padded to three digits: 7 gives "007 - name", while 1234 keeps its four.
    while (q.next())
        r << u"%1 - %2"_s.arg(q.value(0).toLongLong(), 3, 10, QChar(u'0')).arg(q.value(1).toString().trimmed());
    return r;
}

void AlterarPercentual(Session &s, const LancamentoDaComissao &l, Currency percentual, const QString &usuario)
{
    if (l.debito())
        throw Error(u"O valor do débito não pode ser alterado!"_s);
    // The amount is worked out again from the entry's sale total: 2.5% of 1,234.60 is 30.865,
    // stored as 30.87. Percentage and amount are written together so that they agree.
    const Currency valor = (percentual * l.totven / 100).roundedHalfAwayFromZero(2);
    s.command(u"UPDATE t_comcomp SET percom = ?, valorcom = ?, usuario = ? WHERE autocod = ? AND cdemp = ?"_s,
              {percentual.toVariant(), valor.toVariant(), sql::fit(u"t_comcomp"_s, u"usuario"_s, usuario), l.autocod,
               l.cdemp});
}

void ConfirmarPagamento(Session &s, const PagamentoDaComissao &p, const std::function<void(const QStringList &)> &imprimir)
{
    const QString st = p.st.trimmed().toUpper();
    if (st != u"C" && st != u"D")
        throw Error(u"Informe o Status: D - Débito ou C - Crédito."_s);
    if (p.valor.isZero())
        throw Error(u"Informe o valor do lançamento."_s);
    const QVariant indicador = p.codindic ? QVariant(*p.codindic) : QVariant();
    {
        // The block ends the transaction's scope before printing, so a failure in the print
        // function comes after the entry is committed.
        Transaction tx(s);
        const QVariant historico = sql::fit(u"t_comcomp"_s, u"histo"_s, p.historico.toUpper());
        const QVariant usuario = sql::fit(u"t_comcomp"_s, u"usuario"_s, p.usuario);
        // An autocod of zero means a new entry; any other value updates the entry with that key.
        if (p.autocod == 0) {
            sql::insert(s, u"t_comcomp"_s,
                        {{u"cdemp"_s, p.cdemp}, {u"cdcli"_s, p.cdcli}, {u"datalan"_s, sql::bind(p.hoje)},
                         {u"valorcom"_s, p.valor.toVariant()}, {u"histo"_s, historico}, {u"usuario"_s, usuario},
                         {u"st"_s, st}, {u"empcli"_s, p.empcli}, {u"codindic"_s, indicador}});
        } else {
            QString set = u"cdcli = ?, datalan = ?, valorcom = ?, histo = ?, usuario = ?, st = ?, empcli = ?"_s;
            QVariantList v{p.cdcli, sql::bind(p.hoje), p.valor.toVariant(), historico, usuario, st, p.empcli};
            // An edit without a referrer leaves the stored one untouched, whereas a new entry gets
            // NULL. The value must be added before the two key values, following the order of the
            // placeholders.
            if (p.codindic) {
                set += u", codindic = ?"_s;
                v << indicador;
            }
            v << p.autocod << p.cdemp;
            // Any count other than one row, as when the entry was deleted meanwhile, throws before
            // the commit and before a receipt is printed.
            if (s.command(u"UPDATE t_comcomp SET "_s + set + u" WHERE autocod = ? AND cdemp = ?"_s, v) != 1)
                throw Error(u"O lançamento não existe mais."_s);
        }
        tx.commit();
    }
    if (imprimir)
        imprimir(ReciboDaComissao(p, p.hoje));
}

void ExcluirLancamento(Session &s, qint64 autocod, int cdemp)
{
    s.command(u"DELETE FROM t_comcomp WHERE autocod = ? AND cdemp = ?"_s, {autocod, cdemp});
}

QStringList ReciboDaComissao(const PagamentoDaComissao &p, const QDateTime &emissao)
{
    const QString si = QString(QChar(15)), so = QString(QChar(14)), dc2 = QString(QChar(18)), esc = QString(QChar(27));
    // The receipt always has 25 lines; those not filled below stay empty and hold the vertical
    // spacing.
    QStringList l(25);
    l[0] = si + so + u"     RECIBO DE COMISSAO R$: "_s + p.valor.toString(2) + dc2;
    l[1] = esc + dc2;
    l[5] = u"      Vendedor : "_s + p.vendedor;
    l[9] = u"      Referente: "_s + p.historico.toUpper();
    l[10] = u"      Data     : "_s + p.hoje.toString(u"dd/MM/yyyy"_s);
    l[11] = u"      Emissao  : "_s + emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s);
    l[12] = u"      Usuario  : "_s + p.usuario;
    l[17] = u"      Autorizacao:_____________________    Comprador:________________________  "_s;
    return l;
}

report::Document ImprimirExtratoDaComissao(const ExtratoDaComissao &e, const QString &cliente, const QString &periodo,
                                           const QDateTime &emissao)
{
    using namespace colunas;
    using F = FormatoDaColuna;
    QList<QVariantMap> linhas;
    for (const LancamentoDaComissao &l : e.lancamentos) {
        // An entry with no sale behind it has nrven 0 and shows a blank order number.
        linhas << QVariantMap{{u"nrven"_s, l.nrven ? QString::number(l.nrven) : QString()},
                              {u"datalan"_s, l.datalan},
                              {u"totven"_s, l.totven.toInvariantString()},
                              {u"valorcom"_s, l.valorcom.toInvariantString()},
                              {u"percom"_s, l.percom.toInvariantString()},
                              {u"deven"_s, l.deven}};
    }
    Impresso imp;
    imp.cabecalho = {u"Sistema Vendrix"_s, u"Extrato de Bonificação"_s, u"Cliente: "_s + cliente,
                     u"Período: "_s + periodo};
    // The rows carry no value under the key "nada", so those two columns have only their headings.
    imp.colunas = {{u"Nr. Pedido"_s, u"nrven"_s, 0, 18},          {u"Emissão"_s, u"datalan"_s, 19, 18, F::DataLonga},
                   {u"Vl. Total"_s, u"totven"_s, 38, 22, F::Moeda}, {u"Vl. do Bônus"_s, u"valorcom"_s, 61, 22, F::Moeda},
                   {u"Vl. Bônus Pago"_s, u"nada"_s, 84, 22},         {u"Saldo liberado"_s, u"nada"_s, 107, 22},
                   {u"Comissão(%)"_s, u"percom"_s, 130, 18, F::Moeda}, {u"Vendedor"_s, u"deven"_s, 150, 44}};
    imp.totais = {{u"Pedidos"_s, Fixo(TextoDaContagem(linhas.size())), 0},
                  {u"Vl. Total"_s, Soma(u"totven"_s), 0},
                  {u"Vl. do Bônus"_s, Soma(u"valorcom"_s), 100}};
    imp.rodape = u"Impresso em: "_s + emissao.toString(u"dd/MM/yyyy hh:mm:ss"_s) + u"    Sistema Vendrix"_s;
    imp.rotuloDaPagina = u"Página: "_s;
    return Montar(imp, linhas, emissao);
}

} // namespace vx::sales::relatorios
