/*
 * Seeds a small customer base for the telephone lookup tests and gives them helpers to open the
 * screen and type into it. semear fills the tables and then sets company, user and configuration
 * in contexto, which abrir hands to the screen. Message boxes and lookup windows are answered
 * through caixas and dialogos, so a test sets its answers there before the keystroke that needs
 * them.
 */
#pragma once

#include "core/db/ConnectionFile.h"
#include "core/db/Session.h"
#include "core/util/Clock.h"
#include "registers/forms/Tf_consFone.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DbFixture.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TestEnv.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace vx::test {

using namespace Qt::StringLiterals;

// The customer lookup by telephone over company 1 in Curitiba (area code
// 41): the walk-in customer 1, MARIA DA SILVA (5) on (41) 99123-4567 and
// MARIA SOUZA (6) on (11) 9123-4567.
class ClientesPorTelefoneTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        Session &s = db();
        s.command(u"INSERT INTO T_EMP (CDEMP, FANTEMP, CIDEMP, ESTEMP, BAIEMP, CEPEMP, DDDEMP) VALUES "
                  "(1, 'LOJA CENTRO', 'CURITIBA', 'PR', 'CENTRO', '80000-000', '41')"_s);
        // The two Marias are stored so that a short number is ambiguous: 91234567 is also the tail
        // of 991234567, and only the area codes 41 and 11 tell them apart.
        s.command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FANTCLI, ENDCLI, NUMCLI, BAICLI, CIDCLI, ESTCLI, DDDCLI, "
                  "FONECLI, CNPJ_CPFCLI, LMTCREDCLI) VALUES "
                  "(1, 1, 'CONSUMIDOR', 'CONSUMIDOR', 'RUA A', '1', 'CENTRO', 'CURITIBA', 'PR', '', '', '52998224725', 500), "
                  "(5, 1, 'MARIA DA SILVA', 'MARIA', 'RUA XV', '250', 'BATEL', 'CURITIBA', 'PR', '41', '991234567', '', 0), "
                  "(6, 1, 'MARIA SOUZA', 'MARIA', 'RUA B', '10', 'CENTRO', 'CURITIBA', 'PR', '11', '91234567', '', 0)"_s);
        // The customers above carry keys written by hand, and a test later expects a new customer
        // to get a key above 6.
        test::AlinharIdentidade(s, u"T_CLI"_s, u"CDCLI"_s);
        // The record of customer 6 begins with the full name of customer 5, so a search by name
        // instead of CDCLI could pick the wrong one.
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
    // The customer is prepared before the window is shown, and the window is made active so that
    // focus and key events reach its boxes. The caller owns the form.
    std::unique_ptr<registers::Tf_consFone> abrir(int cdcli)
    {
        auto f = std::make_unique<registers::Tf_consFone>(contexto);
        f->preparar(cdcli);
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }
    // Sends real key events instead of setText, so the handlers for typing and for Return run as
    // they do for a user. Old text is cleared first.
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
    // Members are built in declaration order, so the fixed clock has to stand before contexto,
    // which takes it, and contexto before dialogos.
    struct Relogio final : Clock
    {
        QDateTime now() const override { return QDateTime(QDate(2024, 3, 25), QTime(10, 0)); }
    } relogio;
    ContextoDeTeste contexto{relogio};
    DialogosDeTeste dialogos{contexto};
};

} // namespace vx::test
