/*
 * Checks how a company is saved, from the rules on the typed row to the customer, supplier, stock
 * and city cost rows that go with it, plus the register's functions for masks, descriptions,
 * deletion and commission scales. The database tests start from one head office with two products,
 * load its row into a screen state, change that state, pass it to the save and read the tables
 * back with plain SQL. Results are therefore judged twice, by the returned flags and counts and by
 * what was stored. The tests of static functions use tables of cases and need no database.
 */
#include "core/shell/CadastroDeEmpresas.h"
#include "core/shell/GravacaoDaEmpresa.h"

#include "core/entities/TT_EMP.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/Clock.h"
#include "core/util/Error.h"
#include "core/util/SecretBox.h"
#include "tests/core/shell/ShellDbFixture.h"

using namespace vx;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

// Each test starts with one head office, which is also the logged company, and products 1 and 2
// belonging to it. Expected counts further down rest on this: two stock rows per company, and one
// company before a branch is saved. Adding a company or product here changes those numbers.
class CompanySaveTest : public test::ShellDbTest
{
protected:
    void SetUp() override
    {
        ShellDbTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // inserts below would still run for a skipped test.
        if (IsSkipped())
            return;
        // Two cities with different codes are needed: a branch gets city cost rows only when its
        // city is not the head office's, and those rows are looked up later by the BELEM code.
        db().command(u"INSERT INTO T_CID (DECID, UF, IBGE) VALUES ('MANAUS', 'AM', ?), ('BELEM', 'PA', ?)"_s,
                     {test::IbgeManaus, test::IbgeBelem});
        // The head office in Manaus, and two products of it.
        db().command(u"INSERT INTO T_EMP (DEEMP, APELIDO, ENDEMP, FONEMP, CEPEMP, CIDEMP, ESTEMP, MATRIZ) "
                     "VALUES ('LOJA MATRIZ LTDA', 'MATRIZ', 'RUA A', '3232-1000', '69005000', 'MANAUS', 'AM', 'S')"_s);
        // The key is given by the database, so it is read back instead of being assumed. The head
        // office is the only company at this point, which makes the highest key its own.
        m_matriz = db().scalar(u"SELECT MAX(CDEMP) FROM T_EMP"_s).toInt();
        // Price 10 and cost 6 are the values the branch's city cost rows must repeat.
        for (int i = 1; i <= 2; ++i)
            db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, CUSTO) VALUES (?, ?, ?, 10, 6)"_s,
                         {i, m_matriz, u"PRODUTO %1"_s.arg(i)});
        // Customers and suppliers created by a save are expected under this company, not under the
        // one being saved.
        m_ctx.empresaLogada = m_matriz;
        m_ctx.usuario = u"ADM"_s;
        m_ctx.computador = u"CAIXA01"_s;
        // This stays at Manaus even when a test moves the head office's row to another city, which
        // lets the two disagree on purpose.
        m_ctx.ibgeMatriz = test::IbgeManaus;
    }


    // The database refuses inserts into the table whose new row meets the
    // condition: a failure the save cannot see coming.
    void recusar(const QString &tabela, const QString &quando)
    {
        // The condition is pasted into the SQL as text, so it must be valid in both databases and
        // refer to columns through NEW, as in NEW.MAKUP > 1000. PostgreSQL needs a separate
        // function for the trigger, while SQLite takes the body inline.
        if (isPostgres()) {
            // RETURN NEW lets the other rows through; a BEFORE trigger that returned NULL would
            // silently drop them instead.
            db().command(u"CREATE FUNCTION recusa_%1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN IF %2 THEN "
                     "RAISE EXCEPTION 'linha recusada'; END IF; RETURN NEW; END $$"_s.arg(tabela, quando));
            db().command(u"CREATE TRIGGER recusa_%1 BEFORE INSERT ON %1 FOR EACH ROW EXECUTE FUNCTION recusa_%1()"_s.arg(
                tabela));
        } else {
            // ABORT undoes only the failing statement and leaves an open transaction open, so
            // removing rows written earlier is up to the code under test.
            db().command(u"CREATE TRIGGER recusa_%1 BEFORE INSERT ON %1 WHEN %2 BEGIN SELECT RAISE(ABORT, 'linha recusada'); "
                     "END"_s.arg(tabela, quando));
        }
    }

    // The company as the register shows it after loading its row.
    EmpresaNaTela naTela(int cdemp)
    {
        orm::TSimpleDAO<TT_EMP> dao(orm::TSimpleQuery::New(db()));
        EmpresaNaTela t;
        // The result is dereferenced unchecked, so cdemp must be the key of a stored company.
        t.linha = *dao.Find(cdemp);
        // A filled code makes the save update that company; an empty one makes it insert.
        t.codigo = QString::number(cdemp);
        t.pessoa = u"JURIDICA"_s;
        return t;
    }

    // A branch typed into a cleared "Código".
    EmpresaNaTela novaFilial(const QString &cidade, const QString &uf)
    {
        // Starting from the head office's row gives the branch an address, phone, CEP and name
        // that pass the placeholder checks. Clearing the code is what turns the save into an
        // insert, and the branch test confirms that the head office's row survives.
        EmpresaNaTela t = naTela(m_matriz);
        t.codigo.clear();
        t.linha.SetDEEMP(u"FILIAL %1 LTDA"_s.arg(cidade));
        t.linha.SetAPELIDO(u"FILIAL"_s);
        t.linha.SetCIDEMP(cidade);
        t.linha.SetESTEMP(uf);
        // The copied row is marked as head office; left at S, the save would refuse the branch as
        // a second one.
        t.linha.SetMATRIZ(u"N"_s);
        // Typed with punctuation on purpose: the company and its customer must both store
        // 11222333000181.
        t.linha.SetCNPJEMP(u"11.222.333/0001-81"_s);
        return t;
    }

    // A new object is made for each save, so only the database carries anything from one call to
    // the next.
    ResultadoDaGravacao gravar(const EmpresaNaTela &t) { return GravacaoDaEmpresa(db(), m_relogio).Gravar(t, m_ctx); }

    ContextoDaGravacao m_ctx;
    int m_matriz = 0;
};

// One set of typed values with the messages it must give, in order. An empty list means the row is
// accepted.
struct CasoDeModelo
{
    const char *endereco;
    const char *fone;
    const char *razao;
    const char *cep;
    QStringList mensagens;
};

const QString MsgEndereco = u"Por favor entre com o endereço de sua empresa!!!"_s;
const QString MsgFone = u"Por favor entre com o telefone de sua empresa!!!"_s;
const QString MsgRazao = u"Por favor entre com a Razão Social de sua empresa!!!"_s;
const QString MsgCep = u"Por favor entre com o CEP de sua empresa!!!"_s;

} // namespace

// The checks that read only the row need no database.
TEST(CompanyPlaceholders, EachPlaceholderGivesItsMessageInOrder)
{
    // Blanks around a value are ignored, so " 1234-5678 " still counts as the placeholder, but the
    // rest must match whole: "ENDERECO MODELO 2" and "1234-56789" pass. Messages follow the fixed
    // order address, phone, name, CEP, and one match does not stop the later checks.
    const CasoDeModelo casos[] = {
        {"ENDERECO MODELO", "3232-1000", "LOJA LTDA", "69005000", {MsgEndereco}},
        {"RUA A", " 1234-5678 ", "LOJA LTDA", "69005000", {MsgFone}},
        {"RUA A", "1234-5678", "EMPRESA MODELO LTDA -ME", "69005000", {MsgFone, MsgRazao}},
        {"RUA A", "3232-1000", "LOJA LTDA", "12345678", {MsgCep}},
        {" ENDERECO MODELO", "1234-5678", "EMPRESA MODELO LTDA -ME", "12345678", {MsgEndereco, MsgFone, MsgRazao, MsgCep}},
        {"RUA A", "3232-1000", "LOJA LTDA", "87654321", {}},
        {"ENDERECO MODELO 2", "1234-56789", "EMPRESA MODELO", "1234567", {}},
    };
    for (const CasoDeModelo &c : casos) {
        // A new row per case keeps one case's values out of the next.
        TT_EMP e;
        e.SetENDEMP(QString::fromUtf8(c.endereco));
        e.SetFONEMP(QString::fromUtf8(c.fone));
        e.SetDEEMP(QString::fromUtf8(c.razao));
        e.SetCEPEMP(QString::fromUtf8(c.cep));
        EXPECT_EQ(GravacaoDaEmpresa::MensagensDoModelo(e), c.mensagens) << c.endereco << " " << c.fone;
    }
}

// The dot groups thousands and the comma starts the decimals, so "1.234,50" is 1234.5, or 12345000
// ten-thousandths. Blank text reads as zero, while stray letters throw instead of being cut off.
TEST(CompanyPlaceholders, ShownNumbersReadWithBrazilianSeparators)
{
    const struct
    {
        const char *texto;
        // One million becomes 10000000000 here, which does not fit in 32 bits.
        qint64 bruto; // ten-thousandths
    } casos[] = {{"1.234,50", 12345000}, {"", 0}, {"  ", 0}, {"2,5", 25000}, {"1.000.000", 10000000000}, {"-3,1", -31000}};
    for (const auto &c : casos)
        EXPECT_EQ(GravacaoDaEmpresa::NumeroMostrado(QString::fromUtf8(c.texto), u"Juros(%)"_s).raw(), c.bruto) << c.texto;
    EXPECT_THROW(GravacaoDaEmpresa::NumeroMostrado(u"12a"_s, u"Juros(%)"_s), Error);
}

// A stored N or P wins over the folder, after trimming and ignoring case: " p " gives P even with
// the PadraoNacional folder. Anything else, such as X, falls back to the folder, where
// padraonacional in any case, with either slash and with or without one at the end, gives N and
// ginfes gives P.
TEST(CompanyPlaceholders, NfseLayoutFromTheStoredOneOrTheProviderFolder)
{
    const struct
    {
        const char *guardado;
        const char *pasta;
        const char *versao;
        const char *layout;
        const char *versaoEsperada;
    } casos[] = {
        {"", "C:\\Vendrix\\Schemas\\padraonacional", "", "N", "1.01"},
        {"", "/opt/schemas/PadraoNacional/", "", "N", "1.01"},
        {" p ", "/opt/schemas/PadraoNacional", "", "P", ""},
        {"", "/opt/schemas/ginfes", "", "P", ""},
        {"X", "/opt/schemas/ginfes", "2.02", "P", "2.02"},
        {"n", "", " 1.00 ", "N", "1.00"},
    };
    for (const auto &c : casos) {
        TT_EMP e;
        e.SetLAYOUTNFSV(QString::fromUtf8(c.guardado));
        e.SetPATHDOPROVEDOR(QString::fromUtf8(c.pasta));
        e.SetVERSAONFSV(QString::fromUtf8(c.versao));
        const QString layout = GravacaoDaEmpresa::LayoutNFSe(e);
        EXPECT_EQ(layout, QString::fromUtf8(c.layout)) << c.pasta;
        // The layout just found decides the default version: with none stored, N gives 1.01 and P
        // stays empty. A stored version is kept, trimmed.
        EXPECT_EQ(GravacaoDaEmpresa::VersaoNFSe(e, layout), QString::fromUtf8(c.versaoEsperada)) << c.pasta;
    }
}

// Two placeholders give both messages in a single attempt, and the refusal comes before the
// company, customer or supplier is touched.
TEST_P(CompanySaveTest, PlaceholderCompanyWritesNothing)
{
    EmpresaNaTela t = naTela(m_matriz);
    t.linha.SetDEEMP(u"EMPRESA MODELO LTDA -ME"_s);
    t.linha.SetFONEMP(u"1234-5678"_s);
    const ResultadoDaGravacao r = gravar(t);
    EXPECT_FALSE(r.gravada);
    EXPECT_EQ(r.mensagens, (QStringList{MsgFone, MsgRazao}));
    EXPECT_EQ(db().scalar(u"SELECT DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {m_matriz}).toString(), u"LOJA MATRIZ LTDA");
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLI"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FOR"_s), 0);
}

TEST_P(CompanySaveTest, OnlyOneHeadOffice)
{
    EmpresaNaTela filial = novaFilial(u"BELEM"_s, u"PA"_s);
    // The head office already holds the mark, so this branch must be refused. The result also
    // carries a flag, separate from the message, for taking the mark off.
    filial.linha.SetMATRIZ(u"S"_s);
    ResultadoDaGravacao r = gravar(filial);
    EXPECT_FALSE(r.gravada);
    EXPECT_TRUE(r.desmarcarMatriz);
    EXPECT_EQ(r.mensagens, QStringList{u"Somente uma Empresa pode ser a matriz!!!"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EMP"_s), 1);

    // The only head office saves marked.
    EmpresaNaTela matriz = naTela(m_matriz);
    // The search for another head office has to leave out the company being saved, or the real one
    // could never be saved again.
    matriz.linha.SetAPELIDO(u"SEDE"_s);
    r = gravar(matriz);
    EXPECT_TRUE(r.gravada);
    EXPECT_FALSE(r.nova);
    EXPECT_EQ(r.cdemp, m_matriz);
    EXPECT_EQ(db().scalar(u"SELECT APELIDO FROM T_EMP WHERE CDEMP = ?"_s, {m_matriz}).toString(), u"SEDE");
    EXPECT_EQ(db().scalar(u"SELECT MATRIZ FROM T_EMP WHERE CDEMP = ?"_s, {m_matriz}).toString(), u"S");
}

TEST_P(CompanySaveTest, NewBranchInAnotherCityGetsCustomerSupplierStockAndCityCosts)
{
    EmpresaNaTela t = novaFilial(u"BELEM"_s, u"PA"_s);
    // Numbers travel as the text shown on screen, keyed by column name, and are converted by the
    // save: "1.234,50" is stored as 1234.5 and the empty text below as 0.
    t.numerosMostrados[u"JURDIA"_s] = u"1.234,50"_s;
    t.numerosMostrados[u"MULAPV"_s] = QString();
    t.ultimaNFe = u" 17 "_s;
    // This flag overrides the printer set on the next line, so IMPRESSORAPDV ends up empty while
    // IMPEXPED keeps LPT1.
    t.semImpressoraPDV = true;
    t.linha.SetIMPRESSORAPDV(u"\\\\caixa\\termica"_s);
    t.linha.SetIMPEXPED(u"LPT1"_s);
    // Left empty, this column is stored as 4.
    t.linha.SetLERBARRASMOD2DIGITOS(QString());
    t.crt = u"crtRegimeNormal"_s;
    const ResultadoDaGravacao r = gravar(t);
    // Stops the test here on a refusal, since everything below reads rows by the returned key.
    ASSERT_TRUE(r.gravada) << r.mensagens.join(u'\n').toStdString();
    EXPECT_TRUE(r.nova);
    EXPECT_GT(r.cdemp, m_matriz);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EMP"_s), 2);
    // The key came back from the insert itself.
    EXPECT_EQ(db().scalar(u"SELECT DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {r.cdemp}).toString(), u"FILIAL BELEM LTDA");

    // The checks below read by position, 0 to 12, so the column order here must stay in step with
    // them.
    QSqlQuery q = db().exec(u"SELECT JURDIA, MULAPV, CNPJEMP, ULTNFEMP, IMPRESSORAPDV, IMPEXPED, LERBARRASMOD2DIGITOS, "
                            "TIPO, CRT, REPLICASN, HOSTNAME, USUARIO, MATRIZ FROM T_EMP WHERE CDEMP = ?"_s,
                            {r.cdemp});
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 0);
    EXPECT_EQ(q.value(2).toString(), u"11222333000181");
    EXPECT_EQ(q.value(3).toInt(), 17);
    EXPECT_EQ(q.value(4).toString(), u"");
    EXPECT_EQ(q.value(5).toString(), u"LPT1");
    EXPECT_EQ(q.value(6).toString().trimmed(), u"4");
    EXPECT_EQ(q.value(7).toString(), u"J");
    EXPECT_EQ(q.value(8).toString(), u"crtRegimeNormal");
    EXPECT_EQ(q.value(9).toString(), u"N");
    EXPECT_EQ(q.value(10).toString(), u"CAIXA01");
    EXPECT_EQ(q.value(11).toString(), u"ADM");
    EXPECT_EQ(q.value(12).toString(), u"N");
    // The head office kept its row.
    EXPECT_EQ(db().scalar(u"SELECT DEEMP FROM T_EMP WHERE CDEMP = ?"_s, {m_matriz}).toString(), u"LOJA MATRIZ LTDA");

    // Customer and supplier of the logged company, with the digits of the CNPJ.
    EXPECT_TRUE(r.clienteCriado);
    EXPECT_TRUE(r.fornecedorCriado);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLI WHERE DECLI = 'FILIAL BELEM LTDA' AND CDEMP = ? AND TIPOCLI = 'J' "
                    "AND CNPJ_CPFCLI = '11222333000181' AND ATIVOCLI = 'S'"_s,
                    {m_matriz}),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FOR WHERE DEFOR = 'FILIAL BELEM LTDA' AND CDEMP = ? AND ATIVOFOR = 'S'"_s,
                    {m_matriz}),
              1);
    // Empty texts are stored as NULL on the customer.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLI WHERE DECLI = 'FILIAL BELEM LTDA' AND INSC_RGCLI IS NULL"_s), 1);

    // Every product in every company, once; the branch's city cost rows with
    // the product's prices.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDEMP = ?"_s, {r.cdemp}), 2);
    // Two products times two companies. The head office had no stock rows either, so saving the
    // branch also fills in the missing ones of the other company.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SALDOIT"_s), 4);
    // CDEMP is the company holding the stock and EMPITEM the one the product belongs to, so the
    // branch's rows point back to the head office.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDEMP = ? AND EMPITEM = ? AND SALDO = 0"_s,
                    {r.cdemp, m_matriz}),
              2);
    EXPECT_EQ(r.linhasDeCusto, 2);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CUSTOCID WHERE CODIBGE = ? AND CDEMP = ? AND EMPITEM = ? AND PRECO = 10 "
                    "AND CUSTO = 6"_s,
                    {test::IbgeBelem, r.cdemp, m_matriz}),
              2);

    // Saving the branch again adds nothing: the customer, the supplier and
    // the rows are there.
    EmpresaNaTela outraVez = naTela(r.cdemp);
    // A changed number proves that the second save really updates the row while creating none of
    // the accompanying ones.
    outraVez.numerosMostrados[u"JURDIA"_s] = u"2,00"_s;
    const ResultadoDaGravacao r2 = gravar(outraVez);
    ASSERT_TRUE(r2.gravada);
    EXPECT_FALSE(r2.clienteCriado);
    EXPECT_FALSE(r2.fornecedorCriado);
    EXPECT_EQ(r2.linhasDeCusto, 0);
    EXPECT_EQ(r2.linhasDeSaldo, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLI"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CUSTOCID"_s), 2);
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT JURDIA FROM T_EMP WHERE CDEMP = ?"_s, {r.cdemp}).toDouble(), 2.0);
}

TEST_P(CompanySaveTest, HeadOfficeAndBranchesInItsCityGetNoCityCosts)
{
    // The head office, even in a city other than the recorded one.
    EmpresaNaTela matriz = naTela(m_matriz);
    // The row now says BELEM while the context still says Manaus. The cities differ, as for a
    // branch that gets cost rows, so it is being the head office that must rule them out.
    matriz.linha.SetCIDEMP(u"BELEM"_s);
    matriz.linha.SetESTEMP(u"PA"_s);
    ResultadoDaGravacao r = gravar(matriz);
    ASSERT_TRUE(r.gravada);
    EXPECT_EQ(r.linhasDeCusto, 0);
    // A branch in the head office's city (its name in another letter case).
    r = gravar(novaFilial(u"manaus"_s, u"am"_s));
    ASSERT_TRUE(r.gravada);
    EXPECT_EQ(r.linhasDeCusto, 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CUSTOCID"_s), 0);
    // Only the cost rows depend on the city; the stock rows are made for this branch as well.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_SALDOIT WHERE CDEMP = ?"_s, {r.cdemp}), 2);
}

TEST_P(CompanySaveTest, ExistingCustomerOfTheSameNameIsNotRegisteredAgain)
{
    // The blanks around the name show that names are compared trimmed. The supplier is looked up
    // on its own, so finding the customer does not stop it from being created.
    db().command(u"INSERT INTO T_CLI (CDEMP, DECLI) VALUES (?, '  FILIAL BELEM LTDA ')"_s, {m_matriz});
    const ResultadoDaGravacao r = gravar(novaFilial(u"BELEM"_s, u"PA"_s));
    ASSERT_TRUE(r.gravada);
    EXPECT_FALSE(r.clienteCriado);
    EXPECT_TRUE(r.fornecedorCriado);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CLI"_s), 1);
}

TEST_P(CompanySaveTest, AFailureAfterTheCompanyRowLeavesNothing)
{
    // The customer insert fails inside the database, after the company row
    // was written.
    recusar(u"T_CLI"_s, u"TRUE"_s);
    try {
        gravar(novaFilial(u"BELEM"_s, u"PA"_s));
        // FAIL returns from the test, so the counts below are reached only after the expected
        // exception.
        FAIL() << "the save went on";
    } catch (const Error &e) {
        // The message names the step that failed and tells the user that nothing was kept.
        EXPECT_TRUE(e.message().startsWith(u"Erro ao cadastrar como cliente: ")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(u"Nada foi gravado.")) << e.message().toStdString();
    }
    // Only the head office is left, so the branch row written before the failure was rolled back.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EMP"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FOR"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CUSTOCID"_s), 0);
    // The connection is usable afterwards.
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_ITENS"_s), 2);
}

TEST_P(CompanySaveTest, BadNumberIsRefusedBeforeAnythingIsWritten)
{
    EmpresaNaTela t = naTela(m_matriz);
    // A harmless change that acts as a marker: if any of the three refused saves wrote the row,
    // the name read at the end would be OUTRO.
    t.linha.SetAPELIDO(u"OUTRO"_s);
    t.numerosMostrados[u"ALIQISS"_s] = u"5%"_s;
    try {
        gravar(t);
        FAIL() << "saved";
    } catch (const Error &e) {
        // The message must carry the label the user sees on screen, not the column name ALIQISS.
        EXPECT_TRUE(e.message().contains(u"Aliq.ISS")) << e.message().toStdString();
    }
    // Each bad value is removed before the next is set, so every exception has a single possible
    // cause: a number, then the last invoice, then the company code.
    t.numerosMostrados.clear();
    t.ultimaNFe = u"12x"_s;
    EXPECT_THROW(gravar(t), Error);
    t.ultimaNFe.clear();
    t.codigo = u"A1"_s;
    EXPECT_THROW(gravar(t), Error);
    EXPECT_EQ(db().scalar(u"SELECT APELIDO FROM T_EMP WHERE CDEMP = ?"_s, {m_matriz}).toString(), u"MATRIZ");
}

TEST_P(CompanySaveTest, SecretsAreStoredEncryptedAndAnUntouchedOneIsKept)
{
    EmpresaNaTela t = naTela(m_matriz);
    t.linha.SetSENHADOCERTIFICADO(u"senha-do-pfx"_s);
    t.linha.SetSENHAWEB(u"web#1"_s);
    ASSERT_TRUE(gravar(t).gravada);
    const QString guardada =
        db().scalar(u"SELECT SENHADOCERTIFICADO FROM T_EMP WHERE CDEMP = ?"_s, {m_matriz}).toString();
    // The stored text is read with SQL, past the row class, so these checks see exactly what the
    // column holds.
    EXPECT_TRUE(SecretBox::isEncrypted(guardada));
    EXPECT_FALSE(guardada.contains(u"senha-do-pfx"));
    EXPECT_EQ(SecretBox::decrypt(guardada), u"senha-do-pfx");

    // Loaded again and saved with the boxes untouched: the same secrets.
    EmpresaNaTela outra = naTela(m_matriz);
    outra.linha.SetAPELIDO(u"SEDE"_s);
    ASSERT_TRUE(gravar(outra).gravada);
    // A single decrypt must give back the typed text. Encrypting the stored value a second time on
    // the untouched save would make it return another encrypted text.
    EXPECT_EQ(SecretBox::decrypt(
                  db().scalar(u"SELECT SENHADOCERTIFICADO FROM T_EMP WHERE CDEMP = ?"_s, {m_matriz}).toString()),
              u"senha-do-pfx");
    EXPECT_EQ(SecretBox::decrypt(db().scalar(u"SELECT SENHAWEB FROM T_EMP WHERE CDEMP = ?"_s, {m_matriz}).toString()),
              u"web#1");
}

TEST_P(CompanySaveTest, PixAccountAndCstReductionFromTheCombos)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, ChavePIX) VALUES ('77', 'BANCO INTER', 'S', 'x@y.com')"_s);
    db().command(u"INSERT INTO T_CST (CODCST, DECST) VALUES ('020', 'REDUCAO DE BASE')"_s);
    EmpresaNaTela t = naTela(m_matriz);
    // Combo texts have the form code-description and only the part before the dash is stored: 77
    // as the account number and 020 as text, with its leading zero.
    t.contaPix = u"77-BANCO INTER"_s;
    t.cstReducao = u"020-REDUCAO DE BASE"_s;
    t.suframa = u"123"_s;
    t.suframaAtiva = true;
    ASSERT_TRUE(gravar(t).gravada);
    QSqlQuery q = db().exec(u"SELECT PortPix, CSTReducaoBC, cadastro_suframa, suframa_ativa, IMPREQENTLOJAS FROM T_EMP "
                            "WHERE CDEMP = ?"_s,
                            {m_matriz});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 77);
    EXPECT_EQ(q.value(1).toString(), u"020");
    EXPECT_EQ(q.value(2).toString(), u"123");
    EXPECT_EQ(q.value(3).toString(), u"S");
    // Nothing in this test sets this column, yet the save must leave it at N.
    EXPECT_EQ(q.value(4).toString(), u"N");
}

// The mask depends on how many digits were typed: 12345 becomes 123.45 and 11 digits take the full
// CPF form, 12 and 13 digits fit neither document and stay bare, and 14 take the CNPJ form. Text
// already masked comes out unchanged, so the function can be applied again after each keystroke.
TEST(CompanyRegister, CpfAndCnpjMaskWhileTyping)
{
    const struct
    {
        const char *digitado;
        const char *mostrado;
    } casos[] = {
        {"12", "12"},
        {"123", "123"},
        {"12345", "123.45"},
        {"12345678901", "123.456.789-01"},
        {"123456789012", "123456789012"},
        {"1234567890123", "1234567890123"},
        {"12345678000195", "12.345.678/0001-95"},
        {"12.345.678/0001-95", "12.345.678/0001-95"},
        {"123.456.789-01", "123.456.789-01"},
    };
    for (const auto &c : casos)
        EXPECT_EQ(CadastroDeEmpresas::MascaraCpfCnpj(QString::fromUtf8(c.digitado)), QString::fromUtf8(c.mostrado))
            << c.digitado;
}

TEST(CompanyRegister, RegimeTextsAndCrt)
{
    EXPECT_EQ(CadastroDeEmpresas::DescricaoRegimeEspecial(u"13"_s), u"Microempresário");
    EXPECT_EQ(CadastroDeEmpresas::DescricaoRegimeEspecial(u"01"_s), u"Microempresa Municipal");
    EXPECT_EQ(CadastroDeEmpresas::DescricaoRegimeEspecial(u"14"_s), u"Outros/Sem Vínculo");
    // Codes outside the list, here 15 and 00, give an empty text and not an error.
    EXPECT_EQ(CadastroDeEmpresas::DescricaoRegimeEspecial(u"15"_s), u"");
    EXPECT_EQ(CadastroDeEmpresas::DescricaoRegimeEspecial(u"00"_s), u"");
    EXPECT_EQ(CadastroDeEmpresas::DescricaoRegimeFiscal(u"LP"_s), u"Lucro Presumido");
    EXPECT_EQ(CadastroDeEmpresas::DescricaoRegimeFiscal(u"XX"_s), u"");
    // A blank stored value is derived from the fiscal regime, LP giving the normal one and SN the
    // simple one. A filled one wins over the regime and is trimmed, as the last case shows.
    EXPECT_EQ(CadastroDeEmpresas::CrtMostrado(QString(), u"LP"_s), u"crtRegimeNormal");
    EXPECT_EQ(CadastroDeEmpresas::CrtMostrado(u" "_s, u"SN"_s), u"crtSimplesNacional");
    EXPECT_EQ(CadastroDeEmpresas::CrtMostrado(u"crtSimplesExcessoReceita "_s, u"SN"_s), u"crtSimplesExcessoReceita");
}

TEST_P(CompanySaveTest, DeleteIsRefusedWhileTheCompanyHasMovements)
{
    const ResultadoDaGravacao filial = gravar(novaFilial(u"BELEM"_s, u"PA"_s));
    ASSERT_TRUE(filial.gravada);
    // One movement is enough to block the deletion. The stock and city cost rows the save made for
    // the branch do not count as movements, since the deletion goes through once this row is gone.
    db().command(u"INSERT INTO T_MOVEST (CDEMP, CDITEM) VALUES (?, 1)"_s, {filial.cdemp});
    CadastroDeEmpresas cadastro(db());
    try {
        cadastro.Excluir(filial.cdemp);
        FAIL() << "deleted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Existem movimentos para esta empresa!!!");
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EMP WHERE CDEMP = ?"_s, {filial.cdemp}), 1);
    db().command(u"DELETE FROM T_MOVEST"_s);
    cadastro.Excluir(filial.cdemp);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_EMP WHERE CDEMP = ?"_s, {filial.cdemp}), 0);
}

TEST_P(CompanySaveTest, CommissionScaleIsReplacedWholeOrNotAtAll)
{
    CadastroDeEmpresas cadastro(db());
    // Both parsed values are dereferenced unchecked, so the texts given must be valid numbers,
    // with a comma for decimals.
    const auto c = [](const char *m, const char *p) {
        return ComissaoPorMarkup{*Currency::parse(QString::fromUtf8(m)), *Currency::parse(QString::fromUtf8(p))};
    };
    ASSERT_TRUE(cadastro.SalvarComissoes(m_matriz, {c("30", "2"), c("50", "3,5")}));
    EXPECT_EQ(cadastro.Comissoes(m_matriz).size(), 2);
    // Company 0 stands for no saved company: the call returns false and the two rows stored above
    // stay as they are.
    EXPECT_FALSE(cadastro.SalvarComissoes(0, {c("10", "1")}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_COMISSAOPORMAKUP"_s), 2);
    // A row the database refuses leaves the old scale in place.
    recusar(u"T_COMISSAOPORMAKUP"_s, u"NEW.MAKUP > 1000"_s);
    // The first new row is accepted and the second, with 5000, is refused. The old rows and the
    // accepted one must therefore change in one transaction, or the scale would be left half
    // replaced.
    EXPECT_THROW(cadastro.SalvarComissoes(m_matriz, {c("60", "4"), c("5000", "1")}), Error);
    const QList<ComissaoPorMarkup> ficou = cadastro.Comissoes(m_matriz);
    ASSERT_EQ(ficou.size(), 2);
    // The refused scale also had two rows, so the size alone proves little; the old commission of
    // 3,5 in second place shows which scale is stored.
    EXPECT_EQ(ficou.at(1).comissao, *Currency::parse(u"3,5"_s));
}

VX_DB_TEST_SUITE(CompanySaveTest);
