/*
 * Checks which calls and contacts LembretesEmAtraso reports as due at a given moment, and how a
 * reminder's time, phone and text are formed. The rule test needs no database; the others insert
 * rows and list them for a reader whose rights they choose. The moment is an argument of Listar,
 * so a case picks its own time instead of depending on a clock.
 */
#include "core/shell/LembretesEmAtraso.h"

#include "core/migration/AtualizacaoDoBanco.h"
#include "tests/core/shell/ShellDbFixture.h"

using namespace vx;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

const QDate Hoje(2025, 6, 2);

QDateTime as(int h, int m)
{
    return QDateTime(Hoje, QTime(h, m));
}

class RemindersTest : public test::ShellDbTest
{
protected:
    void SetUp() override
    {
        // A skip raised in the base SetUp only leaves that function, so it has to be tested for
        // here before db() is used.
        ShellDbTest::SetUp();
        if (IsSkipped())
            return;
        // JOAO and MARIA share a sector and PEDRO has another. The customer and reason 4 below are
        // the ones the rows made by ligacao point to.
        db().command(u"INSERT INTO T_USERS (CDUSU, DEUSU, SETOR) VALUES ('JOAO', 'Joao', 'VENDAS'), "
                     "('MARIA', 'Maria', 'VENDAS'), ('PEDRO', 'Pedro', 'OFICINA')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, DDDCLI, FONECLI) VALUES (1, 1, 'ANA', '092', '32321000')"_s);
        db().command(u"INSERT INTO T_MOTCHAM (AUTOCOD, DESCRICAO) VALUES (4, 'COBRANCA')"_s);
    }

    // Inserts one call for customer 1. RETORNO and DATA both get retorno, the scheduled hour goes
    // apart as text, and an invalid nvhora is stored as NULL, which means not postponed.
    void ligacao(int autocod, const char *usuario, const char *operador, const QDateTime &retorno, const char *hora,
                 const char *st = "A", const QDateTime &nvhora = {})
    {
        db().command(u"INSERT INTO T_LIGCLI (AUTOCOD, CDCLI, CDEMP, USUARIO, OPERADOR, RETORNO, DATA, HRAGEND, ST, "
                     "MOTIVO, ASSUNTO, NVHORA) VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?, 4, 'ligar', ?)"_s,
                     {autocod, QString::fromLatin1(usuario), QString::fromLatin1(operador),
                      retorno.toString(u"yyyy-MM-dd HH:mm:ss"_s), retorno.toString(u"yyyy-MM-dd HH:mm:ss"_s),
                      QString::fromLatin1(hora), QString::fromLatin1(st),
                      nvhora.isValid() ? QVariant(nvhora.toString(u"yyyy-MM-dd HH:mm:ss"_s)) : QVariant()});
    }

    QList<int> codigos(const LeitorDaAgenda &l, const QDateTime &agora)
    {
        QList<int> r;
        // A contact comes back with tp L and gets a negative code, so it cannot be mistaken for a
        // call of the same number. The order of the list is kept.
        for (const LembreteEmAtraso &x : LembretesEmAtraso::Listar(db(), l, agora))
            r << (x.tp == u"L" ? -x.autocod : x.autocod);
        return r;
    }

    // The user is joao while the rows hold JOAO, so matching on the user has to ignore case. The
    // operator OPJ is a second way to match a call.
    static LeitorDaAgenda administrador(LeitorDaAgenda::Alcance alcance = LeitorDaAgenda::Alcance::Todas)
    {
        LeitorDaAgenda l;
        l.administrador = true;
        l.alcance = alcance;
        l.usuario = u"joao"_s;
        l.operador = u"OPJ"_s;
        l.setor = u"VENDAS"_s;
        return l;
    }
};

} // namespace

TEST(RemindersRules, ScheduledMomentAndPhone)
{
    const QDateTime data(Hoje, QTime(9, 45));
    // A written hour wins over the time in the date. Without one the last argument decides: false
    // gives midnight, true keeps the date's own 09:45.
    EXPECT_EQ(LembretesEmAtraso::Agendado(data, u"14:00"_s, false), as(14, 0));
    EXPECT_EQ(LembretesEmAtraso::Agendado(data, u"  "_s, false), as(0, 0));
    EXPECT_EQ(LembretesEmAtraso::Agendado(data, QString(), true), as(9, 45));
    EXPECT_EQ(LembretesEmAtraso::Agendado(data, u"8:05"_s, true), as(8, 5));
    LembreteEmAtraso l;
    l.dddcli = u"092"_s;
    l.fonecli = u"32321000"_s;
    // The area code loses its leading zero. A space stands before an eight-digit number but not
    // before a nine-digit one.
    EXPECT_EQ(l.Telefone(), u"92 32321000");
    l.fonecli = u"992345678"_s;
    EXPECT_EQ(l.Telefone(), u"92992345678");
    l.dddcli = u"92"_s;
    EXPECT_EQ(l.Telefone(), u"92992345678");
    l.assunto = u"a"_s;
    l.assunto2 = u"b"_s;
    l.assunto3 = u"c"_s;
    EXPECT_EQ(l.Texto(), u"A\r B\r C");
}

TEST_P(RemindersTest, DueFromHalfAnHourBeforeOrFromThePostponedMomentNeverDone)
{
    // Call 1 is set for 14:00, so it is due from 13:30. Call 2 has the same hour but was postponed
    // to 15:00, where no half hour is taken off: it is still absent at 14:59. Call 3 is days late,
    // but its ST is R and it never shows.
    ligacao(1, "JOAO", "OPJ", QDateTime(Hoje, QTime(0, 0)), "14:00");
    ligacao(2, "JOAO", "OPJ", QDateTime(Hoje, QTime(0, 0)), "14:00", "A", as(15, 0));
    ligacao(3, "JOAO", "OPJ", QDateTime(Hoje.addDays(-3), QTime(0, 0)), "10:00", "R");
    const struct
    {
        QDateTime agora;
        QList<int> esperados;
    } casos[] = {
        {as(13, 29), {}},
        {as(13, 30), {1}},
        {as(14, 59), {1}},
        {as(15, 0), {1, 2}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(codigos(administrador(), c.agora), c.esperados) << c.agora.toString().toStdString();

    // Not an administrator: nothing, whatever the reach.
    LeitorDaAgenda comum = administrador();
    comum.administrador = false;
    EXPECT_TRUE(codigos(comum, as(18, 0)).isEmpty());
}

TEST_P(RemindersTest, RightsChooseWhoseRemindersAndTheUserMatchIgnoresCase)
{
    const QDateTime ontem(Hoje.addDays(-1), QTime(0, 0));
    // Call 1 is the reader's by user, call 2 by operator, call 3 only shares the sector and call 4
    // is in another one. Narrowing the reach therefore drops 4 first, then 3.
    ligacao(1, "JOAO", "X", ontem, "08:00");
    ligacao(2, "MARIA", "OPJ", ontem, "09:00");
    ligacao(3, "MARIA", "Y", ontem, "10:00");
    ligacao(4, "PEDRO", "Z", ontem, "11:00");
    using A = LeitorDaAgenda::Alcance;
    EXPECT_EQ(codigos(administrador(A::Todas), as(12, 0)), (QList<int>{1, 2, 3, 4}));
    EXPECT_EQ(codigos(administrador(A::MesmoSetor), as(12, 0)), (QList<int>{1, 2, 3}));
    EXPECT_EQ(codigos(administrador(A::Proprias), as(12, 0)), (QList<int>{1, 2}));
}

TEST_P(RemindersTest, ContactsJoinTheCallsInScheduleOrder)
{
    ligacao(1, "JOAO", "X", QDateTime(Hoje, QTime(0, 0)), "10:00");
    // HRAGEND is NULL, so the hour comes from DTRETORNO: 09:15 puts this contact before the 10:00
    // call, although it is inserted after it.
    db().command(u"INSERT INTO T_CONTATO (CDCONT, CDEMP, DECONT, CODUSU, OBSCONT, FONECONT, EMAILCONT, ST, DTRETORNO, "
                 "HRAGEND, LOJA) VALUES (7, 1, 'FORNECEDOR X', 'JOAO', 'visita', '3232', 'x@y.com', 'A', ?, NULL, "
                 "'LOJA 2')"_s,
                 {as(9, 15).toString(u"yyyy-MM-dd HH:mm:ss"_s)});
    // At 11:00 this one is well past its time, but its ST is R, so the list must still have two
    // entries.
    db().command(u"INSERT INTO T_CONTATO (CDCONT, CDEMP, DECONT, CODUSU, ST, DTRETORNO) VALUES (8, 1, 'FEITO', "
                 "'JOAO', 'R', ?)"_s,
                 {as(8, 0).toString(u"yyyy-MM-dd HH:mm:ss"_s)});
    const QList<LembreteEmAtraso> l = LembretesEmAtraso::Listar(db(), administrador(), as(11, 0));
    ASSERT_EQ(l.size(), 2);
    EXPECT_EQ(l.at(0).tp, u"L");
    EXPECT_EQ(l.at(0).hrAgend, u"09:15");
    // For a contact, LOJA fills motivo and the contact's phone fills assunto2.
    EXPECT_EQ(l.at(0).motivo, u"LOJA 2");
    EXPECT_EQ(l.at(0).assunto2, u"3232");
    EXPECT_EQ(l.at(0).operador, u"JOAO");
    EXPECT_EQ(l.at(0).retorno, u"02/06/2025");
    EXPECT_EQ(l.at(1).tp, u"A");
    EXPECT_EQ(l.at(1).motivo, u"COBRANCA");
    EXPECT_EQ(l.at(1).decli, u"ANA");
    EXPECT_EQ(l.at(1).Telefone(), u"92 32321000");
    // A contact without an hour, 40 minutes ahead, is not due yet.
    EXPECT_EQ(LembretesEmAtraso::Listar(db(), administrador(), as(8, 35)).size(), 0);
}

VX_DB_TEST_SUITE(RemindersTest);
