/*
 * Checks how CadastroDeSocios splits an amount into dated instalments, and how it stores, reads
 * back, finances and removes members. The Financiamento tests call the static Parcelas without a
 * database, on plans built by Mensal and amounts read by R. The SociosTest ones work on seeded
 * tables: Socio gives a valid member, Gravar stores it and returns its code, and Carregar reads it
 * back to be edited, saved again or passed to Financiar. Removed dependants and quotas travel
 * beside the member as lists of codes. Much of the outcome is then read from the tables with plain
 * SQL, so the class is not judged by its own reading alone.
 */
#include "core/db/Session.h"
#include "registers/service/CadastroDeSocios.h"
#include "core/db/ValoresSql.h"
#include "tests/registers/service/ServiceFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

#include <mutex>
#include <thread>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// Amounts are written as a user types them, with a decimal comma: "250,50". The parse result is
// dereferenced unchecked, so the text must be a valid amount.
Currency R(const char16_t *t)
{
    return *Currency::parse(QStringView(t));
}

// A plan with no interest, so the instalments add up to the amount itself unless a test sets a
// rate. The plan's name and period keep the struct's defaults, and the tests that need others set
// them afterwards.
PlanoDoFinanciamento Mensal(int parcelas, QDate primeiro, bool contrato = false)
{
    PlanoDoFinanciamento p;
    p.parcelas = parcelas;
    p.primeiroVencimento = primeiro;
    p.contrato = contrato;
    p.juros = Currency();
    // Has no effect while the rate is zero. It matters once a test sets juros, as the rate then
    // raises the amount before it is divided.
    p.jurosNasParcelas = true;
    return p;
}

// Each instalment is the amount divided and cut to whole units, and the first also takes what is
// left. 250,50 in 4 gives 62 each, 248 in all, and the remaining 2,50 makes the first 64,50. A
// single instalment keeps its cents.
TEST(Financiamento, InstalmentsInWholeUnitsWithTheRemainderFirst)
{
    struct Caso
    {
        const char16_t *valor;
        int n;
        QList<const char16_t *> esperado;
    };
    const QList<Caso> casos{
        {u"100", 3, {u"34", u"33", u"33"}},
        {u"1000", 3, {u"334", u"333", u"333"}},
        {u"250,50", 4, {u"64,50", u"62", u"62", u"62"}},
        {u"99,99", 1, {u"99,99"}},
    };
    for (const Caso &c : casos) {
        QList<Currency> valores;
        for (const ParcelaDoFinanciamento &p : CadastroDeSocios::Parcelas(R(c.valor), Mensal(c.n, QDate(2025, 1, 10))))
            valores << p.valor;
        QList<Currency> esperado;
        for (const char16_t *e : c.esperado)
            esperado << R(e);
        EXPECT_EQ(valores, esperado) << QString::fromUtf16(c.valor).toStdString();
    }
    QList<Currency> doze;
    for (const ParcelaDoFinanciamento &p : CadastroDeSocios::Parcelas(R(u"1000"), Mensal(12, QDate(2025, 1, 10))))
        doze << p.valor;
    // 1000 / 12 cut to whole units is 83, and 12 x 83 = 996, so the first instalment takes the
    // other 4.
    EXPECT_EQ(doze.first(), R(u"87"));
    EXPECT_EQ(doze.last(), R(u"83"));

    // Interest in the instalments raises the amount once.
    PlanoDoFinanciamento juros = Mensal(2, QDate(2025, 1, 10));
    juros.juros = R(u"10");
    // 100 raised by 10% is 110, and half of it is 55. Raising each instalment again would give
    // more.
    EXPECT_EQ(CadastroDeSocios::Parcelas(R(u"100"), juros).first().valor, R(u"55"));
    // A rate with cents: the amount to four decimals, all of the fraction on
    // the first instalment, so that the instalments add up to it.
    juros.juros = R(u"0,33");
    QList<Currency> comCentavos;
    for (const ParcelaDoFinanciamento &p : CadastroDeSocios::Parcelas(R(u"250,50"), juros))
        comCentavos << p.valor;
    // Half of 251,3267 cut to whole units is 125. The first instalment gets 251,3267 - 125 =
    // 126,3267, so the four decimals are kept and not rounded to cents.
    EXPECT_EQ(comCentavos, (QList<Currency>{R(u"126,3267"), R(u"125")})) << "250,50 x 1,0033 = 251,3267";
}

// Covers the two ways of counting dates: by days for an ordinary plan, by calendar months for a
// contract.
TEST(Financiamento, DueDates)
{
    QList<QDate> datas;
    for (const ParcelaDoFinanciamento &p : CadastroDeSocios::Parcelas(R(u"90"), Mensal(3, QDate(2025, 1, 10))))
        datas << p.vencimento;
    // Steps are 30 days counted from the first due date, and a Sunday moves to the Monday. 10
    // January + 30 is Sunday 9 February, so 10 February; 10 January + 60 is 11 March. Counting on
    // from the moved date would give 12 March.
    EXPECT_EQ(datas, (QList<QDate>{QDate(2025, 1, 10), QDate(2025, 2, 10), QDate(2025, 3, 11)}))
        << "9 February is a Sunday";
    datas.clear();
    QList<Currency> valores;
    for (const ParcelaDoFinanciamento &p : CadastroDeSocios::Parcelas(R(u"90"), Mensal(4, QDate(2024, 12, 30), true))) {
        datas << p.vencimento;
        valores << p.valor;
    }
    // A contract keeps the day of the month and falls back to the last day where the month is
    // shorter: 30 December leads to 28 February, then to 30 March again, so each date is counted
    // from the first one. 30 March 2025 is a Sunday and is left where it is.
    EXPECT_EQ(datas, (QList<QDate>{QDate(2024, 12, 30), QDate(2025, 1, 30), QDate(2025, 2, 28), QDate(2025, 3, 30)}));
    EXPECT_EQ(valores, QList<Currency>(4, R(u"90"))) << "contract mode: the full value every time";
}

// Fixture for the tests that need tables. It adds the accounts the quotas refer to, a valid
// member, and a fixed author and time, so that stored stamps can be compared exactly.
class SociosTest : public ServiceTest
{
protected:
    void semear() override
    {
        ServiceTest::semear();
        // The quotas in Socio use these two codes. Carregar shows the names stored here, so the
        // tests that expect MENSALIDADE and JOIA depend on them.
        db().command(u"INSERT INTO t_placon (codred, decta) VALUES (300, 'MENSALIDADE'), (301, 'JOIA')"_s);
    }
    // Passes every check in Gravar as it stands, so a test changes only what it is about. Names
    // are in lower case and the document and postal code carry punctuation on purpose, to show
    // that they are stored in capitals and as digits only.
    static DadosDoSocio Socio()
    {
        DadosDoSocio s;
        s.ativo = true;
        s.nome = u"carla dias"_s;
        s.documento = u"529.982.247-25"_s;
        s.endereco = u"rua c"_s;
        s.numero = u"5"_s;
        s.cep = u"30100-000"_s;
        s.uf = u"MG"_s;
        s.cidade = u"CONTAGEM"_s;
        s.bairro = u"ELDORADO"_s;
        s.ddd = u"31"_s;
        s.fone = u"3333-0000"_s;
        // Code 0 marks a dependant not stored yet; Gravar gives it a code, which Carregar then
        // returns in autocod.
        s.dependentes = {DependenteDoSocio{0, u"leo"_s, QDate(2012, 3, 3)}};
        s.cotas = {{300, u"MENSALIDADE"_s, R(u"100")}, {301, u"JOIA"_s, R(u"1000")}};
        return s;
    }
    // Company, user, computer and address of whoever saves, in that order. The first save copies
    // the company and the computer into the member's row.
    const AutorDoSocio autor{1, u"ANA"_s, u"caixa-2"_s, u"10.0.0.9"_s};
    const QDateTime agora{QDate(2025, 1, 5), QTime(10, 0)};
};

// Follows one member through a first save, a read, a save with removals and a second read.
TEST_P(SociosTest, AMemberWithItsPlacesDependantsAndQuotas)
{
    CadastroDeSocios c(db());
    const int cdcli = c.Gravar(Socio(), {}, {}, true, autor, agora);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = ? AND decli = 'CARLA DIAS' AND cnpj_cpfcli = "
                     "'52998224725' AND cepcli = '30100000' AND hostname = 'caixa-2'"_s,
                     {cdcli}),
              1);
    // The city and the district are not inserted by this test: saving the member adds them to
    // their own tables.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cid WHERE decid = 'CONTAGEM' AND uf = 'MG'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_bai WHERE debai = 'ELDORADO'"_s), 1);
    EXPECT_EQ(c.PeloDocumento(u"52998224725"_s), cdcli) << "found by the digits whatever the punctuation";
    DadosDoSocio lido = *c.Carregar(cdcli);
    ASSERT_EQ(lido.dependentes.size(), 1);
    ASSERT_EQ(lido.cotas.size(), 2);
    // Saved along with the removals, to show that a description edited on the member does not win
    // over the account's name in the chart.
    lido.cotas[0].descricao = u"OUTRA COISA"_s;
    // Removed from the lists as the screen removes them, and remembered.
    const int removido = lido.dependentes.takeFirst().autocod;
    ASSERT_EQ(lido.cotas.takeLast().codigo, 301);
    c.Gravar(lido, {removido}, {301}, true, autor, agora);
    lido = *c.Carregar(cdcli);
    EXPECT_TRUE(lido.dependentes.isEmpty());
    ASSERT_EQ(lido.cotas.size(), 1);
    EXPECT_EQ(lido.cotas.first().descricao, u"MENSALIDADE"_s) << "the chart's name is shown";
    // The registration number is filled with the member's own code by the second save; after the
    // first one it is still blank.
    EXPECT_EQ(db().scalar(u"SELECT matricula FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString(), QString::number(cdcli));
}

// A dependant removed and added back under its code before the save is
// kept, as the list shows it.
TEST_P(SociosTest, ADependantAddedBackIsKept)
{
    CadastroDeSocios c(db());
    const int cdcli = c.Gravar(Socio(), {}, {}, true, autor, agora);
    DadosDoSocio lido = *c.Carregar(cdcli);
    ASSERT_EQ(lido.dependentes.size(), 1);
    const int autocod = lido.dependentes.first().autocod;
    lido.dependentes.first().nome = u"LEONARDO"_s;
    // The same code is passed both in the member's list and as removed. The list wins: the row
    // keeps its code and takes the new name.
    c.Gravar(lido, {autocod}, {}, true, autor, agora);
    lido = *c.Carregar(cdcli);
    ASSERT_EQ(lido.dependentes.size(), 1);
    EXPECT_EQ(lido.dependentes.first().autocod, autocod);
    EXPECT_EQ(lido.dependentes.first().nome, u"LEONARDO"_s);
}

// Every column the register writes, read back in its stored form: on the
// insert (company, registration date, computer and address, registration
// number blank) and on a later save (the code as registration number, the
// registration date kept, the change stamped).
TEST_P(SociosTest, EveryColumnOfTheMemberAsStored)
{
    DadosDoSocio s = Socio();
    // The blanks and small letters in these values are deliberate: the expected text below has
    // them trimmed and in capitals, and the identity number "mg-12.345" reduced to 12345.
    s.tipocli = u" F "_s;
    s.rg = u"mg-12.345"_s;
    s.orgaoEmissor = u" ssp "_s;
    s.ufEmissao = u"mg "_s;
    s.numero = u" 5a "_s;
    s.complemento = u" apto 2 "_s;
    s.ddd = u" 31 "_s;
    s.celular = u" 9999-1111 "_s;
    s.estadoCivil = u"CASADO"_s;
    s.email = u" carla@x.com "_s;
    s.nacionalidade = u" brasileira "_s;
    s.naturalidade = u" contagem "_s;
    s.filiacao = u" ana e jose "_s;
    s.cnh = u" 123 "_s;
    s.classificacao = u" ab "_s;
    s.placaNac = u" abc1d23 "_s;
    s.placaMun = u" xyz "_s;
    s.tipoSanguineo = u"O-"_s;
    s.nascimento = QDate(1990, 2, 3);
    s.admissao = QDate(2020, 6, 7);
    const AutorDoSocio logado{4, u"ANA"_s, u"caixa-2"_s, u"10.0.0.9"_s};
    CadastroDeSocios c(db());
    const int cdcli = c.Gravar(s, {}, {}, true, logado, agora);
    // The order of the columns matters: the reader below picks dates and stamps by position, and
    // its bound of 37 is the number of names here. A column added in the middle shifts those
    // positions and the expected texts.
    const QString colunas =
        u"ativocli, tipocli, decli, cnpj_cpfcli, insc_rgcli, OrgaoEmisRG, UFEmisRG_IE, endcli, numcli, cepcli, estcli, "
        "cidcli, baicli, compcli, dddcli, fonecli, celcli, estadocivil, emailcli, nasctocli, nacionalidade, naturalidade, "
        "filiacao, cnh, classificacao, dtadmissao, PlacaNac, PlacaMun, TipoSanguineo, dataultalt, updatedat, createdat, "
        "cdemp, datacadcli, hostname, ip, matricula"_s;
    // On an update the shipped schema's own stamp may set updatedat with the
    // database's clock, so only the insert's is compared.
    auto lido = [&](bool carimbo) {
        QSqlQuery q = db().exec(u"SELECT "_s + colunas + u" FROM t_cli WHERE cdcli = ?"_s, {cdcli});
        EXPECT_TRUE(q.next());
        QStringList v;
        for (int i = 0; i < 37; ++i) {
            const QVariant x = q.value(i);
            if (i == 19 || i == 25 || i == 33)
                v << sql::lerMomento(x).date().toString(u"dd/MM/yyyy"_s);
            else if (i == 30 && !carimbo)
                v << u"-"_s;
            else if (i >= 29 && i <= 31)
                v << sql::lerMomento(x).toString(u"dd/MM/yyyy hh:mm"_s);
            else
                v << x.toString().trimmed();
        }
        return v.join(u'|');
    };
    // The text ends with a bar because the registration number, the last column, is still empty
    // after the insert. createdat holds only the day, hence 00:00, while the other two stamps keep
    // the time.
    EXPECT_EQ(lido(true).toStdString(),
              u"S|F|CARLA DIAS|52998224725|12345|SSP|MG|RUA C|5A|30100000|MG|CONTAGEM|ELDORADO|APTO 2|31|3333-0000|"
              "9999-1111|CASADO|CARLA@X.COM|03/02/1990|BRASILEIRA|CONTAGEM|ANA E JOSE|123|AB|07/06/2020|ABC1D23|XYZ|O-|"
              "05/01/2025 10:00|05/01/2025 10:00|05/01/2025 00:00|4|05/01/2025|caixa-2|10.0.0.9|"_s.toStdString());

    DadosDoSocio depois = *c.Carregar(cdcli);
    depois.ativo = false;
    depois.nome = u"carla d"_s;
    const AutorDoSocio outro{5, u"BIA"_s, u"caixa-9"_s, u"10.0.0.1"_s};
    // Every part of the author differs from the first save, so a company, computer or address
    // written over by an update would show in the comparison.
    c.Gravar(depois, {}, {}, true, outro, QDateTime(QDate(2025, 2, 8), QTime(11, 30)));
    EXPECT_EQ(lido(false).toStdString(),
              (u"N|F|CARLA D|52998224725|12345|SSP|MG|RUA C|5A|30100000|MG|CONTAGEM|ELDORADO|APTO 2|31|3333-0000|"
               "9999-1111|CASADO|CARLA@X.COM|03/02/1990|BRASILEIRA|CONTAGEM|ANA E JOSE|123|AB|07/06/2020|ABC1D23|XYZ|O-|"
               "08/02/2025 11:30|-|05/01/2025 00:00|4|05/01/2025|caixa-2|10.0.0.9|"_s
               + QString::number(cdcli))
                  .toStdString())
        << "a later save keeps the company, the registration date and the computer";
}

// Quota rows carry the saving company in cdemp and the member's own in empcli. A save that
// replaced only the rows of its own company would leave the first set behind and give four rows
// instead of two.
TEST_P(SociosTest, SavingFromAnotherCompanyKeepsOneSetOfQuotas)
{
    CadastroDeSocios c(db());
    const int cdcli = c.Gravar(Socio(), {}, {}, true, autor, agora);
    const AutorDoSocio outraEmpresa{2, u"BIA"_s, u"caixa-2"_s, u"10.0.0.9"_s};
    // Saved twice from the second company, each time from what was just read, so that a list which
    // doubles on reading would also grow in the table.
    for (int vez = 0; vez < 2; ++vez)
        c.Gravar(*c.Carregar(cdcli), {}, {}, true, outraEmpresa, agora);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaassoc WHERE codcli = ?"_s, {cdcli}), 2);
    EXPECT_EQ(c.Carregar(cdcli)->cotas.size(), 2) << "the member's list is not doubled by a save";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaassoc WHERE codcli = ? AND cdemp = 2 AND empcli = 1"_s, {cdcli}), 2);
}

// A quota typed without an account (code 0), or whose account left the
// chart, is still the member's: read back with its own description, and
// kept by the next save instead of being dropped from the list.
TEST_P(SociosTest, AQuotaWithoutAnAccountStaysOnTheList)
{
    CadastroDeSocios c(db());
    DadosDoSocio s = Socio();
    s.cotas << CotaDoSocio{0, u"TAXA AVULSA"_s, R(u"45,50")} << CotaDoSocio{399, u"CONTA ANTIGA"_s, R(u"12")};
    const int cdcli = c.Gravar(s, {}, {}, true, autor, agora);
    // The first turn reads what the insert stored, the second what a save of that reading stored.
    // Both must give the same quotas in the order they were typed, not in order of code.
    for (int vez = 0; vez < 2; ++vez) {
        const DadosDoSocio lido = *c.Carregar(cdcli);
        QStringList cotas;
        for (const CotaDoSocio &q : lido.cotas)
            cotas << u"%1 %2 %3"_s.arg(q.codigo).arg(q.descricao, q.valor.toString(2, true));
        EXPECT_EQ(cotas.join(u" | "_s).toStdString(),
                  "300 MENSALIDADE 100,00 | 301 JOIA 1.000,00 | 0 TAXA AVULSA 45,50 | 399 CONTA ANTIGA 12,00")
            << "read " << vez;
        c.Gravar(lido, {}, {}, true, autor, agora);
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaassoc WHERE codcli = ? AND codred IN (0, 399)"_s, {cdcli}), 2);
}

// A dependant's code is typed freely on the screen: one that is another
// member's dependant is neither written over nor moved nor removed by this
// member's save; the row typed is this member's new dependant.
TEST_P(SociosTest, AnotherMembersDependantIsNeverTouched)
{
    CadastroDeSocios c(db());
    const int primeiro = c.Gravar(Socio(), {}, {}, true, autor, agora);
    // value(0) yields a default dependant if the list is empty, so a missing row fails the check
    // on the next line instead of reading past the end.
    const int leo = c.Carregar(primeiro)->dependentes.value(0).autocod;
    ASSERT_GT(leo, 0);
    DadosDoSocio outro = Socio();
    outro.nome = u"diego"_s;
    outro.documento = u"111.444.777-35"_s;
    outro.dependentes = {DependenteDoSocio{leo, u"mia"_s, QDate(2015, 6, 7)}};
    const int segundo = c.Gravar(outro, {}, {}, true, autor, agora);
    ASSERT_NE(segundo, primeiro);
    auto dependentes = [this](int cdcli) {
        QStringList r;
        QSqlQuery q = db().exec(u"SELECT nome FROM t_dependente WHERE codcli = ? ORDER BY nome"_s, {cdcli});
        while (q.next())
            r << q.value(0).toString().trimmed();
        return r;
    };
    // Read by SQL and by member, so a row moved to the other member or renamed shows up at once.
    EXPECT_EQ(dependentes(primeiro), QStringList{u"LEO"_s}) << "written over or moved";
    EXPECT_EQ(dependentes(segundo), QStringList{u"MIA"_s});
    // Its code remembered as removed from the other member's list.
    DadosDoSocio lido = *c.Carregar(segundo);
    lido.dependentes.clear();
    c.Gravar(lido, {leo}, {}, true, autor, agora);
    EXPECT_EQ(dependentes(primeiro), QStringList{u"LEO"_s}) << "removed";
}

// Each case spoils one thing in a valid member and expects Gravar to throw with exactly that
// message, so the order of the checks counts when a change breaks more than one rule.
TEST_P(SociosTest, RefusalsWriteNothing)
{
    struct Caso
    {
        std::function<void(DadosDoSocio &)> mudar;
        QString mensagem;
    };
    const QList<Caso> casos{
        {[](DadosDoSocio &s) { s.tipocli = u"X"_s; }, u"Informe se o Cliente é pessoa F-Física/J-Jurídica"_s},
        {[](DadosDoSocio &s) { s.documento = u"111.111.111-12"_s; }, u"\nCPF inválido"_s},
        {[](DadosDoSocio &s) { s.cep = u"3010000"_s; }, u"CEP informado é inválido!"_s},
        {[](DadosDoSocio &s) {
             s.tipocli = u"J"_s;
             s.documento = u"11.222.333/0001-81"_s;
         },
         u"Informe a Unidade da Federação"_s},
        {[](DadosDoSocio &s) { s.fone.clear(); },
         u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, DDD E TELEFONE são obrigatórios"_s},
    };
    for (const Caso &k : casos) {
        DadosDoSocio s = Socio();
        k.mudar(s);
        try {
            CadastroDeSocios(db()).Gravar(s, {}, {}, true, autor, agora);
            // Reached only if the save was accepted; the text names the refusal that did not come.
            ADD_FAILURE() << k.mensagem.toStdString();
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), k.mensagem);
        }
    }
    // A successful save stores the city, so a count of zero shows that the checks run before
    // anything is written.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cid WHERE decid = 'CONTAGEM'"_s), 0) << "no place stored for a refusal";
}

// A run makes one title for each quota and instalment, all with the same nrtit: 2 quotas x 3
// instalments = 6.
TEST_P(SociosTest, FinancingWritesEveryQuotaUnderOneNumber)
{
    CadastroDeSocios c(db());
    const int cdcli = c.Gravar(Socio(), {}, {}, true, autor, agora);
    const DadosDoSocio s = *c.Carregar(cdcli);
    PlanoDoFinanciamento p = Mensal(3, QDate(2025, 1, 10));
    // The plan's own rate is zero, so the titles carry this one as jurdia, yet the amounts are not
    // raised by it: 1000 in 3 still starts at 334.
    p.jurosDaEmpresa = R(u"0,33");
    p.cdtpg = 1;
    const qint64 nrtit = c.Financiar(s, p, autor, agora.date(), {});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE nrtit = ?"_s, {nrtit}), 6);
    QSqlQuery q = db().exec(u"SELECT seqtit, valtit, obstit, jurdia, geradopor FROM t_rec WHERE nrtit = ? AND codred = 301 "
                            "ORDER BY seqtit"_s,
                            {nrtit});
    ASSERT_TRUE(q.next());
    // The sequence does not restart with each quota: the first takes 1 to 3, the second 4 to 6.
    EXPECT_EQ(q.value(0).toInt(), 4) << "numbered on after the first quota's three";
    EXPECT_EQ(Currency::fromVariant(q.value(1)), R(u"334"));
    EXPECT_EQ(q.value(2).toString(), u"JOIA - 01/2025 Plano: Mensal"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(3)), R(u"0,33")) << "no rate typed: the company's";
    EXPECT_EQ(q.value(4).toString(), u"IN"_s);

    // The same run again meets the open titles: declined, nothing more is written.
    int perguntas = 0;
    // The callback is asked about each instalment that meets an open title, and false leaves it
    // out. All six are met, so it is asked six times and the table stays at six rows.
    c.Financiar(s, p, autor, agora.date(), [&](const ParcelaDoFinanciamento &) {
        ++perguntas;
        return false;
    });
    EXPECT_EQ(perguntas, 6);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec"_s), 6);
}

TEST_P(SociosTest, TheRunStoresTheListsItFinanced)
{
    // A quota and a dependant added on the screen after the last save, and
    // a stored quota and dependant removed there: the run stores the lists
    // as they stand, so the quotas kept are those the titles were made of.
    CadastroDeSocios c(db());
    DadosDoSocio s = Socio();
    s.dependentes << DependenteDoSocio{0, u"MIA"_s, QDate(2015, 6, 7)};
    const int cdcli = c.Gravar(s, {}, {}, true, autor, agora);
    s = *c.Carregar(cdcli);
    ASSERT_EQ(s.dependentes.size(), 2);
    // Takes MIA, the last one stored, off the list and keeps her code, which the run needs as the
    // removed dependant.
    const int removido = s.dependentes.takeLast().autocod;
    s.dependentes << DependenteDoSocio{0, u"NINA"_s, QDate(2018, 8, 9), u"B-"_s, u"F"_s, u"Filho(a)"_s};
    s.cotas.removeLast(); // JOIA
    // Added only now, as the new quota's account must be in the chart for its name to come from
    // there.
    db().command(u"INSERT INTO t_placon (codred, decta) VALUES (302, 'TAXA EXTRA')"_s);
    s.cotas << CotaDoSocio{302, u"TAXA EXTRA"_s, R(u"45,50")};
    // The last two arguments are the codes of the removed dependants and quotas, as in Gravar. No
    // separate save follows the edits, so whatever is read below was stored by the run.
    c.Financiar(s, Mensal(2, QDate(2025, 2, 3)), autor, agora.date(), {}, {removido}, {301});

    const DadosDoSocio lido = *c.Carregar(cdcli);
    QStringList cotas, dependentes;
    for (const CotaDoSocio &q : lido.cotas)
        cotas << u"%1 %2"_s.arg(q.codigo).arg(q.valor.toString(2));
    for (const DependenteDoSocio &d : lido.dependentes)
        dependentes << u"%1 %2 %3 %4"_s.arg(d.nome, d.fatorrh, d.sexo, d.tipo);
    EXPECT_EQ(cotas, (QStringList{u"300 100,00"_s, u"302 45,50"_s}));
    // LEO was given no blood factor, sex or kind, so he shows the defaults A+, M and Cônjuge; NINA
    // shows that values which are given are stored.
    EXPECT_EQ(dependentes, (QStringList{u"LEO A+ M Cônjuge"_s, u"NINA B- F Filho(a)"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE codcli = ? AND codred = 302"_s, {cdcli}), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE codcli = ? AND codred = 301"_s, {cdcli}), 0);
}

// Every column of a title, with a value of its own wherever the run reads
// one: the logged company apart from the member's, the member's salesperson
// or the setting's, the member's bearer or the setting's, the company's
// rate for a box left at zero (the amount then not raised), the box's fine.
TEST_P(SociosTest, EveryColumnOfTheTitles)
{
    // Inserted directly because the salesperson and the bearer have to be set. Each member lacks
    // one of them: 70 has salesperson 7 and no bearer, 71 has bearer 9 and no salesperson, so each
    // setting is used exactly once.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, codvencli, portcli) VALUES "
                 "(70, 2, 'ANA', 7, 0), (71, 2, 'BIA', 0, 9)"_s);
    db().command(u"INSERT INTO t_cotaassoc (cdemp, codcli, empcli, codred, valor, descricao) VALUES "
                 "(3, 70, 2, 300, 100, 'MENSALIDADE'), (3, 71, 2, 301, 100, 'JOIA')"_s);
    PlanoDoFinanciamento p = Mensal(2, QDate(2025, 1, 10));
    p.plano = u"Semanal"_s;
    p.periodo = 7;
    p.jurosDaEmpresa = R(u"0,33");
    p.multa = R(u"2,5");
    // Differs from the typed fine of 2,5 so that the titles show which one was taken: the typed
    // one, as it is not zero.
    p.multaDaEmpresa = R(u"9");
    p.jurosPorPeriodo = true;
    p.vendedor = 66;
    p.portador = 55;
    p.cdtpg = 4;
    const AutorDoSocio logado{3, u"ANA"_s, u"caixa-2"_s, u"10.0.0.9"_s};
    CadastroDeSocios c(db());
    const qint64 n = c.Financiar(*c.Carregar(70), p, logado, QDate(2025, 1, 5), {});
    const qint64 m = c.Financiar(*c.Carregar(71), p, logado, QDate(2025, 1, 5), {});
    // Each run takes the next number, so two runs in a row on one connection are numbered one
    // after the other.
    EXPECT_EQ(m, n + 1);
    QSqlQuery q = db().exec(
        u"SELECT codemp, nrtit, seqtit, codcli, empcli, codred, valtit, valtitorig, ventit, dtreg, dtsta, statit, "
        "ususta, jurdia, mulven, jurosporperiodo, multaporperiodo, jurosnovalor, periodo, vencli, codpor, cdtpg, "
        "obstit, geradopor, protestosn, numnf, emtbor, nossonum, numof, custas, vldesc, nrven, codlote "
        "FROM t_rec ORDER BY nrtit, seqtit"_s);
    QStringList linhas;
    while (q.next()) {
        QStringList v;
        // The bound and the positions below follow the column list of the query: 6, 7, 13, 14, 29
        // and 30 are amounts, 8 to 10 dates. They have to change together.
        for (int i = 0; i < 33; ++i) {
            const QVariant x = q.value(i);
            if (i == 6 || i == 7 || i == 13 || i == 14 || i == 29 || i == 30)
                v << Currency::fromVariant(x).toString(2);
            else if (i >= 8 && i <= 10)
                v << sql::lerMomento(x).date().toString(u"dd/MM/yyyy"_s);
            else
                v << x.toString().trimmed();
        }
        linhas << v.join(u'|');
    }
    const QString a = QString::number(n), b = QString::number(m);
    // The second title falls due on 17 January, a period of 7 days after the first, but its text
    // says 02/2025: the month in the description moves on by one with each instalment and does not
    // follow the due date. The amounts stay at 50,00, half of 100, although jurosnovalor is S.
    EXPECT_EQ(linhas,
              (QStringList{
                  u"3|%1|1|70|2|300|50,00|50,00|10/01/2025|05/01/2025|05/01/2025|A|ANA|0,33|2,50|S|N|S|7|7|55|4|"
                  "MENSALIDADE - 01/2025 Plano: Semanal|IN|N|||||0,00|0,00|0|0"_s.arg(a),
                  u"3|%1|2|70|2|300|50,00|50,00|17/01/2025|05/01/2025|05/01/2025|A|ANA|0,33|2,50|S|N|S|7|7|55|4|"
                  "MENSALIDADE - 02/2025 Plano: Semanal|IN|N|||||0,00|0,00|0|0"_s.arg(a),
                  u"3|%1|1|71|2|301|50,00|50,00|10/01/2025|05/01/2025|05/01/2025|A|ANA|0,33|2,50|S|N|S|7|66|9|4|"
                  "JOIA - 01/2025 Plano: Semanal|IN|N|||||0,00|0,00|0|0"_s.arg(b),
                  u"3|%1|2|71|2|301|50,00|50,00|17/01/2025|05/01/2025|05/01/2025|A|ANA|0,33|2,50|S|N|S|7|66|9|4|"
                  "JOIA - 02/2025 Plano: Semanal|IN|N|||||0,00|0,00|0|0"_s.arg(b)}));
}

// Eight runs at once, each on its own connection, must not be given the same number.
TEST_P(SociosTest, ConcurrentRunsGetDistinctNumbers)
{
    if (!isPostgres())
        GTEST_SKIP() << "several connections at once: PostgreSQL";
    const int cdcli = CadastroDeSocios(db()).Gravar(Socio(), {}, {}, true, autor, agora);
    const DadosDoSocio s = *CadastroDeSocios(db()).Carregar(cdcli);
    QSet<qint64> numeros;
    QStringList falhas;
    std::mutex trava;
    std::vector<std::thread> corridas;
    // i is captured by value because the loop changes it while the threads run. The rest is shared
    // by reference, which holds because every thread is joined before the test ends.
    for (int i = 0; i < 8; ++i)
        corridas.emplace_back([&, i] {
            try {
                // Each thread opens its own session, as a Qt database connection may only be used
                // from the thread that created it.
                Session conexao(info());
                conexao.open();
                // A week apart for each run, so no two of them produce a title with the same due
                // date.
                const PlanoDoFinanciamento p = Mensal(1, QDate(2025, 2, 3).addDays(i * 7));
                const qint64 n = CadastroDeSocios(conexao).Financiar(s, p, autor, agora.date(), {});
                std::lock_guard l(trava);
                numeros.insert(n);
            } catch (const Error &e) {
                std::lock_guard l(trava);
                falhas << e.message();
            }
        });
    // After the joins the set and the list can be read without the lock.
    for (std::thread &t : corridas)
        t.join();
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u"; "_s).toStdString();
    EXPECT_EQ(numeros.size(), 8);
}

// Shows both outcomes of Excluir: with titles it throws; without them it marks the member inactive
// and deletes the quotas but keeps the row.
TEST_P(SociosTest, AMemberWithMovementsIsNotRemoved)
{
    CadastroDeSocios c(db());
    const int cdcli = c.Gravar(Socio(), {}, {}, true, autor, agora);
    c.Financiar(*c.Carregar(cdcli), Mensal(1, QDate(2025, 1, 10)), autor, agora.date(), {});
    EXPECT_THROW(c.Excluir(cdcli, autor, agora), Error);
    DadosDoSocio outro = Socio();
    outro.documento = u"111.444.777-35"_s;
    const int livre = c.Gravar(outro, {}, {}, true, autor, agora);
    c.Excluir(livre, autor, agora);
    EXPECT_EQ(db().scalar(u"SELECT ativocli FROM t_cli WHERE cdcli = ?"_s, {livre}).toString(), u"N"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaassoc WHERE codcli = ?"_s, {livre}), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = ?"_s, {livre}), 1) << "deactivated, never deleted";
}

// The typed text is matched from the start of the name, or anywhere in it when it begins with a
// blank. Each case expects the exact list of accounts, so one match too many fails as well.
TEST_P(SociosTest, AccountsByNameTakeTypedWildcardsAsThemselves)
{
    // Beside each name with a wildcard or an escape, one that an unescaped
    // pattern would take for it.
    db().command(u"INSERT INTO t_placon (codred, decta) VALUES (310, 'TAXA 10% ADM'), (311, 'TAXA 10X ADM'), "
                 "(312, 'FUNDO_RESERVA'), (313, 'FUNDOXRESERVA'), (314, 'CONTA\\CAIXA'), (315, 'CONTACAIXA')"_s);
    CadastroDeSocios c(db());
    const struct
    {
        const char *regra;
        QString digitado;
        QList<int> contas;
    } casos[] = {
        {"a prefix, case ignored", u"mens"_s, {300}},
        {"a typed percent sign is no wildcard", u"taxa 10%"_s, {310}},
        {"a typed underscore is no wildcard", u"fundo_"_s, {312}},
        {"a typed backslash is a character of its own", u"conta\\"_s, {314}},
        {"a typed backslash escapes nothing after it", u"conta\\c"_s, {314}},
        {"a leading blank seeks the text anywhere, its underscore as itself", u" _res"_s, {312}},
        {"a leading blank seeks the text anywhere, its percent sign as itself", u" 10%"_s, {310}},
    };
    for (const auto &caso : casos) {
        QList<int> contas;
        for (const auto &[codigo, nome] : c.ContasPelaDescricao(caso.digitado))
            contas << codigo;
        EXPECT_EQ(contas, caso.contas) << caso.regra;
    }
}

// Tests written with TEST_P do not run until their suite is instantiated, so this line has to stay
// for those of SociosTest to run.
VX_DB_TEST_SUITE(SociosTest);

} // namespace
} // namespace vx::test
