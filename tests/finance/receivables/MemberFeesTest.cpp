// The members' monthly fees: one title per member and month, and the
// settlement of what a spreadsheet says was paid, on both engines.
#include "tests/finance/FinanceFixture.h"

#include "core/db/Session.h"
#include "core/util/Error.h"
#include "finance/receivables/BaixaEmLote.h"
#include "finance/receivables/MensalidadesDeSocios.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <optional>
#include <thread>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Seeds one member of each kind the tests tell apart: Ana (40) and Bruno (41) are active, Carlos
// (42) is not. The tests bill them with GerarCobrancaDoMes, settle through
// ImportarMensalidadesPagas and then read the tables directly, so a change to these rows shifts
// expected values in several tests at once.
class MemberFeesTest : public FinanceTest
{
protected:
    void SetUp() override
    {
        FinanceTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be checked here before the inserts use the session.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Ana's CPF is stored with punctuation and Bruno's as bare digits. The list is expected to
        // show both punctuated, and a sheet must find both whichever way it writes the number.
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI, MATRICULA, ATIVOCLI) VALUES "
                     "(40, 1, 'ANA SOCIA', '529.982.247-25', '100', 'S'), (41, 1, 'BRUNO SOCIO', '11144477735', '101', 'S'), "
                     "(42, 1, 'CARLOS INATIVO', '98765432100', '102', 'N')"_s);
        // Ana's row holds a null OPCONTRIB and Bruno has no row at all, yet both must be listed
        // and billed. The difference shows again in the settlement, where Ana's OBS is "Debito em
        // conta" and Bruno's is empty.
        db().command(u"INSERT INTO T_SOCIO (CDEMP, CDCLI, OPCONTRIB) VALUES (1, 40, NULL)"_s);
    }
    // One author serves billing and settlement. Billing copies jurdia, multa and cdtpg into the
    // title and takes the month from agora: 25 March 2024 gives a title due on 31 March and
    // registered on the 25th at midnight.
    finance::AutorDaCobranca autor() const
    {
        finance::AutorDaCobranca a;
        a.usuario = u"ANA"_s;
        a.cdemp = 1;
        a.jurdia = reais("0.33");
        a.multa = reais("2");
        a.cdtpg = 1;
        a.agora = m_relogio.now();
        return a;
    }
    // The QFile closes when the function returns, which flushes the content before a reader opens
    // the path. The check is an EXPECT because gtest's ASSERT macros need a function that returns
    // void.
    QString gravar(const QString &nome, const QByteArray &conteudo)
    {
        const QString arquivo = m_dir.filePath(nome);
        QFile f(arquivo);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
        return arquivo;
    }
    static QString sn(bool v) { return v ? u"S"_s : u"N"_s; }
    // Turns each row into text such as "2|Ana Sócia|529.982.247-25|50.00|SSS": sheet line, name,
    // CPF, amount, then three S/N flags for registered, active and already billed. "SSN" is thus
    // an active member with no title yet.
    static QStringList marcas(const finance::PlanilhaDeSocios &p)
    {
        QStringList out;
        // The line number goes in by itself because the arg() overload for several values takes
        // only strings. That overload fills %2 to %5 in one pass, so a percent sign inside a name
        // is not taken for a marker.
        for (const finance::LinhaDaPlanilhaDeSocios &l : p.linhas)
            out << u"%1|%2|%3|%4|%5"_s.arg(l.linha).arg(l.nome, l.cpf, l.valor.toInvariantString(2),
                                                       sn(l.cadastrado) + sn(l.ativo) + sn(l.lancado));
        return out;
    }
    QTemporaryDir m_dir;
};

TEST_P(MemberFeesTest, ActiveMembersAreListedUnderTheFilterAtTheFee)
{
    // A name is matched from its start unless the typed text begins with a space, which finds it
    // further in: " SOCI" lists both members, "SOCI" lists nobody. The text with the quote is
    // compared as plain characters, so it must give an empty list and not widen the condition to
    // everyone.
    const struct
    {
        finance::FiltroDeSocios filtro;
        QStringList esperados;
    } casos[] = {
        {{}, {u"40|ANA SOCIA|529.982.247-25|100|50.00"_s, u"41|BRUNO SOCIO|111.444.777-35|101|50.00"_s}},
        {{u"ANA"_s, {}, {}}, {u"40|ANA SOCIA|529.982.247-25|100|50.00"_s}},
        {{u" SOCI"_s, {}, {}}, {u"40|ANA SOCIA|529.982.247-25|100|50.00"_s, u"41|BRUNO SOCIO|111.444.777-35|101|50.00"_s}},
        {{u"SOCI"_s, {}, {}}, {}},
        {{{}, u"529.98"_s, {}}, {u"40|ANA SOCIA|529.982.247-25|100|50.00"_s}},
        {{{}, {}, u"101"_s}, {u"41|BRUNO SOCIO|111.444.777-35|101|50.00"_s}},
        {{u"' OR 1=1 --"_s, {}, {}}, {}},
    };
    for (const auto &c : casos) {
        QStringList achados;
        // The fee is an argument, not something stored with the member: the 50 passed here must
        // come back as the valor of each listed member.
        for (const finance::SocioDaCobranca &s : finance::ListarSocios(db(), c.filtro, reais("50")))
            achados << u"%1|%2|%3|%4|%5"_s.arg(s.cdcli).arg(s.decli, s.documento, s.referencia,
                                                            s.valor.toInvariantString(2));
        EXPECT_EQ(achados, c.esperados) << c.filtro.nome.toStdString() << c.filtro.documento.toStdString();
    }
}

TEST_P(MemberFeesTest, TheListsFiltersMatchTheTypedTextInCapitalsAndOnlyItself)
{
    // These rows hold the characters LIKE treats as wildcards, plus small letters and an accent,
    // so that a filter passing its text on unescaped would list the wrong members.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI, MATRICULA, ATIVOCLI) VALUES "
                 "(43, 1, 'Dora Sócia', '39053344705', '1_9', 'S'), (44, 1, 'ZE%CA SOCIA', '27467135060', '2%1', 'S'), "
                 "(45, 1, 'EVA SOCIA', '86288366757', 'mat-7b', 'S')"_s);
    // Read as a wildcard, "_NA" would find ANA, "%" everybody, and "1_" the registrations 100, 101
    // and 102 besides "1_9". Capitals do not remove accents: "DORA SÓCIA" finds 43, while " SOCIA"
    // leaves her out.
    const struct
    {
        finance::FiltroDeSocios filtro;
        // The order counts too, since the lists are compared element by element. Members come by
        // name, so EVA (45) precedes ZE%CA (44).
        QList<int> esperados;
    } casos[] = {
        {{u"DORA"_s, {}, {}}, {43}},
        {{u" SOCIA"_s, {}, {}}, {40, 45, 44}},
        {{u"DORA SÓCIA"_s, {}, {}}, {43}},
        {{u"ZE%"_s, {}, {}}, {44}},
        {{u"_NA"_s, {}, {}}, {}},
        {{u"%"_s, {}, {}}, {}},
        {{{}, {}, u"1_"_s}, {43}},
        {{{}, {}, u"2%"_s}, {44}},
        {{{}, {}, u"_"_s}, {}},
        // A registration typed in another case than it was stored in.
        {{{}, {}, u"MAT-7"_s}, {45}},
        {{{}, {}, u"mat-7B"_s}, {45}},
    };
    for (const auto &c : casos) {
        QList<int> achados;
        for (const finance::SocioDaCobranca &s : finance::ListarSocios(db(), c.filtro, reais("50")))
            achados << s.cdcli;
        EXPECT_EQ(achados, c.esperados) << c.filtro.nome.toStdString() << "|" << c.filtro.referencia.toStdString();
    }
}

TEST_P(MemberFeesTest, TheMonthsFeeIsBilledOncePerMemberWithNumbersFromTheCounter)
{
    // The same list is billed twice, so the second call cannot rely on the list to leave out
    // billed members; it has to find the month's titles itself and count them as existentes.
    const QList<finance::SocioDaCobranca> socios = finance::ListarSocios(db(), {}, reais("50"));
    const finance::CobrancaGerada primeira = finance::GerarCobrancaDoMes(db(), socios, autor());
    EXPECT_EQ(primeira.gerados, 2);
    const finance::CobrancaGerada segunda = finance::GerarCobrancaDoMes(db(), socios, autor());
    EXPECT_EQ(segunda.gerados, 0);
    EXPECT_EQ(segunda.existentes, 2);
    EXPECT_EQ(rows(u"SELECT CODCLI, SEQTIT, VALTIT, VENTIT, JURDIA, MULVEN, STATIT, GERADOPOR, CODPOR, CODRED, CDTPG, "
                   "USUSTA FROM T_REC ORDER BY CODCLI"_s),
              (QStringList{u"40|1|50.00|2024-03-31 00:00:00|0.33|2.00|A|GA|999|6|1|ANA"_s,
                           u"41|1|50.00|2024-03-31 00:00:00|0.33|2.00|A|GA|999|6|1|ANA"_s}));
    // Both titles have SEQTIT 1, so only NRTIT tells them apart, and with it the document number
    // that settlement later builds from the pair.
    EXPECT_EQ(count(u"SELECT COUNT(DISTINCT NRTIT) FROM T_REC"_s), 2) << "one number per title, not the month's";
    EXPECT_EQ(rows(u"SELECT CODEMP, EMPCLI, CODCON, DTREG FROM T_REC ORDER BY CODCLI"_s),
              QStringList(2, u"1|1|6|2024-03-25 00:00:00"_s));

    // A failure at the second member stops there; the first one's title stays.
    db().command(u"DELETE FROM T_REC"_s);
    // The condition lets Ana's insert through and fails Bruno's, who comes second in the name
    // order of the list. That Ana's title survives shows each member's title is kept independently
    // of the next one's failure.
    injectFailure(db(), u"T_REC"_s, u"INSERT"_s, u"NEW.CODCLI = 41"_s);
    try {
        finance::GerarCobrancaDoMes(db(), socios, autor());
        // Reached only if the call returns normally. Without it the test would pass even when the
        // failure had been swallowed.
        ADD_FAILURE() << "the failure was not reported";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(u"BRUNO SOCIO"_s)) << e.message().toStdString();
    }
    removeInjectedFailure(db(), u"T_REC"_s);
    EXPECT_EQ(rows(u"SELECT CODCLI FROM T_REC"_s), QStringList{u"40"_s});
}

// A member registered under the second company gets the month's title
// under that company, so the batch settlement, which finds a title's
// customer by his code and that company, lists it under his name; a
// register that holds no company bills under the first one.
TEST_P(MemberFeesTest, TheMonthsTitleCarriesTheCompanyTheMemberIsRegisteredUnder)
{
    // 46 belongs to company 2 and 47 to none, while the author bills from company 1, so the three
    // origins of EMPCLI can be told apart.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI, MATRICULA, ATIVOCLI) VALUES "
                 "(46, 2, 'FABIO SOCIO', '39053344705', '300', 'S'), (47, NULL, 'GABI SOCIA', '27467135060', '301', 'S')"_s);
    // The registration prefix "30" picks 300 and 301 and leaves out the fixture's own members,
    // whose registrations start with "10".
    const QList<finance::SocioDaCobranca> socios = finance::ListarSocios(db(), {{}, {}, u"30"_s}, reais("45"));
    ASSERT_EQ(socios.size(), 2);
    EXPECT_EQ(finance::GerarCobrancaDoMes(db(), socios, autor()).gerados, 2);
    // CODEMP stays 1, the author's company, in both rows; only EMPCLI follows the member's
    // register.
    EXPECT_EQ(rows(u"SELECT CODCLI, CODEMP, EMPCLI, VALTIT FROM T_REC ORDER BY CODCLI"_s),
              (QStringList{u"46|1|2|45.00"_s, u"47|1|1|45.00"_s}));
    finance::FiltroDaBaixa f;
    f.cliente = u"300"_s;
    // Makes the "300" in cliente count as a registration; the title found belongs to customer code
    // 46.
    f.porMatricula = true;
    f.dataDosJuros = hoje();
    QStringList achados;
    for (const finance::TituloDaBaixa &t : finance::ListarTitulosDaBaixa(db(), f, hoje()))
        achados << u"%1|%2|%3|%4"_s.arg(t.codcli).arg(t.empcli).arg(t.decli, t.valtit.toInvariantString(2));
    EXPECT_EQ(achados, QStringList{u"46|2|FABIO SOCIO|45.00"_s});
}

TEST_P(MemberFeesTest, TwoTerminalsBillingAtOnceMakeOneTitlePerMember)
{
    const QList<finance::SocioDaCobranca> socios = finance::ListarSocios(db(), {}, reais("50"));
    // The first terminal has billed the members and not committed yet.
    auto primeiro = openSession();
    // The optional lets the test end this transaction at a chosen point. It must be over before
    // fim.get(), because the second terminal may be blocked on its locks and the two would
    // otherwise wait for each other.
    std::optional<Transaction> aberta;
    aberta.emplace(*primeiro);
    EXPECT_EQ(finance::GerarCobrancaDoMes(*primeiro, socios, autor()).gerados, 2);

    std::promise<QString> resultado;
    // The thread opens its own session because a Qt database connection may only be used in the
    // thread that created it. An Error is turned into the result text, since an exception leaving
    // a thread function would end the process.
    std::thread segundo([&] {
        try {
            auto terminal = openSession();
            const finance::CobrancaGerada r = finance::GerarCobrancaDoMes(*terminal, socios, autor());
            resultado.set_value(u"%1 gerados, %2 existentes"_s.arg(r.gerados).arg(r.existentes));
        } catch (const Error &e) {
            resultado.set_value(e.message());
        }
    });
    std::future<QString> fim = resultado.get_future();
    // A wait of zero seconds only polls, so the result stays available for the later get().
    const auto terminou = [&] { return fim.wait_for(std::chrono::seconds(0)) == std::future_status::ready; };
    // Until the second terminal either waits on a lock or has finished
    // without waiting (which would let it bill the same members again).
    if (isPostgres())
        EXPECT_TRUE(AlguemEsperaPelaTrava(*primeiro, terminou) || terminou())
            << "the second terminal neither waited on the first nor ended";
    // Once this commit releases the second terminal, it must see the titles just written: the
    // expected outcome is two existing and none generated, not an error.
    aberta->commit();
    aberta.reset();
    const QString r2 = fim.get();
    segundo.join();
    EXPECT_EQ(r2, u"0 gerados, 2 existentes"_s);
    EXPECT_EQ(rows(u"SELECT CODCLI, COUNT(*) FROM T_REC GROUP BY CODCLI ORDER BY CODCLI"_s),
              (QStringList{u"40|1"_s, u"41|1"_s}));
}

TEST_P(MemberFeesTest, ASheetOfPaidMembersSettlesTheirOpenFeesOnce)
{
    finance::GerarCobrancaDoMes(db(), finance::ListarSocios(db(), {}, reais("50")), autor());
    // Bruno also owes last month's fee, paid in part.
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, CODPOR, CODRED, VALTIT, PCTIT, VENTIT, "
                 "STATIT, GERADOPOR) VALUES (1, 9001, 1, 41, 1, 999, 6, 50, 20, '2024-02-29 00:00:00', 'A', 'GA')"_s);
    const QString csv = gravar(u"pagos.csv"_s, "REF;NOME;CPF;VALOR\n"
                                               "100;Ana Sócia;529.982.247-25;50,00\n"
                                               "101;Bruno;111.444.777-35;80\n"
                                               "999;Desconhecido;000.000.001-91;50\n"
                                               "103;  ;;\n"
                                               "102;Depois do vazio;98765432100;10\n");
    const finance::PlanilhaDeSocios lida = finance::LerPlanilhaDeSocios(db(), csv, hoje());
    EXPECT_TRUE(lida.erro.isEmpty()) << lida.erro.toStdString();
    EXPECT_EQ(marcas(lida), (QStringList{u"2|Ana Sócia|529.982.247-25|50.00|SSS"_s,
                                         u"3|Bruno|111.444.777-35|80.00|SSS"_s,
                                         u"4|Desconhecido|000.000.001-91|50.00|NNN"_s}))
        << "the list ends at the row without a name";

    // The server's clock is read before and after the import, so each DTREGISTRO can be checked
    // against an interval without knowing the exact moment.
    const QDateTime antes = agoraNoServidor();
    const finance::ImportacaoDeMensalidades r = finance::ImportarMensalidadesPagas(db(), lida.linhas, autor());
    const QDateTime depois = agoraNoServidor();
    // Three titles from three sheet rows, but not one each: Ana has one, Bruno two, and the
    // unknown CPF none, which does not count as a failure.
    EXPECT_EQ(r.baixados, 3);
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.join(u'\n').toStdString();
    // The terminal's clock reads another day: the settlements carry the
    // server's moment, by which the day's import into the cash book finds them.
    QList<int> recibos;
    for (const QString &autocod : rows(u"SELECT AUTOCOD FROM T_RECB ORDER BY AUTOCOD"_s))
        recibos << autocod.toInt();
    ASSERT_EQ(recibos.size(), 3);
    esperarCarimboDoServidor(u"T_RECB"_s, u"DTREGISTRO"_s, recibos, antes, depois);
    // Bruno's February title had 20 of its 50 received, so its settlement is 30 and PCTIT ends at
    // 50. The March one is settled for its full 50.
    EXPECT_EQ(rows(u"SELECT R.CODCLI, R.VENTIT, R.STATIT, R.PCTIT, B.VALOR, B.OBS, B.CDEMP, B.CODUSU FROM T_REC R "
                   "JOIN T_RECB B ON B.CODREC = R.AUTOCOD ORDER BY R.CODCLI, R.VENTIT"_s),
              (QStringList{u"40|2024-03-31 00:00:00|Q|50.00|50.00|Debito em conta|1|ANA"_s,
                           u"41|2024-02-29 00:00:00|Q|50.00|30.00||1|ANA"_s,
                           u"41|2024-03-31 00:00:00|Q|50.00|50.00||1|ANA"_s}))
        << "each title settled for its open balance";
    // HISTO is the name as the sheet writes it, "Bruno", and not the registered "BRUNO SOCIO".
    EXPECT_EQ(rows(u"SELECT NUMDOC, VALOR, STATUS, TPIMP, TRANSFSN, CODRED, CODPOR, HISTO FROM T_FLUXOCX "
                   "WHERE NUMDOC = 'R-9001/1'"_s),
              QStringList{u"R-9001/1|30.00|C|S|N|6|999|Bruno"_s});
    // Unlike the settlement rows, these entries carry the agora of the author, the test clock's 25
    // March at 10:00.
    EXPECT_EQ(rows(u"SELECT DATAREG, DTSTATUS FROM T_FLUXOCX WHERE TPIMP = 'S' ORDER BY NRLAN"_s),
              QStringList(3, u"2024-03-25 10:00:00|2024-03-25 10:00:00"_s))
        << "each entry stamped with the moment of the import";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX WHERE TPIMP = 'S'"_s), 3);

    // Read and imported again: nothing is open any more.
    EXPECT_EQ(finance::ImportarMensalidadesPagas(db(), lida.linhas, autor()).baixados, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 3);
}

TEST_P(MemberFeesTest, AFailedTitleIsListedAndTheOthersAreSettled)
{
    finance::GerarCobrancaDoMes(db(), finance::ListarSocios(db(), {}, reais("50")), autor());
    // The CPFs are bare digits here, so Ana's has to match a register that stores it punctuated.
    const QString csv = gravar(u"pagos.csv"_s, "REF;NOME;CPF;VALOR\n100;Ana;52998224725;50\n101;Bruno;11144477735;50\n");
    const finance::PlanilhaDeSocios lida = finance::LerPlanilhaDeSocios(db(), csv, hoje());
    ASSERT_EQ(lida.linhas.size(), 2);
    // Only the cash-book insert for Ana fails. Her title must still be A and T_RECB must hold
    // Bruno's row alone, so the writes for one title stand or fall together, apart from those of
    // the next.
    injectFailure(db(), u"T_FLUXOCX"_s, u"INSERT"_s, u"NEW.HISTO = 'Ana'"_s);
    const finance::ImportacaoDeMensalidades r = finance::ImportarMensalidadesPagas(db(), lida.linhas, autor());
    removeInjectedFailure(db(), u"T_FLUXOCX"_s);
    EXPECT_EQ(r.baixados, 1);
    ASSERT_EQ(r.falhas.size(), 1);
    EXPECT_TRUE(r.falhas.first().contains(u"Ana"_s)) << r.falhas.first().toStdString();
    EXPECT_EQ(rows(u"SELECT CODCLI, STATIT FROM T_REC ORDER BY CODCLI"_s), (QStringList{u"40|A"_s, u"41|Q"_s}))
        << "the failed title keeps its status and has no settlement";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 1);
}

// A fee title of another company, carrier and account, settled by a user
// logged in a third company with another cash payment type: the settlement
// and the cash-book entry carry each of them where it belongs, and the
// entry's history the first 60 characters of the name.
TEST_P(MemberFeesTest, TheSettlementAndItsEntryCarryTheTitlesAndTheUsersValues)
{
    // Company 2, carrier 905 and account 17 differ from the user's company 3 and payment type 4,
    // so a value taken from the wrong side shows. The title's EMPCLI is also 2 although Bruno is
    // registered under company 1, and it must still be found.
    db().command(u"INSERT INTO T_REC (CODEMP, NRTIT, SEQTIT, CODCLI, EMPCLI, CODPOR, CODRED, VALTIT, PCTIT, VENTIT, "
                 "STATIT, GERADOPOR) VALUES (2, 7702, 3, 41, 2, 905, 17, 61.23, 0, '2024-03-31 00:00:00', 'A', 'GA')"_s);
    const QString nome = u"BRUNO SOCIO DE ALBUQUERQUE CAVALCANTI PESSOA MONTENEGRO JUNIOR"_s;
    // The name has 62 characters. With 60 or fewer, the comparison with left(60) further down
    // would hold even if nothing were cut.
    ASSERT_GT(nome.size(), 60);
    // Only the name and the CPF are filled in: the CPF finds the title, and the 61.23 settled
    // comes from the title's balance, not from an amount in the row.
    finance::LinhaDaPlanilhaDeSocios linha;
    linha.nome = nome;
    linha.cpf = u"111.444.777-35"_s;
    finance::AutorDaCobranca a = autor();
    a.cdemp = 3;
    a.cdtpg = 4;
    const finance::ImportacaoDeMensalidades r = finance::ImportarMensalidadesPagas(db(), {linha}, a);
    EXPECT_EQ(r.baixados, 1);
    EXPECT_TRUE(r.falhas.isEmpty()) << r.falhas.join(u'\n').toStdString();
    // CDEMP is the company of the user, 3, and EMPREC that of the title, 2. The account and both
    // carrier columns come from the title, the payment type from the user.
    EXPECT_EQ(rows(u"SELECT B.DTBAI, B.VALOR, B.CODRED, B.CODUSU, B.CDTPG, B.PORTBAIXA, B.POTBAIXA, B.SALDO, B.CDEMP, "
                   "B.EMPREC FROM T_RECB B JOIN T_REC R ON R.AUTOCOD = B.CODREC WHERE R.NRTIT = 7702"_s),
              QStringList{u"2024-03-25 00:00:00|61.23|17|ANA|4|905|905|0.00|3|2"_s});
    EXPECT_EQ(rows(u"SELECT CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, CODPOR, TRANSFSN, "
                   "TPIMP FROM T_FLUXOCX"_s),
              QStringList{u"3|ANA|2024-03-25 00:00:00|R-7702/3|17|4|"_s + nome.left(60) + u"|61.23|C|905|N|S"_s});
    EXPECT_EQ(rows(u"SELECT STATIT FROM T_REC WHERE NRTIT = 7702"_s), QStringList{u"Q"_s});
}

TEST_P(MemberFeesTest, AWorkbookFromOpenpyxlIsReadFromItsFirstSheet)
{
    // Only registration 100 is billed, so that the three flags differ from row to row: Ana SSS,
    // Bruno SSN, and Carlos SNN because he is registered but inactive.
    finance::GerarCobrancaDoMes(db(), finance::ListarSocios(db(), {{}, {}, u"100"_s}, reais("50")), autor());
    const QString cheia = m_dir.filePath(u"pagos.xlsx"_s), vazia = m_dir.filePath(u"vazia.xlsx"_s);
    QProcess p;
    // The cells mix types on purpose: registration 101 and the amounts are numbers, the rest text.
    // In the second workbook the unnamed row comes first, so Bruno's complete row after it must
    // not be read.
    p.start(u"/usr/bin/python3"_s, {u"-c"_s, uR"(
import sys, openpyxl
wb = openpyxl.Workbook()
s = wb.active
s.append(['Referência', 'Nome', 'CPF', 'Valor'])
s.append(['100', 'Ana Sócia', '529.982.247-25', 50.5])
s.append([101, 'Bruno', '111.444.777-35', 50])
s.append(['102', 'Carlos', '98765432100', 10])
wb.save(sys.argv[1])
v = openpyxl.Workbook()
w = v.active
w.append(['Referência', 'Nome', 'CPF', 'Valor'])
w.append(['100', '', '529.982.247-25', 50])
w.append(['101', 'Bruno', '111.444.777-35', 50])
v.save(sys.argv[2])
)"_s, cheia, vazia});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(marcas(finance::LerPlanilhaDeSocios(db(), cheia, hoje())),
              (QStringList{u"2|Ana Sócia|529.982.247-25|50.50|SSS"_s, u"3|Bruno|111.444.777-35|50.00|SSN"_s,
                           u"4|Carlos|98765432100|10.00|SNN"_s}));
    EXPECT_TRUE(finance::LerPlanilhaDeSocios(db(), vazia, hoje()).linhas.isEmpty()) << "row 2 without a name";

    // An amount that is no number stops the reading there, the rows before kept.
    const QString ruim = gravar(u"ruim.csv"_s, "R;N;C;V\n100;Ana;52998224725;50\n101;Bruno;11144477735;abc\n");
    const finance::PlanilhaDeSocios parcial = finance::LerPlanilhaDeSocios(db(), ruim, hoje());
    EXPECT_EQ(parcial.linhas.size(), 1);
    EXPECT_TRUE(parcial.erro.contains(u"Linha 3"_s)) << parcial.erro.toStdString();
    EXPECT_THROW(finance::LerPlanilhaDeSocios(db(), m_dir.filePath(u"nao-existe.xlsx"_s), hoje()), Error);
}

VX_DB_TEST_SUITE(MemberFeesTest);

} // namespace
} // namespace vx::test
