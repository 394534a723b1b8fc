// The NFC-e rows of a counter sale on both engines: header and items, the
// discount shares, numbering per company and series (also from eight
// connections at once), a second press, an injected failure; and the
// classification request against a stand-in of the service.

#include "tests/sales/CashFixture.h"

#include "core/db/Session.h"
#include "core/entities/TT_NFS.h"
#include "core/migration/DadosIniciais.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/CflSys.h"
#include "core/util/Error.h"
#include "sales/counter/ClassificacaoDoCupom.h"
#include "sales/counter/NotaDoCupom.h"

#include "tests/support/FusoDoProcesso.h"
#include "tests/support/MomentoNaLoja.h"
#include "tests/support/PedidoDeClassificacaoConferido.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlQuery>
#include <QThread>

#include <gtest/gtest.h>

#include <mutex>

using namespace vx;
using namespace vx::sales;
using namespace Qt::StringLiterals;

namespace {

// The parse result is dereferenced without a check, so the text must be a valid number with a dot
// before the decimals, such as "9.99".
Currency R(const char *t) { return *Currency::parseInvariant(QString::fromLatin1(t)); }

// Preencher seeds one company, customer, city and sale 501; the tests change rows by SQL, emit
// through gerar and read the tables back. A change to the prices, tax codes or discount of sale
// 501 moves the expected figures of several tests below.
class NotaDoCupomTest : public vx::test::CashTest
{
protected:
    void Preencher(Session &s) override
    {
        // ULTNFC = 41 makes 42 the first number expected in series 1. INDUSTRIA = 'N' is what
        // turns tax code 010 on a sale row into 060 on the invoice.
        s.command(u"UPDATE T_EMP SET ESTEMP = 'SP', CIDEMP = 'Sao Paulo', REGFISC = 'RN', IMPSUBS = 'S',"
                  " SERIENFC = 1, ULTNFC = 41, INDUSTRIA = 'N', ALIQINTERNA = 18 WHERE CDEMP = 1"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, DECLI, ESTCLI, CIDCLI) VALUES (1, 'CONSUMIDOR', 'SP', 'Sao Paulo')"_s);
        s.command(u"INSERT INTO T_CID (DECID, UF, IBGE, ZONAFRANCA) VALUES ('Sao Paulo', 'SP', 3550308, 'N')"_s);
        // The sale's rows carry 010 and 041, which have no row here. Their CFOPs, 5405 and 5102,
        // can therefore come from this table only through the mapped codes 060 and 040.
        s.command(u"INSERT INTO T_CST (CODCST, CFOPINT, ICMS_L, ICMS_F, PERSUBSTRIB) VALUES"
                  " ('000', '5102', 18, 12, 0), ('060', '5405', 0, 0, 0), ('040', '5102', 0, 0, 0)"_s);
        // The classification sits in CLASFIS with dots for product 10, in CODNCM alone for 11 and
        // in CLASFIS without dots for 12, so one sale exercises both the fallback between the
        // columns and the stripping of dots.
        s.command(u"INSERT INTO T_ITENS (CDITEM, DEITEM, CLASFIS, CODNCM, CCLASSTRIB) VALUES"
                  " (10, 'ARROZ', '1006.30.21', '', '000001'), (11, 'FEIJAO', '', '07133319', ''),"
                  " (12, 'SAL', '25010020', '', ''), (13, 'FARINHA', '11010010', '', '')"_s);
        s.command(u"INSERT INTO Regras_Transicao_Reforma (Ano, cClassTrib, Descricao, Aliq_IBS, Aliq_CBS)"
                  " VALUES (2024, '000001', 'PADRAO', 0.1, 0.9)"_s);
        criarVenda(s, 501);
    }

    // Three items of 3,33 and a raw material, 1,00 of discount.
    static void criarVenda(Session &s, int nrven)
    {
        // The totals cover the three products and leave the raw material out: 3 x 3.33 = 9.99,
        // less 1.00 gives 8.99.
        s.command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, TOTPRO_V, VDESC_V, TOTVEN_V, CPFNFC,"
                  " STATUS_V) VALUES (?, 1, 1, 1, 9.99, 1.00, 8.99, '00000000000', 'F')"_s,
                  {nrven});
        // The sale number is bound once for each of the four rows. QTDEATE_IV starts at 0, so the
        // sum of 3 found after the emission is the emission's own work. The raw material is 2 x
        // 1.00, an amount that enters the header's ICMS base.
        s.command(u"INSERT INTO T_ITSVEN (NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, PRECPRA_IV, CODCST_IV,"
                  " PERDES_IV, MP, QTDEATE_IV) VALUES (?, 10, 'ARROZ', 'UN', 1, 3.33, '000', 0, 'N', 0),"
                  " (?, 11, 'FEIJAO', 'UN', 1, 3.33, '010', 0, 'N', 0), (?, 12, 'SAL', 'UN', 1, 3.33, '041', 0, 'N', 0),"
                  " (?, 13, 'FARINHA', 'UN', 2, 1.00, '000', 0, 'S', 0)"_s,
                  {nrven, nrven, nrven, nrven});
    }

    TT_VENDAS venda(int nrven)
    {
        orm::TSimpleDAO<TT_VENDAS> dao(orm::TSimpleQuery::New(db()));
        orm::TEntityList<TT_VENDAS> lista;
        dao.SQL().Where(u"NRVEN_V = :N"_s).Param(u"N"_s, nrven).End().Find(lista);
        return lista.empty() ? TT_VENDAS() : *lista.front();
    }

    TT_EMP empresa()
    {
        return *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
    }

    // Stands for one press of the button: company and sale are loaded afresh from the session, so
    // a second call for the same sale sees what the first one recorded on it. Returns the AUTOCOD
    // of the invoice, the key the tests use for T_NFS and, as CODNF, for T_ITNFS.
    int gerar(int nrven, const NumeracaoDoTerminal &terminal = {}, Session *sessao = nullptr)
    {
        Session &s = sessao ? *sessao : db();
        TT_EMP emp = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(s)).Find(1);
        TT_USERS usuario;
        usuario.SetCDUSU(u"CAIXA1"_s);
        TNotaDoCupom nota(s, emp, usuario, TT_CONFIG(), m_relogio, u"CAIXA-01"_s);
        orm::TSimpleDAO<TT_VENDAS> dao(orm::TSimpleQuery::New(s));
        orm::TEntityList<TT_VENDAS> lista;
        dao.SQL().Where(u"NRVEN_V = :N"_s).Param(u"N"_s, nrven).End().Find(lista);
        TT_VENDAS v = *lista.front();
        return nota.GerarNotaDoCupom(v, terminal);
    }

    vx::test::ScopedHome home;
};

} // namespace

TEST(NotaDoCupomRegras, MapeamentoDoCst)
{
    struct Caso
    {
        const char *cst;
        bool industria;
        const char *cfop, *esperado;
    };
    // 010 becomes 060 for a shop and stays 010 for an industry; 040 becomes 060 when the CFOP is
    // 5405, so neither argument can be dropped from the call.
    const Caso casos[] = {{"010", false, "", "060"}, {"010", true, "", "010"}, {"020", false, "", "000"},
                          {"041", false, "", "040"}, {"070", false, "", "060"}, {"040", false, "5405", "060"},
                          {"000", false, "", "000"}};
    for (const Caso &c : casos)
        EXPECT_EQ(TNotaDoCupom::MapearCst(QString::fromLatin1(c.cst), c.industria, QString::fromLatin1(c.cfop)),
                  QString::fromLatin1(c.esperado))
            << c.cst << " " << c.industria;
}

TEST(NotaDoCupomRegras, DescontoDividoAteOCentavo)
{
    // An equal third is 0.3333, cut to 0.33; three of them make 0.99, and the last item takes the
    // missing cent as 0.34. The shares must add up to the discount exactly, or the items would not
    // agree with the header.
    const auto partes = TNotaDoCupom::DescontosDosItens(R("1.00"), R("9.99"), {R("3.33"), R("3.33"), R("3.33")});
    EXPECT_EQ(partes, (std::vector<Currency>{R("0.33"), R("0.33"), R("0.34")}));
    const auto semDesconto = TNotaDoCupom::DescontosDosItens(Currency(), R("9.99"), {R("9.99")});
    EXPECT_EQ(semDesconto, std::vector<Currency>{Currency()});
    EXPECT_THROW(TNotaDoCupom::DescontosDosItens(R("1.00"), Currency(), {R("1.00")}), Error)
        << "a sale without products cannot share a discount";
}

TEST_P(NotaDoCupomTest, GravaCabecalhoEItensDaVenda)
{
    const int autocod = gerar(501);
    ASSERT_GT(autocod, 0);
    QSqlQuery n = db().exec(u"SELECT NUMNF, SERIE, MODELO, TIPONF, ENV, ST, VLPRO, VLDES, VLNF, OBSNOTA2, HOSTNAME,"
                            " CDUSU, BASE, ICMS FROM T_NFS WHERE AUTOCOD = ?"_s,
                            {autocod});
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.value(0).toInt(), 42) << "the first invoice of the series follows the company's last number";
    EXPECT_EQ(n.value(1).toString(), u"1"_s);
    EXPECT_EQ(n.value(2).toString(), u"65"_s);
    EXPECT_EQ(n.value(3).toString(), u"NFC"_s);
    EXPECT_EQ(n.value(4).toString(), u"N"_s);
    EXPECT_EQ(n.value(5).toString(), u"A"_s);
    EXPECT_EQ(Currency::fromVariant(n.value(6)), R("9.99"));
    EXPECT_EQ(Currency::fromVariant(n.value(7)), R("1.00"));
    EXPECT_EQ(Currency::fromVariant(n.value(8)), R("8.99"));
    EXPECT_EQ(n.value(9).toString(), u"Emitida Pelo PDV Caixa"_s);
    EXPECT_EQ(n.value(10).toString(), u"CAIXA-01"_s);
    EXPECT_EQ(n.value(11).toString(), u"CAIXA1"_s);
    // Header ICMS over every row, the raw material too: 3,33 and 2,00 rated 18 %.
    EXPECT_EQ(Currency::fromVariant(n.value(12)), R("5.33"));
    // 18 % of 5.33 is 0.9594, rounded to 0.96. Products 11 and 12 add nothing, as the codes they
    // are mapped to are rated 0.
    EXPECT_EQ(Currency::fromVariant(n.value(13)), R("0.96"));

    QSqlQuery i = db().exec(u"SELECT CDITEM, CODCST, CFOP, PICMS, vDesc, CODCLA, cclass_trib, aliq_ibs, bcICMS"
                            " FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s,
                            {autocod});
    struct Linha
    {
        int cditem;
        const char *cst, *cfop, *picms, *desconto, *codcla, *classe;
    };
    // Two steps lead to each row: the sale's code is mapped (010 to 060, 041 to 040), then CFOP
    // and rate are those of the mapped code in T_CST. The 0.34 falls on the third product although
    // the raw material is the last row of the sale.
    const Linha esperado[] = {{10, "000", "5102", "18", "0.33", "1006.30.21", "000001"},
                              {11, "060", "5405", "0", "0.33", "07133319", ""},
                              {12, "040", "5102", "0", "0.34", "25010020", ""}};
    for (const Linha &l : esperado) {
        ASSERT_TRUE(i.next()) << l.cditem;
        EXPECT_EQ(i.value(0).toInt(), l.cditem);
        EXPECT_EQ(i.value(1).toString(), QString::fromLatin1(l.cst)) << l.cditem;
        EXPECT_EQ(i.value(2).toString(), QString::fromLatin1(l.cfop)) << l.cditem;
        EXPECT_EQ(Currency::fromVariant(i.value(3)), R(l.picms)) << l.cditem;
        EXPECT_EQ(Currency::fromVariant(i.value(4)), R(l.desconto)) << l.cditem;
        EXPECT_EQ(i.value(5).toString(), QString::fromLatin1(l.codcla)) << l.cditem;
        EXPECT_EQ(i.value(6).toString(), QString::fromLatin1(l.classe)) << l.cditem;
    }
    EXPECT_FALSE(i.next()) << "the raw material gets no item row";

    QSqlQuery v = db().exec(u"SELECT NRNFVEN_V, TPVEN_V, SERIEECF FROM T_VENDAS WHERE NRVEN_V = 501"_s);
    ASSERT_TRUE(v.next());
    EXPECT_EQ(v.value(0).toString(), u"42"_s);
    EXPECT_EQ(v.value(1).toString(), u"CUP"_s);
    EXPECT_EQ(v.value(2).toString(), u"1"_s) << "the sale keeps the series of its invoice";
    EXPECT_EQ(db().scalar(u"SELECT ULTNFC FROM T_EMP WHERE CDEMP = 1"_s).toInt(), 42);
    EXPECT_EQ(money(u"SELECT SUM(QTDEATE_IV) FROM T_ITSVEN WHERE NRVEN_IV = 501 AND MP = 'N'"_s), R("3"));
}

TEST_P(NotaDoCupomTest, NumeracaoSegueAsNotasDaSerieENaoRepete)
{
    criarVenda(db(), 502);
    criarVenda(db(), 503);
    // C++ does not fix which of the two calls runs first, and it does not matter: whichever comes
    // second must return the AUTOCOD of the other.
    EXPECT_EQ(gerar(501), gerar(501)) << "pressed again: the same invoice, no second one";
    gerar(502);
    // By now the series has reached 43. Had the counter still ruled, the next invoice would be 8
    // instead of 44.
    db().command(u"UPDATE T_EMP SET ULTNFC = 7 WHERE CDEMP = 1"_s);
    gerar(503);
    QSqlQuery q = db().exec(u"SELECT NUMNF FROM T_NFS ORDER BY NUMNF"_s);
    QList<int> numeros;
    while (q.next())
        numeros << q.value(0).toInt();
    EXPECT_EQ(numeros, (QList<int>{42, 43, 44})) << "later invoices follow the series whatever ULTNFC says";
}

TEST_P(NotaDoCupomTest, SerieDoTerminalUsaONumeroDoCflSys)
{
    QStringList linhas;
    for (int n = 1; n <= 16; ++n)
        linhas << QString();
    // The list counts from 0 and linha() from 1, so index 8 is what linha(9) returns below. It
    // holds the last number used, 900, and the next index the series, 7.
    linhas[8] = u"900"_s;
    linhas[9] = u"7"_s;
    TCflSys cfl;
    cfl.setLinhas(linhas);
    // Has to come before NumeracaoDoTerminal::Ler(), which picks up the values recorded here.
    cfl.gravar();
    const int autocod = gerar(501, NumeracaoDoTerminal::Ler());
    QSqlQuery n = db().exec(u"SELECT NUMNF, SERIE FROM T_NFS WHERE AUTOCOD = ?"_s, {autocod});
    ASSERT_TRUE(n.next());
    EXPECT_EQ(n.value(0).toInt(), 901);
    EXPECT_EQ(n.value(1).toString(), u"7"_s);
    EXPECT_EQ(TCflSys::carregar().linha(9), u"901"_s) << "the terminal's numbering is recorded";
    EXPECT_EQ(db().scalar(u"SELECT ULTNFC FROM T_EMP WHERE CDEMP = 1"_s).toInt(), 41) << "the company's is not";
}

TEST_P(NotaDoCupomTest, FalhaNaGravacaoNaoDeixaNada)
{
    // The failure strikes at the item rows, so the checks that follow show the header, the number
    // on the sale and the company's counter staying as they were before the call.
    injetarFalha(u"T_ITNFS"_s, u"INSERT"_s);
    EXPECT_THROW(gerar(501), std::exception);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_NFS"_s).toInt(), 0);
    EXPECT_TRUE(db().scalar(u"SELECT NRNFVEN_V FROM T_VENDAS WHERE NRVEN_V = 501"_s).toString().isEmpty());
    EXPECT_EQ(db().scalar(u"SELECT ULTNFC FROM T_EMP WHERE CDEMP = 1"_s).toInt(), 41);
    // The same sale is emitted again once inserts work. A number consumed by the failed attempt
    // would show here as 43.
    removerFalha(u"T_ITNFS"_s);
    EXPECT_EQ(db().scalar(u"SELECT NUMNF FROM T_NFS WHERE AUTOCOD = ?"_s, {gerar(501)}).toInt(), 42)
        << "the number was given back";
}

TEST_P(NotaDoCupomTest, OitoConexoesEmitindoAoMesmoTempoTemNumerosUnicos)
{
    if (!isPostgres())
        GTEST_SKIP() << "one writer at a time on SQLite";
    // One sale for each thread, created before the threads start: sharing a sale would return the
    // existing invoice and take no new number.
    for (int v = 601; v < 609; ++v)
        criarVenda(db(), v);
    std::vector<std::unique_ptr<QThread>> threads;
    std::mutex mutex;
    QStringList falhas;
    // v is captured by value, since the loop goes on changing it; falhas and mutex by reference,
    // so they must outlive all the threads.
    for (int v = 601; v < 609; ++v)
        threads.emplace_back(QThread::create([this, v, &falhas, &mutex] {
            QString falha;
            // An exception that left the thread's function would end the whole process, so it
            // becomes a text that the main thread reports.
            try {
                // A Qt database connection belongs to the thread that opened it, so the fixture's
                // one cannot be used in here.
                auto s = openSession();
                gerar(v, {}, s.get());
                return;
            } catch (const std::exception &e) {
                falha = QString::fromUtf8(e.what());
            } catch (...) {
                falha = u"an exception that is no std::exception"_s;
            }
            const std::lock_guard<std::mutex> g(mutex);
            falhas << u"sale %1: %2"_s.arg(v).arg(falha);
        }));
    for (auto &t : threads)
        t->start();
    // Each emission takes milliseconds; the guard only turns a lock that is
    // never given up into a failure that names the sales left waiting.
    const QDeadlineTimer guarda(std::chrono::seconds(120));
    QStringList presas;
    // The deadline is one for all the waits, so the loop takes 120 s at most and not 120 s for
    // each thread. Threads were created in order from 601, which lets the index name the sale.
    for (size_t i = 0; i < threads.size(); ++i)
        if (!threads[i]->wait(guarda))
            presas << QString::number(601 + int(i));
    if (!presas.isEmpty()) {
        const std::lock_guard<std::mutex> g(mutex);
        ADD_FAILURE() << "sales still emitting after 120 s: " << presas.join(u", "_s).toStdString()
                      << "; failures so far: " << falhas.join(u"; "_s).toStdString();
        // A thread still running cannot be destroyed with the fixture it uses.
        qFatal("emissions still running after the guard");
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
    // Eight distinct numbers with a distance of 7 between the lowest and the highest are eight in
    // a row, such as 42 to 49: none repeated and none skipped.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(DISTINCT NUMNF) FROM T_NFS"_s).toInt(), 8);
    EXPECT_EQ(db().scalar(u"SELECT MAX(NUMNF) - MIN(NUMNF) FROM T_NFS"_s).toInt(), 7);
}

// On a machine running in UTC, the NFC-e of a São Paulo shop is recorded
// with the day and the exit time of the shop's clock, late in the evening
// too, when the machine's day is already the next.
TEST_P(NotaDoCupomTest, DiaEHoraDeSaidaDoRelogioDaLoja)
{
    // The zone has to be UTC before the clock is read: 23:30 in São Paulo, three hours behind, is
    // then 02:30 of 3 January on the machine.
    const vx::test::FusoDoProcesso utc("UTC");
    m_relogio.set(vx::test::HoraDeSaoPaulo(QDate(2027, 1, 2), QTime(23, 30)));
    ASSERT_EQ(m_relogio.now().date(), QDate(2027, 1, 3)) << "the machine's day is the next";
    const int autocod = gerar(501);
    QSqlQuery q = db().exec(u"SELECT HRSAI, EMIS, DTSAI FROM T_NFS WHERE AUTOCOD = ?"_s, {autocod});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), u"23:30"_s);
    EXPECT_EQ(q.value(1).toDate(), QDate(2027, 1, 2));
    EXPECT_EQ(q.value(2).toDate(), QDate(2027, 1, 2));
}

// On a machine running in UTC, the last evening of the year in São Paulo is
// already the next year on the machine's clock: the request and the rows
// the answer classifies name the shop's year, that of the NFC-e.
TEST_P(NotaDoCupomTest, ClassificacaoNaUltimaNoiteDoAnoLevaOAnoDaLoja)
{
    const vx::test::FusoDoProcesso utc("UTC");
    // 22:30 in São Paulo is 01:30 of 1 January 2027 in UTC. The clock is set before gerar, so the
    // invoice too is issued under that hour.
    m_relogio.set(vx::test::HoraDeSaoPaulo(QDate(2026, 12, 31), QTime(22, 30)));
    ASSERT_EQ(m_relogio.now().date().year(), 2027) << "the machine's year is the next";
    const int autocod = gerar(501);
    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(autocod);
    TClassificacaoDoCupom classificacao(db(), empresa(), m_relogio);
    const TClassificacaoDoCupom::Pedido pedido = classificacao.Montar(nota);
    ASSERT_TRUE(pedido.erro.isEmpty()) << pedido.erro.toStdString();
    EXPECT_TRUE(pedido.corpo.startsWith(R"({"ano_emissao":2026,)")) << pedido.corpo.toStdString();
    EXPECT_TRUE(classificacao.AplicarClassificacaoTributaria(nota, QStringLiteral(R"({"itens":[
        {"item":1,"cditem":10,"resultado":{"cst_ibs_cbs":"200","cclass_trib":"200001","ibs":{"aliquota":0},"cbs":{"aliquota":0}}}
    ]})")));
    EXPECT_EQ(db().scalar(u"SELECT ano_emissao FROM T_ITNFS WHERE CODNF = ? AND CDITEM = 10"_s, {autocod}).toInt(), 2026);
}

TEST_P(NotaDoCupomTest, ClassificacaoPedidoERespostaPorItem)
{
    const int autocod = gerar(501);
    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(autocod);
    TClassificacaoDoCupom classificacao(db(), empresa(), m_relogio);
    const TClassificacaoDoCupom::Pedido pedido = classificacao.Montar(nota);
    ASSERT_TRUE(pedido.erro.isEmpty()) << pedido.erro.toStdString();
    EXPECT_TRUE(pedido.corpo.startsWith(
        R"({"ano_emissao":2024,"regime_fiscal_emitente":"REGIME_NORMAL","uf_emitente":"SP","uf_destinatario":"SP",)"))
        << pedido.corpo.toStdString();
    EXPECT_TRUE(pedido.corpo.contains(R"("ncm":"10063021")")) << "the digits of a classification with dots";
    EXPECT_TRUE(pedido.corpo.contains(R"("cod_municipio_fg_ibs":3550308)"));

    // The answer comes in another order and leaves one item out: each goes
    // to the row it names.
    vx::test::StandInServer servidor(vx::test::StandInServer::Options{.tls = false});
    // Item 3 comes first, and item 2 names product 99 while that row holds product 11, so item
    // number and product must both agree before a row is changed.
    servidor.route("POST", "/classificar-lote", vx::test::StandInResponse::json(200, R"({"itens":[
        {"item":3,"cditem":12,"resultado":{"cst_ibs_cbs":"000","cclass_trib":"000003","ibs":{"aliquota":0.1},"cbs":{"aliquota":0.9}}},
        {"item":1,"cditem":10,"resultado":{"cst_ibs_cbs":"200","cclass_trib":"200001","ibs":{"aliquota":0},"cbs":{"aliquota":0},
          "fundamentos_gerais":[{"regra":"CATEGORIA NCM","motivo":"categoria= CEREAIS"}]}},
        {"item":2,"cditem":99,"resultado":{"cst_ibs_cbs":"000","cclass_trib":"000009","ibs":{"aliquota":1},"cbs":{"aliquota":1}}}
    ]})"));
    // Two steps: the first sends the request and returns the answer as text, the second writes it
    // to the rows.
    const QString resposta = classificacao.ClassificarTributacaoItens(nota, servidor.url());
    EXPECT_TRUE(classificacao.AplicarClassificacaoTributaria(nota, resposta)) << resposta.toStdString();
    QSqlQuery q = db().exec(u"SELECT CDITEM, cclass_trib FROM T_ITNFS WHERE CODNF = ? ORDER BY SEQ"_s, {autocod});
    QStringList classes;
    while (q.next())
        classes << q.value(0).toString() + u'=' + q.value(1).toString();
    EXPECT_EQ(classes, (QStringList{u"10=200001"_s, u"11="_s, u"12=000003"_s}))
        << "the answer naming another product changes nothing";
    // The category is the text after "categoria=", its leading blank included.
    EXPECT_EQ(db().scalar(u"SELECT categoria_ncm FROM T_ITENS WHERE CDITEM = 10"_s).toString(), u" CEREAIS"_s);
    EXPECT_EQ(db().scalar(u"SELECT fiscal_validado FROM T_ITENS WHERE CDITEM = 12"_s).toString(), u"S"_s);
}

// The shop in São Paulo sells to a customer of Manaus: the customer's city is
// the place of the taxable event, the shop's goes as "cod_municipio_destinatario",
// and only the flag "S" makes a purchase by the government.
TEST_P(NotaDoCupomTest, ClassificacaoLevaCadaCidadeEmSeuCampoEOrgaoDoGovernoSoComS)
{
    // In the seed both parties are in one city, where swapped fields would go unnoticed. Different
    // codes, 1302603 and 3550308, tell them apart, and the zone flags 'S' and 'N' do the same for
    // the free-trade fields.
    db().command(u"INSERT INTO T_CID (DECID, UF, IBGE, ZONAFRANCA) VALUES ('Manaus', 'AM', 1302603, 'S')"_s);
    db().command(u"UPDATE T_CLI SET ESTCLI = 'AM', CIDCLI = 'Manaus', SUFRAMA = '123456789', suframa_ativa = 'S'"
                 " WHERE CDCLI = 1"_s);
    const int autocod = gerar(501);
    const TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(autocod);
    TClassificacaoDoCupom classificacao(db(), empresa(), m_relogio);
    for (const auto &c : vx::test::MarcasDeOrgaoDoGoverno) {
        SCOPED_TRACE(c.marca);
        db().command(u"UPDATE T_CLI SET orgao_do_governo = ? WHERE CDCLI = 1"_s, {QString::fromLatin1(c.marca)});
        const TClassificacaoDoCupom::Pedido pedido = classificacao.Montar(nota);
        ASSERT_TRUE(pedido.erro.isEmpty()) << pedido.erro.toStdString();
        vx::test::ConferirCidadesECompraGoverno(pedido.corpo, 1302603, 3550308, c.compraGoverno);
        const QJsonObject o = QJsonDocument::fromJson(pedido.corpo).object();
        EXPECT_EQ(o.value(u"uf_emitente"_s).toString(), u"SP"_s);
        EXPECT_EQ(o.value(u"uf_destinatario"_s).toString(), u"AM"_s);
        EXPECT_EQ(o.value(u"emitente_zona_franca_vuveri"_s).toString(), u"N"_s);
        EXPECT_EQ(o.value(u"destinatario_zona_franca_vuveri"_s).toString(), u"S"_s);
        EXPECT_EQ(o.value(u"cadastro_suframa_destinatario"_s).toString(), u"123456789"_s);
    }
}

// The cities the program ships are in capitals; the customer's and the
// company's were typed in small letters, one with a trailing blank.
TEST_P(NotaDoCupomTest, ClassificacaoAchaNasCidadesDoProgramaACidadeDigitadaEmMinusculas)
{
    // The cities as the first start writes them, in place of the fixture's.
    db().command(u"DELETE FROM T_CID"_s);
    DadosIniciais::CadastrosDaLoja::EstadosECidades(db());
    ASSERT_EQ(db().scalar(u"SELECT IBGE FROM T_CID WHERE DECID = 'CURITIBA' AND UF = 'PR'"_s).toInt(), 4106902)
        << "the shipped cities";
    ASSERT_EQ(db().scalar(u"SELECT IBGE FROM T_CID WHERE DECID = 'CAMPINAS' AND UF = 'SP'"_s).toInt(), 3509502);
    db().command(u"UPDATE T_CLI SET ESTCLI = 'PR', CIDCLI = 'curitiba ' WHERE CDCLI = 1"_s);
    db().command(u"UPDATE T_EMP SET CIDEMP = 'Campinas' WHERE CDEMP = 1"_s);
    const int autocod = gerar(501);
    const TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(autocod);
    TClassificacaoDoCupom classificacao(db(), empresa(), m_relogio);
    const TClassificacaoDoCupom::Pedido pedido = classificacao.Montar(nota);
    ASSERT_TRUE(pedido.erro.isEmpty()) << pedido.erro.toStdString();
    // 'curitiba ' finds CURITIBA and 'Campinas' finds CAMPINAS, so neither the case nor the
    // trailing blank counts here.
    vx::test::ConferirCidadesECompraGoverno(pedido.corpo, 4106902, 3509502, false);

    // A city written exactly so is the one taken, before the same name in capitals.
    db().command(u"INSERT INTO T_CID (DECID, UF, IBGE, ZONAFRANCA) VALUES ('Campinas', 'SP', 3509999, 'N')"_s);
    // Two rows now fit the company's city, and 3509999 against 3509502 shows which was taken. The
    // customer's city has no exact spelling and still resolves as before.
    vx::test::ConferirCidadesECompraGoverno(TClassificacaoDoCupom(db(), empresa(), m_relogio).Montar(nota).corpo,
                                            4106902, 3509999, false);
}

TEST_P(NotaDoCupomTest, ClassificacaoRecusaNcmIncompletoEMostraErroDoServico)
{
    // The code has seven digits instead of eight. It is changed before the emission because the
    // invoice row takes its own copy then.
    db().command(u"UPDATE T_ITENS SET CLASFIS = '1006302' WHERE CDITEM = 10"_s);
    const int autocod = gerar(501);
    TT_NFS nota = *orm::TSimpleDAO<TT_NFS>(orm::TSimpleQuery::New(db())).Find(autocod);
    TClassificacaoDoCupom classificacao(db(), empresa(), m_relogio);
    vx::test::StandInServer servidor(vx::test::StandInServer::Options{.tls = false});
    // The route is ready from the start, so a count of 0 after the first call means the request
    // was held back, not that nobody was there to answer.
    servidor.route("POST", "/classificar-lote", vx::test::StandInResponse::json(500, R"({"erro":"falhou"})"));
    EXPECT_EQ(classificacao.ClassificarTributacaoItens(nota, servidor.url()),
              u"ERRO_VALIDACAO: NCM inválido no item 10 (1006302)."_s);
    EXPECT_EQ(servidor.requestCount(), 0) << "nothing is sent";
    // Mends the copy on the invoice and leaves the product as it was: the request goes by
    // T_ITNFS.CODCLA.
    db().command(u"UPDATE T_ITNFS SET CODCLA = '10063021' WHERE CDITEM = 10"_s);
    const QString erro = classificacao.ClassificarTributacaoItens(nota, servidor.url());
    EXPECT_EQ(erro, u"ERRO_API: {\"erro\":\"falhou\"}"_s);
    // A caller may hand the error text straight on: being no classification, it yields false
    // rather than an exception.
    EXPECT_FALSE(classificacao.AplicarClassificacaoTributaria(nota, erro));
}

// The TEST_P cases above run only once instantiated, which is done here; the TEST ones need no
// such line.
VX_DB_TEST_SUITE(NotaDoCupomTest);
