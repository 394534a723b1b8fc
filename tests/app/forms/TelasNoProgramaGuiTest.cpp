// Finance screens as the program opens them, from the registry every area
// fills for the main form: each button that opens another screen finds that
// screen registered and opens it on what it was given; none reaches the
// "not available" refusal.

#include "app/AllScreens.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "finance/forms/TF_NovoCaixa.h"
#include "finance/forms/Tf_ConsRelCtaRec.h"
#include "finance/forms/Tf_confTitulos.h"
#include "sales/forms/TF_FatPedido.h"
#include "tests/app/forms/TelaComBanco.h"
#include "tests/finance/TitleCheckFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class TelasNoProgramaGuiTest : public TelaComBancoTest
{
protected:
    void PrepararATela() override
    {
        app::setupAllScreens(contexto.telas);
        EntrarNaMatriz(u"CAIXA"_s, {});
        // Every menu item enabled: what opens or not here is the registry's doing.
        for (const shell::ItemDoMenu &item : shell::CatalogoDoMenu())
            contexto.habilitados << item.nome;
        contexto.sessao.administrador = true;
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA"_s, true, {});
        db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO) VALUES ('341', 'CARTEIRA LOJA', 'S')"_s);
    }
    void TearDown() override
    {
        m_tela.reset();
        TelaComBancoTest::TearDown();
    }
    // The screen of `classe` as the program's registry builds it, shown;
    // null when the registry builds something else or nothing.
    template <class Tela>
    Tela *abrir(const QString &classe)
    {
        m_tela.reset(contexto.telas.criar(classe, contexto, nullptr));
        auto *tela = qobject_cast<Tela *>(m_tela.get());
        if (!tela)
            return nullptr;
        tela->show();
        return QTest::qWaitForWindowExposed(tela) ? tela : nullptr;
    }

    std::unique_ptr<QWidget> m_tela;
};

TEST_P(TelasNoProgramaGuiTest, EachButtonOfTheCashBookOpensItsScreenFromTheProgramsRegistry)
{
    auto *livro = abrir<finance::forms::TF_NovoCaixa>(u"TF_NovoCaixa"_s);
    ASSERT_NE(livro, nullptr) << "the program's registry builds the cash book";
    // A single carrier, so that "Resumo Dia" opens its screen.
    livro->cbban->addItem(u"341 - CARTEIRA LOJA"_s);
    livro->cbban->setCurrentIndex(livro->cbban->count() - 1);
    livro->Atualizar();
    // What the opened screens themselves ask on an empty database.
    dialogs.answerAlways(u"É preciso definir alguns parametros em configurações gerais..."_s, u"OK"_s);
    dialogs.answerAlways(u"Deseja Fazer Transferência De Carteira???"_s, u"Não"_s);

    const struct
    {
        QPushButton *botao;
        const char *classe;
    } casos[] = {
        {livro->BitBtn1, "TF_FluxoCx"},          {livro->BitBtn7, "Tf_LancCx"},
        {livro->BitBtn8, "Tf_ConsRelFluxoCx"},   {livro->BitBtn9, "TF_ResumoFluxoCx"},
        {livro->BitBtn5, "TF_ResumoFluxoCx"},    {livro->BitBtn10, "Tf_IncCheq"},
        {livro->BitBtn11, "TF_DepCheques"},      {livro->BitBtn12, "TF_ChequesTroca"},
        {livro->BitBtn13, "Tf_DevCheques"},      {livro->BitBtn4, "TF_ImpBxDupCx"},
        {livro->btTransferir, "Tf_transferirCarteira"},
    };
    QList<QPushButton *> vistos;
    for (const auto &c : casos) {
        const QString caption = c.botao->text();
        SCOPED_TRACE(caption.toStdString());
        vistos << c.botao;
        ASSERT_TRUE(c.botao->isEnabled());
        QString aberta;
        modais.expect([&aberta](QWidget *janela) {
            aberta = QString::fromLatin1(janela->metaObject()->className()).section(u"::"_s, -1);
            if (auto *d = qobject_cast<QDialog *>(janela))
                d->reject();
            else
                janela->close();
        });
        const qsizetype antes = dialogs.shown().size();
        QTest::mouseClick(c.botao, Qt::LeftButton);
        EXPECT_EQ(aberta, QString::fromLatin1(c.classe));
        for (qsizetype i = antes; i < dialogs.shown().size(); ++i)
            EXPECT_FALSE(dialogs.shown().at(i).text.contains(u"disponível"_s)) << dialogs.shown().at(i).text.toStdString();
    }

    // The other buttons open nothing of the registry: on an empty day they
    // change nothing, and "Fechar Mov" asks first.
    dialogs.setDefaultAnswer(u"Não"_s);
    const qsizetype antes = dialogs.shown().size();
    for (QPushButton *b : {livro->BitBtn2, livro->BitBtn3, livro->BitBtn14}) {
        vistos << b;
        QTest::mouseClick(b, Qt::LeftButton);
    }
    QStringList textos;
    for (qsizetype i = antes; i < dialogs.shown().size(); ++i)
        textos << dialogs.shown().at(i).text;
    EXPECT_EQ(textos, QStringList{u"Tem certeza que deseja fechar o movimento deste dia?"_s});
    vistos << livro->BitBtn6;
    for (QPushButton *b : livro->findChildren<QPushButton *>())
        EXPECT_TRUE(vistos.contains(b) || !b->isVisibleTo(livro)) << "a button no case drives: " << b->text().toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The check of receivable titles: "Faturar" and "Detalhado" open the order
// billing and the receivables query on the current sale.
TEST_P(TelasNoProgramaGuiTest, FaturarAndDetalhadoOfTheTitleCheckOpenTheirScreensOnTheCurrentSale)
{
    db().command(u"INSERT INTO T_CLI (CDCLI, CDEMP, DECLI) VALUES (10, 1, 'ANA MARIA'), (30, 1, 'BRUNO COSTA')"_s);
    VendasParaConferencia(db());
    auto *f = abrir<finance::forms::Tf_confTitulos>(u"Tf_confTitulos"_s);
    ASSERT_NE(f, nullptr) << "the program's registry builds the title check";
    f->ini->setText(u"20/03/2024"_s);
    f->fin->setText(u"20/03/2024"_s);
    f->Button2->click();
    ASSERT_EQ(f->DBGrid1->rowCount(), 3);
    ASSERT_EQ(f->DBGrid1->item(1, 0)->text(), u"6005"_s);
    f->DBGrid1->setCurrentCell(1, 0);
    dialogs.setDefaultAnswer(u"OK"_s);

    QString pedido;
    int modo = -1;
    modais.expect([&](QWidget *w) {
        auto *fat = qobject_cast<sales::TF_FatPedido *>(w);
        ASSERT_NE(fat, nullptr) << w->metaObject()->className();
        pedido = fat->edit1->text();
        modo = fat->Tag;
        fat->reject();
    });
    QTest::mouseClick(f->BitBtn5, Qt::LeftButton);
    EXPECT_EQ(pedido, u"6005"_s);
    EXPECT_EQ(modo, 1);

    f->DBGrid1->setCurrentCell(0, 0);
    QString titulo;
    bool quitados = false;
    modais.expect([&](QWidget *w) {
        auto *c = qobject_cast<finance::forms::Tf_ConsRelCtaRec *>(w);
        ASSERT_NE(c, nullptr) << w->metaObject()->className();
        titulo = c->tit->text();
        quitados = c->quitados->isChecked();
        c->reject();
    });
    QTest::mouseClick(f->BitBtn6, Qt::LeftButton);
    EXPECT_EQ(titulo, u"6002"_s);
    EXPECT_TRUE(quitados);
    for (const DialogRequest &d : dialogs.shown())
        EXPECT_FALSE(d.text.contains(u"disponível"_s)) << d.text.toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

VX_DB_TEST_SUITE(TelasNoProgramaGuiTest);

} // namespace
} // namespace vx::test
