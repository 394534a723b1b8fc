// The invoice screen's header as the office types it: the dates, exit time,
// plate, insurance, expenses, volumes, species and brand reach the invoice;
// the operation is picked with F2 or its button; the operation register
// groups its regulation lines. On the offscreen platform, both engines.

#include "tests/core/dm/DmFixture.h"
#include "tests/fiscal/nfe/emissao/NotaFixture.h"
#include "tests/fiscal/nfe/emissao/TelaDaNotaFixture.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/RelogiosDeTeste.h"
#include "tests/support/TestEnv.h"

#include "core/orm/SimpleDAO.h"
#include "core/shell/DireitosDoUsuario.h"
#include "fiscal/nfe/emissao/EnvioDaNota.h"
#include "fiscal/nfe/emissao/GravacaoDaNota.h"
#include "fiscal/nfe/forms/DialogosDoItem.h"
#include "fiscal/nfe/forms/ModelosDaNota.h"
#include "fiscal/nfe/forms/TF_CadCFOP.h"
#include "fiscal/nfe/forms/TF_Nfs.h"
#include "fiscal/nfe/forms/Tf_pedseparados.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTextCursor>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

class CabecalhoDaTelaTest : public TelaDaNotaFixture
{
protected:
    void abrir(QWidget &tela)
    {
        tela.show();
        QApplication::setActiveWindow(&tela);
        QCoreApplication::processEvents();
    }
    // CFOP 5102 and one item: two units at 10,00.
    void cfopEUmItem(nfe::TF_Nfs &tela)
    {
        DigitarESair(tela.DBEdit1, u"5102"_s);
        auto item = linha(u"2"_s, u"10,00"_s, u"18"_s);
        item.cditem = 1;
        item.empitem = 1;
        tela.regras().itens = {item};
    }
    // A customer of the state, that item and the 30-day condition.
    void umItemEm30Dias(nfe::TF_Nfs &tela, int cliente)
    {
        DigitarESair(tela.DBEdit4, QString::number(cliente));
        cfopEUmItem(tela);
        tela.regras().RecalcularItens(true);
        tela.itens().atualizar();
        const int trintaDias = tela.cbParcelamento->findText(u"30 DIAS"_s);
        tela.cbParcelamento->setCurrentIndex(trintaDias);
        emit tela.cbParcelamento->activated(trintaDias);
    }
    // "Concluir", confirmed: the invoice recorded.
    void concluir(nfe::TF_Nfs &tela)
    {
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        ASSERT_TRUE(tela.btnConcluirClick()) << caixas.texts().join(u'|').toStdString();
    }
    DialogosDeTeste dialogos{contexto};
};

TEST_P(CabecalhoDaTelaTest, DatasHoraTransporteEVolumesDigitadosChegamANota)
{
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    // A new invoice shows today as emission and exit date, and no exit time.
    EXPECT_EQ(tela.DBEdit3->text(), u"02/03/2026"_s);
    EXPECT_EQ(tela.DBEdit5->text(), u"02/03/2026"_s);
    EXPECT_TRUE(tela.DBEdit6->text().isEmpty());

    struct Campo
    {
        QLineEdit *edit;
        QString digitado;
        QString mostrado;
    };
    const QList<Campo> campos{
        {tela.DBEdit5, u"05032026"_s, u"05/03/2026"_s}, {tela.DBEdit6, u"10:15"_s, u"10:15"_s},
        {tela.DBEdit37, u"ABC1D23"_s, u"ABC1D23"_s},    {tela.DBEdit18, u"12,50"_s, u"12,50"_s},
        {tela.DBEdit19, u"3,00"_s, u"3,00"_s},          {tela.DBEdit20, u"4"_s, u"004"_s},
        {tela.DBEdit16, u"CAIXA"_s, u"CAIXA"_s},        {tela.DBEdit38, u"VENDRIX"_s, u"VENDRIX"_s},
    };
    for (const Campo &c : campos) {
        SCOPED_TRACE(c.edit->objectName().toStdString());
        EXPECT_TRUE(c.edit->isVisibleTo(&tela));
        DigitarESair(c.edit, c.digitado);
    }
    const nfe::CabecalhoDaNota &cab = tela.regras().cab;
    EXPECT_EQ(cab.dtsai.date(), QDate(2026, 3, 5));
    EXPECT_EQ(cab.emis.date(), QDate(2026, 3, 2));
    EXPECT_EQ(cab.hrsai, u"10:15"_s);
    EXPECT_EQ(cab.placa, u"ABC1D23"_s);
    EXPECT_EQ(cab.vlseg, money("12,50"));
    EXPECT_EQ(cab.vldesp, money("3,00"));
    EXPECT_EQ(cab.qtvol, money("4"));
    EXPECT_EQ(cab.especie, u"CAIXA"_s);
    EXPECT_EQ(cab.marca, u"VENDRIX"_s);
    // Shown back as the invoice holds them once another field redraws the header.
    DigitarESair(tela.DBEdit22, u"0"_s);
    for (const Campo &c : campos)
        EXPECT_EQ(c.edit->text(), c.mostrado) << c.edit->objectName().toStdString();
    // The PIS/COFINS discount is shown, not typed.
    EXPECT_TRUE(tela.DBEdit10->isReadOnly());
    EXPECT_TRUE(tela.DBEdit10->isVisibleTo(&tela));
}

// The exit time typed as four digits is hours and minutes, as "##:##"
// gives them; typed with its colon it stays (the invoice recorded "1015").
TEST_P(CabecalhoDaTelaTest, HoraDeSaidaDigitadaSoComAlgarismos)
{
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    const struct
    {
        QString digitado, fica;
    } casos[] = {{u"1015"_s, u"10:15"_s}, {u"0730"_s, u"07:30"_s}, {u"23:59"_s, u"23:59"_s}, {u"7:30"_s, u"7:30"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        DigitarESair(tela.DBEdit6, c.digitado);
        EXPECT_EQ(tela.DBEdit6->text().toStdString(), c.fica.toStdString());
        EXPECT_EQ(tela.regras().cab.hrsai.toStdString(), c.fica.toStdString());
    }
}

TEST_P(CabecalhoDaTelaTest, HoraDeSaidaDeixadaEmBrancoFicaEmBranco)
{
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    DigitarESair(tela.DBEdit6, QString());
    DigitarESair(tela.DBEdit37, u"XYZ9A87"_s);
    EXPECT_TRUE(tela.regras().cab.hrsai.isEmpty());
    EXPECT_EQ(tela.regras().cab.placa, u"XYZ9A87"_s);
}

TEST_P(CabecalhoDaTelaTest, OperacaoEscolhidaPeloF2OuPeloBotao)
{
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    EXPECT_EQ(tela.SpeedButton4->text(), u"F2"_s);

    struct Caminho
    {
        const char *nome;
        std::function<void()> abrirConsulta;
        QString escolhido;
    };
    const QList<Caminho> caminhos{
        {"F2 in the operation field",
         [&] {
             tela.DBEdit1->setFocus();
             QTest::keyClick(tela.DBEdit1, Qt::Key_F2);
         },
         u"5102"_s},
        {"the F2 button", [&] { QTest::mouseClick(tela.SpeedButton4, Qt::LeftButton); }, u"6102"_s},
    };
    for (const Caminho &c : caminhos) {
        SCOPED_TRACE(c.nome);
        dialogos.pedidos.clear();
        dialogos.resposta = c.escolhido;
        c.abrirConsulta();
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        const shell::PedidoDeConsulta &p = dialogos.pedidos.front();
        EXPECT_EQ(p.tabela, u"t_cfop"_s);
        EXPECT_EQ(p.campos, (QStringList{u"decfop"_s, u"cdcfop"_s}));
        EXPECT_EQ(p.titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
        EXPECT_EQ(p.campoRetorno, u"cdcfop"_s);
        EXPECT_EQ(tela.DBEdit1->text(), c.escolhido);
        EXPECT_EQ(tela.regras().cab.cfop, c.escolhido);
        EXPECT_EQ(QApplication::focusWidget(), tela.DBEdit1);
    }
    // Leaving the field then makes it the invoice's operation.
    QTest::keyClick(tela.DBEdit1, Qt::Key_Tab);
    EXPECT_EQ(tela.lb_cfop->text(), tela.regras().cfop.DECFOP());
    EXPECT_EQ(tela.regras().cfop.CDCFOP().trimmed(), u"6102"_s);

    // A lookup given up leaves the field as it was.
    dialogos.resposta.clear();
    QTest::mouseClick(tela.SpeedButton4, Qt::LeftButton);
    EXPECT_EQ(tela.DBEdit1->text(), u"6102"_s);
}

// An order that already has a recorded invoice not yet sent is not built
// again: its invoices are listed, and the one chosen is opened for sending,
// by Enter in the list or by "Consultar".
TEST_P(CabecalhoDaTelaTest, NotaDoPedidoEscolhidaNaListaEReaberta)
{
    const int cliente = inserirCliente(u"SP"_s);
    db().command(u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, CDFPG_V, TOTPRO_V, VDESC_V, PDESC_V, TOTVEN_V, "
                 "VLR_ACRESC, VLFRETE_V, STATUS_V, TROCREQ) VALUES (800, 1, ?, 1, 500, 0, 0, 500, 0, 0, 'E', 'N')"_s,
                 {cliente});
    db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, QTDEATE_IV, "
                 "PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, 800, 1, 'ITEM', 'UN', 5, 5, 100, 0, "
                 "1, 1, 'S', 1)"_s);
    for (const int numero : {45, 47})
        db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, MODELO, TIPONF, NRVEN, EMPVEN, CDCLI, EMPCLI, CFOP, ST, "
                     "ENV, VLPRO, VLNF) VALUES (1, ?, '1', '55', 'NFE', 800, 1, ?, 1, '5102', 'A', 'N', 500, 500)"_s,
                     {numero, cliente});

    struct Caminho
    {
        const char *nome;
        int indice;
        std::function<void(nfe::TF_Nfs &)> abrirEscolhida;
    };
    const QList<Caminho> caminhos{
        {"Enter in the list", 0, [](nfe::TF_Nfs &t) { QTest::keyClick(t.cbnota, Qt::Key_Return); }},
        {"the Consultar button", 1, [](nfe::TF_Nfs &t) { QTest::mouseClick(t.btnconsultar, Qt::LeftButton); }},
    };
    for (const Caminho &c : caminhos) {
        SCOPED_TRACE(c.nome);
        caixas.clear();
        nfe::TF_Nfs tela(contexto);
        abrir(tela);
        EXPECT_FALSE(tela.cbnota->isVisibleTo(&tela));
        EXPECT_FALSE(tela.btnconsultar->isVisibleTo(&tela));
        caixas.answer(u"OK"_s);
        tela.Edit1->setFocus();
        QTest::keyClicks(tela.Edit1, u"800"_s);
        QTest::keyClick(tela.Edit1, Qt::Key_Return);
        EXPECT_EQ(caixas.texts(), QStringList{u"Existe nota(s) para este pedido: \rNº 45  47  "_s});
        EXPECT_TRUE(tela.regras().itens.empty()) << "nothing is built";
        ASSERT_TRUE(tela.cbnota->isVisibleTo(&tela));
        EXPECT_TRUE(tela.Label51->isVisibleTo(&tela));
        EXPECT_EQ(tela.Label51->text(), u"Nota Fiscal"_s);
        EXPECT_EQ(tela.btnconsultar->text(), u"Consultar"_s);
        EXPECT_EQ(tela.cbnota->count(), 2);
        EXPECT_FALSE(tela.Edit1->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), tela.cbnota);

        tela.cbnota->setCurrentIndex(c.indice);
        const QString escolhida = tela.cbnota->currentText();
        c.abrirEscolhida(tela);
        EXPECT_EQ(QString::number(tela.regras().cab.numnf), escolhida);
        EXPECT_EQ(tela.regras().cab.autoCod,
                  db().scalar(u"SELECT AUTOCOD FROM T_NFS WHERE NUMNF = ?"_s, {escolhida.toInt()}).toInt());
        EXPECT_EQ(tela.regras().cab.cdcli, cliente);
        EXPECT_TRUE(tela.regras().estado.notaConsultada);
        EXPECT_EQ(tela.Edit1->text(), u"800"_s) << "the order stays the one the invoice is checked against";
        EXPECT_FALSE(tela.btnConcluir->isEnabled());
        EXPECT_TRUE(tela.btnenv->isEnabled());
        EXPECT_EQ(caixas.texts().size(), 1);
    }
}

// "nf" and a number typed in the order field, in any letter case, reopen
// the NF-e of the logged-in company's NF-e series that is not cancelled;
// any other gives the refusal and the field back.
TEST_P(CabecalhoDaTelaTest, NotaReabertaPeloNumeroDigitadoNoPedido)
{
    const int cliente = inserirCliente(u"SP"_s);
    const QString nfs = u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, MODELO, TIPONF, CDCLI, EMPCLI, CFOP, ST, ENV, VLPRO, VLNF, "
                        "CDFPG, TPFRE, OBSNOTA, OBSNOTA2) VALUES (?, ?, ?, ?, 'NFE', ?, 1, '5102', ?, 'N', ?, ?, 1, "
                        "'CIF', ?, ?)"_s;
    const QVariant nulo(QMetaType::fromType<QString>());
    const auto gravar = [&](int empresa, int numero, const char *serie, QVariant st, const char *valor,
                            const char *obs = "", const char *modelo = "55") {
        db().command(nfs, {empresa, numero, QString::fromLatin1(serie), QString::fromLatin1(modelo), cliente, st,
                           QString::fromLatin1(valor),
                           QString::fromLatin1(valor), QString::fromLatin1(obs), u"NF 9"_s});
        return db().scalar(u"SELECT MAX(AUTOCOD) FROM T_NFS"_s).toInt();
    };
    // The same number in the NFC-e model is another document.
    gravar(1, 50, "1", u"A"_s, "100", "", "65");
    const int ultima = gravar(1, 50, "1", u"A"_s, "200", "ENTREGAR NA PORTARIA; FRAGIL;;");
    gravar(2, 51, "1", u"A"_s, "300");
    gravar(1, 52, "2", u"A"_s, "400");
    gravar(1, 53, "1", u"C"_s, "500");
    gravar(1, 54, "1", nulo, "600");
    db().command(u"INSERT INTO T_ITNFS (CODNF, CDEMP, NUMNF, SERIE, CDITEM, EMPITEM, DEITEM, UND, QTDE, PRECO, vDesc, "
                 "CODCST, CFOP, INFOADIC, aliq_ibs, aliq_cbs, vIBS, vCBS, cclass_trib, cst_ibs_cbs) VALUES (?, 1, 50, '1', 1, 1, "
                 "'PARAFUSO', 'UN', 2, 50, 10, '000', '5102', '  LOTE  7   VALIDADE  ', 10, 1, 0, 0.5, '000001', '000')"_s,
                 {ultima});
    db().command(u"INSERT INTO T_DI (CODNF, CDEMP, SEQITNFS, CDITEM, QTDE, NDI, vAFRMM) VALUES (?, 1, 1, 1, 2, "
                 "'DI-9', 12.5)"_s,
                 {ultima});

    struct Caso
    {
        const char *regra;
        QString digitado;
        bool administrador;
        int autocod; // 0: refused
    };
    const int semSituacao = db().scalar(u"SELECT AUTOCOD FROM T_NFS WHERE NUMNF = 54"_s).toInt();
    const Caso casos[] = {
        {"upper case, the NF-e of that number", u"NF50"_s, false, ultima},
        {"another company's number", u"nf51"_s, true, 0},
        {"another series", u"Nf52"_s, true, 0},
        {"a cancelled invoice", u"nf53"_s, true, 0},
        {"an invoice without a state is not cancelled", u"nF54"_s, true, semSituacao},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, c.administrador, {});
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        nfe::TF_Nfs tela(contexto);
        abrir(tela);
        tela.Edit1->setFocus();
        QTest::keyClicks(tela.Edit1, c.digitado);
        QTest::keyClick(tela.Edit1, Qt::Key_Tab);
        if (c.autocod == 0) {
            EXPECT_EQ(caixas.texts(), QStringList{u"Nota Fiscal não encontrada, verifique se ela é de outra empresa!"_s});
            EXPECT_TRUE(tela.Edit1->isEnabled());
            EXPECT_EQ(QApplication::focusWidget(), tela.Edit1);
            EXPECT_FALSE(tela.btnenv->isEnabled());
            continue;
        }
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        EXPECT_EQ(tela.regras().cab.autoCod, c.autocod);
        EXPECT_FALSE(tela.btnConcluir->isEnabled());
        EXPECT_TRUE(tela.btnenv->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), tela.btnenv);
        EXPECT_EQ(tela.cbParcelamento->isEnabled(), c.administrador) << "the payment form is the administrator's";
        if (c.autocod != ultima)
            continue;
        EXPECT_EQ(tela.regras().cab.catotalNota, money("200"));
        EXPECT_EQ(tela.memObsNota->toPlainText(), u"ENTREGAR NA PORTARIA\nFRAGIL"_s);
        EXPECT_EQ(tela.edtNFRef->text(), u"NF 9"_s);
        ASSERT_EQ(tela.regras().itens.size(), 1u);
        EXPECT_EQ(tela.regras().itens[0].infoAdic, u"LOTE 7 VALIDADE"_s);
        EXPECT_EQ(tela.regras().itens[0].vIBS, money("9")) << "10 % of 2 x 50,00 less 10,00, where none was stored";
        EXPECT_EQ(tela.regras().itens[0].vCBS, money("0,5")) << "the stored value stands";
        const auto *grade = tela.DBGrid1->model();
        EXPECT_EQ(grade->index(0, nfe::ItensDaNotaModel::cclass_trib).data().toString(), u"000001"_s)
            << "the stored classification shown";
        EXPECT_EQ(grade->index(0, nfe::ItensDaNotaModel::cst_ibs_cbs).data().toString(), u"000"_s);
        EXPECT_FALSE(tela.regras().ItensSemClassificacaoIBSCBS());
        EXPECT_EQ(tela.edtBcIbcCbs->text(), u"90,00"_s);
        EXPECT_EQ(tela.edtTotalIBS->text(), u"9,00"_s);
        EXPECT_EQ(tela.edtTotalCBS->text(), u"0,50"_s);
        ASSERT_EQ(tela.MemTabDI.linhas.size(), 1u);
        EXPECT_EQ(tela.MemTabDI.linhas[0].NDI(), u"DI-9"_s);
        EXPECT_DOUBLE_EQ(tela.MemTabDI.linhas[0].vAFRMM(), 12.5);
    }
}

// "Abater da BC" is not a column of the note: a note reopened shows the box
// as its rows were shared, ticked when their discounts hold the tax
// discounts with the commercial one, so it is sent again as it was stored.
TEST_P(CabecalhoDaTelaTest, NotaReabertaComACaixaDeAbaterComoAsLinhas)
{
    const int cliente = inserirCliente(u"SP"_s);
    const struct
    {
        const char *regra;
        int numero;
        const char *descontos[3];
        bool marcada;
    } casos[] = {
        {"the rows hold the commercial and the ICMS discount", 60, {"0.53", "0.53", "0.54"}, true},
        {"the rows hold the commercial discount alone", 61, {"0.33", "0.33", "0.34"}, false},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, MODELO, TIPONF, CDCLI, EMPCLI, CFOP, ST, ENV, VLPRO, "
                     "VLDES, VLDESCICMS, VLNF, CDFPG, TPFRE) VALUES (1, ?, '1', '55', 'NFE', ?, 1, '5102', 'A', 'N', "
                     "30, 1, 0.6, 28.4, 1, 'CIF')"_s,
                     {c.numero, cliente});
        const int nota = db().scalar(u"SELECT MAX(AUTOCOD) FROM T_NFS"_s).toInt();
        for (int seq = 1; seq <= 3; ++seq)
            db().command(u"INSERT INTO T_ITNFS (CODNF, CDEMP, NUMNF, SERIE, CDITEM, EMPITEM, DEITEM, UND, QTDE, PRECO, "
                         "vDesc, CODCST, CFOP) VALUES (?, 1, ?, '1', 1, 1, 'PARAFUSO', 'UN', 1, 10, ?, '000', '5102')"_s,
                         {nota, c.numero, QString::fromLatin1(c.descontos[seq - 1])});
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        nfe::TF_Nfs tela(contexto);
        abrir(tela);
        tela.Edit1->setFocus();
        QTest::keyClicks(tela.Edit1, u"NF"_s + QString::number(c.numero));
        QTest::keyClick(tela.Edit1, Qt::Key_Tab);
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u" | "_s).toStdString();
        ASSERT_EQ(tela.regras().cab.autoCod, nota);
        EXPECT_EQ(tela.chkabaterBc->isChecked(), c.marcada);
        EXPECT_EQ(tela.regras().estado.abaterBC, c.marcada);
    }
}

// A stored invoice reopened: each item the cursor goes to brings its own
// import declaration, the last recorded of that invoice, item and row, and
// the declaration button opens on it.
TEST_P(CabecalhoDaTelaTest, DeclaracaoDaLinhaGravadaAoIrParaALinha)
{
    const int cliente = inserirCliente(u"SP"_s);
    const auto nota = [&](int numero) {
        db().command(u"INSERT INTO T_NFS (CDEMP, NUMNF, SERIE, MODELO, TIPONF, CDCLI, EMPCLI, CFOP, ST, ENV, VLPRO, "
                     "VLNF, CDFPG, TPFRE) VALUES (1, ?, '1', '55', 'NFE', ?, 1, '5102', 'A', 'N', 150, 150, 1, 'CIF')"_s,
                     {numero, cliente});
        return db().scalar(u"SELECT MAX(AUTOCOD) FROM T_NFS"_s).toInt();
    };
    const int outra = nota(49), esta = nota(50);
    const auto item = [&](int codnf, int cditem, const char *descricao) {
        db().command(u"INSERT INTO T_ITNFS (CODNF, CDEMP, NUMNF, SERIE, CDITEM, EMPITEM, DEITEM, UND, QTDE, PRECO, "
                     "vDesc, CODCST, CFOP) VALUES (?, 1, 50, '1', ?, 1, ?, 'UN', 1, 50, 0, '000', '5102')"_s,
                     {codnf, cditem, QString::fromLatin1(descricao)});
        return db().scalar(u"SELECT MAX(SEQ) FROM T_ITNFS"_s).toInt();
    };
    const int s1 = item(esta, 1, "PARAFUSO"), s2 = item(esta, 2, "ARRUELA");
    const auto di = [&](int codnf, int seq, int cditem, const char *numero) {
        db().command(u"INSERT INTO T_DI (CODNF, CDEMP, SEQITNFS, CDITEM, QTDE, NDI) VALUES (?, 1, ?, ?, 1, ?)"_s,
                     {codnf, seq, cditem, QString::fromLatin1(numero)});
    };
    di(esta, s1, 1, "DI-1A");
    di(esta, s1, 1, "DI-1B");
    di(esta, s2, 2, "DI-2");
    di(outra, s1, 1, "DI-OUTRA-NOTA");
    di(esta, s1, 2, "DI-OUTRO-ITEM");
    di(esta, s2, 1, "DI-OUTRA-LINHA");

    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    tela.Edit1->setFocus();
    QTest::keyClicks(tela.Edit1, u"NF50"_s);
    QTest::keyClick(tela.Edit1, Qt::Key_Tab);
    ASSERT_EQ(tela.regras().cab.autoCod, esta);
    ASSERT_EQ(tela.regras().itens.size(), 2u);
    ASSERT_EQ(tela.regras().itens[0].seq, s1);
    const struct
    {
        int linha;
        const char *numero;
    } casos[] = {{1, "DI-2"}, {0, "DI-1B"}, {1, "DI-2"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.numero);
        tela.DBGrid1->setCurrentIndex(tela.DBGrid1->model()->index(c.linha, nfe::ItensDaNotaModel::qtde));
        EXPECT_EQ(tela.T_DI.NDI(), QString::fromLatin1(c.numero));
        EXPECT_EQ(tela.T_DI.SEQITNFS(), tela.regras().itens[std::size_t(c.linha)].seq);
        QString mostrado;
        modais.expect([&](QWidget *w) {
            auto *d = dynamic_cast<nfe::TF_DeclaracaoDeImportacao *>(w);
            ASSERT_TRUE(d);
            mostrado = d->edtNumero->text();
            QTest::mouseClick(d->btnSair, Qt::LeftButton);
        });
        QTest::mouseClick(tela.btnDecImport, Qt::LeftButton);
        EXPECT_EQ(mostrado, QString::fromLatin1(c.numero));
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A refusal of "Concluir" puts the keyboard on the field to mend: the
// customer, the freight type; an order fully served is taken out of the
// order field.
TEST_P(CabecalhoDaTelaTest, RecusaDoConcluirLevaAoCampo)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    const int cliente = inserirCliente(u"SP"_s);
    db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, QTDEATE_IV, "
                 "PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, 800, 1, 'ITEM', 'UN', 5, 5, 100, 0, "
                 "1, 1, 'S', 1)"_s);
    struct Caso
    {
        const char *regra;
        std::function<void(nfe::TF_Nfs &)> preparar;
        QString mensagem, foco, pedidoFica;
    };
    const auto parcelamento = [](nfe::TF_Nfs &t, int indice) {
        t.cbParcelamento->setCurrentIndex(indice);
        emit t.cbParcelamento->activated(indice);
    };
    // The payment form's refusal is not reached by the keys: leaving the
    // customer gives its own form. Without a customer, none was typed.
    const QList<Caso> casos{
        {"no customer", {}, u"Favor informar o Cliente!"_s, u"DBEdit4"_s, QString()},
        {"no freight type", [](nfe::TF_Nfs &t) { t.DBComboBox2->setCurrentIndex(-1); },
         u"Favor informar o tipo de frete!"_s, u"DBComboBox2"_s, QString()},
        {"an order fully served",
         [](nfe::TF_Nfs &t) {
             const QSignalBlocker b(t.Edit1);
             t.Edit1->setText(u"800"_s);
         },
         u"*** Esta venda foi totalmente atendida! ***"_s, u"Edit1"_s, QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        nfe::TF_Nfs tela(contexto);
        abrir(tela);
        if (c.preparar)
            DigitarESair(tela.DBEdit4, QString::number(cliente));
        cfopEUmItem(tela);
        tela.regras().cab.vlpro = money("20,00");
        tela.regras().cab.catotalNota = money("20,00");
        parcelamento(tela, tela.cbParcelamento->findText(u"30 DIAS"_s));
        if (c.preparar)
            c.preparar(tela);
        tela.DBEdit2->setFocus();
        caixas.clear();
        caixas.answer(u"Sim"_s);
        caixas.answer(u"OK"_s);
        EXPECT_FALSE(tela.btnConcluirClick());
        EXPECT_EQ(caixas.texts().join(u" | "_s).toStdString(),
                  (u"Confirma a emissão da nota fiscal? | "_s + c.mensagem).toStdString());
        QCoreApplication::processEvents();
        const QWidget *foco = QApplication::focusWidget();
        while (foco && (foco->objectName().isEmpty() || foco->objectName().startsWith(u"qt_"_s)))
            foco = foco->parentWidget();
        EXPECT_EQ(foco ? foco->objectName().toStdString() : std::string("(none)"), c.foco.toStdString());
        EXPECT_EQ(tela.Edit1->text(), c.pedidoFica);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_NFS"_s).toInt(), 0);
    }
}

// A total typed by hand in "Total NF" is the total the invoice is recorded
// with, over the sum of its items.
TEST_P(CabecalhoDaTelaTest, TotalDigitadoGravadoNaNota)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    umItemEm30Dias(tela, inserirCliente(u"SP"_s));
    ASSERT_EQ(tela.regras().cab.catotalNota, money("20,00"));
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        d->setTextValue(u"1.234,56"_s);
        d->accept();
    });
    tela.DBEdit23->setFocus();
    QTest::keyClick(tela.DBEdit23, Qt::Key_1);
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    ASSERT_TRUE(tela.btnConcluirClick()) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VLNF FROM T_NFS"_s)), money("1234,56"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VLPRO FROM T_NFS"_s)), money("20,00"));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The invoice's titles go to the bank chosen in "Banco ou Portador"; with
// none chosen, to the configuration's wallet.
TEST_P(CabecalhoDaTelaTest, TitulosNoBancoEscolhidoOuNaCarteira)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    contexto.config.SetCODCARTEIRA(237);
    db().command(u"INSERT INTO T_BCO (CDBAN, DEBAN, ATIVO, EMITEBOL) VALUES ('237', 'BRADESCO', 'S', 'S'), "
                 "('341', 'ITAU', 'S', 'S')"_s);
    const int cliente = inserirCliente(u"SP"_s);
    const struct
    {
        const char *regra;
        QString banco;  // chosen in the list (empty: none)
        int codpor;
    } casos[] = {
        {"the bank chosen", u"341-ITAU"_s, 341},
        {"none chosen: the wallet", {}, 237},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.regra);
        nfe::TF_Nfs tela(contexto);
        abrir(tela);
        umItemEm30Dias(tela, cliente);
        const int banco = c.banco.isEmpty() ? 0 : tela.cbpor->findText(c.banco);
        ASSERT_GE(banco, 0);
        tela.cbpor->setCurrentIndex(banco);
        emit tela.cbpor->activated(banco);
        caixas.clear();
        caixas.setDefaultAnswer(u"OK"_s);
        caixas.answer(u"Sim"_s);
        ASSERT_TRUE(tela.btnConcluirClick()) << caixas.texts().join(u'|').toStdString();
        const int autocod = db().scalar(u"SELECT MAX(AUTOCOD) FROM T_NFS"_s).toInt();
        auto q = db().exec(u"SELECT CODPOR FROM T_REC WHERE CODNF = ?"_s, {autocod});
        ASSERT_TRUE(q.next()) << "a title";
        EXPECT_EQ(q.value(0).toInt(), c.codpor);
        EXPECT_FALSE(q.next());
    }
}

// The header's text fields take as many characters as their fields hold,
// a paste or a held key included: the plate 10, species and brand 40 (the
// NF-e takes 60), the customer's order 10, the operation 5. Longer, the
// invoice went to the register whole (PostgreSQL's columns refuse past
// 100, so "Concluir" failed on a long species) and to the NF-e past its
// schema.
TEST_P(CabecalhoDaTelaTest, TextoDoCabecalhoNoTamanhoDoCampo)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    umItemEm30Dias(tela, inserirCliente(u"SP"_s));

    // The operation: a fifth digit is the last taken.
    tela.DBEdit1->setFocus();
    tela.DBEdit1->selectAll();
    QTest::keyClicks(tela.DBEdit1, u"510299"_s);
    EXPECT_EQ(tela.DBEdit1->text().toStdString(), "51029");
    tela.DBEdit1->selectAll();
    QTest::keyClicks(tela.DBEdit1, u"5102"_s);
    QTest::keyClick(tela.DBEdit1, Qt::Key_Tab);

    QString longo;
    for (int i = 0; i < 120; ++i)
        longo += QChar(u'A' + i % 26);
    struct Campo
    {
        QLineEdit *edit;
        const char *coluna;
        int cabe;
    };
    const Campo campos[] = {
        {tela.DBEdit37, "PLACA", 10},
        {tela.DBEdit16, "ESPECIE", 40},
        {tela.DBEdit38, "MARCA", 40},
        {tela.DBEdit2, "NUMOF", 10},
    };
    for (const Campo &c : campos) {
        SCOPED_TRACE(c.coluna);
        // No manufacturing order goes by that number: not looked up (the
        // field is left by Tab and by its exit).
        if (c.edit == tela.DBEdit2) {
            caixas.answer(u"Não"_s);
            caixas.answer(u"Não"_s);
        }
        DigitarESair(c.edit, longo);
        EXPECT_EQ(c.edit->text().toStdString(), longo.left(c.cabe).toStdString());
    }

    ASSERT_NO_FATAL_FAILURE(concluir(tela));
    for (const Campo &c : campos)
        EXPECT_EQ(db().scalar(u"SELECT %1 FROM T_NFS"_s.arg(QString::fromLatin1(c.coluna))).toString().toStdString(),
                  longo.left(c.cabe).toStdString())
            << c.coluna;
    EXPECT_EQ(db().scalar(u"SELECT CFOP FROM T_NFS"_s).toString().trimmed().toStdString(), "5102");
}

// Every header field the user types reaches the recorded invoice however
// it is left: by Enter, Tab, Shift+Tab, a click on another field, or a
// click on "Concluir" straight from the field.
TEST_P(CabecalhoDaTelaTest, CadaCampoDigitadoDeixadoDeCadaJeitoChegaANota)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    struct Campo
    {
        QLineEdit *nfe::TF_Nfs::*edit;
        QString digitado;
        const char *coluna; // of T_NFS
        QString esperado;   // numbers as QString::number gives them, dates as ISO
    };
    const Campo campos[] = {
        // The emission date is the day the invoice is recorded, whatever is typed.
        {&nfe::TF_Nfs::DBEdit3, u"01032026"_s, "EMIS", u"2026-03-02"_s},
        {&nfe::TF_Nfs::DBEdit5, u"05032026"_s, "DTSAI", u"2026-03-05"_s},
        {&nfe::TF_Nfs::DBEdit6, u"1015"_s, "HRSAI", u"10:15"_s},
        {&nfe::TF_Nfs::DBEdit37, u"ABC1D23"_s, "PLACA", u"ABC1D23"_s},
        {&nfe::TF_Nfs::DBEdit18, u"3.5"_s, "VLSEG", u"3.5"_s},
        {&nfe::TF_Nfs::DBEdit19, u"5.25"_s, "VLDESP", u"5.25"_s},
        {&nfe::TF_Nfs::DBEdit20, u"4"_s, "QTVOL", u"4"_s},
        {&nfe::TF_Nfs::DBEdit16, u"CAIXA"_s, "ESPECIE", u"CAIXA"_s},
        {&nfe::TF_Nfs::DBEdit38, u"VENDRIX"_s, "MARCA", u"VENDRIX"_s},
        {&nfe::TF_Nfs::DBEdit15, u"7.5"_s, "VLFRE", u"7.5"_s},
        // The weight last: the totals the freight runs put the items' weights there.
        {&nfe::TF_Nfs::DBEdit17, u"12.5"_s, "PESO", u"12.5"_s},
    };
    const QStringList numeros{u"PESO"_s, u"VLSEG"_s, u"VLDESP"_s, u"QTVOL"_s, u"VLFRE"_s, u"VLNF"_s};
    const auto naNota = [&](const char *coluna) {
        const QVariant v =
            db().scalar(u"SELECT %1 FROM T_NFS ORDER BY AUTOCOD DESC"_s.arg(QString::fromLatin1(coluna)));
        if (numeros.contains(QString::fromLatin1(coluna)))
            return QString::number(v.toString().toDouble());
        if (QString::fromLatin1(coluna) == u"DTSAI"_s || QString::fromLatin1(coluna) == u"EMIS"_s)
            return v.toString().left(10);
        return v.toString().trimmed();
    };
    const auto teclar = [](QLineEdit *e, const QString &texto) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, texto);
    };
    enum Saida { Enter, Tab, ShiftTab, CliqueNoutroCampo, CliqueNoConcluir };
    const struct
    {
        const char *regra;
        Saida saida;
    } saidas[] = {{"left by Enter", Enter},
                  {"left by Tab", Tab},
                  {"left by Shift+Tab", ShiftTab},
                  {"left by a click on another field", CliqueNoutroCampo},
                  {"left by a click on Concluir", CliqueNoConcluir}};
    for (const auto &s : saidas) {
        SCOPED_TRACE(s.regra);
        // Straight to "Concluir" a field at a time: each its own invoice.
        const int porNota = s.saida == CliqueNoConcluir ? 1 : int(std::size(campos));
        for (int primeiro = 0; primeiro < int(std::size(campos)); primeiro += porNota) {
            nfe::TF_Nfs tela(contexto);
            abrir(tela);
            umItemEm30Dias(tela, inserirCliente(u"SP"_s));
            for (int i = primeiro; i < primeiro + porNota; ++i) {
                QLineEdit *e = tela.*campos[i].edit;
                teclar(e, campos[i].digitado);
                switch (s.saida) {
                case Enter: QTest::keyClick(e, Qt::Key_Return); break;
                case Tab: QTest::keyClick(e, Qt::Key_Tab); break;
                case ShiftTab: QTest::keyClick(e, Qt::Key_Backtab); break;
                case CliqueNoutroCampo: QTest::mouseClick(tela.edtTotalCBS, Qt::LeftButton); break;
                case CliqueNoConcluir: break;
                }
                QApplication::processEvents();
            }
            // The total shown is the one recorded; straight from a field,
            // the item's 20,00 and the expenses when those were typed.
            QString total = tela.DBEdit23->text();
            if (s.saida == CliqueNoConcluir)
                total = campos[primeiro].coluna == std::string_view("VLDESP") ? u"25,25"_s : u"20,00"_s;
            caixas.clear();
            caixas.answer(u"Sim"_s);
            caixas.answer(u"OK"_s);
            QTest::mouseClick(tela.btnConcluir, Qt::LeftButton);
            QApplication::processEvents();
            ASSERT_GT(db().scalar(u"SELECT COUNT(*) FROM T_NFS"_s).toInt(), 0)
                << caixas.texts().join(u'|').toStdString();
            for (int i = primeiro; i < primeiro + porNota; ++i)
                EXPECT_EQ(naNota(campos[i].coluna).toStdString(), campos[i].esperado.toStdString()) << campos[i].coluna;
            EXPECT_EQ(naNota("VLNF").toStdString(), QString::number(QLocale(QLocale::Portuguese, QLocale::Brazil)
                                                                     .toDouble(total))
                                                         .toStdString());
        }
    }
}

// The header's choices and texts typed by keys reach the recorded invoice:
// the freight picked by the arrow keys, the purpose, the observations typed
// and "Concluir" clicked from them.
TEST_P(CabecalhoDaTelaTest, EscolhasEObservacoesPelasTeclasChegamANota)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    umItemEm30Dias(tela, inserirCliente(u"SP"_s));
    tela.DBComboBox2->setFocus();
    QTest::keyClick(tela.DBComboBox2, Qt::Key_Down);
    ASSERT_EQ(tela.DBComboBox2->currentText().toStdString(), "FOB");
    QTest::keyClick(tela.DBComboBox2, Qt::Key_Tab);
    tela.cbfinalidade->setFocus();
    QTest::keyClick(tela.cbfinalidade, Qt::Key_Down);
    ASSERT_EQ(tela.cbfinalidade->currentIndex(), 1);
    QTest::keyClick(tela.cbfinalidade, Qt::Key_Tab);
    // A line of its own below the one the operation put there.
    tela.memObsNota->setFocus();
    tela.memObsNota->moveCursor(QTextCursor::End);
    QTest::keyClick(tela.memObsNota, Qt::Key_Return);
    QTest::keyClicks(tela.memObsNota, u"entregar na portaria"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    caixas.answer(u"OK"_s);
    QTest::mouseClick(tela.btnConcluir, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(db().scalar(u"SELECT COUNT(*) FROM T_NFS"_s).toInt(), 1) << caixas.texts().join(u'|').toStdString();
    EXPECT_EQ(db().scalar(u"SELECT TPFRE FROM T_NFS"_s).toString().trimmed().toStdString(), "FOB");
    EXPECT_EQ(db().scalar(u"SELECT FINALIDADENFE FROM T_NFS"_s).toInt(), 2);
    EXPECT_EQ(db().scalar(u"SELECT OBSNOTA FROM T_NFS"_s).toString().trimmed().toStdString(),
              "LINHA 5102\nENTREGAR NA PORTARIA");
}

// The volumes show as "000" gives them, a negative number with its sign
// before the padded digits (it showed "0-5").
TEST_P(CabecalhoDaTelaTest, VolumesComTresDigitosESinalAFrente)
{
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    const struct
    {
        QString digitado, mostrado;
    } casos[] = {{u"4"_s, u"004"_s}, {u"1234"_s, u"1234"_s}, {u"-5"_s, u"-005"_s}, {u"0"_s, u"000"_s}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.digitado.toStdString());
        DigitarESair(tela.DBEdit20, c.digitado);
        EXPECT_EQ(tela.DBEdit20->text().toStdString(), c.mostrado.toStdString());
        EXPECT_EQ(tela.regras().cab.qtvol, money(c.digitado.toLatin1().constData()));
    }
}

// The weight typed in the header reaches the invoice when the field is
// left, as the other header fields do: it stayed on the screen only, and
// the freight's choice redrew the header with the weight the invoice held
// (the invoice was recorded without it).
TEST_P(CabecalhoDaTelaTest, PesoDigitadoChegaANotaAoSairDoCampo)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    umItemEm30Dias(tela, inserirCliente(u"SP"_s));
    ASSERT_EQ(tela.regras().cab.peso, Currency());

    DigitarESair(tela.DBEdit17, u"12.5"_s);
    EXPECT_EQ(tela.regras().cab.peso, money("12,5"));
    EXPECT_EQ(tela.DBEdit17->text().toStdString(), "12,5");
    tela.DBComboBox2->setCurrentText(u"FOB"_s);
    EXPECT_EQ(tela.DBEdit17->text().toStdString(), "12,5");

    ASSERT_NO_FATAL_FAILURE(concluir(tela));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT PESO FROM T_NFS"_s)), money("12,5"));
    EXPECT_EQ(db().scalar(u"SELECT TPFRE FROM T_NFS"_s).toString().trimmed().toStdString(), "FOB");
}

// The referenced invoice takes what the invoice's field holds, 120
// characters (an access key of 44 digits, grouped or not, fits whole).
// Longer, SQLite kept it and PostgreSQL refused "Concluir" past its 500.
TEST_P(CabecalhoDaTelaTest, NotaReferenciadaNoTamanhoDoCampo)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    umItemEm30Dias(tela, inserirCliente(u"SP"_s));
    tela.chkrefereciarID->click();
    ASSERT_TRUE(tela.edtNFRef->isVisible());

    const QString chave = u"3526 0312 3456 7800 0199 5500 1000 0000 1010 0000 0010 "_s;
    DigitarESair(tela.edtNFRef, chave.trimmed());
    EXPECT_EQ(tela.edtNFRef->text().toStdString(), chave.trimmed().toStdString());
    QString longo;
    while (longo.size() < 600)
        longo += chave;
    DigitarESair(tela.edtNFRef, longo);
    EXPECT_EQ(tela.edtNFRef->text().toStdString(), longo.left(120).toStdString());

    ASSERT_NO_FATAL_FAILURE(concluir(tela));
    EXPECT_EQ(db().scalar(u"SELECT OBSNOTA2 FROM T_NFS"_s).toString().toStdString(), longo.left(120).toStdString());
}

// The expenses typed in the header are in "Total NF" as soon as the field
// is left, and the invoice is recorded with that total (it stayed at the
// items' total until another field redrew the header, and the invoice went
// out with its expenses left out of its total). A number the field cannot
// read shows what the invoice holds.
TEST_P(CabecalhoDaTelaTest, DespesasDigitadasEntramNoTotalDaNota)
{
    contexto.direitos = shell::DireitosDoUsuario(u"ADMIN"_s, true, {});
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    umItemEm30Dias(tela, inserirCliente(u"SP"_s));
    ASSERT_EQ(tela.DBEdit23->text().toStdString(), "20,00");

    DigitarESair(tela.DBEdit19, u"5.25"_s);
    EXPECT_EQ(tela.DBEdit19->text().toStdString(), "5,25");
    EXPECT_EQ(tela.DBEdit23->text().toStdString(), "25,25");
    DigitarESair(tela.DBEdit19, u"abc"_s);
    EXPECT_EQ(tela.DBEdit19->text().toStdString(), "5,25");
    EXPECT_EQ(tela.DBEdit23->text().toStdString(), "25,25");

    ASSERT_NO_FATAL_FAILURE(concluir(tela));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VLDESP FROM T_NFS"_s)), money("5,25"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VLNF FROM T_NFS"_s)), money("25,25"));
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT VLPRO FROM T_NFS"_s)), money("20,00"));
}

TEST_P(CabecalhoDaTelaTest, BotaoDosItensDaTransferenciaAbreOFormulario)
{
    int abertos = 0;
    contexto.telas.registrar(u"TF_NfsTransf"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        auto *w = new QDialog(dono);
        w->setObjectName(u"TF_NfsTransf"_s);
        return w;
    });
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    ASSERT_TRUE(tela.SpeedButton11->isVisibleTo(&tela));
    modais.expect([&](QWidget *w) {
        EXPECT_EQ(w->objectName(), u"TF_NfsTransf"_s);
        ++abertos;
        w->close();
    });
    QTest::mouseClick(tela.SpeedButton11, Qt::LeftButton);
    EXPECT_EQ(abertos, 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
    EXPECT_TRUE(caixas.texts().isEmpty());
}

TEST_P(CabecalhoDaTelaTest, BotaoDaDeclaracaoDeImportacaoDizOQueAbre)
{
    nfe::TF_Nfs tela(contexto);
    EXPECT_EQ(tela.btnDecImport->toolTip(), u"Informações da Declaração de Importação"_s);
}

// A key in the item grid before the customer is given asks for the customer
// and takes the cursor to its code.
TEST_P(CabecalhoDaTelaTest, GradeSemClientePedeOCliente)
{
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    DigitarESair(tela.DBEdit1, u"5102"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);
    tela.DBGrid1->setFocus();
    QTest::keyClick(tela.DBGrid1, Qt::Key_Down);
    EXPECT_EQ(caixas.texts(), QStringList{u"Por favor informe o cliente!"_s});
    EXPECT_EQ(QApplication::focusWidget(), tela.DBEdit4);
}

// F5 in the separated orders' list reads it again: an order separated while
// the list is open appears, newest first.
TEST_P(CabecalhoDaTelaTest, PedidosSeparadosLidosDeNovoPeloF5)
{
    const int cliente = inserirCliente(u"SP"_s);
    const QString pedido = u"INSERT INTO T_VENDAS (NRVEN_V, CDEMP_V, CDCLI_V, EMISVEN_V, STATUS_V, TPVEN_V, TPENT, "
                           "CONF_SEPA, TOTVEN_V) VALUES (?, 1, ?, ?, 'E', 'BOL', 'I', 3, 75.5)"_s;
    db().command(pedido, {612, cliente, QDateTime(QDate(2026, 3, 1), QTime(16, 0))});
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    int antes = -1, depoisSemF5 = -1, depois = -1;
    QString primeiro;
    modais.expect([&](QWidget *w) {
        auto *lista = dynamic_cast<nfe::Tf_pedseparados *>(w);
        ASSERT_TRUE(lista);
        antes = lista->DBGrid1->model()->rowCount();
        db().command(pedido, {613, cliente, QDateTime(QDate(2026, 3, 2), QTime(8, 0))});
        depoisSemF5 = lista->DBGrid1->model()->rowCount();
        QTest::keyClick(lista->DBGrid1, Qt::Key_F5);
        depois = lista->DBGrid1->model()->rowCount();
        primeiro = lista->DBGrid1->model()->index(0, 0).data().toString();
        QTest::keyClick(lista->DBGrid1, Qt::Key_Escape);
    });
    QTest::mouseClick(tela.SpeedButton12, Qt::LeftButton);
    EXPECT_EQ(antes, 1);
    EXPECT_EQ(depoisSemF5, 1) << "nothing is read until F5";
    EXPECT_EQ(depois, 2);
    EXPECT_EQ(primeiro, u"613"_s) << "newest first";
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A key in "Total NF" asks for the invoice's value; the value typed there
// is the total from then on. F5 in the grid gives every item one ICMS rate.
TEST_P(CabecalhoDaTelaTest, TotalDigitadoEAliquotaParaTodosPelasCaixas)
{
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    QString titulo, pergunta, proposto;
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        titulo = d->windowTitle();
        pergunta = d->labelText();
        proposto = d->textValue();
        d->setTextValue(u"1.234,56"_s);
        d->accept();
    });
    tela.DBEdit23->setFocus();
    QTest::keyClick(tela.DBEdit23, Qt::Key_1);
    EXPECT_EQ(titulo, u"Nota Fiscal de Saida"_s);
    EXPECT_EQ(pergunta, u"Informe o Valor da nota"_s);
    EXPECT_EQ(proposto, u"0,00"_s);
    EXPECT_EQ(tela.regras().cab.catotalNota, money("1234,56"));
    EXPECT_TRUE(tela.regras().estado.totalDigitado);

    DigitarESair(tela.DBEdit4, QString::number(inserirCliente(u"SP"_s)));
    DigitarESair(tela.DBEdit1, u"5102"_s);
    tela.regras().itens = {linha(u"1"_s, u"10"_s, u"18"_s), linha(u"2"_s, u"5"_s, u"7"_s)};
    modais.expect([&](QWidget *w) {
        auto *d = qobject_cast<QInputDialog *>(w);
        ASSERT_TRUE(d);
        titulo = d->windowTitle();
        pergunta = d->labelText();
        proposto = d->textValue();
        d->setTextValue(u"12"_s);
        d->accept();
    });
    caixas.setDefaultAnswer(u"OK"_s);
    tela.DBGrid1->setFocus();
    QTest::keyClick(tela.DBGrid1, Qt::Key_F5);
    EXPECT_EQ(titulo, u"ICMS"_s);
    EXPECT_EQ(pergunta, u"Perc%"_s);
    EXPECT_EQ(proposto, u"0"_s);
    ASSERT_EQ(tela.regras().itens.size(), 2u);
    for (const auto &it : tela.regras().itens)
        EXPECT_EQ(it.picms, money("12"));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A point typed in the boxes of the invoice's value and of the rate for
// every item is its comma: "150.5" is 150,50 and "7.5" 7,5 %, where they
// were read as 1.505,00 and 75 %.
TEST_P(CabecalhoDaTelaTest, PontoNoTotalDigitadoEAVirgula)
{
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    QString digitado;
    // The box that opens is typed into by keys and accepted.
    const auto digitarNaCaixa = [&](const QString &teclas) {
        modais.expect([&, teclas](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            auto *e = d->findChild<QLineEdit *>();
            ASSERT_TRUE(e);
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, teclas);
            digitado = e->text();
            d->accept();
        });
    };
    digitarNaCaixa(u"150.5"_s);
    tela.DBEdit23->setFocus();
    QTest::keyClick(tela.DBEdit23, Qt::Key_1);
    EXPECT_EQ(digitado, u"150,5"_s);
    EXPECT_EQ(tela.regras().cab.catotalNota, money("150,5"));

    // And in the box of F5's rate for every item: "7.5" is 7,5 %.
    DigitarESair(tela.DBEdit4, QString::number(inserirCliente(u"SP"_s)));
    DigitarESair(tela.DBEdit1, u"5102"_s);
    tela.regras().itens = {linha(u"1"_s, u"10"_s, u"18"_s), linha(u"2"_s, u"5"_s, u"7"_s)};
    digitarNaCaixa(u"7.5"_s);
    caixas.setDefaultAnswer(u"OK"_s);
    tela.DBGrid1->setFocus();
    QTest::keyClick(tela.DBGrid1, Qt::Key_F5);
    EXPECT_EQ(digitado, u"7,5"_s);
    ASSERT_EQ(tela.regras().itens.size(), 2u);
    for (const auto &it : tela.regras().itens)
        EXPECT_EQ(it.picms, money("7,5"));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The price column's "Desconto geral" takes a percentage off every item's
// price; given up, it changes nothing.
TEST_P(CabecalhoDaTelaTest, DescontoGeralNosPrecosDosItens)
{
    nfe::TF_Nfs tela(contexto);
    abrir(tela);
    DigitarESair(tela.DBEdit4, QString::number(inserirCliente(u"SP"_s)));
    DigitarESair(tela.DBEdit1, u"5102"_s);
    tela.regras().itens = {linha(u"1"_s, u"10"_s, u"18"_s), linha(u"2"_s, u"50"_s, u"18"_s)};
    ASSERT_TRUE(tela.DBGrid1EditButton->isVisibleTo(&tela));
    QString titulo, pergunta, proposto;
    const auto responder = [&](std::optional<QString> valor) {
        modais.expect([&, valor](QWidget *w) {
            auto *d = qobject_cast<QInputDialog *>(w);
            ASSERT_TRUE(d);
            titulo = d->windowTitle();
            pergunta = d->labelText();
            proposto = d->textValue();
            if (valor) {
                d->setTextValue(*valor);
                d->accept();
            } else {
                d->reject();
            }
        });
    };
    responder(std::nullopt);
    QTest::mouseClick(tela.DBGrid1EditButton, Qt::LeftButton);
    EXPECT_EQ(titulo, u"Desconto geral nos itens"_s);
    EXPECT_EQ(pergunta, u"Percentual"_s);
    EXPECT_EQ(proposto, u"0,00"_s);
    EXPECT_EQ(tela.regras().itens[0].preco, preco("10"));

    responder(u"10"_s);
    QTest::mouseClick(tela.DBGrid1EditButton, Qt::LeftButton);
    ASSERT_EQ(tela.regras().itens.size(), 2u);
    EXPECT_EQ(tela.regras().itens[0].preco, preco("9"));
    EXPECT_EQ(tela.regras().itens[1].preco, preco("45"));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

TEST_P(CabecalhoDaTelaTest, CadastroDeCFOPProcuraPeloF2)
{
    nfe::TF_CadCFOP tela(contexto);
    abrir(tela);
    const QList<std::pair<const char *, std::function<void()>>> caminhos{
        {"F2 in the code", [&] { QTest::keyClick(tela.Edit1, Qt::Key_F2); }},
        {"the F2 button", [&] { QTest::mouseClick(tela.SpeedButton1, Qt::LeftButton); }},
    };
    for (const auto &[nome, abrirConsulta] : caminhos) {
        SCOPED_TRACE(nome);
        dialogos.pedidos.clear();
        dialogos.resposta = u"5102"_s;
        abrirConsulta();
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        EXPECT_EQ(dialogos.pedidos[0].tabela, u"t_cfop"_s);
        EXPECT_EQ(dialogos.pedidos[0].campos, (QStringList{u"decfop"_s, u"cdcfop"_s}));
        EXPECT_EQ(dialogos.pedidos[0].titulos, (QStringList{u"Descrição"_s, u"Código"_s}));
        EXPECT_EQ(tela.Edit1->text(), u"5102"_s);
        EXPECT_FALSE(tela.DBEdit2->text().isEmpty()) << "the chosen operation is loaded";
    }
}

TEST_P(CabecalhoDaTelaTest, LinhasDaRegulamentacaoNoSeuGrupo)
{
    nfe::TF_CadCFOP tela(contexto);
    abrir(tela);
    auto *grupo = tela.DBEdit5->parentWidget();
    auto *caixa = qobject_cast<QGroupBox *>(grupo);
    ASSERT_NE(caixa, nullptr);
    EXPECT_EQ(caixa->title(), u"Regulamentação"_s);
    EXPECT_EQ(tela.DBEdit6->parentWidget(), grupo);
    EXPECT_EQ(tela.DBEdit7->parentWidget(), grupo);
}

// The checks before a recording that no screen case reaches: the order's
// total, an order fully served and the freight type, row by row.
TEST_P(CabecalhoDaTelaTest, ConferenciasAntesDaGravacao)
{
    const int cliente = inserirCliente(u"SP"_s);
    db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, QTDEATE_IV, "
                 "PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, 800, 1, 'ITEM', 'UN', 5, 5, 100, 0, "
                 "1, 1, 'S', 1)"_s);
    // Order 801: a line of 5 with 3 delivered, of no status; order 802: an
    // open line left out of the order (status "N") beside a delivered one;
    // order 803 of company 2 open, order 800 of that company delivered.
    db().command(u"INSERT INTO T_ITSVEN (EMPVEN, NRVEN_IV, CDITEM_IV, DEITEM_IV, UNDITEM_IV, QTDESOL_IV, QTDEATE_IV, "
                 "PRECPRA_IV, vDesc_iv, PESOBR_IV, EMPITEM, ST, CUSTO_IV) VALUES (1, 801, 1, 'ITEM', 'UN', 5, 3, 100, 0, "
                 "1, 1, NULL, 1), (1, 802, 1, 'ITEM', 'UN', 5, 0, 100, 0, 1, 1, 'N', 1), "
                 "(1, 802, 2, 'ITEM', 'UN', 5, 5, 100, 0, 1, 1, 'S', 1), "
                 "(2, 803, 1, 'ITEM', 'UN', 5, 0, 100, 0, 1, 1, 'S', 1), "
                 "(1, 803, 1, 'ITEM', 'UN', 5, 5, 100, 0, 1, 1, 'S', 1)"_s);
    const QString atendida = u"*** Esta venda foi totalmente atendida! ***"_s;
    const QString preVenda = u"Valor total não pode ser menor que o valor da Pré-Venda!!!"_s;
    struct Caso
    {
        const char *nome;
        std::function<void(nfe::RegrasDaNota &, nfe::PedidoDeGravacao &, bool &conferir, bool &jaTemNotas)> preparar;
        QString mensagem;
    };
    // An order of 100,00 with ICMS-ST 3,00, freight 5,00 and expenses 7,00
    // on the invoice, checked: the invoice of `total` must reach 114,00.
    const auto sobreOPedido = [this](const char *total) {
        return [this, total](nfe::RegrasDaNota &r, nfe::PedidoDeGravacao &, bool &conferir, bool &) {
            conferir = true;
            r.venda.SetTOTVEN_V(money("100"));
            r.cab.icmssu = money("3");
            r.cab.vlfre = money("5");
            r.cab.vldesp = money("7");
            r.cab.catotalNota = money(total);
        };
    };
    const QList<Caso> casos{
        {"a free invoice as it should be", [](auto &, auto &, bool &, bool &) {}, QString()},
        {"total 99,00 of an order of 100,00 passes",
         [this](nfe::RegrasDaNota &r, auto &, bool &conferir, bool &) {
             conferir = true;
             r.venda.SetTOTVEN_V(money("100"));
             r.cab.catotalNota = money("99");
         },
         QString()},
        {"total 98,99 of an order of 100,00 is refused",
         [this](nfe::RegrasDaNota &r, auto &, bool &conferir, bool &) {
             conferir = true;
             r.venda.SetTOTVEN_V(money("100"));
             r.cab.catotalNota = money("98,99");
         },
         preVenda},
        {"ST 3,00, freight 5,00 and expenses 7,00 over the order: 114,00 passes", sobreOPedido("114"), QString()},
        {"ST, freight and expenses over the order: 113,99 is refused", sobreOPedido("113,99"), preVenda},
        {"the check is off without BATVLNOTAPEDIDO",
         [this](nfe::RegrasDaNota &r, auto &, bool &, bool &) {
             r.venda.SetTOTVEN_V(money("100"));
             r.cab.catotalNota = money("98,99");
         },
         QString()},
        {"an order fully served", [](nfe::RegrasDaNota &r, auto &, bool &, bool &) { r.estado.edit1 = u"800"_s; },
         atendida},
        {"a line partly served, of no status", [](nfe::RegrasDaNota &r, auto &, bool &, bool &) { r.estado.edit1 = u" 801 "_s; },
         QString()},
        {"an open line left out of the order counts for nothing",
         [](nfe::RegrasDaNota &r, auto &, bool &, bool &) { r.estado.edit1 = u"802"_s; }, atendida},
        {"the order's own company: open in company 2",
         [](nfe::RegrasDaNota &r, auto &, bool &, bool &) {
             r.estado.edit1 = u"803"_s;
             r.estado.empresaDoPedido = 2;
         },
         QString()},
        {"the order's own company: delivered in company 1",
         [](nfe::RegrasDaNota &r, auto &, bool &, bool &) { r.estado.edit1 = u"803"_s; }, atendida},
        {"fully served, CFOP 5119",
         [](nfe::RegrasDaNota &r, auto &, bool &, bool &) {
             r.estado.edit1 = u"800"_s;
             r.cab.cfop = u"5119"_s;
         },
         QString()},
        {"fully served, CFOP 6119",
         [](nfe::RegrasDaNota &r, auto &, bool &, bool &) {
             r.estado.edit1 = u"800"_s;
             r.cab.cfop = u"6119"_s;
         },
         QString()},
        {"fully served, a transfer",
         [](nfe::RegrasDaNota &r, auto &, bool &, bool &) {
             r.estado.edit1 = u"800"_s;
             r.estado.transf = true;
         },
         QString()},
        {"fully served, the exchange's returned items",
         [](nfe::RegrasDaNota &r, auto &, bool &, bool &) {
             r.estado.edit1 = u"800"_s;
             r.estado.itensDeEntradaDaTroca = true;
         },
         QString()},
        {"fully served, an incoming operation",
         [](nfe::RegrasDaNota &r, nfe::PedidoDeGravacao &p, bool &, bool &) {
             r.estado.edit1 = u"800"_s;
             p.entrada = true;
         },
         QString()},
        {"fully served, the order already has invoices",
         [](nfe::RegrasDaNota &r, auto &, bool &, bool &jaTemNotas) {
             r.estado.edit1 = u"800"_s;
             jaTemNotas = true;
         },
         QString()},
        {"fully served, on the counter's screen",
         [](nfe::RegrasDaNota &r, auto &, bool &, bool &) {
             r.estado.edit1 = u"800"_s;
             r.estado.tagTela = 2;
         },
         QString()},
        {"no CFOP", [](nfe::RegrasDaNota &r, auto &, bool &, bool &) { r.cab.cfop = u"  "_s; },
         u"Informe um CFOP Válido!!!"_s},
        {"no items", [](nfe::RegrasDaNota &r, auto &, bool &, bool &) { r.itens.clear(); },
         u"Lista de itens da nota está vazia!"_s},
        {"no customer", [](nfe::RegrasDaNota &r, auto &, bool &, bool &) { r.cab.cdcli = 0; },
         u"Favor informar o Cliente!"_s},
        {"no payment condition", [](nfe::RegrasDaNota &r, auto &, bool &, bool &) { r.cab.cdfpg = 0; },
         u"Favor informar condição de pagamento!"_s},
        {"no freight type", [](nfe::RegrasDaNota &r, auto &, bool &, bool &) { r.cab.tpfre.clear(); },
         u"Favor informar o tipo de frete!"_s},
        {"a negative total", [](nfe::RegrasDaNota &r, auto &, bool &, bool &) { r.cab.catotalNota = money("-0,01"); },
         u"Valor incorreto!"_s},
        {"a total of nothing", [](nfe::RegrasDaNota &r, auto &, bool &, bool &) { r.cab.catotalNota = Currency(); },
         QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        nfe::RegrasDaNota &r = regras();
        usarCliente(cliente);
        r.venda = TT_VENDAS();
        r.estado = nfe::EstadoDaTela();
        r.estado.empresaDoPedido = 1;
        r.cab = nfe::CabecalhoDaNota();
        r.cab.cfop = u"5102"_s;
        r.cab.cdcli = cliente;
        r.cab.cdfpg = 1;
        r.cab.tpfre = u"CIF"_s;
        r.cab.catotalNota = money("180");
        r.itens = {linha(u"1"_s, u"180"_s, u"18"_s)};
        nfe::PedidoDeGravacao pedido;
        bool conferir = false, jaTemNotas = false;
        c.preparar(r, pedido, conferir, jaTemNotas);
        EXPECT_EQ(nfe::ConferirAntesDeGravar(db(), r, pedido, conferir, jaTemNotas), c.mensagem);
    }
}

// The send checks the total against the order only for an invoice reopened
// by its order: ST 3,00, freight 5,00 and expenses 7,00 over an order of
// 100,00 ask for 114,00; "nf" and a number, in any case, or no order skip it.
TEST(TotalDoEnvio, SoDaNotaReabertaPeloPedido)
{
    const QString recusa = u"Valor total não pode ser menor que o valor da Pré-Venda!!!"_s;
    struct Caso
    {
        const char *nome;
        QString edit1;
        bool conferir;
        const char *total;
        QString mensagem;
    };
    const Caso casos[] = {
        {"by its order, covered", u" 700 "_s, true, "114", QString()},
        {"by its order, a cent short", u"700"_s, true, "113,99", recusa},
        {"by its number", u"nf121"_s, true, "10", QString()},
        {"by its number, upper case", u"NF121"_s, true, "10", QString()},
        {"no order", u""_s, true, "10", QString()},
        {"order 0", u"0"_s, true, "10", QString()},
        {"the setting off", u"700"_s, false, "10", QString()},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const auto m = [](const char *t) { return *Currency::parse(QString::fromLatin1(t)); };
        EXPECT_EQ(nfe::EnvioDaNota::ConferirTotal(c.edit1, c.conferir, m(c.total), m("3"), m("100"), m("5"), m("7")),
                  c.mensagem);
    }
}

VX_DB_TEST_SUITE(CabecalhoDaTelaTest);

} // namespace
} // namespace vx::test
