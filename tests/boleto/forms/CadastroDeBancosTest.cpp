// The bank and carrier register on the offscreen platform: loading and
// saving a carrier, the counters guarded against other stations, one row
// per code, secrets sealed, the PIX key and the certificate checks.

#include "boleto/forms/TF_cadBco.h"
#include "boleto/issue/CadastroDeBancos.h"
#include "core/util/Error.h"
#include "core/util/VendrixHome.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestCertificate.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using boleto::forms::TF_cadBco;

// Drives the carrier screen TF_cadBco against a T_BCO table seeded with one row, code 237, and
// checks both what the screen shows and what the table keeps. A test usually enters a code through
// carregar(), which loads the row or leaves a new record, edits the fields and calls salvar(). The
// outcome is then read from the message boxes gathered in caixas and from SQL queries. The one-row
// rule is tested below the screen, by calling SalvarConta() directly. The whole suite runs once on
// SQLite and once on PostgreSQL.
class CadastroDeBancosTest : public TelaNoBancoTest
{
protected:
    // Later tests lean on these values: the counter 41, an account of exactly seven digits, and a
    // CNPJ stored without its mask. Being the only row, it is also updated and read without a
    // WHERE in the counter test.
    void semear() override
    {
        db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL, AGENCIA, CONTA, DIGCONTA, CEDENTE, NRBOLETO, "
                     "REMESSA, LOTE, TIPOCOB, LAYOUT, Ambiente, CNPJConta) VALUES ('237', 'BRADESCO', 'S', 'S', "
                     "'1234', '1234567', '8', '1234567', 41, 7, 3, 'cobBradesco', 'CNAB 400', 'ambProducao', "
                     "'11222333000181')"_s);
    }
    // Boxes with no queued answer are closed with OK; only the save confirmation needs an explicit
    // "Sim".
    void conectado() override { caixas.setDefaultAnswer(u"OK"_s); }

    // Opens the screen and leaves the code field as a user would. It can be called again on the
    // same screen after a save, to read the row back.
    void carregar(TF_cadBco &t, const QString &codigo)
    {
        abrir(t);
        t.DBEdit1->setFocus();
        t.DBEdit1->setText(codigo);
        // QLineEdit::setText() clears the modified flag, so the flag has to be set after the text
        // for it to count as typed.
        t.DBEdit1->setModified(true);
        t.DBEdit1Exit();
    }
    // Checks nothing itself: the save may be refused, and the caller reads the last message to
    // find out.
    void salvar(TF_cadBco &t)
    {
        // Queued before the click, because the question comes up while the click is being handled.
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(t.bSalvar, Qt::LeftButton);
    }
};

// Opening the register makes the collection folders; the "Conta" label
// explains, in its own window, why the field matters.
TEST_P(CadastroDeBancosTest, OpeningMakesTheCollectionFoldersAndTheAccountLabelExplains)
{
    // Removes folders left by an earlier run, which would let the checks pass without the screen
    // creating anything.
    QDir(VendrixHome::file(u"BOLETO"_s)).removeRecursively();
    // The constructor alone makes the folders; they are checked before the screen is opened.
    TF_cadBco t(contexto);
    for (const char *pasta : {"BOLETO", "BOLETO/REMESSA", "BOLETO/RETORNO", "BOLETO/BACKUP"})
        EXPECT_TRUE(QFileInfo(VendrixHome::file(QString::fromLatin1(pasta))).isDir()) << pasta;
    abrir(t);
    // Drops anything shown while opening, so the count of one below belongs to the label.
    caixas.clear();
    const QRect r = t.lbConta->contentsRect();
    // Aims six pixels inside the left edge, at mid-height. Without a position the click would go
    // to the widget's centre, which may lie beyond the text of a wide label.
    QTest::mouseClick(t.lbConta, Qt::LeftButton, {}, QPoint(r.left() + 6, r.center().y()));
    ASSERT_EQ(caixas.shown().size(), 1);
    EXPECT_EQ(caixas.last().caption, u"Info"_s);
    EXPECT_EQ(caixas.last().text, u"Preencher este campo com algum valor para que este cadastro fique disponível para o "
                                  "contas a receber e tesouraria"_s);
    EXPECT_EQ(caixas.last().kind, DialogRequest::Kind::Informacao);
}

TEST_P(CadastroDeBancosTest, ExistingCodeLoadsAndSavesTheSameRow)
{
    TF_cadBco t(contexto);
    carregar(t, u"237"_s);
    EXPECT_EQ(t.DEBAN->text(), u"BRADESCO"_s);
    EXPECT_EQ(t.NRBOLETO->text(), u"41"_s);
    // The combo keeps the stored name as item data and shows a separate caption, so the two are
    // checked apart.
    EXPECT_EQ(t.TIPOCOB->currentData().toString(), u"cobBradesco"_s);
    EXPECT_TRUE(t.TIPOCOB->currentText().startsWith(u"237 - BRADESCO"_s))
        << "the bank, not the stored name: " << t.TIPOCOB->currentText().toStdString();
    EXPECT_EQ(t.LAYOUT->currentText(), u"CNAB 400"_s);
    EXPECT_EQ(t.Ambiente->currentData().toString(), u"ambProducao"_s);
    EXPECT_EQ(t.Ambiente->currentText(), u"Produção"_s);
    EXPECT_EQ(t.CNPJConta->text(), u"11.222.333/0001-81"_s);
    t.DEBAN->setText(u"BRADESCO S.A."_s);
    salvar(t);
    // Comparing the whole list also proves that opening and loading showed no box of their own.
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Cadastro?"_s, u"Registro atualizado com sucesso!!!"_s}));
    // Still one row: saving a loaded code updates it and does not insert a second.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_BCO"_s), 1);
    EXPECT_EQ(texto(u"SELECT DEBAN FROM T_BCO WHERE CDBAN = '237'"_s), u"BRADESCO S.A."_s);
    EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO WHERE CDBAN = '237'"_s), 41);
    EXPECT_TRUE(t.DBEdit1->text().isEmpty()); // back to the empty start
}

TEST_P(CadastroDeBancosTest, NewCodeInsertsWithDefaultsAndSealedSecrets)
{
    TF_cadBco t(contexto);
    carregar(t, u"341"_s);
    EXPECT_EQ(t.Ambiente->currentData().toString(), u"ambPreProducao"_s);
    EXPECT_EQ(t.Ambiente->currentText(), u"Pré-produção"_s);
    // Index -1 means no PIX key kind is chosen; it is saved as NULL or blank, which the COALESCE
    // below treats alike.
    EXPECT_EQ(t.TipoChavePIX->currentIndex(), -1);
    t.DEBAN->setText(u"ITAU"_s);
    t.ClientSecret->setText(u"segredo-do-cliente"_s);
    t.SenhaDoCert->setText(u"senha123"_s);
    salvar(t);
    EXPECT_EQ(caixas.texts().last(), u"Registro incluído com sucesso!!!"_s);
    EXPECT_EQ(texto(u"SELECT Ambiente FROM T_BCO WHERE CDBAN = '341'"_s), u"ambPreProducao"_s);
    EXPECT_EQ(texto(u"SELECT COALESCE(TipoChavePIX, '') FROM T_BCO WHERE CDBAN = '341'"_s), QString());
    const QString guardado = texto(u"SELECT ClientSecret FROM T_BCO WHERE CDBAN = '341'"_s);
    // Needed beside the next check, since an empty column would also not contain the secret.
    EXPECT_FALSE(guardado.isEmpty());
    EXPECT_FALSE(guardado.contains(u"segredo"_s));
    EXPECT_FALSE(texto(u"SELECT SenhaDoCert FROM T_BCO WHERE CDBAN = '341'"_s).contains(u"senha123"_s));
    // Read back through the register, the secret is the one typed.
    carregar(t, u"341"_s);
    // text() returns the real characters even in password mode, so this compares the unsealed
    // value.
    EXPECT_EQ(t.ClientSecret->text(), u"segredo-do-cliente"_s);
    EXPECT_EQ(t.ClientSecret->echoMode(), QLineEdit::Password);
}

struct CasoDoContador
{
    const char *nome;
    int naOutraEstacao; // NRBOLETO written by another station after loading (0: none)
    const char *digitado; // what the user leaves in "Último Nosso Número"
    // NRBOLETO in the table after the save.
    int esperado;
    // Whether the save must end with the message about another station and leave the row
    // untouched.
    bool recusado;
};

// The screen remembers the 41 it loaded. Typing 41 again is no edit, so the other station's 50
// stays and the name is still saved. Typing 45 is an edit, but the row now holds 50 instead of 41,
// so the whole save is refused.
TEST_P(CadastroDeBancosTest, CounterIsWrittenOnlyWhenEditedAndUnchangedMeanwhile)
{
    const CasoDoContador casos[] = {
        {"edited, nobody else: written", 0, "45", 45, false},
        {"not edited while another station advanced it: kept", 50, "41", 50, false},
        {"edited while another station advanced it: refused", 50, "45", 50, true},
    };
    for (const CasoDoContador &c : casos) {
        SCOPED_TRACE(c.nome);
        // Earlier passes leave 45 or 50 behind; each case must load 41.
        db().command(u"UPDATE T_BCO SET NRBOLETO = 41"_s);
        caixas.clear();
        TF_cadBco t(contexto);
        carregar(t, u"237"_s);
        // Must come after loading, so that the screen holds an outdated counter.
        if (c.naOutraEstacao)
            db().command(u"UPDATE T_BCO SET NRBOLETO = ?"_s, {c.naOutraEstacao});
        t.NRBOLETO->setText(QString::fromLatin1(c.digitado));
        // Changed in every case, to show whether the save reached the other columns.
        t.DEBAN->setText(u"OUTRO NOME"_s);
        salvar(t);
        EXPECT_EQ(contar(u"SELECT NRBOLETO FROM T_BCO"_s), c.esperado);
        EXPECT_EQ(caixas.texts().last().contains(u"outra estação"_s), c.recusado) << caixas.texts().last().toStdString();
        // A refused save writes nothing at all.
        EXPECT_EQ(texto(u"SELECT DEBAN FROM T_BCO"_s), c.recusado ? u"BRADESCO"_s : u"OUTRO NOME"_s);
        // Puts the name back, or the refused case would find the one saved by the pass before it.
        db().command(u"UPDATE T_BCO SET DEBAN = 'BRADESCO'"_s);
    }
}

TEST_P(CadastroDeBancosTest, ACodeBelongsToOneRow)
{
    TT_BCO nova;
    // The leading space is deliberate input: " 237" must count as the stored code 237, or a second
    // row would slip in.
    nova.SetCDBAN(u" 237"_s);
    nova.SetDEBAN(u"OUTRO BRADESCO"_s);
    EXPECT_THROW(boleto::SalvarConta(db(), TT_BCO(), nova), Error);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_BCO"_s), 1);
}

// Typed past the bank's field, or with a letter, the agency or account is
// refused on saving, naming the field; the row stays as it was and the
// screen keeps what was typed for the correction.
TEST_P(CadastroDeBancosTest, AnAccountTheBankDoesNotTakeIsRefusedNamingTheField)
{
    TF_cadBco t(contexto);
    carregar(t, u"237"_s);
    QTest::keyClicks(t.CONTA, u"8"_s); // 1234567 becomes 12345678: eight of Bradesco's seven places
    salvar(t);
    EXPECT_TRUE(caixas.texts().last().startsWith(u"A conta 12345678 do beneficiário tem mais dígitos que os 7 do campo do banco"_s))
        << caixas.texts().last().toStdString();
    EXPECT_EQ(texto(u"SELECT CONTA FROM T_BCO WHERE CDBAN = '237'"_s), u"1234567"_s);
    EXPECT_EQ(t.CONTA->text(), u"12345678"_s);

    // The account is corrected first, so the agency is the only field left to refuse.
    t.CONTA->setText(u"1234567"_s);
    t.AGENCIA->clear();
    // The third character is the letter O, not a zero.
    QTest::keyClicks(t.AGENCIA, u"12O4"_s);
    salvar(t);
    EXPECT_TRUE(caixas.texts().last().startsWith(u"A agência \"12O4\" do beneficiário não é um número"_s))
        << caixas.texts().last().toStdString();
    EXPECT_EQ(texto(u"SELECT AGENCIA FROM T_BCO WHERE CDBAN = '237'"_s), u"1234"_s);

    // The same screen saves once both fields are right, so a refusal does not leave it stuck.
    t.AGENCIA->setText(u"1234"_s);
    salvar(t);
    EXPECT_EQ(caixas.texts().last(), u"Registro atualizado com sucesso!!!"_s);
}

TEST_P(CadastroDeBancosTest, BlankCodeIsRefusedOnLeavingAndOnSaving)
{
    TF_cadBco t(contexto);
    carregar(t, QString());
    EXPECT_EQ(caixas.texts(), QStringList{u"Este campo não pode estar em branco!"_s});
    // Clicked without salvar(), so no "Sim" is queued: a blank code is turned down with its own
    // message.
    QTest::mouseClick(t.bSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().last(), u"Atenção, o Campo código não pode estar vazio!!!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_BCO"_s), 1);
}

// The type and environment chosen before the code is typed stay chosen
// when the code is new; a stored account's own values replace them.
TEST_P(CadastroDeBancosTest, ANewCodeKeepsTheTypeAndEnvironmentAlreadyChosen)
{
    const struct
    {
        const char *codigo;
        const char *tipo, *ambiente; // expected after leaving the code
    } casos[] = {{"341", "cobItau", "ambTeste"}, {"237", "cobBradesco", "ambProducao"}};
    // Code 341 has no row, so the choices made on the screen survive; 237 has one, and its stored
    // values win. Each case gets a fresh screen so that no choice carries over.
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        TF_cadBco t(contexto);
        abrir(t);
        t.TIPOCOB->setCurrentIndex(t.TIPOCOB->findData(u"cobItau"_s));
        t.Ambiente->setCurrentIndex(t.Ambiente->findData(u"ambTeste"_s));
        // The steps of carregar() are written out because the choices have to be made between
        // opening the screen and entering the code.
        t.DBEdit1->setFocus();
        t.DBEdit1->setText(QString::fromLatin1(c.codigo));
        t.DBEdit1->setModified(true);
        t.DBEdit1Exit();
        EXPECT_EQ(t.TIPOCOB->currentData().toString(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(t.Ambiente->currentData().toString(), QString::fromLatin1(c.ambiente));
    }
    TF_cadBco t(contexto);
    carregar(t, u"341"_s);
    // Here the type is chosen after the code, and the test follows it into the table.
    t.TIPOCOB->setCurrentIndex(t.TIPOCOB->findData(u"cobItau"_s));
    t.DEBAN->setText(u"ITAU"_s);
    salvar(t);
    EXPECT_EQ(texto(u"SELECT TIPOCOB FROM T_BCO WHERE CDBAN = '341'"_s), u"cobItau"_s) << "the stored name, not the caption";
}

// An unrecognised text and an empty one both give tchNenhuma, but only the unrecognised one shows
// the error mark, as a carrier may have no PIX key.
TEST_P(CadastroDeBancosTest, PixKeyKindAndMarkFollowTheText)
{
    TF_cadBco t(contexto);
    carregar(t, u"237"_s);
    const struct
    {
        const char *chave;
        const char *tipo;
        bool marca;
    } casos[] = {{"12345678909", "tchCPF", false}, {"11222333000181", "tchCNPJ", false},
                 {"loja@example.com", "tchEmail", false}, {"abc", "tchNenhuma", true}, {"", "tchNenhuma", false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.chave);
        // setText() emits textChanged but not textEdited, so kind and mark must also follow text
        // set by the program.
        t.ChavePIX->setText(QString::fromLatin1(c.chave));
        EXPECT_EQ(t.TipoChavePIX->currentText(), QString::fromLatin1(c.tipo));
        // isVisibleTo() asks whether the mark would show along with the screen, so the result does
        // not depend on the window itself being visible.
        EXPECT_EQ(t.imgErroChave->isVisibleTo(&t), c.marca);
    }
}

TEST_P(CadastroDeBancosTest, CertificateCheckUsesTheTypedPasswordAndTheHome)
{
    const TestCertificate &cert = testCertificate();
    const QString dentro = VendrixHome::file(u"certificados/pix.pfx"_s);
    QDir().mkpath(QFileInfo(dentro).absolutePath());
    QFile f(dentro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(cert.pkcs12);
    // Closing flushes the data to disk before the screen reads the certificate.
    f.close();

    TF_cadBco t(contexto);
    carregar(t, u"237"_s);
    // An empty choice still runs the check and reports the missing path.
    t.EscolherCertificado(QString());
    EXPECT_EQ(t.lbErroCertificado->text(), u"Arquivo não especificado"_s);
    EXPECT_TRUE(t.imgErroCertificado->isVisibleTo(&t));
    t.CaminhoDoCert->setText(u"nao-existe.pfx"_s);
    t.VerificarCertificado();
    EXPECT_EQ(t.lbErroCertificado->text(), u"Arquivo não encontrado"_s);
    // Set before choosing the file, because EscolherCertificado() checks the certificate at once
    // with the password in the field.
    t.SenhaDoCert->setText(QString::fromUtf8(cert.password));
    t.EscolherCertificado(dentro);
    EXPECT_EQ(t.CaminhoDoCert->text(), u"certificados/pix.pfx"_s); // kept relative to the home
    EXPECT_EQ(t.lbErroCertificado->text(), u"OK"_s);
    EXPECT_FALSE(t.imgErroCertificado->isVisibleTo(&t));
    t.SenhaDoCert->setText(u"errada"_s);
    // Checks again from the two fields. Reaching the password error also shows that the relative
    // path was found under the home.
    t.VerificarCertificado();
    EXPECT_TRUE(t.lbErroCertificado->text().contains(u"senha incorreta"_s)) << t.lbErroCertificado->text().toStdString();
    EXPECT_TRUE(t.imgErroCertificado->isVisibleTo(&t));
}

INSTANTIATE_TEST_SUITE_P(Engines, CadastroDeBancosTest,
                         ::testing::Values(Dialect::Engine::SQLite, Dialect::Engine::PostgreSQL), engineName);

} // namespace
} // namespace vx::test
