#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/util/Clock.h"
#include "registers/forms/Tf_consFone.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class ConsFoneScreenTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        Session &s = db();
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, CIDEMP, ESTEMP, BAIEMP, CEPEMP, DDDEMP) VALUES "
                  "(1, 'LOJA CENTRO', 'CURITIBA', 'PR', 'CENTRO', '80000-000', '41')"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FANTCLI, ENDCLI, NUMCLI, BAICLI, CIDCLI, ESTCLI, DDDCLI, "
                  "FONECLI, CNPJ_CPFCLI, LMTCREDCLI) VALUES "
                  "(1, 1, 'CONSUMIDOR', 'CONSUMIDOR', 'RUA A', '1', 'CENTRO', 'CURITIBA', 'PR', '', '', '52998224725', 500), "
                  "(5, 1, 'MARIA DA SILVA', 'MARIA', 'RUA XV', '250', 'BATEL', 'CURITIBA', 'PR', '41', '991234567', '', 0), "
                  "(6, 1, 'MARIA SOUZA', 'MARIA', 'RUA B', '10', 'CENTRO', 'CURITIBA', 'PR', '11', '91234567', '', 0)"_s);
        test::AlinharIdentidade(s, u"T_CLI"_s, u"CDCLI"_s);
        s.command(u"INSERT INTO T_REDESOCCLI (CDCLI, CDEMP, NOME, INSTAGRAM, DIA, MES) VALUES "
                  "(5, 1, 'MARIA DA SILVA', '@maria', 5, 12), (6, 1, 'MARIA DA SILVA SOUZA', '@outra', 1, 1)"_s);
        s.command(u"INSERT INTO T_BAI (DEBAI) VALUES ('CENTRO'), ('BATEL')"_s);
        s.command(u"INSERT INTO T_UF (UF) VALUES ('PR')"_s);
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.empresa.SetBAIEMP(u"CENTRO"_s);
        contexto.empresa.SetCIDEMP(u"CURITIBA"_s);
        contexto.empresa.SetESTEMP(u"PR"_s);
        contexto.empresa.setField(u"DDDEMP", u"41"_s);
        contexto.usuario.SetCDUSU(u"CAIXA1"_s);
        contexto.config.SetCODCONS(1);
    }
    void TearDown() override
    {
        EsquecerConfiguracaoDeConexao();
        DbTest::TearDown();
    }
    std::unique_ptr<registers::Tf_consFone> abrir(int cdcli)
    {
        auto f = std::make_unique<registers::Tf_consFone>(contexto);
        f->preparar(cdcli);
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    static void digitar(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        e->clear();
        QTest::keyClicks(e, t);
        QTest::keyClick(e, Qt::Key_Return);
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    struct Relogio final : Clock
    {
        QDateTime now() const override { return QDateTime(QDate(2024, 3, 25), QTime(10, 0)); }
    } relogio;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
};

TEST_P(ConsFoneScreenTest, TelephonesFromEightToElevenDigits)
{
    const struct
    {
        const char *digitado;
        int cliente;
        bool naoEncontrado;
    } casos[] = {{"41991234567", 5, false}, {"991234567", 1, false}, {"4133334444", 1, true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        auto f = abrir(1);
        if (c.naoEncontrado)
            caixas.answer(u"OK"_s);
        digitar(f->edtFone, QString::fromLatin1(c.digitado));
        EXPECT_EQ(f->cliente().CDCLI, c.cliente);
        if (c.cliente == 5) {
            EXPECT_EQ(f->edtNome->text(), u"MARIA DA SILVA"_s);
            EXPECT_EQ(f->edtinstagram->text(), u"@maria"_s) << "the social record is the customer's own";
            EXPECT_EQ(f->edtNiver->text(), u"05/12"_s);
        }
    }
    // "991234567" matched both Marias under any area code: the lookup opened.
    EXPECT_EQ(dialogos.consultas, QStringList{u"t_cli"_s});
    EXPECT_EQ(caixas.texts(), QStringList{u"Telefone não encontrado!"_s});
}

TEST_P(ConsFoneScreenTest, TwoMatchesOpenTheLookupAndItsChoiceLoads)
{
    dialogos.resposta = u"6"_s;
    auto f = abrir(0);
    digitar(f->edtFone, u"9123-4567"_s);
    EXPECT_EQ(dialogos.consultas.size(), 1);
    EXPECT_EQ(f->cliente().CDCLI, 6);
    EXPECT_EQ(f->edtNome->text(), u"MARIA SOUZA"_s);
}

TEST_P(ConsFoneScreenTest, ANewCustomerStartsEmptyAndAFailedSaveStaysOpen)
{
    auto f = abrir(1);  // the walk-in consumer, with a CPF and a credit limit
    caixas.answer(u"OK"_s);
    digitar(f->edtFone, u"4132323232"_s);
    digitar(f->edtNome, u"JOAO NOVO"_s);
    EXPECT_TRUE(f->Inserindo);
    caixas.answer(u"OK"_s);
    f->btnSalvarClick();
    EXPECT_TRUE(f->isVisible()) << "street and neighbourhood are missing";
    EXPECT_EQ(caixas.texts().last(),
              u"Os campos NOME, ENDEREÇO, BAIRRO, CIDADE, UF, CEP, DDD E TELEFONE são obrigatórios"_s);
    f->edtEnd->setText(u"RUA NOVA"_s);
    f->edtNum->setText(u"12"_s);
    f->cbBairro->setEditText(u"CENTRO"_s);
    f->btnSalvarClick();
    EXPECT_FALSE(f->isVisible());
    const int novo = f->cliente().CDCLI;
    ASSERT_GT(novo, 6);
    EXPECT_EQ(db().scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = ?"_s, {novo}).toString(), u"JOAO NOVO"_s);
    EXPECT_EQ(db().scalar(u"SELECT FONECLI FROM T_CLI WHERE CDCLI = ?"_s, {novo}).toString(), u"32323232"_s);
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(CNPJ_CPFCLI, '') FROM T_CLI WHERE CDCLI = ?"_s, {novo}).toString(),
              QString()) << "the consumer's document was copied into the new customer";
    EXPECT_DOUBLE_EQ(db().scalar(u"SELECT COALESCE(LMTCREDCLI, 0) FROM T_CLI WHERE CDCLI = ?"_s, {novo}).toDouble(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_REDESOCCLI WHERE CDCLI = ?"_s, {novo}).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = 1"_s).toString(), u"CONSUMIDOR"_s);
}

// Confirmar without a telephone is refused for a customer and the cursor
// goes back to it; the walk-in consumer needs none, and its row is never
// changed here.
TEST_P(ConsFoneScreenTest, AnEmptyTelephoneIsAskedForUnlessTheCustomerIsTheConsumer)
{
    auto f = abrir(5);
    ASSERT_EQ(f->edtNome->text(), u"MARIA DA SILVA"_s);
    f->edtFone->clear();
    caixas.answer(u"OK"_s);
    f->btnSalvarClick();
    EXPECT_EQ(caixas.texts().last(), u"Informe o telefone!"_s);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->edtFone->hasFocus());
    EXPECT_EQ(db().scalar(u"SELECT FONECLI FROM T_CLI WHERE CDCLI = 5"_s).toString(), u"991234567"_s);

    auto c = abrir(1);
    c->edtFone->clear();
    c->edtObs->setText(u"BALCAO"_s);
    const int antes = db().scalar(u"SELECT COUNT(*) FROM T_CLI"_s).toInt();
    c->btnSalvarClick();
    EXPECT_FALSE(c->isVisible()) << "the consumer needs no telephone";
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CLI"_s).toInt(), antes);
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(OBSCLI3, '') FROM T_CLI WHERE CDCLI = 1"_s).toString(), QString())
        << "the consumer's row is never updated";
    EXPECT_EQ(caixas.texts().size(), 1);
}

TEST_P(ConsFoneScreenTest, LoadingACustomerEndsTheInsertMode)
{
    auto f = abrir(0);
    digitar(f->edtNome, u"ZECA"_s);
    EXPECT_TRUE(f->Inserindo);
    digitar(f->edtFone, u"41991234567"_s);
    EXPECT_FALSE(f->Inserindo);
    f->edtObs->setText(u"TOCAR A CAMPAINHA"_s);
    f->btnSalvarClick();
    EXPECT_EQ(f->cliente().CDCLI, 5);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CLI"_s).toInt(), 3);
    EXPECT_EQ(db().scalar(u"SELECT OBSCLI3 FROM T_CLI WHERE CDCLI = 5"_s).toString(), u"TOCAR A CAMPAINHA"_s);
    EXPECT_EQ(db().scalar(u"SELECT FANTCLI FROM T_CLI WHERE CDCLI = 6"_s).toString(), u"MARIA"_s)
        << "the namesake was touched";
}

VX_DB_TEST_SUITE(ConsFoneScreenTest);

} // namespace
} // namespace vx::test
