// The keys of the sale confirmation, typed into each control of its pages on
// the offscreen platform: Enter moves on, or to the place the delivery kind
// and the representation lead to; the carrier's and the consignee's codes
// refuse any key but a digit, a comma or a point aloud.

#include "tests/sales/orders/OrderScreenFixture.h"

#include "sales/forms/RepresentacaoDaConfirmacao.h"
#include "sales/forms/TF_SepaMnt.h"
#include "tests/support/TeclasNaTela.h"

#include <QApplication>
#include <QGroupBox>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace vx::test {
namespace {

// Builds a fresh confirmation dialog for each test and checks where the keyboard focus, the text
// and the messages end up after keys are typed into its controls. Each test picks a page and
// whether there is a representation, gets a shown and active dialog, then hands it with a table of
// cases to the shared checker. The test holds the dialog in a local pointer, so it outlives the
// check and is destroyed with the test. All rows of one table work on that one dialog.
class TeclasDaConfirmacaoTest : public OrderScreenFixture
{
protected:
    // The dialog for customer 50 of company 1, an immediate delivery, shown
    // on the page of `pagina`.
    std::unique_ptr<sales::TF_SepaMnt> dialogo(bool representante, int pagina = 0)
    {
        // The rules, the customer and the delivery data go in before the dialog is shown. The page
        // is chosen as well because Qt gives focus to no control on a hidden tab page. The dialog
        // is then made the active window by hand: without an active window no widget holds the
        // keyboard focus, and every expected focus would fail. The "IMEDIATA" delivery set here is
        // what the sale page's EdtNome row depends on.
        auto d = std::make_unique<sales::TF_SepaMnt>(sales::TF_SepaMnt::SenhaDoVendedor(db()));
        d->DefinirRegras({}, {});
        d->PrepararDoMenu(contexto, 50, representante);
        sales::pedidos::DadosDaConfirmacao dados;
        dados.tipoDeEntrega = u"IMEDIATA"_s;
        dados.destinos = {u"Impressora padrão"_s};
        d->Preencher(dados);
        d->PageControl1->setCurrentIndex(pagina);
        d->show();
        QApplication::setActiveWindow(d.get());
        return d;
    }
    // The list's elements live only until the calling statement ends, so the table must be used up
    // during this call and not kept.
    void conferir(QWidget *tela, std::initializer_list<LinhaDeTeclas> linhas)
    {
        ConferirTabelaDeTeclas(tela, caixas, modais, linhas);
    }
};

// The carriage return at the start belongs to the expected text. Both refusal rows of the
// representation page share this constant.
const QString NumerosOuVirgula = u"\rInforme somente números ou a vírgula!"_s;

// The rows are not one unbroken walk: EdtNome jumps to BitBtn1 because the delivery is immediate,
// so the next row starts afresh at CBIndic.
TEST_P(TeclasDaConfirmacaoTest, APaginaDaVenda)
{
    auto d = dialogo(false);
    conferir(d.get(), {
                          {.regra = "Enter in the delivery kind moves on", .controle = u"DbSep"_s,
                           .foco = u"przEnt"_s},
                          {.regra = "Enter in the date moves on", .controle = u"przEnt"_s, .foco = u"DBEditOBS"_s},
                          {.regra = "Enter in the notes moves on", .controle = u"DBEditOBS"_s, .foco = u"contato"_s},
                          {.regra = "Enter in the contact moves on", .controle = u"contato"_s, .foco = u"EdtNome"_s},
                          {.regra = "Enter in the name of an immediate sale goes to Pedido", .controle = u"EdtNome"_s,
                           .foco = u"BitBtn1"_s},
                          {.regra = "Enter in the referrer moves on", .controle = u"CBIndic"_s, .foco = u"DBEdit1"_s},
                          {.regra = "Enter in the empty seller code moves on", .controle = u"DBEdit1"_s,
                           .foco = u"senha"_s},
                          {.regra = "Enter in the password moves on", .controle = u"senha"_s, .foco = u"Edit1"_s},
                          {.regra = "Enter in the e-mail moves on", .controle = u"Edit1"_s, .foco = u"destino"_s},
                          {.regra = "Enter in the destination passes the matrix printer the user may not choose",
                           .controle = u"destino"_s, .foco = u"CheckBox1"_s},
                          {.regra = "Enter on Pedido moves on", .controle = u"BitBtn1"_s, .foco = u"BitBtn2"_s},
                      });
}

// ed_ref ends this page and leads to BitBtn1, the same button that EdtNome reaches on the sale
// page.
TEST_P(TeclasDaConfirmacaoTest, APaginaDoEndereco)
{
    auto d = dialogo(false, 1);
    conferir(d.get(), {
                          {.regra = "Enter in the street moves on", .controle = u"ed_end"_s, .foco = u"ed_comp"_s},
                          {.regra = "Enter in the complement moves on", .controle = u"ed_comp"_s,
                           .foco = u"ed_bairro"_s},
                          {.regra = "Enter in the district moves on", .controle = u"ed_bairro"_s, .foco = u"ed_cep"_s},
                          {.regra = "Enter in the city moves on", .controle = u"ed_cidade"_s, .foco = u"ed_uf"_s},
                          {.regra = "Enter in the state moves on", .controle = u"ed_uf"_s, .foco = u"ed_ref"_s},
                          {.regra = "Enter in the reference goes to Pedido", .controle = u"ed_ref"_s,
                           .foco = u"BitBtn1"_s},
                      });
}

TEST_P(TeclasDaConfirmacaoTest, APaginaDaRepresentacao)
{
    // The typing rows come after the Enter rows, which expect both code fields to be empty. They
    // set an empty .teclas so that only the text is typed. A refused key is dropped alone and the
    // others stay: "1x" leaves "1" and "a7" leaves "7", with one message each, while "1.2,3" stays
    // whole and lists no message.
    auto d = dialogo(true, 2);
    conferir(d.get(),
             {
                 {.regra = "Enter in the empty carrier goes to its transport mode", .controle = u"dbedit2"_s,
                  .foco = u"cmbTransporte"_s},
                 {.regra = "Enter in the carrier's transport goes to its place", .controle = u"cmbTransporte"_s,
                  .foco = u"cmbLocalEntregaTransp"_s},
                 {.regra = "Enter in the carrier's place goes to the consignee", .controle = u"cmbLocalEntregaTransp"_s,
                  .foco = u"EdtCodConsig"_s},
                 {.regra = "Enter in the empty consignee goes to its transport mode", .controle = u"EdtCodConsig"_s,
                  .foco = u"cmbTransporteConsig"_s},
                 {.regra = "Enter in the consignee's transport moves on", .controle = u"cmbTransporteConsig"_s,
                  .foco = u"cmbLocalEntregaConsig"_s},
                 {.regra = "Enter in the consignee's place moves on", .controle = u"cmbLocalEntregaConsig"_s,
                  .foco = u"cmbTipoVenda"_s},
                 {.regra = "Enter in the kind of sale moves on", .controle = u"cmbTipoVenda"_s,
                  .foco = u"CheckBox2"_s},
                 {.regra = "a letter in the carrier is refused aloud", .controle = u"dbedit2"_s, .digitado = u"1x"_s,
                  .teclas = {}, .texto = u"1"_s, .mensagens = {NumerosOuVirgula}},
                 {.regra = "the carrier keeps a point and a comma as they are", .controle = u"dbedit2"_s,
                  .digitado = u"1.2,3"_s, .teclas = {}, .texto = u"1.2,3"_s},
                 {.regra = "a letter in the consignee is refused aloud", .controle = u"EdtCodConsig"_s,
                  .digitado = u"a7"_s, .teclas = {}, .texto = u"7"_s, .mensagens = {NumerosOuVirgula}},
             });
}

TEST_P(TeclasDaConfirmacaoTest, AEmpresaDoLogoLevaAoOrcamento)
{
    auto d = dialogo(false);
    // The group box is shown by hand because a control inside a hidden parent cannot take focus in
    // Qt.
    d->GroupBoxLogo->show();
    conferir(d.get(), {
                          {.regra = "Enter in the logo's company goes to Orcamento", .controle = u"CBEMP"_s,
                           .foco = u"BitBtn2"_s},
                      });
}

// EdtObra has its own table because its Enter leads to senha, outside the carrier and consignee
// chain of the same page.
TEST_P(TeclasDaConfirmacaoTest, AObraLevaASenha)
{
    auto d = dialogo(true, 2);
    conferir(d.get(), {
                          {.regra = "Enter in the works site goes to the password", .controle = u"EdtObra"_s,
                           .foco = u"senha"_s},
                      });
}

// The TEST_P bodies above run only for the parameters given to the suite, so the suite has to be
// named here.
VX_DB_TEST_SUITE(TeclasDaConfirmacaoTest);

} // namespace
} // namespace vx::test
