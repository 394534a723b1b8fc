// The quote list: every filter, the status of each quote, the name it is
// listed for, the salesperson's password, and the deletion of a quote with
// its lines.

#include "core/db/Session.h"
#include "core/migration/AtualizacaoDoBanco.h"
#include "core/shell/DireitosDoUsuario.h"
#include "core/util/PasswordHash.h"
#include "sales/orders/consultation/ConsultaDePropostas.h"
#include "sales/orders/recording/Orcamentos.h"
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

// The spreadsheet of a quote's lines: every line of the quote, raw
// materials and lines served from another store's stock included, none of
// another company's quote.
TEST_P(PropostasTest, AsLinhasDaPlanilhaSaoTodasAsDaProposta)
{
    db().command(u"INSERT INTO T_ITORC (SEQ, CDEMP, CDORC, EMPORC, CDITEM, DEITEM, QTDE, PRECO, MP) VALUES "
                 "(11, 2, 3, 1, 8, 'BRITA DA LOJA DOIS', 1, 1, 'N'), (12, 1, 3, 1, 9, 'AGUA DA MASSA', 1, 0, 'S')"_s);
    const auto sequencias = [this](qint64 cdorc, int cdemp) {
        const TabelaLida t = LinhasDaProposta(db(), cdorc, cdemp);
        int seq = -1;
        for (int c = 0; c < t.colunas.size(); ++c)
            if (t.colunas[c].compare(u"seq"_s, Qt::CaseInsensitive) == 0)
                seq = c;
        QList<int> r;
        for (const QVariantList &l : t.linhas)
            r << l.value(seq).toInt();
        return r;
    };
    EXPECT_EQ(sequencias(3, 1), (QList<int>{1, 2, 11, 12}));
    EXPECT_EQ(sequencias(5, 2), QList<int>{5});
    EXPECT_EQ(sequencias(5, 1), QList<int>{}) << "quote 5 is company 2's";
}

VX_DB_TEST_SUITE(PropostasTest);

// Quotes as the order screen records them: one for the consumer customer
// under the counter name the clerk typed, one for a registered customer
// with none, and one kept from before counter names were recorded.
class ParaQuemEAPropostaTest : public BancoAtualizadoTest
{
protected:
    void semear() override
    {
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (1, 1, 'CONSUMIDOR'), (55, 1, 'JOSE DA SILVA')"_s);
        db().command(u"INSERT INTO T_VENDE (CDVEN, DEVEN) VALUES (1, 'CARLA')"_s);
        balcao = gravar(1, u"CONSUMIDOR"_s, u"  MARIA DA PADARIA "_s, u"PAO FRANCES"_s);
        cadastrado = gravar(55, u"JOSE DA SILVA"_s, QString(), u"Cimento CP II"_s);
        // Kept by an earlier version: no counter name at all.
        db().command(u"INSERT INTO T_ORC (CDORC, CDEMP, CDCLI, EMPCLI, NOMCLI, DATA, CDVEN, TOTAL) "
                     "VALUES (900, 1, 55, 1, 'JOSE DA SILVA', ?, 1, 5)"_s,
                     {QDateTime(QDate(2026, 3, 10), QTime(0, 0))});
    }

    int gravar(int cdcli, const QString &nomcli, const QString &nomeCx, const QString &item)
    {
        sales::pedidos::OrcamentoParaGravar o;
        o.cdemp = 1;
        o.cdcli = cdcli;
        o.empcli = 1;
        o.nomcli = nomcli;
        o.NomeCx = nomeCx;
        o.cdven = 1;
        o.data = QDate(2026, 3, 10);
        o.usuario = u"CAIXA1"_s;
        o.totpro = *Currency::parseInvariant(u"8");
        sales::pedidos::LinhaDoOrcamento l;
        l.cdemp_iv = 1;
        l.cditem_iv = 7;
        l.deitem_iv = item;
        l.unditem_iv = u"UN"_s;
        l.qtdeSol_iv = *Currency::parseInvariant(u"2");
        l.precpra_iv = *Currency::parseInvariant(u"4");
        o.linhas = {l};
        return sales::pedidos::GravarOrcamento(db(), o);
    }

    // Number and name of every quote the filter lists, "900 NAME|…".
    std::string listadas(const QString &cliente, const QString &item = {})
    {
        FiltroDasPropostas f;
        f.podeVerTodas = true;
        f.administrador = true;
        f.cliente = cliente;
        f.item = item;
        QStringList r;
        for (const PropostaListada &p : ListarPropostas(db(), f).propostas)
            r << QString::number(p.cdorc) + u' ' + p.nomcli;
        return r.join(u'|').toStdString();
    }

    int balcao = 0, cadastrado = 0;
};

TEST_P(ParaQuemEAPropostaTest, ListadaEFiltradaPeloNomeDoBalcaoSenaoPeloDoCliente)
{
    ASSERT_GT(cadastrado, balcao);
    const QString maria = u"%1 MARIA DA PADARIA"_s.arg(balcao), jose = u"%1 JOSE DA SILVA"_s.arg(cadastrado),
                  antiga = u"900 JOSE DA SILVA"_s;
    const struct
    {
        const char *regra;
        QString cliente, item;
        QStringList esperadas;
    } casos[] = {
        {"no filter: each under the name it is for", QString(), QString(), {antiga, jose, maria}},
        {"the counter name", u"MARIA"_s, QString(), {maria}},
        {"part of it, any case, trimmed", u" padaria "_s, QString(), {maria}},
        {"the consumer's register name is not what it is for", u"CONSUMIDOR"_s, QString(), {}},
        {"no counter name: the customer's, old rows too", u"silva"_s, QString(), {antiga, jose}},
        {"a line's description, any case", QString(), u"cimento"_s, {jose}},
        {"both at once", u"MARIA"_s, u"PAO"_s, {maria}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(listadas(c.cliente, c.item), c.esperadas.join(u'|').toStdString()) << c.regra;
}

// A "%" or "_" typed in the name or the line's description is sought as
// itself: of two quotes alike but where the wildcard would match, only the
// one holding it is listed.
TEST_P(ParaQuemEAPropostaTest, UmCuringaDigitadoEProcuradoComoEle)
{
    const QString comCuringa = u"%1 LOJA 50% SUL"_s.arg(gravar(1, u"CONSUMIDOR"_s, u"LOJA 50% SUL"_s, u"DESC 12_4"_s));
    const QString semCuringa = u"%1 LOJA 500 SUL"_s.arg(gravar(1, u"CONSUMIDOR"_s, u"LOJA 500 SUL"_s, u"DESC 1234"_s));
    const struct
    {
        const char *regra;
        QString cliente, item;
        QStringList esperadas;
    } casos[] = {
        {"a percent in the name", u"50%"_s, QString(), {comCuringa}},
        {"a lone percent is no 'everything'", u"%"_s, QString(), {comCuringa}},
        {"an underscore in the line's description", QString(), u"12_4"_s, {comCuringa}},
        {"no wildcard: both", u"LOJA 50"_s, QString(), {semCuringa, comCuringa}},
    };
    for (const auto &c : casos)
        EXPECT_EQ(listadas(c.cliente, c.item), c.esperadas.join(u'|').toStdString()) << c.regra;
}

VX_DB_TEST_SUITE(ParaQuemEAPropostaTest);

} // namespace
} // namespace vx::test
