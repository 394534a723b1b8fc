/*
 * Fills the test database with a small shop whose figures the tests can recompute. semear() writes
 * the registers, builds the orders as Pedido records by arithmetic on a counter and passes them to
 * gravar(), so that the pedidos list and the tables hold the same data. Tests then derive expected
 * results from pedidos and clientes through liquido(), pedido() and cliente(). An order that a
 * test writes straight to the tables is unknown to those lists until the test appends it.
 * TextoDoPdf() stands apart and reads a printed PDF back as text.
 */
#include "tests/sales/orders/billing/FaturamentoFixture.h"

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/procedures/SqlSupport.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace vx::test {

namespace sql = procedures::sql;

void FaturamentoTest::semear()
{
    // The registers come before the orders because gravar() looks up the description in t_itens
    // while it writes the lines.
    Session &s = db();
    Transaction tx(s);
    s.command(u"INSERT INTO t_emp (cdemp, deemp, apelido, cnpjemp) VALUES (1, 'LOJA CENTRO LTDA', 'CENTRO', "
              "'11222333000181'), (2, 'LOJA NORTE LTDA', 'NORTE', '11444777000161')"_s);
    // CARLA has no kind, BRUNO a null naosomafat, DANI is marked S there and EDU is inactive, so
    // the reports meet each of these states.
    s.command(u"INSERT INTO t_vende (cdven, deven, tipoven, ativosn, naosomafat, pcomven) VALUES "
              "(1, 'ANA', 'I', 'S', 'N', 2), (2, 'BRUNO', 'E', 'S', NULL, 3), (3, 'CARLA', NULL, 'S', 'N', 1), "
              "(4, 'DANI', 'I', 'S', 'S', 1), (5, 'EDU', 'E', 'N', 'N', 1)"_s);
    clientes = {{10, u"ALFA"_s, u"CURITIBA"_s, u"CENTRO"_s, 1},   {11, u"BETA"_s, u"CURITIBA"_s, u"BATEL"_s, 1},
                {12, u"GAMA"_s, u"LONDRINA"_s, u"CENTRO"_s, 2},   {13, u"DELTA"_s, u"LONDRINA"_s, u"GLEBA"_s, 2},
                {14, u"EPSILON"_s, u"CURITIBA"_s, u"CENTRO"_s, 3}, {15, u"ZETA"_s, u"MARINGA"_s, u"ZONA 7"_s, 3},
                {16, u"ETA"_s, u"CURITIBA"_s, u"BATEL"_s, 7},     {17, u"TETA"_s, u"LONDRINA"_s, u"CENTRO"_s, 7}};
    // The attributes derive from the code, so a filter's result follows by arithmetic. Customer 12
    // gets 12 % 2 = 0, not wholesale; 12 % 3 = 0, type J; registration on 3 January, as 12 - 9 =
    // 3; birth in month 12 % 12 + 1 = 1; and a limit of 500. Customer 16 is the inactive one.
    for (const Cliente &c : clientes)
        s.command(u"INSERT INTO t_cli (cdcli, cdemp, decli, cidcli, baicli, estcli, cident, cidcob, codvencli, "
                  "ativocli, cliatac, tipocli, datacadcli, dtvalidade, nasctocli, lmtcredcli, conv) VALUES "
                  "(?, 1, ?, ?, ?, 'PR', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                  {c.cdcli, c.nome, c.cidade, c.bairro, c.cidade, c.cidade, c.vendedor,
                   c.cdcli == 16 ? u"N"_s : u"S"_s, c.cdcli % 2 ? u"S"_s : u"N"_s, c.cdcli % 3 ? u"F"_s : u"J"_s,
                   sql::bind(QDateTime(QDate(2026, 1, int(c.cdcli - 9)), QTime(8, 0))),
                   sql::bind(QDateTime(QDate(2027, 1, 1), QTime(0, 0))),
                   sql::bind(QDateTime(QDate(1980, int(c.cdcli % 12) + 1, int(c.cdcli)), QTime(0, 0))),
                   c.cdcli < 13 ? 500 : 0, c.cdcli >= 15 ? QVariant(10) : QVariant()});
    s.command(u"INSERT INTO t_for (cdfor, cdemp, defor, dddfor, fonefor, contfor) VALUES "
              "(1, 1, 'FORNECEDOR A', '41', '33330000', 'PAULO'), (2, 1, 'FORNECEDOR B', '43', '34440000', 'RITA')"_s);
    s.command(u"INSERT INTO t_itens (cditem, cdemp, deitem, undven, mrcitem, cdfor, empfor, custo, preco, precomin, "
              "sldatual) VALUES (100, 1, 'CIMENTO', 'SC', 'VOTORAN', 1, 1, 5, 10, 9, 40), "
              "(200, 1, 'AREIA', 'M3', 'JAZIDA', 2, 1, 8, 20, 18, 12), (300, 1, 'PREGO', 'KG', 'GERDAU', NULL, NULL, 0, 4, 3, 7)"_s);
    s.command(u"INSERT INTO t_tabpreco (codtab, detab, tptaxa, txtab) VALUES (1, 'ATACADO', 'D', 10), (2, 'PRAZO', 'A', 10)"_s);
    s.command(u"INSERT INTO t_cadindic (cdindic, cdemp, deindic, apelindic) VALUES (7, 1, 'JOAO ARQUITETO', 'JOAO ARQ'), "
              "(8, 1, 'MARIA DESIGNER', 'MARIA')"_s);

    // Remainders of k spread the cases. For k = 2 the order is 1002 of company 1, customer 12,
    // effective, with 3 x 10 + 1 x 20 = 50 of products and a discount of 3, so a total of 47.
    // Tests quote such figures as literals; a changed divisor moves them.
    for (int k = 0; k < 60; ++k) {
        Pedido p;
        p.nrven = 1000 + k;
        p.cdemp = 1 + k % 2;
        p.cdcli = 10 + k % 8;
        p.cdven = 1 + k % 5;
        p.status = k % 10 == 3 ? u"C"_s : (k % 10 == 5 || k % 10 == 7) ? u"A"_s : u"E"_s;
        p.restringe = k % 10 == 5 ? u"S"_s : u"N"_s;
        p.emissao = QDateTime(QDate(2026, 3, 1).addDays(k), QTime(9 + k % 8, 30));
        p.efetivado = p.emissao.addSecs(3600);
        // A line's salesperson runs from 1 to 3 and the order's from 1 to 5, so the two often
        // differ.
        p.linhas << Linha{100, k % 3 + 1, m("10"), Currency(), m("9"), 1 + k % 3, u"S"_s};
        p.linhas << Linha{200, 1, m("20"), k % 4 == 0 ? m("10") : Currency(), m("19"), 1 + (k + 1) % 3, u"S"_s};
        if (k % 6 == 0)
            p.linhas << Linha{100, 1, m("10"), Currency(), m("9"), 1 + k % 3, u"E"_s};
        if (k % 12 == 1)
            p.agrupadoEm = p.cdemp == 1 ? 3000 : 3001;
        p.indicador = k % 7 == 0 ? 7 : 0;
        // Returned goods, st E, stay out of the products total. Lines are rounded to cents before
        // they are added: for k = 0 that is 10 + (20 - 2) = 28.
        for (const Linha &l : p.linhas)
            if (l.st == u"S")
                p.totpro += (l.preco * l.qtde - l.preco * l.qtde * l.perdes / 100).roundedHalfAwayFromZero(2);
        p.vdesc = k % 5 == 2 ? m("3") : Currency();
        p.totven = p.totpro - p.vdesc;
        pedidos << p;
    }
    // The grouping orders themselves are cancelled when they absorbed others.
    Pedido g1{3000, 1, 10, 1, u"C"_s, u"N"_s, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), {}, {}, m("10"), m("100"), m("90")};
    // A products total of zero beside a discount of 5 reaches the zero checks in liquido() and
    // gravar().
    Pedido g2{3001, 2, 11, 1, u"C"_s, u"N"_s, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), {}, {}, m("5"), Currency(), m("0")};
    // Exchange orders: goods returned, a negative total.
    Pedido d1{2001, 1, 12, 1, u"E"_s, u"N"_s, QDateTime(QDate(2026, 4, 1), QTime(11, 0)), {}, {}, {}, m("-150"), m("-150")};
    Pedido d2{2002, 2, 13, 2, u"E"_s, u"N"_s, QDateTime(QDate(2026, 4, 2), QTime(11, 0)), {}, {}, {}, m("-40"), m("-40")};
    for (Pedido *p : {&g1, &g2, &d1, &d2}) {
        p->efetivado = p->emissao;
        pedidos << *p;
    }
    for (const Pedido &p : pedidos)
        gravar(p);
    tx.commit();
}

void FaturamentoTest::gravar(const VendaDeUmItem &v)
{
    // Amounts are bound as text, so the decimals written in a test do not pass through a double.
    const auto t = [](const char *texto) { return QString::fromLatin1(texto); };
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, emisven_v, cdcli_v, empcli, cdven_v, status_v, restringe_v, "
                 "totven_v, totpro_v, vdesc_v, desccofins_v, descicms_v, descipi_v, descpis_v) VALUES "
                 "(?, 1, '2026-07-10 10:00:00', 10, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
                 {v.nrven, v.cdven, t(v.status), t(v.restringe), t(v.totven), t(v.totpro), t(v.vdesc), t(v.desccofins),
                  t(v.descicms), t(v.descipi), t(v.descpis)});
    db().command(u"INSERT INTO t_itsven (nrven_iv, empven, cdemp_iv, cditem_iv, empitem, qtdesol_iv, precpra_iv, st, "
                 "mp, cdven_iv) VALUES (?, 1, 1, ?, 1, ?, ?, ?, 'N', ?)"_s,
                 {v.nrven, v.cditem, t(v.qtde), t(v.preco), t(v.st), v.cdven});
}

void FaturamentoTest::gravar(const Pedido &p)
{
    Session &s = db();
    // References that are 0 in the record are stored as NULL. pdesc_v is the discount as a
    // percentage of the products total, 3 of 50 giving 6, and is 0 where that total is zero and
    // cannot divide.
    s.command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, emisven_v, dtefetiv, cdcli_v, empcli, cdven_v, status_v, "
              "restringe_v, totpro_v, vdesc_v, totven_v, newnrven, empnewven, indicpor, pdesc_v, comven_v, "
              "nrnfven_v, cdtpg_v) VALUES (?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, NULL)"_s,
              {p.nrven, p.cdemp, sql::bind(p.emissao), sql::bind(p.efetivado), p.cdcli, p.cdven, p.status, p.restringe,
               p.totpro.toVariant(), p.vdesc.toVariant(), p.totven.toVariant(),
               p.agrupadoEm ? QVariant(p.agrupadoEm) : QVariant(), p.agrupadoEm ? QVariant(p.cdemp) : QVariant(),
               p.indicador ? QVariant(p.indicador) : QVariant(),
               p.totpro.isZero() ? Currency().toVariant() : (p.vdesc * 100 / p.totpro).toVariant(),
               p.nrven % 3 ? QVariant(p.nrven + 50000) : QVariant()});
    for (const Linha &l : p.linhas)
        s.command(u"INSERT INTO t_itsven (nrven_iv, empven, cdemp_iv, cditem_iv, empitem, deitem_iv, qtdesol_iv, "
                  "precpra_iv, precven_iv, precmin_iv, perdes_iv, cdven_iv, st, mp) VALUES (?, ?, ?, ?, 1, "
                  "(SELECT deitem FROM t_itens WHERE cditem = ?), ?, ?, ?, ?, ?, ?, ?, 'N')"_s,
                  {p.nrven, p.cdemp, p.cdemp, l.cditem, l.cditem, l.qtde, l.preco.toVariant(), l.preco.toVariant(),
                   l.precmin.toVariant(), l.perdes.toVariant(), l.cdven, l.st});
}

Currency FaturamentoTest::liquido(const Pedido &p) const
{
    if (!p.agrupadoEm)
        return p.totven;
    const Pedido *g = pedido(p.agrupadoEm, p.cdemp);
    if (!g || g->totpro.isZero())
        return p.totven;
    // The grouping order's discount is shared in proportion: 10 of 100 takes a tenth, so a total
    // of 50 nets 45. The result is not rounded; callers round after summing.
    return p.totven - p.totven * g->vdesc / g->totpro;
}

const FaturamentoTest::Pedido *FaturamentoTest::pedido(qint64 nrven, int cdemp) const
{
    // The number alone does not identify an order, so the company is compared too. The pointer
    // leads into pedidos and must not be kept across an append.
    for (const Pedido &p : pedidos)
        if (p.nrven == nrven && p.cdemp == cdemp)
            return &p;
    return nullptr;
}

const FaturamentoTest::Cliente &FaturamentoTest::cliente(qint64 cdcli) const
{
    for (const Cliente &c : clientes)
        if (c.cdcli == cdcli)
            return c;
    // The returned reference needs an object that outlives the call, hence a static empty record
    // for an unknown code.
    static const Cliente nenhum{};
    return nenhum;
}

QString TextoDoPdf(const QString &arquivo)
{
    QProcess p;
    p.start(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    // A program that does not start or runs over a minute yields an empty text, on which the
    // callers' contains() checks fail.
    if (!p.waitForFinished(60000))
        return {};
    // simplified() folds line breaks as well, so a printed row is matched as words with single
    // blanks between them.
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace vx::test
