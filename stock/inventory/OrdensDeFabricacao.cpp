/*
 * Keeps manufacturing orders in T_OFS and reports the stock issued to them. Orders are found by
 * their trimmed number; saving and deleting each run in a transaction of their own, and deleting
 * depends on the movements that name the order. For the report, the caller reads the head and the
 * issues first and passes both in, so laying it out needs no session.
 */
#include "stock/inventory/OrdensDeFabricacao.h"

#include "core/db/Session.h"
#include "core/report/Context.h"
#include "core/report/Controls.h"
#include "core/report/DataSource.h"
#include "core/report/Fonte.h"
#include "core/report/PageSetup.h"
#include "core/report/Report.h"
#include "core/util/Celulas.h"
#include "core/util/Error.h"
#include "stock/inventory/TextoDoEstoque.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::stock {

namespace {

// A NULL column comes out as an empty text, and padding blanks are dropped.
QString textoDe(const QVariant &v)
{
    return v.toString().trimmed();
}

// An invalid date is stored as NULL and a valid one as midnight of its day. The readers undo this
// with toDateTime().date(), which gives an invalid date again for NULL.
QVariant dia(const QDate &d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

} // namespace

// The members are filled by position, so the SELECT list and the order of members in
// OrdemDeFabricacao have to change together. A NULL customer reads as 0, which
// GravarOrdemDeFabricacao writes back as NULL.
std::optional<OrdemDeFabricacao> LerOrdemDeFabricacao(Session &s, const QString &numof)
{
    QSqlQuery q = s.exec(u"SELECT NUMOF, CDCLI, DEOF, CONTRATO, ENGRESP, DATAINI, DATAFIN, VALOF, STATUS FROM T_OFS WHERE "
                         "NUMOF = ?"_s,
                         {numof.trimmed()});
    if (!q.next())
        return std::nullopt;
    return OrdemDeFabricacao{textoDe(q.value(0)),          q.value(1).toInt(),        textoDe(q.value(2)),
                             textoDe(q.value(3)),          textoDe(q.value(4)),         q.value(5).toDateTime().date(),
                             q.value(6).toDateTime().date(), ValorDaCelula(q.value(7)),    textoDe(q.value(8))};
}

void GravarOrdemDeFabricacao(Session &s, const OrdemDeFabricacao &of)
{
    const QString numof = of.numof.trimmed();
    // A lone slash is the "0000/0000" form with no digits in it, so it counts as no number.
    if (numof.isEmpty() || numof == u"/")
        throw Error(u"Informe o número da OF."_s);
    // Normalised before the check, so " c " is accepted and stored as "C"; an empty status is
    // accepted too.
    const QString status = of.status.trimmed().toUpper();
    if (!status.isEmpty() && status != u"A" && status != u"C")
        throw Error(u"Status inválido: informe (A) em Aberto ou (C) Concluído."_s);
    // Both statements below share these eight values, and numof is appended as the ninth: it fills
    // the WHERE of the UPDATE and the last column of the INSERT. A new column must take the same
    // place in this list and in both statements.
    const QVariantList valores{of.cdcli > 0 ? QVariant(of.cdcli) : QVariant(), of.deof.trimmed().toUpper(),
                               of.contrato.trimmed().toUpper(), of.engresp.trimmed().toUpper(), dia(of.dataini),
                               dia(of.datafin), of.valof.toVariant(), status};
    Transaction tx(s);
    if (LerOrdemDeFabricacao(s, numof))
        s.command(u"UPDATE T_OFS SET CDCLI = ?, DEOF = ?, CONTRATO = ?, ENGRESP = ?, DATAINI = ?, DATAFIN = ?, VALOF = ?, "
                  "STATUS = ? WHERE NUMOF = ?"_s,
                  valores + QVariantList{numof});
    else
        s.command(u"INSERT INTO T_OFS (CDCLI, DEOF, CONTRATO, ENGRESP, DATAINI, DATAFIN, VALOF, STATUS, NUMOF) VALUES "
                  "(?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  valores + QVariantList{numof});
    tx.commit();
}

// Both refusals throw before the commit, so an order that has movements is not removed.
void ExcluirOrdemDeFabricacao(Session &s, const QString &numof)
{
    const QString numero = numof.trimmed();
    const auto temMovimento = [&] {
        return s.scalar(u"SELECT COUNT(*) FROM T_MOVEST WHERE NUMOF = ?"_s, {numero}).toInt() > 0;
    };
    Transaction tx(s);
    if (temMovimento())
        throw Error(u"Erro! Existe movimento para esta obra."_s);
    s.command(u"DELETE FROM T_OFS WHERE NUMOF = ?"_s, {numero});
    // Looked at again after the delete, in the same transaction: stock issued
    // to the order by another station since the first look would be left
    // naming an order that no longer exists.
    if (temMovimento())
        throw Error(u"Erro! Existe movimento para esta obra."_s);
    tx.commit();
}

// The same customer code may be registered under several companies; the ordering puts the name
// from the lowest CDEMP first.
QString NomeDoClienteDaOF(Session &s, int cdcli)
{
    return textoDe(s.scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = ? ORDER BY CDEMP"_s, {cdcli}));
}

std::optional<CabecalhoDaOF> LerCabecalhoDaOF(Session &s, const QString &numof)
{
    QSqlQuery q = s.exec(u"SELECT NUMOF, DECLI, DEOF, CONTRATO, ENGRESP, DATAINI, DATAFIN FROM VIEWCONSOFS WHERE NUMOF = ?"_s,
                         {numof.trimmed()});
    if (!q.next())
        return std::nullopt;
    return CabecalhoDaOF{textoDe(q.value(0)), textoDe(q.value(1)), textoDe(q.value(2)), textoDe(q.value(3)), textoDe(q.value(4)),
                         q.value(5).toDateTime().date(), q.value(6).toDateTime().date()};
}

// The LEFT JOIN keeps an issue whose product is not found, with an empty description, so it is not
// lost from the list. NRLAN settles the order of movements with the same date.
QList<SaidaDaOF> SaidasDaOF(Session &s, const QString &numof)
{
    QSqlQuery q = s.exec(u"SELECT m.DATA, m.CDITEM, i.DEITEM, i.PESOBR, m.QTDE, m.CUSTO, m.NUMDOC FROM T_MOVEST m "
                         "LEFT JOIN T_ITENS i ON i.CDITEM = m.CDITEM AND i.CDEMP = m.EMPITEM WHERE m.ESPECIE = 'O' AND "
                         "m.NUMOF = ? ORDER BY m.DATA, m.NRLAN"_s,
                         {numof.trimmed()});
    QList<SaidaDaOF> r;
    // Column 6 is read ahead of 3, 4 and 5 because numdoc is declared before the three amounts in
    // SaidaDaOF.
    while (q.next())
        r << SaidaDaOF{q.value(0).toDateTime(), q.value(1).toInt(), textoDe(q.value(2)), textoDe(q.value(6)),
                       ValorDaCelula(q.value(3)),      ValorDaCelula(q.value(4)), ValorDaCelula(q.value(5))};
    return r;
}

// Builds the report from finished texts: products and sums are computed here while the rows are
// added, and the bands only place them. An empty list still gives the head and totals of zero.
std::unique_ptr<report::Report> RelatorioDeSaidasPorFabricacao(const CabecalhoDaOF &of, const QList<SaidaDaOF> &saidas)
{
    using report::BandKind;
    auto r = std::make_unique<report::Report>(report::PageSetup::a4().setMargins(10, 10, 10, 10));
    r->info().title = u"Relatório de Saídas por Fabricação"_s;
    // The position in this list ties everything together: addRow gives its values in this order,
    // and colunas describes the columns in the same order.
    const QStringList campos{u"DATA"_s, u"CDITEM"_s, u"DEITEM"_s, u"PESO"_s, u"QTDE"_s,
                             u"PESOTOT"_s, u"CUSTO"_s, u"CUSTOTOT"_s, u"DOC"_s};
    auto dados = std::make_shared<report::TableDataSource>(campos);
    Currency peso, custo;
    for (const SaidaDaOF &x : saidas) {
        dados->addRow({x.data.toString(u"dd/MM/yy"_s), QString::number(x.cditem), x.deitem, texto::quantidade(x.peso, 2),
                       texto::quantidade(x.qtde, 2), texto::quantidade(x.pesoTotal(), 2), texto::dinheiro(x.custo),
                       texto::dinheiro(x.custoTotal()), x.numdoc});
        // The sums add line totals already rounded to four places: a weight of 0.3333 times a
        // quantity of 0.5 is 0.16665 and enters as 0.1667.
        peso += x.pesoTotal();
        custo += x.custoTotal();
    }
    r->setDataSource(dados);
    report::Band &cab = r->addBand(BandKind::PageHeader, u"cabecalho"_s, 34);
    cab.addLabel({0, 0, 150, 7}, u"Relatório de Saídas por Fabricação"_s).setFont(report::Arial(12, true));
    cab.addLabel({150, 0, 40, 7}, u"OF: "_s + of.numof).setFont(report::Arial(10, true)).setAlignment(Qt::AlignRight);
    const auto par = [&cab](double y, const QString &rotulo, const QString &valor) {
        cab.addLabel({0, y, 35, 4.5}, rotulo).setFont(report::Arial(8, true));
        cab.addLabel({35, y, 155, 4.5}, valor).setFont(report::Arial(8));
    };
    par(9, u"Cliente:"_s, of.decli);
    par(14, u"Descrição"_s, of.deof);
    par(19, u"Nº do Contrato"_s, of.contrato);
    par(24, u"Responsável"_s, of.engresp);
    // Positions in millimetres: the last column ends at 175 + 15 = 190, the A4 width of 210 less
    // the two margins of 10.
    const struct
    {
        const char *titulo;
        double x, w;
        Qt::Alignment a;
    } colunas[] = {{"Data", 0, 14, Qt::AlignLeft},      {"Código", 15, 14, Qt::AlignRight},
                   {"Descrição", 30, 55, Qt::AlignLeft}, {"Peso Kg", 86, 16, Qt::AlignRight},
                   {"Qtde", 103, 16, Qt::AlignRight},    {"Peso Total", 120, 18, Qt::AlignRight},
                   {"Custo", 139, 16, Qt::AlignRight},   {"Tot Custo", 156, 18, Qt::AlignRight},
                   {"DOC", 175, 15, Qt::AlignRight}};
    // cab is still written to after this band is added, so the code relies on addBand leaving
    // earlier references valid.
    report::Band &det = r->addBand(BandKind::Detail, u"detalhe"_s, 4.5);
    // The bound of 9 must follow the length of both campos and colunas. Titles go at 29 in the
    // page header, below the last pair at 24, and end at 33.5, where the line is drawn.
    for (int i = 0; i < 9; ++i) {
        const auto &c = colunas[i];
        cab.addLabel({c.x, 29, c.w, 4.5}, QString::fromUtf8(c.titulo)).setFont(report::Arial(7, true)).setAlignment(c.a);
        det.addLabel({c.x, 0, c.w, 4.5}, report::field(campos.at(i))).setFont(report::Arial(7)).setAlignment(c.a);
    }
    cab.addLine({0, 33.5}, {190, 33.5});
    report::Band &resumo = r->addBand(BandKind::Summary, u"resumo"_s, 8);
    resumo.addLine({0, 0.5}, {190, 0.5});
    // The box ends at 86 + 52 = 138, the right edge of "Peso Total" (120 + 18), and the next one
    // at 139 + 35 = 174, that of "Tot Custo" (156 + 18). Moving a column means moving its total as
    // well.
    resumo.addLabel({86, 1.5, 52, 5}, texto::quantidade(peso, 2)).setFont(report::Arial(8, true)).setAlignment(Qt::AlignRight).setName(u"totalPeso"_s);
    resumo.addLabel({139, 1.5, 35, 5}, texto::quantidade(custo, 2)).setFont(report::Arial(8, true)).setAlignment(Qt::AlignRight).setName(u"totalCusto"_s);
    return r;
}

} // namespace vx::stock
