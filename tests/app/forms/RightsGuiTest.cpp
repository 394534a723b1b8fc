/*
 * Runs real screens for users who hold few rights or none, and checks that what a right does not
 * cover is refused with the exact message and leaves no trace. The base fixture fills the registry
 * and the menu state. Each test then swaps contexto.direitos and makes its screens afterwards, or
 * reopens the quick view, so that they work under the new rights. Boxes and modal windows are
 * caught by dialogs and modais, so answers and expected windows are set up before the click or key
 * that brings them.
 */
#include "app/AllScreens.h"
#include "app/forms/TVisaoRapida.h"
#include "core/shell/CatalogoDoMenu.h"
#include "core/shell/DireitosDoUsuario.h"
#include "finance/forms/Tf_ConsRelCtaRec.h"
#include "finance/forms/Tf_ConsResuCobranca.h"
#include "stock/forms/TF_PropItens.h"
#include "stock/forms/TF_ReqItVE.h"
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
        // The list of rights starts empty. A test that needs a right replaces contexto.direitos as
        // a whole instead of adding to it.
        EntrarNaMatriz(u"SEMDIREITOS"_s, {});
        for (const shell::ItemDoMenu &item : shell::CatalogoDoMenu()) {
            contexto.habilitados << item.nome;
            contexto.visiveis << item.nome;
        }
    }

    // Builds the refusal text from the owner's caption, without the accelerator mark and outer
    // blanks: "&Vendas " would be quoted as "Vendas". The caption is copied first because remove()
    // changes the string in place.
    static QString recusa(const shell::ItemDoMenu &dono)
    {
        return u"Usuário sem permissão para abrir \"%1\"."_s.arg(QString(dono.caption).remove(u'&').trimmed());
    }
};

// One owner with tag 1 is enough to open the screen to everybody, even if its other owners ask for
// a right. An empty list gives false, so the caller tests for a class without owners separately.
bool livre(const QList<const shell::ItemDoMenu *> &donos)
{
    return std::any_of(donos.begin(), donos.end(), [](const shell::ItemDoMenu *i) { return i->tag == 1; });
}

TEST_P(RightsGuiTest, EveryScreenAMenuEntryOwnsIsRefusedWithoutItsRightAndNothingIsBuilt)
{
    int recusadas = 0;
    for (const QString &classe : contexto.telas.classes()) {
        const QList<const shell::ItemDoMenu *> donos = shell::DonosDaTela(classe);
        // A class that no menu entry owns has no right to ask for, and a free one would open.
        // Neither can be refused, so neither counts towards recusadas.
        if (donos.isEmpty() || livre(donos))
            continue;
        SCOPED_TRACE(classe.toStdString());
        try {
            // The pointer owns the screen if one is made by mistake, so it is destroyed before the
            // next class is tried. ADD_FAILURE does not stop the test, so one run lists all the
            // classes that open.
            std::unique_ptr<QWidget> tela(contexto.telas.criar(classe, contexto, nullptr));
            ADD_FAILURE() << "opened without a right";
        } catch (const shell::AcessoNegado &e) {
            // With several owners the message names the first one, in the order DonosDaTela gives
            // them.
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
        // The round before left an administrator in contexto.direitos. Without this reset the
        // refusals below would be tried as GERENTE.
        contexto.direitos = shell::DireitosDoUsuario(u"SEMDIREITOS"_s, false, {});
        if (k.direito) {
            EXPECT_THROW(contexto.telas.criar(classe, contexto, nullptr), shell::AcessoNegado);
            EXPECT_THROW(espiao.criar(classe, contexto, nullptr), shell::AcessoNegado);
            // Still zero after the refusal, so the right is checked before the factory is called.
            EXPECT_EQ(feitas, 0);
            // The right is handed over in lower case while the table spells it in mixed case, so
            // the check must not depend on the case of the name.
            contexto.direitos = shell::DireitosDoUsuario(u"SEMDIREITOS"_s, false, {QString::fromLatin1(k.direito).toLower()});
        }
        std::unique_ptr<QWidget> tela(espiao.criar(classe, contexto, nullptr));
        EXPECT_TRUE(tela);
        // For a case with a right this is the first creation after the refusals. For Tf_Recibo,
        // whose right is nullptr, it is a creation with no rights at all.
        EXPECT_EQ(feitas, 1);
        // An administrator opens everything without rows.
        contexto.direitos = shell::DireitosDoUsuario(u"GERENTE"_s, true, {});
        // The count goes from 1 to 2: the administrator's screen is a new one, made with an empty
        // list of rights.
        tela.reset(espiao.criar(classe, contexto, nullptr));
        EXPECT_EQ(feitas, 2);
    }
}

// A screen reached by a button of another asks its own right: a user who
// holds only the right of the screen with the button is refused (the button
// disabled, or pressed and told "Usuário sem permissão para abrir …"), and
// nothing of the refused screen is built or written; with that right as well
// the button leads to it.
TEST_P(RightsGuiTest, ButtonsIntoAScreenOfAnotherEntryAskThatEntrysRight)
{
    db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM) VALUES (10, 1, 'CANETA')"_s);
    // This single row is what the purchase order case finds and marks. It is dated on the day of
    // m_relogio, so the search does not hang on a fixed date.
    db().command(u"INSERT INTO T_ITSREQ (CODREQ, CDEMP, CDITEM, EMPITEM, QTDE_SOL, QTDE_ATE, NRVEN, DATA, ST) VALUES "
                 "(1, 1, 10, 1, 10, 3, 500, ?, 'A')"_s,
                 {m_relogio.now().toString(u"yyyy-MM-dd 09:00:00"_s)});
    // Gives back a finder, because the screen does not exist yet when the table is written. A
    // missing button is reported by name here, and the ASSERT_TRUE in the loop then ends the test
    // before the null pointer is used.
    const auto botao = [](const char *nome) {
        return [nome](QWidget &tela) {
            auto *b = tela.findChild<QPushButton *>(QString::fromLatin1(nome));
            EXPECT_NE(b, nullptr) << nome;
            return b;
        };
    };
    struct Caso
    {
        const char *nome;
        const char *tela;          // made by the registry, as the menu makes it
        const char *direitoDaTela; // nullptr: a screen every user opens
        const char *alvo;          // the class the button builds
        const char *direitoDoAlvo;
        bool desabilitado;         // refused by the button's state (else by the message)
        std::function<QPushButton *(QWidget &)> achar;
        // Left empty by the cases that need no data. An empty std::function tests as false, and
        // the loop then skips the step.
        std::function<void(QWidget &)> preparar = {};
    } casos[] = {
        {"sales by customer: Cancelar Ped", "TF_RelCliVend", "ClienteVendedor", "Tf_CancelVendas",
         "CancelamentodeVendas1", true, botao("btCancelarPed")},
        {"optical query: Cancelar Ped", "TF_VendasOtica", "Vendas1", "Tf_CancelVendasOtica", "CancelamentodeVendas1",
         true, botao("BitBtn8")},
        {"optical query: Desblo Prazo", "TF_VendasOtica", "Vendas1", "Tf_AlteraVenda", "Alterar1", true,
         botao("BitBtn9")},
        {"rental query: Alugar", "TF_ConsultaLocacao", "Consulta1", "TF_Locacao", "Locao1", true, botao("BitBtn1")},
        {"equipment: a new accessory", "Tf_equipamento", "Equipamento1", "Tf_acessorioEquipamento", "Acessrio1",
         false, botao("btNovoAcessorio")},
        {"equipment models: the brands", "Tf_modelo", "Modelo1", "Tf_marca", "Marca1", false, botao("btnMarca")},
        {"technical route: the technicians", "TF_RotaTecnica", nullptr, "Tf_tecnico", "cnico1", false,
         botao("btTecnico")},
        {"requested items: a purchase order", "TF_ReqItVE", nullptr, "TF_PedComp", "PedidodeCompras1", false,
         botao("btImportar"),
         [](QWidget &tela) {
             // The cast is unchecked and holds because this case names TF_ReqItVE as its screen.
             // The search comes first, since there is no row to make current and mark until the
             // list is filled.
             auto &req = static_cast<stock::TF_ReqItVE &>(tela);
             req.Pesquisar();
             ASSERT_EQ(req.Lista().size(), 1);
             req.grade->setCurrentCell(0, 1);
             req.Marcar();
         }},
    };
    dialogs.setDefaultAnswer(u"OK"_s);
    // The requested items show "Processando..." while their lines go into
    // the order; it closes by itself and asks nothing.
    modais.allow("QProgressDialog");
    for (const Caso &k : casos) {
        SCOPED_TRACE(k.nome);
        const QString alvo = QString::fromLatin1(k.alvo);
        const shell::ItemDoMenu *dono = shell::DonosDaTela(alvo).value(0);
        // value(0) gives a null pointer when nobody owns the class, and the next line would read
        // through it.
        ASSERT_TRUE(dono) << "a menu entry owns the screen the button opens";
        // Ties the table to the menu: if the entry were renamed, the second round would grant a
        // right that opens nothing, and the failure would be harder to read.
        ASSERT_EQ(dono->nome.compare(QString::fromLatin1(k.direitoDoAlvo), Qt::CaseInsensitive), 0);
        for (const bool comDireito : {false, true}) {
            SCOPED_TRACE(comDireito ? "with the entry's right" : "with the screen's right only");
            QStringList direitos;
            // With nullptr nothing is added, so the first round of the requested items runs with
            // an empty list of rights.
            if (k.direitoDaTela)
                direitos << QString::fromLatin1(k.direitoDaTela);
            if (comDireito)
                direitos << QString::fromLatin1(k.direitoDoAlvo);
            contexto.direitos = shell::DireitosDoUsuario(u"SEMDIREITOS"_s, false, direitos);
            // A new screen is made in each round, after the rights are set, because the state of
            // its buttons is part of what is checked.
            std::unique_ptr<QWidget> tela(contexto.telas.criar(QString::fromLatin1(k.tela), contexto, nullptr));
            ASSERT_TRUE(tela);
            tela->show();
            QCoreApplication::processEvents();
            if (k.preparar)
                k.preparar(*tela);
            QPushButton *b = k.achar(*tela);
            ASSERT_TRUE(b);
            // For these cases the button's state is the whole check. It is not pressed, so the
            // target screen is not opened in either round.
            if (k.desabilitado) {
                EXPECT_EQ(b->isEnabled(), comDireito);
                continue;
            }
            ASSERT_TRUE(b->isEnabled());
            // Taken before the click, so that the screen under test and other windows already
            // there are not counted as opened by the button.
            const QWidgetList antes = QApplication::topLevelWidgets();
            int abertas = 0;
            // A modal window is expected only in the round with the right. Without it, one that
            // appeared would raise unexpectedCount and fail the comparison below. The handler
            // closes the window so that the click can return.
            if (comDireito)
                modais.expect([&abertas](QWidget *w) {
                    ++abertas;
                    w->close();
                });
            dialogs.clear();
            // The count runs on through the whole test, so each round compares with its own
            // starting value.
            const int inesperadas = modais.unexpectedCount();
            QTest::mouseClick(b, Qt::LeftButton);
            QCoreApplication::processEvents();
            // Catches windows that are not modal and so do not pass through the handler above.
            for (QWidget *w : QApplication::topLevelWidgets())
                if (!antes.contains(w) && w->isVisible()) {
                    ++abertas;
                    w->deleteLater();
                }
            QCoreApplication::processEvents();
            EXPECT_EQ(modais.unexpectedCount(), inesperadas);
            if (comDireito) {
                // At least one, not exactly one: a window could be counted by the handler and
                // again by the loop over the top-level windows.
                EXPECT_GE(abertas, 1) << "the button leads to its screen";
                EXPECT_FALSE(dialogs.texts().contains(recusa(*dono)));
            } else {
                EXPECT_EQ(abertas, 0) << "nothing of the refused screen is shown";
                // The whole list is compared, so a second box or a question before the refusal
                // fails too.
                EXPECT_EQ(dialogs.texts(), QStringList{recusa(*dono)});
            }
        }
    }
    // Covers both rounds: with the right the order's window is opened and closed again, which must
    // not write a line either.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_ITPDC"_s).toInt(), 0) << "no purchase order line written";
}

// Keeps one quick view open over two products. Grid row 0 is product 1 and row 1 is product 2, and
// the tests count on that order when they compare cells with the table.
class QuickViewRightsGuiTest : public RightsGuiTest
{
protected:
    void SetUp() override
    {
        RightsGuiTest::SetUp();
        // A skip in the base SetUp leaves only that function, so this one has to stop by itself
        // before it uses the database.
        if (IsSkipped())
            return;
        // The two products differ only in code and name, so a change that reached either of them
        // shows up in produtos().
        db().command(u"INSERT INTO T_ITENS (CDITEM, CDEMP, DEITEM, PRECO, CUSTO, VALCMP, PRECOMIN, CDFOR, CEST, CODCST, "
                     "CLASFIS, CDGRUIT, SUBGRU) VALUES "
                     "(1, 1, 'PRODUTO 1', 10, 5, 4, 9, 3, '0100100', '000', '10063021', 1, 1), "
                     "(2, 1, 'PRODUTO 2', 10, 5, 4, 9, 3, '0100100', '000', '10063021', 1, 1)"_s);
        tela = std::make_unique<app::forms::TVisaoRapida>(contexto);
        tela->resize(1000, 600);
        tela->show();
        shell::FiltroDeProdutos f;
        // Sorting by code is what fixes which product stands in which grid row.
        f.ordem = u"cditem"_s;
        tela->Abrir(f);
    }
    void TearDown() override
    {
        // The view was built on contexto, which belongs to the base, so it goes first. After a
        // skipped SetUp the pointer is null and reset() does nothing.
        tela.reset();
        RightsGuiTest::TearDown();
    }
    QModelIndex celula(int linha, const char *campo)
    {
        return tela->Modelo().index(linha, app::forms::ModeloDaVisaoRapida::ColunaDoCampo(QString::fromLatin1(campo)));
    }
    // A snapshot with one string per product, its values joined by a bar. Comparing two snapshots
    // shows a change in either row, and the loop limit of 7 must follow the number of columns in
    // the query.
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
        // Select adds to the selection without clearing it, so both rows are selected when the key
        // is pressed and a mass change would have two products to act on.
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
        // A hidden column does not stop a write made through the model, so the flags and setData
        // are checked as well.
        EXPECT_FALSE(tela->Modelo().flags(celula(0, campo)) & Qt::ItemIsEditable);
        EXPECT_FALSE(tela->Modelo().setData(celula(0, campo), 99, Qt::EditRole));
    }
    EXPECT_EQ(produtos(), antes);

    // F4: the stock dialog opens to consult only.
    bool editavel = true;
    // Both variables start with failing values, -1 here and true above, so the checks at the end
    // also fail if F4 opens no dialog.
    int tag = -1;
    modais.expect([&](QWidget *w) {
        auto *d = dynamic_cast<stock::TF_PropItens *>(w);
        ASSERT_TRUE(d);
        tag = d->property("Tag").toInt();
        for (int r = 0; r < d->DBGrid1->rowCount(); ++r)
            for (int c = 0; c < d->DBGrid1->columnCount(); ++c)
                if (d->DBGrid1->item(r, c) && (d->DBGrid1->item(r, c)->flags() & Qt::ItemIsEditable))
                    return;
        // Reached only when the scan has found no editable cell. A cell without an item is passed
        // over.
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
        // Differs from what is typed where the column is numeric: "2,5" goes in with a decimal
        // comma and reads back as 2.5.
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
    // Reads product 1, the one in grid row 0. The column's name is put into the text because a
    // bound parameter can stand for a value but not for a name.
    const auto gravado = [this](const char *campo) {
        return db().scalar(u"SELECT %1 FROM T_ITENS WHERE CDITEM = 1"_s.arg(QString::fromLatin1(campo))).toString().trimmed();
    };
    // Makes numbers comparable whatever their scale: "2.5" and "2.500" both become 2.5. Text that
    // is no number, such as FRAGIL, comes back as it is.
    const auto numero = [](const QString &t) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        return ok ? QString::number(v) : t;
    };
    // The round without the right runs first, while the products still hold the values of SetUp.
    for (const bool comDireito : {false, true}) {
        // The consulting right is there in both rounds, so Itens1 is the one difference between
        // them.
        QStringList direitos{u"lupoproduto"_s};
        if (comDireito)
            direitos << u"Itens1"_s;
        contexto.direitos = shell::DireitosDoUsuario(u"SEMDIREITOS"_s, false, direitos);
        shell::FiltroDeProdutos f;
        f.ordem = u"cditem"_s;
        // SetUp opened the view with no rights; it is opened again here under the rights of this
        // round.
        tela->Abrir(f);
        for (const Caso &k : casos) {
            SCOPED_TRACE(std::string(k.campo) + (comDireito ? " with the right" : " without the right"));
            const QString antes = gravado(k.campo);
            const QModelIndex i = celula(0, k.campo);
            EXPECT_EQ(bool(tela->Modelo().flags(i) & Qt::ItemIsEditable), comDireito);
            dialogs.clear();
            EXPECT_EQ(tela->Modelo().setData(i, QString::fromLatin1(k.digitado), Qt::EditRole), comDireito);
            // A refused setData is silent: it returns false and shows no box, unlike the function
            // keys of the test before.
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
        // An item view makes its cell editors children of the viewport. With no editor open this
        // is null, which the checks below allow for.
        QLineEdit *editor = tela->DBGrid1->viewport()->findChild<QLineEdit *>();
        EXPECT_EQ(editor && editor->isVisible(), comDireito) << "the cell's editor opens only with the right";
        if (editor && editor->isVisible()) {
            // Selecting everything makes the typed text replace what the cell held, and Return
            // then commits it.
            editor->selectAll();
            QTest::keyClicks(editor, u"DIGITADO"_s);
            QTest::keyClick(editor, Qt::Key_Return);
        }
        QCoreApplication::processEvents();
        // Product 2 is touched only by this typing, since the loop above writes to row 0, so the
        // count goes from 0 to 1 with the right.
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
    // The new right is tried on a second window made after the change, not on the one built
    // without rights.
    finance::forms::Tf_ConsResuCobranca comDireito(contexto);
    EXPECT_TRUE(comDireito.btBaixar->isEnabled());
}

// Value-parameterized tests belong to the fixture they name, so the derived fixture has a line of
// its own although it inherits from the first.
VX_DB_TEST_SUITE(RightsGuiTest);
VX_DB_TEST_SUITE(QuickViewRightsGuiTest);

} // namespace
} // namespace vx::test
