#pragma once

#include <functional>

#include "tests/core/dm/DmFixture.h"
#include "tests/sales/orders/OrderFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "sales/forms/TForm_Vendas.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace vx::test {

using namespace Qt::StringLiterals;

class RelogioDaTela final : public Clock
{
public:
    explicit RelogioDaTela(QDateTime at) : m_at(std::move(at)) {}
    QDateTime now() const override { return m_at; }

private:
    QDateTime m_at;
};

// The order screen of the shop of OrderDbTest, opened as screen 1 with the
// consumer customer, typed into by keys.
class OrderScreenFixture : public OrderDbTest
{
protected:
    void semear() override
    {
        OrderDbTest::semear();
        Session &s = db();
        s.command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 14 AND CDEMP = 1"_s);
        s.command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, DISP_BLOQ, DISPVEN) VALUES (1, 'A VISTA', 'S', 'N'), "
                  "(2, 'BOLETO 30', 'N', 'N')"_s);
        s.command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (1, 'DINHEIRO', 'S')"_s);
        // Both confirmed their invoice e-mail three times: it is not asked.
        s.command(u"UPDATE T_CLI SET FONECLI = '33334444', LMTCREDCLI = 1000, CONFMAIL = 3 WHERE CDCLI = 50"_s);
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FONECLI, LMTCREDCLI, CONFMAIL) VALUES (51, 1, "
                  "'MERCADO DOIS', '33334444', 1000, 3)"_s);
        ConectarComoOLogin(contexto, info());
        contexto.empresa.SetCDEMP(1);
        contexto.usuario.SetCDUSU(u"VENDEDOR"_s);
        contexto.config.SetCODCONS(1);
        contexto.config.SetCODDIN(1);
        contexto.config.SetCODVENDAAVISTA(1);
        contexto.sessao.ibgematriz = contexto.sessao.ibgeemplog = Matriz;
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    }
    void TearDown() override
    {
        tela.reset();
        EsquecerConfiguracaoDeConexao();
        OrderDbTest::TearDown();
    }
    // `antes` runs on the new screen before it is shown.
    sales::TForm_Vendas &abrir(const std::function<void(sales::TForm_Vendas &)> &antes = {})
    {
        caixas.setDefaultAnswer(u"OK"_s);
        tela = std::make_unique<sales::TForm_Vendas>(contexto);
        tela->setProperty("tela", 1);
        if (antes)
            antes(*tela);
        tela->show();
        QApplication::setActiveWindow(tela.get());
        tela->activateWindow();
        QCoreApplication::processEvents();
        return *tela;
    }
    // QUEIJO EM CAIXA (16), sold in the boxes of its batches.
    void cadastrarItemDeLote()
    {
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, "
                     "ATIVOSN, CDGRUIT, CODCST, UNDVEN, QTEMBITEM, ABRELOTE) "
                     "VALUES (16, 1, 'QUEIJO EM CAIXA', 10, 0, 8, 5, 'S', 'S', 3, '000', 'KG', 1, 'S')"_s);
    }
    // The screen's today moved by `dias`, as the lot table keeps a validity.
    QString diaDaValidade(int dias) const
    {
        return u"%1 00:00:00"_s.arg(relogio.now().date().addDays(dias).toString(u"yyyy-MM-dd"_s));
    }
    // Types the text into the focused field and presses Enter.
    void digitar(const QString &texto)
    {
        // A modal box that just closed may have taken the activation along.
        QApplication::setActiveWindow(tela.get());
        QWidget *campo = QApplication::focusWidget();
        ASSERT_NE(campo, nullptr);
        if (auto *e = qobject_cast<QLineEdit *>(campo))
            e->selectAll();
        QTest::keyClicks(campo, texto);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // The screen opens at the description: a user typing an item's code
    // clicks into the code field first.
    void clicarNoCodigo()
    {
        QApplication::setActiveWindow(tela.get());
        QTest::mouseClick(tela->DBEdit1, Qt::LeftButton);
    }
    QString focado() const
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }

    ScopedHome home;
    DialogSink caixas;
    ModalGuard modais;
    RelogioDaTela relogio{QDateTime(QDate(2024, 3, 25), QTime(10, 0))};
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
    std::unique_ptr<sales::TForm_Vendas> tela;
};

} // namespace vx::test
