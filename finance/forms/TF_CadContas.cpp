/*
 * Edits one account of the chart at a time and hands it to GravarConta or ExcluirConta. Leaving
 * the reduced code loads the account, then runs the check of the summing account, and that result
 * decides whether the lock is looked at. A search puts the chosen code in its box and calls the
 * same exit method that leaving the box would. The stored accounting code and the text the mask
 * made of it are remembered from load to save, so the paths that empty the form forget them too.
 * Errors caught here become messages and the dialog stays open.
 */
#include "finance/forms/TF_CadContas.h"

#include "core/dm/TDM.h"
#include "core/shell/ContextoDoMenu.h"
#include "core/shell/DialogosDoMenu.h"
#include "core/ui/AberturaDaJanela.h"
#include "core/ui/TeclasDaTela.h"
#include "core/ui/WidgetDialogService.h"
#include "core/util/Error.h"
#include "finance/forms/ComponentesDaFinanca.h"
#include "finance/payables/CadastroDePagamentos.h"
#include "finance/receivables/PlanoDeContas.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace vx::finance::forms {

namespace {

// The pattern also accepts an empty box, so clearing the code still counts as acceptable input and
// Enter still emits editingFinished. With at most four digits the later toInt() cannot overflow.
QLineEdit *codigo(QWidget *dono, const char *nome)
{
    QLineEdit *e = Caixa(dono, nome, 4);
    e->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,4}"_s), e));
    return e;
}

// F2 in a code box opens its lookup.
class TeclaF2 final : public QObject
{
public:
    // The filter is a child of the box it watches and is destroyed with it, which is why the
    // callers create it with a bare new and keep no pointer.
    TeclaF2(QLineEdit *caixa, std::function<void()> f) : QObject(caixa), m_f(std::move(f)) { caixa->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // Returning true ends the key here, so neither the box nor the dialog sees this F2; other
        // events go on as usual.
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F2) {
            m_f();
            return true;
        }
        return false;
    }

private:
    std::function<void()> m_f;
};

// The accounting code as stored: every place of the mask, a blank where
// nothing was typed. Given to the mask whole, the blanks would be skipped
// and the digits after them moved up a place, so each digit goes to its
// own place; a code stored in another shape is given as it is.
void mostrarNaMascara(QLineEdit *caixa, const QString &guardado)
{
    // Once cleared, the box displays just the mask's points and blanks, "_._._.__.____", and that
    // text serves as the template of thirteen places for the comparison below.
    caixa->clear();
    const QString vazio = caixa->displayText();
    // Padding lets a code that lost its trailing blanks fit again: "1.1.2.01." becomes thirteen
    // places long. A longer code is not cut, so its size differs and it counts as another shape.
    // "1.1.2" also fails, because place 5 must hold a point and holds a blank.
    const QString t = guardado.leftJustified(vazio.size(), u' ');
    bool noLugar = t.size() == vazio.size();
    for (qsizetype i = 0; noLugar && i < t.size(); ++i)
        noLugar = vazio[i] == u'.' ? t[i] == u'.' : (t[i] == u' ' || t[i].isDigit());
    if (!noLugar) {
        // The mask may drop or move characters here. That touches the display alone, since
        // mostrarContabil keeps the stored text beside it.
        caixa->setText(guardado.trimmed());
        return;
    }
    // For "1.1.2.  .0001" the digits go to places 0, 2, 4 and 9 to 12, while 6 and 7 stay blank.
    // The points are skipped because the mask already has them.
    for (qsizetype i = 0; i < t.size(); ++i)
        if (t[i].isDigit()) {
            caixa->setCursorPosition(int(i));
            caixa->insert(QString(t[i]));
        }
    caixa->setCursorPosition(0);
}

} // namespace

TF_CadContas::TF_CadContas(shell::IContextoDoMenu &contexto, QWidget *parent) : QDialog(parent), m_contexto(contexto)
{
    setObjectName(u"TF_CadContas"_s);
    setWindowTitle(u"Plano de Contas - Receitas e Despesas"_s);
    edtCodRedZ = codigo(this, "edtCodRedZ");
    edtContaSoma = codigo(this, "edtContaSoma");
    edtSubContaSoma = Caixa(this, "edtSubContaSoma", 14);
    // The account's own number is filled by a load and is not typed; btnSalvarClick does not put
    // it in the record it sends.
    edtSubContaSoma->setReadOnly(true);
    edtDescContaSoma = Caixa(this, "edtDescContaSoma", 40);
    MaiusculasAoDigitar(edtDescContaSoma);
    edContabil = Caixa(this, "edContabil");
    // The character after the semicolon is what the mask shows for an untyped place.
    // btnSalvarClick turns that same underscore back into a blank, so the two have to change
    // together.
    edContabil->setInputMask(u"9.9.9.99.9999;_"_s);
    edtHistorico = Caixa(this, "edtHistorico", 9);
    // Nine digits, at most 999999999, still fit an int when the code is read with toInt().
    edtHistorico->setValidator(new QRegularExpressionValidator(QRegularExpression(u"\\d{0,9}"_s), edtHistorico));
    btnHistorico = Botao(this, "btnHistorico", u"F2"_s);
    lbHistorico = new QLabel(this);
    lbHistorico->setObjectName(u"lbHistorico"_s);
    btnCodRedZ = Botao(this, "btnCodRedZ", u"F2"_s);
    btnContaSoma = Botao(this, "btnContaSoma", u"F2"_s);
    btnNovo = Botao(this, "btnNovo", u"&Novo"_s);
    btnSalvar = Botao(this, "btnSalvar", u"&Salvar"_s);
    btnExcluir = Botao(this, "btnExcluir", u"&Excluir"_s);
    btnFechar = Botao(this, "btnFechar", u"&Fechar"_s);
    lbContaSoma = new QLabel(this);
    lbContaSoma->setObjectName(u"lbContaSoma"_s);
    rbDeb = new QRadioButton(u"Débito"_s, this);
    rbCred = new QRadioButton(u"Crédito"_s, this);
    rbAna = new QRadioButton(u"Analítico"_s, this);
    rbSin = new QRadioButton(u"Sintético"_s, this);
    ckCustOp = new QCheckBox(u"Custo Operacional"_s, this);
    ckRestrita = new QCheckBox(u"Conta Restrita"_s, this);
    ckTransf = new QCheckBox(u"Transferência"_s, this);
    cbCustoFixo = new QCheckBox(u"Custo Fixo"_s, this);
    rbDeb->setObjectName(u"rbDeb"_s);
    rbCred->setObjectName(u"rbCred"_s);
    rbAna->setObjectName(u"rbAna"_s);
    rbSin->setObjectName(u"rbSin"_s);
    ckCustOp->setObjectName(u"ckCustOp"_s);
    ckRestrita->setObjectName(u"ckRestrita"_s);

    auto *lancado = new QGroupBox(u" Lançado como: "_s, this);
    auto *ll = new QHBoxLayout(lancado);
    // Adding the buttons to the group's layout makes the group their parent. Radio buttons exclude
    // each other among siblings, so side and type are chosen independently; under one common
    // parent, picking a type would clear the side.
    ll->addWidget(rbDeb);
    ll->addWidget(rbCred);
    auto *tipo = new QGroupBox(u" Tipo de Conta "_s, this);
    auto *lt = new QHBoxLayout(tipo);
    lt->addWidget(rbAna);
    lt->addWidget(rbSin);
    const auto linha = [this](QWidget *a, QWidget *b, QWidget *c = nullptr) {
        auto *w = new QWidget(this);
        auto *h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        for (QWidget *x : {a, b, c})
            if (x)
                h->addWidget(x);
        return w;
    };
    auto *form = new QFormLayout;
    form->addRow(u"Código Rdz"_s, linha(edtCodRedZ, btnCodRedZ));
    form->addRow(u"Conta Soma"_s, linha(edtContaSoma, btnContaSoma, lbContaSoma));
    form->addRow(u"Conta"_s, edtSubContaSoma);
    form->addRow(u"Descrição"_s, edtDescContaSoma);
    form->addRow(lancado);
    form->addRow(tipo);
    form->addRow(u"Contábil:"_s, edContabil);
    form->addRow(linha(ckCustOp, ckRestrita));
    form->addRow(linha(ckTransf, cbCustoFixo));
    form->addRow(u"Histórico"_s, linha(edtHistorico, btnHistorico, lbHistorico));
    auto *botoes = new QHBoxLayout;
    for (QPushButton *b : {btnNovo, btnSalvar, btnExcluir, btnFechar}) {
        // A push button in a QDialog is auto-default, so Enter in a box could click one of these.
        // Turned off, Enter is left to the move from field to field set up below.
        b->setAutoDefault(false);
        botoes->addWidget(b);
    }
    auto *l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(botoes);

    connect(edtCodRedZ, &QLineEdit::editingFinished, this, &TF_CadContas::edtCodRedZExit);
    connect(edtContaSoma, &QLineEdit::editingFinished, this, [this] { edtContaSomaExit(); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { LimparFormulario(false); });
    connect(btnSalvar, &QPushButton::clicked, this, &TF_CadContas::btnSalvarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TF_CadContas::btnExcluirClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnCodRedZ, &QPushButton::clicked, this, [this] { pesquisar(edtCodRedZ, false); });
    connect(btnContaSoma, &QPushButton::clicked, this, [this] { pesquisar(edtContaSoma, true); });
    new TeclaF2(edtCodRedZ, [this] { pesquisar(edtCodRedZ, false); });
    new TeclaF2(edtContaSoma, [this] { pesquisar(edtContaSoma, true); });
    connect(edtHistorico, &QLineEdit::editingFinished, this, &TF_CadContas::edtHistoricoExit);
    const auto historico = [this] {
        try {
            shell::PedidoDeConsulta p;
            p.tabela = u"t_histpad"_s;
            p.campos = {u"historico"_s, u"autocod"_s};
            p.titulos = {u"Descrição"_s, u"Código"_s};
            p.campoRetorno = u"autocod"_s;
            const QString v = m_contexto.Dialogos().Consultar(p).valor.trimmed();
            if (v.isEmpty())
                return;
            edtHistorico->setText(v);
            edtHistorico->setFocus();
            // setText() does not emit editingFinished, so the description is fetched explicitly.
            // Leaving the box later fetches it again, with the same result.
            edtHistoricoExit();
        } catch (const Error &e) {
            MensagemDoErro(e);
        }
    };
    connect(btnHistorico, &QPushButton::clicked, this, historico);
    new TeclaF2(edtHistorico, historico);
    // Tab and Enter follow the form from top to bottom, the sides and types
    // included; Enter passes the two code boxes' F2 buttons.
    const QList<QWidget *> ordem{edtCodRedZ, btnCodRedZ,  edtContaSoma, btnContaSoma, edtSubContaSoma, edtDescContaSoma,
                                 rbDeb,      rbCred,      rbAna,        rbSin,        edContabil,      ckCustOp,
                                 ckRestrita, ckTransf,    cbCustoFixo,  edtHistorico, btnHistorico,    btnNovo,
                                 btnSalvar,  btnExcluir,  btnFechar};
    for (qsizetype i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem[i], ordem[i + 1]);
    ui::TeclasDaTela::de(this)
        .enterAvanca({edtCodRedZ, edtContaSoma, edtSubContaSoma, edtDescContaSoma, rbDeb, rbCred, edContabil, edtHistorico})
        .enterPassa({btnCodRedZ, btnContaSoma});
}

// The standard history's text beside its code; none for an unknown code.
void TF_CadContas::edtHistoricoExit()
{
    // An empty box gives 0, and so does text that is no number; then the label is emptied without
    // a query.
    const int codigo = edtHistorico->text().trimmed().toInt();
    try {
        lbHistorico->setText(codigo > 0 ? CadastroDeHistoricos::Texto(m_contexto.DM().Conexao(), codigo) : QString());
    } catch (const Error &e) {
        // Without this the text of the previous code would stand beside the new one after a failed
        // read.
        lbHistorico->clear();
        MensagemDoErro(e);
    }
}

void TF_CadContas::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // The form is emptied just for a show that AberturaDaJanela accepts; after another one the
    // typed values are still there.
    if (!ui::AberturaDaJanela(e))
        return;
    LimparFormulario(true);
}

void TF_CadContas::pesquisar(QLineEdit *caixa, bool soSinteticas)
{
    // A locked "Conta Soma" keeps its account: F2 there picks nothing.
    if (caixa->isReadOnly())
        return;
    try {
        shell::PedidoDeConsulta p;
        p.tabela = u"t_placon"_s;
        p.campos = {u"decta"_s, u"codred"_s, u"codcta"_s};
        p.titulos = {u"Descrição"_s, u"Código"_s, u"Conta"_s};
        p.campoRetorno = u"codred"_s;
        // edtContaSomaExit refuses an analytic account, so the search for the summing account
        // offers synthetic ones alone. The search by reduced code lists both types.
        if (soSinteticas)
            p.filtros << shell::FiltroDaConsulta{u"tipo"_s, shell::FiltroDaConsulta::Operador::Igual, u"S"_s};
        const QString v = m_contexto.Dialogos().Consultar(p).valor.trimmed();
        if (v.isEmpty())
            return;
        caixa->setText(v);
        caixa->setFocus();
        // The chosen code is taken here; the focus the taking moves away
        // does not take it, and tell its messages, a second time.
        const QSignalBlocker umaVez(caixa);
        if (caixa == edtCodRedZ)
            edtCodRedZExit();
        else
            edtContaSomaExit();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

void TF_CadContas::mostrarContabil(const QString &guardado)
{
    // Remembered after the box is filled: filling it changes nothing.
    mostrarNaMascara(edContabil, guardado);
    // A stored "11201" has no points, so the mask shows it as "1.1.2.01.____". The two texts are
    // kept as a pair: while the second is still in the box, btnSalvarClick sends "11201" back.
    m_contabilGuardado = guardado;
    m_contabilMostrado = edContabil->displayText();
}

// A pair left behind would be saved into the next account whenever its box showed the same text,
// and the untouched mask of a new account can be such a text.
void TF_CadContas::esquecerContabil()
{
    m_contabilGuardado.reset();
    m_contabilMostrado.clear();
}

// The box is made read-only and not disabled: it still receives keys, so its F2 filter still runs,
// and pesquisar stops on that same flag. The button has no such state and is disabled.
void TF_CadContas::travar(bool travado)
{
    edtContaSoma->setReadOnly(travado);
    btnContaSoma->setEnabled(!travado);
    for (QRadioButton *r : {rbDeb, rbCred, rbAna, rbSin})
        r->setEnabled(!travado);
}

// Opening the dialog and a successful save pass true and empty the history as well. "Novo" and a
// deletion pass false, so its code and text stay for the next account.
void TF_CadContas::LimparFormulario(bool historico)
{
    edContabil->clear();
    esquecerContabil();
    edtCodRedZ->clear();
    travar(false);
    ckCustOp->setChecked(false);
    ckRestrita->setChecked(false);
    lbContaSoma->clear();
    edtContaSoma->clear();
    edtSubContaSoma->clear();
    edtDescContaSoma->clear();
    // The focus moves after the code boxes are emptied. If it leaves "Conta Soma",
    // edtContaSomaExit runs, finds no code and returns without a message.
    edtCodRedZ->setFocus();
    cbCustoFixo->setChecked(false);
    ckTransf->setChecked(false);
    // Checking one button of a pair unchecks its sibling, so a blank form starts as a debit,
    // analytic account.
    rbDeb->setChecked(true);
    rbAna->setChecked(true);
    if (historico) {
        edtHistorico->clear();
        lbHistorico->clear();
    }
}

// Loads the account named by the typed code. An empty code returns at once and leaves the form as
// it is, so passing through the box does no harm.
void TF_CadContas::edtCodRedZExit()
{
    const QString t = edtCodRedZ->text().trimmed();
    if (t.isEmpty())
        return;
    try {
        Session &s = m_contexto.DM().Conexao();
        const std::optional<ContaDoPlano> c = CarregarConta(s, t.toInt());
        if (!c) {
            // A new account under this code: the boxes empty, the code kept.
            for (QLineEdit *e : {edtContaSoma, edtSubContaSoma, edtDescContaSoma, edContabil, edtHistorico})
                e->clear();
            for (QCheckBox *k : {ckCustOp, ckRestrita, ckTransf, cbCustoFixo})
                k->setChecked(false);
            lbContaSoma->clear();
            lbHistorico->clear();
            esquecerContabil();
            return;
        }
        // An account with no summing account shows an empty box, and btnSalvarClick leaves ctasoma
        // unset for an empty box instead of sending 0.
        edtContaSoma->setText(c->ctasoma ? QString::number(*c->ctasoma) : QString());
        edtSubContaSoma->setText(c->codcta);
        edtDescContaSoma->setText(c->decta);
        mostrarContabil(c->contabil);
        // No history is 0 in the record and an empty box on the screen; saving reads the empty box
        // as 0 again.
        edtHistorico->setText(c->codhist ? QString::number(c->codhist) : QString());
        edtHistoricoExit();
        // Qt ignores the unchecking of the checked button of an exclusive pair. Going from a "D"
        // account to a "C" one, the first call changes nothing and the second, by checking
        // Crédito, switches the pair.
        rbDeb->setChecked(c->debcre == u"D"_s);
        rbCred->setChecked(c->debcre == u"C"_s);
        ckCustOp->setChecked(c->custOp);
        ckRestrita->setChecked(c->restrita);
        ckTransf->setChecked(c->transf);
        rbAna->setChecked(c->tipo == u"A"_s);
        rbSin->setChecked(c->tipo == u"S"_s);
        cbCustoFixo->setChecked(c->custoFixo);
        // The lock follows the accounts below whenever the summing account
        // exists, analytic or not; a missing one leaves it as it was.
        const ContaSoma soma = edtContaSomaExit();
        // An empty, synthetic or analytic summing account goes on to the count below. The two
        // results that stop here have already shown their message.
        if (soma == ContaSoma::Inexistente || soma == ContaSoma::Falhou)
            return;
        const int sinteticas = ContasSinteticasAbaixo(s, c->codcta);
        // The lock begins at a count of 2; with 0 or 1 the account stays open to changes.
        if (sinteticas > 1) {
            travar(true);
            MensagemOK(u"Essa conta é sintética e possui contas filhas, portanto só a descrição pode ser alterado!"_s);
        } else {
            // An analytic account unlocks too: the lock belongs to the account loaded.
            travar(false);
        }
        // The analytic summing account was just named: the focus leaving its
        // box does not name it a second time.
        const QSignalBlocker semSegundaVez(edtContaSoma);
        edtDescContaSoma->setFocus();
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

// Names the summing account beside its box and tells the caller what was found. It runs when the
// box is left, after a search and during a load, so its messages can appear in each of these.
TF_CadContas::ContaSoma TF_CadContas::edtContaSomaExit()
{
    const QString t = edtContaSoma->text().trimmed();
    // Emptied before anything is read, so an empty, unknown or failing code does not keep the name
    // of the earlier account.
    lbContaSoma->clear();
    if (t.isEmpty())
        return ContaSoma::Vazia;
    try {
        Session &s = m_contexto.DM().Conexao();
        const std::optional<ContaDoPlano> c = CarregarConta(s, t.toInt());
        // An analytic account is named too, before it is refused, so the user sees which account
        // the code belongs to.
        if (c)
            lbContaSoma->setText(c->codcta + u"  "_s + c->decta);
        if (!c || !c->sintetica()) {
            MensagemOK(u"Conta inexistente ou analítica!"_s);
            edtContaSoma->setFocus();
            return c ? ContaSoma::Analitica : ContaSoma::Inexistente;
        }
        return ContaSoma::Sintetica;
    } catch (const Error &e) {
        MensagemDoErro(e);
        return ContaSoma::Falhou;
    }
}

// Builds a new record from the boxes alone; the account read at load time is not kept, apart from
// its accounting code.
void TF_CadContas::btnSalvarClick()
{
    ContaDoPlano c;
    c.codred = edtCodRedZ->text().trimmed().toInt();
    const QString soma = edtContaSoma->text().trimmed();
    if (!soma.isEmpty())
        c.ctasoma = soma.toInt();
    c.decta = edtDescContaSoma->text();
    // Every place of the mask kept: points, digits, and a blank where
    // nothing was typed (text() would close the gaps up).
    c.contabil = edContabil->displayText().replace(u'_', u' ');
    // A code of another shape (no points, other groups, letters) cannot sit
    // in the mask's places: while the box shows what it showed after the
    // load, whatever keys were pressed in it, nothing was changed there and
    // the code is saved as it was stored.
    if (m_contabilGuardado && edContabil->displayText() == m_contabilMostrado)
        c.contabil = *m_contabilGuardado;
    c.codhist = edtHistorico->text().trimmed().toInt();
    // With neither button of a pair checked the field goes out as an empty string, and GravarConta
    // receives it that way.
    c.debcre = rbDeb->isChecked() ? u"D"_s : rbCred->isChecked() ? u"C"_s : QString();
    c.tipo = rbAna->isChecked() ? u"A"_s : rbSin->isChecked() ? u"S"_s : QString();
    c.custOp = ckCustOp->isChecked();
    c.restrita = ckRestrita->isChecked();
    c.transf = ckTransf->isChecked();
    c.custoFixo = cbCustoFixo->isChecked();
    try {
        GravarConta(m_contexto.DM().Conexao(), c);
        // Reached only when GravarConta did not throw.
        LimparFormulario(true);
    } catch (const Error &e) {
        // What was typed stays for the user to correct.
        MensagemDoErro(e);
    }
}

void TF_CadContas::btnExcluirClick()
{
    const QString t = edtCodRedZ->text().trimmed();
    if (t.isEmpty()) {
        MensagemOK(u"Nenhum Plano de Conta Selecionado!"_s);
        edtCodRedZ->setFocus();
        return;
    }
    // An answer of 1 goes on to delete; any other leaves both the account and the form untouched.
    if (MensagemSimNao(u"Confirma a Exclusão do Plano de Conta?"_s) != 1)
        return;
    try {
        ExcluirConta(m_contexto.DM().Conexao(), t.toInt());
        LimparFormulario(false);
    } catch (const Error &e) {
        MensagemDoErro(e);
    }
}

} // namespace vx::finance::forms
