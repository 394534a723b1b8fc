// The optical store's customer register: the save's checks in order, the
// customer written with its postal code in one transaction, and the
// prescriptions with their near spheres.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Error.h"
#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "registers/auxiliary/ClienteDaOtica.h"
#include "tests/support/DbFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// Checks the optical customer register from field checks to printed paper, against a database
// seeded with one company, city, district and customer. The customer tests vary complete sample
// records and pass them to Conferir, which reports the first failing field, or to Gravar, which
// returns the key and fills the failure. The prescription tests save with GravarReceita, read the
// rows back and render PDFs whose text is then searched. This fixed moment stands in for the
// clock, so stored dates can be compared exactly.
const QDateTime Agora(QDate(2026, 5, 4), QTime(10, 30));

TEST(EsferaDePerto, FarPlusAdditionBlankCountingZero)
{
    // -1,25 + 2,00 = 0,75, with decimal commas in the input. A blank side, empty or spaces, counts
    // as zero, while text that is no number throws instead of counting as zero.
    EXPECT_TRUE(EsferaDePerto(u"-1,25"_s, u"2,00"_s) == *Currency::parse(u"0,75"));
    EXPECT_TRUE(EsferaDePerto(u""_s, u"2,00"_s) == Currency::fromInt(2));
    EXPECT_TRUE(EsferaDePerto(u"-0,50"_s, u" "_s) == *Currency::parse(u"-0,5"));
    EXPECT_THROW(EsferaDePerto(u"abc"_s, u"1"_s), Error);
}

class ClienteDaOticaTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so without
        // this test the lines below would run with no usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (1, 'OTICA CENTRO')"_s);
        db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (3, 'SAO PAULO', 'SP')"_s);
        db().command(u"INSERT INTO T_BAI (AUTOCOD, DEBAI, CODCID) VALUES (4, 'SE', 3)"_s);
        // MARIA is the customer that the duplicate cases collide with, and she owns the
        // prescriptions saved below.
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, TIPOCLI, CNPJ_CPFCLI, INSC_RGCLI) VALUES "
                     "(10, 1, 'MARIA', 'F', '52998224725', '1234')"_s);
        // The row above brought its own key, 10, so the table's key generator has to be moved past
        // it; the next insert is then expected to get 11.
        AlinharIdentidade(db(), u"T_CLI"_s, u"CDCLI"_s);
    }
    // The flag switches document validation, as the unchecked CPF case shows. The user name given
    // here is read back later as USUCADCLI.
    AmbienteDoCadastroOtica ambiente(bool validar = true) const
    {
        return {validar, 1, false, u"CAIXA UM"_s, Agora};
    }
    // A person who passes the checks, with the address as text. It carries no CDCLI or CDEMP, as a
    // new customer would; the update test adds both.
    static DadosDoCliente pessoa()
    {
        return {{u"TIPOCLI"_s, u"F"_s}, {u"DECLI"_s, u"ANA LIMA"_s}, {u"CNPJ_CPFCLI"_s, u"11144477735"_s},
                {u"INSC_RGCLI"_s, u"777"_s}, {u"CEPCLI"_s, u"69000000"_s}, {u"ESTCLI"_s, u"AM"_s},
                {u"ENDCLI"_s, u"RUA A"_s}, {u"BAICLI"_s, u"CENTRO"_s}, {u"CIDCLI"_s, u"MANAUS"_s}, {u"SEGCLI"_s, 7}};
    }
    // A company that passes the checks. City and district are given by the codes 3 and 4 that
    // SetUp inserted, so changing those rows would make the valid case fail.
    static DadosDoCliente empresa()
    {
        return {{u"TIPOCLI"_s, u"J"_s},    {u"DECLI"_s, u"LOJA X"_s},    {u"CNPJ_CPFCLI"_s, u"11222333000181"_s},
                {u"INSC_RGCLI"_s, u"110042490114"_s}, {u"ESTCLI"_s, u"SP"_s}, {u"CODCIDCLI"_s, 3},
                {u"CODBAICLI"_s, 4},       {u"ENDCLI"_s, u"RUA B"_s},    {u"NUMCLI"_s, u"10"_s},
                {u"CEPCLI"_s, u"01001000"_s}};
    }
};

TEST_P(ClienteDaOticaTest, TheSaveChecksInOrder)
{
    struct Caso
    {
        const char *nome;
        DadosDoCliente dados;
        bool validar;
        const char *mensagem; // null: saved
        const char *campo;
    };
    // Takes the record by value, so a case changes its own copy, and calls can be nested to change
    // two columns.
    const auto com = [](DadosDoCliente d, const char *coluna, const QVariant &v) {
        d[QString::fromLatin1(coluna)] = v;
        return d;
    };
    // Most cases spoil one field of a valid record, so the expected message can come from that
    // field alone. A missing postal code is refused even with validation off, unlike a wrong CPF.
    // District 99 has no row in T_BAI. The duplicate needs both MARIA's CPF and her registration
    // 1234; with ISENTO as the registration the same CPF is accepted.
    const Caso casos[] = {
        {"a person", pessoa(), true, nullptr, nullptr},
        {"no type", com(pessoa(), "TIPOCLI", u"X"_s), true, "Informe se o Cliente é pessoa F-Física/J-Jurídica",
         "TIPOCLI"},
        {"no name", com(pessoa(), "DECLI", u" "_s), true, "Informe o Nome do Cliente", "DECLI"},
        {"wrong CPF", com(pessoa(), "CNPJ_CPFCLI", u"12345678900"_s), true, "\rCPF inválido", "CNPJ_CPFCLI"},
        {"wrong CPF unchecked", com(pessoa(), "CNPJ_CPFCLI", u"12345678900"_s), false, nullptr, nullptr},
        {"7-digit postal code", com(pessoa(), "CEPCLI", u"6900000"_s), true, "CEP informado é inválido!", "CEPCLI"},
        {"no postal code", com(pessoa(), "CEPCLI", QString()), false, "CEP informado é inválido!", "CEPCLI"},
        {"a company", empresa(), true, nullptr, nullptr},
        {"a company by its owner's CPF", com(empresa(), "CNPJ_CPFCLI", u"52998224725"_s), true, nullptr, nullptr},
        {"a company by a wrong CPF", com(empresa(), "CNPJ_CPFCLI", u"52998224700"_s), true, "\r CPF inválido",
         "CNPJ_CPFCLI"},
        {"a company without CNPJ", com(empresa(), "CNPJ_CPFCLI", u"00000000000000"_s), true, "Informe o CNPJ",
         "CNPJ_CPFCLI"},
        {"a company without district", com(empresa(), "CODBAICLI", 99), true, "Informe o Bairro", "CODBAICLI"},
        {"a company without number", com(empresa(), "NUMCLI", QString()), true, "Informe o Nº do Cliente!", "NUMCLI"},
        {"a registration of another state", com(empresa(), "INSC_RGCLI", u"110042490115"_s), true,
         "Inscrição inválida para SP", "TIPOCLI"},
        {"no such state", com(empresa(), "ESTCLI", u"XX"_s), true, "Insc.Estadual ou UF inválido", "TIPOCLI"},
        {"a duplicate", com(com(pessoa(), "CNPJ_CPFCLI", u"52998224725"_s), "INSC_RGCLI", u"1234"_s), true,
         "Cliente já cadastrado com o Código/Nome 10 - MARIA", "CNPJ_CPFCLI"},
        {"an exempt one is no duplicate",
         com(com(pessoa(), "CNPJ_CPFCLI", u"52998224725"_s), "INSC_RGCLI", u"ISENTO"_s), true, nullptr, nullptr},
    };
    for (const Caso &c : casos) {
        CadastroDeClienteDaOtica cadastro(db(), ambiente(c.validar));
        const std::optional<FalhaDoCadastro> f = cadastro.Conferir(c.dados, true);
        // A null message means no failure is expected. The text is still printed if one comes,
        // since the case name alone would not tell which check refused.
        if (!c.mensagem) {
            EXPECT_FALSE(f) << c.nome << ": " << (f ? f->mensagem.toStdString() : std::string());
            continue;
        }
        // ASSERT leaves the test on an empty result, which the two lines below would otherwise
        // dereference.
        ASSERT_TRUE(f) << c.nome;
        EXPECT_EQ(f->mensagem.toStdString(), std::string(c.mensagem)) << c.nome;
        EXPECT_EQ(f->campo.toStdString(), std::string(c.campo)) << c.nome;
    }
}

TEST_P(ClienteDaOticaTest, ANewCustomerGoesInWithItsPostalCodeOnce)
{
    CadastroDeClienteDaOtica cadastro(db(), ambiente());
    std::optional<FalhaDoCadastro> f;
    // With true the record goes in as new and the returned number is the key the table generated;
    // with false, further down, the row named by CDCLI is updated.
    const int cdcli = cadastro.Gravar(pessoa(), true, f);
    ASSERT_FALSE(f);
    EXPECT_EQ(cdcli, 11) << "the key the table gave";
    QSqlQuery q = db().exec(u"SELECT DECLI, SEGCLI, USUCADCLI, CDEMP, USOEXCLU, DIAVENCTO, TEMPO FROM T_CLI "
                            "WHERE CDCLI = ?"_s, {cdcli});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"ANA LIMA"_s);
    EXPECT_EQ(q.value(1).toInt(), 7) << "the group is written";
    EXPECT_EQ(q.value(2).toString(), u"CAIXA UM"_s);
    EXPECT_EQ(q.value(3).toInt(), 1);
    // pessoa() gives no USOEXCLU, DIAVENCTO or TEMPO, so N, 5 and zero are what a new customer
    // gets when they are left out.
    EXPECT_EQ(q.value(4).toString(), u"N"_s);
    EXPECT_EQ(q.value(5).toInt(), 5);
    EXPECT_TRUE(Currency::fromVariant(q.value(6)).isZero());
    // Ends the open read before the same session goes on to write.
    q.finish();
    EXPECT_EQ(db().scalar(u"SELECT ENDERECO || '|' || CIDADE || '|' || UF FROM T_CEP WHERE CEP = '69000000'"_s).toString(),
              u"RUA A|MANAUS|AM"_s);

    // Saved again as loaded: updated, and the postal code is not repeated.
    DadosDoCliente d = pessoa();
    // The update needs the key to find its row. The document and registration stay as saved, so
    // this also shows that a customer is not taken for a duplicate of itself.
    d[u"CDCLI"_s] = cdcli;
    d[u"CDEMP"_s] = 1;
    d[u"DECLI"_s] = u"ANA LIMA SOUZA"_s;
    EXPECT_EQ(cadastro.Gravar(d, false, f), cdcli);
    EXPECT_EQ(db().scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = ?"_s, {cdcli}).toString(), u"ANA LIMA SOUZA"_s);
    // The record still has postal code 69000000, which the first save stored, so the count must
    // stay at one.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CEP"_s).toInt(), 1);

    // A refused check writes nothing; a failing postal code leaves the customer saved.
    DadosDoCliente semNome = pessoa();
    semNome[u"DECLI"_s] = QString();
    // Zero is the result of a refused save, with the reason left in f.
    EXPECT_EQ(cadastro.Gravar(semNome, true, f), 0);
    EXPECT_TRUE(f);
    injectFailure(db(), u"T_CEP"_s, u"INSERT"_s);
    DadosDoCliente outra = pessoa();
    // This is MARIA's CPF, accepted because the registration is ISENTO. The postal code must be a
    // new one, or no insert into T_CEP would be tried and the injected failure would never fire.
    outra[u"CNPJ_CPFCLI"_s] = u"52998224725"_s;
    outra[u"INSC_RGCLI"_s] = u"ISENTO"_s;
    outra[u"CEPCLI"_s] = u"69000999"_s;
    const int outro = cadastro.Gravar(outra, true, f);
    // f still held the refusal from the nameless record, so the successful save must also have
    // cleared it.
    EXPECT_FALSE(f);
    EXPECT_GT(outro, cdcli);
    // MARIA, ANA LIMA SOUZA and this last customer make three; the nameless record added none.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CLI"_s).toInt(), 3);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CEP"_s).toInt(), 1);
}

TEST_P(ClienteDaOticaTest, APrescriptionKeepsItsOrderWhenSavedAgain)
{
    Receita r;
    r.codcli = 10;
    r.numloja = 1;
    r.valores[u"ESFE_LOD"_s] = *Currency::parse(u"-1,25");
    r.adic = Currency::fromInt(2);
    // The near sphere is computed before saving and stored as a value of its own: -1,25 + 2,00
    // gives the 0,75 read back below.
    r.valores[u"ESFE_POD"_s] = EsferaDePerto(u"-1,25"_s, u"2,00"_s);
    r.doutor = u"DR. JOSE"_s;
    r.obs = u"lente anti-reflexo"_s;
    const int numero = GravarReceita(db(), r, u"CAIXA1"_s, Agora);
    ASSERT_GT(numero, 0);
    // The order number and delivery date are set in the table only; r does not know them. A second
    // save that wrote every column from r would wipe them.
    db().command(u"UPDATE T_RECEITAS SET NRVEN = 77, DATAENT = ? WHERE AUTOCOD = ?"_s,
                 {u"2026-05-10 00:00:00"_s, numero});

    // A number in autocod makes the next call update that prescription instead of adding one.
    r.autocod = numero;
    r.doutor = u"DRA. ANA"_s;
    GravarReceita(db(), r, u"CAIXA2"_s, Agora.addDays(3));
    QSqlQuery q = db().exec(u"SELECT NRVEN, DATAENT, USUSTA, DATAMOV, OBS, ESFE_POD FROM T_RECEITAS WHERE AUTOCOD = ?"_s,
                            {numero});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 77);
    EXPECT_EQ(q.value(1).toDateTime().date(), QDate(2026, 5, 10));
    // The user and movement date follow the latest save: three days after 4 May is 7 May. The
    // notes come back in capitals though typed in lower case.
    EXPECT_EQ(q.value(2).toString(), u"CAIXA2"_s);
    EXPECT_EQ(q.value(3).toDateTime().date(), QDate(2026, 5, 7));
    EXPECT_EQ(q.value(4).toString(), u"LENTE ANTI-REFLEXO"_s);
    EXPECT_TRUE(Currency::fromVariant(q.value(5)) == *Currency::parse(u"0,75"));
    q.finish();

    const QList<Receita> lidas = ReceitasDoCliente(db(), 10);
    ASSERT_EQ(lidas.size(), 1);
    EXPECT_EQ(lidas.first().doutor, u"DRA. ANA"_s);
    // The third argument asks for one prescription by number, but the customer must match too;
    // this number belongs to customer 10.
    EXPECT_TRUE(ReceitasDoCliente(db(), 11, numero).isEmpty()) << "another customer's number shows nothing";

    Receita semLoja = r;
    // The copy carries the saved number, so it is cleared to go in as a new prescription; the
    // missing store is then the one thing to refuse.
    semLoja.autocod = 0;
    semLoja.numloja = 0;
    try {
        GravarReceita(db(), semLoja, u"CAIXA1"_s, Agora);
        // Reached when nothing was thrown. The try block is used in place of EXPECT_THROW because
        // the message is checked as well.
        ADD_FAILURE() << "saved without a store";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Informe qual a número da loja antes de salvar o registro!"_s);
    }
}

// A prescription of a sales order prints the order's lines with a quantity;
// one without an order prints none.
TEST_P(ClienteDaOticaTest, APrescriptionOfASalesOrderPrintsTheOrdersLines)
{
    Receita r;
    r.codcli = 10;
    r.numloja = 1;
    r.doutor = u"DR. JOSE"_s;
    r.autocod = GravarReceita(db(), r, u"CAIXA1"_s, Agora);
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU) VALUES (3, 'LENTES')"_s);
    // The sale names the prescription, but r.nrven is still unset, so the first print below must
    // show no items despite this link.
    db().command(u"INSERT INTO T_VENDAS (CDEMP_V, NRVEN_V, CDCLI_V, NRRECEITA) VALUES (1, 77, 10, ?)"_s, {r.autocod});
    // Four lines cover the selection: a normal one, one with quantity zero, one of company 2 under
    // the same order number, and one with no group, which an inner join to T_GRITENS would lose.
    db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, CDGRU_IV, QTDESOL_IV, PRECPRA_IV) "
                 "VALUES (1, 77, 501, 'LENTE MULTIFOCAL', 'PAR', 3, 1, 450.5), (1, 77, 502, 'ARMACAO DEVOLVIDA', 'UN', 3, 0, 99), "
                 "(2, 77, 503, 'ITEM DE OUTRA LOJA', 'UN', 3, 1, 10), (1, 77, 504, 'ESTOJO', 'UN', NULL, 2, 12.25)"_s);
    const LojaDaReceita loja{u"OTICA CENTRO"_s, QString(), QString()};
    // Renders the prescription to a PDF and returns the text pdftotext writes to standard output,
    // so the checks see what is really printed.
    const auto texto = [&](const Receita &receita, const QString &nome) {
        const QString arquivo = artifactDir(u"registers"_s) + u'/' + nome;
        report::writePdf(ImpressaoDaReceita(pessoa(), receita, loja, ItensDaReceita(db(), receita))->build(), arquivo);
        return programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    };
    // Keeps the two engines' files apart, as both runs write to the same artifact folder.
    const QString sufixo = isPostgres() ? u"pg"_s : u"sqlite"_s;
    EXPECT_FALSE(texto(r, u"receita-sem-pedido-%1.pdf"_s.arg(sufixo)).contains(u"ITENS DO PEDIDO"_s));

    // Set in memory only, which is enough for ItensDaReceita to find the order's lines.
    r.nrven = 77;
    const QString t = texto(r, u"receita-com-pedido-%1.pdf"_s.arg(sufixo));
    // Order 77 is printed padded to six digits.
    EXPECT_TRUE(t.contains(u"ITENS DO PEDIDO Nº 000077"_s)) << t.toStdString();
    EXPECT_TRUE(t.contains(u"LENTE MULTIFOCAL"_s) && t.contains(u"450,50"_s) && t.contains(u"LENTES"_s)) << t.toStdString();
    // The amount is quantity times price: 2 x 12,25 = 24,50.
    EXPECT_TRUE(t.contains(u"ESTOJO"_s) && t.contains(u"24,50"_s)) << "a line without a group is listed too";
    EXPECT_FALSE(t.contains(u"ARMACAO DEVOLVIDA"_s)) << "no quantity, no line";
    EXPECT_FALSE(t.contains(u"ITEM DE OUTRA LOJA"_s)) << "a line of another company is another sale's";
    EXPECT_TRUE(t.contains(u"DR. JOSE"_s) && t.contains(u"ANA LIMA"_s));

    // The registration card lists the customer's prescriptions under its history.
    const QString arquivo = artifactDir(u"registers"_s) + u"/ficha-%1.pdf"_s.arg(sufixo);
    // Reads the prescriptions from the database, so the doctor's name on the card comes from the
    // saved row and not from r.
    report::writePdf(FichaDeCadastro(pessoa(), ReceitasDoCliente(db(), 10))->build(), arquivo);
    const QString ficha = programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s});
    EXPECT_TRUE(ficha.contains(u"FICHA DE CADASTRO"_s) && ficha.contains(u"HISTÓRICO DE RECEITAS"_s)) << ficha.toStdString();
    EXPECT_TRUE(ficha.contains(u"ANA LIMA"_s) && ficha.contains(u"DR. JOSE"_s)) << ficha.toStdString();
}

VX_DB_TEST_SUITE(ClienteDaOticaTest);

} // namespace
} // namespace vx::test
