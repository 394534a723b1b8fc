// The keys of the invoice screen and of the dialogs it opens, typed by real
// key events on the offscreen platform, a row per control: Enter moves on,
// a point typed in a number is its comma, a refused key says why. Both
// engines.

#include "tests/core/dm/DmFixture.h"
#include "tests/fiscal/nfe/emissao/NotaFixture.h"
#include "tests/fiscal/nfe/emissao/TelaDaNotaFixture.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/TeclasNaTela.h"

#include "core/shell/DireitosDoUsuario.h"
#include "core/ui/FechamentoComEsc.h"
#include "fiscal/nfe/forms/DialogosDoItem.h"
#include "fiscal/nfe/forms/ModelosDaNota.h"
#include "fiscal/nfe/forms/TF_CadCFOP.h"
#include "fiscal/nfe/forms/TF_Nfs.h"
#include "fiscal/nfe/forms/Tf_ImportaProdutos.h"
#include "fiscal/nfe/forms/Tf_pedseparados.h"

#include <gtest/gtest.h>

#include <functional>

#include <QApplication>
#include <QInputDialog>
#include <QCheckBox>
#include <QLineEdit>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

const QString SoNumeros = u"\rInforme somente números!"_s;
const QString NumerosOuVirgula = u"\rInforme somente números ou a vírgula!"_s;

class TeclasDaNotaTest : public TelaDaNotaFixture
{
protected:
    void conferir(QWidget &tela, const std::vector<LinhaDeTeclas> &linhas) { ConferirLinhas(&tela, caixas, linhas); }
    // The screen with a customer of SP, CFOP 5102 and items 1 and 2.
    void abrirComDoisItens(nfe::TF_Nfs &tela)
    {
        tela.show();
        QApplication::setActiveWindow(&tela);
        DigitarESair(tela.DBEdit4, QString::number(inserirCliente(u"SP"_s)));
        DigitarESair(tela.DBEdit1, u"5102"_s);
        for (const char *codigo : {"1", "2"}) {
            dialogos.resposta = QString::fromLatin1(codigo);
            QTest::mouseClick(tela.SpeedButton6, Qt::LeftButton);
        }
        ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
    }
    // A grid cell typed key by key where the user's keys go (the first
    // opens the cell's editor) and put down with Enter.
    static void digitarNaCelula(const QString &texto)
    {
        teclarNaCelula(texto);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
    }
    // The two rows' cells of those columns as the grid shows them.
    static QString celulasDasDuasLinhas(const QAbstractItemModel &itens, std::initializer_list<int> colunas)
    {
        QStringList l;
        for (int linha : {0, 1})
            for (int coluna : colunas)
                l << itens.index(linha, coluna).data().toString();
        return l.join(u' ');
    }
    // The keys alone: the cell's editor stays open with them.
    static void teclarNaCelula(const QString &texto)
    {
        for (const QChar d : texto)
            QTest::keyClicks(QApplication::focusWidget(), QString(d));
    }
    // The grid with the keys, on that cell.
    static void naCelula(nfe::TF_Nfs &tela, int linha, int coluna)
    {
        tela.DBGrid1->setFocus();
        tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(linha, coluna));
    }
    // The payment in 30 days and "Concluir", confirmed: the invoice recorded.
    void concluirEm30Dias(nfe::TF_Nfs &tela)
    {
        const int trintaDias = tela.cbParcelamento->findText(u"30 DIAS"_s);
        tela.cbParcelamento->setCurrentIndex(trintaDias);
        emit tela.cbParcelamento->activated(trintaDias);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        ASSERT_TRUE(tela.btnConcluirClick()) << caixas.texts().join(u'|').toStdString();
    }
    // A column of the item last recorded with that code, as text: numbers
    // as QString::number gives them, texts trimmed.
    QString naNotaDoItem(const char *coluna, int cditem)
    {
        static const QStringList numeros{u"PICMS"_s, u"ALIQIPI"_s, u"PESO"_s, u"QTDE"_s, u"PRECO"_s};
        const QVariant v = db().scalar(u"SELECT %1 FROM T_ITNFS WHERE CDITEM = %2 ORDER BY SEQ DESC"_s
                                           .arg(QString::fromLatin1(coluna))
                                           .arg(cditem));
        return numeros.contains(QString::fromLatin1(coluna)) ? QString::number(v.toString().toDouble())
                                                             : v.toString().trimmed();
    }
    DialogosDeTeste dialogos{contexto};
};

// A cell of the item grid typed into: the keys, then the cell's text once
// the editor has put its value down, and what follows from it: the row's
// total, a tax of the row and the invoice's "Total NF".
struct CelulaDigitada
{
    const char *regra;
    int coluna;
    QString digitado;
    QString fica;
    QString totalDoItem;
    int colunaDoImposto;
    QString imposto;
    QString totalDaNota;
};

TEST_P(TeclasDaNotaTest, NaGradeDeItensOPontoDigitadoEAVirgula)
{
    using M = nfe::ItensDaNotaModel;
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    // Item 1 at 100,00 with 18 % of ICMS, item 2 at 50,00 beside it; the
    // CFOP 5102 truncates the item's total to cents.
    const CelulaDigitada celulas[] = {
        {"a point in the quantity is its comma", M::qtde, u"2.5"_s, u"2,5"_s, u"250,0"_s, M::vICMS, u"45,00"_s,
         u"300,00"_s},
        {"a comma in the quantity stays", M::qtde, u"3,25"_s, u"3,25"_s, u"325,0"_s, M::vICMS, u"58,50"_s,
         u"375,00"_s},
        {"a point in the unit price is its comma", M::preco, u"12.5"_s, u"12,50"_s, u"40,62"_s, M::vICMS, u"7,31"_s,
         u"90,62"_s},
        {"a point in the ICMS rate is its comma", M::picms, u"7.5"_s, u"7,50"_s, u"40,62"_s, M::vICMS, u"3,05"_s,
         u"90,62"_s},
        {"a point in the IPI rate is its comma", M::AliqIPI, u"2.5"_s, u"2,50"_s, u"40,62"_s, M::IPI, u"1,02"_s,
         u"91,63"_s},
        {"a point in the weight is its comma", M::peso, u"1.5"_s, u"1,50"_s, u"40,62"_s, M::IPI, u"1,02"_s,
         u"91,63"_s},
    };
    for (const CelulaDigitada &c : celulas) {
        SCOPED_TRACE(c.regra);
        tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, c.coluna));
        EXPECT_TRUE(ConferirTeclas(&tela, caixas,
                                   {.regra = c.regra, .controle = u"DBGrid1"_s, .digitado = c.digitado,
                                    .foco = u"DBGrid1"_s}));
        const QAbstractItemModel &itens = *tela.DBGrid1->model();
        EXPECT_EQ(itens.index(0, c.coluna).data().toString().toStdString(), c.fica.toStdString());
        EXPECT_EQ(itens.index(0, M::totpro).data().toString().toStdString(), c.totalDoItem.toStdString());
        EXPECT_EQ(itens.index(0, c.colunaDoImposto).data().toString().toStdString(), c.imposto.toStdString());
        EXPECT_EQ(tela.DBEdit23->text().toStdString(), c.totalDaNota.toStdString());
    }
    // "+" on the grid adds an item and types nothing into a cell.
    dialogos.resposta = u"1"_s;
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, M::qtde));
    EXPECT_TRUE(ConferirTeclas(&tela, caixas,
                               {.regra = "plus adds an item", .controle = u"DBGrid1"_s,
                                .teclas = {QKeyCombination(Qt::Key_Plus)}, .foco = u"DBGrid1"_s}));
    EXPECT_EQ(tela.DBGrid1->model()->rowCount(), 3);
    EXPECT_EQ(tela.DBGrid1->model()->index(0, M::qtde).data().toString().toStdString(), "3,25");
}

// A text cell of the item grid takes as many characters as its column
// holds: the unit, the CEST and the classification go to the product
// register too, whose columns are that wide (PostgreSQL refused a longer
// unit on every post after it, SQLite kept it); the tax situation and the
// CFOP keep their fields' 3 and 5.
TEST_P(TeclasDaNotaTest, TextoDaCelulaNoTamanhoDoCampo)
{
    using M = nfe::ItensDaNotaModel;
    struct Caso
    {
        const char *regra;
        int coluna;
        QString digitado;
        QString fica;
        const char *noCadastro; // the column of item 1 in T_ITENS that takes it, or none
    };
    const Caso casos[] = {
        {"the unit holds 5", M::und, u"UNIDADE"_s, u"UNIDA"_s, "UNDVEN"},
        {"the CEST holds 7", M::cest, u"123456789"_s, u"1234567"_s, "CEST"},
        {"the classification holds 10", M::codcla, u"84713012999"_s, u"8471301299"_s, "CLASFIS"},
        {"the tax situation holds 3", M::codcst, u"0000"_s, u"000"_s, nullptr},
        {"the CFOP holds 5", M::cfop, u"510299"_s, u"51029"_s, nullptr},
    };
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        naCelula(tela, 0, c.coluna);
        digitarNaCelula(c.digitado);
        EXPECT_EQ(tela.DBGrid1->model()->index(0, c.coluna).data().toString().toStdString(), c.fica.toStdString());
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        if (c.noCadastro)
            EXPECT_EQ(db().scalar(u"SELECT %1 FROM T_ITENS WHERE CDITEM = 1"_s.arg(QString::fromLatin1(c.noCadastro)))
                          .toString()
                          .toStdString(),
                      c.fica.toStdString());
    }
}

// The customer's purchase order and its item are typed on each row ("Pedido"
// and "Nr. Item"), as much as the NF-e takes of them, and the invoice
// records them (the cells could not be typed, and nothing else fills them).
TEST_P(TeclasDaNotaTest, PedidoDoClienteDigitadoNaLinhaChegaANota)
{
    using M = nfe::ItensDaNotaModel;
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    const struct
    {
        const char *regra;
        int linha, coluna;
        QString digitado, fica;
    } casos[] = {
        // A point in them is a point: they are no numbers.
        {"the first row's order", 0, M::NrPedCMP, u"PC.4471"_s, u"PC.4471"_s},
        {"the first row's order item", 0, M::SeqPed, u"12"_s, u"12"_s},
        {"an order takes 15 characters", 1, M::NrPedCMP, u"PEDIDO-2027-000123"_s, u"PEDIDO-2027-000"_s},
        {"an order item takes 6", 1, M::SeqPed, u"12345678"_s, u"123456"_s},
    };
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    const QAbstractItemModel &itens = *tela.DBGrid1->model();
    const QString totalDaNota = tela.DBEdit23->text();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        naCelula(tela, c.linha, c.coluna);
        digitarNaCelula(c.digitado);
        EXPECT_EQ(itens.index(c.linha, c.coluna).data().toString().toStdString(), c.fica.toStdString());
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    }
    EXPECT_EQ(tela.DBEdit23->text().toStdString(), totalDaNota.toStdString());
    // F9 on the first row's order gives every row that order.
    naCelula(tela, 0, M::NrPedCMP);
    QTest::keyClick(tela.DBGrid1, Qt::Key_F9);
    EXPECT_EQ(celulasDasDuasLinhas(itens, {M::NrPedCMP, M::SeqPed}).toStdString(), "PC.4471 12 PC.4471 123456");
    EXPECT_EQ(tela.DBEdit23->text().toStdString(), totalDaNota.toStdString());
    ASSERT_NO_FATAL_FAILURE(concluirEm30Dias(tela));
    QStringList naNota;
    for (int cditem : {1, 2})
        for (const char *coluna : {"NRPEDCMP", "SEQPED"})
            naNota << db().scalar(u"SELECT %1 FROM T_ITNFS WHERE CDITEM = %2"_s.arg(QString::fromLatin1(coluna))
                                      .arg(cditem))
                          .toString();
    EXPECT_EQ(naNota.join(u' ').toStdString(), "PC.4471 12 PC.4471 123456");
}

// Every cell of an item row the user types, left by each of the grid's ways
// out of a cell (Enter, Tab, Shift+Tab, a row up or down, a click on another
// cell), reaches the invoice as typed when "Concluir" records it.
TEST_P(TeclasDaNotaTest, CadaCelulaDigitadaDeixadaDeCadaJeitoChegaANota)
{
    using M = nfe::ItensDaNotaModel;
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    const struct
    {
        const char *regra;
        int linha; // the row typed (item 1 or 2)
        std::function<void(nfe::TF_Nfs &, int coluna)> sair;
    } saidas[] = {
        {"left by Enter", 0, [](nfe::TF_Nfs &, int) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }},
        {"left by Tab", 0, [](nfe::TF_Nfs &, int) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); }},
        {"left by Shift+Tab", 1,
         [](nfe::TF_Nfs &, int) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab); }},
        {"left by Up", 1, [](nfe::TF_Nfs &, int) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); }},
        {"left by Down", 0, [](nfe::TF_Nfs &, int) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); }},
        {"left by a click on the row's total", 1,
         [](nfe::TF_Nfs &tela, int) {
             const QModelIndex total = tela.DBGrid1->model()->index(1, M::totpro);
             const QRect r = tela.DBGrid1->visualRect(total);
             QTest::mouseClick(tela.DBGrid1->viewport(), Qt::LeftButton, {}, r.center());
         }},
    };
    // The CST first: a CST typed sets the row's CFOP and rate, typed after it.
    const struct
    {
        int coluna;
        QString digitado;
        const char *naNota; // the column of T_ITNFS
        QString esperado;   // as read back, numbers as QString::number gives them
    } celulas[] = {
        {M::codcst, u"040"_s, "CODCST", u"040"_s},
        {M::cfop, u"5405"_s, "CFOP", u"5405"_s},
        {M::picms, u"7.5"_s, "PICMS", u"7.5"_s},
        {M::AliqIPI, u"2.5"_s, "ALIQIPI", u"2.5"_s},
        {M::deitem, u"PARAFUSO ZINCADO"_s, "DEITEM", u"PARAFUSO ZINCADO"_s},
        {M::und, u"CX"_s, "UND", u"CX"_s},
        {M::peso, u"1.25"_s, "PESO", u"1.25"_s},
        {M::qtde, u"3"_s, "QTDE", u"3"_s},
        {M::preco, u"12.5"_s, "PRECO", u"12.5"_s},
        {M::codcla, u"84713012"_s, "CODCLA", u"84713012"_s},
        {M::NrPedCMP, u"PC-88"_s, "NRPEDCMP", u"PC-88"_s},
        {M::SeqPed, u"4"_s, "SEQPED", u"4"_s},
    };
    for (const auto &s : saidas) {
        SCOPED_TRACE(s.regra);
        nfe::TF_Nfs tela(contexto);
        ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
        for (const auto &c : celulas) {
            SCOPED_TRACE(c.naNota);
            naCelula(tela, s.linha, c.coluna);
            teclarNaCelula(c.digitado);
            s.sair(tela, c.coluna);
            QApplication::processEvents();
        }
        ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 2);
        ASSERT_NO_FATAL_FAILURE(concluirEm30Dias(tela));
        const int cditem = s.linha + 1;
        for (const auto &c : celulas) {
            SCOPED_TRACE(c.naNota);
            EXPECT_EQ(naNotaDoItem(c.naNota, cditem).toStdString(), c.esperado.toStdString());
        }
    }
}

// A cell still being typed when "Concluir" is clicked is put down first:
// the invoice records what was typed.
TEST_P(TeclasDaNotaTest, CelulaDigitadaGravadaPeloCliqueNoConcluir)
{
    using M = nfe::ItensDaNotaModel;
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    const struct
    {
        int coluna;
        QString digitado;
        const char *naNota;
        QString esperado;
    } casos[] = {
        {M::qtde, u"3"_s, "QTDE", u"3"_s},
        {M::preco, u"12.5"_s, "PRECO", u"12.5"_s},
        {M::deitem, u"PARAFUSO ZINCADO"_s, "DEITEM", u"PARAFUSO ZINCADO"_s},
        {M::NrPedCMP, u"PC-88"_s, "NRPEDCMP", u"PC-88"_s},
    };
    int gravadas = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.naNota);
        nfe::TF_Nfs tela(contexto);
        ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
        const int trintaDias = tela.cbParcelamento->findText(u"30 DIAS"_s);
        tela.cbParcelamento->setCurrentIndex(trintaDias);
        emit tela.cbParcelamento->activated(trintaDias);
        naCelula(tela, 0, c.coluna);
        teclarNaCelula(c.digitado);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        QTest::mouseClick(tela.btnConcluir, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_NFS"_s).toInt(), ++gravadas)
            << caixas.texts().join(u'|').toStdString();
        EXPECT_EQ(naNotaDoItem(c.naNota, 1).toStdString(), c.esperado.toStdString());
    }
}

// F9 on each column the user types copies the first row's cell to the other
// row, and the invoice records both rows with it.
TEST_P(TeclasDaNotaTest, F9EmCadaColunaDigitadaChegaANota)
{
    using M = nfe::ItensDaNotaModel;
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    const struct
    {
        int coluna;
        QString digitado, mostrado;
        const char *naNota; // the column of T_ITNFS, or none
        QString esperado;
    } colunas[] = {
        {M::codcst, u"040"_s, u"040"_s, "CODCST", u"040"_s},
        {M::cfop, u"5405"_s, u"5405"_s, "CFOP", u"5405"_s},
        {M::picms, u"7.5"_s, u"7,50"_s, "PICMS", u"7.5"_s},
        {M::AliqIPI, u"2.5"_s, u"2,50"_s, "ALIQIPI", u"2.5"_s},
        {M::deitem, u"PARAFUSO ZINCADO"_s, u"PARAFUSO ZINCADO"_s, "DEITEM", u"PARAFUSO ZINCADO"_s},
        {M::und, u"CX"_s, u"CX"_s, "UND", u"CX"_s},
        {M::peso, u"1.25"_s, u"1,25"_s, "PESO", u"1.25"_s},
        {M::qtde, u"3"_s, u"3"_s, "QTDE", u"3"_s},
        {M::preco, u"12.5"_s, u"12,50"_s, "PRECO", u"12.5"_s},
        {M::codcla, u"84713012"_s, u"84713012"_s, "CODCLA", u"84713012"_s},
        {M::cest, u"1234567"_s, u"1234567"_s, nullptr, {}},
        {M::NrPedCMP, u"PC-88"_s, u"PC-88"_s, "NRPEDCMP", u"PC-88"_s},
        {M::SeqPed, u"4"_s, u"4"_s, "SEQPED", u"4"_s},
    };
    // F9 after Enter put the cell down, and F9 on the cell being typed.
    for (const bool naEdicao : {false, true}) {
        SCOPED_TRACE(naEdicao ? "F9 on the cell being typed" : "F9 after Enter");
        nfe::TF_Nfs tela(contexto);
        ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
        const QAbstractItemModel &itens = *tela.DBGrid1->model();
        for (const auto &c : colunas) {
            SCOPED_TRACE(c.coluna);
            caixas.clear();
            naCelula(tela, 0, c.coluna);
            if (naEdicao)
                teclarNaCelula(c.digitado);
            else
                digitarNaCelula(c.digitado);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
            QApplication::processEvents();
            EXPECT_EQ(celulasDasDuasLinhas(itens, {c.coluna}).toStdString(),
                      (c.mostrado + u' ' + c.mostrado).toStdString());
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        }
        ASSERT_NO_FATAL_FAILURE(concluirEm30Dias(tela));
        for (const auto &c : colunas) {
            if (!c.naNota)
                continue;
            SCOPED_TRACE(c.naNota);
            QStringList lidos;
            for (int cditem : {1, 2})
                lidos << naNotaDoItem(c.naNota, cditem);
            EXPECT_EQ(lidos.join(u' ').toStdString(), (c.esperado + u' ' + c.esperado).toStdString());
        }
    }
}

// An input box of the screen asking for a rate or an amount, opened by its
// key or button and typed into: a "." typed is its comma there too, and
// what follows shows in a column of both items, or in "Total NF".
struct CaixaDigitada
{
    const char *regra;
    std::function<void(nfe::TF_Nfs &)> abrir;
    QString digitado;
    QString titulo;
    int coluna; // -1: "Total NF"
    QString primeiro;
    QString segundo;
};

// Each number column of the item grid in its own format, with values
// that show the thousands mark and the places: the ST base and value and
// the IBS/CBS columns carry no thousands mark, the others do.
TEST_P(TeclasDaNotaTest, FormatoDeCadaColunaDeNumeroDaGrade)
{
    using M = nfe::ItensDaNotaModel;
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    nfe::ItemDaNota &it = tela.regras().itens[0];
    it.qtde = money("1234,5");
    it.preco = *nfe::Decimal::parse(u"1234.567891"_s);
    it.totpro = money("1234,5");
    it.peso = money("1234,5");
    it.picms = money("1234,5");
    it.aliqIPI = money("1234,5");
    it.vICMS = money("1234,567");
    it.bcICMS = money("1234,56789");
    it.bcST = money("1234,5678");
    it.vST = money("1234,5");
    it.restIcms = money("1234,5");
    it.ipi = money("1234,5");
    it.aliqIbs = money("1234,1");
    it.aliqCbs = money("0,9");
    it.vIBS = money("1234,567");
    it.vCBS = money("1234,5");
    const struct
    {
        int coluna;
        const char *texto;
    } colunas[] = {
        {M::qtde, "1234,5"},       {M::preco, "1.234,567891"}, {M::totpro, "1.234,5"},   {M::peso, "1.234,50"},
        {M::picms, "1.234,50"},    {M::AliqIPI, "1.234,50"},   {M::vICMS, "1.234,57"},   {M::bcICMS, "1.234,5679"},
        {M::bcST, "1234,568"},     {M::vST, "1234,50"},        {M::rest_icms, "1.234,50"}, {M::IPI, "1.234,50"},
        {M::aliq_ibs, "1234,10"},  {M::aliq_cbs, "0,90"},      {M::vIBS, "1234,57"},     {M::vCBS, "1234,50"},
    };
    const QAbstractItemModel &m = *tela.DBGrid1->model();
    for (const auto &c : colunas) {
        SCOPED_TRACE(m.headerData(c.coluna, Qt::Horizontal).toString().toStdString());
        EXPECT_EQ(m.index(0, c.coluna).data().toString(), QString::fromUtf8(c.texto));
    }
}

TEST_P(TeclasDaNotaTest, NasCaixasDeValorOPontoDigitadoEAVirgula)
{
    using M = nfe::ItensDaNotaModel;
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    caixas.setDefaultAnswer(u"OK"_s);
    // Items 1 at 100,00 and 2 at 50,00.
    const CaixaDigitada casos[] = {
        {"F5 on the grid: a point in the rate for every item is its comma",
         [](nfe::TF_Nfs &t) {
             t.DBGrid1->setFocus();
             QTest::keyClick(t.DBGrid1, Qt::Key_F5);
         },
         u"7.5"_s, u"ICMS"_s, M::picms, u"7,50"_s, u"7,50"_s},
        {"the price column's button: a point in the discount is its comma",
         [](nfe::TF_Nfs &t) { QTest::mouseClick(t.DBGrid1EditButton, Qt::LeftButton); }, u"2.5"_s,
         u"Desconto geral nos itens"_s, M::preco, u"97,50"_s, u"48,75"_s},
        {"a key in Total NF: a point in the typed total is its comma",
         [](nfe::TF_Nfs &t) {
             t.DBEdit23->setFocus();
             QTest::keyClick(t.DBEdit23, Qt::Key_1);
         },
         u"250.5"_s, u"Nota Fiscal de Saida"_s, -1, u"250,50"_s, {}},
    };
    for (const CaixaDigitada &c : casos) {
        SCOPED_TRACE(c.regra);
        QString titulo;
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            titulo = d->windowTitle();
            auto *caixa = d->findChild<QLineEdit *>();
            ASSERT_TRUE(caixa);
            caixa->selectAll();
            QTest::keyClicks(caixa, c.digitado);
            d->accept();
        });
        c.abrir(tela);
        EXPECT_EQ(titulo.toStdString(), c.titulo.toStdString());
        if (c.coluna < 0) {
            EXPECT_EQ(tela.DBEdit23->text().toStdString(), c.primeiro.toStdString());
            continue;
        }
        const QAbstractItemModel &itens = *tela.DBGrid1->model();
        EXPECT_EQ(itens.index(0, c.coluna).data().toString().toStdString(), c.primeiro.toStdString());
        EXPECT_EQ(itens.index(1, c.coluna).data().toString().toStdString(), c.segundo.toStdString());
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A rate or a discount given in the boxes for every item that a row cannot
// be computed with (its ICMS or total past what a value holds) is refused
// with its message: every row keeps what it had (the first row kept the
// number uncomputed, the others were left as they were).
TEST_P(TeclasDaNotaTest, NumeroGrandeDemaisNasCaixasRecusado)
{
    using M = nfe::ItensDaNotaModel;
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    // Item 1 at 10 x 100,00, item 2 at 50,00.
    naCelula(tela, 0, M::qtde);
    digitarNaCelula(u"10"_s);
    const QAbstractItemModel &itens = *tela.DBGrid1->model();
    const QString totalDaNota = tela.DBEdit23->text();
    ASSERT_EQ(totalDaNota.toStdString(), "1.050,00");
    // Both rows' price, total, rate and ICMS as the grid shows them.
    const auto linhas = [&] { return celulasDasDuasLinhas(itens, {M::preco, M::totpro, M::picms, M::vICMS}); };
    const std::function<void(nfe::TF_Nfs &)> abrir[] = {
        [](nfe::TF_Nfs &t) {
            t.DBGrid1->setFocus();
            QTest::keyClick(t.DBGrid1, Qt::Key_F5);
        },
        [](nfe::TF_Nfs &t) { QTest::mouseClick(t.DBGrid1EditButton, Qt::LeftButton); },
    };
    for (const auto &caixa : abrir) {
        const QString antes = linhas();
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            d->setTextValue(u"99999999999999"_s);
            d->accept();
        });
        caixas.clear();
        caixas.answer(u"OK"_s);
        caixa(tela);
        EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), "Valor fora do limite permitido.");
        EXPECT_EQ(linhas().toStdString(), antes.toStdString());
        EXPECT_EQ(tela.DBEdit23->text().toStdString(), totalDaNota.toStdString());
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// F9's fill-down of a number that one row cannot be computed with (its
// total past what a value holds) is refused with its message, by the key
// and by the button: every row keeps what it had (the first row kept the
// quantity uncomputed, the row it came from and the rest as they were, and
// "Concluir" failed on it).
TEST_P(TeclasDaNotaTest, F9ComNumeroQueUmaLinhaNaoComportaRecusado)
{
    using M = nfe::ItensDaNotaModel;
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    // Item 1 at 100,00, item 2 at 50,00: ten trillion of the second fit,
    // of the first they do not.
    naCelula(tela, 1, M::qtde);
    digitarNaCelula(u"10000000000000"_s);
    const QAbstractItemModel &itens = *tela.DBGrid1->model();
    ASSERT_EQ(itens.index(1, M::totpro).data().toString().toStdString(), "500.000.000.000.000,0");
    const QString totalDaNota = tela.DBEdit23->text();
    const auto linhas = [&] { return celulasDasDuasLinhas(itens, {M::qtde, M::totpro, M::vICMS}); };
    const std::function<void(nfe::TF_Nfs &)> preencher[] = {
        [](nfe::TF_Nfs &t) {
            t.DBGrid1->setFocus();
            QTest::keyClick(t.DBGrid1, Qt::Key_F9);
        },
        [](nfe::TF_Nfs &t) { QTest::mouseClick(t.Button1, Qt::LeftButton); },
    };
    for (const auto &f9 : preencher) {
        naCelula(tela, 1, M::qtde);
        const QString antes = linhas();
        caixas.clear();
        caixas.answer(u"OK"_s);
        f9(tela);
        EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), "Valor fora do limite permitido.");
        EXPECT_EQ(linhas().toStdString(), antes.toStdString());
        EXPECT_EQ(tela.DBEdit23->text().toStdString(), totalDaNota.toStdString());
        EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 1);
    }
}

// The box of "Total NF" shows the total as the field does, thousands mark
// and all: accepted as it came it keeps the total, which then stays through
// a change of the items typed in the grid.
TEST_P(TeclasDaNotaTest, TotalDaNotaNaCaixaComoOCampoMostra)
{
    using M = nfe::ItensDaNotaModel;
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    naCelula(tela, 0, M::qtde);
    digitarNaCelula(u"10"_s);
    ASSERT_EQ(tela.DBEdit23->text(), u"1.050,00"_s);
    QString proposto;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        proposto = d->textValue();
        d->accept();
    });
    tela.DBEdit23->setFocus();
    QTest::keyClick(tela.DBEdit23, Qt::Key_Space);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(proposto, u"1.050,00"_s);
    EXPECT_EQ(tela.DBEdit23->text(), u"1.050,00"_s);
    EXPECT_EQ(tela.regras().cab.catotalNota, money("1050"));
    QApplication::setActiveWindow(&tela);
    naCelula(tela, 1, M::qtde);
    digitarNaCelula(u"3"_s);
    EXPECT_EQ(tela.regras().cab.vlpro, money("1150"));
    EXPECT_EQ(tela.DBEdit23->text(), u"1.050,00"_s) << "the total accepted was computed again";
}

// A lookup of the screen opened by its key or its button: the request read
// whole, then what the chosen row gives and where the keyboard goes.
struct ConsultaPelaTecla
{
    const char *regra;
    std::function<void(nfe::TF_Nfs &)> abrir;
    QString resposta;
    QString tabela;
    QStringList campos;
    QStringList titulos;
    QString retorno;
    QString filtro; // "column=value", or empty
    std::function<QString(nfe::TF_Nfs &)> mostrado;
    QString esperado;
    QString foco;
};

TEST_P(TeclasDaNotaTest, ConsultasPelasTeclasEPelosBotoes)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, DEFOR, CNPJ_CPFFOR, INSC_RGFOR, ESTFOR, CIDFOR) VALUES "
                 "(31, 'TRANSPORTES RAPIDO', '44555666000170', '998877', 'MG', 'UBERABA')"_s);
    const int outro = inserirCliente(u"MG"_s);
    db().command(u"INSERT INTO T_OFS (NUMOF, CDCLI, DEOF, STATUS) VALUES ('0001/2026', ?, 'GALPÃO', 'A')"_s, {outro});
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    const QStringList camposDoCliente{u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s,
                                      u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s};
    const QStringList titulosDoCliente{u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                                       u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s};
    const QStringList camposDaTransportadora{u"defor"_s, u"endfor"_s, u"baifor"_s, u"cidfor"_s, u"estfor"_s,
                                             u"cdfor"_s};
    const QStringList titulosDaTransportadora{u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                                              u"Código"_s};
    const QStringList camposDoItem{u"deitem"_s, u"undven"_s, u"codcst"_s, u"cditem"_s};
    const QStringList titulosDoItem{u"Descrição"_s, u"Und"_s, u"CST"_s, u"Código"_s};
    const auto tecla = [](QWidget *(*controle)(nfe::TF_Nfs &), Qt::Key k) {
        return [controle, k](nfe::TF_Nfs &t) {
            QWidget *c = controle(t);
            c->setFocus();
            QTest::keyClick(c, k);
        };
    };
    const auto clique = [](QPushButton *nfe::TF_Nfs::*botao) {
        return [botao](nfe::TF_Nfs &t) { QTest::mouseClick(t.*botao, Qt::LeftButton); };
    };
    const auto cliente = [](nfe::TF_Nfs &t) { return t.stcli->text(); };
    const auto transportadora = [](nfe::TF_Nfs &t) { return t.DBEdit8->text(); };
    const auto itens = [](nfe::TF_Nfs &t) { return QString::number(t.DBGrid1->model()->rowCount()); };
    const QString nomeDoOutro = u"CLIENTE "_s + QString::number(outro);
    const ConsultaPelaTecla casos[] = {
        {"F3 in the customer's code", tecla([](nfe::TF_Nfs &t) -> QWidget * { return t.DBEdit4; }, Qt::Key_F3),
         QString::number(outro), u"t_cli"_s, camposDoCliente, titulosDoCliente, u"cdcli"_s, {}, cliente, nomeDoOutro,
         u"DBEdit4"_s},
        {"the F3 button", clique(&nfe::TF_Nfs::SpeedButton2), QString::number(outro), u"t_cli"_s, camposDoCliente,
         titulosDoCliente, u"cdcli"_s, {}, cliente, nomeDoOutro, u"DBEdit4"_s},
        {"F4 in the carrier's code", tecla([](nfe::TF_Nfs &t) -> QWidget * { return t.DBEdit7; }, Qt::Key_F4),
         u"31"_s, u"t_for"_s, camposDaTransportadora, titulosDaTransportadora, u"cdfor"_s, {}, transportadora,
         u"TRANSPORTES RAPIDO"_s, u"DBEdit7"_s},
        {"the F4 button", clique(&nfe::TF_Nfs::SpeedButton3), u"31"_s, u"t_for"_s, camposDaTransportadora,
         titulosDaTransportadora, u"cdfor"_s, {}, transportadora, u"TRANSPORTES RAPIDO"_s, u"DBEdit7"_s},
        {"the manufacturing order's button", clique(&nfe::TF_Nfs::SpeedButton5), u"0001/2026"_s, u"viewConsOFs"_s,
         {u"decli"_s, u"numof"_s}, {u"Nome"_s, u"Nº OF"_s}, u"numof"_s, {},
         [](nfe::TF_Nfs &t) { return t.regras().cab.numof; }, u"0001/2026"_s, u"DBEdit2"_s},
        {"the plus button adds an active item", clique(&nfe::TF_Nfs::SpeedButton6), u"3"_s, u"t_itens"_s,
         camposDoItem, titulosDoItem, u"cditem"_s, u"ativosn=S"_s, itens, u"3"_s, u"DBGrid1"_s},
        {"plus typed on the grid adds one too", tecla([](nfe::TF_Nfs &t) -> QWidget * { return t.DBGrid1; },
                                                      Qt::Key_Plus),
         u"5"_s, u"t_itens"_s, camposDoItem, titulosDoItem, u"cditem"_s, u"ativosn=S"_s, itens, u"4"_s,
         u"DBGrid1"_s},
    };
    for (const ConsultaPelaTecla &c : casos) {
        SCOPED_TRACE(c.regra);
        dialogos.pedidos.clear();
        dialogos.resposta = c.resposta;
        c.abrir(tela);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        const shell::PedidoDeConsulta &p = dialogos.pedidos.front();
        EXPECT_EQ(p.tabela, c.tabela);
        EXPECT_EQ(p.campos, c.campos);
        EXPECT_EQ(p.titulos, c.titulos);
        EXPECT_EQ(p.campoRetorno, c.retorno);
        QStringList filtros;
        for (const shell::FiltroDaConsulta &f : p.filtros)
            filtros << f.coluna + (f.operador == shell::FiltroDaConsulta::Operador::Igual ? u"="_s : u"?"_s)
                           + f.valor.toString();
        EXPECT_EQ(filtros.join(u' '), c.filtro);
        EXPECT_EQ(c.mostrado(tela).toStdString(), c.esperado.toStdString());
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), c.foco);
    }
    // The grid's F3 and F4 go to the customer's and the carrier's codes.
    for (const auto &[k, foco] : {std::pair{Qt::Key_F3, u"DBEdit4"_s}, std::pair{Qt::Key_F4, u"DBEdit7"_s}}) {
        tela.DBGrid1->setFocus();
        QTest::keyClick(tela.DBGrid1, k);
        ASSERT_TRUE(QApplication::focusWidget());
        EXPECT_EQ(QApplication::focusWidget()->objectName(), foco);
    }
}

// A customer code that does not exist asks whether to look for the right
// one: "Sim" opens the customer lookup and loads the one chosen, "Não"
// leaves the header without a customer.
TEST_P(TeclasDaNotaTest, ClienteInexistentePerguntaSeProcura)
{
    const int certo = inserirCliente(u"MG"_s);
    nfe::TF_Nfs tela(contexto);
    tela.show();
    QApplication::setActiveWindow(&tela);
    const struct
    {
        const char *regra;
        QString resposta;
        int cliente;
        QString nome;
        int consultas;
    } casos[] = {
        {"Sim looks the customer up", u"Sim"_s, certo, u"CLIENTE "_s + QString::number(certo), 1},
        {"Não leaves no customer", u"Não"_s, 0, QString(), 0},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        dialogos.pedidos.clear();
        dialogos.resposta = QString::number(certo);
        caixas.answer(c.resposta);
        DigitarESair(tela.DBEdit4, u"98765"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, quer procurar o correto?"_s});
        EXPECT_EQ(dialogos.pedidos.size(), c.consultas);
        if (!dialogos.pedidos.isEmpty())
            EXPECT_EQ(dialogos.pedidos.front().tabela, u"t_cli"_s);
        EXPECT_EQ(tela.regras().cab.cdcli, c.cliente);
        EXPECT_EQ(tela.stcli->text(), c.nome);
    }
}

// F9 on the grid and its button copy the current cell to every row, each
// row computed again, and come back to the row they started from.
TEST_P(TeclasDaNotaTest, F9CopiaACelulaParaTodasAsLinhas)
{
    using M = nfe::ItensDaNotaModel;
    const struct
    {
        const char *regra;
        bool pelaTecla;
        int coluna, linha;
        QString digitado, valor, cfop, icms;
    } casos[] = {
        // Item 1 at 100,00 with 18 %.
        {"the F9 button on the first row's rate", false, M::picms, 0, u"7,00"_s, u"7,00"_s, u"5102"_s, u"7,00"_s},
        {"F9 on a quantity with decimals", true, M::qtde, 0, u"2,5"_s, u"2,5"_s, u"5102"_s, u"45,00"_s},
        {"the F9 button on a price of six places", false, M::preco, 1, u"12,345678"_s, u"12,345678"_s,
         u"5102"_s, u"2,22"_s},
        // Item 2's CST 020 reduces the base in the state: item 1 (100,00 at 12 %) keeps its full base. Last:
        // the product register takes the CST changed on the invoice.
        {"F9 on the second row's CST", true, M::codcst, 1, {}, u"020"_s, u"5102"_s, u"12,00"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        nfe::TF_Nfs tela(contexto);
        ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
        QAbstractItemModel &m = *tela.DBGrid1->model();
        if (!c.digitado.isEmpty())
            ASSERT_TRUE(m.setData(m.index(c.linha, c.coluna), c.digitado));
        tela.DBGrid1->setCurrentIndex(m.index(c.linha, c.coluna));
        if (c.pelaTecla) {
            tela.DBGrid1->setFocus();
            QTest::keyClick(tela.DBGrid1, Qt::Key_F9);
        } else {
            QTest::mouseClick(tela.Button1, Qt::LeftButton);
        }
        for (int l = 0; l < 2; ++l)
            EXPECT_EQ(m.index(l, c.coluna).data().toString(), c.valor) << "row " << l;
        EXPECT_EQ(m.index(0, M::cfop).data().toString(), c.cfop);
        EXPECT_EQ(m.index(0, M::vICMS).data().toString(), c.icms);
        EXPECT_EQ(tela.DBGrid1->currentIndex().row(), c.linha);
        EXPECT_EQ(tela.DBGrid1->currentIndex().column(), c.coluna);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
    }
}

// F9, the key or the button, on a cell being typed copies what was typed:
// the cell's value is put down first and then filled into every row (by
// the key the typed value was lost and the rows got the one the cell had
// before). A number the row refuses is refused with its message and nothing
// is filled (by the button the cell's old value went over the other rows).
TEST_P(TeclasDaNotaTest, F9NumaCelulaDigitadaCopiaODigitado)
{
    using M = nfe::ItensDaNotaModel;
    const struct
    {
        const char *regra;
        int coluna;
        QString digitado, linhas, totalDaNota, mensagem;
    } casos[] = {
        // Item 1 at 100,00 with 18 %, item 2 at 50,00 with 12 % (quantity 5 here), its CST 020 reducing
        // the base to what 7 % of it would be.
        {"a quantity", M::qtde, u"3"_s, u"3 300,0 54,00 3 150,0 10,50"_s, u"450,00"_s, {}},
        {"a unit price", M::preco, u"60"_s, u"60,00 60,0 10,80 60,00 300,0 21,00"_s, u"360,00"_s, {}},
        {"a rate", M::picms, u"7"_s, u"7,00 100,0 7,00 7,00 250,0 9,06"_s, u"350,00"_s, {}},
        {"a description", M::deitem, u"PORCA"_s, u"PORCA PORCA"_s, u"350,00"_s, {}},
        {"a quantity no row can be computed with", M::qtde, u"99999999999999"_s,
         u"1 100,0 18,00 5 250,0 17,50"_s, u"350,00"_s, u"Valor fora do limite permitido."_s},
    };
    for (const auto &c : casos) {
        for (const bool pelaTecla : {true, false}) {
            SCOPED_TRACE(c.regra);
            SCOPED_TRACE(pelaTecla ? "the key" : "the button");
            nfe::TF_Nfs tela(contexto);
            ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
            QAbstractItemModel &m = *tela.DBGrid1->model();
            naCelula(tela, 1, M::qtde);
            digitarNaCelula(u"5"_s);
            naCelula(tela, 0, c.coluna);
            teclarNaCelula(c.digitado);
            caixas.clear();
            caixas.answer(u"OK"_s);
            if (pelaTecla)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_F9);
            else
                QTest::mouseClick(tela.Button1, Qt::LeftButton);
            QApplication::processEvents();
            const QString linhas = c.coluna == M::deitem
                                       ? celulasDasDuasLinhas(m, {M::deitem})
                                       : celulasDasDuasLinhas(m, {c.coluna, M::totpro, M::vICMS});
            EXPECT_EQ(linhas.toStdString(), c.linhas.toStdString());
            EXPECT_EQ(tela.DBEdit23->text().toStdString(), c.totalDaNota.toStdString());
            EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), c.mensagem.toStdString());
            EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 0);
            EXPECT_EQ(tela.DBGrid1->currentIndex().column(), c.coluna);
            EXPECT_EQ(tela.DBGrid1->indexWidget(tela.DBGrid1->currentIndex()), nullptr);
            if (!c.mensagem.isEmpty()) {
                // F9 pressed again, on the cell as it stayed, fills what it holds.
                caixas.clear();
                QTest::mouseClick(tela.Button1, Qt::LeftButton);
                EXPECT_EQ(celulasDasDuasLinhas(m, {c.coluna, M::totpro, M::vICMS}).toStdString(),
                          "1 100,0 18,00 1 50,0 3,50");
                EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
            }
        }
    }
}

// A cell typed and put down with Enter leaves the keys with the grid, on
// that cell: Down then goes to the row below it (the keys went nowhere and
// the grid had no current cell, as each cell posts its row).
// A number typed in a cell that the row cannot be computed with (its total,
// ICMS or IPI past what a value holds) is refused with its message: the
// row and the invoice's totals keep what they had, and the invoice is
// recorded with them (the row kept the number, its total did not follow
// it, and "Concluir" then fell over on it).
TEST_P(TeclasDaNotaTest, NumeroGrandeDemaisNaCelulaRecusado)
{
    using M = nfe::ItensDaNotaModel;
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    // Item 1 at 10 x 100,00 with 18 % of ICMS and 5 % of IPI, item 2 at 50,00.
    naCelula(tela, 0, M::qtde);
    digitarNaCelula(u"10"_s);
    naCelula(tela, 0, M::AliqIPI);
    digitarNaCelula(u"5"_s);
    const QAbstractItemModel &itens = *tela.DBGrid1->model();
    const nfe::ItemDaNota antes = tela.regras().itens[0];
    const QString totalDaNota = tela.DBEdit23->text();
    ASSERT_EQ(totalDaNota.toStdString(), "1.100,00");
    const struct
    {
        const char *regra;
        int coluna;
        QString fica;
    } casos[] = {
        {"the quantity", M::qtde, u"10"_s},
        {"the unit price", M::preco, u"100,00"_s},
        {"the ICMS rate", M::picms, u"18,00"_s},
        {"the IPI rate", M::AliqIPI, u"5,00"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        caixas.answer(u"OK"_s);
        naCelula(tela, 0, c.coluna);
        digitarNaCelula(u"99999999999999"_s);
        EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), "Valor fora do limite permitido.");
        EXPECT_EQ(itens.index(0, c.coluna).data().toString().toStdString(), c.fica.toStdString());
        EXPECT_EQ(itens.index(0, M::totpro).data().toString().toStdString(), "1.000,0");
        EXPECT_EQ(itens.index(0, M::vICMS).data().toString().toStdString(), "180,00");
        EXPECT_EQ(itens.index(0, M::IPI).data().toString().toStdString(), "50,00");
        EXPECT_EQ(tela.DBEdit23->text().toStdString(), totalDaNota.toStdString());
    }
    ASSERT_NO_FATAL_FAILURE(concluirEm30Dias(tela));
    const auto coluna = [&](const char *nome) {
        return Currency::fromVariant(
            db().scalar(u"SELECT %1 FROM T_ITNFS WHERE CDITEM = 1"_s.arg(QString::fromLatin1(nome))));
    };
    EXPECT_EQ(coluna("QTDE"), money("10"));
    EXPECT_EQ(coluna("PRECO"), money("100"));
    EXPECT_EQ(coluna("PICMS"), antes.picms);
    EXPECT_EQ(coluna("ALIQIPI"), money("5"));
    EXPECT_EQ(coluna("IPI"), money("50"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VLNF FROM T_NFS"_s)), money("1100"));
}

// A description typed in the item grid takes what the invoice's item
// column holds, 100 characters (the NF-e takes 120): longer, PostgreSQL
// refused the recording.
TEST_P(TeclasDaNotaTest, DescricaoDigitadaNoTamanhoDaColunaDoItem)
{
    using M = nfe::ItensDaNotaModel;
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    QString longo;
    for (int i = 0; i < 130; ++i)
        longo += QChar(u'A' + i % 26);
    naCelula(tela, 0, M::deitem);
    digitarNaCelula(longo);
    EXPECT_EQ(tela.DBGrid1->model()->index(0, M::deitem).data().toString().toStdString(),
              longo.left(100).toStdString());
    ASSERT_NO_FATAL_FAILURE(concluirEm30Dias(tela));
    EXPECT_EQ(db().scalar(u"SELECT DEITEM FROM T_ITNFS WHERE CDITEM = 1"_s).toString().toStdString(),
              longo.left(100).toStdString());
    // The product register keeps its own description.
    EXPECT_NE(db().scalar(u"SELECT DEITEM FROM T_ITENS WHERE CDITEM = 1"_s).toString().left(10).toStdString(),
              longo.left(10).toStdString());
}

TEST_P(TeclasDaNotaTest, EnterNumaCelulaDeixaAGradeNaCelula)
{
    using M = nfe::ItensDaNotaModel;
    const struct
    {
        const char *regra;
        int coluna;
        QString digitado, fica;
    } casos[] = {
        {"the quantity", M::qtde, u"3"_s, u"3"_s},
        {"the unit price", M::preco, u"60"_s, u"60,00"_s},
        {"the ICMS rate", M::picms, u"12"_s, u"12,00"_s},
        {"the description", M::deitem, u"PARAFUSO"_s, u"PARAFUSO"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        nfe::TF_Nfs tela(contexto);
        ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
        QAbstractItemModel &m = *tela.DBGrid1->model();
        tela.DBGrid1->setFocus();
        tela.DBGrid1->setCurrentIndex(m.index(0, c.coluna));
        digitarNaCelula(c.digitado);
        EXPECT_EQ(m.index(0, c.coluna).data().toString(), c.fica);
        EXPECT_EQ(QApplication::focusWidget(), tela.DBGrid1)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "no widget");
        EXPECT_EQ(tela.DBGrid1->currentIndex(), m.index(0, c.coluna));
        if (QApplication::focusWidget())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(tela.DBGrid1->currentIndex(), m.index(1, c.coluna));
        EXPECT_EQ(m.rowCount(), 2);
    }
}

// A cell still being typed when the screen closes or is freed goes with
// it, as its other unsaved edits do: the row keeps what it had and the
// product register is not written (put down then, the row was posted into
// a screen being freed, and the program fell over).
TEST_P(TeclasDaNotaTest, CelulaEmEdicaoDescartadaAoFecharOuLiberarATela)
{
    using M = nfe::ItensDaNotaModel;
    const struct
    {
        const char *regra;
        int linha, coluna;
        QString digitado;
        bool fechar;
    } casos[] = {
        {"the fiscal class, the screen freed", 0, M::codcla, u"11111111"_s, false},
        {"the CST, the screen freed", 0, M::codcst, u"060"_s, false},
        {"the quantity, the screen freed", 1, M::qtde, u"7"_s, false},
        {"a code under the last row, the screen freed", 2, M::cditem, u"5"_s, false},
        {"the fiscal class, the screen closed", 0, M::codcla, u"11111111"_s, true},
        {"the CST, the screen closed", 0, M::codcst, u"060"_s, true},
    };
    const auto cadastroDoItem1 = [this] {
        auto q = db().exec(u"SELECT CLASFIS, CODNCM, CODCST FROM T_ITENS WHERE CDITEM = 1"_s);
        EXPECT_TRUE(q.next());
        return (QStringList{q.value(0).toString(), q.value(1).toString(), q.value(2).toString()}).join(u'|').toStdString();
    };
    const std::string cadastro = cadastroDoItem1();
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        QPointer<nfe::TF_Nfs> tela = new nfe::TF_Nfs(contexto);
        tela->setAttribute(Qt::WA_DeleteOnClose);
        ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(*tela));
        QAbstractItemModel &m = *tela->DBGrid1->model();
        naCelula(*tela, std::min(c.linha, 1), c.coluna);
        if (c.linha > 1)
            QTest::keyClick(tela->DBGrid1, Qt::Key_Down);
        ASSERT_EQ(tela->DBGrid1->currentIndex(), m.index(c.linha, c.coluna));
        const QString antes = m.index(c.linha, c.coluna).data().toString();
        teclarNaCelula(c.digitado);
        ASSERT_NE(QApplication::focusWidget(), tela->DBGrid1) << "no editor open";
        EXPECT_EQ(cadastroDoItem1(), cadastro) << "put down before the screen went";
        if (c.fechar) {
            tela->close();
            ASSERT_FALSE(tela.isNull());
            EXPECT_EQ(m.index(c.linha, c.coluna).data().toString(), antes) << "the typed cell was put down";
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            EXPECT_TRUE(tela.isNull());
        } else {
            delete tela.data();
        }
        EXPECT_EQ(cadastroDoItem1(), cadastro) << "the product register was written";
    }
}

// Tab and Shift+Tab on a cell go to the next and the previous cell, the
// value typed in it put down first (each cell posts its row, and the move
// was lost with the editor: the cursor stayed on the cell typed).
TEST_P(TeclasDaNotaTest, TabNumaCelulaDigitadaSegueParaACelulaVizinha)
{
    using M = nfe::ItensDaNotaModel;
    const struct
    {
        const char *regra;
        int coluna;
        QString digitado;
        Qt::Key tecla;
        int colunaDepois;
        QString fica;
    } casos[] = {
        {"Tab after the quantity goes to the unit price", M::qtde, u"5"_s, Qt::Key_Tab, M::preco, u"5"_s},
        {"Shift+Tab after the unit price goes back to the quantity", M::preco, u"60"_s, Qt::Key_Backtab, M::qtde,
         u"60,00"_s},
        {"Tab after the description goes to the unit", M::deitem, u"PARAFUSO"_s, Qt::Key_Tab, M::und,
         u"PARAFUSO"_s},
        {"Tab on a cell not typed goes on too", M::qtde, {}, Qt::Key_Tab, M::preco, u"1"_s},
        {"an emptied price the row refuses stays, and Tab goes on", M::preco, u"7\b"_s, Qt::Key_Tab, M::totpro,
         u"100,00"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        nfe::TF_Nfs tela(contexto);
        ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
        QAbstractItemModel &m = *tela.DBGrid1->model();
        naCelula(tela, 0, c.coluna);
        // "\b" is Backspace.
        const QStringList partes = c.digitado.split(u'\b');
        for (qsizetype i = 0; i < partes.size(); ++i) {
            if (i > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            teclarNaCelula(partes[i]);
        }
        QTest::keyClick(QApplication::focusWidget(), c.tecla);
        QApplication::processEvents();
        EXPECT_EQ(m.index(0, c.coluna).data().toString(), c.fica);
        EXPECT_EQ(tela.DBGrid1->currentIndex(), m.index(0, c.colunaDepois))
            << tela.DBGrid1->currentIndex().row() << "," << tela.DBGrid1->currentIndex().column();
        EXPECT_TRUE(QApplication::focusWidget() == tela.DBGrid1 || tela.DBGrid1->isAncestorOf(QApplication::focusWidget()));
        EXPECT_EQ(m.rowCount(), 2);
    }
}

// Up, Down, Page Up and Page Down on a cell put the value typed in it down
// and go to that row's cell of the same column, and the keys that follow
// move on from there (the post reset the items under the editor and the
// move went with it: the grid was left with no current cell). Down on the
// last row opens the row for a typed code, as it does off the cell.
TEST_P(TeclasDaNotaTest, SetaNumaCelulaDigitadaSegueParaALinhaVizinha)
{
    using M = nfe::ItensDaNotaModel;
    const struct
    {
        const char *regra;
        int linha, coluna;
        QString digitado;
        Qt::Key tecla;
        int linhaDepois, colunaDepois;
        QString fica, total;
        int linhas;
        Qt::KeyboardModifiers teclado = Qt::NoModifier;
    } casos[] = {
        // Item 1 at 100,00, item 2 at 50,00, a unit each.
        {"Down after the first row's quantity", 0, M::qtde, u"7"_s, Qt::Key_Down, 1, M::qtde, u"7"_s, u"750,00"_s, 2},
        {"Up after the second row's price", 1, M::preco, u"60"_s, Qt::Key_Up, 0, M::preco, u"60,00"_s, u"160,00"_s,
         2},
        {"Page Down after the first row's rate", 0, M::picms, u"7"_s, Qt::Key_PageDown, 1, M::picms, u"7,00"_s,
         u"150,00"_s, 2},
        {"Page Up after the second row's description", 1, M::deitem, u"PARAFUSO"_s, Qt::Key_PageUp, 0, M::deitem,
         u"PARAFUSO"_s, u"150,00"_s, 2},
        {"Down after the last row's quantity opens the row for a code", 1, M::qtde, u"3"_s, Qt::Key_Down, 2, M::cditem,
         u"3"_s, u"250,00"_s, 3},
        {"the keypad's Down after the last row's quantity too", 1, M::qtde, u"3"_s, Qt::Key_Down, 2, M::cditem, u"3"_s,
         u"250,00"_s, 3, Qt::KeypadModifier},
        {"a price the row refuses stays, and Down goes on", 0, M::preco, u"7\b"_s, Qt::Key_Down, 1, M::preco,
         u"100,00"_s, u"150,00"_s, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        nfe::TF_Nfs tela(contexto);
        ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
        QAbstractItemModel &m = *tela.DBGrid1->model();
        naCelula(tela, c.linha, c.coluna);
        // "\b" is Backspace.
        const QStringList partes = c.digitado.split(u'\b');
        for (qsizetype i = 0; i < partes.size(); ++i) {
            if (i > 0)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            teclarNaCelula(partes[i]);
        }
        QTest::keyClick(QApplication::focusWidget(), c.tecla, c.teclado);
        QApplication::processEvents();
        EXPECT_EQ(m.index(c.linha, c.coluna).data().toString(), c.fica);
        EXPECT_EQ(tela.DBEdit23->text(), c.total);
        EXPECT_EQ(m.rowCount(), c.linhas);
        EXPECT_EQ(tela.DBGrid1->currentIndex(), m.index(c.linhaDepois, c.colunaDepois))
            << tela.DBGrid1->currentIndex().row() << "," << tela.DBGrid1->currentIndex().column();
        EXPECT_TRUE(QApplication::focusWidget() == tela.DBGrid1 || tela.DBGrid1->isAncestorOf(QApplication::focusWidget()));
        // The next key moves on from there.
        if (c.linhas == 2) {
            QTest::keyClick(tela.DBGrid1, c.linhaDepois == 0 ? Qt::Key_Down : Qt::Key_Up);
            EXPECT_EQ(tela.DBGrid1->currentIndex(), m.index(1 - c.linhaDepois, c.colunaDepois))
                << tela.DBGrid1->currentIndex().row() << "," << tela.DBGrid1->currentIndex().column();
        }
    }
}

// "+" is the grid's key for a new item in a cell being typed too: the cell's
// value is put down and the lookup adds the item; no "+" reaches a cell.
TEST_P(TeclasDaNotaTest, MaisNumaCelulaDigitadaIncluiItem)
{
    using M = nfe::ItensDaNotaModel;
    const struct
    {
        const char *regra;
        int coluna;
        QString digitado, fica;
    } casos[] = {
        {"after a quantity", M::qtde, u"3"_s, u"3"_s},
        {"after a unit price", M::preco, u"60"_s, u"60,00"_s},
        {"after a description", M::deitem, u"PORCA"_s, u"PORCA"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        nfe::TF_Nfs tela(contexto);
        ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
        QAbstractItemModel &m = *tela.DBGrid1->model();
        naCelula(tela, 0, c.coluna);
        teclarNaCelula(c.digitado);
        dialogos.resposta = u"5"_s;
        QTest::keyClicks(QApplication::focusWidget(), u"+"_s);
        QApplication::processEvents();
        ASSERT_EQ(m.rowCount(), 3);
        EXPECT_EQ(m.index(0, c.coluna).data().toString(), c.fica);
        EXPECT_EQ(m.index(2, M::cditem).data().toString(), u"5"_s);
        for (int r = 0; r < m.rowCount(); ++r)
            for (int col = 0; col < m.columnCount(); ++col)
                EXPECT_FALSE(m.index(r, col).data().toString().contains(u'+')) << r << "," << col;
    }
}

// Down on the last row opens a row below it whose code is typed: the item
// comes from the register as a picked one does (quantity 1, its price and
// operation), a code no company has leaves the row as typed and adds
// nothing, moving up takes that row away, and F9 there copies nothing.
TEST_P(TeclasDaNotaTest, CodigoDigitadoAbaixoDaUltimaLinha)
{
    using M = nfe::ItensDaNotaModel;
    const struct
    {
        const char *regra;
        int linha;
        QString codigo;
        int linhas, itens;
        QString descricao, qtde, preco, cfop, totalDaNota;
    } casos[] = {
        {"a code typed under the last row adds its item", 1, u"5"_s, 3, 3, u"MOTOR"_s, u"1"_s, u"200,00"_s,
         u"5401"_s, u"350,00"_s},
        {"a code no company has stays typed and adds nothing", 1, u"999"_s, 3, 2, {}, {}, {}, {}, u"150,00"_s},
        {"down above the last row only moves down", 0, {}, 2, 2, u"ARRUELA"_s, u"1"_s, u"50,00"_s, u"5102"_s,
         u"150,00"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        nfe::TF_Nfs tela(contexto);
        ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
        QAbstractItemModel &m = *tela.DBGrid1->model();
        tela.DBGrid1->setFocus();
        tela.DBGrid1->setCurrentIndex(m.index(c.linha, M::qtde));
        caixas.clear();
        QTest::keyClick(tela.DBGrid1, Qt::Key_Down);
        EXPECT_EQ(tela.DBGrid1->currentIndex().row(), c.linha + 1);
        if (!c.codigo.isEmpty()) {
            EXPECT_EQ(tela.DBGrid1->currentIndex().column(), int(M::cditem));
            digitarNaCelula(c.codigo);
        }
        ASSERT_EQ(m.rowCount(), c.linhas);
        EXPECT_EQ(tela.regras().itens.size(), std::size_t(c.itens));
        const int l = c.linha + 1;
        // The cursor stays on the row typed, the keys with the grid.
        EXPECT_EQ(tela.DBGrid1->currentIndex(), m.index(l, c.codigo.isEmpty() ? int(M::qtde) : int(M::cditem)));
        EXPECT_EQ(QApplication::focusWidget(), tela.DBGrid1);
        EXPECT_EQ(m.index(l, M::cditem).data().toString(), c.codigo.isEmpty() ? u"2"_s : c.codigo);
        EXPECT_EQ(m.index(l, M::deitem).data().toString(), c.descricao);
        EXPECT_EQ(m.index(l, M::qtde).data().toString(), c.qtde);
        EXPECT_EQ(m.index(l, M::preco).data().toString(), c.preco);
        EXPECT_EQ(m.index(l, M::cfop).data().toString(), c.cfop);
        EXPECT_EQ(tela.DBEdit23->text(), c.totalDaNota);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
        if (c.linhas > c.itens) {
            tela.DBGrid1->setFocus();
            ASSERT_TRUE(tela.DBGrid1->currentIndex().isValid());
            QTest::keyClick(tela.DBGrid1, Qt::Key_F9);
            EXPECT_EQ(m.index(0, M::cditem).data().toString(), u"1"_s);
            EXPECT_EQ(m.index(1, M::cditem).data().toString(), u"2"_s);
            EXPECT_EQ(m.index(1, M::qtde).data().toString(), u"1"_s);
            if (m.rowCount() == c.linhas) {
                QTest::keyClick(tela.DBGrid1, Qt::Key_Up);
                EXPECT_EQ(m.rowCount(), c.itens) << "the typed row stays when the user moves up";
            }
            EXPECT_EQ(tela.DBEdit23->text(), c.totalDaNota);
        }
    }
}

// Esc on the row Down opened for a code gives the row up, as Esc gives up
// a row being inserted, whether blank, typed into and put back with its
// own Esc, or with a code no company has: the screen stays with its items
// (the key went on to the window, which Esc closes, and the invoice being
// prepared went with it). Off that row Esc still closes the screen.
TEST_P(TeclasDaNotaTest, EscNaLinhaDoCodigoDesisteDaLinhaENaoFechaATela)
{
    using M = nfe::ItensDaNotaModel;
    FechamentoComEsc::instalar();
    const struct
    {
        const char *regra;
        QString digitado;
        bool poeDeVolta;
    } casos[] = {
        {"the blank row", {}, false},
        {"a code typed and put back with its own Esc", u"1"_s, true},
        {"a code no company has", u"999"_s, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        QPointer<nfe::TF_Nfs> tela = new nfe::TF_Nfs(contexto);
        ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(*tela));
        QAbstractItemModel &m = *tela->DBGrid1->model();
        naCelula(*tela, 1, M::qtde);
        QTest::keyClick(tela->DBGrid1, Qt::Key_Down);
        ASSERT_EQ(m.rowCount(), 3);
        if (!c.digitado.isEmpty()) {
            teclarNaCelula(c.digitado);
            QTest::keyClick(QApplication::focusWidget(), c.poeDeVolta ? Qt::Key_Escape : Qt::Key_Return);
            QApplication::processEvents();
            ASSERT_TRUE(tela);
            ASSERT_EQ(m.rowCount(), 3);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_TRUE(tela) << "the screen closed";
        EXPECT_TRUE(tela->isVisible()) << "the screen closed";
        EXPECT_EQ(m.rowCount(), 2);
        EXPECT_EQ(tela->DBGrid1->currentIndex(), m.index(1, M::cditem))
            << tela->DBGrid1->currentIndex().row() << "," << tela->DBGrid1->currentIndex().column();
        EXPECT_TRUE(QApplication::focusWidget() == tela->DBGrid1);
        // Esc again, off that row: the screen closes.
        QTest::keyClick(tela->DBGrid1, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_TRUE(!tela || !tela->isVisible());
        delete tela.data();
    }
    FechamentoComEsc::remover();
}

// The blank row Down opened goes when the keys leave the grid, as a row
// inserted and left untouched does; one whose code was typed stays as
// typed, and the cell's own editor is still the grid.
TEST_P(TeclasDaNotaTest, LinhaEmBrancoSaiQuandoAsTeclasDeixamAGrade)
{
    using M = nfe::ItensDaNotaModel;
    const struct
    {
        const char *regra;
        QString digitado;
        bool enter;
        int linhasAoSair, itens;
        QString codigoNaLinhaNova;
    } casos[] = {
        {"a blank row goes", {}, false, 2, 2, {}},
        {"a code no company has stays as typed", u"999"_s, true, 3, 2, u"999"_s},
        {"a code being typed is the grid's own editor", u"5"_s, false, 3, 3, u"5"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        nfe::TF_Nfs tela(contexto);
        ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
        QAbstractItemModel &m = *tela.DBGrid1->model();
        naCelula(tela, 1, M::qtde);
        QTest::keyClick(tela.DBGrid1, Qt::Key_Down);
        ASSERT_EQ(m.rowCount(), 3);
        teclarNaCelula(c.digitado);
        if (c.enter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QApplication::processEvents();
        ASSERT_EQ(m.rowCount(), 3) << "the row went while its code was typed";
        if (!c.digitado.isEmpty() && !c.enter) {
            // Enter puts the code down: the item is in, under the two.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
        }
        ASSERT_EQ(QApplication::focusWidget(), tela.DBGrid1);
        QTest::keyClick(tela.DBGrid1, Qt::Key_F4);
        EXPECT_EQ(QApplication::focusWidget(), tela.DBEdit7);
        EXPECT_EQ(m.rowCount(), c.linhasAoSair);
        EXPECT_EQ(tela.regras().itens.size(), std::size_t(c.itens));
        if (c.linhasAoSair > 2) {
            EXPECT_EQ(m.index(2, M::cditem).data().toString(), c.codigoNaLinhaNova);
        }
    }
}

// The general discount's box proposes the invoice's discount percentage,
// four places at most, and goes back to the first row.
TEST_P(TeclasDaNotaTest, DescontoGeralPropoeOPercentualDaNota)
{
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    DigitarESair(tela.DBEdit22, u"25,00"_s);
    QString proposto;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        proposto = d->textValue();
        d->reject();
    });
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, nfe::ItensDaNotaModel::qtde));
    QTest::mouseClick(tela.DBGrid1EditButton, Qt::LeftButton);
    // 25,00 of 150,00.
    EXPECT_EQ(proposto, u"16,6667"_s);
    EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 1) << "cancelled: nothing moves";
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        d->setTextValue(u"10"_s);
        d->accept();
    });
    QTest::mouseClick(tela.DBGrid1EditButton, Qt::LeftButton);
    EXPECT_EQ(tela.DBGrid1->model()->index(0, nfe::ItensDaNotaModel::preco).data().toString(), u"90,00"_s);
    EXPECT_EQ(tela.DBGrid1->currentIndex().row(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The invoice's discount stays when its items are taken out: with no
// products there is no percentage of them to propose, and the box opens
// with none, as without a discount.
TEST_P(TeclasDaNotaTest, DescontoGeralSemProdutosNaoPropoePercentual)
{
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    DigitarESair(tela.DBEdit22, u"25,00"_s);
    for (int i = 0; i < 2; ++i) {
        tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(0, nfe::ItensDaNotaModel::qtde));
        QTest::mouseClick(tela.SpeedButton7, Qt::LeftButton);
    }
    ASSERT_EQ(tela.DBGrid1->model()->rowCount(), 0);
    ASSERT_TRUE(tela.regras().cab.vlpro.isZero());
    ASSERT_EQ(tela.regras().cab.vldes, money("25"));
    QString proposto = u"(no box)"_s;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        proposto = d->textValue();
        d->reject();
    });
    QTest::mouseClick(tela.DBGrid1EditButton, Qt::LeftButton);
    EXPECT_EQ(proposto, u"0,00"_s);
    EXPECT_EQ(caixas.texts(), QStringList());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDaNotaTest, EnterNoPedidoENosCamposDaNotaSegueAdiante)
{
    nfe::TF_Nfs tela(contexto);
    tela.show();
    conferir(tela, {
                       {.regra = "Enter on an empty order number moves on", .controle = u"Edit1"_s,
                        .foco = u"DBEdit1"_s},
                       {.regra = "Enter on the emission date moves on", .controle = u"DBEdit3"_s,
                        .foco = u"DBEdit5"_s},
                       {.regra = "Enter on the discount moves on", .controle = u"DBEdit22"_s,
                        .digitado = u"0,00"_s, .foco = u"DBEdit12"_s},
                       {.regra = "Enter on the insurance moves on", .controle = u"DBEdit18"_s,
                        .digitado = u"1,00"_s, .foco = u"DBEdit19"_s},
                   });
}

TEST_P(TeclasDaNotaTest, DeclaracaoDeImportacao)
{
    TT_DI di;
    nfe::TF_DeclaracaoDeImportacao d(contexto, di);
    conferir(d, {
                    {.regra = "Enter on the number moves to the date", .controle = u"edtNumero"_s,
                     .digitado = u"di1"_s, .foco = u"edtData"_s, .texto = u"DI1"_s},
                    {.regra = "Enter on the date moves to the state", .controle = u"edtData"_s,
                     .digitado = u"02032026"_s, .foco = u"cbUF"_s, .texto = u"02/03/2026"_s},
                    {.regra = "Enter on the state moves to the place", .controle = u"cbUF"_s,
                     .foco = u"cbLocal"_s},
                    {.regra = "Enter on the place moves to the clearance date", .controle = u"cbLocal"_s,
                     .foco = u"edtDataDesemb"_s},
                    {.regra = "Enter on the clearance date moves to the route", .controle = u"edtDataDesemb"_s,
                     .foco = u"cbViaTransp"_s},
                    {.regra = "Enter on the route moves to the form of import", .controle = u"cbViaTransp"_s,
                     .foco = u"cbIntermedio"_s},
                    {.regra = "Enter on the form of import moves to the charge", .controle = u"cbIntermedio"_s,
                     .foco = u"edtValor"_s},
                    {.regra = "a point typed in the charge is its comma", .controle = u"edtValor"_s,
                     .digitado = u"1250.5"_s, .foco = u"edtExportador"_s, .texto = u"1250,5"_s},
                    {.regra = "a letter in the charge is refused with why", .controle = u"edtValor"_s,
                     .digitado = u"3x"_s, .teclas = {}, .texto = u"3"_s, .mensagens = {NumerosOuVirgula}},
                    {.regra = "a letter in the exporter is refused with why", .controle = u"edtExportador"_s,
                     .digitado = u"12a"_s, .teclas = {}, .texto = u"12"_s, .mensagens = {SoNumeros}},
                    {.regra = "a comma in the exporter is refused too", .controle = u"edtExportador"_s,
                     .digitado = u"1,"_s, .teclas = {}, .texto = u"1"_s, .mensagens = {SoNumeros}},
                    {.regra = "Enter on the exporter moves to Salvar", .controle = u"edtExportador"_s,
                     .digitado = u"7"_s, .foco = u"btnSalvar"_s},
                });
    EXPECT_TRUE(di.NDI().isEmpty()) << "Enter ran Salvar";
}

// Leaving "Valor AFRMM:" rewrites what was typed as an amount, and "Salvar"
// stores that amount; the dialog reopened shows it again with two decimals.
TEST_P(TeclasDaNotaTest, ValorDoAFRMMReescritoAoSair)
{
    struct Caso
    {
        const char *regra;
        QString digitado;
        QString aoSair;
        double guardado;
    };
    const Caso casos[] = {
        {"a point typed is the comma, the cents filled", u"2.5"_s, u"2,50"_s, 2.5},
        {"a thousands amount takes its mark", u"1250,5"_s, u"1.250,50"_s, 1250.5},
        {"a whole number takes its cents", u"7"_s, u"7,00"_s, 7.0},
        {"up to five decimals are kept", u"0,125"_s, u"0,125"_s, 0.125},
        {"nothing typed is nothing", u""_s, u"0,00"_s, 0.0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        TT_DI di;
        di.SetNDI(u"DI7"_s);
        nfe::TF_DeclaracaoDeImportacao d(contexto, di);
        conferir(d, {{.regra = c.regra, .controle = u"edtValor"_s, .digitado = c.digitado,
                      .teclas = {QKeyCombination(Qt::Key_Tab)}, .foco = u"edtExportador"_s}});
        EXPECT_EQ(d.edtValor->text().toStdString(), c.aoSair.toStdString());
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | ").toStdString();
        ASSERT_TRUE(d.btnSalvarClick());
        EXPECT_DOUBLE_EQ(di.vAFRMM(), c.guardado);
    }
    TT_DI guardada;
    guardada.SetvAFRMM(1234.5);
    nfe::TF_DeclaracaoDeImportacao reaberta(contexto, guardada);
    EXPECT_EQ(reaberta.edtValor->text(), u"1.234,50"_s);
    // The thousands mark the dialog wrote is no decimal point: left and
    // saved again, the amount is unchanged.
    conferir(reaberta, {{.regra = "the shown amount left as it is", .controle = u"edtValor"_s,
                         .teclas = {QKeyCombination(Qt::Key_Tab)}, .foco = u"edtExportador"_s}});
    EXPECT_EQ(reaberta.edtValor->text(), u"1.234,50"_s);
    ASSERT_TRUE(reaberta.btnSalvarClick());
    EXPECT_DOUBLE_EQ(guardada.vAFRMM(), 1234.5);
}

// The place of clearance is chosen among the cities of the state chosen:
// opening the list by its key fills it, the company's own
// state included, ordered by name.
TEST_P(TeclasDaNotaTest, LocaisDoDesembaracoDoEstadoEscolhido)
{
    const auto cidades = [this](const QString &uf) {
        QStringList nomes;
        auto q = db().exec(u"SELECT DECID FROM T_CID WHERE UF = ? ORDER BY DECID"_s, {uf});
        while (q.next())
            nomes << q.value(0).toString().trimmed();
        return nomes.join(u", "_s).toStdString();
    };
    db().command(u"INSERT INTO T_CID (DECID, UF) VALUES ('SANTOS', 'SP'), ('UBERABA', 'MG'), ('CAMPINAS', 'SP'), "
                 "('AMPARO', 'SP'), ('BETIM', 'MG'), ('MANAUS', 'AM')"_s);
    ASSERT_EQ(cidades(u"SP"_s), "AMPARO, CAMPINAS, SANTOS");
    contexto.empresa.SetCIDEMP(u"CAMPINAS"_s);
    TT_DI di;
    nfe::TF_DeclaracaoDeImportacao d(contexto, di);
    d.show();
    QApplication::setActiveWindow(&d);
    EXPECT_EQ(d.cbUF->currentText(), u"SP"_s);
    EXPECT_EQ(d.cbLocal->currentText(), u"CAMPINAS"_s);
    const auto itens = [&d] {
        QStringList l;
        for (int k = 0; k < d.cbLocal->count(); ++k)
            l << d.cbLocal->itemText(k);
        return l.join(u", "_s).toStdString();
    };
    const auto abrirALista = [&d] {
        d.cbLocal->setFocus();
        QTest::keyClick(d.cbLocal, Qt::Key_F4);
        QCoreApplication::processEvents();
        d.cbLocal->hidePopup();
    };
    abrirALista();
    EXPECT_EQ(itens(), cidades(u"SP"_s)) << "the list opened on the company's state";
    EXPECT_EQ(d.cbLocal->currentText(), u"CAMPINAS"_s) << "the place shown stays";
    d.cbUF->setCurrentText(u"MG"_s);
    abrirALista();
    EXPECT_EQ(itens(), cidades(u"MG"_s)) << "the list opened on another state";
}

// A declaration opened shows each value of its own, the clearance state
// another than the company's; "Salvar" writes back what was shown and keeps
// the dialog open, "Sair" closes it. A new one shows only the company's
// city, no route, no form of import and a charge of 0,00.
TEST_P(TeclasDaNotaTest, DeclaracaoMostradaEGuardadaDeVolta)
{
    contexto.empresa.SetCIDEMP(u"CAMPINAS"_s);
    const auto mostrado = [](nfe::TF_DeclaracaoDeImportacao &d) {
        return QStringList{d.edtNumero->text(), d.edtData->text(), d.cbUF->currentText(), d.cbLocal->currentText(),
                           d.edtDataDesemb->text(), d.cbViaTransp->currentText(), d.cbIntermedio->currentText(),
                           d.edtValor->text(), d.edtExportador->text()}
            .join(u" | "_s)
            .toStdString();
    };
    TT_DI di;
    di.SetNDI(u"DI-77"_s);
    di.SetDDI(QDateTime(QDate(2026, 1, 5), QTime()));
    di.SetxLocDesemb(u"UBERABA"_s);
    di.SetUFDesemb(u"MG"_s);
    di.SetdDesemb(QDateTime(QDate(2026, 1, 7), QTime()));
    di.SettpViaTransp(u"tvAerea"_s);
    di.SettpIntermedio(u"tiContaOrdem"_s);
    di.SetvAFRMM(1234.5);
    di.SetcExportador(u"31"_s);
    {
        nfe::TF_DeclaracaoDeImportacao d(contexto, di);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_EQ(mostrado(d), "DI-77 | 05/01/2026 | MG | UBERABA | 07/01/2026 | tvAerea | tiContaOrdem | 1.234,50 | 31");
        di.SetNDI(QString());
        di.SettpViaTransp(QString());
        ASSERT_TRUE(d.btnSalvarClick());
        EXPECT_TRUE(d.isVisible()) << "Salvar does not close";
        EXPECT_EQ(di.NDI(), u"DI-77"_s);
        EXPECT_EQ(di.DDI(), QDateTime(QDate(2026, 1, 5), QTime()));
        EXPECT_EQ(di.xLocDesemb(), u"UBERABA"_s);
        EXPECT_EQ(di.UFDesemb(), u"MG"_s);
        EXPECT_EQ(di.dDesemb(), QDateTime(QDate(2026, 1, 7), QTime()));
        EXPECT_EQ(di.tpViaTransp(), u"tvAerea"_s);
        EXPECT_EQ(di.tpIntermedio(), u"tiContaOrdem"_s);
        EXPECT_DOUBLE_EQ(di.vAFRMM(), 1234.5);
        EXPECT_EQ(di.cExportador(), u"31"_s);
        QTest::mouseClick(d.btnSair, Qt::LeftButton);
        EXPECT_FALSE(d.isVisible()) << "Sair closes";
    }

    TT_DI nova;
    nova.SetDDI(QDateTime(QDate(1899, 12, 31), QTime()));
    nfe::TF_DeclaracaoDeImportacao d(contexto, nova);
    EXPECT_EQ(mostrado(d), " | // | SP | CAMPINAS | // |  |  | 0,00 | ") << "a date before 1900 is none";
    ASSERT_EQ(d.cbLocal->count(), 1) << "only the company's city until the list is opened";
    EXPECT_EQ(d.cbViaTransp->currentIndex(), -1);
    EXPECT_EQ(d.cbIntermedio->currentIndex(), -1);
}

// F2 in "Exportador:" and the button beside it look the exporter up among
// the suppliers and put the chosen code in the box; a lookup left without a
// choice keeps what was there.
TEST_P(TeclasDaNotaTest, ExportadorProcuradoPeloF2)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, DEFOR, CIDFOR) VALUES (31, 'EXPORTADORA DO PORTO', 'SANTOS')"_s);
    DialogosDeTeste dialogos{contexto};
    TT_DI di;
    nfe::TF_DeclaracaoDeImportacao d(contexto, di);
    d.show();
    QApplication::setActiveWindow(&d);
    const std::pair<const char *, std::function<void()>> modos[] = {
        {"F2 in the box", [&] { d.edtExportador->setFocus(); QTest::keyClick(d.edtExportador, Qt::Key_F2); }},
        {"the F2 button", [&] { QTest::mouseClick(d.btnPesq, Qt::LeftButton); }},
    };
    for (const auto &[regra, abrir] : modos) {
        SCOPED_TRACE(regra);
        d.edtExportador->setText(u"9"_s);
        dialogos.pedidos.clear();
        dialogos.resposta = u"31"_s;
        abrir();
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        const shell::PedidoDeConsulta &p = dialogos.pedidos.front();
        EXPECT_EQ(p.tabela, u"t_for"_s);
        EXPECT_EQ(p.campos.mid(0, 2), (QStringList{u"defor"_s, u"cidfor"_s}));
        EXPECT_EQ(p.titulos.mid(0, 2), (QStringList{u"Descrição"_s, u"Cidade"_s}));
        EXPECT_EQ(p.campoRetorno, u"cdfor"_s);
        EXPECT_EQ(d.edtExportador->text(), u"31"_s);

        d.edtExportador->setText(u"9"_s);
        dialogos.resposta.clear();
        abrir();
        EXPECT_EQ(d.edtExportador->text(), u"9"_s) << "no choice, no change";
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | ").toStdString();
}

// The screen's "DI" button opens the declaration on the screen's record and
// spreads it over the items: a new number one row per item with its own code
// and quantity; the same number again changes the current item's row only;
// a blank number changes nothing.
TEST_P(TeclasDaNotaTest, DeclaracaoPeloBotaoDaTela)
{
    nfe::TF_Nfs tela(contexto);
    ASSERT_NO_FATAL_FAILURE(abrirComDoisItens(tela));
    tela.regras().itens[1].qtde = money("3");
    tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(1, 0));
    const auto preencher = [&](const QString &numero, int via) {
        modais.expect([numero, via](QWidget *w) {
            auto *d = dynamic_cast<nfe::TF_DeclaracaoDeImportacao *>(w);
            ASSERT_TRUE(d);
            d->edtNumero->clear();
            QTest::keyClicks(d->edtNumero, numero);
            d->edtData->setText(u"02/03/2026"_s);
            d->cbViaTransp->setCurrentIndex(via);
            QTest::mouseClick(d->btnSalvar, Qt::LeftButton);
            QTest::mouseClick(d->btnSair, Qt::LeftButton);
        });
        QTest::mouseClick(tela.btnDecImport, Qt::LeftButton);
    };
    const auto linhas = [&tela] {
        QStringList l;
        for (const TT_DI &di : tela.MemTabDI.linhas)
            l << u"%1 item %2 qtde %3 %4"_s.arg(di.NDI()).arg(di.CDITEM()).arg(di.QTDE()).arg(di.tpViaTransp());
        return l.join(u" | "_s).toStdString();
    };
    const int primeiro = tela.regras().itens[0].cditem, segundo = tela.regras().itens[1].cditem;
    ASSERT_NE(primeiro, segundo);
    const QString qtde1 = QString::number(tela.regras().itens[0].qtde.toDouble());

    preencher(u"di-5"_s, 1);
    EXPECT_EQ(linhas(), u"DI-5 item %1 qtde %2 tvMaritima | DI-5 item %3 qtde 3 tvMaritima"_s.arg(primeiro).arg(qtde1).arg(segundo).toStdString());
    EXPECT_EQ(tela.T_DI.CDITEM(), segundo) << "the current item's codes go into the record";
    EXPECT_DOUBLE_EQ(tela.T_DI.QTDE(), 3);

    preencher(u"DI-5"_s, 4);
    EXPECT_EQ(linhas(), u"DI-5 item %1 qtde %2 tvMaritima | DI-5 item %3 qtde 3 tvAerea"_s.arg(primeiro).arg(qtde1).arg(segundo).toStdString())
        << "the current item's row changed, none added";

    preencher(u"  "_s, 2);
    EXPECT_EQ(linhas(), u"DI-5 item %1 qtde %2 tvMaritima | DI-5 item %3 qtde 3 tvAerea"_s.arg(primeiro).arg(qtde1).arg(segundo).toStdString())
        << "a blank number applies nothing";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TeclasDaNotaTest, DadosDoVeiculo)
{
    auto &r = regras();
    r.itens = {linha(u"1"_s, u"50000"_s)};
    nfe::TF_DadosDoVeiculos d(r, 0);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitFor([&] { return d.cbTipoOperacao->hasFocus(); }, 30000))
        << "the dialog opens on \"Tipo de operação:\"";
    const QStringList ordem{u"cbTipoOperacao"_s, u"edtChassi"_s, u"edtSerie"_s, u"edtPesoLiquido"_s,
                            u"cbTipoCombustivel"_s, u"edtCodigoMarca"_s, u"edtAnoFabricacao"_s, u"cbEspecie"_s,
                            u"edtCor"_s, u"cbCodigoCor"_s, u"edtDescricaoCor"_s, u"cbCondicoesVeiculo"_s,
                            u"edtCapacidadetracao"_s, u"edtCapacidadeLotacao"_s, u"edtNumeroMotor"_s,
                            u"edtPotencia"_s, u"edtPesoBruto"_s, u"edtDistanciaEixos"_s, u"edtAnoModelo"_s,
                            u"cbTipoVeiculo"_s, u"edtTipoPintura"_s, u"cbCondicaoVIN"_s, u"edtCilindradas"_s,
                            u"cbRestricao"_s, u"btnSalvar"_s};
    std::vector<LinhaDeTeclas> linhas = EnterEmOrdem(ordem);
    linhas.push_back({.regra = "a letter in the paint type is refused with why", .controle = u"edtTipoPintura"_s,
                      .digitado = u"1a"_s, .teclas = {}, .texto = u"1"_s, .mensagens = {SoNumeros}});
    conferir(d, linhas);
    EXPECT_EQ(r.itens[0].veiculo.tpPint, 0) << "Enter ran Salvar";
}

// The item's vehicle group shown in the dialog, every field with a value of
// its own, and saved back unchanged: what was read is what is written.
TEST_P(TeclasDaNotaTest, DadosDoVeiculoMostradosEGuardadosDeVolta)
{
    auto &r = regras();
    r.itens = {linha(u"1"_s, u"50000"_s)};
    nfe::VeiculoDoItem v;
    v.tpOp = 3;
    v.chassi = u"9BWZZZ377VT004251"_s;
    v.nSerie = u"S77"_s;
    v.pesoL = money("1234,5");
    v.tpComb = 16;
    v.cMod = 123456;
    v.anoFab = 2025;
    v.espVeic = 2;
    v.cCor = 11;
    v.cCorDenatran = 11;
    v.xCor = u"PRETA FOSCA"_s;
    v.condVeic = 3;
    v.cmt = 7;
    v.lota = 5;
    v.nMotor = u"MTR9"_s;
    v.pot = money("110,25");
    v.pesoB = money("1500,75");
    v.dist = 260;
    v.anoMod = 2026;
    v.tpVeic = 23;
    v.tpPint = 4;
    v.vin = u"R"_s;
    v.cilin = money("1598");
    v.tpRest = 2;
    r.itens[0].veiculo = v;
    nfe::TF_DadosDoVeiculos d(r, 0);
    const QStringList mostrado{d.cbTipoOperacao->currentText(), d.edtChassi->text(), d.edtSerie->text(),
                               d.edtPesoLiquido->text(), d.cbTipoCombustivel->currentText(), d.edtCodigoMarca->text(),
                               d.edtAnoFabricacao->text(), d.cbEspecie->currentText(), d.cbCodigoCor->currentText(),
                               d.edtDescricaoCor->text(), d.cbCondicoesVeiculo->currentText(),
                               d.edtCapacidadetracao->text(), d.edtCapacidadeLotacao->text(), d.edtNumeroMotor->text(),
                               d.edtPotencia->text(), d.edtPesoBruto->text(), d.edtDistanciaEixos->text(),
                               d.edtAnoModelo->text(), d.cbTipoVeiculo->currentText(), d.edtTipoPintura->text(),
                               d.cbCondicaoVIN->currentText(), d.edtCilindradas->text(), d.cbRestricao->currentText()};
    EXPECT_EQ(mostrado.join(u" | "_s).toStdString(),
              "03 - Venda direta para grandes consumidores (frotista, governo,...) | 9BWZZZ377VT004251 | S77 | "
              "1.234,5 | 16-Álcool/Gasolina | 123456 | 2025 | 02 - Carga | 11 -  Preta | PRETA FOSCA | "
              "03 - Semiacabado | 7 | 5 | MTR9 | 110,25 | 1.500,75 | 260 | 2026 | 23 - Caminhonete | 4 | Remarcado | "
              "1.598 | 02 - Alienação Fiduciária");
    ASSERT_TRUE(d.btnSalvarClick());
    EXPECT_TRUE(r.itens[0].veiculo == v) << "saved back as it was read";
}

// "Fechar" and Esc close the vehicle dialog and write nothing.
TEST_P(TeclasDaNotaTest, DadosDoVeiculoFechadosPeloFecharEPeloEsc)
{
    auto &r = regras();
    r.itens = {linha(u"1"_s, u"50000"_s)};
    const std::pair<const char *, std::function<void(nfe::TF_DadosDoVeiculos &)>> modos[] = {
        {"Fechar", [](nfe::TF_DadosDoVeiculos &d) { QTest::mouseClick(d.btnFechar, Qt::LeftButton); }},
        {"Esc on a box", [](nfe::TF_DadosDoVeiculos &d) { QTest::keyClick(d.edtChassi, Qt::Key_Escape); }},
    };
    for (const auto &[regra, fechar] : modos) {
        SCOPED_TRACE(regra);
        nfe::TF_DadosDoVeiculos d(r, 0);
        d.show();
        QApplication::setActiveWindow(&d);
        DigitarESair(d.edtChassi, u"9BWZZZ377VT004251"_s);
        d.edtChassi->setFocus();
        fechar(d);
        EXPECT_FALSE(d.isVisible());
        EXPECT_TRUE(r.itens[0].veiculo.chassi.isEmpty()) << "nothing written";
    }
}

// "Salvar" on an item of a recorded invoice writes each control into its
// own column of the stored row at once, every value one of its own.
TEST_P(TeclasDaNotaTest, DadosDoVeiculoGravadosNasColunasDaLinhaGuardada)
{
    db().command(u"INSERT INTO T_ITNFS (CDEMP, NUMNF, SERIE, CDITEM, DEITEM, UND, CODNF) VALUES (1, 10, '1', 1, 'X', 'UN', 7)"_s);
    const int seq = db().scalar(u"SELECT MAX(SEQ) FROM T_ITNFS"_s).toInt();
    auto &r = regras();
    r.cab.autoCod = 7;
    r.principal = &db();
    r.itens = {linha(u"1"_s, u"50000"_s)};
    r.itens[0].seq = seq;
    r.itens[0].cditem = 1;
    nfe::TF_DadosDoVeiculos d(r, 0);
    d.show();
    QApplication::setActiveWindow(&d);
    d.cbTipoOperacao->setCurrentIndex(3);
    DigitarESair(d.edtChassi, u"9bwzzz377vt004251"_s);
    DigitarESair(d.edtSerie, u"s77"_s);
    DigitarESair(d.edtPesoLiquido, u"1234,5"_s);
    d.cbTipoCombustivel->setCurrentIndex(16);
    DigitarESair(d.edtCodigoMarca, u"123456"_s);
    DigitarESair(d.edtAnoFabricacao, u"2025"_s);
    d.cbEspecie->setCurrentIndex(5);
    d.cbCodigoCor->setCurrentIndex(11);
    DigitarESair(d.edtDescricaoCor, u"preta fosca"_s);
    d.cbCondicoesVeiculo->setCurrentIndex(1);
    DigitarESair(d.edtCapacidadetracao, u"3500"_s);
    DigitarESair(d.edtCapacidadeLotacao, u"7"_s);
    DigitarESair(d.edtNumeroMotor, u"mtr9"_s);
    DigitarESair(d.edtPotencia, u"110,25"_s);
    DigitarESair(d.edtPesoBruto, u"1500,75"_s);
    DigitarESair(d.edtDistanciaEixos, u"2600"_s);
    DigitarESair(d.edtAnoModelo, u"2026"_s);
    d.cbTipoVeiculo->setCurrentIndex(23);
    DigitarESair(d.edtTipoPintura, u"9"_s);
    d.cbCondicaoVIN->setCurrentText(u"Normal"_s);
    DigitarESair(d.edtCilindradas, u"1598"_s);
    d.cbRestricao->setCurrentIndex(4);
    ASSERT_TRUE(d.btnSalvarClick()) << caixas.texts().join(u" | ").toStdString();
    EXPECT_TRUE(d.isVisible()) << "Salvar does not close";

    const QStringList colunas{u"VEICTPOP"_s, u"VEICCHASSI"_s, u"VEICNSERIE"_s, u"VEICPESOL"_s, u"VEICNTPCOMB"_s,
                              u"VEICCMOD"_s, u"VEICANOFAB"_s, u"VEICESPVEIC"_s, u"VEICCCOR"_s, u"VEICCCORDENATRAN"_s,
                              u"VEICXCOR"_s, u"VEICCONDVEIC"_s, u"VEICCMT"_s, u"VEICLOTA"_s, u"VEICNMOTOR"_s,
                              u"VEICPOT"_s, u"VEICPESOB"_s, u"VEICDIST"_s, u"VEICANOMOD"_s, u"VEICTPVEIC"_s,
                              u"VEICTPPINT"_s, u"VEICVIN"_s, u"VEICCILIN"_s, u"VEICTPREST"_s};
    const QStringList textos{u"VEICCHASSI"_s, u"VEICNSERIE"_s, u"VEICXCOR"_s, u"VEICNMOTOR"_s, u"VEICVIN"_s};
    auto q = db().exec(u"SELECT "_s + colunas.join(u", "_s) + u" FROM T_ITNFS WHERE SEQ = ?"_s, {seq});
    ASSERT_TRUE(q.next());
    QStringList gravado;
    for (int k = 0; k < colunas.size(); ++k) {
        // Each engine hands its numeric columns over in a type of its own.
        const QVariant v = q.value(k);
        const bool texto = textos.contains(colunas[k]);
        gravado << colunas[k] + u'=' + (texto ? v.toString().trimmed() : QString::number(v.toDouble()));
    }
    EXPECT_EQ(gravado.join(u' ').toStdString(),
              "VEICTPOP=3 VEICCHASSI=9BWZZZ377VT004251 VEICNSERIE=S77 VEICPESOL=1234.5 VEICNTPCOMB=16 "
              "VEICCMOD=123456 VEICANOFAB=2025 VEICESPVEIC=5 VEICCCOR=11 VEICCCORDENATRAN=11 VEICXCOR=PRETA FOSCA "
              "VEICCONDVEIC=1 VEICCMT=3500 VEICLOTA=7 VEICNMOTOR=MTR9 VEICPOT=110.25 VEICPESOB=1500.75 "
              "VEICDIST=2600 VEICANOMOD=2026 VEICTPVEIC=23 VEICTPPINT=9 VEICVIN=N VEICCILIN=1598 VEICTPREST=4");
    EXPECT_FALSE(r.pendencias.HaPendenciasDePersistencia());
}

// A point typed in the vehicle's weights, power and displacement is the
// comma, as in every number of the program: "2.5" is saved as 2,5.
TEST_P(TeclasDaNotaTest, PontoNosNumerosDoVeiculoEAVirgula)
{
    auto &r = regras();
    r.itens = {linha(u"1"_s, u"50000"_s)};
    nfe::VeiculoDoItem v;
    v.tpOp = 1;
    v.tpComb = 2;
    v.espVeic = 1;
    v.cCor = 4;
    v.cCorDenatran = 4;
    v.condVeic = 1;
    v.tpRest = 1;
    r.itens[0].veiculo = v;
    nfe::TF_DadosDoVeiculos d(r, 0);
    conferir(d, {
                    {.regra = "net weight", .controle = u"edtPesoLiquido"_s, .digitado = u"2.5"_s,
                     .teclas = {}, .texto = u"2,5"_s},
                    {.regra = "power", .controle = u"edtPotencia"_s, .digitado = u"110.25"_s, .teclas = {},
                     .texto = u"110,25"_s},
                    {.regra = "gross weight", .controle = u"edtPesoBruto"_s, .digitado = u"1500.75"_s,
                     .teclas = {}, .texto = u"1500,75"_s},
                    {.regra = "displacement", .controle = u"edtCilindradas"_s, .digitado = u"1.6"_s,
                     .teclas = {}, .texto = u"1,6"_s},
                });
    ASSERT_TRUE(d.btnSalvarClick()) << caixas.texts().join(u" | ").toStdString();
    const nfe::VeiculoDoItem &g = r.itens[0].veiculo;
    EXPECT_EQ(g.pesoL, money("2,5"));
    EXPECT_EQ(g.pot, money("110,25"));
    EXPECT_EQ(g.pesoB, money("1500,75"));
    EXPECT_EQ(g.cilin, money("1,6"));
}

TEST_P(TeclasDaNotaTest, CadastroDeCFOP)
{
    nfe::TF_CadCFOP tela(contexto);
    conferir(tela, {
                       {.regra = "Enter on the code moves to the description", .controle = u"Edit1"_s,
                        .digitado = u"5949"_s, .foco = u"DBEdit2"_s},
                       {.regra = "Enter on the description moves to the rate", .controle = u"DBEdit2"_s,
                        .digitado = u"outras"_s, .foco = u"DBEdit3"_s, .texto = u"OUTRAS"_s},
                       {.regra = "Enter on the rate moves to the direction", .controle = u"DBEdit3"_s,
                        .foco = u"DBEdit4"_s},
                       {.regra = "the direction takes E or S only", .controle = u"DBEdit4"_s,
                        .digitado = u"xs"_s, .teclas = {}, .texto = u"S"_s},
                       {.regra = "Enter on a regulation line moves to the next", .controle = u"DBEdit5"_s,
                        .foco = u"DBEdit6"_s},
                   });
}

// The register typed by keys and saved, a new code and a stored one, each
// box and flag with a value of its own, and every column read back.
TEST_P(TeclasDaNotaTest, CadastroDeCFOPGravaCadaCampo)
{
    struct Caso
    {
        const char *regra;
        QString codigo, descricao, icms, direcao;
        std::vector<const char *> marcadas;
        QString linha1, linha2, linha3;
        // Read back: DECFOP, ICMSCFOP, ENTSAI, TRANSF, INDUSTRIA, MOVSN, CALCPISCOFSN, SEMPAGTO, CFOP1..3.
        std::string guardado;
    };
    const Caso casos[] = {
        {"a new code, a point in the rate", u"5949"_s, u"outras saidas"_s, u"7.5"_s, u"s"_s,
         {"DBCheckBox1", "DBCheckBox3"}, u"art. 1"_s, u"art. 2"_s, u"art. 3"_s,
         "OUTRAS SAIDAS|7.50|S|S|N|S|N|N|ART. 1|ART. 2|ART. 3"},
        {"a stored code loaded and changed", u"5102"_s, u"venda de mercadoria"_s, u"12,5"_s, u"e"_s,
         {"DBCheckBox2", "DBCheckBox4", "DBCheckBox5"}, u"l1"_s, u"l2"_s, u"l3"_s,
         "VENDA DE MERCADORIA|12.50|E|N|S|N|S|S|L1|L2|L3"},
    };
    const QDateTime agora = relogio.now();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        nfe::TF_CadCFOP tela(contexto);
        std::vector<LinhaDeTeclas> linhas{
            {.regra = "the code", .controle = u"Edit1"_s, .digitado = c.codigo, .foco = u"DBEdit2"_s},
            {.regra = "the description", .controle = u"DBEdit2"_s, .digitado = c.descricao, .foco = u"DBEdit3"_s},
            {.regra = "the rate", .controle = u"DBEdit3"_s, .digitado = c.icms, .foco = u"DBEdit4"_s},
            {.regra = "the direction", .controle = u"DBEdit4"_s, .digitado = c.direcao, .foco = u"DBEdit5"_s},
            {.regra = "line 1", .controle = u"DBEdit5"_s, .digitado = c.linha1, .foco = u"DBEdit6"_s},
            {.regra = "line 2", .controle = u"DBEdit6"_s, .digitado = c.linha2, .foco = u"DBEdit7"_s},
            {.regra = "line 3", .controle = u"DBEdit7"_s, .digitado = c.linha3, .teclas = {}},
        };
        conferir(tela, {linhas.front()});
        if (c.codigo == u"5102"_s)
            EXPECT_EQ(tela.DBEdit3->text(), u"18,00"_s) << "the stored rate shown";
        conferir(tela, {linhas.begin() + 1, linhas.end()});
        for (QCheckBox *caixa : tela.findChildren<QCheckBox *>()) {
            const bool marcar = std::find_if(c.marcadas.begin(), c.marcadas.end(), [caixa](const char *n) {
                                    return caixa->objectName() == QLatin1String(n);
                                }) != c.marcadas.end();
            if (caixa->isChecked() != marcar) {
                caixa->setFocus(Qt::TabFocusReason);
                QTest::keyClick(caixa, Qt::Key_Space);
            }
            EXPECT_EQ(caixa->isChecked(), marcar) << caixa->objectName().toStdString();
        }
        caixas.answer(u"Não"_s);
        QTest::mouseClick(tela.Button3, Qt::LeftButton);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = ? AND DTALTCFO IS NOT NULL"_s, {c.codigo})
                      .toInt(),
                  0)
            << "\"Não\" saves nothing";
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(tela.Button3, Qt::LeftButton);
        EXPECT_EQ(caixas.texts().last(), u"Deseja salvar alterações?"_s);
        auto q = db().exec(u"SELECT DECFOP, ICMSCFOP, ENTSAI, TRANSF, INDUSTRIA, MOVSN, CALCPISCOFSN, SEMPAGTO, "
                           "CFOP1, CFOP2, CFOP3, DTALTCFO FROM T_CFOP WHERE CDCFOP = ?"_s,
                           {c.codigo});
        ASSERT_TRUE(q.next());
        QStringList lido;
        for (int k = 0; k < 11; ++k)
            lido << (k == 1 ? QString::number(q.value(k).toDouble(), 'f', 2) : q.value(k).toString().trimmed());
        EXPECT_EQ(lido.join(u'|').toStdString(), c.guardado);
        EXPECT_EQ(q.value(11).toDateTime(), agora) << "the moment of the change";
        EXPECT_FALSE(q.next()) << "one row per code";
    }
    // A code no invoice uses is deleted on "Sim" only, and the register starts over.
    nfe::TF_CadCFOP tela(contexto);
    conferir(tela, {{.regra = "a code without invoices", .controle = u"Edit1"_s, .digitado = u"6107"_s,
                     .foco = u"DBEdit2"_s}});
    for (const QString &resposta : {u"Não"_s, u"Sim"_s}) {
        caixas.clear();
        caixas.answer(resposta);
        QTest::mouseClick(tela.Button2, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este cfop?"_s});
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_CFOP WHERE CDCFOP = '6107'"_s).toInt(),
                  resposta == u"Sim"_s ? 0 : 1);
    }
    EXPECT_TRUE(tela.Edit1->text().isEmpty());
    EXPECT_TRUE(tela.DBEdit2->text().isEmpty());
}

// The separated orders waiting for their invoice, on a clock at 2 March
// 2026, 9:30: each rule the list applies with an order that meets it and
// one that does not, the columns as shown, and Enter handing the order over.
TEST_P(TeclasDaNotaTest, PedidosSeparadosListadosEEscolhidosPeloEnter)
{
    const int cliente = inserirCliente(u"SP"_s);
    db().command(u"UPDATE T_CLI SET DECLI = 'MERCADO BOA VISTA' WHERE CDCLI = ?"_s, {cliente});
    db().command(u"INSERT INTO T_VENDE (CDVEN, CDEMP, DEVEN) VALUES (4, 1, 'ANA PAULA')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (2, 'BOLETO')"_s);
    const struct
    {
        int nrven, empresa;
        QDateTime emissao;
        const char *tpent;
        // Separation rows of the order's one line (ordered 2): quantity and whether invoiced.
        std::vector<std::pair<int, bool>> separacoes;
        bool listado;
    } pedidos[] = {
        {701, 1, QDateTime(QDate(2026, 2, 27), QTime(8, 0)), "I", {}, true},    // three days back, before this hour
        {702, 1, QDateTime(QDate(2026, 2, 26), QTime(23, 59)), "I", {}, false}, // four days back, late
        {703, 2, QDateTime(QDate(2026, 3, 2), QTime(8, 0)), "I", {}, false},    // another company's
        {704, 1, QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "E", {{1, false}, {1, false}}, true}, // 1 + 1 of 2
        {705, 1, QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "E", {{3, false}}, false},            // 3 of 2
        {706, 1, QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "E", {{2, true}}, false},             // all invoiced
        {707, 1, QDateTime(QDate(2026, 3, 1), QTime(8, 0)), "I", {{2, true}}, true},              // immediate
    };
    for (const auto &p : pedidos) {
        db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDVEN_V, CDTPG_V, EMISVEN_V, STATUS_V, TPVEN_V, "
                     "TPENT, CONF_SEPA, TOTVEN_V) VALUES (?, ?, ?, 4, 2, ?, 'E', 'BOL', ?, 5, 1234.5)"_s,
                     {p.nrven, p.empresa, cliente, p.emissao, QString::fromLatin1(p.tpent)});
        db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, QTDESOL_IV, ST) VALUES (?, ?, 1, 2, 'S')"_s,
                     {p.empresa, p.nrven});
        const int linha = db().scalar(u"SELECT REGISTRO FROM T_ITSVEN WHERE NRVEN_IV = ?"_s, {p.nrven}).toInt();
        for (const auto &[quantidade, faturada] : p.separacoes)
            db().command(u"INSERT INTO T_ITSEP (NRVEN, EMPVEN, CDITEM, EMPITEM, SEQITSVEN, QTDESEP, NF) "
                         "VALUES (?, ?, 1, 1, ?, ?, ?)"_s,
                         {p.nrven, p.empresa, linha, quantidade,
                          faturada ? QVariant(u"S"_s) : QVariant(QMetaType(QMetaType::QString))});
    }
    QLineEdit pedido;
    pedido.setObjectName(u"Edit1"_s);
    pedido.setText(u"999"_s);
    pedido.show();
    nfe::Tf_pedseparados lista(contexto, &pedido);
    EXPECT_EQ(lista.windowTitle(), u"Emissão de Nota - Pedidos Separados"_s);
    QStringList linhas;
    const QAbstractItemModel *m = lista.DBGrid1->model();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList celulas;
        for (int c = 0; c < m->columnCount(); ++c)
            celulas << m->index(r, c).data().toString();
        linhas << celulas.join(u" | "_s);
    }
    EXPECT_EQ(linhas.join(u"\n"_s).toStdString(),
              "707 | MERCADO BOA VISTA | 1.234,50 | BOLETO | ANA PAULA\n"
              "704 | MERCADO BOA VISTA | 1.234,50 | BOLETO | ANA PAULA\n"
              "701 | MERCADO BOA VISTA | 1.234,50 | BOLETO | ANA PAULA");
    lista.show();
    QApplication::setActiveWindow(&lista);
    lista.DBGrid1->setFocus();
    QTest::keyClick(lista.DBGrid1, Qt::Key_Down);
    QTest::keyClick(lista.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(pedido.text(), u"704"_s) << "the row the cursor is on";
    EXPECT_EQ(lista.result(), int(QDialog::Accepted));
    EXPECT_FALSE(lista.isVisible());
}

TEST_P(TeclasDaNotaTest, SeletorDeProdutos)
{
    db().command(u"INSERT INTO T_TABPRECO (CODTAB, DETAB, TXTAB, TPTAXA) VALUES (1, 'MAIS DEZ', 10, 'A')"_s);
    // A clerk who may change prices: the price box takes the typing.
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    const QString numeros = u"\nInforme somente números!"_s;
    const QString comVirgula = u"\nInforme somente números ou a vírgula!"_s;
    // In the order a row is entered: leaving the price posts the row.
    conferir(picker,
             {
                 {.regra = "Enter on the price table moves on to the description", .controle = u"NomeTab"_s,
                  .foco = u"DBEdit187"_s},
                 {.regra = "a letter in the code is refused with why", .controle = u"DBEdit1"_s,
                  .digitado = u"1a"_s, .teclas = {}, .texto = u"1"_s, .mensagens = {numeros}},
                 {.regra = "a point in the code is refused too", .controle = u"DBEdit1"_s, .digitado = u"1."_s,
                  .teclas = {}, .texto = u"1"_s, .mensagens = {numeros}},
                 {.regra = "Enter on a code found moves to the quantity", .controle = u"DBEdit1"_s,
                  .digitado = u"1"_s, .foco = u"DBEdit190"_s},
                 {.regra = "a letter in the quantity is refused with why", .controle = u"DBEdit190"_s,
                  .digitado = u"3x"_s, .teclas = {}, .texto = u"3"_s, .mensagens = {comVirgula}},
                 {.regra = "a point in the quantity is its comma; Enter moves to the price",
                  .controle = u"DBEdit190"_s, .digitado = u"2.5"_s, .foco = u"DBEdit191"_s, .texto = u"2,5"_s},
                 {.regra = "a point in the price is its comma, a minus refused", .controle = u"DBEdit191"_s,
                  .digitado = u"-150.5"_s, .teclas = {}, .texto = u"150,5"_s, .mensagens = {comVirgula}},
                 {.regra = "Enter on the price posts the row and goes back to the code", .controle = u"DBEdit191"_s,
                  .foco = u"DBEdit1"_s},
                 {.regra = "Enter on another code found", .controle = u"DBEdit1"_s, .digitado = u"2"_s,
                  .foco = u"DBEdit190"_s},
                 {.regra = "Enter on the unit moves on", .controle = u"DBEdit4"_s, .foco = u"Edit2"_s},
                 {.regra = "a point in the weight is its comma; Enter moves on", .controle = u"DBEdit2"_s,
                  .digitado = u"1.25"_s, .foco = u"DBEdit190"_s, .texto = u"1,25"_s},
                 {.regra = "a letter in the weight is refused with why", .controle = u"DBEdit2"_s,
                  .digitado = u"1y"_s, .teclas = {}, .texto = u"1"_s, .mensagens = {comVirgula}},
             });
    ASSERT_FALSE(picker.seletor().linhas.empty());
    EXPECT_EQ(picker.seletor().linhas[0].qtde, money("2,5"));
    // A cell of the list typed into: the point is its comma.
    auto *grade = picker.findChild<QTableView *>(u"dbgven"_s);
    ASSERT_TRUE(grade);
    grade->setCurrentIndex(grade->model()->index(0, 5));
    EXPECT_TRUE(ConferirTeclas(&picker, caixas,
                               {.regra = "a point in a quantity cell is its comma", .controle = u"dbgven"_s,
                                .digitado = u"3.5"_s, .foco = u"dbgven"_s}));
    EXPECT_EQ(picker.seletor().linhas[0].qtde, money("3,5"));
}

// The picker's searches: Enter leaves the description and manufacturer
// boxes, for the results in the grid when the text finds products, for the
// code when it finds none, for the next box when there is nothing to search.
TEST_P(TeclasDaNotaTest, SeletorDeProdutosNasBuscas)
{
    db().command(u"UPDATE T_ITENS SET MRCITEM = 'GERDAU' WHERE CDITEM = 1"_s);
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    const QString naoEncontrado = nfe::SeletorDeProdutos::MensagemNaoEncontrado();
    auto *grade = picker.findChild<QTableView *>(u"dbgven"_s);
    ASSERT_TRUE(grade);
    // The window opens on the price table, which hands the focus it leaves
    // to the description box.
    conferir(picker,
             {
                 {.regra = "Enter on an empty description moves on to the unit", .controle = u"DBEdit187"_s,
                  .foco = u"DBEdit4"_s},
                 {.regra = "Enter on the unit moves on to the manufacturer", .controle = u"DBEdit4"_s,
                  .foco = u"Edit2"_s},
                 {.regra = "Enter on an empty manufacturer moves on to the weight", .controle = u"Edit2"_s,
                  .foco = u"DBEdit2"_s},
                 {.regra = "Enter on an empty code moves on to the description", .controle = u"DBEdit1"_s,
                  .foco = u"DBEdit187"_s},
                 {.regra = "Enter on a description that finds nothing says so and goes to the code",
                  .controle = u"DBEdit187"_s, .digitado = u"zzz"_s, .foco = u"DBEdit1"_s, .texto = u"ZZZ"_s,
                  .mensagens = {naoEncontrado}},
                 {.regra = "Enter on a description found shows the results in the grid", .controle = u"DBEdit187"_s,
                  .digitado = u"arr"_s, .foco = u"dbgven"_s},
             });
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->model()->index(0, 1).data().toString(), u"ARRUELA"_s);
    conferir(picker,
             {
                 {.regra = "Enter on a result chooses it and goes to the quantity", .controle = u"dbgven"_s,
                  .foco = u"DBEdit190"_s},
             });
    ASSERT_EQ(picker.seletor().linhas.size(), 1u) << "the result chosen is the row being entered";
    EXPECT_EQ(picker.seletor().linhas[0].cditem, 2);
    conferir(picker,
             {
                 {.regra = "Enter on a manufacturer that finds nothing says so and goes to the code",
                  .controle = u"Edit2"_s, .digitado = u"xyz"_s, .foco = u"DBEdit1"_s, .mensagens = {naoEncontrado}},
                 {.regra = "Enter on a manufacturer found shows the results in the grid", .controle = u"Edit2"_s,
                  .digitado = u"ger"_s, .foco = u"dbgven"_s},
             });
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->model()->index(0, 0).data().toString(), u"1"_s);
    // The description box emptied: Enter brings the last description
    // searched back and searches it again.
    conferir(picker, {
                         {.regra = "Enter on an emptied description searches the previous text again",
                          .controle = u"DBEdit187"_s,
                          .teclas = {QKeyCombination(Qt::Key_Backspace), QKeyCombination(Qt::Key_Return)},
                          .foco = u"dbgven"_s},
                     });
    ASSERT_EQ(grade->model()->rowCount(), 1);
    EXPECT_EQ(grade->model()->index(0, 1).data().toString(), u"ARRUELA"_s);
}

// Enter with no row being entered: the price goes back to the code (the
// quantity is empty, or there is nothing to post); a code not found is said
// and typed again.
TEST_P(TeclasDaNotaTest, SeletorDeProdutosSemLinha)
{
    contexto.direitos = shell::DireitosDoUsuario(u"VENDEDOR"_s, false, {u"PedidodeVendasAlterarPreos1"_s});
    nfe::Tf_ImportaProdutos picker(contexto, regras());
    // The price table, where the window opens, hands the focus it leaves to
    // the description box; from there Enter goes along the empty boxes.
    conferir(picker, {
                         {.regra = "Enter on the price table moves on to the description",
                          .controle = u"NomeTab"_s, .foco = u"DBEdit187"_s},
                         {.regra = "Enter on the price with nothing entered goes to the code",
                          .controle = u"DBEdit191"_s, .foco = u"DBEdit1"_s},
                         {.regra = "Enter on the quantity with nothing entered moves to the price",
                          .controle = u"DBEdit190"_s, .foco = u"DBEdit191"_s},
                         {.regra = "Enter on a quantity typed with nothing found moves to the price",
                          .controle = u"DBEdit190"_s, .digitado = u"2"_s, .foco = u"DBEdit191"_s},
                         {.regra = "Enter on a price typed with nothing found goes to the code",
                          .controle = u"DBEdit191"_s, .digitado = u"5"_s, .foco = u"DBEdit1"_s},
                         {.regra = "Enter on a code not found says so and stays for another",
                          .controle = u"DBEdit1"_s, .digitado = u"999"_s, .foco = u"DBEdit1"_s,
                          .mensagens = {nfe::SeletorDeProdutos::MensagemNaoEncontrado()}},
                     });
    EXPECT_TRUE(picker.seletor().linhas.empty());
}


VX_DB_TEST_SUITE(TeclasDaNotaTest);


} // namespace
} // namespace vx::test
