#include "app/AllScreens.h"
#include "app/forms/TVisaoRapida.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "finance/forms/Tf_ConsRelCtaRec.h"
#include "finance/forms/Tf_ConsResuCobranca.h"
#include "stock/forms/TF_PropItens.h"
#include "tests/app/forms/TelaComBanco.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// A user with no rights at all, on a main form whose every menu item is
// enabled and visible: whatever refuses here refuses by the rights, never by
// a menu item's state. The registry holds every area's screens.
class RightsGuiTest : public TelaComBancoTest
{
protected:
    void PrepararATela() override
    {
        app::setupAllScreens(contexto.telas);
        EntrarNaMatriz(u"SEMDIREITOS"_s, {});
        for (const shell::ItemDoMenu &item : shell::CatalogoDoMenu()) {
            contexto.habilitados << item.nome;
            contexto.visiveis << item.nome;
        }
    }

    static QString recusa(const shell::ItemDoMenu &dono)
    {
        return u"Usuário sem permissão para abrir \"%1\"."_s.arg(QString(dono.caption).remove(u'&'));
    }
};

bool livre(const QList<const shell::ItemDoMenu *> &donos)
{
    return std::any_of(donos.begin(), donos.end(), [](const shell::ItemDoMenu *i) { return i->tag == 1; });
}

TEST_P(RightsGuiTest, EveryScreenAMenuEntryOwnsIsRefusedWithoutItsRightAndNothingIsBuilt)
{
    int recusadas = 0;
    for (const QString &classe : contexto.telas.classes()) {
        const QList<const shell::ItemDoMenu *> donos = shell::DonosDaTela(classe);
        if (donos.isEmpty() || livre(donos))
            continue;
        SCOPED_TRACE(classe.toStdString());
        try {
            std::unique_ptr<QWidget> tela(contexto.telas.criar(classe, contexto, nullptr));
            ADD_FAILURE() << "opened without a right";
        } catch (const shell::AcessoNegado &e) {
            EXPECT_EQ(e.message(), recusa(*donos.first()));
            ++recusadas;
        }
    }
    // The menu names far more screens than this; a lower count means the
    // owners were lost, not that the screens became free.
    EXPECT_GT(recusadas, 150);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty()) << "a refusal builds no screen and asks nothing";
}

// The ways in from other screens and from the tool bar: each class is made by
// the real registry, and the right that opens it is the entry's that owns it.
TEST_P(RightsGuiTest, ScreensReachedFromOtherScreensAskTheRightOfTheEntryThatOwnsThem)
{
    struct Caso
    {
        const char *nome;
        const char *classe;
        const char *direito; // nullptr: no right opens it (a screen serving another's step)
    } casos[] = {
        {"the collection desk's settlement", "TF_BaixaRec", "BaixaContasaReceber1"},
        {"goods receipt from the recipient manifest", "TF_RecMat", "N5"},
        {"the supplier XML import from the recipient manifest", "TF_ImpXmlNFEnt", "N5"},
        {"a purchase order from profitability", "TF_PedComp", "PedidodeCompras1"},
        {"the tool bar's balance sheet", "Tf_analisefinanc", "ContasaPagarReceber1"},
        {"the customer register a handler opens", "Tf_CadcliNv", "Clientes1"},
        {"the counter", "TF_PDV", "CupomFiscalEletrnicoPDV1"},
        {"the invoice from the counter", "TF_Nfs", "EmissodeNotaFiscalEletrnicaNFe1"},
        {"a settlement's receipt", "Tf_Recibo", nullptr},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const QString classe = QString::fromLatin1(k.classe);
        ASSERT_TRUE(contexto.telas.existe(classe)) << "the program registers it";
        // A stand-in factory in a registry of its own: the check is the
        // registry's, and the real screen need not be built.
        shell::RegistroDeTelas espiao;
        int feitas = 0;
        espiao.registrar(classe, [&feitas](shell::IContextoDoMenu &, QWidget *) {
            ++feitas;
            return new QWidget;
        });
        contexto.direitos = shell::DireitosDoUsuario(u"SEMDIREITOS"_s, false, {});
        if (k.direito) {
            EXPECT_THROW(contexto.telas.criar(classe, contexto, nullptr), shell::AcessoNegado);
            EXPECT_THROW(espiao.criar(classe, contexto, nullptr), shell::AcessoNegado);
            EXPECT_EQ(feitas, 0);
            contexto.direitos = shell::DireitosDoUsuario(u"SEMDIREITOS"_s, false, {QString::fromLatin1(k.direito).toLower()});
        }
        std::unique_ptr<QWidget> tela(espiao.criar(classe, contexto, nullptr));
        EXPECT_TRUE(tela);
        EXPECT_EQ(feitas, 1);
        // An administrator opens everything without rows.
        contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, true, {});
        tela.reset(espiao.criar(classe, contexto, nullptr));
        EXPECT_EQ(feitas, 2);
    }
}

class QuickViewRightsGuiTest : public RightsGuiTest
{
protected:
    void SetUp() override
    {
        RightsGuiTest::SetUp();
        if (IsSkipped())
            return;
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, CUSTO, VALCMP, PRECOMIN, CDFOR, CEST, CODCST, "
                     "CLASFIS, CDGRUIT, SUBGRU) VALUES "
                     "(1, 1, 'PRODUTO 1', 10, 5, 4, 9, 3, '0100100', '000', '10063021', 1, 1), "
                     "(2, 1, 'PRODUTO 2', 10, 5, 4, 9, 3, '0100100', '000', '10063021', 1, 1)"_s);
        tela = std::make_unique<app::forms::TVisaoRapida>(contexto);
        tela->resize(1000, 600);
        tela->show();
        shell::FiltroDeProdutos f;
        f.ordem = u"cditem"_s;
        tela->Abrir(f);
    }
    void TearDown() override
    {
        tela.reset();
        RightsGuiTest::TearDown();
    }
    QModelIndex celula(int linha, const char *campo)
    {
        return tela->Modelo().index(linha, app::forms::ModeloDaVisaoRapida::ColunaDoCampo(QString::fromLatin1(campo)));
    }
    QStringList produtos()
    {
        QStringList r;
        QSqlQuery q = db().exec(u"SELECT CDFOR, CEST, CODCST, CLASFIS, CDGRUIT, SUBGRU, PRECO FROM T_ITENS ORDER BY CDITEM"_s);
        while (q.next()) {
            QStringList l;
            for (int i = 0; i < 7; ++i)
                l << q.value(i).toString();
            r << l.join(u'|');
        }
        return r;
    }
    std::unique_ptr<app::forms::TVisaoRapida> tela;
};

TEST_P(QuickViewRightsGuiTest, MassChangesCopiesPricesAndTheStockDialogsEditingAreRefused)
{
    ASSERT_EQ(tela->Modelo().rowCount(), 2);
    const QStringList antes = produtos();
    struct Caso
    {
        const char *nome;
        int tecla;
        const char *coluna;
        const char *recusa;
    } casos[] = {
        {"F3 supplier", Qt::Key_F3, "CDFOR", "Usuário sem permissão para alterar os itens selecionados."},
        {"F5 CEST", Qt::Key_F5, "CEST", "Usuário sem permissão para alterar os itens selecionados."},
        {"F8 tax situation", Qt::Key_F8, "CODCST", "Usuário sem permissão para alterar os itens selecionados."},
        {"F9 NCM", Qt::Key_F9, "CLASFIS", "Usuário sem permissão para alterar os itens selecionados."},
        {"F10 group", Qt::Key_F10, "CDGRUIT", "Usuário sem permissão para alterar os itens selecionados."},
        {"F11 sub-group", Qt::Key_F11, "SUBGRU", "Usuário sem permissão para alterar os itens selecionados."},
        {"F7 copy to every row", Qt::Key_F7, "CEST", "Usuário sem permissão para alterar todos os itens da tela."},
    };
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        tela->DBGrid1->setFocus();
        tela->DBGrid1->setCurrentIndex(celula(0, k.coluna));
        tela->DBGrid1->selectionModel()->select(celula(0, k.coluna), QItemSelectionModel::Select);
        tela->DBGrid1->selectionModel()->select(celula(1, k.coluna), QItemSelectionModel::Select);
        dialogs.clear();
        dialogs.answer(u"OK"_s);
        QTest::keyClick(tela->DBGrid1, Qt::Key(k.tecla));
        EXPECT_EQ(dialogs.texts(), QStringList{QString::fromUtf8(k.recusa)}) << "refused before any lookup or question";
        EXPECT_EQ(produtos(), antes);
    }

    // Prices: hidden and read-only, although the menu item is enabled.
    for (const char *campo : {"MARGEM", "VALCMP", "CUSTO", "PRECO", "PRECOMIN", "PERCOM", "PCOMPRCMIN", "PRECOATAC"}) {
        SCOPED_TRACE(campo);
        EXPECT_TRUE(tela->DBGrid1->isColumnHidden(celula(0, campo).column()));
        EXPECT_FALSE(tela->Modelo().flags(celula(0, campo)) & Qt::ItemIsEditable);
        EXPECT_FALSE(tela->Modelo().setData(celula(0, campo), 99, Qt::EditRole));
    }
    EXPECT_EQ(produtos(), antes);

    // F4: the stock dialog opens to consult only.
    bool editavel = true;
    int tag = -1;
    modais.expect([&](QWidget *w) {
        auto *d = dynamic_cast<stock::TF_PropItens *>(w);
        ASSERT_TRUE(d);
        tag = d->property("Tag").toInt();
        for (int r = 0; r < d->DBGrid1->rowCount(); ++r)
            for (int c = 0; c < d->DBGrid1->columnCount(); ++c)
                if (d->DBGrid1->item(r, c) && (d->DBGrid1->item(r, c)->flags() & Qt::ItemIsEditable))
                    return;
        editavel = false;
        d->reject();
    });
    tela->DBGrid1->setFocus();
    tela->DBGrid1->setCurrentIndex(celula(0, "DEITEM"));
    QTest::keyClick(tela->DBGrid1, Qt::Key_F4);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_EQ(tag, 0);
    EXPECT_FALSE(editavel) << "no cell of the stock dialog is editable";
}

// A cell typed in the grid is written only with the product register's
// right; the consulting right alone leaves every cell read-only.
TEST_P(QuickViewRightsGuiTest, CellsAreWrittenOnlyWithTheProductRegistersRight)
{
    struct Caso
    {
        const char *campo;
        const char *digitado;
        const char *gravado; // as the column reads back
    } casos[] = {
        {"ATIVOSN", "N", "N"},
        {"BARCODEIT", "7891234567895", "7891234567895"},
        {"UNDVEN", "CX", "CX"},
        {"CODCST", "060", "060"},
        {"CEST", "0200100", "0200100"},
        {"CLASFIS", "22021000", "22021000"},
        {"CDFOR", "9", "9"},
        {"CDGRUIT", "4", "4"},
        {"PESOBR", "2,5", "2.5"},
        {"EMINITEM", "12", "12"},
        {"OBSITEM", "FRAGIL", "FRAGIL"},
    };
    const auto gravado = [this](const char *campo) {
        return db().scalar(u"SELECT %1 FROM T_ITENS WHERE CDITEM = 1"_s.arg(QString::fromLatin1(campo))).toString().trimmed();
    };
    const auto numero = [](const QString &t) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? QString::number(v) : t;
    };
    for (const bool comDireito : {false, true}) {
        QStringList direitos{u"lupoproduto"_s};
        if (comDireito)
            direitos << u"Itens1"_s;
        contexto.direitos = shell::DireitosDoUsuario(u"SEMDIREITOS"_s, false, direitos);
        shell::FiltroDeProdutos f;
        f.ordem = u"cditem"_s;
        tela->Abrir(f);
        for (const Caso &k : casos) {
            SCOPED_TRACE(std::string(k.campo) + (comDireito ? " with the right" : " without the right"));
            const QString antes = gravado(k.campo);
            const QModelIndex i = celula(0, k.campo);
            EXPECT_EQ(bool(tela->Modelo().flags(i) & Qt::ItemIsEditable), comDireito);
            dialogs.clear();
            EXPECT_EQ(tela->Modelo().setData(i, QString::fromLatin1(k.digitado), Qt::EditRole), comDireito);
            EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join(u'|').toStdString();
            if (comDireito)
                EXPECT_EQ(numero(gravado(k.campo)), numero(QString::fromLatin1(k.gravado)));
            else
                EXPECT_EQ(gravado(k.campo), antes) << "nothing written";
        }
        // Typed into the grid as a user would: the editor opens only with the right.
        const QModelIndex obs = celula(1, "OBSITEM");
        tela->DBGrid1->setFocus();
        tela->DBGrid1->setCurrentIndex(obs);
        QTest::keyClick(tela->DBGrid1, Qt::Key_F2);
        QLineEdit *editor = tela->DBGrid1->viewport()->findChild<QLineEdit *>();
        EXPECT_EQ(editor && editor->isVisible(), comDireito) << "the cell's editor opens only with the right";
        if (editor && editor->isVisible()) {
            editor->selectAll();
            QTest::keyClicks(editor, u"DIGITADO"_s);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITENS WHERE CDITEM = 2 AND OBSITEM = 'DIGITADO'"_s).toInt(),
                  comDireito ? 1 : 0);
    }
}

// Buttons of settlement, change, cancel and boletos follow the rights, not the
// menu items (all enabled here).
TEST_P(RightsGuiTest, SettleChangeAndCancelButtonsFollowTheRights)
{
    finance::forms::Tf_ConsResuCobranca cobranca(contexto);
    EXPECT_FALSE(cobranca.btBaixar->isEnabled());
    dialogs.setDefaultAnswer(u"OK"_s);
    finance::forms::Tf_ConsRelCtaRec consulta(contexto);
    consulta.show();
    QCoreApplication::processEvents();
    for (QPushButton *b : {consulta.BitBtn5, consulta.BitBtn7, consulta.btncancelar, consulta.Boletos}) {
        SCOPED_TRACE(b->objectName().toStdString());
        EXPECT_FALSE(b->isEnabled());
    }
    consulta.close();

    contexto.direitos = shell::DireitosDoUsuario(u"ANA"_s, false, {u"BaixaContasaReceber1"_s});
    finance::forms::Tf_ConsResuCobranca comDireito(contexto);
    EXPECT_TRUE(comDireito.btBaixar->isEnabled());
}

VX_DB_TEST_SUITE(RightsGuiTest);
VX_DB_TEST_SUITE(QuickViewRightsGuiTest);

} // namespace
} // namespace vx::test
