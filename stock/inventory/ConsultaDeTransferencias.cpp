/*
 * Reads stock transfers for the consultation and lays out the reprint of one as a list of text
 * lines. The filter becomes one parameterised SELECT over T_TRANSF, and its rows feed the rest:
 * their codes select the item lines for the export, and the rows themselves are totalled or
 * reprinted. Item lines come from one shared reader that works in batches. Nothing here writes to
 * the database or keeps state between calls, so a list and its totals each show the data as it
 * stood when that function read it.
 */
#include "stock/inventory/ConsultaDeTransferencias.h"

#include "core/db/Session.h"
#include "core/util/Texts.h"
#include "stock/inventory/DatasNoBanco.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace vx::stock {

using namespace texto;

// The SELECT starts from a condition that is always true, so each filter can append its own AND.
// Every placeholder is added together with its value, and the two have to stay in the same order.
// With no filter set, the whole table is read.
QList<TransferenciaConsultada> TransferenciasConsultadas(Session &s, const FiltroDeTransferencias &f)
{
    QString sql = u"SELECT T.CODTRANSF, T.CDEMPSAIDA, T.CDEMPENTRADA, T.DATAHORATRANSF, T.DATAHORAREC, "
                  "T.STATUSTRANSF, T.OBSERVACAO, T.CODUSU_TRANSF, T.CODUSU_REC FROM T_TRANSF T WHERE 1 = 1"_s;
    QVariantList v;
    // The start counts from 00:00:00 of its day and the end up to 23:59:59 of its day, so a filter
    // with the same date at both ends reads that one day. Column and value pass through paired
    // helpers given the same session; change both sides together.
    if (f.inicio) {
        sql += u" AND "_s + colunaDeData(s, u"T.DATAHORATRANSF"_s) + u" >= ?"_s;
        v << valorDeData(s, QDateTime(*f.inicio, QTime(0, 0)));
    }
    if (f.fim) {
        sql += u" AND "_s + colunaDeData(s, u"T.DATAHORATRANSF"_s) + u" <= ?"_s;
        v << valorDeData(s, QDateTime(*f.fim, QTime(23, 59, 59)));
    }
    if (f.origem) {
        sql += u" AND T.CDEMPSAIDA = ?"_s;
        v << *f.origem;
    }
    if (f.destino) {
        sql += u" AND T.CDEMPENTRADA = ?"_s;
        v << *f.destino;
    }
    // Only the first character is compared, so a longer text selects by its initial.
    if (!f.status.isEmpty()) {
        sql += u" AND T.STATUSTRANSF = ?"_s;
        v << f.status.left(1);
    }
    if (f.item) {
        sql += u" AND EXISTS (SELECT 1 FROM T_ITTRANSF I WHERE I.CDTRANSF = T.CODTRANSF AND I.CDITEM = ?)"_s;
        v << *f.item;
    }
    // The fields below are filled by position, so the SELECT list and TransferenciaConsultada must
    // keep the same order.
    QSqlQuery q = s.exec(sql + u" ORDER BY T.CODTRANSF DESC"_s, v);
    QList<TransferenciaConsultada> r;
    while (q.next())
        r << TransferenciaConsultada{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                                     q.value(3).toDateTime(), q.value(4).toDateTime(), q.value(5).toString(),
                                     q.value(6).toString(),   q.value(7).toString(),   q.value(8).toString()};
    return r;
}

namespace {

// The lines of the transfers `codigos` (a bounded number per statement),
// each product joined on its code and company.
QList<ItemTransferidoParaExportar> linhasDas(Session &s, const QList<qint64> &codigos)
{
    QList<ItemTransferidoParaExportar> r;
    // With 1200 codes this runs three statements, of 500, 500 and 200 placeholders. ORDER BY holds
    // only inside one statement, so a caller that needs an order across batches has to sort. An
    // empty list runs no statement, and so never builds an empty IN list.
    constexpr qsizetype Lote = 500;
    for (qsizetype inicio = 0; inicio < codigos.size(); inicio += Lote) {
        QVariantList v;
        QStringList marcas;
        for (qsizetype i = inicio; i < std::min(inicio + Lote, codigos.size()); ++i) {
            v << codigos.at(i);
            marcas << u"?"_s;
        }
        // The left join keeps a line whose product is not registered, with an empty description.
        // The product's cost stands in only where the line's is NULL; a recorded cost of zero
        // stays zero. Quantity is rounded to two decimals, cost is passed on as read.
        QSqlQuery q = s.exec(u"SELECT I.CDITEMTRANSF, I.CDTRANSF, I.CDITEM, I.QTDITEM, P.DEITEM, COALESCE(I.CUSTO, "
                             "P.CUSTO) FROM T_ITTRANSF I LEFT JOIN T_ITENS P ON P.CDITEM = I.CDITEM AND P.CDEMP = "
                             "I.EMPITEM WHERE I.CDTRANSF IN ("_s +
                                 marcas.join(u", "_s) + u") ORDER BY I.CDITEMTRANSF"_s,
                             v);
        while (q.next())
            r << ItemTransferidoParaExportar{q.value(0).toLongLong(), q.value(1).toLongLong(), q.value(2).toLongLong(),
                                             Currency::fromVariant(q.value(3)).roundedHalfAwayFromZero(2),
                                             Currency::fromVariant(q.value(5)), q.value(4).toString()};
    }
    return r;
}

} // namespace

QList<ItemTransferidoParaExportar> ItensDasTransferencias(Session &s, FiltroDeTransferencias f)
{
    // Clearing the item also widens the choice of transfers: those that do not hold it are
    // exported too. The filter is a copy, so the caller's keeps its item.
    f.item.reset();
    QList<qint64> codigos;
    for (const TransferenciaConsultada &t : TransferenciasConsultadas(s, f))
        codigos << t.codtransf;
    QList<ItemTransferidoParaExportar> r = linhasDas(s, codigos);
    // The codes arrive newest first and in batches, so the lines are put in order again: transfer
    // 7 before transfer 8, and inside one transfer product 30 before product 12. The stable sort
    // leaves two lines of the same product in the order they were read, by CDITEMTRANSF.
    std::stable_sort(r.begin(), r.end(), [](const ItemTransferidoParaExportar &a, const ItemTransferidoParaExportar &b) {
        return a.cdtransf != b.cdtransf ? a.cdtransf < b.cdtransf : a.cditem > b.cditem;
    });
    return r;
}

QList<ItemTransferidoParaExportar> ItensDaTransferenciaConsultada(Session &s, qint64 codtransf)
{
    // A single code makes a single batch, so the statement's own order is the final one.
    return linhasDas(s, {codtransf});
}

TotaisDasTransferencias TotaisDe(Session &s, const QList<TransferenciaConsultada> &transferencias)
{
    // Each line counts its quantity at two decimals times its cost (the
    // product's where the line has none); the sums are rounded only when shown.
    TotaisDasTransferencias t;
    // One statement runs per listed transfer, so the time taken grows with the list.
    for (const TransferenciaConsultada &x : transferencias) {
        QSqlQuery q = s.exec(u"SELECT T.QTDITEM, COALESCE(T.CUSTO, I.CUSTO) FROM T_ITTRANSF T LEFT JOIN T_ITENS I ON "
                             "I.CDITEM = T.CDITEM AND I.CDEMP = T.EMPITEM WHERE T.CDTRANSF = ? AND T.CDEMP = ?"_s,
                             {x.codtransf, x.cdempsaida});
        // The value of each transfer is summed apart because it may enter two totals: the general
        // one whatever the status, and the one in transit only for status A. A line of 1.237 units
        // at 10.00 counts as 1.24 times 10.00, that is 12.40.
        Currency valor;
        while (q.next())
            valor += Currency::fromVariant(q.value(0)).roundedHalfAwayFromZero(2) * Currency::fromVariant(q.value(1));
        t.total += valor;
        if (x.statustransf == u"A")
            t.emTransito += valor;
    }
    return t;
}

QStringList ReimpressaoDaTransferencia(Session &s, const TransferenciaConsultada &t, const QString &origem,
                                       const QString &destino, const QDateTime &agora)
{
    // The moment is formatted once and reused, so the document and the stub below it carry the
    // same date and time.
    const QString quando = agora.toString(u"dd/MM/yyyy hh:mm:ss"_s);
    const QString reimpressao = SO + u"  *** *** RE-IMPRESSAO EM "_s + quando + u" *** *** "_s;
    const QString titulo = SO + u" TRANSFERENCIA DE ESTOQUE N* "_s + QString::number(t.codtransf);
    const QString de = SO + u"  DE: "_s + origem;
    const QString para = SO + u"PARA: "_s + destino;
    const QString assinaturas1 = u"  _____________________________                _________________________"_s;
    const QString assinaturas2 = u"        ASS: REMETENTE                              ASS: DESTINATARIO   "_s;
    QStringList l{reimpressao, titulo, QString(), de, para, DC2, DC2 + u"EMISSAO: "_s + quando, QString()};
    // The note takes a line only when it holds more than blanks, so the table starts one line
    // higher without it.
    if (!t.observacao.trimmed().isEmpty())
        l << u"OBS: "_s + t.observacao;
    l << SI + QString(104, u'-')
      << CompletaComEspacos(u"CODIGO  DESCRICAO"_s, 58) + TAB + u"      UND     QTDE    VALOR   "_s + TAB + u" TOTAL"_s
      << QString(108, u'-');
    // The products as registered now (joined on code and owner company).
    QSqlQuery q = s.exec(u"SELECT T.CDITEM, I.DEITEM, I.UNDVEN, T.QTDITEM, I.PRECO FROM T_ITTRANSF T LEFT JOIN T_ITENS "
                         "I ON I.CDITEM = T.CDITEM AND I.CDEMP = T.EMPITEM WHERE T.CDTRANSF = ? ORDER BY "
                         "T.CDITEMTRANSF"_s,
                         {t.codtransf});
    // The total adds the products of quantity and price themselves, not the amounts as printed.
    // Both factors are taken at four decimals here, while the export and the totals use the
    // quantity at two.
    Currency total;
    while (q.next()) {
        const Currency qtde = Currency::fromVariant(q.value(3)).roundedHalfAwayFromZero(4);
        const Currency preco = Currency::fromVariant(q.value(4)).roundedHalfAwayFromZero(4);
        l << zeros(q.value(0).toLongLong(), 6) + u"  "_s + aDireita(q.value(1).toString(), 60) + u' ' +
                 aDireita(q.value(2).toString(), 4) + aEsquerda(quantidade(qtde, 2), 6) + aEsquerda(dinheiro(preco), 9) +
                 aEsquerda(dinheiro(qtde * preco), 9);
        total += qtde * preco;
    }
    l << QString(103, u'-') << QString(84, u' ') + u"TOTAL GERAL "_s + dinheiro(total);
    l << QString() << QString() << QString() << QString() << assinaturas1 << assinaturas2;
    for (int i = 0; i < 5; ++i)
        l << QString();
    // The stub reuses the heading strings of the document, and leaves out the note, the products
    // and the total.
    l << QString(93, u'-') << QString() << reimpressao << titulo << de << para << DC2 + u"EMISSAO: "_s + quando
      << QString() << QString() << assinaturas1 << assinaturas2;
    for (int i = 0; i < 6; ++i)
        l << QString();
    return l;
}

} // namespace vx::stock
