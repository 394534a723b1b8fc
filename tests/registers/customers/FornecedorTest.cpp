/*
 * Checks how suppliers are masked while typed, saved, copied to the customer table, reloaded and
 * deleted, mostly against a real database. The fixture seeds supplier 5, and its helpers build a
 * card and an environment that a test varies in one or two points. A card goes by reference to
 * Salvar along with a callback that answers whether to make a customer copy, and the test then
 * reads the result back with plain SQL. The card keeps city, state and district twice, in the row
 * and in the boxes, with different values, so a stored value shows which of the two it came from.
 */
#include "core/db/Session.h"
#include "core/dm/Referencias.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Error.h"
#include "registers/customers/CadastroDeFornecedor.h"
#include "tests/registers/MatrizEFilialFixture.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using registers::FichaDoFornecedor;

// The mask is fed its own output, so separators count towards the length that picks the pattern.
// After eleven digits the text "529.982.24725" has 13 characters; the twelfth digit makes 14, and
// the digits are regrouped as a CNPJ, "52.998.224/7251".
TEST(MascaraDoDocumento, TypedDigitByDigit)
{
    // Each key adds a digit to what the edit shows, which is then masked again.
    QString texto;
    // One entry per key pressed, so index n holds the text after n + 1 digits: at(3) is the result
    // of typing 5, 2, 9, 9.
    QStringList vistos;
    for (QChar d : u"52998224725123"_s) {
        texto = registers::MascaraDoDocumento(texto + d);
        vistos << texto;
    }
    EXPECT_EQ(vistos.at(1), u"52"_s);
    EXPECT_EQ(vistos.at(2), u"529"_s);
    EXPECT_EQ(vistos.at(3), u"529.9"_s) << "no separator after the last digit";
    EXPECT_EQ(vistos.at(8), u"529.982.247"_s);
    EXPECT_EQ(vistos.at(9), u"529.982.2472"_s) << "12 characters are left alone";
    EXPECT_EQ(vistos.at(10), u"529.982.24725"_s) << "a CPF typed so carries no dash";
    EXPECT_EQ(vistos.at(11), u"52.998.224/7251"_s) << "the fourteenth character: the CNPJ pattern";
    EXPECT_EQ(registers::MascaraDoCep(u"69005000"_s), u"69.005-000"_s);
    // An incomplete postal code comes back without separators.
    EXPECT_EQ(registers::MascaraDoCep(u"69"_s), u"69"_s);
}

class FornecedorTest : public MatrizEFilialTest
{
protected:
    void semear() override
    {
        // The base rows go in first; supplier 5 then adds the one document and registration pair
        // that later cards can collide with. Tests that count T_FOR rely on it being the only
        // supplier at the start.
        MatrizEFilialTest::semear();
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ATIVOFOR) VALUES "
                     "(5, 1, 'DISTRIBUIDORA ANTIGA', '11222333000181', '110042490114', 'S')"_s);
    }
    // The three switches are the registration check, the customer copy and replication, all off by
    // default. The logged company is 2 so that a row landing in company 1 can be told from one
    // that merely followed the login.
    registers::AmbienteDoFornecedor ambiente(bool valcadcli = false, bool integrar = false, bool replica = false)
    {
        registers::AmbienteDoFornecedor a;
        a.usuario = u"CAIXA1"_s;
        a.empresaLogada = 2;
        a.valcadcli = valcadcli;
        a.integrarClientes = integrar;
        a.replica = replica;
        // A fixed clock lets a test compare the stored change date with 2026-04-15.
        a.agora = QDateTime(QDate(2026, 4, 15), QTime(9, 0));
        return a;
    }
    // A new supplier that saves without refusal. Its registration equals that of supplier 5 but
    // its CNPJ differs, so changing the CNPJ alone is enough to turn it into a duplicate.
    static FichaDoFornecedor ficha()
    {
        FichaDoFornecedor f;
        for (const auto &[c, v] : {std::pair{"DEFOR", "ATACADO NORTE LTDA"}, std::pair{"FANT", "NORTE"},
                                   std::pair{"CNPJ_CPFFOR", "04.252.011/0001-10"}, std::pair{"INSC_RGFOR", "110042490114"},
                                   std::pair{"ENDFOR", "RUA A, 10"}, std::pair{"CEPFOR", "69.005-000"},
                                   std::pair{"BAIFOR", "CENTRO"}, std::pair{"CIDFOR", "MANAUS"}, std::pair{"ESTFOR", "AM"},
                                   std::pair{"FONEFOR", "3232-1111"}, std::pair{"ATIVOFOR", "S"}})
            f.fornecedor.setField(QString::fromLatin1(c), QString::fromLatin1(v));
        // The boxes disagree with the row on purpose: SP, SAO PAULO and SE here against AM, MANAUS
        // and CENTRO above. Making them equal would leave the tests unable to tell which source
        // the supplier and its copy use.
        f.uf = u"SP"_s;
        f.cidade = u"SAO PAULO"_s;
        f.bairro = u"SE"_s;
        return f;
    }
    // A null or missing result converts to 0, so a count can be compared directly.
    int contar(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toInt(); }
};

TEST_P(FornecedorTest, RefusalsInOrder)
{
    // One broken rule per entry: mudar spoils a card that is otherwise accepted, and campo names
    // the field the refusal must point to.
    struct Caso
    {
        const char *regra;
        std::function<void(FichaDoFornecedor &)> mudar;
        bool valcadcli;
        const char *mensagem;
        const char *campo;
    };
    // The registration is checked against the state only with valcadcli on. 110042490115 differs
    // from the accepted 110042490114 in its last digit alone. The duplicate case types its CNPJ
    // with punctuation while supplier 5 is stored as digits, so the comparison has to ignore the
    // separators.
    const std::vector<Caso> casos = {
        {"no registration", [](FichaDoFornecedor &f) { f.fornecedor.setField(u"INSC_RGFOR", u" "_s); }, false,
         "Informe a Inscrição Estadual", "INSC_RGFOR"},
        {"no name", [](FichaDoFornecedor &f) { f.fornecedor.setField(u"DEFOR", QString()); }, false,
         "Informe o Nome do Fornecedor", "DEFOR"},
        {"registration wrong for the state", [](FichaDoFornecedor &f) { f.fornecedor.setField(u"INSC_RGFOR", u"110042490115"_s); },
         true, "Inscrição inválida para SP", "INSC_RGFOR"},
        {"no state", [](FichaDoFornecedor &f) { f.uf.clear(); }, true, "Insc.Estadual ou UF inválido", "INSC_RGFOR"},
        {"the same document and registration, punctuated",
         [](FichaDoFornecedor &f) { f.fornecedor.setField(u"CNPJ_CPFFOR", u"11.222.333/0001-81"_s); }, false,
         "Fornecedor já cadastrado com o Código/Nome 5 - DISTRIBUIDORA ANTIGA", "CNPJ_CPFFOR"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // A fresh card for each case keeps one case's damage out of the next.
        FichaDoFornecedor f = ficha();
        c.mudar(f);
        try {
            // The copy to customers is switched off here, so an empty callback is passed in place
            // of a question.
            registers::CadastroDeFornecedor(db(), ambiente(c.valcadcli)).Salvar(f, {});
            ADD_FAILURE() << "saved";
        } catch (const registers::RecusaDoCliente &e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.mensagem));
            EXPECT_EQ(e.campo(), QString::fromLatin1(c.campo));
        }
        // Only the seeded supplier may remain; a refused card that still left a row would also
        // upset the counts of the cases after it.
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for"_s), 1);
    }
    FichaDoFornecedor zeros = ficha();
    // Eleven digits that start with nine zeros. Two suppliers may share such a document even with
    // equal registrations, which for other documents is refused as a duplicate.
    zeros.fornecedor.setField(u"CNPJ_CPFFOR", u"00000000091"_s);
    zeros.fornecedor.setField(u"INSC_RGFOR", u"110042490114"_s);
    registers::CadastroDeFornecedor(db(), ambiente()).Salvar(zeros, {});
    FichaDoFornecedor outra = zeros;
    // The copy is taken after the first save, so it is marked as new again to go through the
    // insert path whatever that save left in the card.
    outra.novo = true;
    EXPECT_NO_THROW(registers::CadastroDeFornecedor(db(), ambiente()).Salvar(outra, {}))
        << "nine zeros are never a duplicate";
}

TEST_P(FornecedorTest, NewSupplierAndItsCustomerInOneGo)
{
    FichaDoFornecedor f = ficha();
    // Counted across all three saves of the test, so the expected values are running totals: 1
    // after the first, 2 after the refused copy and still 2 after the existing customer.
    int perguntas = 0;
    const int cdfor = registers::CadastroDeFornecedor(db(), ambiente(false, true)).Salvar(f, [&] {
        ++perguntas;
        return true;
    });
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(db().scalar(u"SELECT cnpj_cpffor FROM t_for WHERE cdfor = ?"_s, {cdfor}).toString(), u"04252011000110"_s);
    EXPECT_EQ(db().scalar(u"SELECT estfor FROM t_for WHERE cdfor = ?"_s, {cdfor}).toString(), u"SP"_s)
        << "the supplier takes the boxes";
    // The logged company is 2, but without replication the supplier is stored in company 1.
    EXPECT_EQ(db().scalar(u"SELECT cdemp FROM t_for WHERE cdfor = ?"_s, {cdfor}).toInt(), 1);
    const int cdcli = db().scalar(u"SELECT cadcli FROM t_for WHERE cdfor = ?"_s, {cdfor}).toInt();
    // A supplier saved without a copy has no link and reads as 0. The test stops here then,
    // because the queries below look up the customer by this code.
    ASSERT_GT(cdcli, 0);
    EXPECT_EQ(db().scalar(u"SELECT cepcli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString(), u"69005000"_s)
        << "the copy's postal code as digits";
    EXPECT_EQ(db().scalar(u"SELECT estcli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString(), u"AM"_s)
        << "the copy takes the row's state";
    EXPECT_EQ(db().scalar(u"SELECT decli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString(), u"ATACADO NORTE LTDA"_s);

    // The same supplier again under another registration: the customer
    // exists already for its own registration only, so this one is asked.
    FichaDoFornecedor recusado = ficha();
    // The CNPJ and name stay the same; the other registration is what keeps this from being
    // refused as a duplicate supplier.
    recusado.fornecedor.setField(u"INSC_RGFOR", u"ISENTO"_s);
    registers::CadastroDeFornecedor(db(), ambiente(false, true)).Salvar(recusado, [&] {
        ++perguntas;
        return false;
    });
    EXPECT_EQ(perguntas, 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), 1) << "No: no copy";

    // Stored as bare digits, while the card below carries "99.888.777/0001-66" and "69.005-000".
    // The customer is recognised only if both sides are compared without punctuation.
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, CNPJ_CPFCLI, INSC_RGCLI, CEPCLI) VALUES "
                 "(90, 1, 'OUTRO LTDA', '99888777000166', 'ISENTO', '69005000')"_s);
    FichaDoFornecedor existente = ficha();
    existente.fornecedor.setField(u"DEFOR", u"OUTRO LTDA"_s);
    existente.fornecedor.setField(u"CNPJ_CPFFOR", u"99.888.777/0001-66"_s);
    existente.fornecedor.setField(u"INSC_RGFOR", u"ISENTO"_s);
    registers::CadastroDeFornecedor(db(), ambiente(false, true, true)).Salvar(existente, [&] {
        ++perguntas;
        return true;
    });
    EXPECT_EQ(perguntas, 2) << "a customer with the same documents, postal code and name: not asked";
    EXPECT_EQ(db().scalar(u"SELECT cdemp FROM t_for WHERE defor = 'OUTRO LTDA'"_s).toInt(), 2) << "replicated shop";
}

// A customer copy the database refuses raises the error and leaves neither
// the supplier nor its copy behind: a second try once the cause is gone
// writes both, the punctuated document stored as digits.
TEST_P(FornecedorTest, ACustomerCopyRefusedByTheDatabaseLeavesNoSupplierBehind)
{
    // Makes the database reject the insert of the customer copy, a failure that comes from the
    // second table and not from a check on the card.
    injectFailure(db(), u"t_cli"_s, u"INSERT"_s);
    const int clientes = contar(u"SELECT COUNT(*) FROM t_cli"_s);
    FichaDoFornecedor f = ficha();
    // The callback answers yes, so the save really reaches the rejected insert.
    EXPECT_THROW(registers::CadastroDeFornecedor(db(), ambiente(false, true)).Salvar(f, [] { return true; }), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for WHERE defor = 'ATACADO NORTE LTDA'"_s), 0)
        << "the supplier is not left without its copy";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), clientes);

    // Has to come before the second try, which inserts into the same table.
    removeInjectedFailure(db(), u"t_cli"_s);
    // A newly built card, so the second try does not depend on what the failed save left in the
    // first one.
    FichaDoFornecedor outra = ficha();
    const int cdfor = registers::CadastroDeFornecedor(db(), ambiente(false, true)).Salvar(outra, [] { return true; });
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for WHERE defor = 'ATACADO NORTE LTDA'"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT cnpj_cpffor FROM t_for WHERE cdfor = ?"_s, {cdfor}).toString(), u"04252011000110"_s);
    const int cdcli = db().scalar(u"SELECT cadcli FROM t_for WHERE cdfor = ?"_s, {cdfor}).toInt();
    EXPECT_EQ(db().scalar(u"SELECT cnpj_cpfcli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString(), u"04252011000110"_s);
    EXPECT_EQ(db().scalar(u"SELECT cidcli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString(), u"MANAUS"_s)
        << "the copy takes the row's city, the supplier the box's";
    EXPECT_EQ(db().scalar(u"SELECT cidfor FROM t_for WHERE cdfor = ?"_s, {cdfor}).toString(), u"SAO PAULO"_s);
}

// A supplier saved again keeps the company it was read with and its date of
// registration, is not refused as its own duplicate and asks for no customer
// copy; a new one of a shop that does not replicate lands, with its copy, in
// company 1 whatever company is logged in.
TEST_P(FornecedorTest, AnExistingSupplierKeepsItsCompanyAndANewCopyGoesToCompanyOne)
{
    // An old registration date, far from the environment's clock, shows whether the update
    // overwrites it.
    db().command(u"UPDATE T_FOR SET DATACADFOR = '2020-01-02 00:00:00', CEPFOR = '69005000' WHERE CDFOR = 5"_s);
    const auto lido = registers::CadastroDeFornecedor(db(), ambiente()).Carregar(5, 1);
    ASSERT_TRUE(lido);
    FichaDoFornecedor existente;
    existente.fornecedor = *lido;
    // Marks the card as an update of the row just loaded; the boxes are filled by hand because
    // Carregar returns only the row.
    existente.novo = false;
    existente.uf = u"AM"_s;
    existente.cidade = u"MANAUS"_s;
    existente.bairro = u"CENTRO"_s;
    existente.fornecedor.setField(u"DEFOR", u"DISTRIBUIDORA RENOVADA"_s);
    existente.fornecedor.setField(u"FONEFOR", u"3232-0000"_s);
    int perguntas = 0;
    const auto perguntar = [&] {
        ++perguntas;
        return true;
    };
    // Replication and the customer copy are both on, the setting in which a new supplier would go
    // to company 2 and could raise the question. Getting 5 back shows that the row was updated in
    // place.
    EXPECT_EQ(registers::CadastroDeFornecedor(db(), ambiente(false, true, true)).Salvar(existente, perguntar), 5);
    EXPECT_EQ(perguntas, 0) << "only a new supplier is copied";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT defor FROM t_for WHERE cdfor = 5"_s).toString(), u"DISTRIBUIDORA RENOVADA"_s);
    EXPECT_EQ(db().scalar(u"SELECT cdemp FROM t_for WHERE cdfor = 5"_s).toInt(), 1) << "not the logged company 2";
    EXPECT_EQ(db().scalar(u"SELECT fonefor FROM t_for WHERE cdfor = 5"_s).toString(), u"32320000"_s);
    EXPECT_EQ(db().scalar(u"SELECT usucadfor FROM t_for WHERE cdfor = 5"_s).toString(), u"CAIXA1"_s);
    // Comparing only the start of the text checks the day and leaves the time part out.
    EXPECT_TRUE(db().scalar(u"SELECT datacadfor FROM t_for WHERE cdfor = 5"_s).toString().startsWith(u"2020-01-02"_s));
    EXPECT_TRUE(db().scalar(u"SELECT dtaltfor FROM t_for WHERE cdfor = 5"_s).toString().startsWith(u"2026-04-15"_s));

    FichaDoFornecedor novo = ficha();
    // Replication is now off, so both the supplier and its copy are expected in company 1 although
    // company 2 is logged in.
    const int cdfor = registers::CadastroDeFornecedor(db(), ambiente(false, true, false)).Salvar(novo, perguntar);
    EXPECT_EQ(perguntas, 1);
    const int cdcli = db().scalar(u"SELECT cadcli FROM t_for WHERE cdfor = ?"_s, {cdfor}).toInt();
    ASSERT_GT(cdcli, 0);
    EXPECT_EQ(db().scalar(u"SELECT cdemp FROM t_for WHERE cdfor = ?"_s, {cdfor}).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT cdemp FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString(), u"32321111"_s);
    EXPECT_EQ(db().scalar(u"SELECT usucadcli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString(), u"CAIXA1"_s);
    EXPECT_EQ(db().scalar(u"SELECT baicli FROM t_cli WHERE cdcli = ?"_s, {cdcli}).toString(), u"CENTRO"_s)
        << "the row's district, not the box's";
    EXPECT_EQ(db().scalar(u"SELECT baifor FROM t_for WHERE cdfor = ?"_s, {cdfor}).toString(), u"SE"_s);
}

TEST_P(FornecedorTest, DeleteRefusedByItsMovementsAndItsReferences)
{
    // One supplier per reason, all in company 1, so that each deletion can be blocked by a single
    // reference.
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (6, 1, 'COM PEDIDO'), (7, 1, 'COM CONTA'), "
                 "(8, 1, 'SEM NADA'), (9, 1, 'PEDIDO EM OUTRA'), (10, 1, 'DE UM PRODUTO'), "
                 "(11, 1, 'DE UMA NOTA DE ENTRADA'), (12, 1, 'TRANSPORTADORA')"_s);
    // The order for supplier 9 names company 2, while the supplier itself belongs to company 1, so
    // it must not count as a movement of that row.
    db().command(u"INSERT INTO T_PDC (CodFor, empfor) VALUES (6, 1), (9, 2)"_s);
    db().command(u"INSERT INTO T_PAG (CDFOR, EMPFOR) VALUES (7, 1)"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, CDFOR) VALUES (300, 1, 10)"_s);
    db().command(u"INSERT INTO T_LVENT (CDEMP, NUMNF, CDFOR) VALUES (1, '123', 11)"_s);
    db().command(u"INSERT INTO T_NFS (CDEMP, CDTRS) VALUES (1, 12)"_s);
    const QString movimento = u"Erro!, Existe movimento para este fornecedor!"_s;
    const QString emUso = QString::fromUtf16(MensagemRegistroEmUso);
    // An empty erro means that the deletion must succeed. Orders and payables give the movement
    // message; the product, the entry invoice and the carrier give the general one for a record in
    // use.
    const struct
    {
        const char *regra;
        int cdfor;
        QString erro;
    } casos[] = {
        {"a purchase order of its company", 6, movimento},
        {"a payable of its company", 7, movimento},
        {"nothing names it", 8, {}},
        {"an order of another company is not this row's", 9, {}},
        {"a product names it as its supplier", 10, emUso},
        {"an entry invoice names it", 11, emUso},
        {"an invoice names it as the carrier", 12, emUso},
        {"a code that is not registered", 99, u"Fornecedor não encontrado pode ter sido cadastrado em outra empresa!!!"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        // Stays empty when Excluir returns normally, so success and refusal are compared by the
        // same line below.
        QString erro;
        try {
            registers::CadastroDeFornecedor(db(), ambiente()).Excluir(c.cdfor, 1);
        } catch (const Error &e) {
            erro = e.message();
        }
        EXPECT_EQ(erro, c.erro);
        // Code 99 has no row before or after. For the others the row must be gone after a success,
        // as for 8 and 9, and still there after a refusal.
        if (c.cdfor != 99)
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_for WHERE cdfor = ?"_s, {c.cdfor}), c.erro.isEmpty() ? 0 : 1);
    }
}

// googletest runs TEST_P bodies only for a suite that is instantiated; without that for this
// fixture none of the database tests above would run.
VX_DB_TEST_SUITE(FornecedorTest);

} // namespace
} // namespace vx::test
