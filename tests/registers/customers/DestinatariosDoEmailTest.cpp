/*
 * Checks which people DestinatariosDoEmail gathers for a mailing from customers, suppliers, the
 * phone book and contacts. The fixture fills each table with rows to be listed and, except for
 * contacts, rows to be left out; the tests tick groups and compare the names that come back. The
 * birthday box is no group of its own: it only narrows the customers. The user and the day are
 * passed in, since they decide which phone book entries and birthdays count.
 */
#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "registers/customers/MailMarketing.h"
#include "tests/support/DbFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using registers::DestinatarioDoEmail;
using registers::GruposDoEmail;

const QDate Hoje(2026, 5, 4);

class DestinatariosDoEmailTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        AtualizarEstruturaDoBanco(db());
        // Against 4 May 2026, ANA (1990-05-04) has a birthday by day and month, and BIA (June) has
        // not. BIA's missing news flag counts as consent. CAIO refused news, DANI has only blanks
        // for an address, and customer 5 repeats ANA's name, address and contact under another
        // company.
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, emailcli, respcli, nasctocli, recebernewssn) VALUES "
                     "(1, 1, 'ANA', 'ana@x.example', 'PEDRO', '1990-05-04 00:00:00', 'S'), "
                     "(2, 1, 'BIA', 'bia@x.example', NULL, '1985-06-04 00:00:00', NULL), "
                     "(3, 1, 'CAIO', 'caio@x.example', NULL, '1970-05-04 00:00:00', 'N'), "
                     "(4, 1, 'DANI', '  ', NULL, NULL, 'S'), "
                     "(5, 2, 'ANA', 'ana@x.example', 'PEDRO', NULL, 'S'), "
                     // Asked not to receive news, the flag written in small letters (a birthday today too).
                     "(6, 1, 'DUDA', 'duda@x.example', NULL, '1991-05-04 00:00:00', 'n')"_s);
        db().command(u"INSERT INTO t_for (cdfor, defor, emailfor) VALUES (1, 'FORNECEDOR UM', 'f1@x.example'), "
                     "(2, 'FORNECEDOR DOIS', NULL)"_s);
        // User ZE sees the public entry and his own private ones, including the one stored as 'ze
        // '; the private entry of LU must stay out.
        db().command(u"INSERT INTO t_agenda (nome, email, pubsn, usuario) VALUES ('PUBLICO', 'p@x.example', 'S', 'ZE'), "
                     "('PRIVADO DO ZE', 'z@x.example', 'N', 'ZE'), ('PRIVADO DA LU', 'l@x.example', 'N', 'LU'), "
                     "('ANTIGO DO ZE', 'a@x.example', 'N', 'ze  ')"_s);
        db().command(u"INSERT INTO t_contato (decont, emailcont) VALUES ('CONTATO', 'c@x.example')"_s);
    }
    // Keeps the order of the list, so the table of cases also checks that names come sorted across
    // the groups.
    QStringList nomes(const GruposDoEmail &g)
    {
        QStringList n;
        for (const auto &d : registers::DestinatariosDoEmail(db(), g, u"ZE"_s, Hoje))
            n << d.nome;
        return n;
    }
};

TEST_P(DestinatariosDoEmailTest, TheGroupsJoinedOnceEach)
{
    struct Caso
    {
        const char *nome;
        GruposDoEmail grupos;
        QStringList esperado;
    } casos[] = {
        {"none ticked", {}, {}},
        {"customers: opted-out (in any case) and empty addresses left out, equal rows once", {.clientes = true}, {u"ANA"_s, u"BIA"_s}},
        {"birthdays of today only", {.clientes = true, .aniversariantes = true}, {u"ANA"_s}},
        {"birthdays with the customers unticked: no customer", {.aniversariantes = true}, {}},
        {"birthdays with the customers unticked and suppliers ticked", {.aniversariantes = true, .fornecedores = true},
         {u"FORNECEDOR UM"_s}},
        {"suppliers", {.fornecedores = true}, {u"FORNECEDOR UM"_s}},
        {"the phone book the user sees, his code stored in any case and blanks",
         {.agenda = true},
         {u"ANTIGO DO ZE"_s, u"PRIVADO DO ZE"_s, u"PUBLICO"_s}},
        {"contacts", {.contatos = true}, {u"CONTATO"_s}},
        {"all four", {.clientes = true, .fornecedores = true, .agenda = true, .contatos = true},
         {u"ANA"_s, u"ANTIGO DO ZE"_s, u"BIA"_s, u"CONTATO"_s, u"FORNECEDOR UM"_s, u"PRIVADO DO ZE"_s, u"PUBLICO"_s}},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(nomes(c.grupos), c.esperado) << c.nome;
    // The names alone do not show the other two fields, so one recipient is compared whole.
    // value(0) gives a default recipient on an empty list, which fails the comparison instead of
    // stopping the program.
    const auto ana = registers::DestinatariosDoEmail(db(), {.clientes = true}, u"ZE"_s, Hoje).value(0);
    EXPECT_EQ(ana, (DestinatarioDoEmail{u"ANA"_s, u"ana@x.example"_s, u"PEDRO"_s}));
}

// Every set of ticked groups, with and without the birthday box, gives a
// query that runs (its bound values in the order of its groups) and lists
// each group's own recipients; a row equal in name, address and contact in
// two groups is listed once.
TEST_P(DestinatariosDoEmailTest, EveryCombinationOfTheGroups)
{
    // Matches supplier 1 in name and address, so two groups now overlap.
    db().command(u"INSERT INTO t_contato (decont, emailcont) VALUES ('FORNECEDOR UM', 'f1@x.example')"_s);
    const QStringList clientes{u"ANA"_s, u"BIA"_s}, aniversariantes{u"ANA"_s}, fornecedores{u"FORNECEDOR UM"_s},
        agenda{u"ANTIGO DO ZE"_s, u"PRIVADO DO ZE"_s, u"PUBLICO"_s}, contatos{u"CONTATO"_s, u"FORNECEDOR UM"_s};
    // Each of the five boxes has one bit, and 0 to 31 covers every combination. For example, 20 =
    // 4 + 16 ticks suppliers and contacts and expects CONTATO and FORNECEDOR UM, while 2 ticks the
    // birthday box alone and expects nobody.
    for (int bits = 0; bits < 32; ++bits) {
        GruposDoEmail g;
        g.clientes = (bits & 1) != 0;
        g.aniversariantes = (bits & 2) != 0;
        g.fornecedores = (bits & 4) != 0;
        g.agenda = (bits & 8) != 0;
        g.contatos = (bits & 16) != 0;
        QStringList esperado;
        if (g.clientes)
            esperado << (g.aniversariantes ? aniversariantes : clientes);
        if (g.fornecedores)
            esperado << fornecedores;
        if (g.agenda)
            esperado << agenda;
        if (g.contatos)
            esperado << contatos;
        // FORNECEDOR UM is added twice when suppliers and contacts are both ticked, but is
        // expected once.
        esperado.removeDuplicates();
        esperado.sort();
        QStringList obtido;
        ASSERT_NO_THROW(obtido = nomes(g)) << "groups " << bits;
        // The size check prints the names obtained, which helps to find a repeated or missing row.
        // Both lists are sorted before the comparison, so only their content counts here.
        EXPECT_EQ(obtido.size(), esperado.size()) << "groups " << bits << ": " << obtido.join(u',').toStdString();
        obtido.sort();
        EXPECT_EQ(obtido, esperado) << "groups " << bits;
    }
}

VX_DB_TEST_SUITE(DestinatariosDoEmailTest);

} // namespace
} // namespace vx::test
