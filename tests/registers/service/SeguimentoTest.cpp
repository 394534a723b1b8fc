/*
 * Exercises the customer follow-up against a real database: the contact log, the agenda that reads
 * it, and the lists of customers who bought or did not buy in a period. The fixture seeds
 * technicians, users and reasons on top of the base data; a test then adds its own lines with
 * linha(), calls the class under test and checks either what it returns or what SQL reads back
 * from the tables. Time is passed in as a parameter, so results do not depend on the day of the
 * run. ClientesInativosTest inherits the same seed and reads its lists page by page. A few cases
 * need no database and are plain TESTs.
 */
#include "core/db/Session.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/dm/ModeloPaginado.h"
#include "registers/customers/ProcedimentosDoAtendimento.h"
#include "registers/service/AgendaDeSeguimento.h"
#include "registers/service/ClientesInativos.h"
#include "registers/service/LigacoesDoCliente.h"
#include "core/db/ValoresSql.h"
#include "core/report/Renderer.h"
#include "tests/registers/service/ServiceFixture.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::registers;

// The follow-up of customers 10 and 11: reasons, technicians with their
// users and sectors, and a clock at 04/05/2026 10:30.
class SeguimentoTest : public ServiceTest
{
protected:
    // The base seed has to run first. Customer 10 is not inserted here, and the UPDATE below would
    // change no row, without any error, if he were not there yet.
    void semear() override
    {
        ServiceTest::semear();
        Session &s = db();
        s.command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (1, 'INSTALACAO'), (7, 'Manutencao')"_s);
        // The third technician is inactive, so the expected lists of operators, even the widest
        // one, leave him out.
        s.command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (1, 'JOAO', 'S'), (2, 'ANTONIO', 'S'), "
                  "(3, 'PEDRO', 'N')"_s);
        // A user is tied to a technician by codtec. SUPORTE has two users but only one of them is
        // a technician, which is why that sector offers a single operator while the agenda still
        // counts the lines of both users.
        s.command(u"INSERT INTO t_users (cdusu, setor, codtec) VALUES ('JOAO', 'SUPORTE', 1), ('ANA', 'SUPORTE', NULL), "
                  "('TONHO', 'VENDAS', 2)"_s);
        // Both values differ from those of endereco(), so a test can tell whether the address and
        // the phone were written back to the customer.
        s.command(u"UPDATE t_cli SET endcob = 'RUA VELHA', fonecli = '3222-1111' WHERE cdcli = 10"_s);
    }

    // Inserts one line of the contact log and returns its key. An empty retorno or st is stored as
    // NULL, while an empty operador or usuario goes in as given. Company 1, origin SUPORTE, reason
    // 1 and no equipment are fixed; tests that need other values update the row afterwards.
    int linha(const QString &retorno, const QString &data, const QString &st, const QString &operador = u"JOAO"_s,
              const QString &hora = u"09:00"_s, int cdcli = 10, const QString &assunto = u"LIGAR"_s,
              const QString &usuario = u"ANA"_s)
    {
        // The entry date is bound twice, to data and to dtst, so a new line has had its status
        // since it was entered. The order of the nine bound values must follow the question marks,
        // as the literals are mixed in among them.
        return db()
            .scalar(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, data, retorno, dtst, st, operador, hragend, assunto, "
                    "usuario, sistema, motivo, tiporet) VALUES (?, 1, 1, ?, ?, ?, ?, ?, ?, ?, ?, 'SUPORTE', 1, 'N') "
                    "RETURNING autocod"_s,
                    {cdcli, data, retorno.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(retorno), data,
                     st.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(st), operador, hora, assunto,
                     usuario})
            .toInt();
    }

    // Customer 11 in JARDIM of BELO HORIZONTE; the route NORTE over zone A
    // (CENTRO); zone B (JARDIM) on no route.
    void lugares()
    {
        db().command(u"UPDATE t_cli SET baicli = 'JARDIM', cidcli = 'BELO HORIZONTE' WHERE cdcli = 11"_s);
        db().command(u"INSERT INTO t_rota (codrota, descrota) VALUES (1, 'NORTE')"_s);
        db().command(u"INSERT INTO t_zona (codzona, codrota, desczona) VALUES (1, 1, 'ZONA A'), (2, NULL, 'ZONA B')"_s);
        // Customers and installations hold the name of their district and not a code, so zone and
        // route are found through debai: CENTRO leads to zone 1 and route 1, JARDIM to zone 2,
        // where the chain ends without a route.
        db().command(u"INSERT INTO t_bai (autocod, debai, codzona) VALUES (1, 'CENTRO', 1), (2, 'JARDIM', 2)"_s);
    }

    // The widest reach, for tests of the other filters. A default AlcanceDaAgenda restricts to the
    // user's own lines and would hide rows the test means to find.
    static AlcanceDaAgenda Todos()
    {
        AlcanceDaAgenda a;
        a.tipo = AlcanceDaAgenda::Tipo::Todos;
        return a;
    }

    // The base filter of most agenda tests: a period of the single day 04/05/2026 and no
    // restriction by user. The date field is left at its default, so tests that compare another
    // date set campo themselves.
    static FiltroDaAgenda Hoje()
    {
        FiltroDaAgenda f;
        f.ini = f.fin = QDate(2026, 5, 4);
        f.alcance = Todos();
        return f;
    }

    // Returns the keys found in ascending order. Keys grow with each insert, so an expected list
    // can be written in the order the lines were created. The order in which Consultar returns the
    // lines is therefore not checked by tests that use this.
    QList<int> chaves(const FiltroDaAgenda &f)
    {
        QList<int> r;
        for (const LinhaDaAgenda &l : AgendaDeSeguimento(db()).Consultar(f))
            r << l.autocod;
        std::sort(r.begin(), r.end());
        return r;
    }

    // A contact that Gravar accepts, typed to show what it changes: small letters, a "ç", an
    // origin of 13 characters and an operator of 28. No return date, return type or resolved mark
    // is set. Tests change single fields of this copy.
    NovoContato contato()
    {
        NovoContato c;
        c.sistema = u"TELEMARKETING"_s;
        c.assunto = u"orçamento de ar"_s;
        c.contato = u"maria ramal 2"_s;
        c.motivo = u"007 - MANUTENCAO"_s;
        c.horario = u"08:00"_s;
        c.operador = u"joaquim da silva xavier neto"_s;
        return c;
    }

    // The moment handed to Gravar, Figura, Mensal and PorVendedor. What is overdue and where an
    // evaluation starts depend on it, so the expected sums hold on whatever day the tests run.
    RelogioDeTeste relogio;

    // The user, host and network address given here are read back from the stored line in
    // AContactIsSavedWithTheCustomerAsTyped.
    static AutorDaLigacao autor() { return {u"ANA"_s, u"caixa-1"_s, u"10.0.0.5"_s, 1}; }
    // The address typed together with the contact. Gravar writes it to the customer's record, in
    // endcob and fonecli, and not only to the log.
    static ClienteDoContato endereco()
    {
        ClienteDoContato e;
        e.endereco = u"RUA NOVA, 40"_s;
        e.fone1 = u"3222-9999"_s;
        return e;
    }
};

// HorarioSeguinte is static and works on text alone, so no database is needed. 23:30 plus half an
// hour wraps to 00:00. An empty text, and one that is not a full time such as "7:3", give the
// day's starting time of 08:00.
TEST(HorarioSeguinte, HalfHourAfterTheLastOne)
{
    const QList<std::pair<QString, QString>> casos{
        {u""_s, u"08:00"_s}, {u"09:00"_s, u"09:30"_s}, {u"09:30"_s, u"10:00"_s}, {u"23:00"_s, u"23:30"_s},
        {u"23:30"_s, u"00:00"_s}, {u"7:3"_s, u"08:00"_s}};
    for (const auto &[ultimo, esperado] : casos)
        EXPECT_EQ(LigacoesDoCliente::HorarioSeguinte(ultimo), esperado) << ultimo.toStdString();
}

// The time box as stored: "HH:MM" however it was typed, its first five
// characters; a blank box blank, a text that is no time none.
TEST(HorarioGravado, TheTimeBoxAsTheLogStoresIt)
{
    // The optional separates two outcomes: an empty text means no time was given, nullopt means
    // the text cannot be read as one. The hour may have one digit ("7:30" gives 07:30) but the
    // minutes need two ("14:3" is refused). A point, a comma, an "h" or nothing may stand for the
    // colon, a hyphen may not, and 24:00 and 14:60 are out of range.
    const QList<std::pair<QString, std::optional<QString>>> casos{
        {u"14:30"_s, u"14:30"_s}, {u"14.30"_s, u"14:30"_s}, {u"14,30"_s, u"14:30"_s}, {u"14h30"_s, u"14:30"_s},
        {u"1430"_s, u"14:30"_s},  {u"7:30"_s, u"07:30"_s},  {u" 08:00 "_s, u"08:00"_s}, {u"09:30 urgente"_s, u"09:30"_s},
        {u""_s, u""_s},           {u"   "_s, u""_s},        {u"abc"_s, std::nullopt},   {u"24:00"_s, std::nullopt},
        {u"14:60"_s, std::nullopt}, {u"14:3"_s, std::nullopt}, {u"14-30"_s, std::nullopt}};
    for (const auto &[texto, esperado] : casos)
        EXPECT_EQ(LigacoesDoCliente::HorarioGravado(texto), esperado) << texto.toStdString();
}

// The reason is stored by its whole code: one above 999 is not taken for
// the reason of its first three digits.
TEST_P(SeguimentoTest, TheReasonIsStoredByItsWholeCode)
{
    // Both 123 and 1234 exist, so a reading of three digits only would turn "1234 - GARANTIA" into
    // another valid reason and nothing else would reveal it.
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (123, 'TROCA'), (1234, 'GARANTIA')"_s);
    // The code is the number before the dash, with its leading zeros dropped: "007" is stored as
    // 7. A blank box has to be stored as NULL.
    const QList<std::pair<QString, QVariant>> casos{{u"007 - Manutencao"_s, 7},
                                                    {u"123 - TROCA"_s, 123},
                                                    {u"1234 - GARANTIA"_s, 1234},
                                                    {u""_s, QVariant()}};
    for (const auto &[texto, codigo] : casos) {
        SCOPED_TRACE(texto.toStdString());
        NovoContato c = contato();
        c.motivo = texto;
        const int chave = LigacoesDoCliente(db(), 10, 1).Gravar(endereco(), c, autor(), relogio.agora);
        const QVariant motivo = db().scalar(u"SELECT motivo FROM t_ligcli WHERE autocod = ?"_s, {chave});
        // NULL is compared apart from the number because toInt() of a null QVariant is 0, which
        // would pass for a stored code of zero.
        EXPECT_EQ(motivo.isNull(), codigo.isNull());
        if (!codigo.isNull())
            EXPECT_EQ(motivo.toInt(), codigo.toInt());
    }
}

// The slots are the half hours of the whole day. One is free when it is later than now and no
// entry of the same operator and day holds it, whether that entry is in t_ligcli or in t_contato.
TEST_P(SeguimentoTest, FreeTimesSkipTakenAndPastSlots)
{
    linha(u"2026-05-04 00:00:00"_s, u"2026-05-01 10:00:00"_s, u"A"_s, u"JOAO"_s, u"11:00"_s);
    linha(u"2026-05-04 00:00:00"_s, u"2026-05-01 10:00:00"_s, u"A"_s, u"JOAO"_s, u"14:30"_s);
    // This line belongs to another operator. If it were counted, the suggestion would become 16:30
    // and 16:00 would leave the free list.
    linha(u"2026-05-04 00:00:00"_s, u"2026-05-01 10:00:00"_s, u"A"_s, u"ANTONIO"_s, u"16:00"_s);
    // The 12:00 slot is held only by this second table, so its absence from the free list shows
    // that both tables are read.
    db().command(u"INSERT INTO t_contato (cdcont, cdemp, dtretorno, hragend, operador) VALUES "
                 "(1, 1, '2026-05-04 00:00:00', '12:00', 'JOAO')"_s);
    const HorariosDoDia h =
        LigacoesDoCliente::Horarios(db(), u"JOAO"_s, QDate(2026, 5, 4), QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
    EXPECT_EQ(h.sugestao, u"15:00"_s) << "after the latest of the operator's day";
    EXPECT_EQ(h.livres.first(), u"11:30"_s) << "10:30 is not later than now and 11:00 is taken";
    for (const QString &tomado : {u"11:00"_s, u"12:00"_s, u"14:30"_s, u"10:30"_s})
        EXPECT_FALSE(h.livres.contains(tomado)) << tomado.toStdString();
    EXPECT_TRUE(h.livres.contains(u"16:00"_s)) << "another operator's slot is free";
    EXPECT_EQ(h.livres.last(), u"23:30"_s);
    // Another day with the same "now": 10:30 cuts off slots only on its own date. With no entry on
    // 05/05 the suggestion falls back to 08:00 and the day is whole, 24 hours of two slots each.
    const HorariosDoDia vazio =
        LigacoesDoCliente::Horarios(db(), u"JOAO"_s, QDate(2026, 5, 5), QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
    EXPECT_EQ(vazio.sugestao, u"08:00"_s);
    EXPECT_EQ(vazio.livres.size(), 48);
}

// An operator's times are his however his name was written by the screen
// that stored them, in capitals or not, with accents: the names compare as
// the shop's database compared them, without regard to case.
TEST_P(SeguimentoTest, TheTakenTimesOfAnOperatorWrittenInAnotherCase)
{
    linha(u"2026-05-04 00:00:00"_s, u"2026-05-01 10:00:00"_s, u"A"_s, u"João Silva"_s, u"11:00"_s);
    // Three contacts whose names differ in case or accent. The first two are the operator's and
    // hold 14:00 and 15:00; the last has no tilde and must not take 16:00 from him.
    db().command(u"INSERT INTO t_contato (cdcont, cdemp, dtretorno, hragend, operador) VALUES "
                 "(1, 1, '2026-05-04 00:00:00', '14:00', 'JOÃO SILVA'), (2, 1, '2026-05-04 00:00:00', '15:00', "
                 "'joão silva'), (3, 1, '2026-05-04 00:00:00', '16:00', 'JOAO SILVA')"_s);
    // The accented letter has to be folded too. A conversion that knows only A to Z would leave
    // "Ã" and "ã" different and would miss half of the entries.
    for (const QString &digitado : {u"JOÃO SILVA"_s, u"joão silva"_s}) {
        SCOPED_TRACE(digitado.toStdString());
        const HorariosDoDia h = LigacoesDoCliente::Horarios(db(), digitado, QDate(2026, 5, 4),
                                                            QDateTime(QDate(2026, 5, 4), QTime(10, 30)));
        // The suggestion follows the last time in t_ligcli alone. The 14:00 and 15:00 of t_contato
        // take their slots but do not move it, so it is half an hour after 11:00 and not 15:30.
        EXPECT_EQ(h.sugestao, u"11:30"_s) << "after his 11:00";
        for (const QString &tomado : {u"11:00"_s, u"14:00"_s, u"15:00"_s})
            EXPECT_FALSE(h.livres.contains(tomado)) << tomado.toStdString();
        EXPECT_TRUE(h.livres.contains(u"16:00"_s)) << "JOAO SILVA, without the accent, is another name";
    }
}

TEST_P(SeguimentoTest, AContactIsSavedWithTheCustomerAsTyped)
{
    LigacoesDoCliente log(db(), 10, 0); // an empty company reads as 1
    // Stops the test when the customer is not found, because the next line dereferences the
    // result.
    ASSERT_TRUE(log.Cliente());
    EXPECT_EQ(log.Cliente()->decli, u"MARIA DA SILVA"_s);
    const int chave = log.Gravar(endereco(), contato(), autor(), relogio.agora);
    QSqlQuery q = db().exec(u"SELECT sistema, assunto, contato, tiporet, retorno, hragend, operador, motivo, st, "
                            "usuario, hostname, ip, cdemp, empcli FROM t_ligcli WHERE autocod = ?"_s,
                            {chave});
    ASSERT_TRUE(q.next());
    // Only the first ten characters of the origin are kept. The agenda's origin filter has to meet
    // this shortened form, which TheCustomerUserOriginAndReasonBoxes checks.
    EXPECT_EQ(q.value(0).toString(), u"TELEMARKET"_s);
    EXPECT_EQ(q.value(1).toString(), u"ORçAMENTO DE AR"_s) << "only a to z are raised";
    EXPECT_EQ(q.value(2).toString(), u"MARIA RAMAL 2"_s);
    EXPECT_EQ(q.value(3).toString(), u"N"_s) << "no return type chosen";
    EXPECT_TRUE(q.value(4).isNull()) << "return date unticked";
    EXPECT_EQ(q.value(5).toString(), u"08:00"_s);
    EXPECT_EQ(q.value(6).toString(), u"JOAQUIM DA SILVA XAV"_s) << "first 20 characters";
    EXPECT_EQ(q.value(7).toInt(), 7);
    // A contact that is not resolved gets no status of its own. toString() gives an empty text for
    // NULL as well as for '', so this check accepts either.
    EXPECT_EQ(q.value(8).toString(), u""_s);
    EXPECT_EQ(q.value(9).toString(), u"ANA"_s);
    EXPECT_EQ(q.value(10).toString(), u"caixa-1"_s);
    EXPECT_EQ(q.value(11).toString(), u"10.0.0.5"_s);
    // Column 13 is empcli: the company 0 given to the constructor has become 1 in the stored line.
    EXPECT_EQ(q.value(13).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT endcob FROM t_cli WHERE cdcli = 10"_s).toString(), u"RUA NOVA, 40"_s);
    EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 10"_s).toString(), u"3222-9999"_s);
}

// A contact refused by the form's rules and a failure of the database end differently. Here the
// address stays written although no line is stored; when the insert itself fails, as in
// ReschedulingResolvesTheOldLineWithTheNewOne, the address goes back to what it was.
TEST_P(SeguimentoTest, ARefusedContactKeepsOnlyTheCorrectedAddress)
{
    NovoContato c = contato();
    // Two blanks, not an empty text: the name counts as missing once the blanks are disregarded.
    c.contato = u"  "_s;
    // The exception is caught by hand because its message is checked as well. FAIL() leaves the
    // test at once, so the checks below run only after a refusal.
    try {
        LigacoesDoCliente(db(), 10, 1).Gravar(endereco(), c, autor(), relogio.agora);
        FAIL() << "a contact without whom was spoken to is refused";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Informar com quem você tratou este assunto."_s);
    }
    // Checked after the exception, since a refusal that came only after the insert would show the
    // same message and still leave a line behind.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli"_s), 0) << "no line without whom was spoken to";
    EXPECT_EQ(db().scalar(u"SELECT endcob FROM t_cli WHERE cdcli = 10"_s).toString(), u"RUA NOVA, 40"_s)
        << "the corrected address is kept though the contact is refused";
    EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 10"_s).toString(), u"3222-9999"_s);
    EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 11"_s).toString(), u"3222-2222"_s)
        << "only this customer";
}

// Saving with remarcado and empRemarcado both filled stores the new line and sets the old one to R
// in a single step. If either is missing, the contact is an ordinary new one.
TEST_P(SeguimentoTest, ReschedulingResolvesTheOldLineWithTheNewOne)
{
    const int velha = linha(u"2026-05-01 00:00:00"_s, u"2026-04-20 09:00:00"_s, u"A"_s);
    // Identical to the line above except for its key. It must stay open, which shows that the old
    // line is picked by key and not by customer, date or operator.
    const int outra = linha(u"2026-05-01 00:00:00"_s, u"2026-04-20 09:00:00"_s, u"A"_s);
    NovoContato c = contato();
    c.retorno = QDate(2026, 5, 6);
    c.resolvido = true;
    c.remarcado = velha;
    c.empRemarcado = 0; // either field empty: nothing else changes
    LigacoesDoCliente(db(), 10, 1).Gravar(endereco(), c, autor(), relogio.agora);
    // The one R is the new line's own, which comes from resolvido. The line named in remarcado is
    // still A, because its company was 0.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE st = 'R'"_s), 1) << "only the new, resolved line";

    c.empRemarcado = 1;
    const int nova = LigacoesDoCliente(db(), 10, 1).Gravar(endereco(), c, autor(), relogio.agora);
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_ligcli WHERE autocod = ?"_s, {velha}).toString(), u"R"_s);
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_ligcli WHERE autocod = ?"_s, {outra}).toString(), u"A"_s);
    EXPECT_EQ(sql::lerMomento(db().scalar(u"SELECT retorno FROM t_ligcli WHERE autocod = ?"_s, {nova})).date(),
              QDate(2026, 5, 6));

    // A failure in the middle (the new line refused) leaves the customer
    // and the old line as they were.
    const int terceira = linha(u"2026-05-01 00:00:00"_s, u"2026-04-20 09:00:00"_s, u"A"_s);
    // A trigger refuses the insert while updates still work, so the failure falls between changes
    // that would succeed by themselves. The third line had to go in before the trigger exists, as
    // linha() inserts into the same table. PostgreSQL needs a function for the trigger; SQLite
    // takes the body inline.
    if (isPostgres()) {
        db().command(u"CREATE FUNCTION vx_recusa() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusada'; END $$ "
                     "LANGUAGE plpgsql"_s);
        db().command(u"CREATE TRIGGER vx_recusa BEFORE INSERT ON t_ligcli FOR EACH ROW EXECUTE FUNCTION vx_recusa()"_s);
    } else {
        // RAISE(ABORT) undoes only the current statement in SQLite and leaves an open transaction
        // open. The rollback of the address and of the old line therefore has to come from Gravar.
        db().command(u"CREATE TRIGGER vx_recusa BEFORE INSERT ON t_ligcli BEGIN SELECT RAISE(ABORT, 'recusada'); END"_s);
    }
    c.remarcado = terceira;
    ClienteDoContato e = endereco();
    // An address that differs from the one already stored, so a change that was not rolled back
    // would be seen.
    e.endereco = u"RUA QUE NÃO FICA"_s;
    EXPECT_THROW(LigacoesDoCliente(db(), 10, 1).Gravar(e, c, autor(), relogio.agora), Error);
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_ligcli WHERE autocod = ?"_s, {terceira}).toString(), u"A"_s);
    EXPECT_EQ(db().scalar(u"SELECT endcob FROM t_cli WHERE cdcli = 10"_s).toString(), u"RUA NOVA, 40"_s);
}

TEST_P(SeguimentoTest, CustomerFiguresForTheSubject)
{
    // The total is 100.50 + 9.50 = 110. The cancelled sale of 40 is left out, and the sale of
    // company 2 counts.
    db().command(u"INSERT INTO t_vendas (autocod_v, nrven_v, cdemp_v, cdcli_v, totven_v, status_v) VALUES "
                 "(1, 1, 1, 10, 100.50, 'E'), (2, 2, 1, 10, 40, 'C'), (3, 3, 2, 10, 9.50, 'E')"_s);
    // Open titles are split by due date against 04/05/2026: 30 + 5.50 = 35.50 are still to fall
    // due and 20 + 1.25 = 21.25 are overdue. The title of 99 has status P and the one of 700 is
    // another customer's, so neither enters a sum.
    db().command(u"INSERT INTO t_rec (nrtit, codemp, codcli, empcli, valtit, statit, ventit) VALUES "
                 "(1, 1, 10, 1, 30, 'A', '2026-05-10 00:00:00'), (2, 1, 10, 1, 20, 'A', '2026-04-10 00:00:00'), "
                 "(3, 1, 10, 1, 99, 'P', '2026-04-10 00:00:00'), (4, 2, 10, 2, 5.5, 'A', '2026-05-20 00:00:00'), "
                 "(5, 2, 10, 2, 1.25, 'A', '2026-03-01 00:00:00'), (6, 1, 11, 1, 700, 'A', '2026-04-10 00:00:00')"_s);
    LigacoesDoCliente log(db(), 10, 1);
    EXPECT_EQ(log.Figura(FiguraDoCliente::TotalDeVendas, relogio.agora), Currency::fromInt(110));
    EXPECT_EQ(log.Figura(FiguraDoCliente::TotalAVencer, relogio.agora), *Currency::parse(u"35,50"_s))
        << "over every company";
    EXPECT_EQ(log.Figura(FiguraDoCliente::TotalVencido, relogio.agora), *Currency::parse(u"21,25"_s));
    // Asked before any cheque is inserted. SUM over no rows gives NULL in SQL, and the figure has
    // to read it as zero.
    EXPECT_EQ(log.Figura(FiguraDoCliente::ChequesEmAberto, relogio.agora), Currency()) << "an empty sum is zero";
    // 150.10 + 49.90 = 200, across two companies. The cheque with status Q and the one of customer
    // 11 stay out.
    db().command(u"INSERT INTO t_cheques (cdemp, cdcli, empcli, nrcheque, valor, status) VALUES "
                 "(1, 10, 1, '1', 150.10, 'A'), (2, 10, 1, '2', 49.90, 'A'), (1, 10, 1, '3', 300, 'Q'), "
                 "(1, 11, 1, '4', 80, 'A')"_s);
    EXPECT_EQ(log.Figura(FiguraDoCliente::ChequesEmAberto, relogio.agora), Currency::fromInt(200));
}

// The reach grows in three steps: the technician tied to the user, the technicians tied to users
// of the sector, and every active technician, sorted by name.
TEST_P(SeguimentoTest, OperatorsByTheUsersReach)
{
    AlcanceDaAgenda a;
    a.usuario = u"JOAO"_s;
    a.setor = u"SUPORTE"_s;
    EXPECT_EQ(LigacoesDoCliente::OperadoresPermitidos(db(), a), QStringList{u"JOAO"_s});
    a.tipo = AlcanceDaAgenda::Tipo::Setor;
    // The sector gives the same single name as the user's own reach, because its other user has no
    // codtec.
    EXPECT_EQ(LigacoesDoCliente::OperadoresPermitidos(db(), a), QStringList{u"JOAO"_s});
    a.tipo = AlcanceDaAgenda::Tipo::Todos;
    EXPECT_EQ(LigacoesDoCliente::OperadoresPermitidos(db(), a), (QStringList{u"ANTONIO"_s, u"JOAO"_s}));

    // DoUsuario turns rights into a reach. The right over the sector gives Setor, and a user with
    // no right is left with Proprio.
    const shell::DireitosDoUsuario setor(u"ANA"_s, false, {u"GerenciarAgendadeTodosdoMesmoSetor1"_s});
    EXPECT_EQ(AlcanceDaAgenda::DoUsuario(setor, u"ANA"_s, {}, u"SUPORTE"_s).tipo, AlcanceDaAgenda::Tipo::Setor);
    const shell::DireitosDoUsuario nenhum(u"ANA"_s, false, {});
    EXPECT_EQ(AlcanceDaAgenda::DoUsuario(nenhum, u"ANA"_s, {}, {}).tipo, AlcanceDaAgenda::Tipo::Proprio);
}

// The technicians of users whose sector is empty or missing are nobody's
// sector: a user with the right over her sector and none of her own is
// offered only the technicians that are hers.
TEST_P(SeguimentoTest, AManagerWithoutASectorIsOfferedHerOwnOperators)
{
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (4, 'LIANE', 'S'), (5, 'BIANCA', 'S')"_s);
    // One user with an empty sector and one with NULL, each tied to an active technician.
    // Comparing an empty sector with the column would offer the first, and treating NULL as empty
    // would offer the second too.
    db().command(u"INSERT INTO t_users (cdusu, setor, codtec) VALUES ('LIA', '', 4), ('BIA', NULL, 5)"_s);
    const shell::DireitosDoUsuario doSetor(u"ANA"_s, false, {u"GerenciarAgendadeTodosdoMesmoSetor1"_s});
    const auto oferecidos = [&](const QString &usuario, const QString &operador, const QString &setor) {
        return LigacoesDoCliente::OperadoresPermitidos(db(), AlcanceDaAgenda::DoUsuario(doSetor, usuario, operador, setor));
    };
    // A missing sector may arrive as a null string, an empty one or blanks, and the three must
    // behave alike. The user's own technician is then found by the operator name given or, without
    // one, by the user's codtec.
    for (const QString &setor : {QString(), u""_s, u"  "_s}) {
        SCOPED_TRACE("sector \"" + setor.toStdString() + "\"");
        EXPECT_EQ(oferecidos(u"ANA"_s, u"ANTONIO"_s, setor), QStringList{u"ANTONIO"_s});
        EXPECT_EQ(oferecidos(u"JOAO"_s, {}, setor), QStringList{u"JOAO"_s});
    }
    // With a real sector the same right does widen the list, so the narrow results above come from
    // the missing sector and not from the right being ignored.
    EXPECT_EQ(oferecidos(u"ANA"_s, {}, u"SUPORTE"_s), QStringList{u"JOAO"_s});
}

TEST_P(SeguimentoTest, TheAgendaFiltersAndCounts)
{
    // Five lines, each there for one rule: no status, resolved, no return date, overdue, and
    // cancelled under another operator. All are entered by the same user, which the sector checks
    // below rely on.
    const int hojeAberta = linha(u"2026-05-04 00:00:00"_s, u"2026-04-22 09:00:00"_s, u""_s);
    const int hojeResolvida = linha(u"2026-05-04 00:00:00"_s, u"2026-04-22 09:00:00"_s, u"R"_s);
    const int semRetorno = linha(u""_s, u"2026-05-04 15:00:00"_s, u"A"_s);
    const int atrasada = linha(u"2026-04-29 00:00:00"_s, u"2026-04-22 09:00:00"_s, u"A"_s);
    const int cancelada = linha(u"2026-05-04 00:00:00"_s, u"2026-04-22 09:00:00"_s, u"C"_s, u"ANTONIO"_s);

    FiltroDaAgenda f = Hoje();
    f.st = u"A"_s;
    EXPECT_EQ(chaves(f), (QList<int>{hojeAberta, semRetorno})) << "open lines due today, empty status as A";
    // By date of entry only the line without a return was entered on this day. Its 15:00 lies
    // after midnight of the last date, so the upper bound has to cover that date to its end.
    f.campo = DataDaAgenda::Lancamento;
    EXPECT_EQ(chaves(f), QList<int>{semRetorno}) << "entered today at 15:00, the whole day counts";
    f.campo = DataDaAgenda::Data;
    f.st.clear();
    f.ini.reset();
    f.fin.reset();
    EXPECT_EQ(chaves(f).size(), 5) << "no dates: every date";
    f.operador = u"ANTONIO"_s;
    EXPECT_EQ(chaves(f), QList<int>{cancelada});
    f.operador.clear();

    // A fresh reach is the user's own. This user entered no line, so what is found comes from the
    // operator name alone.
    f.alcance = AlcanceDaAgenda{};
    f.alcance.usuario = u"ZE"_s;
    f.alcance.operador = u"ANTONIO"_s;
    EXPECT_EQ(chaves(f), QList<int>{cancelada}) << "only the user's own or operated lines";
    f.alcance.tipo = AlcanceDaAgenda::Tipo::Setor;
    f.alcance.setor = u"SUPORTE"_s;
    EXPECT_EQ(chaves(f).size(), 5) << "ANA is of the sector";
    // The reach still carries the operator name that found a line above, yet nothing is found now.
    // By sector it is the user who entered the line that counts, and she is not of VENDAS.
    f.alcance.setor = u"VENDAS"_s;
    EXPECT_TRUE(chaves(f).isEmpty());

    f.alcance = Todos();
    const QList<LinhaDaAgenda> todas = AgendaDeSeguimento(db()).Consultar(f);
    // The counts are taken from the lines already read. Whatever is not R is pending, so resolved
    // and pending add up to the number of lines: 1 + 4 = 5.
    const ContagemDaAgenda n = ContagemDaAgenda::De(todas);
    EXPECT_EQ(n.atendimentos, 5);
    EXPECT_EQ(n.resolvidos, 1);
    EXPECT_EQ(n.pendentes, 4) << "a cancelled line is pending";
    // These checks are skipped for a line that is missing from the list, so they rely on the count
    // of five above.
    for (const LinhaDaAgenda &l : todas) {
        if (l.autocod == hojeAberta)
            EXPECT_EQ(l.st, u"A"_s);
        if (l.autocod == atrasada)
            EXPECT_EQ(l.Dias(QDate(2026, 5, 4)), 12) << "return 5 days ago, entered 12 days ago";
        if (l.autocod == semRetorno)
            EXPECT_EQ(l.retorno, QDate(2026, 5, 4)) << "the entry stands for a missing return";
        if (l.autocod == hojeResolvida)
            EXPECT_EQ(l.decli, u"MARIA DA SILVA"_s);
    }
    // A resolved line stops counting. Its days run from the return to the date of its status, 3 to
    // 10 May, which gives 7 whatever day is passed, while an open line runs up to the day passed.
    LinhaDaAgenda resolvida;
    resolvida.st = u"R"_s;
    resolvida.retorno = QDate(2026, 5, 3);
    resolvida.dtst = QDate(2026, 5, 10);
    EXPECT_EQ(resolvida.Dias(QDate(2026, 6, 1)), 7);
}

// Without either right a user sees her own lines and those of her operator
// name; one who has no operator name sees her own only, not every other
// user's line left without an operator.
TEST_P(SeguimentoTest, AUserWithoutAnOperatorNameSeesHerOwnLines)
{
    // Entered by the user herself, with an empty operator. The next line is another user's and
    // also has an empty operator, so comparing an empty name with the column would wrongly bring
    // it in.
    const int dela = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s, u""_s);
    linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s, u""_s, u"09:00"_s, 10, u"LIGAR"_s, u"TONHO"_s);
    const int operada =
        linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s, u"JOAO"_s, u"09:00"_s, 10, u"LIGAR"_s,
              u"TONHO"_s);
    const shell::DireitosDoUsuario semDireitos(u"ANA"_s, false, {});
    FiltroDaAgenda f = Hoje();
    // Her name as the login may leave it: none, empty, blanks.
    for (const QString &nome : {QString(), u""_s, u"  "_s}) {
        // The sector is filled in, but without the right over it the reach stays at the user's own
        // lines.
        f.alcance = AlcanceDaAgenda::DoUsuario(semDireitos, u"ANA"_s, nome, u"SUPORTE"_s);
        EXPECT_EQ(chaves(f), QList<int>{dela}) << "no operator name: her own line only";
    }
    f.alcance = AlcanceDaAgenda::DoUsuario(semDireitos, u"ANA"_s, u"JOAO"_s, u"SUPORTE"_s);
    EXPECT_EQ(chaves(f), (QList<int>{dela, operada})) << "her own and those of her operator name";
}

// A user with the right over her sector's agenda who belongs to no sector
// sees her own lines (and her operator name's), on either database: not the
// lines of every user left without a sector, nor none at all.
TEST_P(SeguimentoTest, AManagerWithoutASectorSeesHerOwnLines)
{
    db().command(u"INSERT INTO t_users (cdusu, setor) VALUES ('LIA', ''), ('BIA', NULL)"_s);
    // Lines that differ only in who entered them and under which operator, so nothing but the
    // reach can tell them apart.
    const auto de = [this](const QString &usuario, const QString &operador) {
        return linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s, operador, u"09:00"_s, 10,
                     u"LIGAR"_s, usuario);
    };
    const int dela = de(u"ANA"_s, u""_s);
    const int operada = de(u"TONHO"_s, u"ANA MARIA"_s);
    // Three lines that have to stay out: two from users without a sector and one from a user of
    // SUPORTE. Their keys are not kept because no result may contain them.
    de(u"LIA"_s, u""_s);
    de(u"BIA"_s, u""_s);
    de(u"JOAO"_s, u""_s);
    const shell::DireitosDoUsuario doSetor(u"ANA"_s, false, {u"GerenciarAgendadeTodosdoMesmoSetor1"_s});
    FiltroDaAgenda f = Hoje();
    for (const QString &setor : {QString(), u""_s, u"  "_s}) {
        SCOPED_TRACE("sector \"" + setor.toStdString() + "\"");
        // Having the right does not help without a sector: the agenda falls back to the user's own
        // lines, and with an operator name it adds the lines under that name.
        f.alcance = AlcanceDaAgenda::DoUsuario(doSetor, u"ANA"_s, QString(), setor);
        EXPECT_EQ(chaves(f), QList<int>{dela});
        f.alcance = AlcanceDaAgenda::DoUsuario(doSetor, u"ANA"_s, u"ANA MARIA"_s, setor);
        EXPECT_EQ(chaves(f), (QList<int>{dela, operada}));
    }
}

// The customer, user, origin and reason boxes, each against lines that
// differ in the value it reads: the origin choices of the box meet the
// origins the contact log stores ("COBRANÇA" in capitals, "TELEMARKET" cut
// to ten characters).
TEST_P(SeguimentoTest, TheCustomerUserOriginAndReasonBoxes)
{
    const int suporte = linha(u"2026-05-04 00:00:00"_s, u"2026-05-01 08:00:00"_s, u"A"_s);
    const int cobranca = linha(u"2026-05-04 00:00:00"_s, u"2026-05-01 08:00:00"_s, u"A"_s, u"JOAO"_s, u"09:00"_s, 11,
                               u"LIGAR"_s, u"JOAO"_s);
    const int telemarketing = linha(u"2026-05-04 00:00:00"_s, u"2026-05-01 08:00:00"_s, u"A"_s);
    // linha() fixes origin and reason, so they are changed here. The stored "Ç" is a capital and
    // the box offers "Cobrança", so the comparison has to fold that letter as well.
    db().command(u"UPDATE t_ligcli SET sistema = 'COBRANÇA', motivo = 7 WHERE autocod = ?"_s, {cobranca});
    db().command(u"UPDATE t_ligcli SET sistema = 'TELEMARKET' WHERE autocod = ?"_s, {telemarketing});
    struct Caso
    {
        const char *nome;
        std::function<void(FiltroDaAgenda &)> escolher;
        QList<int> linhas;
    };
    // Each case sets one box on a fresh filter, so no choice carries over into the next. A single
    // blank is the first entry of the reason list and means no restriction, which is why it finds
    // all three lines.
    const Caso casos[] = {
        {"customer", [](FiltroDaAgenda &f) { f.cdcli = 11; }, {cobranca}},
        {"user", [](FiltroDaAgenda &f) { f.usuario = u"ANA"_s; }, {suporte, telemarketing}},
        {"origin Cobrança", [](FiltroDaAgenda &f) { f.sistema = u"Cobrança"_s; }, {cobranca}},
        {"origin Suporte", [](FiltroDaAgenda &f) { f.sistema = u"Suporte"_s; }, {suporte}},
        {"origin Telemarketing", [](FiltroDaAgenda &f) { f.sistema = u"Telemarketing"_s; }, {telemarketing}},
        {"reason", [](FiltroDaAgenda &f) { f.motivo = u"007 - Manutencao"_s; }, {cobranca}},
        {"reason blank", [](FiltroDaAgenda &f) { f.motivo = u" "_s; }, {suporte, cobranca, telemarketing}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroDaAgenda f = Hoje();
        c.escolher(f);
        EXPECT_EQ(chaves(f), c.linhas);
    }
}

// A text typed in a box finds the lines whatever its case, as the shop's
// database always compared: user, operator, status, district, city, zone
// and route typed in small letters.
TEST_P(SeguimentoTest, TypedBoxesFindTheLinesWhateverTheCase)
{
    lugares();
    db().command(u"UPDATE t_cli SET cidcli = 'CONTAGEM' WHERE cdcli = 10"_s);
    const int dela = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s, u"JOAO"_s, u"09:00"_s, 10);
    // The two lines differ in user, operator, status and customer, and through the customer in
    // district, city, zone and route. Each box can therefore find exactly one of them.
    const int dele = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"C"_s, u"ANTONIO"_s, u"09:00"_s, 11,
                           u"LIGAR"_s, u"TONHO"_s);
    struct Caso
    {
        const char *nome;
        std::function<void(FiltroDaAgenda &)> escolher;
        QList<int> linhas;
    };
    // The city is compared as a LIKE pattern, so "belo%" finds BELO HORIZONTE. The zone and the
    // route are not columns of the line: both are reached from the customer's district.
    const Caso casos[] = {
        {"user", [](FiltroDaAgenda &f) { f.usuario = u"ana"_s; }, {dela}},
        {"operator", [](FiltroDaAgenda &f) { f.operador = u"antonio"_s; }, {dele}},
        {"status", [](FiltroDaAgenda &f) { f.st = u"c"_s; }, {dele}},
        {"district", [](FiltroDaAgenda &f) { f.bairro = u"jardim"_s; }, {dele}},
        {"city", [](FiltroDaAgenda &f) { f.cidade = u"belo%"_s; }, {dele}},
        {"zone", [](FiltroDaAgenda &f) { f.zona = u"zona a"_s; }, {dela}},
        {"route", [](FiltroDaAgenda &f) { f.rota = u"norte"_s; }, {dela}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FiltroDaAgenda f = Hoje();
        c.escolher(f);
        EXPECT_EQ(chaves(f), c.linhas);
    }
}

TEST_P(SeguimentoTest, PlacesZonesAndRoutes)
{
    lugares();
    db().command(u"UPDATE t_equip SET bairro_inst = 'JARDIM' WHERE autocod = 7"_s);
    const int centro = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s, u"JOAO"_s, u"09:00"_s, 10);
    const int jardim = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s, u"JOAO"_s, u"09:00"_s, 11);
    const int instalado = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s, u"JOAO"_s, u"09:00"_s, 10);
    // Only this line points to the equipment. It belongs to customer 10 of CENTRO, but the
    // equipment is installed in JARDIM, so the line has to follow the installation in the filters
    // of place, zone and route.
    db().command(u"UPDATE t_ligcli SET cdequip = 7 WHERE autocod = ?"_s, {instalado});

    FiltroDaAgenda f = Hoje();
    f.bairro = u"JARDIM"_s;
    EXPECT_EQ(chaves(f), (QList<int>{jardim, instalado})) << "the installation's district comes first";
    f.bairro = u"<todos>"_s;
    f.zona = u"ZONA A"_s;
    // The line with the equipment is missing here because its district is JARDIM, of zone B,
    // although its customer lives in CENTRO.
    EXPECT_EQ(chaves(f), QList<int>{centro});
    f.zona = u"<todas>"_s;
    f.rota = u"NORTE"_s;
    EXPECT_EQ(chaves(f), QList<int>{centro});
    f.rota = u"SUL"_s;
    EXPECT_TRUE(chaves(f).isEmpty()) << "a route no description matches leaves nothing";
    f.rota = u"<todas>"_s;
    f.cidade = u"BELO%"_s;
    EXPECT_EQ(chaves(f), QList<int>{jardim});
    f.cidade = u"<todas>"_s;

    // A city of the list finds the lines it came from: the installation's
    // city first, the customer's when the installation has none.
    db().command(u"UPDATE t_cli SET cidcli = 'CONTAGEM' WHERE cdcli = 10"_s);
    db().command(u"UPDATE t_equip SET cidade_inst = 'BETIM' WHERE autocod = 7"_s);
    // The list holds each line's effective city, sorted after the "<todas>" entry. BETIM appears
    // only through the installation; CONTAGEM comes from the same customer's line without
    // equipment.
    EXPECT_EQ(AgendaDeSeguimento(db()).Cidades(f), (QStringList{u"<todas>"_s, u"BELO HORIZONTE"_s, u"BETIM"_s,
                                                                 u"CONTAGEM"_s}));
    for (const auto &[cidade, linhas] : {std::pair{u"BETIM"_s, QList<int>{instalado}},
                                         std::pair{u"CONTAGEM"_s, QList<int>{centro}},
                                         std::pair{u"BELO HORIZONTE"_s, QList<int>{jardim}}}) {
        f.cidade = cidade;
        EXPECT_EQ(chaves(f), linhas) << cidade.toStdString();
    }
    f.cidade = u"<todas>"_s;

    // Districts, zones and routes stored with trailing blanks and in other
    // letters: the zone and the route chosen from their lists find the
    // lines of their districts.
    db().command(u"UPDATE t_bai SET debai = 'Centro   ' WHERE autocod = 1"_s);
    db().command(u"UPDATE t_zona SET desczona = 'ZONA A  ' WHERE codzona = 1"_s);
    db().command(u"UPDATE t_rota SET descrota = 'NORTE  ' WHERE codrota = 1"_s);
    // Index 0 is "<todas>", so value(1) is the first real zone, exactly as the user would pick it.
    // Choosing it must find the line though the stored zone and district carry trailing blanks and
    // the district is in other letters than the customer's.
    f.zona = AgendaDeSeguimento(db()).Zonas().value(1);
    EXPECT_EQ(chaves(f), QList<int>{centro}) << f.zona.toStdString();
    f.zona = u"<todas>"_s;
    f.rota = AgendaDeSeguimento(db()).Rotas().value(1);
    EXPECT_EQ(chaves(f), QList<int>{centro}) << f.rota.toStdString();
    f.rota = u"<todas>"_s;

    // The lists read under the same joins, whatever restriction is on.
    f = Hoje();
    f.zona = u"ZONA A"_s;
    f.alcance.tipo = AlcanceDaAgenda::Tipo::Setor;
    f.alcance.setor = u"SUPORTE"_s;
    AgendaDeSeguimento a(db());
    // Each list opens with the entry that means no restriction: a null text for users and
    // operators, a single blank for reasons. A reason is shown with its code padded to three
    // digits, the form that the filter and Gravar read back.
    EXPECT_EQ(a.Usuarios(f), (QStringList{QString(), u"ANA"_s}));
    EXPECT_EQ(a.Operadores(f), (QStringList{QString(), u"JOAO"_s}));
    EXPECT_EQ(a.Motivos(f), (QStringList{u" "_s, u"001 - INSTALACAO"_s}));
    EXPECT_EQ(a.Bairros(Hoje()), (QStringList{u"<todos>"_s, u"CENTRO"_s, u"JARDIM"_s}));
    // The zone is stored with trailing blanks by now, but the list gives it trimmed; the
    // comparison is exact and would fail on "ZONA A  ".
    EXPECT_EQ(a.Zonas(), (QStringList{u"<todas>"_s, u"ZONA A"_s, u"ZONA B"_s}));
    EXPECT_EQ(a.Rotas(), (QStringList{u"<todas>"_s, u"NORTE"_s}));
}

TEST_P(SeguimentoTest, CancelReactivateAndSaveTheNotes)
{
    const int vazia = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u""_s);
    const int aberta = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s);
    const int resolvida = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"R"_s);
    AgendaDeSeguimento a(db());
    auto assunto = [&](int k) { return db().scalar(u"SELECT assunto FROM t_ligcli WHERE autocod = ?"_s, {k}).toString(); };
    auto st = [&](int k) { return db().scalar(u"SELECT st FROM t_ligcli WHERE autocod = ?"_s, {k}).toString(); };

    // Only a stored A is cancelled. A line with no status is listed as A by the agenda, yet this
    // call writes A into it and notes an activation instead of a cancellation.
    EXPECT_EQ(a.CancelarOuReativar(vazia, u"voltou"_s, u"ZE"_s), u"A"_s);
    // The reason is put in capitals and added behind a carriage return. An activation ends in one
    // semicolon and a cancellation in two.
    EXPECT_EQ(assunto(vazia), u"LIGAR\r ATIVADO: VOLTOU;"_s);
    EXPECT_EQ(a.CancelarOuReativar(aberta, u"desistiu"_s, u"ZE"_s), u"C"_s);
    EXPECT_EQ(assunto(aberta), u"LIGAR\r CANCELADO: DESISTIU;;"_s);
    // Whoever changes the status becomes the line's user, so the line also moves into that
    // person's own reach in the agenda.
    EXPECT_EQ(db().scalar(u"SELECT usuario FROM t_ligcli WHERE autocod = ?"_s, {aberta}).toString(), u"ZE"_s);
    // The same call switches back: the line cancelled above becomes A again, and no reason is
    // required for it.
    EXPECT_EQ(a.CancelarOuReativar(aberta, QString(), u"ZE"_s), u"A"_s);
    EXPECT_EQ(st(aberta), u"A"_s);

    // Each lambda has a type of its own, so both are wrapped in std::function to share one list.
    // ADD_FAILURE() does not leave the test, so the second action is tried even if the first is
    // wrongly accepted.
    for (auto acao : {std::function<void()>([&] { a.CancelarOuReativar(resolvida, u"x"_s, u"ZE"_s); }),
                      std::function<void()>([&] { a.SalvarAssunto(resolvida, u"x"_s); })}) {
        try {
            acao();
            ADD_FAILURE() << "a resolved line cannot change";
        } catch (const Error &e) {
            EXPECT_EQ(e.message(), u"Agendamento com o status de \"Resolvido\" não pode ser alterado!!!"_s);
        }
    }
    EXPECT_EQ(assunto(resolvida), u"LIGAR"_s);
    a.SalvarAssunto(aberta, u"LINHA 1\nLINHA 2"_s);
    EXPECT_EQ(assunto(aberta), u"LINHA 1\nLINHA 2"_s);
    // Notes are cut at semicolons and trimmed, and blank pieces are dropped. The double semicolon
    // after a cancellation therefore gives no empty note.
    EXPECT_EQ(AgendaDeSeguimento::Notas(u"X; Y ;;  ; Z"_s), (QStringList{u"X"_s, u"Y"_s, u"Z"_s}));
}

// A long attendance's subject runs on into the second and third columns,
// and the agenda shows the three as one text: cancelling keeps the reason
// at the end of that text, saved notes replace all of it (nothing of the
// old text left in the other columns, nothing cut), and notes longer than
// the columns hold are refused with nothing changed. A short line keeps
// its other columns as they were.
TEST_P(SeguimentoTest, ALongSubjectIsChangedWhole)
{
    const int longa = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s);
    const int curta = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s);
    // The notes alone are 13 characters repeated 45 times, 585 in all; what Gravar stores with
    // them brings the whole above 600.
    ProcedimentosDoAtendimento(db()).Gravar(longa, 1, {{3, u"TROCA DO FILTRO"_s}}, u"JOAO"_s,
                                            u"VER A BOMBA; "_s.repeated(45), true);
    auto inteiro = [&](int k) {
        // The three columns are joined in order. COALESCE is needed because joining with NULL
        // gives NULL in SQL, and a short line has NULL in the later columns.
        return db()
            .scalar(u"SELECT COALESCE(assunto, '') || COALESCE(assunto2, '') || COALESCE(assunto3, '') FROM t_ligcli "
                    "WHERE autocod = ?"_s,
                    {k})
            .toString();
    };
    const QString antes = inteiro(longa);
    // Without a text this long the test would pass even for code that changes only the first
    // column.
    ASSERT_GT(antes.size(), 600) << "the attendance fills the second column";
    AgendaDeSeguimento a(db());

    EXPECT_EQ(a.CancelarOuReativar(longa, u"viajou"_s, u"ZE"_s), u"C"_s);
    // The reason belongs behind the last character of the joined text. Added to the first column,
    // it would land in the middle of what the agenda shows.
    EXPECT_EQ(inteiro(longa), antes + u"\r CANCELADO: VIAJOU;;"_s);
    // The notes as the memo shows them, with one line typed at the end.
    const QString notas = AgendaDeSeguimento::Notas(inteiro(longa)).join(u'\n') + u"\nLIGOU DE NOVO"_s;
    a.SalvarAssunto(longa, notas);
    EXPECT_EQ(inteiro(longa), notas);
    a.SalvarAssunto(longa, u"SO ISTO"_s);
    // A short text after a long one: the later columns have to be emptied too, or the rest of the
    // old notes would follow it.
    EXPECT_EQ(inteiro(longa), u"SO ISTO"_s);
    try {
        // One character more than the 700 that the three columns hold together. The text has to be
        // refused before anything is written, as the check after the catch expects the former
        // subject.
        a.SalvarAssunto(longa, QString(701, u'Y'));
        ADD_FAILURE() << "701 characters do not fit";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"O assunto do agendamento ficaria com 701 caracteres; cabem 700. Encurte o texto."_s);
    }
    EXPECT_EQ(inteiro(longa), u"SO ISTO"_s);

    a.SalvarAssunto(curta, u"LIGAR\nDEPOIS"_s);
    a.CancelarOuReativar(curta, u"x"_s, u"ZE"_s);
    // The comparison is made in SQL because toString() cannot tell NULL from ''. The unused
    // columns of a short line must still be NULL after a save and a cancellation.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_ligcli WHERE autocod = ? AND assunto = ? AND assunto2 IS NULL "
                     "AND assunto3 IS NULL"_s,
                     {curta, u"LIGAR\nDEPOIS\r CANCELADO: X;;"_s}),
              1);
}

// A visit is put together from the line, its equipment, its order and its customer. Installation
// data comes first and the customer's fills the gaps, field by field: one visit can take its
// reference point from the equipment and its complement from the customer.
TEST_P(SeguimentoTest, MarkedLinesBecomeRouteVisits)
{
    // The complement is an empty text, not NULL, and still counts as missing, so the visit shows
    // the customer's.
    db().command(u"UPDATE t_equip SET endereco_inst = 'RUA DO SITIO', numero_inst = '5', bairro_inst = 'ZONA RURAL', "
                 "ponto_referenca_inst = 'PERTO DA IGREJA', complemento_inst = '' WHERE autocod = 7"_s);
    db().command(u"UPDATE t_cli SET prefcli = 'ESQUINA', compcli = 'FUNDOS' WHERE cdcli IN (10, 11)"_s);
    db().command(u"INSERT INTO t_tpgto (cdtpg, detpg) VALUES (3, 'BOLETO')"_s);
    // The sale's key is 40 and its number 900. The line refers to it by number and company, and
    // the visit's Ordem is the number.
    db().command(u"INSERT INTO t_vendas (autocod_v, nrven_v, cdemp_v, cdcli_v, totven_v, cdtpg_v, status_v) VALUES "
                 "(40, 900, 1, 10, 250, 3, 'E')"_s);
    db().command(u"INSERT INTO t_itsven (registro, nrven_iv, cdemp_iv, deitem_iv) VALUES (1, 900, 1, 'LIMPEZA')"_s);
    // The two times lie on either side of the change of period: 12:30 is still morning (M) and
    // 13:00 is afternoon (T).
    const int manha = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s, u"JOAO"_s, u"12:30"_s);
    const int tarde = linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s, u"JOAO"_s, u"13:00"_s, 11);
    linha(u"2026-05-04 00:00:00"_s, u"2026-05-04 08:00:00"_s, u"A"_s, u"JOAO"_s, u"14:00"_s, 11);
    db().command(u"UPDATE t_ligcli SET cdequip = 7, nrped = 900, empped = 1 WHERE autocod = ?"_s, {manha});
    AgendaDeSeguimento a(db());
    QList<LinhaDaAgenda> linhas = a.Consultar(Hoje());
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_TRUE(a.VisitasDaRota(linhas).isEmpty()) << "no marked line, no visit";
    // The mark is kept in the lines in memory, not in the database, so VisitasDaRota works on the
    // list it is handed. The loop takes references; with copies the marks would be lost.
    for (LinhaDaAgenda &l : linhas)
        l.marcada = l.autocod == manha || l.autocod == tarde;
    const QList<VisitaDaRota> v = a.VisitasDaRota(linhas);
    ASSERT_EQ(v.size(), 2);
    EXPECT_EQ(v.at(0).Periodo, u"M"_s);
    EXPECT_EQ(v.at(0).Ordem, 900);
    EXPECT_EQ(v.at(0).Total, Currency::fromInt(250));
    EXPECT_EQ(v.at(0).detpg, u"BOLETO"_s);
    EXPECT_EQ(v.at(0).Endereco, u"RUA DO SITIO Nr.: 5"_s);
    EXPECT_EQ(v.at(0).Bairro, u"ZONA RURAL"_s);
    EXPECT_EQ(v.at(0).servico, u"LIMPEZA"_s);
    EXPECT_EQ(v.at(0).Agenda, manha);
    EXPECT_EQ(v.at(0).PontoRef, u"PERTO DA IGREJA"_s) << "the installation's reference point";
    EXPECT_EQ(v.at(0).Complemento, u"FUNDOS"_s) << "no installation complement: the customer's";
    EXPECT_EQ(v.at(0).cdcli, 10);
    EXPECT_EQ(v.at(0).Cliente, u"MARIA DA SILVA"_s);
    EXPECT_EQ(v.at(0).Fone, u"3222-1111"_s);
    EXPECT_EQ(v.at(0).Horario, u"12:30"_s);
    EXPECT_EQ(v.at(0).cdtpg, 3);
    EXPECT_EQ(v.at(0).cdmotcham, 1);
    EXPECT_EQ(v.at(0).demotcham, u"INSTALACAO"_s);
    EXPECT_EQ(v.at(1).PontoRef, u"ESQUINA"_s);
    EXPECT_EQ(v.at(1).Bairro, u"JARDIM"_s) << "no equipment: the customer's district";
    EXPECT_EQ(v.at(1).Periodo, u"T"_s);
    EXPECT_EQ(v.at(1).Endereco, u"AV BRASIL Nr.: 500"_s) << "no equipment: the customer's address";
    EXPECT_EQ(v.at(1).Cliente, u"JOSE PEREIRA"_s);
    // A line without an order gives a visit with order number 0.
    EXPECT_EQ(v.at(1).Ordem, 0);
}

// Customers who bought in the period, and who did not.
class ClientesInativosTest : public SeguimentoTest
{
protected:
    // Reads the whole list in pages of two, so that even these small sets cross a page boundary.
    // The total stays a QVariant to keep NULL apart from zero, while code and count are turned
    // into numbers.
    QList<QList<QVariant>> listar(const FiltroDosClientes &f)
    {
        const ConsultaPaginada c = ClientesInativos::Consulta(db().dialect(), f);
        QList<QList<QVariant>> r;
        QVariantList depois;
        for (;;) {
            // An empty key asks for the first page; later ones start after the last row read. The
            // key therefore has to fix a row's place in the chosen order, or customers would be
            // repeated or skipped between pages.
            const PaginaDaConsulta p = LerPagina(db(), c, depois, 2);
            for (int i = 0; i < p.linhas.size(); ++i)
                r << QList<QVariant>{p.valor(i, u"CDCLI"_s).toInt(), p.valor(i, u"TOTAL"_s), p.valor(i, u"QTDE"_s).toInt()};
            // A page that is not full is the last one. When the rows are an even number, one more
            // read returns an empty page and ends the loop, so last() is called only on a full
            // page.
            if (p.linhas.size() < 2)
                break;
            depois = c.ChaveDe(p.colunas, p.linhas.last());
        }
        return r;
    }
    // May 2026 as the period, with both dates included. ativos chooses between those who bought in
    // it and those who did not.
    static FiltroDosClientes Maio(bool ativos, OrdemDosClientes ordem = OrdemDosClientes::Cliente)
    {
        FiltroDosClientes f;
        f.ini = QDate(2026, 5, 1);
        f.fin = QDate(2026, 5, 31);
        f.ativos = ativos;
        f.ordem = ordem;
        return f;
    }
};

TEST_P(ClientesInativosTest, ActiveByAnEffectiveOrRestrictedSaleOfThePeriod)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (12, 1, 'ANA LUIZA'), (13, 1, 'BRUNO')"_s);
    // The third sale counts because of its restricted mark, though its status is P and not E.
    // Customer 12 has three sales and must still appear once.
    db().command(u"INSERT INTO t_vendas (autocod_v, nrven_v, cdemp_v, cdcli_v, totven_v, status_v, restringe_v, "
                 "emisven_v) VALUES "
                 "(1, 1, 1, 10, 100, 'C', 'N', '2026-05-31 23:00:00'), " // cancelled only: inactive
                 "(2, 2, 1, 10, 50, 'E', 'N', '2025-01-10 10:00:00'), "  // outside the period, still in the total
                 "(3, 3, 1, 11, 30, 'P', 'S', '2026-05-01 00:00:00'), "  // restricted: active
                 "(4, 4, 1, 12, 500, 'E', 'N', '2026-05-15 10:00:00'), "
                 "(5, 5, 1, 12, 1, 'E', 'N', '2026-05-16 10:00:00'), "
                 "(6, 6, 1, 12, 1, 'E', 'N', '2026-05-17 10:00:00')"_s);
    const QList<QList<QVariant>> ativos = listar(Maio(true));
    ASSERT_EQ(ativos.size(), 2);
    EXPECT_EQ(ativos.at(0).at(0).toInt(), 12) << "ANA LUIZA first by name";
    EXPECT_EQ(ativos.at(1).at(0).toInt(), 11);
    // The two lists complete each other: the four customers are split two and two. By name,
    // customer 13 comes before customer 10.
    const QList<QList<QVariant>> inativos = listar(Maio(false));
    ASSERT_EQ(inativos.size(), 2);
    EXPECT_EQ(inativos.at(0).at(0).toInt(), 13);
    EXPECT_TRUE(inativos.at(0).at(1).isNull()) << "no sale at all: an empty total";
    EXPECT_EQ(inativos.at(0).at(2).toInt(), 0);
    EXPECT_EQ(inativos.at(1).at(0).toInt(), 10);
    EXPECT_EQ(Currency::fromVariant(inativos.at(1).at(1)), Currency::fromInt(150)) << "every sale, any date or status";
    EXPECT_EQ(inativos.at(1).at(2).toInt(), 2);

    QList<int> porTotal, porQtde;
    for (const auto &l : listar(Maio(true, OrdemDosClientes::Total)))
        porTotal << l.at(0).toInt();
    // By count the order is the reverse of the one by name: customer 10 with two sales comes
    // before customer 13 with none.
    for (const auto &l : listar(Maio(false, OrdemDosClientes::Qtde)))
        porQtde << l.at(0).toInt();
    EXPECT_EQ(porTotal, (QList<int>{12, 11}));
    EXPECT_EQ(porQtde, (QList<int>{10, 13}));

    FiltroDosClientes f = Maio(false);
    f.filtrarMarcas = true;
    // A customer is marked by company and code together. With filtrarMarcas alone the marked ones
    // are left out; soMarcados turns this round and keeps only them.
    f.marcados = {ChaveDoCliente{1, 10}};
    EXPECT_EQ(listar(f).size(), 1) << "the marked customer leaves the list";
    f.soMarcados = true;
    ASSERT_EQ(listar(f).size(), 1);
    EXPECT_EQ(listar(f).at(0).at(0).toInt(), 10);
    // LerTotais counts over the whole query and not over one page, so it needs no reading in
    // pages.
    EXPECT_EQ(LerTotais(db(), ClientesInativos::Consulta(db().dialect(), Maio(false))).value(0).toInt(), 2);
}

// Sales on each side of both bounds of the period, and customers whose
// name, total, count and registration date each give another order.
TEST_P(ClientesInativosTest, ThePeriodsBoundsAndEveryOrder)
{
    // Four customers whose names run in the order of their codes, while totals, counts and
    // registration dates do not. An order that fell back to the name would be noticed.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, datacadcli) VALUES "
                 "(20, 1, 'ANA', '2020-01-01 00:00:00'), (21, 1, 'BIA', '2024-01-01 00:00:00'), "
                 "(22, 1, 'CAIO', '2022-01-01 00:00:00'), (23, 1, 'DINO', '2025-01-01 00:00:00')"_s);
    db().command(u"INSERT INTO t_vendas (autocod_v, nrven_v, cdemp_v, cdcli_v, totven_v, status_v, restringe_v, "
                 "emisven_v) VALUES "
                 "(1, 1, 1, 20, 10, 'E', 'N', '2026-05-31 23:59:59'), " // the last second of the period
                 "(2, 2, 1, 21, 500, 'E', 'N', '2026-06-01 00:00:00'), " // just after it
                 "(3, 3, 1, 21, 300, 'E', 'N', '2026-04-30 23:59:59'), " // just before it
                 "(4, 4, 1, 22, 50, 'E', 'N', '2026-05-01 00:00:00'), "  // its first moment
                 "(5, 5, 1, 23, 1, 'E', 'N', '2026-05-10 10:00:00'), "
                 "(6, 6, 1, 23, 1, 'E', 'N', '2026-05-11 10:00:00'), "
                 "(7, 7, 1, 23, 1, 'E', 'N', '2026-05-12 10:00:00')"_s);
    // The totals are 10, 50 and 3 for customers 20, 22 and 23, which gives 22, 20, 23. By count,
    // 20 and 22 tie at one sale each, so a second criterion has to settle their places, which
    // reading in pages depends on as well.
    const struct
    {
        const char *regra;
        OrdemDosClientes ordem;
        QList<int> clientes;
    } casos[] = {
        {"by name", OrdemDosClientes::Cliente, {20, 22, 23}},
        {"the largest total first", OrdemDosClientes::Total, {22, 20, 23}},
        {"the most orders first", OrdemDosClientes::Qtde, {23, 20, 22}},
        {"the latest registration first", OrdemDosClientes::Atualizado, {23, 22, 20}},
    };
    for (const auto &c : casos) {
        QList<int> codigos;
        for (const auto &l : listar(Maio(true, c.ordem)))
            codigos << l.at(0).toInt();
        EXPECT_EQ(codigos, c.clientes) << c.regra;
    }
    // Customer 10 has no sale here and so a NULL total. In a descending order PostgreSQL puts NULL
    // first by default and SQLite puts it last, so the query has to state the place of empty
    // totals for customer 21 to lead on both.
    QList<int> inativos;
    for (const auto &l : listar(Maio(false, OrdemDosClientes::Total))) {
        inativos << l.at(0).toInt();
        // 500 + 300 = 800: the period decides who is listed, but the total and the count cover
        // sales outside it as well.
        if (l.at(0).toInt() == 21) {
            EXPECT_EQ(Currency::fromVariant(l.at(1)), Currency::fromInt(800));
            EXPECT_EQ(l.at(2).toInt(), 2);
        }
    }
    ASSERT_FALSE(inativos.isEmpty());
    EXPECT_EQ(inativos.first(), 21) << "bought only outside the period: inactive, the largest total";
    for (int ativo : {20, 22, 23})
        EXPECT_FALSE(inativos.contains(ativo)) << ativo;
}

TEST_P(ClientesInativosTest, ACustomersMonthsAndSalespeople)
{
    db().command(u"INSERT INTO t_vende (cdven, cdemp, deven) VALUES (1, 1, 'CARLOS'), (2, 1, 'DORA')"_s);
    db().command(u"INSERT INTO t_vendas (autocod_v, nrven_v, cdemp_v, cdcli_v, cdven_v, totven_v, status_v, "
                 "restringe_v, emisven_v) VALUES "
                 "(1, 1, 1, 10, 1, 100, 'E', 'N', '2026-03-02 10:00:00'), "
                 "(2, 2, 1, 10, 1, 50, 'E', 'N', '2026-03-20 10:00:00'), "
                 "(3, 3, 1, 10, 2, 70, 'E', 'N', '2025-12-01 10:00:00'), "
                 "(4, 4, 1, 10, 2, 9, 'C', 'N', '2026-04-01 10:00:00'), " // cancelled: left out
                 "(5, 5, 1, 10, 2, 5, 'P', 'N', '2026-04-02 10:00:00'), " // neither: no salesperson
                 "(6, 6, 1, 10, 1, 1, 'E', 'N', '2024-12-31 10:00:00')"_s); // before the evaluation
    // The evaluation starts on 1 January of the year before, so the sale of 31/12/2024 is out.
    // March adds 100 + 50 = 150 and December 2025 has 70, newest month first. April gives no
    // month, since its sales are one cancelled and one neither effective nor restricted.
    const QList<DesempenhoDoCliente> meses = ClientesInativos::Mensal(db(), 10, relogio.agora);
    ASSERT_EQ(meses.size(), 2);
    EXPECT_EQ(meses.at(0).rotulo, u"Mar"_s);
    EXPECT_EQ(meses.at(0).ano, 2026);
    EXPECT_EQ(meses.at(0).total, Currency::fromInt(150));
    EXPECT_EQ(meses.at(0).qtde, 2);
    EXPECT_EQ(meses.at(1).rotulo, u"Dez"_s);
    // The sale with status P that the months leave out does appear here, under an empty label
    // instead of its salesperson's name. The expected order is not by total, which would put 70
    // before 5; the counts run 2, 1, 1.
    const QList<DesempenhoDoCliente> vendedores = ClientesInativos::PorVendedor(db(), 10, relogio.agora);
    ASSERT_EQ(vendedores.size(), 3);
    EXPECT_EQ(vendedores.at(0).rotulo, u"CARLOS"_s);
    EXPECT_EQ(vendedores.at(0).qtde, 2);
    EXPECT_EQ(vendedores.at(1).rotulo, QString());
    EXPECT_EQ(vendedores.at(1).total, Currency::fromInt(5));
    EXPECT_EQ(vendedores.at(2).rotulo, u"DORA"_s);
}

TEST_P(ClientesInativosTest, TheListAndTheLabelsPrint)
{
    // The rows are built by hand, so printing is tested without a query. The second has only a
    // code, a name and a count, and the missing fields must not stop the print. The total is given
    // as text with a decimal point and has to come out as 1.234,50.
    const QList<QVariantMap> linhas{
        {{u"CDCLI"_s, 10}, {u"DECLI"_s, u"MARIA DA SILVA"_s}, {u"TOTAL"_s, u"1234.5"_s}, {u"QTDE"_s, 3},
         {u"DDDCLI"_s, u"31"_s}, {u"FONECLI"_s, u"3222-1111"_s}, {u"FAXCLI"_s, u"3222-2222"_s},
         {u"ULTPED"_s, u"2026-05-01 10:00:00"_s}, {u"ENDCLI"_s, u"RUA DAS FLORES"_s}, {u"BAICLI"_s, u"CENTRO"_s},
         {u"CEPCLI"_s, u"30100-000"_s}, {u"CIDCLI"_s, u"BELO HORIZONTE"_s}, {u"ESTCLI"_s, u"MG"_s}},
        {{u"CDCLI"_s, 11}, {u"DECLI"_s, u"JOSE PEREIRA"_s}, {u"QTDE"_s, 0}}};
    const QString lista = home.path() + u"/lista.pdf"_s;
    const QString etiquetas = home.path() + u"/etiquetas.pdf"_s;
    report::writePdf(ClientesInativos::Listagem(linhas, true, QDate(2026, 5, 1), QDate(2026, 5, 31), QDate(2026, 5, 4)),
                     lista);
    const QString t = TextoDoPdf(lista);
    EXPECT_TRUE(t.contains(u"LISTAGEM DE CLIENTES INATIVOS"_s));
    EXPECT_TRUE(t.contains(u"*** ATIVOS ***"_s));
    EXPECT_TRUE(t.contains(u"01/05/2026 A 31/05/2026"_s));
    // The evaluation period is derived from the last date passed, 04/05/2026: from the first day
    // of the year before up to that date.
    EXPECT_TRUE(t.contains(u"01/01/2025 A 04/05/2026"_s));
    EXPECT_TRUE(t.contains(u"1.234,50"_s));
    EXPECT_TRUE(t.contains(u"01/05/26"_s));
    // Every column title and every field of a line, read whole.
    const QStringList palavras = t.simplified().split(u' ');
    // Whole words are compared because short values such as "3", "0" or "31" would also be found
    // inside phone numbers and dates.
    for (const QString &p : {u"CÓDIGO"_s, u"CLIENTE"_s, u"DDD"_s, u"FONE"_s, u"FAX"_s, u"TOTAL"_s, u"QTDE"_s,
                             u"PD"_s, u"ULT"_s, u"PED"_s, u"STATUS:"_s, u"PERÍODO:"_s, u"AVALIACAO:"_s, u"10"_s,
                             u"31"_s, u"3222-1111"_s, u"3222-2222"_s, u"3"_s, u"11"_s, u"JOSE"_s, u"0"_s})
        EXPECT_TRUE(palavras.contains(p)) << p.toStdString() << " in: " << t.toStdString();
    EXPECT_TRUE(t.simplified().contains(u"TOTAL QTDE PD ULT PED"_s)) << "each title on one line: " << t.toStdString();
    // One customer's fields in column order on a single line, so a value that wrapped or landed in
    // another column would be noticed.
    EXPECT_TRUE(t.simplified().contains(u"10 MARIA DA SILVA 31 3222-1111 3222-2222 1.234,50 3 01/05/26"_s))
        << t.toStdString();
    report::writePdf(ClientesInativos::Etiquetas(linhas), etiquetas);
    const QString e = TextoDoPdf(etiquetas);
    EXPECT_TRUE(e.contains(u"CEP: 30100-000"_s));
    EXPECT_TRUE(e.contains(u"BELO HORIZONTE-MG"_s));
    EXPECT_TRUE(e.contains(u"JOSE PEREIRA"_s));

    // Three labels across: the fourth customer starts the sheet's second row.
    QList<QVariantMap> quatro;
    // Each label carries its own name in the first two lines, so the text read back shows which
    // label stands where on the sheet.
    for (const char *nome : {"ANA", "BIA", "CAIO", "DINO"})
        quatro << QVariantMap{{u"DECLI"_s, QString::fromLatin1(nome)}, {u"ENDCLI"_s, u"RUA %1"_s.arg(QLatin1StringView(nome))},
                              {u"BAICLI"_s, u"CENTRO"_s}, {u"CEPCLI"_s, u"30100-000"_s}, {u"CIDCLI"_s, u"BH"_s},
                              {u"ESTCLI"_s, u"MG"_s}};
    report::writePdf(ClientesInativos::Etiquetas(quatro), etiquetas);
    QStringList linhasDasEtiquetas;
    // The text is read across the sheet, so one line holds the same field of the three labels side
    // by side. Blank lines are dropped, since the spacing between rows of labels is not what is
    // tested.
    for (const QString &l : TextoDoPdf(etiquetas).split(u'\n'))
        if (!l.simplified().isEmpty())
            linhasDasEtiquetas << l.simplified();
    // Five lines per label and two rows make ten: five lines with three customers each, then five
    // with the fourth alone.
    EXPECT_EQ(linhasDasEtiquetas,
              (QStringList{u"ANA BIA CAIO"_s, u"RUA ANA RUA BIA RUA CAIO"_s, u"CENTRO CENTRO CENTRO"_s,
                           u"CEP: 30100-000 CEP: 30100-000 CEP: 30100-000"_s, u"BH-MG BH-MG BH-MG"_s, u"DINO"_s,
                           u"RUA DINO"_s, u"CENTRO"_s, u"CEP: 30100-000"_s, u"BH-MG"_s}));
}

// TEST_P cases run only for a suite that is instantiated. The derived class needs its own entry:
// it inherits the fixture's helpers and seed, but not the tests written for SeguimentoTest.
VX_DB_TEST_SUITE(SeguimentoTest);
VX_DB_TEST_SUITE(ClientesInativosTest);

} // namespace
} // namespace vx::test
