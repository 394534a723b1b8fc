/*
 * Loads overdue reminders into their window and checks how a row is shown and how the buttons walk
 * the list. Carregar takes the whole list and shows its first row, and the Proximo and Anterior
 * clicks then change the labels together with cod and fone.
 */
#include "registers/forms/TF_lembrete.h"

#include "core/util/Clock.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/GuiFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class RemindersWindowGuiTest : public vx::test::GuiTest
{
protected:
    // The real clock will do, as no expectation below depends on the current time.
    vx::test::ContextoDeTeste contexto{vx::SystemClock::instance()};
};

// The area code has a leading zero, which the window drops: 092 is shown as 92. The third subject
// line is left unset, so the memo must show two lines.
vx::shell::LembreteEmAtraso lembrete(int cod, const char *cliente, const char *fone)
{
    vx::shell::LembreteEmAtraso l;
    l.autocod = cod;
    l.cdemp = 1;
    l.decli = QString::fromLatin1(cliente);
    l.contato = u"contato"_s;
    l.assunto = u"ligar"_s;
    l.assunto2 = u"de novo"_s;
    l.dddcli = u"092"_s;
    l.fonecli = QString::fromLatin1(fone);
    l.retorno = u"02/06/2025"_s;
    l.hrAgend = u"14:00"_s;
    return l;
}

TEST_F(RemindersWindowGuiTest, OneRowHidesTheNavigatorAndTwoLetItWalk)
{
    vx::registers::TF_lembrete w(contexto);
    w.show();
    w.Carregar({lembrete(5, "ana", "32321000")});
    EXPECT_TRUE(w.DBNavigator1->isHidden());
    EXPECT_TRUE(w.Panel2->isHidden());
    EXPECT_EQ(w.lbCliente->text(), u"ANA");
    EXPECT_EQ(w.lbcontato->text(), u"CONTATO");
    EXPECT_EQ(w.Memo1->toPlainText(), u"ligar\nde novo") << "one line per subject line, the empty third dropped";
    EXPECT_EQ(w.mskFone->text(), u"92 32321000");
    EXPECT_EQ(w.cod, 5);

    // A second call replaces the list and starts again at its first row, so one click on Proximo
    // reaches code 6.
    w.Carregar({lembrete(5, "ana", "32321000"), lembrete(6, "bia", "992345678")});
    EXPECT_FALSE(w.DBNavigator1->isHidden());
    QTest::mouseClick(w.Proximo, Qt::LeftButton);
    EXPECT_EQ(w.cod, 6);
    EXPECT_EQ(w.fone, u"92992345678");
    // At the last row the click has no effect: the code stays 6 instead of wrapping round to 5.
    QTest::mouseClick(w.Proximo, Qt::LeftButton);
    EXPECT_EQ(w.cod, 6);
    QTest::mouseClick(w.Anterior, Qt::LeftButton);
    EXPECT_EQ(w.lbCliente->text(), u"ANA");
}

} // namespace
