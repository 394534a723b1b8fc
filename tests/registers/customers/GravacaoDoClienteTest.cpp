/*
 * Checks the saving of a customer card: the order of refusals, the rows written, the discount
 * passed on to open titles, and what stays unchanged when a save fails. Tests start from a valid
 * company or person card, change a few fields and pass it to Salvar together with a validation
 * flag, both by reference. Salvar changes both: a successful save puts the card in Consulta, and
 * the flag can come back with the configuration's value, so a second save depends on the first.
 * Results are read from the card and, with SQL, from the tables. The rounding of the discount is
 * tested on its own, without a database.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/orm/SimpleDAO.h"
#include "registers/customers/CadastroDeCliente.h"
#include "registers/customers/GravacaoDoCliente.h"
#include "tests/registers/MatrizEFilialFixture.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using registers::EstadoDaFicha;
using registers::FichaDoCliente;

// Seeds two customers and supplies the cards that are tested against them. Both cards share
// documents with a seeded row, so small changes to a field or a company decide between a new
// customer and a duplicate.
class GravacaoDoClienteTest : public MatrizEFilialTest
{
protected:
    void semear() override
    {
        // The base rows come first. T_CLI then starts every test with two customers, which is why
        // a refused save is expected to leave a count of 2.
        MatrizEFilialTest::semear();
        // Customers already there: a company with the card's documents in
        // company 2, and an exempt person.
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, CNPJ_CPFCLI, INSC_RGCLI, ATIVOCLI) VALUES "
                     "(5, 2, 'J', 'COMERCIO ANTIGO', '11222333000181', '110042490114', 'S'), "
                     "(6, 1, 'F', 'JOSE DA SILVA', '52998224725', 'ISENTO', 'S')"_s);
    }

    // A company card that passes every check.
    static FichaDoCliente empresa()
    {
        FichaDoCliente f;
        // A reference into the card, so the fields set through it land in f.cliente itself.
        TT_CLI &c = f.cliente;
        struct Campo
        {
            const char *nome;
            const char *valor;
        };
        // The billing address is complete apart from a number of its own, and there is no delivery
        // address. The test of stored addresses depends on both facts.
        for (const Campo &k : {Campo{"TIPOCLI", "J"}, Campo{"DECLI", "COMERCIO SILVA LTDA"}, Campo{"FANTCLI", "SILVA"},
                               Campo{"ENDCLI", "RUA DAS FLORES"}, Campo{"NUMCLI", "10"}, Campo{"BAICLI", "CENTRO"},
                               Campo{"CIDCLI", "MANAUS"}, Campo{"ESTCLI", "AM"}, Campo{"CEPCLI", "69005000"},
                               Campo{"FONECLI", "3234-5678"}, Campo{"INSC_RGCLI", "110042490114"},
                               Campo{"UFEMISRG_IE", "SP"}, Campo{"ATIVOCLI", "S"}, Campo{"ENDCOB", "CAIXA POSTAL 9"},
                               Campo{"BAICOB", "CENTRO"}, Campo{"CEPCOB", "69005001"}, Campo{"CIDCOB", "MANAUS"},
                               Campo{"ESTCOB", "AM"}})
            c.setField(QString::fromLatin1(k.nome), QString::fromLatin1(k.valor));
        // The document is kept outside the row as it was typed, mask included; the row receives
        // digits only when the card is saved.
        f.documento = u"11.222.333/0001-81"_s;
        f.percentualDesconto = u"0,00"_s;
        // An untouched date mask, which a save treats as no date.
        f.nascimento = u"  /  /    "_s;
        // Customer 5 is in company 2 with the same CNPJ and registration. Saved unchanged with
        // valcadcli off, this card is refused as a duplicate of it, so a test that wants it stored
        // picks another company.
        f.empresaCadastro = 2;
        return f;
    }
    // Starts from the company card and so inherits its address, issuing state and company 2. CPF
    // and registration equal those of customer 6; only the name keeps this person from being taken
    // for him.
    static FichaDoCliente pessoa()
    {
        FichaDoCliente f = empresa();
        f.cliente.setField(u"TIPOCLI", u"F"_s);
        f.cliente.setField(u"DECLI", u"MARIA SOUZA"_s);
        f.cliente.setField(u"INSC_RGCLI", u"ISENTO"_s);
        f.documento = u"529.982.247-25"_s;
        return f;
    }

    // Validation is on and replication off unless a test says otherwise. The logged company is 2,
    // so a customer stored in company 1 did not simply take it from the login.
    registers::AmbienteDaGravacao ambiente(bool valcadcli = true, bool replica = false)
    {
        registers::AmbienteDaGravacao a;
        a.usuario = u"CAIXA1"_s;
        a.hostname = u"PDV01"_s;
        a.ip = u"10.0.0.5"_s;
        a.empresaLogada = 2;
        a.replica = replica;
        a.valcadcli = valcadcli;
        a.agora = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
        return a;
    }
    // The deletion mark of the stored row, which the entity does not read.
    int apagado(int cdcli)
    {
        // Gives 1 for a deleted customer and 0 otherwise. A row whose mark is null also gives 0,
        // since an SQL comparison with null never matches.
        return db().scalar(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = ? AND isdeleted = ?"_s, {cdcli, true}).toInt();
    }
    // The table name goes into the SQL text because a bound parameter can stand only for a value;
    // callers pass fixed names.
    int linhas(const char *tabela) { return db().scalar(u"SELECT COUNT(*) FROM %1"_s.arg(QLatin1String(tabela))).toInt(); }
};

// One refusal: the settings, the change to a valid card, and the message and field expected in
// return.
struct CasoDeRecusa
{
    const char *regra;
    bool validar;   // the form's flag before the save
    bool valcadcli; // the configuration
    std::function<void(FichaDoCliente &)> mudar;
    // Picks the card to start from: the person when true, the company when false.
    bool pessoa;
    const char *mensagem;
    const char *campo;
};

TEST_P(GravacaoDoClienteTest, RefusalsInOrderWriteNothing)
{
    // Returns a change to apply later. The pointers are captured by value and point to string
    // literals, so they stay valid after this call has ended.
    auto campo = [](const char *nome, const char *valor) {
        return [=](FichaDoCliente &f) { f.cliente.setField(QString::fromLatin1(nome), QString::fromLatin1(valor)); };
    };
    auto documento = [](const char *valor) { return [=](FichaDoCliente &f) { f.documento = QString::fromLatin1(valor); }; };
    // Each entry breaks a card that would pass up to that point, and the entries with two faults
    // fix the order: a missing name is reported before a missing document. With validar off, an
    // empty CNPJ goes unreported and the empty registration is refused instead. Messages are
    // compared exactly, including a leading carriage return and the extra space in the CPF message
    // for companies. A company gets a message of its own for each missing address field, while the
    // blank phone and trade name, tried on a person, give the general one.
    const std::vector<CasoDeRecusa> casos = {
        {"person type missing", true, true, campo("TIPOCLI", " "), false,
         "Informe se o Cliente é pessoa F-Física/J-Jurídica", "TIPOCLI"},
        {"name missing, even before the document", true, true,
         [&](FichaDoCliente &f) { campo("DECLI", "  ")(f); f.documento.clear(); }, false, "Informe o Nome do Cliente",
         "DECLI"},
        {"company without CNPJ", true, true, documento(""), false, "Informe o CNPJ", "CNPJ_CPFCLI"},
        {"company with a CNPJ of zeros", true, true, documento("00000000000000"), false, "Informe o CNPJ", "CNPJ_CPFCLI"},
        {"company with a wrong CNPJ", true, true, documento("11222333000182"), false, "\rCNPJ inválido", "CNPJ_CPFCLI"},
        {"company with a wrong CPF-sized document", true, true, documento("52998224726"), false, "\r CPF inválido",
         "CNPJ_CPFCLI"},
        {"person without CPF", true, true, documento(""), true, "Informe o CPF", "CNPJ_CPFCLI"},
        {"person with a wrong CPF", true, true, documento("123"), true, "\rCPF inválido", "CNPJ_CPFCLI"},
        {"first save skips the documents, the address is checked", false, true,
         [&](FichaDoCliente &f) { documento("")(f); campo("INSC_RGCLI", "")(f); }, false,
         "Informe a Inscrição Estadual", "INSC_RGCLI"},
        {"company without issuing state", true, true, campo("UFEMISRG_IE", ""), false, "Informe a Unidade da Federação",
         "UFEMISRG_IE"},
        {"company without district", true, true, campo("BAICLI", " "), false, "Informe o Bairro", "BAICLI"},
        {"company without street", true, true, campo("ENDCLI", ""), false, "Informe o Endereço do Cliente!", "ENDCLI"},
        {"company without number", true, true, campo("NUMCLI", ""), false, "Informe o N* do Cliente!", "NUMCLI"},
        {"company without postal code", true, true, campo("CEPCLI", ""), false, "Informe o CEP do Cliente!", "CEPCLI"},
        {"postal code of 7 digits, company", true, true, campo("CEPCLI", "6900500"), false, "CEP informado é inválido!",
         "CEPCLI"},
        {"postal code of 7 digits, person", true, true, campo("CEPCLI", "6900500"), true, "CEP informado é inválido!",
         "CEPCLI"},
        {"wrong state registration when the configuration validates", true, true, campo("INSC_RGCLI", "110042490115"),
         false, "\rInscrição Estadual inválida", "INSC_RGCLI"},
        {"same documents in the chosen company", true, false, [](FichaDoCliente &) {}, false,
         "Cliente já cadastrado com o Código/Nome 5 - COMERCIO ANTIGO", "CNPJ_CPFCLI"},
        {"the guard names an identical exempt person", true, true,
         [&](FichaDoCliente &f) { campo("DECLI", "JOSE DA SILVA")(f); }, true,
         "Cliente já cadastrado com o Código/Nome 6 - JOSE DA SILVA", "CNPJ_CPFCLI"},
        {"blank trade name, not named by the message", true, true, campo("FANTCLI", " "), true,
         "Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, DDD E TELEFONE são obrigatórios", "FANTCLI"},
        {"blank phone", true, true, campo("FONECLI", ""), true,
         "Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, DDD E TELEFONE são obrigatórios", "FONECLI"},
        {"a discount that is no number", true, true, [](FichaDoCliente &f) { f.percentualDesconto = u"cinco"_s; }, true,
         "'cinco' não é um número válido.", "PERCENTUALDESCONTONOBOLETO"},
    };
    for (const CasoDeRecusa &c : casos) {
        SCOPED_TRACE(c.regra);
        FichaDoCliente f = c.pessoa ? pessoa() : empresa();
        c.mudar(f);
        // Salvar takes the flag by reference and may change it, so each case works on its own
        // copy.
        bool validar = c.validar;
        registers::GravacaoDoCliente g(db(), ambiente(c.valcadcli));
        try {
            g.Salvar(f, validar);
            ADD_FAILURE() << "saved";
        } catch (const registers::RecusaDoCliente &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(e.campo(), QString::fromLatin1(c.campo));
        }
        // All three tables are checked because a successful save also writes addresses and the
        // postal code; a refusal must come before any of these or undo them.
        EXPECT_EQ(linhas("T_CLI"), 2);
        EXPECT_EQ(linhas("T_ENDCLI"), 0);
        EXPECT_EQ(linhas("T_CEP"), 0);
    }
}

TEST_P(GravacaoDoClienteTest, NewCustomerWithItsAddresses)
{
    FichaDoCliente f = empresa();
    // Customer 5 has these documents in company 2; choosing company 1 keeps the card from being
    // refused as his duplicate.
    f.empresaCadastro = 1;
    f.temDesconto = true;
    // Typed with a decimal comma. Currency counts in ten-thousandths, so 2,5 is expected below as
    // raw 25000.
    f.percentualDesconto = u"2,5"_s;
    // Read day first: 4 May 1990, not 5 April.
    f.nascimento = u"04/05/1990"_s;
    // Off on entry; the save must turn it on, because the environment has valcadcli on.
    bool validar = false;
    registers::GravacaoDoCliente g(db(), ambiente(true, false));
    ASSERT_TRUE(g.Salvar(f, validar));
    EXPECT_TRUE(validar) << "taken from the configuration";
    EXPECT_EQ(f.estado, EstadoDaFicha::Consulta);
    // The card is new, so its code is known only after the insert; the queries below use it to
    // find the stored row.
    const int codigo = f.cliente.field(u"CDCLI").toInt();
    EXPECT_EQ(db().scalar(u"SELECT decli FROM t_cli WHERE cdcli = ?"_s, {codigo}).toString(), u"COMERCIO SILVA LTDA"_s)
        << "the code read back from the insert";
    // Company 2 is logged in, yet the row goes to company 1 because replication is off.
    EXPECT_EQ(f.cliente.field(u"CDEMP").toInt(), 1) << "without replication the head office";
    EXPECT_EQ(f.cliente.field(u"CNPJ_CPFCLI").toString(), u"11222333000181"_s) << "digits only";
    EXPECT_EQ(f.cliente.field(u"RECEBEDESCONTONOBOLETO").toString(), u"S"_s);
    EXPECT_EQ(f.cliente.field(u"PERCENTUALDESCONTONOBOLETO").value<Currency>(), Currency::fromRaw(25000));
    EXPECT_EQ(f.cliente.field(u"HOSTNAME").toString(), u"PDV01"_s);
    EXPECT_EQ(f.cliente.field(u"USUCADCLI").toString(), u"CAIXA1"_s);
    EXPECT_EQ(f.cliente.field(u"NASCTOCLI").toDateTime().date(), QDate(1990, 5, 4));
    EXPECT_EQ(f.cliente.field(u"DATACADCLI").toDateTime().date(), QDate(2026, 3, 2));
    EXPECT_EQ(apagado(codigo), 0);
    EXPECT_EQ(db().scalar(u"SELECT uf FROM t_cep WHERE cep = '69005000'"_s).toString(), u"AM"_s);
    // Ordered by type so that the billing row, COB, comes before the main one, COM, in the
    // comparison.
    QSqlQuery q = db().exec(u"SELECT TIPO_ENDERECO, LOGRADOURO, NUMERO, CEP FROM T_ENDCLI WHERE CDCLI = ? AND ENDCLI = 1 "
                            "ORDER BY TIPO_ENDERECO"_s,
                            {codigo});
    QStringList enderecos;
    while (q.next())
        enderecos << QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(),
                                 q.value(3).toString()}
                         .join(u'|');
    // Ends the SELECT before the second save writes to the tables it was reading.
    q.finish();
    // The card has no separate billing number; the billing row shows the customer's own 10.
    EXPECT_EQ(enderecos, (QStringList{u"COB|CAIXA POSTAL 9|10|69005001"_s, u"COM|RUA DAS FLORES|10|69005000"_s}))
        << "no delivery street, no delivery row";

    // Saved again after a change: the rows are updated, never doubled, and
    // the postal code already kept is not added twice.
    f.estado = EstadoDaFicha::Edicao;
    f.documento = u"11222333000181"_s;
    // Equal to the percent typed on the next line, so this save carries no change of discount.
    f.percentualCarregado = Currency::fromRaw(25000);
    f.percentualDesconto = u"2,5"_s;
    f.cliente.setField(u"ENDCLI", u"AVENIDA BRASIL"_s);
    f.cliente.setField(u"ATIVOCLI", u"N"_s);
    f.nascimento.clear();
    ASSERT_TRUE(g.Salvar(f, validar));
    // Still one billing and one main row after the update.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ENDCLI WHERE CDCLI = ?"_s, {codigo}).toInt(), 2);
    EXPECT_EQ(db().scalar(u"SELECT LOGRADOURO FROM T_ENDCLI WHERE CDCLI = ? AND TIPO_ENDERECO = 'COM'"_s, {codigo})
                  .toString(),
              u"AVENIDA BRASIL"_s);
    EXPECT_EQ(linhas("T_CEP"), 1);
    EXPECT_EQ(f.cliente.field(u"NASCTOCLI").toDateTime().date(), QDate(1990, 5, 4)) << "an empty date keeps the stored";
    // Setting ATIVOCLI to N must leave the deletion mark alone; were it set, the customer would
    // count as deleted and not merely inactive.
    EXPECT_EQ(apagado(codigo), 0) << "an inactive customer is not deleted";
    EXPECT_EQ(db().scalar(u"SELECT ativocli FROM t_cli WHERE cdcli = ?"_s, {codigo}).toString(), u"N"_s);
    EXPECT_TRUE(registers::CadastroDeCliente(db()).Carregar(codigo)) << "the register opens him again";
    EXPECT_EQ(f.cliente.field(u"ATIVOCLI").toString(), u"N"_s);

    // Right after a save nothing is being edited: nothing is written.
    f.cliente.setField(u"ENDCLI", u"OUTRA RUA"_s);
    // The second save returned the card to Consulta, so this one returns false without an
    // exception and the new street stays in the card only.
    EXPECT_FALSE(g.Salvar(f, validar));
    EXPECT_EQ(db().scalar(u"SELECT endcli FROM t_cli WHERE cdcli = ?"_s, {codigo}).toString(), u"AVENIDA BRASIL"_s);
}

TEST_P(GravacaoDoClienteTest, ReplicatedShopsKeepTheLoggedCompany)
{
    FichaDoCliente f = pessoa();
    bool validar = false;
    // Replication is what differs from the previous test: company 2 is logged in both times, but
    // there the row went to company 1.
    registers::GravacaoDoCliente(db(), ambiente(false, true)).Salvar(f, validar);
    EXPECT_EQ(f.cliente.field(u"CDEMP").toInt(), 2);
}

// The guard of an identical customer reads name and registration regardless
// of case: a person another screen stored as "Maria Souza", "Isento", is the
// one the form types in capitals, and no second row is inserted.
TEST_P(GravacaoDoClienteTest, TheGuardFindsTheSameCustomerStoredInOtherCase)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, CNPJ_CPFCLI, INSC_RGCLI, ATIVOCLI) VALUES "
                 "(8, 1, 'F', 'Maria Souza', '11144477735', 'Isento', 'S')"_s);
    FichaDoCliente f = pessoa();
    // The mask is removed before comparing; the stored row has 11144477735.
    f.documento = u"111.444.777-35"_s;
    bool validar = true;
    registers::GravacaoDoCliente g(db(), ambiente());
    try {
        g.Salvar(f, validar);
        ADD_FAILURE() << "saved";
    } catch (const registers::RecusaDoCliente &e) {
        // The message quotes the name as it is stored, not in the capitals typed on the card.
        EXPECT_EQ(e.message(), u"Cliente já cadastrado com o Código/Nome 8 - Maria Souza"_s);
        EXPECT_EQ(e.campo(), u"CNPJ_CPFCLI"_s);
    }
    // The two seeded customers and the one inserted above.
    EXPECT_EQ(linhas("T_CLI"), 3);
    EXPECT_EQ(linhas("T_ENDCLI"), 0);

    // Another person with the same document is still a new customer.
    FichaDoCliente outra = pessoa();
    // Document and registration match customer 8 and only the name is longer, so all three must
    // agree before the guard refuses a card.
    outra.documento = u"111.444.777-35"_s;
    outra.cliente.setField(u"DECLI", u"MARIA SOUZA LIMA"_s);
    ASSERT_TRUE(registers::GravacaoDoCliente(db(), ambiente()).Salvar(outra, validar));
    EXPECT_EQ(linhas("T_CLI"), 4);
}

TEST_P(GravacaoDoClienteTest, DiscountChangeReachesOpenTitlesOnly)
{
    // Every field a save demands is filled in, so the card read from this row passes the checks.
    // The CPF is also that of customer 6, but the name differs.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FANTCLI, ENDCLI, NUMCLI, BAICLI, CIDCLI, ESTCLI, "
                 "CEPCLI, FONECLI, CNPJ_CPFCLI, INSC_RGCLI, UFEMISRG_IE, ATIVOCLI) VALUES (9, 1, 'F', 'ANA', 'ANA', "
                 "'RUA B', '5', 'CENTRO', 'MANAUS', 'AM', '69005000', '3232', '52998224725', 'ISENTO', 'AM', 'S')"_s);
    // Two open titles of the customer's company, one with status Q that already has a discount of
    // 1, and one open title under company 2. Only the first two may change.
    db().command(u"INSERT INTO T_REC (CODCLI, EMPCLI, VALTIT, STATIT, DESCONTONOBOLETO) VALUES (9, 1, 100, 'A', 0), "
                 "(9, 1, 250, 'A', 0), (9, 1, 80, 'Q', 1), (9, 2, 60, 'A', 0)"_s);
    // Reads the row anew on each call and types 5,00 as the percent. The loaded percent is left as
    // constructed, so the first save sees a change.
    auto ficha = [&] {
        FichaDoCliente f;
        f.cliente = *orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(db())).Find(9);
        f.estado = EstadoDaFicha::Edicao;
        f.documento = u"52998224725"_s;
        f.percentualDesconto = u"5,00"_s;
        return f;
    };
    // Lists the discounts by autocod, which the expected lists take to be the order of the INSERT
    // above.
    auto descontos = [&] {
        QStringList d;
        QSqlQuery q = db().exec(u"SELECT descontonoboleto FROM t_rec ORDER BY autocod"_s);
        while (q.next())
            d << Currency::fromVariant(q.value(0)).toString();
        q.finish();
        return d;
    };
    FichaDoCliente f = ficha();
    bool validar = true;
    registers::GravacaoDoCliente g(db(), ambiente());
    ASSERT_TRUE(g.Salvar(f, validar));
    // 5 % of 100 is 5,00 and of 250 is 12,50. The title with status Q keeps its 1,00 and the one
    // of company 2 its 0,00.
    EXPECT_EQ(descontos(), (QStringList{u"5,00"_s, u"12,50"_s, u"1,00"_s, u"0,00"_s}));

    // A value no calculation would give: 5 % of this title of 100 is 5,00, so a rewrite of the
    // discounts would show.
    db().command(u"UPDATE t_rec SET descontonoboleto = 3 WHERE autocod = (SELECT MIN(autocod) FROM t_rec)"_s);
    FichaDoCliente igual = ficha();
    // Loaded and typed percents are now equal, which is how a save knows that the titles need no
    // update.
    igual.percentualCarregado = Currency::fromInt(5);
    ASSERT_TRUE(g.Salvar(igual, validar));
    EXPECT_EQ(descontos().first(), u"3,00"_s) << "the same percent leaves the titles alone";
}

TEST_P(GravacaoDoClienteTest, AFailureAfterTheCustomerRowLeavesNothing)
{
    // Makes the insert of an address fail inside the database. SQLite can raise the error in the
    // trigger body; the other branch needs a function, created before the trigger that calls it.
    if (dialect().isSQLite()) {
        db().command(u"CREATE TRIGGER vx_falha_endcli BEFORE INSERT ON T_ENDCLI BEGIN SELECT RAISE(ABORT, 'falha'); END"_s);
    } else {
        db().command(u"CREATE FUNCTION vx_falha_endcli() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                     "'falha'; END $$"_s);
        db().command(u"CREATE TRIGGER vx_falha_endcli BEFORE INSERT ON T_ENDCLI FOR EACH ROW EXECUTE FUNCTION "
                     "vx_falha_endcli()"_s);
    }
    FichaDoCliente f = pessoa();
    bool validar = false;
    registers::GravacaoDoCliente g(db(), ambiente());
    // The address is written after the customer, so the failure arrives when a customer row has
    // already been inserted.
    EXPECT_THROW(g.Salvar(f, validar), DbError);
    // Back at the two seeded rows: the customer row and the postal code are undone together with
    // the address.
    EXPECT_EQ(linhas("T_CLI"), 2);
    EXPECT_EQ(linhas("T_CEP"), 0);
    EXPECT_EQ(f.estado, EstadoDaFicha::Insercao) << "the card stays as typed for another try";
}

// A card opened empty skips the document checks on its first save; a save
// that got past the postal code and still failed (here the phone) leaves the
// flag as the configuration says, so the next save checks the documents
// when it asks for that, and not otherwise.
TEST_P(GravacaoDoClienteTest, ASecondSaveChecksTheDocumentsAsTheConfigurationSays)
{
    // The round with true has to run first. It expects two customers at its end, while the round
    // with false saves a third into the same database.
    for (const bool valcadcli : {true, false}) {
        SCOPED_TRACE(valcadcli ? "VALCADCLI S" : "VALCADCLI N");
        FichaDoCliente f = pessoa();
        // A CPF whose check digits are wrong, so each save shows whether the document was checked.
        f.documento = u"123.456.789-00"_s;
        // The phone is checked late, after the flag has been set from the configuration; an
        // earlier refusal would not show that change.
        f.cliente.setField(u"FONECLI", u""_s);
        bool validar = false;
        registers::GravacaoDoCliente g(db(), ambiente(valcadcli));
        try {
            g.Salvar(f, validar);
            ADD_FAILURE() << "saved without a phone";
        } catch (const registers::RecusaDoCliente &e) {
            EXPECT_EQ(e.message(),
                      u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, DDD E TELEFONE são obrigatórios"_s)
                << "the wrong CPF was not checked on the first save";
        }
        // It was false on entry in both rounds; the failed save has already replaced it with the
        // configuration's value.
        EXPECT_EQ(validar, valcadcli);
        // With the phone corrected, the wrong CPF is the only fault left, so the outcome of the
        // next save depends on the flag alone.
        f.cliente.setField(u"FONECLI", u"3234-5678"_s);
        if (valcadcli) {
            try {
                g.Salvar(f, validar);
                ADD_FAILURE() << "saved with a wrong CPF";
            } catch (const registers::RecusaDoCliente &e) {
                EXPECT_EQ(e.message(), u"\rCPF inválido"_s);
                EXPECT_EQ(e.campo(), u"CNPJ_CPFCLI"_s);
            }
            EXPECT_EQ(linhas("T_CLI"), 2);
        } else {
            ASSERT_TRUE(g.Salvar(f, validar));
            // With the check off even a wrong CPF is stored, still reduced to its digits.
            EXPECT_EQ(db().scalar(u"SELECT cnpj_cpfcli FROM t_cli WHERE cdcli = ?"_s, {f.cliente.field(u"CDCLI")})
                          .toString(),
                      u"12345678900"_s);
        }
    }
}

// An update writes neither the company nor the computer the customer was
// registered from; it stamps the user, and a birth date left empty keeps
// the one stored, where a new customer's stays empty.
TEST_P(GravacaoDoClienteTest, AnUpdateKeepsTheCompanyAndTheComputerOfTheRegistration)
{
    // The seeded row lacks the fields a save demands, so they are filled in here. Computer,
    // address and user differ from those in the environment, so each stored value shows whether
    // the update replaced it.
    db().command(u"UPDATE T_CLI SET HOSTNAME = 'BALCAO9', IP = '192.168.7.9', USUCADCLI = 'ANTIGO', FANTCLI = 'ZE', "
                 "ENDCLI = 'RUA A', NUMCLI = '1', BAICLI = 'CENTRO', CIDCLI = 'MANAUS', ESTCLI = 'AM', "
                 "CEPCLI = '69005000', FONECLI = '3232', UFEMISRG_IE = 'AM', NASCTOCLI = ? WHERE CDCLI = 6"_s,
                 {QDateTime(QDate(1980, 1, 2), QTime())});
    FichaDoCliente f;
    f.cliente = *orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(db())).Find(6);
    // A loaded row alone does not make the save an update; the state of the card does.
    f.estado = EstadoDaFicha::Edicao;
    f.documento = u"52998224725"_s;
    f.percentualDesconto = u"0,00"_s;
    f.nascimento = u"  /  /    "_s;
    f.cliente.setField(u"DECLI", u"JOSE DA SILVA FILHO"_s);
    bool validar = true;
    // Replication is on and company 2 logged in, the setting in which a new customer is stored in
    // company 2. The update must still leave company 1.
    ASSERT_TRUE(registers::GravacaoDoCliente(db(), ambiente(true, true)).Salvar(f, validar));
    QSqlQuery q = db().exec(u"SELECT decli, cdemp, hostname, ip, usucadcli, nasctocli FROM t_cli WHERE cdcli = 6"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"JOSE DA SILVA FILHO"_s);
    EXPECT_EQ(q.value(1).toInt(), 1) << "the logged company is 2: an update keeps the stored one";
    EXPECT_EQ(q.value(2).toString(), u"BALCAO9"_s);
    EXPECT_EQ(q.value(3).toString(), u"192.168.7.9"_s);
    EXPECT_EQ(q.value(4).toString(), u"CAIXA1"_s);
    EXPECT_EQ(q.value(5).toDateTime().date(), QDate(1980, 1, 2));
    // Closes the result before the next save writes to the same table.
    q.finish();

    // The contrast to the update: a new customer has no stored date to keep, so the blank one
    // becomes null, and the network address is taken from the environment.
    FichaDoCliente nova = pessoa();
    ASSERT_TRUE(registers::GravacaoDoCliente(db(), ambiente()).Salvar(nova, validar));
    EXPECT_TRUE(db().scalar(u"SELECT nasctocli FROM t_cli WHERE cdcli = ?"_s, {nova.cliente.field(u"CDCLI")}).isNull());
    EXPECT_EQ(db().scalar(u"SELECT ip FROM t_cli WHERE cdcli = ?"_s, {nova.cliente.field(u"CDCLI")}).toString(),
              u"10.0.0.5"_s);
}

// A customer deleted on another terminal while his card was open is not
// brought back by saving the card: the save is refused with its reason and
// the deletion stays.
TEST_P(GravacaoDoClienteTest, ACustomerDeletedElsewhereIsNotBroughtBackBySaving)
{
    // Fills in what a save demands, so that no check of the card can refuse it before the missing
    // customer is noticed.
    db().command(u"UPDATE T_CLI SET FANTCLI = 'ZE', ENDCLI = 'RUA A', NUMCLI = '1', BAICLI = 'CENTRO', "
                 "CIDCLI = 'MANAUS', ESTCLI = 'AM', CEPCLI = '69005000', FONECLI = '3232', UFEMISRG_IE = 'AM' "
                 "WHERE CDCLI = 6"_s);
    FichaDoCliente f;
    // The card has to be read before the row is marked as deleted below; that order is what stands
    // for the other terminal.
    f.cliente = *orm::TSimpleDAO<TT_CLI>(orm::TSimpleQuery::New(db())).Find(6);
    f.estado = EstadoDaFicha::Edicao;
    f.documento = u"52998224725"_s;
    f.percentualDesconto = u"0,00"_s;
    f.cliente.setField(u"DECLI", u"JOSE DA SILVA FILHO"_s);
    // The mark and the inactive flag are both set, and both must survive the attempt to save a
    // card that still holds the old values.
    db().command(u"UPDATE T_CLI SET ISDELETED = ?, ATIVOCLI = 'N' WHERE CDCLI = 6"_s, {true});
    bool validar = true;
    try {
        registers::GravacaoDoCliente(db(), ambiente()).Salvar(f, validar);
        ADD_FAILURE() << "saved";
    } catch (const registers::RecusaDoCliente &e) {
        // Handlers are tried in order, so a refusal of the card is caught here first and fails the
        // test; the error expected is one that is not a RecusaDoCliente.
        ADD_FAILURE() << e.message().toStdString();
    } catch (const Error &e) {
        EXPECT_EQ(e.message(),
                  u"O cliente 6 não foi encontrado para a alteração; pode ter sido excluído em outro terminal."_s);
    }
    EXPECT_EQ(apagado(6), 1);
    // The name typed on the card did not reach the row.
    EXPECT_EQ(db().scalar(u"SELECT decli FROM t_cli WHERE cdcli = 6"_s).toString(), u"JOSE DA SILVA"_s);
    EXPECT_EQ(db().scalar(u"SELECT ativocli FROM t_cli WHERE cdcli = 6"_s).toString(), u"N"_s);
    EXPECT_EQ(linhas("T_ENDCLI"), 0);
    EXPECT_EQ(f.estado, EstadoDaFicha::Edicao) << "the card stays as typed";
}

// The percent and the value are both in ten-thousandths, so the result in the same unit is raw
// percent times raw value divided by 1,000,000. For 5 % of 250 that is 50000 × 2500000 / 1000000 =
// 125000, or 12,50.
TEST(DescontoNoBoleto, PercentOfTheTitleValue)
{
    using G = registers::GravacaoDoCliente;
    EXPECT_EQ(G::DescontoNoBoleto(Currency::fromInt(5), Currency::fromInt(100)), Currency::fromInt(5));
    EXPECT_EQ(G::DescontoNoBoleto(Currency::fromInt(5), Currency::fromInt(250)), Currency::fromRaw(125000));
    // 3,3333 % of 10,01 is 0,33366333: one rounding, up.
    EXPECT_EQ(G::DescontoNoBoleto(Currency::fromRaw(33333), Currency::fromRaw(100100)), Currency::fromRaw(3337));
    // 0,5 % of 0,01 is 0,00005: half away from zero.
    EXPECT_EQ(G::DescontoNoBoleto(Currency::fromRaw(5000), Currency::fromRaw(100)), Currency::fromRaw(1));
    // No percent gives a discount of zero.
    EXPECT_EQ(G::DescontoNoBoleto(Currency(), Currency::fromInt(100)), Currency());
}

VX_DB_TEST_SUITE(GravacaoDoClienteTest);

} // namespace
} // namespace vx::test
