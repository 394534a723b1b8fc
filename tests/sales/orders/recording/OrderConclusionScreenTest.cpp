#include "tests/sales/orders/OrderScreenFixture.h"

#include "core/util/PasswordHash.h"
#include "core/dm/EnviadorDeEmail.h"
#include "core/dm/ImpressaoDoDM.h"
#include "core/entities/TT_EMP.h"
#include "core/entities/TT_ORC.h"
#include "core/orm/SimpleDAO.h"
#include "core/util/VendrixHome.h"
#include "core/ui/WidgetDialogService.h"
#include "tests/support/TestEnv.h"
#include "tests/sales/orders/printouts/PedidoDeTeste.h"
#include "sales/orders/printouts/PedidoGravado.h"
#include "core/shell/ConfiguracaoFiscal.h"
#include "core/shell/ImpressaoDeTexto.h"
#include "tests/support/CorreioParaOStandIn.h"
#include "tests/support/SmtpStandIn.h"
#include "devices/escpos/TImpressaoDoDM.h"
#include "fiscal/nfe/emissao/RegrasDaNota.h"
#include "fiscal/nfse/emissao/CargaDaNotaDeServico.h"
#include "registers/customers/ListasDeIndicacao.h"
#include "registers/forms/TF_LisPres.h"
#include "registers/forms/TF_ListasDeClientes.h"
#include "registers/forms/Tf_consFone.h"
#include "sales/forms/DialogosDaComanda.h"
#include "sales/forms/FinalizacaoNaTela.h"
#include "sales/forms/TF_CaixasDoLote.h"
#include "sales/forms/TF_CompItem.h"
#include "sales/forms/TF_ConsProposta.h"
#include "sales/forms/TF_RelOrcamento.h"
#include "sales/forms/TF_SepaMnt.h"
#include "sales/forms/Tf_CadOCVeic.h"
#include "sales/forms/TelasDaExpedicao.h"
#include "stock/forms/TF_ReqVendas.h"
#include "sales/forms/RepresentacaoDaConfirmacao.h"
#include "sales/orders/recording/ArquivosDoPedido.h"
#include "sales/orders/recording/GravacaoDoPedido.h"
#include "sales/orders/recording/RegrasDoPedido.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QLabel>
#include <QTableView>
#include <QTabWidget>
#include <QTableWidget>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringEncoder>
#include <QInputDialog>
#include <QLineEdit>
#include <QTimer>
#include <QSqlQuery>
#include <QJsonArray>
#include <QJsonObject>

#include <functional>
#include <QPushButton>

namespace vx::test {
namespace {

using sales::pedidos::ArquivosDoPedido;

// "Finalizar" on the order screen: the order typed by keys, checked,
// confirmed in the dialog and recorded, read back from the tables.
class OrderConclusionScreenTest : public OrderScreenFixture
{
protected:
    void SetUp() override
    {
        OrderScreenFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN, SENHA, TPCOMVEN, PCOMVEN, NAOSOMAFAT, ATIVOSN) "
                     "VALUES (3, 1, 'JOANA', ?, 'V', 5, 'N', 'S')"_s,
                     {PasswordHash::hash(u"1234"_s)});
        contexto.sessao.dataDeTrabalho = QDate(2024, 3, 25);
    }

    sales::TForm_Vendas &abrirComFinalizacao()
    {
        sales::TForm_Vendas &t = abrir();
        t.DefinirFinalizacao(std::make_shared<sales::FinalizacaoNaTela>());
        return t;
    }

    // MERCADO BOM (50) buying the order of digitarPedido.
    sales::TForm_Vendas &abrirComOPedidoDoMercadoBom(const QString &arroz = u"3"_s)
    {
        sales::TForm_Vendas &t = abrirComFinalizacao();
        t.DBEdit180->setFocus();
        digitar(u"50"_s);
        t.DBEdit1->setFocus();
        digitarPedido(arroz);
        return t;
    }

    // A representative company's order of 1 × ARROZ at 9,80 (4,5 kg) and
    // 2 × FEIJAO at 7,00 (4 kg each): 23,80, 12,5 kg; in the screen's tax
    // panel IPI and PIS at 0,01 % (values of 0,00) and ICMS at 2 % typed,
    // COFINS left at "0,00".
    sales::TForm_Vendas &abrirComDeducoesDeRepresentante()
    {
        contexto.sessao.RepreSN = true;
        contexto.empresa.SetREPRESN(u"S"_s);
        db().command(u"UPDATE T_ITENS SET PESOBR = 4.5 WHERE CDITEM = 12"_s);
        db().command(u"UPDATE T_ITENS SET PESOBR = 4 WHERE CDITEM = 14"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
        sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom(u"1"_s);
        digitarDeducoes(t);
        return t;
    }

    void digitarDeducoes(sales::TForm_Vendas &t)
    {
        ASSERT_TRUE(t.Panel16->isVisible());
        digitarDeducoesDoRepresentante(t);
        ASSERT_EQ(t.Panel16->EdtVlIPI->text(), u"0,00"_s);
        ASSERT_EQ(t.Panel16->EdtVlPIS->text(), u"0,00"_s);
        ASSERT_EQ(t.Panel16->EdtPercCOFINS->text(), u"0,00"_s);
    }

    // 3 (or `arroz`) × ARROZ at 9,80 and 2 × FEIJAO at 7,00: 43,40.
    void digitarPedido(const QString &arroz = u"3"_s)
    {
        clicarNoCodigo();
        digitar(u"12"_s);
        digitar(arroz);
        digitar(u"9,8"_s);
        digitar(u"14"_s);
        digitar(u"2"_s);
        digitar(u"7"_s);
    }

    // The confirmation dialog answered with seller 3 and his password,
    // ended by "Serviço" or "Pedido".
    void confirmarPorServicoOuPedido(bool servico)
    {
        modais.expect([servico](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ASSERT_NE(d, nullptr) << "the confirmation dialog";
            d->DBEdit1->clear();
            QTest::keyClicks(d->DBEdit1, u"3"_s);
            QTest::keyClick(d->DBEdit1, Qt::Key_Tab);
            QTest::keyClicks(d->senha, u"1234"_s);
            (servico ? d->BtnServico : d->BitBtn1)->click();
        });
    }

    // The confirmation dialog answered with seller 3 and his password,
    // ended by "Pedido" (or F5 for a quote); `conferir` reads it first.
    void confirmarNoDialogo(bool orcamento = false, std::function<void(sales::TF_SepaMnt &)> conferir = {})
    {
        modais.expect([this, orcamento, conferir](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ASSERT_NE(d, nullptr) << "the confirmation dialog";
            if (conferir)
                conferir(*d);
            d->DBEdit1->clear();
            QTest::keyClicks(d->DBEdit1, u"3"_s);
            QTest::keyClicks(d->senha, u"1234"_s);
            if (orcamento)
                QTest::keyClick(d, Qt::Key_F5);
            else
                d->BitBtn1->click();
        });
    }

    // "Concluir" with "Sim" to "Deseja imprimir o pedido?": the order
    // recorded and the text of the one report opened for it (nothing when
    // either is missing, which fails the test).
    struct PedidoImpresso
    {
        qint64 nrven = 0;
        QString texto;
    };
    // The representative's tax panel typed: IPI and PIS at 0,01 % (values of
    // 0,00) and ICMS at 2 %; COFINS left at "0,00".
    void digitarDeducoesDoRepresentante(sales::TForm_Vendas &t)
    {
        for (auto [edit, texto] : {std::pair{t.Panel16->EdtPercIPI, u"0,01"_s}, {t.Panel16->EdtPercICMS, u"2"_s},
                                   {t.Panel16->EdtPercPIS, u"0,01"_s}}) {
            edit->setFocus();
            edit->selectAll();
            digitar(texto);
        }
    }

    // PADARIA SOL, who buys on price table 2 of her own ("MAIS DEZ"), typed
    // on the screen with ARROZ and FEIJAO.
    sales::TForm_Vendas &abrirPadariaSolNaTabelaDois()
    {
        db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (2, 'MAIS DEZ', 10, 'A')"_s);
        db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FONECLI, LMTCREDCLI, CONFMAIL, PRECPRA) VALUES (60, 1, "
                     "'PADARIA SOL', '33335555', 1000, 3, 2)"_s);
        sales::TForm_Vendas &t = abrirComFinalizacao();
        t.DBEdit180->setFocus();
        digitar(u"60"_s);
        digitarPedido();
        return t;
    }

    // The terminal's print mode, as its settings file keeps it.
    void modoDoTerminal(const QString &modo) { ASSERT_TRUE(GravarModoDoTerminal(modo)); }

    // ARROZ and FEIJAO typed and recorded as a quote: its number (0 when none was).
    qint64 gravarOrcamentoDigitado(sales::TForm_Vendas &t)
    {
        digitarPedido();
        confirmarNoDialogo(true);
        t.bt_Concluir->click();
        if (contar(u"SELECT COUNT(*) FROM T_ORC"_s) != 1) {
            ADD_FAILURE() << "no quote recorded: " << caixas.texts().join(u'|').toStdString();
            return 0;
        }
        return contar(u"SELECT CDORC FROM T_ORC"_s);
    }

    // The order on the screen concluded and recorded, its printout declined.
    void concluirSemImprimir(sales::TForm_Vendas &t)
    {
        confirmarNoDialogo();
        caixas.answer(u"Não"_s);
        t.bt_Concluir->click();
    }

    PedidoImpresso concluirEImprimir(sales::TForm_Vendas &t)
    {
        caixas.answer(u"Sim"_s);
        const qsizetype abertos = caixas.opened().size();
        const qint64 anterior = contar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s);
        t.bt_Concluir->click();
        PedidoImpresso r;
        r.nrven = contar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s);
        if (r.nrven <= anterior || caixas.opened().size() != abertos + 1) {
            ADD_FAILURE() << "no order recorded and printed: " << caixas.texts().join(u'|').toStdString();
            return {};
        }
        QProcess p;
        p.start(u"pdftotext"_s, {u"-layout"_s, caixas.opened().last(), u"-"_s});
        if (!p.waitForFinished(60000))
            ADD_FAILURE() << "pdftotext did not finish";
        r.texto = QString::fromUtf8(p.readAllStandardOutput());
        return r;
    }

    // Boleto (type 2, with its account) on the 30-day form 2, whose
    // instalments are `parcelas` (CDFPGTO, DIASVENCTO, SEQPARC, PERCPARC).
    void cadastrarBoleto(const QString &parcelas)
    {
        db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, SEQPARC, PERCPARC) VALUES "_s + parcelas);
        db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, QUITPG, DUP_POR_PARCCND, CODIMPFISCAL, CODRED, ATIVOSN) "
                     "VALUES (2, 'BOLETO', 'S', 'P', 'BOLETO', 100, 'S')"_s);
        db().command(u"INSERT INTO T_PLACON (CODRED, DECTA) VALUES (100, 'CAIXA')"_s);
        db().command(u"UPDATE T_CONFIG SET CTACANCVEND = 300, CODCARTEIRA = 1"_s);
    }

    // MERCADO BOM (50) buying on "002 - BOLETO 30", then the items' entry.
    void clienteABoleto(sales::TForm_Vendas &t)
    {
        t.DBEdit180->setFocus();
        digitar(u"50"_s);
        ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
        const int boleto = t.cbfpg->findText(u"002 - BOLETO 30"_s);
        ASSERT_GE(boleto, 0) << t.cbfpg->currentText().toStdString();
        t.cbfpg->setCurrentIndex(boleto);
        t.cbfpgExit();
        ASSERT_EQ(t.cbtipo->currentText().left(3), u"002"_s);
        t.cbtipoExit();
        t.DBEdit1->setFocus();
    }

    // CESTA (15), produced from 2 ARROZ and 0,5 FEIJAO, its price following
    // the formula; another formula of the code under another description.
    void cadastrarCesta()
    {
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, "
                     "ATIVOSN, CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, ITPRODSN, RECPRCFORM) "
                     "VALUES (15, 1, 'CESTA', 20, 0, 15, 6, 'N', 'S', 3, '000', 'UN', 1, 2, 'S', 'S')"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 10 WHERE CDITEM = 15 AND CDEMP = 1"_s);
        db().command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV, "
                     "CDEMP) VALUES (15, 1, 'UN', 12, 2, 'UN', 1, 'CESTA', 1), (15, 1, 'UN', 14, 0.5, 'UN', 1, 'CESTA', 1), "
                     "(15, 1, 'UN', 14, 9, 'UN', 1, 'OUTRA CESTA', 1)"_s);
        // Its code typed, the seller is asked whether to formulate it: "Sim",
        // with the right to see the formula, opens the formulation dialog.
        caixas.answerAlways(u"Deseja Formular o Produto?"_s, u"Sim"_s);
        contexto.direitos = shell::DireitosDoUsuario(
            u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"PedidodeVendaVisualizaFormuladoItem1"_s});
    }

    // The formulation dialog of a produced item, closed as it opened.
    // The basket typed by its code, its formula accepted, and 2 of it: a
    // produced composite item, whose other unit is asked next.
    // With 'saldo' units of CESTA in stock when one is given.
    void digitarCestaEmOutraUnidade(int saldo = -1)
    {
        cadastrarCesta();
        if (saldo >= 0)
            db().command(u"UPDATE T_SALDOIT SET SALDO = ? WHERE CDITEM = 15 AND CDEMP = 1"_s, {saldo});
        db().command(u"INSERT INTO T_UNDMED (CDUNDMED, DEUNDMED, COMPSN) VALUES ('UN', 'UNIDADE', 'S'), "
                     "('CX', 'CAIXA', 'N'), ('KG', 'QUILO', 'N')"_s);
        sales::TForm_Vendas &t = abrirComFinalizacao();
        clicarNoCodigo();
        aceitarFormula();
        digitar(u"15"_s);
        QApplication::setActiveWindow(&t); // back from the formulation dialog
        ASSERT_EQ(focado(), u"DBEdit190"_s);
        digitar(u"2"_s);
    }
    void aceitarFormula()
    {
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<sales::TF_CompItem *>(w);
            ASSERT_NE(d, nullptr) << "the formulation dialog";
            d->BitBtn1->click();
        });
    }

    // One CESTA typed with its formula accepted, charged at `cobrado`.
    sales::TForm_Vendas &digitarUmaCesta(const QString &cobrado)
    {
        sales::TForm_Vendas &t = abrirComFinalizacao();
        clicarNoCodigo();
        aceitarFormula();
        digitar(u"15"_s);
        digitar(u"1"_s);
        digitar(cobrado);
        return t;
    }
    // The CESTA typed, charged at `cobrado`, takes the sums over its raw
    // materials as its minimum and wholesale prices; the next screen brings
    // the row back with them, its list price, the price charged and its
    // raw materials, its registered minimum being the register's 15.
    void conferirCestaDeVoltaComOsPrecosDaFormula(const QString &cobrado, const QString &minimo, const QString &atacado)
    {
        sales::TForm_Vendas &t = digitarUmaCesta(cobrado);
        ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
        const sales::pedidos::ItemDoPedido digitado = t.Pedido().item(0);
        ASSERT_EQ(digitado.precmin_iv, *sales::pedidos::LerNumeroDigitado(minimo));
        ASSERT_EQ(digitado.precoatac, *sales::pedidos::LerNumeroDigitado(atacado));
        ASSERT_TRUE(QFile::exists(arquivos.caminhoDosItens()));

        sales::TForm_Vendas &outra = abrirComFinalizacao();
        ASSERT_EQ(outra.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
        const sales::pedidos::ItemDoPedido &r = outra.Pedido().item(0);
        EXPECT_EQ(r.cditem_iv, 15);
        EXPECT_EQ(r.precmin_iv, digitado.precmin_iv);
        EXPECT_EQ(r.precoatac, digitado.precoatac);
        EXPECT_EQ(r.precven_iv, digitado.precven_iv);
        EXPECT_EQ(r.precpra_iv, *sales::pedidos::LerNumeroDigitado(cobrado));
        EXPECT_EQ(r.Precomin, *sales::pedidos::LerNumeroDigitado(u"15"_s)) << "the registered minimum";
        EXPECT_EQ(outra.Pedido().materiasPrimasDoItem(r.item).size(), 2);
    }

    // The CESTA typed at 23,5 takes `feijao` of the beans (14) as its
    // second raw material; the next screen brings both raw materials back
    // as typed: product, quantity with its decimals, and price.
    void conferirMateriasPrimasDeVoltaComoDigitadas(const QString &feijao)
    {
        sales::TForm_Vendas &t = digitarUmaCesta(u"23,5"_s);
        ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
        const QList<sales::pedidos::MateriaPrimaDaLinha> digitadas = t.Pedido().materiasPrimas();
        ASSERT_EQ(digitadas.size(), 2);
        EXPECT_EQ(digitadas.at(1).qtde, *sales::pedidos::LerNumeroDigitado(feijao));

        sales::TForm_Vendas &outra = abrirComFinalizacao();
        ASSERT_EQ(outra.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
        const QList<sales::pedidos::MateriaPrimaDaLinha> voltaram = outra.Pedido().materiasPrimas();
        ASSERT_EQ(voltaram.size(), 2);
        for (int k = 0; k < 2; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(voltaram.at(k).cditem, digitadas.at(k).cditem);
            EXPECT_EQ(voltaram.at(k).qtde, digitadas.at(k).qtde)
                << sales::pedidos::FormatarNumero(voltaram.at(k).qtde, 4).toStdString();
            EXPECT_EQ(voltaram.at(k).preco, digitadas.at(k).preco);
        }
    }

    // A batch item sold by the box: QUEIJO EM CAIXA (16) with four boxes of
    // lot 7: two to choose, one expired, one delivered already.
    void cadastrarQueijoEmCaixas()
    {
        cadastrarItemDeLote();
        const auto dia = [&](int d) { return diaDaValidade(d); };
        db().command(u"INSERT INTO T_LOTE (AUTOCOD, CDITEM, LOTE, CAIXA, QTDE, VALIDADE, ENTREGUE) VALUES "
                     "(1, 16, 7, 1, 10.5, ?, 'N'), (2, 16, 7, 2, 12.25, ?, NULL), (3, 16, 7, 3, 9, ?, 'N'), "
                     "(4, 16, 7, 4, 8, ?, 'S')"_s,
                     {dia(10), dia(20), dia(-1), dia(5)});
        AlinharIdentidade(db(), u"T_LOTE"_s, u"AUTOCOD"_s);
    }

    // QUEIJO EM CAIXA typed in its first two boxes (22,75 kg) at 10,00.
    sales::TForm_Vendas &digitarQueijoEmDuasCaixas()
    {
        cadastrarQueijoEmCaixas();
        sales::TForm_Vendas &t = abrirComFinalizacao();
        clicarNoCodigo();
        marcarCaixas(2);
        digitar(u"16"_s);
        digitar(u"22,75"_s);
        digitar(u"10"_s);
        return t;
    }

    // The lot boxes dialog of the batch item, its first `quantas` boxes marked.
    void marcarCaixas(int quantas)
    {
        modais.expect([quantas](QWidget *w) {
            auto *d = qobject_cast<sales::TF_CaixasDoLote *>(w);
            ASSERT_NE(d, nullptr) << "the boxes of a batch item";
            d->DBGrid1->setFocus();
            d->DBGrid1->selectRow(0);
            for (int k = 0; k < quantas; ++k)
                QTest::keyClick(d->DBGrid1, Qt::Key_Space);
            QTest::keyClick(d, Qt::Key_Escape);
        });
    }

    // "Finalizar" with the confirmation answered and no printout: the order
    // recorded, its number.
    qint64 gravar(sales::TForm_Vendas &t)
    {
        confirmarNoDialogo();
        caixas.answer(u"Não"_s);
        t.bt_Concluir->click();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
        return contar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s);
    }

    // A shop whose quotes may go to the text printer (the right granted,
    // stock for the order of abrirComOPedidoDoMercadoBom), the data module's
    // free-form proposal recording into `propostas` the quotes it is asked for.
    void paraAMatricialComPropostasEm(QStringList &propostas)
    {
        struct Layout final : devices::IRelatorioDeOrcamento
        {
            explicit Layout(QStringList &saidas) : m_saidas(saidas) {}
            void ImprimirOrcamento(const TT_ORC &o) override { m_saidas << QString::number(o.CDORC()); }
            QStringList &m_saidas;
        };
        auto impressao = std::make_shared<devices::TImpressaoDoDM>(
            [this] { return std::make_shared<const TT_EMP>(contexto.empresa); });
        impressao->PropostaLivre = std::make_shared<Layout>(propostas);
        contexto.dm.DefinirImpressao(impressao);
        contexto.habilitados.insert(u"PedidodeVendasOramentoMatricial1"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    }

    // MERCADO BOM's order on "002 - BOLETO 30" typed, confirmed and
    // recorded, its printout declined: the one order's number.
    qint64 gravarABoleto()
    {
        sales::TForm_Vendas &t = abrirComFinalizacao();
        clienteABoleto(t);
        if (HasFatalFailure())
            return 0;
        digitarPedido();
        confirmarNoDialogo();
        caixas.answer(u"Não"_s);
        t.bt_Concluir->click();
        [&] { ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString(); }();
        return contar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s);
    }

    // MERCADO BOM's order on "002 - BOLETO 30" concluded without and with
    // the right to sell to blocked customers: without it "Finalizar" stops
    // with `mensagem` before the dialog, the focus on the payment form;
    // with it the order is recorded.
    void comESemODireitoDeVenderABloqueados(const QString &mensagem)
    {
        for (const bool direito : {false, true}) {
            SCOPED_TRACE(direito ? "with the right" : "without the right");
            db().command(u"DELETE FROM T_VENDAS"_s);
            QStringList direitos{u"PedidodeVendasAlterarPreos1"_s};
            if (direito)
                direitos << u"Venderaclientesbloqueados1"_s;
            contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, direitos);
            caixas.clear();
            caixas.setDefaultAnswer(u"OK"_s);
            sales::TForm_Vendas &t = abrirComFinalizacao();
            clienteABoleto(t);
            if (HasFatalFailure())
                return;
            digitarPedido();
            caixas.clear();
            if (direito) {
                confirmarNoDialogo();
                caixas.answer(u"Não"_s);
            }
            t.bt_Concluir->click();
            EXPECT_EQ(caixas.texts().contains(mensagem), !direito) << caixas.texts().join(u" | "_s).toStdString();
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), direito ? 1 : 0)
                << caixas.texts().join(u" | "_s).toStdString();
            if (!direito) {
                EXPECT_EQ(focado(), u"cbfpg"_s);
            }
            tela.reset();
        }
    }

    qint64 contar(const QString &sql, const QVariantList &valores = {})
    {
        return db().scalar(sql, valores).toLongLong();
    }
    Currency valor(const QString &sql, const QVariantList &valores = {})
    {
        return Currency::fromVariant(db().scalar(sql, valores));
    }
    static Currency reais(const char *texto) { return *Currency::parse(QString::fromLatin1(texto)); }
    // A work-file line of one unit of product `cditem` charged at 7,00, row
    // `item` of the order.
    static sales::pedidos::CamposDaLinha LinhaDeTrabalho(int cditem, const QString &deitem, int item)
    {
        return {{u"cdemp_iv"_s, 1},
                {u"cditem_iv"_s, cditem},
                {u"deitem_iv"_s, deitem},
                {u"qtdeSol_iv"_s, reais("1").toVariant()},
                {u"precpra_iv"_s, reais("7").toVariant()},
                {u"item"_s, item}};
    }

    // Two units of the beans at 3,00 as a raw material of row 1.
    static sales::pedidos::CamposDaLinha FeijaoDaLinhaUm(const QString &feijao)
    {
        return {{u"cdemp"_s, 1},       {u"cditem"_s, 14},
                {u"deitem"_s, feijao}, {u"qtde"_s, reais("2").toVariant()},
                {u"preco"_s, reais("3").toVariant()}, {u"item"_s, 1}};
    }

    // The next screen brings back one row, of product `cditem`, and tells
    // `mensagem` (nothing when empty).
    void conferirUmaLinhaNaProximaTela(int cditem, const QString &mensagem)
    {
        tela.reset();
        caixas.clear();
        sales::TForm_Vendas &t = abrirComFinalizacao();
        ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(t.Pedido().item(0).cditem_iv, cditem);
        EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), mensagem.toStdString());
    }
    // Each raw material's line of the formula file with bytes written at
    // positions counted from 1.
    static void EstragarCadaMateriaPrima(const QString &caminho, const QList<std::pair<int, QByteArray>> &trocas)
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> linhas = f.readAll().split('\n');
        f.close();
        for (QByteArray &l : linhas) {
            if (l.size() < ArquivosDoPedido::LarguraDaFormula)
                continue;
            for (const auto &[posicao, bytes] : trocas)
                l.replace(posicao - 1, bytes.size(), bytes);
        }
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(linhas.join('\n'));
    }

    ArquivosDoPedido arquivos{1};
};

// "Sim" to the printout hands "Relatorio.pdf" to the desktop; a terminal
// with no PDF viewer is told where the file went, never left with nothing.
TEST_P(OrderConclusionScreenTest, AnOrderPrintedWithNoPdfViewerSaysWhereItsFileIs)
{
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    for (const bool visualizador : {true, false}) {
        SCOPED_TRACE(visualizador ? "a viewer" : "no viewer");
        caixas.setOpensFiles(visualizador);
        caixas.clear();
        sales::TForm_Vendas &t = abrirComFinalizacao();
        digitarPedido();
        confirmarNoDialogo();
        caixas.answer(u"Sim"_s); // "Deseja imprimir o pedido?"
        if (!visualizador)
            caixas.answer(u"OK"_s); // where the file is
        const qint64 anterior = contar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s);
        t.bt_Concluir->click();
        const qint64 nrven = contar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s);
        ASSERT_GT(nrven, anterior) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(caixas.opened(), QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});
        EXPECT_TRUE(QFile::exists(VendrixHome::file(u"Relatorio.pdf"_s)));
        QStringList esperadas{u"Nº %1\r\rDeseja imprimir o pedido?"_s.arg(nrven)};
        if (!visualizador)
            esperadas << u"Nenhum programa abriu o arquivo. Ele foi gravado em:\n"_s
                             + QDir::toNativeSeparators(VendrixHome::file(u"Relatorio.pdf"_s));
        EXPECT_EQ(caixas.texts(), esperadas);
    }
}

// The buyer's commission rate of the customer (PERCOMRESP) is the header's
// COMCLI_V; the seller's commission totals of the typed rows (by group 1,5 %,
// by line 2 % and by item 2 % of 43,40) reach the header, whose commission of
// kinds "G", "L" and "I" is taken from them less the order's discount.
TEST_P(OrderConclusionScreenTest, TheBuyersRateAndTheSellersCommissionTotalsReachTheHeader)
{
    db().command(u"UPDATE T_CLI SET PERCOMRESP = 3.5 WHERE CDCLI = 1"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    ASSERT_EQ(t.Pedido().quantidade(), 2);

    sales::pedidos::SessaoDaConclusao se;
    se.cdemp = 1;
    se.usuario = u"VENDEDOR"_s;
    se.agora = QDateTime(QDate(2024, 3, 25), QTime(10, 0));
    const sales::pedidos::ClienteDoPedido cliente = sales::pedidos::LerClienteDoPedido(db(), 1, 1, 1);
    sales::pedidos::PedidoParaGravar p =
        sales::pedidos::MontarPedidoParaGravar(db(), t.Pedido(), t.Situacao(), se, cliente, {}, t.Caches());
    EXPECT_EQ(p.cabecalho.comcli_v, reais("3,5"));
    EXPECT_EQ(p.cabecalho.comven_g, reais("0,651"));
    EXPECT_EQ(p.cabecalho.comven_l, reais("0,868"));
    EXPECT_EQ(p.cabecalho.comven_i, reais("0,868"));
    p.cabecalho.pdesc_v = reais("10");
    const struct
    {
        const char *tipo, *comissao;
    } casos[] = {{"G", "0,5859"}, {"L", "0,7812"}, {"I", "0,7812"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tipo);
        p.cabecalho.tipocomissao = QString::fromLatin1(c.tipo);
        EXPECT_EQ(sales::pedidos::ComissaoDoCabecalho(p.cabecalho, p.vendedor), reais(c.comissao));
        const auto vc = sales::pedidos::MontarPedido(p);
        EXPECT_EQ(Currency::fromVariant(vc.cabecalho.value(u"comven_v"_s)), reais(c.comissao));
    }

    // Recorded from the screen, the rate is the order's.
    confirmarNoDialogo();
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(valor(u"SELECT COMCLI_V FROM T_VENDAS"_s), reais("3,5"));
}

// A discount on a payment type that refuses discounts is warned of when the
// order is concluded, to whoever is no administrator, and the order is
// recorded all the same: the warning stops nothing.
TEST_P(OrderConclusionScreenTest, ADiscountOnATypeThatRefusesDiscountsIsWarnedOfAndRecorded)
{
    const QString aviso = u"Desconto não autorizado para esta modalidade de pagamento!"_s;
    for (const bool administrador : {false, true}) {
        SCOPED_TRACE(administrador ? "administrator" : "seller");
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, administrador, {});
        const int antes = contar(u"SELECT COUNT(*) FROM T_VENDAS"_s);
        sales::TForm_Vendas &t = abrirComFinalizacao();
        digitarPedido();
        t.DBEdit5->setFocus();
        digitar(u"5"_s);
        ASSERT_EQ(t.Pedido().cabecalho().vdesc_v, reais("2,17"));
        t.NegaDesc = true; // as the chosen payment type's exit leaves it
        caixas.clear();
        confirmarNoDialogo();
        if (!administrador)
            caixas.answer(u"OK"_s); // the warning, before the recording
        caixas.answer(u"Não"_s);
        t.bt_Concluir->click();
        EXPECT_EQ(caixas.texts().count(aviso), administrador ? 0 : 1) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), antes + 1) << caixas.texts().join(u" | "_s).toStdString();
    }
}

TEST_P(OrderConclusionScreenTest, TypedAndFinalizedTheOrderIsRecordedWholeThenPrinted)
{
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    EXPECT_EQ(t.DBText2->text(), u"43,40"_s);
    EXPECT_TRUE(QFile::exists(arquivos.caminhoDosItens())) << "every posted row is kept on disk";

    confirmarNoDialogo();
    caixas.answer(u"Não"_s); // "Deseja imprimir o pedido?"
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    const qint64 nrven = contar(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Nº %1\r\rDeseja imprimir o pedido?"_s.arg(nrven)})
        << "the printout follows the commit";
    EXPECT_EQ(valor(u"SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), reais("43,40"));
    EXPECT_EQ(valor(u"SELECT TOTPRO_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), reais("43,40"));
    EXPECT_EQ(contar(u"SELECT CDCLI_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), 1);
    EXPECT_EQ(contar(u"SELECT CDVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), 3);
    EXPECT_EQ(contar(u"SELECT CDFPG_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), 1);
    EXPECT_EQ(db().scalar(u"SELECT CODUSU_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toString(), u"VENDEDOR"_s);

    struct Linha
    {
        int cditem;
        const char *qtde, *preco;
    };
    QSqlQuery q = db().exec(u"SELECT CDITEM_IV, QTDESOL_IV, PRECPRA_IV, CDVEN_IV FROM T_ITSVEN WHERE NRVEN_IV = ? "
                            "ORDER BY CDITEM_IV"_s,
                            {nrven});
    for (const Linha &l : {Linha{12, "3", "9,80"}, Linha{14, "2", "7,00"}}) {
        ASSERT_TRUE(q.next()) << l.cditem;
        EXPECT_EQ(q.value(0).toInt(), l.cditem);
        EXPECT_EQ(Currency::fromVariant(q.value(1)), reais(l.qtde)) << l.cditem;
        EXPECT_EQ(Currency::fromVariant(q.value(2)), reais(l.preco)) << l.cditem;
        EXPECT_EQ(q.value(3).toInt(), 3) << l.cditem;
    }
    EXPECT_FALSE(q.next());
    q.finish();
    // The condition reserves the stock: the order took it from company 1.
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 12 AND CDEMP = 1"_s), reais("2"));
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 14 AND CDEMP = 1"_s), reais("8"));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSRQV WHERE NRVEN_V = ?"_s, {nrven}), 2);

    EXPECT_FALSE(QFile::exists(arquivos.caminhoDosItens())) << "the recorded order's work files go";
    EXPECT_TRUE(t.Pedido().vazio()) << "the screen is ready for the next order";
    EXPECT_EQ(t.DBText2->text(), u"0,00"_s);
}

// A service holds no stock: typed by its code beside a stocked product it
// enters the order with no balance and no negative-stock mark, passes the
// confirmation's stock check, and the recorded order bills the product on
// the NF-e and the service on the service invoice. A product that is no
// service, with the same register otherwise, is still refused.
TEST_P(OrderConclusionScreenTest, AServiceWithoutStockIsTypedRecordedAndBilledBesideAStockedProduct)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, SERVICOSN, "
                 "ATIVOSN, CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, CNAE) VALUES "
                 "(1401, 1, 'MANUTENCAO DE NOTEBOOK', 150, 0, 120, 0, 'N', 'S', 'S', 3, '000', 'UN', 1, 2, '14.01'), "
                 "(1402, 1, 'CARREGADOR DE NOTEBOOK', 150, 0, 120, 0, 'N', 'N', 'S', 3, '000', 'UN', 1, 2, '')"_s);
    ASSERT_EQ(valor(u"SELECT COALESCE(SUM(SALDO), 0) FROM T_SALDOIT WHERE CDITEM IN (1401, 1402)"_s), Currency());
    // Selling beyond the store's balance needs a supervisor; not a service.
    contexto.config.SetPEDSENGER(u"S"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    clicarNoCodigo();
    digitar(u"1402"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Não existe saldo em estoque!"_s}) << "a product with no balance";
    EXPECT_EQ(t.Pedido().quantidade(), 0);
    caixas.clear();
    ASSERT_EQ(focado(), u"DBEdit1"_s);
    digitar(u"1401"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    ASSERT_EQ(focado(), u"DBEdit190"_s) << "the service is on its row";
    EXPECT_EQ(t.DBEdit187->text(), u"MANUTENCAO DE NOTEBOOK"_s);
    digitar(u"1"_s);
    digitar(u"150"_s);
    digitar(u"12"_s);
    digitar(u"3"_s);
    digitar(u"9,8"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    EXPECT_EQ(t.DBText2->text(), u"179,40"_s);

    confirmarNoDialogo();
    caixas.answer(u"Não"_s); // "Deseja imprimir o pedido?"
    t.bt_Concluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u'|').toStdString();
    const qint64 nrven = contar(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    EXPECT_EQ(valor(u"SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), reais("179,40"));
    QSqlQuery q = db().exec(u"SELECT CDITEM_IV, QTDESOL_IV, PRECPRA_IV FROM T_ITSVEN WHERE NRVEN_IV = ? "
                            "ORDER BY CDITEM_IV"_s,
                            {nrven});
    struct Linha
    {
        int cditem;
        const char *qtde, *preco;
    };
    for (const Linha &l : {Linha{12, "3", "9,80"}, Linha{1401, "1", "150,00"}}) {
        ASSERT_TRUE(q.next()) << l.cditem;
        EXPECT_EQ(q.value(0).toInt(), l.cditem);
        EXPECT_EQ(Currency::fromVariant(q.value(1)), reais(l.qtde)) << l.cditem << " kept whole by the stock check";
        EXPECT_EQ(Currency::fromVariant(q.value(2)), reais(l.preco)) << l.cditem;
    }
    EXPECT_FALSE(q.next());
    q.finish();
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 12 AND CDEMP = 1"_s), reais("2"));
    EXPECT_TRUE(dialogos.liberacoes.isEmpty()) << "no release of balance for the service";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REQVEN WHERE NRVEN = ?"_s, {nrven}), 0)
        << "nothing asked of a store for the service";

    // Billing: the NF-e takes the goods, the service invoice the service.
    orm::TSimpleDAO<TT_VENDAS> vendas(orm::TSimpleQuery::New(db()));
    const TT_VENDAS pedido = *vendas.Find(int(nrven));
    nfe::CadastrosDaNota cadastros(db());
    nfe::RegrasDaNota nota(cadastros);
    nota.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
    nota.estado.empresaDoPedido = 1;
    nota.cliente = cadastros.BuscarCliente(1);
    nota.GerarNotaDoPedido(db(), pedido, u"VENDEDOR"_s);
    ASSERT_EQ(nota.itens.size(), 1u);
    EXPECT_EQ(nota.itens[0].cditem, 12);
    EXPECT_EQ(nota.itens[0].qtde, reais("3"));
    const nfse::AliquotasDaNotaDeServico aliquotas{{reais("5"), Currency(), u"SN"_s, Currency()}};
    const auto servicos = nfse::CarregarItensDoPedido(db(), QString::number(nrven), 1, aliquotas, false);
    ASSERT_EQ(servicos.size(), 1u);
    EXPECT_EQ(servicos[0].cditem, 1401);
    EXPECT_EQ(servicos[0].deitem, u"MANUTENCAO DE NOTEBOOK"_s);
    EXPECT_EQ(servicos[0].qtde, reais("1"));
    EXPECT_EQ(servicos[0].preco, reais("150,00"));
    EXPECT_EQ(servicos[0].codserv, u"14.01"_s);
}

// The product's invoice ICMS (NOTIFICA_P) travels with its row: recorded,
// the row keeps it and takes the ICMS credit of its net cost, which the
// row's real profit counts.
TEST_P(OrderConclusionScreenTest, TheProductsInvoiceIcmsGivesTheRecordedRowItsIcmsCredit)
{
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM = 12 AND CDEMP = 1"_s);
    // 3 × ARROZ at 9,80, recorded: its order's number.
    const auto gravarTresArroz = [this]() -> qint64 {
        sales::TForm_Vendas &t = abrirComFinalizacao();
        clicarNoCodigo();
        digitar(u"12"_s);
        digitar(u"3"_s);
        digitar(u"9,8"_s);
        confirmarNoDialogo();
        caixas.answer(u"Não"_s); // "Deseja imprimir o pedido?"
        const qint64 anterior = contar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s);
        t.bt_Concluir->click();
        const qint64 nrven = contar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s);
        return nrven > anterior ? nrven : 0;
    };
    db().command(u"UPDATE T_ITENS SET NOTIFICA_P = 12, CUSTLQ = 4 WHERE CDITEM = 12"_s);
    const qint64 nrven = gravarTresArroz();
    ASSERT_GT(nrven, 0) << caixas.texts().join(u'|').toStdString();
    QSqlQuery q = db().exec(u"SELECT ICMSNTF, CUSTO_L, CREDICMS, LR FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {nrven});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Currency::fromVariant(q.value(0)), reais("12"));
    EXPECT_EQ(Currency::fromVariant(q.value(1)), reais("4"));
    // 3 × 4,00 × 12 % = 1,44.
    EXPECT_EQ(Currency::fromVariant(q.value(2)), reais("1,44"));
    const Currency lr = Currency::fromVariant(q.value(3));
    q.finish();
    db().command(u"UPDATE T_ITENS SET NOTIFICA_P = 0 WHERE CDITEM = 12"_s);
    const qint64 semCredito = gravarTresArroz();
    ASSERT_GT(semCredito, 0) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(valor(u"SELECT CREDICMS FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {semCredito}), Currency());
    EXPECT_EQ(lr - valor(u"SELECT LR FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {semCredito}), reais("1,44"))
        << "the credit is the profit's difference";
}

// Asked of a store that sells to another address only with an
// authorisation (its BLOQVENREM, with the installation's LibVenRem), the
// row is marked not authorised and the order is recorded as needing the
// authorisation; asked of the logged store alone, it is authorised.
TEST_P(OrderConclusionScreenTest, ARowAskedOfAStoreThatNeedsAnAuthorisationRecordsTheOrderUnauthorised)
{
    db().command(u"UPDATE T_EMP SET CD = 'S', BLOQVENREM = 'S', CEPEMP = '69000000', NUMEMP = '10' WHERE CDEMP = 2"_s);
    db().command(u"UPDATE T_EMP SET CEPEMP = '01001000', NUMEMP = '5' WHERE CDEMP = 1"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 20 WHERE CDITEM = 14 AND CDEMP IN (1, 2)"_s);
    contexto.sessao.ReqVEndaSN = true;
    contexto.sessao.LibVenRem = true;
    contexto.empresa.SetVERCD(u"S"_s);
    contexto.empresa.SetCEPEMP(u"01001000"_s);
    contexto.empresa.SetNUMEMP(u"5"_s);
    for (const int loja : {1, 0}) {
        SCOPED_TRACE(loja == 0 ? "the logged store" : "the other store");
        sales::TForm_Vendas &t = abrirComFinalizacao();
        modais.expect([loja](QWidget *w) {
            auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
            ASSERT_NE(r, nullptr) << "the stores asked";
            ASSERT_EQ(r->Lojas().size(), 2);
            r->DigitarQuantidade(loja, u"2"_s);
            QTest::mouseClick(r->btOk, Qt::LeftButton);
            if (r->isVisible())
                r->accept();
        });
        clicarNoCodigo();
        digitar(u"14"_s);
        ASSERT_EQ(t.Pedido().quantidade(), 1);
        EXPECT_EQ(t.Pedido().item(0).PedAutSN, loja == 0);
        confirmarNoDialogo();
        caixas.answer(u"Não"_s); // "Deseja imprimir o pedido?"
        const qint64 anterior = contar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s);
        t.bt_Concluir->click();
        const qint64 nrven = contar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s);
        ASSERT_GT(nrven, anterior) << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(db().scalar(u"SELECT PEDAUTSN FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toString().trimmed(),
                  loja == 0 ? u"S"_s : u"N"_s);
        EXPECT_EQ(contar(u"SELECT CDEMP_IV FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {nrven}), loja + 1);
    }
}

// The order is recorded on the price table the screen shows when it is
// concluded: PADARIA SOL buys on table 2 of her own, shown as the screen
// opens her, without the table ever being picked again.
TEST_P(OrderConclusionScreenTest, TheHeaderTakesThePriceTableTheScreenShows)
{
    sales::TForm_Vendas &t = abrirPadariaSolNaTabelaDois();
    ASSERT_EQ(t.NomeTab->currentText(), u"002-MAIS DEZ"_s);
    confirmarNoDialogo();
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT CODTAB FROM T_VENDAS"_s), 2);
}

// A quote of hers is recorded on that table too, not on the first table
// an empty list stands for.
TEST_P(OrderConclusionScreenTest, AQuoteTakesThePriceTableTheScreenShows)
{
    sales::TForm_Vendas &t = abrirPadariaSolNaTabelaDois();
    ASSERT_EQ(t.NomeTab->currentText(), u"002-MAIS DEZ"_s);
    confirmarNoDialogo(true);
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_ORC"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT CODTAB FROM T_ORC"_s), 2);
}

// The header as recorded, each value from its own source: the logged
// company, the customer and the company of the customer's register (not
// the logged one), the logged user, the purchase-order number typed, the
// first letter of the delivery kind and the delivery date confirmed in the
// dialog (not today), the products total and the grand total.
TEST_P(OrderConclusionScreenTest, TheHeaderTakesEachValueFromItsOwnSource)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FONECLI, LMTCREDCLI, CONFMAIL) VALUES (60, 2, "
                 "'PADARIA SOL', '33335555', 1000, 3)"_s);
    contexto.usuario.SetCDUSU(u"caixa2"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    t.DBEdit180->setFocus();
    digitar(u"60"_s);
    ASSERT_EQ(t.nomecli->text(), u"PADARIA SOL"_s);
    t.DBEdit3->setText(u"OC-77"_s);
    digitarPedido();
    confirmarNoDialogo(false, [](sales::TF_SepaMnt &d) {
        d.DbSep->setCurrentText(u"VEM BUSCAR"_s);
        d.przEnt->setDate(QDate(2024, 3, 28));
    });
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    QSqlQuery q = db().exec(u"SELECT CDEMP_V, CDCLI_V, EMPCLI, CODUSU_V, NRPEDCLI_V, TPENT, PRZENT_V, TOTPRO_V, "
                            "TOTVEN_V, STATUS_V FROM T_VENDAS"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 1);
    EXPECT_EQ(q.value(1).toInt(), 60);
    EXPECT_EQ(q.value(2).toInt(), 2) << "the company of the customer's register";
    EXPECT_EQ(q.value(3).toString().trimmed(), u"CAIXA2"_s);
    EXPECT_EQ(q.value(4).toString().trimmed(), u"OC-77"_s);
    EXPECT_EQ(q.value(5).toString().trimmed(), u"V"_s);
    EXPECT_EQ(q.value(6).toDateTime().date(), QDate(2024, 3, 28));
    EXPECT_EQ(Currency::fromVariant(q.value(7)), reais("43,40"));
    EXPECT_EQ(Currency::fromVariant(q.value(8)), reais("43,40"));
    EXPECT_EQ(q.value(9).toString().trimmed(), u"A"_s);
    q.finish();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE EMPVEN = 1"_s), 2);
}

// The purchase-order number is kept by the order in ten characters: the
// field takes no more, so the number the order is recorded with (and the
// search for an order already on that number compares with) is the one
// the screen shows, never one cut without a word.
TEST_P(OrderConclusionScreenTest, ThePurchaseOrderNumberIsRecordedAsTheScreenShowsIt)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI, FONECLI, LMTCREDCLI, CONFMAIL) VALUES (60, 1, "
                 "'PADARIA SOL', '33335555', 1000, 3)"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    t.DBEdit180->setFocus();
    digitar(u"60"_s);
    ASSERT_EQ(t.nomecli->text(), u"PADARIA SOL"_s);
    t.DBEdit3->setFocus();
    QTest::keyClicks(t.DBEdit3, u"4500012345-01"_s);
    EXPECT_EQ(t.DBEdit3->text(), u"4500012345"_s);
    digitarPedido();
    const QString mostrada = t.DBEdit3->text();
    confirmarNoDialogo();
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    QSqlQuery q = db().exec(u"SELECT NRPEDCLI_V FROM T_VENDAS"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed().toStdString(), mostrada.trimmed().toStdString());
}

// A representative's transport and place of delivery, of the carrier and
// of the consignee, are typed freely in the confirmation; the order keeps
// the transport in fifteen characters and the place in sixty: each field
// takes no more, so the order is recorded with what the dialog shows,
// never with a text cut without a word.
TEST_P(OrderConclusionScreenTest, ARepresentativesTransportAndPlaceAreRecordedAsTheDialogShowsThem)
{
    contexto.sessao.RepreSN = true;
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    const QString transporte = u"RODOVIÁRIO E MARÍTIMO"_s;
    const QString local = u"ARMAZÉM GERAL DO PORTO DE PARANAGUÁ, CAIS OESTE, PORTÃO 7, DOCA 12, ALA NORTE"_s;
    QStringList mostrados;
    confirmarNoDialogo(false, [&](sales::TF_SepaMnt &d) {
        d.PageControl1->setCurrentIndex(2); // "Representação"
        sales::PaginaDaRepresentacao &r = *d.Representacao;
        for (QComboBox *c : {r.cmbTransporte, r.cmbLocalEntregaTransp, r.cmbTransporteConsig, r.cmbLocalEntregaConsig}) {
            const bool eTransporte = c == r.cmbTransporte || c == r.cmbTransporteConsig;
            c->setFocus();
            c->lineEdit()->selectAll();
            QTest::keyClicks(c->lineEdit(), eTransporte ? transporte : local);
            mostrados << c->currentText();
        }
    });
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(mostrados.size(), 4);
    EXPECT_EQ(mostrados.at(0), transporte.left(15));
    EXPECT_EQ(mostrados.at(1), local.left(60));
    QSqlQuery q = db().exec(u"SELECT TIPOTRANSPORTE, LOCALENTREGATRANSP, TIPOTRANSPORTECONSIG, LOCALENTREGACONSIG "
                            "FROM T_VENDAS"_s);
    ASSERT_TRUE(q.next());
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(q.value(k).toString().trimmed().toStdString(), mostrados.at(k).trimmed().toStdString())
            << "column " << k;
}

// The order's note is kept in two hundred characters: the confirmation's
// note field takes no more, so a longer note typed is recorded with what
// the dialog shows, never cut without a word.
TEST_P(OrderConclusionScreenTest, TheOrderNoteIsRecordedAsTheDialogShowsIt)
{
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    QString nota;
    for (int k = 1; nota.size() < 230; ++k)
        nota += u"ENTREGAR NO PORTÃO %1 APÓS AS 14H; "_s.arg(k);
    QString mostrada;
    confirmarNoDialogo(false, [&](sales::TF_SepaMnt &d) {
        d.DBEditOBS->setFocus();
        d.DBEditOBS->selectAll();
        QTest::keyClicks(d.DBEditOBS, nota);
        mostrada = d.DBEditOBS->text();
    });
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(mostrada.toStdString(), nota.left(200).toStdString());
    QSqlQuery q = db().exec(u"SELECT OBSVEN_V FROM T_VENDAS"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed().toStdString(), mostrada.trimmed().toStdString());
}

// The delivery address typed in the confirmation is kept by the order in
// the widths of its address record (street, complement, district and
// reference 60, postcode 9, city 30, state 2): each field takes no more,
// so the address recorded is the one the dialog shows, never one cut
// without a word.
TEST_P(OrderConclusionScreenTest, TheDeliveryAddressIsRecordedAsTheDialogShowsIt)
{
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    const QString rua = u"AVENIDA PRESIDENTE JUSCELINO KUBITSCHEK DE OLIVEIRA, 12345, BLOCO C, SALA 9"_s;
    struct Campo
    {
        QLineEdit *sales::TF_SepaMnt::*campo;
        QString digitado;
    };
    const QList<Campo> campos{
        {&sales::TF_SepaMnt::ed_end, rua},
        {&sales::TF_SepaMnt::ed_comp, u"FUNDOS, "_s + rua},
        {&sales::TF_SepaMnt::ed_bairro, u"JARDIM "_s + rua},
        {&sales::TF_SepaMnt::ed_cep, u"89201-100-77"_s},
        {&sales::TF_SepaMnt::ed_cidade, u"SÃO JOSÉ DOS CAMPOS DO SUL DE MINAS GERAIS"_s},
        {&sales::TF_SepaMnt::ed_uf, u"SCX"_s},
        {&sales::TF_SepaMnt::ed_ref, u"EM FRENTE À "_s + rua},
    };
    QStringList mostrados;
    confirmarNoDialogo(false, [&](sales::TF_SepaMnt &d) {
        d.DbSep->setCurrentText(u"ENTREGAR"_s);
        for (const Campo &c : campos) {
            QLineEdit *e = d.*c.campo;
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, c.digitado);
            mostrados << e->text();
        }
    });
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(mostrados.size(), 7);
    EXPECT_EQ(mostrados.at(0).toStdString(), rua.left(60).toStdString());
    EXPECT_EQ(mostrados.at(4).toStdString(), u"SÃO JOSÉ DOS CAMPOS DO SUL DE "_s.toStdString());
    QSqlQuery q = db().exec(u"SELECT ENDE, COMPLEM, BAIR, CEP, CIDA, UF, PREF FROM T_ENDENT"_s);
    ASSERT_TRUE(q.next());
    for (int k = 0; k < 7; ++k)
        EXPECT_EQ(q.value(k).toString().trimmed().toStdString(), mostrados.at(k).trimmed().toStdString())
            << "column " << k;
}

// The tax deductions typed on the screen of a representative, each by
// Enter (ICMS 1,5 %, PIS 0,3 %, COFINS 0,45 %, IPI 0,6 % of 43,40): the
// header records the four percentages and values, each item row the four
// percentages.
TEST_P(OrderConclusionScreenTest, TheTaxDeductionsTypedReachTheHeaderAndEveryRow)
{
    contexto.sessao.RepreSN = true;
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    const struct
    {
        QLineEdit *campo;
        const char *percentual;
    } deducoes[] = {{t.Panel16->EdtPercICMS, "1,5"},
                    {t.Panel16->EdtPercPIS, "0,3"},
                    {t.Panel16->EdtPercCOFINS, "0,45"},
                    {t.Panel16->EdtPercIPI, "0,6"}};
    for (const auto &d : deducoes) {
        d.campo->setFocus();
        d.campo->selectAll();
        QTest::keyClicks(d.campo, QString::fromLatin1(d.percentual));
        QTest::keyClick(d.campo, Qt::Key_Return);
    }
    ASSERT_EQ(t.EdtVlICMS->text(), u"0,65"_s);
    confirmarNoDialogo();
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    QSqlQuery q = db().exec(u"SELECT PDESCICMS_V, PDESCPIS_V, PDESCCOFINS_V, PDESCIPI_V, DESCICMS_V, DESCPIS_V, "
                            "DESCCOFINS_V, DESCIPI_V FROM T_VENDAS"_s);
    ASSERT_TRUE(q.next());
    const char *cabecalho[] = {"1,5", "0,3", "0,45", "0,6", "0,65", "0,13", "0,2", "0,26"};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(Currency::fromVariant(q.value(k)).toInvariantString().toStdString(),
                  reais(cabecalho[k]).toInvariantString().toStdString())
            << "column " << k;
    q.finish();
    QSqlQuery i = db().exec(u"SELECT DESCICMS_IV, DESCPIS_IV, DESCCOFINS_IV, DESCIPI_IV FROM T_ITSVEN"_s);
    int linhas = 0;
    while (i.next()) {
        ++linhas;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(Currency::fromVariant(i.value(k)).toInvariantString().toStdString(),
                      reais(cabecalho[k]).toInvariantString().toStdString())
                << "row " << linhas << ", column " << k;
    }
    EXPECT_EQ(linhas, 2);
}

// Material bought back (the grocery group makes payables) from MERCADO
// BOM, who is supplier 40, on a boleto that settles at once: the payable is
// of the supplier in company 1 where registers are not replicated, and in
// the company chosen at the foot of the screen where they are.
TEST_P(OrderConclusionScreenTest, ThePayableForMaterialBoughtBackIsOfTheSupplierOfTheChosenCompany)
{
    db().command(u"UPDATE T_GRITENS SET GERACTAPAG = 'S' WHERE CDGRU = 3"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CADCLI) VALUES (40, 1, 'MERCADO BOM', 50)"_s);
    cadastrarBoleto(u"(2, 30, 1, 100)"_s);
    const struct
    {
        const char *replica, *empresa;
        int empfor;
    } casos[] = {{"N", "3", 1}, {"S", "2", 2}, {"S", "3", 3}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("replicated ") + c.replica + ", company " + c.empresa);
        contexto.sessao.replicaSN = QString::fromLatin1(c.replica);
        sales::TForm_Vendas &t = abrirComFinalizacao();
        clienteABoleto(t);
        if (HasFatalFailure())
            return;
        digitarPedido();
        // The foot's combo lists the companies' codes.
        int escolhida = -1;
        for (int k = 0; k < t.cbempcad->count(); ++k)
            if (t.cbempcad->itemText(k).trimmed().toInt() == QByteArray(c.empresa).toInt())
                escolhida = k;
        ASSERT_GE(escolhida, 0);
        t.cbempcad->setCurrentIndex(escolhida);
        confirmarNoDialogo();
        caixas.answer(u"Não"_s);
        const qint64 pagar = contar(u"SELECT COUNT(*) FROM T_PAG"_s);
        t.bt_Concluir->click();
        ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_PAG"_s), pagar + 1) << caixas.texts().join(u" | "_s).toStdString();
        const qint64 nrven = contar(u"SELECT MAX(NRVEN_V) FROM T_VENDAS"_s);
        QSqlQuery q = db().exec(u"SELECT CDFOR, EMPFOR, VALTIT FROM T_PAG WHERE CDTIT = ?"_s, {QString::number(nrven)});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toInt(), 40);
        EXPECT_EQ(q.value(1).toInt(), c.empfor);
        EXPECT_EQ(Currency::fromVariant(q.value(2)), reais("43,40"));
    }
}

// On a graphic terminal of a service company, the order confirmed by
// "Serviço" prints the service order, with the receipt of its payment
// recorded for it; a printout that cannot be written keeps no receipt (the
// order stays recorded). Confirmed by "Pedido" it prints the order and
// records no receipt.
TEST_P(OrderConclusionScreenTest, AServiceOrderPrintsTheServiceLayoutWithTheReceiptOfItsPayment)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    contexto.empresa.SetTIPOEMP(u"04 ASSISTENCIA TECNICA"_s);
    contexto.sessao.matriz = 7;
    // Stock for the three orders.
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    db().command(u"INSERT INTO T_RECIBO (RECNO, CDEMP, VALOR) VALUES (40, 1, 1)"_s);
    AlinharIdentidade(db(), u"T_RECIBO"_s, u"RECNO"_s);
    const QDir pasta(home.path());
    QFile cfl(pasta.filePath(u"cfl.sys"_s));
    ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
    cfl.write(QStringEncoder(QStringEncoder::Latin1)(u"MODO GRÁFICO\r\n"_s));
    cfl.close();
    const struct
    {
        bool servico, arquivoBloqueado;
    } casos[] = {{false, false}, {true, true}, {true, false}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.servico ? "Serviço" : "Pedido") + (c.arquivoBloqueado ? ", file blocked" : ""));
        // A folder in the report's place: the file cannot be written.
        if (c.arquivoBloqueado) {
            QFile::remove(pasta.filePath(u"Relatorio.pdf"_s));
            ASSERT_TRUE(pasta.mkpath(u"Relatorio.pdf"_s));
        }
        sales::TForm_Vendas &t = abrirComFinalizacao();
        digitarPedido();
        confirmarPorServicoOuPedido(c.servico);
        caixas.answer(u"Sim"_s); // "Deseja imprimir o pedido?"
        const qsizetype abertos = caixas.opened().size();
        const qsizetype mensagens = caixas.texts().size();
        const qint64 anterior = contar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s);
        t.bt_Concluir->click();
        const qint64 nrven = contar(u"SELECT COALESCE(MAX(NRVEN_V), 0) FROM T_VENDAS"_s);
        ASSERT_GT(nrven, anterior) << "the order is recorded";
        const QString referencia = u"PAGAMENTO DA ORDEM DE SERVIÇO DE N.: %1"_s.arg(nrven);
        QSqlQuery q = db().exec(u"SELECT RECNO, CDCLI, DECLI, VALOR, CDEMP, EMPCLI, CDUSU, REF2, REF3 FROM T_RECIBO "
                                "WHERE REF1 = ?"_s,
                                {referencia});
        if (c.arquivoBloqueado) {
            EXPECT_FALSE(q.next()) << "the receipt went back with the printout";
            q.finish();
            EXPECT_EQ(caixas.opened().size(), abertos);
            const QStringList ditas = caixas.texts().mid(mensagens);
            EXPECT_TRUE(ditas.join(u'|').contains(u"Não foi possível gravar \"Relatorio.pdf\""_s))
                << ditas.join(u'|').toStdString();
            ASSERT_TRUE(QDir(pasta.filePath(u"Relatorio.pdf"_s)).removeRecursively());
            continue;
        }
        ASSERT_EQ(caixas.opened().size(), abertos + 1) << caixas.texts().join(u'|').toStdString();
        QProcess p;
        p.start(pdftotext, {u"-layout"_s, caixas.opened().last(), u"-"_s});
        ASSERT_TRUE(p.waitForFinished(60000));
        const QString texto = QString::fromUtf8(p.readAllStandardOutput());
        if (!c.servico) {
            EXPECT_FALSE(q.next()) << "an order has no receipt";
            EXPECT_TRUE(texto.contains(u"PRÉ-VENDA Nº"_s)) << texto.toStdString();
            EXPECT_FALSE(texto.contains(u"RECIBO:"_s)) << texto.toStdString();
            continue;
        }
        ASSERT_TRUE(q.next()) << "the service order's receipt";
        // The number the database gave it (PostgreSQL does not hand back the
        // one the undone receipt took).
        const int recno = q.value(0).toInt();
        EXPECT_GT(recno, 40);
        EXPECT_EQ(q.value(1).toInt(), 1);
        EXPECT_EQ(q.value(2).toString().trimmed(), u"CONSUMIDOR"_s);
        EXPECT_EQ(Currency::fromVariant(q.value(3)), reais("43,40"));
        EXPECT_EQ(q.value(4).toInt(), 1);
        EXPECT_EQ(q.value(5).toInt(), 7) << "the head office";
        EXPECT_EQ(q.value(6).toString().trimmed(), u"VENDEDOR"_s);
        EXPECT_TRUE(q.value(7).toString().trimmed().isEmpty() && q.value(8).toString().trimmed().isEmpty());
        EXPECT_FALSE(q.next()) << "one receipt";
        q.finish();
        EXPECT_TRUE(texto.contains(u"Ordem de Serviço:"_s)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(referencia)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(QRegularExpression(u"RECIBO:\\s+%1\\b"_s.arg(recno, 6, 10, QLatin1Char('0')))))
            << recno << texto.toStdString();
        EXPECT_FALSE(texto.contains(u"PRÉ-VENDA Nº"_s)) << texto.toStdString();
    }
}

// On a terminal printing graphic orders in two columns, the order just
// recorded comes out as the two copies side by side, whichever button
// confirmed it; the service order and its receipt belong to the one-column
// mode.
TEST_P(OrderConclusionScreenTest, ATwoColumnTerminalPrintsTheOrderTwiceSideBySide)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    contexto.empresa.SetTIPOEMP(u"04 ASSISTENCIA TECNICA"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    modoDoTerminal(u"MODO GRÁFICO 2 COLUNAS"_s);
    if (HasFatalFailure())
        return;
    for (const bool servico : {false, true}) {
        SCOPED_TRACE(servico ? "Serviço" : "Pedido");
        sales::TForm_Vendas &t = abrirComFinalizacao();
        digitarPedido();
        confirmarPorServicoOuPedido(servico);
        const auto [nrven, texto] = concluirEImprimir(t);
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_EQ(texto.count(u"Pedido Nº"_s), 2) << texto.toStdString();
        EXPECT_EQ(texto.count(u"Assinatura do Cliente:"_s), 2) << texto.toStdString();
        EXPECT_FALSE(texto.contains(u"PRÉ-VENDA Nº"_s)) << texto.toStdString();
        EXPECT_FALSE(texto.contains(u"RECIBO:"_s)) << texto.toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_RECIBO WHERE REF1 = ?"_s,
                         {u"PAGAMENTO DA ORDEM DE SERVIÇO DE N.: %1"_s.arg(nrven)}),
                  0)
            << "no receipt in this mode";
    }
}

// A company that works with representatives: the order just recorded is
// asked for and comes out as the representative's "PRÉ-VENDA" page, its due
// dates counted from the delivery date when the confirmation's "Considerar
// data de entrega" is ticked, else from the issue date.
TEST_P(OrderConclusionScreenTest, ARepresentativeCompanysOrderPrintsItsPreSalePageDatedAsTheConfirmationSays)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    contexto.sessao.RepreSN = true;
    contexto.empresa.SetREPRESN(u"S"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    // One instalment at 30 days, by boleto, for a customer on term.
    cadastrarBoleto(u"(2, 30, 1, 100)"_s);
    const QDate hoje = contexto.Relogio().now().date();
    const QDate entrega = hoje.addDays(10);
    const struct
    {
        bool pelaEntrega;
        QDate vencimento, outra;
    } casos[] = {{false, hoje.addDays(30), entrega.addDays(30)}, {true, entrega.addDays(30), hoje.addDays(30)}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pelaEntrega ? "by the delivery date" : "by the issue date");
        sales::TForm_Vendas &t = abrirComFinalizacao();
        clienteABoleto(t);
        if (HasFatalFailure())
            return;
        digitarPedido();
        modais.expect([&c, entrega](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ASSERT_NE(d, nullptr) << "the confirmation dialog";
            d->DbSep->setCurrentText(u"ENTREGAR"_s);
            d->przEnt->setDate(entrega);
            ASSERT_FALSE(d->Representacao->CheckBox2->isHidden()) << "shown in representative mode";
            d->Representacao->CheckBox2->setChecked(c.pelaEntrega);
            d->DBEdit1->clear();
            QTest::keyClicks(d->DBEdit1, u"3"_s);
            QTest::keyClicks(d->senha, u"1234"_s);
            d->BitBtn1->click();
        });
        const auto [nrven, texto] = concluirEImprimir(t);
        ASSERT_FALSE(texto.isEmpty());
        EXPECT_TRUE(caixas.texts().contains(u"Nº %1\r\rDeseja imprimir o pedido?"_s.arg(nrven)))
            << caixas.texts().join(u'|').toStdString();
        EXPECT_TRUE(texto.contains(u"PRÉ-VENDA Nº"_s)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"%1"_s.arg(nrven, 6, 10, QChar(u'0')))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"ARROZ"_s)) << texto.toStdString();
        EXPECT_TRUE(texto.contains(c.vencimento.toString(u"dd/MM/yyyy"_s))) << texto.toStdString();
        EXPECT_FALSE(texto.contains(c.outra.toString(u"dd/MM/yyyy"_s))) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"43,40"_s)) << texto.toStdString();
    }
}

// A representative company's order just recorded: its "PRÉ-VENDA" page shows
// each tax note by what the screen's percentage edit holds (IPI and PIS at
// 0,01 % on values of 0,00 show, ICMS at 2 % shows, COFINS left at "0,00"
// does not) and the order's weight with two decimals.
TEST_P(OrderConclusionScreenTest, ARepresentativesOrderPageShowsTheTaxNotesTheScreenHolds)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    sales::TForm_Vendas &t = abrirComDeducoesDeRepresentante();
    if (HasFatalFailure())
        return;
    confirmarNoDialogo();
    const auto [nrven, pagina] = concluirEImprimir(t);
    ASSERT_FALSE(pagina.isEmpty());
    const auto linha = [&pagina](const QString &padrao) {
        return QRegularExpression(u"(^|\n)[^\n]*"_s + padrao + u"[^\n]*(\n|$)"_s).match(pagina).hasMatch();
    };
    EXPECT_TRUE(linha(u"PRÉ-VENDA Nº +%1"_s.arg(nrven, 6, 10, QChar(u'0')))) << pagina.toStdString();
    EXPECT_TRUE(linha(u"Peso Total do Pedido: +12,50 "_s)) << pagina.toStdString();
    EXPECT_TRUE(linha(u"Desc\\. IPI: +ARTIGO 71 RIPI/2002 DECR\\. 4544/2002"_s)) << pagina.toStdString();
    EXPECT_TRUE(linha(u"Desc\\. ICMS: +ARTIGO 04 ANEXO 1 DO RICMS/00 DECR\\. 45490/00"_s)) << pagina.toStdString();
    EXPECT_TRUE(linha(u"Desc\\. PIS: +PORTARIA 162 DE 06/06/05; REF\\. LEI 10996 DE 15/12/04\\."_s))
        << pagina.toStdString();
    EXPECT_FALSE(pagina.contains(u"Desc COFINS:"_s)) << pagina.toStdString();
}

// A representative company's order printed as its "PRÉ-VENDA" page by the
// screen that recorded it: the weight with two decimals, and each tax note by
// the screen's percentage edit (IPI and PIS at 0,01 % come to a value of 0,00
// and still show, ICMS at 2 % shows, COFINS left at "0,00" does not).
TEST_P(OrderConclusionScreenTest, ARepresentativesPreSalePageShowsTheScreensWeightAndTaxNotes)
{
    contexto.sessao.RepreSN = true;
    contexto.empresa.SetREPRESN(u"S"_s);
    db().command(u"UPDATE T_ITENS SET PESOBR = 4.5 WHERE CDITEM = 12"_s);
    db().command(u"UPDATE T_ITENS SET PESOBR = 4 WHERE CDITEM = 14"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    // 1 × ARROZ at 9,80 and 2 × FEIJAO at 7,00: 12,5 kg.
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido(u"1"_s);
    ASSERT_TRUE(t.Panel16->isVisible());
    digitarDeducoesDoRepresentante(t);
    ASSERT_EQ(t.Panel16->EdtVlIPI->text(), u"0,00"_s);
    ASSERT_EQ(t.Panel16->EdtPercCOFINS->text(), u"0,00"_s);
    confirmarPorServicoOuPedido(false);
    const auto [nrven, texto] = concluirEImprimir(t);
    ASSERT_FALSE(texto.isEmpty());
    const auto linha = [&texto](const QString &padrao) {
        return QRegularExpression(u"(^|\n)[^\n]*"_s + padrao + u"[^\n]*(\n|$)"_s).match(texto).hasMatch();
    };
    for (const QString &padrao : {u"PRÉ-VENDA Nº +%1"_s.arg(nrven, 6, 10, QChar(u'0')), u"Peso Total do Pedido: +12,50 "_s,
                                  u"Desc\\. IPI: +ARTIGO 71 RIPI/2002 DECR\\. 4544/2002"_s,
                                  u"Desc\\. ICMS: +ARTIGO 04 ANEXO 1 DO RICMS/00 DECR\\. 45490/00"_s,
                                  u"Desc\\. PIS: +PORTARIA 162 DE 06/06/05; REF\\. LEI 10996 DE 15/12/04\\."_s})
        EXPECT_TRUE(linha(padrao)) << padrao.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Desc COFINS:"_s)) << texto.toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A representative company on a terminal printing graphic orders in two
// columns: the order just recorded comes out as the representative's page
// and then the two copies side by side, in the one file opened.
TEST_P(OrderConclusionScreenTest, ARepresentativeCompanysTwoColumnTerminalPrintsItsPageAndThenTheOrder)
{
    const QString pdftotext = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (pdftotext.isEmpty())
        GTEST_SKIP() << "pdftotext is not installed";
    modoDoTerminal(u"MODO GRÁFICO 2 COLUNAS"_s);
    if (HasFatalFailure())
        return;
    sales::TForm_Vendas &t = abrirComDeducoesDeRepresentante();
    if (HasFatalFailure())
        return;
    confirmarNoDialogo();
    const auto [nrven, texto] = concluirEImprimir(t);
    ASSERT_FALSE(texto.isEmpty());
    const QString numero = u"%1"_s.arg(nrven, 6, 10, QChar(u'0'));
    const qsizetype representante = texto.indexOf(QRegularExpression(u"PRÉ-VENDA Nº +"_s + numero));
    ASSERT_GE(representante, 0) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Peso Total do Pedido:"_s)) << texto.toStdString();
    EXPECT_EQ(texto.count(QRegularExpression(u"Pedido Nº +"_s + numero)), 2) << texto.toStdString();
    EXPECT_EQ(texto.count(u"Assinatura do Cliente:"_s), 2) << texto.toStdString();
    EXPECT_LT(representante, texto.indexOf(u"Assinatura do Cliente:"_s)) << "the representative's page first";
    EXPECT_EQ(texto.count(u'\f'), 2) << "one page each";
}

TEST_P(OrderConclusionScreenTest, AnOrderOnTermGetsItsTitlesAndTheDeliveryAddressTyped)
{
    db().command(u"UPDATE T_EMP SET GERTITNAVEND = 'S' WHERE CDEMP = 1"_s);
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (900, 'JOINVILLE', 'SC'), (901, 'BLUMENAU', 'SC')"_s);
    db().command(u"INSERT INTO T_BAI (AUTOCOD, CODCID, DEBAI, CODZONA) VALUES (900, 901, 'CENTRO', 9), "
                 "(901, 900, 'CENTRO', 7)"_s);
    cadastrarBoleto(u"(2, 30, 1, NULL), (2, 60, 2, NULL), (2, 90, 3, NULL)"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    clienteABoleto(t);
    if (HasFatalFailure())
        return;
    digitarPedido();

    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
        ASSERT_NE(d, nullptr);
        d->DbSep->setCurrentText(u"ENTREGAR"_s);
        d->ed_end->clear();
        QTest::keyClicks(d->ed_end, u"RUA NOVA, 1"_s);
        d->ed_bairro->clear();
        QTest::keyClicks(d->ed_bairro, u"CENTRO"_s);
        d->ed_cidade->clear();
        QTest::keyClicks(d->ed_cidade, u"JOINVILLE"_s);
        QTest::keyClicks(d->DBEdit1, u"3"_s);
        QTest::keyClicks(d->senha, u"1234"_s);
        d->BitBtn1->click();
    });
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    const qint64 nrven = contar(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    EXPECT_EQ(contar(u"SELECT CDCLI_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), 50);
    EXPECT_EQ(db().scalar(u"SELECT TPENT FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toString(), u"E"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ?"_s, {nrven}), 3);
    EXPECT_EQ(valor(u"SELECT SUM(VALTIT) FROM T_REC WHERE NRVEN = ?"_s, {nrven}), reais("43,40"));
    EXPECT_EQ(db().scalar(u"SELECT ENDE FROM T_ENDENT WHERE NRVEN = ?"_s, {nrven}).toString(), u"RUA NOVA, 1"_s);
    // The zone of the district typed, in the city typed.
    EXPECT_EQ(db().scalar(u"SELECT ZONA FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toString().trimmed(), u"7"_s);
}

// The titles of an order on term are the paying account's (the customer's
// CONV when he has one, else his own) and carry the customer's bearer,
// else the payment type's; the order stays the customer's.
TEST_P(OrderConclusionScreenTest, TheTitlesGoToThePayingAccountWithTheCustomersBearerOrTheTypes)
{
    db().command(u"UPDATE T_EMP SET GERTITNAVEND = 'S' WHERE CDEMP = 1"_s);
    cadastrarBoleto(u"(2, 30, 1, NULL), (2, 60, 2, NULL)"_s);
    db().command(u"UPDATE T_TPGTO SET FORTAXA = 9 WHERE CDTPG = 2"_s);
    struct Caso
    {
        const char *nome;
        int conv, portcli;
        int titular, portador;
    };
    for (const Caso &c : {Caso{"own account, own bearer", 0, 7, 50, 7}, Caso{"paying account, type's bearer", 51, 0, 51, 9}}) {
        SCOPED_TRACE(c.nome);
        db().command(u"DELETE FROM T_REC"_s);
        db().command(u"DELETE FROM T_VENDAS"_s);
        db().command(u"UPDATE T_CLI SET CONV = ?, PORTCLI = ? WHERE CDCLI = 50"_s, {c.conv, c.portcli});
        caixas.clear();
        const qint64 nrven = gravarABoleto();
        if (HasFatalFailure())
            return;
        EXPECT_EQ(contar(u"SELECT CDCLI_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), 50);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ?"_s, {nrven}), 2);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND CODCLI = ? AND CODPOR = ?"_s,
                         {nrven, c.titular, c.portador}),
                  2);
        tela.reset();
    }
}

// Beans of a group that makes a payable are material the customer sold
// back: 2 × 7,00 = 14,00 comes off the three titles of 43,40 (29,40, 9,80
// each), which are then cancelled, and the customer's supplier record gets
// a payable of 14,00.
TEST_P(OrderConclusionScreenTest, MaterialBoughtBackFromTheCustomerIsPaidOutOfTheOrdersTitles)
{
    db().command(u"UPDATE T_EMP SET GERTITNAVEND = 'S' WHERE CDEMP = 1"_s);
    db().command(u"INSERT INTO T_GRITENS (CDGRU, DEGRU, PERCCOMGRU, COMLINHA, GERACTAPAG) VALUES (4, 'SUCATA', 0, 0, 'S')"_s);
    db().command(u"UPDATE T_ITENS SET CDGRUIT = 4 WHERE CDITEM = 14"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CADCLI) VALUES (8, 1, 'CLIENTE FORNECEDOR', 50)"_s);
    cadastrarBoleto(u"(2, 30, 1, NULL), (2, 60, 2, NULL), (2, 90, 3, NULL)"_s);
    const qint64 nrven = gravarABoleto();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_REC WHERE NRVEN = ? AND STATIT = 'C' AND VALTIT = 9.8"_s, {nrven}), 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_PAG WHERE CDTIT = ? AND CDFOR = 8 AND VALTIT = 14 AND STATIT = 'A' "
                     "AND CODRED = 19 AND CDPOR = '001' AND SEQTIT = '1'"_s,
                     {QString::number(nrven)}),
              1);
}

TEST_P(OrderConclusionScreenTest, ACompositeItemIsRecordedWithTheRawMaterialsOfItsFormula)
{
    cadastrarCesta();
    // A raw material without a CST is taxed as the "000" one.
    db().command(u"UPDATE T_ITENS SET CODCST = NULL WHERE CDITEM = 14"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    clicarNoCodigo();
    aceitarFormula();
    digitar(u"15"_s);
    // The standard formula of the row's description; its price follows it:
    // 2 × 10,00 + 0,5 × 7,00.
    ASSERT_EQ(t.Pedido().materiasPrimas().size(), 2);
    digitar(u"2"_s);
    EXPECT_EQ(t.DBEdit191->text(), u"23,50"_s);
    digitar(u"23,5"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().materiasPrimasDoItem(1).size(), 2);
    confirmarNoDialogo();
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    const qint64 nrven = contar(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    QSqlQuery q = db().exec(u"SELECT CDITEM_IV, MP, QTDESOL_IV FROM T_ITSVEN WHERE NRVEN_IV = ? ORDER BY CDITEM_IV"_s,
                            {nrven});
    struct Linha
    {
        int cditem;
        const char *mp, *qtde;
    };
    // The raw materials for two units: 2 × 2 of ARROZ, 2 × 0,5 of FEIJAO.
    for (const Linha &l : {Linha{12, "S", "4"}, Linha{14, "S", "1"}, Linha{15, "N", "2"}}) {
        ASSERT_TRUE(q.next()) << l.cditem;
        EXPECT_EQ(q.value(0).toInt(), l.cditem);
        EXPECT_EQ(q.value(1).toString().trimmed(), QString::fromLatin1(l.mp)) << l.cditem;
        EXPECT_EQ(Currency::fromVariant(q.value(2)), reais(l.qtde)) << l.cditem;
    }
    EXPECT_FALSE(q.next());
    q.finish();
    for (int mp : {12, 14})
        EXPECT_EQ(valor(u"SELECT PICMS_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ?"_s, {nrven, mp}), reais("18"))
            << mp;
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_FORMULA_PEDIDO WHERE NRVEN = ? AND CDITEM_IV = 15"_s, {nrven}), 2);
    EXPECT_EQ(valor(u"SELECT QTDEMP FROM T_FORMULA_PEDIDO WHERE NRVEN = ? AND MATPRIMA = 14"_s, {nrven}), reais("0,5"));
    // Two units write off 2 × 0,5 of FEIJAO and 2 × 2 of ARROZ.
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 14 AND CDEMP = 1"_s), reais("9"));
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 12 AND CDEMP = 1"_s), reais("1"));
}

TEST_P(OrderConclusionScreenTest, TheLotBoxesMarkedGiveTheQuantityAndAreTakenByTheOrder)
{
    cadastrarQueijoEmCaixas();
    sales::TForm_Vendas &t = abrirComFinalizacao();
    clicarNoCodigo();
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_CaixasDoLote *>(w);
        ASSERT_NE(d, nullptr) << "the boxes of a batch item";
        ASSERT_EQ(d->Listadas().size(), 2) << "neither the delivered nor the expired box";
        d->CheckBox1->setChecked(true);
        EXPECT_EQ(d->Listadas().size(), 3) << "the expired box with \"Mostrar lotes vencidos\"";
        d->CheckBox1->setChecked(false);
        d->DBGrid1->setFocus();
        d->DBGrid1->selectRow(0);
        QTest::keyClick(d->DBGrid1, Qt::Key_Space);
        QTest::keyClick(d->DBGrid1, Qt::Key_Space); // the cursor moved on to the second box
        EXPECT_EQ(d->lbPeso->text(), u"Peso Total: 22,75"_s);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    digitar(u"16"_s);
    EXPECT_EQ(t.DBEdit190->text(), u"22,75"_s);
    ASSERT_EQ(t.Caixas().size(), 2);
    digitar(u"22,75"_s);
    digitar(u"10"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.DBText2->text(), u"227,50"_s);
    EXPECT_TRUE(QFile::exists(arquivos.caminhoDaCaixa()));

    confirmarNoDialogo();
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    const qint64 nrven = contar(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE WHERE PEDIDO = ? AND AUTOCOD IN (1, 2)"_s, {nrven}), 2);
    // The boxes taken are noted in the order's observation, in order.
    EXPECT_EQ(db().scalar(u"SELECT OBSVEN_V FROM T_VENDAS"_s).toString().trimmed(),
              u"It: 16 Lt: 7 Cx: 1; It: 16 Lt: 7 Cx: 2;"_s);
    EXPECT_FALSE(QFile::exists(arquivos.caminhoDaCaixa()));
    EXPECT_TRUE(t.Caixas().isEmpty()) << "the next order starts without boxes";
}

// A box marked on this order that another order took meanwhile stops
// "Finalizar" before the dialog: one message per box taken, then the
// request to make the order again; nothing is recorded and the order stays.
TEST_P(OrderConclusionScreenTest, ALotBoxTakenMeanwhileStopsTheConclusionBeforeTheDialog)
{
    sales::TForm_Vendas &t = digitarQueijoEmDuasCaixas();
    ASSERT_EQ(t.Caixas().size(), 2);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    // Box 2 of lot 7 goes to another order.
    db().command(u"UPDATE T_LOTE SET ENTREGUE = 'S', PEDIDO = 900 WHERE AUTOCOD = 2"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    caixas.answer(u"OK"_s);
    t.bt_Concluir->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u" Caixa 2 do Lote 7 do Item 16 Já Entregue/Reservada "_s,
                                           u"Por favor refaça o pedido!"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE WHERE AUTOCOD = 1 AND PEDIDO IS NULL"_s), 1);
    EXPECT_EQ(t.Pedido().quantidade(), 1) << "the order stays as typed";
}

// Rows typed by keys, each under a rule of its quantity or price, are kept
// as the rules left them and recorded so: whole packages counted up with
// their note, a quantity beyond the balance of an item that may not go
// negative lowered to it, a price below the minimum raised to it, a point
// typed as the comma.
TEST_P(OrderConclusionScreenTest, TypedRowsAreRecordedAsTheirQuantityAndPriceRulesLeftThem)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM, VENDMULTEMB) "
                 "VALUES (17, 1, 'OVOS DUZIA', 2, 0, 1.5, 1, 'S', 'S', 3, '000', 'UN', 12, 'S')"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM = 17 AND CDEMP = 1"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    clicarNoCodigo();
    struct Linha
    {
        const char *regra;
        const char *codigo, *quantidade, *preco;
        const char *quantidadeNaTela; // after leaving the quantity
        const char *mensagem;
    };
    const Linha linhas[] = {
        {"13 in packages of 12 becomes two packages", "17", "13", "1.8", "24", nullptr},
        {"12 of an item that may not go negative, with 10 in stock, becomes 10", "14", "12", "6.5", "10",
         "1-Este item não pode ser vendido abaixo do saldo de estoque!\rQuantidade Disponível: 10"},
        {"a price below the minimum of 8,00 goes up to it", "12", "2", "7.5", "2", nullptr},
    };
    for (const Linha &l : linhas) {
        caixas.clear();
        digitar(QString::fromLatin1(l.codigo));
        ASSERT_EQ(focado(), u"DBEdit190"_s) << l.regra;
        digitar(QString::fromLatin1(l.quantidade));
        EXPECT_EQ(t.DBEdit190->text(), QString::fromLatin1(l.quantidadeNaTela)) << l.regra;
        EXPECT_EQ(caixas.texts(), l.mensagem ? QStringList{QString::fromUtf8(l.mensagem)} : QStringList()) << l.regra;
        ASSERT_EQ(focado(), u"DBEdit191"_s) << l.regra;
        digitar(QString::fromLatin1(l.preco));
        ASSERT_EQ(focado(), u"DBEdit1"_s) << l.regra;
    }
    ASSERT_EQ(t.Pedido().quantidade(), 3);
    // 24 × 1,80 + 10 × 6,50 + 2 × 8,00.
    EXPECT_EQ(t.DBText2->text(), u"124,20"_s);

    const qint64 nrven = gravar(t);
    ASSERT_GT(nrven, 0);
    struct Gravada
    {
        int cditem;
        const char *quantidade, *preco, *numserie;
    };
    for (const Gravada &g : {Gravada{17, "24", "1,8", "2 Embalagens"}, Gravada{14, "10", "6,5", ""},
                             Gravada{12, "2", "8", ""}}) {
        EXPECT_EQ(valor(u"SELECT QTDESOL_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ?"_s, {nrven, g.cditem}),
                  reais(g.quantidade))
            << g.cditem;
        EXPECT_EQ(valor(u"SELECT PRECPRA_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ?"_s, {nrven, g.cditem}),
                  reais(g.preco))
            << g.cditem;
        EXPECT_EQ(db().scalar(u"SELECT NUMSERIE FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = ?"_s, {nrven, g.cditem})
                      .toString()
                      .trimmed(),
                  QString::fromUtf8(g.numserie))
            << g.cditem;
    }
    EXPECT_EQ(valor(u"SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), reais("124,2"));
}

// A produced composite item sold in another unit, by keys: the unit must
// be registered, the factor takes digits and the comma, the prices become
// the factor's multiple and the row says in what unit it went; recorded so.
TEST_P(OrderConclusionScreenTest, AProducedItemSoldInAnotherUnit)
{
    // CESTA may not go negative: 30 units cover the two boxes of 12.
    ASSERT_NO_FATAL_FAILURE(digitarCestaEmOutraUnidade(30));
    sales::TForm_Vendas &t = *tela;
    auto *painel = t.findChild<QWidget *>(u"Panel2"_s);
    auto *unidade = t.findChild<QComboBox *>(u"CbUnd"_s);
    auto *propria = t.findChild<QLabel *>(u"LbUnd"_s);
    ASSERT_TRUE(painel && unidade && propria);
    EXPECT_TRUE(painel->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), unidade);
    EXPECT_EQ(unidade->itemText(0), u"UN"_s) << "the item's own unit first";
    EXPECT_EQ(unidade->count(), 3);
    EXPECT_EQ(unidade->itemText(1), u"KG"_s) << "the register's units after it, in descending order";
    EXPECT_EQ(unidade->itemText(2), u"CX"_s);
    EXPECT_EQ(propria->text(), u"UN"_s);
    EXPECT_EQ(t.Edit1->text(), u"1,00"_s);
    const sales::pedidos::Decimal carregado = *sales::pedidos::LerNumeroDigitado(t.DBEdit191->text());

    caixas.clear();
    unidade->lineEdit()->selectAll();
    digitar(u"ZZ"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Unidade de Medida não cadastrada!"_s});
    EXPECT_EQ(QApplication::focusWidget(), unidade) << "the unit keeps the focus";
    unidade->lineEdit()->selectAll();
    digitar(u"CX"_s);
    ASSERT_EQ(focado(), u"Edit1"_s);
    caixas.clear();
    t.Edit1->selectAll();
    QTest::keyClicks(t.Edit1, u"1x2.5"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números ou a vírgula!"_s});
    EXPECT_EQ(t.Edit1->text(), u"12,5"_s) << "the letter refused, the point a comma";
    t.Edit1->selectAll();
    digitar(u"12"_s);
    EXPECT_FALSE(painel->isVisible());
    ASSERT_EQ(focado(), u"DBEdit191"_s);
    const sales::pedidos::Decimal convertido = carregado * sales::pedidos::Decimal::fromInt(12);
    EXPECT_EQ(t.DBEdit191->text(), sales::pedidos::FormatarNumero(convertido, 2));
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    const sales::pedidos::ItemDoPedido &i = t.Pedido().item(0);
    EXPECT_EQ(i.unditem_iv, u"CX"_s);
    EXPECT_EQ(i.NumSerie, u"CX COM 12 UN"_s);
    EXPECT_EQ(i.Fator, sales::pedidos::Decimal::fromInt(12));

    const qint64 nrven = gravar(t);
    ASSERT_GT(nrven, 0);
    EXPECT_EQ(db().scalar(u"SELECT UNDITEM_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 15"_s, {nrven})
                  .toString()
                  .trimmed(),
              u"CX"_s);
    EXPECT_EQ(db().scalar(u"SELECT NUMSERIE FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 15"_s, {nrven})
                  .toString()
                  .trimmed(),
              u"CX COM 12 UN"_s);
    EXPECT_EQ(valor(u"SELECT QTDESOL_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 15"_s, {nrven}), reais("2"));
    // Two boxes of 12 take 24 units off the stock.
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 15 AND CDEMP = 1"_s), reais("6"));
}

// An order left on the screen is kept in its work files, line by line as
// the registers hold its rows, and the next screen with the same number
// brings it back: its rows at the prices charged and today's list prices,
// and its lot boxes.
TEST_P(OrderConclusionScreenTest, AnOrderLeftOnTheScreenComesBackOnTheNextOne)
{
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    db().command(u"UPDATE T_EMP SET CEPEMP = '01001000', NUMEMP = '123' WHERE CDEMP = 1"_s);
    cadastrarQueijoEmCaixas();
    {
        sales::TForm_Vendas &t = abrirComFinalizacao();
        clicarNoCodigo();
        marcarCaixas(2);
        digitar(u"16"_s);
        digitar(u"22,75"_s);
        digitar(u"10"_s);
        digitarPedido();
        ASSERT_EQ(t.Pedido().quantidade(), 3);
        ASSERT_EQ(t.Caixas().size(), 2);
    }
    QFile f(arquivos.caminhoDosItens());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    f.close();
    ASSERT_EQ(linhas.size(), 4);
    EXPECT_TRUE(linhas.last().isEmpty());
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(linhas.at(k).size(), ArquivosDoPedido::LarguraDoItem + 1) << k;
    const QByteArray &arroz = linhas.at(1);
    EXPECT_EQ(arroz.mid(66, 6), "000012");
    EXPECT_EQ(arroz.mid(135, 22), "55512345              ");
    EXPECT_EQ(arroz.mid(209, 9), "00003,000");
    EXPECT_EQ(arroz.mid(282, 1), "N");
    EXPECT_EQ(arroz.mid(284, 8), "00009,80");
    EXPECT_EQ(arroz.mid(317, 8), "-0000,20") << "9,80 charged, 10,00 listed";
    EXPECT_EQ(arroz.mid(464, 19), "01001000    123    ");
    EXPECT_EQ(arroz.mid(493, 6), "00002\r");
    QFile c(arquivos.caminhoDaCaixa());
    ASSERT_TRUE(c.open(QIODevice::ReadOnly));
    const auto validade = [&](int dias) { return relogio.now().date().addDays(dias); };
    const QByteArray validade1 = validade(10).toString(u"dd/MM/yyyy"_s).toLatin1();
    const QByteArray validade2 = validade(20).toString(u"dd/MM/yyyy"_s).toLatin1();
    EXPECT_EQ(c.readAll(), "000000007 00001 " + validade1 + " 00010,50 00000016 000000001\r\n"
                           "000000007 00002 " + validade2 + " 00012,25 00000016 000000002\r\n");
    c.close();

    db().command(u"UPDATE T_ITENS SET PRECO = 11 WHERE CDITEM = 12"_s);
    tela.reset();
    caixas.clear();
    sales::TForm_Vendas &t = abrirComFinalizacao();
    ASSERT_EQ(t.Pedido().quantidade(), 3) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(caixas.texts().isEmpty());
    struct Linha
    {
        int cditem;
        const char *qtde, *cobrado, *lista;
    } esperadas[] = {{16, "22,75", "10", "10"}, {12, "3", "9,8", "11"}, {14, "2", "7", "7"}};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const sales::pedidos::ItemDoPedido &i = t.Pedido().item(k);
        EXPECT_EQ(i.cditem_iv, esperadas[k].cditem);
        EXPECT_EQ(i.item, k + 1);
        EXPECT_EQ(i.qtdeSol_iv, *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(esperadas[k].qtde)));
        EXPECT_EQ(i.precpra_iv, *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(esperadas[k].cobrado)));
        EXPECT_EQ(i.precven_iv, *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(esperadas[k].lista)));
    }
    ASSERT_EQ(t.Caixas().size(), 2);
    EXPECT_EQ(t.Caixas().at(0).autocod, 1);
    EXPECT_EQ(t.Caixas().at(1).autocod, 2);
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const sales::pedidos::CaixaDoPedido &b = t.Caixas().at(k);
        EXPECT_EQ(b.Lote, 7);
        EXPECT_EQ(b.Caixa, k + 1);
        EXPECT_EQ(b.cditem, 16);
        EXPECT_EQ(b.Validade, relogio.now().date().addDays(k == 0 ? 10 : 20));
        EXPECT_EQ(b.Peso, k == 0 ? reais("10,5") : reais("12,25"));
    }
    EXPECT_EQ(t.DBText2->text(), u"270,90"_s);
}

// A row whose product's description has an accented letter goes to the
// work file in the code page's byte; one with a letter the code page lacks
// goes as "?" in its place. The next screen brings both rows back with
// their descriptions as the register has them.
TEST_P(OrderConclusionScreenTest, DescriptionsTheWorkFileCannotHoldAsTheyAreComeBackWhole)
{
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    db().exec(u"UPDATE T_ITENS SET DEITEM = ? WHERE CDITEM = 12"_s, {u"ARROZ 5KG \u03a9"_s});
    db().exec(u"UPDATE T_ITENS SET DEITEM = ? WHERE CDITEM = 14"_s, {u"FEIJ\u00c3O CARIOCA"_s});
    {
        sales::TForm_Vendas &t = abrirComFinalizacao();
        digitarPedido();
        ASSERT_EQ(t.Pedido().quantidade(), 2);
    }
    QFile f(arquivos.caminhoDosItens());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> linhas = f.readAll().split('\n');
    f.close();
    ASSERT_EQ(linhas.size(), 3);
    for (int k = 0; k < 2; ++k)
        EXPECT_EQ(linhas.at(k).size(), ArquivosDoPedido::LarguraDoItem + 1) << k;
    EXPECT_EQ(linhas.at(0).mid(66, 68), "000012ARROZ 5KG ?" + QByteArray(51, ' '));
    EXPECT_EQ(linhas.at(1).mid(66, 68), "000014FEIJ\xc3O CARIOCA" + QByteArray(48, ' '));
    EXPECT_EQ(linhas.at(1).mid(493, 6), "00002\r");

    tela.reset();
    caixas.clear();
    sales::TForm_Vendas &t = abrirComFinalizacao();
    ASSERT_EQ(t.Pedido().quantidade(), 2) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(t.Pedido().item(0).cditem_iv, 12);
    EXPECT_EQ(t.Pedido().item(0).deitem_iv, u"ARROZ 5KG \u03a9"_s);
    EXPECT_EQ(t.Pedido().item(1).cditem_iv, 14);
    EXPECT_EQ(t.Pedido().item(1).deitem_iv, u"FEIJ\u00c3O CARIOCA"_s);
    EXPECT_EQ(t.Pedido().item(1).qtdeSol_iv, sales::pedidos::Decimal::fromInt(2));
}

// A row whose raw materials cannot be read back is taken out of the order
// the next screen brings back, and the screen says which: also when it was
// the order's only row and nothing is left on the screen, and once when two
// of its raw materials cannot be read, the row after it staying.
TEST_P(OrderConclusionScreenTest, ARowLeftOutForItsUnreadableRawMaterialsIsToldOf)
{
    const QString arroz = db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 12"_s).toString().trimmed();
    const QString feijao = db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 14"_s).toString().trimmed();
    const auto linha = LinhaDeTrabalho;
    const sales::pedidos::CamposDaLinha materiaPrima = FeijaoDaLinhaUm(feijao);
    const struct
    {
        bool comOutraLinha;
        int materiasPrimas;
        int restantes;
    } casos[] = {{false, 1, 0}, {true, 1, 1}, {true, 2, 1}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(testing::Message() << caso.comOutraLinha << " " << caso.materiasPrimas);
        QList<sales::pedidos::CamposDaLinha> itens{linha(12, arroz, 1)};
        if (caso.comOutraLinha)
            itens << linha(14, feijao, 2);
        arquivos.gravaTxt(itens, QList<sales::pedidos::CamposDaLinha>(caso.materiasPrimas, materiaPrima));
        // Every raw material's quantity made unreadable.
        EstragarCadaMateriaPrima(arquivos.caminhoDaFormula(), {{210, "XXXXXXXXX"}});
        if (HasFatalFailure())
            return;

        tela.reset();
        caixas.clear();
        sales::TForm_Vendas &t = abrirComFinalizacao();
        EXPECT_EQ(t.Pedido().quantidade(), caso.restantes);
        EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(),
                  (u"Houve um problema ao importar a fórmula do item: \r12-"_s + arroz).toStdString());
    }
}

// A row that does not come back because its own line cannot be read takes
// its unreadable raw materials with it: the sound row after it is on the
// next screen and no message names a row that is not there.
TEST_P(OrderConclusionScreenTest, UnreadableRawMaterialsOfARowLeftOutCostNoOtherRow)
{
    const QString arroz = db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 12"_s).toString().trimmed();
    const QString feijao = db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 14"_s).toString().trimmed();
    const auto linha = LinhaDeTrabalho;
    const sales::pedidos::CamposDaLinha materiaPrima = FeijaoDaLinhaUm(feijao);
    // Each line of a file with `bytes` written at position `posicao` (from 1).
    const auto estragar = [](const QString &caminho, int posicao, const QByteArray &bytes, int linhas) {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QList<QByteArray> conteudo = f.readAll().split('\n');
        f.close();
        for (int k = 0; k < linhas; ++k)
            conteudo[k].replace(posicao - 1, bytes.size(), bytes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo.join('\n'));
    };
    for (const int materiasPrimas : {1, 2}) {
        SCOPED_TRACE(materiasPrimas);
        arquivos.gravaTxt({linha(12, arroz, 1), linha(14, feijao, 2)},
                          QList<sales::pedidos::CamposDaLinha>(materiasPrimas, materiaPrima));
        estragar(arquivos.caminhoDosItens(), 210, "XXXXXXXXX", 1); // the rice row's quantity
        estragar(arquivos.caminhoDaFormula(), 210, "XXXXXXXXX", materiasPrimas);
        if (HasFatalFailure())
            return;

        conferirUmaLinhaNaProximaTela(14, {});
    }
}

// Raw materials whose own item number cannot be read stand for the row that
// was last when the order came back: that row is taken out and told of once,
// and the row before it, as sound as the rest, is on the next screen.
TEST_P(OrderConclusionScreenTest, RawMaterialsWithoutAReadableItemNumberCostOnlyTheLastRow)
{
    const QString arroz = db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 12"_s).toString().trimmed();
    const QString feijao = db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 14"_s).toString().trimmed();
    const auto linha = LinhaDeTrabalho;
    for (const int materiasPrimas : {1, 2, 3}) {
        SCOPED_TRACE(materiasPrimas);
        arquivos.gravaTxt({linha(12, arroz, 1), linha(14, feijao, 2)},
                          QList<sales::pedidos::CamposDaLinha>(materiasPrimas, FeijaoDaLinhaUm(feijao)));
        // Every raw material's quantity and item number made unreadable.
        EstragarCadaMateriaPrima(arquivos.caminhoDaFormula(), {{210, "XXXXXXXXX"}, {447, "XXXXX"}});
        if (HasFatalFailure())
            return;

        conferirUmaLinhaNaProximaTela(12, u"Houve um problema ao importar a fórmula do item: \r14-"_s + feijao);
    }
}

// A row deleted in the grid gives its lot boxes back: the order recorded
// afterwards takes none of them, and they stay free for the next sale.
TEST_P(OrderConclusionScreenTest, DeletingARowGivesItsLotBoxesBack)
{
    sales::TForm_Vendas &t = digitarQueijoEmDuasCaixas();
    ASSERT_EQ(t.Caixas().size(), 2);
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    ASSERT_TRUE(QFile::exists(arquivos.caminhoDaCaixa()));

    t.dbgven->setFocus();
    t.dbgven->selectRow(0);
    QTest::keyClick(t.dbgven, Qt::Key_Delete);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).cditem_iv, 14);
    EXPECT_TRUE(t.Caixas().isEmpty()) << "the deleted row's boxes went with it";
    EXPECT_FALSE(QFile::exists(arquivos.caminhoDaCaixa())) << "nor are they kept for a restored order";

    const qint64 nrven = gravar(t);
    ASSERT_GT(nrven, 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 14"_s, {nrven}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE WHERE PEDIDO = ?"_s, {nrven}), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE WHERE AUTOCOD IN (1, 2) AND PEDIDO IS NULL "
                     "AND COALESCE(ENTREGUE, 'N') = 'N'"_s),
              2)
        << "both boxes still free";
}

// Boxes chosen for a row that was then given up (Esc in its quantity) are
// not taken by the order recorded afterwards.
TEST_P(OrderConclusionScreenTest, TheBoxesOfARowGivenUpAreNotTaken)
{
    cadastrarQueijoEmCaixas();
    sales::TForm_Vendas &t = abrirComFinalizacao();
    clicarNoCodigo();
    marcarCaixas(1);
    digitar(u"16"_s);
    ASSERT_EQ(t.Caixas().size(), 1);
    QApplication::setActiveWindow(&t);
    ASSERT_EQ(focado(), u"DBEdit190"_s);
    QTest::keyClick(t.DBEdit190, Qt::Key_Escape);
    ASSERT_EQ(focado(), u"DBEdit1"_s);
    EXPECT_TRUE(t.Caixas().isEmpty()) << "the box went with the row";
    EXPECT_FALSE(QFile::exists(arquivos.caminhoDaCaixa()));
    digitar(u"14"_s);
    digitar(u"2"_s);
    digitar(u"7"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);

    const qint64 nrven = gravar(t);
    ASSERT_GT(nrven, 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE WHERE PEDIDO = ?"_s, {nrven}), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LOTE WHERE AUTOCOD = 1 AND PEDIDO IS NULL AND ENTREGUE = 'N'"_s), 1);
    EXPECT_FALSE(db().scalar(u"SELECT OBSVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}).toString().contains(u"Cx:"))
        << "nor named in the order's note";
}

TEST_P(OrderConclusionScreenTest, DeletingACompositeRowTakesItsRawMaterials)
{
    cadastrarCesta();
    sales::TForm_Vendas &t = abrirComFinalizacao();
    clicarNoCodigo();
    aceitarFormula();
    digitar(u"15"_s);
    digitar(u"1"_s);
    digitar(u"23,5"_s);
    digitar(u"12"_s);
    digitar(u"1"_s);
    digitar(u"10"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    ASSERT_EQ(t.Pedido().materiasPrimasDoItem(1).size(), 2);
    t.dbgven->setFocus();
    t.dbgven->selectRow(0);
    QTest::keyClick(t.dbgven, Qt::Key_Delete);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).cditem_iv, 12);
    EXPECT_EQ(t.Pedido().item(0).item, 1);
    EXPECT_TRUE(t.Pedido().materiasPrimas().isEmpty());
    EXPECT_EQ(t.DBText2->text(), u"10,00"_s);
}

TEST_P(OrderConclusionScreenTest, AFailedRecordingLeavesNoRowAndTheOrderOnTheScreen)
{
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    // The second item row cannot be written: the header and the first row
    // written before it must go too.
    injectFailure(db(), u"T_ITSVEN"_s, u"INSERT"_s, u"NEW.CDITEM_IV = 14"_s);
    confirmarNoDialogo();
    caixas.answer(u"OK"_s);
    t.bt_Concluir->click();
    removeInjectedFailure(db(), u"T_ITSVEN"_s);

    EXPECT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    // The user is told which step failed, that nothing was written, and why.
    EXPECT_TRUE(caixas.texts().value(0).startsWith(u"Erro ao Gravar Itens da Venda! Nada foi gravado. "_s))
        << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_NE(caixas.texts().value(0).indexOf(u"falha injetada"_s), -1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSRQV"_s), 0);
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 12 AND CDEMP = 1"_s), reais("5"));
    EXPECT_EQ(t.Pedido().quantidade(), 2) << "the order stays as typed";
    EXPECT_TRUE(QFile::exists(arquivos.caminhoDosItens()));

    // Pressed again, the same order is recorded once.
    confirmarNoDialogo();
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSVEN"_s), 2);
}

// The checks stop before the dialog; nothing is written and the order stays.
TEST_P(OrderConclusionScreenTest, ChecksAndTheSupervisorsRelease)
{
    struct Caso
    {
        const char *nome;
        const char *lmtdesc;
        bool liberado;
        double descmax;
        QString mensagem;  // empty: the order is recorded
        int liberacoes;
    };
    const Caso casos[] = {
        {"desconto acima do limite", "5", true, 100, u"Desconto não autorizado!"_s, 0},
        {"liberação recusada", "0", false, 0, u"Desconto não autorizado!!!"_s, 1},
        {"acima do limite do supervisor", "0", true, 10, u"O Desconto máximo permitido foi ultrapassado!!!"_s, 1},
        {"liberação concedida", "0", true, 100, {}, 1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        db().command(u"DELETE FROM T_VENDAS"_s);
        contexto.config.SetLMTDESC(reais(c.lmtdesc));
        dialogos.liberacoes.clear();
        dialogos.liberacao = {c.liberado, c.descmax, u"GERENTE"_s};
        caixas.clear();
        sales::TForm_Vendas &t = abrirComFinalizacao();
        t.SpeedButton2Click();
        digitarPedido();
        // 30 % off 43,40 takes the order below the minimum prices (8,00 and 6,00 a unit: 36,00).
        t.DBEdit5->setFocus();
        digitar(u"30"_s);
        if (c.mensagem.isEmpty()) {
            confirmarNoDialogo();
            caixas.answer(u"Não"_s);
        } else {
            caixas.answer(u"OK"_s);
        }
        t.bt_Concluir->click();
        ASSERT_EQ(dialogos.liberacoes.size(), c.liberacoes);
        if (c.liberacoes > 0) {
            const shell::PedidoDeLiberacao &p = dialogos.liberacoes.first();
            EXPECT_EQ(p.modo, 0);
            EXPECT_EQ(p.ChamadoPelo, u"NovoVendas"_s);
            // List prices 10,00 and 7,00: 44,00; the minimum less nothing: 36,00.
            EXPECT_EQ(p.textoInformado, u"R$ 8,00 => 18,18 %"_s);
            // Given: the list prices less 70 % of the prices charged (43,40), over the list prices.
            EXPECT_EQ(p.textoConcedido, u"R$ 13,62 => 30,95 %"_s);
        }
        if (c.mensagem.isEmpty()) {
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
            EXPECT_EQ(valor(u"SELECT TOTVEN_V FROM T_VENDAS"_s), reais("30,38"));
        } else {
            EXPECT_EQ(caixas.texts().value(0), c.mensagem);
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0);
            EXPECT_EQ(t.Pedido().quantidade(), 2);
        }
        tela.reset();
    }
}

// On the 80-column terminal the pre-sale of an order whose discount a
// supervisor released carries the release, in double width; an order that
// needed none carries no such line.
TEST_P(OrderConclusionScreenTest, ThePreSaleOfAReleasedDiscountNamesTheSupervisor)
{
    {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        cfl.write("MODO TEXTO 80 cols\r\n");
    }
    const QString liberacao = QString(QChar(14)) + u"DESCONTO LIBERADO POR GERENTE"_s;
    for (const char *desconto : {"30", "0"}) {
        SCOPED_TRACE(desconto);
        db().command(u"DELETE FROM T_VENDAS"_s);
        contexto.config.SetLMTDESC(reais("0"));
        dialogos.liberacoes.clear();
        dialogos.liberacao = {true, 100, u"GERENTE"_s};
        dialogos.impressoes.clear();
        sales::TForm_Vendas &t = abrirComFinalizacao();
        t.SpeedButton2Click();
        digitarPedido();
        t.DBEdit5->setFocus();
        digitar(QString::fromLatin1(desconto));
        confirmarNoDialogo();
        t.bt_Concluir->click();
        const bool liberado = QByteArray(desconto) != "0";
        ASSERT_EQ(dialogos.liberacoes.size(), liberado ? 1 : 0);
        ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
        ASSERT_EQ(dialogos.impressoes.size(), 1);
        const QStringList l = dialogos.impressoes.last();
        EXPECT_TRUE(l.join(u'\n').contains(u"PRE-VENDA: "_s)) << l.join(u'\n').toStdString();
        EXPECT_EQ(l.contains(liberacao), liberado) << l.join(u'\n').toStdString();
        EXPECT_FALSE(!liberado && l.join(u'\n').contains(u"DESCONTO LIBERADO"_s));
        tela.reset();
    }
}

// The pre-sale's mobile line is the phone of the seller who confirmed the
// order, not the customer's mobile (that one is on the city line).
TEST_P(OrderConclusionScreenTest, ThePreSaleShowsTheConfirmingSellersExtension)
{
    {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        cfl.write("MODO TEXTO 80 cols\r\n");
    }
    db().command(u"UPDATE T_VENDE SET RAMAL = ' 32221100 ' WHERE CDVEN = 3"_s);
    db().command(u"UPDATE T_CLI SET CELCLI = '41988776655' WHERE CDCLI = 50"_s);
    dialogos.impressoes.clear();
    sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom();
    confirmarNoDialogo();
    t.bt_Concluir->click();
    ASSERT_EQ(dialogos.impressoes.size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    const QStringList l = dialogos.impressoes.last();
    // The customer's mobile is printed, on the city line.
    EXPECT_TRUE(l.join(u'\n').contains(u", 41988776655"_s)) << l.join(u'\n').toStdString();
    const auto linha = std::find_if(l.begin(), l.end(), [](const QString &x) { return x.startsWith(u"ENDERECO : "_s); });
    ASSERT_NE(linha, l.end()) << l.join(u'\n').toStdString();
    EXPECT_TRUE(linha->endsWith(u"CELULAR: 32221100"_s)) << linha->toStdString();
    EXPECT_FALSE(linha->contains(u"988776655"_s)) << linha->toStdString();
}

// A wholesale customer's discount is held to the wholesale total: the
// release compares with it, its first label refers to the prices charged,
// and the supervisor who released it is the order's authoriser twice.
TEST_P(OrderConclusionScreenTest, AWholesaleCustomersReleaseNamesTheSupervisorOnTheOrder)
{
    db().command(u"UPDATE T_CLI SET CLIATAC = 'S' WHERE CDCLI = 50"_s);
    contexto.empresa.SetATACADISTA(u"S"_s);
    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"PedidodeVendasVenderAtacado1"_s});
    dialogos.liberacao = {true, 100, u"GERENTE"_s};
    sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom();
    ASSERT_TRUE(t.cliatac);
    ASSERT_EQ(t.DBText2->text(), u"43,40"_s) << t.Pedido().quantidade();
    t.DBEdit5->setFocus();
    digitar(u"40"_s);
    confirmarNoDialogo();
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();
    ASSERT_EQ(dialogos.liberacoes.size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    // Allowed: list 44,00 less the minimum 36,00, over the prices charged 43,40.
    EXPECT_EQ(dialogos.liberacoes.first().textoInformado, u"R$ 8,00 => 18,43 %"_s);
    // Given: 44,00 less 60 % of 43,40, over the list prices.
    EXPECT_EQ(dialogos.liberacoes.first().textoConcedido, u"R$ 17,96 => 40,82 %"_s);
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT USUAUTDESC FROM T_VENDAS"_s).toString().trimmed(), u"GERENTE"_s);
    EXPECT_EQ(db().scalar(u"SELECT GERAUTDESC FROM T_VENDAS"_s).toString().trimmed(), u"GERENTE"_s);
}

TEST_P(OrderConclusionScreenTest, AnInterruptedOrderComesBackWhenTheScreenOpens)
{
    cadastrarCesta();
    {
        abrirComFinalizacao();
        digitarPedido();
        aceitarFormula();
        digitar(u"15"_s);
        digitar(u"1"_s);
        digitar(u"23,5"_s);
        tela.reset(); // the screen closed with the order unfinished
    }
    db().command(u"UPDATE T_ITENS SET PRECO = 11 WHERE CDITEM = 12"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    ASSERT_EQ(t.Pedido().quantidade(), 3);
    EXPECT_EQ(t.Pedido().materiasPrimasDoItem(3).size(), 2) << "the composite row's raw materials came back with it";
    EXPECT_EQ(t.Pedido().item(0).cditem_iv, 12);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"9,8"_s)) << "the price charged";
    EXPECT_EQ(t.Pedido().item(0).precven_iv, *sales::pedidos::LerNumeroDigitado(u"11"_s)) << "today's list price";
    EXPECT_EQ(t.Pedido().item(1).qtdeSol_iv, *sales::pedidos::LerNumeroDigitado(u"2"_s));
    EXPECT_EQ(t.DBText2->text(), u"66,90"_s);

    // "Limpar a tela" gives the unfinished order up.
    t.SpeedButton2Click();
    EXPECT_TRUE(t.Pedido().vazio());
    EXPECT_FALSE(QFile::exists(arquivos.caminhoDosItens()));
}

TEST_P(OrderConclusionScreenTest, AQuoteIsRecordedLoadedBackAndOrdered)
{
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    confirmarNoDialogo(true);
    t.bt_Concluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_ORC"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0);
    const qint64 cdorc = contar(u"SELECT CDORC FROM T_ORC"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITORC WHERE CDORC = ?"_s, {cdorc}), 2);
    EXPECT_TRUE(t.Pedido().vazio());
    EXPECT_FALSE(QFile::exists(arquivos.caminhoDosItens()));

    t.prop->setFocus();
    digitar(QString::number(cdorc));
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    EXPECT_EQ(t.DBEdit3->text(), u"PROP%1"_s.arg(cdorc));
    EXPECT_EQ(t.DBText2->text(), u"43,40"_s);

    confirmarNoDialogo();
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT NRPEDCLI_V FROM T_VENDAS"_s).toString().trimmed(), u"PROP%1"_s.arg(cdorc));
    EXPECT_EQ(valor(u"SELECT QTDEATE FROM T_ITORC WHERE CDORC = ? AND CDITEM = 12"_s, {cdorc}), reais("3"))
        << "the quote line is marked ordered";
}

// A quote that offers one product on two lines (3 and 2 of it, at two
// prices): the order made from it marks each line with what its own row
// ordered, not both lines with the rows of both.
TEST_P(OrderConclusionScreenTest, AnOrderFromAQuoteMarksEachQuoteLineWithItsOwnRow)
{
    sales::TForm_Vendas &t = abrirComFinalizacao();
    const qint64 cdorc = gravarOrcamentoDigitado(t);
    ASSERT_GT(cdorc, 0);
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_ITORC WHERE CDORC = ? AND CDITEM = 14"_s, {cdorc}), 1);
    db().command(u"UPDATE T_ITORC SET CDITEM = 12 WHERE CDORC = ? AND CDITEM = 14"_s, {cdorc});
    const qint64 primeira = contar(u"SELECT MIN(SEQ) FROM T_ITORC WHERE CDORC = ?"_s, {cdorc});
    const qint64 segunda = contar(u"SELECT MAX(SEQ) FROM T_ITORC WHERE CDORC = ?"_s, {cdorc});
    ASSERT_NE(primeira, segunda);

    t.prop->setFocus();
    digitar(QString::number(cdorc));
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    concluirSemImprimir(t);
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(valor(u"SELECT QTDEATE FROM T_ITORC WHERE SEQ = ?"_s, {primeira}), reais("3"));
    EXPECT_EQ(valor(u"SELECT QTDEATE FROM T_ITORC WHERE SEQ = ?"_s, {segunda}), reais("2"));
}

// A quote none of whose lines has stock left brings no row in: the order
// typed afterwards is not made from it, so neither the quote nor its lines
// are marked with it.
TEST_P(OrderConclusionScreenTest, AQuoteThatBroughtNoRowInIsNotMarkedByTheNextOrder)
{
    sales::TForm_Vendas &t = abrirComFinalizacao();
    const qint64 cdorc = gravarOrcamentoDigitado(t);
    ASSERT_GT(cdorc, 0);

    db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM IN (12, 14)"_s);
    caixas.answer(u"OK"_s);
    caixas.answer(u"OK"_s);
    t.prop->setFocus();
    digitar(QString::number(cdorc));
    ASSERT_TRUE(t.Pedido().vazio()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(caixas.pendingAnswers(), 0) << "each line told without stock";

    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    digitarPedido();
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    concluirSemImprimir(t);
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ORC WHERE CDORC = ? AND NRVEN IS NOT NULL"_s, {cdorc}), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITORC WHERE CDORC = ? AND COALESCE(QTDEATE, 0) <> 0"_s, {cdorc}), 0);
}

// The next order starts with the consumer's credit panel: after a quote
// recorded for a customer with titles and a returned cheque, and after
// "Limpar a tela", none of that customer's figures, colours or free credit
// (which the recording checks a sale on credit against) stays on the screen.
TEST_P(OrderConclusionScreenTest, TheNextOrderStartsWithTheConsumersCreditPanel)
{
    db().command(u"UPDATE T_CLI SET LMTCREDCLI = 0 WHERE CDCLI = 50"_s);
    db().command(u"UPDATE T_CLI SET LMTCREDCLI = 150 WHERE CDCLI = 1"_s);
    const QString titulo = u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, PCTIT, VENTIT, STATIT, DTREG) "
                           "VALUES (?, 1, 50, 1, ?, 0, ?, 'A', ?)"_s;
    const QDateTime agora(QDate(2024, 3, 25), QTime(10, 0));
    const auto quando = [](const QDateTime &d) { return d.toString(u"yyyy-MM-dd HH:mm:ss"_s); };
    db().command(titulo, {1, u"80"_s, quando(agora.addDays(20)), quando(agora.addDays(-10))});
    db().command(titulo, {2, u"25"_s, quando(agora.addDays(-3)), quando(agora.addDays(-40))});
    db().command(u"INSERT INTO T_CHEQUES (CDCLI, EMPCLI, VALOR, PGCONTA, STATUS, VENCTO) VALUES (50, 1, 30, 0, 'D', ?)"_s,
                 {quando(agora.addDays(-5))});
    struct Caso
    {
        const char *caso;
        bool orcamento; // the quote recorded, else "Limpar a tela"
    };
    for (const Caso c : {Caso{"a quote recorded", true}, Caso{"Limpar a tela", false}}) {
        SCOPED_TRACE(c.caso);
        sales::TForm_Vendas &t = abrirComFinalizacao();
        caixas.setDefaultAnswer(u"OK"_s);
        t.DBEdit180->setFocus();
        digitar(u"50"_s);
        ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
        // The customer's panel: 80,00 to fall due, 25,00 overdue in red, the
        // returned cheque in red; 135,00 used of no limit.
        ASSERT_EQ(t.limite->text(), u"0,00"_s);
        ASSERT_EQ(t.usado->text(), u"135,00"_s);
        ASSERT_EQ(t.disponivel->text(), u"-135,00"_s);
        ASSERT_EQ(t.Situacao().saldoComprar, Currency::fromInt(-135));
        ASSERT_EQ(t.findChild<QPushButton *>(u"vencidas"_s)->text(), u"25,00"_s);
        ASSERT_EQ(t.findChild<QLabel *>(u"StaticText1"_s)->text(), u"1 Cheque(s)"_s);
        t.DBEdit1->setFocus();
        if (c.orcamento) {
            digitarPedido();
            confirmarNoDialogo(true);
            t.bt_Concluir->click();
            ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_ORC WHERE CDCLI = 50"_s), 1);
        } else {
            t.SpeedButton2->click();
        }
        EXPECT_EQ(t.nomecli->text(), u"CONSUMIDOR"_s);
        EXPECT_EQ(t.limite->text(), u"150,00"_s);
        EXPECT_EQ(t.usado->text(), u"0,00"_s);
        EXPECT_EQ(t.disponivel->text(), u"150,00"_s);
        EXPECT_EQ(t.Situacao().saldoComprar, Currency::fromInt(150)) << "the free credit the recording checks";
        for (const char *nome : {"Vencer", "vencidas", "cheques", "Pedencias", "Credito"}) {
            const auto *b = t.findChild<QPushButton *>(QString::fromLatin1(nome));
            ASSERT_NE(b, nullptr) << nome;
            EXPECT_EQ(b->text(), u"0,00"_s) << nome;
            EXPECT_TRUE(b->styleSheet().isEmpty()) << nome << " keeps the colour " << b->styleSheet().toStdString();
        }
        EXPECT_EQ(t.findChild<QLabel *>(u"StaticText1"_s)->text(), u"0 Cheque(s)"_s);
        db().command(u"DELETE FROM T_ITORC"_s);
        db().command(u"DELETE FROM T_ORC"_s);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// F5 in the proposal number lists the issued proposals; the one handed over
// comes into the field and Enter loads it: with "Exportar todos os itens"
// every line at its full quantity, else only what is still to be ordered.
// A proposal left with Esc changes nothing.
TEST_P(OrderConclusionScreenTest, F5PicksAnIssuedProposalThatEnterLoadsWithTheLinesChosen)
{
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    confirmarNoDialogo(true);
    t.bt_Concluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_ORC"_s), 1);
    const qint64 cdorc = contar(u"SELECT CDORC FROM T_ORC"_s);
    db().command(u"UPDATE T_ITORC SET QTDEATE = 1 WHERE CDORC = ? AND CDITEM = 12"_s, {cdorc});
    // The picker is the screen of "Propostas Emitidas": without its right F5
    // says so and builds no picker, the order screen left as it was.
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    t.prop->clear();
    caixas.answer(u"OK"_s);
    t.prop->setFocus();
    QTest::keyClick(t.prop, Qt::Key_F5);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_EQ(caixas.texts().last(), u"Usuário sem permissão para abrir \"Propostas Emitidas\"."_s);
    EXPECT_TRUE(t.prop->text().isEmpty());
    EXPECT_EQ(modais.unexpectedCount(), 0) << "no picker without its right";
    // Its right opens it, and the right to see every quote lists them with
    // no salesperson.
    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false,
        {u"PedidodeVendasAlterarPreos1"_s, u"PropostasEmitidas1"_s, u"PropostasEmitidasVisualizartodas1"_s});
    const struct
    {
        bool todos;
        const char *arroz;
    } casos[] = {{false, "2"}, {true, "3"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.todos);
        t.SpeedButton2Click();
        t.prop->clear();
        bool escolheu = false;
        modais.expect([&](QWidget *w) {
            auto *p = qobject_cast<sales::TF_ConsProposta *>(w);
            ASSERT_NE(p, nullptr) << "the issued proposals";
            EXPECT_EQ(p->cbst->currentText(), QString()) << "the order screen's picker presets no status";
            QTest::mouseClick(p->BitBtn4, Qt::LeftButton);
            ASSERT_EQ(p->DBGrid1->rowCount(), 1) << "the quote just recorded, not an order yet";
            p->CheckBox3->setChecked(c.todos);
            p->DBGrid1->setFocus();
            QTest::keyClick(p->DBGrid1, Qt::Key_Return);
            escolheu = !p->isVisible();
            if (p->isVisible())
                p->reject();
        });
        t.prop->setFocus();
        QTest::keyClick(t.prop, Qt::Key_F5);
        ASSERT_TRUE(escolheu);
        EXPECT_EQ(t.prop->text(), QString::number(cdorc));
        EXPECT_TRUE(t.Pedido().vazio()) << "nothing is loaded before Enter";
        digitar(QString());
        ASSERT_EQ(t.Pedido().quantidade(), 2);
        EXPECT_EQ(t.Pedido().item(0).cditem_iv, 12);
        EXPECT_EQ(t.Pedido().item(0).qtdeSol_iv, *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(c.arroz)));
        EXPECT_EQ(t.DBEdit3->text(), u"PROP%1"_s.arg(cdorc));
    }

    // Once ordered with a line left to serve the quote is still offered
    // here, to order the rest.
    db().command(u"UPDATE T_ORC SET NRVEN = 900 WHERE CDORC = ?"_s, {cdorc});
    t.SpeedButton2Click();
    t.prop->clear();
    modais.expect([](QWidget *w) {
        auto *p = qobject_cast<sales::TF_ConsProposta *>(w);
        ASSERT_NE(p, nullptr);
        QTest::mouseClick(p->BitBtn4, Qt::LeftButton);
        EXPECT_EQ(p->DBGrid1->rowCount(), 1) << "a quote ordered with a line left";
        p->DBGrid1->setFocus();
        QTest::keyClick(p->DBGrid1, Qt::Key_Escape);
        if (p->isVisible())
            p->reject();
    });
    QTest::mouseClick(t.zas, Qt::LeftButton);
    EXPECT_TRUE(t.prop->text().isEmpty());
    EXPECT_TRUE(t.Pedido().vazio());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The referrer chosen in the confirmation is the order's.
TEST_P(OrderConclusionScreenTest, TheReferrerChosenInTheConfirmationIsTheOrders)
{
    db().command(u"INSERT INTO T_CADINDIC (CDINDIC, CDEMP, DEINDIC) VALUES (7, 1, 'ARQUITETA ANA')"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    confirmarNoDialogo(false, [](sales::TF_SepaMnt &d) {
        ASSERT_EQ(d.CBIndic->count(), 2);
        EXPECT_EQ(d.CBIndic->itemText(1), u"007 - ARQUITETA ANA"_s);
        d.CBIndic->setCurrentIndex(1);
    });
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT INDICPOR FROM T_VENDAS"_s), 7);
}

// A company that takes vehicles reads the purchase-order field as a plate:
// a registered vehicle comes into the reference dialog with its figures,
// the order records a row of its own (the earlier order keeps its
// reference), and a quote keeps the reference list, which comes back with
// it and whose rows "Ref" takes out.
TEST_P(OrderConclusionScreenTest, APlateInThePurchaseOrderFieldIsTheOrdersVehicleAndAQuoteKeepsItsReferences)
{
    contexto.empresa.SetTIPOEMP(u"05 TRANSPORTES"_s);
    db().command(u"INSERT INTO T_VEICULOS (PLACA, MODELO, MARCAVEIC, ANOFAB, NUMDOC, EMPDOC, TD, CDEMP, CDCLI, EMPCLI) "
                 "VALUES ('ABC-1D23', 'STRADA', 'FIAT', '2019', 77, 1, 'V', 1, 50, 1)"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    QStringList vistos;
    const auto referencia = [&](const QString &placa, const QString &modelo) {
        t.DBEdit180->setFocus();
        digitar(u"50"_s);
        ASSERT_EQ(t.nomecli->text(), u"MERCADO BOM"_s);
        modais.expect([&vistos, modelo](QWidget *w) {
            auto *d = qobject_cast<sales::Tf_CadOCVeic *>(w);
            ASSERT_NE(d, nullptr) << "the reference dialog";
            vistos << d->edPlaca->text() + u" "_s + d->edModelo->text() + u" "_s + d->edMarca->text();
            if (!modelo.isEmpty())
                QTest::keyClicks(d->edModelo, modelo);
            d->Button1->click();
        });
        t.DBEdit3->setFocus();
        digitar(placa);
        t.DBEdit1->setFocus();
        digitarPedido();
    };
    const auto linhasDaReferencia = [&]() {
        QStringList linhas;
        modais.expect([&linhas](QWidget *w) {
            auto *d = qobject_cast<sales::TF_VeiculosOS *>(w);
            ASSERT_NE(d, nullptr) << "the references dialog";
            for (int r = 0; r < d->DBGrid1->rowCount(); ++r)
                linhas << d->DBGrid1->item(r, 0)->text() + u" "_s + d->DBGrid1->item(r, 1)->text();
            d->SpeedButton1->click(); // "Excluir Referência" of the current row
            d->reject();
        });
        t.SpeedButton9->click();
        return linhas;
    };

    referencia(u"ABC1D23"_s, QString());
    EXPECT_EQ(vistos, QStringList{u"ABC1D23 STRADA FIAT"_s}) << "the registered vehicle, dashes aside";
    confirmarNoDialogo();
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    const qint64 nrven = contar(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    QSqlQuery q = db().exec(u"SELECT PLACA, MODELO, MARCAVEIC, TD, CDCLI FROM T_VEICULOS WHERE NUMDOC = ? AND EMPDOC = 1"_s,
                            {nrven});
    ASSERT_TRUE(q.next()) << "the order's own reference";
    EXPECT_EQ(q.value(0).toString().trimmed(), u"ABC1D23"_s);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"STRADA"_s);
    EXPECT_EQ(q.value(2).toString().trimmed(), u"FIAT"_s);
    EXPECT_EQ(q.value(3).toString().trimmed(), u"V"_s);
    EXPECT_EQ(q.value(4).toInt(), 50);
    EXPECT_FALSE(q.next());
    q.finish();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VEICULOS WHERE NUMDOC = 77 AND MODELO = 'STRADA'"_s), 1)
        << "the earlier order keeps its reference";
    EXPECT_TRUE(t.Pedido().referencias().isEmpty()) << "the next order starts without references";

    // An unregistered plate typed whole, its model given, kept by a quote.
    referencia(u"XYZ-9999"_s, u"CARRETA"_s);
    EXPECT_EQ(vistos.last(), u"XYZ-9999  "_s);
    confirmarNoDialogo(true);
    t.bt_Concluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_ORC"_s), 1);
    const qint64 cdorc = contar(u"SELECT CDORC FROM T_ORC"_s);
    EXPECT_EQ(db().scalar(u"SELECT MODELO FROM T_VEICULOS WHERE NUMDOC = ? AND TD = 'O' AND PLACA = 'XYZ-9999'"_s, {cdorc})
                  .toString()
                  .trimmed(),
              u"CARRETA"_s);
    t.prop->setFocus();
    digitar(QString::number(cdorc));
    // The first order took most of the rice: the quote line without stock stays out.
    ASSERT_FALSE(t.Pedido().vazio());
    EXPECT_EQ(linhasDaReferencia(), QStringList{u"XYZ-9999 CARRETA"_s}) << "the quote's references come back";
    EXPECT_TRUE(t.Pedido().referencias().isEmpty()) << "taken out of the list";
}

// Raw materials formulated from another company (store 2) are recorded and
// written off in the row's own stock company (1): two units take 2 × 2 of
// ARROZ and 2 × 0,5 of FEIJAO from company 1's stock, none from store 2's.
TEST_P(OrderConclusionScreenTest, TheRawMaterialsOfARowAreRecordedAndWrittenOffInTheRowsCompany)
{
    cadastrarCesta();
    sales::TForm_Vendas &t = abrirComFinalizacao();
    clicarNoCodigo();
    aceitarFormula();
    digitar(u"15"_s);
    ASSERT_EQ(t.Pedido().materiasPrimas().size(), 2);
    for (sales::pedidos::MateriaPrimaDaLinha &m : t.Pedido().materiasPrimas())
        m.cdemp = 2;
    digitar(u"2"_s);
    digitar(u"23,5"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    ASSERT_EQ(t.Pedido().item(0).cdemp_iv, 1);
    const Currency arroz2 = valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 12 AND CDEMP = 2"_s);
    const Currency feijao2 = valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 14 AND CDEMP = 2"_s);
    confirmarNoDialogo();
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    const qint64 nrven = contar(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ITSVEN WHERE NRVEN_IV = ? AND MP = 'S' AND CDEMP_IV = 1"_s, {nrven}), 2);
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 14 AND CDEMP = 1"_s), reais("9"));
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 12 AND CDEMP = 1"_s), reais("1"));
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 12 AND CDEMP = 2"_s), arroz2);
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 14 AND CDEMP = 2"_s), feijao2);
}

// Where raw materials are asked of the stores, a raw material taken into the
// formula gives way to one row per store asked, with its quantity and the
// register's minimum price as it is.
TEST_P(OrderConclusionScreenTest, ARawMaterialAskedOfTheStoresBecomesAFormulaRowPerStore)
{
    cadastrarCesta();
    db().command(u"UPDATE T_EMP SET CD = 'S' WHERE CDEMP = 2"_s);
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, MATPRIMA) VALUES (16, 1, 'SAL', 2, 0, 0, 1, 'N', 'S', 3, "
                 "'000', 'UN', 1, 2, 'S')"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 5 WHERE CDITEM = 16 AND CDEMP = 1"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 4 WHERE CDITEM = 16 AND CDEMP = 2"_s);
    contexto.sessao.ReqVEndaSN = true;
    contexto.empresa.SetVERCD(u"S"_s);
    abrirComFinalizacao();
    clicarNoCodigo();
    QList<sales::pedidos::LinhaDaFormula> formula;
    QString caixasDaRequisicao;
    const auto pedirAsLojas = [&]() {
        auto *r = dynamic_cast<stock::TF_ReqVendas *>(QApplication::activeModalWidget());
        ASSERT_NE(r, nullptr) << "the stores asked for the salt";
        caixasDaRequisicao = r->Label2->text();
        if (r->Lojas().size() == 2) {
            r->DigitarQuantidade(0, u"2"_s);
            r->DigitarQuantidade(1, u"3"_s);
            QTest::mouseClick(r->btOk, Qt::LeftButton);
        }
        if (r->isVisible())
            r->accept();
    };
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::TF_CompItem *>(w);
        ASSERT_NE(d, nullptr) << "the formulation dialog";
        d->DBEdit1->setFocus();
        d->DBEdit1->setText(u"16"_s);
        // The stores' dialog opens inside this one: answered from its own loop.
        QTimer::singleShot(0, d, pedirAsLojas);
        QTest::keyClick(d->DBEdit1, Qt::Key_Return);
        formula = d->formula();
        d->BitBtn1->click();
    });
    modais.expect([](QWidget *w) {
        auto *r = dynamic_cast<stock::TF_ReqVendas *>(w);
        ASSERT_NE(r, nullptr) << "then the stores asked for the basket itself";
        r->Sair();
    });
    digitar(u"15"_s);
    EXPECT_EQ(caixasDaRequisicao, u"R$ 2,00"_s);
    ASSERT_EQ(formula.size(), 4) << "the standard formula and a row per store: " << caixas.texts().join(u" | "_s).toStdString();
    struct Linha
    {
        int cdemp;
        const char *qtde;
    };
    for (int k = 0; k < 2; ++k) {
        const sales::pedidos::LinhaDaFormula &l = formula.at(2 + k);
        const Linha esperada = k == 0 ? Linha{1, "2"} : Linha{2, "3"};
        EXPECT_EQ(l.cditem, 16);
        EXPECT_EQ(l.cdemp, esperada.cdemp);
        EXPECT_EQ(l.qtde, *sales::pedidos::LerNumeroDigitado(QString::fromLatin1(esperada.qtde)));
        EXPECT_TRUE(l.precmin.isZero()) << "no 0,01 floor on a store's row";
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A formulated item asking for a complement: where the setting lets the
// complement name it, the dialog shows the complement and the row takes it
// as its description; otherwise the complement follows the description.
TEST_P(OrderConclusionScreenTest, WhereTheSettingSaysSoTheComplementNamesAFormulatedItem)
{
    cadastrarCesta();
    db().command(u"UPDATE T_ITENS SET PEDCOMPLSN = 'S' WHERE CDITEM = 15"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    struct Caso
    {
        const char *ajuste, *rotulo, *descricao;
    };
    const Caso casos[] = {{"S", "CESTA DE NATAL", "CESTA DE NATAL"}, {"N", "CESTA", "CESTA CESTA DE NATAL"}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ajuste);
        contexto.config.SetALTDESCITCOMP(QString::fromLatin1(c.ajuste));
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr) << "the complement";
            d->setTextValue(u"CESTA DE NATAL"_s);
            d->accept();
        });
        QString rotulo;
        modais.expect([&rotulo](QWidget *w) {
            auto *d = qobject_cast<sales::TF_CompItem *>(w);
            ASSERT_NE(d, nullptr) << "the formulation dialog";
            rotulo = d->lbdeitem->text();
            d->BitBtn1->click();
        });
        t.DBEdit1->setFocus();
        digitar(u"15"_s);
        digitar(u"1"_s);
        digitar(u"23,5"_s);
        EXPECT_EQ(rotulo, QString::fromLatin1(c.rotulo));
        ASSERT_FALSE(t.Pedido().vazio());
        EXPECT_EQ(t.Pedido().itens().last().deitem_iv, QString::fromLatin1(c.descricao));
    }
    EXPECT_EQ(t.Pedido().quantidade(), 2);
}

// The formulation dialog's price labels follow the grid's current row: the
// formula's minimum, price and quantity, and a result's price, free balance
// and cost.
TEST_P(OrderConclusionScreenTest, TheFormulationDialogsPriceLabelsFollowTheCurrentRow)
{
    cadastrarCesta();
    db().command(u"UPDATE T_ITENS SET MATPRIMA = 'S' WHERE CDITEM IN (12, 14)"_s);
    abrirComFinalizacao();
    clicarNoCodigo();
    QStringList vistos;
    modais.expect([&vistos](QWidget *w) {
        auto *d = qobject_cast<sales::TF_CompItem *>(w);
        ASSERT_NE(d, nullptr) << "the formulation dialog";
        const auto rotulos = [d]() {
            return QStringList{d->lbMinimo->text(), d->lbPreco->text(), d->lbSaldo->text(), d->lbCusto->text()}.join(u" "_s);
        };
        QApplication::setActiveWindow(d); // focus moves inside the active window only
        d->lbCusto->setText(u"-"_s);
        d->DBGrid1->setCurrentCell(1, 0);
        vistos << rotulos();
        d->DBGrid1->setCurrentCell(0, 0);
        vistos << rotulos();
        d->DBEdit2->setFocus();
        QTest::keyClicks(d->DBEdit2, u"ARR"_s);
        QTest::keyClick(d->DBEdit2, Qt::Key_Return);
        EXPECT_TRUE(d->EmPesquisa());
        vistos << rotulos();
        EXPECT_TRUE(d->DBEdit2->text().isEmpty()) << "entering the grid clears the description";
        d->DBEdit1->setFocus(Qt::TabFocusReason);
        EXPECT_FALSE(d->EmPesquisa()) << "leaving the grid ends the search mode";
        d->BitBtn1->click();
    });
    digitar(u"15"_s);
    EXPECT_EQ(vistos, QStringList({u"6,00 7,00 0,5 -"_s, u"8,00 10,00 2 -"_s, u"8,00 10,00 3 6,00"_s}))
        << "FEIJAO and ARROZ of the formula, then ARROZ found: 5 less 2 reserved, its cost";
}

// A formula row's quantity and price are typed in the grid itself and
// posted under the posting rules: a price below the minimum is raised to
// it, a quantity of 0 takes the row out, a text that is no number is refused.
TEST_P(OrderConclusionScreenTest, AFormulaRowIsTypedInTheGridUnderThePostingRules)
{
    cadastrarCesta();
    abrirComFinalizacao();
    clicarNoCodigo();
    QStringList totais;
    int linhas = -1;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::TF_CompItem *>(w);
        ASSERT_NE(d, nullptr) << "the formulation dialog";
        QApplication::setActiveWindow(d);
        const auto digitarNaCelula = [d](int linha, int coluna, const QString &texto) {
            d->DBGrid1->setFocus();
            d->DBGrid1->setCurrentCell(linha, coluna);
            QTest::keyClicks(d->DBGrid1, texto);
            QLineEdit *editor = nullptr;
            for (QLineEdit *e : d->DBGrid1->viewport()->findChildren<QLineEdit *>())
                if (e->isVisible())
                    editor = e; // the one open now, not one the grid closed before
            EXPECT_NE(editor, nullptr) << "the cell is being typed";
            if (editor)
                QTest::keyClick(editor, Qt::Key_Return);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        digitarNaCelula(1, 4, u"3"_s); // FEIJAO: 3 × 7,00
        totais << d->DBText2->text();
        digitarNaCelula(0, 5, u"5"_s); // ARROZ below its minimum 8,00
        totais << d->DBText2->text() + u" "_s + d->DBGrid1->item(0, 5)->text();
        digitarNaCelula(0, 4, u"x"_s);
        totais << d->DBText2->text();
        digitarNaCelula(1, 4, u"0"_s);
        totais << d->DBText2->text();
        linhas = d->DBGrid1->rowCount();
        d->BitBtn1->click();
    });
    digitar(u"15"_s);
    EXPECT_EQ(totais, QStringList({u"41,00"_s, u"37,00 8,00"_s, u"37,00"_s, u"16,00"_s}))
        << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(linhas, 1);
    EXPECT_TRUE(caixas.texts().contains(u"\rInforme somente números ou a vírgula!"_s));
}

TEST_P(OrderConclusionScreenTest, TheFormulationDialogTakesRawMaterialsByTheirRulesAndF6ReplacesTheRowsOwn)
{
    cadastrarCesta();
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, ATIVOSN, "
                 "CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, MATPRIMA) VALUES (16, 1, 'SAL', 2, 0, 1.5, 1, 'N', 'S', 3, "
                 "'000', 'UN', 1, 2, 'S'), (17, 1, 'ACUCAR', 3, 0, 2, 1, 'S', 'S', 3, '000', 'UN', 1, 2, 'N')"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 5 WHERE CDITEM = 16 AND CDEMP = 1"_s);
    db().command(u"UPDATE T_ITENS SET MATPRIMA = 'S' WHERE CDITEM IN (12, 14)"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    clicarNoCodigo();
    QStringList avisos;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::TF_CompItem *>(w);
        ASSERT_NE(d, nullptr) << "the formulation dialog";
        ASSERT_EQ(d->DBGrid1->rowCount(), 2) << "the standard formula";
        EXPECT_EQ(d->DBText2->text(), u"23,50"_s);
        const auto codigo = [&](const QString &c) {
            d->DBEdit1->setFocus();
            d->DBEdit1->setText(c);
            QTest::keyClick(d->DBEdit1, Qt::Key_Return);
        };
        codigo(u"17"_s); // no raw material
        codigo(u"12"_s); // already in the formula
        codigo(u"16"_s);
        ASSERT_EQ(d->focusWidget(), d->DBEdit4) << "the quantity of the salt: " << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(d->DBEdit2->text(), u"SAL "_s);
        d->DBEdit4->setText(u"8"_s);
        QTest::keyClick(d->DBEdit4, Qt::Key_Return);
        ASSERT_EQ(d->focusWidget(), d->DBEdit5) << "the price is typed with the right to change prices";
        d->DBEdit5->setText(u"1"_s);
        QTest::keyClick(d->DBEdit5, Qt::Key_Return);
        ASSERT_EQ(d->DBGrid1->rowCount(), 3);
        EXPECT_EQ(d->DBGrid1->item(2, 4)->text(), u"5"_s) << "cut to the balance";
        EXPECT_EQ(d->DBGrid1->item(2, 5)->text(), u"1,50"_s) << "raised to the minimum price";
        EXPECT_EQ(d->DBText2->text(), u"31,00"_s);
        avisos = caixas.texts();
        d->BitBtn1->click();
    });
    digitar(u"15"_s);
    EXPECT_EQ(avisos, QStringList({u"Produto não encontrado! Pode estar inativo ou indisponível para venda.\rVerifique o Cadastro!"_s,
                                   u"Este item ja encontra-se na lista."_s,
                                   u"1-Este item não pode ser vendido abaixo do saldo de estoque!\rQuantidade Disponível: 5"_s}));
    ASSERT_EQ(t.Pedido().materiasPrimas().size(), 3);
    digitar(u"1"_s);
    EXPECT_EQ(t.DBEdit191->text(), u"31,00"_s) << "the price follows the formula";
    digitar(u"31"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);

    // F6 reopens the row's own formula; without the salt it replaces the row's raw materials.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_CompItem *>(w);
        ASSERT_NE(d, nullptr);
        ASSERT_EQ(d->DBGrid1->rowCount(), 3);
        d->DBGrid1->setFocus();
        d->DBGrid1->setCurrentCell(2, 0);
        QTest::keyClick(d->DBGrid1, Qt::Key_Delete);
        EXPECT_EQ(d->DBGrid1->rowCount(), 2);
        QTest::keyClick(d->DBGrid1, Qt::Key_F4);
        EXPECT_EQ(d->focusWidget(), d->BitBtn1);
        d->BitBtn1->click();
    });
    t.dbgven->setFocus();
    t.dbgven->selectRow(0);
    QTest::keyClick(t.dbgven, Qt::Key_F6);
    EXPECT_EQ(t.Pedido().materiasPrimas().size(), 2) << "replaced, not added to";
    EXPECT_EQ(t.Pedido().materiasPrimasDoItem(t.Pedido().item(0).item).size(), 2);
    EXPECT_EQ(t.Pedido().item(0).precpra_iv, *sales::pedidos::LerNumeroDigitado(u"23,5"_s));
    EXPECT_EQ(t.DBText2->text(), u"23,50"_s);

    // The formulation log: the screen's opening, then the dialog's show and close, for both openings.
    QFile log(VendrixHome::file(u"Log/FormulacaoItem_20240325.log"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString m = u"25/03/2024 10:00:00|origem=%1|etapa=%2|tela=%3|cditem=15|deitem=CESTA|ItProdSN=S|FixaForm=|"
                      "RecPrcForm=S|componentes=%4"_s;
    EXPECT_EQ(QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts),
              QStringList({m.arg(u"_MultiVendas"_s, u"AbrirCompItem"_s, u"_MultiVendas"_s, u"2"_s),
                           m.arg(u"_CompItem"_s, u"FormShow"_s, u"_MultiVendas"_s, u"2"_s),
                           m.arg(u"_CompItem"_s, u"FormClose"_s, u"_MultiVendas"_s, u"3"_s),
                           m.arg(u"_MultiVendas"_s, u"ReabrirCompItemF6"_s, u"_MultiVendas"_s, u"3"_s),
                           m.arg(u"_CompItem"_s, u"FormShow"_s, u"_MultiVendas:F6"_s, u"3"_s),
                           m.arg(u"_CompItem"_s, u"FormClose"_s, u"_MultiVendas:F6"_s, u"2"_s)}));
}

// The order screen's line of the formulation log is written for every
// produced item entered, under the description its dialog shows: declined,
// without the right to see the formula, with a fixed formula (never asked),
// and with the complement that names the item; only an opened dialog adds
// its own lines.
TEST_P(OrderConclusionScreenTest, EveryProducedItemEnteredIsLoggedUnderItsLabel)
{
    cadastrarCesta();
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, PRECOATAC, PRECOMIN, CUSTO, NEGATIVO, "
                 "ATIVOSN, CDGRUIT, CODCST, UNDVEN, QTEMBITEM, PERCOM, ITPRODSN, RECPRCFORM, FIXAFORM, PEDCOMPLSN) "
                 "VALUES (18, 1, 'CESTA FIXA', 20, 0, 15, 6, 'S', 'S', 3, '000', 'UN', 1, 2, 'S', 'N', 'S', 'N'), "
                 "(19, 1, 'CESTA GRANDE', 20, 0, 15, 6, 'S', 'S', 3, '000', 'UN', 1, 2, 'S', 'S', 'N', 'S')"_s);
    db().command(u"INSERT INTO T_FORMULAS (CDITEM, EMPITEM, UNDVEN, MATPRIMA, QTDEMP, UNDMP, EMPITEMMP, DEITEM_IV, "
                 "CDEMP) VALUES (18, 1, 'UN', 12, 1, 'UN', 1, 'CESTA FIXA', 1), "
                 "(19, 1, 'UN', 14, 3, 'UN', 1, 'CESTA GRANDE', 1)"_s);
    contexto.config.SetPermiteDuplicarItem(u"S"_s);
    contexto.config.SetALTDESCITCOMP(u"S"_s);
    const shell::DireitosDoUsuario comDireito(
        u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"PedidodeVendaVisualizaFormuladoItem1"_s});
    const shell::DireitosDoUsuario semDireito(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    sales::TForm_Vendas &t = abrirComFinalizacao();
    const QString arquivo = VendrixHome::file(u"Log/FormulacaoItem_20240325.log"_s);
    const QString m = u"25/03/2024 10:00:00|origem=%1|etapa=%2|tela=_MultiVendas|cditem=%3|deitem=%4|ItProdSN=S|"
                      "FixaForm=%5|RecPrcForm=%6|componentes=%7"_s;
    struct Caso
    {
        const char *nome, *codigo, *resposta;
        bool direito, dialogo;
        QStringList linhas;
    };
    const Caso casos[] = {
        {"declined", "15", "Não", true, false,
         {m.arg(u"_MultiVendas"_s, u"AbrirCompItem"_s, u"15"_s, u"CESTA"_s, QString(), u"S"_s, u"2"_s)}},
        {"without the right", "15", "Sim", false, false,
         {m.arg(u"_MultiVendas"_s, u"AbrirCompItem"_s, u"15"_s, u"CESTA"_s, QString(), u"S"_s, u"2"_s)}},
        {"fixed", "18", nullptr, true, false,
         {m.arg(u"_MultiVendas"_s, u"AbrirCompItem"_s, u"18"_s, u"CESTA FIXA"_s, u"S"_s, u"N"_s, u"1"_s)}},
        {"named by its complement", "19", "Sim", true, true,
         {m.arg(u"_MultiVendas"_s, u"AbrirCompItem"_s, u"19"_s, u"CESTA DE NATAL"_s, u"N"_s, u"S"_s, u"1"_s),
          m.arg(u"_CompItem"_s, u"FormShow"_s, u"19"_s, u"CESTA DE NATAL"_s, u"N"_s, u"S"_s, u"1"_s),
          m.arg(u"_CompItem"_s, u"FormClose"_s, u"19"_s, u"CESTA DE NATAL"_s, u"N"_s, u"S"_s, u"1"_s)}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QFile::remove(arquivo);
        contexto.direitos = c.direito ? comDireito : semDireito;
        caixas.clear();
        caixas.stopAnswering(u"Deseja Formular o Produto?"_s);
        if (c.resposta)
            caixas.answer(QString::fromUtf8(c.resposta));
        if (QByteArray(c.codigo) == "19")
            modais.expect([](QWidget *w) {
                auto *d = qobject_cast<QInputDialog *>(w);
                ASSERT_NE(d, nullptr) << "the complement";
                d->setTextValue(u"CESTA DE NATAL"_s);
                d->accept();
            });
        bool aberto = false;
        if (c.dialogo)
            modais.expect([&aberto](QWidget *w) {
                auto *d = qobject_cast<sales::TF_CompItem *>(w);
                ASSERT_NE(d, nullptr) << "the formulation dialog";
                aberto = true;
                d->BitBtn1->click();
            });
        t.DBEdit1->setFocus();
        digitar(QString::fromLatin1(c.codigo));
        digitar(u"1"_s);
        digitar(u"23,5"_s);
        EXPECT_EQ(aberto, c.dialogo);
        EXPECT_EQ(caixas.pendingAnswers(), 0) << "asked only where the formula is not fixed";
        QFile log(arquivo);
        EXPECT_TRUE(log.open(QIODevice::ReadOnly)) << "no line written";
        EXPECT_EQ(QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts).join(u'\n').toStdString(),
                  c.linhas.join(u'\n').toStdString());
    }
    EXPECT_EQ(t.Pedido().quantidade(), 4);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The wholesale price of a CESTA (minimum 15,00) formulated in the dialog,
// in a company that sells at wholesale: the sum of quantity × each raw
// material's wholesale price as the dialog shows it, 2 × 9,00 of ARROZ and
// 0,5 × 6,00 of FEIJAO (whose 0 is its minimum there), 21,00 as it adds up;
// only the standard formula keeps its sum under the row's minimum.
TEST_P(OrderConclusionScreenTest, AFormulationsWholesaleSumIsTheRowsAsItAddsUp)
{
    cadastrarCesta();
    contexto.empresa.SetATACADISTA(u"S"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    clicarNoCodigo();
    aceitarFormula();
    digitar(u"15"_s);
    ASSERT_EQ(t.Pedido().materiasPrimas().size(), 2);
    digitar(u"1"_s);
    digitar(u"23,5"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
    const sales::pedidos::ItemDoPedido &c = t.Pedido().item(0);
    EXPECT_EQ(c.Precomin, *sales::pedidos::LerNumeroDigitado(u"15"_s));
    EXPECT_EQ(c.precpra_iv, *sales::pedidos::LerNumeroDigitado(u"23,5"_s));
    EXPECT_EQ(c.precmin_iv, *sales::pedidos::LerNumeroDigitado(u"19"_s));
    EXPECT_EQ(c.precoatac, *sales::pedidos::LerNumeroDigitado(u"21"_s));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Stock sold elsewhere between the typing and "Finalizar": ARROZ typed 3
// with 10 free, then left with 1 in company 1 and 3 in company 2, less the 2
// company 1 reserved: 2 free. The stock check cuts the row to 2 and says
// so; the totals follow (43,40 less 9,80), the confirmation's own check
// passes and the order is recorded with the quantity cut.
TEST_P(OrderConclusionScreenTest, ARowAskingMoreThanIsFreeAtTheEndIsCutToldAndRecordedCut)
{
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 1 WHERE CDITEM = 12 AND CDEMP = 1"_s);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 3 WHERE CDITEM = 12 AND CDEMP = 2"_s);
    caixas.answer(u"OK"_s); // the row cut
    confirmarNoDialogo();
    caixas.answer(u"Não"_s); // "Deseja imprimir o pedido?"
    t.bt_Concluir->click();
    EXPECT_TRUE(caixas.texts().contains(u"3-Não Existe Saldo Disponível Para Este Item!\rCod.: 12 Desc.: ARROZ\r\r"
                                        "Qtde Solicitada: 3\r\rQtde Disponível: 2"_s))
        << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    const qint64 nrven = contar(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    EXPECT_EQ(valor(u"SELECT TOTPRO_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), reais("33,60"));
    EXPECT_EQ(valor(u"SELECT TOTVEN_V FROM T_VENDAS WHERE NRVEN_V = ?"_s, {nrven}), reais("33,60"));
    EXPECT_EQ(valor(u"SELECT QTDESOL_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 12"_s, {nrven}), reais("2"));
    EXPECT_EQ(valor(u"SELECT QTDESOL_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 14"_s, {nrven}), reais("2"));
}

TEST_P(OrderConclusionScreenTest, F9EntersTheSuggestedItemsWithTheirQuantitiesEachOnce)
{
    sales::TForm_Vendas &t = abrirComFinalizacao();
    {
        QFile f(registers::ListasDeIndicacao::ArquivoDeSugestoes(1));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("00000012 001 0003,0000 000007 001\r\n00000014 001 0002,0000\r\n00000012 001 0005,0000 000007 001\r\n");
    }
    // The lists are the screen of "Lista de Indicação": its right opens them.
    contexto.direitos =
        shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s, u"ListadeIndicao1"_s});
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<registers::TF_LisPres *>(w);
        ASSERT_NE(d, nullptr) << "the indication lists";
        EXPECT_EQ(d->Tag, 2);
        d->reject();
    });
    t.dbgven->setFocus();
    QTest::keyClick(t.dbgven, Qt::Key_F9);
    ASSERT_EQ(t.Pedido().quantidade(), 2) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(t.Pedido().item(0).cditem_iv, 12);
    EXPECT_EQ(t.Pedido().item(0).qtdeSol_iv, *sales::pedidos::LerNumeroDigitado(u"3"_s));
    EXPECT_EQ(t.Pedido().item(0).nrlista, 7);
    EXPECT_EQ(t.Pedido().item(1).cditem_iv, 14);
    EXPECT_EQ(t.Pedido().item(1).qtdeSol_iv, *sales::pedidos::LerNumeroDigitado(u"2"_s));
    EXPECT_EQ(t.Pedido().item(1).nrlista, 0);
    EXPECT_TRUE(QFile::exists(arquivos.caminhoDosItens())) << "the rows are kept on disk like typed ones";
}

TEST_P(OrderConclusionScreenTest, TheCallerFoundByPhoneTravelsWithTheOrderAndTheFeeAndChangeAreTaken)
{
    contexto.empresa.SetCONSULTARFONE(u"S"_s);
    contexto.empresa.SetPEDIRTXDEENTREGA(u"S"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    // The caller is served as the default consumer: typed, not registered.
    modais.expect([this](QWidget *w) {
        auto *d = qobject_cast<registers::Tf_consFone *>(w);
        ASSERT_NE(d, nullptr) << "the phone lookup";
        d->edtNome->setText(u"CARLOS CHAMADOR"_s);
        d->edtEnd->setText(u"RUA DO CHAMADOR"_s);
        d->edtNum->setText(u"77"_s);
        d->cbBairro->setEditText(u"BATEL"_s);
        d->edtObs->setText(u"PORTAO AZUL"_s);
        d->btnSalvarClick();
        EXPECT_EQ(d->result(), int(QDialog::Accepted)) << caixas.texts().join(u" | "_s).toStdString();
    });
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_taxadeentrega *>(w);
        ASSERT_NE(d, nullptr) << "the delivery fee";
        d->edtTaxaDeEntrega->setText(u"5,00"_s);
        d->btnConfirmar->click();
    });
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TFRMTrocoComanda *>(w);
        ASSERT_NE(d, nullptr) << "the change";
        EXPECT_EQ(d->lbtotal->text(), u"48,40"_s) << "the fee is paid with the order";
        d->EdtTrocoPara->setText(u"50,00"_s);
        d->EdtTrocoParaExit();
        d->btnConfirmar->click();
    });
    confirmarNoDialogo(false, [](sales::TF_SepaMnt &d) {
        EXPECT_EQ(d.DbSep->currentText(), u"DELIVERY"_s);
        EXPECT_EQ(d.ed_end->text(), u"RUA DO CHAMADOR, 77"_s);
        EXPECT_EQ(d.ed_bairro->text(), u"BATEL"_s);
        EXPECT_EQ(d.ed_ref->text(), u"PORTAO AZUL"_s);
        EXPECT_EQ(d.EdtNome->text(), u"CARLOS CHAMADOR"_s);
    });
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    const qint64 nrven = contar(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    EXPECT_EQ(t.pedido, nrven) << "the screen keeps the order it recorded";
    EXPECT_EQ(db().scalar(u"SELECT TPENT FROM T_VENDAS"_s).toString(), u"D"_s);
    EXPECT_EQ(valor(u"SELECT VLR_ACRESC FROM T_VENDAS"_s), reais("5"));
    EXPECT_EQ(valor(u"SELECT TOTVEN_V FROM T_VENDAS"_s), reais("43,40")) << "the fee is kept beside the total";
    EXPECT_EQ(valor(u"SELECT VLRPGDINH FROM T_VENDAS"_s), reais("50"));
    EXPECT_EQ(valor(u"SELECT VLRTROCO FROM T_VENDAS"_s), reais("1,60"));
    EXPECT_EQ(db().scalar(u"SELECT NOMEIDCX FROM T_VENDAS"_s).toString().trimmed(), u"CARLOS CHAMADOR"_s);
    EXPECT_EQ(db().scalar(u"SELECT NOME FROM T_ENDENT WHERE NRVEN = ?"_s, {nrven}).toString().trimmed(),
              u"CARLOS CHAMADOR"_s);
    EXPECT_EQ(db().scalar(u"SELECT ENDE FROM T_ENDENT WHERE NRVEN = ?"_s, {nrven}).toString().trimmed(),
              u"RUA DO CHAMADOR, 77"_s);
    EXPECT_EQ(db().scalar(u"SELECT PREF FROM T_ENDENT WHERE NRVEN = ?"_s, {nrven}).toString().trimmed(), u"PORTAO AZUL"_s);
    // The shared consumer row is never the caller's scratch pad.
    EXPECT_EQ(db().scalar(u"SELECT DECLI FROM T_CLI WHERE CDCLI = 1"_s).toString(), u"CONSUMIDOR"_s);
    EXPECT_EQ(db().scalar(u"SELECT COALESCE(ENDENT, '') || COALESCE(OBSCLI3, '') FROM T_CLI WHERE CDCLI = 1"_s).toString(),
              QString());
}

TEST_P(OrderConclusionScreenTest, ARegisteredCustomerFoundByPhoneBecomesTheOrdersAndTheSocialNameGoesToTheCash)
{
    contexto.empresa.SetCONSULTARFONE(u"S"_s);
    contexto.config.SetCadRedSociais(u"S"_s);
    db().command(u"UPDATE T_CLI SET FONECLI = '11112222' WHERE CDCLI = 51"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    // Found by the phone, the customer is taken as he is (Esc keeps his register).
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<registers::Tf_consFone *>(w);
        ASSERT_NE(d, nullptr);
        d->edtFone->setText(u"33334444"_s);
        d->PesquisarPorTelefone();
        EXPECT_EQ(d->cliente().CDCLI, 50);
        QTest::keyClick(d, Qt::Key_Escape);
    });
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<registers::TF_CadRedesSoc *>(w);
        ASSERT_NE(d, nullptr) << "the social networks";
        d->edNome->setText(u"APELIDO NO CAIXA"_s);
        d->SalvarClick();
    });
    caixas.answer(u"OK"_s); // "Dados salvos com sucesso!"
    confirmarNoDialogo(false, [](sales::TF_SepaMnt &d) { EXPECT_EQ(d.EdtNome->text(), u"APELIDO NO CAIXA"_s); });
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();
    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT CDCLI_V FROM T_VENDAS"_s), 50);
    EXPECT_EQ(db().scalar(u"SELECT NOMEIDCX FROM T_VENDAS"_s).toString().trimmed(), u"APELIDO NO CAIXA"_s);
}

// The data module's quote printouts, by quote number.
struct Propostas final : IImpressaoDoDM
{
    void ImprimirTexto(const QStringList &, const QString &) override {}
    void ImprimirRecibo(bool, bool, bool, bool, const TT_RECIBO &, quint16, quint16, quint16, const QStringList &) override {}
    void ImprimirOrcamento(const TT_ORC &o) override { impressos << o.CDORC(); }
    QList<qint64> impressos;
};

// A quote's ending: the free-form proposal as the report of the data
// module, the e-mail of its PDF, and the text printout instead.
TEST_P(OrderConclusionScreenTest, AQuoteIsPrintedAsAProposalMailedOrPrintedOnTheTextPrinter)
{
    auto propostas = std::make_shared<Propostas>();
    contexto.dm.DefinirImpressao(propostas);
    QList<MensagemDeEmail> enviados;
    contexto.dm.DefinirCorreio([&](const TEmail &, const QString &, const MensagemDeEmail &m) { enviados << m; });
    db().command(u"UPDATE T_CLI SET EMAILCLI = 'compras@mercado.example' WHERE CDCLI = 50"_s);
    contexto.empresa.SetEMAILEMP(u"loja@vendrix.example"_s);
    contexto.sessao.fantasia = u"LOJA BOA"_s;

    const auto orcamento = [&](const std::function<void(sales::TF_SepaMnt &)> &fim) {
        sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom();
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ASSERT_NE(d, nullptr);
            fim(*d);
        });
        t.bt_Concluir->click();
        return contar(u"SELECT MAX(CDORC) FROM T_ORC"_s);
    };

    // A quote needs the seller's code, not his password.
    const auto vendedor = [](sales::TF_SepaMnt &d) {
        d.DBEdit1->clear();
        QTest::keyClicks(d.DBEdit1, u"3"_s);
    };
    const qint64 primeiro = orcamento([&](sales::TF_SepaMnt &d) {
        vendedor(d);
        QTest::keyClick(&d, Qt::Key_F5);
    });
    EXPECT_EQ(propostas->impressos, QList<qint64>{primeiro}) << "the proposal of the quote just recorded";
    EXPECT_TRUE(enviados.isEmpty());

    const qint64 segundo = orcamento([this](sales::TF_SepaMnt &d) {
        EXPECT_EQ(d.destino->currentText(), u"compras@mercado.example"_s);
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(d, nullptr) << "the address asked";
            EXPECT_EQ(d->windowTitle(), u"Enviar Email"_s);
            EXPECT_EQ(d->textValue(), u"compras@mercado.example"_s) << "the customer's address offered";
            d->accept();
        });
        d.BtnEmail->click();
    });
    ASSERT_EQ(enviados.size(), 1);
    const MensagemDeEmail &m = enviados.first();
    EXPECT_EQ(m.destinatario, u"compras@mercado.example"_s);
    EXPECT_EQ(m.assunto, u"Proposta Nr.: %1"_s.arg(segundo));
    EXPECT_EQ(m.nomeDoRemetente, u"LOJA BOA - Proposta: %1"_s.arg(segundo));
    EXPECT_EQ(m.anexos, QStringList{VendrixHome::file(u"Relatorio.pdf"_s)});
    EXPECT_TRUE(m.copias.contains(u"loja@vendrix.example"_s));
    EXPECT_TRUE(m.html.contains(u"MERCADO BOM."_s));
    EXPECT_TRUE(m.html.contains(u"de sua Proposta Nº.:%1"_s.arg(segundo)));
    EXPECT_TRUE(caixas.texts().contains(u"Email enviado com sucesso!"_s));

    // The text printer in the 80-column mode, instead of the proposal.
    {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        cfl.write("MODO TEXTO 80 cols\r\n");
    }
    const qsizetype antes = propostas->impressos.size();
    const qint64 terceiro = orcamento([&](sales::TF_SepaMnt &d) {
        vendedor(d);
        d.matricial->setChecked(true);
        d.BtnOrcamento->click();
    });
    EXPECT_EQ(propostas->impressos.size(), antes) << "no proposal when the text printer prints the quote";
    ASSERT_FALSE(dialogos.impressoes.isEmpty());
    EXPECT_TRUE(dialogos.impressoes.last().join(u'\n').contains(QString::number(terceiro)))
        << dialogos.impressoes.last().join(u'\n').toStdString();
}

// The proposal's e-mail as the mail server on 127.0.0.1 receives it: the
// address asked (its blanks trimmed), the account's sender under the shop's
// name and the proposal, the subject, the company's mailbox in copy, the
// PDF, and the body whole, the customer's name as registered and the
// maker's site as a link. An empty answer, one without "@" or a cancelled
// box sends nothing and says nothing; a refused recipient is told.
TEST_P(OrderConclusionScreenTest, TheProposalMailReachesTheServerWhole)
{
    SmtpStandIn smtp;
    ASSERT_TRUE(smtp.erro().isEmpty()) << smtp.erro().toStdString();
    smtp.gravarConta();
    MandarCorreioPara(contexto.dm, smtp);
    struct SemImpressao final : IImpressaoDoDM
    {
        void ImprimirTexto(const QStringList &, const QString &) override {}
        void ImprimirRecibo(bool, bool, bool, bool, const TT_RECIBO &, quint16, quint16, quint16, const QStringList &) override {}
        void ImprimirOrcamento(const TT_ORC &) override {}
    };
    contexto.dm.DefinirImpressao(std::make_shared<SemImpressao>());
    shell::ConfiguracaoFiscal::Gravar(u"KorvisnfC/Email"_s, u"SiteDoFabricante"_s, u"vendrix.example"_s);
    db().command(u"UPDATE T_CLI SET DECLI = 'MERCADO BOM & FILHOS', EMAILCLI = 'compras@mercado.example' "
                 "WHERE CDCLI = 50"_s);
    contexto.empresa.SetEMAILEMP(u"gerencia@lojaboa.example"_s);
    contexto.sessao.fantasia = u"LOJA BOA"_s;
    {
        QFile pdf(VendrixHome::file(u"Relatorio.pdf"_s));
        ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4 proposta\n");
    }
    const auto orcamento = [&](const QString &resposta, bool aceita) {
        sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom();
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ASSERT_NE(d, nullptr);
            d->DBEdit1->clear();
            QTest::keyClicks(d->DBEdit1, u"3"_s);
            modais.expect([&](QWidget *w) {
                auto *e = qobject_cast<QInputDialog *>(w);
                ASSERT_NE(e, nullptr) << "the address asked";
                EXPECT_EQ(e->labelText(), u"Email de destino"_s);
                e->setTextValue(resposta);
                aceita ? e->accept() : e->reject();
            });
            d->BtnEmail->click();
        });
        caixas.clear();
        t.bt_Concluir->click();
        return contar(u"SELECT MAX(CDORC) FROM T_ORC"_s);
    };

    struct Recusa
    {
        const char *resposta;
        bool aceita;
    };
    for (const Recusa &r : {Recusa{"", true}, Recusa{"compras.mercado.example", true},
                            Recusa{"compras@mercado.example", false}}) {
        SCOPED_TRACE(r.resposta);
        orcamento(QString::fromLatin1(r.resposta), r.aceita);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    }
    EXPECT_TRUE(smtp.mensagens().isEmpty());

    orcamento(u"recusado@mercado.example"_s, true);
    ASSERT_EQ(caixas.shown().size(), 1);
    EXPECT_TRUE(caixas.last().text.startsWith(u"Erro ao enviar e-mail.\r"_s)) << caixas.last().text.toStdString();
    EXPECT_GT(caixas.last().text.size(), QStringLiteral("Erro ao enviar e-mail.\r").size()) << "with the error";
    EXPECT_EQ(caixas.last().caption, u"Aviso"_s);

    const qint64 cdorc = orcamento(u"  compras@mercado.example "_s, true);
    EXPECT_EQ(caixas.texts(), QStringList{u"Email enviado com sucesso!"_s});
    EXPECT_EQ(caixas.last().caption, u"Confirmação"_s);
    const QList<QJsonObject> m = smtp.mensagens();
    ASSERT_EQ(m.size(), 1);
    const QJsonArray para = m[0][u"to"_s].toArray();
    ASSERT_EQ(para.size(), 2);
    EXPECT_EQ(para[0].toString(), u"<compras@mercado.example>"_s);
    EXPECT_EQ(para[1].toString(), u"<gerencia@lojaboa.example>"_s);
    const QJsonObject lido = m[0][u"parsed"_s].toObject();
    const QString n = QString::number(cdorc);
    EXPECT_EQ(lido[u"subject"_s].toString(), u"Proposta Nr.: "_s + n);
    EXPECT_EQ(lido[u"cc"_s].toString(), u"gerencia@lojaboa.example"_s);
    EXPECT_TRUE(m[0][u"data"_s].toString().contains(u"From: \"LOJA BOA - Proposta: %1\" <loja@vendrix.example>"_s.arg(n)))
        << m[0][u"data"_s].toString().left(600).toStdString();
    EXPECT_EQ(lido[u"html"_s].toString(),
              u"Olá,<br> MERCADO BOM &amp; FILHOS.<br><br>Seguem, em anexo, os arquivos<br>de sua Proposta Nº.:"_s + n +
                  u". <br>Agradecemos por sua preferência, obrigado! <br> <br>Esta proposta foi emitida pelo sistema "
                  u"Vendrix.<br>Faça como nós da LOJA BOA, use o Vendrix.<br>Acesse agora: <a "
                  u"href=\"http://vendrix.example\">vendrix.example</a><br>Peça o Vendrix para a sua empresa "
                  u"também.<br><br>"_s);
    const QJsonArray anexos = lido[u"attachments"_s].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_EQ(anexos[0][u"filename"_s].toString(), u"Relatorio.pdf"_s);
    EXPECT_EQ(QByteArray::fromBase64(anexos[0][u"data"_s].toString().toLatin1()), QByteArray("%PDF-1.4 proposta\n"));
}

// The company chosen under "Logo da Empresa" reaches the data module's
// quote printout with the quote just recorded.
TEST_P(OrderConclusionScreenTest, TheQuotesPrintoutGetsTheLogoCompanyChosenInTheDialog)
{
    struct Propostas final : IImpressaoDoDM
    {
        void ImprimirTexto(const QStringList &, const QString &) override {}
        void ImprimirRecibo(bool, bool, bool, bool, const TT_RECIBO &, quint16, quint16, quint16, const QStringList &) override {}
        void ImprimirOrcamento(const TT_ORC &o) override { impressos << std::pair{o.CDORC(), 0}; }
        void ImprimirOrcamentoComLogo(const TT_ORC &o, int empresaDoLogo) override
        {
            impressos << std::pair{o.CDORC(), empresaDoLogo};
        }
        QList<std::pair<qint64, int>> impressos;
    };
    auto propostas = std::make_shared<Propostas>();
    contexto.dm.DefinirImpressao(propostas);
    sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom();
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
        ASSERT_NE(d, nullptr);
        d->DBEdit1->clear();
        QTest::keyClicks(d->DBEdit1, u"3"_s);
        ASSERT_FALSE(d->matricial->isChecked());
        ASSERT_EQ(d->CBEMP->count(), 3);
        d->CBEMP->setCurrentIndex(2);
        d->BtnOrcamento->click();
    });
    t.bt_Concluir->click();
    const qint64 cdorc = contar(u"SELECT MAX(CDORC) FROM T_ORC"_s);
    EXPECT_EQ(propostas->impressos, (QList<std::pair<qint64, int>>{{cdorc, 3}}));
}

// The end of a quote by the company's kind and the text-printer box: a
// company without representatives gets the data module's free-form proposal
// or, with the box, the text printer; a company with representatives gets
// the quote page the screen fills, whatever the box says, and never the
// data module's reprint layout.
TEST_P(OrderConclusionScreenTest, AQuotesPrintoutFollowsTheCompanysKindAndTheTextPrinterBox)
{
    struct Layout final : devices::IRelatorioDeOrcamento
    {
        Layout(QStringList &saidas, QString nome) : m_saidas(saidas), m_nome(std::move(nome)) {}
        void ImprimirOrcamento(const TT_ORC &o) override { m_saidas << m_nome + u' ' + QString::number(o.CDORC()); }
        QStringList &m_saidas;
        QString m_nome;
    };
    QStringList saidas;
    auto impressao = std::make_shared<devices::TImpressaoDoDM>(
        [this] { return std::make_shared<const TT_EMP>(contexto.empresa); });
    impressao->PropostaLivre = std::make_shared<Layout>(saidas, u"proposta"_s);
    impressao->RelatorioOrcamento = std::make_shared<Layout>(saidas, u"representante"_s);
    contexto.dm.DefinirImpressao(impressao);
    {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        cfl.write("MODO TEXTO 80 cols\r\n");
    }
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);

    const struct
    {
        bool representante, matricial;
        const char *saida; // "texto": the 80-column quote in the print dialog
    } casos[] = {
        {false, false, "proposta"},
        {false, true, "texto"},
        {true, false, "pagina"},
        {true, true, "pagina"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.representante ? "representative" : "own sales") + (c.matricial ? ", text box" : ""));
        contexto.sessao.RepreSN = c.representante;
        contexto.empresa.SetREPRESN(c.representante ? u"S"_s : u"N"_s);
        saidas.clear();
        const qsizetype textos = dialogos.impressoes.size();
        const qsizetype abertos = caixas.opened().size();
        sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom();
        modais.expect([&c](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ASSERT_NE(d, nullptr) << "the confirmation dialog";
            d->DBEdit1->clear();
            QTest::keyClicks(d->DBEdit1, u"3"_s);
            d->matricial->setChecked(c.matricial);
            d->BtnOrcamento->click();
        });
        const qint64 antes = contar(u"SELECT COALESCE(MAX(CDORC), 0) FROM T_ORC"_s);
        t.bt_Concluir->click();
        const qint64 cdorc = contar(u"SELECT COALESCE(MAX(CDORC), 0) FROM T_ORC"_s);
        ASSERT_GT(cdorc, antes) << "the quote recorded; " << caixas.texts().join(u" | "_s).toStdString();
        if (QLatin1String(c.saida) == u"texto") {
            EXPECT_TRUE(saidas.isEmpty()) << saidas.join(u'|').toStdString();
            ASSERT_EQ(dialogos.impressoes.size(), textos + 1);
            EXPECT_TRUE(dialogos.impressoes.last().join(u'\n').contains(QString::number(cdorc)));
        } else if (QLatin1String(c.saida) == u"pagina") {
            EXPECT_TRUE(saidas.isEmpty()) << saidas.join(u'|').toStdString();
            EXPECT_EQ(dialogos.impressoes.size(), textos) << "no text printout";
            ASSERT_EQ(caixas.opened().size(), abertos + 1) << caixas.texts().join(u" | "_s).toStdString();
            EXPECT_EQ(caixas.opened().last(), VendrixHome::file(u"Relatorio.pdf"_s));
            const QString pagina = programOutput(u"pdftotext"_s, {u"-layout"_s, caixas.opened().last(), u"-"_s});
            EXPECT_TRUE(pagina.contains(u"Orçamento Nº"_s)) << pagina.toStdString();
            EXPECT_TRUE(pagina.contains(u"%1"_s.arg(cdorc, 6, 10, QChar(u'0')))) << pagina.toStdString();
        } else {
            EXPECT_EQ(saidas, QStringList{QString::fromLatin1(c.saida) + u' ' + QString::number(cdorc)});
            EXPECT_EQ(dialogos.impressoes.size(), textos) << "no text printout";
        }
    }
}

// A quote confirmed for the text printer reaches the print dialog in the
// layout of the terminal's text mode, under its number, and no proposal
// is printed beside it.
TEST_P(OrderConclusionScreenTest, AQuoteForTheTextPrinterTakesTheLayoutOfTheTextMode)
{
    auto propostas = std::make_shared<Propostas>();
    contexto.dm.DefinirImpressao(propostas);
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    for (const char *modo : {"MODO TEXTO 40 cols", "MODO TEXTO 80 cols"}) {
        SCOPED_TRACE(modo);
        {
            QFile cfl(VendrixHome::file(u"cfl.sys"_s));
            ASSERT_TRUE(cfl.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cfl.write(QByteArray(modo) + "\r\n");
        }
        dialogos.impressoes.clear();
        dialogos.titulos.clear();
        sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom();
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ASSERT_NE(d, nullptr) << "the confirmation dialog";
            d->DBEdit1->clear();
            QTest::keyClicks(d->DBEdit1, u"3"_s);
            d->matricial->setChecked(true);
            d->BtnOrcamento->click();
        });
        t.bt_Concluir->click();
        const qint64 cdorc = contar(u"SELECT COALESCE(MAX(CDORC), 0) FROM T_ORC"_s);
        ASSERT_GT(cdorc, 0);
        ASSERT_EQ(dialogos.impressoes.size(), 1) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(dialogos.titulos.last(), u"Orçamento Nº %1"_s.arg(cdorc));
        const QStringList &l = dialogos.impressoes.last();
        const QString numero = u"ORCAMENTO: %1"_s.arg(cdorc, 6, 10, QChar(u'0'));
        if (QByteArray(modo).contains("40")) {
            EXPECT_EQ(l.value(0), u"</zera>"_s);
            EXPECT_TRUE(l.join(u'\n').contains(u"<c><n>"_s + numero)) << l.join(u'\n').toStdString();
        } else {
            EXPECT_EQ(l.value(0), QString(QChar(27)) + u'E');
            EXPECT_TRUE(l.contains(QString(QChar(14)) + numero)) << l.join(u'\n').toStdString();
        }
        EXPECT_TRUE(propostas->impressos.isEmpty());
        tela.reset();
    }
}

// A representative company's quote recorded on the screen, its page read
// back whole: the letterhead of the company (trade name, not the company
// name; the area code before phone and fax; the web address before the
// e-mail), the total quantity and the weight with two decimals, and the tax
// notes by the screen's percentage edits: IPI and PIS at 0,01 % come to a
// value of 0,00 and show, ICMS at 2 % shows, COFINS left at "0,00" does not.
TEST_P(OrderConclusionScreenTest, ARepresentativesQuotePagePrintsWhatTheScreenRecorded)
{
    // The data module's reprint of a recorded quote is at hand, as in the
    // program: the screen must not print that one instead of its own.
    auto impressao = std::make_shared<devices::TImpressaoDoDM>(
        [this] { return std::make_shared<const TT_EMP>(contexto.empresa); });
    impressao->RelatorioOrcamento = std::make_shared<sales::TF_RelOrcamento>(contexto);
    contexto.dm.DefinirImpressao(impressao);
    db().command(u"UPDATE T_EMP SET DEEMP = 'LOJA BOA MATERIAIS LTDA', FANTEMP = 'LOJA BOA', "
                 "ENDEMP = 'RUA XV DE NOVEMBRO', NUMEMP = '1200', BAIEMP = 'CENTRO', CIDEMP = 'CURITIBA', "
                 "ESTEMP = 'PR', CEPEMP = '80020100', DDDEMP = '41', FONEMP = '33221100', FAXEMP = '33221199', "
                 "WWWEMP = 'www.lojaboa.example', EMAILEMP = 'vendas@lojaboa.example' WHERE CDEMP = 1"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CNPJ_CPFFOR) VALUES (8, 1, 'CEREALISTA SUL SA', "
                 "'11222333000181')"_s);
    db().command(u"UPDATE T_ITENS SET CDFOR = 8, EMPFOR = 1 WHERE CDITEM = 12"_s);
    sales::TForm_Vendas &t = abrirComDeducoesDeRepresentante();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(t.Panel16->EdtVlICMS->text(), u"0,48"_s);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
        ASSERT_NE(d, nullptr) << "the confirmation dialog";
        d->DBEdit1->clear();
        QTest::keyClicks(d->DBEdit1, u"3"_s);
        QTest::keyClick(d, Qt::Key_F5);
    });
    const qsizetype abertos = caixas.opened().size();
    t.bt_Concluir->click();
    const qint64 cdorc = contar(u"SELECT COALESCE(MAX(CDORC), 0) FROM T_ORC"_s);
    ASSERT_GT(cdorc, 0) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(caixas.opened().size(), abertos + 1) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(caixas.opened().last(), VendrixHome::file(u"Relatorio.pdf"_s));
    const QString pagina = programOutput(u"pdftotext"_s, {u"-layout"_s, caixas.opened().last(), u"-"_s});
    const auto linha = [&pagina](const QString &padrao) {
        return QRegularExpression(u"(^|\n)[^\n]*"_s + padrao + u"[^\n]*(\n|$)"_s).match(pagina).hasMatch();
    };
    const QString ddmmyyyy = contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    const struct
    {
        const char *rotulo;
        QString padrao;
    } presentes[] = {
        {"QRLabel117", QRegularExpression::escape(u"LOJA BOA | RUA XV DE NOVEMBRO, 1200 | CENTRO CURITIBA PR | "
                                                  "CEP 80020100 | Fone: (41) 33221100 | Fax (41)33221199"_s)},
        {"QRLabel118", QRegularExpression::escape(u"www.lojaboa.example | vendas@lojaboa.example"_s)},
        {"QRLabel204 and the number", u"Orçamento Nº +%1"_s.arg(cdorc, 6, 10, QChar(u'0'))},
        {"QRLabel126", u"Peso Total do Pedido: +12,50 "_s},
        {"QRLabel127", u"Qtde de Caixa ou Itens: +3 "_s},
        {"QRLabel128", u"Quantidade de Pallet: +0 "_s},
        {"QRLTotItens", u"[^u] Itens: +3,00"_s},
        {"cnpjfor", u"CNPJ: +11\\.222\\.333/0001-81"_s},
        {"supplier", u"Fornecedor: +8 - CEREALISTA SUL SA"_s},
        {"QRLabel306/113", u"Desc\\. IPI: +ARTIGO 71 RIPI/2002 DECR\\. 4544/2002"_s},
        {"QRLabel307/114", u"Desc\\. ICMS: +ARTIGO 04 ANEXO 1 DO RICMS/00 DECR\\. 45490/00"_s},
        {"QRLabel308/115", u"Desc\\. PIS: +PORTARIA 162 DE 06/06/05; REF\\. LEI 10996 DE 15/12/04\\."_s},
        {"QRLBDsc and QRDescImp", u"Descontos Impostos: +2,02 % +0,48"_s},
        {"QRLabel82", u"Cliente / Comprador +LOJA BOA"_s},
        {"QrLbObs", u" Obs\\.:"_s},
        {"date", u"DATA +"_s + ddmmyyyy},
        {"lines", u"ARROZ"_s},
        {"lines", u"FEIJAO"_s},
    };
    for (const auto &p : presentes)
        EXPECT_TRUE(linha(p.padrao)) << p.rotulo << ": " << p.padrao.toStdString() << "\n" << pagina.toStdString();
    for (const QString &ausente : {u"Desc COFINS:"_s, u"LOJA BOA MATERIAIS LTDA"_s, u"12,5 "_s})
        EXPECT_FALSE(pagina.contains(ausente)) << ausente.toStdString() << "\n" << pagina.toStdString();
    // What the page shows is what the quote keeps: the header and its lines
    // as the screen had them, the tax discounts of the header on each line,
    // each line's price less its list price.
    QSqlQuery h = db().exec(u"SELECT CDCLI, EMPCLI, NOMCLI, CDVEN, NOMECX, TPENTORC, CODTAB, CODCONSIG, FRETETRANSP, "
                            "VENCPORENT, PESOBR, PDESCIPI, DESCIPI, PDESCICMS, DESCICMS, PDESCPIS, PDESCCOFINS, TOTAL, "
                            "DESCONTO FROM T_ORC WHERE CDORC = ?"_s,
                            {cdorc});
    ASSERT_TRUE(h.next());
    QStringList cabecalho;
    for (int i = 0; i < 19; ++i)
        cabecalho << (i >= 10 ? Currency::fromVariant(h.value(i)).toString(2, false) : h.value(i).toString().trimmed());
    EXPECT_EQ(cabecalho.join(u'|'), u"50|1|MERCADO BOM|3|MERCADO BOM|I|1|0|CIF|N|12,50|0,01|0,00|2,00|0,48|0,01|0,00|"
                                    "23,32|0,00"_s);
    QSqlQuery l = db().exec(u"SELECT CDITEM, QTDE, PESOBR, PRECO, PRECOPIG, DESCICMS, MP FROM T_ITORC WHERE CDORC = ? "
                            "ORDER BY SEQ"_s,
                            {cdorc});
    QStringList linhas;
    while (l.next())
        linhas << u"%1 %2 %3 %4 %5 %6 %7"_s.arg(l.value(0).toString(),
                                                 Currency::fromVariant(l.value(1)).toString(2, false),
                                                 Currency::fromVariant(l.value(2)).toString(2, false),
                                                 Currency::fromVariant(l.value(3)).toString(2, false),
                                                 Currency::fromVariant(l.value(4)).toString(2, false),
                                                 Currency::fromVariant(l.value(5)).toString(2, false),
                                                 l.value(6).toString());
    EXPECT_EQ(linhas, (QStringList{u"12 1,00 4,50 9,80 -0,20 0,48 N"_s, u"14 2,00 4,00 7,00 0,00 0,48 N"_s}));
    EXPECT_EQ(t.Panel16->EdtVlCOFINS->text(), u"0,00"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Orçamento na Matricial" comes ticked; on a terminal whose print mode is
// none of the two text modes there is no text printer, so the quote
// recorded is told and the proposal's PDF offered in the program's own box,
// answered by its keys: Enter ("Sim") opens the proposal, Esc prints
// nothing. In a text mode the text printer gets the quote and no box asks.
TEST_P(OrderConclusionScreenTest, AQuoteForATextPrinterTheTerminalHasNotIsToldAndOffersTheProposal)
{
    QStringList propostas;
    paraAMatricialComPropostasEm(propostas);

    const struct
    {
        const char *regra;
        const char *cfl; // nullptr: no cfl.sys
        Qt::Key tecla;   // Qt::Key_unknown: no box at all
        bool proposta, texto;
        const char *modo;
        Qt::Key depois = Qt::Key_unknown; // a second key, on the control the first one left focused
    } casos[] = {
        {"no print mode set: Enter opens the proposal", nullptr, Qt::Key_Return, true, false, "nenhum"},
        {"graphic mode: Enter opens the proposal", "MODO GRÁFICO\r\n", Qt::Key_Return, true, false, "MODO GRÁFICO"},
        {"two-column graphic mode: Esc prints nothing", "MODO GRÁFICO 2 COLUNAS\r\n", Qt::Key_Escape, false, false,
         "MODO GRÁFICO 2 COLUNAS"},
        {"graphic mode: Tab to \"Não\" and Enter prints nothing", "MODO GRÁFICO\r\n", Qt::Key_Tab, false, false,
         "MODO GRÁFICO", Qt::Key_Return},
        {"graphic mode: Tab to \"Não\" and Space prints nothing", "MODO GRÁFICO\r\n", Qt::Key_Tab, false, false,
         "MODO GRÁFICO", Qt::Key_Space},
        {"80-column text mode: the text printer, no box", "MODO TEXTO 80 cols\r\n", Qt::Key_unknown, false, true, ""},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        QFile::remove(VendrixHome::file(u"cfl.sys"_s));
        if (c.cfl) {
            QFile cfl(VendrixHome::file(u"cfl.sys"_s));
            ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
            cfl.write(QStringEncoder(QStringEncoder::Latin1)(QString::fromUtf8(c.cfl)));
        }
        propostas.clear();
        const qsizetype textos = dialogos.impressoes.size();
        sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom();
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ASSERT_NE(d, nullptr) << "the confirmation dialog";
            EXPECT_TRUE(d->matricial->isChecked()) << "ticked as the dialog opens";
            d->DBEdit1->clear();
            QTest::keyClicks(d->DBEdit1, u"3"_s);
            QTest::keyClick(d, Qt::Key_F5);
        });
        QString pergunta;
        if (c.tecla != Qt::Key_unknown)
            modais.expect([&pergunta, &c](QWidget *caixa) {
                auto *texto = caixa->findChild<QLabel *>(u"Label3"_s);
                ASSERT_NE(texto, nullptr) << "the program's message box";
                pergunta = texto->text();
                caixa->activateWindow();
                for (Qt::Key k : {c.tecla, c.depois})
                    if (k != Qt::Key_unknown && caixa->isVisible())
                        QTest::keyClick(caixa->focusWidget() ? caixa->focusWidget() : caixa, k);
            });
        WidgetDialogService programa;
        DialogService *sink = DialogService::setCurrent(&programa);
        const qint64 antes = contar(u"SELECT COALESCE(MAX(CDORC), 0) FROM T_ORC"_s);
        t.bt_Concluir->click();
        DialogService::setCurrent(sink);
        const qint64 cdorc = contar(u"SELECT COALESCE(MAX(CDORC), 0) FROM T_ORC"_s);
        ASSERT_GT(cdorc, antes) << "the quote recorded";
        EXPECT_EQ(modais.unexpectedCount(), 0);
        if (c.tecla != Qt::Key_unknown)
            EXPECT_EQ(pergunta, u"O orçamento Nº %1 foi gravado, mas não foi impresso: este terminal não tem "
                                "impressora matricial (modo de impressão: %2).\n\nDeseja abrir a proposta em PDF "
                                "para imprimir ou guardar?"_s.arg(cdorc).arg(QString::fromUtf8(c.modo)));
        EXPECT_EQ(propostas, c.proposta ? QStringList{QString::number(cdorc)} : QStringList{});
        EXPECT_EQ(dialogos.impressoes.size(), textos + (c.texto ? 1 : 0));
        if (c.texto)
            EXPECT_TRUE(dialogos.impressoes.last().join(u'\n').contains(QString::number(cdorc)));
    }
}

// "Email" on a quote whose text-printer box is ticked (a text mode or none):
// the proposal of that quote is written before the address is asked, so the
// mail never carries the last document printed on the terminal, and no box
// asks about the text printer.
TEST_P(OrderConclusionScreenTest, AQuoteMailedFromTheTextPrinterBoxSendsItsOwnProposal)
{
    QStringList propostas;
    paraAMatricialComPropostasEm(propostas);
    for (const char *cfl : {"MODO TEXTO 80 cols\r\n", "MODO GRÁFICO\r\n"}) {
        SCOPED_TRACE(cfl);
        {
            QFile f(VendrixHome::file(u"cfl.sys"_s));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(QStringEncoder(QStringEncoder::Latin1)(QString::fromUtf8(cfl)));
        }
        propostas.clear();
        const qint64 proximo = contar(u"SELECT COALESCE(MAX(CDORC), 0) FROM T_ORC"_s) + 1;
        sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom();
        QStringList antesDoEndereco;
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ASSERT_NE(d, nullptr) << "the confirmation dialog";
            ASSERT_TRUE(d->matricial->isChecked());
            d->DBEdit1->clear();
            QTest::keyClicks(d->DBEdit1, u"3"_s);
            modais.expect([&](QWidget *e) {
                auto *endereco = qobject_cast<QInputDialog *>(e);
                ASSERT_NE(endereco, nullptr) << "the address asked";
                antesDoEndereco = propostas;
                endereco->reject();
            });
            d->BtnEmail->click();
        });
        caixas.clear();
        t.bt_Concluir->click();
        ASSERT_EQ(contar(u"SELECT COALESCE(MAX(CDORC), 0) FROM T_ORC"_s), proximo);
        EXPECT_EQ(antesDoEndereco, QStringList{QString::number(proximo)});
        EXPECT_EQ(propostas, QStringList{QString::number(proximo)});
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
}

// An order taken from a follow-up of the agenda resolves it with the
// order's number and the screen opened for it closes; the works site and
// carrier typed on the representative's page reach the header (freight
// and consignee only in representative mode, which this shop is not).
TEST_P(OrderConclusionScreenTest, AnOrderFromTheAgendaResolvesTheFollowUpAndTakesTheWorksSiteAndCarrier)
{
    const int ligacao = db().scalar(u"INSERT INTO T_LIGCLI (CDCLI, EMPCLI, CDEMP, ST, ASSUNTO) VALUES (50, 1, 1, 'A', "
                                    "'RETORNAR') RETURNING AUTOCOD"_s)
                            .toInt();
    sales::TForm_Vendas &t = abrir([ligacao](sales::TForm_Vendas &v) { v.PedidoDaAgenda(ligacao, 1, 50, 1); });
    t.DefinirFinalizacao(std::make_shared<sales::FinalizacaoNaTela>());
    ASSERT_EQ(t.DBEdit180->text().toInt(), 50) << "the follow-up's customer";
    digitarPedido();
    confirmarNoDialogo(false, [](sales::TF_SepaMnt &d) {
        EXPECT_FALSE(d.Representacao->dbedit2->isVisibleTo(&d)) << "the carrier is a representative's";
        EXPECT_FALSE(d.Representacao->CheckBox2->isVisibleTo(&d));
        d.Representacao->EdtObra->setText(u"12"_s);
        d.Representacao->dbedit2->setText(u"45"_s);
        d.Representacao->freteFob->setChecked(true);
    });
    caixas.answer(u"Não"_s); // "Deseja imprimir o pedido?"
    t.bt_Concluir->click();

    ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1);
    const qint64 nrven = contar(u"SELECT NRVEN_V FROM T_VENDAS"_s);
    QSqlQuery q = db().exec(u"SELECT ST, NRPED, EMPPED FROM T_LIGCLI WHERE AUTOCOD = ?"_s, {ligacao});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), u"R"_s);
    EXPECT_EQ(q.value(1).toLongLong(), nrven);
    EXPECT_EQ(q.value(2).toInt(), 1);
    q.finish();
    EXPECT_EQ(db().scalar(u"SELECT CDOBRA FROM T_VENDAS"_s).toString().trimmed(), u"12"_s);
    EXPECT_EQ(db().scalar(u"SELECT CDTRSP_V FROM T_VENDAS"_s).toString().trimmed(), u"45"_s);
    EXPECT_TRUE(db().scalar(u"SELECT FRETETRANSP FROM T_VENDAS"_s).toString().trimmed().isEmpty());
    EXPECT_FALSE(t.isVisible()) << "the screen opened for the follow-up closes";
}

// "Programação de entrega" shows the orders to deliver on the day chosen in
// the dialog.
TEST_P(OrderConclusionScreenTest, TheDeliveryScheduleOfTheChosenDay)
{
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMPCLI, CDVEN_V, TPENT, STATUS_V, PRZENT_V, PESOVOL_V) "
                 "VALUES (700, 1, 50, 1, 3, 'E', 'A', '2024-03-27 10:00:00', 12.5), "
                 "(701, 1, 50, 1, 3, 'E', 'C', '2024-03-27 11:00:00', 3), "
                 "(702, 1, 50, 1, 3, 'E', 'A', '2024-03-28 10:00:00', 4)"_s);
    sales::TF_SepaMnt d(sales::TF_SepaMnt::SenhaDoVendedor(db()));
    d.PrepararDoMenu(contexto, 50, false);
    d.przEnt->setDate(QDate(2024, 3, 27));
    QStringList visto;
    modais.expect([&visto](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), u"Previsão de Entrega"_s);
        auto *g = w->findChild<QTableWidget *>(u"DBGrid1"_s);
        for (int i = 0; g && i < g->rowCount(); ++i)
            visto << g->item(i, 0)->text() + u" "_s + g->item(i, 4)->text();
        w->close();
    });
    d.btnProgramacao->click();
    EXPECT_EQ(visto, QStringList{u"700 12,5"_s}) << "cancelled orders and other days are not delivered that day; \",0.##\"";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The representative's page of the confirmation: a carrier code shows its
// name and takes no letter, the works lookup is the customer's, a place of
// delivery is one of the cities, and the choices come back with the dialog.
TEST_P(OrderConclusionScreenTest, TheRepresentativesPageNamesTheCarrierAndListsTheCities)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (45, 1, 'TRANSPORTES RAPIDO')"_s);
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF) VALUES (1, 'CURITIBA', 'PR'), (2, 'APUCARANA', 'PR')"_s);
    sales::TF_SepaMnt d(sales::TF_SepaMnt::SenhaDoVendedor(db()));
    d.PrepararDoMenu(contexto, 50, true);
    d.show();
    QApplication::setActiveWindow(&d);
    d.PageControl1->setCurrentIndex(2); // "Representação"
    sales::PaginaDaRepresentacao &r = *d.Representacao;
    EXPECT_TRUE(r.dbedit2->isVisibleTo(&d)) << "a representative names the carrier";
    EXPECT_TRUE(r.CheckBox2->isVisibleTo(&d));
    EXPECT_EQ(r.lblTransportadora->text(), u"<Nome da Transportadora>"_s);

    caixas.clear();
    caixas.answer(u"OK"_s);
    r.dbedit2->setFocus();
    QTest::keyClicks(r.dbedit2, u"4x5"_s);
    EXPECT_EQ(r.dbedit2->text(), u"45"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números ou a vírgula!"_s});
    r.dbedit2Exit();
    EXPECT_EQ(r.lblTransportadora->text(), u"TRANSPORTES RAPIDO"_s);

    dialogos.resposta = u"12"_s;
    r.btObra->click();
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_obras"_s);
    ASSERT_EQ(dialogos.pedidos.last().filtros.size(), 1);
    EXPECT_EQ(dialogos.pedidos.last().filtros.first().valor.toInt(), 50) << "the order's customer's works";
    EXPECT_EQ(r.EdtObra->text(), u"12"_s);

    r.cmbLocalEntregaConsig->setFocus();
    QCoreApplication::processEvents();
    ASSERT_EQ(r.cmbLocalEntregaConsig->count(), 2);
    EXPECT_EQ(r.cmbLocalEntregaConsig->currentText(), u"APUCARANA"_s);
    r.freteFob->setChecked(true);
    r.freteConsigCif->setChecked(true);
    r.CheckBox2->setChecked(true);
    r.cmbTipoVenda->setCurrentIndex(1);
    const sales::pedidos::RepresentacaoDoPedido dados = d.Dados().representacao;
    EXPECT_EQ(dados.obra, u"12"_s);
    EXPECT_EQ(dados.transportadora, u"45"_s);
    EXPECT_EQ(dados.freteTransp, u"FOB"_s);
    EXPECT_EQ(dados.transporte, u"RODOVIÁRIO"_s);
    EXPECT_EQ(dados.freteConsig, u"CIF"_s);
    EXPECT_EQ(dados.localEntregaConsig, u"APUCARANA"_s);
    EXPECT_EQ(dados.tipoDeVenda, u"REVENDA"_s);
    EXPECT_TRUE(dados.considerarDataDeEntrega);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(OrderConclusionScreenTest, TheScreensPickingPapersOfTheOrderItRecorded)
{
    db().command(u"UPDATE T_EMP SET IMPEXPED = 'EXP1', IMPIMEDI = 'IMED1' WHERE CDEMP = 1"_s);
    contexto.empresa.SetIMPEXPED(u"EXP1"_s);
    contexto.empresa.SetIMPIMEDI(u"IMED1"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    confirmarNoDialogo();
    caixas.answer(u"Não"_s);
    t.bt_Concluir->click();
    ASSERT_GT(t.pedido, 0);
    t.imprimir_req(t.pedido);
    ASSERT_TRUE(dialogos.porta.enviado.contains(u"IMED1"_s)) << "an immediate delivery, at the immediate printer";
    const QByteArray separacao = dialogos.porta.enviado.value(u"IMED1"_s);
    EXPECT_TRUE(separacao.contains("SEPARACAO / VENDAS: %1 (IMEDIATA)"_ba.replace("%1", QByteArray::number(t.pedido).rightJustified(6, '0'))));
    EXPECT_TRUE(separacao.contains("ARROZ"));
    EXPECT_TRUE(separacao.contains("FEIJAO"));
    // The footer's date is the database server's, not the terminal's clock.
    const QDate servidor =
        sales::impressos::Registro({{u"AGORA"_s, db().scalar(u"SELECT "_s + db().dialect().now())}}).d("AGORA").date();
    ASSERT_NE(servidor, QDate(2024, 3, 25)) << "the fixture needs two clocks on different days";
    EXPECT_TRUE(separacao.contains("         DATA: " + servidor.toString(u"dd/MM/yyyy "_s).toLatin1())) << separacao.constData();
    dialogos.porta.enviado.clear();
    t.imediata(0);
    const QByteArray imediata = dialogos.porta.enviado.value(u"IMED1"_s);
    EXPECT_TRUE(imediata.contains("ENTREGA IMEDIATA / VENDAS: "));
    EXPECT_TRUE(imediata.contains("Declaro que recebi o material acima em perfeito estado em: DATA: 25/03/2024 10:00:00"));
}

// The separation printout follows the recorded order only when the payment
// condition's separation mark is "P".
TEST_P(OrderConclusionScreenTest, TheSeparationFollowsTheOrderWhenTheConditionAsksForIt)
{
    db().command(u"UPDATE T_EMP SET IMPEXPED = 'EXP1', IMPIMEDI = 'IMED1' WHERE CDEMP = 1"_s);
    contexto.empresa.SetIMPEXPED(u"EXP1"_s);
    contexto.empresa.SetIMPIMEDI(u"IMED1"_s);
    // A graphic terminal printing the separation of every delivery kind.
    contexto.empresa.SetSTIMPEXP(u"TODAS"_s);
    {
        QFile cfl(VendrixHome::file(u"cfl.sys"_s));
        ASSERT_TRUE(cfl.open(QIODevice::WriteOnly));
        QStringEncoder cp1252("windows-1252");
        cfl.write(cp1252.encode(u"MODO GRÁFICO\r\n"_s));
    }
    for (const char *marca : {"P", "N", "S"}) {
        SCOPED_TRACE(marca);
        db().command(u"UPDATE T_FPGTO SET IMPEXPSN = ? WHERE CDFPG = 1"_s, {QString::fromLatin1(marca)});
        QFile::remove(shell::ImpressaoMatricial::ArquivoUltimaImp());
        caixas.clear();
        sales::TForm_Vendas &t = abrirComFinalizacao();
        digitarPedido();
        confirmarNoDialogo();
        caixas.answer(u"Não"_s);
        t.bt_Concluir->click();
        ASSERT_GT(t.pedido, 0) << caixas.texts().join(u" | "_s).toStdString();
        const QByteArray titulo = "Pedido: "_ba + QByteArray::number(t.pedido).rightJustified(6, '0');
        // The separation goes to the receipt printer, which this terminal
        // lacks (and says so); its copy beside the program shows it was made.
        QFile copia(shell::ImpressaoMatricial::ArquivoUltimaImp());
        const QByteArray texto = copia.open(QIODevice::ReadOnly) ? copia.readAll() : QByteArray();
        EXPECT_EQ(texto.contains("SEPARACAO / VENDAS") && texto.contains(titulo), QByteArray(marca) == "P")
            << texto.left(300).toStdString();
        EXPECT_EQ(caixas.texts().contains(u"Impressora Expedicao Desligada!"_s), QByteArray(marca) == "P")
            << caixas.texts().join(u" | "_s).toStdString();
        tela.reset();
    }
}

// The separation that follows a recorded order reaches its printer by the
// main form's own routes in every print mode: the data module's
// receipt-printer routine (the devices' printer of the terminal's settings,
// a network printer stand-in here) in the 40-column and graphic modes, the
// raw port in the 80-column mode; no printer failure is told.
TEST_P(OrderConclusionScreenTest, TheSeparationAfterTheOrderReachesItsPrinterInEveryMode)
{
    contexto.empresa.SetSTIMPEXP(u"TODAS"_s);
    db().command(u"UPDATE T_FPGTO SET IMPEXPSN = 'P' WHERE CDFPG = 1"_s);
    // Stock for the three orders.
    db().command(u"UPDATE T_SALDOIT SET SALDO = 100 WHERE CDITEM IN (12, 14) AND CDEMP = 1"_s);
    for (const QString &modo : {u"MODO TEXTO 40 cols"_s, u"MODO GRÁFICO"_s, u"MODO TEXTO 80 cols"_s}) {
        SCOPED_TRACE(modo.toStdString());
        ASSERT_TRUE(GravarModoDoTerminal(modo));
        const bool oitenta = modo == u"MODO TEXTO 80 cols";
        CupomNoStandIn cupom;
        contexto.dm.DefinirImpressao(std::shared_ptr<IImpressaoDoDM>(std::shared_ptr<void>(), &cupom.cupom));
        const QString impressora = oitenta ? u"EXP1"_s : cupom.porta;
        db().command(u"UPDATE T_EMP SET IMPEXPED = ?, IMPIMEDI = ? WHERE CDEMP = 1"_s, {impressora, impressora});
        contexto.empresa.SetIMPEXPED(impressora);
        contexto.empresa.SetIMPIMEDI(impressora);
        dialogos.porta.enviado.clear();
        caixas.clear();
        sales::TForm_Vendas &t = abrirComFinalizacao();
        digitarPedido();
        confirmarNoDialogo();
        // The order's own printout: declined, or in 40 columns the second
        // copy's screen, which tells it is not available here.
        if (modo != u"MODO TEXTO 40 cols")
            caixas.answer(u"Não"_s);
        caixas.setDefaultAnswer(u"OK"_s);
        t.bt_Concluir->click();
        caixas.setDefaultAnswer(std::nullopt);
        contexto.dm.DefinirImpressao(nullptr);
        ASSERT_GT(t.pedido, 0) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_FALSE(caixas.texts().contains(u"Impressora Expedicao Desligada!"_s))
            << caixas.texts().join(u" | "_s).toStdString();
        const QByteArray numero = QByteArray::number(t.pedido).rightJustified(6, '0');
        if (oitenta) {
            const QByteArray texto = dialogos.porta.enviado.value(u"EXP1"_s);
            EXPECT_TRUE(texto.contains("SEPARACAO / VENDAS: " + numero)) << texto.constData();
            EXPECT_TRUE(texto.contains("ARROZ") && texto.contains("FEIJAO")) << caixas.texts().join(u" | "_s).toStdString();
            EXPECT_TRUE(texto.endsWith("\x1bm\r\n\x1bw"));
        } else {
            ASSERT_TRUE(cupom.impressora.aguardarFim()) << "no paper reached the printer";
            const QByteArray b = cupom.impressora.tudo();
            EXPECT_TRUE(b.contains("SEPARACAO / VENDAS") && b.contains("Pedido: " + numero)) << b.constData();
            EXPECT_TRUE(b.contains("ARROZ") && b.contains("FEIJAO")) << caixas.texts().join(u" | "_s).toStdString();
            EXPECT_FALSE(b.contains("<n>") || b.contains("</N>"));
            EXPECT_FALSE(dialogos.porta.enviado.contains(impressora)) << "nothing raw to the printer in this mode";
        }
        tela.reset();
    }
}

// A formulated CESTA priced by its formula, left on the screen when the
// program closed, comes back with the sums over its raw materials (minimum
// 19, wholesale 21), not the register's 15 and 0, and with its raw
// materials; the price charged stays.
TEST_P(OrderConclusionScreenTest, AFormulatedRowLeftOnTheScreenComesBackWithItsFormulasPrices)
{
    cadastrarCesta();
    contexto.empresa.SetATACADISTA(u"S"_s);
    conferirCestaDeVoltaComOsPrecosDaFormula(u"23,5"_s, u"19"_s, u"21"_s);
}

// The same CESTA made of raw materials ten thousand times dearer: its sums
// (minimum 190.000, wholesale 210.000) are wider than their places in the
// work file and still come back whole, with the price charged.
TEST_P(OrderConclusionScreenTest, AFormulatedRowDearerThanItsFilesPlacesComesBackWithItsFormulasPrices)
{
    cadastrarCesta();
    contexto.empresa.SetATACADISTA(u"S"_s);
    db().command(u"UPDATE T_ITENS SET PRECO = PRECO * 10000, PRECOMIN = PRECOMIN * 10000, "
                 "PRECOATAC = PRECOATAC * 10000 WHERE CDITEM IN (12, 14)"_s);
    conferirCestaDeVoltaComOsPrecosDaFormula(u"235000"_s, u"190000"_s, u"210000"_s);
}

// A CESTA whose formula takes an eighth of a unit of beans: the row left on
// the screen comes back with its raw materials' quantities as typed, 0,125
// of the beans, not 0,13.
TEST_P(OrderConclusionScreenTest, AFormulatedRowComesBackWithItsRawMaterialsQuantitiesAsTyped)
{
    cadastrarCesta();
    db().command(u"UPDATE T_FORMULAS SET QTDEMP = 0.125 WHERE MATPRIMA = 14 AND DEITEM_IV = 'CESTA'"_s);
    conferirMateriasPrimasDeVoltaComoDigitadas(u"0,125"_s);
}

// A CESTA taking ten thousand of the beans, too many for the four
// integer digits the work file gives a raw material's quantity with all
// its decimals: the row left on the screen comes back with ten thousand,
// not 9.999,9999, recorded and written off so.
TEST_P(OrderConclusionScreenTest, AFormulatedRowComesBackWithTenThousandOfARawMaterial)
{
    cadastrarCesta();
    db().command(u"UPDATE T_FORMULAS SET QTDEMP = 10000 WHERE MATPRIMA = 14 AND DEITEM_IV = 'CESTA'"_s);
    db().command(u"UPDATE T_ITENS SET PRECO = 0, PRECOMIN = 0, PRECOATAC = 0 WHERE CDITEM = 14"_s);
    conferirMateriasPrimasDeVoltaComoDigitadas(u"10000"_s);
}

// A row sold in another unit by a factor of more decimals than the work
// file's place for it comes back on the next screen with the factor typed,
// and the stock is written off by it: two at 0,125 take 0,25 off, not 0,26.
TEST_P(OrderConclusionScreenTest, ARowInAnotherUnitComesBackWithItsFactorOnTheNextScreen)
{
    ASSERT_NO_FATAL_FAILURE(digitarCestaEmOutraUnidade(30));
    {
        sales::TForm_Vendas &t = *tela;
        auto *unidade = t.findChild<QComboBox *>(u"CbUnd"_s);
        ASSERT_NE(unidade, nullptr);
        unidade->lineEdit()->selectAll();
        digitar(u"KG"_s);
        ASSERT_EQ(focado(), u"Edit1"_s);
        t.Edit1->selectAll();
        digitar(u"0,125"_s);
        ASSERT_EQ(focado(), u"DBEdit191"_s);
        QTest::keyClick(t.DBEdit191, Qt::Key_Return);
        ASSERT_EQ(t.Pedido().quantidade(), 1);
        ASSERT_EQ(t.Pedido().item(0).Fator, *sales::pedidos::LerNumeroDigitado(u"0,125"_s));
    }
    tela.reset();
    caixas.clear();
    sales::TForm_Vendas &t = abrirComFinalizacao();
    ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
    const sales::pedidos::ItemDoPedido &i = t.Pedido().item(0);
    EXPECT_EQ(i.unditem_iv, u"KG"_s);
    EXPECT_EQ(i.NumSerie, u"KG COM 0,125 UN"_s);
    EXPECT_EQ(sales::pedidos::FormatarNumero(i.Fator, 4).toStdString(), "0,1250");
    const qint64 nrven = gravar(t);
    ASSERT_GT(nrven, 0);
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 15 AND CDEMP = 1"_s).toString(4).toStdString(), "29,7500");
}

// A key in the manufacturer field gives up the other unit's panel of the
// row begun: the search takes over from it.
TEST_P(OrderConclusionScreenTest, AKeyInTheManufacturerHidesTheOtherUnitsPanel)
{
    ASSERT_NO_FATAL_FAILURE(digitarCestaEmOutraUnidade());
    sales::TForm_Vendas &t = *tela;
    auto *painel = t.findChild<QWidget *>(u"Panel2"_s);
    ASSERT_NE(painel, nullptr);
    ASSERT_TRUE(painel->isVisible());
    QTest::mouseClick(t.Edit2, Qt::LeftButton);
    ASSERT_EQ(focado(), u"Edit2"_s);
    ASSERT_TRUE(painel->isVisible());
    QTest::keyClick(t.Edit2, Qt::Key_C);
    EXPECT_FALSE(painel->isVisible());
    EXPECT_EQ(t.Edit2->text(), u"c"_s);
}

VX_DB_TEST_SUITE(OrderConclusionScreenTest);

} // namespace
// The conclusion's destination list: "Impressora padrão" first, then the
// customer's e-mail, or an example of the form of an address for a
// customer without one. A registered customer's address comes once more and
// is chosen, so his quote goes to him; otherwise the printer is chosen. The
// printer chosen, "Email" offers the customer's own address.
TEST_P(OrderConclusionScreenTest, TheDestinationListStartsWithTheDefaultPrinterThenTheCustomersEmail)
{
    const QString impressora = u"Impressora padrão"_s;
    const QString exemplo = u"exemplo@email.com.br"_s;
    const struct
    {
        const char *cliente;
        const char *email;
        QStringList lista;
        QString escolhido;
    } casos[] = {
        {"50", "compras@mercado.example",
         {impressora, u"compras@mercado.example"_s, u"compras@mercado.example"_s},
         u"compras@mercado.example"_s},
        {"50", "", {impressora, exemplo}, impressora},
        {"1", "", {impressora, exemplo}, impressora},
        {"1", "balcao@loja.example", {impressora, u"balcao@loja.example"_s}, impressora},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string(c.cliente) + " " + c.email);
        db().command(u"UPDATE T_CLI SET EMAILCLI = ? WHERE CDCLI = ?"_s,
                     {QString::fromLatin1(c.email), QString::fromLatin1(c.cliente).toInt()});
        sales::TForm_Vendas &t = abrirComFinalizacao();
        t.DBEdit180->setFocus();
        digitar(QString::fromLatin1(c.cliente));
        t.DBEdit1->setFocus();
        digitarPedido();
        QStringList lista;
        QString escolhido;
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ASSERT_NE(d, nullptr) << "the confirmation dialog";
            for (int i = 0; i < d->destino->count(); ++i)
                lista << d->destino->itemText(i);
            escolhido = d->destino->currentText();
            d->BtnVoltar->click();
        });
        t.bt_Concluir->click();
        EXPECT_EQ(lista, c.lista);
        EXPECT_EQ(escolhido, c.escolhido);
    }

    // A quote mailed with the printer chosen goes to the customer's address.
    db().command(u"UPDATE T_CLI SET EMAILCLI = 'compras@mercado.example' WHERE CDCLI = 50"_s);
    QList<MensagemDeEmail> enviados;
    contexto.dm.DefinirCorreio([&](const TEmail &, const QString &, const MensagemDeEmail &m) { enviados << m; });
    sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom();
    QString oferecido;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
        ASSERT_NE(d, nullptr);
        d->destino->setCurrentIndex(0);
        modais.expect([&](QWidget *w) {
            auto *e = qobject_cast<QInputDialog *>(w);
            ASSERT_NE(e, nullptr) << "the address asked";
            oferecido = e->textValue();
            e->accept();
        });
        d->BtnEmail->click();
    });
    t.bt_Concluir->click();
    EXPECT_EQ(oferecido, u"compras@mercado.example"_s) << "never the printer's entry";
    ASSERT_EQ(enviados.size(), 1);
    EXPECT_EQ(enviados.first().destinatario, u"compras@mercado.example"_s);
}

// A quantity typed and left by a click on the price goes through its exit
// as by Enter: the row takes the quantity shown, not the one it was loaded
// with.
TEST_P(OrderConclusionScreenTest, AQuantityLeftByAClickOnThePriceIsTheRows)
{
    sales::TForm_Vendas &t = abrirComFinalizacao();
    clicarNoCodigo();
    digitar(u"12"_s);
    ASSERT_EQ(focado(), u"DBEdit190"_s);
    t.DBEdit190->selectAll();
    QTest::keyClicks(t.DBEdit190, u"3"_s);
    QTest::mouseClick(t.DBEdit191, Qt::LeftButton);
    ASSERT_EQ(focado(), u"DBEdit191"_s);
    digitar(u"8"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).qtdeSol_iv, *sales::pedidos::LerNumeroDigitado(u"3"_s)) << "the quantity shown";
    EXPECT_EQ(t.DBText2->text(), u"24,00"_s);

    // Beyond the balance of an item that may not go negative the click
    // brings the rule of the quantity along: 12 of 10 becomes 10.
    caixas.clear();
    digitar(u"14"_s);
    ASSERT_EQ(focado(), u"DBEdit190"_s);
    t.DBEdit190->selectAll();
    QTest::keyClicks(t.DBEdit190, u"12"_s);
    QTest::mouseClick(t.DBEdit191, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(),
              QStringList{u"1-Este item não pode ser vendido abaixo do saldo de estoque!\rQuantidade Disponível: 10"_s});
    EXPECT_EQ(t.DBEdit190->text(), u"10"_s);
    digitar(u"6,5"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 2);
    EXPECT_EQ(t.Pedido().item(1).qtdeSol_iv, *sales::pedidos::LerNumeroDigitado(u"10"_s));
    EXPECT_EQ(t.DBText2->text(), u"89,00"_s);
}

// The default consumer's order above the counter limit is refused on the
// screen as the customer field shows him ("00001"), to the cent; at the
// limit it is recorded, and above it a quote still is.
TEST_P(OrderConclusionScreenTest, TheConsumersOrderAboveTheCounterLimitAsksForTheCustomer)
{
    struct Caso
    {
        const char *nome;
        const char *limite;
        bool orcamento;
        bool recusado;
    };
    for (const Caso &c : {Caso{"a cent above", "43,39", false, true}, Caso{"at the limit", "43,40", false, false},
                          Caso{"a quote above", "43,39", true, false}}) {
        SCOPED_TRACE(c.nome);
        db().command(u"DELETE FROM T_VENDAS"_s);
        db().command(u"DELETE FROM T_ORC"_s);
        contexto.config.SetMAXVENDBALCAO(reais(c.limite));
        caixas.clear();
        sales::TForm_Vendas &t = abrirComFinalizacao();
        ASSERT_EQ(t.DBEdit180->text(), u"00001"_s);
        if (c.orcamento)
            t.cborcamento->click();
        clicarNoCodigo();
        digitarPedido();
        ASSERT_EQ(t.DBText2->text(), u"43,40"_s);
        if (c.recusado) {
            caixas.answer(u"OK"_s);
        } else {
            confirmarNoDialogo(c.orcamento);
            // The order's printout is declined; the quote's is not asked.
            caixas.answer(c.orcamento ? u"OK"_s : u"Não"_s);
        }
        t.bt_Concluir->click();
        if (c.recusado) {
            ASSERT_FALSE(caixas.texts().isEmpty());
            EXPECT_EQ(caixas.texts().first(), u"Para Venda acima de R$ 43,39, Favor Cadastrar o Cliente!"_s);
            EXPECT_EQ(focado(), u"DBEdit180"_s);
            EXPECT_EQ(t.Pedido().quantidade(), 2) << "the order stays as typed";
        }
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), c.recusado || c.orcamento ? 0 : 1)
            << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ORC"_s), c.orcamento ? 1 : 0);
        tela.reset();
    }
}

// A raw material of the composite row without stock, of a product that may
// not go negative, is asked about on "Finalizar": "Não" stops with nothing
// recorded, "Sim" goes on to the dialog; one that may go negative is never
// asked about.
TEST_P(OrderConclusionScreenTest, ARawMaterialWithoutStockIsAskedAboutBeforeTheDialog)
{
    cadastrarCesta();
    const QString pergunta = u" Não existe saldo para a matéria prima Cód.: 14 você deseja vender o item composto "
                             "Cód.: 15 mesmo assim? "_s;
    struct Caso
    {
        const char *nome;
        const char *negativo;
        const char *resposta;  // empty: not asked
        bool gravado;
    };
    for (const Caso &c : {Caso{"refused", "N", "Não", false}, Caso{"sold anyway", "N", "Sim", true},
                          Caso{"may go negative", "S", "", true}}) {
        SCOPED_TRACE(c.nome);
        db().command(u"DELETE FROM T_ITSVEN"_s);
        db().command(u"DELETE FROM T_VENDAS"_s);
        db().command(u"UPDATE T_SALDOIT SET SALDO = 0 WHERE CDITEM = 14 AND CDEMP = 1"_s);
        db().command(u"UPDATE T_ITENS SET NEGATIVO = ? WHERE CDITEM = 14"_s, {QString::fromLatin1(c.negativo)});
        // The order left on the screen by the case before is not restored.
        arquivos.ApagarAposGravar();
        caixas.clear();
        caixas.answerAlways(u"Deseja Formular o Produto?"_s, u"Sim"_s);
        sales::TForm_Vendas &t = abrirComFinalizacao();
        clicarNoCodigo();
        aceitarFormula();
        digitar(u"15"_s);
        QApplication::setActiveWindow(&t);
        digitar(u"1"_s);
        digitar(u"23,5"_s);
        ASSERT_EQ(t.Pedido().quantidade(), 1) << caixas.texts().join(u" | "_s).toStdString();
        caixas.clear();
        if (*c.resposta)
            caixas.answer(QString::fromUtf8(c.resposta));
        if (c.gravado) {
            confirmarNoDialogo();
            caixas.answer(u"Não"_s);
        }
        t.bt_Concluir->click();
        EXPECT_EQ(caixas.texts().contains(pergunta), *c.resposta != 0) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), c.gravado ? 1 : 0);
        if (!c.gravado) {
            EXPECT_EQ(t.Pedido().quantidade(), 1);
        }
        tela.reset();
    }
}

// An order on a boleto condition above what is left of the customer's
// credit stops with the condition's name, unless the user may sell to
// blocked customers.
TEST_P(OrderConclusionScreenTest, AnOrderAboveTheCreditLeftStopsWithTheConditionsName)
{
    cadastrarBoleto(u"(2, 30, 1, 100)"_s);
    db().command(u"UPDATE T_CLI SET LMTCREDCLI = 43.39 WHERE CDCLI = 50"_s);
    comESemODireitoDeVenderABloqueados(u"Problemas com limite de crédito para o pagamento BOLETO 30"_s);
}

// The phone lookup leaves the customer's code shown as the screen shows
// every code ("00001"): an order of the default consumer taken back from
// the confirmation and concluded again is still held to the counter limit.
TEST_P(OrderConclusionScreenTest, AConsumersOrderBackFromThePhoneLookupIsStillHeldToTheCounterLimit)
{
    contexto.empresa.SetCONSULTARFONE(u"S"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<registers::Tf_consFone *>(w);
        ASSERT_NE(d, nullptr) << "the phone lookup";
        d->reject();
    });
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
        ASSERT_NE(d, nullptr) << "the confirmation dialog";
        d->BtnVoltar->click();
    });
    t.bt_Concluir->click();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0);
    EXPECT_EQ(t.DBEdit180->text(), u"00001"_s);

    contexto.config.SetMAXVENDBALCAO(reais("40"));
    caixas.clear();
    caixas.answer(u"OK"_s);
    t.bt_Concluir->click();
    EXPECT_EQ(caixas.texts().value(0), u"Para Venda acima de R$ 40,00, Favor Cadastrar o Cliente!"_s)
        << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0);
}

// "Voltar" in the confirmation leaves the order on the screen, unrecorded,
// with the item code entry emptied.
TEST_P(OrderConclusionScreenTest, BackFromTheConfirmationEmptiesTheItemCodeEntry)
{
    sales::TForm_Vendas &t = abrirComFinalizacao();
    digitarPedido();
    t.DBEdit1->setText(u"105"_s);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
        ASSERT_NE(d, nullptr) << "the confirmation dialog";
        d->BtnVoltar->click();
    });
    t.bt_Concluir->click();
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0);
    EXPECT_TRUE(t.DBEdit1->text().isEmpty());
}

// A customer who requires his purchase-order number is refused without it,
// the focus on that field; with it typed the order is recorded with it.
TEST_P(OrderConclusionScreenTest, ACustomerWhoRequiresAPurchaseOrderNumberIsRefusedWithoutIt)
{
    db().command(u"UPDATE T_CLI SET OCSN = 'S' WHERE CDCLI = 50"_s);
    for (const char *numero : {"", "OC-77"}) {
        SCOPED_TRACE(*numero ? "typed" : "missing");
        caixas.clear();
        sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom();
        if (*numero) {
            t.DBEdit3->setText(QString::fromLatin1(numero));
            confirmarNoDialogo();
            caixas.answer(u"Não"_s);
        } else {
            caixas.answer(u"OK"_s);
        }
        t.bt_Concluir->click();
        if (*numero) {
            EXPECT_EQ(db().scalar(u"SELECT NRPEDCLI_V FROM T_VENDAS"_s).toString().trimmed(), u"OC-77"_s)
                << caixas.texts().join(u" | "_s).toStdString();
        } else {
            EXPECT_EQ(caixas.texts().value(0), u"\rÉ preciso informar a (Ordem de Compra) do cliente!"_s)
                << caixas.texts().join(u" | "_s).toStdString();
            EXPECT_EQ(focado(), u"DBEdit3"_s);
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 0);
        }
        tela.reset();
    }
}

// The confirmation comes with the seller already confirmed: the user's own
// seller, or the customer's exclusive seller when the customer is served
// only by him; the order is recorded under that seller without a password.
TEST_P(OrderConclusionScreenTest, TheBoundOrTheCustomersExclusiveSellerComesConfirmed)
{
    db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN, SENHA, TPCOMVEN, PCOMVEN, NAOSOMAFAT, ATIVOSN) "
                 "VALUES (4, 1, 'PEDRO', ?, 'V', 5, 'N', 'S')"_s,
                 {PasswordHash::hash(u"9876"_s)});
    struct Caso
    {
        const char *nome;
        const char *usoexclu;
        int codvencli;
        int vendedor;
    };
    for (const Caso &c : {Caso{"the user's seller", "N", 4, 3}, Caso{"the customer's exclusive seller", "S", 4, 4},
                          Caso{"exclusive without a seller", "S", 0, 3}}) {
        SCOPED_TRACE(c.nome);
        db().command(u"DELETE FROM T_VENDAS"_s);
        db().command(u"UPDATE T_CLI SET USOEXCLU = ?, CODVENCLI = ? WHERE CDCLI = 50"_s,
                     {QString::fromLatin1(c.usoexclu), c.codvencli});
        contexto.usuario.SetCDVEN(3);
        caixas.clear();
        sales::TForm_Vendas &t = abrirComOPedidoDoMercadoBom();
        modais.expect([&c](QWidget *w) {
            auto *d = qobject_cast<sales::TF_SepaMnt *>(w);
            ASSERT_NE(d, nullptr) << "the confirmation dialog";
            EXPECT_EQ(d->DBEdit1->text().trimmed(), QString::number(c.vendedor));
            d->BitBtn1->click();
        });
        caixas.answer(u"Não"_s);
        t.bt_Concluir->click();
        ASSERT_EQ(contar(u"SELECT COUNT(*) FROM T_VENDAS"_s), 1) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(contar(u"SELECT CDVEN_V FROM T_VENDAS"_s), c.vendedor);
        tela.reset();
    }
}

// A customer whose open titles reach his credit limit, buying on a
// condition with instalments of a type that settles at once by condition,
// is refused before the confirmation when the user may not sell to blocked
// customers; the right lets the order through.
TEST_P(OrderConclusionScreenTest, ACustomerBlockedForInstalmentSalesIsRefusedBeforeTheDialog)
{
    cadastrarBoleto(u"(2, 30, 1, 100)"_s);
    // The condition may be sold to blocked customers, so the credit check
    // before lets it pass; the titles reach the limit of 100.
    db().command(u"UPDATE T_FPGTO SET DISP_BLOQ = 'S' WHERE CDFPG = 2"_s);
    db().command(u"UPDATE T_CLI SET LMTCREDCLI = 100 WHERE CDCLI = 50"_s);
    db().command(u"INSERT INTO T_REC (NRTIT, SEQTIT, CODCLI, EMPCLI, VALTIT, PCTIT, VENTIT, STATIT, DTREG) "
                 "VALUES (1, 1, 50, 1, 120, 0, '2024-04-20 00:00:00', 'A', '2024-03-20 00:00:00')"_s);
    comESemODireitoDeVenderABloqueados(u"Cliente bloqueado para vendas a prazo."_s);
}

// CESTA, a produced item that may not go negative, sold in boxes of 12.
class OtherUnitScreenTest : public OrderConclusionScreenTest
{
protected:
    // The screen open on the item code, with 'saldo' units of CESTA in stock.
    sales::TForm_Vendas &abrirComACesta(const char *saldo)
    {
        cadastrarCesta();
        db().command(u"UPDATE T_SALDOIT SET SALDO = %1 WHERE CDITEM = 15 AND CDEMP = 1"_s.arg(QLatin1String(saldo)));
        db().command(u"INSERT INTO T_UNDMED (CDUNDMED, DEUNDMED, COMPSN) VALUES ('UN', 'UNIDADE', 'S'), "
                     "('CX', 'CAIXA', 'N')"_s);
        sales::TForm_Vendas &t = abrirComFinalizacao();
        clicarNoCodigo();
        return t;
    }
    // CESTA typed with 'qtde': the unit panel is up, the unit box focused.
    void digitarCesta(sales::TForm_Vendas &t, const QString &qtde)
    {
        aceitarFormula();
        digitar(u"15"_s);
        QApplication::setActiveWindow(&t); // back from the formulation dialog
        ASSERT_EQ(focado(), u"DBEdit190"_s);
        digitar(qtde);
    }
    sales::TForm_Vendas &cestaNaOutraUnidade(const char *saldo, const QString &qtde)
    {
        sales::TForm_Vendas &t = abrirComACesta(saldo);
        digitarCesta(t, qtde);
        return t;
    }
    // "CX" chosen in the unit box; the factor is next.
    void escolherCaixa(sales::TForm_Vendas &t)
    {
        auto *unidade = t.findChild<QComboBox *>(u"CbUnd"_s);
        ASSERT_NE(unidade, nullptr);
        ASSERT_EQ(QApplication::focusWidget(), unidade);
        unidade->lineEdit()->selectAll();
        digitar(u"CX"_s);
        ASSERT_EQ(focado(), u"Edit1"_s);
        t.Edit1->selectAll();
    }
    const QString abaixo = u"1-Este item não pode ser vendido abaixo do saldo de estoque!\rQuantidade Disponível: "_s;
};

// Two boxes of 12 with 10 units in stock would write off 24: leaving the
// factor holds the quantity to what the balance covers in boxes (0,83 box,
// 9,96 units), with the message, and the order records that much, leaving
// the stock above zero.
TEST_P(OtherUnitScreenTest, AnotherUnitIsHeldToTheBalanceInTheItemsUnit)
{
    sales::TForm_Vendas &t = cestaNaOutraUnidade("10", u"2"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "2 units of 10 pass the quantity exit";
    escolherCaixa(t);
    caixas.clear();
    digitar(u"12"_s);
    EXPECT_EQ(caixas.texts(), QStringList{abaixo + u"0,83"_s});
    EXPECT_EQ(t.DBEdit190->text(), u"0,83"_s);
    ASSERT_EQ(focado(), u"DBEdit191"_s);
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).qtdeSol_iv, *sales::pedidos::LerNumeroDigitado(u"0,83"_s));
    EXPECT_EQ(t.Pedido().item(0).Fator, sales::pedidos::Decimal::fromInt(12));

    const qint64 nrven = gravar(t);
    ASSERT_GT(nrven, 0);
    EXPECT_EQ(valor(u"SELECT QTDESOL_IV FROM T_ITSVEN WHERE NRVEN_IV = ? AND CDITEM_IV = 15"_s, {nrven}), reais("0,83"));
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 15 AND CDEMP = 1"_s), reais("0,04"));
}

// With a tenth of a unit in stock the quantity exit holds the two typed to
// 0,1 unit, and the factor leaves not a hundredth of a box: the row goes,
// the description field takes the focus for another search, and the row
// already in the order stays as it was.
TEST_P(OtherUnitScreenTest, AnotherUnitWithoutAHundredthOfItTakesTheRowAway)
{
    sales::TForm_Vendas &t = abrirComACesta("0.1");
    digitar(u"12"_s);
    digitar(u"2"_s);
    digitar(u"8"_s);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    caixas.clear();
    digitarCesta(t, u"2"_s);
    EXPECT_EQ(caixas.texts(), QStringList{abaixo + u"0,1"_s});
    EXPECT_EQ(t.DBEdit190->text(), u"0,1"_s);
    escolherCaixa(t);
    caixas.clear();
    digitar(u"12"_s);
    EXPECT_EQ(caixas.texts(), QStringList{abaixo + u"0"_s});
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(focado(), u"DBEdit187"_s);
    EXPECT_FALSE(t.findChild<QWidget *>(u"Panel2"_s)->isVisible());
    // The row already in the order is as it was.
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).cditem_iv, 12);
    EXPECT_EQ(t.Pedido().item(0).qtdeSol_iv, *sales::pedidos::LerNumeroDigitado(u"2"_s));
    EXPECT_EQ(t.DBText2->text(), u"16,00"_s);
}

// The factor left by a click on the price converts the row as Enter does.
TEST_P(OtherUnitScreenTest, TheFactorLeftByAClickConvertsTheRow)
{
    sales::TForm_Vendas &t = cestaNaOutraUnidade("30", u"2"_s);
    const sales::pedidos::Decimal carregado = *sales::pedidos::LerNumeroDigitado(t.DBEdit191->text());
    escolherCaixa(t);
    QTest::keyClicks(t.Edit1, u"12"_s);
    QTest::mouseClick(t.DBEdit191, Qt::LeftButton);
    EXPECT_FALSE(t.findChild<QWidget *>(u"Panel2"_s)->isVisible());
    ASSERT_EQ(focado(), u"DBEdit191"_s);
    EXPECT_EQ(t.DBEdit191->text(),
              sales::pedidos::FormatarNumero(carregado * sales::pedidos::Decimal::fromInt(12), 2));
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).Fator, sales::pedidos::Decimal::fromInt(12));
    EXPECT_EQ(t.Pedido().item(0).NumSerie, u"CX COM 12 UN"_s);
}

// The unit left by a click on the price is checked as by Enter, and the
// factor is asked next: the row never goes in under another unit than the
// one shown in the box.
TEST_P(OtherUnitScreenTest, TheUnitLeftByAClickIsCheckedAndTheFactorAsked)
{
    sales::TForm_Vendas &t = cestaNaOutraUnidade("30", u"2"_s);
    auto *unidade = t.findChild<QComboBox *>(u"CbUnd"_s);
    ASSERT_NE(unidade, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), unidade);
    caixas.clear();
    unidade->lineEdit()->selectAll();
    QTest::keyClicks(unidade, u"ZZ"_s);
    QTest::mouseClick(t.DBEdit191, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Unidade de Medida não cadastrada!"_s});
    QApplication::setActiveWindow(&t);
    EXPECT_EQ(QApplication::focusWidget(), unidade) << "the unit keeps the focus";
    unidade->lineEdit()->selectAll();
    QTest::keyClicks(unidade, u"CX"_s);
    QTest::mouseClick(t.DBEdit191, Qt::LeftButton);
    EXPECT_EQ(focado(), u"Edit1"_s);
    EXPECT_TRUE(t.findChild<QWidget *>(u"Panel2"_s)->isVisible());
    EXPECT_EQ(t.Pedido().quantidade(), 0);
}

// CESTA allowed to go negative: two boxes of 12 against 10 units in the
// store pass, and the order asks the other stores for the 14 units short,
// the store's balance beside them in units too.
TEST_P(OtherUnitScreenTest, WhatTheStoreLacksInAnotherUnitIsAskedInUnits)
{
    sales::TForm_Vendas &t = abrirComACesta("10");
    db().command(u"UPDATE T_ITENS SET NEGATIVO = 'S' WHERE CDITEM = 15"_s);
    digitarCesta(t, u"2"_s);
    escolherCaixa(t);
    caixas.clear();
    digitar(u"12"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "an item that may go negative is not held to the balance";
    ASSERT_EQ(focado(), u"DBEdit191"_s);
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(t.Pedido().item(0).qtdeSol_iv, *sales::pedidos::LerNumeroDigitado(u"2"_s));
    EXPECT_EQ(t.Pedido().item(0).qtdepend, *sales::pedidos::LerNumeroDigitado(u"14"_s));

    const qint64 nrven = gravar(t);
    ASSERT_GT(nrven, 0);
    EXPECT_EQ(valor(u"SELECT QTDESOL FROM T_REQVEN WHERE NRVEN = ? AND CDITEM = 15"_s, {nrven}), reais("14"));
    EXPECT_EQ(valor(u"SELECT SLDLOC FROM T_REQVEN WHERE NRVEN = ? AND CDITEM = 15"_s, {nrven}), reais("10"));
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 15 AND CDEMP = 1"_s), reais("-14"));
}


// A quantity typed again after the box was chosen is of the item's own unit:
// the unit is asked again from it, and the box at 12 charges 12 times the
// loaded price, not 12 times the box's.
TEST_P(OtherUnitScreenTest, AQuantityTypedAgainAfterTheBoxAsksTheUnitAgain)
{
    sales::TForm_Vendas &t = abrirComACesta("30");
    db().command(u"UPDATE T_ITENS SET NEGATIVO = 'S' WHERE CDITEM = 15"_s);
    digitarCesta(t, u"2"_s);
    const sales::pedidos::Decimal carregado = *sales::pedidos::LerNumeroDigitado(t.DBEdit191->text());
    const QString naCaixa = sales::pedidos::FormatarNumero(carregado * sales::pedidos::Decimal::fromInt(12), 2);
    escolherCaixa(t);
    digitar(u"12"_s);
    ASSERT_EQ(t.DBEdit191->text(), naCaixa);
    QTest::mouseClick(t.DBEdit190, Qt::LeftButton);
    ASSERT_EQ(focado(), u"DBEdit190"_s);
    t.DBEdit190->selectAll();
    digitar(u"3"_s);
    auto *unidade = t.findChild<QComboBox *>(u"CbUnd"_s);
    ASSERT_EQ(QApplication::focusWidget(), unidade);
    EXPECT_EQ(unidade->currentText(), u"UN"_s) << "the item's own unit first";
    EXPECT_EQ(t.findChild<QLabel *>(u"LbUnd"_s)->text(), u"UN"_s);
    EXPECT_EQ(t.DBEdit191->text(), sales::pedidos::FormatarNumero(carregado, 2));
    escolherCaixa(t);
    digitar(u"12"_s);
    EXPECT_EQ(t.DBEdit191->text(), naCaixa);
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    const sales::pedidos::ItemDoPedido &l = t.Pedido().item(0);
    EXPECT_EQ(l.qtdeSol_iv, sales::pedidos::Decimal::fromInt(3));
    EXPECT_EQ(l.Fator, sales::pedidos::Decimal::fromInt(12));
    EXPECT_EQ(l.unditem_iv, u"CX"_s);
    EXPECT_EQ(l.NumSerie, u"CX COM 12 UN"_s) << "one note";

    const qint64 nrven = gravar(t);
    ASSERT_GT(nrven, 0);
    EXPECT_EQ(valor(u"SELECT SALDO FROM T_SALDOIT WHERE CDITEM = 15 AND CDEMP = 1"_s), reais("-6"))
        << "3 boxes of 12 written off 30 units";
}

// Taking the item's own unit offered after the quantity typed again sells
// it in units, at the loaded price, with a factor of 1 and no box note.
TEST_P(OtherUnitScreenTest, TheOwnUnitTakenAfterTheBoxSellsUnits)
{
    sales::TForm_Vendas &t = abrirComACesta("30");
    digitarCesta(t, u"2"_s);
    const QString carregado = t.DBEdit191->text();
    escolherCaixa(t);
    digitar(u"2"_s);
    QTest::mouseClick(t.DBEdit190, Qt::LeftButton);
    t.DBEdit190->selectAll();
    digitar(u"3"_s);
    auto *unidade = t.findChild<QComboBox *>(u"CbUnd"_s);
    ASSERT_EQ(QApplication::focusWidget(), unidade);
    QTest::keyClick(unidade, Qt::Key_Return);
    ASSERT_EQ(focado(), u"Edit1"_s);
    EXPECT_EQ(t.Edit1->text(), u"1,00"_s);
    QTest::keyClick(t.Edit1, Qt::Key_Return);
    ASSERT_EQ(focado(), u"DBEdit191"_s);
    EXPECT_EQ(t.DBEdit191->text(), carregado);
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    const sales::pedidos::ItemDoPedido &l = t.Pedido().item(0);
    EXPECT_EQ(l.qtdeSol_iv, sales::pedidos::Decimal::fromInt(3));
    EXPECT_EQ(l.Fator, sales::pedidos::Decimal::fromInt(1));
    EXPECT_EQ(l.unditem_iv.trimmed(), u"UN"_s);
    EXPECT_EQ(l.NumSerie, QString());
    EXPECT_EQ(sales::pedidos::FormatarNumero(l.precpra_iv, 2), carregado);
}

// A produced item's price is typed only with "Alterar Preços": raising
// prices alone leaves it read-only, and what is typed into it is not taken.
TEST_P(OtherUnitScreenTest, AProducedItemsPriceNeedsTheRightToChangePrices)
{
    cadastrarCesta();
    contexto.direitos = shell::DireitosDoUsuario(
        u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos2"_s, u"PedidodeVendaVisualizaFormuladoItem1"_s});
    db().command(u"INSERT INTO T_UNDMED (CDUNDMED, DEUNDMED, COMPSN) VALUES ('UN', 'UNIDADE', 'S')"_s);
    sales::TForm_Vendas &t = abrirComFinalizacao();
    clicarNoCodigo();
    digitarCesta(t, u"2"_s);
    auto *unidade = t.findChild<QComboBox *>(u"CbUnd"_s);
    ASSERT_EQ(QApplication::focusWidget(), unidade);
    QTest::keyClick(unidade, Qt::Key_Return);
    QTest::keyClick(t.Edit1, Qt::Key_Return);
    ASSERT_EQ(focado(), u"DBEdit191"_s);
    EXPECT_TRUE(t.DBEdit191->isReadOnly());
    const QString carregado = t.DBEdit191->text();
    QTest::keyClicks(t.DBEdit191, u"99"_s);
    QTest::keyClick(t.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(t.Pedido().quantidade(), 1);
    EXPECT_EQ(sales::pedidos::FormatarNumero(t.Pedido().item(0).precpra_iv, 2), carregado);
}


VX_DB_TEST_SUITE(OtherUnitScreenTest);

} // namespace vx::test

