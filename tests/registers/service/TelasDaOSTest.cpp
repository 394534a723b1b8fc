#include "core/db/ConnectionFile.h"
#include "core/db/ValoresSql.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/entities/TT_CONFIG.h"
#include "core/util/Currency.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"
#include "registers/forms/CadastrosDaOS.h"
#include "registers/forms/DistribuicaoDaOS.h"
#include "registers/forms/MarcasDaOS.h"
#include "registers/forms/ReclamacaoDaOS.h"
#include "registers/forms/RotaEConsultaDaOS.h"
#include "registers/forms/TFRMEquipamento.h"
#include "registers/forms/RegistroDasTelas.h"
#include "registers/forms/TelasDaOS.h"
#include "registers/forms/Tf_equipamento.h"
#include "registers/forms/Tf_especialidade.h"
#include "registers/forms/Tf_consultaModuloOrdemServico.h"
#include "registers/forms/Tf_ordemServico.h"
#include "registers/service/CadastroDeAcessorios.h"
#include "registers/service/CadastroDeServicos.h"
#include "registers/service/CadastroDeTecnicos.h"
#include "registers/service/DistribuicaoDeServicos.h"
#include "tests/core/dm/DmFixture.h"
#include "tests/registers/forms/EscolhaNoModulo.h"
#include "tests/registers/service/ServiceFixture.h"
#include "tests/registers/service/TelaDoServicoTest.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/TeclasNaTela.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QTextCursor>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScopeGuard>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace vx::test {
namespace {

using namespace vx::registers;

// Types a value into a cell of a screen's grid as the user does: the cell's
// editor opened, its text replaced, Enter; the grid commits the edit once
// the Enter has been handled.
void DigitarNaGrade(QWidget &tela, QTableWidget *grade, int linha, int coluna, const QString &texto)
{
    grade->setFocus();
    grade->setCurrentCell(linha, coluna);
    grade->editItem(grade->item(linha, coluna));
    auto *editor = qobject_cast<QLineEdit *>(tela.focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, texto);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
}

// The route tests' visit reason 1 with their sales orders and technicians
// (the rows of VALUES).
void SemearARota(Session &s, const QString &ordens, const QString &tecnicos)
{
    s.command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (1, 'MANUTENCAO')"_s);
    s.command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdtpg_v, totven_v) VALUES "_s + ordens);
    s.command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES "_s + tecnicos);
}

// The same into the order's item grid.
void DigitarNaCelula(Tf_ordemServico &tela, int linha, int coluna, const QString &texto)
{
    DigitarNaGrade(tela, tela.dbgItens, linha, coluna, texto);
}

// Two stored check lists of the type TV: LED 50's two items and LED 42's one.
const QString ListasDaTV = u"INSERT INTO T_CHLIST (TIPO, MODELO, DESCRICAO) VALUES ('TV', 'LED 50', 'SUPORTE'), "
                            "('TV', 'LED 50', 'CONTROLE'), ('TV', 'LED 42', 'CABO')"_s;

// Goes down the check list's types by the keys until `tipo`; false when the
// list has no such type.
bool DescerAteOTipo(Tf_CheckListAcessorio &tela, const QString &tipo)
{
    tela.cbTipo->setFocus();
    while (tela.cbTipo->currentText() != tipo && tela.cbTipo->currentIndex() < tela.cbTipo->count() - 1)
        QTest::keyClick(tela.cbTipo, Qt::Key_Down);
    return tela.cbTipo->currentText() == tipo;
}

// Types the model into its box and leaves it by Enter.
void DigitarOModelo(Tf_CheckListAcessorio &tela, const QString &modelo)
{
    tela.cbModelo->setFocus();
    QTest::keyClicks(tela.cbModelo->lineEdit(), modelo);
    QTest::keyClick(tela.cbModelo->lineEdit(), Qt::Key_Return);
}

// The items the check list shows, in their order.
QStringList ItensDaLista(const Tf_CheckListAcessorio &tela)
{
    QStringList out;
    for (int r = 0; r < tela.gdItens->rowCount(); ++r)
        out << tela.gdItens->item(r, 0)->text();
    return out;
}

class TelasDaOSTest : public TelaDoServicoTest<ServiceTest>
{
protected:
    // A text column of the stored piece `autocod`, read back trimmed.
    QString TextoDoEquipamento(int autocod, const char *coluna)
    {
        return db().scalar(u"SELECT %1 FROM T_EQUIP WHERE AUTOCOD = ?"_s.arg(QString::fromLatin1(coluna)), {autocod})
            .toString()
            .trimmed();
    }
    // The route screen opened over one row posted with the sales order `ordem`.
    void AbrirARota(TF_RotaTecnica &tela, int ordem)
    {
        VisitaDaRota v;
        v.Ordem = ordem;
        tela.AdicionarLinha(v);
        abrir(tela);
    }
    // The visits stored for the route, in their order, each as
    // "OS/CLIENTE/<texto>" (`texto` a text column of the visit).
    QStringList VisitasGuardadas(int rota, const char *texto)
    {
        QStringList out;
        QSqlQuery q = db().exec(u"SELECT OS, CLIENTE, COALESCE(%1, '') FROM T_ROTATECIT WHERE CODROTA = ? "
                                "ORDER BY AUTOCOD"_s.arg(QString::fromLatin1(texto)),
                                {rota});
        while (q.next())
            out << u"%1/%2/%3"_s.arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toString());
        return out;
    }
    // The register as the sales order opens it: each piece "&Confirmar"
    // hands over is kept in `entregues` as its serial, "/" and its
    // installation address; a non-blank `erro` is the order refusing it.
    static void ChamadoPeloPedido(TFRMEquipamento &tela, QStringList &entregues, const QString &erro = {})
    {
        tela.FChamadoPeloVendas = true;
        tela.AoConfirmar = [&entregues, erro](const EquipamentoDoCliente &e) {
            entregues << e.texto(u"NUMERO_SERIAL"_s) + u"/"_s + e.texto(u"ENDERECO_INST"_s);
            if (!erro.isEmpty())
                throw Error(erro);
        };
    }
    // The stored check list of TV / LED 50, in the order stored.
    QStringList ItensDoLed50()
    {
        QStringList out;
        QSqlQuery q =
            db().exec(u"SELECT DESCRICAO FROM T_CHLIST WHERE TIPO = 'TV' AND MODELO = 'LED 50' ORDER BY AUTOCOD"_s);
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    }

    // The check list opened over the stored lists of the TV, on the TV and
    // `modelo` typed; false when the list offers no TV.
    bool AbrirNaTV(Tf_CheckListAcessorio &tela, const QString &modelo)
    {
        db().command(ListasDaTV);
        abrir(tela);
        if (!DescerAteOTipo(tela, u"TV"_s))
            return false;
        DigitarOModelo(tela, modelo);
        return true;
    }

    void aposConectar() override
    {
        comAOficinaConfigurada();
        caixas.setDefaultAnswer(u"OK"_s);
    }
    static void digitar(QLineEdit *e, const QString &t) { DigitarEConfirmar(e, t); }
    // The rows of a brand or model table as "key/text": those of `chaves`
    // first, in the order of their keys, then any other as "new".
    std::string Guardados(const QString &tabela, const QString &coluna, const QList<int> &chaves)
    {
        QStringList conhecidos;
        QStringList novos;
        QSqlQuery q = db().exec(u"SELECT autocod, %2 FROM %1 ORDER BY autocod"_s.arg(tabela, coluna));
        while (q.next()) {
            const int k = q.value(0).toInt();
            const QString texto = q.value(1).toString().trimmed();
            if (chaves.contains(k))
                conhecidos << QString::number(k) + u"/"_s + texto;
            else
                novos << u"new/"_s + texto;
        }
        return (conhecidos + novos).join(u" | "_s).toStdString();
    }
    // Typed letter by letter, an accented one by its own key, as keyClicks
    // cannot.
    static void teclar(QWidget *w, const QString &t)
    {
        for (const QChar l : t)
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key(l.toUpper().unicode()), QString(l), Qt::NoModifier);
    }
    // What the box held replaced by `t` typed, the box not left.
    static void redigitar(QLineEdit *e, const QString &t)
    {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, t);
    }
    // A date typed into its masked box from the first digit, then Enter.
    static void digitarData(QLineEdit *e, const QString &digitos)
    {
        e->setFocus();
        e->setCursorPosition(0);
        QTest::keyClicks(e, digitos);
        QTest::keyClick(e, Qt::Key_Return);
    }
    // The shop's equipment of brand 1 and model 1, each chosen by its "F2",
    // and the service named, added to the order on the screen.
    void comEquipamentoEServico(Tf_ordemServico &tela, const QString &servico)
    {
        dialogos.resposta = u"1"_s;
        QTest::mouseClick(tela.btMarca, Qt::LeftButton);
        QTest::mouseClick(tela.btModelo, Qt::LeftButton);
        tela.dblEquip->setCurrentIndex(tela.dblEquip->findData(Equip));
        tela.dblServico->setCurrentIndex(tela.dblServico->findText(servico));
        QTest::mouseClick(tela.btCarregarServico, Qt::LeftButton);
    }
    // An order of the customer `cliente`, chosen by "F2", with that service.
    void pedidoComServico(Tf_ordemServico &tela, const QString &cliente, const QString &servico)
    {
        dialogos.resposta = cliente;
        QTest::mouseClick(tela.btCliente, Qt::LeftButton);
        comEquipamentoEServico(tela, servico);
    }
    // The row of the item grid that shows the product, -1 when none does.
    static int linhaDoItem(const Tf_ordemServico &tela, const QString &descricao)
    {
        for (int r = 0; r < tela.dbgItens->rowCount(); ++r)
            if (tela.dbgItens->item(r, 0)->text() == descricao)
                return r;
        return -1;
    }
    // An order of the customer and equipment stored with the service's
    // products in the status given, as the order screen saves it.
    int pedidoGravado(int servico, int status)
    {
        OrdemDeServico os(db(), {u"X"_s, u"Y"_s});
        os.AdicionarServico(Cliente, Equip, servico, status);
        CabecalhoDaOS c;
        c.cdcli = Cliente;
        c.cdemp = 1;
        c.cdEquip = Equip;
        return os.Salvar(c, relogio.agora);
    }
    // The same with the technicians JOAO (5) and PEDRO (6) registered.
    int pedidoComTecnicos(int servico, int status)
    {
        db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (5, 'JOAO', 'S'), (6, 'PEDRO', 'S')"_s);
        return pedidoGravado(servico, status);
    }
    // The cleaning's order awaiting approval, JOAO stored on its filter.
    int limpezaComJoaoNoFiltro()
    {
        const int numero = pedidoComTecnicos(Limpeza, Aguardando);
        db().command(u"INSERT INTO t_tecnicoItemOs (cdOs, cdServ, cdTecnico, cdemp, cditem) VALUES (?, ?, 5, 1, ?)"_s,
                     {numero, Limpeza, Filtro});
        return numero;
    }
    // The distribution opened with order `numero` entered.
    std::unique_ptr<Tf_distribuicaoServico> distribuicaoCom(int numero)
    {
        auto tela = std::make_unique<Tf_distribuicaoServico>(contexto);
        abrir(*tela);
        digitar(tela->edNumOs, QString::number(numero));
        return tela;
    }
    // The next window is the technician choice, handed to `passos`.
    void naEscolhaDeTecnicos(std::function<void(Tf_selecionarTecnico *)> passos)
    {
        modais.expect([passos = std::move(passos)](QWidget *w) {
            auto *d = qobject_cast<Tf_selecionarTecnico *>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            passos(d);
        });
    }
    // The column titles of a grid, in order.
    static QStringList titulos(const QTableWidget *g)
    {
        QStringList t;
        for (int c = 0; c < g->columnCount(); ++c)
            t << g->horizontalHeaderItem(c)->text();
        return t;
    }
    // A double click on a row of the grid, given as the user gives it: the
    // row is clicked first.
    static void ClicarDuasVezes(QTableWidget *grade, int linha)
    {
        const QPoint celula = grade->visualItemRect(grade->item(linha, 0)).center();
        QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, celula);
    }
    // The next customer lookup answers `cdcli`; the complaint-choice dialog
    // it opens is handed to `escolher`.
    void escolherNaPesquisa(int cdcli, std::function<void(Tf_pesquisaReclamacaoCliente *)> escolher)
    {
        dialogos.resposta = QString::number(cdcli);
        modais.expect([escolher = std::move(escolher)](QWidget *w) {
            auto *d = qobject_cast<Tf_pesquisaReclamacaoCliente *>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            escolher(d);
        });
    }
    // The next password prompt gets `senha` typed and confirmed.
    void responderSenha(const QString &senha)
    {
        modais.expect([senha](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            EXPECT_EQ(d->windowTitle(), u"Senha do Técnico"_s);
            EXPECT_EQ(d->labelText(), u"Informe Sua Senha"_s);
            EXPECT_EQ(d->textEchoMode(), QLineEdit::Password);
            auto *e = d->findChild<QLineEdit *>();
            QTest::keyClicks(e, senha);
            EXPECT_EQ(e->displayText(), QString(senha.size(), u'*')) << "each letter shows as a star";
            QTest::keyClick(e, Qt::Key_Return);
        });
    }

};

TEST_P(TelasDaOSTest, AnOrderTypedSavedAndPrinted)
{
    Tf_ordemServico tela(contexto);
    abrir(tela);
    EXPECT_EQ(tela.windowTitle(), u"Cadastro Ordem Serviço"_s);
    digitar(tela.dbCodOs, u"99"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Número de OS não está cadastrado no sistema..."_s});
    caixas.clear();

    // The service cannot come before the customer, nor the complaint: each
    // says so and puts the focus on the customer's field.
    tela.dblServico->setCurrentIndex(tela.dblServico->findText(u"REVISAO"_s));
    QTest::mouseClick(tela.btCarregarServico, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Campo Cliente Obrigatório"_s});
    EXPECT_TRUE(tela.dbCdCliente->hasFocus());
    caixas.clear();
    QTest::mouseClick(tela.btRecl, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Campo Cliente Obrigatório..."_s});
    EXPECT_TRUE(tela.dbCdCliente->hasFocus());
    EXPECT_TRUE(dialogos.pedidos.isEmpty()) << "no complaint lookup without a customer";
    caixas.clear();
    dialogos.resposta = u"10"_s;
    QTest::mouseClick(tela.btCliente, Qt::LeftButton);
    EXPECT_EQ(tela.lbCliente->text(), u"MARIA DA SILVA"_s);
    // The complaints listed are the customer's only.
    dialogos.resposta.clear();
    QTest::mouseClick(tela.btRecl, Qt::LeftButton);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_reclaCli"_s);
    EXPECT_EQ(dialogos.pedidos.last().titulos, (QStringList{u"Descrição Reclamação"_s, u"Data"_s}));
    ASSERT_EQ(dialogos.pedidos.last().filtros.size(), 1);
    EXPECT_EQ(dialogos.pedidos.last().filtros[0].coluna, u"cdcli"_s);
    EXPECT_EQ(dialogos.pedidos.last().filtros[0].valor.toInt(), Cliente);
    // Without the equipment the service says so there.
    QTest::mouseClick(tela.btCarregarServico, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Campo Equipamento Obrigatório"_s});
    EXPECT_TRUE(tela.dblEquip->hasFocus());
    caixas.clear();
    dialogos.resposta = u"1"_s;
    QTest::mouseClick(tela.btMarca, Qt::LeftButton);
    QTest::mouseClick(tela.btModelo, Qt::LeftButton);
    EXPECT_EQ(dialogos.pedidos.last().filtros.size(), 1) << "models of the chosen brand only";
    EXPECT_EQ(tela.lbModelo->text(), u"SPLIT 12000"_s);
    ASSERT_EQ(tela.dblEquip->count(), 2);
    tela.dblEquip->setCurrentIndex(tela.dblEquip->findData(Equip));
    tela.dblServico->setCurrentIndex(-1);
    QTest::mouseClick(tela.btCarregarServico, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Campo Serviço Obrigatório"_s});
    EXPECT_TRUE(tela.dblServico->hasFocus());
    caixas.clear();
    for (const char *servico : {"REVISAO", "LIMPEZA"}) {
        tela.dblServico->setCurrentIndex(tela.dblServico->findText(QString::fromLatin1(servico)));
        QTest::mouseClick(tela.btCarregarServico, Qt::LeftButton);
    }
    QTest::mouseClick(tela.btCarregarServico, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Serviço já Selecionado..."_s});
    ASSERT_EQ(tela.dgServico->rowCount(), 2);
    EXPECT_EQ(tela.dgServico->currentRow(), 1) << "the cursor on the last service";

    // The revision: three filters typed into the quantity.
    tela.dgServico->setCurrentCell(0, 0);
    ASSERT_EQ(tela.dbgItens->rowCount(), 2);
    const int filtro = linhaDoItem(tela, u"FILTRO DE AR"_s);
    ASSERT_GE(filtro, 0);
    tela.dbgItens->setFocus();
    tela.dbgItens->setCurrentCell(filtro, 2);
    tela.dbgItens->editItem(tela.dbgItens->item(filtro, 2));
    auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, u"3"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.dbgItens->item(filtro, 5)->text(), u"30,00"_s);
    // Items 30 + 80 (revision) + 10 (cleaning), labour 5 + 5 + 40.
    EXPECT_EQ(tela.lbValorItens->text(), u"120,00"_s);
    EXPECT_EQ(tela.lbValorMO->text(), u"50,00"_s);
    EXPECT_EQ(tela.lbTotal->text(), u"170,00"_s);

    caixas.clear();
    QTest::mouseClick(tela.BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(dialogos.paginas, QList<int>{1}) << "printed after the save";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_os"_s), 1);
    EXPECT_EQ(contar(u"SELECT quant FROM t_osItens WHERE cdServ = 1 AND cdItem = 100"_s), 3);
    EXPECT_TRUE(tela.dbCodOs->text().isEmpty()) << "empty for the next order";
    EXPECT_EQ(tela.lbTotal->text(), u"0,00"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempItemOs"_s), 0);

    digitar(tela.dbCodOs, u"1"_s);
    EXPECT_EQ(tela.lbCliente->text(), u"MARIA DA SILVA"_s);
    EXPECT_EQ(tela.dblEquip->currentData().toInt(), Equip);
    EXPECT_EQ(tela.dgServico->rowCount(), 2);
    EXPECT_EQ(tela.lbTotal->text(), u"170,00"_s);
    tela.reject();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempItemOs"_s), 0) << "closing drops the work rows";
}

// A shop's first order of a new brand, model, equipment and service, each
// recorded from the order's own "Novo", with a part that no service lists.
// F2 in each field of the header opens the lookup of its "F2" button; the
// models are those of the brand chosen (a brand and a model whose codes
// differ tell one from the other).
TEST_P(TelasDaOSTest, F2InEachHeaderFieldOpensItsLookup)
{
    db().command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (2, 'ARTICO')"_s);
    db().command(u"INSERT INTO t_modelo (autocod, cdMarca, descModelo) VALUES (3, 2, 'PORTATIL')"_s);
    Tf_ordemServico tela(contexto);
    abrir(tela);
    const struct
    {
        QLineEdit *campo;
        QString resposta, tabela;
        QVariant filtro;
        QLabel *descricao;
        QString mostrado;
    } casos[] = {
        {tela.dbCdCliente, u"10"_s, u"t_cli"_s, {}, tela.lbCliente, u"MARIA DA SILVA"_s},
        {tela.dbcdRecl, {}, u"t_reclaCli"_s, Cliente, tela.lbRecl, {}},
        {tela.dbCdMarca, u"2"_s, u"t_marca"_s, {}, tela.lbMarca, u"ARTICO"_s},
        {tela.dbCdModelo, u"3"_s, u"t_modelo"_s, 2, tela.lbModelo, u"PORTATIL"_s},
    };
    for (const auto &k : casos) {
        dialogos.pedidos.clear();
        dialogos.resposta = k.resposta;
        k.campo->setFocus();
        QTest::keyClick(k.campo, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), 1) << k.tabela.toStdString();
        EXPECT_EQ(dialogos.pedidos[0].tabela, k.tabela);
        EXPECT_EQ(dialogos.pedidos[0].filtros.size(), k.filtro.isValid() ? 1 : 0) << k.tabela.toStdString();
        if (k.filtro.isValid() && !dialogos.pedidos[0].filtros.isEmpty()) {
            EXPECT_EQ(dialogos.pedidos[0].filtros[0].valor.toInt(), k.filtro.toInt()) << k.tabela.toStdString();
        }
        EXPECT_EQ(k.descricao->text(), k.mostrado) << k.tabela.toStdString();
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

TEST_P(TelasDaOSTest, TheRegistersAnOrderNeedsAreReachedFromIt)
{
    setupServiceOrderScreens(contexto.telas);
    registrar<Tf_equipamento>(contexto.telas, "Tf_equipamento");
    db().command(u"INSERT INTO t_acessorio (autocod, descAcess) VALUES (1, 'CONTROLE REMOTO')"_s);
    Tf_ordemServico tela(contexto);
    abrir(tela);
    dialogos.resposta = u"10"_s;
    QTest::mouseClick(tela.btCliente, Qt::LeftButton);

    const auto porDescricao = [](const QString &texto) {
        return [texto](QWidget *w) {
            auto *d = qobject_cast<CadastroPorDescricao *>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            if (auto *m = qobject_cast<Tf_modelo *>(w))
                m->cbMarcas->setCurrentIndex(m->cbMarcas->findText(u"SAMSUNG"_s));
            QTest::keyClicks(d->edtDescricao, texto);
            d->ProcurarDescricao(); // leaving the description: a new one keeps the brand chosen
            QTest::mouseClick(d->btnSalvar, Qt::LeftButton);
            d->reject();
        };
    };
    modais.expect(porDescricao(u"SAMSUNG"_s));
    QTest::mouseClick(tela.btNovaMarca, Qt::LeftButton);
    EXPECT_EQ(tela.lbMarca->text(), u"SAMSUNG"_s) << "the brand just recorded is chosen";
    modais.expect(porDescricao(u"WINDFREE 9000"_s));
    QTest::mouseClick(tela.btNovoModelo, Qt::LeftButton);
    EXPECT_EQ(tela.lbModelo->text(), u"WINDFREE 9000"_s) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(tela.dblEquip->count(), 0) << "no equipment of that model yet";

    modais.expect([this](QWidget *w) {
        auto *d = qobject_cast<Tf_equipamento *>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        QTest::keyClicks(d->dbDescricao, u"SPLIT DA SALA"_s);
        d->cbMarca->setCurrentIndex(d->cbMarca->findText(u"SAMSUNG"_s));
        d->cbMarcaChange();
        d->cbModelo->setCurrentIndex(d->cbModelo->findText(u"WINDFREE 9000"_s));
        // "+" opens the service orders' lookup over the accessories.
        modais.expect(EscolherNoModulo(QString(), u"CONTROLE REMOTO"_s));
        // The lookup opens modally: its steps run once this handler has
        // returned, so that the guard sees it.
        QTimer::singleShot(0, d, [d] {
            QTest::mouseClick(d->btMais, Qt::LeftButton);
            QTest::mouseClick(d->btSalvar, Qt::LeftButton);
            d->reject();
        });
    });
    QTest::mouseClick(tela.btNovoEquip, Qt::LeftButton);
    ASSERT_EQ(tela.dblEquip->count(), 1);
    EXPECT_EQ(tela.dblEquip->currentText(), u"SPLIT DA SALA"_s) << "the equipment just recorded is chosen";

    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<Tf_servico *>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        QTest::keyClicks(d->dbDescricao, u"CONSERTO"_s);
        d->AdicionarProduto(MaoDeObra);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
        d->reject();
    });
    QTest::mouseClick(tela.btNovoServico, Qt::LeftButton);
    EXPECT_EQ(tela.dblServico->currentText(), u"CONSERTO"_s);
    caixas.clear();
    QTest::mouseClick(tela.btCarregarServico, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(tela.dbgItens->rowCount(), 1);

    // The part: not a product of any service, found by the item search;
    // "Fechar" leaves without adding anything.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<Tf_PesquisaItemOS *>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        EXPECT_TRUE(d->btFechar->isEnabled()) << "the dialog can always be left";
        EXPECT_FALSE(d->btAdicionar->isEnabled());
        QTest::keyClicks(d->edPesquisa, u"paraf"_s);
        QTest::keyClick(d->edPesquisa, Qt::Key_Return);
        ASSERT_EQ(d->gResult->rowCount(), 1);
        EXPECT_EQ(d->gResult->item(0, 0)->text(), u"PARAFUSO"_s);
        QTest::mouseClick(d->btAdicionar, Qt::LeftButton);
    });
    QTest::mouseClick(tela.btMais, Qt::LeftButton);
    ASSERT_EQ(tela.dbgItens->rowCount(), 2);
    // The service's own product, already in the order, chosen by a double
    // click: said, and the dialog stays open; "Fechar" then leaves.
    modais.expect([this](QWidget *w) {
        auto *d = qobject_cast<Tf_PesquisaItemOS *>(w);
        ASSERT_TRUE(d);
        QTest::keyClick(d->edPesquisa, Qt::Key_Return);
        EXPECT_EQ(d->gResult->item(0, 0)->text(), u"LIMPEZA DA SERPENTINA"_s) << "the service's own products first";
        const QPoint celula = d->gResult->visualItemRect(d->gResult->item(0, 0)).center();
        QTest::mouseClick(d->gResult->viewport(), Qt::LeftButton, {}, celula);
        QTest::mouseDClick(d->gResult->viewport(), Qt::LeftButton, {}, celula);
        EXPECT_EQ(caixas.texts(), QStringList{u"Item já Cadastrado..."_s});
        EXPECT_TRUE(d->isVisible()) << "the dialog stays open";
        QTest::mouseClick(d->btFechar, Qt::LeftButton);
    });
    caixas.clear();
    QTest::mouseClick(tela.btMais, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Item já Cadastrado..."_s}) << "nothing else said";
    EXPECT_EQ(tela.dbgItens->rowCount(), 2) << "nothing added by closing";

    QTest::mouseClick(tela.BitBtn2, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_osItens i JOIN t_os o ON o.autocod = i.cdOs JOIN t_equip e ON "
                     "e.autocod = o.cdEquip WHERE e.descEquip = 'SPLIT DA SALA' AND i.cdItem IN (101, 103)"_s),
              2);
}

// The customer's code typed into its box and confirmed by Enter shows the
// customer, as "F2" does; an unknown code is said and cleared.
TEST_P(TelasDaOSTest, ACustomerCodeTypedAndConfirmedIsTheOrdersCustomer)
{
    Tf_ordemServico tela(contexto);
    abrir(tela);
    const struct
    {
        const char *regra;
        QString codigo, nome, caixa;
        QStringList ditos;
    } casos[] = {
        {"a known code", u"11"_s, u"JOSE PEREIRA"_s, u"11"_s, {}},
        {"an unknown code", u"99"_s, QString(), QString(), {u"Cliente não encontrado!"_s}},
        {"another known code", u"10"_s, u"MARIA DA SILVA"_s, u"10"_s, {}},
    };
    for (const auto &c : casos) {
        caixas.clear();
        redigitar(tela.dbCdCliente, c.codigo);
        QTest::keyClick(tela.dbCdCliente, Qt::Key_Return);
        QCoreApplication::processEvents();
        EXPECT_EQ(tela.lbCliente->text(), c.nome) << c.regra;
        EXPECT_EQ(tela.dbCdCliente->text(), c.caixa) << c.regra;
        EXPECT_EQ(caixas.texts(), c.ditos) << c.regra;
    }
    // The customer typed is the order's: a service goes in without "F2".
    ASSERT_EQ(tela.lbCliente->text(), u"MARIA DA SILVA"_s);
    caixas.clear();
    comEquipamentoEServico(tela, u"LIMPEZA"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(tela.dbgItens->rowCount(), 2);
    // And the order is saved with the customer typed last and his company.
    QTest::mouseClick(tela.BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT cdcli || '/' || cdemp FROM t_os"_s).toString(), u"10/1"_s);
}

// The lookup F2 opens over the customer's code (or any window) takes the
// focus from it: that is no leaving of the box, so a code typed is neither
// said unknown nor cleared under the lookup; leaving it for another field
// of the order is.
TEST_P(TelasDaOSTest, AnotherWindowOverTheCustomersCodeIsNoLeavingOfIt)
{
    Tf_ordemServico tela(contexto);
    abrir(tela);
    QApplication::setActiveWindow(&tela);
    tela.dbCdCliente->setFocus();
    QTest::keyClicks(tela.dbCdCliente, u"99"_s);
    OutraJanelaPorCima(tela);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(tela.dbCdCliente->text(), u"99"_s) << "what was typed stays";
    EXPECT_TRUE(tela.dbCdCliente->hasFocus());
    dialogos.resposta = u"11"_s;
    QTest::keyClick(tela.dbCdCliente, Qt::Key_F2);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(tela.dbCdCliente->text(), u"11"_s);
    EXPECT_EQ(tela.lbCliente->text(), u"JOSE PEREIRA"_s) << "the customer chosen in the lookup";
    // A code typed over it and left for the complaint's box is read there.
    tela.dbCdCliente->selectAll();
    QTest::keyClicks(tela.dbCdCliente, u"98"_s);
    OutraJanelaPorCima(tela);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    tela.dbcdRecl->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!"_s});
    EXPECT_TRUE(tela.dbCdCliente->text().isEmpty());
    EXPECT_TRUE(tela.lbCliente->text().isEmpty());
    EXPECT_TRUE(tela.dbCdCliente->hasFocus()) << "back to the code said unknown";
}

// An order loaded by its number typed, changed and saved again is the same
// order: the quantity typed, the item removed and the service added are
// what its tables hold afterwards.
TEST_P(TelasDaOSTest, AnOrderLoadedByItsTypedNumberIsStoredWithItsChanges)
{
    Tf_ordemServico tela(contexto);
    abrir(tela);
    pedidoComServico(tela, u"10"_s, u"LIMPEZA"_s);
    QTest::mouseClick(tela.BitBtn2, Qt::LeftButton);
    ASSERT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    const int numero = contar(u"SELECT autocod FROM t_os"_s);
    digitar(tela.dbCodOs, QString::number(numero));
    ASSERT_EQ(tela.dgServico->rowCount(), 1);
    EXPECT_EQ(tela.focusWidget(), tela.dblServico) << "a loaded order puts the focus on the service list";
    const int filtro = linhaDoItem(tela, u"FILTRO DE AR"_s);
    ASSERT_GE(filtro, 0);
    DigitarNaCelula(tela, filtro, 2, u"4"_s);
    tela.dbgItens->setCurrentCell(linhaDoItem(tela, u"LIMPEZA DA SERPENTINA"_s), 0);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela.btMenos, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão deste Item?"_s});
    tela.dblServico->setCurrentIndex(tela.dblServico->findText(u"REVISAO"_s));
    QTest::mouseClick(tela.btCarregarServico, Qt::LeftButton);
    caixas.clear();
    QTest::mouseClick(tela.BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_os"_s), 1) << "the same order, not a new one";
    QStringList itens;
    QSqlQuery q = db().exec(u"SELECT cdServ, cdItem, quant FROM t_osItens WHERE cdOs = ? ORDER BY cdServ, cdItem"_s,
                            {numero});
    while (q.next())
        itens << u"%1/%2/%3"_s.arg(q.value(0).toInt()).arg(q.value(1).toInt()).arg(q.value(2).toInt());
    EXPECT_EQ(itens, (QStringList{u"1/100/1"_s, u"1/102/1"_s, u"2/100/4"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_serv_os WHERE cdOs = ?"_s, {numero}), 2);
    EXPECT_EQ(dialogos.paginas, (QList<int>{1, 1})) << "printed after each save";
}

// The services and items shown are the work rows of the customer and the
// equipment shown: another equipment or customer chosen shows its own, so
// a value typed always goes to the rows the save stores.
TEST_P(TelasDaOSTest, TheServicesShownAreThoseOfTheCustomerAndEquipmentShown)
{
    Tf_ordemServico tela(contexto);
    abrir(tela);
    pedidoComServico(tela, u"10"_s, u"LIMPEZA"_s);
    ASSERT_EQ(tela.dgServico->rowCount(), 1);
    const auto mostrado = [&tela] {
        return QStringList{QString::number(tela.dgServico->rowCount()), QString::number(tela.dbgItens->rowCount()),
                           tela.lbValorMO->text(), tela.lbValorItens->text(), tela.lbTotal->text()};
    };
    const QStringList doPedido{u"1"_s, u"2"_s, u"45,00"_s, u"10,00"_s, u"55,00"_s};
    const QStringList vazio{u"0"_s, u"0"_s, u"0,00"_s, u"0,00"_s, u"0,00"_s};
    EXPECT_EQ(mostrado(), doPedido);
    tela.dblEquip->setCurrentIndex(tela.dblEquip->findData(8));
    EXPECT_EQ(mostrado(), vazio) << "the other equipment has no service";
    tela.dblEquip->setCurrentIndex(tela.dblEquip->findData(Equip));
    EXPECT_EQ(mostrado(), doPedido);
    dialogos.resposta = u"11"_s;
    QTest::mouseClick(tela.btCliente, Qt::LeftButton);
    EXPECT_EQ(mostrado(), vazio) << "the other customer has no service";
    dialogos.resposta = u"10"_s;
    QTest::mouseClick(tela.btCliente, Qt::LeftButton);
    ASSERT_EQ(mostrado(), doPedido);
    const int filtro = linhaDoItem(tela, u"FILTRO DE AR"_s);
    ASSERT_GE(filtro, 0);
    DigitarNaCelula(tela, filtro, 2, u"3"_s);
    EXPECT_EQ(contar(u"SELECT quantidade FROM t_tempItemOs WHERE cdItem = ? AND cdEquip = ?"_s, {Filtro, Equip}), 3);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// A new shop has no speciality: the technician's "+" lookup opens the
// speciality register from its "Novo"; there "&Novo" starts a row (the
// lookup shuts only buttons named btNovo and btExcluir), the description
// typed is saved with Enter, and the one typed is listed and chosen.
TEST_P(TelasDaOSTest, TheSpecialityRegisterFromTheLookupTakesANewRow)
{
    contexto.telas.registrar(u"Tf_especialidade"_s, [](shell::IContextoDoMenu &c, QWidget *dono) -> QWidget * {
        return new Tf_especialidade(c, *TabelaDeCodigosDaClasse(u"Tf_especialidade"_s), dono);
    });
    Tf_tecnico cadastro(contexto);
    abrir(cadastro);
    bool registrou = false;
    modais.expect([&](QWidget *w) {
        auto *lookup = qobject_cast<Tf_consultaModuloOrdemServico *>(w);
        ASSERT_TRUE(lookup) << w->metaObject()->className();
        QTest::keyClick(lookup->edPesquisa, Qt::Key_Return);
        EXPECT_EQ(lookup->gResult->rowCount(), 0) << "no speciality yet";
        EXPECT_TRUE(lookup->btNovo->isEnabled());
        modais.expect([&](QWidget *w) {
            auto *e = qobject_cast<Tf_especialidade *>(w);
            ASSERT_TRUE(e) << w->metaObject()->className();
            // The guard hands the register over as soon as it shows; the
            // focus the screen gives its field is there once the window
            // system has made the register the active window.
            ASSERT_TRUE(QTest::qWaitForWindowActive(e, 30000)) << "the register never became the active window";
            EXPECT_TRUE(e->btnNovo->isEnabled()) << "the register's own new row";
            EXPECT_EQ(e->DBGrid1->rowCount(), 0);
            ASSERT_TRUE(QTest::qWaitFor([e] { return e->DBEdit1->hasFocus(); }, 30000))
                << "the description never took the focus; it is on "
                << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
            QTest::mouseClick(e->btnNovo, Qt::LeftButton);
            ASSERT_EQ(e->DBGrid1->rowCount(), 1) << "the new row";
            ASSERT_TRUE(e->DBEdit1->hasFocus());
            QTest::keyClicks(e->DBEdit1, u"Refrigeracao"_s);
            QTest::keyClick(e->DBEdit1, Qt::Key_Return);
            ASSERT_TRUE(e->btnSalvar->hasFocus());
            QTest::keyClick(e->btnSalvar, Qt::Key_Return);
            registrou = contar(u"SELECT COUNT(*) FROM t_especialidade"_s) == 1;
            EXPECT_EQ(e->DBGrid1->rowCount(), 1);
            EXPECT_EQ(e->DBGrid1->item(0, 1)->text(), u"REFRIGERACAO"_s);
            EXPECT_FALSE(e->DBGrid1->item(0, 0)->text().isEmpty()) << "the stored code shows";
            QTest::mouseClick(e->btnFechar, Qt::LeftButton);
        });
        // The register opens modally from the lookup: its steps run once
        // this handler has returned, so that the guard sees the register.
        QTimer::singleShot(0, lookup, [lookup] {
            QTest::mouseClick(lookup->btNovo, Qt::LeftButton);
            EXPECT_EQ(lookup->gResult->rowCount(), 1) << "the search again, empty: every row";
            EXPECT_TRUE(lookup->btFechar->isEnabled());
            QTest::mouseClick(lookup->btFechar, Qt::LeftButton);
            if (lookup->isVisible())
                lookup->reject();
        });
    });
    QTest::mouseClick(cadastro.btMais, Qt::LeftButton);
    EXPECT_TRUE(registrou) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(cadastro.sgEspecialidade->rowCount(), 1);
    EXPECT_EQ(cadastro.sgEspecialidade->item(0, 1)->text().toUpper(), u"REFRIGERACAO"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(TelasDaOSTest, WithoutTheStatusSettingTheScreenCloses)
{
    contexto.config.setField(u"CDSTATUS", 0);
    Tf_ordemServico tela(contexto);
    abrir(tela);
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.texts(), QStringList{u"Status está sem configuração.."_s});
    EXPECT_FALSE(tela.isVisible());
}

TEST_P(TelasDaOSTest, TheModuleLookupReturnsTheCodeOfTheCurrentRow)
{
    db().command(u"INSERT INTO t_tecnico (autocod, nome) VALUES (5, 'JOAO'), (6, 'JOANA'), (7, 'PEDRO')"_s);
    Tf_consultaModuloOrdemServico lookup(db());
    EXPECT_TRUE(lookup.btPesquisar->text().isEmpty()) << "the search button shows its glyph only";
    EXPECT_FALSE(lookup.btPesquisar->icon().isNull());
    // A lookup outside the callers' list never runs.
    EXPECT_THROW(lookup.setConsulta({u"senha"_s}, {u"x"_s}, u"t_tecnico"_s, u"autocod"_s, {}), Error);
    EXPECT_THROW(lookup.setConsulta({u"Nome"_s}, {u"Técnico"_s}, u"t_tecnico; DROP TABLE t_os"_s, u"autocod"_s, {}),
                 Error);
    const ConsultaDoModulo &c = ConsultasDoModulo::Tecnicos();
    // Closed before any search: 0.
    QTimer::singleShot(0, &lookup, [&] { lookup.reject(); });
    EXPECT_EQ(lookup.setConsulta(c.campos, c.titulos, c.tabela, c.campoRetorno, c.filtro), 0);
    QTimer::singleShot(0, &lookup, [&] {
        EXPECT_FALSE(lookup.btFechar->isEnabled());
        QTest::keyClicks(lookup.edPesquisa, u"jo"_s);
        QTest::keyClick(lookup.edPesquisa, Qt::Key_Return);
        EXPECT_EQ(lookup.gResult->rowCount(), 2) << "ordered by the name";
        EXPECT_EQ(lookup.gResult->item(0, 0)->text(), u"JOANA"_s);
        EXPECT_TRUE(lookup.btFechar->isEnabled());
        lookup.gResult->setCurrentCell(1, 0);
        QTest::mouseClick(lookup.btFechar, Qt::LeftButton);
    });
    EXPECT_EQ(lookup.setConsulta(c.campos, c.titulos, c.tabela, c.campoRetorno, c.filtro), 5);
    // A quote in the text is text: nothing found, nothing broken.
    QTimer::singleShot(0, &lookup, [&] {
        QTest::keyClicks(lookup.edPesquisa, u"' OR '1'='1"_s);
        QTest::keyClick(lookup.edPesquisa, Qt::Key_Return);
        EXPECT_EQ(lookup.gResult->rowCount(), 0);
        lookup.reject();
    });
    EXPECT_EQ(lookup.setConsulta(c.campos, c.titulos, c.tabela, c.campoRetorno, c.filtro), 0);
    // The product lookup keeps its condition: only service products.
    const ConsultaDoModulo &p = ConsultasDoModulo::ProdutosDeServico();
    QTimer::singleShot(0, &lookup, [&] {
        QTest::keyClick(lookup.edPesquisa, Qt::Key_Return);
        EXPECT_EQ(lookup.gResult->rowCount(), 3);
        lookup.reject();
    });
    EXPECT_EQ(lookup.setConsulta(p.campos, p.titulos, p.tabela, p.campoRetorno, p.filtro), 102)
        << "the first row, CARGA DE GAS";
    // Without a register "Novo" only searches again; the window's close box
    // after a search still returns the current row: no cancel once listed.
    QTimer::singleShot(0, &lookup, [&] {
        QTest::keyClicks(lookup.edPesquisa, u"pe"_s);
        QTest::mouseClick(lookup.btNovo, Qt::LeftButton);
        EXPECT_EQ(lookup.gResult->rowCount(), 1) << "PEDRO";
        EXPECT_EQ(modais.unexpectedCount(), 0) << "no register opened";
        lookup.close();
    });
    EXPECT_EQ(lookup.setConsulta(c.campos, c.titulos, c.tabela, c.campoRetorno, c.filtro), 7);
    // A register handed over: only its "btNovo" and "btExcluir" are shut;
    // "Novo" pressed twice shows it each time, and the lookup never frees it.
    QDialog registro;
    for (const char *nome : {"btNovo", "btExcluir", "btSalvar"})
        (new QPushButton(&registro))->setObjectName(QString::fromLatin1(nome));
    lookup.setFormulario(&registro);
    EXPECT_EQ((QList<bool>{registro.findChild<QPushButton *>(u"btNovo"_s)->isEnabled(),
                           registro.findChild<QPushButton *>(u"btExcluir"_s)->isEnabled(),
                           registro.findChild<QPushButton *>(u"btSalvar"_s)->isEnabled()}),
              (QList<bool>{false, false, true}));
    int mostrado = 0;
    const auto fechar = [&](QWidget *w) {
        EXPECT_EQ(w, &registro);
        ++mostrado;
        registro.reject();
    };
    QTimer::singleShot(0, &lookup, [&] {
        modais.expect(fechar);
        QTest::mouseClick(lookup.btNovo, Qt::LeftButton);
        modais.expect(fechar);
        QTest::mouseClick(lookup.btNovo, Qt::LeftButton);
        EXPECT_EQ(lookup.gResult->rowCount(), 3) << "searched again after each: every technician";
        lookup.reject();
    });
    EXPECT_EQ(lookup.setConsulta(c.campos, c.titulos, c.tabela, c.campoRetorno, c.filtro), 6) << "the first row, JOANA";
    EXPECT_EQ(mostrado, 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Every field of the technician typed with the keys: the phones take the
// whole number with its area code, stored in the program's phone form; a
// letter typed in them is refused; the commission
// is demanded, and a "." typed in it is its comma; the password shows stars.
TEST_P(TelasDaOSTest, TheTechnicianIsTypedFieldByField)
{
    db().command(u"INSERT INTO t_especialidade (autocod, descEsp) VALUES (1, 'REFRIGERACAO')"_s);
    Tf_tecnico cadastro(contexto);
    abrir(cadastro);
    auto teclar = [](QLineEdit *e, const QString &texto) {
        e->setFocus();
        e->home(false);
        QTest::keyClicks(e, texto);
    };
    teclar(cadastro.edNome, u"joao"_s);
    teclar(cadastro.edEndereco, u"rua a"_s);
    teclar(cadastro.edCelular, u"11988887777x"_s);
    teclar(cadastro.edConvencional, u"1132221111"_s);
    EXPECT_EQ(cadastro.edCelular->text(), u"11988887777"_s);
    EXPECT_EQ(cadastro.edConvencional->text(), u"1132221111"_s);
    // A number too short to be a phone is refused in the screen's order,
    // before the commission left empty, with the focus on its box.
    cadastro.edConvencional->selectAll();
    QTest::keyClicks(cadastro.edConvencional, u"3222-11"_s);
    QTest::mouseClick(cadastro.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Telefone Convencional inválido: informe o DDD e o número."_s});
    EXPECT_TRUE(cadastro.edConvencional->hasFocus());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnico"_s), 0);
    caixas.clear();
    cadastro.edConvencional->selectAll();
    QTest::keyClicks(cadastro.edConvencional, u"1132221111"_s);
    teclar(cadastro.edSenha, u"j1x"_s);
    EXPECT_EQ(cadastro.edSenha->displayText(), u"***"_s);
    cadastro.AdicionarEspecialidade(1);
    QTest::mouseClick(cadastro.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Campo Comissão Obrigatório"_s});
    EXPECT_TRUE(cadastro.edComissao->hasFocus());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnico"_s), 0);
    caixas.clear();
    teclar(cadastro.edComissao, u"5.5"_s);
    EXPECT_EQ(cadastro.edComissao->text(), u"5,5"_s);
    teclar(cadastro.edEmail, u"  joao@oficina.com.br  "_s);
    ASSERT_TRUE(cadastro.cbAtivo->isChecked()) << "a new technician starts active";
    cadastro.cbAtivo->setFocus();
    QTest::keyClick(cadastro.cbAtivo, Qt::Key_Space);
    QTest::mouseClick(cadastro.btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(cadastro.edNome->text(), QString()) << "a new record after the save";
    QSqlQuery q = db().exec(u"SELECT nome, endereco, telCelular, telConv, valorPorc, ativo, email FROM t_tecnico"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString().trimmed(), u"JOAO"_s);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"RUA A"_s);
    EXPECT_EQ(q.value(2).toString().trimmed(), u"(11)98888-7777"_s);
    EXPECT_EQ(q.value(3).toString().trimmed(), u"(11)3222-1111"_s);
    EXPECT_EQ(Currency::fromVariant(q.value(4)).toString(), u"5,50"_s);
    EXPECT_EQ(q.value(5).toString(), u"N"_s) << "the box left unticked";
    EXPECT_EQ(q.value(6).toString(), u"joao@oficina.com.br"_s) << "stored trimmed";
    EXPECT_FALSE(q.next());
}

// A stored technician found with F2 in "Nome": a wrong password still loads
// him with his password shut, the right one opens it; "-" on a speciality
// leaves the database at once, and a technician with order items stays.
TEST_P(TelasDaOSTest, AStoredTechnicianFoundAndEdited)
{
    db().command(u"INSERT INTO t_especialidade (autocod, descEsp) VALUES (1, 'REFRIGERACAO'), (2, 'ELETRICA')"_s);
    Tecnico t;
    t.nome = u"joao"_s;
    t.endereco = u"rua a"_s;
    t.telCelular = u"9999-0000"_s;
    t.telConv = u"3222-0000"_s;
    t.comissao = u"7,5"_s;
    t.especialidades = {{1, u"REFRIGERACAO"_s}, {2, u"ELETRICA"_s}};
    const int joao = CadastroDeTecnicos(db(), contexto.Tentativas()).Salvar(t, u"j1"_s);
    const QString hash = db().scalar(u"SELECT senha FROM t_tecnico WHERE autocod = ?"_s, {joao}).toString();
    Tf_tecnico cadastro(contexto);
    abrir(cadastro);
    auto buscar = [&](const QString &senha) {
        dialogos.resposta = QString::number(joao);
        responderSenha(senha);
        cadastro.edNome->setFocus();
        QTest::keyClick(cadastro.edNome, Qt::Key_F2);
    };
    buscar(u"errada"_s);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_tecnico"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos,
              (QStringList{u"nome"_s, u"endereco"_s, u"telCelular"_s, u"telConv"_s}));
    EXPECT_EQ(dialogos.pedidos.last().titulos,
              (QStringList{u"Nome"_s, u"endereco"_s, u"telCelular"_s, u"telCOnv"_s}));
    EXPECT_EQ((QStringList{cadastro.edNome->text(), cadastro.edCelular->text(), cadastro.edComissao->text()}),
              (QStringList{u"JOAO"_s, u"9999-0000"_s, u"7,50"_s}));
    EXPECT_TRUE(cadastro.edSenha->isReadOnly()) << "a wrong password keeps the password shut";
    EXPECT_EQ(cadastro.sgEspecialidade->rowCount(), 2);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    cadastro.edEndereco->selectAll();
    QTest::keyClicks(cadastro.edEndereco, u"rua b"_s);
    QTest::mouseClick(cadastro.btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT endereco FROM t_tecnico WHERE autocod = ?"_s, {joao}).toString().trimmed(), u"RUA B"_s);
    EXPECT_EQ(db().scalar(u"SELECT telCelular FROM t_tecnico WHERE autocod = ?"_s, {joao}).toString().trimmed(),
              u"9999-0000"_s)
        << "a number of the old eight-digit field is kept as stored";
    EXPECT_EQ(db().scalar(u"SELECT senha FROM t_tecnico WHERE autocod = ?"_s, {joao}).toString(), hash);
    EXPECT_EQ(db().scalar(u"SELECT ativo FROM t_tecnico WHERE autocod = ?"_s, {joao}).toString(), u"S"_s)
        << "the ticked box";

    buscar(u"j1"_s);
    EXPECT_FALSE(cadastro.edSenha->isReadOnly()) << "the right password opens it";
    ASSERT_EQ(cadastro.sgEspecialidade->rowCount(), 2);
    cadastro.sgEspecialidade->setCurrentCell(0, 0);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(cadastro.btMenos, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão desta Especialidade?"_s});
    EXPECT_EQ(cadastro.sgEspecialidade->rowCount(), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_espTecnico WHERE cdTec = ?"_s, {joao}), 1) << "gone before any save";

    db().command(u"INSERT INTO t_tecnicoItemOs (cdOs, cdServ, cdTecnico, cdemp, cditem) VALUES (1, 2, ?, 1, 100)"_s,
                 {joao});
    caixas.clear();
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(cadastro.btExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Exclusão?"_s, MensagemDeRegistroEmUso()}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnico WHERE autocod = ?"_s, {joao}), 1);

    // Wrong passwords until the attempt brake holds him back: the brake's
    // wait is said, and his record still loads with the password shut.
    const QString chave = u"tecnico:%1"_s.arg(joao);
    for (int k = 0; k < 10 && contexto.Tentativas().segundosDeEspera(chave) == 0; ++k) {
        QTest::mouseClick(cadastro.btNovo, Qt::LeftButton);
        buscar(u"errada"_s);
    }
    ASSERT_GT(contexto.Tentativas().segundosDeEspera(chave), 0);
    QTest::mouseClick(cadastro.btNovo, Qt::LeftButton);
    caixas.clear();
    buscar(u"j1"_s);
    ASSERT_EQ(caixas.texts().size(), 1) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(caixas.texts()[0].startsWith(u"Muitas tentativas de acesso sem sucesso. Aguarde "_s))
        << caixas.texts()[0].toStdString();
    EXPECT_EQ(cadastro.edNome->text(), u"JOAO"_s);
    EXPECT_EQ(cadastro.edEndereco->text(), u"RUA B"_s);
    EXPECT_TRUE(cadastro.edSenha->isReadOnly());
}

// Values typed into the item grid with the keys: a "." is the comma, and the
// line's "Total Item" is the quantity times the item value, labour apart.
TEST_P(TelasDaOSTest, TheItemsValuesAreTypedWithThePointAsTheComma)
{
    Tf_ordemServico tela(contexto);
    abrir(tela);
    pedidoComServico(tela, u"10"_s, u"LIMPEZA"_s);
    ASSERT_EQ(tela.dbgItens->rowCount(), 2);
    const int filtro = linhaDoItem(tela, u"FILTRO DE AR"_s), limpeza = linhaDoItem(tela, u"LIMPEZA DA SERPENTINA"_s);
    ASSERT_GE(filtro, 0);
    ASSERT_GE(limpeza, 0);
    DigitarNaCelula(tela, filtro, 3, u"2.5"_s);
    DigitarNaCelula(tela, filtro, 4, u"1.5"_s);
    DigitarNaCelula(tela, filtro, 2, u"2"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    const QStringList linhaDoFiltro{tela.dbgItens->item(filtro, 2)->text(), tela.dbgItens->item(filtro, 3)->text(),
                                    tela.dbgItens->item(filtro, 4)->text(), tela.dbgItens->item(filtro, 5)->text()};
    EXPECT_EQ(linhaDoFiltro, (QStringList{u"2"_s, u"2,5"_s, u"1,5"_s, u"5,00"_s}));
    const QStringList linhaDaLimpeza{tela.dbgItens->item(limpeza, 3)->text(), tela.dbgItens->item(limpeza, 4)->text(),
                                     tela.dbgItens->item(limpeza, 5)->text()};
    EXPECT_EQ(linhaDaLimpeza, (QStringList{u"0,00"_s, u"40,00"_s, u"0,00"_s})) << "labour stays out of the line's total";
    // Items 2 x 2,50 + 0; labour 1,50 + 40,00, once per item.
    EXPECT_EQ(tela.lbValorItens->text(), u"5,00"_s);
    EXPECT_EQ(tela.lbValorMO->text(), u"41,50"_s);
    EXPECT_EQ(tela.lbTotal->text(), u"46,50"_s);
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT valorItem FROM t_tempItemOs WHERE cdItem = ?"_s, {Filtro}))
                  .toString(),
              u"2,50"_s);
}

TEST_P(TelasDaOSTest, ANegativeQuantityOrValueTypedInAnItemIsRefused)
{
    Tf_ordemServico tela(contexto);
    abrir(tela);
    pedidoComServico(tela, u"10"_s, u"LIMPEZA"_s);
    ASSERT_EQ(tela.dbgItens->rowCount(), 2);
    const int filtro = linhaDoItem(tela, u"FILTRO DE AR"_s);
    ASSERT_GE(filtro, 0);
    // Quantity 3, item 10,00 and labour 5,00 first, so a refused line could only lower what is shown and stored.
    DigitarNaCelula(tela, filtro, 3, u"10"_s);
    DigitarNaCelula(tela, filtro, 4, u"5"_s);
    DigitarNaCelula(tela, filtro, 2, u"3"_s);
    ASSERT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    const QStringList totais{tela.lbValorItens->text(), tela.lbValorMO->text(), tela.lbTotal->text()};
    const QString antes = tela.dbgItens->item(filtro, 5)->text();
    auto gravado = [this] {
        QStringList linha;
        for (const QVariant &v :
             db().firstRow(u"SELECT quantidade, valorItem, valorMaoObra FROM t_tempItemOs WHERE cdItem = ?"_s, {Filtro}))
            linha << v.toString();
        return linha;
    };
    const QStringList antesGravado = gravado();
    ASSERT_EQ(antesGravado.size(), 3);
    const struct
    {
        int coluna;
        QString texto, mostrado, dito;
    } casos[] = {
        {2, u"-1"_s, u"3"_s, u"A quantidade e os valores do item não podem ser negativos."_s},
        {3, u"-2.5"_s, u"10,00"_s, u"A quantidade e os valores do item não podem ser negativos."_s},
        {4, u"-1"_s, u"5,00"_s, u"A quantidade e os valores do item não podem ser negativos."_s},
        // The quantity is a whole number: a point typed there is no comma.
        {2, u"2.5"_s, u"3"_s, u"Informe números válidos na quantidade e nos valores do item."_s},
    };
    for (const auto &c : casos) {
        caixas.clear();
        DigitarNaCelula(tela, filtro, c.coluna, c.texto);
        EXPECT_EQ(caixas.texts(), QStringList{c.dito}) << c.coluna << " " << c.texto.toStdString();
        EXPECT_EQ(tela.dbgItens->item(filtro, c.coluna)->text(), c.mostrado) << c.coluna;
        EXPECT_EQ(tela.dbgItens->item(filtro, 5)->text(), antes) << c.coluna;
        EXPECT_EQ((QStringList{tela.lbValorItens->text(), tela.lbValorMO->text(), tela.lbTotal->text()}), totais)
            << c.coluna;
        EXPECT_EQ(gravado(), antesGravado) << c.coluna;
    }
    // Nothing is the bound: a line of no quantity or of no value is taken.
    caixas.clear();
    DigitarNaCelula(tela, filtro, 2, u"0"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT quantidade FROM t_tempItemOs WHERE cdItem = ?"_s, {Filtro}).toInt(), 0);
}

// The shop works in its first company; the customer belongs to the second,
// whose equipment entry is the one the order takes. The printout bears the
// logo of the company the shop works in.
TEST_P(TelasDaOSTest, AnOrderIsStoredWithItsCustomersCompany)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    const QString logo = pasta.filePath(u"logo.png"_s);
    QImage desenho(40, 20, QImage::Format_RGB32);
    desenho.fill(Qt::darkBlue);
    ASSERT_TRUE(desenho.save(logo));
    contexto.empresa.setField(u"LOCALLOGO", logo);
    db().command(u"INSERT INTO t_emp (cdemp, fantemp, deemp, cnpjemp, matriz, locallogo) VALUES "
                 "(2, 'FILIAL', 'REFRIGERACAO POLO FILIAL LTDA', '11222333000262', 'N', ?)"_s,
                 {pasta.filePath(u"filial.png"_s)});
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (12, 2, 'ANA DA FILIAL')"_s);
    db().command(u"INSERT INTO t_equipCli (cdcli, cdemp, cdMarca, cdModelo, cdEquip) VALUES (12, 2, 1, 1, 7), "
                 "(12, 1, 1, 1, 7)"_s);
    Tf_ordemServico tela(contexto);
    abrir(tela);
    pedidoComServico(tela, u"12"_s, u"LIMPEZA"_s);
    EXPECT_EQ(tela.lbCliente->text(), u"ANA DA FILIAL"_s);
    QTest::mouseClick(tela.BitBtn2, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT cdcli || '/' || cdemp FROM t_os"_s).toString(), u"12/2"_s);
    const int numero = db().scalar(u"SELECT autocod FROM t_os"_s).toInt();
    EXPECT_EQ(db().scalar(u"SELECT cdOs FROM t_equipCli WHERE cdcli = 12 AND cdemp = 2"_s).toInt(), numero);
    EXPECT_TRUE(db().scalar(u"SELECT cdOs FROM t_equipCli WHERE cdcli = 12 AND cdemp = 1"_s).isNull())
        << "the same customer code in the shop's own company keeps its equipment free";
    ASSERT_EQ(dialogos.paginas, QList<int>{1});
    int imagens = 0;
    for (const report::DisplayItem *i : dialogos.visualizado.pages.first().itemsOfBand(u"cabecalho"_s))
        imagens += i->kind == report::DisplayItem::Kind::Image && !i->image.isNull();
    EXPECT_EQ(imagens, 1) << "the logo of the shop's company, not of the customer's";
}

TEST_P(TelasDaOSTest, ATechnicianClosesHisMarkedItems)
{
    db().command(u"INSERT INTO t_especialidade (autocod, descEsp) VALUES (1, 'REFRIGERACAO')"_s);
    // The technician register: saved with his password, which is never shown.
    {
        Tf_tecnico cadastro(contexto);
        abrir(cadastro);
        QTest::keyClicks(cadastro.edNome, u"joao"_s);
        QTest::keyClicks(cadastro.edEndereco, u"rua a"_s);
        cadastro.edCelular->setText(u"99990000"_s);
        cadastro.edConvencional->setText(u"32220000"_s);
        cadastro.edComissao->setText(u"0"_s);
        QTest::keyClicks(cadastro.edSenha, u"j1"_s);
        cadastro.AdicionarEspecialidade(1);
        QTest::mouseClick(cadastro.btSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Valor Invalido para o Campo Comissão"_s});
        EXPECT_TRUE(cadastro.edComissao->hasFocus());
        caixas.clear();
        cadastro.edComissao->setText(u"5"_s);
        QTest::mouseClick(cadastro.btSalvar, Qt::LeftButton);
        EXPECT_TRUE(caixas.texts().isEmpty());
        EXPECT_EQ(cadastro.edNome->text(), QString());
    }
    const int joao = contar(u"SELECT autocod FROM t_tecnico WHERE nome = 'JOAO'"_s);
    ASSERT_GT(joao, 0);
    const int numero = pedidoGravado(Limpeza, Manutencao);
    db().command(u"INSERT INTO t_tecnicoItemOs (cdOs, cdServ, cdTecnico, cdemp, cditem) VALUES (?, 2, ?, 1, 100), "
                 "(?, 2, ?, 1, 101)"_s,
                 {numero, joao, numero, joao});

    Tf_finalizarOrdemServico tela(contexto);
    abrir(tela);
    digitar(tela.edNumOs, QString::number(numero));
    responderSenha(u"errada"_s);
    digitar(tela.edTecnico, QString::number(joao));
    EXPECT_EQ(caixas.texts(), QStringList{u"Senha Inválida..."_s});
    EXPECT_EQ(tela.sgItens->rowCount(), 0);
    caixas.clear();
    responderSenha(u"j1"_s);
    digitar(tela.edTecnico, QString::number(joao));
    ASSERT_EQ(tela.sgItens->rowCount(), 2);
    EXPECT_EQ(tela.lbTecnico->text(), u"JOAO"_s);
    // A click on a column title makes it bold and the other normal; a
    // second click on the bold one makes it normal again.
    QHeaderView *titulos = tela.sgItens->horizontalHeader();
    auto clicarNoTitulo = [titulos](int coluna) {
        QTest::mouseClick(titulos->viewport(), Qt::LeftButton, {},
                          QPoint(titulos->sectionViewportPosition(coluna) + titulos->sectionSize(coluna) / 2,
                                 titulos->height() / 2));
    };
    auto negritos = [&tela] {
        QList<bool> b;
        for (int c = 0; c < tela.sgItens->columnCount(); ++c)
            b << tela.sgItens->horizontalHeaderItem(c)->font().bold();
        return b;
    };
    clicarNoTitulo(1);
    EXPECT_EQ(negritos(), (QList<bool>{false, true}));
    clicarNoTitulo(0);
    EXPECT_EQ(negritos(), (QList<bool>{true, false}));
    clicarNoTitulo(0);
    EXPECT_EQ(negritos(), (QList<bool>{false, false}));
    QTest::mouseClick(tela.btFecharItens, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecione um ou mais Item..."_s});
    caixas.clear();
    tela.sgItens->setFocus();
    tela.sgItens->setCurrentCell(0, 1);
    QTest::keyClick(tela.sgItens, Qt::Key_Space);
    EXPECT_EQ(tela.sgItens->item(0, 0)->text(), u"*"_s);
    EXPECT_EQ(tela.sgItens->currentRow(), 1) << "the mark moves to the next row";
    caixas.answer(u"OK"_s);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela.btFecharItens, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), (QStringList{u"Item(ns) Fechados com Sucesso..."_s, u"Deseja continuar fechando itens?"_s}));
    EXPECT_EQ(db().scalar(u"SELECT situacao FROM t_os"_s).toString(), u"A"_s) << "the cleaning is still in maintenance";
    caixas.clear();
    responderSenha(u"j1"_s);
    digitar(tela.edTecnico, QString::number(joao));
    ASSERT_EQ(tela.sgItens->rowCount(), 1);
    const QPoint celula = tela.sgItens->visualItemRect(tela.sgItens->item(0, 1)).center();
    QTest::mouseClick(tela.sgItens->viewport(), Qt::LeftButton, {}, celula);
    QTest::mouseDClick(tela.sgItens->viewport(), Qt::LeftButton, {}, celula);
    EXPECT_EQ(tela.sgItens->item(0, 0)->text(), u"*"_s) << "a double click marks too";
    caixas.answer(u"OK"_s);
    caixas.answer(u"Não"_s);
    QTest::mouseClick(tela.btFecharItens, Qt::LeftButton);
    EXPECT_EQ(db().scalar(u"SELECT situacao FROM t_os"_s).toString(), u"F"_s);
    EXPECT_FALSE(tela.isVisible()) << "\"Não\" closes the screen";
}

TEST_P(TelasDaOSTest, ARouteBuiltFromTheAgendasRows)
{
    db().command(u"INSERT INTO t_tpgto (cdtpg, detpg) VALUES (2, 'CARTAO')"_s);
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (1, 'INSTALACAO'), (2, 'MANUTENCAO')"_s);
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdtpg_v, totven_v) VALUES "
                 "(500, 1, 10, 1, 2, 350.5), (501, 1, 11, 1, 2, 90)"_s);
    db().command(u"INSERT INTO t_ligcli (autocod, cdcli, cdequip) VALUES (1, 10, 7), (2, 10, 7)"_s);
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (1, 'JOAO', 'S'), (2, 'INATIVO', 'N')"_s);
    // The agenda posts its rows before it shows the screen.
    TF_RotaTecnica tela(contexto);
    for (int agenda : {1, 2}) {
        VisitaDaRota v;
        v.Agenda = agenda;
        v.Ordem = 500;
        v.cdcli = 10;
        tela.AdicionarLinha(v);
    }
    VisitaDaRota errada;
    errada.Agenda = 2;
    errada.Ordem = 501;
    errada.cdcli = 10;
    tela.AdicionarLinha(errada);
    abrir(tela);
    EXPECT_TRUE(tela.windowFlags().testFlag(Qt::FramelessWindowHint)) << "a window without a frame";
    EXPECT_EQ(tela.findChild<QLabel *>(u"lbTitulo"_s)->text(), u"Montagem da Rota Técnica"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"O cliente deste pedido é diferente do cliente do agendamento!"_s});
    ASSERT_EQ(tela.gdVisitas->rowCount(), 3);
    EXPECT_EQ(tela.gdVisitas->item(0, 3)->text(), u"MARIA DA SILVA"_s);
    EXPECT_EQ(tela.gdVisitas->item(0, 6)->text(), u"350,50"_s);
    EXPECT_EQ(tela.gdVisitas->item(2, 1)->text(), QString()) << "the order of another customer is cleared";
    EXPECT_EQ(tela.lbEndereco->text(), u"RUA DAS FLORES,12"_s);
    // Delete removes the current row.
    tela.gdVisitas->setFocus();
    tela.gdVisitas->setCurrentCell(2, 1);
    QTest::keyClick(tela.gdVisitas, Qt::Key_Delete);
    EXPECT_EQ(tela.gdVisitas->rowCount(), 2);
    EXPECT_EQ(tela.gdVisitas->currentRow(), 1) << "the cursor on the row before";
    EXPECT_EQ(tela.cbTecnico->count(), 2) << "\"...\" and the active technicians";
    caixas.clear();
    QTest::mouseClick(tela.btMontarRota, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Escolha o técnico da rota."_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ROTATEC"_s), 0);
    tela.cbTecnico->setCurrentText(u"JOAO"_s);
    QTest::mouseClick(tela.btMontarRota, Qt::LeftButton);
    ASSERT_GT(tela.UltimaRota(), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ROTATECIT WHERE CODROTA = ?"_s, {tela.UltimaRota()}), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LIGCLI WHERE NRROTA = ?"_s, {tela.UltimaRota()}), 2);
    EXPECT_EQ(dialogos.paginas, QList<int>{1}) << "the route sheet";
    EXPECT_EQ(dialogos.tituloDoVisualizado, u"Rota de Atendimento"_s) << "its preview's caption names its PDF";
    EXPECT_TRUE(tela.isVisible()) << "the screen stays open";
}

// Down past the last row opens one new row; an untouched last row is that
// new row, so pressing Down again stacks no more of them.
TEST_P(TelasDaOSTest, DownPastTheLastRouteRowOpensOneNewRow)
{
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdtpg_v, totven_v) VALUES "
                 "(501, 1, 11, 1, 2, 90)"_s);
    TF_RotaTecnica tela(contexto);
    abrir(tela);
    tela.gdVisitas->setFocus();
    ASSERT_EQ(tela.gdVisitas->rowCount(), 1) << "entering the empty grid opens a row";
    auto descer = [&](int vezes) {
        for (int k = 0; k < vezes; ++k)
            QTest::keyClick(tela.gdVisitas, Qt::Key_Down);
        return tela.gdVisitas->rowCount();
    };
    EXPECT_EQ(descer(3), 1) << "the opened row is still untouched";
    auto digitar = [&](int linha, int coluna, const QString &texto) {
        tela.gdVisitas->setCurrentCell(linha, coluna);
        tela.gdVisitas->editItem(tela.gdVisitas->item(linha, coluna));
        auto *editor = qobject_cast<QLineEdit *>(tela.focusWidget());
        ASSERT_TRUE(editor);
        QTest::keyClicks(editor, texto);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        tela.gdVisitas->setFocus();
    };
    digitar(0, 1, u"501"_s);
    EXPECT_EQ(tela.gdVisitas->item(0, 3)->text(), u"JOSE PEREIRA"_s);
    EXPECT_EQ(descer(3), 2) << "one new row after the filled one";
    EXPECT_EQ(tela.gdVisitas->currentRow(), 1);
    digitar(1, 10, u"LEVAR ESCADA"_s);
    EXPECT_EQ(descer(2), 3) << "a remark alone fills the row";
    EXPECT_EQ(tela.gdVisitas->currentRow(), 2);
}

// Down pressed in a cell of the last row being typed in puts the text down
// before the new row opens: a service typed there and an order typed into
// the new row are the visits the route stores.
TEST_P(TelasDaOSTest, DownLeavingTheLastRowKeepsWhatWasTypedInIt)
{
    SemearARota(db(), u"(500, 1, 10, 1, 2, 350.5), (501, 1, 11, 1, 2, 90)"_s, u"(1, 'JOAO', 'S')"_s);
    TF_RotaTecnica tela(contexto);
    AbrirARota(tela, 501);
    const struct
    {
        int coluna;
        QString texto;
    } casos[] = {{9, u"TROCA DO FILTRO"_s}, {1, u"500"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const int ultima = tela.gdVisitas->rowCount() - 1;
        tela.gdVisitas->setFocus();
        tela.gdVisitas->setCurrentCell(ultima, c.coluna);
        tela.gdVisitas->editItem(tela.gdVisitas->item(ultima, c.coluna));
        auto *editor = qobject_cast<QLineEdit *>(tela.focusWidget());
        ASSERT_TRUE(editor);
        editor->selectAll();
        QTest::keyClicks(editor, c.texto);
        QTest::keyClick(editor, Qt::Key_Down);
        QCoreApplication::processEvents();
        ASSERT_EQ(tela.gdVisitas->rowCount(), ultima + 2) << "a new row after the one typed in";
        EXPECT_EQ(tela.gdVisitas->currentRow(), ultima + 1);
        EXPECT_EQ(tela.gdVisitas->item(ultima, c.coluna)->text(), c.texto);
    }
    EXPECT_EQ(tela.gdVisitas->item(1, 3)->text(), u"MARIA DA SILVA"_s) << "the typed order fills its row";
    tela.cbTecnico->setCurrentIndex(1);
    QTest::mouseClick(tela.btMontarRota, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList());
    ASSERT_GT(tela.UltimaRota(), 0);
    EXPECT_EQ(VisitasGuardadas(tela.UltimaRota(), "SERVICO"), (QStringList{u"501/11/TROCA DO FILTRO"_s, u"500/10/"_s}));
}

// A cell put down by Enter leaves the keys with the grid, also when the
// order typed lists the rows again (filled from its order, or refused).
TEST_P(TelasDaOSTest, TheRouteGridKeepsTheKeysAfterACellIsPutDown)
{
    SemearARota(db(), u"(501, 1, 11, 1, 2, 90)"_s, u"(1, 'JOAO', 'S')"_s);
    TF_RotaTecnica tela(contexto);
    abrir(tela);
    QApplication::setActiveWindow(&tela);
    const struct
    {
        int coluna;
        QString texto;
        QStringList caixas;
    } casos[] = {{9, u"LIMPEZA"_s, {}}, {1, u"501"_s, {}}, {1, u"50.1"_s, {u"Informe somente números!"_s}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        DigitarNaGrade(tela, tela.gdVisitas, 0, c.coluna, c.texto);
        // The editor the listing of the rows let go is gone by now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(caixas.texts(), c.caixas);
        caixas.clear();
        EXPECT_EQ(tela.focusWidget(), tela.gdVisitas);
    }
    ASSERT_EQ(tela.gdVisitas->item(0, 3)->text(), u"JOSE PEREIRA"_s);
    QTest::keyClick(tela.focusWidget() ? tela.focusWidget() : &tela, Qt::Key_Down);
    EXPECT_EQ(tela.gdVisitas->rowCount(), 2) << "Down typed next opens the next row";
}

// A route typed by hand: entering the empty grid opens a row, the order
// number typed fills it from its order, the reason chosen in its list is the
// visit's; a technician without "ativo" is not offered.
TEST_P(TelasDaOSTest, ARouteTypedIntoTheEmptyGrid)
{
    db().command(u"INSERT INTO t_tpgto (cdtpg, detpg) VALUES (2, 'CARTAO')"_s);
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (1, 'MANUTENCAO'), (2, 'INSTALACAO')"_s);
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdtpg_v, totven_v) VALUES "
                 "(501, 1, 11, 1, 2, 90)"_s);
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (1, 'JOAO  ', 'S'), (2, 'SEM FLAG', NULL)"_s);
    TF_RotaTecnica tela(contexto);
    abrir(tela);
    EXPECT_EQ(tela.cbTecnico->count(), 2) << "\"...\" and the active technician";
    EXPECT_EQ(tela.cbTecnico->itemText(1), u"JOAO"_s) << "trimmed";
    tela.gdVisitas->setFocus();
    ASSERT_EQ(tela.gdVisitas->rowCount(), 1) << "entering the empty grid opens a row";
    auto periodo = [&] { return qobject_cast<QComboBox *>(tela.gdVisitas->cellWidget(0, 0)); };
    ASSERT_TRUE(periodo());
    EXPECT_EQ(periodo()->currentText(), QString()) << "no period until the order gives one";
    tela.gdVisitas->setCurrentCell(0, 1);
    tela.gdVisitas->editItem(tela.gdVisitas->item(0, 1));
    auto *editor = qobject_cast<QLineEdit *>(tela.focusWidget());
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, u"501"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    // The grid commits a cell's edit once the Enter has been handled.
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.gdVisitas->item(0, 3)->text(), u"JOSE PEREIRA"_s);
    EXPECT_EQ(tela.gdVisitas->item(0, 4)->text(), u"JARDIM"_s);
    EXPECT_EQ(tela.gdVisitas->item(0, 5)->text(), u"99999-0000"_s) << "the mobile first";
    EXPECT_EQ(tela.gdVisitas->item(0, 6)->text(), u"90,00"_s);
    EXPECT_EQ(tela.gdVisitas->item(0, 7)->text(), u"CARTAO"_s);
    EXPECT_EQ(tela.lbEndereco->text(), u"AV BRASIL,500"_s);
    EXPECT_EQ(periodo()->currentText(), u"M"_s) << "the order's row takes the morning";
    // A point typed in the order number is refused; the row keeps its order.
    caixas.clear();
    tela.gdVisitas->setCurrentCell(0, 1);
    tela.gdVisitas->editItem(tela.gdVisitas->item(0, 1));
    editor = qobject_cast<QLineEdit *>(tela.focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, u"50.1"_s);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe somente números!"_s});
    caixas.clear();
    EXPECT_EQ(tela.gdVisitas->item(0, 1)->text(), u"501"_s);
    EXPECT_EQ(tela.gdVisitas->item(0, 3)->text(), u"JOSE PEREIRA"_s);
    auto *motivo = qobject_cast<QComboBox *>(tela.gdVisitas->cellWidget(0, 8));
    ASSERT_TRUE(motivo);
    ASSERT_EQ(motivo->count(), 2);
    EXPECT_EQ(motivo->itemText(0), u"INSTALACAO"_s) << "reasons by description";
    EXPECT_EQ(motivo->currentText(), u"MANUTENCAO"_s) << "reason 1 by default";
    motivo->setFocus();
    QTest::keyClick(motivo, Qt::Key_Up);
    EXPECT_EQ(motivo->currentText(), u"INSTALACAO"_s);
    tela.cbTecnico->setCurrentIndex(1);
    QTest::mouseClick(tela.btMontarRota, Qt::LeftButton);
    ASSERT_GT(tela.UltimaRota(), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_ROTATECIT WHERE CODROTA = ? AND OS = 501 AND MOTIVO = 2 AND "
                     "CLIENTE = 11 AND TECNICO = 1 AND PERIODO = 'M'"_s,
                     {tela.UltimaRota()}),
              1);
}

// Every row the grid shows is a visit of the route, also one typed by hand
// whose order was cleared, or refused as another customer's: it keeps the
// customer it had and is stored with no order. Only a row opened and left
// untouched is no visit.
TEST_P(TelasDaOSTest, ATypedRowWithoutAnOrderIsStillAVisit)
{
    SemearARota(db(), u"(500, 1, 10, 1, 2, 350.5), (501, 1, 11, 1, 2, 90)"_s, u"(1, 'JOAO', 'S')"_s);
    TF_RotaTecnica tela(contexto);
    abrir(tela);
    tela.gdVisitas->setFocus();
    ASSERT_EQ(tela.gdVisitas->rowCount(), 1);
    auto descer = [&] {
        tela.gdVisitas->setFocus();
        tela.gdVisitas->setCurrentCell(tela.gdVisitas->rowCount() - 1, 1);
        QTest::keyClick(tela.gdVisitas, Qt::Key_Down);
    };
    DigitarNaGrade(tela, tela.gdVisitas, 0, 1, u"501"_s);
    ASSERT_EQ(tela.gdVisitas->item(0, 3)->text(), u"JOSE PEREIRA"_s);
    // The order cleared with the keys.
    tela.gdVisitas->setCurrentCell(0, 1);
    tela.gdVisitas->editItem(tela.gdVisitas->item(0, 1));
    auto *editor = qobject_cast<QLineEdit *>(tela.focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.gdVisitas->item(0, 1)->text(), QString());
    EXPECT_EQ(tela.gdVisitas->item(0, 3)->text(), u"JOSE PEREIRA"_s) << "stored as typed";
    descer();
    ASSERT_EQ(tela.gdVisitas->rowCount(), 2);
    DigitarNaGrade(tela, tela.gdVisitas, 1, 1, u"501"_s);
    DigitarNaGrade(tela, tela.gdVisitas, 1, 1, u"500"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"O cliente deste pedido é diferente do cliente do agendamento!"_s});
    caixas.clear();
    EXPECT_EQ(tela.gdVisitas->item(1, 1)->text(), QString());
    EXPECT_EQ(tela.gdVisitas->item(1, 3)->text(), u"JOSE PEREIRA"_s);
    descer();
    DigitarNaGrade(tela, tela.gdVisitas, 2, 10, u"BUSCAR PECAS NA LOJA"_s);
    descer();
    ASSERT_EQ(tela.gdVisitas->rowCount(), 4) << "a new row, left untouched";
    tela.cbTecnico->setCurrentIndex(1);
    QTest::mouseClick(tela.btMontarRota, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList());
    const int rota = tela.UltimaRota();
    ASSERT_GT(rota, 0);
    EXPECT_EQ(VisitasGuardadas(rota, "OBS"), (QStringList{u"0/11/"_s, u"0/11/"_s, u"0/0/BUSCAR PECAS NA LOJA"_s}));
}

// Two active technicians of one name are two entries of the list: each
// takes the route when his own entry is chosen.
TEST_P(TelasDaOSTest, EachTechnicianOfTheListTakesHisOwnRoute)
{
    SemearARota(db(), u"(501, 1, 11, 1, 2, 90)"_s, u"(3, 'PAULO', 'S'), (1, 'ANA', 'S'), (7, 'PAULO', 'S')"_s);
    TF_RotaTecnica tela(contexto);
    AbrirARota(tela, 501);
    ASSERT_EQ(tela.cbTecnico->count(), 4);
    QList<int> tecnicos;
    for (int vez = 0; vez < 2; ++vez) {
        tela.cbTecnico->setFocus();
        tela.cbTecnico->setCurrentIndex(0);
        int achados = 0;
        while (tela.cbTecnico->currentIndex() < tela.cbTecnico->count() - 1) {
            QTest::keyClick(tela.cbTecnico, Qt::Key_Down);
            if (tela.cbTecnico->currentText() == u"PAULO"_s && achados++ == vez)
                break;
        }
        ASSERT_EQ(tela.cbTecnico->currentText(), u"PAULO"_s);
        QTest::mouseClick(tela.btMontarRota, Qt::LeftButton);
        ASSERT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        tecnicos << db().scalar(u"SELECT TECNICO FROM T_ROTATEC WHERE AUTOCOD = ?"_s, {tela.UltimaRota()}).toInt();
    }
    std::sort(tecnicos.begin(), tecnicos.end());
    EXPECT_EQ(tecnicos, (QList<int>{3, 7}));
}

// The service and the remark typed or pasted into their cells keep to what
// the visit's columns hold: the route is stored with them on every engine.
TEST_P(TelasDaOSTest, ARoutesServiceAndRemarkKeepToTheirColumns)
{
    SemearARota(db(), u"(501, 1, 11, 1, 2, 90)"_s, u"(1, 'JOAO', 'S')"_s);
    TF_RotaTecnica tela(contexto);
    AbrirARota(tela, 501);
    const QString servico = QString(60, u'S') + QString(60, u'X');
    const QString obs = QString(450, u'O') + QString(70, u'Z');
    auto editar = [&](int coluna) {
        tela.gdVisitas->setFocus();
        tela.gdVisitas->setCurrentCell(0, coluna);
        tela.gdVisitas->editItem(tela.gdVisitas->item(0, coluna));
        return qobject_cast<QLineEdit *>(tela.focusWidget());
    };
    QLineEdit *editor = editar(9);
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, servico);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.gdVisitas->item(0, 9)->text(), servico.left(100)) << "typed";
    editor = editar(10);
    ASSERT_TRUE(editor);
    QGuiApplication::clipboard()->setText(obs);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(tela.gdVisitas->item(0, 10)->text(), obs.left(500)) << "pasted";
    tela.cbTecnico->setCurrentIndex(1);
    QTest::mouseClick(tela.btMontarRota, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList());
    ASSERT_GT(tela.UltimaRota(), 0);
    EXPECT_EQ(db().scalar(u"SELECT SERVICO FROM T_ROTATECIT WHERE CODROTA = ?"_s, {tela.UltimaRota()}).toString(),
              servico.left(100));
    EXPECT_EQ(db().scalar(u"SELECT OBS FROM T_ROTATECIT WHERE CODROTA = ?"_s, {tela.UltimaRota()}).toString(),
              obs.left(500));
}

TEST_P(TelasDaOSTest, TheConsultationTotalsTheWithholdings)
{
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, emisven_v) VALUES "
                 "(600, 1, 10, 1, '2026-05-04 09:00:00'), (601, 1, 11, 1, '2026-05-04 18:00:00'), "
                 "(602, 1, 10, 1, '2026-01-10 10:00:00')"_s);
    db().command(u"INSERT INTO t_itsven (nrven_iv, empven, registro, cditem_iv, empitem, deitem_iv, qtdesol_iv, "
                 "precpra_iv, perdes_iv, st) VALUES (600, 1, 31, 101, 1, 'LIMPEZA', 4, 250, 0, 'S'), "
                 "(601, 1, 32, 101, 1, 'LIMPEZA', 1, 600, 0, NULL), (602, 1, 33, 101, 1, 'LIMPEZA', 1, 70, 0, 'S')"_s);
    TF_ConsOrdemServ tela(contexto);
    abrir(tela);
    EXPECT_EQ(tela.edInicio->text(), u"04/05/2026"_s);
    digitar(tela.edCliente, u"999"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"  Código Inválido !! "_s});
    caixas.clear();
    tela.edCliente->clear();
    QTest::mouseClick(tela.btConsultar, Qt::LeftButton);
    ASSERT_EQ(tela.gdOrdens->rowCount(), 2);
    EXPECT_EQ(tela.lbTotal->text(), u"1.600,00"_s);
    EXPECT_EQ(tela.lbIrrf->text(), u"15,00"_s);
    EXPECT_EQ(tela.lbLiquido->text(), u"1.430,60"_s);
    QTest::mouseClick(tela.btEspelho, Qt::LeftButton);
    QTest::mouseClick(tela.btCertificado, Qt::LeftButton);
    EXPECT_EQ(dialogos.paginas, (QList<int>{1, 1}));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    // A start date that is no date is refused and the orders shown stay;
    // both dates blank list the orders of any date.
    tela.edInicio->setFocus();
    tela.edInicio->setCursorPosition(0);
    QTest::keyClicks(tela.edInicio, u"31022026"_s);
    QTest::mouseClick(tela.btConsultar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"'31/02/2026' não é uma data válida (início do período)."_s});
    EXPECT_EQ(tela.gdOrdens->rowCount(), 2);
    caixas.clear();
    tela.edInicio->clear();
    tela.edFim->clear();
    QTest::mouseClick(tela.btConsultar, Qt::LeftButton);
    EXPECT_EQ(tela.gdOrdens->rowCount(), 3) << "no dates, any date";
    EXPECT_EQ(tela.lbTotal->text(), u"1.670,00"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

TEST_P(TelasDaOSTest, TheCheckListOffersTheFixedTypesWithoutItsFile)
{
    Tf_CheckListAcessorio tela(contexto);
    abrir(tela);
    ASSERT_EQ(tela.cbTipo->count(), 13);
    tela.cbTipo->setCurrentText(u"TV"_s);
    tela.EscolherTipo();
    EXPECT_EQ(tela.cbModelo->count(), 0) << "a chosen type offers no models";
    tela.cbModelo->setEditable(true);
    tela.cbModelo->setCurrentText(u"LED 42"_s);
    for (const QString &item : {u"CONTROLE"_s, u" CABO "_s}) {
        QTest::keyClicks(tela.edtDescricao, item);
        QTest::mouseClick(tela.btnAdicionar, Qt::LeftButton);
    }
    EXPECT_EQ(tela.gdItens->rowCount(), 2);
    EXPECT_TRUE(tela.edtDescricao->text().isEmpty());
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro salvo com sucesso!"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CHLIST WHERE TIPO = 'TV' AND MODELO = 'LED 42' AND DESCRICAO = 'CABO'"_s), 1);
}

// Without the file a chosen type lists no models: the model is typed, and
// leaving its box brings its stored list, which the save then replaces.
TEST_P(TelasDaOSTest, ACheckListForATypedModel)
{
    db().command(ListasDaTV);
    Tf_CheckListAcessorio tela(contexto);
    abrir(tela);
    ASSERT_TRUE(DescerAteOTipo(tela, u"TV"_s));
    ASSERT_EQ(tela.cbModelo->count(), 0);
    ASSERT_TRUE(tela.cbModelo->isEditable()) << "a model can be typed";
    DigitarOModelo(tela, u"LED 50"_s);
    ASSERT_EQ(tela.gdItens->rowCount(), 2) << "the stored list of TV / LED 50";
    tela.gdItens->setCurrentCell(0, 0);
    const QString removido = tela.gdItens->item(0, 0)->text();
    QTest::mouseClick(tela.btnRemover, Qt::LeftButton);
    QTest::keyClicks(tela.edtDescricao, u"PILHAS"_s);
    QTest::mouseClick(tela.btnAdicionar, Qt::LeftButton);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro salvo com sucesso!"_s});
    const QStringList guardados = ItensDoLed50();
    EXPECT_EQ(guardados.size(), 2);
    EXPECT_FALSE(guardados.contains(removido));
    EXPECT_TRUE(guardados.contains(u"PILHAS"_s));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CHLIST WHERE MODELO = 'LED 42'"_s), 1) << "another model's list stays";
}

// Each type chosen shows the stored list of the model it selects, so a save
// never puts the former pair's items in place of the new pair's list.
TEST_P(TelasDaOSTest, ChoosingATypeListsItsModelsStoredItems)
{
    const QString arquivo = VendrixHome::file(u"Tipo_e_Modelos.json"_s);
    {
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"([{"Tipo": "CASA", "modelo": "SALA"}, {"Tipo": "CASA", "modelo": "COZINHA"},
                    {"Tipo": "TV", "modelo": "LED 50"}])");
    }
    const auto apagar = qScopeGuard([&] { QFile::remove(arquivo); });
    db().command(u"INSERT INTO T_CHLIST (TIPO, MODELO, DESCRICAO) VALUES ('CASA', 'SALA', 'TOMADA'), "
                 "('CASA', 'SALA', 'LAMPADA'), ('TV', 'LED 50', 'CONTROLE')"_s);
    Tf_CheckListAcessorio tela(contexto);
    abrir(tela);
    ASSERT_EQ(tela.cbTipo->count(), 2);
    const auto itens = [&] { return ItensDaLista(tela); };
    tela.cbTipo->setFocus();
    QTest::keyClick(tela.cbTipo, Qt::Key_Down);
    ASSERT_EQ(tela.cbTipo->currentText(), u"CASA"_s);
    ASSERT_EQ(tela.cbModelo->currentText(), u"SALA"_s);
    EXPECT_EQ(itens(), (QStringList{u"TOMADA"_s, u"LAMPADA"_s}));
    QTest::keyClick(tela.cbTipo, Qt::Key_Down);
    ASSERT_EQ(tela.cbTipo->currentText(), u"TV"_s);
    ASSERT_EQ(tela.cbModelo->currentText(), u"LED 50"_s);
    ASSERT_EQ(itens(), QStringList{u"CONTROLE"_s});
    QTest::keyClicks(tela.edtDescricao, u"PILHAS"_s);
    QTest::mouseClick(tela.btnAdicionar, Qt::LeftButton);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro salvo com sucesso!"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CHLIST WHERE TIPO = 'TV' AND MODELO = 'LED 50'"_s), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CHLIST WHERE TIPO = 'TV' AND DESCRICAO = 'PILHAS'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CHLIST WHERE TIPO = 'CASA' AND MODELO = 'SALA'"_s), 2)
        << "the other pair's list stays";
}

TEST_P(TelasDaOSTest, AComplaintOpenedForACustomersEquipment)
{
    db().command(u"INSERT INTO t_proc (autocod, descProc) VALUES (1, 'TESTE DE GAS'), (2, 'LIMPEZA')"_s);
    Tf_reclamacaoCliente tela(contexto);
    abrir(tela);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "nothing to save right after the start";
    dialogos.resposta = u"10"_s;
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<Tf_pesquisaReclamacaoCliente *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->gdReclamacoes->rowCount(), 0);
        QTest::mouseClick(d->btFechar, Qt::LeftButton);
    });
    QTest::mouseClick(tela.btCliente, Qt::LeftButton);
    EXPECT_EQ(tela.stCliente->text(), u"MARIA DA SILVA"_s);
    tela.dblMarca->setCurrentIndex(tela.dblMarca->findData(Marca));
    tela.EscolherMarca();
    tela.dblModelo->setCurrentIndex(tela.dblModelo->findData(Modelo));
    tela.EscolherModelo();
    tela.dblEquipamento->setCurrentIndex(tela.dblEquipamento->findData(Equip));
    QTest::keyClicks(tela.dbReclamacao, u"NAO GELA"_s);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Selecionar Procedimento"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli"_s), 0);
    tela.AdicionarProcedimento(1);
    tela.AdicionarProcedimento(2);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli WHERE descRecla = 'NAO GELA' AND cdEquip = 7"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_procReclaCli"_s), 2);
    EXPECT_TRUE(tela.dbCdCliente->text().isEmpty()) << "the form starts over";
}

// A complaint is kept whichever way its customer came: the code typed and
// confirmed with Enter (the form then goes on by the keys) or chosen by "F2".
TEST_P(TelasDaOSTest, AComplaintIsSavedAfterATypedCodeAsAfterTheLookup)
{
    db().command(u"INSERT INTO t_proc (autocod, descProc) VALUES (1, 'TESTE DE GAS'), (2, 'LIMPEZA')"_s);
    db().command(u"INSERT INTO t_equip (autocod, cdMarca, cdModelo, descEquip, ID_CLIENTE) VALUES "
                 "(9, 1, 1, 'AR CONDICIONADO LOJA', 11)"_s);
    struct Caso
    {
        const char *regra;
        int cdcli;
        QString texto;
        int equip;
        bool peloF2;
        int empresa; // the customer's company, stored with the complaint
    };
    // The typed customer is of another company than the shop's first.
    db().command(u"UPDATE t_cli SET cdemp = 2 WHERE cdcli = 11"_s);
    const Caso casos[] = {{"the code typed and Enter", 11, u"PINGA AGUA"_s, 9, false, 2},
                          {"the customer chosen by F2", 10, u"NAO GELA"_s, Equip, true, 1}};
    Tf_reclamacaoCliente tela(contexto);
    abrir(tela);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        if (c.peloF2) {
            dialogos.resposta = QString::number(c.cdcli);
            modais.expect([](QWidget *w) {
                auto *d = qobject_cast<Tf_pesquisaReclamacaoCliente *>(w);
                ASSERT_TRUE(d);
                QTest::mouseClick(d->btFechar, Qt::LeftButton);
            });
            QTest::mouseClick(tela.btCliente, Qt::LeftButton);
        } else {
            tela.dbCdCliente->setFocus();
            QTest::keyClicks(tela.dbCdCliente, QString::number(c.cdcli));
        }
        QTest::keyClick(tela.dbCdCliente, Qt::Key_Return);
        // Brand, model and piece picked with the arrow keys, each confirmed
        // with Enter, which moves on.
        for (QComboBox *lista : {tela.dblMarca, tela.dblModelo, tela.dblEquipamento}) {
            ASSERT_EQ(tela.focusWidget(), lista);
            ASSERT_GT(lista->count(), 0);
            const int alvo = lista == tela.dblEquipamento ? lista->findData(c.equip) : 0;
            ASSERT_GE(alvo, 0);
            while (lista->currentIndex() < alvo)
                QTest::keyClick(lista, Qt::Key_Down);
            QTest::keyClick(lista, Qt::Key_Return);
        }
        ASSERT_EQ(tela.focusWidget(), tela.dbReclamacao);
        if (!c.peloF2) {
            // A text longer than the column's 100 characters is refused
            // whole, never cut.
            const QString longo = QString(99, u'X') + u"YZ"_s;
            QTest::keyClicks(tela.dbReclamacao, longo);
            tela.AdicionarProcedimento(1);
            QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
            EXPECT_EQ(caixas.texts(), QStringList{u"A reclamação tem no máximo 100 caracteres."_s});
            EXPECT_EQ(tela.focusWidget(), tela.dbReclamacao);
            EXPECT_EQ(tela.dbReclamacao->toPlainText(), longo) << "the text stays as typed";
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli"_s), 0);
            caixas.clear();
            tela.dbReclamacao->clear();
            tela.btMenos->setFocus();
            tela.sgProcedimento->setCurrentCell(0, 0);
            caixas.answer(u"Sim"_s);
            QTest::mouseClick(tela.btMenos, Qt::LeftButton);
            caixas.clear();
            ASSERT_EQ(tela.sgProcedimento->rowCount(), 0);
            tela.dbReclamacao->setFocus();
        }
        QTest::keyClicks(tela.dbReclamacao, c.texto);
        for (const QString &procedimento : {u"TESTE DE GAS"_s, u"LIMPEZA"_s}) {
            modais.expect(EscolherNoModulo(procedimento, procedimento));
            QTest::mouseClick(tela.btMais, Qt::LeftButton);
        }
        ASSERT_EQ(tela.sgProcedimento->rowCount(), 2);
        QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        const int numero = contar(u"SELECT autocod FROM t_reclaCli WHERE cdcli = ? AND cdEquip = ? AND cdMarca = ? "
                                  "AND cdModelo = ? AND descRecla = ?"_s,
                                  {c.cdcli, c.equip, Marca, Modelo, c.texto});
        ASSERT_GT(numero, 0) << "the complaint row";
        EXPECT_EQ(db().scalar(u"SELECT dataCadastro FROM t_reclaCli WHERE autocod = ?"_s, {numero}).toDate(),
                  relogio.agora.date());
        EXPECT_EQ(contar(u"SELECT cdemp FROM t_reclaCli WHERE autocod = ?"_s, {numero}), c.empresa)
            << "the customer's company, so the complaint is in his list";
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_procReclaCli WHERE cdRecl = ? AND cdProc IN (1, 2)"_s, {numero}), 2);
        EXPECT_TRUE(tela.dbCdCliente->text().isEmpty()) << "the form starts over";
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli"_s), 2);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli"_s), 2) << "a saved form starts over untouched";
    EXPECT_EQ(ReclamacoesDoCliente(db()).DoCliente(11).size(), 1) << "the typed customer's list shows it";

    // A code of no customer is refused on the code, and nothing is written.
    caixas.clear();
    tela.dbCdCliente->setFocus();
    QTest::keyClicks(tela.dbCdCliente, u"999"_s);
    QTest::keyClick(tela.dbCdCliente, Qt::Key_Return);
    tela.dblMarca->setCurrentIndex(0);
    tela.EscolherMarca();
    tela.dblModelo->setCurrentIndex(0);
    tela.EscolherModelo();
    tela.dblEquipamento->setCurrentIndex(0);
    tela.AdicionarProcedimento(1);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não cadastrado!"_s});
    EXPECT_EQ(tela.focusWidget(), tela.dbCdCliente);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli"_s), 2);
}

// The brand and model registers, typed into: a brand is known by its
// description (the same one saved again is no second brand); a model needs
// a brand, refused on the brand's box, and leaving a stored model's
// description shows its brand.
TEST_P(TelasDaOSTest, BrandsAndModelsTypedAndSaved)
{
    {
        Tf_marca marca(contexto);
        abrir(marca);
        EXPECT_EQ(marca.windowTitle(), u"Cadastro de Marca de Equipamentos"_s);
        for (const QString &texto : {u" friomax "_s, u"geladao"_s}) {
            QTest::keyClicks(marca.edtDescricao, texto);
            QTest::keyClick(marca.edtDescricao, Qt::Key_Return);
            QTest::mouseClick(marca.btnSalvar, Qt::LeftButton);
        }
        const QString salvo = u"Cadastro Realizado com Sucesso!!!"_s;
        EXPECT_EQ(caixas.texts(), (QStringList{salvo, salvo}));
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_marca"_s), 2) << "FRIOMAX again is no second brand";
        caixas.clear();
        dialogos.resposta = QString::number(Marca);
        QTest::mouseClick(marca.btnF2, Qt::LeftButton);
        EXPECT_EQ(marca.edtDescricao->text(), u"FRIOMAX"_s);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(marca.btnExcluir, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), (QStringList{u"Confirma Exclusão?"_s, u"Erro ao excluir a marca!"_s}))
            << "a brand with models stays";
        EXPECT_TRUE(marca.edtDescricao->text().isEmpty());
    }
    caixas.clear();
    Tf_modelo modelo(contexto);
    abrir(modelo);
    ASSERT_EQ(modelo.cbMarcas->count(), 3);
    EXPECT_EQ(modelo.cbMarcas->itemText(0), QString()) << "an empty first entry";
    EXPECT_EQ(modelo.cbMarcas->itemText(1), u"FRIOMAX"_s);
    EXPECT_EQ(modelo.cbMarcas->itemText(2), u"GELADAO"_s);
    QTest::keyClicks(modelo.edtDescricao, u"janela 7000"_s);
    QTest::keyClick(modelo.edtDescricao, Qt::Key_Return);
    ASSERT_EQ(modelo.focusWidget(), modelo.cbMarcas);
    QTest::mouseClick(modelo.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Campo Marca Obrigatório"_s});
    EXPECT_EQ(modelo.focusWidget(), modelo.cbMarcas);
    caixas.clear();
    modelo.cbMarcas->setCurrentIndex(2);
    QTest::mouseClick(modelo.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro Salvo com Sucesso!!!"_s});
    const int geladao = contar(u"SELECT autocod FROM t_marca WHERE descMarca = 'GELADAO'"_s);
    EXPECT_EQ(contar(u"SELECT cdMarca FROM t_modelo WHERE descModelo = 'JANELA 7000'"_s), geladao);
    EXPECT_EQ(modelo.cbMarcas->currentIndex(), 0) << "the screen starts again";
    QTest::keyClicks(modelo.edtDescricao, u"split 12000"_s);
    QTest::keyClick(modelo.edtDescricao, Qt::Key_Return);
    EXPECT_EQ(modelo.cbMarcas->currentText(), u"FRIOMAX"_s) << "the stored model's brand";
}

// An existing complaint chosen through "F2" and its choice dialog comes
// with its brand, model, piece, text and procedures; "-" drops a procedure's
// link at once; the save changes that complaint and keeps its date.
TEST_P(TelasDaOSTest, AnExistingComplaintIsChangedInPlace)
{
    db().command(u"INSERT INTO t_proc (autocod, descProc) VALUES (1, 'TESTE DE GAS'), (2, 'LIMPEZA')"_s);
    db().command(u"INSERT INTO t_reclaCli (cdcli, cdemp, cdEquip, cdMarca, cdModelo, descRecla, dataCadastro) "
                 "VALUES (10, 1, 8, 1, 1, 'NAO GELA', '2026-04-01 00:00:00')"_s);
    const int numero = contar(u"SELECT autocod FROM t_reclaCli WHERE descRecla = 'NAO GELA'"_s);
    db().command(u"INSERT INTO t_procReclaCli (cdProc, cdRecl) VALUES (1, ?), (2, ?)"_s, {numero, numero});
    Tf_reclamacaoCliente tela(contexto);
    abrir(tela);
    escolherNaPesquisa(Cliente, [](Tf_pesquisaReclamacaoCliente *d) {
        EXPECT_EQ(d->lbCliente->text(), u"MARIA DA SILVA"_s);
        ASSERT_EQ(d->gdReclamacoes->rowCount(), 1);
        EXPECT_EQ(d->gdReclamacoes->item(0, 0)->text(), u"NAO GELA"_s);
        EXPECT_EQ(d->gdReclamacoes->item(0, 1)->text(), u"01/04/2026"_s);
        QTest::mouseClick(d->btFechar, Qt::LeftButton);
    });
    QTest::keyClick(tela.dbCdCliente, Qt::Key_F2);
    EXPECT_EQ(tela.dbCdCliente->text(), u"10"_s);
    EXPECT_EQ(tela.dblMarca->currentData().toInt(), Marca);
    EXPECT_EQ(tela.dblModelo->currentData().toInt(), Modelo);
    EXPECT_EQ(tela.dblEquipamento->currentData().toInt(), 8) << "the complaint's piece, not the first of the list";
    EXPECT_EQ(tela.dbReclamacao->toPlainText(), u"NAO GELA"_s);
    ASSERT_EQ(tela.sgProcedimento->rowCount(), 2);
    int limpeza = -1;
    for (int r = 0; r < tela.sgProcedimento->rowCount(); ++r)
        if (tela.sgProcedimento->item(r, 0)->text() == u"2"_s)
            limpeza = r;
    ASSERT_GE(limpeza, 0);
    tela.sgProcedimento->setCurrentCell(limpeza, 0);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela.btMenos, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão este Procedimento?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_procReclaCli WHERE cdRecl = ? AND cdProc = 2"_s, {numero}), 0)
        << "the link goes at once";
    EXPECT_EQ(tela.sgProcedimento->rowCount(), 1);
    caixas.clear();
    tela.dbReclamacao->selectAll();
    QTest::keyClicks(tela.dbReclamacao, u"FAZ BARULHO"_s);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli"_s), 1) << "an update, no new complaint";
    EXPECT_EQ(db().scalar(u"SELECT descRecla FROM t_reclaCli WHERE autocod = ?"_s, {numero}).toString().trimmed(),
              u"FAZ BARULHO"_s);
    EXPECT_EQ(db().scalar(u"SELECT dataCadastro FROM t_reclaCli WHERE autocod = ?"_s, {numero}).toDate(),
              QDate(2026, 4, 1));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_procReclaCli WHERE cdRecl = ?"_s, {numero}), 1);

    // "&Excluir" asks; a complaint a service order names stays, with its
    // message; once free it goes with its links. The form starts over.
    const auto escolher = [&] {
        dialogos.resposta = QString::number(Cliente);
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<Tf_pesquisaReclamacaoCliente *>(w);
            ASSERT_TRUE(d);
            QTest::mouseClick(d->btFechar, Qt::LeftButton);
        });
        QTest::keyClick(tela.dbCdCliente, Qt::Key_F2);
    };
    db().command(
        u"INSERT INTO t_os (autocod, cdcli, cdemp, cdEquip, cdReclaCli, situacao) VALUES (1, 10, 1, 8, ?, 'A')"_s,
        {numero});
    const struct
    {
        const char *regra;
        QStringList mensagens;
        int restam;
    } casos[] = {{"named by an order: kept", {u"Confirma Exclusão?"_s, MensagemDeRegistroEmUso()}, 1},
                 {"free: deleted", {u"Confirma Exclusão?"_s}, 0}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        if (c.restam == 0)
            db().command(u"DELETE FROM t_os"_s);
        caixas.clear();
        escolher();
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(tela.btExcluir, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), c.mensagens);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli"_s), c.restam);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_procReclaCli WHERE cdRecl = ?"_s, {numero}), c.restam);
        EXPECT_TRUE(tela.dbCdCliente->text().isEmpty()) << "the form starts over";
    }
}

// The equipment area's registers take the theme's background; the equipment
// register its title strip on the secondary colour and its list the grids'
// title style.
TEST_P(TelasDaOSTest, TheEquipmentRegistersTakeTheThemesColours)
{
    contexto.estilo.BackgroundColor = QColor(0x12, 0x34, 0x56);
    contexto.estilo.SecondaryColor = QColor(0x65, 0x43, 0x21);
    const struct
    {
        const char *tela;
        std::function<QWidget *()> criar;
    } casos[] = {
        {"accessories", [this] { return new Tf_acessorioEquipamento(contexto); }},
        {"brands", [this] { return new Tf_marca(contexto); }},
        {"models", [this] { return new Tf_modelo(contexto); }},
        {"check lists", [this] { return new Tf_CheckListAcessorio(contexto); }},
        {"equipment", [this] { return new TFRMEquipamento(contexto); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tela);
        const std::unique_ptr<QWidget> tela(c.criar());
        EXPECT_EQ(tela->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    }
    TFRMEquipamento equipamento(contexto);
    auto *faixa = equipamento.findChild<QWidget *>(u"pnTitulo"_s);
    ASSERT_TRUE(faixa);
    EXPECT_EQ(faixa->palette().color(QPalette::Window), QColor(0x65, 0x43, 0x21));
    EXPECT_EQ(faixa->findChild<QLabel *>(u"lbTitulo"_s)->text(), u"Cadastro de Equipamentos"_s);
    EXPECT_TRUE(equipamento.DBGrid1->property("vxTitleColor").value<QColor>().isValid());
}

// The four registers as they are laid out: each title, the captions of
// the fields in their order, the buttons in their order and the check
// list's one column.
TEST_P(TelasDaOSTest, TheEquipmentRegistersBearTheirCaptions)
{
    const auto rotulos = [](QWidget &tela) {
        QStringList r;
        if (const auto *f = tela.findChild<QFormLayout *>())
            for (int i = 0; i < f->rowCount(); ++i)
                if (const QLayoutItem *l = f->itemAt(i, QFormLayout::LabelRole))
                    r << qobject_cast<QLabel *>(l->widget())->text();
        return r;
    };
    const auto botoes = [](QWidget &tela) {
        QStringList b;
        for (const QPushButton *p : tela.findChildren<QPushButton *>())
            b << p->text();
        return b;
    };
    const QStringList barra{u"&Novo"_s, u"&Salvar"_s, u"&Excluir"_s, u"&Fechar"_s};
    const struct
    {
        std::function<QDialog *()> criar;
        QString titulo;
        QStringList rotulos, botoes;
    } casos[] = {
        {[this] { return new Tf_acessorioEquipamento(contexto); }, u"Cadastro de Acessório para Equipamento"_s, {},
         QStringList{u"F2"_s} + barra},
        {[this] { return new Tf_marca(contexto); }, u"Cadastro de Marca de Equipamentos"_s, {},
         QStringList{u"F2"_s} + barra},
        {[this] { return new Tf_modelo(contexto); }, u"Cadastro de Modelo"_s, {u"Descrição"_s, u"Marca"_s},
         QStringList{u"F2"_s, u"..."_s} + barra},
        {[this] { return new Tf_CheckListAcessorio(contexto); }, u"Cadastro de Check List dos Acessórios"_s,
         {u"Tipo"_s, u"Modelo"_s, u"Item"_s}, {u"+"_s, u"-"_s, u"&Salvar"_s, u"&Fechar"_s}},
    };
    for (const auto &c : casos) {
        const std::unique_ptr<QDialog> tela(c.criar());
        SCOPED_TRACE(tela->metaObject()->className());
        EXPECT_EQ(tela->windowTitle(), c.titulo);
        EXPECT_EQ(rotulos(*tela).join(u" | "_s), c.rotulos.join(u" | "_s));
        EXPECT_EQ(botoes(*tela).join(u" | "_s), c.botoes.join(u" | "_s));
    }
    Tf_CheckListAcessorio lista(contexto);
    EXPECT_EQ(titulos(lista.gdItens), QStringList{u"Descrição"_s});
}

// The accessory register: nothing to save until a description is typed or
// an accessory found; a new one, then the one found by "F2" changed in place
// and deleted, unless an equipment description names it.
TEST_P(TelasDaOSTest, AccessoriesAreTypedFoundChangedAndDeleted)
{
    Tf_acessorioEquipamento tela(contexto);
    abrir(tela);
    EXPECT_EQ(tela.windowTitle(), u"Cadastro de Acessório para Equipamento"_s);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << "nothing typed, nothing saved";
    QTest::keyClicks(tela.dbDescricao, u"x"_s);
    QTest::keyClick(tela.dbDescricao, Qt::Key_Backspace);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Campo Descrição Obrigatório"_s});
    EXPECT_EQ(tela.focusWidget(), tela.dbDescricao);
    caixas.clear();
    QTest::keyClicks(tela.dbDescricao, u"controle remoto"_s);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    const int controle = contar(u"SELECT autocod FROM t_acessorio WHERE descAcess = 'CONTROLE REMOTO'"_s);
    ASSERT_GT(controle, 0);
    EXPECT_EQ(tela.chave, controle);
    EXPECT_TRUE(tela.dbDescricao->text().isEmpty()) << "a new accessory after the save";
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessorio"_s), 1) << "the emptied screen saves nothing";

    // F2 in the description finds it; what is typed then changes that row.
    dialogos.resposta = QString::number(controle);
    QTest::keyClick(tela.dbDescricao, Qt::Key_F2);
    ASSERT_FALSE(dialogos.pedidos.isEmpty());
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_acessorio"_s);
    EXPECT_EQ(tela.dbDescricao->text(), u"CONTROLE REMOTO"_s);
    tela.dbDescricao->selectAll();
    QTest::keyClicks(tela.dbDescricao, u"controle sem fio"_s);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessorio"_s), 1) << "an update, no second row";
    EXPECT_EQ(db().scalar(u"SELECT descAcess FROM t_acessorio WHERE autocod = ?"_s, {controle}).toString().trimmed(),
              u"CONTROLE SEM FIO"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    // "&Novo" empties the screen for a new one, with nothing to save yet.
    dialogos.resposta = QString::number(controle);
    QTest::mouseClick(tela.btF2, Qt::LeftButton);
    ASSERT_EQ(tela.dbDescricao->text(), u"CONTROLE SEM FIO"_s);
    QTest::mouseClick(tela.btNovo, Qt::LeftButton);
    EXPECT_TRUE(tela.dbDescricao->text().isEmpty());
    EXPECT_EQ(tela.focusWidget(), tela.dbDescricao);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();

    // One that an equipment description names stays; one named nowhere goes.
    db().command(u"INSERT INTO t_acessEquip (cdAcess, cdEquip) VALUES (?, ?)"_s, {controle, Equip});
    const int suporte = CadastroDeAcessorios(db()).Incluir(u"suporte"_s);
    struct Caso
    {
        const char *regra;
        int autocod;
        QStringList mensagens;
        int restam;
    };
    const Caso casos[] = {
        {"named by an equipment: refused", controle, {u"Confirma Exclusão?"_s, MensagemDeRegistroEmUso()}, 2},
        {"named nowhere: deleted", suporte, {u"Confirma Exclusão?"_s}, 1}};
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        dialogos.resposta = QString::number(c.autocod);
        QTest::mouseClick(tela.btF2, Qt::LeftButton);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(tela.btExcluir, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), c.mensagens);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessorio"_s), c.restam);
        EXPECT_TRUE(tela.dbDescricao->text().isEmpty()) << "the register starts again";
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessorio WHERE autocod = ?"_s, {controle}), 1);
}

TEST_P(TelasDaOSTest, ACustomersEquipmentRegister)
{
    db().command(u"INSERT INTO t_bai (autocod, debai) VALUES (1, 'CENTRO'), (2, 'JARDIM')"_s);
    contexto.empresa.setField(u"BAIEMP", u"JARDIM"_s);
    TT_CLI cliente;
    cliente.setField(u"CDCLI", 11);
    cliente.setField(u"CDEMP", 1);
    cliente.setField(u"DECLI", u"JOSE PEREIRA"_s);
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        EXPECT_EQ(tela.DBGrid1->rowCount(), 0);
        EXPECT_EQ(tela.cbBairro->currentText(), u"JARDIM"_s) << "the company's district";
        QTest::keyClicks(tela.textos.value(u"DESCEQUIP"_s), u"purificador"_s);
        tela.rbRefilMeses->setChecked(true);
        QLineEdit *periodo = tela.textos.value(u"PERIODO_FILTRO"_s);
        periodo->setFocus();
        QTest::keyClicks(periodo, u"6"_s);
        digitarData(tela.datas.value(u"FILTRO_ATUAL"_s), u"31082024"_s);
        EXPECT_EQ(tela.datas.value(u"PROX_FILTRO"_s)->text(), u"28/02/2025"_s);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        ASSERT_EQ(tela.DBGrid1->rowCount(), 1);
        EXPECT_EQ(tela.DBGrid1->item(0, 1)->text(), u"PURIFICADOR"_s);
        QTest::mouseClick(tela.btnIncluir, Qt::LeftButton);
        QTest::keyClicks(tela.textos.value(u"DESCEQUIP"_s), u"bebedouro"_s);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        EXPECT_EQ(tela.DBGrid1->rowCount(), 2) << "a new row, never an overwrite";
        EXPECT_EQ(tela.DBGrid1->currentRow(), 1) << "the new row selected";
        tela.DBGrid1->setCurrentCell(0, 0);
        QTest::mouseClick(tela.btnFechar, Qt::LeftButton);
    });
    const TT_EQUIP escolhido = tela.execute(cliente);
    EXPECT_EQ(escolhido.field(u"DESCEQUIP").toString(), u"PURIFICADOR"_s);
    EXPECT_GT(escolhido.field(u"AUTOCOD").toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT PROX_FILTRO FROM T_EQUIP WHERE DESCEQUIP = 'PURIFICADOR'"_s).toDate(),
              QDate(2025, 2, 28));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP WHERE ID_CLIENTE = 11"_s), 2);
}

// A piece is saved only for a customer: the register shown without one
// refuses to save, saying why. With its customer: a registration number
// typed finds any customer's piece, which saving then gives to this one;
// Esc hides the phone list and leaves the register open; "&Confirmar", not
// called by an order, saves and closes.
TEST_P(TelasDaOSTest, TheEquipmentRegisterSavesOnlyForItsCustomer)
{
    {
        TFRMEquipamento semCliente(contexto);
        modais.expect([&](QWidget *) {
            QTest::keyClicks(semCliente.textos.value(u"DESCEQUIP"_s), u"purificador"_s);
            QTest::mouseClick(semCliente.btnSalvar, Qt::LeftButton);
            QTest::mouseClick(semCliente.btnConfirmar, Qt::LeftButton);
            EXPECT_TRUE(semCliente.isVisible()) << "nothing saved, nothing confirmed";
            semCliente.reject();
        });
        semCliente.exec();
        const QString recusa = u"Equipamento não gravado: cliente não informado ou não cadastrado."_s;
        EXPECT_EQ(caixas.texts(), (QStringList{recusa, recusa}));
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP WHERE DESCEQUIP = 'PURIFICADOR'"_s), 0);
    }
    caixas.clear();
    TT_CLI cliente;
    cliente.setField(u"CDCLI", 11);
    cliente.setField(u"CDEMP", 1);
    cliente.setField(u"DECLI", u"JOSE PEREIRA"_s);
    TFRMEquipamento tela(contexto);
    tela.pnFone->setText(u"3222-2222"_s);
    bool fechou = false;
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        QTest::mouseClick(tela.pnFone, Qt::LeftButton);
        ASSERT_TRUE(tela.lstTelefones->isVisible());
        ASSERT_EQ(tela.lstTelefones->count(), 1) << "the number on the panel is left out";
        EXPECT_EQ(tela.lstTelefones->item(0)->text(), u"99999-0000"_s);
        QLineEdit *descricao = tela.textos.value(u"DESCEQUIP"_s);
        descricao->setFocus();
        QTest::keyClick(descricao, Qt::Key_Escape);
        EXPECT_FALSE(tela.lstTelefones->isVisible());
        ASSERT_TRUE(tela.isVisible()) << "Esc hid the list, not the register";

        tela.edtCodigo->setFocus();
        QTest::keyClicks(tela.edtCodigo, u"99"_s);
        QTest::keyClick(tela.edtCodigo, Qt::Key_Return);
        EXPECT_EQ(caixas.texts(), QStringList{u"Equipamento não encontrado!"_s});
        EXPECT_EQ(tela.focusWidget(), tela.edtCodigo);
        caixas.clear();
        tela.edtCodigo->clear();
        QTest::keyClicks(tela.edtCodigo, QString::number(Equip));
        QTest::keyClick(tela.edtCodigo, Qt::Key_Return);
        EXPECT_EQ(descricao->text(), u"AR CONDICIONADO SALA"_s) << "another customer's piece, shown";
        // A date that is no date is refused with its field, not left out.
        QLineEdit *instalacao = tela.datas.value(u"DATA_INSTALA"_s);
        instalacao->setFocus();
        instalacao->setCursorPosition(0);
        QTest::keyClicks(instalacao, u"31022024"_s);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"'31/02/2024' não é uma data válida (DATA DE INSTALAÇÃO)."_s});
        EXPECT_EQ(tela.focusWidget(), instalacao);
        EXPECT_EQ(contar(u"SELECT ID_CLIENTE FROM T_EQUIP WHERE AUTOCOD = ?"_s, {Equip}), 10) << "nothing saved";
        caixas.clear();
        instalacao->clear();
        QTest::mouseClick(tela.btnConfirmar, Qt::LeftButton);
        fechou = !tela.isVisible();
        if (!fechou)
            tela.reject();
    });
    tela.execute(cliente);
    EXPECT_TRUE(fechou) << "\"&Confirmar\" saves and closes";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT ID_CLIENTE FROM T_EQUIP WHERE AUTOCOD = ?"_s, {Equip}), 11)
        << "saved, the piece is the register's customer's";
}

// The customer's address taken for the installation (trimmed, upper case),
// its CEP stored by its digits, and a zone the empty zone list lacks shown
// and kept on saving.
TEST_P(TelasDaOSTest, TheInstallationTakesTheCustomersAddress)
{
    db().command(u"UPDATE t_cli SET compcli = ' casa 2 ', cepcli = '65000-123', prefcli = 'perto da praca', "
                 "cidcli = 'sao luis', estcli = 'ma' WHERE cdcli = 11"_s);
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, ZONA_INST) VALUES (11, 1, 'FILTRO', 'NORTE')"_s);
    const int autocod = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE DESCEQUIP = 'FILTRO'"_s);
    TT_CLI cliente;
    cliente.setField(u"CDCLI", 11);
    cliente.setField(u"CDEMP", 1);
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        ASSERT_EQ(tela.DBGrid1->rowCount(), 1);
        EXPECT_EQ(tela.cbZona->count(), 0);
        EXPECT_EQ(tela.cbZona->currentText(), u"NORTE"_s);
        tela.paginas->setCurrentIndex(1);
        caixas.answer(u"Sim"_s);
        tela.cbMesmoEndereco->setChecked(true);
        EXPECT_EQ(caixas.texts(),
                  QStringList{u"Deseja importar os dados do endereço padrão para este equipamento?"_s});
        const struct
        {
            const char *coluna, *esperado;
        } campos[] = {{"ENDERECO_INST", "AV BRASIL"}, {"NUMERO_INST", "500"}, {"COMPLEMENTO_INST", "CASA 2"},
                      {"CEP_INST", "65000-123"},      {"PONTO_REFERENCA_INST", "PERTO DA PRACA"}};
        for (const auto &c : campos)
            EXPECT_EQ(tela.textos.value(QString::fromLatin1(c.coluna))->text(), QString::fromLatin1(c.esperado))
                << c.coluna;
        EXPECT_EQ(tela.cbBairro->currentText(), u"JARDIM"_s);
        EXPECT_EQ(tela.cbCidade->currentText(), u"SAO LUIS"_s);
        EXPECT_EQ(tela.cbUF->currentText(), u"MA"_s);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        tela.reject();
    });
    tela.execute(cliente);
    const auto coluna = [&](const char *c) {
        return db().scalar(u"SELECT %1 FROM T_EQUIP WHERE AUTOCOD = ?"_s.arg(QString::fromLatin1(c)), {autocod})
            .toString()
            .trimmed();
    };
    EXPECT_EQ(coluna("CEP_INST"), u"65000123"_s);
    EXPECT_EQ(coluna("ZONA_INST"), u"NORTE"_s);
    EXPECT_EQ(coluna("ENDERECO_INST"), u"AV BRASIL"_s);
    EXPECT_EQ(coluna("CIDADE_INST"), u"SAO LUIS"_s);
    EXPECT_EQ(coluna("UF_INST"), u"MA"_s);
    EXPECT_EQ(coluna("BAIRRO_INST"), u"JARDIM"_s);
    EXPECT_EQ(coluna("USUARIO"), u"CAIXA1"_s);
}

// "&Excluir" asks first; a piece a complaint names stays (its refusal
// said); one named nowhere leaves the database and the list; with no piece
// on screen "Sim" removes nothing.
TEST_P(TelasDaOSTest, APieceIsDeletedAfterItsQuestion)
{
    db().command(
        u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP) VALUES (11, 1, 'FILTRO'), (11, 1, 'BEBEDOURO')"_s);
    const int filtro = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE DESCEQUIP = 'FILTRO'"_s);
    db().command(u"INSERT INTO t_reclaCli (cdcli, cdemp, cdEquip) VALUES (11, 1, ?)"_s, {filtro});
    TT_CLI cliente;
    cliente.setField(u"CDCLI", 11);
    cliente.setField(u"CDEMP", 1);
    TFRMEquipamento tela(contexto);
    const QString pergunta = u"Deseja Excluir O Equipamento?"_s;
    bool fechou = false;
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        ASSERT_EQ(tela.DBGrid1->rowCount(), 2);
        tela.DBGrid1->setCurrentCell(0, 0);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(tela.btnExcluir, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), (QStringList{pergunta, MensagemDeRegistroEmUso()}));
        EXPECT_EQ(tela.DBGrid1->rowCount(), 2) << "the piece a complaint names stays";
        caixas.clear();
        tela.DBGrid1->setCurrentCell(1, 0);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(tela.btnExcluir, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{pergunta});
        EXPECT_EQ(tela.DBGrid1->rowCount(), 1);
        caixas.clear();
        QTest::mouseClick(tela.btnIncluir, Qt::LeftButton);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(tela.btnExcluir, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{pergunta}) << "asked, though nothing is shown";
        EXPECT_EQ(tela.DBGrid1->rowCount(), 1);
        // In the list Enter goes to the registration number and Esc closes.
        tela.DBGrid1->setFocus();
        QTest::keyClick(tela.DBGrid1, Qt::Key_Return);
        EXPECT_EQ(tela.focusWidget(), tela.edtCodigo);
        tela.DBGrid1->setFocus();
        QTest::keyClick(tela.DBGrid1, Qt::Key_Escape);
        fechou = !tela.isVisible();
        if (!fechou)
            tela.reject();
    });
    tela.execute(cliente);
    EXPECT_TRUE(fechou) << "Esc in the list closes the register";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP WHERE ID_CLIENTE = 11"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP WHERE AUTOCOD = ?"_s, {filtro}), 1);
}

// "&Agendar" asks the main form for the agenda of the piece on screen;
// "&O.S." asks it for a sales order of the piece's owner with its serial
// number, and the register closes once the order screen is open.
TEST_P(TelasDaOSTest, TheEquipmentRegisterSchedulesAndStartsAnOrderForThePiece)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, NUMERO_SERIAL) VALUES (11, 1, 'FILTRO', "
                 "'SN-1')"_s);
    const int autocod = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE NUMERO_SERIAL = 'SN-1'"_s);
    TT_CLI cliente;
    cliente.setField(u"CDCLI", 11);
    cliente.setField(u"CDEMP", 1);
    TFRMEquipamento tela(contexto);
    bool fechouSozinha = false;
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        ASSERT_EQ(tela.DBGrid1->rowCount(), 1);
        tela.DBGrid1->setCurrentCell(0, 0);
        QTest::mouseClick(tela.btnAgendar, Qt::LeftButton);
        ASSERT_EQ(contexto.agendas.size(), 1);
        EXPECT_EQ(contexto.agendas.first(), (QPair<int, int>(autocod, 11)));
        EXPECT_TRUE(contexto.pedidosDeEquipamento.isEmpty());
        QTest::mouseClick(tela.btnOrdemdeServico, Qt::LeftButton);
        fechouSozinha = !tela.isVisible();
        if (!fechouSozinha)
            tela.reject();
    });
    tela.execute(cliente);
    EXPECT_TRUE(fechouSozinha);
    EXPECT_EQ(contexto.pedidosDeEquipamento, QStringList{u"11/1/SN-1"_s});
}

TEST_P(TelasDaOSTest, ItemsHandedToTechniciansThroughTheDialog)
{
    const int numero = pedidoComTecnicos(Limpeza, Aguardando);

    auto tela = std::make_unique<Tf_distribuicaoServico>(contexto);
    abrir(*tela);
    digitar(tela->edNumOs, QString::number(numero));
    ASSERT_EQ(tela->sgItens->rowCount(), 2);
    // Saved before any choice: every item is named, in the grid's order, one
    // a line, and none goes into maintenance.
    caixas.clear();
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Item(ns) sem Técnico(s)\n\nFILTRO DE AR\nLIMPEZA DA SERPENTINA"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_osItens WHERE cdstatus = ?"_s, {Manutencao}), 0);
    caixas.clear();
    // The dialog opens on a double click on the item's row.
    auto clicarDuasVezes = [&tela](int linha) { ClicarDuasVezes(tela->sgItens, linha); };
    // The first item gets JOAO; saving with an empty dialog is refused.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_selecionarTecnico *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lbNumOs->text(), QString::number(numero));
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Selecione Um ou Mais Técnico(s)"_s});
        EXPECT_EQ(d->focusWidget(), d->sgTecnico) << "the refusal hands the keyboard to the grid";
        caixas.clear();
        QTest::mouseClick(d->btMenos, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Selecionar Técnico para Excluir..."_s});
        caixas.clear();
        d->AdicionarTecnico(5);
        d->AdicionarTecnico(6);
        d->sgTecnico->setCurrentCell(1, 0);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btMenos, Qt::LeftButton);
        EXPECT_EQ(d->sgTecnico->rowCount(), 1);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    clicarDuasVezes(0);
    caixas.clear();
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Item(ns) sem Técnico(s)\n\nLIMPEZA DA SERPENTINA"_s});
    EXPECT_EQ(contar(u"SELECT cdTecnico FROM t_tecnicoItemOs"_s), 5);
    EXPECT_EQ(contar(u"SELECT cdItem FROM t_osItens WHERE cdstatus = ?"_s, {Manutencao}), Filtro);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_osItens WHERE cdstatus = ?"_s, {Manutencao}), 1);
    // PEDRO on the second item: saved again with every item assigned, the
    // screen says nothing, both items are in maintenance and JOAO's stays one row.
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_selecionarTecnico *>(w);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->lbItem->text(), u"LIMPEZA DA SERPENTINA"_s);
        EXPECT_EQ(d->sgTecnico->rowCount(), 0);
        d->AdicionarTecnico(6);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    clicarDuasVezes(1);
    caixas.clear();
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(tela->isVisible()) << "the screen stays open after saving";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_osItens WHERE cdstatus = ?"_s, {Manutencao}), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs WHERE cdTecnico = 5 AND cditem = ?"_s, {Filtro}), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs WHERE cdTecnico = 6 AND cditem = ?"_s, {MaoDeObra}), 1);
    QTest::mouseClick(tela->btFechar, Qt::LeftButton);
    tela.reset();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempTecnicoItemOs"_s), 0) << "closing drops the work rows";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs"_s), 2);
}

// The statuses of the items chosen on the screen, one by one and for every
// item of the service: what counts in the totals, and what "-" may remove.
TEST_P(TelasDaOSTest, TheItemsStatusesDecideTheTotalsAndTheRemoval)
{
    Tf_ordemServico tela(contexto);
    abrir(tela);
    pedidoComServico(tela, u"10"_s, u"LIMPEZA"_s);
    ASSERT_EQ(tela.dbgItens->rowCount(), 2);
    ASSERT_EQ(tela.dbgItens->item(0, 0)->text(), u"FILTRO DE AR"_s);
    auto totais = [&tela] {
        return QStringList{tela.lbValorMO->text(), tela.lbValorItens->text(), tela.lbTotal->text()};
    };
    EXPECT_EQ(totais(), (QStringList{u"45,00"_s, u"10,00"_s, u"55,00"_s}));
    // A list chosen with the arrow keys, as a person does.
    auto escolher = [](QComboBox *lista, int codigo) {
        const int alvo = lista->findData(codigo);
        ASSERT_GE(alvo, 0) << codigo;
        lista->setFocus();
        lista->setCurrentIndex(alvo > 0 ? alvo - 1 : 1);
        QTest::keyClick(lista, alvo > 0 ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(lista->currentData().toInt(), codigo);
    };
    auto statusDaLinha = [&tela](int linha) { return qobject_cast<QComboBox *>(tela.dbgItens->cellWidget(linha, 1)); };
    escolher(statusDaLinha(0), ForaDoTotal);
    EXPECT_EQ(totais(), (QStringList{u"40,00"_s, u"0,00"_s, u"40,00"_s})) << "the cancelled filter counts no more";
    EXPECT_EQ(contar(u"SELECT cdstatus FROM t_tempItemOs WHERE cdItem = ?"_s, {Filtro}), ForaDoTotal);
    escolher(tela.dbStatus, ForaDoTotal);
    EXPECT_EQ(totais(), (QStringList{u"0,00"_s, u"0,00"_s, u"0,00"_s}));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempItemOs WHERE cdstatus = ?"_s, {ForaDoTotal}), 2);
    const struct
    {
        const char *regra;
        int status;
        QString resposta;
        QStringList ditos;
        int linhas;
    } casos[] = {
        {"a question answered no removes nothing", Aguardando, u"Não"_s, {u"Confirma Exclusão deste Item?"_s}, 2},
        {"maintenance may not be removed", Manutencao, u"Sim"_s,
         {u"Confirma Exclusão deste Item?"_s, u"Item não pode ser Excluído"_s}, 2},
        {"awaiting approval may", Aguardando, u"Sim"_s, {u"Confirma Exclusão deste Item?"_s}, 1},
    };
    for (const auto &k : casos) {
        escolher(tela.dbStatus, k.status);
        tela.dbgItens->setCurrentCell(0, 0);
        caixas.clear();
        caixas.answer(k.resposta);
        QTest::mouseClick(tela.btMenos, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), k.ditos) << k.regra;
        EXPECT_EQ(tela.dbgItens->rowCount(), k.linhas) << k.regra;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tempItemOs WHERE cdItem = ?"_s, {Filtro}), k.linhas == 2 ? 1 : 0)
            << k.regra;
    }
    EXPECT_EQ(tela.dbgItens->item(0, 0)->text(), u"LIMPEZA DA SERPENTINA"_s);
    EXPECT_EQ(totais(), (QStringList{u"40,00"_s, u"0,00"_s, u"40,00"_s}));
}

// The status and service registers driven as a person does: the
// description in upper case and demanded, the boxes stored as "S"/"N", F2
// in the description and the "F2" button looking the record up, "-" on a
// stored service's product asked and done at once.
TEST_P(TelasDaOSTest, TheStatusAndServiceRegistersAsTyped)
{
    {
        Tf_status tela(contexto);
        abrir(tela);
        EXPECT_EQ(tela.windowTitle(), u"Cadastro Status"_s);
        QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Campo Descrição Obrigatório"_s});
        EXPECT_TRUE(tela.dbDescricao->hasFocus());
        caixas.clear();
        QTest::keyClicks(tela.dbDescricao, u"orcamento"_s);
        EXPECT_EQ(tela.dbDescricao->text(), u"ORCAMENTO"_s);
        tela.cbExcluir->setFocus();
        QTest::keyClick(tela.cbExcluir, Qt::Key_Space);
        QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(tela.dbDescricao->text().isEmpty()) << "a new record after the save";
        EXPECT_EQ(db().scalar(u"SELECT calcularEmOS || excluirOS || permitirTrocaTecnico FROM t_status "
                              "WHERE descStatus = 'ORCAMENTO'"_s)
                      .toString(),
                  u"NSN"_s);
        auto caixasMarcadas = [&tela] {
            return QList<bool>{tela.cbCalcular->isChecked(), tela.cbExcluir->isChecked(),
                               tela.cbTrocaTecnico->isChecked()};
        };
        dialogos.resposta = QString::number(Manutencao);
        tela.dbDescricao->setFocus();
        QTest::keyClick(tela.dbDescricao, Qt::Key_F2);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_status"_s);
        EXPECT_EQ(dialogos.pedidos.last().campos, QStringList{u"descStatus"_s});
        EXPECT_EQ(dialogos.pedidos.last().titulos, QStringList{u"Descrição"_s});
        EXPECT_EQ(tela.dbDescricao->text(), u"MANUTENCAO"_s);
        EXPECT_EQ(caixasMarcadas(), (QList<bool>{true, false, true}));
        QTest::mouseClick(tela.btNovo, Qt::LeftButton);
        EXPECT_EQ(caixasMarcadas(), (QList<bool>{false, false, false}));
    }
    {
        Tf_servico tela(contexto);
        abrir(tela);
        EXPECT_EQ(tela.windowTitle(), u"Cadastro Serviço"_s);
        dialogos.resposta = QString::number(Limpeza);
        QTest::mouseClick(tela.btF2, Qt::LeftButton);
        EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_serv"_s);
        EXPECT_EQ(dialogos.pedidos.last().campos, QStringList{u"descServ"_s});
        EXPECT_EQ(tela.dbDescricao->text(), u"LIMPEZA"_s);
        QList<QStringList> linhas;
        for (int r = 0; r < tela.sgItens->rowCount(); ++r)
            linhas << QStringList{tela.sgItens->item(r, 0)->text(), tela.sgItens->item(r, 1)->text()};
        EXPECT_EQ(linhas, (QList<QStringList>{{u"100"_s, u"FILTRO DE AR"_s}, {u"101"_s, u"LIMPEZA DA SERPENTINA"_s}}));
        tela.sgItens->setCurrentCell(1, 0);
        caixas.clear();
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(tela.btMenos, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão este Item?"_s});
        EXPECT_EQ(tela.sgItens->rowCount(), 1);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_servItens WHERE cdServ = ?"_s, {Limpeza}), 1) << "unlinked at once";
        EXPECT_EQ(contar(u"SELECT cdItem FROM t_servItens WHERE cdServ = ?"_s, {Limpeza}), Filtro);
        // A new service: its description first, then at least one product.
        QTest::mouseClick(tela.btNovo, Qt::LeftButton);
        EXPECT_EQ(tela.sgItens->rowCount(), 0);
        caixas.clear();
        QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Campo Descrição Obrigatório"_s});
        EXPECT_TRUE(tela.dbDescricao->hasFocus());
        caixas.clear();
        QTest::keyClicks(tela.dbDescricao, u"instalacao"_s);
        QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Selecionar Itens"_s});
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_serv"_s), 2) << "nothing stored";
    }
}

// What the distribution and the closing refuse, each with its message.
TEST_P(TelasDaOSTest, TheDistributionAndTheClosingSayWhatTheyCannotDo)
{
    {
        contexto.config.setField(u"CDSTATUSMANUTENCAO", 0);
        Tf_distribuicaoServico tela(contexto);
        abrir(tela);
        QCoreApplication::processEvents();
        EXPECT_EQ(caixas.texts(), QStringList{u"Status Manutenção está sem configuração.."_s});
        EXPECT_FALSE(tela.isVisible());
        contexto.config.setField(u"CDSTATUSMANUTENCAO", Manutencao);
        caixas.clear();
    }
    // An order of the revision whose filter is in a status that takes no
    // technician and whose gas charge has no labour: nothing is offered.
    OrdemDeServico os(db(), {u"X"_s, u"Y"_s});
    os.AdicionarServico(Cliente, Equip, Revisao, Aguardando);
    for (ItemDaOS i : os.Itens(Cliente, Equip, Revisao))
        if (i.cdItem == Filtro) {
            i.cdstatus = ForaDoTotal;
            os.GravarItem(Cliente, Equip, i);
        }
    CabecalhoDaOS c;
    c.cdcli = Cliente;
    c.cdemp = 1;
    c.cdEquip = Equip;
    const int numero = os.Salvar(c, relogio.agora);
    {
        Tf_distribuicaoServico tela(contexto);
        abrir(tela);
        EXPECT_TRUE(tela.edNumOs->hasFocus());
        const struct
        {
            QString numero, dito;
        } casos[] = {
            {QString(), u"Informe um número de OS..."_s},
            {u"99"_s, u"Número de OS não está cadastrado no sistema..."_s},
            {QString::number(numero), u"Verificar Serviço da OS!!!"_s},
        };
        for (const auto &k : casos) {
            caixas.clear();
            tela.edNumOs->clear();
            digitar(tela.edNumOs, k.numero);
            EXPECT_EQ(caixas.texts(), QStringList{k.dito}) << k.numero.toStdString();
            EXPECT_TRUE(tela.edNumOs->hasFocus()) << k.numero.toStdString();
            EXPECT_EQ(tela.sgItens->rowCount(), 0);
        }
    }
    caixas.clear();
    Tf_finalizarOrdemServico tela(contexto);
    abrir(tela);
    tela.edTecnico->setFocus();
    QTest::keyClick(tela.edTecnico, Qt::Key_Return);
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe Código do Técnico..."_s});
    EXPECT_TRUE(tela.edTecnico->hasFocus());
    caixas.clear();
    QTest::mouseClick(tela.btF2, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Informe um Número de Os Válido..."_s});
    EXPECT_TRUE(dialogos.pedidos.isEmpty()) << "no lookup and no password before the order";
    // With the order and no technician, "F2" looks him up; no choice, no prompt.
    caixas.clear();
    tela.edNumOs->setText(QString::number(numero));
    dialogos.resposta.clear();
    QTest::mouseClick(tela.btF2, Qt::LeftButton);
    ASSERT_EQ(dialogos.pedidos.size(), 1);
    EXPECT_EQ(dialogos.pedidos.last().tabela, u"t_tecnico"_s);
    EXPECT_EQ(dialogos.pedidos.last().campos, QStringList{u"Nome"_s});
    EXPECT_EQ(dialogos.pedidos.last().titulos, QStringList{u"Técnico"_s});
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A customer code typed over the one "F2" chose is the complaint's customer,
// and so is his company: the complaint is in that customer's list, not
// stored under the first customer's company.
TEST_P(TelasDaOSTest, ACodeTypedAfterTheLookupTakesItsCustomersCompany)
{
    comAFilial();
    db().command(u"UPDATE t_cli SET cdemp = 2 WHERE cdcli = 11"_s);
    db().command(u"INSERT INTO t_proc (autocod, descProc) VALUES (1, 'TESTE DE GAS')"_s);
    struct Caso
    {
        int peloF2, digitado, empresa;
        QString texto;
    };
    const Caso casos[] = {{10, 11, 2, u"NAO LIGA"_s}, {11, 10, 1, u"FAZ BARULHO"_s}};
    Tf_reclamacaoCliente tela(contexto);
    abrir(tela);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.digitado);
        caixas.clear();
        dialogos.resposta = QString::number(c.peloF2);
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<Tf_pesquisaReclamacaoCliente *>(w);
            ASSERT_TRUE(d);
            QTest::mouseClick(d->btCancelar, Qt::LeftButton); // a new complaint
        });
        QTest::mouseClick(tela.btCliente, Qt::LeftButton);
        ASSERT_EQ(tela.dbCdCliente->text(), QString::number(c.peloF2));
        tela.dbCdCliente->selectAll();
        QTest::keyClicks(tela.dbCdCliente, QString::number(c.digitado));
        QTest::keyClick(tela.dbCdCliente, Qt::Key_Return);
        tela.dblMarca->setCurrentIndex(tela.dblMarca->findData(Marca));
        tela.EscolherMarca();
        tela.dblModelo->setCurrentIndex(tela.dblModelo->findData(Modelo));
        tela.EscolherModelo();
        tela.dblEquipamento->setCurrentIndex(tela.dblEquipamento->findData(Equip));
        QTest::keyClicks(tela.dbReclamacao, c.texto);
        tela.AdicionarProcedimento(1);
        QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(contar(u"SELECT cdemp FROM t_reclaCli WHERE cdcli = ? AND descRecla = ?"_s, {c.digitado, c.texto}),
                  c.empresa);
        QStringList lista;
        for (const ReclamacaoListada &r : ReclamacoesDoCliente(db()).DoCliente(c.digitado))
            lista << r.descRecla;
        EXPECT_EQ(lista, QStringList{c.texto}) << "the typed customer's list shows it";
    }
}

// The route and its visits are stored as the screen shows them: the current
// company and user, today, the period picked and the texts typed in the
// grid, each visit with its own follow-up, customer and equipment.
TEST_P(TelasDaOSTest, ARouteIsStoredAsTheScreenShowsIt)
{
    db().command(u"INSERT INTO t_tpgto (cdtpg, detpg) VALUES (2, 'CARTAO')"_s);
    db().command(u"INSERT INTO t_motcham (autocod, descricao) VALUES (1, 'INSTALACAO'), (2, 'MANUTENCAO')"_s);
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, cdtpg_v, totven_v) VALUES "
                 "(500, 1, 10, 1, 2, 350.5), (501, 1, 11, 1, 2, 90)"_s);
    db().command(u"INSERT INTO t_ligcli (autocod, cdcli, cdequip) VALUES (3, 10, 7), (4, 11, 8)"_s);
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (1, 'JOAO', 'S'), (5, 'PEDRO', 'S')"_s);
    contexto.empresa.SetCDEMP(2);
    contexto.usuario.SetCDUSU(u"ANA"_s);
    TF_RotaTecnica tela(contexto);
    const struct
    {
        int agenda, ordem, cdcli;
        const char *periodo;
    } postadas[] = {{3, 500, 10, "M"}, {4, 501, 11, "T"}};
    for (const auto &p : postadas) {
        VisitaDaRota v;
        v.Agenda = p.agenda;
        v.Ordem = p.ordem;
        v.cdcli = p.cdcli;
        v.Periodo = QString::fromLatin1(p.periodo);
        tela.AdicionarLinha(v);
    }
    abrir(tela);
    ASSERT_EQ(tela.gdVisitas->rowCount(), 2);
    DigitarNaGrade(tela, tela.gdVisitas, 0, 9, u"TROCA DO FILTRO"_s);
    DigitarNaGrade(tela, tela.gdVisitas, 0, 10, u"PORTAO AZUL"_s);
    DigitarNaGrade(tela, tela.gdVisitas, 1, 9, u"LIMPEZA"_s);
    auto *periodo = qobject_cast<QComboBox *>(tela.gdVisitas->cellWidget(1, 0));
    ASSERT_TRUE(periodo);
    periodo->setFocus();
    QTest::keyClick(periodo, Qt::Key_Down);
    ASSERT_EQ(periodo->currentText(), u"M/T"_s);
    auto *motivo = qobject_cast<QComboBox *>(tela.gdVisitas->cellWidget(1, 8));
    ASSERT_TRUE(motivo);
    motivo->setFocus();
    QTest::keyClick(motivo, Qt::Key_Down);
    ASSERT_EQ(motivo->currentText(), u"MANUTENCAO"_s);
    tela.cbTecnico->setFocus();
    while (tela.cbTecnico->currentText() != u"PEDRO"_s && tela.cbTecnico->currentIndex() < tela.cbTecnico->count() - 1)
        QTest::keyClick(tela.cbTecnico, Qt::Key_Down);
    ASSERT_EQ(tela.cbTecnico->currentText(), u"PEDRO"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    QTest::mouseClick(tela.btMontarRota, Qt::LeftButton);
    const int rota = tela.UltimaRota();
    ASSERT_GT(rota, 0);
    QSqlQuery cabecalho =
        db().exec(u"SELECT CDEMP, TECNICO, USUARIO, DATA, HOSTNAME, IP FROM T_ROTATEC WHERE AUTOCOD = ?"_s, {rota});
    ASSERT_TRUE(cabecalho.next());
    EXPECT_EQ(cabecalho.value(0).toInt(), 2) << "the current company";
    EXPECT_EQ(cabecalho.value(1).toInt(), 5);
    EXPECT_EQ(cabecalho.value(2).toString().trimmed(), u"ANA"_s);
    EXPECT_EQ(cabecalho.value(3).toDate(), relogio.agora.date());
    EXPECT_EQ(cabecalho.value(4).toString(), NomeDoComputador().left(20));
    EXPECT_EQ(cabecalho.value(5).toString(), IpLocal());
    cabecalho.finish();
    struct Visita
    {
        int agenda, os, motivo;
        QString periodo;
        int cliente, equipamento;
        QString servico, obs;
        bool operator==(const Visita &) const = default;
    };
    QList<Visita> guardadas;
    QSqlQuery q = db().exec(u"SELECT AGENDA, OS, MOTIVO, PERIODO, CLIENTE, EQUIPAMENTO, SERVICO, OBS, ATENDIMENTO, "
                            "CDEMP, TECNICO, USUARIO, DATA FROM T_ROTATECIT WHERE CODROTA = ? ORDER BY AGENDA"_s,
                            {rota});
    while (q.next()) {
        guardadas.append({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toString().trimmed(),
                          q.value(4).toInt(), q.value(5).toInt(), q.value(6).toString().trimmed(),
                          q.value(7).toString().trimmed()});
        EXPECT_EQ(q.value(8).toInt(), q.value(0).toInt()) << "the follow-up is also the attendance";
        EXPECT_EQ(q.value(9).toInt(), 2);
        EXPECT_EQ(q.value(10).toInt(), 5);
        EXPECT_EQ(q.value(11).toString().trimmed(), u"ANA"_s);
        EXPECT_EQ(q.value(12).toDate(), relogio.agora.date());
    }
    const QList<Visita> esperadas{{3, 500, 1, u"M"_s, 10, 7, u"TROCA DO FILTRO"_s, u"PORTAO AZUL"_s},
                                  {4, 501, 2, u"M/T"_s, 11, 8, u"LIMPEZA"_s, QString()}};
    EXPECT_TRUE(guardadas == esperadas);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_LIGCLI WHERE NRROTA = ? AND AUTOCOD IN (3, 4)"_s, {rota}), 2);
}

// Without "Tipo_e_Modelos.json" both boxes offer the fixed types in their
// order until a type is chosen; a list is stored dated today, and a list
// emptied and saved takes the stored one away, with the same message.
TEST_P(TelasDaOSTest, ACheckListIsStoredDatedAndEmptiedByItsSave)
{
    ASSERT_FALSE(QFile::exists(VendrixHome::file(u"Tipo_e_Modelos.json"_s)));
    db().command(u"INSERT INTO T_CHLIST (TIPO, MODELO, DESCRICAO) VALUES ('Casa', 'SOBRADO', 'PORTAO'), "
                 "('Loja', 'SOBRADO', 'VITRINE')"_s);
    Tf_CheckListAcessorio tela(contexto);
    abrir(tela);
    const QStringList fixos{u"Veículo"_s,         u"Casa"_s,       u"Apartamento"_s, u"Sala"_s,     u"Galpão"_s,
                            u"Loja"_s,            u"Ar-Condicionado"_s, u"TV"_s,     u"Aparelho de Som"_s,
                            u"Computador"_s,      u"Impressora"_s, u"Projetor"_s,    u"Filtro"_s};
    auto textos = [](const QComboBox *c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    };
    EXPECT_EQ(textos(tela.cbTipo), fixos);
    EXPECT_EQ(textos(tela.cbModelo), fixos) << "the models offer the types until a type is chosen";
    tela.cbTipo->setFocus();
    QTest::keyClick(tela.cbTipo, Qt::Key_Down);
    QTest::keyClick(tela.cbTipo, Qt::Key_Down);
    ASSERT_EQ(tela.cbTipo->currentText(), u"Casa"_s);
    EXPECT_EQ(tela.cbModelo->count(), 0) << "a chosen type of the fixed list offers no models";
    tela.cbModelo->setFocus();
    QTest::keyClicks(tela.cbModelo->lineEdit(), u"SOBRADO"_s);
    QTest::keyClick(tela.cbModelo->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(tela.gdItens->rowCount(), 1);
    EXPECT_EQ(tela.gdItens->item(0, 0)->text(), u"PORTAO"_s);
    QTest::keyClicks(tela.edtDescricao, u"JANELAS"_s);
    QTest::mouseClick(tela.btnAdicionar, Qt::LeftButton);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro salvo com sucesso!"_s});
    QSqlQuery q = db().exec(u"SELECT DESCRICAO, DATACADASTRO FROM T_CHLIST WHERE TIPO = 'Casa' AND MODELO = 'SOBRADO' "
                            "ORDER BY AUTOCOD"_s);
    QStringList itens;
    while (q.next()) {
        itens << q.value(0).toString().trimmed();
        EXPECT_EQ(q.value(1).toDate(), relogio.agora.date()) << "dated today";
    }
    q.finish();
    EXPECT_EQ(itens, (QStringList{u"PORTAO"_s, u"JANELAS"_s}));
    caixas.clear();
    while (tela.gdItens->rowCount() > 0) {
        tela.gdItens->setCurrentCell(0, 0);
        QTest::mouseClick(tela.btnRemover, Qt::LeftButton);
    }
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro salvo com sucesso!"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CHLIST WHERE TIPO = 'Casa' AND MODELO = 'SOBRADO'"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CHLIST WHERE TIPO = 'Loja' AND MODELO = 'SOBRADO'"_s), 1)
        << "another type's list of that model stays";
}

// "&Excluir" of the model and brand registers asks first: "Não" keeps the
// record, "Sim" deletes the one shown, a model a piece names is kept with
// its message, and the screen starts again each time.
TEST_P(TelasDaOSTest, ModelsAndBrandsAreDeletedAfterTheQuestion)
{
    db().command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (5, 'GELADAO')"_s);
    db().command(u"INSERT INTO t_modelo (autocod, cdMarca, descModelo) VALUES (6, 1, 'JANELA 7000')"_s);
    const QString pergunta = u"Confirma Exclusão?"_s;
    {
        Tf_modelo tela(contexto);
        abrir(tela);
        const struct
        {
            int modelo;
            const char *resposta;
            QStringList mensagens;
            int restam;
        } casos[] = {
            {6, "Não", {pergunta}, 1},
            {Modelo, "Sim", {pergunta, u"Este registro não pode ser removido, ele está sendo usado em outro cadastro!!!"_s}, 1},
            {6, "Sim", {pergunta}, 0},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.modelo);
            caixas.clear();
            dialogos.resposta = QString::number(c.modelo);
            QTest::mouseClick(tela.btnF2, Qt::LeftButton);
            ASSERT_FALSE(tela.edtDescricao->text().isEmpty());
            EXPECT_EQ(tela.cbMarcas->currentText(), u"FRIOMAX"_s) << "the model's brand";
            caixas.answer(QString::fromUtf8(c.resposta));
            QTest::mouseClick(tela.btnExcluir, Qt::LeftButton);
            EXPECT_EQ(caixas.texts(), c.mensagens);
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_modelo WHERE autocod = ?"_s, {c.modelo}), c.restam);
            EXPECT_TRUE(tela.edtDescricao->text().isEmpty()) << "the screen starts again";
            EXPECT_EQ(tela.cbMarcas->currentIndex(), 0);
        }
    }
    caixas.clear();
    Tf_marca tela(contexto);
    abrir(tela);
    dialogos.resposta = u"5"_s;
    QTest::mouseClick(tela.btnF2, Qt::LeftButton);
    ASSERT_EQ(tela.edtDescricao->text(), u"GELADAO"_s);
    caixas.answer(u"Sim"_s);
    QTest::mouseClick(tela.btnExcluir, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{pergunta});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_marca WHERE autocod = 5"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_marca WHERE autocod = ?"_s, {Marca}), 1);
    EXPECT_TRUE(tela.edtDescricao->text().isEmpty());
}

// The button beside a list opens its register: what is recorded there is in
// the list when the register closes, with the list dropped open; the text
// already typed stays.
TEST_P(TelasDaOSTest, TheRegisterBesideAListRefillsIt)
{
    setupServiceOrderScreens(contexto.telas);
    {
        Tf_modelo tela(contexto);
        abrir(tela);
        QTest::keyClicks(tela.edtDescricao, u"janela 9000"_s);
        QTest::keyClick(tela.edtDescricao, Qt::Key_Return);
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<Tf_marca *>(w);
            ASSERT_TRUE(d) << w->metaObject()->className();
            QTest::keyClicks(d->edtDescricao, u"brisa"_s);
            QTest::keyClick(d->edtDescricao, Qt::Key_Return);
            QTest::mouseClick(d->btnSalvar, Qt::LeftButton);
            d->reject();
        });
        QTest::mouseClick(tela.btnMarca, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro Realizado com Sucesso!!!"_s});
        ASSERT_EQ(tela.cbMarcas->count(), 3);
        EXPECT_EQ(tela.cbMarcas->itemText(1), u"BRISA"_s) << "the new brand, in the order of the names";
        EXPECT_EQ(tela.cbMarcas->itemText(2), u"FRIOMAX"_s);
        EXPECT_EQ(tela.edtDescricao->text(), u"JANELA 9000"_s) << "the description stays";
        EXPECT_TRUE(tela.cbMarcas->view()->isVisible()) << "the list dropped open";
        tela.cbMarcas->hidePopup();
        tela.cbMarcas->setCurrentIndex(1);
        caixas.clear();
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro Salvo com Sucesso!!!"_s});
        EXPECT_EQ(contar(u"SELECT m.cdMarca FROM t_modelo m JOIN t_marca b ON b.autocod = m.cdMarca "
                         "WHERE m.descModelo = 'JANELA 9000' AND b.descMarca = 'BRISA'"_s),
                  contar(u"SELECT autocod FROM t_marca WHERE descMarca = 'BRISA'"_s));
    }
    db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (1, 'JOAO', 'S')"_s);
    TF_RotaTecnica rota(contexto);
    abrir(rota);
    ASSERT_EQ(rota.cbTecnico->count(), 2);
    modais.expect([this](QWidget *w) {
        ASSERT_TRUE(qobject_cast<Tf_tecnico *>(w)) << w->metaObject()->className();
        // What the technician register records, as it stores it.
        db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (2, 'ANTONIO', 'S')"_s);
        w->close();
    });
    QTest::mouseClick(rota.btTecnico, Qt::LeftButton);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    ASSERT_EQ(rota.cbTecnico->count(), 3);
    EXPECT_EQ(rota.cbTecnico->itemText(0), u"..."_s);
    EXPECT_EQ(rota.cbTecnico->itemText(1), u"ANTONIO"_s);
    EXPECT_EQ(rota.cbTecnico->currentText(), u"..."_s);
    EXPECT_TRUE(rota.cbTecnico->view()->isVisible()) << "the list dropped open";
    rota.cbTecnico->hidePopup();
}

// The name beside the complaint's customer code is the typed code's
// customer, also when the code is typed over the one "F2" chose; a code of
// no customer shows no name.
TEST_P(TelasDaOSTest, TheNameFollowsTheCustomerCodeTypedOverTheLookup)
{
    struct Caso
    {
        QString digitado, nome;
    };
    const Caso casos[] = {{u"11"_s, u"JOSE PEREIRA"_s}, {u"99"_s, QString()}, {u"10"_s, u"MARIA DA SILVA"_s}};
    Tf_reclamacaoCliente tela(contexto);
    abrir(tela);
    for (const auto &[peloF2, nomeDoF2] : {std::pair{10, u"MARIA DA SILVA"_s}, std::pair{11, u"JOSE PEREIRA"_s}}) {
        dialogos.resposta = QString::number(peloF2);
        modais.expect([](QWidget *w) {
            auto *d = qobject_cast<Tf_pesquisaReclamacaoCliente *>(w);
            ASSERT_TRUE(d);
            QTest::mouseClick(d->btCancelar, Qt::LeftButton);
        });
        QTest::keyClick(tela.dbCdCliente, Qt::Key_F2);
        ASSERT_EQ(tela.stCliente->text(), nomeDoF2);
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.digitado.toStdString());
            tela.dbCdCliente->setFocus();
            tela.dbCdCliente->selectAll();
            QTest::keyClicks(tela.dbCdCliente, c.digitado);
            EXPECT_EQ(tela.stCliente->text(), c.nome) << "while typing";
            QTest::keyClick(tela.dbCdCliente, Qt::Key_Return);
            EXPECT_EQ(tela.stCliente->text(), c.nome) << "after Enter";
        }
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// A model is one brand's: the description of another brand's model saved
// for a second brand is that brand's own model, and the first brand keeps
// its model; each is found again under its own brand.
TEST_P(TelasDaOSTest, AModelOfTheSameDescriptionUnderAnotherBrandIsAnotherModel)
{
    constexpr int Geladao = 5;
    db().command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (5, 'GELADAO')"_s);
    Tf_modelo tela(contexto);
    abrir(tela);
    const struct
    {
        const char *regra;
        QString marcaAntes, marcaMostrada, marcaSalva;
        int modelos;
    } casos[] = {
        {"typed with no brand: the stored model shows its brand; saved for another brand", QString(), u"FRIOMAX"_s,
         u"GELADAO"_s, 2},
        {"typed under the second brand: its own model, no third row", u"GELADAO"_s, u"GELADAO"_s, u"GELADAO"_s, 2},
        {"typed under the first brand: its own model again", u"FRIOMAX"_s, u"FRIOMAX"_s, u"FRIOMAX"_s, 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        tela.cbMarcas->setCurrentIndex(tela.cbMarcas->findText(c.marcaAntes));
        tela.edtDescricao->setFocus();
        QTest::keyClicks(tela.edtDescricao, u"split 12000"_s);
        QTest::keyClick(tela.edtDescricao, Qt::Key_Return);
        EXPECT_EQ(tela.cbMarcas->currentText(), c.marcaMostrada);
        tela.cbMarcas->setCurrentIndex(tela.cbMarcas->findText(c.marcaSalva));
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro Salvo com Sucesso!!!"_s});
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_modelo WHERE descModelo = 'SPLIT 12000'"_s), c.modelos);
        EXPECT_EQ(contar(u"SELECT cdMarca FROM t_modelo WHERE autocod = ?"_s, {Modelo}), Marca)
            << "the first brand's model stays its";
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_modelo WHERE cdMarca = ? AND descModelo = 'SPLIT 12000'"_s,
                         {Geladao}),
                  1);
    }
    // "F2" shows the chosen model with its own brand.
    const int doGeladao =
        contar(u"SELECT autocod FROM t_modelo WHERE cdMarca = ? AND descModelo = 'SPLIT 12000'"_s, {Geladao});
    for (const auto &[modelo, marca] : {std::pair{doGeladao, u"GELADAO"_s}, std::pair{Modelo, u"FRIOMAX"_s}}) {
        dialogos.resposta = QString::number(modelo);
        QTest::mouseClick(tela.btnF2, Qt::LeftButton);
        EXPECT_EQ(tela.edtDescricao->text(), u"SPLIT 12000"_s);
        EXPECT_EQ(tela.cbMarcas->currentText(), marca) << modelo;
        tela.btnNovoClick();
    }
}

// The consultation of a shop with two companies: the orders and the
// certificate are the first list's company's, the customer's name is
// checked in the second list's company; every amount of the screen, the
// grid's columns and the previews are read whole.
TEST_P(TelasDaOSTest, TheConsultationTakesEachCompanyFromItsOwnList)
{
    comAFilial();
    db().command(u"UPDATE t_cli SET cdemp = 2, cnpj_cpfcli = '98765432000110' WHERE cdcli = 11"_s);
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli, emisven_v) VALUES "
                 "(700, 1, 10, 1, '2026-03-02 09:00:00'), (701, 2, 11, 2, '2026-03-31 18:00:00'), "
                 "(702, 2, 11, 2, '2026-04-01 08:00:00')"_s);
    db().command(u"INSERT INTO t_itsven (nrven_iv, empven, registro, cditem_iv, empitem, deitem_iv, qtdesol_iv, "
                 "precpra_iv, perdes_iv, st) VALUES (700, 1, 41, 101, 1, 'LIMPEZA', 4, 250, 0, 'S'), "
                 "(701, 2, 42, 101, 1, 'LIMPEZA', 1, 600, 0, NULL), (702, 2, 43, 101, 1, 'LIMPEZA', 1, 70, 0, 'S')"_s);
    TF_ConsOrdemServ tela(contexto);
    abrir(tela);
    for (QComboBox *lista : {tela.cbEmpresa, tela.cbEmpresaCadastro}) {
        ASSERT_EQ(lista->count(), 2);
        EXPECT_EQ(lista->itemText(0), u"1"_s);
        EXPECT_EQ(lista->itemText(1), u"2"_s);
        EXPECT_EQ(lista->currentIndex(), 0);
    }
    // The name of customer 11 (company 2) is found only with the second list at 2.
    const struct
    {
        int empresaCadastro;
        QString nome;
        QStringList mensagens;
    } nomes[] = {{0, QString(), {u"  Código Inválido !! "_s}}, {1, u"JOSE PEREIRA"_s, {}}};
    for (const auto &n : nomes) {
        caixas.clear();
        tela.cbEmpresaCadastro->setCurrentIndex(n.empresaCadastro);
        tela.edCliente->setFocus();
        tela.edCliente->selectAll();
        digitar(tela.edCliente, u"11"_s);
        EXPECT_EQ(caixas.texts(), n.mensagens) << n.empresaCadastro;
        EXPECT_EQ(tela.lbCliente->text(), n.nome) << n.empresaCadastro;
    }
    tela.cbEmpresa->setCurrentIndex(1);
    tela.cbEmpresaCadastro->setCurrentIndex(0); // the name check's company filters nothing
    for (QLineEdit *data : {tela.edInicio, tela.edFim}) {
        data->setFocus();
        data->selectAll();
    }
    tela.edInicio->clear();
    QTest::keyClicks(tela.edInicio, u"01032026"_s);
    tela.edFim->clear();
    QTest::keyClicks(tela.edFim, u"31032026"_s);
    QTest::mouseClick(tela.btConsultar, Qt::LeftButton);
    ASSERT_EQ(tela.gdOrdens->rowCount(), 1) << "company 2, customer 11, up to 31/03 23:59:59";
    const QStringList linha{u"701"_s, u"31/03/2026"_s, u"JOSE PEREIRA"_s, u"600,00"_s};
    for (int c = 0; c < linha.size(); ++c)
        EXPECT_EQ(tela.gdOrdens->item(0, c)->text(), linha[c]) << c;
    const QList<std::pair<QLabel *, QString>> totais{
        {tela.lbTotal, u"600,00"_s}, {tela.lbIss, u"30,00"_s},    {tela.lbIrrf, u"0,00"_s},
        {tela.lbCsll, u"6,00"_s},    {tela.lbPis, u"3,90"_s},     {tela.lbCofins, u"18,00"_s},
        {tela.lbLiquido, u"542,10"_s}};
    for (const auto &[rotulo, valor] : totais)
        EXPECT_EQ(rotulo->text(), valor) << rotulo->objectName().toStdString();

    const auto textos = [this] {
        QStringList t;
        for (const report::DisplayPage &p : dialogos.visualizado.pages)
            t << p.texts();
        return t.join(u'|');
    };
    QTest::mouseClick(tela.btCertificado, Qt::LeftButton);
    const QString certificado = textos().simplified();
    for (const QString &esperado :
         {u"CERTIFICADO DE DESTINAÇÃO DE RESÍDUOS Nº 701"_s, u"A REFRIGERACAO POLO FILIAL LTDA, CNPJ: 11222333000262"_s,
          u"no mês de Março"_s, u"da empresa JOSE PEREIRA, CNPJ: 98765432000110"_s})
        EXPECT_TRUE(certificado.contains(esperado)) << esperado.toStdString() << "\n" << certificado.toStdString();
    QTest::mouseClick(tela.btEspelho, Qt::LeftButton);
    const QString espelho = textos();
    for (const QString &esperado : {u"ESPELHO DE NFS"_s, u"JOSE PEREIRA"_s, u"98765432000110"_s, u"600,00"_s,
                                    u"30,00"_s, u"542,10"_s})
        EXPECT_TRUE(espelho.contains(esperado)) << esperado.toStdString() << "\n" << espelho.toStdString();
    EXPECT_EQ(dialogos.paginas, (QList<int>{1, 1}));
    EXPECT_TRUE(dialogos.tituloDoVisualizado.isEmpty()) << "the preview's own caption";
}

// The customer the equipment register below is opened for: JOSE PEREIRA
// of company 1.
TT_CLI DonoDasPecas(int cdcli = 11, int cdemp = 1)
{
    TT_CLI cliente;
    cliente.setField(u"CDCLI", cdcli);
    cliente.setField(u"CDEMP", cdemp);
    return cliente;
}

// Esc closes the register only from the list: on any other control of the
// form it hides the phone list when that is shown and otherwise does
// nothing, so that what was typed and not saved stays on screen.
TEST_P(TelasDaOSTest, EscOutsideTheListKeepsTheRegisterAndWhatWasTyped)
{
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        QLineEdit *descricao = tela.textos.value(u"DESCEQUIP"_s);
        redigitar(descricao, u"PURIFICADOR"_s);
        const struct
        {
            const char *controle;
            int pagina;
        } casos[] = {{"edtCodigo", 0},     {"edtDescricao", 0}, {"edtTempoRefil", 0}, {"rbRefilDias", 0},
                     {"edtDataInst", 0},   {"edtObs", 0},       {"btnSalvar", 0},     {"cbMesmoEndereco", 1},
                     {"edtEnd", 1},        {"cbCidade", 1},     {"edtCep", 1}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.controle);
            tela.paginas->setCurrentIndex(c.pagina);
            auto *controle = tela.findChild<QWidget *>(QString::fromLatin1(c.controle));
            ASSERT_TRUE(controle);
            controle->setFocus();
            QWidget *foco = tela.focusWidget();
            ASSERT_TRUE(foco);
            QTest::keyClick(foco, Qt::Key_Escape);
            ASSERT_TRUE(tela.isVisible()) << "Esc closed the register";
            EXPECT_EQ(descricao->text(), u"PURIFICADOR"_s);
        }
        tela.paginas->setCurrentIndex(0);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP WHERE ID_CLIENTE = 11 AND DESCEQUIP = 'PURIFICADOR'"_s), 1);
}

// The register as the user sees it: its pages, each field's caption, the
// units of each period ("DIAS" checked), the buttons in their order, and the
// list's titles with each piece's number, description, reference and serial
// in their columns; it opens with the keyboard in the description.
TEST_P(TelasDaOSTest, TheRegisterBearsItsCaptionsAndListsEachPieceInItsColumns)
{
    db().command(u"UPDATE T_EQUIP SET CODIGO_FAB = 'REF-SALA', NUMERO_SERIAL = 'SN-SALA' WHERE AUTOCOD = 7"_s);
    db().command(u"UPDATE T_EQUIP SET CODIGO_FAB = 'REF-QUARTO', NUMERO_SERIAL = 'SN-QUARTO' WHERE AUTOCOD = 8"_s);
    TFRMEquipamento tela(contexto);
    const struct
    {
        const char *campo;
        QString rotulo;
    } rotulos[] = {
        {"edtCodigo", u"CÓDIGO"_s},
        {"edtDescricao", u"EQUIPAMENTO:"_s},
        {"edtReferencia", u"MODELO"_s},
        {"edtNumSerie", u"NÚMERO DE SÉRIE"_s},
        {"edtAcessorios", u"ACESSÓRIOS:"_s},
        {"edtDataInst", u"DATA DE INSTALAÇÃO"_s},
        {"edtTempoRefil", u"PERIODO REFIL.:"_s},
        {"edtDataRefilAtual", u"DATA REFIL ATUAL.:"_s},
        {"edtDataProxRefil", u"DATA PROX. REFIL.:"_s},
        {"edtTempoHigiene", u"PERIODO_HIGIENE"_s},
        {"edtDataHigAtual", u"HIGIENE ATUAL"_s},
        {"edtProxHigiene", u"PRÓX. HIGIENE"_s},
        {"edtDataTroca", u"PREVISÃO DE TROCA"_s},
        {"edtObs", u"OBSERVAÇÃO"_s},
        {"edtEnd", u"ENDERECO.:"_s},
        {"edtNum", u"NÚMERO.:"_s},
        {"edtComp", u"COMPLEMENTO.:"_s},
        {"cbBairro", u"BAIRRO.:"_s},
        {"edtCep", u"CEP.:"_s},
        {"cbZona", u"ZONA DA CIDADE.:"_s},
        {"edtPontoRef", u"PONTO DE REFERÊNCIA.:"_s},
        {"cbCidade", u"CIDADE.:"_s},
        {"cbUF", u"ESTADO.:"_s},
        {"edtLocal", u"LOCAL DE INSTALAÇÃO.:"_s},
        {"edtDDD", u"DDD"_s},
        {"edtFone", u"TELEFONE"_s},
    };
    for (const auto &r : rotulos) {
        SCOPED_TRACE(r.campo);
        auto *campo = tela.findChild<QWidget *>(QString::fromLatin1(r.campo));
        ASSERT_TRUE(campo);
        auto *formulario = qobject_cast<QFormLayout *>(campo->parentWidget()->layout());
        ASSERT_TRUE(formulario);
        auto *rotulo = qobject_cast<QLabel *>(formulario->labelForField(campo));
        ASSERT_TRUE(rotulo);
        EXPECT_EQ(rotulo->text(), r.rotulo);
    }
    EXPECT_EQ(tela.paginas->tabText(0), u"DADOS DO EQUIPAMENTO"_s);
    EXPECT_EQ(tela.paginas->tabText(1), u"ENDEREÇO DE INSTALAÇÃO"_s);
    EXPECT_EQ(tela.cbMesmoEndereco->text(), u"O mesmo Endereço do Cadastro do Cliente"_s);
    for (const auto &[dias, meses] : {std::pair(tela.rbRefilDias, tela.rbRefilMeses),
                                      std::pair(tela.rbHigieneDias, tela.rbHigieneMeses)}) {
        EXPECT_EQ(dias->text(), u"DIAS"_s);
        EXPECT_EQ(meses->text(), u"MESES"_s);
        EXPECT_TRUE(dias->isChecked());
    }
    QStringList botoes;
    for (QPushButton *b : {tela.btnAgendar, tela.btnOrdemdeServico, tela.btnIncluir, tela.btnEditar, tela.btnSalvar,
                           tela.btnExcluir, tela.btnConfirmar, tela.btnFechar})
        botoes << b->text();
    EXPECT_EQ(botoes, (QStringList{u"&Agendar"_s, u"&O.S."_s, u"&Incluir"_s, u"&Alterar"_s, u"Salva&r"_s,
                                   u"&Excluir"_s, u"&Confirmar"_s, u"&Sair"_s}));
    QStringList linhas;
    modais.expect([&](QWidget *) {
        EXPECT_EQ(tela.focusWidget(), tela.textos.value(u"DESCEQUIP"_s)) << "the description takes the keyboard";
        QStringList titulos;
        for (int c = 0; c < tela.DBGrid1->columnCount(); ++c)
            titulos << tela.DBGrid1->horizontalHeaderItem(c)->text();
        EXPECT_EQ(titulos,
                  (QStringList{u"N. Registro"_s, u"Equipamento"_s, u"Código do Equip.."_s, u"Número de Série"_s}));
        for (int r = 0; r < tela.DBGrid1->rowCount(); ++r) {
            QStringList celulas;
            for (int c = 0; c < tela.DBGrid1->columnCount(); ++c)
                celulas << tela.DBGrid1->item(r, c)->text();
            linhas << celulas.join(u"|"_s);
        }
        tela.reject();
    });
    tela.execute(DonoDasPecas(Cliente));
    EXPECT_EQ(linhas, (QStringList{u"7|AR CONDICIONADO SALA|REF-SALA|SN-SALA"_s,
                                   u"8|AR CONDICIONADO QUARTO|REF-QUARTO|SN-QUARTO"_s}));
}

// A piece is stored for its customer's company, not the logged one, and
// with the workstation and the user of its last save: a new piece and one
// saved before at another terminal by another user alike.
TEST_P(TelasDaOSTest, APieceIsStoredWithItsCustomersCompanyAndItsLastSavesTerminal)
{
    comAFilial();
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli) VALUES (12, 2, 'ANA DA FILIAL')"_s);
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, HOSTNAME, USUARIO) VALUES "
                 "(12, 1, 'FILTRO', 'OUTRO-TERMINAL', 'OUTRO')"_s);
    ASSERT_EQ(contexto.EmpresaAtual().CDEMP(), 1);
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        ASSERT_EQ(tela.DBGrid1->rowCount(), 1);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        QTest::mouseClick(tela.btnIncluir, Qt::LeftButton);
        redigitar(tela.textos.value(u"DESCEQUIP"_s), u"BEBEDOURO"_s);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        tela.reject();
    });
    tela.execute(DonoDasPecas(12, 2));
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    QStringList guardadas;
    QSqlQuery q = db().exec(
        u"SELECT DESCEQUIP, ID_CLIENTE, EMPCLI, HOSTNAME, USUARIO FROM T_EQUIP WHERE ID_CLIENTE = 12 ORDER BY AUTOCOD"_s);
    while (q.next())
        guardadas << u"%1 %2/%3 %4 %5"_s.arg(q.value(0).toString().trimmed(), q.value(1).toString(), q.value(2).toString(),
                                            q.value(3).toString().trimmed(), q.value(4).toString().trimmed());
    const QString terminal = NomeDoComputador().left(60);
    EXPECT_EQ(guardadas, (QStringList{u"FILTRO 12/2 %1 CAIXA1"_s.arg(terminal), u"BEBEDOURO 12/2 %1 CAIXA1"_s.arg(terminal)}));
}

// Enter in the notes moves on like every other field (the form sees the key
// first), the text unchanged; a line break is Shift+Enter, and the note is
// stored with its lines.
TEST_P(TelasDaOSTest, EnterLeavesTheNotesAndShiftEnterBreaksTheLine)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP) VALUES (11, 1, 'FILTRO')"_s);
    const int autocod = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE ID_CLIENTE = 11"_s);
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        ASSERT_EQ(tela.edtCodigo->text(), QString::number(autocod));
        tela.edtObs->setFocus();
        QTest::keyClicks(tela.edtObs, u"TROCAR VEDACAO"_s);
        QTest::keyClick(tela.edtObs, Qt::Key_Return);
        EXPECT_NE(tela.focusWidget(), tela.edtObs) << "Enter moved on";
        EXPECT_EQ(tela.edtObs->toPlainText(), u"TROCAR VEDACAO"_s);
        tela.edtObs->setFocus();
        tela.edtObs->moveCursor(QTextCursor::End);
        QTest::keyClick(tela.edtObs, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(tela.edtObs, u"LIGAR ANTES"_s);
        EXPECT_EQ(tela.focusWidget(), tela.edtObs);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT OBSERVACAO FROM T_EQUIP WHERE AUTOCOD = ?"_s, {autocod}).toString(),
              u"TROCAR VEDACAO\nLIGAR ANTES"_s);
}

// A stored zero date shows blank and is kept by a save that leaves it so;
// the hygiene's next date is worked out in days from its own fields and
// stored with the refill's, each from its own period and unit.
TEST_P(TelasDaOSTest, TheEquipmentShowsAZeroDateBlankAndWorksOutEachNextDate)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, DATA_INSTALA) VALUES "
                 "(11, 1, 'FILTRO', '1899-12-30')"_s);
    const int autocod = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE DESCEQUIP = 'FILTRO'"_s);
    const TT_CLI cliente = DonoDasPecas();
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        ASSERT_EQ(tela.DBGrid1->rowCount(), 1);
        EXPECT_EQ(tela.edtCodigo->text(), QString::number(autocod));
        const QString instalacao = tela.datas.value(u"DATA_INSTALA"_s)->text();
        EXPECT_EQ(instalacao, tela.datas.value(u"PREV_TROCA"_s)->text()) << "blank as a date never stored";
        const struct
        {
            const char *periodo, *atual;
            QRadioButton *unidade;
            QString digitado, data;
        } campos[] = {{"PERIODO_FILTRO", "FILTRO_ATUAL", tela.rbRefilMeses, u"6"_s, u"31082024"_s},
                      {"PERIODO_HIGIENE", "HIGIENE_ATUAL", tela.rbHigieneDias, u"6"_s, u"31082024"_s}};
        for (const auto &c : campos) {
            c.unidade->setChecked(true);
            QLineEdit *periodo = tela.textos.value(QString::fromLatin1(c.periodo));
            periodo->setFocus();
            QTest::keyClicks(periodo, c.digitado);
            QTest::keyClick(periodo, Qt::Key_Return);
            digitarData(tela.datas.value(QString::fromLatin1(c.atual)), c.data);
        }
        EXPECT_EQ(tela.datas.value(u"PROX_FILTRO"_s)->text(), u"28/02/2025"_s);
        EXPECT_EQ(tela.datas.value(u"PROX_HIGIENE"_s)->text(), u"06/09/2024"_s);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        tela.reject();
    });
    tela.execute(cliente);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    const auto data = [&](const char *c) {
        return db().scalar(u"SELECT %1 FROM T_EQUIP WHERE AUTOCOD = ?"_s.arg(QString::fromLatin1(c)), {autocod}).toDate();
    };
    EXPECT_EQ(data("DATA_INSTALA"), QDate(1899, 12, 30)) << "left blank, the stored date stays";
    EXPECT_EQ(data("FILTRO_ATUAL"), QDate(2024, 8, 31));
    EXPECT_EQ(data("PROX_FILTRO"), QDate(2025, 2, 28));
    EXPECT_EQ(data("HIGIENE_ATUAL"), QDate(2024, 8, 31));
    EXPECT_EQ(data("PROX_HIGIENE"), QDate(2024, 9, 6));
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP"_s), 3) << "the stored piece updated, no new row";
}

// A complaint missing its customer, its piece or a procedure is refused
// with its message and the keyboard on what is missing; nothing is stored
// and what was typed stays.
TEST_P(TelasDaOSTest, AComplaintMissingAFieldIsRefusedAtThatField)
{
    db().command(u"INSERT INTO t_proc (autocod, descProc) VALUES (1, 'TESTE DE GAS')"_s);
    Tf_reclamacaoCliente tela(contexto);
    abrir(tela);
    QTest::keyClicks(tela.dbReclamacao, u"NAO GELA"_s);
    const struct
    {
        const char *regra;
        QString codigo;
        bool equipamento;
        QString mensagem;
        QWidget *foco;
    } casos[] = {
        {"no customer", QString(), true, u"Campo Cliente Obrigatório"_s, tela.dbCdCliente},
        {"a code of no customer", u"99"_s, true, u"Cliente não cadastrado!"_s, tela.dbCdCliente},
        {"no piece", u"10"_s, false, u"Campo Equipamento Obrigatório"_s, tela.dblEquipamento},
        {"no procedure", u"10"_s, true, u"Selecionar Procedimento"_s, tela.sgProcedimento},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        tela.dbCdCliente->setFocus();
        tela.dbCdCliente->selectAll();
        if (c.codigo.isEmpty())
            QTest::keyClick(tela.dbCdCliente, Qt::Key_Delete);
        else
            QTest::keyClicks(tela.dbCdCliente, c.codigo);
        tela.dblMarca->setCurrentIndex(tela.dblMarca->findData(Marca));
        tela.EscolherMarca();
        tela.dblModelo->setCurrentIndex(tela.dblModelo->findData(Modelo));
        tela.EscolherModelo();
        tela.dblEquipamento->setCurrentIndex(c.equipamento ? tela.dblEquipamento->findData(Equip) : -1);
        if (c.mensagem != u"Selecionar Procedimento"_s && tela.sgProcedimento->rowCount() == 0)
            tela.AdicionarProcedimento(1);
        else if (c.mensagem == u"Selecionar Procedimento"_s)
            while (tela.sgProcedimento->rowCount() > 0) {
                tela.sgProcedimento->setCurrentCell(0, 0);
                caixas.answer(u"Sim"_s);
                QTest::mouseClick(tela.btMenos, Qt::LeftButton);
                caixas.clear();
            }
        QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
        EXPECT_EQ(tela.focusWidget(), c.foco);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli"_s), 0);
        EXPECT_EQ(tela.dbReclamacao->toPlainText(), u"NAO GELA"_s);
    }
}

// Called by an order, a double click in the list displays the clicked
// piece, saves it and hands it to the order before closing; an error of
// the order is said as "Erro: " and its text, and the register still closes.
TEST_P(TelasDaOSTest, ADoubleClickInTheListHandsTheClickedPieceToTheOrder)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, NUMERO_SERIAL, ENDERECO_INST) VALUES "
                 "(11, 1, 'FILTRO', 'SN-1', 'RUA A'), (11, 1, 'BEBEDOURO', 'SN-2', 'RUA B')"_s);
    const TT_CLI cliente = DonoDasPecas();
    const struct
    {
        const char *regra;
        QString erro;
        QStringList mensagens;
    } casos[] = {{"handed over", QString(), {}}, {"the order refuses", u"pedido fechado"_s, {u"Erro: pedido fechado"_s}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        TFRMEquipamento tela(contexto);
        QStringList entregues;
        ChamadoPeloPedido(tela, entregues, c.erro);
        bool fechou = false;
        modais.expect([&](QWidget *) {
            QApplication::setActiveWindow(&tela);
            ASSERT_EQ(tela.DBGrid1->rowCount(), 2);
            EXPECT_EQ(tela.textos.value(u"DESCEQUIP"_s)->text(), u"FILTRO"_s) << "the first row shown";
            const QRect celula = tela.DBGrid1->visualRect(tela.DBGrid1->model()->index(1, 1));
            QTest::mouseClick(tela.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
            EXPECT_EQ(tela.textos.value(u"DESCEQUIP"_s)->text(), u"BEBEDOURO"_s) << "a click shows the clicked piece";
            QTest::mouseDClick(tela.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
            fechou = !tela.isVisible();
            if (!fechou)
                tela.reject();
        });
        const TT_EQUIP escolhido = tela.execute(cliente);
        EXPECT_TRUE(fechou);
        EXPECT_EQ(entregues, QStringList{u"SN-2/RUA B"_s});
        EXPECT_EQ(caixas.texts(), c.mensagens);
        EXPECT_EQ(escolhido.field(u"NUMERO_SERIAL").toString(), u"SN-2"_s);
    }
}

// Two complaints of customer 10 (MARIA DA SILVA), with a procedure each:
// "NAO GELA" of 01/04/2026 for piece 7 with "TESTE DE GAS", and
// "FAZ BARULHO" of 20/04/2026 for piece 8 with "LIMPEZA".
void DuasReclamacoesDaMaria(Session &s)
{
    s.command(u"INSERT INTO t_proc (autocod, descProc) VALUES (1, 'TESTE DE GAS'), (2, 'LIMPEZA')"_s);
    s.command(u"INSERT INTO t_reclaCli (cdcli, cdemp, cdEquip, cdMarca, cdModelo, descRecla, dataCadastro) VALUES "
              "(10, 1, 7, 1, 1, 'NAO GELA', '2026-04-01 00:00:00'), "
              "(10, 1, 8, 1, 1, 'FAZ BARULHO', '2026-04-20 00:00:00')"_s);
    const QString numero = u"SELECT autocod FROM t_reclaCli WHERE descRecla = ?"_s;
    s.command(u"INSERT INTO t_procReclaCli (cdProc, cdRecl) VALUES (1, ?), (2, ?)"_s,
              {s.scalar(numero, {u"NAO GELA"_s}), s.scalar(numero, {u"FAZ BARULHO"_s})});
}

// The complaint-choice dialog lists the customer's complaints with his
// name; a double click answers the complaint under the cursor, which the
// form then shows with its own piece, text and procedures.
TEST_P(TelasDaOSTest, ADoubleClickChoosesTheComplaintUnderTheCursor)
{
    DuasReclamacoesDaMaria(db());
    Tf_reclamacaoCliente tela(contexto);
    abrir(tela);
    escolherNaPesquisa(Cliente, [](Tf_pesquisaReclamacaoCliente *d) {
        EXPECT_EQ(d->windowTitle(), u"Pesquisa de Reclamação do Cliente"_s);
        EXPECT_EQ(d->lbCliente->text(), u"MARIA DA SILVA"_s);
        ASSERT_EQ(d->gdReclamacoes->rowCount(), 2);
        EXPECT_EQ(d->gdReclamacoes->item(0, 0)->text(), u"NAO GELA"_s);
        EXPECT_EQ(d->gdReclamacoes->item(1, 0)->text(), u"FAZ BARULHO"_s);
        EXPECT_EQ(d->gdReclamacoes->item(1, 1)->text(), u"20/04/2026"_s);
        const QRect celula = d->gdReclamacoes->visualRect(d->gdReclamacoes->model()->index(1, 0));
        QTest::mouseClick(d->gdReclamacoes->viewport(), Qt::LeftButton, {}, celula.center());
        QTest::mouseDClick(d->gdReclamacoes->viewport(), Qt::LeftButton, {}, celula.center());
        EXPECT_FALSE(d->isVisible()) << "the double click closes it";
        if (d->isVisible())
            d->reject();
    });
    QTest::keyClick(tela.dbCdCliente, Qt::Key_F2);
    EXPECT_EQ(tela.dbReclamacao->toPlainText(), u"FAZ BARULHO"_s);
    EXPECT_EQ(tela.dblEquipamento->currentData().toInt(), 8);
    ASSERT_EQ(tela.sgProcedimento->rowCount(), 1);
    EXPECT_EQ(tela.sgProcedimento->item(0, 1)->text(), u"LIMPEZA"_s) << "its own procedures";
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// Each lookup of these registers asks for its own table, columns, titles
// and returned column.
TEST_P(TelasDaOSTest, EachLookupAsksForItsOwnColumns)
{
    TF_ConsOrdemServ consulta(contexto);
    Tf_reclamacaoCliente reclamacao(contexto);
    Tf_modelo modelo(contexto);
    Tf_marca marca(contexto);
    Tf_acessorioEquipamento acessorio(contexto);
    const struct
    {
        QWidget *tela;
        QPushButton *botao;
        QString tabela;
        QStringList campos, titulos;
        QString retorno;
    } casos[] = {
        {&consulta, consulta.btCliente, u"t_cli"_s,
         {u"decli"_s, u"endcli"_s, u"baicli"_s, u"cidcli"_s, u"estcli"_s, u"cdcli"_s, u"cdemp"_s},
         {u"Nome"_s, u"Endereço"_s, u"Bairro"_s, u"Cidade"_s, u"UF"_s, u"Código"_s, u"Empresa"_s}, u"cdcli"_s},
        {&reclamacao, reclamacao.btCliente, u"t_cli"_s, {u"decli"_s}, {u"Cliente"_s}, u"cdcli"_s},
        {&modelo, modelo.btnF2, u"t_modelo"_s, {u"descModelo"_s}, {u"Descrição"_s}, u"autocod"_s},
        {&marca, marca.btnF2, u"t_marca"_s, {u"descMarca"_s}, {u"Descrição"_s}, u"autocod"_s},
        {&acessorio, acessorio.btF2, u"t_acessorio"_s, {u"descAcess"_s}, {u"Descrição"_s}, u"autocod"_s},
    };
    dialogos.resposta.clear(); // every lookup cancelled
    for (const auto &c : casos) {
        SCOPED_TRACE(c.tela->metaObject()->className());
        abrir(*c.tela);
        dialogos.pedidos.clear();
        QTest::mouseClick(c.botao, Qt::LeftButton);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos[0].tabela, c.tabela);
        EXPECT_EQ(dialogos.pedidos[0].campos, c.campos);
        EXPECT_EQ(dialogos.pedidos[0].titulos, c.titulos);
        EXPECT_EQ(dialogos.pedidos[0].campoRetorno, c.retorno);
        EXPECT_TRUE(dialogos.pedidos[0].filtros.isEmpty());
        c.tela->close();
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The district, city and state lists are read in order; a piece shows its
// own stored ones, and "&Incluir" returns to the logged company's, with the
// number and the fields emptied.
TEST_P(TelasDaOSTest, IncluirReturnsToTheCompanysDistrictCityAndState)
{
    db().command(u"INSERT INTO t_uf (cduf, uf, deuf) VALUES (1, 'PA', 'PARA'), (2, 'MA', 'MARANHAO')"_s);
    db().command(u"INSERT INTO t_cid (autocod, decid, uf, cduf) VALUES (10, 'SAO LUIS', 'MA', 2), "
                 "(11, 'BELEM', 'PA', 1)"_s);
    db().command(u"INSERT INTO t_bai (autocod, debai) VALUES (1, 'JARDIM'), (2, 'CENTRO')"_s);
    contexto.empresa.setField(u"CIDEMP", u"SAO LUIS"_s);
    contexto.empresa.setField(u"ESTEMP", u"MA"_s);
    contexto.empresa.setField(u"BAIEMP", u"JARDIM"_s);
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, BAIRRO_INST, CIDADE_INST, UF_INST) VALUES "
                 "(11, 1, 'FILTRO', 'CENTRO', 'BELEM', 'PA')"_s);
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        const auto itens = [](QComboBox *c) {
            QStringList t;
            for (int k = 0; k < c->count(); ++k)
                t << c->itemText(k);
            return t;
        };
        EXPECT_EQ(itens(tela.cbCidade), (QStringList{u"BELEM"_s, u"SAO LUIS"_s}));
        EXPECT_EQ(itens(tela.cbUF), (QStringList{u"MA"_s, u"PA"_s}));
        EXPECT_EQ(itens(tela.cbBairro), (QStringList{u"CENTRO"_s, u"JARDIM"_s}));
        const QStringList daPeca{tela.cbBairro->currentText(), tela.cbCidade->currentText(), tela.cbUF->currentText()};
        EXPECT_EQ(daPeca, (QStringList{u"CENTRO"_s, u"BELEM"_s, u"PA"_s})) << "the piece's own";
        QTest::mouseClick(tela.btnIncluir, Qt::LeftButton);
        const QStringList daEmpresa{tela.cbBairro->currentText(), tela.cbCidade->currentText(),
                                    tela.cbUF->currentText()};
        EXPECT_EQ(daEmpresa, (QStringList{u"JARDIM"_s, u"SAO LUIS"_s, u"MA"_s})) << "the company's";
        EXPECT_TRUE(tela.edtCodigo->text().isEmpty());
        EXPECT_TRUE(tela.textos.value(u"DESCEQUIP"_s)->text().isEmpty());
        EXPECT_EQ(tela.focusWidget(), tela.textos.value(u"DESCEQUIP"_s));
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The order screen's grids bear their captions in order, the labour's
// with its accent.
TEST_P(TelasDaOSTest, TheOrdersGridsBearTheirCaptions)
{
    Tf_ordemServico tela(contexto);
    abrir(tela);
    EXPECT_EQ(titulos(tela.dgServico), QStringList{u"Serviço"_s});
    EXPECT_EQ(titulos(tela.dbgItens), (QStringList{u"Descrição Item"_s, u"Status"_s, u"Quant"_s, u"Valor Item"_s,
                                                    u"Valor Mão-Obra"_s, u"Total Item"_s}));
}

// The order shown is always the one "Num. OS" names: only Enter loads, so
// a number typed and left with Tab gives the box back the number of the
// order shown (a new order's empty box too), and one typed and saved by the
// button without leaving the box is loaded in place of saving the order
// shown under it.
TEST_P(TelasDaOSTest, ANumberTypedAndLeftOrSavedIsTheOrderShown)
{
    Tf_ordemServico tela(contexto);
    abrir(tela);
    QApplication::setActiveWindow(&tela);
    pedidoComServico(tela, u"10"_s, u"LIMPEZA"_s);
    QTest::mouseClick(tela.BitBtn2, Qt::LeftButton);
    pedidoComServico(tela, u"11"_s, u"REVISAO"_s);
    QTest::mouseClick(tela.BitBtn2, Qt::LeftButton);
    ASSERT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    const int maria = contar(u"SELECT autocod FROM t_os WHERE cdcli = 10"_s);
    const int jose = contar(u"SELECT autocod FROM t_os WHERE cdcli = 11"_s);
    ASSERT_NE(maria, jose);
    const auto servicos = [&tela] {
        QStringList s;
        for (int r = 0; r < tela.dgServico->rowCount(); ++r)
            s << tela.dgServico->item(r, 0)->text();
        return s;
    };
    redigitar(tela.dbCodOs, QString::number(jose));
    QTest::keyClick(tela.dbCodOs, Qt::Key_Tab);
    EXPECT_TRUE(tela.dbCodOs->text().isEmpty()) << "a new order's box stays empty";
    EXPECT_TRUE(tela.lbCliente->text().isEmpty());
    digitar(tela.dbCodOs, QString::number(maria));
    ASSERT_EQ(tela.lbCliente->text(), u"MARIA DA SILVA"_s);
    for (const QString &numero : {QString::number(jose), u"99"_s}) {
        redigitar(tela.dbCodOs, numero);
        QTest::keyClick(tela.dbCodOs, Qt::Key_Tab);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(tela.dbCodOs->text(), QString::number(maria)) << "the order shown, not " << numero.toStdString();
        EXPECT_EQ(tela.lbCliente->text(), u"MARIA DA SILVA"_s);
        EXPECT_EQ(servicos(), QStringList{u"LIMPEZA"_s});
    }
    // Saved by its key with another number, or none, typed over it and the
    // box not left: the order shown is stored with the quantity typed into
    // it, under its own number; the other order and the count stay.
    for (const QString &numero : {QString::number(jose), QString()}) {
        caixas.clear();
        digitar(tela.dbCodOs, QString::number(maria));
        ASSERT_EQ(tela.lbCliente->text(), u"MARIA DA SILVA"_s);
        const int filtro = linhaDoItem(tela, u"FILTRO DE AR"_s);
        ASSERT_GE(filtro, 0);
        const QString quant = numero.isEmpty() ? u"5"_s : u"3"_s;
        DigitarNaCelula(tela, filtro, 2, quant);
        redigitar(tela.dbCodOs, numero);
        tela.BitBtn2->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(contar(u"SELECT quant FROM t_osItens WHERE cdOs = ? AND cdItem = ?"_s, {maria, Filtro}),
                  quant.toInt())
            << numero.toStdString();
        EXPECT_EQ(contar(u"SELECT SUM(quant) FROM t_osItens WHERE cdOs = ?"_s, {jose}),
                  contar(u"SELECT COUNT(*) FROM t_osItens WHERE cdOs = ?"_s, {jose}));
        EXPECT_EQ(contar(u"SELECT cdcli FROM t_os WHERE autocod = ?"_s, {jose}), 11);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_os"_s), 2) << "no copy of the order shown";
        EXPECT_TRUE(tela.dbCodOs->text().isEmpty()) << "a new order follows the save";
    }
    EXPECT_EQ(dialogos.paginas, (QList<int>{1, 1, 1, 1}));
}

// A product's code names one row of one company: the service register
// links the product with that row's company, whichever company it works
// in, so that an order of the service finds the product it lists.
TEST_P(TelasDaOSTest, TheServiceRegisterLinksAProductWithItsOwnCompany)
{
    comAFilial();
    db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, preco, valorMaoObra, servicoSN) VALUES "
                 "(105, 2, 'ELEMENTO FILTRANTE', 12, 6, 'S')"_s);
    const struct
    {
        const char *regra;
        int empresa;
        QString termo, produto;
        int cdEmp;
    } casos[] = {
        {"the head office's product at the head office", 1, u"FILTRO"_s, u"FILTRO DE AR"_s, 1},
        {"the branch's product at the head office", 1, u"ELEMENTO"_s, u"ELEMENTO FILTRANTE"_s, 2},
        {"the head office's product at the branch", 2, u"CARGA"_s, u"CARGA DE GAS"_s, 1},
    };
    for (const auto &k : casos) {
        contexto.empresa.SetCDEMP(k.empresa);
        Tf_servico tela(contexto);
        abrir(tela);
        QTest::keyClicks(tela.dbDescricao, QString::fromLatin1(k.regra));
        modais.expect(EscolherNoModulo(k.termo, k.produto));
        QTest::mouseClick(tela.btMais, Qt::LeftButton);
        ASSERT_EQ(tela.sgItens->rowCount(), 1) << k.regra;
        EXPECT_EQ(tela.sgItens->item(0, 1)->text(), k.produto) << k.regra;
        caixas.clear();
        QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        const int servico = contar(u"SELECT autocod FROM t_serv WHERE descServ = ?"_s,
                                   {QString::fromLatin1(k.regra).toUpper()});
        ASSERT_GT(servico, 0) << k.regra;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_servItens WHERE cdServ = ?"_s, {servico}), 1) << k.regra;
        EXPECT_EQ(contar(u"SELECT cdEmp FROM t_servItens WHERE cdServ = ?"_s, {servico}), k.cdEmp) << k.regra;
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The service register's "+" looks up service products: its "Novo" opens
// the product register each time it is pressed and searches again, and
// the product double clicked is the one the service takes.
TEST_P(TelasDaOSTest, TheProductLookupOpensTheProductRegisterAndTakesTheRowDoubleClicked)
{
    int registros = 0;
    contexto.telas.registrar(u"Tf_CadPro"_s, [this, &registros](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *d = new QDialog(dono);
        d->setObjectName(u"f_CadPro"_s);
        modais.expect([this, &registros](QWidget *w) {
            EXPECT_EQ(w->objectName(), u"f_CadPro"_s);
            if (++registros == 1)
                db().command(u"INSERT INTO t_itens (cditem, cdemp, deitem, preco, valorMaoObra, servicoSN) VALUES "
                             "(104, 1, 'VALVULA', 30, 15, 'S')"_s);
            qobject_cast<QDialog *>(w)->reject();
        });
        return d;
    });
    Tf_servico tela(contexto);
    abrir(tela);
    modais.expect([&](QWidget *w) {
        auto *lookup = qobject_cast<Tf_consultaModuloOrdemServico *>(w);
        ASSERT_TRUE(lookup) << w->metaObject()->className();
        QTimer::singleShot(0, lookup, [lookup] {
            QTest::keyClicks(lookup->edPesquisa, u"V"_s);
            QTest::keyClick(lookup->edPesquisa, Qt::Key_Return);
            EXPECT_EQ(lookup->gResult->rowCount(), 0) << "no valve yet";
            QTest::mouseClick(lookup->btNovo, Qt::LeftButton);
            ASSERT_EQ(lookup->gResult->rowCount(), 1) << "searched again after the register";
            EXPECT_EQ(lookup->gResult->item(0, 0)->text(), u"VALVULA"_s);
            QTest::mouseClick(lookup->btNovo, Qt::LeftButton);
            lookup->edPesquisa->clear();
            QTest::mouseClick(lookup->btPesquisar, Qt::LeftButton);
            ASSERT_EQ(lookup->gResult->rowCount(), 4) << "the service products, the part left out";
            const int valvula = lookup->gResult->findItems(u"VALVULA"_s, Qt::MatchExactly).value(0)->row();
            const QPoint celula = lookup->gResult->visualItemRect(lookup->gResult->item(valvula, 0)).center();
            QTest::mouseClick(lookup->gResult->viewport(), Qt::LeftButton, {}, celula);
            QTest::mouseDClick(lookup->gResult->viewport(), Qt::LeftButton, {}, celula);
            EXPECT_FALSE(lookup->isVisible()) << "the double click chooses and closes";
            if (lookup->isVisible())
                lookup->reject();
        });
    });
    QTest::mouseClick(tela.btMais, Qt::LeftButton);
    EXPECT_EQ(registros, 2) << "the register shown at each press";
    ASSERT_EQ(tela.sgItens->rowCount(), 1);
    EXPECT_EQ(tela.sgItens->item(0, 0)->text(), u"104"_s);
    EXPECT_EQ(tela.sgItens->item(0, 1)->text(), u"VALVULA"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The technician dialog of the distribution takes its technicians from the
// module lookup its "+" opens, and "-" asks first: "Não" keeps the row.
TEST_P(TelasDaOSTest, TheTechnicianDialogTakesItsLookupsChoiceAndAsksBeforeRemoving)
{
    const int numero = pedidoComTecnicos(Revisao, Aguardando);
    Tf_distribuicaoServico tela(contexto);
    abrir(tela);
    digitar(tela.edNumOs, QString::number(numero));
    ASSERT_EQ(tela.sgItens->rowCount(), 1) << "the filter; the gas has no labour";
    const auto escolher = [this](const QString &procurado) {
        modais.expect([procurado](QWidget *w) {
            auto *lookup = qobject_cast<Tf_consultaModuloOrdemServico *>(w);
            ASSERT_TRUE(lookup) << w->metaObject()->className();
            EXPECT_EQ(lookup->gResult->horizontalHeaderItem(0)->text(), u"Técnico"_s);
            QTest::keyClicks(lookup->edPesquisa, procurado);
            QTest::keyClick(lookup->edPesquisa, Qt::Key_Return);
            ASSERT_EQ(lookup->gResult->rowCount(), 1);
            QTest::mouseClick(lookup->btFechar, Qt::LeftButton);
        });
    };
    const auto tecnicos = [](const Tf_selecionarTecnico *d) {
        QStringList t;
        for (int r = 0; r < d->sgTecnico->rowCount(); ++r)
            t << d->sgTecnico->item(r, 0)->text() + u'/' + d->sgTecnico->item(r, 1)->text();
        return t;
    };
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_selecionarTecnico *>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        EXPECT_EQ(d->lbItem->text(), u"FILTRO DE AR"_s);
        // The lookup opens modally from the dialog: its steps run once this
        // handler has returned, so that the guard sees the lookup.
        QTimer::singleShot(0, d, [&, d] {
            escolher(u"jo"_s);
            QTest::mouseClick(d->btMais, Qt::LeftButton);
            escolher(u"pe"_s);
            QTest::mouseClick(d->btMais, Qt::LeftButton);
            EXPECT_EQ(tecnicos(d), (QStringList{u"5/JOAO"_s, u"6/PEDRO"_s}));
            d->sgTecnico->setCurrentCell(0, 0);
            caixas.clear();
            caixas.answer(u"Não"_s);
            QTest::mouseClick(d->btMenos, Qt::LeftButton);
            EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão este Procedimento?"_s});
            EXPECT_EQ(tecnicos(d), (QStringList{u"5/JOAO"_s, u"6/PEDRO"_s})) << "\"Não\" keeps him";
            caixas.answer(u"Sim"_s);
            QTest::mouseClick(d->btMenos, Qt::LeftButton);
            EXPECT_EQ(tecnicos(d), QStringList{u"6/PEDRO"_s});
            QTest::mouseClick(d->btSalvar, Qt::LeftButton);
            if (d->isVisible())
                d->reject();
        });
    });
    ClicarDuasVezes(tela.sgItens, 0);
    caixas.clear();
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs"_s), 1);
    EXPECT_EQ(contar(u"SELECT cdTecnico FROM t_tecnicoItemOs WHERE cditem = ?"_s, {Filtro}), 6);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A number refused over an order entered on the distribution leaves that
// order shown and held: a technician chosen for one of its items then is
// stored by the save, not dropped with the order the screen let go.
TEST_P(TelasDaOSTest, ARefusedNumberKeepsTheDistributedOrder)
{
    const int numero = limpezaComJoaoNoFiltro();
    Tf_distribuicaoServico tela(contexto);
    abrir(tela);
    digitar(tela.edNumOs, QString::number(numero));
    ASSERT_EQ(tela.sgItens->rowCount(), 2);
    const struct
    {
        QString numero, dito;
    } casos[] = {
        {u"99"_s, u"Número de OS não está cadastrado no sistema..."_s},
        {QString(), u"Informe um número de OS..."_s},
    };
    for (const auto &k : casos) {
        caixas.clear();
        tela.edNumOs->clear();
        digitar(tela.edNumOs, k.numero);
        EXPECT_EQ(caixas.texts(), QStringList{k.dito}) << k.numero.toStdString();
        EXPECT_TRUE(tela.edNumOs->hasFocus());
        ASSERT_EQ(tela.sgItens->rowCount(), 2) << "the order entered is still the one shown";
    }
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<Tf_selecionarTecnico *>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        EXPECT_EQ(d->lbNumOs->text(), QString::number(numero));
        EXPECT_EQ(d->lbItem->text(), u"LIMPEZA DA SERPENTINA"_s);
        d->AdicionarTecnico(6);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    ClicarDuasVezes(tela.sgItens, 1);
    caixas.clear();
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT cdTecnico FROM t_tecnicoItemOs WHERE cditem = ?"_s, {MaoDeObra}), 6);
    EXPECT_EQ(contar(u"SELECT cdTecnico FROM t_tecnicoItemOs WHERE cditem = ?"_s, {Filtro}), 5);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_osItens WHERE cdstatus = ?"_s, {Manutencao}), 2);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A number typed over the order entered and not confirmed by Enter names no
// order the screen holds: leaving the box, or saving with the box held or
// emptied, gives it back the number of the order shown, and the save stores
// that order's choices, not the other order's.
TEST_P(TelasDaOSTest, ANumberTypedOverTheDistributedOrderIsTheOrderShown)
{
    const int numero = limpezaComJoaoNoFiltro();
    const int outra = pedidoGravado(Revisao, Aguardando);
    ASSERT_NE(numero, outra);
    auto tela = distribuicaoCom(numero);
    ASSERT_EQ(tela->sgItens->rowCount(), 2);
    naEscolhaDeTecnicos([&](Tf_selecionarTecnico *d) {
        d->AdicionarTecnico(6);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    ClicarDuasVezes(tela->sgItens, 1);
    const struct
    {
        const char *como;
        QString digitado;
        bool sai; // the box is left by Tab before the save
    } casos[] = {
        {"another order's number, the box left", QString::number(outra), true},
        {"another order's number, saved by the key in the box", QString::number(outra), false},
        {"an unknown number, saved by the key in the box", u"99"_s, false},
        {"the box emptied, saved by the key in the box", QString(), false},
    };
    QApplication::setActiveWindow(tela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    // The box's right-click menu is no leaving of it: its "Colar" adds to the
    // number typed, not to the order's number put back.
    redigitar(tela->edNumOs, u"7"_s);
    QApplication::clipboard()->setText(u"2"_s);
    EXPECT_TRUE(ColarPeloMenu(tela->edNumOs));
    EXPECT_EQ(tela->edNumOs->text(), u"72"_s);
    // Nor is a window opening over the screen, as a message does.
    {
        QWidget porCima;
        porCima.show();
        QApplication::setActiveWindow(&porCima);
        EXPECT_EQ(tela->edNumOs->text(), u"72"_s);
    }
    QApplication::setActiveWindow(tela.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(tela.get()));
    for (const auto &k : casos) {
        caixas.clear();
        redigitar(tela->edNumOs, k.digitado);
        if (k.sai) {
            QTest::keyClick(tela->edNumOs, Qt::Key_Tab);
            EXPECT_EQ(tela->edNumOs->text(), QString::number(numero)) << k.como << ", on leaving";
        }
        tela->btSalvar->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << k.como << ": " << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(tela->edNumOs->text(), QString::number(numero)) << k.como;
        EXPECT_EQ(tela->sgItens->rowCount(), 2) << k.como;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs WHERE cdOs = ?"_s, {numero}), 2) << k.como;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_osItens WHERE cdOs = ? AND cdstatus = ?"_s, {numero, Manutencao}),
                  2)
            << k.como;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs WHERE cdOs = ?"_s, {outra}), 0) << k.como;
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_osItens WHERE cdOs = ? AND cdstatus = ?"_s, {outra, Manutencao}),
                  0)
            << k.como;
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// Enter pressed again on the order entered in the distribution keeps what
// was chosen and not yet saved: the technician added to one item is stored
// by the save, and the one taken off the other item neither comes back nor
// leaves the order before the screen closes.
TEST_P(TelasDaOSTest, EnterAgainOnTheOrderEnteredKeepsTheTechniciansChosen)
{
    const int numero = limpezaComJoaoNoFiltro();
    auto tela = distribuicaoCom(numero);
    ASSERT_EQ(tela->sgItens->rowCount(), 2);
    naEscolhaDeTecnicos([&](Tf_selecionarTecnico *d) {
        ASSERT_EQ(d->sgTecnico->rowCount(), 1);
        d->sgTecnico->setCurrentCell(0, 0);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btMenos, Qt::LeftButton);
        d->reject();
    });
    ClicarDuasVezes(tela->sgItens, 0);
    naEscolhaDeTecnicos([&](Tf_selecionarTecnico *d) {
        d->AdicionarTecnico(6);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    ClicarDuasVezes(tela->sgItens, 1);
    caixas.clear();
    tela->edNumOs->setFocus();
    QTest::keyClick(tela->edNumOs, Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(tela->sgItens->rowCount(), 2);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs WHERE cdTecnico = 5"_s), 1)
        << "a technician taken off leaves the order when the screen closes";
    const struct
    {
        int linha;
        QString item;
        int tecnicos;
    } vistos[] = {{0, u"FILTRO DE AR"_s, 0}, {1, u"LIMPEZA DA SERPENTINA"_s, 1}};
    for (const auto &k : vistos) {
        naEscolhaDeTecnicos([&](Tf_selecionarTecnico *d) {
            EXPECT_EQ(d->lbItem->text(), k.item);
            EXPECT_EQ(d->sgTecnico->rowCount(), k.tecnicos) << k.item.toStdString();
            d->reject();
        });
        ClicarDuasVezes(tela->sgItens, k.linha);
    }
    caixas.clear();
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Item(ns) sem Técnico(s)\n\nFILTRO DE AR"_s});
    EXPECT_EQ(contar(u"SELECT cdTecnico FROM t_tecnicoItemOs WHERE cditem = ?"_s, {MaoDeObra}), 6);
    EXPECT_EQ(contar(u"SELECT cdItem FROM t_osItens WHERE cdstatus = ?"_s, {Manutencao}), MaoDeObra);
    QTest::mouseClick(tela->btFechar, Qt::LeftButton);
    tela.reset();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs"_s), 1);
    EXPECT_EQ(contar(u"SELECT cdTecnico FROM t_tecnicoItemOs"_s), 6);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// An item saved into a maintenance status that takes no technicians stays
// listed on the distribution until another order is entered, Enter again on
// its order included: a technician added to it afterwards is stored by the
// next save, and one taken off it leaves the order when the screen closes,
// as for every item listed.
TEST_P(TelasDaOSTest, AnItemSavedIntoMaintenanceKeepsTheChoicesMadeOnIt)
{
    db().command(u"UPDATE t_status SET permitirTrocaTecnico = 'N' WHERE autocod = ?"_s, {Manutencao});
    const int numero = pedidoComTecnicos(Limpeza, Aguardando);
    auto tela = distribuicaoCom(numero);
    ASSERT_EQ(tela->sgItens->rowCount(), 2);
    const auto acrescentar = [&](int linha, int tecnico, int jaListados) {
        naEscolhaDeTecnicos([&, tecnico, jaListados](Tf_selecionarTecnico *d) {
            EXPECT_EQ(d->sgTecnico->rowCount(), jaListados);
            d->AdicionarTecnico(tecnico);
            QTest::mouseClick(d->btSalvar, Qt::LeftButton);
        });
        ClicarDuasVezes(tela->sgItens, linha);
    };
    acrescentar(0, 5, 0);
    caixas.clear();
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Item(ns) sem Técnico(s)\n\nLIMPEZA DA SERPENTINA"_s});
    ASSERT_EQ(contar(u"SELECT cdstatus FROM t_osItens WHERE cdItem = ?"_s, {Filtro}), Manutencao);
    caixas.clear();
    tela->edNumOs->setFocus();
    QTest::keyClick(tela->edNumOs, Qt::Key_Return);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    ASSERT_EQ(tela->sgItens->rowCount(), 2);
    ASSERT_EQ(tela->sgItens->item(0, 0)->text(), u"FILTRO DE AR"_s);
    acrescentar(0, 6, 1);
    acrescentar(1, 6, 0);
    caixas.clear();
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs WHERE cditem = ?"_s, {Filtro}), 2);
    EXPECT_EQ(contar(u"SELECT cdTecnico FROM t_tecnicoItemOs WHERE cditem = ?"_s, {MaoDeObra}), 6);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_osItens WHERE cdstatus = ?"_s, {Manutencao}), 2);
    naEscolhaDeTecnicos([&](Tf_selecionarTecnico *d) {
        ASSERT_EQ(d->sgTecnico->rowCount(), 2);
        ASSERT_EQ(d->sgTecnico->item(0, 1)->text(), u"JOAO"_s);
        d->sgTecnico->setCurrentCell(0, 0);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btMenos, Qt::LeftButton);
        d->reject();
    });
    ClicarDuasVezes(tela->sgItens, 0);
    QTest::mouseClick(tela->btFechar, Qt::LeftButton);
    tela.reset();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs WHERE cditem = ?"_s, {Filtro}), 1);
    EXPECT_EQ(contar(u"SELECT cdTecnico FROM t_tecnicoItemOs WHERE cditem = ?"_s, {Filtro}), 6);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A technician the item has already is not listed twice by "+": with one
// row for him, "-" takes him off the item as the dialog then shows it.
TEST_P(TelasDaOSTest, ATechnicianChosenTwiceForAnItemIsListedOnce)
{
    const int numero = limpezaComJoaoNoFiltro();
    auto tela = distribuicaoCom(numero);
    ASSERT_EQ(tela->sgItens->rowCount(), 2);
    naEscolhaDeTecnicos([&](Tf_selecionarTecnico *d) {
        ASSERT_EQ(d->sgTecnico->rowCount(), 1);
        d->AdicionarTecnico(5);
        d->AdicionarTecnico(6);
        d->AdicionarTecnico(6);
        QStringList linhas;
        for (int r = 0; r < d->sgTecnico->rowCount(); ++r)
            linhas << d->sgTecnico->item(r, 1)->text();
        EXPECT_EQ(linhas, (QStringList{u"JOAO"_s, u"PEDRO"_s}));
        d->sgTecnico->setCurrentCell(0, 0);
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(d->btMenos, Qt::LeftButton);
        QTest::mouseClick(d->btSalvar, Qt::LeftButton);
    });
    ClicarDuasVezes(tela->sgItens, 0);
    QTest::mouseClick(tela->btSalvar, Qt::LeftButton);
    QTest::mouseClick(tela->btFechar, Qt::LeftButton);
    tela.reset();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_tecnicoItemOs WHERE cditem = ?"_s, {Filtro}), 1);
    EXPECT_EQ(contar(u"SELECT cdTecnico FROM t_tecnicoItemOs WHERE cditem = ?"_s, {Filtro}), 6);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The distribution and its technician choice as they are laid out: titles,
// the fields' captions, the grids' columns and the buttons, in order.
TEST_P(TelasDaOSTest, TheDistributionAndItsTechnicianChoiceBearTheirCaptions)
{
    const auto botoes = [](const QList<QPushButton *> &b) {
        QStringList t;
        for (const QPushButton *p : b)
            t << p->text();
        return t;
    };
    const auto rotulo = [](QWidget *campo) {
        for (const QFormLayout *f : campo->window()->findChildren<QFormLayout *>())
            if (auto *l = qobject_cast<QLabel *>(f->labelForField(campo)))
                return l->text();
        return QString();
    };
    const int numero = limpezaComJoaoNoFiltro();
    auto tela = distribuicaoCom(numero);
    EXPECT_EQ(tela->windowTitle(), u"Cadastro de Distribuição de Serviço"_s);
    EXPECT_EQ(rotulo(tela->edNumOs), u"Num. OS"_s);
    EXPECT_EQ(titulos(tela->sgItens), QStringList{u"Itens"_s});
    EXPECT_EQ(botoes({tela->btSalvar, tela->btFechar}), (QStringList{u"&Salvar"_s, u"&Fechar"_s}));
    naEscolhaDeTecnicos([&](Tf_selecionarTecnico *d) {
        EXPECT_EQ(d->windowTitle(), u"Selecionar Técnico"_s);
        EXPECT_EQ(rotulo(d->lbNumOs), u"Num. OS"_s);
        EXPECT_EQ(rotulo(d->lbItem), u"Item"_s);
        EXPECT_EQ(d->lbNumOs->text(), QString::number(numero));
        EXPECT_EQ(d->lbItem->text(), u"FILTRO DE AR"_s);
        EXPECT_EQ(titulos(d->sgTecnico), (QStringList{u"Código"_s, u"Técnico"_s}));
        ASSERT_EQ(d->sgTecnico->rowCount(), 1);
        EXPECT_EQ(d->sgTecnico->item(0, 0)->text(), u"5"_s);
        EXPECT_EQ(d->sgTecnico->item(0, 1)->text(), u"JOAO"_s);
        EXPECT_EQ(botoes({d->btMais, d->btMenos, d->btSalvar, d->btFechar}),
                  (QStringList{u"+"_s, u"-"_s, u"&Salvar"_s, u"&Fechar"_s}));
        d->reject();
    });
    ClicarDuasVezes(tela->sgItens, 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "+" of the technician choice looks the technicians up for whoever may
// distribute; "Novo" there opens the technician register (its "btNovo" and
// "btExcluir" off) only with that register's right, and says why without it.
// Either way the search runs again and the technician chosen is listed.
TEST_P(TelasDaOSTest, TheTechnicianLookupOpensWithoutTheRightToRegisterThem)
{
    setupServiceOrderScreens(contexto.telas);
    const int numero = pedidoComTecnicos(Limpeza, Aguardando);
    const struct
    {
        QStringList direitos;
        bool registro;
        QStringList ditos, achados, escolhidos;
    } casos[] = {
        {{u"DistribuiodosServios1"_s},
         false,
         {u"Usuário sem permissão para abrir \"Técnico\"."_s},
         {u"JOAO"_s, u"PEDRO"_s},
         {u"5/JOAO"_s}},
        {{u"DistribuiodosServios1"_s, u"cnico1"_s}, true, {}, {u"ANTONIO"_s, u"JOAO"_s, u"PEDRO"_s}, {u"7/ANTONIO"_s}},
    };
    for (const auto &k : casos) {
        SCOPED_TRACE(k.registro ? "with the register's right" : "without the register's right");
        db().command(u"DELETE FROM t_tecnico WHERE autocod = 7"_s);
        contexto.direitos = shell::DireitosDoUsuario(u"CAIXA1"_s, false, k.direitos);
        auto tela = distribuicaoCom(numero);
        ASSERT_EQ(tela->sgItens->rowCount(), 2);
        QStringList ditos, achados, escolhidos;
        naEscolhaDeTecnicos([&](Tf_selecionarTecnico *d) {
            // Each window opens modally from the one before: its steps run
            // once the handler that opened it has returned.
            QTimer::singleShot(0, d, [&, d] {
                modais.expect([&](QWidget *w) {
                    auto *lookup = qobject_cast<Tf_consultaModuloOrdemServico *>(w);
                    ASSERT_TRUE(lookup) << w->metaObject()->className();
                    if (k.registro)
                        modais.expect([this](QWidget *r) {
                            ASSERT_TRUE(qobject_cast<Tf_tecnico *>(r)) << r->metaObject()->className();
                            for (const char *nome : {"btNovo", "btExcluir"}) {
                                auto *b = r->findChild<QPushButton *>(QString::fromLatin1(nome));
                                ASSERT_TRUE(b) << nome;
                                EXPECT_FALSE(b->isEnabled()) << nome;
                            }
                            // What the register records, as it stores it.
                            db().command(u"INSERT INTO t_tecnico (autocod, nome, ativo) VALUES (7, 'ANTONIO', 'S')"_s);
                            r->close();
                        });
                    QTimer::singleShot(0, lookup, [&, lookup] {
                        caixas.clear();
                        QTest::mouseClick(lookup->btNovo, Qt::LeftButton);
                        ditos = caixas.texts();
                        for (int r = 0; r < lookup->gResult->rowCount(); ++r)
                            achados << lookup->gResult->item(r, 0)->text();
                        lookup->gResult->setCurrentCell(0, 0);
                        // Closed from here, the lookup would leave the choice
                        // the modal window while this loop may still run the
                        // guard's tick (due already when the handler above was
                        // slow), which finds the choice with nothing expected
                        // of it. The guard's own tick closes it instead: no
                        // other tick comes before the choice goes on.
                        modais.expect([lookup](QWidget *w) {
                            ASSERT_EQ(w, lookup);
                            QTest::mouseClick(lookup->btFechar, Qt::LeftButton);
                        });
                    });
                });
                QTest::mouseClick(d->btMais, Qt::LeftButton);
                for (int r = 0; r < d->sgTecnico->rowCount(); ++r)
                    escolhidos << d->sgTecnico->item(r, 0)->text() + u'/' + d->sgTecnico->item(r, 1)->text();
                d->reject();
            });
        });
        ClicarDuasVezes(tela->sgItens, 0);
        EXPECT_EQ(ditos, k.ditos);
        EXPECT_EQ(achados, k.achados);
        EXPECT_EQ(escolhidos, k.escolhidos);
        EXPECT_EQ(modais.unexpectedCount(), 0);
    }
}

// A customer's code typed over the one chosen and saved by the key without
// leaving its box is read first: the save is for the customer the box names
// (who has no service here yet), an unknown code stops it, and the first
// customer's services wait for him and are stored when he is typed back.
TEST_P(TelasDaOSTest, ACustomersCodeTypedAndSavedWithoutLeavingIsRead)
{
    Tf_ordemServico tela(contexto);
    abrir(tela);
    QApplication::setActiveWindow(&tela);
    pedidoComServico(tela, u"10"_s, u"LIMPEZA"_s);
    ASSERT_EQ(tela.dgServico->rowCount(), 1);
    const struct
    {
        QString codigo, dito, nome;
        int servicos;
    } casos[] = {
        {u"11"_s, u"Selecionar um ou mais serviço(s)"_s, u"JOSE PEREIRA"_s, 0},
        {u"98"_s, u"Cliente não encontrado!"_s, QString(), 0},
    };
    for (const auto &k : casos) {
        caixas.clear();
        redigitar(tela.dbCdCliente, k.codigo);
        tela.BitBtn2->click();
        EXPECT_EQ(caixas.texts(), QStringList{k.dito}) << k.codigo.toStdString();
        EXPECT_EQ(tela.lbCliente->text(), k.nome);
        EXPECT_EQ(tela.dgServico->rowCount(), k.servicos);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_os"_s), 0) << k.codigo.toStdString();
    }
    caixas.clear();
    tela.dbCdCliente->setFocus();
    QTest::keyClicks(tela.dbCdCliente, u"10"_s);
    tela.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT cdcli FROM t_os"_s), 10);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_osItens"_s), 2);
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
}

// A quantity typed into the item grid and saved by the key with the cell's
// editor still open is the quantity stored, as the cell shows it.
TEST_P(TelasDaOSTest, AQuantityLeftInItsCellIsStoredByTheSave)
{
    Tf_ordemServico tela(contexto);
    abrir(tela);
    QApplication::setActiveWindow(&tela);
    pedidoComServico(tela, u"10"_s, u"LIMPEZA"_s);
    const int filtro = linhaDoItem(tela, u"FILTRO DE AR"_s);
    ASSERT_GE(filtro, 0);
    tela.dbgItens->setFocus();
    tela.dbgItens->setCurrentCell(filtro, 2);
    tela.dbgItens->editItem(tela.dbgItens->item(filtro, 2));
    auto *editor = qobject_cast<QLineEdit *>(tela.focusWidget());
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, u"4"_s);
    caixas.clear();
    tela.BitBtn2->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT quant FROM t_osItens WHERE cdItem = ?"_s, {Filtro}), 4);
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
}

// "&Excluir" pressed by its key leaves the focus in the description, so the
// description is never left: the record deleted is still the one the text
// names, not the one "F2" showed before it was typed over.
TEST_P(TelasDaOSTest, DeletingByTheKeyTakesTheDescriptionTyped)
{
    const QString pergunta = u"Confirma Exclusão?"_s;
    struct Caso
    {
        const char *regra;
        QString digitado;
        QStringList mensagens;
        QList<int> restam; // of the one "F2" showed and the one typed
        bool recomeca;     // the screen emptied for the next record
    };
    // The keys of `tabela` among `chaves`, in order.
    auto restam = [this](const QString &tabela, const QString &chaves) {
        QList<int> out;
        QSqlQuery q = db().exec(u"SELECT autocod FROM %1 WHERE autocod IN (%2) ORDER BY autocod"_s.arg(tabela, chaves));
        while (q.next())
            out << q.value(0).toInt();
        return out;
    };
    const Caso marcas[] = {
        {"another brand's description", u"BRISA"_s, {pergunta}, {5}, true},
        {"a description of no brand, which stays typed", u"NOVA"_s, {}, {5, 8}, false},
    };
    {
        Tf_marca tela(contexto);
        abrir(tela);
        for (const Caso &c : marcas) {
            SCOPED_TRACE(c.regra);
            db().command(u"DELETE FROM t_marca WHERE autocod IN (5, 8)"_s);
            db().command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (5, 'GELADAO'), (8, 'BRISA')"_s);
            caixas.clear();
            dialogos.resposta = u"5"_s;
            QTest::mouseClick(tela.btnF2, Qt::LeftButton);
            ASSERT_EQ(tela.edtDescricao->text(), u"GELADAO"_s);
            tela.edtDescricao->setFocus();
            tela.edtDescricao->selectAll();
            QTest::keyClicks(tela.edtDescricao, c.digitado);
            caixas.answer(u"Sim"_s);
            tela.btnExcluir->click(); // as its Alt key does: the focus stays
            EXPECT_EQ(caixas.texts(), c.mensagens);
            EXPECT_EQ(restam(u"t_marca"_s, u"5, 8"_s), c.restam);
            EXPECT_EQ(tela.edtDescricao->text().isEmpty(), c.recomeca);
        }
    }
    const Caso modelos[] = {
        {"another model of the brand", u"PORTATIL 9000"_s, {pergunta}, {6}, true},
        {"a description of no model", u"NOVO"_s, {}, {6, 9}, true},
    };
    db().command(u"DELETE FROM t_marca WHERE autocod IN (5, 8)"_s);
    db().command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (5, 'GELADAO')"_s);
    Tf_modelo tela(contexto);
    abrir(tela);
    for (const Caso &c : modelos) {
        SCOPED_TRACE(c.regra);
        db().command(u"DELETE FROM t_modelo WHERE autocod IN (6, 9)"_s);
        db().command(u"INSERT INTO t_modelo (autocod, cdMarca, descModelo) VALUES (6, 5, 'JANELA 7000'), "
                     "(9, 5, 'PORTATIL 9000')"_s);
        caixas.clear();
        dialogos.resposta = u"6"_s;
        QTest::mouseClick(tela.btnF2, Qt::LeftButton);
        ASSERT_EQ(tela.edtDescricao->text(), u"JANELA 7000"_s);
        ASSERT_EQ(tela.cbMarcas->currentText(), u"GELADAO"_s);
        tela.edtDescricao->setFocus();
        tela.edtDescricao->selectAll();
        QTest::keyClicks(tela.edtDescricao, c.digitado);
        caixas.answer(u"Sim"_s);
        tela.btnExcluir->click();
        EXPECT_EQ(caixas.texts(), c.mensagens);
        EXPECT_EQ(restam(u"t_modelo"_s, u"6, 9"_s), c.restam);
        EXPECT_EQ(tela.edtDescricao->text().isEmpty(), c.recomeca);
    }
}

// "&Excluir" deletes the record on the screen: nothing from an empty screen,
// also with a stored brand or model of no description, and the one "F2"
// showed, not another of its description (a second brand of that text, a
// model of the same brand, a model of a brand no longer listed), by the key
// as by a click.
TEST_P(TelasDaOSTest, TheDeleteTakesTheRecordOnTheScreenAndNothingFromAnEmptyOne)
{
    const QString pergunta = u"Confirma Exclusão?"_s;
    const auto chaves = [this](const QString &tabela) {
        QList<int> out;
        QSqlQuery q = db().exec(u"SELECT autocod FROM %1 ORDER BY autocod"_s.arg(tabela));
        while (q.next())
            out << q.value(0).toInt();
        return out;
    };
    // A model of no description under the brand of no description in the
    // model register's cases, so the brand stays free in the brand's.
    const auto comOsRegistros = [this](bool modelo) {
        db().command(u"DELETE FROM t_modelo"_s);
        db().command(u"DELETE FROM t_marca"_s);
        db().command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (5, 'BRISA'), (7, ''), (8, 'BRISA')"_s);
        db().command(u"INSERT INTO t_modelo (autocod, cdMarca, descModelo) VALUES (16, 5, 'PORTATIL'), "
                     "(17, 5, 'PORTATIL'), (19, 99, 'PORTATIL')"_s);
        if (modelo)
            db().command(u"INSERT INTO t_modelo (autocod, cdMarca, descModelo) VALUES (20, 7, '')"_s);
    };
    const struct
    {
        const char *regra;
        bool modelo;     // the model register, else the brand one
        QString mostrado; // chosen by "F2"; none: the empty screen
        bool pelaTecla;
        QStringList mensagens;
        QList<int> restam;
    } casos[] = {
        {"an empty brand screen, by the key", false, QString(), true, {}, {5, 7, 8}},
        {"an empty brand screen, by a click", false, QString(), false, {}, {5, 7, 8}},
        {"the second brand of a text, by the key", false, u"8"_s, true, {pergunta}, {5, 7}},
        {"the second brand of a text, by a click", false, u"8"_s, false, {pergunta}, {5, 7}},
        {"an empty model screen, by the key", true, QString(), true, {}, {16, 17, 19, 20}},
        {"an empty model screen, by a click", true, QString(), false, {}, {16, 17, 19, 20}},
        {"the second model of a brand, by the key", true, u"17"_s, true, {pergunta}, {16, 19, 20}},
        {"a model of a brand not listed, by the key", true, u"19"_s, true, {pergunta}, {16, 17, 20}},
        {"a model of a brand not listed, by a click", true, u"19"_s, false, {pergunta}, {16, 17, 20}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        comOsRegistros(c.modelo);
        const std::unique_ptr<QDialog> janela(c.modelo ? static_cast<QDialog *>(new Tf_modelo(contexto))
                                                       : new Tf_marca(contexto));
        auto *tela = static_cast<CadastroPorDescricao *>(janela.get());
        abrir(*tela);
        if (!c.mostrado.isEmpty()) {
            dialogos.resposta = c.mostrado;
            QTest::mouseClick(tela->btnF2, Qt::LeftButton);
            ASSERT_FALSE(tela->edtDescricao->text().isEmpty());
        }
        // The description entered and left, or still holding the keyboard.
        tela->edtDescricao->setFocus();
        QTest::keyClick(tela->edtDescricao, Qt::Key_End);
        if (c.modelo) {
            QTest::keyClick(tela->edtDescricao, Qt::Key_Tab);
            const QComboBox *marcas = static_cast<Tf_modelo *>(tela)->cbMarcas;
            EXPECT_EQ(marcas->currentText(), c.mostrado == u"17"_s ? u"BRISA"_s : QString())
                << "no brand for an empty description or a brand not listed";
            tela->edtDescricao->setFocus();
        }
        caixas.clear();
        caixas.answer(u"Sim"_s);
        if (c.pelaTecla)
            tela->btnExcluir->click(); // as its Alt key does: the focus stays
        else
            QTest::mouseClick(tela->btnExcluir, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), c.mensagens);
        EXPECT_EQ(chaves(c.modelo ? u"t_modelo"_s : u"t_marca"_s), c.restam);
        EXPECT_TRUE(tela->edtDescricao->text().isEmpty()) << "the screen starts again";
        tela->close();
    }
}

// The brand or model "F2" showed, changed or deleted at another terminal
// before the save or the delete, is not the one on screen any more: a save
// writes the text as the register finds it now (a brand of no such text is
// a new one) and a delete takes nothing the screen no longer shows. An
// accessory deleted meanwhile is not reported saved: its text stays and is
// saved next as a new accessory.
TEST_P(TelasDaOSTest, ARecordChangedAtAnotherTerminalAfterTheLookupIsNotTheOneSavedOrDeleted)
{
    const QString pergunta = u"Confirma Exclusão?"_s;
    // The rows of `tabela`, those set up here by their key, new ones as "*".
    const auto linhas = [this](const QString &colunas, const QString &tabela) {
        QStringList out;
        QSqlQuery q = db().exec(u"SELECT autocod, %1 FROM %2"_s.arg(colunas, tabela));
        while (q.next()) {
            const int chave = q.value(0).toInt();
            QStringList l{chave == 5 || chave == 6 || chave == 8 ? QString::number(chave) : u"*"_s};
            for (int i = 1; i < q.record().count(); ++i)
                l << q.value(i).toString().trimmed();
            out << l.join(u':');
        }
        out.sort();
        return out;
    };
    const struct
    {
        const char *regra;
        bool modelo;
        QString outroTerminal;
        bool salvar, pelaTecla;
        QStringList mensagens, restam;
    } casos[] = {
        {"a brand renamed, saved by the key", false, u"UPDATE t_marca SET descMarca = 'FRIGELAR' WHERE autocod = 5"_s,
         true, true, {u"Cadastro Realizado com Sucesso!!!"_s}, {u"*:GELADAO"_s, u"5:FRIGELAR"_s, u"8:BRISA"_s}},
        {"a brand deleted, saved by a click", false, u"DELETE FROM t_marca WHERE autocod = 5"_s, true, false,
         {u"Cadastro Realizado com Sucesso!!!"_s}, {u"*:GELADAO"_s, u"8:BRISA"_s}},
        {"a brand renamed, deleted by the key", false, u"UPDATE t_marca SET descMarca = 'FRIGELAR' WHERE autocod = 5"_s,
         false, true, {}, {u"5:FRIGELAR"_s, u"8:BRISA"_s}},
        {"a brand renamed, deleted by a click", false,
         u"UPDATE t_marca SET descMarca = 'FRIGELAR' WHERE autocod = 5"_s, false, false, {}, {u"5:FRIGELAR"_s, u"8:BRISA"_s}},
        {"a model renamed, deleted by the key", true,
         u"UPDATE t_modelo SET descModelo = 'JANELA 9000' WHERE autocod = 6"_s, false, true, {}, {u"6:5:JANELA 9000"_s}},
        {"a model moved to another brand, deleted by a click", true, u"UPDATE t_modelo SET cdMarca = 8 WHERE autocod = 6"_s,
         false, false, {}, {u"6:8:JANELA 7000"_s}},
        {"a model deleted, saved by the key", true, u"DELETE FROM t_modelo WHERE autocod = 6"_s, true, true,
         {u"Cadastro Salvo com Sucesso!!!"_s}, {u"*:5:JANELA 7000"_s}},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"DELETE FROM t_modelo"_s);
        db().command(u"DELETE FROM t_marca"_s);
        db().command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (5, 'GELADAO'), (8, 'BRISA')"_s);
        if (c.modelo)
            db().command(u"INSERT INTO t_modelo (autocod, cdMarca, descModelo) VALUES (6, 5, 'JANELA 7000')"_s);
        const std::unique_ptr<QDialog> janela(c.modelo ? static_cast<QDialog *>(new Tf_modelo(contexto))
                                                       : new Tf_marca(contexto));
        auto *tela = static_cast<CadastroPorDescricao *>(janela.get());
        abrir(*tela);
        dialogos.resposta = c.modelo ? u"6"_s : u"5"_s;
        QTest::mouseClick(tela->btnF2, Qt::LeftButton);
        ASSERT_EQ(tela->edtDescricao->text(), c.modelo ? u"JANELA 7000"_s : u"GELADAO"_s);
        tela->edtDescricao->setFocus();
        db().command(c.outroTerminal);
        caixas.clear();
        if (!c.salvar)
            caixas.answer(u"Sim"_s);
        QPushButton *botao = c.salvar ? tela->btnSalvar : tela->btnExcluir;
        if (c.pelaTecla)
            botao->click(); // as its Alt key does: the focus stays
        else
            QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), c.mensagens);
        EXPECT_EQ(c.modelo ? linhas(u"cdMarca, descModelo"_s, u"t_modelo"_s) : linhas(u"descMarca"_s, u"t_marca"_s),
                  c.restam);
        tela->close();
    }

    Tf_acessorioEquipamento acessorio(contexto);
    abrir(acessorio);
    const int suporte = CadastroDeAcessorios(db()).Incluir(u"suporte"_s);
    dialogos.resposta = QString::number(suporte);
    QTest::keyClick(acessorio.dbDescricao, Qt::Key_F2);
    ASSERT_EQ(acessorio.dbDescricao->text(), u"SUPORTE"_s);
    db().command(u"DELETE FROM t_acessorio WHERE autocod = ?"_s, {suporte});
    QTest::keyClicks(acessorio.dbDescricao, u" de parede"_s);
    caixas.clear();
    QTest::mouseClick(acessorio.btSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{MensagemDeAcessorioExcluido()});
    EXPECT_EQ(acessorio.dbDescricao->text(), u"SUPORTE DE PAREDE"_s) << "the text typed stays";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessorio"_s), 0);
    caixas.clear();
    QTest::mouseClick(acessorio.btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessorio WHERE descAcess = 'SUPORTE DE PAREDE'"_s), 1)
        << "saved again, as a new accessory";
    EXPECT_TRUE(acessorio.dbDescricao->text().isEmpty());
}

// A stored model's description typed and saved at once, the keyboard still
// in the description (as "&Salvar" by its key leaves it) or by a click: the
// model is found with its brand and saved in place, never refused for want
// of a brand.
TEST_P(TelasDaOSTest, AModelTypedAndSavedAtOnceIsTheStoredOneWithItsBrand)
{
    db().command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (5, 'GELADAO')"_s);
    db().command(u"INSERT INTO t_modelo (autocod, cdMarca, descModelo) VALUES (6, 5, 'JANELA 7000')"_s);
    Tf_modelo tela(contexto);
    abrir(tela);
    const struct
    {
        const char *regra;
        std::function<void()> salvar;
    } casos[] = {
        {"by its key", [&] { tela.btnSalvar->click(); }},
        {"by a click", [&] { QTest::mouseClick(tela.btnSalvar, Qt::LeftButton); }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        tela.btnNovo->click();
        caixas.clear();
        ASSERT_EQ(tela.cbMarcas->currentIndex(), 0) << "no brand chosen";
        tela.edtDescricao->setFocus();
        QTest::keyClicks(tela.edtDescricao, u"janela 7000"_s);
        c.salvar();
        EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro Salvo com Sucesso!!!"_s});
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_modelo WHERE descModelo = 'JANELA 7000'"_s), 1);
        EXPECT_EQ(contar(u"SELECT cdMarca FROM t_modelo WHERE autocod = 6"_s), 5);
    }
}

// A brand typed into the list, by its first letters completed by the list
// or whole in other letters' case, is the listed brand the box shows, saved
// by the key as by a click, and the one whose model the key deletes; a
// brand not listed is refused.
TEST_P(TelasDaOSTest, ABrandTypedIntoItsListIsTheListedOne)
{
    db().command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (5, 'GELADAO'), (6, 'FRIGELAR')"_s);
    Tf_modelo tela(contexto);
    abrir(tela);
    const struct
    {
        const char *regra;
        QString digitado, mostrado;
        int marca;
        bool pelaTecla;
    } casos[] = {
        {"first letters, by the key", u"frio"_s, u"FRIOMAX"_s, Marca, true},
        {"first letters, by a click", u"frio"_s, u"FRIOMAX"_s, Marca, false},
        {"first letters of another, by the key", u"fri"_s, u"FRIGELAR"_s, 6, true},
        {"whole, in small letters, by a click", u"geladao"_s, u"GELADAO"_s, 5, false},
        {"whole, in small letters, by the key", u" geladao "_s, u"GELADAO"_s, 5, true},
        {"whole, with blanks around, by a click", u" geladao "_s, u"GELADAO"_s, 5, false},
    };
    int n = 0;
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        tela.btnNovo->click();
        caixas.clear();
        const QString modelo = u"JANELA %1"_s.arg(++n);
        QTest::keyClicks(tela.edtDescricao, modelo);
        QTest::keyClick(tela.edtDescricao, Qt::Key_Return);
        ASSERT_EQ(tela.focusWidget(), tela.cbMarcas);
        QTest::keyClicks(tela.cbMarcas->lineEdit(), c.digitado);
        EXPECT_EQ(tela.cbMarcas->currentText().trimmed().toUpper(), c.mostrado) << "what the box shows";
        if (c.pelaTecla)
            tela.btnSalvar->click();
        else
            QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro Salvo com Sucesso!!!"_s});
        EXPECT_EQ(contar(u"SELECT cdMarca FROM t_modelo WHERE descModelo = ?"_s, {modelo}), c.marca);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_marca"_s), 3) << "no brand added";
    }
    // Left by Enter, the box shows the listed brand's own writing.
    tela.edtDescricao->setFocus();
    QTest::keyClicks(tela.edtDescricao, u"janela 9"_s);
    QTest::keyClick(tela.edtDescricao, Qt::Key_Return);
    QTest::keyClicks(tela.cbMarcas->lineEdit(), u"Geladao"_s);
    QTest::keyClick(tela.cbMarcas->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(tela.cbMarcas->currentText(), u"GELADAO"_s);
    EXPECT_EQ(tela.cbMarcas->currentIndex(), tela.cbMarcas->findText(u"GELADAO"_s));
    EXPECT_EQ(tela.cbMarcas->count(), 4) << "nothing added to the list";
    caixas.clear();
    tela.btnNovo->click();
    QTest::keyClicks(tela.edtDescricao, u"janela 10"_s);
    QTest::keyClick(tela.edtDescricao, Qt::Key_Return);
    QTest::keyClicks(tela.cbMarcas->lineEdit(), u"outra"_s);
    tela.btnSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Campo Marca Obrigatório"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_modelo WHERE descModelo = 'JANELA 10'"_s), 0);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_marca"_s), 3);
    // Two brands' models of one description, the first shown by "F2".
    db().command(u"INSERT INTO t_modelo (autocod, cdMarca, descModelo) VALUES (16, 5, 'PORTATIL 9000'), "
                 "(19, 1, 'PORTATIL 9000')"_s);
    tela.btnNovo->click();
    dialogos.resposta = u"16"_s;
    QTest::mouseClick(tela.btnF2, Qt::LeftButton);
    ASSERT_EQ(tela.cbMarcas->currentText(), u"GELADAO"_s);
    tela.cbMarcas->setFocus();
    tela.cbMarcas->lineEdit()->selectAll();
    QTest::keyClicks(tela.cbMarcas->lineEdit(), u"frio"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    tela.btnExcluir->click(); // as its Alt key does: the keyboard stays in the list
    EXPECT_EQ(caixas.texts(), QStringList{u"Confirma Exclusão?"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_modelo WHERE autocod = 16"_s), 1) << "the other brand's model stays";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_modelo WHERE autocod = 19"_s), 0) << "the typed brand's model goes";
}

// The complaint-choice dialog driven by its keys: the arrows move to a
// complaint and "&Fechar" closes with that one; Esc closes with none, and a
// new complaint of the customer starts, emptied of the one shown before.
TEST_P(TelasDaOSTest, TheComplaintIsChosenByTheKeys)
{
    DuasReclamacoesDaMaria(db());
    const struct
    {
        const char *regra;
        QList<int> teclas;
        QString texto;
        int equipamento;
        QStringList procedimentos;
    } casos[] = {
        {"Down, then Fechar", {Qt::Key_Down}, u"FAZ BARULHO"_s, 8, {u"LIMPEZA"_s}},
        {"Down, Up, then Fechar", {Qt::Key_Down, Qt::Key_Up}, u"NAO GELA"_s, 7, {u"TESTE DE GAS"_s}},
        {"Esc", {Qt::Key_Escape}, QString(), -1, {}},
    };
    Tf_reclamacaoCliente tela(contexto);
    abrir(tela);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        escolherNaPesquisa(Cliente, [&c](Tf_pesquisaReclamacaoCliente *d) {
            ASSERT_EQ(d->gdReclamacoes->rowCount(), 2);
            d->gdReclamacoes->setFocus();
            for (int k : c.teclas)
                QTest::keyClick(d->focusWidget(), Qt::Key(k));
            if (c.teclas.last() != Qt::Key_Escape)
                QTest::mouseClick(d->btFechar, Qt::LeftButton);
            EXPECT_FALSE(d->isVisible()) << "closed";
            if (d->isVisible())
                d->reject();
        });
        QTest::keyClick(tela.dbCdCliente, Qt::Key_F2);
        EXPECT_EQ(tela.dbCdCliente->text(), u"10"_s);
        EXPECT_EQ(tela.dbReclamacao->toPlainText(), c.texto);
        EXPECT_EQ(tela.dblEquipamento->currentIndex() >= 0 ? tela.dblEquipamento->currentData().toInt() : -1,
                  c.equipamento);
        QStringList procedimentos;
        for (int r = 0; r < tela.sgProcedimento->rowCount(); ++r)
            procedimentos << tela.sgProcedimento->item(r, 1)->text();
        EXPECT_EQ(procedimentos, c.procedimentos);
    }
    // After Esc the save is a new complaint; the one shown before is unchanged.
    for (QComboBox *lista : {tela.dblMarca, tela.dblModelo, tela.dblEquipamento}) {
        lista->setFocus();
        QTest::keyClick(lista, Qt::Key_Down);
        ASSERT_GE(lista->currentIndex(), 0);
    }
    QTest::keyClicks(tela.dbReclamacao, u"PINGA AGUA"_s);
    tela.AdicionarProcedimento(2);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli WHERE cdcli = 10"_s), 3);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli WHERE descRecla = 'NAO GELA' AND cdEquip = 7"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_reclaCli WHERE descRecla = 'PINGA AGUA' AND dataCadastro IS NOT NULL"_s),
              1);
}

// A brand is its description: the one "F2" showed, saved as it is, stays the
// one brand; typed over, it is saved as a new brand and the shown one keeps
// its own description, also when "&Salvar" is pressed from the description.
TEST_P(TelasDaOSTest, ABrandTypedOverTheLookupIsANewBrand)
{
    const struct
    {
        const char *regra;
        QString digitado;
        QStringList marcas; // every stored description, by key
    } casos[] = {
        {"saved as shown", QString(), {u"FRIOMAX"_s}},
        {"typed over", u"frio max"_s, {u"FRIOMAX"_s, u"FRIO MAX"_s}},
    };
    Tf_marca tela(contexto);
    abrir(tela);
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        dialogos.resposta = QString::number(Marca);
        QTest::mouseClick(tela.btnF2, Qt::LeftButton);
        ASSERT_EQ(tela.edtDescricao->text(), u"FRIOMAX"_s);
        if (!c.digitado.isEmpty()) {
            tela.edtDescricao->setFocus();
            tela.edtDescricao->selectAll();
            QTest::keyClicks(tela.edtDescricao, c.digitado);
        }
        tela.btnSalvar->click(); // as its Alt key does: the description is not left
        EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro Realizado com Sucesso!!!"_s});
        QStringList marcas;
        QSqlQuery q = db().exec(u"SELECT descMarca FROM t_marca ORDER BY autocod"_s);
        while (q.next())
            marcas << q.value(0).toString().trimmed();
        EXPECT_EQ(marcas, c.marcas);
        EXPECT_TRUE(tela.edtDescricao->text().isEmpty()) << "the screen starts again";
    }
}

// A brand or model is found by its text whatever the case of its letters,
// as the shop's database compares texts: the boxes write in capitals, so a
// brand or model stored in other letters ("Samsung") is the one typed, saved
// as that row and never as a second one beside it. A longer text is still
// another brand.
TEST_P(TelasDaOSTest, ABrandOrModelStoredInOtherLettersIsTheOneTyped)
{
    const auto guardar = [this] {
        db().command(u"DELETE FROM t_modelo WHERE autocod = 30"_s);
        db().command(u"DELETE FROM t_marca WHERE autocod IN (20, 21, 22)"_s);
        db().command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (20, 'Samsung'), (21, 'Elétrica'), "
                     "(22, 'Samsung Pro')"_s);
        db().command(u"INSERT INTO t_modelo (autocod, cdMarca, descModelo) VALUES (30, 20, 'Janela 9000')"_s);
    };
    const struct
    {
        const char *regra;
        QString digitado;
        QString guardadas;
    } casos[] = {
        {"small letters: the stored brand", u"samsung"_s, u"1/FRIOMAX | 20/SAMSUNG | 21/Elétrica | 22/Samsung Pro"_s},
        {"accented letters: the stored brand", u"elétrica"_s, u"1/FRIOMAX | 20/Samsung | 21/ELÉTRICA | 22/Samsung Pro"_s},
        {"a longer text: another brand", u"samsung p"_s,
         u"1/FRIOMAX | 20/Samsung | 21/Elétrica | 22/Samsung Pro | new/SAMSUNG P"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        guardar();
        caixas.clear();
        Tf_marca tela(contexto);
        abrir(tela);
        teclar(tela.edtDescricao, c.digitado);
        tela.btnSalvar->click(); // as its Alt key does: the description is not left
        EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro Realizado com Sucesso!!!"_s});
        EXPECT_EQ(Guardados(u"t_marca"_s, u"descMarca"_s, {1, 20, 21, 22}), c.guardadas.toStdString());
        db().command(u"DELETE FROM t_marca WHERE autocod NOT IN (1, 20, 21, 22)"_s);
    }

    // The model typed in small letters shows its stored brand and is saved
    // as that model.
    guardar();
    caixas.clear();
    Tf_modelo modelo(contexto);
    abrir(modelo);
    QTest::keyClicks(modelo.edtDescricao, u"janela 9000"_s);
    QTest::keyClick(modelo.edtDescricao, Qt::Key_Return);
    EXPECT_EQ(modelo.cbMarcas->currentText().toStdString(), "Samsung") << "the stored model's brand";
    modelo.btnSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro Salvo com Sucesso!!!"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_modelo WHERE cdMarca = 20"_s), 1) << "no second model";
    EXPECT_EQ(db().scalar(u"SELECT descModelo FROM t_modelo WHERE autocod = 30"_s).toString().trimmed().toStdString(),
              "JANELA 9000");
}

// Typed in other letters, the brand or model saved or deleted is the one
// stored: the one stored exactly as the box writes it before another writing
// of the same text, which is not renamed or removed; and of a model, the one
// of the brand chosen, the same text under another brand staying.
TEST_P(TelasDaOSTest, ABrandOrModelTypedInOtherLettersIsTheStoredOneSavedOrDeleted)
{
    const QString marcas = u"1/FRIOMAX | 20/Samsung | 21/Elétrica | 25/SAMSUNG | 26/Artico | 27/ARTICO"_s;
    const QString modelos = u"1/SPLIT 12000 | 30/Câmara 9 | 31/CÂMARA 9 | 32/Janela 9000 | 33/JANELA 9000"_s;
    const auto sem = [](const QString &linhas, const QString &linha) {
        QStringList l = linhas.split(u" | "_s);
        l.removeOne(linha);
        return l.join(u" | "_s);
    };
    const QString salvaMarca = u"Cadastro Realizado com Sucesso!!!"_s;
    const QString salvoModelo = u"Cadastro Salvo com Sucesso!!!"_s;
    const QString pergunta = u"Confirma Exclusão?"_s;
    const struct
    {
        const char *regra;
        bool modelo;
        QString digitado;
        QString mostrada; // the brand shown once the model's text is left
        QString escolhida; // the brand then chosen
        bool excluir;
        QString ficam;
        QString mensagem;
    } casos[] = {
        {"a brand in two writings saved", false, u"artico"_s, {}, {}, false, marcas, salvaMarca},
        {"a brand in two writings deleted", false, u"artico"_s, {}, {}, true, sem(marcas, u"27/ARTICO"_s), pergunta},
        {"an accented brand deleted", false, u"elétrica"_s, {}, {}, true, sem(marcas, u"21/Elétrica"_s), pergunta},
        {"the chosen brand's model deleted", true, u"câmara 9"_s, {}, u"Samsung"_s, true,
         sem(modelos, u"30/Câmara 9"_s), pergunta},
        {"the same text under another brand deleted", true, u"câmara 9"_s, {}, u"FRIOMAX"_s, true,
         sem(modelos, u"31/CÂMARA 9"_s), pergunta},
        {"a model in two writings saved", true, u"janela 9000"_s, u"SAMSUNG"_s, {}, false, modelos, salvoModelo},
        {"a model in two writings deleted", true, u"janela 9000"_s, u"SAMSUNG"_s, {}, true,
         sem(modelos, u"33/JANELA 9000"_s), pergunta},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"DELETE FROM t_modelo WHERE autocod <> 1"_s);
        db().command(u"DELETE FROM t_marca WHERE autocod <> 1"_s);
        db().command(u"INSERT INTO t_marca (autocod, descMarca) VALUES (20, 'Samsung'), (21, 'Elétrica'), "
                     "(25, 'SAMSUNG'), (26, 'Artico'), (27, 'ARTICO')"_s);
        db().command(u"INSERT INTO t_modelo (autocod, cdMarca, descModelo) VALUES (30, 20, 'Câmara 9'), "
                     "(31, 1, 'CÂMARA 9'), (32, 25, 'Janela 9000'), (33, 25, 'JANELA 9000')"_s);
        caixas.clear();
        if (c.excluir)
            caixas.answer(u"Sim"_s);
        if (c.modelo) {
            Tf_modelo tela(contexto);
            abrir(tela);
            teclar(tela.edtDescricao, c.digitado);
            QTest::keyClick(tela.edtDescricao, Qt::Key_Return);
            if (!c.mostrada.isEmpty())
                EXPECT_EQ(tela.cbMarcas->currentText(), c.mostrada);
            if (!c.escolhida.isEmpty()) {
                ASSERT_GE(tela.cbMarcas->findText(c.escolhida), 0);
                tela.cbMarcas->setCurrentIndex(tela.cbMarcas->findText(c.escolhida));
            }
            (c.excluir ? tela.btnExcluir : tela.btnSalvar)->click();
            EXPECT_EQ(Guardados(u"t_modelo"_s, u"descModelo"_s, {1, 30, 31, 32, 33}), c.ficam.toStdString());
        } else {
            Tf_marca tela(contexto);
            abrir(tela);
            teclar(tela.edtDescricao, c.digitado);
            (c.excluir ? tela.btnExcluir : tela.btnSalvar)->click(); // as its Alt key does: the text is not left
            EXPECT_EQ(Guardados(u"t_marca"_s, u"descMarca"_s, {1, 20, 21, 25, 26, 27}), c.ficam.toStdString());
        }
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
    }
}

// The model is typed freely, but the list stores it in a column of 100
// characters: the box takes no more, so what is saved is what it shows.
TEST_P(TelasDaOSTest, AModelTypedLongerThanItsColumnIsCutByItsBox)
{
    const QString longo = QString(60, u'A') + QString(60, u'B');
    Tf_CheckListAcessorio tela(contexto);
    abrir(tela);
    tela.cbTipo->setFocus();
    QTest::keyClick(tela.cbTipo, Qt::Key_Down);
    ASSERT_EQ(tela.cbTipo->currentText(), u"Veículo"_s);
    tela.cbModelo->setFocus();
    QTest::keyClicks(tela.cbModelo->lineEdit(), longo);
    QTest::keyClick(tela.cbModelo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(tela.cbModelo->currentText(), longo.left(100));
    QTest::keyClicks(tela.edtDescricao, u"ESTEPE"_s);
    QTest::mouseClick(tela.btnAdicionar, Qt::LeftButton);
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro salvo com sucesso!"_s});
    QSqlQuery q = db().exec(u"SELECT TIPO, MODELO, DESCRICAO FROM T_CHLIST"_s);
    ASSERT_TRUE(q.next()) << "the list is stored";
    EXPECT_EQ(q.value(0).toString().trimmed(), u"Veículo"_s);
    EXPECT_EQ(q.value(1).toString().trimmed(), longo.left(100));
    EXPECT_EQ(q.value(2).toString().trimmed(), u"ESTEPE"_s);
    EXPECT_FALSE(q.next());
}

// A registration number typed and saved or deleted by the button's key (the
// number is never left) acts on the piece the number names, as a click would:
// the piece shown before is not changed or deleted under another number.
TEST_P(TelasDaOSTest, ANumberTypedAndSavedOrDeletedByTheKeyShowsItsPieceFirst)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP) VALUES (11, 1, 'FILTRO A'), (11, 1, 'FILTRO B')"_s);
    const int a = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE DESCEQUIP = 'FILTRO A'"_s);
    const int b = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE DESCEQUIP = 'FILTRO B'"_s);
    const auto guardados = [this] {
        QStringList out;
        QSqlQuery q = db().exec(u"SELECT DESCEQUIP FROM T_EQUIP WHERE ID_CLIENTE = 11 ORDER BY AUTOCOD"_s);
        while (q.next())
            out << q.value(0).toString().trimmed();
        return out;
    };
    TT_CLI cliente;
    cliente.setField(u"CDCLI", 11);
    cliente.setField(u"CDEMP", 1);
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QLineEdit *descricao = tela.textos.value(u"DESCEQUIP"_s);
        ASSERT_EQ(descricao->text(), u"FILTRO A"_s);
        descricao->setFocus();
        descricao->selectAll();
        QTest::keyClicks(descricao, u"trocado"_s);
        tela.edtCodigo->setFocus();
        tela.edtCodigo->selectAll();
        QTest::keyClicks(tela.edtCodigo, QString::number(b));
        tela.btnSalvar->click(); // as its Alt key does: the number is not left
        EXPECT_EQ(descricao->text(), u"FILTRO B"_s) << "the typed number's piece is shown";
        EXPECT_EQ(tela.edtCodigo->text(), QString::number(b));
        tela.edtCodigo->setFocus();
        tela.edtCodigo->selectAll();
        QTest::keyClicks(tela.edtCodigo, u"99"_s);
        tela.btnSalvar->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Equipamento não encontrado!"_s});
        EXPECT_EQ(tela.focusWidget(), tela.edtCodigo);
        EXPECT_EQ(guardados(), (QStringList{u"FILTRO A"_s, u"FILTRO B"_s})) << "the piece shown first is unchanged";
        caixas.clear();
        tela.edtCodigo->selectAll();
        QTest::keyClicks(tela.edtCodigo, QString::number(a));
        caixas.answer(u"Sim"_s);
        tela.btnExcluir->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Deseja Excluir O Equipamento?"_s});
        EXPECT_EQ(guardados(), QStringList{u"FILTRO B"_s}) << "the typed number's piece is deleted";
        tela.reject();
    });
    tela.execute(cliente);
}

// Enter in each list of the installation address moves to the next field,
// the typed text not added to the list; each list, and the notes, take what
// their column holds, so that what is saved is what they show.
TEST_P(TelasDaOSTest, EnterMovesOnFromEachAddressListAndEachBoxTakesWhatItsColumnHolds)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP) VALUES (11, 1, 'FILTRO')"_s);
    const int autocod = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE DESCEQUIP = 'FILTRO'"_s);
    TFRMEquipamento tela(contexto);
    const struct
    {
        QComboBox *TFRMEquipamento::*lista;
        const char *coluna, *seguinte;
        QString digitado, guardado;
    } casos[] = {
        {&TFRMEquipamento::cbBairro, "BAIRRO_INST", "edtCep", QString(120, u'B'), QString(100, u'B')},
        {&TFRMEquipamento::cbZona, "ZONA_INST", "edtPontoRef", QString(120, u'Z'), QString(100, u'Z')},
        {&TFRMEquipamento::cbCidade, "CIDADE_INST", "cbUF", QString(120, u'C'), QString(100, u'C')},
        {&TFRMEquipamento::cbUF, "UF_INST", "edtLocal", u"MAR"_s, u"MA"_s},
    };
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        ASSERT_EQ(tela.edtCodigo->text(), QString::number(autocod));
        tela.paginas->setCurrentIndex(1);
        for (const auto &c : casos) {
            SCOPED_TRACE(c.coluna);
            QComboBox *lista = tela.*c.lista;
            const int itens = lista->count();
            lista->setFocus();
            lista->lineEdit()->selectAll();
            QTest::keyClicks(lista, c.digitado);
            QTest::keyClick(lista, Qt::Key_Return);
            ASSERT_TRUE(tela.focusWidget());
            EXPECT_EQ(tela.focusWidget()->objectName(), QString::fromLatin1(c.seguinte));
            EXPECT_EQ(lista->count(), itens) << "the typed text is not added to the list";
            EXPECT_EQ(lista->currentText(), c.guardado);
        }
        tela.paginas->setCurrentIndex(0);
        tela.edtObs->setFocus();
        QTest::keyClicks(tela.edtObs, QString(510, u'o'));
        EXPECT_EQ(tela.edtObs->toPlainText().size(), 500);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    for (const auto &c : casos)
        EXPECT_EQ(TextoDoEquipamento(autocod, c.coluna), c.guardado) << c.coluna;
    EXPECT_EQ(db().scalar(u"SELECT OBSERVACAO FROM T_EQUIP WHERE AUTOCOD = ?"_s, {autocod}).toString(), QString(500, u'o'));
}

// A registration number of no piece keeps the keyboard however often Enter
// is pressed on it; a window taking the keyboard is no leaving of the field,
// which looks its number up only when the user moves on.
TEST_P(TelasDaOSTest, ANumberNotFoundKeepsTheKeyboardAndAWindowOverItIsNoLeaving)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP) VALUES (11, 1, 'FILTRO A'), (11, 1, 'FILTRO B')"_s);
    const int b = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE DESCEQUIP = 'FILTRO B'"_s);
    const QString naoEncontrado = u"Equipamento não encontrado!"_s;
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        QLineEdit *descricao = tela.textos.value(u"DESCEQUIP"_s);
        ASSERT_EQ(descricao->text(), u"FILTRO A"_s);
        redigitar(tela.edtCodigo, u"99"_s);
        for (const QStringList &vistas : {QStringList{naoEncontrado}, QStringList{naoEncontrado, naoEncontrado}}) {
            QTest::keyClick(tela.edtCodigo, Qt::Key_Return);
            EXPECT_EQ(caixas.texts(), vistas);
            EXPECT_EQ(tela.focusWidget(), tela.edtCodigo);
        }
        EXPECT_EQ(descricao->text(), u"FILTRO A"_s);
        caixas.clear();
        redigitar(tela.edtCodigo, QString::number(b));
        QFocusEvent saida(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QApplication::sendEvent(tela.edtCodigo, &saida);
        EXPECT_EQ(descricao->text(), u"FILTRO A"_s) << "a window opening over the number left it";
        QTest::keyClick(tela.edtCodigo, Qt::Key_Return);
        EXPECT_EQ(descricao->text(), u"FILTRO B"_s);
        EXPECT_EQ(tela.focusWidget(), descricao);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        tela.reject();
    });
    tela.execute(DonoDasPecas());
}

// "&Agendar" and "&O.S." pressed by their keys (the focus left in the
// registration number, which is never left) act on the piece the typed
// number names, or on none when there is no such piece.
TEST_P(TelasDaOSTest, SchedulingOrAnOrderByTheKeyTakesThePieceOfTheTypedNumber)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, NUMERO_SERIAL) VALUES "
                 "(11, 1, 'FILTRO A', 'SN-A'), (11, 1, 'FILTRO B', 'SN-B')"_s);
    const int a = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE DESCEQUIP = 'FILTRO A'"_s);
    const int b = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE DESCEQUIP = 'FILTRO B'"_s);
    TFRMEquipamento tela(contexto);
    bool fechou = false;
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        ASSERT_EQ(tela.edtCodigo->text(), QString::number(a));
        redigitar(tela.edtCodigo, QString::number(b));
        tela.btnAgendar->click();
        EXPECT_EQ(contexto.agendas, (QList<QPair<int, int>>{{b, 11}}));
        EXPECT_EQ(tela.textos.value(u"DESCEQUIP"_s)->text(), u"FILTRO B"_s);
        redigitar(tela.edtCodigo, u"99"_s);
        tela.btnAgendar->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Equipamento não encontrado!"_s});
        EXPECT_EQ(contexto.agendas.size(), 1) << "no agenda for a number of no piece";
        tela.btnOrdemdeServico->click();
        EXPECT_TRUE(contexto.pedidosDeEquipamento.isEmpty()) << "no order for a number of no piece";
        redigitar(tela.edtCodigo, QString::number(a));
        tela.btnOrdemdeServico->click();
        fechou = !tela.isVisible();
        if (!fechou)
            tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_TRUE(fechou);
    EXPECT_EQ(contexto.pedidosDeEquipamento, QStringList{u"11/1/SN-A"_s});
}

// The phone list is driven by the keys too: Enter on an entry puts it on
// the panel and hides the list, the register left open.
TEST_P(TelasDaOSTest, APhoneIsChosenFromTheListByTheKeys)
{
    TFRMEquipamento tela(contexto);
    tela.pnFone->setText(u"3222-2222"_s);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        QTest::mouseClick(tela.pnFone, Qt::LeftButton);
        ASSERT_TRUE(tela.lstTelefones->isVisible());
        ASSERT_EQ(tela.lstTelefones->count(), 1);
        tela.lstTelefones->setFocus();
        QTest::keyClick(tela.lstTelefones, Qt::Key_Down);
        QTest::keyClick(tela.lstTelefones, Qt::Key_Return);
        EXPECT_EQ(tela.pnFone->text(), u"99999-0000"_s);
        EXPECT_FALSE(tela.lstTelefones->isVisible());
        EXPECT_TRUE(tela.isVisible());
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// An accessory shown by the lookup is not being edited: "&Salvar" leaves
// it as stored, and the screen with it, until something is typed.
TEST_P(TelasDaOSTest, AnAccessoryShownByTheLookupIsSavedOnlyOnceTypedInto)
{
    db().command(u"INSERT INTO t_acessorio (descAcess) VALUES ('cabo  hdmi')"_s);
    const int cabo = contar(u"SELECT autocod FROM t_acessorio"_s);
    const auto guardado = [&] {
        return db().scalar(u"SELECT descAcess FROM t_acessorio WHERE autocod = ?"_s, {cabo}).toString();
    };
    Tf_acessorioEquipamento tela(contexto);
    abrir(tela);
    dialogos.resposta = QString::number(cabo);
    QTest::keyClick(tela.dbDescricao, Qt::Key_F2);
    const QString mostrado = tela.dbDescricao->text();
    ASSERT_FALSE(mostrado.isEmpty());
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_EQ(guardado(), u"cabo  hdmi"_s) << "nothing typed, nothing saved";
    EXPECT_EQ(tela.dbDescricao->text(), mostrado) << "the record stays on screen";
    tela.dbDescricao->setFocus();
    tela.dbDescricao->end(false);
    QTest::keyClicks(tela.dbDescricao, u" 2"_s);
    QTest::mouseClick(tela.btSalvar, Qt::LeftButton);
    EXPECT_EQ(guardado(), u"CABO HDMI 2"_s);
    EXPECT_TRUE(tela.dbDescricao->text().isEmpty());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_acessorio"_s), 1);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// Enter goes from each period past its unit (the checked one, where Tab
// stops) to its current date, never held on the unit however often it is
// pressed.
TEST_P(TelasDaOSTest, EnterGoesFromEachPeriodPastItsUnitsToItsDate)
{
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        const struct
        {
            const char *periodo, *data;
            QRadioButton *unidade;
        } casos[] = {{"PERIODO_FILTRO", "FILTRO_ATUAL", tela.rbRefilDias},
                     {"PERIODO_HIGIENE", "HIGIENE_ATUAL", tela.rbHigieneDias}};
        for (const auto &c : casos) {
            SCOPED_TRACE(c.periodo);
            tela.textos.value(QString::fromLatin1(c.periodo))->setFocus();
            const QList<QWidget *> esperados{c.unidade, tela.datas.value(QString::fromLatin1(c.data))};
            for (QWidget *esperado : esperados) {
                QTest::keyClick(tela.focusWidget(), Qt::Key_Return);
                EXPECT_EQ(tela.focusWidget(), esperado) << esperado->objectName().toStdString();
            }
        }
        tela.reject();
    });
    tela.execute(DonoDasPecas());
}

// In the check list Enter goes from the type to the model and the item, and
// on "+" adds the item typed, the keyboard back in the item's box for the
// next one.
TEST_P(TelasDaOSTest, TheCheckListItemsAreAddedByEnter)
{
    Tf_CheckListAcessorio tela(contexto);
    abrir(tela);
    tela.cbTipo->setFocus();
    QTest::keyClick(tela.cbTipo, Qt::Key_Return);
    EXPECT_EQ(tela.focusWidget(), tela.cbModelo);
    QTest::keyClick(tela.cbModelo, Qt::Key_Return);
    EXPECT_EQ(tela.focusWidget(), tela.edtDescricao);
    for (const QString &item : {u"filtro"_s, u"mangueira"_s}) {
        QTest::keyClicks(tela.edtDescricao, item);
        QTest::keyClick(tela.edtDescricao, Qt::Key_Return);
        ASSERT_EQ(tela.focusWidget(), tela.btnAdicionar);
        QTest::keyClick(tela.btnAdicionar, Qt::Key_Return);
        EXPECT_EQ(tela.focusWidget(), tela.edtDescricao);
        EXPECT_TRUE(tela.edtDescricao->text().isEmpty());
    }
    ASSERT_EQ(tela.gdItens->rowCount(), 2);
    EXPECT_EQ(tela.gdItens->item(0, 0)->text(), u"filtro"_s);
    EXPECT_EQ(tela.gdItens->item(1, 0)->text(), u"mangueira"_s);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// Saved by its key the button leaves the keyboard in the model's box: the
// list saved is the typed model's own, as when the box is left, never the
// one shown for the model before.
TEST_P(TelasDaOSTest, ACheckListSavedByItsKeyIsTheTypedModelsOwn)
{
    Tf_CheckListAcessorio tela(contexto);
    ASSERT_TRUE(AbrirNaTV(tela, u"LED 42"_s));
    ASSERT_EQ(tela.gdItens->rowCount(), 1) << "the list of LED 42";
    tela.cbModelo->setFocus();
    tela.cbModelo->lineEdit()->selectAll();
    QTest::keyClicks(tela.cbModelo->lineEdit(), u"LED 50"_s);
    tela.btnSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro salvo com sucesso!"_s});
    const QStringList guardados = ItensDoLed50();
    EXPECT_EQ(guardados, (QStringList{u"SUPORTE"_s, u"CONTROLE"_s})) << "LED 50 keeps its own list";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CHLIST WHERE MODELO = 'LED 42'"_s), 1);
    ASSERT_EQ(tela.gdItens->rowCount(), 2) << "the list shown is LED 50's";
    EXPECT_EQ(tela.gdItens->item(0, 0)->text(), u"SUPORTE"_s);
}

// A list of no type or of no model (a type of the fixed list has none) is
// one list like any other: saved again it replaces itself, and it is shown
// again when that pair is chosen, on either database.
TEST_P(TelasDaOSTest, ACheckListWithoutATypeOrAModelIsReplacedAndShownAgain)
{
    const struct
    {
        const char *caso;
        int descidas; // Down presses in the type box: none leaves no type chosen
        QString modelo;
        QString onde;
    } casos[] = {{"no type", 0, u"LED 42"_s, u"MODELO = 'LED 42'"_s},
                 {"no model", 2, QString(), u"TIPO = 'Casa'"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db().command(u"DELETE FROM T_CHLIST"_s);
        const auto escolher = [&](Tf_CheckListAcessorio &tela) {
            tela.cbTipo->setFocus();
            for (int k = 0; k < c.descidas; ++k)
                QTest::keyClick(tela.cbTipo, Qt::Key_Down);
            QTest::keyClick(tela.cbTipo, Qt::Key_Return);
            EXPECT_EQ(tela.focusWidget(), tela.cbModelo);
            QTest::keyClicks(tela.cbModelo->lineEdit(), c.modelo);
            QTest::keyClick(tela.cbModelo->lineEdit(), Qt::Key_Return);
            EXPECT_EQ(tela.focusWidget(), tela.edtDescricao);
        };
        {
            Tf_CheckListAcessorio tela(contexto);
            abrir(tela);
            escolher(tela);
            QTest::keyClicks(tela.edtDescricao, u"PILHAS"_s);
            QTest::mouseClick(tela.btnAdicionar, Qt::LeftButton);
            QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
            QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
            const QString salvo = u"Cadastro salvo com sucesso!"_s;
            EXPECT_EQ(caixas.texts(), (QStringList{salvo, salvo}));
            caixas.clear();
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CHLIST WHERE "_s + c.onde), 1) << "saved again, replaced";
        }
        Tf_CheckListAcessorio tela(contexto);
        abrir(tela);
        escolher(tela);
        ASSERT_EQ(tela.gdItens->rowCount(), 1) << "the stored list shown again";
        EXPECT_EQ(tela.gdItens->item(0, 0)->text(), u"PILHAS"_s);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    }
}

// A type or model is one list whatever the case of its letters, as the
// shop's database always compared them: the model typed in other letters
// shows the stored list, and its save replaces that list instead of adding
// a second one beside it. Another model stays apart.
TEST_P(TelasDaOSTest, ACheckListModelTypedInOtherLettersIsTheStoredList)
{
    const struct
    {
        const char *caso;
        QString modelo;
        QStringList mostrados;
    } casos[] = {{"small letters", u"led 50"_s, {u"SUPORTE"_s, u"CONTROLE"_s}},
                 {"mixed letters", u"Led 50"_s, {u"SUPORTE"_s, u"CONTROLE"_s}},
                 {"another model", u"led 5"_s, {}}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        db().command(u"DELETE FROM T_CHLIST"_s);
        Tf_CheckListAcessorio tela(contexto);
        ASSERT_TRUE(AbrirNaTV(tela, c.modelo));
        EXPECT_EQ(ItensDaLista(tela).join(u" | "_s), c.mostrados.join(u" | "_s));
        QTest::keyClicks(tela.edtDescricao, u"PILHAS"_s);
        QTest::mouseClick(tela.btnAdicionar, Qt::LeftButton);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro salvo com sucesso!"_s});
        caixas.clear();
        QSqlQuery q = db().exec(u"SELECT MODELO, DESCRICAO FROM T_CHLIST WHERE TIPO = 'TV' AND MODELO <> 'LED 42' "
                                "ORDER BY AUTOCOD"_s);
        QStringList guardados;
        while (q.next())
            guardados << q.value(0).toString().trimmed() + u"/"_s + q.value(1).toString().trimmed();
        q.finish();
        QStringList esperados;
        if (c.mostrados.isEmpty())
            esperados << u"LED 50/SUPORTE"_s << u"LED 50/CONTROLE"_s;
        for (const QString &i : c.mostrados + QStringList{u"PILHAS"_s})
            esperados << c.modelo + u"/"_s + i;
        EXPECT_EQ(guardados.join(u" | "_s), esperados.join(u" | "_s));
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_CHLIST WHERE MODELO = 'LED 42'"_s), 1) << "another model's list stays";
    }
}

// A number, a period or a date pasted takes what typing takes: one with a
// point or a letter is refused with the typing's message and the box keeps
// what it held.
TEST_P(TelasDaOSTest, APastedNumberOrPeriodTakesOnlyDigits)
{
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        const QString recusa = u"\rInforme somente números!"_s;
        const struct
        {
            QLineEdit *caixa;
            QString colado, esperado;
            bool recusado;
        } casos[] = {
            {tela.textos.value(u"PERIODO_FILTRO"_s), u"6.5"_s, QString(), true},
            {tela.textos.value(u"PERIODO_FILTRO"_s), u"6"_s, u"6"_s, false},
            {tela.textos.value(u"PERIODO_HIGIENE"_s), u"3 meses"_s, QString(), true},
            {tela.textos.value(u"PERIODO_HIGIENE"_s), u"12"_s, u"12"_s, false},
            {tela.edtCodigo, u"1.2"_s, QString(), true},
            {tela.datas.value(u"FILTRO_ATUAL"_s), u"31082024"_s, u"31/08/2024"_s, false},
        };
        for (const auto &c : casos) {
            SCOPED_TRACE(c.caixa->objectName().toStdString() + " " + c.colado.toStdString());
            caixas.clear();
            c.caixa->clear();
            c.caixa->setFocus();
            QGuiApplication::clipboard()->setText(c.colado);
            QTest::keyClick(c.caixa, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(c.caixa->text(), c.esperado);
            EXPECT_EQ(caixas.texts(), c.recusado ? QStringList{recusa} : QStringList{});
        }
        tela.reject();
    });
    tela.execute(DonoDasPecas());
}

// A period whose next date would pass 31/12/9999, which no dd/mm/yyyy field
// shows, says so and leaves the next date as it was: it is never shown, and
// stored, cut to the field's four digits of the year.
TEST_P(TelasDaOSTest, APeriodPastTheLastDateShownLeavesTheNextDate)
{
    const QString longeDemais = u"Período grande demais: a próxima data passaria de 31/12/9999."_s;
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        redigitar(tela.textos.value(u"DESCEQUIP"_s), u"PURIFICADOR"_s);
        tela.rbRefilMeses->setChecked(true);
        QLineEdit *periodo = tela.textos.value(u"PERIODO_FILTRO"_s);
        redigitar(periodo, u"6"_s);
        QTest::keyClick(periodo, Qt::Key_Return);
        digitarData(tela.datas.value(u"FILTRO_ATUAL"_s), u"31082024"_s);
        ASSERT_EQ(tela.datas.value(u"PROX_FILTRO"_s)->text(), u"28/02/2025"_s);
        ASSERT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        for (const QString &longo : {u"2000000"_s, u"99999999"_s}) {
            SCOPED_TRACE(longo.toStdString());
            caixas.clear();
            redigitar(periodo, longo);
            QTest::keyClick(periodo, Qt::Key_Return);
            EXPECT_EQ(caixas.texts(), QStringList{longeDemais});
            EXPECT_EQ(tela.datas.value(u"PROX_FILTRO"_s)->text(), u"28/02/2025"_s);
        }
        caixas.clear();
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_EQ(db().scalar(u"SELECT PROX_FILTRO FROM T_EQUIP WHERE DESCEQUIP = 'PURIFICADOR'"_s).toDate(),
              QDate(2025, 2, 28));
}

// On a blank screen a number of no piece, one past what a number holds or
// 0, is not found like any other: the keyboard stays and nothing is saved.
TEST_P(TelasDaOSTest, ANumberOfNoPieceOnABlankScreenIsNotFound)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP) VALUES (11, 1, 'FILTRO A')"_s);
    const QString naoEncontrado = u"Equipamento não encontrado!"_s;
    const int pecas = contar(u"SELECT COUNT(*) FROM T_EQUIP"_s);
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        for (const QString &numero : {u"9999999999"_s, u"0"_s}) {
            SCOPED_TRACE(numero.toStdString());
            tela.btnIncluir->click();
            redigitar(tela.textos.value(u"DESCEQUIP"_s), u"BEBEDOURO"_s);
            caixas.clear();
            redigitar(tela.edtCodigo, numero);
            QTest::keyClick(tela.edtCodigo, Qt::Key_Return);
            EXPECT_EQ(caixas.texts(), QStringList{naoEncontrado});
            EXPECT_EQ(tela.focusWidget(), tela.edtCodigo);
            tela.btnSalvar->click();
            EXPECT_EQ(caixas.texts(), (QStringList{naoEncontrado, naoEncontrado}));
            EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP"_s), pecas) << "nothing saved";
        }
        tela.reject();
    });
    tela.execute(DonoDasPecas());
}

// A click on the row shown reads its piece again: what was typed over it
// and not saved goes, as a click on another row shows that one.
TEST_P(TelasDaOSTest, AClickOnTheRowShownReadsItsPieceAgain)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, NUMERO_SERIAL) VALUES "
                 "(11, 1, 'FILTRO', 'SN-1'), (11, 1, 'BEBEDOURO', 'SN-2')"_s);
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        QLineEdit *descricao = tela.textos.value(u"DESCEQUIP"_s);
        ASSERT_EQ(descricao->text(), u"FILTRO"_s);
        redigitar(descricao, u"FILTRO EDITADO"_s);
        redigitar(tela.textos.value(u"NUMERO_SERIAL"_s), u"SN-9"_s);
        ASSERT_EQ(tela.DBGrid1->currentIndex(), tela.DBGrid1->model()->index(0, 0));
        const QRect celula = tela.DBGrid1->visualRect(tela.DBGrid1->model()->index(0, 0));
        QTest::mouseClick(tela.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
        EXPECT_EQ(descricao->text(), u"FILTRO"_s);
        EXPECT_EQ(tela.textos.value(u"NUMERO_SERIAL"_s)->text(), u"SN-1"_s);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP WHERE DESCEQUIP = 'FILTRO'"_s), 1);
}

// The accessory, brand and model lookups, each run through the program's
// own search on the rows stored: a part of the description, in lower case,
// finds the one row it names, and the key it returns shows that row.
TEST_P(TelasDaOSTest, TheDescriptionLookupsFindTheirRowsAndShowTheChosenOne)
{
    db().command(u"INSERT INTO t_acessorio (descAcess) VALUES ('CABO HDMI'), ('CONTROLE REMOTO')"_s);
    db().command(u"INSERT INTO t_marca (descMarca) VALUES ('CONSUL'), ('BRASTEMP')"_s);
    const int brastemp = contar(u"SELECT autocod FROM t_marca WHERE descMarca = 'BRASTEMP'"_s);
    db().command(u"INSERT INTO t_modelo (cdMarca, descModelo) VALUES (?, 'SPLIT 12000'), (?, 'JANELA 7000')"_s,
                 {brastemp, brastemp});
    const struct
    {
        std::function<QDialog *()> criar;
        const char *botao, *descricao;
        QString termo, coluna, achado, marca;
    } casos[] = {
        {[this] { return new Tf_acessorioEquipamento(contexto); }, "btF2", "dbDescricao", u"cabo"_s, u"descAcess"_s,
         u"CABO HDMI"_s, QString()},
        {[this] { return new Tf_marca(contexto); }, "btnF2", "edtDescricao", u"bras"_s, u"descMarca"_s,
         u"BRASTEMP"_s, QString()},
        {[this] { return new Tf_modelo(contexto); }, "btnF2", "edtDescricao", u"jan"_s, u"descModelo"_s,
         u"JANELA 7000"_s, u"BRASTEMP"_s},
    };
    for (const auto &c : casos) {
        const std::unique_ptr<QDialog> tela(c.criar());
        SCOPED_TRACE(tela->metaObject()->className());
        auto *botao = tela->findChild<QPushButton *>(QString::fromLatin1(c.botao));
        auto *descricao = tela->findChild<QLineEdit *>(QString::fromLatin1(c.descricao));
        ASSERT_TRUE(botao && descricao);
        abrir(*tela);
        dialogos.pedidos.clear();
        dialogos.resposta.clear();
        QTest::mouseClick(botao, Qt::LeftButton);
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        shell::PesquisaDaConsulta pesquisa(db(), dialogos.pedidos[0], 1);
        pesquisa.Pesquisar(c.termo);
        ASSERT_EQ(pesquisa.QuantidadeDeLinhas(), 1);
        EXPECT_EQ(pesquisa.Valor(0, c.coluna).toString().trimmed(), c.achado);
        dialogos.resposta = pesquisa.Valor(0, dialogos.pedidos[0].campoRetorno).toString();
        QTest::mouseClick(botao, Qt::LeftButton);
        EXPECT_EQ(descricao->text(), c.achado);
        if (!c.marca.isEmpty()) {
            EXPECT_EQ(tela->findChild<QComboBox *>(u"cbMarcas"_s)->currentText(), c.marca)
                << "the chosen model's brand";
        }
        tela->close();
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// "-" removes the list's current item: the first of a list just shown, the
// one just added, the one clicked, then the one in the removed one's place,
// never nothing while the list has items.
TEST_P(TelasDaOSTest, MinusRemovesTheCheckListsCurrentItem)
{
    Tf_CheckListAcessorio tela(contexto);
    ASSERT_TRUE(AbrirNaTV(tela, u"LED 50"_s));
    const auto itens = [&] { return ItensDaLista(tela); };
    ASSERT_EQ(itens(), (QStringList{u"SUPORTE"_s, u"CONTROLE"_s}));
    QTest::mouseClick(tela.btnRemover, Qt::LeftButton);
    EXPECT_EQ(itens(), QStringList{u"CONTROLE"_s}) << "the first of the list shown";
    for (const QString &item : {u"PILHAS"_s, u"CABO"_s}) {
        QTest::keyClicks(tela.edtDescricao, item);
        QTest::mouseClick(tela.btnAdicionar, Qt::LeftButton);
    }
    QTest::mouseClick(tela.btnRemover, Qt::LeftButton);
    EXPECT_EQ(itens(), (QStringList{u"CONTROLE"_s, u"PILHAS"_s})) << "the one just added";
    QTest::mouseClick(tela.gdItens->viewport(), Qt::LeftButton, {},
                      tela.gdItens->visualRect(tela.gdItens->model()->index(0, 0)).center());
    QTest::mouseClick(tela.btnRemover, Qt::LeftButton);
    EXPECT_EQ(itens(), QStringList{u"PILHAS"_s}) << "the one clicked";
    QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
    EXPECT_EQ(ItensDoLed50(), QStringList{u"PILHAS"_s});
    QTest::mouseClick(tela.btnRemover, Qt::LeftButton);
    EXPECT_TRUE(itens().isEmpty()) << "the one in the removed one's place";
    QTest::mouseClick(tela.btnRemover, Qt::LeftButton);
    EXPECT_TRUE(itens().isEmpty());
    EXPECT_EQ(caixas.texts(), QStringList{u"Cadastro salvo com sucesso!"_s});
}

// A description stored longer than the list's 60 characters (the service
// orders' equipment register takes 100) shows whole and a save keeps it
// whole; typed, the box takes what its column holds.
TEST_P(TelasDaOSTest, ADescriptionStoredLongShowsWholeAndASaveKeepsIt)
{
    const QString guardada = u"PURIFICADOR DE AGUA "_s + QString(60, u'D');
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP) VALUES (11, 1, ?)"_s, {guardada});
    const int autocod = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE ID_CLIENTE = 11"_s);
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        ASSERT_EQ(tela.edtCodigo->text(), QString::number(autocod));
        QLineEdit *descricao = tela.textos.value(u"DESCEQUIP"_s);
        EXPECT_EQ(descricao->text(), guardada);
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        QTest::mouseClick(tela.btnIncluir, Qt::LeftButton);
        redigitar(descricao, QString(120, u'n'));
        EXPECT_EQ(descricao->text(), QString(100, u'N'));
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT DESCEQUIP FROM T_EQUIP WHERE AUTOCOD = ?"_s, {autocod}).toString().trimmed(), guardada);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP WHERE ID_CLIENTE = 11 AND DESCEQUIP = ?"_s, {QString(100, u'N')}), 1);
}

// Moving on from an empty period makes it 0, the next date then the current
// one. The window of a message over the period or the current date (a key
// refused) is no moving on: nothing is worked out from a typing not finished.
TEST_P(TelasDaOSTest, AnEmptyPeriodIsZeroAndAMessageOverAPeriodOrADateWorksNothingOut)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, FILTRO_ATUAL, HIGIENE_ATUAL) VALUES "
                 "(11, 1, 'FILTRO', '2024-08-31', '2025-01-10')"_s);
    const int autocod = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE ID_CLIENTE = 11"_s);
    const QString recusa = u"\rInforme somente números!"_s;
    const struct
    {
        const char *periodo, *atual, *proxima;
        QDate data;
    } casos[] = {{"PERIODO_FILTRO", "FILTRO_ATUAL", "PROX_FILTRO", QDate(2024, 8, 31)},
                 {"PERIODO_HIGIENE", "HIGIENE_ATUAL", "PROX_HIGIENE", QDate(2025, 1, 10)}};
    // What the box gets when the message's window takes the keyboard.
    QFocusEvent janelaPorCima(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        ASSERT_EQ(tela.edtCodigo->text(), QString::number(autocod));
        for (const auto &c : casos) {
            SCOPED_TRACE(c.periodo);
            QLineEdit *periodo = tela.textos.value(QString::fromLatin1(c.periodo));
            QLineEdit *atual = tela.datas.value(QString::fromLatin1(c.atual));
            QLineEdit *proxima = tela.datas.value(QString::fromLatin1(c.proxima));
            ASSERT_EQ(atual->text(), c.data.toString(u"dd/MM/yyyy"_s));
            const QString semData = proxima->text();
            ASSERT_FALSE(QDate::fromString(semData, u"dd/MM/yyyy"_s).isValid());
            periodo->setText(u"3"_s);
            caixas.clear();
            atual->setFocus();
            QTest::keyClicks(atual, u"x"_s);
            EXPECT_EQ(caixas.texts(), QStringList{recusa});
            QApplication::sendEvent(atual, &janelaPorCima);
            EXPECT_EQ(proxima->text(), semData) << "the date's typing not finished";
            periodo->setFocus();
            EXPECT_EQ(proxima->text(), c.data.addDays(3).toString(u"dd/MM/yyyy"_s)) << "the date left";
            caixas.clear();
            periodo->selectAll();
            QTest::keyClick(periodo, Qt::Key_Backspace);
            QTest::keyClicks(periodo, u"1x"_s);
            EXPECT_EQ(caixas.texts(), QStringList{recusa});
            QApplication::sendEvent(periodo, &janelaPorCima);
            EXPECT_EQ(proxima->text(), c.data.addDays(3).toString(u"dd/MM/yyyy"_s)) << "the period's typing not finished";
            QTest::keyClick(periodo, Qt::Key_Backspace);
            QTest::keyClick(periodo, Qt::Key_Return);
            EXPECT_EQ(periodo->text(), u"0"_s);
            EXPECT_EQ(proxima->text(), c.data.toString(u"dd/MM/yyyy"_s));
        }
        caixas.clear();
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    for (const auto &c : casos) {
        const auto coluna = [&](const char *nome) {
            return db().scalar(u"SELECT %1 FROM T_EQUIP WHERE AUTOCOD = ?"_s.arg(QString::fromLatin1(nome)), {autocod});
        };
        EXPECT_EQ(coluna(c.periodo).toString().trimmed(), u"0"_s) << c.periodo;
        EXPECT_EQ(coluna(c.proxima).toDate(), c.data) << c.proxima;
    }
}

// The customer's caption: called with an order's serial number the register
// names the customer given ("000011-" and the name), and the first piece,
// shown as it opens, names the register's customer as read ("000010 - " and
// the stored name); a customer with no piece and no serial number keeps the
// caller's caption.
TEST_P(TelasDaOSTest, TheCustomersCaptionIsThePiecesOnceOneIsShown)
{
    const struct
    {
        const char *nome;
        int cdcli;
        QString serie, legenda;
    } casos[] = {
        {"pieces and a serial number", 10, u"SN-1"_s, u"000010 - MARIA DA SILVA"_s},
        {"pieces, no serial number", 10, QString(), u"000010 - MARIA DA SILVA"_s},
        {"no piece, a serial number", 11, u"SN-1"_s, u"000011-DADO PELO PEDIDO"_s},
        {"no piece, no serial number", 11, QString(), u"DO CHAMADOR"_s},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        TT_CLI cliente;
        cliente.setField(u"CDCLI", c.cdcli);
        cliente.setField(u"CDEMP", 1);
        cliente.setField(u"DECLI", u"  DADO PELO PEDIDO  "_s);
        TFRMEquipamento tela(contexto);
        tela.lbcliente->setText(u"DO CHAMADOR"_s);
        tela.NumeroSerie = c.serie;
        QString vista;
        modais.expect([&](QWidget *) {
            vista = tela.lbcliente->text();
            tela.reject();
        });
        tela.execute(cliente);
        EXPECT_EQ(vista, c.legenda);
    }
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// The number, the periods and the dates take digits and "/" alone, whichever
// way the user puts them in (typed, Ctrl+V, Shift+Insert or the box's
// right-click "Colar"): a point is refused with the message, the box keeping
// what it held; a date pasted with its bars is taken.
TEST_P(TelasDaOSTest, EachNumberBoxRefusesAPointTypedOrPastedAnyWay)
{
    enum Modo { Digitado, CtrlV, ShiftInsert, PeloMenu };
    const QString recusa = u"\rInforme somente números!"_s;
    const auto por = [](QLineEdit *caixa, Modo modo, const QString &texto) {
        QGuiApplication::clipboard()->setText(texto);
        switch (modo) {
        case Digitado:
            QTest::keyClicks(caixa, texto);
            break;
        case CtrlV:
            QTest::keyClick(caixa, Qt::Key_V, Qt::ControlModifier);
            break;
        case ShiftInsert:
            QTest::keyClick(caixa, Qt::Key_Insert, Qt::ShiftModifier);
            break;
        case PeloMenu:
            EXPECT_TRUE(ColarPeloMenu(caixa));
            break;
        }
    };
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        QList<QLineEdit *> numericas{tela.edtCodigo, tela.textos.value(u"PERIODO_FILTRO"_s),
                                     tela.textos.value(u"PERIODO_HIGIENE"_s)};
        for (const QString &coluna : EquipamentosDoCliente::ColunasDeData())
            numericas << tela.datas.value(coluna);
        for (QLineEdit *caixa : numericas)
            for (const Modo modo : {Digitado, CtrlV, ShiftInsert, PeloMenu}) {
                SCOPED_TRACE(caixa->objectName().toStdString() + ", way " + std::to_string(modo));
                caixa->setFocus();
                caixa->clear();
                caixa->setCursorPosition(0);
                const QString antes = caixa->text();
                caixas.clear();
                por(caixa, modo, modo == Digitado ? u"."_s : u"6.5"_s);
                EXPECT_EQ(caixa->text(), antes);
                EXPECT_EQ(caixas.texts(), QStringList{recusa});
                if (modo == Digitado || !tela.datas.values().contains(caixa))
                    continue;
                caixas.clear();
                por(caixa, modo, u"31/08/2024"_s);
                EXPECT_EQ(caixa->text(), u"31/08/2024"_s);
                EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
            }
        tela.reject();
    });
    tela.execute(DonoDasPecas());
}

// The phone list offers the customer's phone, fax, mobile and the person in
// charge's phone, in that order, each as "(area code) number", leaving out
// the one the panel shows.
TEST_P(TelasDaOSTest, ThePhoneListOffersEachPhoneInItsOrderButThePanels)
{
    db().command(u"UPDATE t_cli SET dddcli = '98', faxcli = '3222-3333', foneRespCli = '98888-7777' WHERE cdcli = 11"_s);
    TFRMEquipamento tela(contexto);
    tela.pnFone->setText(u"(98) 3222-3333"_s);
    QStringList entradas;
    QString titulo;
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        QTest::mouseClick(tela.pnFone, Qt::LeftButton);
        for (int i = 0; i < tela.lstTelefones->count(); ++i)
            entradas << tela.lstTelefones->item(i)->text();
        if (auto *quadro = qobject_cast<QGroupBox *>(tela.lstTelefones->parentWidget()))
            titulo = quadro->isVisible() ? quadro->title() : QString();
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_EQ(entradas, (QStringList{u"(98) 3222-2222"_s, u"(98) 99999-0000"_s, u"(98) 98888-7777"_s}));
    EXPECT_EQ(titulo, u"Telefones"_s) << "the list shown under its caption";
}

// Each text the register stores at its column's full length shows whole and
// a save of the piece unchanged keeps it: a box shorter than its column would
// cut what another screen or an older version stored.
TEST_P(TelasDaOSTest, EachTextStoredAtItsColumnsLengthShowsWholeAndASaveKeepsIt)
{
    const struct
    {
        const char *coluna;
        QString guardado;
    } casos[] = {
        {"DESCEQUIP", QString(100, u'D')},        {"CODIGO_FAB", QString(100, u'R')},
        {"NUMERO_SERIAL", QString(60, u'S')},     {"ACESSORIO", QString(100, u'A')},
        {"PERIODO_FILTRO", QString(100, u'6')},   {"PERIODO_HIGIENE", QString(100, u'3')},
        {"OBSERVACAO", QString(500, u'o')},       {"ENDERECO_INST", QString(100, u'E')},
        {"NUMERO_INST", QString(60, u'9')},       {"COMPLEMENTO_INST", QString(100, u'C')},
        {"BAIRRO_INST", QString(100, u'B')},      {"ZONA_INST", QString(100, u'Z')},
        {"PONTO_REFERENCA_INST", QString(100, u'P')}, {"CIDADE_INST", QString(100, u'T')},
        {"UF_INST", u"MA"_s},                     {"LOCAL_INSTALADO", QString(100, u'L')},
        {"DDDEQUIP", QString(20, u'8')},          {"FONEEQUIP", QString(20, u'7')},
        {"CEP_INST", u"65000123"_s},
    };
    QStringList colunas, marcas;
    QVariantList valores;
    for (const auto &c : casos) {
        colunas << QString::fromLatin1(c.coluna);
        marcas << u"?"_s;
        valores << c.guardado;
    }
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, %1) VALUES (11, 1, %2)"_s.arg(colunas.join(u", "_s),
                                                                                          marcas.join(u", "_s)),
                 valores);
    const int autocod = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE ID_CLIENTE = 11"_s);
    TFRMEquipamento tela(contexto);
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        ASSERT_EQ(tela.edtCodigo->text(), QString::number(autocod));
        QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    for (const auto &c : casos)
        EXPECT_EQ(TextoDoEquipamento(autocod, c.coluna), c.guardado) << c.coluna;
}

// A click on a listed piece shows that piece whatever the screen held: a
// blank one after "&Incluir", or another customer's piece whose number was
// typed; a double click then hands that piece to the order, saving no
// other one.
TEST_P(TelasDaOSTest, AClickOnAListedPieceShowsItWhateverTheScreenHeld)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, NUMERO_SERIAL) VALUES "
                 "(11, 1, 'FILTRO', 'SN-1'), (11, 1, 'BEBEDOURO', 'SN-2')"_s);
    const int filtro = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE DESCEQUIP = 'FILTRO'"_s);
    const struct
    {
        const char *regra;
        std::function<void(TFRMEquipamento &)> antes;
    } casos[] = {
        {"after \"&Incluir\"", [](TFRMEquipamento &t) { QTest::mouseClick(t.btnIncluir, Qt::LeftButton); }},
        {"after another customer's number typed",
         [](TFRMEquipamento &t) {
             redigitar(t.edtCodigo, QString::number(Equip));
             QTest::keyClick(t.edtCodigo, Qt::Key_Return);
             ASSERT_EQ(t.textos.value(u"DESCEQUIP"_s)->text(), u"AR CONDICIONADO SALA"_s);
         }},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        TFRMEquipamento tela(contexto);
        QStringList entregues;
        ChamadoPeloPedido(tela, entregues);
        QString mostrado, numero;
        modais.expect([&](QWidget *) {
            QApplication::setActiveWindow(&tela);
            // The cell clicked is the current one: no move of the list's
            // cursor shows it.
            tela.DBGrid1->setCurrentCell(0, 1);
            c.antes(tela);
            const QRect celula = tela.DBGrid1->visualRect(tela.DBGrid1->model()->index(0, 1));
            QTest::mouseClick(tela.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
            mostrado = tela.textos.value(u"DESCEQUIP"_s)->text();
            numero = tela.edtCodigo->text();
            QTest::mouseDClick(tela.DBGrid1->viewport(), Qt::LeftButton, {}, celula.center());
            if (tela.isVisible())
                tela.reject();
        });
        tela.execute(DonoDasPecas());
        EXPECT_EQ(mostrado, u"FILTRO"_s);
        EXPECT_EQ(numero, QString::number(filtro));
        EXPECT_EQ(entregues, QStringList{u"SN-1/"_s});
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP WHERE ID_CLIENTE = 11"_s), 2) << "no piece added";
        EXPECT_EQ(contar(u"SELECT ID_CLIENTE FROM T_EQUIP WHERE AUTOCOD = ?"_s, {Equip}), Cliente)
            << "the other customer's piece stays theirs";
    }
}

// Saved by its key, or confirmed, from a period or a current date the user
// has not left, the next date is worked out first, as leaving the field
// would: what is stored agrees with the period. A button pressed by its
// key leaves the keyboard where it was.
TEST_P(TelasDaOSTest, ASaveByTheKeyFromAPeriodOrACurrentDateWorksOutTheNextDateFirst)
{
    const struct
    {
        const char *regra;
        const char *periodo, *atual, *proxima, *foco;
        bool confirmar;
    } casos[] = {
        {"refill period, saved", "PERIODO_FILTRO", "FILTRO_ATUAL", "PROX_FILTRO", "PERIODO_FILTRO", false},
        {"refill current date, saved", "PERIODO_FILTRO", "FILTRO_ATUAL", "PROX_FILTRO", "FILTRO_ATUAL", false},
        {"hygiene period, confirmed", "PERIODO_HIGIENE", "HIGIENE_ATUAL", "PROX_HIGIENE", "PERIODO_HIGIENE", true},
        {"hygiene current date, saved", "PERIODO_HIGIENE", "HIGIENE_ATUAL", "PROX_HIGIENE", "HIGIENE_ATUAL", false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        db().command(u"DELETE FROM T_EQUIP WHERE ID_CLIENTE = 11"_s);
        db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, %1, %2, %3) VALUES "
                     "(11, 1, 'FILTRO', '10', '2024-08-01', '2024-08-11')"_s
                         .arg(QString::fromLatin1(c.periodo), QString::fromLatin1(c.atual),
                              QString::fromLatin1(c.proxima)));
        const int autocod = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE ID_CLIENTE = 11"_s);
        TFRMEquipamento tela(contexto);
        const QString periodo = QString::fromLatin1(c.periodo), atual = QString::fromLatin1(c.atual);
        modais.expect([&](QWidget *) {
            QApplication::setActiveWindow(&tela);
            ASSERT_EQ(tela.edtCodigo->text(), QString::number(autocod));
            // The current date moved on to 31/08/2024 and the period to 6,
            // the field the keyboard stays in typed last.
            QLineEdit *caixaAtual = tela.datas.value(atual);
            const std::function<void()> digitarAtual = [&] {
                caixaAtual->setFocus();
                caixaAtual->selectAll();
                QTest::keyClick(caixaAtual, Qt::Key_Backspace);
                caixaAtual->setCursorPosition(0);
                QTest::keyClicks(caixaAtual, u"31082024"_s);
            };
            const std::function<void()> digitarPeriodo = [&] { redigitar(tela.textos.value(periodo), u"6"_s); };
            const bool noPeriodo = qstrcmp(c.foco, c.periodo) == 0;
            (noPeriodo ? digitarAtual : digitarPeriodo)();
            (noPeriodo ? digitarPeriodo : digitarAtual)();
            QWidget *foco = noPeriodo ? static_cast<QWidget *>(tela.textos.value(periodo)) : caixaAtual;
            ASSERT_EQ(tela.focusWidget(), foco);
            (c.confirmar ? tela.btnConfirmar : tela.btnSalvar)->click();
            if (tela.isVisible())
                tela.reject();
        });
        tela.execute(DonoDasPecas());
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(TextoDoEquipamento(autocod, c.periodo), u"6"_s);
        EXPECT_EQ(sql::lerMomento(db().scalar(u"SELECT %1 FROM T_EQUIP WHERE AUTOCOD = ?"_s.arg(atual), {autocod})).date(),
                  QDate(2024, 8, 31));
        EXPECT_EQ(sql::lerMomento(db().scalar(u"SELECT %1 FROM T_EQUIP WHERE AUTOCOD = ?"_s.arg(QString::fromLatin1(c.proxima)),
                                              {autocod}))
                      .date(),
                  QDate(2024, 9, 6));
    }
}

// Enter on the check box of the address page moves on to the address, as
// from every field, neither ticking it nor asking anything.
TEST_P(TelasDaOSTest, EnterOnTheSameAddressBoxMovesOnToTheAddress)
{
    TFRMEquipamento tela(contexto);
    QWidget *depois = nullptr;
    bool marcado = true;
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        tela.paginas->setCurrentIndex(1);
        tela.cbMesmoEndereco->setFocus();
        QTest::keyClick(tela.cbMesmoEndereco, Qt::Key_Return);
        depois = tela.focusWidget();
        marcado = tela.cbMesmoEndereco->isChecked();
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_EQ(depois, tela.textos.value(u"ENDERECO_INST"_s));
    EXPECT_FALSE(marcado);
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
}

// "&Incluir" and "&Alterar" put the keyboard in the description from either
// page: the first page is shown for it.
TEST_P(TelasDaOSTest, IncluirAndAlterarTakeTheKeyboardToTheDescriptionFromTheAddressPage)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP) VALUES (11, 1, 'FILTRO')"_s);
    const struct
    {
        const char *botao;
        QString descricao;
    } casos[] = {{"btnIncluir", QString()}, {"btnEditar", u"FILTRO"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.botao);
        TFRMEquipamento tela(contexto);
        int pagina = -1;
        QWidget *foco = nullptr;
        QString descricao;
        modais.expect([&](QWidget *) {
            QApplication::setActiveWindow(&tela);
            tela.paginas->setCurrentIndex(1);
            tela.textos.value(u"ENDERECO_INST"_s)->setFocus();
            QTest::mouseClick(tela.findChild<QPushButton *>(QString::fromLatin1(c.botao)), Qt::LeftButton);
            pagina = tela.paginas->currentIndex();
            foco = tela.focusWidget();
            descricao = tela.textos.value(u"DESCEQUIP"_s)->text();
            tela.reject();
        });
        tela.execute(DonoDasPecas());
        EXPECT_EQ(pagina, 0);
        EXPECT_EQ(foco, tela.textos.value(u"DESCEQUIP"_s));
        EXPECT_EQ(descricao, c.descricao);
    }
}

// The box "O mesmo Endereço do Cadastro do Cliente" speaks of the piece on
// screen: another piece shown, a new piece begun or the import declined
// leave it unticked, so ticking it asks again and brings the customer's
// address to the piece then on screen, which the save stores.
TEST_P(TelasDaOSTest, TheSameAddressBoxIsUntickedForEachPieceAndAfterTheImportDeclined)
{
    const struct
    {
        const char *regra;
        const char *primeiraResposta;
        std::function<void(TFRMEquipamento &)> depois;
        const char *ruaMostrada;
        const char *gravada; // the piece stored with the customer's address
        int pecas;
    } casos[] = {
        {"another piece shown by the list's keys", "Sim",
         [](TFRMEquipamento &t) {
             t.DBGrid1->setFocus();
             QTest::keyClick(t.DBGrid1, Qt::Key_Down);
         },
         "RUA B", "BEBEDOURO", 2},
        {"a new piece begun", "Sim", [](TFRMEquipamento &t) { QTest::mouseClick(t.btnIncluir, Qt::LeftButton); }, "",
         "PURIFICADOR", 3},
        {"the import declined", "Não", [](TFRMEquipamento &) {}, "RUA A", "FILTRO", 2},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        caixas.clear();
        db().command(u"DELETE FROM T_EQUIP WHERE ID_CLIENTE = 11"_s);
        db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, ENDERECO_INST) VALUES "
                     "(11, 1, 'FILTRO', 'RUA A'), (11, 1, 'BEBEDOURO', 'RUA B')"_s);
        TFRMEquipamento tela(contexto);
        const QString pergunta = u"Deseja importar os dados do endereço padrão para este equipamento?"_s;
        QLineEdit *rua = tela.textos.value(u"ENDERECO_INST"_s);
        const auto marcar = [&tela] {
            tela.paginas->setCurrentIndex(1);
            tela.cbMesmoEndereco->setFocus();
            QTest::keyClick(tela.cbMesmoEndereco, Qt::Key_Space);
        };
        bool marcadoDepois = true;
        QString ruaDepois, ruaImportada;
        QStringList perguntas;
        modais.expect([&](QWidget *) {
            QApplication::setActiveWindow(&tela);
            ASSERT_EQ(tela.DBGrid1->rowCount(), 2);
            tela.DBGrid1->setCurrentCell(0, 0);
            caixas.answer(QString::fromUtf8(c.primeiraResposta));
            marcar();
            ASSERT_EQ(caixas.texts(), QStringList{pergunta});
            c.depois(tela);
            marcadoDepois = tela.cbMesmoEndereco->isChecked();
            ruaDepois = rua->text();
            caixas.clear();
            caixas.answer(u"Sim"_s);
            marcar();
            perguntas = caixas.texts();
            ruaImportada = rua->text();
            if (tela.textos.value(u"DESCEQUIP"_s)->text().isEmpty())
                redigitar(tela.textos.value(u"DESCEQUIP"_s), QString::fromLatin1(c.gravada));
            QTest::mouseClick(tela.btnSalvar, Qt::LeftButton);
            tela.reject();
        });
        tela.execute(DonoDasPecas());
        EXPECT_FALSE(marcadoDepois);
        EXPECT_EQ(ruaDepois, QString::fromLatin1(c.ruaMostrada));
        EXPECT_EQ(perguntas, QStringList{pergunta}) << "ticking it again asks again";
        EXPECT_EQ(ruaImportada, u"AV BRASIL"_s);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP WHERE ID_CLIENTE = 11"_s), c.pecas);
        QSqlQuery q = db().exec(u"SELECT DESCEQUIP, ENDERECO_INST FROM T_EQUIP WHERE ID_CLIENTE = 11 ORDER BY AUTOCOD"_s);
        while (q.next()) {
            const QString descricao = q.value(0).toString().trimmed();
            const QString esperada = descricao == QString::fromLatin1(c.gravada) ? u"AV BRASIL"_s
                                     : descricao == u"FILTRO"_s                  ? u"RUA A"_s
                                                                                 : u"RUA B"_s;
            EXPECT_EQ(q.value(1).toString().trimmed(), esperada) << descricao.toStdString();
        }
    }
}

// "&Excluir" removes the piece the number box names: with the box emptied
// by hand the screen names no stored piece (a save would store it as a new
// one), so "Sim" deletes nothing; the number typed back, it deletes that
// piece.
TEST_P(TelasDaOSTest, TheDeleteWithTheNumberEmptiedRemovesNoPiece)
{
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP) VALUES (11, 1, 'FILTRO'), (11, 1, 'BEBEDOURO')"_s);
    const int bebedouro = contar(u"SELECT AUTOCOD FROM T_EQUIP WHERE DESCEQUIP = 'BEBEDOURO'"_s);
    TFRMEquipamento tela(contexto);
    const QString pergunta = u"Deseja Excluir O Equipamento?"_s;
    int linhasComOVazio = -1, linhasComONumero = -1;
    QStringList perguntas;
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        tela.DBGrid1->setFocus();
        QTest::keyClick(tela.DBGrid1, Qt::Key_Down);
        ASSERT_EQ(tela.edtCodigo->text(), QString::number(bebedouro));
        tela.edtCodigo->setFocus();
        tela.edtCodigo->selectAll();
        QTest::keyClick(tela.edtCodigo, Qt::Key_Backspace);
        ASSERT_TRUE(tela.edtCodigo->text().isEmpty());
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(tela.btnExcluir, Qt::LeftButton);
        perguntas = caixas.texts();
        linhasComOVazio = tela.DBGrid1->rowCount();
        caixas.clear();
        QTest::keyClicks(tela.edtCodigo, QString::number(bebedouro));
        caixas.answer(u"Sim"_s);
        QTest::mouseClick(tela.btnExcluir, Qt::LeftButton);
        linhasComONumero = tela.DBGrid1->rowCount();
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_EQ(perguntas, QStringList{pergunta});
    EXPECT_EQ(linhasComOVazio, 2);
    EXPECT_EQ(linhasComONumero, 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP WHERE ID_CLIENTE = 11 AND DESCEQUIP = 'FILTRO'"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP WHERE AUTOCOD = ?"_s, {bebedouro}), 0);
}

// A piece begun by "&Incluir" after two others were shown in turn is stored
// as a new row with only what the screen holds: no date, brand, model or
// zone of the pieces shown before, the company's district; those two keep
// every stored value, and the new row is the one selected.
TEST_P(TelasDaOSTest, ANewPieceAfterTwoShownCarriesNothingOfThem)
{
    db().command(u"INSERT INTO t_bai (autocod, debai) VALUES (1, 'CENTRO'), (2, 'JARDIM')"_s);
    contexto.empresa.setField(u"BAIEMP", u"JARDIM"_s);
    db().command(u"INSERT INTO T_EQUIP (ID_CLIENTE, EMPCLI, DESCEQUIP, CDMARCA, CDMODELO, BAIRRO_INST, ZONA_INST, "
                 "DATA_INSTALA, FILTRO_ATUAL, PROX_FILTRO, HIGIENE_ATUAL, PROX_HIGIENE, PREV_TROCA) VALUES "
                 "(11, 1, 'FILTRO', 3, 4, 'CENTRO', 'NORTE', '2024-01-02', '2024-02-03', '2024-03-04', "
                 "'2024-04-05', '2024-05-06', '2026-06-07'), "
                 "(11, 1, 'BEBEDOURO', 5, 6, 'CENTRO', 'SUL', '2023-01-02', '2023-02-03', '2023-03-04', "
                 "'2023-04-05', '2023-05-06', '2025-06-07')"_s);
    const QString datas = EquipamentosDoCliente::ColunasDeData().join(u", "_s);
    const auto guardado = [&](const QString &descricao) {
        QStringList out;
        QSqlQuery q = db().exec(u"SELECT CDMARCA, CDMODELO, ZONA_INST, BAIRRO_INST, %1 FROM T_EQUIP "
                                "WHERE ID_CLIENTE = 11 AND DESCEQUIP = ?"_s.arg(datas),
                                {descricao});
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                out << (q.value(i).isNull() ? QString()
                        : i < 4         ? q.value(i).toString().trimmed()
                                        : sql::lerMomento(q.value(i)).date().toString(Qt::ISODate));
        return out;
    };
    const QStringList filtro = guardado(u"FILTRO"_s), bebedouro = guardado(u"BEBEDOURO"_s);
    ASSERT_EQ(filtro.size(), 10);
    TFRMEquipamento tela(contexto);
    QString selecionada, zonaMostrada;
    modais.expect([&](QWidget *) {
        QApplication::setActiveWindow(&tela);
        tela.DBGrid1->setFocus();
        QTest::keyClick(tela.DBGrid1, Qt::Key_Down);
        ASSERT_EQ(tela.textos.value(u"DESCEQUIP"_s)->text(), u"BEBEDOURO"_s);
        QTest::mouseClick(tela.btnIncluir, Qt::LeftButton);
        zonaMostrada = tela.cbZona->currentText();
        QTest::keyClicks(tela.textos.value(u"DESCEQUIP"_s), u"purificador"_s);
        tela.btnSalvar->click();
        ASSERT_EQ(tela.DBGrid1->rowCount(), 3);
        selecionada = tela.DBGrid1->item(tela.DBGrid1->currentRow(), 1)->text();
        tela.reject();
    });
    tela.execute(DonoDasPecas());
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(zonaMostrada.isEmpty());
    EXPECT_EQ(selecionada, u"PURIFICADOR"_s);
    EXPECT_EQ(guardado(u"PURIFICADOR"_s), (QStringList{QString(), QString(), QString(), u"JARDIM"_s, QString(),
                                                       QString(), QString(), QString(), QString(), QString()}));
    EXPECT_EQ(guardado(u"FILTRO"_s), filtro);
    EXPECT_EQ(guardado(u"BEBEDOURO"_s), bebedouro);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM T_EQUIP WHERE ID_CLIENTE = 11 AND CDMARCA IS NULL AND CDMODELO IS NULL "
                     "AND DATA_INSTALA IS NULL AND PREV_TROCA IS NULL"_s),
              1);
}

VX_DB_TEST_SUITE(TelasDaOSTest);

} // namespace
} // namespace vx::test
