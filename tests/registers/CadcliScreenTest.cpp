/*
 * Drives the customer card and the customer list with typed keys and clicks, then checks both what
 * the screen shows and what the database holds. The base fixture builds the schema, seeds one
 * company and two customers and connects the application context to that database; a derived one
 * adds two local servers for the postal-code and company lookups. Forms are built from the shared
 * context, so a test changes rights or services there before opening one. Answers to message boxes
 * are queued before the action that raises them, and the recorded box texts add up over a whole
 * test.
 */
#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/dm/Enderecos.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/net/NetSettings.h"
#include "core/util/Clock.h"
#include "registers/forms/ModeloDaListaDeClientes.h"
#include "registers/forms/Tf_CadcliNv.h"
#include "registers/forms/Tf_cadcli.h"
#include "tests/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/StandIn.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFont>
#include <QHeaderView>
#include <QRadioButton>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// Every test starts from the same two customers: 7 is live, with a full address and a credit limit
// of 150, while 8 is marked deleted and inactive. Plain counts over T_CLI therefore start at 2,
// and totals on the list depend on these values, so changing a seeded row means revisiting the
// expected numbers below.
class CadcliScreenTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function, so it has
        // to be tested here; otherwise the statements below would run without a usable database.
        if (IsSkipped() || HasFatalFailure())
            return;
        Session &s = db();
        AtualizarEstruturaDoBanco(s);
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, CIDEMP, ESTEMP, BAIEMP, CEPEMP, DDDEMP) VALUES "
                  "(1, 'LOJA CENTRO', 'MANAUS', 'AM', 'CENTRO', '69005000', '92')"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, TIPOCLI, DECLI, FANTCLI, ENDCLI, NUMCLI, BAICLI, CIDCLI, ESTCLI, "
                  "CEPCLI, FONECLI, CNPJ_CPFCLI, INSC_RGCLI, UFEMISRG_IE, ATIVOCLI, LMTCREDCLI) VALUES "
                  "(7, 1, 'F', 'ANA PAULA', 'ANA', 'RUA B', '5', 'CENTRO', 'MANAUS', 'AM', '69005000', '32323232', "
                  "'52998224725', 'ISENTO', 'AM', 'S', 150), "
                  "(8, 1, 'F', 'CLIENTE APAGADO', 'X', 'RUA C', '1', 'CENTRO', 'MANAUS', 'AM', '69005000', '1', '', "
                  "'ISENTO', 'AM', 'N', 0)"_s);
        // The flag is bound as a bool rather than written into the SQL text, which leaves its
        // representation to the database driver.
        s.command(u"UPDATE T_CLI SET ISDELETED = ? WHERE CDCLI = 8"_s, {true});
        // The connection file is pointed at the test database before the context connects, so that
        // the forms work on the same rows that db() seeds and inspects.
        ApontarArquivoDeConexao(info());
        contexto.dm.AutorizarConexaoPorLogin();
        contexto.dm.Conectar();
        // Repeats in memory the company row inserted above. A new card takes its defaults from
        // here, which is why the first test expects MANAUS in the city field before anything is
        // typed.
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.setField(u"CIDEMP", u"MANAUS"_s);
        contexto.empresa.setField(u"ESTEMP", u"AM"_s);
        contexto.empresa.setField(u"BAIEMP", u"CENTRO"_s);
        contexto.empresa.setField(u"CEPEMP", u"69005000"_s);
        contexto.empresa.setField(u"DDDEMP", u"92"_s);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        // The full set of rights the tests start with. A test about missing rights takes entries
        // away from these two collections before it opens the form.
        contexto.visiveis << u"CadastrarCrditodoCliente1"_s << u"Alterarendereocobranadocliente1"_s;
        contexto.habilitados << u"ClientesAlterarDadosPrincipais1"_s << u"CadastrodeClientesAlterarnomeecpfcnpj1"_s;
    }
    void TearDown() override
    {
        // Undoes the connection setup before the base fixture cleans up, in the reverse order of
        // SetUp, so that a later test does not inherit this database's settings.
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }

    // The caller owns the form, and since it is a local of the test body it is destroyed before
    // TearDown runs.
    std::unique_ptr<registers::Tf_cadcli> abrir()
    {
        auto f = std::make_unique<registers::Tf_cadcli>(contexto);
        f->show();
        // Qt gives keyboard focus only to widgets of the active window, so without this the
        // setFocus calls and the hasFocus check would have no effect.
        QApplication::setActiveWindow(f.get());
        // Starting on the code field means that the first field a test visits is entered from
        // somewhere else, as in normal use.
        f->DBEdit1->setFocus();
        return f;
    }
    // Focus, type and leave with Enter, as the cashier does.
    static void digitar(QWidget *campo, const QString &texto)
    {
        // Existing text is selected so that typing replaces it. An empty text types nothing and
        // leaves the old value in place, so a field is emptied with clear() instead.
        campo->setFocus();
        if (auto *e = qobject_cast<QLineEdit *>(campo))
            e->selectAll();
        // Characters go in one key at a time, so the key filters and the conversion to upper case
        // run; setText would pass them by.
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // For COUNT queries: a result that does not convert to a number reads as 0.
    int linhas(const QString &sql, const QVariantList &v = {}) { return db().scalar(sql, v).toInt(); }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    ContextoDeTeste contexto{SystemClock::instance()};
};

TEST_P(CadcliScreenTest, CompanyTypedAndSaved)
{
    auto f = abrir();
    EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"MANAUS"_s) << "a new customer starts in the company's city";
    EXPECT_EQ(f->editDe(u"INSC_RGCLI"_s)->text(), u"ISENTO"_s);
    // A Down key moves the type from its starting entry to J, and leaving the box with Enter is
    // what switches the two captions to CNPJ and I.E.
    f->cbTipoCli->setFocus();
    QTest::keyClick(f->cbTipoCli, Qt::Key_Down);
    QTest::keyClick(f->cbTipoCli, Qt::Key_Return);
    EXPECT_EQ(f->cbTipoCli->currentText(), u"J"_s);
    EXPECT_EQ(f->lbDocumento->text(), u"CNPJ"_s);
    EXPECT_EQ(f->lbInscricao->text(), u"I.E"_s);
    digitar(f->DBEdit2, u"comercio silva ltda"_s);
    EXPECT_EQ(f->DBEdit2->text(), u"COMERCIO SILVA LTDA"_s) << "upper case as typed";
    EXPECT_EQ(f->DBEdit44->text(), u"COMERCIO SILVA LTDA"_s) << "the trade name follows a new name";
    // Fourteen bare digits are typed and the mask appears on leaving the field. The same digits
    // are expected without the mask in the table further down.
    digitar(f->edtCPF_CNPJ, u"11222333000181"_s);
    EXPECT_EQ(f->edtCPF_CNPJ->text(), u"11.222.333/0001-81"_s);
    digitar(f->edtRG_CCA, u"110042490114"_s);
    digitar(f->editDe(u"UFEMISRG_IE"_s), u"SP"_s);
    digitar(f->editDe(u"ENDCLI"_s), u"RUA DAS FLORES"_s);
    digitar(f->editDe(u"NUMCLI"_s), u"10"_s);
    digitar(f->DBEdit10, u"32345678"_s);
    // The boxes open inside click(), which does not return until they are answered, so both
    // replies must be waiting, in the order the questions come: delivery first, then billing.
    caixas.answer(u"Sim"_s); // delivery address: the main one
    caixas.answer(u"Não"_s); // billing address: none
    f->BitBtn2->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja importar os dados do endereço padrão para o de entrega?"_s,
                                           u"Deseja importar os dados do endereço padrão para o de cobrança?"_s}));
    // Fatal because the rest reads the code of the saved customer, which means nothing if the card
    // is still being edited.
    ASSERT_EQ(f->estado(), registers::EstadoDaFicha::Consulta);
    // An empty or non-numeric code field converts to 0, which the next check rejects before the
    // number is used in a query.
    const int codigo = f->DBEdit1->text().toInt();
    ASSERT_GT(codigo, 0);
    EXPECT_EQ(db().scalar(u"SELECT cnpj_cpfcli FROM t_cli WHERE cdcli = ?"_s, {codigo}).toString(), u"11222333000181"_s);
    // The copied delivery address is street and number joined by a space: RUA DAS FLORES and 10
    // give RUA DAS FLORES 10.
    EXPECT_EQ(db().scalar(u"SELECT endent FROM t_cli WHERE cdcli = ?"_s, {codigo}).toString(), u"RUA DAS FLORES 10"_s);
    // With delivery accepted and billing declined, saving leaves two address rows.
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_ENDCLI WHERE CDCLI = ?"_s, {codigo}), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(CadcliScreenTest, RefusalFocusesTheFieldAndWritesNothing)
{
    auto f = abrir();
    // Only the document is filled in, so the missing name is what stops the save.
    digitar(f->edtCPF_CNPJ, u"52998224725"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe o Nome do Cliente"_s});
    EXPECT_TRUE(f->DBEdit2->hasFocus());
    // Two are the seeded customers; the query has no filter on the deletion mark, so customer 8
    // counts as well.
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM T_CLI"_s), 2);
}

TEST_P(CadcliScreenTest, KeyFilters)
{
    auto f = abrir();
    caixas.answer(u"OK"_s);
    f->DBEdit10->setFocus();
    // The letter is dropped and raises one box while the digits around it stay: 32a4 becomes 324.
    QTest::keyClicks(f->DBEdit10, u"32a4"_s);
    EXPECT_EQ(f->DBEdit10->text(), u"324"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s});
    f->DBEdit35->setFocus();
    // keyClicks inserts at the cursor and does not replace, so the postal code has to be emptied
    // first.
    f->DBEdit35->clear();
    QTest::keyClicks(f->DBEdit35, u"69-005"_s);
    // If Backspace worked here, the text would end as 6900. The box count below still being 1,
    // from the phone field, shows that neither refused key raised a warning.
    QTest::keyClick(f->DBEdit35, Qt::Key_Backspace);
    EXPECT_EQ(f->DBEdit35->text(), u"69005"_s) << "dash and Backspace dropped without a word";
    EXPECT_EQ(caixas.texts().size(), 1);
}

TEST_P(CadcliScreenTest, CodeLoadsTheCustomer)
{
    auto f = abrir();
    // Leaving the code field with Enter is what loads the customer and moves the card from
    // insertion to editing.
    digitar(f->DBEdit1, u"7"_s);
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Edicao);
    EXPECT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s);
    EXPECT_EQ(f->edtCPF_CNPJ->text(), u"529.982.247-25"_s);
    EXPECT_EQ(f->editDe(u"LMTCREDCLI"_s)->text(), u"150,00"_s);
    EXPECT_EQ(f->windowTitle(), u"ANA PAULA"_s);

    // Customer 8 exists but is marked deleted, so the card keeps showing customer 7. No answer is
    // queued, and the empty text list proves that no box appeared.
    digitar(f->DBEdit1, u"8"_s);
    EXPECT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s) << "a deleted customer loads nothing, silently";
    EXPECT_TRUE(caixas.texts().isEmpty());

    caixas.answer(u"OK"_s);
    // A code without any row, unlike a deleted one, is reported in a box.
    digitar(f->DBEdit1, u"99"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado pode ter sido cadastrado em outra empresa!!!"_s});

    digitar(f->DBEdit1, u"-1"_s);
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao) << "-1 is a new customer";
    EXPECT_EQ(f->DBEdit1->text(), QString());
    EXPECT_EQ(f->DBCheckBox3->isChecked(), true);
}

TEST_P(CadcliScreenTest, RightsLockCreditAndPages)
{
    contexto.visiveis.clear();
    // The broader right to change the main data stays granted, so the locked name and document
    // below come from the absence of this narrower one alone.
    contexto.habilitados.remove(u"CadastrodeClientesAlterarnomeecpfcnpj1"_s);
    auto f = abrir();
    EXPECT_TRUE(f->DBEdit2->isEnabled()) << "a new customer's name is always typed";
    // The name is open on a new card and locks only once an existing customer is loaded, so the
    // check before this line and those after it belong together.
    digitar(f->DBEdit1, u"7"_s);
    EXPECT_FALSE(f->editDe(u"LMTCREDCLI"_s)->isEnabled());
    EXPECT_FALSE(f->PageControl1->isTabVisible(2));
    EXPECT_FALSE(f->PageControl1->isTabVisible(3));
    EXPECT_FALSE(f->DBEdit2->isEnabled());
    EXPECT_FALSE(f->edtCPF_CNPJ->isEnabled());
}

TEST_P(CadcliScreenTest, CityWidePostalCodeOnANewCustomer)
{
    auto f = abrir();
    digitar(f->editDe(u"ENDCLI"_s), u"RUA X"_s);
    digitar(f->editDe(u"NUMCLI"_s), u"3"_s);
    // On a new card this city-wide code wipes the address, including the street and number typed
    // just before and the city and state.
    digitar(f->DBEdit35, u"69000000"_s);
    for (const char *c : {"ENDCLI", "NUMCLI", "ESTCLI", "CIDCLI", "BAICLI"})
        EXPECT_EQ(f->editDe(QString::fromLatin1(c))->text(), QString()) << c;

    digitar(f->DBEdit1, u"7"_s);
    // The same code typed over customer 7's own 69005000 must not wipe the stored street.
    digitar(f->DBEdit35, u"69000000"_s);
    EXPECT_EQ(f->editDe(u"ENDCLI"_s)->text(), u"RUA B"_s) << "an existing customer keeps the address";
}

TEST_P(CadcliScreenTest, DeleteRefusedWithSalesAndMarkedWithout)
{
    // One sale pointing at customer 7 is enough to block the deletion.
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI) VALUES (1, 1, 7, 1)"_s);
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    // The first answer confirms the deletion and the second closes the refusal that follows it.
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja excluir este cliente?"_s, u"Erro!, Existe movimento para este cliente!"_s}));
    EXPECT_EQ(f->DBEdit2->text(), u"ANA PAULA"_s) << "the same customer shown again";
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 7 AND isdeleted = ?"_s, {true}), 0);

    db().command(u"DELETE FROM T_VENDAS"_s);
    caixas.answer(u"Sim"_s);
    f->BitBtn3->click();
    // Deleting keeps the row: it is marked deleted and turned inactive in the same operation, and
    // the card then goes back to an empty insertion.
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 7 AND isdeleted = ? AND ativocli = 'N'"_s, {true}), 1);
    EXPECT_EQ(f->estado(), registers::EstadoDaFicha::Insercao);
    EXPECT_EQ(f->DBEdit2->text(), QString());
}

TEST_P(CadcliScreenTest, SameAddressCopies)
{
    auto f = abrir();
    digitar(f->DBEdit1, u"7"_s);
    // BitBtn4 fills the delivery address and BitBtn6 the billing one; declining leaves the target
    // empty.
    caixas.answer(u"Não"_s);
    f->BitBtn4->click();
    EXPECT_EQ(f->editDe(u"ENDENT"_s)->text(), QString());
    caixas.answer(u"Sim"_s);
    f->BitBtn6->click();
    EXPECT_EQ(f->editDe(u"ENDCOB"_s)->text(), u"RUA B 5"_s);
    EXPECT_EQ(f->editDe(u"CEPCOB"_s)->text(), u"69005000"_s);
    // With Tag set the copy runs without its question, so no answer is queued and the total stays
    // at the two boxes already shown.
    f->Tag = true;
    f->BitBtn4->click();
    EXPECT_EQ(f->editDe(u"ENDENT"_s)->text(), u"RUA B 5"_s) << "a prepared card copies without asking";
    EXPECT_EQ(caixas.texts().size(), 2);
}

// GoogleTest applies an instantiation to all tests of the suite, wherever they are defined, so the
// list test below it runs too.
VX_DB_TEST_SUITE(CadcliScreenTest);

TEST_P(CadcliScreenTest, ListFiltersPagesAndSorts)
{
    // One transaction spares a commit per row. It is committed before the form opens, so the
    // list's queries do not depend on sharing it.
    Transaction tx(db());
    // Codes run from 1000 to 1449 and names from CLIENTE 0000 to CLIENTE 0449, each with a limit
    // of 2.
    for (int i = 0; i < 450; ++i)
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ATIVOCLI, LMTCREDCLI) VALUES (?, 1, ?, 'S', 2)"_s,
                     {1000 + i, u"CLIENTE %1"_s.arg(i, 4, 10, QChar(u'0'))});
    tx.commit();
    registers::Tf_CadcliNv f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.modelo().rowCount(), 0) << "the first load: customers with a sale in the last 366 days";
    EXPECT_EQ(f.rbOpcao1->text(), u"Pedidos"_s);

    // The opening list is empty because no sale exists. Searching by registration date with both
    // dates cleared lifts that restriction; the seeded rows give no registration date.
    f.rbDTCadastro->click();
    f.ini->clear();
    f.fin->clear();
    f.EdtNome->setFocus();
    // The typed text lies inside ANA PAULA, so finding customer 7 takes more than a match on the
    // start of the name.
    QTest::keyClicks(f.EdtNome, u" paula"_s);
    EXPECT_EQ(f.EdtNome->text(), u" PAULA"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.modelo().rowCount(), 1);
    EXPECT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 7);
    EXPECT_EQ(f.lbAtivos->text(), u"Ativos: 1"_s);

    f.EdtNome->clear();
    f.BitBtn1->click();
    EXPECT_EQ(f.modelo().rowCount(), registers::Tf_CadcliNv::TamanhoDaPagina) << "one page at a time";
    // The 450 new customers plus customer 7 make 451, with the deleted customer 8 left out; the
    // limits add up to 450 x 2 + 150 = 1.050,00. Both cover rows the grid has not loaded yet.
    EXPECT_EQ(f.lbClientes->text(), u"Clientes: 451"_s) << "totals over the whole filter";
    EXPECT_EQ(f.lbLimite->text(), u"1.050,00"_s);
    while (f.modelo().canFetchMore({}))
        f.modelo().fetchMore({});
    EXPECT_EQ(f.modelo().rowCount(), 451);

    // Finding the column by name keeps the test valid when the grid's columns are rearranged.
    const int codigo = int(registers::ModeloDaListaDeClientes::ColunasDaGrade().indexOf(u"cdcli"_s));
    f.DBGrid1->horizontalHeader()->sectionClicked(codigo);
    EXPECT_EQ(f.colunaDeOrdem(), u"cdcli"_s);
    EXPECT_TRUE(f.modelo().headerData(codigo, Qt::Horizontal, Qt::FontRole).value<QFont>().bold());
    // 7 before 1000 shows a numeric order; sorted as text, 1000 would come first.
    EXPECT_EQ(f.modelo().valor(0, u"cdcli"_s).toInt(), 7);
    EXPECT_EQ(f.modelo().valor(1, u"cdcli"_s).toInt(), 1000);

    f.CheckBox2->setChecked(true);
    f.BitBtn1->click();
    EXPECT_FALSE(f.CheckBox1->isChecked()) << "both status boxes end unticked";
    EXPECT_FALSE(f.CheckBox2->isChecked());
    // Customer 8 is the one seeded row with ATIVOCLI 'N'.
    EXPECT_EQ(f.lbInativos->text(), u"Inativos: 1"_s);
}

// The postal-code service and the company registry on 127.0.0.1, behind
// verified TLS with the test CA.
class CadcliLookupTest : public CadcliScreenTest
{
protected:
    void SetUp() override
    {
        CadcliScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // One code is known to this server. Any other gets a normal 200 reply whose body reports
        // an error, which makes the form fall back on the database.
        cep.setHandler([](const StandInRequest &r) {
            if (r.path == "/ws/69010060/json/")
                return StandInResponse::json(200, R"({"cep":"69010-060","logradouro":"Rua Henrique Martins",
                    "complemento":"","bairro":"Centro","localidade":"Manaus","uf":"AM","ibge":"1302603"})");
            return StandInResponse::json(200, R"({"erro": true})");
        });
        // Both variables are set before the lookup object is created, so it can pick up the local
        // address and the test certificate from the start.
        qputenv("VENDRIX_EXTRA_CA", TestPki::instance().caFile().toUtf8());
        qputenv(NetSettings::declaration(NetSettings::ServicoDeCep).environment, cep.url(u"/ws/"_s).toUtf8());
        contexto.dm.DefinirConsultaCep(NovaConsultaCepDaPlataforma());
        contexto.rotinas = shell::TDMRotinas(cnpj.url(u"/v1/cnpj/"_s), TestPki::instance().caFile());
        // These two rows feed the fallbacks: a street in the local postal-code table, and another
        // customer's address with the house number after a comma.
        db().command(u"INSERT INTO T_CEP (CEP, ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, UF) VALUES "
                     "('69020000', 'AVENIDA SETE', 'LADO PAR', 'PRACA 14', 'MANAUS', 'AM', 'AM')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ENDCLI, BAICLI, CIDCLI, ESTCLI, CEPCLI) VALUES "
                     "(20, 1, 'VIZINHO', 'RUA DO VIZINHO, 45', 'ALEIXO', 'MANAUS', 'AM', '69060000')"_s);
    }
    void TearDown() override
    {
        // Environment variables belong to the whole process, so they are removed here; later tests
        // would otherwise be sent to a server that is gone with this fixture.
        qunsetenv(NetSettings::declaration(NetSettings::ServicoDeCep).environment);
        qunsetenv("VENDRIX_EXTRA_CA");
        CadcliScreenTest::TearDown();
    }
    StandInServer cep;
    StandInServer cnpj;
};

TEST_P(CadcliLookupTest, MainAddressFromTheServiceThenTheDatabase)
{
    struct Caso
    {
        const char *regra;
        const char *cep;
        const char *endereco, *bairro, *cidade, *uf;
    };
    // The cases follow the order of the sources. The local table joins street and complement into
    // AVENIDA SETE LADO PAR, and the neighbour's RUA DO VIZINHO, 45 loses its number, which
    // belongs to that customer.
    for (const Caso &c : {Caso{"the service knows it", "69010060", "RUA HENRIQUE MARTINS", "CENTRO", "MANAUS", "AM"},
                          Caso{"the local table knows it", "69020000", "AVENIDA SETE LADO PAR", "PRACA 14", "MANAUS", "AM"},
                          Caso{"another customer has it: the street only", "69060000", "RUA DO VIZINHO", "ALEIXO",
                               "MANAUS", "AM"},
                          Caso{"nobody knows it: nothing changes", "69999999", "RUA ANTIGA", "BAIRRO ANTIGO", "CIDADE",
                               "PA"}}) {
        SCOPED_TRACE(c.regra);
        auto f = abrir();
        // A known old address is set in each new card, so a source that fills a field is told
        // apart from one that leaves it alone.
        for (const auto &[campo, valor] : {std::pair{"ENDCLI", "RUA ANTIGA"}, std::pair{"BAICLI", "BAIRRO ANTIGO"},
                                          std::pair{"CIDCLI", "CIDADE"}, std::pair{"ESTCLI", "PA"}})
            f->editDe(QString::fromLatin1(campo))->setText(QString::fromLatin1(valor));
        digitar(f->DBEdit35, QString::fromLatin1(c.cep));
        f->sbConsultaCEP->click();
        EXPECT_EQ(f->editDe(u"ENDCLI"_s)->text(), QString::fromLatin1(c.endereco));
        EXPECT_EQ(f->editDe(u"BAICLI"_s)->text(), QString::fromLatin1(c.bairro));
        EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), QString::fromLatin1(c.cidade));
        EXPECT_EQ(f->editDe(u"ESTCLI"_s)->text(), QString::fromLatin1(c.uf));
    }
    // The city is stored with the service's own spelling, Manaus, although the card shows it in
    // upper case.
    EXPECT_EQ(linhas(u"SELECT COUNT(*) FROM t_cid WHERE decid = 'Manaus' AND ibge = 1302603"_s), 1)
        << "the service's city is registered";
    EXPECT_TRUE(caixas.texts().isEmpty()) << "a failed lookup says nothing";
}

TEST_P(CadcliLookupTest, DeliveryCodeLookedUpOnlyWhenAsked)
{
    auto f = abrir();
    // A field on a hidden page cannot take the focus, so its page is brought to the front before
    // typing.
    f->PageControl1->setCurrentIndex(1);
    digitar(f->editDe(u"CEPENT"_s), u"69000000"_s);
    EXPECT_EQ(cep.requestCount(), 0) << "the city-wide code is never looked up";
    digitar(f->editDe(u"CEPENT"_s), u"69010060"_s);
    EXPECT_EQ(f->editDe(u"ENDENT"_s)->text(), u"RUA HENRIQUE MARTINS"_s) << "a new customer's code is looked up";

    digitar(f->DBEdit1, u"7"_s);
    f->PageControl1->setCurrentIndex(2);
    // Counting from here isolates the existing customer, since the new card above has already made
    // requests.
    const int antes = cep.requestCount();
    digitar(f->editDe(u"CEPCOB"_s), u"69010060"_s);
    EXPECT_EQ(cep.requestCount(), antes) << "an existing customer without \"Checa CEP\"";
    EXPECT_EQ(f->editDe(u"ENDCOB"_s)->text(), QString());
    f->ChkCepCob->setChecked(true);
    // The service does not know this code, so the street comes from the local table once the box
    // is ticked.
    digitar(f->editDe(u"CEPCOB"_s), u"69020000"_s);
    EXPECT_EQ(f->editDe(u"ENDCOB"_s)->text(), u"AVENIDA SETE LADO PAR"_s);
}

TEST_P(CadcliLookupTest, CompanyByItsCnpj)
{
    cnpj.enqueue(StandInResponse::json(
        200, "{\"nome\":\"Loja Exemplo Ltda\",\"fantasia\":\"Exemplo\",\"logradouro\":\"Rua XV\",\"numero\":\"1000\","
             "\"bairro\":\"Centro\",\"municipio\":\"Curitiba\",\"uf\":\"PR\",\"cep\":\"80.010-000\","
             "\"email\":\"contato@exemplo.com.br\",\"complemento\":\"SALA 2\",\"telefone\":\"(41) 3333-4444\"}"));
    auto f = abrir();
    digitar(f->edtCPF_CNPJ, u"52998224725"_s);
    caixas.answer(u"OK"_s);
    f->btnConsultarCNPJ->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não é possivel buscar informações de pessoas físicas!"_s});
    EXPECT_EQ(cnpj.requestCount(), 0);

    f->cbTipoCli->setCurrentIndex(1);
    // Changing the index from code does not leave the box, so its exit handler is called by hand
    // to switch the card to a company.
    f->cbTipoCliExit();
    // The check digits for 112223330001 are 81, so ending in 82 breaks only the last one; the form
    // refuses it and sends no request.
    digitar(f->edtCPF_CNPJ, u"11222333000182"_s);
    caixas.answer(u"OK"_s);
    f->btnConsultarCNPJ->click();
    EXPECT_EQ(caixas.texts().size(), 2) << "an invalid CNPJ is not looked up";
    EXPECT_EQ(cnpj.requestCount(), 0);

    digitar(f->edtCPF_CNPJ, u"11222333000181"_s);
    f->btnConsultarCNPJ->click();
    ASSERT_EQ(cnpj.requestCount(), 1);
    // The request carries the bare digits, not the mask shown in the field.
    EXPECT_TRUE(cnpj.lastRequest().path.endsWith("11222333000181"));
    EXPECT_EQ(f->DBEdit2->text(), u"LOJA EXEMPLO LTDA"_s);
    EXPECT_EQ(f->editDe(u"CEPCLI"_s)->text(), u"80010000"_s);
    EXPECT_EQ(f->editDe(u"EMAILCLI"_s)->text(), u"CONTATO@EXEMPLO.COM.BR"_s);
    EXPECT_EQ(f->editDe(u"CIDCLI"_s)->text(), u"CURITIBA"_s);
}

// A derived fixture forms a suite of its own, so the earlier instantiation does not cover these
// tests.
VX_DB_TEST_SUITE(CadcliLookupTest);

} // namespace
} // namespace vx::test
