/*
 * Drives the member register and the card screen through their own widgets, with keys, clicks and
 * focus changes, and checks both what is shown and what is stored. A test seeds rows by SQL or
 * types them in, lets the screen act, and reads the result from the widgets, the database or a
 * PDF. Message boxes take answers queued beforehand and dialogs run a handler registered
 * beforehand, so both must be set up before the click that opens them. The clock stands at 4 May
 * 2026, which is "today" in the expected dates.
 */
#include "core/db/ConnectionFile.h"
#include "core/shell/PesquisaDaConsulta.h"
#include "core/report/Renderer.h"
#include "core/entities/TT_CONFIG.h"
#include "registers/forms/TF_CadSocios.h"
#include "registers/forms/TF_EmissaoCarteirinhas.h"
#include "core/util/SystemInfo.h"
#include "core/util/VendrixHome.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QFile>
#include <QLabel>
#include "tests/core/dm/DmFixture.h"
#include "tests/registers/service/ServiceFixture.h"
#include "tests/registers/service/TelaDoServicoTest.h"
#include "core/db/ValoresSql.h"
#include "tests/support/ContextoDeTeste.h"
#include "tests/support/DialogSink.h"
#include "tests/support/DialogosDeTeste.h"
#include "tests/support/GuiFixture.h"
#include "tests/support/CepStandIn.h"
#include "tests/support/StandIn.h"
#include "tests/support/TeclasNaTela.h"
#include "core/dm/Enderecos.h"
#include "core/shell/TDMRotinas.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace vx::test {
namespace {

// The captions of the document boxes, sorted: CPF and R.G. for a person,
// CNPJ and I.E. for a company.
QStringList RotulosDoDocumento(const registers::TF_CadSocios &f)
{
    QStringList r;
    // The labels are found by their text, not by a member name, so the result is the set of
    // captions on the form whichever labels carry them.
    for (QLabel *l : f.findChildren<QLabel *>())
        if (QStringList{u"CPF"_s, u"CNPJ"_s, u"R.G."_s, u"I.E."_s}.contains(l->text()))
            r << l->text();
    // findChildren follows the order in which the widgets were created; sorted, the list can be
    // compared with a constant, "CNPJ" before "I.E." and "CPF" before "R.G.".
    r.sort();
    return r;
}

// The quota grid's rows: account, description and value.
QStringList LinhasDasCotas(const registers::TF_CadSocios &f)
{
    // The cells are joined by a blank, so a quota of 50 on account 300 reads "300 MENSALIDADE
    // 50,00". Rows come in the grid's order, which the comparisons rely on.
    QStringList r;
    for (int i = 0; i < f.grdContas->rowCount(); ++i)
        r << f.grdContas->item(i, 0)->text() + u" "_s + f.grdContas->item(i, 1)->text() + u" "_s
                 + f.grdContas->item(i, 2)->text();
    return r;
}

// The member register typed into: a member with a quota saved and financed.
class SociosScreenTest : public TelaDoServicoTest<ServiceTest>
{
protected:
    void aposConectar() override
    {
        // ANA is the user expected later in the row of a deleted member. VALCADCLI "S" turns the
        // document check on, so a test that saves needs a valid CPF or CNPJ unless it sets "N"
        // itself.
        contexto.usuario.SetCDUSU(u"ANA"_s);
        contexto.config.setField(u"VALCADCLI", u"S"_s);
        // Account 300 is the one the seeded quotas point at; its name is what the quota grid shows
        // for them after a load.
        db().command(u"INSERT INTO t_placon (codred, decta) VALUES (300, 'MENSALIDADE')"_s);
        caixas.setDefaultAnswer(u"OK"_s);
    }
    // Member 60 with every field a save requires.
    void socioCompleto()
    {
        // The CPF has valid check digits, so the row passes the check that aposConectar turns on.
        // matricula is left out on purpose: a test can then see which registration number a save
        // gives the member.
        db().command(u"INSERT INTO t_cli (cdcli, cdemp, tipocli, decli, cnpj_cpfcli, endcli, numcli, cepcli, estcli, "
                     "cidcli, baicli, dddcli, fonecli) VALUES (60, 1, 'F', 'CARLA', '52998224725', 'RUA C', '5', "
                     "'30100000', 'MG', 'CONTAGEM', 'ELDORADO', '31', '3333')"_s);
    }
    // A quota of member 60 on account 300, stored by company 1.
    void cotaDoSocio(int valor)
    {
        // cdemp is the company that wrote the quota and empcli the one the member belongs to. Both
        // are 1 here; a save made while logged in to company 4 writes 4 and 1.
        db().command(u"INSERT INTO t_cotaassoc (cdemp, codcli, empcli, codred, valor, descricao) "
                     "VALUES (1, 60, 1, 300, ?, 'MENSALIDADE')"_s,
                     {valor});
    }
    // The card positions file of the program folder, with these lines.
    void gravarPosicoes(const QByteArray &linhas)
    {
        // WriteOnly empties a file that exists, so a second call replaces the earlier lines. The
        // failed ASSERT would leave this helper but not the test that called it.
        QFile posicoes(VendrixHome::file(u"PosicaoCarteira.Txt"_s));
        ASSERT_TRUE(posicoes.open(QIODevice::WriteOnly));
        posicoes.write(linhas);
    }
    // The text of the card last previewed, blanks folded.
    QString cartaoVisualizado()
    {
        // The directory and the PDF in it go when the function returns, so the text is taken out
        // before that. simplified folds line breaks and runs of blanks into single blanks, which
        // frees the comparison from the layout.
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"c.pdf"_s);
        report::writePdf(dialogos.visualizado, pdf);
        return TextoDoPdf(pdf).simplified();
    }
    // The register shown, the member of that code loaded from its box.
    void abrirCom(registers::TF_CadSocios &f, const QString &codigo)
    {
        abrir(f);
        f.edCodigo->setText(codigo);
        // setText does not emit editingFinished, so the signal is sent by hand to make the screen
        // read the code as if the box had been left.
        emit f.edCodigo->editingFinished();
    }
    // "Financeiro" pressed: the customer the financial record opened with
    // (blank when none opened).
    QString fichaAberta(registers::TF_CadSocios &f)
    {
        // Shared with the handler, which outlives this call when no record opens.
        auto cliente = std::make_shared<QString>();
        // An empty dialog takes the place of the financial record under the same screen name, so
        // what the register hands over can be read without the real screen and its data.
        contexto.telas.registrar(u"TF_FichaFinanc"_s, [](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
            return new QDialog(dono);
        });
        // The handler copies the property "cliente" and closes the dialog. It must be in place
        // before the click, because the dialog is open while click() is still running.
        modais.expect([cliente](QWidget *w) {
            *cliente = w->property("cliente").toString();
            w->close();
        });
        f.btFinanceiro->click();
        return *cliente;
    }
    // Typed into a cell of the first quota row, the first key opens its
    // editor ("." is the comma); false when no editor opened.
    bool digitarNaCota(registers::TF_CadSocios &f, int coluna, char primeira, const QString &resto)
    {
        // The grid needs the focus and a current cell before the key arrives, since the key opens
        // the editor of the current cell. Row 0 must exist, which abrirNasCotas asserts.
        f.grdContas->setFocus();
        f.grdContas->setCurrentCell(0, coluna);
        QTest::keyClick(f.grdContas->viewport(), primeira);
        // A cell that may not be edited opens no editor and leaves the focus on the grid. The cast
        // then gives null and the helper answers false, which is how a test sees that the column
        // is locked.
        auto *editor = qobject_cast<QLineEdit *>(f.focusWidget());
        if (!editor)
            return false;
        // The first key is already in the editor, so the rest is typed after it: '2' and then
        // "50.5" make 250,50. Return commits the text.
        QTest::keyClicks(editor, resto);
        QTest::keyClick(editor, Qt::Key_Return);
        // The grid's delegate commits and closes the editor once the key is done.
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.focusWidget() == f.grdContas; }, 30000))
            << "the editor of the cell never closed";
        return true;
    }
    // Member 60 with its quota of 100 on account 300, on the quota page.
    void abrirNasCotas(registers::TF_CadSocios &f)
    {
        // The member and the quota are stored before the code is read, because the grid is filled
        // by that load.
        socioCompleto();
        cotaDoSocio(100);
        abrirCom(f, u"60"_s);
        f.paginas->setCurrentIndex(2);
        ASSERT_EQ(f.grdContas->rowCount(), 1);
    }
    // "Salvar" pressed and no receivables asked for: whether the save was
    // said done.
    bool salvarSemFinanciar(registers::TF_CadSocios &f)
    {
        // The answers are queued in the order in which the two boxes come up; swapped, the
        // question about the receivables would get "OK".
        caixas.answer(u"OK"_s);  // "Sócio cadastrado com sucesso!"
        caixas.answer(u"Não"_s); // no receivables now
        f.btSalvar->click();
        // Success is judged by the message, so a refusal, which shows another text, gives false,
        // and the caller can print the texts it got.
        return caixas.texts().contains(u"Sócio cadastrado com sucesso!"_s);
    }
    // The box emptied and typed into by keys.
    static void digitarNaCaixa(QLineEdit *caixa, const QString &texto)
    {
        // Keys are used instead of setText because setText does not emit textEdited, the signal
        // that tells typing from a change made by the program. The box is emptied first so that
        // the text is not added to the old one.
        caixa->setFocus();
        caixa->clear();
        QTest::keyClicks(caixa, texto);
    }
    // "Salvar" pressed: the messages it showed.
    QStringList salvar(registers::TF_CadSocios &f)
    {
        // The list is emptied first, so what comes back belongs to this press alone and can be
        // compared whole: a single entry also proves that no second box came up.
        caixas.clear();
        f.btSalvar->click();
        return caixas.texts();
    }
    // A column of member 60 as stored.
    QString doSocio60(const QString &coluna)
    {
        // A column name cannot be bound as a parameter, so it is joined into the statement; the
        // callers pass literals. trimmed drops the blanks a fixed-width column may carry.
        return db().scalar(u"SELECT "_s + coluna + u" FROM t_cli WHERE cdcli = 60"_s).toString().trimmed();
    }
    // The register shown over member 60, read from its box.
    void abrirCarla(registers::TF_CadSocios &f)
    {
        socioCompleto();
        abrirCom(f, u"60"_s);
        // A failed ASSERT returns from this helper and not from the test. A test that must not go
        // on without the member asks HasFatalFailure() after the call.
        ASSERT_EQ(f.edNome->text(), u"CARLA"_s);
    }
};

// A new member is typed in, given one quota, saved and financed in a single run. The quota of
// 100,00 goes into three instalments, which do not divide evenly: three times 33,33 is 99,99, so
// the titles have to share out the missing cent.
TEST_P(SociosScreenTest, AMemberSavedAndFinanced)
{
    registers::TF_CadSocios f(contexto);
    f.show();
    // Focus changes and focusWidget() depend on an active window, and show() alone does not
    // promise one when the tests run without a desktop.
    QApplication::setActiveWindow(&f);
    const QList<std::pair<QLineEdit *, QString>> campos{
        {f.edNome, u"carla"_s},       {f.edDocumento, u"52998224725"_s}, {f.edEndereco, u"rua c"_s},
        {f.edNumero, u"5"_s},         {f.edCep, u"30100000"_s},           {f.edDdd, u"31"_s},
        {f.edFone, u"3333"_s}};
    for (const auto &[caixa, texto] : campos)
        QTest::keyClicks(caixa, texto);
    // The place combos are editable and no such place was seeded, so the text is set directly
    // instead of choosing an item.
    f.cbUf->setEditText(u"MG"_s);
    f.cbCidade->setEditText(u"CONTAGEM"_s);
    f.cbBairro->setEditText(u"ELDORADO"_s);
    f.paginas->setCurrentIndex(2);
    f.edConta->setText(u"300"_s);
    // Leaving the account box looks the account up; the description checked next comes from
    // t_placon, not from the test.
    emit f.edConta->editingFinished();
    EXPECT_EQ(f.edDescricao->text(), u"MENSALIDADE"_s);
    f.edValor->setText(u"100,00"_s);
    // Leaving the value box is what adds the row to the grid, so account and description must
    // already be filled.
    emit f.edValor->editingFinished();
    ASSERT_EQ(f.grdContas->rowCount(), 1);

    caixas.answer(u"OK"_s);  // "Sócio cadastrado com sucesso!"
    caixas.answer(u"Sim"_s); // post the receivables
    caixas.answer(u"Sim"_s); // a new financing
    // The dialog opens inside btSalvar->click(), so its handler is registered first. It checks the
    // limits the dialog opens with and then confirms three instalments from 10 June.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<registers::TF_PrimeiroVenc *>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        EXPECT_TRUE(d->windowFlags().testFlag(Qt::FramelessWindowHint)) << "no border or title bar";
        EXPECT_EQ(d->spParcelas->minimum(), 1);
        EXPECT_EQ(d->spParcelas->maximum(), 60);
        EXPECT_EQ(d->spParcelas->value(), 1);
        EXPECT_EQ(d->dtVencimento->minimumDate(), QDate(2026, 5, 4)) << "not before today";
        d->spParcelas->setValue(3);
        d->dtVencimento->setDate(QDate(2026, 6, 10));
        d->btConfirmar->click();
    });
    // Save, question, dialog and posting all happen within this click; when it returns the titles
    // can be counted. The closing message has no answer of its own queued and falls to the default
    // "OK".
    f.btSalvar->click();
    EXPECT_GT(f.codigo(), 0);
    EXPECT_TRUE(caixas.texts().contains(u"Processamento concluído com sucesso.!!!"_s)) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE codcli = ? AND codred = 300"_s, {f.codigo()}), 3);
    // The sum is compared and not the single titles, so the test holds the rule that nothing is
    // lost in the split, without fixing which instalment carries the odd cent.
    EXPECT_EQ(Currency::fromVariant(db().scalar(u"SELECT SUM(valtit) FROM t_rec WHERE codcli = ?"_s, {f.codigo()})),
              Currency::fromInt(100));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The member's page: the document and postal code masked as typed, a
// company found by its CNPJ and registration, the rates reformatted, the
// state's cities and the city's districts, the box with the focus drawn
// apart, and the member's financial record.
TEST_P(SociosScreenTest, TheMembersPageMasksFindsAndLists)
{
    // Both companies have the same CNPJ and differ in their registration, so the document alone
    // cannot tell them apart and the registration has to decide.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, tipocli, decli, cnpj_cpfcli, insc_rgcli) VALUES "
                 "(61, 1, 'J', 'LOJA A', '11222333000181', '1111'), (62, 1, 'J', 'LOJA B', '11222333000181', '2222')"_s);
    // Two cities in MG and one in SP: the list of a state must leave the other state's city out.
    // The districts that follow point at these rows by codcid.
    db().command(u"INSERT INTO t_cid (autocod, uf, decid, cduf) VALUES (901, 'MG', 'CONTAGEM', 31), "
                 "(902, 'MG', 'BETIM', 31), (903, 'SP', 'SANTOS', 35)"_s);
    db().command(u"INSERT INTO t_bai (codcid, debai) VALUES (901, 'RIACHO'), (901, 'ELDORADO'), (902, 'CENTRO'), "
                 "(903, 'GONZAGA')"_s);
    registers::TF_CadSocios f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);

    struct Mascara
    {
        QLineEdit *caixa;
        QString digitado, mostrado;
    };
    // The grouping follows the number of digits. Up to three stay plain, ten or eleven are grouped
    // as a CPF, twelve still are ("112.223.330-001"), and with fourteen the whole text is
    // regrouped as a CNPJ.
    for (const Mascara &m : {Mascara{f.edDocumento, u"52"_s, u"52"_s},
                             Mascara{f.edDocumento, u"529"_s, u"529"_s},
                             Mascara{f.edDocumento, u"5299822472"_s, u"529.982.247-2"_s},
                             Mascara{f.edDocumento, u"52998224725"_s, u"529.982.247-25"_s},
                             Mascara{f.edDocumento, u"112223330001"_s, u"112.223.330-001"_s},
                             Mascara{f.edDocumento, u"11222333000181"_s, u"11.222.333/0001-81"_s},
                             Mascara{f.edCep, u"30"_s, u"30"_s},
                             Mascara{f.edCep, u"30100000"_s, u"30100-000"_s}}) {
        m.caixa->clear();
        // For the document rows after the first, the box has the focus already. It is left once,
        // when the first postal code row takes the focus, and it holds the CNPJ at that moment;
        // this is what loads the member checked after the loop.
        m.caixa->setFocus();
        QTest::keyClicks(m.caixa, m.digitado);
        EXPECT_EQ(m.caixa->text(), m.mostrado) << m.digitado.toStdString();
        // The mask puts separators in while the user types. The cursor has to follow to the end,
        // or the next digit would land in the middle of the number.
        EXPECT_EQ(m.caixa->cursorPosition(), m.caixa->text().size());
    }

    // Leaving the document under the person type loaded the last customer
    // with its digits: a company, whose captions the type gives.
    EXPECT_EQ(f.codigo(), 62);
    auto rotulos = [&f] { return RotulosDoDocumento(f); };
    EXPECT_EQ(rotulos(), (QStringList{u"CNPJ"_s, u"I.E."_s}));
    // The type is changed over a loaded member: the captions follow the combo at once, with no new
    // load.
    f.cbTipo->setCurrentText(u"F"_s);
    EXPECT_EQ(rotulos(), (QStringList{u"CPF"_s, u"R.G."_s}));
    f.cbTipo->setCurrentText(u"J"_s);
    EXPECT_EQ(rotulos(), (QStringList{u"CNPJ"_s, u"I.E."_s}));

    // A company is found by its document and its registration together.
    f.edDocumento->setText(u"11.222.333/0001-81"_s);
    f.edRg->setText(u"1111"_s);
    emit f.edRg->editingFinished();
    EXPECT_EQ(f.codigo(), 61);
    EXPECT_EQ(f.edNome->text(), u"LOJA A"_s);
    f.cbTipo->setCurrentText(u"F"_s);
    f.edRg->setText(u"2222"_s);
    // 2222 is the registration of member 62 under the same document. Sought under type "F", it
    // would bring 62 to the page; the code staying 61 shows that no search was made.
    emit f.edRg->editingFinished();
    EXPECT_EQ(f.codigo(), 61) << "a person is not sought by the registration";

    f.edJuros->setText(u"1,5"_s);
    emit f.edJuros->editingFinished();
    EXPECT_EQ(f.edJuros->text(), u"1,50"_s);
    // In this notation the point separates thousands and the comma decimals: "2.000" is two
    // thousand and becomes "2.000,00", not 2,00.
    f.edMulta->setText(u"2.000"_s);
    emit f.edMulta->editingFinished();
    EXPECT_EQ(f.edMulta->text(), u"2.000,00"_s);

    auto entrar = [](QWidget *w) {
        // The event is sent straight to the combo, so the list is filled whether or not the focus
        // really moves there.
        QFocusEvent e(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(w, &e);
    };
    auto itens = [](QComboBox *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    f.cbUf->setEditText(u"MG"_s);
    // The city is set before the list is filled, to show that filling does not replace the text
    // with the first item, BETIM.
    f.cbCidade->setEditText(u"CONTAGEM"_s);
    entrar(f.cbCidade);
    // The rows went in as CONTAGEM, BETIM, so the expected order is by name, and SANTOS is missing
    // because it belongs to SP.
    EXPECT_EQ(itens(f.cbCidade), (QStringList{u"BETIM"_s, u"CONTAGEM"_s}));
    EXPECT_EQ(f.cbCidade->currentText(), u"CONTAGEM"_s) << "what was typed stays";
    // The districts follow the city on the page: CENTRO of BETIM and GONZAGA of SANTOS are left
    // out.
    entrar(f.cbBairro);
    EXPECT_EQ(itens(f.cbBairro), (QStringList{u"ELDORADO"_s, u"RIACHO"_s}));
    {
        // "Novo" opens the screen again: every city and district listed.
        registers::TF_CadSocios outra(contexto);
        // A second, fresh screen supplies the expected lists, so the comparison does not depend on
        // which cities and districts the database holds beyond the seeded ones.
        const QStringList todasAsCidades = itens(outra.cbCidade), todosOsBairros = itens(outra.cbBairro);
        EXPECT_TRUE(todasAsCidades.contains(u"SANTOS"_s));
        EXPECT_TRUE(todosOsBairros.contains(u"GONZAGA"_s));
        f.btNovo->click();
        EXPECT_EQ(itens(f.cbCidade), todasAsCidades);
        EXPECT_EQ(itens(f.cbBairro), todosOsBairros);
        f.edCodigo->setFocus();
        // "Novo" cleared the page, so member 61 is read again; the financial record at the end of
        // the test is expected for it.
        QTest::keyClicks(f.edCodigo, u"61"_s);
        emit f.edCodigo->editingFinished();
    }

    QFocusEvent dentro(QEvent::FocusIn, Qt::TabFocusReason), fora(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(f.edNome, &dentro);
    // The focused box takes the button colour as its background and goes back to white when left.
    // The event is used directly, so no real focus change has to be waited for.
    EXPECT_EQ(f.edNome->palette().color(QPalette::Base), f.edNome->palette().color(QPalette::Button));
    QApplication::sendEvent(f.edNome, &fora);
    EXPECT_EQ(f.edNome->palette().color(QPalette::Base), QColor(Qt::white));

    // The record must be opened with the code of the member loaded, not with the text of another
    // box.
    EXPECT_EQ(fichaAberta(f), u"61"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The company registry and the postal-code service on 127.0.0.1, behind
// verified TLS with the test CA.
TEST_P(SociosScreenTest, ACompanyAndAnAddressLookedUp)
{
    StandInServer cnpj;
    CepStandIn servicoDeCep;
    // Both lookups are pointed at local servers before the screen is built, so no request leaves
    // the machine and the answers are fixed. The servers come first because their addresses are
    // needed here.
    contexto.dm.DefinirConsultaCep(NovaConsultaCepDaPlataforma());
    contexto.rotinas = shell::TDMRotinas(cnpj.url(u"/v1/cnpj/"_s), TestPki::instance().caFile());
    registers::TF_CadSocios f(contexto);
    f.show();

    f.edDocumento->setText(u"11222333000181"_s);
    caixas.answer(u"OK"_s);
    f.btConsultarCNPJ->click();
    // The page opens with type "F", so the button refuses before any request is made; the count of
    // 0 proves it was not just the answer that was dropped.
    EXPECT_EQ(caixas.texts(), QStringList{u"Não é possível buscar informações de pessoas físicas!"_s});
    EXPECT_EQ(cnpj.requestCount(), 0);

    f.cbTipo->setCurrentText(u"J"_s);
    // A CNPJ whose check digits fail is said by the validator; nothing asked, nothing filled.
    f.edDocumento->setText(u"11222333000180"_s);
    caixas.clear();
    f.btConsultarCNPJ->click();
    ASSERT_EQ(caixas.texts().size(), 1);
    // The wording belongs to the validator, so the test asks for one message with some text in it
    // and does not pin the words.
    EXPECT_FALSE(caixas.texts().first().trimmed().isEmpty());
    EXPECT_EQ(cnpj.requestCount(), 0);
    EXPECT_TRUE(f.edNome->text().isEmpty());
    f.edDocumento->setText(u"11222333000181"_s);
    // The answer is in mixed forms on purpose: small letters, a postal code with point and hyphen,
    // a phone with its area code, and an empty trade name. The checks below show how each is
    // brought to the form of the page.
    cnpj.enqueue(StandInResponse::json(
        200, "{\"nome\":\"Loja Exemplo Ltda\",\"fantasia\":\"\",\"logradouro\":\"Rua Xv\",\"numero\":\"1000a\","
             "\"bairro\":\"Centro\",\"municipio\":\"Curitiba\",\"uf\":\"pr\",\"cep\":\"80.010-000\",\"email\":"
             "\"contato@exemplo.com.br\",\"complemento\":\"\",\"telefone\":\"(41) 3333-4444\"}"));
    caixas.clear();
    f.btConsultarCNPJ->click();
    // A lookup that succeeds shows no message; the filled boxes are the whole answer.
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(f.edNome->text(), u"LOJA EXEMPLO LTDA"_s) << "no trade name: the company name";
    EXPECT_EQ(f.edEndereco->text(), u"RUA XV"_s);
    EXPECT_EQ(f.edNumero->text(), u"1000A"_s);
    EXPECT_EQ(f.cbBairro->currentText(), u"CENTRO"_s);
    EXPECT_EQ(f.cbCidade->currentText(), u"CURITIBA"_s);
    EXPECT_EQ(f.cbUf->currentText(), u"PR"_s);
    EXPECT_EQ(f.edEmail->text(), u"CONTATO@EXEMPLO.COM.BR"_s);
    // The code came as "80.010-000" and is put in the box as plain digits. The box is filled by
    // the program and not typed, so the mask's hyphen is absent.
    EXPECT_EQ(f.edCep->text(), u"80010000"_s);
    // "(41) 3333-4444" is split: the two digits in brackets go to the area code and the rest,
    // without the hyphen, to the phone.
    EXPECT_EQ(f.edDdd->text(), u"41"_s);
    EXPECT_EQ(f.edFone->text(), u"33334444"_s);

    // This lookup starts from a page that already holds the company's address, so it also shows
    // that the four place fields are replaced and not merely filled when blank.
    f.edCep->setText(u"69010-060"_s);
    f.btConsultarCep->click();
    EXPECT_EQ(f.edEndereco->text(), u"RUA HENRIQUE MARTINS"_s);
    EXPECT_EQ(f.cbBairro->currentText(), u"CENTRO"_s);
    EXPECT_EQ(f.cbCidade->currentText(), u"MANAUS"_s);
    EXPECT_EQ(f.cbUf->currentText(), u"AM"_s);
}

// The account column is locked while value and description can be typed over. The save must then
// write the edited texts: the quota was seeded as MENSALIDADE with 100 and has to be stored as
// TAXA NOVA with 250,50.
TEST_P(SociosScreenTest, AQuotaIsEditedInTheGridButNotItsAccount)
{
    registers::TF_CadSocios f(contexto);
    abrirNasCotas(f);
    EXPECT_EQ(f.grdContas->item(0, 2)->text(), u"100,00"_s);

    auto digitar = [&](int coluna, char primeira, const QString &resto) {
        return digitarNaCota(f, coluna, primeira, resto);
    };
    // A refused key must leave both the editor closed and the cell as it was, so the text is
    // compared after the attempt.
    EXPECT_FALSE(digitar(0, '9', QString())) << "the account code is not edited";
    EXPECT_EQ(f.grdContas->item(0, 0)->text(), u"300"_s);
    // The point typed stands for the decimal comma: 2 followed by 50.5 reads 250,5 and is shown
    // with two decimals.
    ASSERT_TRUE(digitar(2, '2', u"50.5"_s));
    EXPECT_EQ(f.grdContas->item(0, 2)->text(), u"250,50"_s);
    ASSERT_TRUE(digitar(1, 'T', u"AXA NOVA"_s));
    EXPECT_EQ(f.grdContas->item(0, 1)->text(), u"TAXA NOVA"_s);

    EXPECT_TRUE(salvarSemFinanciar(f)) << caixas.texts().join(u"|"_s).toStdString();
    QSqlQuery q = db().exec(u"SELECT codred, valor, descricao FROM t_cotaassoc WHERE codcli = 60"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 300);
    EXPECT_EQ(Currency::fromVariant(q.value(1)), *Currency::parse(u"250,50"));
    EXPECT_EQ(q.value(2).toString().trimmed(), u"TAXA NOVA"_s);
    // No second row: the edited quota replaces the stored one instead of being added beside it.
    EXPECT_FALSE(q.next());
    // The member was seeded without a registration number. The save writes the member's own code
    // there, so 60 also shows that the row was updated and not stored under a new code.
    EXPECT_EQ(db().scalar(u"SELECT matricula FROM t_cli WHERE cdcli = 60"_s).toString().trimmed(), u"60"_s)
        << "a member loaded by its typed code is updated under it";
}

// A description typed over a quota's is no longer than the quota list
// holds: it is stored as shown, on both engines, and the save goes through.
TEST_P(SociosScreenTest, AQuotaDescriptionTypedIsCutToWhatTheListHolds)
{
    registers::TF_CadSocios f(contexto);
    abrirNasCotas(f);
    QString longa;
    // The text is a run of counting digits, so a cut at another position would end in a different
    // digit and the comparison would show it.
    for (int i = 0; longa.size() < 150; ++i)
        longa += QString::number(i % 10);
    ASSERT_TRUE(digitarNaCota(f, 1, 'X', longa));
    // Sixty characters remain: the X that opened the editor and the first 59 digits. Grid and
    // database are both compared with this one string.
    const QString mostrada = (u"X"_s + longa).left(60);
    EXPECT_EQ(f.grdContas->item(0, 1)->text(), mostrada);

    EXPECT_TRUE(salvarSemFinanciar(f)) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(db().scalar(u"SELECT descricao FROM t_cotaassoc WHERE codcli = 60"_s).toString().trimmed(), mostrada);
}

// A member loaded fills the page from its row, the caption with its name;
// "Novo" clears it back: the company's place, the first items, the change
// date blank, the dependant's and quota's entries at their starts.
TEST_P(SociosScreenTest, LoadingAndClearingFillThePage)
{
    // The place of the logged company is what "Novo" puts in the place boxes, so it is set before
    // the screen is built.
    contexto.empresa.setField(u"ESTEMP", u"SP"_s);
    contexto.empresa.setField(u"CIDEMP", u"SANTOS"_s);
    contexto.empresa.setField(u"BAIEMP", u"GONZAGA"_s);
    // State, city and district are stored as well, because a place is put in the box only if its
    // list holds it, as the end of this test shows.
    db().command(u"INSERT INTO t_uf (uf, deuf) VALUES ('SP', 'SP')"_s);
    db().command(u"INSERT INTO t_cid (autocod, uf, decid, cduf) VALUES (903, 'SP', 'SANTOS', 35)"_s);
    db().command(u"INSERT INTO t_bai (codcid, debai) VALUES (903, 'GONZAGA')"_s);
    // The two members are opposites: 60 is an active company with a change date and a civil status
    // from the list; 61 is an inactive person with no date and VIUVO, which the list lacks.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, ativocli, tipocli, decli, estadocivil, TipoSanguineo, estcli, cidcli, "
                 "baicli, dataultalt) VALUES (60, 1, 'S', 'J', 'CARLA', 'CASADO', 'AB-', 'MG', 'CONTAGEM', 'ELDORADO', "
                 "'2025-03-04 10:20:00'), (61, 1, 'N', 'F', 'DIEGO', 'VIUVO', 'O-', 'MG', 'BETIM', 'CENTRO', NULL)"_s);
    // The stored description differs from the account's name, so the grid text tells which of the
    // two it was taken from.
    db().command(u"INSERT INTO t_cotaassoc (cdemp, codcli, empcli, codred, valor, descricao) "
                 "VALUES (1, 60, 1, 300, 100, 'OUTRO NOME')"_s);
    registers::TF_CadSocios f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    auto rotulos = [&f] { return RotulosDoDocumento(f); };
    struct Caso
    {
        QString codigo, titulo, alteracao, estadoCivil, fatorRh, tipo, cidade;
        bool ativo;
        QStringList rotulos;
    };
    for (const Caso &c : {Caso{u"60"_s, u"Financiamento CARLA"_s, u"04/03/2025"_s, u"CASADO"_s, u"AB-"_s, u"J"_s,
                               u"CONTAGEM"_s, true, {u"CNPJ"_s, u"I.E."_s}},
                          Caso{u"61"_s, u"Financiamento DIEGO"_s, u"__/__/__"_s, QString(), u"O-"_s, u"F"_s, u"BETIM"_s,
                               false, {u"CPF"_s, u"R.G."_s}}}) {
        // Cleared before each load, so a value left over from the member before cannot pass for
        // one that was read.
        f.btNovo->click();
        QTest::keyClicks(f.edCodigo, c.codigo);
        emit f.edCodigo->editingFinished();
        EXPECT_EQ(f.windowTitle(), c.titulo);
        EXPECT_EQ(f.lbAlteracao->text(), c.alteracao);
        EXPECT_EQ(f.cbEstadoCivil->currentText(), c.estadoCivil) << "a value not among the items is blank";
        EXPECT_EQ(f.cbFatorRh->currentText(), c.fatorRh);
        EXPECT_EQ(f.cbTipo->currentText(), c.tipo);
        EXPECT_EQ(f.cbCidade->currentText(), c.cidade);
        EXPECT_EQ(f.ckAtivo->isChecked(), c.ativo);
        EXPECT_EQ(rotulos(), c.rotulos);
    }
    f.btNovo->click();
    QTest::keyClicks(f.edCodigo, u"60"_s);
    emit f.edCodigo->editingFinished();
    // One quota was stored for member 60; the second load must show one row again and not add to
    // an earlier one.
    ASSERT_EQ(f.grdContas->rowCount(), 1);
    EXPECT_EQ(f.grdContas->item(0, 1)->text(), u"MENSALIDADE"_s) << "the account's name, not the stored one";

    f.btNovo->click();
    // The member's name leaves the caption with the member; the bare title means that no one is
    // loaded.
    EXPECT_EQ(f.windowTitle(), u"Financiamento"_s);
    EXPECT_EQ(f.lbCodigo->text(), u"Código"_s);
    EXPECT_TRUE(f.edCodigo->text().isEmpty());
    EXPECT_TRUE(f.edNome->text().isEmpty());
    EXPECT_EQ(f.lbAlteracao->text(), u"__/__/__"_s);
    // A cleared page has "Ativo" unticked, although member 60, shown just before, was active.
    EXPECT_FALSE(f.ckAtivo->isChecked());
    EXPECT_EQ(f.cbTipo->currentText(), u"F"_s);
    EXPECT_EQ(f.cbEstadoCivil->currentText(), u"SOLTEIRO"_s);
    EXPECT_EQ(f.cbFatorRh->currentText(), u"A+"_s);
    // The place comes from the company, not from the member just cleared, who lived in MG.
    EXPECT_EQ(f.cbUf->currentText(), u"SP"_s);
    EXPECT_EQ(f.cbCidade->currentText(), u"SANTOS"_s);
    EXPECT_EQ(f.cbBairro->currentText(), u"GONZAGA"_s);
    EXPECT_EQ(rotulos(), (QStringList{u"CPF"_s, u"R.G."_s}));
    EXPECT_EQ(f.grdContas->rowCount(), 0);
    EXPECT_EQ(f.grdDependentes->rowCount(), 0);
    EXPECT_EQ(f.edDepNascimento->text(), u"04/05/2026"_s) << "today";
    EXPECT_EQ(f.cbDepRh->currentText(), u"A+"_s);
    EXPECT_EQ(f.cbDepTipo->currentText(), u"Cônjuge"_s);
    EXPECT_EQ(f.cbDepSexo->currentText(), u"M"_s);
    EXPECT_EQ(f.edValor->text(), u"0,00"_s);
    EXPECT_EQ(f.paginas->currentIndex(), 0);
    EXPECT_TRUE(f.windowFlags().testFlag(Qt::WindowStaysOnTopHint));

    // A place of the company that the lists do not hold is not put there.
    contexto.empresa.setField(u"CIDEMP", u"PERUIBE"_s);
    // SP is still in t_uf, while PERUIBE and ORLA are in no table. The state is therefore filled,
    // and city and district stay empty instead of showing a text the lists do not have.
    contexto.empresa.setField(u"BAIEMP", u"ORLA"_s);
    f.btNovo->click();
    EXPECT_EQ(f.cbUf->currentText(), u"SP"_s);
    EXPECT_EQ(f.cbCidade->currentText(), QString());
    EXPECT_EQ(f.cbBairro->currentText(), QString());
}

// A member whose registration number is another customer's code: found by
// the lookup, or typed under the caption "Matrícula", it is that member that
// is loaded and saved, and it keeps its registration number; the code typed
// under "Código" is still the code.
TEST_P(SociosScreenTest, AMemberFoundByItsRegistrationIsTheOneSaved)
{
    // The trap is the number 500: it is the registration of member 7 and at the same time the code
    // of another customer. Reading it under the wrong caption loads, and would then save, the
    // wrong person.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, tipocli, decli, cnpj_cpfcli, endcli, numcli, cepcli, estcli, "
                 "cidcli, baicli, dddcli, fonecli, matricula, datacadcli) VALUES "
                 "(7, 1, 'F', 'CARLA', '52998224725', 'RUA C', '5', '30100000', 'MG', 'CONTAGEM', 'ELDORADO', '31', "
                 "'3333', '500', '2020-03-04 00:00:00'), "
                 "(500, 1, 'F', 'OUTRO', '11144477735', 'RUA D', '6', '30200000', 'MG', 'BETIM', 'CENTRO', '31', "
                 "'4444', NULL, '2021-05-06 00:00:00')"_s);
    registers::TF_CadSocios f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // como names the case in a failure, achar performs the steps that find the member, and nome is
    // who must be on the page afterwards.
    struct Caso
    {
        const char *como;
        std::function<void()> achar;
        QString nome;
    };
    // Each click on the caption switches it to the other word; fica is the word expected after the
    // click.
    auto clicarNoRotulo = [&f](const QString &fica) {
        QTest::mouseClick(f.lbCodigo, Qt::LeftButton);
        EXPECT_EQ(f.lbCodigo->text(), fica);
    };
    // Return reads the box, so this goes through the same path as a user who types a number and
    // confirms it.
    auto digitar = [&f](const QString &texto) {
        f.edCodigo->setFocus();
        QTest::keyClicks(f.edCodigo, texto);
        QTest::keyClick(f.edCodigo, Qt::Key_Return);
    };
    for (const Caso &c : {Caso{"by the lookup",
                               [&] {
                                   // The lookup hands back the code, 7. The box then shows the
                                   // registration, 500, and the caption turns to "Matrícula", so
                                   // that the number in the box is read for what it is.
                                   dialogos.resposta = u"7"_s;
                                   QTest::keyClick(f.edCodigo, Qt::Key_F2);
                                   EXPECT_EQ(f.edCodigo->text(), u"500"_s);
                                   EXPECT_EQ(f.lbCodigo->text(), u"Matrícula"_s);
                                   ASSERT_FALSE(dialogos.pedidos.isEmpty());
                                   // The request is checked as a whole: the field names and the
                                   // titles run in parallel, so a field moved in one list must be
                                   // moved in the other. The value handed back is the code.
                                   const shell::PedidoDeConsulta &p = dialogos.pedidos.last();
                                   EXPECT_EQ(p.tabela, u"t_cli"_s);
                                   EXPECT_EQ(p.campos, (QStringList{u"decli"_s, u"fantcli"_s, u"endcli"_s,
                                                                    u"baicli"_s, u"cidcli"_s, u"estcli"_s,
                                                                    u"cnpj_cpfcli"_s, u"insc_rgcli"_s, u"cdcli"_s,
                                                                    u"cdemp"_s}));
                                   EXPECT_EQ(p.titulos,
                                             (QStringList{u"Nome"_s, u"Fantasia"_s, u"Endereço"_s, u"Bairro"_s,
                                                          u"Cidade"_s, u"UF"_s, u"CNPJ/CPF"_s, u"I.E/RG"_s,
                                                          u"Código"_s, u"Emp"_s}));
                                   EXPECT_EQ(p.campoRetorno, u"cdcli"_s);
                                   // Return is pressed with 500 in the box. Under "Matrícula" that
                                   // must find member 7 and not customer 500.
                                   QTest::keyClick(f.edCodigo, Qt::Key_Return);
                               },
                               u"CARLA"_s},
                          Caso{"typed under Matrícula",
                               [&] {
                                   // Three clicks: there, back and there again. They show that the
                                   // caption switches both ways, and they leave it on "Matrícula"
                                   // for the number typed next.
                                   clicarNoRotulo(u"Matrícula"_s);
                                   clicarNoRotulo(u"Código"_s);
                                   clicarNoRotulo(u"Matrícula"_s);
                                   digitar(u"500"_s);
                               },
                               u"CARLA"_s},
                          Caso{"typed under Código", [&] { digitar(u"500"_s); }, u"OUTRO"_s}}) {
        // "Novo" also puts the caption back to "Código". The second case relies on it for its
        // first click and the third types its number without touching the caption.
        f.btNovo->click();
        f.edCodigo->setFocus();
        c.achar();
        EXPECT_EQ(f.edNome->text(), c.nome) << c.como;
    }

    f.btNovo->click();
    dialogos.resposta = u"7"_s;
    f.edCodigo->setFocus();
    QTest::keyClick(f.edCodigo, Qt::Key_F2);
    QTest::keyClick(f.edCodigo, Qt::Key_Return);
    // The box shows 500, but the member loaded is 7; this is the code the save has to use.
    ASSERT_EQ(f.codigo(), 7);
    f.edFone->setText(u"5555"_s);
    caixas.answer(u"OK"_s); // "Sócio cadastrado com sucesso!"
    f.btSalvar->click();
    EXPECT_TRUE(caixas.texts().contains(u"Sócio cadastrado com sucesso!"_s)) << caixas.texts().join(u"|"_s).toStdString();
    // Both rows are read, in the order of their codes, so the test sees the member that should
    // change and the customer that must not.
    QSqlQuery q = db().exec(u"SELECT cdcli, decli, fonecli, matricula, createdat FROM t_cli WHERE cdcli IN (7, 500) ORDER BY cdcli"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 7);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"CARLA"_s);
    EXPECT_EQ(q.value(2).toString().trimmed(), u"5555"_s) << "the member chosen is the one saved";
    EXPECT_EQ(q.value(3).toString().trimmed(), u"500"_s) << "its registration number is kept";
    // The date expected is the member's datacadcli of 2020, not the day of this save; the seeding
    // statement did not fill createdat.
    EXPECT_EQ(sql::lerMomento(q.value(4)), QDateTime(QDate(2020, 3, 4), QTime(0, 0))) << "created when registered";
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 500);
    EXPECT_EQ(q.value(1).toString().trimmed(), u"OUTRO"_s);
    EXPECT_EQ(q.value(2).toString().trimmed(), u"4444"_s) << "the customer whose code is that number is untouched";
    // The select is closed before further statements run on the same connection.
    q.finish();

    // A registration number no member holds is not a code: the save does
    // not write the screen onto the customer whose code it is.
    f.btNovo->click();
    f.edCodigo->setFocus();
    clicarNoRotulo(u"Matrícula"_s);
    caixas.clear();
    // 7 is a customer's code but no member's registration, so under "Matrícula" the lookup must
    // find no one instead of falling back on the code.
    digitar(u"7"_s);
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!"_s});
    EXPECT_EQ(f.edNome->text(), QString());
    const QList<std::pair<QLineEdit *, QString>> campos{
        {f.edNome, u"NOVA"_s}, {f.edDocumento, u"11144477735"_s}, {f.edEndereco, u"RUA E"_s}, {f.edNumero, u"7"_s},
        {f.edCep, u"30300000"_s}, {f.edDdd, u"31"_s},             {f.edFone, u"7777"_s}};
    // The page is filled completely and with valid values, so that the number in the code box
    // remains the only reason for the save to be refused.
    for (const auto &[caixa, texto] : campos)
        caixa->setText(texto);
    f.cbUf->setEditText(u"MG"_s);
    f.cbCidade->setEditText(u"BETIM"_s);
    f.cbBairro->setEditText(u"CENTRO"_s);
    caixas.clear();
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!"_s});
    // The refusal leads the user back to the box that has to be corrected.
    EXPECT_EQ(f.focusWidget(), f.edCodigo);
    // Two checks are needed: member 7 was not overwritten, and the page was not stored as a new
    // customer either.
    EXPECT_EQ(db().scalar(u"SELECT decli FROM t_cli WHERE cdcli = 7"_s).toString().trimmed(), u"CARLA"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'NOVA'"_s), 0);

    // Nor does "Financeiro" open the record of the customer whose code it is.
    bool fichaAberta = false;
    // The screen is registered here with a flag rather than through the helper of the same name,
    // because that one waits for a dialog and here none may open.
    contexto.telas.registrar(u"TF_FichaFinanc"_s, [&](shell::IContextoDoMenu &, QWidget *dono) -> QWidget * {
        fichaAberta = true;
        return new QDialog(dono);
    });
    caixas.clear();
    f.btFinanceiro->click();
    EXPECT_FALSE(fichaAberta) << "no member is loaded";
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!"_s});
    EXPECT_EQ(f.focusWidget(), f.edCodigo);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A code box holding no whole number above zero names no customer: the
// save is refused there, and the member shown is not stored again as a new
// one.
TEST_P(SociosScreenTest, ACodeThatIsNoNumberIsNotSavedAsANewMember)
{
    registers::TF_CadSocios f(contexto);
    abrirCarla(f);
    ASSERT_FALSE(HasFatalFailure());
    // Counted before the loop, so a save that stored the page under a new code is noticed whatever
    // the number of customers seeded.
    const int clientes = contar(u"SELECT COUNT(*) FROM t_cli"_s);
    // A lax reading could make 60 of "60." or of the digits in "-60"; "6O" ends in the letter O,
    // and "0" is a number but not one above zero. None of them may be taken for a code.
    for (const QString &digitado : {u"60."_s, u"6,0"_s, u"-60"_s, u"6O"_s, u"0"_s}) {
        SCOPED_TRACE(digitado.toStdString());
        f.edCodigo->setFocus();
        // The old code is selected so that the keys replace it; otherwise the text typed would be
        // joined to 60.
        f.edCodigo->selectAll();
        QTest::keyClicks(f.edCodigo, digitado);
        caixas.clear();
        QTest::keyClick(f.edCodigo, Qt::Key_Return);
        EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!"_s});
        // The phone is changed so that a write would leave a trace: the stored 3333 would become
        // 8888.
        f.edFone->setText(u"8888"_s);
        caixas.clear();
        // Pressed after the lookup has already refused the text: the save must judge the box for
        // itself and give the same message again.
        f.btSalvar->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!"_s});
        EXPECT_EQ(f.focusWidget(), f.edCodigo);
        EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), clientes) << "no second CARLA";
        EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 60"_s).toString().trimmed(), u"3333"_s);
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A code typed that no customer has leaves the page showing the member read
// before, but the box names no one: deleting, printing and financing act on
// no member, and the one shown keeps its row, its quota and no titles.
TEST_P(SociosScreenTest, AfterARefusedLookupTheButtonsActOnNoOne)
{
    socioCompleto();
    cotaDoSocio(90);
    registers::TF_CadSocios f(contexto);
    abrirCom(f, u"60"_s);
    ASSERT_EQ(f.codigo(), 60);
    f.edCodigo->setFocus();
    f.edCodigo->selectAll();
    // No customer has the code 99. The page keeps CARLA's data, so the screen and the box disagree
    // from here on, and the box has to win.
    QTest::keyClicks(f.edCodigo, u"99"_s);
    caixas.clear();
    QTest::keyClick(f.edCodigo, Qt::Key_Return);
    ASSERT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!"_s});
    ASSERT_EQ(f.edNome->text(), u"CARLA"_s) << "the page still shows the member read before";
    caixas.answer(u"Sim"_s); // were any asked, it would go ahead
    // The three buttons are tried under the same condition. "Sim" stands ready for a question, so
    // a button that asked instead of refusing would go through with its work and be seen in the
    // rows checked at the end.
    for (QPushButton *botao : {f.btExcluir, f.btImprimir, f.btGerarFinanciamento}) {
        SCOPED_TRACE(botao->objectName().toStdString());
        // This button is enabled on the financing tab only; a click on a disabled button does
        // nothing and would show no message.
        if (botao == f.btGerarFinanciamento)
            f.paginas->setCurrentIndex(2);
        // The focus is moved away first, so finding it in the code box afterwards proves that the
        // refusal put it there.
        f.btNovo->setFocus();
        caixas.clear();
        dialogos.paginas.clear();
        botao->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!"_s});
        EXPECT_EQ(f.focusWidget(), f.edCodigo);
        EXPECT_TRUE(dialogos.paginas.isEmpty()) << "nothing previewed";
    }
    // Saved, the page goes over no one: the box names no customer, and the
    // member shown is not written under another code.
    f.edNome->setText(u"OUTRO NOME"_s);
    caixas.clear();
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Cliente não encontrado!"_s});
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'OUTRO NOME'"_s), 0);
    // The place typed on the page is stored in its own tables by a save. The refusal has to come
    // before that, or a save that failed would leave a state behind.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_uf WHERE uf = 'MG'"_s), 0) << "no place stored for a save refused";
    // The member was seeded without ativocli. Blank means untouched: a deletion would have written
    // "N".
    EXPECT_EQ(db().scalar(u"SELECT ativocli FROM t_cli WHERE cdcli = 60"_s).toString().trimmed(), QString());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaassoc WHERE codcli = 60"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec"_s), 0);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A date typed that is no date is said and kept in its box: the member is
// not saved with it left blank, nor a dependant added without it.
TEST_P(SociosScreenTest, ADateThatIsNoDateIsSaidNotDropped)
{
    socioCompleto();
    // Valid dates are stored first, so a save that dropped the bad one would change the row and be
    // noticed.
    db().command(u"UPDATE t_cli SET nasctocli = '1990-04-07 00:00:00', dtadmissao = '2020-01-02 00:00:00' "
                 "WHERE cdcli = 60"_s);
    registers::TF_CadSocios f(contexto);
    abrirCom(f, u"60"_s);
    ASSERT_EQ(f.edNascimento->text(), u"07/04/1990"_s);
    struct Caso
    {
        QLineEdit *caixa;
        QString digitado, mensagem;
    };
    // The three ways a date can be wrong: a day the month does not have, a month 13, and a date
    // left unfinished. The message names the text typed and the field it is in.
    for (const Caso &c : {Caso{f.edNascimento, u"31/02/1990"_s, u"'31/02/1990' não é uma data válida (Data de Nascimento)."_s},
                          Caso{f.edAdmissao, u"15/13/2020"_s, u"'15/13/2020' não é uma data válida (Data de Admissão)."_s},
                          Caso{f.edNascimento, u"12/05/"_s, u"'12/05/' não é uma data válida (Data de Nascimento)."_s}}) {
        SCOPED_TRACE(c.digitado.toStdString());
        // The member is read again for each case, so one case does not inherit the phone or the
        // date of the one before.
        abrirCom(f, u"60"_s);
        f.edFone->setText(u"8888"_s);
        c.caixa->setText(c.digitado);
        // The save is pressed from another tab. It has to bring the first tab back before the
        // focus can be seen on the date box.
        f.paginas->setCurrentIndex(1);
        caixas.clear();
        f.btSalvar->click();
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
        EXPECT_EQ(f.paginas->currentIndex(), 0);
        EXPECT_EQ(f.focusWidget(), c.caixa);
        // The text stays as typed so that the user can correct it.
        EXPECT_EQ(c.caixa->text(), c.digitado);
        // The phone was changed together with the date; the stored 3333 shows that the save was
        // refused as a whole and not just for the date.
        EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 60"_s).toString().trimmed(), u"3333"_s);
        EXPECT_EQ(sql::lerMomento(db().scalar(u"SELECT nasctocli FROM t_cli WHERE cdcli = 60"_s)).date(),
                  QDate(1990, 4, 7));
        EXPECT_EQ(sql::lerMomento(db().scalar(u"SELECT dtadmissao FROM t_cli WHERE cdcli = 60"_s)).date(),
                  QDate(2020, 1, 2));
        // A valid date goes back in the box, so the bad one is not met again when the page is next
        // read or left.
        c.caixa->setText(c.caixa == f.edNascimento ? u"07/04/1990"_s : u"02/01/2020"_s);
    }

    f.paginas->setCurrentIndex(1);
    f.edDepNome->setText(u"LEO"_s);
    // 2015 was no leap year and February has no 30th in any. The same rule holds for the
    // dependant's date, checked when the row is added and not first at the save.
    f.edDepNascimento->setText(u"30/02/2015"_s);
    caixas.clear();
    f.btAdicionarDependente->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"'30/02/2015' não é uma data válida (Nascimento)."_s});
    EXPECT_EQ(f.grdDependentes->rowCount(), 0);
    EXPECT_EQ(f.focusWidget(), f.edDepNascimento);
    EXPECT_EQ(f.edDepNome->text(), u"LEO"_s) << "the row typed is kept";
    // Only the date is corrected and the button is pressed again: the name kept from the refused
    // attempt is enough to add the row.
    f.edDepNascimento->setText(u"28/02/2015"_s);
    f.btAdicionarDependente->click();
    EXPECT_EQ(f.grdDependentes->rowCount(), 1);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A save refused says why and puts the focus on the field it names; nothing
// of the member is stored.
TEST_P(SociosScreenTest, ARefusedSaveGoesToTheFieldItNames)
{
    registers::TF_CadSocios f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    struct Caso
    {
        // mudar spoils one thing on a page that is otherwise complete, mensagem is the refusal it
        // must cause and foco the widget that must have the focus afterwards.
        std::function<void()> mudar;
        QString mensagem;
        QWidget *foco;
    };
    // The changes are stored as functions and run later, after the page has been cleared and
    // filled for the case; run here, "Novo" would undo them.
    const QList<Caso> casos{
        {[&] { f.cbTipo->setCurrentIndex(-1); }, u"Informe se o Cliente é pessoa F-Física/J-Jurídica"_s, f.cbTipo},
        {[&] { f.edNome->clear(); }, u"Informe o Nome do Cliente"_s, f.edNome},
        {[&] { f.edDocumento->clear(); }, u"Informe o CPF"_s, f.edDocumento},
        {[&] { f.edDocumento->setText(u"529.982.247-24"_s); }, u"\nCPF inválido"_s, f.edDocumento},
        {[&] {
             f.cbTipo->setCurrentText(u"J"_s);
             // Only the last check digit is wrong, 0 where 1 belongs, so the length and the mask
             // cannot be the reason for the refusal.
             f.edDocumento->setText(u"11.222.333/0001-80"_s);
         },
         u"\n CPF inválido"_s, f.edDocumento},
        {[&] {
             f.cbTipo->setCurrentText(u"J"_s);
             f.edDocumento->setText(u"11.222.333/0001-81"_s);
         },
         u"Informe a Unidade da Federação"_s, f.edUfEmissao},
        {[&] {
             f.cbTipo->setCurrentText(u"J"_s);
             f.edDocumento->setText(u"11.222.333/0001-81"_s);
             // The state of issue is filled so that the checks get past it; left blank, the
             // refusal would be the one of the case before and the missing number would not be
             // reached.
             f.edUfEmissao->setText(u"MG"_s);
             f.edNumero->clear();
         },
         u"Informe o Nº do Cliente!"_s, f.edNumero},
        {[&] { f.edCep->setText(u"3010000"_s); }, u"CEP informado é inválido!"_s, f.edCep},
    };
    for (const Caso &c : casos) {
        // The loop clears the page, fills it with valid values, spoils one of them and saves.
        // Because the rest is valid, the single message expected can come from the spoiled field
        // alone.
        f.btNovo->click();
        const QList<std::pair<QLineEdit *, QString>> campos{
            {f.edNome, u"CARLA"_s}, {f.edDocumento, u"52998224725"_s}, {f.edEndereco, u"RUA C"_s},
            {f.edNumero, u"5"_s},   {f.edCep, u"30100000"_s},          {f.edDdd, u"31"_s},
            {f.edFone, u"3333"_s}};
        for (const auto &[caixa, texto] : campos)
            caixa->setText(texto);
        f.cbUf->setEditText(u"MG"_s);
        f.cbCidade->setEditText(u"CONTAGEM"_s);
        f.cbBairro->setEditText(u"ELDORADO"_s);
        c.mudar();
        // The focus is parked in a box that no case expects, so its final place is the work of the
        // refusal.
        f.edCelular->setFocus();
        caixas.clear();
        f.btSalvar->click();
        EXPECT_EQ(caixas.texts(), QStringList{c.mensagem});
        EXPECT_EQ(f.focusWidget(), c.foco) << c.mensagem.toStdString() << ": the focus is on "
                                            << (f.focusWidget() ? f.focusWidget()->objectName().toStdString() : "");
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE decli = 'CARLA'"_s), 0);
}

// The document is checked only when the configuration asks for it: a CPF
// that fails its check is refused under "S" and stored under "N".
TEST_P(SociosScreenTest, TheDocumentIsCheckedOnlyWhenTheConfigurationAsks)
{
    struct Caso
    {
        QString valcadcli, mensagem, guardado; // guardado: the member's document after the save
    };
    // The CPF typed ends in 4 where 5 is right. Under "S" the save is refused and the old document
    // stays in the row; under "N" the same digits are stored as typed.
    for (const Caso &c : {Caso{u"S"_s, u"\nCPF inválido"_s, u"52998224725"_s},
                          Caso{u"N"_s, u"Sócio cadastrado com sucesso!"_s, u"52998224724"_s}}) {
        SCOPED_TRACE(c.valcadcli.toStdString());
        // abrirCarla inserts member 60 again in each turn, so the row of the turn before has to go
        // first.
        db().command(u"DELETE FROM t_cli WHERE cdcli = 60"_s);
        // The setting is changed before the screen is built, so each turn has its own screen under
        // its own setting.
        contexto.config.setField(u"VALCADCLI", c.valcadcli);
        registers::TF_CadSocios f(contexto);
        abrirCarla(f);
        digitarNaCaixa(f.edDocumento, u"52998224724"_s);
        EXPECT_EQ(salvar(f), QStringList{c.mensagem});
        EXPECT_EQ(doSocio60(u"cnpj_cpfcli"_s), c.guardado);
    }
}

// A civil status or blood type stored by another register that these lists
// lack shows blank and stays as stored at a save; one chosen is stored.
TEST_P(SociosScreenTest, AStatusTheListsLackIsKeptAtASave)
{
    socioCompleto();
    // Neither VIÚVO nor a plain A is among the items: the list of civil statuses has three others,
    // and the blood types there carry a sign.
    db().command(u"UPDATE t_cli SET estadocivil = 'VIÚVO', TipoSanguineo = 'A' WHERE cdcli = 60"_s);
    registers::TF_CadSocios f(contexto);
    abrirCom(f, u"60"_s);
    struct Caso
    {
        int estadoCivil, fatorRh; // the items chosen; -1: none, as loaded
        QString mostrado, guardado;
    };
    // The first case saves without touching the combos and must keep what is stored. The second
    // chooses item 1, CASADO, and item 7, the last blood type, O-, and must replace it: blank by
    // load and chosen by the user are different things.
    for (const Caso &c : {Caso{-1, -1, u"|"_s, u"VIÚVO|A"_s}, Caso{1, 7, u"CASADO|O-"_s, u"CASADO|O-"_s}}) {
        SCOPED_TRACE(c.guardado.toStdString());
        if (c.estadoCivil >= 0)
            f.cbEstadoCivil->setCurrentIndex(c.estadoCivil);
        if (c.fatorRh >= 0)
            f.cbFatorRh->setCurrentIndex(c.fatorRh);
        EXPECT_EQ(f.cbEstadoCivil->currentText() + u"|"_s + f.cbFatorRh->currentText(), c.mostrado);
        caixas.clear();
        f.btSalvar->click();
        EXPECT_EQ(caixas.texts(), QStringList{u"Sócio cadastrado com sucesso!"_s});
        QSqlQuery q = db().exec(u"SELECT estadocivil, TipoSanguineo FROM t_cli WHERE cdcli = 60"_s);
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString().trimmed() + u"|"_s + q.value(1).toString().trimmed(), c.guardado);
    }
}

// A dependant's blood type or relationship the lists lack shows blank when
// its row is clicked, and stays as stored when the row is added back.
TEST_P(SociosScreenTest, ADependantsValueTheListsLackIsKept)
{
    socioCompleto();
    // Blood type A and relationship Irmã are not in the lists. The date of birth is left out, so
    // it has to be typed before the row is added back.
    db().command(u"INSERT INTO t_dependente (nome, fatorrh, sexo, tipo, codcli) VALUES ('ANA', 'A', 'F', 'Irmã', 60)"_s);
    registers::TF_CadSocios f(contexto);
    abrirCom(f, u"60"_s);
    f.paginas->setCurrentIndex(1);
    ASSERT_EQ(f.grdDependentes->rowCount(), 1);
    // The click goes to the viewport, which receives the mouse events of a table; its position is
    // the middle of the first cell of row 0.
    QTest::mouseClick(f.grdDependentes->viewport(), Qt::LeftButton, {},
                      f.grdDependentes->visualItemRect(f.grdDependentes->item(0, 0)).center());
    ASSERT_EQ(f.edDepNome->text(), u"ANA"_s);
    EXPECT_EQ(f.cbDepRh->currentText() + u"|"_s + f.cbDepTipo->currentText(), u"|"_s);
    f.edDepNascimento->setText(u"02/03/2010"_s);
    // The name ANA is in the list already, so the button changes that row and adds no second one.
    // The two blank combos must not blank the values behind them.
    f.btAdicionarDependente->click();
    caixas.clear();
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Sócio cadastrado com sucesso!"_s});
    QSqlQuery q = db().exec(u"SELECT fatorrh, sexo, tipo, nascimento FROM t_dependente WHERE codcli = 60"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(QStringList({q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()}),
              (QStringList{u"A"_s, u"F"_s, u"Irmã"_s}));
    // The date is the one thing that was typed, so it is the one value expected to differ from the
    // seeded row.
    EXPECT_EQ(sql::lerMomento(q.value(3)).date(), QDate(2010, 3, 2));
    EXPECT_FALSE(q.next());
}

// A postal code typed is saved only with its eight digits: one digit short
// or one too many is refused, never cut to another code and stored.
TEST_P(SociosScreenTest, APostalCodeTypedIsSavedOnlyWithEightDigits)
{
    registers::TF_CadSocios f(contexto);
    abrirCarla(f);
    struct Caso
    {
        QString digitado, mostrado, guardado; // guardado: the member's postal code after the save
        QString mensagem;
    };
    // Seven digits and nine are refused, eight are stored. Cut to eight, 301000019 would pass as
    // 30100001, a different code, which is why the check has to see the number as typed.
    for (const Caso &c : {Caso{u"3010000"_s, u"30100-00"_s, u"30100000"_s, u"CEP informado é inválido!"_s},
                          Caso{u"301000019"_s, u"30100-0019"_s, u"30100000"_s, u"CEP informado é inválido!"_s},
                          Caso{u"32010001"_s, u"32010-001"_s, u"32010001"_s, u"Sócio cadastrado com sucesso!"_s}}) {
        SCOPED_TRACE(c.digitado.toStdString());
        digitarNaCaixa(f.edCep, c.digitado);
        // The mask does not drop the extra digit: the ninth stays visible after the hyphen, so the
        // user can see what is wrong.
        EXPECT_EQ(f.edCep->text(), c.mostrado);
        EXPECT_EQ(salvar(f), QStringList{c.mensagem});
        EXPECT_EQ(doSocio60(u"cepcli"_s), c.guardado);
    }
}

// Dependants typed in: a name already in the list changes its row, a row
// clicked comes back into the entries, and the saves store each dependant
// once, a row taken by its code changed in place.
TEST_P(SociosScreenTest, DependantsAsTypedAndStored)
{
    socioCompleto();
    registers::TF_CadSocios f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::keyClicks(f.edCodigo, u"60"_s);
    emit f.edCodigo->editingFinished();
    ASSERT_EQ(f.codigo(), 60);
    f.paginas->setCurrentIndex(1);
    // The name is typed by keys, which turns "leo" into "LEO"; the other entries are set directly.
    // The button comes last, because it reads them together.
    auto adicionar = [&](const QString &nome, const QString &rh, const QString &nascimento, const QString &tipo,
                         const QString &sexo) {
        f.edDepNome->clear();
        QTest::keyClicks(f.edDepNome, nome);
        f.cbDepRh->setCurrentText(rh);
        f.edDepNascimento->setText(nascimento);
        f.cbDepTipo->setCurrentText(tipo);
        f.cbDepSexo->setCurrentText(sexo);
        f.btAdicionarDependente->click();
    };
    // One line of text per row, with the cells in the order of the headers checked below: name,
    // birth, blood type, sex, relationship.
    auto grade = [&f] {
        QStringList r;
        for (int i = 0; i < f.grdDependentes->rowCount(); ++i) {
            QStringList l;
            for (int k = 0; k < f.grdDependentes->columnCount(); ++k)
                l << f.grdDependentes->item(i, k)->text();
            r << l.join(u" "_s);
        }
        return r;
    };
    auto clicar = [&f](int linha) {
        QTest::mouseClick(f.grdDependentes->viewport(), Qt::LeftButton, {},
                          f.grdDependentes->visualItemRect(f.grdDependentes->item(linha, 0)).center());
    };
    // Sorted by name, so the result does not depend on the order in which the rows were stored.
    // The date is left out of this comparison.
    auto guardados = [&] {
        QStringList r;
        QSqlQuery q = db().exec(u"SELECT nome, fatorrh, sexo, tipo FROM t_dependente WHERE codcli = 60 ORDER BY nome"_s);
        while (q.next())
            r << QStringList{q.value(0).toString().trimmed(), q.value(1).toString().trimmed(),
                             q.value(2).toString().trimmed(), q.value(3).toString().trimmed()}
                     .join(u" "_s);
        return r;
    };
    // Hides the fixture's method of the same name: this one expects the save to succeed and
    // reports the messages if it did not.
    auto salvar = [&] {
        caixas.clear();
        caixas.answer(u"OK"_s);
        f.btSalvar->click();
        EXPECT_TRUE(caixas.texts().contains(u"Sócio cadastrado com sucesso!"_s)) << caixas.texts().join(u"|"_s).toStdString();
    };
    QStringList cabecalhos;
    for (int k = 0; k < f.grdDependentes->columnCount(); ++k)
        cabecalhos << f.grdDependentes->horizontalHeaderItem(k)->text();
    EXPECT_EQ(cabecalhos, (QStringList{u"Nome"_s, u"Nascimento"_s, u"RH"_s, u"Sexo"_s, u"Tipo"_s}));

    adicionar(u"leo"_s, u"B+"_s, u"01/02/2010"_s, u"Filho(a)"_s, u"M"_s);
    EXPECT_EQ(grade(), QStringList{u"LEO 01/02/2010 B+ M Filho(a)"_s});
    // After a row is added the entries go back to their starts, today's date included, so the next
    // dependant does not inherit values from the last.
    EXPECT_TRUE(f.edDepNome->text().isEmpty());
    EXPECT_EQ(f.edDepNascimento->text(), u"04/05/2026"_s);
    EXPECT_EQ(f.cbDepRh->currentText(), u"A+"_s);
    EXPECT_EQ(f.cbDepTipo->currentText(), u"Cônjuge"_s);
    // LEO is entered again with another blood type. The row is found by its name and changes from
    // B+ to O-, so with MIA the grid has two rows and not three.
    adicionar(u"leo"_s, u"O-"_s, u"01/02/2010"_s, u"Filho(a)"_s, u"M"_s);
    adicionar(u"mia"_s, u"AB+"_s, u"03/04/2012"_s, u"Enteado(a)"_s, u"F"_s);
    EXPECT_EQ(grade(), (QStringList{u"LEO 01/02/2010 O- M Filho(a)"_s, u"MIA 03/04/2012 AB+ F Enteado(a)"_s}))
        << "the same name changes its row";
    // Row 1 is MIA. The click fills each entry from the row, which is what makes changing a stored
    // dependant possible.
    clicar(1);
    EXPECT_EQ(f.edDepNome->text(), u"MIA"_s);
    EXPECT_EQ(f.cbDepRh->currentText(), u"AB+"_s);
    EXPECT_EQ(f.edDepNascimento->text(), u"03/04/2012"_s);
    EXPECT_EQ(f.cbDepTipo->currentText(), u"Enteado(a)"_s);
    EXPECT_EQ(f.cbDepSexo->currentText(), u"F"_s);

    // Saved twice in a row: if the second save inserted the rows again there would be four in the
    // table instead of two.
    salvar();
    salvar();
    EXPECT_EQ(guardados(), (QStringList{u"LEO O- M Filho(a)"_s, u"MIA AB+ F Enteado(a)"_s})) << "each stored once";
    f.paginas->setCurrentIndex(1);
    // After the save the row carries the code it was stored under, and the click brings that code
    // into its box. The next step depends on it.
    clicar(1);
    EXPECT_FALSE(f.edDepCodigo->text().isEmpty()) << "a stored row comes back with its code";
    // The name changes from MIA to MARIA while the code stays in its box. The code decides which
    // row is meant, so this renames the dependant; by the name alone it would have become a third
    // one.
    adicionar(u"maria"_s, u"AB+"_s, u"03/04/2012"_s, u"Enteado(a)"_s, u"F"_s);
    salvar();
    EXPECT_EQ(guardados(), (QStringList{u"LEO O- M Filho(a)"_s, u"MARIA AB+ F Enteado(a)"_s})) << "changed by its code";
}

// A dependant or a quota row removed is asked about under "Confirmação";
// the stored rows go at the next save, a quota by its account.
TEST_P(SociosScreenTest, RemovedRowsAreAskedAboutAndGoAtTheSave)
{
    // A second account is needed, so that the quotas cover both another row of the same account
    // and a row of a different one.
    db().command(u"INSERT INTO t_placon (codred, decta) VALUES (301, 'TAXA')"_s);
    socioCompleto();
    db().command(u"INSERT INTO t_dependente (nome, fatorrh, sexo, tipo, codcli) VALUES ('ANA', 'A+', 'F', 'Filho(a)', 60), "
                 "('BIA', 'O-', 'F', 'Filho(a)', 60)"_s);
    // Two quotas share account 300 and differ in value. Removing the one of 100 must leave the one
    // of 50, so the account alone is not enough to say which row goes.
    db().command(u"INSERT INTO t_cotaassoc (cdemp, codcli, empcli, codred, valor, descricao) VALUES "
                 "(1, 60, 1, 300, 100, 'A'), (1, 60, 1, 300, 50, 'B'), (1, 60, 1, 301, 20, 'C')"_s);
    registers::TF_CadSocios f(contexto);
    abrirCom(f, u"60"_s);
    ASSERT_EQ(f.grdDependentes->rowCount(), 2);
    ASSERT_EQ(f.grdContas->rowCount(), 3);

    struct Caso
    {
        QTableWidget *grade;
        QPushButton *remover;
        QString pergunta;
        int pagina;
    };
    // Dependants and quotas follow the same pattern, so one loop serves both: the tab, the grid,
    // its button and the question are what differs.
    for (const Caso &c : {Caso{f.grdDependentes, f.btRemoverDependente,
                               u"Tem certeza que deseja excluir o dependente selecionado?"_s, 1},
                          Caso{f.grdContas, f.btRemoverConta, u"Tem certeza que deseja excluir a conta selecionada?"_s, 2}}) {
        f.paginas->setCurrentIndex(c.pagina);
        const int linhas = c.grade->rowCount();
        // "Não" comes first and "Sim" second. One row fewer after both answers means that the
        // refusal removed nothing and the consent removed a single row.
        for (const QString &resposta : {u"Não"_s, u"Sim"_s}) {
            // The first row is made current before each press, so the same row is asked about both
            // times: ANA in one grid and the quota of 100 in the other.
            c.grade->setCurrentCell(0, 0);
            caixas.clear();
            caixas.answer(resposta);
            c.remover->click();
            ASSERT_EQ(caixas.shown().size(), 1) << c.pergunta.toStdString();
            EXPECT_EQ(caixas.last().text, c.pergunta);
            EXPECT_EQ(caixas.last().caption, u"Confirmação"_s) << c.pergunta.toStdString();
            EXPECT_EQ(caixas.last().buttons, (QStringList{u"Sim"_s, u"Não"_s}));
        }
        EXPECT_EQ(c.grade->rowCount(), linhas - 1) << c.pergunta.toStdString();
    }
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_dependente WHERE codcli = 60"_s), 2) << "removed at the save only";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaassoc WHERE codcli = 60"_s), 3) << "removed at the save only";

    caixas.clear();
    caixas.answer(u"OK"_s);  // "Sócio cadastrado com sucesso!"
    caixas.answer(u"Não"_s); // no receivables now
    f.btSalvar->click();
    EXPECT_TRUE(caixas.texts().contains(u"Sócio cadastrado com sucesso!"_s)) << caixas.texts().join(u"|"_s).toStdString();
    // ANA was the first row and is gone; BIA remains.
    EXPECT_EQ(db().scalar(u"SELECT nome FROM t_dependente WHERE codcli = 60"_s).toString().trimmed(), u"BIA"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_dependente WHERE codcli = 60"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaassoc WHERE codcli = 60"_s), 2)
        << "the row removed goes, the other row of its account stays";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaassoc WHERE codcli = 60 AND codred = 300 AND valor = 50"_s), 1);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaassoc WHERE codcli = 60 AND codred = 301"_s), 1);
    // The grid is compared after the save as well: it shows the two quotas left, under the names
    // of their accounts.
    EXPECT_EQ(LinhasDasCotas(f), (QStringList{u"300 MENSALIDADE 50,00"_s, u"301 TAXA 20,00"_s}));
}

// A title already open for the member with the same value and due date is
// asked about under "Confirmação": "Não" skips that instalment only.
TEST_P(SociosScreenTest, ARepeatedTitleIsAskedAbout)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, tipocli, decli) VALUES (60, 1, 'F', 'CARLA')"_s);
    db().command(u"INSERT INTO t_cotaassoc (cdemp, codcli, empcli, codred, valor, descricao) VALUES "
                 "(1, 60, 1, 300, 100, 'MENSALIDADE')"_s);
    // This open title has the value and the due date that the first instalment will have: the
    // quota of 100 in two parts is 50 each, the first due on 10 June. Its number, 900, lets the
    // query below leave it out.
    db().command(u"INSERT INTO t_rec (nrtit, seqtit, codemp, codcli, empcli, valtit, ventit, statit) VALUES "
                 "(900, 1, 1, 60, 1, 50, ?, 'A')"_s,
                 {sql::momento(QDateTime(QDate(2026, 6, 10), QTime(0, 0)))});
    registers::TF_CadSocios f(contexto);
    abrirCom(f, u"60"_s);
    f.paginas->setCurrentIndex(2);
    ASSERT_EQ(f.grdContas->rowCount(), 1);
    const QString repetido = u"Atenção: Já Existe um Título  Com esse valor e vencimento para esse cliente.  "
                             "Deseja Lançar o Título no Contas a Receber do Cliente, mesmo assim?"_s;
    // The order matters: first the question about the new financing, then the one about the
    // repeated title, then the closing message.
    caixas.answer(u"Sim"_s); // a new financing
    caixas.answer(u"Não"_s); // not the repeated one
    caixas.answer(u"OK"_s);
    // Two instalments are asked for, so one collides with the seeded title and the other, due in
    // July, does not.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<registers::TF_PrimeiroVenc *>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        d->spParcelas->setValue(2);
        d->dtVencimento->setDate(QDate(2026, 6, 10));
        d->btConfirmar->click();
    });
    f.btGerarFinanciamento->click();
    // Three boxes and no more: the instalment of 10 July has no counterpart and must be posted
    // without a question.
    ASSERT_EQ(caixas.shown().size(), 3) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(caixas.shown().at(0).text, u"Gerar novo financiamento para este cliente?"_s);
    EXPECT_EQ(caixas.shown().at(1).text, repetido);
    EXPECT_EQ(caixas.shown().at(1).caption, u"Confirmação"_s);
    EXPECT_EQ(caixas.shown().at(2).text, u"Processamento concluído com sucesso.!!!"_s);
    QSqlQuery q = db().exec(u"SELECT valtit, ventit FROM t_rec WHERE codcli = 60 AND nrtit <> 900"_s);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Currency::fromVariant(q.value(0)), Currency::fromInt(50));
    EXPECT_EQ(sql::lerMomento(q.value(1)).date(), QDate(2026, 7, 10)) << "only the repeated instalment is skipped";
    EXPECT_FALSE(q.next());
    // After the run the entries are empty, the value too, which shows "0,00" when the page is
    // first opened.
    EXPECT_TRUE(f.edConta->text().isEmpty());
    EXPECT_TRUE(f.edDescricao->text().isEmpty());
    EXPECT_TRUE(f.edValor->text().isEmpty());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The quota row typed in: an unknown account is said and keeps the focus;
// a row without an account carries code 0; a description already in the
// list changes that row; a zero value adds nothing; each row added puts the
// rates back to the company's.
TEST_P(SociosScreenTest, QuotaRowsAsTyped)
{
    // The company's rates are set before the screen exists, because the boxes are expected to show
    // them as soon as it opens.
    contexto.empresa.setField(u"JURDIA", Currency::parse(u"0,33")->toVariant());
    contexto.empresa.setField(u"MULAPV", Currency::fromInt(2).toVariant());
    registers::TF_CadSocios f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.paginas->setCurrentIndex(2);
    EXPECT_EQ(f.edJuros->text(), u"0,33"_s);
    EXPECT_EQ(f.edMulta->text(), u"2,00"_s);
    EXPECT_EQ(f.edValor->text(), u"0,00"_s);

    caixas.clear();
    f.edConta->setText(u"999"_s);
    emit f.edConta->editingFinished();
    EXPECT_EQ(caixas.texts(), QStringList{u"Conta não encontrada!"_s});
    EXPECT_EQ(f.focusWidget(), f.edConta);
    // The unknown account is taken out again, so that the focus leaving this box later does not
    // bring the message up a second time.
    f.edConta->clear();

    // The value goes last, and its signal is the one that adds the row: at that moment account and
    // description must already be in their boxes.
    auto linha = [&](const QString &conta, const QString &descricao, const QString &valor) {
        f.edConta->setText(conta);
        f.edDescricao->setText(descricao);
        f.edValor->setText(valor);
        emit f.edValor->editingFinished();
    };
    auto lista = [&f] { return LinhasDasCotas(f); };
    // The rate is changed by hand first; otherwise the reset after the added row could not be told
    // from a rate that never changed.
    f.edJuros->setText(u"5,00"_s);
    linha(QString(), u"AVULSA"_s, u"50"_s);
    EXPECT_EQ(lista(), QStringList{u"0 AVULSA 50,00"_s});
    EXPECT_EQ(f.edJuros->text(), u"0,33"_s) << "a row added puts the company's rate back";
    EXPECT_EQ(f.edValor->text(), u"0,00"_s);
    linha(u"300"_s, u"MENSALIDADE"_s, u"1.000"_s);
    // The second line has the description of the first, so the row of 1.000,00 becomes 120,00: the
    // value is replaced and not added up to 1.120,00.
    linha(u"300"_s, u"MENSALIDADE"_s, u"120"_s);
    EXPECT_EQ(lista(), (QStringList{u"0 AVULSA 50,00"_s, u"300 MENSALIDADE 120,00"_s})) << "the same description changes its row";
    // The description is new, so a row would have been added if the value were not zero; the count
    // stays at two.
    linha(u"300"_s, u"OUTRA"_s, u"0"_s);
    EXPECT_EQ(lista().size(), 2) << "a zero value adds nothing";
}

// The screen as it opens: its tabs, the bar's buttons and hints, the lists
// of its combos, the financing controls at their starts; "Gerar
// Financiamento" only on the financing tab, which puts the focus on the
// account code; "Fechar" closes it.
TEST_P(SociosScreenTest, TheScreenAsItOpens)
{
    registers::TF_CadSocios f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    QStringList abas;
    for (int i = 0; i < f.paginas->count(); ++i)
        abas << f.paginas->tabText(i);
    EXPECT_EQ(abas, (QStringList{u"Dados Principais"_s, u"Dependentes"_s, u"Financiamento"_s}));
    const QList<std::tuple<QPushButton *, QString, QString>> botoes{
        {f.btNovo, u"Novo"_s, u"Inserir novo cliente"_s},      {f.btFinanceiro, u"Financeiro"_s, QString()},
        {f.btSalvar, u"Salvar"_s, u"Salvar alterações"_s},     {f.btExcluir, u"Excluir"_s, u"Excluir cliente"_s},
        {f.btImprimir, u"Imprimir"_s, QString()},              {f.btGerarFinanciamento, u"Gerar Financiamento"_s, QString()},
        {f.btFechar, u"Fechar"_s, QString()}};
    for (const auto &[botao, texto, dica] : botoes) {
        EXPECT_EQ(botao->text(), texto);
        // An empty hint in the table means that none is checked for that button, not that the
        // button must have none.
        if (!dica.isEmpty())
            EXPECT_EQ(botao->toolTip(), dica) << texto.toStdString();
    }
    auto itens = [](const QComboBox *c) {
        QStringList r;
        for (int i = 0; i < c->count(); ++i)
            r << c->itemText(i);
        return r;
    };
    // The order of the items is part of the check: other tests choose a blood type by its
    // position, such as 7 for O-.
    const QStringList fatores{u"A+"_s, u"A-"_s, u"B+"_s, u"B-"_s, u"AB+"_s, u"AB-"_s, u"O+"_s, u"O-"_s};
    EXPECT_EQ(itens(f.cbTipo), (QStringList{u"F"_s, u"J"_s}));
    EXPECT_EQ(itens(f.cbEstadoCivil), (QStringList{u"SOLTEIRO"_s, u"CASADO"_s, u"DIVORCIADO"_s}));
    EXPECT_EQ(itens(f.cbFatorRh), fatores);
    EXPECT_EQ(itens(f.cbDepRh), fatores);
    EXPECT_EQ(itens(f.cbDepSexo), (QStringList{u"M"_s, u"F"_s}));
    EXPECT_EQ(itens(f.cbDepTipo), (QStringList{u"Cônjuge"_s, u"Filho(a)"_s, u"Pai"_s, u"Mãe"_s, u"Sobrinho(a)"_s,
                                               u"Enteado(a)"_s, u"Primo(a)"_s, u"Avô"_s, u"Avó"_s}));
    EXPECT_EQ(itens(f.cbPlano), (QStringList{u"Diário"_s, u"Semanal"_s, u"Mensal"_s, u"Anual"_s}));
    EXPECT_EQ(f.cbPlano->currentText(), u"Mensal"_s);
    // The third value is the state in which the box must open.
    const QList<std::tuple<QCheckBox *, QString, bool>> caixasDeMarcar{
        {f.ckAtivo, u"Ativo"_s, false},
        {f.ckJurosNasParcelas, u"Juros embutidos nas parcelas"_s, true},
        {f.ckJurosPorPeriodo, u"Juros por período"_s, false},
        {f.ckMultaPorPeriodo, u"Multa por período"_s, false},
        {f.ckContrato, u"Contrato"_s, false},
        {f.ckRetrato, u"Orientação Retrato"_s, true},
        {f.ckSemFundo, u"Imprimir sem Fundo"_s, true}};
    for (const auto &[caixa, texto, marcada] : caixasDeMarcar) {
        EXPECT_EQ(caixa->text(), texto);
        EXPECT_EQ(caixa->isChecked(), marcada) << texto.toStdString();
    }
    EXPECT_EQ(f.ckJurosNasParcelas->toolTip(), u"Incluir Juros nas Parcelas"_s);
    EXPECT_EQ(f.focusWidget(), f.edCodigo);
    // The tabs are visited so that the button is seen both disabled and enabled again. The last
    // one is the financing tab, which the focus check after the loop needs.
    for (int i : {1, 2, 0, 2}) {
        f.paginas->setCurrentIndex(i);
        EXPECT_EQ(f.btGerarFinanciamento->isEnabled(), i == 2) << "tab " << i;
    }
    EXPECT_EQ(f.focusWidget(), f.edConta);
    f.btFechar->click();
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A box is left when the focus goes to another control: a window opening
// over it (the lookup, a refused key's message, another program) or a list
// dropping down runs none of its work, which comes when the user moves on.
TEST_P(SociosScreenTest, ABoxIsLeftOnlyForAnotherControl)
{
    socioCompleto();
    // The registration differs from the code, so the card screen at the end can be seen to find
    // the member by 42 and not by 60.
    db().command(u"UPDATE t_cli SET matricula = '42' WHERE cdcli = 60"_s);
    registers::TF_CadSocios f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    auto grade = [&f] { return LinhasDasCotas(f).join(u"|"_s); };
    auto nome = [&f] { return f.edNome->text(); };
    // Each case names one box and the work that leaving it starts. lido reads what that work
    // changes, antes is its value while the box still counts as being edited and depois the value
    // once it was left.
    struct Caso
    {
        const char *regra;
        int pagina;
        QLineEdit *caixa;
        QString digitado;
        std::function<QString()> lido; // what leaving the box changes
        QString antes, depois;
    };
    const QList<Caso> casos{
        {"the code box loads its member", 0, f.edCodigo, u"60"_s, nome, QString(), u"CARLA"_s},
        {"the CPF box finds its member", 0, f.edDocumento, u"52998224725"_s, nome, QString(), u"CARLA"_s},
        {"the account code is looked up", 2, f.edConta, u"999"_s, [&] { return caixas.texts().join(u"|"_s); },
         QString(), u"Conta não encontrada!"_s},
        {"the value adds its row", 2, f.edValor, u"50"_s, grade, QString(), u"0 AVULSA 50,00"_s},
        {"the interest is reformatted", 2, f.edJuros, u"2"_s, [&f] { return f.edJuros->text(); }, u"2"_s, u"2,00"_s},
        {"the fine is reformatted", 2, f.edMulta, u"3"_s, [&f] { return f.edMulta->text(); }, u"3"_s, u"3,00"_s},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        f.btNovo->click();
        f.paginas->setCurrentIndex(c.pagina);
        // The row that the value box adds takes its description from here; the account is left
        // blank, which gives the 0 at the start of the expected row.
        if (c.caixa == f.edValor)
            f.edDescricao->setText(u"AVULSA"_s);
        c.caixa->setFocus();
        c.caixa->clear();
        // The case of the account code reads the messages themselves, so the list must be empty
        // before the keys are typed.
        caixas.clear();
        QTest::keyClicks(c.caixa, c.digitado);
        for (const Qt::FocusReason motivo : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
            QFocusEvent saida(QEvent::FocusOut, motivo);
            // The event is sent by hand with the reason a window or a popup would give. The box
            // keeps the real focus meanwhile, so the move after this loop is a genuine one.
            QApplication::sendEvent(c.caixa, &saida);
            EXPECT_EQ(c.lido().toStdString(), c.antes.toStdString())
                << "a window taking the focus (" << int(motivo) << ") left the box";
        }
        (c.pagina == 0 ? static_cast<QWidget *>(f.edCelular) : f.cbPlano)->setFocus();
        EXPECT_EQ(c.lido().toStdString(), c.depois.toStdString()) << "moving to another control leaves the box";
    }

    // The registration box of the card screen reads its member likewise.
    registers::TF_EmissaoCarteirinhas cartoes(contexto);
    cartoes.show();
    QApplication::setActiveWindow(&cartoes);
    cartoes.edMatricula->setFocus();
    QTest::keyClicks(cartoes.edMatricula, u"42"_s);
    QFocusEvent saida(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    // The lookup window is imitated by its focus event. Reading the member now would act on a
    // number that the lookup is about to replace.
    QApplication::sendEvent(cartoes.edMatricula, &saida);
    EXPECT_EQ(cartoes.lbSocio->text(), QString()) << "the lookup opening over the box read its member";
    // A real move to another control, with the same text in the box, reads the member at last.
    cartoes.edValidade->setFocus();
    EXPECT_EQ(cartoes.lbSocio->text(), u"CARLA"_s);

    // The registration the lookup puts in the box is read when it is left,
    // though it was not typed.
    registers::TF_EmissaoCarteirinhas escolhida(contexto);
    escolhida.show();
    QApplication::setActiveWindow(&escolhida);
    // The lookup answers with the code, 60, and the box must show the registration, 42. The
    // program put the text there, so the screen cannot rely on keys having been typed to know that
    // it has to read it.
    dialogos.resposta = u"60"_s;
    escolhida.edMatricula->setFocus();
    QTest::keyClick(escolhida.edMatricula, Qt::Key_F2);
    EXPECT_EQ(escolhida.edMatricula->text(), u"42"_s);
    // Return leaves the box: the member is read first and the focus goes on to the validity.
    QTest::keyClick(escolhida.edMatricula, Qt::Key_Return);
    EXPECT_EQ(escolhida.lbSocio->text(), u"CARLA"_s);
    EXPECT_EQ(escolhida.focusWidget(), escolhida.edValidade);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The dependant's code refuses a pasted text with anything but digits, by
// Ctrl+V or the box's menu, with the typing's message, and takes one of
// digits.
TEST_P(SociosScreenTest, ADependantsCodeTakesNoPastedLetters)
{
    registers::TF_CadSocios f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.paginas->setCurrentIndex(1);
    const QString somenteNumeros = u"\rInforme somente números!"_s;
    // fica is the text expected after pasting behind the 3 already in the box. "12" gives 312 and
    // "45" gives 345, while a letter, a point or even a leading blank refuses the whole text and
    // leaves 3.
    const struct
    {
        bool peloMenu;
        QString colado, fica;
    } casos[] = {{false, u"5x"_s, u"3"_s}, {true, u"1.2"_s, u"3"_s}, {false, u" 1"_s, u"3"_s},
                 {true, u"12"_s, u"312"_s}, {false, u"45"_s, u"345"_s}};
    for (const auto &k : casos) {
        SCOPED_TRACE(k.colado.toStdString() + (k.peloMenu ? " by the menu" : " by Ctrl+V"));
        f.edDepCodigo->setFocus();
        f.edDepCodigo->setText(u"3"_s);
        // The cursor goes to the end with nothing selected, so the paste adds to the 3 and does
        // not replace it.
        f.edDepCodigo->end(false);
        caixas.clear();
        QGuiApplication::clipboard()->setText(k.colado);
        if (k.peloMenu)
            EXPECT_TRUE(ColarPeloMenu(f.edDepCodigo));
        else
            QTest::keyClick(f.edDepCodigo, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(f.edDepCodigo->text(), k.fica);
        // A box still holding 3 means that the paste was refused, so the message is expected in
        // just those cases; an accepted paste must be silent.
        EXPECT_EQ(caixas.texts(), k.fica == u"3"_s ? QStringList{somenteNumeros} : QStringList{});
    }
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// A code typed in and Enter load the member the save then updates; the
// run's dialog takes its count and date as typed and Enter confirms it.
TEST_P(SociosScreenTest, ATypedCodeIsSavedAndTheRunsDialogTakesItsKeys)
{
    socioCompleto();
    cotaDoSocio(90);
    // Counted before the save, so a member added by mistake shows up as a difference.
    const int clientes = contar(u"SELECT COUNT(*) FROM t_cli"_s);
    // Logged in to another company than the member's.
    contexto.empresa.setField(u"CDEMP", 4);
    registers::TF_CadSocios f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    f.edCodigo->setFocus();
    QTest::keyClicks(f.edCodigo, u"60"_s);
    QTest::keyClick(f.edCodigo, Qt::Key_Return);
    EXPECT_EQ(f.edNome->text(), u"CARLA"_s);
    // Return loads the member and moves the focus on to the next control, as in a form filled by
    // keyboard.
    EXPECT_EQ(f.focusWidget(), f.ckAtivo);
    f.edFone->setFocus();
    f.edFone->clear();
    QTest::keyClicks(f.edFone, u"9999"_s);
    caixas.clear();
    caixas.answer(u"OK"_s);  // "Sócio cadastrado com sucesso!"
    caixas.answer(u"Não"_s); // no receivables now
    f.btSalvar->click();
    // The second question appears because the member has a quota. The two texts are compared in
    // order, so the receivables are offered after the save was confirmed.
    EXPECT_EQ(caixas.texts(), (QStringList{u"Sócio cadastrado com sucesso!"_s, u"Deseja Lançar o Contas a Receber do Cliente?"_s}));
    EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 60"_s).toString().trimmed(), u"9999"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli"_s), clientes) << "the typed code updates, it adds no member";
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaassoc WHERE codcli = 60 AND cdemp = 4 AND empcli = 1"_s), 1)
        << "the quota is written by the logged company for the member's";

    // The interest box at 0,00 stores the main form's rate, which does not
    // raise the amount; the fine typed is stored as it is.
    contexto.sessao.jurosemp = *Currency::parse(u"0,5");
    // The session's fine, 7, differs from the 2 typed below, so the stored value tells which of
    // them was used.
    contexto.sessao.multaemp = Currency::fromInt(7);
    f.paginas->setCurrentIndex(2);
    EXPECT_EQ(f.edJuros->text(), u"0,00"_s);
    f.edMulta->setFocus();
    f.edMulta->clear();
    QTest::keyClicks(f.edMulta, u"2"_s);
    // Moving to another box leaves the fine, which is then shown with two decimals and read as
    // 2,00 by the run.
    f.edConta->setFocus();
    EXPECT_EQ(f.edMulta->text(), u"2,00"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s); // a new financing
    // The dialog is worked by keyboard this time. The spin box's text is selected first, so the 3
    // replaces the 1 it opens with.
    modais.expect([](QWidget *w) {
        auto *d = qobject_cast<registers::TF_PrimeiroVenc *>(w);
        ASSERT_TRUE(d) << w->metaObject()->className();
        d->spParcelas->setFocus();
        d->spParcelas->selectAll();
        QTest::keyClicks(d->spParcelas, u"3"_s);
        d->dtVencimento->setFocus();
        // Typing starts in the day section. A date edit moves on to the next section when one is
        // full, so the eight digits fill day, month and year without separators.
        d->dtVencimento->setSelectedSection(QDateTimeEdit::DaySection);
        QTest::keyClicks(d->dtVencimento, u"10072026"_s);
        EXPECT_EQ(d->dtVencimento->date(), QDate(2026, 7, 10));
        QTest::keyClick(d->dtVencimento, Qt::Key_Return);
        EXPECT_EQ(d->result(), int(QDialog::Accepted)) << "Enter confirms";
        // Should Return not have closed the dialog, it is dismissed here, so that the click which
        // opened it can return and the test fails instead of hanging.
        if (d->isVisible())
            d->reject();
    });
    f.btGerarFinanciamento->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Gerar novo financiamento para este cliente?"_s,
                                           u"Processamento concluído com sucesso.!!!"_s}));
    QStringList titulos;
    QSqlQuery q = db().exec(u"SELECT seqtit, valtit, ventit, jurdia, mulven FROM t_rec WHERE codcli = 60 ORDER BY seqtit"_s);
    while (q.next())
        titulos << u"%1 %2 %3 %4 %5"_s.arg(q.value(0).toInt())
                       .arg(Currency::fromVariant(q.value(1)).toString())
                       .arg(sql::lerMomento(q.value(2)).date().toString(u"dd/MM/yyyy"_s))
                       .arg(Currency::fromVariant(q.value(3)).toString(), Currency::fromVariant(q.value(4)).toString());
    // The quota of 90 makes three titles of 30,00. The due dates fit steps of 30 days from the
    // first: 10 July plus 30 is Sunday 9 August, expected on Monday the 10th, and plus 60 is 8
    // September. 0,50 is the session's interest and 2,00 the fine typed.
    EXPECT_EQ(titulos, (QStringList{u"1 30,00 10/07/2026 0,50 2,00"_s, u"2 30,00 10/08/2026 0,50 2,00"_s,
                                    u"3 30,00 08/09/2026 0,50 2,00"_s}));
    // The titles are written by the logged company, 4, for a member of company 1, the same split
    // as in the quota.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_rec WHERE codcli = 60 AND codemp = 4 AND empcli = 1"_s), 3);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Excluir": refused for a member with a title, else the member is
// deactivated (never deleted) with its quotas gone and the screen cleared.
TEST_P(SociosScreenTest, DeletingAMember)
{
    // Three members for three outcomes: 61 gets a title and 62 a sale, which forbid the deletion,
    // while 60 has nothing but a quota, which does not.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, tipocli, decli, ativocli) VALUES (60, 1, 'F', 'CARLA', 'S'), "
                 "(61, 1, 'F', 'DIEGO', 'S'), (62, 1, 'F', 'ELISA', 'S')"_s);
    db().command(u"INSERT INTO t_cotaassoc (cdemp, codcli, empcli, codred, valor) VALUES (1, 60, 1, 300, 100), "
                 "(1, 61, 1, 300, 100)"_s);
    db().command(u"INSERT INTO t_rec (nrtit, seqtit, codemp, codcli, empcli, valtit, statit) VALUES "
                 "(900, 1, 1, 61, 1, 10, 'B')"_s);
    db().command(u"INSERT INTO t_vendas (nrven_v, cdemp_v, cdcli_v, empcli) VALUES (700, 1, 62, 1)"_s);
    registers::TF_CadSocios f(contexto);
    f.show();
    // The two refusals come before the success, because a deletion that goes through clears the
    // page. The code is typed over the old one at the start of each turn.
    for (const auto &[codigo, mensagem] :
         {std::pair{u"61"_s, u"Este cliente não pode ser excluído,  pois já existem movimentos para ele!"_s},
          std::pair{u"62"_s, u"Este cliente não pode ser excluído,  pois já existem movimentos para ele!"_s},
          std::pair{u"60"_s, u"Cliente excluído com sucesso!"_s}}) {
        f.edCodigo->setFocus();
        f.edCodigo->selectAll();
        QTest::keyClicks(f.edCodigo, codigo);
        emit f.edCodigo->editingFinished();
        ASSERT_EQ(f.codigo(), codigo.toInt());
        caixas.clear();
        // "Sim" is for the question; the result message that follows is closed by the default
        // answer.
        caixas.answer(u"Sim"_s);
        f.btExcluir->click();
        ASSERT_EQ(caixas.texts().size(), 2) << caixas.texts().join(u"|"_s).toStdString();
        EXPECT_EQ(caixas.texts().at(0), u"Deseja excluir este cliente?"_s);
        EXPECT_EQ(caixas.texts().at(1), mensagem);
    }
    EXPECT_EQ(db().scalar(u"SELECT ativocli FROM t_cli WHERE cdcli = 61"_s).toString(), u"S"_s) << "a settled title is a movement";
    // A refused deletion must leave the quota too; it may not be removed before the movements have
    // been checked.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaassoc WHERE codcli = 61"_s), 1);
    EXPECT_EQ(db().scalar(u"SELECT ativocli FROM t_cli WHERE cdcli = 62"_s).toString(), u"S"_s) << "a sale is a movement";
    EXPECT_EQ(db().scalar(u"SELECT ativocli FROM t_cli WHERE cdcli = 60"_s).toString(), u"N"_s);
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE cdcli = 60"_s), 1) << "deactivated, never deleted";
    // Over the whole table one row is marked as deleted, so neither of the two refused members was
    // marked on the way.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cli WHERE isdeleted = ?"_s, {true}), 1);
    // (updatedat is stamped by the shipped schema's trigger on t_cli.)
    QSqlQuery q = db().exec(u"SELECT isdeleted, usucadcli, hostname FROM t_cli WHERE cdcli = 60"_s);
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(0).toBool());
    EXPECT_EQ(q.value(1).toString().trimmed(), u"ANA"_s) << "the logged user";
    EXPECT_EQ(q.value(2).toString().trimmed(), NomeDoComputador());
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cotaassoc WHERE codcli = 60"_s), 0);
    EXPECT_TRUE(f.edCodigo->text().isEmpty()) << "the screen opens again empty";
    EXPECT_EQ(f.windowTitle(), u"Financiamento"_s);
}

// The front is pressed twice: without the positions file nothing is previewed, and with it the
// card appears. The file is written while the screen is open, so it is read at the press and not
// when the screen opens.
TEST_P(SociosScreenTest, ACardPrintedStoresItsValidity)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, matricula) VALUES (50, 1, 'CARLA', '50')"_s);
    registers::TF_EmissaoCarteirinhas f(contexto);
    f.show();
    f.edMatricula->setText(u"50"_s);
    emit f.edMatricula->editingFinished();
    EXPECT_EQ(f.lbSocio->text(), u"CARLA"_s);
    EXPECT_EQ(f.edValidade->text(), u"04/05/2026"_s) << "no stored validity: today";
    // The member has no dependants stored, so the option keeps its plain caption; with names
    // stored it shows the name.
    EXPECT_EQ(f.rbDependentes[0]->text(), u"Dependente 1"_s);
    // Two kinds are ticked together, to show that one press prints a single card and unticks the
    // other kind.
    f.ckSocio->setChecked(true);
    f.ckBenemerito->setChecked(true);
    caixas.clear();
    f.btFrente->click();
    EXPECT_FALSE(caixas.texts().isEmpty()) << "no positions file: told, nothing previewed";
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    gravarPosicoes("SE NOME 0100 0200\r\n");
    caixas.clear();
    f.btFrente->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    // The list holds the page count of each preview: one entry of one page.
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
    EXPECT_FALSE(f.ckBenemerito->isChecked()) << "one card kind per press";
    // The validity was not typed: the date the box opened with, today, is what gets stored.
    EXPECT_EQ(sql::lerMomento(db().scalar(u"SELECT dtvalidade FROM t_cli WHERE cdcli = 50"_s)).date(), QDate(2026, 5, 4));
}

// A number no member holds, left in the box, reads no one: the member read
// before stays current, but the front printed then stores no validity on
// it, and the validity counts as stored only once its row holds it.
TEST_P(SociosScreenTest, AFrontPrintedUnderANumberNoMemberHoldsStoresNoValidity)
{
    // Member 50 has a validity that could be overwritten and 51 has none, so a date written on the
    // wrong row would be noticed in either.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, matricula, dtvalidade) VALUES "
                 "(50, 1, 'CARLA', '50', '2026-12-31 00:00:00'), (51, 1, 'DIEGO', '51', NULL)"_s);
    gravarPosicoes("SE XXXX 0001 0001\r\n");
    registers::TF_EmissaoCarteirinhas f(contexto);
    f.show();
    QApplication::setActiveWindow(&f);
    // A row without a validity gives an invalid date, which is what the check on member 51 asks
    // for.
    auto validade = [this](int cdcli) {
        return sql::lerMomento(db().scalar(u"SELECT dtvalidade FROM t_cli WHERE cdcli = ?"_s, {cdcli})).date();
    };
    f.edMatricula->setFocus();
    QTest::keyClicks(f.edMatricula, u"50"_s);
    QTest::keyClick(f.edMatricula, Qt::Key_Return);
    ASSERT_EQ(f.lbSocio->text(), u"CARLA"_s);
    f.edMatricula->setFocus();
    f.edMatricula->selectAll();
    QTest::keyClicks(f.edMatricula, u"99"_s);
    // 99 is read and finds no one. The box now says 99 while the page still holds member 50, and
    // the front is printed in this state.
    QTest::keyClick(f.edMatricula, Qt::Key_Return);
    EXPECT_EQ(f.lbSocio->text(), u"CARLA"_s) << "no member holds 99: nothing else changes";
    f.edValidade->setText(u"30/06/2027"_s);
    f.ckSocio->setChecked(true);
    caixas.clear();
    dialogos.paginas.clear();
    f.btFrente->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(dialogos.paginas, QList<int>{1});
    // The card is still printed from the member read before, with its own registration, 50, and
    // not with the 99 in the box.
    EXPECT_EQ(cartaoVisualizado(), u"CARLA 50 30/06/2027"_s) << "the card carries the validity typed";
    EXPECT_EQ(validade(50), QDate(2026, 12, 31)) << "the member read before keeps its validity";
    EXPECT_FALSE(validade(51).isValid());

    // Its registration back in the box, the same validity is stored now.
    f.edMatricula->setText(u"50"_s);
    f.btFrente->click();
    EXPECT_EQ(validade(50), QDate(2027, 6, 30));
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// "Imprimir" previews the member's record sheet: portrait or landscape by
// "Orientação Retrato", over "Imagens/FichaSocios.jpg" of the program's
// folder unless "Imprimir sem Fundo" is ticked.
TEST_P(SociosScreenTest, TheRecordSheetByItsTwoTicks)
{
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, tipocli, decli, matricula, nasctocli) VALUES "
                 "(60, 1, 'F', 'CARLA', '60', '1990-04-07 00:00:00')"_s);
    // The folder has to exist before the picture can be saved in it; QImage::save does not create
    // directories.
    ASSERT_TRUE(QDir().mkpath(VendrixHome::file(u"Imagens"_s)));
    QImage fundo(40, 30, QImage::Format_RGB32);
    fundo.fill(Qt::gray);
    ASSERT_TRUE(fundo.save(VendrixHome::file(u"Imagens/FichaSocios.jpg"_s), "JPG"));
    registers::TF_CadSocios f(contexto);
    f.show();
    f.edCodigo->setFocus();
    QTest::keyClicks(f.edCodigo, u"60"_s);
    emit f.edCodigo->editingFinished();
    // The sheet is printed for the member loaded, so the loop makes no sense without one.
    ASSERT_EQ(f.codigo(), 60);
    EXPECT_TRUE(f.ckRetrato->isChecked());
    EXPECT_TRUE(f.ckSemFundo->isChecked());
    struct Caso
    {
        bool retrato, semFundo;
        double largura; // millimetres
        int imagens;
    };
    // The four combinations of the two ticks. The widths are those of Letter paper, 215.9 mm
    // upright and 279.4 mm on its side; the picture is there exactly when "sem Fundo" is off.
    for (const Caso &c : {Caso{true, true, 215.9, 0}, Caso{true, false, 215.9, 1}, Caso{false, false, 279.4, 1},
                          Caso{false, true, 279.4, 0}}) {
        SCOPED_TRACE(u"retrato %1, sem fundo %2"_s.arg(c.retrato).arg(c.semFundo).toStdString());
        f.ckRetrato->setChecked(c.retrato);
        f.ckSemFundo->setChecked(c.semFundo);
        dialogos.paginas.clear();
        f.btImprimir->click();
        // One preview of one page; the PDF is then written from that same preview, so the checks
        // below look at what the user would see.
        ASSERT_EQ(dialogos.paginas, QList<int>{1});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(u"ficha.pdf"_s);
        report::writePdf(dialogos.visualizado, pdf);
        EXPECT_TRUE(TextoDoPdf(pdf).simplified().startsWith(u"60 CARLA"_s)) << TextoDoPdf(pdf).toStdString();
        QProcess info;
        info.start(u"pdfinfo"_s, {pdf});
        info.waitForFinished(30000);
        // pdfinfo prints the page size as width and height in points; the two groups capture them.
        // Being static, the expression is compiled once for the whole loop.
        static const QRegularExpression tamanho(uR"(Page size:\s+([\d.]+) x ([\d.]+) pts)"_s);
        const auto m = tamanho.match(QString::fromUtf8(info.readAllStandardOutput()));
        ASSERT_TRUE(m.hasMatch());
        // A point is 1/72 inch and an inch 25.4 mm: 612 points give 215.9 mm and 792 give 279.4.
        // Half a millimetre is allowed for rounding.
        EXPECT_NEAR(m.captured(1).toDouble() * 25.4 / 72, c.largura, 0.5);
        QProcess imagens;
        imagens.start(u"pdfimages"_s, {u"-list"_s, pdf});
        imagens.waitForFinished(30000);
        // Two title lines, then one line per picture.
        const QStringList linhas = QString::fromUtf8(imagens.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        // The lines of the table after its two title lines are the pictures, so without a
        // background the difference is 0.
        EXPECT_EQ(linhas.size() - 2, c.imagens);
    }
}

// One card kind per press, the first ticked in the order member,
// dependant, benefactor for the front and member, benefactor, dependant
// for the back, the others unticked; each previewed card read back.
TEST_P(SociosScreenTest, EachPressPrintsOneCardKind)
{
    // The values are short and differ from each other, so the text read back from a card shows
    // which fields it carries and in what order.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, decli, matricula, endcli, insc_rgcli, cnpj_cpfcli, estadocivil, "
                 "dtadmissao, dtvalidade, dependentes1, dependentes2, dependentes3, dependentes4) VALUES (50, 1, "
                 "'CARLA', '42', 'RUAC', 'MG123', '52998224725', 'DIVORCIADO', '2024-11-22 00:00:00', "
                 "'2026-12-31 00:00:00', 'LEO', 'MIA', 'NINA', 'TEO')"_s);
    gravarPosicoes("SE XXXX 0001 0001\r\n");
    registers::TF_EmissaoCarteirinhas f(contexto);
    f.show();
    f.edMatricula->setText(u"42"_s);
    emit f.edMatricula->editingFinished();
    EXPECT_EQ(f.lbSocio->text(), u"CARLA"_s);
    EXPECT_EQ(f.edValidade->text(), u"31/12/2026"_s) << "the stored validity";
    QStringList radios;
    for (QRadioButton *r : f.rbDependentes)
        radios << r->text();
    EXPECT_EQ(radios, (QStringList{u"LEO"_s, u"MIA"_s, u"NINA"_s, u"TEO"_s}));
    // The third dependant is chosen, so NINA on the card proves that the option is followed and
    // not the first name taken.
    f.rbDependentes[2]->setChecked(true);

    struct Caso
    {
        const char *regra;
        bool socio, benemerito, dependente;
        QPushButton *botao;
        QString texto; // the card read back, blanks folded
        bool socioDepois, benemeritoDepois, dependenteDepois;
    };
    // In the expected texts the registration is filled to six digits on the dependant's card
    // (000042), the admission date is split into day, month and year, and the civil status is cut
    // to six letters on the member's back but whole on the benefactor's. The dependant's back is
    // one page without text.
    const QList<Caso> casos{
        {"front: the member's first", true, true, true, f.btFrente, u"CARLA 42 31/12/2026"_s, true, false, false},
        {"front: the dependant's before the benefactor's", false, true, true, f.btFrente, u"NINA 000042 31/12/2026"_s,
         false, false, false},
        {"front: the benefactor's", false, true, false, f.btFrente, u"CARLA 42 RUAC 22 11 2024"_s, false, true, false},
        {"back: the member's first, the civil status cut", true, true, true, f.btVerso, u"MG123 DIVORC 22 11 2024 LEO MIA NINA TEO"_s, true, false,
         false},
        {"back: the benefactor's before the dependant's", false, true, true, f.btVerso,
         u"MG123 52998224725 DIVORCIADO LEO MIA NINA TEO"_s, false, true, false},
        {"back: the dependant's, blank", false, false, true, f.btVerso, QString(), false, false, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.regra);
        // The three ticks are set anew for each case, because the press before has unticked the
        // kinds it did not print.
        f.ckSocio->setChecked(c.socio);
        f.ckBenemerito->setChecked(c.benemerito);
        f.ckDependente->setChecked(c.dependente);
        dialogos.paginas.clear();
        caixas.clear();
        c.botao->click();
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
        ASSERT_EQ(dialogos.paginas, QList<int>{1});
        // The text decides which kind was printed: front and back of the three kinds differ in
        // their fields, so a wrong order of preference would show here.
        EXPECT_EQ(cartaoVisualizado(), c.texto);
        EXPECT_EQ(f.ckSocio->isChecked(), c.socioDepois);
        EXPECT_EQ(f.ckBenemerito->isChecked(), c.benemeritoDepois);
        EXPECT_EQ(f.ckDependente->isChecked(), c.dependenteDepois);
    }

    // A validity that is no date: said, nothing stored, nothing previewed.
    f.ckSocio->setChecked(true);
    // The date has the right form but no such day exists. The press must stop before both the
    // preview and the update, so the old validity is still in the row.
    f.edValidade->setText(u"31/02/2027"_s);
    dialogos.paginas.clear();
    caixas.clear();
    f.btFrente->click();
    EXPECT_EQ(caixas.texts().size(), 1);
    EXPECT_TRUE(dialogos.paginas.isEmpty());
    EXPECT_EQ(sql::lerMomento(db().scalar(u"SELECT dtvalidade FROM t_cli WHERE cdcli = 50"_s)).date(),
              QDate(2026, 12, 31));
    // A new validity is stored with the front printed.
    f.edValidade->setText(u"30/06/2027"_s);
    caixas.clear();
    // "Sócio" is still ticked after the refused press, so correcting the date and pressing again
    // is enough.
    f.btFrente->click();
    EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    EXPECT_EQ(cartaoVisualizado(), u"CARLA 42 30/06/2027"_s);
    EXPECT_EQ(sql::lerMomento(db().scalar(u"SELECT dtvalidade FROM t_cli WHERE cdcli = 50"_s)).date(),
              QDate(2027, 6, 30));
}

// Leaving the "I.E." box of a company looks it up by its document and that
// registration together, a registration left blank sought as blank.
TEST_P(SociosScreenTest, ACompanyIsFoundByItsRegistrationEvenBlank)
{
    // 61 and 62 share their document, and 61 has a blank registration; 63 has a document of its
    // own. This lets a blank be tested where a row matches it and where none does.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, tipocli, decli, cnpj_cpfcli, insc_rgcli) VALUES "
                 "(61, 1, 'J', 'LOJA SEM IE', '11222333000181', ''), (62, 1, 'J', 'LOJA B', '11222333000181', '2222'), "
                 "(63, 1, 'J', 'LOJA C', '11444777000161', '3333')"_s);
    registers::TF_CadSocios f(contexto);
    abrir(f);
    struct Caso
    {
        QString documento, rg;
        int achado; // 0: none, the screen stays empty
    };
    // The third case is the telling one: the document belongs to 63, but its registration is 3333,
    // so a blank finds no one. Treating blank as "do not compare" would load 63.
    for (const Caso &c : {Caso{u"11.222.333/0001-81"_s, QString(), 61}, Caso{u"11.222.333/0001-81"_s, u"2222"_s, 62},
                          Caso{u"11.444.777/0001-61"_s, QString(), 0}, Caso{u"11.444.777/0001-61"_s, u"3333"_s, 63}}) {
        SCOPED_TRACE((c.documento + u" / "_s + c.rg).toStdString());
        f.btNovo->click();
        f.edRg->setFocus(); // the code box left blank clears the page first
        f.cbTipo->setCurrentText(u"J"_s);
        f.edDocumento->setText(c.documento);
        // For a blank registration no key is sent at all; the box is merely left with Return.
        QTest::keyClicks(f.edRg, c.rg);
        caixas.clear();
        QTest::keyClick(f.edRg, Qt::Key_Return);
        EXPECT_EQ(f.codigo(), c.achado);
        // Finding no one is no error at this point, since a new company may be being typed in, and
        // no message is shown.
        EXPECT_TRUE(caixas.texts().isEmpty()) << caixas.texts().join(u"|"_s).toStdString();
    }
    // A window opening over the box is not leaving it.
    f.btNovo->click();
    f.edRg->setFocus();
    f.cbTipo->setCurrentText(u"J"_s);
    f.edDocumento->setText(u"11.222.333/0001-81"_s);
    for (const Qt::FocusReason motivo : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason}) {
        QFocusEvent saida(QEvent::FocusOut, motivo);
        QApplication::sendEvent(f.edRg, &saida);
        EXPECT_EQ(f.codigo(), 0) << int(motivo);
    }
    // Now the box is really left, with the registration blank, and the search brings 61.
    f.edOrgao->setFocus();
    EXPECT_EQ(f.codigo(), 61);
}

// A state typed longer than its two letters is kept to them, on the screen
// and in the member and state stored.
TEST_P(SociosScreenTest, AStateTypedLongerThanItsColumnIsCut)
{
    registers::TF_CadSocios f(contexto);
    abrirCarla(f);
    ASSERT_FALSE(HasFatalFailure());
    f.cbUf->setFocus();
    // The state loaded, MG, is selected so that the keys replace it; otherwise a box limited to
    // two letters would have no room for them.
    f.cbUf->lineEdit()->selectAll();
    // The third letter is not taken, so what the user sees is what is stored; nothing is cut
    // silently at the save.
    QTest::keyClicks(f.cbUf, u"SPX"_s);
    EXPECT_EQ(f.cbUf->currentText(), u"SP"_s);
    // The city has its own limit of 100 characters, which also holds for a text set by the
    // program.
    f.cbCidade->setEditText(QString(120, u'C'));
    EXPECT_EQ(f.cbCidade->currentText().size(), 100);
    f.cbCidade->setEditText(u"SANTOS"_s);
    f.cbBairro->setEditText(u"GONZAGA"_s);
    caixas.clear();
    f.btSalvar->click();
    EXPECT_EQ(caixas.texts(), QStringList{u"Sócio cadastrado com sucesso!"_s});
    EXPECT_EQ(db().scalar(u"SELECT estcli FROM t_cli WHERE cdcli = 60"_s).toString().trimmed(), u"SP"_s);
    // The city was new and is stored by the save, under the state as kept to two letters.
    EXPECT_EQ(contar(u"SELECT COUNT(*) FROM t_cid WHERE uf = 'SP' AND decid = 'SANTOS'"_s), 1);
}

// The caption clicked to "Matrícula" over a member loaded, nothing typed:
// the box still holds that member's code, and every button acts on it as
// the save does.
TEST_P(SociosScreenTest, TheCaptionClickedOverAMemberLeavesTheButtonsOnIt)
{
    registers::TF_CadSocios f(contexto);
    abrirCarla(f);
    ASSERT_FALSE(HasFatalFailure());
    // The focus is taken out of the code box first, so the click on the caption is the one thing
    // that happens to it.
    f.btNovo->setFocus();
    QTest::mouseClick(f.lbCodigo, Qt::LeftButton);
    ASSERT_EQ(f.lbCodigo->text(), u"Matrícula"_s);
    caixas.clear();
    // The caption says "Matrícula" but the box holds 60, the member's code. Read as a registration
    // it would find no one, because this member has none stored yet.
    EXPECT_EQ(fichaAberta(f), u"60"_s);
    dialogos.paginas.clear();
    f.btImprimir->click();
    EXPECT_FALSE(dialogos.paginas.isEmpty()) << "the sheet previewed";
    f.edFone->setText(u"7777"_s);
    f.btSalvar->click();
    EXPECT_EQ(db().scalar(u"SELECT fonecli FROM t_cli WHERE cdcli = 60"_s).toString().trimmed(), u"7777"_s);
    // One message: the member has no quota, so the question about the receivables does not come
    // up.
    EXPECT_EQ(caixas.texts(), QStringList{u"Sócio cadastrado com sucesso!"_s});
    // A single click gives "Matrícula" again, which means that the save had put the caption back
    // to "Código". The state under test is thus set up afresh for the deletion.
    QTest::mouseClick(f.lbCodigo, Qt::LeftButton);
    ASSERT_EQ(f.lbCodigo->text(), u"Matrícula"_s);
    caixas.clear();
    caixas.answer(u"Sim"_s);
    f.btExcluir->click();
    EXPECT_EQ(caixas.texts(), (QStringList{u"Deseja excluir este cliente?"_s, u"Cliente excluído com sucesso!"_s}));
    EXPECT_EQ(db().scalar(u"SELECT ativocli FROM t_cli WHERE cdcli = 60"_s).toString(), u"N"_s);
    EXPECT_EQ(modais.unexpectedCount(), 0);
}

// The member lookup of the register (F2 and its button) and of the card
// screen ("..." and F2) is the program's own search over the customers: it
// runs on the engine, finds the member by the start of its name and hands
// back its code, which each screen then shows as it should.
TEST_P(SociosScreenTest, TheMemberLookupsSearchTheCustomers)
{
    socioCompleto();
    // The registration differs from the code, so the boxes can show that the code handed back by
    // the lookup was turned into the member's registration, 42.
    db().command(u"UPDATE t_cli SET matricula = '42', fantcli = 'CARLINHA' WHERE cdcli = 60"_s);
    // Member 61 belongs to company 2; finding it shows that the search is not limited to the
    // members of company 1.
    db().command(u"INSERT INTO t_cli (cdcli, cdemp, tipocli, decli) VALUES (61, 2, 'F', 'DIEGO'), "
                 "(62, 1, 'F', 'CARMEM')"_s);
    auto achados = [this](const shell::PedidoDeConsulta &p, const QString &texto) {
        shell::PesquisaDaConsulta pesquisa(db(), p, 1);
        pesquisa.Pesquisar(texto);
        QStringList r;
        for (int i = 0; i < pesquisa.QuantidadeDeLinhas(); ++i)
            r << pesquisa.Valor(i, u"decli"_s).toString().trimmed() + u" "_s + pesquisa.Resultado(i).valor;
        return r;
    };
    registers::TF_CadSocios f(contexto);
    abrir(f);
    registers::TF_EmissaoCarteirinhas c(contexto);
    dialogos.resposta = u"60"_s;
    struct Caso
    {
        const char *como;
        std::function<void()> abrir;
        QLineEdit *caixa;
        QString mostrado;
    };
    // The same lookup is reached in five ways. abrir performs the gesture and caixa is the box
    // that must show the registration: the code box for the register, also from the quota grid,
    // and the registration box on the card screen.
    for (const Caso &k : {Caso{"F2 in the code box", [&] { f.edCodigo->setFocus(); QTest::keyClick(f.edCodigo, Qt::Key_F2); },
                               f.edCodigo, u"42"_s},
                          Caso{"the F2 button", [&] { f.btPesquisar->click(); }, f.edCodigo, u"42"_s},
                          Caso{"F2 in the quota grid", [&] { f.paginas->setCurrentIndex(2); f.grdContas->setFocus();
                                                             QTest::keyClick(f.grdContas, Qt::Key_F2); },
                               f.edCodigo, u"42"_s},
                          Caso{"the card screen's button", [&] { c.btPesquisar->click(); }, c.edMatricula, u"42"_s},
                          Caso{"F2 in the card screen's box", [&] { c.edMatricula->setFocus(); QTest::keyClick(c.edMatricula, Qt::Key_F2); },
                               c.edMatricula, u"42"_s}}) {
        SCOPED_TRACE(k.como);
        // Both screens are emptied first, since the cases expect the same 42 and a text left over
        // would pass the check.
        f.btNovo->click();
        c.edMatricula->clear();
        dialogos.pedidos.clear();
        k.abrir();
        // One request per gesture: a key handled twice, by the grid and by the form, would open
        // the lookup two times.
        ASSERT_EQ(dialogos.pedidos.size(), 1);
        // Small letters find names in capitals, and the names that start with them come in
        // alphabetical order.
        EXPECT_EQ(achados(dialogos.pedidos.at(0), u"car"_s), (QStringList{u"CARLA 60"_s, u"CARMEM 62"_s}));
        // With a blank in front, the text is found inside the name as well: EGO is the end of
        // DIEGO.
        EXPECT_EQ(achados(dialogos.pedidos.at(0), u" EGO"_s), QStringList{u"DIEGO 61"_s});
        EXPECT_EQ(k.caixa->text(), k.mostrado);
    }
}

// Instantiates the suite; without it gtest would have no parameter to run the TEST_P cases with.
VX_DB_TEST_SUITE(SociosScreenTest);

} // namespace
} // namespace vx::test
