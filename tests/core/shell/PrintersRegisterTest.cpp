/*
 * Checks the printers register against a real table: which rows a company is offered, how blank
 * cells are stored and which values are refused. Each test starts from a newly created t_printers,
 * then reads back through the register or by direct SQL.
 */
#include "core/migration/EsquemaBase.h"
#include "core/shell/RegistroDeImpressoras.h"
#include "core/util/Error.h"
#include "tests/support/DbFixture.h"

using namespace vx;
using namespace vx::shell;
using namespace Qt::StringLiterals;

namespace {

class PrintersRegisterTest : public test::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The base class may skip the test, and a skip does not leave this method by itself, so
        // the database must not be used past this point.
        if (IsSkipped())
            return;
        db().command(EsquemaBase::Tabela(u"t_printers"_s)->criar(dialect()));
    }

    static QStringList locais(const QList<ImpressoraCadastrada> &l)
    {
        QStringList r;
        for (const ImpressoraCadastrada &i : l)
            r << i.local;
        return r;
    }
};

TEST_P(PrintersRegisterTest, TheDialogListsTheCompanysPrintersAndThoseOfEveryCompany)
{
    // A null company means every company, and a null list mark counts as listed; only 'N' hides a
    // row. Company 1 thus gets a, b and e, but not c, which is company 2's, nor d.
    db().command(u"INSERT INTO t_printers (local, descricao, cdemp, lista_sn) VALUES "
                 u"('a.prn', 'Da empresa 1', 1, 'S'), ('b.prn', 'De todas', NULL, NULL), "
                 u"('c.prn', 'Da empresa 2', 2, 'S'), ('d.prn', 'Fora da lista', 1, 'N'), "
                 u"('e.prn', 'Sem marca', 1, NULL)"_s);
    RegistroDeImpressoras r(db());
    EXPECT_EQ(locais(r.DaEmpresa(1)), (QStringList{u"a.prn"_s, u"b.prn"_s, u"e.prn"_s}));
    EXPECT_EQ(locais(r.DaEmpresa(2)), (QStringList{u"b.prn"_s, u"c.prn"_s}));
    EXPECT_EQ(r.Todas().size(), 5);
}

TEST_P(PrintersRegisterTest, EmptyCellsAreStoredAsNullSoThePrinterIsStillOffered)
{
    RegistroDeImpressoras r(db());
    // Both a cell of spaces and a null string must become NULL. Stored as text, the blank company
    // would match no company and the printer would vanish from every list.
    ImpressoraCadastrada nova{0, u"/dev/usb/lp0"_s, u"Balcão"_s, u"  "_s, QString()};
    const int chave = r.Inserir(nova);
    EXPECT_GT(chave, 0);
    EXPECT_TRUE(db().scalar(u"SELECT cdemp FROM t_printers WHERE autocod = ?"_s, {chave}).isNull());
    EXPECT_TRUE(db().scalar(u"SELECT lista_sn FROM t_printers WHERE autocod = ?"_s, {chave}).isNull());
    EXPECT_EQ(locais(r.DaEmpresa(7)), QStringList{u"/dev/usb/lp0"_s});

    // A row inserted and changed in the same showing is updated: its key
    // came back from the insert.
    nova.autocod = chave;
    nova.cdemp = u"3"_s;
    // The lower-case mark must hide the printer just as 'N' does.
    nova.lista_sn = u"n"_s;
    r.Alterar(nova);
    EXPECT_TRUE(r.DaEmpresa(3).isEmpty());
    nova.lista_sn = u"S"_s;
    r.Alterar(nova);
    EXPECT_EQ(locais(r.DaEmpresa(3)), QStringList{u"/dev/usb/lp0"_s});
    // Once the row belongs to company 3 it is no longer offered to the others.
    EXPECT_TRUE(r.DaEmpresa(7).isEmpty());

    r.Excluir(chave);
    EXPECT_TRUE(r.Todas().isEmpty());
}

TEST_P(PrintersRegisterTest, CellsThatCannotBeStoredAreRefused)
{
    RegistroDeImpressoras r(db());
    // The company cell is text on the dialog but must hold a number, and the mark in the next line
    // must be a single letter.
    EXPECT_THROW(r.Inserir({0, u"a.prn"_s, u"A"_s, u"um"_s, u"S"_s}), Error);
    EXPECT_THROW(r.Inserir({0, u"a.prn"_s, u"A"_s, u"1"_s, u"SIM"_s}), Error);
    EXPECT_TRUE(r.Todas().isEmpty());
}

VX_DB_TEST_SUITE(PrintersRegisterTest);

} // namespace
