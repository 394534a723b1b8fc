#include "tests/sales/orders/OrderScreenFixture.h"

#include "core/dm/Enderecos.h"
#include "core/util/CflSys.h"
#include "core/util/PasswordHash.h"
#include "sales/forms/RepresentacaoDaConfirmacao.h"
#include "sales/forms/SalesScreens.h"
#include "sales/forms/TF_SepaMnt.h"
#include "sales/forms/TrocaNoPDV.h"
#include "sales/orders/recording/ConclusaoDoPedido.h"
#include "tests/support/CepStandIn.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QInputDialog>
#include <QTabWidget>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace vx::test {
namespace {

// The sale confirmation shown for an order of the program: the seller looked
// up by his code, what each ending asks for, the service order, the
// postal-code lookup and the updates of the customer's register.
class ConfirmationDialogTest : public OrderScreenFixture
{
protected:
    void SetUp() override
    {
        OrderScreenFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        caixas.setDefaultAnswer(u"OK"_s);
        db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN, SENHA, TPCOMVEN, PCOMVEN, RAMAL, EMAIL, ATIVOSN) "
                     "VALUES (3, 1, 'JOANA', ?, 'I', 5, '21', 'joana@loja.example', 'S'), "
                     "(4, 1, 'PAULO', ?, 'V', 5, '22', 'paulo@loja.example', 'N')"_s,
                     {PasswordHash::hash(u"1234"_s), PasswordHash::hash(u"1234"_s)});
        db().command(u"INSERT INTO T_CADINDIC (CDINDIC, CDEMP, DEINDIC) VALUES (7, 1, 'ARQUITETA ANA')"_s);
    }

    // The dialog for customer 50 of company 1, shown (with the
    // representative's page for a representative).
    std::unique_ptr<sales::TF_SepaMnt> dialogo(bool consumidor = false, bool representante = false)
    {
        auto d = std::make_unique<sales::TF_SepaMnt>(sales::TF_SepaMnt::SenhaDoVendedor(db()));
        sales::TF_SepaMnt::RegrasDaEntrega regras;
        regras.consumidor = consumidor;
        d->DefinirRegras(regras, {});
        d->PrepararDoMenu(contexto, 50, representante);
        sales::pedidos::DadosDaConfirmacao dados;
        dados.tipoDeEntrega = u"IMEDIATA"_s;
        dados.destinos = {u"Impressora padrão"_s};
        d->Preencher(dados);
        d->show();
        QApplication::setActiveWindow(d.get());
        d->activateWindow();
        QCoreApplication::processEvents();
        return d;
    }
    // The boxes shown since `desde` boxes had been.
    QStringList mensagensDesde(qsizetype desde) const { return caixas.texts().mid(desde); }
    QString doCliente(const char *coluna)
    {
        return db().scalar(u"SELECT %1 FROM T_CLI WHERE CDCLI = 50 AND CDEMP = 1"_s.arg(QString::fromLatin1(coluna)))
            .toString()
            .trimmed();
    }
};

// The counter's hand-over reaches the registered dialog's controls, and
// "Voltar" leaves it without confirming.
TEST_P(ConfirmationDialogTest, TheCountersHandOverFillsTheRegisteredDialog)
{
    sales::setupSalesScreens(contexto.telas);
    sales::FechamentoDaVenda f;
    f.destino = {u"Impressora padrão"_s, u"maria@exemplo.com"_s};
    f.DbSep = 1;
    f.DBEdit1 = u"3"_s;
    f.ed_end = u"RUA DAS FLORES"_s;
    f.ed_cidade = u"SAO PAULO"_s;
    f.contato = u"MARIA"_s;
    f.CBIndic = false;
    f.RichEdit1 = u"ENTREGAR PELA MANHA"_s;
    QStringList visto;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
        ASSERT_NE(d, nullptr);
        visto << d->destino->itemText(1) << d->DbSep->currentText() << d->DBEdit1->text() << d->ed_end->text()
              << d->ed_cidade->text() << d->contato->text() << d->deven->text() << d->RichEdit1->toPlainText()
              << (d->CBIndic->isEnabled() ? u"indicador"_s : u"sem indicador"_s)
              << (d->BitBtn1->isEnabled() ? u"pedido"_s : u"sem pedido"_s);
        d->BtnVoltar->click();
    });
    EXPECT_EQ(sales::AbrirTeladeFechamentoDaVenda(contexto, f, nullptr), 0);
    EXPECT_EQ(visto, (QStringList{u"maria@exemplo.com"_s, u"ENTREGAR"_s, u"3"_s, u"RUA DAS FLORES"_s, u"SAO PAULO"_s,
                                  u"MARIA"_s, u"..."_s, u"ENTREGAR PELA MANHA"_s, u"sem indicador"_s, u"pedido"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(ConfirmationDialogTest, EachEndingAsksForTheSellerItNeeds)
{
    using Botao = std::function<void(sales::TF_SepaMnt &)>;
    const Botao pedido = [](sales::TF_SepaMnt &d) { d.BitBtn1->click(); };
    const Botao orcamento = [](sales::TF_SepaMnt &d) { QTest::keyClick(d.DBEditOBS, Qt::Key_F5); };
    const Botao email = [](sales::TF_SepaMnt &d) { d.BtnEmail->click(); };
    const struct
    {
        const char *caso;
        QString vendedor, senha;
        Botao botao;
        QStringList mensagens;
        bool aberto, confirmou, proposta, porEmail;
    } casos[] = {
        {"Pedido without a seller", {}, {}, pedido, {u"Informe o código do vendedor!"_s}, true, false, false, false},
        {"Pedido with an inactive seller", u"4"_s, u"1234"_s, pedido,
         {u"Vendedor não encontrado ou cadastro desativado!!!"_s, u"Informar o vendedor!"_s}, true, false, false, false},
        {"Pedido with an unknown seller", u"9"_s, u"1234"_s, pedido,
         {u"Vendedor não encontrado ou cadastro desativado!!!"_s, u"Informar o vendedor!"_s}, true, false, false, false},
        {"Pedido with a wrong password", u"3"_s, u"9999"_s, pedido, {u"Vendedor não Cadastrado ou Senha Inválida!"_s},
         true, false, false, false},
        {"Pedido", u"3"_s, u"1234"_s, pedido, {}, false, true, false, false},
        {"Orçamento without a seller", {}, {}, orcamento, {u"\rInforme o Vendedor!"_s}, true, false, false, false},
        {"Orçamento without a password", u"3"_s, {}, orcamento, {}, false, false, true, false},
        {"Email without a seller", {}, {}, email, {}, false, false, true, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        auto d = dialogo();
        d->matricial->setChecked(true);
        QTest::keyClicks(d->DBEdit1, c.vendedor);
        QTest::keyClicks(d->senha, c.senha);
        const qsizetype antes = caixas.texts().size();
        c.botao(*d);
        EXPECT_EQ(mensagensDesde(antes), c.mensagens);
        EXPECT_EQ(d->isVisible(), c.aberto);
        EXPECT_EQ(d->confirmou, c.confirmou);
        EXPECT_EQ(d->proposta, c.proposta);
        EXPECT_EQ(d->Email, c.porEmail);
        if (c.porEmail) {
            EXPECT_FALSE(d->matricial->isChecked()) << "an e-mailed quote goes as the proposal's PDF";
        }
        if (c.confirmou) {
            EXPECT_EQ(d->deven->text(), u"JOANA"_s);
            EXPECT_EQ(d->Edit1->text(), u"joana@loja.example"_s);
            EXPECT_EQ(d->foneven, u"21"_s);
            EXPECT_EQ(d->tipocomissao, u"I"_s);
        }
    }
}

// Leaving the seller's code shows who he is; F2 there offers the active
// sellers; the referrers come from their register.
TEST_P(ConfirmationDialogTest, LeavingTheSellersCodeShowsHimAndTheReferrersAreListed)
{
    auto d = dialogo();
    d->DBEdit1->setFocus();
    QTest::keyClicks(d->DBEdit1, u"3"_s);
    QTest::keyClick(d->DBEdit1, Qt::Key_Tab);
    EXPECT_EQ(d->deven->text(), u"JOANA"_s);
    EXPECT_EQ(d->Edit1->text(), u"joana@loja.example"_s);

    dialogos.resposta = u"4"_s;
    d->DBEdit1->setFocus();
    QTest::keyClick(d->DBEdit1, Qt::Key_F2);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_vende"_s);
    EXPECT_EQ(d->DBEdit1->text(), u"4"_s);
    const qsizetype antes = caixas.texts().size();
    d->senha->setFocus();
    EXPECT_EQ(mensagensDesde(antes), QStringList{u"Vendedor não encontrado ou cadastro desativado!!!"_s});
    EXPECT_TRUE(d->deven->text().isEmpty());

    ASSERT_EQ(d->CBIndic->count(), 2);
    EXPECT_TRUE(d->CBIndic->itemText(0).isEmpty());
    EXPECT_EQ(d->CBIndic->itemText(1), u"007 - ARQUITETA ANA"_s);
    d->CBIndic->setCurrentIndex(1);
    EXPECT_EQ(d->Dados().indicador, 7);
    d->CBIndic->setCurrentIndex(0);
    EXPECT_EQ(d->Dados().indicador, 0);
}

// A service company ends with "Serviço" instead of "Email": the service
// order is confirmed only when the order screen's stock check passes, and
// the dialog closes either way once the seller is accepted.
TEST_P(ConfirmationDialogTest, ServicoConfirmsOnlyWhenTheStockCheckPasses)
{
    contexto.empresa.SetTIPOEMP(u"04 ASSISTENCIA TECNICA"_s);
    for (const bool passa : {true, false}) {
        SCOPED_TRACE(passa);
        auto d = dialogo();
        EXPECT_TRUE(d->BtnServico->isVisible());
        EXPECT_FALSE(d->BtnEmail->isVisible());
        int conferencias = 0;
        d->DefinirConferenciaDoSaldo([&] {
            ++conferencias;
            return passa;
        });
        QTest::keyClicks(d->DBEdit1, u"3"_s);
        QTest::keyClicks(d->senha, u"9999"_s);
        d->BtnServico->click();
        EXPECT_TRUE(d->isVisible()) << "a wrong password";
        EXPECT_EQ(conferencias, 0);
        d->senha->clear();
        QTest::keyClicks(d->senha, u"1234"_s);
        d->BtnServico->click();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(conferencias, 1);
        EXPECT_TRUE(d->OrdemDeServico);
        EXPECT_EQ(d->confirmou, passa);
        EXPECT_EQ(d->foneven, u"21"_s);
    }
    contexto.empresa.SetTIPOEMP(u"01 COMERCIO"_s);
    auto d = dialogo();
    EXPECT_FALSE(d->BtnServico->isVisible());
    EXPECT_TRUE(d->BtnEmail->isVisible());
}

// The customer's e-mail and buyer go into his register when the user says
// so; a destination that is no e-mail asks nothing; the buyer may be
// emptied.
TEST_P(ConfirmationDialogTest, TheCustomersEmailAndBuyerAreUpdatedWhenTheUserSaysSo)
{
    db().command(u"UPDATE T_CLI SET EMAILCLI = 'antigo@mercado.example', RESPCLI = 'ANA' WHERE CDCLI = 50"_s);
    auto d = dialogo();
    QLineEdit *destino = d->destino->lineEdit();
    const auto sair = [](QLineEdit *campo, const QString &texto) {
        Redigitar(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    };
    const qsizetype antes = caixas.texts().size();
    sair(destino, u"sem arroba"_s);
    EXPECT_EQ(mensagensDesde(antes), QStringList{}) << "no e-mail, no question";
    sair(destino, u"exemplo@email.com.br"_s);
    EXPECT_EQ(mensagensDesde(antes), QStringList{}) << "the example offered is no customer's address";

    caixas.answer(u"Não"_s);
    sair(destino, u"compras@mercado.example"_s);
    EXPECT_EQ(mensagensDesde(antes), QStringList{u"Deseja atualizar o e-mail do cliente em seu cadastro?"_s});
    EXPECT_EQ(doCliente("EMAILCLI"), u"antigo@mercado.example"_s);
    caixas.answer(u"Sim"_s);
    sair(destino, u"novo@mercado.example"_s);
    EXPECT_EQ(doCliente("EMAILCLI"), u"novo@mercado.example"_s);

    caixas.answer(u"Sim"_s);
    sair(d->contato, u"MARIA"_s);
    EXPECT_EQ(doCliente("RESPCLI"), u"MARIA"_s);
    caixas.answer(u"Sim"_s);
    sair(d->contato, QString());
    EXPECT_EQ(doCliente("RESPCLI"), QString()) << "an empty buyer is taken too";
    EXPECT_EQ(mensagensDesde(antes).count(u"Deseja atualizar o Comprador do  cliente em seu cadastro?"_s), 2);
    EXPECT_FALSE(db().scalar(u"SELECT UPDATEDAT FROM T_CLI WHERE CDCLI = 50"_s).isNull());
}

// The customer's register is updated by his code, his key: a customer
// registered by another company than the one that sells to him (registers
// shared between companies) still gets his e-mail and buyer updated when
// the user says so.
TEST_P(ConfirmationDialogTest, TheCustomerIsUpdatedByHisCodeWhateverCompanyRegisteredHim)
{
    db().command(u"UPDATE T_CLI SET EMAILCLI = 'antigo@mercado.example', RESPCLI = 'ANA', CDEMP = 2 WHERE CDCLI = 50"_s);
    auto d = dialogo();
    const auto sair = [](QLineEdit *campo, const QString &texto) {
        Redigitar(campo, texto);
        QTest::keyClick(campo, Qt::Key_Tab);
    };
    caixas.answer(u"Sim"_s);
    sair(d->destino->lineEdit(), u"novo@mercado.example"_s);
    caixas.answer(u"Sim"_s);
    sair(d->contato, u"MARIA"_s);
    QSqlQuery q = db().exec(u"SELECT EMAILCLI, RESPCLI FROM T_CLI WHERE CDCLI = 50"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), u"novo@mercado.example"_s);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"MARIA"_s);
}

// Each showing follows the company and the user: a recyclables collector
// reads the collection date, the destination and "Ord.Serv."; without the
// right the quote never goes to the dot-matrix printer; with more than two
// destinations the second is offered.
TEST_P(ConfirmationDialogTest, ThePreparationFollowsTheCompanyAndTheUsersRight)
{
    const struct
    {
        const char *revinsrec;
        bool direito;
        QStringList textos; // date label, works label, "Pedido"
    } casos[] = {
        {"N", true, {u"Prazo de Entrega"_s, u"Obra"_s, u"Pedido"_s}},
        {"S", false, {u"Data da Coleta"_s, u"Dest."_s, u"Ord.Serv."_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.revinsrec);
        contexto.empresa.SetREVINSREC(QString::fromLatin1(c.revinsrec));
        contexto.habilitados.clear();
        if (c.direito)
            contexto.habilitados.insert(u"PedidodeVendasOramentoMatricial1"_s);
        auto d = dialogo();
        EXPECT_EQ((QStringList{d->lbPrazo->text(), d->Representacao->lbObra->text(), d->BitBtn1->text()}), c.textos);
        EXPECT_EQ(d->matricial->isEnabled(), c.direito);
        EXPECT_EQ(d->matricial->isChecked(), c.direito);
    }
    auto d = std::make_unique<sales::TF_SepaMnt>(sales::TF_SepaMnt::SenhaDoVendedor(db()));
    sales::pedidos::DadosDaConfirmacao dados;
    dados.destinos = {u"Impressora padrão"_s, u"a@mercado.example"_s, u"b@mercado.example"_s};
    d->Preencher(dados);
    EXPECT_EQ(d->destino->currentText(), u"a@mercado.example"_s);
}

// "Logo da Empresa": every company as "000 - apelido", hidden while the
// quote goes to the dot-matrix printer, shown with the current company when
// that box (or "Considerar data de entrega") is clicked off; Enter in the
// list goes to "Orçamento".
TEST_P(ConfirmationDialogTest, TheLogoCompanyIsChosenWhenTheQuoteIsNotForTheDotMatrixPrinter)
{
    db().command(u"UPDATE T_EMP SET APELIDO = CASE CDEMP WHEN 1 THEN 'MATRIZ' WHEN 2 THEN 'FILIAL' ELSE 'LOJA 3' END"_s);
    contexto.empresa.SetCDEMP(2);
    contexto.habilitados.insert(u"PedidodeVendasOramentoMatricial1"_s);
    auto d = dialogo();
    QStringList itens;
    for (int i = 0; i < d->CBEMP->count(); ++i)
        itens << d->CBEMP->itemText(i);
    EXPECT_EQ(itens, (QStringList{u"001 - MATRIZ"_s, u"002 - FILIAL"_s, u"003 - LOJA 3"_s}));
    EXPECT_EQ(d->GroupBoxLogo->title(), u"Logo da Empresa"_s);
    ASSERT_TRUE(d->matricial->isChecked());
    EXPECT_FALSE(d->GroupBoxLogo->isVisible()) << "the dot-matrix quote prints no logo";
    EXPECT_EQ(d->EmpresaDoLogo(), 2) << "the current company's entry from the start";

    d->CBEMP->setCurrentIndex(2);
    QTest::mouseClick(d->matricial, Qt::LeftButton, {}, QPoint(8, d->matricial->height() / 2));
    ASSERT_FALSE(d->matricial->isChecked());
    EXPECT_TRUE(d->GroupBoxLogo->isVisible());
    EXPECT_EQ(d->CBEMP->currentText(), u"002 - FILIAL"_s) << "the current company's entry";
    EXPECT_EQ(d->EmpresaDoLogo(), 2);
    d->CBEMP->setCurrentIndex(2);
    EXPECT_EQ(d->EmpresaDoLogo(), 3);
    d->CBEMP->setFocus();
    QTest::keyClick(d->CBEMP, Qt::Key_Return);
    EXPECT_TRUE(d->BtnOrcamento->hasFocus());

    QTest::mouseClick(d->matricial, Qt::LeftButton, {}, QPoint(8, d->matricial->height() / 2));
    EXPECT_FALSE(d->GroupBoxLogo->isVisible());
    // The representative's box follows the same rule.
    d->matricial->setChecked(false);
    d->CBEMP->setCurrentIndex(0);
    d->Representacao->CheckBox2->setVisible(true);
    d->PageControl1->setCurrentWidget(d->Representacao);
    QTest::mouseClick(d->Representacao->CheckBox2, Qt::LeftButton, {}, QPoint(8, d->Representacao->CheckBox2->height() / 2));
    d->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(d->GroupBoxLogo->isVisible());
    EXPECT_EQ(d->CBEMP->currentText(), u"002 - FILIAL"_s);

    // Without the right the quote never goes to the dot-matrix printer: the logo is chosen from the start.
    contexto.habilitados.clear();
    auto semDireito = dialogo();
    EXPECT_TRUE(semDireito->GroupBoxLogo->isVisible());
    EXPECT_EQ(semDireito->EmpresaDoLogo(), 2);
}

// Enter walks the sale's page; the name for the cash register leads to the
// delivery address when the goods go out, to the representative's page in
// that mode, else to "Pedido"; the reference point ends the address.
TEST_P(ConfirmationDialogTest, EnterLeadsThroughThePagesTheDeliveryKindNeeds)
{
    const struct
    {
        QString tipo;
        bool representante;
        int pagina;
        const char *focado;
    } casos[] = {
        {u"ENTREGAR"_s, false, 1, "ed_end"},
        {u"DELIVERY"_s, true, 1, "ed_end"},
        {u"IMEDIATA"_s, true, 2, "EdtObra"},
        {u"VEM BUSCAR"_s, false, 0, "BitBtn1"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo.toStdString());
        auto d = dialogo();
        d->PrepararDoMenu(contexto, 50, c.representante);
        d->DbSep->setCurrentText(c.tipo);
        EXPECT_EQ(d->PageControl1->currentIndex(), 0);
        d->DBEditOBS->setFocus();
        QTest::keyClick(d->DBEditOBS, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), d->contato) << "Enter: the next field";
        d->EdtNome->setFocus();
        QTest::keyClick(d->EdtNome, Qt::Key_Return);
        EXPECT_EQ(d->PageControl1->currentIndex(), c.pagina);
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.focado));
    }
    auto d = dialogo();
    d->PageControl1->setCurrentIndex(1);
    d->ed_ref->setFocus();
    QTest::keyClick(d->ed_ref, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), d->BitBtn1);
}

// Where the delivery fee is asked, leaving "FORA OU PORTO" asks it; a text
// that is no amount leaves the fee as it was; the order takes the fee and
// the change to give follows it.
TEST_P(ConfirmationDialogTest, LeavingFacilityDeliveryAsksItsFee)
{
    auto d = dialogo();
    sales::TF_SepaMnt::RegrasDaEntrega regras;
    regras.pedirTaxaDeEntrega = true;
    d->DefinirRegras(regras, {});
    const auto sairComTaxa = [&](const QString &digitada) {
        bool perguntou = false;
        modais.expect([&](QWidget *w) {
            auto *caixa = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(caixa, nullptr) << "the fee asked";
            EXPECT_EQ(caixa->windowTitle(), u"Taxa de Entrega"_s);
            perguntou = true;
            caixa->setTextValue(digitada);
            caixa->accept();
        });
        QApplication::setActiveWindow(d.get());
        d->DbSep->setFocus();
        QTest::keyClick(d->DbSep, Qt::Key_Tab);
        return perguntou;
    };
    d->DbSep->setCurrentText(u"FORA OU PORTO"_s);
    EXPECT_TRUE(sairComTaxa(u"1.012,50"_s));
    ASSERT_TRUE(d->Dados().taxaDeEntrega.has_value());
    EXPECT_EQ(*d->Dados().taxaDeEntrega, *Currency::parse(u"1012,50"));
    const qsizetype antes = caixas.texts().size();
    EXPECT_TRUE(sairComTaxa(u"doze"_s));
    EXPECT_EQ(mensagensDesde(antes), QStringList{u"'doze' não é um valor válido!"_s});
    EXPECT_EQ(*d->Dados().taxaDeEntrega, *Currency::parse(u"1012,50"));

    d->DbSep->setCurrentText(u"ENTREGAR"_s);
    QApplication::setActiveWindow(d.get());
    d->DbSep->setFocus();
    QTest::keyClick(d->DbSep, Qt::Key_Tab);
    EXPECT_EQ(modais.unexpectedCount(), 0) << "another kind asks no fee";

    sales::pedidos::PedidoParaGravar p;
    p.cabecalho.totpro_V = *Currency::parse(u"100");
    p.cabecalho.VLRPGDINH = *Currency::parse(u"200");
    sales::pedidos::DadosDaConfirmacao dados = d->Dados();
    dados.taxaDeEntrega = *Currency::parse(u"12,5");
    sales::pedidos::AplicarConfirmacao(dados, {}, p);
    EXPECT_EQ(p.cabecalho.vlr_acresc, *Currency::parse(u"12,5"));
    EXPECT_EQ(p.cabecalho.VLRTROCO, *Currency::parse(u"87,5"));
}

// F5 in each control that names it makes the quote, F2 in each of the sale
// page's fields looks the active sellers up; what is typed in the notes,
// the buyer, the cash register's name and the address comes out in capitals.
TEST_P(ConfirmationDialogTest, TheKeysOfEachControlAndTheCapitalsOfItsFields)
{
    contexto.habilitados.insert(u"PedidodeVendasOramentoMatricial1"_s);
    struct Tecla
    {
        const char *controle;
        int pagina;
    };
    for (const Tecla t : {Tecla{"DbSep", 0}, Tecla{"DBEditOBS", 0}, Tecla{"DBEdit1", 0}, Tecla{"senha", 0},
                          Tecla{"contato", 0}, Tecla{"BitBtn1", 0}, Tecla{"matricial", 0}, Tecla{"destino", 0},
                          Tecla{"CheckBox2", 2}}) {
        SCOPED_TRACE(t.controle);
        auto d = dialogo(false, true);
        d->DBEdit1->setText(u"3"_s);
        d->PageControl1->setCurrentIndex(t.pagina);
        auto *w = d->findChild<QWidget *>(QString::fromLatin1(t.controle));
        ASSERT_NE(w, nullptr);
        w->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
        EXPECT_TRUE(d->proposta) << "F5 makes the quote";
        EXPECT_FALSE(d->isVisible());
    }
    for (const char *controle : {"DbSep", "DBEditOBS", "DBEdit1", "senha", "contato"}) {
        SCOPED_TRACE(controle);
        auto d = dialogo();
        dialogos.resposta = u"3"_s;
        const qsizetype antes = dialogos.pedidos.size();
        auto *w = d->findChild<QWidget *>(QString::fromLatin1(controle));
        ASSERT_NE(w, nullptr);
        w->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), antes + 1) << "F2 looks the sellers up";
        const shell::PedidoDeConsulta &c = dialogos.pedidos.last();
        EXPECT_EQ(c.tabela, u"t_vende"_s);
        EXPECT_EQ(c.campos, (QStringList{u"deven"_s, u"cdven"_s}));
        EXPECT_EQ(c.titulos, (QStringList{u"Nome"_s, u"Código"_s}));
        EXPECT_EQ(c.campoRetorno, u"cdven"_s);
        EXPECT_EQ(d->DBEdit1->text(), u"3"_s);
    }
    auto d = dialogo();
    caixas.answerAlways(u"Deseja atualizar o Comprador do  cliente em seu cadastro?"_s, u"Não"_s);
    for (QLineEdit *campo : {d->DBEditOBS, d->contato, d->EdtNome, d->ed_end, d->ed_comp, d->ed_bairro, d->ed_cidade,
                             d->ed_uf, d->ed_ref}) {
        SCOPED_TRACE(campo->objectName().toStdString());
        campo->clear();
        campo->setFocus();
        QTest::keyClicks(campo, campo == d->ed_uf ? u"am"_s : u"rua b, 1"_s);
        EXPECT_EQ(campo->text(), campo == d->ed_uf ? u"AM"_s : u"RUA B, 1"_s);
    }
    const sales::pedidos::DadosDaConfirmacao dados = d->Dados();
    EXPECT_EQ(dados.observacao, u"RUA B, 1"_s);
    EXPECT_EQ(dados.endereco.ENDE, u"RUA B, 1"_s);
    EXPECT_EQ(dados.endereco.UF, u"AM"_s);
}

// No delivery date before the working day can be picked, but a collection
// of recyclables may be dated any day.
TEST_P(ConfirmationDialogTest, TheEarliestDeliveryDateIsTheWorkingDaySaveForACollection)
{
    for (const auto &[revinsrec, limitado] : {std::pair{"N", true}, std::pair{"S", false}}) {
        SCOPED_TRACE(revinsrec);
        contexto.empresa.SetREVINSREC(QString::fromLatin1(revinsrec));
        sales::TF_SepaMnt d(sales::TF_SepaMnt::SenhaDoVendedor(db()));
        sales::TF_SepaMnt::RegrasDaEntrega regras;
        regras.hoje = QDate(2024, 3, 25);
        regras.prazoMinimo = 2;
        d.DefinirRegras(regras, {});
        d.PrepararDoMenu(contexto, 50, false);
        sales::pedidos::DadosDaConfirmacao dados;
        dados.tipoDeEntrega = u"IMEDIATA"_s;
        d.Preencher(dados);
        EXPECT_EQ(d.przEnt->date(), QDate(2024, 3, 27));
        d.przEnt->setDate(QDate(2024, 3, 20));
        EXPECT_EQ(d.przEnt->date(), limitado ? QDate(2024, 3, 25) : QDate(2024, 3, 20));
    }
}

// Both boxes start ticked; "Email" unticks both ("Orçamento na Matricial"
// and "Salvar email em disco") and ends as an e-mailed quote, no seller
// asked.
TEST_P(ConfirmationDialogTest, EmailUnticksTheDotMatrixAndTheSavedCopy)
{
    contexto.habilitados.insert(u"PedidodeVendasOramentoMatricial1"_s);
    auto d = dialogo();
    EXPECT_TRUE(d->matricial->isChecked());
    EXPECT_TRUE(d->CheckBox1->isChecked());
    EXPECT_EQ(d->CheckBox1->text(), u"Salvar email em disco"_s);
    const qsizetype antes = caixas.texts().size();
    d->BtnEmail->click();
    EXPECT_EQ(mensagensDesde(antes), QStringList{});
    EXPECT_FALSE(d->matricial->isChecked());
    EXPECT_FALSE(d->CheckBox1->isChecked());
    EXPECT_TRUE(d->proposta && d->Email && !d->confirmou);
    EXPECT_FALSE(d->isVisible());
}

// The long note's box is as wide as the line of the terminal's text
// printout; the works lookup keeps to the order's customer, except for a
// collector of recyclables, whose destination may be anyone's.
TEST_P(ConfirmationDialogTest, TheNotesWidthFollowsThePrintModeAndACollectorSeesEveryWorksSite)
{
    for (const auto &[modo, largura] : {std::pair{"MODO TEXTO 80 cols", 363}, std::pair{"MODO TEXTO 40 cols", 219}}) {
        SCOPED_TRACE(modo);
        TCflSys cfl;
        cfl.setLinhas({QString::fromLatin1(modo)});
        cfl.gravar();
        auto d = dialogo();
        EXPECT_EQ(d->RichEdit1->width(), largura);
    }
    for (const auto &[revinsrec, filtrado] : {std::pair{"N", true}, std::pair{"S", false}}) {
        SCOPED_TRACE(revinsrec);
        contexto.empresa.SetREVINSREC(QString::fromLatin1(revinsrec));
        auto d = std::make_unique<sales::TF_SepaMnt>(sales::TF_SepaMnt::SenhaDoVendedor(db()));
        d->DefinirRegras({}, {});
        d->PrepararDoMenu(contexto, 50, true);
        const qsizetype antes = dialogos.pedidos.size();
        d->Representacao->ConsultarObra();
        ASSERT_EQ(dialogos.pedidos.size(), antes + 1);
        const shell::PedidoDeConsulta &c = dialogos.pedidos.last();
        EXPECT_EQ(c.tabela, u"t_obras"_s);
        EXPECT_EQ(c.titulos, (QStringList{u"Nome"_s, u"Endereço"_s, u"Código"_s}));
        ASSERT_EQ(c.filtros.size(), filtrado ? 1 : 0);
        if (filtrado) {
            EXPECT_EQ(c.filtros.first().coluna, u"cdcli"_s);
            EXPECT_EQ(c.filtros.first().valor.toInt(), 50);
        }
    }
}

// The postal-code button: the service (a stand-in on 127.0.0.1), else the
// postal-code table, else the first customer with that code, whose address
// is then kept in the table; the consumer's "69000000" empties the address;
// "Pedido" keeps a new code with its reference point as the complement.
class ConfirmationCepTest : public ConfirmationDialogTest
{
protected:
    void SetUp() override
    {
        ConfirmationDialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        contexto.dm.DefinirConsultaCep(NovaConsultaCepDaPlataforma());
        db().command(u"INSERT INTO T_CEP (CEP, ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, UF) VALUES "
                     "('69020000', 'AVENIDA SETE', 'LADO PAR', 'PRACA 14', 'MANAUS', 'AM', 'AM')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, ENDCLI, BAICLI, CIDCLI, ESTCLI, CEPCLI) VALUES "
                     "(20, 1, 'VIZINHO', 'RUA DO VIZINHO, 45', 'ALEIXO', 'MANAUS', 'AM', '69060000')"_s);
    }
    qint64 linhasDoCep(const char *codigo)
    {
        return db().scalar(u"SELECT COUNT(*) FROM T_CEP WHERE CEP = ?"_s, {QString::fromLatin1(codigo)}).toLongLong();
    }
    CepStandIn cep;
};

TEST_P(ConfirmationCepTest, ThePostalCodeFillsTheAddressFromTheServiceTheTableOrACustomer)
{
    const struct
    {
        const char *cep;
        bool consumidor;
        QStringList esperado; // street, district, city, state, reference
    } casos[] = {
        {"69010060", false, {u"Rua Henrique Martins"_s, u"Centro"_s, u"Manaus"_s, u"AM"_s, u"PERTO"_s}},
        {"69020000", false, {u"AVENIDA SETE"_s, u"PRACA 14"_s, u"MANAUS"_s, u"AM"_s, u"PERTO"_s}},
        {"69060000", false, {u"RUA DO VIZINHO"_s, u"ALEIXO"_s, u"MANAUS"_s, u"AM"_s, u"PERTO"_s}},
        {"69999999", false, {QString(), QString(), QString(), QString(), u"PERTO"_s}},
        {"69000000", true, {QString(), QString(), QString(), QString(), QString()}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cep);
        auto d = dialogo(c.consumidor);
        for (QLineEdit *campo : {d->ed_end, d->ed_bairro, d->ed_cidade, d->ed_uf})
            campo->setText(u"VELHO"_s);
        d->ed_ref->setText(u"PERTO"_s);
        d->PageControl1->setCurrentIndex(1);
        QTest::keyClicks(d->ed_cep, QString::fromLatin1(c.cep));
        QTest::mouseClick(d->btnConsultarCNPJ, Qt::LeftButton);
        EXPECT_EQ((QStringList{d->ed_end->text(), d->ed_bairro->text(), d->ed_cidade->text(), d->ed_uf->text(),
                               d->ed_ref->text()}),
                  c.esperado);
    }
    EXPECT_EQ(linhasDoCep("69060000"), 1) << "the customer's address kept in the table";
    EXPECT_EQ(linhasDoCep("69020000"), 1) << "the table's row stays one";
    EXPECT_EQ(linhasDoCep("69999999"), 0);

    auto d = dialogo();
    QTest::keyClicks(d->ed_cep, u"69077000"_s);
    QTest::keyClicks(d->ed_end, u"RUA NOVA"_s);
    QTest::keyClicks(d->ed_comp, u"CASA 2"_s);
    QTest::keyClicks(d->ed_bairro, u"FLORES"_s);
    QTest::keyClicks(d->ed_cidade, u"MANAUS"_s);
    QTest::keyClicks(d->ed_uf, u"AM"_s);
    QTest::keyClicks(d->ed_ref, u"AO LADO DA IGREJA"_s);
    QTest::keyClicks(d->DBEdit1, u"3"_s);
    QTest::keyClicks(d->senha, u"1234"_s);
    d->BitBtn1->click();
    ASSERT_TRUE(d->confirmou);
    QSqlQuery q = db().exec(u"SELECT ENDERECO, COMPLEMENTO, BAIRRO, CIDADE, UF FROM T_CEP WHERE CEP = '69077000'"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ((QStringList{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                           q.value(3).toString().trimmed(), q.value(4).toString().trimmed()}),
              (QStringList{u"RUA NOVA"_s, u"AO LADO DA IGREJA"_s, u"FLORES"_s, u"MANAUS"_s, u"AM"_s}));
    EXPECT_FALSE(q.next());
}

VX_DB_TEST_SUITE(ConfirmationDialogTest);
VX_DB_TEST_SUITE(ConfirmationCepTest);

} // namespace
} // namespace vx::test
