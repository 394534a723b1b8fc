// The collection desk typed into on the offscreen platform: the summary and
// its counters, the titles with their charges, marks, the rate, cost and
// base-date actions, and the statement, letters and list read back from
// their PDF with pdftotext.
#include "tests/finance/ScreenFixture.h"
#include "tests/support/ConsultaPorTecla.h"
#include "tests/support/DigitacaoNaGrade.h"

#include "core/util/VendrixHome.h"
#include "finance/forms/BaixaDeTitulo.h"
#include "finance/forms/Tf_ConsResuCobranca.h"
#include "finance/forms/Tf_alterarJurosPorTitulo.h"
#include "registers/forms/TF_LigaCli.h"
#include "registers/forms/Tf_cadcli.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

using finance::forms::Tf_ConsResuCobranca;

class CollectionDeskScreenTest : public FinanceScreenTest
{
protected:
    void SetUp() override
    {
        FinanceScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        a = titulo(1, 1, "100", QDate(2024, 3, 15), "0.33", "2");  // 10 days late on 25/03
        b = titulo(2, 1, "50", QDate(2024, 4, 10), "0.33", "2");   // not yet due
        titulo(3, 1, "200", QDate(2024, 3, 1), "0", "0", 30);
        db().command(u"UPDATE T_REC SET PCTIT = 20 WHERE AUTOCOD = ?"_s, {b});
        db().command(u"INSERT INTO T_BLOQ (CDBLOQ, DEBLOQ) VALUES (3, 'EM COBRANCA')"_s);
    }
    // Opened, with no period, consulted.
    void consultar(Tf_ConsResuCobranca &f)
    {
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.ini->clear();
        f.fin->clear();
        f.BitBtn1->click();
    }
    void irParaMaria(Tf_ConsResuCobranca &f)
    {
        for (int r = 0; r < f.Clientes().size(); ++r)
            if (f.Clientes()[r].cdcli == 10)
                f.DBGrid1->setCurrentCell(r, 1);
        f.PageControl1->setCurrentWidget(f.tabDetalhes);
    }
    // The summary shown and consulted from January to April: its two customers.
    void consultarDeJaneiroAAbril(Tf_ConsResuCobranca &f)
    {
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        digitar(f.ini, u"01/01/2024"_s);
        digitar(f.fin, u"30/04/2024"_s);
        f.BitBtn1->click();
        ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    }
    // The same summary with its first customer taken off: one row left.
    void soUmClienteDeJaneiroAAbril(Tf_ConsResuCobranca &f)
    {
        ASSERT_NO_FATAL_FAILURE(consultarDeJaneiroAAbril(f));
        f.DBGrid1->setCurrentCell(0, 0);
        f.btRemover->click();
        ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    }
    QString pdf()
    {
        const QString arquivo = VendrixHome::file(u"Relatorio.pdf"_s);
        EXPECT_TRUE(caixas.opened().contains(arquivo));
        return TextoDoPdf(arquivo);
    }
    // Whether the last list printed shows a silver row (its page rendered
    // and its silver pixels counted).
    bool listaComLinhaPrateada()
    {
        QTemporaryDir pasta;
        EXPECT_TRUE(pasta.isValid());
        const QString imagem = pasta.filePath(u"lista"_s);
        programOutput(u"pdftoppm"_s, {u"-r"_s, u"50"_s, u"-png"_s, u"-singlefile"_s,
                                      VendrixHome::file(u"Relatorio.pdf"_s), imagem});
        const QImage pagina(imagem + u".png"_s);
        EXPECT_FALSE(pagina.isNull());
        int n = 0;
        for (int y = 0; y < pagina.height(); ++y)
            for (int x = 0; x < pagina.width(); ++x) {
                const QColor c = pagina.pixelColor(x, y);
                n += qAbs(c.red() - 0xC0) <= 3 && qAbs(c.green() - 0xC0) <= 3 && qAbs(c.blue() - 0xC0) <= 3;
            }
        return n > 200;
    }
    int a = 0, b = 0;
};

TEST_P(CollectionDeskScreenTest, TheSummaryCountsTheRowsItShows)
{
    Tf_ConsResuCobranca f(contexto);
    auto *ordem = qobject_cast<QGroupBox *>(f.rbCliente->parentWidget());
    ASSERT_NE(ordem, nullptr);
    EXPECT_EQ(ordem->title(), u"Ordenar"_s) << "the sort choices";
    consultar(f);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"JOAO LIMA"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 0)->text(), u"000010"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 5)->text(), u"130,00"_s);
    EXPECT_EQ(f.lbNClientes->text(), u"2"_s);
    EXPECT_EQ(f.lbQtdeTitulos->text(), u"3"_s);
    EXPECT_EQ(f.lbTotalPrincipal->text(), u"350,00"_s);
    f.DBGrid1->setCurrentCell(1, 1);
    EXPECT_EQ(f.lbEmail->text(), u"maria@example.com"_s);

    // The blocking code chosen in the row is stored on the customer.
    auto *bloqueio = qobject_cast<QComboBox *>(f.DBGrid1->cellWidget(1, 6));
    ASSERT_NE(bloqueio, nullptr);
    bloqueio->setCurrentIndex(bloqueio->findData(3));
    emit bloqueio->activated(bloqueio->currentIndex());
    EXPECT_EQ(rows(u"SELECT CODBLOQ FROM T_CLI WHERE CDCLI = 10"_s), QStringList{u"3"_s});

    // "-" takes the customer out of the list only, and the counters follow.
    f.DBGrid1->setCurrentCell(0, 1);
    f.btRemover->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.lbNClientes->text(), u"1"_s);
    EXPECT_EQ(f.lbQtdeTitulos->text(), u"2"_s);
    EXPECT_EQ(f.lbTotalPrincipal->text(), u"150,00"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_REC WHERE CODCLI = 30"_s), 1);
    bloqueio = qobject_cast<QComboBox *>(f.DBGrid1->cellWidget(0, 6));
    ASSERT_NE(bloqueio, nullptr);
    bloqueio->setCurrentIndex(0);
    emit bloqueio->activated(0);
    EXPECT_EQ(rows(u"SELECT CDCLI FROM T_CLI WHERE CODBLOQ = 3"_s), QStringList{})
        << "the row under the box after the removal";

    // The list of customers in collection.
    f.BitBtn7->click();
    const QString texto = pdf();
    EXPECT_TRUE(texto.contains(u"RELAÇÃO DE CLIENTES - EM COBRANÇA"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"000010 MARIA SOUZA"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"JOAO LIMA"_s));
    EXPECT_TRUE(texto.contains(u"Total a Receber: R$ 130,00"_s)) << texto.toStdString();
}

// The head typed into: the customer code takes digits alone, each box
// names what its code finds ("Todos", "Todas" when blank, nothing for a
// code that finds none), the carriers are listed "00000 - name" after
// "< Todos >"; the title grid keeps its columns in order, and the arrows
// from the seventh column on hide and show the column before.
TEST_P(CollectionDeskScreenTest, TheHeadNamesItsCodesAndTheTitleGridScrollsByItsArrows)
{
    Tf_ConsResuCobranca f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.windowTitle(), u"Consulta Resumida de Cobrança"_s);
    QStringList portadores;
    for (int i = 0; i < f.cbban->count(); ++i)
        portadores << f.cbban->itemText(i);
    ASSERT_FALSE(portadores.isEmpty());
    EXPECT_EQ(portadores.takeFirst(), u"< Todos >"_s);
    portadores.sort();
    EXPECT_EQ(portadores, (QStringList{u"00237 - BRADESCO"_s, u"00341 - ITAU"_s, u"00900 - CARTEIRA"_s}));
    EXPECT_EQ(f.cbban->currentIndex(), 0);

    caixas.answer(u"OK"_s);
    f.Edit1->setFocus();
    QTest::keyClicks(f.Edit1, u"1x0"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"\rInforme somente números!"_s});
    EXPECT_EQ(f.Edit1->text(), u"10"_s);
    const struct
    {
        QLineEdit *caixa;
        QLabel *rotulo;
        QString codigo, nome;
    } casos[] = {
        {f.Edit1, f.lbCliente, u"10"_s, u"MARIA SOUZA"_s},
        {f.Edit1, f.lbCliente, u"77"_s, QString()},
        {f.Edit1, f.lbCliente, QString(), u"Todos"_s},
        {f.Edit2, f.lbEmpresa, u"2"_s, u"LOJA NORTE LTDA"_s},
        {f.Edit2, f.lbEmpresa, u"9"_s, QString()},
        {f.Edit2, f.lbEmpresa, QString(), u"Todas"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo.toStdString());
        c.caixa->setFocus();
        c.caixa->setText(c.codigo);
        QTest::keyClick(c.caixa, Qt::Key_Tab);
        EXPECT_EQ(c.rotulo->text(), c.nome);
    }

    db().command(u"UPDATE T_REC SET JURDIA = 0.125 WHERE AUTOCOD = ?"_s, {b});
    f.ini->clear();
    f.fin->clear();
    f.BitBtn1->click();
    for (int r = 0; r < f.Clientes().size(); ++r)
        if (f.Clientes()[r].cdcli == 10)
            f.DBGrid1->setCurrentCell(r, 1);
    f.PageControl1->setCurrentWidget(f.tabDetalhes);
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    EXPECT_EQ(f.DBGrid2->item(0, 9)->text(), u"0,33"_s) << "\"Jur%\" with two decimals";
    EXPECT_EQ(f.DBGrid2->item(1, 9)->text(), u"0,125"_s) << "and the third when the rate has one";
    QStringList colunas;
    for (int c = 0; c < f.DBGrid2->columnCount(); ++c)
        if (!f.DBGrid2->isColumnHidden(c))
            colunas << f.DBGrid2->horizontalHeaderItem(c)->text();
    EXPECT_EQ(colunas.join(u'|').toStdString(),
              "Emp|Título|Seq|Emissão|Valor|Nota|Vencto|Data Base|Dias|Jur%|Juros|Mul%|Multa|Custas|Valor Pago|"
              "Desconto|Total|BCO|Vendedor");
    // The mark column kept apart counts: "Nota" is the sixth place.
    f.DBGrid2->setFocus();
    f.DBGrid2->setCurrentCell(0, 5);
    QTest::keyClick(f.DBGrid2, Qt::Key_Right);
    EXPECT_TRUE(f.DBGrid2->isColumnHidden(4)) << "moving right from \"Nota\" hides \"Valor\"";
    EXPECT_FALSE(f.DBGrid2->isColumnHidden(5));
    f.DBGrid2->setCurrentCell(0, 5);
    QTest::keyClick(f.DBGrid2, Qt::Key_Left);
    EXPECT_FALSE(f.DBGrid2->isColumnHidden(4)) << "moving back shows it again";
    f.DBGrid2->setCurrentCell(0, 4);
    QTest::keyClick(f.DBGrid2, Qt::Key_Right);
    EXPECT_FALSE(f.DBGrid2->isColumnHidden(3)) << "the first columns stay";
}

// Enter in each box of the head goes on to the next one; Backspace is not
// refused in the customer box; the period opens on today.
TEST_P(CollectionDeskScreenTest, EnterInTheHeadGoesFromBoxToBox)
{
    Tf_ConsResuCobranca f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const QString hoje = contexto.Relogio().today().toString(u"dd/MM/yyyy"_s);
    EXPECT_EQ(f.ini->text(), hoje);
    EXPECT_EQ(f.fin->text(), hoje);
    f.Edit1->setFocus();
    QTest::keyClicks(f.Edit1, u"12"_s);
    QTest::keyClick(f.Edit1, Qt::Key_Backspace);
    EXPECT_EQ(f.Edit1->text(), u"1"_s);
    EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), "");
    const QList<std::pair<QWidget *, QWidget *>> passos{{f.Edit1, f.ini}, {f.ini, f.fin}, {f.fin, f.Edit2}};
    for (const auto &[de, para] : passos) {
        SCOPED_TRACE(de->objectName().toStdString());
        de->setFocus();
        QTest::keyClick(de, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), para)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    f.Edit2->setFocus();
    QTest::keyClick(f.Edit2, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), f.Edit2) << "Enter leaves the company box";
    EXPECT_NE(QApplication::focusWidget(), f.SpeedButton5) << "past its lookup button";
}

// F2 in the customer, period and company boxes, or their buttons, open the
// lookups with the desk's own columns and bring the code back.
TEST_P(CollectionDeskScreenTest, TheLookupsOfTheHeadShowTheirOwnColumnsAndBringTheCodeBack)
{
    Tf_ConsResuCobranca f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto colunas = [](const shell::PedidoDeConsulta &p) {
        QStringList out;
        for (int i = 0; i < p.campos.size(); ++i)
            out << p.campos[i] + u'=' + (i < p.titulos.size() ? p.titulos[i] : QString());
        return (p.tabela + u": "_s + out.join(u", "_s) + u" -> "_s + p.campoRetorno).toStdString();
    };
    const std::string clientes = "t_cli: decli=Nome/razão, cnpj_cpfcli=CNPJ/CPF, insc_rgcli=I.E/RG, cdcli=Código, "
                                 "endcli=Endereço, baicli=Bairro, cidcli=Cidade -> cdcli";
    const struct
    {
        const char *nome;
        QLineEdit *caixa;
        QPushButton *botao;
        QString resposta;
        std::string pedido;
        QLineEdit *destino;
        QLabel *rotulo;
        QString nomeMostrado;
    } casos[] = {
        {"F2 in Cliente", f.Edit1, nullptr, u"10"_s, clientes, f.Edit1, f.lbCliente, u"MARIA SOUZA"_s},
        {"F2 in Período de", f.ini, nullptr, u"30"_s, clientes, f.Edit1, f.lbCliente, QString()},
        {"F2 in até", f.fin, nullptr, u"10"_s, clientes, f.Edit1, f.lbCliente, u"MARIA SOUZA"_s},
        {"the customer's button", nullptr, f.SpeedButton1, u"10"_s, clientes, f.Edit1, f.lbCliente,
         u"MARIA SOUZA"_s},
        {"F2 in Empresa", f.Edit2, nullptr, u"2"_s,
         "t_emp: deemp=Nome/razão, cnpjemp=CNPJ/CPF, ieemp=I.E/RG, cdemp=Código, endemp=Endereço, baiemp=Bairro, "
         "cidemp=Cidade -> cdemp",
         f.Edit2, f.lbEmpresa, u"LOJA NORTE LTDA"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        c.destino->clear();
        const std::optional<shell::PedidoDeConsulta> p = ConsultarPorF2(dialogos, c.caixa, c.botao, c.resposta);
        ASSERT_TRUE(p);
        EXPECT_EQ(colunas(*p), c.pedido);
        EXPECT_EQ(c.destino->text(), c.resposta);
        if (c.destino == f.Edit1)
            EXPECT_TRUE(f.Edit1->hasFocus()) << "the customer box takes the focus with the code";
        if (!c.nomeMostrado.isEmpty())
            EXPECT_EQ(c.rotulo->text(), c.nomeMostrado);
    }
}

// Enter or a double click on a customer opens his registration with his
// code, company and Tag 1, its main data open to change only with the
// menu's right; the contact-log buttons of both tabs open the log of the
// current customer for "COBRANÇA".
TEST_P(CollectionDeskScreenTest, ACustomerOpensHisRegistrationAndHisContactLog)
{
    QStringList cadastros;
    contexto.telas.registrar(u"Tf_cadcli"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        d->setObjectName(u"Tf_cadcli"_s);
        return d;
    });
    const auto registrarCadastro = [&] {
        modais.expect([&](QWidget *w) {
            cadastros << u"%1 %2 cod=%3 cdemp=%4 Tag=%5 principais=%6"_s.arg(
                w->objectName(), w->isModal() ? u"modal"_s : u"not modal"_s, w->property("cod").toString(),
                w->property("cdemp").toString(), w->property("Tag").toString(),
                w->property("alterarDadosPrincipais").toBool() ? u"sim"_s : u"não"_s);
            qobject_cast<QDialog *>(w)->reject();
        });
    };
    QStringList ligacoes;
    const auto registrarLigacao = [&] {
        modais.expect([&](QWidget *w) {
            auto *d = qobject_cast<registers::TF_LigaCli *>(w);
            ASSERT_NE(d, nullptr);
            ligacoes << u"%1/%2 %3"_s.arg(d->cdcli, d->empcli, d->sistema);
            d->reject();
        });
    };
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    int maria = -1, outro = -1;
    for (int r = 0; r < f.Clientes().size(); ++r)
        (f.Clientes()[r].cdcli == 10 ? maria : outro) = r;
    ASSERT_GE(maria, 0);
    ASSERT_GE(outro, 0);

    f.DBGrid1->setCurrentCell(maria, 1);
    f.DBGrid1->setFocus();
    registrarCadastro();
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    contexto.habilitados.insert(u"ClientesAlterarDadosPrincipais1"_s);
    f.DBGrid1->setCurrentCell(outro, 1);
    registrarCadastro();
    const QRect celula = f.DBGrid1->visualItemRect(f.DBGrid1->item(outro, 1));
    QTest::mouseClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(f.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
    EXPECT_EQ(cadastros.join(u" | "_s).toStdString(),
              "Tf_cadcli modal cod=10 cdemp=1 Tag=1 principais=não | Tf_cadcli modal cod=30 cdemp=1 Tag=1 principais=sim");

    f.DBGrid1->setCurrentCell(maria, 1);
    registrarLigacao();
    f.btLigacoes->click();
    ASSERT_EQ(ligacoes.size(), 1);
    f.DBGrid1->setCurrentCell(outro, 1);
    f.PageControl1->setCurrentWidget(f.tabDetalhes);
    registrarLigacao();
    f.btLigacoes2->click();
    EXPECT_EQ(ligacoes.join(u" | "_s).toStdString(), "10/1 COBRANÇA | 30/1 COBRANÇA");
    EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), "");
}

// The registration opened from the desk keeps the customer's name, price
// table, code, SUFRAMA and billing street closed unless "Clientes - Alterar
// Dados Principais" is enabled for the user.
TEST_P(CollectionDeskScreenTest, TheRegistrationOpensItsMainDataOnlyWithItsRight)
{
    contexto.telas.registrar(u"Tf_cadcli"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new registers::Tf_cadcli(c, dono);
    });
    // The form's neighbouring rights granted, so that only the one of the
    // main data can close these edits.
    contexto.visiveis.insert(u"CadastrarCrditodoCliente1"_s);
    contexto.habilitados.insert(u"CadastrodeClientesAlterarnomeecpfcnpj1"_s);
    QStringList vistos, cartoes;
    const auto registrar = [&] {
        modais.expect([&](QWidget *w) {
            QStringList abertos;
            for (const char *nome : {"DBEdit2", "DBEdit29", "DBEdit1", "DBEdit3", "DBEdit16"}) {
                auto *e = w->findChild<QWidget *>(QString::fromLatin1(nome));
                abertos << u"%1=%2"_s.arg(QString::fromLatin1(nome),
                                          !e ? u"?"_s : e->isEnabled() ? u"sim"_s : u"não"_s);
            }
            vistos << abertos.join(u' ');
            // The card opens on the customer of the row, in his company.
            auto *codigo = w->findChild<QLineEdit *>(u"DBEdit1"_s);
            auto *nome = w->findChild<QLineEdit *>(u"DBEdit2"_s);
            auto *empresa = w->findChild<QComboBox *>(u"cbempcad"_s);
            cartoes << u"%1|%2|%3"_s.arg(codigo ? codigo->text() : u"?"_s, nome ? nome->text() : u"?"_s,
                                         empresa ? empresa->currentText().trimmed() : u"?"_s);
            qobject_cast<QDialog *>(w)->reject();
        });
    };
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    ASSERT_GE(f.DBGrid1->rowCount(), 1);
    f.DBGrid1->setCurrentCell(0, 1);
    f.DBGrid1->setFocus();
    registrar();
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    contexto.habilitados.insert(u"ClientesAlterarDadosPrincipais1"_s);
    registrar();
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    ASSERT_EQ(vistos.size(), 2);
    EXPECT_EQ(vistos[0].toStdString(), "DBEdit2=não DBEdit29=não DBEdit1=não DBEdit3=não DBEdit16=não");
    EXPECT_EQ(vistos[1].toStdString(), "DBEdit2=sim DBEdit29=sim DBEdit1=sim DBEdit3=sim DBEdit16=sim");
    EXPECT_EQ(cartoes.join(u" ; "_s).toStdString(), "30|JOAO LIMA|1 ; 30|JOAO LIMA|1");
}

// "Custas" typed with a "." takes it as the decimal comma; the title is
// written at once, its fine untouched, and the totals follow.
TEST_P(CollectionDeskScreenTest, CostsTypedWithAPointAreWrittenAtOnce)
{
    db().command(u"UPDATE T_REC SET MULVEN = 2.75 WHERE AUTOCOD = ?"_s, {a});
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    const QString saldoAntes = f.lbSaldo->text();
    DigitarNaCelula(f.DBGrid2, 0, 13, u"2.5"_s);
    EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), "");
    EXPECT_EQ(rows(u"SELECT CUSTAS, MULVEN FROM T_REC WHERE AUTOCOD = ?"_s, {a}), QStringList{u"2.50|2.75"_s});
    EXPECT_EQ(f.DBGrid2->item(0, 13)->text(), u"2,50"_s);
    EXPECT_NE(f.lbSaldo->text(), saldoAntes) << "the balance counts the costs";
}

TEST_P(CollectionDeskScreenTest, AClickOnAColumnTitleMakesItAloneBoldAndASecondClickNormal)
{
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    QHeaderView *titulos = f.DBGrid2->horizontalHeader();
    const auto negritos = [&] {
        QList<int> out;
        for (int c = 0; c < f.DBGrid2->columnCount(); ++c)
            if (f.DBGrid2->model()->headerData(c, Qt::Horizontal, Qt::FontRole).value<QFont>().bold())
                out << c;
        return out;
    };
    EXPECT_EQ(negritos(), QList<int>{});
    const struct
    {
        int coluna;
        QList<int> depois;
    } cliques[] = {{1, {1}}, {4, {4}}, {4, {}}, {6, {6}}, {1, {1}}, {1, {}}};
    for (const auto &c : cliques) {
        const QPoint ponto(titulos->sectionViewportPosition(c.coluna) + titulos->sectionSize(c.coluna) / 2,
                           titulos->height() / 2);
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {}, ponto);
        EXPECT_EQ(negritos(), c.depois) << "after a click on column " << c.coluna;
    }
    EXPECT_EQ(f.DBGrid2->rowCount(), 2) << "the titles stay as they were";
}

TEST_P(CollectionDeskScreenTest, TitlesMarksAndLettersAgreeAtCents)
{
    contexto.visiveis << u"BaixaContasaReceber1"_s;
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"BaixaContasaReceber1"_s});
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    EXPECT_EQ(f.DBGrid2->item(0, 8)->text(), u"10"_s) << "days late";
    EXPECT_EQ(f.DBGrid2->item(0, 16)->text(), u"105,30"_s);
    EXPECT_EQ(f.DBGrid2->item(1, 8)->text(), u"0"_s) << "not yet due";
    EXPECT_EQ(f.DBGrid2->item(1, 10)->text(), u"0,00"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"135,30"_s);
    EXPECT_EQ(f.lbPorConta->text(), u"20,00"_s);

    // Space marks and moves on; a second toggle takes the mark off; no
    // toggle writes the title.
    const QStringList antes = rows(u"SELECT AUTOCOD, DTSTA, MULVEN, CUSTAS FROM T_REC ORDER BY AUTOCOD"_s);
    f.DBGrid2->setFocus();
    f.DBGrid2->setCurrentCell(0, 1);
    QTest::keyClick(f.DBGrid2, Qt::Key_Space);
    EXPECT_EQ(f.DBGrid2->currentRow(), 1);
    EXPECT_TRUE(f.Marcas().marcado(a));
    f.DBGrid2->setCurrentCell(0, 1);
    QTest::keyClick(f.DBGrid2, Qt::Key_Space);
    EXPECT_TRUE(f.Marcas().vazia());
    EXPECT_EQ(rows(u"SELECT AUTOCOD, DTSTA, MULVEN, CUSTAS FROM T_REC ORDER BY AUTOCOD"_s), antes);
    caixas.answer(u"OK"_s);
    f.BitBtn11->click();
    EXPECT_EQ(caixas.last().text, u"Selecionar Títulos!!!"_s);

    // "Mul%" typed over: only the fine is written, and the totals follow.
    db().command(u"UPDATE T_REC SET JURDIA = 9 WHERE AUTOCOD = ?"_s, {a});
    f.DBGrid2->setCurrentCell(0, 11);
    f.DBGrid2->item(0, 11)->setText(u"3.5"_s);
    EXPECT_EQ(rows(u"SELECT JURDIA, MULVEN FROM T_REC WHERE AUTOCOD = ?"_s, {a}), QStringList{u"9.00|3.50"_s});
    EXPECT_EQ(f.DBGrid2->item(0, 12)->text(), u"3,50"_s);
    EXPECT_EQ(f.lbSaldo->text(), u"136,80"_s);
    db().command(u"UPDATE T_REC SET JURDIA = 0.33, MULVEN = 2 WHERE AUTOCOD = ?"_s, {a});
    f.MostrarDetalhes();

    // The letter of the marked title: the same days and figures as the list.
    f.Marcar(0);
    f.BitBtn11->click();
    const QString carta = pdf();
    EXPECT_TRUE(carta.contains(u"Prezado Cliente"_s)) << carta.toStdString();
    EXPECT_TRUE(carta.contains(u"1 1 02/01/24 15/03/24 10 100,00 3,30 2,00 0,00 0,00 105,30"_s)) << carta.toStdString();
    EXPECT_TRUE(carta.contains(u"Vuveri-AM, 25/03/2024"_s));
    EXPECT_TRUE(carta.contains(u"DEPARTAMENTO DE COBRANÇA"_s));
    EXPECT_TRUE(f.Marcas().vazia()) << "a printed letter empties the marks";

    // The statement of every title on the tab.
    f.BitBtn4->click();
    const QString extrato = pdf();
    EXPECT_TRUE(extrato.contains(u"Extrato de Cobrança"_s)) << extrato.toStdString();
    EXPECT_TRUE(extrato.contains(u"TOTAL COM JUROS - > 135,30"_s)) << extrato.toStdString();
    EXPECT_TRUE(extrato.contains(u"TOTAL SEM JUROS - > 130,00"_s)) << extrato.toStdString();

    // The settlement opened from the title asks what the list shows.
    QString aReceber, titulo;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<finance::forms::TF_BaixaRec *>(w);
        ASSERT_NE(d, nullptr);
        aReceber = d->total->text();
        titulo = d->tit->text();
        d->reject();
    });
    f.DBGrid2->setCurrentCell(0, 1);
    const QString mostrado = f.DBGrid2->item(0, 16)->text();
    f.btBaixar->click();
    EXPECT_EQ(titulo, u"1"_s);
    EXPECT_EQ(aReceber, mostrado);

    // "eMail": the letter as a file to send (the settlement's close ran the
    // summary again, so the customer is chosen once more).
    irParaMaria(f);
    caixas.answer(u"OK"_s);
    f.BitBtn5->click();
    ASSERT_FALSE(f.UltimaCartaPorEmail().isEmpty());
    EXPECT_TRUE(TextoDoPdf(f.UltimaCartaPorEmail()).contains(u"135,30"_s));
}

// A title settled from the desk leaves the summary: closing the settlement
// runs the consultation again, back on the summary tab.
TEST_P(CollectionDeskScreenTest, ClosingTheSettlementRunsTheSummaryAgain)
{
    contexto.visiveis << u"BaixaContasaReceber1"_s;
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"BaixaContasaReceber1"_s});
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    ASSERT_EQ(f.lbQtdeTitulos->text(), u"3"_s);
    ASSERT_EQ(f.lbTotalPrincipal->text(), u"350,00"_s);
    irParaMaria(f);
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    bool aberta = false;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<finance::forms::TF_BaixaRec *>(w);
        ASSERT_NE(d, nullptr);
        aberta = true;
        // As a settlement of the whole title would leave it.
        db().command(u"UPDATE T_REC SET STATIT = 'Q', PCTIT = VALTIT WHERE AUTOCOD = ?"_s, {a});
        d->reject();
    });
    f.DBGrid2->setCurrentCell(0, 1);
    f.btBaixar->click();
    ASSERT_TRUE(aberta);
    EXPECT_EQ(f.PageControl1->currentWidget(), f.tabResumo);
    EXPECT_EQ(f.lbQtdeTitulos->text(), u"2"_s);
    EXPECT_EQ(f.lbTotalPrincipal->text(), u"250,00"_s);
}

// "Baixar" of a title hands the settlement the title, its company and its
// base date: a title of company 2 (not the logged one) is the one loaded,
// dated by its base date, with the number and instalment closed.
TEST_P(CollectionDeskScreenTest, TheSettlementLoadsTheTitleOfItsCompanyOnItsBaseDate)
{
    contexto.visiveis << u"BaixaContasaReceber1"_s;
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"BaixaContasaReceber1"_s});
    const int c = titulo(4, 1, "300", QDate(2024, 3, 10), "0.5", "1", 10, 2, 237);
    db().command(u"UPDATE T_REC SET DTBASE = ? WHERE AUTOCOD = ?"_s, {QDate(2024, 3, 20).startOfDay(), c});
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    int linha = -1;
    for (int r = 0; r < f.Titulos().size(); ++r)
        if (f.Titulos()[r].autocod == c)
            linha = r;
    ASSERT_GE(linha, 0);
    QStringList visto;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<finance::forms::TF_BaixaRec *>(w);
        ASSERT_NE(d, nullptr);
        visto = MostradoNaBaixa(*d);
        d->reject();
    });
    f.DBGrid2->setCurrentCell(linha, 1);
    f.btBaixar->click();
    EXPECT_EQ(visto, (QStringList{u"handed %1/2 20/03/2024"_s.arg(c), u"loaded %1/2"_s.arg(c), u"MARIA SOUZA"_s,
                                  u"4"_s, u"1"_s, u" 300,00"_s, u" 10/03/2024"_s, u"20/03/2024"_s, u"10"_s, u"15,00"_s,
                                  u"3,00"_s, u"318,00"_s, u"318,00"_s, u"237"_s, u"tit 0 seq 0"_s}));
}

TEST_P(CollectionDeskScreenTest, RatesCostsAndBaseDatesOfTheMarkedTitles)
{
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    f.Marcar(0);
    f.Marcar(1);

    // Costs through their dialog, for every marked title; "Fechar" re-reads the tab.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<finance::forms::Tf_alterarCustasPorTitulo *>(w);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->windowTitle(), u"Alterar Custas"_s);
        EXPECT_EQ(d->grade->rowCount(), 2);
        d->edValorPercentual->setText(u"4,00"_s);
        d->BitBtn1->click();
        d->btFechar->click();
    });
    f.btAltCustas->click();
    EXPECT_EQ(money(u"SELECT SUM(CUSTAS) FROM T_REC WHERE CODCLI = 10"_s), reais("8"));
    EXPECT_EQ(f.DBGrid2->item(0, 16)->text(), u"109,30"_s);
    // The marks stay for the next action, which asks nothing again.
    EXPECT_TRUE(f.Marcas().marcado(a) && f.Marcas().marcado(b));
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<finance::forms::Tf_alterarJurosPorTitulo *>(w);
        ASSERT_NE(d, nullptr);
        d->edValorPercentual->setText(u"0,5"_s);
        d->BitBtn1->click();
        d->btFechar->click();
    });
    f.SpeedButton2->click();
    EXPECT_EQ(f.DBGrid2->item(0, 10)->text(), u"5,00"_s) << "10 days at 0,5 %";

    // The base date, one title at a time: the panel closes after the last.
    f.BitBtn6->click();
    ASSERT_TRUE(f.pnlDataBase->isVisible());
    ASSERT_EQ(f.sgDadosTitulos->rowCount(), 2);
    f.data->setDate(QDate(2024, 3, 30));
    f.BitBtn8->click();
    EXPECT_EQ(f.sgDadosTitulos->item(0, 4)->text(), u"30/03/2024"_s);
    EXPECT_TRUE(f.pnlDataBase->isVisible());
    f.data->setDate(QDate(2024, 4, 15));
    f.BitBtn8->click();
    EXPECT_FALSE(f.pnlDataBase->isVisible());
    EXPECT_EQ(f.DBGrid2->item(0, 7)->text(), u"30/03/24"_s);
    EXPECT_EQ(f.DBGrid2->item(0, 8)->text(), u"15"_s);
    EXPECT_EQ(f.DBGrid2->item(1, 8)->text(), u"5"_s) << "due 10/04, base 15/04";
    EXPECT_EQ(f.DBGrid2->item(1, 16)->text(), u"36,25"_s) << "30,00 open + 4,00 costs + 1,25 interest + 1,00 fine";
}

// The base-date panel: its headings, "Sair" only hiding it, and "Aplicar
// Data Nos Títulos" storing one date on every title from the current one
// on; the titles that were not marked keep theirs.
TEST_P(CollectionDeskScreenTest, OneBaseDateOnEveryRemainingMarkedTitle)
{
    const int c = titulo(4, 1, "60", QDate(2024, 3, 20), "0.33", "2");
    const QString terceiro = rows(u"SELECT DTBASE FROM T_REC WHERE AUTOCOD = ?"_s, {c}).join(u";"_s);
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    ASSERT_EQ(f.DBGrid2->rowCount(), 3);
    caixas.answer(u"OK"_s);
    f.BitBtn6->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecionar Títulos!!!"_s});
    EXPECT_FALSE(f.pnlDataBase->isVisible());
    f.Marcar(0); // 15/03
    f.Marcar(2); // 10/04
    f.BitBtn6->click();
    ASSERT_TRUE(f.pnlDataBase->isVisible());
    QStringList titulos;
    for (int i = 1; i < f.sgDadosTitulos->columnCount(); ++i)
        titulos << f.sgDadosTitulos->horizontalHeaderItem(i)->text();
    EXPECT_EQ(titulos, (QStringList{u"Titulo"_s, u"Emissão"_s, u"Vencimento"_s, u"Data Base"_s}));
    ASSERT_EQ(f.sgDadosTitulos->rowCount(), 2);
    EXPECT_EQ(f.sgDadosTitulos->item(0, 1)->text(), u"1"_s);
    EXPECT_EQ(f.sgDadosTitulos->item(1, 1)->text(), u"2"_s);
    EXPECT_EQ(f.sgDadosTitulos->item(0, 4)->text(), u"25/03/2024"_s) << "no stored base date: today";
    f.BitBtn10->click();
    EXPECT_FALSE(f.pnlDataBase->isVisible()) << "Sair hides it";
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_REC WHERE DTBASE IS NOT NULL"_s), QStringList{u"0"_s});

    f.BitBtn6->click();
    ASSERT_TRUE(f.pnlDataBase->isVisible());
    f.cbAplicar->setChecked(true);
    f.data->setDate(QDate(2024, 4, 20));
    f.BitBtn8->click();
    EXPECT_FALSE(f.pnlDataBase->isVisible()) << "every title has its date";
    EXPECT_EQ(rows(u"SELECT AUTOCOD, DTBASE FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY AUTOCOD"_s, {a, b}),
              (QStringList{u"%1|2024-04-20 00:00:00"_s.arg(a), u"%1|2024-04-20 00:00:00"_s.arg(b)}));
    EXPECT_EQ(rows(u"SELECT DTBASE FROM T_REC WHERE AUTOCOD = ?"_s, {c}).join(u";"_s), terceiro);
    EXPECT_EQ(f.DBGrid2->item(0, 8)->text(), u"36"_s) << "15/03 to 20/04";
    EXPECT_EQ(f.DBGrid2->item(1, 8)->text(), u"5"_s) << "not marked: today";
}

// The base-date panel left open on one customer's titles closes when the
// detail tab shows another customer's: its "+" then dates nothing unseen.
// Back on the same customer it stays open over his titles.
TEST_P(CollectionDeskScreenTest, TheBaseDatePanelOfOneCustomerDatesNothingOfTheNext)
{
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    f.Marcar(0);
    f.BitBtn6->click();
    ASSERT_TRUE(f.pnlDataBase->isVisible());
    f.PageControl1->setCurrentWidget(f.tabResumo);
    f.PageControl1->setCurrentWidget(f.tabDetalhes);
    EXPECT_TRUE(f.pnlDataBase->isVisible()) << "the same customer's titles";
    f.PageControl1->setCurrentWidget(f.tabResumo);
    f.DBGrid1->setCurrentCell(0, 1);
    ASSERT_EQ(f.Clientes()[0].cdcli, 30);
    f.PageControl1->setCurrentWidget(f.tabDetalhes);
    EXPECT_TRUE(f.pnlDataBase->isHidden());
    EXPECT_EQ(f.sgDadosTitulos->rowCount(), 0);
    f.data->setDate(QDate(2024, 4, 20));
    f.BitBtn8->click();
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_REC WHERE DTBASE IS NOT NULL"_s), QStringList{u"0"_s});
    // A consultation that finds nobody closes it too.
    f.PageControl1->setCurrentWidget(f.tabResumo);
    irParaMaria(f);
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    f.Marcar(0);
    f.BitBtn6->click();
    ASSERT_TRUE(f.pnlDataBase->isVisible());
    digitar(f.Edit1, u"777"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 0);
    f.PageControl1->setCurrentWidget(f.tabDetalhes);
    EXPECT_TRUE(f.pnlDataBase->isHidden());
    f.BitBtn8->click();
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_REC WHERE DTBASE IS NOT NULL"_s), QStringList{u"0"_s});
}

// The letter's costs column shows each title's costs, which its total adds,
// so that the letter adds up; the totals line sums value and balance.
TEST_P(CollectionDeskScreenTest, TheLetterShowsTheCostsItsTotalCounts)
{
    db().command(u"UPDATE T_REC SET CUSTAS = 4, VLDESC = 1.5 WHERE AUTOCOD = ?"_s, {a});
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    f.Marcar(0);
    f.Marcar(1);
    f.BitBtn11->click();
    const QString carta = pdf();
    EXPECT_TRUE(carta.contains(u"TÍTULO SEQ NOTA EMISSÃO VENCIMENTO DIAS VALOR JUROS MULTA CUSTAS DESC TOTAL"_s))
        << carta.toStdString();
    EXPECT_TRUE(carta.contains(u"1 1 02/01/24 15/03/24 10 100,00 3,30 2,00 4,00 1,50 107,80"_s)) << carta.toStdString();
    EXPECT_TRUE(carta.contains(u"2 1 02/01/24 10/04/24 0 50,00 0,00 0,00 0,00 0,00 30,00"_s)) << carta.toStdString();
    EXPECT_TRUE(carta.contains(u"TOTAIS 150,00 137,80"_s)) << carta.toStdString();
}

// The list of customers in collection read back whole: heading, period,
// columns, each customer's row and the footer with the total.
TEST_P(CollectionDeskScreenTest, TheListOfCustomersInCollectionReadWhole)
{
    Tf_ConsResuCobranca f(contexto);
    ASSERT_NO_FATAL_FAILURE(consultarDeJaneiroAAbril(f));
    f.BitBtn7->click();
    const QString texto = pdf();
    EXPECT_EQ(texto, u"RELAÇÃO DE CLIENTES - EM COBRANÇA PÁGINA: 1 EMISSÃO: 25/03/2024 10:00:00 Período: 01/01/2024 e "
                     "30/04/2024 CÓDIGO NOME Endereço: Bairro DDD FONE Cidade Títulos TOTAL 000030 JOAO LIMA AV BRASIL "
                     "JARDIM RIO DE JANEIRO 1 200,00 000010 MARIA SOUZA RUA DAS FLORES CENTRO SAO PAULO 2 130,00 "
                     "Sistema Vendrix Total a Receber: R$ 330,00 "_s);
}

// The list names the period its customers were read for: dates typed
// after the consultation change neither its rows nor its period until the
// next one.
TEST_P(CollectionDeskScreenTest, TheListOfCustomersNamesThePeriodItsRowsWereReadFor)
{
    Tf_ConsResuCobranca f(contexto);
    ASSERT_NO_FATAL_FAILURE(consultarDeJaneiroAAbril(f));
    digitar(f.ini, u"01/04/2024"_s);
    digitar(f.fin, u"30/04/2024"_s);
    f.BitBtn7->click();
    EXPECT_EQ(pdf(), u"RELAÇÃO DE CLIENTES - EM COBRANÇA PÁGINA: 1 EMISSÃO: 25/03/2024 10:00:00 Período: 01/01/2024 e "
                     "30/04/2024 CÓDIGO NOME Endereço: Bairro DDD FONE Cidade Títulos TOTAL 000030 JOAO LIMA AV BRASIL "
                     "JARDIM RIO DE JANEIRO 1 200,00 000010 MARIA SOUZA RUA DAS FLORES CENTRO SAO PAULO 2 130,00 "
                     "Sistema Vendrix Total a Receber: R$ 330,00 "_s);
    // Consulted again, the list follows: April holds Maria's second title alone.
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    caixas.clear();
    f.BitBtn7->click();
    EXPECT_EQ(pdf(), u"RELAÇÃO DE CLIENTES - EM COBRANÇA PÁGINA: 1 EMISSÃO: 25/03/2024 10:00:00 Período: 01/04/2024 e "
                     "30/04/2024 CÓDIGO NOME Endereço: Bairro DDD FONE Cidade Títulos TOTAL 000010 MARIA SOUZA RUA DAS "
                     "FLORES CENTRO SAO PAULO 1 30,00 Sistema Vendrix Total a Receber: R$ 30,00 "_s);
}

// The list's rows are white and silver in turn from a switch the screen
// keeps and never resets: one customer printed three times is white, then
// silver, then white again (a page rendered and its silver pixels counted).
TEST_P(CollectionDeskScreenTest, TheListOfCustomersRunsItsRowShadeOnFromPrintToPrint)
{
    Tf_ConsResuCobranca f(contexto);
    ASSERT_NO_FATAL_FAILURE(soUmClienteDeJaneiroAAbril(f));
    QList<bool> prateadas;
    for (int vez = 0; vez < 3; ++vez) {
        caixas.clear();
        f.BitBtn7->click();
        EXPECT_TRUE(pdf().contains(u"Total a Receber: R$ "_s));
        prateadas << listaComLinhaPrateada();
    }
    EXPECT_EQ(prateadas, (QList<bool>{false, true, false}));
}

// The collection statement of one customer read back whole.
TEST_P(CollectionDeskScreenTest, TheCollectionStatementReadWhole)
{
    db().command(u"UPDATE T_REC SET CUSTAS = 4, VLDESC = 1.5, NUMNF = '7788' WHERE AUTOCOD = ?"_s, {a});
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    f.BitBtn4->click();
    const QString texto = pdf();
    EXPECT_TRUE(texto.startsWith(u"LOJA CENTRO LTDA Página: 1 Emissão: 25/03/2024 10:00 - - - Fone: 11 3333-4444 "
                                 "Extrato de Cobrança Cliente: 000010 - MARIA SOUZA CNPJ/CPF: 12345678909 Endereço: "
                                 "RUA DAS FLORES Bairro: CENTRO Complemento:"_s))
        << texto.toStdString();
    EXPECT_TRUE(texto.endsWith(
        u"TÍT/DOC SEQ VALOR VENCTO DIAS VLR JUROS VLR MULTA RECEBIDO SALDO CUSTAS DESCONTO NOTA PORTADOR EMISSÃO "
        "VENDEDOR 1 1 100,00 15/03/24 10 3,30 2,00 0,00 107,80 4,00 1,50 7788 ITAU 02/01/24 2 1 50,00 10/04/24 0 "
        "0,00 0,00 20,00 30,00 0,00 0,00 ITAU 02/01/24 150,00 3,30 2,00 20,00 4,00 1,50 Vendrix TOTAL COM JUROS - > "
        "137,80 TOTAL SEM JUROS - > 130,00 "_s))
        << texto.toStdString();
}

// "Cobrar Tudo" puts the picture "LOGO.bmp" of the program's folder on its
// letters when there is one; without it the letters go without a logo.
TEST_P(CollectionDeskScreenTest, CollectingEveryoneCarriesTheLogoOfTheProgramsFolder)
{
    const auto imagens = [] {
        const QString saida = programOutput(u"pdfimages"_s, {u"-list"_s, VendrixHome::file(u"Relatorio.pdf"_s)});
        return int(saida.split(u'\n', Qt::SkipEmptyParts).size()) - 2; // two heading lines
    };
    const QString logo = VendrixHome::file(u"LOGO.bmp"_s);
    QFile::remove(logo);
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    f.DBGrid1->setCurrentCell(0, 1);
    f.BitBtn9->click();
    EXPECT_EQ(imagens(), 0);
    QImage figura(40, 20, QImage::Format_RGB32);
    figura.fill(QColor(200, 30, 30));
    ASSERT_TRUE(figura.save(logo, "BMP"));
    f.BitBtn9->click();
    EXPECT_EQ(imagens(), 2) << "one per letter, two customers";
    QFile::remove(logo);
}

TEST_P(CollectionDeskScreenTest, CollectingEveryoneFromTheCurrentCustomerOn)
{
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    f.DBGrid1->setCurrentCell(1, 1);
    f.BitBtn9->click();
    const QString texto = pdf();
    EXPECT_TRUE(texto.contains(u"MARIA SOUZA"_s));
    EXPECT_FALSE(texto.contains(u"JOAO LIMA"_s)) << "the letters start at the current customer";
    EXPECT_TRUE(texto.contains(u"105,30"_s)) << "charged like the list";
}

// The detail tab after a consultation that found nobody keeps nothing of
// the customer shown there before: no code, name, phone or paid sum.
TEST_P(CollectionDeskScreenTest, TheDetailsOfAnEmptyListShowNoCustomerOfBefore)
{
    db().command(u"UPDATE T_CLI SET DDDCLI = '11', FONECLI = '9876-5432' WHERE CDCLI = 10"_s);
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    EXPECT_EQ(f.lbCodigo->text(), u"000010"_s);
    EXPECT_EQ(f.lbNome->text(), u"MARIA SOUZA"_s);
    EXPECT_EQ(f.lbFone->text(), u"11 9876-5432"_s);
    EXPECT_EQ(f.lbPorConta->text(), u"20,00"_s);
    f.PageControl1->setCurrentWidget(f.tabResumo);
    digitar(f.Edit1, u"77"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 0);
    f.PageControl1->setCurrentWidget(f.tabDetalhes);
    EXPECT_EQ(f.DBGrid2->rowCount(), 0);
    EXPECT_EQ(f.DBGrid3->rowCount(), 0);
    const QStringList cabeca{f.lbCodigo->text(), f.lbNome->text(), f.lbFone->text(), f.lbPorConta->text(),
                             f.lbPrincipal->text(), f.lbSaldo->text(), f.lbPagamentos->text()};
    EXPECT_EQ(cabeca, (QStringList{QString(), QString(), QString(), QString(), u"0,00"_s, u"0,00"_s, u"0,00"_s}))
        << cabeca.join(u" | "_s).toStdString();
}

// "Ok" pressed with the detail tab in view and a consultation that cannot
// be read (an impossible date, a table the database cannot reach) leaves
// the summary empty: the detail tab empties with it instead of going on
// showing the customer, titles, settlements and totals read before.
class CollectionDeskFailedConsultationTest : public CollectionDeskScreenTest
{
protected:
    void falharComMariaNosDetalhes(const std::function<void(Tf_ConsResuCobranca &)> &estragar)
    {
        db().command(u"UPDATE T_CLI SET DDDCLI = '11', FONECLI = '9876-5432' WHERE CDCLI = 10"_s);
        db().command(u"INSERT INTO T_RECB (CODREC, DTBAI, VALOR, CDEMP, EMPREC) VALUES (?, ?, 20, 1, 1)"_s,
                     {b, QDate(2024, 3, 20)});
        Tf_ConsResuCobranca f(contexto);
        consultar(f);
        irParaMaria(f);
        ASSERT_EQ(f.DBGrid2->rowCount(), 2);
        ASSERT_EQ(f.DBGrid3->rowCount(), 1);
        ASSERT_EQ(f.lbNome->text(), u"MARIA SOUZA"_s);
        ASSERT_EQ(f.lbPagamentos->text(), u"20,00"_s);
        ASSERT_NE(f.lbPrincipal->text(), u"0,00"_s);
        estragar(f);
        caixas.answer(u"OK"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(f.DBGrid1->rowCount(), 0);
        EXPECT_EQ(f.DBGrid2->rowCount(), 0);
        EXPECT_EQ(f.DBGrid3->rowCount(), 0);
        const QStringList cabeca{f.lbCodigo->text(),   f.lbNome->text(),      f.lbFone->text(),
                                 f.lbPorConta->text(), f.lbPrincipal->text(), f.lbJuros->text(),
                                 f.lbMultas->text(),   f.lbSaldo->text(),     f.lbPagamentos->text()};
        EXPECT_EQ(cabeca, (QStringList{QString(), QString(), QString(), QString(), u"0,00"_s, u"0,00"_s, u"0,00"_s,
                                       u"0,00"_s, u"0,00"_s}))
            << cabeca.join(u" | "_s).toStdString();
    }
};

TEST_P(CollectionDeskFailedConsultationTest, AnImpossibleDateLeavesNoCustomerOfBeforeInTheDetails)
{
    falharComMariaNosDetalhes([](Tf_ConsResuCobranca &f) { digitar(f.fin, u"31/02/2024"_s); });
    EXPECT_EQ(caixas.texts(),
              QStringList{u"\"31/02/2024\" não é uma data válida em até. Informe a data como dd/mm/aaaa."_s});
}

TEST_P(CollectionDeskFailedConsultationTest, ADatabaseErrorLeavesNoCustomerOfBeforeInTheDetails)
{
    falharComMariaNosDetalhes(
        [this](Tf_ConsResuCobranca &) { db().command(u"ALTER TABLE T_VENDAS RENAME TO T_VENDAS_FORA"_s); });
    db().command(u"ALTER TABLE T_VENDAS_FORA RENAME TO T_VENDAS"_s);
}

// The titles of the next customer that cannot be read leave none of the
// titles marked before selected: the letter asks for titles instead of
// charging the other customer's under this one's name.
TEST_P(CollectionDeskFailedConsultationTest, ADetailReadThatFailsLeavesNoMarkOfTheCustomerBefore)
{
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    f.Marcar(0);
    f.PageControl1->setCurrentWidget(f.tabResumo);
    ASSERT_EQ(f.DBGrid1->item(0, 1)->text(), u"JOAO LIMA"_s);
    f.DBGrid1->setCurrentCell(0, 1);
    db().command(u"ALTER TABLE T_TPGTO RENAME TO T_TPGTO_FORA"_s);
    caixas.answer(u"OK"_s);
    f.PageControl1->setCurrentWidget(f.tabDetalhes);
    db().command(u"ALTER TABLE T_TPGTO_FORA RENAME TO T_TPGTO"_s);
    ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(f.lbNome->text(), u"JOAO LIMA"_s);
    EXPECT_EQ(f.DBGrid2->rowCount(), 0);
    caixas.answer(u"OK"_s);
    f.BitBtn11->click();
    EXPECT_EQ(caixas.texts().size(), 2) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(caixas.last().text, u"Selecionar Títulos!!!"_s);
    EXPECT_TRUE(caixas.opened().isEmpty()) << caixas.opened().join(u" "_s).toStdString();
}

// A blocking code the database refuses is told, and the row goes on
// showing the code the customer still has.
TEST_P(CollectionDeskFailedConsultationTest, ABlockingCodeThatCannotBeStoredIsNotShown)
{
    db().command(u"UPDATE T_CLI SET CODBLOQ = 3 WHERE CDCLI = 10"_s);
    db().command(u"INSERT INTO T_BLOQ (CDBLOQ, DEBLOQ) VALUES (4, 'PROTESTO')"_s);
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    int maria = -1;
    for (int r = 0; r < f.Clientes().size(); ++r)
        if (f.Clientes()[r].cdcli == 10)
            maria = r;
    ASSERT_GE(maria, 0);
    auto *bloqueio = qobject_cast<QComboBox *>(f.DBGrid1->cellWidget(maria, 6));
    ASSERT_NE(bloqueio, nullptr);
    ASSERT_EQ(bloqueio->currentText(), u"EM COBRANCA"_s);
    db().command(u"ALTER TABLE T_CLI RENAME COLUMN DATAULTALT TO DATAULTALT_FORA"_s);
    caixas.answer(u"OK"_s);
    bloqueio->setCurrentIndex(bloqueio->findData(4));
    emit bloqueio->activated(bloqueio->currentIndex());
    db().command(u"ALTER TABLE T_CLI RENAME COLUMN DATAULTALT_FORA TO DATAULTALT"_s);
    EXPECT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(bloqueio->currentText(), u"EM COBRANCA"_s);
    EXPECT_EQ(rows(u"SELECT CODBLOQ FROM T_CLI WHERE CDCLI = 10"_s), QStringList{u"3"_s});
    caixas.answer(u"OK"_s);
    bloqueio->setCurrentIndex(bloqueio->findData(4));
    emit bloqueio->activated(bloqueio->currentIndex());
    EXPECT_EQ(bloqueio->currentText(), u"PROTESTO"_s) << "once stored, the new code shows";
    EXPECT_EQ(rows(u"SELECT CODBLOQ FROM T_CLI WHERE CDCLI = 10"_s), QStringList{u"4"_s});
}

// The marks belong to titles the detail tab shows: once the last customer
// is taken off the list, his marked titles are no longer selected, and the
// letter and the dialogs ask for titles again instead of charging them to
// nobody on screen.
TEST_P(CollectionDeskScreenTest, TheMarksOfACustomerTakenOffTheListSelectNothing)
{
    Tf_ConsResuCobranca f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.ini->clear();
    f.fin->clear();
    digitar(f.Edit1, u"10"_s);
    f.BitBtn1->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    irParaMaria(f);
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    f.Marcar(0);
    f.PageControl1->setCurrentWidget(f.tabResumo);
    f.DBGrid1->setCurrentCell(0, 1);
    f.btRemover->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 0);
    f.PageControl1->setCurrentWidget(f.tabDetalhes);
    ASSERT_EQ(f.DBGrid2->rowCount(), 0);
    caixas.answer(u"OK"_s);
    f.BitBtn11->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecionar Títulos!!!"_s});
    EXPECT_TRUE(caixas.opened().isEmpty()) << caixas.opened().join(u" "_s).toStdString();
    for (QPushButton *b : {f.SpeedButton2, f.btAltCustas}) {
        caixas.answer(u"OK"_s);
        b->click();
    }
    EXPECT_EQ(caixas.texts(), (QStringList{u"Selecionar Títulos!!!"_s, u"Selecionar Títulos!!!"_s,
                                           u"Selecionar Títulos!!!"_s}));
}

// A double click on a title marks it and moves on, a second one takes the
// mark off; one on the editable "Mul%" cell marks nothing.
TEST_P(CollectionDeskScreenTest, ADoubleClickOnATitleTogglesItsMark)
{
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    const auto duploClique = [&f](int linha, int coluna) {
        const QRect q = f.DBGrid2->visualItemRect(f.DBGrid2->item(linha, coluna));
        QTest::mouseClick(f.DBGrid2->viewport(), Qt::LeftButton, {}, q.center());
        QTest::mouseDClick(f.DBGrid2->viewport(), Qt::LeftButton, {}, q.center());
    };
    duploClique(0, 1);
    EXPECT_TRUE(f.Marcas().marcado(a));
    EXPECT_EQ(f.DBGrid2->currentRow(), 1);
    duploClique(1, 11);
    EXPECT_FALSE(f.Marcas().marcado(b)) << "Mul% is typed over, not marked";
    duploClique(0, 1);
    EXPECT_TRUE(f.Marcas().vazia());
}

// A letter that could not be written leaves the marks in place, so the
// next try charges the same titles without marking them all again.
TEST_P(CollectionDeskScreenTest, ALetterThatCouldNotBeWrittenKeepsTheMarks)
{
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    f.Marcar(0);
    const QString arquivo = VendrixHome::file(u"Relatorio.pdf"_s);
    QFile::remove(arquivo);
    ASSERT_TRUE(QDir().mkpath(arquivo)) << "a folder where the letter goes";
    caixas.answer(u"OK"_s);
    f.BitBtn11->click();
    QDir(arquivo).removeRecursively();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Não foi possível gravar \"Relatorio.pdf\""_s))
        << caixas.texts().first().toStdString();
    EXPECT_TRUE(caixas.opened().isEmpty());
    EXPECT_TRUE(f.Marcas().marcado(a)) << "the marks outlive the failed letter";
    EXPECT_FALSE(f.Marcas().marcado(b));
    EXPECT_EQ(f.DBGrid2->item(0, 1)->foreground().color(), QColor(Qt::blue));

    f.BitBtn11->click();
    const QString carta = pdf();
    EXPECT_TRUE(carta.contains(u"1 1 02/01/24 15/03/24 10 100,00 3,30 2,00 0,00 0,00 105,30"_s)) << carta.toStdString();
    EXPECT_FALSE(carta.contains(u"10/04/24"_s)) << "only the marked title";
    EXPECT_TRUE(f.Marcas().vazia());
}

// A list of customers that could not be written printed no row: the next
// one starts on the shade the last printed list left.
TEST_P(CollectionDeskScreenTest, AListOfCustomersThatCouldNotBeWrittenTurnsNoShade)
{
    Tf_ConsResuCobranca f(contexto);
    ASSERT_NO_FATAL_FAILURE(soUmClienteDeJaneiroAAbril(f));
    f.BitBtn7->click();
    EXPECT_FALSE(listaComLinhaPrateada()) << "the first list starts white";
    const QString arquivo = VendrixHome::file(u"Relatorio.pdf"_s);
    QFile::remove(arquivo);
    ASSERT_TRUE(QDir().mkpath(arquivo)) << "a folder where the list goes";
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn7->click();
    QDir(arquivo).removeRecursively();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Não foi possível gravar"_s)) << caixas.texts().first().toStdString();
    caixas.clear();
    f.BitBtn7->click();
    EXPECT_TRUE(pdf().contains(u"Total a Receber: R$ "_s));
    EXPECT_TRUE(listaComLinhaPrateada()) << "one row printed since the white one";
}

// A terminal with no PDF viewer is told where the list went, in full.
TEST_P(CollectionDeskScreenTest, AListNoProgramOpensSaysWhereTheFileIs)
{
    Tf_ConsResuCobranca f(contexto);
    ASSERT_NO_FATAL_FAILURE(soUmClienteDeJaneiroAAbril(f));
    caixas.clear();
    caixas.setOpensFiles(false);
    caixas.answer(u"OK"_s);
    f.BitBtn7->click();
    const QString arquivo = VendrixHome::file(u"Relatorio.pdf"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Nenhum programa abriu o arquivo. Ele foi gravado em:\n"_s
                                          + QDir::toNativeSeparators(arquivo)});
    EXPECT_TRUE(TextoDoPdf(arquivo).contains(u"Total a Receber: R$ "_s));
}

// The titles of the next customer read only halfway (their settlements
// could not be read) keep no marks of the customer shown before: no letter
// charges his titles under the next one's name.
TEST_P(CollectionDeskScreenTest, AReadThatFailedHalfwayLeavesNoMarksOfTheCustomerBefore)
{
    Tf_ConsResuCobranca f(contexto);
    consultar(f);
    irParaMaria(f);
    ASSERT_EQ(f.DBGrid2->rowCount(), 2);
    f.Marcar(0);
    ASSERT_TRUE(f.Marcas().marcado(a));
    db().command(u"ALTER TABLE T_RECB RENAME TO T_RECB_FORA"_s);
    f.PageControl1->setCurrentWidget(f.tabResumo);
    caixas.answer(u"OK"_s);
    for (int r = 0; r < f.Clientes().size(); ++r)
        if (f.Clientes()[r].cdcli == 30)
            f.DBGrid1->setCurrentCell(r, 1);
    f.PageControl1->setCurrentWidget(f.tabDetalhes);
    db().command(u"ALTER TABLE T_RECB_FORA RENAME TO T_RECB"_s);
    ASSERT_EQ(caixas.texts().size(), 1) << "the failed read is told";
    EXPECT_EQ(f.lbNome->text(), u"JOAO LIMA"_s);
    EXPECT_FALSE(f.Marcas().marcado(a));
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn11->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecionar Títulos!!!"_s});
    EXPECT_TRUE(caixas.opened().isEmpty()) << "no letter of MARIA's title under JOAO's name";
}

VX_DB_TEST_SUITE(CollectionDeskScreenTest);
VX_DB_TEST_SUITE(CollectionDeskFailedConsultationTest);

} // namespace
} // namespace vx::test
