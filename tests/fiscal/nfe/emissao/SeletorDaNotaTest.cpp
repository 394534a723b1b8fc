#include "tests/fiscal/nfe/emissao/TelaDaNotaFixture.h"
#include "tests/support/DialogosDeTeste.h"

#include "core/db/Session.h"
#include "core/shell/SessaoDoMenu.h"
#include "fiscal/nfe/forms/ModelosDaNota.h"
#include "fiscal/nfe/forms/NfeScreens.h"
#include "fiscal/nfe/forms/Tf_ImportaProdutos.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QInputDialog>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The product picker of a consumer's invoice, driven by its keys. Two price
// tables; product 1 lists at 100 with minimum 80 and cost 61, product 2 at
// 50 with minimum 40 and cost 33, so that no price, cost or minimum stands
// in for another.
class SeletorDaNotaTest : public TelaDaNotaFixture
{
protected:
    void SetUp() override
    {
        TelaDaNotaFixture::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'MAIS DEZ', 10, 'A'), "
                     "(2, 'MENOS DEZ', 10, 'D')"_s);
        db().command(u"UPDATE T_ITENS SET PRECOMIN = 80, CUSTO = 61, CEST = '0100100' WHERE CDITEM = 1"_s);
        db().command(u"UPDATE T_ITENS SET PRECOMIN = 40, CUSTO = 33 WHERE CDITEM = 2"_s);
        // The configured consumer, read by the invoice when it opens.
        m_consumidor = inserirCliente(u"SP"_s);
        contexto.config.SetCODCONS(m_consumidor);
        nfe::setupNfeScreens(contexto.telas);
    }
    // A code typed and Enter: found, the quantity has the focus.
    static void codigo(nfe::Tf_ImportaProdutos &picker, const QString &c)
    {
        picker.DBEdit1->setFocus();
        QTest::keyClicks(picker.DBEdit1, c);
        QTest::keyClick(picker.DBEdit1, Qt::Key_Return);
    }
    // Product 1 entered and left by its price, then product 2 found and its
    // quantity typed as 3: its price not yet left, it is still being entered.
    static void umaPostadaEOutraEmEntrada(nfe::Tf_ImportaProdutos &picker)
    {
        codigo(picker, u"1"_s);
        QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
        QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
        codigo(picker, u"2"_s);
        picker.DBEdit190->selectAll();
        QTest::keyClicks(picker.DBEdit190, u"3"_s);
    }
    static void mostrar(nfe::Tf_ImportaProdutos &picker)
    {
        picker.show();
        QApplication::setActiveWindow(&picker);
    }
    // A search box's text typed, then Enter: its search.
    static void buscar(QLineEdit *caixa, const QString &texto)
    {
        caixa->setFocus();
        QTest::keyClicks(caixa, texto);
        QTest::keyClick(caixa, Qt::Key_Return);
    }
    // Typed over the field's text, then Enter.
    static void digitarEEnter(QLineEdit *e, const QString &texto)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The picker the invoice opened over itself, while it is open.
    static nfe::Tf_ImportaProdutos *seletorDe(const QWidget &tela)
    {
        return dynamic_cast<nfe::Tf_ImportaProdutos *>(tela.findChild<QWidget *>(u"f_ImportaProdutos"_s));
    }
    // The invoice shown for the consumer customer and CFOP 5102, and "+"
    // pressed: the picker it opens over itself, active.
    nfe::Tf_ImportaProdutos *abrirPeloMais(nfe::TF_Nfs &tela)
    {
        tela.show();
        QApplication::setActiveWindow(&tela);
        DigitarESair(tela.DBEdit4, QString::number(m_consumidor));
        DigitarESair(tela.DBEdit1, u"5102"_s);
        QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
        nfe::Tf_ImportaProdutos *picker = seletorDe(tela);
        if (picker)
            QApplication::setActiveWindow(picker);
        return picker;
    }
    static QString celula(const QTableView *g, int linha, int coluna)
    {
        return g->model()->index(linha, coluna).data().toString();
    }

private:
    int m_consumidor = 0;
};

// The invoice of the consumer customer gets its items from the picker: "+"
// opens it over the invoice; at a branch whose city differs from the head
// office's, the prices, cost and tax situation are that city's row; a point
// typed in the quantity is its comma; "Concluir" hands the rows to the
// invoice's grid. The hand-back is no correction of the product register:
// its CST, CEST and unit stay as registered.
TEST_P(SeletorDaNotaTest, ConsumidorRecebeOsItensDoSeletorNaGradeDaNota)
{
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, PRECOMIN, CUSTO, CODCST) VALUES "
                 "(3509502, 1, 1, 120, 90, 85, '020'), (3550308, 1, 1, 130, 95, 87, '060'), "
                 "(3550308, 2, 1, 55, 45, 41, '000')"_s);
    // The session as the login loads it from the registers: the head
    // office, company 2, in São Paulo; the logged company 1 in Campinas.
    db().command(u"INSERT INTO T_CID (AUTOCOD, DECID, UF, IBGE) VALUES (9001, 'SÃO PAULO', 'SP', 3550308), "
                 "(9002, 'CAMPINAS', 'SP', 3509502)"_s);
    db().command(u"UPDATE T_EMP SET CIDEMP = 'CAMPINAS', TIPOEMP = '01' WHERE CDEMP = 1"_s);
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, FANTEMP, CNPJEMP, ESTEMP, CIDEMP, MATRIZ, SERIENFE, MODELO) VALUES "
                 "(2, 'MATRIZ', 'MATRIZ', '12345678000276', 'SP', 'SÃO PAULO', 'S', '1', 55)"_s);
    contexto.empresa = *orm::TSimpleDAO<TT_EMP>(orm::TSimpleQuery::New(db())).Find(1);
    shell::CarregarDadosDaSessao(db(), contexto.empresa, contexto.config, contexto.sessao);
    ASSERT_EQ(contexto.sessao.ibgematriz, 3550308);
    ASSERT_EQ(contexto.sessao.ibgeemplog, 3509502);
    nfe::TF_Nfs tela(contexto);
    nfe::Tf_ImportaProdutos *picker = abrirPeloMais(tela);
    ASSERT_TRUE(picker);
    ASSERT_TRUE(picker->isWindow());
    EXPECT_EQ(picker->windowTitle(), u"Importa Produtos"_s);

    picker->NomeTab->setCurrentIndex(1);
    emit picker->NomeTab->activated(1);
    ASSERT_EQ(picker->seletor().tipotabpreco, u"D"_s);
    codigo(*picker, u"1"_s);
    ASSERT_TRUE(picker->DBEdit190->hasFocus());
    EXPECT_EQ(picker->DBEdit191->text(), u"108,00"_s) << "the city's 120 less 10 %";
    digitarEEnter(picker->DBEdit4, u"cx"_s);
    digitarEEnter(picker->DBEdit190, u"2.5"_s);
    ASSERT_TRUE(picker->DBEdit191->hasFocus());
    QTest::keyClick(picker->DBEdit191, Qt::Key_Return);
    ASSERT_TRUE(picker->DBEdit1->hasFocus());
    EXPECT_EQ(picker->lbtotal->text(), u"270,00"_s);
    // No row of the branch's city: not found, whatever the head office's rows.
    caixas.answer(u"OK"_s);
    codigo(*picker, u"2"_s);
    EXPECT_EQ(caixas.texts(), QStringList{nfe::SeletorDeProdutos::MensagemNaoEncontrado()});
    ASSERT_EQ(picker->seletor().linhas.size(), 1u);

    QTest::mouseClick(picker->BitBtn1, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(seletorDe(tela)) << "closed";
    const QAbstractItemModel *grade = tela.DBGrid1->model();
    ASSERT_EQ(grade->rowCount(), 1);
    ASSERT_EQ(tela.regras().itens.size(), 1u);
    const nfe::ItemDaNota &it = tela.regras().itens[0];
    EXPECT_EQ(it.cditem, 1);
    EXPECT_EQ(it.qtde, money("2,5"));
    EXPECT_EQ(it.preco, preco("108"));
    EXPECT_EQ(it.custo, money("85"));
    EXPECT_EQ(it.codcst, u"020"_s);
    EXPECT_EQ(it.und, u"CX"_s);
    EXPECT_EQ(it.cfop, u"5102"_s);
    EXPECT_EQ(grade->index(0, nfe::ItensDaNotaModel::qtde).data().toString(), u"2,5"_s);
    EXPECT_EQ(tela.regras().cab.vlpro, money("270"));

    auto q = db().exec(u"SELECT CODCST, CEST, UNDVEN, CLASFIS FROM T_ITENS WHERE CDITEM = 1"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), u"000"_s) << "the register's CST, not the city's";
    EXPECT_EQ(q.value(1).toString().trimmed(), u"0100100"_s) << "the CEST kept";
    EXPECT_EQ(q.value(2).toString().trimmed(), u"UN"_s) << "the unit typed is the invoice's";
    EXPECT_EQ(q.value(3).toString().trimmed(), u"22222222"_s);
}

// The rows handed back: the invoice's cursor on its first row, once the
// picker has closed; the picker closed by its close box leaves the cursor
// where it was.
TEST_P(SeletorDaNotaTest, DevolucaoPoeOCursorNaPrimeiraLinhaDaNota)
{
    nfe::TF_Nfs tela(contexto);
    const auto lancarEConcluir = [this](nfe::Tf_ImportaProdutos &picker, const QString &c) {
        codigo(picker, c);
        QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
        QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
        QTest::mouseClick(picker.BitBtn1, Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    };
    nfe::Tf_ImportaProdutos *picker = abrirPeloMais(tela);
    ASSERT_TRUE(picker);
    codigo(*picker, u"1"_s);
    QTest::keyClick(picker->DBEdit190, Qt::Key_Return);
    QTest::keyClick(picker->DBEdit191, Qt::Key_Return);
    lancarEConcluir(*picker, u"2"_s);
    ASSERT_FALSE(seletorDe(tela));
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 0);

    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, nfe::ItensDaNotaModel::qtde));
    QApplication::setActiveWindow(&tela);
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    picker = seletorDe(tela);
    ASSERT_TRUE(picker);
    picker->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    ASSERT_FALSE(seletorDe(tela));
    EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 1) << "nothing handed back";

    QApplication::setActiveWindow(&tela);
    QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
    picker = seletorDe(tela);
    ASSERT_TRUE(picker);
    QApplication::setActiveWindow(picker);
    lancarEConcluir(*picker, u"3"_s);
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(tela.regras().itens[2].cditem, 3);
    EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 0);
}

// The window's close box hands nothing back.
TEST_P(SeletorDaNotaTest, FecharSemConcluirNaoDevolveNada)
{
    nfe::TF_Nfs tela(contexto);
    nfe::Tf_ImportaProdutos *picker = abrirPeloMais(tela);
    ASSERT_TRUE(picker);
    codigo(*picker, u"1"_s);
    QTest::keyClick(picker->DBEdit190, Qt::Key_Return);
    QTest::keyClick(picker->DBEdit191, Qt::Key_Return);
    ASSERT_EQ(picker->seletor().linhas.size(), 1u);
    picker->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    EXPECT_FALSE(seletorDe(tela));
    EXPECT_TRUE(tela.regras().itens.empty());
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 0);
}

// The searches read the logged user's filter lines, not another user's.
TEST_P(SeletorDaNotaTest, FiltroDoUsuarioLogado)
{
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'ACME' WHERE CDITEM IN (1, 2)"_s);
    db().command(u"INSERT INTO T_FILVEN (CDUSU, FILTRO) VALUES ('ADMIN', 'AND cditem <> 2'), "
                 "('OUTRO', 'AND cditem <> 1')"_s);
    for (const char *usuario : {"ADMIN", "OUTRO"}) {
        SCOPED_TRACE(usuario);
        contexto.usuario.SetCDUSU(QString::fromLatin1(usuario));
        nfe::Tf_ImportaProdutos picker(contexto, regras());
        mostrar(picker);
        buscar(picker.Edit2, u"acme"_s);
        ASSERT_TRUE(picker.modoDeBusca());
        ASSERT_EQ(picker.dbgven->model()->rowCount(), 1);
        EXPECT_EQ(celula(picker.dbgven, 0, 0), QByteArray(usuario) == "ADMIN" ? u"1"_s : u"2"_s);
    }
}

// A product sold only with a supervisor's release: leaving its price asks
// for it (mode 4, its caption, the balance group hidden) of a user who is
// not an administrator, by code or chosen from a search; refused, the row
// goes with its message and the code takes the focus.
TEST_P(SeletorDaNotaTest, VendaLiberadaComSenha)
{
    db().command(u"UPDATE T_ITENS SET LIBERADOCOMSENHA = 'S' WHERE CDITEM = 2"_s);
    DialogosDeTeste dialogos{contexto};
    const struct
    {
        const char *caso;
        bool administrador, pelaBusca, liberado;
        int pedidos;
        bool fica;
    } casos[] = {
        {"a clerk, refused", false, false, false, 1, false},
        {"a clerk, released", false, false, true, 1, true},
        {"a clerk choosing it from a search, refused", false, true, false, 1, false},
        {"an administrator is not asked", true, false, false, 0, true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogos.liberacoes.clear();
        dialogos.liberacao.ok = c.liberado;
        caixas.clear();
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, c.administrador, {});
        nfe::Tf_ImportaProdutos picker(contexto, regras());
        mostrar(picker);
        codigo(picker, u"1"_s);
        QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
        QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
        ASSERT_EQ(picker.seletor().linhas.size(), 1u);
        EXPECT_TRUE(dialogos.liberacoes.isEmpty()) << "product 1 needs none";
        if (c.pelaBusca) {
            buscar(picker.DBEdit187, u"arru"_s);
            ASSERT_TRUE(picker.modoDeBusca());
            QTest::keyClick(picker.dbgven, Qt::Key_Return);
        } else {
            codigo(picker, u"2"_s);
        }
        ASSERT_TRUE(picker.DBEdit190->hasFocus());
        ASSERT_EQ(picker.seletor().linhas.size(), 2u);
        if (!c.fica)
            caixas.answer(u"OK"_s);
        QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
        QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
        ASSERT_EQ(dialogos.liberacoes.size(), c.pedidos);
        if (c.pedidos) {
            EXPECT_EQ(dialogos.liberacoes[0].modo, 4);
            EXPECT_EQ(dialogos.liberacoes[0].titulo, u"Venda só liberada com senha:"_s);
            EXPECT_TRUE(dialogos.liberacoes[0].esconderInformado);
        }
        EXPECT_EQ(caixas.texts(), c.fica ? QStringList() : QStringList{u"A venda deste produto não foi autorizada!"_s});
        EXPECT_EQ(picker.seletor().linhas.size(), c.fica ? 2u : 1u);
        EXPECT_EQ(picker.dbgven->model()->rowCount(), c.fica ? 2 : 1);
        EXPECT_EQ(picker.lbtotal->text(), c.fica ? u"150,00"_s : u"100,00"_s);
        EXPECT_TRUE(picker.DBEdit1->hasFocus());
    }
}

// A product flagged ItProdSN keeps its price while its row is entered,
// also for a user who may change prices; another product's price is typed.
TEST_P(SeletorDaNotaTest, PrecoSoDeLeituraDoItemDeProducao)
{
    db().command(u"UPDATE T_ITENS SET ITPRODSN = 'S' WHERE CDITEM = 2"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    mostrar(picker);
    const struct
    {
        const char *caso;
        QString codigo;
        bool leitura;
        const char *preco;
    } casos[] = {
        {"ItProdSN: read-only", u"2"_s, true, "50"},
        {"another product: typed", u"1"_s, false, "95"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        codigo(picker, c.codigo);
        QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
        ASSERT_TRUE(picker.DBEdit191->hasFocus());
        EXPECT_EQ(picker.DBEdit191->isReadOnly(), c.leitura);
        picker.DBEdit191->selectAll();
        QTest::keyClicks(picker.DBEdit191, u"95"_s);
        QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
        ASSERT_TRUE(picker.DBEdit1->hasFocus());
        EXPECT_EQ(picker.seletor().linhas.back().precpra, preco(c.preco));
    }
}

// The same product typed twice is refused with its message; a product that
// takes a complement asks for at most 59 less its description's letters,
// keeps as many, and refuses the same complement twice.
TEST_P(SeletorDaNotaTest, DuplicadoEComplementoPeloCodigo)
{
    const QString cinquenta = u"ARRUELA LISA DE ACO INOXIDAVEL PARA PARAFUSO M8 X1"_s;
    ASSERT_EQ(cinquenta.size(), 50);
    db().command(u"UPDATE T_ITENS SET PEDCOMPLSN = 'S', DEITEM = ? WHERE CDITEM = 2"_s, {u"  "_s + cinquenta + u" "_s});
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    mostrar(picker);
    codigo(picker, u"1"_s);
    QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
    QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
    caixas.answer(u"OK"_s);
    codigo(picker, u"1"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Este item ja encontra-se na lista."_s});
    EXPECT_EQ(picker.seletor().linhas.size(), 1u);
    EXPECT_TRUE(picker.DBEdit1->hasFocus());
    EXPECT_TRUE(picker.DBEdit1->text().isEmpty());

    const auto responder = [this](const QString &resposta) {
        modais.expect([resposta](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            EXPECT_EQ(d->windowTitle(), u"Complemento do Item"_s);
            EXPECT_EQ(d->labelText(), u"Máximo 9 letras"_s);
            EXPECT_TRUE(d->textValue().isEmpty());
            d->setTextValue(resposta);
            d->accept();
        });
    };
    responder(u"azul marinho"_s);
    codigo(picker, u"2"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 2u);
    EXPECT_EQ(picker.seletor().linhas[1].deitem, cinquenta + u" AZUL MARI"_s);
    QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
    QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
    caixas.clear();
    caixas.answer(u"OK"_s);
    responder(u"Azul Marinho"_s);
    codigo(picker, u"2"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Este item ja encontra-se na lista."_s});
    EXPECT_EQ(picker.seletor().linhas.size(), 2u);
    caixas.clear();
    responder(u"verde"_s);
    codigo(picker, u"2"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 3u);
    EXPECT_EQ(picker.seletor().linhas[2].deitem, cinquenta + u" VERDE"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// A search's results tell their available stock by the colour of their
// text: none red, above a marked maximum blue, under a minimum green.
TEST_P(SeletorDaNotaTest, CorDoSaldoNosResultados)
{
    db().command(u"DELETE FROM T_SALDOIT"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'ACME', EMINITEM = 0, EMAXITEM = 0, DIFESTMAX = 'N'"_s);
    db().command(u"UPDATE T_ITENS SET EMAXITEM = 10, DIFESTMAX = 'S' WHERE CDITEM = 3"_s);
    db().command(u"UPDATE T_ITENS SET EMINITEM = 5 WHERE CDITEM = 4"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDITEM, EMPITEM, CDEMP, SALDO, ESTMIN) VALUES (1, 1, 1, 7, 0), "
                 "(3, 1, 1, 11, 0), (4, 1, 1, 4, 0), (5, 1, 1, 3, 0)"_s);
    db().command(u"INSERT INTO T_ITRESERV (CDITEM, EMPITEM, CDEMP, EMPSOLIC, QTDE, ST) VALUES (5, 1, 1, 2, 3, 'A')"_s);
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    mostrar(picker);
    buscar(picker.Edit2, u"acme"_s);
    ASSERT_TRUE(picker.modoDeBusca());
    const QAbstractItemModel *m = picker.dbgven->model();
    ASSERT_EQ(m->rowCount(), 5);
    const QMap<QString, QColor> esperadas{
        {u"ARRUELA"_s, QColor(255, 0, 0)},       // no balance row
        {u"MONTAGEM"_s, QColor(0, 128, 0)},      // 4 under its minimum 5
        {u"MOTOR"_s, QColor(255, 0, 0)},         // 3 less its reservation of 3
        {u"PARAFUSO  SEXTAVADO   AÇO"_s, QColor()}, // 7, no minimum nor maximum
        {u"REFRIGERANTE"_s, QColor(0, 0, 255)},  // 11 over its marked maximum 10
    };
    for (int r = 0; r < m->rowCount(); ++r) {
        const QString d = m->index(r, 1).data().toString();
        SCOPED_TRACE(d.toStdString());
        ASSERT_TRUE(esperadas.contains(d));
        for (int c = 0; c < m->columnCount(); ++c) {
            const QVariant cor = m->index(r, c).data(Qt::ForegroundRole);
            if (esperadas[d].isValid())
                EXPECT_EQ(cor.value<QBrush>().color(), esperadas[d]) << "column " << c;
            else
                EXPECT_FALSE(cor.isValid()) << "column " << c;
        }
    }
}

// The selected result is drawn in white over the selection, whatever its
// stock's colour; the others keep theirs (red here: no balance anywhere).
TEST_P(SeletorDaNotaTest, ResultadoSelecionadoEmBranco)
{
    db().command(u"DELETE FROM T_SALDOIT"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'ACME'"_s);
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    mostrar(picker);
    buscar(picker.Edit2, u"acme"_s);
    ASSERT_TRUE(picker.modoDeBusca());
    picker.dbgven->setCurrentIndex(picker.dbgven->model()->index(0, 1));
    QCoreApplication::processEvents();
    const QImage imagem = picker.dbgven->viewport()->grab().toImage();
    // The pixels of a row's description cell drawn reddish and white.
    const auto tintas = [&](int linha) {
        const QRect celula = picker.dbgven->visualRect(picker.dbgven->model()->index(linha, 1));
        int vermelhos = 0, brancos = 0;
        for (int x = celula.left(); x <= celula.right(); ++x)
            for (int y = celula.top(); y <= celula.bottom(); ++y) {
                const QColor c(imagem.pixel(x, y));
                vermelhos += c.red() > c.green() + 80 && c.red() > c.blue() + 80;
                brancos += c.red() > 230 && c.green() > 230 && c.blue() > 230;
            }
        return std::pair{vermelhos, brancos};
    };
    const auto [vermelhosDaSelecionada, brancosDaSelecionada] = tintas(0);
    EXPECT_EQ(vermelhosDaSelecionada, 0);
    EXPECT_GT(brancosDaSelecionada, 0);
    const auto [vermelhosDaOutra, brancosDaOutra] = tintas(1);
    EXPECT_GT(vermelhosDaOutra, 0);
    EXPECT_EQ(brancosDaOutra, 0);
}

// Numbers of four digits in the entry fields: a quantity of 1000 and a
// price over 1000 go back and forth through the fields as they are, and
// the total reads with its thousands mark.
TEST_P(SeletorDaNotaTest, MilharesNosCamposDeEntrada)
{
    db().command(u"UPDATE T_ITENS SET PRECO = 1250.5 WHERE CDITEM = 2"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    mostrar(picker);
    codigo(picker, u"1"_s);
    picker.DBEdit190->selectAll();
    QTest::keyClicks(picker.DBEdit190, u"1000"_s);
    // To the grid and back: the fields show the row again, and leaving them
    // reads what they show.
    QTest::mouseClick(picker.dbgven->viewport(), Qt::LeftButton, {},
                      picker.dbgven->visualRect(picker.dbgven->model()->index(0, 1)).center());
    ASSERT_TRUE(picker.dbgven->hasFocus());
    ASSERT_EQ(picker.seletor().linhas[0].qtde, Currency::fromInt(1000));
    QTest::mouseClick(picker.DBEdit190, Qt::LeftButton);
    ASSERT_TRUE(picker.DBEdit190->hasFocus());
    QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
    ASSERT_TRUE(picker.DBEdit191->hasFocus());
    QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    EXPECT_EQ(picker.seletor().linhas[0].qtde, Currency::fromInt(1000));
    EXPECT_EQ(picker.lbtotal->text(), u"100.000,00"_s);

    codigo(picker, u"2"_s);
    QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
    ASSERT_TRUE(picker.DBEdit191->hasFocus());
    // One digit typed at the end of the price shown.
    picker.DBEdit191->end(false);
    QTest::keyClick(picker.DBEdit191, Qt::Key_Backspace);
    QTest::keyClicks(picker.DBEdit191, u"1"_s);
    QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
    ASSERT_EQ(picker.seletor().linhas.size(), 2u);
    EXPECT_EQ(picker.seletor().linhas[1].precpra, preco("1250,51"));
    EXPECT_EQ(picker.lbtotal->text(), u"101.250,51"_s);
}

// The general discount typed with a point: the point is its comma.
TEST_P(SeletorDaNotaTest, DescontoGeralComPonto)
{
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    mostrar(picker);
    codigo(picker, u"1"_s);
    QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
    QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
    ASSERT_NE(picker.BotaoDoPreco(), nullptr);
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        auto *campo = d->findChild<QLineEdit *>();
        ASSERT_TRUE(campo);
        campo->selectAll();
        QTest::keyClicks(campo, u"2.5"_s);
        EXPECT_EQ(campo->text(), u"2,5"_s);
        d->accept();
    });
    QTest::mouseClick(picker.BotaoDoPreco(), Qt::LeftButton);
    EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("97,5"));
    EXPECT_EQ(picker.lbtotal->text(), u"97,50"_s);
}

// "Concluir" with a row still being entered (its quantity typed, its price
// not yet left) hands it back with the others,
// but a product sold only with a supervisor's release asks for it first,
// as leaving its price does: refused, the row leaves the list, the picker
// stays open and nothing reaches the invoice yet.
TEST_P(SeletorDaNotaTest, ConcluirPedeALiberacaoDaLinhaEmEntrada)
{
    db().command(u"UPDATE T_ITENS SET LIBERADOCOMSENHA = 'S' WHERE CDITEM = 2"_s);
    DialogosDeTeste dialogos{contexto};
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {});
    for (const bool liberado : {false, true}) {
        SCOPED_TRACE(liberado ? "released" : "refused");
        dialogos.liberacoes.clear();
        dialogos.liberacao.ok = liberado;
        caixas.clear();
        regras().itens.clear();
        nfe::Tf_ImportaProdutos picker(contexto, regras());
        mostrar(picker);
        // The quantity typed, and "Concluir" clicked from there: the price
        // was never left.
        umaPostadaEOutraEmEntrada(picker);
        ASSERT_EQ(picker.seletor().linhas.size(), 2u);
        if (!liberado)
            caixas.answer(u"OK"_s);
        QTest::mouseClick(picker.BitBtn1, Qt::LeftButton);
        EXPECT_EQ(dialogos.liberacoes.size(), 1) << "asked once";
        if (!liberado) {
            EXPECT_EQ(caixas.texts(), QStringList{u"A venda deste produto não foi autorizada!"_s});
            ASSERT_EQ(picker.seletor().linhas.size(), 1u);
            EXPECT_EQ(picker.seletor().linhas[0].cditem, 1);
            EXPECT_TRUE(picker.isVisible()) << "still open";
            EXPECT_TRUE(regras().itens.empty());
            QTest::mouseClick(picker.BitBtn1, Qt::LeftButton);
            EXPECT_EQ(dialogos.liberacoes.size(), 1);
        }
        EXPECT_FALSE(picker.isVisible());
        ASSERT_EQ(regras().itens.size(), liberado ? 2u : 1u);
        EXPECT_EQ(regras().itens.back().qtde, liberado ? Currency::fromInt(3) : Currency::fromInt(1));
    }
}

// The manufacturer box, entered while it shows a text, gives up the row
// being entered as the description box does; the text stays.
TEST_P(SeletorDaNotaTest, FabricanteComTextoDescartaALinhaEmEntrada)
{
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    mostrar(picker);
    caixas.answer(u"OK"_s);
    buscar(picker.Edit2, u"zzz"_s);
    ASSERT_EQ(caixas.texts(), QStringList{nfe::SeletorDeProdutos::MensagemNaoEncontrado()});
    ASSERT_TRUE(picker.DBEdit1->hasFocus());
    codigo(picker, u"1"_s);
    ASSERT_EQ(picker.seletor().linhas.size(), 1u);
    QTest::mouseClick(picker.Edit2, Qt::LeftButton);
    ASSERT_TRUE(picker.Edit2->hasFocus());
    EXPECT_TRUE(picker.seletor().linhas.empty()) << "the row being entered went";
    EXPECT_EQ(picker.Edit2->text(), u"ZZZ"_s);
    EXPECT_EQ(picker.lbtotal->text(), u"0,00"_s);
    // Empty, it gives nothing up.
    picker.Edit2->clear();
    codigo(picker, u"1"_s);
    QTest::mouseClick(picker.Edit2, Qt::LeftButton);
    EXPECT_EQ(picker.seletor().linhas.size(), 1u);
}

// A search's results at a branch of another city: the city's price times
// the table in the price column; "1" takes it, as Enter does, "2" the
// city's minimum.
TEST_P(SeletorDaNotaTest, PrecoDaCidadeNosResultadosEAsTeclas1E2)
{
    db().command(u"INSERT INTO T_CUSTOCID (CODIBGE, CDITEM, EMPITEM, PRECO, PRECOMIN, CUSTO, CODCST) VALUES "
                 "(3106200, 2, 1, 60, 44, 41, '000'), (3550308, 2, 1, 70, 50, 45, '000')"_s);
    contexto.sessao.ibgematriz = 3550308;
    contexto.sessao.ibgeemplog = 3106200;
    const struct
    {
        const char *caso;
        Qt::Key tecla;
        const char *preco;
    } casos[] = {
        {"1: the table's price", Qt::Key_1, "54"},
        {"Enter: the same", Qt::Key_Return, "54"},
        {"2: the table's minimum", Qt::Key_2, "39,6"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        nfe::Tf_ImportaProdutos picker(contexto, regras());
        mostrar(picker);
        picker.NomeTab->setCurrentIndex(1);
        emit picker.NomeTab->activated(1);
        buscar(picker.DBEdit187, u"arru"_s);
        ASSERT_TRUE(picker.modoDeBusca());
        ASSERT_EQ(picker.dbgven->model()->rowCount(), 1);
        EXPECT_EQ(celula(picker.dbgven, 0, 6), u"54,00"_s) << "60 less 10 %";
        QTest::keyClick(picker.dbgven, c.tecla);
        ASSERT_EQ(picker.seletor().linhas.size(), 1u);
        EXPECT_EQ(picker.seletor().linhas[0].precpra, preco(c.preco));
        EXPECT_EQ(picker.seletor().linhas[0].custo, money("41"));
        EXPECT_TRUE(picker.DBEdit190->hasFocus());
    }
}

// A cell typed into on the second of two rows of one product (two
// complements): that row takes it and keeps the cursor, the other stays.
TEST_P(SeletorDaNotaTest, CelulaDaSegundaLinhaDoMesmoProduto)
{
    db().command(u"UPDATE T_ITENS SET PEDCOMPLSN = 'S' WHERE CDITEM = 2"_s);
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    mostrar(picker);
    for (const QString &cor : {u"azul"_s, u"verde"_s}) {
        modais.expect([cor](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            d->setTextValue(cor);
            d->accept();
        });
        codigo(picker, u"2"_s);
        QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
        QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
    }
    ASSERT_EQ(picker.seletor().linhas.size(), 2u);
    QApplication::setActiveWindow(&picker);
    QTableView *g = picker.dbgven;
    g->setFocus();
    g->setCurrentIndex(g->model()->index(1, 5));
    QTest::keyClicks(g, u"3"_s);
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor && g->isAncestorOf(editor));
    QTest::keyClick(editor, Qt::Key_Return);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(picker.seletor().linhas[0].qtde, Currency::fromInt(1));
    EXPECT_EQ(picker.seletor().linhas[1].qtde, Currency::fromInt(3));
    EXPECT_EQ(g->currentIndex().row(), 1);
    EXPECT_EQ(celula(g, 1, 7), u"150,00"_s);
    EXPECT_EQ(picker.lbtotal->text(), u"200,00"_s);
}

// The rights the picker reads, each withheld and granted: selling below
// the minimum keeps the table's list price when a table is picked, else
// the minimum counts; seeing every store's stock counts the other stores'
// balance in a result's colour (none here, 5 at store 2).
TEST_P(SeletorDaNotaTest, DireitosDoMinimoEDosSaldos)
{
    db().command(u"UPDATE T_ITENS SET PRECOMIN = 130 WHERE CDITEM = 1"_s);
    db().command(u"DELETE FROM T_SALDOIT WHERE CDITEM = 2"_s);
    db().command(u"INSERT INTO T_SALDOIT (CDITEM, EMPITEM, CDEMP, SALDO, ESTMIN) VALUES (2, 1, 2, 5, 0)"_s);
    db().command(u"UPDATE T_ITENS SET EMINITEM = 0, EMAXITEM = 0, DIFESTMAX = 'N' WHERE CDITEM = 2"_s);
    const struct
    {
        const char *caso;
        QStringList direitos;
        const char *preco;
        QColor cor;
    } casos[] = {
        {"neither right", {}, "143", QColor(255, 0, 0)},
        {"may sell below the minimum", {u"Venderabaixodopreomnimo1"_s}, "110", QColor(255, 0, 0)},
        {"sees every store's stock", {u"PedidodeVendasVertodosossaldosestoque1"_s}, "143", QColor()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, c.direitos);
        nfe::Tf_ImportaProdutos picker(contexto, regras());
        mostrar(picker);
        codigo(picker, u"1"_s);
        QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
        QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
        picker.NomeTab->setCurrentIndex(0);
        emit picker.NomeTab->activated(0);
        ASSERT_EQ(picker.seletor().linhas.size(), 1u);
        EXPECT_EQ(picker.seletor().linhas[0].precpra, preco(c.preco));
        buscar(picker.DBEdit187, u"arru"_s);
        ASSERT_TRUE(picker.modoDeBusca());
        // Under "Local ", the logged store's own stock (none), whatever the right.
        EXPECT_EQ(celula(picker.dbgven, 0, 5), u"0"_s);
        const QVariant cor = picker.dbgven->model()->index(0, 1).data(Qt::ForegroundRole);
        if (c.cor.isValid())
            EXPECT_EQ(cor.value<QBrush>().color(), c.cor);
        else
            EXPECT_FALSE(cor.isValid());
    }
}


// A result chosen from a search gives up the row found before it and not
// yet left by its price (one the search box was entered beside, empty):
// that row never reaches the list, nor slips past the supervisor's release
// its product asks for.
TEST_P(SeletorDaNotaTest, EscolhaDaBuscaDescartaALinhaEmEntrada)
{
    db().command(u"UPDATE T_ITENS SET LIBERADOCOMSENHA = 'S' WHERE CDITEM IN (1, 4)"_s);
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'ZETA' WHERE CDITEM = 2"_s);
    // Product 4 has no description: the description box stays empty beside its row.
    db().command(u"UPDATE T_ITENS SET DEITEM = '' WHERE CDITEM = 4"_s);
    DialogosDeTeste dialogos{contexto};
    dialogos.liberacao.ok = false;
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {});
    struct Caso
    {
        const char *caso;
        QString codigo;
        QLineEdit *nfe::Tf_ImportaProdutos::*caixa;
        QString texto;
    };
    const Caso casos[] = {
        {"by the manufacturer box", u"1"_s, &nfe::Tf_ImportaProdutos::Edit2, u"zeta"_s},
        {"by the empty description box", u"4"_s, &nfe::Tf_ImportaProdutos::DBEdit187, u"arru"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.caso);
        dialogos.liberacoes.clear();
        nfe::Tf_ImportaProdutos picker(contexto, regras());
        mostrar(picker);
        codigo(picker, c.codigo);
        ASSERT_TRUE(picker.DBEdit190->hasFocus());
        ASSERT_EQ(picker.seletor().linhas.size(), 1u);
        QLineEdit *caixa = picker.*c.caixa;
        ASSERT_TRUE(caixa->text().isEmpty());
        QTest::mouseClick(caixa, Qt::LeftButton);
        ASSERT_TRUE(caixa->hasFocus());
        QTest::keyClicks(caixa, c.texto);
        QTest::keyClick(caixa, Qt::Key_Return);
        ASSERT_TRUE(picker.modoDeBusca());
        QTest::keyClick(picker.dbgven, Qt::Key_Return);
        ASSERT_TRUE(picker.DBEdit190->hasFocus());
        QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
        QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
        ASSERT_EQ(picker.seletor().linhas.size(), 1u) << "the earlier row went";
        EXPECT_EQ(picker.seletor().linhas[0].cditem, 2);
        EXPECT_EQ(picker.dbgven->model()->rowCount(), 1);
        EXPECT_EQ(picker.lbtotal->text(), u"50,00"_s);
        EXPECT_TRUE(dialogos.liberacoes.isEmpty()) << "the product chosen needs no release";
        QTest::mouseClick(picker.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(dialogos.liberacoes.isEmpty());
        ASSERT_EQ(regras().itens.size(), 1u);
        EXPECT_EQ(regras().itens[0].cditem, 2);
        regras().itens.clear();
    }
}

// The general discount asked for while a row is still being entered (its
// quantity typed, its price not yet left): that row is posted first, with
// the supervisor's release its product asks for, and discounted with the
// others; refused, it leaves the list and the others are discounted. No
// row stays half entered behind the empty fields, to slip into the list
// with the next code or to lose its discount to the price it showed.
TEST_P(SeletorDaNotaTest, DescontoGeralComLinhaEmEntrada)
{
    db().command(u"UPDATE T_ITENS SET LIBERADOCOMSENHA = 'S' WHERE CDITEM = 2"_s);
    DialogosDeTeste dialogos{contexto};
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    for (const bool liberado : {true, false}) {
        SCOPED_TRACE(liberado ? "released" : "refused");
        dialogos.liberacoes.clear();
        dialogos.liberacao.ok = liberado;
        caixas.clear();
        nfe::Tf_ImportaProdutos picker(contexto, regras());
        mostrar(picker);
        umaPostadaEOutraEmEntrada(picker);
        ASSERT_EQ(picker.seletor().linhas.size(), 2u);
        ASSERT_NE(picker.BotaoDoPreco(), nullptr);
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            d->setTextValue(u"10"_s);
            d->accept();
        });
        if (!liberado)
            caixas.answer(u"OK"_s);
        QTest::mouseClick(picker.BotaoDoPreco(), Qt::LeftButton);
        EXPECT_EQ(dialogos.liberacoes.size(), 1) << "asked by the discount";
        EXPECT_EQ(caixas.texts(), liberado ? QStringList() : QStringList{u"A venda deste produto não foi autorizada!"_s});
        ASSERT_EQ(picker.seletor().linhas.size(), liberado ? 2u : 1u);
        EXPECT_EQ(picker.seletor().linhas[0].precpra, preco("90"));
        if (liberado) {
            EXPECT_EQ(picker.seletor().linhas[1].qtde, Currency::fromInt(3));
            EXPECT_EQ(picker.seletor().linhas[1].precpra, preco("45"));
        }
        EXPECT_EQ(picker.lbtotal->text(), liberado ? u"225,00"_s : u"90,00"_s);
        EXPECT_TRUE(picker.DBEdit1->text().isEmpty());

        // The next code is a row of its own; the rows before keep what they are.
        QApplication::setActiveWindow(&picker);
        codigo(picker, u"3"_s);
        ASSERT_TRUE(picker.DBEdit190->hasFocus());
        QTest::keyClick(picker.DBEdit190, Qt::Key_Return);
        QTest::keyClick(picker.DBEdit191, Qt::Key_Return);
        EXPECT_EQ(dialogos.liberacoes.size(), 1) << "product 3 needs none";
        ASSERT_EQ(picker.seletor().linhas.size(), liberado ? 3u : 2u);
        EXPECT_EQ(picker.seletor().linhas.back().cditem, 3);
        if (liberado)
            EXPECT_EQ(picker.seletor().linhas[1].precpra, preco("45"));
    }
}

VX_DB_TEST_SUITE(SeletorDaNotaTest);

} // namespace
} // namespace vx::test
