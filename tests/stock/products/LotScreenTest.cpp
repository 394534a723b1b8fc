#include "core/db/ConnectionFile.h"
#include "core/dm/EnviadorDeEmail.h"
#include "core/ui/SettingsForm.h"
#include "stock/forms/TF_ConfEmailLotes.h"
#include "stock/forms/Tf_lotes.h"
#include "stock/inventory/LotesDeCaixas.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/stock/products/InventoryFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TelaNoBancoTest.h"
#include "tests/support/TestEnv.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class LotScreenTest : public TelaComoCaixa<InventoryDbTest>
{
protected:
    void conectado() override
    {
        contexto.empresa.SetDEEMP(u"LOJA MATRIZ"_s);
        contexto.usuario.SetCDUSU(u"ANA"_s);
        contexto.sessao.matriz = 1;
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (500, 1, 'LOJA MATRIZ')"_s);
    }
    static void digitar(QLineEdit *campo, const QString &texto)
    {
        campo->setFocus();
        campo->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    }
    static QStringList abas(const stock::Tf_lotes &f)
    {
        QStringList r;
        for (int i = 0; i < f.abas->count(); ++i)
            r << f.abas->tabText(i);
        return r;
    }
};

TEST_P(LotScreenTest, TheTabsAndTheWriteOffFollowTheRights)
{
    struct Caso
    {
        QSet<QString> visiveis, habilitados;
        QStringList abas;
        bool baixar;
    };
    const Caso casos[] = {
        {{}, {}, {u"Consultar"_s}, false},
        {{u"LotesEnviar1"_s}, {u"EstoqueBaixarCXnoControleLotes"_s}, {u"Enviar"_s, u"Consultar"_s}, true},
        {{u"LotesReceber1"_s, u"LotesEnviar1"_s}, {}, {u"Receber"_s, u"Enviar"_s, u"Consultar"_s}, false},
    };
    for (const Caso &k : casos) {
        contexto.visiveis = k.visiveis;
        contexto.habilitados = k.habilitados;
        stock::Tf_lotes f(contexto);
        f.show();
        EXPECT_EQ(abas(f), k.abas);
        EXPECT_EQ(f.btnBaixar->isEnabled(), k.baixar);
        EXPECT_EQ(f.LbTitulo->text(), u"Controle de Lotes - "_s + k.abas.first());
    }
}

TEST_P(LotScreenTest, BoxesAreAddedAndDeletedByKeysAndReceivedAfterTheConfirmation)
{
    contexto.visiveis = {u"LotesReceber1"_s, u"LotesEnviar1"_s};
    stock::Tf_lotes f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    auto &r = f.receber;
    caixas.answer(u"OK"_s);
    f.AdicionarRecebida();
    EXPECT_EQ(caixas.texts().last(), u"Informe o Produto"_s);
    digitar(r.produto, u"10"_s);
    EXPECT_EQ(r.descricao->text(), u"FARINHA"_s);
    EXPECT_EQ(r.preco->text(), u"5,00"_s); // the product's cost
    // A letter is refused; a full stop becomes a comma.
    caixas.answer(u"OK"_s);
    r.unidades->setFocus();
    QTest::keyClick(r.unidades, Qt::Key_X);
    EXPECT_EQ(caixas.texts().last(), u"\rInforme somente números!"_s);
    QTest::keyClicks(r.unidades, u"2.5"_s);
    EXPECT_EQ(r.unidades->text(), u"2,5"_s);
    r.adicionar->click();
    // Without box and lot the same box may come twice.
    digitar(r.unidades, u"2,5"_s);
    r.adicionar->click();
    ASSERT_EQ(r.caixas.size(), 2);
    EXPECT_EQ(r.pesoTotal->text(), u"5,00"_s);
    EXPECT_EQ(r.precoTotal->text(), u"25,00"_s);
    digitar(r.unidades, u"1"_s);
    digitar(r.caixa, u"4"_s);
    digitar(r.lote, u"7"_s);
    r.adicionar->click();
    digitar(r.unidades, u"1"_s);
    digitar(r.caixa, u"4"_s);
    digitar(r.lote, u"7"_s);
    caixas.answer(u"OK"_s);
    r.adicionar->click();
    EXPECT_EQ(caixas.texts().last(), stock::MensagemDeCaixaRepetida);
    ASSERT_EQ(r.caixas.size(), 3);
    // Delete removes the current row, and the totals follow.
    r.grade->setFocus();
    r.grade->setCurrentCell(0, 0);
    QTest::keyClick(r.grade, Qt::Key_Delete);
    ASSERT_EQ(r.caixas.size(), 2);
    EXPECT_EQ(r.pesoTotal->text(), u"3,50"_s);
    // The release refused: nothing is written.
    caixas.answer(u"OK"_s);
    r.confirmar->click();
    EXPECT_EQ(dialogos.liberacoes.last().modo, 12);
    EXPECT_EQ(caixas.texts().last(), u"\nSeu usuário ou senha estão incorretos!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE"_s), 0);
    dialogos.liberacao.ok = true;
    caixas.answer(u"OK"_s);
    r.confirmar->click();
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com êxito!"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE WHERE USUARIO = 'ANA'"_s), 2);
    EXPECT_EQ(saldo(1, 10), c("13.5"));
    EXPECT_TRUE(r.caixas.isEmpty());
    EXPECT_EQ(r.pesoTotal->text(), u"0,00"_s);
    // The consult shows both; the write-off needs its right.
    f.abas->setCurrentIndex(2);
    f.btnConsultar->click();
    ASSERT_EQ(f.Consulta().size(), 2);
    EXPECT_EQ(f.lbtotalpeso->text(), u"3,50"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The consult's product and customer codes are checked as they are left: an
// unknown one is told and keeps the focus, a known one passes in silence.
TEST_P(LotScreenTest, TheConsultRefusesAProductOrCustomerItDoesNotKnow)
{
    stock::Tf_lotes f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(abas(f), QStringList{u"Consultar"_s});
    caixas.answer(u"OK"_s);
    digitar(f.edtProdCons, u"999"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Item não encontrado!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.edtProdCons);
    digitar(f.edtProdCons, u"10"_s);
    EXPECT_EQ(caixas.texts().size(), 1);
    caixas.answer(u"OK"_s);
    digitar(f.edtCliente, u"777"_s);
    EXPECT_EQ(caixas.texts().last(), u"Cliente não encontrado!"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.edtCliente);
    digitar(f.edtCliente, u"500"_s);
    EXPECT_EQ(caixas.texts().size(), 2);
    EXPECT_EQ(caixas.pendingAnswers(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(LotScreenTest, ADispatchNeedsItsLotAndABoxNumber)
{
    contexto.visiveis = {u"LotesEnviar1"_s};
    stock::Tf_lotes f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    auto &e = f.enviar;
    digitar(e.produto, u"10"_s);
    digitar(e.unidades, u"1"_s);
    caixas.answer(u"OK"_s);
    e.adicionar->click();
    EXPECT_EQ(caixas.texts().last(), u"Informe o Lote Produto"_s);
    digitar(e.lote, u"9"_s);
    digitar(e.unidades, u"1"_s);
    caixas.answer(u"OK"_s);
    e.adicionar->click();
    EXPECT_EQ(caixas.texts().last(), u"Falha ao adicionar este registro."_s);
    EXPECT_TRUE(e.caixas.isEmpty());
    digitar(e.caixa, u"1"_s);
    e.adicionar->click();
    ASSERT_EQ(e.caixas.size(), 1);
    // Sent, not mailed: the file is written in the home and the list previewed.
    dialogos.liberacao.ok = true;
    caixas.answer(u"Não"_s);
    caixas.answer(u"OK"_s);
    e.confirmar->click();
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com êxito!"_s);
    EXPECT_TRUE(f.Arquivo().endsWith(u"Lote04052026103000.csv"_s)) << f.Arquivo().toStdString();
    EXPECT_TRUE(QFile::exists(f.Arquivo()));
    EXPECT_EQ(dialogos.paginas.size(), 1);
    ASSERT_EQ(dialogos.visualizado.pageCount(), 1);
    const QStringList impresso = dialogos.visualizado.pages.first().texts();
    for (const QString &t : {u"RELAÇÃO DE ITENS ENVIADOS"_s, u"Pág.: 1/1"_s, u"Data de envio: 04/05/2026"_s,
                             u"Hora: 10:30:00"_s, u"Código"_s, u"Fabricação"_s, u"Validade"_s, u"Caixa"_s,
                             u"Unidades"_s, u"Lote"_s, u"Usuário: ANA"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(impresso.contains(t)) << t.toStdString() << "\n" << impresso.join(u'|').toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTEENV"_s), 1);
    // The receiving store reads the file back into its grid.
    contexto.visiveis = {u"LotesReceber1"_s};
    stock::Tf_lotes g(contexto);
    g.show();
    caixas.answer(u"OK"_s);
    g.LerArquivo(f.Arquivo());
    EXPECT_EQ(caixas.texts().last(), u"Processo concluído com sucesso!!!"_s);
    ASSERT_EQ(g.receber.caixas.size(), 1);
    EXPECT_EQ(g.receber.caixas.first().lote, 9);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(LotScreenTest);

TEST_P(LotScreenTest, TheMailAccountIsTypedOnItsScreenWithoutShowingThePassword)
{
    QTemporaryDir configuracoes;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configuracoes.path());
    contexto.visiveis = {u"LotesEnviar1"_s};
    stock::Tf_lotes f(contexto);
    f.show();
    ASSERT_NE(f.btnConfEmail, nullptr);
    const auto digitarNaTela = [](stock::TF_ConfEmailLotes &d, const char *caminho, const QString &texto) {
        QWidget *w = d.campos->field(QString::fromLatin1(caminho));
        ASSERT_NE(w, nullptr) << caminho;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        QTest::keyClicks(w, texto);
    };
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<stock::TF_ConfEmailLotes *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Configuração do E-mail de Lotes"_s);
        digitarNaTela(*d, "Estoque/Lotes/SmtpServidor", u"smtp.loja.test"_s);
        digitarNaTela(*d, "Estoque/Lotes/SmtpPorta", u"587"_s);
        digitarNaTela(*d, "Estoque/Lotes/SmtpUsuario", u"lotes"_s);
        digitarNaTela(*d, "Estoque/Lotes/SmtpSenha", u"segredo 9"_s);
        caixas.answer(u"OK"_s);
        d->btnSalvar->click();
    });
    f.btnConfEmail->click();
    EXPECT_EQ(caixas.texts().last(), u"Configuração do e-mail gravada."_s);
    const TEmail conta = stock::ContaDoEmailDeLotes();
    EXPECT_EQ(conta.servidor, u"smtp.loja.test"_s);
    EXPECT_EQ(conta.porta, u"587"_s);
    EXPECT_EQ(conta.usuario, u"lotes"_s);
    EXPECT_EQ(conta.Senha, u"segredo 9"_s);
    EXPECT_FALSE(QSettings(u"Vendrix"_s, u"Vendrix"_s).value(u"Estoque/Lotes/SmtpSenha"_s).toString().contains(u"segredo"));
    // Opened again, the password is not shown and closing keeps everything.
    stock::TF_ConfEmailLotes again(contexto);
    auto *senha = qobject_cast<QLineEdit *>(again.campos->field(u"Estoque/Lotes/SmtpSenha"_s));
    ASSERT_NE(senha, nullptr);
    EXPECT_TRUE(senha->text().isEmpty());
    EXPECT_EQ(senha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(qobject_cast<QLineEdit *>(again.campos->field(u"Estoque/Lotes/SmtpServidor"_s))->text(),
              u"smtp.loja.test"_s);
    EXPECT_EQ(stock::ContaDoEmailDeLotes().Senha, u"segredo 9"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

} // namespace
} // namespace vx::test
