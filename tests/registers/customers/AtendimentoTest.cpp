/*
 * Tests the telephone attendance: the text of a call and its procedures, the code registers,
 * contacts and their list, the phone book, rankings, and an attendant's day of half-hour slots.
 * Cases that need tables run on AtendimentoTest, whose SetUp only prepares the structure, so each
 * inserts the rows it reads; pure calculations and printing are plain TESTs. Most calls take the
 * day or moment as an argument, which keeps overdue days and free hours fixed. Printed lists are
 * checked as dot-matrix lines, as texts of the built document, or as text read back from a PDF.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/migration/DadosIniciais.h"
#include "core/util/Error.h"
#include "registers/auxiliary/TabelasDeCodigos.h"
#include "registers/customers/AgendaDeTelefones.h"
#include "registers/customers/AgendaDoAtendente.h"
#include "registers/customers/AtendimentoTelefonico.h"
#include "registers/customers/ConsultasDoAtendimento.h"
#include "registers/customers/ListaDeContatos.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "registers/customers/ProcedimentosDoAtendimento.h"
#include "tests/support/DbFixture.h"

#include "core/report/Renderer.h"
#include "core/report/Report.h"
#include "tests/support/TestEnv.h"

#include <algorithm>
#include <gtest/gtest.h>

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using registers::ProcedimentosDoAtendimento;

// Adds no rows beyond what the base and the structure update leave, so a test that counts rows is
// counting what it put there itself.
class AtendimentoTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The structure update needs a working database; after a skip or a fatal failure in the
        // base there may be none to update.
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
    }
};

TEST(ProcedimentosDoAtendimentoTest, TheTextGoesIntoConsecutivePiecesOfTheColumnsWidths)
{
    // Repeating digits make position matter: a character lost, doubled or moved where two pieces
    // meet changes the joined text, which a run of one letter would hide.
    QString texto;
    for (int i = 0; texto.size() < 600; ++i)
        texto += QString::number(i % 10);
    const auto p = ProcedimentosDoAtendimento::Dividir(texto);
    // 600 characters fill the first column's 500 and the second's 100, leaving the third empty. A
    // full 700 puts the last 100 in the third, and 701 is an error instead of a cut.
    EXPECT_EQ(p.assunto.size(), 500);
    EXPECT_EQ(p.assunto2.size(), 100);
    EXPECT_TRUE(p.assunto3.isEmpty());
    EXPECT_EQ(p.assunto + p.assunto2 + p.assunto3, texto) << "nothing dropped between the pieces";
    const auto cheio = ProcedimentosDoAtendimento::Dividir(QString(700, u'x'));
    EXPECT_EQ(cheio.assunto3.size(), 100);
    EXPECT_THROW(ProcedimentosDoAtendimento::Dividir(QString(701, u'x')), Error) << "longer than the three hold";
    // The pieces are trimmed, put in capitals and joined with semicolons, each procedure as its
    // code, a dash and its description.
    EXPECT_EQ(ProcedimentosDoAtendimento::Texto(u" LIGOU "_s, u"joao"_s, {{3, u"TROCA"_s}, {7, u"LIMPEZA"_s}}, u"ok"_s),
              u"LIGOU;PROCEDIMENTOS: JOAO;3 - TROCA;7 - LIMPEZA;OK"_s);
}

TEST_P(AtendimentoTest, RecordingTheProceduresUpdatesTheLineWhole)
{
    db().command(u"INSERT INTO t_ligcli (autocod, cdemp, cdcli, assunto, st) VALUES (4, 1, 1, 'CLIENTE LIGOU', 'A')"_s);
    ProcedimentosDoAtendimento p(db());
    // An empty list of procedures must leave the line open, without raising an error.
    p.Gravar(4, 1, {}, u"ana"_s, {}, false);
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_ligcli WHERE autocod = 4"_s).toString(), u"A"_s) << "no procedures, nothing";
    // The result is 597 characters: 13 of the old subject, 19 for the heading with its semicolon,
    // 5 before the procedure, 550 of P and 10 for the closing note. It therefore crosses from the
    // 500 of assunto into assunto2.
    p.Gravar(4, 1, {{1, QString(550, u'P')}}, u"ana"_s, u"resolvido"_s, false);
    QSqlQuery q = db().exec(u"SELECT st, operador, assunto, assunto2, assunto3, dtst FROM t_ligcli WHERE autocod = 4"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"R"_s);
    EXPECT_EQ(q.value(1).toString(), u"ANA"_s);
    // Joined without separators, because the split may fall inside a word; only the three columns
    // together give the text.
    const QString inteiro = q.value(2).toString() + q.value(3).toString() + q.value(4).toString();
    EXPECT_TRUE(inteiro.startsWith(u"CLIENTE LIGOU;PROCEDIMENTOS: ANA;1 - PPP"_s));
    EXPECT_TRUE(inteiro.endsWith(u"P;RESOLVIDO"_s));
    EXPECT_FALSE(q.value(5).isNull());
    // Releases the active SELECT before the same table is worked on again.
    q.finish();
    // With 597 characters already stored, 300 more go past the 700 that the three columns hold.
    // The refusal must come before any column is written, so the status stays R from the earlier
    // save.
    EXPECT_THROW(p.Gravar(4, 1, {{1, QString(300, u'Q')}}, u"ana"_s, {}, true), Error) << "it would no longer fit";
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_ligcli WHERE autocod = 4"_s).toString(), u"R"_s) << "and nothing changed";
}

// The reasons, procedures and specialities registers.
TEST_P(AtendimentoTest, ServiceRegistersRefuseRepeatsAndRowsInUse)
{
    using registers::CadastroDeCodigos;
    // The tables are found by class name through a pointer, so all three are asserted before one
    // is dereferenced.
    const auto *motivos = registers::TabelaDeCodigosDaClasse(u"TF_CadMotCham"_s);
    const auto *procedimentos = registers::TabelaDeCodigosDaClasse(u"Tf_procedimento"_s);
    const auto *especialidades = registers::TabelaDeCodigosDaClasse(u"Tf_especialidade"_s);
    ASSERT_TRUE(motivos && procedimentos && especialidades);
    const QDateTime agora(QDate(2026, 5, 4), QTime(9, 0));
    // Drives one set of steps over three registers; an empty message marks the register that
    // accepts repeats.
    struct Caso
    {
        const registers::TabelaDeCodigos *tabela;
        QString repetida; // message of a repeated description; empty: repeats allowed
    } casos[] = {{motivos, u"Motivo já cadastrado"_s}, {procedimentos, u"Procedimento já cadastrado"_s}, {especialidades, {}}};
    for (const Caso &c : casos) {
        CadastroDeCodigos cadastro(db(), *c.tabela);
        // Code 0 asks for a new row. The later saves of this same variable count on the first one
        // leaving the row's code in it.
        registers::LinhaDeCodigo a{0, {u"garantia"_s}};
        cadastro.Gravar(a, u"ana"_s, agora);
        EXPECT_EQ(cadastro.Listar().value(0).valores.value(0).toString(), u"GARANTIA"_s) << c.tabela->tabela.toStdString();
        // Differs from the stored GARANTIA only in case and outer blanks, so the repeat check has
        // to compare the cleaned value.
        registers::LinhaDeCodigo b{0, {u" Garantia "_s}};
        if (c.repetida.isEmpty()) {
            EXPECT_NO_THROW(cadastro.Gravar(b, u"ana"_s, agora));
        } else {
            try {
                cadastro.Gravar(b, u"ana"_s, agora);
                ADD_FAILURE() << c.tabela->tabela.toStdString();
            } catch (const Error &e) {
                EXPECT_EQ(e.message(), c.repetida);
            }
        }
        // Puts the typed small letters back before saving the same row again.
        a.valores = {u"garantia"_s};
        if (c.repetida.isEmpty()) {
            EXPECT_NO_THROW(cadastro.Gravar(a, u"ana"_s, agora)) << "no repeat check at all";
        } else {
            // Saved again unchanged, under its own code, it is told as a repeat.
            try {
                cadastro.Gravar(a, u"ana"_s, agora);
                ADD_FAILURE() << "unchanged " << c.tabela->tabela.toStdString();
            } catch (const Error &e) {
                EXPECT_EQ(e.message(), c.repetida);
            }
            // A new description under the same code must pass the repeat check and change the row
            // in place: the first row listed becomes GARANTIA ESTENDIDA.
            a.valores = {u"garantia estendida"_s};
            EXPECT_NO_THROW(cadastro.Gravar(a, u"ana"_s, agora)) << "renamed under its own code";
            EXPECT_EQ(cadastro.Listar().value(0).valores.value(0).toString(), u"GARANTIA ESTENDIDA"_s);
        }
        // No row has code 999, and the save must neither insert one nor pass in silence.
        registers::LinhaDeCodigo fantasma{999, {u"outra"_s}};
        EXPECT_THROW(cadastro.Gravar(fantasma, u"ana"_s, agora), Error) << "a code no row has writes nothing";
    }
    CadastroDeCodigos cadastro(db(), *motivos);
    // The loop left the reasons register with its renamed row; that row's code goes into a call
    // line, which is what makes it a reason in use.
    const int usado = cadastro.Listar().value(0).chave;
    db().command(u"INSERT INTO t_ligcli (cdcli, cdemp, motivo) VALUES (1, 1, ?)"_s, {usado});
    try {
        cadastro.Excluir(usado);
        ADD_FAILURE() << "a reason in use was deleted";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s);
    }
}

// Taken hours: any operator's call-backs, this operator's contacts; past
// hours of today are never offered.
TEST_P(AtendimentoTest, FreeHoursFromTheDaysTakenHours)
{
    const QDate dia(2026, 5, 4);
    // ANA has 09:00 and 10:30 on the day, BIA has 14:00, and ANA's 11:00 belongs to the next day,
    // so 11:00 must remain free.
    db().command(u"INSERT INTO t_ligcli (cdcli, cdemp, operador, retorno, hragend, st) VALUES "
                 "(1, 1, 'ANA', '2026-05-04 00:00:00', '09:00', 'A'), (1, 1, 'ANA', '2026-05-04 00:00:00', '10:30', 'A'), "
                 "(1, 1, 'BIA', '2026-05-04 00:00:00', '14:00', 'A'), (1, 1, 'ANA', '2026-05-05 00:00:00', '11:00', 'A')"_s);
    // Of the contacts, only ANA's own 15:00 takes an hour from her; BIA's 16:00 stays on offer.
    db().command(u"INSERT INTO t_contato (decont, operador, dtretorno, hragend) VALUES "
                 "('X', 'ANA', '2026-05-04 00:00:00', '15:00'), ('Y', 'BIA', '2026-05-04 00:00:00', '16:00')"_s);
    registers::AtendimentoTelefonico a(db());
    // Asked at 08:10 of the same day, so 08:00 is gone and the first hour offered is 08:30.
    const auto r = a.HorasLivres(dia, u"ANA"_s, QDateTime(dia, QTime(8, 10)));
    // The suggestion follows the latest call-back and not the later contact at 15:00, which would
    // have given 15:30.
    EXPECT_EQ(r.sugestao, u"11:00"_s) << "after ANA's latest, 10:30";
    EXPECT_EQ(r.livres.value(0), u"08:30"_s) << "hours already gone are not offered";
    for (const char16_t *h : {u"09:00", u"10:30", u"14:00", u"15:00"})
        EXPECT_FALSE(r.livres.contains(QString::fromUtf16(h))) << QString::fromUtf16(h).toStdString();
    for (const char16_t *h : {u"11:00", u"16:00", u"23:30"})
        EXPECT_TRUE(r.livres.contains(QString::fromUtf16(h))) << QString::fromUtf16(h).toStdString();
    // CAIO has nothing booked, so the suggestion is the default 08:00. The question is put the day
    // before, so no hour has passed and the free list starts at midnight.
    EXPECT_EQ(a.HorasLivres(dia, u"CAIO"_s, QDateTime(dia.addDays(-1), QTime(12, 0))).sugestao, u"08:00"_s);
    EXPECT_EQ(a.HorasLivres(dia, u"CAIO"_s, QDateTime(dia.addDays(-1), QTime(12, 0))).livres.value(0), u"00:00"_s);
    struct
    {
        // The latest hour taken and the suggestion it gives: half an hour later, going round from
        // 23:30 to 00:00, or 08:00 when nothing is taken.
        const char16_t *maior, *sugestao;
    } casos[] = {{u"09:00", u"09:30"}, {u"09:30", u"10:00"}, {u"23:30", u"00:00"}, {u"", u"08:00"}};
    for (const auto &c : casos)
        EXPECT_EQ(registers::AtendimentoTelefonico::Sugestao(QString::fromUtf16(c.maior)), QString::fromUtf16(c.sugestao));
}

TEST_P(AtendimentoTest, AContactSavedAndTheOneItReschedulesMarkedTogether)
{
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM')"_s);
    // The telephones are stored with a hyphen and looked up without one. Customer 1 is the generic
    // consumer, which the lookup has to pass over.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, emailcli, dddcli, fonecli) VALUES "
                 "(1, 1, 'CONSUMIDOR', 'c@x', '92', '99999-0000'), (2, 1, 'MARIA', 'm@x', '92', '98888-0000')"_s);
    registers::AtendimentoTelefonico a(db());
    EXPECT_FALSE(a.PeloTelefone(u"92"_s, u"999990000"_s, 1)) << "the generic consumer fills nothing";
    ASSERT_TRUE(a.PeloTelefone(u"92"_s, u"988880000"_s, 1));
    EXPECT_EQ(a.PeloTelefone(u"92"_s, u"988880000"_s, 1)->nome, u"MARIA"_s);
    // A city counts as registered only in the form name, hyphen, state; the bare name is refused
    // even though the row exists.
    EXPECT_TRUE(a.CidadeCadastrada(u"MANAUS-AM"_s));
    EXPECT_FALSE(a.CidadeCadastrada(u"MANAUS"_s));
    registers::ContatoTelefonico c;
    c.decont = u"maria"_s;
    c.dddcont = u"92"_s;
    c.fonecont = u"98888-0000"_s;
    c.cidade = u"MANAUS-AM"_s;
    c.dtRetorno = QDate(2026, 5, 6);
    const int primeiro = a.Salvar(c, 1, u"ana"_s, QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    ASSERT_TRUE(a.PeloTelefone(u"92"_s, u"988880000"_s, 1));
    // The single text MANAUS-AM is stored in two columns, city and state.
    EXPECT_EQ(db().scalar(u"SELECT cidade FROM t_contato WHERE cdcont = ?"_s, {primeiro}).toString(), u"MANAUS"_s);
    EXPECT_EQ(db().scalar(u"SELECT uf FROM t_contato WHERE cdcont = ?"_s, {primeiro}).toString(), u"AM"_s);
    // From here the first contact is passed as the one being rescheduled. A name of blanks makes
    // the save fail, and the first contact must stay open instead of being marked.
    c.decont = u"  "_s;
    EXPECT_THROW(a.Salvar(c, 1, u"ana"_s, QDateTime::currentDateTime(), primeiro), Error);
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_contato WHERE cdcont = ?"_s, {primeiro}).toString(), u"A"_s);
    c.decont = u"maria"_s;
    // One character over the column. The message states both the length typed and the limit, and
    // again neither a new row nor a mark on the first contact may remain.
    c.obscont = QString(501, u'x');
    try {
        a.Salvar(c, 1, u"ana"_s, QDateTime::currentDateTime(), primeiro);
        ADD_FAILURE() << "a note longer than its column was taken";
    } catch (const Error &e) {
        EXPECT_EQ(e.message(), u"A observação tem 501 caracteres; cabem 500. Encurte a observação."_s);
    }
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM t_contato"_s).toInt(), 1) << "nothing written";
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_contato WHERE cdcont = ?"_s, {primeiro}).toString(), u"A"_s);
    // 504 characters as typed but 500 once trimmed, so the length has to be measured after the
    // outer blanks are removed.
    c.obscont = u"  "_s + QString(500, u'y') + u"  "_s;
    const int segundo = a.Salvar(c, 1, u"ana"_s, QDateTime::currentDateTime(), primeiro);
    // Now that the new contact is stored, the one it replaces turns to R.
    EXPECT_EQ(db().scalar(u"SELECT st FROM t_contato WHERE cdcont = ?"_s, {primeiro}).toString(), u"R"_s);
    EXPECT_EQ(db().scalar(u"SELECT obscont FROM t_contato WHERE cdcont = ?"_s, {segundo}).toString(), QString(500, u'y'))
        << "a note that fits is kept whole";
}

TEST_P(AtendimentoTest, AContactOfEveryShippedCityKeepsTheCitysWholeName)
{
    // Fills the tables with the program's own cities, so the test follows the real list and not an
    // invented long name.
    DadosIniciais::CadastrosDaLoja::EstadosECidades(db());
    // The longest names the program ships (more than 30 characters) are the
    // ones a narrower column would refuse or cut.
    QSqlQuery q = db().exec(u"SELECT TRIM(decid), TRIM(uf) FROM t_cid WHERE LENGTH(TRIM(decid)) > 30 ORDER BY 1"_s);
    QStringList longas;
    while (q.next())
        longas << q.value(0).toString() + u"-"_s + q.value(1).toString();
    q.finish();
    // The two names have 31 and 32 letters. The exact list is asserted, so shipping another city
    // above 30 letters means adding it here, in name order.
    ASSERT_EQ(longas, (QStringList{u"SÃO FRANCISCO DE ASSIS DO PIAUÍ-PI"_s, u"VILA BELA DA SANTÍSSIMA TRINDADE-MT"_s}));
    registers::AtendimentoTelefonico a(db());
    for (const QString &cidade : longas) {
        SCOPED_TRACE(cidade.toStdString());
        EXPECT_TRUE(a.CidadeCadastrada(cidade));
        registers::ContatoTelefonico c;
        c.decont = u"joana"_s;
        c.cidade = cidade;
        c.dtRetorno = QDate(2026, 5, 6);
        int chave = 0;
        try {
            chave = a.Salvar(c, 1, u"ana"_s, QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
        } catch (const Error &e) {
            ADD_FAILURE() << e.message().toStdString();
            // Without a key there is no row to read; going on lets the other city still be tested.
            continue;
        }
        // Rejoining both columns with the hyphen must give the text typed, which shows a cut in
        // either one.
        EXPECT_EQ(db().scalar(u"SELECT cidade FROM t_contato WHERE cdcont = ?"_s, {chave}).toString() + u"-"_s
                      + db().scalar(u"SELECT uf FROM t_contato WHERE cdcont = ?"_s, {chave}).toString(),
                  cidade);
    }
}

TEST_P(AtendimentoTest, PhoneBookPrivateEntriesSearchAndPagesOf50)
{
    // Two books over the same table that differ in their user; what each sees or may remove
    // depends on that user.
    registers::AgendaDeTelefones ze(db(), u"ZE"_s), lu(db(), u"LU"_s);
    registers::EntradaDaAgenda publica{.nome = u"farmacia central"_s, .fone = u"3233-4455"_s, .email = u"F@X.example"_s};
    registers::EntradaDaAgenda privada{.nome = u"medico do ze"_s, .fone = u"99911-2233"_s, .privado = true};
    // The save has to put the row's key into the entry: privada.registro is used further down to
    // try a deletion.
    ze.Salvar(publica, 1);
    ze.Salvar(privada, 1);
    EXPECT_EQ(ze.Listar().size(), 2);
    ASSERT_EQ(lu.Listar().size(), 1) << "another user's private entry is not seen";
    EXPECT_EQ(lu.Listar()[0].email, u"f@x.example"_s);
    EXPECT_EQ(ze.Pesquisar(u"FARM"_s).size(), 1);
    // FARM matches the start of the name. CENTRAL is its second word and is asked for with a
    // leading blank, which widens the search to the inside.
    EXPECT_EQ(ze.Pesquisar(u" CENTRAL"_s).size(), 1) << "a leading blank finds a word inside";
    EXPECT_EQ(ze.Pesquisar(u"32334455"_s).size(), 1) << "the phone without its hyphens";
    // Nothing has this number with its leading 0, so the search is repeated as 32334455, which
    // matches the stored 3233-4455.
    EXPECT_EQ(ze.Pesquisar(u"032334455"_s).size(), 1) << "then without the first character";
    // The retry drops the 0 and leaves a bare percent sign; taken as a wildcard, it would list the
    // whole book.
    EXPECT_TRUE(ze.Pesquisar(u"0%"_s).isEmpty()) << "a typed % is no wildcard, in the retry without the first character too";
    EXPECT_TRUE(lu.Pesquisar(u"MEDICO"_s).isEmpty());
    // The attempt is ignored and not reported: an Error would end the test here.
    lu.Excluir(privada.registro);
    EXPECT_EQ(ze.Listar().size(), 2) << "nobody else removes a private entry";

    QList<registers::EntradaDaAgenda> muitas;
    // One more than a page holds, so the 51st entry forces a second page and a second form feed.
    for (int i = 0; i < 51; ++i)
        muitas << registers::EntradaDaAgenda{.nome = u"CONTATO %1"_s.arg(i), .fone = u"1234"_s};
    const QStringList linhas = registers::AgendaDeTelefones::LinhasMatriciais(muitas);
    EXPECT_EQ(linhas.count(QString(QChar(12))), 2) << "50 entries a page";
    EXPECT_EQ(linhas.value(0), QString(QChar(15)) + u"LISTA DE TELEFONES"_s);
    EXPECT_EQ(linhas.value(3).left(51), u"NOME"_s.leftJustified(51));
    // An entry line is 51 for the name, three telephones of 11 and 51 for the e-mail, 135 in all,
    // while the rule above it has 133 dashes.
    EXPECT_EQ(linhas.value(5).size(), 51 + 11 * 3 + 51);
    EXPECT_EQ(linhas.value(4), QString(133, u'-'));
    const auto doc = registers::AgendaDeTelefones::Relatorio(muitas)->build();
    EXPECT_GE(doc.pageCount(), 1);
    EXPECT_TRUE(doc.pages.value(0).texts().contains(u"CONTATO 0"_s));
}

// 120 entries on the dot-matrix printer: three pages of 50, 50 and 20, each
// with its title block, its rules and its closing form feed.
TEST(AgendaDeTelefonesTest, DotMatrixPagesOf50WithTheirTitleBlocks)
{
    QList<registers::EntradaDaAgenda> entradas;
    // Odd entries have a second telephone and even ones do not, so an empty column must still be
    // padded for the next ones to line up.
    for (int i = 0; i < 120; ++i)
        entradas << registers::EntradaDaAgenda{.nome = u"CONTATO %1"_s.arg(i, 3, 10, QChar(u'0')), .fone = u"%1"_s.arg(32330000 + i),
                                    .fone2 = i % 2 ? u"3233-0000"_s : QString(), .fone3 = u"99"_s,
                                    .email = u"c%1@x.example"_s.arg(i)};
    // Longer than the name column: the line must carry 50 letters and one blank, or everything
    // after it would shift.
    entradas[7].nome = QString(55, u'N');
    const QStringList l = registers::AgendaDeTelefones::LinhasMatriciais(entradas);
    const QString cabecalho = u"NOME"_s.leftJustified(51) + u"FONE 1"_s.leftJustified(11) + u"FONE 2"_s.leftJustified(11)
                              + u"FONE 3"_s.leftJustified(11) + u"EMAIL"_s.leftJustified(51);
    // Walks through every line of the output, across pages, while entrada walks through the
    // entries. The pages take 57, 57 and 27 lines, 141 in all.
    qsizetype i = 0;
    int entrada = 0;
    const int porPagina[] = {50, 50, 20};
    for (int pagina = 0; pagina < 3; ++pagina) {
        // Fatal on purpose: once a title is not where it belongs, the comparisons after it would
        // all fail for that one reason.
        ASSERT_EQ(l.value(i++), QString(QChar(15)) + u"LISTA DE TELEFONES"_s) << pagina;
        EXPECT_EQ(l.value(i++), QString());
        EXPECT_EQ(l.value(i++), QString());
        EXPECT_EQ(l.value(i++), cabecalho);
        EXPECT_EQ(l.value(i++), QString(133, u'-'));
        for (int k = 0; k < porPagina[pagina]; ++k, ++entrada) {
            const registers::EntradaDaAgenda &e = entradas[entrada];
            EXPECT_EQ(l.value(i++), e.nome.left(50).leftJustified(51) + e.fone.leftJustified(11)
                                        + e.fone2.leftJustified(11) + e.fone3.leftJustified(11)
                                        + e.email.leftJustified(51))
                << entrada;
        }
        // The closing rule ends in a carriage return, unlike the rule under the heads.
        EXPECT_EQ(l.value(i++), QString(133, u'-') + u'\r') << pagina;
        EXPECT_EQ(l.value(i++), QString(QChar(12))) << pagina;
    }
    // Reading past the end of the list gives an empty string and no crash, so the final length is
    // compared too.
    EXPECT_EQ(i, l.size()) << "nothing after the third page";
}

// The page list over several pages, read back from the PDF: every page
// under its title and column heads, every entry once with its five values,
// in the order given.
TEST(AgendaDeTelefonesTest, PageListOverSeveralPagesReadWhole)
{
    QList<registers::EntradaDaAgenda> entradas;
    QStringList esperadas;
    for (int i = 0; i < 90; ++i) {
        entradas << registers::EntradaDaAgenda{.nome = u"CONTATO %1"_s.arg(i, 3, 10, QChar(u'0')),
                                               .fone = u"3233-%1"_s.arg(1000 + i), .fone2 = u"3244-%1"_s.arg(2000 + i),
                                               .fone3 = u"99%1"_s.arg(300000 + i), .email = u"c%1@x.example"_s.arg(i)};
        const auto &e = entradas.last();
        // The form an entry takes in the extracted text: its five values with single blanks
        // between them. None of the values is empty, so no column can vanish from the line.
        esperadas << QStringList{e.nome, e.fone, e.fone2, e.fone3, e.email}.join(u' ');
    }
    // The directory and the PDF in it are removed when this object goes out of scope.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const report::Document doc = registers::AgendaDeTelefones::Relatorio(entradas)->build();
    // 90 lines at 4 mm need 360 mm and an A4 page is 297 mm high; on one page the check of
    // repeated titles would prove nothing.
    ASSERT_GE(doc.pageCount(), 2) << "90 lines of 4 mm do not fit one A4 page";
    const QString arquivo = dir.filePath(u"lista.pdf"_s);
    report::writePdf(doc, arquivo);
    QStringList linhas;
    // Needs the pdftotext program. The layout option keeps the columns of an entry on one line,
    // and simplified() then reduces the gaps between them to single blanks.
    for (const QString &l : programOutput(u"pdftotext"_s, {u"-layout"_s, arquivo, u"-"_s}).split(u'\n'))
        if (!l.trimmed().isEmpty())
            linhas << l.simplified();
    QStringList lidas;
    int paginas = 0;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        // A title must be followed by the column heads; both are taken off together, so that only
        // entries are left in lidas.
        if (linhas[i] == u"LISTA DE TELEFONES"_s) {
            ++paginas;
            ASSERT_EQ(linhas.value(i + 1), u"NOME FONE 1 FONE 2 FONE 3 EMAIL"_s) << i;
            ++i;
        } else {
            // Whatever is not a title block counts as an entry, so stray text on a page makes the
            // final comparison fail.
            lidas << linhas[i];
        }
    }
    EXPECT_EQ(paginas, doc.pageCount()) << "the title block on every page";
    EXPECT_EQ(lidas, esperadas);
}

// Entries written before, or by another program, keep the author's code in
// small letters and with blanks after it: they are still his, and only his.
TEST_P(AtendimentoTest, APrivateEntryStaysItsAuthorsWhateverTheCaseAndBlanksOfHisCode)
{
    // ZE's code is stored once with blanks after it and once with a blank before it and mixed
    // case. PADARIA is public and belongs to LU, so ZE sees three entries and LU one.
    db().command(u"INSERT INTO t_agenda (cdemp, nome, fone, email, pubsn, usuario) VALUES "
                 "(1, 'CUNHADO DO ZE', '3000-1111', 'c@x.example', 'N', 'ze  '), "
                 "(1, 'SOGRA DO ZE', '3000-2222', NULL, 'N', ' Ze'), "
                 "(1, 'PADARIA', '3000-3333', NULL, 'S', 'LU')"_s);
    registers::AgendaDeTelefones ze(db(), u"ZE"_s), lu(db(), u"LU"_s);
    QStringList nomes;
    for (const auto &e : ze.Listar())
        nomes << e.nome;
    EXPECT_EQ(nomes, (QStringList{u"CUNHADO DO ZE"_s, u"PADARIA"_s, u"SOGRA DO ZE"_s}));
    EXPECT_EQ(ze.Pesquisar(u"30001111"_s).size(), 1) << "found by its author";
    EXPECT_EQ(lu.Listar().size(), 1) << "nobody else sees them";
    EXPECT_TRUE(lu.Pesquisar(u"CUNHADO"_s).isEmpty());

    // value(0) gives an empty entry when nothing is found; the check of fone2 by key below would
    // then fail.
    auto cunhado = ze.Pesquisar(u"CUNHADO"_s).value(0);
    cunhado.fone2 = u"3000-4444"_s;
    EXPECT_NO_THROW(ze.Salvar(cunhado, 1)) << "its author edits it";
    EXPECT_EQ(db().scalar(u"SELECT fone2 FROM t_agenda WHERE registro = ?"_s, {cunhado.registro}).toString(), u"3000-4444"_s);
    // The key is taken from ZE's own search, because LU's search would not return the entry.
    auto sogra = ze.Pesquisar(u"SOGRA"_s).value(0);
    lu.Excluir(sogra.registro);
    EXPECT_EQ(ze.Listar().size(), 3) << "another user removes nothing";
    ze.Excluir(sogra.registro);
    EXPECT_EQ(ze.Listar().size(), 2) << "its author removes it";
}

TEST_P(AtendimentoTest, RankingInactiveCustomersAndBuyersOfAnItem)
{
    // ANA has two lines in May and one in April, BIA a single May line with status C; this gives
    // totals of 3 and 1.
    db().command(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, operador, data, st) VALUES "
                 "(1, 1, 1, 'ANA', '2026-05-01 10:00:00', 'R'), (1, 1, 1, 'ANA', '2026-05-02 10:00:00', 'A'), "
                 "(2, 1, 1, 'ANA', '2026-04-01 10:00:00', 'R'), (2, 1, 1, 'BIA', '2026-05-03 10:00:00', 'C')"_s);
    registers::ConsultasDoAtendimento c(db());
    // Null dates set no limit, so April counts as well.
    const auto todos = c.Ranking({}, {});
    ASSERT_EQ(todos.size(), 2) << "no bounds: every line";
    EXPECT_EQ(todos[0].operador, u"ANA"_s);
    EXPECT_EQ(todos[0].atendimentos, 3);
    EXPECT_EQ(todos[0].resolvidos, 2);
    EXPECT_EQ(todos[1].atendimentos, 1) << "another status counts only in the total";
    EXPECT_EQ(todos[1].resolvidos + todos[1].emAberto, 0);
    // The end day counts whole: the line of 2 May at 10:00 is included, and the one of April is
    // left out.
    EXPECT_EQ(c.Ranking(QDate(2026, 5, 1), QDate(2026, 5, 2)).value(0).atendimentos, 2);

    // The same operator written with blanks after his name or in small
    // letters is still one row.
    db().command(u"INSERT INTO t_ligcli (cdcli, empcli, cdemp, operador, data, st) VALUES "
                 "(3, 1, 1, 'BIA   ', '2026-05-05 10:00:00', 'R'), (3, 1, 1, 'bia', '2026-05-06 10:00:00', 'A'), "
                 "(3, 1, 1, 'Bia', '2026-05-07 10:00:00', 'R')"_s);
    // BIA's four spellings become one row: C, R, A and R make 4 lines, 2 resolved and 1 open. She
    // now comes before ANA, so the order is by number of lines, largest first.
    const auto juntos = c.Ranking(QDate(2026, 5, 1), QDate(2026, 5, 31));
    ASSERT_EQ(juntos.size(), 2);
    EXPECT_EQ(juntos[0].operador, u"BIA"_s);
    EXPECT_EQ(juntos[0].atendimentos, 4);
    EXPECT_EQ(juntos[0].resolvidos, 2);
    EXPECT_EQ(juntos[0].emAberto, 1);
    EXPECT_EQ(juntos[1].operador, u"ANA"_s);
    EXPECT_EQ(juntos[1].atendimentos, 2);
    // Takes customer 3's lines away, so that he is the unattended one in the query below.
    db().command(u"DELETE FROM t_ligcli WHERE cdcli = 3"_s);

    QList<registers::LinhaDoRanking> muitos;
    for (int i = 0; i < 27; ++i)
        muitos << registers::LinhaDoRanking{u"T%1"_s.arg(i), 1, 0, 0};
    const auto g = registers::ConsultasDoAtendimento::Grafico(muitos, u"01/05/2026"_s, u"31/05/2026"_s);
    ASSERT_EQ(g.pontos.size(), 27);
    // Position 26 counted from zero: the colours run from 1 to 26 and then start over.
    EXPECT_EQ(g.pontos[26].cor, shell::cor(1)) << "the 27th operator gets colour 1 again";
    EXPECT_EQ(g.titulos.value(1), u"Período de 01/05/2026 a 31/05/2026"_s);

    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (1, 1, 'ATENDIDO'), (2, 1, 'ESQUECIDO'), (3, 1, 'NOVO')"_s);
    QStringList nomes;
    // Customers 1 and 2 each have a line in May, whatever its status or operator, so only 3 is
    // returned.
    for (const auto &n : c.NaoAtendidos({.inicio = QDate(2026, 5, 1), .fim = QDate(2026, 5, 31)}))
        nomes << n.decli;
    EXPECT_EQ(nomes, (QStringList{u"NOVO"_s})) << "customer 2 had BIA's line in May";

    // Only sales 1 and 3 should count for May: 2 is cancelled and 4 is of June. Sale 3 names
    // customer 99, who is not in t_cli.
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, emisven_v, status_v) VALUES "
                 "(1, 1, 1, 1, '2026-05-10 10:00:00', 'E'), (2, 1, 1, 1, '2026-05-11 10:00:00', 'C'), "
                 "(3, 1, 99, 1, '2026-05-12 10:00:00', 'E'), (4, 1, 1, 1, '2026-06-01 10:00:00', 'E')"_s);
    db().command(u"INSERT INTO t_itsven (nrven_iv, empven, cditem_iv, qtdesol_iv) VALUES "
                 "(1, 1, 50, 2), (2, 1, 50, 7), (3, 1, 50, 3), (4, 1, 50, 9)"_s);
    // Item 50 in May 2026. The unregistered buyer comes first with 3 against 2, so the sale is
    // kept with an empty name and the order is by quantity.
    const auto compradores = c.Compradores(50, 5, 2026);
    ASSERT_EQ(compradores.size(), 2);
    EXPECT_EQ(compradores[0].decli, QString()) << "a sale without a registered customer, the larger quantity";
    EXPECT_EQ(compradores[0].quantidade.toString(), u"3,00"_s);
    EXPECT_EQ(compradores[1].decli, u"ATENDIDO"_s);
    EXPECT_EQ(compradores[1].quantidade.toString(), u"2,00"_s) << "the cancelled sale is left out";
}

// A quote's contacts: every one about that quote of that company, whoever
// took it and whatever its dates; none of the same number in another
// company, nor another quote's.
TEST_P(AtendimentoTest, TheContactsOfAQuoteAreAllOfThatQuote)
{
    db().command(u"INSERT INTO t_users (cdusu, setor) VALUES ('ANA', 'VENDAS'), ('BIA', 'SAC')"_s);
    // Contacts 1 and 2 are of quote 30 of company 1; 3 has the same number in company 2 and 4 is
    // another quote, so both halves of the key are tested.
    db().command(u"INSERT INTO t_contato (cdcont, decont, codusu, operador, st, dtretorno, nrorc, emporc) VALUES "
                 "(1, 'DA ANA', 'ANA', 'ANA', 'A', '2026-01-10 00:00:00', 30, 1), "
                 "(2, 'DA BIA', 'BIA', 'BIA', 'R', '2026-09-04 00:00:00', 30, 1), "
                 "(3, 'OUTRA LOJA', 'ANA', 'ANA', 'A', '2026-05-04 00:00:00', 30, 2), "
                 "(4, 'OUTRA PROPOSTA', 'ANA', 'ANA', 'A', '2026-05-04 00:00:00', 31, 1)"_s);
    const QDate hoje(2026, 5, 4);
    registers::FiltroDosContatos f;
    f.nrorc = 30;
    f.emporc = 1;
    // A user without the right to see others' contacts. BIA's is listed all the same, because the
    // quote filter goes beyond the user's own.
    const registers::VisaoDaAgenda ana{.usuario = u"ANA"_s, .operador = u"ANA"_s, .setor = u"VENDAS"_s};
    QStringList nomes;
    for (const auto &c : registers::ListaDeContatos(db(), ana).Consultar(f, hoje))
        nomes << c.decont + u" "_s + QString::number(c.nrorc) + u"/"_s + QString::number(c.emporc);
    EXPECT_EQ(nomes, (QStringList{u"DA ANA 30/1"_s, u"DA BIA 30/1"_s})) << "by return date";
}

// The return day of a row is the one stored; the moment a contact was put
// off to is its own, the return day standing in when it has none. A contact
// put off without a return day is neither overdue nor given an hour.
TEST_P(AtendimentoTest, ContactListKeepsTheReturnDayAndThePutOffMomentApart)
{
    // One row has no return day, one has both moments and one was not put off, which covers each
    // way of filling the two dates.
    db().command(u"INSERT INTO t_contato (cdcont, decont, codusu, operador, st, dtretorno, nvhora, hragend) VALUES "
                 "(1, 'ADIADO SEM RETORNO', 'ANA', 'ANA', 'A', NULL, '2026-04-20 15:30:00', NULL), "
                 "(2, 'ADIADO', 'ANA', 'ANA', 'A', '2026-05-02 10:00:00', '2026-05-06 14:00:00', '10:00'), "
                 "(3, 'SEM ADIAMENTO', 'ANA', 'ANA', 'A', '2026-05-01 09:15:00', NULL, NULL)"_s);
    const QDate hoje(2026, 5, 4);
    registers::FiltroDosContatos f;
    f.inicio = hoje;
    const registers::VisaoDaAgenda todas{.todas = true, .usuario = u"ANA"_s, .operador = u"ANA"_s};
    QStringList linhas;
    // The four texts are placed in one arg call and the days in a second, which takes the
    // remaining place marker.
    for (const auto &c : registers::ListaDeContatos(db(), todas).Consultar(f, hoje))
        linhas << u"%1|%2|%3|%4|%5"_s.arg(c.decont, c.dtRetorno.toString(u"dd/MM/yyyy hh:mm"_s),
                                          c.nvHora.toString(u"dd/MM/yyyy hh:mm"_s), c.hrAgend)
                      .arg(c.dias);
    // Makes the comparison independent of the query's order. A blank sorts before the bar, which
    // puts ADIADO SEM RETORNO ahead of ADIADO.
    linhas.sort();
    // From 2 and 1 May to 4 May are 2 and 3 days, and no return day gives 0. The last row has no
    // hour stored, so it shows the 09:15 of its return.
    EXPECT_EQ(linhas, (QStringList{u"ADIADO SEM RETORNO||20/04/2026 15:30||0"_s,
                                   u"ADIADO|02/05/2026 10:00|06/05/2026 14:00|10:00|2"_s,
                                   u"SEM ADIAMENTO|01/05/2026 09:15|01/05/2026 09:15|09:15|3"_s}));
}

TEST_P(AtendimentoTest, ContactListFiltersRightsAndColours)
{
    db().command(u"INSERT INTO t_users (cdusu, setor) VALUES ('ANA', 'VENDAS'), ('BIA', 'VENDAS'), ('CAIO', 'SAC')"_s);
    // The telephones are stored once with a hyphen and once without, for the searches below to
    // type each the other way round.
    db().command(u"INSERT INTO t_contato (cdcont, decont, codusu, operador, st, dtretorno, dtcontato, fonecont) VALUES "
                 "(1, 'ATRASADO', 'ANA', 'ANA', 'A', '2026-04-10 00:00:00', '2026-04-01 09:00:00', '3232-0001'), "
                 "(2, 'REMARCADO', 'ANA', 'ANA', 'R', '2026-05-04 00:00:00', '2026-05-01 09:00:00', '32320002'), "
                 "(3, 'DA BIA', 'BIA', 'BIA', 'A', '2026-05-04 00:00:00', '2026-05-04 09:00:00', NULL), "
                 "(4, 'DO CAIO', 'CAIO', 'CAIO', 'R', '2026-05-04 00:00:00', '2026-04-20 09:00:00', NULL)"_s);
    const QDate hoje(2026, 5, 4);
    registers::FiltroDosContatos hojeApenas;
    hojeApenas.inicio = hojeApenas.fim = hoje;
    auto nomes = [&](const registers::VisaoDaAgenda &v, const registers::FiltroDosContatos &f) {
        QStringList n;
        for (const auto &c : registers::ListaDeContatos(db(), v).Consultar(f, hoje))
            n << c.decont;
        n.sort();
        return n;
    };
    // The login is in small letters while the contacts carry ANA, so the user's own contacts must
    // be matched whatever the case.
    const registers::VisaoDaAgenda ana{.usuario = u"ana"_s, .operador = u"ANA"_s, .setor = u"VENDAS"_s};
    EXPECT_EQ(nomes(ana, hojeApenas), (QStringList{u"ATRASADO"_s, u"REMARCADO"_s}))
        << "only the user's own; an open contact weeks overdue is still listed";
    registers::FiltroDosContatos semFim;
    semFim.inicio = hoje;
    // Copies of the same user with one right more: the sector adds BIA, also of VENDAS, but not
    // CAIO of SAC.
    auto setor = ana;
    setor.mesmoSetor = true;
    EXPECT_EQ(nomes(setor, hojeApenas), (QStringList{u"ATRASADO"_s, u"DA BIA"_s, u"REMARCADO"_s}));
    auto todas = ana;
    todas.todas = true;
    auto porLigacao = hojeApenas;
    // The end of the period is now compared with the day of the contact and not of the return. Up
    // to 30 April this keeps the contacts of the 1st and the 20th, though CAIO's return is in May.
    porLigacao.fimPeloRetorno = false;
    porLigacao.inicio = QDate();
    porLigacao.fim = QDate(2026, 4, 30);
    EXPECT_EQ(nomes(todas, porLigacao), (QStringList{u"ATRASADO"_s, u"DO CAIO"_s})) << "the contact date bounds the end";
    auto fone = semFim;
    fone.fone = u"3232-0002"_s;
    EXPECT_EQ(nomes(todas, fone), (QStringList{u"REMARCADO"_s})) << "hyphens aside";

    const auto linhas = registers::ListaDeContatos(db(), todas).Consultar(semFim, hoje);
    for (const auto &c : linhas) {
        if (c.decont == u"ATRASADO") {
            // From 10 April to 4 May are 24 days.
            EXPECT_EQ(c.dias, 24);
            EXPECT_EQ(c.Cor(), QColor(Qt::red));
        } else if (c.st == u"R") {
            EXPECT_EQ(c.Cor(), QColor(Qt::blue));
        } else {
            // BIA's contact is open and due today, so it is not overdue and gets no colour of its
            // own.
            EXPECT_FALSE(c.Cor().isValid());
        }
    }
    EXPECT_EQ(registers::ListaDeContatos(db(), todas).NomeDoTelefone(u"32320001"_s), u"ATRASADO"_s);
    const auto doc = registers::ListaDeContatos::Relatorio(linhas, hoje, hoje)->build();
    const QStringList t = doc.pages.value(0).texts();
    EXPECT_TRUE(t.contains(u"RELATÓRIO DO TELEMARKETING"_s));
    // REMARCADO and DO CAIO are the two rows with status R.
    EXPECT_TRUE(t.contains(u"Reagendados: 2"_s));
    const auto imagens = [](const report::Document &d) {
        // Counts the items that carry a picture on the first page, which tells a report with a
        // logo from one without.
        int n = 0;
        for (const report::DisplayItem &i : d.pages.value(0).items)
            n += i.image.isNull() ? 0 : 1;
        return n;
    };
    EXPECT_EQ(imagens(doc), 0) << "no logo, no picture";

    // The page read whole: the company's logo, the period, each column's
    // head and value, the note under its row and both counts.
    QList<registers::LinhaDoContato> duas;
    // Keeps the list's order, so ATRASADO, whose return is earlier, is the first of the two.
    for (const auto &c : linhas)
        if (c.decont == u"ATRASADO" || c.decont == u"DO CAIO")
            duas << c;
    ASSERT_EQ(duas.size(), 2);
    // These columns were not stored in the test rows; they are filled here so that each column of
    // the report has a value to show.
    duas[0].porQuem = u"N"_s;
    duas[0].loja = u"LOJA NORTE"_s;
    duas[0].obscont = u"LIGAR APOS AS 10"_s;
    duas[1].porQuem = u"C"_s;
    duas[1].loja = u"LOJA SUL"_s;
    duas[1].obscont = u"CLIENTE RETORNA"_s;
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    const auto pagina = registers::ListaDeContatos::Relatorio(duas, QDate(2026, 4, 1), hoje, logo)->build();
    EXPECT_EQ(imagens(pagina), 1) << "the company's logo heads the page";
    QStringList lido = pagina.pages.value(0).texts();
    const QStringList esperado{u"RELATÓRIO DO TELEMARKETING"_s,
                               u"PERÍODO DE : 01/04/2026 - 04/05/2026"_s,
                               u"DATA"_s, u"RETORNO"_s, u"TP"_s, u"OPERADOR"_s, u"CLIENTE"_s, u"CONTATO"_s,
                               u"01/04/2026"_s, u"10/04/2026"_s, u"N"_s, u"ANA"_s, u"LOJA NORTE"_s, u"ATRASADO"_s,
                               u"Obs:"_s, u"LIGAR APOS AS 10"_s,
                               u"20/04/2026"_s, u"04/05/2026"_s, u"C"_s, u"CAIO"_s, u"LOJA SUL"_s, u"DO CAIO"_s,
                               u"Obs:"_s, u"CLIENTE RETORNA"_s,
                               u"Ligações: 2"_s, u"Reagendados: 1"_s};
    for (const QString &e : esperado) {
        // Takes out one occurrence at a time, so a text expected twice, such as Obs:, has to be on
        // the page twice.
        EXPECT_TRUE(lido.removeOne(e)) << e.toStdString() << " | " << pagina.pages.value(0).texts().join(u'|').toStdString();
    }
    // What is left over would be text that nobody listed, so a new label in the report must be
    // added to the list above.
    EXPECT_EQ(lido, QStringList{}) << "nothing else on the page";
}

TEST_P(AtendimentoTest, TheSectorsAgendaWhateverTheCaseOfTheLoginAndTheBlanksOfTheSector)
{
    // Logins registered in small letters, one sector stored with trailing
    // blanks: the contacts carry the login in capitals, as they are saved.
    db().command(u"INSERT INTO t_users (cdusu, setor, codtec) VALUES ('ana', 'VENDAS   ', 1), ('bia', 'VENDAS', 2), "
                 "('caio', 'SAC', 3)"_s);
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (1, 'ANA', 'S'), (2, 'BIA', 'S'), (3, 'CAIO', 'S')"_s);
    registers::AtendimentoTelefonico a(db());
    const QDate hoje(2026, 5, 4);
    const auto salvar = [&](const QString &nome, const QString &usuario) {
        registers::ContatoTelefonico c;
        c.decont = nome;
        // The operator is stored in capitals while the login goes to Salvar as registered, in
        // small letters.
        c.operador = usuario.toUpper();
        c.dtRetorno = hoje;
        a.Salvar(c, 1, usuario, QDateTime(hoje, QTime(9, 0)));
    };
    salvar(u"DA ANA"_s, u"ana"_s);
    salvar(u"DA BIA"_s, u"bia"_s);
    salvar(u"DO CAIO"_s, u"caio"_s);
    // The sector is given without blanks and ANA's own is stored with three after it; both she and
    // BIA must still be found.
    const registers::VisaoDaAgenda ana{.mesmoSetor = true, .usuario = u"ana"_s, .operador = u"ANA"_s, .setor = u"VENDAS"_s};
    EXPECT_EQ(a.Operadores(ana), (QStringList{u"ANA"_s, u"BIA"_s})) << "the sector's technicians, hers among them";
    // Without the sector's right: her own by the login, or by her operator
    // name (the technician's, stored here with a trailing blank).
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (4, 'DORA ', 'S')"_s);
    // DORA has no row in t_users, so her name can only come from the technicians, with the
    // trailing blank trimmed.
    const registers::VisaoDaAgenda dora{.usuario = u"dora"_s, .operador = u"DORA"_s, .setor = u"SAC"_s};
    EXPECT_EQ(a.Operadores(dora), QStringList{u"DORA"_s});
    // With no operator name the login has to do: bia leads to the technician BIA alone, even
    // though ANA is in the same sector.
    const registers::VisaoDaAgenda bia{.usuario = u"bia"_s, .operador = QString(), .setor = u"VENDAS"_s};
    EXPECT_EQ(a.Operadores(bia), QStringList{u"BIA"_s});
    registers::FiltroDosContatos f;
    f.inicio = f.fim = hoje;
    QStringList nomes;
    for (const auto &c : registers::ListaDeContatos(db(), ana).Consultar(f, hoje))
        nomes << c.decont;
    nomes.sort();
    EXPECT_EQ(nomes, (QStringList{u"DA ANA"_s, u"DA BIA"_s}));
    // The list of consultants starts with an empty entry, ahead of the names.
    EXPECT_EQ(registers::ListaDeContatos(db(), ana).Consultores(hoje, hoje), (QStringList{QString(), u"ANA"_s, u"BIA"_s}));
}

TEST_P(AtendimentoTest, ContactListFindsTheSavedCapitalsByWhatIsTypedInSmallLetters)
{
    // The attendance saves the name and the login in capitals and the city
    // as registered; the list's filters are typed as the user types.
    db().command(u"INSERT INTO t_cid (decid, uf) VALUES ('MANAUS', 'AM'), ('BELÉM', 'PA')"_s);
    registers::AtendimentoTelefonico a(db());
    const QDate hoje(2026, 5, 4);
    const auto salvar = [&](const QString &nome, const QString &cidade, const QString &loja, const QString &usuario) {
        registers::ContatoTelefonico c;
        c.decont = nome;
        c.cidade = cidade;
        c.loja = loja;
        c.dtRetorno = hoje;
        a.Salvar(c, 1, usuario, QDateTime(hoje, QTime(9, 0)));
    };
    salvar(u"maria souza"_s, u"MANAUS-AM"_s, u"LOJA NORTE"_s, u"ana"_s);
    salvar(u"joana lima"_s, u"BELÉM-PA"_s, u"LOJA SUL"_s, u"bia"_s);
    registers::VisaoDaAgenda todas;
    todas.todas = true;
    struct
    {
        const char *caso;
        // Names the filter field a case fills, so one loop can test four different fields and
        // leave the rest of the filter empty.
        QString registers::FiltroDosContatos::*campo;
        // The value as typed: small letters for names saved in capitals, blanks around the city,
        // and for the store a word from the middle of LOJA SUL.
        QString valor;
        QStringList esperado;
    } casos[] = {{"name", &registers::FiltroDosContatos::nome, u"maria"_s, {u"MARIA SOUZA"_s}},
                 {"city", &registers::FiltroDosContatos::cidade, u" manaus "_s, {u"MARIA SOUZA"_s}},
                 {"store", &registers::FiltroDosContatos::loja, u"sul"_s, {u"JOANA LIMA"_s}},
                 {"consultant", &registers::FiltroDosContatos::consultor, u"bia"_s, {u"JOANA LIMA"_s}},
                 {"nobody", &registers::FiltroDosContatos::nome, u"pedro"_s, {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // A new filter each time, so the field of one case does not narrow the next.
        registers::FiltroDosContatos f;
        f.*c.campo = c.valor;
        QStringList nomes;
        for (const auto &l : registers::ListaDeContatos(db(), todas).Consultar(f, hoje))
            nomes << l.decont;
        EXPECT_EQ(nomes, c.esperado);
    }
}

TEST(AgendaDoAtendenteTest, SlotsPhoneTextAndPositioning)
{
    namespace A = registers::AgendaDoAtendente;
    const auto meias = A::MontarHorarios(false), inteiras = A::MontarHorarios(true);
    // 48 half hours and a closing 24:00 make 49; in whole hours, 24 and the same closing slot make
    // 25.
    EXPECT_EQ(meias.size(), 49);
    EXPECT_EQ(meias.first().hora, u"00:00"_s);
    EXPECT_EQ(meias.last().hora, u"24:00"_s) << "no 24:30";
    EXPECT_EQ(meias[1].hora, u"00:30"_s);
    EXPECT_EQ(inteiras.size(), 25);
    EXPECT_EQ(inteiras[9].hora, u"09:00"_s);
    struct
    {
        const char *nome;
        // The number of digits decides the gap: nine follow the DDD directly, eight come after a
        // blank. An empty DDD still takes its two places, unless there is no number either.
        QString ddd, fone, texto;
    } fones[] = {{"nine digits right after the DDD", u"92"_s, u"999990000"_s, u"92999990000"_s},
                 {"eight digits after a blank", u"92"_s, u"32320000"_s, u"92 32320000"_s},
                 {"a three-character DDD shows its last two", u"092"_s, u"999990000"_s, u"92999990000"_s},
                 {"no DDD: its two places blank before nine digits", QString(), u"999990000"_s, u"  999990000"_s},
                 {"no DDD: its two places blank before eight digits", QString(), u"32320000"_s, u"   32320000"_s},
                 {"neither DDD nor number", QString(), QString(), u" "_s}};
    for (const auto &f : fones)
        EXPECT_EQ(A::TextoDoFone(f.ddd, f.fone), f.texto) << f.nome;
    struct
    {
        const char *nome;
        bool porHora, hoje;
        QTime agora;
        // The hour of the slot to be selected: the first one not earlier than now. At 23:45 the
        // expected slot is 00:00, although the list goes on to 24:00.
        QString hora;
    } posicoes[] = {{"today at 23:45: no slot qualifies, the first", false, true, QTime(23, 45), u"00:00"_s},
                    {"today at 10:10: the next half hour", false, true, QTime(10, 10), u"10:30"_s},
                    {"today on the hour", false, true, QTime(14, 0), u"14:00"_s},
                    {"whole hours", true, true, QTime(10, 10), u"11:00"_s},
                    {"another day: 08:00", false, false, QTime(15, 0), u"08:00"_s}};
    for (const auto &p : posicoes) {
        const auto h = A::MontarHorarios(p.porHora);
        // PosicionarHora gives an index into the list it receives, so it must be read against that
        // same list and not one built with the other step.
        EXPECT_EQ(h.value(A::PosicionarHora(h, p.hoje, p.agora)).hora, p.hora) << p.nome;
    }
}

TEST_P(AtendimentoTest, TheDaysAppointmentsGoIntoTheirExactSlots)
{
    // Of these five only the first fits: 09:15 is no slot, one is cancelled, one is of the next
    // day and one is BIA's.
    db().command(u"INSERT INTO t_ligcli (cdcli, cdemp, operador, retorno, hragend, nomecli, dddcli, fonecli, assunto, st) VALUES "
                 "(1, 1, 'ANA', '2026-05-04 00:00:00', '09:00', 'JOSE', '92', '32320000', 'VISITA', 'A'), "
                 "(1, 1, 'ANA', '2026-05-04 00:00:00', '09:15', 'QUARTO', '92', '1', 'X', 'A'), "
                 "(1, 1, 'ANA', '2026-05-04 00:00:00', '10:00', 'CANCELADO', '92', '1', 'X', 'C'), "
                 "(1, 1, 'ANA', '2026-05-05 00:00:00', '11:00', 'OUTRO DIA', '92', '1', 'X', NULL), "
                 "(1, 1, 'BIA', '2026-05-04 00:00:00', '12:00', 'DA BIA', '92', '1', 'X', NULL)"_s);
    // Two of one hour: the one written later holds the slot.
    db().command(u"INSERT INTO t_ligcli (cdcli, cdemp, operador, retorno, hragend, nomecli, dddcli, fonecli, assunto, st) "
                 "VALUES (2, 1, 'ANA', '2026-05-04 00:00:00', '09:30', 'PRIMEIRO', '97', '33334444', 'A', 'A')"_s);
    // Inserted by a statement of its own after PRIMEIRO, so that there is a clear later row. Its
    // null status counts as booked, unlike C.
    db().command(u"INSERT INTO t_ligcli (cdcli, cdemp, operador, retorno, hragend, nomecli, dddcli, fonecli, assunto, st) "
                 "VALUES (3, 1, 'ANA', '2026-05-04 00:00:00', '09:30', 'SEGUNDO', '092', '987654321', 'B', NULL)"_s);
    auto h = registers::AgendaDoAtendente::MontarHorarios(false);
    // Fills the slots of the list it is given; the ones without an appointment stay unmarked.
    registers::AgendaDoAtendente::CarregarAgendamentos(db(), h, u"ANA"_s, QDate(2026, 5, 4));
    QStringList marcados;
    for (const auto &s : h)
        if (s.marcado)
            marcados << s.hora + u" "_s + s.cliente + u" "_s + s.fone;
    EXPECT_EQ(marcados, (QStringList{u"09:00 JOSE 92 32320000"_s, u"09:30 SEGUNDO 92987654321"_s}))
        << "a quarter past and a cancelled one mark nothing";
    const auto meiaHora = std::find_if(h.cbegin(), h.cend(), [](const auto &s) { return s.hora == u"09:30"_s; });
    // Must be fatal, since the iterator is dereferenced right after.
    ASSERT_NE(meiaHora, h.cend());
    EXPECT_EQ(meiaHora->assunto, u"B"_s);
    // The subject and customer must be of the same row as the name, so the later appointment
    // replaces the whole slot and not parts of it.
    EXPECT_EQ(meiaHora->cdcli, 3);
}

// The attendant's appointments whatever the case her name was written in
// (other screens write it as typed); another attendant's whose name begins
// the same is not hers.
TEST_P(AtendimentoTest, TheAttendantsAppointmentsWhateverTheCaseOfHerName)
{
    // Two spellings of ANA with an active appointment, a longer name that begins with hers, and a
    // cancelled line of her own.
    db().command(u"INSERT INTO t_ligcli (cdcli, cdemp, operador, retorno, hragend, nomecli, assunto, st) VALUES "
                 "(1, 1, 'Ana', '2026-05-04 00:00:00', '13:00', 'JOSE', 'VISITA', 'A'), "
                 "(1, 1, 'ana ', '2026-05-04 00:00:00', '14:00', 'JOAO', 'RETORNO', NULL), "
                 "(1, 1, 'ANABEL', '2026-05-04 00:00:00', '15:00', 'PEDRO', 'DA ANABEL', 'A'), "
                 "(1, 1, 'Ana', '2026-05-04 00:00:00', '16:00', 'LUIZ', 'DESMARCADO', 'C')"_s);
    namespace A = registers::AgendaDoAtendente;
    auto h = A::MontarHorarios(false);
    A::CarregarAgendamentos(db(), h, u"ANA"_s, QDate(2026, 5, 4));
    QStringList marcados;
    for (const auto &s : h)
        if (s.marcado)
            marcados << s.hora + u" "_s + s.cliente;
    EXPECT_EQ(marcados, (QStringList{u"13:00 JOSE"_s, u"14:00 JOAO"_s}));
    // Read by hour, the subject of a cancelled line is still returned, though the slot list leaves
    // that line out.
    EXPECT_EQ(A::AssuntoDoHorario(db(), u"ANA"_s, QDate(2026, 5, 4), u"16:00"_s).value_or(QString()), u"DESMARCADO"_s);
    EXPECT_FALSE(A::AssuntoDoHorario(db(), u"ANA"_s, QDate(2026, 5, 4), u"15:00"_s)) << "Anabel's";
}

// The lookups' customer: the name in any case, then the code; a customer
// without a phone shows the first of its fax, mobile and buyer's phone, one
// without a DDD "92". A slot's customer read by code shows its own phone.
TEST_P(AtendimentoTest, TheLookupsCustomerFallsBackToItsOtherPhones)
{
    // Customer 8 has no telephone but a mobile and a buyer's phone, 9 an empty telephone and a
    // fax, 10 a telephone and a fax. Null and empty must both count as having none.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli, faxcli, celcli, fonerespcli) VALUES "
                 "(8, 1, 'Carla Souza', NULL, NULL, NULL, '988887777', '33330000'), "
                 "(9, 1, 'JOAO', '097', '', '32321111', '999990000', NULL), "
                 "(10, 1, 'PEDRO', '92', '32345678', '11112222', NULL, NULL)"_s);
    namespace A = registers::AgendaDoAtendente;
    const struct
    {
        const char *regra;
        // The lookups run while the array is being built, before the loop; an empty result is
        // caught by the assertion inside it.
        std::optional<registers::ClienteDaAgenda> cliente;
        int cdcli;
        // The text shown: 8 gives 92 and its nine-digit mobile without a gap, 9 gives 97 out of
        // 097 and its fax after a blank, and a read without fallback gives one blank.
        const char *fone;
    } casos[] = {
        {"the mobile under DDD 92, the name typed in capitals", A::EnderecoDoCliente(db(), u"CARLA SOUZA"_s), 8,
         "92988887777"},
        {"the fax first, the DDD's last two digits", A::EnderecoDoCliente(db(), 9), 9, "97 32321111"},
        {"its own phone when it has one", A::EnderecoDoCliente(db(), u"10"_s), 10, "92 32345678"},
        {"the slot's read: its own phone only", A::ClientePeloCodigo(db(), 8), 8, " "},
        {"the slot's name in another case", A::ClientePeloTexto(db(), u"carla souza"_s), 8, " "},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        ASSERT_TRUE(c.cliente);
        EXPECT_EQ(c.cliente->cdcli, c.cdcli);
        EXPECT_EQ(c.cliente->fone, QString::fromLatin1(c.fone));
    }
    EXPECT_FALSE(A::EnderecoDoCliente(db(), u"NINGUEM"_s));
}

// The companies share the items: a branch's agenda names the service the
// head office registered, as the one of its own.
TEST_P(AtendimentoTest, TheBookedServiceIsNamedByItsItemWhicheverCompanyRegisteredIt)
{
    // The description is stored with blanks around it and must come back trimmed; item 8 belongs
    // to company 2 and no company has item 9.
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, ativosn) VALUES (7, 1, ' CORTE ', 'S'), "
                 "(8, 2, 'OUTRO', 'S')"_s);
    const struct
    {
        int cditem;
        // An unknown item gives an empty text and no error.
        QString esperada;
    } casos[] = {{7, u"CORTE"_s}, {8, u"OUTRO"_s}, {9, QString()}};
    for (const auto &c : casos)
        EXPECT_EQ(registers::AgendaDoAtendente::DescricaoDoServico(db(), c.cditem), c.esperada) << c.cditem;
}

TEST_P(AtendimentoTest, AnEditedAppointmentTakesItsCustomerAndSubjectInCapitals)
{
    db().command(u"INSERT INTO t_ligcli (autocod, cdemp, cdcli, assunto, st) VALUES (4, 1, 1, 'ANTES', 'A'), "
                 "(5, 1, 1, 'OUTRO', 'A')"_s);
    // The subject is typed in small letters with an accent, so the capitals must cover accented
    // letters too: às becomes ÀS.
    registers::AgendaDoAtendente::MudarAgendamento(db(), 4, 9, u"retorno às 10h"_s);
    QSqlQuery q = db().exec(u"SELECT autocod, cdcli, assunto FROM t_ligcli ORDER BY autocod"_s);
    QStringList linhas;
    while (q.next())
        linhas << u"%1 %2 %3"_s.arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toString().trimmed());
    EXPECT_EQ(linhas, (QStringList{u"4 9 RETORNO ÀS 10H"_s, u"5 1 OUTRO"_s})) << "only the appointment edited";
}

// An appointment given to another registered customer shows his name and
// telephone; its subject edited alone, or given a code no customer has, it
// keeps what it was stored with.
TEST_P(AtendimentoTest, AnAppointmentGivenAnotherCustomerTakesHisNameAndTelephone)
{
    // Customer 2 has blanks and mixed case in his name, to be cleaned when copied; customer 3 has
    // no telephone in any column.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli) VALUES "
                 "(1, 1, 'JOSE ANTIGO', '92', '32321111'), (2, 1, ' Paulo Reis ', '85', '987651234'), "
                 "(3, 1, 'SEM FONE', NULL, NULL)"_s);
    // Without a telephone of his own, the one the page shows him with.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, dddcli, fonecli, faxcli, celcli, fonerespcli) VALUES "
                 "(4, 1, 'SO CELULAR', NULL, NULL, NULL, '991112222', '33335555'), "
                 "(5, 1, 'SO FAX', '85', NULL, '32324444', '987650000', NULL)"_s);
    // Seven appointments, one for each change below. Number 7 belongs to no customer and carries a
    // name and telephone typed by hand.
    db().command(u"INSERT INTO t_ligcli (autocod, cdemp, cdcli, nomecli, dddcli, fonecli, assunto, st) VALUES "
                 "(4, 1, 1, 'JOSE', '92', '32321111', 'A', 'A'), (5, 1, 1, 'JOSE', '92', '32321111', 'B', 'A'), "
                 "(6, 1, 1, 'JOSE', '92', '32321111', 'C', 'A'), (7, 1, NULL, 'AVULSO', '31', '33334444', 'D', 'A'), "
                 "(8, 1, 1, 'JOSE', '92', '32321111', 'E', 'A'), (9, 1, 1, 'JOSE', '92', '32321111', 'F', 'A'), "
                 "(10, 1, 1, 'JOSE', '92', '32321111', 'G', 'A')"_s);
    namespace A = registers::AgendaDoAtendente;
    // The same customer as before, so only the subject may change; the stored JOSE must not become
    // JOSE ANTIGO from the register.
    A::MudarAgendamento(db(), 4, 1, u"a"_s);
    A::MudarAgendamento(db(), 5, 2, u"b"_s);
    // Customer 3 has no telephone, so the old one must be cleared and not left beside the new
    // name.
    A::MudarAgendamento(db(), 6, 3, u"c"_s);
    // Code 0 means no customer: the null code and the typed name and telephone have to stay.
    A::MudarAgendamento(db(), 7, 0, u"d"_s);
    // No customer has code 9. The code is written, but the name and telephone remain as they were.
    A::MudarAgendamento(db(), 8, 9, u"e"_s);
    // Customer 4 has no telephone or DDD, so the row takes his mobile with 92; customer 5, in the
    // next call, gives his fax before his mobile, under his own 85.
    A::MudarAgendamento(db(), 9, 4, u"f"_s);
    A::MudarAgendamento(db(), 10, 5, u"g"_s);
    // COALESCE turns nulls into -1 or a dash, so a cleared column can be told from one holding an
    // empty text.
    QSqlQuery q = db().exec(u"SELECT autocod, COALESCE(cdcli, -1), COALESCE(nomecli, '-'), COALESCE(dddcli, '-'), "
                            "COALESCE(fonecli, '-'), assunto FROM t_ligcli ORDER BY autocod"_s);
    QStringList linhas;
    while (q.next()) {
        QStringList l;
        for (int i = 0; i < 6; ++i)
            l << q.value(i).toString().trimmed();
        linhas << l.join(u' ');
    }
    EXPECT_EQ(linhas, (QStringList{u"4 1 JOSE 92 32321111 A"_s, u"5 2 PAULO REIS 85 987651234 B"_s,
                                   u"6 3 SEM FONE - - C"_s, u"7 -1 AVULSO 31 33334444 D"_s,
                                   u"8 9 JOSE 92 32321111 E"_s, u"9 4 SO CELULAR 92 991112222 F"_s,
                                   u"10 5 SO FAX 85 32324444 G"_s}));
    // What the page shows for them, the slot list shows after the save.
    const auto doAgendamento = [this](const QString &coluna, int cdcli) {
        return db().scalar(u"SELECT %1 FROM t_ligcli WHERE cdcli = ?"_s.arg(coluna), {cdcli}).toString().trimmed();
    };
    // The two texts are made separately, one from the register with its fallbacks and one from the
    // columns just saved, and must agree.
    for (int cdcli : {4, 5})
        EXPECT_EQ(A::EnderecoDoCliente(db(), cdcli)->fone,
                  A::TextoDoFone(doAgendamento(u"dddcli"_s, cdcli), doAgendamento(u"fonecli"_s, cdcli)))
            << cdcli;
    // The contact the reminders show is the new customer's; a subject
    // edited alone leaves the row's own.
    db().command(u"UPDATE t_ligcli SET contato = 'JOSE' WHERE autocod IN (4, 5)"_s);
    // Number 4 keeps its customer and so its contact. Number 5 goes from customer 2 to 3 and 6
    // from 3 to 2, and both must take the new name, also where this UPDATE had not set a contact.
    A::MudarAgendamento(db(), 4, 1, u"a2"_s);
    A::MudarAgendamento(db(), 5, 3, u"b2"_s);
    A::MudarAgendamento(db(), 6, 2, u"c2"_s);
    QStringList contatos;
    QSqlQuery c = db().exec(u"SELECT autocod, COALESCE(contato, '-') FROM t_ligcli WHERE autocod IN (4, 5, 6) "
                            "ORDER BY autocod"_s);
    while (c.next())
        contatos << c.value(0).toString() + u' ' + c.value(1).toString().trimmed();
    EXPECT_EQ(contatos, (QStringList{u"4 JOSE"_s, u"5 SEM FONE"_s, u"6 PAULO REIS"_s}));
}

// Belongs after the last TEST_P of the fixture; the plain TEST suites above do not need it.
VX_DB_TEST_SUITE(AtendimentoTest);

} // namespace
} // namespace vx::test
