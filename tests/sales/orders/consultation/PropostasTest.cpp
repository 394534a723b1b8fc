// The quote list: every filter, the status of each quote, the salesperson's
// password, and the deletion of a quote with its lines.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/util/PasswordHash.h"
#include "sales/orders/consultation/ConsultaDePropostas.h"
#include "tests/sales/orders/consultation/ConsultaFixture.h"
#include "tests/support/BancoAtualizadoTest.h"
#include "tests/support/DbFixture.h"

#include <QDateTime>

using namespace Qt::StringLiterals;
using namespace vx::sales::consulta;

namespace vx::test {
namespace {

// The example quotes (see GravarPropostasDeExemplo).
class PropostasTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        GravarPropostasDeExemplo(db());
    }

    QList<qint64> numeros(const FiltroDasPropostas &f)
    {
        QList<qint64> r;
        for (const PropostaListada &p : ListarPropostas(db(), f).propostas)
            r << p.cdorc;
        return r;
    }
};

TEST_P(PropostasTest, CadaFiltroSelecionaAsSuasPropostas)
{
    const auto filtro = [](auto ajuste) {
        FiltroDasPropostas f;
        f.podeVerTodas = true;
        f.administrador = true;
        ajuste(f);
        return f;
    };
    const struct
    {
        const char *regra;
        FiltroDasPropostas filtro;
        QList<qint64> esperadas;
    } casos[] = {
        {"empty mask: no dates", filtro([](FiltroDasPropostas &f) { f.ini = u"  /  /    "_s; f.fin = u"  /  /    "_s; }),
         {6, 5, 4, 3, 2, 1}},
        {"issue date through the whole last day", filtro([](FiltroDasPropostas &f) {
             f.ini = u"05/03/2026"_s;
             f.fin = u"31/03/2026"_s;
         }),
         {5, 4, 3, 2}},
        {"delivery date: a quote without one never listed", filtro([](FiltroDasPropostas &f) {
             f.ini = u"01/04/2026"_s;
             f.fin = u"30/04/2026"_s;
             f.pelaEntrega = true;
         }),
         {6, 4}},
        {"addressee's name, trimmed", filtro([](FiltroDasPropostas &f) { f.cliente = u" SILVA "_s; }), {5, 3, 1}},
        {"a line's description in the quote's company", filtro([](FiltroDasPropostas &f) { f.item = u"CIMENTO"_s; }),
         {5, 4, 3}},
        {"salesperson", filtro([](FiltroDasPropostas &f) { f.vendedor = 2; }), {6, 5}},
        {"status N: not an order yet, NRVEN 0 or none", filtro([](FiltroDasPropostas &f) { f.situacao = u"N"_s; }),
         {6, 5, 2, 1}},
        {"status A: became an order", filtro([](FiltroDasPropostas &f) { f.situacao = u"A"_s; }), {4, 3}},
        {"company", filtro([](FiltroDasPropostas &f) { f.empresa = 2; }), {5}},
        {"plate of a quote reference, not an order's", filtro([](FiltroDasPropostas &f) { f.placa = u"ABC1D23"_s; }),
         {3}},
        {"hostile text is only text", filtro([](FiltroDasPropostas &f) { f.cliente = u"' OR 1=1 --"_s; }), {}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(numeros(c.filtro), c.esperadas) << c.regra;

    const ListaDePropostas todas = ListarPropostas(db(), filtro([](FiltroDasPropostas &) {}));
    EXPECT_EQ(todas.total, *Currency::parseInvariant(u"210.50"));
    QStringList status;
    for (const PropostaListada &p : todas.propostas)
        status << p.status;
    // 6 and 5 no order, 4 every line served, 3 a line half served, 2 NRVEN 0, 1 no order.
    EXPECT_EQ(status, (QStringList{u"A"_s, u"A"_s, u"E"_s, u"P"_s, QString(), u"A"_s}));
}

TEST_P(PropostasTest, DireitoSenhaEDatasInvalidas)
{
    FiltroDasPropostas f;
    auto recusa = ValidarFiltroDasPropostas(f);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->campo, RecusaDasPropostas::Campo::Vendedor);
    EXPECT_EQ(recusa->mensagem, u"Você não tem acesso a ver todas as propostas, escolha um vendedor e informe a senha!"_s);
    EXPECT_THROW(ListarPropostas(db(), f), Error);

    // Without the right: the salesperson's own password shows their quotes;
    // a wrong, empty or other salesperson's password an empty list.
    f.vendedor = 1;
    const struct
    {
        const char *senha;
        QList<qint64> esperadas;
    } senhas[] = {{"carla123", {4, 3, 2, 1}}, {"bruno123", {}}, {"", {}}, {"CARLA123", {}}};
    for (const auto &c : senhas) {
        f.senha = QString::fromLatin1(c.senha);
        EXPECT_EQ(numeros(f), c.esperadas) << c.senha;
    }
    // An administrator needs no password.
    f.senha.clear();
    f.administrador = true;
    EXPECT_EQ(numeros(f), (QList<qint64>{4, 3, 2, 1}));

    f.ini = u"31/02/2026"_s;
    recusa = ValidarFiltroDasPropostas(f);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->campo, RecusaDasPropostas::Campo::Inicio);
    EXPECT_EQ(recusa->mensagem, u"Data inicial inválida!"_s);
    f.ini.clear();
    f.fin = u"99/99/9999"_s;
    recusa = ValidarFiltroDasPropostas(f);
    ASSERT_TRUE(recusa);
    EXPECT_EQ(recusa->campo, RecusaDasPropostas::Campo::Fim);
    EXPECT_EQ(recusa->mensagem, u"Data final inválida!"_s);
}

// Who may list what, by the user's rights: the first administrator, made at
// installation with no rows of rights, sees every quote and needs no
// salesperson's password; the right to see all is a row of a user's
// rights; the users' register spares the password.
TEST_P(PropostasTest, OsDireitosDoUsuarioDecidemOQueEleVe)
{
    using shell::DireitosDoUsuario;
    const struct
    {
        const char *quem;
        DireitosDoUsuario direitos;
        bool podeVerTodas, administrador;
        QList<qint64> semVendedor, daCarlaSemSenha;
    } casos[] = {
        {"the first administrator", DireitosDoUsuario(u"ADM"_s, true, {}), true, true, {6, 5, 4, 3, 2, 1}, {4, 3, 2, 1}},
        {"a user with the right to see all", DireitosDoUsuario(u"JOAO"_s, false, {u"propostasemitidasvisualizartodas1"_s}),
         true, false, {6, 5, 4, 3, 2, 1}, {}},
        {"a user of the users' register", DireitosDoUsuario(u"JOAO"_s, false, {u"CadastrodeUsurios1"_s}), false, true,
         {}, {4, 3, 2, 1}},
        {"a user with neither", DireitosDoUsuario(u"JOAO"_s, false, {u"PropostasEmitidas1"_s}), false, false, {}, {}},
        {"nobody logged in", DireitosDoUsuario(), false, false, {}, {}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.quem);
        FiltroDasPropostas f;
        AplicarDireitosDasPropostas(f, c.direitos);
        EXPECT_EQ(f.podeVerTodas, c.podeVerTodas);
        EXPECT_EQ(f.administrador, c.administrador);
        if (c.podeVerTodas) {
            EXPECT_FALSE(ValidarFiltroDasPropostas(f));
            EXPECT_EQ(numeros(f), c.semVendedor);
        } else {
            const auto recusa = ValidarFiltroDasPropostas(f);
            ASSERT_TRUE(recusa);
            EXPECT_EQ(recusa->mensagem, u"Você não tem acesso a ver todas as propostas, escolha um vendedor e informe a senha!"_s);
        }
        f.vendedor = 1;
        EXPECT_EQ(numeros(f), c.daCarlaSemSenha);
        f.senha = u"carla123"_s;
        EXPECT_EQ(numeros(f), (QList<qint64>{4, 3, 2, 1})) << "with the salesperson's own password";
    }
}

TEST_P(PropostasTest, ExcluirLevaAPropostaSuasLinhasFormulasEReferencias)
{
    db().command(u"INSERT INTO T_FORMULA_ORC (CDEMP, CDORC, EMPORC, DEITEM_IV, MATPRIMA) VALUES (1, 3, 1, 'KIT', 21), "
                 "(2, 3, 2, 'KIT', 21)"_s);
    db().command(u"INSERT INTO T_VEICULOS (NUMDOC, EMPDOC, TD, PLACA) VALUES (3, 1, 'V', 'PED0001'), "
                 "(3, 2, 'O', 'OUT0002')"_s);
    db().command(u"INSERT INTO T_CONTATO (NRORC, EMPORC, DECONT) VALUES (3, 1, 'LIGAR')"_s);
    ExcluirProposta(db(), 3, 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ORC WHERE CDORC = 3"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITORC WHERE CDORC = 3 AND EMPORC = 1"_s).toInt(), 0);
    // Its formula lines and its references go with it; an order's reference
    // of the same number, another company's quote rows and the contacts stay.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_FORMULA_ORC WHERE CDORC = 3 AND EMPORC = 1"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_FORMULA_ORC WHERE CDORC = 3 AND EMPORC = 2"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VEICULOS WHERE NUMDOC = 3 AND EMPDOC = 1 AND TD = 'O'"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VEICULOS WHERE NUMDOC = 3 AND EMPDOC = 1 AND TD = 'V'"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_VEICULOS WHERE NUMDOC = 3 AND EMPDOC = 2 AND TD = 'O'"_s).toInt(), 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CONTATO WHERE NRORC = 3 AND EMPORC = 1"_s).toInt(), 1);
    // Other quotes and the other company's lines stay.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ORC"_s).toInt(), 5);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITORC WHERE CDORC = 5 AND EMPORC = 2"_s).toInt(), 1);
    // Quote 5 belongs to company 2: asking for it in company 1 deletes nothing.
    ExcluirProposta(db(), 5, 1);
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ORC WHERE CDORC = 5"_s).toInt(), 1);
}

VX_DB_TEST_SUITE(PropostasTest);

} // namespace
} // namespace vx::test
