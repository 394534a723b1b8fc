// The keys of the delivery consultations, typed into each screen as a table
// of rows: where Enter goes from every filter, and the keys a code or date
// filter refuses with its message.

#include "sales/forms/ConsultasDePendentes.h"
#include "sales/forms/TF_ConsRotaTec.h"
#include "sales/forms/Tfrmconsimediata.h"
#include "sales/forms/Tfrmlistacanceladas.h"
#include "tests/sales/orders/expedition/TelaDaExpedicaoFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <QApplication>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using namespace vx::sales;

// The whole text is compared, so the line break that opens it belongs to the expected message. The
// rows that type a point expect this same text as those that type a letter.
const QString SoNumeros = u"\nInforme somente números!"_s;

class TeclasDasEntregasTest : public TelaDaExpedicaoTest
{
protected:
    // The fixture calls this at the end of its set-up, once the context is connected. With OK as
    // the default answer, the box raised by a refused key closes without an answer queued for its
    // row.
    void conectado() override { caixas.setDefaultAnswer(u"OK"_s); }

    // Hands the rows to the shared checker together with the sink that collects the screen's
    // messages. A row that names just a control and a focus leaves the key to the table's default,
    // which its rule calls Enter. A typing row empties `teclas`, so nothing is pressed after the
    // text and the control is read as the typing left it.
    void conferir(QWidget *tela, const std::vector<LinhaDeTeclas> &linhas)
    {
        ConferirTabelaDeTeclas(tela, caixas, linhas);
    }
};

// The first ten rows form a chain, the focus expected by one being the control of the next, so a
// filter inserted in the screen's order breaks the row before it. In the refusals a good digit
// comes before the bad key where possible: "1a" in the company must leave "1" and give one
// message. The row for a letter in a date states the message but no text left behind.
TEST_P(TeclasDasEntregasTest, ConsultaDaEntregaImediata)
{
    Tfrmconsimediata tela(contexto);
    conferir(&tela, {
        {.regra = "Enter in the first date goes to the second", .controle = u"ini"_s, .foco = u"fin"_s},
        {.regra = "Enter in the second date goes to the company", .controle = u"fin"_s, .foco = u"cbemp"_s},
        {.regra = "Enter in the company goes to the product's code", .controle = u"cbemp"_s,
         .foco = u"EdCod"_s},
        {.regra = "Enter in the product's code goes to its description", .controle = u"EdCod"_s,
         .foco = u"EdProd"_s},
        {.regra = "Enter in the description goes to the customer", .controle = u"EdProd"_s,
         .foco = u"edCli"_s},
        {.regra = "Enter in the customer goes to the customer's name", .controle = u"edCli"_s,
         .foco = u"edNomeCli"_s},
        {.regra = "Enter in the customer's name goes to the order", .controle = u"edNomeCli"_s,
         .foco = u"ped"_s},
        {.regra = "Enter in the order goes to the checker", .controle = u"ped"_s, .foco = u"EdConf"_s},
        {.regra = "Enter in the checker goes to the payment type", .controle = u"EdConf"_s,
         .foco = u"cbTipo"_s},
        {.regra = "Enter in the payment type goes on", .controle = u"cbTipo"_s, .foco = u"cbStatus"_s},
        {.regra = "a letter in the company is refused", .controle = u"cbemp"_s, .digitado = u"1a"_s,
         .teclas = {}, .texto = u"1"_s, .mensagens = {SoNumeros}},
        {.regra = "a letter in the product's code is refused", .controle = u"EdCod"_s, .digitado = u"x"_s,
         .teclas = {}, .texto = u""_s, .mensagens = {SoNumeros}},
        {.regra = "a point in the customer is refused", .controle = u"edCli"_s, .digitado = u"5."_s,
         .teclas = {}, .texto = u"5"_s, .mensagens = {SoNumeros}},
        {.regra = "a letter in the order is refused", .controle = u"ped"_s, .digitado = u"9z"_s, .teclas = {},
         .texto = u"9"_s, .mensagens = {SoNumeros}},
        {.regra = "a letter in a date is refused", .controle = u"ini"_s, .digitado = u"0a"_s, .teclas = {},
         .mensagens = {SoNumeros}},
        {.regra = "a date takes its digits and its bars", .controle = u"fin"_s, .digitado = u"04/05/2026"_s,
         .teclas = {}, .texto = u"04/05/2026"_s},
    });
}

TEST_P(TeclasDasEntregasTest, ListaDosCancelamentos)
{
    Tfrmlistacanceladas tela(contexto);
    conferir(&tela, {
        {.regra = "Enter in the first date goes to the second", .controle = u"edDe"_s, .foco = u"edAte"_s},
        {.regra = "Enter in the second date goes to the company", .controle = u"edAte"_s,
         .foco = u"cbEmpresa"_s},
        {.regra = "Enter in the company goes to Consultar", .controle = u"cbEmpresa"_s,
         .foco = u"btConsultar"_s},
    });
}

TEST_P(TeclasDasEntregasTest, ItensComEntregaPendente)
{
    TF_NaoEntregue tela(contexto);
    // Fourteen controls in the order Enter visits them, ending at the grid. A name in the middle
    // is both the target of one row and the start of the next, so its position matters as much as
    // its spelling.
    const char *ordem[] = {"cbemp3", "cli",  "Edit2",  "Edit1",   "Edit4",  "Edit3", "ini3",
                           "fin3",   "Edit8", "editfab", "cbpgto", "cbtipo", "cbdep", "grade"};
    std::vector<LinhaDeTeclas> linhas;
    // Pairs neighbours: fourteen names make thirteen rows, from "cbemp3" to "cli" up to "cbdep" to
    // "grade". Stopping at i + 1 keeps the read of the next name inside the array.
    for (size_t i = 0; i + 1 < std::size(ordem); ++i)
        linhas.push_back({.regra = ordem[i], .controle = QString::fromLatin1(ordem[i]),
                          .foco = QString::fromLatin1(ordem[i + 1])});
    conferir(&tela, linhas);
}

// The seven Enter rows lead from the company to the button that runs the consultation. The four
// code fields share one refusal; for instance "9." in the service order keeps "9" and gives one
// message.
TEST_P(TeclasDasEntregasTest, RotasDosTecnicos)
{
    TF_ConsRotaTec tela(contexto);
    conferir(&tela, {
        {.regra = "Enter in the company goes to the first date", .controle = u"cbempresa"_s, .foco = u"ini"_s},
        {.regra = "Enter in the first date goes to the second", .controle = u"ini"_s, .foco = u"fin"_s},
        {.regra = "Enter in the second date goes to the technician", .controle = u"fin"_s,
         .foco = u"edtTecnico"_s},
        {.regra = "Enter in the technician goes to the route", .controle = u"edtTecnico"_s,
         .foco = u"edtRota"_s},
        {.regra = "Enter in the route goes to the service order", .controle = u"edtRota"_s,
         .foco = u"edtOS"_s},
        {.regra = "Enter in the service order goes to the customer", .controle = u"edtOS"_s,
         .foco = u"edtCliente"_s},
        {.regra = "Enter in the customer goes to Consultar", .controle = u"edtCliente"_s,
         .foco = u"btConsultar"_s},
        {.regra = "a letter in the technician is refused", .controle = u"edtTecnico"_s, .digitado = u"1a"_s,
         .teclas = {}, .texto = u"1"_s, .mensagens = {SoNumeros}},
        {.regra = "a letter in the route is refused", .controle = u"edtRota"_s, .digitado = u"a"_s,
         .teclas = {}, .texto = u""_s, .mensagens = {SoNumeros}},
        {.regra = "a point in the service order is refused", .controle = u"edtOS"_s, .digitado = u"9."_s,
         .teclas = {}, .texto = u"9"_s, .mensagens = {SoNumeros}},
        {.regra = "a letter in the customer is refused", .controle = u"edtCliente"_s, .digitado = u"5b"_s,
         .teclas = {}, .texto = u"5"_s, .mensagens = {SoNumeros}},
    });
}

// The TEST_P bodies above are patterns: they run once the suite is instantiated with its
// parameters, so this line has to stay in step with the class name.
VX_DB_TEST_SUITE(TeclasDasEntregasTest);

} // namespace
} // namespace vx::test
