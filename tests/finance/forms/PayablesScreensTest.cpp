// The payables screens driven by keys and clicks on the offscreen platform.

#include "tests/finance/ScreenFixture.h"
#include "tests/support/JanelaDeProcessamento.h"

#include "core/db/Session.h"
#include "core/procedures/SqlSupport.h"
#include "core/report/Renderer.h"
#include "core/ui/TStyles.h"
#include "finance/forms/BaixaDeTitulo.h"
#include "finance/forms/BaixaEmLoteDeTitulos.h"
#include "finance/forms/ConfirmacaoDoLote.h"
#include "finance/forms/ConsultaDeBaixas.h"
#include "finance/forms/LancamentoDeTitulo.h"
#include "finance/forms/TF_ConsRazaoCta.h"
#include "finance/forms/TF_ConsRelPagar.h"
#include "finance/forms/TF_ConsRelRecPag.h"
#include "finance/forms/TF_RelBco.h"
#include "finance/forms/TF_Unificacoes.h"
#include "finance/forms/Tf_transferirCarteira.h"
#include "finance/forms/Tf_CancelCtRec.h"
#include "finance/forms/Tf_Recibo.h"
#include "core/util/Exibicao.h"
#include "core/util/LeitorTabular.h"
#include "core/ui/TStyles.h"
#include "core/util/VendrixHome.h"
#include "tests/support/TestEnv.h"
#include "tests/support/ConsultaPorTecla.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QInputDialog>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class PayablesScreensTest : public FinanceScreenTest
{
protected:
    void SetUp() override
    {
        FinanceScreenTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        cadastrosDePagar();
        db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
        db().command(u"UPDATE T_BCO SET CONTA = '12345'"_s);
    }

    // The screen `classe` wears the theme as it is created: the theme's
    // background behind it and the common title style on each of its lists,
    // which are `grades`.
    void conferirOTema(const QString &classe, const QStringList &grades)
    {
        contexto.estilo.BackgroundColor = QColor(12, 34, 56);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(classe, contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(tela->palette().color(QPalette::Window), QColor(12, 34, 56));
        EXPECT_TRUE(tela->autoFillBackground());
        QStringList achadas;
        for (const QTableWidget *g : tela->findChildren<QTableWidget *>()) {
            achadas << g->objectName();
            EXPECT_EQ(g->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor)
                << g->objectName().toStdString();
        }
        achadas.sort();
        EXPECT_EQ(achadas, grades);
    }

    // A payment of title `k` made on 25/03/2024 by user ANA at carrier 341.
    void pagamento(int k, int codred, const char *valor, QTime hora)
    {
        procedures::sql::insert(db(), u"T_PAGB"_s,
                                {{u"CODPAG"_s, k}, {u"EMPPAG"_s, 1}, {u"CDEMP"_s, 1}, {u"CODRED"_s, codred},
                                 {u"CDTPG"_s, 1}, {u"CODPOR"_s, u"341"_s}, {u"VALOR"_s, reais(valor).toVariant()},
                                 {u"CODUSU"_s, u"ANA"_s},
                                 {u"DTBAI"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 25).startOfDay()))},
                                 {u"DTREGISTRO"_s, procedures::sql::bind(QVariant(QDateTime(QDate(2024, 3, 25), hora)))}});
    }

    // The payables query opened on March 2024.
    finance::forms::TF_ConsRelPagar *consultaDeMarco(std::unique_ptr<QWidget> &tela)
    {
        auto *f = abrir<finance::forms::TF_ConsRelPagar>(u"TF_ConsRelPagar"_s, tela);
        if (f) {
            digitar(f->ini, u"01032024"_s);
            digitar(f->fin, u"31032024"_s);
        }
        return f;
    }

    // The title numbers the payables list shows, in its order.
    static QStringList titulosDaConsulta(const finance::forms::TF_ConsRelPagar *f)
    {
        QStringList t;
        for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
            t << f->DBGrid1->item(r, 2)->text();
        return t;
    }

    // Code and name of each row of the supplier summary, in its order.
    static QStringList fornecedoresDoResumo(const finance::forms::TF_ConsRelPagar *f)
    {
        QStringList t;
        for (const QString &linha : textosDaGrade(f->DBGrid2))
            t << linha.section(u'|', 0, 1);
        return t;
    }

    // The entry of the list's popup menu under that caption.
    static QAction *atalhoDaConsulta(const finance::forms::TF_ConsRelPagar *f, const QString &texto)
    {
        for (QAction *a : f->PopupMenu1->actions())
            if (a->text() == texto)
                return a;
        return nullptr;
    }

    finance::forms::Tf_ConsRelPagas *abrirPagas(std::unique_ptr<QWidget> &dono)
    {
        return abrir<finance::forms::Tf_ConsRelPagas>(u"Tf_ConsRelPagas"_s, dono);
    }

    // Two titles paid on 25/03/2024, each named by its number, remark and
    // invoice: the first of 70,00 due on 15/03 of supplier 50, the second of
    // 30,50 due on 18/03 of supplier 51; the paid bills opened.
    struct TextosDoTitulo
    {
        const char *cdtit, *obstit, *numnf;
    };
    finance::forms::Tf_ConsRelPagas *doisTitulosPagos(std::unique_ptr<QWidget> &dono, TextosDoTitulo primeiro,
                                                      TextosDoTitulo segundo)
    {
        const int a = aPagar(primeiro.cdtit, "70", QDate(2024, 3, 15));
        const int b = aPagar(segundo.cdtit, "30.50", QDate(2024, 3, 18), 51);
        for (const auto &[k, t] : {std::pair{a, primeiro}, std::pair{b, segundo}})
            db().command(u"UPDATE T_PAG SET OBSTIT = ?, NUMNF = ? WHERE AUTOCOD = ?"_s,
                         {QString::fromUtf8(t.obstit), QString::fromUtf8(t.numnf), k});
        pagamento(a, 300, "70", QTime(9, 0));
        pagamento(b, 300, "30.50", QTime(9, 10));
        return abrirPagas(dono);
    }

    // The paid bills queried by the text of each case alone in one of the
    // title, invoice and remark boxes (the other two emptied), typed key by
    // key, an accented letter as the keyboard sends it: the box shows it in
    // capitals and the list holds the titles named, counted and totalled,
    // without a message.
    struct BuscaPorTexto
    {
        QLineEdit *caixa;
        QString digitado, emCapitais;
        QStringList titulos;
        QString total;
    };
    void buscarPorTexto(finance::forms::Tf_ConsRelPagas *f, const QList<BuscaPorTexto> &casos)
    {
        for (const BuscaPorTexto &c : casos) {
            SCOPED_TRACE(c.digitado.toStdString());
            for (QLineEdit *e : {f->obs, f->nf, f->tit})
                e->clear();
            c.caixa->setFocus();
            for (const QChar ch : c.digitado)
                QTest::sendKeyEvent(QTest::Click, c.caixa, Qt::Key_unknown, QString(ch), Qt::NoModifier);
            EXPECT_EQ(c.caixa->text(), c.emCapitais);
            f->BitBtn3->click();
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
            QStringList listados;
            for (int i = 0; i < f->DBGrid1->rowCount(); ++i)
                listados << f->DBGrid1->item(i, 1)->text();
            EXPECT_EQ(listados, c.titulos);
            EXPECT_EQ(f->qtde->text(), QString::number(c.titulos.size()));
            EXPECT_EQ(f->total->text(), c.total);
        }
    }

    // A title of 100,00 due on 15/03/2024 with the remark `obstit`, paid
    // whole on 25/03/2024; the paid bills opened and listed. The title's key goes into `k`.
    finance::forms::Tf_ConsRelPagas *umPagamentoListado(std::unique_ptr<QWidget> &dono, int &k,
                                                         const QVariant &obstit = {})
    {
        k = aPagar("000123", "100", QDate(2024, 3, 15));
        db().command(u"UPDATE T_PAG SET PCTIT = 100, STATIT = 'Q', OBSTIT = ? WHERE AUTOCOD = ?"_s, {obstit, k});
        pagamento(k, 300, "100", QTime(9, 0));
        auto *f = abrirPagas(dono);
        if (f)
            f->BitBtn3->click();
        return f;
    }

    // The ledger opened on an analytic account "ALUGUEL" (its code in
    // `aluguel`) with one debit of 750,00 on 11/03/2024, the account typed.
    finance::forms::TF_ConsRazaoCta *razaoDoAluguel(std::unique_ptr<QWidget> &dono, int &aluguel)
    {
        aluguel = conta("ALUGUEL", "D", "A");
        procedures::sql::insert(
            db(), u"T_FLUXOCX"_s,
            {{u"CDEMP"_s, 1}, {u"CODUSU"_s, u"ANA"_s}, {u"NUMDOC"_s, u"D7"_s}, {u"CODRED"_s, aluguel},
             {u"CDTPG"_s, 1}, {u"HISTO"_s, u"ALUGUEL DE MARCO"_s}, {u"VALOR"_s, 750}, {u"STATUS"_s, u"D"_s},
             {u"CODPOR"_s, 341}, {u"TRANSFSN"_s, u"N"_s},
             {u"DATALAN"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 11).startOfDay()))}});
        return razaoDaConta(dono, aluguel);
    }

    // The ledger opened with account `codred` typed and left.
    finance::forms::TF_ConsRazaoCta *razaoDaConta(std::unique_ptr<QWidget> &dono, int codred)
    {
        auto *f = abrir<finance::forms::TF_ConsRazaoCta>(u"TF_ConsRazaoCta"_s, dono);
        if (f) {
            digitar(f->edtConta, QString::number(codred));
            QTest::keyClick(f->edtConta, Qt::Key_Tab);
        }
        return f;
    }

    // The ledger queried again: the history texts it lists, in order.
    static QStringList historicosDoRazao(finance::forms::TF_ConsRazaoCta *f)
    {
        f->BitBtn4->click();
        QStringList h;
        for (int i = 0; i < f->DBGrid1->rowCount(); ++i)
            h << f->DBGrid1->item(i, 2)->text();
        return h;
    }

    // A debit of `valor` on `codred` in the cash book of company 1, on `dia`.
    void debitoNoCaixa(int codred, const char *histo, int valor, const QDate &dia)
    {
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, 1}, {u"CODRED"_s, codred}, {u"HISTO"_s, QString::fromLatin1(histo)},
                                 {u"VALOR"_s, valor}, {u"STATUS"_s, u"D"_s}, {u"CODPOR"_s, 341},
                                 {u"TRANSFSN"_s, u"N"_s},
                                 {u"DATALAN"_s, procedures::sql::bind(QVariant(dia.startOfDay()))}});
    }

    // The balance screen asked for March 2024.
    finance::forms::TF_ConsRelRecPag *balanceteDeMarco(std::unique_ptr<QWidget> &dono)
    {
        auto *f = abrir<finance::forms::TF_ConsRelRecPag>(u"TF_ConsRelRecPag"_s, dono);
        if (f) {
            f->ini->setText(u"01/03/2024"_s);
            f->fin->setText(u"31/03/2024"_s);
            f->BitBtn4->click();
        }
        return f;
    }

    // A cell of `grade` typed over in its editor (emptied by Delete when
    // `texto` is empty) and left by Enter.
    static void digitarNaGrade(QTableWidget *grade, int linha, int coluna, const QString &texto)
    {
        grade->setCurrentCell(linha, coluna);
        grade->editItem(grade->item(linha, coluna));
        // The newest editor: the last one may still wait for its deletion.
        const QList<QLineEdit *> editores = grade->viewport()->findChildren<QLineEdit *>();
        ASSERT_FALSE(editores.isEmpty());
        QLineEdit *editor = editores.last();
        editor->selectAll();
        if (texto.isEmpty())
            QTest::keyClick(editor, Qt::Key_Delete);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    }

    static void sair(QWidget *w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Tab);
    }

    // The payables batch opened, the titles due from `ini` to `fin` (as
    // typed, ddMMyyyy) listed (of every company when `todasAsEmpresas`),
    // `linhas` rows found and the first `marcados` of them marked by Space
    // in the grid.
    void listarLote(finance::forms::TF_BaixaLotePag *&f, std::unique_ptr<QWidget> &dono, const QString &ini,
                    const QString &fin, int linhas, int marcados, bool todasAsEmpresas = false)
    {
        f = abrir<finance::forms::TF_BaixaLotePag>(u"TF_BaixaLotePag"_s, dono);
        ASSERT_NE(f, nullptr);
        if (todasAsEmpresas)
            f->cbemp->setCurrentIndex(0);
        digitar(f->ini, ini);
        digitar(f->fin, fin);
        f->BitBtn1->click();
        ASSERT_EQ(f->DBGrid1->rowCount(), linhas);
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, 0);
        for (int i = 0; i < marcados; ++i)
            QTest::keyClick(f->DBGrid1, Qt::Key_Space);
    }

    // The payables entry opened for a new title and shown.
    void abrirEntrada(std::unique_ptr<QWidget> &tela, finance::forms::Tf_IncPagar *&f)
    {
        tela.reset(contexto.telas.criar(u"Tf_IncPagar"_s, contexto, nullptr));
        f = qobject_cast<finance::forms::Tf_IncPagar *>(tela.get());
        ASSERT_NE(f, nullptr);
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    }
    // The entry opened in edit mode on title `k` of company 1, as the
    // payables query opens it.
    void abrirEdicao(std::unique_ptr<QWidget> &tela, finance::forms::Tf_IncPagar *&f, int k)
    {
        tela.reset(contexto.telas.criar(u"Tf_IncPagar"_s, contexto, nullptr));
        f = qobject_cast<finance::forms::Tf_IncPagar *>(tela.get());
        ASSERT_NE(f, nullptr);
        f->Tag = 1;
        f->cod = k;
        f->emp = 1;
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    }
    // Supplier 52 "ACME NORTE" registered under company 2 alone, and its open
    // title `cdtit` of 64,00 due on 10/04/2024, stored with `empfor` as the
    // company of its supplier's register row.
    int tituloDoFornecedorDaEmpresa2(const char *cdtit, const QVariant &empfor, const char *jurdia = "0.5",
                                     const char *mulven = "2")
    {
        db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CODRED, JURFOR, MULFOR) VALUES "
                     "(52, 2, 'ACME NORTE', 312, 0.8, 3)"_s);
        const int k = aPagar(cdtit, "64", QDate(2024, 4, 10), 52, jurdia, mulven);
        db().command(u"UPDATE T_PAG SET EMPFOR = ? WHERE AUTOCOD = ?"_s, {empfor, k});
        return k;
    }
    // "Salvar" of an edited title: written without a word, the form closed.
    void salvarEdicao(finance::forms::Tf_IncPagar *f)
    {
        caixas.clear();
        f->BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{});
        EXPECT_EQ(f->result(), int(QDialog::Accepted));
    }
    // The entry opened with supplier 50 typed and left.
    void entradaDoFornecedor(std::unique_ptr<QWidget> &tela, finance::forms::Tf_IncPagar *&f)
    {
        ASSERT_NO_FATAL_FAILURE(abrirEntrada(tela, f));
        digitar(f->DBEdit4, u"50"_s);
        sair(f->DBEdit4);
    }
    // The entry opened with supplier 50, number `numero`, instalment 1/1 and
    // value 70 typed; a run of instalments asks for 2 of each.
    void entradaDeSetenta(std::unique_ptr<QWidget> &tela, finance::forms::Tf_IncPagar *&f, const QString &numero)
    {
        ASSERT_NO_FATAL_FAILURE(abrirEntrada(tela, f));
        f->pergunta = [](const QString &, const QString &, const QString &) -> std::optional<QString> {
            return u"2"_s;
        };
        digitar(f->DBEdit4, u"50"_s);
        sair(f->DBEdit4);
        digitar(f->DBEdit2, numero);
        digitar(f->DBEdit3, u"1/1"_s);
        sair(f->DBEdit3);
        digitar(f->DBEdit6, u"70"_s);
    }
    // A title typed into the entry from its number on and saved; what the
    // save said (nothing, when it is written) is left in `caixas`, a message
    // it shows answered with `resposta`.
    void salvarNaEntrada(finance::forms::Tf_IncPagar *f, const QString &numero, const QString &parcela,
                         const QString &resposta = {})
    {
        digitar(f->DBEdit2, numero);
        digitar(f->DBEdit3, parcela);
        sair(f->DBEdit3);
        digitar(f->DBEdit6, u"70"_s);
        digitar(f->DBEdit7, u"10042024"_s);
        caixas.clear();
        if (!resposta.isEmpty())
            caixas.answer(resposta);
        f->BitBtn1->click();
    }
    // The purchase order and protest days typed (in that order) into a new
    // title numbered `numero`: the boxes show `mostrado` and the title saved
    // carries it.
    void pedidoEProtesto(const QString &numero, const QStringList &digitado, const QStringList &mostrado)
    {
        std::unique_ptr<QWidget> dono;
        finance::forms::Tf_IncPagar *f = nullptr;
        ASSERT_NO_FATAL_FAILURE(entradaDoFornecedor(dono, f));
        digitar(f->DBEdit12, digitado.at(0));
        digitar(f->DBEdit18, digitado.at(1));
        EXPECT_EQ((QStringList{f->DBEdit12->text(), f->DBEdit18->text()}), mostrado);
        salvarNaEntrada(f, numero, u"1/1"_s);
        ASSERT_EQ(caixas.texts(), QStringList{});
        const QString esperado = QStringList{numero, mostrado.at(0), mostrado.at(1)}.join(u'|');
        EXPECT_EQ(rows(u"SELECT CDTIT, PEDCOM, DIASPROST FROM T_PAG"_s), QStringList{esperado});
    }
    // F2 pressed in the box `nome` of `tela`, the lookups asked so far forgotten.
    void f2Em(QWidget *tela, const char *nome)
    {
        auto *caixa = tela->findChild<QWidget *>(QString::fromLatin1(nome));
        ASSERT_NE(caixa, nullptr);
        dialogos.consultas.clear();
        dialogos.pedidos.clear();
        dialogos.resposta.clear();
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_F2);
    }
    // The payable settlement of `titulo` opened, shown and active.
    void abrirBaixaAPagar(int titulo, std::unique_ptr<QWidget> &tela, finance::forms::TF_BaixaPagar *&baixa,
                          int cdemp = 1)
    {
        tela.reset(contexto.telas.criar(u"TF_BaixaPagar"_s, contexto, nullptr));
        baixa = qobject_cast<finance::forms::TF_BaixaPagar *>(tela.get());
        ASSERT_NE(baixa, nullptr);
        baixa->setProperty("cod", titulo);
        baixa->setProperty("cdemp", cdemp);
        baixa->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(baixa));
        baixa->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(baixa));
    }
    // A title `cdtit` of 100,00 due on 15/03/2024, 10 days late today (5,00
    // of interest at 0,50 a day and the fine of 2,00: 107,00 due), opened
    // in the payable settlement of `cdemp`.
    void abrirAtrasado(const char *cdtit, int &titulo, std::unique_ptr<QWidget> &tela,
                       finance::forms::TF_BaixaPagar *&baixa, int cdemp = 1)
    {
        titulo = aPagar(cdtit, "100", QDate(2024, 3, 15));
        if (cdemp != 1)
            db().command(u"UPDATE T_PAG SET CDEMP = ? WHERE AUTOCOD = ?"_s, {cdemp, titulo});
        ASSERT_NO_FATAL_FAILURE(abrirBaixaAPagar(titulo, tela, baixa, cdemp));
        ASSERT_EQ(baixa->total->text(), u"107,00"_s);
    }
    // "&Baixar" clicked, the payment confirmed and no receipt asked for
    // (the cash book written without asking).
    void baixarSemRecibo(finance::forms::TF_BaixaPagar *baixa)
    {
        caixas.clear();
        caixas.answer(u"Sim"_s); // Confirma Baixa?
        caixas.answer(u"Não"_s); // receipt
        baixa->btconf->click();
    }
    // "&Baixar" pressed by its key on the settlement of `titulo`, until the
    // payment is written or the wait gives up.
    void baixarPelaTecla(QWidget *baixa, int titulo)
    {
        QTest::keyClick(baixa, Qt::Key_B, Qt::AltModifier);
        // The key clicks the button after its press is drawn.
        for (int i = 0; i < 100 && count(u"SELECT COUNT(*) FROM T_PAGB WHERE CODPAG = ?"_s, {titulo}) == 0; ++i)
            QTest::qWait(20);
    }
    // "&Baixar" pressed by its key on a settlement that refuses it, until the
    // refusal is shown or the wait gives up.
    void baixarPelaTeclaAteARecusa(QWidget *baixa)
    {
        QTest::keyClick(baixa, Qt::Key_B, Qt::AltModifier);
        for (int i = 0; i < 100 && caixas.texts().isEmpty(); ++i)
            QTest::qWait(20);
    }
    // Nothing of a settlement of `titulo` written: no payment, no cash-book
    // entry, the title open with nothing paid.
    void nadaGravado(int titulo)
    {
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
        EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"A|0.00"_s});
    }
    // The title numbers the "E&xcel" button hands to the spreadsheet.
    QStringList titulosExportados(finance::forms::TF_ConsRelPagar *f)
    {
        QStringList titulos;
        dialogos.aoExportar = [&](const QTableView &grade) {
            for (int r = 0; r < grade.model()->rowCount(); ++r)
                titulos << grade.model()->index(r, 2).data().toString();
        };
        f->BitBtn8->click();
        dialogos.aoExportar = nullptr;
        return titulos;
    }

    // More open titles than the list reads at once: `quantos` of supplier
    // 51 without charges, numbered from `primeiro`, due through March, worth
    // 10,00 and up to `variedade` - 1 reais more.
    void muitosAPagar(int quantos, int primeiro, int variedade = 1)
    {
        Transaction tx(db());
        for (int i = 0; i < quantos; ++i)
            aPagar(QByteArray::number(primeiro + i).constData(), QByteArray::number(10 + i % variedade).constData(),
                   QDate(2024, 3, 1).addDays(i % 28), 51, "0", "0");
        tx.commit();
    }

    int aPagar(const char *cdtit, const char *valor, QDate ventit, int cdfor = 50, const char *jurdia = "0.5",
               const char *mulven = "2")
    {
        return procedures::sql::insert(
                   db(), u"T_PAG"_s,
                   {{u"CDEMP"_s, 1}, {u"CDTIT"_s, QString::fromLatin1(cdtit)}, {u"SEQTIT"_s, u"1/1"_s},
                    {u"CDFOR"_s, cdfor}, {u"EMPFOR"_s, 1}, {u"VALTIT"_s, reais(valor).toVariant()},
                    {u"VENTIT"_s, procedures::sql::bind(QVariant(ventit.startOfDay()))},
                    {u"JURDIA"_s, reais(jurdia).toVariant()}, {u"MULVEN"_s, reais(mulven).toVariant()},
                    {u"PCTIT"_s, 0}, {u"STATIT"_s, u"A"_s}, {u"CODRED"_s, 300}, {u"CDPOR"_s, u"341"_s},
                    {u"DTREG"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 1).startOfDay()))}},
                   u"AUTOCOD"_s)
            .toInt();
    }
};

// A bar code another title carries is offered for editing: "Não" leaves
// the new entry as typed, "Sim" loads that title, locks its number and
// instalment and puts the focus on the issue date; saving changes it.
TEST_P(PayablesScreensTest, ABarCodeAlreadyOnATitleOffersThatTitleForEditing)
{
    const int existente = aPagar("000555", "80", QDate(2024, 4, 10));
    db().command(u"UPDATE T_PAG SET BARCODE = '23790000000000080001234567890123456789012345' WHERE AUTOCOD = ?"_s,
                 {existente});
    QWidget *tela = contexto.telas.criar(u"Tf_IncPagar"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::Tf_IncPagar *>(tela);
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    caixas.answer(u"Não"_s);
    digitar(f->DBEdit14, u"23790000000000080001234567890123456789012345"_s);
    sair(f->DBEdit14);
    EXPECT_EQ(caixas.texts(), QStringList{u"Já existe um título com este código de barras, gostaria de editá-lo?"_s});
    EXPECT_TRUE(f->DBEdit2->text().isEmpty()) << "the new entry stays as typed";

    caixas.clear();
    caixas.answer(u"Sim"_s);
    digitar(f->DBEdit14, u"23790000000000080001234567890123456789012345"_s);
    sair(f->DBEdit14);
    ASSERT_EQ(caixas.texts(), QStringList{u"Já existe um título com este código de barras, gostaria de editá-lo?"_s});
    EXPECT_EQ(f->DBEdit2->text(), u"000555"_s);
    EXPECT_TRUE(f->DBEdit2->isReadOnly());
    EXPECT_EQ(f->DBEdit6->text(), u"80,00"_s);
    EXPECT_EQ(f->st_for->text(), u"ACME DISTRIBUIDORA"_s);
    EXPECT_EQ(f->focusWidget(), f->EdtDtReg);
}

// An edited title typed into another company: the refusal is told, the screen
// stays with the company box to correct, and nothing is written; back in its
// own company the edit saves and the screen closes.
TEST_P(PayablesScreensTest, AnEditedTitleTypedIntoAnotherCompanyIsRefusedAndTheScreenStays)
{
    const int k = aPagar("000555", "80", QDate(2024, 4, 10));
    const QString antes = rows(u"SELECT CDEMP, VALTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}).join(u";"_s);
    ASSERT_EQ(antes, u"1|80.00"_s);
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEdicao(dono, f, k));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_EQ(f->DBEdit2->text(), u"000555"_s);
    EXPECT_EQ(f->EdtDtReg->text(), u"01/03/2024"_s) << "the title's issue date";
    digitar(f->DBEdit1, u"2"_s);
    sair(f->DBEdit1);
    EXPECT_EQ(f->DBEdit1->text(), u"2"_s) << "company 2 exists";
    digitar(f->DBEdit6, u"95,00"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"A empresa de um título já lançado não pode ser alterada: o título 000555 "
                                          "parcela 1/1 é da empresa 001. Nada foi gravado."_s});
    EXPECT_TRUE(f->isVisible()) << "the screen stays";
    EXPECT_EQ(f->result(), 0);
    EXPECT_EQ(f->focusWidget(), f->DBEdit1);
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    EXPECT_EQ(rows(u"SELECT CDEMP, VALTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}).join(u";"_s), antes);

    digitar(f->DBEdit1, u"1"_s);
    sair(f->DBEdit1);
    caixas.clear();
    f->BitBtn1->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    EXPECT_EQ(rows(u"SELECT CDEMP, VALTIT, DTREG FROM T_PAG WHERE AUTOCOD = ?"_s, {k}),
              QStringList{u"1|95.00|2024-03-01 00:00:00"_s});
}

TEST_P(PayablesScreensTest, AnEntryTypedByKeysAndARunOfInstalments)
{
    QWidget *tela = contexto.telas.criar(u"Tf_IncPagar"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr) << "registered under its form name";
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::Tf_IncPagar *>(tela);
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->DBEdit1->text(), u"1"_s);

    // Without the supplier the save says so and points at the box.
    digitar(f->DBEdit2, u"nf123"_s);
    digitar(f->DBEdit3, u"1/1"_s);
    sair(f->DBEdit3);
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Você precisa informar o fornecedor do Título!"_s});
    EXPECT_TRUE(f->BitBtn1->isEnabled());

    digitar(f->DBEdit4, u"50"_s);
    sair(f->DBEdit4);
    EXPECT_EQ(f->st_for->text(), u"ACME DISTRIBUIDORA"_s);
    EXPECT_EQ(f->DBEdit13->text(), u"300"_s) << "the supplier's account";
    EXPECT_EQ(f->st_conta->text(), u"FORNECEDORES"_s);
    EXPECT_EQ(f->DBEdit8->text(), u"1,50"_s);
    EXPECT_EQ(f->DBEdit9->text(), u"10,00"_s);
    digitar(f->DBEdit6, u"1234.56"_s); // "." typed becomes ","
    EXPECT_EQ(f->DBEdit6->text(), u"1234,56"_s);
    digitar(f->DBEdit7, u"10042024"_s);
    caixas.clear();
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{}) << "saved without a word: the screen shows a new blank title";
    EXPECT_EQ(rows(u"SELECT CDTIT, SEQTIT, CDFOR, VALTIT, JURDIA, MULVEN, CODRED, STATIT, USUSTA, EMPFOR FROM T_PAG"_s),
              QStringList{u"NF123|1/1|50|1234.56|1.50|10.00|300|A|ANA|1"_s});
    EXPECT_TRUE(f->DBEdit2->text().isEmpty()) << "a new blank title";
    EXPECT_TRUE(f->st_for->text().isEmpty());
    EXPECT_TRUE(f->st_conta->text().isEmpty());
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    EXPECT_EQ(f->focusWidget(), f->DBEdit1);

    // The same number, instalment and supplier again: offered for editing.
    digitar(f->DBEdit4, u"50"_s);
    sair(f->DBEdit4);
    digitar(f->DBEdit2, u"NF123"_s);
    digitar(f->DBEdit3, u"1/1"_s);
    caixas.answer(u"Não"_s);
    sair(f->DBEdit3);
    EXPECT_EQ(caixas.texts().last(), u"Este Título já existe, deseja edita-lo?"_s);
    EXPECT_FALSE(f->editando());
    EXPECT_EQ((QStringList{f->DBEdit2->text(), f->DBEdit3->text(), f->DBEdit4->text(), f->st_for->text()}),
              (QStringList{QString(), QString(), QString(), QString()}))
        << "\"Não\" starts a fresh entry";
    EXPECT_EQ(f->focusWidget(), f->DBEdit1);

    // Three instalments every 30 days, in one go.
    digitar(f->DBEdit2, u"BOL9"_s);
    digitar(f->DBEdit4, u"51"_s);
    sair(f->DBEdit4);
    digitar(f->DBEdit6, u"80"_s);
    digitar(f->DBEdit7, u"15012025"_s);
    QStringList perguntas;
    f->pergunta = [&perguntas](const QString &, const QString &rotulo, const QString &) -> std::optional<QString> {
        perguntas << rotulo;
        return rotulo == u"Quantidade de parcelas"_s ? u"03"_s : u"30"_s;
    };
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn3->click();
    EXPECT_EQ(perguntas, (QStringList{u"Quantidade de parcelas"_s, u"Quantidade de dias"_s}));
    EXPECT_EQ(caixas.texts(), QStringList{u"Títulos Gerados com Sucesso!"_s});
    EXPECT_EQ(rows(u"SELECT SEQTIT, VENTIT, CDFOR FROM T_PAG WHERE CDTIT = 'BOL9' ORDER BY AUTOCOD"_s),
              (QStringList{u"1/03|2025-01-15 00:00:00|51"_s, u"2/03|2025-02-14 00:00:00|51"_s,
                           u"3/03|2025-03-16 00:00:00|51"_s}));
}

// The supplier is read under "Empresa Cad:", whose company the new title's
// supplier row is written with once the database is replicated; an unknown
// company or supplier; and "Sim" to an instalment already open edits it.
TEST_P(PayablesScreensTest, TheEntryReadsTheSupplierOfTheChosenCompanyAndEditsAnOpenInstalment)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CODRED, JURFOR, MULFOR) VALUES "
                 "(52, 2, 'ACME NORTE', 312, 0.8, 3)"_s);
    contexto.sessao.replicaSN = u"S"_s;
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEntrada(dono, f));
    QStringList empresas;
    for (int i = 0; i < f->cbempcad->count(); ++i)
        empresas << f->cbempcad->itemText(i);
    EXPECT_EQ(empresas, (QStringList{u"1"_s, u"2"_s}));
    EXPECT_EQ(f->cbempcad->currentIndex(), 0);

    digitar(f->DBEdit1, u"9"_s);
    sair(f->DBEdit1);
    EXPECT_EQ(f->DBEdit1->text(), u"1"_s) << "an unknown company: the logged one";

    caixas.clear();
    caixas.answer(u"Não"_s);
    digitar(f->DBEdit4, u"52"_s);
    sair(f->DBEdit4);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, pesquisar o correto?"_s}) << "not under company 1";
    EXPECT_TRUE(f->st_for->text().isEmpty());
    EXPECT_EQ(f->DBEdit8->text(), u"0,00"_s);
    EXPECT_EQ(f->DBEdit9->text(), u"0,00"_s);

    f->cbempcad->setCurrentIndex(1);
    digitar(f->DBEdit4, u"52"_s);
    sair(f->DBEdit4);
    EXPECT_EQ(f->st_for->text(), u"ACME NORTE"_s);
    EXPECT_EQ(f->DBEdit13->text(), u"312"_s);
    EXPECT_EQ(f->DBEdit8->text(), u"0,80"_s);
    EXPECT_EQ(f->DBEdit9->text(), u"3,00"_s);
    salvarNaEntrada(f, u"NF5"_s, u"1/2"_s);
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(rows(u"SELECT CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, JURDIA, MULVEN, CODRED FROM T_PAG"_s),
              QStringList{u"1|NF5|1/2|52|2|70.00|0.80|3.00|312"_s});

    // The same instalment again, "Sim": that title is edited, not a second one.
    f->cbempcad->setCurrentIndex(1);
    digitar(f->DBEdit4, u"52"_s);
    sair(f->DBEdit4);
    digitar(f->DBEdit2, u"NF5"_s);
    digitar(f->DBEdit3, u"1/2"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    sair(f->DBEdit3);
    EXPECT_EQ(caixas.texts(), QStringList{u"Este Título já existe, deseja edita-lo?"_s});
    EXPECT_TRUE(f->editando());
    EXPECT_TRUE(f->DBEdit2->isReadOnly());
    EXPECT_EQ(f->DBEdit6->text(), u"70,00"_s);
    digitar(f->DBEdit6, u"75,50"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(rows(u"SELECT CDEMP, CDTIT, SEQTIT, EMPFOR, VALTIT FROM T_PAG"_s),
              QStringList{u"1|NF5|1/2|2|75.50"_s});
    EXPECT_FALSE(f->editando()) << "a new blank title";
}

// The entry is painted in the theme's background colour, around its boxes
// as well as behind its captions.
TEST_P(PayablesScreensTest, TheEntryWearsTheThemesBackground)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEntrada(dono, f));
    EXPECT_TRUE(f->autoFillBackground());
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(12, 34, 56));
    const QImage imagem = f->grab().toImage();
    EXPECT_EQ(QColor(imagem.pixel(1, 1)), QColor(12, 34, 56)) << "the form's corner";
    const QPoint aoLadoDoValor = f->DBEdit6->geometry().topLeft() - QPoint(1, 0);
    EXPECT_EQ(QColor(imagem.pixel(aoLadoDoValor)), QColor(12, 34, 56)) << "just left of the value box";
}

// A new entry draws its data boxes flat: one plain line of the palette's
// dark colour around each, the box's own colour right inside it, no sunken
// edge at the top; so again after a title is saved.
TEST_P(PayablesScreensTest, ANewEntryDrawsItsDataBoxesFlat)
{
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEntrada(dono, f));
    const QList<QLineEdit *> caixasDeDados{f->DBEdit1,  f->DBEdit2,  f->DBEdit3,  f->DBEdit4,  f->DBEdit5,  f->DBEdit6,
                                           f->DBEdit7,  f->DBEdit8,  f->DBEdit9,  f->DBEdit10, f->DBEdit12, f->DBEdit13,
                                           f->DBEdit14, f->DBEdit15, f->DBEdit16, f->DBEdit17, f->DBEdit18};
    caixasPlanas(caixasDeDados);
    digitar(f->DBEdit4, u"50"_s);
    sair(f->DBEdit4);
    salvarNaEntrada(f, u"P1"_s, u"1/1"_s);
    ASSERT_EQ(caixas.texts(), QStringList{});
    ASSERT_EQ(rows(u"SELECT CDTIT FROM T_PAG"_s), QStringList{u"P1"_s});
    caixasPlanas(caixasDeDados);
}

// The issue date written is the one the "Emissão" box shows: the date typed
// for a title stays in the box for the next one, and that next title is
// issued on it too; an empty box issues the title today.
TEST_P(PayablesScreensTest, TheIssueDateWrittenIsTheOneTheBoxShows)
{
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEntrada(dono, f));
    const auto lancar = [&](const char *numero, bool digitarEmissao) {
        if (digitarEmissao) {
            digitar(f->EdtDtReg, u"05032024"_s);
            sair(f->EdtDtReg);
        }
        digitar(f->DBEdit4, u"50"_s);
        sair(f->DBEdit4);
        salvarNaEntrada(f, QString::fromLatin1(numero), u"1/1"_s);
        EXPECT_EQ(caixas.texts(), QStringList{}) << numero;
    };
    lancar("A1", false);
    lancar("A2", true);
    EXPECT_EQ(f->EdtDtReg->text(), u"05/03/2024"_s) << "the box keeps the date for the next title";
    lancar("A3", false);
    EXPECT_EQ(rows(u"SELECT CDTIT, DTREG FROM T_PAG ORDER BY AUTOCOD"_s),
              (QStringList{u"A1|2024-03-25 00:00:00"_s, u"A2|2024-03-05 00:00:00"_s, u"A3|2024-03-05 00:00:00"_s}));
}

// An issue date typed half ("16/03/20") is refused when the box is left,
// by "Salvar" and by the run of instalments, and nothing is written; the
// whole date typed then is the one the title carries.
TEST_P(PayablesScreensTest, AHalfTypedIssueDateIsRefusedAndWritesNothing)
{
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(entradaDeSetenta(dono, f, u"B7"_s));
    digitar(f->DBEdit7, u"10042024"_s);
    digitar(f->EdtDtReg, u"160320"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    sair(f->EdtDtReg);
    EXPECT_EQ(caixas.texts(), QStringList{u"Data inválida"_s}) << "leaving the box";
    EXPECT_EQ(f->focusWidget(), f->EdtDtReg);
    for (QPushButton *b : {f->BitBtn1, f->BitBtn3}) {
        SCOPED_TRACE(b->objectName().toStdString());
        caixas.clear();
        caixas.answer(u"OK"_s);
        b->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Data inválida"_s});
        EXPECT_EQ(f->focusWidget(), f->EdtDtReg);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG"_s), 0);
        EXPECT_TRUE(f->BitBtn1->isEnabled());
    }
    digitar(f->EdtDtReg, u"16032024"_s);
    sair(f->EdtDtReg);
    caixas.clear();
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(rows(u"SELECT CDTIT, DTREG FROM T_PAG"_s), QStringList{u"B7|2024-03-16 00:00:00"_s});
}

// A due or arrival date typed half is refused by "Salvar" and by the run
// of instalments with the box named, nothing is written and "Salvar"
// stays ready for the date typed whole.
TEST_P(PayablesScreensTest, AHalfTypedDueOrArrivalDateIsRefusedAndSalvarStaysReady)
{
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(entradaDeSetenta(dono, f, u"B8"_s));
    const struct
    {
        QLineEdit *caixa;
        const char *digitado, *mensagem;
    } casos[] = {{f->DBEdit7, "100420", "'10/04/20' não é uma data válida (Vencimento)."},
                 {f->DBEdit16, "0204", "'02/04/' não é uma data válida (Data Chegada)."}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        digitar(f->DBEdit7, u"10042024"_s);
        f->DBEdit16->clear();
        digitar(c.caixa, QString::fromLatin1(c.digitado));
        for (QPushButton *b : {f->BitBtn1, f->BitBtn3}) {
            SCOPED_TRACE(b->objectName().toStdString());
            caixas.clear();
            caixas.answer(u"OK"_s);
            b->click();
            EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(c.mensagem)});
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG"_s), 0);
            EXPECT_TRUE(f->BitBtn1->isEnabled());
        }
    }
    f->DBEdit16->clear();
    digitar(f->DBEdit7, u"10042024"_s);
    caixas.clear();
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(rows(u"SELECT CDTIT, VENTIT FROM T_PAG"_s), QStringList{u"B8|2024-04-10 00:00:00"_s});
}

// A minus or a text that is no number typed in the value, the interest,
// the fine or the discount is refused by "Salvar" (and, for the amounts the
// instalments carry, by the run of instalments) with the box named by the
// focus, and nothing is written: the sign is not dropped to owe the amount
// as if it were positive, nor an interest mistyped counted as nothing.
TEST_P(PayablesScreensTest, ANegativeOrUnreadableAmountTypedInTheEntryIsRefusedAndWritesNothing)
{
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(entradaDeSetenta(dono, f, u"B9"_s));
    digitar(f->DBEdit7, u"10042024"_s);
    const QList<ValorRecusadoNaCaixa> casos = ValoresRecusadosNaCaixa();
    for (const auto &c : casos) {
        for (QLineEdit *caixa : {f->DBEdit6, f->DBEdit8, f->DBEdit9, f->DBEdit17}) {
            SCOPED_TRACE(c.digitado);
            SCOPED_TRACE(caixa->objectName().toStdString());
            const QString antes = caixa->text();
            digitar(caixa, QString::fromLatin1(c.digitado));
            ASSERT_EQ(caixa->text(), QString::fromLatin1(c.digitado));
            QList<QPushButton *> botoes{f->BitBtn1};
            if (caixa != f->DBEdit17)
                botoes << f->BitBtn3;
            for (QPushButton *b : botoes) {
                SCOPED_TRACE(b->objectName().toStdString());
                caixas.clear();
                caixas.answer(u"OK"_s);
                b->click();
                EXPECT_EQ(caixas.texts(), QStringList{c.recusa});
                EXPECT_EQ(f->focusWidget(), caixa);
                EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG"_s), 0);
                EXPECT_TRUE(f->BitBtn1->isEnabled());
            }
            caixa->setText(antes);
        }
    }
    // Typed finer than a cent, each amount is written at its cent.
    digitar(f->DBEdit6, u"70,005"_s);
    digitar(f->DBEdit8, u"1,234"_s);
    digitar(f->DBEdit9, u"2,5"_s);
    digitar(f->DBEdit17, u"0,995"_s);
    caixas.clear();
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(money(u"SELECT VALTIT FROM T_PAG WHERE TRIM(CDTIT) = 'B9'"_s), reais("70.01"));
    EXPECT_EQ(money(u"SELECT JURDIA FROM T_PAG WHERE TRIM(CDTIT) = 'B9'"_s), reais("1.23"));
    EXPECT_EQ(money(u"SELECT MULVEN FROM T_PAG WHERE TRIM(CDTIT) = 'B9'"_s), reais("2.50"));
    EXPECT_EQ(money(u"SELECT VLDESC FROM T_PAG WHERE TRIM(CDTIT) = 'B9'"_s), reais("1.00"));
}

// An edited title with a minus typed in its value, interest, fine or
// discount is refused by "Salvar" with the focus in that box: the screen
// stays and the title keeps what it held; typed without the sign (and
// finer than a cent) the edit saves at the cent and the screen closes.
TEST_P(PayablesScreensTest, ANegativeAmountTypedInAnEditedTitleIsRefusedAndTheTitleKeepsItsAmounts)
{
    const int k = aPagar("000556", "80", QDate(2024, 4, 10));
    const QString coluna = u"SELECT VALTIT, JURDIA, MULVEN, VLDESC FROM T_PAG WHERE AUTOCOD = ?"_s;
    const QStringList antes = rows(coluna, {k});
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEdicao(dono, f, k));
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_EQ(f->DBEdit2->text(), u"000556"_s);
    for (QLineEdit *caixa : {f->DBEdit6, f->DBEdit8, f->DBEdit9, f->DBEdit17}) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        const QString mostrado = caixa->text();
        digitar(caixa, u"-5"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f->BitBtn1->click();
        EXPECT_EQ(caixas.texts(),
                  QStringList{u"Valor negativo não é aceito: informe o valor sem o sinal de menos."_s});
        EXPECT_TRUE(f->isVisible()) << "the screen stays";
        EXPECT_EQ(f->result(), 0);
        EXPECT_EQ(f->focusWidget(), caixa);
        EXPECT_TRUE(f->BitBtn1->isEnabled());
        EXPECT_EQ(rows(coluna, {k}), antes);
        caixa->setText(mostrado);
    }
    digitar(f->DBEdit6, u"95,005"_s);
    digitar(f->DBEdit8, u"0,755"_s);
    digitar(f->DBEdit9, u"3,004"_s);
    digitar(f->DBEdit17, u"1,5"_s);
    caixas.clear();
    f->BitBtn1->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(f->result(), int(QDialog::Accepted));
    EXPECT_EQ(money(u"SELECT VALTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), reais("95.01"));
    EXPECT_EQ(money(u"SELECT JURDIA FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), reais("0.76"));
    EXPECT_EQ(money(u"SELECT MULVEN FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), reais("3.00"));
    EXPECT_EQ(money(u"SELECT VLDESC FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), reais("1.50"));
}

// A title deleted on another terminal before its edit form opened leaves
// the form with nothing to change: it says so, and neither "Salvar" nor a
// run of instalments writes a title in its place, the boxes typed or not.
TEST_P(PayablesScreensTest, AnEditedTitleDeletedBeforeTheFormOpenedIsToldAndNothingIsWritten)
{
    const int outro = aPagar("000560", "25", QDate(2024, 4, 12), 51);
    const int k = aPagar("000559", "80", QDate(2024, 4, 10));
    db().command(u"DELETE FROM T_PAG WHERE AUTOCOD = ?"_s, {k});
    const QString todos = u"SELECT AUTOCOD, CDTIT, SEQTIT, CDFOR, VALTIT FROM T_PAG ORDER BY AUTOCOD"_s;
    const QStringList antes = rows(todos);
    ASSERT_EQ(antes.size(), 1);
    const QString aviso =
        u"O título a alterar não foi encontrado (foi excluído em outro terminal); nada será gravado."_s;
    caixas.clear();
    caixas.answer(u"OK"_s);
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEdicao(dono, f, k));
    EXPECT_EQ(caixas.texts(), QStringList{aviso});
    EXPECT_FALSE(f->BitBtn1->isEnabled());
    EXPECT_FALSE(f->BitBtn3->isEnabled());
    f->pergunta = [](const QString &, const QString &rotulo, const QString &) -> std::optional<QString> {
        return rotulo == u"Quantidade de parcelas"_s ? u"2"_s : u"30"_s;
    };
    digitar(f->DBEdit1, u"1"_s);
    digitar(f->DBEdit2, u"000559"_s);
    digitar(f->DBEdit3, u"1/1"_s);
    digitar(f->DBEdit4, u"50"_s);
    digitar(f->DBEdit6, u"80"_s);
    digitar(f->DBEdit7, u"10042024"_s);
    digitar(f->DBEdit13, u"300"_s);
    for (const auto &[botao, acao] : {std::pair{"Salvar", &finance::forms::Tf_IncPagar::BitBtn1Click},
                                      std::pair{"Lote", &finance::forms::Tf_IncPagar::BitBtn3Click}}) {
        SCOPED_TRACE(botao);
        caixas.clear();
        caixas.answer(u"OK"_s);
        (f->*acao)();
        EXPECT_EQ(caixas.texts(), QStringList{aviso});
        EXPECT_EQ(rows(todos), antes);
    }
    EXPECT_EQ(rows(u"SELECT CDTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {outro}), QStringList{u"000560"_s});
}

// Amounts the screen shows at the cent but holds finer (a title as stored,
// the supplier's interest and fine) are written as they are while their
// boxes are not typed over: an edited title whose remark alone changed keeps
// its amounts, and a new one takes the supplier's interest and fine whole;
// an amount typed over is written at the cent it shows.
TEST_P(PayablesScreensTest, AmountsHeldFinerThanTheBoxesShowAreKeptUnlessTypedOver)
{
    db().command(u"UPDATE T_FOR SET JURFOR = 0.0333, MULFOR = 1.2345 WHERE CDFOR = 50"_s);
    const int k = aPagar("000557", "33.3333", QDate(2024, 4, 10), 50, "0.0125", "0.5");
    db().command(u"UPDATE T_PAG SET VLDESC = 0.0049 WHERE AUTOCOD = ?"_s, {k});
    {
        std::unique_ptr<QWidget> dono;
        finance::forms::Tf_IncPagar *f = nullptr;
        ASSERT_NO_FATAL_FAILURE(abrirEdicao(dono, f, k));
        ASSERT_EQ(f->DBEdit2->text(), u"000557"_s);
        EXPECT_EQ((QStringList{f->DBEdit6->text(), f->DBEdit8->text(), f->DBEdit9->text(), f->DBEdit17->text()}),
                  (QStringList{u"33,33"_s, u"0,03"_s, u"1,23"_s, u"0,00"_s}));
        digitar(f->DBEdit10, u"SO A OBSERVACAO"_s);
        caixas.clear();
        f->BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{});
        EXPECT_EQ(f->result(), int(QDialog::Accepted));
    }
    EXPECT_EQ(money(u"SELECT VALTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), reais("33.3333"));
    EXPECT_EQ(money(u"SELECT JURDIA FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), reais("0.0333"))
        << "the supplier's current interest, whole";
    EXPECT_EQ(money(u"SELECT MULVEN FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), reais("1.2345"));
    EXPECT_EQ(money(u"SELECT VLDESC FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), reais("0.0049"));
    EXPECT_EQ(rows(u"SELECT OBSTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"SO A OBSERVACAO"_s});

    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(entradaDoFornecedor(dono, f));
    EXPECT_EQ(f->DBEdit8->text(), u"0,03"_s);
    salvarNaEntrada(f, u"N1"_s, u"1/1"_s);
    ASSERT_EQ(caixas.texts(), QStringList{});
    digitar(f->DBEdit4, u"50"_s);
    sair(f->DBEdit4);
    digitar(f->DBEdit9, u"2,505"_s);
    salvarNaEntrada(f, u"N2"_s, u"1/1"_s);
    ASSERT_EQ(caixas.texts(), QStringList{});
    const auto doNumero = [&](const char *numero) {
        const int autocod =
            db().scalar(u"SELECT AUTOCOD FROM T_PAG WHERE CDTIT = ?"_s, {QString::fromLatin1(numero)}).toInt();
        return QList<Currency>{money(u"SELECT VALTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {autocod}),
                               money(u"SELECT JURDIA FROM T_PAG WHERE AUTOCOD = ?"_s, {autocod}),
                               money(u"SELECT MULVEN FROM T_PAG WHERE AUTOCOD = ?"_s, {autocod})};
    };
    EXPECT_EQ(doNumero("N1"), (QList<Currency>{reais("70"), reais("0.0333"), reais("1.2345")}));
    EXPECT_EQ(doNumero("N2"), (QList<Currency>{reais("70"), reais("0.0333"), reais("2.51")}))
        << "the fine typed over, at the cent";
}

// Instalments generated from a title being edited are new titles: their
// supplier's register row follows the rule of every new one (company 1 while
// the database is not replicated), not the edited title's; the edited title
// is left as it was.
TEST_P(PayablesScreensTest, InstalmentsRunFromAnEditedTitleTakeTheNewTitlesSupplierCompany)
{
    const int k = aPagar("000558", "40", QDate(2024, 4, 10), 50);
    db().command(u"UPDATE T_PAG SET EMPFOR = 2 WHERE AUTOCOD = ?"_s, {k});
    contexto.sessao.replicaSN = u"N"_s;
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEdicao(dono, f, k));
    ASSERT_EQ(f->DBEdit2->text(), u"000558"_s);
    f->pergunta = [](const QString &, const QString &rotulo, const QString &) -> std::optional<QString> {
        return rotulo == u"Quantidade de parcelas"_s ? u"2"_s : u"30"_s;
    };
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Títulos Gerados com Sucesso!"_s});
    EXPECT_EQ(rows(u"SELECT CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT FROM T_PAG ORDER BY AUTOCOD"_s),
              (QStringList{u"000558|1/1|50|2|40.00"_s, u"000558|1/2|50|1|40.00"_s, u"000558|2/2|50|1|40.00"_s}));
}

// A title another writer stored in small letters is the one typed in
// capitals: its number and instalment, and its bar code, are offered for
// editing all the same.
TEST_P(PayablesScreensTest, ATitleStoredInSmallLettersIsFoundByItsNumberAndItsBarCode)
{
    const int k = aPagar("nf7", "80", QDate(2024, 4, 10));
    db().command(u"UPDATE T_PAG SET SEQTIT = '1/a', BARCODE = 'abc123' WHERE AUTOCOD = ?"_s, {k});
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    // Typed in capitals and left, the box offers the stored title, which
    // "Sim" loads as it was spelt.
    const auto oferecido = [&](QLineEdit *caixa, const QString &digitado, const QString &pergunta) {
        digitar(caixa, digitado);
        ASSERT_EQ(caixa->text(), digitado.toUpper());
        caixas.clear();
        caixas.answer(u"Sim"_s);
        sair(caixa);
        EXPECT_EQ(caixas.texts(), QStringList{pergunta});
        EXPECT_TRUE(f->editando());
        EXPECT_EQ(f->DBEdit2->text(), u"nf7"_s);
        EXPECT_EQ(f->DBEdit6->text(), u"80,00"_s);
    };
    ASSERT_NO_FATAL_FAILURE(entradaDoFornecedor(dono, f));
    digitar(f->DBEdit2, u"nf7"_s);
    oferecido(f->DBEdit3, u"1/a"_s, u"Este Título já existe, deseja edita-lo?"_s);
    ASSERT_NO_FATAL_FAILURE(abrirEntrada(dono, f));
    oferecido(f->DBEdit14, u"abc123"_s, u"Já existe um título com este código de barras, gostaria de editá-lo?"_s);
}

// A run of instalments typed with amounts finer than a cent writes each
// instalment at the cent its boxes show, as "Salvar" writes a single title.
TEST_P(PayablesScreensTest, InstalmentsOfAmountsFinerThanACentAreWrittenAtTheCent)
{
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(entradaDeSetenta(dono, f, u"C3"_s));
    digitar(f->DBEdit7, u"10042024"_s);
    digitar(f->DBEdit6, u"70,005"_s);
    digitar(f->DBEdit8, u"1,2349"_s);
    digitar(f->DBEdit9, u"2,495"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Títulos Gerados com Sucesso!"_s});
    EXPECT_EQ(rows(u"SELECT SEQTIT, VENTIT FROM T_PAG WHERE TRIM(CDTIT) = 'C3' ORDER BY AUTOCOD"_s),
              (QStringList{u"1/2|2024-04-10 00:00:00"_s, u"2/2|2024-04-12 00:00:00"_s}));
    const QString soma = u"SELECT SUM(%1) FROM T_PAG WHERE TRIM(CDTIT) = 'C3'"_s;
    EXPECT_EQ(money(soma.arg(u"VALTIT"_s)), reais("140.02"));
    EXPECT_EQ(money(soma.arg(u"JURDIA"_s)), reais("2.46"));
    EXPECT_EQ(money(soma.arg(u"MULVEN"_s)), reais("5.00"));
}

// An account box left empty or 0 refuses "Salvar" with the focus on it:
// with no account 0 the message is said once and its OK opens the
// account lookup; with an account 0 its description shows and nothing
// is said. Nothing is written either way.
TEST_P(PayablesScreensTest, AnEmptyOrZeroAccountRefusesTheSaveWithTheMessageOnlyWhenNoAccountZeroExists)
{
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(entradaDeSetenta(dono, f, u"C4"_s));
    digitar(f->DBEdit7, u"10042024"_s);
    const struct
    {
        const char *conta;
        bool existeAZero;
    } casos[] = {{"", false}, {"0", false}, {"", true}, {"0", true}};
    for (const auto &c : casos) {
        SCOPED_TRACE(std::string("conta '") + c.conta + (c.existeAZero ? "' com a conta 0" : "' sem a conta 0"));
        if (c.existeAZero)
            db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) SELECT 0, 'SEM CLASSIFICACAO', 'D', 'A' "
                         "WHERE NOT EXISTS (SELECT 1 FROM T_PLACON WHERE CODRED = 0)"_s);
        f->DBEdit13->setText(QString::fromLatin1(c.conta));
        f->st_conta->setText(u"FORNECEDORES"_s);
        dialogos.consultas.clear();
        dialogos.resposta.clear();
        caixas.clear();
        caixas.answer(u"OK"_s);
        f->BitBtn1->click();
        if (c.existeAZero) {
            EXPECT_EQ(caixas.texts(), QStringList{});
            EXPECT_EQ(f->st_conta->text(), u"SEM CLASSIFICACAO"_s);
            EXPECT_EQ(dialogos.consultas, QStringList{});
        } else {
            EXPECT_EQ(caixas.texts(), QStringList{u"Código da Conta Despesa Inválido!!!"_s});
            EXPECT_EQ(f->st_conta->text(), QString());
            EXPECT_EQ(dialogos.consultas, QStringList{u"t_placon"_s});
        }
        EXPECT_EQ(f->focusWidget(), f->DBEdit13);
        EXPECT_TRUE(f->BitBtn1->isEnabled());
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG"_s), 0);
    }
}

// The entry's number, instalment, bank and bar code are typed in upper case;
// the remarks keep at most 150 characters.
TEST_P(PayablesScreensTest, TheEntryBoxesTakeUpperCaseAndTheRemarksTheirLength)
{
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEntrada(dono, f));
    for (QLineEdit *e : {f->DBEdit2, f->DBEdit3, f->DBEdit5, f->DBEdit14}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->clear();
        e->setFocus();
        QTest::keyClicks(e, u"nf-ab1"_s);
        EXPECT_EQ(e->text(), u"NF-AB1"_s);
    }
    f->DBEdit10->setFocus();
    QTest::keyClicks(f->DBEdit10, QString(160, u'x'));
    EXPECT_EQ(f->DBEdit10->text().size(), 150);
}

// The purchase order and the days before protest are whole numbers: only
// their digits are typed, and the title carries them.
TEST_P(PayablesScreensTest, ThePurchaseOrderAndProtestDaysTakeDigitsOnly)
{
    pedidoEProtesto(u"D1"_s, {u"12a7"_s, u"3x0"_s}, {u"127"_s, u"30"_s});
}

// A number longer than the column holds cannot be typed into the purchase
// order or protest days: the digits beyond the ninth are not taken, so what
// the box shows is what is written, never a 0 in its place.
TEST_P(PayablesScreensTest, ThePurchaseOrderAndProtestDaysTakeNoMoreDigitsThanTheColumnHolds)
{
    pedidoEProtesto(u"D2"_s, {u"1234567890123"_s, u"98765432109"_s}, {u"123456789"_s, u"987654321"_s});
}

// A title opened for editing looks its supplier up in the supplier's own
// register company: the title of a supplier registered under company 2
// shows that supplier and takes its current interest and fine, without a
// question; under the first company of "Empresa Cad:" the supplier is not
// found, and the interest and fine of the title would be saved as 0.
TEST_P(PayablesScreensTest, AnEditedTitleLooksItsSupplierUpInItsOwnRegisterCompany)
{
    contexto.sessao.replicaSN = u"S"_s;
    const int k = tituloDoFornecedorDaEmpresa2("000561", 2);
    caixas.clear();
    caixas.answer(u"Não"_s);
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEdicao(dono, f, k));
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(f->cbempcad->currentText(), u"2"_s);
    EXPECT_EQ(f->st_for->text(), u"ACME NORTE"_s);
    EXPECT_EQ((QStringList{f->DBEdit8->text(), f->DBEdit9->text(), f->DBEdit13->text()}),
              (QStringList{u"0,80"_s, u"3,00"_s, u"300"_s}));
    digitar(f->DBEdit10, u"CONFERIDO"_s);
    salvarEdicao(f);
    EXPECT_EQ(rows(u"SELECT CDFOR, EMPFOR, JURDIA, MULVEN, CODRED, OBSTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}),
              QStringList{u"52|2|0.80|3.00|300|CONFERIDO"_s});
}

// A title opened for editing whose supplier is found in no register company
// chosen (a title stored without its supplier's company, the supplier kept
// under company 2) asks for the supplier and keeps its own interest and
// fine, so that saving another box does not write them as 0; a supplier
// code typed that does not exist has no interest nor fine.
TEST_P(PayablesScreensTest, AnEditedTitleWhoseSupplierIsNotFoundKeepsItsInterestAndFine)
{
    const int k = tituloDoFornecedorDaEmpresa2("000564", QVariant(), "0.45", "2.5");
    caixas.clear();
    caixas.answer(u"Não"_s);
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEdicao(dono, f, k));
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, pesquisar o correto?"_s});
    EXPECT_EQ((QStringList{f->st_for->text(), f->DBEdit8->text(), f->DBEdit9->text()}),
              (QStringList{QString(), u"0,45"_s, u"2,50"_s}));
    digitar(f->DBEdit10, u"SO A NOTA"_s);
    salvarEdicao(f);
    EXPECT_EQ(rows(u"SELECT CDFOR, JURDIA, MULVEN, OBSTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}),
              QStringList{u"52|0.45|2.50|SO A NOTA"_s});

    caixas.clear();
    caixas.answer(u"Não"_s);
    ASSERT_NO_FATAL_FAILURE(abrirEdicao(dono, f, k));
    caixas.clear();
    caixas.answer(u"Não"_s);
    digitar(f->DBEdit4, u"99"_s);
    sair(f->DBEdit4);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, pesquisar o correto?"_s});
    EXPECT_EQ((QStringList{f->DBEdit8->text(), f->DBEdit9->text()}), (QStringList{u"0,00"_s, u"0,00"_s}));
}

// A new title takes the account of the supplier typed: a supplier without
// a default account, typed after one with it, leaves the account box empty
// rather than the other supplier's account, and the save asks for one.
TEST_P(PayablesScreensTest, ASupplierWithoutAnAccountTypedAfterAnotherLeavesTheAccountEmpty)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CODRED, JURFOR, MULFOR) VALUES "
                 "(53, 1, 'GAMA SEM CONTA', NULL, 0.25, 1)"_s);
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(entradaDoFornecedor(dono, f));
    ASSERT_EQ(f->DBEdit13->text(), u"300"_s);
    ASSERT_EQ(f->st_conta->text(), u"FORNECEDORES"_s);
    digitar(f->DBEdit4, u"53"_s);
    sair(f->DBEdit4);
    EXPECT_EQ(f->st_for->text(), u"GAMA SEM CONTA"_s);
    EXPECT_EQ((QStringList{f->DBEdit13->text(), f->st_conta->text(), f->DBEdit8->text(), f->DBEdit9->text()}),
              (QStringList{QString(), QString(), u"0,25"_s, u"1,00"_s}));
    dialogos.consultas.clear();
    dialogos.resposta.clear();
    salvarNaEntrada(f, u"G1"_s, u"1/1"_s, u"OK"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código da Conta Despesa Inválido!!!"_s});
    EXPECT_EQ(dialogos.consultas, QStringList{u"t_placon"_s});
    EXPECT_EQ(f->focusWidget(), f->DBEdit13);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG"_s), 0);
}

// The buttons beside the supplier and the account open the supplier
// register and the chart of accounts over the entry, each modally, and the
// entry is ready again once they close.
TEST_P(PayablesScreensTest, TheEntryOpensTheSupplierRegisterAndTheChartOfAccountsModally)
{
    QStringList abertos;
    for (const QString &classe : {u"TF_CadFor"_s, u"TF_CadContas"_s})
        contexto.telas.registrar(classe, [&abertos, classe](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
            abertos << classe;
            auto *d = new QDialog(dono);
            d->setObjectName(classe);
            return d;
        });
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEntrada(dono, f));
    QStringList vistos;
    for (QPushButton *botao : {f->forn, f->BitBtn4}) {
        SCOPED_TRACE(botao->objectName().toStdString());
        modais.expect([&vistos, f](QWidget *w) {
            vistos << w->objectName();
            EXPECT_TRUE(w->isModal());
            EXPECT_EQ(w->parentWidget(), f);
            static_cast<QDialog *>(w)->reject();
        });
        botao->click();
        EXPECT_TRUE(f->isVisible());
    }
    EXPECT_EQ(abertos, (QStringList{u"TF_CadFor"_s, u"TF_CadContas"_s}));
    EXPECT_EQ(vistos, abertos);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(caixas.texts(), QStringList{});
}

// Every box of the entry is written to its own column, each typed with a
// value of its own: a new title as typed, and the same title edited with
// every box typed over but the number and instalment, its emptied arrival
// date keeping the stored one.
TEST_P(PayablesScreensTest, EveryBoxOfTheEntryIsWrittenToItsColumnOnInsertAndOnEdit)
{
    const QString colunas =
        u"SELECT CDEMP, CDTIT, SEQTIT, CDFOR, CDPOR, VALTIT, VENTIT, JURDIA, MULVEN, OBSTIT, PEDCOM, CODRED, "
        "BARCODE, NUMNF, DTCHE, VLDESC, DIASPROST, DTREG, STATIT, USUSTA, EMPFOR FROM T_PAG"_s;
    struct Caixa
    {
        QLineEdit *caixa;
        QString texto;
    };
    const auto preencher = [this](const QList<Caixa> &caixasDigitadas) {
        for (const Caixa &c : caixasDigitadas) {
            if (c.texto.isEmpty())
                c.caixa->clear();
            else
                digitar(c.caixa, c.texto);
            sair(c.caixa);
        }
    };
    int k = 0;
    {
        std::unique_ptr<QWidget> dono;
        finance::forms::Tf_IncPagar *f = nullptr;
        ASSERT_NO_FATAL_FAILURE(entradaDoFornecedor(dono, f));
        preencher({{f->DBEdit2, u"NF900"_s}, {f->DBEdit3, u"1/2"_s}, {f->DBEdit5, u"itau"_s},
                   {f->DBEdit6, u"150,25"_s}, {f->DBEdit7, u"20042024"_s}, {f->DBEdit8, u"0,75"_s},
                   {f->DBEdit9, u"4,5"_s}, {f->DBEdit10, u"Obs um"_s}, {f->DBEdit12, u"4411"_s},
                   {f->DBEdit13, u"310"_s}, {f->DBEdit14, u"23790000123"_s}, {f->DBEdit15, u"NF-1"_s},
                   {f->DBEdit16, u"18042024"_s}, {f->DBEdit17, u"5,10"_s}, {f->DBEdit18, u"12"_s},
                   {f->EdtDtReg, u"05042024"_s}});
        caixas.clear();
        f->BitBtn1->click();
        ASSERT_EQ(caixas.texts(), QStringList{});
        EXPECT_EQ(rows(colunas),
                  QStringList{u"1|NF900|1/2|50|ITAU|150.25|2024-04-20 00:00:00|0.75|4.50|Obs um|4411|310|"
                              "23790000123|NF-1|2024-04-18 00:00:00|5.10|12|2024-04-05 00:00:00|A|ANA|1"_s});
        k = db().scalar(u"SELECT AUTOCOD FROM T_PAG"_s).toInt();
    }
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEdicao(dono, f, k));
    EXPECT_EQ((QStringList{f->DBEdit2->text(), f->DBEdit3->text(), f->DBEdit5->text(), f->DBEdit6->text(),
                           f->DBEdit7->text(), f->DBEdit10->text(), f->DBEdit12->text(), f->DBEdit13->text(),
                           f->DBEdit14->text(), f->DBEdit15->text(), f->DBEdit16->text(), f->DBEdit17->text(),
                           f->DBEdit18->text(), f->EdtDtReg->text()}),
              (QStringList{u"NF900"_s, u"1/2"_s, u"ITAU"_s, u"150,25"_s, u"20/04/2024"_s, u"Obs um"_s, u"4411"_s,
                           u"310"_s, u"23790000123"_s, u"NF-1"_s, u"18/04/2024"_s, u"5,10"_s, u"12"_s,
                           u"05/04/2024"_s}));
    EXPECT_EQ((QStringList{f->DBEdit8->text(), f->DBEdit9->text()}), (QStringList{u"1,50"_s, u"10,00"_s}))
        << "the supplier's current interest and fine";
    preencher({{f->DBEdit5, u"bb"_s}, {f->DBEdit6, u"99"_s}, {f->DBEdit7, u"21052024"_s}, {f->DBEdit8, u"0,9"_s},
               {f->DBEdit9, u"1"_s}, {f->DBEdit10, u"Obs dois"_s}, {f->DBEdit12, u"55"_s}, {f->DBEdit13, u"311"_s},
               {f->DBEdit14, u"999"_s}, {f->DBEdit15, u"NF-2"_s}, {f->DBEdit16, QString()},
               {f->DBEdit17, u"0"_s}, {f->DBEdit18, u"3"_s}, {f->EdtDtReg, u"06042024"_s}});
    salvarEdicao(f);
    EXPECT_EQ(rows(colunas),
              QStringList{u"1|NF900|1/2|50|BB|99.00|2024-05-21 00:00:00|0.90|1.00|Obs dois|55|311|999|NF-2|"
                          "2024-04-18 00:00:00|0.00|3|2024-04-06 00:00:00|A|ANA|1"_s});
}

// A title stored with more than its boxes take (written by the receiving
// of invoices or another terminal: a long number, instalment, carrier, bar
// code, invoice and remark, an order and protest days of ten digits) shows
// in each box what fits, and an edit that changes other boxes writes them
// back whole; a box typed over is written as typed.
TEST_P(PayablesScreensTest, AStoredTitleLongerThanItsBoxesIsWrittenBackWholeUnlessTypedOver)
{
    const int k = aPagar("000563", "80", QDate(2024, 4, 10));
    const QString codigoDeBarras = u"23790.00009 00000.000000 00000.000000 1 00000000008000"_s;
    const QString observacao = u"CONFERIR ENTREGA "_s.repeated(12).trimmed();
    db().command(u"UPDATE T_PAG SET CDTIT = ?, SEQTIT = ?, CDPOR = ?, BARCODE = ?, NUMNF = ?, OBSTIT = ?, "
                 "PEDCOM = ?, DIASPROST = ? WHERE AUTOCOD = ?"_s,
                 {u"DUPLICATA-00123456"_s, u"001/012-ANO"_s, u"BANCO DO BRASIL SA"_s, codigoDeBarras,
                  u"000123456-01"_s, observacao, 1234567890, 2000000001, k});
    const QString colunas = u"SELECT CDTIT, SEQTIT, CDPOR, BARCODE, NUMNF, OBSTIT, PEDCOM, DIASPROST, VENTIT "
                            "FROM T_PAG WHERE AUTOCOD = ?"_s;
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEdicao(dono, f, k));
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ((QStringList{f->DBEdit2->text(), f->DBEdit3->text(), f->DBEdit12->text(), f->DBEdit18->text()}),
              (QStringList{u"DUPLICATA-00123"_s, u"001/012-AN"_s, u"123456789"_s, u"200000000"_s}));
    digitar(f->DBEdit7, u"11042024"_s);
    salvarEdicao(f);
    EXPECT_EQ(rows(colunas, {k}),
              QStringList{(QStringList{u"DUPLICATA-00123456"_s, u"001/012-ANO"_s, u"BANCO DO BRASIL SA"_s,
                                       codigoDeBarras, u"000123456-01"_s, observacao, u"1234567890"_s,
                                       u"2000000001"_s, u"2024-04-11 00:00:00"_s})
                              .join(u'|')});

    ASSERT_NO_FATAL_FAILURE(abrirEdicao(dono, f, k));
    digitar(f->DBEdit5, u"ITAU"_s);
    digitar(f->DBEdit14, u"341"_s);
    digitar(f->DBEdit15, u"NF-9"_s);
    digitar(f->DBEdit10, u"REVISTO"_s);
    digitar(f->DBEdit12, u"77"_s);
    digitar(f->DBEdit18, u"5"_s);
    salvarEdicao(f);
    EXPECT_EQ(rows(colunas, {k}), QStringList{u"DUPLICATA-00123456|001/012-ANO|ITAU|341|NF-9|REVISTO|77|5|"
                                              "2024-04-11 00:00:00"_s});
}

// "Sim" to the offer of an open title with the number, instalment and
// supplier typed edits that title even when its supplier row is of another
// register company than the one chosen: the entry never stays a new title
// that would be saved beside it.
TEST_P(PayablesScreensTest, YesToTheOfferOfATitleOfAnotherRegisterCompanyEditsThatTitle)
{
    contexto.sessao.replicaSN = u"S"_s;
    const int k = aPagar("NF6", "45", QDate(2024, 4, 10));
    db().command(u"UPDATE T_PAG SET EMPFOR = 2 WHERE AUTOCOD = ?"_s, {k});
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(entradaDoFornecedor(dono, f));
    ASSERT_EQ(f->cbempcad->currentText(), u"1"_s);
    digitar(f->DBEdit2, u"NF6"_s);
    digitar(f->DBEdit3, u"1/1"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    sair(f->DBEdit3);
    EXPECT_EQ(caixas.texts(), QStringList{u"Este Título já existe, deseja edita-lo?"_s});
    EXPECT_TRUE(f->editando());
    EXPECT_EQ(f->DBEdit6->text(), u"45,00"_s);
    digitar(f->DBEdit6, u"46"_s);
    caixas.clear();
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(rows(u"SELECT AUTOCOD, CDTIT, SEQTIT, EMPFOR, VALTIT FROM T_PAG"_s),
              QStringList{u"%1|NF6|1/1|2|46.00"_s.arg(k)});
}

// A title paid on another terminal while its edit form was open is not
// written over: the save says so whole, the form stays with "Salvar" ready,
// and the title keeps what the other terminal wrote.
TEST_P(PayablesScreensTest, AnEditedTitlePaidMeanwhileIsToldAndKeepsItsRow)
{
    const int k = aPagar("000562", "80", QDate(2024, 4, 10));
    std::unique_ptr<QWidget> dono;
    finance::forms::Tf_IncPagar *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirEdicao(dono, f, k));
    ASSERT_EQ(f->DBEdit2->text(), u"000562"_s);
    db().command(u"UPDATE T_PAG SET STATIT = 'Q', PCTIT = 80 WHERE AUTOCOD = ?"_s, {k});
    const QString coluna = u"SELECT STATIT, VALTIT, OBSTIT FROM T_PAG WHERE AUTOCOD = ?"_s;
    const QStringList antes = rows(coluna, {k});
    digitar(f->DBEdit6, u"90"_s);
    digitar(f->DBEdit10, u"DEPOIS"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"O título 000562 parcela 1/1 não está mais em aberto (foi pago ou cancelado "
                                          "em outro terminal); nada foi gravado."_s});
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->result(), 0);
    EXPECT_TRUE(f->BitBtn1->isEnabled());
    EXPECT_EQ(rows(coluna, {k}), antes);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG"_s), 1);
}

// The company box left with a company that does not exist takes the logged
// company, or the head office kept from the login when that does not exist
// either; an existing company, or an empty box, is left as typed.
TEST_P(PayablesScreensTest, AnUnknownCompanyLeftInTheEntryBecomesTheLoggedOneOrTheHeadOffice)
{
    struct Caso
    {
        int logada;
        QString digitado, mostrado;
    };
    contexto.sessao.matriz = 2;
    for (const Caso &c : {Caso{1, u"9"_s, u"1"_s}, Caso{9, u"8"_s, u"2"_s}, Caso{9, u"1"_s, u"1"_s},
                          Caso{1, u"2"_s, u"2"_s}, Caso{1, QString(), QString()}}) {
        SCOPED_TRACE(u"%1 typed, %2 logged"_s.arg(c.digitado).arg(c.logada).toStdString());
        contexto.empresa.SetCDEMP(c.logada);
        std::unique_ptr<QWidget> dono;
        finance::forms::Tf_IncPagar *f = nullptr;
        ASSERT_NO_FATAL_FAILURE(abrirEntrada(dono, f));
        EXPECT_EQ(f->DBEdit1->text(), QString::number(c.logada));
        caixas.clear();
        if (c.digitado.isEmpty())
            f->DBEdit1->clear();
        else
            digitar(f->DBEdit1, c.digitado);
        sair(f->DBEdit1);
        EXPECT_EQ(f->DBEdit1->text(), c.mostrado);
        EXPECT_EQ(caixas.texts(), QStringList{});
    }
    contexto.empresa.SetCDEMP(1);
}

// The two names open one entry screen, each side with its own caption,
// buttons and boxes, the payable one above the other windows.
TEST_P(PayablesScreensTest, EachNameOpensItsOwnSideOfTheEntry)
{
    struct Caso
    {
        QString classe, titulo, contas, rotuloDoBotaoDoLote;
        bool noTopo;
        QStringList tem, naoTem;
    };
    const Caso casos[] = {
        {u"Tf_IncPagar"_s, u"Lançamentos de Contas a Pagar"_s, u"Plano de Contas"_s, u"Inclusão em Lote"_s, true,
         {u"EdtDtReg"_s, u"st_for"_s, u"forn"_s, u"SpeedButton4"_s}, {u"st_cli"_s, u"DBEdit19"_s, u"RadioButton1"_s}},
        {u"TF_IncReceber"_s, u"Lançamento de Contas a Receber"_s, u"Contas"_s, u"Inclusão em Lote"_s, false,
         {u"st_cli"_s, u"DBEdit19"_s, u"edtDescNoBoleto"_s, u"RadioButton1"_s}, {u"EdtDtReg"_s, u"st_for"_s, u"forn"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe.toStdString());
        std::unique_ptr<QWidget> tela(contexto.telas.criar(c.classe, contexto, nullptr));
        auto *f = qobject_cast<finance::forms::LancamentoDeTitulo *>(tela.get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), c.classe);
        EXPECT_TRUE(f->inherits(("vx::finance::forms::" + c.classe.toStdString()).c_str()))
            << "its class goes by the name it opens by";
        EXPECT_EQ(f->windowTitle(), c.titulo);
        EXPECT_EQ(f->BitBtn4->text(), c.contas);
        EXPECT_EQ(f->BitBtn3->toolTip(), c.rotuloDoBotaoDoLote);
        EXPECT_EQ(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.noTopo);
        for (const QString &nome : c.tem)
            EXPECT_NE(f->findChild<QWidget *>(nome), nullptr) << nome.toStdString();
        for (const QString &nome : c.naoTem)
            EXPECT_EQ(f->findChild<QWidget *>(nome), nullptr) << nome.toStdString();
        EXPECT_TRUE(f->setProperty("Tag", 1)) << "the edit mode is a declared property";
        EXPECT_EQ(f->Tag, 1);
    }
}

TEST_P(PayablesScreensTest, ABatchOnAFixedDayAsksOnlyTheCountAndACancelledQuestionWritesNothing)
{
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"Tf_IncPagar"_s, contexto, nullptr));
    auto *f = qobject_cast<finance::forms::Tf_IncPagar *>(tela.get());
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    digitar(f->DBEdit2, u"BOL7"_s);
    digitar(f->DBEdit4, u"51"_s);
    sair(f->DBEdit4);
    digitar(f->DBEdit6, u"80"_s);
    digitar(f->DBEdit7, u"10042024"_s);
    QStringList perguntas, respostas;
    f->pergunta = [&](const QString &, const QString &rotulo, const QString &) -> std::optional<QString> {
        perguntas << rotulo;
        return respostas.isEmpty() ? std::nullopt : std::optional<QString>(respostas.takeFirst());
    };
    struct Caso
    {
        const char *regra;
        bool diaFixo;
        QStringList respostas, perguntas;
    };
    for (const Caso &c : {Caso{"the count cancelled", false, {}, {u"Quantidade de parcelas"_s}},
                          Caso{"the interval cancelled", false, {u"3"_s},
                               {u"Quantidade de parcelas"_s, u"Quantidade de dias"_s}},
                          Caso{"on a fixed day the interval is not asked", true, {}, {u"Quantidade de parcelas"_s}}}) {
        f->CheckBox1->setChecked(c.diaFixo);
        perguntas.clear();
        respostas = c.respostas;
        caixas.clear();
        f->BitBtn3->click();
        EXPECT_EQ(perguntas, c.perguntas) << c.regra;
        EXPECT_TRUE(caixas.texts().isEmpty()) << c.regra;
        EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_PAG WHERE CDTIT = 'BOL7'"_s), QStringList{u"0"_s}) << c.regra;
    }
    respostas = {u"3"_s};
    perguntas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn3->click();
    EXPECT_EQ(perguntas, QStringList{u"Quantidade de parcelas"_s});
    EXPECT_EQ(caixas.texts().last(), u"Títulos Gerados com Sucesso!"_s);
    EXPECT_EQ(rows(u"SELECT SEQTIT, VENTIT FROM T_PAG WHERE CDTIT = 'BOL7' ORDER BY AUTOCOD"_s),
              (QStringList{u"1/3|2024-04-10 00:00:00"_s, u"2/3|2024-05-10 00:00:00"_s, u"3/3|2024-06-10 00:00:00"_s}));
}

TEST_P(PayablesScreensTest, TheSettlementDayIsTodayAndTypedOverOnlyWithTheRightToSettleEarlierOnBothSides)
{
    const int titulo = aPagar("000300", "100", QDate(2024, 3, 25));
    const QString hoje = contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    struct Caso
    {
        QString tela;
        const char *caixa;
        bool direito;
    };
    for (const Caso &c : {Caso{u"TF_BaixaPagar"_s, "EdtDataCalc", false}, Caso{u"TF_BaixaPagar"_s, "EdtDataCalc", true},
                          Caso{u"TF_BaixaRec"_s, "baixa", false}, Caso{u"TF_BaixaRec"_s, "baixa", true}}) {
        const std::string nome = c.tela.toStdString() + (c.direito ? " with the right" : " without the right");
        if (c.direito)
            contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
        else
            contexto.habilitados.remove(u"FinanceiroBaixarcomdataretroativa1"_s);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(c.tela, contexto, nullptr));
        ASSERT_NE(tela, nullptr) << nome;
        tela->setProperty("cod", titulo);
        tela->setProperty("cdemp", 1);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get())) << nome;
        auto *dia = tela->findChild<QLineEdit *>(QString::fromLatin1(c.caixa));
        ASSERT_NE(dia, nullptr) << nome;
        EXPECT_EQ(dia->isReadOnly(), !c.direito) << nome;
        EXPECT_EQ(dia->text(), hoje) << nome;
    }
}

// The two names open one settlement screen, each side with its own caption,
// buttons, labels and boxes, the payable one above the other windows.
TEST_P(PayablesScreensTest, EachNameOpensItsOwnSideOfTheSettlement)
{
    struct Caso
    {
        QString classe, titulo, baixar, fechar, rotulos;
        bool noTopo;
        QStringList tem, naoTem;
    };
    const Caso casos[] = {
        {u"TF_BaixaPagar"_s, u"Baixa Contas a Pagar"_s, u"&Baixar"_s, u"BitBtn4=&Fechar"_s, u"Valor Total|Valor a Pagar"_s,
         true, {u"EdtDataCalc"_s, u"codconta"_s, u"cbst"_s, u"port"_s}, {u"baixa"_s, u"DBEdit14"_s, u"DBGrid1"_s}},
        {u"TF_BaixaRec"_s, u"Baixar Título - Receber"_s, u"Baixar"_s, u"BitBtn2=Cancela"_s, u"PAGO:|TOTAL:"_s, false,
         {u"baixa"_s, u"DBEdit14"_s, u"DBGrid1"_s, u"ImpRec"_s}, {u"EdtDataCalc"_s, u"codconta"_s, u"cbst"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe.toStdString());
        std::unique_ptr<QWidget> tela(contexto.telas.criar(c.classe, contexto, nullptr));
        auto *f = qobject_cast<finance::forms::BaixaDeTitulo *>(tela.get());
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), c.classe);
        EXPECT_TRUE(f->inherits(("vx::finance::forms::" + c.classe.toStdString()).c_str()))
            << "its class goes by the name it opens by";
        EXPECT_EQ(f->windowTitle(), c.titulo);
        EXPECT_EQ(f->btconf->text(), c.baixar);
        const auto *fechar = f->findChild<QPushButton *>(c.fechar.section(u'=', 0, 0));
        ASSERT_NE(fechar, nullptr);
        EXPECT_EQ(fechar->objectName() + u'=' + fechar->text(), c.fechar);
        QStringList rotulos;
        for (const QLabel *l : f->findChildren<QLabel *>())
            if (c.rotulos.split(u'|').contains(l->text()))
                rotulos << l->text();
        rotulos.sort();
        EXPECT_EQ(rotulos.join(u'|'), c.rotulos);
        EXPECT_EQ(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.noTopo);
        for (const QString &nome : c.tem)
            EXPECT_NE(f->findChild<QWidget *>(nome), nullptr) << nome.toStdString();
        for (const QString &nome : c.naoTem)
            EXPECT_EQ(f->findChild<QWidget *>(nome), nullptr) << nome.toStdString();
    }
}

// "Cancelar" of the payables query (with its right) refuses a title
// cancelled or paid before, each with its own message, and "Itens NFE" says
// when the title's invoice number names no entry invoice; the settled and cancelled titles are listed only
// with their boxes ticked.
TEST_P(PayablesScreensTest, TheQueryRefusesToCancelAPaidOrCancelledTitleAndTellsAMissingInvoice)
{
    const int pago = aPagar("000130", "100", QDate(2024, 3, 15));
    const int cancelado = aPagar("000131", "40", QDate(2024, 3, 16), 51);
    db().command(u"UPDATE T_PAG SET STATIT = 'Q', PCTIT = VALTIT WHERE AUTOCOD = ?"_s, {pago});
    db().command(u"UPDATE T_PAG SET STATIT = 'C' WHERE AUTOCOD = ?"_s, {cancelado});
    db().command(u"UPDATE T_PAG SET NUMNF = '4711'"_s);
    contexto.habilitados << u"ContasaPagarCancelarConta1"_s;
    QWidget *tela = contexto.telas.criar(u"TF_ConsRelPagar"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_ConsRelPagar *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->BitBtn1->click();
    EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "only open titles by default";
    f->CK_Quitados->setChecked(true);
    f->stCancel->setChecked(true);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    QStringList ditos;
    for (int r = 0; r < 2; ++r) {
        f->DBGrid1->setCurrentCell(r, 2);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f->BitBtn9->click();
        ditos << caixas.texts();
    }
    ditos.sort();
    EXPECT_EQ(ditos, (QStringList{u"Título já Cancelado!"_s, u"Título já Quitado não pode ser cancelado!"_s}))
        << "one message per row, no cancel dialog";
    EXPECT_EQ(rows(u"SELECT STATIT FROM T_PAG ORDER BY AUTOCOD"_s), (QStringList{u"Q"_s, u"C"_s}));
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->itnfe->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não encontrei os itens desta Nota!"_s});
}

// From a row of the list: "Itens &NFE" hands the entry invoice's request,
// company, number with the supplier and total to its items screen;
// "Excluir" answered "Não" changes nothing; "Cancelar" hands the title to
// the cancel dialog with its texts and kind "PAG" and lists again after
// it; "&Alterar" opens the entry in edit mode on the row's title and day,
// lists again and comes back to the edited title.
TEST_P(PayablesScreensTest, TheRowsButtonsHandTheirTitleOnAndListAgainAfter)
{
    const int primeiro = aPagar("000180", "100", QDate(2024, 3, 15));
    const int comNota = aPagar("000181", "40", QDate(2024, 3, 18), 51, "0", "0");
    const int terceiro = aPagar("000182", "25", QDate(2024, 3, 22), 51, "0", "0");
    db().command(u"UPDATE T_PAG SET NUMNF = '4711', DTREG = ? WHERE AUTOCOD = ?"_s,
                 {procedures::sql::bind(QVariant(QDate(2024, 2, 27).startOfDay())), comNota});
    const int pedido = procedures::sql::insert(db(), u"T_PDC"_s,
                                               {{u"CDEMP"_s, 2}, {u"NRNFC"_s, u"4711"_s}, {u"CODFOR"_s, 51},
                                                {u"EMPFOR"_s, 1}, {u"STAREQ"_s, u"E"_s},
                                                {u"TOTNF"_s, reais("1234.56").toVariant()}},
                                               u"NRREQ"_s)
                           .toInt();
    contexto.habilitados << u"ContasaPagarCancelarConta1"_s << u"InclusodeContasaPagar1"_s
                         << u"BaixadeContasPagar1"_s;
    QVariantMap itens;
    contexto.telas.registrar(u"Tf_ItensNFC"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        d->setProperty("cod", 0);
        return d;
    });
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    const auto linhaDe = [&](const QString &titulo) {
        const QList<QTableWidgetItem *> achados = f->DBGrid1->findItems(titulo, Qt::MatchExactly);
        return achados.isEmpty() ? -1 : achados.first()->row();
    };
    const auto tituloAtual = [&] {
        return f->DBGrid1->currentRow() < 0 ? QString() : f->DBGrid1->item(f->DBGrid1->currentRow(), 2)->text();
    };

    QStringList mostradas;
    f->mostrarTela = [&](QDialog &d) {
        mostradas << d.metaObject()->className();
        if (d.property("lbtotal").isValid())
            for (const char *nome : {"cod", "emprec", "nota", "lbtotal"})
                itens[QString::fromLatin1(nome)] = d.property(nome);
        if (auto *c = qobject_cast<finance::forms::Tf_CancelCtRec *>(&d)) {
            EXPECT_EQ(c->autocod, comNota);
            EXPECT_EQ(c->cdemp, 1);
            EXPECT_EQ(c->tipo, u"PAG"_s);
            EXPECT_EQ((QStringList{c->edttit->text(), c->edtemissao->text(), c->edtseq->text(), c->edtven->text(),
                                   c->edtvalor->text(), c->edtcliente->text()}),
                      (QStringList{u"000181"_s, u"27/02/2024"_s, u"1/1"_s, u"18/03/2024"_s, u"40,00"_s,
                                   u"BETA PAPEIS"_s}));
            // What the dialog writes when it confirms.
            db().command(u"UPDATE T_PAG SET STATIT = 'C' WHERE AUTOCOD = ?"_s, {comNota});
        }
        if (auto *e = qobject_cast<finance::forms::Tf_IncPagar *>(&d)) {
            EXPECT_EQ(e->Tag, 1);
            EXPECT_EQ(e->cod, terceiro);
            EXPECT_EQ(e->emp, 1);
            e->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(e));
            EXPECT_EQ(e->EdtDtReg->text().left(10), u"01/03/2024"_s);
            db().command(u"UPDATE T_PAG SET VALTIT = 26.50 WHERE AUTOCOD = ?"_s, {terceiro});
            e->reject();
        }
    };

    f->DBGrid1->setCurrentCell(linhaDe(u"000181"_s), 2);
    ASSERT_TRUE(f->itnfe->isEnabled()) << "the row has an invoice number";
    caixas.clear();
    f->itnfe->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(itens.value(u"cod"_s).toInt(), pedido);
    EXPECT_EQ(itens.value(u"emprec"_s).toInt(), 2);
    EXPECT_EQ(itens.value(u"nota"_s).toString(), u"4711 - BETA PAPEIS"_s);
    EXPECT_EQ(itens.value(u"lbtotal"_s).toString(), u"R$: 1.234,56"_s);
    f->DBGrid1->setCurrentCell(linhaDe(u"000180"_s), 2);
    EXPECT_FALSE(f->itnfe->isEnabled()) << "no invoice number on the row";

    const QString principal = f->princ->text();
    caixas.clear();
    caixas.answer(u"Não"_s);
    f->BitBtn4->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este documento?"_s});
    EXPECT_EQ(f->DBGrid1->rowCount(), 3);
    EXPECT_EQ(f->princ->text(), principal);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG WHERE AUTOCOD = ?"_s, {primeiro}), 1);

    mostradas.clear();
    f->DBGrid1->setCurrentCell(linhaDe(u"000181"_s), 2);
    caixas.clear();
    f->BitBtn9->click();
    EXPECT_EQ(mostradas, QStringList{u"vx::finance::forms::Tf_CancelCtRec"_s});
    EXPECT_EQ(linhaDe(u"000181"_s), -1) << "listed again: the cancelled title left the open ones";
    EXPECT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->princ->text(), u"125,00"_s);

    mostradas.clear();
    f->DBGrid1->setCurrentCell(linhaDe(u"000182"_s), 2);
    f->BitBtn5->click();
    EXPECT_EQ(mostradas, QStringList{u"vx::finance::forms::Tf_IncPagar"_s});
    EXPECT_EQ(tituloAtual(), u"000182"_s) << "the edited title is current again";
    EXPECT_EQ(f->princ->text(), u"126,50"_s) << "listed again";
}

// A period field holding an impossible day stops the query of any page
// with the conversion's message, and the page's list is left empty rather
// than showing what the last good period found.
TEST_P(PayablesScreensTest, AnImpossibleDayInThePeriodEmptiesThePageWithItsMessage)
{
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO, CODCTA) VALUES (340, 'DESPESAS', 'D', 'S', '2')"_s);
    db().command(u"UPDATE T_PLACON SET CODCTA = '2.01' WHERE CODRED = 300"_s);
    aPagar("000190", "100", QDate(2024, 3, 15));
    aPagar("000191", "40", QDate(2024, 3, 18), 51, "0", "0");
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    const struct
    {
        const char *regra;
        int pagina;
        QTableWidget *finance::forms::TF_ConsRelPagar::*grade;
        int linhas;
    } casos[] = {{"Geral", 0, &finance::forms::TF_ConsRelPagar::DBGrid1, 2},
                 {"Fornecedor", 1, &finance::forms::TF_ConsRelPagar::DBGrid2, 2},
                 {"Diário", 2, &finance::forms::TF_ConsRelPagar::DBGrid3, 2},
                 {"Classificação Contábil", 3, &finance::forms::TF_ConsRelPagar::DBGrid4, 2}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"31032024"_s);
        f->PageControl1->setCurrentIndex(c.pagina);
        f->BitBtn1->click();
        QTableWidget *grade = f->*c.grade;
        ASSERT_EQ(grade->rowCount(), c.linhas);
        EXPECT_TRUE(f->BitBtn6->isEnabled());
        digitar(f->fin, u"31022024"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f->BitBtn1->click();
        EXPECT_EQ(caixas.texts(),
                  QStringList{u"'31/02/2024' não é uma data válida (até)."_s});
        EXPECT_EQ(grade->rowCount(), 0) << "the list stays closed";
        EXPECT_FALSE(f->BitBtn6->isEnabled()) << "nothing to print";
        EXPECT_EQ(f->PageControl1->currentIndex(), c.pagina);
    }
}

// "Empresa" and "Despesa" are read again each time they drop down: a
// company or an account registered after the screen opened is offered;
// "Empresa" keeps its choice, "Despesa" comes back to its blank entry; an
// account without a description is not offered.
TEST_P(PayablesScreensTest, TheCompanyAndAccountListsAreReadAgainAsTheyDropDown)
{
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cbemp->currentText(), u"1"_s);
    ASSERT_EQ(f->cbcta->currentIndex(), 0);
    ASSERT_TRUE(f->cbcta->currentText().isEmpty());
    f->cbcta->setCurrentIndex(f->cbcta->findData(300));
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (7, 'LOJA NOVA', 'NOVA')"_s);
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (345, 'ALUGUEL NOVO', 'D', 'A'), "
                 "(346, '   ', 'D', 'A')"_s);
    ASSERT_EQ(f->cbemp->findText(u"7"_s), -1);
    ASSERT_EQ(f->cbcta->findData(345), -1);

    f->cbemp->showPopup();
    f->cbemp->hidePopup();
    EXPECT_NE(f->cbemp->findText(u"7"_s), -1);
    EXPECT_TRUE(f->cbemp->itemText(0).isEmpty()) << "the blank entry first";
    EXPECT_EQ(f->cbemp->currentText(), u"1"_s) << "the choice kept";

    f->cbcta->showPopup();
    f->cbcta->hidePopup();
    EXPECT_EQ(f->cbcta->itemText(f->cbcta->findData(345)), u"345 - ALUGUEL NOVO"_s);
    EXPECT_EQ(f->cbcta->findData(346), -1) << "no description, no entry";
    EXPECT_EQ(f->cbcta->currentIndex(), 0);
    EXPECT_TRUE(f->cbcta->currentText().isEmpty()) << "the blank entry selected";
    QStringList descricoes;
    for (int i = 1; i < f->cbcta->count(); ++i)
        descricoes << f->cbcta->itemText(i).mid(6);
    QStringList ordenadas = descricoes;
    std::sort(ordenadas.begin(), ordenadas.end());
    EXPECT_EQ(descricoes, ordenadas) << "by description";
}

// The query wears the theme (its background, the title style on all four
// grids); and what the boxes upper-case finds the remark, title and invoice
// a title keeps in small letters.
TEST_P(PayablesScreensTest, TheQueryWearsTheThemeAndFindsTextsKeptInSmallLetters)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    const int k = aPagar("000321", "250", QDate(2024, 3, 18));
    aPagar("000322", "75", QDate(2024, 3, 19));
    db().command(u"UPDATE T_PAG SET OBSTIT = ?, CDTIT = 'ab321', NUMNF = 'nf7' WHERE AUTOCOD = ?"_s,
                 {u"conserto da câmara fria"_s, k});
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(12, 34, 56));
    EXPECT_TRUE(f->autoFillBackground());
    for (const QTableWidget *g : {f->DBGrid1, f->DBGrid2, f->DBGrid3, f->DBGrid4})
        EXPECT_EQ(g->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor)
            << g->objectName().toStdString();

    struct Caso
    {
        QLineEdit *finance::forms::TF_ConsRelPagar::*caixa;
        QString digitado, mostrado;
    };
    for (const Caso &c : {Caso{&finance::forms::TF_ConsRelPagar::obs, u"fria"_s, u"FRIA"_s},
                          Caso{&finance::forms::TF_ConsRelPagar::tit, u"b32"_s, u"B32"_s},
                          Caso{&finance::forms::TF_ConsRelPagar::nota, u"f7"_s, u"F7"_s}}) {
        QLineEdit *caixa = f->*c.caixa;
        SCOPED_TRACE(caixa->objectName().toStdString());
        for (QLineEdit *e : {f->obs, f->tit, f->nota})
            e->clear();
        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"31032024"_s);
        digitar(caixa, c.digitado);
        EXPECT_EQ(caixa->text(), c.mostrado);
        f->BitBtn1->click();
        ASSERT_EQ(f->DBGrid1->rowCount(), 1);
        EXPECT_EQ(f->DBGrid1->item(0, 2)->text(), u"ab321"_s);
        EXPECT_EQ(f->princ->text(), u"250,00"_s);
    }
}

// F2 on each filter control opens the supplier lookup over t_for with its
// four columns and puts the code chosen into "Fornecedor" with its name;
// leaving "Título" or "Nota Fiscal" with text clears the other filters it
// names and goes on to "OK".
TEST_P(PayablesScreensTest, TheQueryFiltersLookUpTheSupplierAndTheTitleOrInvoiceGoOnToOk)
{
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    for (const char *nome : {"cbemp", "ini", "fin", "cbfor", "nota", "tit", "cbcta", "obs", "CheckBox1"}) {
        SCOPED_TRACE(nome);
        auto *w = f->findChild<QWidget *>(QString::fromLatin1(nome));
        ASSERT_NE(w, nullptr);
        f->cbfor->clear();
        f->lbfor->clear();
        dialogos.pedidos.clear();
        dialogos.resposta = u"51"_s;
        w->setFocus();
        QTest::keyClick(w, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_for"_s);
        EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdfor"_s);
        EXPECT_EQ(dialogos.pedidos[0].campos,
                  (QStringList{u"defor"_s, u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"cdfor"_s}));
        EXPECT_EQ(dialogos.pedidos[0].titulos, (QStringList{u"Nome"_s, u"CNPJ/CPF"_s, u"RG/I.E"_s, u"Código"_s}));
        EXPECT_TRUE(dialogos.pedidos[0].filtros.isEmpty());
        EXPECT_EQ(f->cbfor->text(), u"51"_s);
        EXPECT_EQ(f->lbfor->text(), u"BETA PAPEIS"_s);
    }

    const auto preencher = [&] {
        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"31032024"_s);
        f->cbfor->setText(u"50"_s);
        f->nota->setText(u"4711"_s);
        f->tit->setText(u"000170"_s);
        f->obs->setText(u"CONF"_s);
    };
    const auto filtros = [&] {
        return QStringList{f->ini->text(), f->fin->text(), f->cbfor->text(), f->nota->text(), f->tit->text(),
                           f->obs->text()};
    };
    preencher();
    f->tit->setFocus();
    QTest::keyClick(f->tit, Qt::Key_Return);
    EXPECT_EQ(filtros(), (QStringList{u"//"_s, u"//"_s, u""_s, u""_s, u"000170"_s, u"CONF"_s}));
    EXPECT_EQ(QApplication::focusWidget(), f->BitBtn1);
    preencher();
    f->nota->setFocus();
    QTest::keyClick(f->nota, Qt::Key_Tab);
    EXPECT_EQ(filtros(), (QStringList{u"//"_s, u"//"_s, u""_s, u"4711"_s, u""_s, u""_s}));
    EXPECT_EQ(QApplication::focusWidget(), f->BitBtn1);
    EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "no query until one is asked for";
}

// "Título" and "Nota Fiscal" clear the other filters every time they are
// left holding text: left again unchanged after the period was typed back,
// and left for a page tab clicked, whose query then runs without the
// period (the title of April is summarised, the March one is not).
TEST_P(PayablesScreensTest, TheTitleOrInvoiceBoxLeftAgainOrForAPageTabClearsThePeriodFirst)
{
    aPagar("000170", "100", QDate(2024, 4, 10));
    aPagar("000171", "60", QDate(2024, 3, 12));
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    const auto periodo = [&] { return QStringList{f->ini->text(), f->fin->text()}; };
    const QStringList vazio{u"//"_s, u"//"_s};
    const QStringList marco{u"01/03/2024"_s, u"31/03/2024"_s};
    for (QLineEdit *caixa : {f->tit, f->nota}) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"31032024"_s);
        digitar(caixa, u"000170"_s);
        QTest::keyClick(caixa, Qt::Key_Tab);
        EXPECT_EQ(periodo(), vazio);
        EXPECT_EQ(QApplication::focusWidget(), f->BitBtn1);
        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"31032024"_s);
        ASSERT_EQ(periodo(), marco);
        caixa->setFocus();
        QTest::keyClick(caixa, Qt::Key_Tab);
        EXPECT_EQ(periodo(), vazio) << "left again, unchanged";
        EXPECT_EQ(QApplication::focusWidget(), f->BitBtn1);
        caixa->clear();
    }

    digitar(f->tit, u"000170"_s);
    QTest::keyClick(f->tit, Qt::Key_Tab);
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->tit->setFocus();
    QTabBar *abas = f->PageControl1->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    ASSERT_EQ(f->PageControl1->currentIndex(), 1);
    EXPECT_EQ(periodo(), vazio);
    EXPECT_EQ(textosDaGrade(f->DBGrid2), (QStringList{u"50|ACME DISTRIBUIDORA|||100,00|1"_s}));
    EXPECT_EQ(f->StaticText3->text(), u"100,00"_s);
}

// "Fornecedor" looks the supplier up each time it is left, under the
// register company chosen then: left again unchanged after "Empresa Cad:"
// changed to a company without that supplier, the name is blanked and the
// lookup offered. Its "F2" clicked opens the lookup alone, without the
// question about the code still typed.
TEST_P(PayablesScreensTest, TheSupplierBoxIsLookedUpEachTimeItIsLeftAndItsF2OpensOnlyTheLookup)
{
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    ASSERT_EQ(f->cbempcad->itemText(1), u"2"_s);
    caixas.clear();
    digitar(f->cbfor, u"50"_s);
    QTest::keyClick(f->cbfor, Qt::Key_Tab);
    EXPECT_EQ(f->lbfor->text(), u"ACME DISTRIBUIDORA"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());

    f->cbempcad->setCurrentIndex(1);
    caixas.answer(u"Não"_s);
    f->cbfor->setFocus();
    QTest::keyClick(f->cbfor, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, pesquisar o correto?"_s}) << "not under company 2";
    EXPECT_TRUE(f->lbfor->text().isEmpty());

    f->cbempcad->setCurrentIndex(0);
    caixas.clear();
    dialogos.pedidos.clear();
    dialogos.resposta = u"51"_s;
    digitar(f->cbfor, u"77"_s);
    QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_for"_s);
    EXPECT_EQ(f->cbfor->text(), u"51"_s);
    EXPECT_EQ(f->lbfor->text(), u"BETA PAPEIS"_s);
}

// "E&xcel" hands the title grid to the spreadsheet export as the list
// holds it (a row taken out with Delete stays out), whichever page is
// active.
TEST_P(PayablesScreensTest, TheExcelButtonExportsTheTitleGridFromAnyPage)
{
    aPagar("000195", "100", QDate(2024, 3, 15));
    aPagar("000196", "40", QDate(2024, 3, 18), 51, "0", "0");
    aPagar("000197", "25", QDate(2024, 3, 20), 51, "0", "0");
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    f->DBGrid1->setCurrentCell(1, 2);
    QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    QStringList exportados;
    dialogos.aoExportar = [&](const QTableView &grade) {
        QStringList t{grade.objectName()};
        for (int r = 0; r < grade.model()->rowCount(); ++r)
            t << grade.model()->index(r, 2).data().toString();
        exportados << t.join(u'|');
    };
    for (const int pagina : {0, 1, 2}) {
        SCOPED_TRACE(pagina);
        f->PageControl1->setCurrentIndex(pagina);
        exportados.clear();
        f->BitBtn8->click();
        EXPECT_EQ(exportados, QStringList{u"DBGrid1|000195|000197"_s});
    }
    dialogos.aoExportar = nullptr;
}

// The list shows its rows a page at a time; the spreadsheet gets every
// title of the query still listed, not only those read so far.
TEST_P(PayablesScreensTest, TheExcelButtonExportsEveryTitleOfTheQueryBeyondTheRowsReadSoFar)
{
    const int quantos = finance::TamanhoDaPaginaDePagar + 2;
    muitosAPagar(quantos, 300000);
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_LT(f->DBGrid1->rowCount(), quantos) << "the list reads a page at a time";
    f->DBGrid1->setCurrentCell(0, 2);
    const QString tirado = f->DBGrid1->item(0, 2)->text();
    QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
    f->PageControl1->setCurrentIndex(2);
    const QStringList titulos = titulosExportados(f);
    EXPECT_EQ(titulos.size(), quantos - 1);
    EXPECT_FALSE(titulos.contains(tirado)) << "a row taken out of the list stays out";
    EXPECT_EQ(QSet<QString>(titulos.begin(), titulos.end()).size(), titulos.size()) << "no title twice";
    EXPECT_EQ(f->princ->text(), DinheiroExibido(reais("10") * (quantos - 1)));
}

// The rest of the title list is read under the filters it was listed
// with, not under those a summary page was queried with later.
TEST_P(PayablesScreensTest, TheTitleListReadsItsOtherRowsUnderItsOwnFiltersAfterASummaryPageQuery)
{
    const int quantos = finance::TamanhoDaPaginaDePagar + 3;
    muitosAPagar(quantos, 600000);
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_LT(f->DBGrid1->rowCount(), quantos);
    digitar(f->ini, u"01042024"_s);
    digitar(f->fin, u"30042024"_s);
    f->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(f->DBGrid2->rowCount(), 0) << "nothing due in April";
    const QStringList titulos = titulosExportados(f);
    EXPECT_EQ(titulos.size(), quantos);
    EXPECT_EQ(QSet<QString>(titulos.begin(), titulos.end()).size(), titulos.size()) << "no title twice";
}

// A title settled or edited from beyond the rows the list first reads is
// the current row again when the list comes back, not the first title.
TEST_P(PayablesScreensTest, TheTitleSettledOrEditedBeyondTheFirstRowsReadIsCurrentAgainAfter)
{
    const int quantos = finance::TamanhoDaPaginaDePagar + 3;
    muitosAPagar(quantos, 400000);
    contexto.habilitados << u"InclusodeContasaPagar1"_s << u"BaixadeContasPagar1"_s;
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_LT(f->DBGrid1->rowCount(), quantos);
    f->CarregarMaisLinhas();
    ASSERT_EQ(f->DBGrid1->rowCount(), quantos);
    QStringList abertas;
    f->mostrarTela = [&](QDialog &d) { abertas << d.metaObject()->className(); };
    for (QPushButton *botao : {f->BitBtn3, f->BitBtn5}) {
        SCOPED_TRACE(botao->objectName().toStdString());
        const int r = quantos - 2;
        f->DBGrid1->setCurrentCell(r, 2);
        const int autocod = f->linhas()[r].autocod;
        const QString titulo = f->DBGrid1->item(r, 2)->text();
        ASSERT_TRUE(botao->isEnabled());
        botao->click();
        const int atual = f->DBGrid1->currentRow();
        ASSERT_GE(atual, 0);
        ASSERT_LT(atual, f->linhas().size());
        EXPECT_EQ(f->linhas()[atual].autocod, autocod);
        EXPECT_EQ(f->DBGrid1->item(atual, 2)->text(), titulo);
        EXPECT_TRUE(f->DBGrid1->hasFocus());
    }
    EXPECT_EQ(abertas.size(), 2);
}

// A title deleted from the list is gone from the query too: the rows read
// after it are the next ones, none skipped, and the totals a later Delete
// key shows count it no more.
TEST_P(PayablesScreensTest, ATitleDeletedBeforeTheNextRowsAreReadSkipsNoneOfThem)
{
    const int quantos = finance::TamanhoDaPaginaDePagar + 3;
    muitosAPagar(quantos, 500000, 5);
    contexto.habilitados << u"ContasaPagarCancelarConta1"_s;
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_LT(f->DBGrid1->rowCount(), quantos);
    const QString principal = f->princ->text();
    f->DBGrid1->setCurrentCell(0, 2);
    const QString excluido = f->DBGrid1->item(0, 2)->text();
    const Currency valorExcluido = f->linhas()[0].valtit;
    caixas.answer(u"Sim"_s);
    f->BitBtn4->click();
    ASSERT_EQ(count(u"SELECT COUNT(*) FROM T_PAG"_s), quantos - 1);
    EXPECT_EQ(f->princ->text(), principal) << "the totals keep their values until the next query";

    f->DBGrid1->setCurrentCell(0, 2);
    const Currency valorTirado = f->linhas()[0].valtit;
    QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
    const Currency todos = procedures::sql::money(db().scalar(u"SELECT SUM(VALTIT) FROM T_PAG"_s));
    EXPECT_EQ(f->princ->text(), DinheiroExibido(todos - valorTirado));
    EXPECT_NE(valorExcluido + todos, todos);

    for (int paginas = 0; paginas < 5 && f->haMaisLinhas(); ++paginas)
        f->CarregarMaisLinhas();
    EXPECT_FALSE(f->haMaisLinhas()) << "the list holds the whole query";
    QStringList titulos;
    for (const finance::LinhaDePagar &l : f->linhas())
        titulos << l.cdtit;
    EXPECT_EQ(titulos.size(), quantos - 2);
    EXPECT_EQ(QSet<QString>(titulos.begin(), titulos.end()).size(), titulos.size()) << "no title twice";
    EXPECT_FALSE(titulos.contains(excluido));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG"_s), quantos - 1) << "the Delete key writes nothing";
}

// A click on the "Fornecedor" or "Despesa" label runs the query of the
// active page, as "OK" does.
TEST_P(PayablesScreensTest, AClickOnTheSupplierOrAccountLabelRunsTheQuery)
{
    aPagar("000123", "100", QDate(2024, 3, 15));
    QWidget *tela = contexto.telas.criar(u"TF_ConsRelPagar"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_ConsRelPagar *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    ASSERT_EQ(f->DBGrid1->rowCount(), 0) << "no query before one is asked for";
    QTest::mouseClick(f->rotuloFornecedor, Qt::LeftButton);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->princ->text(), u"100,00"_s);
    db().command(u"DELETE FROM T_PAG"_s);
    QTest::mouseClick(f->rotuloDespesa, Qt::LeftButton);
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
}

TEST_P(PayablesScreensTest, TheQueryListsTotalsSettlesAndDeletes)
{
    const int atrasado = aPagar("000123", "100", QDate(2024, 3, 15));
    const int semJuros = aPagar("000124", "40", QDate(2024, 3, 28), 51, "0", "0");
    contexto.habilitados << u"BaixadeContasPagar1"_s << u"InclusodeContasaPagar1"_s;
    QWidget *tela = contexto.telas.criar(u"TF_ConsRelPagar"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_ConsRelPagar *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->DBGrid1->item(0, 19)->text(), u"107,00"_s) << "10 days × 0,50 + fine 2,00";
    EXPECT_EQ(f->princ->text(), u"140,00"_s);
    EXPECT_EQ(f->saldo->text(), u"147,00"_s);

    // The Delete key takes the row out of the list only.
    f->DBGrid1->setCurrentCell(1, 2);
    QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->saldo->text(), u"107,00"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG"_s), 2);

    // Enter settles the current title through its screen.
    int telas = 0;
    f->mostrarTela = [&](QDialog &d) {
        ++telas;
        auto *baixa = qobject_cast<finance::forms::TF_BaixaPagar *>(&d);
        ASSERT_NE(baixa, nullptr);
        baixa->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(baixa));
        baixa->activateWindow();
        EXPECT_EQ(baixa->windowTitle(), u"ACME DISTRIBUIDORA"_s);
        EXPECT_EQ(baixa->total->text(), u"107,00"_s);
        EXPECT_EQ(baixa->DBEdit5->text(), u"5,00"_s);
        digitar(baixa->valorBaixa, u"107,01"_s);
        caixas.answer(u"OK"_s);
        sair(baixa->valorBaixa);
        ASSERT_FALSE(caixas.texts().isEmpty());
        EXPECT_EQ(caixas.texts().last(), u"Valor informado maior o normal corrigido!"_s);
        digitar(baixa->valorBaixa, u"60"_s);
        sair(baixa->valorBaixa);
        EXPECT_EQ(baixa->cbst->currentText(), u"ABERTO"_s);
        caixas.answer(u"Sim"_s); // Confirma Baixa?
        caixas.answer(u"Sim"_s); // Incluir no livro caixa?
        caixas.answer(u"Não"_s); // receipt
        baixa->btconf->click();
    };
    f->DBGrid1->setCurrentCell(0, 2);
    caixas.clear();
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(telas, 1);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {atrasado}), QStringList{u"A|60.00"_s});
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"300|53.00"_s, u"310|5.00"_s, u"311|2.00"_s}));
    ASSERT_EQ(f->DBGrid1->rowCount(), 2) << "the query ran again";
    EXPECT_EQ(f->DBGrid1->item(0, 19)->text(), u"47,00"_s);

    // "Excluir" needs the right and refuses a title with payments.
    f->DBGrid1->setCurrentCell(0, 2);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn4->click();
    EXPECT_TRUE(caixas.texts().last().contains(u"Contas a Pagar - Cancelamento"_s));
    contexto.habilitados << u"ContasaPagarCancelarConta1"_s;
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn4->click();
    EXPECT_EQ(caixas.texts().last(), u"Título com pagamentos não pode ser excluído!"_s);
    f->DBGrid1->setCurrentCell(1, 2);
    caixas.answer(u"Sim"_s);
    f->BitBtn4->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAG WHERE AUTOCOD = ?"_s, {semJuros}), 0);
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);

    // The account page needs both dates; the analytic list prints.
    f->BitBtn6->setEnabled(true);
    f->BitBtn6->click();
    ASSERT_EQ(caixas.opened().size(), 1);
    EXPECT_TRUE(TextoDoPdf(caixas.opened().first()).contains(u"ACME DISTRIBUIDORA"_s));
    f->fin->clear();
    caixas.answer(u"OK"_s);
    f->PageControl1->setCurrentIndex(3);
    EXPECT_EQ(caixas.texts().last(), u"É necessário informar a data inicial e data final para a pesquisa!"_s);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
}

TEST_P(PayablesScreensTest, ColumnsTypedOverInTheQueryStayInTheListAndItsPrintout)
{
    const int titulo = aPagar("000123", "100", QDate(2024, 3, 15));
    aPagar("000124", "40", QDate(2024, 3, 28), 51, "0", "0");
    contexto.habilitados << u"BaixadeContasPagar1"_s;
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_ConsRelPagar"_s, contexto, nullptr));
    ASSERT_NE(tela, nullptr);
    auto *f = qobject_cast<finance::forms::TF_ConsRelPagar *>(tela.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    int baixas = 0;
    f->mostrarTela = [&](QDialog &) { ++baixas; };
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    ASSERT_EQ(f->DBGrid1->item(0, 19)->text(), u"107,00"_s);

    auto digitarNaCelula = [&](int coluna, const QString &texto) {
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, coluna);
        QTest::keyClick(f->DBGrid1, Qt::Key_F2);
        const QList<QLineEdit *> editores = f->DBGrid1->viewport()->findChildren<QLineEdit *>();
        ASSERT_FALSE(editores.isEmpty()) << "column " << coluna << " is typed over";
        QLineEdit *editor = editores.last();
        editor->selectAll();
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
    };
    // The paid amount typed over: balance and totals follow, the title keeps its own.
    digitarNaCelula(17, u"30"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 17)->text(), u"30,00"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 19)->text(), u"77,00"_s) << "70,00 still owed, 5,00 interest and 2,00 fine";
    EXPECT_EQ(f->pago->text(), u"30,00"_s);
    EXPECT_EQ(f->saldo->text(), u"117,00"_s);
    EXPECT_EQ(baixas, 0) << "the Enter ending the typing settles nothing";
    EXPECT_FALSE(f->DBGrid1->item(0, 12)->flags() & Qt::ItemIsEditable) << "the days are the charge rule's own";
    digitarNaCelula(10, u"999"_s);
    digitarNaCelula(20, u"conferido"_s);
    EXPECT_EQ(f->lbobs->text(), u"conferido"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    digitarNaCelula(11, u"abc"_s);
    ASSERT_FALSE(caixas.texts().isEmpty());
    EXPECT_TRUE(caixas.texts().last().contains(u"não é um valor válido"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(f->DBGrid1->item(0, 11)->text(), u"0,50"_s) << "the list's value shown again";
    EXPECT_EQ(f->linhas().first().pctit, reais("30"));

    // Taken out of the list, the row takes its typed-over figures along.
    f->DBGrid1->setCurrentCell(1, 2);
    QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->pago->text(), u"30,00"_s);
    EXPECT_EQ(f->saldo->text(), u"77,00"_s);

    f->cbimpobs->setChecked(true);
    f->BitBtn6->click();
    ASSERT_EQ(caixas.opened().size(), 1);
    const QString pdf = TextoDoPdf(caixas.opened().first());
    for (const QString &t : {u"999"_s, u"conferido"_s, u"77,00"_s})
        EXPECT_TRUE(pdf.contains(t)) << t.toStdString() << "\n" << pdf.toStdString();
    EXPECT_EQ(rows(u"SELECT PCTIT, CDPOR, JURDIA FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}),
              QStringList{u"0.00|341|0.50"_s});
}

// The account typed over in the grid replaces the title's only with an
// account of the chart: one with letters, negative, zero or unknown is told,
// the cell shows the title's account again and the title keeps it; the
// instalment of a title whose stored account is none of the chart is still
// corrected.
TEST_P(PayablesScreensTest, AnAccountTypedOverInTheQueryMustBeOneOfTheChart)
{
    const int titulo = aPagar("000123", "100", QDate(2024, 3, 15));
    const int semConta = aPagar("000124", "40", QDate(2024, 3, 28), 51, "0", "0");
    db().command(u"UPDATE T_PAG SET CODRED = 0 WHERE AUTOCOD = ?"_s, {semConta});
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (345, 'ALUGUEL NOVO', 'D', 'A')"_s);
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_ConsRelPagar"_s, contexto, nullptr));
    ASSERT_NE(tela, nullptr);
    auto *f = qobject_cast<finance::forms::TF_ConsRelPagar *>(tela.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->mostrarTela = [](QDialog &) {};
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    const int conta = 7, parcela = 3;
    ASSERT_EQ(f->DBGrid1->horizontalHeaderItem(conta)->text(), u"Conta"_s);
    const struct
    {
        const char *digitado, *mensagem;
    } recusas[] = {{"3A", "Informe somente números em Conta."},
                   {"-300", "Código da Conta Despesa Inválido!!!"},
                   {"0", "Código da Conta Despesa Inválido!!!"},
                   {"999", "Código da Conta Despesa Inválido!!!"},
                   {"", "Código da Conta Despesa Inválido!!!"}};
    for (const auto &r : recusas) {
        SCOPED_TRACE(r.digitado);
        caixas.clear();
        caixas.answer(u"OK"_s);
        digitarNaGrade(f->DBGrid1, 0, conta, QString::fromLatin1(r.digitado));
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(r.mensagem)});
        EXPECT_EQ(f->DBGrid1->item(0, conta)->text(), u"300"_s);
        EXPECT_EQ(f->linhas().first().codred, 300);
        EXPECT_EQ(rows(u"SELECT CODRED FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"300"_s});
    }
    caixas.clear();
    digitarNaGrade(f->DBGrid1, 0, conta, u"345"_s);
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(rows(u"SELECT CODRED FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"345"_s});
    EXPECT_EQ(f->linhas().first().codred, 345);

    digitarNaGrade(f->DBGrid1, 1, parcela, u"2/2"_s);
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(rows(u"SELECT SEQTIT, CODRED FROM T_PAG WHERE AUTOCOD = ?"_s, {semConta}), QStringList{u"2/2|0"_s});
}

// A column typed over in the grid writes that column alone: the title's
// other two keep what it holds, an account or invoice it has none of staying
// empty, and what another terminal wrote since the list was read staying as
// written.
TEST_P(PayablesScreensTest, AColumnTypedOverInTheQueryLeavesTheTitlesOtherColumnsAsStored)
{
    const int vazio = aPagar("000140", "100", QDate(2024, 3, 15));
    const int outro = aPagar("000141", "40", QDate(2024, 3, 28), 51, "0", "0");
    db().command(u"UPDATE T_PAG SET CODRED = NULL, NUMNF = NULL WHERE AUTOCOD = ?"_s, {vazio});
    db().command(u"UPDATE T_PAG SET NUMNF = '4321' WHERE AUTOCOD = ?"_s, {outro});
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (345, 'ALUGUEL NOVO', 'D', 'A'), "
                 "(346, 'FRETES', 'D', 'A')"_s);
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    const int parcela = 3, conta = 7, notaFiscal = 21;
    ASSERT_EQ(f->DBGrid1->horizontalHeaderItem(notaFiscal)->text(), u"Nota Fiscal"_s);
    // Another terminal corrects the second title after the list was read.
    db().command(u"UPDATE T_PAG SET NUMNF = '9999', CODRED = 345 WHERE AUTOCOD = ?"_s, {outro});
    const QString colunas = u"SELECT SEQTIT, COALESCE(CAST(CODRED AS VARCHAR(10)), 'sem conta'), "
                            "COALESCE(NUMNF, 'sem nota') FROM T_PAG WHERE AUTOCOD = ?"_s;

    digitarNaGrade(f->DBGrid1, 0, parcela, u"2/3"_s);
    digitarNaGrade(f->DBGrid1, 1, parcela, u"3/3"_s);
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(rows(colunas, {vazio}), QStringList{u"2/3|sem conta|sem nota"_s});
    EXPECT_EQ(rows(colunas, {outro}), QStringList{u"3/3|345|9999"_s});

    digitarNaGrade(f->DBGrid1, 0, notaFiscal, u"777"_s);
    EXPECT_EQ(rows(colunas, {vazio}), QStringList{u"2/3|sem conta|777"_s});
    digitarNaGrade(f->DBGrid1, 1, conta, u"346"_s);
    EXPECT_EQ(caixas.texts(), QStringList{});
    EXPECT_EQ(rows(colunas, {outro}), QStringList{u"3/3|346|9999"_s});
}

// An invoice number typed into the grid over a title without one turns
// "Itens &NFE" on for that row at once, and emptied turns it off again.
TEST_P(PayablesScreensTest, AnInvoiceTypedInTheGridTurnsTheInvoiceItemsButtonOnAndOff)
{
    const int semNota = aPagar("000250", "100", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET NUMNF = NULL WHERE AUTOCOD = ?"_s, {semNota});
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    ASSERT_FALSE(f->itnfe->isEnabled());
    const int notaFiscal = 21;
    digitarNaGrade(f->DBGrid1, 0, notaFiscal, u"777"_s);
    EXPECT_EQ(rows(u"SELECT NUMNF FROM T_PAG WHERE AUTOCOD = ?"_s, {semNota}), QStringList{u"777"_s});
    EXPECT_TRUE(f->itnfe->isEnabled());
    digitarNaGrade(f->DBGrid1, 0, notaFiscal, QString());
    EXPECT_FALSE(f->itnfe->isEnabled());
}

// The month buttons move both period fields and run the query (a day above
// 28 going into February becomes 28, leap years too; a month's last day
// becomes the new month's; a day past the new month's end becomes its last
// day instead of an impossible date); the daily summary counts open titles only
// whatever the status boxes say, while the title list takes paid (blue) and
// cancelled (grey) ones; an account chosen in "Despesa" takes its branches
// on "Geral" and itself alone on the two summaries.
TEST_P(PayablesScreensTest, TheQueryMovesByMonthsSummarisesOpenTitlesAndTakesAnAccountWithItsBranches)
{
    db().command(u"UPDATE T_PLACON SET CODCTA = '2.01' WHERE CODRED = 300"_s);
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO, CODCTA) VALUES (320, 'MATERIAIS', 'D', 'A', "
                 "'2.01.01'), (330, 'ALUGUEL', 'D', 'A', '2.02')"_s);
    aPagar("000130", "100", QDate(2024, 3, 15));
    const int ramo = aPagar("000131", "45", QDate(2024, 3, 15), 50, "0", "0");
    const int aluguel = aPagar("000132", "70", QDate(2024, 3, 20), 51, "0", "0");
    const int pago = aPagar("000133", "55", QDate(2024, 3, 20), 50, "0", "0");
    const int cancelado = aPagar("000134", "33", QDate(2024, 3, 22), 50, "0", "0");
    db().command(u"UPDATE T_PAG SET CODRED = 320 WHERE AUTOCOD = ?"_s, {ramo});
    db().command(u"UPDATE T_PAG SET CODRED = 330 WHERE AUTOCOD = ?"_s, {aluguel});
    db().command(u"UPDATE T_PAG SET STATIT = 'Q', PCTIT = 55 WHERE AUTOCOD = ?"_s, {pago});
    db().command(u"UPDATE T_PAG SET STATIT = 'C' WHERE AUTOCOD = ?"_s, {cancelado});
    std::unique_ptr<QWidget> tela;
    auto *f = abrir<finance::forms::TF_ConsRelPagar>(u"TF_ConsRelPagar"_s, tela);
    ASSERT_NE(f, nullptr);

    struct Mes
    {
        const char *ini, *fin;
        int passo;
        QString novoIni, novoFin;
    };
    const Mes meses[] = {
        {"01012025", "31012025", 1, u"01/02/2025"_s, u"28/02/2025"_s},
        {"01012024", "31012024", 1, u"01/02/2024"_s, u"28/02/2024"_s},
        {"01032024", "31032024", -1, u"01/02/2024"_s, u"28/02/2024"_s},
        {"01022024", "29022024", 1, u"01/03/2024"_s, u"31/03/2024"_s},
        {"01032025", "31032025", -1, u"01/02/2025"_s, u"28/02/2025"_s},
        {"01012025", "31012025", -1, u"01/12/2024"_s, u"31/12/2024"_s},
        {"01042025", "30042025", 1, u"01/05/2025"_s, u"31/05/2025"_s},
        {"31032025", "31032025", 1, u"30/04/2025"_s, u"30/04/2025"_s},
        {"01022024", "29022024", 1, u"01/03/2024"_s, u"31/03/2024"_s},
    };
    for (const Mes &m : meses) {
        SCOPED_TRACE(std::string(m.ini) + "-" + m.fin + (m.passo > 0 ? " next" : " previous"));
        digitar(f->ini, QString::fromLatin1(m.ini));
        digitar(f->fin, QString::fromLatin1(m.fin));
        caixas.clear();
        (m.passo > 0 ? f->SpeedButton2 : f->SpeedButton3)->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(f->ini->text(), m.novoIni);
        EXPECT_EQ(f->fin->text(), m.novoFin);
    }
    ASSERT_EQ(f->DBGrid1->rowCount(), 3) << "the query ran over March, open titles only";

    f->CK_Quitados->setChecked(true);
    f->stCancel->setChecked(true);
    ASSERT_EQ(f->DBGrid1->rowCount(), 5) << "ticking a status box runs the query";
    QMap<QString, QColor> cores;
    QMap<QString, bool> pintadas;
    for (int r = 0; r < f->DBGrid1->rowCount(); ++r) {
        cores[f->DBGrid1->item(r, 2)->text()] = f->DBGrid1->item(r, 2)->foreground().color();
        bool todas = true;
        for (int c = 0; c < f->DBGrid1->columnCount(); ++c)
            todas = todas && f->DBGrid1->item(r, c) && f->DBGrid1->item(r, c)->data(Qt::ForegroundRole).isValid();
        pintadas[f->DBGrid1->item(r, 2)->text()] = todas;
    }
    EXPECT_EQ(cores.value(u"000133"_s), QColor(Qt::blue));
    EXPECT_EQ(cores.value(u"000134"_s), QColor(128, 128, 128));
    auto *legendaAbertos = f->findChild<QLabel *>(u"lbAbertos"_s);
    auto *legendaQuitados = f->findChild<QLabel *>(u"lbQuitados"_s);
    ASSERT_NE(legendaAbertos, nullptr);
    ASSERT_NE(legendaQuitados, nullptr);
    EXPECT_EQ(legendaAbertos->text(), u"Abertos"_s);
    EXPECT_EQ(legendaQuitados->text(), u"Quitados"_s);
    EXPECT_EQ(legendaQuitados->palette().color(QPalette::WindowText), cores.value(u"000133"_s))
        << "the legend in the colour of a paid row";
    EXPECT_NE(legendaAbertos->palette().color(QPalette::WindowText), cores.value(u"000133"_s));
    EXPECT_TRUE(pintadas.value(u"000133"_s)) << "the whole paid row";
    EXPECT_TRUE(pintadas.value(u"000134"_s)) << "the whole cancelled row";
    for (const QString &aberto : {u"000130"_s, u"000131"_s, u"000132"_s}) {
        const int r = int(f->DBGrid1->findItems(aberto, Qt::MatchExactly).value(0)->row());
        for (int c = 0; c < f->DBGrid1->columnCount(); ++c)
            EXPECT_FALSE(f->DBGrid1->item(r, c)->data(Qt::ForegroundRole).isValid())
                << aberto.toStdString() << " column " << c << ": an open row keeps the grid's colour";
    }

    const auto grade = &FinanceScreenTest::textosDaGrade;
    f->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(grade(f->DBGrid3), (QStringList{u"15/03/2024|sex.|145,00|2"_s, u"20/03/2024|qua.|70,00|1"_s}));
    EXPECT_EQ(f->StaticText9->text(), u"215,00"_s);
    EXPECT_EQ(f->StaticText11->text(), u"3"_s);

    // "Despesa" chosen by keys: FORNECEDORES (300, "2.01").
    const int fornecedores = f->cbcta->findData(300);
    ASSERT_GT(fornecedores, 0);
    f->cbcta->setCurrentIndex(fornecedores - 1);
    f->cbcta->setFocus();
    QTest::keyClick(f->cbcta, Qt::Key_Down);
    ASSERT_EQ(f->cbcta->currentData().toInt(), 300);
    f->CK_Quitados->setChecked(false);
    f->stCancel->setChecked(false);
    f->PageControl1->setCurrentIndex(0);
    QStringList titulos;
    for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
        titulos << f->DBGrid1->item(r, 2)->text();
    EXPECT_EQ(titulos, (QStringList{u"000130"_s, u"000131"_s})) << "the account and the one under it";
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(grade(f->DBGrid2), QStringList{u"50|ACME DISTRIBUIDORA|||100,00|1"_s}) << "the account alone";
    f->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(grade(f->DBGrid3), QStringList{u"15/03/2024|sex.|100,00|1"_s});
}

// The bar-code button asks "Capturar" / "Código de Barras" and, from any
// page, shows on "Geral" the open titles of that code without running the
// page's query, the title of an open entry invoice in its own colour, the
// totals kept; a paid title's code finds nothing, a cancelled question
// changes nothing.
TEST_P(PayablesScreensTest, TheBarCodeSearchListsTheOpenTitlesOfTheCodeAndKeepsTheTotals)
{
    const int comNota = aPagar("000140", "100", QDate(2024, 3, 15));
    const int pago = aPagar("000141", "40", QDate(2024, 3, 16), 51, "0", "0");
    aPagar("000142", "25", QDate(2024, 3, 17), 51, "0", "0");
    db().command(u"UPDATE T_PAG SET BARCODE = 'B123', NUMNF = '777' WHERE AUTOCOD = ?"_s, {comNota});
    db().command(u"UPDATE T_PAG SET BARCODE = 'B999', STATIT = 'Q', PCTIT = 40 WHERE AUTOCOD = ?"_s, {pago});
    db().command(u"INSERT INTO T_PDC (CDEMP, NRNFC, CODFOR, EMPFOR, STAREQ, TOTNF) VALUES (1, '777', 50, 1, 'A', 100)"_s);
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    const QColor daNotaAberta(64, 128, 128);
    EXPECT_NE(f->DBGrid1->item(0, 2)->foreground().color(), daNotaAberta) << "the list joins entered invoices only";
    EXPECT_EQ(f->princ->text(), u"125,00"_s);
    const QString saldoAntes = f->saldo->text();
    // Would the list's own query run on the way, the totals would take it.
    aPagar("000143", "7", QDate(2024, 3, 18), 51, "0", "0");

    std::optional<QString> resposta = u"B123"_s;
    int perguntas = 0;
    f->capturarCodigo = [&] {
        ++perguntas;
        return resposta;
    };
    f->PageControl1->setCurrentIndex(1);
    f->BitBtn7->click();
    EXPECT_EQ(perguntas, 1);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 2)->text(), u"000140"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 2)->foreground().color(), daNotaAberta);
    EXPECT_EQ(f->princ->text(), u"125,00"_s) << "the totals keep their values";
    EXPECT_EQ(f->saldo->text(), saldoAntes);

    resposta = std::nullopt;
    f->BitBtn7->click();
    EXPECT_EQ(f->DBGrid1->rowCount(), 1) << "a cancelled question changes nothing";

    resposta = u"B999"_s;
    f->BitBtn7->click();
    EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "a paid title's code finds nothing";
}

// The list a bar code brought shows the totals kept from the query before;
// a row taken out of it then leaves the totals of the rows still listed,
// not of the earlier query less that row.
TEST_P(PayablesScreensTest, ARowTakenOutOfTheBarCodeListLeavesTheTotalsOfTheRowsStillListed)
{
    const int primeiro = aPagar("000150", "100", QDate(2024, 3, 15), 51, "0", "0");
    aPagar("000151", "25", QDate(2024, 3, 16), 51, "0", "0");
    db().command(u"UPDATE T_PAG SET BARCODE = 'B555' WHERE AUTOCOD = ?"_s, {primeiro});
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->princ->text(), u"125,00"_s);
    const int segundo = aPagar("000152", "7", QDate(2024, 3, 18), 51, "0", "0");
    db().command(u"UPDATE T_PAG SET BARCODE = 'B555', PCTIT = 3 WHERE AUTOCOD = ?"_s, {segundo});

    f->capturarCodigo = [] { return std::optional<QString>(u"B555"_s); };
    f->BitBtn7->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->princ->text(), u"125,00"_s) << "the totals keep their values";
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, 2);
    ASSERT_EQ(f->DBGrid1->item(0, 2)->text(), u"000150"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_Delete);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->princ->text(), u"7,00"_s);
    EXPECT_EQ(f->pago->text(), u"3,00"_s);
    EXPECT_EQ(f->saldo->text(), u"4,00"_s);

    // The next query brings the row back with the totals of its own list.
    f->BitBtn1->click();
    EXPECT_EQ(f->DBGrid1->rowCount(), 3);
    EXPECT_EQ(f->princ->text(), u"132,00"_s);
}

// The totals read after the rows failing (titles whose sum passes what an
// amount can hold, each of them within it) leaves the list, its totals and its
// buttons on the rows shown before: a title deleted is the one in view,
// after the page's query as after the bar-code search.
TEST_P(PayablesScreensTest, TotalsThatCannotBeReadLeaveTheListShownBefore)
{
    aPagar("000210", "100", QDate(2024, 3, 15));
    contexto.habilitados << u"ContasaPagarCancelarConta1"_s;
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_EQ(textosDaGrade(f->DBGrid1).size(), 1);
    const QStringList antes = textosDaGrade(f->DBGrid1);
    const QStringList totais{f->princ->text(), f->pago->text(), f->saldo->text()};
    ASSERT_EQ(totais[0], u"100,00"_s);
    // Ten titles of the largest value a title holds, due before the 15th
    // and under one bar code.
    QStringList grandes;
    for (int i = 1; i <= 10; ++i) {
        grandes << u"%1"_s.arg(210 + i, 6, 10, QChar(u'0'));
        const int k = aPagar(grandes.last().toLatin1().constData(), "99999999999999", QDate(2024, 3, i), 51, "0", "0");
        db().command(u"UPDATE T_PAG SET BARCODE = 'B777' WHERE AUTOCOD = ?"_s, {k});
    }
    const QString mensagem = u"Valor fora do limite permitido para valores monetários."_s;
    const auto excluirOMostrado = [&] {
        ASSERT_EQ(f->linhas().size(), 1);
        EXPECT_EQ(f->linhas()[0].cdtit, u"000210"_s);
        EXPECT_EQ(textosDaGrade(f->DBGrid1), antes);
        EXPECT_EQ((QStringList{f->princ->text(), f->pago->text(), f->saldo->text()}), totais);
        f->DBGrid1->setCurrentCell(0, 2);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        f->BitBtn4->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este documento?"_s});
        EXPECT_EQ(rows(u"SELECT CDTIT FROM T_PAG ORDER BY CDTIT"_s), grandes)
            << "the title deleted is the one the grid shows";
    };

    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{mensagem});
    excluirOMostrado();

    // From the 15th the list holds the one title again, its totals read.
    aPagar("000210", "100", QDate(2024, 3, 15));
    digitar(f->ini, u"15032024"_s);
    caixas.clear();
    f->BitBtn1->click();
    ASSERT_EQ(caixas.texts(), QStringList{});
    ASSERT_EQ(textosDaGrade(f->DBGrid1).size(), 1);
    f->capturarCodigo = [] { return std::optional<QString>(u"B777"_s); };
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn7->click();
    EXPECT_EQ(caixas.texts(), QStringList{mensagem});
    excluirOMostrado();
}

// The counts of the supplier and daily summaries group their thousands
// (",0"), as "Qtde Doc." does.
TEST_P(PayablesScreensTest, TheSummariesCountsGroupTheirThousands)
{
    const int k = aPagar("000260", "1", QDate(2024, 3, 20));
    aPagar("000261", "5", QDate(2024, 3, 21), 51);
    db().command(u"WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 999) "
                 "INSERT INTO T_PAG (CDEMP, CDTIT, SEQTIT, CDFOR, EMPFOR, VALTIT, VENTIT, JURDIA, MULVEN, PCTIT, "
                 "STATIT, CODRED, CDPOR, DTREG) SELECT P.CDEMP, P.CDTIT, P.SEQTIT, P.CDFOR, P.EMPFOR, P.VALTIT, "
                 "P.VENTIT, P.JURDIA, P.MULVEN, P.PCTIT, P.STATIT, P.CODRED, P.CDPOR, P.DTREG FROM T_PAG P, N "
                 "WHERE P.AUTOCOD = ?"_s,
                 {k});
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentIndex(1);
    QStringList fornecedores;
    for (const QString &linha : textosDaGrade(f->DBGrid2))
        fornecedores << linha.section(u'|', 0, 0) + u"|"_s + linha.section(u'|', 4, 5);
    EXPECT_EQ(fornecedores, (QStringList{u"50|1.000,00|1.000"_s, u"51|5,00|1"_s}));
    EXPECT_EQ(f->StaticText3->text(), u"1.005,00"_s);
    f->PageControl1->setCurrentIndex(2);
    QStringList dias;
    for (const QString &linha : textosDaGrade(f->DBGrid3))
        dias << linha.section(u'|', 0, 0) + u"|"_s + linha.section(u'|', 2, 3);
    EXPECT_EQ(dias, (QStringList{u"20/03/2024|1.000,00|1.000"_s, u"21/03/2024|5,00|1"_s}));
    EXPECT_EQ(f->StaticText11->text(), u"1.001"_s);
}

// A query of the list that fails leaves "&Alterar" and "&Baixar" following
// the rows still shown: off on a paid title, as before the query.
TEST_P(PayablesScreensTest, AListQueryThatFailsLeavesTheButtonsOfTheRowShown)
{
    const int pago = aPagar("000240", "100", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET STATIT = 'Q', PCTIT = 100 WHERE AUTOCOD = ?"_s, {pago});
    contexto.habilitados << u"BaixadeContasPagar1"_s << u"InclusodeContasaPagar1"_s
                         << u"ContasaPagarCancelarConta1"_s;
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->CK_Quitados->setChecked(true);
    f->BitBtn1->click();
    ASSERT_EQ(textosDaGrade(f->DBGrid1).size(), 1);
    ASSERT_FALSE(f->BitBtn3->isEnabled());
    ASSERT_FALSE(f->BitBtn5->isEnabled());
    for (int i = 1; i <= 10; ++i)
        aPagar(u"%1"_s.arg(240 + i, 6, 10, QChar(u'0')).toLatin1().constData(), "99999999999999", QDate(2024, 3, i),
               51, "0", "0");
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Valor fora do limite permitido para valores monetários."_s});
    ASSERT_EQ(f->linhas().size(), 1);
    EXPECT_EQ(f->linhas()[0].cdtit, u"000240"_s);
    EXPECT_FALSE(f->BitBtn3->isEnabled()) << "a paid title is not settled again";
    EXPECT_FALSE(f->BitBtn5->isEnabled());
    EXPECT_TRUE(f->BitBtn9->isEnabled());
    EXPECT_TRUE(f->BitBtn6->isEnabled());
}

// "Bco" lists the titles without a carrier first on both engines, then the
// carriers in order, each by entry.
TEST_P(PayablesScreensTest, TheCarrierOrderPutsTitlesWithoutACarrierFirstOnBothEngines)
{
    const int semPortador = aPagar("000220", "10", QDate(2024, 3, 12));
    aPagar("000221", "20", QDate(2024, 3, 13));
    const int primeiro = aPagar("000222", "30", QDate(2024, 3, 14));
    const int vazio = aPagar("000223", "40", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET CDPOR = NULL WHERE AUTOCOD = ?"_s, {semPortador});
    db().command(u"UPDATE T_PAG SET CDPOR = '001' WHERE AUTOCOD = ?"_s, {primeiro});
    db().command(u"UPDATE T_PAG SET CDPOR = '' WHERE AUTOCOD = ?"_s, {vazio});
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->RadioGroup1[2]->setChecked(true);
    f->BitBtn1->click();
    QStringList ordem;
    for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
        ordem << f->DBGrid1->item(r, 2)->text() + u"|"_s + f->DBGrid1->item(r, 10)->text();
    EXPECT_EQ(ordem, (QStringList{u"000220|"_s, u"000223|"_s, u"000222|001"_s, u"000221|341"_s}));
}

// Each "Ordem" sorts the list by its own column (entry moment, due date,
// carrier, supplier, entry order, title number), and "Por data de registro"
// bounds the period by the entry moment, the last day whole.
TEST_P(PayablesScreensTest, EachOrderSortsTheListAndTheEntryDateBoundsThePeriod)
{
    const struct
    {
        const char *cdtit;
        QDate ventit;
        QDateTime registro;
        const char *cdpor;
        int cdfor;
    } titulos[] = {{"000273", QDate(2024, 3, 12), QDateTime(QDate(2024, 3, 1), QTime(10, 0)), "341", 51},
                   {"000271", QDate(2024, 3, 14), QDateTime(QDate(2024, 3, 3), QTime(23, 59, 30)), "001", 50},
                   {"000272", QDate(2024, 3, 11), QDateTime(QDate(2024, 3, 4), QTime(8, 0)), "237", 51},
                   {"000270", QDate(2024, 3, 13), QDateTime(QDate(2024, 3, 2), QTime(0, 0)), "104", 50}};
    for (const auto &t : titulos) {
        const int k = aPagar(t.cdtit, "10", t.ventit, t.cdfor);
        db().command(u"UPDATE T_PAG SET REGISTRO = ?, CDPOR = ? WHERE AUTOCOD = ?"_s,
                     {procedures::sql::bind(QVariant(t.registro)), QString::fromLatin1(t.cdpor), k});
    }
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    const auto titulosListados = [&] {
        QStringList l;
        for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
            l << f->DBGrid1->item(r, 2)->text();
        return l.join(u' ');
    };
    const struct
    {
        int ordem;
        const char *titulos;
    } ordens[] = {{0, "000273 000270 000271 000272"}, {1, "000272 000273 000270 000271"},
                  {2, "000271 000270 000272 000273"}, {3, "000271 000270 000273 000272"},
                  {4, "000273 000271 000272 000270"}, {5, "000270 000271 000272 000273"}};
    for (const auto &o : ordens) {
        SCOPED_TRACE(f->RadioGroup1[o.ordem]->text().toStdString());
        f->RadioGroup1[o.ordem]->setChecked(true);
        f->BitBtn1->click();
        EXPECT_EQ(titulosListados(), QString::fromLatin1(o.titulos));
    }

    f->RadioGroup1[1]->setChecked(true);
    digitar(f->ini, u"02032024"_s);
    digitar(f->fin, u"03032024"_s);
    f->BitBtn1->click();
    EXPECT_EQ(titulosListados(), QString()) << "no title is due in those days";
    f->CheckBox2->setChecked(true);
    f->BitBtn1->click();
    EXPECT_EQ(titulosListados(), u"000270 000271"_s);
    EXPECT_EQ(f->princ->text(), u"20,00"_s);
    EXPECT_EQ(f->DBGrid1->item(1, 24)->text(), u"03/03/2024"_s);
}

// The buttons and boxes carry their captions and hints, and the pages
// their names in order.
TEST_P(PayablesScreensTest, TheQueryShowsItsCaptionsHintsAndPages)
{
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->stCancel->text(), u"Cancelados"_s);
    EXPECT_EQ(f->stCancel->toolTip(), u"Mostrar títulos cancelados"_s);
    EXPECT_EQ(f->itnfe->text(), u"Itens &NFE"_s);
    EXPECT_EQ(f->itnfe->toolTip(), u"Itens da nota fiscal de entrada"_s);
    EXPECT_EQ(f->BitBtn7->toolTip(), u"Pesquisar pelo código de barras do boleto"_s);
    QStringList botoes;
    for (QPushButton *b : {f->BitBtn5, f->BitBtn3, f->BitBtn6, f->BitBtn2, f->BitBtn4, f->BitBtn9, f->BitBtn8})
        botoes << b->text();
    EXPECT_EQ(botoes, (QStringList{u"&Alterar"_s, u"&Baixar"_s, u"&Imprimir"_s, u"&Fechar"_s, u"Excluir"_s,
                                   u"Cancelar"_s, u"E&xcel"_s}));
    QStringList paginas;
    for (int i = 0; i < f->PageControl1->count(); ++i)
        paginas << f->PageControl1->tabText(i);
    EXPECT_EQ(paginas, (QStringList{u"Geral"_s, u"Fornecedor"_s, u"Diário"_s, u"Classificação Contábil"_s}));
    QStringList ordens;
    for (QRadioButton *r : f->RadioGroup1)
        ordens << r->text() + (r->isChecked() ? u"*"_s : QString());
    EXPECT_EQ(ordens, (QStringList{u"Emis"_s, u"Ven*"_s, u"Bco"_s, u"For"_s, u"Reg"_s, u"Título"_s}));
    QStringList menu;
    for (QAction *a : f->PopupMenu1->actions())
        menu << a->text();
    EXPECT_EQ(menu, (QStringList{u"Pelo Título"_s, u"Pela Nota"_s, u"Fornecedor"_s, u"De Hoje"_s}));
    EXPECT_EQ(f->objectName(), u"F_ConsRelPagar"_s);
    EXPECT_TRUE(f->windowFlags() & Qt::WindowStaysOnTopHint);
    // The boxes take what their columns hold, typed in capitals (the
    // supplier "ABCD" left is no supplier).
    caixas.clear();
    caixas.answer(u"Não"_s);
    for (auto [caixa, maximo] : {std::pair{f->cbfor, 4}, std::pair{f->nota, 6}, std::pair{f->obs, 35}}) {
        SCOPED_TRACE(caixa->objectName().toStdString());
        caixa->clear();
        caixa->setFocus();
        QTest::keyClicks(caixa, u"abcdefghijklmnopqrstuvwxyzabcdefghijklmnop"_s);
        EXPECT_EQ(caixa->text(), u"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOP"_s.left(maximo));
    }
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, pesquisar o correto?"_s});
}

// The supplier summary lists the titles of a supplier missing from the
// register (no name) first on both engines, then the names in order.
TEST_P(PayablesScreensTest, TheSupplierSummaryPutsASupplierWithoutANameFirstOnBothEngines)
{
    aPagar("000230", "10", QDate(2024, 3, 12), 51);
    aPagar("000231", "20", QDate(2024, 3, 13), 77);
    aPagar("000232", "30", QDate(2024, 3, 14));
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentIndex(1);
    QStringList ordem;
    for (const QString &linha : textosDaGrade(f->DBGrid2))
        ordem << linha.section(u'|', 0, 1);
    EXPECT_EQ(ordem, (QStringList{u"77|"_s, u"50|ACME DISTRIBUIDORA"_s, u"51|BETA PAPEIS"_s}));
    EXPECT_EQ(f->StaticText3->text(), u"60,00"_s);
}

// "Classificação Contábil" totals what is open on the titles due in the
// period by account: with "Empresa" and "Despesa" blank every company and
// the whole chart, else that company or the chosen account's branch;
// "Principal" and the printout's "Total a Pagar" add the analytic lines
// only, while every line is listed and counted.
TEST_P(PayablesScreensTest, TheAccountPageTotalsTheOpenTitlesByAccountForTheCompanyAndBranchChosen)
{
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO, CODCTA) VALUES (340, 'DESPESAS', 'D', 'S', '2'), "
                 "(330, 'ALUGUEL', 'D', 'A', '2.02')"_s);
    db().command(u"UPDATE T_PLACON SET CODCTA = '2.01' WHERE CODRED = 300"_s);
    aPagar("000150", "100", QDate(2024, 3, 15), 50, "0", "0");
    const int aluguel = aPagar("000151", "70", QDate(2024, 3, 20), 51, "0", "0");
    const int daOutra = aPagar("000152", "45", QDate(2024, 3, 21), 50, "0", "0");
    aPagar("000153", "999", QDate(2024, 4, 2), 50, "0", "0");
    db().command(u"UPDATE T_PAG SET CODRED = 330 WHERE AUTOCOD = ?"_s, {aluguel});
    db().command(u"UPDATE T_PAG SET CDEMP = 2 WHERE AUTOCOD = ?"_s, {daOutra});
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->cbemp->setCurrentIndex(f->cbemp->findText(QString()));
    f->PageControl1->setCurrentIndex(3);
    EXPECT_EQ(textosDaGrade(f->DBGrid4), (QStringList{u"340|2|DESPESAS|215,00|S"_s, u"300|2.01|FORNECEDORES|145,00|A"_s,
                                                      u"330|2.02|ALUGUEL|70,00|A"_s}))
        << "both companies, the whole chart";
    EXPECT_EQ(f->StaticText7->text(), u"215,00"_s);

    f->cbemp->setCurrentIndex(f->cbemp->findText(u"1"_s));
    f->BitBtn1->click();
    EXPECT_EQ(textosDaGrade(f->DBGrid4), (QStringList{u"340|2|DESPESAS|170,00|S"_s, u"300|2.01|FORNECEDORES|100,00|A"_s,
                                                      u"330|2.02|ALUGUEL|70,00|A"_s}));
    EXPECT_EQ(f->StaticText7->text(), u"170,00"_s);
    ASSERT_TRUE(f->BitBtn6->isEnabled());
    f->BitBtn6->click();
    ASSERT_FALSE(caixas.opened().isEmpty());
    EXPECT_TRUE(TextoDoPdf(caixas.opened().last())
                    .contains(u"CENTRO Contas a Pagar - Classificação Contábil Período Página: 1 01/03/2024 à 31/03/2024 "
                              "Código Conta Descrição Valor Total 340 2 DESPESAS 170,00 300 2.01 FORNECEDORES 100,00 330 "
                              "2.02 ALUGUEL 70,00 3 Total a Pagar 170,00 Sistema Vendrix Impresso em: 25/03/2024 "
                              "10:00:00"_s))
        << TextoDoPdf(caixas.opened().last()).toStdString();

    const int idx = f->cbcta->findData(330);
    ASSERT_GT(idx, 0);
    f->cbcta->setCurrentIndex(idx - 1);
    f->cbcta->setFocus();
    QTest::keyClick(f->cbcta, Qt::Key_Down);
    f->BitBtn1->click();
    EXPECT_EQ(textosDaGrade(f->DBGrid4), QStringList{u"330|2.02|ALUGUEL|70,00|A"_s});
    EXPECT_EQ(f->StaticText7->text(), u"70,00"_s);
}

// "Cancelar", "&Alterar" and "&Baixar" follow their menu items, each
// withheld and granted; a paid row keeps "&Alterar" and "&Baixar" off and
// Enter settles nothing there; an empty list has no "&Imprimir"; "Itens
// &NFE" waits for an invoice number; the summaries leave "&Alterar" and
// "&Baixar" off.
TEST_P(PayablesScreensTest, TheQueryButtonsFollowTheirRightsAndTheCurrentRow)
{
    const int aberto = aPagar("000160", "100", QDate(2024, 3, 15));
    const int pago = aPagar("000161", "40", QDate(2024, 3, 16), 51, "0", "0");
    db().command(u"UPDATE T_PAG SET NUMNF = '4711' WHERE AUTOCOD = ?"_s, {aberto});
    db().command(u"UPDATE T_PAG SET STATIT = 'Q', PCTIT = 40 WHERE AUTOCOD = ?"_s, {pago});
    const QString cancelar = u"ContasaPagarCancelarConta1"_s, alterar = u"InclusodeContasaPagar1"_s,
                  baixar = u"BaixadeContasPagar1"_s;
    struct Caso
    {
        QStringList direitos;
        bool cancelar, alterar, baixar;
    };
    const Caso casos[] = {{{}, false, false, false},
                          {{u"ContasaPagarCancelarConta1"_s}, true, false, false},
                          {{u"InclusodeContasaPagar1"_s}, false, true, false},
                          {{u"BaixadeContasPagar1"_s}, false, false, true},
                          {{u"ContasaPagarCancelarConta1"_s, u"InclusodeContasaPagar1"_s, u"BaixadeContasPagar1"_s},
                           true, true, true}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.direitos.join(u","_s).toStdString());
        for (const QString &d : {cancelar, alterar, baixar})
            contexto.habilitados.remove(d);
        for (const QString &d : c.direitos)
            contexto.habilitados.insert(d);
        std::unique_ptr<QWidget> tela;
        auto *f = abrir<finance::forms::TF_ConsRelPagar>(u"TF_ConsRelPagar"_s, tela);
        ASSERT_NE(f, nullptr);
        int telas = 0;
        f->mostrarTela = [&](QDialog &) { ++telas; };
        digitar(f->ini, u"01012023"_s);
        digitar(f->fin, u"31012023"_s);
        f->BitBtn1->click();
        ASSERT_EQ(f->DBGrid1->rowCount(), 0);
        EXPECT_FALSE(f->BitBtn5->isEnabled());
        EXPECT_FALSE(f->BitBtn3->isEnabled());
        EXPECT_FALSE(f->BitBtn6->isEnabled()) << "nothing to print";

        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"31032024"_s);
        f->CK_Quitados->setChecked(true);
        ASSERT_EQ(f->DBGrid1->rowCount(), 2);
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, 2);
        ASSERT_EQ(f->DBGrid1->item(0, 2)->text(), u"000160"_s);
        EXPECT_EQ(f->BitBtn9->isEnabled(), c.cancelar);
        EXPECT_EQ(f->BitBtn5->isEnabled(), c.alterar);
        EXPECT_EQ(f->BitBtn3->isEnabled(), c.baixar);
        EXPECT_TRUE(f->BitBtn6->isEnabled());
        EXPECT_TRUE(f->itnfe->isEnabled());
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        EXPECT_EQ(telas, c.baixar ? 1 : 0) << "Enter settles only with the right";

        f->DBGrid1->setCurrentCell(1, 2);
        ASSERT_EQ(f->DBGrid1->item(1, 2)->text(), u"000161"_s);
        EXPECT_EQ(f->BitBtn9->isEnabled(), c.cancelar);
        EXPECT_FALSE(f->BitBtn5->isEnabled()) << "a paid row";
        EXPECT_FALSE(f->BitBtn3->isEnabled()) << "a paid row";
        EXPECT_FALSE(f->itnfe->isEnabled()) << "no invoice number";
        telas = 0;
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        EXPECT_EQ(telas, 0);

        f->PageControl1->setCurrentIndex(1);
        EXPECT_FALSE(f->BitBtn5->isEnabled());
        EXPECT_FALSE(f->BitBtn3->isEnabled());
        EXPECT_EQ(f->BitBtn9->isEnabled(), c.cancelar);
    }
}

// A supplier code or register company typed with letters names no one: the
// query says so in words and leaves the page without a list, on the title
// list and on the summaries, instead of listing supplier 0's titles.
TEST_P(PayablesScreensTest, ASupplierOrRegisterCompanyThatIsNotANumberIsToldAndListsNothing)
{
    aPagar("000180", "100", QDate(2024, 3, 15));
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->cbfor->setText(u"50"_s);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    struct Caso
    {
        const char *fornecedor, *empresa, *mensagem;
    };
    for (int pagina : {0, 1, 2})
        for (const Caso &c : {Caso{"5A", "1", "Informe somente números em Fornecedor."},
                              Caso{"50", "1X", "Informe somente números em Empresa Cad:."}}) {
            SCOPED_TRACE(QString(u"%1 %2"_s).arg(pagina).arg(QString::fromUtf8(c.mensagem)).toStdString());
            f->cbfor->setText(QString::fromLatin1(c.fornecedor));
            f->cbempcad->setEditText(QString::fromLatin1(c.empresa));
            caixas.clear();
            caixas.answer(u"OK"_s);
            if (f->PageControl1->currentIndex() != pagina)
                f->PageControl1->setCurrentIndex(pagina);
            else
                f->BitBtn1->click();
            EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(c.mensagem)});
            const QTableWidget *grade = pagina == 0 ? f->DBGrid1 : pagina == 1 ? f->DBGrid2 : f->DBGrid3;
            EXPECT_EQ(grade->rowCount(), 0);
        }
    f->cbfor->setText(u"50"_s);
    f->cbempcad->setEditText(u"1"_s);
    caixas.clear();
    f->PageControl1->setCurrentIndex(0);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(f->DBGrid1->rowCount(), 1);
}

// The settlement and the cancel dialog of a row are built under their
// step's right, not the button's state alone: a logged user whose items are
// on but who lacks the right is told so and nothing opens or changes; with
// the right each opens on the row's title.
TEST_P(PayablesScreensTest, TheRowsSettlementAndCancelOpenOnlyUnderTheirRights)
{
    const int titulo = aPagar("000170", "100", QDate(2024, 3, 15));
    contexto.habilitados << u"ContasaPagarCancelarConta1"_s << u"BaixadeContasPagar1"_s;
    for (const bool comDireito : {false, true}) {
        SCOPED_TRACE(comDireito ? "granted" : "withheld");
        QStringList direitos{u"ContasaPagar2"_s};
        if (comDireito)
            direitos << u"ContasaPagarCancelarConta1"_s << u"BaixadeContasPagar1"_s;
        contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, direitos);
        std::unique_ptr<QWidget> tela;
        auto *f = abrir<finance::forms::TF_ConsRelPagar>(u"TF_ConsRelPagar"_s, tela);
        ASSERT_NE(f, nullptr);
        QStringList abertas;
        f->mostrarTela = [&](QDialog &d) {
            if (auto *b = qobject_cast<finance::forms::TF_BaixaPagar *>(&d))
                abertas << u"baixa %1/%2"_s.arg(b->cod).arg(b->cdemp);
            else if (auto *c = qobject_cast<finance::forms::Tf_CancelCtRec *>(&d))
                abertas << u"cancelar %1/%2 %3 %4"_s.arg(c->autocod).arg(c->cdemp).arg(c->tipo, c->edttit->text());
            else
                abertas << d.metaObject()->className();
        };
        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"31032024"_s);
        f->BitBtn1->click();
        ASSERT_EQ(f->DBGrid1->rowCount(), 1);
        f->DBGrid1->setCurrentCell(0, 2);
        ASSERT_TRUE(f->BitBtn3->isEnabled());
        ASSERT_TRUE(f->BitBtn9->isEnabled());
        caixas.clear();
        caixas.answer(u"OK"_s);
        caixas.answer(u"OK"_s);
        f->BitBtn3->click();
        f->DBGrid1->setCurrentCell(0, 2);
        f->BitBtn9->click();
        if (comDireito) {
            EXPECT_EQ(abertas, (QStringList{u"baixa %1/1"_s.arg(titulo), u"cancelar %1/1 PAG 000170"_s.arg(titulo)}));
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        } else {
            EXPECT_TRUE(abertas.isEmpty()) << abertas.join(u" | "_s).toStdString();
            EXPECT_EQ(caixas.texts(), (QStringList{u"Usuário sem permissão para baixar contas a pagar."_s,
                                                   u"Usuário sem permissão para cancelar contas a pagar."_s}));
        }
        EXPECT_EQ(rows(u"SELECT STATIT FROM T_PAG"_s), QStringList{u"A"_s});
    }
}

// The grid's menu and the double clicks on the summaries fill the filters
// from the row (clearing what each names, a cleared period being the empty
// mask, unticking "Sem data de chegada")
// and run the query; a double click on a summary comes back to "Geral".
TEST_P(PayablesScreensTest, TheShortcutsFillTheFiltersFromTheRowAndRunTheQuery)
{
    const int acme = aPagar("000170", "100", QDate(2024, 3, 15));
    aPagar("000171", "40", QDate(2024, 3, 25), 51, "0", "0");
    aPagar("000172", "30", QDate(2024, 3, 20), 50, "0", "0");
    db().command(u"UPDATE T_PAG SET NUMNF = '4711', OBSTIT = 'CONFERIR' WHERE AUTOCOD = ?"_s, {acme});
    std::unique_ptr<QWidget> tela;
    auto *f = abrir<finance::forms::TF_ConsRelPagar>(u"TF_ConsRelPagar"_s, tela);
    ASSERT_NE(f, nullptr);
    const auto titulos = [&] { return titulosDaConsulta(f); };
    const auto filtros = [&] {
        return QStringList{f->ini->text(), f->fin->text(), f->cbfor->text(), f->nota->text(), f->tit->text(),
                           f->obs->text(), f->CheckBox1->isChecked() ? u"S"_s : u"N"_s};
    };
    const auto acao = [&](const QString &texto) { return atalhoDaConsulta(f, texto); };
    struct Caso
    {
        QString atalho;
        QStringList filtros, titulos;
    };
    const Caso casos[] = {
        {u"Pelo Título"_s, {u"//"_s, u"//"_s, u"50"_s, u""_s, u"000170"_s, u""_s, u"N"_s}, {u"000170"_s}},
        {u"Pela Nota"_s, {u"//"_s, u"//"_s, u"50"_s, u"4711"_s, u""_s, u""_s, u"N"_s}, {u"000170"_s}},
        {u"Fornecedor"_s, {u"//"_s, u"//"_s, u"50"_s, u""_s, u""_s, u""_s, u"N"_s}, {u"000170"_s, u"000172"_s}},
        {u"De Hoje"_s, {u"25/03/2024"_s, u"25/03/2024"_s, u""_s, u""_s, u""_s, u""_s, u"N"_s}, {u"000171"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.atalho.toStdString());
        f->cbfor->clear();
        f->nota->clear();
        f->tit->clear();
        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"31032024"_s);
        f->obs->setText(u"CONF"_s);
        f->BitBtn1->click();
        ASSERT_EQ(titulos(), QStringList{u"000170"_s});
        f->obs->setText(u"CONF"_s);
        {
            const QSignalBlocker calado(f->CheckBox1);
            f->CheckBox1->setChecked(true);
        }
        f->DBGrid1->setCurrentCell(0, 2);
        QAction *a = acao(c.atalho);
        ASSERT_NE(a, nullptr);
        a->trigger();
        EXPECT_EQ(filtros(), c.filtros);
        EXPECT_EQ(titulos(), c.titulos);
    }

    f->cbfor->clear();
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->obs->clear();
    f->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(textosDaGrade(f->DBGrid2).size(), 2);
    ASSERT_TRUE(textosDaGrade(f->DBGrid2)[1].startsWith(u"51|BETA PAPEIS"_s)) << textosDaGrade(f->DBGrid2).join(u" / "_s).toStdString();
    f->tit->setText(u"000"_s);
    f->obs->setText(u"X"_s);
    emit f->DBGrid2->cellDoubleClicked(1, 1);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(filtros(), (QStringList{u"01/03/2024"_s, u"31/03/2024"_s, u"51"_s, u""_s, u""_s, u""_s, u"N"_s}));
    EXPECT_EQ(titulos(), QStringList{u"000171"_s});

    f->cbfor->clear();
    f->PageControl1->setCurrentIndex(2);
    ASSERT_EQ(textosDaGrade(f->DBGrid3).size(), 3);
    f->cbfor->setText(u"51"_s);
    emit f->DBGrid3->cellDoubleClicked(1, 0);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(filtros(), (QStringList{u"20/03/2024"_s, u"20/03/2024"_s, u""_s, u""_s, u""_s, u""_s, u"N"_s}));
    EXPECT_EQ(titulos(), QStringList{u"000172"_s});
}

// A shortcut or a double click that puts another supplier into "Fornecedor"
// shows that supplier's name beside it, not the name of the one typed
// before (here over the list of a bar code, which keeps the box as typed).
TEST_P(PayablesScreensTest, ASupplierPutIntoTheBoxByAShortcutShowsItsOwnName)
{
    aPagar("000180", "100", QDate(2024, 3, 15));
    const int beta = aPagar("000181", "60", QDate(2024, 3, 20), 51);
    db().command(u"UPDATE T_PAG SET BARCODE = '23790000000000060001234567890123456789012345' WHERE AUTOCOD = ?"_s,
                 {beta});
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    caixas.clear();
    const auto fornecedorPor = [&](const QString &atalho) {
        SCOPED_TRACE(atalho.toStdString());
        digitar(f->cbfor, u"50"_s);
        QTest::keyClick(f->cbfor, Qt::Key_Tab);
        ASSERT_EQ(f->lbfor->text(), u"ACME DISTRIBUIDORA"_s);
        f->capturarCodigo = [] { return std::optional<QString>(u"23790000000000060001234567890123456789012345"_s); };
        f->BitBtn7->click();
        ASSERT_EQ(f->DBGrid1->rowCount(), 1);
        ASSERT_EQ(f->DBGrid1->item(0, 2)->text(), u"000181"_s);
        f->DBGrid1->setCurrentCell(0, 2);
        QAction *a = nullptr;
        for (QAction *x : f->PopupMenu1->actions())
            if (x->text() == atalho)
                a = x;
        ASSERT_NE(a, nullptr);
        a->trigger();
        EXPECT_EQ(f->cbfor->text(), u"51"_s);
        EXPECT_EQ(f->lbfor->text(), u"BETA PAPEIS"_s);
    };
    for (const QString &atalho : {u"Pelo Título"_s, u"Pela Nota"_s, u"Fornecedor"_s})
        fornecedorPor(atalho);
    EXPECT_EQ(caixas.texts(), QStringList{});

    f->cbfor->clear();
    f->lbfor->clear();
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(textosDaGrade(f->DBGrid2).size(), 2);
    ASSERT_TRUE(textosDaGrade(f->DBGrid2)[1].startsWith(u"51|BETA PAPEIS"_s));
    emit f->DBGrid2->cellDoubleClicked(1, 1);
    EXPECT_EQ(f->cbfor->text(), u"51"_s);
    EXPECT_EQ(f->lbfor->text(), u"BETA PAPEIS"_s);
}

// The account page asked for without both dates goes back to the title
// list, whose print button follows the list's own rows: an empty list is not
// printed because the supplier summary shown before had rows.
TEST_P(PayablesScreensTest, TheAccountPageWithoutThePeriodLeavesTheListsOwnPrintButton)
{
    aPagar("000190", "100", QDate(2024, 3, 15));
    contexto.habilitados << u"BaixadeContasPagar1"_s << u"InclusodeContasaPagar1"_s;
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(f->DBGrid2->rowCount(), 1);
    ASSERT_TRUE(f->BitBtn6->isEnabled());
    ASSERT_EQ(f->DBGrid1->rowCount(), 0) << "the title list was never queried";
    f->fin->clear();
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->PageControl1->setCurrentIndex(3);
    EXPECT_EQ(caixas.texts(), QStringList{u"É necessário informar a data inicial e data final para a pesquisa!"_s});
    ASSERT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_FALSE(f->BitBtn6->isEnabled());
    EXPECT_FALSE(f->BitBtn3->isEnabled());
    EXPECT_FALSE(f->BitBtn5->isEnabled());
    f->BitBtn6->click();
    EXPECT_TRUE(caixas.opened().isEmpty());

    digitar(f->fin, u"31032024"_s);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    f->PageControl1->setCurrentIndex(2);
    ASSERT_EQ(f->DBGrid3->rowCount(), 1);
    f->fin->clear();
    caixas.answer(u"OK"_s);
    f->PageControl1->setCurrentIndex(3);
    ASSERT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(f->BitBtn6->isEnabled());
    EXPECT_TRUE(f->BitBtn3->isEnabled()) << "the open title listed can be settled again";
    EXPECT_TRUE(f->BitBtn5->isEnabled());
}

// "&Imprimir" prints the page in view over what the page holds: the
// company's short name (or "< TODAS >"), the title, the period as typed,
// the page number, the column heads, one subtotal per supplier with "For",
// the observation line under its title, the totals, and the footer with the
// moment of printing; each print replaces "Relatorio.pdf".
TEST_P(PayablesScreensTest, TheQueryPrintsEachPageWithItsHeadsTotalsAndFooter)
{
    const int atrasado = aPagar("000123", "100", QDate(2024, 3, 15));
    aPagar("000124", "40", QDate(2024, 3, 28), 51, "0", "0");
    const int comObs = aPagar("000125", "60", QDate(2024, 3, 28), 50, "0", "0");
    db().command(u"UPDATE T_PAG SET OBSTIT = '-' WHERE AUTOCOD = ?"_s, {atrasado});
    db().command(u"UPDATE T_PAG SET OBSTIT = 'ENTREGA EM ABRIL' WHERE AUTOCOD = ?"_s, {comObs});
    db().command(u"UPDATE T_FOR SET DDDFOR = '19', FONEFOR = '32325555' WHERE CDFOR = 50"_s);
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cbemp->currentText(), u"1"_s);
    f->RadioGroup1[3]->setChecked(true);
    f->cbimpobs->setChecked(true);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);

    const auto imprimir = [&]() -> QString {
        const qsizetype antes = caixas.opened().size();
        f->BitBtn6->click();
        if (caixas.opened().size() != antes + 1) {
            ADD_FAILURE() << "no printout opened";
            return {};
        }
        EXPECT_TRUE(caixas.opened().last().endsWith(u"/Relatorio.pdf"_s)) << caixas.opened().last().toStdString();
        return TextoDoPdf(caixas.opened().last());
    };
    const auto emOrdem = [](const QString &texto, const QStringList &partes) {
        qsizetype desde = 0;
        for (const QString &p : partes) {
            const qsizetype achado = texto.indexOf(p, desde);
            EXPECT_GE(achado, 0) << "missing or out of order: " << p.toStdString() << "\n" << texto.toStdString();
            if (achado < 0)
                return;
            desde = achado + p.size();
        }
    };
    const QStringList cabecalho{u"Período"_s, u"Página: 1"_s, u"01/03/2024 à 31/03/2024"_s};
    const QStringList rodape{u"Sistema Vendrix Impresso em: 25/03/2024 10:00:00"_s};
    const QString analitico = imprimir();
    emOrdem(analitico,
            QStringList{u"CENTRO Contas a Pagar - Analítico"_s} + cabecalho +
                QStringList{u"Emp Título Parc Emissão Fornecedor Valor Banco Vencto Vlr Pago Total ST"_s,
                            u"1 000123 1/1 01/03/24 ACME DISTRIBUIDORA 100,00 341 15/03/24 0,00 107,00 A"_s,
                            u"1 000125 1/1 01/03/24 ACME DISTRIBUIDORA 60,00 341 28/03/24 0,00 60,00 A ENTREGA EM ABRIL "
                            "subtotal --> 167,00"_s,
                            u"1 000124 1/1 01/03/24 BETA PAPEIS 40,00 341 28/03/24 0,00 40,00 A subtotal --> 40,00"_s,
                            u"3 Total Geral 200,00 Pago por conta: 0,00 Total a Pagar: 207,00"_s} +
                rodape);
    EXPECT_FALSE(analitico.contains(u" A - "_s)) << "an observation of \"-\" prints no line";

    f->PageControl1->setCurrentIndex(1);
    emOrdem(imprimir(), QStringList{u"CENTRO Contas a Pagar por Fornecedor"_s} + cabecalho +
                            QStringList{u"Código Fornecedor DDD Fone Valor Total"_s,
                                        u"50 ACME DISTRIBUIDORA 19 32325555 160,00 2"_s, u"51 BETA PAPEIS 40,00 1"_s,
                                        u"2 Total a Pagar 200,00 3"_s} +
                            rodape);

    f->PageControl1->setCurrentIndex(2);
    f->cbemp->setCurrentIndex(f->cbemp->findText(QString()));
    ASSERT_TRUE(f->cbemp->currentText().trimmed().isEmpty());
    emOrdem(imprimir(), QStringList{u"< TODAS > Contas a Pagar - Resumo Diário"_s} + cabecalho +
                            QStringList{u"Vencimento Dia Valor Total Títulos"_s, u"15/03/2024 sex. 100,00 1"_s,
                                        u"28/03/2024 qui. 100,00 2"_s, u"2 Total a Pagar 200,00 3"_s} +
                            rodape);
    ASSERT_EQ(caixas.opened().size(), 3);
    EXPECT_EQ(caixas.opened()[0], caixas.opened()[2]) << "one file, replaced";
}

// The analytic printout groups by "Ordem" as ticked when it is printed,
// over the list as it was last queried: "Ven" by due date, "For" by
// supplier, "Bco" by carrier; "Reg" and "Título" keep the grouping of the
// last printout, the due date before any.
TEST_P(PayablesScreensTest, TheAnalyticPrintoutGroupsByTheOrderTickedWhenPrinted)
{
    aPagar("000123", "100", QDate(2024, 3, 15));
    aPagar("000124", "40", QDate(2024, 3, 28), 51, "0", "0");
    const int outroBanco = aPagar("000125", "60", QDate(2024, 3, 28), 50, "0", "0");
    db().command(u"UPDATE T_PAG SET CDPOR = '237' WHERE AUTOCOD = ?"_s, {outroBanco});
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->RadioGroup1[3]->setChecked(true);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    QStringList titulos;
    for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
        titulos << f->DBGrid1->item(r, 2)->text();
    ASSERT_EQ(titulos, (QStringList{u"000123"_s, u"000125"_s, u"000124"_s})) << "listed by supplier";

    const struct
    {
        const char *regra;
        int ordem;
        QStringList subtotais;
    } casos[] = {
        {"Título before any printout: the due date", 5, {u"107,00"_s, u"100,00"_s}},
        {"For: the supplier", 3, {u"167,00"_s, u"40,00"_s}},
        {"Reg keeps the supplier", 4, {u"167,00"_s, u"40,00"_s}},
        {"Ven: the due date", 1, {u"107,00"_s, u"100,00"_s}},
        {"Título keeps the due date", 5, {u"107,00"_s, u"100,00"_s}},
        {"Bco: the carrier", 2, {u"107,00"_s, u"60,00"_s, u"40,00"_s}},
    };
    static const QRegularExpression subtotal(u"subtotal --> ([0-9.,]+)"_s);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        f->RadioGroup1[c.ordem]->setChecked(true);
        const qsizetype antes = caixas.opened().size();
        f->BitBtn6->click();
        ASSERT_EQ(caixas.opened().size(), antes + 1) << "no printout opened";
        const QString texto = TextoDoPdf(caixas.opened().last());
        QStringList achados;
        for (const QRegularExpressionMatch &m : subtotal.globalMatch(texto))
            achados << m.captured(1);
        EXPECT_EQ(achados, c.subtotais) << texto.toStdString();
        EXPECT_TRUE(texto.contains(u"3 Total Geral 200,00 Pago por conta: 0,00 Total a Pagar: 207,00"_s));
    }
    EXPECT_EQ(f->DBGrid1->rowCount(), 3) << "printing runs no query";
}

// A report file that cannot be replaced stops the printout with the
// writer's message and nothing is opened; once it can, the next print
// opens it again.
TEST_P(PayablesScreensTest, APrintoutThatCannotReplaceItsFileSaysSoAndOpensNothing)
{
    aPagar("000123", "100", QDate(2024, 3, 15));
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    f->BitBtn6->click();
    ASSERT_EQ(caixas.opened().size(), 1);
    const QString arquivo = caixas.opened().first();
    ASSERT_TRUE(QFile::remove(arquivo));
    ASSERT_TRUE(QDir().mkpath(arquivo)) << "a folder in the report's place";
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn6->click();
    EXPECT_TRUE(caixas.opened().isEmpty()) << "nothing opened";
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts()[0].startsWith(u"Não foi possível gravar \"Relatorio.pdf\": "_s))
        << caixas.texts()[0].toStdString();
    ASSERT_TRUE(QDir(arquivo).removeRecursively());
    f->BitBtn6->click();
    EXPECT_EQ(caixas.opened(), QStringList{arquivo});
    EXPECT_TRUE(TextoDoPdf(arquivo).contains(u"000123"_s));
    const QString info = programOutput(u"pdfinfo"_s, {arquivo});
    static const QRegularExpression tamanho(u"Page size:\\s+([0-9.]+) x ([0-9.]+) pts \\(A4\\)"_s);
    const QRegularExpressionMatch m = tamanho.match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_LT(m.captured(1).toDouble(), m.captured(2).toDouble()) << "portrait";
}

// "Portador" of the single settlement starts on the carrier the title was
// entered on, as the batch does; one the list lacks leaves its first.
TEST_P(PayablesScreensTest, TheSettlementProposesTheCarrierTheTitleWasEnteredOn)
{
    const struct
    {
        const char *cdpor, *proposto;
    } casos[] = {{"900", "0900 - CARTEIRA"}, {"carteira", "0900 - CARTEIRA"}, {"341", "0341 - ITAU"},
                 {"", "0237 - BRADESCO"}, {"777", "0237 - BRADESCO"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.cdpor);
        const int titulo = aPagar("000300", "100", QDate(2024, 3, 25));
        db().command(u"UPDATE T_PAG SET CDPOR = ? WHERE AUTOCOD = ?"_s, {QString::fromLatin1(c.cdpor), titulo});
        std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_BaixaPagar"_s, contexto, nullptr));
        auto *baixa = qobject_cast<finance::forms::TF_BaixaPagar *>(tela.get());
        ASSERT_NE(baixa, nullptr);
        baixa->setProperty("cod", titulo);
        baixa->setProperty("cdemp", 1);
        baixa->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(baixa));
        EXPECT_EQ(baixa->port->currentText(), QString::fromLatin1(c.proposto));
    }
}

// "Multa", "Oficio" and "Outras Desp." of the payable settlement entered
// empty show "0,00" at once; a charge typed there is kept.
TEST_P(PayablesScreensTest, AnEmptyChargeBoxOfThePayableSettlementShowsZeroWhenEntered)
{
    const int titulo = aPagar("000310", "100", QDate(2024, 3, 25));
    for (const char *nome : {"DBEdit4", "DBEdit6", "DBEdit2"}) {
        SCOPED_TRACE(nome);
        std::unique_ptr<QWidget> tela;
        finance::forms::TF_BaixaPagar *baixa = nullptr;
        ASSERT_NO_FATAL_FAILURE(abrirBaixaAPagar(titulo, tela, baixa));
        auto *caixa = baixa->findChild<QLineEdit *>(QString::fromLatin1(nome));
        ASSERT_NE(caixa, nullptr);
        // Settled on the remark first (leaving "Valor a Pagar" moves the
        // focus to the type list), so that entering the box is all it sees.
        baixa->Edit1->setFocus();
        baixa->Edit1->setFocus();
        ASSERT_EQ(baixa->focusWidget(), baixa->Edit1);
        caixa->clear();
        caixa->setFocus();
        ASSERT_EQ(baixa->focusWidget(), caixa);
        EXPECT_EQ(caixa->text(), u"0,00"_s);
        // A charge typed there stays when the box is entered again.
        caixa->setText(u"3,50"_s);
        baixa->Edit1->setFocus();
        caixa->setFocus();
        EXPECT_EQ(caixa->text(), u"3,50"_s);
    }
}

TEST_P(PayablesScreensTest, TheSupplierReceiptIsSignedByWhomThePayerNamesElseByTheSupplier)
{
    const struct
    {
        std::optional<QString> resposta;
        QString assinante;
    } casos[] = {{u"  Paulo Reis "_s, u"Paulo Reis"_s}, {std::nullopt, u"ACME DISTRIBUIDORA"_s},
                 {u" "_s, u"ACME DISTRIBUIDORA"_s}};
    for (const auto &c : casos) {
        const int titulo = aPagar("000200", "100", QDate(2024, 3, 25));
        std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_BaixaPagar"_s, contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        auto *baixa = qobject_cast<finance::forms::TF_BaixaPagar *>(tela.get());
        baixa->setProperty("cod", titulo);
        baixa->setProperty("cdemp", 1);
        baixa->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(baixa));
        QStringList perguntas;
        baixa->perguntar = [&](const QString &titulo, const QString &rotulo, const QString &) {
            perguntas << titulo + u" / "_s + rotulo;
            return c.resposta;
        };
        digitar(baixa->valorBaixa, u"10"_s);
        sair(baixa->valorBaixa);
        caixas.clear();
        caixas.answer(u"Sim"_s); // Confirma Baixa?
        caixas.answer(u"Não"_s); // Incluir no livro caixa?
        caixas.answer(u"Sim"_s); // receipt
        int recibos = 0;
        modais.expect([&](QWidget *w) {
            auto *r = qobject_cast<finance::forms::Tf_Recibo *>(w);
            ASSERT_NE(r, nullptr);
            ++recibos;
            EXPECT_EQ(r->assinante, c.assinante);
            r->BitBtn1->click();
            r->reject();
        });
        baixa->btconf->click();
        EXPECT_EQ(recibos, 1);
        EXPECT_EQ(caixas.texts().value(2), u"Deseja emitir um recibo para o fornecedor assinar?"_s);
        EXPECT_EQ(perguntas, QStringList{u"Quem irá assinar o recibo / Informe aqui:"_s});
        EXPECT_EQ(rows(u"SELECT RAZAOFOR, ASSINANTE, VALOR FROM T_RECIBO ORDER BY RECNO DESC"_s).value(0),
                  u"ACME DISTRIBUIDORA|%1|10.00"_s.arg(c.assinante));
    }
}

// The supplier receipt opened by the settlement carries the company as the
// payer, the amount paid, the account's name and the remark as its
// reference lines, and the supplier's own fields, trimmed, with the labels
// its document asks for.
TEST_P(PayablesScreensTest, TheSupplierReceiptCarriesThePayerTheSupplierAndTheLabelsOfItsDocument)
{
    const struct
    {
        const char *documento, *registro, *estado, *esperado, *cidade;
    } casos[] = {
        {" 12345678909 ", " 112233 ", "SP", "CPF: 12345678909     RG: 112233", "FRANCA/SP"},
        {"11222333000181", "445566", "", "CNPJ: 11222333000181     INSC.EST.: 445566", "FRANCA"},
        {"  ", "", "MG", "", "FRANCA/MG"},
        // No document: the registration still takes the label of a person.
        {" ", " 778899 ", "", "     RG: 778899", "FRANCA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.esperado);
        db().command(u"UPDATE T_FOR SET FANT = ' ACME ', CNPJ_CPFFOR = ?, INSC_RGFOR = ?, CEPFOR = '14400000', "
                     "ENDFOR = ' RUA DAS FLORES 10 ', BAIFOR = ' CENTRO ', CIDFOR = ' FRANCA ', ESTFOR = ? "
                     "WHERE CDFOR = 50"_s,
                     {QString::fromLatin1(c.documento), QString::fromLatin1(c.registro), QString::fromLatin1(c.estado)});
        const int titulo = aPagar("000210", "100", QDate(2024, 3, 25));
        std::unique_ptr<QWidget> tela;
        finance::forms::TF_BaixaPagar *baixa = nullptr;
        ASSERT_NO_FATAL_FAILURE(abrirBaixaAPagar(titulo, tela, baixa));
        baixa->perguntar = [](const QString &, const QString &, const QString &) { return std::optional<QString>(); };
        digitar(baixa->valorBaixa, u"1234,5"_s);
        baixa->valorBaixa->setText(u"40,5"_s);
        sair(baixa->valorBaixa);
        baixa->Edit1->setFocus();
        QTest::keyClicks(baixa->Edit1, u"nf 77"_s);
        caixas.clear();
        caixas.answer(u"Sim"_s); // Confirma Baixa?
        caixas.answer(u"Não"_s); // Incluir no livro caixa?
        caixas.answer(u"Sim"_s); // receipt
        QStringList campos;
        modais.expect([&](QWidget *w) {
            auto *r = qobject_cast<finance::forms::Tf_Recibo *>(w);
            ASSERT_NE(r, nullptr);
            campos << r->DBEdit3->text() << r->DBEdit4->text() << r->DBEdit5->text() << r->DBEdit6->text()
                   << r->DBEdit8->text() << r->fantfor << r->nomefor << r->cidfor << r->endfor << r->cepfor
                   << r->cpffor << r->assinante;
            r->reject();
        });
        baixa->btconf->click();
        // The receipt shows the company's CNPJ (12345678000195) in its mask.
        ASSERT_EQ(contexto.EmpresaAtual().CNPJEMP(), u"12345678000195"_s);
        EXPECT_EQ(campos, (QStringList{contexto.EmpresaAtual().FANTEMP(), u"12.345.678/0001-95"_s,
                                       u"FORNECEDORES"_s, u"NF 77"_s, u"40,50"_s, u"ACME"_s, u"ACME DISTRIBUIDORA"_s,
                                       QString::fromLatin1(c.cidade), u"END.: RUA DAS FLORES 10 - CENTRO"_s,
                                       u"CEP.: 14400000"_s, QString::fromLatin1(c.esperado),
                                       u"ACME DISTRIBUIDORA"_s}));
    }
}

TEST_P(PayablesScreensTest, ABatchMarkedWithSpaceIsPaidTogether)
{
    const int a = aPagar("000123", "100", QDate(2024, 3, 20));
    const int b = aPagar("000124", "50", QDate(2024, 3, 21), 51);
    aPagar("000125", "70", QDate(2024, 3, 22));
    db().command(u"UPDATE T_PAG SET PCTIT = 30 WHERE AUTOCOD = ?"_s, {a});
    std::unique_ptr<QWidget> dono;
    finance::forms::TF_BaixaLotePag *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"21032024"_s, 2, 2));
    EXPECT_EQ(f->marcados->text(), u"2"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_B);
    EXPECT_EQ(f->DBGrid1->currentRow(), 1) << "a letter jumps to the supplier";
    int confirmacoes = 0;
    f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
        ++confirmacoes;
        EXPECT_EQ(d.qtde->text(), u" 2"_s);
        EXPECT_EQ(d.total->text(), u" 120,00"_s) << "each open balance";
        digitar(d.Edit1, u"lote"_s);
        caixas.answer(u"Sim"_s);
        caixas.answer(u"Sim"_s);
        d.BitBtn1->click();
        return d.result() == QDialog::Accepted;
    };
    f->BitBtn4->click();
    EXPECT_EQ(confirmacoes, 1);
    EXPECT_EQ(rows(u"SELECT CODPAG, VALOR, OBS FROM T_PAGB ORDER BY AUTOCOD"_s),
              (QStringList{u"%1|70.00|lote"_s.arg(a), u"%1|50.00|lote"_s.arg(b)}));
    EXPECT_EQ(rows(u"SELECT NUMDOC, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"P-000123/1/1|70.00"_s, u"P-000124/1/1|50.00"_s}));
    EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "the list empties";
}

// "Data Baixa" of the batch is today and typed over only with the right to
// settle with another date; a day typed ahead is paid on that day, an
// impossible day is refused before the question and pays nothing.
TEST_P(PayablesScreensTest, ABatchTypedAheadIsPaidOnThatDayAndAnImpossibleDayIsRefused)
{
    const int a = aPagar("000150", "80", QDate(2024, 3, 20));
    const QDate hoje = contexto.Relogio().now().date();
    const QDate adiante = hoje.addDays(9);
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito ? "with the right" : "without the right");
        if (direito)
            contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
        else
            contexto.habilitados.remove(u"FinanceiroBaixarcomdataretroativa1"_s);
        std::unique_ptr<QWidget> dono;
        finance::forms::TF_BaixaLotePag *f = nullptr;
        ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"20032024"_s, 1, 1));
        QStringList ditos;
        f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
            EXPECT_EQ(d.baixa->text(), hoje.toString(u"dd/MM/yyyy"_s));
            EXPECT_EQ(d.baixa->isReadOnly(), !direito);
            if (!direito)
                return false;
            caixas.clear();
            digitar(d.baixa, u"31022024"_s);
            caixas.answer(u"OK"_s);
            d.BitBtn1->click();
            ditos = caixas.texts();
            EXPECT_NE(d.result(), QDialog::Accepted);
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 0);
            caixas.clear();
            digitar(d.baixa, adiante.toString(u"ddMMyyyy"_s));
            caixas.answer(u"Sim"_s);
            caixas.answer(u"Sim"_s);
            d.BitBtn1->click();
            ditos << caixas.texts();
            return d.result() == QDialog::Accepted;
        };
        f->BitBtn4->click();
        if (!direito) {
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 0);
            continue;
        }
        ASSERT_EQ(ditos.size(), 3) << ditos.join(u" | "_s).toStdString();
        EXPECT_EQ(ditos[0], u"\"31/02/2024\" não é uma data válida em Data Baixa. Informe a data como dd/mm/aaaa."_s);
        EXPECT_EQ(ditos.mid(1), (QStringList{u"Deseja continuar com o processo?"_s, u"Incluir no livro caixa?"_s}));
        const QString dia = adiante.toString(u"yyyy-MM-dd"_s) + u" 00:00:00"_s;
        EXPECT_EQ(rows(u"SELECT CODPAG, DTBAI, VALOR FROM T_PAGB"_s), QStringList{u"%1|%2|80.00"_s.arg(a).arg(dia)});
        EXPECT_EQ(rows(u"SELECT DATALAN, VALOR, STATUS FROM T_FLUXOCX"_s), QStringList{dia + u"|80.00|D"_s});
        EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "the list empties";
    }
}

// A day half typed into "Data Baixa" ("16/03/20") is no date: "Confirma"
// pressed from the box says so, keeps the focus there and pays nothing; the
// day typed whole afterwards is the one paid.
TEST_P(PayablesScreensTest, AHalfTypedBatchDayIsRefusedAndPaysNothing)
{
    const int a = aPagar("000151", "80", QDate(2024, 3, 20));
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    std::unique_ptr<QWidget> dono;
    finance::forms::TF_BaixaLotePag *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"20032024"_s, 1, 1));
    QStringList ditos, depois;
    QString foco;
    f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        d.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        d.baixa->setFocus();
        d.baixa->selectAll();
        QTest::keyClick(d.baixa, Qt::Key_Delete);
        QTest::keyClicks(d.baixa, u"160320"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        ditos = caixas.texts();
        foco = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s) + count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
        digitar(d.baixa, u"15032024"_s);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
        depois = caixas.texts();
        return d.result() == QDialog::Accepted;
    };
    f->BitBtn4->click();
    ASSERT_EQ(ditos.size(), 1) << ditos.join(u" | "_s).toStdString();
    EXPECT_EQ(ditos[0], u"\"16/03/20\" não é uma data válida em Data Baixa. Informe a data como dd/mm/aaaa."_s);
    EXPECT_EQ(foco, u"baixa"_s);
    EXPECT_EQ(depois, (QStringList{u"Deseja continuar com o processo?"_s, u"Incluir no livro caixa?"_s}));
    EXPECT_EQ(rows(u"SELECT CODPAG, DTBAI FROM T_PAGB"_s), QStringList{u"%1|2024-03-15 00:00:00"_s.arg(a)});
    EXPECT_EQ(rows(u"SELECT STATIT, DTPAG FROM T_PAG WHERE AUTOCOD = ?"_s, {a}),
              QStringList{u"Q|2024-03-15 00:00:00"_s});
}

// With nothing marked the confirmation shows 0 and 0,00, still asks to go
// on and about the cash book, pays nothing and empties the list; with
// INTDIRLIVCX "S" a marked batch goes to the cash book without the question,
// without it a "Não" keeps the payments out of the cash book.
TEST_P(PayablesScreensTest, ABatchWithNothingMarkedPaysNothingAndTheCashBookFollowsTheSetting)
{
    const int a = aPagar("000160", "80", QDate(2024, 3, 20));
    const int b = aPagar("000161", "35", QDate(2024, 3, 20), 51);
    struct Caso
    {
        const char *regra;
        const char *intdirlivcx;
        int marcados;
        QStringList respostas, perguntas;
        QString qtde, total;
        QStringList pagos, caixa;
    };
    const Caso casos[] = {
        {"nothing marked", "N", 0, {u"Sim"_s, u"Sim"_s},
         {u"Deseja continuar com o processo?"_s, u"Incluir no livro caixa?"_s}, u" 0"_s, u" 0,00"_s, {}, {}},
        {"the question answered no", "N", 1, {u"Sim"_s, u"Não"_s},
         {u"Deseja continuar com o processo?"_s, u"Incluir no livro caixa?"_s}, u" 1"_s, u" 80,00"_s,
         {u"%1|80.00"_s.arg(a)}, {}},
        {"the setting writes without asking", "S", 2, {u"Sim"_s}, {u"Deseja continuar com o processo?"_s}, u" 2"_s,
         u" 115,00"_s, {u"%1|80.00"_s.arg(a), u"%1|35.00"_s.arg(b)},
         {u"P-000160/1/1|80.00|D|P|N"_s, u"P-000161/1/1|35.00|D|P|N"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"DELETE FROM T_PAGB"_s);
        db().command(u"DELETE FROM T_FLUXOCX"_s);
        db().command(u"UPDATE T_PAG SET STATIT = 'A', PCTIT = 0"_s);
        contexto.config.SetINTDIRLIVCX(QString::fromLatin1(c.intdirlivcx));
        std::unique_ptr<QWidget> dono;
        finance::forms::TF_BaixaLotePag *f = nullptr;
        ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"20032024"_s, 2, c.marcados));
        QStringList ditos;
        QString qtde, total;
        f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
            qtde = d.qtde->text();
            total = d.total->text();
            caixas.clear();
            for (const QString &r : c.respostas)
                caixas.answer(r);
            d.BitBtn1->click();
            ditos = caixas.texts();
            return d.result() == QDialog::Accepted;
        };
        f->BitBtn4->click();
        EXPECT_EQ(qtde, c.qtde);
        EXPECT_EQ(total, c.total);
        EXPECT_EQ(ditos, c.perguntas);
        EXPECT_EQ(rows(u"SELECT CODPAG, VALOR FROM T_PAGB ORDER BY AUTOCOD"_s), c.pagos);
        EXPECT_EQ(rows(u"SELECT NUMDOC, VALOR, STATUS, TPIMP, TRANSFSN FROM T_FLUXOCX ORDER BY NRLAN"_s), c.caixa);
        EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "the list empties";
    }
}

// "Portador" of the batch starts on the carrier the marked titles were
// entered on, typed as its code, its name or both; titles of different
// carriers, or of none the list holds, leave the list's first.
TEST_P(PayablesScreensTest, TheBatchProposesTheCarrierTheTitlesWereEnteredOn)
{
    const struct
    {
        const char *primeiro, *segundo, *proposto;
    } casos[] = {{"900", "900", "CARTEIRA"},       {"CARTEIRA", "900 - CARTEIRA", "CARTEIRA"},
                 {"carteira", "CARTEIRA", "CARTEIRA"}, {"341", "341", "ITAU"},
                 {"900", "341", "BRADESCO"},      {"", "", "BRADESCO"},
                 {"777", "777", "BRADESCO"}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.primeiro) + " / " + caso.segundo);
        db().command(u"DELETE FROM T_PAG"_s);
        const int a = aPagar("000123", "100", QDate(2024, 3, 20));
        const int b = aPagar("000124", "50", QDate(2024, 3, 20), 51);
        db().command(u"UPDATE T_PAG SET CDPOR = ? WHERE AUTOCOD = ?"_s, {QString::fromLatin1(caso.primeiro), a});
        db().command(u"UPDATE T_PAG SET CDPOR = ? WHERE AUTOCOD = ?"_s, {QString::fromLatin1(caso.segundo), b});
        std::unique_ptr<QWidget> dono;
        auto *f = abrir<finance::forms::TF_BaixaLotePag>(u"TF_BaixaLotePag"_s, dono);
        ASSERT_NE(f, nullptr);
        digitar(f->ini, u"20032024"_s);
        digitar(f->fin, u"20032024"_s);
        f->BitBtn1->click();
        ASSERT_EQ(f->DBGrid1->rowCount(), 2);
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, 0);
        QTest::keyClick(f->DBGrid1, Qt::Key_Space);
        QTest::keyClick(f->DBGrid1, Qt::Key_Space);
        QString proposto;
        f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
            proposto = d.cbpor->currentText();
            return false;
        };
        f->BitBtn4->click();
        EXPECT_EQ(proposto, QString::fromLatin1(caso.proposto));
    }
}

// The payment row takes the carrier "Portador" proposed (the one the marked
// titles were entered on, else the list's first by name), and the remark is
// kept as typed.
TEST_P(PayablesScreensTest, TheBatchPaysFromTheProposedCarrierAndKeepsTheRemarkAsTyped)
{
    const struct
    {
        const char *primeiro, *segundo, *proposto, *codpor;
    } casos[] = {{"900", "900", "CARTEIRA", "900"},
                 {"341", "341", "ITAU", "341"},
                 {"900", "341", "BRADESCO", "237"},
                 {"", "", "BRADESCO", "237"},
                 {"777", "777", "BRADESCO", "237"}};
    const int a = aPagar("000123", "100", QDate(2024, 3, 20));
    const int b = aPagar("000124", "50", QDate(2024, 3, 20), 51);
    for (const auto &caso : casos) {
        SCOPED_TRACE(std::string(caso.primeiro) + " / " + caso.segundo);
        // Both open again, each on the carrier of the case.
        db().command(u"DELETE FROM T_PAGB"_s);
        db().command(u"UPDATE T_PAG SET STATIT = 'A', PCTIT = 0, CDPOR = CASE WHEN AUTOCOD = ? THEN ? ELSE ? END"_s,
                     {a, QString::fromLatin1(caso.primeiro), QString::fromLatin1(caso.segundo)});
        std::unique_ptr<QWidget> dono;
        finance::forms::TF_BaixaLotePag *f = nullptr;
        ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"20032024"_s, 2, 2));
        QString proposto;
        f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
            proposto = d.cbpor->currentText();
            digitar(d.Edit1, u"Pago em lote, conferir"_s);
            caixas.clear();
            caixas.answer(u"Sim"_s);
            caixas.answer(u"Não"_s);
            d.BitBtn1->click();
            return d.result() == QDialog::Accepted;
        };
        f->BitBtn4->click();
        EXPECT_EQ(proposto, QString::fromLatin1(caso.proposto));
        const QString codpor = QString::fromLatin1(caso.codpor);
        EXPECT_EQ(rows(u"SELECT CODPAG, CODPOR, OBS FROM T_PAGB ORDER BY AUTOCOD"_s),
                  (QStringList{u"%1|%2|Pago em lote, conferir"_s.arg(a).arg(codpor),
                               u"%1|%2|Pago em lote, conferir"_s.arg(b).arg(codpor)}));
    }
}

// Every column of the payment and of its cash-book row comes from where it
// belongs: the day, type, carrier and remark (cut to 40) from the dialog,
// the account, value and company of each title from the title, the user
// and the company from the login. The title of another company, listed
// with the company filter blank, is paid by the logged one (EMPPAG 2,
// CDEMP 1); the type and carrier chosen are the last of their lists, so a
// code taken from another position shows.
TEST_P(PayablesScreensTest, ABatchWritesEachColumnFromTheDialogTheTitleAndTheLogin)
{
    const int a = aPagar("000301", "100", QDate(2024, 3, 20));
    const int b = aPagar("000302", "45", QDate(2024, 3, 20), 51);
    db().command(u"UPDATE T_PAG SET CDEMP = 2, CODRED = 310, CDPOR = '' WHERE AUTOCOD = ?"_s, {a});
    db().command(u"UPDATE T_CONFIG SET NEGABXTITUTRAEMP = 'N'"_s);
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED) VALUES (98, 'TRANSFERENCIA', 300)"_s);
    std::unique_ptr<QWidget> dono;
    finance::forms::TF_BaixaLotePag *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"20032024"_s, 2, 2, true));
    QString tipo, portador, proposto;
    f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
        proposto = d.cbpor->currentText();
        EXPECT_EQ(d.qtde->text(), u" 2"_s);
        EXPECT_EQ(d.total->text(), u" 145,00"_s);
        digitar(d.baixa, u"18032024"_s);
        d.tipo->setFocus();
        QTest::keyClick(d.tipo, Qt::Key_End);
        d.cbpor->setFocus();
        QTest::keyClick(d.cbpor, Qt::Key_End);
        tipo = d.tipo->currentText();
        portador = d.cbpor->currentText();
        digitar(d.Edit1, u"PAGAMENTO DO LOTE DE MARCO CONFERIDO POR ANA"_s);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        d.BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Deseja continuar com o processo?"_s});
        return d.result() == QDialog::Accepted;
    };
    f->BitBtn4->click();
    EXPECT_EQ(tipo, u"TRANSFERENCIA"_s) << "the last payment type by code";
    const QString cdtpg = u"98"_s;
    const QStringList codpor = rows(u"SELECT CDBAN FROM T_BCO WHERE DEBAN = ?"_s, {portador});
    ASSERT_EQ(codpor.size(), 1) << portador.toStdString();
    EXPECT_NE(portador, proposto) << "a carrier other than the one proposed";
    const QString dia = u"2024-03-18 00:00:00"_s;
    const QString obs = u"PAGAMENTO DO LOTE DE MARCO CONFERIDO POR"_s;
    EXPECT_EQ(rows(u"SELECT CODPAG, DTBAI, CODRED, VALOR, CODUSU, CDTPG, CODPOR, OBS, CDEMP, EMPPAG FROM T_PAGB "
                   "ORDER BY AUTOCOD"_s),
              (QStringList{u"%1|%2|310|100.00|ANA|%3|%4|%5|1|2"_s.arg(a).arg(dia, cdtpg, codpor[0].trimmed(), obs),
                           u"%1|%2|300|45.00|ANA|%3|%4|%5|1|1"_s.arg(b).arg(dia, cdtpg, codpor[0].trimmed(), obs)}));
    EXPECT_EQ(rows(u"SELECT CDEMP, CODUSU, DATALAN, CODRED, CDTPG, STATUS, CODPOR, TRANSFSN, TPIMP, NUMDOC, HISTO, "
                   "VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"1|ANA|%1|310|%2|D|%3|N|P|P-000301/1/1|ACME DISTRIBUIDORA|100.00"_s.arg(
                               dia, cdtpg, codpor[0].trimmed()),
                           u"1|ANA|%1|300|%2|D|%3|N|P|P-000302/1/1|BETA PAPEIS|45.00"_s.arg(dia, cdtpg,
                                                                                          codpor[0].trimmed())}));
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG ORDER BY AUTOCOD"_s),
              (QStringList{u"Q|100.00"_s, u"Q|45.00"_s}));
    EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "the list empties";
}

// The batch's supplier lookup shows its six columns over t_for and brings
// the code back with its name; leaving the supplier box with a code the
// "Empresa Cad:" company does not register blanks the name.
TEST_P(PayablesScreensTest, TheBatchLooksTheSupplierUpAndBlanksAnUnknownOnesName)
{
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaLotePag>(u"TF_BaixaLotePag"_s, dono);
    ASSERT_NE(f, nullptr);
    dialogos.pedidos.clear();
    dialogos.resposta = u"51"_s;
    f->SpeedButton1->click();
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_for"_s);
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdfor"_s);
    EXPECT_EQ(dialogos.pedidos[0].campos, (QStringList{u"defor"_s, u"cidfor"_s, u"estfor"_s, u"cnpj_cpffor"_s,
                                                       u"insc_rgfor"_s, u"cdfor"_s}));
    EXPECT_EQ(dialogos.pedidos[0].titulos,
              (QStringList{u"Nome"_s, u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Código"_s}));
    EXPECT_EQ(f->Edit1->text(), u"51"_s);
    EXPECT_EQ(f->stfor->text(), u"BETA PAPEIS"_s);
    EXPECT_EQ(QApplication::focusWidget(), f->Edit1) << "the focus stays on the supplier box";

    f->Edit1->setFocus();
    f->Edit1->setText(u"999"_s);
    QTest::keyClick(f->Edit1, Qt::Key_Tab);
    EXPECT_TRUE(f->stfor->text().isEmpty());
}

// A double click on a row of the batch marks that title blue and goes to
// the next, a second one clears it; a lower-case letter goes to the first
// supplier starting with it; Space and a double click on the empty list do
// nothing.
TEST_P(PayablesScreensTest, ADoubleClickMarksTheBatchTitleAndALetterFindsTheSupplier)
{
    std::unique_ptr<QWidget> vazio;
    finance::forms::TF_BaixaLotePag *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(listarLote(f, vazio, u"20032024"_s, u"20032024"_s, 0, 1));
    emit f->DBGrid1->cellDoubleClicked(0, 0);
    EXPECT_EQ(f->marcados->text(), u"0"_s);

    aPagar("000501", "100", QDate(2024, 3, 20));
    aPagar("000502", "45", QDate(2024, 3, 20), 51);
    aPagar("000503", "70", QDate(2024, 3, 21));
    std::unique_ptr<QWidget> dono;
    ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"21032024"_s, 3, 0));
    EXPECT_EQ(f->DBGrid1->item(1, 0)->text(), u"BETA PAPEIS"_s) << "by due date, then supplier";
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    // A double click as the mouse gives it: a click, then the second press.
    const auto duplo = [&](int linha) {
        const QPoint ponto = f->DBGrid1->visualItemRect(f->DBGrid1->item(linha, 1)).center();
        QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, ponto);
    };
    duplo(1);
    EXPECT_EQ(f->DBGrid1->item(1, 0)->foreground().color(), QColor(Qt::blue));
    EXPECT_NE(f->DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(f->DBGrid1->currentRow(), 2) << "on to the next title";
    EXPECT_EQ(f->marcados->text(), u"1"_s);
    duplo(1);
    EXPECT_NE(f->DBGrid1->item(1, 0)->foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(f->marcados->text(), u"0"_s);
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(2, 0);
    QTest::keyClicks(f->DBGrid1, u"b"_s);
    EXPECT_EQ(f->DBGrid1->currentRow(), 1);
    QTest::keyClicks(f->DBGrid1, u"a"_s);
    EXPECT_EQ(f->DBGrid1->currentRow(), 0);
    EXPECT_EQ(f->marcados->text(), u"0"_s) << "a letter marks nothing";
}

// The batch confirmation as it shows: the theme's logo, today in "Data
// Baixa", every payment type (an inactive one too) with the first chosen,
// the carriers not marked inactive by name with the first chosen, and the
// count and total of nothing marked.
TEST_P(PayablesScreensTest, TheBatchConfirmationShowsTheLogoTheTypesAndTheActiveCarriers)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (97, 'ANTIGO', 'N')"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('1', 'AAA BANCO', 'S'), ('2', 'AAB FECHADO', 'N')"_s);
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    contexto.estilo.LogoImage = pasta.filePath(u"logo.png"_s);
    QImage figura(7, 5, QImage::Format_RGB32);
    figura.fill(Qt::darkGreen);
    ASSERT_TRUE(figura.save(contexto.estilo.LogoImage, "PNG"));
    finance::forms::TF_FinalBxLotePag d(contexto, {});
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    EXPECT_EQ(d.windowTitle(), u"Confirma Baixa em Lote"_s);
    EXPECT_EQ(d.Image->pixmap().size(), QSize(7, 5));
    EXPECT_EQ(d.baixa->text(), contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s));
    QStringList tipos, portadores;
    for (int i = 0; i < d.tipo->count(); ++i)
        tipos << d.tipo->itemText(i);
    for (int i = 0; i < d.cbpor->count(); ++i)
        portadores << d.cbpor->itemText(i);
    EXPECT_TRUE(tipos.contains(u"ANTIGO"_s)) << tipos.join(u" | "_s).toStdString();
    EXPECT_EQ(tipos.size(), count(u"SELECT COUNT(*) FROM T_TPGTO"_s));
    EXPECT_EQ(d.tipo->currentIndex(), 0);
    EXPECT_EQ(portadores, (QStringList{u"AAA BANCO"_s, u"BRADESCO"_s, u"CARTEIRA"_s, u"ITAU"_s}));
    EXPECT_EQ(d.cbpor->currentText(), u"AAA BANCO"_s) << "nothing marked: the first";
    EXPECT_EQ(d.qtde->text(), u" 0"_s);
    EXPECT_EQ(d.total->text(), u" 0,00"_s);
}

// A supplier code that is no number is refused by "Ok" with its message,
// and the list shown before stays with its mark; the code typed whole lists
// that supplier's titles.
TEST_P(PayablesScreensTest, ABatchSupplierCodeThatIsNoNumberIsRefusedAndKeepsTheList)
{
    aPagar("000401", "100", QDate(2024, 3, 20));
    aPagar("000402", "45", QDate(2024, 3, 20), 51);
    std::unique_ptr<QWidget> dono;
    finance::forms::TF_BaixaLotePag *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"20032024"_s, 2, 1));
    EXPECT_EQ(f->marcados->text(), u"1"_s);
    f->Edit1->setText(u"5O"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe somente números em Fornecedor."_s});
    EXPECT_EQ(f->DBGrid1->rowCount(), 2) << "the list stays";
    EXPECT_EQ(f->marcados->text(), u"1"_s) << "and its mark";
    f->Edit1->setText(u"51"_s);
    caixas.clear();
    f->BitBtn1->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 0)->text(), u"BETA PAPEIS"_s);
}

// Leaving the supplier box looks the name up in the "Empresa Cad:" company
// as it is then, also when the code was not typed over: supplier 50 of
// company 1 has no namesake in company 2, so its name goes blank there and
// comes back with company 1.
TEST_P(PayablesScreensTest, LeavingTheBatchSupplierBoxLooksTheNameUpInTheRegisterCompanyAsItIs)
{
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaLotePag>(u"TF_BaixaLotePag"_s, dono);
    ASSERT_NE(f, nullptr);
    ASSERT_GE(f->cbempcad->findText(u"2"_s), 0);
    f->Edit1->setFocus();
    QTest::keyClicks(f->Edit1, u"50"_s);
    QTest::keyClick(f->Edit1, Qt::Key_Tab);
    EXPECT_EQ(f->stfor->text(), u"ACME DISTRIBUIDORA"_s);
    for (const auto &[empresa, nome] : {std::pair{"2", ""}, std::pair{"1", "ACME DISTRIBUIDORA"}}) {
        SCOPED_TRACE(empresa);
        f->cbempcad->setCurrentIndex(f->cbempcad->findText(QString::fromLatin1(empresa)));
        f->Edit1->setFocus();
        QTest::keyClick(f->Edit1, Qt::Key_Tab);
        EXPECT_EQ(f->stfor->text(), QString::fromLatin1(nome));
    }
}

// "Ok" lists by the company of the title ("Empresa", all when blank), the
// supplier in the "Empresa Cad:" register (supplier 52 is registered in
// company 2 only) and the due dates, the last
// day to its end; by due date, supplier name and value. Every title has a
// company, a supplier register, a value and a due time of its own.
TEST_P(PayablesScreensTest, TheBatchListFollowsTheTitlesCompanyTheRegisterCompanyAndTheWholeLastDay)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CODRED) VALUES (52, 2, 'ZETA FILIAL', 300)"_s);
    const auto titulo = [&](const char *cdtit, const char *valor, QDateTime vence, int cdemp, int cdfor, int empfor) {
        const int k = aPagar(cdtit, valor, vence.date(), cdfor);
        db().command(u"UPDATE T_PAG SET CDEMP = ?, EMPFOR = ?, VENTIT = ? WHERE AUTOCOD = ?"_s,
                     {cdemp, empfor, procedures::sql::bind(QVariant(vence)), k});
    };
    const QDate dia(2024, 3, 20);
    titulo("000601", "100", QDateTime(dia, QTime(0, 0)), 1, 50, 1);
    titulo("000602", "45", QDateTime(dia, QTime(0, 0)), 2, 50, 1);
    titulo("000603", "70", QDateTime(dia, QTime(0, 0)), 1, 52, 2);
    titulo("000604", "30", QDateTime(dia, QTime(0, 0)), 1, 51, 1);
    titulo("000605", "80", QDateTime(dia.addDays(1), QTime(23, 59, 30)), 1, 50, 1);
    titulo("000606", "20", QDateTime(dia.addDays(-1), QTime(23, 0)), 1, 50, 1);
    const int pago = aPagar("000607", "90", dia);
    db().command(u"UPDATE T_PAG SET STATIT = 'Q', PCTIT = 90 WHERE AUTOCOD = ?"_s, {pago});

    struct Caso
    {
        const char *empresa, *fornecedor, *cadastro, *ini, *fin;
        QStringList titulos;
    };
    const QList<Caso> casos{
        {"", "", "1", "20032024", "20032024", {u"000602"_s, u"000601"_s, u"000604"_s, u"000603"_s}},
        {"1", "", "1", "20032024", "20032024", {u"000601"_s, u"000604"_s, u"000603"_s}},
        {"", "50", "1", "20032024", "20032024", {u"000602"_s, u"000601"_s}},
        {"", "52", "2", "20032024", "20032024", {u"000603"_s}},
        {"", "52", "1", "20032024", "20032024", {}},
        {"2", "50", "1", "20032024", "20032024", {u"000602"_s}},
        {"1", "", "1", "20032024", "21032024", {u"000601"_s, u"000604"_s, u"000603"_s, u"000605"_s}},
        {"1", "50", "1", "", "", {u"000606"_s, u"000601"_s, u"000605"_s}},
    };
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaLotePag>(u"TF_BaixaLotePag"_s, dono);
    ASSERT_NE(f, nullptr);
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.empresa) + "|" + c.fornecedor + "|" + c.cadastro + "|" + c.ini + "|" + c.fin);
        const int empresa = f->cbemp->findText(QString::fromLatin1(c.empresa));
        const int cadastro = f->cbempcad->findText(QString::fromLatin1(c.cadastro));
        ASSERT_GE(empresa, 0);
        ASSERT_GE(cadastro, 0);
        f->cbemp->setCurrentIndex(empresa);
        f->cbempcad->setCurrentIndex(cadastro);
        f->Edit1->setText(QString::fromLatin1(c.fornecedor));
        for (auto [caixa, texto] : {std::pair{f->ini, c.ini}, std::pair{f->fin, c.fin}}) {
            caixa->clear();
            if (*texto)
                digitar(caixa, QString::fromLatin1(texto));
        }
        caixas.clear();
        f->BitBtn1->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        QStringList listados;
        for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
            listados << f->DBGrid1->item(r, 1)->text();
        EXPECT_EQ(listados, c.titulos);
    }
    // The row as the grid shows it: supplier, number, instalment, due day,
    // value and the title's company.
    f->cbemp->setCurrentIndex(f->cbemp->findText(u"2"_s));
    f->Edit1->clear();
    digitar(f->ini, u"20032024"_s);
    digitar(f->fin, u"20032024"_s);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    QStringList linha;
    for (int col = 0; col < f->DBGrid1->columnCount(); ++col)
        linha << f->DBGrid1->item(0, col)->text();
    EXPECT_EQ(linha, (QStringList{u"ACME DISTRIBUIDORA"_s, u"000602"_s, u"1/1"_s, u"20/03/2024"_s, u"45,00"_s, u"2"_s}));
}

// Shown while logged into company 2: "Empresa Cad:" holds every company in
// code order with the first chosen, "Empresa" a blank and every company
// with the logged one chosen, both dates today, and the list stays empty
// (a title due today included) until "Ok".
TEST_P(PayablesScreensTest, TheBatchOpensOnTheLoggedCompanyAndTodayWithAnEmptyList)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP) VALUES (3, 'LOJA SUL LTDA')"_s);
    contexto.empresa.SetCDEMP(2);
    const int k = aPagar("000701", "55", contexto.Relogio().now().date());
    db().command(u"UPDATE T_PAG SET CDEMP = 2 WHERE AUTOCOD = ?"_s, {k});
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaLotePag>(u"TF_BaixaLotePag"_s, dono);
    ASSERT_NE(f, nullptr);
    const auto itens = [](QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(itens(f->cbempcad), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(f->cbempcad->currentText(), u"1"_s);
    EXPECT_EQ(itens(f->cbemp), (QStringList{QString(), u"1"_s, u"2"_s, u"3"_s}));
    EXPECT_EQ(f->cbemp->currentText(), u"2"_s);
    const QString hoje = contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    EXPECT_EQ(f->ini->text(), hoje);
    EXPECT_EQ(f->fin->text(), hoje);
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    EXPECT_EQ(f->marcados->text(), u"0"_s);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 1)->text(), u"000701"_s);
}

// "Não" to going on leaves the confirmation open with nothing written;
// "Cancela" then closes it, and the list keeps its titles and the mark.
TEST_P(PayablesScreensTest, ABatchAnsweredNoStaysOpenAndCancelKeepsTheListAndItsMark)
{
    const int a = aPagar("000801", "65", QDate(2024, 3, 20));
    aPagar("000802", "25", QDate(2024, 3, 20), 51);
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    std::unique_ptr<QWidget> dono;
    finance::forms::TF_BaixaLotePag *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"20032024"_s, 2, 1));
    bool abertoDepoisDoNao = false, fechadoPeloCancela = false;
    QStringList ditos;
    f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
        d.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&d));
        caixas.clear();
        caixas.answer(u"Não"_s);
        d.BitBtn1->click();
        ditos = caixas.texts();
        abertoDepoisDoNao = d.isVisible() && d.result() != QDialog::Accepted;
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s) + count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
        d.BitBtn2->click();
        fechadoPeloCancela = !d.isVisible() && d.result() == QDialog::Rejected;
        return d.result() == QDialog::Accepted;
    };
    f->BitBtn4->click();
    EXPECT_EQ(ditos, QStringList{u"Deseja continuar com o processo?"_s});
    EXPECT_TRUE(abertoDepoisDoNao);
    EXPECT_TRUE(fechadoPeloCancela);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s) + count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {a}), QStringList{u"A|0.00"_s});
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->DBGrid1->item(0, 1)->text(), u"000801"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 0)->foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(f->marcados->text(), u"1"_s);
}

// With no active bearer the batch says so before asking to go on, and
// nothing is paid.
TEST_P(PayablesScreensTest, ABatchWithNoBearerIsRefusedBeforeTheQuestion)
{
    const int a = aPagar("000123", "100", QDate(2024, 3, 20));
    db().command(u"UPDATE T_BCO SET ATIVO = 'N'"_s);
    std::unique_ptr<QWidget> dono;
    finance::forms::TF_BaixaLotePag *f = nullptr;
    ASSERT_NO_FATAL_FAILURE(listarLote(f, dono, u"20032024"_s, u"20032024"_s, 1, 1));
    QStringList ditos;
    f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
        EXPECT_EQ(d.cbpor->count(), 0);
        caixas.clear();
        caixas.answer(u"OK"_s);
        d.BitBtn1->click();
        ditos = caixas.texts();
        return d.result() == QDialog::Accepted;
    };
    f->BitBtn4->click();
    EXPECT_EQ(ditos, QStringList{u"Escolha o portador (cadastre um portador ativo se a lista estiver vazia)."_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB WHERE CODPAG = ?"_s, {a}), 0);
}

// The two names open one batch screen, each side with its caption, columns
// and "Baixar" button; on both the same steps list the titles of two
// companies, mark one, refuse the batch while another company's title is
// listed (NEGABXTITUTRAEMP "S"), and otherwise hand the marked title to the
// side's confirmation, whose cancel keeps the list and its mark.
TEST_P(PayablesScreensTest, EachNameOpensItsOwnSideOfTheBatchAndBothRefuseAnotherCompanysTitle)
{
    const int pagarDaOutra = aPagar("000200", "60", QDate(2024, 3, 20));
    db().command(u"UPDATE T_PAG SET CDEMP = 2 WHERE AUTOCOD = ?"_s, {pagarDaOutra});
    aPagar("000201", "40", QDate(2024, 3, 21));
    titulo(900, 1, "60", QDate(2024, 3, 20), "0", "0", 10, 2);
    titulo(901, 1, "40", QDate(2024, 3, 21));
    struct Caso
    {
        QString classe, titulo, baixar, dica;
        int colunas;
        bool noTopo;
        QStringList tem, naoTem;
        // F2 in a filter box: the register looked up, the code chosen, the
        // label and the name it shows.
        QString cadastro, codigo, rotulo, nome;
    };
    const Caso casos[] = {
        {u"TF_BaixaLotePag"_s, u"Baixa de Contas a Pagar (em lote)"_s, u"BitBtn4"_s,
         u"pressione 2 clicks ou SPACE para marcar/desmarcar..."_s, 6, true, {u"SpeedButton1"_s, u"stfor"_s, u"marcados"_s},
         {u"stcli"_s, u"TotRec"_s, u"btnagrupar"_s, u"dtjuros"_s, u"SpeedButton2"_s}, u"t_for"_s, u"50"_s, u"stfor"_s,
         u"ACME DISTRIBUIDORA"_s},
        {u"TF_BaixaLoteRec"_s, u"Baixa de Contas a Receber (em lote)"_s, u"BitBtn2"_s,
         u"pressione 2 clicks ou ESPAÇO para marcar/desmarcar..."_s, 19, false,
         {u"SpeedButton1"_s, u"SpeedButton2"_s, u"stcli"_s, u"TotRec"_s, u"btnagrupar"_s, u"dtjuros"_s},
         {u"stfor"_s, u"marcados"_s}, u"t_cli"_s, u"10"_s, u"stcli"_s, u"MARIA SOUZA"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.classe.toStdString());
        std::unique_ptr<QWidget> dono;
        auto *f = abrir<finance::forms::BaixaEmLoteDeTitulos>(c.classe, dono);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->objectName(), c.classe);
        EXPECT_TRUE(f->inherits(("vx::finance::forms::" + c.classe.toStdString()).c_str()))
            << "its class goes by the name it opens by";
        EXPECT_EQ(f->windowTitle(), c.titulo);
        EXPECT_EQ(f->windowFlags().testFlag(Qt::WindowStaysOnTopHint), c.noTopo);
        EXPECT_EQ(f->DBGrid1->columnCount(), c.colunas);
        EXPECT_EQ(f->DBGrid1->toolTip(), c.dica);
        for (const QString &nome : c.tem)
            EXPECT_NE(f->findChild<QWidget *>(nome), nullptr) << nome.toStdString();
        for (const QString &nome : c.naoTem)
            EXPECT_EQ(f->findChild<QWidget *>(nome), nullptr) << nome.toStdString();
        auto *baixar = f->findChild<QPushButton *>(c.baixar);
        ASSERT_NE(baixar, nullptr);
        EXPECT_EQ(baixar->text(), u"Baixar"_s);

        dialogos.resposta = c.codigo;
        f->ini->setFocus();
        QTest::keyClick(f->ini, Qt::Key_F2);
        EXPECT_EQ(dialogos.consultas.value(dialogos.consultas.size() - 1), c.cadastro);
        EXPECT_EQ(f->Edit1->text(), c.codigo) << "F2 in a filter box types the code chosen";
        EXPECT_EQ(f->findChild<QLabel *>(c.rotulo)->text(), c.nome);
        f->Edit1->clear();

        f->cbemp->setCurrentIndex(0);
        f->ini->clear();
        f->fin->clear();
        f->BitBtn1->click();
        ASSERT_EQ(f->DBGrid1->rowCount(), 2) << "both companies' titles";
        int emp = -1;
        for (int col = 0; col < f->DBGrid1->columnCount(); ++col)
            if (f->DBGrid1->horizontalHeaderItem(col)->text() == u"Emp"_s)
                emp = col;
        ASSERT_GE(emp, 0);
        const int daLogada = f->DBGrid1->item(0, emp)->text() == u"1"_s ? 0 : 1;
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(daLogada, 0);
        QTest::keyClick(f->DBGrid1, Qt::Key_Space);
        EXPECT_EQ(f->DBGrid1->item(daLogada, 0)->foreground().color(), QColor(Qt::blue));

        int aberturas = 0;
        QString qtde;
        f->confirmar = [&](finance::forms::TF_FinalBxLotePag &d) {
            ++aberturas;
            qtde = d.qtde->text();
            return false;
        };
        f->executarConfirmacao = [&](finance::forms::Tf_FinalBxLote &d) {
            ++aberturas;
            qtde = d.StaticText1->text();
            return int(QDialog::Rejected);
        };
        db().command(u"UPDATE T_CONFIG SET NEGABXTITUTRAEMP = 'S'"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        baixar->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Nesta consulta existem títulos de outra empresa que poderão ser "
                                              "baixados somente pelas mesmas!"_s})
            << "the unmarked title of company 2 stops it";
        EXPECT_EQ(aberturas, 0);

        db().command(u"UPDATE T_CONFIG SET NEGABXTITUTRAEMP = 'N'"_s);
        caixas.clear();
        baixar->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'\n').toStdString();
        EXPECT_EQ(aberturas, 1);
        EXPECT_EQ(qtde, u" 1"_s) << "the marked title only";
        EXPECT_EQ(f->DBGrid1->rowCount(), 2) << "a cancelled confirmation keeps the list";
        EXPECT_EQ(f->DBGrid1->item(daLogada, 0)->foreground().color(), QColor(Qt::blue)) << "and its mark";
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s) + count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
}

TEST_P(PayablesScreensTest, UnifyingAccountsAsksFirstAndRefusesTheSameEntry)
{
    QWidget *tela = contexto.telas.criar(u"TF_UnifContas"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_UnifContas *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"O destino não pode ser o mesmo de origem!"_s});
    EXPECT_FALSE(f->orig->isEditable());
    EXPECT_FALSE(f->dest->isEditable());
    QStringList descricoes;
    for (int i = 0; i < f->orig->count(); ++i) {
        descricoes << f->orig->itemText(i);
        EXPECT_EQ(f->dest->itemText(i), f->orig->itemText(i));
        EXPECT_EQ(f->dest->itemData(i), f->orig->itemData(i));
    }
    EXPECT_EQ(descricoes, rows(u"SELECT TRIM(DECTA) FROM T_PLACON ORDER BY DECTA, CODRED"_s)) << "by description";
    // Only one of the two chosen: nothing is asked, nothing changes.
    for (QComboBox *escolhida : {f->orig, f->dest}) {
        f->orig->setCurrentIndex(-1);
        f->dest->setCurrentIndex(-1);
        escolhida->setCurrentIndex(escolhida->findData(311));
        caixas.clear();
        f->BitBtn1->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PLACON WHERE CODRED = 311"_s), 1);
    }
    aPagar("000123", "100", QDate(2024, 3, 20));
    f->orig->setCurrentIndex(f->orig->findData(311));
    f->dest->setCurrentIndex(f->dest->findData(300));
    caixas.answer(u"Não"_s);
    f->BitBtn1->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PLACON WHERE CODRED = 311"_s), 1);
    f->orig->setCurrentIndex(f->orig->findData(300));
    f->dest->setCurrentIndex(f->dest->findData(311));
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"Processo Concluído!"_s);
    EXPECT_EQ(rows(u"SELECT CODRED FROM T_PAG"_s), QStringList{u"311"_s});
    EXPECT_EQ(rows(u"SELECT CODRED FROM T_FOR ORDER BY CDFOR"_s), (QStringList{u"311"_s, u"311"_s}));
    EXPECT_EQ(f->orig->findData(300), -1) << "the origin left the lists";
}

// The accounts are chosen by description: two of one description are one
// entry and refused with the same message, each apart merges with another;
// the merge runs under the processing window, hidden again at its end and
// after a failure, and a failure leaves every row as it was.
TEST_P(PayablesScreensTest, UnifyingAccountsRefusesTwoOfOneDescriptionAndRunsUnderTheProcessingWindow)
{
    const int gemeaA = conta("TARIFAS BANCARIAS", "D", "A");
    const int gemeaB = conta("TARIFAS BANCARIAS", "D", "A");
    const int outra = conta("TAXAS E EMOLUMENTOS", "D", "A");
    const int titulo = aPagar("000170", "90", QDate(2024, 3, 20));
    db().command(u"UPDATE T_PAG SET CODRED = ? WHERE AUTOCOD = ?"_s, {gemeaA, titulo});
    test::JanelaDeProcessamento processamento;
    contexto.dm.DefinirStatusProcessamento(&processamento);
    QWidget *tela = contexto.telas.criar(u"TF_UnifContas"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_UnifContas *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    ASSERT_NE(f->orig->findData(gemeaA), -1);
    ASSERT_EQ(f->orig->itemText(f->orig->findData(gemeaA)), f->dest->itemText(f->dest->findData(gemeaB)));

    f->orig->setCurrentIndex(f->orig->findData(gemeaA));
    f->dest->setCurrentIndex(f->dest->findData(gemeaB));
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"O destino não pode ser o mesmo de origem!"_s});
    EXPECT_TRUE(processamento.mensagens.isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PLACON WHERE CODRED IN (?, ?)"_s, {gemeaA, gemeaB}), 2);

    f->dest->setCurrentIndex(f->dest->findData(outra));
    test::injectFailure(db(), u"T_PAG"_s, u"UPDATE"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    test::removeInjectedFailure(db(), u"T_PAG"_s);
    ASSERT_EQ(caixas.texts().size(), 2);
    EXPECT_EQ(caixas.texts()[0], u"Deseja Continuar?"_s);
    EXPECT_TRUE(caixas.texts()[1].contains(u"falha injetada"_s)) << caixas.texts()[1].toStdString();
    EXPECT_EQ(processamento.mensagens, QStringList{u"\nProcessando, aguarde..."_s});
    EXPECT_FALSE(processamento.aberta) << "hidden again after the failure";
    EXPECT_EQ(rows(u"SELECT CODRED FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{QString::number(gemeaA)});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PLACON WHERE CODRED = ?"_s, {gemeaA}), 1);

    caixas.clear();
    processamento.mensagens.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja Continuar?"_s, u"Processo Concluído!"_s}));
    EXPECT_EQ(processamento.mensagens, QStringList{u"\nProcessando, aguarde..."_s});
    EXPECT_FALSE(processamento.aberta);
    EXPECT_EQ(rows(u"SELECT CODRED FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{QString::number(outra)});
    EXPECT_EQ(f->orig->findData(gemeaA), -1) << "the origin left the lists";
    EXPECT_NE(f->orig->findData(gemeaB), -1);
    contexto.dm.DefinirStatusProcessamento(nullptr);
}

TEST_P(PayablesScreensTest, PaidBillsAreReversedAndTheirAccountChangedByEnter)
{
    int k = 0;
    std::unique_ptr<QWidget> dono;
    auto *f = umPagamentoListado(dono, k);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->total->text(), u"100,00"_s);
    EXPECT_FALSE(f->BitBtn5->isEnabled()) << "no right to reverse";

    contexto.habilitados << u"ContasPagasExtornar1"_s;
    f->BitBtn3->click();
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, 6);
    caixas.answer(u"OK"_s);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Este campo não é um campo alteravel válido!"_s});
    f->DBGrid1->setCurrentCell(0, 8);
    dialogos.resposta = u"310"_s;
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(dialogos.consultas.last(), u"t_placon"_s);
    EXPECT_EQ(rows(u"SELECT CODRED FROM T_PAGB"_s), QStringList{u"310"_s});
    EXPECT_EQ(f->DBGrid1->item(0, 8)->text(), u"JUROS PAGOS"_s) << "listed again";
    f->Button1->click();
    ASSERT_FALSE(dialogos.exportado.isEmpty()) << "the data export";
    EXPECT_EQ(dialogos.exportado[0].mid(0, 3), (QStringList{u"Baixa"_s, u"Título"_s, u"Seq"_s}));
    EXPECT_EQ(dialogos.exportado.value(1).value(8), u"JUROS PAGOS"_s);

    // Typed over in the list only: the printout shows it, the database keeps its own.
    auto digitarNaCelula = [&](int coluna, const QString &texto) { digitarNaGrade(f->DBGrid1, 0, coluna, texto); };
    digitarNaCelula(7, u"OUTRO NOME"_s);
    EXPECT_EQ(f->pagamentos().first().defor, u"OUTRO NOME"_s);
    caixas.answer(u"OK"_s);
    digitarNaCelula(4, u"abc"_s);
    EXPECT_TRUE(caixas.texts().last().contains(u"não é um valor válido"_s)) << caixas.texts().last().toStdString();
    EXPECT_EQ(f->DBGrid1->item(0, 4)->text(), u"100,00"_s) << "the list's value shown again";
    f->BitBtn1->click();
    ASSERT_EQ(caixas.opened().size(), 1);
    EXPECT_TRUE(TextoDoPdf(caixas.opened().first()).contains(u"OUTRO NOME"_s));
    EXPECT_EQ(rows(u"SELECT DEFOR FROM T_FOR WHERE CDFOR = 50"_s), QStringList{u"ACME DISTRIBUIDORA"_s});

    f->DBGrid1->setCurrentCell(0, 1);
    caixas.answer(u"Sim"_s);
    f->BitBtn5->click();
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"A|0.00"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 0);
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    caixas.answer(u"OK"_s);
    f->BitBtn1->setEnabled(true);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"Não há registros a serem impressos!"_s);
}

// The paid bills' screen: the company's name beside its code, Enter in the
// list doing nothing without the right, a typed invoice number and remark
// stored on the title and the payment, and the page by account asking for
// its period, summing the analytic accounts and printing them.
TEST_P(PayablesScreensTest, PaidBillsStoreTypedCorrectionsAndSummariseByAccount)
{
    db().command(u"UPDATE T_EMP SET FANTEMP = '' WHERE CDEMP = 2"_s);
    db().command(u"INSERT INTO T_PLACON (CODRED, CODCTA, DECTA, DEBCRE, TIPO) VALUES (1, '2', 'DESPESAS', 'D', 'S')"_s);
    db().command(u"UPDATE T_PLACON SET CODCTA = '2.01' WHERE CODRED = 300"_s);
    db().command(u"UPDATE T_PLACON SET CODCTA = '2.02' WHERE CODRED = 310"_s);
    const int k = aPagar("000123", "100", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET PCTIT = 100, STATIT = 'Q', OBSTIT = 'ALUGUEL', NUMNF = '77' WHERE AUTOCOD = ?"_s,
                 {k});
    pagamento(k, 300, "70", QTime(9, 0));
    pagamento(k, 310, "30.50", QTime(9, 30));
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->lbEmp1->text().isEmpty());
    EXPECT_EQ(f->cbemp->currentText(), QString());
    f->cbemp->setCurrentIndex(f->cbemp->findText(u"2"_s));
    EXPECT_EQ(f->lbEmp1->text(), u"LOJA NORTE LTDA"_s) << "the name when the trade name is blank";
    f->cbemp->setCurrentIndex(f->cbemp->findText(u"1"_s));
    EXPECT_EQ(f->lbEmp1->text(), u"LOJA CENTRO"_s);

    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->total->text(), u"100,50"_s);
    EXPECT_EQ(f->qtde->text(), u"2"_s);
    // Without the right Enter on the account opens nothing and changes nothing.
    f->DBGrid1->setFocus();
    f->DBGrid1->setCurrentCell(0, 8);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(dialogos.consultas.isEmpty());
    EXPECT_TRUE(caixas.texts().isEmpty());

    digitarNaGrade(f->DBGrid1, 0, 5, u"NF901"_s);
    EXPECT_EQ(rows(u"SELECT NUMNF, OBSTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"NF901|ALUGUEL"_s});
    digitarNaGrade(f->DBGrid1, 1, 13, u"CONFERIDO"_s);
    EXPECT_EQ(rows(u"SELECT VALOR, OBS FROM T_PAGB ORDER BY VALOR"_s),
              (QStringList{u"30.50|CONFERIDO"_s, u"70.00|"_s}));

    // The page by account without a period: the message, back on the list, the period's box focused.
    f->ini->clear();
    caixas.answer(u"OK"_s);
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(caixas.texts().last(), u"É necessário informar a data inicial e data final para a pesquisa!"_s);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_TRUE(f->ini->hasFocus());

    digitar(f->ini, u"01032024"_s);
    f->PageControl1->setCurrentIndex(1);
    ASSERT_EQ(f->DBGrid2->rowCount(), 3) << "the summing account and the two it sums";
    EXPECT_EQ(f->total->text(), u"100,50"_s) << "the analytic accounts alone";
    EXPECT_EQ(f->qtde->text(), u"0"_s);
    EXPECT_FALSE(f->BitBtn5->isEnabled());
    ASSERT_TRUE(f->BitBtn1->isEnabled());
    f->BitBtn1->click();
    ASSERT_EQ(caixas.opened().size(), 1);
    const QString texto = TextoDoPdf(caixas.opened().first());
    for (const QString &t :
         {u"CENTRO"_s, u"Contas Pagas - Classificação Contábil"_s, u"Período"_s, u"01/03/2024 à 25/03/2024"_s,
          u"Página: 1"_s, u"Código Conta Descrição Valor Total"_s, u"1 2 DESPESAS 100,50"_s,
          u"300 2.01 FORNECEDORES 70,00"_s, u"310 2.02 JUROS PAGOS 30,50"_s, u"3 Total a Pagar 100,50"_s,
          u"Sistema Vendrix"_s, u"Impresso em: 25/03/2024"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
}

// The arrival date of the paid list: shown as the list's other dates, typed
// so or in full and stored on the title with the remark; emptied or typed
// impossible, the stored date stays.
TEST_P(PayablesScreensTest, ThePaidListsArrivalDateIsTypedAsItsDatesAndAnEmptiedOneKeepsTheStoredDate)
{
    int k = 0;
    std::unique_ptr<QWidget> dono;
    auto *f = umPagamentoListado(dono, k, u"ALUGUEL"_s);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 0)->text(), u"25/03/24"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 6)->text(), u"15/03/24"_s);
    EXPECT_TRUE(f->DBGrid1->item(0, 9)->text().isEmpty());
    auto chegada = [&] {
        return rows(u"SELECT DTCHE, OBSTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k});
    };

    digitarNaGrade(f->DBGrid1, 0, 9, u"18/03/24"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(chegada(), QStringList{u"2024-03-18 00:00:00|ALUGUEL"_s});
    EXPECT_EQ(f->DBGrid1->item(0, 9)->text(), u"18/03/24"_s);
    digitarNaGrade(f->DBGrid1, 0, 9, u"19/03/2024"_s);
    EXPECT_EQ(chegada(), QStringList{u"2024-03-19 00:00:00|ALUGUEL"_s}) << "typed in full";
    digitarNaGrade(f->DBGrid1, 0, 12, u"CONFERIR"_s);
    EXPECT_EQ(chegada(), QStringList{u"2024-03-19 00:00:00|CONFERIR"_s});

    // Emptied: the remark still goes, the stored date stays.
    f->DBGrid1->setCurrentCell(0, 9);
    f->DBGrid1->editItem(f->DBGrid1->item(0, 9));
    const QList<QLineEdit *> editores = f->DBGrid1->viewport()->findChildren<QLineEdit *>();
    ASSERT_FALSE(editores.isEmpty());
    editores.last()->selectAll();
    QTest::keyClick(editores.last(), Qt::Key_Delete);
    QTest::keyClick(editores.last(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(chegada(), QStringList{u"2024-03-19 00:00:00|CONFERIR"_s});

    caixas.answer(u"OK"_s);
    digitarNaGrade(f->DBGrid1, 0, 9, u"31/02/24"_s);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(caixas.texts().first(),
              u"\"31/02/24\" não é uma data válida em Chegada. Informe a data como dd/mm/aaaa."_s);
    EXPECT_EQ(chegada(), QStringList{u"2024-03-19 00:00:00|CONFERIR"_s});
}

// A title paid in two payments is listed twice: a correction typed on one
// row is the title's, so the other row shows it too and a correction typed
// there next keeps it, in place of writing back what that row showed before.
TEST_P(PayablesScreensTest, ACorrectionOfATitlePaidTwiceIsKeptByTheNextOneOnItsOtherRow)
{
    const int k = aPagar("000123", "100", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET PCTIT = 100, STATIT = 'Q', OBSTIT = 'ALUGUEL', NUMNF = '77' WHERE AUTOCOD = ?"_s,
                 {k});
    const int outro = aPagar("000456", "80", QDate(2024, 3, 18), 51);
    db().command(u"UPDATE T_PAG SET OBSTIT = 'LUZ', NUMNF = '88' WHERE AUTOCOD = ?"_s, {outro});
    pagamento(k, 300, "64", QTime(9, 0));
    pagamento(outro, 300, "80", QTime(9, 10));
    pagamento(k, 300, "36", QTime(9, 20));
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    QList<int> doTitulo;
    int doOutro = -1;
    for (int i = 0; i < 3; ++i) {
        if (f->DBGrid1->item(i, 1)->text() == u"000123"_s)
            doTitulo << i;
        else
            doOutro = i;
    }
    ASSERT_EQ(doTitulo.size(), 2);
    ASSERT_GE(doOutro, 0);
    const auto titulo = [&](int autocod) {
        return rows(u"SELECT NUMNF, OBSTIT, DTCHE FROM T_PAG WHERE AUTOCOD = ?"_s, {autocod});
    };

    digitarNaGrade(f->DBGrid1, doTitulo[0], 5, u"NF901"_s);
    digitarNaGrade(f->DBGrid1, doTitulo[0], 9, u"18/03/24"_s);
    EXPECT_EQ(f->DBGrid1->item(doTitulo[1], 5)->text(), u"NF901"_s) << "the title's other row";
    EXPECT_EQ(f->DBGrid1->item(doTitulo[1], 9)->text(), u"18/03/24"_s);
    digitarNaGrade(f->DBGrid1, doTitulo[1], 12, u"CONFERIR"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(titulo(k), QStringList{u"NF901|CONFERIR|2024-03-18 00:00:00"_s});
    EXPECT_EQ(f->DBGrid1->item(doTitulo[0], 12)->text(), u"CONFERIR"_s);
    EXPECT_EQ(titulo(outro), QStringList{u"88|LUZ|"_s}) << "another title is not touched";
    EXPECT_EQ(f->DBGrid1->item(doOutro, 5)->text(), u"88"_s);
    EXPECT_EQ(f->DBGrid1->item(doOutro, 12)->text(), u"LUZ"_s);
    EXPECT_TRUE(f->DBGrid1->item(doOutro, 9)->text().isEmpty());
}

// A correction that cannot be kept is told and the row shows again what is
// stored: a payment's remark longer than its 40 characters, a title or a
// payment removed meanwhile from another terminal. An invoice number longer
// than the list's width is kept whole, as the list shows it.
TEST_P(PayablesScreensTest, APaidListCorrectionThatCannotBeKeptIsToldAndStoresNothing)
{
    int k = 0;
    std::unique_ptr<QWidget> dono;
    auto *f = umPagamentoListado(dono, k, u"ALUGUEL"_s);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    const auto titulo = [&] { return rows(u"SELECT NUMNF, OBSTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}); };
    const auto obs2 = [&] { return rows(u"SELECT OBS FROM T_PAGB WHERE CODPAG = ?"_s, {k}); };

    digitarNaGrade(f->DBGrid1, 0, 5, u"NF-2024-0001"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(titulo(), QStringList{u"NF-2024-0001|ALUGUEL"_s}) << "kept as the list shows it";
    EXPECT_EQ(f->DBGrid1->item(0, 5)->text(), u"NF-2024-0001"_s);

    const QString longa = QString(40, u'A') + u"BCDEF"_s;
    caixas.answer(u"OK"_s);
    digitarNaGrade(f->DBGrid1, 0, 13, longa);
    EXPECT_EQ(caixas.texts(), QStringList{u"A Obs 2 aceita no máximo 40 caracteres: nada foi gravado."_s});
    EXPECT_EQ(obs2(), QStringList{QString()});
    EXPECT_TRUE(f->DBGrid1->item(0, 13)->text().isEmpty()) << "the row shows what is stored";
    caixas.clear();
    digitarNaGrade(f->DBGrid1, 0, 13, QString(40, u'A'));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(obs2(), QStringList{QString(40, u'A')});

    // The title removed meanwhile: its fields typed are refused, the payment's remark is kept.
    db().command(u"DELETE FROM T_PAG WHERE AUTOCOD = ?"_s, {k});
    for (const int coluna : {5, 12}) {
        SCOPED_TRACE(coluna);
        caixas.clear();
        caixas.answer(u"OK"_s);
        digitarNaGrade(f->DBGrid1, 0, coluna, u"NOVO"_s);
        EXPECT_EQ(caixas.texts(), QStringList{u"O título deste pagamento não existe mais: nada foi gravado."_s});
        EXPECT_EQ(obs2(), QStringList{QString(40, u'A')}) << "nothing of the row is stored";
    }
    EXPECT_EQ(f->DBGrid1->item(0, 5)->text(), u"NF-2024-0001"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 12)->text(), u"ALUGUEL"_s);
    caixas.clear();
    digitarNaGrade(f->DBGrid1, 0, 13, u"CONFERIDO"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(obs2(), QStringList{u"CONFERIDO"_s});

    // The payment reversed meanwhile.
    db().command(u"DELETE FROM T_PAGB WHERE CODPAG = ?"_s, {k});
    caixas.answer(u"OK"_s);
    digitarNaGrade(f->DBGrid1, 0, 13, u"OUTRA"_s);
    EXPECT_EQ(caixas.texts(),
              QStringList{u"Este pagamento já foi estornado em outro terminal: nada foi gravado."_s});
    EXPECT_EQ(f->DBGrid1->item(0, 13)->text(), u"CONFERIDO"_s);
}

// A payment whose remark was stored longer than the list's 40 characters (the
// cash book writes up to 60): an invoice number or title remark typed on its
// row is stored and the remark kept whole; typed over longer, it is refused.
TEST_P(PayablesScreensTest, APaymentRemarkStoredLongDoesNotStopACorrectionOfItsTitle)
{
    const int k = aPagar("000123", "100", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET PCTIT = 100, STATIT = 'Q', OBSTIT = 'ALUGUEL' WHERE AUTOCOD = ?"_s, {k});
    pagamento(k, 300, "100", QTime(9, 0));
    const QString longa = u"PAGO NO CAIXA DA LOJA CENTRO PELO SUPERVISOR DE TURNO JOAO"_s;
    ASSERT_GT(longa.size(), 40);
    db().command(u"UPDATE T_PAGB SET OBS = ? WHERE CODPAG = ?"_s, {longa, k});
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    const auto guardado = [&] {
        return rows(u"SELECT P.NUMNF, P.OBSTIT, B.OBS FROM T_PAG P JOIN T_PAGB B ON B.CODPAG = P.AUTOCOD "
                    "WHERE P.AUTOCOD = ?"_s,
                    {k});
    };

    digitarNaGrade(f->DBGrid1, 0, 5, u"4471"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    digitarNaGrade(f->DBGrid1, 0, 12, u"ALUGUEL DE MARCO"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(guardado(), QStringList{u"4471|ALUGUEL DE MARCO|"_s + longa});
    EXPECT_EQ(f->DBGrid1->item(0, 13)->text(), longa);

    caixas.answer(u"OK"_s);
    digitarNaGrade(f->DBGrid1, 0, 13, longa + u" 2"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"A Obs 2 aceita no máximo 40 caracteres: nada foi gravado."_s});
    EXPECT_EQ(guardado(), QStringList{u"4471|ALUGUEL DE MARCO|"_s + longa});
    EXPECT_EQ(f->DBGrid1->item(0, 13)->text(), longa);
}

// A long remark of the payment rewritten meanwhile (another terminal, the
// cash book) is no remark typed here: an invoice number typed on its row is
// stored, not refused for the remark's length; of a payment reversed meanwhile
// the reversal is told, not the remark's length.
TEST_P(PayablesScreensTest, ALongPaymentRemarkChangedMeanwhileDoesNotStopACorrectionTypedOnItsRow)
{
    const int k = aPagar("000123", "100", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET PCTIT = 100, STATIT = 'Q', OBSTIT = 'ALUGUEL', NUMNF = '77' WHERE AUTOCOD = ?"_s,
                 {k});
    pagamento(k, 300, "100", QTime(9, 0));
    const QString lida = u"PAGO NO CAIXA DA LOJA CENTRO PELO SUPERVISOR DE TURNO JOAO"_s;
    const QString outra = u"PAGO NO CAIXA DA LOJA NORTE PELA SUPERVISORA DE TURNO ANA"_s;
    ASSERT_GT(lida.size(), 40);
    ASSERT_GT(outra.size(), 40);
    db().command(u"UPDATE T_PAGB SET OBS = ? WHERE CODPAG = ?"_s, {lida, k});
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    ASSERT_EQ(f->DBGrid1->item(0, 13)->text(), lida);

    db().command(u"UPDATE T_PAGB SET OBS = ? WHERE CODPAG = ?"_s, {outra, k});
    digitarNaGrade(f->DBGrid1, 0, 5, u"4471"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(rows(u"SELECT NUMNF FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"4471"_s});
    EXPECT_EQ(f->DBGrid1->item(0, 5)->text(), u"4471"_s);

    db().command(u"DELETE FROM T_PAGB WHERE CODPAG = ?"_s, {k});
    caixas.answer(u"OK"_s);
    digitarNaGrade(f->DBGrid1, 0, 12, u"ALUGUEL DE MARCO"_s);
    EXPECT_EQ(caixas.texts(),
              QStringList{u"Este pagamento já foi estornado em outro terminal: nada foi gravado."_s});
    EXPECT_EQ(rows(u"SELECT NUMNF, OBSTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {k}), QStringList{u"4471|ALUGUEL"_s});
    EXPECT_EQ(f->DBGrid1->item(0, 12)->text(), u"ALUGUEL"_s);
}

// A correction typed into one cell of the paid list writes that cell alone:
// the title's other fields and the payment's remark, changed meanwhile on
// another terminal, stay as that terminal left them, not as the row read them.
TEST_P(PayablesScreensTest, ACorrectionTypedOnAPaidRowKeepsWhatAnotherTerminalChangedInItsOtherCells)
{
    int k = 0;
    std::unique_ptr<QWidget> dono;
    auto *f = umPagamentoListado(dono, k, u"ALUGUEL"_s);
    ASSERT_NE(f, nullptr);
    db().command(u"UPDATE T_PAG SET NUMNF = '77' WHERE AUTOCOD = ?"_s, {k});
    db().command(u"UPDATE T_PAGB SET OBS = 'LIDA NA LISTA' WHERE CODPAG = ?"_s, {k});
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    ASSERT_EQ(f->DBGrid1->item(0, 5)->text(), u"77"_s);
    ASSERT_EQ(f->DBGrid1->item(0, 13)->text(), u"LIDA NA LISTA"_s);
    const auto guardado = [&] {
        return rows(u"SELECT P.NUMNF, P.OBSTIT, P.DTCHE, B.OBS FROM T_PAG P JOIN T_PAGB B ON B.CODPAG = P.AUTOCOD "
                    "WHERE P.AUTOCOD = ?"_s,
                    {k});
    };
    const struct
    {
        int coluna;
        QString digitado, esperado;
    } casos[] = {
        {5, u"4471"_s, u"4471|LUZ|2024-03-20 00:00:00|OUTRO TERMINAL"_s},
        {12, u"ALUGUEL DE MARCO"_s, u"88|ALUGUEL DE MARCO|2024-03-20 00:00:00|OUTRO TERMINAL"_s},
        {9, u"18/03/24"_s, u"88|LUZ|2024-03-18 00:00:00|OUTRO TERMINAL"_s},
        {13, u"CONFERIDO"_s, u"88|LUZ|2024-03-20 00:00:00|CONFERIDO"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        // Another terminal rewrites every cell of the row after the list was read.
        db().command(u"UPDATE T_PAG SET NUMNF = '88', OBSTIT = 'LUZ', DTCHE = ? WHERE AUTOCOD = ?"_s,
                     {procedures::sql::bind(QVariant(QDate(2024, 3, 20).startOfDay())), k});
        db().command(u"UPDATE T_PAGB SET OBS = 'OUTRO TERMINAL' WHERE CODPAG = ?"_s, {k});
        digitarNaGrade(f->DBGrid1, 0, c.coluna, c.digitado);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(guardado().join(u" / "_s).toStdString(), c.esperado.toStdString());
        EXPECT_EQ(f->DBGrid1->item(0, c.coluna)->text(), c.digitado);
    }
}

// The date "Considerar" names and "Sem DT Chegada" as the screen hands them
// to the query: three payments whose settlement, recording and due dates
// each fall in the period for one of them alone.
TEST_P(PayablesScreensTest, ThePaidBillsPeriodAppliesToTheDateChosen)
{
    const int a = aPagar("000111", "10", QDate(2024, 3, 15));
    const int b = aPagar("000222", "20", QDate(2024, 4, 10));
    const int c = aPagar("000333", "30", QDate(2024, 3, 30));
    pagamento(a, 300, "10", QTime(9, 0));
    pagamento(b, 300, "20", QTime(9, 0));
    pagamento(c, 300, "30", QTime(9, 0));
    auto datas = [&](int k, QDate baixa, QDate registro) {
        db().command(u"UPDATE T_PAGB SET DTBAI = ?, DTREGISTRO = ? WHERE CODPAG = ?"_s,
                     {procedures::sql::bind(QVariant(baixa.startOfDay())),
                      procedures::sql::bind(QVariant(QDateTime(registro, QTime(9, 0)))), k});
    };
    datas(a, QDate(2024, 3, 25), QDate(2024, 4, 2));
    datas(b, QDate(2024, 3, 20), QDate(2024, 3, 25));
    datas(c, QDate(2024, 3, 10), QDate(2024, 3, 10));
    db().command(u"UPDATE T_PAG SET DTCHE = ? WHERE AUTOCOD IN (?, ?)"_s,
                 {procedures::sql::bind(QVariant(QDate(2024, 3, 12).startOfDay())), a, c});
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    auto titulos = [&] {
        f->BitBtn3->click();
        QStringList l;
        for (int i = 0; i < f->DBGrid1->rowCount(); ++i)
            l << f->DBGrid1->item(i, 1)->text();
        l.sort();
        return l;
    };
    EXPECT_TRUE(f->RadioButton2->isChecked()) << "Movimento at start";
    digitar(f->ini, u"21032024"_s);
    digitar(f->fin, u"31032024"_s);
    EXPECT_EQ(titulos(), QStringList{u"000222"_s}) << "Movimento";
    f->RadioButton1->setChecked(true);
    EXPECT_EQ(titulos(), QStringList{u"000111"_s}) << "Baixa";
    f->RadioButton3->setChecked(true);
    EXPECT_EQ(titulos(), QStringList{u"000333"_s}) << "Vencimento";

    f->RadioButton2->setChecked(true);
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"05042024"_s);
    EXPECT_EQ(titulos(), (QStringList{u"000111"_s, u"000222"_s, u"000333"_s}));
    f->CheckBox1->setChecked(true);
    EXPECT_EQ(titulos(), QStringList{u"000222"_s}) << "Sem DT Chegada";
}

// The title, invoice and remark typed into the paid bills' filters (the
// boxes turn them to capitals) find what was stored in small letters, an
// accented one among them, on both engines; each names its own payment.
TEST_P(PayablesScreensTest, ThePaidBillsTextFiltersFindWhatWasStoredInSmallLetters)
{
    std::unique_ptr<QWidget> dono;
    auto *f = doisTitulosPagos(dono, {"000123", "aluguel de março", "nf-77a"}, {"lj-456", "Luz", "9900"});
    ASSERT_NE(f, nullptr);
    buscarPorTexto(f, {
                          {f->obs, u"março"_s, u"MARÇO"_s, {u"000123"_s}, u"70,00"_s},
                          {f->obs, u"luz"_s, u"LUZ"_s, {u"lj-456"_s}, u"30,50"_s},
                          {f->nf, u"77a"_s, u"77A"_s, {u"000123"_s}, u"70,00"_s},
                          {f->tit, u"lj"_s, u"LJ"_s, {u"lj-456"_s}, u"30,50"_s},
                      });
}

// A "%" or "_" typed in the title, invoice or remark box is sought as
// itself, not as a wildcard: of two titles alike but for that character,
// only the one holding it is listed.
TEST_P(PayablesScreensTest, ThePaidBillsTextFiltersSeekAPercentOrUnderscoreAsItself)
{
    std::unique_ptr<QWidget> dono;
    auto *f = doisTitulosPagos(dono, {"LJ_10", "desconto 50% pago", "A_1"}, {"LJX10", "desconto 500 pago", "AB1"});
    ASSERT_NE(f, nullptr);
    // The last one, of no wildcard at all, still finds both.
    buscarPorTexto(f, {
                          {f->obs, u"50%"_s, u"50%"_s, {u"LJ_10"_s}, u"70,00"_s},
                          {f->nf, u"a_1"_s, u"A_1"_s, {u"LJ_10"_s}, u"70,00"_s},
                          {f->tit, u"j_1"_s, u"J_1"_s, {u"LJ_10"_s}, u"70,00"_s},
                          {f->obs, u"o 5"_s, u"O 5"_s, {u"LJ_10"_s, u"LJX10"_s}, u"100,50"_s},
                      });
}

// An amount typed over in the list, kept there for the printout: a "." typed
// is the decimal comma, as in every amount.
// Leaving the paid bills' title or invoice box holding text clears the
// period, the other number and the supplier code and goes to "Consulta",
// every time it is left so: also when it is left again without being typed
// over, after the period was typed back.
TEST_P(PayablesScreensTest, LeavingThePaidBillsTitleOrInvoiceWithTextClearsThePeriodEveryTime)
{
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    for (auto [chave, outra] : {std::pair{f->tit, f->nf}, std::pair{f->nf, f->tit}}) {
        SCOPED_TRACE(chave->objectName().toStdString());
        for (QLineEdit *e : {f->tit, f->nf, f->obs})
            e->clear();
        auto preencher = [&] {
            digitar(f->ini, u"01032024"_s);
            digitar(f->fin, u"31032024"_s);
            f->Edit1->setText(u"51"_s);
            outra->setText(u"77"_s);
            f->obs->setText(u"LOJA"_s);
        };
        auto filtros = [&] {
            return QStringList{f->ini->text(), f->fin->text(), f->Edit1->text(), outra->text(), chave->text(),
                               f->obs->text()};
        };
        preencher();
        chave->setFocus();
        QTest::keyClicks(chave, u"123"_s);
        QTest::keyClick(chave, Qt::Key_Tab);
        EXPECT_EQ(filtros(), (QStringList{u"//"_s, u"//"_s, u""_s, u""_s, u"123"_s, u"LOJA"_s})) << "typed and left";
        EXPECT_EQ(QApplication::focusWidget(), f->BitBtn3);
        preencher();
        chave->setFocus();
        QTest::keyClick(chave, Qt::Key_Tab);
        EXPECT_EQ(filtros(), (QStringList{u"//"_s, u"//"_s, u""_s, u""_s, u"123"_s, u"LOJA"_s}))
            << "left again as it was";
        EXPECT_EQ(QApplication::focusWidget(), f->BitBtn3);
        chave->clear();
        preencher();
        chave->setFocus();
        QTest::keyClick(chave, Qt::Key_Tab);
        EXPECT_EQ(filtros(), (QStringList{u"01/03/2024"_s, u"31/03/2024"_s, u"51"_s, u"77"_s, u""_s, u"LOJA"_s}))
            << "an empty box clears nothing";
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// A page's tab takes no focus when clicked: a title or invoice number
// still in its box when the tab is clicked is left before the page's
// query reads the filters, as leaving it for "Consulta" would, so the
// number alone names the payments and the list takes the focus.
TEST_P(PayablesScreensTest, ClickingAPaidBillsTabWithATitleTypedLeavesItsBoxBeforeTheQuery)
{
    const int antigo = aPagar("000123", "100", QDate(2024, 2, 15));
    const int novo = aPagar("000456", "80", QDate(2024, 3, 18), 51);
    pagamento(antigo, 300, "60", QTime(9, 0));
    pagamento(novo, 300, "25.50", QTime(9, 10));
    db().command(u"UPDATE T_PAGB SET DTBAI = ?, DTREGISTRO = ? WHERE CODPAG = ?"_s,
                 {procedures::sql::bind(QVariant(QDate(2024, 2, 20).startOfDay())),
                  procedures::sql::bind(QVariant(QDateTime(QDate(2024, 2, 20), QTime(9, 0)))), antigo});
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    for (QLineEdit *chave : {f->tit, f->nf}) {
        SCOPED_TRACE(chave->objectName().toStdString());
        db().command(u"UPDATE T_PAG SET NUMNF = ? WHERE AUTOCOD = ?"_s, {u"000123"_s, antigo});
        f->tit->clear();
        f->nf->clear();
        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"31032024"_s);
        f->Edit1->setText(u"50"_s);
        {
            const QSignalBlocker calada(f->PageControl1);
            f->PageControl1->setCurrentIndex(1);
        }
        chave->setFocus();
        QTest::keyClicks(chave, u"123"_s);
        ASSERT_TRUE(chave->hasFocus());
        QTabBar *abas = f->PageControl1->tabBar();
        QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(0).center());
        ASSERT_EQ(f->PageControl1->currentIndex(), 0);
        EXPECT_EQ(f->ini->text(), u"//"_s);
        EXPECT_EQ(f->fin->text(), u"//"_s);
        EXPECT_EQ(f->Edit1->text(), QString());
        ASSERT_EQ(f->DBGrid1->rowCount(), 1) << "the number alone, outside the period";
        EXPECT_EQ(f->DBGrid1->item(0, 1)->text(), u"000123"_s);
        EXPECT_EQ(f->qtde->text(), u"1"_s);
        EXPECT_EQ(f->total->text(), u"60,00"_s);
        EXPECT_EQ(QApplication::focusWidget(), f->DBGrid1) << "the list takes the focus";
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    // The page by account, clicked with a title in its box: the period the
    // box clears is asked for, and no summary runs on the period it had.
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->tit->setFocus();
    QTest::keyClicks(f->tit, u"456"_s);
    caixas.answer(u"OK"_s);
    QTabBar *abas = f->PageControl1->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    EXPECT_EQ(caixas.texts(), QStringList{u"É necessário informar a data inicial e data final para a pesquisa!"_s});
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(f->DBGrid2->rowCount(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->ini);
}

// The invoice box, left for the page by account by a click on its tab: the
// period it clears is asked for, and no summary runs on the period it had,
// though that period holds a payment of an account the summary lists.
TEST_P(PayablesScreensTest, ClickingThePaidBillsAccountTabWithAnInvoiceTypedAsksForThePeriodItClears)
{
    db().command(u"UPDATE T_PLACON SET CODCTA = '2.01' WHERE CODRED = 300"_s);
    const int k = aPagar("000123", "100", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET NUMNF = '000777' WHERE AUTOCOD = ?"_s, {k});
    pagamento(k, 300, "70", QTime(9, 0));
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    f->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(f));
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->tit->setText(u"000123"_s);
    f->Edit1->setText(u"50"_s);
    f->nf->setFocus();
    QTest::keyClicks(f->nf, u"777"_s);
    ASSERT_TRUE(f->nf->hasFocus());
    caixas.answer(u"OK"_s);
    QTabBar *abas = f->PageControl1->tabBar();
    QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(1).center());
    EXPECT_EQ(caixas.texts(), QStringList{u"É necessário informar a data inicial e data final para a pesquisa!"_s});
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(f->DBGrid2->rowCount(), 0) << "no summary of the period the box cleared";
    EXPECT_EQ(f->ini->text(), u"//"_s);
    EXPECT_EQ(f->fin->text(), u"//"_s);
    EXPECT_EQ(f->tit->text(), QString());
    EXPECT_EQ(f->Edit1->text(), QString());
    EXPECT_EQ(f->nf->text(), u"777"_s);
    EXPECT_EQ(QApplication::focusWidget(), f->ini);

    // The invoice alone names its payment on the list.
    caixas.clear();
    f->BitBtn3->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 5)->text(), u"000777"_s);
    EXPECT_EQ(f->total->text(), u"70,00"_s);
}

TEST_P(PayablesScreensTest, AnAmountTypedInThePaidListTakesThePointAsTheComma)
{
    int k = 0;
    std::unique_ptr<QWidget> dono;
    auto *f = umPagamentoListado(dono, k);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    digitarNaGrade(f->DBGrid1, 0, 4, u"2.5"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(f->pagamentos().first().valor.toString(2), u"2,50"_s);
    digitarNaGrade(f->DBGrid1, 0, 3, u"1234,56"_s);
    EXPECT_EQ(f->pagamentos().first().valtit.toString(2), u"1.234,56"_s);
    EXPECT_EQ(rows(u"SELECT VALOR FROM T_PAGB"_s), QStringList{u"100.00"_s}) << "in the list only";
}

// An impossible date in the period stops the paid bills' query with its
// message and leaves that page's list closed: no row of the last query is
// shown, reversed, printed or exported under the new period; the other page
// keeps what it showed.
TEST_P(PayablesScreensTest, AnImpossiblePeriodDateLeavesThePaidListClosed)
{
    db().command(u"UPDATE T_PLACON SET CODCTA = '2.01' WHERE CODRED = 300"_s);
    int k = 0;
    std::unique_ptr<QWidget> dono;
    auto *f = umPagamentoListado(dono, k, u"ALUGUEL"_s);
    ASSERT_NE(f, nullptr);
    contexto.habilitados << u"ContasPagasExtornar1"_s;
    digitar(f->ini, u"01032024"_s);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    ASSERT_TRUE(f->BitBtn5->isEnabled());

    caixas.answer(u"OK"_s);
    digitar(f->fin, u"31022024"_s);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"'31/02/2024' não é uma data válida (até)."_s});
    EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "the list stays closed";
    EXPECT_TRUE(f->pagamentos().isEmpty());
    EXPECT_EQ(f->qtde->text(), u"0"_s) << "beside it the figures of no list, not those of the rows it took away";
    EXPECT_EQ(f->total->text(), u"0,00"_s);
    EXPECT_FALSE(f->BitBtn5->isEnabled()) << "nothing to reverse";
    EXPECT_FALSE(f->BitBtn1->isEnabled()) << "nothing to print";
    caixas.answer(u"OK"_s);
    f->BitBtn1->setEnabled(true);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts().last(), u"Não há registros a serem impressos!"_s);
    EXPECT_TRUE(caixas.opened().isEmpty());
    f->Button1->click();
    EXPECT_EQ(dialogos.exportado.size(), 1) << "the heads alone";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 1);

    // The page by account: its summary closes, the general list keeps its rows.
    digitar(f->fin, u"25032024"_s);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->qtde->text(), u"1"_s);
    EXPECT_EQ(f->total->text(), u"100,00"_s);
    f->PageControl1->setCurrentIndex(1);
    ASSERT_GT(f->DBGrid2->rowCount(), 0);
    EXPECT_EQ(f->total->text(), u"100,00"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    digitar(f->ini, u"30022024"_s);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"'30/02/2024' não é uma data válida (Período)."_s});
    EXPECT_EQ(f->DBGrid2->rowCount(), 0) << "the summary stays closed";
    EXPECT_EQ(f->total->text(), u"0,00"_s) << "no account was summed";
    EXPECT_EQ(f->DBGrid1->rowCount(), 1) << "the other page keeps its list";
    EXPECT_FALSE(f->BitBtn1->isEnabled()) << "no summary of a query that did not run is printed";
    digitar(f->ini, u"01032024"_s);
    f->BitBtn3->click();
    ASSERT_GT(f->DBGrid2->rowCount(), 0);
    EXPECT_TRUE(f->BitBtn1->isEnabled()) << "the summary listed again prints";
}

// A supplier code or register company typed with a letter is told and
// lists nothing, not read as supplier 0 or company 0 (whose payment exists).
TEST_P(PayablesScreensTest, APaidBillsSupplierCodeThatIsNotANumberIsToldAndListsNothing)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CODRED, JURFOR, MULFOR) VALUES "
                 "(0, 1, 'FORNECEDOR ZERO', 300, 0, 0)"_s);
    const int zero = aPagar("000999", "40", QDate(2024, 3, 20), 0);
    db().command(u"UPDATE T_PAG SET PCTIT = 40, STATIT = 'Q' WHERE AUTOCOD = ?"_s, {zero});
    pagamento(zero, 300, "40", QTime(10, 0));
    int k = 0;
    std::unique_ptr<QWidget> dono;
    auto *f = umPagamentoListado(dono, k);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);

    const struct
    {
        const char *fornec, *empresa, *mensagem;
    } casos[] = {{"5a", "1", "Informe somente números em Fornec."},
                 {"0", "x", "Informe somente números em Empresa Cad:."}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.fornec);
        caixas.clear();
        caixas.answer(u"OK"_s);
        digitar(f->Edit1, QString::fromLatin1(c.fornec));
        f->cbempcad->setEditText(QString::fromLatin1(c.empresa));
        f->BitBtn3->click();
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "no supplier's payments under a code not typed";
        EXPECT_EQ(f->qtde->text(), u"0"_s);
        EXPECT_EQ(f->total->text(), u"0,00"_s);
    }

    // Typed as numbers, each supplier lists its own payment.
    caixas.clear();
    f->cbempcad->setCurrentIndex(0);
    digitar(f->Edit1, u"50"_s);
    f->BitBtn3->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->pagamentos().first().cdtit, u"000123"_s);
    EXPECT_EQ(f->total->text(), u"100,00"_s);
    digitar(f->Edit1, u"0"_s);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->pagamentos().first().cdtit, u"000999"_s);
    EXPECT_EQ(f->total->text(), u"40,00"_s);
}

// The paid list printed from the screen and read whole: "Relatorio.pdf" on a
// landscape page, the company's short name or "Empresa: <Todas>", the period
// as typed, one line per payment grouped by the order chosen with each
// group's sum, and the grand total.
TEST_P(PayablesScreensTest, ThePaidListPrintsItsPaymentsGroupedByTheOrderChosen)
{
    const int a = aPagar("000123", "100", QDate(2024, 3, 15));
    const int b = aPagar("000456", "80", QDate(2024, 3, 18), 51);
    db().command(u"UPDATE T_PAG SET OBSTIT = 'ALUGUEL' WHERE AUTOCOD = ?"_s, {a});
    pagamento(a, 300, "60", QTime(9, 0));
    pagamento(b, 300, "25.50", QTime(9, 10));
    pagamento(a, 300, "40", QTime(9, 20));
    db().command(u"UPDATE T_PAGB SET CODPOR = '237', CDTPG = 4 WHERE VALOR = 25.5"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    f->cbemp->setCurrentIndex(f->cbemp->findText(u"1"_s));
    digitar(f->ini, u"01032024"_s);
    f->_ord[2]->setChecked(true);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    EXPECT_EQ(f->DBGrid1->item(0, 7)->text(), u"ACME DISTRIBUIDORA"_s) << "by supplier";
    f->BitBtn1->click();
    const QString arquivo = VendrixHome::file(u"Relatorio.pdf"_s);
    ASSERT_EQ(caixas.opened(), QStringList{arquivo});
    const QString texto = TextoDoPdf(arquivo);
    for (const QString &t :
         {u"CENTRO"_s, u"CONTAS PAGAS"_s, u"Emissão: 25/03/2024"_s, u"Página# 1"_s, u"Período"_s,
          u"01/03/2024 à 25/03/2024"_s,
          u"Emp Baixa Título Fornecedor Vencto Vlr Título Vlr Pago Pagamento Portador/Banco Observações"_s,
          u"1 25/03/24 000123-1/1 ACME DISTRIBUIDORA 15/03/24 100,00 60,00 DINHEIRO ITAU ALUGUEL"_s,
          u"1 25/03/24 000123-1/1 ACME DISTRIBUIDORA 15/03/24 100,00 40,00 DINHEIRO ITAU ALUGUEL 100,00"_s,
          u"1 25/03/24 000456-1/1 BETA PAPEIS 18/03/24 80,00 25,50 CHEQUE BRADESCO 25,50"_s,
          u"TOTAL -- > 125,50 Sistema Vendrix"_s})
        EXPECT_TRUE(texto.contains(t)) << t.toStdString() << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"Empresa: <Todas>"_s));
    EXPECT_TRUE(programOutput(u"pdfinfo"_s, {arquivo}).contains(u"842 x 595"_s)) << "A4 landscape";

    f->cbemp->setCurrentIndex(0);
    f->BitBtn3->click();
    f->BitBtn1->click();
    EXPECT_TRUE(TextoDoPdf(arquivo).contains(u"Empresa: <Todas>"_s));
}

// A "Relatorio.pdf" that cannot be written stops the printing with its
// message, and no file is opened.
TEST_P(PayablesScreensTest, APaidListWhosePdfCannotBeWrittenOpensNothing)
{
    int k = 0;
    std::unique_ptr<QWidget> dono;
    auto *f = umPagamentoListado(dono, k);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    ASSERT_TRUE(QDir().mkpath(VendrixHome::file(u"Relatorio.pdf"_s)));
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().startsWith(u"Não foi possível gravar \"Relatorio.pdf\": "_s))
        << caixas.texts().first().toStdString();
    EXPECT_TRUE(caixas.opened().isEmpty());
}

// The paid bills' company, account, payment type and user lists are read
// again as they drop down: what another terminal registered after the screen
// opened can be chosen; the company chosen stays, the others go back to blank.
TEST_P(PayablesScreensTest, ThePaidBillsPickListsAreReadAgainAsTheyDropDown)
{
    const int k = aPagar("000123", "100", QDate(2024, 3, 15));
    pagamento(k, 300, "10", QTime(9, 0));
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    f->cbemp->setCurrentIndex(f->cbemp->findText(u"2"_s));
    f->cbcta->setCurrentIndex(f->cbcta->findData(300));
    f->cbpg->setCurrentIndex(f->cbpg->findData(4));
    f->cbusu->setCurrentIndex(f->cbusu->findText(u"ANA"_s));
    ASSERT_EQ(f->lbEmp1->text(), u"LOJA NORTE"_s);
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (7, 'LOJA NOVA', 'NOVA')"_s);
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (345, 'ALUGUEL NOVO', 'D', 'A')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED) VALUES (13, 'PIX', 100)"_s);
    pagamento(k, 300, "20", QTime(9, 5));
    db().command(u"UPDATE T_PAGB SET CODUSU = 'CARLA' WHERE VALOR = 20"_s);
    const struct
    {
        QComboBox *lista;
        QString nova, escolhida;
    } casos[] = {
        {f->cbemp, u"7"_s, u"2"_s},
        {f->cbcta, u"345 - ALUGUEL NOVO"_s, QString()},
        {f->cbpg, u"013 - PIX"_s, QString()},
        {f->cbusu, u"CARLA"_s, QString()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.lista->objectName().toStdString());
        ASSERT_EQ(c.lista->findText(c.nova), -1);
        c.lista->showPopup();
        c.lista->hidePopup();
        EXPECT_NE(c.lista->findText(c.nova), -1);
        EXPECT_TRUE(c.lista->itemText(0).isEmpty()) << "the blank entry first";
        EXPECT_EQ(c.lista->currentText(), c.escolhida);
    }
    EXPECT_EQ(f->lbEmp1->text(), u"LOJA NORTE"_s) << "the company chosen keeps its name";
    f->cbcta->setCurrentIndex(f->cbcta->findData(345));
    EXPECT_EQ(f->cbcta->currentText(), u"345 - ALUGUEL NOVO"_s);
}

// The paid bills' screen wears the theme as it is created: the theme's
// background behind it and the common title style on the list and on the
// summary by account.
TEST_P(PayablesScreensTest, ThePaidBillsScreenWearsTheThemesColours)
{
    conferirOTema(u"Tf_ConsRelPagas"_s, {u"DBGrid1"_s, u"DBGrid2"_s});
}

// The reversal asks first: "Não" changes nothing; "Sim" deletes the payment
// chosen of a title paid twice, reopens the title with its paid amount
// lowered by that payment and its discount 0, takes the row from the list
// and leaves the count and total of the last query.
TEST_P(PayablesScreensTest, APaidBillIsReversedOnlyWhenTheQuestionIsAnsweredYes)
{
    const int k = aPagar("000123", "100", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET PCTIT = 100, STATIT = 'Q', VLDESC = 3 WHERE AUTOCOD = ?"_s, {k});
    pagamento(k, 300, "64", QTime(9, 0));
    pagamento(k, 300, "36", QTime(9, 30));
    contexto.habilitados << u"ContasPagasExtornar1"_s;
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    ASSERT_TRUE(f->BitBtn5->isEnabled());
    EXPECT_EQ(f->BitBtn5->toolTip(), u"Extornar Baixa de Pagamentos"_s);
    const int segunda = f->DBGrid1->item(0, 4)->text() == u"36,00"_s ? 0 : 1;
    f->DBGrid1->setCurrentCell(segunda, 1);

    caixas.answer(u"Não"_s);
    f->BitBtn5->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja Estornar Pagamento?"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 2);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, VLDESC FROM T_PAG WHERE AUTOCOD = ?"_s, {k}),
              QStringList{u"Q|100.00|3.00"_s});
    EXPECT_EQ(f->DBGrid1->rowCount(), 2);

    caixas.answer(u"Sim"_s);
    f->BitBtn5->click();
    EXPECT_EQ(rows(u"SELECT VALOR FROM T_PAGB"_s), QStringList{u"64.00"_s});
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, VLDESC FROM T_PAG WHERE AUTOCOD = ?"_s, {k}),
              QStringList{u"A|64.00|0.00"_s});
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 4)->text(), u"64,00"_s);
    EXPECT_EQ(f->qtde->text(), u"2"_s) << "the figures of the last query";
    EXPECT_EQ(f->total->text(), u"100,00"_s);
}

// The paid bills' pick lists as they open: every entry in its order, the
// blank-named carriers and payment types left out, each user once.
TEST_P(PayablesScreensTest, ThePaidBillsPickListsOfferEachEntryInItsOrder)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('7', 'ABC BANCO', 'S'), ('55', '   ', 'S')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED) VALUES (9, '  ', 100), (12, 'BOLETO', 100)"_s);
    const int k = aPagar("000123", "100", QDate(2024, 3, 15));
    pagamento(k, 300, "10", QTime(9, 0));
    pagamento(k, 300, "20", QTime(9, 5));
    pagamento(k, 300, "30", QTime(9, 10));
    db().command(u"UPDATE T_PAGB SET CODUSU = 'BETO' WHERE VALOR = 20"_s);
    db().command(u"UPDATE T_PAGB SET CODUSU = '  ' WHERE VALOR = 30"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    auto entradas = [](const QComboBox *c) {
        QStringList l;
        for (int i = 0; i < c->count(); ++i)
            l << c->itemText(i);
        return l;
    };
    EXPECT_EQ(entradas(f->cbban),
              (QStringList{QString(), u"007 - ABC BANCO"_s, u"237 - BRADESCO"_s, u"900 - CARTEIRA"_s, u"341 - ITAU"_s}));
    EXPECT_EQ(entradas(f->cbpg), (QStringList{QString(), u"012 - BOLETO"_s, u"004 - CHEQUE"_s, u"001 - DINHEIRO"_s}));
    EXPECT_EQ(entradas(f->cbcta),
              (QStringList{QString(), u"100 - CAIXA"_s, u"120 - CHEQUES"_s, u"312 - CUSTAS PAGAS"_s,
                           u"400 - DEVOLUCOES"_s, u"300 - FORNECEDORES"_s, u"310 - JUROS PAGOS"_s,
                           u"202 - JUROS RECEBIDOS"_s, u"311 - MULTAS PAGAS"_s, u"201 - MULTAS RECEBIDAS"_s,
                           u"203 - TAXAS DE BOLETO"_s, u"500 - VENDAS"_s}));
    EXPECT_EQ(entradas(f->cbusu), (QStringList{QString(), u"ANA"_s, u"BETO"_s}));
    EXPECT_EQ(entradas(f->cbemp), (QStringList{QString(), u"1"_s, u"2"_s}));
    EXPECT_EQ(entradas(f->cbempcad), (QStringList{u"1"_s, u"2"_s}));
    for (const QComboBox *c : {f->cbban, f->cbpg, f->cbcta, f->cbusu, f->cbemp})
        EXPECT_EQ(c->currentIndex(), 0) << c->objectName().toStdString();
    EXPECT_EQ(f->cbempcad->currentText(), u"1"_s);
    EXPECT_TRUE(f->Edit1->text().isEmpty());
    EXPECT_EQ(f->Edit1->maxLength(), 4);
    EXPECT_EQ(f->obs->maxLength(), 35);
    EXPECT_EQ(f->nf->maxLength(), 6);
    EXPECT_EQ(f->ini->text(), u"25/03/2024"_s);
    EXPECT_EQ(f->fin->text(), u"25/03/2024"_s);

    // The carrier chosen lists its own payments only, its code compared as a number.
    db().command(u"UPDATE T_PAGB SET CODPOR = '0007' WHERE VALOR = 20"_s);
    f->RadioButton1->setChecked(true);
    f->cbban->setCurrentIndex(1);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 4)->text(), u"20,00"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 11)->text(), u"ABC BANCO"_s);

    // A payment whose entry invoice is still open ("A") is drawn in its colour; one closed is not.
    const int outro = aPagar("000456", "80", QDate(2024, 3, 16));
    db().command(u"UPDATE T_PAG SET NUMNF = '701' WHERE AUTOCOD = ?"_s, {k});
    db().command(u"UPDATE T_PAG SET NUMNF = '702' WHERE AUTOCOD = ?"_s, {outro});
    pagamento(outro, 300, "80", QTime(9, 20));
    db().command(u"INSERT INTO T_PDC (cdemp, emprec, CodFor, empfor, nrNFC, modelo, StaReq) VALUES "
                 "(1, 1, 50, 1, '701', '55', 'A'), (1, 1, 50, 1, '702', '55', 'F')"_s);
    f->cbban->setCurrentIndex(0);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 4);
    for (int i = 0; i < f->DBGrid1->rowCount(); ++i) {
        const bool doAberto = f->DBGrid1->item(i, 5)->text() == u"701"_s;
        for (int j = 0; j < f->DBGrid1->columnCount(); ++j)
            EXPECT_EQ(f->DBGrid1->item(i, j)->foreground().color() == QColor(64, 128, 128), doAberto)
                << "row " << i << " column " << j;
    }
}

// Carrier 0, the shop's own cash written "000", chosen in "Portador" lists
// its own payment, named, and not the one of carrier 341.
TEST_P(PayablesScreensTest, ThePaidBillsOfCarrierZeroAreListedWhenItIsChosen)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('000', 'CAIXA DA LOJA', 'S')"_s);
    const int k = aPagar("000123", "100", QDate(2024, 3, 15));
    pagamento(k, 300, "64", QTime(9, 0));
    pagamento(k, 300, "36", QTime(9, 5));
    db().command(u"UPDATE T_PAGB SET CODPOR = '000' WHERE VALOR = 64"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    const int caixa = f->cbban->findText(u"000 - CAIXA DA LOJA"_s);
    ASSERT_GT(caixa, 0);
    f->cbban->setCurrentIndex(caixa);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 4)->text(), u"64,00"_s);
    EXPECT_EQ(f->DBGrid1->item(0, 11)->text(), u"CAIXA DA LOJA"_s);
    EXPECT_EQ(f->total->text(), u"64,00"_s);
}

// The supplier box takes four digits typed, but a code of five brought by
// the lookup is kept whole: cut to 1234 it would list another supplier.
TEST_P(PayablesScreensTest, ThePaidBillsSupplierLookupKeepsALongerCodeWholeAndTypingStaysLimited)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CODRED) VALUES (12345, 1, 'LONGO METAIS', 300)"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CODRED) VALUES (1234, 1, 'CURTO PAPEIS', 300)"_s);
    const int longo = aPagar("000701", "70", QDate(2024, 3, 15), 12345);
    const int curto = aPagar("000702", "40", QDate(2024, 3, 16), 1234);
    pagamento(longo, 300, "70", QTime(9, 0));
    pagamento(curto, 300, "40", QTime(9, 10));
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    digitar(f->ini, u"25032024"_s);
    digitar(f->fin, u"25032024"_s);
    for (QPushButton *botao : {static_cast<QPushButton *>(nullptr), f->SpeedButton1}) {
        SCOPED_TRACE(botao ? "the button" : "F2");
        f->Edit1->clear();
        ASSERT_TRUE(ConsultarPorF2(dialogos, f->Edit1, botao, u"12345"_s).has_value());
        EXPECT_EQ(f->Edit1->text(), u"12345"_s);
        EXPECT_TRUE(f->Edit1->hasFocus());
        f->BitBtn3->click();
        ASSERT_EQ(f->DBGrid1->rowCount(), 1);
        EXPECT_EQ(f->DBGrid1->item(0, 7)->text(), u"LONGO METAIS"_s);
        EXPECT_EQ(f->qtde->text(), u"1"_s);
        EXPECT_EQ(f->total->text(), u"70,00"_s);
        // No digit typed goes past the code brought in.
        f->Edit1->setFocus();
        f->Edit1->end(false);
        QTest::keyClicks(f->Edit1, u"6"_s);
        EXPECT_EQ(f->Edit1->text(), u"12345"_s);
    }

    // Shortened, the box takes four digits again.
    f->Edit1->setFocus();
    f->Edit1->end(false);
    QTest::keyClick(f->Edit1, Qt::Key_Backspace);
    QTest::keyClicks(f->Edit1, u"78"_s);
    EXPECT_EQ(f->Edit1->text(), u"1234"_s);
    f->Edit1->clear();
    QTest::keyClicks(f->Edit1, u"123456"_s);
    EXPECT_EQ(f->Edit1->text(), u"1234"_s);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 7)->text(), u"CURTO PAPEIS"_s);
    EXPECT_EQ(f->total->text(), u"40,00"_s);
}

// The paid bills' supplier lookup by F2 and by its button, the invoice and
// title boxes clearing what they replace, and Enter on the payment type and
// the carrier of a listed payment, with the right: each lookup as asked,
// the code chosen stored on the payment and listed again; a lookup left
// changes nothing.
TEST_P(PayablesScreensTest, ThePaidBillsLookupsFillTheSupplierAndChangeThePaymentsTypeAndCarrier)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED) VALUES (12, 'BOLETO', 100)"_s);
    int k = 0;
    std::unique_ptr<QWidget> dono;
    auto *f = umPagamentoListado(dono, k);
    ASSERT_NE(f, nullptr);
    for (QPushButton *botao : {static_cast<QPushButton *>(nullptr), f->SpeedButton1}) {
        f->Edit1->clear();
        const auto pedido = ConsultarPorF2(dialogos, f->Edit1, botao, u"51"_s);
        ASSERT_TRUE(pedido.has_value()) << (botao ? "the button" : "F2");
        EXPECT_EQ(pedido->tabela, u"t_for"_s);
        EXPECT_EQ(pedido->campos, (QStringList{u"defor"_s, u"endfor"_s, u"baifor"_s, u"cidfor"_s, u"estfor"_s,
                                               u"cnpj_cpffor"_s, u"insc_rgfor"_s, u"fonefor"_s, u"faxfor"_s,
                                               u"cdfor"_s}));
        EXPECT_EQ(pedido->titulos, (QStringList{u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s,
                                                u"CNPJ/CPF"_s, u"I.E/RG"_s, u"Fone"_s, u"Fax"_s, u"Código"_s}));
        EXPECT_EQ(pedido->campoRetorno, u"cdfor"_s);
        EXPECT_EQ(f->Edit1->text(), u"51"_s);
        EXPECT_TRUE(f->Edit1->hasFocus());
    }

    // An invoice typed names the payments by itself: the period, the title and the supplier go.
    for (QLineEdit *chave : {f->nf, f->tit}) {
        QLineEdit *outra = chave == f->nf ? f->tit : f->nf;
        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"25032024"_s);
        digitar(f->Edit1, u"50"_s);
        outra->setText(u"9"_s);
        digitar(chave, u"12"_s);
        QTest::keyClick(chave, Qt::Key_Tab);
        EXPECT_EQ(QString(f->ini->text()).remove(u'/').trimmed(), QString()) << chave->objectName().toStdString();
        EXPECT_EQ(QString(f->fin->text()).remove(u'/').trimmed(), QString());
        EXPECT_TRUE(f->Edit1->text().isEmpty());
        EXPECT_TRUE(outra->text().isEmpty());
        EXPECT_EQ(chave->text(), u"12"_s);
        EXPECT_TRUE(f->BitBtn3->hasFocus());
        chave->clear();
    }

    digitar(f->ini, u"25032024"_s);
    digitar(f->fin, u"25032024"_s);
    f->Edit1->clear();
    contexto.habilitados << u"ContasPagasExtornar1"_s;
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    struct Caso
    {
        int coluna;
        QString tabela;
        QStringList campos;
        QString filtro;
        shell::FiltroDaConsulta::Operador operador;
        QString valorDoFiltro, resposta, gravado, listado;
    };
    for (const Caso &c :
         {Caso{8, u"t_placon"_s, {u"decta"_s, u"codred"_s}, u"tipo"_s, shell::FiltroDaConsulta::Operador::Igual,
               u"A"_s, u"310"_s, u"SELECT CODRED FROM T_PAGB"_s, u"JUROS PAGOS"_s},
          Caso{10, u"t_tpgto"_s, {u"detpg"_s, u"cdtpg"_s}, {}, {}, {}, u"12"_s,
               u"SELECT CDTPG FROM T_PAGB"_s, u"BOLETO"_s},
          Caso{11, u"t_bco"_s, {u"deban"_s, u"cdban"_s}, u"ativo"_s, shell::FiltroDaConsulta::Operador::Diferente,
               u"N"_s, u"237"_s, u"SELECT TRIM(CODPOR) FROM T_PAGB"_s, u"BRADESCO"_s}}) {
        SCOPED_TRACE(c.tabela.toStdString());
        const QStringList antes = rows(c.gravado);
        // A lookup left: nothing changes.
        dialogos.resposta.clear();
        const qsizetype pedidos = dialogos.pedidos.size();
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, c.coluna);
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        ASSERT_EQ(dialogos.pedidos.size(), pedidos + 1) << "the lookup opens";
        EXPECT_EQ(rows(c.gravado), antes);

        dialogos.resposta = c.resposta;
        f->DBGrid1->setFocus();
        f->DBGrid1->setCurrentCell(0, c.coluna);
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        const shell::PedidoDeConsulta p = dialogos.pedidos.last();
        EXPECT_EQ(p.tabela, c.tabela);
        EXPECT_EQ(p.campos, c.campos);
        EXPECT_EQ(p.titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
        EXPECT_EQ(p.campoRetorno, c.campos.last());
        if (c.filtro.isEmpty()) {
            EXPECT_TRUE(p.filtros.isEmpty());
        } else {
            ASSERT_EQ(p.filtros.size(), 1);
            EXPECT_EQ(p.filtros[0].coluna, c.filtro);
            EXPECT_EQ(p.filtros[0].operador, c.operador);
            EXPECT_EQ(p.filtros[0].valor.toString(), c.valorDoFiltro);
        }
        EXPECT_EQ(rows(c.gravado), QStringList{c.resposta});
        ASSERT_EQ(f->DBGrid1->rowCount(), 1);
        EXPECT_EQ(f->DBGrid1->item(0, c.coluna)->text(), c.listado) << "listed again";
    }
}

// The paid list's count and total with their thousands grouped.
TEST_P(PayablesScreensTest, ThePaidListsCountAndTotalGroupTheirThousands)
{
    const int k = aPagar("000123", "5000", QDate(2024, 3, 15));
    pagamento(k, 300, "1.25", QTime(9, 0));
    // Doubled ten times: 1.024 payments.
    for (int i = 0; i < 10; ++i)
        db().command(u"INSERT INTO T_PAGB (CODPAG, EMPPAG, CDEMP, CODRED, CDTPG, CODPOR, VALOR, CODUSU, DTBAI, "
                     "DTREGISTRO) SELECT CODPAG, EMPPAG, CDEMP, CODRED, CDTPG, CODPOR, VALOR, CODUSU, DTBAI, "
                     "DTREGISTRO FROM T_PAGB"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrirPagas(dono);
    ASSERT_NE(f, nullptr);
    f->BitBtn3->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1024);
    EXPECT_EQ(f->qtde->text(), u"1.024"_s);
    EXPECT_EQ(f->total->text(), u"1.280,00"_s);
}

TEST_P(PayablesScreensTest, TheLedgerListsTransfersWithoutTotallingThemAndKeepsTheLastDayWhole)
{
    const int despesas = conta("DESPESAS", "D", "S");
    const int aluguel = conta("ALUGUEL", "D", "A", despesas);
    auto lancar = [&](const char *status, const char *valor, QDateTime quando, const char *transf) {
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, 1}, {u"CODUSU"_s, u"ANA"_s}, {u"NUMDOC"_s, u"D1"_s}, {u"CODRED"_s, aluguel},
                                 {u"CDTPG"_s, 1}, {u"HISTO"_s, u"ALUGUEL %1"_s.arg(QString::fromLatin1(valor))},
                                 {u"VALOR"_s, reais(valor).toVariant()}, {u"STATUS"_s, QString::fromLatin1(status)},
                                 {u"CODPOR"_s, 341}, {u"TRANSFSN"_s, QString::fromLatin1(transf)},
                                 {u"DATALAN"_s, procedures::sql::bind(QVariant(quando))}});
    };
    lancar("C", "1500", QDateTime(QDate(2024, 3, 10), QTime(0, 0)), "N");
    lancar("D", "300", QDateTime(QDate(2024, 3, 11), QTime(0, 0)), "S");
    lancar("D", "2000", QDateTime(QDate(2024, 3, 12), QTime(0, 0)), "N");
    lancar("C", "100", QDateTime(QDate(2024, 3, 25), QTime(15, 30)), "N");
    QWidget *tela = contexto.telas.criar(u"TF_ConsRazaoCta"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_ConsRazaoCta *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->ini->text(), u"24/02/2024"_s);
    caixas.answer(u"OK"_s);
    f->BitBtn4->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"É necessário informar a Conta"_s});
    digitar(f->edtConta, QString::number(despesas));
    QTest::keyClick(f->edtConta, Qt::Key_Tab);
    EXPECT_EQ(f->lbConta->text(), u"DESPESAS"_s);
    f->BitBtn4->click();
    EXPECT_EQ(f->DBGrid1->rowCount(), 4) << "the summing account takes the one below; the transfer is listed";
    EXPECT_EQ(f->lbLan->text(), u"4"_s);
    EXPECT_EQ(f->lbCred->text(), u"1.600,00"_s) << "the last day whole";
    EXPECT_EQ(f->lbDeb->text(), u"2.000,00"_s) << "the transfer is not totalled";
    EXPECT_EQ(f->lbSaldo->text(), u"-400,00"_s);
    f->btImprimir->click();
    ASSERT_EQ(dialogos.paginasNaHome.size(), 1);
    QTemporaryDir dir;
    const QString planilha = dir.filePath(u"razao.xlsx"_s);
    caixas.chooseFile(planilha);
    f->BitBtn3->click();
    EXPECT_TRUE(QFile::exists(planilha));
}

// The ledger's printout and sheet read back whole: the moment of printing,
// the account's heading, every column of both entries, the totals; the
// sheet's heads are the fields' labels and its date the list's text.
TEST_P(PayablesScreensTest, TheLedgersPrintoutAndSheetCarryEveryFieldOfTheList)
{
    const int aluguel = conta("ALUGUEL", "D", "A");
    auto lancar = [&](const char *doc, const char *histo, const char *status, const char *valor, QDate dia,
                      const char *usuario) {
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, 1}, {u"CODUSU"_s, QString::fromLatin1(usuario)},
                                 {u"NUMDOC"_s, QString::fromLatin1(doc)}, {u"CODRED"_s, aluguel}, {u"CDTPG"_s, 1},
                                 {u"HISTO"_s, QString::fromLatin1(histo)}, {u"VALOR"_s, reais(valor).toVariant()},
                                 {u"STATUS"_s, QString::fromLatin1(status)}, {u"CODPOR"_s, 341},
                                 {u"TRANSFSN"_s, u"N"_s},
                                 {u"DATALAN"_s, procedures::sql::bind(QVariant(dia.startOfDay()))}});
    };
    lancar("D7", "ALUGUEL DE MARCO", "D", "750.25", QDate(2024, 3, 11), "BETO");
    lancar("C3", "ESTORNO DO ALUGUEL", "C", "120.10", QDate(2024, 3, 12), "ANA");
    std::unique_ptr<QWidget> dono;
    auto *f = razaoDaConta(dono, aluguel);
    ASSERT_NE(f, nullptr);
    f->BitBtn4->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    const QString tipo = f->DBGrid1->item(0, 5)->text();
    ASSERT_FALSE(tipo.isEmpty()) << "the payment type is named";

    f->btImprimir->click();
    ASSERT_EQ(dialogos.paginasNaHome.size(), 1);
    EXPECT_EQ(caixas.opened().value(caixas.opened().size() - 1), VendrixHome::file(u"Relatorio.pdf"_s)) << "previewed in the desktop's viewer";
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "never in the report preview window";
    const QStringList textos = dialogos.gravadoNaHome.pages.first().texts();
    for (const QString &t :
         {u"RAZONETE"_s, u"Consultar Razão de Contas"_s, u"Período"_s, u"Período de 24/02/2024 à 25/03/2024"_s,
          u"Emissão: 25/03/2024 10:00:00"_s, u"Página# 1"_s, u"Data"_s, u"DOC"_s, u"HISTORICO"_s, u"PORTADOR"_s, u"PAGAMENTO"_s,
          u"VALOR"_s, u"STATUS"_s, u"11/03/2024"_s, u"D7"_s, u"ALUGUEL DE MARCO"_s, u"ITAU"_s, tipo, u"750,25"_s,
          u"D"_s, u"12/03/2024"_s, u"C3"_s, u"ESTORNO DO ALUGUEL"_s, u"120,10"_s, u"C"_s, u"Créditos"_s,
          u"Débitos"_s, u"Saldo"_s, u"-630,15"_s})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << " | " << textos.join(u" | "_s).toStdString();

    QTemporaryDir dir;
    const QString planilha = dir.filePath(u"razao.xlsx"_s);
    caixas.chooseFile(planilha);
    f->BitBtn3->click();
    EXPECT_EQ(caixas.saveDialogs(), QStringList{u"Exportando dados do Consultar Razão de Contas para o Excel"_s});
    const QList<LeitorTabular::Linha> linhas = LeitorTabular::ler(planilha);
    ASSERT_EQ(linhas.size(), 3);
    EXPECT_EQ(linhas[0].campos, (QStringList{u"Data"_s, u"Usuário"_s, u"Doc."_s, u"Histórico"_s, u"Valor"_s,
                                             u"Portador"_s, u"Pagamento"_s, u"status"_s, u"transfsn"_s}));
    EXPECT_EQ(linhas[1].campos.mid(0, 4),
              (QStringList{u"11/03/2024"_s, u"BETO"_s, u"D7"_s, u"ALUGUEL DE MARCO"_s}));
    EXPECT_EQ(linhas[2].campos.mid(0, 4),
              (QStringList{u"12/03/2024"_s, u"ANA"_s, u"C3"_s, u"ESTORNO DO ALUGUEL"_s}));
    EXPECT_EQ(linhas[2].campos.mid(5), (QStringList{u"ITAU"_s, tipo, u"C"_s, u"N"_s}));
}

// The ledger's company and document boxes, typed, each narrow the list; an
// analytic account lists its own entries only.
TEST_P(PayablesScreensTest, TheLedgersCompanyAndDocumentNarrowTheList)
{
    const int despesas = conta("DESPESAS", "D", "S");
    const int aluguel = conta("ALUGUEL", "D", "A", despesas);
    const int luz = conta("LUZ", "D", "A", despesas);
    auto lancar = [&](int cdemp, int codred, const char *doc, const char *histo) {
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, cdemp}, {u"CODUSU"_s, u"ANA"_s}, {u"NUMDOC"_s, QString::fromLatin1(doc)},
                                 {u"CODRED"_s, codred}, {u"CDTPG"_s, 1}, {u"HISTO"_s, QString::fromLatin1(histo)},
                                 {u"VALOR"_s, 10}, {u"STATUS"_s, u"D"_s}, {u"CODPOR"_s, 341}, {u"TRANSFSN"_s, u"N"_s},
                                 {u"DATALAN"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 20).startOfDay()))}});
    };
    lancar(1, aluguel, "NF-718", "ALUGUEL CENTRO");
    lancar(2, aluguel, "NF-900", "ALUGUEL NORTE");
    lancar(1, luz, "REC-71", "LUZ CENTRO");
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_ConsRazaoCta>(u"TF_ConsRazaoCta"_s, dono);
    ASSERT_NE(f, nullptr);
    auto historicos = [&] { return historicosDoRazao(f); };
    digitar(f->edtConta, QString::number(despesas));
    QTest::keyClick(f->edtConta, Qt::Key_Tab);
    EXPECT_EQ(historicos(), (QStringList{u"ALUGUEL CENTRO"_s, u"ALUGUEL NORTE"_s, u"LUZ CENTRO"_s}));
    digitar(f->doc, u"71"_s);
    EXPECT_EQ(historicos(), (QStringList{u"ALUGUEL CENTRO"_s, u"LUZ CENTRO"_s})) << "the document contains it";
    f->doc->clear();
    f->edtEmp->setCurrentIndex(f->edtEmp->findText(u"2"_s));
    EXPECT_EQ(f->lbEmp->text(), u"NORTE"_s);
    EXPECT_EQ(historicos(), QStringList{u"ALUGUEL NORTE"_s});
    f->edtEmp->setCurrentIndex(0);
    EXPECT_TRUE(f->lbEmp->text().isEmpty());
    digitar(f->edtConta, QString::number(aluguel));
    QTest::keyClick(f->edtConta, Qt::Key_Tab);
    EXPECT_EQ(f->lbConta->text(), u"ALUGUEL"_s);
    EXPECT_EQ(historicos(), (QStringList{u"ALUGUEL CENTRO"_s, u"ALUGUEL NORTE"_s})) << "its own entries only";
}

// The ledger's document box finds the text typed itself, whatever its case,
// a "%" or "_" typed matching only that character; an account marked as a
// transfer account in small letters is still one and stays out of the list.
TEST_P(PayablesScreensTest, TheLedgersDocumentIsFoundAsTypedAndASmallTransferMarkStillLeavesTheAccountOut)
{
    const int despesas = conta("DESPESAS", "D", "S");
    const int aluguel = conta("ALUGUEL", "D", "A", despesas);
    const int entreCaixas = conta("ENTRE CAIXAS", "D", "A", despesas);
    db().command(u"UPDATE T_PLACON SET TRANSF = 's' WHERE CODRED = ?"_s, {entreCaixas});
    auto lancar = [&](int codred, const char *doc, const char *histo) {
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, 1}, {u"CODUSU"_s, u"ANA"_s}, {u"NUMDOC"_s, QString::fromLatin1(doc)},
                                 {u"CODRED"_s, codred}, {u"CDTPG"_s, 1}, {u"HISTO"_s, QString::fromLatin1(histo)},
                                 {u"VALOR"_s, 10}, {u"STATUS"_s, u"D"_s}, {u"CODPOR"_s, 341}, {u"TRANSFSN"_s, u"N"_s},
                                 {u"DATALAN"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 20).startOfDay()))}});
    };
    lancar(aluguel, "Nf-718", "A MISTA");
    lancar(aluguel, "NF_9", "B SUBLINHADO");
    lancar(aluguel, "NFX9", "C LETRA");
    lancar(aluguel, "10%DESC", "D PORCENTO");
    lancar(aluguel, "100DESC", "E SEM PORCENTO");
    lancar(entreCaixas, "NF-555", "F SANGRIA");
    std::unique_ptr<QWidget> dono;
    auto *f = razaoDaConta(dono, despesas);
    ASSERT_NE(f, nullptr);
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    auto historicos = [&] { return historicosDoRazao(f); };
    EXPECT_EQ(historicos(), (QStringList{u"A MISTA"_s, u"B SUBLINHADO"_s, u"C LETRA"_s, u"D PORCENTO"_s,
                                         u"E SEM PORCENTO"_s}))
        << "the account marked \"s\" is a transfer account";
    EXPECT_EQ(f->lbLan->text(), u"5"_s);
    EXPECT_EQ(f->lbDeb->text(), u"50,00"_s);
    for (const auto &[typed, esperado] :
         {std::pair{u"nf-"_s, QStringList{u"A MISTA"_s}}, std::pair{u"NF-718"_s, QStringList{u"A MISTA"_s}},
          std::pair{u"f_9"_s, QStringList{u"B SUBLINHADO"_s}}, std::pair{u"0%d"_s, QStringList{u"D PORCENTO"_s}},
          std::pair{u"%"_s, QStringList{u"D PORCENTO"_s}}, std::pair{u"_"_s, QStringList{u"B SUBLINHADO"_s}},
          std::pair{u"\\"_s, QStringList{}}}) {
        digitar(f->doc, typed);
        EXPECT_EQ(historicos(), esperado) << typed.toStdString();
    }
}

// An impossible date in the period stops the ledger's query with its message
// and leaves the list closed: the entries of the last query are neither
// shown, nor counted or totalled, nor printed, nor exported under the new
// period.
TEST_P(PayablesScreensTest, AnImpossiblePeriodDateLeavesTheLedgerClosed)
{
    int aluguel = 0;
    std::unique_ptr<QWidget> dono;
    auto *f = razaoDoAluguel(dono, aluguel);
    ASSERT_NE(f, nullptr);
    f->BitBtn4->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);

    for (auto [caixa, texto, mensagem] :
         {std::tuple{f->ini, u"31022024"_s, u"'31/02/2024' não é uma data válida (Período de)."_s},
          std::tuple{f->fin, u"32032024"_s, u"'32/03/2024' não é uma data válida (até)."_s}}) {
        digitar(f->ini, u"24022024"_s);
        digitar(f->fin, u"25032024"_s);
        f->BitBtn4->click();
        ASSERT_EQ(f->DBGrid1->rowCount(), 1);
        caixas.clear();
        caixas.answer(u"OK"_s);
        digitar(caixa, texto);
        f->BitBtn4->click();
        EXPECT_EQ(caixas.texts(), QStringList{mensagem});
        EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "the list stays closed: " << mensagem.toStdString();
        // The figures are the closed list's, never the last query's 750,00.
        EXPECT_EQ(f->lbLan->text(), u"0"_s) << mensagem.toStdString();
        EXPECT_EQ(f->lbCred->text(), u"0,00"_s) << mensagem.toStdString();
        EXPECT_EQ(f->lbDeb->text(), u"0,00"_s) << mensagem.toStdString();
        EXPECT_EQ(f->lbSaldo->text(), u"0,00"_s) << mensagem.toStdString();
    }
    f->btImprimir->click();
    ASSERT_EQ(dialogos.paginasNaHome.size(), 1);
    const QStringList textos = dialogos.gravadoNaHome.pages.first().texts();
    EXPECT_FALSE(textos.contains(u"ALUGUEL DE MARCO"_s)) << textos.join(u" | "_s).toStdString();
    EXPECT_FALSE(textos.contains(u"750,00"_s)) << textos.join(u" | "_s).toStdString();
    QTemporaryDir dir;
    const QString planilha = dir.filePath(u"razao.xlsx"_s);
    caixas.chooseFile(planilha);
    f->BitBtn3->click();
    EXPECT_EQ(LeitorTabular::ler(planilha).size(), 1) << "the heads alone";
}

// The ledger of a summing account leaves out the entries of a transfer
// account under it; one day's entries come by their history whatever order
// they were written in; 1.500,00 in and 2.000,00 out give -500,00 on screen
// and on paper; Enter in the list takes the focus to "Imprimir".
TEST_P(PayablesScreensTest, TheLedgerLeavesOutTransferAccountsAndOrdersADayByItsHistory)
{
    const int despesas = conta("DESPESAS", "D", "S");
    const int aluguel = conta("ALUGUEL", "D", "A", despesas);
    const int entreCaixas = conta("ENTRE CAIXAS", "D", "A", despesas, false, false, true);
    auto lancar = [&](int codred, const char *histo, const char *status, const char *valor, QDate dia) {
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, 1}, {u"CODUSU"_s, u"ANA"_s}, {u"NUMDOC"_s, u"D1"_s}, {u"CODRED"_s, codred},
                                 {u"CDTPG"_s, 1}, {u"HISTO"_s, QString::fromLatin1(histo)},
                                 {u"VALOR"_s, reais(valor).toVariant()}, {u"STATUS"_s, QString::fromLatin1(status)},
                                 {u"CODPOR"_s, 341}, {u"TRANSFSN"_s, u"N"_s},
                                 {u"DATALAN"_s, procedures::sql::bind(QVariant(dia.startOfDay()))}});
    };
    lancar(aluguel, "PAGO O ALUGUEL", "D", "2000", QDate(2024, 3, 12));
    lancar(entreCaixas, "SANGRIA DO CAIXA", "D", "999", QDate(2024, 3, 11));
    lancar(aluguel, "DEVOLVIDA A CAUCAO", "C", "1500", QDate(2024, 3, 12));
    std::unique_ptr<QWidget> dono;
    auto *f = razaoDaConta(dono, despesas);
    ASSERT_NE(f, nullptr);
    f->BitBtn4->click();
    QStringList historicos;
    for (int i = 0; i < f->DBGrid1->rowCount(); ++i)
        historicos << f->DBGrid1->item(i, 2)->text();
    EXPECT_EQ(historicos, (QStringList{u"DEVOLVIDA A CAUCAO"_s, u"PAGO O ALUGUEL"_s}));
    EXPECT_EQ(f->lbLan->text(), u"2"_s);
    EXPECT_EQ(f->lbCred->text(), u"1.500,00"_s);
    EXPECT_EQ(f->lbDeb->text(), u"2.000,00"_s);
    EXPECT_EQ(f->lbSaldo->text(), u"-500,00"_s);

    ASSERT_TRUE(f->DBGrid1->hasFocus());
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(f->btImprimir->hasFocus()) << "Enter in the list goes to the printing";
    EXPECT_TRUE(f->isVisible());
    f->btImprimir->click();
    ASSERT_EQ(dialogos.paginasNaHome.size(), 1);
    const QStringList textos = dialogos.gravadoNaHome.pages.first().texts();
    EXPECT_FALSE(textos.contains(u"SANGRIA DO CAIXA"_s)) << textos.join(u" | "_s).toStdString();
    for (const QString &t : {u"1.500,00"_s, u"2.000,00"_s, u"-500,00"_s})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << " | " << textos.join(u" | "_s).toStdString();
}

// The ledger with a code no account has: the name goes blank and nothing
// is listed; a "Conta" emptied blanks the name; Esc in the list closes.
TEST_P(PayablesScreensTest, TheLedgerOfAnUnknownAccountListsNothingAndEscInTheListCloses)
{
    int aluguel = 0;
    std::unique_ptr<QWidget> dono;
    auto *f = razaoDoAluguel(dono, aluguel);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->lbConta->text(), u"ALUGUEL"_s);
    f->BitBtn4->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->lbDeb->text(), u"750,00"_s);

    digitar(f->edtConta, u"9876"_s);
    QTest::keyClick(f->edtConta, Qt::Key_Tab);
    EXPECT_TRUE(f->lbConta->text().isEmpty());
    f->BitBtn4->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    EXPECT_EQ(f->lbLan->text(), u"0"_s);
    EXPECT_EQ(f->lbDeb->text(), u"0,00"_s);
    EXPECT_EQ(f->lbSaldo->text(), u"0,00"_s);

    digitar(f->edtConta, QString::number(aluguel));
    QTest::keyClick(f->edtConta, Qt::Key_Tab);
    f->edtConta->setFocus();
    f->edtConta->selectAll();
    QTest::keyClick(f->edtConta, Qt::Key_Backspace);
    QTest::keyClick(f->edtConta, Qt::Key_Tab);
    EXPECT_TRUE(f->lbConta->text().isEmpty());

    digitar(f->edtConta, QString::number(aluguel));
    QTest::keyClick(f->edtConta, Qt::Key_Tab);
    f->BitBtn4->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    ASSERT_TRUE(f->DBGrid1->hasFocus()) << "the list takes the focus";
    QTest::keyClick(f->DBGrid1, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(f->isVisible()) << "Esc in the list closes the screen";
}

// The ledger's account lookup, by F2 in "Conta" and by its button: every
// account of the chart under the heads "Nome" and "Código"; the code chosen
// goes into "Conta", which takes the focus and names the account.
TEST_P(PayablesScreensTest, TheLedgersAccountLookupOffersEveryAccountAndFillsTheAccount)
{
    const int aluguel = conta("ALUGUEL", "D", "A");
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_ConsRazaoCta>(u"TF_ConsRazaoCta"_s, dono);
    ASSERT_NE(f, nullptr);
    for (QPushButton *botao : {static_cast<QPushButton *>(nullptr), f->btPesqConta}) {
        f->edtConta->clear();
        f->lbConta->clear();
        const auto pedido = ConsultarPorF2(dialogos, f->edtConta, botao, QString::number(aluguel));
        ASSERT_TRUE(pedido.has_value()) << (botao ? "the button" : "F2");
        EXPECT_EQ(pedido->tabela, u"t_placon"_s);
        EXPECT_EQ(pedido->campos, (QStringList{u"decta"_s, u"codred"_s}));
        EXPECT_EQ(pedido->titulos, (QStringList{u"Nome"_s, u"Código"_s}));
        EXPECT_EQ(pedido->campoRetorno, u"codred"_s);
        EXPECT_TRUE(pedido->filtros.isEmpty()) << "no filter";
        EXPECT_EQ(f->edtConta->text(), QString::number(aluguel));
        EXPECT_TRUE(f->edtConta->hasFocus());
        EXPECT_EQ(f->lbConta->text(), u"ALUGUEL"_s);
    }
}

// The ledger's period: the first day from its first instant, the last day
// to its last; an emptied mask sets no bound, so entries years before and
// after are listed, and counted, too.
TEST_P(PayablesScreensTest, TheLedgersPeriodBoundsAndAnEmptiedMaskSetsNone)
{
    const int aluguel = conta("ALUGUEL", "D", "A");
    auto lancar = [&](const char *histo, const char *status, int valor, QDateTime quando) {
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, 1}, {u"CODUSU"_s, u"ANA"_s}, {u"NUMDOC"_s, u"P1"_s}, {u"CODRED"_s, aluguel},
                                 {u"CDTPG"_s, 1}, {u"HISTO"_s, QString::fromLatin1(histo)}, {u"VALOR"_s, valor},
                                 {u"STATUS"_s, QString::fromLatin1(status)}, {u"CODPOR"_s, 341},
                                 {u"TRANSFSN"_s, u"N"_s}, {u"DATALAN"_s, procedures::sql::bind(QVariant(quando))}});
    };
    lancar("A ANTES DA VIRADA", "C", 1, QDateTime(QDate(2024, 3, 9), QTime(23, 59, 59)));
    lancar("B PRIMEIRO INSTANTE", "C", 20, QDateTime(QDate(2024, 3, 10), QTime(0, 0)));
    lancar("C ULTIMO DIA A NOITE", "D", 300, QDateTime(QDate(2024, 3, 20), QTime(23, 59, 59)));
    lancar("D DIA SEGUINTE", "D", 4000, QDateTime(QDate(2024, 3, 21), QTime(0, 0)));
    lancar("E MUITO ANTES", "C", 50000, QDateTime(QDate(2019, 1, 2), QTime(8, 0)));
    lancar("F MUITO DEPOIS", "D", 600000, QDateTime(QDate(2031, 7, 8), QTime(8, 0)));
    std::unique_ptr<QWidget> dono;
    auto *f = razaoDaConta(dono, aluguel);
    ASSERT_NE(f, nullptr);
    digitar(f->ini, u"10032024"_s);
    digitar(f->fin, u"20032024"_s);
    EXPECT_EQ(historicosDoRazao(f), (QStringList{u"B PRIMEIRO INSTANTE"_s, u"C ULTIMO DIA A NOITE"_s}));
    EXPECT_EQ(f->lbSaldo->text(), u"-280,00"_s);
    f->ini->clear();
    EXPECT_EQ(historicosDoRazao(f), (QStringList{u"E MUITO ANTES"_s, u"A ANTES DA VIRADA"_s,
                                                 u"B PRIMEIRO INSTANTE"_s, u"C ULTIMO DIA A NOITE"_s}));
    EXPECT_EQ(f->lbCred->text(), u"50.021,00"_s);
    f->fin->clear();
    EXPECT_EQ(historicosDoRazao(f).size(), 6);
    EXPECT_EQ(f->lbLan->text(), u"6"_s);
    EXPECT_EQ(f->lbDeb->text(), u"604.300,00"_s);
    EXPECT_EQ(f->lbSaldo->text(), u"-554.279,00"_s);
}

// The ledger totals the amounts as stored, decimals beyond the two shown
// included, on screen and on paper alike; marks written in small letters
// ("c", "d", a transfer "s") read as their capitals.
TEST_P(PayablesScreensTest, TheLedgerTotalsTheStoredDecimalsAndReadsSmallMarks)
{
    const int aluguel = conta("ALUGUEL", "D", "A");
    auto lancar = [&](int cdemp, const char *histo, const char *status, const char *valor, const char *transf) {
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, cdemp}, {u"CODUSU"_s, u"ANA"_s}, {u"NUMDOC"_s, u"X1"_s},
                                 {u"CODRED"_s, aluguel}, {u"CDTPG"_s, 1}, {u"HISTO"_s, QString::fromLatin1(histo)},
                                 {u"VALOR"_s, reais(valor).toVariant()}, {u"STATUS"_s, QString::fromLatin1(status)},
                                 {u"CODPOR"_s, 341}, {u"TRANSFSN"_s, QString::fromLatin1(transf)},
                                 {u"DATALAN"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 15).startOfDay()))}});
    };
    lancar(1, "A CREDITO", "c", "100.125", "N");
    lancar(2, "B CREDITO", "C", "0.125", "n");
    lancar(1, "C DEBITO", "d", "2.0049", "N");
    lancar(2, "D TRANSFERENCIA", "D", "7777.77", "s");
    std::unique_ptr<QWidget> dono;
    auto *f = razaoDaConta(dono, aluguel);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(historicosDoRazao(f),
              (QStringList{u"A CREDITO"_s, u"B CREDITO"_s, u"C DEBITO"_s, u"D TRANSFERENCIA"_s}));
    EXPECT_EQ(f->DBGrid1->item(0, 3)->text(), u"100,13"_s);
    EXPECT_EQ(f->DBGrid1->item(3, 3)->text(), u"7.777,77"_s);
    EXPECT_EQ(f->lbLan->text(), u"4"_s);
    EXPECT_EQ(f->lbCred->text(), u"100,25"_s) << "100,125 + 0,125, not 100,13 + 0,13";
    EXPECT_EQ(f->lbDeb->text(), u"2,00"_s);
    EXPECT_EQ(f->lbSaldo->text(), u"98,25"_s) << "100,25 - 2,0049 = 98,2451";
    f->btImprimir->click();
    ASSERT_EQ(dialogos.paginasNaHome.size(), 1);
    const QStringList textos = dialogos.gravadoNaHome.pages.first().texts();
    for (const QString &t : {u"100,25"_s, u"2,00"_s, u"98,25"_s, u"7.777,77"_s})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << " | " << textos.join(u" | "_s).toStdString();
    EXPECT_FALSE(textos.contains(u"-7.679,52"_s)) << "the transfer stays out of the totals";
    // The sheet carries the amounts as stored, never cut to the two decimals shown.
    QTemporaryDir dir;
    const QString planilha = dir.filePath(u"razao.xlsx"_s);
    caixas.chooseFile(planilha);
    f->BitBtn3->click();
    const QList<LeitorTabular::Linha> linhas = LeitorTabular::ler(planilha);
    ASSERT_EQ(linhas.size(), 5);
    QStringList valores;
    for (const LeitorTabular::Linha &l : linhas.mid(1))
        valores << l.campos.value(4) + u' ' + l.campos.value(7) + u' ' + l.campos.value(8);
    EXPECT_EQ(valores, (QStringList{u"100,125 C N"_s, u"0,125 C n"_s, u"2,0049 D N"_s, u"7777,77 D s"_s}));

    f->edtEmp->setCurrentIndex(f->edtEmp->findText(u"2"_s));
    EXPECT_EQ(historicosDoRazao(f), (QStringList{u"B CREDITO"_s, u"D TRANSFERENCIA"_s}));
    EXPECT_EQ(f->lbCred->text(), u"0,13"_s);
    EXPECT_EQ(f->lbDeb->text(), u"0,00"_s);
}

// The ledger's printout of a list longer than a page, read back from its
// PDF: every page heads itself and is numbered, every entry is printed
// once, and the totals come once, on the last page, with the screen's own
// figures (a transfer listed but not totalled).
TEST_P(PayablesScreensTest, TheLedgersLongPrintoutHeadsEveryPageAndTotalsOnTheLast)
{
    const int aluguel = conta("ALUGUEL", "D", "A");
    auto lancar = [&](const QString &histo, const char *status, const QString &valor, const char *transf, int dia) {
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, 1}, {u"CODUSU"_s, u"ANA"_s}, {u"NUMDOC"_s, u"L1"_s},
                                 {u"CODRED"_s, aluguel}, {u"CDTPG"_s, 1}, {u"HISTO"_s, histo},
                                 {u"VALOR"_s, reais(valor.toLatin1().constData()).toVariant()},
                                 {u"STATUS"_s, QString::fromLatin1(status)}, {u"CODPOR"_s, 341},
                                 {u"TRANSFSN"_s, QString::fromLatin1(transf)},
                                 {u"DATALAN"_s, procedures::sql::bind(QVariant(QDate(2024, 3, dia).startOfDay()))}});
    };
    // 120 entries: credits of 10,01 + i and debits of 3,05 + i, alternately,
    // and one transfer of 5.000,00 in the middle.
    for (int i = 0; i < 120; ++i)
        lancar(u"LANCAMENTO %1"_s.arg(i, 3, 10, QLatin1Char('0')), i % 2 ? "D" : "C",
               i % 2 ? u"%1.05"_s.arg(3 + i) : u"%1.01"_s.arg(10 + i), "N", 1 + i / 10);
    lancar(u"LANCAMENTO 060 TRANSFERENCIA"_s, "D", u"5000"_s, "S", 7);
    std::unique_ptr<QWidget> dono;
    auto *f = razaoDaConta(dono, aluguel);
    ASSERT_NE(f, nullptr);
    f->ini->clear();
    f->BitBtn4->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 121);
    EXPECT_EQ(f->lbLan->text(), u"121"_s);
    // Credits: 60 x 10,01 + (0 + 2 + ... + 118) = 600,60 + 3.540 = 4.140,60;
    // debits: 60 x 3,05 + (1 + 3 + ... + 119) = 183,00 + 3.600 = 3.783,00.
    EXPECT_EQ(f->lbCred->text(), u"4.140,60"_s);
    EXPECT_EQ(f->lbDeb->text(), u"3.783,00"_s);
    EXPECT_EQ(f->lbSaldo->text(), u"357,60"_s);

    f->btImprimir->click();
    ASSERT_EQ(dialogos.paginasNaHome.size(), 1);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"razonete.pdf"_s);
    EXPECT_TRUE(test::CopiarRelatorioAberto(caixas, pdf)) << "handed to the desktop's viewer as Relatorio.pdf";
    const QString info = programOutput(u"pdfinfo"_s, {pdf});
    EXPECT_TRUE(info.contains(QRegularExpression(u"Page size:\\s+59[45][.0-9]* x 84[12][.0-9]* pts \\(A4\\)"_s)))
        << "A4 portrait: " << info.toStdString();
    QStringList paginas = programOutput(u"pdftotext"_s, {pdf, u"-"_s}).split(u'\f');
    while (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    ASSERT_GE(paginas.size(), 2) << "121 lines take more than one page";
    QMap<QString, int> impressos;
    for (int p = 0; p < paginas.size(); ++p) {
        const QStringList linhas = paginas[p].split(u'\n');
        SCOPED_TRACE(p + 1);
        EXPECT_TRUE(linhas.contains(u"Consultar Razão de Contas"_s)) << paginas[p].toStdString();
        EXPECT_TRUE(paginas[p].contains(u"STATUS"_s)) << paginas[p].toStdString();
        EXPECT_TRUE(linhas.contains(u"RAZONETE"_s)) << paginas[p].toStdString();
        EXPECT_TRUE(paginas[p].contains(u"Página# %1"_s.arg(p + 1))) << paginas[p].toStdString();
        EXPECT_TRUE(linhas.contains(u"HISTORICO"_s)) << paginas[p].toStdString();
        const bool ultima = p == paginas.size() - 1;
        EXPECT_EQ(linhas.contains(u"Créditos"_s), ultima) << paginas[p].toStdString();
        EXPECT_EQ(linhas.contains(u"Saldo"_s), ultima) << paginas[p].toStdString();
        for (const QString &l : linhas)
            if (l.startsWith(u"LANCAMENTO "_s))
                ++impressos[l];
    }
    EXPECT_EQ(impressos.size(), 121);
    for (auto i = impressos.cbegin(); i != impressos.cend(); ++i)
        EXPECT_EQ(i.value(), 1) << i.key().toStdString();
    const QStringList ultima = paginas.last().split(u'\n');
    for (const QString &t : {u"4.140,60"_s, u"3.783,00"_s, u"357,60"_s})
        EXPECT_TRUE(ultima.contains(t)) << t.toStdString() << " | " << paginas.last().toStdString();
}

// The ledger wears the theme as it is created: the theme's background
// behind it and the common title style on its list.
TEST_P(PayablesScreensTest, TheLedgerWearsTheThemesBackgroundAndTheGridsTitleStyle)
{
    conferirOTema(u"TF_ConsRazaoCta"_s, {u"DBGrid1"_s});
}

TEST_P(PayablesScreensTest, TheBalanceShowsTheCostWithoutShareAtNoRevenueAndTheRestrictedByRight)
{
    const int despesas = conta("DESPESAS", "D", "S");
    const int aluguel = conta("ALUGUEL", "D", "A", despesas, true, true);
    debitoNoCaixa(aluguel, "ALUGUEL", 300, QDate(2024, 3, 25));
    QWidget *tela = contexto.telas.criar(u"TF_ConsRelRecPag"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr);
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_ConsRelRecPag *>(tela);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    f->BitBtn4->click();
    ASSERT_GE(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->LbTotalCO->text(), u"300,00"_s) << "no revenue: the cost without a share";
    EXPECT_TRUE(f->LbTotalRest->text().isEmpty()) << "restricted totals need the right";
    contexto.habilitados << u"VizualizaContasRestritasNoFluxo1"_s;
    f->BitBtn4->click();
    EXPECT_EQ(f->LbTotalRest->text(), u"300,00"_s);
    f->btImprimir->click();
    EXPECT_EQ(dialogos.paginasNaHome.size(), 1);

    // A date that cannot be read says so, and the grid is left empty: no
    // figures of the period asked before stay to be read or printed.
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->fin->setText(u"31/02/2024"_s);
    f->BitBtn4->click();
    EXPECT_EQ(caixas.texts(),
              QStringList{u"\"31/02/2024\" não é uma data válida em até. Informe a data como dd/mm/aaaa."_s});
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    EXPECT_TRUE(f->balancete().linhas.isEmpty());
    EXPECT_EQ(f->focusWidget(), f->ini);

    // The printed lists of carriers and accounts preview and close.
    for (const char *classe : {"TF_RelBco", "TFrmRelPlanoContas"}) {
        std::unique_ptr<QWidget> lista(contexto.telas.criar(QString::fromLatin1(classe), contexto, nullptr));
        ASSERT_NE(lista, nullptr) << classe;
        lista->show();
        QCoreApplication::processEvents();
        EXPECT_FALSE(lista->isVisible()) << classe;
    }
    EXPECT_EQ(dialogos.paginas.size(), 2) << "the two lists in the report preview window";
    EXPECT_EQ(dialogos.paginasNaHome.size(), 1) << "the balance in the desktop's viewer";
}

// The company and account chosen in the lists are the ones the balance
// reads: the company's code (its short name shown beside it) and the
// account's own code; both left blank, every company and every account.
TEST_P(PayablesScreensTest, TheBalanceReadsTheChosenCompanyAndAccount)
{
    const int receitas = conta("RECEITAS", "C", "S");
    const int vendas = conta("VENDAS BALCAO", "C", "A", receitas);
    const int servicos = conta("SERVICOS", "C", "A", receitas);
    const int despesas = conta("DESPESAS", "D", "S");
    const int aluguel = conta("ALUGUEL", "D", "A", despesas);
    const QDateTime dia = QDate(2024, 3, 20).startOfDay();
    for (auto [cdemp, codred, status, valor] : {std::tuple{1, vendas, "C", 1000}, {2, vendas, "C", 250},
                                                {2, servicos, "C", 40}, {2, aluguel, "D", 80}})
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, cdemp}, {u"CODRED"_s, codred}, {u"HISTO"_s, u"LANC"_s}, {u"VALOR"_s, valor},
                                 {u"STATUS"_s, QString::fromLatin1(status)}, {u"CODPOR"_s, 341},
                                 {u"TRANSFSN"_s, u"N"_s}, {u"DATALAN"_s, procedures::sql::bind(QVariant(dia))}});
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_ConsRelRecPag"_s, contexto, nullptr));
    ASSERT_NE(tela, nullptr);
    auto *f = qobject_cast<finance::forms::TF_ConsRelRecPag *>(tela.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_EQ(f->cbemp->itemText(0), QString()) << "a blank entry first, chosen";
    EXPECT_EQ(f->cbemp->currentIndex(), 0);
    EXPECT_EQ(f->cbcta->itemText(0), QString());
    EXPECT_LT(f->cbcta->findText(u"ALUGUEL"_s), f->cbcta->findText(u"VENDAS BALCAO"_s)) << "the accounts by name";
    f->ini->setText(u"01/03/2024"_s);
    f->fin->setText(u"31/03/2024"_s);
    const auto linhas = [f] {
        QStringList l;
        for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
            l << f->DBGrid1->item(r, 2)->text().trimmed() + u'=' + f->DBGrid1->item(r, 3)->text();
        return l;
    };
    f->cbemp->setCurrentIndex(f->cbemp->findText(u"2"_s));
    EXPECT_EQ(f->lbEmp1->text(), u"NORTE"_s);
    f->cbcta->setCurrentIndex(f->cbcta->findText(u"VENDAS BALCAO"_s));
    f->BitBtn4->click();
    EXPECT_EQ(linhas(), QStringList{u"VENDAS BALCAO=250,00"_s}) << "company 2 and the one account";
    f->cbcta->setCurrentIndex(f->cbcta->findText(u"RECEITAS"_s));
    f->BitBtn4->click();
    EXPECT_EQ(linhas(), (QStringList{u"RECEITAS=290,00"_s, u"VENDAS BALCAO=250,00"_s, u"SERVICOS=40,00"_s}));
    f->cbemp->setCurrentIndex(0);
    EXPECT_TRUE(f->lbEmp1->text().isEmpty());
    f->cbcta->setCurrentIndex(0);
    f->BitBtn4->click();
    const QStringList todas = linhas();
    for (const QString &l : {u"RECEITAS=1.290,00"_s, u"VENDAS BALCAO=1.250,00"_s, u"SERVICOS=40,00"_s, u"ALUGUEL=-80,00"_s})
        EXPECT_TRUE(todas.contains(l)) << l.toStdString() << "\n" << todas.join(u' ').toStdString();
    // "Imprimir" puts the company's logo on the page when its file is there,
    // and none when the file named is missing.
    QTemporaryDir dir;
    const QString logo = dir.filePath(u"logo.png"_s);
    QImage figura(13, 9, QImage::Format_RGB32);
    figura.fill(Qt::darkRed);
    ASSERT_TRUE(figura.save(logo, "PNG"));
    const auto imagens = [&](const QString &arquivo) {
        contexto.empresa.SetLOCALLOGO(arquivo);
        dialogos.paginasNaHome.clear();
        f->btImprimir->click();
        EXPECT_EQ(dialogos.paginasNaHome.size(), 1);
        const QString pdf = dir.filePath(u"balancete.pdf"_s);
        EXPECT_TRUE(test::CopiarRelatorioAberto(caixas, pdf)) << "handed to the desktop's viewer as Relatorio.pdf";
        QStringList tamanhos;
        const QStringList linhas = programOutput(u"pdfimages"_s, {u"-list"_s, pdf}).split(u'\n');
        for (const QString &l : linhas.mid(2)) {
            const QStringList c = l.simplified().split(u' ');
            if (c.size() > 4)
                tamanhos << c[3] + u'x' + c[4];
        }
        return tamanhos;
    };
    EXPECT_EQ(imagens(logo), QStringList{u"13x9"_s});
    EXPECT_EQ(imagens(dir.filePath(u"nao-existe.png"_s)), QStringList());

    // Escape in the grid closes the screen.
    f->DBGrid1->setFocus();
    QTest::keyClick(f->DBGrid1, Qt::Key_Escape);
    EXPECT_FALSE(f->isVisible());
}

// On opening, the company list holds a blank entry, chosen, and then every
// company's code; the account list a blank entry and then every account
// whose name is not blank, by name, each carrying its own code; both dates
// take today and the company's short name is emptied.
TEST_P(PayablesScreensTest, TheBalanceListsEveryCompanyAndEveryNamedAccountByNameOnOpening)
{
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (771, 'ZELADORIA', 'D', 'A'), "
                 "(772, '   ', 'D', 'A'), (773, NULL, 'C', 'A'), (774, 'AGUA E ESGOTO', 'D', 'A'), "
                 "(775, 'MATERIAL DE LIMPEZA', 'D', 'A')"_s);
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_ConsRelRecPag"_s, contexto, nullptr));
    ASSERT_NE(tela, nullptr);
    auto *f = qobject_cast<finance::forms::TF_ConsRelRecPag *>(tela.get());
    f->lbEmp1->setText(u"ANTES"_s);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_TRUE(f->lbEmp1->text().isEmpty());
    const QString hoje = contexto.Relogio().now().date().toString(u"dd/MM/yyyy"_s);
    EXPECT_FALSE(hoje.isEmpty());
    EXPECT_EQ(f->ini->text(), hoje);
    EXPECT_EQ(f->fin->text(), hoje);
    QStringList empresas;
    for (int i = 0; i < f->cbemp->count(); ++i)
        empresas << f->cbemp->itemText(i);
    EXPECT_EQ(empresas, (QStringList{QString(), u"1"_s, u"2"_s}));
    EXPECT_EQ(f->cbemp->currentIndex(), 0);
    EXPECT_EQ(f->cbemp->currentData().toInt(), 0) << "the blank entry sends 0";
    ASSERT_GT(f->cbcta->count(), 1);
    EXPECT_EQ(f->cbcta->itemText(0), QString());
    EXPECT_EQ(f->cbcta->itemData(0).toInt(), 0) << "the blank entry sends 0";
    const QStringList esperadas = rows(u"SELECT DECTA FROM T_PLACON WHERE DECTA IS NOT NULL AND TRIM(DECTA) <> ''"_s);
    QStringList nomes;
    for (int i = 1; i < f->cbcta->count(); ++i) {
        EXPECT_FALSE(f->cbcta->itemText(i).trimmed().isEmpty()) << "entry " << i;
        nomes << f->cbcta->itemText(i).trimmed();
    }
    QStringList todas = nomes, ordenadas = esperadas;
    todas.sort();
    ordenadas.sort();
    EXPECT_EQ(todas, ordenadas) << "every named account";
    // By name, whatever the codes; each name carries its own account's code.
    const int agua = f->cbcta->findData(774), limpeza = f->cbcta->findData(775), zeladoria = f->cbcta->findData(771);
    EXPECT_GT(agua, 0);
    EXPECT_LT(agua, limpeza);
    EXPECT_LT(limpeza, zeladoria);
    EXPECT_EQ(f->cbcta->itemText(agua), u"AGUA E ESGOTO"_s);
    EXPECT_EQ(f->cbcta->itemText(limpeza), u"MATERIAL DE LIMPEZA"_s);
    EXPECT_EQ(f->cbcta->itemText(zeladoria), u"ZELADORIA"_s);
    for (int sem : {772, 773})
        EXPECT_EQ(f->cbcta->findData(sem), -1) << sem << ": no name, not listed";
}

// "Imprimir" prints the figures on the grid under the period they were read
// for, though the dates were changed since; a reading that fails leaves no
// figures of the period before, on the grid or on the page.
TEST_P(PayablesScreensTest, TheBalancePrintsThePeriodOfItsFiguresAndNothingAfterAFailedReading)
{
    const int despesas = conta("DESPESAS", "D", "S");
    // An operational cost and a restricted account, seen by the user: its
    // totals are the period's too.
    const int aluguel = conta("ALUGUEL", "D", "A", despesas, true, true);
    contexto.habilitados << u"VizualizaContasRestritasNoFluxo1"_s;
    for (auto [dia, valor] : {std::pair{QDate(2024, 3, 20), 321}, {QDate(2024, 4, 10), 45}})
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, 1}, {u"CODRED"_s, aluguel}, {u"HISTO"_s, u"ALUGUEL"_s}, {u"VALOR"_s, valor},
                                 {u"STATUS"_s, u"D"_s}, {u"CODPOR"_s, 341}, {u"TRANSFSN"_s, u"N"_s},
                                 {u"DATALAN"_s, procedures::sql::bind(QVariant(dia.startOfDay()))}});
    std::unique_ptr<QWidget> tela;
    auto *f = balanceteDeMarco(tela);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(f->LbTotalCO->text(), u"321,00"_s);
    EXPECT_EQ(f->LbTotalRest->text(), u"321,00"_s);
    // The grid takes the focus, and Enter in it passes on to "Imprimir".
    ASSERT_TRUE(f->DBGrid1->hasFocus());
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_TRUE(f->btImprimir->hasFocus());
    EXPECT_TRUE(dialogos.paginasNaHome.isEmpty()) << "Enter does not print";
    // A blank date is asked for, and the figures shown stay.
    caixas.answer(u"OK"_s);
    f->fin->clear();
    f->BitBtn4->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"É necessário informar a data inicial e data final para a pesquisa!"_s});
    EXPECT_TRUE(f->ini->hasFocus());
    EXPECT_EQ(f->DBGrid1->rowCount(), 2);
    f->fin->setText(u"30/04/2024"_s);
    const auto impresso = [&] {
        dialogos.paginasNaHome.clear();
        f->btImprimir->click();
        EXPECT_EQ(dialogos.paginasNaHome.size(), 1);
        return dialogos.gravadoNaHome.pages.first().texts().join(u" | "_s);
    };
    QString texto = impresso();
    EXPECT_TRUE(texto.contains(u"01/03/2024 à 31/03/2024"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"30/04/2024"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"-321,00"_s)) << texto.toStdString();

    db().command(u"ALTER TABLE T_FLUXOCX RENAME TO T_FLUXOCX_FORA"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn4->click();
    db().command(u"ALTER TABLE T_FLUXOCX_FORA RENAME TO T_FLUXOCX"_s);
    EXPECT_EQ(caixas.texts().size(), 1) << "the failure is told";
    EXPECT_EQ(f->DBGrid1->rowCount(), 0);
    EXPECT_TRUE(f->balancete().linhas.isEmpty());
    EXPECT_EQ(f->LbTotalCO->text(), u"0,00"_s);
    EXPECT_EQ(f->LbTotalRest->text(), u"0,00"_s);
    texto = impresso();
    EXPECT_FALSE(texto.contains(u"321,00"_s)) << texto.toStdString();
    EXPECT_FALSE(texto.contains(u"ALUGUEL"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"01/03/2024 à 30/04/2024"_s)) << "nothing read: the dates asked";

    f->BitBtn4->click();
    EXPECT_EQ(f->DBGrid1->rowCount(), 2);
    texto = impresso();
    EXPECT_TRUE(texto.contains(u"01/03/2024 à 30/04/2024"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"-366,00"_s)) << texto.toStdString();
}

// A blank date is asked for before the other date is read: with one date
// blank and the other unreadable the screen asks for both dates, and the
// figures read before stay on the grid, beside the grid and for "Imprimir".
TEST_P(PayablesScreensTest, TheBalanceAsksForABlankDateBeforeItReadsTheOther)
{
    const int despesas = conta("DESPESAS", "D", "S");
    const int aluguel = conta("ALUGUEL", "D", "A", despesas, true, false);
    debitoNoCaixa(aluguel, "ALUGUEL", 275, QDate(2024, 3, 12));
    std::unique_ptr<QWidget> tela;
    auto *f = balanceteDeMarco(tela);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);
    ASSERT_EQ(f->LbTotalCO->text(), u"275,00"_s);
    const struct
    {
        const char *ini, *fin;
    } casos[] = {{"", "31/02/2024"}, {"32/03/2024", ""}, {"  /  /    ", "xx"}};
    for (const auto &k : casos) {
        SCOPED_TRACE(std::string(k.ini) + " | " + k.fin);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f->ini->setText(QString::fromLatin1(k.ini));
        f->fin->setText(QString::fromLatin1(k.fin));
        f->BitBtn4->click();
        EXPECT_EQ(caixas.texts(),
                  QStringList{u"É necessário informar a data inicial e data final para a pesquisa!"_s});
        EXPECT_EQ(f->focusWidget(), f->ini);
        EXPECT_EQ(f->DBGrid1->rowCount(), 2);
        EXPECT_EQ(f->balancete().linhas.size(), 2);
        EXPECT_EQ(f->LbTotalCO->text(), u"275,00"_s);
    }
    dialogos.paginasNaHome.clear();
    f->btImprimir->click();
    ASSERT_EQ(dialogos.paginasNaHome.size(), 1);
    const QString texto = dialogos.gravadoNaHome.pages.first().texts().join(u" | "_s);
    EXPECT_TRUE(texto.contains(u"01/03/2024 à 31/03/2024"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"-275,00"_s)) << texto.toStdString();
    EXPECT_TRUE(texto.contains(u"Custo Operacional: 275,00"_s)) << texto.toStdString();
}

// "Excel" hands the rows on the grid, as shown, to the export dialog with
// the grid's columns in order; before a reading it hands no rows, and after
// another reading the rows of that one alone. The grid names each account
// as the chart does, as the other screens over these rows show it.
TEST_P(PayablesScreensTest, TheBalanceExportsTheRowsItShowsThroughTheExportDialog)
{
    const int receitas = conta("RECEITAS", "C", "S");
    const int vendas = conta("VENDAS BALCAO", "C", "A", receitas);
    const int despesas = conta("DESPESAS", "D", "S");
    const int aluguel = conta("ALUGUEL", "D", "A", despesas, true, false);
    for (auto [cdemp, codred, status, valor] : {std::tuple{1, vendas, "C", u"1234.5"_s}, {2, vendas, "C", u"70"_s},
                                                {1, aluguel, "D", u"321.125"_s}})
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, cdemp}, {u"CODRED"_s, codred}, {u"HISTO"_s, u"LANC"_s},
                                 {u"VALOR"_s, Currency::parseInvariant(valor)->toVariant()},
                                 {u"STATUS"_s, QString::fromLatin1(status)}, {u"CODPOR"_s, 341},
                                 {u"TRANSFSN"_s, u"N"_s},
                                 {u"DATALAN"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 20).startOfDay()))}});
    std::unique_ptr<QWidget> tela;
    auto *f = abrir<finance::forms::TF_ConsRelRecPag>(u"TF_ConsRelRecPag"_s, tela);
    ASSERT_NE(f, nullptr);
    const QStringList titulos{u"Código"_s, u"Conta"_s, u"Descrição"_s, u"Total"_s, u"Tipo"_s};
    f->BitBtn3->click();
    EXPECT_EQ(dialogos.exportado, QList<QStringList>{titulos}) << "nothing read yet";
    const auto naGrade = [f, &titulos] {
        QList<QStringList> l{titulos};
        for (int r = 0; r < f->DBGrid1->rowCount(); ++r) {
            QStringList c;
            for (int j = 0; j < titulos.size(); ++j)
                c << f->DBGrid1->item(r, j)->text();
            l << c;
        }
        return l;
    };
    f->cbemp->setCurrentIndex(f->cbemp->findText(u"1"_s));
    f->ini->setText(u"01/03/2024"_s);
    f->fin->setText(u"31/03/2024"_s);
    f->BitBtn4->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 4);
    EXPECT_EQ(f->LbTotalCO->text(), u"321,13   (26,01%)"_s);
    f->BitBtn3->click();
    EXPECT_EQ(dialogos.exportado, naGrade());
    QStringList figuras;
    for (const QStringList &l : dialogos.exportado.mid(1))
        figuras << l[2] + u'=' + l[3] + u' ' + l[4];
    EXPECT_EQ(figuras, (QStringList{u"RECEITAS=1.234,50 S"_s, u"VENDAS BALCAO=1.234,50 A"_s, u"DESPESAS=-321,13 S"_s,
                                    u"ALUGUEL=-321,13 A"_s}));
    EXPECT_EQ(dialogos.exportacoes, 0) << "the export dialog, not the plain grid copy";

    f->cbemp->setCurrentIndex(0);
    f->cbcta->setCurrentIndex(f->cbcta->findText(u"VENDAS BALCAO"_s));
    f->BitBtn4->click();
    f->BitBtn3->click();
    EXPECT_EQ(dialogos.exportado, (QList<QStringList>{titulos, {QString::number(vendas), f->DBGrid1->item(0, 1)->text(),
                                                                 f->DBGrid1->item(0, 2)->text(), u"1.304,50"_s, u"A"_s}}));
}

// The printed balance puts each account's amount in the column of its level
// ("a" for the top to "e"), bold on the synthetic accounts alone, its name
// indented by its level; Enter on the end date passes on to "OK" without
// reading; the printed chart of accounts opens under its own title.
TEST_P(PayablesScreensTest, TheBalancePrintsEachAmountInItsLevelsColumnBoldOnSyntheticAccounts)
{
    const int receitas = conta("RECEITAS", "C", "S");
    const int operacionais = conta("OPERACIONAIS", "C", "S", receitas);
    const int vendas = conta("VENDAS BALCAO", "C", "A", operacionais);
    const int juros = conta("JUROS RECEBIDOS", "C", "A", receitas);
    for (auto [codred, valor] : {std::pair{vendas, 812}, {juros, 37}})
        procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                {{u"CDEMP"_s, 1}, {u"CODRED"_s, codred}, {u"HISTO"_s, u"LANC"_s}, {u"VALOR"_s, valor},
                                 {u"STATUS"_s, u"C"_s}, {u"CODPOR"_s, 341}, {u"TRANSFSN"_s, u"N"_s},
                                 {u"DATALAN"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 20).startOfDay()))}});
    std::unique_ptr<QWidget> tela;
    auto *f = abrir<finance::forms::TF_ConsRelRecPag>(u"TF_ConsRelRecPag"_s, tela);
    ASSERT_NE(f, nullptr);
    QApplication::setActiveWindow(f);
    f->ini->setText(u"01/03/2024"_s);
    f->fin->setText(u"31/03/2024"_s);
    f->fin->setFocus();
    QTest::keyClick(f->fin, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->BitBtn4);
    EXPECT_EQ(f->DBGrid1->rowCount(), 0) << "Enter moves on and reads nothing";
    f->BitBtn4->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 4);
    f->btImprimir->click();
    ASSERT_EQ(dialogos.paginasNaHome.size(), 1);
    EXPECT_EQ(caixas.opened().value(caixas.opened().size() - 1), VendrixHome::file(u"Relatorio.pdf"_s)) << "previewed in the desktop's viewer";
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "never in the report preview window";
    const report::DisplayPage &pagina = dialogos.gravadoNaHome.pages.first();
    // Each printed detail line, by its height on the page.
    QMap<int, QList<const report::DisplayItem *>> porAltura;
    for (const report::DisplayItem *i : pagina.itemsOfBand(u"detalhe"_s))
        if (i->kind == report::DisplayItem::Kind::Text && !i->text().isEmpty())
            porAltura[qRound(i->rect.top() * 10)] << i;
    QStringList linhas;
    for (const QList<const report::DisplayItem *> &itens : std::as_const(porAltura)) {
        QString descricao, colunas;
        bool negrito = true, claro = true, nomeEmNegrito = false;
        for (const report::DisplayItem *i : itens) {
            if (i->control.size() == 1) {
                colunas += i->control + u'=' + i->text();
                (i->font.bold() ? claro : negrito) = false;
                continue;
            }
            if (i->control == u"caDesc"_s)
                descricao = i->text();
            nomeEmNegrito = nomeEmNegrito || i->font.bold();
        }
        linhas << u"["_s + descricao + u"] "_s + colunas + (negrito ? u" bold"_s : claro ? u" plain"_s : u" mixed"_s) +
                      (nomeEmNegrito ? u", code or name bold"_s : QString());
    }
    EXPECT_EQ(linhas, (QStringList{u"[RECEITAS] a=849,00 bold"_s, u"[  OPERACIONAIS] b=812,00 bold"_s,
                                   u"[    VENDAS BALCAO] c=812,00 plain"_s, u"[  JUROS RECEBIDOS] b=37,00 plain"_s}));
    // The balance starts from nothing on every print: a second one reads the
    // same.
    for (int vez = 0; vez < 2; ++vez) {
        dialogos.paginasNaHome.clear();
        f->btImprimir->click();
        ASSERT_EQ(dialogos.paginasNaHome.size(), 1);
        QStringList totais;
        for (const report::DisplayItem *i : dialogos.gravadoNaHome.pages.first().itemsOfBand(u"totais"_s))
            totais << i->text();
        EXPECT_EQ(totais.mid(0, 2), (QStringList{u"Saldo"_s, u"849,00"_s})) << "print " << vez + 1;
    }

    std::unique_ptr<QWidget> lista(contexto.telas.criar(u"TFrmRelPlanoContas"_s, contexto, nullptr));
    ASSERT_NE(lista, nullptr);
    dialogos.paginas.clear();
    lista->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório Plano de Contas"_s);
    EXPECT_EQ(dialogos.zoomDoVisualizado, shell::ZoomDaVisualizacao::Padrao);
    EXPECT_TRUE(dialogos.visualizado.pages.first().texts().contains(u"OPERACIONAIS"_s));
}

// The balance printed from the screen runs over two pages; each page, read
// whole, carries its heading, its number and the footer with the moment of
// printing and the product's name, and the last one the summary.
TEST_P(PayablesScreensTest, EveryPageOfTheBalanceEndsWithTheMomentOfPrintingAndTheProduct)
{
    const int receitas = conta("RECEITAS", "C", "S");
    const int despesas = conta("DESPESAS", "D", "S");
    for (int i = 1; i <= 36; ++i) {
        const int venda = conta(QStringLiteral("VENDA %1").arg(i, 2, 10, QChar(u'0')).toUtf8().constData(), "C", "A",
                                receitas);
        const int gasto = conta(QStringLiteral("GASTO %1").arg(i, 2, 10, QChar(u'0')).toUtf8().constData(), "D", "A",
                                despesas);
        for (auto [codred, status, valor] : {std::tuple{venda, "C", 100 + i}, {gasto, "D", 10 + i}})
            procedures::sql::insert(db(), u"T_FLUXOCX"_s,
                                    {{u"CDEMP"_s, 1}, {u"CODRED"_s, codred}, {u"HISTO"_s, u"LANC"_s},
                                     {u"VALOR"_s, valor}, {u"STATUS"_s, QString::fromLatin1(status)},
                                     {u"CODPOR"_s, 341}, {u"TRANSFSN"_s, u"N"_s},
                                     {u"DATALAN"_s, procedures::sql::bind(QVariant(QDate(2024, 3, 20).startOfDay()))}});
    }
    std::unique_ptr<QWidget> tela;
    auto *f = balanceteDeMarco(tela);
    ASSERT_NE(f, nullptr);
    ASSERT_GE(f->DBGrid1->rowCount(), 74);
    f->btImprimir->click();
    ASSERT_EQ(dialogos.paginasNaHome.size(), 1);
    ASSERT_GE(dialogos.paginasNaHome.first(), 2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"balancete.pdf"_s);
    EXPECT_TRUE(test::CopiarRelatorioAberto(caixas, pdf)) << "handed to the desktop's viewer as Relatorio.pdf";
    static const QRegularExpression espacos(u"\\s+"_s);
    const int paginas = dialogos.paginasNaHome.first();
    for (int p = 1; p <= paginas; ++p) {
        const QString n = QString::number(p);
        const QString texto =
            programOutput(u"pdftotext"_s, {u"-layout"_s, u"-f"_s, n, u"-l"_s, n, pdf, u"-"_s}).replace(espacos, u" "_s);
        QStringList esperados{u"Balancete - Receitas e Despesas"_s, u"Período 01/03/2024 à 31/03/2024"_s,
                              u"Página: "_s + n, u"Código Conta Descrição Totalizadores..."_s,
                              u"Sistema Vendrix Impresso em: 25/03/2024 10:00"_s};
        if (p == paginas)
            // 36 sales of 101..136 less 36 costs of 11..46.
            esperados << u"Saldo 3.240,00"_s;
        for (const QString &e : esperados)
            EXPECT_TRUE(texto.contains(e)) << "page " << p << ": " << e.toStdString() << "\n" << texto.toStdString();
        // The footer closes the page: nothing of the accounts after it.
        EXPECT_TRUE(texto.trimmed().endsWith(u"Impresso em: 25/03/2024 10:00"_s)) << "page " << p << "\n"
                                                                                   << texto.toStdString();
    }
}

// The printed list of banks and carriers: its heading and columns, one line
// per carrier in the order of the names, whatever the codes.
TEST_P(PayablesScreensTest, TheCarriersListPrintsEveryCarrierByName)
{
    db().command(u"UPDATE T_BCO SET CARTEIRA = '109', CEDENTE = '123456', DIGCEDENTE = '7', AGENCIA = '0001', "
                 "DIGAGENCIA = '9', CONTA = '45678', DIGCONTA = '0' WHERE CDBAN = '341'"_s);
    std::unique_ptr<QWidget> lista(contexto.telas.criar(u"TF_RelBco"_s, contexto, nullptr));
    ASSERT_NE(lista, nullptr);
    lista->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
    const QStringList textos = dialogos.visualizado.pages.first().texts();
    for (const QString &t : {u"RELAÇÃO DE BANCO E PORTADORES"_s, u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"CARTEIRA"_s,
                             u"CEDENTE"_s, u"AGENCIA"_s, u"CONTA"_s, u"DIG"_s, u"Sistema Vendrix"_s})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString() << " | " << textos.join(u" | "_s).toStdString();
    for (const QString &t : {u"109"_s, u"123456"_s, u"0001"_s, u"45678"_s})
        EXPECT_TRUE(textos.contains(t)) << t.toStdString();
    QList<qsizetype> posicoes;
    for (const QString &nome : {u"BRADESCO"_s, u"CARTEIRA"_s, u"ITAU"_s})
        posicoes << textos.lastIndexOf(nome);
    EXPECT_TRUE(posicoes[0] >= 0 && posicoes[0] < posicoes[1] && posicoes[1] < posicoes[2])
        << "by name: " << textos.join(u" | "_s).toStdString();
    EXPECT_LT(textos.indexOf(u"900"_s), textos.indexOf(u"341"_s)) << "CARTEIRA (900) before ITAU (341)";
}

// Without any carrier the list still prints its heading, and no line.
TEST_P(PayablesScreensTest, TheCarriersListOfAnEmptyRegisterPrintsItsHeadingAlone)
{
    const QStringList cheio = [&] {
        std::unique_ptr<QWidget> lista(contexto.telas.criar(u"TF_RelBco"_s, contexto, nullptr));
        lista->show();
        QCoreApplication::processEvents();
        return dialogos.visualizado.pages.first().texts();
    }();
    ASSERT_TRUE(cheio.contains(u"ITAU"_s));
    db().command(u"DELETE FROM T_BCO"_s);
    std::unique_ptr<QWidget> lista(contexto.telas.criar(u"TF_RelBco"_s, contexto, nullptr));
    ASSERT_NE(lista, nullptr);
    lista->show();
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogos.paginas.size(), 2);
    ASSERT_EQ(dialogos.visualizado.pages.size(), 1);
    EXPECT_EQ(dialogos.visualizado.pages.first().texts(),
              (QStringList{u"RELAÇÃO DE BANCO E PORTADORES"_s, u"CÓDIGO"_s, u"DESCRIÇÃO"_s, u"CARTEIRA"_s, u"CEDENTE"_s,
                           u"DIG"_s, u"AGENCIA"_s, u"DIG"_s, u"CONTA"_s, u"DIG"_s, u"Sistema Vendrix"_s}));
}

// Enter in a filter box or pick list moves the focus on, as in every other
// box of these screens.
TEST_P(PayablesScreensTest, EnterInTheFilterBoxesAndPickListsMovesOn)
{
    const int titulo = aPagar("000320", "100", QDate(2024, 3, 25));
    struct Caixa
    {
        const char *classe, *caixa;
    };
    const QList<Caixa> caixasDasTelas{
        {"TF_ConsRelPagar", "cbemp"},   {"TF_ConsRelPagar", "ini"},      {"TF_ConsRelPagar", "cbfor"},
        {"TF_ConsRelPagar", "nota"},    {"TF_ConsRelPagar", "tit"},      {"TF_ConsRelPagar", "cbcta"},
        {"TF_ConsRelPagar", "obs"},     {"TF_ConsRelPagar", "CheckBox1"}, {"TF_BaixaPagar", "tipo"},
        {"TF_BaixaPagar", "port"},      {"TF_BaixaRec", "cbempcad"},     {"TF_BaixaRec", "tipo"},
        {"TF_BaixaRec", "DBLookupComboBox2"}, {"TF_BaixaRec", "DBLookupComboBox3"}, {"TF_BaixaLotePag", "cbemp"},    {"Tf_ConsRelPagas", "cbemp"},
        {"Tf_ConsRelPagas", "cbcta"},   {"Tf_ConsRelPagas", "cbpg"},     {"Tf_ConsRelPagas", "cbban"},
        {"Tf_ConsRelPagas", "cbusu"},   {"Tf_ConsRelCtaRecebidas", "cbemp"}, {"Tf_ConsRelCtaRecebidas", "cbven"},
        {"Tf_ConsRelCtaRecebidas", "cbusu"}, {"TF_ConsRazaoCta", "edtEmp"}, {"Tf_ConsRelFluxoCx", "cbemp"},
        {"Tf_ConsRelFluxoCx", "cbpor"}, {"Tf_ConsRelFluxoCx", "cbconta"}, {"Tf_ConsRelFluxoCx", "cbusu"},
        {"Tf_transferirCarteira", "cbemp"}, {"Tf_transferirCarteira", "stDescProtador"},
        {"Tf_transferirCarteira", "cbban"}, {"TF_DepCheques", "cbemp"},
    };
    for (const Caixa &c : caixasDasTelas) {
        SCOPED_TRACE(std::string(c.classe) + "." + c.caixa);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(c.classe), contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        if (auto *t = qobject_cast<finance::forms::Tf_transferirCarteira *>(tela.get()))
            t->perguntaDaCarteira = [] { return false; };
        tela->setProperty("cod", titulo);
        tela->setProperty("cdemp", 1);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        tela->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
        auto *caixa = tela->findChild<QWidget *>(QString::fromLatin1(c.caixa));
        ASSERT_NE(caixa, nullptr);
        // Twice: leaving the first box of a screen may move the focus on
        // its own (the payment amount sends it to the type list).
        caixa->setFocus();
        caixa->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), caixa);
        caixas.answerAlways(u"Código Inválido, pesquisar o correto?"_s, u"Não"_s);
        QTest::keyClick(caixa, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), caixa) << "the focus stays";
        EXPECT_TRUE(tela->isVisible()) << "Enter closed the screen";
        caixas.clear();
    }
}

// F2 in the filter boxes of the settled-titles and batch screens opens the
// counterpart's lookup, in the boxes of dates, codes and picks alike.
TEST_P(PayablesScreensTest, F2InTheFilterBoxesOpensTheCounterpartsLookup)
{
    struct Caixa
    {
        const char *classe, *caixa, *tabela;
    };
    for (const Caixa &c : {Caixa{"Tf_ConsRelPagas", "Edit1", "t_for"}, Caixa{"Tf_ConsRelCtaRecebidas", "Edit1", "t_cli"},
                           Caixa{"Tf_ConsRelCtaRecebidas", "cbemp", "t_cli"}, Caixa{"Tf_ConsRelCtaRecebidas", "cbven", "t_cli"},
                           Caixa{"Tf_ConsRelCtaRecebidas", "cbusu", "t_cli"}, Caixa{"TF_BaixaLotePag", "cbemp", "t_for"},
                           Caixa{"TF_BaixaLotePag", "ini", "t_for"}}) {
        SCOPED_TRACE(std::string(c.classe) + "." + c.caixa);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(c.classe), contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        ASSERT_NO_FATAL_FAILURE(f2Em(tela.get(), c.caixa));
        EXPECT_EQ(dialogos.consultas, QStringList{QString::fromLatin1(c.tabela)});
    }
}

// The payable settlement's lists (the types that post to the cash book, the
// active carriers with an account), the comma a typed "." becomes, a wrong
// date and a blank account, each with its message.
TEST_P(PayablesScreensTest, ThePayableSettlementListsItsTypesAndCarriersAndRefusesWhatIsWrong)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, LANCACX, ATIVOSN) VALUES (7, 'BOLETO', 'N', 'S'), "
                 "(12, 'PIX', 'S', 'S')"_s);
    db().command(u"UPDATE T_BCO SET CONTA = NULL WHERE CDBAN = '237'"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, CONTA) VALUES ('1', 'ANTIGO', 'N', '777')"_s);
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    const int titulo = aPagar("000420", "100", QDate(2024, 3, 20));
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirBaixaAPagar(titulo, tela, baixa));
    const auto itens = [](const QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(itens(baixa->tipo), (QStringList{u"001 - DINHEIRO"_s, u"004 - CHEQUE"_s, u"012 - PIX"_s}));
    EXPECT_EQ(baixa->tipo->currentIndex(), 0);
    EXPECT_EQ(itens(baixa->port), (QStringList{u"0900 - CARTEIRA"_s, u"0341 - ITAU"_s}));
    // 5 days at 0,50 and the fine of 2,00.
    EXPECT_EQ(baixa->dias->text(), u"5"_s);
    EXPECT_EQ(baixa->total->text(), u"104,50"_s);

    for (QLineEdit *e : {baixa->DBEdit1, baixa->valorBaixa, baixa->Edit1}) {
        SCOPED_TRACE(e->objectName().toStdString());
        e->setFocus(); // leaving the box before recomputes the amount to pay
        e->clear();
        QTest::keyClicks(e, u"1.5"_s);
        EXPECT_EQ(e->text(), u"1,5"_s);
    }
    baixa->DBEdit1->setText(u"0,00"_s);
    sair(baixa->DBEdit1);
    EXPECT_EQ(baixa->total->text(), u"104,50"_s);
    // The remark in upper case, at most 40 characters.
    baixa->Edit1->clear();
    baixa->Edit1->setFocus();
    QTest::keyClicks(baixa->Edit1, u"pago no banco central do brasil em dinheiro vivo"_s);
    EXPECT_EQ(baixa->Edit1->text(), u"PAGO NO BANCO CENTRAL DO BRASIL EM DINHE"_s);

    caixas.clear();
    caixas.answer(u"OK"_s);
    digitar(baixa->EdtDataCalc, u"31022024"_s);
    sair(baixa->EdtDataCalc);
    EXPECT_EQ(caixas.texts(), QStringList{u"Data inválida"_s});
    EXPECT_EQ(baixa->focusWidget(), baixa->EdtDataCalc);
    digitar(baixa->EdtDataCalc, u"22032024"_s);
    sair(baixa->EdtDataCalc);
    EXPECT_EQ(baixa->dias->text(), u"2"_s);
    EXPECT_EQ(baixa->total->text(), u"103,00"_s) << "2 days at 0,50 and the fine";

    caixas.clear();
    caixas.answer(u"Não"_s);
    baixa->codconta->setText(u"   "_s);
    sair(baixa->codconta);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, pesquisar o correto?"_s});
    baixa->codconta->clear();
    // The blank account is told once the payment is confirmed; "Não" ends
    // before it.
    caixas.clear();
    caixas.answer(u"Não"_s);
    baixa->btconf->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Baixa?"_s});
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    baixa->btconf->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Baixa?"_s, u"Informar a conta!"_s}));
    nadaGravado(titulo);
}

// A title of company 15 settled while logged into company 1 with
// NEGABXTITUTRAEMP "S" is refused once the payment is confirmed, the
// company in three digits, and nothing is written; with "N" it is settled.
TEST_P(PayablesScreensTest, AnotherCompanysTitleIsRefusedAfterTheConfirmationWhenTheSettingAsks)
{
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) SELECT 15, 'FILIAL QUINZE', 'QUINZE' "
                 "WHERE NOT EXISTS (SELECT 1 FROM T_EMP WHERE CDEMP = 15)"_s);
    const int titulo = aPagar("000430", "100", QDate(2024, 3, 25));
    db().command(u"UPDATE T_PAG SET CDEMP = 15 WHERE AUTOCOD = ?"_s, {titulo});
    for (const char *regra : {"S", "N"}) {
        SCOPED_TRACE(regra);
        db().command(u"UPDATE T_CONFIG SET NEGABXTITUTRAEMP = ?, INTDIRLIVCX = 'N'"_s, {QString::fromLatin1(regra)});
        std::unique_ptr<QWidget> tela;
        finance::forms::TF_BaixaPagar *baixa = nullptr;
        ASSERT_NO_FATAL_FAILURE(abrirBaixaAPagar(titulo, tela, baixa, 15));
        ASSERT_EQ(baixa->tit->text(), u" 000430"_s);
        caixas.clear();
        caixas.answer(u"Sim"_s); // Confirma Baixa?
        if (regra[0] == 'S') {
            caixas.answer(u"OK"_s);
            baixa->btconf->click();
            EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Baixa?"_s,
                                                   u"Este Título só poderá ser baixado se logado na empresa 015"_s}));
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 0);
            EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}),
                      QStringList{u"A|0.00"_s});
        } else {
            caixas.answer(u"Não"_s); // Incluir no livro caixa?
            caixas.answer(u"Não"_s); // the receipt
            baixa->btconf->click();
            EXPECT_EQ(caixas.texts().value(0), u"Confirma Baixa?"_s);
            EXPECT_EQ(rows(u"SELECT CDEMP, EMPPAG, CODPAG FROM T_PAGB"_s),
                      QStringList{u"1|15|%1"_s.arg(titulo)});
            EXPECT_EQ(rows(u"SELECT STATIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"Q"_s});
        }
    }
}

// A settlement day typed half ("16/03/20") is refused when the box is
// left and by "&Baixar", which then writes nothing; "&Fechar" closes without
// a word. The whole day typed then is the one the payment carries.
TEST_P(PayablesScreensTest, AHalfTypedSettlementDayIsRefusedAndSettlesNothing)
{
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    const int titulo = aPagar("000430", "100", QDate(2024, 3, 10));
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirBaixaAPagar(titulo, tela, baixa));
    digitar(baixa->EdtDataCalc, u"160320"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    sair(baixa->EdtDataCalc);
    EXPECT_EQ(caixas.texts(), QStringList{u"Data inválida"_s}) << "leaving the box";
    EXPECT_EQ(baixa->focusWidget(), baixa->EdtDataCalc);
    caixas.clear();
    caixas.answer(u"OK"_s);
    baixa->btconf->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Data inválida"_s}) << "no question before the day is a day";
    EXPECT_EQ(baixa->focusWidget(), baixa->EdtDataCalc);
    nadaGravado(titulo);

    digitar(baixa->EdtDataCalc, u"16032024"_s);
    caixas.clear();
    sair(baixa->EdtDataCalc);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(baixa->dias->text(), u"6"_s);
    digitar(baixa->valorBaixa, u"50"_s);
    sair(baixa->valorBaixa);
    caixas.clear();
    caixas.answer(u"Sim"_s); // Confirma Baixa?
    caixas.answer(u"Não"_s); // Incluir no livro caixa?
    caixas.answer(u"Não"_s); // receipt
    baixa->btconf->click();
    EXPECT_EQ(rows(u"SELECT DTBAI, VALOR FROM T_PAGB"_s), QStringList{u"2024-03-16 00:00:00|50.00"_s});
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, DTPAG FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}),
              QStringList{u"A|50.00|2024-03-16 00:00:00"_s});

    ASSERT_NO_FATAL_FAILURE(abrirBaixaAPagar(titulo, tela, baixa));
    digitar(baixa->EdtDataCalc, u"1603"_s);
    caixas.clear();
    QTest::mouseClick(baixa->BitBtn4, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "closing asks nothing of the day";
    EXPECT_FALSE(baixa->isVisible());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 1);
}

// A late title settled on an earlier day: the days, the interest and the
// amount due follow the day typed, and the cash book takes the charges the
// payment owed on that day only: none on or before the due date (the fine
// stored on the title stays out), interest and fine apart when still late.
// The day is taken even when "&Baixar" is pressed by its key straight from
// the date box.
TEST_P(PayablesScreensTest, ASettlementOnAnEarlierDayBooksTheChargesOwedThatDay)
{
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    const struct
    {
        const char *nome, *dia;
        bool pelaTecla;
        const char *dias, *juros, *total;
        QStringList caixa;
        const char *titulo;
    } casos[] = {
        {"no prazo", "12032024", false, "0", "0,00", "100,00", {u"2024-03-12 00:00:00|300|100.00"_s},
         "Q|100.00|2024-03-12 00:00:00|0"},
        {"atrasado", "20032024", false, "5", "2,50", "104,50",
         {u"2024-03-20 00:00:00|300|100.00"_s, u"2024-03-20 00:00:00|310|2.50"_s, u"2024-03-20 00:00:00|311|2.00"_s},
         "Q|104.50|2024-03-20 00:00:00|2.5"},
        {"no prazo pela tecla", "14032024", true, "0", "0,00", "100,00", {u"2024-03-14 00:00:00|300|100.00"_s},
         "Q|100.00|2024-03-14 00:00:00|0"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        db().command(u"DELETE FROM T_FLUXOCX"_s);
        // 10 days late today: 5,00 of interest and the fine of 2,00.
        const int titulo = aPagar("000440", "100", QDate(2024, 3, 15));
        std::unique_ptr<QWidget> tela;
        finance::forms::TF_BaixaPagar *baixa = nullptr;
        ASSERT_NO_FATAL_FAILURE(abrirBaixaAPagar(titulo, tela, baixa));
        EXPECT_EQ(baixa->total->text(), u"107,00"_s);
        caixas.clear();
        caixas.answer(u"Sim"_s); // Confirma Baixa?
        caixas.answer(u"Não"_s); // receipt
        if (c.pelaTecla) {
            Redigitar(baixa->EdtDataCalc, QString::fromLatin1(c.dia));
            baixarPelaTecla(baixa, titulo);
        } else {
            digitar(baixa->EdtDataCalc, QString::fromLatin1(c.dia));
            sair(baixa->EdtDataCalc);
            EXPECT_EQ(baixa->dias->text(), QString::fromLatin1(c.dias));
            EXPECT_EQ(baixa->DBEdit5->text(), QString::fromLatin1(c.juros));
            EXPECT_EQ(baixa->DBEdit4->text(), u"2,00"_s) << "the stored fine is shown";
            EXPECT_EQ(baixa->total->text(), QString::fromLatin1(c.total));
            EXPECT_EQ(baixa->valorBaixa->text(), QString::fromLatin1(c.total));
            baixa->btconf->click();
        }
        EXPECT_EQ(caixas.texts(),
                  (QStringList{u"Confirma Baixa?"_s, u"Deseja emitir um recibo para o fornecedor assinar?"_s}));
        EXPECT_EQ(rows(u"SELECT DATALAN, CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s), c.caixa);
        const QString titulado = QString::fromLatin1(c.titulo);
        EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, DTPAG FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}),
                  QStringList{titulado.section(u'|', 0, 2)});
        EXPECT_EQ(money(u"SELECT TOTJUROS FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}),
                  reais(titulado.section(u'|', 3, 3).toLatin1().constData()));
        EXPECT_EQ(money(u"SELECT MULVEN FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), reais("2")) << "the stored fine is kept";
        EXPECT_EQ(rows(u"SELECT DTBAI, VALOR FROM T_PAGB WHERE CODPAG = ?"_s, {titulo}),
                  QStringList{titulado.section(u'|', 2, 2) + u"|"_s + titulado.section(u'|', 1, 1)});
    }
}

// "&Baixar" pressed by its key leaves the box typed in: what that box holds
// is taken as leaving it takes it (a discount lowers the amount due and the
// amount proposed, an account names its description), and an amount typed
// apart from the amount due stays the amount paid when another day is typed.
TEST_P(PayablesScreensTest, TheSettlementKeyTakesTheBoxTypedInAndKeepsAPartTyped)
{
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (320, 'MATERIAIS', 'D', 'A')"_s);
    enum class Passo { ParteEDia, Desconto, JurosAoDia, Conta };
    const struct
    {
        const char *nome;
        Passo passo;
        const char *titulo, *pago, *conta;
        QStringList caixa;
    } casos[] = {
        {"a part, then an earlier day",
         Passo::ParteEDia,
         "A|50.00|2024-03-20 00:00:00|2.5|0",
         "50.00",
         "FORNECEDORES",
         {u"300|45.50"_s, u"310|2.50"_s, u"311|2.00"_s}},
        {"a discount", Passo::Desconto, "Q|100.00|2024-03-25 00:00:00|5|7", "100.00", "FORNECEDORES",
         {u"300|93.00"_s, u"310|5.00"_s, u"311|2.00"_s}},
        {"a daily interest", Passo::JurosAoDia, "Q|112.00|2024-03-25 00:00:00|10|0", "112.00", "FORNECEDORES",
         {u"300|100.00"_s, u"310|10.00"_s, u"311|2.00"_s}},
        {"another account", Passo::Conta, "Q|107.00|2024-03-25 00:00:00|5|0", "107.00", "MATERIAIS",
         {u"320|100.00"_s, u"310|5.00"_s, u"311|2.00"_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        db().command(u"DELETE FROM T_FLUXOCX"_s);
        // 10 days late today: 5,00 of interest and the fine of 2,00.
        const int titulo = aPagar("000450", "100", QDate(2024, 3, 15));
        std::unique_ptr<QWidget> tela;
        finance::forms::TF_BaixaPagar *baixa = nullptr;
        ASSERT_NO_FATAL_FAILURE(abrirBaixaAPagar(titulo, tela, baixa));
        ASSERT_EQ(baixa->total->text(), u"107,00"_s);
        QLineEdit *ultima = nullptr;
        switch (c.passo) {
        case Passo::ParteEDia:
            digitar(baixa->valorBaixa, u"50"_s);
            sair(baixa->valorBaixa);
            ASSERT_EQ(baixa->cbst->currentText(), u"ABERTO"_s);
            Redigitar(ultima = baixa->EdtDataCalc, u"20032024"_s);
            break;
        case Passo::Desconto:
            Redigitar(ultima = baixa->DBEdit1, u"7"_s);
            break;
        case Passo::JurosAoDia:
            Redigitar(ultima = baixa->DBEdit3, u"1"_s);
            break;
        case Passo::Conta:
            Redigitar(ultima = baixa->codconta, u"320"_s);
            break;
        }
        ASSERT_EQ(baixa->focusWidget(), ultima);
        caixas.clear();
        caixas.answer(u"Sim"_s); // Confirma Baixa?
        caixas.answer(u"Sim"_s); // receipt
        baixa->perguntar = [](const QString &, const QString &, const QString &) { return std::optional<QString>(); };
        QString contaNoRecibo;
        modais.expect([&](QWidget *w) {
            auto *r = qobject_cast<finance::forms::Tf_Recibo *>(w);
            ASSERT_NE(r, nullptr);
            contaNoRecibo = r->DBEdit5->text();
            r->reject();
        });
        baixarPelaTecla(baixa, titulo);
        EXPECT_EQ(caixas.texts(),
                  (QStringList{u"Confirma Baixa?"_s, u"Deseja emitir um recibo para o fornecedor assinar?"_s}));
        const QString t = QString::fromLatin1(c.titulo);
        EXPECT_EQ(rows(u"SELECT DTBAI, VALOR, CODRED FROM T_PAGB WHERE CODPAG = ?"_s, {titulo}),
                  QStringList{t.section(u'|', 2, 2) + u"|"_s + QString::fromLatin1(c.pago) + u"|"_s +
                              c.caixa.first().section(u'|', 0, 0)});
        EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, DTPAG FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}),
                  QStringList{t.section(u'|', 0, 2)});
        EXPECT_EQ(money(u"SELECT TOTJUROS FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}),
                  reais(t.section(u'|', 3, 3).toLatin1().constData()));
        EXPECT_EQ(money(u"SELECT VLDESC FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}),
                  reais(t.section(u'|', 4, 4).toLatin1().constData()));
        EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s), c.caixa);
        EXPECT_EQ(contaNoRecibo, QString::fromLatin1(c.conta)) << "the receipt names the account paid";
    }
}

// One settlement as written, column by column: the payment row of the logged
// company on the title of another, the type and carrier chosen in the lists
// (not the first items), and the cash-book entries under the supplier's name
// when the remark is empty, the document cut to ten characters.
TEST_P(PayablesScreensTest, ASettlementWritesEachColumnFromTheScreenTheTitleAndTheLogin)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, LANCACX, ATIVOSN) VALUES (12, 'PIX', 'S', 'S')"_s);
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) SELECT 15, 'FILIAL QUINZE', 'QUINZE' "
                 "WHERE NOT EXISTS (SELECT 1 FROM T_EMP WHERE CDEMP = 15)"_s);
    db().command(u"UPDATE T_CONFIG SET NEGABXTITUTRAEMP = 'N'"_s);
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    // A login of its own, that no other row of the fixture carries.
    contexto.usuario.SetCDUSU(u"BRUNO"_s);
    int titulo = 0;
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirAtrasado("0004901", titulo, tela, baixa, 15));
    const QString fornecedor = baixa->windowTitle();
    ASSERT_FALSE(fornecedor.isEmpty());
    baixa->tipo->setCurrentIndex(baixa->tipo->findText(u"012 - PIX"_s));
    baixa->port->setCurrentIndex(baixa->port->findText(u"0341 - ITAU"_s));
    ASSERT_EQ(baixa->tipo->currentText(), u"012 - PIX"_s);
    ASSERT_EQ(baixa->port->currentText(), u"0341 - ITAU"_s);
    digitar(baixa->valorBaixa, u"60"_s);
    sair(baixa->valorBaixa);
    EXPECT_EQ(baixa->cbst->currentText(), u"ABERTO"_s);
    baixarSemRecibo(baixa);
    EXPECT_EQ(rows(u"SELECT CDEMP, EMPPAG, CODPAG, CDTPG, CODPOR, VALOR, CODRED, OBS, CODUSU, DTBAI FROM T_PAGB"_s),
              QStringList{u"1|15|%1|12|0341|60.00|300||%2|2024-03-25 00:00:00"_s.arg(titulo).arg(u"BRUNO"_s)});
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, DTPAG FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}),
              QStringList{u"A|60.00|2024-03-25 00:00:00"_s});
    EXPECT_EQ(money(u"SELECT TOTJUROS FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), reais("5"));
    EXPECT_EQ(money(u"SELECT MULVEN FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), reais("2"));
    const QString linha = u"1|%1|2024-03-25 00:00:00|P0004901/1|12|%2|D|341|N|P"_s.arg(u"BRUNO"_s, fornecedor);
    EXPECT_EQ(rows(u"SELECT CDEMP, CODUSU, DATALAN, NUMDOC, CDTPG, HISTO, STATUS, CODPOR, TRANSFSN, TPIMP, CODRED, "
                   "VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{linha + u"|300|53.00"_s, linha + u"|310|5.00"_s, linha + u"|311|2.00"_s}));
}

// A total interest typed over the one the days give stays when the date box
// is passed by Enter or left with the day it held: only a day with other
// days late brings the interest of its days.
TEST_P(PayablesScreensTest, ATotalInterestTypedStaysWhenTheDayLeftChangesNoDays)
{
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    int titulo = 0;
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirAtrasado("000480", titulo, tela, baixa));
    digitar(baixa->DBEdit5, u"3"_s);
    QTest::keyClick(baixa->DBEdit5, Qt::Key_Return);
    EXPECT_EQ(baixa->total->text(), u"105,00"_s);
    for (QLineEdit *caixa : {baixa->DBEdit4, baixa->DBEdit6, baixa->DBEdit2, baixa->DBEdit1, baixa->EdtDataCalc}) {
        ASSERT_EQ(baixa->focusWidget(), caixa) << caixa->objectName().toStdString();
        QTest::keyClick(caixa, Qt::Key_Return);
    }
    EXPECT_EQ(baixa->focusWidget(), baixa->codconta);
    EXPECT_EQ(baixa->DBEdit5->text(), u"3"_s) << "the date box passed by Enter";
    EXPECT_EQ(baixa->total->text(), u"105,00"_s);
    EXPECT_EQ(baixa->valorBaixa->text(), u"105,00"_s);

    digitar(baixa->EdtDataCalc, u"25032024"_s);
    sair(baixa->EdtDataCalc);
    EXPECT_EQ(baixa->DBEdit5->text(), u"3"_s) << "the same day typed again";
    EXPECT_EQ(baixa->total->text(), u"105,00"_s);
    baixarSemRecibo(baixa);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"Q|105.00"_s});
    EXPECT_EQ(money(u"SELECT TOTJUROS FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), reais("3"));
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"300|100.00"_s, u"310|3.00"_s, u"311|2.00"_s}));
}

// An amount to pay typed finer than a cent is paid at the cent: the payment
// row, the amount paid so far of the title and the cash book carry one sum,
// and the title is settled when that sum is the amount due.
TEST_P(PayablesScreensTest, AnAmountTypedFinerThanACentIsPaidAndBookedAtTheCent)
{
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    const struct
    {
        const char *digitado, *status, *pago;
        QStringList caixa;
    } casos[] = {
        {"50,0051", "A", "50.01", {u"300|43.01"_s, u"310|5.00"_s, u"311|2.00"_s}},
        {"107,004", "Q", "107.00", {u"300|100.00"_s, u"310|5.00"_s, u"311|2.00"_s}},
        {"60,0049", "A", "60.00", {u"300|53.00"_s, u"310|5.00"_s, u"311|2.00"_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        db().command(u"DELETE FROM T_FLUXOCX"_s);
        int titulo = 0;
        std::unique_ptr<QWidget> tela;
        finance::forms::TF_BaixaPagar *baixa = nullptr;
        ASSERT_NO_FATAL_FAILURE(abrirAtrasado("000460", titulo, tela, baixa));
        digitar(baixa->valorBaixa, QString::fromLatin1(c.digitado));
        sair(baixa->valorBaixa);
        baixarSemRecibo(baixa);
        EXPECT_EQ(caixas.texts(),
                  (QStringList{u"Confirma Baixa?"_s, u"Deseja emitir um recibo para o fornecedor assinar?"_s}));
        const Currency pago = reais(c.pago);
        EXPECT_EQ(money(u"SELECT VALOR FROM T_PAGB WHERE CODPAG = ?"_s, {titulo}), pago);
        EXPECT_EQ(money(u"SELECT PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), pago);
        EXPECT_EQ(rows(u"SELECT STATIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}),
                  QStringList{QString::fromLatin1(c.status)});
        EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s), c.caixa);
        EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX"_s), pago) << "the cash book takes what was paid";
    }
}

// Charges and a discount typed finer than a cent count at the cent, as the
// payment does: the amount due, the title's charges, the payment and each
// cash-book entry are whole cents and the entries add up to what was paid.
TEST_P(PayablesScreensTest, AChargeTypedFinerThanACentCountsAtTheCentInTheTitleAndTheCashBook)
{
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    int titulo = 0;
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirAtrasado("000465", titulo, tela, baixa));
    const struct
    {
        QLineEdit *caixa;
        const char *digitado, *total;
    } passos[] = {
        {baixa->DBEdit5, "5,005", "107,01"}, {baixa->DBEdit4, "1,996", "107,01"}, {baixa->DBEdit6, "0,304", "107,31"},
        {baixa->DBEdit2, "0,0051", "107,32"}, {baixa->DBEdit1, "0,106", "107,21"},
    };
    for (const auto &p : passos) {
        SCOPED_TRACE(p.caixa->objectName().toStdString());
        digitar(p.caixa, QString::fromLatin1(p.digitado));
        sair(p.caixa);
        EXPECT_EQ(baixa->total->text(), QString::fromLatin1(p.total));
        EXPECT_EQ(baixa->valorBaixa->text(), QString::fromLatin1(p.total));
    }
    baixarSemRecibo(baixa);
    EXPECT_EQ(rows(u"SELECT STATIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"Q"_s});
    const char *colunas[][2] = {{"PCTIT", "107.21"}, {"TOTJUROS", "5.01"}, {"MULVEN", "2"},
                                {"VLOFICIO", "0.30"}, {"OUTDESP", "0.01"}, {"VLDESC", "0.11"}};
    for (const auto &c : colunas)
        EXPECT_EQ(money(u"SELECT %1 FROM T_PAG WHERE AUTOCOD = ?"_s.arg(QString::fromLatin1(c[0])), {titulo}),
                  reais(c[1]))
            << c[0];
    EXPECT_EQ(money(u"SELECT VALOR FROM T_PAGB WHERE CODPAG = ?"_s, {titulo}), reais("107.21"));
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"300|99.89"_s, u"310|5.01"_s, u"311|2.00"_s, u"312|0.31"_s}));
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX"_s), reais("107.21"));
}

// A minus or a text that is no number typed in an amount of the settlement
// is refused where it is typed, by leaving the box or by "&Baixar", and
// nothing is written: the sign is not dropped to charge or pay the amount
// as if it were positive, nor a charge mistyped counted as nothing.
TEST_P(PayablesScreensTest, ANegativeAmountTypedInTheSettlementIsRefusedAndWritesNothing)
{
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    const QList<ValorRecusadoNaCaixa> casos = ValoresRecusadosNaCaixa();
    int titulo = 0;
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirAtrasado("000470", titulo, tela, baixa));
    for (const auto &c : casos) {
        for (QLineEdit *caixa : {baixa->DBEdit3, baixa->DBEdit5, baixa->DBEdit4, baixa->DBEdit6, baixa->DBEdit2,
                                 baixa->DBEdit1, baixa->valorBaixa}) {
            SCOPED_TRACE(c.digitado);
            SCOPED_TRACE(caixa->objectName().toStdString());
            const QString antes = caixa->text();
            for (const bool pelaTecla : {false, true}) {
                SCOPED_TRACE(pelaTecla ? "by the key" : "leaving the box");
                digitar(caixa, QString::fromLatin1(c.digitado));
                caixas.clear();
                caixas.answer(u"OK"_s);
                if (pelaTecla)
                    QTest::keyClick(baixa, Qt::Key_B, Qt::AltModifier);
                else
                    sair(caixa);
                for (int i = 0; i < 100 && caixas.texts().isEmpty(); ++i)
                    QTest::qWait(20);
                EXPECT_EQ(caixas.texts(), QStringList{c.recusa});
                EXPECT_EQ(baixa->focusWidget(), caixa);
                EXPECT_EQ(baixa->total->text(), u"107,00"_s) << "the amount due stays";
            }
            caixa->setText(antes);
        }
    }
    nadaGravado(titulo);

    // Typed without the sign, the same amounts settle.
    digitar(baixa->DBEdit1, u"10"_s);
    sair(baixa->DBEdit1);
    EXPECT_EQ(baixa->total->text(), u"97,00"_s);
    baixarSemRecibo(baixa);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"Q|97.00"_s});
}

// Leaving "Valor a Pagar" by Enter or Tab: above the amount due at two
// decimals it is refused and the focus stays; otherwise the status follows
// the two amounts at two decimals and the focus goes on to the type list.
// "&Baixar" pressed by its key from the box refuses an amount above as well.
TEST_P(PayablesScreensTest, TheAmountToPaySetsTheStatusAtTheCentAndAnAmountAboveIsRefusedWhereItIsTyped)
{
    const struct
    {
        const char *digitado;
        bool pelaTecla;
        const char *status; // empty: refused
    } casos[] = {
        {"107,01", false, ""},  {"107,006", true, ""},     {"107,004", false, "QUITADO"},
        {"107", true, "QUITADO"}, {"106,99", false, "ABERTO"}, {"106,995", true, "QUITADO"},
    };
    int titulo = 0;
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirAtrasado("000478", titulo, tela, baixa));
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        SCOPED_TRACE(c.pelaTecla ? "Enter" : "Tab");
        digitar(baixa->valorBaixa, QString::fromLatin1(c.digitado));
        baixa->cbst->setCurrentIndex(c.status == std::string("QUITADO") ? 0 : 1);
        caixas.clear();
        caixas.answer(u"OK"_s);
        QTest::keyClick(baixa->valorBaixa, c.pelaTecla ? Qt::Key_Return : Qt::Key_Tab);
        if (!*c.status) {
            EXPECT_EQ(caixas.texts(), QStringList{u"Valor informado maior o normal corrigido!"_s});
            EXPECT_EQ(baixa->focusWidget(), baixa->valorBaixa);
            caixas.clear();
            caixas.answer(u"OK"_s);
            baixarPelaTeclaAteARecusa(baixa);
            EXPECT_EQ(caixas.texts(), QStringList{u"Valor informado maior o normal corrigido!"_s}) << "by the key";
            EXPECT_EQ(baixa->focusWidget(), baixa->valorBaixa);
        } else {
            EXPECT_TRUE(caixas.texts().isEmpty());
            EXPECT_EQ(baixa->cbst->currentText(), QString::fromLatin1(c.status));
            EXPECT_EQ(baixa->focusWidget(), baixa->tipo);
        }
        EXPECT_EQ(baixa->total->text(), u"107,00"_s);
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 0);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"A|0.00"_s});
}

// A settlement day after today is a day the box takes (the days and the
// amount due follow it), but "&Baixar", clicked or pressed by its key from
// the box, refuses it before the question, puts the focus back in the box
// and writes nothing; today then settles.
TEST_P(PayablesScreensTest, ASettlementDayAfterTodayIsRefusedBeforeTheQuestionAndWritesNothing)
{
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    int titulo = 0;
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirAtrasado("000477", titulo, tela, baixa));
    for (const bool pelaTecla : {false, true}) {
        SCOPED_TRACE(pelaTecla ? "by the key" : "clicked");
        Redigitar(baixa->EdtDataCalc, u"26032024"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        if (pelaTecla) {
            baixarPelaTeclaAteARecusa(baixa);
        } else {
            sair(baixa->EdtDataCalc);
            EXPECT_EQ(baixa->dias->text(), u"11"_s);
            EXPECT_EQ(baixa->total->text(), u"107,50"_s);
            QTest::mouseClick(baixa->btconf, Qt::LeftButton);
        }
        EXPECT_EQ(caixas.texts(), QStringList{u"A data de baixa não pode ser maior que a data de hoje!"_s});
        EXPECT_EQ(baixa->focusWidget(), baixa->EdtDataCalc);
        nadaGravado(titulo);
    }
    digitar(baixa->EdtDataCalc, u"25032024"_s);
    sair(baixa->EdtDataCalc);
    EXPECT_EQ(baixa->total->text(), u"107,00"_s);
    baixarSemRecibo(baixa);
    EXPECT_EQ(rows(u"SELECT DTBAI, VALOR FROM T_PAGB"_s), QStringList{u"2024-03-25 00:00:00|107.00"_s});
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"Q|107.00"_s});
}

// A discount above what is owed would take the amount due below zero: it is
// refused where it is typed, or where a charge lowered under it is, and by
// "&Baixar", with the most the discount can be; the amount due stays, the
// screen can still be corrected and nothing is written until it is.
TEST_P(PayablesScreensTest, ADiscountAboveTheAmountOwedIsRefusedAndTheScreenStaysCorrectable)
{
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    const QString recusa = u"Desconto maior que o valor devido: informe um desconto de até %1."_s;
    int titulo = 0;
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirAtrasado("000475", titulo, tela, baixa));
    for (const bool pelaTecla : {false, true}) {
        SCOPED_TRACE(pelaTecla ? "by the key" : "leaving the box");
        digitar(baixa->DBEdit1, u"200"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        if (pelaTecla)
            baixarPelaTeclaAteARecusa(baixa);
        else
            sair(baixa->DBEdit1);
        EXPECT_EQ(caixas.texts(), QStringList{recusa.arg(u"107,00"_s)});
        EXPECT_EQ(baixa->focusWidget(), baixa->DBEdit1);
        EXPECT_EQ(baixa->total->text(), u"107,00"_s) << "the amount due stays";
        EXPECT_EQ(baixa->valorBaixa->text(), u"107,00"_s);
    }
    // A discount that fits, then the interest typed down under it.
    digitar(baixa->DBEdit1, u"104"_s);
    sair(baixa->DBEdit1);
    EXPECT_EQ(baixa->total->text(), u"3,00"_s);
    digitar(baixa->DBEdit5, u"0"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    sair(baixa->DBEdit5);
    EXPECT_EQ(caixas.texts(), QStringList{recusa.arg(u"102,00"_s)});
    EXPECT_EQ(baixa->focusWidget(), baixa->DBEdit1) << "the discount is what to correct";
    EXPECT_EQ(baixa->total->text(), u"3,00"_s);
    nadaGravado(titulo);

    // Corrected, the same screen settles what it shows.
    digitar(baixa->DBEdit1, u"2"_s);
    sair(baixa->DBEdit1);
    EXPECT_EQ(baixa->total->text(), u"100,00"_s);
    EXPECT_EQ(baixa->valorBaixa->text(), u"100,00"_s);
    baixarSemRecibo(baixa);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"Q|100.00"_s});
    EXPECT_EQ(money(u"SELECT VLDESC FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), reais("2"));
    EXPECT_EQ(money(u"SELECT TOTJUROS FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), reais("0"));
}

// A discount of all that is owed leaves nothing to pay: the title is
// settled by it, "QUITADO" with a payment of 0,00 and no cash-book entry, as
// the refusal of a larger discount invites; a payment of nothing against an
// amount still due is refused and writes nothing.
TEST_P(PayablesScreensTest, ADiscountOfAllThatIsOwedSettlesTheTitleWithNothingPaid)
{
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    int titulo = 0;
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirAtrasado("000478", titulo, tela, baixa));
    digitar(baixa->DBEdit1, u"100"_s);
    sair(baixa->DBEdit1);
    EXPECT_EQ(baixa->total->text(), u"7,00"_s);
    digitar(baixa->valorBaixa, u"0"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    baixa->btconf->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Valor 0,00 inválido!"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 0);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"A|0.00"_s});

    digitar(baixa->DBEdit1, u"107"_s);
    sair(baixa->DBEdit1);
    EXPECT_EQ(baixa->total->text(), u"0,00"_s);
    EXPECT_EQ(baixa->valorBaixa->text(), u"0,00"_s);
    EXPECT_EQ(baixa->cbst->currentText(), u"QUITADO"_s);
    baixarSemRecibo(baixa);
    EXPECT_EQ(caixas.texts(),
              (QStringList{u"Confirma Baixa?"_s, u"Deseja emitir um recibo para o fornecedor assinar?"_s}));
    EXPECT_EQ(rows(u"SELECT CODPAG, VALOR FROM T_PAGB"_s), QStringList{u"%1|0.00"_s.arg(titulo)});
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"Q|0.00"_s});
    EXPECT_EQ(money(u"SELECT VLDESC FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), reais("107"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);

    // The same discount typed and "&Baixar" pressed by its key from its box,
    // the cash book asked about.
    contexto.config.SetINTDIRLIVCX(u"N"_s);
    int outro = 0;
    ASSERT_NO_FATAL_FAILURE(abrirAtrasado("000482", outro, tela, baixa));
    digitar(baixa->DBEdit1, u"107"_s);
    baixa->DBEdit1->setFocus();
    caixas.clear();
    caixas.answer(u"Sim"_s); // Confirma Baixa?
    caixas.answer(u"Sim"_s); // Incluir no livro caixa?
    caixas.answer(u"Não"_s); // receipt
    baixarPelaTecla(baixa, outro);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Baixa?"_s, u"Incluir no livro caixa?"_s,
                                           u"Deseja emitir um recibo para o fornecedor assinar?"_s}));
    EXPECT_EQ(rows(u"SELECT VALOR FROM T_PAGB WHERE CODPAG = ?"_s, {outro}), QStringList{u"0.00"_s});
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, VLDESC FROM T_PAG WHERE AUTOCOD = ?"_s, {outro}),
              QStringList{u"Q|0.00|107.00"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
}

// An account code typed that names no analytic account leaves its name
// empty where it is left, and "&Baixar" refuses it once the payment is
// confirmed, as the payables entry refuses it, the focus back in the box
// and nothing written; an account of the chart then settles.
TEST_P(PayablesScreensTest, AnAccountThatIsNoAnalyticAccountIsRefusedAndWritesNothing)
{
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    const int sintetica = conta("DESPESAS", "D", "S");
    int titulo = 0;
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirAtrasado("000479", titulo, tela, baixa));
    for (const QString &codigo : {u"999"_s, QString::number(sintetica)}) {
        SCOPED_TRACE(codigo.toStdString());
        caixas.clear();
        digitar(baixa->codconta, codigo);
        sair(baixa->codconta);
        EXPECT_TRUE(caixas.texts().isEmpty());
        EXPECT_TRUE(baixa->st_conta->text().isEmpty());
        caixas.answer(u"Sim"_s); // Confirma Baixa?
        caixas.answer(u"OK"_s);
        baixa->btconf->click();
        EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Baixa?"_s, u"Código da Conta Despesa Inválido!!!"_s}));
        EXPECT_EQ(baixa->focusWidget(), baixa->codconta);
        nadaGravado(titulo);
    }
    digitar(baixa->codconta, u"300"_s);
    sair(baixa->codconta);
    EXPECT_EQ(baixa->st_conta->text(), u"FORNECEDORES"_s);
    baixarSemRecibo(baixa);
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_PAGB"_s), QStringList{u"300|107.00"_s});
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"Q|107.00"_s});
}

// A part paid on the screen leaves the title open with what was paid; the
// screen opened again on it starts from the rest, which settles it, and the
// cash book takes the whole amount paid with each charge booked once.
TEST_P(PayablesScreensTest, APartPaidLeavesTheRestForTheNextSettlementAndTheChargesAreBookedOnce)
{
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    int titulo = 0;
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirAtrasado("000483", titulo, tela, baixa));
    digitar(baixa->valorBaixa, u"40"_s);
    sair(baixa->valorBaixa);
    EXPECT_EQ(baixa->cbst->currentText(), u"ABERTO"_s);
    baixarSemRecibo(baixa);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"A|40.00"_s});

    ASSERT_NO_FATAL_FAILURE(abrirBaixaAPagar(titulo, tela, baixa));
    EXPECT_EQ(baixa->jp->text(), u"40,00"_s);
    EXPECT_EQ(baixa->total->text(), u"67,00"_s) << "60,00 of the title, the interest and the fine";
    EXPECT_EQ(baixa->valorBaixa->text(), u"67,00"_s);
    baixarSemRecibo(baixa);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"Q|107.00"_s});
    EXPECT_EQ(rows(u"SELECT VALOR FROM T_PAGB ORDER BY AUTOCOD"_s), (QStringList{u"40.00"_s, u"67.00"_s}));
    EXPECT_EQ(rows(u"SELECT CODRED, VALOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"300|33.00"_s, u"310|5.00"_s, u"311|2.00"_s, u"300|67.00"_s}));
}

// A title left open with more paid than it owes has nothing to settle: it
// is told so as it opens and by "&Baixar", with no word of a discount never
// typed, and nothing is written.
TEST_P(PayablesScreensTest, AnOpenTitlePaidBeyondWhatItOwesIsToldSoAndWritesNothing)
{
    contexto.config.SetINTDIRLIVCX(u"S"_s);
    const int titulo = aPagar("000490", "100", QDate(2024, 3, 30));
    db().command(u"UPDATE T_PAG SET PCTIT = 120 WHERE AUTOCOD = ?"_s, {titulo});
    const QString nada = u"Nada a pagar: o já pago passa em 20,00 o que o título deve."_s;
    caixas.answer(u"OK"_s);
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirBaixaAPagar(titulo, tela, baixa));
    EXPECT_EQ(caixas.texts(), QStringList{nada});
    caixas.clear();
    caixas.answer(u"OK"_s);
    baixa->btconf->click();
    EXPECT_EQ(caixas.texts(), QStringList{nada});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_PAG WHERE AUTOCOD = ?"_s, {titulo}), QStringList{u"A|120.00"_s});
}

// A title of thousands, partly paid, late, with protest days, fees and
// other expenses: every box as the screen opens on it, the amount paid so
// far with its thousands and the amount due and to pay without them.
TEST_P(PayablesScreensTest, ALateTitleOfThousandsOpensWithEachBoxInItsFormat)
{
    const int titulo = aPagar("000481", "2500", QDate(2024, 3, 15), 50, "1.25", "30");
    db().command(u"UPDATE T_PAG SET PCTIT = 1200, DIASPROST = 7, VLOFICIO = 4.5, OUTDESP = 3.25, VLDESC = 10 "
                 "WHERE AUTOCOD = ?"_s,
                 {titulo});
    std::unique_ptr<QWidget> tela;
    finance::forms::TF_BaixaPagar *baixa = nullptr;
    ASSERT_NO_FATAL_FAILURE(abrirBaixaAPagar(titulo, tela, baixa));
    const QStringList caixasDaTela{baixa->windowTitle(),    baixa->tit->text(),     baixa->seq->text(),
                                   baixa->valor->text(),    baixa->vencto->text(),  baixa->jp->text(),
                                   baixa->dias->text(),     baixa->diasP->text(),   baixa->DBEdit3->text(),
                                   baixa->DBEdit5->text(),  baixa->DBEdit4->text(), baixa->DBEdit6->text(),
                                   baixa->DBEdit2->text(),  baixa->DBEdit1->text(), baixa->total->text(),
                                   baixa->valorBaixa->text(), baixa->cbst->currentText(), baixa->codconta->text(),
                                   baixa->st_conta->text()};
    // 1.300,00 owed of the title, 12,50 of interest (10 days at 1,25), the
    // fine of 30,00, 4,50 and 3,25 of fees and other expenses, less 10,00.
    EXPECT_EQ(caixasDaTela.join(u" | "_s).toStdString(),
              QStringList({u"ACME DISTRIBUIDORA"_s, u" 000481"_s, u" 1/1"_s, u"2.500,00"_s, u"15/03/2024"_s,
                           u"1.200,00"_s, u"10"_s, u"7"_s, u"1,25"_s, u"12,50"_s, u"30,00"_s, u"4,50"_s, u"3,25"_s,
                           u"10,00"_s, u"1340,25"_s, u"1340,25"_s, u"QUITADO"_s, u"300"_s, u"FORNECEDORES"_s})
                  .join(u" | "_s)
                  .toStdString());
}

// F2 in each code box of the payables entry and settlement: the lookup of
// its table with its columns under their titles, its filter and the column
// that comes back into the box.
TEST_P(PayablesScreensTest, F2InTheEntryAndSettlementAsksEachLookupWithItsColumnsAndFilter)
{
    const int titulo = aPagar("000410", "100", QDate(2024, 3, 25));
    const QString despesa = u"debcre=D;tipo=A"_s;
    struct Caso
    {
        const char *classe, *caixa;
        QString tabela, campos, titulos, filtros, retorno;
    };
    const Caso casos[] = {
        {"Tf_IncPagar", "DBEdit1", u"t_emp"_s, u"deemp,cdemp"_s, u"Nome,Código"_s, {}, u"cdemp"_s},
        {"Tf_IncPagar", "DBEdit4", u"t_for"_s, u"defor,Fant,cnpj_cpffor,cidFor,EstFor,cdfor"_s,
         u"Nome,Fantasia,CNPJ,Cidade,UF,Código"_s, {}, u"cdfor"_s},
        {"Tf_IncPagar", "DBEdit13", u"t_placon"_s, u"decta,codred"_s, u"Descrição,Código"_s, despesa, u"codred"_s},
        {"TF_BaixaPagar", "codconta", u"t_placon"_s, u"decta,codred"_s, u"Descrição,Código"_s, despesa, u"codred"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.classe) + "." + c.caixa);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(c.classe), contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        tela->setProperty("cod", titulo);
        tela->setProperty("cdemp", 1);
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        ASSERT_NO_FATAL_FAILURE(f2Em(tela.get(), c.caixa));
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        const shell::PedidoDeConsulta &p = dialogos.pedidos[0];
        EXPECT_EQ(p.tabela, c.tabela);
        EXPECT_EQ(p.campos.join(u","_s), c.campos);
        EXPECT_EQ(p.titulos.join(u","_s), c.titulos);
        QStringList filtros;
        for (const shell::FiltroDaConsulta &fi : p.filtros) {
            EXPECT_EQ(fi.operador, shell::FiltroDaConsulta::Operador::Igual);
            filtros << fi.coluna + u"="_s + fi.valor.toString();
        }
        EXPECT_EQ(filtros.join(u";"_s), c.filtros);
        EXPECT_EQ(p.campoRetorno, c.retorno);
    }
}

// Every screen of the finance back office opens under its own caption.
TEST_P(PayablesScreensTest, EveryScreenOpensUnderItsCaption)
{
    const QList<std::pair<const char *, QString>> telas{
        {"TF_BaixaRec", u"Baixar Título - Receber"_s},
        {"TF_ImpBxDupCx", u"Importar Baixas de Duplicatas"_s},
        {"Tf_transferirCarteira", u"Transferência Entre Portadores"_s},
        {"Tf_ConsResuCobranca", u"Consulta Resumida de Cobrança"_s},
        {"Tf_alterarCustasPorTitulo", u"Alterar Custas"_s},
        {"Tfrmanalisefinanceiro", u"Vendrix Análise Financeiro"_s},
        {"Tf_IncPagar", u"Lançamentos de Contas a Pagar"_s},
        {"TF_BaixaPagar", u"Baixa Contas a Pagar"_s},
        {"TF_BaixaLotePag", u"Baixa de Contas a Pagar (em lote)"_s},
        {"TF_UnifContas", u"Unificação de Receitas e Despesas"_s},
        {"TF_ConsRelPagar", u"Consulta de Contas a Pagar"_s},
        {"Tf_ConsRelPagas", u"Consulta de Contas Pagas"_s},
        {"TF_ConsRazaoCta", u"Consultar Razão de Contas"_s},
        {"Tf_ConsRelCtaRecebidas", u".:: Contas Recebidas"_s},
        {"TF_ImpConRecExcel", u"Gerar Contas a Receber por uma planilha do excel"_s},
        {"TFormFaturarCartoes", u"Faturar para Contas a Receber"_s},
        {"Tf_confTitulos", u"Conferência de Titulos do Contas a Receber "_s},
        {"TF_NovoCaixa", u"Livro Caixa"_s},
        {"TF_ResumoFluxoCx", u"Resumo do Caixa"_s},
        {"Tf_ConsRelFluxoCx", u"Relatório de Fluxo de Caixa"_s},
        {"TF_DepCheques", u"Depositar Cheques"_s},
    };
    for (const auto &[classe, titulo] : telas) {
        SCOPED_TRACE(classe);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(classe), contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(tela->windowTitle().toStdString(), titulo.toStdString());
    }
}

// Every list of the finance back office shows its columns under their own
// heads, in their order.
TEST_P(PayablesScreensTest, EveryListShowsItsColumnsInOrder)
{
    struct Lista
    {
        const char *classe, *grade;
        QStringList cabecalhos;
    };
    const QList<Lista> listas{
        {"TF_BaixaRec", "DBGrid1", {u"Titulo"_s, u"Parc"_s, u"Valor"_s, u"Bco"_s, u"Nosso Num"_s}},
        {"Tf_ConsResuCobranca", "DBGrid1",
         {u"Código"_s, u"Nome"_s, u"Fone"_s, u"Celular"_s, u"Qtde Doc"_s, u"Total"_s, u"Bloqueio"_s}},
        {"Tf_ConsResuCobranca", "DBGrid2",
         {u"Emp"_s, u"Título"_s, u"Seq"_s, u"Emissão"_s, u"Valor"_s, u"Nota"_s, u"Vencto"_s, u"Data Base"_s, u"Dias"_s,
          u"Jur%"_s, u"Juros"_s, u"Mul%"_s, u"Multa"_s, u"Custas"_s, u"Valor Pago"_s, u"Desconto"_s, u"Total"_s,
          u"BCO"_s, u"Vendedor"_s}},
        {"Tf_ConsResuCobranca", "DBGrid3",
         {u"Título"_s, u"Seq"_s, u"Emissão"_s, u"Vencimento"_s, u"Valor Tit"_s, u"Baixa"_s, u"Dias"_s,
          u"Valor Baixa"_s, u"Pagamento"_s, u"Conta"_s, u"Usuário"_s, u"Vendedor"_s}},
        {"TF_BaixaLotePag", "DBGrid1",
         {u"Fornecedor"_s, u"Duplicata"_s, u"Parcela"_s, u"Vencimento"_s, u"Valor "_s, u"Emp"_s}},
        {"TF_ConsRelPagar", "DBGrid1",
         {u"Emp"_s, u"Emissão"_s, u"Título"_s, u"Parcela"_s, u"Valor"_s, u"Vencto"_s, u"Fornecedor"_s, u"Conta"_s,
          u"DDD"_s, u"Fone"_s, u"Banco"_s, u"Juros dia"_s, u"Dias"_s, u"Tot. Juros"_s, u"mulven"_s, u"Oficio"_s,
          u"Outras Desp"_s, u"Valor Pago"_s, u"Desconto"_s, u"Saldo Pagar"_s, u"Observações"_s, u"Nota Fiscal"_s,
          u"Chegada"_s, u"Usuário"_s, u"Lançamento"_s}},
        {"TF_ConsRelPagar", "DBGrid2",
         {u"Código"_s, u"Fornecedor"_s, u"DDD"_s, u"Fone"_s, u"Principal "_s, u"Qtde"_s}},
        {"TF_ConsRelPagar", "DBGrid3", {u"Vencimento"_s, u"Dia"_s, u"Principal "_s, u"Qtde "_s}},
        // The kind letter of each line shows beside them.
        {"TF_ConsRelPagar", "DBGrid4", {u"Código"_s, u"Conta"_s, u"Descrição"_s, u"Total"_s, u"Tipo"_s}},
        {"Tf_ConsRelPagas", "DBGrid1",
         {u"Baixa"_s, u"Título"_s, u"Seq"_s, u"Vl. Titulo"_s, u"Vl. Recebido"_s, u"Nota Fiscal"_s, u"Vencto"_s,
          u"Fornecedor"_s, u"Conta"_s, u"Chegada"_s, u"Pagamento"_s, u"Banco ou Portador"_s, u"Obs"_s, u"Obs 2"_s,
          u"Usuário"_s}},
        {"Tf_ConsRelPagas", "DBGrid2", {u"Código"_s, u"Conta"_s, u"Descrição"_s, u"Valor"_s, u"Tipo"_s}},
        {"Tf_ConsRelCtaRecebidas", "DBGrid1",
         {u"Emp"_s, u"Baixa"_s, u"Cliente"_s, u"Título"_s, u"Seq"_s, u"Valor Baixa"_s, u"Vencto"_s, u"Dias"_s,
          u"Valor Tít."_s, u"Portador"_s, u"Nota"_s, u"Pagto"_s, u"Obs"_s, u"Usuário"_s, u"Vendedor"_s}},
        {"Tf_ConsRelCtaRecebidas", "GDTpg", {u"Código"_s, u"Tipo de pagamento"_s, u"Total"_s}},
        {"TF_ConsRazaoCta", "DBGrid1",
         {u"Data"_s, u"Documento"_s, u"Histórico"_s, u"Valor"_s, u"Portador"_s, u"Pagamento"_s, u"Usuário"_s}},
        {"Tf_confTitulos", "DBGrid1",
         {u"Pedido"_s, u"Código"_s, u"Cliente"_s, u"Valor"_s, u"Receber"_s, u"Emissao"_s, u"Condicao"_s, u"Tipo"_s,
          u"Parc"_s, u"Titulos"_s, u"ST"_s}},
        {"TF_NovoCaixa", "DBGrid1",
         {u"Emp"_s, u"Documento"_s, u"Historico"_s, u"Valor"_s, u"Tipo"_s, u"DC"_s, u"Portador"_s, u"Conta"_s,
          u"Usuário"_s}},
        {"TF_ResumoFluxoCx", "DBGrid1", {u"Código"_s, u"Banco - Portador"_s, u"Total "_s, u"ST"_s}},
        {"TF_ResumoFluxoCx", "DBGrid2", {u"Código"_s, u"Pagamento"_s, u"Total "_s, u"ST"_s}},
        {"TF_ResumoFluxoCx", "DBGrid3", {u"Código"_s, u"Conta"_s, u"Total "_s, u"ST"_s}},
    };
    for (const Lista &l : listas) {
        SCOPED_TRACE(std::string(l.classe) + "." + l.grade);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(l.classe), contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        const auto *g = tela->findChild<QTableWidget *>(QString::fromLatin1(l.grade));
        ASSERT_NE(g, nullptr);
        QStringList cabecalhos;
        for (int c = 0; c < g->columnCount(); ++c)
            if (!g->isColumnHidden(c))
                cabecalhos << (g->horizontalHeaderItem(c) ? g->horizontalHeaderItem(c)->text() : QString());
        EXPECT_EQ(cabecalhos.join(u" | "_s).toStdString(), l.cabecalhos.join(u" | "_s).toStdString());
    }
}

VX_DB_TEST_SUITE(PayablesScreensTest);



// A blank bar code asked for lists the open titles that carry no bar code
// (none, or a blank one), not every open title whatever its code.
TEST_P(PayablesScreensTest, ABlankBarCodeListsTheOpenTitlesWithoutOne)
{
    const int comCodigo = aPagar("000300", "100", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET BARCODE = 'B1' WHERE AUTOCOD = ?"_s, {comCodigo});
    aPagar("000301", "20", QDate(2024, 5, 15));
    const int vazio = aPagar("000302", "30", QDate(2024, 3, 16));
    db().command(u"UPDATE T_PAG SET BARCODE = '  ' WHERE AUTOCOD = ?"_s, {vazio});
    const int pago = aPagar("000303", "40", QDate(2024, 3, 17));
    db().command(u"UPDATE T_PAG SET STATIT = 'Q', PCTIT = 40 WHERE AUTOCOD = ?"_s, {pago});
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->capturarCodigo = [] { return std::optional<QString>(QString()); };
    f->BitBtn7->click();
    QStringList titulos;
    for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
        titulos << f->DBGrid1->item(r, 2)->text();
    EXPECT_EQ(titulos, (QStringList{u"000302"_s, u"000301"_s}));

    f->capturarCodigo = [] { return std::optional<QString>(u" B1 "_s); };
    f->BitBtn7->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 2)->text(), u"000300"_s);
}

// A bar-code search that cannot be read leaves the list page on the rows it
// kept, with "&Alterar", "&Baixar" and "&Imprimir" following them, not the
// supplier summary shown before the search.
TEST_P(PayablesScreensTest, ABarCodeSearchThatFailsLeavesTheListsButtonsFollowingItsRows)
{
    aPagar("000300", "100", QDate(2024, 3, 15));
    contexto.habilitados << u"BaixadeContasPagar1"_s << u"InclusodeContasaPagar1"_s
                         << u"ContasaPagarCancelarConta1"_s;
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    ASSERT_TRUE(f->BitBtn3->isEnabled());
    // A summary without rows: its page turns the three buttons off.
    digitar(f->ini, u"01012023"_s);
    digitar(f->fin, u"31012023"_s);
    f->PageControl1->setCurrentIndex(1);
    ASSERT_FALSE(f->BitBtn3->isEnabled());
    ASSERT_FALSE(f->BitBtn5->isEnabled());
    ASSERT_FALSE(f->BitBtn6->isEnabled());
    for (int i = 1; i <= 10; ++i) {
        const int k = aPagar(u"%1"_s.arg(310 + i, 6, 10, QChar(u'0')).toLatin1().constData(), "99999999999999",
                             QDate(2024, 3, i), 51, "0", "0");
        db().command(u"UPDATE T_PAG SET BARCODE = 'B888' WHERE AUTOCOD = ?"_s, {k});
    }
    f->capturarCodigo = [] { return std::optional<QString>(u"B888"_s); };
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn7->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Valor fora do limite permitido para valores monetários."_s});
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    ASSERT_EQ(f->DBGrid1->rowCount(), 1);
    EXPECT_EQ(f->DBGrid1->item(0, 2)->text(), u"000300"_s);
    EXPECT_TRUE(f->BitBtn3->isEnabled()) << "an open title with the right";
    EXPECT_TRUE(f->BitBtn5->isEnabled());
    EXPECT_TRUE(f->BitBtn6->isEnabled());
}

// A supplier taken from a row (the shortcuts of the list, a double click on
// the supplier summary) brings its register company into "Empresa Cad:":
// the query lists that supplier's titles and names it, where under the
// company chosen before its code names no one and nothing was listed.
TEST_P(PayablesScreensTest, ASupplierTakenFromARowBringsItsRegisterCompany)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CODRED) VALUES (52, 2, 'ZETA FILIAL', 300)"_s);
    const int filial = aPagar("000400", "100", QDate(2024, 3, 15), 52);
    db().command(u"UPDATE T_PAG SET EMPFOR = 2 WHERE AUTOCOD = ?"_s, {filial});
    aPagar("000401", "40", QDate(2024, 3, 16));
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    const auto titulos = [&] {
        QStringList t;
        for (int r = 0; r < f->DBGrid1->rowCount(); ++r)
            t << f->DBGrid1->item(r, 2)->text() + u"|"_s + f->DBGrid1->item(r, 6)->text();
        return t;
    };
    const auto acao = [&](const QString &texto) { return atalhoDaConsulta(f, texto); };
    for (const QString &atalho : {u"Pelo Título"_s, u"Fornecedor"_s}) {
        SCOPED_TRACE(atalho.toStdString());
        f->cbempcad->setCurrentIndex(f->cbempcad->findText(u"1"_s));
        f->cbfor->clear();
        f->tit->clear();
        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"31032024"_s);
        f->BitBtn1->click();
        ASSERT_EQ(titulos(), (QStringList{u"000400|ZETA FILIAL"_s, u"000401|ACME DISTRIBUIDORA"_s}));
        f->DBGrid1->setCurrentCell(0, 2);
        QAction *a = acao(atalho);
        ASSERT_NE(a, nullptr);
        a->trigger();
        EXPECT_EQ(f->cbempcad->currentText(), u"2"_s);
        EXPECT_EQ(f->lbfor->text(), u"ZETA FILIAL"_s);
        EXPECT_EQ(titulos(), QStringList{u"000400|ZETA FILIAL"_s});
    }

    f->cbempcad->setCurrentIndex(f->cbempcad->findText(u"1"_s));
    f->cbfor->clear();
    f->tit->clear();
    digitar(f->ini, u"01032024"_s);
    digitar(f->fin, u"31032024"_s);
    f->PageControl1->setCurrentIndex(1);
    const QStringList fornecedores = fornecedoresDoResumo(f);
    ASSERT_EQ(fornecedores, (QStringList{u"50|ACME DISTRIBUIDORA"_s, u"52|ZETA FILIAL"_s}));
    emit f->DBGrid2->cellDoubleClicked(1, 1);
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(f->cbempcad->currentText(), u"2"_s);
    EXPECT_EQ(f->lbfor->text(), u"ZETA FILIAL"_s);
    EXPECT_EQ(titulos(), QStringList{u"000400|ZETA FILIAL"_s});
}

// A period that is no date, asked for on a summary page, leaves "&Alterar"
// and "&Baixar" off there as the page's own query does: they never act from
// the summary on the title list's row (here a paid one) by the rights alone.
TEST_P(PayablesScreensTest, AnImpossibleDateOnASummaryPageLeavesTheTitleButtonsOff)
{
    const int pago = aPagar("000410", "100", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET STATIT = 'Q', PCTIT = 100 WHERE AUTOCOD = ?"_s, {pago});
    aPagar("000411", "40", QDate(2024, 3, 16));
    contexto.habilitados << u"BaixadeContasPagar1"_s << u"InclusodeContasaPagar1"_s
                         << u"ContasaPagarCancelarConta1"_s;
    for (int pagina : {1, 2, 3}) {
        SCOPED_TRACE(pagina);
        std::unique_ptr<QWidget> tela;
        auto *f = consultaDeMarco(tela);
        ASSERT_NE(f, nullptr);
        int telas = 0;
        f->mostrarTela = [&](QDialog &) { ++telas; };
        f->CK_Quitados->setChecked(true);
        ASSERT_EQ(f->DBGrid1->rowCount(), 2);
        f->DBGrid1->setCurrentCell(0, 2);
        ASSERT_EQ(f->DBGrid1->item(0, 2)->text(), u"000410"_s);
        ASSERT_FALSE(f->BitBtn3->isEnabled());
        f->PageControl1->setCurrentIndex(pagina);
        ASSERT_FALSE(f->BitBtn3->isEnabled());
        ASSERT_FALSE(f->BitBtn5->isEnabled());
        digitar(f->fin, u"31022024"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f->BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"'31/02/2024' não é uma data válida (até)."_s});
        EXPECT_EQ(f->PageControl1->currentIndex(), pagina);
        EXPECT_FALSE(f->BitBtn3->isEnabled());
        EXPECT_FALSE(f->BitBtn5->isEnabled());
        EXPECT_TRUE(f->BitBtn9->isEnabled());
        f->BitBtn3->click();
        f->BitBtn5->click();
        EXPECT_EQ(telas, 0) << "the paid title is neither settled nor edited";
    }
}

// A page whose list is left empty (a period that is no date; the account
// page without both dates) shows the sums of what it lists, nothing: not
// those of the period queried before.
TEST_P(PayablesScreensTest, APageLeftWithoutItsListShowsNoTotals)
{
    db().command(u"UPDATE T_PLACON SET CODCTA = '2.01' WHERE CODRED = 300"_s);
    aPagar("000420", "100", QDate(2024, 3, 15));
    const int pago = aPagar("000421", "40", QDate(2024, 3, 18), 51, "0", "0");
    db().command(u"UPDATE T_PAG SET PCTIT = 15 WHERE AUTOCOD = ?"_s, {pago});
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    using T = finance::forms::TF_ConsRelPagar;
    const struct
    {
        int pagina;
        QList<QLabel *T::*> mostradores;
        QStringList somas, vazias;
    } casos[] = {{0, {&T::princ, &T::pago, &T::saldo}, {u"140,00"_s, u"15,00"_s, u"132,00"_s},
                  {u"0,00"_s, u"0,00"_s, u"0,00"_s}},
                 {1, {&T::StaticText3}, {u"140,00"_s}, {u"0,00"_s}},
                 {2, {&T::StaticText9, &T::StaticText11}, {u"140,00"_s, u"2"_s}, {u"0,00"_s, u"0"_s}},
                 {3, {&T::StaticText7}, {u"125,00"_s}, {u"0,00"_s}}};
    const auto mostrados = [&](const QList<QLabel *T::*> &m) {
        QStringList t;
        for (QLabel *T::*l : m)
            t << (f->*l)->text();
        return t;
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pagina);
        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"31032024"_s);
        f->PageControl1->setCurrentIndex(c.pagina);
        f->BitBtn1->click();
        ASSERT_EQ(mostrados(c.mostradores), c.somas);
        digitar(f->fin, u"31022024"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f->BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"'31/02/2024' não é uma data válida (até)."_s});
        EXPECT_EQ(mostrados(c.mostradores), c.vazias);
    }
    digitar(f->fin, u"31032024"_s);
    f->BitBtn1->click();
    ASSERT_EQ(f->StaticText7->text(), u"125,00"_s);
    f->fin->clear();
    caixas.clear();
    caixas.answer(u"OK"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"É necessário informar a data inicial e data final para a pesquisa!"_s});
    EXPECT_EQ(f->PageControl1->currentIndex(), 0);
    EXPECT_EQ(f->StaticText7->text(), u"0,00"_s);
}

// A supplier code or an invoice number put into its box from a row (the
// shortcuts, the supplier summary) or from the lookup is the whole stored
// one, longer than the box lets be typed: the query lists that supplier's
// and that invoice's titles, not those of a code or invoice it begins with.
// What is typed afterwards keeps the box's own length.
TEST_P(PayablesScreensTest, ACodeOrInvoiceTakenFromARowOrTheLookupIsKeptWhole)
{
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CODRED) VALUES (12345, 1, 'OMEGA METAIS', 300), "
                 "(1234, 1, 'ALFA TINTAS', 300)"_s);
    const int a = aPagar("000500", "100", QDate(2024, 3, 15), 12345);
    const int b = aPagar("000501", "40", QDate(2024, 3, 16), 12345);
    const int c = aPagar("000502", "25", QDate(2024, 3, 17), 1234);
    for (const auto &[k, nf] : {std::pair{a, "12345678"}, std::pair{b, "12345699"}, std::pair{c, "12345678"}})
        db().command(u"UPDATE T_PAG SET NUMNF = ? WHERE AUTOCOD = ?"_s, {QString::fromLatin1(nf), k});
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    const auto titulos = [&] { return titulosDaConsulta(f); };
    const auto acao = [&](const QString &texto) { return atalhoDaConsulta(f, texto); };
    const auto primeiroDoMes = [&] {
        f->cbfor->clear();
        f->nota->clear();
        f->tit->clear();
        digitar(f->ini, u"01032024"_s);
        digitar(f->fin, u"31032024"_s);
        f->BitBtn1->click();
        ASSERT_EQ(titulos(), (QStringList{u"000500"_s, u"000501"_s, u"000502"_s}));
        f->DBGrid1->setCurrentCell(0, 2);
    };
    caixas.clear();
    ASSERT_NO_FATAL_FAILURE(primeiroDoMes());
    acao(u"Pela Nota"_s)->trigger();
    EXPECT_EQ(f->nota->text(), u"12345678"_s);
    EXPECT_EQ(f->cbfor->text(), u"12345"_s);
    EXPECT_EQ(f->lbfor->text(), u"OMEGA METAIS"_s);
    EXPECT_EQ(titulos(), QStringList{u"000500"_s});

    ASSERT_NO_FATAL_FAILURE(primeiroDoMes());
    acao(u"Fornecedor"_s)->trigger();
    EXPECT_EQ(f->cbfor->text(), u"12345"_s);
    EXPECT_EQ(titulos(), (QStringList{u"000500"_s, u"000501"_s}));

    ASSERT_NO_FATAL_FAILURE(primeiroDoMes());
    acao(u"Pelo Título"_s)->trigger();
    EXPECT_EQ(f->cbfor->text(), u"12345"_s);
    EXPECT_EQ(titulos(), QStringList{u"000500"_s});

    ASSERT_NO_FATAL_FAILURE(primeiroDoMes());
    f->PageControl1->setCurrentIndex(1);
    const QStringList fornecedores = fornecedoresDoResumo(f);
    ASSERT_EQ(fornecedores, (QStringList{u"1234|ALFA TINTAS"_s, u"12345|OMEGA METAIS"_s}));
    emit f->DBGrid2->cellDoubleClicked(1, 1);
    EXPECT_EQ(f->cbfor->text(), u"12345"_s);
    EXPECT_EQ(f->lbfor->text(), u"OMEGA METAIS"_s);
    EXPECT_EQ(titulos(), (QStringList{u"000500"_s, u"000501"_s}));

    ASSERT_NO_FATAL_FAILURE(primeiroDoMes());
    dialogos.resposta = u"12345"_s;
    QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(f->cbfor->text(), u"12345"_s);
    EXPECT_EQ(f->lbfor->text(), u"OMEGA METAIS"_s);
    f->BitBtn1->click();
    EXPECT_EQ(titulos(), (QStringList{u"000500"_s, u"000501"_s}));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    // A code of six digits names its own supplier on every page, not the
    // one of its first five.
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR, CODRED) VALUES (123456, 1, 'SIGMA VIDROS', 300)"_s);
    aPagar("000503", "15", QDate(2024, 3, 18), 123456);
    dialogos.resposta = u"123456"_s;
    QTest::mouseClick(f->SpeedButton1, Qt::LeftButton);
    EXPECT_EQ(f->lbfor->text(), u"SIGMA VIDROS"_s);
    f->BitBtn1->click();
    EXPECT_EQ(titulosDaConsulta(f), QStringList{u"000503"_s});
    f->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(fornecedoresDoResumo(f), QStringList{u"123456|SIGMA VIDROS"_s});
    f->PageControl1->setCurrentIndex(2);
    EXPECT_EQ(textosDaGrade(f->DBGrid3), QStringList{u"18/03/2024|seg.|15,00|1"_s});
    f->PageControl1->setCurrentIndex(0);

    // Typed again, each box takes its own length.
    acao(u"De Hoje"_s)->trigger();
    for (auto [caixa, digitado, cabe] : {std::tuple{f->cbfor, u"123456"_s, u"1234"_s},
                                         std::tuple{f->nota, u"123456789"_s, u"123456"_s}}) {
        caixa->clear();
        caixa->setFocus();
        QTest::keyClicks(caixa, digitado);
        EXPECT_EQ(caixa->text(), cabe);
    }
}

// The bar-code box itself: "Capturar" asking "Código de Barras", a whole
// boleto line typed (as a reader sends it, Enter at its end) lists its
// title; Esc leaves the list as it was.
TEST_P(PayablesScreensTest, TheBarCodeBoxTakesAWholeLineTypedAndEscChangesNothing)
{
    const QString linha = u"23793381286000782713695000063305975520000370000"_s;
    const int comCodigo = aPagar("000510", "100", QDate(2024, 3, 15));
    db().command(u"UPDATE T_PAG SET BARCODE = ? WHERE AUTOCOD = ?"_s, {linha, comCodigo});
    aPagar("000511", "40", QDate(2024, 3, 16));
    std::unique_ptr<QWidget> tela;
    auto *f = consultaDeMarco(tela);
    ASSERT_NE(f, nullptr);
    f->BitBtn1->click();
    ASSERT_EQ(titulosDaConsulta(f), (QStringList{u"000510"_s, u"000511"_s}));
    struct Pergunta
    {
        QString legenda, rotulo, texto;
    };
    const auto responder = [&](const QString &digitado, Qt::Key fim) {
        Pergunta p;
        QTimer::singleShot(0, f, [&p, digitado, fim] {
            auto *d = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
            if (!d)
                return;
            p.legenda = d->windowTitle();
            p.rotulo = d->labelText();
            QLineEdit *caixa = d->findChild<QLineEdit *>();
            if (!caixa) {
                d->reject();
                return;
            }
            QTest::keyClicks(caixa, digitado);
            p.texto = caixa->text();
            QTest::keyClick(caixa, fim);
        });
        f->BitBtn7->click();
        return p;
    };
    const Pergunta esc = responder(linha, Qt::Key_Escape);
    EXPECT_EQ(esc.legenda, u"Capturar"_s);
    EXPECT_EQ(esc.rotulo, u"Código de Barras"_s);
    EXPECT_EQ(titulosDaConsulta(f), (QStringList{u"000510"_s, u"000511"_s})) << "Esc changes nothing";

    const Pergunta enter = responder(linha, Qt::Key_Return);
    EXPECT_EQ(enter.texto, linha) << "the whole line is taken";
    EXPECT_EQ(titulosDaConsulta(f), QStringList{u"000510"_s});
}

} // namespace
} // namespace vx::test
