/*
 * Records prepared invoices through nfe::GravarNota on a test database and then reads the tables
 * back with SQL, so that what counts is the stored rows and not just the returned values. The
 * fixture puts one company, its last numbers, a payment condition and three item rows in place,
 * and a test changes the shared rules, request, declarations or clock before it calls gravar().
 * One recording touches the invoice, its items, its titles, the company's last number and, where
 * given, an order or a transfer, and the tests check that these move together or not at all.
 * Further tests reopen a stored invoice, send declarations again, and let several terminals record
 * at once from threads with sessions of their own. A derived fixture at the end compares whole
 * rows, column by column.
 */
#include "tests/fiscal/nfe/emissao/NotaFixture.h"
#include "tests/support/FusoDoProcesso.h"
#include "tests/support/MomentoNaLoja.h"

#include "core/db/Counters.h"
#include "core/db/Session.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Error.h"
#include "fiscal/nfe/emissao/DadosDoItem.h"
#include "fiscal/nfe/emissao/EnvioDaNota.h"
#include "fiscal/nfe/emissao/GravacaoDaNota.h"
#include "fiscal/nfe/emissao/ReaberturaDaNota.h"
#include "sales/orders/expedition/FaturamentoDePedidos.h"

#include <QSqlRecord>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The recording of a prepared invoice, on both engines.
class GravacaoTest : public NotaTest
{
protected:
    // A skip or a fatal failure in the base SetUp returns from that function alone, so it has to
    // be asked for here before the database is used.
    void SetUp() override
    {
        NotaTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // The next numbers follow from these: 121 for model 55 in series 1, and 8 for model 65 in
        // series 2. Many expectations below rest on them.
        db().command(u"UPDATE T_EMP SET ULTNFEMP = 120, SERIENFC = 2, ULTNFC = 7 WHERE CDEMP = 1"_s);
        // A stored number below the company's last one, so that a number taken from the stored
        // invoices (119) can be told from one taken from the company (121).
        db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, MODELO, TIPONF) VALUES (1, 118, '1', '55', 'NFE')"_s);
        // Condition 1 has a single instalment of 100 % after 30 days, hence one title for an
        // invoice recorded with the default header.
        db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (1, 30, 100, 1)"_s);
        // The rules hold a copy of the company, so it is read after the UPDATE above; read earlier
        // it would lack the numbers just set.
        regras().empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
        auto &r = regras();
        // The rows are worth 10,00 + 10,00 + 10,01 = 30,01, which less the discount of 1,00 gives
        // the header's 29,01. The header is filled in by hand below, so a change here must be
        // carried over to it.
        r.itens = {linha(u"1"_s, u"10,00"_s, u"18"_s), linha(u"1"_s, u"10,00"_s, u"18"_s),
                   linha(u"1"_s, u"10,01"_s, u"18"_s)};
        for (std::size_t i = 0; i < r.itens.size(); ++i) {
            // Items 1 to 3 of catalogue company 1. Other tests pick rows by these numbers, for
            // instance the separation rows to be marked and the failure injected on item 3.
            r.itens[i].cditem = int(i) + 1;
            r.itens[i].empitem = 1;
            r.itens[i].deitem = u"ITEM "_s + QString::number(i + 1);
        }
        r.cab.cdemp = 1;
        r.cab.cfop = u"5102"_s;
        r.cab.cdfpg = 1;
        r.cab.modelo = u"55"_s;
        r.cab.vlpro = money("30,01");
        r.cab.vldes = money("1,00");
        r.cab.catotalNota = money("29,01");
        r.cab.dtsai = QDateTime(QDate(2026, 3, 2), QTime());
        pedido.usuario = u"ADMIN"_s;
        pedido.computador = u"CAIXA-01"_s;
    }
    // Takes the members as they stand at the moment of the call, so a test sets them first. It can
    // be called again: the same rows then make a further invoice under the next number, and the
    // rules' header holds the key of the last one recorded.
    nfe::NotaGravada gravar() { return nfe::GravarNota(db(), regras(), declaracoes, pedido, relogio); }
    // A NULL or a missing row reads as 0, so a MAX over an empty table gives 0 here as well.
    int contar(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toInt(); }

    // The clock stands still at 2 March 2026, 9:30, until a test moves it. The issue dates
    // expected below, and the due date of 1 April for 30 days, are counted from it.
    RelogioParado relogio{QDateTime(QDate(2026, 3, 2), QTime(9, 30))};
    nfe::DeclaracoesDaNota declaracoes;
    nfe::PedidoDeGravacao pedido;
};

TEST_P(GravacaoTest, NotaSemPedidoGravadaComNumeroDescontoETitulos)
{
    TT_DI di;
    di.SetNDI(u"2612345678"_s);
    // One declaration with a number and one blank, to show that the blank one leaves no row.
    declaracoes.linhas = {di, TT_DI()};
    const auto g = gravar();
    EXPECT_EQ(g.numero, 121) << "the company's last number 120 is above the stored 118";
    EXPECT_EQ(g.serie, u"1"_s);
    EXPECT_EQ(g.modelo, 55);
    EXPECT_EQ(g.titulos, 1);
    ASSERT_GT(g.autocod, 0);
    // The key is also put into the rules' header, so the caller's rules point at the stored
    // invoice afterwards.
    EXPECT_EQ(regras().cab.autoCod, g.autocod);
    auto q = db().exec(u"SELECT NUMNF, SERIE, MODELO, ENV, HOSTNAME, TIPONF, VLNF, CDUSU FROM T_NFS WHERE AUTOCOD = ?"_s,
                       {g.autocod});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 121);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"1"_s);
    EXPECT_EQ(q.value(2).toString().trimmed(), u"55"_s);
    EXPECT_EQ(q.value(3).toString(), u"N"_s);
    EXPECT_EQ(q.value(4).toString(), u"CAIXA-01"_s);
    EXPECT_EQ(q.value(5).toString(), u"NFE"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(6)), money("29,01"));
    // Ends this read before other statements run on the same session; an unfinished SELECT can
    // keep a lock on SQLite.
    q.finish();
    // The discount shares add up to the header's, the last row taking the rest.
    QList<Currency> partes;
    auto l = db().exec(u"SELECT VDESC FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s, {g.autocod});
    while (l.next())
        partes << Currency::fromVariant(l.value(0)).roundedHalfAwayFromZero(2);
    // 10,00 of 30,01 takes 0,333 of the 1,00, cut to 0,33, twice; the last row gets 1,00 - 0,66 =
    // 0,34.
    EXPECT_EQ(partes, (QList<Currency>{money("0,33"), money("0,33"), money("0,34")}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_DI WHERE CODNF = ?"_s, {g.autocod}), 1) << "only a numbered declaration";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE CODNF = ?"_s, {g.autocod}), 1);
    // The recording raises the company's number itself, which is what lets the second call below
    // get 122.
    EXPECT_EQ(contar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s), 121);
    EXPECT_EQ(gravar().numero, 122);
}

// The header's discount shared out over the rows, each row's share and what
// it counts after it, as stored: the shares are cut to cents, the last row
// that is worth something takes the rest (what does not fit under its worth
// goes to the row before), and a row worth nothing (a cancelled item, a free
// one) takes no discount, wherever it stands: no row counts below zero.
TEST_P(GravacaoTest, DescontoRepartidoSemLinhaAbaixoDeZero)
{
    // In the first case 1,01 x 1,00 / 3,03 is 0,333, cut to 0,33 for two rows, and the last takes
    // 1,01 - 0,66 = 0,35. In the fourth, 0,99 x 1,00 / 3,01 is cut to 0,32 three times; of the
    // 0,03 left the last row can take 0,01, so 0,02 goes to the row before, which ends at 0,34. In
    // the case of two rows of a cent, 0,99 is cut for the first and the 0,02 left is split one
    // cent each.
    const struct
    {
        const char *caso;
        QList<const char *> precos; // one of each, in the order of the rows
        const char *vlpro, *vldes;
        // The quantity is 1, so what a row counts is its price less its share: 1,03 - 0,35 = 0,68
        // for the last row of the first case.
        QList<const char *> descontos, contabeis;
    } casos[] = {
        {"three equal rows: the last takes the cut cent", {"1,00", "1,00", "1,03"}, "3,03", "1,01",
         {"0,33", "0,33", "0,35"}, {"0,67", "0,67", "0,68"}},
        {"a row worth nothing last: the rest goes to the last that is worth something",
         {"1,00", "1,00", "1,00", "0,00"}, "3,00", "1,00", {"0,33", "0,33", "0,34", "0,00"},
         {"0,67", "0,67", "0,66", "0,00"}},
        {"two rows worth nothing last", {"2,00", "4,00", "0,00", "0,00"}, "6,00", "0,10",
         {"0,03", "0,07", "0,00", "0,00"}, {"1,97", "3,93", "0,00", "0,00"}},
        {"a last row worth less than the rest: what does not fit goes to the row before",
         {"1,00", "1,00", "1,00", "0,01"}, "3,01", "0,99", {"0,32", "0,32", "0,34", "0,01"},
         {"0,68", "0,68", "0,66", "0,00"}},
        {"a row worth nothing between", {"1,00", "0,00", "2,00"}, "3,00", "0,50", {"0,16", "0,00", "0,34"},
         {"0,84", "0,00", "1,66"}},
        {"a row worth nothing first", {"0,00", "1,00", "1,00", "1,00"}, "3,00", "1,00", {"0,00", "0,33", "0,33", "0,34"},
         {"0,00", "0,67", "0,67", "0,66"}},
        {"a rest of two cents over the last two rows of a cent each", {"1,00", "0,01", "0,01"}, "1,02", "1,01",
         {"0,99", "0,01", "0,01"}, {"0,01", "0,00", "0,00"}},
        {"no discount", {"1,00", "0,00"}, "1,00", "0,00", {"0,00", "0,00"}, {"1,00", "0,00"}},
    };
    // The cases share one database and add an invoice each; the reads go by the key just returned,
    // so earlier invoices do not mix in.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto &r = regras();
        r.itens.clear();
        for (int i = 0; i < c.precos.size(); ++i) {
            r.itens.push_back(linha(u"1"_s, QString::fromUtf8(c.precos[i]), u"18"_s));
            r.itens.back().cditem = i + 1;
            r.itens.back().empitem = 1;
            // A row worth nothing gets the description of a cancelled item, so the case looks like
            // a sale with a cancelled line as well as having a zero price.
            r.itens.back().deitem = money(c.precos[i]) > Currency() ? u"ITEM "_s + QString::number(i + 1)
                                                                   : u"ITEM CANCELADO DESTA VENDA"_s;
        }
        r.cab.vlpro = money(c.vlpro);
        r.cab.vldes = money(c.vldes);
        // Kept in step with the two values above, for instance 3,03 - 1,01 = 2,02.
        r.cab.catotalNota = r.cab.vlpro - r.cab.vldes;
        const auto g = gravar();
        QStringList descontos, contabeis;
        Currency soma;
        auto q = db().exec(u"SELECT VDESC, VLCONTITNFS FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s, {g.autocod});
        while (q.next()) {
            const Currency d = Currency::fromVariant(q.value(0));
            // Added up as stored, before any rounding. A fraction of a cent hidden by the rounded
            // lists would show in the four-decimal comparison with the header below.
            soma += d;
            descontos << d.roundedHalfAwayFromZero(2).toString();
            contabeis << Currency::fromVariant(q.value(1)).roundedHalfAwayFromZero(2).toString();
        }
        // Sends the expected texts through money() and toString(), so both sides are written in
        // the same format. Joined into one string, a failure shows the whole row list at once.
        const auto textos = [](const QList<const char *> &l) {
            QStringList t;
            for (const char *v : l)
                t << money(v).toString();
            return t.join(u' ').toStdString();
        };
        EXPECT_EQ(descontos.join(u' ').toStdString(), textos(c.descontos));
        EXPECT_EQ(contabeis.join(u' ').toStdString(), textos(c.contabeis));
        EXPECT_EQ(soma.toString(4), r.cab.vldes.toString(4)) << "the rows add up to the header's discount";
    }
}

// The row's ICMS columns by the regime, the customer's substitution mark and
// the purpose: a Simples Nacional company writes none of them unless the
// customer is marked or the invoice is a return; the substitution columns
// need a company that both pays the substitution and is an industry, or the
// marked customer.
TEST_P(GravacaoTest, ColunasDoIcmsPorRegimeClienteEFinalidade)
{
    // The three company marks and the customer's mark are the input; the last two fields tell
    // which groups of columns are to be filled. A purpose of 4 is the return and 2 the complement,
    // as the case names say.
    const struct
    {
        const char *caso;
        const char *regime, *impsubs, *industria, *clienteST;
        int finalidade; // the purpose's index + 1
        // icms stands for the six ICMS columns and st for the five substitution ones. No case has
        // st without icms.
        bool icms, st;
    } casos[] = {
        {"Simples Nacional: none", "SN", "N", "N", "N", 1, false, false},
        {"Simples Nacional, substitution and industry: still none", "SN", "S", "S", "N", 1, false, false},
        {"Simples Nacional, a marked customer: ICMS and substitution", "SN", "N", "N", "S", 1, true, true},
        {"Simples Nacional, a return: ICMS without substitution", "SN", "N", "N", "N", 4, true, false},
        {"Simples Nacional, a complement: none", "SN", "N", "N", "N", 2, false, false},
        {"normal regime, substitution without industry: ICMS only", "LR", "S", "N", "N", 1, true, false},
        {"normal regime, industry without substitution: ICMS only", "LR", "N", "S", "N", 1, true, false},
        {"normal regime, substitution and industry: both", "LR", "S", "S", "N", 1, true, true},
        {"normal regime, a marked customer: both", "LR", "N", "N", "S", 1, true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // All three marks are set in every case, so none is carried over from the case before.
        alterarEmpresa({{u"REGFISC"_s, QString::fromLatin1(c.regime)}, {u"IMPSUBS"_s, QString::fromLatin1(c.impsubs)},
                        {u"INDUSTRIA"_s, QString::fromLatin1(c.industria)}});
        usarCliente(inserirCliente(u"SP"_s, {{u"CalcularIcmsST"_s, QString::fromLatin1(c.clienteST)}}));
        auto &r = regras();
        // Two at 10,00 make 20,00, less the header's 1,00 gives a base of 19,00, and 18 % of that
        // is 3,42.
        nfe::ItemDaNota it = linha(u"2"_s, u"10,00"_s, u"18"_s);
        it.cditem = 1;
        it.empitem = 1;
        it.deitem = u"ITEM UM"_s;
        // The amounts are filled in for every case, including those that expect zeros. A zero in
        // the table then means that the recording left the amount out, not that there was none.
        it.basecalculo = money("19");
        it.vlicms = money("3,42");
        it.restIcms = money("7");
        it.bcST = money("24");
        it.vST = money("1,90");
        r.itens = {it};
        r.cab.vlpro = money("20,00");
        r.cab.vldes = money("1,00");
        r.cab.catotalNota = money("19,00");
        r.cab.finalidadenfe = c.finalidade;
        const auto g = gravar();
        // The order of the columns matters: six for ICMS and then five for the substitution,
        // compared by position with the two strings below. The base is stored in three columns,
        // the substitution base in two and the substitution value in two.
        auto q = db().exec(u"SELECT BCICMS, BASE, BCALCITNFS, VICMS, VLCONTITNFS, REST_ICMSITNFS, BCST, BCALCSTITNFS, "
                           "VST, VLICMSSTITNFS, PSTITNFS FROM T_ITNFS WHERE CODNF = ?"_s,
                           {g.autocod});
        ASSERT_TRUE(q.next());
        // A NULL column reads as 0.00 here, so the expected zeros accept a column left unset as
        // well as one written with zero.
        QStringList lido;
        for (int i = 0; i < 11; ++i)
            lido << QString::number(q.value(i).toDouble(), 'f', 2);
        // In order: the base three times, the tax of 3,42, the counted value of 20,00 - 1,00 and
        // the remaining ICMS of 7,00.
        const QString icms = c.icms ? u"19.00 19.00 19.00 3.42 19.00 7.00"_s : u"0.00 0.00 0.00 0.00 0.00 0.00"_s;
        // 1,90 over 24,00 is 7,916..%, cut to 7,91.
        const QString st = c.icms && c.st ? u"24.00 24.00 1.90 1.90 7.91"_s : u"0.00 0.00 0.00 0.00 0.00"_s;
        EXPECT_EQ(lido.join(u' ').toStdString(), (icms + u' ' + st).toStdString());
    }
}

// The invoice rows store the ICMS base with their own share of the FOB
// freight, not the whole freight on every row; a single row keeps it whole.
TEST_P(GravacaoTest, FreteFOBGravadoNaBaseDeCadaLinhaPelaSuaParte)
{
    // With rows of 100,00 and 200,00 the freight of 10,00 splits into 3,33 and 6,67. The bases
    // become 103,33 and 206,67, and 18 % of them 18,60 and 37,20.
    const struct
    {
        const char *caso;
        std::vector<const char *> precos;
        // lido holds four columns per row, the rows parted by a bar; nota holds the invoice's
        // freight and total, which keep the whole 10,00: 100,00 + 200,00 + 10,00 = 310,00.
        const char *lido, *nota;
    } casos[] = {
        {"two rows of 100,00 with 10,00", {"100,00", "100,00"},
         "105.00 105.00 105.00 18.90 | 105.00 105.00 105.00 18.90", "10.00 210.00"},
        {"rows of 100,00 and 200,00 with 10,00", {"100,00", "200,00"},
         "103.33 103.33 103.33 18.60 | 206.67 206.67 206.67 37.20", "10.00 310.00"},
        {"a single row with 10,00", {"100,00"}, "110.00 110.00 110.00 19.80", "10.00 110.00"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto &r = regras();
        r.itens.clear();
        for (const char *p : c.precos) {
            nfe::ItemDaNota it = linha(u"1"_s, QString::fromLatin1(p), u"18"_s);
            it.cditem = int(r.itens.size()) + 1;
            it.empitem = 1;
            it.deitem = u"ITEM "_s + QString::number(it.cditem);
            r.itens.push_back(it);
        }
        // The fixture's discount of 1,00 would lower the bases, so it is taken away here.
        r.cab.vldes = Currency();
        r.cab.tpfre = u"FOB"_s;
        r.cab.vlfre = money("10,00");
        // The rules are shared by the cases, so the freight held in their state is set back before
        // the new rows are calculated.
        r.estado.vlfrete = Currency();
        r.RecalcularItens(true);
        // The second pass starts from rows that already carry their share of the freight. The
        // expected 105.00 holds only when the share is not added again.
        r.RecalcularItens(true);
        const auto g = gravar();
        // Read in the order of SEQ, since the expected text lists the rows as they were entered.
        auto q = db().exec(u"SELECT BCICMS, BASE, BCALCITNFS, VICMS FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s,
                           {g.autocod});
        QStringList linhas;
        while (q.next()) {
            QStringList lido;
            for (int i = 0; i < 4; ++i)
                lido << QString::number(q.value(i).toDouble(), 'f', 2);
            linhas << lido.join(u' ');
        }
        EXPECT_EQ(linhas.join(u" | "_s).toStdString(), c.lido);
        auto n = db().exec(u"SELECT VLFRE, VLNF FROM T_NFS WHERE AUTOCOD = ?"_s, {g.autocod});
        ASSERT_TRUE(n.next());
        EXPECT_EQ((QString::number(n.value(0).toDouble(), 'f', 2) + u' ' + QString::number(n.value(1).toDouble(), 'f', 2))
                      .toStdString(),
                  c.nota);
    }
}

// Before a send the screen's declarations are written to the invoice: a
// stored one changed in place, a new one added with the invoice's record and
// company, one without a number left out; a second send adds nothing.
TEST_P(GravacaoTest, DeclaracoesGravadasNoEnvio)
{
    // Recorded without a key of its own; the key it gets in the table is read back below and tells
    // the stored row from the new ones.
    TT_DI antiga;
    antiga.SetNDI(u"2611111111"_s);
    antiga.SetxLocDesemb(u"SANTOS"_s);
    declaracoes.linhas = {antiga};
    const auto g = gravar();
    // Right after the recording there is one declaration for this invoice, so the query gives a
    // single key.
    const int guardada = contar(u"SELECT AUTOCOD FROM T_DI WHERE CODNF = ?"_s, {g.autocod});
    ASSERT_GT(guardada, 0);
    // The send takes the invoice's record as stored, and the expected rows carry its key and its
    // company.
    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(g.autocod);

    // As reopened: the stored row with its key, changed; a new one; a blank one.
    TT_DI reaberta = antiga;
    // The key is what marks this one as stored already: with it the row is changed in place, while
    // the next declaration, without a key, is added.
    reaberta.SetAUTOCOD(guardada);
    reaberta.SetxLocDesemb(u"PARANAGUA"_s);
    TT_DI nova;
    nova.SetNDI(u"2622222222"_s);
    nova.SetxLocDesemb(u"ITAJAI"_s);
    TT_DI semNumero;
    // A number made of blanks counts as none, even though the place is filled in.
    semNumero.SetNDI(u"   "_s);
    semNumero.SetxLocDesemb(u"VITORIA"_s);
    declaracoes.linhas = {reaberta, nova, semNumero};
    // Reads the whole table and not just this invoice's rows, so a row left under another invoice
    // or without one would show. Keys differ from run to run and are therefore written as old or
    // new.
    const auto linhas = [&] {
        QStringList l;
        auto q = db().exec(u"SELECT AUTOCOD, NDI, xLocDesemb, CODNF, CDEMP FROM T_DI ORDER BY AUTOCOD"_s);
        while (q.next())
            l << (q.value(0).toInt() == guardada ? u"old"_s : u"new"_s) + u'/' + q.value(1).toString().trimmed()
                     + u'/' + q.value(2).toString().trimmed() + u'/'
                     + (q.value(3).toInt() == g.autocod ? u"this invoice"_s : q.value(3).toString()) + u'/'
                     + q.value(4).toString();
        return l.join(u", "_s).toStdString();
    };
    const std::string esperado = "old/2611111111/PARANAGUA/this invoice/1, new/2622222222/ITAJAI/this invoice/1";
    nfe::EnvioDaNota::GravarDeclaracoes(db(), declaracoes, nota);
    EXPECT_EQ(linhas(), esperado);
    // The blank declaration stays in the screen's list although nothing is stored for it.
    ASSERT_EQ(declaracoes.linhas.size(), 3u);
    // The key written back into the list is what lets the second send change this row instead of
    // adding it once more.
    EXPECT_GT(declaracoes.linhas[1].AUTOCOD(), guardada) << "the new row keeps its key";
    nfe::EnvioDaNota::GravarDeclaracoes(db(), declaracoes, nota);
    EXPECT_EQ(linhas(), esperado) << "sent again";
}

// The header still says model 55; it is the consumer's code in the request that turns the
// recording to model 65. The number comes from that model's own pair of company columns, set up as
// series 2 and last number 7, so it is 8.
TEST_P(GravacaoTest, ConsumidorNumeraNaSerieDaNFCe)
{
    pedido.codigoDoConsumidor = regras().cliente.CDCLI();
    const auto g = gravar();
    EXPECT_EQ(g.modelo, 65);
    EXPECT_EQ(g.serie, u"2"_s);
    EXPECT_EQ(g.numero, 8);
    EXPECT_EQ(db().scalar(u"SELECT MODELO FROM T_NFS WHERE AUTOCOD = ?"_s, {g.autocod}).toString().trimmed(), u"65"_s);
    EXPECT_EQ(contar(u"SELECT ULTNFC FROM T_EMP WHERE CDEMP = 1"_s), 8);
    EXPECT_EQ(contar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s), 120) << "the NF-e series is untouched";
}

// The company's last number is the one its row holds when the invoice is
// recorded: one raised after the screen read the company (in the register,
// or by another terminal's recording) is not passed over; each model counts
// its own.
TEST_P(GravacaoTest, UltimoNumeroDaEmpresaLidoAoGravar)
{
    // Each case raises the company's last number behind the rules' back and expects the next one
    // after the raised value.
    const struct
    {
        const char *regra;
        bool consumidor;
        const char *ajuste;
        int modelo, numero;
    } casos[] = {
        {"NF-e, last raised to 200", false, "UPDATE T_EMP SET ULTNFEMP = 200 WHERE CDEMP = 1", 55, 201},
        {"NFC-e, last raised to 40", true, "UPDATE T_EMP SET ULTNFC = 40 WHERE CDEMP = 1", 65, 41},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        // The order of these two steps is the test: the rules copy the company first and the row
        // is raised afterwards. Numbering from the copy would give 121 where 201 is expected.
        regras().empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
        db().command(QString::fromLatin1(c.ajuste));
        // Set in both cases because the request is shared; 0 means that no consumer is given and
        // the invoice stays at model 55.
        pedido.codigoDoConsumidor = c.consumidor ? regras().cliente.CDCLI() : 0;
        const auto g = gravar();
        EXPECT_EQ(g.modelo, c.modelo);
        EXPECT_EQ(g.numero, c.numero);
        EXPECT_EQ(contar(c.consumidor ? u"SELECT ULTNFC FROM T_EMP WHERE CDEMP = 1"_s
                                      : u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s),
                  c.numero);
    }
    EXPECT_EQ(contar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s), 201) << "the NF-e's untouched by the NFC-e";
}

// An invoice made from an order closes the loop on the order's side: the order gets the invoice's
// number, its lines count the quantities served, and its own open title goes from A to C, since
// the invoice brings titles of its own.
TEST_P(GravacaoTest, PedidoAtendidoEItensMarcados)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V) VALUES (77, 1, ?)"_s, {regras().cliente.CDCLI()});
    // The first line has 3 asked for and 1 already served, the second 1 asked for and none served.
    // The invoice adds 1 to each, which gives 2 and 1.
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, QTDESOL_IV, QTDEATE_IV) VALUES "
                 "(501, 77, 1, 1, 3, 1), (502, 77, 1, 2, 1, 0)"_s);
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, NRVEN, EMPVEN, STATIT) VALUES (1, 10, 1, 77, 1, 'A')"_s);
    // Find takes the table's own key, so the key is looked up by the order's number first.
    regras().venda = *orm::TSimpleDAO<TT_VENDAS>(orm::TSimpleQuery::New(db()))
                          .Find(db().scalar(u"SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = 77"_s).toInt());
    // The order is given twice, as the record above and as the text of the order's field; the
    // tests that expect an order to be marked fill in both.
    regras().estado.edit1 = u"77"_s;
    // Ties the invoice's row to its order line by the line's REGISTRO.
    regras().itens[0].regitsven = 501;
    regras().itens[1].regitsven = 502;
    const auto g = gravar();
    EXPECT_EQ(db().scalar(u"SELECT NRNFVEN_V FROM T_VENDAS WHERE NRVEN_V = 77"_s).toString().trimmed(),
              QString::number(g.numero));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = 501"_s)), money("2"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = 502"_s)), money("1"));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE ITEMTRANSF = 'T'"_s), 2);
    EXPECT_EQ(db().scalar(u"SELECT STATIT FROM T_REC WHERE NRTIT = 10"_s).toString(), u"C"_s);
    EXPECT_EQ(db().scalar(u"SELECT NRVEN FROM T_NFS WHERE AUTOCOD = ?"_s, {g.autocod}).toInt(), 77);
}

// An order's invoice, outgoing and incoming, with the setting that effects
// the order on and off: the order's invoice columns, the quantities moved on
// its lines, and the separation rows of the invoice's items marked, those of
// another order, company, item or catalogue left alone.
TEST_P(GravacaoTest, PedidoDaNotaSeparacaoEQuantidadesPorDirecao)
{
    const struct
    {
        const char *regra;
        bool entrada, efetiva;
        const char *atendida501, *atendida502, *status;
    } casos[] = {
        {"outgoing, the order effected", false, true, "4", "1,5", "E"},
        {"incoming, the order left as it was", true, false, "-2", "-1,5", "P"},
    };
    // A number of its own for each case, so that the order left by the first case is not found
    // again in the second.
    int nrven = 770;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        ++nrven;
        db().command(u"DELETE FROM T_ITSVEN"_s);
        db().command(u"DELETE FROM T_ITSEP"_s);
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, STATUS_V, TPVEN_V) VALUES (?, 1, ?, 'P', 'BOL')"_s,
                     {nrven, regras().cliente.CDCLI()});
        db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, QTDESOL_IV, QTDEATE_IV) VALUES "
                     "(501, ?, 1, 1, 9, 1), (502, ?, 1, 2, 3, 0)"_s,
                     {nrven, nrven});
        // The text in OBSIT names the row, so that the check at the end can tell which rows were
        // marked.
        const QString sep = u"INSERT INTO T_ITSEP (NRVEN, EMPVEN, CDITEM, EMPITEM, QTDESEP, OBSIT, NF) VALUES (?, ?, ?, ?, 1, ?, ?)"_s;
        // A null with a type, bound to NF for the rows that are not invoiced yet.
        const QVariant nulo(QMetaType::fromType<QString>());
        db().command(sep, {nrven, 1, 1, 1, u"marcada 1"_s, nulo});
        db().command(sep, {nrven, 1, 2, 1, u"marcada 2"_s, nulo});
        // This row and the next three differ from a row to be marked in one part of the key each:
        // item, order, company and catalogue. A condition dropped from the marking would show up
        // as one extra S.
        db().command(sep, {nrven, 1, 9, 1, u"item fora da nota"_s, nulo});
        db().command(sep, {nrven + 100, 1, 1, 1, u"outro pedido"_s, nulo});
        db().command(sep, {nrven, 2, 1, 1, u"outra empresa"_s, nulo});
        db().command(sep, {nrven, 1, 1, 2, u"outro catalogo"_s, nulo});
        // Belongs to the order and to an item of the invoice, but has its mark already and must
        // keep the X.
        db().command(sep, {nrven, 1, 2, 1, u"ja faturada"_s, u"X"_s});
        regras().venda = *orm::TSimpleDAO<TT_VENDAS>(orm::TSimpleQuery::New(db()))
                              .Find(db().scalar(u"SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toInt());
        regras().estado.edit1 = QString::number(nrven);
        regras().itens[0].qtde = money("3");
        regras().itens[0].regitsven = 501;
        regras().itens[1].qtde = money("1,5");
        regras().itens[1].regitsven = 502;
        // The third row came from no order line, so two lines are moved and no more.
        regras().itens[2].regitsven = 0;
        // Both settings are written in every case, since the request outlives the case.
        pedido.entrada = c.entrada;
        pedido.efetivaPedidoNaNota = c.efetiva;
        const auto g = gravar();

        auto v = db().exec(u"SELECT NRNFVEN_V, TPVEN_V, DTSTAT_V, EMISNF_V, STATUS_V, DTEFETIV FROM T_VENDAS "
                           "WHERE NRVEN_V = ?"_s,
                           {nrven});
        ASSERT_TRUE(v.next());
        EXPECT_EQ(v.value(0).toString().trimmed(), QString::number(g.numero));
        EXPECT_EQ(v.value(1).toString().trimmed(), u"NF"_s);
        EXPECT_EQ(v.value(2).toDate(), QDate(2026, 3, 2));
        EXPECT_EQ(v.value(3).toDate(), QDate(2026, 3, 2));
        EXPECT_EQ(v.value(4).toString().trimmed(), QString::fromLatin1(c.status));
        // A NULL date reads as an invalid QDate, which equals QDate(); that is how a date left
        // unwritten is checked.
        EXPECT_EQ(v.value(5).toDate(), c.efetiva ? QDate(2026, 3, 2) : QDate());
        v.finish();
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = 501"_s)),
                  money(c.atendida501));
        EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = 502"_s)),
                  money(c.atendida502));
        QStringList marcadas;
        // The expected text lists the rows as they were inserted, so this relies on NRLAN rising
        // with each insert.
        auto q = db().exec(u"SELECT OBSIT, NF FROM T_ITSEP ORDER BY NRLAN"_s);
        while (q.next())
            marcadas << q.value(0).toString() + u"="_s + q.value(1).toString().trimmed();
        EXPECT_EQ(marcadas.join(u", "_s).toStdString(),
                  "marcada 1=S, marcada 2=S, item fora da nota=, outro pedido=, outra empresa=, outro catalogo=, "
                  "ja faturada=X");
    }
}

// Two refusals with different causes: a transfer that already has its invoice, and a title that
// cannot be inserted. In both the counts of stored rows must stay as they were.
TEST_P(GravacaoTest, TransferenciaUmaVezEFalhaNaoGuardaNada)
{
    db().command(u"INSERT INTO T_TRANSF (CODTRANSF, CDEMP, TRANSFSN) VALUES (5, 1, 'N')"_s);
    pedido.nrTransf = 5;
    pedido.empTransf = 1;
    EXPECT_EQ(gravar().numero, 121);
    const int notas = contar(u"SELECT COUNT(*) FROM T_NFS"_s);
    // FAIL() returns from the test and throws nothing, so the handler below sees just what the
    // recording throws. Any other exception type would end the test as a failure.
    try {
        gravar();
        FAIL() << "the same transfer recorded twice";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), nfe::MensagemTransferenciaJaEmitida());
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_NFS"_s), notas);

    // A title that cannot be written takes the whole recording back, its number too.
    pedido.nrTransf = 0;
    // Sets up a clash. A row takes the number titulo + 1, then the counter is put back to titulo,
    // so the next number handed out is the one just taken.
    const int titulo = contar(u"SELECT MAX(NRTIT) FROM T_REC"_s);
    // Stored under company 3, which makes it easy to remove again without touching the invoice's
    // titles.
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, STATIT) VALUES (3, ?, 1, 'A')"_s, {titulo + 1});
    db().command(u"UPDATE T_CONTADOR SET VALOR = ? WHERE NOME = 'T_REC.NRTIT'"_s, {titulo});
    const int itens = contar(u"SELECT COUNT(*) FROM T_ITNFS"_s);
    try {
        gravar();
        FAIL() << "not refused";
    } catch (const Error &e) {
        // The text has two parts, the recording's own and that of the step that failed, so the
        // reason must survive on its way up.
        EXPECT_TRUE(e.message().startsWith(u"Erro ao concluir emissão da nota fiscal: Erro ao inserir o contas a receber"_s))
            << e.message().toStdString();
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_NFS"_s), notas);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITNFS"_s), itens);
    // The titles come after the number has been taken, so an unchanged 121 shows that the number
    // was rolled back with the rest.
    EXPECT_EQ(contar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s), 121);
    db().command(u"DELETE FROM T_REC WHERE CODEMP = 3"_s);
    EXPECT_EQ(gravar().numero, 122) << "the rolled-back number is given again";
}

// Terminals recording the same transfer at once: one invoice, the others
// refused with the transfer's message and nothing of theirs stored.
TEST_P(GravacaoTest, MesmaTransferenciaEmTerminaisAoMesmoTempo)
{
    if (!isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite";
    db().command(u"INSERT INTO T_TRANSF (CODTRANSF, CDEMP, TRANSFSN) VALUES (6, 1, 'N')"_s);
    pedido.nrTransf = 6;
    pedido.empTransf = 1;
    const int notas = contar(u"SELECT COUNT(*) FROM T_NFS"_s);
    constexpr int terminais = 4;
    // Copied before the threads start, so that they open their sessions from it without calling
    // the fixture.
    const TVendrixDbConnectionInfo settings = info();
    // Sized in advance and not resized while the threads run. Each one writes to its own element,
    // so no lock is needed.
    std::vector<QString> desfecho(terminais);
    std::vector<std::thread> t;
    // The index is captured by value because the loop goes on changing it while the threads run;
    // the rest is taken by reference and must outlive the joins.
    for (int i = 0; i < terminais; ++i)
        t.emplace_back([&, i] {
            try {
                // A Qt database connection may be used only in the thread that opened it, so each
                // terminal opens its own.
                Session s(settings);
                s.open();
                // The recording writes into the rules, such as the key in the header, so each
                // thread works on a copy.
                nfe::RegrasDaNota r = regras();
                // The copy still points at the fixture's session; without this line the thread
                // would use a connection belonging to another thread.
                r.principal = &s;
                nfe::PedidoDeGravacao p = pedido;
                p.computador = u"CAIXA-0"_s + QString::number(i + 1);
                desfecho[i] = u"nota "_s + QString::number(nfe::GravarNota(s, r, declaracoes, p, relogio).numero);
            } catch (const std::exception &e) {
                // An exception leaving a std::thread would end the whole program, so it is kept as
                // text and judged after the join.
                desfecho[i] = QString::fromUtf8(e.what());
            }
        });
    // All threads must have ended before their results are read, and a std::thread destroyed
    // without a join ends the program.
    for (auto &x : t)
        x.join();
    int gravadas = 0;
    for (const QString &d : desfecho) {
        if (d.startsWith(u"nota "_s))
            ++gravadas;
        else
            EXPECT_EQ(d, nfe::MensagemTransferenciaJaEmitida());
    }
    EXPECT_EQ(gravadas, 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_NFS"_s), notas + 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_TRANSF WHERE CODTRANSF = 6 AND TRANSFSN = 'S'"_s), 1);
    // One number was used up, 120 to 121: the three refused terminals gave theirs back or took
    // none.
    EXPECT_EQ(contar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s), 121);
}

// An invoice without an order ("0", blank or nothing in the order's field)
// marks no separation row, not even one kept under order 0, and a row that
// came from no order line (its line 0) marks no order line.
TEST_P(GravacaoTest, SemPedidoNaoMarcaSeparacaoNemLinhaDoPedido)
{
    const QVariant nulo(QMetaType::fromType<QString>());
    // This row has the item, the company and the catalogue of the invoice's first row. If the text
    // 0 were taken for an order's number, it would be marked.
    db().command(u"INSERT INTO T_ITSEP (NRVEN, EMPVEN, CDITEM, EMPITEM, QTDESEP, OBSIT, NF) VALUES (0, 1, 1, 1, 1, "
                 "'pedido zero', ?)"_s,
                 {nulo});
    // An order line with the key 0, which would match a row whose link to the order is 0 if that
    // were looked up as a real key.
    db().command(u"INSERT INTO T_ITSVEN (REGISTRO, NRVEN_IV, EMPVEN, CDITEM_IV, QTDESOL_IV, QTDEATE_IV) VALUES "
                 "(0, 0, 1, 1, 5, 0)"_s);
    // The four ways of having no order: zero, zero among blanks, nothing, and blanks alone. The
    // same two rows serve all of them, so a mark made by one would also fail those after it.
    for (const QString &edit1 : {u"0"_s, u" 0 "_s, u""_s, u"   "_s}) {
        SCOPED_TRACE(edit1.toStdString());
        regras().estado.edit1 = edit1;
        gravar();
        EXPECT_TRUE(db().scalar(u"SELECT NF FROM T_ITSEP WHERE OBSIT = 'pedido zero'"_s).isNull());
        auto q = db().exec(u"SELECT ITEMTRANSF, QTDEATE_IV FROM T_ITSVEN WHERE REGISTRO = 0"_s);
        ASSERT_TRUE(q.next());
        EXPECT_NE(q.value(0).toString().trimmed(), u"T"_s);
        EXPECT_EQ(Currency::fromVariant(q.value(1)), Currency());
    }
}

// A title number another terminal has taken and not yet committed (a sale
// billed at the counter at that moment) is not given to the invoice's
// titles: the invoice waits for it and goes on from the next number.
TEST_P(GravacaoTest, TituloDeOutroTerminalAindaNaoGravadoNaoSeRepete)
{
    if (!isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite";
    // Condition 3 has two halves, so the invoice needs two title numbers in a row.
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (3, 30, 50, 1), (3, 60, 50, 2)"_s);
    regras().cab.cdfpg = 3;
    const TVendrixDbConnectionInfo settings = info();
    Session outro(settings);
    outro.open();
    // Stays open until the commit further down, so the number taken next is held but not yet
    // visible to other sessions.
    Transaction doOutro(outro);
    const qint64 tomado = Counters::next(outro, u"T_REC.NRTIT"_s, u"SELECT MAX(NRTIT) FROM T_REC"_s);
    outro.command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, STATIT, VALTIT) VALUES (1, ?, 1, 'A', 12.5)"_s, {tomado});

    int nota = 0;
    QString falha;
    // Needs a thread of its own: the recording waits for the other transaction, and called from
    // here it would keep the commit that frees it from being reached.
    std::thread terminal([&] {
        try {
            Session s(settings);
            s.open();
            nfe::RegrasDaNota r = regras();
            // As in the test of the transfer, the copied rules must be turned to this thread's
            // session.
            r.principal = &s;
            nota = nfe::GravarNota(s, r, declaracoes, pedido, relogio).autocod;
        } catch (const std::exception &e) {
            falha = QString::fromUtf8(e.what());
        }
    });
    // The invoice reaches its titles while the other terminal still holds its number.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));
    // Must come before the join, or this thread would wait for the terminal and the terminal for
    // this transaction.
    doOutro.commit();
    terminal.join();
    // falha and nota are written by the thread and may be read only after the join.
    ASSERT_TRUE(falha.isEmpty()) << falha.toStdString();
    ASSERT_GT(nota, 0);
    QList<qint64> titulos;
    auto q = db().exec(u"SELECT NRTIT FROM T_REC WHERE CODNF = ? ORDER BY SEQTIT"_s, {nota});
    while (q.next())
        titulos << q.value(0).toLongLong();
    // The two numbers straight after the other terminal's: none repeated and none skipped.
    EXPECT_EQ(titulos, (QList<qint64>{tomado + 1, tomado + 2}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE NRTIT = ?"_s, {int(tomado)}), 1);
}

// A failure at any step of the recording takes all of it back: no invoice
// row, no item row, no title, the company's last number as it was, and the
// number given again by the next recording.
TEST_P(GravacaoTest, FalhaEmCadaPassoNaoGuardaNada)
{
    // The failures fall at different depths: the invoice row, an item after two others went in, a
    // title, and the company's number. The later the step, the more rows have to be taken back.
    const struct
    {
        const char *passo;
        // An empty condition makes the failure fall on any such statement on the table; NEW.CDITEM
        // = 3 limits it to one item row.
        const char *tabela, *evento, *condicao;
    } falhas[] = {
        {"the invoice row", "T_NFS", "INSERT", ""},
        {"the third item row", "T_ITNFS", "INSERT", "NEW.CDITEM = 3"},
        {"a title", "T_REC", "INSERT", ""},
        {"the company's last number", "T_EMP", "UPDATE", ""},
    };
    // Three row counts and the company's last number, compared as one list, so a single leftover
    // in any of them fails the case.
    const auto linhas = [&] {
        return QList<int>{contar(u"SELECT COUNT(*) FROM T_NFS"_s), contar(u"SELECT COUNT(*) FROM T_ITNFS"_s),
                          contar(u"SELECT COUNT(*) FROM T_REC"_s),
                          contar(u"SELECT ULTNFEMP FROM T_EMP WHERE CDEMP = 1"_s)};
    };
    const QList<int> antes = linhas();
    for (const auto &f : falhas) {
        SCOPED_TRACE(f.passo);
        injectFailure(db(), QString::fromLatin1(f.tabela), QString::fromLatin1(f.evento), QString::fromLatin1(f.condicao));
        // An EXPECT and not an ASSERT, so that the injected failure is removed below even when
        // nothing was thrown and does not reach the next case.
        EXPECT_THROW(gravar(), Error);
        removeInjectedFailure(db(), QString::fromLatin1(f.tabela));
        EXPECT_EQ(linhas(), antes);
    }
    const nfe::NotaGravada g = gravar();
    EXPECT_EQ(g.numero, 121) << "no failed recording took a number";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITNFS WHERE CODNF = ?"_s, {g.autocod}), 3);
}

// The note is stored, altered in the table, wiped from the rules and read back. What the rules
// hold afterwards can therefore come only from the database or be worked out from it.
TEST_P(GravacaoTest, NotaReabertaComoFoiGravada)
{
    // The note's text is split at the semicolons when it is reopened: each part is trimmed and the
    // empty ones dropped, which leaves two.
    pedido.obsNota = u"ENTREGAR NA PORTARIA; FRAGIL;;"_s;
    // Runs of blanks come back as a single one: two and three blanks here, one in the text
    // expected below.
    regras().itens[0].infoAdic = u"LOTE  7   VALIDADE"_s;
    regras().itens[0].veiculo.chassi = u"9BWZZZ377VT004251"_s;
    regras().itens[1].aliqIbs = money("10");
    regras().cab.vldesCamb = money("3,25");
    const auto g = gravar();
    // With the stored value at zero, the 0,967 expected later has to be worked out again from the
    // row: (10,00 - 0,33) x 10 %.
    db().command(u"UPDATE T_ITNFS SET vIBS = 0 WHERE CODNF = ?"_s, {g.autocod});
    db().command(u"UPDATE T_NFS SET ENV = 'S' WHERE AUTOCOD = ?"_s, {g.autocod});

    // Rows and header are emptied before the search, so that nothing left from the recording can
    // pass for what was read.
    regras().itens.clear();
    regras().cab = nfe::CabecalhoDaNota();
    nfe::DeclaracoesDaNota lidas;
    // Searched by the invoice's number, with an empty text for the order. The same session serves
    // as both databases here.
    const auto r = nfe::ProcurarNota(db(), db(), regras(), lidas, u"121"_s, QString());
    ASSERT_TRUE(r.achada);
    EXPECT_TRUE(r.enviada);
    EXPECT_EQ(r.observacoes, (QStringList{u"ENTREGAR NA PORTARIA"_s, u"FRAGIL"_s}));
    EXPECT_EQ(regras().cab.autoCod, g.autocod);
    EXPECT_EQ(regras().cab.catotalNota, money("29,01"));
    EXPECT_EQ(regras().cab.vldesCamb, money("3,25")) << "the exchange-rate discount is stored and read back";
    ASSERT_EQ(regras().itens.size(), 3u);
    EXPECT_EQ(regras().itens[0].infoAdic, u"LOTE 7 VALIDADE"_s);
    EXPECT_EQ(regras().itens[0].veiculo.chassi, u"9BWZZZ377VT004251"_s);
    EXPECT_EQ(regras().itens[1].vIBS, money("0,967")) << "10 % of 10,00 less its 0,33 share";
    // Filling the rows must not leave the item events suspended, or later changes to the rows
    // would go unnoticed by the rules.
    EXPECT_FALSE(regras().EventosDeItensSuspensos());

    // The order is a filter as well: number 121 exists, but not for order 999.
    EXPECT_FALSE(nfe::ProcurarNota(db(), db(), regras(), lidas, u"121"_s, u"999"_s).achada) << "another order";
    EXPECT_FALSE(nfe::ProcurarNota(db(), db(), regras(), lidas, u"120"_s, QString()).achada);
    // A cancelled invoice is never reopened.
    db().command(u"UPDATE T_NFS SET ST = 'C' WHERE AUTOCOD = ?"_s, {g.autocod});
    EXPECT_FALSE(nfe::ProcurarNota(db(), db(), regras(), lidas, u"121"_s, QString()).achada);
}

// On a machine running in UTC, the last evening of the year in São Paulo is
// already the next day and year on the machine's clock: the note is stored
// with the shop's issue day, and its lines with the shop's year.
TEST_P(GravacaoTest, NotaGravadaNoDiaENoAnoDaLoja)
{
    // Set before any moment is worked out, since the conversions to the machine's local time below
    // depend on it.
    const FusoDoProcesso utc("UTC");
    // São Paulo is three hours behind UTC, so 22:30 on 31 December is 1:30 on 1 January on the
    // machine. The clock is moved on by the difference rather than set.
    relogio.avancar(relogio.now().msecsTo(HoraDeSaoPaulo(QDate(2026, 12, 31), QTime(22, 30))));
    ASSERT_EQ(relogio.now().date(), QDate(2027, 1, 1)) << "the machine's day is the next";
    const auto g = gravar();
    EXPECT_EQ(db().scalar(u"SELECT EMIS FROM T_NFS WHERE AUTOCOD = ?"_s, {g.autocod}).toDate(), QDate(2026, 12, 31));
    QSqlQuery q = db().exec(u"SELECT ano_emissao FROM T_ITNFS WHERE CODNF = ?"_s, {g.autocod});
    int linhas = 0;
    while (q.next()) {
        ++linhas;
        EXPECT_EQ(q.value(0).toInt(), 2026);
    }
    // Without this the loop above would pass when the invoice has no rows at all.
    EXPECT_GT(linhas, 0);
}

// On a machine running in UTC, a São Paulo shop's note reopened shows as its
// exit time the moment the row was written, told by the shop's clock.
TEST_P(GravacaoTest, NotaReabertaMostraAHoraDeSaidaDoRelogioDaLoja)
{
    const FusoDoProcesso utc("UTC");
    const auto g = gravar();
    // 10:26 in the shop is 13:26 in UTC; the two differ, so showing the machine's hour would fail
    // below.
    const QDateTime gravadaEm = HoraDeSaoPaulo(QDate(2027, 1, 2), QTime(10, 26));
    ASSERT_EQ(gravadaEm.time(), QTime(13, 26)) << "the machine's clock";
    // The moment of the insert is overwritten with a known one, so the expected hour does not
    // depend on when the test runs.
    db().command(u"UPDATE T_NFS SET DATAINSERT = ? WHERE AUTOCOD = ?"_s, {gravadaEm, g.autocod});
    regras().itens.clear();
    // Clears the hour along with the header, so the one checked below is set by the reopening.
    regras().cab = nfe::CabecalhoDaNota();
    nfe::DeclaracoesDaNota lidas;
    ASSERT_TRUE(nfe::ProcurarNota(db(), db(), regras(), lidas, QString::number(g.numero), QString()).achada);
    EXPECT_EQ(regras().cab.hrsai, u"10:26"_s);
}

// An order billed at the office and then invoiced keeps its receivable:
// the note's titles take the place of the order's, for a condition with a
// plan of instalments and for the cash one that has none.
TEST_P(GravacaoTest, PedidoFaturadoNoEscritorioMantemOContasAReceberNaNota)
{
    // Condition 1 comes from the fixture with one instalment, condition 3 is added here with two,
    // and condition 2 is left without any rows.
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (3, 30, 50, 1), (3, 60, 50, 2)"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN) VALUES ('341', 'BANCO ITAU')"_s);
    // Half of 29,01 is 14,505: the first title is cut to 14,50 and the last takes 29,01 - 14,50 =
    // 14,51.
    const struct
    {
        const char *condicao;
        int cdfpg;
        QList<int> dias;              // the note's titles, days after its emission
        QList<const char *> valores;
    } casos[] = {
        {"30 DIAS: one instalment of the plan", 1, {30}, {"29,01"}},
        {"A VISTA: no instalment rows, the whole value at once", 2, {0}, {"29,01"}},
        {"two halves: the last takes the rest", 3, {30, 60}, {"14,50", "14,51"}},
    };
    // Sums the open titles of the order, whoever made them. It is 29,01 both before and after the
    // invoice; titles counted twice would give 58,02, and titles lost 0.
    const auto aberto = [&](qint64 nrven) {
        return Currency::fromVariant(db().scalar(
            u"SELECT COALESCE(SUM(VALTIT), 0) FROM T_REC WHERE NRVEN = ? AND EMPVEN = 1 AND STATIT = 'A'"_s, {nrven}));
    };
    qint64 nrven = 80;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.condicao);
        ++nrven;
        // The order's total equals the total of the fixture's invoice, so the amount owed can be
        // compared directly before and after.
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, TOTVEN_V, EMISVEN_V, STATUS_V, CDFPG_V) "
                     "VALUES (?, 1, ?, 1, 29.01, ?, 'E', ?)"_s,
                     {nrven, regras().cliente.CDCLI(), QDateTime(QDate(2026, 3, 1), QTime()), c.cdfpg});

        // Office billing of the whole order.
        const auto pedidoLido = sales::expedicao::LerPedidoParaFaturar(db(), nrven, 1);
        sales::expedicao::FaturamentoParaGravar f;
        f.nrven = nrven;
        f.cdemp = 1;
        f.cdfpg = c.cdfpg;
        f.valor = pedidoLido.restante();
        f.portador = u"BANCO ITAU"_s;
        f.usuario = u"ADMIN"_s;
        // One day before the invoice, so the due dates of the office's titles differ from those of
        // the note and cannot be mistaken for them.
        f.hoje = QDate(2026, 3, 1);
        f.parcelas = sales::expedicao::ParcelasDaCondicao(sales::expedicao::LerCondicao(db(), c.cdfpg), f.valor,
                                                          pedidoLido.emissao, f.hoje, {}, {});
        // Gives the number of the order's title, which is needed further down to see that it is no
        // longer open.
        const int tituloDoPedido = sales::expedicao::ConfirmarFaturamento(db(), f);
        ASSERT_GT(tituloDoPedido, 0);
        EXPECT_EQ(aberto(nrven), money("29,01")) << "billed at the office";

        // Its NF-e.
        regras().venda = *orm::TSimpleDAO<TT_VENDAS>(orm::TSimpleQuery::New(db()))
                              .Find(db().scalar(u"SELECT AUTOCOD_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toInt());
        // Order and payment condition are both set anew, as the rules still hold those of the case
        // before.
        regras().estado.edit1 = QString::number(nrven);
        regras().cab.cdfpg = c.cdfpg;
        const auto g = gravar();
        EXPECT_EQ(g.titulos, int(c.valores.size()));

        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_REC WHERE NRTIT = ? AND STATIT = 'A'"_s, {tituloDoPedido}).toInt(),
                  0)
            << "the order's title gives way to the note's";
        // The due dates are counted from the issue day as stored, not from the day on which the
        // office billed the order.
        const QDate emissao = db().scalar(u"SELECT EMIS FROM T_NFS WHERE AUTOCOD = ?"_s, {g.autocod}).toDateTime().date();
        auto q = db().exec(u"SELECT VALTIT, VENTIT, STATIT, NRVEN FROM T_REC WHERE CODNF = ? ORDER BY SEQTIT"_s,
                           {g.autocod});
        int i = 0;
        while (q.next()) {
            // Guards the two lists indexed below: a title too many ends the test here instead of
            // reading past their end.
            ASSERT_LT(i, c.valores.size());
            EXPECT_EQ(Currency::fromVariant(q.value(0)), money(c.valores[i]));
            EXPECT_EQ(q.value(1).toDateTime().date(), emissao.addDays(c.dias[i]));
            EXPECT_EQ(q.value(2).toString(), u"A"_s);
            EXPECT_EQ(q.value(3).toLongLong(), nrven);
            ++i;
        }
        EXPECT_EQ(i, c.valores.size());
        EXPECT_EQ(aberto(nrven), money("29,01")) << "the receivable is still there, now the note's";
    }
}

// A TEST_P does not run until its suite is instantiated. The derived fixture below has a suite of
// its own and so needs its own line.
VX_DB_TEST_SUITE(GravacaoTest);

// Every column the recording writes, read back as stored, with a value of
// its own for everything the rows take: three companies (the shop's, the
// order's and the customer's), two states, an agreement code in place of the
// customer's, and amounts that differ.
class LinhasInteirasTest : public GravacaoTest
{
protected:
    using Esperado = QList<std::pair<QString, QVariant>>;
    // The one row `where` picks, every column by its name in capitals.
    QVariantMap linhaInteira(const QString &tabela, const QString &where, int chave)
    {
        QVariantMap out;
        // The condition is a single column name compared with the key. Table and column are joined
        // into the text and must be literals of the test; the key alone is bound.
        auto q = db().exec(u"SELECT * FROM "_s + tabela + u" WHERE "_s + where + u" = ?"_s, {chave});
        // No row gives an empty map, which makes the comparison fail at its first column.
        if (!q.next())
            return out;
        const QSqlRecord r = q.record();
        // PostgreSQL reports unquoted names in small letters, so the names are brought to capitals
        // for a lookup that works on both engines.
        for (int i = 0; i < r.count(); ++i)
            out.insert(r.fieldName(i).toUpper(), q.value(i));
        EXPECT_FALSE(q.next()) << "one row in " << tabela.toStdString();
        return out;
    }
    // The type of the expected value picks the comparison: text as text, a date by its day alone,
    // and the rest as numbers within a millionth. An expected 1 and a stored 1.00 therefore agree,
    // and so does a column stored as text that reads as the number. A NULL passes for an empty
    // text or a zero.
    static void conferir(const QVariantMap &linha, const Esperado &esperado, const char *tabela)
    {
        for (const auto &[coluna, valor] : esperado) {
            SCOPED_TRACE(std::string(tabela) + "." + coluna.toStdString());
            // A missing column ends the comparison of this table; the test itself goes on with the
            // next one.
            ASSERT_TRUE(linha.contains(coluna.toUpper()));
            const QVariant lido = linha.value(coluna.toUpper());
            if (valor.typeId() == QMetaType::QString) {
                // Only the blanks a fixed-width column pads with are dropped:
                // a leading blank the row should not have shows.
                QString texto = lido.toString();
                while (texto.endsWith(u' '))
                    texto.chop(1);
                EXPECT_EQ(texto.toStdString(), valor.toString().toStdString());
            }
            else if (valor.typeId() == QMetaType::QDate)
                EXPECT_EQ(lido.toDateTime().date(), valor.toDate());
            else
                EXPECT_NEAR(lido.toDouble(), valor.toDouble(), 1e-6) << lido.toString().toStdString();
        }
    }
};

TEST_P(LinhasInteirasTest, CabecalhoItemETituloComCadaColuna)
{
    // Company 1 records the invoice; PR becomes the rows' state of origin, and the two rates go to
    // the title as they are. Substitution and industry are both on, so the substitution columns
    // are filled.
    alterarEmpresa({{u"ESTEMP"_s, u"PR"_s}, {u"REGFISC"_s, u"RN"_s}, {u"IMPSUBS"_s, u"S"_s}, {u"INDUSTRIA"_s, u"S"_s},
                    {u"JURDIA"_s, 0.33}, {u"MULAPV"_s, 2.5}});
    // MG becomes the state of destination, company 3 the customer's company, and 250 the
    // customer's code on the title, while the invoice keeps the customer's own key.
    const int cli = inserirCliente(u"MG"_s, {{u"CDEMP"_s, 3}, {u"CONV"_s, 250}, {u"TIPOCLI"_s, u"F"_s}});
    usarCliente(cli);
    // The condition's reduced code is expected in two of the title's columns, CODCON and CODRED.
    db().command(u"UPDATE T_FPGTO SET CODRED = 12 WHERE CDFPG = 1"_s);
    auto &r = regras();
    // The order exists only in the rules, and its company 2 differs from the invoice's 1, so a
    // column that took the wrong company would show.
    r.venda.SetNRVEN_V(77);
    r.venda.SetCDEMP_V(2);
    r.venda.SetCDVEN_V(5);
    r.venda.SetNRPEDCLI_V(u"PC-88"_s);
    r.venda.SetCDTPG_V(6);

    // 3 x 12,50 = 37,50, the same as the header's products further down.
    nfe::ItemDaNota it = linha(u"3"_s, u"12,50"_s, u"12"_s);
    it.cditem = 1;
    it.empitem = 4;
    it.deitem = u"ITEM UM"_s;
    it.und = u"CX"_s;
    it.aliqIPI = money("5");
    it.vlIPI = money("1,80");
    it.codcst = u"020"_s;
    // An empty code is stored as 0.
    it.codcla.clear();
    it.peso = money("2,75");
    it.cfop = u"6102"_s;
    it.infoAdic = u"INFO A"_s;
    it.infoAdic2 = u"INFO B"_s;
    it.custo = money("8,40");
    // The blanks around these three texts are expected to be gone, while the zeros in 0007 are
    // kept.
    it.obs = u"  OBS DO ITEM "_s;
    it.nrPedCmp = u" PC1 "_s;
    it.seqPed = u" 0007 "_s;
    it.basecalculo = money("35");
    it.vlicms = money("4,20");
    it.restIcms = money("7");
    it.bcST = money("40");
    // The stored percentage is worked out from these two: 3,00 over 40,00 is 7,5 %.
    it.vST = money("3");
    it.cclassTrib = u"000001"_s;
    it.cstIbsCbs = u"000"_s;
    // On the 36,00 that the row counts, 0,1 % gives 0,036 and 0,9 % gives 0,324, stored with more
    // than two decimals.
    it.aliqIbs = money("0,1");
    it.aliqCbs = money("0,9");
    it.regitsven = 0;
    auto &v = it.veiculo;
    // The codes run from 1 to 13 with the two years between them, all different, so two columns
    // exchanged would be noticed.
    v.tpOp = 1, v.cCor = 2, v.tpComb = 3, v.cmt = 4, v.dist = 5, v.anoMod = 2025, v.anoFab = 2024, v.tpPint = 6,
    v.tpVeic = 7, v.espVeic = 8, v.condVeic = 9, v.cMod = 10, v.cCorDenatran = 11, v.lota = 12, v.tpRest = 13;
    // Chassis, colour, series and VIN lose their outer blanks on the way in, but the engine number
    // keeps its leading one: the row is expected to hold it with the blank.
    v.chassi = u" 9BWZZZ "_s, v.xCor = u" AZUL "_s, v.nSerie = u" S1 "_s, v.nMotor = u" M-77"_s, v.vin = u" R "_s;
    v.pot = money("1,5"), v.cilin = money("1600"), v.pesoL = money("1200,5"), v.pesoB = money("1300,25");
    r.itens = {it};

    auto &c = r.cab;
    c.cdtrs = 14;
    c.cfop = u"6102"_s;
    c.dtsai = QDateTime(QDate(2026, 3, 5), QTime());
    c.hrsai = u"10:45"_s;
    c.base = money("35");
    c.icms = money("4,20");
    // Both values have four decimals and are stored in cents: 40,0049 becomes 40,00 and 3,0051
    // becomes 3,01.
    c.basesu = money("40,0049");
    c.icmssu = money("3,0051");
    c.vlpro = money("37,50");
    c.vldes = money("1,50");
    c.vlfre = money("2,10");
    c.vlipi = money("1,80");
    c.vlseg = money("0,70");
    c.vldesp = money("0,60");
    c.peso = money("9,25");
    c.qtvol = money("4");
    c.icmfon = money("0,15");
    // 37,50 - 1,50 + 2,10 + 1,80 + 0,70 + 0,60 = 41,20. The single title takes this value.
    c.catotalNota = money("41,20");
    c.tpfre = u"FOB"_s;
    c.placa = u"ABC1D23"_s;
    c.vlDescICMS = money("0,40");
    c.vlDescPIS = money("0,25");
    c.vlDescCOFINS = money("0,45");
    // The sum of the PIS and COFINS amounts above, 0,25 + 0,45.
    c.vldescPisCofins = money("0,70");
    // The three rates add up to 0,875. The row's discount rate is expected as 4,875: 1,50 over
    // 37,50 is 4 %, plus these.
    c.percDescICMS = money("0,5");
    c.percDescPIS = money("0,25");
    c.percDescCOFINS = money("0,125");
    c.numof = u"12/2026"_s;
    c.tiponfe = 0;
    c.finalidadenfe = 2;
    c.especie = u" CAIXA "_s;
    c.marca = u" ACME "_s;
    // Longer than ten characters: the invoice keeps the whole name and the title the first ten,
    // OPERADOR-L.
    pedido.usuario = u"OPERADOR-LONGO"_s;
    pedido.computador = u"CAIXA-07"_s;
    pedido.codigoDoBanco = 341;
    pedido.carteira = 9;
    pedido.tipoDoVendedor = u"E"_s;
    pedido.obsNota = u"OBS DA NOTA"_s;
    pedido.nfRef = u"NF REF 9"_s;

    const auto g = gravar();
    // An ASSERT, since the three comparisons below expect this number or the row it belongs to.
    ASSERT_EQ(g.numero, 121);
    // The day of the fixture's stopped clock. The title falls due 30 days later, on 1 April.
    const QDate hoje(2026, 3, 2);
    conferir(linhaInteira(u"T_NFS"_s, u"AUTOCOD"_s, g.autocod),
             {{u"OBSNOTA"_s, u"OBS DA NOTA"_s}, {u"OBSNOTA2"_s, u"NF REF 9"_s}, {u"CDEMP"_s, 1}, {u"NUMNF"_s, 121},
              {u"SERIE"_s, u"1"_s}, {u"NRVEN"_s, 77}, {u"EMPVEN"_s, 2}, {u"EMPCLI"_s, 3}, {u"CDCLI"_s, cli},
              {u"CDTRS"_s, 14}, {u"CFOP"_s, u"6102"_s}, {u"EMIS"_s, hoje}, {u"TIPONF"_s, u"NFE"_s},
              {u"DTSAI"_s, QDate(2026, 3, 5)}, {u"HRSAI"_s, u"10:45"_s}, {u"BASE"_s, 35.0}, {u"ICMS"_s, 4.2},
              {u"BASESU"_s, 40.0}, {u"ICMSSU"_s, 3.01}, {u"VLPRO"_s, 37.5}, {u"VLDES"_s, 1.5}, {u"VLFRE"_s, 2.1},
              {u"VLIPI"_s, 1.8}, {u"VLSEG"_s, 0.7}, {u"VLDESP"_s, 0.6}, {u"PESO"_s, 9.25}, {u"QTVOL"_s, 4.0},
              {u"ICMFON"_s, 0.15}, {u"VLNF"_s, 41.2}, {u"TPFRE"_s, u"FOB"_s}, {u"PLACA"_s, u"ABC1D23"_s},
              {u"VLDESCPISC"_s, 0.7}, {u"CDUSU"_s, u"OPERADOR-LONGO"_s}, {u"CDFPG"_s, 1}, {u"NUMOF"_s, u"12/2026"_s},
              {u"VLDESCICMS"_s, 0.4}, {u"VLDESCPIS"_s, 0.25}, {u"VLDESCCOFINS"_s, 0.45}, {u"PERCDESCICMS"_s, 0.5},
              {u"PERCDESCPIS"_s, 0.25}, {u"PERCDESCCOFINS"_s, 0.125}, {u"ENV"_s, u"N"_s},
              {u"HOSTNAME"_s, u"CAIXA-07"_s}, {u"MODELO"_s, u"55"_s}, {u"TIPONFE"_s, 0}, {u"FINALIDADENFE"_s, 2},
              {u"ESPECIE"_s, u"CAIXA"_s}, {u"MARCA"_s, u"ACME"_s}},
             "T_NFS");
    // 3 x 12,50 less the whole discount 1,50 (the only row): 36,00 counted,
    // IBS and CBS on it; the rate column adds the three relief rates.
    conferir(linhaInteira(u"T_ITNFS"_s, u"CODNF"_s, g.autocod),
             {{u"CDITEM"_s, 1}, {u"DEITEM"_s, u"ITEM UM"_s}, {u"UND"_s, u"CX"_s}, {u"QTDE"_s, 3.0}, {u"PRECO"_s, 12.5},
              {u"ALIQIPI"_s, 5.0}, {u"IPI"_s, 1.8}, {u"PERDESC"_s, 4.875}, {u"VDESC"_s, 1.5}, {u"PICMS"_s, 12.0},
              {u"CODCST"_s, u"020"_s}, {u"CODCLA"_s, u"0"_s}, {u"PESO"_s, 2.75}, {u"CFOP"_s, u"6102"_s},
              {u"_NRVEN"_s, 77}, {u"EMPVEN"_s, 2}, {u"EMPITEM"_s, 4}, {u"REGITSVEN"_s, 0}, {u"MODELO"_s, 55},
              {u"INFOADIC"_s, u"INFO A"_s}, {u"INFOADIC2"_s, u"INFO B"_s}, {u"CUSTO"_s, 8.4},
              {u"OBS"_s, u"OBS DO ITEM"_s}, {u"NRPEDCMP"_s, u"PC1"_s}, {u"SEQPED"_s, u"0007"_s},
              {u"VEICTPOP"_s, 1}, {u"VEICCCOR"_s, 2}, {u"VEICNTPCOMB"_s, 3}, {u"VEICCMT"_s, 4}, {u"VEICDIST"_s, 5},
              {u"VEICANOMOD"_s, 2025}, {u"VEICANOFAB"_s, 2024}, {u"VEICTPPINT"_s, 6}, {u"VEICTPVEIC"_s, 7},
              {u"VEICESPVEIC"_s, 8}, {u"VEICCONDVEIC"_s, 9}, {u"VEICCMOD"_s, 10}, {u"VEICCCORDENATRAN"_s, 11},
              {u"VEICLOTA"_s, 12}, {u"VEICTPREST"_s, 13}, {u"VEICCHASSI"_s, u"9BWZZZ"_s}, {u"VEICXCOR"_s, u"AZUL"_s},
              {u"VEICNSERIE"_s, u"S1"_s}, {u"VEICVIN"_s, u"R"_s}, {u"VEICNMOTOR"_s, u" M-77"_s}, {u"VEICPOT"_s, 1.5},
              {u"VEICCILIN"_s, 1600.0}, {u"VEICPESOL"_s, 1200.5}, {u"VEICPESOB"_s, 1300.25}, {u"BCICMS"_s, 35.0},
              {u"BASE"_s, 35.0}, {u"BCALCITNFS"_s, 35.0}, {u"VICMS"_s, 4.2}, {u"VLCONTITNFS"_s, 36.0},
              {u"REST_ICMSITNFS"_s, 7.0}, {u"BCST"_s, 40.0}, {u"BCALCSTITNFS"_s, 40.0}, {u"VST"_s, 3.0},
              {u"VLICMSSTITNFS"_s, 3.0}, {u"PSTITNFS"_s, 7.5}, {u"CDEMP"_s, 1}, {u"NUMNF"_s, 121},
              {u"SERIE"_s, u"1"_s}, {u"_CDCLI"_s, cli}, {u"UF_ORIGEM"_s, u"PR"_s}, {u"UF_DESTINO"_s, u"MG"_s},
              {u"REGIME_EMITENTE"_s, u"RN"_s}, {u"TIPO_DESTINATARIO"_s, u"F"_s}, {u"CCLASS_TRIB"_s, u"000001"_s},
              {u"CST_IBS_CBS"_s, u"000"_s}, {u"ALIQ_IBS"_s, 0.1}, {u"ALIQ_CBS"_s, 0.9}, {u"VIBS"_s, 0.036},
              {u"VCBS"_s, 0.324}, {u"ANO_EMISSAO"_s, 2026}},
             "T_ITNFS");
    // One instalment of 30 days: the agreement's code for the customer, the
    // bank chosen, the order's seller, number, order and company.
    conferir(linhaInteira(u"T_REC"_s, u"CODNF"_s, g.autocod),
             {{u"CODEMP"_s, 1}, {u"SEQTIT"_s, 1}, {u"CODCLI"_s, 250}, {u"CODPOR"_s, 341}, {u"CODCON"_s, 12},
              {u"CODRED"_s, 12}, {u"DTREG"_s, hoje}, {u"VALTIT"_s, 41.2}, {u"VENTIT"_s, QDate(2026, 4, 1)},
              {u"ORIGVEN"_s, QDate(2026, 4, 1)}, {u"DTBASE"_s, QDate(2026, 4, 1)}, {u"JURDIA"_s, 0.33},
              {u"MULVEN"_s, 2.5}, {u"PCTIT"_s, 0}, {u"CUSTAS"_s, 0}, {u"CODLOTE"_s, 0}, {u"VLDESC"_s, 0},
              {u"DESCONTONOBOLETO"_s, 0}, {u"EMTBOR"_s, u"N"_s}, {u"PROTESTOSN"_s, u"N"_s}, {u"PRG"_s, u"N"_s},
              {u"AUTRECCAIXA"_s, u"N"_s}, {u"STATIT"_s, u"A"_s}, {u"USUSTA"_s, u"OPERADOR-L"_s}, {u"DTSTA"_s, hoje},
              {u"OBSTIT"_s, QString()}, {u"VENCLI"_s, 5}, {u"NRVEN"_s, 77}, {u"NUMOF"_s, u"PC-88"_s}, {u"CDTPG"_s, 6},
              {u"EMPVEN"_s, 2}, {u"TIPOVEN"_s, u"E"_s}, {u"NUMNF"_s, u"121"_s}, {u"NOSSONUM"_s, QString()},
              {u"GERADOPOR"_s, u"NF"_s}, {u"EMPCLI"_s, 3}, {u"ORIGVAL"_s, 41.2}, {u"VALTITORIG"_s, 41.2},
              {u"REC_VLNF"_s, 41.2}, {u"MODNF"_s, u"55"_s}, {u"EMPNF"_s, 1}, {u"SERIENF"_s, u"1"_s}},
             "T_REC");
    // The title's number comes from a counter, so it is checked for being given and not for its
    // value.
    EXPECT_GT(contar(u"SELECT NRTIT FROM T_REC WHERE CODNF = ?"_s, {g.autocod}), 0);
}

VX_DB_TEST_SUITE(LinhasInteirasTest);

} // namespace
} // namespace vx::test
