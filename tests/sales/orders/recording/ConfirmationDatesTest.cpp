/*
 * Drives the confirmation dialog directly, without a database or showing it, to check which
 * delivery dates and kinds it accepts and when it asks a supervisor. Rules go in through
 * DefinirRegras together with a callback standing for the supervisor, then Preencher loads the
 * order's data. The tests change the date or kind, call the exit and click handlers themselves,
 * and compare the requests the callback recorded with the message boxes caught by the sink.
 */
#include "sales/forms/TF_SepaMnt.h"

#include "core/shell/LiberacaoDeSupervisor.h"
#include "tests/support/DialogSink.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using namespace vx;

namespace {

// The confirmation's delivery date and kind with the shortest term of three
// days from Monday 25 March 2024, a seller already confirmed, and a
// supervisor whose answer the test chooses.
class ConfirmationDatesTest : public ::testing::Test
{
protected:
    void preparar(bool consumidor = false, int prazo = 3)
    {
        sales::TF_SepaMnt::RegrasDaEntrega r;
        r.hoje = QDate(2024, 3, 25);
        r.prazoMinimo = prazo;
        r.consumidor = consumidor;
        // The lambda reads autoriza when it is called, so a test can turn a refusal into a grant
        // without setting the rules again. Each request is kept as "mode|title".
        d.DefinirRegras(r, [this](const shell::PedidoDeLiberacao &p) {
            pedidos << u"%1|%2"_s.arg(p.modo).arg(p.titulo);
            return autoriza;
        });
        // Filling comes after the rules because the first date is worked out from them: 25 March
        // plus prazo days.
        preencher(d);
    }
    // An immediate delivery by seller 3, already confirmed.
    static void preencher(sales::TF_SepaMnt &dialogo)
    {
        sales::pedidos::DadosDaConfirmacao dados;
        dados.tipoDeEntrega = u"IMEDIATA"_s;
        dados.vendedor = 3;
        // With the seller already confirmed, "Pedido" can succeed here without a password being
        // typed.
        dados.vendedorConfirmado = true;
        dialogo.Preencher(dados);
    }

    test::DialogSink caixas;
    sales::TF_SepaMnt d{nullptr};
    // Requests pile up across calls to preparar; a test that needs a fresh count clears the list
    // itself.
    QStringList pedidos;
    bool autoriza = false;
};

TEST_F(ConfirmationDatesTest, OPrimeiroPrazoEOsFinsDeSemanaVaoParaSegunda)
{
    struct Caso
    {
        int prazo;
        QDate esperado;
    };
    // From Monday the 25th, 3 days give Thursday the 28th; 5 give Saturday the 30th and 6 give
    // Sunday the 31st, both moved to Monday 1 April; 0 keeps the same day.
    for (const Caso &c : {Caso{3, QDate(2024, 3, 28)}, Caso{5, QDate(2024, 4, 1)}, Caso{6, QDate(2024, 4, 1)},
                          Caso{0, QDate(2024, 3, 25)}}) {
        SCOPED_TRACE(c.prazo);
        // The same dialog is filled again on each pass, so the last case also shows the date going
        // back from 1 April to 25 March.
        preparar(false, c.prazo);
        EXPECT_EQ(d.przEnt->date(), c.esperado) << "Saturday +2, Sunday +1";
    }
    preparar();
    d.przEnt->setDate(QDate(2024, 3, 30));
    EXPECT_EQ(d.przEnt->date(), QDate(2024, 4, 1)) << "a Saturday typed becomes Monday";
    d.przEnt->setDate(QDate(2024, 3, 31));
    EXPECT_EQ(d.przEnt->date(), QDate(2024, 4, 1)) << "a Sunday typed becomes Monday";
    EXPECT_TRUE(pedidos.isEmpty()) << "an immediate delivery asks nothing";
}

TEST_F(ConfirmationDatesTest, EntregarDentroDoPrazoMinimoPedeAutorizacao)
{
    preparar();
    // The 26th is one day ahead, short of the three required, but nothing is asked while the kind
    // is still IMEDIATA.
    d.przEnt->setDate(QDate(2024, 3, 26));
    // The answer is queued first because the refusal box opens inside the setCurrentText call
    // below.
    caixas.answer(u"OK"_s);
    d.DbSep->setCurrentText(u"ENTREGAR"_s);
    ASSERT_EQ(pedidos, QStringList{u"8|Autorização de Entrega com menos de 3 Dias"_s});
    EXPECT_EQ(caixas.texts().last(), u"Prazo de entrega não autorizada!"_s);
    EXPECT_EQ(d.przEnt->date(), QDate(2024, 3, 26)) << "a refusal leaves the date";

    // What was refused cannot be confirmed: "Pedido" asks again.
    caixas.answer(u"OK"_s);
    d.BitBtn1Click();
    EXPECT_EQ(pedidos.size(), 2);
    EXPECT_FALSE(d.confirmou);

    autoriza = true;
    d.BitBtn1Click();
    // One request came from changing the kind, one from the refused click and one from the granted
    // click.
    EXPECT_EQ(pedidos.size(), 3);
    EXPECT_TRUE(d.confirmou);
    EXPECT_EQ(d.Dados().tipoDeEntrega, u"ENTREGAR"_s);

    // Inside the term no authorisation: the Thursday is already three days on.
    pedidos.clear();
    // Refilling puts the date back to the 28th, exactly three days on, so the limit itself needs
    // no permission. autoriza is still true, which makes the empty list the real proof that nobody
    // was asked.
    preparar();
    d.DbSep->setCurrentText(u"FORA OU PORTO"_s);
    EXPECT_TRUE(d.przEntExit());
    EXPECT_TRUE(pedidos.isEmpty());
}

TEST_F(ConfirmationDatesTest, OConsumidorNaoVemBuscar)
{
    preparar(true);
    d.DbSep->setCurrentText(u"VEM BUSCAR"_s);
    caixas.answer(u"OK"_s);
    d.BitBtn1Click();
    EXPECT_FALSE(d.confirmou);
    EXPECT_EQ(caixas.texts().last(), u"Tipo de Separação permitida somente para Clientes Cadastrados!"_s);
    // The same dialog confirms once the kind is changed, so the earlier refusal leaves nothing
    // behind.
    d.DbSep->setCurrentText(u"IMEDIATA"_s);
    d.BitBtn1Click();
    EXPECT_TRUE(d.confirmou);
}

// Delivering to the consumer when the shop denies it, and fetching or port
// delivery with SNHVEMBUSC, each need the supervisor: a refusal is told and
// nothing is confirmed; once granted the kind is not asked again.
TEST_F(ConfirmationDatesTest, EntregaAoConsumidorEBuscarPedemOResponsavel)
{
    struct Caso
    {
        const char *tipo;
        bool consumidor, negarAoConsumidor, senhaParaBuscar;
        const char *pedido, *recusa;
    };
    for (const Caso &c :
         {Caso{"ENTREGAR", true, true, false, "8|Autorização de Entrega para JOSE DA SILVA",
               "Entrega não autorizada!"},
          Caso{"VEM BUSCAR", false, false, true, "5|Autorização de Entrega Para VEM BUSCAR",
               "Tipo de Entrega não autorizada!"},
          Caso{"FORA OU PORTO", false, false, true, "5|Autorização de Entrega Para FORA OU PORTO",
               "Tipo de Entrega não autorizada!"}}) {
        SCOPED_TRACE(c.tipo);
        sales::TF_SepaMnt::RegrasDaEntrega r;
        r.hoje = QDate(2024, 3, 25);
        // A zero term keeps the date rule out, leaving the kind as the only reason to ask.
        r.prazoMinimo = 0;
        r.consumidor = c.consumidor;
        r.negarEntregaAoConsumidor = c.negarAoConsumidor;
        r.senhaParaBuscar = c.senhaParaBuscar;
        // The surrounding spaces are deliberate: the expected caption carries the name trimmed.
        r.nomeDoCliente = u" JOSE DA SILVA "_s;
        pedidos.clear();
        autoriza = false;
        // A grant is remembered by the dialog, so each case starts with a new one.
        sales::TF_SepaMnt dialogo{nullptr};
        dialogo.DefinirRegras(r, [this](const shell::PedidoDeLiberacao &p) {
            pedidos << u"%1|%2"_s.arg(p.modo).arg(p.titulo);
            return autoriza;
        });
        preencher(dialogo);
        dialogo.DbSep->setCurrentText(QString::fromUtf8(c.tipo));
        caixas.answer(u"OK"_s);
        EXPECT_FALSE(dialogo.DbSepExit());
        ASSERT_EQ(pedidos, QStringList{QString::fromUtf8(c.pedido)});
        EXPECT_EQ(caixas.texts().last(), QString::fromUtf8(c.recusa));
        EXPECT_EQ(dialogo.DbSep->currentText(), QString::fromUtf8(c.tipo)) << "a refusal keeps the kind";
        autoriza = true;
        EXPECT_TRUE(dialogo.DbSepExit());
        EXPECT_TRUE(dialogo.DbSepExit());
        EXPECT_EQ(pedidos.size(), 2) << "granted once, not asked again";
    }
}

// Each authorisation is asked in its mode with its caption, its balance
// group captioned and hidden, and its two fields 180 wide.
TEST_F(ConfirmationDatesTest, CadaAutorizacaoComSeuGrupoEscondido)
{
    QStringList vistos;
    sales::TF_SepaMnt::RegrasDaEntrega r;
    r.hoje = QDate(2024, 3, 25);
    r.prazoMinimo = 4;
    r.consumidor = true;
    r.negarEntregaAoConsumidor = true;
    r.senhaParaBuscar = true;
    r.nomeDoCliente = u" JOSE DA SILVA "_s;
    sales::TF_SepaMnt dialogo{nullptr};
    dialogo.DefinirRegras(r, [&vistos](const shell::PedidoDeLiberacao &p) {
        // The two-string arg fills %2 and %3 in one pass, so a percent sign in the title could not
        // be taken for a placeholder.
        vistos << u"%1|%2|%3|%4|%5"_s.arg(p.modo).arg(p.titulo, p.grupoInformado)
                      .arg(p.esconderInformado ? u"escondido"_s : u"visível"_s)
                      .arg(p.larguraDosCampos);
        return true;
    });
    preencher(dialogo);
    dialogo.przEnt->setDate(QDate(2024, 3, 26));
    dialogo.DbSep->setCurrentText(u"ENTREGAR"_s); // the date, on changing the kind
    EXPECT_TRUE(dialogo.DbSepExit());             // the consumer's delivery
    // The date is still the 26th, inside the four-day term, yet the expected list holds a single
    // date request: that grant outlasts the change of kind.
    dialogo.DbSep->setCurrentText(u"FORA OU PORTO"_s);
    EXPECT_TRUE(dialogo.DbSepExit()); // the kind
    EXPECT_EQ(vistos.join(u'\n').toStdString(),
              "8|Autorização de Entrega com menos de 4 Dias|Saldo Autorizado|escondido|180\n"
              "8|Autorização de Entrega para JOSE DA SILVA|Saldo Autorizado|escondido|180\n"
              "5|Autorização de Entrega Para FORA OU PORTO|Senha do Responsável|escondido|180");
}

} // namespace
