#include "tests/finance/ScreenFixture.h"

#include "core/db/Session.h"
#include "core/migration/DadosIniciais.h"
#include "core/procedures/SqlSupport.h"
#include "finance/forms/BaixaDeTitulo.h"
#include "finance/forms/TF_CadCondPgto.h"
#include "finance/forms/TF_CadHistPad.h"
#include "finance/forms/TF_DepCheques.h"
#include "finance/forms/TF_FluxoCx.h"
#include "finance/forms/TF_ImpBxDupCx.h"
#include "finance/forms/TF_NovoCaixa.h"
#include "finance/forms/TF_ResumoFluxoCx.h"
#include "finance/forms/Tf_CadTpgto.h"
#include "finance/forms/Tf_IncCheq.h"
#include "finance/forms/Tf_ConsRelFluxoCx.h"
#include "finance/forms/Tf_transferirCarteira.h"
#include "finance/payables/ConfiguracoesDePagamento.h"
#include "finance/receivables/ListasDaFinanca.h"

#include "tests/support/DigitacaoNaGrade.h"
#include "tests/support/JanelaDeProcessamento.h"
#include "tests/support/JanelaNaTela.h"

#include "core/ui/TStyles.h"
#include "core/ui/TelaDeUnificacao.h"

#include <gtest/gtest.h>

#include <functional>

#include <QCalendarWidget>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QHeaderView>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QSqlQuery>
#include <QSet>
#include <QTableWidget>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The items of a pick list, in order, joined by commas.
std::string itensDaLista(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l.join(u',').toStdString();
}

// A screen shown, its window active so that the focus moves as typed.
bool MostrarAtiva(QWidget &f)
{
    f.show();
    if (!QTest::qWaitForWindowExposed(&f))
        return false;
    f.activateWindow();
    return QTest::qWaitForWindowActive(&f);
}

// The transfer shown between two carriers (the opening question answered
// "Não"), its window active.
bool MostrarEntrePortadores(finance::forms::Tf_transferirCarteira &f)
{
    f.perguntaDaCarteira = [] { return false; };
    return MostrarAtiva(f);
}

// The merge screen `classe` made as the menu makes it, and shown.
std::unique_ptr<ui::TelaDeUnificacao> MostrarUnificacao(ContextoDeTeste &contexto, const char *classe)
{
    std::unique_ptr<ui::TelaDeUnificacao> tela(
        static_cast<ui::TelaDeUnificacao *>(contexto.telas.criar(QString::fromLatin1(classe), contexto, nullptr)));
    if (tela) {
        tela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
    }
    return tela;
}

// The merge of the cheque type into cash and of condition 21 into 20, one
// per screen.
struct UnificacaoDePagamento
{
    const char *classe;
    int origem, destino;
};
constexpr UnificacaoDePagamento UnificacoesDePagamento[] = {{"TF_UnifPgto", 4, 1}, {"Tf_uniFpg", 21, 20}};

class PaymentScreensTest : public FinanceScreenTest
{
protected:
    // Shown and active, as the menu leaves a screen it opens.
    static void mostrar(QWidget &f)
    {
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        QApplication::setActiveWindow(&f);
    }
    // Today's entry of the wallet: a credit of 10 of this account and history.
    void lancarNoFluxo(int codred, const char *histo)
    {
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN) VALUES (1, 'ANA', ?, 'D1', ?, 1, ?, 10, 'C', 900, 'N')"_s,
                     {procedures::sql::bind(QDateTime(hoje(), QTime(9, 0))), codred, QString::fromLatin1(histo)});
    }
    // An entry another writer stored today at 00:00, given as the cash book
    // hands it to the entry form; its number.
    qint64 lancamentoDeOutro(finance::LancamentoNoCaixa &l, const char *numdoc, const char *histo, const char *valor,
                             const char *status, int codpor)
    {
        l.cdemp = 1;
        l.datalan = hoje();
        l.numdoc = QString::fromLatin1(numdoc);
        l.codred = 100;
        l.cdtpg = 1;
        l.histo = QString::fromLatin1(histo);
        l.valor = *Currency::parse(QString::fromLatin1(valor));
        l.status = QString::fromLatin1(status);
        l.codpor = codpor;
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN) VALUES (?, 'BRUNO', ?, ?, ?, ?, ?, ?, ?, ?, 'N')"_s,
                     {l.cdemp, procedures::sql::bind(hoje().startOfDay()), l.numdoc, l.codred, l.cdtpg, l.histo,
                      procedures::sql::bind(l.valor.toVariant()), l.status, l.codpor});
        return db().scalar(u"SELECT MAX(NRLAN) FROM T_FLUXOCX"_s).toLongLong();
    }
    // "Imprimir" pressed: the printed texts that begin with one of `inicios`, joined
    // by commas, or "(nothing printed)" after the empty period's message.
    QString impressoDoFluxo(finance::forms::Tf_ConsRelFluxoCx &f, const QStringList &inicios)
    {
        caixas.clear();
        caixas.answer(u"OK"_s);
        const qsizetype antes = dialogos.paginas.size();
        f.BitBtn3->click();
        if (dialogos.paginas.size() != antes + 1) {
            EXPECT_EQ(caixas.texts(), QStringList{u"Não há movimentação neste período!"_s});
            return u"(nothing printed)"_s;
        }
        QStringList h;
        for (const QString &t : dialogos.visualizado.pages.first().texts())
            if (std::any_of(inicios.begin(), inicios.end(), [&](const QString &i) { return t.startsWith(i); }))
                h << t;
        return h.join(u',');
    }
    // What `naTela` reads is kept across a minimize, and `salvar` then saves
    // it without a message.
    void salvarAoRestaurar(QWidget &f, const std::function<QString()> &naTela, QAbstractButton *salvar)
    {
        ConferirAoRestaurar(f, naTela);
        salvar->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    }
    static void sair(QWidget *w)
    {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Tab);
    }
    // The type of `codigo` loaded into the register as the user does it:
    // typed into the code box, which is then left; its description is
    // returned.
    static QString carregarTipo(finance::forms::Tf_CadTpgto &f, const QString &codigo)
    {
        digitar(f.DBEdit16, codigo);
        sair(f.DBEdit16);
        return f.DBEdit167->text();
    }
    // Each type of `codigos`, named `nome` and a letter, loaded, renamed
    // `nome` and its code (typed in lower case) and saved, with no other
    // change: the new name is stored under the type's own code.
    // `aoCarregar` sees each type as it is loaded.
    void renomearCadaTipo(finance::forms::Tf_CadTpgto &f, const QStringList &codigos, const QString &nome,
                          const std::function<void()> &aoCarregar = {})
    {
        for (const QString &codigo : codigos) {
            SCOPED_TRACE(codigo.toStdString());
            ASSERT_TRUE(carregarTipo(f, codigo).startsWith(nome + u' '));
            if (aoCarregar)
                aoCarregar();
            digitar(f.DBEdit167, u"%1 %2"_s.arg(nome.toLower(), codigo));
            f.BitBtn2->click();
            EXPECT_EQ(rows(u"SELECT DETPG FROM T_TPGTO WHERE CDTPG = ?"_s, {codigo}), QStringList{nome + u' ' + codigo});
        }
    }
    // A stored history text (NULL for none) and its database number.
    int historicoGuardado(const QVariant &texto)
    {
        return procedures::sql::insert(db(), u"T_HISTPAD"_s, {{u"HISTORICO"_s, texto}}, u"AUTOCOD"_s).toInt();
    }
    // Text `numero` loaded into the history register: typed and Enter.
    static void carregarHistorico(finance::forms::TF_CadHistPad &f, int numero)
    {
        digitar(f.Edit1, QString::number(numero));
        QTest::keyClick(f.Edit1, Qt::Key_Return);
    }
    // The condition register shown, condition `codigo` typed into its code
    // and the code left, so that it loads.
    static void mostrarCondicao(finance::forms::TF_CadCondPgto &f, int codigo)
    {
        mostrar(f);
        digitar(f.Edit1, QString::number(codigo));
        sair(f.Edit1);
    }
    // The type register saved with `caixa` holding what the save refuses:
    // the whole message, nothing written, what was typed kept and the focus
    // in the box.
    void salvarRecusado(finance::forms::Tf_CadTpgto &f, QLineEdit *caixa, const QString &descricao,
                        const QString &mostrado, const QString &mensagem)
    {
        f.DBEdit167->setFocus();
        caixas.clear();
        caixas.answer(u"OK"_s);
        f.BitBtn2->click();
        EXPECT_EQ(caixas.texts(), QStringList{mensagem});
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE DETPG = ?"_s, {descricao}), 0) << "nothing saved";
        EXPECT_EQ(f.DBEdit167->text(), descricao) << "what was typed is kept";
        EXPECT_EQ(caixa->text(), mostrado);
        EXPECT_TRUE(caixa->hasFocus());
    }
    // Title 7, instalment 2 typed into the settlement as the cashier types
    // them, the instalment box left so that the title loads.
    static void escolherTitulo(finance::forms::TF_BaixaRec *f)
    {
        digitar(f->tit, u"7"_s);
        digitar(f->seq, u"2"_s);
        sair(f->seq);
    }
    // The settlement from the menu with title 7/2 typed into it, the
    // payment types posting to the cash book and "DINHEIRO" chosen.
    finance::forms::TF_BaixaRec *baixaDoTitulo7(std::unique_ptr<QWidget> &dono)
    {
        db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
        auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
        if (!f)
            return nullptr;
        escolherTitulo(f);
        f->tipo->setCurrentIndex(f->tipo->findData(1));
        return f->titulo() ? f : nullptr;
    }
    // Titles 40/1 of 100 (company 1) and 41/1 of 250 (company 2), with
    // these bank numbers: their keys, in that order.
    std::pair<int, int> doisTitulosComNossoNumero(const QString &primeiro, const QString &segundo)
    {
        const int a = titulo(40, 1, "100", QDate(2024, 3, 20));
        const int b = titulo(41, 1, "250", QDate(2024, 3, 22), "0", "0", 10, 2);
        db().command(u"UPDATE T_REC SET NOSSONUM = ? WHERE AUTOCOD = ?"_s, {primeiro, a});
        db().command(u"UPDATE T_REC SET NOSSONUM = ? WHERE AUTOCOD = ?"_s, {segundo, b});
        return {a, b};
    }
    // A bank number typed with the title and instalment boxes emptied, as
    // the search by it asks, these answers ready for its messages.
    void buscarPorNossoNumero(finance::forms::TF_BaixaRec *f, const QString &texto, const QStringList &respostas = {})
    {
        f->tit->clear();
        f->seq->clear();
        caixas.clear();
        for (const QString &r : respostas)
            caixas.answer(r);
        digitar(f->DBEdit14, texto);
        sair(f->DBEdit14);
    }
    // "Baixar" pressed with these answers ready: the messages it showed.
    std::string baixarRespondendo(finance::forms::TF_BaixaRec *f, const QStringList &respostas)
    {
        caixas.clear();
        for (const QString &r : respostas)
            caixas.answer(r);
        f->btconf->click();
        return caixas.texts().join(u" | "_s).toStdString();
    }
    // The import as the cash book opens it: its day and company handed
    // over, the screen shown.
    // A payable of company 1 to a new supplier, paid once with `valor`
    // registered at `registro`; returns the payment's id.
    int pagamentoRegistrado(int cdfor, const char *fornecedor, const char *cdtit, const char *seqtit,
                            const char *valor, const QDateTime &registro)
    {
        db().command(u"INSERT INTO T_FOR (CDFOR, DEFOR, CDEMP) VALUES (?, ?, 1)"_s,
                     {cdfor, QString::fromLatin1(fornecedor)});
        const int pag = procedures::sql::insert(db(), u"T_PAG"_s,
                                                {{u"CDEMP"_s, 1}, {u"CDTIT"_s, QString::fromLatin1(cdtit)},
                                                 {u"SEQTIT"_s, QString::fromLatin1(seqtit)}, {u"CDFOR"_s, cdfor},
                                                 {u"VALTIT"_s, 90}, {u"STATIT"_s, u"A"_s}},
                                                u"AUTOCOD"_s)
                            .toInt();
        return procedures::sql::insert(db(), u"T_PAGB"_s,
                                       {{u"CODPAG"_s, pag}, {u"VALOR"_s, reais(valor).toVariant()},
                                        {u"CODRED"_s, 400}, {u"CDTPG"_s, 1}, {u"CODPOR"_s, u"237"_s},
                                        {u"DTBAI"_s, procedures::sql::bind(registro)},
                                        {u"DTREGISTRO"_s, procedures::sql::bind(registro)}, {u"CDEMP"_s, 1}},
                                       u"AUTOCOD"_s)
            .toInt();
    }
    static bool mostrarDoDia(finance::forms::TF_ImpBxDupCx &f, const QDate &dia, int cdemp)
    {
        f.setProperty("dia", dia);
        f.setProperty("cdemp", cdemp);
        f.show();
        return QTest::qWaitForWindowExposed(&f);
    }
    // The settlement as the receivables query opens it: the title handed
    // over, the screen shown.
    static bool mostrarDaConsulta(finance::forms::TF_BaixaRec &f, int autocod, int cdemp)
    {
        f.setProperty("autocod", autocod);
        f.setProperty("cdemp", cdemp);
        f.setProperty("Tag", 3);
        f.show();
        return QTest::qWaitForWindowExposed(&f);
    }
};

TEST_P(PaymentScreensTest, ASettlementTypedAtTheMenuScreenPostsAndPrintsItsReceipt)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    QWidget *tela = contexto.telas.criar(u"TF_BaixaRec"_s, contexto, nullptr);
    ASSERT_NE(tela, nullptr) << "registered under its form name";
    std::unique_ptr<QWidget> dono(tela);
    auto *f = qobject_cast<finance::forms::TF_BaixaRec *>(tela);
    ASSERT_NE(f, nullptr);
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    EXPECT_TRUE(f->tit->isEnabled());
    EXPECT_TRUE(f->seq->isEnabled());
    EXPECT_TRUE(f->baixa->isReadOnly()) << "no right to settle with a past date";
    EXPECT_EQ(f->baixa->text(), u"25/03/2024"_s);
    // The menu hands nothing over: no title, its own caption, the title's
    // number to type first.
    EXPECT_FALSE(f->titulo());
    EXPECT_EQ(f->windowTitle(), u"Baixar Título - Receber"_s);
    EXPECT_TRUE(f->tit->text().isEmpty());
    EXPECT_EQ(f->focusWidget(), f->tit);

    escolherTitulo(f);
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->windowTitle(), u"MARIA SOUZA"_s);
    EXPECT_EQ(f->Ddias->text(), u"24"_s);
    EXPECT_EQ(f->juros->text(), u"7,92"_s);
    EXPECT_EQ(f->multa->text(), u"2,00"_s);
    EXPECT_EQ(f->total->text(), u"109,92"_s);

    // A part payment first: 50,00 typed into "PAGO:".
    digitar(f->valorBaixa, u"50"_s);
    sair(f->valorBaixa);
    f->tipo->setCurrentIndex(f->tipo->findData(1));
    f->ImpRec->setChecked(true);
    caixas.answer(u"Sim"_s); // Confirma Recebimento?
    caixas.answer(u"Sim"_s); // Incluir no livro caixa?
    f->btconf->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Recebimento?"_s, u"Incluir no livro caixa?"_s}));
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"A|50.00"_s});
    EXPECT_EQ(rows(u"SELECT VALOR, CDTPG, CODUSU, PORTBAIXA FROM T_RECB"_s), QStringList{u"50.00|1|ANA|341"_s});
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX WHERE STATUS = 'C'"_s), reais("50"));
    ASSERT_EQ(dialogos.impressoes.size(), 1) << "the receipt after the settlement";
    const qint64 recibo = count(u"SELECT MAX(AUTOCOD) FROM T_RECB"_s);
    EXPECT_TRUE(dialogos.impressoes.first().first().contains(u"RECIBO %1"_s.arg(recibo, 7, 10, QLatin1Char('0'))));
    EXPECT_TRUE(dialogos.impressoes.first().at(2).endsWith(u"MARIA SOUZA"_s));
    EXPECT_TRUE(f->isVisible()) << "opened from the menu it waits for the next title";
    EXPECT_TRUE(f->tit->text().isEmpty());

    // The rest, loaded again: the total counts what was received.
    caixas.clear();
    escolherTitulo(f);
    EXPECT_EQ(f->total->text(), u"59,92"_s);
    digitar(f->valorBaixa, u"60"_s);
    caixas.answer(u"OK"_s);
    sair(f->valorBaixa);
    EXPECT_EQ(caixas.texts(), QStringList{u"Valor informado maior o normal corrigido!"_s});
    digitar(f->valorBaixa, u"59,92"_s);
    f->ImpRec->setChecked(false);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s); // nothing but the fee goes to the cash book
    f->btconf->click();
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"Q|109.92"_s});
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX WHERE STATUS = 'C'"_s), reais("50"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX WHERE STATUS = 'D' AND CODRED = 203"_s), 2);
}

// The account list beside "Conta" names the account of the code box: on
// loading the title, on a code typed, and none when the box is emptied.
TEST_P(PaymentScreensTest, TheSettlementsAccountListFollowsTheAccountCode)
{
    titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    escolherTitulo(f);
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->DBEdit4->text(), u"500"_s);
    EXPECT_EQ(f->st_conta->text(), u"VENDAS"_s);
    EXPECT_EQ(f->DBLookupComboBox3->currentText(), u"VENDAS"_s) << "not the list's first account";
    digitar(f->DBEdit4, u"120"_s);
    sair(f->DBEdit4);
    EXPECT_EQ(f->DBLookupComboBox3->currentText(), u"CHEQUES"_s);
    EXPECT_EQ(f->st_conta->text(), u"CHEQUES"_s);
    f->DBEdit4->setFocus();
    f->DBEdit4->selectAll();
    QTest::keyClick(f->DBEdit4, Qt::Key_Backspace);
    sair(f->DBEdit4);
    EXPECT_EQ(f->DBLookupComboBox3->currentIndex(), -1);
    EXPECT_TRUE(f->st_conta->text().isEmpty());
}

// The title is looked up by number and instalment or by nosso número: none
// found says so and keeps the focus on the title, two matches open the
// list whose second row loads that title (of another company), and a
// carrier code no active carrier has is refused on leaving its box.
TEST_P(PaymentScreensTest, TheSettlementFindsItsTitleByNumberOrByNossoNumero)
{
    const auto [primeiro, segundo] = doisTitulosComNossoNumero(u"0012345-1"_s, u"0012345-2"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->DBGrid1->isVisible());

    caixas.answer(u"OK"_s);
    digitar(f->tit, u"99"_s);
    digitar(f->seq, u"1"_s);
    sair(f->seq);
    EXPECT_EQ(caixas.texts(), QStringList{u"Título não encontrado!"_s});
    EXPECT_FALSE(f->titulo());
    EXPECT_EQ(QApplication::focusWidget(), f->tit);

    f->tit->clear();
    f->seq->clear();
    digitar(f->DBEdit14, u"12345"_s);
    sair(f->DBEdit14);
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->tit->text(), u"40"_s) << "the first match is loaded";
    ASSERT_TRUE(f->DBGrid1->isVisible()) << "two matches: the list";
    EXPECT_EQ(f->DBGrid1->rowCount(), 2);
    EXPECT_EQ(QApplication::focusWidget(), f->DBGrid1);
    EXPECT_EQ(f->DBGrid1->item(1, 4)->text(), u"0012345-2"_s);
    f->DBGrid1->setCurrentCell(1, 0);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f->tit->text(), u"41"_s);
    EXPECT_EQ(f->valor->text(), u" 250,00"_s);
    EXPECT_FALSE(f->DBGrid1->isVisible());

    caixas.clear();
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit3, u"555"_s);
    sair(f->DBEdit3);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código do Portador Inválido!!!"_s});
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdit3);

    // The list left without a choice goes away; the first match stays loaded.
    f->tit->clear();
    f->seq->clear();
    digitar(f->DBEdit14, u"0012345"_s);
    sair(f->DBEdit14);
    ASSERT_TRUE(f->DBGrid1->isVisible());
    ASSERT_EQ(QApplication::focusWidget(), f->DBGrid1);
    EXPECT_EQ(f->tit->text(), u"40"_s);
    QTest::mouseClick(f->DBEdit15, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdit15);
    EXPECT_FALSE(f->DBGrid1->isVisible()) << "left, the list hides";
    EXPECT_EQ(f->tit->text(), u"40"_s);
    EXPECT_EQ(f->valor->text(), u" 100,00"_s);
}

// "Baixar" clicked straight from the bank number typed: leaving the box
// finds two titles and opens their list, and the press settles neither,
// the first one listed included; the title chosen from the list is
// settled by the next press.
TEST_P(PaymentScreensTest, BaixarClickedFromTheBankNumberWithTwoMatchesLeavesTheChoiceToTheList)
{
    doisTitulosComNossoNumero(u"0077001-1"_s, u"0077001-2"_s);
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    f->tipo->setCurrentIndex(f->tipo->findData(1));
    caixas.clear();
    for (int i = 0; i < 4; ++i)
        caixas.answer(u"Sim"_s);
    digitar(f->DBEdit14, u"0077001"_s);
    ASSERT_EQ(QApplication::focusWidget(), f->DBEdit14);
    QTest::mouseClick(f->btconf, Qt::LeftButton);
    EXPECT_TRUE(f->DBGrid1->isVisible()) << "the list is open for the choice";
    EXPECT_EQ(caixas.texts(), QStringList{}) << "nothing asked, nothing settled";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
    EXPECT_EQ(rows(u"SELECT NRTIT, STATIT FROM T_REC WHERE NRTIT IN (40, 41) ORDER BY NRTIT"_s),
              (QStringList{u"40|A"_s, u"41|A"_s}));

    f->DBGrid1->setCurrentCell(1, 0);
    QTest::keyClick(f->DBGrid1, Qt::Key_Return);
    EXPECT_FALSE(f->DBGrid1->isVisible());
    ASSERT_EQ(f->tit->text(), u"41"_s);
    QTest::mouseClick(f->btconf, Qt::LeftButton);
    EXPECT_EQ(rows(u"SELECT R.NRTIT FROM T_RECB B JOIN T_REC R ON R.AUTOCOD = B.CODREC"_s), QStringList{u"41"_s});
}

// The number and instalment are looked up among the open titles of the
// company chosen in "Empresa Cad:": a title of company 2 is not found under
// company 1, the first one listed, and is loaded once company 2 is chosen.
TEST_P(PaymentScreensTest, TheNumberIsLookedUpInTheCompanyChosenInEmpresaCad)
{
    const int outra = titulo(9, 1, "150", QDate(2024, 3, 22), "0", "0", 10, 2);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->cbempcad->currentText(), u"1"_s);
    caixas.answer(u"OK"_s);
    digitar(f->tit, u"9"_s);
    digitar(f->seq, u"1"_s);
    sair(f->seq);
    EXPECT_EQ(caixas.texts(), QStringList{u"Título não encontrado!"_s});
    EXPECT_FALSE(f->titulo());

    caixas.clear();
    f->cbempcad->setCurrentIndex(f->cbempcad->findData(2));
    digitar(f->tit, u"9"_s);
    digitar(f->seq, u"1"_s);
    sair(f->seq);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->titulo()->autocod, outra);
    EXPECT_EQ(f->titulo()->codemp, 2);
    EXPECT_EQ(f->total->text(), u"150,00"_s);
}

// A "_" or "%" typed into the bank number is a character to find, not a
// wildcard: "12_4" finds the one title whose bank number holds those four
// characters, not the other with any character there, and a lone "%" finds
// no title at all instead of every open one.
TEST_P(PaymentScreensTest, AWildcardTypedInTheBankNumberMatchesOnlyItself)
{
    const auto [sublinhado, digitos] = doisTitulosComNossoNumero(u"0012_45-1"_s, u"0012345-2"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);

    buscarPorNossoNumero(f, u"12_4"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->titulo()->autocod, sublinhado);
    EXPECT_EQ(f->tit->text(), u"40"_s);
    EXPECT_EQ(f->DBEdit14->text(), u"0012_45-1"_s);
    EXPECT_FALSE(f->DBGrid1->isVisible()) << "one match: no list";

    buscarPorNossoNumero(f, u"12345"_s);
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->titulo()->autocod, digitos) << "the digits find the other title";

    buscarPorNossoNumero(f, u"%"_s, {u"OK"_s});
    EXPECT_EQ(caixas.texts(), QStringList{u"Título não encontrado!"_s});
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->titulo()->autocod, digitos) << "the title loaded before stays";
    EXPECT_FALSE(f->DBGrid1->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f->tit);
}

// A row of the bank-number list chosen by Enter or by a double click loads
// its title, hides the list and hands the focus on: to the settlement date
// for a user who may settle on a past date, else to the interest rate that
// follows the date, which takes no typing then. The focus is never left on
// the hidden list, where the keys typed would go nowhere.
TEST_P(PaymentScreensTest, ARowChosenInTheBankNumberListHandsTheFocusOnWithTheDateRightOrWithout)
{
    const auto [primeiro, segundo] = doisTitulosComNossoNumero(u"0012345-1"_s, u"0012345-2"_s);
    for (const bool direito : {false, true}) {
        SCOPED_TRACE(direito ? "past dates allowed" : "past dates not allowed");
        if (direito)
            contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
        std::unique_ptr<QWidget> dono;
        auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->baixa->isReadOnly(), !direito);
        QWidget *seguinte = direito ? static_cast<QWidget *>(f->baixa) : f->DBEdit5;

        buscarPorNossoNumero(f, u"0012345"_s);
        ASSERT_TRUE(f->DBGrid1->isVisible());
        ASSERT_EQ(f->titulo()->autocod, primeiro);
        f->DBGrid1->setCurrentCell(1, 0);
        QTest::keyClick(f->DBGrid1, Qt::Key_Return);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        ASSERT_TRUE(f->titulo());
        EXPECT_EQ(f->titulo()->autocod, segundo);
        EXPECT_EQ(f->tit->text(), u"41"_s);
        EXPECT_FALSE(f->DBGrid1->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), seguinte);

        buscarPorNossoNumero(f, u"0012345-"_s);
        ASSERT_TRUE(f->DBGrid1->isVisible());
        ASSERT_EQ(f->titulo()->autocod, primeiro);
        const QPoint celula = f->DBGrid1->visualItemRect(f->DBGrid1->item(1, 0)).center();
        QTest::mouseClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(f->DBGrid1->viewport(), Qt::LeftButton, {}, celula);
        ASSERT_TRUE(f->titulo());
        EXPECT_EQ(f->titulo()->autocod, segundo);
        EXPECT_EQ(f->valor->text(), u" 250,00"_s);
        EXPECT_FALSE(f->DBGrid1->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), seguinte);
    }
}

// A bank number longer than fifteen characters (seventeen digits for a
// seven-digit agreement) is shown whole and written back whole by the
// settlement, which rewrites the title's bank number from its box; found
// by its last digits, it is the same title.
TEST_P(PaymentScreensTest, ALongBankNumberIsShownAndWrittenBackWhole)
{
    const QString longo = u"12345670000000089"_s;
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 20));
    db().command(u"UPDATE T_REC SET NOSSONUM = ? WHERE AUTOCOD = ?"_s, {longo, autocod});
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DBEdit14->text(), longo);

    buscarPorNossoNumero(f, u"0000089"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->titulo()->autocod, autocod);
    EXPECT_EQ(f->DBEdit14->text(), longo);

    digitar(f->valorBaixa, u"40"_s);
    sair(f->valorBaixa);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT NOSSONUM, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}),
              QStringList{longo + u"|40.00"_s});
}

// The remark typed in "Observações" goes into the settlement row whole,
// every one of its sixty characters, in upper case as typed.
TEST_P(PaymentScreensTest, TheRemarkTypedIsWrittenWholeIntoTheSettlement)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 20));
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    const QString observacao = u"PAGO NA LOJA DO CENTRO PELO FILHO DA CLIENTE, TROCO EM DINHEIRO"_s.left(60);
    ASSERT_EQ(observacao.size(), 60);
    f->DBEdit15->clear();
    QTest::keyClicks(f->DBEdit15, observacao.toLower());
    EXPECT_EQ(f->DBEdit15->text(), observacao);
    digitar(f->valorBaixa, u"40"_s);
    sair(f->valorBaixa);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT OBS FROM T_RECB WHERE CODREC = ?"_s, {autocod}), QStringList{observacao});
}

// A remark the title already holds, longer than sixty characters, is shown
// whole and written whole into the settlement row.
TEST_P(PaymentScreensTest, ALongRemarkOfTheTitleIsShownAndWrittenWhole)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 20));
    const QString observacao = u"REFERENTE AO PEDIDO 4471 DA LOJA DO CENTRO, ENTREGA PARCIAL, SALDO NA PROXIMA REMESSA DE MAIO"_s;
    ASSERT_GT(observacao.size(), 60);
    ASSERT_LE(observacao.size(), 120);
    db().command(u"UPDATE T_REC SET OBSTIT = ? WHERE AUTOCOD = ?"_s, {observacao, autocod});
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DBEdit15->text(), observacao);
    digitar(f->valorBaixa, u"40"_s);
    sair(f->valorBaixa);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT OBS FROM T_RECB WHERE CODREC = ?"_s, {autocod}), QStringList{observacao});
}

// Costs and a discount stored with more decimals than the boxes show stay
// as stored when the boxes are not typed over, and count whole in the
// total; typed over, the box's amount is written.
TEST_P(PaymentScreensTest, StoredCostsAndDiscountKeepTheirDecimalsUnlessTypedOver)
{
    struct Caso
    {
        const char *nome;
        const char *custasDigitadas; // nullptr: the box is left as loaded
        const char *total, *custas, *desconto;
    };
    const Caso casos[] = {
        {"boxes left as loaded", nullptr, "101,11", "2.3456", "1.2345"},
        {"costs typed over", "3", "101,77", "3", "1.2345"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        db().command(u"DELETE FROM T_RECB"_s);
        db().command(u"DELETE FROM T_REC"_s);
        const int autocod = titulo(7, 2, "100", QDate(2024, 3, 20));
        db().command(u"UPDATE T_REC SET CUSTAS = 2.3456, VLDESC = 1.2345 WHERE AUTOCOD = ?"_s, {autocod});
        std::unique_ptr<QWidget> dono;
        auto *f = baixaDoTitulo7(dono);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->DBEdit13->text(), u"2,35"_s);
        EXPECT_EQ(f->DBEdit1->text(), u"1,23"_s);
        ASSERT_EQ(f->total->text(), u"101,11"_s) << "100 + 2,3456 - 1,2345";
        if (c.custasDigitadas) {
            digitar(f->DBEdit13, QString::fromLatin1(c.custasDigitadas));
            sair(f->DBEdit13);
        }
        EXPECT_EQ(f->total->text(), QString::fromLatin1(c.total));
        digitar(f->valorBaixa, u"40"_s);
        sair(f->valorBaixa);
        EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
        EXPECT_EQ(money(u"SELECT CUSTAS FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), reais(c.custas));
        EXPECT_EQ(money(u"SELECT VLDESC FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), reais(c.desconto));
        EXPECT_EQ(money(u"SELECT PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), reais("40"));
        EXPECT_EQ(rows(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"A"_s});
    }
}

// A bank number with letters is found typed in either case, on both engines.
TEST_P(PaymentScreensTest, ABankNumberWithLettersIsFoundTypedInEitherCase)
{
    const auto [primeiro, segundo] = doisTitulosComNossoNumero(u"AB77X-1"_s, u"cd88y-2"_s);
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    buscarPorNossoNumero(f, u"ab77x"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->titulo()->autocod, primeiro);
    EXPECT_EQ(f->DBEdit14->text(), u"AB77X-1"_s);
    buscarPorNossoNumero(f, u"CD88Y"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->titulo()->autocod, segundo);
    EXPECT_EQ(f->titulo()->codemp, 2);
}

// The cashier loads the title by number with Enter and walks on with Enter
// to the interest: the boxes passed without typing change nothing, so the
// interest typed sets the daily rate.
TEST_P(PaymentScreensTest, TypedInterestSetsTheRateAfterTheBoxesBeforeItArePassedWithEnter)
{
    titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    finance::forms::TF_BaixaRec f(contexto);
    mostrar(f);
    f.tit->setFocus();
    QTest::keyClicks(f.tit, u"7"_s);
    QTest::keyClick(f.tit, Qt::Key_Return);
    QTest::keyClicks(f.seq, u"2"_s);
    QTest::keyClick(f.seq, Qt::Key_Return);
    ASSERT_EQ(f.juros->text(), u"7,92"_s) << "24 days at 0,33";
    for (QWidget *w : std::initializer_list<QWidget *>{f.DBEdit14, f.cbempcad, f.baixa, f.DBEdit5}) {
        ASSERT_TRUE(w->hasFocus()) << w->objectName().toStdString();
        QTest::keyClick(w, Qt::Key_Return);
    }
    ASSERT_TRUE(f.juros->hasFocus());
    f.juros->selectAll();
    QTest::keyClicks(f.juros, u"12"_s);
    QTest::keyClick(f.juros, Qt::Key_Return);
    EXPECT_EQ(f.DBEdit5->text(), u"0,5000"_s) << "12 × 100 ÷ (24 × 100)";
    EXPECT_EQ(f.juros->text(), u"12,00"_s);
    EXPECT_EQ(f.total->text(), u"114,00"_s);
}

// The settlement wears the theme's background.
TEST_P(PaymentScreensTest, TheSettlementWearsTheThemesBackground)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    titulo(7, 2, "100", QDate(2024, 3, 20));
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->autoFillBackground());
    EXPECT_EQ(f->palette().color(QPalette::Window), QColor(12, 34, 56));
}

// The instalment emptied empties the screen: the caption, the carrier and
// the account lists no longer show the title loaded before, and the next
// title loaded shows its own.
TEST_P(PaymentScreensTest, AnEmptiedInstalmentLeavesNothingOfTheTitleBeforeInSight)
{
    titulo(7, 2, "100", QDate(2024, 3, 20));
    const int outro = titulo(8, 1, "200", QDate(2024, 3, 22), "0", "0", 10, 1, 0);
    db().command(u"UPDATE T_REC SET CODRED = NULL WHERE AUTOCOD = ?"_s, {outro});
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->windowTitle(), u"MARIA SOUZA"_s);
    ASSERT_EQ(f->DBLookupComboBox2->currentText(), u"ITAU"_s);
    ASSERT_EQ(f->DBLookupComboBox3->currentText(), u"VENDAS"_s);
    f->seq->setFocus();
    f->seq->selectAll();
    QTest::keyClick(f->seq, Qt::Key_Backspace);
    QTest::keyClick(f->seq, Qt::Key_Tab);
    EXPECT_FALSE(f->titulo());
    EXPECT_TRUE(f->DBEdit14->hasFocus());
    EXPECT_EQ(f->windowTitle(), u"Baixar Título - Receber"_s);
    EXPECT_EQ(f->DBLookupComboBox2->currentIndex(), -1);
    EXPECT_EQ(f->DBLookupComboBox3->currentIndex(), -1);
    EXPECT_EQ(f->DBEdit3->text(), QString());
    EXPECT_EQ(f->DBEdit4->text(), QString());
    EXPECT_EQ(f->total->text(), QString());

    digitar(f->tit, u"8"_s);
    digitar(f->seq, u"1"_s);
    sair(f->seq);
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->titulo()->autocod, outro);
    EXPECT_EQ(f->windowTitle(), u"MARIA SOUZA"_s);
    EXPECT_EQ(f->DBLookupComboBox2->currentIndex(), -1) << "the title has no carrier";
    EXPECT_EQ(f->DBLookupComboBox3->currentIndex(), -1) << "the title has no account";
    EXPECT_EQ(f->total->text(), u"200,00"_s);
}

// Handed a base date by the collection summary, the settlement is dated by
// it when the title fell due by then, and today otherwise; the days and the
// amount follow the date.
TEST_P(PaymentScreensTest, TheCollectionSummarysBaseDateDatesTheSettlementOfATitleDueByIt)
{
    struct Caso
    {
        const char *nome;
        QDate ventit;
        const char *baixa, *dias, *pago;
    };
    const Caso casos[] = {
        {"due before the base date", QDate(2024, 3, 20), "23/03/2024", "3", "102,30"},
        {"due after the base date", QDate(2024, 3, 30), "25/03/2024", "-5", "100,00"},
    };
    ASSERT_EQ(hoje(), QDate(2024, 3, 25));
    int nrtit = 20;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = titulo(nrtit++, 1, "100", c.ventit, "0.1", "2");
        finance::forms::TF_BaixaRec g(contexto);
        g.setProperty("autocod", id);
        g.setProperty("cdemp", 1);
        g.setProperty("Database", QDate(2024, 3, 23));
        g.setProperty("Tag", 4);
        g.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
        EXPECT_EQ(g.baixa->text(), QString::fromLatin1(c.baixa));
        EXPECT_EQ(g.Ddias->text(), QString::fromLatin1(c.dias));
        EXPECT_EQ(g.valorBaixa->text(), QString::fromLatin1(c.pago));
        EXPECT_FALSE(g.tit->isEnabled());
        EXPECT_FALSE(g.seq->isEnabled());
    }
}

// The cheque entry a settlement opens is filled for the title: its number,
// its customer, the amount to settle as the purchase value and today as the
// issue date, the cheque used for a title; the number, the customer and the
// purchase value cannot be typed over.
TEST_P(PaymentScreensTest, TheChequeEntryOfASettlementIsFilledForTheTitleAndKeepsItsGivenBoxes)
{
    titulo(9, 1, "100", QDate(2024, 3, 25));
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    bool visto = false;
    modais.expect([&](QWidget *w) {
        auto *c = qobject_cast<finance::forms::Tf_IncCheq *>(w);
        ASSERT_NE(c, nullptr) << w->metaObject()->className();
        visto = true;
        EXPECT_EQ(c->pedido->text(), u"9"_s);
        EXPECT_EQ(c->cdcli->text(), u"10"_s);
        EXPECT_EQ(c->nome->text(), u"MARIA SOUZA"_s);
        EXPECT_EQ(c->codred->text(), u"120"_s) << "the cheque type's account";
        EXPECT_EQ(c->St_ctacred->text(), u"CHEQUES"_s);
        EXPECT_EQ(c->emis->text(), u"25/03/2024"_s);
        EXPECT_EQ(c->Edit1->text(), u"100,00"_s);
        EXPECT_EQ(c->DBEdit3->text(), u"100,00"_s);
        EXPECT_TRUE(c->rbTitulo->isChecked());
        EXPECT_FALSE(c->rbTitulo->isEnabled());
        EXPECT_FALSE(c->rbVenda->isEnabled());
        for (QLineEdit *e : {c->pedido, c->cdcli, c->DBEdit3}) {
            EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
            const QString antes = e->text();
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, u"77"_s);
            EXPECT_EQ(e->text(), antes) << e->objectName().toStdString();
        }
        c->BitBtn2->click();
    });
    digitar(f->tit, u"9"_s);
    digitar(f->seq, u"1"_s);
    sair(f->seq);
    ASSERT_TRUE(f->titulo());
    f->tipo->setCurrentIndex(f->tipo->findData(4));
    f->ImpRec->setChecked(false);
    caixas.answer(u"Sim"_s); // Confirma Recebimento?
    caixas.answer(u"OK"_s);  // Cheque Não foi Cadastrado no Sistema!
    f->btconf->click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Recebimento?"_s, u"Cheque Não foi Cadastrado no Sistema!"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
}

// The lists as the screen fills them: the payment types that post to the
// cash book ("000 - name", the first chosen), the carriers whose active
// flag is set (one never set counts as inactive), by name, the analytic
// credit accounts, by name, and every company in ascending order. A title
// without its own rates takes its company's daily interest and fine,
// shows them, charges them and writes them back; a title charged by
// period without a period counts each day as one.
TEST_P(PaymentScreensTest, TheSettlementsListsAndTheRatesATitleLacksComeFromTheirRegisters)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, TXEMISBOL) VALUES ('104', 'AAA NUNCA MARCADO', NULL, 0), "
                 "('105', 'AAB INATIVO', 'N', 0), ('106', 'ZZZ ATIVO', 'S', 0)"_s);
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (600, 'AAA SINTETICA', 'C', 'S'), "
                 "(601, 'AAB DEBITO', 'D', 'A'), (602, 'BBB ADIANTAMENTOS', 'C', 'A')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, FORTAXA, COMPLCHEQ, ATIVOSN, LANCACX) VALUES "
                 "(7, 'AAA PIX', 100, 0, 'N', 'S', 'S'), (8, 'BOLETO', 100, 0, 'N', 'S', 'N')"_s);
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S' WHERE CDTPG IN (1, 4)"_s);
    const int a = titulo(7, 2, "100", QDate(2024, 3, 1));
    db().command(u"UPDATE T_REC SET JURDIA = NULL, MULVEN = NULL WHERE AUTOCOD = ?"_s, {a});
    const int d = titulo(10, 1, "300", QDate(2024, 3, 20), "1", "0");
    db().command(u"UPDATE T_REC SET JUROSPORPERIODO = 'S', PERIODO = NULL WHERE AUTOCOD = ?"_s, {d});
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(itensDaLista(f->tipo), "001 - DINHEIRO,004 - CHEQUE,007 - AAA PIX");
    EXPECT_EQ(f->tipo->currentIndex(), 0);
    EXPECT_EQ(itensDaLista(f->DBLookupComboBox2), "BRADESCO,CARTEIRA,ITAU,ZZZ ATIVO");
    EXPECT_EQ(itensDaLista(f->DBLookupComboBox3),
              "BBB ADIANTAMENTOS,CAIXA,CHEQUES,JUROS RECEBIDOS,MULTAS RECEBIDAS,VENDAS");
    EXPECT_EQ(itensDaLista(f->cbempcad), "1,2");
    EXPECT_EQ(f->cbempcad->currentIndex(), 0);
    EXPECT_EQ(QApplication::focusWidget(), f->tit);

    digitar(f->tit, u"10"_s);
    digitar(f->seq, u"1"_s);
    sair(f->seq);
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->Ddias->text(), u"5"_s);
    EXPECT_EQ(f->juros->text(), u"15,00"_s) << "5 days, each a period, at 1 % of 300";
    EXPECT_EQ(f->total->text(), u"315,00"_s);

    escolherTitulo(f);
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->DBEdit5->text(), u"0,33"_s) << "the company's daily interest";
    EXPECT_EQ(f->DBEdit6->text(), u"2,00"_s) << "the company's fine";
    EXPECT_EQ(f->juros->text(), u"7,92"_s);
    EXPECT_EQ(f->multa->text(), u"2,00"_s);
    EXPECT_EQ(f->total->text(), u"109,92"_s);
    f->ImpRec->setChecked(false);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, JURDIA, MULVEN FROM T_REC WHERE AUTOCOD = ?"_s, {a}),
              QStringList{u"Q|109.92|0.33|2.00"_s});
    EXPECT_EQ(rows(u"SELECT VALOR, CDTPG, SALDO, CDEMP, EMPREC FROM T_RECB"_s),
              QStringList{u"109.92|1|-9.92|1|1"_s});
}

// "Baixar" with nothing to receive or a day after today is refused on the
// screen with its message, the amount before the date, and writes nothing;
// the date refused takes the focus.
TEST_P(PaymentScreensTest, ASettlementOfNothingOrAfterTodayIsRefusedOnTheScreenAndWritesNothing)
{
    struct Caso
    {
        const char *nome, *valor, *data, *mensagem;
        bool focoNaData, focoConferido;
    };
    const Caso casos[] = {
        {"nothing received", "0", "25/03/2024", "Valor 0,00 inválido!", false, true},
        {"tomorrow", "100", "26/03/2024", "A data de baixa não pode ser maior que a data de hoje!", true, true},
        {"nothing, tomorrow", "0,00", "26/03/2024", "Valor 0,00 inválido!", false, false},
    };
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 25));
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        std::unique_ptr<QWidget> dono;
        auto *f = baixaDoTitulo7(dono);
        ASSERT_NE(f, nullptr);
        digitar(f->baixa, QString::fromLatin1(c.data));
        sair(f->baixa);
        ASSERT_EQ(f->baixa->text(), QString::fromLatin1(c.data));
        digitar(f->valorBaixa, QString::fromLatin1(c.valor));
        sair(f->valorBaixa);
        f->DBEdit15->setFocus();
        EXPECT_EQ(baixarRespondendo(f, {u"OK"_s}), c.mensagem);
        if (c.focoConferido) {
            EXPECT_EQ(f->baixa->hasFocus(), c.focoNaData);
        }
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
        EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"A|0.00"_s});
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    }
}

// With no payment type that posts to the cash book the list is empty, and
// "Baixar" says to choose one instead of writing a settlement of no type;
// once a type posts, the list offers it and the settlement is of that type.
TEST_P(PaymentScreensTest, ASettlementWithoutAPaymentTypeIsRefusedAndWritesNothing)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 25));
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'N'"_s);
    {
        std::unique_ptr<QWidget> dono;
        auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
        ASSERT_NE(f, nullptr);
        escolherTitulo(f);
        ASSERT_TRUE(f->titulo());
        ASSERT_EQ(f->tipo->count(), 0);
        EXPECT_EQ(baixarRespondendo(f, {u"OK"_s}),
                  "Escolha o tipo de pagamento (cadastre um tipo que lance no caixa se a lista estiver vazia).");
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
        EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"A|0.00"_s});
    }
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S' WHERE CDTPG = 4"_s);
    db().command(u"UPDATE T_TPGTO SET COMPLCHEQ = 'N'"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    escolherTitulo(f);
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(itensDaLista(f->tipo), "004 - CHEQUE");
    f->ImpRec->setChecked(false);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT CDTPG, VALOR FROM T_RECB"_s), QStringList{u"4|100.00"_s});
}

// "Recibo Laser" opens the signed receipt after the settlement, filled with
// the customer, the title and the amount received.
TEST_P(PaymentScreensTest, TheLaserReceiptOpensAfterTheSettlementWithTheTitlesData)
{
    titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    // "DINHEIRO", chosen below, offered as it posts to the cash book.
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    escolherTitulo(f);
    ASSERT_TRUE(f->titulo());
    digitar(f->valorBaixa, u"50"_s);
    sair(f->valorBaixa);
    f->tipo->setCurrentIndex(f->tipo->findData(1));
    f->ImpRec->setChecked(false);
    f->CheckBox1->setChecked(true);
    caixas.clear();
    caixas.answer(u"Sim"_s); // Confirma Recebimento?
    caixas.answer(u"Não"_s); // Incluir no livro caixa?
    QVariantMap visto;
    modais.expect([&](QWidget *w) {
        EXPECT_EQ(QString::fromLatin1(w->metaObject()->className()), u"vx::finance::forms::Tf_Recibo"_s);
        for (const char *nome : {"decli", "ref1", "valor"})
            visto.insert(QString::fromLatin1(nome), w->property(nome));
        w->close();
    });
    f->btconf->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Recebimento?"_s, u"Incluir no livro caixa?"_s}));
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(visto.value(u"decli"_s).toString(), u"MARIA SOUZA"_s);
    EXPECT_EQ(visto.value(u"ref1"_s).toString(), u"REF PAGAMENTO TITULO NR. 7"_s);
    EXPECT_EQ(visto.value(u"valor"_s).toString(), u"50,00"_s);
    EXPECT_EQ(rows(u"SELECT VALOR FROM T_RECB"_s), QStringList{u"50.00"_s});
}

// A title with no account is refused before the confirmation: the user is
// never asked to confirm a settlement that is then turned down.
TEST_P(PaymentScreensTest, ATitleWithNoAccountIsRefusedOnceTheSettlementIsConfirmed)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    db().command(u"UPDATE T_REC SET CODRED = NULL WHERE AUTOCOD = ?"_s, {autocod});
    // "DINHEIRO", chosen below, offered as it posts to the cash book.
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    escolherTitulo(f);
    ASSERT_TRUE(f->titulo());
    // An account that is not in the chart is refused with the account message.
    caixas.answer(u"OK"_s);
    digitar(f->DBEdit4, u"98765"_s);
    sair(f->DBEdit4);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código da Conta Despesa Inválido!!!"_s});
    EXPECT_TRUE(f->DBEdit4->hasFocus()) << "the focus returns to the account code";
    f->DBEdit4->clear();
    digitar(f->valorBaixa, u"50"_s);
    sair(f->valorBaixa);
    f->tipo->setCurrentIndex(f->tipo->findData(1));
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"OK"_s}), "Confirma Recebimento? | Informar a conta!");
    EXPECT_TRUE(f->DBEdit4->hasFocus());
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"A|0.00"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
}

// The carrier and account boxes name where the money goes and on which
// account: an unknown code is refused when left and again at "Baixar",
// where the focus no longer leaves the box; an emptied account leaves the
// title without one. None of them writes what the box no longer shows.
TEST_P(PaymentScreensTest, UnknownCarrierOrAccountCodesAndAnEmptiedAccountAreRefusedAtBaixar)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    escolherTitulo(f);
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->DBEdit3->text(), u"341"_s);
    EXPECT_EQ(f->DBEdit4->text(), u"500"_s);
    f->tipo->setCurrentIndex(f->tipo->findData(1));
    // The box's refusal, alone or after the question answered "Sim".
    auto baixarSemGravar = [&](QLineEdit *caixa, const QStringList &mensagens) {
        caixas.clear();
        for (const QString &m : mensagens)
            caixas.answer(m.endsWith(u'?') ? u"Sim"_s : u"OK"_s);
        f->btconf->click();
        EXPECT_EQ(caixas.texts(), mensagens);
        EXPECT_TRUE(caixa->hasFocus());
        EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, CODRED FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}),
                  QStringList{u"A|0.00|500"_s});
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    };
    const struct
    {
        QLineEdit *caixa;
        const char *desconhecido, *certo;
        QString mensagem;
    } casos[] = {{f->DBEdit3, "999", "341", u"Código do Portador Inválido!!!"_s},
                 {f->DBEdit4, "98765", "500", u"Código da Conta Despesa Inválido!!!"_s}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.mensagem.toStdString());
        caixas.clear();
        caixas.answer(u"OK"_s);
        k.caixa->clear();
        digitar(k.caixa, QString::fromLatin1(k.desconhecido));
        sair(k.caixa);
        EXPECT_EQ(caixas.texts(), QStringList{k.mensagem});
        baixarSemGravar(k.caixa, {k.mensagem});
        k.caixa->clear();
        digitar(k.caixa, QString::fromLatin1(k.certo));
        sair(k.caixa);
    }

    // Emptied, the account box leaves the title without an account.
    f->DBEdit4->setFocus();
    f->DBEdit4->selectAll();
    QTest::keyClick(f->DBEdit4, Qt::Key_Delete);
    sair(f->DBEdit4);
    EXPECT_TRUE(f->st_conta->text().isEmpty());
    baixarSemGravar(f->DBEdit4, {u"Confirma Recebimento?"_s, u"Informar a conta!"_s});
    digitar(f->DBEdit4, u"500"_s);
    sair(f->DBEdit4);

    // BRADESCO typed and its list passed by Enter: the fee is BRADESCO's
    // (none), not the 2,50 of ITAU the title was issued with.
    caixas.clear();
    f->DBEdit3->clear();
    digitar(f->DBEdit3, u"237"_s);
    QTest::keyClick(f->DBEdit3, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->DBLookupComboBox2);
    EXPECT_EQ(f->DBLookupComboBox2->currentText(), u"BRADESCO"_s);
    QTest::keyClick(f->DBLookupComboBox2, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->DBEdit4);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Sim"_s);
    f->btconf->click();
    EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT VALOR, PORTBAIXA, CODRED FROM T_RECB"_s), QStringList{u"109.92|237|500"_s});
    EXPECT_EQ(rows(u"SELECT STATUS, CODPOR, CODRED FROM T_FLUXOCX WHERE STATUS = 'D'"_s), QStringList{});
}

// "Baixar" reached straight from a box that was typed in: the account and
// the carrier written, and the carrier's boleto fee, are those the boxes
// show, and an emptied account box asks for an account.
TEST_P(PaymentScreensTest, TheAccountAndCarrierTypedAreWrittenWithoutLeavingTheirBoxes)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->DBEdit4->text(), u"500"_s);

    f->DBEdit4->setFocus();
    f->DBEdit4->selectAll();
    QTest::keyClick(f->DBEdit4, Qt::Key_Delete);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->btconf->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Recebimento?"_s, u"Informar a conta!"_s}));
    EXPECT_TRUE(f->DBEdit4->hasFocus());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);

    // The carrier typed and its box left for the account box, as a click
    // there leaves it: its list is passed by.
    digitar(f->DBEdit3, u"237"_s);
    digitar(f->DBEdit4, u"100"_s);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Sim"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT VALOR, PORTBAIXA, CODRED FROM T_RECB WHERE CODREC = ?"_s, {autocod}),
              QStringList{u"109.92|237|100"_s});
    // BRADESCO charges no fee: no debit of ITAU's 2,50.
    EXPECT_EQ(rows(u"SELECT VALOR FROM T_FLUXOCX WHERE STATUS = 'D'"_s), QStringList{});
}

// A rate changed leaves "PAGO:" as it was: lowered, the amount stands above
// the new total and "Baixar" refuses it, as leaving the box does, before the
// question and without writing; the total typed then settles the title.
TEST_P(PaymentScreensTest, AnAmountLeftAboveTheTotalByALoweredRateIsRefusedAtBaixar)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->valorBaixa->text(), u"109,92"_s);
    digitar(f->DBEdit5, u"0"_s);
    sair(f->DBEdit5);
    ASSERT_EQ(f->total->text(), u"102,00"_s);
    ASSERT_EQ(f->valorBaixa->text(), u"109,92"_s) << "a rate leaves the amount received";
    EXPECT_EQ(baixarRespondendo(f, {u"OK"_s}), "Valor informado maior o normal corrigido!");
    EXPECT_TRUE(f->valorBaixa->hasFocus());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"A|0.00"_s});

    digitar(f->valorBaixa, u"102"_s);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, JURDIA FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}),
              QStringList{u"Q|102.00|0.00"_s});
    EXPECT_EQ(rows(u"SELECT VALOR FROM T_RECB WHERE CODREC = ?"_s, {autocod}), QStringList{u"102.00"_s});
}

// A minus or a text that is no number typed in a rate or an amount of the
// settlement is refused where it is typed, by leaving the box or by
// "Baixar", and nothing is written: the sign is not dropped to charge,
// grant or receive the amount as if it were positive, nor a rate mistyped
// counted as nothing. Typed without the sign, the same amount settles.
TEST_P(PaymentScreensTest, ANegativeOrUnreadableAmountTypedInTheSettlementIsRefusedAndWritesNothing)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->total->text(), u"109,92"_s);
    const QList<ValorRecusadoNaCaixa> casos = ValoresRecusadosNaCaixa();
    for (const auto &c : casos) {
        for (QLineEdit *caixa : {f->DBEdit5, f->juros, f->DBEdit6, f->multa, f->DBEdit13, f->DBEdit1, f->valorBaixa}) {
            SCOPED_TRACE(c.digitado);
            SCOPED_TRACE(caixa->objectName().toStdString());
            const QString antes = caixa->text();
            for (const bool peloBotao : {false, true}) {
                SCOPED_TRACE(peloBotao ? "by Baixar" : "leaving the box");
                digitar(caixa, QString::fromLatin1(c.digitado));
                ASSERT_EQ(caixa->text(), QString::fromLatin1(c.digitado));
                caixas.clear();
                caixas.answer(u"OK"_s);
                if (peloBotao)
                    f->btconf->click();
                else
                    sair(caixa);
                EXPECT_EQ(caixas.texts(), QStringList{c.recusa});
                EXPECT_EQ(QApplication::focusWidget(), caixa);
                EXPECT_EQ(f->total->text(), u"109,92"_s) << "the amount due stays";
                if (caixa != f->DBEdit5)
                    EXPECT_EQ(f->DBEdit5->text(), u"0,33"_s) << "the daily rate stays";
            }
            caixa->setText(antes);
        }
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"A|0.00"_s});

    digitar(f->DBEdit1, u"10"_s);
    sair(f->DBEdit1);
    EXPECT_EQ(f->total->text(), u"99,92"_s);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, VLDESC FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}),
              QStringList{u"Q|99.92|10.00"_s});
}

// Settled before its due date under daily interest, the title owes no
// interest for the days still to run: nothing the screen shows is below
// zero, so neither leaving the interest box nor "Baixar" refuses it, and
// only a minus typed over the interest is.
TEST_P(PaymentScreensTest, ASettlementBeforeTheDueDateUnderDailyInterestIsNotRefused)
{
    const int autocod = titulo(7, 2, "100", hoje().addDays(16), "0.33", "2");
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->Ddias->text(), u"-16"_s);
    ASSERT_EQ(f->juros->text(), u"0,00"_s);
    ASSERT_EQ(f->multa->text(), u"0,00"_s);
    ASSERT_EQ(f->total->text(), u"100,00"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    sair(f->juros);
    EXPECT_EQ(caixas.texts(), QStringList{});

    digitar(f->juros, u"-4"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    sair(f->juros);
    EXPECT_EQ(caixas.texts(),
              QStringList{u"Valor negativo não é aceito: informe o valor sem o sinal de menos."_s});
    EXPECT_EQ(QApplication::focusWidget(), f->juros);
    digitar(f->juros, u"0"_s);

    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Sim"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT VALOR, SALDO FROM T_RECB WHERE CODREC = ?"_s, {autocod}),
              QStringList{u"100.00|0.00"_s});
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, JURDIA FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}),
              QStringList{u"Q|100.00|0.33"_s});
    EXPECT_EQ(rows(u"SELECT VALOR, STATUS FROM T_FLUXOCX ORDER BY STATUS"_s),
              (QStringList{u"100.00|C"_s, u"2.50|D"_s}))
        << "the money received and ITAU's boleto fee, and no interest";
}

// An amount received typed finer than a cent and "Baixar" pressed without
// leaving its box is received at the cent it shows once left: the
// settlement row, the amount received so far and the status agree.
TEST_P(PaymentScreensTest, AnAmountReceivedFinerThanACentIsWrittenAtTheCent)
{
    const struct
    {
        const char *digitado, *status, *recebido;
    } casos[] = {{"50,0051", "A", "50.01"}, {"109,924", "Q", "109.92"}, {"60,0049", "A", "60.00"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        db().command(u"DELETE FROM T_RECB"_s);
        db().command(u"DELETE FROM T_REC"_s);
        const int autocod = titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
        std::unique_ptr<QWidget> dono;
        auto *f = baixaDoTitulo7(dono);
        ASSERT_NE(f, nullptr);
        ASSERT_EQ(f->total->text(), u"109,92"_s);
        f->valorBaixa->setFocus();
        f->valorBaixa->selectAll();
        QTest::keyClicks(f->valorBaixa, QString::fromLatin1(c.digitado));
        EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
        const Currency recebido = reais(c.recebido);
        EXPECT_EQ(money(u"SELECT VALOR FROM T_RECB WHERE CODREC = ?"_s, {autocod}), recebido);
        EXPECT_EQ(money(u"SELECT PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), recebido);
        EXPECT_EQ(money(u"SELECT SALDO FROM T_RECB WHERE CODREC = ?"_s, {autocod}), reais("100") - recebido);
        EXPECT_EQ(rows(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}),
                  QStringList{QString::fromLatin1(c.status)});
    }
}

// A number typed that finds no title lets go of the title loaded before:
// the boxes keep the number typed, nothing of the other title stays in
// sight, and "Baixar" refuses and writes nothing, rather than settle a
// title other than the one the boxes name. The title typed again loads and
// is settled, and its receipt names it.
TEST_P(PaymentScreensTest, ANumberThatFindsNoTitleLeavesNoTitleToSettle)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 20));
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->windowTitle(), u"MARIA SOUZA"_s);
    ASSERT_EQ(f->total->text(), u"100,00"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    digitar(f->tit, u"8"_s);
    digitar(f->seq, u"1"_s);
    sair(f->seq);
    ASSERT_EQ(caixas.texts(), QStringList{u"Título não encontrado!"_s});
    EXPECT_FALSE(f->titulo()) << "the title loaded before is let go";
    EXPECT_EQ(QApplication::focusWidget(), f->tit);
    EXPECT_EQ(f->tit->text(), u"8"_s);
    EXPECT_EQ(f->seq->text(), u"1"_s);
    EXPECT_EQ(f->windowTitle(), u"Baixar Título - Receber"_s);
    for (const QLineEdit *e : {f->valor, f->vencto, f->Ddias, f->juros, f->multa, f->jp, f->total, f->valorBaixa,
                               f->DBEdit3, f->DBEdit4, f->DBEdit14})
        EXPECT_EQ(e->text(), QString()) << e->objectName().toStdString();
    EXPECT_EQ(f->DBLookupComboBox2->currentIndex(), -1);
    EXPECT_EQ(f->DBLookupComboBox3->currentIndex(), -1);

    f->ImpRec->setChecked(true);
    EXPECT_EQ(baixarRespondendo(f, {u"OK"_s}), "Título não encontrado!");
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_RECB"_s), QStringList{u"0"_s});
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"A|0.00"_s});
    EXPECT_TRUE(dialogos.impressoes.isEmpty());

    escolherTitulo(f);
    ASSERT_TRUE(f->titulo());
    ASSERT_EQ(f->titulo()->autocod, autocod);
    EXPECT_EQ(f->total->text(), u"100,00"_s);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT CODREC, VALOR FROM T_RECB"_s), QStringList{u"%1|100.00"_s.arg(autocod)});
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    const QString recibo = dialogos.impressoes.first().join(u'\n');
    EXPECT_TRUE(recibo.contains(u"Referente pagamento titulo nr.: 7/2 no valor"_s)) << recibo.toStdString();
}

// The number typed over and "Baixar" clicked without leaving the instalment:
// the title loaded before is not settled under the number the boxes show.
// The number typed is looked up and shown with its own amount, nothing
// written; "Baixar" pressed on it then settles it. A number that names no
// title says so and leaves none loaded.
TEST_P(PaymentScreensTest, BaixarWithTheNumberTypedOverSettlesNothingBeforeTheNumberTypedIsShown)
{
    const int sete = titulo(7, 2, "100", QDate(2024, 3, 20));
    const int oito = titulo(8, 2, "200", QDate(2024, 3, 22));
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->titulo()->autocod, sete);
    f->tit->setFocus();
    f->tit->selectAll();
    QTest::keyClicks(f->tit, u"8"_s);
    caixas.clear();
    QTest::mouseClick(f->btconf, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_RECB"_s), QStringList{u"0"_s});
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->titulo()->autocod, oito);
    EXPECT_EQ(f->valor->text(), u" 200,00"_s);
    EXPECT_EQ(f->total->text(), u"200,00"_s);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT CODREC, VALOR FROM T_RECB"_s), QStringList{u"%1|200.00"_s.arg(oito)});
    EXPECT_EQ(rows(u"SELECT AUTOCOD, STATIT FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY NRTIT"_s, {sete, oito}),
              (QStringList{u"%1|A"_s.arg(sete), u"%1|Q"_s.arg(oito)}));

    escolherTitulo(f);
    ASSERT_EQ(f->titulo()->autocod, sete);
    f->tit->setFocus();
    f->tit->selectAll();
    QTest::keyClicks(f->tit, u"9"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f->btconf, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Título não encontrado!"_s});
    EXPECT_FALSE(f->titulo());
    EXPECT_EQ(f->total->text(), QString());
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_RECB"_s), QStringList{u"1"_s});
}

// The loaded title's number typed again with a leading zero ("07" over 7)
// names the same title: "Baixar" settles it at once with the amount typed,
// not reloading it over what was typed.
TEST_P(PaymentScreensTest, TheLoadedNumberTypedWithALeadingZeroIsTheSameTitleAtBaixar)
{
    const int sete = titulo(7, 2, "100", QDate(2024, 3, 20));
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    digitar(f->valorBaixa, u"40"_s);
    sair(f->valorBaixa);
    f->tit->setFocus();
    f->tit->selectAll();
    QTest::keyClicks(f->tit, u"07"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(f->btconf, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Recebimento?"_s, u"Incluir no livro caixa?"_s}));
    EXPECT_EQ(rows(u"SELECT CODREC, VALOR FROM T_RECB"_s), QStringList{u"%1|40.00"_s.arg(sete)});
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {sete}), QStringList{u"A|40.00"_s});
}

// After a number that found nothing, the number corrected in the title box
// and "Baixar" clicked without leaving the instalment: the title the boxes
// now name is looked up and shown, not said to be missing, and nothing is
// written until "Baixar" is pressed on it; it then settles that title.
TEST_P(PaymentScreensTest, BaixarWithTheNumberCorrectedAfterOneThatFoundNothingShowsTheTitleTyped)
{
    const int sete = titulo(7, 2, "100", QDate(2024, 3, 20));
    const int oito = titulo(8, 1, "200", QDate(2024, 3, 22));
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    caixas.clear();
    caixas.answer(u"OK"_s);
    digitar(f->tit, u"8"_s);
    digitar(f->seq, u"2"_s);
    sair(f->seq);
    ASSERT_EQ(caixas.texts(), QStringList{u"Título não encontrado!"_s});
    ASSERT_FALSE(f->titulo());
    ASSERT_EQ(QApplication::focusWidget(), f->tit);
    f->tit->selectAll();
    QTest::keyClicks(f->tit, u"7"_s);
    caixas.clear();
    QTest::mouseClick(f->btconf, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_RECB"_s), QStringList{u"0"_s});
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->titulo()->autocod, sete);
    EXPECT_EQ(f->windowTitle(), u"MARIA SOUZA"_s);
    EXPECT_EQ(f->valor->text(), u" 100,00"_s);
    EXPECT_EQ(f->total->text(), u"100,00"_s);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT CODREC, VALOR FROM T_RECB"_s), QStringList{u"%1|100.00"_s.arg(sete)});
    EXPECT_EQ(rows(u"SELECT AUTOCOD, STATIT FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY NRTIT"_s, {sete, oito}),
              (QStringList{u"%1|Q"_s.arg(sete), u"%1|A"_s.arg(oito)}));
}

// A bank number typed that finds no title leaves the title loaded before
// with its own number, instalment and bank number in the boxes: settled,
// it keeps its bank number, not the text that found nothing.
TEST_P(PaymentScreensTest, ABankNumberThatFoundNoTitleIsNotWrittenOnTheTitleLoadedBefore)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 20));
    db().command(u"UPDATE T_REC SET NOSSONUM = ? WHERE AUTOCOD = ?"_s, {u"0012345-1"_s, autocod});
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->DBEdit14->text(), u"0012345-1"_s);
    buscarPorNossoNumero(f, u"777"_s, {u"OK"_s});
    ASSERT_EQ(caixas.texts(), QStringList{u"Título não encontrado!"_s});
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->titulo()->autocod, autocod) << "the title loaded before stays";
    EXPECT_EQ(QApplication::focusWidget(), f->tit);
    EXPECT_EQ(f->tit->text(), u"7"_s);
    EXPECT_EQ(f->seq->text(), u"2"_s);
    EXPECT_EQ(f->DBEdit14->text(), u"0012345-1"_s);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT CODREC, VALOR FROM T_RECB"_s), QStringList{u"%1|100.00"_s.arg(autocod)});
    EXPECT_EQ(rows(u"SELECT NOSSONUM, STATIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}),
              QStringList{u"0012345-1|Q"_s});
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_REC WHERE NOSSONUM = '777'"_s), QStringList{u"0"_s});
}

// After a bank number that found nothing, the boxes emptied again search
// afresh: the next bank number typed loads its own title, of another
// company, and the settlement is written on that one with its own bank
// number, the title loaded first left open and as it was.
TEST_P(PaymentScreensTest, TheSearchAfterABankNumberThatFoundNoTitleLoadsAndSettlesTheTitleItFinds)
{
    const auto [primeiro, segundo] = doisTitulosComNossoNumero(u"0012345-1"_s, u"0099999-9"_s);
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    digitar(f->DBEdit14, u"0012345"_s);
    sair(f->DBEdit14);
    ASSERT_TRUE(f->titulo());
    ASSERT_EQ(f->titulo()->autocod, primeiro);
    f->tipo->setCurrentIndex(f->tipo->findData(1));

    buscarPorNossoNumero(f, u"777"_s, {u"OK"_s});
    ASSERT_EQ(caixas.texts(), QStringList{u"Título não encontrado!"_s});
    ASSERT_EQ(f->titulo()->autocod, primeiro);
    EXPECT_EQ(f->DBEdit14->text(), u"0012345-1"_s);
    EXPECT_FALSE(f->DBGrid1->isVisible());

    buscarPorNossoNumero(f, u"99999"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->titulo()->autocod, segundo);
    EXPECT_EQ(f->tit->text(), u"41"_s);
    EXPECT_EQ(f->seq->text(), u"1"_s);
    EXPECT_EQ(f->DBEdit14->text(), u"0099999-9"_s);
    EXPECT_EQ(f->valor->text(), u" 250,00"_s);
    EXPECT_FALSE(f->DBGrid1->isVisible()) << "one match: no list";

    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT CODREC, VALOR, EMPREC FROM T_RECB"_s), QStringList{u"%1|250.00|2"_s.arg(segundo)});
    EXPECT_EQ(rows(u"SELECT AUTOCOD, NOSSONUM, STATIT, PCTIT FROM T_REC WHERE AUTOCOD IN (?, ?) ORDER BY NRTIT"_s,
                   {primeiro, segundo}),
              (QStringList{u"%1|0012345-1|A|0.00"_s.arg(primeiro), u"%1|0099999-9|Q|250.00"_s.arg(segundo)}));
}

// A title entered without a carrier shows an empty carrier box, which the
// settlement accepts, not a "0" it refuses as an unknown carrier.
TEST_P(PaymentScreensTest, ATitleWithoutACarrierIsSettledWithTheCarrierBoxLeftEmpty)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 20));
    db().command(u"UPDATE T_REC SET CODPOR = NULL WHERE AUTOCOD = ?"_s, {autocod});
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DBEdit3->text(), QString());
    EXPECT_EQ(f->DBLookupComboBox2->currentIndex(), -1);
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT VALOR, COALESCE(PORTBAIXA, 0), CODRED FROM T_RECB WHERE CODREC = ?"_s, {autocod}),
              QStringList{u"100.00|0|500"_s});
    EXPECT_EQ(rows(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"Q"_s});
}

// A carrier registered with leading zeros ("001") is the carrier of a title
// that holds its number (1): loaded, the list names it, and the title is
// settled on it with its boleto fee; typed with or without the zeros, the
// code is the same carrier.
TEST_P(PaymentScreensTest, ACarrierRegisteredWithLeadingZerosIsTheTitlesOwnCarrier)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, TXEMISBOL) VALUES ('001', 'BANCO DO BRASIL', 'S', 1.75)"_s);
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 20), "0", "0", 10, 1, 1);
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DBLookupComboBox2->currentText(), u"BANCO DO BRASIL"_s);
    for (const QString &codigo : {u"341"_s, u"0001"_s, u"1"_s}) {
        SCOPED_TRACE(codigo.toStdString());
        caixas.clear();
        digitar(f->DBEdit3, codigo);
        sair(f->DBEdit3);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(f->DBLookupComboBox2->currentText(), codigo == u"341"_s ? u"ITAU"_s : u"BANCO DO BRASIL"_s);
    }
    EXPECT_EQ(baixarRespondendo(f, {u"Sim"_s, u"Não"_s}), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT VALOR, PORTBAIXA FROM T_RECB WHERE CODREC = ?"_s, {autocod}), QStringList{u"100.00|1"_s});
    EXPECT_EQ(rows(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"Q"_s});
    EXPECT_EQ(rows(u"SELECT NUMDOC, VALOR, STATUS, CODPOR FROM T_FLUXOCX"_s), QStringList{u"R-7/2|1.75|D|1"_s});
}

// Paid by cheque: the settlement opens the cheque entry for one title, which
// hands its cheques back; a list given up writes nothing, and cheques short
// of the amount settle the title for what they cover, all in one go.
TEST_P(PaymentScreensTest, ASettlementByChequeTakesTheChequesOfItsEntry)
{
    const int autocod = titulo(9, 1, "100", QDate(2024, 3, 25));
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    int vez = 0;
    auto cheques = [&](QWidget *w) {
        auto *c = qobject_cast<finance::forms::Tf_IncCheq *>(w);
        ASSERT_NE(c, nullptr) << w->metaObject()->className();
        EXPECT_EQ(c->cdcli->text(), u"10"_s) << "the title's customer";
        EXPECT_EQ(c->codred->text(), u"120"_s) << "the account of the payment type";
        EXPECT_EQ(c->Edit1->text(), u"100,00"_s);
        EXPECT_EQ(c->DBEdit3->text(), u"100,00"_s) << "the purchase value is the amount to settle";
        digitar(c->banco, u"001"_s);
        digitar(c->agencia, u"1234"_s);
        digitar(c->conta, u"998877"_s);
        digitar(c->cheque, vez == 0 ? u"201"_s : u"202"_s);
        digitar(c->vencimento, u"25042024"_s);
        digitar(c->valor, u"60"_s);
        caixas.answer(u"Não"_s); // Deseja cadastrar outro cheque do mesmo cliente?
        c->BitBtn1->click();
        EXPECT_EQ(c->DBGrid1->rowCount(), 1);
        EXPECT_EQ(c->Edit1->text(), u"40,00"_s);
        if (vez++ == 0) {
            caixas.answer(u"Sim"_s); // inferior: another cheque?
            c->BitBtn4->click();
            EXPECT_TRUE(c->isVisible()) << "stays for another cheque";
            caixas.answer(u"Sim"_s); // Deseja sair da Inclusão de cheques, sem Salvar!
            caixas.answer(u"OK"_s);  // Cheque Não foi Cadastrado no Sistema!
            c->BitBtn2->click();
            return;
        }
        caixas.answer(u"Não"_s); // inferior: settle for what they cover
        c->BitBtn4->click();
    };
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        digitar(f->tit, u"9"_s);
        digitar(f->seq, u"1"_s);
        sair(f->seq);
        ASSERT_TRUE(f->titulo());
        digitar(f->valorBaixa, u"100"_s);
        sair(f->valorBaixa);
        f->tipo->setCurrentIndex(f->tipo->findData(4));
        ASSERT_EQ(f->tipo->currentData().toInt(), 4);
        f->ImpRec->setChecked(false);
        caixas.answer(u"Sim"_s); // Confirma Recebimento?
        modais.expect(cheques);
        f->btconf->click();
        EXPECT_EQ(modais.unexpectedCount(), 0);
        if (tentativa == 0) {
            EXPECT_TRUE(caixas.texts().contains(u"Cheque Não foi Cadastrado no Sistema!"_s));
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_CHEQUES"_s), 0);
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
        }
    }
    EXPECT_EQ(caixas.pendingAnswers(), 0) << caixas.texts().join(u'\n').toStdString();
    EXPECT_FALSE(caixas.texts().contains(u"Incluir no livro caixa?"_s))
        << "the cheques are booked as they are recorded: nothing to ask";
    EXPECT_EQ(rows(u"SELECT NRCHEQUE, STATUS, VALOR, CDCLI, VLCOMPRA FROM T_CHEQUES"_s),
              QStringList{u"202|A|60.00|10|100.00"_s});
    EXPECT_EQ(rows(u"SELECT VALOR, CDTPG FROM T_RECB"_s), QStringList{u"60.00|4"_s});
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"A|60.00"_s});
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX WHERE STATUS = 'C'"_s), reais("60"));
}

// In free entry (the cash book's) the purchase value is typed with the
// cheque and stored with it, beside the cheque's cash-book credit.
TEST_P(PaymentScreensTest, AFreeChequeEntryKeepsTheTypedPurchaseValue)
{
    finance::forms::Tf_IncCheq c(contexto, finance::EntradaDeCheques::Modo::Livre, Currency());
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    EXPECT_TRUE(c.DBEdit3->isVisible());
    EXPECT_TRUE(c.DBEdit3->text().isEmpty());
    digitar(c.cdcli, u"10"_s);
    digitar(c.banco, u"001"_s);
    digitar(c.agencia, u"1234"_s);
    digitar(c.conta, u"998877"_s);
    digitar(c.cheque, u"301"_s);
    digitar(c.vencimento, u"25042024"_s);
    digitar(c.valor, u"80"_s);
    digitar(c.codred, u"120"_s);
    digitar(c.DBEdit3, u"250.5"_s);
    EXPECT_EQ(c.DBEdit3->text(), u"250,5"_s);
    c.BitBtn1->click();
    ASSERT_EQ(c.DBGrid1->rowCount(), 1) << caixas.texts().join(u'\n').toStdString();
    EXPECT_TRUE(c.DBEdit3->text().isEmpty()) << "the next cheque starts without one";
    c.BitBtn4->click();
    EXPECT_EQ(rows(u"SELECT NRCHEQUE, VALOR, VLCOMPRA FROM T_CHEQUES"_s), QStringList{u"301|80.00|250.50"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX WHERE STATUS = 'C'"_s), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The customer and the credit account are looked up by F2 or their buttons;
// a credit account that does not exist asks for the lookup, and the order
// box takes one number only.
TEST_P(PaymentScreensTest, TheChequeEntryLooksUpItsCustomerAndCreditAccount)
{
    finance::forms::Tf_IncCheq c(contexto, finance::EntradaDeCheques::Modo::Livre, Currency());
    c.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&c));
    dialogos.resposta = u"10"_s;
    c.cdcli->setFocus();
    QTest::keyClick(c.cdcli, Qt::Key_F2);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cli"_s);
    EXPECT_EQ(dialogos.pedidos[0].campoRetorno, u"cdcli"_s);
    EXPECT_EQ(dialogos.pedidos[0].titulos.first(), u"Nome"_s);
    EXPECT_EQ(c.cdcli->text(), u"10"_s);
    EXPECT_EQ(c.nome->text(), u"MARIA SOUZA"_s);
    // An unknown account asks; "Sim" opens the lookup of the credit accounts.
    dialogos.resposta = u"120"_s;
    digitar(c.codred, u"999"_s);
    caixas.answer(u"Sim"_s);
    c.DBEdit4->setFocus();
    EXPECT_EQ(caixas.texts().last(), u"Código Inválido, Pesquisar o correto?"_s);
    ASSERT_EQ(dialogos.pedidos.size(), 2);
    EXPECT_EQ(dialogos.pedidos[1].tabela, u"t_placon"_s);
    ASSERT_EQ(dialogos.pedidos[1].filtros.size(), 2);
    EXPECT_EQ(dialogos.pedidos[1].filtros[0].coluna, u"debcre"_s);
    EXPECT_EQ(dialogos.pedidos[1].filtros[0].valor.toString(), u"C"_s);
    EXPECT_EQ(dialogos.pedidos[1].filtros[1].coluna, u"tipo"_s);
    EXPECT_EQ(dialogos.pedidos[1].filtros[1].valor.toString(), u"A"_s);
    EXPECT_EQ(c.codred->text(), u"120"_s);
    EXPECT_EQ(c.St_ctacred->text(), u"CHEQUES"_s);
    c.SpeedButton2->click();
    EXPECT_EQ(dialogos.pedidos.size(), 3) << "the button beside the account";
    caixas.answer(u"OK"_s);
    digitar(c.pedido, u"12a"_s);
    EXPECT_EQ(c.pedido->text(), u"12"_s);
    EXPECT_TRUE(caixas.texts().last().startsWith(u"\rInforme somente um Pedido ou Título"_s));
    EXPECT_EQ(caixas.pendingAnswers(), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A typed interest amount on a title loaded by number sets its daily rate
// (amount × 100 ÷ (days × value)); once the rate was changed by hand, a
// typed amount is only that settlement's interest.
TEST_P(PaymentScreensTest, TypedInterestSetsTheDailyRateOfATitleLoadedByNumber)
{
    titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    finance::forms::TF_BaixaRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    digitar(f.tit, u"7"_s);
    digitar(f.seq, u"2"_s);
    sair(f.seq);
    ASSERT_EQ(f.juros->text(), u"7,92"_s) << "24 days at 0,33";
    digitar(f.juros, u"12"_s);
    sair(f.juros);
    EXPECT_EQ(f.DBEdit5->text(), u"0,5000"_s) << "12 × 100 ÷ (24 × 100)";
    EXPECT_EQ(f.juros->text(), u"12,00"_s);
    EXPECT_EQ(f.total->text(), u"114,00"_s);

    digitar(f.DBEdit5, u"0,33"_s);
    sair(f.DBEdit5);
    EXPECT_EQ(f.juros->text(), u"7,92"_s);
    digitar(f.juros, u"5"_s);
    sair(f.juros);
    EXPECT_EQ(f.DBEdit5->text(), u"0,33"_s) << "the rate stays once changed by hand";
    EXPECT_EQ(f.juros->text(), u"5"_s) << "kept as typed";
}

// Under interest by period the rate is per whole period: the amount typed
// is then the amount charged, and with no whole period run nothing sets it.
TEST_P(PaymentScreensTest, TypedInterestOfATitleChargedByPeriodSetsTheRateOfAPeriod)
{
    struct Caso
    {
        const char *nome;
        int diasDeAtraso;
        const char *jurosAntes, *digitado, *taxaDepois, *jurosDepois, *totalDepois;
    };
    const Caso casos[] = {
        {"45 days, one period of 30", 45, "20,00", "30", "3,0000", "30,00", "1.030,00"},
        {"75 days, two periods of 30", 75, "40,00", "90", "4,5000", "90,00", "1.090,00"},
        {"29 days, no whole period", 29, "0,00", "10", "2,00", "10", "1.000,00"},
    };
    int nrtit = 7;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const int id = titulo(nrtit, 2, "1000", hoje().addDays(-c.diasDeAtraso), "2", "0");
        db().command(u"UPDATE T_REC SET JUROSPORPERIODO = 'S', PERIODO = 30 WHERE AUTOCOD = ?"_s, {id});
        finance::forms::TF_BaixaRec f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        digitar(f.tit, QString::number(nrtit++));
        digitar(f.seq, u"2"_s);
        sair(f.seq);
        ASSERT_EQ(f.juros->text(), QString::fromUtf8(c.jurosAntes));
        digitar(f.juros, QString::fromUtf8(c.digitado));
        sair(f.juros);
        EXPECT_EQ(f.DBEdit5->text(), QString::fromUtf8(c.taxaDepois));
        EXPECT_EQ(f.juros->text(), QString::fromUtf8(c.jurosDepois));
        EXPECT_EQ(f.total->text(), QString::fromUtf8(c.totalDepois));
    }
}

TEST_P(PaymentScreensTest, FromTheQueryTheScreenClosesAfterSettlingAndRefusesAnotherCompanysTitle)
{
    const int autocod = titulo(8, 1, "100", QDate(2024, 3, 25), "0", "0", 10, 2);
    db().command(u"UPDATE T_CONFIG SET NEGABXTITUTRAEMP = 'S'"_s);
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    finance::forms::TF_BaixaRec f(contexto);
    ASSERT_TRUE(mostrarDaConsulta(f, autocod, 2));
    EXPECT_FALSE(f.tit->isEnabled());
    EXPECT_EQ(f.total->text(), u"100,00"_s);
    // Refused once the settlement is confirmed; "Não" ends without a word.
    caixas.answer(u"Não"_s);
    f.btconf->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Recebimento?"_s});
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.btconf->click();
    EXPECT_EQ(caixas.texts(),
              (QStringList{u"Confirma Recebimento?"_s, u"Este Título só poderá ser baixado se logado na empresa 002"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
    db().command(u"UPDATE T_CONFIG SET NEGABXTITUTRAEMP = 'N'"_s);
    // Paid by cheque: the cheque entry comes first; left without cheques,
    // nothing is written.
    f.tipo->setCurrentIndex(f.tipo->findData(4));
    int entradas = 0;
    f.entradaDeCheques = [&entradas](const finance::TituloParaBaixa &t, Currency aReceber) {
        ++entradas;
        EXPECT_EQ(t.nrtit, 8);
        EXPECT_EQ(aReceber, reais("100"));
        return std::optional<QList<finance::ChequeRecebido>>();
    };
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.btconf->click();
    EXPECT_EQ(entradas, 1);
    EXPECT_EQ(caixas.texts().last(), u"Cheque Não foi Cadastrado no Sistema!"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
    f.tipo->setCurrentIndex(f.tipo->findData(1));
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Sim"_s);
    f.btconf->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 1);
    EXPECT_FALSE(f.isVisible()) << "closed after settling";
}

// With the right to settle with a past date the date box takes a typed
// date: one that is not a date is refused and keeps the focus, a blank one
// is today, and one further back than the configured days is brought to
// that limit for a user who is not an administrator; the days, the charges
// and "PAGO:" follow the date kept.
TEST_P(PaymentScreensTest, ThePastSettlementDateKeepsToTheConfiguredDaysUnlessTheUserIsAnAdministrator)
{
    titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    contexto.config.SetDIASBAIXARCONTAS(10);
    const QString limite =
        u"Esta conta não pode ser baixada com esta data, pois está acima do limite de dias permitido!"_s;
    struct Caso
    {
        const char *regra;
        bool administrador;
        QString digitado, data, dias, total;
        QStringList mensagens;
    };
    const QList<Caso> casos{
        {"not a date", false, u"31/02/2024"_s, u"31/02/2024"_s, u"24"_s, u"109,92"_s, {u"Data inválida"_s}},
        {"blank is today", false, u""_s, u"25/03/2024"_s, u"24"_s, u"109,92"_s, {}},
        {"half typed", false, u"1603"_s, u"16/03/"_s, u"24"_s, u"109,92"_s, {u"Data inválida"_s}},
        {"within the limit", false, u"16/03/2024"_s, u"16/03/2024"_s, u"15"_s, u"106,95"_s, {}},
        {"past the limit", false, u"05/03/2024"_s, u"15/03/2024"_s, u"14"_s, u"106,62"_s, {limite}},
        {"an administrator keeps it", true, u"05/03/2024"_s, u"05/03/2024"_s, u"4"_s, u"103,32"_s, {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        contexto.sessao.administrador = c.administrador;
        finance::forms::TF_BaixaRec f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        ASSERT_FALSE(f.baixa->isReadOnly());
        escolherTitulo(&f);
        ASSERT_TRUE(f.titulo());
        caixas.clear();
        for (int i = 0; i < c.mensagens.size(); ++i)
            caixas.answer(u"OK"_s);
        f.baixa->setFocus();
        f.baixa->clear();
        QTest::keyClicks(f.baixa, c.digitado);
        sair(f.baixa);
        EXPECT_EQ(caixas.texts(), c.mensagens);
        EXPECT_EQ(f.baixa->text(), c.data);
        if (c.mensagens == QStringList{u"Data inválida"_s})
            EXPECT_EQ(QApplication::focusWidget(), f.baixa);
        EXPECT_EQ(f.Ddias->text(), c.dias);
        EXPECT_EQ(f.total->text(), c.total);
        EXPECT_EQ(f.valorBaixa->text(), c.total);
    }

    // "Baixar" pressed from a date that is not one says so once and writes
    // nothing; "Cancela" pressed from it closes without a word.
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    finance::forms::TF_BaixaRec f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    escolherTitulo(&f);
    ASSERT_TRUE(f.titulo());
    f.baixa->setFocus();
    f.baixa->clear();
    QTest::keyClicks(f.baixa, u"160320"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.btconf, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Data inválida"_s});
    EXPECT_EQ(QApplication::focusWidget(), f.baixa);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    caixas.clear();
    QTest::mouseClick(f.BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_FALSE(f.isVisible());
}

// A date past the days allowed, typed and "Baixar" clicked straight from
// its box, is not settled on: the limit holds at the button as on leaving.
TEST_P(PaymentScreensTest, ADatePastTheAllowedDaysIsNotSettledOnWhenBaixarIsClickedFromItsBox)
{
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    contexto.habilitados.insert(u"FinanceiroBaixarcomdataretroativa1"_s);
    contexto.config.SetDIASBAIXARCONTAS(10);
    contexto.sessao.administrador = false;
    std::unique_ptr<QWidget> dono;
    auto *f = baixaDoTitulo7(dono);
    ASSERT_NE(f, nullptr);
    ASSERT_FALSE(f->baixa->isReadOnly());
    f->baixa->setFocus();
    f->baixa->clear();
    QTest::keyClicks(f->baixa, u"05/03/2024"_s);
    caixas.clear();
    for (const QString &r : {u"OK"_s, u"Sim"_s, u"Não"_s})
        caixas.answer(r);
    QTest::mouseClick(f->btconf, Qt::LeftButton);
    EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(),
              "Esta conta não pode ser baixada com esta data, pois está acima do limite de dias permitido! | "
              "Confirma Recebimento? | Incluir no livro caixa?");
    // Ten days back from 25/03 at 0,33 % a day and the 2 % fine.
    EXPECT_EQ(rows(u"SELECT DTBAI, VALOR FROM T_RECB WHERE CODREC = ?"_s, {autocod}),
              QStringList{u"2024-03-15 00:00:00|106.62"_s});
}

// The receipt's other open titles of the customer are split into what
// falls due and what is overdue at the server's moment: a title due after
// the terminal's date but before the server's is overdue.
TEST_P(PaymentScreensTest, TheReceiptSplitsTheOtherTitlesAtTheServersMoment)
{
    ASSERT_LT(QDate(2025, 6, 1), agoraNoServidor().date()) << "the server's clock runs past the terminal's";
    ASSERT_LT(hoje(), QDate(2025, 6, 1));
    const int autocod = titulo(7, 2, "100", QDate(2024, 3, 1), "0.33", "2");
    titulo(7, 3, "40", QDate(2025, 6, 1));
    titulo(7, 4, "60", QDate(2099, 1, 1));
    titulo(5, 1, "70", QDate(2024, 2, 1), "0", "0", 30);
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    finance::forms::TF_BaixaRec f(contexto);
    ASSERT_TRUE(mostrarDaConsulta(f, autocod, 1));
    digitar(f.valorBaixa, u"50"_s);
    sair(f.valorBaixa);
    f.tipo->setCurrentIndex(f.tipo->findData(1));
    f.ImpRec->setChecked(true);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"Não"_s);
    f.btconf->click();
    ASSERT_EQ(dialogos.impressoes.size(), 1);
    const QStringList linhas = dialogos.impressoes.first();
    ASSERT_EQ(linhas.size(), 32);
    EXPECT_EQ(linhas.at(12).toStdString(), "      -          Por conta: 0,00");
    EXPECT_EQ(linhas.at(13).toStdString(), "      =     Saldo Restante: 59,92");
    // Three open titles of MARIA (7/2 keeps its 50,00), the earliest due
    // 01/03/24; 60,00 falls due, 50,00 + 40,00 are overdue; JOAO's not counted.
    EXPECT_EQ(linhas.at(20).toStdString(),
              "                      3      01/03/24                60,00              90,00");
}

// A part payment of a late title, from the query, says no more than its
// two questions, as the payment of the rest does: each leaves the title,
// its settlement row and the whole cash book as read back here. The part
// is principal alone; interest, fine and costs go apart with the rest.
TEST_P(PaymentScreensTest, APartPaymentAndTheRestAskTheSameTwoQuestionsAndBookWhatTheyReceive)
{
    const int autocod = titulo(9, 1, "200", QDate(2024, 3, 1), "0.5", "2", 10, 1, 237);
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (204, 'CUSTAS RECEBIDAS', 'C', 'A')"_s);
    db().command(u"UPDATE T_CONFIG SET CTCUSTASREC = 204"_s);
    const QString livro =
        u"SELECT STATUS, VALOR, NUMDOC, CODRED, CDTPG, CODPOR, HISTO, TPIMP, TRANSFSN, CDEMP, CODUSU FROM T_FLUXOCX "
        "ORDER BY NRLAN"_s;
    struct Caso
    {
        const char *pago;
        QString total, titulo, baixa;
        QStringList lancamentos;
    };
    const QList<Caso> casos{
        {"80", u"231,00"_s, u"A|80.00|3.00"_s, u"80.00|120.00"_s,
         {u"C|80.00|R9/1|500|1|237|MARIA SOUZA|R|N|1|ANA"_s}},
        {"151", u"151,00"_s, u"Q|231.00|3.00"_s, u"151.00|-31.00"_s,
         {u"C|80.00|R9/1|500|1|237|MARIA SOUZA|R|N|1|ANA"_s, u"C|120.00|R9/1|500|1|237|MARIA SOUZA|R|N|1|ANA"_s,
          u"C|24.00|R9/1|202|1|237|MARIA SOUZA|R|N|1|ANA"_s, u"C|4.00|R9/1|201|1|237|MARIA SOUZA|R|N|1|ANA"_s,
          u"C|3.00|R9/1|204|1|237|MARIA SOUZA|R|N|1|ANA"_s}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.pago);
        finance::forms::TF_BaixaRec f(contexto);
        ASSERT_TRUE(mostrarDaConsulta(f, autocod, 1));
        ASSERT_EQ(f.Ddias->text(), u"24"_s);
        digitar(f.DBEdit13, u"3"_s);
        sair(f.DBEdit13);
        EXPECT_EQ(f.total->text(), c.total) << "24,00 of interest, 4,00 of fine and the costs";
        digitar(f.valorBaixa, QString::fromLatin1(c.pago));
        sair(f.valorBaixa);
        f.tipo->setCurrentIndex(f.tipo->findData(1));
        caixas.clear();
        caixas.answer(u"Sim"_s); // Confirma Recebimento?
        caixas.answer(u"Sim"_s); // Incluir no livro caixa?
        f.btconf->click();
        EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), "Confirma Recebimento? | Incluir no livro caixa?");
        EXPECT_FALSE(f.isVisible()) << "opened from the query it closes after settling";
        EXPECT_EQ(rows(u"SELECT STATIT, PCTIT, CUSTAS FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}),
                  QStringList{c.titulo});
        EXPECT_EQ(rows(u"SELECT VALOR, SALDO FROM T_RECB ORDER BY AUTOCOD"_s).last(), c.baixa);
        EXPECT_EQ(rows(livro).join(u'\n').toStdString(), c.lancamentos.join(u'\n').toStdString());
    }
}

// A rate stored with a third decimal, as the collection desk shows and
// keeps it: the settlement computes with it and writes it back unchanged,
// not as its two-decimal display.
TEST_P(PaymentScreensTest, ARateWithAThirdDecimalIsComputedAndWrittenWhole)
{
    const int autocod = titulo(11, 1, "1000", QDate(2024, 3, 1), "0.125", "1.5");
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    finance::forms::TF_BaixaRec f(contexto);
    ASSERT_TRUE(mostrarDaConsulta(f, autocod, 1));
    EXPECT_EQ(f.Ddias->text(), u"24"_s);
    EXPECT_EQ(f.DBEdit5->text(), u"0,125"_s);
    EXPECT_EQ(f.DBEdit6->text(), u"1,50"_s);
    EXPECT_EQ(f.juros->text(), u"30,00"_s) << "1.000,00 at 0,125 % a day for 24 days";
    EXPECT_EQ(f.multa->text(), u"15,00"_s);
    EXPECT_EQ(f.total->text(), u"1.045,00"_s);
    sair(f.DBEdit5);
    EXPECT_EQ(f.juros->text(), u"30,00"_s) << "leaving the rate keeps it";
    f.tipo->setCurrentIndex(f.tipo->findData(1));
    caixas.clear();
    caixas.answer(u"Sim"_s); // Confirma Recebimento?
    caixas.answer(u"Não"_s); // Incluir no livro caixa?
    f.btconf->click();
    EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(), "Confirma Recebimento? | Incluir no livro caixa?");
    EXPECT_EQ(rows(u"SELECT STATIT, PCTIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"Q|1045.00"_s});
    EXPECT_EQ(money(u"SELECT JURDIA FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), reais("0.125"));
    EXPECT_EQ(money(u"SELECT MULVEN FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), reais("1.5"));
}

TEST_P(PaymentScreensTest, TheTypeRegisterRefusesToDeleteATypeInUse)
{
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    db().command(u"INSERT INTO T_RECB (CODREC, VALOR, CDTPG) VALUES (1, 10, 4)"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    digitar(f.DBEdit16, u"4"_s);
    sair(f.DBEdit16);
    EXPECT_EQ(f.DBEdit167->text(), u"CHEQUE"_s);
    EXPECT_TRUE(f.DBCheckBox4->isChecked()) << "cheques asked for";
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(),
              (QStringList{u"Deseja excluir este registro?"_s, u"Erro!, Existe movimento para este tipo de pagamento!"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG = 4"_s), 1);

    // A new type typed in: saved under the database's code.
    digitar(f.DBEdit16, u"99"_s);
    sair(f.DBEdit16);
    digitar(f.DBEdit167, u"pix"_s);
    f.chkPIX->setChecked(true);
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT DETPG, PIX, ATIVOSN FROM T_TPGTO WHERE CDTPG NOT IN (1, 4)"_s),
              QStringList{u"PIX|S|S"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG = 99"_s), 0);
    EXPECT_TRUE(f.DBEdit16->text().isEmpty()) << "ready for the next type";
}

// "Excluir" asks first: "Não" keeps the type; a type paid at the register
// (t_pgcaixa) is refused with its message; one nothing uses is deleted and
// the screen shows a new blank type.
TEST_P(PaymentScreensTest, TheTypeRegisterDeletesOnlyWhenAskedAndUnused)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (21, 'DEBITO LOJA'), (22, 'CREDIARIO')"_s);
    db().command(u"INSERT INTO T_PGCAIXA (CDEMP, NRVEN, EMPVEN, TIPO, CDTPG, VALOR) VALUES (1, 101, 1, 'V', 21, 30)"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    const auto carregar = [&](const QString &codigo) {
        digitar(f.DBEdit16, codigo);
        sair(f.DBEdit16);
    };
    carregar(u"22"_s);
    ASSERT_EQ(f.DBEdit167->text(), u"CREDIARIO"_s);
    caixas.answer(u"Não"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este registro?"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG = 22"_s), 1);
    EXPECT_EQ(f.DBEdit167->text(), u"CREDIARIO"_s);

    caixas.clear();
    carregar(u"21"_s);
    ASSERT_EQ(f.DBEdit167->text(), u"DEBITO LOJA"_s);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(),
              (QStringList{u"Deseja excluir este registro?"_s, u"Erro!, Existe movimento para este tipo de pagamento!"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG = 21"_s), 1);

    caixas.clear();
    carregar(u"22"_s);
    caixas.answer(u"Sim"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este registro?"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG = 22"_s), 0);
    EXPECT_EQ(f.DBEdit16->text() + f.DBEdit167->text(), QString()) << "a new blank type on screen";

    // "Fechar" closes the register.
    f.BitBtn5->click();
    EXPECT_FALSE(f.isVisible());
}

// "Excluir" on a type not saved yet, a new one or one typed under an
// unknown code, asks as it does for a saved one: "Não" keeps what is typed,
// "Sim" takes it off the screen for a new blank type, writing nothing.
TEST_P(PaymentScreensTest, TheTypeRegisterDeletesATypeNotSavedYetFromTheScreenOnly)
{
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    EXPECT_TRUE(f.DBEdit16->hasFocus()) << "the opening puts the focus on the code";
    const QStringList gravados = rows(u"SELECT CDTPG, DETPG FROM T_TPGTO ORDER BY CDTPG"_s);
    for (const char *codigo : {"", "99"}) {
        SCOPED_TRACE(codigo);
        if (*codigo) {
            digitar(f.DBEdit16, QString::fromLatin1(codigo));
            sair(f.DBEdit16);
        }
        digitar(f.DBEdit167, u"rascunho"_s);
        digitar(f.DBEdit4, u"15"_s);
        caixas.clear();
        caixas.answer(u"Não"_s);
        f.BitBtn3->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este registro?"_s});
        EXPECT_EQ(f.DBEdit167->text() + u'|' + f.DBEdit4->text(), u"RASCUNHO|15"_s) << "kept";
        caixas.clear();
        caixas.answer(u"Sim"_s);
        f.BitBtn3->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este registro?"_s});
        EXPECT_EQ(f.DBEdit16->text() + f.DBEdit167->text() + f.DBEdit4->text(), QString()) << "a new blank type";
        EXPECT_TRUE(f.DBEdit16->hasFocus());
        EXPECT_EQ(rows(u"SELECT CDTPG, DETPG FROM T_TPGTO ORDER BY CDTPG"_s), gravados) << "nothing written";
    }
}

// A type loaded and its code then emptied (cleared, or left as what is no
// code) is a new type on screen, as saving it makes one: "Excluir" then takes
// it off the screen for a new blank type and deletes nothing stored, the
// loaded type kept; loaded by its code, the same type is deleted.
TEST_P(PaymentScreensTest, TheTypeRegisterDeletesNothingStoredOnceTheLoadedCodeIsEmptied)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, INTDIASCART) VALUES (24, 'CONVENIO', 30), "
                 "(25, 'CREDIARIO', 15)"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    for (const char *codigo : {"", "0", "abc"}) {
        SCOPED_TRACE(codigo);
        ASSERT_EQ(carregarTipo(f, u"24"_s), u"CONVENIO"_s);
        f.DBEdit16->clear();
        digitar(f.DBEdit16, QString::fromLatin1(codigo));
        sair(f.DBEdit16);
        ASSERT_EQ(u"[%1]|%2"_s.arg(f.DBEdit16->text(), f.DBEdit167->text()), u"[]|CONVENIO"_s);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        f.BitBtn3->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este registro?"_s});
        EXPECT_EQ(rows(u"SELECT CDTPG, DETPG, INTDIASCART FROM T_TPGTO WHERE CDTPG IN (24, 25) ORDER BY CDTPG"_s),
                  (QStringList{u"24|CONVENIO|30"_s, u"25|CREDIARIO|15"_s}))
            << "nothing stored deleted";
        EXPECT_EQ(f.DBEdit16->text() + f.DBEdit167->text() + f.DBEdit4->text(), QString()) << "a new blank type";
        EXPECT_TRUE(f.DBEdit16->hasFocus());
    }
    ASSERT_EQ(carregarTipo(f, u"24"_s), u"CONVENIO"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja excluir este registro?"_s});
    EXPECT_EQ(rows(u"SELECT CDTPG, DETPG FROM T_TPGTO WHERE CDTPG IN (24, 25) ORDER BY CDTPG"_s),
              QStringList{u"25|CREDIARIO"_s});
}

// A type loaded and its code then emptied: saving makes a new type under the
// database's code with what the screen shows, the loaded one unchanged.
TEST_P(PaymentScreensTest, TheTypeRegisterSavesANewTypeWhenTheCodeIsEmptied)
{
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    digitar(f.DBEdit16, u"4"_s);
    sair(f.DBEdit16);
    ASSERT_EQ(f.DBEdit167->text(), u"CHEQUE"_s);
    f.DBEdit16->clear();
    sair(f.DBEdit16);
    f.DBEdit167->clear();
    digitar(f.DBEdit167, u"cheque pre"_s);
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT DETPG FROM T_TPGTO WHERE CDTPG = 4"_s), QStringList{u"CHEQUE"_s}) << "the loaded type";
    EXPECT_EQ(rows(u"SELECT DETPG, COMPLCHEQ FROM T_TPGTO WHERE CDTPG NOT IN (1, 4)"_s),
              QStringList{u"CHEQUE PRE|S"_s}) << "a new type with the loaded flags";
}

// A code that is no number above zero is emptied on leaving its box and
// nothing else changes: the type on screen stays, and saved it is a new one.
TEST_P(PaymentScreensTest, TheTypeRegisterEmptiesACodeNotAboveZeroAndKeepsTheScreen)
{
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    for (const char *codigo : {"0", "-3", "abc"}) {
        SCOPED_TRACE(codigo);
        digitar(f.DBEdit16, u"4"_s);
        sair(f.DBEdit16);
        ASSERT_EQ(f.DBEdit167->text(), u"CHEQUE"_s);
        digitar(f.DBEdit4, u"12"_s);
        digitar(f.DBEdit16, QString::fromLatin1(codigo));
        sair(f.DBEdit16);
        EXPECT_EQ(u"[%1]|%2|%3|%4"_s.arg(f.DBEdit16->text(), f.DBEdit167->text(), f.DBEdit4->text(), f.St_ctacred->text()),
                  u"[]|CHEQUE|12|CHEQUES"_s);
        EXPECT_TRUE(caixas.texts().isEmpty());
    }
    digitar(f.DBEdit167, u"cheque troco"_s);
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT CDTPG, DETPG, COALESCE(INTDIASCART, 0) FROM T_TPGTO WHERE CDTPG = 4"_s),
              QStringList{u"4|CHEQUE|0"_s}) << "the loaded type unchanged";
    EXPECT_EQ(rows(u"SELECT DETPG, INTDIASCART, CODRED FROM T_TPGTO WHERE CDTPG NOT IN (1, 4)"_s),
              QStringList{u"CHEQUE TROCO|12|120"_s});
}

// Every control of the type register writes its own column: a type loaded
// by its code shows each stored value in its control, each control changed
// by the keys a user presses lands in its column (and nowhere else), the
// columns the screen does not edit keep what was loaded, and the card
// operator's company comes from the supplier checked.
TEST_P(PaymentScreensTest, TheTypeRegisterWritesEachControlIntoItsOwnColumn)
{
    contexto.empresa.SetESTLOCSN(u"S"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (60, 2, 'CIELO SA'), (61, 3, 'REDE SA')"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (31, 1, 'ADQUIRENTE')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, TAXA_ADM, FORTAXA, CDCLICART, INTDIASCART, "
                 "DUP_POR_PARCCND, NAOCOMIS, QUITPG, COMPLCHEQ, NEGADESC, LANCACX, PEDESENHA, PROMOSN, DESCMAX, CDFOR, "
                 "EMPFOR, TIPO, COMRECSN, ATIVOSN, TEF, PIX, CODIMPFISCAL, PEDDOC, CTATAXA) VALUES (7, 'VISA', 100, 2.5, "
                 "341, '10', 30, 'C', 'S', 'N', 'S', 'N', 'S', 'N', 'S', 8, 60, 9, 'Crédito', 'N', 'S', 'S', 'N', "
                 "'CARTAO', 'S', 33)"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    digitar(f.DBEdit16, u"7"_s);
    QTest::keyClick(f.DBEdit16, Qt::Key_Return);
    EXPECT_TRUE(f.DBEdit167->hasFocus()) << "Enter moves on from the code";

    const auto marcas = [&f] {
        QString m;
        for (QAbstractButton *c : {static_cast<QAbstractButton *>(f.DBCheckBox1), static_cast<QAbstractButton *>(f.DBCheckBox2),
                                   static_cast<QAbstractButton *>(f.DBCheckBox3), static_cast<QAbstractButton *>(f.DBCheckBox4),
                                   static_cast<QAbstractButton *>(f.DBCheckBox5), static_cast<QAbstractButton *>(f.DBCheckBox6),
                                   static_cast<QAbstractButton *>(f.DBCheckBox7), static_cast<QAbstractButton *>(f.DBCheckBox8),
                                   static_cast<QAbstractButton *>(f.DBCheckBox9), static_cast<QAbstractButton *>(f.chkTEF),
                                   static_cast<QAbstractButton *>(f.chkPIX), static_cast<QAbstractButton *>(f.rbPelaCondicao),
                                   static_cast<QAbstractButton *>(f.rbPeloCartao)})
            m += c->isChecked() ? u'S' : u'N';
        return m;
    };
    EXPECT_EQ(u"%1|%2|%3|%4|%5|%6|%7|%8|%9"_s.arg(f.DBEdit167->text(), f.DBEdit53->text(), f.St_ctacred->text(),
                                                 f.DBEdit1->text(), f.DBEdit2->text(), f.stfor->text(),
                                                 f.DBEdit3->text(), f.DBEdit4->text(), f.DBEdit5->text()),
              u"VISA|100|CAIXA|2,50|341|ITAU|10|30|8,00"_s);
    EXPECT_EQ(u"%1|%2|%3|%4|%5"_s.arg(f.DBEdit6->text(), f.StaticText1->text())
                  .arg(f.DBRadioGroup2->checkedId())
                  .arg(f.DBRadioGroup3->checkedId())
                  .arg(marcas()),
              u"60|CIELO SA|2|1|NSSSNNSNSSNNS"_s)
        << "naocomis, lancacx, complcheq, promosn, ativosn, TEF and by card instalments ticked";

    // Changed by the keys: each box typed, each flag turned over by Space.
    digitar(f.DBEdit167, u"visa electron"_s);
    digitar(f.DBEdit53, u"500"_s);
    QTest::keyClick(f.DBEdit53, Qt::Key_Return);
    EXPECT_EQ(f.St_ctacred->text(), u"VENDAS"_s);
    EXPECT_TRUE(f.DBEdit1->hasFocus());
    digitar(f.DBEdit1, u"3.75"_s);
    EXPECT_EQ(f.DBEdit1->text(), u"3,75"_s) << "a typed \".\" is the decimal comma";
    digitar(f.DBEdit2, u"237"_s);
    QTest::keyClick(f.DBEdit2, Qt::Key_Return);
    EXPECT_EQ(f.stfor->text(), u"BRADESCO"_s);
    digitar(f.DBEdit3, u"31"_s);
    QTest::keyClick(f.DBEdit3, Qt::Key_Return);
    digitar(f.DBEdit4, u"456"_s);
    EXPECT_EQ(f.DBEdit4->text(), u"45"_s) << "two characters at most";
    digitar(f.DBEdit5, u"12"_s);
    QTest::keyClick(f.DBEdit5, Qt::Key_Return);
    digitar(f.DBEdit6, u"61"_s);
    QTest::keyClick(f.DBEdit6, Qt::Key_Return);
    EXPECT_EQ(f.StaticText1->text(), u"REDE SA"_s);
    for (QAbstractButton *c : {static_cast<QAbstractButton *>(f.DBCheckBox1), static_cast<QAbstractButton *>(f.DBCheckBox2),
                               static_cast<QAbstractButton *>(f.DBCheckBox5), static_cast<QAbstractButton *>(f.DBCheckBox6),
                               static_cast<QAbstractButton *>(f.DBCheckBox7), static_cast<QAbstractButton *>(f.DBCheckBox9),
                               static_cast<QAbstractButton *>(f.chkPIX)}) {
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Space);
    }
    f.rbPelaCondicao->click();
    f.DBRadioGroup2->button(4)->click();
    f.DBRadioGroup3->button(0)->click();
    EXPECT_EQ(marcas(), u"SNSSSSNNNSSSN"_s);
    // Enter on a flag or a choice moves on and changes nothing.
    for (QAbstractButton *c : {static_cast<QAbstractButton *>(f.DBCheckBox3), static_cast<QAbstractButton *>(f.chkPIX),
                               static_cast<QAbstractButton *>(f.rbPelaCondicao), f.DBRadioGroup2->button(4),
                               f.DBRadioGroup3->button(0)}) {
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Return);
        EXPECT_FALSE(c->hasFocus()) << c->text().toStdString();
    }
    EXPECT_EQ(marcas(), u"SNSSSSNNNSSSN"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE DETPG = 'VISA ELECTRON'"_s), 0) << "Enter saves nothing";
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << "no message confirms the save";
    EXPECT_EQ(rows(u"SELECT DETPG, CODRED, FORTAXA, CDCLICART, INTDIASCART, DUP_POR_PARCCND, NAOCOMIS, "
                   "QUITPG, COMPLCHEQ, NEGADESC, LANCACX, PEDESENHA, PROMOSN, CDFOR, EMPFOR, TIPO, COMRECSN, "
                   "ATIVOSN, TEF, PIX, CODIMPFISCAL, PEDDOC, CTATAXA, DTALTTPG FROM T_TPGTO WHERE CDTPG = 7"_s),
              QStringList{u"VISA ELECTRON|500|237|31|45|P|N|S|S|S|S|S|N|61|3|Débito|N|N|S|S|OUTROS|S|33|"
                          "2024-03-25 10:00:00"_s});
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT TAXA_ADM FROM T_TPGTO WHERE CDTPG = 7"_s)), reais("3.75"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT DESCMAX FROM T_TPGTO WHERE CDTPG = 7"_s)), reais("12"));
    EXPECT_TRUE(f.DBEdit16->text().isEmpty() && f.DBEdit167->text().isEmpty()) << "a new blank type on screen";

    // Saved without a description: nothing written, no message, the focus
    // on the description.
    const qint64 antes = count(u"SELECT COUNT(*) FROM T_TPGTO"_s);
    digitar(f.DBEdit53, u"100"_s);
    f.BitBtn2->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO"_s), antes);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_TRUE(f.DBEdit167->hasFocus());
}

// The type register's lookups: the code box by F2 too, each with the
// columns and titles of its table.
TEST_P(PaymentScreensTest, TheTypeRegisterLooksUpEachTableWithItsOwnColumns)
{
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    caixas.answerAlways(u"Código Inválido, Pesquisar o correto?"_s, u"Não"_s);
    const struct
    {
        QLineEdit *caixa;
        const char *pedido;
        bool foco;
    } casos[] = {
        {f.DBEdit16, "t_tpgto|detpg,cdtpg|Descrição,Código|cdtpg", true},
        {f.DBEdit53, "t_placon|decta,codred|Nome,Código|codred", true},
        {f.DBEdit2, "t_bco|deban,cdban|Nome,Código|cdban", true},
        {f.DBEdit3, "t_cli|decli,cdcli|Nome,Código|cdcli", false},
        {f.DBEdit6, "t_for|defor,cdfor,cdemp|Nome,Código,cdemp|cdfor", true},
    };
    dialogos.resposta = u"4"_s;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.pedido);
        dialogos.pedidos.clear();
        c.caixa->setFocus();
        QTest::keyClick(c.caixa, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
        EXPECT_EQ(u"%1|%2|%3|%4"_s.arg(p.tabela, p.campos.join(u','), p.titulos.join(u','), p.campoRetorno),
                  QString::fromUtf8(c.pedido));
        EXPECT_EQ(c.caixa->text(), u"4"_s);
        if (c.foco)
            EXPECT_TRUE(c.caixa->hasFocus());
        c.caixa->clear();
        f.DBEdit167->setFocus();
    }
}

// A code chosen in the code's lookup, by F2 or by its button, loads that
// type when the box is left, after a type typed in by hand as well.
TEST_P(PaymentScreensTest, TheTypeRegisterLoadsTheTypeChosenInTheCodeLookup)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, INTDIASCART) VALUES (61, 'CARNE LOJA', 20), (62, 'CREDIARIO', 40)"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    ASSERT_EQ(carregarTipo(f, u"4"_s), u"CHEQUE"_s);
    dialogos.resposta = u"61"_s;
    f.DBEdit16->setFocus();
    QTest::keyClick(f.DBEdit16, Qt::Key_F2);
    ASSERT_EQ(f.DBEdit16->text(), u"61"_s);
    EXPECT_TRUE(f.DBEdit16->hasFocus());
    QTest::keyClick(f.DBEdit16, Qt::Key_Tab);
    EXPECT_EQ(f.DBEdit167->text() + u'|' + f.DBEdit4->text(), u"CARNE LOJA|20"_s);
    dialogos.resposta = u"62"_s;
    f.SpeedButton2->click();
    ASSERT_EQ(f.DBEdit16->text(), u"62"_s);
    EXPECT_TRUE(f.DBEdit16->hasFocus());
    QTest::keyClick(f.DBEdit16, Qt::Key_Tab);
    EXPECT_EQ(f.DBEdit167->text() + u'|' + f.DBEdit4->text(), u"CREDIARIO|40"_s);
    digitar(f.DBEdit4, u"45"_s);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(rows(u"SELECT CDTPG, DETPG, COALESCE(INTDIASCART, 0) FROM T_TPGTO WHERE CDTPG IN (4, 61, 62) ORDER BY CDTPG"_s),
              (QStringList{u"4|CHEQUE|0"_s, u"61|CARNE LOJA|20"_s, u"62|CREDIARIO|45"_s}));
}

// The code boxes of the type register are checked as they are left: the
// name found shows beside the box; the card customer takes digits only and
// one not registered is refused at once, the focus staying in its box.
TEST_P(PaymentScreensTest, TheTypeRegisterChecksEachCodeAsItIsLeft)
{
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    digitar(f.DBEdit53, u"100"_s);
    sair(f.DBEdit53);
    EXPECT_EQ(f.St_ctacred->text(), u"CAIXA"_s);
    digitar(f.DBEdit2, u"900"_s);
    sair(f.DBEdit2);
    EXPECT_EQ(f.stfor->text(), u"CARTEIRA"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());

    digitar(f.DBEdit3, u"9x9"_s);
    EXPECT_EQ(f.DBEdit3->text(), u"99"_s) << "digits only";
    caixas.answer(u"OK"_s);
    QTest::keyClick(f.DBEdit3, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não cadastrado no banco de dados"_s});
    EXPECT_TRUE(f.DBEdit3->hasFocus()) << "the focus stays in the card customer's box";
    caixas.clear();
    digitar(f.DBEdit3, u"10"_s);
    QTest::keyClick(f.DBEdit3, Qt::Key_Tab);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "a registered customer passes";
    EXPECT_FALSE(f.DBEdit3->hasFocus());

    // The largest discount is lowered to the configuration's limit on
    // leaving the box; with no limit any value stays.
    contexto.config.SetLMTDESC(Currency::fromInt(10));
    digitar(f.DBEdit5, u"15"_s);
    sair(f.DBEdit5);
    EXPECT_EQ(f.DBEdit5->text(), u"10,00"_s);
    contexto.config.SetLMTDESC(Currency());
    digitar(f.DBEdit5, u"15"_s);
    sair(f.DBEdit5);
    EXPECT_EQ(f.DBEdit5->text(), u"15,00"_s);
    // An empty box is left as it is, with a limit set or not.
    contexto.config.SetLMTDESC(Currency::fromInt(10));
    f.DBEdit5->setFocus();
    QTest::keyClick(f.DBEdit5, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.DBEdit5, Qt::Key_Backspace);
    ASSERT_EQ(f.DBEdit5->text(), QString());
    sair(f.DBEdit5);
    EXPECT_EQ(f.DBEdit5->text(), QString());
    contexto.config.SetLMTDESC(Currency());

    // "Liberado para Promoção" only for a company with ESTLOCSN "S".
    EXPECT_FALSE(f.DBCheckBox7->isVisible());
    contexto.empresa.SetESTLOCSN(u"S"_s);
    finance::forms::Tf_CadTpgto g(contexto);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    EXPECT_TRUE(g.DBCheckBox7->isVisible());
}

// The account lookup offers only analytic credit accounts; leaving the box
// accepts any credit account, a synthetic one too, and offers the lookup
// for a debit account or an unknown code ("Sim" opens it, "Não" keeps the
// code). The carrier and the card operator offer theirs the same way.
TEST_P(PaymentScreensTest, TheTypeRegisterAccountLookupTakesAnalyticCreditAccountsAndTheCheckAnyCredit)
{
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (150, 'RECEITAS', 'C', 'S')"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (60, 2, 'CIELO SA')"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    dialogos.resposta = u"500"_s;
    f.SpeedButton1->click();
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    QStringList filtros;
    for (const shell::FiltroDaConsulta &c : dialogos.pedidos.first().filtros)
        filtros << u"%1 %2 %3"_s.arg(c.coluna).arg(int(c.operador)).arg(c.valor.toString());
    EXPECT_EQ(filtros, (QStringList{u"debcre 0 C"_s, u"tipo 0 A"_s}));
    EXPECT_EQ(f.DBEdit53->text(), u"500"_s);
    EXPECT_TRUE(f.DBEdit53->hasFocus());

    digitar(f.DBEdit53, u"150"_s);
    sair(f.DBEdit53);
    EXPECT_EQ(f.St_ctacred->text(), u"RECEITAS"_s) << "a synthetic credit account passes the check";
    EXPECT_TRUE(caixas.texts().isEmpty());

    dialogos.pedidos.clear();
    caixas.answer(u"Não"_s);
    digitar(f.DBEdit53, u"203"_s);
    sair(f.DBEdit53);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, Pesquisar o correto?"_s}) << "a debit account";
    EXPECT_TRUE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(f.DBEdit53->text(), u"203"_s) << "kept as typed";
    EXPECT_EQ(f.St_ctacred->text(), QString());

    const struct
    {
        QLineEdit *caixa;
        QLabel *nome;
        const char *codigo, *tabela, *achado, *nomeAchado;
    } casos[] = {
        {f.DBEdit53, f.St_ctacred, "999", "t_placon", "500", "VENDAS"},
        {f.DBEdit2, f.stfor, "777", "t_bco", "341", "ITAU"},
        {f.DBEdit6, f.StaticText1, "88", "t_for", "60", "CIELO SA"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tabela);
        caixas.clear();
        dialogos.pedidos.clear();
        dialogos.resposta = QString::fromLatin1(c.achado);
        caixas.answer(u"Sim"_s);
        digitar(c.caixa, QString::fromLatin1(c.codigo));
        sair(c.caixa);
        EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, Pesquisar o correto?"_s});
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos.first().tabela, QString::fromLatin1(c.tabela));
        EXPECT_EQ(c.caixa->text(), QString::fromLatin1(c.achado));
        EXPECT_TRUE(c.caixa->hasFocus());
        sair(c.caixa);
        EXPECT_EQ(c.nome->text(), QString::fromUtf8(c.nomeAchado)) << "the code chosen is checked as it is left";
    }
    EXPECT_EQ(rows(u"SELECT COUNT(*) FROM T_TPGTO"_s), QStringList{u"2"_s});

    // A type chosen by F2 on the code or by its "F2" button, after an
    // unknown code was typed and left, loads as a typed code does: saved, it
    // is that type that changes, not a new one.
    const struct
    {
        bool pelaTecla;
        const char *codigo, *carregado, *conta, *novoNome, *gravados;
    } escolhas[] = {
        {true, "4", "CHEQUE", "CHEQUES", "cheque a vista", "1|DINHEIRO 4|CHEQUE A VISTA"},
        {false, "1", "DINHEIRO", "CAIXA", "especie", "1|ESPECIE 4|CHEQUE A VISTA"},
    };
    for (const auto &e : escolhas) {
        SCOPED_TRACE(e.pelaTecla ? "F2" : "button");
        digitar(f.DBEdit16, u"99"_s);
        sair(f.DBEdit16);
        ASSERT_EQ(f.DBEdit167->text(), QString());
        dialogos.resposta = QString::fromLatin1(e.codigo);
        if (e.pelaTecla) {
            f.DBEdit16->setFocus();
            QTest::keyClick(f.DBEdit16, Qt::Key_F2);
        } else {
            f.SpeedButton2->click();
        }
        EXPECT_EQ(f.DBEdit16->text(), QString::fromLatin1(e.codigo));
        sair(f.DBEdit16);
        EXPECT_EQ(f.DBEdit167->text(), QString::fromLatin1(e.carregado));
        EXPECT_EQ(f.St_ctacred->text(), QString::fromLatin1(e.conta));
        digitar(f.DBEdit167, QString::fromLatin1(e.novoNome));
        f.BitBtn2->click();
        EXPECT_EQ(rows(u"SELECT CDTPG, DETPG FROM T_TPGTO ORDER BY CDTPG"_s).join(u' '), QString::fromLatin1(e.gravados));
    }
}

// The largest discount left empty is stored empty, which the sales screens
// read as no limit: a type loaded without one shows an empty box and keeps it
// when saved, a cleared box empties it, a new type saved with the box
// untouched has none, and a typed one is stored as typed.
TEST_P(PaymentScreensTest, TheTypeRegisterStoresAnEmptyMaximumDiscountAsNoLimit)
{
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, DESCMAX) VALUES (8, 'BOLETO LOJA', NULL), (9, 'VALE', 6)"_s);
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    const auto descMax = [this](const QString &detpg) {
        const QVariant v = db().scalar(u"SELECT DESCMAX FROM T_TPGTO WHERE DETPG = ?"_s, {detpg});
        return v.isNull() ? u"(vazio)"_s : Currency::fromVariant(v).toString(2);
    };

    digitar(f.DBEdit16, u"8"_s);
    sair(f.DBEdit16);
    ASSERT_EQ(f.DBEdit167->text(), u"BOLETO LOJA"_s);
    EXPECT_EQ(f.DBEdit5->text(), QString()) << "no maximum shows an empty box";
    f.DBEdit167->clear();
    digitar(f.DBEdit167, u"boleto balcao"_s);
    f.BitBtn2->click();
    EXPECT_EQ(descMax(u"BOLETO BALCAO"_s), u"(vazio)"_s) << "saved again, still no limit";

    digitar(f.DBEdit16, u"9"_s);
    sair(f.DBEdit16);
    ASSERT_EQ(f.DBEdit5->text(), u"6,00"_s);
    f.DBEdit5->setFocus();
    QTest::keyClick(f.DBEdit5, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(f.DBEdit5, Qt::Key_Backspace);
    sair(f.DBEdit5);
    f.BitBtn2->click();
    EXPECT_EQ(descMax(u"VALE"_s), u"(vazio)"_s) << "a cleared box lifts the limit";

    digitar(f.DBEdit167, u"ticket"_s);
    f.BitBtn2->click();
    EXPECT_EQ(descMax(u"TICKET"_s), u"(vazio)"_s) << "a new type with the box untouched";
    digitar(f.DBEdit167, u"voucher"_s);
    digitar(f.DBEdit5, u"7"_s);
    sair(f.DBEdit5);
    f.BitBtn2->click();
    EXPECT_EQ(descMax(u"VOUCHER"_s), reais("7").toString(2));
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// A number box of the type register holding what is no number stops the
// save with a message naming the box, the focus in it and everything typed
// kept, where it used to be stored as 0 (a fee of "2,5%" lost, an account
// "1OO" with letter O's gone); put right, the same save goes through.
TEST_P(PaymentScreensTest, TheTypeRegisterRefusesANumberBoxThatHoldsNoNumber)
{
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (60, 2, 'CIELO SA')"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    caixas.answerAlways(u"Código Inválido, Pesquisar o correto?"_s, u"Não"_s);
    const struct
    {
        QLineEdit *caixa;
        const char *errado, *certo, *mensagem;
    } casos[] = {
        {f.DBEdit1, "2,5%", "2,5", "\"2,5%\" não é um valor válido em Taxa Adm."},
        {f.DBEdit53, "1OO", "100", "Informe somente números em Conta Crédito."},
        {f.DBEdit2, "34l", "341", "Informe somente números em Portador."},
        {f.DBEdit4, "3d", "30", "Informe somente números em Intervalo dias."},
        {f.DBEdit6, "6O", "60", "Informe somente números em Op. Cartão."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        caixas.clear();
        digitar(f.DBEdit167, u"visa"_s);
        digitar(c.caixa, QString::fromUtf8(c.errado));
        ASSERT_EQ(c.caixa->text(), QString::fromUtf8(c.errado));
        salvarRecusado(f, c.caixa, u"VISA"_s, QString::fromUtf8(c.errado), QString::fromUtf8(c.mensagem));
        c.caixa->setText(QString::fromUtf8(c.certo));
    }
    caixas.clear();
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(rows(u"SELECT CODRED, FORTAXA, INTDIASCART, CDFOR, EMPFOR FROM T_TPGTO WHERE DETPG = 'VISA'"_s),
              QStringList{u"100|341|30|60|2"_s});
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT TAXA_ADM FROM T_TPGTO WHERE DETPG = 'VISA'"_s)), reais("2.5"));

    // The largest discount takes digits only, but a text pasted in is no
    // number: left as it is on leaving the box (not turned into 0,00, which
    // refuses every discount) and refused by the save.
    digitar(f.DBEdit167, u"elo"_s);
    f.DBEdit5->setFocus();
    f.DBEdit5->insert(u"dez"_s);
    sair(f.DBEdit5);
    EXPECT_EQ(f.DBEdit5->text(), u"dez"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"\"dez\" não é um valor válido em Desconto Máximo na Venda."_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE DETPG = 'ELO'"_s), 0);
    EXPECT_TRUE(f.DBEdit5->hasFocus());
}

// A fee, an interval of days or a largest discount below zero stops the save
// with a message naming the box, the focus in it and everything typed kept:
// a negative interval would raise card receivables due before the sale. A
// stored negative interval is refused the same way when its type is saved.
TEST_P(PaymentScreensTest, TheTypeRegisterRefusesANegativeFeeIntervalOrLargestDiscount)
{
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    // The largest discount takes no minus sign from the keys; pasted, it is
    // refused by the save.
    digitar(f.DBEdit5, u"-7"_s);
    EXPECT_EQ(f.DBEdit5->text(), u"7"_s);
    f.DBEdit5->clear();
    const struct
    {
        QLineEdit *caixa;
        const char *errado, *mostrado, *certo, *mensagem;
        bool colar;
    } casos[] = {
        {f.DBEdit1, "-2,5", "-2,5", "2,5", "O valor de Taxa Adm não pode ser negativo.", false},
        {f.DBEdit4, "-5", "-5", "5", "O valor de Intervalo dias não pode ser negativo.", false},
        {f.DBEdit5, "-7", "-7,00", "7", "O valor de Desconto Máximo na Venda não pode ser negativo.", true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.mensagem);
        caixas.clear();
        digitar(f.DBEdit167, u"amex"_s);
        if (c.colar) {
            c.caixa->setFocus();
            c.caixa->insert(QString::fromUtf8(c.errado));
        } else {
            digitar(c.caixa, QString::fromUtf8(c.errado));
        }
        sair(c.caixa);
        ASSERT_EQ(c.caixa->text(), QString::fromUtf8(c.mostrado));
        salvarRecusado(f, c.caixa, u"AMEX"_s, QString::fromUtf8(c.mostrado), QString::fromUtf8(c.mensagem));
        c.caixa->setText(QString::fromUtf8(c.certo));
    }
    caixas.clear();
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(rows(u"SELECT INTDIASCART FROM T_TPGTO WHERE DETPG = 'AMEX'"_s), QStringList{u"5"_s});
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT TAXA_ADM FROM T_TPGTO WHERE DETPG = 'AMEX'"_s)), reais("2.5"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT DESCMAX FROM T_TPGTO WHERE DETPG = 'AMEX'"_s)), reais("7"));

    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, INTDIASCART) VALUES (31, 'DINERS', -7)"_s);
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    digitar(f.DBEdit16, u"31"_s);
    sair(f.DBEdit16);
    ASSERT_EQ(f.DBEdit4->text(), u"-7"_s);
    digitar(f.DBEdit167, u"diners club"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"O valor de Intervalo dias não pode ser negativo."_s});
    EXPECT_EQ(rows(u"SELECT DETPG, INTDIASCART FROM T_TPGTO WHERE CDTPG = 31"_s), QStringList{u"DINERS|-7"_s});
    EXPECT_TRUE(f.DBEdit4->hasFocus());
    digitar(f.DBEdit4, u"10"_s);
    caixas.clear();
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(rows(u"SELECT DETPG, INTDIASCART FROM T_TPGTO WHERE CDTPG = 31"_s), QStringList{u"DINERS CLUB|10"_s});
}

// The fee and the largest discount are percentages: a point pasted into
// either is the decimal comma, as a point typed into the fee becomes one, so
// "2.5" is 2,5 % and not 25 % (nor a largest discount of 75 lowered to the
// limit). A point beside a comma is no number: the save says so and writes
// nothing.
TEST_P(PaymentScreensTest, TheTypeRegisterReadsAPointInTheFeeOrLargestDiscountAsTheComma)
{
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    contexto.config.SetLMTDESC(Currency::fromInt(10));
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    digitar(f.DBEdit1, u"3.25"_s);
    EXPECT_EQ(f.DBEdit1->text(), u"3,25"_s) << "a point typed into the fee is the comma";
    f.DBEdit1->clear();

    const auto colar = [](QLineEdit *caixa, const QString &texto) {
        caixa->setFocus();
        caixa->insert(texto);
    };
    const struct
    {
        const char *descricao, *taxa, *desconto, *mostrado, *taxaGravada, *descontoGravado;
    } casos[] = {
        {"VISA", "2.5", "7.5", "7,50", "2.5", "7.5"},
        {"ELO", "1.75", "8", "8,00", "1.75", "8"},
        {"AMEX", "4,5", "9.25", "9,25", "4.5", "9.25"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.descricao);
        caixas.clear();
        digitar(f.DBEdit167, QString::fromUtf8(c.descricao));
        colar(f.DBEdit1, QString::fromUtf8(c.taxa));
        colar(f.DBEdit5, QString::fromUtf8(c.desconto));
        sair(f.DBEdit5);
        EXPECT_EQ(f.DBEdit5->text(), QString::fromUtf8(c.mostrado));
        f.BitBtn2->click();
        EXPECT_TRUE(caixas.texts().isEmpty());
        QSqlQuery q =
            db().exec(u"SELECT TAXA_ADM, DESCMAX FROM T_TPGTO WHERE DETPG = ?"_s, {QString::fromUtf8(c.descricao)});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Currency::fromVariant(q.value(0)), reais(c.taxaGravada));
        EXPECT_EQ(Currency::fromVariant(q.value(1)), reais(c.descontoGravado));
        EXPECT_FALSE(q.next());
    }

    digitar(f.DBEdit167, u"diners"_s);
    colar(f.DBEdit1, u"1.234,5"_s);
    salvarRecusado(f, f.DBEdit1, u"DINERS"_s, u"1.234,5"_s, u"\"1.234,5\" não é um valor válido em Taxa Adm."_s);
    f.DBEdit1->setText(u"3"_s);
    colar(f.DBEdit5, u"2.000,5"_s);
    salvarRecusado(f, f.DBEdit5, u"DINERS"_s, u"2.000,5"_s,
                   u"\"2.000,5\" não é um valor válido em Desconto Máximo na Venda."_s);
    contexto.config.SetLMTDESC(Currency());
}

// With no discount limit a largest discount of a thousand or more stays, and
// leaving its box shows it grouped in thousands: the save reads back what the
// screen itself shows, as it does a fee pasted in that form.
TEST_P(PaymentScreensTest, TheTypeRegisterSavesALargestDiscountOfThousandsAsItShowsIt)
{
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    contexto.config.SetLMTDESC(Currency());
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    digitar(f.DBEdit167, u"hiper"_s);
    f.DBEdit1->setFocus();
    f.DBEdit1->insert(u"1.234,50"_s);
    digitar(f.DBEdit5, u"1500"_s);
    sair(f.DBEdit5);
    EXPECT_EQ(f.DBEdit5->text(), u"1.500,00"_s) << "no limit: the value stays";
    caixas.clear();
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{});
    QSqlQuery q = db().exec(u"SELECT TAXA_ADM, DESCMAX FROM T_TPGTO WHERE DETPG = 'HIPER'"_s);
    ASSERT_TRUE(q.next()) << "saved";
    EXPECT_EQ(Currency::fromVariant(q.value(0)), reais("1234.5"));
    EXPECT_EQ(Currency::fromVariant(q.value(1)), reais("1500"));
    EXPECT_FALSE(q.next());
    EXPECT_TRUE(f.DBEdit167->text().isEmpty()) << "a new blank type after the save";
}

// The fee and the largest discount show two decimals, as typed; a stored
// value with more is saved back whole while its box is left as shown, and a
// value typed over it is stored as typed. The columns the screen does not
// edit keep what they hold.
TEST_P(PaymentScreensTest, TheTypeRegisterKeepsAStoredFeeOfMoreDecimalsUntilItIsTypedOver)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, TAXA_ADM, DESCMAX, TRANSTEF, TPG_INAD, TPG_TXA, CDTPGEXT) "
                 "VALUES (14, 'MASTER', 2.375, 7.125, 'S', 'S', 1.5, 77)"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    const auto gravados = [this] {
        QSqlQuery q = db().exec(u"SELECT DETPG, TAXA_ADM, DESCMAX FROM T_TPGTO WHERE CDTPG = 14"_s);
        return q.next() ? u"%1|%2|%3"_s.arg(q.value(0).toString(), Currency::fromVariant(q.value(1)).toString(4),
                                            Currency::fromVariant(q.value(2)).toString(4))
                        : QString();
    };
    digitar(f.DBEdit16, u"14"_s);
    sair(f.DBEdit16);
    EXPECT_EQ(f.DBEdit1->text() + u' ' + f.DBEdit5->text(), u"2,38 7,13"_s);
    digitar(f.DBEdit167, u"mastercard"_s);
    f.DBEdit1->setFocus();
    sair(f.DBEdit1);
    f.DBEdit5->setFocus();
    sair(f.DBEdit5);
    f.BitBtn2->click();
    EXPECT_EQ(gravados(), u"MASTERCARD|%1|%2"_s.arg(reais("2.375").toString(4), reais("7.125").toString(4)))
        << "left as shown, kept whole";

    digitar(f.DBEdit16, u"14"_s);
    sair(f.DBEdit16);
    digitar(f.DBEdit1, u"2,38"_s);
    digitar(f.DBEdit5, u"7"_s);
    sair(f.DBEdit5);
    f.BitBtn2->click();
    EXPECT_EQ(gravados(), u"MASTERCARD|%1|%2"_s.arg(reais("2.38").toString(4), reais("7").toString(4)))
        << "typed over, stored as typed";
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(rows(u"SELECT TRANSTEF, TPG_INAD, CDTPGEXT FROM T_TPGTO WHERE CDTPG = 14"_s), QStringList{u"S|S|77"_s});
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT TPG_TXA FROM T_TPGTO WHERE CDTPG = 14"_s)), reais("1.5"));
}

// Loading a type asks nothing: a stored account, carrier or card operator
// no longer registered leaves its name blank, without the "Código
// Inválido" question that leaving the box asks, and is saved back as stored.
TEST_P(PaymentScreensTest, TheTypeRegisterLoadsATypeWithoutAskingAboutItsStoredCodes)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, FORTAXA, CDFOR, EMPFOR) "
                 "VALUES (12, 'CREDIARIO', 998, 777, 88, 5), (13, 'ELO', 100, 341, NULL, NULL)"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    digitar(f.DBEdit16, u"12"_s);
    sair(f.DBEdit16);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    EXPECT_TRUE(dialogos.pedidos.isEmpty()) << "no lookup opened";
    EXPECT_EQ(u"%1|%2|%3|%4|%5|%6"_s.arg(f.DBEdit167->text(), f.DBEdit53->text(), f.St_ctacred->text(),
                                         f.DBEdit2->text(), f.stfor->text(), f.DBEdit6->text()),
              u"CREDIARIO|998||777||88"_s);
    EXPECT_EQ(f.StaticText1->text(), QString());
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT CODRED, FORTAXA, CDFOR, EMPFOR FROM T_TPGTO WHERE CDTPG = 12"_s),
              QStringList{u"998|777|88|5"_s});

    // Registered codes still show their names as the type loads.
    digitar(f.DBEdit16, u"13"_s);
    sair(f.DBEdit16);
    EXPECT_EQ(u"%1|%2"_s.arg(f.St_ctacred->text(), f.stfor->text()), u"CAIXA|ITAU"_s);
    // Leaving the box asks, as before.
    caixas.answer(u"Não"_s);
    digitar(f.DBEdit53, u"998"_s);
    sair(f.DBEdit53);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, Pesquisar o correto?"_s});
}

// On a 1366 x 768 screen the register fits whole; "Modalidade" lays its
// choices in one column and "Tipo" in three, every caption shown whole.
TEST_P(PaymentScreensTest, TheTypeRegisterFitsA1366x768ScreenWithItsGroupsInTheirColumns)
{
    QScreen *pequena = testScreen(1366, 768);
    ASSERT_TRUE(pequena) << "no 1366 x 768 test screen";
    contexto.empresa.SetESTLOCSN(u"S"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    f.setScreen(pequena);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    QApplication::processEvents();
    const QRect tela = pequena->availableGeometry();
    EXPECT_LE(f.minimumSizeHint().height(), tela.height());
    EXPECT_LE(f.minimumSizeHint().width(), tela.width());
    const auto posicoes = [&f](QButtonGroup *g) {
        QStringList p;
        for (QAbstractButton *b : g->buttons()) {
            const QPoint o = b->mapTo(&f, QPoint(0, 0));
            p << u"%1:%2,%3"_s.arg(b->text()).arg(o.x()).arg(o.y());
            EXPECT_GE(b->width(), b->sizeHint().width()) << b->text().toStdString() << " shown whole";
        }
        return p;
    };
    const QStringList modalidade = posicoes(f.DBRadioGroup2);
    ASSERT_EQ(modalidade.size(), 5);
    QSet<int> xs, ys;
    for (QAbstractButton *b : f.DBRadioGroup2->buttons()) {
        xs << b->mapTo(&f, QPoint(0, 0)).x();
        ys << b->mapTo(&f, QPoint(0, 0)).y();
    }
    EXPECT_EQ(xs.size(), 1) << modalidade.join(u' ').toStdString();
    EXPECT_EQ(ys.size(), 5) << modalidade.join(u' ').toStdString();
    const QStringList tipo = posicoes(f.DBRadioGroup3);
    xs.clear();
    ys.clear();
    for (QAbstractButton *b : f.DBRadioGroup3->buttons()) {
        xs << b->mapTo(&f, QPoint(0, 0)).x();
        ys << b->mapTo(&f, QPoint(0, 0)).y();
    }
    EXPECT_EQ(xs.size(), 3) << tipo.join(u' ').toStdString();
    EXPECT_EQ(ys.size(), 1) << tipo.join(u' ').toStdString();
    EXPECT_EQ(tipo.size(), 3);
    QStringList rotulos;
    for (QAbstractButton *b : f.DBRadioGroup2->buttons() + f.DBRadioGroup3->buttons())
        rotulos << b->text();
    EXPECT_EQ(rotulos.join(u','), u"Dinheiro,Cheque,Cartão,Boleto,Outros,Débito,Crédito,Nenhum"_s);
    // Every control in sight inside the window.
    const QRect dentro(QPoint(0, 0), f.size());
    for (QWidget *w : f.findChildren<QWidget *>())
        if (w->isVisibleTo(&f) && (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)))
            EXPECT_TRUE(dentro.contains(QRect(w->mapTo(&f, QPoint(0, 0)), w->size()))) << w->objectName().toStdString();
}

// The register starts a blank type when it is opened, not each time the
// window comes back from being minimized (with the main window, say): a
// type being changed keeps what was typed, and saving it writes that.
TEST_P(PaymentScreensTest, TheTypeRegisterKeepsWhatIsTypedWhenItComesBackFromMinimized)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, TAXA_ADM, TEF, PIX) VALUES (15, 'HIPERCARD', 3.5, 'S', 'N')"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    digitar(f.DBEdit16, u"15"_s);
    sair(f.DBEdit16);
    ASSERT_EQ(f.DBEdit167->text(), u"HIPERCARD"_s);
    digitar(f.DBEdit167, u"hipercard ouro"_s);
    digitar(f.DBEdit4, u"28"_s);
    f.chkPIX->setFocus();
    QTest::keyClick(f.chkPIX, Qt::Key_Space);
    const auto naTela = [&f] {
        return u"%1|%2|%3|%4|%5%6"_s.arg(f.DBEdit16->text(), f.DBEdit167->text(), f.DBEdit1->text(), f.DBEdit4->text())
            .arg(f.chkTEF->isChecked() ? u"S"_s : u"N"_s, f.chkPIX->isChecked() ? u"S"_s : u"N"_s);
    };
    ASSERT_EQ(naTela(), u"15|HIPERCARD OURO|3,50|28|SS"_s);
    salvarAoRestaurar(f, naTela, f.BitBtn2);
    EXPECT_EQ(rows(u"SELECT DETPG, INTDIASCART, TEF, PIX FROM T_TPGTO WHERE CDTPG = 15"_s),
              QStringList{u"HIPERCARD OURO|28|S|S"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG NOT IN (1, 4, 15)"_s), 0) << "no new type";
    EXPECT_TRUE(f.DBEdit16->text().isEmpty() && f.DBEdit167->text().isEmpty()) << "a new blank type after the save";
}

// The condition register starts a blank condition when it is opened, not
// when the window comes back from being minimized: a new condition being
// typed keeps its header, and saving it writes that header.
TEST_P(PaymentScreensTest, TheConditionRegisterKeepsWhatIsTypedWhenItComesBackFromMinimized)
{
    finance::forms::TF_CadCondPgto f(contexto);
    mostrar(f);
    digitar(f.DBEdit165, u"28 ddl loja"_s);
    digitar(f.DBEdit1, u"512"_s);
    digitar(f.DBEdit2, u"3"_s);
    f.DBCheckBox8->setChecked(true);
    f.DBCheckBox1->setChecked(true);
    f.rbQuandoTirar->setChecked(true);
    const auto naTela = [&f] {
        return u"%1|%2|%3|%4%5%6|%7"_s.arg(f.DBEdit165->text(), f.DBEdit1->text(), f.DBEdit2->text())
            .arg(f.DBCheckBox4->isChecked() ? u"S"_s : u"N"_s, f.DBCheckBox8->isChecked() ? u"S"_s : u"N"_s,
                 f.DBCheckBox1->isChecked() ? u"S"_s : u"N"_s, f.rbQuandoTirar->isChecked() ? u"P"_s : u"?"_s);
    };
    ASSERT_EQ(naTela(), u"28 DDL LOJA|512|3|NSS|P"_s);
    salvarAoRestaurar(f, naTela, f.BitBtn2);
    EXPECT_EQ(rows(u"SELECT DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN FROM T_FPGTO"_s),
              QStringList{u"28 DDL LOJA|512|3|N|S|S|P"_s});
}

// The history register starts a blank text when it is opened, not when the
// window comes back from being minimized: a text loaded and being changed
// keeps its number and the change, and saving it updates that row alone.
TEST_P(PaymentScreensTest, TheHistoryRegisterKeepsWhatIsTypedWhenItComesBackFromMinimized)
{
    const int tarifa = procedures::sql::insert(db(), u"T_HISTPAD"_s, {{u"HISTORICO"_s, u"TARIFA BANCARIA"_s}},
                                               u"AUTOCOD"_s)
                           .toInt();
    const int aluguel = procedures::sql::insert(db(), u"T_HISTPAD"_s, {{u"HISTORICO"_s, u"ALUGUEL DA LOJA"_s}},
                                                u"AUTOCOD"_s)
                            .toInt();
    finance::forms::TF_CadHistPad f(contexto);
    mostrar(f);
    digitar(f.Edit1, QString::number(aluguel));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    ASSERT_EQ(f.DBEdit2->text(), u"ALUGUEL DA LOJA"_s);
    digitar(f.DBEdit2, u"aluguel do deposito"_s);
    const auto naTela = [&f] { return f.Edit1->text() + u'|' + f.DBEdit2->text(); };
    ASSERT_EQ(naTela(), u"%1|ALUGUEL DO DEPOSITO"_s.arg(aluguel));
    salvarAoRestaurar(f, naTela, f.BitBtn2);
    EXPECT_EQ(rows(u"SELECT AUTOCOD, HISTORICO FROM T_HISTPAD ORDER BY AUTOCOD"_s),
              (QStringList{u"%1|TARIFA BANCARIA"_s.arg(tarifa), u"%1|ALUGUEL DO DEPOSITO"_s.arg(aluguel)}));
}

// A modality or card kind stored in another spelling ("CREDITO", "cartão")
// is the one the NFC-e reads it as: loaded, its choice is ticked; one the
// screen has no choice for is written back as stored, not blanked, when the
// type is saved with no choice made (a credit card would otherwise leave in
// the NFC-e as cash).
TEST_P(PaymentScreensTest, TheTypeRegisterKeepsAModalityOrCardKindStoredInAnotherSpelling)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODIMPFISCAL, TIPO, DUP_POR_PARCCND) VALUES "
                 "(16, 'VISA', 'Cartao', 'CREDITO', 'C'), (17, 'ELO', 'cartão', 'debito', 'P'), "
                 "(18, 'VALE', 'VALE', 'OUTRO', 'X')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG) VALUES (19, 'CREDIARIO LOJA')"_s);
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    const struct
    {
        const char *codigo, *novoNome;
        int modalidade, tipo;
        const char *nfce, *gravado;
    } casos[] = {
        {"16", "visa credito", 2, 1, "Na NFC-e: 03 - Cartão de Crédito", "VISA CREDITO|CARTAO|Crédito|C"},
        {"17", "elo debito", 2, 0, "Na NFC-e: 04 - Cartão de Débito", "ELO DEBITO|CARTAO|Débito|P"},
        {"18", "vale loja", -1, -1, "Na NFC-e: escolha a modalidade", "VALE LOJA|VALE|OUTRO|X"},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.codigo);
        digitar(f.DBEdit16, QString::fromLatin1(c.codigo));
        sair(f.DBEdit16);
        EXPECT_EQ(f.DBRadioGroup2->checkedId(), c.modalidade);
        EXPECT_EQ(f.DBRadioGroup3->checkedId(), c.tipo);
        EXPECT_TRUE(f.lbFormaNFCe->text().startsWith(QString::fromUtf8(c.nfce))) << f.lbFormaNFCe->text().toStdString();
        digitar(f.DBEdit167, QString::fromLatin1(c.novoNome));
        caixas.clear();
        f.BitBtn2->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
        EXPECT_EQ(rows(u"SELECT DETPG, CODIMPFISCAL, TIPO, DUP_POR_PARCCND FROM T_TPGTO WHERE CDTPG = ?"_s,
                       {QString::fromLatin1(c.codigo)}),
                  QStringList{QString::fromUtf8(c.gravado)});
    }
    // A type loaded after another shows its own choices, none where it has
    // none, and is saved with them.
    digitar(f.DBEdit16, u"16"_s);
    sair(f.DBEdit16);
    ASSERT_TRUE(f.rbPeloCartao->isChecked());
    digitar(f.DBEdit16, u"19"_s);
    sair(f.DBEdit16);
    ASSERT_EQ(f.DBEdit167->text(), u"CREDIARIO LOJA"_s);
    EXPECT_EQ(u"%1|%2|%3%4"_s.arg(f.DBRadioGroup2->checkedId())
                  .arg(f.DBRadioGroup3->checkedId())
                  .arg(f.rbPelaCondicao->isChecked() ? u"S"_s : u"N"_s, f.rbPeloCartao->isChecked() ? u"S"_s : u"N"_s),
              u"-1|-1|NN"_s);
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT COALESCE(CODIMPFISCAL, ''), COALESCE(TIPO, ''), COALESCE(DUP_POR_PARCCND, '') "
                   "FROM T_TPGTO WHERE CDTPG = 19"_s),
              QStringList{u"||"_s});
    // A choice made over such a value is what is stored.
    digitar(f.DBEdit16, u"18"_s);
    sair(f.DBEdit16);
    f.DBRadioGroup2->button(4)->click();
    f.DBRadioGroup3->button(2)->click();
    f.rbPelaCondicao->click();
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT CODIMPFISCAL, TIPO, DUP_POR_PARCCND FROM T_TPGTO WHERE CDTPG = 18"_s),
              QStringList{u"OUTROS|Nenhum|P"_s});
    // A new type with no choice made stores none.
    digitar(f.DBEdit167, u"crediario"_s);
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT COALESCE(CODIMPFISCAL, ''), COALESCE(TIPO, ''), COALESCE(DUP_POR_PARCCND, '') "
                   "FROM T_TPGTO WHERE DETPG = 'CREDIARIO'"_s),
              QStringList{u"||"_s});
}

// "Salvar" checks the card customer first, as leaving its box does: one not
// registered is told even when an empty description then stops the save
// (the focus on the description); with a description the save stops at the
// customer's box, nothing written and what was typed kept; a registered one
// saves.
TEST_P(PaymentScreensTest, TheTypeRegisterChecksTheCardCustomerFirstWhenItSaves)
{
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    const qint64 antes = count(u"SELECT COUNT(*) FROM T_TPGTO"_s);
    f.DBEdit3->setText(u"77"_s);
    f.DBEdit4->setFocus();
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não cadastrado no banco de dados"_s});
    EXPECT_TRUE(f.DBEdit167->hasFocus()) << "the empty description stops the save";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO"_s), antes);

    digitar(f.DBEdit167, u"cartao loja"_s);
    digitar(f.DBEdit4, u"30"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não cadastrado no banco de dados"_s}) << "told once";
    EXPECT_TRUE(f.DBEdit3->hasFocus());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO"_s), antes) << "nothing written";
    EXPECT_EQ(u"%1|%2|%3"_s.arg(f.DBEdit167->text(), f.DBEdit3->text(), f.DBEdit4->text()), u"CARTAO LOJA|77|30"_s);

    f.DBEdit3->setText(u"30"_s);
    caixas.clear();
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    EXPECT_EQ(rows(u"SELECT CDCLICART, INTDIASCART FROM T_TPGTO WHERE DETPG = 'CARTAO LOJA'"_s),
              QStringList{u"30|30"_s});
}

// The register does not show PEDDOC and writes it back as loaded: saved, a
// type keeps what the settlement reads there (a capital "S" alone stops its
// cash-book entries), a lower-case "s" included.
TEST_P(PaymentScreensTest, TheTypeRegisterWritesBackWhatTheSettlementReadsInAColumnItDoesNotShow)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, PEDDOC) VALUES (41, 'BOLETO A', 's'), (42, 'BOLETO B', 'S'), "
                 "(43, 'BOLETO C', NULL), (44, 'BOLETO D', ' S')"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    const auto lidoPelaBaixa = [this] {
        QStringList l;
        for (const QString &r : rows(u"SELECT CDTPG, PEDDOC FROM T_TPGTO WHERE CDTPG BETWEEN 41 AND 44 ORDER BY CDTPG"_s))
            l << r.section(u'|', 0, 0) + (r.section(u'|', 1).trimmed() == u"S"_s ? u":S"_s : u":-"_s);
        return l.join(u' ');
    };
    ASSERT_EQ(lidoPelaBaixa(), u"41:- 42:S 43:- 44:S"_s);
    renomearCadaTipo(f, {u"41"_s, u"42"_s, u"43"_s, u"44"_s}, u"BOLETO"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(lidoPelaBaixa(), u"41:- 42:S 43:- 44:S"_s);
}

// "Intervalo dias" is written back as it was loaded: a type stored without
// an interval, as every type the program ships is, keeps none when a save
// only renames it (the counter spaces such a type's card receivables 30
// days apart, and by a stored 0 it would raise them all due on the day of
// the sale); a stored 0 shows and stays 0. A box left empty stores no
// interval, a new type's as well; a number typed is stored.
TEST_P(PaymentScreensTest, TheTypeRegisterKeepsATypeWithoutACardIntervalWithoutOne)
{
    db().command(u"DELETE FROM T_TPGTO"_s);
    DadosIniciais::CadastrosDaLoja::TiposDePagamento(db());
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, INTDIASCART) VALUES (71, 'CARTÃO X', 0), (72, 'CARTÃO Y', 45)"_s);
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    const QStringList cartoes = rows(u"SELECT CDTPG FROM T_TPGTO WHERE DETPG LIKE 'CART%' ORDER BY CDTPG"_s);
    ASSERT_EQ(cartoes.size(), 5) << "the three card types shipped and the two typed here";
    const auto intervalos = [this, &cartoes] {
        return rows(u"SELECT CDTPG, COALESCE(CAST(INTDIASCART AS VARCHAR(10)), 'nenhum') FROM T_TPGTO "
                    "WHERE CDTPG IN (%1) ORDER BY CDTPG"_s.arg(cartoes.join(u", "_s)))
            .join(u' ');
    };
    const QString antes = intervalos();
    ASSERT_EQ(antes, u"%1|nenhum %2|nenhum %3|nenhum 71|0 72|45"_s.arg(cartoes[0], cartoes[1], cartoes[2]));
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    QStringList mostrados;
    for (const QString &codigo : cartoes) {
        SCOPED_TRACE(codigo.toStdString());
        ASSERT_TRUE(carregarTipo(f, codigo).startsWith(u"CARTÃO "_s));
        mostrados << u"[%1]"_s.arg(f.DBEdit4->text());
        digitar(f.DBEdit167, u"cartao "_s + codigo);
        f.BitBtn2->click();
        EXPECT_EQ(rows(u"SELECT DETPG FROM T_TPGTO WHERE CDTPG = ?"_s, {codigo}), QStringList{u"CARTAO "_s + codigo});
    }
    EXPECT_EQ(mostrados.join(u' '), u"[] [] [] [0] [45]"_s);
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(intervalos(), antes) << "a save that only renames keeps each interval, or none";

    // Emptied, typed, and on a new type.
    ASSERT_EQ(carregarTipo(f, u"72"_s), u"CARTAO 72"_s);
    f.DBEdit4->clear();
    f.BitBtn2->click();
    ASSERT_EQ(carregarTipo(f, cartoes[0]), u"CARTAO "_s + cartoes[0]);
    digitar(f.DBEdit4, u"28"_s);
    f.BitBtn2->click();
    digitar(f.DBEdit167, u"cartao z"_s);
    f.BitBtn2->click();
    digitar(f.DBEdit167, u"cartao w"_s);
    digitar(f.DBEdit4, u"0"_s);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(rows(u"SELECT DETPG, COALESCE(CAST(INTDIASCART AS VARCHAR(10)), 'nenhum') FROM T_TPGTO "
                   "WHERE CDTPG IN (?, 72) OR DETPG IN ('CARTAO Z', 'CARTAO W') ORDER BY DETPG"_s,
                   {cartoes[0]}),
              (QStringList{u"CARTAO "_s + cartoes[0] + u"|28"_s, u"CARTAO 72|nenhum"_s, u"CARTAO W|0"_s,
                           u"CARTAO Z|nenhum"_s}));
}

// Every type the program ships, and one with every setting made, loaded and
// saved with only a new name: each setting reads back as the counter, the
// register and the settlements read it (the card operator's company from
// the supplier checked), and the columns the screen does not edit keep
// what they held.
TEST_P(PaymentScreensTest, TheTypeRegisterKeepsEverySettingOfEachTypeWhenOnlyItsNameChanges)
{
    db().command(u"DELETE FROM T_TPGTO"_s);
    DadosIniciais::CadastrosDaLoja::TiposDePagamento(db());
    db().command(u"INSERT INTO T_FOR (CDFOR, CDEMP, DEFOR) VALUES (60, 2, 'CIELO SA')"_s);
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (31, 1, 'ADQUIRENTE')"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, TAXA_ADM, FORTAXA, CDCLICART, INTDIASCART, "
                 "DUP_POR_PARCCND, NAOCOMIS, QUITPG, COMPLCHEQ, NEGADESC, LANCACX, PEDESENHA, PROMOSN, DESCMAX, CDFOR, "
                 "EMPFOR, TIPO, COMRECSN, ATIVOSN, TEF, PIX, PEDDOC, CTATAXA, CODIMPFISCAL, TRANSTEF, TPG_INAD, "
                 "TPG_TXA, CDTPGEXT) VALUES (90, 'CARTAO TUDO', 120, 2.5, 999, '31', 15, 'C', 'S', 'S', 'S', 'S', "
                 "'S', 'S', 'S', 7.25, 60, 2, 'Crédito', 'S', 'N', 'S', 'S', 'S', 33, 'CARTAO', 'T', 'I', 1.5, 77)"_s);
    AlinharIdentidade(db(), u"T_TPGTO"_s, u"CDTPG"_s);
    const auto lidos = [this] {
        QStringList l;
        for (const QString &codigo : rows(u"SELECT CDTPG FROM T_TPGTO ORDER BY CDTPG"_s)) {
            const std::optional<finance::TipoDePagamento> t =
                finance::ConfiguracoesDePagamento::Tipo(db(), codigo.toInt());
            const auto marcas = [](auto... b) { return (QString() + ... + QChar(b ? u'S' : u'N')); };
            l << u"%1 conta %2 taxa %3 portador %4 cliente %5 dias %6 desconto %7 modalidade %8 tipo %9 "_s.arg(
                     codigo, QString::number(t->codred), t->taxaAdm.toString(4), QString::number(t->fortaxa),
                     t->cdclicart, t->intdiascart ? QString::number(*t->intdiascart) : u"nenhum"_s,
                     t->descMax ? t->descMax->toString(4) : u"nenhum"_s, t->codimpfiscal, t->tipo) +
                     u"parcelas %1 operador %2/%3 conta da taxa %4 marcas %5"_s.arg(
                         t->dupPorParcCnd, QString::number(t->cdfor), QString::number(t->empfor),
                         QString::number(t->ctataxa),
                         marcas(t->quitpg, t->naocomis, t->complcheq, t->negadesc, t->lancacx, t->pedesenha,
                                t->promosn, t->comrecsn, t->peddoc, t->tef, t->pix, t->ativo));
        }
        return l;
    };
    const QStringList antes = lidos();
    ASSERT_EQ(antes.size(), 15) << "the fourteen types shipped and the one typed here";
    ASSERT_EQ(antes.last().toStdString(),
              "90 conta 120 taxa 2,5000 portador 999 cliente 31 dias 15 desconto 7,2500 modalidade CARTAO tipo Crédito "
              "parcelas C operador 60/2 conta da taxa 33 marcas SSSSSSSSSSSN");
    const QStringList naoEditados = rows(u"SELECT CDTPG, TRANSTEF, TPG_INAD, TPG_TXA, CDTPGEXT FROM T_TPGTO ORDER BY CDTPG"_s);
    contexto.empresa.SetESTLOCSN(u"S"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    for (const QString &codigo : rows(u"SELECT CDTPG FROM T_TPGTO ORDER BY CDTPG"_s)) {
        SCOPED_TRACE(codigo.toStdString());
        ASSERT_FALSE(carregarTipo(f, codigo).isEmpty());
        digitar(f.DBEdit167, u"tipo "_s + codigo);
        f.BitBtn2->click();
        EXPECT_EQ(rows(u"SELECT DETPG FROM T_TPGTO WHERE CDTPG = ?"_s, {codigo}), QStringList{u"TIPO "_s + codigo});
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" / "_s).toStdString();
    const QStringList depois = lidos();
    ASSERT_EQ(depois.size(), antes.size()) << "no type added";
    for (qsizetype i = 0; i < antes.size(); ++i)
        EXPECT_EQ(depois[i].toStdString(), antes[i].toStdString());
    EXPECT_EQ(rows(u"SELECT CDTPG, TRANSTEF, TPG_INAD, TPG_TXA, CDTPGEXT FROM T_TPGTO ORDER BY CDTPG"_s), naoEditados);
}

// "Ativo" shows a type as the payment lists of the sales screens read it,
// turned off by a capital "N" alone: a lower-case "n", an empty or no mark
// is an active type there, ticked here, and a save that only renames it
// leaves it in those lists; one turned off stays off.
TEST_P(PaymentScreensTest, TheTypeRegisterShowsAndSavesActiveAsTheSalesListsReadIt)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, ATIVOSN) VALUES (51, 'VALE A', 'n'), (52, 'VALE B', 'N'), "
                 "(53, 'VALE C', NULL), (54, 'VALE D', 'S'), (55, 'VALE E', '')"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    const auto nasListas = [this] {
        QStringList l;
        for (const finance::TipoDePagamento &t : finance::ConfiguracoesDePagamento::TiposAtivos(db()))
            if (t.cdtpg >= 51 && t.cdtpg <= 55)
                l << QString::number(t.cdtpg);
        l.sort();
        return l.join(u' ');
    };
    ASSERT_EQ(nasListas(), u"51 53 54 55"_s);
    QString marcados;
    renomearCadaTipo(f, {u"51"_s, u"52"_s, u"53"_s, u"54"_s, u"55"_s}, u"VALE"_s,
                     [&] { marcados += f.DBCheckBox9->isChecked() ? u'S' : u'N'; });
    EXPECT_EQ(marcados, u"SNSSS"_s) << "\"Ativo\" ticked as the lists read the type";
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(nasListas(), u"51 53 54 55"_s) << "a save changes no type's place in the sales lists";
    EXPECT_EQ(rows(u"SELECT CDTPG, ATIVOSN FROM T_TPGTO WHERE CDTPG BETWEEN 51 AND 55 ORDER BY CDTPG"_s),
              (QStringList{u"51|S"_s, u"52|N"_s, u"53|S"_s, u"54|S"_s, u"55|S"_s}));
}

// "Desc. Não autorizado" and "Integrar ao Livro CX" show a type as the order
// screen and the settlement and cash-book lists read it, on by a capital "S"
// alone: a lower-case "s" is off there, unticked here, and a save that only
// renames a type neither starts refusing its discounts nor puts it in the
// cash-book lists; one on stays on.
TEST_P(PaymentScreensTest, TheTypeRegisterShowsAndSavesTheDiscountRefusalAndCashBookMarksAsTheirReadersDo)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, NEGADESC, LANCACX) VALUES (61, 'CARNE A', 's', 'S'), "
                 "(62, 'CARNE B', 'S', 's'), (63, 'CARNE C', NULL, NULL), (64, 'CARNE D', '', ''), "
                 "(65, 'CARNE E', 'N', 'N')"_s);
    finance::forms::Tf_CadTpgto f(contexto);
    mostrar(f);
    // The order screen refuses discounts for a NEGADESC it reads as "S";
    // the settlement and cash-book screens list the types LANCACX = 'S'.
    const auto lidos = [this] {
        QStringList semDesconto, noCaixa, naBaixa;
        for (const QString &r : rows(u"SELECT CDTPG, NEGADESC FROM T_TPGTO WHERE CDTPG BETWEEN 61 AND 65 ORDER BY CDTPG"_s))
            if (r.section(u'|', 1).trimmed() == u"S"_s)
                semDesconto << r.section(u'|', 0, 0);
        for (const finance::TipoDePagamento &t : finance::ConfiguracoesDePagamento::TiposDoLivroCaixa(db()))
            if (t.cdtpg >= 61 && t.cdtpg <= 65)
                noCaixa << QString::number(t.cdtpg);
        for (const finance::ItemDaLista &i : finance::ListasDaFinanca(db()).TiposDePagamento(
                 finance::FiltroDeTipos::QueLancamNoCaixa, finance::OrdemDaLista::PorCodigo))
            if (i.codigo.toInt() >= 61 && i.codigo.toInt() <= 65)
                naBaixa << i.codigo.toString();
        noCaixa.sort();
        return u"desconto recusado: %1; livro caixa: %2; baixas: %3"_s.arg(semDesconto.join(u' '), noCaixa.join(u' '),
                                                                          naBaixa.join(u' '));
    };
    const QString antes = u"desconto recusado: 62; livro caixa: 61; baixas: 61"_s;
    ASSERT_EQ(lidos(), antes);
    QStringList marcados;
    renomearCadaTipo(f, {u"61"_s, u"62"_s, u"63"_s, u"64"_s, u"65"_s}, u"CARNE"_s, [&] {
        marcados << QString(f.DBCheckBox5->isChecked() ? u'S' : u'N') + (f.DBCheckBox3->isChecked() ? u'S' : u'N');
    });
    EXPECT_EQ(marcados.join(u' '), u"NS SN NN NN NN"_s) << "each box ticked as its readers read the type";
    EXPECT_TRUE(caixas.texts().isEmpty());
    EXPECT_EQ(lidos(), antes) << "a save changes no type's discounts or cash-book place";
    EXPECT_EQ(rows(u"SELECT CDTPG, NEGADESC, LANCACX FROM T_TPGTO WHERE CDTPG BETWEEN 61 AND 65 ORDER BY CDTPG"_s),
              (QStringList{u"61|N|S"_s, u"62|S|N"_s, u"63|N|N"_s, u"64|N|N"_s, u"65|N|N"_s}));
}

// The register shows the payment form the NFC-e will carry for the type as
// it is being typed, and says what is missing when it will carry none.
TEST_P(PaymentScreensTest, TheTypeRegisterShowsTheFormTheNfceCarries)
{
    finance::forms::Tf_CadTpgto f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const struct
    {
        const char *regra;
        const char *descricao;
        int modalidade; // Dinheiro, Cheque, Cartão, Boleto, Outros
        int tipo;       // Débito, Crédito, Nenhum
        bool pix;
        const char *mostrado;
    } casos[] = {
        {"cash", "DINHEIRO", 0, 2, false, "Na NFC-e: 01 - Dinheiro"},
        {"a credit card", "VISA", 2, 1, false, "Na NFC-e: 03 - Cartão de Crédito"},
        {"a debit card", "ELO", 2, 0, false, "Na NFC-e: 04 - Cartão de Débito"},
        {"a card of no kind", "CARTAO", 2, 2, false, "Na NFC-e: escolha se o cartão é de Crédito ou de Débito"},
        {"PIX", "PIX", 4, 2, true, "Na NFC-e: 17 - PIX - Dinâmico"},
        {"a voucher named as the table names it", "VALE REFEIÇÃO", 4, 2, false, "Na NFC-e: 11 - Vale Refeição"},
        {"another form", "VALE DA LOJA", 4, 2, false, "Na NFC-e: 99 - VALE DA LOJA"},
    };
    for (const auto &c : casos) {
        f.DBEdit167->setText(QString::fromUtf8(c.descricao));
        f.DBRadioGroup2->button(c.modalidade)->setChecked(true);
        f.DBRadioGroup3->button(c.tipo)->setChecked(true);
        f.chkPIX->setChecked(c.pix);
        EXPECT_TRUE(f.lbFormaNFCe->text().startsWith(QString::fromUtf8(c.mostrado)))
            << c.regra << ": " << f.lbFormaNFCe->text().toStdString();
    }
}

TEST_P(PaymentScreensTest, TheConditionRegisterSavesTheHeaderWithItsPlan)
{
    // The theme's logo shows at the top of the register.
    const QString logo = contexto.EstiloAtual().LogoImage;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(logo).path()));
    QImage figura(11, 6, QImage::Format_RGB32);
    figura.fill(Qt::darkBlue);
    ASSERT_TRUE(figura.save(logo, "PNG"));
    finance::forms::TF_CadCondPgto f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.Image1->pixmap().size(), QSize(11, 6));
    // An empty price table reads "0" at the first save, even one that stops
    // at the empty description, which saves nothing and says nothing.
    f.BitBtn2->click();
    EXPECT_EQ(f.DBEdit2->text(), u"0"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO"_s), 0);
    digitar(f.DBEdit165, u"30/60"_s);
    digitar(f.DBEdit1, u"500"_s);
    auto *mais = f.findChild<QPushButton *>(u"SpeedButton5"_s);
    ASSERT_NE(mais, nullptr);
    // A new condition has no code yet: its plan cannot be typed, and the
    // first save stores the header alone.
    EXPECT_FALSE(f.DBGrid1->isEnabled());
    EXPECT_FALSE(mais->isEnabled());
    EXPECT_FALSE(f.SpeedButton2->isEnabled());
    // A blank header makes no dispatch choice; saved without one, the
    // condition prints at the cash register.
    EXPECT_FALSE(f.rbNunca->isChecked() || f.rbQuandoTirar->isChecked() || f.rbQuandoPassar->isChecked());
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(rows(u"SELECT DEFPG, IMPEXPSN FROM T_FPGTO"_s), QStringList{u"30/60|C"_s});
    EXPECT_TRUE(f.rbQuandoPassar->isChecked());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO2"_s), 0);
    EXPECT_FALSE(f.Edit1->text().isEmpty()) << "the code the database gave";
    EXPECT_TRUE(f.DBGrid1->isEnabled()) << "the condition has its code now";
    EXPECT_TRUE(mais->isEnabled());
    for (const auto &[dias, perc] : {std::pair{"30", "50"}, {"60", "40"}}) {
        mais->click();
        const int r = f.DBGrid1->rowCount() - 1;
        f.DBGrid1->item(r, 0)->setText(QString::fromLatin1(dias));
        f.DBGrid1->item(r, 1)->setText(QString::fromLatin1(perc));
    }
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"A soma dos percentuais das parcelas deve ser 100%!"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO2"_s), 0) << "nothing of a refused plan";
    f.DBGrid1->item(1, 1)->setText(u"50"_s);
    caixas.clear();
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT F.DEFPG, P.DIASVENCTO FROM T_FPGTO F JOIN T_FPGTO2 P ON P.CDFPGTO = F.CDFPG "
                   "ORDER BY P.DIASVENCTO"_s),
              (QStringList{u"30/60|30"_s, u"30/60|60"_s}));
    EXPECT_EQ(money(u"SELECT SUM(PERCPARC) FROM T_FPGTO2"_s), reais("100"));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO"_s), 1) << "the same condition, not a second one";

    // A share typed with "." has it as the decimal comma: 49.5 and 50.5, not 495.
    caixas.clear();
    DigitarNaCelula(f.DBGrid1, 0, 1, u"49.5"_s);
    DigitarNaCelula(f.DBGrid1, 1, 1, u"50.5"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 1)->text(), u"49,5"_s);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(money(u"SELECT PERCPARC FROM T_FPGTO2 WHERE DIASVENCTO = 60"_s), reais("50.5"));

    // "Novo" starts a condition without a code, and its plan is shut again.
    f.BitBtn1->click();
    EXPECT_FALSE(f.DBGrid1->isEnabled());
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    // Leaving the code of the saved condition loads it with its plan, typed into again.
    digitar(f.Edit1, QString::number(count(u"SELECT MAX(CDFPG) FROM T_FPGTO"_s)));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_TRUE(f.DBGrid1->isEnabled());
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);

    // A code that is not a number is said so and loads nothing: the
    // condition shown stays as it is.
    caixas.clear();
    caixas.answer(u"OK"_s);
    digitar(f.Edit1, u"3x"_s);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe somente números em Código."_s});
    EXPECT_EQ(f.DBEdit165->text(), u"30/60"_s);
    EXPECT_EQ(f.DBEdit1->text(), u"500"_s);
    EXPECT_EQ(f.DBGrid1->rowCount(), 2);

    // A code that names no condition leaves nothing of the one shown before:
    // the header is blank and its plan shut, and the saved one stays as it was.
    f.DBCheckBox4->setChecked(true);
    f.rbQuandoPassar->setChecked(true);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.Edit1->setFocus();
    digitar(f.Edit1, u"999"_s);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Condição de pagamento 999 não cadastrada."_s});
    for (QLineEdit *e : {f.Edit1, f.DBEdit165, f.DBEdit1, f.DBEdit2})
        EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString() << ": " << e->text().toStdString();
    EXPECT_FALSE(f.DBCheckBox4->isChecked());
    EXPECT_FALSE(f.rbNunca->isChecked() || f.rbQuandoTirar->isChecked() || f.rbQuandoPassar->isChecked());
    EXPECT_FALSE(f.DBGrid1->isEnabled());
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    EXPECT_EQ(rows(u"SELECT DEFPG, CODRED FROM T_FPGTO"_s), QStringList{u"30/60|500"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO2"_s), 2);
}

// A condition loaded by its code and then saved with the code emptied is a
// new condition, under the uniqueness of its name, from the header shown and
// without a plan; the condition loaded keeps its row and its plan.
TEST_P(PaymentScreensTest, TheConditionRegisterSavesANewConditionWhenTheCodeIsEmptied)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) "
                 "VALUES (20, '30/60', 100, 0, 'N', 'S', 'N', 'P')"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (20, 30, 40, 1), (20, 60, 60, 2)"_s);
    AlinharIdentidade(db(), u"T_FPGTO"_s, u"CDFPG"_s);
    finance::forms::TF_CadCondPgto f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    digitar(f.Edit1, u"20"_s);
    sair(f.Edit1);
    ASSERT_EQ(f.DBEdit165->text(), u"30/60"_s);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    f.Edit1->clear();
    sair(f.Edit1);
    EXPECT_FALSE(f.DBGrid1->isEnabled()) << "no code, no plan to type";

    // Under the loaded name it is a second condition of that name: refused.
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Descrição já cadastrada!"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO"_s), 1);

    caixas.clear();
    f.DBEdit165->clear();
    digitar(f.DBEdit165, u"30/60 loja"_s);
    f.DBEdit1->clear();
    digitar(f.DBEdit1, u"500"_s);
    f.DBCheckBox4->setChecked(true);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(rows(u"SELECT CDFPG, DEFPG, CODRED, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN FROM T_FPGTO ORDER BY CDFPG"_s),
              (QStringList{u"20|30/60|100|N|S|N|P"_s, f.Edit1->text() + u"|30/60 LOJA|500|S|S|N|P"_s}));
    EXPECT_NE(f.Edit1->text(), u"20"_s) << "the new code in the box";
    EXPECT_EQ(rows(u"SELECT CDFPGTO, DIASVENCTO FROM T_FPGTO2 ORDER BY SEQPARC"_s),
              (QStringList{u"20|30"_s, u"20|60"_s}))
        << "the loaded plan stays with its condition";
    EXPECT_EQ(money(u"SELECT PERCPARC FROM T_FPGTO2 WHERE DIASVENCTO = 60"_s), reais("60"));
    EXPECT_EQ(f.DBGrid1->rowCount(), 0) << "the new condition shown, without a plan";
    EXPECT_TRUE(f.DBGrid1->isEnabled());
}

// "-" takes out of the grid the instalment the cursor is on when its days are
// filled in, and a blank row stays; the database keeps its plan until "Salvar",
// which then holds the grid's rows in their order.
TEST_P(PaymentScreensTest, TheConditionsMinusTakesOutAFilledInstalmentAtTheNextSave)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) "
                 "VALUES (30, '30/60/90', 100, 0, 'N', 'N', 'N', 'N')"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) "
                 "VALUES (30, 30, 25, 1), (30, 60, 35, 2), (30, 90, 40, 3)"_s);
    AlinharIdentidade(db(), u"T_FPGTO"_s, u"CDFPG"_s);
    finance::forms::TF_CadCondPgto f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    digitar(f.Edit1, u"30"_s);
    sair(f.Edit1);
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    auto *mais = f.findChild<QPushButton *>(u"SpeedButton5"_s);
    ASSERT_NE(mais, nullptr);
    mais->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 4);
    f.DBGrid1->setCurrentCell(3, 0);
    f.SpeedButton2->click();
    EXPECT_EQ(f.DBGrid1->rowCount(), 4) << "a row without days stays";
    f.DBGrid1->setCurrentCell(1, 0);
    f.SpeedButton2->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    EXPECT_EQ(f.DBGrid1->item(1, 0)->text(), u"90"_s);
    EXPECT_EQ(rows(u"SELECT DIASVENCTO FROM T_FPGTO2 ORDER BY SEQPARC"_s),
              (QStringList{u"30"_s, u"60"_s, u"90"_s}))
        << "nothing reaches the database before the save";
    DigitarNaCelula(f.DBGrid1, 0, 1, u"60"_s);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(rows(u"SELECT CDFPGTO, DIASVENCTO, SEQPARC FROM T_FPGTO2 ORDER BY SEQPARC"_s),
              (QStringList{u"30|30|1"_s, u"30|90|2"_s}));
    EXPECT_EQ(money(u"SELECT PERCPARC FROM T_FPGTO2 WHERE DIASVENCTO = 30"_s), reais("60"));
    EXPECT_EQ(money(u"SELECT PERCPARC FROM T_FPGTO2 WHERE DIASVENCTO = 90"_s), reais("40"));
    EXPECT_EQ(rows(u"SELECT CDFPG, DEFPG FROM T_FPGTO"_s), QStringList{u"30|30/60/90"_s});
}

// A condition whose stored dispatch print is none of the three choices shows
// no choice ticked, not the choice of the condition shown before it, and is
// saved as "C", as a header without a choice is.
TEST_P(PaymentScreensTest, TheConditionRegisterShowsNoDispatchChoiceWhereTheConditionHasNone)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) "
                 "VALUES (20, '30 DIAS', 100, 2, 'S', 'S', 'S', 'P'), (21, '45 DIAS', 300, 0, 'N', 'N', 'N', 'X')"_s);
    AlinharIdentidade(db(), u"T_FPGTO"_s, u"CDFPG"_s);
    finance::forms::TF_CadCondPgto f(contexto);
    const auto naTela = [&f] {
        return u"%1|%2|%3|%4%5%6|%7%8%9"_s.arg(f.DBEdit165->text(), f.DBEdit1->text(), f.DBEdit2->text())
            .arg(f.DBCheckBox4->isChecked() ? u"S"_s : u"N"_s, f.DBCheckBox8->isChecked() ? u"S"_s : u"N"_s,
                 f.DBCheckBox1->isChecked() ? u"S"_s : u"N"_s, f.rbNunca->isChecked() ? u"N"_s : u"-"_s,
                 f.rbQuandoTirar->isChecked() ? u"P"_s : u"-"_s, f.rbQuandoPassar->isChecked() ? u"C"_s : u"-"_s);
    };
    mostrarCondicao(f, 20);
    EXPECT_EQ(naTela(), u"30 DIAS|100|2|SSS|-P-"_s);
    digitar(f.Edit1, u"21"_s);
    sair(f.Edit1);
    EXPECT_EQ(naTela(), u"45 DIAS|300|0|NNN|---"_s);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    // With no choice made the stored mark stays: the counter would start
    // printing the condition's imported orders on a "C".
    EXPECT_EQ(rows(u"SELECT CDFPG, IMPEXPSN FROM T_FPGTO ORDER BY CDFPG"_s), (QStringList{u"20|P"_s, u"21|X"_s}));
    EXPECT_EQ(naTela(), u"45 DIAS|300|0|NNN|---"_s);
    // A new condition saved from that screen, the code emptied, takes "C".
    f.Edit1->clear();
    sair(f.Edit1);
    f.DBEdit165->clear();
    digitar(f.DBEdit165, u"50 DIAS"_s);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(rows(u"SELECT DEFPG, IMPEXPSN FROM T_FPGTO ORDER BY CDFPG"_s),
              (QStringList{u"30 DIAS|P"_s, u"45 DIAS|X"_s, u"50 DIAS|C"_s}));
    digitar(f.Edit1, u"21"_s);
    sair(f.Edit1);
    // A choice made afterwards is the one saved.
    f.rbNunca->click();
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT IMPEXPSN FROM T_FPGTO WHERE CDFPG = 21"_s), QStringList{u"N"_s});
}

// A condition whose dispatch mark was never set (NULL) is read everywhere as
// "N": the register ticks "Nunca" for it, and a save of another change
// writes that "N", so the condition prints no more orders than before.
TEST_P(PaymentScreensTest, TheConditionRegisterShowsANeverSetDispatchMarkAsNever)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) "
                 "VALUES (20, '30 DIAS', 100, 0, 'N', 'N', 'N', 'C'), (21, '45 DIAS', 300, 0, 'N', 'N', 'N', NULL)"_s);
    finance::forms::TF_CadCondPgto f(contexto);
    mostrarCondicao(f, 20);
    ASSERT_TRUE(f.rbQuandoPassar->isChecked());
    digitar(f.Edit1, u"21"_s);
    sair(f.Edit1);
    EXPECT_TRUE(f.rbNunca->isChecked());
    EXPECT_FALSE(f.rbQuandoTirar->isChecked() || f.rbQuandoPassar->isChecked());
    f.DBCheckBox4->setChecked(true);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(rows(u"SELECT CDFPG, RESTRV, IMPEXPSN FROM T_FPGTO ORDER BY CDFPG"_s),
              (QStringList{u"20|N|C"_s, u"21|S|N"_s}));
}

// The order and sales screens act on a mark only as the capital "S" (a
// stock mark never set as "S"), print at the order only on a capital "P"
// and the counter an imported order only on a capital "C": the register
// shows each condition's marks as they act, and a save of another change
// (here the price table) leaves every mark as stored.
TEST_P(PaymentScreensTest, TheConditionRegisterShowsItsMarksAsTheSalesScreensActOnThem)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) VALUES "
                 "(40, '30 DIAS', 100, 0, 's', 's', 's', 'p'), (41, '45 DIAS', 300, 0, NULL, NULL, NULL, 'P'), "
                 "(42, '60 DIAS', 500, 0, 'S', 'S', 'S', 'N'), (43, '90 DIAS', 700, 0, 'N', 'S', 'N', 'C'), "
                 "(44, '120 DIAS', 900, 0, 'N', 'N', 'S', 'c'), (45, '150 DIAS', 110, 0, 'S', 'N', 'N', '')"_s);
    struct Caso
    {
        int codigo;
        QString naTela;
        QString gravado;
    };
    const Caso casos[] = {
        {40, u"NNN|---"_s, u"s|s|s|p"_s},
        {41, u"SNN|-P-"_s, u"NULL|NULL|NULL|P"_s},
        {42, u"SSS|N--"_s, u"S|S|S|N"_s},
        {43, u"NSN|--C"_s, u"N|S|N|C"_s},
        {44, u"NNS|---"_s, u"N|N|S|c"_s},
        {45, u"SNN|---"_s, u"S|N|N|"_s},
    };
    finance::forms::TF_CadCondPgto f(contexto);
    mostrar(f);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.codigo);
        digitar(f.Edit1, QString::number(c.codigo));
        sair(f.Edit1);
        const QString naTela = u"%1%2%3|%4%5%6"_s.arg(
            f.DBCheckBox4->isChecked() ? u"S"_s : u"N"_s, f.DBCheckBox8->isChecked() ? u"S"_s : u"N"_s,
            f.DBCheckBox1->isChecked() ? u"S"_s : u"N"_s, f.rbNunca->isChecked() ? u"N"_s : u"-"_s,
            f.rbQuandoTirar->isChecked() ? u"P"_s : u"-"_s, f.rbQuandoPassar->isChecked() ? u"C"_s : u"-"_s);
        EXPECT_EQ(naTela, c.naTela);
        digitar(f.DBEdit2, u"3"_s);
        f.BitBtn2->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
        EXPECT_EQ(rows(u"SELECT COALESCE(RESTRV, 'NULL'), COALESCE(DISP_BLOQ, 'NULL'), COALESCE(DISPVEN, 'NULL'), "
                       "IMPEXPSN, CODTAB FROM T_FPGTO WHERE CDFPG = ?"_s,
                       {c.codigo}),
                  QStringList{c.gravado + u"|3"_s});
    }
}

// A mark is written only once its box is changed from what the register
// showed: a never-set or lower-case one left alone stays as stored, so that
// the grouping list ("S" only), the optical and exchange screens (which read
// those differently from the order screens) keep what they do; a box changed
// writes "S" or "N", and one ticked and unticked again is left alone.
TEST_P(PaymentScreensTest, TheConditionRegisterWritesAMarkOnlyOnceItsBoxIsChanged)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) VALUES "
                 "(50, '30 DIAS', 100, 0, NULL, 's', NULL, 'N'), (51, '45 DIAS', 300, 0, NULL, NULL, 's', 'P')"_s);
    const auto gravado = [this](int codigo) {
        return rows(u"SELECT COALESCE(RESTRV, 'NULL'), COALESCE(DISP_BLOQ, 'NULL'), COALESCE(DISPVEN, 'NULL') "
                    "FROM T_FPGTO WHERE CDFPG = ?"_s,
                    {codigo});
    };
    finance::forms::TF_CadCondPgto f(contexto);
    mostrar(f);
    digitar(f.Edit1, u"50"_s);
    sair(f.Edit1);
    ASSERT_TRUE(f.DBCheckBox4->isChecked());
    ASSERT_FALSE(f.DBCheckBox8->isChecked());
    ASSERT_FALSE(f.DBCheckBox1->isChecked());
    QTest::keyClick(f.DBCheckBox4, Qt::Key_Space);
    QTest::keyClick(f.DBCheckBox8, Qt::Key_Space);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(gravado(50), QStringList{u"N|S|NULL"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO WHERE RESTRV = 'S'"_s), 0);

    digitar(f.Edit1, u"51"_s);
    sair(f.Edit1);
    ASSERT_TRUE(f.DBCheckBox4->isChecked());
    QTest::keyClick(f.DBCheckBox1, Qt::Key_Space);
    QTest::keyClick(f.DBCheckBox1, Qt::Key_Space);
    QTest::keyClick(f.DBCheckBox8, Qt::Key_Space);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(gravado(51), QStringList{u"NULL|S|s"_s});
    EXPECT_EQ(gravado(50), QStringList{u"N|S|NULL"_s});
}

// The surcharge of an instalment is not on the screen: saving the condition
// keeps each loaded instalment's own, through a removal and a reordering of
// the plan, and an instalment added on the screen has none.
TEST_P(PaymentScreensTest, TheConditionRegisterKeepsEachInstalmentsSurchargeAtTheSave)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) "
                 "VALUES (30, '30/60/90', 100, 0, 'N', 'N', 'N', 'N')"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, ACREFIN, SEQPARC) "
                 "VALUES (30, 30, 25, 1.5, 1), (30, 60, 35, 2.25, 2), (30, 90, 40, 3.75, 3)"_s);
    finance::forms::TF_CadCondPgto f(contexto);
    mostrarCondicao(f, 30);
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    const auto acrescimos = [this] {
        QStringList l;
        for (const QString &dias : rows(u"SELECT DIASVENCTO FROM T_FPGTO2 WHERE CDFPGTO = 30 ORDER BY SEQPARC"_s))
            l << dias + u'=' + money(u"SELECT ACREFIN FROM T_FPGTO2 WHERE CDFPGTO = 30 AND DIASVENCTO = ?"_s,
                                     {dias.toInt()})
                                   .toString(2, false);
        return l.join(u' ').toStdString();
    };
    f.DBCheckBox4->setChecked(true);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(acrescimos(), "30=1,50 60=2,25 90=3,75");
    EXPECT_EQ(rows(u"SELECT RESTRV FROM T_FPGTO WHERE CDFPG = 30"_s), QStringList{u"S"_s});

    // The 60-day instalment out, the 30-day one moved to 120 days, a new one added.
    f.DBGrid1->setCurrentCell(1, 0);
    f.SpeedButton2->click();
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    DigitarNaCelula(f.DBGrid1, 0, 0, u"120"_s);
    DigitarNaCelula(f.DBGrid1, 0, 1, u"30"_s);
    auto *mais = f.findChild<QPushButton *>(u"SpeedButton5"_s);
    ASSERT_NE(mais, nullptr);
    mais->click();
    DigitarNaCelula(f.DBGrid1, 2, 0, u"150"_s);
    DigitarNaCelula(f.DBGrid1, 2, 1, u"30"_s);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(acrescimos(), "120=1,50 90=3,75 150=0,00");
}

// An instalment whose days were never set shows blank days and is written
// back so by a save of another change: the production control and the
// representative's quote leave such a row out, so a 0 written in its place
// would add an instalment there. Days typed into it are saved as typed.
TEST_P(PaymentScreensTest, TheConditionRegisterKeepsAnInstalmentsNeverSetDays)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) "
                 "VALUES (30, '30/60 ENTRADA', 100, 0, 'N', 'N', 'N', 'N'), (31, '45 DIAS', 200, 0, 'N', 'N', 'N', 'P')"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, ACREFIN, SEQPARC) "
                 "VALUES (30, NULL, 20, 0, 1), (30, 30, 35, 0, 2), (30, 60, 45, 0, 3), "
                 "(31, NULL, 100, 0, 1)"_s);
    const auto plano = [this](int cdfpg) {
        return rows(u"SELECT COALESCE(CAST(DIASVENCTO AS VARCHAR(10)), 'nulo') FROM T_FPGTO2 WHERE CDFPGTO = ? "
                    "ORDER BY SEQPARC"_s,
                    {cdfpg});
    };
    finance::forms::TF_CadCondPgto f(contexto);
    mostrarCondicao(f, 30);
    EXPECT_EQ(textosDaGrade(f.DBGrid1), (QStringList{u"|20,00"_s, u"30|35,00"_s, u"60|45,00"_s}));
    f.DBCheckBox8->setChecked(true);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(rows(u"SELECT DISP_BLOQ FROM T_FPGTO WHERE CDFPG = 30"_s), QStringList{u"S"_s});
    EXPECT_EQ(plano(30), (QStringList{u"nulo"_s, u"30"_s, u"60"_s}));
    EXPECT_EQ(money(u"SELECT PERCPARC FROM T_FPGTO2 WHERE CDFPGTO = 30 AND DIASVENCTO IS NULL"_s), reais("20"));

    digitar(f.Edit1, u"31"_s);
    sair(f.Edit1);
    ASSERT_EQ(f.DBEdit165->text(), u"45 DIAS"_s);
    EXPECT_EQ(textosDaGrade(f.DBGrid1), QStringList{u"|100,00"_s});
    DigitarNaCelula(f.DBGrid1, 0, 0, u"45"_s);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(plano(31), QStringList{u"45"_s});
    EXPECT_EQ(plano(30), (QStringList{u"nulo"_s, u"30"_s, u"60"_s})) << "the other condition untouched";
}

// "Salvar" checks the header in its order before the plan: the price table
// set to "0", the description, then the account, whose empty box and whose
// box holding no number are each said so at the account, before a plan row
// holding no number; nothing is written by a refused save.
TEST_P(PaymentScreensTest, TheConditionRegisterChecksTheAccountBeforeThePlan)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) "
                 "VALUES (30, '30 DIAS', 100, 4, 'N', 'N', 'N', 'N')"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (30, 30, 100, 1)"_s);
    finance::forms::TF_CadCondPgto f(contexto);
    mostrarCondicao(f, 30);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    DigitarNaCelula(f.DBGrid1, 0, 0, u"3x"_s);
    f.DBEdit2->clear();
    struct Caso
    {
        const char *conta;
        QString mensagem;
    };
    for (const Caso &c : {Caso{"", u"Conta crédito deve ser informada!"_s},
                          Caso{"5a", u"Informe somente números em Conta."_s}}) {
        SCOPED_TRACE(c.conta);
        f.DBEdit1->clear();
        digitar(f.DBEdit1, QString::fromLatin1(c.conta));
        f.DBEdit165->setFocus();
        caixas.clear();
        caixas.answer(u"OK"_s);
        f.BitBtn2->click();
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
        EXPECT_TRUE(f.DBEdit1->hasFocus());
        EXPECT_EQ(f.DBEdit1->text(), QString::fromLatin1(c.conta)) << "what was typed is kept";
        EXPECT_EQ(f.DBEdit2->text(), u"0"_s);
    }
    // With the account typed the plan's row is the one said.
    f.DBEdit1->clear();
    digitar(f.DBEdit1, u"200"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe somente números em Dias da parcela 1."_s});
    EXPECT_EQ(rows(u"SELECT CODRED, CODTAB FROM T_FPGTO"_s), QStringList{u"100|4"_s}) << "nothing written";
    EXPECT_EQ(rows(u"SELECT DIASVENCTO FROM T_FPGTO2"_s), QStringList{u"30"_s});
}

// "Excluir" deletes the condition whose code the box shows: with the code
// emptied the screen holds no saved condition, and the one loaded before is
// neither asked about nor deleted.
TEST_P(PaymentScreensTest, TheConditionRegisterDeletesNothingWithTheCodeEmptied)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED) VALUES (20, '30 DIAS', 100)"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (20, 30, 100, 1)"_s);
    finance::forms::TF_CadCondPgto f(contexto);
    mostrarCondicao(f, 20);
    ASSERT_EQ(f.DBEdit165->text(), u"30 DIAS"_s);
    f.Edit1->clear();
    sair(f.Edit1);
    caixas.clear();
    caixas.setDefaultAnswer(u"Sim"_s);
    f.BitBtn3->click();
    caixas.setDefaultAnswer(std::nullopt);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO WHERE CDFPG = 20"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO2 WHERE CDFPGTO = 20"_s), 1);
    EXPECT_EQ(f.DBEdit165->text(), u"30 DIAS"_s) << "what the screen shows stays";
}

// Each real opening of the two registers starts them blank, a second one
// after "Fechar" included: nothing typed before stays.
TEST_P(PaymentScreensTest, TheConditionAndHistoryRegistersStartBlankAtEveryOpening)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) "
                 "VALUES (20, '30/60', 100, 3, 'S', 'S', 'S', 'P')"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (20, 30, 50, 1), (20, 60, 50, 2)"_s);
    const int texto = procedures::sql::insert(db(), u"T_HISTPAD"_s, {{u"HISTORICO"_s, u"TARIFA"_s}}, u"AUTOCOD"_s)
                          .toInt();
    finance::forms::TF_CadCondPgto c(contexto);
    finance::forms::TF_CadHistPad h(contexto);
    for (int abertura = 1; abertura <= 2; ++abertura) {
        SCOPED_TRACE(abertura);
        mostrar(c);
        EXPECT_TRUE(c.Edit1->text().isEmpty() && c.DBEdit165->text().isEmpty() && c.DBEdit1->text().isEmpty() &&
                    c.DBEdit2->text().isEmpty());
        EXPECT_FALSE(c.DBCheckBox4->isChecked() || c.DBCheckBox8->isChecked() || c.DBCheckBox1->isChecked());
        EXPECT_EQ(c.DBGrid1->rowCount(), 0);
        EXPECT_FALSE(c.DBGrid1->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), c.DBEdit165);
        digitar(c.Edit1, u"20"_s);
        sair(c.Edit1);
        ASSERT_EQ(c.DBGrid1->rowCount(), 2);
        c.BitBtn4->click();
        EXPECT_FALSE(c.isVisible());

        mostrar(h);
        EXPECT_TRUE(h.Edit1->text().isEmpty());
        EXPECT_TRUE(h.DBEdit2->text().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), h.Edit1);
        digitar(h.Edit1, QString::number(texto));
        QTest::keyClick(h.Edit1, Qt::Key_Return);
        ASSERT_EQ(h.DBEdit2->text(), u"TARIFA"_s);
        digitar(h.DBEdit2, u"tarifa do banco"_s);
        h.BitBtn5->click();
        EXPECT_FALSE(h.isVisible());
    }
    EXPECT_EQ(rows(u"SELECT HISTORICO FROM T_HISTPAD"_s), QStringList{u"TARIFA"_s}) << "closed without a save";
}

// A stored text left empty is still its row: loaded by its number and
// typed, it is updated there, not added as a new text.
TEST_P(PaymentScreensTest, AnEmptyStoredHistoryTextIsUpdatedUnderItsNumber)
{
    const int vazio = historicoGuardado(QVariant());
    const int outro = historicoGuardado(u"ALUGUEL"_s);
    finance::forms::TF_CadHistPad f(contexto);
    mostrar(f);
    carregarHistorico(f, outro);
    ASSERT_EQ(f.DBEdit2->text(), u"ALUGUEL"_s);
    carregarHistorico(f, vazio);
    EXPECT_TRUE(f.DBEdit2->text().isEmpty()) << "nothing of the text shown before";
    digitar(f.DBEdit2, u"tarifa bancaria"_s);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(rows(u"SELECT AUTOCOD, HISTORICO FROM T_HISTPAD ORDER BY AUTOCOD"_s),
              (QStringList{u"%1|TARIFA BANCARIA"_s.arg(vazio), u"%1|ALUGUEL"_s.arg(outro)}));
}

// A stored text is written only once it is typed: one kept in lower case
// (or with another spelling than the screen's capitals) stays as stored when
// "Salvar" is pressed without typing, and a text typed back to what it was
// is still saved, upper case, under its number.
TEST_P(PaymentScreensTest, AStoredHistoryTextIsWrittenOnlyWhenTyped)
{
    const int minusculo = historicoGuardado(u"tarifa doc"_s);
    const int outro = historicoGuardado(u"Aluguel"_s);
    finance::forms::TF_CadHistPad f(contexto);
    mostrar(f);
    carregarHistorico(f, minusculo);
    ASSERT_EQ(f.DBEdit2->text().toUpper(), u"TARIFA DOC"_s);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(rows(u"SELECT AUTOCOD, HISTORICO FROM T_HISTPAD ORDER BY AUTOCOD"_s),
              (QStringList{u"%1|tarifa doc"_s.arg(minusculo), u"%1|Aluguel"_s.arg(outro)}))
        << "nothing typed, nothing written";

    carregarHistorico(f, outro);
    ASSERT_EQ(f.DBEdit2->text().toUpper(), u"ALUGUEL"_s);
    f.DBEdit2->clear();
    digitar(f.DBEdit2, u"aluguel"_s);
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT AUTOCOD, HISTORICO FROM T_HISTPAD ORDER BY AUTOCOD"_s),
              (QStringList{u"%1|tarifa doc"_s.arg(minusculo), u"%1|ALUGUEL"_s.arg(outro)}));
    EXPECT_TRUE(f.Edit1->text().isEmpty()) << "back to an empty screen";
}

// A text typed away to blanks is not saved in silence: "Salvar" says it,
// the stored text stays, the number and what was typed stay on the screen
// and the focus goes back to the text; on an empty screen the same, with no
// row added.
TEST_P(PaymentScreensTest, AHistoryTextTypedAwayIsSaidAtTheSaveAndTheStoredOneKept)
{
    const int guardado = historicoGuardado(u"TARIFA DOC"_s);
    finance::forms::TF_CadHistPad f(contexto);
    mostrar(f);
    carregarHistorico(f, guardado);
    ASSERT_EQ(f.DBEdit2->text(), u"TARIFA DOC"_s);
    f.DBEdit2->setFocus();
    QTest::keyClick(f.DBEdit2, Qt::Key_End);
    for (int i = 0; i < 10; ++i)
        QTest::keyClick(f.DBEdit2, Qt::Key_Backspace);
    QTest::keyClicks(f.DBEdit2, u"   "_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informar o Histórico"_s});
    EXPECT_EQ(rows(u"SELECT AUTOCOD, HISTORICO FROM T_HISTPAD"_s), QStringList{u"%1|TARIFA DOC"_s.arg(guardado)});
    EXPECT_EQ(f.Edit1->text(), QString::number(guardado));
    EXPECT_EQ(QApplication::focusWidget(), f.DBEdit2);

    f.BitBtn1->click();
    digitar(f.DBEdit2, u"  "_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informar o Histórico"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HISTPAD"_s), 1);
}

// The code chosen in the lookup of either register lands in the code box,
// which takes the focus; leaving it then loads that record.
TEST_P(PaymentScreensTest, ACodeChosenInTheRegistersLookupLoadsWhenTheCodeIsLeft)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) "
                 "VALUES (20, '30 DIAS', 100, 0, 'N', 'N', 'N', 'N'), (21, '45 DIAS', 300, 5, 'S', 'N', 'N', 'C')"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (21, 45, 100, 1)"_s);
    const int texto = procedures::sql::insert(db(), u"T_HISTPAD"_s, {{u"HISTORICO"_s, u"TARIFA"_s}}, u"AUTOCOD"_s)
                          .toInt();
    finance::forms::TF_CadCondPgto c(contexto);
    mostrarCondicao(c, 20);
    ASSERT_EQ(c.DBEdit165->text(), u"30 DIAS"_s);
    dialogos.resposta = u"21"_s;
    c.SpeedButton1->click();
    EXPECT_EQ(c.Edit1->text(), u"21"_s);
    EXPECT_EQ(QApplication::focusWidget(), c.Edit1);
    QTest::keyClick(c.Edit1, Qt::Key_Tab);
    EXPECT_EQ(c.DBEdit165->text(), u"45 DIAS"_s);
    EXPECT_EQ(c.DBEdit1->text(), u"300"_s);
    EXPECT_EQ(c.DBEdit2->text(), u"5"_s);
    EXPECT_TRUE(c.DBCheckBox4->isChecked());
    EXPECT_TRUE(c.rbQuandoPassar->isChecked());
    EXPECT_EQ(textosDaGrade(c.DBGrid1), QStringList{u"45|100,00"_s});
    c.close();

    finance::forms::TF_CadHistPad h(contexto);
    mostrar(h);
    dialogos.resposta = QString::number(texto);
    h.SpeedButton1->click();
    EXPECT_EQ(QApplication::focusWidget(), h.Edit1);
    QTest::keyClick(h.Edit1, Qt::Key_Tab);
    EXPECT_EQ(h.DBEdit2->text(), u"TARIFA"_s);
}

// "Salvar" writes the condition's own columns from their controls, with
// the moment of the change, and leaves the columns the screen does not show
// (sent to handhelds, the outside code, turned off) as they were.
TEST_P(PaymentScreensTest, TheConditionRegisterWritesItsControlsAndLeavesTheColumnsItDoesNotShow)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN, "
                 "ENVIAPALM, CDFPGEXT, ATIVOSN) VALUES (40, '30 DIAS', 100, 0, 'N', 'N', 'N', 'N', 'S', 77, 'N')"_s);
    finance::forms::TF_CadCondPgto f(contexto);
    mostrarCondicao(f, 40);
    ASSERT_EQ(f.DBEdit165->text(), u"30 DIAS"_s);
    f.DBEdit165->clear();
    digitar(f.DBEdit165, u"30 dias loja"_s);
    f.DBEdit1->clear();
    digitar(f.DBEdit1, u"612"_s);
    f.DBEdit2->clear();
    digitar(f.DBEdit2, u"3"_s);
    f.DBCheckBox4->setChecked(true);
    f.DBCheckBox1->setChecked(true);
    f.rbQuandoPassar->click();
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(rows(u"SELECT CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN, ENVIAPALM, CDFPGEXT, "
                   "ATIVOSN, DTALTFPG FROM T_FPGTO"_s),
              QStringList{u"40|30 DIAS LOJA|612|3|S|N|S|C|S|77|N|"_s +
                          contexto.Relogio().now().toString(u"yyyy-MM-dd HH:mm:ss"_s)});
}

// A share stored with more decimals than two (a third of the total) shows
// them all and is saved as stored: a condition of three thirds saves
// untouched instead of being refused as 99,99 %.
TEST_P(PaymentScreensTest, TheConditionRegisterKeepsASharesStoredDecimals)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) "
                 "VALUES (30, '30/60/90', 100, 0, 'N', 'N', 'N', 'N')"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) "
                 "VALUES (30, 30, 33.3334, 1), (30, 60, 33.3333, 2), (30, 90, 33.3333, 3)"_s);
    finance::forms::TF_CadCondPgto f(contexto);
    mostrarCondicao(f, 30);
    EXPECT_EQ(textosDaGrade(f.DBGrid1), (QStringList{u"30|33,3334"_s, u"60|33,3333"_s, u"90|33,3333"_s}));
    f.DBCheckBox8->setChecked(true);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(rows(u"SELECT DISP_BLOQ FROM T_FPGTO WHERE CDFPG = 30"_s), QStringList{u"S"_s});
    EXPECT_EQ(money(u"SELECT PERCPARC FROM T_FPGTO2 WHERE DIASVENCTO = 30"_s), reais("33.3334"));
    EXPECT_EQ(money(u"SELECT PERCPARC FROM T_FPGTO2 WHERE DIASVENCTO = 90"_s), reais("33.3333"));
    EXPECT_EQ(money(u"SELECT SUM(PERCPARC) FROM T_FPGTO2"_s), reais("100"));
}

// Shares add up to the whole when their sum, to the cent, makes 100 %: a
// plan of three equal thirds to four decimals (99,9999 %) saves as stored
// with the header's change, while a plan a cent short (99,99 %) is refused
// and leaves the condition as it was.
TEST_P(PaymentScreensTest, TheConditionRegisterTakesThreeEqualThirdsAsTheWhole)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED, CODTAB, RESTRV, DISP_BLOQ, DISPVEN, IMPEXPSN) "
                 "VALUES (30, '30/60/90', 100, 0, 'N', 'N', 'N', 'P'), (31, '10/20/30', 200, 0, 'N', 'N', 'N', 'C')"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, ACREFIN, SEQPARC) "
                 "VALUES (30, 30, 33.3333, 1.25, 1), (30, 60, 33.3333, 0, 2), (30, 90, 33.3333, 0, 3), "
                 "(31, 10, 33.33, 0, 1), (31, 20, 33.33, 0, 2), (31, 30, 33.33, 0, 3)"_s);
    const auto plano = [this](int cdfpg) {
        QStringList l;
        for (const QString &dias :
             rows(u"SELECT DIASVENCTO FROM T_FPGTO2 WHERE CDFPGTO = ? ORDER BY SEQPARC"_s, {cdfpg}))
            l << dias + u'=' +
                     money(u"SELECT PERCPARC FROM T_FPGTO2 WHERE CDFPGTO = ? AND DIASVENCTO = ?"_s,
                           {cdfpg, dias.toInt()})
                         .toString(4, false);
        return l.join(u' ').toStdString();
    };
    finance::forms::TF_CadCondPgto f(contexto);
    mostrarCondicao(f, 30);
    EXPECT_EQ(textosDaGrade(f.DBGrid1), (QStringList{u"30|33,3333"_s, u"60|33,3333"_s, u"90|33,3333"_s}));
    f.DBCheckBox8->setChecked(true);
    f.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u' ').toStdString();
    EXPECT_EQ(rows(u"SELECT DISP_BLOQ, IMPEXPSN FROM T_FPGTO WHERE CDFPG = 30"_s), QStringList{u"S|P"_s});
    EXPECT_EQ(plano(30), "30=33,3333 60=33,3333 90=33,3333");
    EXPECT_EQ(money(u"SELECT ACREFIN FROM T_FPGTO2 WHERE CDFPGTO = 30 AND DIASVENCTO = 30"_s), reais("1.25"));

    caixas.clear();
    digitar(f.Edit1, u"31"_s);
    sair(f.Edit1);
    ASSERT_EQ(f.DBEdit165->text(), u"10/20/30"_s);
    f.DBCheckBox8->setChecked(true);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"A soma dos percentuais das parcelas deve ser 100%!"_s});
    EXPECT_EQ(rows(u"SELECT DISP_BLOQ FROM T_FPGTO WHERE CDFPG = 31"_s), QStringList{u"N"_s});
    EXPECT_EQ(plano(31), "10=33,3300 20=33,3300 30=33,3300");
}

// The condition and history registers, the merges of the payment settings
// and of the accounts, the revenue and expense balance, and the cash book's
// transfer and import of settlements, the collection desk, the cheque
// deposit and the cash-flow print wear the theme: its background, and its
// title style on every grid.
TEST_P(PaymentScreensTest, TheConditionMergeAndBalanceScreensWearTheThemesColours)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    for (const char *classe : {"TF_CadCondPgto", "TF_CadHistPad", "TF_UnifPgto", "Tf_uniFpg", "TF_ConsRelRecPag",
                               "TF_UnifContas", "Tf_transferirCarteira", "TF_ImpBxDupCx", "Tf_ConsResuCobranca",
                               "TF_DepCheques", "Tf_ConsRelFluxoCx"}) {
        SCOPED_TRACE(classe);
        std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(classe), contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        EXPECT_EQ(tela->palette().color(QPalette::Window), QColor(12, 34, 56));
        EXPECT_TRUE(tela->autoFillBackground());
        for (const QTableWidget *g : tela->findChildren<QTableWidget *>())
            EXPECT_EQ(g->property("vxTitleColor").value<QColor>(), TStyles::Styles().SecondaryColor)
                << g->objectName().toStdString();
    }
}

// The two unifications of the payment settings, as the office drives them:
// each lists its entries as its own text, refuses the same entry on both
// sides, asks first, and after the merge the origin is gone from the lists
// and its sales carry the destination.
TEST_P(PaymentScreensTest, PaymentTypesAndConditionsAreUnifiedFromTheirScreens)
{
    JanelaDeProcessamento janela;
    contexto.dm.DefinirStatusProcessamento(&janela);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED) VALUES (20, '30 DIAS', 100), (21, '30 DD', 100)"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDTPG_V, CDFPG_V, STATUS_V) VALUES (9101, 1, 4, 21, 'E')"_s);
    const struct
    {
        const char *classe, *titulo, *nota;
        QStringList entradas;
        int origem, destino;
        const char *consulta, *depois;
    } casos[] = {
        {"TF_UnifPgto", "Unificação de Tipo Pagamento",
         "Esta rotina irá substituir os lançamentos relacionados ao tipo de pagamento de origem para o de destino.",
         {u"CHEQUE"_s, u"DINHEIRO"_s}, 4, 1, "SELECT CDTPG_V FROM T_VENDAS WHERE NRVEN_V = 9101", "1"},
        {"Tf_uniFpg", "Unificação de Forma de Pagamentos",
         "Esta rotina irá substituir os lançamentos relacionados a Forma de Pagamento de origem para a de destino.",
         {u"021 - 30 DD"_s, u"020 - 30 DIAS"_s}, 21, 20, "SELECT CDFPG_V FROM T_VENDAS WHERE NRVEN_V = 9101", "20"},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.classe);
        const std::unique_ptr<ui::TelaDeUnificacao> tela = MostrarUnificacao(contexto, k.classe);
        ASSERT_NE(tela, nullptr);
        ui::TelaDeUnificacao *f = tela.get();
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8(k.titulo));
        bool nota = false;
        for (const QLabel *l : f->findChildren<QLabel *>())
            nota = nota || l->text() == QString::fromUtf8(k.nota);
        EXPECT_TRUE(nota);
        QStringList entradas;
        for (int i = 0; i < f->orig->count(); ++i)
            entradas << f->orig->itemText(i);
        EXPECT_EQ(entradas, k.entradas);
        EXPECT_EQ(f->dest->count(), f->orig->count());

        caixas.clear();
        caixas.answer(u"OK"_s);
        f->orig->setCurrentIndex(f->orig->findData(k.origem));
        f->dest->setCurrentIndex(f->dest->findData(k.origem));
        f->BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"O destino não pode ser o mesmo de origem!"_s});
        f->dest->setCurrentIndex(f->dest->findData(k.destino));
        caixas.answer(u"Não"_s);
        f->BitBtn1->click();
        EXPECT_EQ(caixas.texts().last(), u"Deseja Continuar?"_s);
        EXPECT_NE(rows(QString::fromLatin1(k.consulta)), QStringList{QString::fromLatin1(k.depois)}) << "nothing yet";
        EXPECT_TRUE(janela.mensagens.isEmpty()) << "no processing before the answer";
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        f->BitBtn1->click();
        EXPECT_EQ(caixas.texts().last(), u"Processo Concluído!"_s);
        EXPECT_EQ(janela.mensagens, QStringList{u"\nProcessando, aguarde..."_s});
        EXPECT_FALSE(janela.aberta) << "hidden again before the message";
        janela.mensagens.clear();
        EXPECT_EQ(rows(QString::fromLatin1(k.consulta)), QStringList{QString::fromLatin1(k.depois)});
        EXPECT_EQ(f->orig->findData(k.origem), -1) << "the origin left the lists";
        EXPECT_EQ(f->dest->findData(k.origem), -1);
    }
}

// A merge that fails on the way says why and changes nothing: the sales keep
// the origin, the origin stays in its table and in the lists, and the
// processing window does not stay behind.
TEST_P(PaymentScreensTest, AFailedMergeOfPaymentSettingsChangesNothing)
{
    JanelaDeProcessamento janela;
    contexto.dm.DefinirStatusProcessamento(&janela);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED) VALUES (20, '30 DIAS', 100), (21, '30 DD', 100)"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (21, 30, 100, 1)"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDTPG_V, CDFPG_V, STATUS_V) VALUES (9103, 1, 4, 21, 'E')"_s);
    injetarFalha(u"T_VENDAS"_s, u"UPDATE"_s);
    for (const UnificacaoDePagamento &k : UnificacoesDePagamento) {
        SCOPED_TRACE(k.classe);
        const std::unique_ptr<ui::TelaDeUnificacao> tela = MostrarUnificacao(contexto, k.classe);
        ASSERT_NE(tela, nullptr);
        ui::TelaDeUnificacao *f = tela.get();
        caixas.clear();
        janela.mensagens.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        f->orig->setCurrentIndex(f->orig->findData(k.origem));
        f->dest->setCurrentIndex(f->dest->findData(k.destino));
        f->BitBtn1->click();
        ASSERT_EQ(caixas.texts().size(), 2) << caixas.texts().join(u'|').toStdString();
        EXPECT_TRUE(caixas.texts().last().contains(u"falha injetada"_s)) << caixas.texts().last().toStdString();
        EXPECT_EQ(janela.mensagens, QStringList{u"\nProcessando, aguarde..."_s});
        EXPECT_FALSE(janela.aberta) << "hidden again after the failure";
        EXPECT_NE(f->orig->findData(k.origem), -1) << "the origin is still listed";
    }
    EXPECT_EQ(rows(u"SELECT CDTPG_V, CDFPG_V FROM T_VENDAS WHERE NRVEN_V = 9103"_s), QStringList{u"4|21"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG = 4"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO WHERE CDFPG = 21"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO2 WHERE CDFPGTO = 21"_s), 1) << "its plan too";
}

// Two payment types of one description read the same in both lists: the
// screen takes them for one entry and refuses, whichever of the two is on
// each side, and nothing moves. Conditions read with their codes, so two of
// one description are two entries and merge.
TEST_P(PaymentScreensTest, TwoPaymentTypesThatReadTheSameAreNotUnified)
{
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, FORTAXA, COMPLCHEQ, ATIVOSN) "
                 "VALUES (40, 'CHEQUE', 120, 900, 'S', 'S')"_s);
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED) VALUES (20, '30 DIAS', 100), (21, '30 DIAS', 100)"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDTPG_V, CDFPG_V, STATUS_V) VALUES (9102, 1, 40, 21, 'E')"_s);
    {
        std::unique_ptr<QWidget> tela(contexto.telas.criar(u"TF_UnifPgto"_s, contexto, nullptr));
        ASSERT_NE(tela, nullptr);
        auto *f = static_cast<ui::TelaDeUnificacao *>(tela.get());
        f->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        ASSERT_NE(f->orig->findData(40), -1);
        for (const auto &[origem, destino] : {std::pair{40, 4}, {4, 40}}) {
            caixas.clear();
            caixas.answer(u"OK"_s);
            f->orig->setCurrentIndex(f->orig->findData(origem));
            f->dest->setCurrentIndex(f->dest->findData(destino));
            EXPECT_EQ(f->orig->currentText(), f->dest->currentText());
            f->BitBtn1->click();
            EXPECT_EQ(caixas.texts(), QStringList{u"O destino não pode ser o mesmo de origem!"_s}) << origem;
        }
        EXPECT_EQ(rows(u"SELECT CDTPG_V FROM T_VENDAS WHERE NRVEN_V = 9102"_s), QStringList{u"40"_s});
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG IN (4, 40)"_s), 2);
    }
    std::unique_ptr<QWidget> tela(contexto.telas.criar(u"Tf_uniFpg"_s, contexto, nullptr));
    ASSERT_NE(tela, nullptr);
    auto *f = static_cast<ui::TelaDeUnificacao *>(tela.get());
    f->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f->orig->setCurrentIndex(f->orig->findData(21));
    f->dest->setCurrentIndex(f->dest->findData(20));
    EXPECT_EQ(f->orig->currentText(), u"021 - 30 DIAS"_s);
    f->BitBtn1->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja Continuar?"_s, u"Processo Concluído!"_s}));
    EXPECT_EQ(rows(u"SELECT CDFPG_V FROM T_VENDAS WHERE NRVEN_V = 9102"_s), QStringList{u"20"_s});
}

// With both sides blank the merge screens say the destination is the
// origin; with one side alone chosen they do nothing at all: no question,
// no message, nothing moved.
TEST_P(PaymentScreensTest, AMergeWithOneSideChosenDoesNothing)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED) VALUES (20, '30 DIAS', 100), (21, '30 DD', 100)"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDTPG_V, CDFPG_V, STATUS_V) VALUES (9104, 1, 4, 21, 'E')"_s);
    for (const UnificacaoDePagamento &k : UnificacoesDePagamento) {
        SCOPED_TRACE(k.classe);
        const std::unique_ptr<ui::TelaDeUnificacao> tela = MostrarUnificacao(contexto, k.classe);
        ASSERT_NE(tela, nullptr);
        ui::TelaDeUnificacao *f = tela.get();
        EXPECT_FALSE(f->orig->isEditable());
        EXPECT_FALSE(f->dest->isEditable());
        EXPECT_EQ(f->orig->currentIndex(), -1);
        EXPECT_EQ(f->dest->currentIndex(), -1);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f->BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"O destino não pode ser o mesmo de origem!"_s});
        for (const auto &[origem, destino] : {std::pair{k.origem, -1}, {-1, k.destino}}) {
            caixas.clear();
            f->orig->setCurrentIndex(origem < 0 ? -1 : f->orig->findData(origem));
            f->dest->setCurrentIndex(destino < 0 ? -1 : f->dest->findData(destino));
            f->BitBtn1->click();
            EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u'|').toStdString();
        }
        EXPECT_NE(f->orig->findData(k.origem), -1);
    }
    EXPECT_EQ(rows(u"SELECT CDTPG_V, CDFPG_V FROM T_VENDAS WHERE NRVEN_V = 9104"_s), QStringList{u"4|21"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_TPGTO WHERE CDTPG = 4"_s), 1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO WHERE CDFPG = 21"_s), 1);
}

// The three lookups of the condition register show the columns of their
// tables under their own titles, in their order.
TEST_P(PaymentScreensTest, TheConditionRegistersLookupsShowTheirColumnsAndTitles)
{
    finance::forms::TF_CadCondPgto f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const struct
    {
        QPushButton *botao;
        const char *tabela;
        QStringList campos, titulos;
    } casos[] = {
        {f.SpeedButton1, "t_fpgto", {u"defpg"_s, u"cdfpg"_s}, {u"Descrição"_s, u"Código"_s}},
        {f.SpeedButton3, "t_placon", {u"decta"_s, u"codred"_s}, {u"Descrição"_s, u"Código"_s}},
        {f.SpeedButton4, "t_tabpreco", {u"detab"_s, u"codtab"_s, u"txtab"_s, u"tptaxa"_s},
         {u"Descrição"_s, u"Código"_s, u"Taxa"_s, u"A/D"_s}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.tabela);
        dialogos.pedidos.clear();
        dialogos.resposta.clear();
        k.botao->click();
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos.first().tabela, QString::fromLatin1(k.tabela));
        EXPECT_EQ(dialogos.pedidos.first().campos, k.campos);
        EXPECT_EQ(dialogos.pedidos.first().titulos, k.titulos);
    }
}

// "Excluir" of a condition: one used by sales is refused with their count
// before anything is asked; one without sales is deleted after the
// question, and the screen starts a new condition either way.
TEST_P(PaymentScreensTest, AConditionIsDeletedOnlyWithoutSalesAndAfterTheQuestion)
{
    db().command(u"INSERT INTO T_FPGTO (CDFPG, DEFPG, CODRED) VALUES (20, '30 DIAS', 100), (21, '30/60', 100)"_s);
    db().command(u"INSERT INTO T_FPGTO2 (CDFPGTO, DIASVENCTO, PERCPARC, SEQPARC) VALUES (21, 30, 50, 1), (21, 60, 50, 2)"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDFPG_V, STATUS_V) VALUES (9301, 1, 20, 'E')"_s);
    finance::forms::TF_CadCondPgto f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    digitar(f.Edit1, u"20"_s);
    sair(f.Edit1);
    ASSERT_EQ(f.DBEdit165->text(), u"30 DIAS"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(),
              QStringList{u"Não Posso excluir esta Condição de Pagamento, existem - 1  Vendas para ela!!!"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO WHERE CDFPG = 20"_s), 1);

    digitar(f.Edit1, u"21"_s);
    sair(f.Edit1);
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    caixas.clear();
    caixas.answer(u"Não"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Deseja Excluir Esta Forma de Pagto?"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO WHERE CDFPG = 21"_s), 1);
    EXPECT_TRUE(f.Edit1->text().isEmpty()) << "a new condition after the answer";
    digitar(f.Edit1, u"21"_s);
    sair(f.Edit1);
    caixas.answer(u"Sim"_s);
    f.BitBtn3->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO WHERE CDFPG = 21"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FPGTO2 WHERE CDFPGTO = 21"_s), 0);
    EXPECT_TRUE(f.Edit1->text().isEmpty());
}

// The code boxes of the payment settings and of the cheque deposit open
// their lookups by F2 and by their "F2" buttons; the chosen code lands in the box.
TEST_P(PaymentScreensTest, CodeBoxesOpenTheirLookupsByF2AndTheirButtons)
{
    using finance::forms::TF_CadCondPgto;
    using finance::forms::TF_DepCheques;
    using finance::forms::Tf_CadTpgto;
    struct Caso
    {
        const char *nome;
        std::function<std::unique_ptr<QWidget>()> criar;
        std::function<QLineEdit *(QWidget &)> caixa;
        std::function<QPushButton *(QWidget &)> botao;
        const char *tabela, *retorno;
        QStringList filtros;
        bool porTecla = true;
    };
    auto cond = [this] { return std::unique_ptr<QWidget>(new TF_CadCondPgto(contexto)); };
    auto tipo = [this] { return std::unique_ptr<QWidget>(new Tf_CadTpgto(contexto)); };
    auto dep = [this] { return std::unique_ptr<QWidget>(new TF_DepCheques(contexto)); };
    auto transf = [this] {
        auto *t = new finance::forms::Tf_transferirCarteira(contexto);
        t->perguntaDaCarteira = [] { return false; };
        return std::unique_ptr<QWidget>(t);
    };
    // An entry of the cash book being changed: the account lookup offers the
    // analytic accounts of the entry's side.
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    auto entrada = [this, &livro] {
        finance::LancamentoNoCaixa l;
        l.status = u"C"_s;
        return std::unique_ptr<QWidget>(new finance::forms::TF_FluxoCx(contexto, livro, 1, 1, l));
    };
    auto C = [](QWidget &w) -> TF_CadCondPgto & { return static_cast<TF_CadCondPgto &>(w); };
    auto T = [](QWidget &w) -> Tf_CadTpgto & { return static_cast<Tf_CadTpgto &>(w); };
    const QList<Caso> casos{
        {"condition code", cond, [&](QWidget &w) { return C(w).Edit1; },
         [&](QWidget &w) { return C(w).SpeedButton1; }, "t_fpgto", "cdfpg", {}, false},
        {"condition account", cond, [&](QWidget &w) { return C(w).DBEdit1; },
         [&](QWidget &w) { return C(w).SpeedButton3; }, "t_placon", "codred", {u"tipo=A"_s}},
        {"condition price table", cond, [&](QWidget &w) { return C(w).DBEdit2; },
         [&](QWidget &w) { return C(w).SpeedButton4; }, "t_tabpreco", "codtab", {}},
        {"type account", tipo, [&](QWidget &w) { return T(w).DBEdit53; },
         [&](QWidget &w) { return T(w).SpeedButton1; }, "t_placon", "codred", {u"debcre=C"_s, u"tipo=A"_s}},
        {"type carrier", tipo, [&](QWidget &w) { return T(w).DBEdit2; },
         [&](QWidget &w) { return T(w).SpeedButton3; }, "t_bco", "cdban", {}},
        {"type card customer", tipo, [&](QWidget &w) { return T(w).DBEdit3; },
         [&](QWidget &w) { return T(w).SpeedButton4; }, "t_cli", "cdcli", {}},
        {"type card operator", tipo, [&](QWidget &w) { return T(w).DBEdit6; },
         [&](QWidget &w) { return T(w).SpeedButton5; }, "t_for", "cdfor", {}},
        {"deposit customer", dep, [](QWidget &w) { return static_cast<TF_DepCheques &>(w).codcli; },
         [](QWidget &w) { return static_cast<TF_DepCheques &>(w).SpeedButton1; }, "t_cli", "cdcli", {}},
        {"transfer account", transf,
         [](QWidget &w) { return static_cast<finance::forms::Tf_transferirCarteira &>(w).DBEdit1; },
         [](QWidget &w) { return static_cast<finance::forms::Tf_transferirCarteira &>(w).SpeedButton1; }, "t_placon",
         "codred", {u"tipo=A"_s}},
        {"cash-book entry account", entrada,
         [](QWidget &w) { return static_cast<finance::forms::TF_FluxoCx &>(w).DBEdit1; },
         [](QWidget &w) { return static_cast<finance::forms::TF_FluxoCx &>(w).SpeedButton1; }, "t_placon", "codred",
         {u"tipo=A"_s, u"debcre=C"_s}},
    };
    // Code 7 names nothing: leaving a box with it may offer the lookup again.
    caixas.answerAlways(u"Código Inválido, Pesquisar o correto?"_s, u"Não"_s);
    caixas.answerAlways(u"Código Inválido, pesquisar o correto?"_s, u"Não"_s);
    caixas.answerAlways(u"Condição de pagamento 7 não cadastrada."_s, u"OK"_s);
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        std::unique_ptr<QWidget> tela = k.criar();
        tela->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(tela.get()));
        QLineEdit *caixa = k.caixa(*tela);
        dialogos.pedidos.clear();
        dialogos.resposta = u"7"_s;
        if (k.porTecla) {
            caixa->setFocus();
            QTest::keyClick(caixa, Qt::Key_F2);
        } else {
            k.botao(*tela)->click();
        }
        ASSERT_GE(dialogos.pedidos.size(), 1);
        const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
        EXPECT_EQ(p.tabela, QString::fromLatin1(k.tabela));
        EXPECT_EQ(p.campoRetorno, QString::fromLatin1(k.retorno));
        QStringList filtros;
        for (const shell::FiltroDaConsulta &f : p.filtros)
            filtros << f.coluna + u'=' + f.valor.toString();
        EXPECT_EQ(filtros, k.filtros);
        EXPECT_EQ(caixa->text(), u"7"_s);
        // The button opens the same lookup.
        if (k.porTecla) {
            dialogos.pedidos.clear();
            k.botao(*tela)->click();
            ASSERT_GE(dialogos.pedidos.size(), 1);
            EXPECT_EQ(dialogos.pedidos.first().tabela, QString::fromLatin1(k.tabela));
        }
        caixa->clear();
        tela.reset();
        caixas.clear();
    }
}

// A title issued on a bank received in cash at the shop: the cashier puts
// the shop's wallet in the carrier box, the money goes into the wallet's
// cash book under the cash type, and the wallet's "Dinheiro" shows it.
TEST_P(PaymentScreensTest, ACashReceiptIntoTheWalletShowsInItsCashSplit)
{
    const int autocod = titulo(8, 1, "100", QDate(2024, 3, 25), "0", "0", 10, 1, 237);
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    std::unique_ptr<QWidget> dono;
    auto *f = abrir<finance::forms::TF_BaixaRec>(u"TF_BaixaRec"_s, dono);
    ASSERT_NE(f, nullptr);
    digitar(f->tit, u"8"_s);
    digitar(f->seq, u"1"_s);
    sair(f->seq);
    ASSERT_TRUE(f->titulo());
    EXPECT_EQ(f->tipo->currentData().toInt(), 1) << "the cash type is offered first";
    EXPECT_EQ(f->DBEdit3->text(), u"237"_s) << "the title's own carrier to start with";
    digitar(f->DBEdit3, u"900"_s);
    sair(f->DBEdit3);
    digitar(f->valorBaixa, u"100"_s);
    sair(f->valorBaixa);
    f->ImpRec->setChecked(false);
    caixas.clear();
    caixas.answer(u"Sim"_s); // Confirma Recebimento?
    caixas.answer(u"Sim"_s); // Incluir no livro caixa?
    f->btconf->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Recebimento?"_s, u"Incluir no livro caixa?"_s}));
    EXPECT_EQ(rows(u"SELECT STATIT FROM T_REC WHERE AUTOCOD = ?"_s, {autocod}), QStringList{u"Q"_s});
    EXPECT_EQ(rows(u"SELECT PORTBAIXA FROM T_RECB"_s), QStringList{u"900"_s});
    EXPECT_EQ(rows(u"SELECT CODPOR, CDTPG, STATUS, VALOR FROM T_FLUXOCX"_s), QStringList{u"900|1|C|100.00"_s});

    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorCARTEIRA"_s});
    finance::forms::TF_NovoCaixa livro(contexto);
    livro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&livro));
    livro.cbban->setCurrentIndex(1);
    livro.Atualizar();
    EXPECT_EQ(livro.totcre->text(), u"100,00"_s);
    EXPECT_EQ(livro.stDinCredito->text(), u"100,00"_s) << "the wallet's cash";
    EXPECT_EQ(livro.stDinhSaldoAtual->text(), u"100,00"_s);
    EXPECT_EQ(livro.stCheqCredito->text(), u"0,00"_s);
}

// The cash book's user list is that of the day in view, read again when
// the box is entered; its carrier list is read again when it drops down.
TEST_P(PaymentScreensTest, TheCashBooksUserAndCarrierListsAreReadWhenTheyAreUsed)
{
    TT_USERS bruno;
    bruno.SetCDUSU(u"BRUNO"_s);
    bruno.SetSENHA(u"Bruno#2026"_s);
    bruno.SetADM(u"N"_s);
    bruno.SetATIVO(u"S"_s);
    orm::TSimpleDAO<TT_USERS>(orm::TSimpleQuery::New(db())).Insert(bruno);
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                 "CODPOR, TRANSFSN) VALUES (1, 'ANA', ?, 'A1', 100, 1, 'HOJE', 80, 'C', 900, 'N'), "
                 "(1, 'BRUNO', ?, 'B1', 100, 1, 'ONTEM', 30, 'C', 900, 'N')"_s,
                 {procedures::sql::bind(QDateTime(hoje(), QTime())),
                  procedures::sql::bind(QDateTime(hoje().addDays(-1), QTime()))});
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    finance::forms::TF_NovoCaixa livro(contexto);
    livro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&livro));
    livro.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&livro));
    auto usuarios = [&] {
        QStringList l;
        for (int i = 0; i < livro.cbusu->count(); ++i)
            l << livro.cbusu->itemText(i);
        return l;
    };
    EXPECT_EQ(usuarios(), (QStringList{u"< Todos >"_s, u"ANA"_s}));
    livro.MonthCalendar1->setSelectedDate(hoje().addDays(-1));
    livro.Atualizar();
    livro.cbusu->setFocus();
    EXPECT_EQ(usuarios(), (QStringList{u"< Todos >"_s, u"BRUNO"_s})) << "the users of the day in view";
    livro.cbusu->setCurrentIndex(1);
    emit livro.cbusu->activated(1);
    EXPECT_EQ(livro.totcre->text(), u"30,00"_s);
    livro.DBGrid1->setFocus();
    livro.cbusu->setFocus();
    EXPECT_EQ(livro.cbusu->currentText(), u"BRUNO"_s) << "the chosen user stays while listed";

    const int antes = livro.cbban->count();
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('104', 'CAIXA ECONOMICA', 'S')"_s);
    QTest::mouseClick(livro.cbban, Qt::LeftButton);
    livro.cbban->hidePopup();
    EXPECT_EQ(livro.cbban->count(), antes + 1) << "a carrier added while the book is open";
    EXPECT_GE(livro.cbban->findData(104), 1);
}

// A day chosen on the calendar with the keys is shown as one clicked: the
// list and the figures are that day's, and "Fechar Mov" closes the day seen.
TEST_P(PaymentScreensTest, TheCashBookFollowsADayChosenWithTheKeys)
{
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                 "CODPOR, TRANSFSN) VALUES (1, 'ANA', ?, 'O1', 100, 1, 'ONTEM', 70, 'C', 900, 'N'), "
                 "(1, 'ANA', ?, 'H1', 100, 1, 'HOJE', 25, 'C', 900, 'N')"_s,
                 {procedures::sql::bind(QDateTime(hoje().addDays(-1), QTime())),
                  procedures::sql::bind(QDateTime(hoje(), QTime()))});
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    finance::forms::TF_NovoCaixa f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"HOJE"_s);
    EXPECT_EQ(f.sldant->text(), u"70,00"_s);
    f.MonthCalendar1->setFocus();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    ASSERT_EQ(f.MonthCalendar1->selectedDate(), hoje().addDays(-1));
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"ONTEM"_s);
    EXPECT_EQ(f.sldant->text(), u"0,00"_s);
    EXPECT_EQ(f.totcre->text(), u"70,00"_s);
    EXPECT_EQ(f.sldatu->text(), u"70,00"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn14->click();
    EXPECT_EQ(rows(u"SELECT HISTO FROM T_FLUXOCX WHERE FECHAMOV = 'S'"_s), QStringList{u"ONTEM"_s});
}

// "Dup Baixadas" and "Caixa Pedido" open on the day the calendar marks, the
// typed company (the logged one when it is blank) and the chosen carrier
// (none under "< Todos >"); the book is read again when they close, so an
// entry they posted is listed.
TEST_P(PaymentScreensTest, TheImportScreensOpenOnTheBooksDayCompanyAndCarrier)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    QVariantMap pedido;
    const auto registrar = [&](const QString &classe) {
        contexto.telas.registrar(classe, [&, classe](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
            auto *d = new QDialog(dono);
            QTimer::singleShot(0, d, [&, d, classe] {
                pedido = {{u"classe"_s, classe},
                          {u"dia"_s, d->property("dia")},
                          {u"cdemp"_s, d->property("cdemp")},
                          {u"codpor"_s, d->property("codpor")}};
                db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, "
                             "STATUS, CODPOR, TRANSFSN) VALUES (?, 'ANA', ?, 'I1', 100, 1, ?, 12.34, 'C', 900, 'N')"_s,
                             {d->property("cdemp"), procedures::sql::bind(d->property("dia").toDate().startOfDay()),
                              classe});
                d->accept();
            });
            return d;
        });
    };
    registrar(u"TF_ImpBxDupCx"_s);
    registrar(u"Tf_LancCx"_s);
    finance::forms::TF_NovoCaixa f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QDate dia = hoje().addDays(-3);
    f.MonthCalendar1->setSelectedDate(dia);
    f.cbemp->setEditText(u" 2 "_s);
    f.Atualizar();
    ASSERT_EQ(f.DBGrid1->rowCount(), 0);
    QTest::mouseClick(f.BitBtn4, Qt::LeftButton);
    EXPECT_EQ(pedido.value(u"classe"_s).toString(), u"TF_ImpBxDupCx"_s);
    EXPECT_EQ(pedido.value(u"dia"_s).toDate(), dia);
    EXPECT_EQ(pedido.value(u"cdemp"_s).toInt(), 2);
    ASSERT_EQ(f.DBGrid1->rowCount(), 1) << "read again once the import closed";
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), u"TF_ImpBxDupCx"_s);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"2"_s);

    // A blank company: the logged one; "< Todos >": no carrier.
    f.cbemp->setEditText(QString());
    ASSERT_EQ(f.cbban->currentText(), u"< Todos >"_s);
    QTest::mouseClick(f.BitBtn7, Qt::LeftButton);
    EXPECT_EQ(pedido.value(u"classe"_s).toString(), u"Tf_LancCx"_s);
    EXPECT_EQ(pedido.value(u"dia"_s).toDate(), dia);
    EXPECT_EQ(pedido.value(u"cdemp"_s).toInt(), 1);
    EXPECT_EQ(pedido.value(u"codpor"_s).toInt(), 0);
    EXPECT_EQ(f.cbban->currentText(), u"< Todos >"_s) << "the book's own carrier choice is left as it was";
    QStringList historicos;
    for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
        historicos << f.DBGrid1->item(r, 2)->text();
    EXPECT_EQ(historicos, QStringList{u"Tf_LancCx"_s}) << "the logged company's day once imported";
    EXPECT_EQ(f.cbemp->currentText(), u"1"_s);
    f.cbemp->setEditText(QString());
    f.BitBtn4->click();
    EXPECT_EQ(pedido.value(u"cdemp"_s).toInt(), 1) << "blank: the logged company";
}

TEST_P(PaymentScreensTest, TheCashBookShowsTheDayAndClosesIt)
{
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                 "CODPOR, TRANSFSN) VALUES (1, 'ANA', ?, 'A1', 100, 1, 'ABERTURA', 80, 'C', 900, 'N'), "
                 "(1, 'ANA', ?, 'A2', 100, 1, 'SANGRIA', 30, 'D', 900, 'N')"_s,
                 {procedures::sql::bind(QDateTime(QDate(2024, 3, 24), QTime())),
                  procedures::sql::bind(QDateTime(QDate(2024, 3, 25), QTime(10, 0)))});
    contexto.habilitados.insert(u"FluxodeCaixaAlterar1"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorCARTEIRA"_s});
    finance::forms::TF_NovoCaixa f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.cbban->count(), 2) << "< Todos > and the one carrier of the user's rights";
    EXPECT_EQ(f.MonthCalendar1->locale().monthName(3), u"março"_s) << "the calendar reads in Portuguese";
    EXPECT_EQ(f.MonthCalendar1->locale().dayName(1, QLocale::ShortFormat), u"seg."_s);
    f.cbban->setCurrentIndex(1);
    f.Atualizar();
    EXPECT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.sldant->text(), u"80,00"_s);
    EXPECT_EQ(f.totdeb->text(), u"30,00"_s);
    EXPECT_EQ(f.sldatu->text(), u"50,00"_s);
    EXPECT_EQ(f.stDinhSaldoAtual->text(), u"50,00"_s) << "CARTEIRA splits its cash";
    EXPECT_TRUE(f.BitBtn2->isEnabled());

    caixas.answer(u"Sim"_s);
    f.BitBtn14->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Tem certeza que deseja fechar o movimento deste dia?"_s});
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX WHERE FECHAMOV = 'S'"_s), 1);
    EXPECT_FALSE(f.BitBtn1->isEnabled()) << "a closed day for a user who is not an administrator";
    EXPECT_FALSE(f.BitBtn2->isEnabled());
    EXPECT_FALSE(f.BitBtn3->isEnabled());

    caixas.clear();
    caixas.answer(u"OK"_s);
    f.DBGrid1->setCurrentCell(0, 0);
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_F5);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "F5 follows \"Alterar\", disabled on a closed day";
}

// A company typed that is no code is refused with its message: the view of
// the company shown before stays, and "Fechar Mov" closes no day of any
// company in its place.
TEST_P(PaymentScreensTest, ACompanyTextThatIsNoCodeIsRefusedAndClosesNoDay)
{
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                 "CODPOR, TRANSFSN) VALUES (1, 'ANA', ?, 'A1', 100, 1, 'EMPRESA UM', 80, 'C', 900, 'N'), "
                 "(2, 'ANA', ?, 'B1', 100, 1, 'EMPRESA DOIS', 30, 'C', 900, 'N')"_s,
                 {procedures::sql::bind(QDateTime(hoje(), QTime())), procedures::sql::bind(QDateTime(hoje(), QTime()))});
    contexto.habilitados.insert(u"FluxodeCaixaAlterar1"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    finance::forms::TF_NovoCaixa f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.cbemp->setEditText(u"2"_s);
    f.Atualizar();
    ASSERT_EQ(f.DBGrid1->rowCount(), 1);
    EXPECT_EQ(f.totcre->text(), u"30,00"_s);

    const QString aviso = u"Empresa \"2x\" inválida: informe o código da empresa ou deixe o campo em branco."_s;
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.cbemp->setEditText(u"2x"_s);
    f.Atualizar();
    EXPECT_EQ(caixas.texts(), QStringList{aviso});
    EXPECT_EQ(f.DBGrid1->rowCount(), 1) << "the view shown before stays";
    EXPECT_EQ(f.totcre->text(), u"30,00"_s);

    caixas.clear();
    caixas.answer(u"OK"_s);
    caixas.setDefaultAnswer(u"Sim"_s);
    f.BitBtn14->click();
    EXPECT_EQ(caixas.texts(), QStringList{aviso}) << "refused before the question";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX WHERE FECHAMOV = 'S'"_s), 0);
}

// The rights of the cash book, each withheld and granted: without
// "Financeiro - Livro Caixa - Alterar, Excluir" neither "Alterar",
// "Excluir" nor F5 to F7 act; the cheque buttons follow their own two
// rights; on a closed day of one carrier an administrator keeps "Novo" and,
// with the right, "Alterar" and "Excluir". A click on a column title orders
// the day's list by that column.
TEST_P(PaymentScreensTest, TheCashBooksButtonsFollowTheirRightsAndTheTitlesOrderTheList)
{
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                 "CODPOR, TRANSFSN, FECHAMOV) VALUES (1, 'ANA', ?, 'A1', 100, 1, 'PRIMEIRO', 70, 'C', 900, 'N', 'S'), "
                 "(1, 'ANA', ?, 'A2', 100, 1, 'ZETA', 15, 'D', 900, 'N', NULL), "
                 "(1, 'ANA', ?, 'A3', 100, 1, 'ALFA', 40, 'C', 900, 'N', NULL)"_s,
                 {procedures::sql::bind(QDateTime(hoje().addDays(-1), QTime())),
                  procedures::sql::bind(QDateTime(hoje(), QTime())), procedures::sql::bind(QDateTime(hoje(), QTime()))});
    struct Caso
    {
        const char *nome;
        QStringList direitos;
        bool administrador;
        bool diaFechado;
        // Novo, Alterar, Excluir, Inclusão, Depositar, Substituição, Devolução
        const char *habilitados;
    };
    const Caso casos[]{
        {"no right", {}, false, false, "1000000"},
        {"change right", {u"FluxodeCaixaAlterar1"_s}, false, false, "1110000"},
        {"cheque entry right", {u"ChequesRecebidosIncluso1"_s}, false, false, "1001101"},
        {"cheque substitution right", {u"ChequesRecebidosSubstituio1"_s}, false, false, "1000010"},
        {"closed day, not an administrator", {u"FluxodeCaixaAlterar1"_s}, false, true, "0000000"},
        {"closed day, administrator", {u"FluxodeCaixaAlterar1"_s}, true, true, "1110000"},
        {"closed day, administrator without the change right", {}, true, true, "1000000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.habilitados = QSet<QString>(c.direitos.begin(), c.direitos.end());
        contexto.sessao.administrador = c.administrador;
        contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, c.administrador, {u"PortadorCARTEIRA"_s});
        finance::forms::TF_NovoCaixa f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.cbban->setCurrentIndex(f.cbban->findData(900));
        if (c.diaFechado)
            f.MonthCalendar1->setSelectedDate(hoje().addDays(-1));
        f.Atualizar();
        QString estado;
        for (const QPushButton *b : {f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn10, f.BitBtn11, f.BitBtn12, f.BitBtn13})
            estado += b->isEnabled() ? u'1' : u'0';
        EXPECT_EQ(estado.toStdString(), std::string(c.habilitados));
        if (c.diaFechado)
            continue;
        // F5 over two selected rows: a lookup only where "Alterar" acts.
        ASSERT_EQ(f.DBGrid1->rowCount(), 2);
        f.DBGrid1->setFocus();
        f.DBGrid1->selectAll();
        caixas.clear();
        caixas.answer(u"Não"_s);
        dialogos.pedidos.clear();
        dialogos.resposta = u"201"_s;
        QTest::keyClick(f.DBGrid1, Qt::Key_F5);
        EXPECT_EQ(dialogos.pedidos.size(), c.habilitados[1] == '1' ? 1 : 0);
        EXPECT_EQ(rows(u"SELECT DISTINCT CODRED FROM T_FLUXOCX"_s), QStringList{u"100"_s}) << "answered no";
    }

    // "< Todos >" on the closed day keeps "Novo" for whoever is not an administrator.
    contexto.habilitados.clear();
    contexto.sessao.administrador = false;
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorCARTEIRA"_s});
    finance::forms::TF_NovoCaixa f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.MonthCalendar1->setSelectedDate(hoje());
    f.cbban->setCurrentIndex(0);
    f.Atualizar();
    auto historicos = [&] {
        QStringList l;
        for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
            l << f.DBGrid1->item(r, 2)->text();
        return l;
    };
    EXPECT_EQ(historicos(), (QStringList{u"ZETA"_s, u"ALFA"_s})) << "by entry number";
    emit f.DBGrid1->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(historicos(), (QStringList{u"ALFA"_s, u"ZETA"_s})) << "by history";
    emit f.DBGrid1->horizontalHeader()->sectionClicked(3);
    EXPECT_EQ(historicos(), (QStringList{u"ZETA"_s, u"ALFA"_s})) << "by value: 15 before 40";
    db().command(u"UPDATE T_FLUXOCX SET VALOR = 90 WHERE NUMDOC = 'A2'"_s);
    f.Atualizar();
    EXPECT_EQ(historicos(), (QStringList{u"ALFA"_s, u"ZETA"_s})) << "by value: 40 before 90";
    f.MonthCalendar1->setSelectedDate(hoje().addDays(-1));
    f.Atualizar();
    EXPECT_TRUE(f.BitBtn1->isEnabled()) << "all carriers: the closed day does not lock \"Novo\"";
}

// "Caixa Pedido" opens the store registers' entries for the book's day,
// company and carrier; once they were imported the book shows the logged
// company's day, and a screen left without importing leaves the book as
// it was.
TEST_P(PaymentScreensTest, AfterTheStoreEntriesAreImportedTheBookShowsTheLoggedCompany)
{
    int resposta = QDialog::Accepted;
    QVariant empresaPedida;
    contexto.telas.registrar(u"Tf_LancCx"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        QTimer::singleShot(0, d, [d, &resposta, &empresaPedida] {
            empresaPedida = d->property("cdemp");
            d->done(resposta);
        });
        return d;
    });
    finance::forms::TF_NovoCaixa livro(contexto);
    livro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&livro));
    livro.cbemp->addItem(u"2"_s);
    for (const int r : {QDialog::Rejected, QDialog::Accepted}) {
        SCOPED_TRACE(r == QDialog::Accepted ? "imported" : "left");
        resposta = r;
        livro.cbemp->setCurrentIndex(livro.cbemp->findText(u"2"_s));
        QTest::mouseClick(livro.BitBtn7, Qt::LeftButton);
        EXPECT_EQ(empresaPedida.toInt(), 2) << "the book's company goes to the screen";
        EXPECT_EQ(livro.cbemp->currentText(), r == QDialog::Accepted ? u"1"_s : u"2"_s);
    }
}

// F5, F6 and F7 on the cash book change the account, type or carrier of
// every selected entry; one row selected is refused; "Excluir" asks, deletes
// and leaves the cursor on the new last row.
TEST_P(PaymentScreensTest, TheCashBooksKeysChangeTheSelectedEntriesAndExcluirDeletesOne)
{
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                 "CODPOR, TRANSFSN) VALUES (1, 'ANA', ?, 'A1', 100, 1, 'UM', 10, 'C', 900, 'N'), "
                 "(1, 'ANA', ?, 'A2', 100, 1, 'DOIS', 20, 'C', 900, 'N'), "
                 "(1, 'ANA', ?, 'A3', 100, 1, 'TRES', 30, 'C', 900, 'N')"_s,
                 {procedures::sql::bind(QDateTime(hoje(), QTime())), procedures::sql::bind(QDateTime(hoje(), QTime())),
                  procedures::sql::bind(QDateTime(hoje(), QTime()))});
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    contexto.habilitados << u"FluxodeCaixaAlterar1"_s;
    finance::forms::TF_NovoCaixa f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_EQ(f.DBGrid1->rowCount(), 3);
    ASSERT_TRUE(f.BitBtn2->isEnabled());
    f.DBGrid1->setFocus();

    // One row: refused before any lookup.
    f.DBGrid1->clearSelection();
    f.DBGrid1->selectRow(0);
    caixas.answer(u"OK"_s);
    dialogos.pedidos.clear();
    QTest::keyClick(f.DBGrid1, Qt::Key_F5);
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecione mais de 01 registro..."_s});
    EXPECT_TRUE(dialogos.pedidos.isEmpty());

    struct Tecla
    {
        Qt::Key tecla;
        const char *tabela, *pergunta, *coluna, *antes, *depois;
    };
    for (const Tecla &t :
         {Tecla{Qt::Key_F5, "t_placon", "Deseja alterar todos os registros selecionados para a nova Conta do Plano de Contas?",
                "CODRED", "100", "201"},
          Tecla{Qt::Key_F6, "t_tpgto", "Deseja alterar todos os registros selecionados para o novo tipo de pagamento?",
                "CDTPG", "1", "4"},
          Tecla{Qt::Key_F7, "t_bco", "Deseja alterar todos os registros selecionados para o novo portador?", "CODPOR",
                "900", "341"}}) {
        SCOPED_TRACE(t.coluna);
        f.DBGrid1->clearSelection();
        f.DBGrid1->selectRow(0);
        f.DBGrid1->selectionModel()->select(f.DBGrid1->model()->index(2, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        dialogos.pedidos.clear();
        const QString depois = QString::fromLatin1(t.depois);
        dialogos.resposta = depois;
        QTest::keyClick(f.DBGrid1, t.tecla);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos.first().tabela, QString::fromLatin1(t.tabela));
        EXPECT_EQ(caixas.texts(), (QStringList{QString::fromUtf8(t.pergunta), u"Concluido!"_s}));
        EXPECT_EQ(rows(u"SELECT NUMDOC, %1 FROM T_FLUXOCX ORDER BY NUMDOC"_s.arg(QString::fromLatin1(t.coluna))),
                  (QStringList{u"A1|"_s + depois, u"A2|"_s + QString::fromLatin1(t.antes), u"A3|"_s + depois}))
            << "the selected rows only";
    }

    // "Excluir" on the last row: asked, deleted, the cursor on the new last.
    f.DBGrid1->setCurrentCell(2, 0);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Seu log sera gravado, continua com estorno deste lancamento?"_s});
    EXPECT_EQ(rows(u"SELECT NUMDOC FROM T_FLUXOCX ORDER BY NUMDOC"_s), (QStringList{u"A1"_s, u"A2"_s}));
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.DBGrid1->currentRow(), 1);
    EXPECT_EQ(f.Label2->text(), u"Historico: DOIS"_s);
}

// "Novo" of the cash book for a user without the right to post credits:
// the status is a fixed "D", "Transferência" needs its right, a missing
// account is named and focused, and "Confirma os Dados?" writes the debit.
TEST_P(PaymentScreensTest, ANewEntryOfAUserWithoutTheCreditRightIsADebitConfirmedBeforeItIsWritten)
{
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorCARTEIRA"_s});
    finance::forms::TF_NovoCaixa livro(contexto);
    livro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&livro));
    livro.cbban->setCurrentIndex(1);
    livro.Atualizar();
    ASSERT_TRUE(livro.BitBtn1->isEnabled());
    bool visto = false;
    QStringList ditos;
    modais.expect([&](QWidget *w) {
        auto *f = qobject_cast<finance::forms::TF_FluxoCx *>(w);
        ASSERT_NE(f, nullptr) << w->metaObject()->className();
        visto = true;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f));
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        EXPECT_EQ(f->windowTitle(), u".:: Mnt Caixa"_s);
        EXPECT_EQ(f->DBEdit8->text(), u"D"_s);
        EXPECT_FALSE(f->DBEdit8->isEnabled()) << "only debits without the credit right";
        EXPECT_FALSE(f->DBCheckBox1->isEnabled()) << "no transfer right";
        EXPECT_EQ(f->DBEdit4->text(), u"1"_s) << "the logged company";
        EXPECT_EQ(f->focusWidget(), f->DBEdit4);
        EXPECT_EQ(f->DBLookupComboBox2->currentText(), u"CARTEIRA"_s) << "the cash book's carrier";
        digitar(f->DBEdit3, u"d1"_s);
        digitar(f->DBEdit5, u"sangria"_s);
        digitar(f->DBEdit7, u"12.5"_s);
        EXPECT_EQ(f->DBEdit7->text(), u"12,5"_s);
        f->DBLookupComboBox1->setCurrentIndex(f->DBLookupComboBox1->findData(1));
        caixas.clear();
        caixas.answer(u"OK"_s);
        f->BitBtn3->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Informar o Código da Conta"_s});
        EXPECT_EQ(f->focusWidget(), f->DBEdit1);
        digitar(f->DBEdit1, u"100"_s);
        QTest::keyClick(f->DBEdit1, Qt::Key_Tab);
        EXPECT_EQ(f->st_conta->text(), u"CAIXA"_s);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        f->BitBtn3->click();
        ditos = caixas.texts();
    });
    livro.BitBtn1->click();
    EXPECT_TRUE(visto);
    EXPECT_EQ(ditos, QStringList{u"Confirma os Dados?"_s});
    EXPECT_EQ(rows(u"SELECT NUMDOC, HISTO, VALOR, STATUS, CODPOR, CDTPG, CODRED, CODUSU, TRANSFSN FROM T_FLUXOCX"_s),
              QStringList{u"D1|SANGRIA|12.50|D|900|1|100|ANA|N"_s});
    EXPECT_EQ(livro.totdeb->text(), u"12,50"_s) << "the book refreshed";
}

// The standard history texts typed on their screen: a number loads its
// text, an edited text is updated under it, an unknown number typed over
// gets a new number from the database, and "Salvar" with nothing typed
// writes nothing.
TEST_P(PaymentScreensTest, HistoryTextsAreLoadedByNumberChangedAndAddedUnderTheDatabasesNumber)
{
    const int existente = procedures::sql::insert(db(), u"T_HISTPAD"_s, {{u"HISTORICO"_s, u"PAGTO FORNECEDOR"_s}},
                                                  u"AUTOCOD"_s)
                              .toInt();
    finance::forms::TF_CadHistPad f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), u"CADASTRO DE HISTÓRICO PADRONIZADO"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    f.BitBtn2->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HISTPAD"_s), 1) << "nothing typed, nothing saved";

    digitar(f.Edit1, QString::number(existente));
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_EQ(f.DBEdit2->text(), u"PAGTO FORNECEDOR"_s);
    EXPECT_EQ(QApplication::focusWidget(), f.DBEdit2) << "Enter moves on";
    digitar(f.DBEdit2, u"pagto de fornecedor"_s);
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT AUTOCOD, HISTORICO FROM T_HISTPAD"_s),
              QStringList{u"%1|PAGTO DE FORNECEDOR"_s.arg(existente)});
    EXPECT_TRUE(f.Edit1->text().isEmpty()) << "back to an empty screen";

    digitar(f.Edit1, u"777"_s);
    QTest::keyClick(f.Edit1, Qt::Key_Return);
    EXPECT_TRUE(f.DBEdit2->text().isEmpty());
    digitar(f.DBEdit2, u"tarifa bancaria"_s);
    f.BitBtn2->click();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HISTPAD WHERE AUTOCOD = 777"_s), 0) << "not under the typed number";
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_HISTPAD WHERE HISTORICO = 'TARIFA BANCARIA' AND AUTOCOD > ?"_s,
                    {existente}),
              1);

    // The "F2" button looks the texts up by number and description; the
    // number chosen goes into the code, which takes the focus.
    dialogos.pedidos.clear();
    dialogos.resposta = QString::number(existente);
    f.SpeedButton1->click();
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.first().tabela, u"t_histpad"_s);
    EXPECT_EQ(dialogos.pedidos.first().campos, (QStringList{u"autocod"_s, u"historico"_s}));
    EXPECT_EQ(dialogos.pedidos.first().titulos, (QStringList{u"Código"_s, u"Descrição"_s}));
    EXPECT_EQ(f.Edit1->text(), QString::number(existente));
    EXPECT_EQ(QApplication::focusWidget(), f.Edit1);
    // The screen is taken apart with the focus still in the code box: the
    // box losing it calls nothing on the screen being destroyed.
}

// "Resumo Dia" needs one carrier and lists its day per status; "Resumo
// Geral" drops the account tab and nets each type and carrier up to the day.
TEST_P(PaymentScreensTest, TheDayAndGeneralSummariesOfTheCashBook)
{
    auto lancar = [&](const QDate &d, int codpor, int cdtpg, const char *status, int valor) {
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, CODRED, CDTPG, HISTO, VALOR, STATUS, CODPOR, "
                     "TRANSFSN) VALUES (1, 'ANA', ?, 100, ?, 'MOV', ?, ?, ?, 'N')"_s,
                     {procedures::sql::bind(d.startOfDay()), cdtpg, valor, QString::fromLatin1(status), codpor});
    };
    lancar(hoje(), 900, 1, "C", 100);
    lancar(hoje(), 900, 1, "D", 30);
    lancar(hoje().addDays(-1), 900, 4, "C", 50);
    lancar(hoje(), 341, 1, "C", 20);
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorCARTEIRA"_s, u"PortadorITAU"_s});
    finance::forms::TF_NovoCaixa livro(contexto);
    livro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&livro));
    caixas.answer(u"OK"_s);
    livro.BitBtn9->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Por favor escolha um portador!"_s});
    livro.cbban->setCurrentIndex(livro.cbban->findData(900));
    ASSERT_GT(livro.cbban->currentIndex(), 0);
    const auto linhas = &FinanceScreenTest::textosDaGrade;
    QStringList porPortador, porTipo, porConta;
    int abas = 0;
    auto ler = [&](QWidget *w) {
        auto *r = qobject_cast<finance::forms::TF_ResumoFluxoCx *>(w);
        ASSERT_NE(r, nullptr) << w->metaObject()->className();
        EXPECT_EQ(r->windowTitle(), u"Resumo do Caixa"_s);
        porPortador = linhas(r->DBGrid1);
        porTipo = linhas(r->DBGrid2);
        porConta = linhas(r->DBGrid3);
        abas = r->TabSet1->count();
        r->bt->click();
    };
    modais.expect(ler);
    livro.BitBtn9->click();
    EXPECT_EQ(abas, 3);
    EXPECT_EQ(porPortador, (QStringList{u"900|CARTEIRA|100,00|C"_s, u"900|CARTEIRA|30,00|D"_s}));
    EXPECT_EQ(porTipo, (QStringList{u"1|DINHEIRO|100,00|C"_s, u"1|DINHEIRO|30,00|D"_s}));
    EXPECT_EQ(porConta, (QStringList{u"100|CAIXA|100,00|C"_s, u"100|CAIXA|30,00|D"_s}));
    modais.expect(ler);
    livro.BitBtn5->click();
    EXPECT_EQ(abas, 2) << "no account tab in the general summary";
    EXPECT_EQ(porTipo, (QStringList{u"1|DINHEIRO|70,00|"_s, u"4|CHEQUE|50,00|"_s})) << "the wallet's types only";
    EXPECT_EQ(porPortador, (QStringList{u"341|ITAU|20,00|"_s, u"900|CARTEIRA|120,00|"_s})) << "every carrier";
}

TEST_P(PaymentScreensTest, TheCashFlowReportTellsAnEmptyPeriodAndPreviewsTheOthers)
{
    finance::forms::Tf_ConsRelFluxoCx f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.ini->text(), u"25/03/2024"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Não há movimentação neste período!"_s});
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, CODRED, CDTPG, HISTO, VALOR, STATUS, CODPOR) "
                 "VALUES (1, 'ANA', ?, 100, 1, 'VENDA', 80, 'C', 341)"_s,
                 {procedures::sql::bind(QDateTime(QDate(2024, 3, 25), QTime(15, 30)))});
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    EXPECT_TRUE(dialogos.paginas.isEmpty()) << "ITAU is not among the user's carriers";
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorITAU"_s});
    f.BitBtn3->click();
    EXPECT_EQ(dialogos.paginas.size(), 1) << "the entry stored at 15:30 is in the period";
}

// The day's three cash receipts on the wallet, seen with all carriers:
// the cash book's "Dinheiro" and the cash-flow print's position count them
// (a bank's receipt apart), and the print names all companies in words.
TEST_P(PaymentScreensTest, WithAllCarriersTheWalletsCashShowsOnTheBookAndThePrint)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorCARTEIRA"_s, u"PortadorITAU"_s});
    auto lancar = [&](const QDate &d, int codpor, int valor) {
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, CODRED, CDTPG, HISTO, VALOR, STATUS, CODPOR, "
                     "TRANSFSN) VALUES (1, 'ANA', ?, 100, 1, 'VENDA', ?, 'C', ?, 'N')"_s,
                     {procedures::sql::bind(d.startOfDay()), valor, codpor});
    };
    lancar(hoje().addDays(-1), 900, 15);
    for (const int valor : {30, 20, 10})
        lancar(hoje(), 900, valor);
    lancar(hoje(), 341, 50);
    {
        finance::forms::TF_NovoCaixa livro(contexto);
        livro.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&livro));
        ASSERT_EQ(livro.cbban->currentIndex(), 0) << "< Todos >";
        EXPECT_EQ(livro.totcre->text(), u"110,00"_s);
        EXPECT_EQ(livro.stValorDinhSaldAnt->text(), u"15,00"_s);
        EXPECT_EQ(livro.stDinCredito->text(), u"60,00"_s) << "the wallet's cash, not the bank's";
        EXPECT_EQ(livro.stDinhSaldoAtual->text(), u"75,00"_s);
        EXPECT_EQ(livro.stCheqCredito->text(), u"0,00"_s);
    }
    finance::forms::Tf_ConsRelFluxoCx f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_EQ(f.cbemp->currentText(), u"< Todas >"_s);
    f.BitBtn3->click();
    ASSERT_EQ(dialogos.paginas.size(), 1);
    const QStringList textos = dialogos.visualizado.pages.first().texts();
    EXPECT_TRUE(textos.contains(u"Todas as empresas"_s)) << textos.join(u" | "_s).toStdString();
    EXPECT_TRUE(textos.contains(u"CAIXA Todos os portadores"_s));
    EXPECT_FALSE(textos.contains(u"< Todas >"_s));
    EXPECT_TRUE(textos.contains(u"110,00"_s)) << "Total Crédito";
    EXPECT_TRUE(textos.contains(u"60,00"_s)) << "the wallet's cash credits";
    EXPECT_TRUE(textos.contains(u"75,00"_s)) << "the wallet's cash at the end of the day";
}

// The import of the day's settlements: "Marcar Tudo" marks from the current
// row down, an imported settlement is drawn grey and can be marked again,
// and another company lists its own settlements of the same day.
TEST_P(PaymentScreensTest, TheImportMarksFromTheCurrentRowAndGreysWhatWasImported)
{
    const int t1 = titulo(10, 1, "100", QDate(2024, 3, 20));
    const QDateTime registro(hoje(), QTime(9, 0));
    for (const char *valor : {"10", "20", "30", "40"})
        procedures::sql::insert(db(), u"T_RECB"_s,
                                {{u"CODREC"_s, t1}, {u"VALOR"_s, reais(valor).toVariant()}, {u"CODRED"_s, 500},
                                 {u"CDTPG"_s, 1}, {u"PORTBAIXA"_s, 341},
                                 {u"IMPCX"_s, QString::fromLatin1(valor) == u"20"_s ? u"S"_s : u"N"_s},
                                 {u"DTREGISTRO"_s, procedures::sql::bind(registro)}, {u"EMPREC"_s, 1}});
    finance::forms::TF_ImpBxDupCx f(contexto);
    ASSERT_TRUE(mostrarDoDia(f, hoje(), 1));
    ASSERT_EQ(f.DBGrid1->rowCount(), 4);
    EXPECT_EQ(f.data->text(), hoje().toString(u"dd/MM/yyyy"_s)) << "\"Data Inclusão Livro\" starts today";
    EXPECT_EQ(f.DBGrid1->item(1, 6)->text(), u"20,00"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 5)->foreground().color(), QColor(0x80, 0x80, 0x80)) << "already imported";
    EXPECT_NE(f.DBGrid1->item(0, 5)->foreground().color(), QColor(0x80, 0x80, 0x80));
    f.DBGrid1->setCurrentCell(1, 0);
    f.BitBtn1->click();
    QStringList marcas;
    for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
        marcas << f.DBGrid1->item(r, 0)->text();
    EXPECT_EQ(marcas, (QStringList{u" "_s, u"*"_s, u"*"_s, u"*"_s})) << "from the current row to the last";

    // The company list is read again when it drops down, the company in
    // view still chosen.
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (3, 'LOJA SUL LTDA', 'SUL')"_s);
    ASSERT_EQ(f.cbemp->findText(u"3"_s), -1);
    QTest::mouseClick(f.cbemp, Qt::LeftButton);
    f.cbemp->hidePopup();
    EXPECT_GE(f.cbemp->findText(u"3"_s), 0);
    EXPECT_EQ(f.cbemp->currentText(), u"1"_s);

    // Another company: its settlements of the same day, none here; back to
    // the first, the day's four again.
    f.cbemp->setCurrentIndex(f.cbemp->findText(u"2"_s));
    emit f.cbemp->activated(f.cbemp->currentIndex());
    EXPECT_EQ(f.DBGrid1->rowCount(), 0);
    f.cbemp->setCurrentIndex(f.cbemp->findText(u"1"_s));
    emit f.cbemp->activated(f.cbemp->currentIndex());
    EXPECT_EQ(f.DBGrid1->rowCount(), 4);

    // The imported one marked again goes into the book again.
    f.DBGrid1->setCurrentCell(1, 0);
    f.DBGrid1->setFocus();
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    f.BitBtn2->click();
    EXPECT_EQ(rows(u"SELECT VALOR, STATUS FROM T_FLUXOCX"_s), QStringList{u"20.00|C"_s});
}

// The settlements of another company's titles, listed for the day the
// cash book shows: Enter marks a row and goes to the next; an impossible
// "Data Inclusão Livro" stops the import with nothing written; the entry
// is dated by that box, carries the row's company and its columns, and
// only the marked settlement is flagged.
TEST_P(PaymentScreensTest, TheImportDatesItsEntriesByTheBookDateAndKeepsTheRowsCompany)
{
    const int t1 = titulo(12, 3, "90", QDate(2024, 3, 10), "0", "0", 30, 2, 237);
    const QDateTime registro(hoje(), QTime(16, 45));
    QList<int> ids;
    for (const char *valor : {"15", "25"})
        ids << procedures::sql::insert(db(), u"T_RECB"_s,
                                       {{u"CODREC"_s, t1}, {u"VALOR"_s, reais(valor).toVariant()},
                                        {u"CODRED"_s, 500}, {u"CDTPG"_s, 4}, {u"PORTBAIXA"_s, 237},
                                        {u"CODUSU"_s, u"MARIA"_s}, {u"DTBAI"_s, procedures::sql::bind(registro)},
                                        {u"DTREGISTRO"_s, procedures::sql::bind(registro)}, {u"EMPREC"_s, 2}},
                                       u"AUTOCOD"_s)
                   .toInt();
    finance::forms::TF_ImpBxDupCx f(contexto);
    ASSERT_TRUE(mostrarDoDia(f, hoje(), 2));
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    EXPECT_EQ(f.cbemp->currentText(), u"2"_s);
    QStringList linha;
    for (int c = 1; c < f.DBGrid1->columnCount(); ++c)
        linha << f.DBGrid1->item(1, c)->text();
    EXPECT_EQ(linha.join(u'|').toStdString(), "2|25/03/2024 16:45|12/3|25/03/2024|JOAO LIMA|25,00|500|C|237|4|MARIA");
    f.DBGrid1->setFocus();
    f.DBGrid1->setCurrentCell(1, 0);
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f.DBGrid1->item(1, 0)->text(), u"*"_s);
    f.DBGrid1->setCurrentCell(0, 0);
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f.DBGrid1->currentRow(), 1) << "Enter goes on to the next row";
    QTest::keyClick(f.DBGrid1, Qt::Key_Return);
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"*"_s);
    EXPECT_EQ(f.DBGrid1->item(1, 0)->text(), u" "_s) << "a second Enter takes the mark off";

    f.data->setText(u"31/02/2024"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"31/02/2024"_s)) << caixas.texts().first().toStdString();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);

    f.data->setText(u"27/03/2024"_s);
    f.BitBtn2->click();
    EXPECT_FALSE(f.isVisible()) << "the screen closes after the import";
    EXPECT_EQ(rows(u"SELECT CDEMP, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, CODPOR, STATUS, CODUSU, TRANSFSN "
                   "FROM T_FLUXOCX"_s)
                  .join(u'\n')
                  .toStdString(),
              "2|2024-03-27 00:00:00|12/3|500|4|JOAO LIMA|15.00|237|C|ANA|N");
    EXPECT_EQ(rows(u"SELECT AUTOCOD, COALESCE(IMPCX, 'N') FROM T_RECB ORDER BY AUTOCOD"_s),
              (QStringList{u"%1|S"_s.arg(ids[0]), u"%1|N"_s.arg(ids[1])}));
}

// The cash book's day, not today's, bounds the list for every company: a
// settlement at 23:59:30 is in, one at midnight before or after is out; the
// receivables come before the payables though the payable was registered
// earlier; another company chosen lists its settlements of that same day.
TEST_P(PaymentScreensTest, TheImportListsTheCashBooksDayForEachCompanyReceivablesFirst)
{
    const QDate dia = hoje().addDays(-2);
    const int t1 = titulo(41, 1, "300", QDate(2024, 3, 1));
    const int t2 = titulo(42, 2, "300", QDate(2024, 3, 1), "0", "0", 30, 2, 237);
    auto baixa = [&](int codrec, const char *valor, const QDateTime &registro, int emprec) {
        procedures::sql::insert(db(), u"T_RECB"_s,
                                {{u"CODREC"_s, codrec}, {u"VALOR"_s, reais(valor).toVariant()}, {u"CODRED"_s, 500},
                                 {u"CDTPG"_s, 1}, {u"PORTBAIXA"_s, 341},
                                 {u"DTBAI"_s, procedures::sql::bind(registro)},
                                 {u"DTREGISTRO"_s, procedures::sql::bind(registro)}, {u"EMPREC"_s, emprec}});
    };
    baixa(t1, "11", dia.startOfDay().addSecs(-1), 1);
    baixa(t1, "12", QDateTime(dia, QTime(23, 59, 30)), 1);
    baixa(t1, "13", dia.addDays(1).startOfDay(), 1);
    baixa(t2, "21", QDateTime(dia, QTime(12, 0)), 2);
    baixa(t2, "22", QDateTime(hoje(), QTime(12, 0)), 2);
    pagamentoRegistrado(77, "ATACADO NORTE", "NF9", "1", "31", QDateTime(dia, QTime(8, 0)));
    const auto lista = [](const finance::forms::TF_ImpBxDupCx &f) {
        QStringList l;
        for (int r = 0; r < f.DBGrid1->rowCount(); ++r)
            l << u"%1|%2|%3|%4"_s.arg(f.DBGrid1->item(r, 1)->text(), f.DBGrid1->item(r, 3)->text(),
                                      f.DBGrid1->item(r, 6)->text(), f.DBGrid1->item(r, 8)->text());
        return l.join(u'\n').toStdString();
    };
    finance::forms::TF_ImpBxDupCx f(contexto);
    ASSERT_TRUE(mostrarDoDia(f, dia, 1));
    EXPECT_EQ(lista(f), "1|41/1|12,00|C\n1|NF9/1|31,00|D");
    EXPECT_EQ(f.DBGrid1->item(0, 2)->text(), QDateTime(dia, QTime(23, 59, 30)).toString(u"dd/MM/yyyy hh:mm"_s));
    f.cbemp->setCurrentIndex(f.cbemp->findText(u"2"_s));
    emit f.cbemp->activated(f.cbemp->currentIndex());
    EXPECT_EQ(lista(f), "2|42/2|21,00|C") << "the cash book's day, not today";
}

// An import that fails part of the way writes nothing: neither the entries
// already posted nor the flags already set stay, the message says why and
// the screen stays open with its marks, to import again once it can.
TEST_P(PaymentScreensTest, AnImportThatFailsPartOfTheWayWritesNothing)
{
    const int t1 = titulo(51, 1, "300", QDate(2024, 3, 1));
    const QDateTime registro(hoje(), QTime(10, 15));
    const int recb = procedures::sql::insert(db(), u"T_RECB"_s,
                                             {{u"CODREC"_s, t1}, {u"VALOR"_s, reais("44").toVariant()},
                                              {u"CODRED"_s, 500}, {u"CDTPG"_s, 1}, {u"PORTBAIXA"_s, 341},
                                              {u"DTREGISTRO"_s, procedures::sql::bind(registro)}, {u"EMPREC"_s, 1}},
                                             u"AUTOCOD"_s)
                         .toInt();
    const int pagb = pagamentoRegistrado(78, "ATACADO LESTE", "NF10", "2", "33", registro);
    const auto nadaGravado = [&] {
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB WHERE IMPCX = 'S'"_s), 0);
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_PAGB WHERE IMPCX = 'S'"_s), 0);
    };
    finance::forms::TF_ImpBxDupCx f(contexto);
    ASSERT_TRUE(mostrarDoDia(f, hoje(), 1));
    ASSERT_EQ(f.DBGrid1->rowCount(), 2);
    f.DBGrid1->setCurrentCell(0, 0);
    f.BitBtn1->click();

    // The payable's entry refused by the database, after the receivable's.
    test::injectFailure(db(), u"T_FLUXOCX"_s, u"INSERT"_s, u"NEW.STATUS = 'D'"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    test::removeInjectedFailure(db(), u"T_FLUXOCX"_s);
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(caixas.texts().first().contains(u"falha injetada"_s)) << caixas.texts().first().toStdString();
    EXPECT_TRUE(f.isVisible());
    nadaGravado();

    // The payable's settlement gone meanwhile: its flag finds nothing.
    db().command(u"DELETE FROM T_PAGB WHERE AUTOCOD = ?"_s, {pagb});
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn2->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"A baixa NF10/2 (ATACADO LESTE) não existe mais: nada foi importado."_s});
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.DBGrid1->item(0, 0)->text(), u"*"_s) << "the marks stay";
    nadaGravado();
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB WHERE AUTOCOD = ?"_s, {recb}), 1);
}

// The company lists of the cash book and of the cheque deposit are read
// again each time they drop down, the blank entry chosen.
TEST_P(PaymentScreensTest, TheCompanyListsAreReadAgainWhenTheyDropDown)
{
    finance::forms::TF_NovoCaixa livro(contexto);
    livro.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&livro));
    finance::forms::TF_DepCheques deposito(contexto);
    deposito.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&deposito));
    EXPECT_EQ(deposito.cbemp->currentText(), u"1"_s) << "the logged company to start";
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (3, 'LOJA SUL LTDA', 'SUL')"_s);
    for (QComboBox *c : {livro.cbemp, deposito.cbemp}) {
        SCOPED_TRACE(c->window()->objectName().toStdString());
        EXPECT_EQ(c->findText(u"3"_s), -1);
        QTest::mouseClick(c, Qt::LeftButton);
        c->hidePopup();
        EXPECT_GE(c->findText(u"3"_s), 1) << "a company added while the screen is open";
        EXPECT_EQ(c->currentIndex(), 0);
        EXPECT_TRUE(c->currentText().isEmpty());
    }
}

// The cheque deposit offers every active carrier by name, whatever the
// user's carrier rights; an inactive one is not offered.
TEST_P(PaymentScreensTest, TheDepositOffersEveryActiveCarrierByName)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('104', 'CAIXA ECONOMICA', 'N'), "
                 "('001', 'BANCO DO BRASIL', 'S')"_s);
    for (const bool administrador : {false, true}) {
        contexto.sessao.administrador = administrador;
        contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, administrador, {u"PortadorCARTEIRA"_s});
        finance::forms::TF_DepCheques f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        QStringList nomes;
        for (int i = 0; i < f.banco->count(); ++i)
            nomes << f.banco->itemText(i);
        EXPECT_EQ(nomes, (QStringList{u"BANCO DO BRASIL"_s, u"BRADESCO"_s, u"CARTEIRA"_s, u"ITAU"_s}))
            << administrador;
        EXPECT_EQ(f.banco->currentIndex(), 0) << "the first name to start";
        EXPECT_EQ(f.banco->currentData().toInt(), 1);
    }
}

// The deposit's carriers in the order of the names it shows: a name stored
// with a leading blank or in small letters takes its place among the others,
// on both engines, and the name chosen deposits into its own carrier.
TEST_P(PaymentScreensTest, TheDepositListsTheCarriersByTheNamesItShows)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('777', ' ZEBRA CREDITO', 'S'), "
                 "('555', 'banco local', 'S'), ('001', 'BANCO DO BRASIL', 'S')"_s);
    finance::forms::TF_DepCheques f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(itensDaLista(f.banco), "BANCO DO BRASIL,banco local,BRADESCO,CARTEIRA,ITAU,ZEBRA CREDITO");
    QList<int> codigos;
    for (int i = 0; i < f.banco->count(); ++i)
        codigos << f.banco->itemData(i).toInt();
    EXPECT_EQ(codigos, (QList<int>{1, 555, 237, 900, 341, 777}));
    EXPECT_EQ(f.banco->currentIndex(), 0) << "the first name to start";
}

// The entry form offers the active carriers, and a user with a carrier of
// their own only that one.
TEST_P(PaymentScreensTest, AUserWithACarrierOfTheirOwnPostsOnItAlone)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    auto portadores = [&] {
        finance::forms::TF_FluxoCx f(contexto, livro, 0, 0, finance::LancamentoNoCaixa{});
        QStringList nomes;
        for (int i = 0; i < f.DBLookupComboBox2->count(); ++i)
            nomes << f.DBLookupComboBox2->itemText(i);
        nomes.sort();
        return nomes;
    };
    EXPECT_EQ(portadores(), (QStringList{u"BRADESCO"_s, u"CARTEIRA"_s, u"ITAU"_s}));
    contexto.usuario.SetPORTADOR(u"900-CARTEIRA"_s);
    EXPECT_EQ(portadores(), QStringList{u"CARTEIRA"_s});

    // Enter in the carrier and type lists moves on, as in every box.
    finance::forms::TF_FluxoCx f(contexto, livro, 0, 0, finance::LancamentoNoCaixa{});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (QComboBox *lista : {f.DBLookupComboBox2, f.DBLookupComboBox1}) {
        lista->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), lista);
        QTest::keyClick(lista, Qt::Key_Return);
        EXPECT_NE(QApplication::focusWidget(), lista) << lista->objectName().toStdString();
    }
}

// The entry form checks its company and its account on every leaving of
// their boxes, changed or not, and asks the database once per value for the
// life of the form: a row changed after its first answer is not seen, and a
// value found missing stays missing.
TEST_P(PaymentScreensTest, TheEntryFormChecksOnEveryLeavingAndAsksEachValueOnce)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (5, 'LOJA LESTE LTDA', 'LESTE')"_s);
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    finance::forms::TF_FluxoCx f(contexto, livro, 0, 0, finance::LancamentoNoCaixa{});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    ASSERT_EQ(f.focusWidget(), f.DBEdit4);

    struct Saida
    {
        const char *empresa;
        const char *antes;  // SQL run before this leaving
        bool incorreta;
    };
    const Saida empresas[] = {
        {"7", nullptr, true},
        {"7", nullptr, true}, // left again unchanged: asked again, and said again
        {"7", "INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (7, 'LOJA OESTE LTDA', 'OESTE')", true},
        {"5", nullptr, false},
        {"5", "DELETE FROM T_EMP WHERE CDEMP = 5", false},
        {"0", nullptr, true},
        {"x", nullptr, true},
        {"1", nullptr, false},
    };
    for (const Saida &s : empresas) {
        SCOPED_TRACE(std::string(s.empresa) + (s.antes ? " after a change" : ""));
        if (s.antes)
            db().command(QString::fromLatin1(s.antes));
        f.DBEdit4->setFocus();
        if (f.DBEdit4->text() != QString::fromLatin1(s.empresa))
            digitar(f.DBEdit4, QString::fromLatin1(s.empresa));
        caixas.clear();
        if (s.incorreta)
            caixas.answer(u"OK"_s);
        QTest::keyClick(f.DBEdit4, Qt::Key_Tab);
        EXPECT_EQ(caixas.texts(), s.incorreta ? QStringList{u"Empresa incorreta!"_s} : QStringList{});
        EXPECT_EQ(f.focusWidget(), f.DBEdit2) << "the focus moves on";
    }

    // The account: a name once found is kept, a code once missing is asked
    // about on every leaving.
    digitar(f.DBEdit1, u"500"_s);
    caixas.clear();
    QTest::keyClick(f.DBEdit1, Qt::Key_Return);
    EXPECT_EQ(f.st_conta->text(), u"VENDAS"_s);
    db().command(u"UPDATE T_PLACON SET DECTA = 'VENDAS A VISTA' WHERE CODRED = 500"_s);
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (777, 'BRINDES', 'D', 'A')"_s);
    digitar(f.DBEdit1, u"100"_s);
    QTest::keyClick(f.DBEdit1, Qt::Key_Return);
    EXPECT_EQ(f.st_conta->text(), u"CAIXA"_s);
    digitar(f.DBEdit1, u"500"_s);
    QTest::keyClick(f.DBEdit1, Qt::Key_Return);
    EXPECT_EQ(f.st_conta->text(), u"VENDAS"_s) << "the name found first, for the life of the form";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    f.DBEdit1->setFocus();
    f.DBEdit1->setText(u"888"_s);
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        f.DBEdit1->setFocus();
        caixas.clear();
        caixas.answer(u"Não"_s);
        QTest::keyClick(f.DBEdit1, Qt::Key_Tab);
        EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, pesquisar o correto?"_s});
        EXPECT_TRUE(f.st_conta->text().isEmpty());
        EXPECT_EQ(f.DBEdit1->text(), u"888"_s) << "\"Não\" keeps the code";
    }
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (888, 'FRETES', 'D', 'A')"_s);
    f.DBEdit1->setFocus();
    caixas.clear();
    caixas.answer(u"Não"_s);
    QTest::keyClick(f.DBEdit1, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, pesquisar o correto?"_s})
        << "a code found missing stays missing for the life of the form";
    digitar(f.DBEdit1, u"777"_s);
    caixas.clear();
    QTest::keyClick(f.DBEdit1, Qt::Key_Tab);
    EXPECT_EQ(f.st_conta->text(), u"BRINDES"_s) << "a code not seen before is asked";
    EXPECT_TRUE(caixas.texts().isEmpty());
}

// An account code that names nothing: "Sim" to "Código Inválido, pesquisar
// o correto?" opens the account lookup on the analytic accounts of the
// status's side, named and coded as the lookup shows them; the chosen code
// goes into the box and the focus back to it. A lookup left without a
// choice, by the question, by F2 or by the button, changes nothing.
TEST_P(PaymentScreensTest, TheEntryFormsInvalidAccountOffersTheLookupAndACancelledOneChangesNothing)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (777, 'BRINDES', 'D', 'A')"_s);
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    finance::forms::TF_FluxoCx f(contexto, livro, 0, 0, finance::LancamentoNoCaixa{});
    ASSERT_TRUE(MostrarAtiva(f));
    digitar(f.DBEdit8, u"d"_s);
    digitar(f.DBEdit1, u"888"_s);
    dialogos.pedidos.clear();
    dialogos.resposta = u"777"_s;
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.DBEdit1, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts(), QStringList{u"Código Inválido, pesquisar o correto?"_s});
    ASSERT_EQ(dialogos.pedidos.size(), 1) << "\"Sim\" opens the lookup";
    const shell::PedidoDeConsulta &p = dialogos.pedidos.first();
    EXPECT_EQ(p.tabela, u"t_placon"_s);
    EXPECT_EQ(p.campos, (QStringList{u"decta"_s, u"codred"_s}));
    EXPECT_EQ(p.titulos, (QStringList{u"Nome da Conta"_s, u"Código"_s}));
    EXPECT_EQ(p.campoRetorno, u"codred"_s);
    QStringList filtros;
    for (const shell::FiltroDaConsulta &filtro : p.filtros)
        filtros << filtro.coluna + u'=' + filtro.valor.toString();
    EXPECT_EQ(filtros, (QStringList{u"tipo=A"_s, u"debcre=D"_s}));
    EXPECT_EQ(f.DBEdit1->text(), u"777"_s) << "the chosen code";
    EXPECT_EQ(f.focusWidget(), f.DBEdit1) << "the focus back in the account box";

    // Left without a choice: the code typed stays.
    dialogos.resposta.clear();
    digitar(f.DBEdit1, u"999"_s);
    dialogos.pedidos.clear();
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::keyClick(f.DBEdit1, Qt::Key_Tab);
    EXPECT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(f.DBEdit1->text(), u"999"_s) << "a cancelled lookup changes nothing";
    EXPECT_EQ(f.focusWidget(), f.DBEdit1);
    dialogos.pedidos.clear();
    QTest::keyClick(f.DBEdit1, Qt::Key_F2);
    f.SpeedButton1->click();
    EXPECT_EQ(dialogos.pedidos.size(), 2) << "F2 and the button";
    EXPECT_EQ(f.DBEdit1->text(), u"999"_s);
    EXPECT_EQ(f.focusWidget(), f.DBEdit1);
}

// "Salvar" of the entry form: the checks in their order, each with its
// message and the focus on its field, nothing written; a status typed in
// small letters is a capital; "Não" to "Confirma os Dados?" closes without
// writing, "Sim" writes.
TEST_P(PaymentScreensTest, TheEntryFormsChecksStopTheSaveInTheirOrderAtTheirField)
{
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    using Form = finance::forms::TF_FluxoCx;
    struct Caso
    {
        const char *nome;
        std::function<void(Form &)> estragar;
        const char *mensagem;
        std::function<QWidget *(Form &)> foco;
    };
    const Caso casos[] = {
        {"tomorrow", [](Form &f) { digitar(f.DBEdit2, u"26032024"_s); },
         "A data de lançamento não pode ser maior que a data de hoje!", [](Form &f) { return f.DBEdit2; }},
        {"a blank date", [](Form &f) { f.DBEdit2->clear(); }, "Informar a Data de Lançamento",
         [](Form &f) { return f.DBEdit2; }},
        {"an impossible date and no account, the date first",
         [](Form &f) {
             digitar(f.DBEdit2, u"31022024"_s);
             f.DBEdit1->clear();
         },
         "\"31/02/2024\" não é uma data válida em Data. Informe a data como dd/mm/aaaa.",
         [](Form &f) { return f.DBEdit2; }},
        {"tomorrow and no account, the date first",
         [](Form &f) {
             digitar(f.DBEdit2, u"26032024"_s);
             f.DBEdit1->clear();
         },
         "A data de lançamento não pode ser maior que a data de hoje!", [](Form &f) { return f.DBEdit2; }},
        {"no account", [](Form &f) { f.DBEdit1->clear(); }, "Informar o Código da Conta",
         [](Form &f) { return f.DBEdit1; }},
        {"no carrier", [](Form &f) { f.DBLookupComboBox2->setCurrentIndex(-1); }, "Informar o Portador",
         [](Form &f) { return f.DBLookupComboBox2; }},
        {"no type", [](Form &f) { f.DBLookupComboBox1->setCurrentIndex(-1); }, "Informar o Tipo de Pagamento",
         [](Form &f) { return f.DBLookupComboBox1; }},
        {"no carrier and no type, the carrier first",
         [](Form &f) {
             f.DBLookupComboBox2->setCurrentIndex(-1);
             f.DBLookupComboBox1->setCurrentIndex(-1);
         },
         "Informar o Portador", [](Form &f) { return f.DBLookupComboBox2; }},
        {"status x", [](Form &f) { digitar(f.DBEdit8, u"x"_s); }, "Situação D/C: X é inválida!",
         [](Form &f) { return f.DBEdit8; }},
    };
    // Shown, and every field filled so that the save passes.
    auto abrirPreenchido = [](Form &f) {
        f.show();
        if (!QTest::qWaitForWindowExposed(&f))
            return false;
        f.activateWindow();
        if (!QTest::qWaitForWindowActive(&f))
            return false;
        digitar(f.DBEdit2, u"25032024"_s);
        digitar(f.DBEdit3, u"d7"_s);
        digitar(f.DBEdit1, u"100"_s);
        digitar(f.DBEdit5, u"troco"_s);
        digitar(f.DBEdit7, u"10,25"_s);
        f.DBLookupComboBox2->setCurrentIndex(f.DBLookupComboBox2->findText(u"CARTEIRA"_s));
        f.DBLookupComboBox1->setCurrentIndex(f.DBLookupComboBox1->findData(1));
        digitar(f.DBEdit8, u"c"_s);
        return true;
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Form f(contexto, livro, 0, 0, finance::LancamentoNoCaixa{});
        ASSERT_TRUE(abrirPreenchido(f));
        c.estragar(f);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f.BitBtn3->click();
        EXPECT_EQ(caixas.texts(), QStringList{QString::fromUtf8(c.mensagem)})
            << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(f.focusWidget(), c.foco(f));
        EXPECT_TRUE(f.isVisible()) << "the form stays open with what was typed";
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
    }
    for (const char *resposta : {"Não", "Sim"}) {
        SCOPED_TRACE(resposta);
        Form f(contexto, livro, 0, 0, finance::LancamentoNoCaixa{});
        ASSERT_TRUE(abrirPreenchido(f));
        EXPECT_EQ(f.DBEdit8->text(), u"C"_s);
        caixas.clear();
        caixas.answer(QString::fromUtf8(resposta));
        f.BitBtn3->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Confirma os Dados?"_s}) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_FALSE(f.isVisible()) << "closed whatever the answer";
    }
    EXPECT_EQ(rows(u"SELECT CDEMP, NUMDOC, CODRED, HISTO, VALOR, STATUS, CODPOR, CDTPG, TRANSFSN FROM T_FLUXOCX"_s),
              QStringList{u"1|D7|100|TROCO|10.25|C|900|1|N"_s})
        << "written once, by \"Sim\"";
}

// The entry form shows each field under its own caption, the status with
// what its letters mean beside it.
TEST_P(PaymentScreensTest, TheEntryFormShowsEachFieldUnderItsCaption)
{
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    finance::forms::TF_FluxoCx f(contexto, livro, 0, 0, finance::LancamentoNoCaixa{});
    auto *form = f.layout()->findChild<QFormLayout *>();
    ASSERT_NE(form, nullptr);
    // The caption of the row holding `w`, and the other texts shown in that row.
    auto linha = [form](QWidget *w) {
        for (int i = 0; i < form->rowCount(); ++i) {
            QLayoutItem *campo = form->itemAt(i, QFormLayout::FieldRole);
            QLayoutItem *rotulo = form->itemAt(i, QFormLayout::LabelRole);
            if (!campo || (campo->widget() != w && !(campo->layout() && campo->layout()->indexOf(w) >= 0)))
                continue;
            QStringList textos{rotulo && rotulo->widget() ? qobject_cast<QLabel *>(rotulo->widget())->text() : QString()};
            if (campo->layout())
                for (int k = 0; k < campo->layout()->count(); ++k)
                    if (auto *l = qobject_cast<QLabel *>(campo->layout()->itemAt(k)->widget()); l && !l->text().isEmpty())
                        textos << l->text();
            return textos.join(u" | "_s).toStdString();
        }
        return std::string("(not in the form)");
    };
    EXPECT_EQ(linha(f.DBEdit4), "Empresa");
    EXPECT_EQ(linha(f.DBEdit2), "Data");
    EXPECT_EQ(linha(f.DBEdit3), "Documento");
    EXPECT_EQ(linha(f.DBEdit1), "Conta");
    EXPECT_EQ(linha(f.SpeedButton1), "Conta");
    EXPECT_EQ(linha(f.DBEdit5), "Histórico");
    EXPECT_EQ(linha(f.DBEdit7), "Valor");
    EXPECT_EQ(linha(f.DBLookupComboBox2), "Portador");
    EXPECT_EQ(linha(f.DBLookupComboBox1), "Tipo");
    EXPECT_EQ(linha(f.DBEdit8), "Status | Débito - Crédito");
    EXPECT_EQ(f.DBCheckBox1->text(), u"Transferência"_s);
    EXPECT_EQ(f.SpeedButton1->text(), u"F2"_s);
    EXPECT_EQ(f.BitBtn3->text(), u"Salvar"_s);
    EXPECT_EQ(f.BitBtn4->text(), u"Fechar"_s);
    EXPECT_EQ(f.windowTitle(), u".:: Mnt Caixa"_s);
}

// The entry form wears the theme: the form its background colour, the panel
// of "Salvar" and "Fechar" the secondary one.
TEST_P(PaymentScreensTest, TheEntryFormWearsTheThemesColours)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    contexto.estilo.SecondaryColor = QColor(200, 150, 100);
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    finance::forms::TF_FluxoCx f(contexto, livro, 0, 0, finance::LancamentoNoCaixa{});
    EXPECT_TRUE(f.autoFillBackground());
    EXPECT_EQ(f.palette().color(QPalette::Window), QColor(12, 34, 56));
    QWidget *painel = f.BitBtn3->parentWidget();
    ASSERT_NE(painel, &f) << "the buttons sit on a panel of their own";
    EXPECT_EQ(f.BitBtn4->parentWidget(), painel);
    EXPECT_TRUE(painel->autoFillBackground());
    EXPECT_EQ(painel->palette().color(QPalette::Window), QColor(200, 150, 100));
    EXPECT_EQ(f.DBEdit4->parentWidget(), &f) << "the fields are on the form's own colour";
}

// Shown, the entry form draws its boxes flat: one plain line of the
// palette's dark colour around each, the box's own colour right inside it
// (greyed for the fixed status), no sunken edge at the top.
TEST_P(PaymentScreensTest, TheEntryFormDrawsItsBoxesFlat)
{
    contexto.estilo.BackgroundColor = QColor(12, 34, 56);
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    finance::forms::TF_FluxoCx f(contexto, livro, 0, 0, finance::LancamentoNoCaixa{});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const QList<QLineEdit *> caixas{f.DBEdit4, f.DBEdit2, f.DBEdit3, f.DBEdit1, f.DBEdit5, f.DBEdit7, f.DBEdit8};
    ASSERT_EQ(f.findChildren<QLineEdit *>().size(), caixas.size()) << "every box of the form is looked at";
    ASSERT_FALSE(f.DBEdit8->isEnabled()) << "the fixed status is among them";
    caixasPlanas(caixas);
}

// A write the cash book refuses (a day already closed, for a user who is not
// an administrator) shows why and leaves the form open with what was typed;
// nothing is written.
TEST_P(PaymentScreensTest, AWriteTheCashBookRefusesLeavesTheEntryFormOpenWithWhatWasTyped)
{
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    const QDate ontem = hoje().addDays(-1);
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                 "CODPOR, TRANSFSN, FECHAMOV) VALUES (1, 'ANA', ?, 'F1', 100, 1, 'FECHADO', 70, 'C', 900, 'N', 'S')"_s,
                 {procedures::sql::bind(QDateTime(ontem, QTime(9, 15)))});
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorCARTEIRA"_s});
    contexto.sessao.administrador = false;
    contexto.HabilitarItem(u"LivroCaixaLanasCrdito1"_s, true);
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(false, {u"PortadorCARTEIRA"_s}), u"ANA"_s);
    finance::forms::TF_FluxoCx f(contexto, livro, 0, 0, finance::LancamentoNoCaixa{});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    digitar(f.DBEdit2, ontem.toString(u"ddMMyyyy"_s));
    digitar(f.DBEdit3, u"d9"_s);
    digitar(f.DBEdit1, u"100"_s);
    digitar(f.DBEdit5, u"sangria"_s);
    digitar(f.DBEdit7, u"33,40"_s);
    f.DBLookupComboBox2->setCurrentIndex(f.DBLookupComboBox2->findData(900));
    ASSERT_GE(f.DBLookupComboBox2->currentIndex(), 0);
    f.DBLookupComboBox1->setCurrentIndex(f.DBLookupComboBox1->findData(1));
    digitar(f.DBEdit8, u"d"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn3->click();
    const QString fechado = u"O movimento do dia %1 do portador 900 já foi fechado: só um administrador pode lançar, "
                            "alterar ou excluir lançamentos nele."_s.arg(ontem.toString(u"dd/MM/yyyy"_s));
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma os Dados?"_s, fechado}))
        << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(f.isVisible()) << "the form stays open";
    EXPECT_FALSE(f.gravado());
    EXPECT_EQ(f.DBEdit5->text(), u"SANGRIA"_s);
    EXPECT_EQ(f.DBEdit7->text(), u"33,40"_s);
    EXPECT_EQ(rows(u"SELECT NUMDOC FROM T_FLUXOCX"_s), QStringList{u"F1"_s}) << "nothing written";
}

// The two rights of the entry form, each withheld and granted, for a user
// who is not an administrator: without the credit right a new entry is a
// fixed debit while a change keeps its status free; "Transferência" follows
// its own right.
TEST_P(PaymentScreensTest, TheEntryFormsStatusAndTransferFollowTheirRights)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorCARTEIRA"_s});
    contexto.sessao.administrador = false;
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(false, {u"PortadorCARTEIRA"_s}), u"ANA"_s);
    finance::LancamentoNoCaixa credito;
    credito.status = u"C"_s;
    credito.codred = 500;
    struct Caso
    {
        const char *nome;
        bool creditar, transferir;
        int tag;
        const char *status;
        bool statusLivre, transferencia;
    };
    const Caso casos[] = {
        {"new, no right", false, false, 0, "D", false, false},
        {"new, credit right", true, false, 0, "C", true, false},
        {"new, transfer right", false, true, 0, "D", false, true},
        {"change, no right", false, false, 1, "C", true, false},
        {"change, both rights", true, true, 1, "C", true, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        contexto.HabilitarItem(u"LivroCaixaLanasCrdito1"_s, c.creditar);
        contexto.HabilitarItem(u"LivroCaixaTransfBanco1"_s, c.transferir);
        finance::forms::TF_FluxoCx f(contexto, livro, c.tag, c.tag, credito);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_EQ(f.DBEdit8->text(), QString::fromLatin1(c.status));
        EXPECT_EQ(f.DBEdit8->isEnabled(), c.statusLivre);
        EXPECT_EQ(f.DBCheckBox1->isEnabled(), c.transferencia);
        EXPECT_EQ(f.st_conta->text(), c.tag == 1 ? u"VENDAS"_s : QString()) << "a change shows its account's name";
    }
}

// Changing an entry that another writer stored keeps what the form does not
// show or shows shorter: the value's decimals beyond the cents, a history
// and a document longer than the boxes take when typed, and the time of day
// of an unchanged date. What the user does change is written as typed.
TEST_P(PaymentScreensTest, ChangingAnEntryKeepsWhatTheFormShowsShorter)
{
    db().command(u"UPDATE T_TPGTO SET LANCACX = 'S'"_s);
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    const QString historico = u"RECEBIMENTO DO TITULO 004512/03 DE JOSE DA SILVA PEREIRA"_s;
    const QString documento = u"REC-2024-000045120003"_s;
    ASSERT_GT(historico.size(), 40);
    ASSERT_GT(documento.size(), 15);
    const QDateTime registrado(hoje(), QTime(14, 30, 15));
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                 "CODPOR, TRANSFSN, TPIMP) VALUES (1, 'BRUNO', ?, ?, 100, 1, ?, 10.1234, 'C', 900, 'N', 'R')"_s,
                 {procedures::sql::bind(registrado), documento, historico});
    const qint64 nrlan = db().scalar(u"SELECT MAX(NRLAN) FROM T_FLUXOCX"_s).toLongLong();
    finance::LancamentoNoCaixa l;
    l.cdemp = 1;
    l.datalan = hoje();
    l.numdoc = documento;
    l.codred = 100;
    l.cdtpg = 1;
    l.histo = historico;
    l.valor = *Currency::parse(u"10,1234"_s);
    l.status = u"C"_s;
    l.codpor = 900;
    struct Caso
    {
        const char *nome;
        std::function<void(finance::forms::TF_FluxoCx &)> mudar;
        QString valor, historico, documento;
        QDateTime data;
    };
    const Caso casos[] = {
        {"nothing changed", [](auto &) {}, u"10.1234"_s, historico, documento, registrado},
        {"the value typed",
         [](auto &f) { digitar(f.DBEdit7, u"12,50"_s); }, u"12.5"_s, historico, documento, registrado},
        {"the history typed",
         [](auto &f) { digitar(f.DBEdit5, u"ajuste"_s); }, u"10.1234"_s, u"AJUSTE"_s, documento, registrado},
        {"the date typed again",
         [this](auto &f) { digitar(f.DBEdit2, hoje().addDays(-1).toString(u"ddMMyyyy"_s)); }, u"10.1234"_s,
         historico, documento, QDateTime(hoje().addDays(-1), QTime())},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        db().command(u"UPDATE T_FLUXOCX SET DATALAN = ?, NUMDOC = ?, HISTO = ?, VALOR = 10.1234 WHERE NRLAN = ?"_s,
                     {procedures::sql::bind(registrado), documento, historico, nrlan});
        finance::forms::TF_FluxoCx f(contexto, livro, 1, nrlan, l);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(f.DBEdit5->text(), historico) << "shown whole";
        EXPECT_EQ(f.DBEdit3->text(), documento) << "shown whole";
        EXPECT_EQ(f.DBEdit7->text(), u"10,12"_s);
        c.mudar(f);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        f.BitBtn3->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Confirma os Dados?"_s}) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(f.gravado());
        QSqlQuery q = db().exec(u"SELECT VALOR, HISTO, NUMDOC, DATALAN, TPIMP FROM T_FLUXOCX WHERE NRLAN = ?"_s, {nrlan});
        ASSERT_TRUE(q.next());
        EXPECT_EQ(Currency::fromVariant(q.value(0)), *Currency::parseInvariant(c.valor));
        EXPECT_EQ(q.value(1).toString().trimmed(), c.historico);
        EXPECT_EQ(q.value(2).toString().trimmed(), c.documento);
        EXPECT_EQ(procedures::sql::dateTime(q.value(3)), c.data);
        EXPECT_EQ(q.value(4).toString().trimmed(), u"R"_s);
    }
}

// An entry whose carrier is inactive now and whose type is not one posted by
// hand (a settlement wrote it, say) keeps both when changed: the boxes show
// them by name and the save writes them back. A new entry is not offered them.
TEST_P(PaymentScreensTest, ChangingAnEntryKeepsACarrierAndTypeTheListsNoLongerOffer)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    db().command(u"UPDATE T_TPGTO SET LANCACX = CASE CDTPG WHEN 1 THEN 'N' ELSE 'S' END"_s);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('104', 'CAIXA ECONOMICA', 'N')"_s);
    const QString tipo = db().scalar(u"SELECT DETPG FROM T_TPGTO WHERE CDTPG = 1"_s).toString().trimmed();
    ASSERT_FALSE(tipo.isEmpty());
    ASSERT_GT(db().scalar(u"SELECT COUNT(*) FROM T_TPGTO WHERE LANCACX = 'S'"_s).toInt(), 0);
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    finance::LancamentoNoCaixa l;
    const qint64 nrlan = lancamentoDeOutro(l, "D1", "BAIXA", "25", "C", 104);
    {
        finance::forms::TF_FluxoCx novo(contexto, livro, 0, 0, l);
        EXPECT_EQ(novo.DBLookupComboBox2->findData(104), -1) << "an inactive carrier is not offered";
        EXPECT_EQ(novo.DBLookupComboBox1->findData(1), -1) << "nor a type not posted by hand";
    }
    finance::forms::TF_FluxoCx f(contexto, livro, 1, nrlan, l);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(f.DBLookupComboBox2->currentText(), u"CAIXA ECONOMICA"_s);
    EXPECT_EQ(f.DBLookupComboBox1->currentText(), tipo);
    digitar(f.DBEdit5, u"baixa corrigida"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma os Dados?"_s}) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(f.gravado());
    QSqlQuery q = db().exec(u"SELECT CODPOR, CDTPG, HISTO FROM T_FLUXOCX WHERE NRLAN = ?"_s, {nrlan});
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 104);
    EXPECT_EQ(q.value(1).toInt(), 1);
    EXPECT_EQ(q.value(2).toString().trimmed(), u"BAIXA CORRIGIDA"_s);
}

// The register keeps a carrier's code as typed ("033"), the entry as a
// number: the carrier the list no longer offers is still shown by its name.
TEST_P(PaymentScreensTest, ChangingAnEntryShowsByNameACarrierRegisteredWithLeadingZeros)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('033', 'SANTANDER CENTRO', 'N')"_s);
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    finance::LancamentoNoCaixa l;
    const qint64 nrlan = lancamentoDeOutro(l, "D7", "TARIFA", "12", "D", 33);
    finance::forms::TF_FluxoCx f(contexto, livro, 1, nrlan, l);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.DBLookupComboBox2->currentText(), u"SANTANDER CENTRO"_s);
    EXPECT_EQ(f.DBLookupComboBox2->currentData().toInt(), 33);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.BitBtn3->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma os Dados?"_s}) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT CODPOR FROM T_FLUXOCX WHERE NRLAN = ?"_s, {nrlan}).toInt(), 33);
}

// The entry form and the cash summary open once: coming back from being
// minimized (with the main window, say) keeps the company and status typed
// and the lists read when the summary opened.
TEST_P(PaymentScreensTest, TheEntryFormAndTheSummaryKeepTheirOpeningWhenRestoredFromMinimized)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    db().command(u"INSERT INTO T_EMP (CDEMP, DEEMP, APELIDO) VALUES (5, 'LOJA LESTE LTDA', 'LESTE')"_s);
    finance::LivroCaixaDoDia livro(db(), finance::PortadoresPermitidos(true, {}), u"ANA"_s);
    auto minimizarEVoltar = [](QWidget &w) {
        w.setWindowState(Qt::WindowMinimized);
        QApplication::processEvents();
        w.setWindowState(Qt::WindowNoState);
        QApplication::processEvents();
    };
    finance::forms::TF_FluxoCx f(contexto, livro, 0, 0, finance::LancamentoNoCaixa{});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    digitar(f.DBEdit4, u"5"_s);
    digitar(f.DBEdit8, u"d"_s);
    f.DBEdit7->setFocus();
    minimizarEVoltar(f);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(f.DBEdit4->text(), u"5"_s) << "the company typed stays";
    EXPECT_EQ(f.DBEdit8->text(), u"D"_s);

    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, CODRED, CDTPG, HISTO, VALOR, STATUS, CODPOR, "
                 "TRANSFSN) VALUES (1, 'ANA', ?, 100, 1, 'MOV', 100, 'C', 900, 'N')"_s,
                 {procedures::sql::bind(hoje().startOfDay())});
    finance::forms::TF_ResumoFluxoCx r(contexto);
    r.dia = hoje();
    r.codpor = 900;
    r.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
    ASSERT_EQ(textosDaGrade(r.DBGrid1), QStringList{u"900|CARTEIRA|100,00|C"_s});
    db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, CODRED, CDTPG, HISTO, VALOR, STATUS, CODPOR, "
                 "TRANSFSN) VALUES (1, 'ANA', ?, 100, 1, 'MOV', 40, 'D', 900, 'N')"_s,
                 {procedures::sql::bind(hoje().startOfDay())});
    minimizarEVoltar(r);
    EXPECT_EQ(textosDaGrade(r.DBGrid1), QStringList{u"900|CARTEIRA|100,00|C"_s}) << "read once, when it opened";
}

// The transfer's account box: moving on from it blank is refused at once
// and keeps the focus there; its buttons stay reachable without a word.
TEST_P(PaymentScreensTest, TheTransferKeepsTheFocusOnABlankAccountUntilOneIsTyped)
{
    finance::forms::Tf_transferirCarteira f(contexto);
    ASSERT_TRUE(MostrarEntrePortadores(f));
    caixas.answer(u"OK"_s);
    f.DBEdit1->setFocus();
    QTest::keyClick(f.DBEdit1, Qt::Key_Tab);
    EXPECT_EQ(caixas.texts(), QStringList{u"Informar o Conta"_s});
    EXPECT_EQ(f.focusWidget(), f.DBEdit1);
    caixas.clear();
    f.BitBtn2->setFocus();
    EXPECT_TRUE(caixas.texts().isEmpty()) << "\"Fechar\" is reached without the message";
    f.DBEdit1->setFocus();
    digitar(f.DBEdit1, u"100"_s);
    QTest::keyClick(f.DBEdit1, Qt::Key_Tab);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(f.st_conta->text(), u"CAIXA"_s);
    EXPECT_NE(f.focusWidget(), f.DBEdit1);
}

// Between two carriers, the credit list starts as every carrier the user may
// use but the portfolio, the debit's first among them; leaving the debit
// carrier, by Enter or Tab, whether it was changed or not, offers every
// other carrier the user may use to credit (the portfolio among them): the
// credit chosen stays while it is offered, else the first is chosen. So
// "Confirmar" clicked from the debit box credits the carrier shown.
TEST_P(PaymentScreensTest, LeavingTheDebitCarrierOffersTheOthersToCredit)
{
    contexto.config.SetCODCARTEIRA(900);
    contexto.direitos =
        shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorCARTEIRA"_s, u"PortadorITAU"_s, u"PortadorBRADESCO"_s});
    finance::forms::Tf_transferirCarteira f(contexto);
    ASSERT_TRUE(MostrarEntrePortadores(f));
    EXPECT_EQ(itensDaLista(f.stDescProtador), "00237 - BRADESCO,00341 - ITAU");
    EXPECT_TRUE(f.stDescProtador->isEnabled());
    EXPECT_EQ(itensDaLista(f.cbban), "00237 - BRADESCO,00341 - ITAU");

    f.stDescProtador->setFocus();
    QTest::keyClick(f.stDescProtador, Qt::Key_Return);
    EXPECT_NE(QApplication::focusWidget(), f.stDescProtador) << "Enter moves on";
    EXPECT_EQ(itensDaLista(f.cbban), "00900 - CARTEIRA,00341 - ITAU") << "left by Enter, unchanged";
    EXPECT_EQ(f.cbban->currentIndex(), 0);

    f.stDescProtador->setFocus();
    f.stDescProtador->setCurrentIndex(1);
    QTest::keyClick(f.stDescProtador, Qt::Key_Tab);
    EXPECT_EQ(itensDaLista(f.cbban), "00237 - BRADESCO,00900 - CARTEIRA") << "left by Tab on ITAU";
    EXPECT_EQ(f.cbban->currentText(), u"00900 - CARTEIRA"_s) << "the credit chosen is still offered";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    // The credit chosen, then back to the debit box, and "Confirmar" clicked
    // from there: the money goes to the carrier the screen shows.
    f.cbemp->setCurrentIndex(1);
    f.cbEmpCred->setCurrentIndex(2);
    digitar(f.DBEdit3, u"40"_s);
    f.DBEdit1->setText(u"100"_s);
    digitar(f.DBEdit2, u"t1"_s);
    f.cbban->setCurrentIndex(f.cbban->findData(900));
    f.stDescProtador->setFocus();
    caixas.answer(u"OK"_s);
    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Lançamento Realizado Com Sucesso"_s});
    EXPECT_EQ(rows(u"SELECT CDEMP, CODPOR, STATUS, VALOR, HISTO FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"1|341|D|40.00|TRANS  P/BANCO> CARTEIRA"_s, u"2|900|C|40.00|TRANS DO PROTADOR ITAU"_s}));
}

// The transfer offers the active carriers the user holds a right to, and
// nothing else: an active carrier without the right, an inactive one and one
// whose activity is unset (taken as inactive) are left out, to debit and to
// credit, in both modes; the entries carry the payment type the settings
// name as cash, dated today, each on its own company.
TEST_P(PaymentScreensTest, TheTransferOffersTheGrantedActiveCarriersAndPostsTheCashType)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('001', 'BANCO DO BRASIL', 'S'), "
                 "('104', 'CAIXA ECONOMICA', 'N'), ('033', 'SANTANDER', NULL)"_s);
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, FORTAXA, COMPLCHEQ, ATIVOSN) VALUES "
                 "(7, 'ESPECIE', 100, 0, 'N', 'S')"_s);
    db().command(u"UPDATE T_CONFIG SET CODDIN = 7"_s);
    contexto.config.SetCODCARTEIRA(900);
    contexto.direitos = shell::DireitosDoUsuario(
        u"ANA"_s, false,
        {u"PortadorITAU"_s, u"PortadorBRADESCO"_s, u"PortadorCAIXA ECONOMICA"_s, u"PortadorSANTANDER"_s});
    {
        finance::forms::Tf_transferirCarteira f(contexto);
        f.perguntaDaCarteira = [] { return true; };
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        EXPECT_EQ(itensDaLista(f.stDescProtador), "") << "no right to the portfolio carrier";
        EXPECT_EQ(itensDaLista(f.cbban), "00237 - BRADESCO,00341 - ITAU");
    }
    finance::forms::Tf_transferirCarteira f(contexto);
    ASSERT_TRUE(MostrarEntrePortadores(f));
    EXPECT_EQ(itensDaLista(f.stDescProtador), "00237 - BRADESCO,00341 - ITAU");
    EXPECT_EQ(itensDaLista(f.cbban), "00237 - BRADESCO,00341 - ITAU");
    f.stDescProtador->setFocus();
    QTest::keyClick(f.stDescProtador, Qt::Key_Return);
    EXPECT_EQ(itensDaLista(f.cbban), "00341 - ITAU") << "the portfolio carrier is not the user's";
    f.cbemp->setCurrentIndex(f.cbemp->findText(u"2"_s));
    f.cbEmpCred->setCurrentIndex(f.cbEmpCred->findText(u"1"_s));
    digitar(f.DBEdit3, u"75,25"_s);
    f.DBEdit1->setText(u"500"_s);
    digitar(f.DBEdit2, u"d5"_s);
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Lançamento Realizado Com Sucesso"_s});
    EXPECT_EQ(rows(u"SELECT CDEMP, CODPOR, STATUS, VALOR, CDTPG, CODRED, DATALAN, TRANSFSN, HISTO FROM T_FLUXOCX "
                   "ORDER BY NRLAN"_s)
                  .join(u'\n')
                  .toStdString(),
              "2|237|D|75.25|7|500|2024-03-25 00:00:00|S|TRANS  P/BANCO> ITAU\n"
              "1|341|C|75.25|7|500|2024-03-25 00:00:00|S|TRANS DO PROTADOR BRADESCO");
}

// The portfolio transfer, asked under "Atenção" when the screen opens:
// the portfolio carrier alone to debit, the others the user may use to
// credit; the checks in their order, each with its box; after the entries
// the typing boxes and both companies are blank again, the carriers stay.
// A user without any carrier right has nothing to transfer between.
TEST_P(PaymentScreensTest, APortfolioTransferChecksEachBoxAndStartsAfreshAfterItsEntries)
{
    contexto.config.SetCODCARTEIRA(900);
    contexto.direitos =
        shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorCARTEIRA"_s, u"PortadorITAU"_s, u"PortadorBRADESCO"_s});
    auto textos = [](QComboBox *c) {
        QStringList t;
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    };
    {
        finance::forms::Tf_transferirCarteira f(contexto);
        caixas.answer(u"Sim"_s);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_EQ(caixas.shown().size(), 1);
        EXPECT_EQ(caixas.shown().first().caption, u"Atenção"_s);
        EXPECT_EQ(caixas.shown().first().text, u"Deseja Fazer Transferência De Carteira???"_s);
        EXPECT_EQ(caixas.shown().first().buttons, (QStringList{u"Sim"_s, u"Não"_s}));
        EXPECT_EQ(f.windowTitle(), u"Transferência Entre Portadores"_s);
        EXPECT_EQ(textos(f.stDescProtador), QStringList{u"00900 - CARTEIRA"_s});
        EXPECT_FALSE(f.stDescProtador->isEnabled());
        EXPECT_EQ(textos(f.cbban), (QStringList{u"00237 - BRADESCO"_s, u"00341 - ITAU"_s}));
        EXPECT_EQ(f.cbban->currentIndex(), 0);
        EXPECT_EQ(textos(f.cbemp), (QStringList{QString(), u"1"_s, u"2"_s}));
        EXPECT_EQ(textos(f.cbEmpCred), (QStringList{QString(), u"1"_s, u"2"_s}));
        EXPECT_EQ(f.cbemp->currentIndex(), 0);

        struct Passo
        {
            std::function<void()> preencher;
            QString mensagem;
            QWidget *foco;
        };
        const QList<Passo> passos{
            {[] {}, u"Informar a Empresa que Recebera o  Debito"_s, f.cbemp},
            {[&] { f.cbemp->setCurrentIndex(1); }, u"Informar a Empresa que Recebera o Credito"_s, f.cbEmpCred},
            {[&] { f.cbEmpCred->setCurrentIndex(2); }, u"Informar o Valor"_s, f.DBEdit3},
            {[&] { f.DBEdit3->setText(u"1.234,56"_s); }, u"Informar o Conta"_s, f.DBEdit1},
            {[&] { f.DBEdit1->setText(u"100"_s); }, u"Informar o Documento"_s, f.DBEdit2},
        };
        for (const Passo &p : passos) {
            SCOPED_TRACE(p.mensagem.toStdString());
            p.preencher();
            caixas.clear();
            caixas.answer(u"OK"_s);
            f.BitBtn1->click();
            EXPECT_EQ(caixas.texts(), QStringList{p.mensagem});
            EXPECT_EQ(QApplication::focusWidget(), p.foco);
            EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 0);
        }
        digitar(f.DBEdit2, u"tr7"_s);
        caixas.clear();
        caixas.answer(u"OK"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Lançamento Realizado Com Sucesso"_s});
        EXPECT_EQ(rows(u"SELECT CDEMP, CODPOR, STATUS, VALOR, TRANSFSN, CDTPG, NUMDOC, CODRED, CODUSU, HISTO "
                       "FROM T_FLUXOCX ORDER BY NRLAN"_s)
                      .join(u'\n')
                      .toStdString(),
                  "1|900|D|1234.56|S|1|TR7|100|ANA|TRANS CX P/BANCO> BRADESCO\n"
                  "2|237|C|1234.56|S|1|TR7|100|ANA|TRANS DO PROTADOR CARTEIRA EMPRESA 1");
        for (QLineEdit *e : {f.DBEdit3, f.DBEdit1, f.DBEdit2})
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
        EXPECT_TRUE(f.st_conta->text().isEmpty());
        EXPECT_EQ(f.cbemp->currentIndex(), 0);
        EXPECT_EQ(f.cbEmpCred->currentIndex(), 0);
        EXPECT_EQ(f.stDescProtador->currentText(), u"00900 - CARTEIRA"_s);
        EXPECT_EQ(f.cbban->currentText(), u"00237 - BRADESCO"_s);
    }
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {});
    finance::forms::Tf_transferirCarteira f(contexto);
    caixas.clear();
    caixas.answer(u"Não"_s);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.stDescProtador->count(), 0);
    EXPECT_EQ(f.cbban->count(), 0);
    f.cbemp->setCurrentIndex(1);
    f.cbEmpCred->setCurrentIndex(1);
    digitar(f.DBEdit3, u"10"_s);
    f.DBEdit1->setText(u"100"_s);
    digitar(f.DBEdit2, u"x"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    f.BitBtn1->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    EXPECT_EQ(caixas.texts().first(), u"Não há portador de débito para a transferência: peça acesso a um portador."_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 2);
}

TEST_P(PaymentScreensTest, ImportTransferAndDepositFromTheirScreens)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorITAU"_s, u"PortadorBRADESCO"_s});
    // Import: two settlements of the day, the second marked by Enter.
    const int t1 = titulo(10, 1, "100", QDate(2024, 3, 20));
    const QDateTime registro(hoje(), QTime(9, 0));
    for (const char *valor : {"40", "60"})
        procedures::sql::insert(db(), u"T_RECB"_s,
                                {{u"CODREC"_s, t1}, {u"VALOR"_s, reais(valor).toVariant()}, {u"CODRED"_s, 500},
                                 {u"CDTPG"_s, 1}, {u"PORTBAIXA"_s, 341},
                                 {u"DTREGISTRO"_s, procedures::sql::bind(registro)}, {u"EMPREC"_s, 1}});
    {
        finance::forms::TF_ImpBxDupCx f(contexto);
        ASSERT_TRUE(mostrarDoDia(f, hoje(), 1));
        ASSERT_EQ(f.DBGrid1->rowCount(), 2);
        f.DBGrid1->setCurrentCell(1, 0);
        f.DBGrid1->setFocus();
        QTest::keyClick(f.DBGrid1, Qt::Key_Return);
        EXPECT_EQ(f.DBGrid1->item(1, 0)->text(), u"*"_s);
        f.BitBtn2->click();
        EXPECT_EQ(rows(u"SELECT VALOR, STATUS, TPIMP FROM T_FLUXOCX"_s), QStringList{u"60.00|C|R"_s});
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_RECB WHERE IMPCX = 'S'"_s), 1);
    }
    // Transfer between two carriers the user may use.
    {
        finance::forms::Tf_transferirCarteira f(contexto);
        f.perguntaDaCarteira = [] { return false; };
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        ASSERT_EQ(f.stDescProtador->count(), 2) << "the carriers of the user's rights";
        f.stDescProtador->setCurrentIndex(f.stDescProtador->findData(237));
        f.stDescProtadorExit();
        ASSERT_EQ(f.cbban->count(), 1);
        EXPECT_EQ(f.cbban->currentData().toInt(), 341);
        f.cbemp->setCurrentIndex(1);
        f.cbEmpCred->setCurrentIndex(1);
        digitar(f.DBEdit3, u"25,50"_s);
        digitar(f.DBEdit1, u"100"_s);
        digitar(f.DBEdit2, u"t9"_s);
        caixas.answer(u"OK"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Lançamento Realizado Com Sucesso"_s});
        // Between two carriers the debit's history has no "CX": two blanks
        // in a row; the credit's names no company.
        EXPECT_EQ(rows(u"SELECT CODPOR, STATUS, VALOR, TRANSFSN, NUMDOC, HISTO FROM T_FLUXOCX WHERE TRANSFSN = 'S' "
                       "ORDER BY NRLAN"_s),
                  (QStringList{u"237|D|25.50|S|T9|TRANS  P/BANCO> ITAU"_s,
                               u"341|C|25.50|S|T9|TRANS DO PROTADOR BRADESCO"_s}));
    }
    // Deposit: the held cheque listed, confirmed, and the guide previewed.
    procedures::sql::insert(db(), u"T_CHEQUES"_s,
                            {{u"CDEMP"_s, 1}, {u"NRCHEQUE"_s, u"000777"_s}, {u"BANCO"_s, u"001"_s},
                             {u"VALOR"_s, reais("100").toVariant()},
                             {u"VENCTO"_s, procedures::sql::bind(hoje().startOfDay())},
                             {u"NOMECLI"_s, u"MARIA SOUZA"_s}, {u"CDCLI"_s, 10}, {u"PORT"_s, 900},
                             {u"STATUS"_s, u"A"_s}});
    {
        finance::forms::TF_DepCheques f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.BitBtn3->click();
        ASSERT_EQ(f.DBCtrlGrid1->rowCount(), 1);
        EXPECT_EQ(f.totche->text(), u"100,00"_s);
        f.banco->setCurrentIndex(f.banco->findData(341));
        caixas.clear();
        caixas.answer(u"Sim"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Depósito?"_s});
        EXPECT_EQ(rows(u"SELECT STATUS, PORT FROM T_CHEQUES"_s), QStringList{u"Q|341"_s});
        EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX WHERE NUMDOC = '000777'"_s), 2);
        EXPECT_EQ(dialogos.paginas.size(), 1) << "the deposit guide";
    }
}

// The cheque deposit typed and ticked with its keys: the held and the
// returned cheques of the period listed by due date, Space and "Todos
// Marcados" with the total following when the grid is left, two entries per
// cheque on the clearing account, the cheques marked deposited, and the
// guide read whole; then every tick taken off: nothing written, an empty
// guide.
TEST_P(PaymentScreensTest, ADepositOfTwoTickedChequesWritesFourEntriesAndPrintsItsGuide)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    db().command(u"UPDATE T_CONFIG SET CONTCHECOMP = 130"_s);
    db().command(u"INSERT INTO T_PLACON (CODRED, DECTA, DEBCRE, TIPO) VALUES (130, 'COMPENSACAO', 'C', 'A')"_s);
    const QString longo = u"MARIA APARECIDA DOS SANTOS FERREIRA DA SILVA"_s;
    auto cheque = [&](const char *numero, const char *valor, int dias, const QVariant &status, const QString &nome) {
        return procedures::sql::insert(db(), u"T_CHEQUES"_s,
                                       {{u"CDEMP"_s, 1}, {u"NRCHEQUE"_s, QString::fromLatin1(numero)},
                                        {u"BANCO"_s, u"001"_s}, {u"VALOR"_s, reais(valor).toVariant()},
                                        {u"VENCTO"_s, procedures::sql::bind(hoje().addDays(dias).startOfDay())},
                                        {u"NOMECLI"_s, nome}, {u"CDCLI"_s, 10}, {u"PORT"_s, 900},
                                        {u"STATUS"_s, status}},
                                       u"AUTOCOD"_s)
            .toLongLong();
    };
    cheque("000101", "100", 0, u"A"_s, longo);
    cheque("000102", "50.50", -1, u"D"_s, u"JOAO LIMA"_s);
    cheque("000103", "70", 0, u"Q"_s, u"DEPOSITADO"_s);
    cheque("000104", "30", 0, QVariant(QMetaType(QMetaType::QString)), u"SEM SITUACAO"_s);
    cheque("000105", "20", -10, u"A"_s, u"ANTIGO"_s);
    cheque("000106", "5", 0, u"S"_s, u"SUBSTITUIDO"_s);
    cheque("000107", "6", 0, u"C"_s, u"CANCELADO"_s);

    auto celulas = [](QTableWidget *g) {
        QStringList l;
        for (int r = 0; r < g->rowCount(); ++r) {
            QStringList c;
            for (int k = 0; k < g->columnCount(); ++k)
                c << g->item(r, k)->text();
            l << c.join(u"|"_s);
        }
        return l;
    };
    {
        finance::forms::TF_DepCheques f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        EXPECT_EQ(f.ini->text(), u"24/03/2024"_s);
        EXPECT_EQ(f.fin->text(), u"25/03/2024"_s);
        EXPECT_EQ(f.data->text(), u"25/03/2024"_s);
        EXPECT_TRUE(f.CheckBox1->isChecked());
        EXPECT_TRUE(f.CheckBox2->isChecked());
        f.BitBtn3->click();
        EXPECT_EQ(celulas(f.DBCtrlGrid1),
                  (QStringList{u"S|000102|001|50,50|24/03/24|JOAO LIMA"_s,
                               u"S|000101|001|100,00|25/03/24|"_s + longo.left(35)}))
            << "held and returned ones of the period, by due date";
        EXPECT_EQ(f.totche->text(), u"150,50"_s);
        EXPECT_EQ(QApplication::focusWidget(), f.DBCtrlGrid1);

        // Space takes the tick off and moves down; the total follows when
        // the grid is left.
        f.DBCtrlGrid1->setCurrentCell(0, 0);
        QTest::keyClick(f.DBCtrlGrid1, Qt::Key_Space);
        EXPECT_EQ(f.DBCtrlGrid1->item(0, 0)->text(), u"N"_s);
        EXPECT_EQ(f.DBCtrlGrid1->currentRow(), 1);
        EXPECT_EQ(f.totche->text(), u"150,50"_s);
        f.obs->setFocus();
        EXPECT_EQ(f.totche->text(), u"100,00"_s);
        f.DBCtrlGrid1->setFocus();
        f.DBCtrlGrid1->setCurrentCell(0, 0);
        QTest::keyClick(f.DBCtrlGrid1, Qt::Key_Space);
        EXPECT_EQ(f.DBCtrlGrid1->item(0, 0)->text(), u"S"_s);
        f.obs->setFocus();
        EXPECT_EQ(f.totche->text(), u"150,50"_s);
        // "Todos Marcados" off: the ticks go, the total waits for the grid.
        f.CheckBox2->setChecked(false);
        EXPECT_EQ(f.DBCtrlGrid1->item(0, 0)->text() + f.DBCtrlGrid1->item(1, 0)->text(), u"NN"_s);
        EXPECT_EQ(f.totche->text(), u"150,50"_s);
        f.DBCtrlGrid1->setFocus();
        f.obs->setFocus();
        EXPECT_EQ(f.totche->text(), u"0,00"_s);
        f.CheckBox2->setChecked(true);
        f.DBCtrlGrid1->setFocus();
        f.obs->setFocus();
        EXPECT_EQ(f.totche->text(), u"150,50"_s);

        f.banco->setCurrentIndex(f.banco->findText(u"ITAU"_s));
        digitar(f.obs, u"DEPOSITO DO DIA"_s);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Depósito?"_s});
    }
    EXPECT_EQ(rows(u"SELECT CDEMP, CODUSU, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, CODPOR, TRANSFSN "
                   "FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"1|ANA|000102|130|4|DEP CH JOAO LIMA|50.50|D|900|N"_s,
                           u"1|ANA|000102|130|1|COMP CH JOAO LIMA|50.50|C|341|N"_s,
                           u"1|ANA|000101|130|4|DEP CH "_s + longo.left(30) + u"|100.00|D|900|N"_s,
                           u"1|ANA|000101|130|1|COMP CH "_s + longo.left(30) + u"|100.00|C|341|N"_s}));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX WHERE DATALAN >= ? AND DATALAN < ?"_s,
                    {procedures::sql::bind(hoje().startOfDay()), procedures::sql::bind(hoje().addDays(1).startOfDay())}),
              4)
        << "on the deposit date";
    EXPECT_EQ(rows(u"SELECT NRCHEQUE, STATUS, PORT, OBS FROM T_CHEQUES ORDER BY NRCHEQUE"_s),
              (QStringList{u"000101|Q|341|DEPOSITO DO DIA"_s, u"000102|Q|341|DEPOSITO DO DIA"_s, u"000103|Q|900|"_s,
                           u"000104||900|"_s, u"000105|A|900|"_s, u"000106|S|900|"_s, u"000107|C|900|"_s}));
    EXPECT_EQ(money(u"SELECT SUM(PGCONTA) FROM T_CHEQUES WHERE NRCHEQUE IN ('000101', '000102')"_s), reais("150.50"));

    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Relatório..."_s);
    const QStringList guia = dialogos.visualizado.pages.first().texts();
    EXPECT_EQ(guia, (QStringList{u"GUIA DE DEPÓSITO"_s, u"EMIS: 25/03/2024 10:00"_s, u"NR. CHEQUE"_s, u"BANCO"_s,
                                 u"VALOR"_s, u"VENCTO"_s, u"CLIENTE"_s, u"000102"_s, u"ITAU"_s, u"50,50"_s,
                                 u"24/03/24"_s, u"JOAO LIMA"_s, u"000101"_s, u"ITAU"_s, u"100,00"_s, u"25/03/24"_s,
                                 longo.left(35), u"QTDE DOCs"_s, u"2"_s, u"150,50"_s}))
        << guia.join(u" | "_s).toStdString();

    // Blank due dates: every held cheque; every tick off: nothing written,
    // and the guide still previewed, empty.
    {
        finance::forms::TF_DepCheques f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.ini->clear();
        f.fin->clear();
        f.BitBtn3->click();
        EXPECT_EQ(celulas(f.DBCtrlGrid1), QStringList{u"S|000105|001|20,00|15/03/24|ANTIGO"_s});
        f.CheckBox2->setChecked(false);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Depósito?"_s});
    }
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM T_FLUXOCX"_s), 4);
    EXPECT_EQ(rows(u"SELECT STATUS FROM T_CHEQUES WHERE NRCHEQUE = '000105'"_s), QStringList{u"A"_s});
    ASSERT_EQ(dialogos.paginas.size(), 2);
    const QStringList vazia = dialogos.visualizado.pages.first().texts();
    EXPECT_TRUE(vazia.contains(u"QTDE DOCs"_s) && vazia.contains(u"0"_s) && vazia.contains(u"0,00"_s))
        << vazia.join(u" | "_s).toStdString();
    EXPECT_FALSE(vazia.contains(u"000105"_s));
}

// A deposit by a cashier without rights over the bank, of cheques of two
// companies (the company box left blank): each cheque keeps its own company
// and, with "Obs" left blank, its own note; the entries go under the logged
// company; amounts with more decimals than shown go in whole, and the guide
// shows the figures of the screen.
TEST_P(PaymentScreensTest, ADepositOfTwoCompaniesChequesKeepsEachOnesCompanyNoteAndWholeAmount)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorITAU"_s});
    contexto.sessao.administrador = false;
    db().command(u"UPDATE T_CONFIG SET CONTCHECOMP = 130"_s);
    auto cheque = [&](int cdemp, const char *numero, const char *valor, const char *status, const QVariant &obs) {
        procedures::sql::insert(db(), u"T_CHEQUES"_s,
                                {{u"CDEMP"_s, cdemp}, {u"NRCHEQUE"_s, QString::fromLatin1(numero)},
                                 {u"BANCO"_s, u"033"_s}, {u"VALOR"_s, reais(valor).toVariant()},
                                 {u"VENCTO"_s, procedures::sql::bind(hoje().startOfDay())},
                                 {u"NOMECLI"_s, u"CLIENTE %1"_s.arg(cdemp)}, {u"CDCLI"_s, 30}, {u"PORT"_s, 900},
                                 {u"STATUS"_s, QString::fromLatin1(status)}, {u"OBS"_s, obs}});
    };
    cheque(1, "000201", "1234.5678", "A", QVariant(QMetaType(QMetaType::QString)));
    cheque(2, "000202", "40.25", "D", u"NOTA ANTIGA"_s);
    {
        finance::forms::TF_DepCheques f(contexto);
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
        f.cbemp->setEditText(QString());
        f.BitBtn3->click();
        ASSERT_EQ(f.DBCtrlGrid1->rowCount(), 2);
        EXPECT_EQ(f.DBCtrlGrid1->item(0, 3)->text(), u"1.234,57"_s);
        EXPECT_EQ(f.totche->text(), u"1.274,82"_s);
        f.banco->setCurrentIndex(f.banco->findText(u"BRADESCO"_s));
        caixas.clear();
        caixas.answer(u"Sim"_s);
        f.BitBtn1->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Depósito?"_s});
    }
    EXPECT_EQ(rows(u"SELECT CDEMP, NUMDOC, STATUS, CODPOR FROM T_FLUXOCX ORDER BY NRLAN"_s),
              (QStringList{u"1|000201|D|900"_s, u"1|000201|C|237"_s, u"1|000202|D|900"_s, u"1|000202|C|237"_s}));
    EXPECT_EQ(money(u"SELECT SUM(VALOR) FROM T_FLUXOCX WHERE STATUS = 'C'"_s), reais("1274.8178"));
    EXPECT_EQ(rows(u"SELECT CDEMP, NRCHEQUE, STATUS, PORT, COALESCE(OBS, '') FROM T_CHEQUES ORDER BY NRCHEQUE"_s),
              (QStringList{u"1|000201|Q|237|"_s, u"2|000202|Q|237|NOTA ANTIGA"_s}));
    EXPECT_EQ(money(u"SELECT PGCONTA FROM T_CHEQUES WHERE NRCHEQUE = '000201'"_s), reais("1234.5678"));
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    const QStringList guia = dialogos.visualizado.pages.first().texts();
    for (const QString &t : {u"BRADESCO"_s, u"1.234,57"_s, u"40,25"_s, u"1.274,82"_s})
        EXPECT_TRUE(guia.contains(t)) << t.toStdString() << " | " << guia.join(u" | "_s).toStdString();
}

// The cash-flow print of the wallet over a month: the page's heading,
// columns and day groups, the balances, and the cash and cheque position of
// the period's last day (opening before it, its own movements, its end),
// each figure apart. A bank chosen instead has no position.
TEST_P(PaymentScreensTest, TheWalletsCashFlowPrintShowsThePositionOfThePeriodsLastDay)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    auto lancar = [&](int dia, int hora, int codpor, int cdtpg, const char *status, const char *valor) {
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN) VALUES (1, 'ANA', ?, ?, 100, ?, ?, ?, ?, ?, 'N')"_s,
                     {procedures::sql::bind(QDateTime(QDate(2024, 3, dia), QTime(hora, 0))),
                      u"N%1"_s.arg(QString::fromLatin1(valor)), cdtpg,
                      u"MOV %1 %2"_s.arg(dia).arg(QString::fromLatin1(status)), reais(valor).toVariant(),
                      QString::fromLatin1(status), codpor});
    };
    lancar(1, 9, 900, 1, "C", "100");
    lancar(10, 9, 900, 4, "C", "40");
    lancar(20, 9, 900, 1, "D", "30");
    lancar(25, 9, 900, 1, "C", "15");
    lancar(25, 10, 900, 4, "C", "7");
    lancar(25, 11, 900, 1, "D", "5");
    lancar(25, 12, 341, 1, "C", "900");
    // Before the day, an entry of another payment type with a status other
    // than "C" or "D", and one without a status, change no figure of the
    // cash book, nor then of the print.
    db().command(u"INSERT INTO T_TPGTO (CDTPG, DETPG, CODRED, FORTAXA, COMPLCHEQ, ATIVOSN) VALUES "
                 "(2, 'CARTAO', 100, 0, 'N', 'S')"_s);
    lancar(24, 9, 900, 2, "X", "3");
    lancar(24, 10, 900, 1, "", "11");
    // A second wallet, its name holding the word among others.
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('901', 'CARTEIRA LOJA 2', 'S')"_s);
    lancar(25, 13, 901, 1, "C", "60");
    finance::forms::Tf_ConsRelFluxoCx f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.ini->setText(u"01/03/2024"_s);
    f.fin->setText(u"25/03/2024"_s);
    f.cbpor->setCurrentIndex(f.cbpor->findData(900));
    ASSERT_EQ(f.cbpor->currentText(), u"900 - CARTEIRA"_s);
    // The page number alone in the heading is a whole pattern: nothing warns.
    static QStringList avisos;
    avisos.clear();
    const QtMessageHandler anterior = qInstallMessageHandler([](QtMsgType tipo, const QMessageLogContext &, const QString &m) {
        if (tipo == QtWarningMsg)
            avisos << m;
    });
    f.BitBtn3->click();
    qInstallMessageHandler(anterior);
    EXPECT_TRUE(avisos.filter(u"QString::arg"_s).isEmpty()) << avisos.join(u"\n"_s).toStdString();
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    const QStringList textos = dialogos.visualizado.pages.first().texts();
    // The page whole, label by label (a blank cell prints nothing); the
    // bank's entry of the day is not the wallet's.
    EXPECT_EQ(textos.join(u" | "_s),
              u"Todas as empresas | CAIXA 900 - CARTEIRA | Período 01/03/2024 - 25/03/2024 | Página# 1 | "
              "Emissão: 25/03/2024 10:00 | Usuário: < Todos > | Data | Conta | Histórico | Debito | Tipo Pagto | "
              "Doc | Crédito | Portador | "
              "01/03/2024 | CAIXA | MOV 1 C | DINHEIRO | N100 | 100,00 | CARTEIRA | Saldo do dia | 100,00 | "
              "10/03/2024 | CAIXA | MOV 10 C | CHEQUE | N40 | 40,00 | CARTEIRA | Saldo do dia | 40,00 | "
              "20/03/2024 | CAIXA | MOV 20 D | 30,00 | DINHEIRO | N30 | CARTEIRA | Saldo do dia | -30,00 | "
              "24/03/2024 | CAIXA | MOV 24 X | CARTAO | N3 | CARTEIRA | "
              "24/03/2024 | CAIXA | MOV 24 | DINHEIRO | N11 | CARTEIRA | Saldo do dia | 0,00 | "
              "25/03/2024 | CAIXA | MOV 25 C | DINHEIRO | N15 | 15,00 | CARTEIRA | "
              "25/03/2024 | CAIXA | MOV 25 C | CHEQUE | N7 | 7,00 | CARTEIRA | "
              "25/03/2024 | CAIXA | MOV 25 D | 5,00 | DINHEIRO | N5 | CARTEIRA | Saldo do dia | 17,00 | "
              "Saldo anterior à 01/03/2024 | 0,00 | Total Crédito | 162,00 | Total Débito | 35,00 | "
              "Saldo até 25/03/2024 | 127,00 | Dinheiro | Cheque | "
              "Saldo anterior | 70,00 | 40,00 | Crédito | 15,00 | 7,00 | Débito | 5,00 | 0,00 | "
              "Saldo atual | 80,00 | 47,00"_s);

    // A bank has no position; the second wallet has its own; all carriers
    // add up every wallet, as the cash book does.
    const struct
    {
        int codpor;
        const char *posicao;
    } outros[] = {{341, "Saldo anterior | 0,00 | 0,00 | Crédito | 0,00 | 0,00 | Débito | 0,00 | 0,00 | "
                        "Saldo atual | 0,00 | 0,00"},
                  {901, "Saldo anterior | 0,00 | 0,00 | Crédito | 60,00 | 0,00 | Débito | 0,00 | 0,00 | "
                        "Saldo atual | 60,00 | 0,00"},
                  {0, "Saldo anterior | 70,00 | 40,00 | Crédito | 75,00 | 7,00 | Débito | 5,00 | 0,00 | "
                      "Saldo atual | 140,00 | 47,00"}};
    for (const auto &o : outros) {
        f.cbpor->setCurrentIndex(o.codpor ? f.cbpor->findData(o.codpor) : 0);
        const qsizetype antes = dialogos.paginas.size();
        f.BitBtn3->click();
        ASSERT_EQ(dialogos.paginas.size(), antes + 1) << o.codpor;
        const QString outro = dialogos.visualizado.pages.first().texts().join(u" | "_s);
        EXPECT_TRUE(outro.endsWith(QString::fromUtf8(o.posicao))) << o.codpor << ": " << outro.toStdString();
    }
}

// The print's filters from their boxes: the company ("001 - CENTRO"), the
// account with the accounts below it, the user (only active users are
// offered) and the carrier rights, each alone narrowing the entries.
TEST_P(PaymentScreensTest, TheCashFlowPrintsFiltersEachNarrowTheEntries)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    for (const auto &[nome, ativo] : {std::pair{"BETO", "S"}, std::pair{"CIDA", "N"}}) {
        TT_USERS u;
        u.SetCDUSU(QString::fromLatin1(nome));
        u.SetSENHA(u"Senha#2026"_s);
        u.SetADM(u"N"_s);
        u.SetATIVO(QString::fromLatin1(ativo));
        orm::TSimpleDAO<TT_USERS>(orm::TSimpleQuery::New(db())).Insert(u);
    }
    db().command(u"UPDATE T_PLACON SET CODCTA = CASE CODRED WHEN 100 THEN '1.01' WHEN 120 THEN '1.01.01' "
                 "WHEN 500 THEN '1.02' ELSE NULL END"_s);
    auto lancar = [&](int cdemp, const char *usuario, int codred, int codpor, const char *histo) {
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN) VALUES (?, ?, ?, 'D1', ?, 1, ?, 10, 'C', ?, 'N')"_s,
                     {cdemp, QString::fromLatin1(usuario), procedures::sql::bind(QDateTime(hoje(), QTime(9, 0))),
                      codred, QString::fromLatin1(histo), codpor});
    };
    lancar(1, "ANA", 100, 900, "CAIXA ANA");
    lancar(1, "BETO", 120, 900, "CHEQUE BETO");
    lancar(2, "ANA", 500, 341, "VENDA NORTE");
    lancar(1, "CIDA", 500, 237, "VENDA CIDA");
    finance::forms::Tf_ConsRelFluxoCx f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(itensDaLista(f.cbemp), "< Todas >,001 - CENTRO,002 - NORTE");
    EXPECT_EQ(itensDaLista(f.cbpor), "< Todos >,237 - BRADESCO,341 - ITAU,900 - CARTEIRA");
    EXPECT_EQ(itensDaLista(f.cbusu), "< Todos >,ANA,BETO") << "CIDA is not active";
    EXPECT_EQ(itensDaLista(f.cbconta).substr(0, 10), "< Todas >,");
    auto historicos = [&] {
        const qsizetype antes = dialogos.paginas.size();
        f.BitBtn3->click();
        if (dialogos.paginas.size() != antes + 1)
            return std::string("(nothing printed)");
        QStringList h;
        for (const QString &t : dialogos.visualizado.pages.first().texts())
            if (t.contains(u"ANA"_s) || t.contains(u"BETO"_s) || t.contains(u"NORTE"_s) || t.contains(u"CIDA"_s))
                h << t;
        return h.join(u',').toStdString();
    };
    // The texts holding a user's or a company's word: the histories, and
    // the heading's company or user when one is chosen.
    EXPECT_EQ(historicos(), "CAIXA ANA,CHEQUE BETO,VENDA NORTE,VENDA CIDA");
    f.cbemp->setCurrentIndex(f.cbemp->findText(u"002 - NORTE"_s));
    EXPECT_EQ(historicos(), "002 - NORTE,VENDA NORTE");
    f.cbemp->setCurrentIndex(0);
    f.cbconta->setCurrentIndex(f.cbconta->findText(u"CAIXA"_s));
    EXPECT_EQ(historicos(), "CAIXA ANA,CHEQUE BETO") << "the account and the one below it";
    f.cbconta->setCurrentIndex(0);
    f.cbusu->setCurrentIndex(f.cbusu->findText(u"BETO"_s));
    EXPECT_EQ(historicos(), "Usuário: BETO,CHEQUE BETO");
    f.cbusu->setCurrentIndex(0);
    contexto.sessao.administrador = false;
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorITAU"_s, u"PortadorBRADESCO"_s});
    EXPECT_EQ(historicos(), "VENDA NORTE,VENDA CIDA") << "the carriers of the user's rights";

    // A date typed short is told, and neither the print nor the export runs.
    f.fin->setText(u"12/03/20"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    EXPECT_EQ(historicos(), "(nothing printed)");
    caixas.answer(u"OK"_s);
    const qsizetype exportados = dialogos.exportado.size();
    f.BitBtn2->click();
    EXPECT_EQ(dialogos.exportado.size(), exportados);
    EXPECT_EQ(caixas.texts(),
              QStringList(2, u"\"12/03/20\" não é uma data válida em até. Informe a data como dd/mm/aaaa."_s));
    // Both dates blank: every entry of the carriers in view, and no
    // cash and cheque position.
    f.ini->clear();
    f.fin->clear();
    EXPECT_EQ(historicos(), "VENDA NORTE,VENDA CIDA");
    EXPECT_TRUE(dialogos.visualizado.pages.first().texts().join(u" | "_s).endsWith(
        u"Saldo anterior | 0,00 | 0,00 | Crédito | 0,00 | 0,00 | Débito | 0,00 | 0,00 | Saldo atual | 0,00 | 0,00"_s));
}

// An account chosen without a place in the chart (a blank or null code)
// prints its own entries alone, as one with a place prints its own and
// those of the accounts below it.
TEST_P(PaymentScreensTest, TheCashFlowPrintOfAnAccountWithoutAPlaceInTheChartHoldsItsOwnEntries)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    db().command(u"UPDATE T_PLACON SET CODCTA = CASE CODRED WHEN 100 THEN '1.01' WHEN 120 THEN '1.01.01' "
                 "WHEN 202 THEN '' ELSE NULL END"_s);
    const struct
    {
        int codred;
        const char *histo;
    } lancamentos[] = {{100, "LANC CAIXA"}, {120, "LANC CHEQUES"}, {202, "LANC JUROS"}, {500, "LANC VENDAS"}};
    for (const auto &l : lancamentos)
        lancarNoFluxo(l.codred, l.histo);
    finance::forms::Tf_ConsRelFluxoCx f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const struct
    {
        const char *conta, *impresso;
    } casos[] = {{"VENDAS", "LANC VENDAS"},
                 {"JUROS RECEBIDOS", "LANC JUROS"},
                 {"CAIXA", "LANC CAIXA,LANC CHEQUES"},
                 {"CHEQUES", "LANC CHEQUES"},
                 {"DEVOLUCOES", "(nothing printed)"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.conta);
        f.cbconta->setCurrentIndex(f.cbconta->findText(QString::fromLatin1(c.conta)));
        ASSERT_GT(f.cbconta->currentIndex(), 0);
        EXPECT_EQ(impressoDoFluxo(f, {u"LANC "_s}), QString::fromLatin1(c.impresso));
    }
}

// The pick lists as they open: every carrier, active or not, a blank or
// null code shown as "000"; the accounts by name; the first item of each
// chosen, today in both dates, and the history typed in capitals.
TEST_P(PaymentScreensTest, TheCashFlowPickListsOfferEveryCarrierAndTheAccountsByName)
{
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('104', 'CAIXA ECONOMICA', 'N'), "
                 "('', 'COFRE', 'N'), (NULL, 'GAVETA', NULL)"_s);
    finance::forms::Tf_ConsRelFluxoCx f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(itensDaLista(f.cbpor), "< Todos >,000 - COFRE,000 - GAVETA,104 - CAIXA ECONOMICA,237 - BRADESCO,341 - ITAU,"
                              "900 - CARTEIRA");
    EXPECT_EQ(itensDaLista(f.cbconta), "< Todas >,CAIXA,CHEQUES,DEVOLUCOES,JUROS RECEBIDOS,MULTAS RECEBIDAS,"
                                "TAXAS DE BOLETO,VENDAS");
    for (QComboBox *c : {f.cbemp, f.cbpor, f.cbconta, f.cbusu})
        EXPECT_EQ(c->currentIndex(), 0) << c->objectName().toStdString();
    EXPECT_EQ(f.ini->text(), u"25/03/2024"_s);
    EXPECT_EQ(f.fin->text(), u"25/03/2024"_s);
    f.edthist->setFocus();
    QTest::keyClicks(f.edthist, u"venda a vista"_s);
    EXPECT_EQ(f.edthist->text(), u"VENDA A VISTA"_s);
}

// The history typed narrows the print: to the histories that begin with it,
// or, typed after a blank, to those that hold it anywhere; lower case typed
// is read in capitals, and "%" or "_" typed match themselves alone.
TEST_P(PaymentScreensTest, TheCashFlowHistoryMatchesItsBeginningOrAnywhereAfterABlank)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    for (const char *histo :
         {"VENDA A VISTA", "DEVOLUCAO DE VENDA", "CAIXA INICIAL", "DESCONTO 10% VENDA", "DESCONTO 100 REAIS"})
        lancarNoFluxo(100, histo);
    finance::forms::Tf_ConsRelFluxoCx f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    const struct
    {
        const char *digitado, *impresso;
    } casos[] = {{"venda", "VENDA A VISTA"},
                 {" venda", "VENDA A VISTA,DEVOLUCAO DE VENDA,DESCONTO 10% VENDA"},
                 {"  ", "VENDA A VISTA,DEVOLUCAO DE VENDA,CAIXA INICIAL,DESCONTO 10% VENDA,DESCONTO 100 REAIS"},
                 {"vista", "(nothing printed)"},
                 {" vista", "VENDA A VISTA"},
                 // "%" and "_" typed are themselves, no wildcards.
                 {"desconto 10%", "DESCONTO 10% VENDA"},
                 {"desconto_1", "(nothing printed)"},
                 {" 0_r", "(nothing printed)"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado);
        f.edthist->clear();
        f.edthist->setFocus();
        QTest::keyClicks(f.edthist, QString::fromLatin1(c.digitado));
        EXPECT_EQ(impressoDoFluxo(f, {u"VENDA"_s, u"DEVOLUCAO"_s, u"CAIXA INICIAL"_s, u"DESCONTO"_s}),
                  QString::fromLatin1(c.impresso));
    }
}

// "Excel" hands on every column of the entry with the names of its payment
// type, account and carrier, the credit and debit apart and the opening
// balance, under the period, company, carrier and account chosen, whatever
// the user and history typed; a user who is not an administrator sees only
// the carriers of their rights.
TEST_P(PaymentScreensTest, TheCashFlowExportHandsOnEveryColumnOfTheEntries)
{
    auto lancar = [&](const QDate &d, int codpor, const char *status, const char *valor, const char *histo) {
        db().command(u"INSERT INTO T_FLUXOCX (CDEMP, CODUSU, DATALAN, NUMDOC, CODRED, CDTPG, HISTO, VALOR, STATUS, "
                     "CODPOR, TRANSFSN) VALUES (1, 'ANA', ?, 'D1', 100, 1, ?, ?, ?, ?, 'N')"_s,
                     {procedures::sql::bind(QDateTime(d, QTime(8, 15))), QString::fromLatin1(histo),
                      reais(valor).toVariant(), QString::fromLatin1(status), codpor});
    };
    lancar(QDate(2024, 3, 1), 900, "C", "12.50", "ANTES");
    lancar(QDate(2024, 3, 20), 900, "C", "100", "VENDA");
    lancar(QDate(2024, 3, 21), 900, "D", "30", "PAGTO");
    lancar(QDate(2024, 3, 21), 341, "C", "45", "BANCO");
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, true, {});
    contexto.sessao.administrador = true;
    finance::forms::Tf_ConsRelFluxoCx f(contexto);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.ini->setText(u"10/03/2024"_s);
    f.fin->setText(u"25/03/2024"_s);
    f.edthist->setText(u"NADA"_s);
    f.BitBtn2->click();
    ASSERT_EQ(dialogos.exportado.size(), 4) << "titles and the three entries of the period, history aside";
    const QStringList titulos = dialogos.exportado[0];
    for (const char *c : {"nrlan", "cdemp", "codusu", "datalan", "numdoc", "codred", "cdtpg", "histo", "valor",
                          "status", "codpor", "transfsn", "detpg", "decta", "deban", "credito", "Debito", "sldant"})
        EXPECT_TRUE(titulos.contains(QString::fromLatin1(c))) << c << ": " << titulos.join(u","_s).toStdString();
    auto celula = [&](int linha, const char *coluna) {
        return dialogos.exportado.value(linha).value(titulos.indexOf(QString::fromLatin1(coluna)));
    };
    const struct
    {
        int linha;
        const char *coluna, *esperado;
    } celulas[] = {{1, "histo", "VENDA"},     {1, "datalan", "20/03/2024 08:15:00"}, {1, "valor", "100,00"},
                   {1, "credito", "100,00"},  {1, "Debito", ""},                     {1, "deban", "CARTEIRA"},
                   {1, "detpg", "DINHEIRO"},  {1, "decta", "CAIXA"},                 {1, "sldant", "12,50"},
                   {2, "Debito", "30,00"},    {2, "credito", ""},                    {2, "status", "D"},
                   {3, "deban", "ITAU"},      {3, "codpor", "341"}};
    for (const auto &c : celulas)
        EXPECT_EQ(celula(c.linha, c.coluna), QString::fromUtf8(c.esperado)) << c.linha << " " << c.coluna;

    f.cbpor->setCurrentIndex(f.cbpor->findData(341));
    f.BitBtn2->click();
    ASSERT_EQ(dialogos.exportado.size(), 2) << "the carrier chosen";
    EXPECT_EQ(celula(1, "histo"), u"BANCO"_s);
    EXPECT_EQ(celula(1, "sldant"), u"0,00"_s);

    f.cbpor->setCurrentIndex(0);
    contexto.sessao.administrador = false;
    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"PortadorITAU"_s});
    f.BitBtn2->click();
    ASSERT_EQ(dialogos.exportado.size(), 2) << "only the carriers of the user's rights";
    EXPECT_EQ(celula(1, "deban"), u"ITAU"_s);
}

VX_DB_TEST_SUITE(PaymentScreensTest);

} // namespace
} // namespace vx::test
